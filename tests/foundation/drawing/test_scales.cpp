// The map view's scales: web zoom levels, per-row and per-point scales of
// the perspective views in float and fixed point, the eye distance, the
// auto zoom of the moving map and icons sized by the view.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "foundation/bitmaps/dib.h"
#include "foundation/coords/proyeccion.h"
#include "foundation/drawing/configvista.h"
#include "foundation/drawing/coordidc.h"
#include "foundation/maths/geopoints.h"
#include "idc_test_support.h"

using namespace idc_test;

namespace {

class Vista : public IDCcoord {
 public:
  float escala = 1;
  float Escala() const override { return escala; }
};

// Settings and moving object given through the services, as the program
// and the map controller give them; the defaults come back afterwards.
class Escalas : public ::testing::Test {
 protected:
  static inline TConfigVista cfg;
  static inline TMovilAutoZoom movil;
  static inline bool hayMovil = false;

  void SetUp() override {
    cfg = TConfigVista();
    movil = TMovilAutoZoom();
    hayMovil = false;
    TServiciosVista s;
    s.Config = [] { return cfg; };
    s.MovilAutoZoom = [](TMovilAutoZoom& m) { return hayMovil ? (m = movil), true : false; };
    SetServiciosVista(s);
  }
  void TearDown() override { SetServiciosVista(TServiciosVista()); }
};

}  // namespace

TEST_F(Escalas, WebZoomLevelFollowsMetresPerPixel) {
  Vista v;
  struct Caso {
    float mpix;
    int nivel;
  } casos[] = {{1.0f, 17}, {0.5f, 18}, {10.0f, 14}, {0.25f, 19}, {156543.03392f, 0}, {611.5f, 8}};
  for (const Caso& k : casos) {
    v.escala = 1 / k.mpix;
    EXPECT_EQ(v.EscalaGoogle(), k.nivel) << k.mpix;
  }
  v.escala = 0.5f;
  EXPECT_FLOAT_EQ(v.EscalaMpix(), 2.0f);
  // No resolution below 0.00001 pixels per metre: the lowest level, not an
  // undefined rounding of infinity.
  v.escala = 0.000009f;
  EXPECT_EQ(v.EscalaMpix(), 0.0f);
  EXPECT_EQ(v.EscalaGoogle(), 0);
  EXPECT_EQ(v.EscalaPuntYi8(0), 0);
}

TEST_F(Escalas, EyeDistanceAndScaleAreInverse) {
  Vista v;
  v.clientWidth = 800;
  v.clientHeight = 600;
  EXPECT_NEAR(v.DistOjo_to_Pixelsmetro(100), 4.709, 0.001);
  EXPECT_NEAR(v.Pixelsmetro_to_DistOjo(v.DistOjo_to_Pixelsmetro(100)), 100, 1e-3);
  EXPECT_NEAR(v.Pixelsmetro_to_DistOjo(4.709f), 100, 0.01);
  EXPECT_EQ(v.DistOjo_to_Pixelsmetro(0), 0.0f);
  // Whole degrees only.
  const float a65 = v.DistOjo_to_Pixelsmetro(250);
  cfg.Fov_Perspective_Angle = 65.9f;
  EXPECT_EQ(v.DistOjo_to_Pixelsmetro(250), a65);
  EXPECT_EQ(v.Pixelsmetro_to_DistOjo(3), (300.0f / 3) / std::tan(65 * 3.1415927f / 360));
  cfg.Fov_Perspective_Angle = 90;
  EXPECT_NEAR(v.DistOjo_to_Pixelsmetro(100), 3.0, 1e-6);  // 300 / (100 tan 45)
}

TEST_F(Escalas, AutoZoomOfTheMovingMap) {
  Vista v;
  cfg.UIWindowsWidth = 1024;
  cfg.UIWindowsHeight = 768;
  struct Caso {
    const char* que;
    int modo;
    float speed, d1, d2, d3, mapa;
    float esperado;
    bool vuelo;
  } casos[] = {
      {"next waypoint 5000 m: 13.44 m a pixel", 3, 10, 5000, -1, -1, -1, 1 / (5000.0f / 372), true},
      {"next waypoint 80 m: the speed rule", 3, 10, 80, -1, -1, -1, 1.0f, false},
      {"next waypoint 300 m: never below the user's 2 m", 3, 10, 300, -1, -1, -1, 0.5f, true},
      {"destination", 2, 0, 5000, 7440, -1, -1, 0.05f, true},
      {"next leg", 4, 0, -1, -1, 3720, -1, 0.1f, true},
      {"missing distance: the speed rule", 2, 27.7778f, 5000, -1, -1, -1, 0.36f, false},
      {"speed rule at standstill", 1, 0, -1, -1, -1, -1, 1.0f, false},
      {"speed rule at 50 m/s", 1, 50, -1, -1, -1, -1, 0.2f, false},
      {"off", 0, 10, 5000, -1, -1, -1, -1.0f, false},
      {"no speed", 3, -1, 5000, -1, -1, -1, -1.0f, false},
      {"the map in front", 6, -1, -1, -1, -1, 0.3f, 0.3f, false},
      {"the user's fixed scale", 5, -1, -1, -1, -1, -1, 0.5f, false},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.que);
    cfg.Autozoom_RivezoRud = k.modo;
    // Through the map controller's moving object.
    movil = {k.speed, k.d1, k.d2, k.d3, k.mapa};
    hayMovil = true;
    bool vuelo = !k.vuelo;
    EXPECT_NEAR(v.GetPixelsMetro_AutoZoom(vuelo), k.esperado, 1e-3 * std::abs(k.esperado));
    EXPECT_EQ(vuelo, k.vuelo);
    bool directo = !k.vuelo;
    EXPECT_EQ(v.GetPixelsMetro_AutoZoom(k.speed, directo, k.d1, k.d2, k.d3, k.mapa),
              v.GetPixelsMetro_AutoZoom(vuelo));
    EXPECT_EQ(directo, k.vuelo);
  }

  // The screen scale multiplies the speed and distance rules only.
  v.screenScale = 1.5f;
  bool vuelo;
  cfg.Autozoom_RivezoRud = 5;
  EXPECT_FLOAT_EQ(v.GetPixelsMetro_AutoZoom(0, vuelo, -1, -1, -1, -1), 0.5f);
  cfg.Autozoom_RivezoRud = 3;
  EXPECT_FLOAT_EQ(v.GetPixelsMetro_AutoZoom(0, vuelo, -1, -1, -1, -1), 1.5f);
  // The perspective views' speed rule: 0.5 m a pixel at standstill.
  v.screenScale = 1;
  v.modo_3D = 1;
  EXPECT_FLOAT_EQ(v.GetPixelsMetro_AutoZoom(0, vuelo, -1, -1, -1, -1), 2.0f);
  // Window settings at their default 0: always the user's metres per pixel.
  v.modo_3D = 0;
  cfg.UIWindowsWidth = cfg.UIWindowsHeight = 0;
  EXPECT_FLOAT_EQ(v.GetPixelsMetro_AutoZoom(0, vuelo, 1e6, -1, -1, -1), 0.5f);
  EXPECT_TRUE(vuelo);
  // A flight-mode distance of 0 still applies the distance rule, without
  // the flag.
  cfg.Flight_Mode_Distance2 = 0;
  EXPECT_FLOAT_EQ(v.GetPixelsMetro_AutoZoom(0, vuelo, 50, -1, -1, -1), 0.5f);
  EXPECT_FALSE(vuelo);

  // No moving object, or no map controller: no automatic scale.
  hayMovil = false;
  EXPECT_EQ(v.GetPixelsMetro_AutoZoom(vuelo), -1.0f);
  SetServiciosVista(TServiciosVista());
  EXPECT_EQ(v.GetPixelsMetro_AutoZoom(vuelo), -1.0f);
  EXPECT_FALSE(vuelo);
}

TEST_F(Escalas, AutoZoomNeverDividesByZero) {
  Vista v;
  bool vuelo;
  // A 24-pixel window has no half to fill: the user's scale, not 0 pixels
  // per metre.
  cfg.Autozoom_RivezoRud = 3;
  cfg.UIWindowsWidth = cfg.UIWindowsHeight = 24;
  EXPECT_FLOAT_EQ(v.GetPixelsMetro_AutoZoom(10, vuelo, 5000, -1, -1, -1), 0.5f);
  // A user scale of 0: no automatic scale rather than infinite pixels per
  // metre.
  cfg.Autozoom_Scale_User = 0;
  EXPECT_EQ(v.GetPixelsMetro_AutoZoom(10, vuelo, 5000, -1, -1, -1), -1.0f);
  cfg.Autozoom_RivezoRud = 5;
  EXPECT_EQ(v.GetPixelsMetro_AutoZoom(10, vuelo, -1, -1, -1, -1), -1.0f);
  // Scales below 0.001 metres per pixel in the speed rule take their
  // defaults.
  cfg.Autozoom_RivezoRud = 1;
  cfg.Autozoom_Scale_0Kmh_2D = 0;
  cfg.Autozoom_Scale_100Kmh_2D = 0;
  EXPECT_FLOAT_EQ(v.GetPixelsMetro_AutoZoom(0, vuelo, -1, -1, -1, -1), 1.0f);
  EXPECT_NEAR(v.GetPixelsMetro_AutoZoom(27.7778f, vuelo, -1, -1, -1, -1), 0.36f, 1e-4);
}

TEST_F(Escalas, PerspectiveRowsInFloatAndFixedPoint) {
  Vista v;
  v.escala = 0.75f;
  v.modo_3D = 1;
  v.escala_var_base = 2;
  v.escala_var_pendiente = -0.01f;
  v.escala_var_bits = 20;
  v.escala_var_base_int = 2 << 20;
  v.escala_var_pendiente_int = -(1 << 20) / 100;
  struct Caso {
    int fila;
    float escala;
    int64_t fija;
  } casos[] = {{0, 2, 2 << 20}, {100, 1, (2 << 20) - 100 * ((1 << 20) / 100)}, {300, 0.00001f, 1}, {1000, 0.00001f, 1}};
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.fila);
    EXPECT_FLOAT_EQ(v.EscalaPuntY(k.fila), k.escala);
    EXPECT_EQ(v.EscalaPuntY16_64(k.fila), k.fija);
    EXPECT_EQ(v.EscalaPuntY16(k.fila), int32_t(k.fija));
  }
  EXPECT_EQ(v.GetCoefPuntY16(), 20);
  EXPECT_EQ(v.EscalaPuntYi8(100), 256);
  // Beyond 32 bits the 64-bit form keeps the value, the 32-bit form its low
  // bits.
  v.escala_var_pendiente_int = 1 << 20;
  const int64_t grande = int64_t(5000) * (1 << 20) + (2 << 20);
  EXPECT_EQ(v.EscalaPuntY16_64(5000), grande);
  EXPECT_EQ(v.EscalaPuntY16(5000), int32_t(uint32_t(grande)));
  // Outside the real 3D view a point answers for its row.
  EXPECT_FLOAT_EQ(v.EscalaPunt3Di(123, 456, 789, 0), 2.0f);

  // The plan view: the base when set, else Escala(), with 16 bits.
  v.modo_3D = 0;
  EXPECT_FLOAT_EQ(v.EscalaPuntY(300), 2.0f);
  EXPECT_EQ(v.EscalaPuntY16(300), 2 << 20);
  v.escala_var_base = 0.00005f;
  v.escala_var_base_int = 1;
  EXPECT_FLOAT_EQ(v.EscalaPuntY(300), 0.75f);
  EXPECT_EQ(v.EscalaPuntY16(300), 49152);
  int bits = 0;
  v.escala = 0.3f;
  EXPECT_EQ(v.EscalaPunt3Dii_mpix(1, 2, 3, 4, bits), int(256 / 0.3f));
  EXPECT_EQ(bits, 8);
}

TEST_F(Escalas, ScaleAtAStoredPosition) {
  Vista v;
  v.escala = 0.8f;
  TPuntoCoord vacia;
  vacia.Vacia();
  EXPECT_EQ(v.EscalaPunt(vacia), 0.8f);  // the plan view: any position
  v.modo_3D = 1;
  EXPECT_EQ(v.EscalaPunt(vacia), -1.0f);

  TProyeccion utm;
  ASSERT_TRUE(utm.Set_Proyeccion(DString("UTM 31N")));
  v.Set_Proyeccion(utm);
  TPuntoCoord p;
  p = TPuntoGrados(2.17, 41.38);
  vector3D xyz;
  ASSERT_TRUE(v.Coord_a_Proy(p, xyz));
  // A homography that puts the position on row 250.5 in front of the eye.
  v.matriz2D.m[2] = -xyz.x;
  v.matriz2D.m[5] = 250.5 - xyz.y;
  v.escala_var_base = 3;
  v.escala_var_pendiente = -0.02f;
  EXPECT_NEAR(v.EscalaPunt(p), 3 - 0.02 * 250.5, 1e-5);  // no lower bound here
  EXPECT_LT(v.EscalaPunt(p), 0);
}

TEST_F(Escalas, PointsOfTheRealThreeDView) {
  Vista v;
  v.modo_3D = 2;
  // Eye depth = y; a focal length of 500 pixels.
  double* fila = &v.matriz4_modelo_vista.m[8];
  fila[0] = 0, fila[1] = 1, fila[2] = 0, fila[3] = 0;
  v.focal_pix = 500;
  v.focal_pix_inv_int = 65536 / 500;
  struct Caso {
    int y;
    float escala;
  } casos[] = {{10, 50}, {100, 5}, {1, 300}, {0, 0.000001f}, {-5, 0.000001f}};
  for (const Caso& k : casos) EXPECT_FLOAT_EQ(v.EscalaPunt3Di(7, k.y, 9, 0), k.escala) << k.y;

  int bits = 0;
  // Without the integer depth row: 256 / scale.
  EXPECT_EQ(v.EscalaPunt3Dii_mpix(0, 10, 0, 0, bits), 5);
  EXPECT_EQ(bits, 8);
  // With it: the depth in 1/256 units times 65536 / focal, 16 bits down.
  v.profundidad_int[0] = 0, v.profundidad_int[1] = 256, v.profundidad_int[2] = 0, v.profundidad_int[3] = 0;
  v.valida_profundidad_int = true;
  EXPECT_EQ(v.EscalaPunt3Dii_mpix(0, 1000, 0, 0, bits), (1000 * 256 * 131) >> 16);
  EXPECT_EQ(v.EscalaPunt3Dii_mpix(0, 0, 0, 0, bits), 0);
  EXPECT_EQ(v.EscalaPunt3Dii_mpix(0, 1, 0, 0, bits), 1);  // at least 1
  // A far point whose depth product passes 32 bits still answers its
  // metres per pixel instead of a wrapped value.
  const int lejos = 50000000;
  EXPECT_EQ(v.EscalaPunt3Dii_mpix(0, lejos, 0, 0, bits), int((int64_t(lejos) * 256 * 131) >> 16));
}

TEST_F(Escalas, IconsSizedByTheView) {
  RasterCanvas lienzo(100, 100);
  Vista v;
  v.BeginPaintRasterizer(&lienzo.r);
  auto icono = [](TDibIG& d, int lado) {
    ASSERT_TRUE(d.Crea(lado, -lado, 24));
    for (int row = 0; row < lado; row++) std::memset(d.GetBits() + size_t(row) * d.LineSizeBytes(), 0xFF, 3 * lado);
  };
  TDibIG grande, pequeno, medio;
  icono(grande, 48);
  icono(pequeno, 10);
  icono(medio, 32);
  EXPECT_EQ(v.Pinta_Icono_2D(TPointIG(50, 50), grande, true, 0), 32);
  EXPECT_EQ(v.Pinta_Icono_2D(TPointIG(50, 50), grande, false, 0), 48);
  EXPECT_EQ(v.Pinta_Icono_2D(TPointIG(50, 50), pequeno, false, 16), 16);
  cfg.Wpt_Icon_Scale = 0.5f;
  EXPECT_EQ(v.Pinta_Icono_2D(TPointIG(50, 50), medio, false, 0), 16);

  cfg.Wpt_Icon_Scale = 1;
  v.screenScale = 1.5f;
  std::fill(lienzo.px.begin(), lienzo.px.end(), kBlack);
  EXPECT_EQ(v.Pinta_Icono_2D(TPointIG(50, 50), medio, false, 0), 48);
  // 48 x 48 with its top-left corner 24 pixels up and left of the point.
  EXPECT_EQ(lienzo.Count(0xFFFFFFu), 48 * 48);
  EXPECT_EQ(lienzo.at(26, 26), 0xFFFFFFu);
  EXPECT_EQ(lienzo.at(73, 73), 0xFFFFFFu);
  EXPECT_EQ(lienzo.at(25, 26), kBlack);
  EXPECT_EQ(lienzo.at(74, 73), kBlack);
}

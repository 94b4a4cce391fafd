// The sky and horizon of the tilted map view, painted on a pixel buffer.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>

#include "foundation/bitmaps/dibformat.h"
#include "foundation/drawing/configvista.h"
#include "foundation/drawing/vornalis/idc_vornalis.h"
#include "foundation/files/nom_fitx.h"
#include "tests/foundation/drawing/gl/configvista_scope.h"
#include "tests/foundation/drawing/gl/gl_fixture.h"
#include "tests/foundation/drawing/idc_test_support.h"
#include "tests/foundation/drawing/vornalis/vornalis_test_support.h"

namespace {

constexpr uint32_t kSuelo = 0x0A780Au;  // the map already painted below
const TColorIG kArriba(50, 50, 150), kAbajo(153, 204, 255), kNoche(0, 0, 50);

uint32_t Px(const TColorIG& c) { return uint32_t(c.Red()) << 16 | uint32_t(c.Green()) << 8 | uint32_t(c.Blue()); }

bool Cerca(uint32_t a, uint32_t b, int tol) {
  for (int s = 0; s < 24; s += 8)
    if (std::abs(int(a >> s & 0xFF) - int(b >> s & 0xFF)) > tol) return false;
  return true;
}

// The settings the sky reads.
TConfigVista Cielo(int tipo, int noche, std::string dibujo = "", int boton3 = 2) {
  TConfigVista c;
  c.Tipo_Fondo_3D = tipo;
  c.Vision_Nocturna = noche;
  c.Dibujo_Fondo_3D = std::move(dibujo);
  c.Mode3Dbutton3 = boton3;
  c.Color_Degradado_Arriba4 = kArriba.valor;
  c.Color_Degradado_Abajo4 = kAbajo.valor;
  return c;
}

// A 200 x 150 view on the rasterizer, tilted into the perspective of the
// ground plane by the camera, the ground already painted.
struct Lienzo : idc_test::RasterCanvas {
  vornalis_test::Vista v{200, 150};
  Lienzo() : RasterCanvas(200, 150) {
    v.BeginPaintRasterizer(&r);
    std::fill(px.begin(), px.end(), kSuelo);
  }
  void Perspectiva(float tilt, double altura = 500) {
    v.PlanoUtm(vornalis_test::kBarcelona, 0.5f, TPointIG(100, 75));
    v.modo_3D = 1;
    v.angulo_x = tilt;
    v.dist_ojo = altura / std::cos(tilt);
    v.Calcula_Ojo();
    ASSERT_TRUE(v.Calcula_Matrices());
  }
};

// Writes an 8 x 4 picture (a format read without plug-ins) coloured by
// column and row; its full path.
template <class F>
std::string PintaDibujo(const char* nombre, F color) {
  const std::string ruta = ::testing::TempDir() + nombre;
  TDibIGformat d;
  EXPECT_TRUE(d.Crea(8, 4, 24));
  for (int y = 0; y < 4; y++)
    for (int x = 0; x < 8; x++) d.SetPixel(x, y, color(x, y), 255);
  TStringErr err;
  EXPECT_TRUE(d.Guarda(TStringNomFitx(ruta.c_str()), err, nullptr));
  return ruta;
}

TEST(Cielo, HorizonRowSplitsSkyAboveFromGroundBelow) {
  gltest::ConfigVistaScope cfg(Cielo(0, 0));
  Lienzo l;
  l.Perspectiva(1.2f);
  const int h = l.v.GetYHorizonte_zf();
  ASSERT_GT(h, 10);
  ASSERT_LT(h, 150 - 40);
  THorizonSkyStars3D cielo;
  cielo.Pinta(l.v);
  EXPECT_EQ(l.v.color_horizonte.valor, kAbajo.valor);
  for (int x : {0, 100, 199}) {
    EXPECT_TRUE(Cerca(l.at(x, 0), Px(kAbajo), 2)) << x;
    EXPECT_TRUE(Cerca(l.at(x, h - 1), Px(kAbajo), 2)) << x;
    // The haze fades the sky into the first rows of the map...
    EXPECT_FALSE(Cerca(l.at(x, h + 2), kSuelo, 8)) << x;
    EXPECT_FALSE(Cerca(l.at(x, h + 2), Px(kAbajo), 8)) << x;
    // ...and leaves the map alone below them.
    EXPECT_EQ(l.at(x, h + 20), kSuelo) << x;
    EXPECT_EQ(l.at(x, 149), kSuelo) << x;
  }
}

TEST(Cielo, BackgroundKinds) {
  // Green over white, in colours the channel order cannot change.
  const std::string ruta = PintaDibujo("cielo_franjas.bmp", [](int, int y) {
    return y < 2 ? TColorIG(0, 255, 0) : TColorIG(255, 255, 255);
  });
  TDibIGformat franjas;
  TStringErr err;
  ASSERT_TRUE(franjas.Lee(TStringNomFitx(ruta.c_str()), err, nullptr));
  // Taken by stored row, whichever way up the picture is stored.
  const TColorIG franjas_inferior = franjas.GetPixel(0, franjas.AHeight() - 1);
  const TColorIG franjas_superior = franjas.GetPixel(0, 0);
  ASSERT_NE(franjas_inferior.valor, franjas_superior.valor);

  struct Caso {
    const char* nombre;
    int tipo, noche;
    const char* dibujo;
    TColorIG inferior, superior;
    bool pinta_cielo;
    uint32_t fila0, fila_h;  // expected pixels at the top and the bottom of the sky
    int tol;
  } casos[] = {
      {"plain", 0, 0, "", kAbajo, kAbajo, true, Px(kAbajo), Px(kAbajo), 2},
      {"gradient", 1, 0, "", kAbajo, kArriba, true, Px(kArriba), Px(kAbajo), 12},
      {"picture missing", 2, 0, "", kAbajo, kAbajo, true, Px(kAbajo), Px(kAbajo), 2},
      {"picture", 2, 0, ruta.c_str(), franjas_inferior, franjas_superior, true, 0, 0, 0},
      {"night over a gradient", 1, 1, "", kNoche, kNoche, true, Px(kNoche), Px(kNoche), 2},
      {"unknown kind", 7, 0, "", kAbajo, kAbajo, false, kSuelo, kSuelo, 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    gltest::ConfigVistaScope cfg(Cielo(c.tipo, c.noche, c.dibujo));
    Lienzo l;
    l.Perspectiva(1.2f);
    const int h = l.v.GetYHorizonte_zf();
    THorizonSkyStars3D cielo;
    EXPECT_EQ(cielo.ColorHorizSuperior().valor, c.superior.valor);
    cielo.Pinta(l.v);
    EXPECT_EQ(l.v.color_horizonte.valor, c.inferior.valor);
    if (c.fila0 == 0 && c.pinta_cielo) {
      // The picture fills the sky: no ground shows above the horizon.
      for (int y = 0; y < h; y += 7) EXPECT_NE(l.at(50, y), kSuelo) << y;
      continue;
    }
    EXPECT_TRUE(Cerca(l.at(10, 0), c.fila0, c.tol)) << std::hex << l.at(10, 0);
    EXPECT_TRUE(Cerca(l.at(10, h - 1), c.fila_h, c.tol)) << std::hex << l.at(10, h - 1);
  }
}

TEST(Cielo, PlanViewAndHorizonAboveTheWindowPaintNothing) {
  gltest::ConfigVistaScope cfg(Cielo(0, 0));
  {
    Lienzo l;
    l.v.PlanoUtm(vornalis_test::kBarcelona, 0.5f, TPointIG(100, 75));
    ASSERT_EQ(l.v.modo_3D, 0);
    EXPECT_EQ(l.v.GetYHorizonte(), 0);
    THorizonSkyStars3D cielo;
    cielo.Pinta(l.v);
    EXPECT_EQ(l.Count(kSuelo), 200 * 150);
    EXPECT_EQ(l.v.color_horizonte.valor, kAbajo.valor);  // the fog colour all the same
  }
  {
    // The real 3D view adds 5 rows to its horizon: -5 stays without sky.
    Lienzo l;
    l.v.modo_3D = 2;
    l.v.fila_horizonte2 = -5;
    THorizonSkyStars3D cielo;
    cielo.Pinta(l.v);
    EXPECT_EQ(l.Count(kSuelo), 200 * 150);
  }
}

TEST(Cielo, HighEyeDarkensTheTopOfTheSky) {
  gltest::ConfigVistaScope cfg(Cielo(0, 0));
  Lienzo l;
  l.Perspectiva(1.2f);
  // As the camera sets them for an eye at 56000 m: a black band over a
  // gradient down to the sky.
  l.v.fila_cielo1 = 24;
  l.v.fila_cielo2 = 8;
  ASSERT_GT(l.v.GetYHorizonte_zf(), 32);
  THorizonSkyStars3D cielo;
  cielo.Pinta(l.v);
  EXPECT_EQ(l.at(50, 0), 0u);
  EXPECT_EQ(l.at(50, 7), 0u);
  // The gradient's last row is 15/16 of the way to the sky's top colour.
  EXPECT_TRUE(Cerca(l.at(50, 23), Px(kAbajo), 18)) << std::hex << l.at(50, 23);
  const uint32_t medio = l.at(50, 16);
  EXPECT_TRUE(Cerca(medio, Px(kAbajo) >> 1 & 0x7F7F7F, 14)) << std::hex << medio;
  EXPECT_TRUE(Cerca(l.at(50, 30), Px(kAbajo), 2));
}

TEST(Cielo, PictureTurnsWithTheBearing) {
  // Left half green, right half white (colours the channel order cannot
  // change): where the halves fall shows the shift.
  const std::string ruta = PintaDibujo("cielo_mitades.bmp", [](int x, int) {
    return x < 4 ? TColorIG(0, 255, 0) : TColorIG(255, 255, 255);
  });
  gltest::ConfigVistaScope cfg(Cielo(2, 0, ruta));
  struct Caso {
    float grados;
    uint32_t izquierda, centro_izq, centro_der, derecha;  // columns 40, 60, 140, 160, clear of the seams
  } casos[] = {
      {0, 0x00FF00u, 0x00FF00u, 0xFFFFFFu, 0xFFFFFFu},
      {45, 0xFFFFFFu, 0xFFFFFFu, 0x00FF00u, 0x00FF00u},  // half the width, drawn twice
      {90, 0x00FF00u, 0x00FF00u, 0xFFFFFFu, 0xFFFFFFu},  // four repeats a turn
  };
  THorizonSkyStars3D cielo;
  for (const Caso& c : casos) {
    Lienzo l;
    l.Perspectiva(1.2f);
    l.v.rumbo = c.grados * std::numbers::pi_v<float> / 180;
    cielo.Pinta(l.v);
    ASSERT_TRUE(cielo.dib_cargado);
    const int y = l.v.GetYHorizonte_zf() / 2;
    EXPECT_TRUE(Cerca(l.at(40, y), c.izquierda, 8)) << c.grados << std::hex << " " << l.at(40, y);
    EXPECT_TRUE(Cerca(l.at(60, y), c.centro_izq, 8)) << c.grados << std::hex << " " << l.at(60, y);
    EXPECT_TRUE(Cerca(l.at(140, y), c.centro_der, 8)) << c.grados << std::hex << " " << l.at(140, y);
    EXPECT_TRUE(Cerca(l.at(160, y), c.derecha, 8)) << c.grados << std::hex << " " << l.at(160, y);
  }
  // The file is read once; a reload asks for it again.
  std::remove(ruta.c_str());
  Lienzo l;
  l.Perspectiva(1.2f);
  cielo.Pinta(l.v);
  EXPECT_TRUE(cielo.dib_cargado);
  cielo.Recarga_Dib();
  cielo.Pinta(l.v);
  EXPECT_FALSE(cielo.dib_cargado);
  EXPECT_EQ(l.v.color_horizonte.valor, kAbajo.valor);
}

TEST(Cielo, HazeLinesFollowTheScreenScaleAndTheButtonMode) {
  struct Caso {
    float escala;
    int boton3;
    int filas;  // rows changed below the horizon
  } casos[] = {{1.0f, 2, 15}, {2.0f, 2, 31}, {1.0f, 4, 0}};
  for (const Caso& c : casos) {
    gltest::ConfigVistaScope cfg(Cielo(0, 0, "", c.boton3));
    Lienzo l;
    l.Perspectiva(1.2f);
    l.v.screenScale = c.escala;
    const int h = l.v.GetYHorizonte_zf();
    THorizonSkyStars3D cielo;
    cielo.Pinta(l.v);
    int filas = 0;
    for (int y = h; y < 150; y++) filas += l.at(50, y) != kSuelo;
    EXPECT_EQ(filas, c.filas) << c.escala << " " << c.boton3;
  }
}

using gltest::GlTest;

TEST_F(GlTest, SkyOnTheOpenGLBackEndSplitsAtTheHorizonRow) {
  struct Caso {
    const char* nombre;
    int tipo, noche;
    uint32_t arriba, horizonte;  // the sky's top row and its last row
    int tol;
  } casos[] = {
      {"plain", 0, 0, Px(kAbajo), Px(kAbajo), 2},
      {"gradient", 1, 0, Px(kArriba), Px(kAbajo), 14},
      {"night", 0, 1, Px(kNoche), Px(kNoche), 2},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    gltest::ConfigVistaScope cfg(Cielo(c.tipo, c.noche));
    vornalis_test::Vista v(64, 48);
    v.PlanoUtm(vornalis_test::kBarcelona, 0.5f, TPointIG(32, 24));
    v.modo_3D = 1;
    v.angulo_x = 1.2f;
    v.dist_ojo = 500 / std::cos(1.2);
    v.Calcula_Ojo();
    ASSERT_TRUE(v.Calcula_Matrices());
    const int h = v.GetYHorizonte_zf();
    ASSERT_GT(h, 4);
    ASSERT_LT(h, 30);
    s->gl->IniPaint();
    s->gl->SetClearColor(TColorIG(10, 120, 10));  // the ground
    v.idc3D = v.idc_opengl = s->gl.get();
    v.active3D = true;
    THorizonSkyStars3D cielo;
    cielo.Pinta(v);
    v.idc3D = v.idc_opengl = nullptr;  // the fixture's
    v.active3D = false;
    s->Frame();
    EXPECT_TRUE(Cerca(s->Pixel(10, 0), c.arriba, c.tol)) << std::hex << s->Pixel(10, 0);
    EXPECT_TRUE(Cerca(s->Pixel(10, h - 1), c.horizonte, c.tol)) << std::hex << s->Pixel(10, h - 1);
    // The haze is the rasterizer's alone: the ground starts at the horizon.
    EXPECT_TRUE(Cerca(s->Pixel(10, h), kSuelo, 1)) << std::hex << s->Pixel(10, h);
    EXPECT_EQ(s->CountNear(kSuelo, 0, h, 64, 48, 1), 64 * (48 - h));
  }
}

}  // namespace

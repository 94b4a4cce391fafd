// Moving the main map view: fitting a rectangle, turning and back, pans and
// the moving map's suspension, tilt limits, animated moves, leaving the 3D
// view (its mode kept in gps.ini), the pan watchdog and saved views.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <numbers>
#include <sstream>
#include <string>

#include <unistd.h>

#include "foundation/coords/rectcoord.h"
#include "foundation/runtime/logfile.h"
#include "foundation/runtime/tickcount.h"
#include "model/config/config.h"
#include "platform/folders.h"
#include "vornalis_test_support.h"

using namespace vornalis_test;

namespace {

constexpr double kPi = std::numbers::pi;

// A clock the test steps by hand.
class Reloj : public TTickSource {
 public:
  Reloj() { SetTickSource(this); }
  ~Reloj() override { SetTickSource(nullptr); }
  double NowMs() const override { return t; }
  double t = 1000000;
};

// The program's settings over a fresh gps.ini in the test's data folder.
class ConConfig : public ::testing::Test {
 protected:
  static std::string RutaIni() { return platform::DataFolder() + "/gps.ini"; }
  void SetUp() override {
    std::remove(RutaIni().c_str());
    std::remove((RutaIni() + "2").c_str());
    config_ = Nueva();
  }
  void TearDown() override {
    Config = nullptr;
    config_.reset();
  }
  static std::unique_ptr<TConfig> Nueva() {
    auto c = std::make_unique<TConfig>();
    Config = c.get();
    c->Init();
    return c;
  }
  std::unique_ptr<TConfig> config_;
};

double Ahora() {
  TTemps64_UTC t;
  t.Set_Ahora();
  return t.Segs1970();
}

// A projected rectangle of w x h metres centred on Barcelona.
TRectCoord RectMetros(const Vista& v, double w, double h) {
  TPuntoCoord a, b;
  const TProyeccion& p = *v.Proyeccion();
  EXPECT_TRUE(p.Proyeccion_a_Coords(vector2D(v.centro.x - w / 2, v.centro.y - h / 2), a, -1));
  EXPECT_TRUE(p.Proyeccion_a_Coords(vector2D(v.centro.x + w / 2, v.centro.y + h / 2), b, -1));
  return TRectCoord(a, b);
}

TEST(Posicion, FittingARectangleChoosesTheScaleOfTheTighterSide) {
  struct Caso {
    double w, h;
    bool margen;
    float escala;  // 0: nothing changes
  } casos[] = {
      {1000, 500, true, 0.72f},  // 0.9 x min(800 / 1000, 600 / 500)
      {1000, 500, false, 0.8f},
      {2000, 500, true, 0.36f},
      {0.5, 500, false, 1.2f},  // no width: the height decides
      {0.5, 0.5, true, 0},
  };
  for (const Caso& c : casos) {
    Vista v(800, 600);
    v.PlanoUtm(kBarcelona, 3.0f, TPointIG(100, 100));
    const TRectCoord r = RectMetros(v, c.w, c.h);
    v.invalidaciones = 0;
    v.Set_Rect_Vista(r, c.margen);
    if (c.escala == 0) {
      EXPECT_EQ(v.escala, 3.0f);
      EXPECT_EQ(v.invalidaciones, 0);
      continue;
    }
    EXPECT_NEAR(v.escala, c.escala, 1e-4) << c.w << "x" << c.h;
    // Centred in the viewport, limits not applied, repainted.
    EXPECT_EQ(v.centro_pixel, TPointIG(400, 300));
    TPuntoCoord centro;
    float s;
    ASSERT_TRUE(v.Get_Centro_y_Escala(centro, s));
    EXPECT_EQ(s, v.escala);
    vector3D p;
    ASSERT_TRUE(v.Coord_a_Proy(centro, p));
    EXPECT_NEAR(p.x, v.centro.x, 1e-3);
    EXPECT_EQ(v.invalidaciones, 2);
  }
}

TEST(Posicion, WithoutAProjectionPositioningDoesNothing) {
  Vista v(800, 600);
  TPuntoCoord c;
  float s = 5;
  EXPECT_FALSE(v.Get_Centro_y_Escala(c, s));
  EXPECT_EQ(s, 0);
  v.Posiciona(Posicion(kBarcelona), TPointIG(10, 10), 2.0f, nullptr);
  EXPECT_EQ(v.centro_pixel, TPointIG(0, 0));
  EXPECT_EQ(v.invalidaciones, 0);
}

TEST(Posicion, ARequestToIgnoreTheRepaintSkipsTheRepaintSteps) {
  Vista v(800, 600);
  v.PlanoUtm(kBarcelona, 1.0f, TPointIG(400, 300));
  TTipoInvalidate ignora;
  ignora.ignorar_repintado = true;
  v.PosicionaP(vector3D(v.centro.x + 10, v.centro.y, 50), nullptr, 2.0f, &ignora);
  EXPECT_EQ(v.invalidaciones, 0);
  EXPECT_EQ(v.escala_anunciada, 1.0);
  EXPECT_EQ(v.escala, 2.0f);
  EXPECT_EQ(v.centro.z, 0);  // no heights outside the real 3D view
  v.PosicionaP(v.centro, nullptr, -1, nullptr);
  EXPECT_EQ(v.invalidaciones, 1);
  EXPECT_EQ(v.escala_anunciada, 2.0);
}

TEST(Rotacion, TurningThirtyDegreesAndBackReturnsEveryCorner) {
  Vista v(800, 600);
  v.PlanoUtm(kBarcelona, 0.5f, TPointIG(400, 300));
  const vector2D c(v.centro.x, v.centro.y);
  const vector2D esquinas[4] = {c + vector2D(-500, -500), c + vector2D(500, -500), c + vector2D(500, 500),
                                c + vector2D(-500, 500)};
  vector2D antes[4], girado[4], despues[4];
  for (int i = 0; i < 4; i++) v.cvar_matrix(esquinas[i], antes[i]);

  const double giro = 300 * kPi / 6;  // 300 pixels a radian
  v.Realizando_GirosA(vector2D(giro, 0), false);
  EXPECT_NEAR(v.rumbo, kPi / 6, 1e-6);
  ASSERT_TRUE(v.Calcula_Matrices());
  for (int i = 0; i < 4; i++) v.cvar_matrix(esquinas[i], girado[i]);
  v.Realizando_GirosA(vector2D(-giro, 0), false);
  ASSERT_TRUE(v.Calcula_Matrices());
  for (int i = 0; i < 4; i++) v.cvar_matrix(esquinas[i], despues[i]);

  const vector2D o(399.5, 299.5);  // the target's point
  for (int i = 0; i < 4; i++) {
    // The corner turned clockwise on the screen (y down) by 30 degrees.
    const vector2D d = antes[i] - o;
    const double a = kPi / 6;
    EXPECT_NEAR(girado[i].x, o.x + d.x * std::cos(a) - d.y * std::sin(a), 0.5) << i;
    EXPECT_NEAR(girado[i].y, o.y + d.x * std::sin(a) + d.y * std::cos(a), 0.5) << i;
    EXPECT_NEAR(despues[i].x, antes[i].x, 0.5) << i;
    EXPECT_NEAR(despues[i].y, antes[i].y, 0.5) << i;
  }
  EXPECT_EQ(v.desactivado_moving_map, 12);
}

TEST(Rotacion, TiltAndBearingStayInRange) {
  Vista v(800, 600);
  v.modo_3D = 1;
  v.Realizando_GirosA(vector2D(0, 300 * 2.0), false);
  EXPECT_FLOAT_EQ(v.angulo_x, 1.39f);
  v.Realizando_GirosA(vector2D(0, -300 * 3.0), false);
  EXPECT_EQ(v.angulo_x, 0);
  for (float d : {7.0f, -20.0f, 3.5f}) {
    v.IncreAngloVista(d);
    EXPECT_GE(v.rumbo, 0) << d;
    EXPECT_LE(v.rumbo, 2 * kPi) << d;
  }
  // A two-finger turn of the plan view waits for 0.3 radians in all.
  Vista plano(800, 600);
  plano.Realizando_GirosA(vector2D(0.2, 0), true);
  EXPECT_EQ(plano.rumbo, 0);
  EXPECT_EQ(plano.desactivado_moving_map, 0);
  plano.Realizando_GirosA(vector2D(0.15, 0), true);
  EXPECT_NEAR(plano.rumbo, 0.15, 1e-6);
}

TEST_F(ConConfig, ManualMovesSuspendTheMovingMap) {
  struct Caso {
    const char* nombre;
    int recentrar;      // "Time_To_Recenter"
    double paso;        // pixels of one drag step
    double total;       // pixels dragged so far
    int bits;
    double segundos;    // suspension; 0: none
  } casos[] = {
      {"small drag", -1, 3, 3, 0, 0},
      {"long drag", -1, 3, 6, 3, 100000},
      {"fast step", 30, 7, 7, 3, 30},
      {"zero means the default", 0, 7, 7, 3, 100000},
  };
  for (const Caso& c : casos) {
    Config->Time_To_Recenter = c.recentrar;
    Vista v(800, 600);
    v.PlanoUtm(kBarcelona, 1.0f, TPointIG(400, 300));
    const double x0 = v.centro.x;
    v.inicio_drag = vector2D(100, 100);
    v.ultimo_punto = vector2D(100 + c.total, 100);
    v.Realizando_Panning3(vector3D(c.paso, 0, 0), true, nullptr);
    EXPECT_NEAR(v.centro.x, x0 - c.paso, 1e-9) << c.nombre;  // the map follows the pointer
    EXPECT_TRUE(v.panning) << c.nombre;
    EXPECT_EQ(v.desactivado_moving_map, c.bits) << c.nombre;
    if (c.segundos > 0) {
      EXPECT_NEAR(v.fin_desactivado_moving_map.Segs1970() - Ahora(), c.segundos, 2) << c.nombre;
    }
  }
}

TEST(Panning, TheReleaseOfALongDragSuspendsAgain) {
  Vista v(800, 600);
  v.inicio_drag = vector2D(100, 100);
  v.ultimo_punto = vector2D(110, 100);
  v.SetPanning(true);
  v.Realizado_Panning(true);
  EXPECT_FALSE(v.panning);
  EXPECT_EQ(v.desactivado_moving_map, 0);
  EXPECT_EQ(v.invalidaciones, 1);
  v.ultimo_punto = vector2D(100, 125);
  v.Realizado_Panning(false);
  EXPECT_EQ(v.desactivado_moving_map, 3);

  Vista pinza(800, 600);
  pinza.Realizando_Multitouch(1.5f, vector2D(0, 0), vector2D(0, 0));
  EXPECT_EQ(pinza.desactivado_moving_map, 2);
  EXPECT_NEAR(pinza.escala, 1.5f, 1e-6);
}

TEST(Panning, APanWithoutItsEndIsDroppedAfterTwentySeconds) {
  Reloj reloj;
  char ruta[] = "/tmp/vornalis_pan_XXXXXX";
  const int fd = mkstemp(ruta);
  ASSERT_GE(fd, 0);
  close(fd);
  TRegistra* antes = GetRegistraComun();
  {
    TRegistra log(ruta, true, true);
    SetRegistraComun(&log);
    Vista v(800, 600);
    v.SetPanning(true);
    reloj.t += 19000;
    EXPECT_TRUE(v.IsPanning());
    reloj.t += 2000;
    EXPECT_FALSE(v.IsPanning());
    EXPECT_FALSE(v.IsPanning());
    v.SetPanning(true);
    v.inercia_activa = true;  // the controller's glide counts as panning
    reloj.t += 21000;
    EXPECT_TRUE(v.IsPanning());
    SetRegistraComun(antes);
  }
  std::ifstream f(ruta);
  std::stringstream s;
  s << f.rdbuf();
  const std::string texto = s.str();
  int veces = 0;
  for (size_t p = texto.find("IsPanning > 20 seg"); p != std::string::npos; p = texto.find("IsPanning > 20 seg", p + 1))
    veces++;
  EXPECT_EQ(veces, 2);  // once for each forgotten pan
  std::remove(ruta);
}

TEST(Animacion, TheCentrePixelMovesLinearlyForThreeSeconds) {
  Reloj reloj;
  Vista v(800, 600);
  v.PlanoUtm(kBarcelona, 1.0f, TPointIG(400, 300));
  const TPuntoCoord c = Posicion(kBarcelona);
  v.Posiciona_Anim(c, TPointIG(700, 300), -1, nullptr, 3);
  EXPECT_EQ(v.centro_pixel, TPointIG(400, 300));
  EXPECT_TRUE(v.EvTimer_IsOn());
  reloj.t += 1000;
  v.Posiciona_Anim(c, TPointIG(700, 300), -1, nullptr, 3);
  EXPECT_EQ(v.centro_pixel, TPointIG(500, 300));  // 0.1 pixel a millisecond
  // A new destination starts again from where the view is.
  reloj.t += 500;
  v.Posiciona_Anim(c, TPointIG(500, 0), -1, nullptr, 3);
  EXPECT_EQ(v.centro_pixel, TPointIG(500, 300));
  reloj.t += 1500;
  v.Posiciona_Anim(c, TPointIG(500, 0), -1, nullptr, 3);
  EXPECT_EQ(v.centro_pixel, TPointIG(500, 150));
  reloj.t += 1600;
  v.Posiciona_Anim(c, TPointIG(500, 0), -1, nullptr, 3);
  EXPECT_EQ(v.centro_pixel, TPointIG(500, 0));
  EXPECT_FALSE(v.EvTimer_IsOn());
  // Without flag 1 the pixel is taken at once.
  v.Posiciona_Anim(c, TPointIG(10, 20), -1, nullptr, 2);
  EXPECT_EQ(v.centro_pixel, TPointIG(10, 20));
}

TEST(Animacion, TheScaleGrowsGeometricallyAndEndsOnItsDestination) {
  Reloj reloj;
  Vista v(800, 600);
  v.PlanoUtm(kBarcelona, 1.0f, TPointIG(400, 300));
  const TPuntoCoord c = Posicion(kBarcelona);
  v.Posiciona_Anim(c, v.centro_pixel, 4.0f, nullptr, 2);
  EXPECT_EQ(v.escala, 1.0f);
  float anterior = v.escala;
  int pasos = 0;
  while (v.EvTimer_IsOn() && pasos < 1000) {
    reloj.t += 20;
    v.Posiciona_Anim(c, v.centro_pixel, 4.0f, nullptr, 2);
    if (v.EvTimer_IsOn()) {
      EXPECT_NEAR(v.escala / anterior, 1.02f, 1e-5);
    }
    anterior = v.escala;
    pasos++;
  }
  EXPECT_EQ(v.escala, 4.0f);
  EXPECT_EQ(pasos, 71);  // ln 4 / ln 1.02 = 70.01
}

TEST_F(ConConfig, LeavingTheThreeDViewLowersTheCameraAndKeepsTheModeInTheSettings) {
  struct Caso {
    bool plano;
    int modo;
  } casos[] = {{false, 1}, {true, 0}};
  for (const Caso& c : casos) {
    Vista v(800, 600);
    v.PlanoUtm(kBarcelona, 1.0f, TPointIG(400, 300));
    v.modo_3D = 2;
    v.centro.z = 500;
    v.dist_ojo = 4;
    v.Calcula_Ojo();
    v.ojo.z = 506;
    v.ConOpenGL();
    const int cierres = IDCOpenGL::cierres_opengl;
    v.Cancela_Vista_3D(c.plano);
    EXPECT_EQ(v.modo_3D, c.modo);
    EXPECT_EQ(v.centro.z, 0);
    EXPECT_EQ(v.ojo.z, 10);  // 6 m up, raised to the minimum distance
    EXPECT_EQ(v.dist_ojo, 10);
    EXPECT_EQ(IDCOpenGL::cierres_opengl, cierres + 1);
    // The mode reaches gps.ini and is read back by the next start.
    ASSERT_TRUE(Config->Flush());
    config_.reset();
    config_ = Nueva();
    EXPECT_EQ(int(Config->Preferred_3Dmode), c.modo);
  }
}

TEST(VistaGuardada, AMapViewsSavedViewBringsBackCameraProjectionAndScrolls) {
  Vista v(800, 600);
  v.PlanoUtm(kBarcelona, 2.0f, TPointIG(400, 300));
  v.rumbo = 0.5f;
  v.angulo_imagen = 0.1f;
  v.Calcula_Ojo();
  ASSERT_TRUE(v.Calcula_Matrices());
  v.posicion_scroll = vector2D(12, 34);
  v.TZoomScrolls::rect_imagen = TRectIG(1, 2, 3, 4);
  TVistaIDVira guardada;
  v.Guarda_Vista(guardada);
  TVistaIDC plana;
  v.Guarda_Vista(plana);
  const TMatriz3 m = v.matriz2D;
  const vector3D centro = v.centro;

  TProyeccion otra;
  ASSERT_TRUE(otra.Set_Proyeccion(DString("UTM 30N")));
  v.Set_Proyeccion(otra);
  v.PosicionaP(vector3D(1, 2, 0), nullptr, 7.0f, nullptr);
  v.rumbo = 2;
  v.modo_3D = 1;
  v.angulo_x = 0.7f;
  v.posicion_scroll = vector2D(0, 0);
  v.TZoomScrolls::rect_imagen = TRectIG(0, 0, 0, 0);

  // A plain saved view brings back only the 2D matrices.
  v.Restaura_Vista(plana);
  for (int i = 0; i < 9; i++) EXPECT_EQ(v.matriz2D.m[i], m.m[i]);
  EXPECT_EQ(v.escala, 7.0f);

  v.Restaura_Vista(guardada);
  EXPECT_EQ(v.escala, 2.0f);
  EXPECT_EQ(v.rumbo, 0.5f);
  EXPECT_FLOAT_EQ(v.rumbo_efectivo, 0.4f);
  EXPECT_EQ(v.angulo_imagen, 0.1f);
  EXPECT_EQ(v.modo_3D, 0);
  EXPECT_EQ(v.angulo_x, 0);
  EXPECT_EQ(v.centro.x, centro.x);
  EXPECT_EQ(v.centro.y, centro.y);
  EXPECT_EQ(v.posicion_scroll.x, 12);
  EXPECT_EQ(v.TZoomScrolls::rect_imagen, TRectIG(1, 2, 3, 4));
  TProyeccion utm31;
  ASSERT_TRUE(utm31.Set_Proyeccion(DString("UTM 31N")));
  utm31.SetUnidadMetros(true);
  EXPECT_TRUE(*v.Proyeccion() == utm31);
  // And the view draws as before once its camera is recomputed.
  v.Calcula_Ojo();
  ASSERT_TRUE(v.Calcula_Matrices());
  for (int i = 0; i < 9; i++) EXPECT_NEAR(v.matriz2D.m[i], m.m[i], 1e-9 * (1 + std::fabs(m.m[i])));
}

}  // namespace

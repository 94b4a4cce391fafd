// The flight simulator: motion along its heading, throttle and drag,
// steering, falling onto the ground, joystick buttons, and the camera
// query's look ahead.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "elements/objeto3d/objeto3d.h"
#include "foundation/drawing/altserver.h"
#include "foundation/files/nom_fitx.h"
#include "model/commands/simulador/simulador3d.h"
#include "model/config/config.h"
#include "model/config/joystick/configjoystick.h"
#include "tests/foundation/drawing/gl/gl_fixture.h"
#include "tests/foundation/drawing/vornalis/vornalis_test_support.h"
#include "tests/model/tree/cachebmp_fake.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Flat ground at a fixed height.
class Llano : public TAltServer {
 public:
  explicit Llano(double h) : h(h) {}
  bool FillAltsHayDems() override { return true; }
  bool FillAltsProys(vector3D*, int, int& n) override {
    n = 0;
    return false;
  }
  bool GetCoordsPantallaSuperf(const TPointIG&, TPuntoCoord&) override { return false; }
  bool GetAlturaSuelo(const TPuntoCoord&, double& a) override {
    a = h;
    return true;
  }
  double h;
};

class Simulador : public ::testing::Test {
 protected:
  void SetUp() override {
    Config = &config;
    DefaultSettings();
    inicio.Set_UTM("31T", 430000, 4580000);
    inicio.SetAltura(1000);
    s.Empieza(t, inicio, 0);
  }
  void TearDown() override {
    DefaultSettings();
    Config = nullptr;
  }
  // The settings object writes what a test sets; each test starts and ends
  // on the defaults.
  void DefaultSettings() {
    config.ModoSimulador3D.ResetValor();
    config.VelocidadViento.ResetValor();
    config.RumboViento.ResetValor();
  }
  // Steps of dt seconds.
  void Avanza(double dt, int n, TAltServer* suelo = nullptr) {
    for (int i = 0; i < n; ++i) {
      t = TTempsUTC(t + TDifTemps(dt));
      s.Avanza(t, suelo);
    }
  }
  TPuntoUTM Utm() {
    TPuntoUTM u;
    EXPECT_TRUE(s.Posicion().A_UTM(u, -1));
    return u;
  }

  TConfig config;
  TTempsUTC t{2026, 1, 5, 12, 0, 0};
  TPuntoCoord inicio;
  TSimulador3D s;
};

// A joystick configuration with nothing assigned, never read from the
// settings.
TConfigJoystick SinAsignar() {
  TConfigJoystick c(0);
  c.Leido = true;
  for (auto& e : c.Ejes) e = cjNada;
  for (auto& b : c.Bots) b = cjbNada;
  return c;
}

}  // namespace

TEST_F(Simulador, MovesAlongItsHeadingAndIgnoresClockJumps) {
  s.SetVelocidad(10);
  Avanza(1, 10);
  EXPECT_NEAR(Utm().x, 430100, 0.05);
  EXPECT_NEAR(Utm().y, 4580000, 0.05);
  // Backwards, and a jump of more than 100 s, are steps of nothing.
  t = TTempsUTC(t - TDifTemps(5));
  s.Avanza(t, nullptr);
  t = TTempsUTC(t + TDifTemps(101));
  s.Avanza(t, nullptr);
  EXPECT_NEAR(Utm().x, 430100, 0.05);
  // The next step counts from the last time seen.
  Avanza(1, 1);
  EXPECT_NEAR(Utm().x, 430110, 0.05);
}

TEST_F(Simulador, FullThrottleWithDragTendsTo80MetresASecond) {
  TConfigJoystick a = SinAsignar();
  a.Ejes[0] = 2;
  const double ejes[6] = {-1, 0, 0, 0, 0, 0};
  VectorS<int> pulsados{4, 4}, soltados{4, 4};
  for (int i = 0; i < 3000; ++i) {
    s.Aplica_Joystick(ejes, 0, 0, a, pulsados, soltados);
    Avanza(0.1, 1);
  }
  EXPECT_NEAR(s.Velocidad(), 80, 0.01);
  EXPECT_NEAR(s.Aceleracion(), 0, 1e-4);
  // Brake fully pressed takes the speed back to a stop, never below.
  a.Ejes[1] = 3;
  const double frena[6] = {1, -1, 0, 0, 0, 0};
  for (int i = 0; i < 300; ++i) {
    s.Aplica_Joystick(frena, 0, 0, a, pulsados, soltados);
    Avanza(0.1, 1);
  }
  EXPECT_EQ(s.Velocidad(), 0);
}

TEST_F(Simulador, SteeringTurnsByTheTravelOverTheRadius) {
  struct Caso {
    double v;
    bool gira;
  } casos[] = {{0.005, false}, {0.006, true}, {0, false}, {-1, true}};
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.v);
    s.Trata_Eje_Joystick(1, k.v);
    EXPECT_EQ(s.Radio() != 0, k.gira);
  }
  s.Trata_Eje_Joystick(1, 1);
  const double radio = -4 / std::sin(10 * kPi / 180);
  EXPECT_NEAR(s.Radio(), radio, 1e-9);
  EXPECT_NEAR(s.Alabeo(), 10 * kPi / 180, 1e-12);
  s.SetVelocidad(2);
  Avanza(1, 1);
  EXPECT_NEAR(s.RumboMat(), 2 / radio, 1e-12);
  // Above 30 m/s the radius widens with the speed.
  s.SetVelocidad(60);
  s.Trata_Eje_Joystick(1, 1);
  EXPECT_NEAR(s.Radio(), 2 * radio, 1e-9);
}

TEST_F(Simulador, FallsOntoTheGroundOutsideTheFlyingMode) {
  config.ModoSimulador3D = 0;
  Llano suelo(100);
  inicio.SetAltura(150);
  s.Empieza(t, inicio, 0);
  Avanza(0.5, 1, &suelo);
  EXPECT_NEAR(s.VelocidadVertical(), -4.9, 1e-9);
  // 0.5 s later it has fallen 2.45 m, then keeps accelerating.
  Avanza(0.5, 1, &suelo);
  EXPECT_NEAR(s.Posicion().GetAltura(), 147.55, 1e-3);
  EXPECT_NEAR(s.VelocidadVertical(), -9.8, 1e-9);
  Avanza(0.5, 10, &suelo);
  EXPECT_EQ(s.Posicion().GetAltura(), 100);
  EXPECT_EQ(s.VelocidadVertical(), 0);
}

TEST_F(Simulador, FlyingModeKeepsTheLeastHeightOverTheGround) {
  Llano suelo(997);
  Avanza(1, 1, &suelo);
  EXPECT_EQ(s.Posicion().GetAltura(), 1002);
  TConfigJoystick a = SinAsignar();
  a.Ejes[0] = 4;
  const double ejes[6] = {0.5, 0, 0, 0, 0, 0};
  VectorS<int> p{4, 4}, r{4, 4};
  s.SetVelocidad(10);
  s.Aplica_Joystick(ejes, 0, 0, a, p, r);
  EXPECT_EQ(s.ModoVertical(), 1);
  Avanza(1, 1, &suelo);
  EXPECT_NEAR(s.Posicion().GetAltura(), 1002 + 10 * 20 * kPi / 180, 1e-3);
}

TEST_F(Simulador, ButtonsHoldOrReportTheirCommands) {
  TConfigJoystick a = SinAsignar();
  a.Bots[0] = 5;    // up 10 m while held
  a.Bots[1] = 6;    // down 10 m while held
  a.Bots[2] = 4;    // brake while held
  a.Bots[3] = 1;    // a command for the controller
  const double ejes[6] = {};
  VectorS<int> p{4, 4}, r{4, 4};
  s.Aplica_Joystick(ejes, 0b1101, 0, a, p, r);
  EXPECT_EQ(s.Posicion().GetAltura(), 1010);
  EXPECT_EQ(s.Aceleracion(), -10);
  ASSERT_EQ(p.Numero(), 1);
  EXPECT_EQ(p[0], 1);
  // Still held: not reported again; every button that comes up is.
  s.Aplica_Joystick(ejes, 0b1000, 0b1101, a, p, r);
  EXPECT_EQ(p.Numero(), 1);
  s.Aplica_Joystick(ejes, 0, 0b1000, a, p, r);
  ASSERT_EQ(r.Numero(), 3);
  EXPECT_EQ(r[0], 5);
  EXPECT_EQ(r[1], 4);
  EXPECT_EQ(r[2], 1);
  // Both brakes steer by their difference.
  a.Ejes[0] = 5;
  a.Ejes[1] = 6;
  const double frenos[6] = {0.6, 0, 0, 0, 0, 0};
  s.Aplica_Joystick(frenos, 0, 0, a, p, r);
  EXPECT_EQ(s.FrenoIzquierdo(), 0.6);
  EXPECT_EQ(s.FrenoDerecho(), 0);
  EXPECT_NEAR(s.Alabeo(), 6 * kPi / 180, 1e-12);
}

TEST_F(Simulador, CameraQueryLooksAheadOnlyWhenAskedForTime) {
  s.SetVelocidad(10);
  s.Trata_Eje_Joystick(2, 0);  // acceleration 2
  TPuntoCoord p;
  float rumbo = 0, extent = 0, ppm = 0;
  bool flag = true;
  EPreferedPosView pref{};
  ASSERT_TRUE(s.GetCoordsView(0, p, rumbo, flag, extent, pref, 0, ppm));
  EXPECT_EQ(s.Velocidad(), 10);
  EXPECT_EQ(p, s.Posicion());
  EXPECT_NEAR(rumbo, kPi / 2, 1e-6);  // heading east
  EXPECT_EQ(extent, -1);
  EXPECT_FALSE(flag);
  ASSERT_TRUE(s.GetCoordsView(0, p, rumbo, flag, extent, pref, 1500, ppm));
  EXPECT_NEAR(s.Velocidad(), 13, 1e-9);
  TPuntoUTM u;
  ASSERT_TRUE(p.A_UTM(u, -1));
  EXPECT_NEAR(u.x, 430000 + 13 * 1.5, 0.05);
  TSimulador3D parado;
  EXPECT_FALSE(parado.GetCoordsView(0, p, rumbo, flag, extent, pref, 0, ppm));
}

TEST_F(Simulador, ArrowKeysTurnTenDegreesAndWindDrifts) {
  s.CursorFlechas_KeyUp(37, 0);
  EXPECT_NEAR(s.RumboMat(), 0.174533, 1e-9);
  s.CursorFlechas_KeyUp(39, 0);
  s.CursorFlechas_KeyUp(39, 0);
  EXPECT_NEAR(s.RumboMat(), -0.174533, 1e-9);
  config.VelocidadViento = 2.0f;
  config.RumboViento = float(kPi / 2);  // towards north
  Avanza(1, 5);
  // Stored positions are quantised to about 2 cm.
  EXPECT_NEAR(Utm().y, 4580010, 0.2);
  EXPECT_NEAR(Utm().x, 430000, 0.2);
}

TEST_F(Simulador, PlacedAtADistanceAlongACompassBearing) {
  s.Avanza_Zoom(inicio, kPi / 6, kPi / 2, 300);
  EXPECT_NEAR(Utm().x, 430000 + 300 * std::cos(kPi / 6), 0.05);
  EXPECT_NEAR(Utm().y, 4580000, 0.05);
  EXPECT_NEAR(s.Posicion().GetAltura(), 1000 + 50, 1e-3);
}

TEST_F(Simulador, StartsAtTheViewCentreHighOverTheGroundAt50KmH) {
  vornalis_test::Vista vista(800, 600);
  vista.PlanoUtm(vornalis_test::kBarcelona, 1, TPointIG(400, 300));
  Llano suelo(200);
  vista.servidor_alturas = &suelo;
  s.Empieza_3Dp(t, vista);
  EXPECT_TRUE(s.Activo());
  EXPECT_EQ(s.Posicion(), vista.GetCoordCenter());
  EXPECT_EQ(s.Posicion().GetAltura(), 700);
  EXPECT_NEAR(s.RumboMat(), vista.GetRumboVista() + kPi / 2, 1e-9);
  EXPECT_NEAR(s.Velocidad(), 13.8889, 1e-9);
  // On the ground outside the flying mode.
  config.ModoSimulador3D = 0;
  s.Empieza_3Dp(t, vista);
  EXPECT_EQ(s.Posicion().GetAltura(), 200);
  vista.servidor_alturas = nullptr;
}

TEST_F(Simulador, DefaultJoystickSteersPitchesAndThrottles) {
  // Axes: steering, pitch, throttle; buttons: up, a command, down.
  TConfigJoystick a(0);
  a.Leido = true;
  s.SetVelocidad(20);
  const double ejes[6] = {0.5, 0.25, -1, 0.9, 0.9, 0.9};
  VectorS<int> p{4, 4}, r{4, 4};
  s.Aplica_Joystick(ejes, 0b011, 0, a, p, r);
  EXPECT_NEAR(s.Alabeo(), 5 * kPi / 180, 1e-12);
  EXPECT_EQ(s.ModoVertical(), 1);
  EXPECT_NEAR(s.Pendiente(), 10 * kPi / 180, 1e-12);
  EXPECT_NEAR(s.Aceleracion(), 4 - 0.05 * 20, 1e-12);
  EXPECT_EQ(s.Posicion().GetAltura(), 1010);
  ASSERT_EQ(p.Numero(), 1);
  EXPECT_EQ(p[0], 3);
}

TEST_F(Simulador, MissingPictureIsLookedForOnce) {
  TFakeCacheBMP cache;
  vornalis_test::Vista vista(800, 600);
  vista.PlanoUtm(vornalis_test::kBarcelona, 1, TPointIG(400, 300));
  s.Pinta(vista);
  s.Pinta(vista);
  ASSERT_EQ(cache.loaded.size(), 1u);
  EXPECT_NE(cache.loaded[0].find("symbols"), std::string::npos);
  EXPECT_NE(cache.loaded[0].find("Helicoptero2D.png"), std::string::npos);
  // Inactive: not even looked for.
  TSimulador3D parado;
  parado.Pinta(vista);
  EXPECT_EQ(cache.loaded.size(), 1u);
}

TEST_F(Simulador, ModelIsReadOnceFromTheSymbolsFolderAndDrawnIn3D) {
  // A model of our own under the program's symbols folder.
  TStringNomFitx carpeta("x");
  ASSERT_TRUE(carpeta.Set_Path_Exe());
  carpeta.cd("symbols", true);
  const std::filesystem::path dir = std::filesystem::path(carpeta.c_str()).parent_path();
  std::filesystem::create_directories(dir);
  const std::string nombre = "test-simulador-" + std::to_string(::getpid()) + ".3di";
  std::ofstream(dir / nombre) << "COLOR=(255,255,255)\nQUAD=[-10,-10,0]:[10,-10,0]:[10,10,0]:[-10,10,0]\n";
  config.Nom_Icono_Simulador_3D = nombre.c_str();

  vornalis_test::Vista vista(64, 48);
  vista.PlanoUtm(vornalis_test::kBarcelona, 1, TPointIG(32, 24));
  s.Empieza_3Dp(t, vista);
  std::filesystem::remove(dir / nombre);
  ASSERT_TRUE(s.ModeloCargado());
  ASSERT_NE(s.Modelo(), nullptr);
  EXPECT_EQ(s.Modelo()->Numero(), 1);

  // Drawn at the projected position through the view's OpenGL back end.
  gltest::GlSurface gl(64, 48);
  ASSERT_TRUE(gl.ok) << gl.error.c_str();
  vector3D at;
  ASSERT_TRUE(vista.Coord_a_Proy(s.Posicion(), at));
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(at.x - 32, at.x + 32, at.y - 24, at.y + 24, at.z - 1000, at.z + 1000);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  vista.modo_3D = 2;
  vista.idc_opengl = gl.gl.get();
  s.Pinta(vista);
  vista.idc_opengl = nullptr;
  vista.modo_3D = 0;
  gl.Frame();
  EXPECT_GT(gl.CountNear(0xBDBDBD, 40), 250);

  // A missing model is tried once and then draws nothing.
  TSimulador3D otro;
  config.Nom_Icono_Simulador_3D = "no-such-model.3di";
  otro.Load_3DI_icon();
  EXPECT_TRUE(otro.ModeloCargado());
  EXPECT_TRUE(otro.Modelo()->Es_Vacio());
  config.Nom_Icono_Simulador_3D.ResetValor();
}

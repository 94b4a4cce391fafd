// Following a line fix by fix: waypoint to waypoint in the six modes, along
// leg polylines whose search answers are scripted, and along a real track.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "elements/polylines/polilineacoords.h"
#include "elements/tracks/track/track.h"
#include "elements/tracks/rkbaliza.h"
#include "elements/tracks/trackrutabase.h"
#include "elements/waypoints/baliza.h"
#include "foundation/coords/distancias.h"
#include "foundation/coords/proyeccion.h"
#include "foundation/maths/segments.h"
#include "model/config/config.h"
#include "tests/elements/tracks/track_prueba.h"

namespace test_trackruta_avanza {

constexpr double kGrados = 180.0 / (M_PI * 6'371'000.0);

TPuntoCoord En(double esteM, double norteM, float altura = -9999.0f) {
  TPuntoCoord c;
  c.Set_x(esteM * kGrados);
  c.Set_y(norteM * kGrados);
  c.SetAltura(altura);
  return c;
}

double Metros(const TPuntoCoord& a, const TPuntoCoord& b) { return Distancia(a, b, DISTANCIA_POR_DEFECTO); }

// A line of waypoints whose legs are straight, or whose leg polylines
// answer what a test scripts.
class TLineaAvance : public TTrackRutaBase {
 public:
  TLineaAvance() : TTrackRutaBase(togTrack, nullptr) {}
  TTempsUTC Hora__Salida() const override { return TTempsUTC(); }
  TTempsUTC Hora__Llegada() const override { return TTempsUTC(); }

  bool polilinea = false;
  bool RutaPolilinea() const override { return polilinea; }
  // Legs that have a polyline, and the answer each search of it gives.
  std::map<int, TDatosBuscarPunto> respuestas;
  std::vector<int> conPolilinea;
  bool HayPolilinea_Tras_wpt(int i) const override {
    for (int k : conPolilinea)
      if (k == i) return true;
    return false;
  }
  // Every search as it was asked.
  std::vector<std::pair<int, TDatosBuscarPunto>> pedidos;
  bool Localiza_Punto_Polilinea(int i, const TPuntoCoord&, TDatosBuscarPunto& d) override {
    pedidos.emplace_back(i, d);
    auto it = respuestas.find(i);
    if (it == respuestas.end()) return false;
    const TDatosBuscarPunto& r = it->second;
    d.IdxPunto = r.IdxPunto;
    d.IdxSegmento = r.IdxSegmento;
    d.PuntoEncontrado = r.PuntoEncontrado;
    d.DistRecorrida = r.DistRecorrida;
    d.DistPunto = r.DistPunto;
    d.Rumbo = r.Rumbo;
    d.valorTrack1 = r.valorTrack1;
    d.valorTrack2 = r.valorTrack2;
    return true;
  }
  float Distancia_entre_wpt(int i, int j) const override {
    double s = 0.0;
    for (int k = i; k < j; ++k) s += Metros((*this)[k].coord, (*this)[k + 1].coord);
    return float(s);
  }
  // 10 m of climb and 4 m of descent on every leg.
  float Ascenso_Acumulado_Entre_Wpt(int i, int j) const override { return 10.0f * float(j - i); }
  float Descenso_Acumulado_Entre_Wpt(int i, int j) const override { return 4.0f * float(j - i); }

  void Wpt(double esteM, double norteM = 0.0, float radio = 0.0f, float altura = -9999.0f) {
    auto* b = new TBaliza(this);
    b->coord = En(esteM, norteM, altura);
    b->SetRadioProximidad(radio);
    Anyade(*b, -1, false);
  }
};

// The navigation state a caller keeps between fixes.
struct Estado {
  float pos = 0.0f;
  int segment = -7;
  float hecho = 0.0f, subido = 0.0f, bajado = 0.0f;
  bool enLinea = true;
  TPuntoCoord punto;
  float rumbo = 0.0f;
};

class Avance : public ::testing::Test {
 protected:
  void SetUp() override { Config = &config_; }
  void TearDown() override { Config = nullptr; }
  void Ajuste(const char* section, const char* key, const std::string& v) {
    ASSERT_TRUE(config_.PonValorStr(section, key, v.c_str(), false));
  }
  void Modo(int m) { Ajuste("Rutas", "Algoritmo_Rutas", std::to_string(m)); }
  // Nine waypoints 1000 m apart eastwards along the equator.
  void Recta() {
    for (int i = 0; i <= 8; ++i) l.Wpt(1000.0 * i);
  }
  bool Avanza(Estado& e, const TPuntoCoord& fix, int step = 0, int stopAtEnd = 0, float radius = -1.0f) {
    return l.Avanza_Posicion(e.pos, e.segment, e.hecho, e.subido, e.bajado, fix, e.enLinea, e.punto, 0, stopAtEnd,
                             e.rumbo, radius, step);
  }
  TConfig config_;
  TLineaAvance l;
};

TEST_F(Avance, AnEmptyLineAnswersNothing) {
  Estado e;
  e.pos = 2.5f;
  EXPECT_FALSE(Avanza(e, En(0, 0)));
  EXPECT_FALSE(e.enLinea);
  EXPECT_EQ(e.pos, 2.5f);
  l.polilinea = true;
  EXPECT_FALSE(Avanza(e, En(0, 0)));
  EXPECT_TRUE(l.pedidos.empty());
}

// One fix on the straight nine-waypoint route, in each mode.
struct CasoModo {
  const char* nombre;
  int modo;
  float desde;
  double este, norte;
  int step;
  float pos;
  bool pasado;
};

TEST_F(Avance, WaypointToWaypointInEveryMode) {
  Recta();
  const CasoModo casos[] = {
      {"0: inside the circle passes at once", 0, 0.5f, 960, 0, 0, 1.001f, true},
      {"0: outside moves by the leg's share", 0, 0.2f, 500, 0, 0, 0.5001f, false},
      {"3: the circle passes nothing", 3, 0.5f, 960, 0, 0, 0.9601f, false},
      {"9 behaves as 3", 9, 0.5f, 960, 0, 0, 0.9601f, false},
      {"3: right at the waypoint it is passed next time", 3, 0.5f, 1000, 0, 0, 1.0001f, false},
      {"1: across the bisector passes and follows the next leg", 1, 0.5f, 1030, 0, 0, 1.0301f, true},
      {"1: short of the bisector it is not passed", 1, 0.5f, 970, 0, 0, 0.9701f, false},
      {"1: within 20 m it is passed", 1, 0.5f, 985, 0, 0, 1.0001f, true},
      {"2: a waypoint within a tenth of the radius rejoins", 2, 2.3f, 7004, 0, 0, 7.0041f, true},
      {"2: a waypoint beyond a tenth of the radius does not", 2, 2.3f, 7040, 0, 0, 2.0001f, false},
      {"2: the jump may go back", 2, 6.3f, 3003, 0, 0, 3.0031f, true},
      {"4: a waypoint within the radius rejoins", 4, 2.3f, 6960, 0, 0, 7.001f, true},
      {"4: never backwards", 4, 6.3f, 2960, 0, 0, 6.0001f, false},
      {"5: entering the circle of 4 holds before it", 5, 3.5f, 3960, 0, 0, 3.99f, false},
      {"5: still inside it stays held", 5, 3.99f, 4030, 0, 0, 3.99f, false},
      {"5: leaving it passes it", 5, 3.99f, 4070, 0, 0, 4.001f, true},
      {"5: outside the circle the leg share does not move", 5, 3.5f, 3500, 0, 0, 3.5f, false},
      {"not started, near the first waypoint starts", 0, -1.0f, 30, 0, 0, 0.0301f, true},
      {"not started, far from it stays", 0, -1.0f, 0, 500, 0, -1.0f, false},
      {"the step changes the target leg", 0, 0.5f, 1500, 0, 1, 1.5001f, false},
      {"the step back before the start", 0, 0.2f, 500, 0, -1, -1.0f, false},
  };
  for (const CasoModo& c : casos) {
    SCOPED_TRACE(c.nombre);
    Modo(c.modo);
    Estado e;
    e.pos = c.desde;
    EXPECT_EQ(Avanza(e, En(c.este, c.norte), c.step), c.pasado);
    EXPECT_NEAR(e.pos, c.pos, 0.0002);
    EXPECT_FALSE(e.enLinea);
  }
}

TEST_F(Avance, ModeFiveHoldsThenPassesOnLeaving) {
  Recta();
  Modo(5);
  Estado e;
  e.pos = 3.5f;
  EXPECT_FALSE(Avanza(e, En(3960, 0)));
  EXPECT_NEAR(e.pos, 3.99f, 1e-5);
  EXPECT_TRUE(Avanza(e, En(4070, 0)));
  EXPECT_NEAR(e.pos, 4.001f, 1e-5);
  // The next call follows the leg after 4.
  EXPECT_FALSE(Avanza(e, En(4070, 0)));
}

TEST_F(Avance, ModeOnePassesACornerWhenItsBisectorIsCrossed) {
  l.Wpt(0, 1000);
  l.Wpt(1000, 1000);
  l.Wpt(1000, 2000);
  Modo(1);
  Estado e;
  // North of the equator: one hemisphere for the grid.
  // Inside the circle, not yet across the corner's bisector.
  e.pos = 0.5f;
  EXPECT_FALSE(Avanza(e, En(990, 970)));
  EXPECT_LT(e.pos, 1.0f);
  // Across it: passed, then on the leg north.
  e.pos = 0.5f;
  EXPECT_TRUE(Avanza(e, En(1030, 1020)));
  EXPECT_GT(e.pos, 1.0f);
  EXPECT_LT(e.pos, 1.05f);
  EXPECT_NEAR(e.hecho, 1000.0f + 1000.0f - Metros(En(1030, 1020), En(1000, 2000)), 0.5);
}

TEST_F(Avance, APlainRouteFollowsALegPolylineWhenItHasOne) {
  Recta();
  Modo(0);
  l.conPolilinea = {2};
  TDatosBuscarPunto r;
  r.IdxSegmento = 3;
  r.DistRecorrida = 420.0f;
  l.respuestas[2] = r;
  Estado e;
  e.enLinea = false;
  e.pos = 2.1f;
  EXPECT_FALSE(l.Avanza_Posicion(e.pos, e.segment, e.hecho, e.subido, e.bajado, En(2400, 30), e.enLinea, e.punto, 7,
                                 0, e.rumbo, -1.0f, 0));
  EXPECT_FLOAT_EQ(e.pos, 2.5f);
  EXPECT_NEAR(e.hecho, 2420.0f, 0.01f);
  EXPECT_TRUE(e.enLinea);
  ASSERT_EQ(l.pedidos.size(), 1u);
  EXPECT_EQ(l.pedidos[0].second.Flags, 0x0Eu);
  EXPECT_EQ(l.pedidos[0].second.hProyeccion, 7);
  EXPECT_FLOAT_EQ(l.pedidos[0].second.DistMax, 1000.0f);
}

TEST_F(Avance, DistanceAndNearestPointOfTheLeg) {
  Recta();
  Estado e;
  e.pos = 2.2f;
  Modo(0);
  EXPECT_FALSE(Avanza(e, En(2400, 100)));
  EXPECT_NEAR(e.hecho, 2000.0 + 1000.0 - Metros(En(2400, 100), En(3000, 0)), 0.5);
  // The foot of the perpendicular on the leg.
  EXPECT_LT(Metros(e.punto, En(2400, 0)), 1.0);
}

TEST_F(Avance, ArrivalRadius) {
  // Without a radius of its own and without a default: 400 m.
  l.Wpt(0);
  l.Wpt(1000);
  l.Wpt(2000, 0, 200.0f);
  l.Wpt(3000);
  Modo(0);
  Ajuste("Rutas", "Radio_Default_Balizas_Ruta", "0");
  Estado e;
  e.pos = 0.2f;
  EXPECT_TRUE(Avanza(e, En(650, 0)));
  EXPECT_NEAR(e.pos, 1.001f, 1e-5);
  // A waypoint's own radius wins over the default.
  Ajuste("Rutas", "Radio_Default_Balizas_Ruta", "50");
  e.pos = 1.2f;
  EXPECT_TRUE(Avanza(e, En(1850, 0)));
  EXPECT_NEAR(e.pos, 2.001f, 1e-5);
  e.pos = 2.2f;
  EXPECT_FALSE(Avanza(e, En(2850, 0)));
}

TEST_F(Avance, ALegOfLengthZeroGivesShareZero) {
  l.Wpt(0);
  l.Wpt(0);
  l.Wpt(1000);
  Modo(3);
  Estado e;
  e.pos = 0.0f;
  EXPECT_FALSE(Avanza(e, En(0, 300)));
  EXPECT_NEAR(e.pos, 0.0001f, 1e-6);
}

TEST_F(Avance, ClimbBehindTheTraveller) {
  l.Wpt(0, 0, 0, 0.0f);
  l.Wpt(1000, 0, 0, 100.0f);
  l.Wpt(2000, 0, 0, 50.0f);
  Modo(0);
  Estado e;
  e.pos = 0.2f;
  // 30 m still to climb to waypoint 1.
  Avanza(e, En(500, 0, 70.0f));
  EXPECT_FLOAT_EQ(e.subido, 10.0f - 30.0f);
  EXPECT_FLOAT_EQ(e.bajado, 4.0f);
  // Above waypoint 1: the extra height is descent still to come.
  e.pos = 0.2f;
  Avanza(e, En(500, 0, 120.0f));
  EXPECT_FLOAT_EQ(e.subido, 10.0f);
  EXPECT_FLOAT_EQ(e.bajado, 4.0f - 20.0f);
  // A fix without altitude leaves the totals as they are.
  e.pos = 0.2f;
  Avanza(e, En(500, 0));
  EXPECT_FLOAT_EQ(e.subido, 10.0f);
  EXPECT_FLOAT_EQ(e.bajado, 4.0f);
  // At the last waypoint: the totals up to it.
  e.pos = 2.0f;
  Avanza(e, En(2000, 0, 90.0f));
  EXPECT_FLOAT_EQ(e.subido, 20.0f);
  EXPECT_FLOAT_EQ(e.bajado, 8.0f);
}

TEST_F(Avance, BisectorOfACorner) {
  l.Wpt(0, 0);
  l.Wpt(1000, 0);
  l.Wpt(1000, 1000);
  segmento2D s;
  ASSERT_TRUE(l.Calcula_Bisectriz_UTM(1, s));
  // At a right angle the bisector runs at 45 degrees through the corner.
  EXPECT_NEAR(std::fabs(s.dir.x), std::fabs(s.dir.y), 1e-3 * std::hypot(s.dir.x, s.dir.y));
  // Ends: perpendicular to their leg.
  ASSERT_TRUE(l.Calcula_Bisectriz_UTM(0, s));
  EXPECT_NEAR(s.dir.x, 0.0, 1e-3 * std::hypot(s.dir.x, s.dir.y));
  ASSERT_TRUE(l.Calcula_Bisectriz_UTM(2, s));
  EXPECT_NEAR(s.dir.y, 0.0, 1e-3 * std::hypot(s.dir.x, s.dir.y));
  TLineaAvance uno;
  uno.Wpt(0);
  EXPECT_FALSE(uno.Calcula_Bisectriz_UTM(0, s));
}

// A polyline route: waypoints at 0, 1000, 2000, 3000 and 3400 m, each leg
// with a polyline whose search answers what is scripted.
class AvancePolilinea : public Avance {
 protected:
  void SetUp() override {
    Avance::SetUp();
    l.polilinea = true;
    for (double x : {0.0, 1000.0, 2000.0, 3000.0, 3400.0}) l.Wpt(x);
    l.conPolilinea = {0, 1, 2, 3};
  }
  void Responde(int leg, float along, float off, int vertex = -1, int seg = 4) {
    TDatosBuscarPunto r;
    r.DistRecorrida = along;
    r.DistPunto = off;
    r.IdxPunto = vertex;
    r.IdxSegmento = seg;
    r.PuntoEncontrado = En(l.Distancia_hasta_wpt(leg) + along, 0);
    r.Rumbo = 1.5f;
    r.valorTrack1 = 12.0f;
    r.valorTrack2 = 3.0f;
    l.respuestas[leg] = r;
  }
};

TEST_F(AvancePolilinea, JustPastAWaypointItIsStillApproached) {
  Estado e;
  e.pos = 2.5f;
  e.hecho = 2900.0f;
  Responde(3, 10.0f, 2.0f);
  EXPECT_FALSE(Avanza(e, En(3010, 2)));
  EXPECT_FLOAT_EQ(e.pos, 2.5f);
  EXPECT_NEAR(e.hecho, 3010.0f, 0.01f);
  Responde(3, 60.0f, 2.0f);
  EXPECT_TRUE(Avanza(e, En(3060, 2)));
  EXPECT_FLOAT_EQ(e.pos, 3.5f);
  EXPECT_TRUE(e.enLinea);
  EXPECT_EQ(e.segment, 4);
  EXPECT_FLOAT_EQ(e.rumbo, 1.5f);
  EXPECT_FLOAT_EQ(e.subido, 12.0f);
  EXPECT_FLOAT_EQ(e.bajado, 3.0f);
  EXPECT_LT(Metros(e.punto, En(3060, 0)), 0.5);
  // The previous distance along is the reference of the search.
  EXPECT_NEAR(l.pedidos.back().second.DistRef, 3010.0f, 0.01f);
}

TEST_F(AvancePolilinea, NearestLegWinsAndTiesKeepTheEarlier) {
  Estado e;
  Responde(1, 300.0f, 7.0f, 12);
  Responde(2, 300.0f, 7.0f, 20);
  Avanza(e, En(0, 0));
  EXPECT_FLOAT_EQ(e.pos, 1.5f);
  EXPECT_EQ(e.segment, 12);
  Responde(2, 300.0f, 6.0f, 20);
  Avanza(e, En(0, 0));
  EXPECT_FLOAT_EQ(e.pos, 2.5f);
  EXPECT_EQ(e.segment, 20);
}

TEST_F(AvancePolilinea, WithADestinationTheLastWaypointCountsAsArrival) {
  Responde(3, 385.0f, 5.0f);
  Estado e;
  e.pos = 3.5f;
  EXPECT_TRUE(Avanza(e, En(3400, 15), 0, 1));
  EXPECT_FLOAT_EQ(e.pos, 4.0f);
  e.pos = 3.5f;
  Avanza(e, En(3400, 15), 0, 0);
  EXPECT_FLOAT_EQ(e.pos, 3.5f);
}

TEST_F(AvancePolilinea, WhatEachSearchIsAsked) {
  Estado e;
  // Nothing near: a wide pass follows the near one.
  Avanza(e, En(0, 0), 0, 0, 0.0f);
  ASSERT_EQ(l.pedidos.size(), 8u);
  EXPECT_EQ(l.pedidos[0].second.Flags, 0x3Fu);
  EXPECT_EQ(l.pedidos[4].second.Flags, 0x1Fu);
  EXPECT_FLOAT_EQ(l.pedidos[0].second.DistMax, 0.0f);
  EXPECT_FLOAT_EQ(l.pedidos[0].second.DistRumbo, 100.0f);
  EXPECT_FLOAT_EQ(l.pedidos[0].second.RumboRef, -1.0f);
  EXPECT_FALSE(e.enLinea);
  // A negative radius is 10 km; a bearing of -2 marks a road route.
  l.pedidos.clear();
  Responde(0, 300.0f, 1.0f);
  e.rumbo = -2.0f;
  Avanza(e, En(0, 0));
  ASSERT_EQ(l.pedidos.size(), 4u);
  EXPECT_FLOAT_EQ(l.pedidos[0].second.DistMax, 10000.0f);
  EXPECT_FLOAT_EQ(l.pedidos[0].second.DistRumbo, 0.0f);
}

TEST_F(AvancePolilinea, FarFromTheLineHeadsForTheStart) {
  for (int i = 0; i < l.Numero(); ++i) l.rectangulo.Incrementa(l[i].coord);
  Responde(1, 300.0f, 1.0f);
  Estado e;
  e.pos = 1.5f;
  e.hecho = e.subido = e.bajado = 9.0f;
  EXPECT_FALSE(Avanza(e, En(1000, 15000)));
  EXPECT_TRUE(e.enLinea);
  EXPECT_FLOAT_EQ(e.pos, -0.5f);
  EXPECT_EQ(e.hecho + e.subido + e.bajado, 0.0f);
  EXPECT_EQ(e.punto, l[0].coord);
  EXPECT_TRUE(l.pedidos.empty());
  // 5 km away the legs are searched.
  Avanza(e, En(1000, 5000));
  EXPECT_FLOAT_EQ(e.pos, 1.5f);
}

// A real track 1000 m northwards with roadbook points on points 0 and 5.
TEST_F(Avance, AlongARealTrack) {
  constexpr double kT0 = 1'600'000'000.0;
  TTrackPrueba t;
  for (int i = 0; i <= 10; ++i) {
    t.AnyadePunto(kT0 + 10.0 * i, 0.0, 100.0 * i * kGrados, 0.0f);
    TPuntVol& p = t.Punto(i);
    p.distancia = p.distancia_plana = 100.0f * i;
    p.ascenso_acum = 2.0f * i;
    p.descenso_acum = 1.0f * i;
    p.flags |= (1u << 4) | TPuntVol::kXYValido;
    if (i > 0) p.SetContinua(true);
  }
  for (int i : {0, 5}) {
    t.Punto(i).Asocia_Baliza(TBaliza(nullptr));
    TBaliza* b = t.Punto(i).GetBaliza();
    b->simbolo = int16_t(i);
    t.Anyade(*b, -1, false);
  }
  t.with_positions = true;
  t.Calcula_Rect_Extremos();
  ASSERT_TRUE(t.extent.lleno);
  TProyeccion tm;
  ASSERT_TRUE(tm.Set_Proyeccion_TM_en(0.0));
  Estado e;
  e.pos = 1.5f;
  e.hecho = 700.0f;
  e.rumbo = 0.0f;
  EXPECT_FALSE(t.Avanza_Posicion(e.pos, e.segment, e.hecho, e.subido, e.bajado, En(5, 720), e.enLinea, e.punto,
                                 tm.GetHandle(), 0, e.rumbo, -1.0f, 0));
  EXPECT_TRUE(e.enLinea);
  EXPECT_FLOAT_EQ(e.pos, 1.5f);
  EXPECT_NEAR(e.hecho, 720.0f, 1.0f);
  EXPECT_NEAR(e.subido, 14.4f, 0.1f);
  // Both roadbook points lie in the first half: the far test is the track's.
  EXPECT_FALSE(t.Avanza_Posicion(e.pos, e.segment, e.hecho, e.subido, e.bajado, En(0, 10900), e.enLinea, e.punto,
                                 tm.GetHandle(), 0, e.rumbo, -1.0f, 0));
  EXPECT_NE(e.pos, -0.5f);
  EXPECT_FALSE(t.Avanza_Posicion(e.pos, e.segment, e.hecho, e.subido, e.bajado, En(15000, 500), e.enLinea, e.punto,
                                 tm.GetHandle(), 0, e.rumbo, -1.0f, 0));
  EXPECT_FLOAT_EQ(e.pos, -0.5f);
  EXPECT_EQ(e.punto, t[0].coord);
}

}  // namespace test_trackruta_avanza

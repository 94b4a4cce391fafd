// Judging live fixes against the aberration cache, finding and removing
// aberrant points, filling invalid positions and altitudes, the still ends
// of a flight and the thinning by index.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "elements/tracks/datostramotrack.h"
#include "model/config/config.h"
#include "tests/elements/tracks/track_prueba.h"

namespace {

constexpr double kAbT0 = 1'600'000'000.0;
// Metres along the equator per degree of longitude.
const double kAbMetrosGrado = 6371000.0 * M_PI / 180.0;

double AbGrados(double metros) { return metros / kAbMetrosGrado; }

// A point m metres east of (0, 0) along the equator, s seconds after kAbT0,
// continuing the line.
void AbPunto(TTrackPrueba& t, double s, double m, float altura = 500.0f) {
  t.AnyadePunto(kAbT0 + s, AbGrados(m), 0.0, altura);
  t.Punto(t.NumPuntos() - 1).flags |= TPuntVol::kContinua;
}

void AbRecalcula(TTrack& t) {
  t.needs_recalc = true;
  t.Recalculate(true, false, true, nullptr);
}

std::vector<int> AbLista(TTrack& t) {
  VectorO<int> l{8, 8};
  t.Busca_Puntos_Aberrantes(l);
  std::vector<int> v;
  for (int k = 0; k < l.Numero(); ++k) v.push_back(l[l.Base() + k]);
  return v;
}

// A fix offered as the moving map does: appended, then checked at the
// track's last index with speed v.
bool AbOfrece(TTrackPrueba& t, double s, double m, float& v, TTrack::TTipoAberracion& kind,
              TTipoRivezoRud objeto = kRivezoRudPropio) {
  AbPunto(t, s, m);
  kind = TTrack::kAberracionNinguna;
  return t.Cache_Aberracion_Calcula_Velocidad(v, t.NumPuntos() - 1, kind, objeto);
}

TEST(TrackAberraciones, TwoFixesAreJudgedByDistanceAndSpeed) {
  struct Caso {
    double metros, segundos;
    TTipoRivezoRud objeto;
    bool aberrante;
    int kind;
  } casos[] = {
      {100100.0, 1.0, kRivezoRudPropio, true, 1},
      {100100.0, 100000.0, kRivezoRudPropio, true, 1},
      {100100.0, 1.0, kRivezoRudReproduccion, true, 1},
      {600.0, 1.0, kRivezoRudPropio, true, 2},
      {600.0, 1.0, kRivezoRudReproduccion, false, 0},
      {10.0, 1.0, kRivezoRudPropio, false, 0},
      {600.0, 0.0, kRivezoRudPropio, false, 0},  // no time between them: no speed to judge
  };
  for (const Caso& c : casos) {
    TTrackPrueba t;
    AbPunto(t, 0, 0);
    AbPunto(t, c.segundos, c.metros);
    TTrack::TTipoAberracion kind = TTrack::kAberracionAceleracion;
    EXPECT_EQ(t.Aberracion_2_Puntos(t.Punto(0), t.Punto(1), kind, c.objeto), c.aberrante)
        << c.metros << " m in " << c.segundos << " s, object " << c.objeto;
    EXPECT_EQ(int(kind), c.kind) << c.metros << " m in " << c.segundos << " s, object " << c.objeto;
  }
}

// Ten fixes at 10 m/s fill the cache; a fix at 30 m/s one second later is
// then refused and answered with the caller's current speed.
TEST(TrackAberraciones, ASuddenChangeOfSpeedIsRefusedOnceTheCacheIsReady) {
  TTrackPrueba t;
  AbPunto(t, 0, 0);
  TTrack::TTipoAberracion kind;
  for (int k = 1; k <= 10; ++k) {
    float v = 10.0f;
    EXPECT_EQ(AbOfrece(t, k, 10.0 * k, v, kind), k == 10) << "fix " << k;
    EXPECT_EQ(kind, TTrack::kAberracionNinguna);
    EXPECT_EQ(v, 10.0f);
  }
  EXPECT_EQ(t.Cache_Aberracion_Velocidad_Maxima(), 10.0f);
  EXPECT_EQ(t.aberration_cache.ultimo, 9);
  EXPECT_EQ(t.aberration_cache.segundo, 0);

  t.aberration_cache.ultima_vel = 12.0f;
  float v = 30.0f;
  EXPECT_TRUE(AbOfrece(t, 11, 130.0, v, kind));
  EXPECT_EQ(kind, TTrack::kAberracionAceleracion);
  EXPECT_EQ(v, 12.0f);
  EXPECT_EQ(t.aberration_cache.ultimo, 9);  // not stored
  EXPECT_EQ(t.Cache_Aberracion_Velocidad_Maxima(), 10.0f);

  // A replayed track is judged by distance alone.
  v = 30.0f;
  EXPECT_TRUE(AbOfrece(t, 12, 160.0, v, kind, kRivezoRudReproduccion));
  EXPECT_EQ(kind, TTrack::kAberracionNinguna);
  EXPECT_EQ(t.aberration_cache.ultimo, 0);  // the ring goes round
  EXPECT_EQ(t.aberration_cache.segundo, 1);
  EXPECT_EQ(t.Cache_Aberracion_Velocidad_Maxima(), 30.0f);

  // A jump of hundreds of metres in a second: the current speed again.
  t.aberration_cache.ultima_vel = 29.0f;
  v = 700.0f;
  EXPECT_TRUE(AbOfrece(t, 13, 860.0, v, kind));
  EXPECT_EQ(kind, TTrack::kAberracionVelocidad);
  EXPECT_EQ(v, 29.0f);
}

TEST(TrackAberraciones, AnImplausibleAccelerationDelaysTheReadyCache) {
  TTrackPrueba t;
  AbPunto(t, 0, 0);
  TTrack::TTipoAberracion kind;
  for (int k = 1; k <= 10; ++k) {
    float v = k < 5 ? 10.0f : 22.0f;  // 12 m/s² at the fifth fix
    EXPECT_FALSE(AbOfrece(t, k, 10.0 * k, v, kind)) << "fix " << k;
  }
  EXPECT_EQ(t.aberration_cache.ultimo, 8);
  EXPECT_EQ(t.Cache_Aberracion_Velocidad_Maxima(), 0.0f);
  float v = 22.0f;
  EXPECT_TRUE(AbOfrece(t, 11, 110.0, v, kind));
  EXPECT_EQ(t.Cache_Aberracion_Velocidad_Maxima(), 22.0f);
  for (int k = 0; k < 10; ++k)
    EXPECT_LE(std::fabs(t.aberration_cache.valor[k]), 11.11f) << "slot " << k;
}

TEST(TrackAberraciones, OnlyExistingPairsOfPointsAreChecked) {
  TTrackPrueba t;
  AbPunto(t, 0, 0);
  float v = 5.0f;
  TTrack::TTipoAberracion kind = TTrack::kAberracionNinguna;
  EXPECT_FALSE(t.Cache_Aberracion_Calcula_Velocidad(v, 0, kind, kRivezoRudPropio));
  EXPECT_FALSE(t.Cache_Aberracion_Calcula_Velocidad(v, 5, kind, kRivezoRudPropio));
  EXPECT_EQ(t.aberration_cache.ultimo, -1);
}

TEST(TrackAberraciones, BatchSearchFindsJumpsBadPositionsAndResetDates) {
  {
    // A first point 120 m from the next one 2 s later is aberrant; the
    // same jump in the middle of the track is not.
    TTrackPrueba t;
    AbPunto(t, 0, 0);
    AbPunto(t, 2, 120);
    AbPunto(t, 4, 130);
    AbPunto(t, 6, 250);
    AbPunto(t, 8, 260);
    AbRecalcula(t);
    EXPECT_EQ(AbLista(t), std::vector<int>{0});
  }
  {
    // Far too fast on both sides of a point (below the 1000 m/s above which
    // a step counts as no movement at all).
    TTrackPrueba t;
    AbPunto(t, 0, 0);
    AbPunto(t, 10, 10);
    AbPunto(t, 11, 810);
    AbPunto(t, 12, 20);
    AbPunto(t, 22, 30);
    AbRecalcula(t);
    EXPECT_EQ(AbLista(t), std::vector<int>{2});
  }
  {
    TTrackPrueba t;
    AbPunto(t, 0, 0);
    AbPunto(t, 10, 10);
    AbPunto(t, 20, 20);
    t.Punto(1).coord.Set_y(95.0);
    EXPECT_EQ(AbLista(t), std::vector<int>{1});
  }
  const double k1979 = 283996800.0, k2020 = 1577836800.0;
  {
    TTrackPrueba t;
    t.AnyadePunto(k1979, 1.0, 1.0, 500);
    t.AnyadePunto(k2020, 1.0, 1.0, 500);
    t.AnyadePunto(k2020 + 10, 1.0, 1.0, 500);
    EXPECT_EQ(AbLista(t), std::vector<int>{0});
  }
  {
    // 1780 days: the old dates stand.
    TTrackPrueba t;
    t.AnyadePunto(k1979, 1.0, 1.0, 500);
    t.AnyadePunto(k1979 + 1780.0 * 86400.0, 1.0, 1.0, 500);
    EXPECT_TRUE(AbLista(t).empty());
  }
  TTrackPrueba vacio;
  EXPECT_TRUE(AbLista(vacio).empty());
}

class TrackAberracionesConfig : public ::testing::Test {
 protected:
  void SetUp() override { Config = &config_; }
  void TearDown() override { Config = nullptr; }
  TConfig config_;
};

TEST_F(TrackAberracionesConfig, RemovalDeletesAberrantPointsAndAbsurdAltitudes) {
  TTrackPrueba t;
  for (int k = 0; k < 6; ++k) AbPunto(t, 10 * k, 10 * k);
  t.Punto(3).coord.Set_y(95.0);
  t.Punto(4).altura_gps = 12000.0f;
  t.Punto(5).altura_baro = 12000.0f;
  t.Elimina_Puntos_Aberrantes();
  ASSERT_EQ(t.NumPuntos(), 5);
  EXPECT_NEAR(t.Punto(3).coord.Get_x(), AbGrados(40), 1e-6);
  EXPECT_EQ(t.Punto(3).Get_altura_GPS(), TPuntVol::kSinAltura);
  EXPECT_EQ(t.Punto(4).Get_altura_baro(), TPuntVol::kSinAltura);
  EXPECT_FALSE(t.needs_recalc);
  EXPECT_NEAR(t.Punto(4).distancia, 50.0, 0.1);
  EXPECT_TRUE(t.BitModificado());
}

TEST_F(TrackAberracionesConfig, TheLapOfADeletedPointStartsAtTheNextPoint) {
  TTrackPrueba t;
  for (int k = 0; k < 4; ++k) AbPunto(t, 10 * k, 10 * k);
  t.Punto(2).coord.Set_y(95.0);
  t.Punto(2).datos_tramo = new TDatosTramoTrack;
  t.Punto(2).datos_tramo->nombre = "second lap";
  AbRecalcula(t);
  t.Elimina_Puntos_Aberrantes();
  ASSERT_EQ(t.NumPuntos(), 3);
  ASSERT_NE(t.Punto(2).datos_tramo, nullptr);
  EXPECT_STREQ(t.Punto(2).datos_tramo->nombre.c_str(), "second lap");
}

// With the protection on, a fix with few satellites starts a run of eight
// points that becomes one averaged point in the place of the eighth.
TEST_F(TrackAberracionesConfig, ProtectionAveragesRunsFromASuspiciousFix) {
  config_.Proteccion_Aberrantes = true;
  struct Caso {
    int sospechoso, quedan;
  } casos[] = {{5, 13}, {15, 15}};  // the second run ends with the track
  for (const Caso& c : casos) {
    TTrackPrueba t;
    for (int k = 0; k < 20; ++k) {
      AbPunto(t, k, 10.0 * k);
      t.Punto(k).SetSatelites(8);
    }
    t.Punto(c.sospechoso).SetSatelites(4);
    AbRecalcula(t);
    t.Elimina_Puntos_Aberrantes();
    ASSERT_EQ(t.NumPuntos(), c.quedan) << c.sospechoso;
    if (c.sospechoso == 5) {
      EXPECT_NEAR(t.Punto(4).coord.Get_x(), AbGrados(40), 1e-6);
      // The mean of the points 5 to 12.
      EXPECT_NEAR(t.Punto(5).coord.Get_x(), AbGrados(85), AbGrados(0.5));
      EXPECT_NEAR(t.Punto(5).tiempo.Segs1970(), kAbT0 + 8, 1.0);
      EXPECT_NEAR(t.Punto(6).coord.Get_x(), AbGrados(130), 1e-6);
    }
  }
  config_.Proteccion_Aberrantes.ResetValor();
}

TEST(TrackErrores, InvalidPositionsAndAltitudesAreFilledFromValidNeighbours) {
  TTrackPrueba t;
  for (int k = 0; k < 8; ++k) t.AnyadePunto(kAbT0 + k, 0.0, 0.0, TPuntVol::kSinAltura);
  const uint32_t kValidos = TPuntVol::kXYValido | TPuntVol::kZValido;
  for (int k = 0; k < 8; ++k) t.Punto(k).flags &= ~kValidos;
  t.Punto(2).coord.Set_x(1.0);
  t.Punto(2).coord.Set_y(0.5);
  t.Punto(2).SetAlturaGPS(100.0f);
  t.Punto(6).coord.Set_x(2.0);
  t.Punto(6).coord.Set_y(1.5);
  t.Punto(6).SetAlturaGPS(200.0f);
  t.Punto(2).flags |= kValidos;
  t.Punto(6).flags |= kValidos;
  std::vector<uint32_t> flags;
  for (int k = 0; k < 8; ++k) flags.push_back(t.Punto(k).flags);

  t.Interpola_Puntos_Erroneos();
  const double lon[] = {1.0, 1.0, 1.0, 1.25, 1.5, 1.75, 2.0, 2.0};
  const double lat[] = {0.5, 0.5, 0.5, 0.75, 1.0, 1.25, 1.5, 1.5};
  const float alt[] = {100, 100, 100, 125, 150, 175, 200, 200};
  for (int k = 0; k < 8; ++k) {
    EXPECT_NEAR(t.Punto(k).coord.Get_x(), lon[k], 1e-6) << k;
    EXPECT_NEAR(t.Punto(k).coord.Get_y(), lat[k], 1e-6) << k;
    EXPECT_NEAR(t.Punto(k).Get_altura_GPS(), alt[k], 1e-3) << k;
    EXPECT_EQ(t.Punto(k).flags, flags[size_t(k)]) << k;
  }
}

TEST(TrackErrores, WithoutAnyValidPositionNothingChanges) {
  TTrackPrueba t;
  for (int k = 0; k < 3; ++k) t.AnyadePunto(kAbT0 + k, 0.1 * k, 0.0, 100.0f + k);
  for (int k = 0; k < 3; ++k) t.Punto(k).flags &= ~TPuntVol::kXYValido;
  t.Interpola_Puntos_Erroneos();
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(t.Punto(k).coord.Get_x(), 0.1 * k, 1e-6);
    EXPECT_EQ(t.Punto(k).Altura(), 100.0f + k);
  }
}

// Metres along the equator, one second apart: still at both ends, with
// the rectangles breaking at points 5 and n - 6.
const double kVueloMetros[] = {0, 0, 1, 10, 60, 200, 400, 600, 800, 1000, 1200, 1340, 1398, 1399, 1400, 1400};

void AbVuelo(TTrackPrueba& t) {
  int s = 0;
  for (double m : kVueloMetros) AbPunto(t, s++, m);
  t.with_positions = true;
  AbRecalcula(t);
}

TEST(TrackErrores, StillPointsBeforeTakeOffAndAfterLandingGo) {
  TTrackPrueba t;
  AbVuelo(t);
  EXPECT_TRUE(t.Hay_Parados_Despegue_Aterrizaje());
  EXPECT_EQ(t.NumPuntos(), 16);
  EXPECT_FALSE(t.Elimina_Parado_Despegue_Aterrizaje(false));
  // Point 0 went; point 1, the last still one, stays. At the end the first
  // still point (1399 m) goes too.
  ASSERT_EQ(t.NumPuntos(), 12);
  EXPECT_NEAR(t.Punto(0).coord.Get_x(), 0.0, 1e-9);
  EXPECT_NEAR(t.Punto(1).coord.Get_x(), AbGrados(1), 1e-7);
  EXPECT_NEAR(t.Punto(11).coord.Get_x(), AbGrados(1398), 1e-7);
  EXPECT_FALSE(t.Hay_Parados_Despegue_Aterrizaje());
}

TEST(TrackErrores, OneOrTwoStillPointsAtTheEndAreNoLanding) {
  TTrackPrueba t;
  for (int k = 0; k < 30; ++k) AbPunto(t, k, 10.0 * k);
  AbPunto(t, 30, 290.0);
  t.with_positions = true;
  AbRecalcula(t);
  EXPECT_FALSE(t.Hay_Parados_Despegue_Aterrizaje());
}

TEST(TrackErrores, AStillTrackIsNeverEmptied) {
  TTrackPrueba t;
  for (int k = 0; k < 6; ++k) AbPunto(t, k, 0.2 * k);
  t.with_positions = true;
  AbRecalcula(t);
  t.Elimina_Parado_Despegue_Aterrizaje(false);
  EXPECT_GE(t.NumPuntos(), 1);
  TTrackPrueba corto;
  for (int k = 0; k < 3; ++k) AbPunto(corto, k, 0);
  corto.with_positions = true;
  EXPECT_FALSE(corto.Elimina_Parado_Despegue_Aterrizaje(false));
  EXPECT_EQ(corto.NumPuntos(), 3);
}

TEST(TrackErrores, ThinningKeepsThePositionOfOnePointInTen) {
  TTrackPrueba t;
  for (int k = 0; k < 25; ++k) AbPunto(t, k, k);
  EXPECT_TRUE(t.Elimina_Puntos_Intervalo_Temps());
  for (int k = 0; k < 25; ++k)
    EXPECT_EQ((t.Punto(k).flags & TPuntVol::kXYValido) != 0, k % 10 == 0) << k;
}

}  // namespace

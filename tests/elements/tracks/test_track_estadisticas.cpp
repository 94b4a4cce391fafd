// What a track answers about itself: distances, area, heights, stops, mean
// speeds, slope, power and the values of a field over a range, on synthetic
// tracks whose answers are known in closed form.
#include <gtest/gtest.h>

#include <cmath>

#include "elements/tracks/track/track.h"
#include "elements/waypoints/baliza.h"
#include "tests/elements/tracks/track_prueba.h"

namespace test_track_estadisticas {

constexpr double kT0 = 1'600'000'000.0;
// Degrees per metre along the equator and along a meridian, on the sphere
// the great-circle distance uses.
constexpr double kGrados = 180.0 / (M_PI * 6'371'000.0);

// Point i continues the line from point i - 1.
void Une(TTrackPrueba& t) {
  for (int i = 1; i < t.NumPuntos(); ++i) t.Punto(i).SetContinua(true);
}

void Recalcula(TTrackPrueba& t) {
  Une(t);
  t.needs_recalc = true;
  t.Recalculate(true, true, true, nullptr);
}

// A walk east along the equator, a point every 10 s: 200 m at 2 m/s, a
// stop of 60 s, 100 m at 2 m/s, a fix thrown 150 m north and back, and
// 100 m more at 2 m/s.
class PaseoSintetico : public ::testing::Test {
 protected:
  TTrackPrueba t;
  static constexpr double kSalto = 150.0;
  double segs = kT0;

  void Punto(double esteM, double norteM) {
    t.AnyadePunto(segs, esteM * kGrados, norteM * kGrados, 500.0f);
    segs += 10.0;
  }

  void SetUp() override {
    for (int i = 0; i <= 10; ++i) Punto(20.0 * i, 0.0);  // 0..200 m, t 0..100
    for (int i = 0; i < 6; ++i) Punto(200.0, 0.0);       // stopped, t 110..160
    for (int i = 1; i <= 5; ++i) Punto(200.0 + 20.0 * i, 0.0);  // to 300 m, t 210
    Punto(300.0, kSalto);                                // the jump, t 220
    for (int i = 1; i <= 6; ++i) Punto(300.0 + 20.0 * i, 0.0);  // back, to 420 m, t 280
    Recalcula(t);
  }
};

TEST_F(PaseoSintetico, StatisticsAreKnownInClosedForm) {
  const double vuelta = std::hypot(20.0, kSalto);
  const double distancia = 200.0 + 100.0 + kSalto + vuelta + 100.0;
  const double duracion = 280.0, parado = 60.0;
  ASSERT_EQ(t.NumPuntos(), 29);
  EXPECT_NEAR(t.TotalDistance(), distancia, 0.05);
  EXPECT_NEAR(t.TotalProjectedDistance(), distancia, 0.05);
  EXPECT_NEAR(t.Segundos_Parado(), parado, 1e-6);
  EXPECT_NEAR(t.Velocidad_Media(true), distancia / duracion, 1e-3);
  EXPECT_NEAR(t.Velocidad_Media(false), distancia / (duracion - parado), 1e-3);
  // The fastest leg is the way back from the jump; kept in whole m/s.
  EXPECT_EQ(t.Velocidad_Maxima(), std::floor(vuelta / 10.0));

  // Stopped exactly at the points reached without moving.
  for (int i = 0; i < t.NumPuntos(); ++i) EXPECT_EQ(t.IsStopped(i), i >= 11 && i <= 16) << i;

  // The field values panels show go through the same statistics.
  EXPECT_NEAR(t.Velocidad_Media(nullptr, -1.0f), distancia / (duracion - parado), 1e-3);
  // The last 40 s cover the last 80 m.
  EXPECT_NEAR(t.Velocidad_Media(nullptr, 40.0f), 80.0 / 40.0, 0.01);
  EXPECT_NEAR(t.Velocidad_Media(nullptr, 0.0f), 2.0, 0.01);
}

TEST(TrackEstadisticas, StoppedNeedsTwoTimedDatedPointsBelowTheThreshold) {
  struct Caso {
    const char* nombre;
    double dt;
    float vel_suelo;
    bool sinTiempo, sinFecha, esperado;
  } casos[] = {
      {"reached at 0.13 m/s", 10.0, 0.13f, false, false, true},
      {"reached at 0.14 m/s", 10.0, 0.14f, false, false, false},
      {"same time", 0.0, 0.01f, false, false, false},
      {"time not valid", 10.0, 0.01f, true, false, false},
      {"track without dates", 10.0, 0.01f, false, true, false},
  };
  for (const Caso& c : casos) {
    TTrackPrueba t;
    t.AnyadePunto(kT0, 0.0, 0.0, 0.0f);
    t.AnyadePunto(kT0 + c.dt, 0.0, 0.0, 0.0f);
    Une(t);
    t.Punto(1).vel_suelo = c.vel_suelo;
    if (c.sinTiempo) t.Punto(0).flags &= ~TPuntVol::kTiempoValido;
    t.no_dates = c.sinFecha;
    EXPECT_EQ(t.IsStopped(1), c.esperado) << c.nombre;
    EXPECT_FALSE(t.IsStopped(0)) << c.nombre;
  }
}

TEST(TrackEstadisticas, AreaIsSignedByTheWayRound) {
  // A square of 100 m side north-east of the origin, in degrees of the
  // ellipsoid at the equator.
  const double este = 100.0 / 111'319.49, norte = 100.0 / 110'574.27, lado = este;
  const double horario[4][2] = {{0, 0}, {0, norte}, {este, norte}, {este, 0}};
  TTrackPrueba cw, ccw, dos;
  for (int i = 0; i < 4; ++i) {
    cw.AnyadePunto(kT0 + i, horario[i][0], horario[i][1], 0.0f);
    ccw.AnyadePunto(kT0 + i, horario[3 - i][0], horario[3 - i][1], 0.0f);
  }
  // The projection's scale on its central meridian shrinks it a little.
  EXPECT_NEAR(cw.Area_Track(), 10000.0, 10.0);
  EXPECT_NEAR(ccw.Area_Track(), -10000.0, 10.0);
  dos.AnyadePunto(kT0, 0, 0, 0.0f);
  dos.AnyadePunto(kT0, lado, lado, 0.0f);
  EXPECT_EQ(dos.Area_Track(), 0.0);
}

TEST(TrackEstadisticas, InitialAndLostHeight) {
  TTrackPrueba t;
  const float alturas[] = {-9999.0f, -9999.0f, 523.7f, 600.2f, 480.9f};
  for (int i = 0; i < 5; ++i) t.AnyadePunto(kT0 + i, 0.0, 0.0, alturas[i]);
  EXPECT_EQ(t.InitialHeight(10), 523.0f);
  EXPECT_EQ(t.InitialHeight(2), -9999.0f);  // only the first two are looked at
  EXPECT_EQ(t.LostHeight(), 480.0f - 523.0f);

  TTrackPrueba sin;
  for (int i = 0; i < 5; ++i) sin.AnyadePunto(kT0 + i, 0.0, 0.0, -9999.0f);
  EXPECT_EQ(sin.InitialHeight(10), -9999.0f);
  TTrackPrueba vacio;
  EXPECT_EQ(vacio.LostHeight(), 0.0f);
  EXPECT_EQ(vacio.LinealDistance(), 0.0f);
  EXPECT_EQ(vacio.TotalDistance(), 0.0);
  EXPECT_EQ(vacio.Velocidad_Media(nullptr, 10.0f), -1.0f);
}

TEST(TrackEstadisticas, DistancesComeFromTheSummaryUntilRecalculated) {
  TTrackPrueba t;
  t.AnyadePunto(kT0, 0.0, 0.0, 0.0f);
  t.AnyadePunto(kT0 + 10, 100.0 * kGrados, 0.0, 0.0f);
  t.summary.distancia_total = 1234.0f;
  t.summary.distancia_proyectada = 1200.0f;
  t.climb_from_points = false;
  EXPECT_EQ(t.TotalDistance(), 1234.0);
  EXPECT_EQ(t.TotalProjectedDistance(), 1200.0f);
  Recalcula(t);
  EXPECT_NEAR(t.TotalDistance(), 100.0, 0.01);
  EXPECT_NEAR(t.TotalProjectedDistance(), 100.0, 0.01);
  EXPECT_NEAR(t.Distancia_Total_Hasta(7), 100.0, 0.01);
  EXPECT_EQ(t.Distancia_Total_Hasta(-1), 0.0f);
}

TEST(TrackEstadisticas, LinealDistancePrefersTheDeclaredOne) {
  TTrackPrueba t;
  t.AnyadePunto(kT0, 0.0, 0.0, 0.0f);
  t.AnyadePunto(kT0 + 10, 300.0 * kGrados, 0.0, 0.0f);
  t.AnyadePunto(kT0 + 20, 100.0 * kGrados, 0.0, 0.0f);
  EXPECT_NEAR(t.LinealDistance(), 100.0, 0.01);
  t.linear_distance_typed = 0.5f;
  EXPECT_NEAR(t.LinealDistance(), 100.0, 0.01);
  t.linear_distance_typed = 42.0f;
  EXPECT_EQ(t.LinealDistance(), 42.0f);
}

// Slopes over points 1 m apart north, with cumulative horizontal distances
// set as a recalculation leaves them.
TEST(TrackEstadisticas, SlopeIsMeasuredBackToTheReferencePoint) {
  TTrackPrueba t;
  const float alturas[] = {100.0f, 109.0f, 110.0f, 111.0f, 112.0f, 113.0f, 114.0f, 120.0f};
  const float planas[] = {0.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f, 8.0f, 8.0005f};
  for (int i = 0; i < 8; ++i) {
    t.AnyadePunto(kT0 + i, 0.0, planas[i] * kGrados, alturas[i]);
    t.Punto(i).distancia = t.Punto(i).distancia_plana = planas[i];
    t.Punto(i).vel_suelo = 1.0f;
  }
  Une(t);
  EXPECT_EQ(t.Calcula_Pendiente_Punto(0), 0.0f);
  EXPECT_EQ(t.Calcula_Pendiente_Punto(1), 2.0f);  // 9 m over 3 m, limited
  EXPECT_EQ(t.GetPreviousPointOfReference(1, 5.0f), 0);
  // Point 6, at 8 m, looks back to the first point more than the given
  // metres behind it, or the first point.
  EXPECT_EQ(t.GetPreviousPointOfReference(6, 5.0f), 0);
  EXPECT_EQ(t.GetPreviousPointOfReference(6, 4.0f), 1);
  EXPECT_NEAR(t.Calcula_Pendiente_Punto(6), 14.0 / 8.0, 1e-5);
  // A break stops the walk back.
  t.Punto(4).SetContinua(false);
  EXPECT_EQ(t.GetPreviousPointOfReference(6, 5.0f), 4);
  EXPECT_NEAR(t.Calcula_Pendiente_Punto(6), 2.0 / 2.0, 1e-5);
  EXPECT_EQ(t.Calcula_Pendiente_Punto(4), 0.0f);  // no continuous bit
  // A reference point almost at the same place gives no slope.
  t.Punto(7).distancia = t.Punto(7).distancia_plana = 8.0005f;
  t.Punto(6).SetContinua(false);
  EXPECT_EQ(t.GetPreviousPointOfReference(7, 5.0f), 6);
  EXPECT_EQ(t.Calcula_Pendiente_Punto(7), 0.0f);
  EXPECT_EQ(t.GetPreviousPointOfReference(0, 5.0f), -1);
}

TEST(TrackEstadisticas, HeadingIsTheStoredOneWhenThePointHasIt) {
  TTrackPrueba t;
  t.AnyadePunto(kT0, 0.0, 0.0, 0.0f);
  t.AnyadePunto(kT0 + 10, 0.0, 100.0 * kGrados, 0.0f);
  Une(t);
  t.Punto(1).SetRumboByte(45);  // 90 degrees
  EXPECT_NEAR(t.Rumbo_Punto(1, 0.0f), M_PI / 2, 1e-6);
  EXPECT_EQ(t.Rumbo_Punto(5, 0.0f), 0.0f);
}

TEST(TrackEstadisticas, PowerOfAStretchAndOfAPoint) {
  TTrackPrueba t;
  t.mass = 80.0;
  t.k_drag = 0.0;
  for (int i = 0; i < 10; ++i) t.AnyadePunto(kT0 + 10.0 * i, 0.0, 10.0 * i * kGrados, 100.0f + 5.0f * i);
  Une(t);
  EXPECT_NEAR(t.Calcula_Potencia_Tramo(0, 9), 80.0 * 45.0 * 9.81 / 90.0, 1e-6);
  EXPECT_EQ(t.Calcula_Potencia_Tramo(3, 3), 0.0);  // under half a second
  EXPECT_EQ(t.Calcula_Potencia_Tramo(0, 10), 0.0);
  // 0.5 m/s climbing at 80 kg, no air resistance.
  EXPECT_NEAR(t.Calcula_Potencia_Punto(5), 0.5 * 80.0 * 9.8, 1e-3);
  EXPECT_NEAR(t.Potencia_Punto(5), 0.5 * 80.0 * 9.8, 1e-3);
  // Going down never gives negative power.
  TTrackPrueba baja;
  baja.mass = 80.0;
  for (int i = 0; i < 10; ++i) baja.AnyadePunto(kT0 + 10.0 * i, 0.0, 10.0 * i * kGrados, 100.0f - 5.0f * i);
  EXPECT_EQ(baja.Calcula_Potencia_Punto(5), 0.0);
  EXPECT_NEAR(baja.Calcula_Potencia_Tramo(0, 9), -80.0 * 45.0 * 9.81 / 90.0, 1e-6);
  // Backwards in time the stretch lasts less than half a second.
  EXPECT_EQ(t.Calcula_Potencia_Tramo(9, 0), 0.0);
}

TEST(TrackEstadisticas, RoadbookWaypointsAreCountedUpToAPoint) {
  TTrackPrueba t;
  for (int i = 0; i < 5; ++i) t.AnyadePunto(kT0 + i, 0.0, i * kGrados, 0.0f);
  TBaliza w(nullptr);
  t.Punto(1).Asocia_Baliza(w);
  t.Punto(3).Asocia_Baliza(w);
  EXPECT_EQ(t.CalculaNumWaypointsTrack(0), 0);
  EXPECT_EQ(t.CalculaNumWaypointsTrack(1), 1);
  EXPECT_EQ(t.CalculaNumWaypointsTrack(-1), 2);
}

// Field values over a range come from the points' own answers: the
// altitude (field 6) and the stored ground speed (field 3) here.
TEST(TrackEstadisticas, MeanMaxAndMinOfAFieldOverARange) {
  TTrackPrueba t;
  const float alturas[] = {10.0f, 30.0f, 20.0f, 50.0f};
  const double segs[] = {0.0, 10.0, 40.0, 50.0};
  for (int i = 0; i < 4; ++i) {
    t.AnyadePunto(kT0 + segs[i], 0.0, 0.0, alturas[i]);
    t.Punto(i).distancia = float(i);
  }
  // Time weights 10, 30, 10 over the points 0..2.
  EXPECT_NEAR(t.CalculateMeanValue(0, 3, 6, true), (10 * 10.0 + 30 * 30.0 + 10 * 20.0) / 50.0, 1e-6);
  // Distance weights are all 1.
  EXPECT_NEAR(t.CalculateMeanValue(0, 3, 6, false), 20.0, 1e-6);
  EXPECT_EQ(t.CalculateMeanValue(2, 2, 6, true), 0.0);
  // The first counted value replaces the start whatever its size.
  EXPECT_EQ(t.CalculateMaxValue(0, 2, 6, 1000.0), 30.0);
  EXPECT_EQ(t.CalculateMinValue(1, 4, 6, -1000.0), 20.0);
  EXPECT_EQ(t.CalculateMaxValue(4, 9, 6, 1000.0), 1000.0);  // nothing counted
}

// Sensor values: heart rates of 10 or less are noise, a cadence of 0 is
// a real value and a missing one does not count; nor does its power.
TEST(TrackEstadisticas, SensorValuesThatDoNotCount) {
  TTrackPrueba t;
  t.extra_fields.Lee_Cabecera_Trk(DString("X  376,377"));
  for (int i = 0; i < 4; ++i) {
    t.AnyadePunto(kT0 + 10.0 * i, 0.0, 0.0, 0.0f);
    t.Punto(i).distancia = float(i);
  }
  t.ReallocaDatosExtra();
  const double pulsos[] = {120.0, 8.0, 140.0, 150.0};
  for (int i = 0; i < 4; ++i) t.Punto(i).Modifica_Campo_Global2_xtra(376, pulsos[i]);
  t.Punto(0).Modifica_Campo_Global2_xtra(377, 0.0);
  t.Punto(1).Modifica_Campo_Global2_xtra(377, 90.0);
  // Point 2 has no cadence.
  EXPECT_NEAR(t.CalculateMeanValue(0, 3, 376, true), 130.0, 1e-6);
  EXPECT_EQ(t.CalculateMinValue(0, 4, 376, 1000.0), 120.0);
  EXPECT_NEAR(t.CalculateMeanValue(0, 3, 377, false), 45.0, 1e-6);
  EXPECT_EQ(t.CalculateMinValue(0, 4, 377, 1000.0), 0.0);
  EXPECT_EQ(t.Calcula_Potencia_Punto(0), 0.0);  // not pedalling
}

TEST(TrackEstadisticas, SlopesAndTimesAheadFollowingTheTrack) {
  TTrackPrueba t;
  for (int i = 0; i <= 10; ++i) {
    t.AnyadePunto(kT0 + 50.0 * i, 0.0, 100.0 * i * kGrados, 100.0f + 10.0f * i);
    t.Punto(i).distancia = t.Punto(i).distancia_plana = 100.0f * i;
  }
  Une(t);
  TBaliza w(nullptr);
  t.Punto(0).Asocia_Baliza(w);
  t.Punto(5).Asocia_Baliza(w);
  t.Punto(10).Asocia_Baliza(w);
  // The track's list holds its points' roadbook waypoints.
  for (int i : {0, 5, 10}) {
    TBaliza* b = t.Punto(i).GetBaliza();
    b->simbolo = int16_t(i);
    t.Anyade(*b, -1, false);
  }
  float aFin = 0, aSig = 0, delante = 0;
  ASSERT_TRUE(t.CalculaPendientes_Ruta(0, 300.0, 800.0, 200.0, aFin, aSig, delante));
  EXPECT_NEAR(aSig, (150.0 - 120.0) / 300.0, 1e-6);
  EXPECT_NEAR(aFin, (200.0 - 120.0) / 800.0, 1e-6);
  EXPECT_NEAR(delante, 10.0 / 100.0, 1e-6);
  ASSERT_TRUE(t.CalculaPendientes_Ruta(0, 0.0, 800.0, 200.0, aFin, aSig, delante));
  EXPECT_EQ(aSig, -10.0f);
  EXPECT_FALSE(t.CalculaPendientes_Ruta(2, 1.0, 1.0, 0.0, aFin, aSig, delante));

  TDifTemps sig, fin;
  ASSERT_TRUE(t.CalculaTiempos_Ruta(0, 300.0, sig, fin, 2.0f, 200.0f));
  EXPECT_NEAR(sig.segs, 150.0, 1e-6);
  EXPECT_NEAR(fin.segs, 400.0, 1e-6);
  // From the recorded times: from point 2 to points 5 and 10.
  ASSERT_TRUE(t.CalculaTiempos_Ruta(0, 300.0, sig, fin, 0.0f, 200.0f));
  EXPECT_NEAR(sig.segs, 150.0, 1e-6);
  EXPECT_NEAR(fin.segs, 400.0, 1e-6);
  EXPECT_FALSE(t.CalculaTiempos_Ruta(2, 1.0, sig, fin, 0.0f, 0.0f));
}

}  // namespace test_track_estadisticas

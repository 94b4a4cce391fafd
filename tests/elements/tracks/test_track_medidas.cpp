// Measures along a track: distances, speeds, vertical speed, wind,
// bearings, climbs, durations, power and extent, on synthetic tracks whose
// answers are known in closed form.
#include <gtest/gtest.h>

#include <cmath>

#include "elements/tracks/datostramotrack.h"
#include "tests/elements/tracks/track_prueba.h"

namespace {

constexpr double kMedT0 = 1'600'000'000.0;
// 0.001 degree of longitude on the equator.
constexpr double kMedPaso = 111.32;

// n joined points eastwards on the equator, `dt` s apart, with their
// cumulative distances set (100 m a step) as a recalculation leaves them.
void MedLinea(TTrackPrueba& t, int n, double dt = 10.0, float altura = 100.0f) {
  for (int i = 0; i < n; ++i) {
    t.AnyadePunto(kMedT0 + dt * i, 0.001 * i, 0.0, altura);
    t.Punto(i).distancia = 100.0f * i;
    if (i > 0) t.Punto(i).SetContinua(true);
  }
}

TEST(TrackMedidas, DistanceBetweenPointsIsSignedInBothForms) {
  TTrackPrueba t;
  MedLinea(t, 4);
  EXPECT_FLOAT_EQ(t.Distancia_Entre(1, 3, false, false), 200.0f);
  EXPECT_FLOAT_EQ(t.Distancia_Entre(3, 1, false, false), -200.0f);
  // Forced or with an unknown cumulative value: over the ground.
  EXPECT_NEAR(t.Distancia_Entre(1, 3, false, true), 2 * kMedPaso, 0.5);
  EXPECT_NEAR(t.Distancia_Entre(3, 1, false, true), -2 * kMedPaso, 0.5);
  t.Punto(3).distancia = -1.0f;
  EXPECT_NEAR(t.Distancia_Entre(3, 1, false, false), -2 * kMedPaso, 0.5);
  // Two points at the same cumulative distance: only asked for, directly.
  t.Punto(2).distancia = 100.0f;
  EXPECT_FLOAT_EQ(t.Distancia_Entre(1, 2, false, false), 0.0f);
  EXPECT_NEAR(t.Distancia_Entre(1, 2, true, false), kMedPaso, 0.5);
  EXPECT_EQ(t.Distancia_Entre(-1, 2, false, false), 0.0f);
  EXPECT_EQ(t.Distancia_Entre(0, 4, false, false), 0.0f);
}

TEST(TrackMedidas, SpeedsFromTheNeighbouringPoints) {
  TTrackPrueba t;
  MedLinea(t, 5);
  EXPECT_FLOAT_EQ(t.Velocidad_Punto_Inst(2, 1, false), 10.0f);  // 200 m in 20 s
  EXPECT_FLOAT_EQ(t.Velocidad_Punto_Inst(2, -2, false), 10.0f);
  EXPECT_FLOAT_EQ(t.Velocidad_Punto_Inst(0, 1, false), 10.0f);  // clipped to the track
  // Backward only measures over the ground: the points are 111.32 m apart.
  EXPECT_NEAR(t.Velocidad_Punto_Inst(2, 1, true), kMedPaso / 10.0, 0.05);
  EXPECT_EQ(t.Velocidad_Punto_Inst(0, 1, true), 0.0f);
  t.Punto(3).vel_suelo = 4.0f;
  EXPECT_EQ(t.Velocidad_Punto(3, false, 1), 4.0);
  EXPECT_EQ(t.Velocidad_Punto(9, false, 1), 0.0);

  // Neighbours sharing the point's time, and speeds above 1000 m/s.
  TTrackPrueba mismo;
  MedLinea(mismo, 3, 0.0);
  EXPECT_EQ(mismo.Velocidad_Punto_Inst(1, 1, false), 0.0f);
  TTrackPrueba rapido;
  MedLinea(rapido, 3, 0.05);
  EXPECT_EQ(rapido.Velocidad_Punto_Inst(1, 1, false), 0.0f);
}

TEST(TrackMedidas, VerticalSpeedStoredOrOverTheWindow) {
  TTrackPrueba t;
  for (int i = 0; i < 4; ++i) t.AnyadePunto(kMedT0 + 10 * i, 0.001 * i, 0.0, 100.0f + 10.0f * i * i);
  // Centred: (140 - 100) / 20 s at point 1; the last point looks back.
  EXPECT_FLOAT_EQ(t.Vario(1, 1), 2.0f);
  EXPECT_FLOAT_EQ(t.Vario(3, 1), 5.0f);
  EXPECT_EQ(t.Vario(0, 1), 0.0f);
  t.Punto(1).vario = -50.0f;  // stored, above -100
  EXPECT_EQ(t.Vario(1, 1), -50.0f);
  TPuntoCoord sinAltura = t.Punto(2).coord;
  sinAltura.SetAltura(TPuntVol::kSinAltura);
  t.Punto(2).Set_Pos(sinAltura);
  t.Punto(2).altura_gps = t.Punto(2).altura_baro = TPuntVol::kSinAltura;
  EXPECT_EQ(t.Vario(3, 1), 0.0f);
}

TEST(TrackMedidas, WindLooksBackAtMostFortyPoints) {
  TTrackPrueba t;
  MedLinea(t, 60);
  for (int i = 0; i < 60; ++i) t.Punto(i).vel_viento = -1.0f;
  t.Punto(5).vel_viento = 7.0f;
  t.Punto(5).dir_viento = 270;
  EXPECT_EQ(t.Vel_Viento_Punto(15), 7.0);
  EXPECT_EQ(t.Dir_Viento_Punto(15), 270.0);
  // Forty-five points back is out of reach: point i - 40 answers, unknown.
  EXPECT_EQ(t.Vel_Viento_Punto(50), -1.0);
  EXPECT_EQ(t.Vel_Viento_Punto(60), -1.0);
}

TEST(TrackMedidas, BearingAndVelocityOfAStraightLine) {
  TTrackPrueba t;
  MedLinea(t, 4);
  for (int i = 0; i < 4; ++i) t.Punto(i).pos_proy = vector2D(100.0 * i, 0.0);
  EXPECT_NEAR(t.Calcula_Rumbo_Punto(1, 1), M_PI / 2, 1e-3);
  EXPECT_NEAR(t.Calcula_Rumbo_Punto(3, 1), M_PI / 2, 1e-3);  // into the last point
  EXPECT_NEAR(t.Calcula_Rumbo_Punto_Distancia(3, 150.0f), M_PI / 2, 1e-3);
  vector3D v;
  t.Obten_Velocidad_vec3D(v, 2);
  EXPECT_DOUBLE_EQ(v.x, 10.0);
  EXPECT_DOUBLE_EQ(v.y, 0.0);
  float radio, lateral, longitudinal;
  vector3Df acc;
  t.AceleracionesRadios_Punto(2, radio, lateral, longitudinal, false, acc);
  EXPECT_EQ(radio, 0.0f);
  EXPECT_NEAR(lateral, 0.0f, 1e-6);
}

TEST(TrackMedidas, ARightTurnHasAPositiveLateralAcceleration) {
  // A circle of radius 100 m run clockwise at 10 m/s, a point a second.
  TTrackPrueba t;
  const int n = 40;
  for (int i = 0; i < n; ++i) {
    const double a = -0.1 * i;  // clockwise
    const double x = 100.0 * std::cos(a), y = 100.0 * std::sin(a);
    t.AnyadePunto(kMedT0 + i, x / 111320.0, y / 110574.0, 100.0f);
    t.Punto(i).pos_proy = vector2D(x, y);
  }
  float radio, lateral, longitudinal;
  vector3Df acc;
  t.AceleracionesRadios_Punto(20, radio, lateral, longitudinal, false, acc);
  EXPECT_NEAR(lateral, 1.0f, 0.02f);  // v^2 / r
  // The way is taken along the chord to the next point, half a step
  // (0.05 rad) ahead of the tangent: 1 m/s2 x sin(0.05) falls along it.
  EXPECT_NEAR(longitudinal, 0.05f, 0.01f);
  EXPECT_GT(radio, 90.0f);
  EXPECT_LT(radio, 110.0f);
}

TEST(TrackMedidas, TheThresholdFilterBooksAClimbWhereItIsReached) {
  TTrackPrueba t;
  const float alturas[] = {100, 100, 102, 104, 106, 103};
  for (int i = 0; i < 6; ++i) {
    t.AnyadePunto(kMedT0 + 10 * i, 0.001 * i, 0.0, alturas[i]);
    if (i > 0) t.Punto(i).SetContinua(true);
  }
  ASSERT_EQ(t.elevation_accumulator.Mode(), TCumulativeElevation::kFiltroMaxMin);
  ASSERT_EQ(t.elevation_accumulator.Threshold(), 5.0f);
  t.elevation_accumulator.Reset();
  t.elevation_accumulator.Calculate();
  EXPECT_EQ(t.Punto(3).ascenso_acum, 0.0f);
  EXPECT_EQ(t.Punto(4).ascenso_acum, 6.0f);
  EXPECT_EQ(t.Punto(5).ascenso_acum, 6.0f);
  EXPECT_EQ(t.Punto(5).descenso_acum, 0.0f);
  EXPECT_EQ(t.Ascenso_Acumulado(), 6.0f);
  EXPECT_EQ(t.Ascenso_Acumulado_Entre_Puntos(1, 5), 6.0f);
}

TEST(TrackMedidas, NoClimbIsCountedAcrossASegmentBreak) {
  TTrackPrueba t;
  const float alturas[] = {100, 110, 120, 300, 310, 290};
  for (int i = 0; i < 6; ++i) {
    t.AnyadePunto(kMedT0 + 10 * i, 0.001 * i, 0.0, alturas[i]);
    t.Punto(i).SetContinua(i != 0 && i != 3);
  }
  t.elevation_accumulator.Reset();
  t.elevation_accumulator.Calculate();
  EXPECT_EQ(t.Ascenso_Acumulado(), 30.0f);  // 20 before the break, 10 after
  EXPECT_EQ(t.Descenso_Acumulado(), 20.0f);
  EXPECT_EQ(t.Ascenso_Acumulado_Entre_Puntos(2, 4), 10.0f);
}

TEST(TrackMedidas, ClimbsBetweenPointsNeedBothComputed) {
  TTrackPrueba t;
  MedLinea(t, 3);
  t.Punto(0).ascenso_acum = 0.0f;
  t.Punto(1).ascenso_acum = 5.0f;
  t.Punto(2).ascenso_acum = -1.0f;
  t.Punto(1).descenso_acum = 2.0f;
  EXPECT_EQ(t.Ascenso_Acumulado_Entre_Puntos(0, 1), 5.0f);
  EXPECT_EQ(t.Ascenso_Acumulado_Entre_Puntos(0, 2), 0.0f);
  EXPECT_EQ(t.Ascenso_Acumulado_Entre_Puntos(0, 3), 0.0f);
  EXPECT_EQ(t.Descenso_Acumulado_Entre_Puntos(1, 2), 0.0f);
  // A live track's last point is provisional: totals are the one before.
  t.Punto(2).ascenso_acum = 9.0f;
  EXPECT_EQ(t.Ascenso_Acumulado(), 9.0f);
  t.live = true;
  EXPECT_EQ(t.GetLastPointIndex(), 1);
  EXPECT_EQ(t.Ascenso_Acumulado(), 5.0f);
  EXPECT_EQ(t.Descenso_Acumulado(), 2.0f);
}

TEST(TrackMedidas, DurationsAndTimes) {
  TTrackPrueba t;
  EXPECT_TRUE(t.Temps_Punt_UTC(0).Es_NULL());
  MedLinea(t, 5);
  EXPECT_EQ(t.Duracion_Entre_Puntos(1, 4).segs, 30.0);
  EXPECT_EQ(t.Temps_Punt_UTC(-3).Segs1970(), kMedT0);
  EXPECT_EQ(t.Temps_Punt_UTC(99).Segs1970(), kMedT0 + 40);
  // 10 m/s everywhere: from 50 m to 250 m takes 20 s.
  EXPECT_NEAR(t.Duracion_Entre_Posiciones(50.0, 250.0).segs, 20.0, 1e-6);
  // Standing still at the nearest point: that point's time.
  for (int i = 0; i < 5; ++i) t.Punto(i).vel_suelo = 0.0f;
  TTrackPrueba parado;
  for (int i = 0; i < 3; ++i) {
    parado.AnyadePunto(kMedT0 + 10 * i, 0.0, 0.0, 100);
    parado.Punto(i).distancia = 0.0f;
  }
  EXPECT_EQ(parado.Duracion_Entre_Posiciones(0.0, 50.0).segs, 20.0);

  t.Set_Hora_Local(TDifTemps(3600.0), false);
  EXPECT_EQ(t.Hora_Local_Vol().segs, 3600.0);
  EXPECT_EQ(t.Temps_Punt_Local(1).Segs1970(), kMedT0 + 10 + 3600);
  EXPECT_EQ(t.Hora__Salida_Local().Segs1970(), kMedT0 + 3600);
  EXPECT_TRUE(t.Temps_Punt_Local(7).Es_NULL());
}

TEST(TrackMedidas, ArrivalIsTheLastEnabledPoint) {
  TTrackPrueba t;
  MedLinea(t, 5);
  EXPECT_EQ(t.PuntoFinalEnabled(), 4);
  t.last_enabled_point = 2;
  EXPECT_EQ(t.PuntoFinalEnabled(), 2);
  EXPECT_EQ(t.Hora__Llegada().Segs1970(), kMedT0 + 20);
  t.last_enabled_point = 4;
  EXPECT_EQ(t.PuntoFinalEnabled(), 4);
}

TEST(TrackMedidas, LapStartAndEnabledPoints) {
  TTrackPrueba t;
  MedLinea(t, 6);
  t.Punto(2).datos_tramo = new TDatosTramoTrack;
  t.Punto(2).datos_tramo->habilitado = false;
  t.Punto(4).datos_tramo = new TDatosTramoTrack;
  EXPECT_EQ(t.Punto_Inicio_Tramo(1), 0);
  EXPECT_EQ(t.Punto_Inicio_Tramo(3), 2);
  EXPECT_EQ(t.Punto_Inicio_Tramo(99), 4);
  const bool esperado[] = {true, true, false, false, true, true};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(t.PuntoEnabled(i), esperado[i]) << i;
}

// Points 50 m apart horizontally, 10 s apart, at 5 m/s, each `subida` m
// above the one before.
void MedPendiente(TTrackPrueba& t, float subida) {
  for (int i = 0; i < 4; ++i) {
    t.AnyadePunto(kMedT0 + 10 * i, 0.0005 * i, 0.0, 100.0f + subida * i);
    TPuntVol& p = t.Punto(i);
    p.SetContinua(i > 0);
    p.distancia_plana = 50.0f * i;
    p.vel_suelo = 5.0f;
  }
  t.mass = 70.0;
}

void MedActividad(TTrack& t, int actividad) {
  TCategoriaTrack* c = t.Categoria(403);
  ASSERT_NE(c, nullptr);
  c->valor = actividad;
}

TEST(TrackMedidas, EstimatedPowerOfTheDefaultPhysicalModel) {
  TTrackPrueba llano, bajada, subida;
  MedPendiente(llano, 0.0f);
  MedPendiente(bajada, -5.0f);
  MedPendiente(subida, 5.0f);
  for (TTrack* t : {(TTrack*)&llano, (TTrack*)&bajada, (TTrack*)&subida}) MedActividad(*t, 1);
  // Cycling at 18 km/h on the flat, 70 kg: 132 W; a descent counts as flat.
  EXPECT_NEAR(llano.Potencia_Estimada_Punto(2, -1), 132.0, 0.1);
  EXPECT_NEAR(bajada.Potencia_Estimada_Punto(2, -1), llano.Potencia_Estimada_Punto(2, -1), 1e-3);
  EXPECT_NEAR(subida.Potencia_Estimada_Punto(2, -1), 787.6, 0.1);
  // Without a heart rate the heart-rate methods answer as the model does.
  EXPECT_EQ(subida.Potencia_Estimada_Punto(2, 2), subida.Potencia_Estimada_Punto(2, 4));
  EXPECT_EQ(subida.Potencia_Estimada_Punto(2, 3), subida.Potencia_Estimada_Punto(2, 4));
  EXPECT_EQ(subida.Potencia_Estimada_Punto(2, 5), 0.0f);
  // Energy: the power of each step times its 10 s.
  EXPECT_NEAR(llano.Energia_Entre_Puntos(0, 3), 3 * 10 * llano.Potencia_Estimada_Punto(2, -1), 0.1);

  // Walking, standing still: nothing spent.
  TTrackPrueba parado;
  MedPendiente(parado, 0.0f);
  for (int i = 0; i < 4; ++i) parado.Punto(i).vel_suelo = 0.0f;
  for (int i = 0; i < 4; ++i) parado.Punto(i).Set_Pos(parado.Punto(0).coord);
  MedActividad(parado, 4);
  EXPECT_EQ(parado.Potencia_Estimada_Punto(2, -1), 0.0f);
}

TEST(TrackMedidas, HeartRatePowerAndAZeroCadence) {
  TTrackPrueba t;
  MedPendiente(t, 0.0f);
  t.age = 40;
  ASSERT_TRUE(t.Punto(2).Modifica_Campo_Global2_xtra(376, 150.0));
  // Male: (-55.0969 + 0.6309 * 150 + 0.1988 * 70 + 0.2017 * 40) * 16.678.
  EXPECT_NEAR(t.Potencia_Estimada_Punto(2, 2), 1026.07, 0.05);
  ASSERT_TRUE(t.Punto(2).Modifica_Campo_Global2_xtra(377, 0.0));
  EXPECT_EQ(t.Potencia_Estimada_Punto(2, 2), 0.0f);
}

TEST(TrackMedidas, ExtentOfTheChosenPoints) {
  TTrackPrueba t;
  MedLinea(t, 5);
  TRectCoord r;
  r.Vacia();
  EXPECT_FALSE(t.Incre_Extremos_Punts(r, -1, -1));  // no recalculation said so
  t.with_positions = true;
  EXPECT_TRUE(t.Incre_Extremos_Punts(r, 1, 2));
  EXPECT_NEAR(r.extremoSW.Get_x(), 0.001, 1e-7);
  EXPECT_NEAR(r.extremoNE.Get_x(), 0.002, 1e-7);
  TRectCoord todo;
  todo.Vacia();
  EXPECT_TRUE(t.Incre_Extremos(todo));
  EXPECT_NEAR(todo.extremoNE.Get_x(), 0.004, 1e-7);

  TIntervalSubtrack porTiempo;
  porTiempo.intervalo = TIntervalTempsUTC(TTemps64_UTC(kMedT0 + 25), TTemps64_UTC(kMedT0 + 40));
  TRectCoord tiempo;
  tiempo.Vacia();
  t.Incre_Extremos_Temps(tiempo, porTiempo);
  EXPECT_NEAR(tiempo.extremoSW.Get_x(), 0.003, 1e-7);
  EXPECT_NEAR(tiempo.extremoNE.Get_x(), 0.004, 1e-7);

  TIntervalSubtrack porDistancia;
  porDistancia.valor = 1;
  porDistancia.inicio = 100.0f;
  porDistancia.fin = 200.0f;
  TRectCoord distancia;
  distancia.Vacia();
  t.Incre_Extremos_Temps(distancia, porDistancia);
  EXPECT_NEAR(distancia.extremoSW.Get_x(), 0.001, 1e-7);
  EXPECT_NEAR(distancia.extremoNE.Get_x(), 0.002, 1e-7);
}

}  // namespace

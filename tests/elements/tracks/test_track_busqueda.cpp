// Where a position lies on a track: the point within a radius and the
// search along the stretch between two waypoints, on a straight track
// northwards whose answers are known.
#include <gtest/gtest.h>

#include <cmath>

#include "elements/polylines/polilineacoords.h"
#include "elements/tracks/track/track.h"
#include "elements/waypoints/baliza.h"
#include "foundation/coords/proyeccion.h"
#include "tests/elements/tracks/track_prueba.h"

namespace test_track_busqueda {

constexpr double kT0 = 1'600'000'000.0;
constexpr double kGrados = 180.0 / (M_PI * 6'371'000.0);
// Set by the laps' recalculation on the points of enabled laps.
constexpr uint32_t kHabilitado = 1u << 4;

TPuntoCoord En(double esteM, double norteM) {
  TPuntoCoord c;
  c.Set_x(esteM * kGrados);
  c.Set_y(norteM * kGrados);
  return c;
}

TEST(TrackBusqueda, PointWithinARadius) {
  TTrackPrueba t;
  const TPuntoCoord pos = En(0.0, 0.0);
  t.AnyadePunto(kT0, 5.0 * kGrados, 0.0, 0.0f);
  t.AnyadePunto(kT0 + 1, 0.0, 3.0 * kGrados, 0.0f);
  float d = -7.0f;
  // The nearest inside wins; the distance is left alone.
  EXPECT_EQ(t.Localiza_Punto(0, pos, 10.0f, 0, &d), 1);
  EXPECT_EQ(d, -7.0f);
  // None inside: the nearest distance is told.
  EXPECT_EQ(t.Localiza_Punto(0, pos, 2.0f, 0, &d), -1);
  EXPECT_NEAR(d, 3.0, 0.01);
  // Mode 1 takes the first inside and tells its distance.
  EXPECT_EQ(t.Localiza_Punto(0, pos, 10.0f, 1, &d), 0);
  EXPECT_NEAR(d, 5.0, 0.01);
  // A point without a position is never the nearest.
  TTrackPrueba vacio;
  vacio.Anyade_Punto(new TPuntVol(&vacio));
  vacio.AnyadePunto(kT0, 4.0 * kGrados, 0.0, 0.0f);
  EXPECT_EQ(vacio.Localiza_Punto(0, pos, 10.0f, 0, &d), 1);
  EXPECT_EQ(vacio.Localiza_Punto(0, pos, 10.0f, 1, &d), 1);
  // Nothing walked: nothing written.
  d = -7.0f;
  EXPECT_EQ(t.Localiza_Punto(5, pos, 10.0f, 0, &d), -1);
  EXPECT_EQ(d, -7.0f);
}

// Eleven points 100 m apart northwards along the meridian 0, with the
// cumulative values a recalculation leaves, and waypoints on points 0 and
// 5; distances in a transverse Mercator on that meridian (metres).
class BusquedaTrack : public ::testing::Test {
 protected:
  TTrackPrueba t;
  unsigned short h = 0;

  void SetUp() override {
    for (int i = 0; i <= 10; ++i) {
      t.AnyadePunto(kT0 + 10.0 * i, 0.0, 100.0 * i * kGrados, 0.0f);
      TPuntVol& p = t.Punto(i);
      p.distancia = p.distancia_plana = 100.0f * i;
      p.ascenso_acum = 2.0f * i;
      p.descenso_acum = 1.0f * i;
      p.flags |= kHabilitado;
      if (i > 0) p.SetContinua(true);
    }
    // The track's list holds its points' roadbook waypoints.
    for (int i : {0, 5}) {
      t.Punto(i).Asocia_Baliza(TBaliza(nullptr));
      TBaliza* b = t.Punto(i).GetBaliza();
      b->simbolo = int16_t(i);
      t.Anyade(*b, -1, false);
    }
    TProyeccion tm;
    ASSERT_TRUE(tm.Set_Proyeccion_TM_en(0.0));
    h = tm.GetHandle();
    ASSERT_NE(h, 0);
  }

  TDatosBuscarPunto Registro(uint32_t flags, float esperado) {
    TDatosBuscarPunto d;
    d.hProyeccion = h;
    d.Flags = flags;
    d.DistRef = esperado;
    return d;
  }
};

// The radius from the view's pixels, in metres for a frame in metres and
// in degrees for longitude and latitude.
TEST_F(BusquedaTrack, TheRadiusFollowsTheFrameUnits) {
  TDatosBuscarPunto m;
  m.hProyeccion = h;
  m.EscalaMpix = 2.0f;
  m.CalcDistMax();
  EXPECT_FLOAT_EQ(m.DistMax, 20.0f);
  EXPECT_FLOAT_EQ(m.DistMax2, 400.0f);
  TDatosBuscarPunto g;
  g.CalcDistMax();
  EXPECT_NEAR(g.DistMax, 10.0 * 180.0 / 20420352.25, 1e-9);
  EXPECT_FLOAT_EQ(g.DistMax, g.DistMaxGrados);
}

TEST_F(BusquedaTrack, NearestPointWithDistanceClimbAndDescent) {
  auto d = Registro(TDatosBuscarPunto::kVertices | TDatosBuscarPunto::kDistRecorrida, 200.0f);
  // The radius stays 10 m in a frame of metres.
  ASSERT_TRUE(t.Localiza_Punto_Polilinea(0, En(5.0, 205.0), d));
  EXPECT_EQ(d.PuntoIni, 0);
  EXPECT_EQ(d.PuntoFin, 5);
  EXPECT_EQ(d.IdxPunto, 2);
  EXPECT_EQ(d.IdxSegmento, -1);
  EXPECT_FLOAT_EQ(d.DistRecorrida, 200.0f);
  EXPECT_FLOAT_EQ(d.valorTrack1, 4.0f);
  EXPECT_FLOAT_EQ(d.valorTrack2, 2.0f);
  EXPECT_NEAR(d.DistPunto, std::sqrt(50.0), 0.5);
  EXPECT_NEAR(d.PuntoEncontrado.Get_y(), t.Punto(2).coord.Get_y(), 1e-9);
}

TEST_F(BusquedaTrack, NearestSegmentGivesTheFootAndTheShareOfTheClimb) {
  auto d = Registro(TDatosBuscarPunto::kSegmentos | TDatosBuscarPunto::kDistRecorrida, 750.0f);
  // From the last waypoint the stretch runs to the last enabled point.
  ASSERT_TRUE(t.Localiza_Punto_Polilinea(1, En(4.0, 750.0), d));
  EXPECT_EQ(d.PuntoIni, 5);
  EXPECT_EQ(d.PuntoFin, 10);
  // Expected where the segment starts: no along-track penalty.
  d = Registro(TDatosBuscarPunto::kSegmentos | TDatosBuscarPunto::kDistRecorrida, 200.0f);
  ASSERT_TRUE(t.Localiza_Punto_Polilinea(0, En(4.0, 250.0), d));
  EXPECT_EQ(d.IdxSegmento, 2);
  EXPECT_EQ(d.IdxPunto, -1);
  EXPECT_NEAR(d.DistRecorrida, 250.0, 0.5);
  EXPECT_NEAR(d.valorTrack1, 4.0 + 0.5 * 2.0, 0.02);
  EXPECT_NEAR(d.valorTrack2, 2.0 + 0.5 * 1.0, 0.02);
  EXPECT_NEAR(d.PuntoEncontrado.Get_x(), 0.0, 1e-7);
  EXPECT_NEAR(d.DistPunto, 4.0, 1.0);
}

TEST_F(BusquedaTrack, RefusedWithoutAProjectionOrAWaypoint) {
  auto d = Registro(TDatosBuscarPunto::kVertices, 0.0f);
  d.hProyeccion = 0;
  t.points_projection = 0;
  EXPECT_FALSE(t.Localiza_Punto_Polilinea(0, En(0.0, 0.0), d));
  d = Registro(TDatosBuscarPunto::kVertices, 0.0f);
  EXPECT_FALSE(t.Localiza_Punto_Polilinea(2, En(0.0, 0.0), d));
  EXPECT_FLOAT_EQ(t.Distancia_entre_wpt(0, 1), 500.0f);
  EXPECT_FLOAT_EQ(t.Ascenso_Acumulado_Entre_Wpt(0, 1), 10.0f);
  EXPECT_FLOAT_EQ(t.Descenso_Acumulado_Entre_Wpt(0, 1), 5.0f);
  EXPECT_EQ(t.Distancia_entre_wpt(0, 2), -1.0f);
  EXPECT_EQ(t.Ascenso_Acumulado_Entre_Wpt(-1, 1), -1.0f);
  EXPECT_TRUE(t.HayPolilinea_Tras_wpt(1));
  EXPECT_FALSE(t.HayPolilinea_Tras_wpt(2));
}

TEST_F(BusquedaTrack, PointsOfDisabledLapsAreNotSearched) {
  t.Punto(2).flags &= ~kHabilitado;
  auto d = Registro(TDatosBuscarPunto::kVertices, 200.0f);
  d.DistMax = 1000.0f;
  ASSERT_TRUE(t.Localiza_Punto_Polilinea(0, En(5.0, 200.0), d));
  EXPECT_NE(d.IdxPunto, 2);
  // Nor the segments on either side of it: no other segment has its foot
  // beside 250 m.
  auto s = Registro(TDatosBuscarPunto::kSegmentos, 200.0f);
  s.DistMax = 1000.0f;
  EXPECT_FALSE(t.Localiza_Punto_Polilinea(0, En(5.0, 250.0), s));
  EXPECT_EQ(s.IdxSegmento, -1);
}

TEST_F(BusquedaTrack, OnlyNearCandidatesCountWithFlag32) {
  auto lejos = Registro(TDatosBuscarPunto::kVertices, 200.0f);
  lejos.DistMax = 1000.0f;
  ASSERT_TRUE(t.Localiza_Punto_Polilinea(0, En(60.0, 200.0), lejos));
  EXPECT_EQ(lejos.IdxPunto, 2);
  auto cerca = Registro(TDatosBuscarPunto::kVertices | TDatosBuscarPunto::kSoloCercanas, 200.0f);
  cerca.DistMax = 1000.0f;
  EXPECT_FALSE(t.Localiza_Punto_Polilinea(0, En(60.0, 200.0), cerca));
  EXPECT_EQ(cerca.IdxPunto, -1);
}

TEST_F(BusquedaTrack, AReferenceBearingRejectsPointsHeadingTheOtherWay) {
  for (int i = 0; i <= 10; ++i) t.Punto(i).SetRumboByte(0);  // north
  auto contra = Registro(TDatosBuscarPunto::kVertices, 200.0f);
  contra.RumboRef = float(M_PI);
  EXPECT_FALSE(t.Localiza_Punto_Polilinea(0, En(3.0, 200.0), contra));
  EXPECT_EQ(contra.RumboOk, 0);
  auto igual = Registro(TDatosBuscarPunto::kVertices, 200.0f);
  igual.RumboRef = 0.2f;
  ASSERT_TRUE(t.Localiza_Punto_Polilinea(0, En(3.0, 200.0), igual));
  EXPECT_EQ(igual.IdxPunto, 2);
  EXPECT_EQ(igual.RumboOk, 1);
}

// Waypoints keep their point's index in 16 bits; on a longer track the
// distance between them still comes from the right points.
TEST(TrackBusquedaLarga, WaypointsBeyondSixteenBitIndexes) {
  TTrackPrueba t;
  constexpr int n = 70'000;
  for (int i = 0; i < n; ++i) {
    t.AnyadePunto(kT0 + i, 0.0, i * kGrados, 0.0f);
    t.Punto(i).distancia = float(i);
  }
  for (int i : {0, 40'000, 69'999}) {
    t.Punto(i).Asocia_Baliza(TBaliza(nullptr));
    t.Punto(i).GetBaliza()->simbolo = int16_t(i);  // as the recalculation keeps it
    t.Anyade(*t.Punto(i).GetBaliza(), -1, false);
  }
  EXPECT_FLOAT_EQ(t.Distancia_entre_wpt(0, 1), 40'000.0f);
  EXPECT_FLOAT_EQ(t.Distancia_entre_wpt(1, 2), 29'999.0f);
  EXPECT_TRUE(t.HayPolilinea_Tras_wpt(1));
  EXPECT_FALSE(t.HayPolilinea_Tras_wpt(2));
}

// A circuit: out 400 m north and back on a parallel 4 m east. Near the
// start, an end point as near as a start point carries the heavier penalty.
TEST(TrackBusquedaCircuito, TheStartPartWinsNearTheStart) {
  TTrackPrueba t;
  const double norte[] = {0, 100, 200, 300, 400, 300, 200, 100, 0};
  for (int i = 0; i < 9; ++i) {
    t.AnyadePunto(kT0 + i, (i > 4 ? 4.0 : 0.0) * kGrados, norte[i] * kGrados, 0.0f);
    t.Punto(i).distancia = t.Punto(i).distancia_plana = 100.0f * i;
    t.Punto(i).flags |= kHabilitado;
  }
  t.Punto(0).Asocia_Baliza(TBaliza(nullptr));
  t.Punto(0).GetBaliza()->simbolo = 0;
  t.Anyade(*t.Punto(0).GetBaliza(), -1, false);
  TProyeccion tm;
  ASSERT_TRUE(tm.Set_Proyeccion_TM_en(0.0));
  TDatosBuscarPunto d;
  d.hProyeccion = tm.GetHandle();
  d.Flags = TDatosBuscarPunto::kVertices;
  d.DistMax = 1000.0f;
  d.DistRef = 50.0f;
  // 2 m from both the first and the last point.
  ASSERT_TRUE(t.Localiza_Punto_Polilinea(0, En(2.0, 0.0), d));
  EXPECT_EQ(d.IdxPunto, 0);
  EXPECT_TRUE(t.IsDistanceAtBeginningPart(50.0f));
  EXPECT_FALSE(t.IsDistanceAtBeginningPart(100.0f));
  EXPECT_TRUE(t.IsDistanceAtFinalPart(700.0f));
  EXPECT_FALSE(t.IsDistanceAtFinalPart(600.0f));
}

}  // namespace test_track_busqueda

// Track point speeds and look-ups, and the roadbook waypoint a point owns.
#include <gtest/gtest.h>

#include "elements/folders/contenedor/contenedor.h"
#include "elements/tracks/datostramotrack.h"
#include "elements/tracks/rkbaliza.h"
#include "tests/elements/tracks/track_prueba.h"

namespace test_track_puntos {

constexpr double kT = 1'600'000'000.0;
constexpr double kGradosPorMetro = 1.0 / 111'195.0;  // along the equator

// Points every 10 s: 0 m, 100 m, 100 m, 300 m, 300 m east.
class PuntosTrack : public ::testing::Test {
 protected:
  TTrackPrueba track_;
  void SetUp() override {
    const double x[] = {0, 100, 100, 300, 300};
    for (int i = 0; i < 5; ++i) track_.AnyadePunto(kT + 10.0 * i, x[i] * kGradosPorMetro, 0.0, 0.0f);
  }
};

TEST_F(PuntosTrack, SpeedIsTheStoredOneElseFromTheNeighbours) {
  track_.Punto(2).vel_suelo = 3.5f;
  const struct {
    int i, ventana;
    double esperada;
  } casos[] = {
      {0, 1, 10.0},   // 0 to 100 m in 10 s, clipped at the start
      {1, 1, 5.0},    // 0 to 100 m in 20 s
      {2, 1, 3.5},    // stored
      {3, 1, 10.0},   // 100 to 300 m in 20 s
      {4, 1, 0.0},    // 300 to 300 m
      {3, 2, 200.0 / 30},  // 100 to 300 m in 30 s
      {-1, 1, 0.0}, {5, 1, 0.0},
  };
  for (const auto& c : casos)
    EXPECT_NEAR(track_.Velocidad_Punto(c.i, false, c.ventana), c.esperada, 0.01) << c.i << " " << c.ventana;
}

TEST_F(PuntosTrack, SpeedWithoutTimeBetweenThePointsIsZero) {
  TTrackPrueba t;
  t.AnyadePunto(kT, 0.0, 0.0, 0.0f);
  EXPECT_EQ(t.Velocidad_Punto(0, false, 1), 0.0);
  t.AnyadePunto(kT, 100 * kGradosPorMetro, 0.0, 0.0f);
  EXPECT_EQ(t.Velocidad_Punto(0, false, 1), 0.0);
}

TEST_F(PuntosTrack, LocatesTheFirstPointWithinTheDistance) {
  TPuntoCoord p;
  p.Set_x(110 * kGradosPorMetro);
  p.Set_y(0.0);
  float d = -1;
  EXPECT_EQ(track_.Localiza_Punto(0, p, 20.0f, 1, &d), 1);
  EXPECT_NEAR(d, 10.0, 0.1);
  EXPECT_EQ(track_.Localiza_Punto(2, p, 20.0f, 0, nullptr), 2);
  EXPECT_EQ(track_.Localiza_Punto(3, p, 20.0f, 0, nullptr), -1);
  EXPECT_EQ(track_.Localiza_Punto(0, p, 5.0f, 0, nullptr), -1);
}

// The point owns its waypoint: a copy never shares it, a second request
// keeps it, removal destroys it (ASan reports a double free or a leak).
TEST_F(PuntosTrack, RoadbookWaypointBelongsToItsPoint) {
  TPuntVol& p = track_.Punto(1);
  EXPECT_EQ(track_.RetoraBalizaPunto(1), nullptr);
  EXPECT_EQ(p.GetContenedor(-1), nullptr);
  TElementoGPS* c = p.CreateContenedor(nullptr);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(p.CreateContenedor(nullptr), c);
  TRkBaliza* b = track_.RetoraBalizaPunto(1);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->tiempo.Segs1970(), kT + 10.0);
  EXPECT_EQ(b->coord.Get_x(), p.coord.Get_x());
  p.Contenedor()->Anyade_Archivo(TStringNomFitx("a.bmp"), "texto", eFitxContIcono);
  EXPECT_EQ(p.Contenedor()->Numero(), 1);

  // A copy gets a waypoint of its own, with the same attachments.
  TPuntVol copia(p);
  ASSERT_NE(copia.GetBaliza(), nullptr);
  EXPECT_NE(copia.GetBaliza(), b);
  copia = p;
  EXPECT_NE(copia.GetBaliza(), b);
  EXPECT_EQ(copia.Contenedor()->Numero(), 1);

  p.QuitaContenedor();
  EXPECT_EQ(track_.RetoraBalizaPunto(1), nullptr);
  EXPECT_EQ(track_.RetoraBalizaPunto(9), nullptr);
  track_.Punto(3).CreateContenedor(nullptr);  // freed with the track
}

// A copied point owns a copy of its lap header, and assigning a point
// without one drops the header it had.
TEST_F(PuntosTrack, LapHeaderTravelsWithCopies) {
  track_.Punto(2).datos_tramo = new TDatosTramoTrack();
  track_.Punto(2).datos_tramo->nombre = "lap";
  {
    TPuntVol copia(track_.Punto(2));
    ASSERT_NE(copia.datos_tramo, nullptr);
    EXPECT_NE(copia.datos_tramo, track_.Punto(2).datos_tramo);
    copia.datos_tramo->nombre = "other";
    copia = track_.Punto(2);
    EXPECT_STREQ(copia.datos_tramo->nombre.c_str(), "lap");
    copia = track_.Punto(1);
    EXPECT_EQ(copia.datos_tramo, nullptr);
  }
  EXPECT_STREQ(track_.Punto(2).datos_tramo->nombre.c_str(), "lap");
}

TEST_F(PuntosTrack, LapStartIsTheNearestHeaderAtOrBefore) {
  track_.Punto(3).datos_tramo = new TDatosTramoTrack();
  const struct {
    int i, inicio;
  } casos[] = {{0, 0}, {2, 0}, {3, 3}, {4, 3}, {9, 3}, {-2, -2}};
  for (const auto& c : casos) EXPECT_EQ(track_.Punto_Inicio_Tramo(c.i), c.inicio) << c.i;
  TTrackPrueba vacio;
  EXPECT_EQ(vacio.Punto_Inicio_Tramo(0), -1);
}

}  // namespace test_track_puntos

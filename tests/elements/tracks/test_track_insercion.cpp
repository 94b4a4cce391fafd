// Points entering a track one at a time: timed appends and their repeat
// test, the ring of recent fixes, merging a fix into the last point, drawn
// points, the chronometers and the point-list services.
#include <gtest/gtest.h>

#include <memory>

#include "elements/tracks/datostramotrack.h"
#include "foundation/runtime/tempsclock.h"
#include "foundation/runtime/tickcount.h"
#include "model/tree/elementogps_params.h"
#include "tests/elements/tracks/track_prueba.h"

// Named: the test files of this program are compiled together.
namespace test_insercion {

constexpr double kT0 = 1'600'000'000.0;
// About one metre of latitude, in degrees.
constexpr double kMetro = 1.0 / 111195.0;

TPuntVol Fijo(double segs, double y, float altura = 100.0f) {
  TPuntVol p;
  TPuntoCoord c;
  c.Set_x(2.0);
  c.Set_y(y);
  c.SetAltura(altura);
  p.Set_Pos(c);
  p.SetTime(TTemps64_UTC(segs));
  return p;
}

// Three fixes 10 s apart, about 111 m from each other.
void Tres(TTrack& t) {
  for (int i = 0; i < 3; ++i) ASSERT_EQ(t.Anyade_Punto_Temps_cp(Fijo(kT0 + 10 * i, 41.0 + 0.001 * i)), i);
}

struct CasoRepetido {
  const char* nombre;
  double segs;     // the fix's time
  double metros;   // north of point 1
  int esperado;    // index, -1 refused
};

TEST(TrackInsercion, TimedAppendRefusesOnlyRepeatsOfOlderFixes) {
  const CasoRepetido casos[] = {
      {"same time as the last point, 1 m off, after it in order", kT0 + 20, 1, 3},
      {"0.5 ms before point 1 and 1 m from it", kT0 + 10 - 0.0005, 1, -1},
      {"0.5 ms before point 1 and 3 m from it", kT0 + 10 - 0.0005, 3, 1},
      {"5 s before point 1, on it", kT0 + 5, 0, 1},
      {"before the first point", kT0 - 5, 0, 0},
  };
  for (const CasoRepetido& c : casos) {
    SCOPED_TRACE(c.nombre);
    TTrack t(nullptr);
    Tres(t);
    // Same time as the last point: its place is after it.
    const double y = c.segs >= kT0 + 20 ? 41.002 + kMetro : 41.001 + c.metros * kMetro;
    TPuntVol f = Fijo(c.segs, y);
    EXPECT_EQ(t.Anyade_Punto_Temps_cp(f), c.esperado);
    EXPECT_EQ(t.NumPuntos(), c.esperado < 0 ? 3 : 4);
    if (c.esperado >= 0) {
      EXPECT_EQ(t.Punto(c.esperado).tiempo.segs, c.segs);
      for (int i = 1; i < t.NumPuntos(); ++i) EXPECT_LE(t.Punto(i - 1).tiempo.segs, t.Punto(i).tiempo.segs);
    }
  }
}

TEST(TrackInsercion, TimedAppendKeepsDistancesAndClimbCurrent) {
  TTrack t(nullptr);
  Tres(t);
  ASSERT_EQ(t.Anyade_Punto_Temps_cp(Fijo(kT0 + 30, 41.003, 112.0f)), 3);
  EXPECT_NEAR(t.Punto(3).distancia_plana, 3 * 111.195, 0.5);
  EXPECT_NEAR(t.Punto(3).ascenso_acum, 12.0f, 0.01f);
  EXPECT_FALSE(t.needs_recalc);
  // A fix from the past lands inside with the distances rebuilt.
  ASSERT_EQ(t.Anyade_Punto_Temps_cp(Fijo(kT0 + 15, 41.0015)), 2);
  EXPECT_NEAR(t.Punto(4).distancia_plana, 3 * 111.195, 0.5);
  EXPECT_NEAR(t.Punto(2).distancia_plana, 1.5 * 111.195, 0.5);
  TRectCoord r;
  EXPECT_TRUE(t.Incre_Extremos(r));
  EXPECT_TRUE(t.extent == r);
}

TEST(TrackInsercion, TheBufferKeepsItsCapacityReusingTheOldestPoint) {
  TTrack b(nullptr);
  for (int i = 0; i < 16; ++i) b.Anyade_Punto_Buffer(Fijo(kT0 + i, 41.0 + 0.0001 * i), 16, true);
  ASSERT_EQ(b.NumPuntos(), 16);
  const TPuntVol* primero = &b.Punto(0);
  const TPuntVol* segundo = &b.Punto(1);
  b.Anyade_Punto_Buffer(Fijo(kT0 + 16, 41.0016), 16, true);
  EXPECT_EQ(b.NumPuntos(), 16);
  EXPECT_EQ(&b.Punto(0), segundo);
  EXPECT_EQ(b.Punto(0).tiempo.segs, kT0 + 1);
  EXPECT_EQ(&b.Punto(15), primero);
  EXPECT_EQ(b.Punto(15).tiempo.segs, kT0 + 16);
  EXPECT_EQ(b.Punto(15).GetPadre(), &b);
  EXPECT_NEAR(b.Punto(15).distancia_plana - b.Punto(14).distancia_plana, 11.1195, 0.05);
}

TEST(TrackInsercion, ABufferWithoutItsFirstPointDropsTheSlotAndNotTheFix) {
  TTrack b(nullptr);
  for (int i = 0; i < 4; ++i) b.Anyade_Punto_Buffer(Fijo(kT0 + i, 41.0), 4, false);
  b.points.Elimina_sinDesp(b.points.Base());  // leaves an empty slot
  b.Anyade_Punto_Buffer(Fijo(kT0 + 4, 41.0), 4, false);
  ASSERT_EQ(b.NumPuntos(), 3);
  EXPECT_EQ(b.Punto(2).tiempo.segs, kT0 + 3);
  b.Anyade_Punto_Buffer(Fijo(kT0 + 5, 41.0), 4, false);
  EXPECT_EQ(b.Punto(3).tiempo.segs, kT0 + 5);
}

struct CasoAltura {
  float nueva;
  float esperada;
};

TEST(TrackInsercion, MergeFillsTheLastPointOnlyWithTheSameInstant) {
  TTrack t(nullptr);
  EXPECT_FALSE(t.Anyade_Datos_Ultimo_Punto(Fijo(kT0, 41)));
  Tres(t);
  TPuntVol& l = t.Punto(2);
  l.SetRumboByte(255);
  l.SetSatelites(0);
  l.vel_suelo = 0.0f;

  TPuntVol sinHora = Fijo(kT0 + 20, 41.002);
  sinHora.tiempo.Set_NULL();
  EXPECT_FALSE(t.Anyade_Datos_Ultimo_Punto(sinHora));

  // One day later is a receiver's date roll-over of the same fix.
  TPuntVol f = Fijo(kT0 + 20 + 86400, 41.002, 150.0f);
  f.SetRumboByte(45);
  f.SetSatelites(7);
  f.vel_suelo = 3.0f;
  f.altura_gps = 151.0f;
  f.altura_baro = -1000.5f;
  EXPECT_TRUE(t.Anyade_Datos_Ultimo_Punto(f));
  EXPECT_EQ(t.NumPuntos(), 3);
  EXPECT_EQ(l.tiempo.segs, kT0 + 20 + 86400);
  EXPECT_EQ(l.RumboByte(), 45);
  EXPECT_EQ(l.Satelites(), 7);
  EXPECT_EQ(l.vel_suelo, 3.0f);
  EXPECT_EQ(l.coord.GetAltura(), 150.0f);
  EXPECT_EQ(l.altura_gps, 151.0f);
  EXPECT_EQ(l.altura_baro, 100.0f);

  for (const CasoAltura& c : {CasoAltura{-1000.0f, -1000.0f}, CasoAltura{-1000.5f, -1000.0f}}) {
    TPuntVol g = Fijo(l.tiempo.segs, 41.002, c.nueva);
    EXPECT_TRUE(t.Anyade_Datos_Ultimo_Punto(g));
    EXPECT_EQ(l.coord.GetAltura(), c.esperada);
  }

  // Another instant: nothing merged, but a last point without altitude
  // takes the fix's.
  l.SetAlturaGPSBaro(TPuntVol::kSinAltura, TPuntVol::kSinAltura);
  l.SetAltura(0.5f);
  EXPECT_FALSE(t.Anyade_Datos_Ultimo_Punto(Fijo(kT0 + 99999, 41.1, 80.0f)));
  EXPECT_EQ(l.coord.GetAltura(), 80.0f);
}

class RelojFijo : public TClockSource {
 public:
  explicit RelojFijo(double s) : s_(s) { SetClockSource(this); }
  ~RelojFijo() override { SetClockSource(nullptr); }
  double NowUtcSecs() const override { return s_; }

 private:
  double s_;
};

TEST(TrackInsercion, DrawnPointTakesItsTimeAndAltitudesFromTheNeighbours) {
  TTrack t(nullptr);
  for (int i = 0; i < 3; ++i) {
    TPuntVol f = Fijo(kT0 + 10 * i, 41.0 + 0.001 * i);
    f.SetAlturaGPSBaro(100.0f + 20 * i, 90.0f + 20 * i);
    ASSERT_GE(t.Anyade_Punto_Temps_cp(f), 0);
  }
  TPuntoCoord medio;
  medio.Set_x(2.0);
  medio.Set_y(41.0005);
  medio.SetAltura(-9999.0f);
  t.Inserta_Punto(1, medio, true);
  ASSERT_EQ(t.NumPuntos(), 4);
  const TPuntVol& p = t.Punto(1);
  EXPECT_NEAR(p.tiempo.segs, kT0 + 5, 1e-3);
  EXPECT_FALSE(p.flags & TPuntVol::kTiempoValido);
  EXPECT_NEAR(p.altura_gps, 110.0f, 0.01f);
  EXPECT_NEAR(p.altura_baro, 100.0f, 0.01f);
  EXPECT_EQ(p.coord.GetAltura(), p.Altura());

  // Index n - 1 is not between two points: it takes the last time.
  TTrack dos(nullptr);
  for (int i = 0; i < 2; ++i) ASSERT_GE(dos.Anyade_Punto_Temps_cp(Fijo(kT0 + 10 * i, 41.0 + 0.001 * i)), 0);
  medio.SetAltura(300.0f);
  dos.Inserta_Punto(1, medio, true);
  EXPECT_EQ(dos.Punto(1).tiempo.segs, kT0 + 10);
  EXPECT_EQ(dos.Punto(1).altura_gps, 300.0f);
  EXPECT_EQ(dos.Punto(1).altura_baro, 300.0f);

  // An empty track: the recording clock's now.
  RelojFijo reloj(kT0 + 1234);
  TTrack vacio(nullptr);
  vacio.Inserta_Punto(0, medio, true);
  ASSERT_EQ(vacio.NumPuntos(), 1);
  EXPECT_EQ(vacio.Punto(0).tiempo.segs, kT0 + 1234);
}

TEST(TrackInsercion, OnlyMeasuredTimesFrom1990Count) {
  TTrackPrueba t;
  t.AnyadePunto(kT0, 2, 41, 100);
  t.AnyadePunto(631152000.0 - 86400, 2, 41, 100);  // 1989-12-31
  t.AnyadePunto(kT0 + 10, 2, 41, 100);
  t.Punto(2).flags &= ~TPuntVol::kTiempoValido;
  EXPECT_EQ(t.GetNumPointsWithTime(), 1);
  EXPECT_EQ(t.Punto(1).tiempo.segs, 631152000.0 - 86400);
  EXPECT_TRUE(t.Punto(2).tiempo.Es_NULL());
}

TEST(TrackInsercion, PositionAccessByIndex) {
  TTrackPrueba t;
  EXPECT_EQ(t.CoordPtr(TTrack::kUltimoPunto), nullptr);
  EXPECT_EQ(t.CoordPtr(-1), nullptr);
  auto* blanco = new TPuntVol(&t);
  blanco->flags &= ~TPuntVol::kXYValido;
  t.Anyade_Punto(blanco);
  EXPECT_EQ(t.CoordPtr(-1), nullptr);
  TPuntoCoord out;
  EXPECT_FALSE(t.Primer_Punto_ValidoXY(out));
  t.AnyadePunto(kT0, 2, 41, 100);
  t.AnyadePunto(kT0 + 1, 3, 42, 100);
  EXPECT_EQ(t.CoordPtr(-1), &t.Punto(1).coord);
  EXPECT_EQ(t.CoordPtr(TTrack::kUltimoPunto), &t.Punto(2).coord);
  EXPECT_EQ(t.CoordPtr(3), nullptr);
  EXPECT_FALSE(t.PuntoExiste(3));
  // Headings of the steps: north-east from point 1 on, none before.
  EXPECT_EQ(t.Rumbo(0), 0.0f);
  EXPECT_NEAR(t.Rumbo(2), t.Rumbo(3), 1e-6);
  EXPECT_GT(t.Rumbo(2), 0.5f);
  EXPECT_LT(t.Rumbo(2), 1.0f);
  EXPECT_TRUE(t.PuntoExiste(0));
}

class TicksManuales : public TTickSource {
 public:
  TicksManuales() { SetTickSource(this); }
  ~TicksManuales() override { SetTickSource(nullptr); }
  double NowMs() const override { return ms; }
  double ms = 0;
};

TEST(TrackInsercion, ChronometerRunsAcrossAppendsAndStopsAtABreak) {
  TicksManuales reloj;
  TTrack t(nullptr);
  for (int i = 0; i < 3; ++i) {
    reloj.ms = 1000.0 * i;
    ASSERT_GE(t.Anyade_Punto_Temps_cp(Fijo(kT0 + i, 41.0 + 0.0001 * i)), 0);
  }
  reloj.ms = 3000;
  // Restarting it at every fix would leave only the last second.
  EXPECT_NEAR(t.duration_timer.TiempoPasado().segs, 3.0, 1e-6);
  EXPECT_NEAR(t.stopped_timer.TiempoPasado().segs, 0.0, 1e-6);

  t.MarkDiscontinuity();
  ASSERT_EQ(t.Anyade_Punto_Temps_cp(Fijo(kT0 + 10, 41.01)), 3);
  EXPECT_FALSE(t.Punto(3).Continua());
  reloj.ms = 9000;
  EXPECT_NEAR(t.duration_timer.TiempoPasado().segs, 3.0, 1e-6);
  // The stretch after the break is joined again.
  ASSERT_EQ(t.Anyade_Punto_Temps_cp(Fijo(kT0 + 11, 41.0101)), 4);
  EXPECT_TRUE(t.Punto(4).Continua());
  EXPECT_NEAR(t.Punto(3).distancia_plana, t.Punto(2).distancia_plana, 1e-3);

  // A disabled lap stops it too.
  reloj.ms = 10000;
  TPuntVol f = Fijo(kT0 + 12, 41.0102);
  f.datos_tramo = new TDatosTramoTrack();
  f.datos_tramo->habilitado = false;
  ASSERT_EQ(t.Anyade_Punto_Temps_cp(f), 5);
  reloj.ms = 20000;
  EXPECT_NEAR(t.duration_timer.TiempoPasado().segs, 4.0, 1e-6);
}

TEST(TrackInsercion, ChangeNoticeRecalculatesUnlessAskedNot) {
  TTrackPrueba t;
  t.AnyadePunto(kT0, 2, 41, 100);
  t.AnyadePunto(kT0 + 1, 2, 41.001, 100);
  TeModifiqueParam sin;
  sin.flags = TTrack::kSinRecalcular;
  t.TeModifique(&sin);
  EXPECT_TRUE(t.needs_recalc);
  EXPECT_TRUE(t.Modificado(false));
  t.TeModifique(nullptr);
  EXPECT_FALSE(t.needs_recalc);
  EXPECT_GT(t.Punto(1).distancia, 100.0f);
  t.never_modified = true;
  EXPECT_FALSE(t.Modificado(false));
}

TEST(TrackInsercion, SortsByTime) {
  TTrackPrueba t;
  for (double s : {30.0, 10.0, 20.0, 0.0}) t.AnyadePunto(kT0 + s, 2, 41, 100);
  t.Reordena_PuntosPorTiempo();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(t.Punto(i).tiempo.segs, kT0 + 10 * i);
}

}  // namespace test_insercion

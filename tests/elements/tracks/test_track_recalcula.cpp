// The recalculation of a track: cumulative distances across breaks, laps
// and bad steps, the pending flag, the derived extremes and totals, and the
// altitude smoothing.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "elements/tracks/datostramotrack.h"
#include "elements/tracks/rkbaliza.h"
#include "foundation/runtime/callbackwarnings.h"
#include "foundation/runtime/monitor.h"
#include "model/config/config.h"
#include "model/fields/registro.h"
#include "model/tree/filtercampos.h"
#include "tests/elements/tracks/track_prueba.h"

namespace {

constexpr double kRecT0 = 1'600'000'000.0;
constexpr double kRecRadio = 6371000.0;
// One hundredth of a degree of longitude along the equator.
const double kRecPaso = kRecRadio * 0.01 * M_PI / 180.0;

// Points along the equator 0.01 degrees and 10 s apart, every one marked as
// continuing the line, at the given altitudes.
void RecEcuador(TTrackPrueba& t, std::initializer_list<float> alturas) {
  int i = 0;
  for (float a : alturas) {
    t.AnyadePunto(kRecT0 + 10 * i, 0.01 * i, 0.0, a);
    t.Punto(i).flags |= TPuntVol::kContinua;
    ++i;
  }
}

void RecRecalcula(TTrack& t, bool stats = false) {
  t.needs_recalc = true;
  t.Recalculate(true, stats, true, nullptr);
}

TEST(TrackRecalcula, DistancesFollowTheLineAndStopAtABreak) {
  TTrackPrueba t;
  // A climb of 300 m on the second step; the line breaks before point 3.
  RecEcuador(t, {100, 100, 400, 400, 400});
  t.Punto(3).flags &= ~TPuntVol::kContinua;
  RecRecalcula(t);
  const double inclinado = std::sqrt(kRecPaso * kRecPaso + 300.0 * 300.0);
  const double esperadas[] = {0, kRecPaso, kRecPaso + inclinado, kRecPaso + inclinado, 2 * kRecPaso + inclinado};
  const double planas[] = {0, kRecPaso, 2 * kRecPaso, 2 * kRecPaso, 3 * kRecPaso};
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(t.Punto(i).distancia, esperadas[i], 0.05) << "point " << i;
    EXPECT_NEAR(t.Punto(i).distancia_plana, planas[i], 0.05) << "point " << i;
  }
  EXPECT_EQ(t.max_altitude, 400.0f);
  EXPECT_EQ(t.min_altitude, 100.0f);
  EXPECT_NEAR(t.mean_time_per_point, 40.0 / 5, 1e-4);
}

TEST(TrackRecalcula, TheFreeFlightEditionLeavesHeightOutOfTheDistance) {
  auto config = std::make_unique<TConfig>();
  Config = config.get();
  config->ProgrammType = 0;
  TTrackPrueba t;
  RecEcuador(t, {100, 400});
  RecRecalcula(t);
  Config = nullptr;
  EXPECT_NEAR(t.Punto(1).distancia, kRecPaso, 0.05);
  EXPECT_EQ(t.Punto(1).distancia, t.Punto(1).distancia_plana);
  EXPECT_TRUE(t.with_baro_altitude);
}

TEST(TrackRecalcula, DisabledLapsAndImpossibleStepsAddNothing) {
  TTrackPrueba t;
  RecEcuador(t, {100, 100, 100, 100});
  t.Punto(1).datos_tramo = new TDatosTramoTrack;
  t.Punto(1).datos_tramo->habilitado = false;
  t.Punto(2).datos_tramo = new TDatosTramoTrack;  // an enabled lap counts
  // Point 3 lies 20 degrees on: more than 1000 km.
  t.Punto(3).coord.Set_x(20.0);
  RecRecalcula(t);
  EXPECT_EQ(t.Punto(1).distancia, 0.0f);
  EXPECT_NEAR(t.Punto(2).distancia, kRecPaso, 0.05);
  EXPECT_NEAR(t.Punto(3).distancia, kRecPaso, 0.05);

  // A point without a position makes no step, neither back nor forward.
  TTrackPrueba hueco;
  RecEcuador(hueco, {100, 100, 100});
  hueco.Punto(1).coord = TPuntoCoord();
  hueco.Punto(1).flags |= TPuntVol::kXYValido;
  RecRecalcula(hueco);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(hueco.Punto(i).distancia, 0.0f) << i;
    EXPECT_EQ(hueco.Punto(i).distancia_plana, 0.0f) << i;
  }
  EXPECT_FALSE(hueco.Punto(1).flags & TPuntVol::kXYValido);
}

TEST(TrackRecalcula, AppendingComputesOnlyTheNewPoint) {
  TTrackPrueba t;
  RecEcuador(t, {100, 100, 100});
  RecRecalcula(t);
  // A value no computation gives shows which points were computed again.
  t.Punto(2).distancia = 5000.0f;
  t.AnyadePunto(kRecT0 + 30, 0.03, 0.0, 100);
  t.Punto(3).flags |= TPuntVol::kContinua;
  TMonitorProc m;
  t.UpdateDistances(&m);
  EXPECT_EQ(t.Punto(2).distancia, 5000.0f);
  EXPECT_NEAR(t.Punto(3).distancia, 5000.0 + kRecPaso, 0.05);
  EXPECT_EQ(int64_t(m.position), 1);
}

TEST(TrackRecalcula, AStoppedMonitorEndsEachPointLoopButNotTheRun) {
  TTrackPrueba t;
  RecEcuador(t, {100, 120, 140});
  TMonitorProc padre;
  padre.stop = true;
  TMonitorProcHijo m(&padre, 1);
  t.Recalculate(true, true, true, &m);
  EXPECT_EQ(t.Punto(0).distancia, 0.0f);
  EXPECT_EQ(t.Punto(1).distancia, -1.0f);
  // The steps without a monitor still ran.
  EXPECT_EQ(t.Punto(2).ascenso_acum, 40.0f);
  EXPECT_FALSE(t.needs_recalc);
}

TEST(TrackRecalcula, RunsOnlyWhilePending) {
  TTrackPrueba t;
  RecEcuador(t, {100, 100});
  EXPECT_TRUE(t.needs_recalc);  // a new track starts pending
  t.Recalculate(true, false, true, nullptr);
  EXPECT_FALSE(t.needs_recalc);
  t.Punto(1).distancia = 7.0f;
  t.Recalculate(true, false, true, nullptr);
  EXPECT_EQ(t.Punto(1).distancia, 7.0f);
  t.RecalculateTodo();
  EXPECT_NEAR(t.Punto(1).distancia, kRecPaso, 0.05);
}

TEST(TrackRecalcula, ALineWithoutContinuityIsOneLine) {
  TTrackPrueba t;
  // 10 s apart: a step over 1000 m/s would count as standing still.
  for (int i = 0; i < 3; ++i) t.AnyadePunto(kRecT0 + 10 * i, 0.01 * i, 0, 100);  // no point continues
  RecRecalcula(t);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(t.Punto(i).flags & TPuntVol::kContinua);
  EXPECT_NEAR(t.Punto(2).distancia, 2 * kRecPaso, 0.05);
}

TEST(TrackRecalcula, NearlyEveryPointOpeningALapMeansNoLaps) {
  for (int abiertas : {9, 10}) {
    TTrackPrueba t;
    RecEcuador(t, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    for (int i = 0; i < abiertas; ++i) t.Punto(i).datos_tramo = new TDatosTramoTrack;
    RecRecalcula(t);
    // 9 * 1.1 = 9.9 is not above 10; 10 * 1.1 is.
    EXPECT_EQ(t.Punto(0).datos_tramo != nullptr, abiertas == 9) << abiertas;
  }
}

TEST(TrackRecalcula, ExponentialFilterSmoothsValidAltitudesAndBridgesInvalidOnes) {
  struct RecCaso {
    std::vector<float> entrada, salida;
  } casos[] = {
      {{100, 5000, 20000, 110}, {100, 1080, 1080, 886}},
      // Before the first valid altitude the points get the null value.
      {{-500, 200, 300}, {-9999, 200, 220}},
  };
  for (const RecCaso& c : casos) {
    TTrackPrueba t;
    for (size_t i = 0; i < c.entrada.size(); ++i) t.AnyadePunto(kRecT0 + i, 0, 0, c.entrada[i]);
    t.ApplyExponentialFilter(6, 0.2f, -9999.0f, filtroValidAltura);
    for (size_t i = 0; i < c.salida.size(); ++i) {
      EXPECT_NEAR(t.Punto(int(i)).coord.GetAltura(), c.salida[i], 1e-3) << i;
      EXPECT_NEAR(t.Punto(int(i)).Altura(), c.salida[i], 1e-3) << i;
    }
    EXPECT_TRUE(t.needs_recalc);
  }
}

TEST(TrackRecalcula, AllZeroHeadingsAreDroppedAndAnyOtherKept) {
  for (int rumbo : {0, 45}) {
    TTrackPrueba t;
    RecEcuador(t, {1, 1, 1});
    t.extra_fields.Anyade(16, 3);
    for (int i = 0; i < 3; ++i) t.Punto(i).SetRumboByte(i == 1 ? rumbo : 0);
    RecRecalcula(t);
    EXPECT_EQ(t.extra_fields.Busca(16) >= 0, rumbo != 0);
    EXPECT_EQ(t.Punto(0).RumboByte(), rumbo ? 0 : 255);
  }
}

TEST(TrackRecalcula, MaximumSpeedIsTheGreatestWholeSpeed) {
  TTrackPrueba t;
  RecEcuador(t, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
  // The first ten speeds of the line fill the aberration filter.
  for (int i = 1; i <= 10; ++i) t.Punto(i).vel_suelo = 3.0f;
  t.Punto(11).vel_suelo = 12.9f;
  t.Punto(12).vel_suelo = 30.0f;
  t.Punto(12).flags &= ~TPuntVol::kContinua;  // after a break: not a speed of the line
  RecRecalcula(t, false);
  EXPECT_EQ(t.Velocidad_Maxima(), TTrackResum::kValNA);
  RecRecalcula(t, true);
  EXPECT_EQ(t.Velocidad_Maxima(), 12.0f);
  EXPECT_FALSE(t.needs_power_recalc);
}

TEST(TrackRecalcula, FlatStoredVerticalSpeedsGiveWayToComputedOnes) {
  TTrackPrueba t;
  RecEcuador(t, {100, 150, 130});
  for (int i = 0; i < 3; ++i) t.Punto(i).vario = 0.0f;
  RecRecalcula(t);
  EXPECT_EQ(t.Punto(1).vario, TPuntVol::kSinVario);
  // Computed over the points on either side: (130 - 100) / 20 s at the
  // middle point, the last step into the last point.
  EXPECT_NEAR(t.max_vario, 1.5f, 1e-4);
  EXPECT_NEAR(t.min_vario, -2.0f, 1e-4);

  TTrackPrueba medidos;
  RecEcuador(medidos, {100, 150, 130});
  medidos.Punto(1).vario = 1.5f;
  RecRecalcula(medidos);
  EXPECT_EQ(medidos.Punto(1).vario, 1.5f);
  EXPECT_NEAR(medidos.max_vario, 1.5f, 1e-4);

  // A run without the distances (a live track's statistics) keeps them too.
  medidos.live = true;
  medidos.needs_power_recalc = true;
  medidos.RecalculateExt(nullptr);
  EXPECT_EQ(medidos.Punto(1).vario, 1.5f);
  EXPECT_NEAR(medidos.max_vario, 1.5f, 1e-4);
}

TEST(TrackRecalcula, ExtraFieldTotalsWeighValuesByTheirSeconds) {
  TTrackPrueba t;
  RecEcuador(t, {1, 1, 1});
  ASSERT_TRUE(t.Punto(1).SetTemperaturaK(300.0f, 3));
  ASSERT_TRUE(t.Punto(2).SetTemperaturaK(280.0f, 3));
  RecRecalcula(t);
  const TCampoPuntVol& c = t.extra_fields[t.extra_fields.Busca(74)];
  const float t1 = t.Punto(1).GetTemperatura(3), t2 = t.Punto(2).GetTemperatura(3);
  EXPECT_NEAR(c.maximo_visto, t1, 1e-3);
  EXPECT_NEAR(c.suma_pesos, 20.0f, 1e-3);
  EXPECT_NEAR(c.suma_ponderada, 10 * (t1 + t2), 1e-2);
}

TEST(TrackRecalcula, ClimbAndDescentFollowThePoints) {
  TTrackPrueba t;
  RecEcuador(t, {100, 110, 104, 90});
  RecRecalcula(t);
  // The 5 m threshold books 10 up, then gathers -6 and books it, then -14.
  EXPECT_EQ(t.Punto(3).ascenso_acum, 10.0f);
  EXPECT_EQ(t.Punto(3).descenso_acum, 20.0f);
}

TEST(TrackRecalcula, StartAndEndFlagsMarkTheEndsOfAStillTrack) {
  TTrackPrueba uno;
  RecEcuador(uno, {100});
  RecRecalcula(uno);
  EXPECT_EQ(uno.Punto(0).distancia, 0.0f);
  ASSERT_NE(uno.start_waypoint, nullptr);
  EXPECT_EQ(uno.end_waypoint, nullptr);
  EXPECT_EQ(uno.mean_distance_per_point, 0.0f);

  TTrackPrueba t;
  RecEcuador(t, {100, 100, 100});
  RecRecalcula(t);
  ASSERT_NE(t.end_waypoint, nullptr);
  EXPECT_EQ(t.end_waypoint->simbolo, 2);
  t.AnyadePunto(kRecT0 + 30, 0.03, 0, 100);
  TBaliza* fin = t.end_waypoint;
  RecRecalcula(t);
  EXPECT_EQ(t.end_waypoint, fin);  // moved, not made again
  EXPECT_EQ(fin->simbolo, 3);

  TTrackPrueba vivo;
  vivo.live = true;
  RecEcuador(vivo, {100, 100});
  RecRecalcula(vivo);
  EXPECT_EQ(vivo.start_waypoint, nullptr);
  EXPECT_EQ(vivo.end_waypoint, nullptr);
}

TEST(TrackRecalcula, PointsWithField377RegisterItsRunTimeField) {
  TTrackPrueba t;
  RecEcuador(t, {1, 1});
  RecRecalcula(t);
  EXPECT_EQ(BuscaCampoRegistrado("TrkPnt:velcad"), 0);
  t.extra_fields.Anyade(377, 3);
  RecRecalcula(t);
  const TEnumCampo f = BuscaCampoRegistrado("TrkPnt:velcad");
  ASSERT_GE(f, 10000);
  EXPECT_EQ(int(CamposRegistrados()->Busca(f)->magnitude), 21);
  Campos_DeleteGlobals();
}

TEST(TrackRecalcula, RoadbookWaypointsLearnTheirPointAndTakeTheEndsPlace) {
  TTrackPrueba t;
  RecEcuador(t, {1, 1, 1});
  t.Punto(1).CreateContenedor(nullptr);
  t.Punto(2).CreateContenedor(nullptr);
  RecRecalcula(t);
  EXPECT_EQ(t.Punto(1).GetBaliza()->simbolo, 1);
  EXPECT_EQ(t.Punto(1).GetBaliza()->GetPadre(), &t);
  EXPECT_EQ(t.Punto(2).GetBaliza()->simbolo, 2);
  EXPECT_NE(t.start_waypoint, nullptr);
  EXPECT_EQ(t.end_waypoint, nullptr);  // the last point's own waypoint stands there
}

TEST(TrackRecalcula, AnEmptyTrackHasNoMeans) {
  TTrackPrueba t;
  RecRecalcula(t, true);
  EXPECT_EQ(t.mean_time_per_point, -1.0f);
  EXPECT_EQ(t.mean_distance_per_point, 0.0f);
}

// A point whose field values cannot be read.
class TPuntVolRoto : public TPuntVol {
 public:
  using TPuntVol::TPuntVol;
  bool Retorna_Val_Campo_Global2(TEnumCampo, TValCampo&, TParamsRetValCampo&) override {
    throw std::runtime_error("unreadable");
  }
};

struct TRecAvisos {
  std::vector<std::string> textos;
  TRecAvisos() { GetCallbackWarningsVornalis().SetDisplay(&Anota, this, nullptr); }
  ~TRecAvisos() { GetCallbackWarningsVornalis().SetDisplay(nullptr, nullptr, nullptr); }
  static void Anota(void* data, void*, int code, const char* text, int) {
    if (code == 4001) static_cast<TRecAvisos*>(data)->textos.push_back(text ? text : "");
  }
};

TEST(TrackRecalcula, AFailingStepKeepsWhatWasDoneAndIsReported) {
  TRecAvisos avisos;
  TTrackPrueba t;
  RecEcuador(t, {100, 110});
  auto* roto = new TPuntVolRoto(&t);
  roto->Set_Pos(t.Punto(1).coord);
  roto->flags |= TPuntVol::kContinua;
  t.Anyade_Punto(roto);
  // A field that no packed block holds is asked of the point itself.
  t.extra_fields.Anyade(6, 3);
  t.climb_from_points = false;
  RecRecalcula(t);
  EXPECT_NEAR(t.Punto(1).distancia, std::sqrt(kRecPaso * kRecPaso + 100.0), 0.05);  // done before
  EXPECT_EQ(t.Punto(1).ascenso_acum, -1.0f);  // not reached
  EXPECT_TRUE(t.climb_from_points);
  EXPECT_FALSE(t.needs_recalc);
  ASSERT_EQ(avisos.textos.size(), 1u);
  EXPECT_EQ(avisos.textos[0], "Exception in TTrack::Recalculate() ");
}

TEST(TrackRecalcula, TheStatisticsRunOnlyWhenStale) {
  TTrackPrueba t;
  RecEcuador(t, {100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100});
  for (int i = 1; i <= 10; ++i) t.Punto(i).vel_suelo = 20.0f;
  t.needs_recalc = false;
  t.RecalculateExt(nullptr);
  EXPECT_EQ(t.Velocidad_Maxima(), 20.0f);
  EXPECT_FALSE(t.needs_power_recalc);
  t.Punto(10).vel_suelo = 30.0f;
  t.RecalculateExt(nullptr);  // nothing stale: the old answer stays
  EXPECT_EQ(t.Velocidad_Maxima(), 20.0f);

  // A live track keeps the distances it has.
  TTrackPrueba vivo;
  vivo.live = true;
  RecEcuador(vivo, {100, 100});
  vivo.Punto(1).distancia = 3.0f;
  vivo.Punto(0).distancia = 0.0f;
  vivo.RecalculateExt(nullptr);
  EXPECT_EQ(vivo.Punto(1).distancia, 3.0f);
}

TEST(TrackRecalcula, SmoothingTheAltitudesRecalculatesEverything) {
  TTrackPrueba t;
  RecEcuador(t, {100, 5000, 110, 110, 110, 110, 110, 110, 110, 110, 110, 110});
  t.Punto(1).vel_suelo = 3.0f;
  for (int i = 2; i < t.NumPuntos(); ++i) t.Punto(i).vel_suelo = 4.0f;
  t.Recalculate(true, false, true, nullptr);
  t.ApplyFiltersPROTO();
  EXPECT_NEAR(t.Punto(1).Altura(), 1080.0f, 1e-3);
  EXPECT_NEAR(t.max_altitude, 1080.0f, 1e-3);
  EXPECT_EQ(t.Velocidad_Maxima(), 4.0f);
  EXPECT_TRUE(t.BitModificado());
}

}  // namespace

// The summary takes its values from its track once recalculated.
TEST(TrackRecalcula, TheSummaryRefreshesFromItsTrack) {
  TTrackPrueba t;
  RecEcuador(t, {100, 110, 105});
  RecRecalcula(t, true);
  t.summary.UpdateValues();
  EXPECT_EQ(t.summary.inicio.Segs1970(), kRecT0);
  EXPECT_EQ(t.summary.fin.Segs1970(), kRecT0 + 20);
  EXPECT_NEAR(t.summary.distancia_proyectada, 2 * kRecPaso, 2.0);
  EXPECT_GE(t.summary.distancia_total, t.summary.distancia_proyectada);
  EXPECT_NEAR(t.summary.vel_media, t.summary.distancia_total / 20.0, 0.01);
  EXPECT_GE(t.summary.ascenso, 0.0f);
}

// The first point's altitude counts in the extremes like every other.
TEST(TrackRecalcula, TheFirstPointCountsInTheAltitudeExtremes) {
  TTrackPrueba t;
  RecEcuador(t, {900, 300, 500});
  RecRecalcula(t);
  EXPECT_EQ(t.Punto(0).distancia, 0.0f);
  EXPECT_EQ(t.max_altitude, 900.0f);
  EXPECT_EQ(t.min_altitude, 300.0f);
}

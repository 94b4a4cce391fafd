// The track's recalculation against a plain great-circle pass over the same
// coordinates, and the live append (one point's distance) against a full
// recalculation of the same track.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "bench/ratio_reporter.h"
#include "elements/tracks/track/track.h"

namespace {

constexpr int kPuntos = 100'000;

double Lon(int i) { return 2.0 + 0.0001 * i; }
double Lat(int i) { return 41.0 + 0.00005 * std::sin(i * 0.01); }
float Alt(int i) { return 500.0f + 100.0f * float(std::sin(i * 0.003)); }

TTrack& Track() {
  static TTrack* t = [] {
    auto* t = new TTrack(nullptr);
    for (int i = 0; i < kPuntos; ++i) {
      auto* p = new TPuntVol(t);
      TPuntoCoord c;
      c.Set_x(Lon(i));
      c.Set_y(Lat(i));
      c.SetAltura(Alt(i));
      p->Set_Pos(c);
      p->SetTime(TTemps64_UTC(1'600'000'000.0 + i));
      p->flags |= TPuntVol::kContinua;
      t->Anyade_Punto(p);
    }
    return t;
  }();
  return *t;
}

void BM_Recalculate_Full(benchmark::State& state) {
  TTrack& t = Track();
  for (auto _ : state) {
    t.needs_recalc = true;
    t.Recalculate(true, true, true, nullptr);
    benchmark::DoNotOptimize(t.Punto(kPuntos - 1).distancia);
  }
  state.SetItemsProcessed(state.iterations() * kPuntos);
}
BENCHMARK(BM_Recalculate_Full)->Unit(benchmark::kMicrosecond);

// Cumulative 3D distances with the law of cosines, as a C program would.
void BM_Distances_Plain(benchmark::State& state) {
  std::vector<double> lon(kPuntos), lat(kPuntos), alt(kPuntos), dist(kPuntos);
  for (int i = 0; i < kPuntos; ++i) lon[i] = Lon(i) * M_PI / 180, lat[i] = Lat(i) * M_PI / 180, alt[i] = Alt(i);
  for (auto _ : state) {
    dist[0] = 0;
    for (int i = 1; i < kPuntos; ++i) {
      const double c = std::sin(lat[i - 1]) * std::sin(lat[i]) +
                       std::cos(lat[i - 1]) * std::cos(lat[i]) * std::cos(lon[i] - lon[i - 1]);
      const double d = 6371000.0 * std::acos(std::min(1.0, c));
      const double dz = alt[i] - alt[i - 1];
      dist[i] = dist[i - 1] + std::sqrt(d * d + dz * dz);
    }
    benchmark::DoNotOptimize(dist.back());
  }
  state.SetItemsProcessed(state.iterations() * kPuntos);
}
BENCHMARK(BM_Distances_Plain)->Unit(benchmark::kMicrosecond);

// A live fix: the point goes on, gets its distance, and comes off again.
void BM_Append_UpdateDistances(benchmark::State& state) {
  TTrack& t = Track();
  t.needs_recalc = true;
  t.Recalculate(true, false, true, nullptr);
  for (auto _ : state) {
    auto* p = new TPuntVol(&t);
    TPuntoCoord c;
    c.Set_x(Lon(kPuntos));
    c.Set_y(Lat(kPuntos));
    p->Set_Pos(c);
    p->flags |= TPuntVol::kContinua;
    t.Anyade_Punto(p);
    t.UpdateDistances(nullptr);
    benchmark::DoNotOptimize(t.Punto(kPuntos).distancia);
    t.points.Elimina_Ultimo();
  }
}
BENCHMARK(BM_Append_UpdateDistances)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter("Track of 100,000 points (time):",
                         {{"BM_Recalculate_Full", "BM_Distances_Plain"},
                          {"BM_Append_UpdateDistances", "BM_Recalculate_Full"}});
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}

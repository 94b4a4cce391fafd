// A live fix into a recorded track (the timed append with the
// recalculation its change notice runs) against the least a program could
// do: push the fix onto a plain array and add one great-circle step.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "bench/ratio_reporter.h"
#include "elements/tracks/track/track.h"

namespace {

constexpr double kT0 = 1'600'000'000.0;

double Lon(int i) { return 2.0 + 0.0001 * i; }
double Lat(int i) { return 41.0 + 0.00005 * std::sin(i * 0.01); }
float Alt(int i) { return 500.0f + 100.0f * float(std::sin(i * 0.003)); }

TPuntVol Fijo(int i) {
  TPuntVol p;
  TPuntoCoord c;
  c.Set_x(Lon(i));
  c.Set_y(Lat(i));
  c.SetAltura(Alt(i));
  p.Set_Pos(c);
  p.SetTime(TTemps64_UTC(kT0 + i));
  return p;
}

// One recorded track per size, built once.
TTrack& Grabado(int n) {
  static std::map<int, std::unique_ptr<TTrack>> tracks;
  std::unique_ptr<TTrack>& t = tracks[n];
  if (!t) {
    t = std::make_unique<TTrack>(nullptr);
    t->live = true;
    for (int i = 0; i < n; ++i) t->Anyade_Punto_cp(Fijo(i), -1, false);
    t->needs_recalc = true;
    t->Recalculate(true, false, true, nullptr);
  }
  return *t;
}

// The fix goes on and comes off again, so that every run sees n points.
void BM_LiveFix(benchmark::State& state) {
  const int n = int(state.range(0));
  TTrack& t = Grabado(n);
  const TPuntVol fijo = Fijo(n);
  for (auto _ : state) {
    benchmark::DoNotOptimize(t.Anyade_Punto_Temps_cp(fijo));
    t.points.Elimina_Ultimo();
  }
}
BENCHMARK(BM_LiveFix)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

struct Punto {
  double lon, lat, alt, t, dist;
};

void BM_PushBackDistance(benchmark::State& state) {
  const int n = int(state.range(0));
  std::vector<Punto> v;
  v.reserve(n + 1);
  for (int i = 0; i < n; ++i) v.push_back({Lon(i) * M_PI / 180, Lat(i) * M_PI / 180, Alt(i), kT0 + i, 0.0});
  for (auto _ : state) {
    v.push_back({Lon(n) * M_PI / 180, Lat(n) * M_PI / 180, Alt(n), kT0 + n, 0.0});
    Punto& a = v[v.size() - 2];
    Punto& b = v.back();
    const double c = std::sin(a.lat) * std::sin(b.lat) + std::cos(a.lat) * std::cos(b.lat) * std::cos(b.lon - a.lon);
    const double d = 6371000.0 * std::acos(std::min(1.0, c));
    const double dz = b.alt - a.alt;
    b.dist = a.dist + std::sqrt(d * d + dz * dz);
    benchmark::DoNotOptimize(b.dist);
    v.pop_back();
  }
}
BENCHMARK(BM_PushBackDistance)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter("One live fix (time):", {{"BM_LiveFix/10000", "BM_PushBackDistance/10000"},
                                                  {"BM_LiveFix/100000", "BM_PushBackDistance/100000"}});
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}

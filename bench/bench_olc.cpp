// The contest optimiser on a flight of 36,000 points (ten hours at one fix
// every second) under each rule set, against an exact search over every
// combination of points of the same flight thinned to 1,000 points. Our
// route must score at least as high as the search's: a run where it does
// not is reported as an error.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "bench/lcg.h"
#include "bench/ratio_reporter.h"
#include "elements/tracks/ruta.h"
#include "elements/tracks/track/olc.h"
#include "elements/tracks/track/track.h"
#include "foundation/runtime/monitor.h"

namespace {

constexpr int kPuntos = 36'000;
constexpr int kMuestras = 1000;
constexpr double kR = 6371000.0;

struct P {
  double lon, lat;
};

// A wandering flight round three corners and back near the take-off.
const std::vector<P>& Vuelo() {
  static const std::vector<P> v = [] {
    const P esq[] = {{6.0, 46.0}, {6.6, 46.05}, {6.35, 46.5}, {6.02, 46.03}};
    std::vector<P> out;
    TLcg rnd(7);
    const int porTramo = kPuntos / 3;
    for (int k = 0; k < 3; ++k)
      for (int j = 0; j < porTramo; ++j) {
        const double f = double(j) / porTramo;
        const double w = 0.02 * std::sin(j * 0.004) + 0.003 * rnd.Centred();
        out.push_back({esq[k].lon + f * (esq[k + 1].lon - esq[k].lon) + w,
                       esq[k].lat + f * (esq[k + 1].lat - esq[k].lat) - w});
      }
    return out;
  }();
  return v;
}

TTrack& Track() {
  static TTrack* t = [] {
    auto* t = new TTrack(nullptr);
    const auto& v = Vuelo();
    for (size_t i = 0; i < v.size(); ++i) {
      auto* p = new TPuntVol(t);
      TPuntoCoord c;
      c.Set_x(v[i].lon);
      c.Set_y(v[i].lat);
      p->Set_Pos(c);
      p->SetTime(TTemps64_UTC(1'600'000'000.0 + double(i)));
      t->Anyade_Punto(p);
    }
    return t;
  }();
  return *t;
}

double Dist(const P& a, const P& b) {
  const double la1 = a.lat * M_PI / 180, la2 = b.lat * M_PI / 180;
  const double dla = la2 - la1, dlo = (b.lon - a.lon) * M_PI / 180;
  const double h = std::sin(dla / 2) * std::sin(dla / 2) + std::cos(la1) * std::cos(la2) * std::sin(dlo / 2) * std::sin(dlo / 2);
  return 2 * kR * std::asin(std::min(1.0, std::sqrt(h)));
}

// The contest value of route points idx of kind tipo: the free distance, or
// the figure less its closing gap (a gap above 20 % gives nothing).
double Valor(int tipo, const std::vector<P>& v, const std::vector<int>& idx) {
  const int n = int(idx.size());
  auto d = [&](int a, int b) { return Dist(v[idx[a]], v[idx[b]]); };
  if (tipo >= 2 && tipo <= 6) {
    double s = 0;
    for (int k = 1; k < n; ++k) s += d(k - 1, k);
    return s;
  }
  double fig = 0;
  if (tipo == 7) {
    fig = 2 * d(1, 2);
  } else {
    for (int k = 1; k + 2 < n; ++k) fig += d(k, k + 1);
    fig += d(n - 2, 1);
  }
  if (tipo == 1)
    for (int k = 1; k <= 3; ++k)
      if (d(k, k % 3 + 1) < 0.28 * fig) return 0;
  const double gap = d(0, n - 1);
  return gap > 0.2 * fig ? 0 : fig - gap;
}

// The reference: every combination of thinned points, kept exact with
// running maxima (free distance) and the least gap around each pair.
double Exacta(int tipo) {
  const auto& v = Vuelo();
  std::vector<P> q(kMuestras);
  for (int k = 0; k < kMuestras; ++k) q[k] = v[size_t(std::llround(double(k) * (v.size() - 1) / (kMuestras - 1)))];
  const int m = kMuestras;
  std::vector<double> D(size_t(m) * m);
  for (int i = 0; i < m; ++i)
    for (int j = 0; j < m; ++j) D[size_t(i) * m + j] = Dist(q[i], q[j]);
  auto d = [&](int i, int j) { return D[size_t(i) * m + j]; };
  if (tipo >= 2 && tipo <= 6) {
    const int legs = tipo == 2 ? 4 : tipo == 3 ? 5 : tipo - 3;
    std::vector<double> f(m, 0.0), g(m);
    for (int l = 1; l <= legs; ++l) {
      for (int j = 0; j < m; ++j) {
        g[j] = -1;
        for (int i = 0; i < j; ++i) g[j] = std::max(g[j], f[i] + d(i, j));
      }
      f.swap(g);
    }
    return *std::max_element(f.begin(), f.end());
  }
  std::vector<double> G(size_t(m) * m);
  for (int i = 0; i < m; ++i)
    for (int j = m - 1; j >= i; --j) {
      double x = d(i, j);
      if (i > 0) x = std::min(x, G[size_t(i - 1) * m + j]);
      if (j < m - 1) x = std::min(x, G[size_t(i) * m + j + 1]);
      G[size_t(i) * m + j] = x;
    }
  // For the quadrilateral, the longest two legs b -> e -> c.
  std::vector<double> B2;
  if (tipo == 8) {
    B2.assign(size_t(m) * m, -1.0);
    for (int b = 0; b < m; ++b)
      for (int c = b + 2; c < m; ++c)
        for (int e = b + 1; e < c; ++e) B2[size_t(b) * m + c] = std::max(B2[size_t(b) * m + c], d(b, e) + d(e, c));
  }
  double best = 0;
  for (int a = 0; a < m; ++a)
    for (int c = a + 1; c < m; ++c) {
      const double gap = G[size_t(a) * m + c];
      if (tipo == 7) {
        if (gap <= 0.4 * d(a, c)) best = std::max(best, 2 * d(a, c) - gap);
        continue;
      }
      for (int b = a + 1; b < c; ++b) {
        if (tipo == 8) {
          if (c < b + 2) continue;
          const double fig = d(a, b) + B2[size_t(b) * m + c] + d(c, a);
          if (gap <= 0.2 * fig) best = std::max(best, fig - gap);
          continue;
        }
        const double fig = d(a, b) + d(b, c) + d(c, a);
        if (tipo == 1 && std::min({d(a, b), d(b, c), d(c, a)}) < 0.28 * fig) continue;
        if (gap <= 0.2 * fig) best = std::max(best, fig - gap);
      }
    }
  return best;
}

// The kinds the panel offers under each rule set.
std::vector<int> Tipos(int reglas) {
  if (reglas == 0) return {0, 1, 2};
  if (reglas == 1) return {3};
  return {4, 5, 6, 7, 0, 8, 1};
}

void BM_Olc(benchmark::State& state) {
  const int reglas = int(state.range(0));
  TTrack& t = Track();
  for (auto _ : state) {
    for (int tipo : Tipos(reglas)) {
      TRuta r(nullptr);
      TDatosOLC d;
      d.Init(t, r, nullptr);
      d.reglas = reglas;
      TMonitorProc mon;
      d.Calcula_Ruta(tipo, 0, mon, false);
      state.PauseTiming();
      std::vector<int> idx(d.indices_track, d.indices_track + r.Numero());
      const double nuestro = r.Numero() ? Valor(tipo, Vuelo(), idx) : 0.0;
      static std::vector<double> ref(9, -1.0);
      if (ref[tipo] < 0) ref[tipo] = Exacta(tipo);
      if (nuestro < ref[tipo] - 1.0) state.SkipWithError("the optimiser scored below the exact search");
      state.ResumeTiming();
      benchmark::DoNotOptimize(d.puntos);
    }
  }
}
BENCHMARK(BM_Olc)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Exacta(benchmark::State& state) {
  const int reglas = int(state.range(0));
  for (auto _ : state)
    for (int tipo : Tipos(reglas)) benchmark::DoNotOptimize(Exacta(tipo));
}
BENCHMARK(BM_Exacta)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter rep("Contest optimiser / exact search on 1,000 points",
                    {{"BM_Olc/0/iterations:1", "BM_Exacta/0/iterations:1"},
                     {"BM_Olc/1/iterations:1", "BM_Exacta/1/iterations:1"},
                     {"BM_Olc/2/iterations:1", "BM_Exacta/2/iterations:1"}});
  benchmark::RunSpecifiedBenchmarks(&rep);
  benchmark::Shutdown();
  return 0;
}

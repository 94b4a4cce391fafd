// UTM forward and inverse on 10 million points, ours against PROJ's
// proj_trans_generic on the same points; the ratio is reported as the
// counter "ratio_to_proj" of our runs (our time / PROJ's time).

#include <benchmark/benchmark.h>
#include <proj.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "foundation/maths/utm.h"
#include "foundation/text/stringerr.h"

namespace {

constexpr size_t kPuntos = 10000000;

// Points of zone 31 (0 to 6 E), 30 S to 70 N, spread evenly.
struct Datos {
  std::vector<double> lon, lat, este, norte;
  Datos() : lon(kPuntos), lat(kPuntos), este(kPuntos), norte(kPuntos) {
    for (size_t i = 0; i < kPuntos; ++i) {
      lon[i] = 0.0001 + 5.9998 * static_cast<double>(i % 9973) / 9973.0;
      lat[i] = 0.0001 + 70.0 * static_cast<double>(i) / kPuntos;
    }
    TStringErr_i err;
    TPuntoUTM u;
    for (size_t i = 0; i < kPuntos; ++i) {
      Grados_a_UTM(TPuntoGrados(lon[i], lat[i]), u, 0, 0, err);
      este[i] = u.x;
      norte[i] = u.y;
    }
  }
};

Datos& D() {
  static Datos d;
  return d;
}

double g_tiempoProj[2] = {0, 0};  // forward, inverse: seconds per run

PJ* Crea_Proj() {
  PJ* p = proj_create_crs_to_crs(PJ_DEFAULT_CTX, "EPSG:4326", "EPSG:32631", nullptr);
  PJ* n = proj_normalize_for_visualization(PJ_DEFAULT_CTX, p);  // lon, lat order
  proj_destroy(p);
  return n;
}

// Seconds per run of the loop alone (set-up left out).
double Proj(benchmark::State& st, PJ_DIRECTION dir) {
  Datos& d = D();
  PJ* p = Crea_Proj();
  std::vector<double> x(kPuntos), y(kPuntos);
  auto t0 = std::chrono::steady_clock::now();
  for (auto _ : st) {
    x = dir == PJ_FWD ? d.lon : d.este;
    y = dir == PJ_FWD ? d.lat : d.norte;
    proj_trans_generic(p, dir, x.data(), sizeof(double), kPuntos, y.data(), sizeof(double), kPuntos, nullptr, 0,
                       0, nullptr, 0, 0);
    benchmark::DoNotOptimize(x.data());
  }
  double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() /
             static_cast<double>(st.iterations());
  proj_destroy(p);
  st.SetItemsProcessed(static_cast<int64_t>(st.iterations() * kPuntos));
  return t;
}

void BM_Proj_Forward(benchmark::State& st) {
  g_tiempoProj[0] = Proj(st, PJ_FWD);
}

void BM_Proj_Inverse(benchmark::State& st) {
  g_tiempoProj[1] = Proj(st, PJ_INV);
}

void BM_UTM_Forward(benchmark::State& st) {
  Datos& d = D();
  TStringErr_i err;
  TPuntoUTM u;
  double suma = 0;
  D();
  auto t0 = std::chrono::steady_clock::now();
  for (auto _ : st) {
    for (size_t i = 0; i < kPuntos; ++i) {
      Grados_a_UTM(TPuntoGrados(d.lon[i], d.lat[i]), u, 0, 0, err);
      suma += u.x;
    }
    benchmark::DoNotOptimize(suma);
  }
  double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() /
             static_cast<double>(st.iterations());
  st.SetItemsProcessed(static_cast<int64_t>(st.iterations() * kPuntos));
  if (g_tiempoProj[0] > 0) st.counters["ratio_to_proj"] = t / g_tiempoProj[0];
}

void BM_UTM_Inverse(benchmark::State& st) {
  Datos& d = D();
  TStringErr_i err;
  TPuntoUTM u;
  u.zona.numero = 31;
  u.zona.letra = 'T';
  TPuntoGrados g;
  double suma = 0;
  D();
  auto t0 = std::chrono::steady_clock::now();
  for (auto _ : st) {
    for (size_t i = 0; i < kPuntos; ++i) {
      u.x = d.este[i];
      u.y = d.norte[i];
      UTM_a_Grados(u, g, 0, 0, err);
      suma += g.y;
    }
    benchmark::DoNotOptimize(suma);
  }
  double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() /
             static_cast<double>(st.iterations());
  st.SetItemsProcessed(static_cast<int64_t>(st.iterations() * kPuntos));
  if (g_tiempoProj[1] > 0) st.counters["ratio_to_proj"] = t / g_tiempoProj[1];
}

}  // namespace

// PROJ first, so that our runs can report the ratio.
BENCHMARK(BM_Proj_Forward)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_UTM_Forward)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_Proj_Inverse)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_UTM_Inverse)->Unit(benchmark::kMillisecond)->Iterations(2);

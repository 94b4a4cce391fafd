// Lambert conformal conic (two parallels and one), Lambert azimuthal
// equal-area and Albers, forward and inverse on 1 million points each,
// ours against PROJ's proj_trans_generic on the same points on WGS 84. Our
// runs report "ratio_to_proj" (our time / PROJ's time).

#include <benchmark/benchmark.h>
#include <proj.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "foundation/coords/proyalbers.h"
#include "foundation/coords/proylaea.h"
#include "foundation/coords/proylambert.h"

namespace {

constexpr size_t kPuntos = 1000000;
constexpr double kRad = 3.141592653589793 / 180;

enum { kLcc2, kLcc1, kLaea, kAea, kNumProy };

const char* const kDefiniciones[kNumProy] = {
    "+proj=lcc +lat_1=44 +lat_2=49 +lat_0=46.5 +lon_0=3 +x_0=700000 +y_0=6600000 +ellps=WGS84",
    "+proj=lcc +lat_1=46.8 +lat_0=46.8 +lon_0=2.337229166666667 +k_0=0.99987742 +x_0=600000 +y_0=2200000 "
    "+ellps=WGS84",
    "+proj=laea +lat_0=52 +lon_0=10 +x_0=4321000 +y_0=3210000 +ellps=WGS84",
    "+proj=aea +lat_1=29.5 +lat_2=45.5 +lat_0=23 +lon_0=-96 +ellps=WGS84",
};
// Centre of each area, degrees.
const double kCentro[kNumProy][2] = {{3, 46.5}, {2.3, 46.8}, {10, 52}, {-96, 38}};

std::unique_ptr<TProyeccionVirtual> Crea(int k) {
  switch (k) {
    case kLcc2: {
      auto p = std::make_unique<TProyeccionLambert_2SP>();
      p->lat1 = 44, p->lat2 = 49, p->lat0 = 46.5, p->lon0 = 3, p->fe = 700000, p->fn = 6600000;
      p->Calculos();
      return p;
    }
    case kLcc1: {
      auto p = std::make_unique<TProyeccionLambert_1SP>();
      p->lat0 = 46.8, p->lon0 = 2.337229166666667, p->k0 = 0.99987742, p->fe = 600000, p->fn = 2200000;
      p->Calculos();
      return p;
    }
    case kLaea: {
      auto p = std::make_unique<TProyeccionLambert_AzimuthalEqualArea>();
      p->lat0 = 52, p->lon0 = 10, p->fe = 4321000, p->fn = 3210000;
      p->Calculos();
      return p;
    }
    default: {
      auto p = std::make_unique<TProyeccionAlbers>();
      p->lat1 = 29.5, p->lat2 = 45.5, p->latOrigen = 23, p->lonOrigen = -96;
      p->Calculos();
      return p;
    }
  }
}

// Points within 10 degrees of each centre, with their projected values.
struct Datos {
  std::vector<double> lon, lat, x, y;
  explicit Datos(int k) : lon(kPuntos), lat(kPuntos), x(kPuntos), y(kPuntos) {
    auto p = Crea(k);
    for (size_t i = 0; i < kPuntos; ++i) {
      lon[i] = kCentro[k][0] - 10 + 20.0 * static_cast<double>(i % 9973) / 9973.0;
      lat[i] = kCentro[k][1] - 10 + 20.0 * static_cast<double>(i) / kPuntos;
      vector3D v(0, 0, 0);
      p->Grados_a_Proyeccion(TPuntoGrados(lon[i], lat[i]), v, 0);
      x[i] = v.x;
      y[i] = v.y;
    }
  }
};

Datos& D(int k) {
  static std::unique_ptr<Datos> d[kNumProy];
  if (!d[k]) d[k] = std::make_unique<Datos>(k);
  return *d[k];
}

double g_tiempoProj[kNumProy][2];  // forward, inverse: seconds per run

double Segundos(std::chrono::steady_clock::time_point t0, const benchmark::State& st) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() /
         static_cast<double>(st.iterations());
}

void BM_Proj(benchmark::State& st) {
  int k = static_cast<int>(st.range(0));
  bool inversa = st.range(1) != 0;
  Datos& d = D(k);
  PJ_CONTEXT* ctx = proj_context_create();
  PJ* p = proj_create(ctx, kDefiniciones[k]);
  std::vector<double> a(kPuntos), b(kPuntos);
  double t = 0;
  for (auto _ : st) {
    st.PauseTiming();
    // PROJ's bare conversions take and give radians.
    for (size_t i = 0; i < kPuntos; ++i) {
      a[i] = inversa ? d.x[i] : d.lon[i] * kRad;
      b[i] = inversa ? d.y[i] : d.lat[i] * kRad;
    }
    st.ResumeTiming();
    auto t0 = std::chrono::steady_clock::now();
    proj_trans_generic(p, inversa ? PJ_INV : PJ_FWD, a.data(), sizeof(double), kPuntos, b.data(), sizeof(double),
                       kPuntos, nullptr, 0, 0, nullptr, 0, 0);
    t += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    benchmark::DoNotOptimize(a.data());
  }
  g_tiempoProj[k][inversa] = t / static_cast<double>(st.iterations());
  proj_destroy(p);
  proj_context_destroy(ctx);
  st.SetItemsProcessed(static_cast<int64_t>(st.iterations() * kPuntos));
}

void BM_Nuestra(benchmark::State& st) {
  int k = static_cast<int>(st.range(0));
  bool inversa = st.range(1) != 0;
  Datos& d = D(k);
  auto p = Crea(k);
  vector3D v(0, 0, 0);
  TPuntoGrados g;
  double suma = 0;
  auto t0 = std::chrono::steady_clock::now();
  for (auto _ : st) {
    if (inversa) {
      for (size_t i = 0; i < kPuntos; ++i) {
        p->Proyeccion_a_Grados(vector3D(d.x[i], d.y[i], 0), g, 0);
        suma += g.y;
      }
    } else {
      for (size_t i = 0; i < kPuntos; ++i) {
        p->Grados_a_Proyeccion(TPuntoGrados(d.lon[i], d.lat[i]), v, 0);
        suma += v.x;
      }
    }
    benchmark::DoNotOptimize(suma);
  }
  double t = Segundos(t0, st);
  st.SetItemsProcessed(static_cast<int64_t>(st.iterations() * kPuntos));
  if (g_tiempoProj[k][inversa] > 0) st.counters["ratio_to_proj"] = t / g_tiempoProj[k][inversa];
}

// Arguments: projection (0 lcc 2SP, 1 lcc 1SP, 2 laea, 3 aea), inverse.
// PROJ first, so that our runs can report the ratio.
void Args(benchmark::internal::Benchmark* b) {
  b->ArgNames({"proy", "inv"})->Unit(benchmark::kMillisecond)->Iterations(3);
}

}  // namespace

BENCHMARK(BM_Proj)->Apply(Args)->Args({0, 0})->Args({0, 1})->Args({1, 0})->Args({1, 1})->Args({2, 0})->Args({2, 1})
    ->Args({3, 0})->Args({3, 1});
BENCHMARK(BM_Nuestra)->Apply(Args)->Args({0, 0})->Args({0, 1})->Args({1, 0})->Args({1, 1})->Args({2, 0})->Args({2, 1})
    ->Args({3, 0})->Args({3, 1});

// Transverse Mercator (general and British grid), MGRS (UTM arithmetic in
// a fixed zone), spherical and ellipsoidal Mercator: forward and inverse on
// 1 million points each, ours against PROJ's proj_trans_generic on the same
// points on WGS 84. PROJ's tmerc is its exact (Poder/Engsager) algorithm.
// Our runs report "ratio_to_proj" (our time / PROJ's time).

#include <benchmark/benchmark.h>
#include <proj.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "foundation/coords/proymercator.h"
#include "foundation/coords/proymgrs.h"
#include "foundation/coords/proytm.h"

namespace {

constexpr size_t kPuntos = 1000000;
constexpr double kRad = 3.141592653589793 / 180;

enum { kTM, kBNG, kMGRS, kMerc, kMercElip, kNumProy };

const char* const kDefiniciones[kNumProy] = {
    "+proj=tmerc +lat_0=0 +lon_0=3 +k=0.9996 +x_0=500000 +y_0=0 +ellps=WGS84",
    "+proj=tmerc +lat_0=49 +lon_0=-2 +k=0.9996012717 +x_0=400000 +y_0=-100000 +ellps=WGS84",
    "+proj=utm +zone=31 +ellps=WGS84",
    "+proj=merc +R=6378137",
    "+proj=merc +ellps=WGS84",
};
// Area of the points: west, east, south, north (degrees); the transverse
// Mercators within 3 degrees of their central meridian.
const double kArea[kNumProy][4] = {
    {0, 6, -60, 60}, {-5, 1, 49, 61}, {0, 6, 0, 80}, {-180, 180, -80, 80}, {-180, 180, -80, 80}};

std::unique_ptr<TProyeccionVirtual> Crea(int k) {
  switch (k) {
    case kTM:
      return std::make_unique<TProyeccionTransversalMercator>();
    case kBNG:
      return std::make_unique<TProyeccion_TM_BNG>();
    case kMGRS: {
      auto p = std::make_unique<TProyeccionMGRS>();
      TZona z;
      z.numero = 31;
      z.letra = 'U';
      p->Set_Zona_UTM(z);
      return p;
    }
    case kMerc:
      return std::make_unique<TProyeccionMercator>();
    default:
      return std::make_unique<TProyeccionMercatorElliptical>();
  }
}

// Points spread over the area, with their projected values.
struct Datos {
  std::vector<double> lon, lat, x, y;
  explicit Datos(int k) : lon(kPuntos), lat(kPuntos), x(kPuntos), y(kPuntos) {
    auto p = Crea(k);
    const double* a = kArea[k];
    for (size_t i = 0; i < kPuntos; ++i) {
      lon[i] = a[0] + (a[1] - a[0]) * static_cast<double>(i % 9973) / 9973.0;
      lat[i] = a[2] + (a[3] - a[2]) * static_cast<double>(i) / kPuntos;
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

void BM_Proj(benchmark::State& st) {
  const int k = static_cast<int>(st.range(0));
  const bool inversa = st.range(1) != 0;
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
  const int k = static_cast<int>(st.range(0));
  const bool inversa = st.range(1) != 0;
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
  const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() /
                   static_cast<double>(st.iterations());
  st.SetItemsProcessed(static_cast<int64_t>(st.iterations() * kPuntos));
  if (g_tiempoProj[k][inversa] > 0) st.counters["ratio_to_proj"] = t / g_tiempoProj[k][inversa];
}

// Arguments: projection (0 TM, 1 British grid, 2 MGRS, 3 spherical
// Mercator, 4 ellipsoidal Mercator), inverse. PROJ first, so that our runs
// can report the ratio.
void Args(benchmark::internal::Benchmark* b) {
  b->ArgNames({"proy", "inv"})->Unit(benchmark::kMillisecond)->Iterations(3);
  for (int k = 0; k < kNumProy; ++k) {
    b->Args({k, 0});
    b->Args({k, 1});
  }
}

}  // namespace

BENCHMARK(BM_Proj)->Apply(Args);
BENCHMARK(BM_Nuestra)->Apply(Args);

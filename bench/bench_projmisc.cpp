// Oblique and spherical stereographic, polyconic, Swiss grid, earth-centred
// cartesian, equirectangular and an Indian grid zone, forward and inverse
// on 1 million points each, ours against PROJ's proj_trans_generic on the
// same points. Our runs report "ratio_to_proj" (our time / PROJ's time).

#include <benchmark/benchmark.h>
#include <proj.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "foundation/coords/proyecef.h"
#include "foundation/coords/proyindia.h"
#include "foundation/coords/proypolyconic.h"
#include "foundation/coords/proystereo.h"

namespace {

constexpr size_t kPuntos = 1000000;
constexpr double kRad = 3.141592653589793 / 180;

enum { kSterea, kStere, kPoly, kSuiza, kEcef, kEqc, kIndia, kNumProy };

// All on WGS 84 (datum 0 of the built-in datum list), except the Swiss
// grid, whose polynomials stand for the oblique Mercator on Bessel.
const char* const kDefiniciones[kNumProy] = {
    "+proj=sterea +lat_0=52.15616055555555 +lon_0=5.38763888888889 +k=0.9999079 +x_0=155000 +y_0=463000 "
    "+ellps=WGS84",
    "+proj=stere +lat_0=40 +lon_0=-3 +k_0=1 +x_0=250000 +y_0=150000 +R=6378137",
    "+proj=poly +lon_0=-54 +R=6378137 +y_0=20037508.342789244",
    "+proj=somerc +lat_0=46.95240555555556 +lon_0=7.439583333333333 +k_0=1 +x_0=600000 +y_0=200000 "
    "+ellps=bessel",
    "+proj=cart +ellps=WGS84",
    "+proj=eqc +lat_ts=46.50000129398039 +R=6378137.177487832",
    "+proj=lcc +lat_1=26 +lat_0=26 +lon_0=74 +k_0=0.99878641 +x_0=2743196.4 +y_0=914398.8 +ellps=WGS84",
};
// Centre and half width of each area, degrees.
const double kArea[kNumProy][3] = {{5.4, 52.2, 10}, {-3, 40, 10}, {-54, 0, 10}, {8.2, 46.8, 2},
                                   {0, 0, 80},      {0, 0, 80},  {74, 26, 10}};

std::unique_ptr<TProyeccionVirtual> Crea(int k) {
  switch (k) {
    case kSterea: {
      auto p = std::make_unique<TProyeccionObliqueStereographic>();
      p->lat0 = 52.15616055555555, p->lon0 = 5.38763888888889, p->k0 = 0.9999079, p->fe = 155000, p->fn = 463000;
      p->Calculos();
      return p;
    }
    case kStere: {
      auto p = std::make_unique<TProyeccionStereographic>();
      p->lat0 = 40, p->lon0 = -3, p->indiceDatum = 0;
      p->Calculos();
      return p;
    }
    case kPoly: {
      auto p = std::make_unique<TProyeccionPolyconic>();
      p->lon0 = -54;
      p->Calculos();
      return p;
    }
    case kSuiza: return std::make_unique<TProyeccionSuiza>();
    case kEcef: return std::make_unique<TProyeccionECEF>(EProyeccion(32));
    case kEqc: return std::make_unique<TProyeccionEquirectangular>();
    default: return std::make_unique<TProyeccion_IGRS_IIA>();
  }
}

// Points spread over each area, with their projected values.
struct Datos {
  std::vector<double> lon, lat, x, y, z;
  explicit Datos(int k) : lon(kPuntos), lat(kPuntos), x(kPuntos), y(kPuntos), z(kPuntos) {
    auto p = Crea(k);
    const double w = kArea[k][2];
    for (size_t i = 0; i < kPuntos; ++i) {
      lon[i] = kArea[k][0] - w + 2 * w * static_cast<double>(i % 9973) / 9973.0;
      lat[i] = kArea[k][1] - w + 2 * w * static_cast<double>(i) / kPuntos;
      vector3D v(0, 0, 0);
      p->Grados_a_Proyeccion(TPuntoGrados(lon[i], lat[i]), v, 0);
      x[i] = v.x;
      y[i] = v.y;
      z[i] = k == kEcef ? v.z : 0;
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
  int k = static_cast<int>(st.range(0));
  bool inversa = st.range(1) != 0;
  Datos& d = D(k);
  PJ_CONTEXT* ctx = proj_context_create();
  PJ* p = proj_create(ctx, kDefiniciones[k]);
  std::vector<double> a(kPuntos), b(kPuntos), c(kPuntos);
  double t = 0;
  for (auto _ : st) {
    st.PauseTiming();
    // PROJ's bare conversions take and give radians.
    for (size_t i = 0; i < kPuntos; ++i) {
      a[i] = inversa ? d.x[i] : d.lon[i] * kRad;
      b[i] = inversa ? d.y[i] : d.lat[i] * kRad;
      c[i] = inversa ? d.z[i] : 0;
    }
    st.ResumeTiming();
    auto t0 = std::chrono::steady_clock::now();
    proj_trans_generic(p, inversa ? PJ_INV : PJ_FWD, a.data(), sizeof(double), kPuntos, b.data(), sizeof(double),
                       kPuntos, k == kEcef ? c.data() : nullptr, sizeof(double), k == kEcef ? kPuntos : 0, nullptr,
                       0, 0);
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
        p->Proyeccion_a_Grados(vector3D(d.x[i], d.y[i], d.z[i]), g, 0);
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
  double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() /
             static_cast<double>(st.iterations());
  st.SetItemsProcessed(static_cast<int64_t>(st.iterations() * kPuntos));
  if (g_tiempoProj[k][inversa] > 0) st.counters["ratio_to_proj"] = t / g_tiempoProj[k][inversa];
}

// Arguments: projection (0 sterea, 1 stere, 2 poly, 3 Swiss, 4 ECEF,
// 5 eqc, 6 Indian grid IIA), inverse. PROJ first, so that our runs can
// report the ratio.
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

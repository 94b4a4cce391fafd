// 10 million stored positions projected and brought back through a
// projection handle (UTM 31N), against PROJ's proj_trans_generic doing the
// same forward and inverse on the same points. Our run reports the counter
// "ratio_to_proj" (our time / PROJ's time).

#include <benchmark/benchmark.h>
#include <proj.h>

#include <chrono>
#include <vector>

#include "foundation/coords/proyeccion.h"
#include "foundation/text/dstring.h"

namespace {

constexpr size_t kPuntos = 10000000;

// Points of zone 31 (0 to 6 E), equator to 70 N, spread evenly; PROJ gets
// the very degrees the stored positions hold.
struct Datos {
  std::vector<TPuntoCoord> puntos;
  std::vector<double> lon, lat;
  Datos() : puntos(kPuntos), lon(kPuntos), lat(kPuntos) {
    for (size_t i = 0; i < kPuntos; ++i) {
      TPuntoCoord& p = puntos[i];
      p.Set_x(0.0001 + 5.9998 * static_cast<double>(i % 9973) / 9973.0);
      p.Set_y(0.0001 + 70.0 * static_cast<double>(i) / kPuntos);
      p.SetAltura(0);
      lon[i] = p.Get_x();
      lat[i] = p.Get_y();
    }
  }
};

Datos& D() {
  static Datos d;
  return d;
}

double g_tiempoProj = 0;  // seconds per run

double Segundos(std::chrono::steady_clock::time_point t0, const benchmark::State& st) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() /
         static_cast<double>(st.iterations());
}

void BM_Proj_IdaYVuelta(benchmark::State& st) {
  Datos& d = D();
  PJ* crs = proj_create_crs_to_crs(PJ_DEFAULT_CTX, "EPSG:4326", "EPSG:32631", nullptr);
  PJ* p = proj_normalize_for_visualization(PJ_DEFAULT_CTX, crs);  // lon, lat order
  proj_destroy(crs);
  std::vector<double> x(kPuntos), y(kPuntos);
  const auto t0 = std::chrono::steady_clock::now();
  for (auto _ : st) {
    x = d.lon;
    y = d.lat;
    for (PJ_DIRECTION dir : {PJ_FWD, PJ_INV})
      proj_trans_generic(p, dir, x.data(), sizeof(double), kPuntos, y.data(), sizeof(double), kPuntos, nullptr, 0, 0,
                         nullptr, 0, 0);
    benchmark::DoNotOptimize(x.data());
  }
  g_tiempoProj = Segundos(t0, st);
  proj_destroy(p);
  st.SetItemsProcessed(static_cast<int64_t>(st.iterations() * kPuntos));
}

void BM_Proyeccion_IdaYVuelta(benchmark::State& st) {
  Datos& d = D();
  TProyeccion proy;
  if (!proy.Set_Proyeccion(DString("UTM 31N"))) {
    st.SkipWithError("no UTM 31N handle");
    return;
  }
  vector3D v;
  TPuntoCoord q;
  double suma = 0;
  int fallos = 0;
  const auto t0 = std::chrono::steady_clock::now();
  for (auto _ : st) {
    for (const TPuntoCoord& p : d.puntos) {
      if (!proy.Coords_a_Proyeccion(p, v, 0) || !proy.Proyeccion_a_Coords(v, q, 0)) ++fallos;
      suma += q.Get_y();
    }
    benchmark::DoNotOptimize(suma);
  }
  const double t = Segundos(t0, st);
  st.SetItemsProcessed(static_cast<int64_t>(st.iterations() * kPuntos));
  if (fallos) st.SkipWithError("conversions failed");
  if (g_tiempoProj > 0) st.counters["ratio_to_proj"] = t / g_tiempoProj;
}

}  // namespace

// PROJ first, so that our run can report the ratio.
BENCHMARK(BM_Proj_IdaYVuelta)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_Proyeccion_IdaYVuelta)->Unit(benchmark::kMillisecond)->Iterations(2);

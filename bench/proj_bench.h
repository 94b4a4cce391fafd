#pragma once
// Our projection formulas against PROJ's proj_trans_generic, forward and
// inverse, on the same 1 million points of each projection's area. A
// benchmark program lists its projections with Registra; our runs report
// "ratio_to_proj" (our time / PROJ's time), so PROJ's run comes first.

#include <benchmark/benchmark.h>
#include <proj.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/coords/proyvirtual.h"

namespace proj_bench {

constexpr size_t kPuntos = 1000000;
constexpr double kRad = 3.141592653589793 / 180;

struct Caso {
  const char* nombre;
  const char* definicion;  // PROJ's bare conversion
  std::function<std::unique_ptr<TProyeccionVirtual>()> crea;
  double oeste, este, sur, norte;  // area of the points, degrees
  bool tresD = false;              // earth-centred: z takes part
};

struct Datos {
  std::vector<double> lon, lat, x, y, z;
  explicit Datos(const Caso& c) : lon(kPuntos), lat(kPuntos), x(kPuntos), y(kPuntos), z(kPuntos) {
    auto p = c.crea();
    for (size_t i = 0; i < kPuntos; ++i) {
      lon[i] = c.oeste + (c.este - c.oeste) * static_cast<double>(i % 9973) / 9973.0;
      lat[i] = c.sur + (c.norte - c.sur) * static_cast<double>(i) / kPuntos;
      vector3D v(0, 0, 0);
      p->Grados_a_Proyeccion(TPuntoGrados(lon[i], lat[i]), v, 0);
      x[i] = v.x;
      y[i] = v.y;
      z[i] = c.tresD ? v.z : 0;
    }
  }
};

struct Medida {
  Caso caso;
  std::unique_ptr<Datos> datos;
  double tiempoProj[2] = {0, 0};  // forward, inverse: seconds per run
  Datos& D() {
    if (!datos) datos = std::make_unique<Datos>(caso);
    return *datos;
  }
};

inline std::vector<std::unique_ptr<Medida>>& Medidas() {
  static std::vector<std::unique_ptr<Medida>> m;
  return m;
}

inline void Proj(benchmark::State& st, Medida* m, bool inversa) {
  Datos& d = m->D();
  PJ_CONTEXT* ctx = proj_context_create();
  PJ* p = proj_create(ctx, m->caso.definicion);
  std::vector<double> a(kPuntos), b(kPuntos), c(kPuntos);
  const bool tresD = m->caso.tresD;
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
                       kPuntos, tresD ? c.data() : nullptr, sizeof(double), tresD ? kPuntos : 0, nullptr, 0, 0);
    t += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    benchmark::DoNotOptimize(a.data());
  }
  m->tiempoProj[inversa] = t / static_cast<double>(st.iterations());
  proj_destroy(p);
  proj_context_destroy(ctx);
  st.SetItemsProcessed(static_cast<int64_t>(st.iterations() * kPuntos));
}

inline void Nuestra(benchmark::State& st, Medida* m, bool inversa) {
  Datos& d = m->D();
  auto p = m->caso.crea();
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
  const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() /
                   static_cast<double>(st.iterations());
  st.SetItemsProcessed(static_cast<int64_t>(st.iterations() * kPuntos));
  if (m->tiempoProj[inversa] > 0) st.counters["ratio_to_proj"] = t / m->tiempoProj[inversa];
}

// Registers PROJ's run and ours for each projection, forward and inverse.
inline bool Registra(std::vector<Caso> casos) {
  for (Caso& c : casos) {
    Medidas().push_back(std::make_unique<Medida>());
    Medida* m = Medidas().back().get();
    m->caso = std::move(c);
    for (bool inversa : {false, true}) {
      const std::string sufijo = std::string("/") + m->caso.nombre + (inversa ? "/inverse" : "/forward");
      benchmark::RegisterBenchmark(("BM_Proj" + sufijo).c_str(), Proj, m, inversa)
          ->Unit(benchmark::kMillisecond)
          ->Iterations(3);
      benchmark::RegisterBenchmark(("BM_Nuestra" + sufijo).c_str(), Nuestra, m, inversa)
          ->Unit(benchmark::kMillisecond)
          ->Iterations(3);
    }
  }
  return true;
}

}  // namespace proj_bench

// The statistics of a track of 1,000,000 points (the extended recalculation
// and the extremes of a field) and 10,000 searches of a position along its
// stretches, each against a plain loop over arrays doing the same work.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "bench/ratio_reporter.h"
#include "elements/polylines/polilineacoords.h"
#include "elements/tracks/track/track.h"
#include "elements/waypoints/baliza.h"
#include "elements/waypoints/rkbaliza.h"
#include "foundation/coords/proyeccion.h"

namespace {

constexpr int kPuntos = 1'000'000;
constexpr int kTramo = 1000;  // points between two waypoints
constexpr int kBusquedas = 10'000;

double Lon(int i) { return 2.0 + 0.00001 * i; }
double Lat(int i) { return 41.0 + 0.0005 * std::sin(i * 0.001); }
float Alt(int i) { return 500.0f + 100.0f * float(std::sin(i * 0.003)); }

unsigned short Proyeccion() {
  static const unsigned short h = [] {
    TProyeccion tm;
    tm.Set_Proyeccion_TM_en(Lon(kPuntos / 2));
    return tm.GetHandle();
  }();
  return h;
}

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
      if (i > 0) p->flags |= TPuntVol::kContinua;
      p->flags |= 1u << 4;  // enabled, as the laps' recalculation leaves it
      t->Anyade_Punto(p);
    }
    for (int i = 0; i < kPuntos; i += kTramo) {
      t->Punto(i).Asocia_Baliza(TBaliza(nullptr));
      t->Anyade(*t->Punto(i).GetBaliza(), -1, false);
    }
    t->needs_recalc = true;
    t->RecalculateExt(nullptr);
    t->Calcula_Puntos_Proy(Proyeccion());
    return t;
  }();
  return *t;
}

// The places searched: beside the track, spread over its stretches.
TPuntoCoord Sitio(int k, int& tramo) {
  const int i = int((k * 7919LL) % kPuntos);
  tramo = i / kTramo;
  TPuntoCoord c;
  c.Set_x(Lon(i));
  c.Set_y(Lat(i) + 0.00003);
  return c;
}

void BM_RecalculateExt(benchmark::State& state) {
  TTrack& t = Track();
  for (auto _ : state) {
    t.needs_recalc = true;
    t.needs_power_recalc = true;
    t.RecalculateExt(nullptr);
    benchmark::DoNotOptimize(t.Punto(kPuntos - 1).distancia);
  }
  state.SetItemsProcessed(state.iterations() * kPuntos);
}
BENCHMARK(BM_RecalculateExt)->Unit(benchmark::kMillisecond);

void BM_Extremos_Campo(benchmark::State& state) {
  TTrack& t = Track();
  for (auto _ : state) {
    double mn = 0, mx = 0;
    t.Retorna_Extremos_Campo(6, mn, mx, true, 0, -1);
    benchmark::DoNotOptimize(mx);
  }
  state.SetItemsProcessed(state.iterations() * kPuntos);
}
BENCHMARK(BM_Extremos_Campo)->Unit(benchmark::kMillisecond);

void BM_Busquedas(benchmark::State& state) {
  TTrack& t = Track();
  const float paso = t.TotalDistance() / kPuntos;
  for (auto _ : state) {
    int halladas = 0;
    for (int k = 0; k < kBusquedas; ++k) {
      int tramo = 0;
      const TPuntoCoord c = Sitio(k, tramo);
      TDatosBuscarPunto d;
      d.hProyeccion = Proyeccion();
      d.Flags = TDatosBuscarPunto::kVertices;
      d.DistMax = 50.0f;
      d.DistRef = paso * float((k * 7919LL) % kPuntos);
      halladas += t.Localiza_Punto_Polilinea(tramo, c, d);
    }
    benchmark::DoNotOptimize(halladas);
  }
  state.SetItemsProcessed(state.iterations() * kBusquedas);
}
BENCHMARK(BM_Busquedas)->Unit(benchmark::kMillisecond);

struct Arrays {
  std::vector<double> lon, lat, alt, dist, x, y;
  Arrays() : lon(kPuntos), lat(kPuntos), alt(kPuntos), dist(kPuntos), x(kPuntos), y(kPuntos) {
    const TProyeccionStock proy(Proyeccion());
    for (int i = 0; i < kPuntos; ++i) {
      lon[i] = Lon(i) * M_PI / 180;
      lat[i] = Lat(i) * M_PI / 180;
      alt[i] = Alt(i);
      TPuntoCoord c;
      c.Set_x(Lon(i));
      c.Set_y(Lat(i));
      vector2D v(0, 0);
      proy.Coords_a_Proyeccion(c, v, -1);
      x[i] = v.x;
      y[i] = v.y;
    }
  }
};

Arrays& Datos() {
  static Arrays a;
  return a;
}

// Cumulative 3D distances and the altitude extremes, as a C program would.
void BM_Plain_Distances(benchmark::State& state) {
  Arrays& a = Datos();
  for (auto _ : state) {
    a.dist[0] = 0;
    double mn = a.alt[0], mx = a.alt[0];
    for (int i = 1; i < kPuntos; ++i) {
      const double c = std::sin(a.lat[i - 1]) * std::sin(a.lat[i]) +
                       std::cos(a.lat[i - 1]) * std::cos(a.lat[i]) * std::cos(a.lon[i] - a.lon[i - 1]);
      const double d = 6371000.0 * std::acos(std::min(1.0, c));
      const double dz = a.alt[i] - a.alt[i - 1];
      a.dist[i] = a.dist[i - 1] + std::sqrt(d * d + dz * dz);
      mn = std::min(mn, a.alt[i]);
      mx = std::max(mx, a.alt[i]);
    }
    benchmark::DoNotOptimize(a.dist.back());
    benchmark::DoNotOptimize(mn + mx);
  }
  state.SetItemsProcessed(state.iterations() * kPuntos);
}
BENCHMARK(BM_Plain_Distances)->Unit(benchmark::kMillisecond);

void BM_Plain_Extremes(benchmark::State& state) {
  Arrays& a = Datos();
  for (auto _ : state) {
    double mn = a.alt[0], mx = a.alt[0];
    for (int i = 1; i < kPuntos; ++i) {
      mn = std::min(mn, a.alt[i]);
      mx = std::max(mx, a.alt[i]);
    }
    benchmark::DoNotOptimize(mn + mx);
  }
  state.SetItemsProcessed(state.iterations() * kPuntos);
}
BENCHMARK(BM_Plain_Extremes)->Unit(benchmark::kMillisecond);

// The nearest projected point of the same stretch by squared distance.
void BM_Plain_Search(benchmark::State& state) {
  Arrays& a = Datos();
  const TProyeccionStock proy(Proyeccion());
  for (auto _ : state) {
    long long suma = 0;
    for (int k = 0; k < kBusquedas; ++k) {
      int tramo = 0;
      vector2D q(0, 0);
      proy.Coords_a_Proyeccion(Sitio(k, tramo), q, -1);
      const int desde = tramo * kTramo, hasta = std::min(desde + kTramo, kPuntos - 1);
      double mejor = std::numeric_limits<double>::max();
      int im = -1;
      for (int i = desde; i <= hasta; ++i) {
        const double dx = a.x[i] - q.x, dy = a.y[i] - q.y, d2 = dx * dx + dy * dy;
        if (d2 < mejor) mejor = d2, im = i;
      }
      suma += im;
    }
    benchmark::DoNotOptimize(suma);
  }
  state.SetItemsProcessed(state.iterations() * kBusquedas);
}
BENCHMARK(BM_Plain_Search)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter("Track of 1,000,000 points (time):",
                         {{"BM_RecalculateExt", "BM_Plain_Distances"},
                          {"BM_Extremos_Campo", "BM_Plain_Extremes"},
                          {"BM_Busquedas", "BM_Plain_Search"}});
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}

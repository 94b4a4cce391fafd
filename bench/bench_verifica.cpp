// The live-pointer test of the document, which every deferred task runs
// before it touches a kept element: on a document of 100,000 elements spread
// over tracks, routes, waypoint files and profile sets, against a hash-set
// look-up of the same pointers. The counter "ratio" is Verifica_Objeto's
// time over the hash set's for the same pointers.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <random>
#include <unordered_set>
#include <vector>

#include "elements/tracks/ruta.h"
#include "elements/waypoints/baliza.h"
#include "model/document/datosvornalis_pc.h"

namespace {

constexpr int kPorColeccion = 25'000;
constexpr int kGrupos = 100;  // waypoint files and profile sets
constexpr int kMuestras = 1024;

struct Escenario {
  std::unique_ptr<TDatos_Vornalis_PC> doc = std::make_unique<TDatos_Vornalis_PC>(nullptr);
  std::vector<const TElementoGPS*> todos;
  std::vector<const TElementoGPS*> muestras;
  std::unordered_set<const TElementoGPS*> conjunto;

  Escenario() {
    for (int i = 0; i < kPorColeccion; ++i) {
      auto* t = new TTrack(nullptr);
      doc->tracks.Anyade_Trk(*t, -1, true);
      todos.push_back(t);
      auto* r = new TRuta(nullptr);
      doc->rutas.Anyade(*r, -1, true);
      todos.push_back(r);
    }
    DString msg;
    for (int g = 0; g < kGrupos; ++g) {
      auto* b = new TBalizas(nullptr, tbNormal);
      for (int i = 0; i < kPorColeccion / kGrupos; ++i) {
        auto* w = new TBaliza(nullptr);
        b->Anyade(*w, -1, false);
        todos.push_back(w);
      }
      doc->balizas.Anyade(*b, msg, -1, true);
      todos.push_back(b);

      VectorP<TElementoGPS> miembros(kPorColeccion / kGrupos, 16, false);
      for (int i = 0; i < kPorColeccion / kGrupos; ++i) {
        auto* t = new TTrack(nullptr);
        miembros.Anyade(t, -1);
        todos.push_back(t);
      }
      auto* perfil = new TConjuntoElemsGPS(nullptr);
      perfil->InsertaElems(miembros);
      VectorP<TElementoGPS> uno(1, 1, false);
      uno.Anyade(perfil, -1);
      doc->conjuntos.InsertaElems(uno);
      todos.push_back(perfil);
    }
    conjunto.insert(todos.begin(), todos.end());
    std::mt19937 rng(29);
    std::uniform_int_distribution<size_t> d(0, todos.size() - 1);
    for (int i = 0; i < kMuestras; ++i) muestras.push_back(todos[d(rng)]);
  }
};

Escenario& Datos() {
  static Escenario e;
  return e;
}

template <class F>
double Segundos(F f) {
  const auto t0 = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_Verifica_Objeto(benchmark::State& state) {
  Escenario& e = Datos();
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(e.doc->Verifica_Objeto(e.muestras[i], togTrack));
    i = (i + 1) % e.muestras.size();
  }
  // Both over the whole sample, once more, for the ratio.
  int vivos = 0;
  const double tv = Segundos([&] {
    for (const TElementoGPS* p : e.muestras) vivos += e.doc->Verifica_Objeto(p, togTrack);
  });
  const double ts = Segundos([&] {
    for (int r = 0; r < 1000; ++r)
      for (const TElementoGPS* p : e.muestras) vivos += static_cast<int>(e.conjunto.count(p));
  }) / 1000;
  benchmark::DoNotOptimize(vivos);
  state.counters["elements"] = static_cast<double>(e.todos.size());
  state.counters["ratio"] = tv / ts;
}
BENCHMARK(BM_Verifica_Objeto);

void BM_HashSet(benchmark::State& state) {
  Escenario& e = Datos();
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(e.conjunto.count(e.muestras[i]));
    i = (i + 1) % e.muestras.size();
  }
}
BENCHMARK(BM_HashSet);

}  // namespace

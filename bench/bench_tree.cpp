// The element tree at the size of a large document: 1,000,000 leaves under
// 1,000 containers. Building and destroying it, a modification notice
// climbing from every leaf, the full path of every leaf, and a depth-first
// search for the last leaf.
#include <benchmark/benchmark.h>

#include <memory>

#include "model/tree/elementogps.h"
#include "model/tree/elementogpsvec.h"

namespace {

constexpr int kContenedores = 1000;
constexpr int kHojasPorContenedor = 1000;

class THoja : public TElementoGPS {
 public:
  explicit THoja(TElementoGPS* parent) : TElementoGPS(togPuntVol, parent) {}
};

// A file element, so that every leaf has a full path.
class TFichero : public TElementoGPSvec {
 public:
  explicit TFichero(TElementoGPS* parent) : TElementoGPSvec(togBalizas, parent, true) {}
  bool IsFile() const override { return true; }
};

std::unique_ptr<TElementoGPSvec> Construye() {
  auto root = std::make_unique<TElementoGPSvec>(togVisor, nullptr, true);
  for (int c = 0; c < kContenedores; ++c) {
    auto* file = new TFichero(root.get());
    file->nom = "/data/tracks/file.wpt";
    root->hijos.Anyade(file, -1);
    for (int h = 0; h < kHojasPorContenedor; ++h) {
      auto* leaf = new THoja(file);
      leaf->nom = "W1";
      file->hijos.Anyade(leaf, -1);
    }
  }
  return root;
}

void BM_BuildAndDestroy(benchmark::State& state) {
  for (auto _ : state) {
    auto root = Construye();
    benchmark::DoNotOptimize(root.get());
  }
  state.SetItemsProcessed(state.iterations() * kContenedores * kHojasPorContenedor);
  state.counters["bytes_per_leaf"] = sizeof(THoja);
}
BENCHMARK(BM_BuildAndDestroy)->Unit(benchmark::kMillisecond);

struct Arbol {
  std::unique_ptr<TElementoGPSvec> root = Construye();
  static Arbol& Get() {
    static Arbol a;
    return a;
  }
};

void BM_ModificationNoticeFromEveryLeaf(benchmark::State& state) {
  TElementoGPSvec& root = *Arbol::Get().root;
  for (auto _ : state) {
    for (int c = 0; c < kContenedores; ++c) {
      TElementoGPS* file = root.ElemN(c);
      for (int h = 0; h < kHojasPorContenedor; ++h) file->ElemN(h)->TeModifique(nullptr);
    }
  }
  state.SetItemsProcessed(state.iterations() * kContenedores * kHojasPorContenedor);
}
BENCHMARK(BM_ModificationNoticeFromEveryLeaf)->Unit(benchmark::kMillisecond);

void BM_FullPathOfEveryLeaf(benchmark::State& state) {
  TElementoGPSvec& root = *Arbol::Get().root;
  for (auto _ : state) {
    for (int c = 0; c < kContenedores; ++c) {
      TElementoGPS* file = root.ElemN(c);
      for (int h = 0; h < kHojasPorContenedor; ++h) benchmark::DoNotOptimize(file->ElemN(h)->GetFullPath());
    }
  }
  state.SetItemsProcessed(state.iterations() * kContenedores * kHojasPorContenedor);
}
BENCHMARK(BM_FullPathOfEveryLeaf)->Unit(benchmark::kMillisecond);

void BM_SearchTheLastLeaf(benchmark::State& state) {
  TElementoGPSvec& root = *Arbol::Get().root;
  const TElementoGPS& last = *root.ElemN(kContenedores - 1)->ElemN(kHojasPorContenedor - 1);
  for (auto _ : state) benchmark::DoNotOptimize(root.Busca_Elemento_GPS(last));
  state.SetItemsProcessed(state.iterations() * kContenedores * kHojasPorContenedor);
}
BENCHMARK(BM_SearchTheLastLeaf)->Unit(benchmark::kMillisecond);

}  // namespace

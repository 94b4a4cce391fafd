// Sorting a long element list: 10,000 to 1,000,000 leaves of one container
// by a numeric field, by name (a text field, upper-cased once per element)
// and by distance to a reference point, each from the same shuffled order.
// The leaves answer their values directly, so the time is the sort's own.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "foundation/maths/geopoints.h"
#include "model/fields/paramsretvalcampo.h"
#include "model/tree/elementogps.h"
#include "model/tree/elementogpsvec.h"
#include "model/tree/sortby.h"
#include "model/tree/valcampo.h"

namespace {

constexpr TEnumCampo kCampoNumerico = 707;
constexpr TEnumCampo kCampoNombre = 2700;
constexpr TEnumCampo kCampoDistancia = 713;

class THoja : public TElementoGPS {
 public:
  double valor;
  TPuntoCoord pos;
  THoja(TElementoGPS* parent, double v, double lat) : TElementoGPS(togBaliza, parent), valor(v) {
    pos.Set_x(2.0);
    pos.Set_y(lat);
  }
  bool Retorna_Val_Campo_Global2(TEnumCampo f, TValCampo& v, TParamsRetValCampo& p) override {
    if (f != kCampoNumerico) return TElementoGPS::Retorna_Val_Campo_Global2(f, v, p);
    v.SetDouble(valor);
    return true;
  }
  TPuntoCoord* CoordPtr(int) override { return &pos; }
};

struct Lista {
  std::unique_ptr<TElementoGPSvec> owner = std::make_unique<TElementoGPSvec>(togManagerFiles, nullptr, true);
  std::vector<TElementoGPS*> shuffled;

  explicit Lista(int n) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> value(0.0, 1000.0), lat(40.0, 42.0);
    std::uniform_int_distribution<int> letter('a', 'z');
    owner->hijos.Num_Maximo(n, false);
    for (int i = 0; i < n; ++i) {
      auto* leaf = new THoja(owner.get(), value(rng), lat(rng));
      char name[9];
      for (int k = 0; k < 8; ++k) name[k] = char(k % 2 ? letter(rng) - 32 : letter(rng));
      name[8] = 0;
      leaf->nom = name;
      owner->hijos.Anyade(leaf, -1);
      shuffled.push_back(leaf);
    }
  }
  void Restore() {
    owner->hijos.Vacia(false);
    owner->hijos.Num_Maximo(int(shuffled.size()), false);
    for (TElementoGPS* e : shuffled) owner->hijos.Anyade(e, -1);
  }
};

void Ordena(benchmark::State& state, const TSortBy& by) {
  Lista l(int(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    l.Restore();
    state.ResumeTiming();
    by.Sort(l.owner->hijos);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_SortByNumber(benchmark::State& state) { Ordena(state, TSortBy(kCampoNumerico, 1)); }
void BM_SortByName(benchmark::State& state) { Ordena(state, TSortBy(kCampoNombre, -1)); }
void BM_SortByDistance(benchmark::State& state) {
  TPuntoCoord ref;
  ref.Set_x(2.0);
  ref.Set_y(41.0);
  Ordena(state, TSortBy(kCampoDistancia, 1, ref));
}

BENCHMARK(BM_SortByNumber)->RangeMultiplier(10)->Range(10000, 1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortByName)->RangeMultiplier(10)->Range(10000, 1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortByDistance)->RangeMultiplier(10)->Range(10000, 1000000)->Unit(benchmark::kMillisecond);

}  // namespace

// A burst of 10,000 grouped data-change notifications from four worker
// threads until the views have been told, against Qt's queued calls
// (QMetaObject::invokeMethod) that carry each one to the main thread. The
// controller folds the burst into one delivery; Qt runs every call.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QObject>

#include <atomic>
#include <thread>
#include <vector>

#include "bench/ratio_reporter.h"
#include "controller/core/visor.h"
#include "foundation/runtime/postexecute_pump.h"
#include "foundation/runtime/tickcount.h"

namespace {

constexpr int kHilos = 4;
constexpr int kPorHilo = 2500;

// The grouping interval is passed by stepping this clock, never by waiting.
struct Ticks final : TTickSource {
  std::atomic<double> ms{1e6};
  double NowMs() const override { return ms.load(); }
};

class VisorBench : public TVisor_Vornalis {
 public:
  int vistasAvisadas = 0;
  VisorBench() {
    THooksFormDatos h;
    h.owner = this;
    h.evDatosModificados = [](void* o, TElementoGPS*, EFlgaDatosModificados) {
      ++static_cast<VisorBench*>(o)->vistasAvisadas;
    };
    SetHooksFormDatos(h);
  }
  void OnEventoGPS(long long, long long) override {}
};

template <class F>
void Rafaga(F&& envia) {
  std::vector<std::thread> hilos;
  for (int h = 0; h < kHilos; ++h)
    hilos.emplace_back([&] {
      for (int i = 0; i < kPorHilo; ++i) envia();
    });
  for (auto& t : hilos) t.join();
}

void BM_PostDatosModificados_Agrupados(benchmark::State& state) {
  Ticks ticks;
  SetTickSource(&ticks);
  TPostExecutePump pump;
  VisorBench v;
  TElementoGPS track(togTrack, nullptr);
  for (auto _ : state) {
    ticks.ms = ticks.ms + TVisor_Vornalis_Comun::kIntervaloAgrupadosMs;
    v.vistasAvisadas = 0;
    Rafaga([&] { v.Post_DatosModificados(&track, eDatosModifLimitado); });
    // What came after a delivery waits out the interval: let it pass.
    while (v.vistasAvisadas == 0 || v.DatosModificadosPendiente()) {
      if (pump.Pump() == 0) ticks.ms = ticks.ms + TVisor_Vornalis_Comun::kIntervaloAgrupadosMs;
    }
  }
  state.counters["deliveries"] = v.vistasAvisadas;
  SetTickSource(nullptr);
}
BENCHMARK(BM_PostDatosModificados_Agrupados)->UseRealTime();

void BM_QtInvokeMethodQueued(benchmark::State& state) {
  QObject receptor;
  int vistasAvisadas = 0;
  for (auto _ : state) {
    vistasAvisadas = 0;
    Rafaga([&] { QMetaObject::invokeMethod(&receptor, [&] { ++vistasAvisadas; }, Qt::QueuedConnection); });
    while (vistasAvisadas < kHilos * kPorHilo) QCoreApplication::processEvents();
  }
  state.counters["deliveries"] = vistasAvisadas;
}
BENCHMARK(BM_QtInvokeMethodQueued)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter("10,000 grouped notifications from 4 threads, ours / Qt queued calls",
                         {{"BM_PostDatosModificados_Agrupados/real_time", "BM_QtInvokeMethodQueued/real_time"}});
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}

// Data-change notifications reaching the controller from worker threads:
// delivered through the main thread, a grouped burst folded into one
// delivery at most every 3000 ms, and nothing left behind by a controller
// that goes or a hand-off that fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <set>
#include <thread>
#include <vector>

#include "controller/core/visor.h"
#include "foundation/runtime/postexecute.h"
#include "foundation/runtime/postexecute_pump.h"
#include "foundation/runtime/tickcount.h"

namespace {

constexpr auto kAgrupado = eDatosModifLimitado;

struct Ticks final : TTickSource {
  std::atomic<double> ms{10000.0};
  double NowMs() const override { return ms.load(); }
};

struct Entrega {
  TElementoGPS* e;
  EFlgaDatosModificados flags;
  double tick;
};

// The main form's side: records each delivery; elements in `muertos` are
// no longer held.
class VisorNotif : public TVisor_Vornalis {
 public:
  std::vector<Entrega> entregas;
  std::set<const TElementoGPS*> muertos;
  VisorNotif() {
    THooksFormDatos h;
    h.owner = this;
    h.evDatosModificados = [](void* o, TElementoGPS* e, EFlgaDatosModificados f) {
      auto* v = static_cast<VisorNotif*>(o);
      v->entregas.push_back({e, f, GetTickCountAdvD()});
    };
    SetHooksFormDatos(h);
  }
  void OnEventoGPS(long long, long long) override {}
  bool Verifica_Objeto(const TElementoGPS* e, int) override { return e && !muertos.count(e); }
};

void EnOtroHilo(const std::function<void()>& f) {
  std::thread t(f);
  t.join();
}

class DatosModificados : public ::testing::Test {
 protected:
  Ticks ticks;
  std::unique_ptr<TPostExecutePump> pump;
  std::unique_ptr<VisorNotif> v;
  TElementoGPS track{togTrack, nullptr};
  void SetUp() override {
    SetTickSource(&ticks);
    pump = std::make_unique<TPostExecutePump>();
    v = std::make_unique<VisorNotif>();
  }
  void TearDown() override {
    v.reset();
    pump.reset();
    SetTickSource(nullptr);
  }
  // A grouped notification from a worker, delivered at once: the previous
  // delivery is then at the present tick.
  void EntregaPrevia() {
    EnOtroHilo([&] { v->Post_DatosModificados(&track, kAgrupado); });
    pump->Pump();
    ASSERT_EQ(v->entregas.size(), 1u);
    v->entregas.clear();
  }
};

TEST_F(DatosModificados, TenGroupedWithinASecondFromAWorkerGiveOneDelivery3000msAfterThePrevious) {
  struct Caso {
    double edadPrevia;  // ms since the previous delivery when the burst starts
    double entrega;     // expected delivery, in ms after the previous one
  };
  const Caso casos[] = {{200, 3000}, {2999, 3000}, {5000, 5000}};
  double base = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.edadPrevia);
    base += 100000;
    ticks.ms = base;
    EntregaPrevia();
    ticks.ms = base + c.edadPrevia;
    EnOtroHilo([&] {
      for (int i = 0; i < 10; ++i) {
        v->Post_DatosModificados(&track, kAgrupado);
        ticks.ms = ticks.ms + 90;
      }
    });
    EXPECT_TRUE(v->DatosModificadosPendiente());
    if (base + c.entrega > ticks.ms) {
      ticks.ms = base + c.entrega - 1;
      pump->Pump();
      EXPECT_TRUE(v->entregas.empty());
      ticks.ms = base + c.entrega;
    }
    pump->Pump();
    ASSERT_EQ(v->entregas.size(), 1u);
    EXPECT_EQ(v->entregas[0].tick, std::max(base + c.entrega, base + c.edadPrevia + 900));
    EXPECT_EQ(v->entregas[0].flags, kAgrupado);
    EXPECT_FALSE(v->DatosModificadosPendiente());
    EXPECT_EQ(v->UltimaEntregaDatosMod(), v->entregas[0].tick);
    v->entregas.clear();
  }
}

TEST_F(DatosModificados, PlainOnesRunAtOnceInTheMainThreadAndArePostedFromAWorker) {
  v->Post_DatosModificados(&track, eDatosModifNinguno);
  ASSERT_EQ(v->entregas.size(), 1u);  // before the call returned
  EXPECT_EQ(pump->PendingMessages(), 0);

  EnOtroHilo([&] { v->Post_DatosModificados(nullptr, eDatosModifReconstruyeArbol); });
  EXPECT_EQ(v->entregas.size(), 1u);
  pump->Pump();
  ASSERT_EQ(v->entregas.size(), 2u);
  EXPECT_EQ(v->entregas[1].flags, eDatosModifReconstruyeArbol);
  EXPECT_EQ(v->entregas[1].e, nullptr);
}

TEST_F(DatosModificados, AnElementGoneBeforeDeliveryGoesAsNone) {
  EnOtroHilo([&] { v->Post_DatosModificados(&track, eDatosModifNinguno); });
  v->muertos.insert(&track);
  pump->Pump();
  ASSERT_EQ(v->entregas.size(), 1u);
  EXPECT_EQ(v->entregas[0].e, nullptr);
}

// Four workers posting grouped notifications at the same moment: the check
// of the pending flag and the claim are one step, so only one is posted.
TEST_F(DatosModificados, RacingWorkersPostOneGroupedNotification) {
  for (int ronda = 0; ronda < 20; ++ronda) {
    std::atomic<int> listos{0};
    std::vector<std::thread> hilos;
    for (int h = 0; h < 4; ++h)
      hilos.emplace_back([&] {
        ++listos;
        while (listos.load() < 4) std::this_thread::yield();
        for (int i = 0; i < 50; ++i) v->Post_DatosModificados(&track, kAgrupado);
      });
    for (auto& t : hilos) t.join();
    EXPECT_EQ(PostExecutePendingCount(), 1);
    ticks.ms = ticks.ms + 3000;
    pump->Pump();
    ASSERT_EQ(v->entregas.size(), 1u) << "round " << ronda;
    v->entregas.clear();
  }
}

TEST_F(DatosModificados, AControllerThatGoesTakesItsWaitingNotificationsWithIt) {
  EnOtroHilo([&] {
    v->Post_DatosModificados(&track, eDatosModifNinguno);
    v->Post_DatosModificados(&track, kAgrupado);
  });
  ASSERT_GT(PostExecutePendingCount(), 0);
  v.reset();
  EXPECT_EQ(PostExecutePendingCount(), 0);
  ticks.ms = ticks.ms + 5000;
  pump->Pump();  // nothing runs on the controller that went
}

TEST_F(DatosModificados, AFailedHandOffDoesNotBlockLaterGroupedOnes) {
  pump->Uninstall();
  EnOtroHilo([&] { v->Post_DatosModificados(&track, kAgrupado); });
  EXPECT_FALSE(v->DatosModificadosPendiente());
  pump->Install();
  EnOtroHilo([&] { v->Post_DatosModificados(&track, kAgrupado); });
  ticks.ms = ticks.ms + 3000;
  pump->Pump();
  EXPECT_EQ(v->entregas.size(), 1u);
}

}  // namespace

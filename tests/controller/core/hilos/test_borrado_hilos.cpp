// Deletion requested by worker threads: never done there, always posted to
// the main thread, which checks the element and closes it.

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "controller/core/visor.h"
#include "foundation/runtime/postexecute_pump.h"
#include "foundation/runtime/thread_qor.h"
#include "model/tree/elementlock.h"
#include "tests/model/tree/element_globals.h"

namespace {

class TCarpeta : public TElementoGPSvec {
 public:
  explicit TCarpeta(TElementoGPS* parent) : TElementoGPSvec(togCjtoTracks, parent, true) {}
};

// Closing a file removes it; every close records whether it ran on the
// main thread.
class VisorHilos : public TVisor_Vornalis {
 public:
  const TElementoGPS* raiz = nullptr;
  std::atomic<int> cerrados{0};
  std::atomic<int> fueraDelPrincipal{0};
  std::atomic<int> mapasCerrados{0};

  VisorHilos() {
    TServiciosBorrado& s = ServiciosBorrado();
    s.ctx = this;
    s.closeFile = [](void* c, TElementoGPS& e) {
      auto* v = static_cast<VisorHilos*>(c);
      if (!TThreadQOR::InMainThreadNow()) ++v->fueraDelPrincipal;
      ++v->cerrados;
      return v->Elimina_Objeto(&e, -1, true);
    };
    s.buscaMapa = [](void*, TElementoGPS* e) { return e->Tipo_Obj() == togMapa ? e : nullptr; };
  }
  void OnEventoGPS(long long, long long) override {}
  // Main thread only, as the document's test is.
  bool Verifica_Objeto(const TElementoGPS* e, int) override {
    if (!TThreadQOR::InMainThreadNow()) ++fueraDelPrincipal;
    return e && raiz && e->EsDescendienteDe(*raiz);
  }
  void Click_Command_Popup_Mapas_Cerrar(TElementoGPS*) override { ++mapasCerrados; }
};

TEST(BorradoHilos, RequestsFromWorkersAreCarriedOutOnTheMainThread) {
  TElementGlobals globals;
  TThreadQOR::SetThisAsMainThread();
  TPostExecutePump pump;
  VisorHilos visor;
  auto* carpeta = new TCarpeta(&visor);
  visor.raiz = carpeta;
  constexpr int kHilos = 4, kPorHilo = 25;
  std::vector<TElementoGPS*> elems;
  for (int i = 0; i < kHilos * kPorHilo; ++i) {
    auto* e = new TElementoGPS(i == 0 ? togMapa : togTrack, carpeta);
    carpeta->hijos.Anyade(e, -1);
    elems.push_back(e);
  }

  std::atomic<int> posteados{0};
  std::vector<std::thread> hilos;
  for (int h = 0; h < kHilos; ++h)
    hilos.emplace_back([&, h] {
      for (int i = 0; i < kPorHilo; ++i) {
        // Each element asked twice: the second request finds it gone.
        TElementoGPS* e = elems[h * kPorHilo + i];
        for (int vez = 0; vez < 2; ++vez)
          if (!visor.DeleteElement(e, 1)) ++posteados;
      }
    });
  // The main thread keeps serving while the workers post.
  std::atomic<bool> fin{false};
  std::thread espera([&] {
    for (std::thread& t : hilos) t.join();
    fin = true;
  });
  ASSERT_TRUE(pump.PumpUntil([&] { return fin.load() && PostExecutePendingCount() == 0; }, 20000));
  espera.join();
  pump.Pump();

  EXPECT_EQ(posteados.load(), 2 * kHilos * kPorHilo);
  EXPECT_EQ(visor.fueraDelPrincipal.load(), 0);
  // The mode is not carried: the map is closed as a plain file.
  EXPECT_EQ(visor.mapasCerrados.load(), 0);
  EXPECT_EQ(visor.cerrados.load(), kHilos * kPorHilo);
  EXPECT_EQ(carpeta->Numero(), 0);
  delete carpeta;
}

}  // namespace

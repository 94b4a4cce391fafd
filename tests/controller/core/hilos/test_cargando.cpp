// The placeholder shown while an element's children are fetched on a
// worker: its progress line, and the element held while it exists.

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <thread>
#include <string>

#include "controller/core/elementogpsloading.h"
#include "foundation/coords/configcoords.h"
#include "foundation/runtime/postexecute_pump.h"
#include "model/tree/elementlock.h"
#include "model/tree/obtenhijosparams.h"
#include "tests/model/tree/element_globals.h"

namespace {

// An element whose listing reports the given progress and then waits until
// the test lets it finish.
class TLento : public TElementoGPS {
 public:
  const char* texto = "";
  int64_t posicion = 0;
  std::atomic<bool> informado{false};
  std::atomic<int> modo{-1};
  std::promise<void> seguir;

  TLento() : TElementoGPS(togManagerFiles, nullptr) { nom = "Card"; }
  void SetLoadingNom(DString& out) override { out = "Loading the card"; }
  int ObtenHijos_Adv(VectorP<TElementoGPS>&, TObtenHijosParams* q) override {
    modo = q ? q->modo : -2;
    if (q && q->monitor) {
      q->monitor->text = texto;
      q->monitor->total = 1000;
      q->monitor->position = posicion;
    }
    informado = true;
    seguir.get_future().wait();
    return 0;
  }
};

struct Cargando : ::testing::Test {
  TElementGlobals globals;
  TPostExecutePump pump;
  TLento lento;

  void EsperaInforme() { ASSERT_TRUE(pump.PumpUntil([&] { return lento.informado.load(); }, 10000)); }
};

TEST_F(Cargando, TheRowShowsTheProgressTextAndTheWholePercentage) {
  struct Caso {
    const char* texto;
    int64_t posicion;  // of 1000
    std::string esperado;
  };
  const std::string cargando = Texto_Idioma("Menu", 784, "Loading...");
  const Caso casos[] = {
      {"Reading card", 376, "Reading card 37%"},
      {"", 376, cargando + " 37%"},
      {"Reading card", 9, "Reading card"},  // 0.9 %: no percentage
      {"", 0, cargando},
  };
  for (const Caso& c : casos) {
    TLento lento;
    lento.texto = c.texto;
    lento.posicion = c.posicion;
    {
      TElementoGPSLoading nodo(&lento, nullptr);
      ASSERT_TRUE(pump.PumpUntil([&] { return lento.informado.load(); }, 10000));
      EXPECT_EQ(std::string(nodo.TextoProgreso().c_str()), c.esperado) << c.texto << " " << c.posicion;
      DString descr("old");
      EXPECT_TRUE(nodo.Retorna_Descripcion_Listas(descr, false));
      EXPECT_EQ(std::string(descr.c_str()), c.texto);
      lento.seguir.set_value();
    }
  }
}

// The node takes the element's loading name, asks for a long fetch, holds
// the element until it goes and tells when the fetch has ended.
TEST_F(Cargando, TheElementIsHeldWhileTheNodeExists) {
  {
    TElementoGPSLoading nodo(&lento, nullptr);
    EXPECT_EQ(nodo.GetElem(), &lento);
    EXPECT_STREQ(nodo.nom.c_str(), "Loading the card");
    EXPECT_TRUE(TThreadBlockElem::Held(lento));
    EsperaInforme();
    EXPECT_EQ(lento.modo.load(), 1);
    EXPECT_FALSE(nodo.Hecho());
    lento.seguir.set_value();
    EXPECT_TRUE(pump.PumpUntil([&] { return nodo.Hecho(); }, 10000));
    EXPECT_TRUE(TThreadBlockElem::Held(lento));
  }
  EXPECT_FALSE(TThreadBlockElem::Held(lento));
}

// Going before the fetch ends waits for the worker first.
TEST_F(Cargando, ANodeThatGoesEarlyWaitsForItsWorker) {
  auto nodo = std::make_unique<TElementoGPSLoading>(&lento, nullptr);
  EsperaInforme();
  std::thread soltar([&] { lento.seguir.set_value(); });
  nodo.reset();
  soltar.join();
  EXPECT_FALSE(TThreadBlockElem::Held(lento));
}

}  // namespace

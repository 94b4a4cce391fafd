// The controller's event sinks: GPS events reach the main form's real-time
// handler, command-interface events reach ExecVornalisAPI, and what they
// carry is freed once.

#include <gtest/gtest.h>

#include <thread>
#include <utility>
#include <vector>

#include "controller/core/visor.h"
#include "foundation/runtime/postexecute_pump.h"
#include "foundation/system/eventogps.h"
#include "foundation/text/dstring.h"

namespace {

// The main form as the test plays it: keeps the values and, for its error
// events, takes the text over.
struct Formulario {
  std::vector<std::pair<long long, long long>> eventos;
  std::vector<DString> textos;

  static void MsgTiempoReal2(void* owner, long long wParam, long long lParam) {
    auto* f = static_cast<Formulario*>(owner);
    f->eventos.emplace_back(wParam, lParam);
    auto* texto = reinterpret_cast<DString*>(wParam);
    f->textos.push_back(*texto);
    delete texto;
  }
};

class Visor : public TVisor_Vornaliswin {
 public:
  std::vector<std::pair<int, DString>> comandos;
  bool ExecVornalisAPI(int command, DString& text) override {
    comandos.emplace_back(command, text);
    return true;
  }
};

class EventosVisor : public testing::Test {
 protected:
  TPostExecutePump pump;
  Formulario form;
  Visor visor;
  TEventoGPSb eventoGPS, eventoAPI;

  void SetUp() override {
    visor.SetHooksForm({&form, &Formulario::MsgTiempoReal2});
    visor.Enlaza_EventoGPS(eventoGPS);
    visor.Enlaza_EventoAPI(eventoAPI);
  }
};

// Both texts are the form's: a leak or a second delete fails under the
// sanitizers.
TEST_F(EventosVisor, GpsEventsReachTheFormInOrderWithTheirTexts) {
  std::thread worker([this] {
    eventoGPS.Post_Message(5685, reinterpret_cast<uintptr_t>(new DString("first")), 0);
    eventoGPS.Post_MessageNew(5685, reinterpret_cast<uintptr_t>(new DString("second")), 0);
  });
  worker.join();
  EXPECT_TRUE(pump.PumpUntil([&] { return form.textos.size() == 2; }, 2000));
  ASSERT_EQ(form.textos.size(), 2u);
  EXPECT_STREQ(form.textos[0].c_str(), "first");
  EXPECT_STREQ(form.textos[1].c_str(), "second");
  EXPECT_EQ(form.eventos[1].second, 0);
}

TEST_F(EventosVisor, WithoutTheFormsHookGpsEventsAreDropped) {
  visor.SetHooksForm({});
  DString textoDelMonitor("3 satellites");  // a 5701 text stays the monitor's
  eventoGPS.Post_Message(5701, reinterpret_cast<uintptr_t>(&textoDelMonitor), 1);
  EXPECT_EQ(pump.Pump(), 1);
  EXPECT_TRUE(form.eventos.empty());
}

TEST_F(EventosVisor, CommandEventsReachExecVornalisApiAndTheirTextIsFreed) {
  std::thread worker([this] {
    TEventoGPSb copiaDelHilo;
    copiaDelHilo = eventoAPI;
    copiaDelHilo.Post_Message(17, reinterpret_cast<uintptr_t>(new DString("2.1;41.3")), 0);
    copiaDelHilo.Post_Message(26, reinterpret_cast<uintptr_t>(new DString("")), 0);
  });
  worker.join();
  EXPECT_TRUE(pump.PumpUntil([&] { return visor.comandos.size() == 2; }, 2000));
  ASSERT_EQ(visor.comandos.size(), 2u);
  EXPECT_EQ(visor.comandos[0].first, 17);
  EXPECT_STREQ(visor.comandos[0].second.c_str(), "2.1;41.3");
  EXPECT_EQ(visor.comandos[1].first, 26);
  EXPECT_TRUE(form.eventos.empty());
}

TEST(EventosVisorComun, WithoutAWindowTheControllerCarriesCommandsOutItself) {
  TPostExecutePump pump;
  TVisor_Vornaliswin visor;
  DString texto("x");
  // The document's number, and there is no document.
  EXPECT_FALSE(visor.OnEventoAPI(12, texto));
  TEventoGPSb e;
  visor.Enlaza_EventoAPI(e);
  e.Post_Message(6, reinterpret_cast<uintptr_t>(new DString("/tmp/a.gpx")), 0);
  EXPECT_EQ(pump.Pump(), 1);  // the text is freed all the same
}

}  // namespace

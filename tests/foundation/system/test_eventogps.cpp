// GPS events from worker threads reach their owner on the main thread, in
// order, with what they point to handed over exactly once.

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "foundation/runtime/postexecute_pump.h"
#include "foundation/system/eventogps.h"

namespace {

// The owner's side: records every event; frees the 5685 text, which it owns.
class Receptor : public TBasePostExecute {
 public:
  std::vector<TMensajeGPS> recibidos;
  std::vector<DString> textos;
  std::thread::id hilo;

  void OnEvento(TParamsFuncEvent& params) {
    std::unique_ptr<TMensajeGPS> m = TEventoGPSb::TomaMensaje(params);
    hilo = std::this_thread::get_id();
    recibidos.push_back(*m);
    if (m->msg == 5685) {
      auto* texto = reinterpret_cast<DString*>(m->wParam);
      textos.push_back(*texto);
      delete texto;
    }
  }
};

class EventoGPS : public testing::Test {
 protected:
  TPostExecutePump pump;
  Receptor receptor;
  TEventoGPSb evento;

  void SetUp() override { evento.callback.SetMemberFunc(&receptor, &Receptor::OnEvento); }
};

TEST_F(EventoGPS, EventsFromAWorkerArriveInOrderOnTheMainThread) {
  std::thread worker([this] {
    EXPECT_TRUE(evento.Post_Message(5701, 11, 1));
    EXPECT_TRUE(evento.Post_MessageNew(5202, 1, -22));
    EXPECT_TRUE(evento.Post_Message(5701, 33, 0));
  });
  worker.join();
  EXPECT_TRUE(receptor.recibidos.empty());  // nothing runs before the pump
  EXPECT_TRUE(pump.PumpUntil([&] { return receptor.recibidos.size() == 3; }, 2000));
  EXPECT_EQ(receptor.hilo, std::this_thread::get_id());
  const TMensajeGPS esperados[] = {{11, 1, 5701}, {1, -22, 5202}, {33, 0, 5701}};
  ASSERT_EQ(receptor.recibidos.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(receptor.recibidos[i].msg, esperados[i].msg) << i;
    EXPECT_EQ(receptor.recibidos[i].wParam, esperados[i].wParam) << i;
    EXPECT_EQ(receptor.recibidos[i].lParam, esperados[i].lParam) << i;
  }
}

// A leak or a second delete of the text fails under the sanitizers.
TEST_F(EventoGPS, TheErrorTextIsFreedOnceByTheReceiver) {
  std::thread worker([this] {
    auto* texto = new DString("No answer from the device");
    EXPECT_TRUE(evento.Post_Message(5685, reinterpret_cast<uintptr_t>(texto), 0));
  });
  worker.join();
  pump.PumpUntil([&] { return !receptor.textos.empty(); }, 2000);
  ASSERT_EQ(receptor.textos.size(), 1u);
  EXPECT_STREQ(receptor.textos[0].c_str(), "No answer from the device");
}

TEST_F(EventoGPS, APostOutlivesThePostingObject) {
  {
    TEventoGPSb copia;
    copia = evento;
    EXPECT_TRUE(copia.Post_Message(5701, 7, 1));
  }
  pump.Pump();
  ASSERT_EQ(receptor.recibidos.size(), 1u);
  EXPECT_EQ(receptor.recibidos[0].wParam, 7u);
}

TEST_F(EventoGPS, NothingHandedOffLeavesThePayloadWithTheCaller) {
  TEventoGPSb vacio;
  EXPECT_FALSE(vacio.Post_Message(5701, 1, 1));
  pump.Uninstall();
  auto* texto = new DString("lost?");
  EXPECT_FALSE(evento.Post_Message(5685, reinterpret_cast<uintptr_t>(texto), 0));
  delete texto;
  pump.Install();
  pump.Pump();
  EXPECT_TRUE(receptor.recibidos.empty());
}

}  // namespace

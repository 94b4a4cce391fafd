// The slow-process runner with a window callback of the test's own and the
// main-thread queue pumped by hand. Tasks and windows meet through events,
// never through timing.

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "foundation/runtime/language/idiomagps.h"
#include "foundation/runtime/postexecute_pump.h"
#include "foundation/runtime/tickcount.h"
#include "foundation/text/textlog.h"
#include "model/commands/procesos/procesoslentos.h"
#include "tests/foundation/runtime/language/idioma_gps_file.h"
#include "tests/temp_folder.h"

namespace {

// What the window callback does in mode 0.
enum class EVentana {
  Espera,      // like the progress window: stays until the monitor's end flag
  Cancela,     // the cancel button, then waits like Espera
  NoResponde,  // gives the task up at once
};

struct Llamada {
  int modo;
  bool textoLargo;
  std::string texto;
  void* ventana;  // the slot's value as the call found it
};

struct Ventanas {
  EVentana modal = EVentana::Espera;
  std::mutex lock;
  std::vector<Llamada> llamadas;
  std::vector<std::string> mensajes;
  TEventQOR mostrada;  // a window was shown (mode 0 or 1)
  int ventanaFalsa = 0;

  std::vector<Llamada> Llamadas() {
    std::lock_guard<std::mutex> g(lock);
    return llamadas;
  }
};

bool Ventana(void* user, void*& slot, TMonitorProc*& monitor, const char* texto, const char*, bool& noResponde,
             EModoProcesosLentos modo, bool largo) {
  auto* v = static_cast<Ventanas*>(user);
  {
    std::lock_guard<std::mutex> g(v->lock);
    v->llamadas.push_back({modo, largo, texto ? texto : "", slot});
  }
  if (modo == empl_NoModal) {
    slot = &v->ventanaFalsa;
    v->mostrada.SetEvent();
  } else if (modo == empl_Modal) {
    v->mostrada.SetEvent();
    if (v->modal == EVentana::NoResponde) {
      noResponde = true;
      return false;
    }
    if (v->modal == EVentana::Cancela) monitor->Cancelar();
    while (!monitor->finished) std::this_thread::yield();
  }
  return true;
}

int Mensaje(void* user, const char* texto, const char*, int tipo, int, const char*) {
  auto* v = static_cast<Ventanas*>(user);
  EXPECT_EQ(tipo, 16);
  v->mensajes.push_back(texto);
  return 1;
}

// The task's side: waits for the test's go, or for a stop when asked to.
struct Tarea {
  TEventQOR empezada, seguir;
  bool esperarSeguir = false;
  bool esperarStop = false;
  bool resultado = true;
  const char* error = nullptr;
  const char* lanza = nullptr;
  std::atomic<bool> retornada{false};
  std::thread::id hilo;

  static bool Func(void* d, TStringErr& err, TMonitorProc* m) {
    auto* t = static_cast<Tarea*>(d);
    t->hilo = std::this_thread::get_id();
    t->empezada.SetEvent();
    if (t->esperarSeguir) t->seguir.WaitForSingleObject(TEventQOR::kInfinite);
    if (t->esperarStop)
      while (!m->HayStop()) std::this_thread::yield();
    if (t->lanza) throw t->lanza;
    if (t->error) err = t->error;
    t->retornada = true;
    return t->resultado;
  }
};

class ProcesosLentos : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static TempFolder dir;
    if (!IdiomaDefGPS.cargado) {
      ASSERT_TRUE(idioma_gps_test::Load(dir / "idioma.def"));
    }
  }
  void SetUp() override { SetCallbackProcesosLentos(Ventana, Mensaje, &v_); }
  void TearDown() override {
    EXPECT_TRUE(pump_.PumpUntil([] { return !Procesos_Lentos_On(); }, 10000));
    EndProcesosLentos();
    SetCallbackProcesosLentos(nullptr, nullptr, nullptr);
  }
  // Pumps until the background record is free again.
  bool FondoLibre() {
    return pump_.PumpUntil([] { return !Procesos_Lentos_On(); }, 10000);
  }

  TPostExecutePump pump_;
  Ventanas v_;
};

TEST_F(ProcesosLentos, QuickModalTaskShowsNoWindow) {
  struct Caso {
    bool resultado;
    const char* error;
  };
  for (const Caso c : {Caso{true, nullptr}, Caso{false, "no data"}}) {
    Tarea t;
    t.resultado = c.resultado;
    t.error = c.error;
    TProcesosLentos p(Tarea::Func, &t, "Reading", "Title");
    p.EsperaInicialMs = 60000;  // the task's end cuts the first wait short
    EXPECT_EQ(p.Ejecuta(), c.resultado);
    EXPECT_STREQ(p.Err.c_str(), c.error ? c.error : "");
    p.Err.Reported();
    EXPECT_NE(t.hilo, std::this_thread::get_id());
  }
  for (const Llamada& l : v_.Llamadas()) EXPECT_NE(l.modo, empl_Modal);
  EXPECT_FALSE(Procesos_Lentos_On());
}

TEST_F(ProcesosLentos, LongDescriptionThreshold) {
  for (const size_t n : {size_t(150), size_t(151)}) {
    const std::string texto(n, 'x');
    Tarea t;
    TProcesosLentos p(Tarea::Func, &t, texto.c_str(), "Title");
    p.SinEsperaInicial = true;
    t.esperarSeguir = true;
    std::thread suelta([&] {
      v_.mostrada.WaitForSingleObject(TEventQOR::kInfinite);
      t.seguir.SetEvent();
    });
    EXPECT_TRUE(p.Ejecuta());
    suelta.join();
    const std::vector<Llamada> ll = v_.Llamadas();
    ASSERT_FALSE(ll.empty());
    EXPECT_EQ(ll.front().modo, empl_Modal);
    EXPECT_EQ(ll.front().textoLargo, n > 150) << n;
    EXPECT_EQ(ll.front().texto, texto);
    v_.llamadas.clear();
  }
}

// A cancelled modal task that gives no text reports "operation cancelled";
// with MostrarError the box shows it too.
TEST_F(ProcesosLentos, CancelledModalTaskGivesText81) {
  const std::string cancelada = IdiomaDefGPS.secVeduzIZU[81].c_str();
  for (const bool mostrar : {false, true}) {
    v_.mensajes.clear();
    v_.modal = EVentana::Cancela;
    Tarea t;
    t.esperarStop = true;
    t.resultado = false;
    TProcesosLentos p(Tarea::Func, &t, "Reading", "Title");
    p.SinEsperaInicial = true;
    p.MostrarError = mostrar;
    EXPECT_FALSE(p.Ejecuta());
    EXPECT_EQ(p.Err.c_str(), cancelada);
    p.Err.Reported();
    EXPECT_EQ(v_.mensajes, mostrar ? std::vector<std::string>{cancelada} : std::vector<std::string>{});
  }
}

TEST_F(ProcesosLentos, MostrarErrorWithoutTextShowsNoBox) {
  Tarea t;
  t.resultado = false;
  TProcesosLentos p(Tarea::Func, &t, "Reading", "Title");
  p.MostrarError = true;
  EXPECT_FALSE(p.Ejecuta());
  EXPECT_TRUE(v_.mensajes.empty());
}

TEST_F(ProcesosLentos, ThrowingTaskGivesItsText) {
  Tarea t;
  t.lanza = "disk gone";
  TProcesosLentos p(Tarea::Func, &t, "Reading", "Title");
  p.SinEsperaInicial = true;
  EXPECT_FALSE(p.Ejecuta());
  EXPECT_STREQ(p.Err.c_str(), "Exception TTPL::Execute disk gone");
  p.Err.Reported();
  // A throw skips the end handler: no mode 4.
  for (const Llamada& l : v_.Llamadas()) EXPECT_NE(l.modo, empl_CloseThread);
}

// One background task at a time; modal tasks are not refused meanwhile, and
// once the end is handled a new background task starts.
TEST_F(ProcesosLentos, OneBackgroundTaskAtATime) {
  Tarea primera;
  primera.esperarSeguir = true;
  TProcesosLentos a(Tarea::Func, &primera, "First", "Title");
  a.Modal = false;
  ASSERT_TRUE(a.Ejecuta());
  EXPECT_TRUE(Procesos_Lentos_On());

  Tarea segunda;
  TProcesosLentos b(Tarea::Func, &segunda, "Second", "Title");
  b.Modal = false;
  EXPECT_FALSE(b.Ejecuta());
  EXPECT_STREQ(b.Err.c_str(), "Cannot start a new process because there is an other one on.");
  b.Err.Reported();
  EXPECT_FALSE(segunda.retornada);

  Tarea modal;
  EXPECT_TRUE(Ejecuta_Proceso_Lento(Tarea::Func, &modal, b.Err, "Modal", "Title"));

  primera.seguir.SetEvent();
  ASSERT_TRUE(FondoLibre());
  // The background window was stored in the slot, and mode 4 found it there.
  bool cerrada = false;
  for (const Llamada& l : v_.Llamadas()) cerrada |= l.modo == empl_CloseThread && l.ventana == &v_.ventanaFalsa;
  EXPECT_TRUE(cerrada);

  // Also without a window callback, with its error shown at the end.
  SetCallbackProcesosLentos(nullptr, Mensaje, &v_);
  Tarea tercera;
  tercera.resultado = false;
  tercera.error = "upload failed";
  TProcesosLentos c(Tarea::Func, &tercera, "Third", "Title");
  c.Modal = false;
  c.MostrarError = true;
  EXPECT_TRUE(c.Ejecuta());
  ASSERT_TRUE(FondoLibre());
  EXPECT_EQ(v_.mensajes, std::vector<std::string>{"upload failed"});
}

TEST_F(ProcesosLentos, CancelStopsTheBackgroundTask) {
  Cancel_Procesos_Lentos();  // none running: nothing happens
  Tarea t;
  t.esperarStop = true;
  TProcesosLentos p(Tarea::Func, &t, "Scan", "Title");
  p.Modal = false;
  ASSERT_TRUE(p.Ejecuta());
  t.empezada.WaitForSingleObject(TEventQOR::kInfinite);
  Cancel_Procesos_Lentos();
  EXPECT_TRUE(t.retornada);
  EXPECT_TRUE(FondoLibre());
}

// Without a window callback a modal task still runs on its worker, and the
// caller waits for it.
TEST_F(ProcesosLentos, ModalWithoutWindowCallbackWaitsForTheWorker) {
  SetCallbackProcesosLentos(nullptr, Mensaje, &v_);
  Tarea t;
  t.esperarSeguir = true;
  t.error = "late";
  t.resultado = false;
  std::thread suelta([&] {
    t.empezada.WaitForSingleObject(TEventQOR::kInfinite);
    t.seguir.SetEvent();
  });
  TProcesosLentos p(Tarea::Func, &t, "Reading", "Title");
  p.SinEsperaInicial = true;
  EXPECT_FALSE(p.Ejecuta());
  suelta.join();
  EXPECT_STREQ(p.Err.c_str(), "late");
  p.Err.Reported();
  EXPECT_NE(t.hilo, std::this_thread::get_id());
}

// Outside the main thread the task runs right there, without a window, even
// as a background task.
TEST_F(ProcesosLentos, RequestOutsideTheMainThreadRunsDirectly) {
  for (const bool modal : {true, false}) {
    Tarea t;
    bool r = false;
    std::thread::id llamante;
    std::thread hilo([&] {
      llamante = std::this_thread::get_id();
      TProcesosLentos p(Tarea::Func, &t, "Reading", "Title");
      p.Modal = modal;
      r = p.Ejecuta();
    });
    hilo.join();
    EXPECT_TRUE(r);
    EXPECT_EQ(t.hilo, llamante);
  }
  EXPECT_TRUE(v_.Llamadas().empty());
  EXPECT_FALSE(Procesos_Lentos_On());
}

TEST_F(ProcesosLentos, WindowOnlyUseSendsModes1And3) {
  TMonitorProc m;
  TProcesosLentos p(static_cast<TFuncProcesosLentos>(nullptr), nullptr, "Connecting", "Title");
  p.StartWindow(&m);
  p.EndWindow(&m);
  const std::vector<Llamada> ll = v_.Llamadas();
  ASSERT_EQ(ll.size(), 2u);
  EXPECT_EQ(ll[0].modo, empl_NoModal);
  EXPECT_EQ(ll[1].modo, empl_EndWindow);
  EXPECT_EQ(ll[1].ventana, nullptr);  // a local slot each time
  EXPECT_EQ(ll[1].texto, "Connecting");
}

TEST_F(ProcesosLentos, DirectCallPassesTheCallersMonitor) {
  TMonitorProc propio;
  TMonitorProc* visto = nullptr;
  auto f = [](void* d, TStringErr&, TMonitorProc* m) {
    *static_cast<TMonitorProc**>(d) = m;
    return true;
  };
  TStringErr_i err;
  EXPECT_TRUE(Ejecuta_Proceso_Lento(f, &visto, err, "Reading", "Title", false, &propio));
  EXPECT_EQ(visto, &propio);
}

// A failed task's error reaches the caller's carrier, which keeps its own
// reporting choice: the request logs the error once, and only a carrier
// that reports adds its own line.
TEST_F(ProcesosLentos, FailedTaskErrorIsReportedAsTheCallerChose) {
  static std::atomic<int> reportes{0};
  const TextLogSink antes = SetTextLogSink([](TextLogRoute route, int, const char*, int) {
    if (route == TextLogRoute::Report) ++reportes;
  });
  auto f = [](void*, TStringErr& e, TMonitorProc*) {
    e = "Broken file";
    return false;
  };
  for (const bool informa : {false, true}) {
    reportes = 0;
    {
      TStringErr err(informa ? eNotReported : eReported);
      EXPECT_FALSE(Ejecuta_Proceso_Lento(f, nullptr, err, "Reading", "Title", false, nullptr));
      EXPECT_STREQ(err.c_str(), "Broken file");
    }
    EXPECT_EQ(reportes.load(), informa ? 2 : 1) << informa;
  }
  SetTextLogSink(antes);
}

TEST_F(ProcesosLentos, EventTaskReturnsTheEventsResult) {
  for (const int resultado : {0, 1}) {
    TFuncEvent ev([](TParamsFuncEvent& p) {
      p.event->result = *static_cast<int*>(p.user);
      EXPECT_NE(p.event->monitor, nullptr);
    }, const_cast<int*>(&resultado));
    TStringErr_i err;
    EXPECT_EQ(Ejecuta_Proceso_Lento(ev, err, "Reading", "Title"), resultado != 0);
  }
}

// The window gives up on a task that ignores the stop: the run returns at
// once, and the abandoned worker, ending later, still finds its monitor and
// end event alive (ASan reports a use after free otherwise).
TEST_F(ProcesosLentos, NotRespondingTaskOutlivesItsRun) {
  v_.modal = EVentana::NoResponde;
  Tarea t;
  t.esperarSeguir = true;
  TProcesosLentos p(Tarea::Func, &t, "Reading", "Title");
  p.SinEsperaInicial = true;
  EXPECT_FALSE(p.Ejecuta());
  EXPECT_STREQ(p.Err.c_str(), "The thread does not respond");
  p.Err.Reported();
  EXPECT_FALSE(Procesos_Lentos_On());
  EXPECT_FALSE(t.retornada);

  // Its end reaches the main thread, which frees the worker.
  t.seguir.SetEvent();
  int atendidas = 0;
  for (int i = 0; i < 1000 && atendidas == 0; ++i) atendidas += pump_.WaitAndPump(10);
  EXPECT_EQ(atendidas, 1);
  EXPECT_TRUE(t.retornada);
}

TEST(ProcesosLentosCB, RunsTheTaskAndCallsTheEndInTheMainThread) {
  TPostExecutePump pump;
  Tarea t;
  struct Fin {
    int llamadas = 0;
    void* u1 = nullptr;
    void* u2 = nullptr;
  } fin;
  int otro = 0;
  TProcesosLentosCB cb(Tarea::Func, &t);
  cb.FuncFin = [](void* u1, void* u2, bool ok) {
    auto* f = static_cast<Fin*>(u1);
    f->llamadas++;
    f->u2 = u2;
    EXPECT_TRUE(ok);
  };
  cb.UserFin1 = &fin;
  cb.UserFin2 = &otro;
  ASSERT_TRUE(cb.Start());
  ASSERT_TRUE(pump.PumpUntil([&] { return fin.llamadas == 1; }, 10000));
  EXPECT_EQ(fin.u2, &otro);
}

// The destructor stops the task, waits for it, and withdraws its end
// callback.
TEST(ProcesosLentosCB, DestructorStopsTheTaskAndDropsTheEnd) {
  TPostExecutePump pump;
  Tarea t;
  t.esperarStop = true;
  int llamadas = 0;
  {
    TProcesosLentosCB cb(Tarea::Func, &t);
    cb.FuncFin = [](void* u, void*, bool) { ++*static_cast<int*>(u); };
    cb.UserFin1 = &llamadas;
    ASSERT_TRUE(cb.Start());
    t.empezada.WaitForSingleObject(TEventQOR::kInfinite);
    EXPECT_FALSE(cb.Acabado());
  }
  EXPECT_TRUE(t.retornada);
  pump.Pump();
  EXPECT_EQ(llamadas, 0);
}

// A task that ignores the stop: the destructor gives up after its rounds and
// leaves the thread and its monitor to the thread itself, which is deleted
// once it has ended (ASan reports a use after free or a leak otherwise).
TEST(ProcesosLentosCB, DestructorGivesUpWithoutFreeingTheRunningThread) {
  struct TTicks final : TTickSource {
    std::atomic<double> ms{0.0};
    double NowMs() const override { return ms.load(); }
  } ticks;
  SetTickSource(&ticks);
  TPostExecutePump pump;
  const int rondas = TProcesosLentosCB::RondasEspera;
  TProcesosLentosCB::RondasEspera = 3;
  Tarea t;
  t.esperarSeguir = true;
  {
    TProcesosLentosCB cb(Tarea::Func, &t);
    ASSERT_TRUE(cb.Start());
    t.empezada.WaitForSingleObject(TEventQOR::kInfinite);
  }
  TProcesosLentosCB::RondasEspera = rondas;
  EXPECT_FALSE(t.retornada);
  t.seguir.SetEvent();
  ASSERT_TRUE(pump.PumpUntil([] { return GetThreadsToDelete()->Count() == 1; }, 10000));
  pump.Pump();
  ticks.ms = ticks.ms + TListaThreadsToDelete::kDelayMs + 1;
  EXPECT_TRUE(pump.PumpUntil([] { return GetThreadsToDelete()->Count() == 0; }, 10000));
  SetTickSource(nullptr);
}

}  // namespace

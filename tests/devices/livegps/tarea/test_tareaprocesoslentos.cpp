// The slow-task worker: every way a task can end reaches the starter as a
// result and a text, and the worker is never freed under its thread.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "devices/livegps/tarea/tareaprocesoslentos.h"
#include "foundation/runtime/locks.h"
#include "foundation/runtime/monitor.h"

namespace {

struct TObjeto : TObjetoBorrarProcesosLentos {
  explicit TObjeto(bool& borrado) : borrado_(borrado) {}
  ~TObjeto() override { borrado_ = true; }
  bool& borrado_;
};

enum class EFin { Verdadero, Falso, LanzaTexto, LanzaDString, LanzaStd, LanzaOtro };

bool Tarea(void* datos, TStringErr& err, TMonitorProc*) {
  switch (*static_cast<EFin*>(datos)) {
    case EFin::Verdadero:
      return true;
    case EFin::Falso:
      err = "no data";
      return false;
    case EFin::LanzaTexto:
      throw "boom";
    case EFin::LanzaDString:
      throw DString("dstring boom");
    case EFin::LanzaStd:
      throw std::runtime_error("std boom");
    case EFin::LanzaOtro:
      throw 7;
  }
  return false;
}

struct Caso {
  EFin fin;
  bool resultado;
  const char* error;
  bool finLlamado;  // end event called and object deleted
};

class TareaFin : public ::testing::TestWithParam<Caso> {};

TEST_P(TareaFin, ResultTextEndEventAndObject) {
  const Caso c = GetParam();
  EFin fin = c.fin;
  TMonitorProc monitor;
  bool borrado = false, finLlamado = false;
  auto* objeto = new TObjeto(borrado);
  {
    TTareaProcesosLentos t;
    t.Func = Tarea;
    t.Datos = &fin;
    t.Monitor = &monitor;
    t.ObjetoBorrar = objeto;
    t.EventoFin = TFuncEvent([](TParamsFuncEvent& p) { *static_cast<bool*>(p.user) = true; }, &finLlamado);
    ASSERT_TRUE(t.Start());
    t.WaitForExit(-1);
    EXPECT_TRUE(t.Hecho.load());
    EXPECT_TRUE(t.Acabado.load());
    EXPECT_EQ(t.Resultado, c.resultado);
    EXPECT_STREQ(t.Err.c_str(), c.error);
    EXPECT_TRUE(bool(monitor.finished));
    EXPECT_EQ(finLlamado, c.finLlamado);
    EXPECT_EQ(borrado, c.finLlamado);
    if (!c.finLlamado) {
      EXPECT_EQ(t.ObjetoBorrar, objeto);
    }
  }
  if (!borrado) delete objeto;  // not the worker's to free after a throw
}

INSTANTIATE_TEST_SUITE_P(
    Fines, TareaFin,
    ::testing::Values(Caso{EFin::Verdadero, true, "", true}, Caso{EFin::Falso, false, "no data", true},
                      Caso{EFin::LanzaTexto, false, "Exception TTPL::Execute boom", false},
                      Caso{EFin::LanzaDString, false, "Exception TTPL::Execute dstring boom", false},
                      Caso{EFin::LanzaStd, false, "Exception TTPL::Execute std boom", false},
                      Caso{EFin::LanzaOtro, false, "Undefined error in TTPL::Execute", false}));

// The destructor waits for a task still running rather than freeing the
// worker under it (ASan reports a use after free otherwise).
TEST(Tarea, DestructorWaitsForTheRunningTask) {
  struct Estado {
    TEventQOR empezada, seguir;
    std::atomic<bool> retornada{false};
  } e;
  auto* t = new TTareaProcesosLentos;
  t->Datos = &e;
  t->Func = [](void* d, TStringErr&, TMonitorProc*) {
    auto* s = static_cast<Estado*>(d);
    s->empezada.SetEvent();
    s->seguir.WaitForSingleObject(TEventQOR::kInfinite);
    s->retornada = true;
    return true;
  };
  ASSERT_TRUE(t->Start());
  e.empezada.WaitForSingleObject(TEventQOR::kInfinite);
  std::thread suelta([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    e.seguir.SetEvent();
  });
  delete t;
  EXPECT_TRUE(e.retornada.load());
  suelta.join();
}

}  // namespace

// A field change on the selection runs as one slow task in the runner's
// worker thread, behind the progress window (a window callback of the
// test's own), with the main-thread queue pumped by hand.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "foundation/runtime/language/idiomagps.h"
#include "foundation/runtime/postexecute_pump.h"
#include "model/commands/procesos/procesoslentos.h"
#include "tests/foundation/runtime/language/idioma_gps_file.h"
#include "tests/model/commands/multisel/multisel_fixture.h"
#include "tests/temp_folder.h"

namespace {

struct Ventana {
  TEventQOR mostrada;
  std::string texto, titulo;
  int64_t pasos = -1;
  bool cancelar = false;

  static bool Func(void* user, void*&, TMonitorProc*& monitor, const char* texto, const char* titulo, bool&,
                   EModoProcesosLentos modo, bool) {
    auto* v = static_cast<Ventana*>(user);
    if (modo != empl_Modal) return true;
    v->texto = texto ? texto : "";
    v->titulo = titulo ? titulo : "";
    if (v->cancelar) monitor->Cancelar();
    v->mostrada.SetEvent();
    while (!monitor->finished) std::this_thread::yield();
    v->pasos = monitor->total;
    return true;
  }
  static int Mensaje(void*, const char*, const char*, int, int, const char*) { return 1; }
};

class MultiSelCampoGlobal : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static TempFolder dir;
    if (!IdiomaDefGPS.cargado) {
      ASSERT_TRUE(idioma_gps_test::Load(dir / "idioma.def"));
    }
  }
  void SetUp() override { SetCallbackProcesosLentos(Ventana::Func, Ventana::Mensaje, &ventana_); }
  void TearDown() override {
    EXPECT_TRUE(pump_.PumpUntil([] { return !Procesos_Lentos_On(); }, 10000));
    EndProcesosLentos();
    SetCallbackProcesosLentos(nullptr, nullptr, nullptr);
  }

  TPostExecutePump pump_;
  Ventana ventana_;
};

TEST_F(MultiSelCampoGlobal, EveryMemberGetsTheValueInTheWorkerAndOneRefusalStopsNothing) {
  TTrackPrueba a(nullptr, "a"), b(nullptr, "b"), c(nullptr, "c");
  b.aceptaCambio = false;
  // The first member waits for the progress window, so the window shows.
  a.alCambiar = [this] { ventana_.mostrada.WaitForSingleObject(TEventQOR::kInfinite); };
  TElementoGPSMultipleProps m;
  EXPECT_EQ(m.Anyade(a), m.Base());
  EXPECT_EQ(m.Anyade(b), m.Base() + 1);
  m.Anyade(c);
  TValCampo v;
  v.SetDouble(12.5);
  TStringErr err(eReported);
  EXPECT_TRUE(m.Modifica_Campo_Global2(kCampoDistancia, v, err));
  for (TTrackPrueba* t : {&a, &b, &c}) {
    EXPECT_EQ(t->cambios.load(), 1) << Txt(t->nom);
    EXPECT_NE(t->hiloCambio, std::this_thread::get_id()) << Txt(t->nom);
  }
  EXPECT_EQ(a.valorCambio, 12.5);
  EXPECT_EQ(c.valorCambio, 12.5);
  EXPECT_EQ(ventana_.texto, Txt(IdiomaDefGPS.secMenu[1400]));
  EXPECT_EQ(ventana_.titulo, Txt(IdiomaDefGPS.secVeduzIZU[1]));
  EXPECT_EQ(ventana_.pasos, 3);
}

TEST_F(MultiSelCampoGlobal, NoMemberTakingTheValueFailsWithTheirText) {
  TTrackPrueba a(nullptr, "a"), b(nullptr, "b");
  a.aceptaCambio = b.aceptaCambio = false;
  TElementoGPSMultipleProps m;
  m.Anyade(a);
  m.Anyade(b);
  TValCampo v;
  TStringErr err(eReported);
  EXPECT_FALSE(m.Modifica_Campo_Global2(kCampoDistancia, v, err));
  EXPECT_EQ(Txt(err), "refused");
  EXPECT_EQ(a.cambios + b.cambios, 2);
}

// The runner asks every task to heed the window's cancel button.
TEST_F(MultiSelCampoGlobal, CancellingStopsBeforeTheRemainingMembers) {
  TTrackPrueba a(nullptr, "a"), b(nullptr, "b");
  ventana_.cancelar = true;
  a.alCambiar = [this] { ventana_.mostrada.WaitForSingleObject(TEventQOR::kInfinite); };
  TElementoGPSMultipleProps m;
  m.Anyade(a);
  m.Anyade(b);
  TValCampo v;
  TStringErr err(eReported);
  EXPECT_TRUE(m.Modifica_Campo_Global2(kCampoDistancia, v, err));
  EXPECT_EQ(a.cambios.load(), 1);
  EXPECT_EQ(b.cambios.load(), 0);
}

TEST_F(MultiSelCampoGlobal, EmptySelectionChangesNothing) {
  TElementoGPSMultipleProps m;
  TValCampo v;
  TStringErr err(eReported);
  EXPECT_FALSE(m.Modifica_Campo_Global2(kCampoDistancia, v, err));
}

}  // namespace

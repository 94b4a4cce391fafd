// The main form's timers and repaint loop, further map views and the map
// view sized exactly.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "controller/core/visor.h"
#include "controller/core/visor_arranque.h"
#include "foundation/coords/proyeccion.h"
#include "foundation/drawing/vornalis/idc_vornalis.h"
#include "foundation/maths/geopoints.h"
#include "foundation/runtime/postexecute_pump.h"
#include "foundation/runtime/tickcount.h"
#include "model/config/config.h"
#include "tests/qt_app.h"
#include "tests/temp_folder.h"
#include "tests/ui/mainwindow/mainform/ajustes_prueba.h"
#include "ui/mainwindow/frame2d/cframe2d.h"
#include "ui/mainwindow/frame2d/frame2d.h"
#include "ui/mainwindow/frames/gestorforms.h"
#include "ui/mainwindow/mainform/mainform.h"

namespace vistas_test {

// A frame with moving content: it asks for ticks a number of times and can
// run a step inside the loop.
class FrameAnimado : public TFrameFlotante {
 public:
  FrameAnimado() : w_(new QWidget) {}
  ~FrameAnimado() override { delete w_.data(); }
  void GetTitle(DString& t) override { t = "animado"; }
  EPosFrames GetDefaultPos() override { return epfInferior; }
  QWidget* GetFrame() override { return w_.data(); }
  bool GetFrameName(DString&) override { return false; }
  bool EvTimer() override {
    ++ticks;
    if (paso) paso();
    return ticks < ticksPedidos;
  }
  int ticks = 0, ticksPedidos = 0;
  std::function<void()> paso;

 private:
  QPointer<QWidget> w_;
};

// The properties and calibration frames, as their subsystems register them.
class FrameProps : public FrameAnimado {
 public:
  void Set_Seleccionado(TElementoGPS* e, int64_t) override { mostrado = e; }
  TElementoGPS* mostrado = nullptr;
};
class FrameCalibrar : public FrameAnimado {};
TFrameFlotante* CreaProps(TAForm_VeduzIZU&) { return new FrameProps; }
TFrameFlotante* CreaCalibrar(TAForm_VeduzIZU&) { return new FrameCalibrar; }

class Elemento : public TElementoGPS {
 public:
  Elemento() : TElementoGPS(togBaliza, nullptr) {}
};

class Vistas : public testing::Test {
 protected:
  void SetUp() override {
    vornalis_test::WidgetApp();
    ASSERT_TRUE(dir.ok());
    TAForm_VeduzIZU::NuevaEjecucion();
    config = AjustesDePrueba(dir);
    PonAjustePrueba("Windows", "Mostrar_Aviso_Cerrar", "0");
    TServiciosVisor s;
    s.idiomaCargado = true;
    s.leeDatums = [](DString&) { return true; };
    s.initProyecciones = [](DString&) { return true; };
    s.guardarTodo = [](bool) { return true; };
    Instala_Servicios_Visor(s);
    TAForm_VeduzIZU::RegistraFrameForm(TAForm_VeduzIZU::efPropiedades, &typeid(FrameProps), &CreaProps);
    TAForm_VeduzIZU::RegistraFrameForm(TAForm_VeduzIZU::efCalibrarInferior, &typeid(FrameCalibrar), &CreaCalibrar);
    form = std::make_unique<TAForm_VeduzIZU>();
    ASSERT_TRUE(form->Construido());
    form->FormCreate();
    form->ActivateSplash();
    pump.Pump();
  }
  void TearDown() override {
    form.reset();
    pump.Pump();
    CPU100Loop = TCPU100Loop();
    TAForm_VeduzIZU::RegistraFrameForm(TAForm_VeduzIZU::efPropiedades, nullptr, nullptr);
    TAForm_VeduzIZU::RegistraFrameForm(TAForm_VeduzIZU::efCalibrarInferior, nullptr, nullptr);
    Instala_Servicios_Visor({});
    Config = nullptr;
    config.reset();
  }
  FrameAnimado* Animado(int ticks) {
    auto* f = new FrameAnimado;
    f->ticksPedidos = ticks;
    form->EvMuestraFrame(nullptr, f);
    return f;
  }
  std::vector<int> Numeros() {
    std::vector<int> n;
    for (TFrame_2D* f : form->Frames2D()) n.push_back(f->Get_nFrame());
    return n;
  }
  TCFrame_2D* Vista(int n) {
    for (TFrame_2D* f : form->Frames2D())
      if (f->Get_nFrame() == n) return &f->CFrame();
    return nullptr;
  }

  TempFolder dir;
  TPostExecutePump pump;
  std::unique_ptr<TConfig> config;
  std::unique_ptr<TAForm_VeduzIZU> form;
};

TEST_F(Vistas, TheTimersStartAsTheFormDeclaresThem) {
  struct Caso {
    QTimer* timer;
    int ms;
    bool activo;
  };
  const Caso casos[] = {{form->TimerPlay, 20, false}, {form->TimerBeat, 1000, true}, {form->TimerJoystick, 5000, true}};
  for (const Caso& c : casos) {
    EXPECT_EQ(c.timer->interval(), c.ms) << c.timer->objectName().toStdString();
    EXPECT_EQ(c.timer->isActive(), c.activo) << c.timer->objectName().toStdString();
  }
}

TEST_F(Vistas, ThePlayTimerStopsItselfWhenNoFrameNeedsTicks) {
  FrameAnimado* f = Animado(2);
  form->StartTimerPlay(nullptr, false);
  EXPECT_TRUE(form->TimerPlay->isActive());
  EXPECT_EQ(form->TimerPlay->interval(), 300);
  form->TimerPlayTimer(form->TimerPlay);
  EXPECT_TRUE(form->TimerPlay->isActive()) << "the frame still moves";
  form->TimerPlayTimer(form->TimerPlay);
  EXPECT_FALSE(form->TimerPlay->isActive());
  EXPECT_EQ(f->ticks, 2);
}

TEST_F(Vistas, TheRepaintLoopRunsUntilNoFrameNeedsTicksAndNeverNests) {
  FrameAnimado* f = Animado(3);
  int anidados = 0;
  f->paso = [&] {
    // A second entry while the loop runs returns at once.
    form->peEnterLoopCPU100(nullptr);
    ++anidados;
  };
  EXPECT_TRUE(form->StartTimerPlay(nullptr, true));
  EXPECT_FALSE(form->HayTimerPlayOn(nullptr)) << "the loop starts on the next turn";
  EXPECT_EQ(pump.Pump(), 1);
  EXPECT_EQ(f->ticks, 3);
  EXPECT_EQ(anidados, 3);
  EXPECT_FALSE(CPU100Loop.running);
  EXPECT_FALSE(CPU100Loop.stopRequested) << "it can start again";
}

TEST_F(Vistas, ClosingTheWindowEndsTheLoopAtItsNextTurn) {
  FrameAnimado* f = Animado(1000);
  f->paso = [&] {
    if (f->ticks == 2) form->FormClose();
  };
  form->EnterLoopCPU100();
  EXPECT_EQ(f->ticks, 2);
  EXPECT_TRUE(CPU100Loop.closing);
  EXPECT_FALSE(CPU100Loop.running);
}

TEST_F(Vistas, TheJoystickTimerWaitsForItsSecondTickAndFallsBackWhenSwitchedOff) {
  QTimer* t = form->TimerJoystick;
  form->TimerJoystickTimer(t);
  EXPECT_EQ(form->TicksJoystick(), 0u) << "nothing at all while joystick control is off";
  PonAjustePrueba("General", "usar_Joystick", "1");
  form->TimerJoystickTimer(t);
  EXPECT_EQ(form->TicksJoystick(), 1u);
  EXPECT_EQ(t->interval(), 5000);
  // The view's joystick settings are off: a slow timer keeps its interval,
  // a fast one falls back to a second.
  form->TimerJoystickTimer(t);
  EXPECT_EQ(t->interval(), 5000);
  t->setInterval(10);
  form->TimerJoystickTimer(t);
  EXPECT_EQ(t->interval(), 1000);
}

TEST_F(Vistas, TheMainMapViewGetsExactlyTheSizeAsked) {
  // The status bar's fixed panels would keep the window wider than this.
  form->StatusBarGPS->hide();
  form->resize(1000, 800);
  form->show();
  QApplication::processEvents();
  form->SetViewportMapSize(800, 600);
  QApplication::processEvents();
  EXPECT_EQ(form->Frame2D()->PaintBoxGPS().Width(), 800);
  EXPECT_EQ(form->Frame2D()->PaintBoxGPS().Height(), 600);
  form->SetViewportMapSize(640, 480);
  QApplication::processEvents();
  EXPECT_EQ(form->Frame2D()->PaintBoxGPS().Width(), 640);
  EXPECT_EQ(form->Frame2D()->PaintBoxGPS().Height(), 480);
}

TEST_F(Vistas, ANewViewTakesTheLowestFreeNumber) {
  EXPECT_EQ(Numeros(), std::vector<int>{1});
  form->Click_Command_Vistas_Abrir_Segunda_Vista(false);
  form->Click_Command_Vistas_Abrir_Segunda_Vista(false);
  EXPECT_EQ(Numeros(), (std::vector<int>{1, 2, 3}));
  ASSERT_TRUE(form->Cierra_Frame_new(Vista(2), true, true, false));
  pump.Pump();
  EXPECT_EQ(Numeros(), (std::vector<int>{1, 3}));
  form->Click_Command_Vistas_Abrir_Segunda_Vista(true);
  EXPECT_EQ(Numeros(), (std::vector<int>{1, 3, 2}));
}

TEST_F(Vistas, ASecondViewCopiesTheMainViewsCentreAndScaleExactly) {
  form->resize(1000, 800);
  form->show();
  QApplication::processEvents();
  IDC_Vornalis* principal = form->Visor()->Vista2D();
  TProyeccion p;
  ASSERT_TRUE(p.Set_Proyeccion(DString("UTM 31N")));
  principal->Set_Proyeccion(p);
  TPuntoCoord c;
  c.Set_x(2.1734);
  c.Set_y(41.3851);
  principal->Posiciona_Centro_y_Escala(c, 3.5f);
  TPuntoCoord c1;
  float e1 = 0;
  ASSERT_TRUE(principal->Get_Centro_y_Escala(c1, e1));

  form->Click_Command_Vistas_Abrir_Segunda_Vista(false);
  QApplication::processEvents();
  TCFrame_2D* segunda = Vista(2);
  ASSERT_NE(segunda, nullptr);
  TVisor_Vornaliswin* visor2 = segunda->Frame()->Visor();
  ASSERT_NE(visor2, nullptr);
  EXPECT_NE(visor2, form->Visor()) << "the new view has its own controller";
  EXPECT_EQ(visor2->GetDatos(), form->Visor()->GetDatos()) << "over the same document";
  TPuntoCoord c2;
  float e2 = 0;
  ASSERT_TRUE(visor2->Vista2D()->Get_Centro_y_Escala(c2, e2));
  EXPECT_EQ(c2.Get_x(), c1.Get_x());
  EXPECT_EQ(c2.Get_y(), c1.Get_y());
  EXPECT_EQ(e2, e1);
}

TEST_F(Vistas, TheControllersPlayTimerAndFrameQuestionsReachTheForm) {
  TVisor_Vornaliswin* v = form->Visor();
  EXPECT_TRUE(v->StartTimerPlay(false));
  EXPECT_TRUE(form->TimerPlay->isActive());
  EXPECT_FALSE(v->HayTimerPlayOn());
  EXPECT_EQ(v->isFrameOn(static_cast<TComandasVornalis>(151), nullptr), nullptr);
}

TEST_F(Vistas, ThePropertiesCommandShowsTheSelectionAndItsFlagClosesThePanel) {
  Elemento e;
  form->Click_Command_Popup_Vistas_Ver_Propiedades___2(0);
  EXPECT_EQ(form->BuscaFrameForm(TAForm_VeduzIZU::efPropiedades), nullptr) << "nothing selected, nothing shown";
  form->Visor()->SetObjetoSeleccionado(&e, -1, false);
  form->Click_Command_Popup_Vistas_Ver_Propiedades___2(0);
  auto* props = dynamic_cast<FrameProps*>(form->BuscaFrameForm(TAForm_VeduzIZU::efPropiedades));
  ASSERT_NE(props, nullptr);
  EXPECT_EQ(props->mostrado, &e);
  form->Click_Command_Popup_Vistas_Ver_Propiedades___2(0x40);
  EXPECT_EQ(form->BuscaFrameForm(TAForm_VeduzIZU::efPropiedades), nullptr);
  form->Visor()->SetObjetoSeleccionado(nullptr, -1, false);
}

TEST_F(Vistas, CalibrationModeLeavesOnlyTheMainMapViewAndItsFrame) {
  Animado(1);
  form->Click_Command_Vistas_Abrir_Segunda_Vista(false);
  Elemento mapa;
  form->Set_Modo_Calibracion(true, &mapa, false);
  pump.Pump();
  EXPECT_EQ(Numeros(), std::vector<int>{1});
  ASSERT_EQ(form->Gestor()->NumeroControladores(), 2);
  EXPECT_NE(form->BuscaFrameForm(TAForm_VeduzIZU::efCalibrarInferior), nullptr);
  EXPECT_TRUE(form->Visor()->calibrandoMapa);
  form->Set_Modo_Calibracion(false, nullptr, false);
  EXPECT_EQ(form->BuscaFrameForm(TAForm_VeduzIZU::efCalibrarInferior), nullptr);
  EXPECT_FALSE(form->Visor()->calibrandoMapa);
}

}  // namespace vistas_test

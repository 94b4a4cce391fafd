// What the controller and the map frame ask of the main window, and the
// form's own view and file commands: where a data notice goes and when,
// frames found by kind, command states while calibrating, full screen, the
// replay delay, closing all data and exit with shut-down.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "controller/core/visor.h"
#include "controller/core/visor_arranque.h"
#include "foundation/files/nom_fitx.h"
#include "foundation/runtime/diftemps.h"
#include "foundation/runtime/postexecute_pump.h"
#include "foundation/system/messagebox.h"
#include "model/commands/comandas/comando.h"
#include "model/config/config.h"
#include "tests/qt_app.h"
#include "tests/temp_folder.h"
#include "tests/ui/mainwindow/mainform/ajustes_prueba.h"
#include "ui/dialogs/inputdlgs.h"
#include "elements/tracks/ruta.h"
#include "elements/tracks/track/track.h"
#include "foundation/text/stringerr.h"
#include "ui/mainwindow/documento/datosvornalis_pcwin.h"
#include "ui/mainwindow/frames/gestorforms.h"
#include "ui/mainwindow/mainform/mainform.h"
#include "ui/mainwindow/msgbox/messageboxgps.h"
#include "ui/toolbars/marco/marco.h"

namespace callbacks_test {

std::vector<std::string> pasos;
std::vector<std::string> cajas;
bool guardarOk = true;
bool apagadoOk = true;
int respuestaCaja = 6;
int bitsCheck = 0;  // answer bits of the check-box window

// A frame of some kind: records the notices it hears.
class FrameFalso : public TFrameFlotante {
 public:
  FrameFalso() : w_(new QWidget) {}
  ~FrameFalso() override { delete w_.data(); }
  void GetTitle(DString& t) override { t = "falso"; }
  EPosFrames GetDefaultPos() override { return epfInferior; }
  QWidget* GetFrame() override { return w_.data(); }
  bool GetFrameName(DString&) override { return false; }
  void Datos_Modificados(TElementoGPS* e, EFlgaDatosModificados f) override {
    avisos.push_back(static_cast<uint32_t>(f));
    elementos.push_back(e);
  }
  std::vector<uint32_t> avisos;
  std::vector<TElementoGPS*> elementos;

 private:
  QPointer<QWidget> w_;
};
class FrameProps : public FrameFalso {};
class FrameArbol : public FrameFalso {};
class FrameCalibrar : public FrameFalso {};
class FrameEsperaGPS : public FrameFalso {};

int creados = 0;
TFrameFlotante* CreaArbol(TAForm_VeduzIZU&) {
  ++creados;
  return new FrameArbol;
}

std::string scriptTexto, scriptParams;
int scripts = 0;
bool Runner(TAForm_VeduzIZU&, const DString& text, const char* params, TMonitorProc*, const DString&) {
  ++scripts;
  scriptTexto = text.c_str();
  scriptParams = params ? params : "<none>";
  return true;
}

class Callbacks : public testing::Test {
 protected:
  void SetUp() override {
    vornalis_test::WidgetApp();
    ASSERT_TRUE(dir.ok());
    TAForm_VeduzIZU::NuevaEjecucion();
    pasos.clear();
    cajas.clear();
    guardarOk = apagadoOk = true;
    respuestaCaja = 6;
    bitsCheck = 0;
    creados = scripts = 0;
    config = AjustesDePrueba(dir);
    Set("Windows", "Mostrar_Aviso_Cerrar", "0");
    TServiciosVisor s;
    s.idiomaCargado = true;
    s.leeDatums = [](DString&) { return true; };
    s.initProyecciones = [](DString&) { return true; };
    s.guardarTodo = [](bool) {
      pasos.push_back("guardar");
      return guardarOk;
    };
    s.vaciaDocumento = [] { pasos.push_back("vaciar"); };
    Instala_Servicios_Visor(s);
    TServiciosFormPpal f;
    f.apagaEquipo = [](DString& e) {
      pasos.push_back("apagar");
      if (!apagadoOk) e = "The system refused to shut down: not allowed";
      return apagadoOk;
    };
    Instala_Servicios_FormPpal(f);
    boxPrevio = Get_Application_MessageBox();
    Set_Application_MessageBox([](const char* text, const char*, int) {
      cajas.push_back(text);
      return respuestaCaja;
    });
    TMessageBoxGPSBoxes boxes;
    boxes.plain = [](const char* text, const char*, int style) {
      cajas.push_back(std::string(text) + "|" + std::to_string(style));
      return respuestaCaja;
    };
    boxes.check = [](const char* text, const char*, int style, bool& ticked, bool, const char*, bool) {
      cajas.push_back(std::string(text) + "|" + std::to_string(style));
      ticked = bitsCheck == 0;
      return respuestaCaja;
    };
    Set_MessageBoxGPS_Boxes(boxes);
    TAForm_VeduzIZU::RegistraFrameForm(TAForm_VeduzIZU::efPropiedades, &typeid(FrameProps), nullptr);
    TAForm_VeduzIZU::RegistraFrameForm(TAForm_VeduzIZU::efArbolDatos, &typeid(FrameArbol), &CreaArbol);
    TAForm_VeduzIZU::RegistraFrameForm(TAForm_VeduzIZU::efCalibrarInferior, &typeid(FrameCalibrar), nullptr);
    TAForm_VeduzIZU::RegistraFrameForm(TAForm_VeduzIZU::efEsperarGPS, &typeid(FrameEsperaGPS), nullptr);
    TAForm_VeduzIZU::SetEjecutaScriptForm(&Runner);
    form = std::make_unique<TAForm_VeduzIZU>();
    ASSERT_TRUE(form->Construido());
    form->FormCreate();
    form->ActivateSplash();
    pump.Pump();
    cajas.clear();
  }
  void TearDown() override {
    form.reset();
    pump.Pump();
    for (int k = 0; k < TAForm_VeduzIZU::efNumFramesForm; ++k)
      TAForm_VeduzIZU::RegistraFrameForm(static_cast<TAForm_VeduzIZU::EFrameForm>(k), nullptr, nullptr);
    TAForm_VeduzIZU::SetEjecutaScriptForm(nullptr);
    Set_MessageBoxGPS_Boxes({});
    Set_Application_MessageBox(boxPrevio);
    Instala_Servicios_FormPpal({});
    Instala_Servicios_Visor({});
    Config = nullptr;
    config.reset();
  }
  void Set(const char* section, const char* key, const char* value) { PonAjustePrueba(section, key, value); }
  template <class F>
  F* Abre() {
    auto* f = new F;
    form->EvMuestraFrame(nullptr, f);
    return f;
  }
  intptr_t Comanda(int id, const char* param = "") {
    TCommandVornalisadv c(static_cast<TComandasVornalis>(id), param);
    return form->Ejecuta_Comanda(c);
  }

  TempFolder dir;
  TPostExecutePump pump;
  std::unique_ptr<TConfig> config;
  std::unique_ptr<TAForm_VeduzIZU> form;
  TApplicationMessageBoxFn boxPrevio = nullptr;
};

TEST_F(Callbacks, ANoticeOfFlagOneReachesOnlyThePropertiesFrame) {
  FrameProps* props = Abre<FrameProps>();
  FrameFalso* otro = Abre<FrameFalso>();
  auto* e = reinterpret_cast<TElementoGPS*>(0x1000);  // never dereferenced
  form->EvDatos_Modificados(nullptr, e, static_cast<EFlgaDatosModificados>(1));
  EXPECT_EQ(props->avisos, std::vector<uint32_t>{1});
  EXPECT_TRUE(otro->avisos.empty()) << "only the properties frame hears a field edit";

  form->EvDatos_Modificados(nullptr, e, static_cast<EFlgaDatosModificados>(2));
  EXPECT_EQ(props->avisos, (std::vector<uint32_t>{1, 2}));
  EXPECT_EQ(otro->avisos, std::vector<uint32_t>{2});
  EXPECT_EQ(otro->elementos, std::vector<TElementoGPS*>{e});
  EXPECT_EQ(pump.Pump(), 0) << "nothing was deferred";
}

TEST_F(Callbacks, ANoticeFromAWorkerOrAskedLaterIsHandledOnTheMainThreadLater) {
  FrameFalso* frame = Abre<FrameFalso>();
  auto* e = reinterpret_cast<TElementoGPS*>(0x1000);
  std::thread t([&] { form->EvDatos_Modificados(nullptr, e, static_cast<EFlgaDatosModificados>(2)); });
  t.join();
  EXPECT_TRUE(frame->avisos.empty()) << "never at once from another thread";
  EXPECT_EQ(pump.Pump(), 1);
  EXPECT_EQ(frame->avisos, std::vector<uint32_t>{0x10002});
  EXPECT_EQ(frame->elementos, std::vector<TElementoGPS*>{e});

  // Flag 4 asks for the same from the main thread, even for flag 1.
  frame->avisos.clear();
  form->EvDatos_Modificados(nullptr, nullptr, static_cast<EFlgaDatosModificados>(4 | 1));
  EXPECT_TRUE(frame->avisos.empty());
  EXPECT_EQ(pump.Pump(), 1);
  EXPECT_EQ(frame->avisos, std::vector<uint32_t>{0x10002});

  // One still waiting when the window goes is withdrawn with it.
  std::thread t2([&] { form->EvDatos_Modificados(nullptr, nullptr, static_cast<EFlgaDatosModificados>(2)); });
  t2.join();
  EXPECT_EQ(PostExecutePendingCount(), 1);
  form.reset();
  EXPECT_EQ(PostExecutePendingCount(), 0);
}

TEST_F(Callbacks, FramesAreFoundByKindAndClosedThroughTheForm) {
  EXPECT_EQ(form->IsFrameOn(nullptr, 151, nullptr, nullptr), nullptr);
  EXPECT_FALSE(form->IsFramePropsVisibible(nullptr));
  FrameProps* props = Abre<FrameProps>();
  EXPECT_EQ(form->IsFrameOn(nullptr, 151, nullptr, nullptr), props);
  EXPECT_TRUE(form->IsFramePropsVisibible(nullptr));
  EXPECT_EQ(form->IsFrameOn(nullptr, 0, props, nullptr), props) << "a frame given answers itself while held";
  EXPECT_EQ(form->IsFrameOn(nullptr, 126, nullptr, nullptr), nullptr) << "another kind is not open";
  EXPECT_EQ(form->IsFrameOn(nullptr, 999, nullptr, nullptr), nullptr);
  form->Cierra_Frame_Propiedades(false);
  EXPECT_EQ(form->IsFrameOn(nullptr, 151, nullptr, nullptr), nullptr);

  // The data tree toggles; its setting says it is wanted.
  Set("Vistas", "View_Tree", "0");
  Comanda(126);
  EXPECT_EQ(creados, 1);
  EXPECT_NE(form->BuscaFrameForm(TAForm_VeduzIZU::efArbolDatos), nullptr);
  EXPECT_TRUE(bool(Config->View_Tree));
  Comanda(126);
  EXPECT_EQ(form->BuscaFrameForm(TAForm_VeduzIZU::efArbolDatos), nullptr);
  EXPECT_EQ(creados, 1);
}

TEST_F(Callbacks, CommandStatesFollowTheFormAndCalibration) {
  struct Estado {
    bool suyo;
    int valor, marcado;
    bool visible, activo;
  };
  auto estado = [&](int id) {
    TCommandVornalisadv c(static_cast<TComandasVornalis>(id), "");
    Estado s{};
    s.suyo = form->EvObtenEstadoBotonPpal(nullptr, c, s.valor, s.marcado, s.visible, s.activo);
    return s;
  };
  EXPECT_FALSE(estado(101).suyo) << "the view's commands are not the form's";
  EXPECT_EQ(estado(305).valor, 2);
  Estado libro = estado(1201);
  EXPECT_TRUE(libro.suyo);
  EXPECT_FALSE(libro.activo) << "no logbook open";
  EXPECT_FALSE(estado(1701).visible) << "no route editor open";
  EXPECT_EQ(estado(2453).marcado, 0);
  form->Click_Command_Vistas_ModoTablet(-1);
  EXPECT_EQ(estado(2453).marcado, 1);

  Abre<FrameCalibrar>();
  struct Caso {
    int id;
    bool visible, activo;
  } const casos[] = {{101, true, true}, {102, true, true}, {1634, true, true},
                     {112, true, false}, {301, false, false}, {136, false, false}};
  for (const Caso& c : casos) {
    const Estado s = estado(c.id);
    // A command left usable is not answered as the form's own.
    EXPECT_EQ(s.suyo, !(c.visible && c.activo)) << c.id;
    EXPECT_EQ(s.visible, c.visible) << c.id;
    EXPECT_EQ(s.activo, c.activo) << c.id;
  }
}

TEST_F(Callbacks, WhileTheDeviceSendsItsCommandsAreDisabled) {
  Abre<FrameEsperaGPS>();
  int valor, marcado;
  bool visible, activo;
  TCommandVornalisadv c(static_cast<TComandasVornalis>(1005), "");
  EXPECT_TRUE(form->EvObtenEstadoBotonPpal(nullptr, c, valor, marcado, visible, activo));
  EXPECT_FALSE(activo);
  EXPECT_TRUE(visible);
}

TEST_F(Callbacks, FullScreenComesBackToThePlaceItLeft) {
  Set("Windows", "Mostrar_Aviso_FullScreen", "0");
  for (bool maximizada : {false, true}) {
    if (maximizada) {
      form->showMaximized();
    } else {
      form->showNormal();
      form->setGeometry(30, 40, 800, 600);
    }
    const QRect antes = form->geometry();
    Comanda(136);
    EXPECT_TRUE(form->PantallaCompleta());
    EXPECT_TRUE(form->PanelToolBars->isHidden());
    EXPECT_TRUE(form->StatusBarGPS->isHidden());
    Comanda(136);
    EXPECT_FALSE(form->PantallaCompleta());
    EXPECT_FALSE(form->PanelToolBars->isHidden());
    EXPECT_FALSE(form->StatusBarGPS->isHidden());
    EXPECT_EQ(form->isMaximized(), maximizada);
    if (!maximizada) EXPECT_EQ(form->geometry(), antes);
  }
  // Esc leaves full screen.
  Comanda(136);
  Comanda(1601);
  EXPECT_FALSE(form->PantallaCompleta());
}

TEST_F(Callbacks, FullScreenAsksFirstAndANoChangesNothing) {
  Set("Windows", "Mostrar_Aviso_FullScreen", "1");
  respuestaCaja = 7;
  Comanda(136);
  EXPECT_FALSE(form->PantallaCompleta());
  ASSERT_EQ(cajas.size(), 1u);
  EXPECT_NE(cajas[0].find("|131108"), std::string::npos) << "yes/no, question icon, check box: " << cajas[0];
  EXPECT_TRUE(bool(Config->Mostrar_Aviso_FullScreen));

  // Yes with "ask again" unticked: never asked again.
  respuestaCaja = 6;
  bitsCheck = 1;
  Comanda(136);
  EXPECT_TRUE(form->PantallaCompleta());
  EXPECT_FALSE(bool(Config->Mostrar_Aviso_FullScreen));
}

TEST_F(Callbacks, TheReplayDelayIsEnteredInMinutesAndKeptInSeconds) {
  struct Caso {
    const char* tecleado;
    bool acepta;
    double segundos;  // stored afterwards
  } const casos[] = {
      {"1.5", true, 90.0},
      {"2", true, 120.0},
      {"abc", true, 120.0},  // not a number: refused, the old value stays
      {"-3", true, 120.0},
      {"10", false, 120.0},  // cancelled
  };
  // A quit asked by an earlier test's application would end every modal
  // loop at once; a run of the application's loop clears it.
  QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
  QCoreApplication::exec();
  for (const Caso& c : casos) {
    static const Caso* actual;
    actual = &c;
    QTimer::singleShot(0, [] {
      auto* dlg = dynamic_cast<TForm_InputDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dlg, nullptr);
      dlg->EditRespuesta->setText(QString::fromUtf8(actual->tecleado));
      QTest::mouseClick(actual->acepta ? dlg->BotOk : dlg->BotCancel, Qt::LeftButton);
    });
    Comanda(250);
    EXPECT_DOUBLE_EQ(TDifTemps(Config->Animacion_Retardada).segs, c.segundos) << c.tecleado;
  }
}

TEST_F(Callbacks, ClosingAllStopsWhenSavingIsCancelled) {
  FrameProps* props = Abre<FrameProps>();
  guardarOk = false;
  Comanda(503);
  EXPECT_EQ(pasos, std::vector<std::string>{"guardar"});
  EXPECT_EQ(form->BuscaFrameForm(TAForm_VeduzIZU::efPropiedades), props) << "no frame closed";
  guardarOk = true;
  pasos.clear();
  Comanda(503);
  EXPECT_EQ(pasos, (std::vector<std::string>{"guardar", "vaciar"}));
  EXPECT_EQ(form->BuscaFrameForm(TAForm_VeduzIZU::efPropiedades), nullptr);
}

TEST_F(Callbacks, ExitAndShutDownAsksThenGoesToTheSessionManagerAndReportsARefusal) {
  struct Caso {
    int respuesta;  // to "shut down the PC?"
    bool apagadoOk;
    bool cierra;
    std::vector<std::string> pasos;
    const char* informe;  // the error box, if any
  } const casos[] = {
      {7, true, false, {"guardar"}, nullptr},
      {6, true, true, {"guardar", "vaciar", "apagar"}, nullptr},
      {6, false, true, {"guardar", "vaciar", "apagar"}, "The system refused to shut down: not allowed|16"},
  };
  for (const Caso& c : casos) {
    if (!form) {
      TAForm_VeduzIZU::NuevaEjecucion();
      form = std::make_unique<TAForm_VeduzIZU>();
      form->FormCreate();
      form->ActivateSplash();
      pump.Pump();
    }
    pasos.clear();
    cajas.clear();
    respuestaCaja = c.respuesta;
    apagadoOk = c.apagadoOk;
    form->show();
    Comanda(507);
    EXPECT_EQ(pasos, c.pasos) << c.respuesta << c.apagadoOk;
    EXPECT_EQ(form->isVisible(), !c.cierra);
    ASSERT_GE(cajas.size(), 1u);
    EXPECT_NE(cajas[0].find("shutdown"), std::string::npos);
    if (c.informe) EXPECT_EQ(cajas.back(), c.informe);
    else EXPECT_EQ(cajas.size(), 1u);
    if (c.cierra) form.reset();
    else EXPECT_FALSE(form->ApagarAlSalir()) << "a refused close forgets the shut-down";
  }
}

TEST_F(Callbacks, AScriptGetsItsParametersAsValuesAndAMissingFileIsReported) {
  const std::string ruta = dir / "s.vsc";
  {
    std::ofstream f(ruta);
    f << "print 1\n";
  }
  struct Caso {
    const char* params;
    const char* esperados;
  } const casos[] = {{"a=1", "a=1"}, {"/force=1", "<none>"}, {nullptr, "<none>"}, {"", "<none>"}};
  for (const Caso& c : casos) {
    EXPECT_TRUE(form->Abre_Script(nullptr, DString(ruta.c_str()), c.params, nullptr));
    EXPECT_EQ(scriptTexto, "print 1\n") << "the source is never changed";
    EXPECT_EQ(scriptParams, c.esperados);
  }
  scripts = 0;
  cajas.clear();
  const std::string falta = dir / "no.vsc";
  EXPECT_FALSE(form->Abre_Script(nullptr, DString(falta.c_str()), nullptr, nullptr));
  EXPECT_EQ(scripts, 0);
  ASSERT_EQ(cajas.size(), 1u);
  EXPECT_NE(cajas[0].find(falta), std::string::npos) << cajas[0];
  EXPECT_NE(cajas[0].find("|16"), std::string::npos);
}

TEST_F(Callbacks, APointIsInsideAWindowOnlyStrictlyAndWhileShown) {
  QWidget w;
  w.setGeometry(100, 100, 200, 100);
  EXPECT_FALSE(TAForm_VeduzIZU::DinsForm(&w, TPointIG(150, 150))) << "hidden";
  w.show();
  const QRect r = w.frameGeometry();
  EXPECT_TRUE(TAForm_VeduzIZU::DinsForm(&w, TPointIG(r.left() + 1, r.top() + 1)));
  EXPECT_FALSE(TAForm_VeduzIZU::DinsForm(&w, TPointIG(r.left(), r.top() + 1)));
  EXPECT_FALSE(TAForm_VeduzIZU::DinsForm(&w, TPointIG(r.left() + r.width(), r.top() + 1)));
  EXPECT_FALSE(TAForm_VeduzIZU::DinsForm(nullptr, TPointIG(0, 0)));
}

}  // namespace callbacks_test

namespace callbacks_test {

TEST_F(Callbacks, ButtonsRebuiltFromAWorkerAreBuiltOnTheMainThread) {
  ASSERT_NE(form->Frame_Tools_1, nullptr);
  EXPECT_NE(form->Frame_Tools_1->GetToolBar(2, false), nullptr) << "the start built the buttons";
  QSlider barra;
  form->SetBarraRetardo(&barra);
  std::thread t([&] { form->Actu_Botones_Configurables(nullptr); });
  t.join();
  EXPECT_EQ(pump.Pump(), 1) << "a worker's rebuild is posted to the main thread, never run there";
  EXPECT_NE(form->Frame_Tools_1->GetToolBar(2, false), nullptr);
  EXPECT_NE(form->Frame_Tools_1->GetToolBar(3, false), nullptr);
  EXPECT_NE(form->Frame_Tools_2->GetToolBar(0, false), nullptr);
  // The delay bar went with the old buttons: a new delay does not touch it.
  barra.setValue(7);
  QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
  QCoreApplication::exec();
  QTimer::singleShot(0, [] {
    auto* dlg = dynamic_cast<TForm_InputDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dlg, nullptr);
    dlg->EditRespuesta->setText("1");
    QTest::mouseClick(dlg->BotOk, Qt::LeftButton);
  });
  Comanda(250);
  EXPECT_EQ(barra.value(), 7);
  EXPECT_DOUBLE_EQ(TDifTemps(Config->Animacion_Retardada).segs, 60.0);
}

}  // namespace callbacks_test

namespace callbacks_test {

TEST_F(Callbacks, TheControllersNoticesReachTheFramesAndWaitOutAQuietScope) {
  FrameFalso* frame = Abre<FrameFalso>();
  form->Visor()->Datos_Modificados(nullptr, static_cast<EFlgaDatosModificados>(2));
  EXPECT_EQ(frame->avisos, std::vector<uint32_t>{2}) << "the controller's notice goes through the form";
  frame->avisos.clear();
  {
    TVisor_Vornalis_Comun::TNoDatosModificadosDurante quieto(*form->Visor());
    form->Visor()->Datos_Modificados(nullptr, static_cast<EFlgaDatosModificados>(2));
    // A sender that must not be deferred is heard at once.
    form->Visor()->Datos_Modificados(nullptr, static_cast<EFlgaDatosModificados>(0x10000 | 8));
    EXPECT_EQ(frame->avisos, std::vector<uint32_t>{0x10008});
  }
  EXPECT_EQ(pump.Pump(), 1);
  EXPECT_EQ(frame->avisos, (std::vector<uint32_t>{0x10008, 0x10002}));
}

}  // namespace callbacks_test

namespace callbacks_test {

class FrameLista : public FrameFalso {
 public:
  int tipo = 0;
  int Get_atipo() override { return tipo; }
};

int avisosSubtrack = 0;

TEST_F(Callbacks, TheSubtrackWindowHearsTheControllerAndTrackPointsNeedTheirList) {
  TAForm_VeduzIZU::SetAvisoSubtrack([] { ++avisosSubtrack; });
  avisosSubtrack = 0;
  form->Visor()->ModificadoAreaSubtrack();
  EXPECT_EQ(avisosSubtrack, 1);
  TAForm_VeduzIZU::SetAvisoSubtrack(nullptr);
  form->Visor()->ModificadoAreaSubtrack();
  EXPECT_EQ(avisosSubtrack, 1);

  TAForm_VeduzIZU::RegistraFrameForm(TAForm_VeduzIZU::efListas, &typeid(FrameLista), nullptr);
  EXPECT_FALSE(form->EvPuedoSeleccionarPuntosTrack(nullptr));
  FrameLista* lista = Abre<FrameLista>();
  lista->tipo = 3;
  EXPECT_FALSE(form->EvPuedoSeleccionarPuntosTrack(nullptr)) << "a list of something else";
  lista->tipo = 0;
  EXPECT_TRUE(form->EvPuedoSeleccionarPuntosTrack(nullptr));
}

}  // namespace callbacks_test

namespace callbacks_test {

class FrameLibro : public FrameFalso {};
TFrameFlotante* CreaLibro(TAForm_VeduzIZU&) { return new FrameLibro; }

TEST_F(Callbacks, TheLogbookButtonOpensAndClosesItsFrame) {
  Comanda(704);
  EXPECT_EQ(form->BuscaFrameForm(TAForm_VeduzIZU::efLibroVuelo), nullptr) << "no logbook in this program";
  TAForm_VeduzIZU::RegistraFrameForm(TAForm_VeduzIZU::efLibroVuelo, &typeid(FrameLibro), &CreaLibro);
  Comanda(704);
  EXPECT_EQ(form->BuscaFrameForm(TAForm_VeduzIZU::efLibroVuelo), nullptr) << "no local logbook to show";
  TAForm_VeduzIZU::TServiciosLibro libro;
  libro.verificaLibro = [](bool&) { return true; };
  TAForm_VeduzIZU::Instala_Servicios_Libro(libro);
  Comanda(704);
  TAForm_VeduzIZU::Instala_Servicios_Libro({});
  EXPECT_NE(form->BuscaFrameForm(TAForm_VeduzIZU::efLibroVuelo), nullptr);
  int valor, marcado;
  bool visible, activo;
  TCommandVornalisadv c(static_cast<TComandasVornalis>(1201), "");
  form->EvObtenEstadoBotonPpal(nullptr, c, valor, marcado, visible, activo);
  EXPECT_TRUE(activo) << "the logbook's own command is usable while it is open";
  Comanda(721);
  EXPECT_EQ(form->BuscaFrameForm(TAForm_VeduzIZU::efLibroVuelo), nullptr);
}

}  // namespace callbacks_test

namespace callbacks_test {

std::vector<std::string> errores;
int abrirTrack = 0;

class VisorVideo : public TVisor_Vornaliswin {
 public:
  using TVisor_Vornaliswin::TVisor_Vornaliswin;
  void ShowError(TStringErr& e) override { errores.push_back(e.c_str()); }
  void Click_Command_Vuelos_Abrir(const char*) override { ++abrirTrack; }
};

class Video : public Callbacks {
 protected:
  void SetUp() override {
    errores.clear();
    abrirTrack = 0;
    TAForm_VeduzIZU::SetFabricaVisor([](TAForm_VeduzIZU* f) -> TVisor_Vornaliswin* { return new VisorVideo(f); });
    Callbacks::SetUp();
  }
  void TearDown() override {
    Callbacks::TearDown();
    TAForm_VeduzIZU::SetFabricaVisor(nullptr);
  }
  void AnyadeTrack() { form->Datos()->tracks.Anyade_Trk(*new TTrack(nullptr), -1, true); }
};

TEST_F(Video, TheAssistantNeedsExactlyOneTrack) {
  const std::string kUnSolo = "This operation can only be done with only one track loaded";
  // None loaded: asked to open one; Cancel stops there.
  respuestaCaja = 2;
  Comanda(2358);
  EXPECT_EQ(cajas.size(), 1u);
  EXPECT_EQ(abrirTrack, 0);
  EXPECT_TRUE(errores.empty());
  // OK opens one; still none: the one-track error.
  respuestaCaja = 1;
  Comanda(2358);
  EXPECT_EQ(abrirTrack, 1);
  EXPECT_EQ(errores, std::vector<std::string>{kUnSolo});

  errores.clear();
  cajas.clear();
  AnyadeTrack();
  Comanda(2358);
  EXPECT_TRUE(errores.empty()) << "one track goes on to the wizard";
  EXPECT_TRUE(cajas.empty());
  AnyadeTrack();
  Comanda(2358);
  EXPECT_EQ(errores, std::vector<std::string>{kUnSolo}) << "two tracks";
  EXPECT_EQ(abrirTrack, 1) << "nothing asked with tracks loaded";
}

}  // namespace callbacks_test

namespace callbacks_test {

std::vector<TElementoGPS*> eliminados;
TElementoGPS* seleccionVideo = nullptr;

class VisorRutas : public VisorVideo {
 public:
  using VisorVideo::VisorVideo;
  TElementoGPS* GetSeleccionado() const override { return seleccionVideo; }
  bool Elimina_Objeto(TElementoGPS* e, int, bool) override {
    eliminados.push_back(e);
    return true;
  }
};

class Rutas : public Callbacks {
 protected:
  void SetUp() override {
    eliminados.clear();
    seleccionVideo = nullptr;
    TAForm_VeduzIZU::SetFabricaVisor([](TAForm_VeduzIZU* f) -> TVisor_Vornaliswin* { return new VisorRutas(f); });
    Callbacks::SetUp();
  }
  void TearDown() override {
    seleccionVideo = nullptr;
    Callbacks::TearDown();
    TAForm_VeduzIZU::SetFabricaVisor(nullptr);
  }
};

TEST_F(Rutas, ClosingARouteDeletesOnlyASelectedRoute) {
  TTrack track(nullptr);
  seleccionVideo = &track;
  Comanda(852);
  EXPECT_TRUE(eliminados.empty()) << "a track is not a route";
  TRuta ruta(nullptr);
  seleccionVideo = &ruta;
  Comanda(852);
  EXPECT_EQ(eliminados, std::vector<TElementoGPS*>{&ruta});
}

}  // namespace callbacks_test

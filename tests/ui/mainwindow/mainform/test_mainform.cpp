// The main window's life: it is built only when the first start-up step
// succeeds, opens where the settings say, comes up once behind the splash,
// asks every question of a close before anything is cleared, and tears
// down in its fixed order.

#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QStatusBar>
#include <QTest>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "controller/core/visor.h"
#include "controller/core/visor_arranque.h"
#include "foundation/files/nom_fitx.h"
#include "foundation/runtime/logfile.h"
#include "foundation/runtime/postexecute_pump.h"
#include "foundation/system/messagebox.h"
#include "model/config/config.h"
#include "platform/session/apagado.h"
#include "platform/vcl/application.h"
#include "tests/qt_app.h"
#include "tests/temp_folder.h"
#include "tests/ui/mainwindow/mainform/ajustes_prueba.h"
#include "model/commands/comandas/comando.h"
#include "model/commands/lista/vectorcomandas.h"
#include "platform/vcl/controls_qt.h"
#include "ui/mainwindow/documento/datosvornalis_pcwin.h"
#include "ui/mainwindow/frame2d/cframe2d.h"
#include "ui/mainwindow/frame2d/frame2d.h"
#include "ui/mainwindow/frames/gestorforms.h"
#include "ui/mainwindow/mainform/mainform.h"
#include "ui/mainwindow/msgbox/messageboxgps.h"

namespace mainform_test {

std::vector<std::string> pasos;
bool datumsOk = true;
bool guardarOk = true;
int respuestaCerrar = 6;    // the "close the program?" question
int respuestaApagar = 6;    // the shut-down question
std::vector<std::string> preguntas;
bool apagadoOk = true;

TServiciosVisor Grabadora() {
  TServiciosVisor s;
  s.idiomaCargado = true;
  s.leeDatums = [](DString& e) {
    pasos.push_back("datums");
    if (!datumsOk) e = "datums unreadable";
    return datumsOk;
  };
  s.initProyecciones = [](DString&) {
    pasos.push_back("proyecciones");
    return true;
  };
  s.guardarTodo = [](bool) {
    pasos.push_back("guardar");
    return guardarOk;
  };
  s.vaciaDocumento = [] { pasos.push_back("vaciar"); };
  s.stopRouting = [] { pasos.push_back("stop_routing"); };
  s.telemetryStop = [] { pasos.push_back("stop_telemetria"); };
  s.deleteGlobals = [] { pasos.push_back("globals_controlador"); };
  return s;
}

TServiciosFormPpal GrabadoraForm() {
  TServiciosFormPpal f;
  f.cierraPlugIns = [] { pasos.push_back("cierra_plugins"); };
  f.deleteSingletons = [] { pasos.push_back("singletons"); };
  f.apagaEquipo = [](DString& e) {
    pasos.push_back("apagar");
    if (!apagadoOk) e = "The system refused to shut down: not allowed";
    return apagadoOk;
  };
  return f;
}

int CajaApp(const char* text, const char*, int) {
  preguntas.push_back(text);
  return respuestaCerrar;
}

std::string Lee(const std::string& file) {
  std::ifstream f(file);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

class MainForm : public testing::Test {
 protected:
  void SetUp() override {
    vornalis_test::WidgetApp();
    ASSERT_TRUE(dir.ok());
    TAForm_VeduzIZU::NuevaEjecucion();
    pasos.clear();
    preguntas.clear();
    datumsOk = guardarOk = apagadoOk = true;
    respuestaCerrar = respuestaApagar = 6;
    config = AjustesDePrueba(dir);
    Instala_Servicios_Visor(Grabadora());
    Instala_Servicios_FormPpal(GrabadoraForm());
    boxPrevio = Get_Application_MessageBox();
    Set_Application_MessageBox(&CajaApp);
    TMessageBoxGPSBoxes boxes;
    boxes.plain = [](const char* text, const char*, int style) {
      preguntas.push_back(std::string(text) + "|" + std::to_string(style));
      return std::string(text).find("shutdown") != std::string::npos ? respuestaApagar : 1;
    };
    Set_MessageBoxGPS_Boxes(boxes);
  }
  void TearDown() override {
    form.reset();
    Set_MessageBoxGPS_Boxes({});
    Set_Application_MessageBox(boxPrevio);
    Instala_Servicios_FormPpal({});
    Instala_Servicios_Visor({});
    Config = nullptr;
    config.reset();
  }
  void Set(const char* section, const char* key, const char* value) { PonAjustePrueba(section, key, value); }
  std::string Get(const char* section, const char* key) { return LeeAjustePrueba(section, key); }
  // Builds the form as the entry does: constructor, creation event, then
  // the splash's activation with its posted opening.
  void Arranca() {
    form = std::make_unique<TAForm_VeduzIZU>();
    ASSERT_TRUE(form->Construido());
    form->FormCreate();
    form->ActivateSplash();
    pump.Pump();
  }
  bool Cierra() {
    QCloseEvent e;
    QCoreApplication::sendEvent(form.get(), &e);
    return e.isAccepted();
  }

  TempFolder dir;
  TPostExecutePump pump;
  std::unique_ptr<TConfig> config;
  std::unique_ptr<TAForm_VeduzIZU> form;
  TApplicationMessageBoxFn boxPrevio = nullptr;
};

TEST_F(MainForm, AFailedFirstStepStopsTheStartWithItsReason) {
  datumsOk = false;
  int argc = 1;
  TApplication app(argc, vornalis_test::QtArgv());
  form = std::make_unique<TAForm_VeduzIZU>();
  EXPECT_FALSE(form->Construido());
  EXPECT_EQ(form->Datos(), nullptr);
  EXPECT_TRUE(app.Terminated());
  ASSERT_EQ(preguntas.size(), 1u);
  EXPECT_EQ(preguntas[0], "datums unreadable|16");
  // Nothing below the controller exists, so neither the creation event nor
  // the activation may do anything.
  form->FormCreate();
  form->ActivateSplash();
  EXPECT_EQ(form->Frame_Tools_1, nullptr);
  EXPECT_FALSE(form->isVisible());
}

TEST_F(MainForm, ComesUpOnceBehindTheSplashAndOpensAsTheSettingsSay) {
  struct Caso {
    const char* modo;
    const char* ancho;
    bool maximizada;
    int anchoEsperado;  // 0: not the saved one
  } const casos[] = {
      {"1", "1000", false, 1000},  // restored at the saved place and size
      {"2", "1000", true, 0},      // maximised
      {"3", "1000", true, 0},      // maximised, full screen through the command path
      {"1", "-1", false, 0},       // a negative saved size is not applied
  };
  for (const Caso& c : casos) {
    TAForm_VeduzIZU::NuevaEjecucion();
    Set("Windows", "WindowsMaximizeMode", c.modo);
    Set("Windows", "WindowsForcedWidth", c.ancho);
    Set("Windows", "WindowsForcedHeight", "700");
    Set("Windows", "WindowsForcedPosX", "10");
    Set("Windows", "WindowsForcedPosY", "20");
    pasos.clear();
    form = std::make_unique<TAForm_VeduzIZU>();
    ASSERT_TRUE(form->Construido());
    form->FormCreate();
    EXPECT_FALSE(form->isVisible()) << "hidden until the splash activates it";
    EXPECT_EQ(pasos, (std::vector<std::string>{"datums", "proyecciones"}));
    if (c.anchoEsperado) EXPECT_EQ(form->width(), c.anchoEsperado) << c.modo;
    else EXPECT_NE(form->width(), 1000) << c.modo << " " << c.ancho;
    form->ActivateSplash();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->isMaximized(), c.maximizada) << c.modo;
    if (c.anchoEsperado) EXPECT_EQ(form->geometry(), QRect(10, 20, 1000, 700));
    EXPECT_EQ(pump.Pump(), 1) << "the automatic opening is posted once";
    form->ActivateSplash();
    EXPECT_EQ(pump.Pump(), 0) << "a second activation does nothing";
    EXPECT_TRUE(form->Visor()->AutoOpenHecho());
    form.reset();
  }
}

TEST_F(MainForm, TheDocumentBelongsToTheControllerAndTheTitleFollowsIt) {
  Arranca();
  ASSERT_NE(form->Datos(), nullptr);
  EXPECT_EQ(form->Visor()->GetDatos(), static_cast<TDatos_Vornalis*>(form->Datos()));
  DString titulo;
  form->Visor()->GetTituloVorna(titulo);
  EXPECT_EQ(form->windowTitle().toStdString(), titulo.c_str());
  EXPECT_NE(form->Frame_Tools_1, nullptr);
  EXPECT_EQ(form->StatusBarGPS->height(), static_cast<int>(20 * TAForm_VeduzIZU::GetVCLAppScreenScale()));
}

TEST_F(MainForm, CloseAsksEverythingFirstAndClearsOnlyOnceCertain) {
  Set("Windows", "Mostrar_Aviso_Cerrar", "1");
  struct Caso {
    const char* nombre;
    int cerrar;      // answer to "close the program?"
    bool guardarOk;  // saving the modified data
    bool apagar;     // exit and shut down
    int apagarResp;  // answer to the shut-down question
    bool forzado;
    bool cierra;
    std::vector<std::string> pasos;
  } const casos[] = {
      {"no to close", 7, true, false, 6, false, false, {}},
      {"save cancelled", 6, false, false, 6, false, false, {"guardar"}},
      {"forced, save failed", 6, false, false, 6, true, false, {"guardar"}},
      {"no to shut down", 6, true, true, 7, false, false, {"guardar"}},
      {"plain close", 6, true, false, 6, false, true, {"guardar", "vaciar"}},
      {"shut down", 6, true, true, 6, false, true, {"guardar", "vaciar", "apagar"}},
      {"forced, no asked", 7, true, false, 6, true, true, {"guardar", "vaciar"}},
  };
  for (const Caso& c : casos) {
    TAForm_VeduzIZU::NuevaEjecucion();
    Arranca();
    respuestaCerrar = c.cerrar;
    guardarOk = c.guardarOk;
    respuestaApagar = c.apagarResp;
    form->SetApagarAlSalir(c.apagar);
    if (c.forzado) form->SetCierreForzado();
    pasos.clear();
    EXPECT_EQ(Cierra(), c.cierra) << c.nombre;
    EXPECT_EQ(pasos, c.pasos) << c.nombre;
    if (!c.cierra) {
      EXPECT_FALSE(form->ApagarAlSalir()) << c.nombre << ": a refused close forgets the shut-down";
      // A later plain close does not shut the computer down.
      respuestaCerrar = 6;
      guardarOk = true;
      pasos.clear();
      EXPECT_TRUE(Cierra()) << c.nombre;
      EXPECT_EQ(pasos, (std::vector<std::string>{"guardar", "vaciar"})) << c.nombre;
    }
    form.reset();
  }
}

TEST_F(MainForm, ARefusedShutDownIsReportedAndAQueryInsideAQueryAsksNothing) {
  Set("Windows", "Mostrar_Aviso_Cerrar", "0");
  Arranca();
  apagadoOk = false;
  form->SetApagarAlSalir(true);
  preguntas.clear();
  EXPECT_TRUE(Cierra());
  ASSERT_EQ(preguntas.size(), 2u);
  EXPECT_EQ(preguntas[0], "Are you sure you want to shutdown the PC?|36");
  EXPECT_EQ(preguntas[1], "The system refused to shut down: not allowed|16");

  // A close query that arrives while one is asking returns at once.
  form.reset();
  TAForm_VeduzIZU::NuevaEjecucion();
  Arranca();
  static TAForm_VeduzIZU* f;
  static bool interior;
  f = form.get();
  interior = true;
  TMessageBoxGPSBoxes boxes;
  boxes.plain = [](const char*, const char*, int) {
    interior = f->FormCloseQuery();
    return 6;
  };
  Set_MessageBoxGPS_Boxes(boxes);
  form->SetApagarAlSalir(true);
  pasos.clear();
  EXPECT_TRUE(form->FormCloseQuery());
  EXPECT_FALSE(interior);
  EXPECT_EQ(pasos, (std::vector<std::string>{"guardar", "vaciar"}));
}

TEST_F(MainForm, ThePlaceIsSavedOnlyFromANormalWindow) {
  Set("Windows", "Mostrar_Aviso_Cerrar", "0");
  Set("Windows", "WindowsMaximizeMode", "1");
  Arranca();
  form->setGeometry(40, 50, 1000, 700);
  EXPECT_TRUE(Cierra());
  EXPECT_EQ(Get("Windows", "WindowsForcedWidth"), "1000");
  EXPECT_EQ(Get("Windows", "WindowsForcedHeight"), "700");
  form.reset();

  Set("Windows", "WindowsMaximizeMode", "2");
  Set("Windows", "WindowsForcedWidth", "111");
  TAForm_VeduzIZU::NuevaEjecucion();
  Arranca();
  ASSERT_TRUE(form->isMaximized());
  EXPECT_TRUE(Cierra());
  EXPECT_EQ(Get("Windows", "WindowsForcedWidth"), "111");
}

TEST_F(MainForm, FilesOfALaterStartReachTheOpening) {
  Arranca();
  TAForm_VeduzIZU::TServiciosArchivos s;
  s.abreArchivo = [](TVisor_Vornaliswin*, TStringNomFitx& f, TPointIG*, const char*, int, ETipoArchivo) {
    pasos.push_back(std::string("abre ") + f.c_str());
    return static_cast<TElementoGPS*>(nullptr);
  };
  TAForm_VeduzIZU::Instala_Servicios_Archivos(s);
  pasos.clear();
  form->Abre_Archivos({"/tmp/a.gpx", "/tmp/b c.trk"});
  EXPECT_EQ(pasos, (std::vector<std::string>{"abre /tmp/a.gpx", "abre /tmp/b c.trk"}));
  // Command 554 opens its text parameter the same way.
  pasos.clear();
  TCommandVornalisadv abrir(static_cast<TComandasVornalis>(554), "/tmp/c.wpt");
  form->Ejecuta_Comanda(abrir);
  EXPECT_EQ(pasos, std::vector<std::string>{"abre /tmp/c.wpt"});
  TAForm_VeduzIZU::Instala_Servicios_Archivos({});
}

TEST_F(MainForm, TearDownRunsInItsOrderAfterTheThreadsStop) {
  Arranca();
  const std::string archivo = dir / "teardown.log";
  TRegistra* previo = GetRegistraComun();
  {
    TRegistra log(archivo.c_str(), true);
    SetRegistraComun(&log);
    pasos.clear();
    form.reset();
    SetRegistraComun(previo);
  }
  EXPECT_EQ(pasos, (std::vector<std::string>{"stop_routing", "stop_telemetria", "cierra_plugins", "singletons",
                                             "globals_controlador"}));
  const std::string texto = Lee(archivo);
  const char* lineas[] = {"~TAForm_VeduzIZU: closing flag, settings flushed",
                          "~TAForm_VeduzIZU: stopping the controller's threads",
                          "[VisorComun] Stopping routing threads...",
                          "~TAForm_VeduzIZU: posted work and plug-ins",
                          "~TAForm_VeduzIZU: document and singletons",
                          "~TAForm_VeduzIZU: controller and its globals",
                          "Guarda_Datos_Configuracion()"};
  size_t desde = 0;
  for (const char* l : lineas) {
    const size_t at = texto.find(l, desde);
    ASSERT_NE(at, std::string::npos) << l << "\n" << texto;
    desde = at;
  }
  EXPECT_TRUE(TAForm_VeduzIZU::Cerrando());
}

TEST(Apagado, WithoutASystemBusTheRefusalIsReported) {
  vornalis_test::WidgetApp();
  // Never the real bus: the test must not be able to power anything off.
  setenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/vornalis-test-bus", 1);
  std::string error;
  EXPECT_FALSE(platform::ApagaEquipo(error));
  EXPECT_FALSE(error.empty());
}


// ---- from a command to its handler ----

struct VisorGrabador : TVisor_Vornaliswin {
  explicit VisorGrabador(TAForm_VeduzIZU* form = nullptr) : TVisor_Vornaliswin(form) {}
  std::vector<int> objD;
  bool pre = true;
  TElementoGPS* devuelve = nullptr;
  TElementoGPS* visto = nullptr;
  TElementoGPS* seleccion = nullptr;
  bool Pre_Ejecuta_Comanda(TCommandVornalisadv&) override { return pre; }
  bool Ejecuta_Comanda_ObjD(TCommandVornalisadv& c) override {
    objD.push_back(static_cast<int>(c.comanda));
    visto = c.objeto;
    c.resultado = devuelve;
    return true;
  }
  TElementoGPS* GetSeleccionado() const override { return seleccion; }
};

class FormAbre : public TAForm_VeduzIZU {
 public:
  TElementoGPS* abierto = nullptr;
  int gps = 0;
  void GPSSwitchOnOffPressed() override { ++gps; }
  intptr_t Click_Command_Archivo_Abrir(TCommandVornalisadv&) override { return reinterpret_cast<intptr_t>(abierto); }
};

class Comandas : public MainForm {
 protected:
  void SetUp() override {
    MainForm::SetUp();
    TAForm_VeduzIZU::SetFabricaVisor([](TAForm_VeduzIZU* f) -> TVisor_Vornaliswin* { return new VisorGrabador(f); });
    f = new FormAbre;
    form.reset(f);
    ASSERT_TRUE(form->Construido());
    form->FormCreate();
    form->ActivateSplash();
    pump.Pump();
    visor = static_cast<VisorGrabador*>(form->Visor());
  }
  void TearDown() override {
    if (visor) visor->seleccion = nullptr;
    TAForm_VeduzIZU::SetFabricaVisor(nullptr);
    MainForm::TearDown();
  }
  FormAbre* f = nullptr;
  VisorGrabador* visor = nullptr;
};

TEST_F(Comandas, TheFormsOwnCommandsStayThereAndOthersReachTheController) {
  // Fake element addresses: nobody dereferences them on this path.
  auto* elemento = reinterpret_cast<TElementoGPS*>(0x1000);
  auto* seleccionado = reinterpret_cast<TElementoGPS*>(0x2000);
  f->abierto = elemento;
  TCommandVornalisadv abrir(static_cast<TComandasVornalis>(554), "a.gpx");
  EXPECT_EQ(form->Ejecuta_Comanda(abrir), reinterpret_cast<intptr_t>(elemento)) << "554 returns what it opened";
  TCommandVornalisadv nada(static_cast<TComandasVornalis>(1501), "");
  EXPECT_EQ(form->Ejecuta_Comanda(nada), 0);
  EXPECT_TRUE(visor->objD.empty());

  // Any other id reaches the controller, with the selected element as its
  // target when it names none; the element it hands back is the result.
  visor->seleccion = seleccionado;
  visor->devuelve = elemento;
  TCommandVornalisadv otra(static_cast<TComandasVornalis>(301), "");
  EXPECT_EQ(form->Ejecuta_Comanda(otra), reinterpret_cast<intptr_t>(elemento));
  EXPECT_EQ(visor->visto, seleccionado);
  visor->devuelve = nullptr;
  EXPECT_EQ(form->Ejecuta_Comanda(otra), 0) << "handled without an element is 0";
  EXPECT_EQ(visor->objD, (std::vector<int>{301, 301}));

  // The pre-execution step stops a command before any handler.
  visor->pre = false;
  f->abierto = elemento;
  EXPECT_EQ(form->Ejecuta_Comanda(abrir), 0);
  EXPECT_EQ(form->Ejecuta_Comanda(otra), 0);
  EXPECT_EQ(visor->objD.size(), 2u);
}

TEST_F(Comandas, APostedCommandRunsLaterAsItsOwnCopy) {
  {
    TCommandVornalisadv c(static_cast<TComandasVornalis>(302), "texto");
    c.postEjecutar = true;
    TStringErr_i err;
    form->EventoEjecutaComanda().DoFunc(&c, err, true);
    EXPECT_TRUE(visor->objD.empty()) << "nothing runs inside the call";
  }
  EXPECT_EQ(pump.Pump(), 1);
  EXPECT_EQ(visor->objD, std::vector<int>{302});
  // One still queued when the window goes is freed with it (ASan).
  TCommandVornalisadv c(static_cast<TComandasVornalis>(303), "");
  c.postEjecutar = true;
  TStringErr_i err;
  form->EventoEjecutaComanda().DoFunc(&c, err, true);
  visor = nullptr;
  form.reset();
  pump.Pump();  // the withdrawn copy must not run on a destroyed window
}

TEST_F(Comandas, AViewCommandFollowsTheFocusedSecondView) {
  ASSERT_NE(form->Frame2D(), nullptr);
  // A further view owns its controller: closing the view deletes it.
  auto* segundo = new VisorGrabador;
  auto* c2 = new TCFrame_2D(form.get());
  c2->Set_nFrame(2);
  c2->Frame()->Init(segundo);
  TGestorFormsPpal::TParamsAnyade p;
  form->Gestor()->AnyadeFrame8s(c2, p);
  form->activateWindow();
  QWidget* caja = platform::vcl::Widget(c2->Frame()->PaintBoxGPS());
  ASSERT_NE(caja, nullptr);
  caja->setFocus();
  QCoreApplication::processEvents();
  ASSERT_EQ(form->GetFocusedFrame2D(), c2->Frame());

  TCommandVornalisadv vista(static_cast<TComandasVornalis>(150), "");
  vista.visor = visor;
  form->Ejecuta_Comanda(vista);
  EXPECT_EQ(segundo->objD, std::vector<int>{150});
  EXPECT_TRUE(visor->objD.empty());
  // Without a viewer, or outside 101-200, the main controller runs it.
  TCommandVornalisadv sinVisor(static_cast<TComandasVornalis>(150), "");
  form->Ejecuta_Comanda(sinVisor);
  TCommandVornalisadv fuera(static_cast<TComandasVornalis>(201 + 100), "");
  fuera.visor = visor;
  form->Ejecuta_Comanda(fuera);
  EXPECT_EQ(visor->objD, (std::vector<int>{150, 301}));
  EXPECT_EQ(segundo->objD.size(), 1u);
  form->Gestor()->Cierra_Frame_8s(c2, true, true, false);
}

TEST_F(MainForm, TheWindowShowsAnEmptyMapThatTheWheelZooms) {
  Set("Windows", "WindowsMaximizeMode", "1");
  Set("Windows", "WindowsForcedWidth", "1000");
  Set("Windows", "WindowsForcedHeight", "700");
  Set("Windows", "WindowsForcedPosX", "0");
  Set("Windows", "WindowsForcedPosY", "0");
  Arranca();
  QCoreApplication::processEvents();
  TFrame_2D* frame = form->Frame2D();
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(form->Panel_Map->isAncestorOf(frame));
  QWidget* caja = platform::vcl::Widget(frame->PaintBoxGPS());
  ASSERT_NE(caja, nullptr);
  EXPECT_TRUE(caja->isVisible());
  EXPECT_GT(caja->width(), 0);
  const QImage antes = form->grab().toImage();
  EXPECT_FALSE(antes.isNull());
  ASSERT_NE(frame->Vista(), nullptr);
  const float escala = frame->Vista()->Escala();
  QWheelEvent rueda(QPointF(caja->width() / 2.0, caja->height() / 2.0), caja->mapToGlobal(caja->rect().center()).toPointF(),
                    QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(caja, &rueda);
  EXPECT_NE(frame->Vista()->Escala(), escala) << "a wheel notch on the main window's map zooms";
}


// ---- the keyboard ----

class Teclado : public Comandas {
 protected:
  // Sends to the control that has the focus, as the window system does.
  void Tecla(Qt::Key k, bool down, Qt::KeyboardModifiers m = Qt::NoModifier, bool repeat = false) {
    QWidget* destino = QApplication::focusWidget() ? QApplication::focusWidget() : form.get();
    QKeyEvent e(down ? QEvent::KeyPress : QEvent::KeyRelease, k, m, QString(), repeat);
    QCoreApplication::sendEvent(destino, &e);
  }
  void Pulsa(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    Tecla(k, true, m);
    Tecla(k, false, m);
  }
  void TearDown() override {
    if (TVectorComandas* t = GetVectorComandas_porTipo(tcTeclas)) t->Vacia();
    Comandas::TearDown();
  }
};

TEST_F(Teclado, AFunctionKeyRunsItsCommandOnceOnRelease) {
  Tecla(Qt::Key_F3, true);
  EXPECT_EQ(f->gps, 0) << "nothing on the press";
  // Auto-repeat: releases and presses while held.
  Tecla(Qt::Key_F3, false, Qt::NoModifier, true);
  Tecla(Qt::Key_F3, true, Qt::NoModifier, true);
  Tecla(Qt::Key_F3, false);
  EXPECT_EQ(f->gps, 1);
  Pulsa(Qt::Key_F3, Qt::ShiftModifier);
  EXPECT_EQ(f->gps, 1) << "Shift+F3 does not use the function-key setting";
  Set("FKeys", "F3", "-1");
  Pulsa(Qt::Key_F3);
  EXPECT_EQ(f->gps, 1) << "a negative setting binds nothing";
}

TEST_F(Teclado, TheKeySetComesFirstAndEscAbortsWhenUnbound) {
  TVectorComandas* teclas = GetVectorComandas_porTipo(tcTeclas);
  ASSERT_NE(teclas, nullptr);
  teclas->Anyade_Comanda(static_cast<TComandasVornalis>(301)).teclaRapida = 0x72;  // F3
  Pulsa(Qt::Key_F3);
  EXPECT_EQ(f->gps, 0);
  EXPECT_EQ(visor->objD, std::vector<int>{301});

  static int abortos = 0;
  abortos = 0;
  visor->SetHookAborta([](void*) { ++abortos; }, nullptr);
  Pulsa(Qt::Key_Escape);
  EXPECT_EQ(abortos, 1);
  teclas->Anyade_Comanda(static_cast<TComandasVornalis>(302)).teclaRapida = 27;
  Pulsa(Qt::Key_Escape);
  EXPECT_EQ(abortos, 1) << "a bound Esc runs its command instead";
  EXPECT_EQ(visor->objD, (std::vector<int>{301, 302}));
  visor->SetHookAborta(nullptr, nullptr);
}

TEST_F(Teclado, NoKeyRunsWhileAModalWindowIsOpen) {
  QDialog modal(form.get());
  modal.setModal(true);
  modal.show();
  ASSERT_NE(QApplication::activeModalWidget(), nullptr);
  int key = 0x72;
  form->FormKeyDownUp(form.get(), key, false);
  EXPECT_EQ(f->gps, 0);
  modal.hide();
  form->FormKeyDownUp(form.get(), key, false);
  EXPECT_EQ(f->gps, 1);
}

}  // namespace mainform_test

#include "ui/mainwindow/mainform/mainform.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <string>

#include "controller/core/visor.h"
#include "foundation/coords/configcoords.h"
#include "foundation/drawing/idc.h"
#include "foundation/runtime/logfile.h"
#include "foundation/runtime/postexecute.h"
#include "foundation/text/stringerr.h"
#include "model/commands/procesos/procesoslentos.h"
#include "model/config/cmdline.h"
#include "model/config/config.h"
#include "online/services/updater/updater.h"
#include "platform/vcl/application.h"
#include "ui/controls/formsize.h"
#include "ui/dialogs/waitwindow.h"
#include "ui/gadgets/skin/skin.h"
#include "model/commands/comandas/comando.h"
#include "model/tree/tipoarchivos.h"
#include "ui/mainwindow/documento/datosvornalis_pcwin.h"
#include "ui/mainwindow/frame2d/cframe2d.h"
#include "ui/mainwindow/frame2d/frame2d.h"
#include "ui/mainwindow/frames/gestorforms.h"
#include "ui/mainwindow/msgbox/messageboxgps.h"
#include "ui/mainwindow/recursos/recursos.h"
#include "ui/mainwindow/splash/splash.h"
#include "ui/mainwindow/usage/sievent.h"
#include "ui/toolbars/marco/marco.h"

TAForm_VeduzIZU* AForm_VeduzIZU = nullptr;

namespace {
TServiciosFormPpal g_serviciosForm;
bool g_cerrando = false;
bool g_splashActivado = false;
// Cleared while the automatic opening runs, so menus and buttons are not
// refreshed for every file it opens.
bool g_checksActivos = true;
TAForm_VeduzIZU::TFabricaVisor g_fabricaVisor = nullptr;

int AjusteInt(const char* section, const char* key, int def) {
  return Config ? Config->GetValorInt(section, key, def) : def;
}

bool AjusteBool(const char* section, const char* key, bool def) {
  return Config ? Config->GetValorBool(section, key, def) : def;
}

void GuardaInt(const char* section, const char* key, int value) {
  // Written through: a value only held in memory never reaches the file.
  if (Config) Config->PonValorStr(section, key, std::to_string(value).c_str(), true);
}

QWidget* Panel(QWidget* parent, const char* name) {
  auto* p = new QWidget(parent);
  p->setObjectName(QString::fromLatin1(name));
  return p;
}

const char* kNombrePrograma = "Vornalis";

// The progress window of slow tasks: mode 4 closes a window handed back
// earlier; any other mode shows the task's monitor, modal in mode 0.
bool FuncWinProcesosLentos1(void* user, void*& ventana, TMonitorProc*& monitor, const char* texto,
                            const char* titulo, bool& noResponde, EModoProcesosLentos modo, bool) {
  if (modo == empl_CloseThread) {
    if (ventana) static_cast<TForm_Esperar_Proceso*>(ventana)->PostCloseFromThread();
    return true;
  }
  auto* w = new TForm_Esperar_Proceso(static_cast<QWidget*>(static_cast<TAForm_VeduzIZU*>(user)));
  w->Display_Proceso(monitor, texto, titulo, noResponde, modo == 0, -1);
  if (modo == 0) {
    delete w;
    ventana = nullptr;
  } else {
    ventana = w;
  }
  return true;
}

int MsgProcesosLentos(void*, const char* texto, const char* titulo, int tipo, int n, const char* clave) {
  return MessageBoxGGPS(texto, titulo, tipo, n, clave);
}

}  // namespace

void Instala_Servicios_FormPpal(const TServiciosFormPpal& servicios) { g_serviciosForm = servicios; }
const TServiciosFormPpal& Servicios_FormPpal() { return g_serviciosForm; }

bool TAForm_VeduzIZU::Cerrando() { return g_cerrando; }
bool TAForm_VeduzIZU::SplashActivado() { return g_splashActivado; }
void TAForm_VeduzIZU::NuevaEjecucion() {
  g_splashActivado = false;
  g_cerrando = false;
  g_checksActivos = true;
  TFrame_ToolBarVorna::SetMainWindowClosing(false);
}

void TAForm_VeduzIZU::SetFabricaVisor(TFabricaVisor fabrica) { g_fabricaVisor = fabrica; }

double TAForm_VeduzIZU::GetVCLAppScreenScale() {
  const QScreen* s = QGuiApplication::primaryScreen();
  if (!s) return 1.0;
  const double scale = s->logicalDotsPerInch() / 96.0;
  return scale > 0 ? scale : 1.0;
}

void TAForm_VeduzIZU::Construye() {
  setObjectName(QStringLiteral("AForm_VeduzIZU"));
  setWindowTitle(QStringLiteral("FormVeduzIZU"));
  auto* central = new QWidget(this);
  auto* vertical = new QVBoxLayout(central);
  vertical->setContentsMargins(0, 0, 0, 0);
  vertical->setSpacing(0);
  PanelToolBars = Panel(central, "PanelToolBars");
  PanelToolBars->setFixedHeight(25);
  vertical->addWidget(PanelToolBars);
  auto* fila = new QHBoxLayout;
  fila->setContentsMargins(0, 0, 0, 0);
  fila->setSpacing(0);
  vertical->addLayout(fila, 1);
  PanelBotonesPlotter = Panel(central, "PanelBotonesPlotter");
  PanelBotonesPlotter->setFixedWidth(32);
  fila->addWidget(PanelBotonesPlotter);
  Panel_Ppal = Panel(central, "Panel_Ppal");
  fila->addWidget(Panel_Ppal, 1);

  auto* ppal = new QVBoxLayout(Panel_Ppal);
  ppal->setContentsMargins(0, 0, 0, 0);
  ppal->setSpacing(0);
  PanelFramesTopBanner = Panel(Panel_Ppal, "PanelFramesTopBanner");
  PanelFramesTopBanner->setFixedHeight(25);
  ppal->addWidget(PanelFramesTopBanner);
  PanelSupIzqDerCentro = Panel(Panel_Ppal, "PanelSupIzqDerCentro");
  ppal->addWidget(PanelSupIzqDerCentro, 1);
  PanelFramesInferiores = Panel(Panel_Ppal, "PanelFramesInferiores");
  PanelFramesInferiores->setFixedHeight(65);
  ppal->addWidget(PanelFramesInferiores);

  auto* centro = new QHBoxLayout(PanelSupIzqDerCentro);
  centro->setContentsMargins(0, 0, 0, 0);
  centro->setSpacing(0);
  PanelFramesIzquierda = Panel(PanelSupIzqDerCentro, "PanelFramesIzquierda");
  PanelFramesIzquierda->hide();
  centro->addWidget(PanelFramesIzquierda);
  Panel_Map = Panel(PanelSupIzqDerCentro, "Panel_Map");
  centro->addWidget(Panel_Map, 1);
  PanelFramesDerecha = Panel(PanelSupIzqDerCentro, "PanelFramesDerecha");
  PanelFramesDerecha->hide();
  centro->addWidget(PanelFramesDerecha);
  setCentralWidget(central);

  StatusBarGPS = new QStatusBar(this);
  StatusBarGPS->setObjectName(QStringLiteral("StatusBarGPS"));
  StatusBarGPS->setFixedHeight(21);
  const int anchos[3] = {500, 70, 300};
  for (int i = 0; i < 3; ++i) {
    StatusPanels[i] = new QLabel(StatusBarGPS);
    StatusPanels[i]->setFixedWidth(anchos[i]);
    StatusBarGPS->addWidget(StatusPanels[i], i == 0 ? 1 : 0);
  }
  setStatusBar(StatusBarGPS);

  auto timer = [this](const char* name, int ms, bool on) {
    auto* t = new QTimer(this);
    t->setObjectName(QString::fromLatin1(name));
    t->setInterval(ms);
    if (on) t->start();
    return t;
  };
  TimerPlay = timer("TimerPlay", 20, false);
  TimerMonitorProcesosCharts = timer("TimerMonitorProcesosCharts", 300, false);
  TimerJoystick = timer("TimerJoystick", 5000, true);
  TimerBeat = timer("TimerBeat", 1000, true);
  ConectaTimers();
}

TAForm_VeduzIZU::TAForm_VeduzIZU(QWidget* owner) : QMainWindow(owner) {
  Construye();
  AForm_VeduzIZU = this;
  visor_.reset(g_fabricaVisor ? g_fabricaVisor(this) : new TVisor_Vornaliswin(this));
  InstalaHooksVentana();

  IDC::SetDefaultScreenScale(static_cast<float>(GetVCLAppScreenScale()));

  DString error;
  if (!visor_->Inicializa0(error)) {
    MessageBoxGGPS(error.c_str(), kNombrePrograma, 16, 0, nullptr);
    LogC((std::string("Start refused: ") + error.c_str()).c_str());
    if (Application) Application->Terminate();
    return;
  }

  datos_ = std::make_unique<TDatos_Vornalis_PCwin>(visor_.get(), this);
  visor_->SetDatos(datos_.get(), true);
  // The process start set the memory budget up; the window has no caches
  // of its own to add to it until the data managers account for theirs.
  repintado_ = std::make_unique<TRepintadoForm>(*visor_, [this](TTipoInvalidate* t) {
    if (gestor_) gestor_->InvalidateAll(t);
  });
  // Usage events of the controller go to the telemetry queue.
  visor_->SetHookEventoUso(
      [](void*, const char* evento, const TVisor_Vornalis::TSegmentosUso& segmentos) {
        SISeg::Map m;
        for (const auto& [k, v] : segmentos) m[k] = v;
        TelemetryEventAux(new SIEvent(evento, m));
      },
      nullptr);

  int ancho = AjusteInt("Windows", "WindowsForcedWidth", 0);
  int alto = AjusteInt("Windows", "WindowsForcedHeight", 0);
  const int x = AjusteInt("Windows", "WindowsForcedPosX", -1);
  const int y = AjusteInt("Windows", "WindowsForcedPosY", -1);
  if (ancho >= 0 && alto >= 0) {
    TRectIG r;
    r.left = x;
    r.top = y;
    r.right = x + ancho;
    r.bottom = y + alto;
    if (!Monitores_RectVisible(r)) ancho = alto = -1;
  }

  evEjecutaComanda_.SetMemberFunc(this, &TAForm_VeduzIZU::fEvEjecutaComanda);
  visor_->SetEventoEjecutaComanda(&evEjecutaComanda_);
  SetCallbackProcesosLentos(&FuncWinProcesosLentos1, &MsgProcesosLentos, this);

  if (ancho >= 1 && alto >= 1 && AjusteInt("Windows", "WindowsMaximizeMode", 2) == 1) setGeometry(x, y, ancho, alto);

  SkinVornalis.Init(false);
  if (!SkinVornalis.fontName.IsEmpty()) {
    QFont f = QApplication::font();
    f.setFamily(QString::fromUtf8(SkinVornalis.fontName.c_str()));
    QApplication::setFont(f);
  }

  const double escala = GetVCLAppScreenScale();
  StatusPanels[2]->setFixedWidth(static_cast<int>(300 * escala));
  StatusBarGPS->setFixedHeight(static_cast<int>(20 * escala));
  qApp->installEventFilter(this);
  gestor_ = std::make_unique<TGestorFormsPpal>(this, Panel_Ppal, PanelFramesInferiores, PanelFramesIzquierda,
                                               PanelFramesDerecha, PanelSupIzqDerCentro, Panel_Map,
                                               PanelFramesTopBanner);
  Init_StatusBar();
  construido_ = true;
}

void TAForm_VeduzIZU::InstalaHooksVentana() {
  InstalaHooksWeb();
  TVisor_Vornaliswin::THooksVentana h;
  h.owner = this;
  h.postMessage = &TAForm_VeduzIZU::PostMensajeVentana;
  h.setTitulo = [](void* o) { static_cast<TAForm_VeduzIZU*>(o)->SetTitulo(); };
  h.maximizado = [](void* o) { return static_cast<TAForm_VeduzIZU*>(o)->isMaximized(); };
  h.restaura = [](void* o) { static_cast<TAForm_VeduzIZU*>(o)->showNormal(); };
  h.hWndPpal = [](void* o) { return static_cast<uintptr_t>(static_cast<TAForm_VeduzIZU*>(o)->winId()); };
  h.tamanyoVista = [](void* o, int& w, int& hgt) {
    const QWidget* p = static_cast<TAForm_VeduzIZU*>(o)->Panel_Map;
    w = p->width();
    hgt = p->height();
  };
  h.actuCursorArrow = [](void* o) { static_cast<TAForm_VeduzIZU*>(o)->Actu_Cursor_Arrow(); };
  h.anulaZoomPan = [](void* o) { static_cast<TAForm_VeduzIZU*>(o)->Anula_ZoomPan(); };
  h.modificadoAreaSubtrack = [](void* o) { static_cast<TAForm_VeduzIZU*>(o)->ModificadoAreaSubtrack(nullptr); };
  h.resizeTo = [](void* o, int dx, int dy, int mode) {
    auto* f = static_cast<TAForm_VeduzIZU*>(o);
    f->EvResize2DTo(nullptr, f->Frame2D(), dx, dy, mode);
  };
  h.repintaMiniatura = [](void* o) {
    if (TFrame_2D* f = static_cast<TAForm_VeduzIZU*>(o)->Frame2D()) f->Repinta_Ventana_Miniatura();
  };
  h.verLupa = [](void* o, int parameter) {
    TFrame_2D* f = static_cast<TAForm_VeduzIZU*>(o)->Frame2D();
    return f ? f->Click_Command_Vistas_Ver_Lupa(std::to_string(parameter).c_str()) : 0;
  };
  h.verMapaTotal = [](void* o) {
    TFrame_2D* f = static_cast<TAForm_VeduzIZU*>(o)->Frame2D();
    return f && f->Click_Command_Vistas_Ver_MapaTotal();
  };
  h.verMapaTotalDocked = [](void* o) {
    if (TFrame_2D* f = static_cast<TAForm_VeduzIZU*>(o)->Frame2D()) f->Click_Command_Vistas_Ver_MapaTotal_Docked();
  };
  h.screenToPaintBox = &TAForm_VeduzIZU::ScreenToPaintBox;
  h.tamanyoPaintBox = &TAForm_VeduzIZU::TamanyoPaintBox;
  visor_->SetHooksVentana(h);
}

void TAForm_VeduzIZU::FormCreate() {
  if (!construido_) return;
  etapa_ = 0;
  try {
    Frame_Tools_1 = new TFrame_ToolBarVorna(PanelToolBars);
    Frame_Tools_1->setObjectName(QStringLiteral("Frame_Tools_1"));
    Frame_Tools_1->onComanda = evEjecutaComanda_;
    (new QHBoxLayout(PanelToolBars))->addWidget(Frame_Tools_1);
    PanelToolBars->layout()->setContentsMargins(0, 0, 0, 0);
    Frame_Tools_2 = new TFrame_ToolBarVorna(PanelBotonesPlotter);
    Frame_Tools_2->setObjectName(QStringLiteral("Frame_Tools_2"));
    Frame_Tools_2->SetVertical(true);
    Frame_Tools_2->onComanda = evEjecutaComanda_;
    (new QVBoxLayout(PanelBotonesPlotter))->addWidget(Frame_Tools_2);
    PanelBotonesPlotter->layout()->setContentsMargins(0, 0, 0, 0);
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    Registra_Soltar();
    etapa_ = 1;
    DString error;
    if (!visor_->Inicializa1(error, false)) MessageBoxGGPS(error.c_str(), kNombrePrograma, 16, 0, nullptr);
    // The main map view, docked in the centre.
    auto* cframe = new TCFrame_2D(this);
    frame2D_ = cframe->Frame();
    Init_Frame_2D(frame2D_, *visor_);
    visor_->SetFrame2DPropio(cframe);
    TGestorFormsPpal::TParamsAnyade params;
    gestor_->AnyadeFrame8s(cframe, params);
    etapa_ = 13;
    // The menus and toolbars come from the command lists this reads; a start
    // that asks no language would otherwise show none.
    Traduce_Menu();
    etapa_ = 16;
    SetTitulo();
    visor_->Actu_ProgrammType();
    etapa_ = 21;
    hide();
  } catch (const DString& t) {
    MessageBoxGGPS(t.c_str(), "Vornalis Exception in FormCreate", 0, 0, nullptr);
  } catch (const char* t) {
    MessageBoxGGPS(t, "Vornalis Exception in FormCreate", 0, 0, nullptr);
  } catch (int n) {
    DString t("Vornalis vector exception #");
    t << n << "  trace: " << etapa_;
    MessageBoxGGPS(t.c_str(), "", 0, 0, nullptr);
  } catch (const std::exception& ex) {
    // The class library's own exceptions are not shown; the log keeps them.
    DString t("FormCreate: ");
    t << ex.what() << "  trace: " << etapa_;
    LogC(t.c_str());
  } catch (...) {
    DString t("Vornalis Undefined Exception (...) in FormCreate  trace: ");
    t << etapa_;
    MessageBoxGGPS(t.c_str(), "", 0, 0, nullptr);
  }
}

void TAForm_VeduzIZU::ActivateSplash() {
  if (g_splashActivado || !construido_) return;
  g_splashActivado = true;
  try {
    if (Form_Recursos) {
      Form_Recursos->CargaComandas();
      Form_Recursos->CargaElementos16();
    }
    SkinVornalis.Init(false);
    Actu_Botones_Configurables(nullptr);
    switch (AjusteInt("Windows", "WindowsMaximizeMode", 2)) {
      case 2: setWindowState(Qt::WindowMaximized); break;
      case 3:
        // Full screen is the command path's to enter, not a window state
        // set here.
        pantallaCompleta_ = false;
        setWindowState(Qt::WindowMaximized);
        PostComando(136, false);
        break;
      default: setWindowState(Qt::WindowNoState); break;
    }
    Actu_Paneles_Nocturno(false);
    show();
    repaint();
    if (g_serviciosForm.leerMapas) {
      TStringErr err;
      Ejecuta_Proceso_Lento(&TAForm_VeduzIZU::func_leer_mapas4, this, err, Texto_Idioma("VeduzIZU", 1),
                            Texto_Idioma("Menu", 1200));
    }
    PostExecuteG(TNotifyClosure::Of<&TAForm_VeduzIZU::peCarga_AutoOpen>(this), nullptr);
  } catch (...) {
    RegistraComun("Undef. Error in TAForm_VeduzIZU::ActivateSplash()");
    QApplication::beep();
  }
}

bool TAForm_VeduzIZU::func_leer_mapas4(void* form, TStringErr& err, TMonitorProc* monitor) {
  (void)form;
  if (g_serviciosForm.leerMapas) g_serviciosForm.leerMapas(err, monitor);
  return true;
}

void TAForm_VeduzIZU::DeleteSplash() {
  if (Form_Splash) PostExecuteG(TNotifyClosure::Of<&TAForm_VeduzIZU::peDeleteSplash>(this), nullptr);
}

void TAForm_VeduzIZU::peDeleteSplash(void*) {
  LogC("Hide Splash");
  TForm_Splash* s = Form_Splash;
  Form_Splash = nullptr;
  if (Application) Application->Forget(s);
  delete s;
}

void TAForm_VeduzIZU::peCarga_AutoOpen(void*) {
  g_checksActivos = false;
  Carga_AutoOpen();
  // The magnifier and the overview come back once the files are in.
  if (frame2D_) frame2D_->Actu_Lupa_y_Miniatura();
  if (AjusteBool("Com", "ActivateRivezoRud_at_Start", true) && g_serviciosForm.startRivezoRud)
    g_serviciosForm.startRivezoRud();
  if (AjusteBool("GPRS", "GPRS_ActivateFriends_at_Start", false) && AjusteBool("GPRS", "GPRS_Sending_Config_Ok", false) &&
      g_serviciosForm.friendsActivate)
    g_serviciosForm.friendsActivate();
  g_checksActivos = true;
  visor_->Actu_Checks_Global(false);
  LogC("Start ended");
}

bool TAForm_VeduzIZU::ChecksActivos() const { return g_checksActivos; }

void TAForm_VeduzIZU::Abre_Archivos(const std::vector<std::string>& files) {
  for (const std::string& f : files) {
    // A cloud login code is taken only from a login started in this window.
    if (EsEnlaceCodigoNube(f.c_str())) {
      LogC("A cloud login code from another start was refused");
      continue;
    }
    LogC(("Open from another start: " + f).c_str());
    TStringNomFitx nombre(f.c_str());
    Abre_Archivo(nombre, nullptr, nullptr, taNinguno);
  }
  if (isMinimized()) showNormal();
  raise();
  activateWindow();
}

bool TAForm_VeduzIZU::FormCloseQuery() {
  if (closeQueryRunning_) return false;
  closeQueryRunning_ = true;
  struct Suelta {
    bool& f;
    ~Suelta() { f = false; }
  } suelta{closeQueryRunning_};
  RegistraComun("TAForm_VeduzIZU::FormCloseQuery **************************");
  if (!construido_) return true;
  bool puede = true;
  bool guardado = true;
  if (!cierreForzado_) puede = visor_->CanCloseV();
  // The data is cleared only once the close is certain: after a refusal
  // or a failed save nothing has been lost. Even a forced close stops when
  // saving was cancelled or failed, since going on would lose the edits.
  // The shut-down question comes after the unsaved work's and before the
  // data is cleared.
  auto preguntaApagar = [](void* ctx) {
    auto* f = static_cast<TAForm_VeduzIZU*>(ctx);
    if (!f->apagarAlSalir_) return true;
    const int r = MessageBoxGGPS("Are you sure you want to shutdown the PC?", Texto_Idioma("VeduzIZU", 1), 36, 0,
                                 nullptr);
    if ((r & 0xFF) == 6) return true;
    f->apagarAlSalir_ = false;
    return false;
  };
  if (puede || cierreForzado_) guardado = visor_->Clear_All_b(true, preguntaApagar, this);
  if ((!puede && !cierreForzado_) || !guardado) {
    apagarAlSalir_ = false;
    return false;
  }
  if (Procesos_Lentos_On()) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Cancel_Procesos_Lentos();
    QApplication::restoreOverrideCursor();
  }
  if (g_serviciosForm.cierraCacheCeldas) g_serviciosForm.cierraCacheCeldas();
  return true;
}

void TAForm_VeduzIZU::FormClose() {
  if (Form_Splash) Form_Splash->close();
  if (g_serviciosForm.cierraLogbook) g_serviciosForm.cierraLogbook();
  TimerPlay->stop();
  if (CPU100Loop.running) CPU100Loop.stopRequested = CPU100Loop.closing = true;
  if (windowState() == Qt::WindowNoState) {
    const QRect g = geometry();
    GuardaInt("Windows", "WindowsForcedWidth", g.width());
    GuardaInt("Windows", "WindowsForcedHeight", g.height());
    GuardaInt("Windows", "WindowsForcedPosX", g.x());
    GuardaInt("Windows", "WindowsForcedPosY", g.y());
    if (Config) Config->Flush();
  }
  if (apagarAlSalir_) {
    DString error;
    const bool ok = g_serviciosForm.apagaEquipo && g_serviciosForm.apagaEquipo(error);
    if (!ok) {
      if (error.IsEmpty()) error = "Shutting the computer down is not available on this system";
      LogC(error.c_str());
      MessageBoxGGPS(error.c_str(), kNombrePrograma, 16, 0, nullptr);
    }
  }
}

void TAForm_VeduzIZU::closeEvent(QCloseEvent* e) {
  if (closeAccepted_) {
    e->accept();
    return;
  }
  if (!FormCloseQuery()) {
    e->ignore();
    return;
  }
  closeAccepted_ = true;
  FormClose();
  e->accept();
  if (Application && Application->MainForm() == this) Application->Terminate();
}


namespace {
QColor ColorQt(const TColorIG& c) { return QColor(c.Red(), c.Green(), c.Blue()); }

void Fondo(QWidget* w, const QColor& fondo, const QColor* texto = nullptr) {
  if (!w) return;
  QPalette p = w->palette();
  p.setColor(QPalette::Window, fondo);
  if (texto) p.setColor(QPalette::WindowText, *texto);
  w->setPalette(p);
  w->setAutoFillBackground(true);
}
}  // namespace

void TAForm_VeduzIZU::Actu_Paneles_Nocturno(bool force) {
  SkinVornalis.Init(force);
  const QColor fondo = ColorQt(SkinVornalis.colorBackground);
  const QColor texto = ColorQt(SkinVornalis.colorTextWin);
  for (TFrame_ToolBarVorna* t : {Frame_Tools_1, Frame_Tools_2})
    if (t) t->SetColors(SkinVornalis.colorToolBar_bk1, SkinVornalis.colorTextWin);
  if (Frame_Tools_1) Frame_Tools_1->Actu_Fuentes_Skin();
  for (QWidget* w : {PanelFramesIzquierda, PanelFramesInferiores, PanelFramesDerecha, Panel_Ppal, PanelFramesTopBanner,
                     PanelToolBars, PanelBotonesPlotter})
    Fondo(w, fondo);
  Fondo(StatusBarGPS, fondo, &texto);
  if (gestor_) gestor_->Actu_Paneles_Nocturno();
}

void TAForm_VeduzIZU::SetTitulo(void*) {
  if (!visor_) return;
  DString t;
  visor_->GetTituloVorna(t);
  setWindowTitle(QString::fromUtf8(t.c_str()));
}

void TAForm_VeduzIZU::Actu_Cursor_Arrow() {
  if (frame2D_) frame2D_->Actu_Cursor_Arrow();
}

void TAForm_VeduzIZU::Anula_ZoomPan() {
  if (frame2D_) frame2D_->Anula_ZoomPan();
}

TAForm_VeduzIZU::~TAForm_VeduzIZU() {
  TUpdater::Cancela(static_cast<TBasePostExecute*>(this));
  RegistraComun("~TAForm_VeduzIZU: closing flag, settings flushed");
  g_cerrando = true;
  TFrame_ToolBarVorna::SetMainWindowClosing(true);
  if (Config) Config->Flush();
  if (visor_) {
    RegistraComun("~TAForm_VeduzIZU: stopping the controller's threads");
    visor_->CloseRunningThreads();
  }
  RegistraComun("~TAForm_VeduzIZU: frames and windows");
  // The frames go before the controller their views draw through.
  gestor_.reset();
  frame2D_ = nullptr;
  repintado_.reset();
  SetCallbackProcesosLentos(nullptr, nullptr, nullptr);
  RegistraComun("~TAForm_VeduzIZU: posted work and plug-ins");
  CancelPostExecute(TNotifyClosure::Of<&TAForm_VeduzIZU::peCarga_AutoOpen>(this));
  CancelPostExecute(TNotifyClosure::Of<&TAForm_VeduzIZU::peDeleteSplash>(this));
  CancelPostExecute(TNotifyClosure::Of<&TAForm_VeduzIZU::peEjecutaComanda>(this));
  CancelPostExecute(TNotifyClosure::Of<&TAForm_VeduzIZU::peDatosModificados>(this));
  CancelPostExecute(TNotifyClosure::Of<&TAForm_VeduzIZU::peActu_Botones_Configurables>(this));
  if (visor_) {
    visor_->SetHookAborta(nullptr, nullptr);
    visor_->SetHooksFormDatos({});
    visor_->SetEventoEjecutaComanda(nullptr);
    visor_->SetHookEventoUso(nullptr, nullptr);
  }
  if (g_serviciosForm.cierraPlugIns) g_serviciosForm.cierraPlugIns();
  RegistraComun("~TAForm_VeduzIZU: document and singletons");
  datos_.reset();
  if (g_serviciosForm.deleteSingletons) g_serviciosForm.deleteSingletons();
  RegistraComun("~TAForm_VeduzIZU: controller and its globals");
  visor_.reset();
  TVisor_Vornalis::DeleteGlobals();
  if (AForm_VeduzIZU == this) AForm_VeduzIZU = nullptr;
}

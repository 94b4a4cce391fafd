// The main window's message map and the system's events behind it: moves,
// the session's end, suspend and resume, devices, screen density and the
// menu bar's context click.
#include <QApplication>
#include <QMenuBar>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QTimer>
#include <QWindow>
#include <unistd.h>

#include "controller/core/visor.h"
#include "foundation/coords/configcoords.h"
#include "foundation/drawing/idc.h"
#include "foundation/runtime/logfile.h"
#include "foundation/runtime/postexecute.h"
#include "model/config/config.h"
#include "platform/dispositivos.h"
#include "platform/session/suspension.h"
#include "platform/vcl/application.h"
#include "ui/mainwindow/mainform/mainform.h"
#include "ui/mainwindow/msgbox/messageboxgps.h"
#include "ui/toolbars/marco/marco.h"

namespace {
bool g_saltarCambioDispositivo = false;

// Owns a system source for as long as the window lives (a child object).
class TFuenteSistema : public QObject {
 public:
  TFuenteSistema(QObject* parent, std::function<void()> cierra) : QObject(parent), cierra_(std::move(cierra)) {}
  ~TFuenteSistema() override {
    if (cierra_) cierra_();
  }

 private:
  std::function<void()> cierra_;
};

int64_t PuntoLParam(const QPoint& p) {
  return static_cast<int64_t>(static_cast<uint16_t>(p.x())) | (static_cast<int64_t>(static_cast<uint16_t>(p.y())) << 16);
}
}  // namespace

QEvent::Type TEventoMensaje::Tipo() {
  static const QEvent::Type tipo = static_cast<QEvent::Type>(QEvent::registerEventType());
  return tipo;
}

bool TAForm_VeduzIZU::SaltarCambioDispositivo() { return g_saltarCambioDispositivo; }

// Qt's posted events are thread-safe, and a window that goes first
// deletes the ones still waiting, with their payloads.
void TAForm_VeduzIZU::PostMensaje(TMessage m) {
  QCoreApplication::postEvent(this, new TEventoMensaje(std::move(m)));
}

void TAForm_VeduzIZU::PostMensaje(unsigned msg, uint64_t wParam, int64_t lParam) {
  TMessage m;
  m.Msg = msg;
  m.WParam = wParam;
  m.LParam = lParam;
  PostMensaje(std::move(m));
}

void TAForm_VeduzIZU::PostVornalisAPI(int subcomando, const DString& texto) {
  TMessage m;
  m.Msg = MsgVentana::kVornalisAPI;
  m.WParam = static_cast<uint64_t>(static_cast<int64_t>(subcomando));
  m.texto = std::make_unique<DString>(texto);
  PostMensaje(std::move(m));
}

void TAForm_VeduzIZU::PostComando(int comanda, bool desdeMenu, std::unique_ptr<TDatosComando> datos) {
  TMessage m;
  m.Msg = MsgVentana::kComanda;
  m.WParam = (static_cast<uint64_t>(comanda) & 0xFFFF) | ((desdeMenu ? MsgVentana::kMarcaMenu : 0) << 16);
  m.datos = std::move(datos);
  PostMensaje(std::move(m));
}

void TAForm_VeduzIZU::PostScript(const DString& source) {
  TMessage m;
  m.Msg = MsgVentana::kScript;
  m.texto = std::make_unique<DString>(source);
  PostMensaje(std::move(m));
}

void TAForm_VeduzIZU::PostMensajeVentana(void* owner, unsigned msg, long long first, long long second) {
  auto* f = static_cast<TAForm_VeduzIZU*>(owner);
  TMessage m;
  m.Msg = msg;
  m.WParam = static_cast<uint64_t>(first);
  if (msg == MsgVentana::kVornalisAPI) {
    // The binding hands over its heap copy: the message owns it from here.
    m.texto.reset(reinterpret_cast<DString*>(second));
  } else {
    m.LParam = second;
  }
  f->PostMensaje(std::move(m));
}

bool TAForm_VeduzIZU::event(QEvent* e) {
  if (e->type() == TEventoMensaje::Tipo()) {
    Dispatch(static_cast<TEventoMensaje*>(e)->mensaje);
    return true;
  }
  return QMainWindow::event(e);
}

bool TAForm_VeduzIZU::Dispatch(TMessage& m) {
  using namespace MsgVentana;
  switch (m.Msg) {
    case kMove: WMMove(m); return true;
    case kQueryEndSession: Msg_WM_QUERYENDSESSION(m); return true;
    case kEraseBkgnd: EraseBkgnd(m); return true;
    case kEndSession: Msg_WM_ENDSESSION(m); return true;
    case kSettingChange: Msg_WM_SETTINGCHANGE(m); return true;
    case kNcRButtonDown: Msg_WM_NCRBUTTONDOWN(m); return true;
    case kPowerBroadcast: MsgPowerBroadcast(m); return true;
    case kDeviceChange: Msg_WM_DEVICECHANGE(m); return true;
    case kDpiChanged: Msg_WM_DPICHANGED(m); return true;
    case kTiempoReal2: MsgTiempoReal2(m); return true;
    case kComboFechasHoy: MsgComboFechasHoy(m); return true;
    case kVornalisAPI: MsgVornalis_API(m); return true;
    case kComanda: MsgCommando(m); return true;
    case kScript: Msg_WM_QOR_SCRIPT(m); return true;
    case kWinCEConnected: Msg_WM_QOR_WINCE_CONNECTED(m); return true;
    case kDatosModificados: Msg_WM_QOR_Datos_Modificados(m); return true;
    case kCierraLibro: Cierra_LibroVuelo(); return true;
    case kCierraEditRuta: Cierra_EditRuta2(m); return true;
    case kActuLibroVuelo: AccionesMensajes().MsgActuLibroVuelo(); return true;
    case kPostExecute: Msg_WM_QOR_POSTEXECUTE(m); return true;
    default: return false;
  }
}

void TAForm_VeduzIZU::moveEvent(QMoveEvent* e) {
  QMainWindow::moveEvent(e);
  TMessage m;
  m.Msg = MsgVentana::kMove;
  Dispatch(m);
}

void TAForm_VeduzIZU::resizeEvent(QResizeEvent* e) {
  QMainWindow::resizeEvent(e);
  FormResize();
}

void TAForm_VeduzIZU::WMMove(TMessage&) {
  AccionesMensajes().PosicionaNotificaciones();
  if (gestor_) gestor_->FormMainMoved();
}

void TAForm_VeduzIZU::FormResize() {
  // A narrow window keeps its toolbars at their fixed height.
  for (TFrame_ToolBarVorna* t : {Frame_Tools_1, Frame_Tools_2})
    if (t) t->SetAutoSizeY(width() > 250);
  TMessage m;
  WMMove(m);
}

void TAForm_VeduzIZU::Msg_WM_QUERYENDSESSION(TMessage& m) {
  if (FormCloseQuery()) {
    if (Application) Application->Terminate();
    LogC("WM_QUERYENDSESSION ev ret 1");
    m.Result = 1;
  } else {
    LogC("WM_QUERYENDSESSION ev ret 0");
    m.Result = 0;
  }
}

void TAForm_VeduzIZU::Msg_WM_ENDSESSION(TMessage& m) {
  LogC("WM_ENDSESSION ev 0");
  m.Result = 0;
}

// Every visible pixel is the frames' to paint.
void TAForm_VeduzIZU::EraseBkgnd(TMessage&) {}

void TAForm_VeduzIZU::Msg_WM_SETTINGCHANGE(TMessage& m) {
  if (!m.texto || *m.texto != "ConvertibleSlateMode") return;
  if (Config) Config->PonValorStr("Windows", "AskSlatModeStart", "1", false, "0");
  Click_Command_Vistas_ModoTablet(-2);
}

void TAForm_VeduzIZU::Msg_WM_NCRBUTTONDOWN(TMessage& m) {
  const QPoint p(static_cast<int16_t>(m.LParam & 0xFFFF), static_cast<int16_t>((m.LParam >> 16) & 0xFFFF));
  QWidget* barra = menuWidget();
  const bool enMenu = barra && barra->isVisible() && barra->rect().contains(barra->mapFromGlobal(p));
  if (!enMenu) {
    m.Result = 1;
    return;
  }
  AccionesMensajes().AbrePopupConfigBotones(p);
}

void TAForm_VeduzIZU::MsgPowerBroadcast(TMessage& m) {
  m.Result = 1;
  const uint64_t codigo = m.WParam & 0xFFFFFFFFu;
  TAccionesMensajes& a = AccionesMensajes();
  switch (codigo) {
    case MsgVentana::kQuerySuspend:
      LogC("PBT_APMQUERYSUSPEND");
      if (!a.PuedeSuspender()) {
        m.Result = MsgVentana::kQueryDeny;
        LogC("PBT_APMQUERYSUSPEND refused: BROADCAST_QUERY_DENY");
      }
      break;
    case MsgVentana::kSuspend:
      LogC("PBT_APMSUSPEND");
      a.InicioSuspension();
      break;
    case MsgVentana::kResumeCritical:
      LogC("PBT_APMRESUMECRITICAL");
      a.DesactivaTodos();
      break;
    case MsgVentana::kResumeSuspend:
      LogC("PBT_APMRESUMESUSPEND");
      a.FinSuspension();
      g_saltarCambioDispositivo = true;
      // Devices settle for a while after a resume; the window keeps
      // answering meanwhile.
      QTimer::singleShot(5000, this, [] { VLogG("MsgPowerBroadcast", eLogDebug, eLogFile, 0, "resume settled"); });
      break;
    default: {
      DString t("MsgPowerBroadcast ");
      t << static_cast<int>(codigo);
      LogC(t.c_str());
      break;
    }
  }
}

void TAForm_VeduzIZU::Msg_WM_DEVICECHANGE(TMessage& m) {
  if (g_saltarCambioDispositivo) {
    g_saltarCambioDispositivo = false;
    VLogG("Msg_WM_DEVICECHANGE", eLogDebug, eLogFile, 0, "first device change after a resume skipped");
    return;
  }
  const uint64_t evento = m.WParam & 0xFFFF;
  if (evento == MsgVentana::kDeviceArrival || evento == MsgVentana::kDeviceRemoveComplete)
    AccionesMensajes().DoDeviceChange();
}

void TAForm_VeduzIZU::Msg_WM_DPICHANGED(TMessage& m) {
  const unsigned dpi = static_cast<unsigned>(m.WParam & 0xFFFF);
  if (dpi == 0) return;
  IDC::SetDefaultScreenScale(static_cast<float>(dpi / 96.0));
}

void TAForm_VeduzIZU::MsgTiempoReal2(TMessage& m) {
  try {
    TAccionesMensajes& a = AccionesMensajes();
    a.MsgTiempoReal(m.WParam, m.LParam);
    if (Frame_Tools_1) Frame_Tools_1->SetBarVisible(3, a.LiveActivo() && !pantallaCompleta_);
    a.ActuBarrasStatus();
  } catch (...) {
  }
}

void TAForm_VeduzIZU::MsgComboFechasHoy(TMessage& m) {
  if (m.WParam == 0) return;
  MessageBoxGGPS("Debera usted esperar para poder ver los datos de los dias futuros", Texto_Idioma("VeduzIZU", 1),
                 16, 0, nullptr);
}

void TAForm_VeduzIZU::Msg_WM_QOR_WINCE_CONNECTED(TMessage& m) {
  TElementoGPS* lista = AccionesMensajes().MsgActiveSync(static_cast<int>(m.WParam));
  if (lista && visor_) visor_->Datos_Modificados(lista, static_cast<EFlgaDatosModificados>(0));
}

// The poster keeps the element alive until this has run.
void TAForm_VeduzIZU::Msg_WM_QOR_Datos_Modificados(TMessage& m) {
  auto* e = reinterpret_cast<TElementoGPS*>(m.WParam);
  if (e && visor_) visor_->Datos_Modificados(e, static_cast<EFlgaDatosModificados>(0));
}

void TAForm_VeduzIZU::Cierra_EditRuta2(TMessage&) { AccionesMensajes().CierraEditRuta(); }

void TAForm_VeduzIZU::Msg_WM_QOR_POSTEXECUTE(TMessage& m) { DoPostExecuteMsg(m.Msg); }

void TAForm_VeduzIZU::Conecta_Mensajes_Sistema() {
  // The session's end: the close query answers whether it may go on.
  connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& sm) {
    TMessage m;
    m.Msg = MsgVentana::kQueryEndSession;
    Dispatch(m);
    if (m.Result == 0) sm.cancel();
  });

  // Screen density: the screen the window is on, and any it moves to.
  auto conectaPantalla = [this](QScreen* s) {
    if (!s) return;
    connect(s, &QScreen::logicalDotsPerInchChanged, this, [this, s](qreal dpi) {
      if (screen() != s) return;
      PostMensaje(MsgVentana::kDpiChanged, static_cast<uint64_t>(dpi + 0.5) & 0xFFFF, 0);
    });
  };
  for (QScreen* s : QGuiApplication::screens()) conectaPantalla(s);
  connect(qApp, &QGuiApplication::screenAdded, this, conectaPantalla);
  if (QWindow* w = windowHandle())
    connect(w, &QWindow::screenChanged, this, [this](QScreen* s) {
      if (s) PostMensaje(MsgVentana::kDpiChanged, static_cast<uint64_t>(s->logicalDotsPerInch() + 0.5) & 0xFFFF, 0);
    });

  // The menu bar's context click stands for the title bar's right click.
  if (QWidget* barra = menuWidget()) {
    barra->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(barra, &QWidget::customContextMenuRequested, this, [this, barra](const QPoint& pos) {
      TMessage m;
      m.Msg = MsgVentana::kNcRButtonDown;
      m.LParam = PuntoLParam(barra->mapToGlobal(pos));
      Dispatch(m);
    });
  }

  // Suspend and resume from logind.
  auto monitor = std::make_shared<platform::TMonitorSuspension>([this](bool antes) {
    TMessage m;
    m.Msg = MsgVentana::kPowerBroadcast;
    m.WParam = antes ? MsgVentana::kSuspend : MsgVentana::kResumeSuspend;
    Dispatch(m);
  });
  std::string error;
  if (monitor->Inicia(error))
    new TFuenteSistema(this, [monitor] { monitor->Para(); });
  else
    LogC(("Suspend and resume are not followed: " + error).c_str());

  // Device arrivals and removals from the kernel.
  const int fd = platform::Dispositivos_Abre(error);
  if (fd < 0) {
    LogC(("Device changes are not followed: " + error).c_str());
    return;
  }
  // The notifier goes before the descriptor it watches (children are
  // deleted in the order they came).
  auto* aviso = new QSocketNotifier(fd, QSocketNotifier::Read, this);
  new TFuenteSistema(this, [fd] { ::close(fd); });
  connect(aviso, &QSocketNotifier::activated, this, [this, fd] {
    platform::TEventoDispositivo ev;
    while (platform::Dispositivos_Siguiente(fd, ev)) {
      if (ev.accion == platform::TEventoDispositivo::kNinguna) continue;
      PostMensaje(MsgVentana::kDeviceChange,
                  ev.accion == platform::TEventoDispositivo::kLlega ? MsgVentana::kDeviceArrival
                                                                    : MsgVentana::kDeviceRemoveComplete,
                  0);
    }
  });
}

#pragma once
// The main window's messages: the program's private messages and the
// system's events, as one record that the form's message map routes by
// number. A message is posted to the window as a Qt event that owns its
// payload (a text, a command record): nothing travels as an address, and a
// message that is never handled still frees what it carries.
#include <QEvent>
#include <QPoint>
#include <cstdint>
#include <memory>

#include "foundation/text/dstring.h"

class TElementoGPS;
class TFrameFlotante;
class TVisor_Vornalis_Comun;

// The optional record of the command message: it replaces the menu test of
// the message's word when present.
struct TDatosComando {
  bool desdeMenu = false;
  // The controller whose toolbar raised the command, or null.
  TVisor_Vornalis_Comun* visor = nullptr;
  DString param;
  TFrameFlotante* frameOrigen = nullptr;
};

struct TMessage {
  unsigned Msg = 0;
  uint64_t WParam = 0;
  int64_t LParam = 0;
  int64_t Result = 0;
  // The argument of 17698, the script of 18208, the area name of a
  // setting change.
  std::unique_ptr<DString> texto;
  // The record of 17730, when one came.
  std::unique_ptr<TDatosComando> datos;
};

// Message numbers of the map.
namespace MsgVentana {
constexpr unsigned kMove = 0x0003;
constexpr unsigned kQueryEndSession = 0x0011;
constexpr unsigned kEraseBkgnd = 0x0014;
constexpr unsigned kEndSession = 0x0016;
constexpr unsigned kSettingChange = 0x001A;
constexpr unsigned kNcRButtonDown = 0x00A4;
constexpr unsigned kPowerBroadcast = 0x0218;
constexpr unsigned kDeviceChange = 0x0219;
constexpr unsigned kDpiChanged = 0x02E0;
constexpr unsigned kTiempoReal2 = 5202;
constexpr unsigned kComboFechasHoy = 13603;
constexpr unsigned kVornalisAPI = 17698;
constexpr unsigned kComanda = 17730;
constexpr unsigned kScript = 18208;
constexpr unsigned kWinCEConnected = 18215;
constexpr unsigned kDatosModificados = 18216;
constexpr unsigned kCierraLibro = 21814;
constexpr unsigned kCierraEditRuta = 21817;
constexpr unsigned kActuLibroVuelo = 21825;
constexpr unsigned kPostExecute = 22309;

// Power events (the low 32 bits of WParam).
constexpr uint64_t kQuerySuspend = 0;
constexpr uint64_t kSuspend = 4;
constexpr uint64_t kResumeCritical = 6;
constexpr uint64_t kResumeSuspend = 7;
constexpr int64_t kQueryDeny = 0x424D5144;
// Device events (the low 16 bits of WParam).
constexpr uint64_t kDeviceArrival = 0x8000;
constexpr uint64_t kDeviceRemoveComplete = 0x8004;
// Where the non-client click landed: on the menu bar.
constexpr int64_t kHtMenu = 5;
// The word beside the command id that marks a command from a menu.
constexpr uint64_t kMarcaMenu = 0x7FFE;
}  // namespace MsgVentana

// The Qt event that carries a message to the main window.
class TEventoMensaje : public QEvent {
 public:
  static QEvent::Type Tipo();
  explicit TEventoMensaje(TMessage m) : QEvent(Tipo()), mensaje(std::move(m)) {}
  TMessage mensaje;
};

// What the message handlers ask of the live link, the views and the other
// windows. The form's own answer reaches what the program has; a test puts
// its own in place with SetAccionesMensajes.
class TAccionesMensajes {
 public:
  virtual ~TAccionesMensajes() = default;
  // ---- the live link ----
  virtual bool LiveActivo() = 0;
  virtual bool PuedeSuspender() = 0;
  virtual void InicioSuspension() = 0;
  virtual void FinSuspension() = 0;
  virtual void DesactivaTodos() = 0;
  virtual void ActivaMovingMap() = 0;
  // One injected sentence as a live fix; outermost false for a call that
  // came in while another one let messages through.
  virtual void LeeNuevoPunto_NMEA(const DString& sentence, bool outermost) = 0;
  virtual void CierraMovil(const DString& name) = 0;
  // ---- the view ----
  // The whole data tree changed: every view redraws.
  virtual void ModificadoObjetos() = 0;
  virtual void ExportaImagen(const DString& path) = 0;
  virtual void SetViewportMapSize(int width, int height) = 0;
  // Centres the view on the waypoint of that name of the file that takes
  // new waypoints; false when there is none.
  virtual bool CentraWaypoint(const DString& name, double scale) = 0;
  // lon, lat in degrees of datum 0.
  virtual void CentraCoordenada(double lon, double lat, double scale) = 0;
  // ---- files and scripts ----
  virtual void AbreArchivo(const DString& path) = 0;
  virtual void EventoAbrirArchivo(const DString& path, const char* source) = 0;
  // showMessage: the script's message box appears; false drops it.
  virtual void EjecutaScript(const DString& source, bool showMessage) = 0;
  // The live link's state message, then the status bars.
  virtual void MsgTiempoReal(uint64_t wParam, int64_t lParam) = 0;
  virtual void ActuBarrasStatus() = 0;
  // ---- devices ----
  virtual void DoDeviceChange() = 0;
  // The storage-device list takes the pocket-device link state; answers
  // the list's element, to be redrawn, or null.
  virtual TElementoGPS* MsgActiveSync(int state) = 0;
  // ---- windows ----
  virtual void AbrePopupConfigBotones(const QPoint& global) = 0;
  virtual void MsgActuLibroVuelo() = 0;
  virtual void CierraEditRuta() = 0;
  // The notification popup follows the main window.
  virtual void PosicionaNotificaciones() = 0;
};

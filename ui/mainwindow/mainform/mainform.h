#pragma once
// The program's main window. It owns the controller binding, the document
// and the window's panels, brings the user interface up behind the splash
// window, answers a close request by asking every question first, and tears
// everything down in a fixed order. Main thread only.
//
// Services that live above the window (plug-ins, map index, moving map,
// friends, cloud, logbook, the computer's shut-down) are reached through
// TServiciosFormPpal, which the program installs; a missing entry is a
// service not there, and the step goes on without it.
#include <QMainWindow>
#include <memory>
#include <string>
#include <vector>

#include "foundation/runtime/funcevent.h"
#include "foundation/text/dstring.h"

class QLabel;
class QStatusBar;
class QTimer;
class QWidget;
class TDatos_Vornalis_PCwin;
class TFrame_ToolBarVorna;
class TMonitorProc;
class TRepintadoForm;
class TStringErr;
class TVisor_Vornaliswin;

struct TServiciosFormPpal {
  // The slow task that ends the plug-ins' start: second plug-in step,
  // their device protocols, the map index. Errors go into err.
  void (*leerMapas)(TStringErr& err, TMonitorProc* monitor) = nullptr;
  void (*startRivezoRud)() = nullptr;
  void (*friendsActivate)() = nullptr;
  void (*cierraLogbook)() = nullptr;
  void (*cierraCacheCeldas)() = nullptr;
  void (*cierraPlugIns)() = nullptr;
  // Frees the singletons of the subsystems above the window.
  void (*deleteSingletons)() = nullptr;
  // Asks the system to power off; false with the reason in error.
  bool (*apagaEquipo)(DString& error) = nullptr;
  // Opens a file named by a later start of the program.
  void (*abreArchivo)(const char* file) = nullptr;
};
void Instala_Servicios_FormPpal(const TServiciosFormPpal& servicios);
const TServiciosFormPpal& Servicios_FormPpal();

class TAForm_VeduzIZU : public QMainWindow, public TBasePostExecute {
 public:
  explicit TAForm_VeduzIZU(QWidget* owner = nullptr);
  ~TAForm_VeduzIZU() override;
  TAForm_VeduzIZU(const TAForm_VeduzIZU&) = delete;
  TAForm_VeduzIZU& operator=(const TAForm_VeduzIZU&) = delete;

  // False when the first start-up step failed: the application was asked
  // to terminate and nothing below the controller was built.
  bool Construido() const { return construido_; }

  void FormCreate();
  // Brings the user interface up; runs once per run.
  void ActivateSplash();
  void DeleteSplash();
  void peDeleteSplash(void* sender);
  void peCarga_AutoOpen(void* sender);
  // The close events; the window's close goes through both.
  bool FormCloseQuery();
  void FormClose();

  void SetTitulo(void* = nullptr);
  void Actu_Cursor_Arrow();
  void Anula_ZoomPan();
  static double GetVCLAppScreenScale();
  // Paths handed over by a later start of the program, opened in order.
  void Abre_Archivos(const std::vector<std::string>& files);

  TVisor_Vornaliswin* Visor() const { return visor_.get(); }
  TDatos_Vornalis_PCwin* Datos() const { return datos_.get(); }

  // The shut-down-after-exit and forced-close flags (the exit command and
  // the new-version notice set them).
  void SetApagarAlSalir(bool on) { apagarAlSalir_ = on; }
  bool ApagarAlSalir() const { return apagarAlSalir_; }
  void SetCierreForzado() { cierreForzado_ = true; }
  bool PantallaCompleta() const { return pantallaCompleta_; }
  int EtapaArranque() const { return etapa_; }
  // Set while the destructor runs; toolbars stop painting.
  static bool Cerrando();
  // True once ActivateSplash ran in this process.
  static bool SplashActivado();
  // Test hook: a new run may activate again.
  static void NuevaEjecucion();

  // The design-time layout.
  QWidget* PanelToolBars;
  QWidget* PanelBotonesPlotter;
  QWidget* Panel_Ppal;
  QWidget* PanelFramesTopBanner;
  QWidget* PanelSupIzqDerCentro;
  QWidget* PanelFramesIzquierda;
  QWidget* Panel_Map;
  QWidget* PanelFramesDerecha;
  QWidget* PanelFramesInferiores;
  QStatusBar* StatusBarGPS;
  QLabel* StatusPanels[3];
  QTimer* TimerPlay;
  QTimer* TimerMonitorProcesosCharts;
  QTimer* TimerJoystick;
  QTimer* TimerBeat;
  TFrame_ToolBarVorna* Frame_Tools_1 = nullptr;
  TFrame_ToolBarVorna* Frame_Tools_2 = nullptr;

  // The command message posted to the window, with command 136 entering
  // full screen.
  static constexpr unsigned kMsgComanda = 17730;

 protected:
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  static bool func_leer_mapas4(void* form, TStringErr& err, TMonitorProc* monitor);
  void InstalaHooksVentana();
  void Construye();

  std::unique_ptr<TVisor_Vornaliswin> visor_;
  std::unique_ptr<TDatos_Vornalis_PCwin> datos_;
  std::unique_ptr<TRepintadoForm> repintado_;
  TFuncEvent evEjecutaComanda_;
  bool construido_ = false;
  bool pantallaCompleta_ = false;
  bool modoTablet_ = false;
  bool apagarAlSalir_ = false;
  bool cierreForzado_ = false;
  bool closeQueryRunning_ = false;
  bool closeAccepted_ = false;
  int etapa_ = 0;
};

// The program's main form while it lives; null otherwise.
extern TAForm_VeduzIZU* AForm_VeduzIZU;

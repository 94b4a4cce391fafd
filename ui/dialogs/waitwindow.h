#pragma once
// The wait window of long processes. While a task runs on a worker thread,
// the main thread shows its description, one progress frame per level of
// nested progress, a remaining-time estimate and a cancel button. Everything
// is read from the task's monitor on a 500 ms timer; the worker only posts
// the close. A modeless window shows itself only after a delay, so that
// short tasks never show one. Main thread only, but PostCloseFromThread.
//
// Times come from the injectable clocks: the show delay from the tick
// counter (GetTickCountAdv), progress times from the UTC clock.

#include <QDialog>
#include <QFrame>
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/runtime/diftemps.h"
#include "foundation/runtime/temps.h"
#include "foundation/text/dstring.h"
#include "model/commands/procesos/procesoslentos.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;
class QWidget;
class TMonitorProc;

class TFrame_Esperar_SubProceso : public QFrame {
 public:
  explicit TFrame_Esperar_SubProceso(QWidget* parent);

  // Shows the monitor's text and percentage (no bar without a number of
  // steps), refreshes the estimate and fits the frame's height.
  void SetMonitor(TMonitorProc* monitor);
  // The remaining time, shown only after the task's first minute and
  // changed at most every 20 seconds. Gives the monitor a start time when
  // it has none.
  void Actu_Prevision_Tiempo(TMonitorProc* monitor);

  QLabel* LabelDescripcion2;
  QWidget* PanelBarraTemps;
  QProgressBar* ProgressBarProceso;
  QLabel* LabelTiempoFalta;

  int64_t ultimaPosicion = -1;
  TTemps64_UTC ultimoProgreso;
  TTemps64_UTC ultimaPrevisionHora;  // when the shown estimate was made
  TDifTemps ultimaPrevision{-1.0};   // seconds; -1 when none
};

class TForm_Esperar_Proceso : public QDialog {
 public:
  using TFuncFin = void (*)(void* data);

  static constexpr int kIntervaloMs = 500;
  static constexpr int kEsperaDefectoMs = 1000;
  static constexpr double kAbandonoSegs = 120.0;

  explicit TForm_Esperar_Proceso(QWidget* owner = nullptr);
  ~TForm_Esperar_Proceso() override;

  // Shows the window for a task. Modal: returns once it has closed, with
  // abandoned set when it gave up on a task that ignored a cancel. Modeless:
  // returns at once; the window shows itself after delayMs (negative: 1000)
  // at the bottom right of its monitor, above other windows.
  void Display_Proceso(TMonitorProc* monitor, const char* description, const char* caption, bool& abandoned,
                       bool modal, int delayMs);
  // Any thread: the task has ended; the window closes on the main thread.
  void PostCloseFromThread();
  // The monitor is about to be destroyed: it is no longer read.
  void PreDeletingData();
  // Shows the window without a monitor, its cancel button disabled.
  void Pon_Visible_Modales(const char* description, const char* caption);
  // Called once when the window closes because the task finished.
  void SetEndCallback(TFuncFin fn, void* data) {
    funcFin_ = fn;
    datosFin_ = data;
  }

  // The timer's routine (public for owners and tests that drive it).
  void TimerVentanaEsperarTimer();
  // Lays out one frame per monitor of the shown chain.
  void Actualiza_Monitores();
  void BotCancelarClick();

  bool Abandonado() const { return abandonado_; }
  bool Cerrado() const { return cerrado_; }
  // The window is waiting for its delay to show itself.
  bool EsperandoMostrar() const { return mostrarPendiente_; }
  int Frames() const { return int(frames_.size()); }
  TFrame_Esperar_SubProceso* Frame(int i) const { return frames_[size_t(i)]; }
  TMonitorProc* MonitorMostrado() const { return monitor_; }

  QWidget* PanelSuperior;
  QLabel* LabelDescripcion;
  QWidget* PanelMonitores;
  QWidget* PanelInferior;
  QPushButton* BotCancelar;
  QTimer* TimerVentanaEsperar;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The window's own close: the task finished (result 1) or was given up.
  void CierraPropio(int result);
  static void CierreEnPrincipal(void* object, void* sender);

  TMonitorProc* monitor_ = nullptr;
  int64_t ultimaPosicion_ = -1;
  TTemps64_UTC ultimoProgreso_;
  uint32_t mostrarEn_ = 0;
  bool mostrarPendiente_ = false;
  bool abandonado_ = false;
  bool cerrado_ = false;
  DString descripcion_;
  int numLayouts_ = 0;
  int numTimer_ = 0;
  std::vector<TFrame_Esperar_SubProceso*> frames_;  // children of PanelMonitores
  TFuncFin funcFin_ = nullptr;
  void* datosFin_ = nullptr;
};

// The slow-process runner's window callback (SetCallbackProcesosLentos),
// with the owner widget of the windows, or null, as user pointer. Modal
// runs get a window of their own for the call; a background run's window
// is kept in its slot until the next one replaces it, or until the
// caller's window-only use ends or EndVentanasProcesosLentos.
bool VentanaProcesosLentos(void* user, void*& ventana, TMonitorProc*& monitor, const char* texto,
                           const char* titulo, bool& noResponde, EModoProcesosLentos modo, bool textoLargo);
// Frees the kept windows (at shut-down, before the runner's records).
void EndVentanasProcesosLentos();

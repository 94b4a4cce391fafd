// The window's periodic work: the play timer, the controller's heartbeat,
// the joystick poll and the loop that repaints as fast as messages allow
// while something moves.
#include <QApplication>
#include <QTimer>

#include "controller/core/visor.h"
#include "foundation/runtime/logfile.h"
#include "foundation/runtime/postexecute.h"
#include "foundation/runtime/tickcount.h"
#include "foundation/system/joystick/joystick.h"
#include "model/config/config.h"
#include "model/config/joystick/configjoystick.h"
#include "platform/vcl/application.h"
#include "ui/mainwindow/frame2d/frame2d.h"
#include "ui/mainwindow/frames/gestorforms.h"
#include "ui/mainwindow/mainform/mainform.h"

TCPU100Loop CPU100Loop;

void TAForm_VeduzIZU::ConectaTimers() {
  connect(TimerPlay, &QTimer::timeout, this, [this] { TimerPlayTimer(TimerPlay); });
  connect(TimerBeat, &QTimer::timeout, this, [this] { TimerBeatTimer(TimerBeat); });
  connect(TimerJoystick, &QTimer::timeout, this, [this] { TimerJoystickTimer(TimerJoystick); });
  connect(TimerMonitorProcesosCharts, &QTimer::timeout, this,
          [this] { TimerMonitorProcesosChartsTimer(TimerMonitorProcesosCharts); });
}

bool TAForm_VeduzIZU::HayTimerPlayOn(void*) const { return CPU100Loop.running; }

void TAForm_VeduzIZU::TimerPlayTimer(QObject*) {
  if (gestor_ && gestor_->EvTimer()) return;
  CPU100Loop.stopRequested = true;
  TimerPlay->stop();
}

void TAForm_VeduzIZU::TimerBeatTimer(QObject*) {
  if (visor_) visor_->OnTimerBeat();
}

void TAForm_VeduzIZU::LoopExtraAction() { TimerPlayTimer(this); }

void TAForm_VeduzIZU::peEnterLoopCPU100(void*) { EnterLoopCPU100(); }

void TAForm_VeduzIZU::EnterLoopCPU100() {
  if (CPU100Loop.running) return;
  CPU100Loop.running = true;
  try {
    while (!CPU100Loop.stopRequested) {
      if (Application)
        Application->ProcessMessages();
      else
        QApplication::processEvents();
      if (CPU100Loop.stopRequested) break;
      if (gestor_) gestor_->RepaintForceNow();
      LoopExtraAction();
      if (Application && Application->Terminated()) CPU100Loop.stopRequested = true;
    }
  } catch (...) {
    LogC("Eception: TAForm_VeduzIZU::MsgEnterLoop\n", eLogBoth);
  }
  CPU100Loop.running = false;
  CPU100Loop.stopRequested = false;
  if (visor_) visor_->Invalidate(nullptr);
}

void TAForm_VeduzIZU::TimerJoystickTimer(QObject*) {
  if (!UsarJoystick()) return;
  // The first tick after start only counts.
  if (++ticksJoystick_ < 2) return;
  bool rapido = TimerJoystick->interval() < 50;
  TFrame_2D* frame = GetFocusedFrame2D();
  TVisor_Vornaliswin* visor = frame ? frame->Visor() : nullptr;
  if (!visor) return;
  TConfigJoystick* config = visor->GetConfigJoystick();
  if (!config || !config->Activado()) {
    if (rapido) TimerJoystick->setInterval(1000);
    return;
  }
  if (!rapido && JoystickVorna.Init()) {
    TimerJoystick->setInterval(100);
    if (JoystickVorna.MovDetected()) {
      QApplication::beep();
      TimerJoystick->setInterval(10);
      ultimaLecturaJoystick_ = GetTickCountAdv() - 10;
      rapido = true;
    }
  }
  if (rapido) {
    const uint32_t ahora = GetTickCountAdv();
    visor->ReadJoystick(static_cast<int>(ahora - ultimaLecturaJoystick_));
    ultimaLecturaJoystick_ = ahora;
  }
}

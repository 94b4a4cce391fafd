#include "ui/dialogs/waitwindow.h"

#include <QCloseEvent>
#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <mutex>

#include "foundation/runtime/language/idiomagps.h"
#include "foundation/runtime/monitor.h"
#include "foundation/runtime/postexecute.h"
#include "foundation/runtime/tickcount.h"
#include "ui/controls/appicon.h"
#include "ui/controls/formsize.h"

namespace {

QString TextoQtEspera(const char* s) { return QString::fromUtf8(s ? s : ""); }

TTemps64_UTC AhoraUTC() {
  TTemps64_UTC t;
  t.Set_Ahora();
  return t;
}

// The height a word-wrapping label needs at its width.
int AltoLabel(const QLabel* l) {
  const int h = l->heightForWidth(std::max(l->width(), 1));
  return h > 0 ? h : l->sizeHint().height();
}

constexpr float kPorcentajeMinimo = 0.00001f;
constexpr int kAltoBarraTemps = 41;
constexpr int kAltoInferior = 57;
constexpr int kAltoFramePrimero = 74;

}  // namespace

// ---- TFrame_Esperar_SubProceso ----

TFrame_Esperar_SubProceso::TFrame_Esperar_SubProceso(QWidget* parent) : QFrame(parent) {
  resize(415, 95);
  auto* panel = new QVBoxLayout(this);
  panel->setContentsMargins(6, 6, 6, 6);
  LabelDescripcion2 = new QLabel(this);
  LabelDescripcion2->setObjectName("LabelDescripcion2");
  LabelDescripcion2->setWordWrap(true);
  LabelDescripcion2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  panel->addWidget(LabelDescripcion2, 1);
  PanelBarraTemps = new QWidget(this);
  PanelBarraTemps->setFixedHeight(kAltoBarraTemps);
  auto* barra = new QVBoxLayout(PanelBarraTemps);
  barra->setContentsMargins(0, 0, 0, 0);
  ProgressBarProceso = new QProgressBar(PanelBarraTemps);
  ProgressBarProceso->setObjectName("ProgressBarProceso");
  ProgressBarProceso->setFixedHeight(18);
  ProgressBarProceso->setTextVisible(false);
  barra->addWidget(ProgressBarProceso);
  barra->addStretch(1);
  LabelTiempoFalta = new QLabel(PanelBarraTemps);
  LabelTiempoFalta->setObjectName("LabelTiempoFalta");
  barra->addWidget(LabelTiempoFalta);
  panel->addWidget(PanelBarraTemps);
}

void TFrame_Esperar_SubProceso::SetMonitor(TMonitorProc* monitor) {
  if (!monitor) return;
  // Emptied first so that the label wraps the new text afresh.
  LabelDescripcion2->setText(QString());
  LabelDescripcion2->setText(QString::fromUtf8(monitor->Texto_Proceso(false, 1).c_str()));
  if (monitor->total < 1) {
    ProgressBarProceso->hide();
  } else {
    ProgressBarProceso->setMaximum(10000);
    ProgressBarProceso->setValue(int(10000.0f * monitor->Porcentaje() / 100.0f));
    ProgressBarProceso->show();
  }
  Actu_Prevision_Tiempo(monitor);
  setFixedHeight(AltoLabel(LabelDescripcion2) + PanelBarraTemps->height() + 20);
}

void TFrame_Esperar_SubProceso::Actu_Prevision_Tiempo(TMonitorProc* monitor) {
  const TTemps64_UTC ahora = AhoraUTC();
  const int64_t pos = monitor->position;
  if (pos > ultimaPosicion) {
    ultimoProgreso = ahora;
    ultimaPosicion = pos;
  }
  if (monitor->startTime.Es_NULL()) {
    monitor->startTime = ahora;
    ultimaPrevision = TDifTemps(-1.0);
  }
  const double t = (ahora - monitor->startTime).segs + 1.0;
  if (t <= 60.0 || pos <= 0) return;
  const double ritmo = double(pos) / t;
  const TDifTemps prevision((double(monitor->total) - double(pos)) / ritmo);
  // A null time counts as far away: the first estimate shows at once.
  if ((ahora - ultimaPrevisionHora).segs <= 20.0) return;
  ultimaPrevision = prevision;
  ultimaPrevisionHora = ahora;
  DString texto;
  prevision.A_str_Hora(texto, true, true, true, false);
  LabelTiempoFalta->setText(QString::fromUtf8(texto.c_str()));
}

// ---- TForm_Esperar_Proceso ----

TForm_Esperar_Proceso::TForm_Esperar_Proceso(QWidget* owner) : QDialog(owner) {
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  resize(403, 378);
  auto* main = new QVBoxLayout(this);
  main->setContentsMargins(0, 0, 0, 0);
  main->setSpacing(0);
  PanelSuperior = new QWidget(this);
  auto* sup = new QVBoxLayout(PanelSuperior);
  sup->setContentsMargins(4, 4, 4, 4);
  LabelDescripcion = new QLabel(PanelSuperior);
  LabelDescripcion->setObjectName("LabelDescripcion");
  LabelDescripcion->setWordWrap(true);
  LabelDescripcion->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  LabelDescripcion->installEventFilter(this);
  sup->addWidget(LabelDescripcion);
  main->addWidget(PanelSuperior);
  PanelMonitores = new QWidget(this);
  auto* mon = new QVBoxLayout(PanelMonitores);
  mon->setContentsMargins(0, 0, 0, 0);
  mon->setSpacing(0);
  mon->addStretch(1);
  main->addWidget(PanelMonitores, 1);
  PanelInferior = new QWidget(this);
  PanelInferior->setFixedHeight(kAltoInferior);
  auto* inf = new QHBoxLayout(PanelInferior);
  inf->setContentsMargins(16, 16, 16, 16);
  inf->addStretch(1);
  BotCancelar = new QPushButton(PanelInferior);
  BotCancelar->setObjectName("BotCancelar");
  BotCancelar->setFixedSize(101, 25);
  inf->addWidget(BotCancelar);
  main->addWidget(PanelInferior);
  TimerVentanaEsperar = new QTimer(this);
  TimerVentanaEsperar->setInterval(kIntervaloMs);
  connect(TimerVentanaEsperar, &QTimer::timeout, this, [this] { TimerVentanaEsperarTimer(); });
  connect(BotCancelar, &QPushButton::clicked, this, [this] { BotCancelarClick(); });
  ReviewFormSizesDPI2x(this);
}

TForm_Esperar_Proceso::~TForm_Esperar_Proceso() {
  // A close posted by the worker must not reach a deleted window.
  CancelPostExecute(TNotifyClosure{&CierreEnPrincipal, this});
}

void TForm_Esperar_Proceso::Display_Proceso(TMonitorProc* monitor, const char* description, const char* caption,
                                            bool& abandoned, bool modal, int delayMs) {
  BotCancelar->setText(QString::fromUtf8(IdiomaDefGPS.secWindows.TextoCancelar().c_str()));
  descripcion_ = description ? description : "";
  LabelDescripcion->setText(TextoQtEspera(description));
  setWindowTitle(TextoQtEspera(caption));
  monitor_ = monitor;
  abandonado_ = abandoned;
  Actualiza_Monitores();
  TimerVentanaEsperar->start();
  BotCancelar->hide();
  ultimaPosicion_ = -1;
  numTimer_ = 0;
  if (modal) {
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    exec();
    abandoned = abandonado_;
    TimerVentanaEsperar->stop();
    return;
  }
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowStaysOnTopHint);
  setModal(false);
  ScreenMonitors.SituaInferiorDerecha(this);
  mostrarEn_ = GetTickCountAdv() + uint32_t(delayMs < 0 ? kEsperaDefectoMs : delayMs);
  mostrarPendiente_ = true;
}

void TForm_Esperar_Proceso::Pon_Visible_Modales(const char* description, const char* caption) {
  descripcion_ = description ? description : "";
  LabelDescripcion->setText(TextoQtEspera(description));
  setWindowTitle(TextoQtEspera(caption));
  BotCancelar->setText(QString::fromUtf8(IdiomaDefGPS.secWindows.TextoCancelar().c_str()));
  BotCancelar->setEnabled(false);
  Actualiza_Monitores();
  show();
}

void TForm_Esperar_Proceso::PreDeletingData() { monitor_ = nullptr; }

void TForm_Esperar_Proceso::PostCloseFromThread() {
  PostExecuteG(TNotifyClosure{&CierreEnPrincipal, this}, nullptr);
}

void TForm_Esperar_Proceso::CierreEnPrincipal(void* object, void*) {
  auto* w = static_cast<TForm_Esperar_Proceso*>(object);
  // The timer's wait for a second run is for a finished flag seen by chance;
  // a posted close is the worker's word.
  w->numTimer_ += 2;
  if (w->monitor_) w->monitor_->finished = true;
  w->TimerVentanaEsperarTimer();
}

void TForm_Esperar_Proceso::CierraPropio(int result) {
  cerrado_ = true;
  mostrarPendiente_ = false;
  TimerVentanaEsperar->stop();
  TAppIcon::GetThis().SetProgress(-1.0f);
  done(result);
}

void TForm_Esperar_Proceso::TimerVentanaEsperarTimer() {
  if (cerrado_ || !monitor_) return;
  if (monitor_->finished && numTimer_ > 1) {
    setWindowTitle("----close----");
    CierraPropio(1);
    if (TFuncFin fn = funcFin_) {
      funcFin_ = nullptr;
      fn(datosFin_);
    }
    return;
  }
  if (mostrarPendiente_ && int32_t(GetTickCountAdv() - mostrarEn_) >= 0) {
    mostrarPendiente_ = false;
    show();
  }
  ++numTimer_;
  Actualiza_Monitores();
  const int64_t pos = monitor_->position;
  const float pct = monitor_->Porcentaje();
  if (pos >= 0 || pct > kPorcentajeMinimo || monitor_->cancelFn) BotCancelar->show();
  if (pos < 0 && pct <= kPorcentajeMinimo) return;
  const TTemps64_UTC ahora = AhoraUTC();
  if (pos != ultimaPosicion_) {
    ultimoProgreso_ = ahora;
    ultimaPosicion_ = pos;
    TAppIcon::GetThis().SetProgress(pct / 100.0f);
  } else if ((ahora - ultimoProgreso_).segs > kAbandonoSegs && monitor_->HayStop()) {
    // The task ignores the stop: give it up rather than hang the caller.
    monitor_->finished = true;
    abandonado_ = true;
    CierraPropio(2);
  }
}

void TForm_Esperar_Proceso::Actualiza_Monitores() {
  TMonitorProcCritSect lock;
  std::vector<TMonitorProc*> cadena;
  for (TMonitorProc* m = monitor_; m; m = m->child) {
    if (m != monitor_) {
      auto* hijo = dynamic_cast<TMonitorProcHijo*>(m);
      if (!hijo || !hijo->ownBar) break;
    }
    cadena.push_back(m);
  }
  while (frames_.size() > cadena.size()) {
    delete frames_.back();
    frames_.pop_back();
  }
  const bool primero = numLayouts_ == 0;
  int alto = 0;
  auto* layout = static_cast<QVBoxLayout*>(PanelMonitores->layout());
  for (size_t i = 0; i < cadena.size(); ++i) {
    if (i == frames_.size()) {
      auto* f = new TFrame_Esperar_SubProceso(PanelMonitores);
      f->setObjectName(QString("Frame_Esperar_SubProceso_%1").arg(i));
      layout->insertWidget(int(i), f);
      frames_.push_back(f);
    }
    frames_[i]->SetMonitor(cadena[i]);
    alto += primero ? kAltoFramePrimero : frames_[i]->height();
  }
  // Emptied and set again so that the label wraps at the current width.
  LabelDescripcion->setText(QString());
  LabelDescripcion->setText(QString::fromUtf8(descripcion_.c_str()));
  PanelSuperior->setFixedHeight(AltoLabel(LabelDescripcion) + (primero ? 13 : 10));
  resize(width(), PanelSuperior->height() + PanelInferior->height() + alto);
  ++numLayouts_;
}

void TForm_Esperar_Proceso::BotCancelarClick() {
  BotCancelar->setEnabled(false);
  ultimoProgreso_ = AhoraUTC();
  if (monitor_) monitor_->Cancelar();
  TimerVentanaEsperarTimer();
}

void TForm_Esperar_Proceso::closeEvent(QCloseEvent* event) {
  if (!monitor_ || cerrado_) {
    QDialog::closeEvent(event);
    return;
  }
  TAppIcon::GetThis().SetProgress(-1.0f);
  if (monitor_->finished) {
    QDialog::closeEvent(event);
    return;
  }
  // Closing while the task runs asks it to stop; the window closes when it
  // has.
  event->ignore();
  BotCancelarClick();
}

void TForm_Esperar_Proceso::reject() {
  // Escape is the cancel key; a window without a monitor just closes.
  if (!monitor_ || cerrado_) {
    QDialog::reject();
    return;
  }
  if (BotCancelar->isEnabled()) BotCancelarClick();
}

bool TForm_Esperar_Proceso::eventFilter(QObject* watched, QEvent* event) {
  if (watched == LabelDescripcion && event->type() == QEvent::MouseButtonRelease) TimerVentanaEsperarTimer();
  return QDialog::eventFilter(watched, event);
}

// ---- The runner's window callback ----

namespace {

// Background windows kept by the callback; main thread only.
std::vector<std::unique_ptr<TForm_Esperar_Proceso>> g_ventanasEspera;

void QuitaVentanaEspera(TForm_Esperar_Proceso* w) {
  auto it = std::find_if(g_ventanasEspera.begin(), g_ventanasEspera.end(),
                         [w](const std::unique_ptr<TForm_Esperar_Proceso>& p) { return p.get() == w; });
  if (it != g_ventanasEspera.end()) g_ventanasEspera.erase(it);
}

}  // namespace

bool VentanaProcesosLentos(void* user, void*& ventana, TMonitorProc*& monitor, const char* texto,
                           const char* titulo, bool& noResponde, EModoProcesosLentos modo, bool) {
  auto* owner = static_cast<QWidget*>(user);
  switch (modo) {
    case empl_CloseThread:
      // The worker's thread, under the slot's lock.
      if (ventana) static_cast<TForm_Esperar_Proceso*>(ventana)->PostCloseFromThread();
      return true;
    case empl_Modal: {
      TForm_Esperar_Proceso w(owner);
      w.Display_Proceso(monitor, texto, titulo, noResponde, true, -1);
      return true;
    }
    case empl_NoModal: {
      // The slot's earlier window belongs to a run that has ended.
      if (ventana) QuitaVentanaEspera(static_cast<TForm_Esperar_Proceso*>(ventana));
      g_ventanasEspera.push_back(std::make_unique<TForm_Esperar_Proceso>(owner));
      TForm_Esperar_Proceso* w = g_ventanasEspera.back().get();
      ventana = w;
      w->Display_Proceso(monitor, texto, titulo, noResponde, false, -1);
      return true;
    }
    case empl_EndWindow: {
      // Window-only use passes no slot: the window is found by its monitor.
      auto it = std::find_if(g_ventanasEspera.begin(), g_ventanasEspera.end(),
                             [monitor](const std::unique_ptr<TForm_Esperar_Proceso>& p) {
                               return p->MonitorMostrado() == monitor;
                             });
      if (it != g_ventanasEspera.end()) {
        (*it)->PreDeletingData();
        g_ventanasEspera.erase(it);
      }
      ventana = nullptr;
      return true;
    }
    case empl_Reservado:
      break;
  }
  return false;
}

void EndVentanasProcesosLentos() { g_ventanasEspera.clear(); }

#include "ui/mainwindow/mainform/bucleqt.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

namespace {
const QEvent::Type kEventoDespertar = static_cast<QEvent::Type>(QEvent::User + 309);
}

TPostExecuteLoopQt::TPostExecuteLoopQt() { SetPostExecuteLoop(this); }

TPostExecuteLoopQt::~TPostExecuteLoopQt() {
  SetPostExecuteLoop(nullptr);
  for (auto& [id, t] : timers_) delete t;
}

// Any thread: postEvent is Qt's thread-safe way in.
void TPostExecuteLoopQt::PostWakeMessage() {
  QCoreApplication::postEvent(this, new QEvent(kEventoDespertar));
}

bool TPostExecuteLoopQt::event(QEvent* e) {
  if (e->type() == kEventoDespertar) {
    DoPostExecuteMsg(WM_QOR_POSTEXECUTE);
    return true;
  }
  return QObject::event(e);
}

bool TPostExecuteLoopQt::StartTimer(uint64_t id, int ms) {
  KillTimer(id);
  auto* t = new QTimer(this);
  t->setSingleShot(true);
  connect(t, &QTimer::timeout, this, [this, id] {
    auto it = timers_.find(id);
    if (it != timers_.end()) {
      it->second->deleteLater();
      timers_.erase(it);
    }
    PostExecuteTimerProc(id);
  });
  timers_[id] = t;
  t->start(ms < 0 ? 0 : ms);
  return true;
}

void TPostExecuteLoopQt::KillTimer(uint64_t id) {
  auto it = timers_.find(id);
  if (it == timers_.end()) return;
  delete it->second;
  timers_.erase(it);
}

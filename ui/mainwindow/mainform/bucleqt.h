#pragma once
// The main thread's hand-off on Qt's event loop: a wake-up is a posted
// event, a delayed call a single-shot timer. Installed by the program for
// the life of its QApplication.
#include <QObject>
#include <cstdint>
#include <map>
#include <mutex>

#include "foundation/runtime/postexecute.h"

class QTimer;

class TPostExecuteLoopQt final : public QObject, public TPostExecuteLoop {
 public:
  TPostExecuteLoopQt();
  // Removes itself as the hand-off's loop.
  ~TPostExecuteLoopQt() override;

  void PostWakeMessage() override;
  bool StartTimer(uint64_t id, int ms) override;
  void KillTimer(uint64_t id) override;

 protected:
  bool event(QEvent* e) override;

 private:
  std::map<uint64_t, QTimer*> timers_;
};

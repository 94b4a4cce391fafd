#pragma once
// A main-thread event loop pumped by hand, for tests and programs without a
// user interface. Wake-up messages queue up until the main thread pumps
// them; timers are due by the tick counter (GetTickCountAdvD), so a test
// that installs its own tick source decides when they fire.
//
//   TPostExecutePump pump;      // installs itself
//   ... workers post ...
//   pump.PumpUntil([&] { return done; }, 2000);

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <vector>

#include "foundation/runtime/postexecute.h"

class TPostExecutePump final : public TPostExecuteLoop {
 public:
  // With install, becomes the hand-off's loop at once.
  explicit TPostExecutePump(bool install = true);
  // Removes itself as the hand-off's loop if it is the one installed.
  ~TPostExecutePump() override;
  TPostExecutePump(const TPostExecutePump&) = delete;
  TPostExecutePump& operator=(const TPostExecutePump&) = delete;

  void Install();
  void Uninstall();

  void PostWakeMessage() override;
  bool StartTimer(uint64_t id, int ms) override;
  void KillTimer(uint64_t id) override;

  // Main thread. Handles the messages queued at the call, one by one;
  // returns how many.
  int PumpMessages();
  // Main thread. Fires the timers due now, earliest first; returns how many.
  int PumpTimers();
  // Main thread. Messages and due timers until none is left; returns how
  // many were handled.
  int Pump();
  // Main thread. Waits at most ms (real time) for a message or a due timer,
  // then pumps; returns how many were handled.
  int WaitAndPump(int ms);
  // Main thread. Pumps until done() is true or ms (real time) have passed;
  // returns done().
  template <class Pred>
  bool PumpUntil(Pred done, int ms);

  int PendingMessages() const;
  int PendingTimers() const;
  // Tick (GetTickCountAdvD) at which the earliest timer is due; -1 when none.
  double NextTimerDue() const;
  // Lets a test make a timer's start fail.
  void SetTimersFail(bool fail);

 private:
  struct Timer {
    uint64_t id;
    double due;
  };
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  int messages_ = 0;
  std::vector<Timer> timers_;
  bool timersFail_ = false;
};

template <class Pred>
bool TPostExecutePump::PumpUntil(Pred done, int ms) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (!done()) {
    if (std::chrono::steady_clock::now() >= end) return done();
    WaitAndPump(10);
  }
  return true;
}

#include "foundation/runtime/postexecute_pump.h"

#include <algorithm>

#include "foundation/runtime/tickcount.h"

namespace {
TPostExecutePump* g_installed = nullptr;  // main thread only
}

TPostExecutePump::TPostExecutePump(bool install) {
  if (install) Install();
}

TPostExecutePump::~TPostExecutePump() { Uninstall(); }

void TPostExecutePump::Install() {
  g_installed = this;
  SetPostExecuteLoop(this);
}

void TPostExecutePump::Uninstall() {
  if (g_installed != this) return;
  g_installed = nullptr;
  SetPostExecuteLoop(nullptr);
}

void TPostExecutePump::PostWakeMessage() {
  std::lock_guard<std::mutex> g(mutex_);
  ++messages_;
  wake_.notify_all();
}

bool TPostExecutePump::StartTimer(uint64_t id, int ms) {
  std::lock_guard<std::mutex> g(mutex_);
  if (timersFail_) return false;
  timers_.push_back({id, GetTickCountAdvD() + ms});
  return true;
}

void TPostExecutePump::KillTimer(uint64_t id) {
  std::lock_guard<std::mutex> g(mutex_);
  timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [id](const Timer& t) { return t.id == id; }),
                timers_.end());
}

int TPostExecutePump::PumpMessages() {
  int queued;
  {
    std::lock_guard<std::mutex> g(mutex_);
    queued = messages_;
  }
  for (int i = 0; i < queued; ++i) {
    {
      std::lock_guard<std::mutex> g(mutex_);
      if (messages_ == 0) return i;  // a nested pump took the rest
      --messages_;
    }
    DoPostExecuteMsg(WM_QOR_POSTEXECUTE);
  }
  return queued;
}

int TPostExecutePump::PumpTimers() {
  int fired = 0;
  for (;;) {
    uint64_t id;
    {
      std::lock_guard<std::mutex> g(mutex_);
      double now = GetTickCountAdvD();
      auto due = timers_.end();
      for (auto it = timers_.begin(); it != timers_.end(); ++it)
        if (it->due <= now && (due == timers_.end() || it->due < due->due)) due = it;
      if (due == timers_.end()) return fired;
      id = due->id;
      // Single shot: gone once it fires.
      timers_.erase(due);
    }
    PostExecuteTimerProc(id);
    ++fired;
  }
}

int TPostExecutePump::Pump() {
  int total = 0;
  for (;;) {
    int n = PumpMessages() + PumpTimers();
    if (n == 0) return total;
    total += n;
  }
}

int TPostExecutePump::WaitAndPump(int ms) {
  {
    std::unique_lock<std::mutex> g(mutex_);
    double wait = ms;
    double next = -1;
    for (const Timer& t : timers_)
      if (next < 0 || t.due < next) next = t.due;
    if (next >= 0) wait = std::min(wait, std::max(0.0, next - GetTickCountAdvD()));
    wake_.wait_for(g, std::chrono::microseconds(static_cast<long long>(wait * 1000)),
                   [this] { return messages_ > 0; });
  }
  return Pump();
}

int TPostExecutePump::PendingMessages() const {
  std::lock_guard<std::mutex> g(mutex_);
  return messages_;
}

int TPostExecutePump::PendingTimers() const {
  std::lock_guard<std::mutex> g(mutex_);
  return static_cast<int>(timers_.size());
}

double TPostExecutePump::NextTimerDue() const {
  std::lock_guard<std::mutex> g(mutex_);
  double next = -1;
  for (const Timer& t : timers_)
    if (next < 0 || t.due < next) next = t.due;
  return next;
}

void TPostExecutePump::SetTimersFail(bool fail) {
  std::lock_guard<std::mutex> g(mutex_);
  timersFail_ = fail;
}

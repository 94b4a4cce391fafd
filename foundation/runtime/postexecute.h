#pragma once
// Hand-off of work to the main thread.
//
// Any thread hands over a closure and a sender, optionally with a delay; the
// main thread runs it later from its event loop. Requests wait in one list
// under one lock; a wake-up message makes the main thread run every request
// waiting, in the order of posting. A delay is served by a single-shot timer
// of the event loop. The lock is never held while a request runs.
//
// The event loop is reached through TPostExecuteLoop: the program implements
// it on Qt's event loop, tests with TPostExecutePump (postexecute_pump.h).
// Without an installed loop nothing is recorded.

#include <cstdint>

// The private wake-up message.
constexpr unsigned WM_QOR_POSTEXECUTE = 22309;

// A function bound to an object, compared by both.
struct TNotifyClosure {
  void (*code)(void* object, void* sender) = nullptr;
  void* object = nullptr;

  bool operator==(const TNotifyClosure&) const = default;
  explicit operator bool() const { return code != nullptr; }

  // TNotifyClosure::Of<&T::Method>(obj) for a member void Method(void* sender).
  template <auto Method, class T>
  static TNotifyClosure Of(T* obj) {
    return {[](void* o, void* sender) { (static_cast<T*>(o)->*Method)(sender); }, obj};
  }
};

// The main thread's event loop as the hand-off uses it.
class TPostExecuteLoop {
 public:
  virtual ~TPostExecuteLoop() = default;
  // Any thread: have the main thread call DoPostExecuteMsg(WM_QOR_POSTEXECUTE)
  // once, soon. Must not block.
  virtual void PostWakeMessage() = 0;
  // Main thread: call PostExecuteTimerProc(id) once in the main thread after
  // about ms milliseconds. False when no timer can be started.
  virtual bool StartTimer(uint64_t id, int ms) = 0;
  // Main thread: the timer will not fire (nothing when it fired already).
  virtual void KillTimer(uint64_t id) = 0;
};

// Installs the main thread's loop (not owned); null removes it, as at
// shut-down once the loop has ended. Any thread.
void SetPostExecuteLoop(TPostExecuteLoop* loop);
// Whether a loop is installed.
bool PostExecuteLoopRunning();

// Records the request and wakes the main thread; a delay of 0 or less means
// none, a delay counts from now. Without a loop nothing happens. Returns
// whether the request was recorded.
bool PostExecuteG(TNotifyClosure func, void* sender, int delayMs = 0);
// Withdraws every waiting request of func (code and object; the sender is
// not compared). A request already running is not touched. Returns the
// number of requests withdrawn.
int CancelPostExecute(TNotifyClosure func, void* sender = nullptr);
// Main thread: for WM_QOR_POSTEXECUTE runs every waiting request; any other
// message is ignored.
void DoPostExecuteMsg(unsigned message);
// Main thread: the end of the timer `timerId` started by the hand-off.
void PostExecuteTimerProc(uint64_t timerId);
// Number of requests recorded and not yet run or withdrawn.
int PostExecutePendingCount();

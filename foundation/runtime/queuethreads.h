#pragma once
// Ready-made worker threads that carry TFuncEvent callbacks off the main
// thread:
// - TThreadFuncEvent runs one callback on a thread of its own and ends;
// - TThreadFuncEventsQueue runs queued callbacks one after another;
// - TThreadPost runs a work callback off the main thread, then an end
//   callback in the main thread; posts run one at a time on the single queue
//   thread TThreadColaPost (StartCola) or each on its own thread (Start).
// Every callback gets a progress monitor, so stopping a thread cancels the
// callback it runs; cancelling is cooperative.

#include <atomic>
#include <deque>
#include <vector>

#include "foundation/runtime/funcevent.h"
#include "foundation/runtime/locks.h"
#include "foundation/runtime/monitor.h"
#include "foundation/runtime/thread_qor.h"
#include "foundation/text/stringerr.h"

class TThreadFuncEvent : public TThreadQOR {
 public:
  // Takes ownership of `event`, a heap object. A callback without a monitor
  // gets ownMonitor.
  TThreadFuncEvent(TFuncEvent& event, DString name);
  // Cancels a callback still running and waits for the thread; an event that
  // never ran is deleted.
  ~TThreadFuncEvent() override;

  void Run() override;

 protected:
  TFuncEvent* event;
  TMonitorProc ownMonitor;
  std::atomic<TMonitorProc*> monitor{nullptr};
};

class TThreadFuncEventsQueue : public TThreadQOR {
 public:
  // Named "TThreadFuncEventsQueue:" + name; started by the first Enqueue.
  explicit TThreadFuncEventsQueue(DString name);
  // Stop; callbacks still queued are deleted.
  ~TThreadFuncEventsQueue() override;

  void Run() override;
  // Appends `event` (a heap object; the queue owns it) and wakes the thread.
  virtual void Enqueue(TFuncEvent& event);
  void Init();
  // Asks the thread to end, cancels the running callback's monitor and waits
  // for the thread. Callbacks still queued do not run.
  void Stop();
  bool HasEvent();
  // The oldest callback, taken out of the queue (the caller owns it), or null.
  TFuncEvent* GetNextEvent();

 protected:
  std::deque<TFuncEvent*> queue;
  TEventQOR wake;
  TCriticalSectionQOR lock;
  TMonitorProc ownMonitor;
  std::atomic<TMonitorProc*> current{nullptr};
  bool started = false;
  std::atomic<bool> stopping{false};
};

class TThreadColaPost;

class TThreadPost : public TThreadQOR {
 public:
  // 0 idle, 1 work running, 2 work returned and end handed to the main thread.
  enum { eIdle = 0, eWorking = 1, eWorkDone = 2 };

  TFuncEvent work;  // off the main thread
  TFuncEvent end;   // afterwards in the main thread; result = whether work's result was not 0
  void* arg = nullptr;  // argument of both; the key of CancelThread
  TMonitorProc* monitor;
  TMonitorProc ownMonitor;
  TStringErr err{eNotReported};  // carrier of both callbacks

  explicit TThreadPost(const char* label);
  // Leaves the queue thread's lists, cancels its own work (not the other
  // posts with the same arg), withdraws a pending end and waits for its own
  // thread.
  ~TThreadPost() override;

  // Queues the post on the single queue thread.
  void StartCola();
  // Runs the post on a thread of its own (registered with the queue thread).
  virtual bool Start();
  void Run() override;
  // selfDelete: the post deletes itself after end ran and nulls *ownerRef.
  void Set_FreeOnTerminate(int selfDelete, TThreadPost** ownerRef);
  // Cancels the monitor, drops end, waits while the work runs, and removes
  // the other waiting posts with the same arg. Not from the post's own work.
  void Cancel(TFuncEvent* ignored = nullptr);
  int GetState() const { return state.load(); }
  bool GetOk() const { return ok; }

  static void CancelThread(void* arg);
  static int GetCount();
  // Appends label, " st=", state, " m=" and monitor text of each registered
  // post whose thread has not ended; the monitor of the last one, or null.
  static TMonitorProc* isRunning(DString& out);
  // Shuts the queue thread down at the end of the program.
  static void DeleteGlobals(DString* ignored, TFuncEvent* trace);

 private:
  friend class TThreadColaPost;
  void RunWork();
  void HandOffEnd();
  void WaitWhileWorking();
  void peFin(void* sender);

  TThreadPost** ownerRef = nullptr;
  bool selfDelete = false;
  bool ok = true;
  std::atomic<int> state{eIdle};
  DString label;
};

class TThreadColaPost : public TThreadQOR {
 public:
  TThreadColaPost();
  ~TThreadColaPost() override;

  void Run() override;
  TThreadPost* GetNextThread();
  // Once: ends the queue thread and cancels the running post's work.
  void Cancel();
  // Removes (deleting) every waiting post with this arg.
  void CancelThread(void* arg);
  // Empties both lists (deleting the posts), ends the thread and waits for
  // it, reporting each step to trace (may be null).
  void Deletea(TFuncEvent* trace);

 private:
  friend class TThreadPost;
  std::deque<TThreadPost*> queue;
  std::vector<TThreadPost*> registered;
  bool started = false;
  std::atomic<bool> stopping{false};
  TCriticalSectionQOR lock;
  TEventQOR wake;
  TThreadPost* current = nullptr;
  bool cancelled = false;
};

// The queue thread, or null before the first post.
TThreadColaPost* GetThreadColaPost();

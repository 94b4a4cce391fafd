#pragma once
// TThreadQOR: the base of every worker thread. A derived class implements
// Run; the base starts the thread, keeps a status that owners read, logs the
// thread's creation, start and end in the common log, maps the priority
// levels to nice values, and can have the main thread delete a finished
// thread object 5 s after its end. It also knows which thread is the main
// thread.

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include "foundation/runtime/locks.h"
#include "foundation/text/dstring.h"

class TThreadQOR {
 public:
  // 0 created, 1 starting, 2 running, 3 Run and Finally returned, 4 ended
  // (the thread touches nothing of the object any more).
  enum EnumStatus { eCreated = 0, eStarting = 1, eRunning = 2, eRunReturned = 3, eEnded = 4 };
  // Mapped to nice values 19, 10, 5, 0, -5, -10; raising a thread above
  // normal needs the privilege to do so and is otherwise ignored. Other
  // values leave the priority as it is.
  enum EnumThreadPriority {
    etpIdle = 0,
    etpLowest = 1,
    etpBelowNormal = 2,
    etpNormal = 3,
    etpAboveNormal = 4,
    etpHighest = 5,
  };

  explicit TThreadQOR(const char* name);
  // Waits for a thread that is about to end. Derived classes stop and wait
  // for their thread in their own destructors.
  virtual ~TThreadQOR();
  TThreadQOR(const TThreadQOR&) = delete;
  TThreadQOR& operator=(const TThreadQOR&) = delete;

  // Starts the thread once; false when it cannot be created. A thread that
  // ran before is waited for first.
  bool Start();
  virtual void Run() = 0;
  // Called after Run returns.
  virtual void Finally() {}

  // Waits for the end of the thread at most timeoutMs (negative: without
  // limit); returns at once for a thread never created. Read GetStatus to
  // know whether it ended.
  void WaitForExit(int timeoutMs = -1, int spare = -1);
  void SetPriority(EnumThreadPriority p);
  static void SetPriority_s(EnumThreadPriority p);
  static void SchedYield();
  // Must be set before the thread ends.
  void Set_FreeOnTerminate(bool v) { freeOnTerminate = v; }
  int GetStatus() const { return status.load(); }
  // Threads are never terminated from outside.
  bool Kill() { return false; }
  const DString& GetName() const { return name; }
  uint32_t GetThreadId() const { return threadId.load(); }

  static uint32_t GetCurrentThreadId();
  static bool InMainThreadNow();
  static void SetThisAsMainThread();
  // InMainThreadNow; from another thread logs "TThreadQOR::VerifyInMainThreadNow
  // ** DebugBreak **" (with " ERROR: " and `where` when given) first.
  static bool VerifyInMainThreadNow(const char* where = nullptr);
  static DString GetCurrentThreadIdStr();
  static DString GetCurrentThreadSpidStr() { return DString(); }
  static DString ThreadIdToStr(unsigned long id);
  // Deletes the deferred-deletion list at shut-down; threads still listed
  // are not deleted.
  static void DeleteGlobals();

 protected:
  DString name;
  std::atomic<int> status{eCreated};
  bool freeOnTerminate = false;
  std::thread handle;
  std::atomic<uint32_t> threadId{0};

 private:
  static void ThreadFunc(TThreadQOR* self);
  void SetEnded();

  TEventQOR idReady_;  // the new thread has written its id
  TEventQOR go_;       // the creation line is written
};

void TThreadQOR__SetThisAsMainThread();

// Finished threads that free themselves, deleted by the main thread 5000 ms
// after their end.
class TListaThreadsToDelete {
 public:
  static constexpr int kDelayMs = 5000;

  // Lists the thread and hands its deletion to the main thread.
  void Add(TThreadQOR* t);
  void Remove(TThreadQOR* t);
  // Main thread: deletes sender when it is still listed.
  void DeleteNow(void* sender);
  int Count();

 private:
  std::vector<TThreadQOR*> threads_;
  TCriticalSectionQOR lock_;
};

// The one deferred-deletion list; null after TThreadQOR::DeleteGlobals.
TListaThreadsToDelete* GetThreadsToDelete();

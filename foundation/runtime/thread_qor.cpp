#include "foundation/runtime/thread_qor.h"

#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <system_error>

#include "foundation/runtime/logfile.h"
#include "foundation/runtime/postexecute.h"

namespace {

// 0: the process's initial thread, the one that ran the static
// initialisers.
std::atomic<uint32_t> g_mainThreadId{0};

// Every end of a thread is announced here, so that the ending thread touches
// nothing of its object after setting status 4. Never freed: threads may end
// during exit.
struct ExitSignal {
  std::mutex mutex;
  std::condition_variable cond;
};
ExitSignal& Exits() {
  static ExitSignal* s = new ExitSignal;
  return *s;
}

TListaThreadsToDelete* g_toDelete = new TListaThreadsToDelete;

int NiceOf(int p) {
  static const int kNice[] = {19, 10, 5, 0, -5, -10};
  return kNice[p];
}

void SetNice(uint32_t tid, int p) {
  if (p < 0 || p > 5 || tid == 0) return;
  // Per-thread on Linux; lowering the value without privilege fails and is
  // ignored.
  setpriority(PRIO_PROCESS, static_cast<id_t>(tid), NiceOf(p));
}

}  // namespace

TThreadQOR::TThreadQOR(const char* n) : name(n) {}

TThreadQOR::~TThreadQOR() {
  if (status.load() == eRunReturned) WaitForExit(-1, -1);
  if (TListaThreadsToDelete* list = g_toDelete) list->Remove(this);
  if (handle.joinable()) {
    if (status.load() == eEnded && handle.get_id() != std::this_thread::get_id())
      handle.join();
    else
      handle.detach();  // destroyed while running: a fault of the owner
  }
}

bool TThreadQOR::Start() {
  // A thread that ran this object before must be gone before the next.
  if (handle.joinable()) {
    WaitForExit(-1, -1);
    handle.join();
  }
  status.store(eStarting);
  try {
    handle = std::thread(&TThreadQOR::ThreadFunc, this);
  } catch (const std::system_error&) {
    return false;
  }
  idReady_.WaitForSingleObject(TEventQOR::kInfinite);
  DString line("TThreadQOR created with id: ");
  line << threadId.load() << " \"" << name << "\"";
  RegistraComun(line, true);
  go_.SetEvent();
  return true;
}

void TThreadQOR::ThreadFunc(TThreadQOR* self) {
  self->threadId.store(GetCurrentThreadId());
  self->idReady_.SetEvent();
  self->go_.WaitForSingleObject(TEventQOR::kInfinite);
  {
    DString line("TThreadQOR started execution of \"");
    line << self->name << "\". ";
    RegistraComun(line, true);
  }
  self->status.store(eRunning);
  try {
    self->Run();
  } catch (...) {
  }
  try {
    self->Finally();
  } catch (...) {
  }
  self->status.store(eRunReturned);
  {
    DString line("TThreadQOR ended   execution of \"");
    line << self->name << "\". ";
    RegistraComun(line, true);
  }
  if (self->freeOnTerminate)
    if (TListaThreadsToDelete* list = g_toDelete) list->Add(self);
  self->SetEnded();
}

void TThreadQOR::SetEnded() {
  ExitSignal& s = Exits();
  std::lock_guard<std::mutex> g(s.mutex);
  status.store(eEnded);
  s.cond.notify_all();
}

void TThreadQOR::WaitForExit(int timeoutMs, int) {
  int st = status.load();
  if (st == eEnded || st == eCreated) return;
  if (!handle.joinable()) return;  // Start failed: nothing will end
  ExitSignal& s = Exits();
  std::unique_lock<std::mutex> g(s.mutex);
  auto ended = [this] { return status.load() == eEnded; };
  // From status 3 the end follows within microseconds.
  if (st == eRunReturned) timeoutMs = 100;
  if (timeoutMs < 0)
    s.cond.wait(g, ended);
  else
    s.cond.wait_for(g, std::chrono::milliseconds(timeoutMs), ended);
}

void TThreadQOR::SetPriority(EnumThreadPriority p) { SetNice(threadId.load(), static_cast<int>(p)); }

void TThreadQOR::SetPriority_s(EnumThreadPriority p) { SetNice(GetCurrentThreadId(), static_cast<int>(p)); }

void TThreadQOR::SchedYield() { sched_yield(); }

// Asked for every element made or freed: a system call each time showed in
// the profiles, and a thread's id never changes.
uint32_t TThreadQOR::GetCurrentThreadId() {
  static thread_local const uint32_t id = static_cast<uint32_t>(::syscall(SYS_gettid));
  return id;
}

bool TThreadQOR::InMainThreadNow() {
  uint32_t main = g_mainThreadId.load(std::memory_order_relaxed);
  if (main == 0) {
    static const uint32_t pid = static_cast<uint32_t>(::getpid());
    main = pid;
  }
  return GetCurrentThreadId() == main;
}

void TThreadQOR::SetThisAsMainThread() { g_mainThreadId.store(GetCurrentThreadId()); }

void TThreadQOR__SetThisAsMainThread() { TThreadQOR::SetThisAsMainThread(); }

bool TThreadQOR::VerifyInMainThreadNow(const char* where) {
  if (InMainThreadNow()) return true;
  DString line("TThreadQOR::VerifyInMainThreadNow ** DebugBreak **");
  if (where) line << " ERROR: " << where;
  RegistraComun(line, true);
  return false;
}

DString TThreadQOR::GetCurrentThreadIdStr() { return ThreadIdToStr(GetCurrentThreadId()); }

DString TThreadQOR::ThreadIdToStr(unsigned long id) {
  DString s;
  s << id;
  return s;
}

void TThreadQOR::DeleteGlobals() {
  TListaThreadsToDelete* list = g_toDelete;
  g_toDelete = nullptr;
  delete list;
}

// ---- TListaThreadsToDelete ----

void TListaThreadsToDelete::Add(TThreadQOR* t) {
  TCriticalSectionQOREntra g(lock_);
  threads_.push_back(t);
  PostExecuteG(TNotifyClosure::Of<&TListaThreadsToDelete::DeleteNow>(this), t, kDelayMs);
}

void TListaThreadsToDelete::Remove(TThreadQOR* t) {
  TCriticalSectionQOREntra g(lock_);
  threads_.erase(std::remove(threads_.begin(), threads_.end(), t), threads_.end());
}

void TListaThreadsToDelete::DeleteNow(void* sender) {
  TCriticalSectionQOREntra g(lock_);
  auto* t = static_cast<TThreadQOR*>(sender);
  // The destructor takes it out of the list (the lock is recursive).
  if (std::find(threads_.begin(), threads_.end(), t) != threads_.end()) delete t;
}

int TListaThreadsToDelete::Count() {
  TCriticalSectionQOREntra g(lock_);
  return static_cast<int>(threads_.size());
}

TListaThreadsToDelete* GetThreadsToDelete() { return g_toDelete; }

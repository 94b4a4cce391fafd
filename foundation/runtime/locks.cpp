#include "foundation/runtime/locks.h"

#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <chrono>

#ifdef __SANITIZE_THREAD__
#include <sanitizer/tsan_interface.h>
#endif

#include "foundation/runtime/monitor.h"
#include "foundation/runtime/tickcount.h"
#include "foundation/text/dstring.h"

namespace {

// Asked once per thread: a system call on every lock was most of the cost
// of reading settings.
uint32_t KernelThreadId() {
  thread_local const uint32_t id = static_cast<uint32_t>(::syscall(SYS_gettid));
  return id;
}

}  // namespace

// ---- TCriticalSectionQOR ----

TCriticalSectionQOR::~TCriticalSectionQOR() {
  if (stamp_ != kStamp) return;
  stamp_ = 0;
  pthread_mutex_destroy(&mutex_);
}

void TCriticalSectionQOR::Init() {
  if (stamp_ == kStamp) return;
  pthread_mutexattr_t attr;
  pthread_mutexattr_init(&attr);
  pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_RECURSIVE);
  pthread_mutex_init(&mutex_, &attr);
  pthread_mutexattr_destroy(&attr);
  owner_.store(0);
  count_ = 0;
  stamp_ = kStamp;
}

void TCriticalSectionQOR::Entered() {
  if (count_++ == 0) owner_.store(KernelThreadId(), std::memory_order_relaxed);
}

void TCriticalSectionQOR::Entra() {
  Init();
  pthread_mutex_lock(&mutex_);
  Entered();
}

bool TCriticalSectionQOR::TryEntra() {
  Init();
  if (pthread_mutex_trylock(&mutex_) != 0) return false;
  Entered();
  return true;
}

bool TCriticalSectionQOR::EntraTimed(int ms) {
  Init();
  timespec until;
  clock_gettime(CLOCK_MONOTONIC, &until);
  until.tv_sec += ms / 1000;
  until.tv_nsec += static_cast<long>(ms % 1000) * 1000000L;
  if (until.tv_nsec >= 1000000000L) {
    until.tv_sec += 1;
    until.tv_nsec -= 1000000000L;
  }
#ifdef __SANITIZE_THREAD__
  // ThreadSanitizer does not see pthread_mutex_clocklock; told nothing, it
  // takes the lock for free and reports false races behind it.
  __tsan_mutex_pre_lock(&mutex_, __tsan_mutex_try_lock);
  const bool got = pthread_mutex_clocklock(&mutex_, CLOCK_MONOTONIC, &until) == 0;
  __tsan_mutex_post_lock(&mutex_, __tsan_mutex_try_lock | (got ? 0 : __tsan_mutex_try_lock_failed), 0);
  if (!got) return false;
#else
  if (pthread_mutex_clocklock(&mutex_, CLOCK_MONOTONIC, &until) != 0) return false;
#endif
  Entered();
  return true;
}

void TCriticalSectionQOR::Sale() {
  if (--count_ == 0) owner_.store(0, std::memory_order_relaxed);
  pthread_mutex_unlock(&mutex_);
}

void TCriticalSectionQOR::DebugInfo(DString& out) const {
  out << "cs.OwningThread=" << (owner_.load(std::memory_order_relaxed) != 0 ? "1" : "0");
}

// ---- TCriticalSectionQOREntra ----

TCriticalSectionQOREntra::TCriticalSectionQOREntra(const TCriticalSectionQOR& lock, bool enter,
                                                   TMonitorProc* monitor, int* waitedMs)
    : TCriticalSectionQOREntra(&lock, enter, monitor, waitedMs) {}

TCriticalSectionQOREntra::TCriticalSectionQOREntra(const TCriticalSectionQOR* lock, bool enter,
                                                   TMonitorProc* monitor, int* waitedMs)
    : lock_(const_cast<TCriticalSectionQOR*>(lock)) {
  if (lock_) lock_->Init();
  if (!enter) return;
  if (waitedMs) {
    uint32_t before = GetTickCountAdv();
    Entra(monitor);
    *waitedMs = static_cast<int>(GetTickCountAdv() - before);
  } else {
    Entra(monitor);
  }
}

bool TCriticalSectionQOREntra::Entra(TMonitorProc* monitor) {
  if (entered_) return true;
  if (!lock_) return false;
  if (!monitor) {
    lock_->Entra();
    entered_ = true;
    return true;
  }
  // Try, then wait up to 100 ms for the lock before looking at the monitor
  // again; the wait ends early as soon as the lock is free.
  int failed = 0;
  bool entered = lock_->TryEntra();
  while (!entered) {
    if (failed > 100) monitor->text = "Blocked at CriticalSection.";
    if (monitor->HayStop()) break;
    entered = lock_->EntraTimed(100);
    ++failed;
    if (!entered && monitor->HayStop()) break;
  }
  entered_ = entered;
  return entered;
}

bool TCriticalSectionQOREntra::TryEntra() {
  if (!lock_) return true;
  entered_ = lock_->TryEntra();
  return entered_;
}

void TCriticalSectionQOREntra::Sale() {
  if (!entered_) return;
  entered_ = false;
  lock_->Sale();
}

// ---- TCriticalSectionQORSale ----

TCriticalSectionQORSale::TCriticalSectionQORSale(const TCriticalSectionQOR& lock)
    : TCriticalSectionQORSale(&lock) {}

TCriticalSectionQORSale::TCriticalSectionQORSale(const TCriticalSectionQOR* lock)
    : lock_(const_cast<TCriticalSectionQOR*>(lock)) {
  if (lock_) lock_->Sale();
}

TCriticalSectionQORSale::~TCriticalSectionQORSale() {
  if (lock_) lock_->Entra();
}

// ---- TEventQOR ----

void TEventQOR::SetEvent() {
  // Notified under the lock: a waiter that wakes may destroy the event as
  // soon as it can take the lock.
  std::lock_guard<std::mutex> g(mutex_);
  signalled_ = true;
  cond_.notify_one();
}

void TEventQOR::ResetEvent() {
  std::lock_guard<std::mutex> g(mutex_);
  signalled_ = false;
}

unsigned TEventQOR::WaitForSingleObject(unsigned ms) {
  std::unique_lock<std::mutex> g(mutex_);
  if (ms == kInfinite) {
    cond_.wait(g, [this] { return signalled_; });
  } else if (!cond_.wait_for(g, std::chrono::milliseconds(ms), [this] { return signalled_; })) {
    return kWaitTimeout;
  }
  signalled_ = false;
  return kWaitSignalled;
}

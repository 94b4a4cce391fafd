#pragma once
// Locks and events shared by threads.
//
// TCriticalSectionQOR is a recursive lock. Its constructor is constexpr, so a
// lock with static storage is ready before any code of the program runs; a
// lock whose memory is zero (stamp not set) initialises itself at its first
// use by a guard, and one used again after its destructor ran (from another
// static destructor at exit) does the same.
//
// Code holds locks through scoped guards: TCriticalSectionQOREntra enters,
// TCriticalSectionQORSale leaves for the length of a scope.

#include <pthread.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

class DString;
class TMonitorProc;

class TCriticalSectionQOR {
 public:
  static constexpr uint32_t kStamp = 0xC0451F09;

  constexpr TCriticalSectionQOR() : stamp_(kStamp), mutex_ PTHREAD_RECURSIVE_MUTEX_INITIALIZER_NP {}
  ~TCriticalSectionQOR();
  TCriticalSectionQOR(const TCriticalSectionQOR&) = delete;
  TCriticalSectionQOR& operator=(const TCriticalSectionQOR&) = delete;

  // Initialises the lock unless the stamp says it already is. Not locked
  // itself: a first use must not race with another first use.
  void Init();
  bool IsInit() const { return stamp_ == kStamp; }

  // Blocks until entered. Recursive: leave as often as entered.
  void Entra();
  // Enters only when that is possible at once.
  bool TryEntra();
  // Enters when possible within ms milliseconds.
  bool EntraTimed(int ms);
  // Leaves one entry; the caller must hold the lock.
  void Sale();
  bool IsBlocked() const { return false; }
  // Appends "cs.OwningThread=" and "1" when some thread holds the lock, "0"
  // when none does.
  void DebugInfo(DString& out) const;

 private:
  void Entered();

  uint32_t stamp_;
  pthread_mutex_t mutex_;
  // Kernel id of the holder (0: none) and its entry count; count is only
  // touched by the holder.
  std::atomic<uint32_t> owner_{0};
  int count_ = 0;
};

// Scoped guard. A null lock makes it do nothing: Entra gives false, TryEntra
// true.
class TCriticalSectionQOREntra {
 public:
  // With enter, enters at once (under the monitor when one is given, see
  // Entra); waitedMs, when given, receives the ms spent waiting.
  explicit TCriticalSectionQOREntra(const TCriticalSectionQOR& lock, bool enter = true,
                                    TMonitorProc* monitor = nullptr, int* waitedMs = nullptr);
  explicit TCriticalSectionQOREntra(const TCriticalSectionQOR* lock, bool enter = true,
                                    TMonitorProc* monitor = nullptr, int* waitedMs = nullptr);
  ~TCriticalSectionQOREntra() { Sale(); }
  TCriticalSectionQOREntra(const TCriticalSectionQOREntra&) = delete;
  TCriticalSectionQOREntra& operator=(const TCriticalSectionQOREntra&) = delete;

  // True at once when already held; false for a null lock. Without a monitor
  // blocks. With one, waits in 100 ms steps, writes "Blocked at
  // CriticalSection." to the monitor's text after the 101st failed attempt,
  // and gives false when the monitor (or one above it) is asked to stop.
  bool Entra(TMonitorProc* monitor = nullptr);
  // For a guard built without entering: enters if possible at once.
  bool TryEntra();
  // Leaves the entry this guard made, if any.
  void Sale();
  bool Entered() const { return entered_; }

 private:
  bool entered_ = false;
  TCriticalSectionQOR* lock_;
};

// Leaves a lock the calling thread holds for the length of a scope and enters
// it again at the end.
class TCriticalSectionQORSale {
 public:
  explicit TCriticalSectionQORSale(const TCriticalSectionQOR& lock);
  explicit TCriticalSectionQORSale(const TCriticalSectionQOR* lock);
  ~TCriticalSectionQORSale();
  TCriticalSectionQORSale(const TCriticalSectionQORSale&) = delete;
  TCriticalSectionQORSale& operator=(const TCriticalSectionQORSale&) = delete;

 private:
  TCriticalSectionQOR* lock_;
};

// Auto-reset event: a successful wait consumes the signal; one SetEvent wakes
// at most one waiter. Starts not signalled.
class TEventQOR {
 public:
  static constexpr unsigned kWaitSignalled = 0;
  static constexpr unsigned kWaitTimeout = 0x102;
  static constexpr unsigned kInfinite = 0xFFFFFFFF;

  TEventQOR() = default;
  TEventQOR(const TEventQOR&) = delete;
  TEventQOR& operator=(const TEventQOR&) = delete;

  void SetEvent();
  void ResetEvent();
  // Waits at most ms (kInfinite: no limit); kWaitSignalled or kWaitTimeout.
  unsigned WaitForSingleObject(unsigned ms);

 private:
  std::mutex mutex_;
  std::condition_variable cond_;
  bool signalled_ = false;
};

// Marks a handler as running for the length of a scope. The caller tests the
// flag first; the destructor always clears it.
class TNoReentrar {
 public:
  explicit TNoReentrar(bool& flag) : flag_(flag) { flag_ = true; }
  ~TNoReentrar() { flag_ = false; }
  TNoReentrar(const TNoReentrar&) = delete;
  TNoReentrar& operator=(const TNoReentrar&) = delete;

 private:
  bool& flag_;
};

#pragma once
// TMonitorProc: progress and cancel monitor handed to every long operation.
// A worker writes position, total and its text; the interface reads them and
// may call Cancelar. Texts, the text stack, the nesting links and Porcentaje
// go through one process-wide lock; position, total and the flags are read
// without it (a stale read only shows a stale percentage).
//
// Monitors nest: a TMonitorProcHijo stands for stepsInParent steps of its
// parent; a stop of a parent is seen by every child, a cancel travels down.

#include <atomic>
#include <cstdint>

#include "foundation/runtime/temps.h"
#include "foundation/text/dstring.h"

class TCriticalSectionQOR;
class TFuncEvent;
template <class T>
class VectorS;

// A value shared by worker and interface without a lock. Accesses are
// relaxed atomics: as cheap as a plain value, but a well-defined stale read
// instead of a data race.
template <class T>
class TMonitorValue {
 public:
  constexpr TMonitorValue(T v = T()) : v_(v) {}
  TMonitorValue(const TMonitorValue&) = delete;
  operator T() const { return v_.load(std::memory_order_relaxed); }
  TMonitorValue& operator=(T v) {
    v_.store(v, std::memory_order_relaxed);
    return *this;
  }
  TMonitorValue& operator=(const TMonitorValue& o) { return *this = T(o); }
  TMonitorValue& operator+=(T n) {
    v_.fetch_add(n, std::memory_order_relaxed);
    return *this;
  }
  TMonitorValue& operator-=(T n) {
    v_.fetch_sub(n, std::memory_order_relaxed);
    return *this;
  }
  TMonitorValue& operator++() { return *this += 1; }
  TMonitorValue& operator--() { return *this -= 1; }

 private:
  std::atomic<T> v_;
};

// A DString whose every operation runs under the monitor-text lock.
class DStringMPcs : public DString {
 public:
  DStringMPcs() = default;
  DStringMPcs& operator=(const char* text);
  DStringMPcs& operator=(const DString& text);
  DStringMPcs& operator<<(const char* text);
  DStringMPcs& operator<<(int v);
  DStringMPcs& Vacia();
  char operator[](int i) const;
  // A copy taken under the lock (a conversion operator to the base class
  // would never be called).
  DString Copia() const;
};

class TMonitorProc {
 public:
  static constexpr uint32_t kCancelVersion = 43982;

  TMonitorValue<int64_t> position = -1;  // steps done; -1 after Reset (reads as 0 %)
  TMonitorValue<int64_t> total = 10;
  TMonitorValue<bool> stop = false;
  bool ownBar = true;
  DStringMPcs text;
  TFuncEvent* stdOutEvent = nullptr;
  TFuncEvent* stdInEvent = nullptr;
  void* extraPtr = nullptr;
  TTemps64_UTC startTime;  // of the last Start
  // Set by the slow-task runner when the task has ended; ends Sleep.
  TMonitorValue<bool> finished = false;
  TMonitorProc* parent = nullptr;
  TMonitorProc* child = nullptr;
  int64_t stepsInParent = 0;
  uint32_t cancelVersion = kCancelVersion;
  void* cancelArg = nullptr;
  void (*cancelFn)(void*) = nullptr;
  bool spareFlag = false;
  // Texts of the enclosing steps (PushTextos); null while empty.
  VectorS<DString>* textStack = nullptr;

  TMonitorProc();
  // A nested monitor advances its parent by exactly stepsInParent and hands
  // it its stop flag.
  virtual ~TMonitorProc();
  TMonitorProc(const TMonitorProc&) = delete;
  TMonitorProc& operator=(const TMonitorProc&) = delete;

  // total 10, position -1, flags cleared, links dropped (the other side is
  // not told), text emptied.
  void Reset();
  // A member call needs a monitor: callers that may have none test the
  // pointer first.
  void Start(long long steps);
  // position += n; unless keep_total, total follows a position that passed
  // it. False when a stop was requested.
  bool Incre(long long n, bool keep_total = false);
  bool iSetnpasos(long long done);
  void SetNpasos(long long done);
  // A stop on this monitor or any parent.
  bool HayStop() const;
  // Sets stop, then runs the cancel callback and cancels the child.
  void Cancelar();
  bool VersionFuncCancel() const { return cancelVersion == kCancelVersion; }
  // Completed share in percent, the child's progress included.
  float Porcentaje() const;

  // The text to show: mode 1 every line (enclosing steps, current text,
  // nested children) joined by "\r\n"; 0 the first line; 2 the last line;
  // 3 the innermost "@" headline, else as 2.
  DString Texto_Proceso(bool withChild = true, int mode = 1) const;
  // Sleeps ms in slices of `slice` ms (negative: min(ms, 100)), ending early
  // on a stop or when finished is set. With show the wait is the progress.
  void Sleep(int ms, int slice = -1, bool show = false);

  // Saves the current text on the stack and empties it.
  void PushTextos();
  // Restores the last saved text; false when there was no stack.
  bool PopTextos();

  // Hands a copy of line to stdOutEvent in the main thread; the target owns
  // and frees the DString* it receives.
  void pushStdOut(const char* line);
  // Runs stdInEvent at once with line.
  void setStdInput(const char* line);

  // Progress hook: interface monitors refresh themselves here.
  virtual void Actu() {}
  void ActualizaBarras() {}

  // Frees the text and the text stack.
  void DeleteStr();
  // Frees the lock at shut-down.
  static void DeleteGlobals();
};

class TMonitorProcHijo : public TMonitorProc {
 public:
  TMonitorProcHijo(TMonitorProc* parent, long long stepsInParent, bool ownBar = true);
  void Actu() override;
};

// Holds the monitor lock for its scope, e.g. while walking a chain of nested
// monitors.
class TMonitorProcCritSect {
 public:
  TMonitorProcCritSect();
  ~TMonitorProcCritSect();
  TMonitorProcCritSect(const TMonitorProcCritSect&) = delete;
  TMonitorProcCritSect& operator=(const TMonitorProcCritSect&) = delete;

 private:
  TCriticalSectionQOR* cs_;
};

// Gives a step a titled text for its lifetime: the title (and text) become
// the current text over an empty line for the step's own texts; the
// destructor restores what was shown before.
class TPushMonitorText {
 public:
  TPushMonitorText(TMonitorProc* monitor, const char* title, const char* text = nullptr);
  ~TPushMonitorText();
  TPushMonitorText(const TPushMonitorText&) = delete;
  TPushMonitorText& operator=(const TPushMonitorText&) = delete;

  int32_t pushes = 1;
  TMonitorProc* monitor;
};

#pragma once
// TMonitorProc: progress and cancel monitor handed to every long operation.
// A worker writes position, total and its text; the interface reads them and
// may call Cancelar. Texts go through one process-wide lock; position, total
// and the flags are plain values read without it (a stale read only shows a
// stale percentage).
//
// Monitors nest: a TMonitorProcHijo stands for stepsInParent steps of its
// parent; a stop of a parent is seen by every child, a cancel travels down.

#include <cstdint>

#include "foundation/text/dstring.h"

class TFuncEvent;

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

  int64_t position = -1;  // steps done; -1 after Reset (reads as 0 %)
  int64_t total = 10;
  bool stop = false;
  bool ownBar = true;
  DStringMPcs text;
  TFuncEvent* stdOutEvent = nullptr;
  TFuncEvent* stdInEvent = nullptr;
  void* extraPtr = nullptr;
  bool finished = false;
  TMonitorProc* parent = nullptr;
  TMonitorProc* child = nullptr;
  int64_t stepsInParent = 0;
  uint32_t cancelVersion = kCancelVersion;
  void* cancelArg = nullptr;
  void (*cancelFn)(void*) = nullptr;
  bool spareFlag = false;

  TMonitorProc();
  // A nested monitor advances its parent by exactly stepsInParent and hands
  // it its stop flag.
  virtual ~TMonitorProc();
  TMonitorProc(const TMonitorProc&) = delete;
  TMonitorProc& operator=(const TMonitorProc&) = delete;

  // total 10, position -1, flags cleared, links dropped (the other side is
  // not told), text emptied.
  void Reset();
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

  // Progress hook: interface monitors refresh themselves here.
  virtual void Actu() {}
  void ActualizaBarras() {}

  // Frees the lock at shut-down.
  static void DeleteGlobals();
};

class TMonitorProcHijo : public TMonitorProc {
 public:
  TMonitorProcHijo(TMonitorProc* parent, long long stepsInParent, bool ownBar = true);
  void Actu() override;
};

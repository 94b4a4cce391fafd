#include "foundation/runtime/slowop.h"

#include <atomic>
#include <cmath>

#include "foundation/runtime/logfile.h"
#include "foundation/runtime/procid.h"
#include "foundation/runtime/thread_qor.h"
#include "foundation/runtime/tickcount.h"

namespace {

// Only main-thread timings change it, so it needs no more than atomicity.
std::atomic<int> g_depth{0};

std::atomic<bool> g_busyOn{false};
std::atomic<TRelojTierra::TBusyFn> g_busyFn{nullptr};
std::atomic<void*> g_busyData{nullptr};
std::atomic<TRelojTierra::TDebugTimeFn> g_debugTimeFn{nullptr};
std::atomic<TBusyCursorHook*> g_cursorHook{nullptr};

constexpr int kLogCode = 29001;

}  // namespace

TRegTimingFunction::TRegTimingFunction(const char* name, int thresholdMs, bool asWarning, bool breakOnSlow,
                                       bool)
    : name_(name ? name : ""),
      thresholdMs_(thresholdMs),
      asWarning_(asWarning),
      breakOnSlow_(breakOnSlow),
      startMs_(GetTickCountAdvD()),
      mainThread_(TThreadQOR::InMainThreadNow()) {
  if (mainThread_) ++g_depth;
}

TRegTimingFunction::~TRegTimingFunction() {
  if (!ended_) End(nullptr);
}

int TRegTimingFunction::Depth() { return g_depth.load(); }

int TRegTimingFunction::End(const char* note) {
  const double elapsed = GetTickCountAdvD() - startMs_;
  // A second End would count the depth down twice and log twice.
  if (ended_) return static_cast<int>(std::trunc(elapsed));
  ended_ = true;
  int depth = g_depth.load();
  if (mainThread_) depth = --g_depth;
  if (elapsed > thresholdMs_) {
    DString text;
    if (!mainThread_) text << "th->";
    for (int i = 0; i < depth; ++i) text << "  ";
    text.SetPrecision_Floats(3, false);
    text << elapsed / 1000.0 << " segs: " << name_;
    if (note) text << "  -> " << note;
    LogC(text, asWarning_ ? eLogReport : eLogFile, kLogCode);
    if (breakOnSlow_) DebugBreak_Adv(0);
  }
  return static_cast<int>(std::trunc(elapsed));
}

TRelojTierra::TRelojTierra(bool activate) : TRegTimingFunction("TRelojTierra", 2000, true, false, activate) {
  if (activate) Activa(false);
}

TRelojTierra::~TRelojTierra() { Desactiva(); }

void TRelojTierra::Activa(bool appStarting) {
  if (g_busyOn.load() || !TThreadQOR::InMainThreadNow()) return;
  if (TBusyFn fn = g_busyFn.load()) {
    fn(g_busyData.load(), true);
    shown_ = eShownByFn;
  } else {
    if (TBusyCursorHook* hook = g_cursorHook.load())
      prevCursor_ = hook->SetCursor(appStarting ? kCursorAppStarting : kCursorWait);
    shown_ = eShownByCursor;
  }
  g_busyOn.store(true);
}

void TRelojTierra::Desactiva() {
  if (!g_busyOn.load()) return;
  End("TRelojTierra::Desactiva");
  // An indication shown by an enclosing object stays until that one ends.
  if (shown_ == eNotShown) return;
  if (shown_ == eShownByFn) {
    if (TBusyFn fn = g_busyFn.load()) fn(g_busyData.load(), false);
  } else if (TBusyCursorHook* hook = g_cursorHook.load()) {
    hook->RestoreCursor(prevCursor_);
  }
  prevCursor_ = nullptr;
  shown_ = eNotShown;
  g_busyOn.store(false);
}

bool TRelojTierra::isOn() { return g_busyOn.load(); }

void TRelojTierra::CancelPrevs() { g_busyOn.store(false); }

void TRelojTierra::SetCallbackRelojTierra(TBusyFn fn, void* data) {
  g_busyFn.store(fn);
  g_busyData.store(data);
}

void TRelojTierra::SetCallback_DebugTimeEx(TDebugTimeFn fn, void* data) {
  g_debugTimeFn.store(fn);
  g_busyData.store(data);
}

void TRelojTierra::SetCursorHook(TBusyCursorHook* hook) { g_cursorHook.store(hook); }
TBusyCursorHook* TRelojTierra::GetCursorHook() { return g_cursorHook.load(); }

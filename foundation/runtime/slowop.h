#pragma once
// Timing of work that may be slow, and the busy indicator.
//
// TRegTimingFunction measures from its construction to End; past a
// threshold it writes one line to the log: the seconds, the name and an
// optional note, indented by the number of main-thread timings enclosing
// it. TRelojTierra is the busy indicator around work that makes the user
// wait: the user interface shows it (a wait cursor) through a hook it
// installs, since this layer knows no toolkit.

#include <cstdint>

#include "foundation/text/dstring.h"

class TRegTimingFunction {
 public:
  // thresholdMs: nothing is logged unless the elapsed time exceeds it.
  // asWarning: through the report channel instead of the common log alone.
  // breakOnSlow: DebugBreak_Adv after logging a slow run. The fifth
  // argument has no effect on the timing.
  TRegTimingFunction(const char* name, int thresholdMs, bool asWarning, bool breakOnSlow, bool flag);
  ~TRegTimingFunction();
  TRegTimingFunction(const TRegTimingFunction&) = delete;
  TRegTimingFunction& operator=(const TRegTimingFunction&) = delete;

  // Ends the timing (once; later calls only give the time again) and
  // returns the elapsed milliseconds, cut toward zero. `note` may be null.
  int End(const char* note);
  bool Ended() const { return ended_; }

  // Main-thread timings running now.
  static int Depth();

 private:
  bool ended_ = false;
  DString name_;
  int32_t thresholdMs_;
  bool asWarning_;
  bool breakOnSlow_;
  double startMs_;
  bool mainThread_;
};

// What the user interface does to show the program busy.
class TBusyCursorHook {
 public:
  virtual ~TBusyCursorHook() = default;
  // Shows the system cursor `id` (32514 wait, 32650 arrow with hourglass)
  // and returns a handle of the cursor shown before.
  virtual void* SetCursor(int id) = 0;
  // Makes `previous` (a handle SetCursor gave) current again.
  virtual void RestoreCursor(void* previous) = 0;
};

class TRelojTierra : public TRegTimingFunction {
 public:
  using TBusyFn = void (*)(void* data, bool on);
  using TDebugTimeFn = void (*)(void* data, int value);

  static constexpr int kCursorWait = 32514;
  static constexpr int kCursorAppStarting = 32650;

  // A timing named "TRelojTierra", 2000 ms, logged as a warning. With
  // activate, shows the busy indication.
  explicit TRelojTierra(bool activate = true);
  ~TRelojTierra();

  // Main thread only, and only when no indication is shown: shows it
  // (through busyFn when set, else the cursor hook).
  void Activa(bool appStarting);
  // Ends the timing; removes the indication when this object showed it.
  void Desactiva();

  static bool isOn();
  // Forgets an indication that no object will remove any more; the cursor
  // is not touched.
  static void CancelPrevs();
  static bool vaOk() { return true; }
  static void SetCallbackRelojTierra(TBusyFn fn, void* data);
  // Stored, never called; `data` also replaces the busy callback's data.
  static void SetCallback_DebugTimeEx(TDebugTimeFn fn, void* data);
  // Installed by the user interface (not owned); null: no cursor is shown.
  static void SetCursorHook(TBusyCursorHook* hook);
  static TBusyCursorHook* GetCursorHook();

 private:
  enum EShown { eNotShown, eShownByFn, eShownByCursor };
  void* prevCursor_ = nullptr;
  EShown shown_ = eNotShown;  // how this object showed the indication
};

#pragma once
// The report handler: the state of the report channel's display stage
// (Warning_Vornalis, report.h). The program creates it once during static
// initialisation and never frees it.

#include "foundation/runtime/funcevent.h"
#include "foundation/runtime/report.h"
#include "foundation/runtime/temps.h"
#include "foundation/text/vectors.h"

// The display callback: data, data2, code, working text, flags.
using TWarningDisplayFn = void (*)(void* data, void* data2, int code, const char* text, int flags);

// The report handler. Steps after the log take no lock: install the display
// and edit the lists only where no report runs at the same time.
class TCallbackWarningsVornalis {
 public:
  TWarningDisplayFn displayFn = nullptr;
  void* displayData = nullptr;
  TFuncEvent beepEvent;  // run for flag 0x20
  void* displayData2 = nullptr;
  TFuncEvent messageEvent;  // takes flag-0x10 reports (text in text1)
  VectorS<int> ignoredCodes{10, 10};
  VectorS<int> breakCodes{10, 10};
  int lastCode = -1;
  TTemps64_UTC lastTime;  // when lastCode passed the repeat test

  TCallbackWarningsVornalis() = default;
  TCallbackWarningsVornalis(const TCallbackWarningsVornalis&) = delete;
  TCallbackWarningsVornalis& operator=(const TCallbackWarningsVornalis&) = delete;

  void SetDisplay(TWarningDisplayFn fn, void* data, void* data2) {
    displayFn = fn;
    displayData = data;
    displayData2 = data2;
  }
  // Adds the code to the ignore list unless it is there.
  void Ignora(int code);
  // Toggles the code on the break list.
  void Debuga(int code);
};

// The one report handler, created during static initialisation, never freed.
extern TCallbackWarningsVornalis* CallbackWarningsVornalis;
TCallbackWarningsVornalis& GetCallbackWarningsVornalis();


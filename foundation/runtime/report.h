#pragma once
// The report channel. Every warning, error and debug text of the system goes
// through Warning_Vornalis, which always writes it to the common log first;
// only when a display callback is installed does it go further (beep,
// repeat filter, break list, ignore list, message event, display).
//
// Report flags: 1 error, 2 debug text, 4 warning (these only tell the
// display how to show it), 8 drop a repeat of the same code within 10 s,
// 0x10 hand the text to messageEvent instead of the display, 0x20 beep.
// The state of the display stage is the report handler (callbackwarnings.h).

enum {
  eWarnError = 1,
  eWarnDebug = 2,
  eWarnWarning = 4,
  eWarnNoRepeat = 8,
  eWarnToMessage = 0x10,
  eWarnBeep = 0x20,
};

// Reports. A null text counts as empty. From a thread other than the main
// thread the text is logged and displayed as "     th->" + text.
void Warning_Vornalis(int code, const char* text, int flags);

// Routes the text layer's log lines (textlog.h) to the report channel and
// the levelled log. Done by the program's start and by every new log.
void InstallTextLogSink();

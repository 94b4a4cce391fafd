#pragma once
// Where the text layer sends its log lines.
//
// The report channel and the log files live above this library, so text code
// cannot call them. Instead it writes through one sink that the runtime
// installs at start-up; until a sink is installed every line goes to standard
// error. Any thread may write; installing is meant for start-up and tests.

#include <cstdint>

// Which runtime entry a line is meant for.
enum class TextLogRoute : int {
  Report = 0,  // the report channel: Warning_Vornalis(code, text, flags)
  Log = 1,     // the levelled log: LogC(text, flags, code)
};

// A sink receives the route, the code, the finished text (never null) and the
// flags exactly as the runtime entry takes them.
using TextLogSink = void (*)(TextLogRoute route, int code, const char* text, int flags);

// Installs `sink` (null restores the standard-error writer); returns the
// sink that was installed before.
TextLogSink SetTextLogSink(TextLogSink sink);
// The sink installed; null while lines go to standard error.
TextLogSink GetTextLogSink();

// Hands one line to the installed sink. A null text is sent as "".
void TextLogWrite(TextLogRoute route, int code, const char* text, int flags);

// Hook for states that should not occur (the runtime installs DebugBreak_Adv).
// Without a hook TextDebugBreak does nothing. Returns the previous hook.
using TextDebugBreakHook = void (*)();
TextDebugBreakHook SetTextDebugBreakHook(TextDebugBreakHook hook);
TextDebugBreakHook GetTextDebugBreakHook();
void TextDebugBreak();

// The calling thread's kernel id, as the logs show it.
uint32_t TextCurrentThreadId();
// True in the process's initial thread, the one that ran static initialisation.
bool TextInMainThread();

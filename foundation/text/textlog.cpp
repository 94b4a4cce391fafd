#include "foundation/text/textlog.h"

#include <atomic>
#include <cstdio>

#include <sys/syscall.h>
#include <unistd.h>

namespace {

std::atomic<TextLogSink> g_sink{nullptr};
std::atomic<TextDebugBreakHook> g_debugBreak{nullptr};

}  // namespace

TextLogSink SetTextLogSink(TextLogSink sink) { return g_sink.exchange(sink); }
TextLogSink GetTextLogSink() { return g_sink.load(); }

void TextLogWrite(TextLogRoute route, int code, const char* text, int flags) {
  if (text == nullptr) text = "";
  if (TextLogSink sink = g_sink.load()) {
    sink(route, code, text, flags);
    return;
  }
  // One call, so lines of different threads do not interleave.
  std::fprintf(stderr, "%s\n", text);
}

TextDebugBreakHook SetTextDebugBreakHook(TextDebugBreakHook hook) { return g_debugBreak.exchange(hook); }
TextDebugBreakHook GetTextDebugBreakHook() { return g_debugBreak.load(); }

void TextDebugBreak() {
  if (TextDebugBreakHook hook = g_debugBreak.load()) hook();
}

// A thread's id never changes; asking the system each time showed in the
// profiles.
uint32_t TextCurrentThreadId() {
  static thread_local const uint32_t id = static_cast<uint32_t>(::syscall(SYS_gettid));
  return id;
}

// The initial thread's id equals the process id.
bool TextInMainThread() {
  static const uint32_t pid = static_cast<uint32_t>(::getpid());
  return TextCurrentThreadId() == pid;
}

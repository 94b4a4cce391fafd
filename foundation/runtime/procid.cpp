#include "foundation/runtime/procid.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>

#include "foundation/text/textlog.h"

namespace {

std::atomic<TKeyDownFn> g_keyDown{nullptr};

void DebugBreakDeTexto() { DebugBreak_Adv(0); }

}  // namespace

// A debugger attached to us shows as a non-zero TracerPid in
// /proc/self/status.
bool DebuggerAttached() {
  int fd = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char buf[4096];
  ssize_t n = ::read(fd, buf, sizeof buf - 1);
  ::close(fd);
  if (n <= 0) return false;
  buf[n] = 0;
  const char* p = std::strstr(buf, "TracerPid:");
  if (!p) return false;
  return std::strtol(p + 10, nullptr, 10) != 0;
}

int TProcessOsalWindows::GetId() const { return static_cast<int>(::getpid()); }

int TProcessOsalWindows::CheckCPUProcesses(const char*, bool, bool, bool) const { return 0; }

int TProcessOsalWindows::GetCPUUsage(void*, unsigned long, bool) const { return 0; }

TProcessOsal* TProcessOsalBuilder::Build() { return new TProcessOsalWindows; }

bool DebugBreak_Adv(int) {
  if (!DebuggerAttached()) return false;
  ::raise(SIGTRAP);
  return true;
}

void InstallTextDebugBreak() { SetTextDebugBreakHook(&DebugBreakDeTexto); }

void SetDebugBreakKeyState(TKeyDownFn isKeyDown) { g_keyDown.store(isKeyDown); }
TKeyDownFn GetDebugBreakKeyState() { return g_keyDown.load(); }

void DebugBreakSiTecla(int virtualKey) {
  TKeyDownFn keyDown = g_keyDown.load();
  if (keyDown && keyDown(virtualKey)) DebugBreak_Adv(0);
}

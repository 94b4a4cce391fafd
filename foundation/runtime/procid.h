#pragma once
// The running process as the logs see it, and the hooks called at states
// that should not occur.

class TProcessOsal {
 public:
  virtual ~TProcessOsal() = default;
  // The id of the current process.
  virtual int GetId() const = 0;
  // No process check is made on this platform: gives 0.
  virtual int CheckCPUProcesses(const char* name, bool a, bool b, bool c) const = 0;
};

// The implementation for this platform (the class keeps the system's name).
class TProcessOsalWindows final : public TProcessOsal {
 public:
  int GetId() const override;
  int CheckCPUProcesses(const char* name, bool a, bool b, bool c) const override;
  // No measurement is made: gives 0.
  int GetCPUUsage(void* process, unsigned long interval, bool reset) const;
};

class TProcessOsalBuilder {
 public:
  // A new object for the running process; the caller deletes it.
  static TProcessOsal* Build();
};

// Whether a debugger is attached to the process.
bool DebuggerAttached();

// Under a debugger, stops the program here (SIGTRAP) and gives true;
// otherwise does nothing and gives false. The argument is not used.
bool DebugBreak_Adv(int unused = 0);
// Makes the text layer stop (TextDebugBreak) where we do.
void InstallTextDebugBreak();

// DebugBreak_Adv when the key with the virtual-key code is down at the call.
// Key states come from the user interface through SetDebugBreakKeyState;
// until it installs a source no key counts as down.
void DebugBreakSiTecla(int virtualKey);
using TKeyDownFn = bool (*)(int virtualKey);
void SetDebugBreakKeyState(TKeyDownFn isKeyDown);
TKeyDownFn GetDebugBreakKeyState();

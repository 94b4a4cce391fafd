#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>

#include "foundation/runtime/procid.h"

TEST(ProcessIdentity, BuiltObjectGivesTheProcessId) {
  std::unique_ptr<TProcessOsal> process(TProcessOsalBuilder::Build());
  EXPECT_EQ(process->GetId(), static_cast<int>(getpid()));
  EXPECT_EQ(process->CheckCPUProcesses("x", true, false, true), 0);
}

TEST(DebugHooks, DoNothingWithoutADebugger) {
  // Under a debugger these would stop the program; ctest runs without one.
  EXPECT_FALSE(DebugBreak_Adv(0));
  static int asked = -1;
  SetDebugBreakKeyState([](int vk) {
    asked = vk;
    return true;
  });
  DebugBreakSiTecla(0x11);
  EXPECT_EQ(asked, 0x11);
  SetDebugBreakKeyState(nullptr);
  DebugBreakSiTecla(0x12);
  EXPECT_EQ(asked, 0x11);
}

// The run-time bound window functions: a failed load remembered, a load
// done once, touch looked for once and its pointers left null without it.
#include <gtest/gtest.h>

#include "foundation/system/winexfunc.h"

namespace vcl = platform::vcl;

namespace {

int g_loads = 0;
bool g_loadOk = false;

bool FakeLayered(vcl::SetLayeredWindowAttributesProc& set, vcl::UpdateLayeredWindowProc& update) {
  ++g_loads;
  if (!g_loadOk) return false;
  set = &vcl::SetLayeredWindowAttributes;
  update = &vcl::UpdateLayeredWindow;
  return true;
}

bool FakeTouch(vcl::RegisterTouchWindowProc& reg, vcl::GetTouchInputInfoProc& get,
               vcl::CloseTouchInputHandleProc& close) {
  ++g_loads;
  if (!g_loadOk) return false;
  reg = &vcl::RegisterTouchWindow;
  get = &vcl::GetTouchInputInfo;
  close = &vcl::CloseTouchInputHandle;
  return true;
}

TEST(WinExFunc, FailedLoadIsNotTriedAgain) {
  g_loads = 0;
  g_loadOk = false;
  TWinExFunc f(FakeLayered);
  EXPECT_FALSE(f.Init());
  g_loadOk = true;  // the library would load now: it is not asked again
  EXPECT_FALSE(f.Init());
  EXPECT_EQ(g_loads, 1);
  EXPECT_EQ(f.pSetLayeredWindowAttributes, nullptr);
  EXPECT_EQ(f.pUpdateLayeredWindow, nullptr);
}

TEST(WinExFunc, LoadedOnceThenKept) {
  g_loads = 0;
  g_loadOk = true;
  TWinExFunc f(FakeLayered);
  EXPECT_TRUE(f.Init());
  EXPECT_TRUE(f.Init());
  EXPECT_EQ(g_loads, 1);
  EXPECT_EQ(f.pSetLayeredWindowAttributes, &vcl::SetLayeredWindowAttributes);
  EXPECT_EQ(f.pUpdateLayeredWindow, &vcl::UpdateLayeredWindow);
}

TEST(TouchWin32, LooksOnceAndKeepsTheAnswer) {
  for (bool present : {false, true}) {
    g_loads = 0;
    g_loadOk = present;
    TTouchWin32 t(FakeTouch);
    EXPECT_EQ(t.Init(), present);
    g_loadOk = !present;
    EXPECT_EQ(t.Init(), present);
    EXPECT_EQ(g_loads, 1);
    EXPECT_EQ(t.pRegisterTouchWindow != nullptr, present);
    EXPECT_EQ(t.pGetTouchInputInfo != nullptr, present);
    EXPECT_EQ(t.pCloseTouchInputHandle != nullptr, present);
  }
}

TEST(TouchWin32, NoTouchScreenHere) {
  // Headless, with or without an application: no touch device.
  TTouchWin32 t;
  EXPECT_FALSE(t.Init());
  EXPECT_FALSE(t.Init());
  EXPECT_EQ(t.pRegisterTouchWindow, nullptr);
}

}  // namespace

#pragma once
// Touch input over Qt's touch events: a window asks for touch events, and
// the handler of an event reads its points through a handle that it then
// closes. A window is named by its surface (TWinControl::Handle()). These
// are the functions TTouchWin32 binds; main thread only.

#include <cstdint>

#include "platform/gdi/gdi.h"

namespace platform::vcl {

struct TouchInput;
using HTOUCHINPUT = TouchInput*;

constexpr uint32_t TOUCHEVENTF_MOVE = 0x1;
constexpr uint32_t TOUCHEVENTF_DOWN = 0x2;
constexpr uint32_t TOUCHEVENTF_UP = 0x4;

// One point of a touch event. The position is on the screen, in hundredths
// of a (logical) pixel, as Windows gives it.
struct TOUCHINPUT {
  int32_t x = 0;
  int32_t y = 0;
  uint32_t dwID = 0;     // the same for one finger from down to up
  uint32_t dwFlags = 0;  // TOUCHEVENTF_*
};

// Whether a touch screen is attached; false without a GUI application.
bool TouchScreenPresent();

// The window's widget receives touch events from now on. False for an
// unknown window; flags are not used.
bool RegisterTouchWindow(HWND window, unsigned flags);
// Copies the first `count` points of the event (fewer when it has fewer).
// False for an unknown or closed handle, a null array or a size that is not
// sizeof(TOUCHINPUT).
bool GetTouchInputInfo(HTOUCHINPUT input, unsigned count, TOUCHINPUT* points, int size);
// Frees the handle; false for an unknown or closed one.
bool CloseTouchInputHandle(HTOUCHINPUT input);

using RegisterTouchWindowProc = decltype(&RegisterTouchWindow);
using GetTouchInputInfoProc = decltype(&GetTouchInputInfo);
using CloseTouchInputHandleProc = decltype(&CloseTouchInputHandle);

// True, with the three set, when a touch screen is present; false, all left
// alone, otherwise.
bool LoadTouchFunctions(RegisterTouchWindowProc& reg, GetTouchInputInfoProc& get, CloseTouchInputHandleProc& close);

}  // namespace platform::vcl

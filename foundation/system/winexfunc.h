#pragma once
// Window-system functions that the program may lack and looks up at run
// time, so that it still starts without them. Each class has one
// process-wide instance; users call Init and then test the pointer they
// need before calling through it. Main thread only.
//
// Here the "library" is the Qt window system: the layered-window functions
// exist once an application of widgets runs, the touch functions when a
// touch screen is attached.

#include "platform/vcl/layered.h"
#include "platform/vcl/touch.h"

// Layered windows: the floating windows made semi-transparent, the print
// dialog's transparency, the forms painted with per-pixel alpha.
class TWinExFunc {
 public:
  using Loader = bool (*)(platform::vcl::SetLayeredWindowAttributesProc&, platform::vcl::UpdateLayeredWindowProc&);
  // The loader stands for loading the library (tests give their own).
  explicit TWinExFunc(Loader loader = platform::vcl::LoadLayeredWindowFunctions) : loader_(loader) {}

  // True once the library is loaded, whether or not both functions were
  // found. A failed load is not tried again: false from then on.
  bool Init();

  // Null until Init found them.
  platform::vcl::SetLayeredWindowAttributesProc pSetLayeredWindowAttributes = nullptr;
  platform::vcl::UpdateLayeredWindowProc pUpdateLayeredWindow = nullptr;

 private:
  Loader loader_;
  bool failed_ = false;
  bool loaded_ = false;
};

// Touch input of the 2D map: a window registered for touch, the points of
// each touch event read and its handle closed.
class TTouchWin32 {
 public:
  using Loader = bool (*)(platform::vcl::RegisterTouchWindowProc&, platform::vcl::GetTouchInputInfoProc&,
                          platform::vcl::CloseTouchInputHandleProc&);
  explicit TTouchWin32(Loader loader = platform::vcl::LoadTouchFunctions) : loader_(loader) {}

  // Looks once, at the first call: true when touch input is available
  // (RegisterTouchWindow found); later calls give the same answer. The
  // pointers may be used only after a true answer; they stay null after a
  // false one.
  bool Init();

  platform::vcl::RegisterTouchWindowProc pRegisterTouchWindow = nullptr;
  platform::vcl::GetTouchInputInfoProc pGetTouchInputInfo = nullptr;
  platform::vcl::CloseTouchInputHandleProc pCloseTouchInputHandle = nullptr;

 private:
  Loader loader_;
  bool initialised_ = false;
  bool available_ = false;
};

extern TWinExFunc WinExFunc;
extern TTouchWin32 touch;

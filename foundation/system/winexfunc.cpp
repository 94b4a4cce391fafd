#include "foundation/system/winexfunc.h"

TWinExFunc WinExFunc;
TTouchWin32 touch;

bool TWinExFunc::Init() {
  if (failed_) return false;
  if (loaded_) return true;
  platform::vcl::SetLayeredWindowAttributesProc set = nullptr;
  platform::vcl::UpdateLayeredWindowProc update = nullptr;
  if (!loader_ || !loader_(set, update)) {
    failed_ = true;
    return false;
  }
  loaded_ = true;
  pSetLayeredWindowAttributes = set;
  pUpdateLayeredWindow = update;
  return true;
}

bool TTouchWin32::Init() {
  if (initialised_) return available_;
  initialised_ = true;
  platform::vcl::RegisterTouchWindowProc reg = nullptr;
  platform::vcl::GetTouchInputInfoProc get = nullptr;
  platform::vcl::CloseTouchInputHandleProc close = nullptr;
  if (loader_ && loader_(reg, get, close) && reg) {
    available_ = true;
    pRegisterTouchWindow = reg;
    pGetTouchInputInfo = get;
    pCloseTouchInputHandle = close;
  }
  return available_;
}

#pragma once
// The class library's canvas as the drawing code sees it: a device context
// handle, fetched on demand. Controls that paint supply their own canvas.

#include "platform/gdi/gdi.h"

class TCanvas {
 public:
  virtual ~TCanvas() = default;
  // The device context the canvas draws on; throws when the control cannot
  // give one (it has no window yet), as the class library does.
  virtual HDC Handle() = 0;
};

#pragma once
// A drawing context over a paint box of the class library: the paint box's
// canvas is its window's back buffer; with double buffering the frame is
// drawn off-screen and copied there when the context ends.

#include "foundation/drawing/idc.h"

class TPaintBox;
class TScrollBar;

class IDCPaintBox : public IDC {
 public:
  bool repaintRequested = false;
  TPaintBox* paintBox = nullptr;
  bool doubleBuffered = false;

  // mode 0 plain, 1 double buffer, 2 OpenGL.
  IDCPaintBox(TPaintBox* box, int mode);
  ~IDCPaintBox() override;

  bool BeginOpenGL();
  void forceNewRepaint(int) override { repaintRequested = true; }
  // Fits a vertical scroll bar to content of contentHeight after a paint.
  void ActuScrollPostPaint(TScrollBar* bar, int contentHeight, int& position, bool useEnabled, bool hide);
};

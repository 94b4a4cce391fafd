#include "foundation/drawing/idcpaintbox.h"

#include "platform/vcl/controls.h"

IDCPaintBox::IDCPaintBox(TPaintBox* box, int mode) : paintBox(box), doubleBuffered(mode != 0) {
  // Every pixel comes from the context: nothing needs erasing behind it.
  paintBox->SetControlStyle(paintBox->ControlStyle() << csOpaque);
  SetCanvas(paintBox->Canvas(), true);
  clientWidth = float(paintBox->Width());
  clientHeight = float(paintBox->Height());
  if (mode == 1) BeginPaintDBuffer();
  if (mode == 2) BeginOpenGL();
}

IDCPaintBox::~IDCPaintBox() {
  if (doubleBuffered) EndPaintDBuffer(nullptr);
  if (repaintRequested) paintBox->Invalidate();
}

bool IDCPaintBox::BeginOpenGL() {
  TWinControl* parent = paintBox->Parent();
  HWND window = parent ? parent->Handle() : nullptr;
  if (!window) return false;
  Set_hDC_WIN(window, 3);
  DString error;
  active3D = IDC::BeginOpenGL(nullptr, error);
  return active3D;
}

void IDCPaintBox::ActuScrollPostPaint(TScrollBar* bar, int contentHeight, int& position, bool useEnabled, bool hide) {
  const int visible = int(clientHeight);
  const bool needed = contentHeight > visible;
  if (!needed && position > 0) position = 0;
  if (useEnabled)
    bar->SetEnabled(needed);
  else
    bar->SetVisible(needed && !hide);
  if (needed) {
    bar->SetPageSize(visible);
    bar->SetMax(contentHeight);
    bar->SetPosition(position);
  }
}

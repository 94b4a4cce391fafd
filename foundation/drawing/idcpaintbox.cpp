#include "foundation/drawing/idcpaintbox.h"

IDCPaintBox::IDCPaintBox(TPaintBox* box, int mode) : paintBox(box), doubleBuffered(mode != 0) {}
IDCPaintBox::~IDCPaintBox() {}
bool IDCPaintBox::BeginOpenGL() { return false; }
void IDCPaintBox::ActuScrollPostPaint(TScrollBar* bar, int contentHeight, int& position, bool useEnabled, bool hide) {}

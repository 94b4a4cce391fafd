#pragma once
// Small drawing steps that the painted controls share.

#include "foundation/bitmaps/colour.h"
#include "foundation/drawing/idc.h"
#include "foundation/maths/rect_ig.h"

// Fills r with one colour, outline included (the pen and brush stay set).
inline void RellenaRectIG(IDC& idc, const TRectIG& r, TColorIG c) {
  idc.SetPen(c, 1, 0);
  idc.SetBrush(c);
  idc.Rectangle(r);
}

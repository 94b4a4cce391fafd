#pragma once
// Helpers of the font engine tests: DejaVu Sans, the two surfaces text is
// drawn on (the rasterizer over a pixel buffer, GDI over a DIB section) and
// the box of the pixels that text inked.

#include <algorithm>
#include <cstdint>
#include <string>

#include "foundation/maths/rect_ig.h"
#include "tests/foundation/drawing/idc_test_support.h"
#include "tests/foundation/drawing/text_test_support.h"

namespace font_test {

inline const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The smallest rectangle holding every pixel for which inked(x, y) holds;
// all zeros when none does.
template <class Inked>
TRectIG InkBox(int w, int h, Inked&& inked) {
  TRectIG box(0, 0, 0, 0);
  bool any = false;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (inked(x, y)) {
        if (!any) box = TRectIG(x, y, x + 1, y + 1);
        box.Crece_Incluyendo(TRectIG(x, y, x + 1, y + 1));
        any = true;
      }
  return box;
}

// A white pixel buffer drawn by the rasterizer under a context.
struct WhiteRaster : idc_test::IDCCanvas {
  WhiteRaster(int w, int h) : IDCCanvas(w, h) { std::fill(px.begin(), px.end(), 0xFFFFFFu); }
  TRectIG Ink() const {
    return InkBox(w, h, [this](int x, int y) { return at(x, y) != 0xFFFFFFu; });
  }
};

// A white DIB section drawn by GDI under a context (no rasterizer).
struct WhiteGdi {
  idc_text_support::TextSurface surface;
  idc_text_support::TextTestContext dc;
  int w, h;
  WhiteGdi(int width, int height) : surface(width, height), w(width), h(height) { dc.Set_hDC(surface.dc); }
  ~WhiteGdi() { dc.Set_hDC(nullptr); }
  TRectIG Ink() const {
    return InkBox(w, h, [this](int x, int y) { return surface.Inked(TRectIG(x, y, x + 1, y + 1)) > 0; });
  }
};

inline std::string Text(const TRectIG& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

}  // namespace font_test

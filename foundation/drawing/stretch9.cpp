#include "foundation/drawing/stretch9.h"

#include "foundation/bitmaps/dib.h"
#include "foundation/drawing/idc.h"

namespace {

// The nine rectangles of a frame whose outer edges are x0, x3 and y0, y3
// and whose inner edges are x1, x2 and y1, y2, in the order of the parts.
void Corta(TRectIG* out, int x0, int x1, int x2, int x3, int y0, int y1, int y2, int y3) {
  out[TDibIGstretch9::eTopLeft] = TRectIG(x0, y0, x1, y1);
  out[TDibIGstretch9::eTop] = TRectIG(x1, y0, x2, y1);
  out[TDibIGstretch9::eTopRight] = TRectIG(x2, y0, x3, y1);
  out[TDibIGstretch9::eLeft] = TRectIG(x0, y1, x1, y2);
  out[TDibIGstretch9::eBottomRight] = TRectIG(x2, y2, x3, y3);
  out[TDibIGstretch9::eRight] = TRectIG(x2, y1, x3, y2);
  out[TDibIGstretch9::eBottomLeft] = TRectIG(x0, y2, x1, y3);
  out[TDibIGstretch9::eBottom] = TRectIG(x1, y2, x2, y3);
  out[TDibIGstretch9::eCentre] = TRectIG(x1, y1, x2, y2);
}

}  // namespace

TDibIGstretch9::TDibIGstretch9() : borders(0, 0, 0, 0) {
  for (TRectIG& r : parts) r = TRectIG(0, 0, 0, 0);
}

void TDibIGstretch9::Set(TDibIG* src, int border) {
  source = src;
  if (source) Init(border);
}

void TDibIGstretch9::Init(int border) { Init(TRectIG(border, border, border, border)); }

void TDibIGstretch9::Init(const TRectIG& b) {
  borders = b;
  const int w = source->Width(), h = source->AHeight();
  Corta(parts, 0, b.left, w - b.right, w, 0, b.top, h - b.bottom, h);
}

void TDibIGstretch9::Pinta(IDC& dc, const TRectIG& rect, bool withoutCentre) {
  if (!source) return;
  TRectIG b = borders;
  b.MultiplicatePor(dc.screenScale * borderScale);
  const int x0 = rect.left, y0 = rect.top, x3 = rect.right, y3 = rect.bottom;
  const int w = rect.Width(), h = rect.Height();
  TRectIG destination[eNumParts];
  Corta(destination, x0, x0 + b.left, x0 + w - b.right, x3, y0, y0 + b.top, y0 + h - b.bottom, y3);
  const int n = withoutCentre ? eCentre : eNumParts;
  for (int i = 0; i < n; i++) dc.StretchDIBits(destination[i], parts[i], *source, platform::gdi::SRCCOPY);
}

bool TDibIGstretch9::Es_Ok() const { return source && source->Es_Ok(15); }

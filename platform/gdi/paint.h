#pragma once
// What the drawing calls of platform/gdi share: the pixels a call may change,
// the brush's pixels, and a QPainter over a context's bitmap.

#include <QBrush>
#include <QPainter>
#include <QPen>

#include "platform/gdi/gdiobjects.h"

namespace platform::gdi {

// The bitmap a drawing call of `dc` writes: null for a null context, the
// screen's, a recording one or a window's whose surface is gone.
Bitmap* DrawingTarget(HDC dc);
// The pixels a call may change: the bitmap, within the clip region.
QRegion DrawableArea(const DeviceContext& dc, const Bitmap& bitmap);

// 8 rows of the hatch pattern, bit 7 the leftmost pixel.
const uint8_t* HatchRows(int hatch);

// Fills `area` (within the drawable area) with the brush: hatches anchored at
// the device origin, their gaps in the background colour in opaque mode.
void FillArea(const DeviceContext& dc, Bitmap& bitmap, const QRegion& area, const Brush& brush);

// A QImage that QPainter can draw on: the bitmap's own memory where its
// format allows, else a top-down 32-bit copy whose changed pixels go back
// to the bitmap when this ends (bottom-up sections, palettes, 4 bits).
class PaintSurface {
 public:
  explicit PaintSurface(Bitmap& bitmap);
  ~PaintSurface();
  PaintSurface(const PaintSurface&) = delete;
  PaintSurface& operator=(const PaintSurface&) = delete;
  QImage& Image() { return image_; }

 private:
  Bitmap& bitmap_;
  QImage image_;
  QImage original_;  // the copy as it was made; empty when drawing in place
};

// Starts an aliased painter on the surface, clipped to the context's area,
// with the context's pen (and background colour in the gaps of its dashes).
void BeginPainter(QPainter& painter, PaintSurface& surface, const DeviceContext& dc, const QRegion& area);

inline QColor QtColour(COLORREF c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }
// The pen as QPainter draws it: round caps and joins, dashes in pixels.
QPen QtPen(const Pen& pen);
// The brush as QPainter fills with it; hatches as an 8 × 8 texture.
QBrush QtBrush(const Brush& brush, const DeviceContext& dc);

}  // namespace platform::gdi

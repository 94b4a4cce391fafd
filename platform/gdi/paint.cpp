// The pixels of a context's bitmap as the drawing calls change them.

#include "platform/gdi/paint.h"

#include "platform/bytes.h"

namespace platform::gdi {

Bitmap* DrawingTarget(HDC dc) {
  if (!dc || dc->screen || dc->recording) return nullptr;
  return dc->selected;
}

QRegion DrawableArea(const DeviceContext& dc, const Bitmap& b) {
  const QRegion whole(0, 0, b.width, b.Rows());
  return dc.clipped ? dc.clip.intersected(whole) : whole;
}

const uint8_t* HatchRows(int hatch) {
  // Lines through the origin pixel of each 8 × 8 cell.
  static const uint8_t kRows[6][8] = {
      {0xFF, 0, 0, 0, 0, 0, 0, 0},                                   // HS_HORIZONTAL
      {0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80},               // HS_VERTICAL
      {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},               // HS_FDIAGONAL "\"
      {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},               // HS_BDIAGONAL "/"
      {0xFF, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80},               // HS_CROSS
      {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},               // HS_DIAGCROSS
  };
  return kRows[hatch >= 0 && hatch < 6 ? hatch : 0];
}

void FillArea(const DeviceContext& dc, Bitmap& b, const QRegion& area, const Brush& brush) {
  if (brush.kind == Brush::kNull) return;
  const QRegion target = area.intersected(DrawableArea(dc, b));
  const uint32_t ink = RgbOf(brush.colour);
  const uint32_t paper = RgbOf(dc.bk_colour);
  const bool opaque = dc.bk_mode == OPAQUE;
  const bool plain = IsPlain32(b);
  for (const QRect& r : target) {
    for (int y = r.top(); y <= r.bottom(); ++y) {
      uint8_t* row = b.Row(y);
      const uint8_t pattern = brush.kind == Brush::kHatch ? HatchRows(brush.hatch)[y & 7] : 0xFF;
      for (int x = r.left(); x <= r.right(); ++x) {
        const bool on = (pattern >> (7 - (x & 7))) & 1;
        if (!on && !opaque) continue;
        const uint32_t rgb = on ? ink : paper;
        if (plain) StoreLE32(row + 4 * x, 0xFF000000u | rgb);
        else WritePixel(b, x, y, rgb);
      }
    }
  }
}

PaintSurface::PaintSurface(Bitmap& bitmap) : bitmap_(bitmap) {
  QImage view = ImageView(bitmap);
  if (!view.isNull() && view.format() != QImage::Format_Mono && view.format() != QImage::Format_Indexed8) {
    image_ = view;
    return;
  }
  image_ = QImage(bitmap.width, bitmap.Rows(), QImage::Format_RGB32);
  for (int y = 0; y < image_.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(image_.scanLine(y));
    for (int x = 0; x < image_.width(); ++x) row[x] = 0xFF000000u | ReadPixel(bitmap, x, y);
  }
  original_ = image_.copy();
}

PaintSurface::~PaintSurface() {
  if (original_.isNull()) return;
  for (int y = 0; y < image_.height(); ++y) {
    const auto* now = reinterpret_cast<const QRgb*>(image_.constScanLine(y));
    const auto* was = reinterpret_cast<const QRgb*>(original_.constScanLine(y));
    for (int x = 0; x < image_.width(); ++x)
      if (now[x] != was[x]) WritePixel(bitmap_, x, y, now[x] & 0xFFFFFFu);
  }
}

void BeginPainter(QPainter& painter, PaintSurface& surface, const DeviceContext& dc, const QRegion& area) {
  painter.begin(&surface.Image());
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setClipRegion(area);
  painter.setPen(QtPen(*dc.pen));
  // The background shows only in the gaps of styled pens; Qt's opaque mode
  // takes another rasteriser for curves, so it is set only where it shows.
  const bool styled = dc.pen->style >= PS_DASH && dc.pen->style <= PS_DASHDOTDOT;
  if (styled && dc.bk_mode == OPAQUE) {
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(QtColour(dc.bk_colour));
  }
}

QPen QtPen(const Pen& pen) {
  if (pen.style == PS_NULL) return Qt::NoPen;
  QPen q(QtColour(pen.colour));
  q.setWidth(std::max(pen.width, 1));
  if (pen.width > 1) {
    // Qt's own caps at width 1 keep its thin-line rasteriser, whose curves are symmetric.
    q.setCapStyle(Qt::RoundCap);
    q.setJoinStyle(Qt::RoundJoin);
  }
  switch (pen.style) {
    case PS_DASH: q.setDashPattern({18, 6}); break;
    case PS_DOT: q.setDashPattern({3, 3}); break;
    case PS_DASHDOT: q.setDashPattern({9, 6, 3, 6}); break;
    case PS_DASHDOTDOT: q.setDashPattern({9, 3, 3, 3, 3, 3}); break;
    default: break;
  }
  return q;
}

QBrush QtBrush(const Brush& brush, const DeviceContext& dc) {
  switch (brush.kind) {
    case Brush::kNull: return Qt::NoBrush;
    case Brush::kSolid: return QBrush(QtColour(brush.colour));
    case Brush::kHatch: break;
  }
  QImage cell(8, 8, QImage::Format_ARGB32);
  const QRgb ink = 0xFF000000u | RgbOf(brush.colour);
  const QRgb gap = dc.bk_mode == OPAQUE ? 0xFF000000u | RgbOf(dc.bk_colour) : 0u;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) cell.setPixel(x, y, (HatchRows(brush.hatch)[y] >> (7 - x)) & 1 ? ink : gap);
  return QBrush(cell);
}

}  // namespace platform::gdi

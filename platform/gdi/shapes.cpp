// Lines and shapes. Thin pens and fills are set pixel by pixel by GDI's
// rules; wide pens and curved shapes are QPainter's, aliased.

#include <QPainterPath>
#include <QPolygon>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/gdi/paint.h"

namespace platform::gdi {

namespace {

bool Thin(const Pen& pen) { return pen.width <= 1; }

// Whether the styled pattern is on at `phase` pixels from its start.
bool DashOn(int style, int64_t phase) {
  static const int kDash[] = {18, 6}, kDot[] = {3, 3}, kDashDot[] = {9, 6, 3, 6}, kDashDotDot[] = {9, 3, 3, 3, 3, 3};
  const int* lengths = nullptr;
  int n = 0;
  switch (style) {
    case PS_DASH: lengths = kDash, n = 2; break;
    case PS_DOT: lengths = kDot, n = 2; break;
    case PS_DASHDOT: lengths = kDashDot, n = 4; break;
    case PS_DASHDOTDOT: lengths = kDashDotDot, n = 6; break;
    default: return true;
  }
  int period = 0;
  for (int i = 0; i < n; ++i) period += lengths[i];
  int64_t at = phase % period;
  for (int i = 0; i < n; ++i) {
    if (at < lengths[i]) return (i & 1) == 0;
    at -= lengths[i];
  }
  return true;
}

int Sign(int64_t v) { return (v > 0) - (v < 0); }

// The thin line from a to z without z: along the major axis one pixel a
// step, the minor coordinate the one nearest the true line (ties towards
// a's). Only the steps inside the area are visited, so far ends cost
// nothing. `phase` carries the dash pattern on to the next line.
void ThinLine(const DeviceContext& dc, Bitmap& b, const QRegion& area, QPoint a, QPoint z, const Pen& pen,
              int64_t& phase) {
  const int64_t dx = int64_t(z.x()) - a.x(), dy = int64_t(z.y()) - a.y();
  const int64_t adx = std::llabs(dx), ady = std::llabs(dy);
  const int64_t n = std::max(adx, ady);
  const int64_t start = phase;
  phase += n;
  if (n == 0 || area.isEmpty()) return;
  const bool xMajor = adx >= ady;
  const int64_t minorLength = xMajor ? ady : adx;
  const int sMajor = Sign(xMajor ? dx : dy), sMinor = Sign(xMajor ? dy : dx);
  const int64_t major0 = xMajor ? a.x() : a.y(), minor0 = xMajor ? a.y() : a.x();
  auto k = [&](int64_t i) { return int64_t((__int128(2) * minorLength * i + n - 1) / (2 * n)); };

  const QRect box = area.boundingRect();
  const int64_t majorLo = xMajor ? box.left() : box.top(), majorHi = (xMajor ? box.right() : box.bottom()) + int64_t(1);
  const int64_t minorLo = xMajor ? box.top() : box.left(), minorHi = (xMajor ? box.bottom() : box.right()) + int64_t(1);
  int64_t first = 0, last = n;  // steps [first, last)
  if (sMajor > 0) first = std::max(first, majorLo - major0), last = std::min(last, majorHi - major0);
  else first = std::max(first, major0 - majorHi + 1), last = std::min(last, major0 - majorLo + 1);
  // k rises with i: the steps whose minor coordinate is inside form one run.
  int64_t kLo = 0, kHi = 0;
  if (sMinor >= 0) kLo = minorLo - minor0, kHi = minorHi - minor0;
  else kLo = minor0 - minorHi + 1, kHi = minor0 - minorLo + 1;
  auto firstAtLeast = [&](int64_t v) {
    int64_t lo = 0, hi = n;
    while (lo < hi) {
      const int64_t mid = lo + (hi - lo) / 2;
      if (k(mid) >= v) hi = mid;
      else lo = mid + 1;
    }
    return lo;
  };
  first = std::max(first, firstAtLeast(kLo));
  last = std::min(last, firstAtLeast(kHi));

  const bool single = area.rectCount() == 1;
  const uint32_t ink = RgbOf(pen.colour), paper = RgbOf(dc.bk_colour);
  const bool opaque = dc.bk_mode == OPAQUE;
  for (int64_t i = first; i < last; ++i) {
    const int64_t major = major0 + sMajor * i, minor = minor0 + sMinor * k(i);
    const int x = int(xMajor ? major : minor), y = int(xMajor ? minor : major);
    if (!single && !area.contains(QPoint(x, y))) continue;
    const bool on = DashOn(pen.style, start + i);
    if (on) WritePixel(b, x, y, ink);
    else if (opaque) WritePixel(b, x, y, paper);
  }
}

// The pen along the points (closed: back to the first too). Thin pens leave
// out the last point, as GDI does.
void Stroke(DeviceContext& dc, Bitmap& b, const QRegion& area, const QPoint* points, int n, bool closed,
            int64_t& phase) {
  const Pen& pen = *dc.pen;
  if (pen.style == PS_NULL || n < 1) return;
  if (Thin(pen)) {
    for (int i = 0; i + 1 < n; ++i) ThinLine(dc, b, area, points[i], points[i + 1], pen, phase);
    if (closed && n > 1) ThinLine(dc, b, area, points[n - 1], points[0], pen, phase);
    return;
  }
  PaintSurface surface(b);
  QPainter painter;
  BeginPainter(painter, surface, dc, area);
  painter.setBrush(Qt::NoBrush);
  // Centred on the pixels' centres, the pen covers as much on either side.
  painter.translate(0.5, 0.5);
  if (closed) painter.drawPolygon(points, n);
  else painter.drawPolyline(points, n);
}

std::vector<QPoint> ToQt(const GdiPoint* points, int n) {
  std::vector<QPoint> out(size_t(std::max(n, 0)));
  for (int i = 0; i < n; ++i) out[size_t(i)] = QPoint(points[i].x, points[i].y);
  return out;
}

std::vector<GdiPoint> Copy(const GdiPoint* points, int64_t n) { return {points, points + n}; }

void Normalise(int& left, int& top, int& right, int& bottom) {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
}

// Draws through QPainter the pen and brush of `dc` on `shape`, inscribed in
// the pixel box [left, right) × [top, bottom).
template <class Draw>
bool PaintShape(HDC dc, int left, int top, int right, int bottom, bool fill, Draw&& draw) {
  Bitmap* b = DrawingTarget(dc);
  if (!b) return false;
  Normalise(left, top, right, bottom);
  if (right - left < 1 || bottom - top < 1) return true;
  PaintSurface surface(*b);
  QPainter painter;
  BeginPainter(painter, surface, *dc, DrawableArea(*dc, *b));
  painter.setBrush(fill ? QtBrush(*dc->brush, *dc) : QBrush(Qt::NoBrush));
  // An aliased 1-pixel outline of a w-pixel-wide box covers w + 1 pixels.
  draw(painter, QRectF(left, top, right - left - 1, bottom - top - 1));
  return true;
}

}  // namespace

bool MoveToEx(HDC dc, int x, int y, GdiPoint* previous) {
  if (!dc) return false;
  if (previous) *previous = GdiPoint{dc->position.x(), dc->position.y()};
  Record(dc, [x, y](HDC t) { MoveToEx(t, x, y, nullptr); });
  dc->position = QPoint(x, y);
  dc->dash_phase = 0;
  return true;
}

bool LineTo(HDC dc, int x, int y) {
  if (Record(dc, [x, y](HDC t) { LineTo(t, x, y); })) {
    dc->position = QPoint(x, y);
    return true;
  }
  Bitmap* b = DrawingTarget(dc);
  if (!b) return false;
  const QPoint points[2] = {dc->position, QPoint(x, y)};
  int64_t phase = dc->dash_phase;
  Stroke(*dc, *b, DrawableArea(*dc, *b), points, 2, false, phase);
  dc->dash_phase = int(phase % 72);  // a multiple of every pattern's period
  dc->position = points[1];
  return true;
}

bool Polyline(HDC dc, const GdiPoint* points, int n) {
  if (!dc || !points || n < 2) return false;
  if (Record(dc, [p = Copy(points, n)](HDC t) { Polyline(t, p.data(), int(p.size())); })) return true;
  Bitmap* b = DrawingTarget(dc);
  if (!b) return false;
  const std::vector<QPoint> q = ToQt(points, n);
  int64_t phase = 0;
  Stroke(*dc, *b, DrawableArea(*dc, *b), q.data(), n, false, phase);
  return true;
}

bool PolyPolygon(HDC dc, const GdiPoint* points, const int* counts, int polygons) {
  if (!dc || !points || !counts || polygons < 1) return false;
  int64_t total = 0;
  for (int p = 0; p < polygons; ++p) {
    if (counts[p] < 2) return false;
    total += counts[p];
  }
  if (Record(dc, [p = Copy(points, total), c = std::vector<int>(counts, counts + polygons)](HDC t) {
        PolyPolygon(t, p.data(), c.data(), int(c.size()));
      }))
    return true;
  Bitmap* b = DrawingTarget(dc);
  if (!b) return false;
  const QRegion area = DrawableArea(*dc, *b);
  FillArea(*dc, *b, PolygonArea(points, counts, polygons, dc->fill_mode), *dc->brush);
  const GdiPoint* ring = points;
  for (int p = 0; p < polygons; ring += counts[p++]) {
    const std::vector<QPoint> q = ToQt(ring, counts[p]);
    int64_t phase = 0;
    Stroke(*dc, *b, area, q.data(), counts[p], true, phase);
  }
  return true;
}

bool Polygon(HDC dc, const GdiPoint* points, int n) { return PolyPolygon(dc, points, &n, 1); }

bool Rectangle(HDC dc, int left, int top, int right, int bottom) {
  if (Record(dc, [=](HDC t) { Rectangle(t, left, top, right, bottom); })) return true;
  Bitmap* b = DrawingTarget(dc);
  if (!b) return false;
  Normalise(left, top, right, bottom);
  const Pen& pen = *dc->pen;
  const QRegion area = DrawableArea(*dc, *b);
  if (pen.style == PS_NULL) {
    // Without a pen GDI fills one pixel less on the right and at the bottom.
    if (right - left > 1 && bottom - top > 1) FillArea(*dc, *b, QRegion(left, top, right - left - 1, bottom - top - 1), *dc->brush);
    return true;
  }
  if (right - left < 1 || bottom - top < 1) return true;
  if (right - left > 2 && bottom - top > 2)
    FillArea(*dc, *b, QRegion(left + 1, top + 1, right - left - 2, bottom - top - 2), *dc->brush);
  const QPoint frame[4] = {{left, top}, {right - 1, top}, {right - 1, bottom - 1}, {left, bottom - 1}};
  int64_t phase = 0;
  Stroke(*dc, *b, area, frame, 4, true, phase);
  return true;
}

bool Ellipse(HDC dc, int left, int top, int right, int bottom) {
  if (Record(dc, [=](HDC t) { Ellipse(t, left, top, right, bottom); })) return true;
  return PaintShape(dc, left, top, right, bottom, true, [](QPainter& p, const QRectF& box) { p.drawEllipse(box); });
}

bool RoundRect(HDC dc, int left, int top, int right, int bottom, int width, int height) {
  if (Record(dc, [=](HDC t) { RoundRect(t, left, top, right, bottom, width, height); })) return true;
  return PaintShape(dc, left, top, right, bottom, true, [=](QPainter& p, const QRectF& box) {
    p.drawRoundedRect(box, std::abs(width) / 2.0, std::abs(height) / 2.0, Qt::AbsoluteSize);
  });
}

bool Arc(HDC dc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd) {
  if (Record(dc, [=](HDC t) { Arc(t, left, top, right, bottom, xStart, yStart, xEnd, yEnd); })) return true;
  return PaintShape(dc, left, top, right, bottom, false, [=](QPainter& p, const QRectF& box) {
    // QPainter's angles are those of the ellipse's parameter; a ray through
    // a point meets the ellipse at the parameter of the point scaled to a circle.
    const QPointF c = box.center();
    const double rx = std::max(box.width() / 2, 0.5), ry = std::max(box.height() / 2, 0.5);
    auto angle = [&](int x, int y) { return std::atan2(-(y - c.y()) / ry, (x - c.x()) / rx) * 180 / M_PI; };
    const double from = angle(xStart, yStart);
    double span = angle(xEnd, yEnd) - from;
    while (span <= 0) span += 360;
    p.drawArc(box, int(std::lround(from * 16)), int(std::lround(span * 16)));
  });
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF colour) {
  if (Record(dc, [=](HDC t) { SetPixel(t, x, y, colour); })) return colour & 0xFFFFFFu;
  Bitmap* b = DrawingTarget(dc);
  if (!b || !DrawableArea(*dc, *b).contains(QPoint(x, y))) return CLR_INVALID;
  WritePixel(*b, x, y, RgbOf(colour));
  return ColorRefOf(ReadPixel(*b, x, y));
}

COLORREF GetPixel(HDC dc, int x, int y) {
  Bitmap* b = DrawingTarget(dc);
  if (!b || !DrawableArea(*dc, *b).contains(QPoint(x, y))) return CLR_INVALID;
  return ColorRefOf(ReadPixel(*b, x, y));
}

bool FillRect(HDC dc, const GdiRect& r, HBRUSH brush) {
  if (!dc || !brush) return false;
  if (dc->recording) {
    // The brush is kept by value, as a selected one is.
    Brush* kept = brush;
    if (!brush->stock) {
      auto copy = std::make_unique<Brush>();
      copy->kind = brush->kind, copy->hatch = brush->hatch, copy->colour = brush->colour;
      dc->recording->brushes.push_back(std::move(copy));
      kept = dc->recording->brushes.back().get();
    }
    return Record(dc, [r, kept](HDC t) { FillRect(t, r, kept); });
  }
  Bitmap* b = DrawingTarget(dc);
  if (!b) return false;
  if (r.right > r.left && r.bottom > r.top)
    FillArea(*dc, *b, QRegion(QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1))), *brush);
  return true;
}

}  // namespace platform::gdi

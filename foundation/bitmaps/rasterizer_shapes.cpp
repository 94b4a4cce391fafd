#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "foundation/bitmaps/rasterizer.h"
#include "foundation/bitmaps/rasterizer_internal.h"
#include "foundation/maths/vectors.h"

namespace {

using rasterizer_detail::kFar;
using rasterizer_detail::Near;

struct Edge {
  int64_t x0, y0, x1, y1;
};

// Rows (or columns, transposed) crossing: y0 <= y < y1, or on the last row
// y0 < y <= y1, so that a bottom edge closes the shape.
inline bool Crosses(const Edge& e, int64_t y, bool last) {
  return (e.y0 <= y && y < e.y1) || (last && e.y0 < y && y <= e.y1);
}

void InsertionSort(int* c, int n) {
  for (int i = 1; i < n; i++) {
    int v = c[i];
    int j = i - 1;
    while (j >= 0 && c[j] > v) {
      c[j + 1] = c[j];
      j--;
    }
    c[j + 1] = v;
  }
}

inline Edge MakeEdge(const TPointIG& a, const TPointIG& b, bool transpose) {
  Edge e = transpose ? Edge{a.y, a.x, b.y, b.x} : Edge{a.x, a.y, b.x, b.y};
  if (e.y0 > e.y1) {
    std::swap(e.x0, e.x1);
    std::swap(e.y0, e.y1);
  }
  return e;
}

}  // namespace

// ---- polygons ----

int TRasterizerQOR16s::PolygonY(const TPointIG* pts, int n, uint32_t colour, bool antiAliased, int alpha) {
  if (n <= 0 || !pts) return 0;
  int64_t minx = pts[0].x, maxx = minx, miny = pts[0].y, maxy = miny;
  for (int i = 1; i < n; i++) {
    minx = std::min<int64_t>(minx, pts[i].x);
    maxx = std::max<int64_t>(maxx, pts[i].x);
    miny = std::min<int64_t>(miny, pts[i].y);
    maxy = std::max<int64_t>(maxy, pts[i].y);
  }
  brush_org = TPointIG(int(minx), int(miny));
  int64_t ylo = std::max<int64_t>(miny, 0), yhi = std::min<int64_t>(maxy, height - 1);
  bool translucent = alpha >= 1 && alpha <= 254;
  bool candidate = ylo == 0 && yhi == height - 1 && progressive_inset == 0 && !brush_pattern && !translucent &&
                   !antiAliased && height > 0;
  bool draw = stencil_mode != 3;

  // Every vertex pairs with its predecessor, the first with the last: that
  // closes the polygon (a repeated first vertex gives a skipped flat edge).
  edge_slopes_.resize(size_t(n));
  for (int i = 0; i < n; i++) {
    Edge e = MakeEdge(pts[(i + n - 1) % n], pts[i], false);
    edge_slopes_[size_t(i)] = e.y1 == e.y0 ? 0 : (e.x1 - e.x0) * 1024 / (e.y1 - e.y0);
  }
  int* c = SetBufferAuxInt(2 * (n + 1));
  int a = alpha;
  TpLineDir span = Calcula_pLineDir2(true, colour, a, true, 0);
  const int64_t lo = -2048, hi = (int64_t(width) + 2) * 1024;
  const int64_t wfix = int64_t(width) * 1024;

  for (int64_t y = ylo; y <= yhi; y++) {
    bool last = y == yhi;
    int cnt = 0;
    for (int i = 0; i < n; i++) {
      Edge e = MakeEdge(pts[(i + n - 1) % n], pts[i], false);
      if (e.y0 == e.y1 || !Crosses(e, y, last)) continue;
      int64_t x = edge_slopes_[size_t(i)] * (y - e.y0) + e.x0 * 1024;
      c[cnt++] = int(std::clamp(x, lo, hi));
    }
    InsertionSort(c, cnt);

    if (candidate) {
      bool ok;
      if (cnt == 0) {
        ok = false;
      } else if (cnt == 2) {
        ok = c[0] < 1024 && (c[1] >> 10) >= width;
      } else {
        int reaching = 0, first = -1;
        for (int k = 0; k + 1 < cnt; k += 2) {
          bool below = c[k] < 0 && c[k + 1] < 0;
          bool beyond = c[k] > wfix && c[k + 1] > wfix;
          if (!below && !beyond) {
            if (first < 0) first = k;
            reaching++;
          }
        }
        ok = reaching == 1 && c[first] <= 0 && c[first + 1] >= wfix;
      }
      if (ok) continue;
      candidate = false;
      if (draw && y > 0) {
        Rectangle(TRectIG(0, 0, width, int(y)), colour);
        span = Calcula_pLineDir2(true, colour, a, true, 0);
      }
    }
    if (!draw) continue;

    for (int k = 0; k + 1 < cnt; k += 2) {
      int64_t c0 = c[k], c1 = c[k + 1];
      if (!antiAliased) {
        int64_t x0 = c0 >> 10, x1 = c1 >> 10;
        if (progressive_inset) {
          progressive_inset += progressive_step;
          x0 += progressive_inset >> 10;
          x1 -= progressive_inset >> 10;
        }
        if (x1 >= x0) CallSpan(span, int(x0), int(x1) + 1, int(y));
        continue;
      }
      c0 += progressive_inset;
      c1 -= progressive_inset;
      int64_t kx = c0 >> 10, lx = c1 >> 10;
      if (lx < kx) continue;
      if (lx - kx < 2) {
        CallSpan(span, int(kx), int(lx) + 1, int(y));
        continue;
      }
      int a0 = 255 - int((c0 >> 2) & 255), a1 = int((c1 >> 2) & 255);
      if (translucent) {
        a0 = a * a0 >> 8;
        a1 = a * a1 >> 8;
      }
      SetPixelAlpha(TPointIG(int(kx), int(y)), colour, a0);
      SetPixelAlpha(TPointIG(int(lx), int(y)), colour, a1);
      CallSpan(span, int(kx) + 1, int(lx), int(y));
    }
  }
  if (candidate) {
    if (draw) Clear16(colour);
    return 2;
  }
  return 1;
}

int TRasterizerQOR16s::PolygonX(const TPointIG* pts, int n, uint32_t colour, bool antiAliased, int alpha) {
  if (n <= 0 || !pts) return 0;
  int64_t minx = pts[0].x, maxx = minx;
  for (int i = 1; i < n; i++) {
    minx = std::min<int64_t>(minx, pts[i].x);
    maxx = std::max<int64_t>(maxx, pts[i].x);
  }
  int64_t xlo = std::max<int64_t>(minx, 0), xhi = std::min<int64_t>(maxx, width - 1);
  bool translucent = alpha >= 1 && alpha <= 254;
  edge_slopes_.resize(size_t(n));
  for (int i = 0; i < n; i++) {
    Edge e = MakeEdge(pts[(i + n - 1) % n], pts[i], true);
    edge_slopes_[size_t(i)] = e.y1 == e.y0 ? 0 : (e.x1 - e.x0) * 1024 / (e.y1 - e.y0);
  }
  int* c = SetBufferAuxInt(2 * (n + 1));
  int a = alpha;
  TpLineDir span = Calcula_pLineDir2(false, colour, a, true, 0);
  const int64_t lo = -2048, hi = (int64_t(height) + 2) * 1024;

  for (int64_t x = xlo; x <= xhi; x++) {
    bool last = x == xhi;
    int cnt = 0;
    for (int i = 0; i < n; i++) {
      Edge e = MakeEdge(pts[(i + n - 1) % n], pts[i], true);
      if (e.y0 == e.y1 || !Crosses(e, x, last)) continue;
      int64_t y = edge_slopes_[size_t(i)] * (x - e.y0) + e.x0 * 1024;
      c[cnt++] = int(std::clamp(y, lo, hi));
    }
    InsertionSort(c, cnt);
    for (int k = 0; k + 1 < cnt; k += 2) {
      int64_t c0 = c[k], c1 = c[k + 1];
      if (!antiAliased) {
        int64_t y0 = (c0 >> 10) + (progressive_inset >> 10), y1 = (c1 >> 10) - (progressive_inset >> 10);
        if (y1 >= y0) CallSpan(span, int(x), int(y0), int(y1) + 1);
        continue;
      }
      c0 += progressive_inset;
      c1 -= progressive_inset;
      int64_t ky = c0 >> 10, ly = c1 >> 10;
      if (ly < ky) continue;
      if (ly - ky < 3) {
        CallSpan(span, int(x), int(ky), int(ly) + 1);
        continue;
      }
      int a0 = 255 - int((c0 >> 2) & 255), a1 = int((c1 >> 2) & 255);
      if (translucent) {
        a0 = a * a0 >> 8;
        a1 = a * a1 >> 8;
      }
      SetPixelAlpha(TPointIG(int(x), int(ky)), colour, a0);
      SetPixelAlpha(TPointIG(int(x), int(ly)), colour, a1);
      CallSpan(span, int(x), int(ky) + 1, int(ly));
    }
  }
  return 1;
}

int TRasterizerQOR16s::PolyPolygonY(const TPointIG* pts, const int* counts, int rings, uint32_t colour, int alpha) {
  if (rings <= 0 || !pts || !counts) return 0;
  int total = 0;
  for (int r = 0; r < rings; r++) {
    if (counts[r] < 0 || counts[r] > INT_MAX - 1 - total) return 0;
    total += counts[r];
  }
  if (total == 0) return 0;
  int64_t miny = INT64_MAX, maxy = INT64_MIN;
  for (int i = 0; i < total; i++) {
    miny = std::min<int64_t>(miny, pts[i].y);
    maxy = std::max<int64_t>(maxy, pts[i].y);
  }
  // Edges of all rings, each ring closed on itself.
  std::vector<Edge> edges;
  edges.reserve(size_t(total));
  for (int r = 0, base = 0; r < rings; base += counts[r], r++)
    for (int i = 0; i < counts[r]; i++)
      edges.push_back(MakeEdge(pts[base + (i + counts[r] - 1) % counts[r]], pts[base + i], false));
  edge_slopes_.resize(edges.size());
  for (size_t i = 0; i < edges.size(); i++) {
    const Edge& e = edges[i];
    edge_slopes_[i] = e.y1 == e.y0 ? 0 : (e.x1 - e.x0) * 1024 / (e.y1 - e.y0);
  }
  int* c = SetBufferAuxInt(2 * (total + 1));
  int a = alpha;
  TpLineDir span = Calcula_pLineDir2(true, colour, a, true, 0);
  const int64_t lo = -2048, hi = (int64_t(width) + 2) * 1024;
  int64_t ylo = std::max<int64_t>(miny, 0), yhi = std::min<int64_t>(maxy, height - 1);
  for (int64_t y = ylo; y <= yhi; y++) {
    bool last = y == yhi;
    int cnt = 0;
    for (size_t i = 0; i < edges.size(); i++) {
      const Edge& e = edges[i];
      if (e.y0 == e.y1 || !Crosses(e, y, last)) continue;
      c[cnt++] = int(std::clamp(edge_slopes_[i] * (y - e.y0) + e.x0 * 1024, lo, hi));
    }
    InsertionSort(c, cnt);
    for (int k = 0; k + 1 < cnt; k += 2) {
      int x0 = c[k] >> 10, x1 = c[k + 1] >> 10;
      if (x1 >= x0) CallSpan(span, x0, x1 + 1, int(y));
    }
  }
  return 1;
}

// ---- circles and ellipses ----

namespace {
inline bool CircleOutside(const TPointIG& c, int64_t rx, int64_t ry, int w, int h) {
  return c.x < -rx || c.y < -ry || c.x > w + rx || c.y > h + ry;
}
}  // namespace

// Radii past this are drawn row by row over the clip only: the midpoint
// walk would take as many steps as the radius, however little is visible.
constexpr int kBigRadius = 1 << 16;

void TRasterizerQOR16s::BigEllipse(const TPointIG& ctr, int64_t rx, int64_t ry, bool filled, uint32_t colour) {
  const TRectIG c = *clip;
  TpLineDir span = Calcula_pLineDir(true, colour, 0, nullptr, true, 0);
  auto halfAt = [&](int64_t d, int64_t ra, int64_t rb) -> int64_t {  // extent along a at offset d along b
    double f = 1.0 - (double(d) * double(d)) / (double(rb) * double(rb));
    return f <= 0 ? 0 : int64_t(double(ra) * std::sqrt(f));
  };
  for (int64_t y = c.top; y < c.bottom; y++) {
    int64_t dy = y - ctr.y;
    if (dy < -ry || dy > ry) continue;
    int64_t h = halfAt(dy, rx, ry);
    if (filled) {
      CallSpan(span, Near(ctr.x - h), Near(ctr.x + h + 1), int(y));
    } else {
      SetPixel(TPointIG(Near(ctr.x - h), int(y)), colour);
      SetPixel(TPointIG(Near(ctr.x + h), int(y)), colour);
    }
  }
  if (filled) return;
  for (int64_t x = c.left; x < c.right; x++) {
    int64_t dx = x - ctr.x;
    if (dx < -rx || dx > rx) continue;
    int64_t h = halfAt(dx, ry, rx);
    SetPixel(TPointIG(int(x), Near(ctr.y - h)), colour);
    SetPixel(TPointIG(int(x), Near(ctr.y + h)), colour);
  }
}

void TRasterizerQOR16s::CircleSolid(const TPointIG& ctr, int r) {
  if (r < 0 || CircleOutside(ctr, r, r, width, height)) return;
  if (r > kBigRadius) {
    BigEllipse(ctr, r, r, true, brush_colour);
    return;
  }
  TpLineDir span = Calcula_pLineDir(true, brush_colour, 0, nullptr, true, 0);
  const int64_t x = ctr.x, y = ctr.y;
  int64_t d = 1 - int64_t(r), c = 5 - 2 * int64_t(r), i = 0, a = r;
  bool rowDue = true;
  auto hspan = [&](int64_t x0, int64_t x1, int64_t row) {
    if (row < clip->top || row >= clip->bottom) return;
    CallSpan(span, Near(x0), Near(x1 + 1), int(row));
  };
  for (;;) {
    if (rowDue) {
      hspan(x - i, x + i, y + a);
      hspan(x - i, x + i, y - a);
      rowDue = false;
    }
    if (a != i) {
      if (i > 0) {
        hspan(x - a, x + a, y - i);
        hspan(x - a, x + a, y + i);
      } else {
        hspan(x - a, x + a, y);
      }
    }
    if (d < 0) {
      d += 2 * i + 3;
      c += 2;
    } else {
      a -= 1;
      d += c;
      c += 4;
      rowDue = true;
    }
    if (a < i + 1) break;
    i += 1;
  }
}

void TRasterizerQOR16s::Circle(const TPointIG& ctr, int r) {
  if (r < 0 || CircleOutside(ctr, r, r, width, height)) return;
  if (r > kBigRadius) {
    BigEllipse(ctr, r, r, false, pen_colour);
    return;
  }
  const int64_t x = ctr.x, y = ctr.y;
  int64_t i = 0, a = r, e = int64_t(r) - 1;
  auto put = [&](int64_t px, int64_t py) { SetPixel(TPointIG(Near(px), Near(py)), pen_colour); };
  while (a >= i) {
    put(x + i, y + a), put(x - i, y + a), put(x + i, y - a), put(x - i, y - a);
    put(x + a, y + i), put(x - a, y + i), put(x + a, y - i), put(x - a, y - i);
    int64_t e2 = e + (e <= 0 ? 2 * a - 3 : -3) - 2 * i;
    if (e <= 0) a -= 1;
    i += 1;
    e = e2;
  }
}

void TRasterizerQOR16s::CircleAA(const TPointIG& ctr, int r) {
  if (r < 0 || CircleOutside(ctr, r, r, width, height)) return;
  if (r > kBigRadius) {
    BigEllipse(ctr, r, r, false, pen_colour);
    return;
  }
  const int64_t x = ctr.x, y = ctr.y, r2 = int64_t(r) * r;
  auto blend = [&](int64_t px, int64_t py, int al) { SetPixelAlpha(TPointIG(Near(px), Near(py)), pen_colour, al); };
  for (int64_t i = 0, n = r; i <= n; i++) {
    int64_t c = IsqrtR64((r2 - i * i) << 8);
    n = c >> 4;
    int f = int((c << 4) & 255);
    blend(x + i, y + n + 1, f), blend(x - i, y + n + 1, f), blend(x + i, y - n - 1, f), blend(x - i, y - n - 1, f);
    blend(x + n + 1, y + i, f), blend(x - n - 1, y + i, f), blend(x + n + 1, y - i, f), blend(x - n - 1, y - i, f);
    blend(x + i, y + n, 255 - f), blend(x - i, y + n, 255 - f), blend(x + i, y - n, 255 - f),
        blend(x - i, y - n, 255 - f);
    blend(x + n, y + i, 255 - f), blend(x - n, y + i, 255 - f), blend(x + n, y - i, 255 - f),
        blend(x - n, y - i, 255 - f);
  }
}

void TRasterizerQOR16s::CircleSolidAA(const TPointIG& ctr, int r) {
  if (r < 0 || CircleOutside(ctr, r, r, width, height)) return;
  if (r > kBigRadius) {
    BigEllipse(ctr, r, r, true, brush_colour);
    return;
  }
  const int64_t x = ctr.x, y = ctr.y, r2 = int64_t(r) * r;
  auto blend = [&](int64_t px, int64_t py, int al) { SetPixelAlpha(TPointIG(Near(px), Near(py)), brush_colour, al); };
  for (int64_t i = 0, n = r; i <= n; i++) {
    int64_t c = IsqrtR64((r2 - i * i) << 8);
    n = c >> 4;
    int f = int((c << 4) & 255);
    blend(x + i - 1, y + n + 1, f), blend(x + i - 1, y - n - 1, f);
    blend(x - i, y + n + 1, f), blend(x - i, y - n - 1, f);
    blend(x + n, y + i, f), blend(x + n, y - i, f);
    blend(x - n - 1, y + i, f), blend(x - n - 1, y - i, f);
    blend(x + n - 1, y + i, 255 - f), blend(x + n - 1, y - i, 255 - f);
    blend(x - n, y + i, 255 - f), blend(x - n, y - i, 255 - f);
    blend(x + i - 1, y + n, 255 - f), blend(x + i - 1, y - n, 255 - f);
    blend(x - i, y + n, 255 - f), blend(x - i, y - n, 255 - f);
    TpLineDir span = Calcula_pLineDir(true, brush_colour, 0, nullptr, true, 0);
    auto hspan = [&](int64_t x0, int64_t x1, int64_t row) {
      if (row < clip->top || row >= clip->bottom) return;
      CallSpan(span, Near(x0), Near(x1 + 1), int(row));
    };
    hspan(x - i, x + i - 1, y + n), hspan(x - i, x + i - 1, y - n);
    hspan(x - n, x + n - 1, y + i), hspan(x - n, x + n - 1, y - i);
  }
}

void TRasterizerQOR16s::EllipseSolid(const TPointIG& ctr, int rx, int ry, bool filled) {
  rx = std::max(rx - 1, 1);
  ry = std::max(ry, 1);
  if (CircleOutside(ctr, rx, ry, width, height)) return;
  if (rx > kBigRadius || ry > kBigRadius) {
    if (filled)
      BigEllipse(TPointIG(ctr.x, ctr.y - 1), rx, ry, true, brush_colour);
    else
      BigEllipse(TPointIG(ctr.x, ctr.y - 1), rx, ry, false, pen_colour);
    return;
  }
  Calcula_pLineDir(true, brush_colour, 0, nullptr, true, 0);
  ellipse_centre = TPointIG(ctr.x, ctr.y - 1);
  ellipse_fill = filled;
  const int64_t A = int64_t(rx) * rx, B = int64_t(ry) * ry;
  int64_t x = rx, y = 0;
  int64_t xChange = B * (1 - 2 * int64_t(rx)), yChange = A, error = 0, stopX = 2 * B * rx, stopY = 0;
  while (stopX >= stopY) {
    Plot4EllipsePoints(int(x), int(y));
    y += 1;
    stopY += 2 * A;
    error += yChange;
    yChange += 2 * A;
    if (2 * error + xChange > 0) {
      x -= 1;
      stopX -= 2 * B;
      error += xChange;
      xChange += 2 * B;
    }
  }
  x = 0;
  y = ry;
  xChange = B;
  yChange = A * (1 - 2 * int64_t(ry));
  error = 0;
  stopX = 0;
  stopY = 2 * A * ry;
  while (stopY >= stopX) {
    Plot4EllipsePoints(int(x), int(y));
    x += 1;
    stopX += 2 * B;
    error += xChange;
    xChange += 2 * B;
    if (2 * error + yChange > 0) {
      y -= 1;
      stopY -= 2 * A;
      error += yChange;
      yChange += 2 * A;
    }
  }
}

void TRasterizerQOR16s::Plot4EllipsePoints(int x, int y) {
  if (x == 0) return;
  const int64_t cx = ellipse_centre.x, cy = ellipse_centre.y;
  if (ellipse_fill) {
    for (int64_t row : {cy + y, cy - y}) {
      if (row < clip->top || row >= clip->bottom) continue;
      HorizLineDirs(Near(cx - x), Near(cx + x - 1), int(row), true);
    }
    return;
  }
  TPointIG p[4] = {{Near(cx + x), Near(cy + y)},
                   {Near(cx - x), Near(cy + y)},
                   {Near(cx + x), Near(cy - y)},
                   {Near(cx - x), Near(cy - y)}};
  for (const TPointIG& q : p) {
    if (line_width >= 2)
      SetPixelFat(q, pen_colour);
    else
      SetPixel(q, pen_colour);
  }
}

void TRasterizerQOR16s::SetPixelFat(const TPointIG& p, uint32_t colour) {
  Rectangle(TRectIG(p.x - half_width, p.y - back_half_width, p.x + half_width, p.y + back_half_width), colour);
}

// ---- rectangles ----

void TRasterizerQOR16s::Rectangle(const TRectIG& r, uint32_t value) {
  TRectIG q;
  if (!Interseccion_Rect(r, *clip, q) || q.Width() <= 0 || q.Height() <= 0) return;
  TpLineDir span = Calcula_pLineDir(true, value, 0, nullptr, true, 0);
  for (int y = q.top; y < q.bottom; y++) CallSpan(span, q.left, q.right, y);
}

void TRasterizerQOR16s::RectangleA(const TRectIG& r, int alpha) {
  TRectIG q;
  if (!Interseccion_Rect(r, *clip, q) || q.Width() <= 0 || q.Height() <= 0) return;
  int a = alpha;
  TpLineDir span = Calcula_pLineDir2(true, brush_colour, a, true, 0);
  for (int y = q.top; y < q.bottom; y++) CallSpan(span, q.left, q.right, y);
}

namespace {
// Midpoint quarter circles of a rounded rectangle: calls row(i, a, rowDue)
// for every step.
template <class F>
void RoundCorners(int R, F&& step) {
  int64_t i = 0, a = R, e = 1 - int64_t(R), g = 3, h = 5 - 2 * int64_t(R);
  bool rowDue = true;
  while (a >= i) {
    step(i, a, rowDue);
    rowDue = false;
    if (e < 0) {
      e += g;
      g += 2;
      h += 2;
    } else {
      e += h;
      g += 2;
      h += 4;
      a -= 1;
      rowDue = true;
    }
    i += 1;
  }
}
}  // namespace

void TRasterizerQOR16s::Rectangle_Arrodonit(const TRectIG& r, int d) {
  d = std::clamp(d, 0, kBigRadius);
  int R = d / 2;
  TRectIG q(r.left + d / 2, r.top + d / 2, r.right - d / 2, r.bottom - d / 2);
  TpLineDir span = Calcula_pLineDir(true, brush_colour, 0, nullptr, true, 0);
  auto hspan = [&](int64_t x0, int64_t x1, int64_t row) {
    if (row < clip->top || row >= clip->bottom) return;
    CallSpan(span, Near(x0), Near(x1 + 1), int(row));
  };
  RoundCorners(R, [&](int64_t i, int64_t a, bool rowDue) {
    if (rowDue) {
      hspan(q.left - i, int64_t(q.right) - 1 + i, q.top - a);
      hspan(q.left - i, int64_t(q.right) - 1 + i, int64_t(q.bottom) - 1 + a);
    }
    if (i != a) {
      hspan(q.left - a, int64_t(q.right) - 1 + a, q.top - i);
      if (i != 0 || q.bottom - 1 != q.top) hspan(q.left - a, int64_t(q.right) - 1 + a, int64_t(q.bottom) - 1 + i);
    }
  });
  Rectangle(TRectIG(q.left - R, q.top, q.right + R, q.bottom));
}

void TRasterizerQOR16s::Rectangle_Arrodonit_Alpha(const TRectIG& r, int d, int alpha) {
  d = std::clamp(d, 0, kBigRadius);
  int R = d / 2;
  TRectIG q(r.left + d / 2, r.top + d / 2, r.right - d / 2, r.bottom - d / 2);
  int a0 = alpha;
  TpLineDir span = Calcula_pLineDir2(true, brush_colour, a0, true, 0);
  auto hspan = [&](int64_t x0, int64_t x1, int64_t row) {
    if (row < clip->top || row >= clip->bottom) return;
    CallSpan(span, Near(x0), Near(x1 + 1), int(row));
  };
  RoundCorners(R, [&](int64_t i, int64_t a, bool rowDue) {
    if (rowDue) {
      hspan(q.left - i, int64_t(q.right) - 1 + i, q.top - a);
      hspan(q.left - i, int64_t(q.right) - 1 + i, int64_t(q.bottom) - 1 + a);
    }
    if (i != a) {
      hspan(q.left - a, int64_t(q.right) - 1 + a, q.top - i);
      // A translucent span must not be blended twice on the same row.
      if (i != 0 || q.bottom - 1 != q.top) hspan(q.left - a, int64_t(q.right) - 1 + a, int64_t(q.bottom) - 1 + i);
    }
  });
  RectangleA(TRectIG(q.left - R, q.top + 1, q.right + R, q.bottom - 1), alpha);
}

void TRasterizerQOR16s::Rectangle_Arrodonit_Vacio(const TRectIG& r, int d) {
  d = std::clamp(d, 0, kBigRadius);
  int64_t R = d / 2;
  TRectIG q(r.left + d / 2, r.top + d / 2, r.right - d / 2, r.bottom - d / 2);
  TpLineDir h = Calcula_pLineDir(true, pen_colour, 0, nullptr, false, line_style);
  CallSpan(h, q.left, q.right - 1, r.bottom - 1);
  TpLineDir v = Calcula_pLineDir(false, pen_colour, 0, nullptr, false, line_style);
  CallSpan(v, r.right - 1, q.top, q.bottom - 1);
  CallSpan(h, q.left, q.right - 1, r.top);
  CallSpan(v, r.left, q.top, q.bottom - 1);
  auto put = [&](int64_t x, int64_t y) {
    if (DashStep()) SetPixel(TPointIG(Near(x), Near(y)), pen_colour);
  };
  int64_t i = 0, a = R;
  while (a >= i) {
    for (int k = 0; k < 2; k++) {
      int64_t u = k ? a : i, w = k ? i : a;
      put(q.right - 1 + u, q.bottom - 1 + w);
      put(q.left - u, q.bottom - 1 + w);
      put(q.right - 1 + u, q.top - w);
      put(q.left - u, q.top - w);
    }
    i += 1;
    if (std::llabs(i * i + (a - 1) * (a - 1) - R * R) < std::llabs(i * i + a * a - R * R)) a -= 1;
  }
}

void TRasterizerQOR16s::RectangleGradient(const TRectIG& r, bool, const TColorIG& top, const TColorIG& bottom) {
  if (clip->right <= clip->left || clip->bottom <= clip->top) return;
  int l = std::clamp(r.left, clip->left, clip->right - 1), t = std::clamp(r.top, clip->top, clip->bottom - 1);
  int rr = std::clamp(r.right, clip->left, clip->right), b = std::clamp(r.bottom, clip->top, clip->bottom);
  if (b < t) return;
  int H = b - t;
  if (H <= 0) return;
  float cr = float(top.Red()), cg = float(top.Green()), cb = float(top.Blue()), ca = float(top.Alpha());
  float sr = float(bottom.Red() - top.Red()) / float(H), sg = float(bottom.Green() - top.Green()) / float(H);
  float sb = float(bottom.Blue() - top.Blue()) / float(H), sa = float(bottom.Alpha() - top.Alpha()) / float(H);
  TColorIG c = top;
  for (int y = t; y < b; y++) {
    span_colour = TransformColor16a(c);
    span_is_brush = true;
    uint32_t v = span_colour;
    if (rr > l) std::fill(GetShPtr(l, y), GetShPtr(rr, y), v);
    cr += sr, cg += sg, cb += sb, ca += sa;
    c = TColorIG(int(cr), int(cg), int(cb), int(ca));
  }
}

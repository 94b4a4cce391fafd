#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "foundation/bitmaps/linestyles.h"
#include "foundation/bitmaps/rasterizer.h"
#include "foundation/bitmaps/rasterizer_internal.h"
#include "foundation/maths/vectors.h"

namespace {

using rasterizer_detail::kFar;
using rasterizer_detail::Near;
inline int64_t Sign(int64_t v) { return v < 0 ? -1 : 1; }
// The soft pens are the three generated profile styles.
inline bool SoftPen(int s) { return s >= TStandardIDCStyles::kPerfilTubo && s <= TStandardIDCStyles::kPerfilTuboClaro; }
inline bool DashedStyle(int s) { return (s >= 1 && s <= 5) || s == 8 || SoftPen(s); }

// Rounded half of W·v / L, away from zero, as the segment quads use it.
inline int64_t HalfOffset(int64_t W, int64_t v, int64_t L) {
  int64_t num = W * v;
  num += num < 0 ? -L / 2 : L / 2;
  return (num / L) >> 1;
}

// Restores the clip, the brush colour and the brush pattern that a thick
// line changes for the time of one call.
struct TLineScope {
  TRasterizerQOR16s& r;
  const uint8_t* pattern;
  explicit TLineScope(TRasterizerQOR16s& ras) : r(ras), pattern(ras.brush_pattern) { r.brush_pattern = nullptr; }
  ~TLineScope() {
    r.brush_pattern = pattern;
    r.clip = &r.own_clip;
  }
};

}  // namespace

// ---- clipping ----

void TRasterizerQOR16s::ClipLineP2(const TRectIG& r, const TPointIG& fixed, TPointIG& moving, int& a, int& b) {
  double fx = fixed.x, fy = fixed.y;
  double mx = moving.x, my = moving.y;
  const double ox = mx, oy = my;
  if (moving.x != fixed.x) {
    double g = (my - fy) / (mx - fx);
    double l = fy - g * fx;
    if (mx > r.right) mx = r.right;
    if (mx < r.left) mx = r.left;
    my = std::trunc(l + g * mx);
    if (my > r.bottom || my < r.top) {
      my = my > r.bottom ? r.bottom : r.top;
      if (g != 0) mx = std::trunc((my - l) / g);
    }
  } else {
    my = std::clamp<double>(my, r.top, r.bottom);
  }
  // A quantity carried along the segment (the width of tapered lines) is
  // interpolated to the moved end.
  if (a > 0) {
    double span = std::fabs(ox - fx) >= std::fabs(oy - fy) ? ox - fx : oy - fy;
    double done = std::fabs(ox - fx) >= std::fabs(oy - fy) ? mx - fx : my - fy;
    if (span != 0) b = int(std::lround(a + (b - a) * (done / span)));
  }
  moving.x = int(std::clamp<double>(mx, INT_MIN, INT_MAX));
  moving.y = int(std::clamp<double>(my, INT_MIN, INT_MAX));
}

int TRasterizerQOR16s::ClipLine(const TPointIG& p, const TPointIG& q, TPointIG& pc, TPointIG& qc, int& a, int& b,
                                int inflate) {
  pc = p;
  qc = q;
  TRectIG r = *clip;
  if (inflate > 0) {
    int k = std::min(inflate, 1 << 29);
    r = TRectIG(
        int(std::max<int64_t>(int64_t(r.left) - k, INT_MIN)), int(std::max<int64_t>(int64_t(r.top) - k, INT_MIN)),
        int(std::min<int64_t>(int64_t(r.right) + k, INT_MAX)), int(std::min<int64_t>(int64_t(r.bottom) + k, INT_MAX)));
  }
  auto inside = [&](const TPointIG& t) { return r.left <= t.x && t.x < r.right && r.top <= t.y && t.y < r.bottom; };
  bool pin = inside(p), qin = inside(q);
  if (pin && qin) return 7;
  if (!pin && !qin) {
    if ((p.x < r.left && q.x < r.left) || (p.y < r.top && q.y < r.top) || (p.x >= r.right && q.x >= r.right) ||
        (p.y >= r.bottom && q.y >= r.bottom))
      return 0;
  }
  int va = a, vb = b;
  if (!pin) ClipLineP2(r, q, pc, vb, a);
  if (!qin) ClipLineP2(r, p, qc, va, b);
  if (!pin && !qin) {
    auto within = [&](const TPointIG& t) { return r.left <= t.x && t.x <= r.right && r.top <= t.y && t.y <= r.bottom; };
    if (!within(pc) || !within(qc)) return 0;
  }
  return 4 + (pin ? 1 : 0) + (qin ? 2 : 0);
}

// ---- geometry helpers ----

void TRasterizerQOR16s::CalculTrigWidths2(int adx, int ady, int& w1, int& w2) const {
  // Past 2^26 pixels a pen is wider than any buffer; the bound keeps the
  // squares below within 64 bits.
  int64_t W = std::min(line_width, 1 << 26);
  bool subtract = false;
  if (line_style == 1236 || line_style == 1237) {
    if (casing_inset > 3)
      W -= 2 * casing_inset;
    else
      subtract = true;
  }
  int64_t v = W;
  if (W > 3) {
    int64_t mn = std::min(adx, ady), mx = std::max(adx, ady);
    if (adx == ady) mn -= 1;
    int64_t b = mx > 0 ? 4 * W * mn / mx : 0;
    v = IsqrtR64(16 * W * W + b * b);
    v = (v >> 2) + ((v & 2) >> 1);
  }
  w1 = int(std::min<int64_t>(v >> 1, kFar));
  w2 = int(std::min<int64_t>(v - (v >> 1) - 1, kFar));
  if (subtract) {
    w1 -= casing_inset;
    w2 -= casing_inset;
  }
}

bool TRasterizerQOR16s::Calcula_Polygon_Segment(const TPointIG& a, const TPointIG& b, TPointIG* quad) const {
  int64_t W = 2 * int64_t(half_width);
  if (W <= 0) return false;
  int64_t dx = int64_t(b.x) - a.x, dy = int64_t(b.y) - a.y;
  int64_t L = IsqrtR64(dx * dx + dy * dy);
  if (L <= 0) return false;
  int64_t d = HalfOffset(W, dy, L), e = HalfOffset(W, dx, L);
  quad[0] = TPointIG(Near(a.x - d), Near(a.y + e));
  quad[1] = TPointIG(Near(a.x + d), Near(a.y - e));
  quad[2] = TPointIG(Near(b.x + d), Near(b.y - e));
  quad[3] = TPointIG(Near(b.x - d), Near(b.y + e));
  quad[4] = quad[0];
  quad[5] = TPointIG(Near(a.x - e), Near(a.y - d));
  quad[6] = TPointIG(Near(b.x + e), Near(b.y + d));
  return true;
}

bool TRasterizerQOR16s::Calculos_LineaTrap(const TPointIG& p0, int w0, const TPointIG& p1, int w1, int yScale,
                                           int minDist, TPointIG* corners) const {
  // A zero or negative scale would divide by zero below.
  if (yScale <= 0) return false;
  int64_t dx = int64_t(p1.x) - p0.x, dy = int64_t(p1.y) - p0.y;
  if (std::llabs(dx) > 20000 || std::llabs(dy) > 20000 || (dx == 0 && dy == 0)) return false;
  int64_t L = IsqrtR64(dx * dx + dy * dy);
  if (L <= 0) return false;
  int64_t a = std::max(w0 >> 1, 1), b = w1 >> 1;
  int64_t A, B, u, t;
  if (a <= b) {
    A = dy * 65536 / L;
    B = dx * 65536 / L;
    u = 0;
    t = a;
  } else if (a < (1 << 16) && yScale >= 16) {
    int64_t D = L + L * b / (a - b);
    int64_t C = dy * D / L * 65536 / yScale, E = dx * D / L;
    int64_t H = IsqrtR64(E * E + C * C);
    if (H == 0) return false;
    u = a * a / H;
    t = IsqrtR64(std::max<int64_t>(a * a - u * u, 0));
    A = C * 65536 / H;
    B = E * 65536 / H;
  } else {
    // Widths or scales far outside any view: the same construction in
    // doubles, whose products would not fit 64 bits.
    double D = double(L) + double(L) * double(b) / double(a - b);
    double C = double(dy) * D / double(L) * 65536.0 / yScale, E = double(dx) * D / double(L);
    double H = std::sqrt(E * E + C * C);
    if (!(H >= 1)) return false;
    double uu = double(a) * double(a) / H;
    u = int64_t(std::min(uu, double(kFar)));
    t = int64_t(std::min(std::sqrt(std::max(double(a) * double(a) - uu * uu, 0.0)), double(kFar)));
    A = int64_t(C * 65536.0 / H);
    B = int64_t(E * 65536.0 / H);
  }
  int64_t sx0 = (B * u - A * t) >> 16, sy0 = ((A * u + B * t) >> 14) * yScale >> 18;
  int64_t sx1 = (B * u + A * t) >> 16, sy1 = ((A * u - B * t) >> 14) * yScale >> 18;
  int64_t ex0 = sx0, ey0 = sy0, ex1 = sx1, ey1 = sy1;
  int64_t dist = (sx1 - sx0) * (sx1 - sx0) + (sy1 - sy0) * (sy1 - sy0);
  if (dist > minDist && a > b) {
    ex0 = sx0 * b / a, ey0 = sy0 * b / a, ex1 = sx1 * b / a, ey1 = sy1 * b / a;
  }
  corners[0] = TPointIG(Near(p0.x + sx0), Near(p0.y + sy0));
  corners[1] = TPointIG(Near(p0.x + sx1), Near(p0.y + sy1));
  corners[2] = TPointIG(Near(p1.x + ex0), Near(p1.y + ey0));
  corners[3] = TPointIG(Near(p1.x + ex1), Near(p1.y + ey1));
  return true;
}

// ---- one-pixel lines ----

void TRasterizerQOR16s::Line1(const TPointIG& p, const TPointIG& q, uint32_t colour) {
  TPointIG a, b;
  int va = 0, vb = 0;
  if (!ClipLine(p, q, a, b, va, vb, 0)) return;
  int64_t dx = int64_t(b.x) - a.x, dy = int64_t(b.y) - a.y;
  if (dx == 0 && dy == 0) {
    SetPixel(a, colour);
    return;
  }
  if (dy == 0) {
    CallSpan(Calcula_pLineDir(true, colour, 0, nullptr, false, line_style), a.x, b.x, a.y);
    return;
  }
  if (dx == 0) {
    CallSpan(Calcula_pLineDir(false, colour, 0, nullptr, false, line_style), a.x, a.y, b.y);
    return;
  }
  // Clipped ends may sit on the clip's right or bottom edge, outside it:
  // every pixel is tested against the clip, not only against the buffer.
  auto put = [&](int64_t x, int64_t y) {
    bool on = DashStep();
    if (on && InClip(int(x), int(y))) *GetShPtrB(int(x), int(y)) = colour;
  };
  if (std::llabs(dx) < std::llabs(dy)) {
    if (dy < 0) std::swap(a, b), dx = -dx, dy = -dy;
    const int64_t C = std::llabs(dy) * 256 / std::llabs(dx), sx = Sign(dx);
    int64_t acc = C, x = a.x;
    for (int64_t y = a.y; y <= b.y; y++) {
      if (acc < 1) {
        acc += C;
        x += sx;
      }
      put(x, y);
      acc -= 256;
    }
  } else {
    if (dx < 0) std::swap(a, b), dx = -dx, dy = -dy;
    const int64_t C = std::llabs(dx) * 256 / std::llabs(dy), sy = Sign(dy);
    int64_t acc = C, y = a.y;
    for (int64_t x = a.x; x < b.x; x++) {
      if (acc < 1) {
        acc += C;
        y += sy;
      }
      put(x, y);
      acc -= 256;
    }
  }
}

// ---- thick lines ----

void TRasterizerQOR16s::HorizLine(int x0, int x1, int y) {
  if (DashedStyle(line_style) && line_width > 1) {
    TpLineDir v = Calcula_pLineDir(false, pen_colour, pen_alpha, &pen_pm, false, 0);
    int64_t lo = std::max<int64_t>(std::min(x0, x1), clip->left - 1);
    int64_t hi = std::min<int64_t>(std::max(x0, x1), clip->right);
    // Steps left of the clip only advance the pattern.
    if (lo > std::min(x0, x1)) dash_counter = uint8_t(dash_counter + uint64_t(lo - std::min(x0, x1)));
    for (int64_t x = lo; x < hi; x++) {
      if (DashStep()) {
        CallSpan(v, int(x), y - half_width, y + back_half_width + 1);
      } else if (gap_edges) {
        SetPixel(TPointIG(int(x), y - half_width), pen_colour);
        SetPixel(TPointIG(int(x), y + back_half_width), pen_colour);
      }
    }
    return;
  }
  TpLineDir h = Calcula_pLineDir(true, pen_colour, pen_alpha, &pen_pm, false, 0);
  // Clamped one past the buffer on either side, so that the excluded end
  // stays excluded and the last column is still drawn.
  int a = std::clamp(x0, -1, width), b = std::clamp(x1, -1, width);
  int r0 = std::max(y - half_width, 0), r1 = std::min(y + back_half_width, height - 1);
  for (int row = r0; row <= r1; row++) CallSpan(h, a, b, row);
}

void TRasterizerQOR16s::VertLine(int x, int y0, int y1) {
  if (line_width == 1 && pen_alpha == 0) {
    Calcula_pLineDir(false, pen_colour, 0, nullptr, false, 0);
    VertLineDirs(x, y0, y1, false);
    return;
  }
  if (y0 > y1) std::swap(y0, y1);
  TpLineDir h = Calcula_pLineDir(true, pen_colour, pen_alpha, &pen_pm, false, 0);
  int c0 = std::max(x - half_width, 0), c1 = std::min(x + back_half_width, width - 1);
  int lo = std::max(y0, 0), hi = std::min(y1, height - 1);
  for (int y = lo; y <= hi; y++) {
    if (DashStep()) {
      CallSpan(h, c0, c1 + 1, y);
    } else if (gap_edges) {
      SetPixel(TPointIG(c0, y), pen_colour);
      SetPixel(TPointIG(c1, y), pen_colour);
    }
  }
}

void TRasterizerQOR16s::Line(const TPointIG& p, const TPointIG& q, int roundStart) {
  TLineScope scope(*this);
  if (roundStart && line_width > 5) {
    uint32_t brush = brush_colour;
    brush_colour = pen_colour;
    CircleSolid(p, half_width);
    brush_colour = brush;
  }
  if (line_width == 1 || half_width == 0) {
    Line1(p, q, pen_colour);
    return;
  }
  TPointIG a, b;
  int va = 0, vb = 0;
  if (!ClipLine(p, q, a, b, va, vb, line_width)) return;
  TPointIG quad[7];
  if (!Calcula_Polygon_Segment(a, b, quad)) return;
  TRectIG box(quad[0].x, quad[0].y, quad[0].x, quad[0].y);
  for (int k = 1; k < 4; k++) box.Crece_Incluyendo(quad[k], false);
  box.Inflate(1, 1);
  TRectIG narrowed;
  if (!Interseccion_Rect(box, own_clip, narrowed) || narrowed.Width() <= 0 || narrowed.Height() <= 0) return;
  clip = &narrowed;
  bool translucent = pen_alpha != 0;
  if (translucent) {
    if (prev_alpha_valid) excluded = &prev_alpha_rect;
    prev_alpha_valid = false;
  }
  int64_t dx = int64_t(b.x) - a.x, dy = int64_t(b.y) - a.y;
  if (dx == 0 && dy == 0) {
  } else if (dy == 0) {
    HorizLine(a.x, b.x, a.y);
  } else if (dx == 0) {
    VertLine(a.x, a.y, b.y);
  } else {
    int w1, w2;
    int64_t adx = std::llabs(dx), ady = std::llabs(dy);
    CalculTrigWidths2(int(adx), int(ady), w1, w2);
    TpLineDir span = Calcula_pLineDir(adx < ady, pen_colour, pen_alpha, &pen_pm, false, 0);
    TPointIG s = a, e = b, sExt = quad[5], eExt = quad[6];
    auto gap = [&](int64_t u, int64_t v0, int64_t v1, bool xMajor) {
      if (!gap_edges) return;
      if (xMajor) {
        SetPixel(TPointIG(Near(u), Near(v0)), pen_colour);
        SetPixel(TPointIG(Near(u), Near(v1)), pen_colour);
      } else {
        SetPixel(TPointIG(Near(v0), Near(u)), pen_colour);
        SetPixel(TPointIG(Near(v1), Near(u)), pen_colour);
      }
    };
    const bool xMajor = adx >= ady;
    if (xMajor ? dx < 0 : dy < 0) std::swap(s, e), std::swap(sExt, eExt);
    const int64_t C = (xMajor ? adx : ady) * 256 / (xMajor ? ady : adx);  // at least 256
    const int64_t sv = Sign(xMajor ? int64_t(e.y) - s.y : int64_t(e.x) - s.x);
    const int64_t uS = xMajor ? s.x : s.y, vS = xMajor ? s.y : s.x;
    const int64_t uEnd = xMajor ? eExt.x : eExt.y, uBack = xMajor ? sExt.x : sExt.y;
    const int64_t uLo = int64_t(xMajor ? clip->left : clip->top) - 1, uHi = xMajor ? clip->right : clip->bottom;
    auto draw = [&](int64_t u, int64_t v, bool gapOk) {
      if (DashStep()) {
        if (xMajor)
          CallSpan(span, int(u), Near(v - w1), Near(v + w2 + 1));
        else
          CallSpan(span, Near(v - w1), Near(v + w2 + 1), int(u));
      } else if (gapOk) {
        gap(u, v - w1, v + w2, xMajor);
      }
    };
    // Steps off the clip only advance the stepping and dash state, in closed
    // form: a pen far wider than the buffer would otherwise walk its whole
    // width. After k steps the minor axis has moved 256 (k - 1) / C times.
    auto run = [&](int64_t u0, int64_t uLast, int64_t dir, int64_t vStep, bool gapOk) {
      int64_t n = (uLast - u0) * dir + 1;
      if (n <= 0) return;
      int64_t skip = std::min(n, dir > 0 ? std::max<int64_t>(0, uLo - u0) : std::max<int64_t>(0, u0 - uHi));
      int64_t m = skip > 0 ? 256 * (skip - 1) / C : 0;
      int64_t acc = C * (1 + m) - 256 * skip, v = vS + vStep * m;
      int64_t end = dir > 0 ? std::min(uLast, uHi) : std::max(uLast, uLo);
      int64_t drawn = std::max<int64_t>(0, (end - (u0 + dir * skip)) * dir + 1);
      dash_counter = uint8_t(dash_counter + uint64_t(skip));
      for (int64_t u = u0 + dir * skip, k = 0; k < drawn; u += dir, k++) {
        if (acc <= 0) {
          acc += C;
          v += vStep;
        }
        draw(u, v, gapOk);
        acc -= 256;
      }
      dash_counter = uint8_t(dash_counter + uint64_t(n - skip - drawn));
    };
    run(uS, uEnd, 1, sv, true);
    run(uS - 1, uBack, -1, -sv, false);
  }
  if (translucent) {
    prev_alpha_rect = narrowed;
    excluded = nullptr;
    prev_alpha_valid = true;
  }
}

// ---- anti-aliased lines ----

void TRasterizerQOR16s::Line1AA(const TPointIG& p, const TPointIG& q, uint32_t colour, int a, int xMajor,
                                const TPointIG* startExt, const TPointIG* endExt) {
  TPointIG pc = p, qc = q;
  if (a < 0) a = 0;
  int va = 0, vb = 0;
  int clipped = 7;
  if (a == 0) {
    clipped = ClipLine(p, q, pc, qc, va, vb, 0);
    if (!clipped) return;
  } else {
    // The caller clips thick anti-aliased lines; ends far outside are cut
    // here too, so the step count stays bounded.
    TRectIG far = *clip;
    far.Inflate(1 << 16, 1 << 16);
    if (!far.Contains(p) || !far.Contains(q)) {
      clipped = ClipLine(p, q, pc, qc, va, vb, 1 << 16);
      if (!clipped) return;
    }
  }
  if (!(clipped & 1)) startExt = nullptr;
  if (!(clipped & 2)) endExt = nullptr;
  int64_t dx = std::llabs(int64_t(qc.x) - pc.x), dy = std::llabs(int64_t(qc.y) - pc.y);
  if (dx == 0 && dy == 0) return;
  if ((dx == 0 || dy == 0 || dx == dy) && a == 0) {
    Line1(p, q, colour);
    return;
  }
  if (xMajor == -1) xMajor = std::llabs(int64_t(q.x) - p.x) >= std::llabs(int64_t(q.y) - p.y);
  if ((xMajor && dx == 0) || (!xMajor && dy == 0)) return;

  TpLineDir span = Calcula_pLineDir(!xMajor, colour, 0, nullptr, false, 0);
  auto blend = [&](int64_t u, int64_t v, int al) {
    TPointIG t = xMajor ? TPointIG(Near(u), Near(v)) : TPointIG(Near(v), Near(u));
    SetPixelAlpha(t, colour, al);
  };
  auto solid = [&](int64_t u, int64_t v0, int64_t v1) {  // v1 exclusive
    if (xMajor)
      CallSpan(span, Near(u), Near(v0), Near(v1));
    else
      CallSpan(span, Near(v0), Near(v1), Near(u));
  };
  // u runs along the major axis, v across it.
  int64_t u0 = xMajor ? pc.x : pc.y, v0 = xMajor ? pc.y : pc.x;
  int64_t du = xMajor ? int64_t(qc.x) - pc.x : int64_t(qc.y) - pc.y;
  int64_t dv = xMajor ? int64_t(qc.y) - pc.y : int64_t(qc.x) - pc.x;
  int64_t su = Sign(du);
  int64_t slope = dv * 65536 / std::llabs(du);
  if (a > 0)
    solid(u0, v0, v0 + a + 1);
  else
    SetPixel(pc, colour);
  auto stepLine = [&](int64_t steps, int64_t dir) {
    int64_t u = u0, v = v0 << 16;
    for (int64_t k = 1; k < steps; k++) {
      u += dir * su;
      v += dir * slope;
      int64_t vi = v >> 16;
      int f = int((v >> 8) & 255);
      blend(u, vi, 255 - f);
      if (a > 0) {
        solid(u, vi + 1, vi + 1 + a);
        blend(u, vi + 1 + a, f);
      } else {
        blend(u, vi + 1, f);
      }
    }
  };
  int64_t steps = std::llabs(du);
  if (endExt) steps += std::llabs(int64_t(xMajor ? endExt->x - q.x : endExt->y - q.y));
  stepLine(steps, 1);
  if (startExt) stepLine(std::llabs(int64_t(xMajor ? startExt->x - p.x : startExt->y - p.y)), -1);
  if (a == 0) SetPixel(qc, colour);
}

void TRasterizerQOR16s::LineAA(const TPointIG& p, const TPointIG& q) {
  if (line_width <= 1) {
    Line1AA(p, q, pen_colour, 0, -1);
    return;
  }
  if (line_style >= 1 && line_style <= 5) {
    Line(p, q, 0);
    return;
  }
  int W = (line_style == 1235 || line_style == 1238) ? line_width : line_width - 2 * casing_inset;
  if (W < 2) {
    Line1AA(p, q, pen_colour, 0, -1);
    return;
  }
  int64_t dx = int64_t(q.x) - p.x, dy = int64_t(q.y) - p.y;
  if (dx == 0 || dy == 0 || std::llabs(dx) == std::llabs(dy)) {
    Line(p, q, 0);
    return;
  }
  TLineScope scope(*this);
  TPointIG a, b;
  int va = 0, vb = 0;
  if (!ClipLine(p, q, a, b, va, vb, line_width)) return;
  TPointIG quad[7];
  if (!Calcula_Polygon_Segment(a, b, quad)) return;
  TRectIG box(quad[0].x, quad[0].y, quad[0].x, quad[0].y);
  for (int k = 1; k < 4; k++) box.Crece_Incluyendo(quad[k], false);
  if (line_width < 6) box.Inflate(1, 1);
  TRectIG narrowed;
  if (!Interseccion_Rect(box, own_clip, narrowed) || narrowed.Width() <= 0 || narrowed.Height() <= 0) return;
  clip = &narrowed;
  int64_t adx = std::llabs(int64_t(b.x) - a.x), ady = std::llabs(int64_t(b.y) - a.y);
  if (adx == 0 && ady == 0) return;
  int w1, w2;
  CalculTrigWidths2(int(adx), int(ady), w1, w2);
  bool xMajor = adx >= ady;
  TPointIG s = a, e = b, sExt = quad[5], eExt = quad[6];
  if (xMajor ? s.x > e.x : s.y > e.y) std::swap(s, e), std::swap(sExt, eExt);
  if (xMajor)
    s.y -= w1, e.y -= w1;
  else
    s.x -= w1, e.x -= w1;
  Line1AA(s, e, pen_colour, std::max(w1 + w2, 1), xMajor, &sExt, &eExt);
}

// ---- tapered lines ----

void TRasterizerQOR16s::LineaTrapz(const TPointIG& p0, int w0, const TPointIG& p1, int w1, int yScale, bool aa) {
  if (w0 < w1) {
    LineaTrapz(p1, w1, p0, w0, yScale, aa);
    return;
  }
  if (w0 == 1 && w1 == 1) {
    if (aa)
      Line1AA(p0, p1, pen_colour, 0, -1);
    else
      Line1(p0, p1, pen_colour);
    return;
  }
  const int style = line_style;
  SetLineWidth(w0);
  SetLineStyle(style);
  const int ins0 = casing_inset, bw0 = 2 * back_half_width;
  SetLineWidth(w1);
  SetLineStyle(style);
  const int ins1 = casing_inset, bw1 = 2 * back_half_width;
  int64_t dx = int64_t(p1.x) - p0.x, dy = int64_t(p1.y) - p0.y;

  if (style != 8) {
    TLineScope scope(*this);
    if (ins0 > 1 && ins1 > 1) {
      w0 = bw0;
      w1 = bw1;
    } else if (style == 1236 || style == 1237) {
      progressive_inset = 1024;
      if (ins0 > 1 && std::llabs(dy) > std::llabs(dx)) progressive_step = int(((ins0 - 1) << 10) / std::llabs(dy));
    }
    TPointIG c[4];
    bool ok = Calculos_LineaTrap(p0, w0, p1, w1, yScale, 8, c);
    if (ok && style >= 1235 && style <= 1238 && Distancia2_64(c[0], c[1]) <= 7 && Distancia2_64(c[2], c[3]) <= 7) {
      progressive_inset = progressive_step = 0;
      SetLineWidth(3);
      if (aa)
        LineAA(p0, p1);
      else
        Line(p0, p1, 0);
      return;
    }
    if (ok) {
      TPointIG poly[5] = {c[0], c[1], c[3], c[2], c[0]};
      if (std::llabs(dy) < std::llabs(dx))
        PolygonX(poly, 5, pen_colour, aa, pen_alpha);
      else
        PolygonY(poly, 5, pen_colour, aa, pen_alpha);
    }
    progressive_inset = progressive_step = 0;
    return;
  }

  // Style 8 (dashed with gap edges) is scanned. The widths are first
  // projected across the segment; in doubles, since the squares of far ends
  // do not fit 64 bits.
  const double fx = double(dx) * double(dx), fy = double(dy) * double(dy), L = fx + fy;
  if (L == 0) return;
  auto projected = [&](int w) {
    return int(std::clamp((double(w) * fy + std::floor(double(w) * yScale / 65536.0) * fx) / L, 0.0, double(kFar)));
  };
  int pw0 = projected(w0), pw1 = projected(w1);
  const int big = std::max(pw0, pw1), small = std::min(pw0, pw1);
  auto uniform = [&](int w) {
    SetLineWidth(std::max(w, 1));
    SetLineStyle(style);
    Line(p0, p1, 0);
  };
  if (std::llabs(dy) < 6 || big - small < 2 || big < 3) {
    uniform(small);
    return;
  }
  TPointIG a, b;
  int va = std::max(pw0, 1), vb = std::max(pw1, 1);
  if (!ClipLine(p0, p1, a, b, va, vb, 0)) return;
  SetLineWidth(std::max(std::min(va, vb), 1));
  SetLineStyle(style);
  int64_t cdx = int64_t(b.x) - a.x, cdy = int64_t(b.y) - a.y;
  if (!(std::llabs(cdy) > 5 && std::abs(va - vb) > 1 && std::max(va, vb) > 2)) {
    Line(p0, p1, 0);
    return;
  }
  const bool xMajor = std::llabs(cdx) >= std::llabs(cdy);
  const int64_t major = std::max(std::llabs(cdx), std::llabs(cdy)), minor = std::min(std::llabs(cdx), std::llabs(cdy));
  const int inset = (style == 1236 || style == 1237) ? casing_inset : 0;
  // Half of the width measured along the minor axis.
  auto half = [&](int64_t w) { return (IsqrtR64(w * w + (w * minor / major) * (w * minor / major)) >> 1) - inset; };
  if (xMajor ? a.x > b.x : a.y > b.y) std::swap(a, b), std::swap(va, vb);
  const int64_t u0 = xMajor ? a.x : a.y, u1 = xMajor ? b.x : b.y;
  const int64_t v0 = xMajor ? a.y : a.x, v1 = xMajor ? b.y : b.x;
  const int64_t h0 = half(va), h1 = half(vb), n = std::max<int64_t>(u1 - u0, 1);
  // The two edges, each stepped in 8-bit fixed point.
  const int64_t e1s = (v0 - h0) << 8, e1d = (((v1 - h1) - (v0 - h0)) << 8) / n;
  const int64_t e2s = (v0 + h0) << 8, e2d = (((v1 + h1) - (v0 + h0)) << 8) / n;
  TpLineDir span = Calcula_pLineDir(!xMajor, pen_colour, pen_alpha, &pen_pm, false, 0);
  for (int64_t u = u0, k = 0; u <= u1; u++, k++) {
    int64_t e1 = (e1s + e1d * k) >> 8, e2 = (e2s + e2d * k) >> 8;
    if (DashStep()) {
      if (xMajor)
        CallSpan(span, int(u), Near(e1), Near(e2));
      else
        CallSpan(span, Near(e1), Near(e2), int(u));
    } else if (gap_edges) {
      TPointIG q1 = xMajor ? TPointIG(int(u), Near(e1)) : TPointIG(Near(e1), int(u));
      TPointIG q2 = xMajor ? TPointIG(int(u), Near(e2 - 1)) : TPointIG(Near(e2 - 1), int(u));
      SetPixel(q1, pen_colour);
      SetPixel(q2, pen_colour);
    }
  }
}

void TRasterizerQOR16s::LineaTrapzAA(const TPointIG& p0, int w0, const TPointIG& p1, int w1) {
  if (w0 == w1) {
    SetLineWidth(w0);
    LineAA(p0, p1);
    return;
  }
  TPointIG a = p0, b = p1;
  // Far ends are cut first (the widths follow), so the squares below fit.
  TRectIG near = *clip;
  near.Inflate(1 << 20, 1 << 20);
  if (!near.Contains(p0) || !near.Contains(p1)) {
    int wa = std::max(w0, 1), wb = std::max(w1, 1);
    if (!ClipLine(p0, p1, a, b, wa, wb, 1 << 20)) return;
    w0 = wa, w1 = wb;
  }
  int64_t dx = int64_t(b.x) - a.x, dy = int64_t(b.y) - a.y;
  int64_t L = IsqrtR64(dx * dx + dy * dy);
  if (L == 0) return;
  w0 = std::min(w0, 1 << 29), w1 = std::min(w1, 1 << 29);
  int64_t W0 = 2 * int64_t((w0 - 1) >> 1), W1 = 2 * int64_t((w1 - 1) >> 1);
  int64_t d0 = HalfOffset(W0, dy, L), e0 = HalfOffset(W0, dx, L);
  int64_t d1 = HalfOffset(W1, dy, L), e1 = HalfOffset(W1, dx, L);
  TPointIG poly[4] = {{Near(a.x - d0), Near(a.y + e0)},
                      {Near(a.x + d0), Near(a.y - e0)},
                      {Near(b.x + d1), Near(b.y - e1)},
                      {Near(b.x - d1), Near(b.y + e1)}};
  TLineScope scope(*this);
  if (std::llabs(dy) < std::llabs(dx))
    PolygonX(poly, 4, pen_colour, true, pen_alpha);
  else
    PolygonY(poly, 4, pen_colour, true, pen_alpha);
}

// ---- polylines ----

namespace {
// The brush follows the pen for round caps and joins; restored afterwards.
struct TBrushAsPen {
  TRasterizerQOR16s& r;
  const uint8_t* pattern;
  uint32_t colour;
  explicit TBrushAsPen(TRasterizerQOR16s& ras) : r(ras), pattern(ras.brush_pattern), colour(ras.brush_colour) {
    r.brush_pattern = nullptr;
    r.brush_colour = r.pen_colour;
  }
  ~TBrushAsPen() {
    r.brush_pattern = pattern;
    r.brush_colour = colour;
  }
};
}  // namespace

void TRasterizerQOR16s::Polyline(const TPointIG* pts, int n, bool closed, const TColorIG* colours) {
  if (!pts || n <= 0) return;
  prev_alpha_valid = false;
  TBrushAsPen brush(*this);
  const int T = (pen_alpha != 0 || SoftPen(line_style)) ? INT_MAX : 5;
  if (cap_style == 2 && line_width > T && !closed && !colours) {
    CircleSolid(pts[0], half_width);
    CircleSolid(pts[n - 1], half_width);
  }
  uint32_t profileColour = 0;
  for (int i = 1; i < n; i++) {
    if (colours) {
      SetPenColor(colours[i]);
      brush_colour = pen_colour;
      if (line_style == TStandardIDCStyles::kPerfilTubo && (i == 1 || pen_colour != profileColour)) {
        if (!adv_pen) adv_pen = new TAdvPenData;
        adv_pen->CreaDegradadoAlpha(pen_colour, 32, -1);
        profileColour = pen_colour;
      }
    }
    if (join_style == 2 && line_width > T && (i < n - 1 || colours)) CircleSolid(pts[i], half_width);
    Line(pts[i], pts[i - 1], 0);
  }
  if (closed && n > 2) {
    Line(pts[n - 1], pts[0], 0);
    if (join_style == 2 && line_width > T && pen_alpha == 0) CircleSolid(pts[0], half_width);
  }
}

void TRasterizerQOR16s::PolylineAA(const TPointIG* pts, int n, bool closed) {
  if (DashedStyle(line_style)) {
    Polyline(pts, n, closed);
    return;
  }
  if (!pts || n <= 0) return;
  TBrushAsPen brush(*this);
  const bool round = line_width > 4 && pen_alpha == 0;
  if (cap_style == 2 && round && !closed) {
    CircleSolidAA(pts[0], half_width);
    CircleSolidAA(pts[n - 1], half_width);
  }
  for (int i = 1; i < n; i++) {
    if (join_style == 2 && round && i < n - 1) CircleSolidAA(pts[i], half_width);
    LineAA(pts[i], pts[i - 1]);
  }
  if (closed && n > 2) {
    LineAA(pts[n - 1], pts[0]);
    if (join_style == 2 && round) CircleSolidAA(pts[0], half_width);
  }
}

void TRasterizerQOR16s::PolylineTrapz(const TPointIG* pts, const int* widths, int n, int yScale, bool aa) {
  if (!pts || !widths || n <= 0) return;
  TBrushAsPen brush(*this);
  for (int i = 0; i < n; i++) {
    if (widths[i] > 5 && line_style != TStandardIDCStyles::kPerfilTubo) {
      int hw = widths[i] >> 1;
      int ry = int((int64_t(hw) * yScale) >> 16) - ((line_style == 1236 || line_style == 1237) ? 1 : 0);
      EllipseSolid(pts[i], hw, ry, true);
    }
    if (i > 0) LineaTrapz(pts[i - 1], widths[i - 1], pts[i], widths[i], yScale, aa);
  }
}

void TRasterizerQOR16s::PolylineTrapzAA(const TPointIG* pts, const int* widths, int n) {
  if (!pts || !widths || n <= 0) return;
  TBrushAsPen brush(*this);
  for (int i = 0; i < n; i++) {
    if (widths[i] > 3) CircleSolidAA(pts[i], widths[i] >> 1);
    if (i > 0) LineaTrapzAA(pts[i - 1], widths[i - 1], pts[i], widths[i]);
  }
}

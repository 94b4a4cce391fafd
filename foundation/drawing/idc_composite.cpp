// Composite primitives of the drawing context, made of the basic ones.
#include <cmath>
#include <numbers>

#include "foundation/drawing/idc.h"

void IDC::LineTrapezoid(const TPointIG& a, int wa, const TPointIG& b, int wb, bool aa) {
  if (rasterizer) {
    rasterizer->LineaTrapz(a, wa, b, wb, 65536, aa);
    return;
  }
  // The width reaches only the composite pen styles; the fan stands for it.
  TPointIG segment[2] = {a, b};
  Polyline(segment, 2, nullptr, wa, false);
  if (b == a) return;
  const int h = (wb - wa) / 2;
  const TPointIG d = b - a;
  const double phi = std::atan2(double(d.y), double(d.x)) + std::numbers::pi / 2;
  const double ex = h * std::cos(phi), ey = h * std::sin(phi);
  segment[1] = TPointIG(int(b.x + ex), int(b.y + ey));
  Polyline(segment, 2, nullptr, wa, aa);
  segment[1] = TPointIG(int(b.x - ex), int(b.y - ey));
  Polyline(segment, 2, nullptr, wa, aa);
}

void IDC::PolylineTrapz(const TPointIG* pts, const int* widths, int n, bool aa, int scale) {
  if (rasterizer) {
    rasterizer->PolylineTrapz(pts, widths, n, scale, aa);
    return;
  }
  for (int i = 1; i < n; i++) LineTrapezoid(pts[i - 1], widths[i - 1], pts[i], widths[i], aa);
}

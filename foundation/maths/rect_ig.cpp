#include "foundation/maths/rect_ig.h"

#include "foundation/maths/intervals.h"

#include <cmath>

TRectIG::TRectIG(const TPointIG& p, const TSizeIG& s, bool centred) {
  left = centred ? p.x - s.width / 2 : p.x;
  top = centred ? p.y - s.height / 2 : p.y;
  right = left + s.width;
  bottom = top + s.height;
}

void TRectIG::Crece_Incluyendo(TPointIG p, bool reset) {
  if (reset) {
    left = right = p.x;
    top = bottom = p.y;
    return;
  }
  if (p.x < left) left = p.x;
  if (p.y < top) top = p.y;
  if (p.x > right) right = p.x;
  if (p.y > bottom) bottom = p.y;
}

void TRectIGd::Crece_Incluyendo(double x, double y) {
  if (x < left) left = x;
  if (x > right) right = x;
  if (y < top) top = y;
  if (y > bottom) bottom = y;
}

TTranformacionIntervals::TTranformacionIntervals(double a, double b, double c, double d) {
  if (std::fabs((a - b) * (c - d)) < 0.00001) return;
  escala = (c - d) / (a - b);
  offset = c - escala * a;
}

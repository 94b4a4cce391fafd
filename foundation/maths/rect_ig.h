#pragma once
// Pixel points, sizes and rectangles (y downwards), and the double rectangle.
// They live with the maths because the matrix, polygon and transform code
// below the bitmaps works on them.

#include <cstdint>

struct TPointIG {
  int32_t x, y;
  TPointIG() : x(0), y(0) {}
  TPointIG(int32_t ax, int32_t ay) : x(ax), y(ay) {}
};

struct TSizeIG {
  int32_t width, height;
  TSizeIG(int32_t w, int32_t h) : width(w), height(h) {}
};

// Right and bottom are exclusive.
struct TRectIG {
  int32_t left, top, right, bottom;

  TRectIG() {}  // sides left unset, as callers fill them
  TRectIG(int32_t l, int32_t t, int32_t r, int32_t b) : left(l), top(t), right(r), bottom(b) {}
  TRectIG(const TPointIG& p, const TSizeIG& s, bool centred);

  int32_t Width() const { return right - left; }
  int32_t Height() const { return bottom - top; }
  TPointIG Centro() const { return {(left + right) / 2, (top + bottom) / 2}; }
  // reset: the rectangle becomes the point; else it widens to include it.
  void Crece_Incluyendo(TPointIG p, bool reset);
  void Inflate(int32_t dx, int32_t dy) {
    left -= dx;
    right += dx;
    top -= dy;
    bottom += dy;
  }
  TPointIG TopLeft() const { return {left, top}; }
  TPointIG TopRight() const { return {right, top}; }
  TPointIG BottomRight() const { return {right, bottom}; }
  TPointIG BottomLeft() const { return {left, bottom}; }
};

// left/right: smallest/largest x; top/bottom: smallest/largest y.
struct TRectIGd {
  double left = 0, right = 0, bottom = 0, top = 0;

  TRectIGd() {}
  TRectIGd(double l, double t, double r, double b) : left(l), right(r), bottom(b), top(t) {}
  double Height() const { return bottom - top; }
  double Width() const { return right - left; }
  void Crece_Incluyendo(double x, double y);
  void Inflate(double dx, double dy) {
    left -= dx;
    right += dx;
    top -= dy;
    bottom += dy;
  }
};

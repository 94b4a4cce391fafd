#pragma once
// One-dimensional intervals and the linear map of one interval onto another.

struct TIntervalo1D {
  double min = 0, max = 0;
  TIntervalo1D() {}
  // Stores the smaller value as minimum.
  TIntervalo1D(double a, double b) : min(a < b ? a : b), max(a < b ? b : a) {}
};

// Maps a to c and b to d. When |(a - b)(c - d)| < 1e-5 every value maps to 0.
struct TTranformacionIntervals {
  double escala = 0, offset = 0;
  TTranformacionIntervals() {}
  TTranformacionIntervals(double a, double b, double c, double d);
  double Trans(double x) const { return escala * x + offset; }
};

#pragma once
#include <cstdint>
// One-dimensional intervals and the linear map of one interval onto another.

struct TIntervalo1D {
  double min = 0, max = 0;
  TIntervalo1D() {}
  // Stores the smaller value as minimum.
  TIntervalo1D(double a, double b) : min(a < b ? a : b), max(a < b ? b : a) {}
};

// Maps a to c and b to d. When |(a - b)(c - d)| < 1e-5 every value maps to 0.
// A map not yet initialised is the identity.
struct TTranformacionIntervals {
  double escala = 1, offset = 0;
  TTranformacionIntervals() {}
  TTranformacionIntervals(double a, double b, double c, double d) { Init(a, b, c, d); }
  void Init(double a, double b, double c, double d);
  double Trans(double x) const { return escala * x + offset; }
  // The value that maps to y (a degenerate map has none: +-inf or NaN).
  double TransInv(double y) const { return (y - offset) / escala; }
};

// The same map for integers in fixed point: slope scaled by 2^shift.
struct TTranformacionIntervals_i {
  static constexpr int kShift = 20;
  int64_t m = 1;
  int32_t b = 0;
  int32_t shift = 16;
  TTranformacionIntervals_i() {}
  // Maps a0 to b0 and a1 to b1; a degenerate pair maps everything to 0.
  void Init(int a0, int a1, int b0, int b1);
  // A product beyond 64 bits is computed exactly rather than wrapping.
  int Trans(int x) const { return static_cast<int>(static_cast<int64_t>((static_cast<__int128>(m) * x) >> shift)) + b; }
};

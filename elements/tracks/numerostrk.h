#pragma once
// Numbers read from the words of a TRK line. Unreadable and non-finite words
// read as 0 and values are held to their type's range, so a hostile line
// can plant neither NaN nor an out-of-range conversion in a track.

#include <cmath>

#include "foundation/text/dstring.h"

namespace numeros_trk {

inline double Numero(const CDString& w) {
  const double v = w.atof();
  return std::isfinite(v) ? v : 0.0;
}

inline int Entero(const CDString& w) {
  const double v = Numero(w);
  if (v > 2147483647.0) return 2147483647;
  if (v < -2147483648.0) return -2147483647 - 1;
  return int(v);
}

inline float Float(const CDString& w) {
  const double v = Numero(w);
  return v > 3.0e38 ? 3.0e38f : v < -3.0e38 ? -3.0e38f : float(v);
}

}  // namespace numeros_trk

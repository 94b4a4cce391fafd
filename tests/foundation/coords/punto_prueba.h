#pragma once
// Stored positions for the coordinate tests.

#include "foundation/maths/geopoints.h"

// A stored position at lon, lat (degrees) and altitude.
inline TPuntoCoord P(double lon, double lat, float alt = 0) {
  TPuntoCoord p;
  p.Set_x(lon);
  p.Set_y(lat);
  p.SetAltura(alt);
  return p;
}

// The step of a stored coordinate, degrees.
constexpr double kUnidad = TPuntoCoord::kGradosPorUnidad;
// The semi-major axis of WGS 84, the built-in working datum, metres.
constexpr double kA = 6378137.0;

// Distances along the points.

#include <algorithm>
#include <cmath>

#include "elements/tracks/track/track.h"
#include "foundation/coords/distancias.h"

namespace {

double Tramo(const TPuntoCoord& a, const TPuntoCoord& b) {
  const double d = Distancia(a, b, DISTANCIA_POR_DEFECTO);
  return d > 0.0 ? d : 0.0;
}

}  // namespace

double TTrack::Distancia_Hasta(int i) const {
  double d = 0.0;
  for (int k = 1; k <= i && k < NumPuntos(); ++k) d += Tramo(Punto(k - 1).coord, Punto(k).coord);
  return d;
}


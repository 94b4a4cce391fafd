#pragma once
// UTM zones and points (the classes are in maths/geopoints.h) and the
// projected point with a named zone that zoned grids exchange.

#include "foundation/maths/geopoints.h"
#include "foundation/text/dstring.h"

// -1 / 1 by zone number, then by easting; 0 when both are equal.
int Compara_UTMX(const TPuntoUTM& a, const TPuntoUTM& b);
// By northing only; zones are not looked at.
int Compara_UTMY(const TPuntoUTM& a, const TPuntoUTM& b);
// a, taking b's easting and zone when b lies west (east) of it; the
// northing and altitude stay a's.
TPuntoUTM minimo_UTMX(const TPuntoUTM& a, const TPuntoUTM& b);
TPuntoUTM maximo_UTMX(const TPuntoUTM& a, const TPuntoUTM& b);

// A projected point whose zone is a text, with its hemisphere (true =
// north). A new point is (-1, -1, -1), no zone, south.
class TPuntoProyZona : public vector3D {
 public:
  DString zona;
  bool norte = false;

  TPuntoProyZona() = default;
  TPuntoProyZona(const TPuntoProyZona&) = default;
  TPuntoProyZona& operator=(const TPuntoProyZona&) = default;
  ~TPuntoProyZona() override = default;

  // x = y = z = 0; zone and hemisphere kept.
  void InitZero() { x = y = z = 0; }
  // The zone text as an integer (0 when empty).
  int NumeroZona() const { return zona.atoi(); }
};

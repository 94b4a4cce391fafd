#pragma once
// Comparisons over stored positions (the class is in maths/geopoints.h).

#include "foundation/coords/puntoutm.h"
#include "foundation/maths/geopoints.h"

// -1, 0, 1 by the raw longitude (latitude) words.
int Compara_CoordX(const TPuntoCoord& a, const TPuntoCoord& b);
int Compara_CoordY(const TPuntoCoord& a, const TPuntoCoord& b);
// c in UTM (configured datum) against u: by Compara_UTMX (zone, then
// easting), or by northing alone.
int Compara_CoordX(const TPuntoUTM& u, const TPuntoCoord& c);
int Compara_CoordY(const TPuntoUTM& u, const TPuntoCoord& c);

#include "elements/polylines/polilineacoords.h"

void TPolilineaCoords::Anyade(const TPuntoCoord& p) { puntos.Anyade(p, -1); }

void TPolilineaCoords::Vacia() { puntos.Vacia(); }

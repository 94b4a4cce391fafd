#pragma once
// TPolilineaCoords: a line of stored positions with its kind byte. This is
// the part the elevation models and route profiles fill and read: the
// points in order. Planar points, rings and searching come with the
// polylines' own model.

#include <cstdint>

#include "foundation/maths/geopoints.h"
#include "foundation/text/vectors.h"

class TPolilineaCoords {
 public:
  static constexpr uint8_t kPoligono = 3;
  static constexpr uint8_t kLinea = 4;
  static constexpr uint8_t kPunto = 9;

  uint8_t tipo = kLinea;
  VectorS<TPuntoCoord> puntos{16, -100};

  int Numero() const { return puntos.Numero(); }
  TPuntoCoord& operator[](int i) { return puntos[puntos.Base() + i]; }
  const TPuntoCoord& operator[](int i) const { return puntos[puntos.Base() + i]; }
  void Anyade(const TPuntoCoord& p);
  void Vacia();
};

#pragma once
// The geographic and grid point types that the UTM formulas and the geometry
// on stored positions work with. They live here, below the coordinate
// subsystem, because the formulas need them.
// The coordinate subsystem owns the rest of these classes' members.

#include <cstdint>

#include "foundation/maths/vectors.h"

// A UTM zone: the zone number (1..60; 0 = none) and the latitude band letter
// (0 = none). Two bytes, in this order.
class TZona {
 public:
  int8_t numero = 0;
  char letra = 0;

  TZona() = default;

  // Bands 'A' to 'M' are southern: their northings carry 10000000 m.
  bool Es_Sur() const { return letra >= 'A' && letra <= 'M'; }
  // Zone numbers only; the band letters are ignored.
  bool operator==(const TZona& z) const { return numero == z.numero; }
  bool operator!=(const TZona& z) const { return numero != z.numero; }
  // 8-degree bands, each open below and closed above: the equator is in
  // band M; above 84 is 'Z', -80 and below 'A'. A NaN leaves the letter.
  void Set_Letra_Grados(double latitud);
};

// Longitude in x, latitude in y (degrees, east and north positive) and an
// altitude in metres. A new point is (-1, -1), altitude 0.
class TPuntoGrados : public vector2D {
 public:
  float altura = 0;

  TPuntoGrados() {}
  TPuntoGrados(double lon, double lat) : vector2D(lon, lat) {}

  // The degree sign of coordinate texts, U+00BA: two UTF-8 bytes when the
  // program's code page is 65001, the byte 0xBA otherwise. Chosen at the
  // first call and kept.
  static const char* CharGrados();
};

// Easting in x and northing in y (metres), the zone, and an altitude in
// metres (-9999 = unknown, the value of a new point).
class TPuntoUTM : public vector2D {
 public:
  TZona zona;
  float altura = -9999.0f;

  TPuntoUTM() : vector2D(0.0, 0.0) {}
  // Easting and northing from v, altitude 0; the zone is kept.
  TPuntoUTM& operator=(const vector2D& v) {
    x = v.x;
    y = v.y;
    altura = 0;
    return *this;
  }
  // When z's number differs from the point's, re-expresses the point in z
  // (configured datum); equal numbers change nothing. A failed move is
  // logged and leaves the point as the conversion left it.
  void Set_Zona_UTM(const TZona& z);
};

// The stored position: longitude and latitude as signed 32-bit fixed-point
// angles (2^31 units per turn) in the working datum, an altitude and an
// auxiliary slot. A new position is empty.
class TPuntoCoord {
 public:
  // One fixed-point unit in degrees, and units per degree.
  static constexpr double kGradosPorUnidad = 1.6763806343078613e-07;
  static constexpr double kUnidadesPorGrado = 5965232.355555556;

  TPuntoCoord() = default;

  double Get_x() const { return lon * kGradosPorUnidad; }
  double Get_y() const { return lat * kGradosPorUnidad; }
  // Degrees rounded to units (RoundInt); the caller keeps them within 360.
  void Set_x(double grados) { lon = RoundInt(grados * kUnidadesPorGrado); }
  void Set_y(double grados) { lat = RoundInt(grados * kUnidadesPorGrado); }
  float GetAltura() const { return altura; }
  void SetAltura(float a) { altura = a; }
  bool EsNULL() const { return lat >= 0x7FFFFFF0; }
  // The angle words only; altitude and auxiliary value are ignored.
  bool operator==(const TPuntoCoord& c) const { return lon == c.lon && lat == c.lat; }
  bool operator!=(const TPuntoCoord& c) const { return !(*this == c); }
  void Vacia() {
    lat = 0x7FFFFFFF;
    lon = 0;
  }

  // Degrees and altitude; no datum shift takes place. Always true.
  bool A_Grados(TPuntoGrados& g, int datum) const;
  // To UTM in the datum given (-1: configured), in the zone of the
  // longitude. Always true: a failed conversion is logged.
  bool A_UTM(TPuntoUTM& u, int datum) const;
  // From a UTM point in its own zone and the configured datum; the altitude
  // is u's. A point the grid cannot convert leaves the position empty.
  TPuntoCoord& operator=(const TPuntoUTM& u);
  TPuntoCoord(const TPuntoCoord&) = default;
  TPuntoCoord& operator=(const TPuntoCoord&) = default;

 private:
  float altura = 0;
  // The first 32 bits hold a float (NaN in a new position: all bits set).
  uint32_t datoAux[2] = {0xFFFFFFFFu, 0xFFFFFFFFu};
  int32_t lon = 0;
  int32_t lat = 0x7FFFFFFF;
};

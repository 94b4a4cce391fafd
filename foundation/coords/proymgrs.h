#pragma once
// MGRS as a coordinate display system: UTM arithmetic with the text form
// "31U DQ 48251 11932" (zone and band, the two letters of the 100 km
// square, five-digit easting and northing within it).

#include <cstdint>

#include "foundation/coords/proyutm.h"

// One coordinate split at 100 km.
class TPuntoMGRS {
 public:
  int32_t metros = 0;  // within the 100 km square, 0..99999
  int32_t indice = 0;  // whole 100 km from the false origin, modulo 100
};

class TProyeccionMGRS : public TProyeccionUTM {
 public:
  // Square letters: A to Z without I and O.
  static constexpr const char* kLetras = "ABCDEFGHJKLMNPQRSTUVWXYZ";
  // Latitude bands C to X without I and O; X covers 72 to 84.
  static constexpr const char* kBandas = "CDEFGHJKLMNPQRSTUVWXX";

  // Zone 0, northern; code 41, "MGRS".
  TProyeccionMGRS();

  const char* Nombre_Trad() const override;
  bool Proyeccion_Con_Sistema_Publico() const override { return true; }
  bool Proyeccion_Publica(bool) const override { return true; }
  bool Usa_Coords_Str() const override { return true; }
  // Appends the text of a zoned point (zone text such as "31U"). Bits of
  // `partes` (0 = all): 4 zone and letters, 1 easting, 2 northing; asked
  // alone, 1 and 2 carry their square letter in front. False, nothing
  // appended, for a point whose values are not finite metres.
  bool Proy_a_Str(const TPuntoProyZona& p, DString& s, int partes) const override;
  // Reads "31UDQ4825111932" (blanks anywhere, a one-digit zone allowed).
  // Sets the zone text, x and y; not z nor the hemisphere. False for a zone
  // outside 1..60, a band or square letter that MGRS does not use there, or
  // digits that are missing, not digits or more than five per coordinate.
  bool Str_a_Proy(const DString& s, TPuntoProyZona& p) const override;
  TProyeccionVirtual* Crea_Copia() const override;

  // Whole metres (any value) into square index and metres; values below
  // zero wrap as the southern false northing does.
  void MGRSdigits(int valor, TPuntoMGRS& out) const;
  // Column and row letters of a square; 0 for an index outside the
  // alphabet (zone 0).
  void MGRSletters(int zona, int indiceEste, int indiceNorte, char& columna, char& fila) const;
  // Median latitude of a band letter; -2000 when it is none.
  int zdlMedianLat(char banda) const;
};

#pragma once
// A coordinate held in the system the user chose: geographic degrees (1),
// UTM with its zone (0) or the x and y of a catalogue projection (any other
// code). Dialogs, calibration points and coordinate rectangles keep it while
// the user reads or types values; it converts itself between systems and to
// and from the stored position.

#include <cstdint>

#include "foundation/maths/geopoints.h"
#include "foundation/maths/vectors.h"

class TPuntoCoordE {
 public:
  // Geographic, x = 200, y = 0: not filled.
  TPuntoCoordE() : xy(200.0, 0.0) {}
  TPuntoCoordE(const TPuntoCoordE&) = default;
  TPuntoCoordE& operator=(const TPuntoCoordE&) = default;
  // As the assignment from a stored position; the text is not used.
  TPuntoCoordE(const TPuntoCoord& p, const char* texto);
  // Geographic from the position's angles and altitude; the zone is kept.
  TPuntoCoordE& operator=(const TPuntoCoord& p);
  TPuntoCoordE& operator=(const TPuntoGrados& g);
  // UTM: easting, northing, zone and altitude.
  TPuntoCoordE& operator=(const TPuntoUTM& u);

  double Get_x() const { return xy.x; }
  double Get_y() const { return xy.y; }
  void Set_x(double v) { xy.x = v; }
  void Set_y(double v) { xy.y = v; }
  void Set_xy(const vector2D& v) { xy.x = v.x; xy.y = v.y; }
  void Set_xy(const vector2Df& v) { xy.x = v.x; xy.y = v.y; }
  void Get_xy(vector2D& v) const { v.x = xy.x; v.y = xy.y; }
  float GetAltura() const { return altura; }
  void SetAltura(double a) { altura = static_cast<float>(a); }
  int GetTipoCoord() const { return tipo; }
  const TZona& GetZona() const { return zona; }

  // Geographic (-300, -200); altitude and zone kept.
  void Vacia();
  // Geographic: |x| < 190 and |y| < 100; other systems: |x| or |y| above
  // 0.001.
  bool Rellenado() const;
  // Same system and both differences, in single precision, within 1e-7.
  // Altitude and zone are ignored.
  bool operator==(const TPuntoCoordE& o) const;
  bool operator!=(const TPuntoCoordE& o) const { return !(*this == o); }
  bool Es_Region_Polar() const { return false; }

  // Without `convert` only the system code changes. With it, x and y are
  // converted (datum -1: working). A code the catalogue does not know gives
  // x = y = 0 and true; a formula that fails gives false with x = y = 0 and
  // the old code. The code is kept in 8 bits: codes above 127 read back
  // negative and match no catalogue entry.
  bool Set_Tipo_Coords(EProyeccion sistema, bool convert, int datum);
  // False when the system has no catalogue entry or its formula fails.
  bool A_Grados(TPuntoGrados& g, int datum) const;
  // False when the coordinate cannot be put in the grid; u is then a new,
  // empty UTM point rather than whatever the failed step left.
  bool A_UTM(TPuntoUTM& u, int datum) const;
  // The stored position; an empty one when the conversion fails.
  TPuntoCoord coord(int datum) const;
  // p = coord(datum); false when the conversion to degrees failed.
  bool A_PuntoCoord(TPuntoCoord& p, int datum) const;
  // Moves the coordinate between datums (-1: working), keeping its system;
  // a UTM coordinate takes the natural zone of the shifted position. Any
  // failure, or a latitude beyond 89.9 degrees, leaves it unchanged.
  void Convierte_Datum(int desde, int hasta);
  // With `convert`: to UTM (working datum), moved into `z`, stored as UTM.
  // Without: only the zone field.
  void Set_Zona_UTM(const TZona& z, bool convert);
  // Clamp into the system's range: geographic to +-180 / +-90; UTM
  // northings to 9886784 and zone numbers to 1..60 (zone 0 stays).
  void Asegura_LimitesX();
  void Asegura_LimitesY();

  // The western (eastern) of two coordinates in any systems; b is
  // converted into a's system first, and a copy of a is the answer when
  // that fails.
  static TPuntoCoordE minimo_CoordX(const TPuntoCoordE& a, const TPuntoCoordE& b);
  static TPuntoCoordE maximo_CoordX(const TPuntoCoordE& a, const TPuntoCoordE& b);
  // The smaller (larger) y, b taken into a's system; a.y when that fails.
  static double minimo_CoordY(const TPuntoCoordE& a, const TPuntoCoordE& b);
  static double maximo_CoordY(const TPuntoCoordE& a, const TPuntoCoordE& b);

 private:
  vector2D xy;
  float altura = 0;
  int8_t tipo = 1;
  TZona zona;
};

// -1, 0, 1 by eastward position; coordinates of different systems go
// through UTM in the working datum (zone first, then easting).
int Compara_CoordX(const TPuntoCoordE& a, const TPuntoCoordE& b);
// -1, 0, 1 by y within one non-UTM system; otherwise by UTM northing,
// zones not looked at.
int Compara_CoordY(const TPuntoCoordE& a, const TPuntoCoordE& b);

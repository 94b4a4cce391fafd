#pragma once
// The extent of elements, views, queries and jobs: two corners, each a
// coordinate in its own system, and a filled flag. Corners are geographic
// until a growth with a margin turns them into UTM. Longitudes never wrap
// at +-180: a rectangle grown across the antimeridian covers every longitude
// between its points.
// Sizes are metres, angles degrees; conversions use the working datum.

#include "foundation/coords/puntocoorde.h"

class TProyeccion;
class TRectCoordf;
class TRectCoordi;
struct TRectIGd;
template <class T>
class VectorS;

class TRectCoord {
 public:
  TPuntoCoordE extremoSW;  // smaller x and y; lowest altitude taken in
  TPuntoCoordE extremoNE;  // larger x and y; highest altitude taken in
  bool lleno = false;

  // Empty.
  TRectCoord() = default;
  // The two positions as geographic corners, clamped and put in order.
  TRectCoord(const TPuntoCoord& p1, const TPuntoCoord& p2);
  TRectCoord(const TRectCoord&) = default;
  TRectCoord& operator=(const TRectCoord&) = default;

  // Same flag and equal corners (also when both are empty).
  bool operator==(const TRectCoord& r) const;
  bool operator!=(const TRectCoord& r) const { return !(*this == r); }

  // Clears the flag; the corners keep their values but mean nothing.
  void Vacia() { lleno = false; }
  // Both corners' y into their system's range.
  void Asegura_Limites();
  // South-west corner west and south of the north-east one.
  void Normalizate();
  // Geographic corners, or UTM corners more than two zones apart: sizes
  // and centre are then worked out in degrees.
  bool Enorme() const;

  // Takes the position in. With `check` an implausible position is
  // ignored. A margin of 0.1 m or more grows every side by it and leaves
  // UTM corners.
  void Incrementa(const TPuntoCoord& p, double margen = 0, bool check = true);
  void Incrementa(const TPuntoCoordE& e, double margen = 0, bool check = true);
  void Incrementa(const TPuntoUTM& u);
  // Take in the other's corners; false (nothing changed) when it is empty.
  bool Incrementa(const TRectCoord& r);
  bool Incrementa(const TRectCoordf& r);
  bool Incrementa(const TRectCoordi& r);

  // Borders included. An empty rectangle contains nothing.
  bool Punto_Interior(const TPuntoCoord& p) const;
  // r strictly inside, by the raw corner values; false when either is empty.
  bool Rect_Interior(const TRectCoord& r) const;
  // Overlap, touching borders included; false when either is empty.
  bool Rect_Contacto(const TRectCoord& r) const;
  bool Rect_Contacto(const TRectCoordf& r) const;
  bool Rect_Contacto(const TRectCoordi& r) const;

  // False when empty or a conversion fails.
  bool PuntoCentral(TPuntoCoord& out) const;
  // Mean of the north-west and south-east corners' angles.
  TPuntoCoord Centro() const;
  TPuntoCoord ExtremoSW() const;
  TPuntoCoord ExtremoNE() const;
  TPuntoCoord ExtremoNW() const;
  TPuntoCoord ExtremoSE() const;

  // Metres; -1 when a conversion fails. The flag is not read.
  double Ancho() const;
  // Metres; 0 when empty, -1 when a conversion fails.
  double Alto() const;
  // The larger of the two; 0 when empty.
  double Tamanyo() const;
  // Between the lowest and the highest altitude taken in.
  double Tamanyo_Vertical() const;
  // Filled, and narrower and lower than 50 m.
  bool Solo_1_Punto() const;

  // Every side grown by `margen` metres (degrees on a 6300 km sphere for
  // non-UTM corners).
  void Expandete(float margen);
  void ExpandeteXY(double dx, double dy);
  void Despazate(double dx, double dy);
  // UTM corners moved into `zona`; other systems are left alone.
  void Cambia_USO(const TZona& zona);
  bool Llega_Polos() const;
  // Latitudes (longitudes) clamped; the corners become geographic. Nothing
  // changes when a corner cannot be put in degrees.
  void Excluye_Polos(double margen);
  void Excluye_Lats(double a, double b);
  void Excluye_Longs(double a, double b);
  // One edge moved to the position.
  void SetExtremoW(const TPuntoCoord& p);
  void SetExtremoE(const TPuntoCoord& p);
  void SetExtremoN(const TPuntoCoord& p);
  void SetExtremoS(const TPuntoCoord& p);
  // -180..180, -90..90, filled; the corners' systems are not changed.
  void SetAllWorld();
  void Convierte_Datum(int desde, int hasta);

  // West, south, east, north in WGS 84 degrees; zeros when empty.
  void Exporta_LatLon84(double& w, double& s, double& e, double& n) const;
  // x from west to east, y from south to north.
  void Exporta_LatLon84(TRectIGd& r) const;
  // The corners from WGS 84 bounds, as given (not put in order); filled.
  void Importa_LatLon84(double w, double s, double e, double n);
  // From projected bounds in `datum`; the rectangle is emptied first.
  // False when a corner cannot be unprojected.
  bool Importa_Rect(const TRectIGd& r, const TProyeccion& proy, int datum);
  // The projected bounds of the two corners; false, r untouched, when
  // either cannot be projected.
  bool Exporta_Rect(TRectIGd& r, const TProyeccion& proy) const;
  // The corners' own x and y, in order.
  void Exporta_Rect_Dir(TRectIGd& r) const;
  // South-west, south-east, north-east, north-west.
  void Exporta_Perimetro(TPuntoCoord* puntos) const;
  // The closed projected outline with z = 0: south-west, south-east,
  // north-east, north-west and south-west again. The polyline (a 3D
  // polyline: Vacia, Anyade(vector3D&, int)) is emptied first and stays
  // empty when a corner cannot be projected.
  template <class TPolilinea>
  void Exporta_Perimetro(TPolilinea& pol, const TProyeccion& proy) const {
    vector3D v[5];
    pol.Vacia();
    if (!Perimetro_Proyectado(v, proy)) return;
    for (vector3D& p : v) pol.Anyade(p, -1);
  }
  // First point where the segment a-b meets the projected border.
  bool Interseccion(const TPuntoCoord& a, const TPuntoCoord& b, TPuntoCoord& out, const TProyeccion& proy) const;

  // This keeps the west (south) half of its longer side, `otro` gets the
  // other half. Both end with geographic corners.
  void Divide_Mitad(TRectCoord& otro);
  // Appends boxes that tile the rectangle, about n of them, row by row from
  // the south, west to east; at least one for a filled rectangle.
  void Divide_en_Cajas(VectorS<TRectCoord>& lista, int n) const;
  // Metres from p to the centre; -1 inside or without a centre.
  float Distancia(const TPuntoCoord& p) const;

 private:
  bool Perimetro_Proyectado(vector3D (&v)[5], const TProyeccion& proy) const;
};

// The overlap of a and b in the projection's plane, geographic corners;
// empty when they do not meet (shared edges meet).
TRectCoord Interseccion_Rect_Coord(const TRectCoord& a, const TRectCoord& b, const TProyeccion& proy);

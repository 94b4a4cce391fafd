#pragma once
// Polygons of double points (clipping against rectangles, vertex directions,
// point-in-polygon), owners of clipper polygon records (boolean operations,
// growing, hole removal) and quadrilaterals of four double corners.

#include "foundation/maths/rect_ig.h"
#include "foundation/maths/vectors.h"
#include "foundation/text/vectors.h"

struct gpc_polygon;
struct gpc_tristrip;
class TRect4d;

// Closed polygon: the edge from the last point back to the first closes it.
class TPoligono2D : public VectorS<vector2D> {
 public:
  // Empty, room for 1000 points, growing by 1000.
  TPoligono2D() : VectorS<vector2D>(1000, 1000) {}
  // The four corners of q, in corner order.
  explicit TPoligono2D(const TRect4d& q);
  TPoligono2D(const TPoligono2D&) = delete;
  // Copies the other's points in order, empty slots skipped.
  TPoligono2D& operator=(const TPoligono2D& other);

  // Clips against R into out (emptied first; it owns the pieces afterwards).
  // True when at least one piece remains.
  bool Inteseccion_Rect(const TRectIGd& R, VectorP<TPoligono2D>& out) const;
  // A unit direction at vertex i pointing away from both neighbours (the
  // perpendicular of the incoming edge at a straight vertex); the result of
  // the final normalisation.
  bool CalculaBisectriz(int i, vector2D& b) const;
  // The same direction turned out of the polygon; true when it was reversed.
  bool CalculaBisectrizOut(int i, vector2D& b) const;
  // Even-odd test by a ray toward beyond the upper-right corner of the
  // bounding box; a ray through a vertex counts once (half-open edges).
  bool Punto_Interior(const vector2D& p) const;

 private:
  const vector2D& P(int i) const { return (*this)[Base() + i]; }
};

// Owner of one clipper polygon record (and, once built, its triangle strips).
// Every array comes from malloc, as the clipper releases them with free.
class Tgpc_polygon {
 public:
  Tgpc_polygon();
  ~Tgpc_polygon();
  Tgpc_polygon(const Tgpc_polygon&) = delete;
  Tgpc_polygon& operator=(const Tgpc_polygon&) = delete;

  // n contours of counts[i] points each (values unset), no hole flags.
  void Crea(int n, const int* counts);
  void Anyade(int i, int j, const vector2D& v) { SetPoint(i, j, v); }
  void SetPoint(int i, int j, const vector2D& v);
  // Contours, else strips, else 0.
  int Num_Contours() const;
  int Num_Points(int i) const;
  // From the strips when there are any, else from the contours.
  void GetPoint(int i, int j, vector2D& v) const;
  bool EsHole(int i) const;
  // One contour: (left, top), (right, top), (right, bottom), (left, bottom).
  void CreaRect(const TRectIGd& R);
  // Bounding rectangle of all points; R untouched when there are none.
  void GetRectExterior(TRectIGd& R) const;
  // Moves every point by d along its outward vertex direction; outer
  // contours grow, holes shrink.
  void Inflate(double d);
  void ConvertToTristrip();
  void Free_TT();
  void Swap(Tgpc_polygon& other);

  gpc_polygon* Poligono() { return poly_; }

 private:
  void Libera();

  gpc_polygon* poly_;
  gpc_tristrip* tt_ = nullptr;
};

// result (empty) = subject op clip; op 0 difference, 1 intersection,
// 2 exclusive or, 3 union. Always true.
bool gpc_polygon_clip(int op, Tgpc_polygon& subject, Tgpc_polygon& clip, Tgpc_polygon& result);

// Replaces every polygon with a hole by hole-free pieces, cutting each at the
// mean height of its first hole (lower piece, then upper piece, appended).
// Throws "Error !!!!" when that height is not inside the grown bounding box.
void Elimina_Holes(VectorP<Tgpc_polygon>& list);

class TRect4d {
 public:
  vector2D p[4];

  TRect4d() {}
  // 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left.
  void Importa(const TRectIG& r);
  // a, (a.x, b.y), b, (b.x, a.y).
  void Set_Extremos(const vector2D& a, const vector2D& b);
  // Corners rounded with RoundInt; spans the smallest to the largest.
  void Rect_Excrito(TRectIG& r) const;
  void Rect_Excrito(TRectIGd& r) const;
  void Rect_Inscrito(TRectIG& r) const { Rect_Excrito(r); }
  // The bounding rectangle's centre and aspect with the quadrilateral's area.
  void Rect_Medio(TRectIG& r) const;
  // Signed: corners in Importa's order on a y-down rectangle give a negative area.
  double Area() const;
};

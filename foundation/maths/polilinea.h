#pragma once
// Open 2D polylines: edge i joins point i-1 to point i.

#include "foundation/maths/segments.h"
#include "foundation/text/vectors.h"

class TPoliLinea2D : public VectorP<vector2D> {
 public:
  // Empty, owning, room for 30 points, growing by 30.
  TPoliLinea2D() : VectorP<vector2D>(30, 30, true) {}
  TPoliLinea2D(const TPoliLinea2D&) = delete;
  TPoliLinea2D& operator=(const TPoliLinea2D&) = delete;

  using VectorP<vector2D>::Anyade;
  using VectorP<vector2D>::operator<<;
  // Appends a copy of p.
  void Anyade(const vector2D& p);
  // Appends copies of every point of other, in order.
  TPoliLinea2D& operator<<(const TPoliLinea2D& other);
  // Reverses the order of the points.
  void Invierte();
  // Appends a copy of the first point, when there is one.
  void Cierrate();
  // Counts the edges that s crosses strictly inside both (code 1): 0, 1 (X1
  // the point) or 2 (X1, X2 the first two; the walk stops there).
  int Interseccion2(const segmento2D& s, vector2D& X1, vector2D& X2) const;
};

// True at the first edge that s crosses or touches (codes 1 and 3); X holds
// the point. X may be overwritten when the result is false.
bool Interseccion(const TPoliLinea2D& poly, const segmento2D& s, vector2D& X);

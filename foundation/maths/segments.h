#pragma once
// 2D and 3D line geometry: segments as an origin and a direction, planes, and
// the intersection, projection and distance operations on them. Units are the
// caller's. Outputs an operation does not set keep their previous value.

#include "foundation/maths/intervals.h"
#include "foundation/maths/vectors.h"

class segmento2D {
 public:
  vector2D origen;
  vector2D dir;

  segmento2D() {}
  // Origin and direction, not two end points (see SetExtremos).
  segmento2D(const vector2D& o, const vector2D& d) : origen(o), dir(d) {}

  void SetExtremos(const vector2D& p1, const vector2D& p2);
  // The difference is formed in single precision.
  void SetExtremos(const vector2Df& f1, const vector2Df& f2);
  void SetPolar(const vector2D& p, double length, double angle);
  vector2D Punt1() const { return origen; }
  vector2D Punt2() const { return origen + dir; }
  // Punto_Entre_Medio(origin, P, second end, tol).
  int Punto_En_Medio(const vector2D& P, double tol) const;
  // P lies counter-clockwise of the directed segment (y up), beyond 1e-9.
  bool Esta_Derecha(const vector2D& P) const;
  // X: the foot of the perpendicular from P on the line; true when it lies
  // strictly inside the segment. A zero direction gives X = (0, 0), false.
  bool Proyeccion(const vector2D& P, vector2D& X) const;
};

// Is P between A and B: 0 no, 1 strictly between (obtuse angle A-P-B),
// 2 border (at an end within the end tolerance, or a right angle). tol > 0
// replaces the end tolerance.
int Punto_Entre_Medio(const vector2D& A, const vector2D& P, const vector2D& B, double tol);

// 0 no intersection (zero direction, or parallel and not touching within
// tol; X untouched), 1 strictly inside both, 2 the lines meet outside a
// segment, 3 touching at an end.
int Interseccion(const segmento2D& s1, const segmento2D& s2, vector2D& X, double tol);

// Overlap or touch of two intervals; R the common part.
bool Interseccion_Intervalos(const TIntervalo1D& I1, const TIntervalo1D& I2, TIntervalo1D& R);
// Overlap of two collinear segments, as a segment along s1's direction.
bool Interseccion_Segmentos_Alineados(const segmento2D& s1, const segmento2D& s2, segmento2D& out);
// s2's origin lies on s1's line (|cross| < 1e-6, not normalised).
bool Alineados(const segmento2D& s1, const segmento2D& s2);
double Separacion_Lineas_Paralelas(const segmento2D& s1, const segmento2D& s2);
// Distance to the infinite line; to the origin when the direction is zero.
double Distancia_Punto_LineaI(const vector2D& P, const segmento2D& s);
// Perpendicular distance to segment A-B when the foot lies strictly inside,
// else -1. X (optional) receives the foot.
double Distancia_Punto_Segmento(const vector2D& P, const vector2D& A, const vector2D& B,
                                vector2D* X = nullptr);
double Distancia_Punto_Segmento(const vector2D& P, const segmento2D& s, vector2D* X = nullptr);
// Full distance: perpendicular when there is a foot, else to the nearer end.
double Distancia_Punto_Segmento_X(const vector2D& P, const segmento2D& s);
// The two points where s's line cuts the circle, when the foot of the
// perpendicular from C lies on the segment within r of C.
bool Interseccion_Linea_Circulo(const segmento2D& s, const vector2D& C, double r, vector2D& X1,
                                vector2D& X2);
// How many of those points lie on the segment (0-2); with 1, X1 holds it.
int Interseccion_Segmento_Circulo(const segmento2D& s, const vector2D& C, double r, vector2D& X1,
                                  vector2D& X2);

class segmento3D {
 public:
  vector3D origen;
  vector3D dir;

  segmento3D() {}
  void SetExtremos(const vector3D& p1, const vector3D& p2);
  void SetPuntDir(const vector3D& p, const vector3D& d);
  // Two planes n.X + d = 0 whose intersection is the line.
  void GetEcuaciones(vector3D& na, double& da, vector3D& nb, double& db) const;
  // Foot of the perpendicular from P on the line; P when there is none.
  vector3D Proyeccion(const vector3D& P) const;
  // The common perpendicular of two lines; false when they are parallel.
  bool Create_Perpendicular_a(const segmento3D& s1, const segmento3D& s2);
};

class TPlano3D {
 public:
  vector3D punto;
  vector3D normal;

  TPlano3D(const vector3D& p, const vector3D& n) : punto(p), normal(n) {}
  // Normal (p2 - p1) x (p3 - p1), not normalised.
  TPlano3D(const vector3D& p1, const vector3D& p2, const vector3D& p3);
  // Unit normal n and d with n.X + d = 0.
  void GetEcuacion(vector3D& n, double& d) const;
};

bool Interseccion_Plano_Linea(const TPlano3D& plane, const vector3D& P1, const vector3D& P2,
                              vector3D& X);
double Distancia_Punto_LineaI(const vector3D& P, const segmento3D& s);

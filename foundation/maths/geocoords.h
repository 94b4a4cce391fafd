#pragma once
// Line geometry on stored positions, computed on the UTM plane of the
// working datum, in metres; and bearing helpers. Positions that must share
// a plane are put in the zone of a reference position (the query point or
// the circle's centre; for Interseccion_Coord the first end of s1). Points
// that come out are converted back from that zone. Each call converts every
// position: loops over many points should convert once and use segments.h.
//
// A mathematical angle is radians counter-clockwise from grid east; a
// bearing is radians clockwise from grid north.

#include <cstdint>

#include "foundation/maths/geopoints.h"

// Both ends of a segment, not an origin and a direction.
class TSegmentoCoord {
 public:
  TPuntoCoord p1;
  TPuntoCoord p2;

  TSegmentoCoord() = default;
  TSegmentoCoord(const TPuntoCoord& a, const TPuntoCoord& b) : p1(a), p2(b) {}

  // Punto_Entre_Medio_Coord(p1, P, p2, tol) != 0: between, or at an end.
  bool Punto_En_Medio(const TPuntoCoord& P, double tol) const;
};

// Is P between A and B, by distances in P's zone: 2 when P lies within tol
// metres (1e-10 when tol <= 0) of A or B; 1 when P is nearer to each end
// than the ends are to each other (a lens, not a strip); 0 otherwise.
int Punto_Entre_Medio_Coord(const TPuntoCoord& A, const TPuntoCoord& P, const TPuntoCoord& B, double tol);
// Interseccion of segments.h on s1.p1's plane, tol in metres. X is always
// written; for code 0 it is s1.p1.
int Interseccion_Coord(const TSegmentoCoord& s1, const TSegmentoCoord& s2, TPuntoCoord& X, double tol);
// The two points where s's line cuts the circle of r metres around C; on
// false X1 and X2 are untouched.
bool Interseccion_Linea_Circulo_Coord(const TSegmentoCoord& s, const TPuntoCoord& C, double r, TPuntoCoord& X1,
                                      TPuntoCoord& X2);
// How many of those points lie on the segment (0-2); with 1, X1 holds it.
int Interseccion_Segmento_Circulo_Coord(const TSegmentoCoord& s, const TPuntoCoord& C, double r, TPuntoCoord& X1,
                                        TPuntoCoord& X2);
// Metres from P to the line through s's ends.
double Distancia_Punto_LineaI_Coord(const TPuntoCoord& P, const TSegmentoCoord& s);
// Perpendicular metres from P to s when the foot falls strictly inside it,
// else -1; X (optional) receives the foot when the result is not negative.
// A segment shorter than 1e-5 m gives the distance to its second end, and
// its first end as the foot.
double Distancia_Punto_Segmento_Coord(const TPuntoCoord& P, const TSegmentoCoord& s, TPuntoCoord* X = nullptr);
// Q = P moved d metres in the mathematical direction a, on P's zone plane
// (even past the zone's edge); Q's altitude is 0.
void Avanza_Coord_Mat(const TPuntoCoord& P, double d, double a, TPuntoCoord& Q);

// pi/2 - a; not brought into any range.
double AnguloMat_a_Rumbo(double a);
// a - b into [-pi, pi]; pi and -pi stay.
double Diferencia_Rumbos(double a, double b);
// The same in single precision; the lower test is made in double, so a
// float -pi (just below the double -pi) comes back as +pi.
float Diferencia_Rumbos(float a, float b);
// a - b into [-180, 180] degrees.
int32_t Diferencia_Rumbos_Grados(int32_t a, int32_t b);
// Into [0, 2*pi]; 2*pi stays. Expects a finite angle.
double Normaliza_AnguloRad(double a);

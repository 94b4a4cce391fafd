#include "foundation/maths/geocoords.h"

#include <cmath>

#include "foundation/maths/angles.h"
#include "foundation/maths/segments.h"

namespace {

// The position in UTM, moved into the reference zone.
TPuntoUTM En_Zona(const TPuntoCoord& c, const TZona& zona) {
  TPuntoUTM u;
  c.A_UTM(u, -1);
  u.Set_Zona_UTM(zona);
  return u;
}

vector2D Plano(const TPuntoUTM& u) { return {u.x, u.y}; }

// A point of the reference plane back to a stored position; the altitude is
// the new TPuntoUTM's -9999.
TPuntoCoord Desde_Plano(const vector2D& v, const TZona& zona) {
  TPuntoUTM u;
  u.zona = zona;
  u.x = v.x;
  u.y = v.y;
  TPuntoCoord c;
  c = u;
  return c;
}

segmento2D Segmento_En(const TSegmentoCoord& s, const TZona& zona) {
  segmento2D seg;
  seg.SetExtremos(Plano(En_Zona(s.p1, zona)), Plano(En_Zona(s.p2, zona)));
  return seg;
}

}  // namespace

bool TSegmentoCoord::Punto_En_Medio(const TPuntoCoord& P, double tol) const {
  return Punto_Entre_Medio_Coord(p1, P, p2, tol) != 0;
}

int Punto_Entre_Medio_Coord(const TPuntoCoord& A, const TPuntoCoord& P, const TPuntoCoord& B, double tol) {
  // All three distances on P's plane: measuring each pair with each point in
  // its own zone would compare lengths from different grids across a border.
  TPuntoUTM up;
  P.A_UTM(up, -1);
  vector2D a = Plano(En_Zona(A, up.zona)), p = Plano(up), b = Plano(En_Zona(B, up.zona));
  double dAB = distancia(a, b), dPA = distancia(p, a), dPB = distancia(p, b);
  double t = tol > 0 ? tol : 1e-10;
  if (t > dPA || t > dPB) return 2;
  return (dPA < dAB && dPB < dAB) ? 1 : 0;
}

int Interseccion_Coord(const TSegmentoCoord& s1, const TSegmentoCoord& s2, TPuntoCoord& X, double tol) {
  TPuntoUTM ref;
  s1.p1.A_UTM(ref, -1);
  segmento2D a, b;
  a.SetExtremos(Plano(ref), Plano(En_Zona(s1.p2, ref.zona)));
  b = Segmento_En(s2, ref.zona);
  vector2D x = Plano(ref);
  int code = Interseccion(a, b, x, tol);
  X = Desde_Plano(x, ref.zona);
  return code;
}

bool Interseccion_Linea_Circulo_Coord(const TSegmentoCoord& s, const TPuntoCoord& C, double r, TPuntoCoord& X1,
                                      TPuntoCoord& X2) {
  TPuntoUTM uc;
  C.A_UTM(uc, -1);
  vector2D x1, x2;
  if (!Interseccion_Linea_Circulo(Segmento_En(s, uc.zona), Plano(uc), r, x1, x2)) return false;
  X1 = Desde_Plano(x1, uc.zona);
  X2 = Desde_Plano(x2, uc.zona);
  return true;
}

int Interseccion_Segmento_Circulo_Coord(const TSegmentoCoord& s, const TPuntoCoord& C, double r, TPuntoCoord& X1,
                                        TPuntoCoord& X2) {
  if (!Interseccion_Linea_Circulo_Coord(s, C, r, X1, X2)) return 0;
  bool on1 = s.Punto_En_Medio(X1, -1), on2 = s.Punto_En_Medio(X2, -1);
  if (on1 && on2) return 2;
  if (on2) X1 = X2;
  return (on1 || on2) ? 1 : 0;
}

double Distancia_Punto_LineaI_Coord(const TPuntoCoord& P, const TSegmentoCoord& s) {
  TPuntoUTM up;
  P.A_UTM(up, -1);
  return Distancia_Punto_LineaI(Plano(up), Segmento_En(s, up.zona));
}

double Distancia_Punto_Segmento_Coord(const TPuntoCoord& P, const TSegmentoCoord& s, TPuntoCoord* X) {
  TPuntoUTM up;
  P.A_UTM(up, -1);
  vector2D a = Plano(En_Zona(s.p1, up.zona)), b = Plano(En_Zona(s.p2, up.zona));
  vector2D foot;
  // Always with a foot, so the degenerate-segment shortcut never applies.
  double d = Distancia_Punto_Segmento(Plano(up), a, b, &foot);
  if (d >= 0 && X) *X = Desde_Plano(foot, up.zona);
  return d;
}

void Avanza_Coord_Mat(const TPuntoCoord& P, double d, double a, TPuntoCoord& Q) {
  TPuntoUTM u;
  P.A_UTM(u, -1);
  TPuntoUTM q;
  q.zona = u.zona;
  q = vector2D(u.x + d * std::cos(a), u.y + d * std::sin(a));
  Q = q;
}

double AnguloMat_a_Rumbo(double a) { return kPi / 2 - a; }

double Diferencia_Rumbos(double a, double b) {
  double d = a - b;
  while (d > kPi) d -= 2 * kPi;
  while (d < -kPi) d += 2 * kPi;
  return d;
}

float Diferencia_Rumbos(float a, float b) {
  const float pi = 3.1415927f, dosPi = 6.2831855f;
  float d = a - b;
  while (d > pi) d -= dosPi;
  while (static_cast<double>(d) < -kPi) d += dosPi;
  return d;
}

int32_t Diferencia_Rumbos_Grados(int32_t a, int32_t b) {
  int64_t d = static_cast<int64_t>(a) - b;  // no overflow at the extremes
  while (d > 180) d -= 360;
  while (d < -180) d += 360;
  return static_cast<int32_t>(d);
}

double Normaliza_AnguloRad(double a) {
  while (a > 2 * kPi) a -= 2 * kPi;
  while (a < 0) a += 2 * kPi;
  return a;
}

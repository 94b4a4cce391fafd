#include "foundation/maths/segments.h"

#include "foundation/maths/matrices.h"

#include <algorithm>
#include <cmath>

void segmento2D::SetExtremos(const vector2D& p1, const vector2D& p2) {
  origen = p1;
  dir = p2 - p1;
}

void segmento2D::SetExtremos(const vector2Df& f1, const vector2Df& f2) {
  origen = f1;
  dir = f2 - f1;
}

void segmento2D::SetPolar(const vector2D& p, double length, double angle) {
  origen = p;
  dir = vector2D(length * std::cos(angle), length * std::sin(angle));
}

int segmento2D::Punto_En_Medio(const vector2D& P, double tol) const {
  return Punto_Entre_Medio(origen, P, origen + dir, tol);
}

bool segmento2D::Esta_Derecha(const vector2D& P) const {
  return Producto_Vectorial(dir, origen - P) < -1e-9;
}

bool segmento2D::Proyeccion(const vector2D& P, vector2D& X) const {
  double d2 = dir.norma2();
  if (d2 < 1e-18) {
    X = vector2D(0, 0);
    return false;
  }
  // Plain orthogonal projection: the foot counts wherever P lies, on either
  // side of the line and at any distance from it.
  double t = ((P - origen) * dir) / d2;
  X = origen + dir * t;
  return Punto_En_Medio(X, -1) == 1;
}

int Punto_Entre_Medio(const vector2D& A, const vector2D& P, const vector2D& B, double tol) {
  vector2D u = A - P, v = B - P, w = A - B;
  double tol_ext = 1e-10, tol_dot = 1e-5;
  if (w.x * w.x + w.y * w.y < 1 && std::fabs(A.y) < 100) {
    tol_ext = 1e-18;
    tol_dot = 1e-12;
  }
  if (tol > 0) tol_ext = tol;
  if (std::fabs(u.x) + std::fabs(u.y) < tol_ext) return 2;
  if (std::fabs(v.x) + std::fabs(v.y) < tol_ext) return 2;
  double pe = u * v;
  if (pe < -tol_dot) return 1;
  if (pe < tol_dot) return 2;
  return 0;
}

int Interseccion(const segmento2D& s1, const segmento2D& s2, vector2D& X, double tol) {
  vector2D u1 = s1.dir, u2 = s2.dir;
  if (!u1.Normalizate() || !u2.Normalizate()) return 0;
  double cr = Producto_Vectorial(u1, u2);
  double det = -Producto_Vectorial(s1.dir, s2.dir);
  if (std::fabs(det) < 1e-8 && std::fabs(cr) < 1e-9) {
    const vector2D a1 = s1.Punt1(), a2 = s1.Punt2(), b1 = s2.Punt1(), b2 = s2.Punt2();
    if (tol > distancia(a1, b1) || tol > distancia(a1, b2)) {
      X = a1;
      return 3;
    }
    if (tol > distancia(a2, b2) || tol > distancia(a2, b1)) {
      X = a2;
      return 3;
    }
    return 0;
  }
  double t = ((s1.origen.x - s2.origen.x) * s2.dir.y - (s1.origen.y - s2.origen.y) * s2.dir.x) / det;
  X = s1.origen + s1.dir * t;
  int r1 = s1.Punto_En_Medio(X, tol), r2 = s2.Punto_En_Medio(X, tol);
  if (r1 == 0 || r2 == 0) return 2;
  if (r1 == 2 || r2 == 2) return 3;
  return 1;
}

bool Interseccion_Intervalos(const TIntervalo1D& I1, const TIntervalo1D& I2, TIntervalo1D& R) {
  const TIntervalo1D& a = I1.min < I2.max ? I1 : I2;
  const TIntervalo1D& b = I1.min < I2.max ? I2 : I1;
  if (b.min > a.max) return false;
  R.min = std::max(a.min, b.min);
  R.max = std::min(a.max, b.max);
  return true;
}

bool Interseccion_Segmentos_Alineados(const segmento2D& s1, const segmento2D& s2, segmento2D& out) {
  TIntervalo1D I1(0, s1.dir.norma());
  vector2D e1 = s2.Punt1(), e2 = s2.Punt2();
  double t1 = distancia(s1.origen, e1);
  if (s1.dir * (e1 - s1.origen) < 0) t1 = -t1;
  double t2 = distancia(s1.origen, e2);
  if (s1.dir * (e2 - s1.origen) < 0) t2 = -t2;
  TIntervalo1D I2(t1, t2), R;
  if (!Interseccion_Intervalos(I1, I2, R)) return false;
  vector2D u = s1.dir;
  if (!u.Normalizate()) return false;
  out.SetExtremos(s1.origen + u * R.min, s1.origen + u * R.max);
  return true;
}

bool Alineados(const segmento2D& s1, const segmento2D& s2) {
  return std::fabs(Producto_Vectorial(s2.origen - s1.origen, s1.dir)) < 1e-6;
}

double Separacion_Lineas_Paralelas(const segmento2D& s1, const segmento2D& s2) {
  return Distancia_Punto_LineaI(s1.origen, s2);
}

double Distancia_Punto_LineaI(const vector2D& P, const segmento2D& s) {
  segmento2D perp(P, s.dir.perpendicular());
  vector2D X = s.origen;  // a zero direction has no line: the distance is to its point
  Interseccion(s, perp, X, -1);
  return distancia(P, X);
}

double Distancia_Punto_Segmento(const vector2D& P, const vector2D& A, const vector2D& B, vector2D* X) {
  vector2D v = B - P, w = B - A;
  double lv = v.norma(), lw = w.norma();
  if (lw < 1e-5) {
    if (X) *X = A;
    return lv;
  }
  if (lv < 1e-5) {
    if (X) *X = B;
    return 0;
  }
  vector2D uv = v / lv, uw = w / lw;
  double c = std::fabs(Producto_Vectorial(uv, uw));
  if (c < 1e-6) {
    if (Punto_Entre_Medio(A, P, B, -1) == 1) {
      if (X) *X = P;
      return 0;
    }
    return -1;
  }
  double h = lv * c;
  double s = std::sqrt(std::max(0.0, lv * lv - h * h));
  vector2D F1 = B + uw * s, F2 = B - uw * s;
  vector2D F = Distancia2(F2, P) > Distancia2(F1, P) ? F1 : F2;
  if (X) *X = F;
  return Punto_Entre_Medio(A, F, B, -1) == 1 ? h : -1;
}

double Distancia_Punto_Segmento(const vector2D& P, const segmento2D& s, vector2D* X) {
  if (!X && std::fabs(s.dir.x) < 1e-7 && std::fabs(s.dir.y) < 1e-7) return distancia(P, s.origen);
  return Distancia_Punto_Segmento(P, s.origen, s.origen + s.dir, X);
}

double Distancia_Punto_Segmento_X(const vector2D& P, const segmento2D& s) {
  double d = Distancia_Punto_Segmento(P, s);
  if (d > -0.1) return d;
  return std::min(distancia(P, s.Punt1()), distancia(P, s.Punt2()));
}

bool Interseccion_Linea_Circulo(const segmento2D& s, const vector2D& C, double r, vector2D& X1,
                                vector2D& X2) {
  double L = s.dir.norma();
  if (L < 0.0001) return false;
  vector2D F;
  if (!s.Proyeccion(C, F)) return false;
  double h = distancia(F, C);
  if (h > r) return false;
  double q = std::sqrt(r * r - h * h);
  vector2D u = s.dir / L;
  X1 = F + u * q;
  X2 = F - u * q;
  return true;
}

int Interseccion_Segmento_Circulo(const segmento2D& s, const vector2D& C, double r, vector2D& X1,
                                  vector2D& X2) {
  if (!Interseccion_Linea_Circulo(s, C, r, X1, X2)) return 0;
  bool on1 = s.Punto_En_Medio(X1, -1) != 0, on2 = s.Punto_En_Medio(X2, -1) != 0;
  if (on1 && on2) return 2;
  if (on2) X1 = X2;
  return (on1 || on2) ? 1 : 0;
}

// ---- 3D ----

void segmento3D::SetExtremos(const vector3D& p1, const vector3D& p2) {
  origen = p1;
  dir = p2 - p1;
}

void segmento3D::SetPuntDir(const vector3D& p, const vector3D& d) {
  origen = p;
  dir = d;
}

void segmento3D::GetEcuaciones(vector3D& na, double& da, vector3D& nb, double& db) const {
  na = dir.Una_Perpendicular();
  nb = Producto_Vectorial(na, dir);
  na.Normalizate();
  nb.Normalizate();
  da = (-origen) * na;
  db = (-origen) * nb;
}

vector3D segmento3D::Proyeccion(const vector3D& P) const {
  vector3D X = P;
  Interseccion_Plano_Linea(TPlano3D(P, dir), origen, origen + dir, X);
  return X;
}

bool segmento3D::Create_Perpendicular_a(const segmento3D& s1, const segmento3D& s2) {
  const vector3D &d1 = s1.dir, &d2 = s2.dir, &A1 = s1.origen, &A2 = s2.origen;
  TMatriz2 M, inv;
  M.Set_Fila(0, vector2D(d1 * d2, -(d1 * d1)));
  M.Set_Fila(1, vector2D(d2 * d2, -(d1 * d2)));
  if (!M.Inversa(inv)) return false;
  vector2D ut = inv * vector2D(d1 * A1 - d1 * A2, d2 * A1 - d2 * A2);
  SetExtremos(A1 + d1 * ut.y, A2 + d2 * ut.x);
  return true;
}

TPlano3D::TPlano3D(const vector3D& p1, const vector3D& p2, const vector3D& p3)
    : punto(p1), normal(Producto_Vectorial(p2 - p1, p3 - p1)) {}

void TPlano3D::GetEcuacion(vector3D& n, double& d) const {
  n = normal;
  n.Normalizate();
  d = (-punto) * n;
}

bool Interseccion_Plano_Linea(const TPlano3D& plane, const vector3D& P1, const vector3D& P2,
                              vector3D& X) {
  vector3D n, na, nb;
  double d, da, db;
  plane.GetEcuacion(n, d);
  segmento3D s;
  s.SetExtremos(P1, P2);
  s.GetEcuaciones(na, da, nb, db);
  TMatriz3 M, inv;
  M.Set_Fila(0, n);
  M.Set_Fila(1, na);
  M.Set_Fila(2, nb);
  if (!M.Inversa(inv)) return false;
  X = inv * vector3D(-d, -da, -db);
  return true;
}

double Distancia_Punto_LineaI(const vector3D& P, const segmento3D& s) {
  vector3D X = s.origen;  // a zero direction has no line: the distance is to its point
  Interseccion_Plano_Linea(TPlano3D(P, s.dir), s.origen, s.origen + s.dir, X);
  return distancia(P, X);
}

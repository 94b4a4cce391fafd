#include "foundation/maths/transf.h"

#include "foundation/text/textlog.h"

#include <algorithm>
#include <cmath>

namespace {

vector2D EsquinaMinima(int n, const vector2D* p) {
  vector2D o = p[0];
  for (int i = 1; i < n; i++) {
    o.x = std::min(o.x, p[i].x);
    o.y = std::min(o.y, p[i].y);
  }
  return o;
}

// Solves the 4x4 system rows * (a, b, c, d) = rhs through the inverse.
bool Resuelve4(const TMatriz4& rows, const vector4D& rhs, vector4D& out) {
  TMatriz4 inv;
  if (!rows.Inversa(inv)) return false;
  out = inv * rhs;
  return true;
}

}  // namespace

bool Crea_Matriz_Transf(int n, const vector2D* src, const vector2D* dst, TModiTransf mode, TMatriz3& M) {
  if (n < 2) return false;
  if (n > 3) {
    bool ok = (n == 4 && mode == ModiTransf_Proyectiva) ? Crea_Matriz_Transf_Proyectiva4(src, dst, M)
                                                         : Crea_Matriz_Transf_MinimosCuadrados(n, src, dst, M);
    if (ok) return true;
    TextLogWrite(TextLogRoute::Report, 37001, "Error Calculando Transf. Matrix punts>=4 ", 2);
    n = 3;
  }
  if (n == 3) {
    if (Crea_Matriz_Transf_Afin3(src, dst, M)) return true;
  }
  return Crea_Matriz_Transf_2Puntos(mode, src, dst, M);
}

bool Crea_Matriz_Transf_2Puntos(TModiTransf mode, const vector2D* src, const vector2D* dst, TMatriz3& M) {
  if (mode == ModiTransf_Semejanza) return Crea_Matriz_Transf_Semejanza2(src, dst, M);
  return Crea_Matriz_Transf_Escalas2(src, dst, M);
}

bool Crea_Matriz_Transf_Semejanza2(const vector2D* src, const vector2D* dst, TMatriz3& M) {
  TMatriz4 A;
  A.Set_Fila(0, vector4D(src[0].x, -src[0].y, 1, 0));
  A.Set_Fila(1, vector4D(src[1].x, -src[1].y, 1, 0));
  A.Set_Fila(2, vector4D(src[0].y, src[0].x, 0, 1));
  A.Set_Fila(3, vector4D(src[1].y, src[1].x, 0, 1));
  vector4D r;
  if (!Resuelve4(A, vector4D(dst[0].x, dst[1].x, dst[0].y, dst[1].y), r)) return false;
  TMatriz3 m;
  m.Set_Fila(0, vector3D(r.x, -r.y, r.z));
  m.Set_Fila(1, vector3D(r.y, r.x, r.w));
  M = m;
  return true;
}

bool Crea_Matriz_Transf_Escalas2(const vector2D* src, const vector2D* dst, TMatriz3& M) {
  // An axis-parallel pair cannot give both scales: use the similarity.
  if (Puntos_Horiz_o_Vert_2(src) || Puntos_Horiz_o_Vert_2(dst)) return Crea_Matriz_Transf_Semejanza2(src, dst, M);
  TMatriz4 A;
  A.Set_Fila(0, vector4D(src[0].x, 0, 1, 0));
  A.Set_Fila(1, vector4D(src[1].x, 0, 1, 0));
  A.Set_Fila(2, vector4D(0, src[0].y, 0, 1));
  A.Set_Fila(3, vector4D(0, src[1].y, 0, 1));
  vector4D r;
  if (!Resuelve4(A, vector4D(dst[0].x, dst[1].x, dst[0].y, dst[1].y), r)) return false;
  TMatriz3 m;
  m.Set_Fila(0, vector3D(r.x, 0, r.z));
  m.Set_Fila(1, vector3D(0, r.y, r.w));
  M = m;
  return true;
}

bool Crea_Matriz_Transf_Afin3(const vector2D* src, const vector2D* dst, TMatriz3& M) {
  if (!Verifica_No_Linealidad_3(src) || !Verifica_No_Linealidad_3(dst)) return false;
  // The minimum corner is taken out before the inversion for precision with
  // large coordinates, and folded back in afterwards.
  vector2D o = EsquinaMinima(3, src);
  TMatriz3 A, inv;
  for (int i = 0; i < 3; i++) A.Set_Fila_2D(i, src[i] - o, 1);
  if (!A.Inversa(inv)) return false;
  TMatriz3 m;
  m.Set_Fila(0, inv * vector3D(dst[0].x, dst[1].x, dst[2].x));
  m.Set_Fila(1, inv * vector3D(dst[0].y, dst[1].y, dst[2].y));
  m *= TMatriz3Desp(-o);
  M = m;
  return true;
}

bool Crea_Matriz_Transf_MinimosCuadrados(int n, const vector2D* src, const vector2D* dst, TMatriz3& M) {
  vector2D o = EsquinaMinima(n, src);
  TMatrizNM A(n, 3), At(3, n);
  for (int i = 0; i < n; i++) A.Set_Fila_2D(i, src[i] - o, 1.0);
  A.Transpuesta(At);
  TMatrizNM N = At * A;
  TMatriz3 N3, inv;
  N.Asigna_A(N3);
  if (!N3.Inversa(inv)) return false;
  vectorN X(n), Y(n);
  for (int i = 0; i < n; i++) {
    X[i] = dst[i].x;
    Y[i] = dst[i].y;
  }
  vectorN ax = At * X, ay = At * Y;
  TMatriz3 m;
  m.Set_Fila(0, inv * vector3D(ax[0], ax[1], ax[2]));
  m.Set_Fila(1, inv * vector3D(ay[0], ay[1], ay[2]));
  m *= TMatriz3Desp(-o);
  M = m;
  return true;
}

bool Crea_Matriz_Transf_Proyectiva4(const vector2D* src, const vector2D* dst, TMatriz3& M) {
  double a[72], u[64], v[81];
  for (int i = 0; i < 4; i++) {
    double x = src[i].x, y = src[i].y;
    double X = std::trunc(dst[i].x), Y = std::trunc(dst[i].y);
    const double r0[9] = {0, 0, 0, -x, -y, -1, Y * x, Y * y, Y};
    const double r1[9] = {x, y, 1, 0, 0, 0, -X * x, -X * y, -X};
    std::copy(r0, r0 + 9, a + (2 * i) * 9);
    std::copy(r1, r1 + 9, a + (2 * i + 1) * 9);
  }
  if (dluav(a, 8, 9, u, v, 1e-8, 9) == -1) return false;
  // The last row of V^T spans the null space: the nine coefficients.
  const double* h = v + 8 * 9;
  if (!(std::fabs(h[8]) > 1e-12)) return false;
  TMatriz3 m;
  for (int k = 0; k < 9; k++) m.m[k] = h[k] / h[8];
  m.proyectiva = 1;
  M = m;
  return true;
}

bool Verifica_No_Linealidad_3(const vector2D* p) {
  vector2D d1 = p[0] - p[1], d2 = p[1] - p[2], d3 = p[0] - p[2];
  double l1 = d1.norma(), l2 = d2.norma(), l3 = d3.norma();
  double L = std::max({l1, l2, l3});
  if (L < 1e-9) return false;
  if (l1 / L < 0.001 || l2 / L < 0.001) return false;
  return std::fabs(Producto_Vectorial(d1 / l1, d2 / l2)) >= 0.001;
}

bool Puntos_Horiz_o_Vert_2(const vector2D* p) {
  vector2D d = p[0] - p[1];
  if (!d.Normalizate()) return true;
  return std::fabs(d.x * d.y) < 0.01;
}

bool Crea_Matriz_Transf3_3D_2D(const vector3D* P, const vector2D* q, TMatrizNM& M) {
  vector3D u = P[1] - P[0], e2 = P[2] - P[0];
  u.Normalizate();
  e2.Normalizate();
  vector3D nrm = Producto_Vectorial(u, e2);
  nrm.Normalizate();
  vector3D w = Producto_Vectorial(nrm, u);
  w.Normalizate();
  TMatrizNM Q(3, 4);
  const double f0[4] = {u.x, u.y, u.z, -(u * P[0])};
  const double f1[4] = {w.x, w.y, w.z, -(w * P[0])};
  const double f2[4] = {0, 0, 0, 1};
  Q.SetFila(0, f0);
  Q.SetFila(1, f1);
  Q.SetFila(2, f2);
  vector2D plano[3];
  for (int i = 0; i < 3; i++) {
    vectorN h(4);
    h.Fill3Dmas(P[i], 1);
    vectorN r = Q * h;
    plano[i] = vector2D(r[0], r[1]);
  }
  TMatriz3 A;
  bool ok = Crea_Matriz_Transf(3, plano, q, ModiTransf_Semejanza, A);
  TMatrizNM A3(3, 3);
  A3.Fill(A);
  M = A3 * Q;
  return ok;
}

TTransformacionRects::TTransformacionRects(const TRectIG& a, const TRectIG& b)
    : tx(a.left, a.right, b.left, b.right), ty(a.top, a.bottom, b.top, b.bottom) {}

void TTransformacionRects::Trans(const TRectIG& r, TRectIG& out) const {
  out.left = static_cast<int32_t>(tx.Trans(r.left));
  out.right = static_cast<int32_t>(tx.Trans(r.right));
  out.top = static_cast<int32_t>(ty.Trans(r.top));
  out.bottom = static_cast<int32_t>(ty.Trans(r.bottom));
}

void TTransformacionRects::Trans(const TPointIG& p, TPointIG& out) const {
  out.x = static_cast<int32_t>(tx.Trans(p.x));
  out.y = static_cast<int32_t>(ty.Trans(p.y));
}

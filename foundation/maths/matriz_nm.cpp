#include "foundation/maths/matriz_nm.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

// ---- vectorN ----

vectorN::vectorN(int32_t count) : v(count > 0 ? new double[count] : nullptr), n(count > 0 ? count : 0) {}

vectorN::vectorN(const vectorN& o) : v(o.n ? new double[o.n] : nullptr), n(o.n) {
  if (n) std::memcpy(v, o.v, sizeof(double) * n);
}

vectorN& vectorN::operator=(const vectorN& o) {
  if (this == &o) return *this;
  delete[] v;
  n = o.n;
  v = n ? new double[n] : nullptr;
  if (n) std::memcpy(v, o.v, sizeof(double) * n);
  return *this;
}

vectorN::~vectorN() { delete[] v; }

double vectorN::operator*(const vectorN& w) const {
  if (n != w.n) throw "Error en prod. escalar";
  double s = 0;
  for (int i = 0; i < n; i++) s += v[i] * w.v[i];
  return s;
}

void vectorN::Asigna_A(vector3D& p) const {
  if (n < 3) throw "Error en vectorN::Asigna_A (vector3D)";
  p = vector3D(v[0], v[1], v[2]);
}

void vectorN::Asigna_A(vector2D& p) const {
  if (n < 2) throw "Error en vectorN::Asigna_A (vector2D)";
  p = vector2D(v[0], v[1]);
}

void vectorN::Fill3Dmas(const vector3D& p, double w) {
  if (n != 4) throw "Error en vectorN::Fill3Dmas (vector3D)";
  v[0] = p.x;
  v[1] = p.y;
  v[2] = p.z;
  v[3] = w;
}

// ---- TMatrizNM ----

TMatrizNM::TMatrizNM(int32_t n, int32_t mc) { Init(n, mc); }

TMatrizNM::TMatrizNM(const TMatrizNM& o) { *this = o; }

TMatrizNM& TMatrizNM::operator=(const TMatrizNM& o) {
  if (this == &o) return *this;
  Init(o.filas, o.columnas);
  if (m) std::memcpy(m, o.m, sizeof(double) * filas * columnas);
  return *this;
}

TMatrizNM::~TMatrizNM() { Libera(); }

void TMatrizNM::Libera() {
  delete[] m;
  m = nullptr;
  filas = columnas = 0;
}

void TMatrizNM::Init(int32_t n, int32_t mc) {
  Libera();
  if (n <= 0 || mc <= 0) return;
  filas = n;
  columnas = mc;
  m = new double[static_cast<size_t>(n) * mc];
}

double& TMatrizNM::Elem(int i, int j) {
  if (i < 0 || i >= filas || j < 0 || j >= columnas) throw "Error en TMatrizNM::Elem";
  return m[i * columnas + j];
}

double TMatrizNM::Elem(int i, int j) const {
  if (i < 0 || i >= filas || j < 0 || j >= columnas) throw "Error en TMatrizNM::Elem";
  return m[i * columnas + j];
}

double* TMatrizNM::operator[](int i) {
  if (i < 0 || i >= filas) throw "Error en TMatrizNM::Elem";
  return m + i * columnas;
}

const double* TMatrizNM::operator[](int i) const {
  if (i < 0 || i >= filas) throw "Error en TMatrizNM::Elem";
  return m + i * columnas;
}

void TMatrizNM::SetFila(int i, const double* v) {
  if (i < 0 || i >= filas) return;
  std::memcpy(m + i * columnas, v, sizeof(double) * columnas);
}

void TMatrizNM::Set_Fila_2D(int i, const vector2D& p, double w) {
  if (i < 0 || i >= filas || columnas < 2) return;
  double* r = m + i * columnas;
  r[0] = p.x;
  r[1] = p.y;
  for (int j = 2; j < columnas; j++) r[j] = w;
}

void TMatrizNM::GetFila(int i, vectorN& v) const {
  if (v.n != columnas || i < 0 || i >= filas) throw "Error en TMatrizNM::GetFila";
  for (int j = 0; j < columnas; j++) v[j] = m[i * columnas + j];
}

void TMatrizNM::GetColm(int j, vectorN& v) const {
  if (v.n != filas || j < 0 || j >= columnas) throw "Error en TMatrizNM::GetColm";
  for (int i = 0; i < filas; i++) v[i] = m[i * columnas + j];
}

void TMatrizNM::SetTodos(double x) {
  for (int k = 0; k < filas * columnas; k++) m[k] = x;
}

bool TMatrizNM::Transpuesta(TMatrizNM& out) const {
  if (out.filas != columnas || out.columnas != filas) return false;
  for (int i = 0; i < filas; i++)
    for (int j = 0; j < columnas; j++) out.m[j * filas + i] = m[i * columnas + j];
  return true;
}

TMatrizNM TMatrizNM::operator*(const TMatrizNM& b) const {
  if (columnas != b.filas) throw "Error en TMatrizNM::operator * (const TMatrizNM &";
  TMatrizNM r(filas, b.columnas);
  for (int i = 0; i < filas; i++)
    for (int j = 0; j < b.columnas; j++) {
      double s = 0;
      for (int k = 0; k < columnas; k++) s += m[i * columnas + k] * b.m[k * b.columnas + j];
      r.m[i * b.columnas + j] = s;
    }
  return r;
}

vectorN TMatrizNM::operator*(const vectorN& v) const {
  if (columnas != v.n) throw "Error en TMatrizNM::operator * (const vectorN&";
  vectorN r(filas);
  for (int i = 0; i < filas; i++) {
    double s = 0;
    for (int k = 0; k < columnas; k++) s += m[i * columnas + k] * v[k];
    r[i] = s;
  }
  return r;
}

bool TMatrizNM::Asigna_A(TMatriz3& out) const {
  if (filas != 3 || columnas != 3) return false;
  std::memcpy(out.m, m, sizeof out.m);
  return true;
}

bool TMatrizNM::Fill(const TMatriz3& in) {
  if (filas != 3 || columnas != 3) return false;
  std::memcpy(m, in.m, sizeof in.m);
  return true;
}

void TMatrizNM::Asigna_Submatriz1(TMatrizNM& out, int i, int j) const {
  int k = 0;
  for (int f = 0; f < filas; f++) {
    if (f == i) continue;
    int c2 = 0;
    for (int c = 0; c < columnas; c++) {
      if (c == j) continue;
      out.Elem(k, c2++) = m[f * columnas + c];
    }
    k++;
  }
}

double TMatrizNM::Determinante() const {
  const TMatrizNM& a = *this;
  switch (filas) {
    case 0:
      return 1;  // the empty product
    case 1:
      return a.Elem(0, 0);
    case 2:
      return a.Elem(0, 0) * a.Elem(1, 1) - a.Elem(0, 1) * a.Elem(1, 0);
    case 3:
      return a.Elem(0, 0) * a.Elem(1, 1) * a.Elem(2, 2) + a.Elem(0, 1) * a.Elem(1, 2) * a.Elem(2, 0) +
             a.Elem(0, 2) * a.Elem(1, 0) * a.Elem(2, 1) - a.Elem(0, 2) * a.Elem(1, 1) * a.Elem(2, 0) -
             a.Elem(0, 1) * a.Elem(1, 0) * a.Elem(2, 2) - a.Elem(0, 0) * a.Elem(1, 2) * a.Elem(2, 1);
    default:
      break;
  }
  if (columnas != filas) throw "Error en TMatrizNM::Elem";
  double det = 0;
  TMatrizNM menor(filas - 1, filas - 1);
  for (int j = 0; j < filas; j++) {
    Asigna_Submatriz1(menor, 0, j);
    double t = m[j] * menor.Determinante();
    det += (j % 2) ? -t : t;
  }
  return det;
}

bool TMatrizNM::Inversa(TMatrizNM& out) const {
  if (filas != 2 || columnas != 2 || out.filas != 2 || out.columnas != 2) return false;
  double det = m[0] * m[3] - m[1] * m[2];
  if (std::fabs(det) < 1e-12) return false;
  double k = 1.0 / det;
  out.m[0] = k * m[3];
  out.m[1] = -k * m[1];
  out.m[2] = -k * m[2];
  out.m[3] = k * m[0];
  return true;
}

bool Resuelve_Sistema_Equaciones(TMatrizNM& A, vectorN& b, vectorN& x) {
  const int n = A.filas;
  if (n != A.columnas || n <= 0 || b.n != n || x.n != n) return false;
  std::vector<double*> a(n);
  std::vector<int> perm(n);
  for (int i = 0; i < n; i++) a[i] = A.m + i * n;
  for (int k = 0; k < n - 1; k++) {
    int p = k;
    for (int i = k + 1; i < n; i++)
      if (std::fabs(a[i][k]) > std::fabs(a[p][k])) p = i;
    // Whole rows are exchanged, earlier multipliers included.
    if (p != k)
      for (int j = 0; j < n; j++) std::swap(a[k][j], a[p][j]);
    perm[k] = p;
    for (int r = k + 1; r < n; r++) {
      double mu = a[r][k] / a[k][k];
      for (int j = k + 1; j < n; j++) a[r][j] -= mu * a[k][j];
      a[r][k] = mu;
    }
  }
  for (int k = 0; k < n - 1; k++) std::swap(b[k], b[perm[k]]);
  for (int i = 1; i < n; i++) {
    double s = 0;
    for (int j = 0; j < i; j++) s += a[i][j] * b[j];
    b[i] -= s;
  }
  x[n - 1] = b[n - 1] / a[n - 1][n - 1];
  for (int i = n - 2; i >= 0; i--) {
    double s = 0;
    for (int j = i + 1; j < n; j++) s += a[i][j] * x[j];
    x[i] = (1.0 / a[i][i]) * (b[i] - s);
  }
  return true;
}

// ---- Singular value decomposition ----

namespace {

const double kCero = 1e-30;  // magnitudes at or below this count as zero

}  // namespace

void sss(double* fg, double* cs) {
  double f = fg[0], g = fg[1], r;
  if (std::fabs(f) + std::fabs(g) < kCero) {
    cs[0] = 1;
    cs[1] = 0;
    r = 0;
  } else {
    r = std::sqrt(f * f + g * g);
    double big = std::fabs(f) > std::fabs(g) ? f : g;
    if (big < 0) r = -r;
    cs[0] = f / r;
    cs[1] = g / r;
  }
  double z = 1;
  if (std::fabs(f) > std::fabs(g))
    z = cs[1];
  else if (std::fabs(cs[0]) > kCero)
    z = 1.0 / cs[0];
  fg[0] = r;
  fg[1] = z;
}

void ppp(double* a, const double* e, const double* s, double* v, int m, int n) {
  int k = std::min(m, n);
  for (int j = 0; j < k - 1; j++) {
    a[j * n + j] = s[j];
    a[j * n + j + 1] = e[j];
  }
  a[(k - 1) * n + k - 1] = s[k - 1];
  if (m < n) a[(k - 1) * n + k] = e[k - 1];
  for (int i = 0; i < n - 1; i++)
    for (int j = i + 1; j < n; j++) std::swap(v[i * n + j], v[j * n + i]);
}

namespace {

// Applies the rotation (c, s) to columns i and j of the square array x of
// order n: (xi, xj) <- (c*xi + s*xj, -s*xi + c*xj).
void RotaColumnas(double* x, int n, int i, int j, const double* cs) {
  if (cs[0] == 1.0 && cs[1] == 0.0) return;
  for (int r = 0; r < n; r++) {
    double& a = x[r * n + i];
    double& b = x[r * n + j];
    double d = cs[0] * a + cs[1] * b;
    b = -cs[1] * a + cs[0] * b;
    a = d;
  }
}

}  // namespace

int dluav(double* a, int m, int n, double* u, double* v, double eps, int ka) {
  if (m <= 0 || n <= 0) return -1;
  // Small problems (the 8 x 9 projective fit) use no heap.
  const int need = std::max(ka, std::max(m, n));
  double fijo[3][10];
  std::vector<double> dinamico;
  double *s = fijo[0], *e = fijo[1], *w = fijo[2];
  if (need > 10) {
    dinamico.assign(static_cast<size_t>(need) * 3, 0.0);
    s = dinamico.data();
    e = s + need;
    w = e + need;
  } else {
    for (auto& f : fijo) std::fill(f, f + 10, 0.0);
  }
  auto A = [&](int i, int j) -> double& { return a[i * n + j]; };
  auto U = [&](int i, int j) -> double& { return u[i * m + j]; };
  auto V = [&](int i, int j) -> double& { return v[i * n + j]; };

  // Indices below are 1-based, as in the usual statement of the method.
  int k = std::min(n, m - 1);
  int l = std::max(0, std::min(m, n - 2));
  int ll = std::max(k, l);

  // Householder bidiagonalisation: left reflections into u, right into v.
  for (int kk = 1; kk <= ll; kk++) {
    if (kk <= k) {
      double d = 0;
      for (int i = kk; i <= m; i++) d += A(i - 1, kk - 1) * A(i - 1, kk - 1);
      s[kk - 1] = std::sqrt(d);
      if (std::fabs(s[kk - 1]) > kCero) {
        double& diag = A(kk - 1, kk - 1);
        if (std::fabs(diag) > kCero) s[kk - 1] = diag < 0 ? -std::fabs(s[kk - 1]) : std::fabs(s[kk - 1]);
        for (int i = kk; i <= m; i++) A(i - 1, kk - 1) /= s[kk - 1];
        diag += 1.0;
      }
      s[kk - 1] = -s[kk - 1];
    }
    for (int j = kk + 1; j <= n; j++) {
      if (kk <= k && std::fabs(s[kk - 1]) > kCero) {
        double d = 0;
        for (int i = kk; i <= m; i++) d += A(i - 1, kk - 1) * A(i - 1, j - 1);
        d = -d / A(kk - 1, kk - 1);
        for (int i = kk; i <= m; i++) A(i - 1, j - 1) += d * A(i - 1, kk - 1);
      }
      e[j - 1] = A(kk - 1, j - 1);
    }
    if (kk <= k)
      for (int i = kk; i <= m; i++) U(i - 1, kk - 1) = A(i - 1, kk - 1);
    if (kk <= l) {
      double d = 0;
      for (int i = kk + 1; i <= n; i++) d += e[i - 1] * e[i - 1];
      e[kk - 1] = std::sqrt(d);
      if (std::fabs(e[kk - 1]) > kCero) {
        if (std::fabs(e[kk]) > kCero) e[kk - 1] = e[kk] < 0 ? -std::fabs(e[kk - 1]) : std::fabs(e[kk - 1]);
        for (int i = kk + 1; i <= n; i++) e[i - 1] /= e[kk - 1];
        e[kk] += 1.0;
      }
      e[kk - 1] = -e[kk - 1];
      if (kk + 1 <= m && std::fabs(e[kk - 1]) > kCero) {
        for (int i = kk + 1; i <= m; i++) w[i - 1] = 0;
        for (int j = kk + 1; j <= n; j++)
          for (int i = kk + 1; i <= m; i++) w[i - 1] += e[j - 1] * A(i - 1, j - 1);
        for (int j = kk + 1; j <= n; j++)
          for (int i = kk + 1; i <= m; i++) A(i - 1, j - 1) -= w[i - 1] * e[j - 1] / e[kk];
      }
      for (int i = kk + 1; i <= n; i++) V(i - 1, kk - 1) = e[i - 1];
    }
  }

  int mm = std::min(n, m + 1);
  if (k < n) s[k] = A(k, k);
  if (m < mm) s[mm - 1] = 0;
  if (l + 1 < mm) e[l] = A(l, mm - 1);
  e[mm - 1] = 0;

  // Accumulate the left transformations; u is the full m x m basis.
  const int nn = m;
  for (int j = k + 1; j <= nn; j++) {
    for (int i = 1; i <= m; i++) U(i - 1, j - 1) = 0;
    U(j - 1, j - 1) = 1;
  }
  for (int q = 1; q <= k; q++) {
    int kk = k - q + 1;
    if (std::fabs(s[kk - 1]) > kCero) {
      for (int j = kk + 1; j <= nn; j++) {
        double d = 0;
        for (int i = kk; i <= m; i++) d += U(i - 1, kk - 1) * U(i - 1, j - 1) / U(kk - 1, kk - 1);
        for (int i = kk; i <= m; i++) U(i - 1, j - 1) -= d * U(i - 1, kk - 1);
      }
      for (int i = kk; i <= m; i++) U(i - 1, kk - 1) = -U(i - 1, kk - 1);
      U(kk - 1, kk - 1) += 1.0;
      for (int i = 1; i <= kk - 1; i++) U(i - 1, kk - 1) = 0;
    } else {
      for (int i = 1; i <= m; i++) U(i - 1, kk - 1) = 0;
      U(kk - 1, kk - 1) = 1;
    }
  }
  // Accumulate the right transformations.
  for (int q = 1; q <= n; q++) {
    int kk = n - q + 1;
    if (kk <= l && std::fabs(e[kk - 1]) > kCero) {
      for (int j = kk + 1; j <= n; j++) {
        double d = 0;
        for (int i = kk + 1; i <= n; i++) d += V(i - 1, kk - 1) * V(i - 1, j - 1) / V(kk, kk - 1);
        for (int i = kk + 1; i <= n; i++) V(i - 1, j - 1) -= d * V(i - 1, kk - 1);
      }
    }
    for (int i = 1; i <= n; i++) V(i - 1, kk - 1) = 0;
    V(kk - 1, kk - 1) = 1;
  }
  for (int i = 0; i < m * n; i++) a[i] = 0;

  // Implicit-shift QR sweeps on the bidiagonal, from the bottom up.
  const int m1 = mm;
  int it = 60;
  double fg[2], cs[2];
  while (true) {
    if (mm == 0) {
      ppp(a, e, s, v, m, n);
      return 1;
    }
    if (it == 0) {
      ppp(a, e, s, v, m, n);
      return -1;
    }
    int kk = mm - 1;
    while (kk != 0 && std::fabs(e[kk - 1]) > kCero) {
      double d = std::fabs(s[kk - 1]) + std::fabs(s[kk]);
      if (std::fabs(e[kk - 1]) > eps * d)
        kk--;
      else
        e[kk - 1] = 0;
    }
    if (kk == mm - 1) {
      // The bottom value has converged: make it non-negative and sort it in.
      kk++;
      if (s[kk - 1] < 0) {
        s[kk - 1] = -s[kk - 1];
        for (int i = 1; i <= n; i++) V(i - 1, kk - 1) = -V(i - 1, kk - 1);
      }
      while (kk != m1 && s[kk - 1] < s[kk]) {
        std::swap(s[kk - 1], s[kk]);
        if (kk < n)
          for (int i = 1; i <= n; i++) std::swap(V(i - 1, kk - 1), V(i - 1, kk));
        if (kk < m)
          for (int i = 1; i <= m; i++) std::swap(U(i - 1, kk - 1), U(i - 1, kk));
        kk++;
      }
      it = 60;
      mm--;
      continue;
    }
    int ks = mm;
    while (ks > kk && std::fabs(s[ks - 1]) > kCero) {
      double d = 0;
      if (ks != mm) d += std::fabs(e[ks - 1]);
      if (ks != kk + 1) d += std::fabs(e[ks - 2]);
      if (std::fabs(s[ks - 1]) > eps * d)
        ks--;
      else
        s[ks - 1] = 0;
    }
    if (ks == kk) {
      // One QR sweep with the shift of the last 2 x 2 block.
      kk++;
      double d = std::max({std::fabs(s[mm - 1]), std::fabs(s[mm - 2]), std::fabs(e[mm - 2]),
                           std::fabs(s[kk - 1]), std::fabs(e[kk - 1])});
      double sm = s[mm - 1] / d, sm1 = s[mm - 2] / d, em1 = e[mm - 2] / d;
      double sk = s[kk - 1] / d, ek = e[kk - 1] / d;
      double b = ((sm1 + sm) * (sm1 - sm) + em1 * em1) / 2.0;
      double c = sm * em1;
      c = c * c;
      double shh = 0;
      if (std::fabs(b) > kCero || std::fabs(c) > kCero) {
        shh = std::sqrt(b * b + c);
        if (b < 0) shh = -shh;
        shh = c / (b + shh);
      }
      fg[0] = (sk + sm) * (sk - sm) - shh;
      fg[1] = sk * ek;
      for (int i = kk; i <= mm - 1; i++) {
        sss(fg, cs);
        if (i != kk) e[i - 2] = fg[0];
        fg[0] = cs[0] * s[i - 1] + cs[1] * e[i - 1];
        e[i - 1] = cs[0] * e[i - 1] - cs[1] * s[i - 1];
        fg[1] = cs[1] * s[i];
        s[i] = cs[0] * s[i];
        RotaColumnas(v, n, i - 1, i, cs);
        sss(fg, cs);
        s[i - 1] = fg[0];
        fg[0] = cs[0] * e[i - 1] + cs[1] * s[i];
        s[i] = -cs[1] * e[i - 1] + cs[0] * s[i];
        fg[1] = cs[1] * e[i];
        e[i] = cs[0] * e[i];
        if (i < m) RotaColumnas(u, m, i - 1, i, cs);
      }
      e[mm - 2] = fg[0];
      it--;
    } else if (ks == mm) {
      // A zero at the bottom of the diagonal: chase the superdiagonal up.
      kk++;
      fg[1] = e[mm - 2];
      e[mm - 2] = 0;
      for (int q = kk; q <= mm - 1; q++) {
        int i = mm + kk - q - 1;
        fg[0] = s[i - 1];
        sss(fg, cs);
        s[i - 1] = fg[0];
        if (i != kk) {
          fg[1] = -cs[1] * e[i - 2];
          e[i - 2] = cs[0] * e[i - 2];
        }
        RotaColumnas(v, n, i - 1, mm - 1, cs);
      }
    } else {
      // A zero inside the diagonal: chase its superdiagonal down.
      kk = ks + 1;
      fg[1] = e[kk - 2];
      e[kk - 2] = 0;
      for (int i = kk; i <= mm; i++) {
        fg[0] = s[i - 1];
        sss(fg, cs);
        s[i - 1] = fg[0];
        fg[1] = -cs[1] * e[i - 1];
        e[i - 1] = cs[0] * e[i - 1];
        if (i <= m) RotaColumnas(u, m, i - 1, kk - 2, cs);
      }
    }
  }
}

void damul(const double* a, const double* b, int m, int n, int k, double* c) {
  for (int i = 0; i < m; i++)
    for (int j = 0; j < k; j++) {
      double s = 0;
      for (int l = 0; l < n; l++) s += a[i * n + l] * b[l * k + j];
      c[i * k + j] = s;
    }
}

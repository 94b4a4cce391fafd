#include "foundation/maths/matrices.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

template <int N>
void Identidad(double* m) {
  for (int i = 0; i < N * N; i++) m[i] = 0;
  for (int i = 0; i < N; i++) m[i * N + i] = 1;
}

template <int N>
void Producto(const double* a, const double* b, double* c) {
  for (int i = 0; i < N; i++)
    for (int j = 0; j < N; j++) {
      double s = 0;
      for (int k = 0; k < N; k++) s += a[i * N + k] * b[k * N + j];
      c[i * N + j] = s;
    }
}

}  // namespace

// ---- TMatriz2 ----

void TMatriz2::SetIdentidad() { Identidad<2>(m); }

TMatriz2 TMatriz2::operator*(double k) const {
  TMatriz2 r;
  for (int i = 0; i < 4; i++) r.m[i] = m[i] * k;
  return r;
}

vector2D TMatriz2::operator*(const vector2D& v) const {
  return {m[0] * v.x + m[1] * v.y, m[2] * v.x + m[3] * v.y};
}

void TMatriz2::Set_Fila(int i, const vector2D& v) {
  m[i * 2] = v.x;
  m[i * 2 + 1] = v.y;
}

double TMatriz2::Determinante() const { return m[0] * m[3] - m[1] * m[2]; }

bool TMatriz2::Inversa(TMatriz2& out) const {
  double det = Determinante();
  if (std::fabs(det) < 1e-12) return false;
  double k = 1.0 / det;
  out.m[0] = k * m[3];
  out.m[1] = -k * m[1];
  out.m[2] = -k * m[2];
  out.m[3] = k * m[0];
  return true;
}

// ---- TMatriz3 ----

void TMatriz3::SetIdentidad() {
  Identidad<3>(m);
  proyectiva = 0;
}

TMatriz3 TMatriz3::operator*(const TMatriz3& b) const {
  TMatriz3 r;
  Producto<3>(m, b.m, r.m);
  r.proyectiva = (proyectiva || b.proyectiva) ? 1 : 0;
  return r;
}

TMatriz3& TMatriz3::operator*=(const TMatriz3& b) {
  *this = *this * b;
  return *this;
}

TMatriz3 TMatriz3::operator*(double k) const {
  TMatriz3 r;
  for (int i = 0; i < 9; i++) r.m[i] = m[i] * k;
  r.proyectiva = proyectiva;
  return r;
}

TMatriz3 TMatriz3::operator-(const TMatriz3& b) const {
  TMatriz3 r;
  for (int i = 0; i < 9; i++) r.m[i] = m[i] - b.m[i];
  r.proyectiva = 0;
  return r;
}

vector2D TMatriz3::operator*(const vector2D& v) const {
  if (proyectiva) return cvarT(v);
  return {m[0] * v.x + m[1] * v.y + m[2], m[3] * v.x + m[4] * v.y + m[5]};
}

vector2D TMatriz3::cvarT(const vector2D& v) const {
  double x = m[0] * v.x + m[1] * v.y + m[2];
  double y = m[3] * v.x + m[4] * v.y + m[5];
  if (proyectiva) {
    double w = m[6] * v.x + m[7] * v.y + m[8];
    x /= w;
    y /= w;
  }
  return {x, y};
}

vector3D TMatriz3::operator*(const vector3D& v) const {
  return {m[0] * v.x + m[1] * v.y + m[2] * v.z, m[3] * v.x + m[4] * v.y + m[5] * v.z,
          m[6] * v.x + m[7] * v.y + m[8] * v.z};
}

vector3D TMatriz3::fila(int i) const { return {m[i * 3], m[i * 3 + 1], m[i * 3 + 2]}; }
vector3D TMatriz3::columna(int j) const { return {m[j], m[3 + j], m[6 + j]}; }

void TMatriz3::Set_Fila(int i, const vector3D& v) {
  m[i * 3] = v.x;
  m[i * 3 + 1] = v.y;
  m[i * 3 + 2] = v.z;
}

void TMatriz3::Set_Fila_2D(int i, const vector2D& v, double w) {
  m[i * 3] = v.x;
  m[i * 3 + 1] = v.y;
  m[i * 3 + 2] = w;
}

void TMatriz3::Set_Columna(int j, const vector3D& v) {
  m[j] = v.x;
  m[3 + j] = v.y;
  m[6 + j] = v.z;
}

void TMatriz3::llena2D(const vector2D& a, const vector2D& b) {
  m[0] = a.x;
  m[3] = a.y;
  m[1] = b.x;
  m[4] = b.y;
}

TMatriz2 TMatriz3::Submatriz(int i, int j) const {
  TMatriz2 r;
  int k = 0;
  for (int f = 0; f < 3; f++) {
    if (f == i) continue;
    for (int c = 0; c < 3; c++) {
      if (c == j) continue;
      r.m[k++] = m[f * 3 + c];
    }
  }
  return r;
}

TMatriz3 TMatriz3::Transpuesta() const {
  TMatriz3 r;
  for (int i = 0; i < 3; i++)
    for (int j = 0; j < 3; j++) r.m[i * 3 + j] = m[j * 3 + i];
  r.proyectiva = proyectiva;
  return r;
}

double TMatriz3::Determinante() const {
  return m[0] * m[4] * m[8] + m[1] * m[5] * m[6] + m[2] * m[3] * m[7] - m[2] * m[4] * m[6] -
         m[1] * m[3] * m[8] - m[0] * m[5] * m[7];
}

bool TMatriz3::Inversa(TMatriz3& out) const {
  double det = Determinante();
  if (std::fabs(det) < 1e-12) return false;
  double k = 1.0 / det;
  double r[9];
  r[0] = (m[4] * m[8] - m[5] * m[7]) * k;
  r[1] = (m[2] * m[7] - m[1] * m[8]) * k;
  r[2] = (m[1] * m[5] - m[2] * m[4]) * k;
  r[3] = (m[5] * m[6] - m[3] * m[8]) * k;
  r[4] = (m[0] * m[8] - m[2] * m[6]) * k;
  r[5] = (m[2] * m[3] - m[0] * m[5]) * k;
  r[6] = (m[3] * m[7] - m[4] * m[6]) * k;
  r[7] = (m[1] * m[6] - m[0] * m[7]) * k;
  r[8] = (m[0] * m[4] - m[1] * m[3]) * k;
  std::memcpy(out.m, r, sizeof r);
  return true;
}

void TMatriz3::RedondeaZerosUnos(double eps) {
  for (double& e : m) {
    if (std::fabs(e) < eps) e = 0;
    if (std::fabs(e - 1) < eps) e = 1;
    if (std::fabs(e + 1) < eps) e = -1;
  }
}

bool Resuelve_Sistema(const TMatriz3& A, const vector3D& b, vector3D& x) {
  double det = A.Determinante();
  if (std::fabs(det) < 1e-6) return false;
  vector3D r;
  for (int k = 0; k < 3; k++) {
    TMatriz3 Ak = A;
    Ak.Set_Columna(k, b);
    r[k] = Ak.Determinante() / det;
  }
  x = r;
  return true;
}

TMatriz3Desp::TMatriz3Desp(const vector2D& t) {
  m[2] = t.x;
  m[5] = t.y;
}

TMatriz3Giro::TMatriz3Giro(double a) {
  double c = std::cos(a), s = std::sin(a);
  m[0] = c;
  m[1] = -s;
  m[3] = s;
  m[4] = c;
}

TMatrizEscala::TMatrizEscala(double s) { m[0] = m[4] = s; }

TMatriz3RodAdv::TMatriz3RodAdv(const TRectIG& a, const TRectIG& b, float angle) {
  float wa = static_cast<float>(a.Width()), wb = static_cast<float>(b.Width());
  if (wb < 1.0f) return;
  float s = wa / wb;
  TPointIG ca = a.Centro(), cb = b.Centro();
  TMatriz3 r = TMatriz3Desp(vector2D(ca.x, ca.y));
  r *= TMatrizEscala(s);
  r *= TMatriz3Giro(angle);
  r *= TMatriz3Desp(vector2D(-cb.x, -cb.y));
  static_cast<TMatriz3&>(*this) = r;
}

TMatriz3RodAvd2::TMatriz3RodAvd2(const TPointIG& c, const TRectIG& b, float angle, float zoom,
                                 TRectIG& out) {
  int32_t hw = b.Width() >> 1, hh = b.Height() >> 1;
  hw = static_cast<int32_t>(hw * zoom);
  hh = static_cast<int32_t>(hh * zoom);
  out = TRectIG(c.x - hw, c.y - hh, c.x + hw, c.y + hh);
  static_cast<TMatriz3&>(*this) = TMatriz3RodAdv(out, b, angle);
}

// ---- TMatriz4 ----

void TMatriz4::SetIdentidad() { Identidad<4>(m); }

TMatriz4 TMatriz4::operator*(const TMatriz4& b) const {
  TMatriz4 r;
  Producto<4>(m, b.m, r.m);
  return r;
}

TMatriz4& TMatriz4::operator*=(const TMatriz4& b) {
  *this = *this * b;
  return *this;
}

TMatriz4 TMatriz4::operator*(double k) const {
  TMatriz4 r;
  for (int i = 0; i < 16; i++) r.m[i] = m[i] * k;
  return r;
}

vector4D TMatriz4::operator*(const vector4D& v) const {
  vector4D r;
  for (int i = 0; i < 4; i++) r[i] = fila(i) * v;
  return r;
}

vector3D TMatriz4::operator*(const vector3D& v) const {
  vector3D r;
  for (int i = 0; i < 3; i++)
    r[i] = m[i * 4] * v.x + m[i * 4 + 1] * v.y + m[i * 4 + 2] * v.z + m[i * 4 + 3];
  return r;
}

vector4D TMatriz4::fila(int i) const { return {m[i * 4], m[i * 4 + 1], m[i * 4 + 2], m[i * 4 + 3]}; }
vector4D TMatriz4::columna(int j) const { return {m[j], m[4 + j], m[8 + j], m[12 + j]}; }

void TMatriz4::Set_Fila(int i, const vector4D& v) {
  for (int j = 0; j < 4; j++) m[i * 4 + j] = v[j];
}

namespace {

// The 2x2 sub-determinants of rows 0-1 and rows 2-3; the cofactors of the
// 4x4 matrix are built from pairs of them.
struct Subdets {
  double s0, s1, s2, s3, s4, s5, c5, c4, c3, c2, c1, c0;
  explicit Subdets(const double* a) {
    s0 = a[0] * a[5] - a[4] * a[1];
    s1 = a[0] * a[6] - a[4] * a[2];
    s2 = a[0] * a[7] - a[4] * a[3];
    s3 = a[1] * a[6] - a[5] * a[2];
    s4 = a[1] * a[7] - a[5] * a[3];
    s5 = a[2] * a[7] - a[6] * a[3];
    c5 = a[10] * a[15] - a[14] * a[11];
    c4 = a[9] * a[15] - a[13] * a[11];
    c3 = a[9] * a[14] - a[13] * a[10];
    c2 = a[8] * a[15] - a[12] * a[11];
    c1 = a[8] * a[14] - a[12] * a[10];
    c0 = a[8] * a[13] - a[12] * a[9];
  }
  double det() const { return s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0; }
};

}  // namespace

double TMatriz4::Determinante() const { return Subdets(m).det(); }

bool TMatriz4::Inversa(TMatriz4& out) const {
  Subdets d(m);
  double det = d.det();
  if (std::fabs(det) < 1e-11) return false;
  double k = 1.0 / det;
  const double* a = m;
  double r[16];
  r[0] = (a[5] * d.c5 - a[6] * d.c4 + a[7] * d.c3) * k;
  r[1] = (-a[1] * d.c5 + a[2] * d.c4 - a[3] * d.c3) * k;
  r[2] = (a[13] * d.s5 - a[14] * d.s4 + a[15] * d.s3) * k;
  r[3] = (-a[9] * d.s5 + a[10] * d.s4 - a[11] * d.s3) * k;
  r[4] = (-a[4] * d.c5 + a[6] * d.c2 - a[7] * d.c1) * k;
  r[5] = (a[0] * d.c5 - a[2] * d.c2 + a[3] * d.c1) * k;
  r[6] = (-a[12] * d.s5 + a[14] * d.s2 - a[15] * d.s1) * k;
  r[7] = (a[8] * d.s5 - a[10] * d.s2 + a[11] * d.s1) * k;
  r[8] = (a[4] * d.c4 - a[5] * d.c2 + a[7] * d.c0) * k;
  r[9] = (-a[0] * d.c4 + a[1] * d.c2 - a[3] * d.c0) * k;
  r[10] = (a[12] * d.s4 - a[13] * d.s2 + a[15] * d.s0) * k;
  r[11] = (-a[8] * d.s4 + a[9] * d.s2 - a[11] * d.s0) * k;
  r[12] = (-a[4] * d.c3 + a[5] * d.c1 - a[6] * d.c0) * k;
  r[13] = (a[0] * d.c3 - a[1] * d.c1 + a[2] * d.c0) * k;
  r[14] = (-a[12] * d.s3 + a[13] * d.s1 - a[14] * d.s0) * k;
  r[15] = (a[8] * d.s3 - a[9] * d.s1 + a[10] * d.s0) * k;
  std::memcpy(out.m, r, sizeof r);
  return true;
}

void TMatriz4::llena16(double* out) const {
  for (int r = 0; r < 4; r++)
    for (int c = 0; c < 4; c++) out[c * 4 + r] = m[r * 4 + c];
}

void TMatriz4::llena16f(float* out) const {
  for (int r = 0; r < 4; r++)
    for (int c = 0; c < 4; c++) out[c * 4 + r] = static_cast<float>(m[r * 4 + c]);
}

void TMatriz4::Lee16(const double* in) {
  for (int r = 0; r < 4; r++)
    for (int c = 0; c < 4; c++) m[r * 4 + c] = in[c * 4 + r];
}

void TMatriz4::llena16h(double* out) const { std::memcpy(out, m, sizeof m); }

void TMatriz4::SubMatrix3x3_xyt(TMatriz3& out) const {
  static const int idx[3] = {0, 1, 3};
  for (int i = 0; i < 3; i++)
    for (int j = 0; j < 3; j++) out.m[i * 3 + j] = m[idx[i] * 4 + idx[j]];
}

void TMatriz4::Lee_SubMatrix3(const TMatriz3& m3, int, int) {
  static const int idx[3] = {0, 1, 3};
  for (int i = 0; i < 3; i++)
    for (int j = 0; j < 3; j++) m[idx[i] * 4 + idx[j]] = m3.m[i * 3 + j];
}

TMatriz4Desp::TMatriz4Desp(const vector3D& t) {
  m[3] = t.x;
  m[7] = t.y;
  m[11] = t.z;
}

TMatriz4Giro::TMatriz4Giro(int axis, double a) {
  int i = 0, j = 1;
  if (axis == 0) {
    i = 1;
    j = 2;
  } else if (axis == 1) {
    i = 0;
    j = 2;
  }
  double c = std::cos(a), s = std::sin(a);
  m[i * 4 + i] = c;
  m[i * 4 + j] = -s;
  m[j * 4 + i] = s;
  m[j * 4 + j] = c;
}

TMatriz4Giro::TMatriz4Giro(const vector3D& u, double a) { Rodrigues(u, a); }

void TMatriz4Giro::Rodrigues(const vector3D& u, double a) {
  double c = std::cos(a), s = std::sin(a), t = 1 - c;
  double x = u.x, y = u.y, z = u.z;
  m[0] = t * x * x + c;
  m[1] = t * x * y - s * z;
  m[2] = t * x * z + s * y;
  m[4] = t * x * y + s * z;
  m[5] = t * y * y + c;
  m[6] = t * y * z - s * x;
  m[8] = t * x * z - s * y;
  m[9] = t * y * z + s * x;
  m[10] = t * z * z + c;
}

TMatriz4Giro::TMatriz4Giro(const vector3D& p1, const vector3D& p2, double a) {
  vector3D u = p2 - p1;
  u.Normalizate();
  TMatriz4 r;
  r *= TMatriz4Desp(p1);
  r *= TMatriz4Giro(u, a);
  r *= TMatriz4Desp(-p1);
  static_cast<TMatriz4&>(*this) = r;
}

TMatriz4Escala::TMatriz4Escala(double s) { m[0] = m[5] = m[10] = s; }

// ---- TMatriz5 ----

void TMatriz5::SetIdentidad() { Identidad<5>(m); }

TMatriz5 TMatriz5::operator*(const TMatriz5& b) const {
  TMatriz5 r;
  Producto<5>(m, b.m, r.m);
  return r;
}

TMatriz5& TMatriz5::operator*=(const TMatriz5& b) {
  *this = *this * b;
  return *this;
}

vector5D TMatriz5::operator*(const vector5D& v) const {
  vector5D r;
  for (int i = 0; i < 5; i++) r[i] = fila(i) * v;
  return r;
}

vector3D TMatriz5::operator*(const vector4D& v) const {
  vector3D r;
  for (int i = 0; i < 3; i++)
    r[i] = m[i * 5] * v.x + m[i * 5 + 1] * v.y + m[i * 5 + 2] * v.z + m[i * 5 + 3] * v.w +
           m[i * 5 + 4];
  return r;
}

vector5D TMatriz5::fila(int i) const {
  return {m[i * 5], m[i * 5 + 1], m[i * 5 + 2], m[i * 5 + 3], m[i * 5 + 4]};
}

vector5D TMatriz5::columna(int j) const { return {m[j], m[5 + j], m[10 + j], m[15 + j], m[20 + j]}; }

void TMatriz5::Importa(const TMatriz4& m4) {
  for (int i = 0; i < 4; i++)
    for (int j = 0; j < 4; j++) m[i * 5 + j] = m4.m[i * 4 + j];
}

bool TMatriz5::Inversa(TMatriz5&) const { return false; }

TMatriz5Desp::TMatriz5Desp(const vector3D& t) {
  m[4] = t.x;
  m[9] = t.y;
  m[14] = t.z;
}

TMatriz5Giro::TMatriz5Giro(int k, double a) {
  int i = 0, j = 3;
  switch (k) {
    case 0: i = 1; j = 2; break;
    case 1: i = 0; j = 2; break;
    case 2: i = 1; j = 3; break;
    default: break;
  }
  double c = std::cos(a), s = std::sin(a);
  m[i * 5 + i] = c;
  m[i * 5 + j] = -s;
  m[j * 5 + i] = s;
  m[j * 5 + j] = c;
}

TMatriz5Escala::TMatriz5Escala(double s) { m[0] = m[6] = m[12] = m[18] = s; }

// ---- TMatriz3int ----

void TMatriz3int::SetExp(int32_t e) {
  exp = e;
  escala = 1 << e;
}

void TMatriz3int::SetIdentidad() {
  for (int32_t& e : m) e = 0;
  m[0] = m[4] = m[8] = escala;
}

void TMatriz3int::LeeMatriz3(const TMatriz3& a) {
  // Elements beyond 32 bits saturate (NaN gives 0) instead of an undefined
  // conversion.
  for (int k = 0; k < 9; k++) {
    const double v = a.m[k] * escala;
    m[k] = v != v ? 0 : v >= 2147483647.0 ? INT32_MAX : v <= -2147483648.0 ? INT32_MIN : static_cast<int32_t>(v);
  }
}

bool TMatriz3int::CalcMatrixRectToRect(const TRectIG& a, const TRectIG& b) {
  if (a.Width() < 1 || a.Height() < 1) return false;
  if (b.Width() == 0 || b.Height() == 0) return false;
  // Worked in 64 bits: a matrix whose elements do not fit 32 bits is refused
  // rather than wrapped.
  int64_t r[9] = {escala, 0, 0, 0, escala, 0, 0, 0, escala};
  if (a.Width() == b.Width() && a.Height() == b.Height()) {
    r[2] = (int64_t(a.left) - b.left) * escala;
    r[5] = (int64_t(a.top) - b.top) * escala;
  } else {
    r[0] = (int64_t(a.Width()) * escala) / b.Width();
    r[4] = (int64_t(a.Height()) * escala) / b.Height();
    r[2] = int64_t(a.left) * escala - r[0] * b.left;
    r[5] = int64_t(a.top) * escala - r[4] * b.top;
  }
  for (int64_t v : r)
    if (v < INT32_MIN || v > INT32_MAX) return false;
  for (int k = 0; k < 9; k++) m[k] = static_cast<int32_t>(r[k]);
  return true;
}

TPointIG TMatriz3int::cvar(const TPointIG& p) const {
  int64_t x = (int64_t(m[0]) * p.x + int64_t(m[1]) * p.y + m[2]) >> exp;
  int64_t y = (int64_t(m[3]) * p.x + int64_t(m[4]) * p.y + m[5]) >> exp;
  return {static_cast<int32_t>(x), static_cast<int32_t>(y)};
}

void TMatriz3int::cvar(const TRectIG& r, TRectIG& out) const {
  TPointIG p = cvar(r.TopLeft());
  out = TRectIG(p.x, p.y, p.x, p.y);
  out.Crece_Incluyendo(cvar(r.TopRight()), false);
  out.Crece_Incluyendo(cvar(r.BottomRight()), false);
  out.Crece_Incluyendo(cvar(r.BottomLeft()), false);
}

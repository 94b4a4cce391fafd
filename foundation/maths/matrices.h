#pragma once
// Fixed-size matrices of the 2D and 3D transforms. Elements are stored row by
// row (element (i, j) is m[i*N + j]); points are column vectors multiplied on
// the right, so A*B applied to a point applies B first. `*=` multiplies on the
// right. Indices are not checked.

#include "foundation/maths/rect_ig.h"
#include "foundation/maths/vectors.h"

#include <cstdint>

class TMatriz2 {
 public:
  double m[4];

  TMatriz2() { SetIdentidad(); }
  void SetIdentidad();
  TMatriz2 operator*(double k) const;
  vector2D operator*(const vector2D& v) const;
  void Set_Fila(int i, const vector2D& v);
  double Determinante() const;
  // False, out untouched, when |det| < 1e-12.
  bool Inversa(TMatriz2& out) const;
};

class TMatriz3 {
 public:
  double m[9];
  // Set: the third row is a perspective row and the point transform divides
  // by the third coordinate.
  int32_t proyectiva;

  TMatriz3() { SetIdentidad(); }
  // Identity, projective flag cleared.
  void SetIdentidad();

  double& operator()(int i, int j) { return m[i * 3 + j]; }
  double operator()(int i, int j) const { return m[i * 3 + j]; }

  // The product is projective when either operand is.
  TMatriz3 operator*(const TMatriz3& b) const;
  TMatriz3& operator*=(const TMatriz3& b);
  TMatriz3 operator*(double k) const;
  // Element-wise; the result is not projective.
  TMatriz3 operator-(const TMatriz3& b) const;
  // Affine image, or cvarT when projective.
  vector2D operator*(const vector2D& v) const;
  // M*(x, y, 1), divided by the third coordinate when projective.
  vector2D cvarT(const vector2D& v) const;
  vector3D operator*(const vector3D& v) const;

  vector3D fila(int i) const;
  vector3D columna(int j) const;
  void Set_Fila(int i, const vector3D& v);
  void Set_Fila_2D(int i, const vector2D& v, double w);
  void Set_Columna(int j, const vector3D& v);
  // Column 0 of the 2x2 linear part becomes a, column 1 becomes b.
  void llena2D(const vector2D& a, const vector2D& b);
  TMatriz2 Submatriz(int i, int j) const;
  TMatriz3 Transpuesta() const;

  double Determinante() const;
  // Adjugate over the determinant; false, out untouched, when |det| < 1e-12.
  // The flag of out is left as out had it.
  bool Inversa(TMatriz3& out) const;
  // Snaps elements within eps of 0, 1 or -1.
  void RedondeaZerosUnos(double eps);
};

class TMatriz4 {
 public:
  double m[16];

  TMatriz4() { SetIdentidad(); }
  void SetIdentidad();
  double& operator()(int i, int j) { return m[i * 4 + j]; }
  double operator()(int i, int j) const { return m[i * 4 + j]; }

  TMatriz4 operator*(const TMatriz4& b) const;
  TMatriz4& operator*=(const TMatriz4& b);
  TMatriz4 operator*(double k) const;
  vector4D operator*(const vector4D& v) const;
  // Affine image; the fourth row is ignored, there is no division.
  vector3D operator*(const vector3D& v) const;

  vector4D fila(int i) const;
  vector4D columna(int j) const;
  void Set_Fila(int i, const vector4D& v);
  double Determinante() const;
  // False, out untouched, when |det| < 1e-11.
  bool Inversa(TMatriz4& out) const;

  // Column by column (OpenGL layout).
  void llena16(double* out) const;
  void llena16f(float* out) const;
  void Lee16(const double* in);
  // Row by row.
  void llena16h(double* out) const;
  // Rows and columns 0, 1 and 3 into a 3x3 matrix; out's flag untouched.
  void SubMatrix3x3_xyt(TMatriz3& out) const;
  // The reverse placement; i and j do not change it.
  void Lee_SubMatrix3(const TMatriz3& m3, int i, int j);
};

class TMatriz5 {
 public:
  double m[25];

  TMatriz5() { SetIdentidad(); }
  void SetIdentidad();
  double& operator()(int i, int j) { return m[i * 5 + j]; }
  double operator()(int i, int j) const { return m[i * 5 + j]; }

  TMatriz5 operator*(const TMatriz5& b) const;
  TMatriz5& operator*=(const TMatriz5& b);
  vector5D operator*(const vector5D& v) const;
  // Rows 0-2 times (v, 1).
  vector3D operator*(const vector4D& v) const;
  vector5D fila(int i) const;
  vector5D columna(int j) const;
  // The 4x4 matrix into the top-left block.
  void Importa(const TMatriz4& m4);
  // Not provided: always false.
  bool Inversa(TMatriz5& out) const;
};

// Solves A*x = b by Cramer's rule; false, x untouched, when |det A| < 1e-6.
bool Resuelve_Sistema(const TMatriz3& A, const vector3D& b, vector3D& x);

class TMatriz3Desp : public TMatriz3 {
 public:
  explicit TMatriz3Desp(const vector2D& t);
};

class TMatriz3Giro : public TMatriz3 {
 public:
  explicit TMatriz3Giro(double a);
};

class TMatrizEscala : public TMatriz3 {
 public:
  explicit TMatrizEscala(double s);
};

// Fits rectangle b into rectangle a (uniform scale from the widths), turned by
// angle about the centres; the identity when b is narrower than 1.
class TMatriz3RodAdv : public TMatriz3 {
 public:
  TMatriz3RodAdv(const TRectIG& a, const TRectIG& b, float angle);
};

// The view rectangle out of b's size times zoom centred on c, and the matrix
// that fits b into it turned by angle.
class TMatriz3RodAvd2 : public TMatriz3 {
 public:
  TMatriz3RodAvd2(const TPointIG& c, const TRectIG& b, float angle, float zoom, TRectIG& out);
};

class TMatriz4Desp : public TMatriz4 {
 public:
  explicit TMatriz4Desp(const vector3D& t);
};

class TMatriz4Giro : public TMatriz4 {
 public:
  // Axis 0: plane (y, z); 1: (x, z); any other value: (x, y).
  TMatriz4Giro(int axis, double a);
  // About the unit axis u (not normalised here), right-handed.
  TMatriz4Giro(const vector3D& u, double a);
  // About the line through p1 and p2.
  TMatriz4Giro(const vector3D& p1, const vector3D& p2, double a);

 private:
  void Rodrigues(const vector3D& u, double a);
};

class TMatriz4Escala : public TMatriz4 {
 public:
  explicit TMatriz4Escala(double s);
};

class TMatriz5Desp : public TMatriz5 {
 public:
  explicit TMatriz5Desp(const vector3D& t);
};

class TMatriz5Giro : public TMatriz5 {
 public:
  // k 0: plane (1, 2); 1: (0, 2); 2: (1, 3); any other value: (0, 3).
  TMatriz5Giro(int k, double a);
};

class TMatriz5Escala : public TMatriz5 {
 public:
  explicit TMatriz5Escala(double s);
};

// Fixed-point 3x3 matrix for pixel loops: an element stands for
// element / escala, escala = 1 << exp. 32-bit arithmetic throughout.
class TMatriz3int {
 public:
  int32_t m[9];
  int32_t exp;
  int32_t escala;

  // Exponent 16; the elements wait for SetIdentidad, LeeMatriz3 or
  // CalcMatrixRectToRect.
  TMatriz3int() : m{}, exp(16), escala(65536) {}
  // The elements are not rescaled.
  void SetExp(int32_t e);
  void SetIdentidad();
  // Elements that do not fit 32 bits saturate; NaN gives 0.
  void LeeMatriz3(const TMatriz3& a);
  // The matrix mapping rectangle b onto rectangle a; false, unchanged, when a
  // is smaller than 1 in a side or b has a zero side.
  bool CalcMatrixRectToRect(const TRectIG& a, const TRectIG& b);
  // Arithmetic shift: rounds toward minus infinity.
  TPointIG cvar(const TPointIG& p) const;
  void cvar(const TRectIG& r, TRectIG& out) const;
  int32_t operator[](int k) const { return m[k]; }
};

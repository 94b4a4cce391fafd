#pragma once
// Heap-backed vector and matrix of any size, the square LU solver and the
// singular value decomposition. Misuse (size mismatch, index out of range)
// throws a constant message text (const char*).

#include "foundation/maths/matrices.h"
#include "foundation/maths/vectors.h"

#include <cstdint>

class vectorN {
 public:
  double* v = nullptr;
  int32_t n = 0;

  vectorN() {}
  // n elements, unset.
  explicit vectorN(int32_t count);
  vectorN(const vectorN& o);
  vectorN& operator=(const vectorN& o);
  ~vectorN();

  double& operator[](int i) { return v[i]; }
  double operator[](int i) const { return v[i]; }
  // Throws "Error en prod. escalar" when the counts differ.
  double operator*(const vectorN& w) const;
  void Asigna_A(vector3D& p) const;
  void Asigna_A(vector2D& p) const;
  // (p, w) into a vector of exactly 4 elements.
  void Fill3Dmas(const vector3D& p, double w);
};

class TMatrizNM {
 public:
  int32_t filas = 0;
  int32_t columnas = 0;
  double* m = nullptr;

  TMatrizNM() {}
  // n x m elements, unset.
  TMatrizNM(int32_t n, int32_t mc);
  TMatrizNM(const TMatrizNM& o);
  TMatrizNM& operator=(const TMatrizNM& o);
  ~TMatrizNM();
  void Init(int32_t n, int32_t mc);

  // Throw "Error en TMatrizNM::Elem" out of range.
  double& Elem(int i, int j);
  double Elem(int i, int j) const;
  double* operator[](int i);
  const double* operator[](int i) const;

  // Nothing when i is out of range.
  void SetFila(int i, const double* v);
  // Row i becomes (p.x, p.y, w, w, ...).
  void Set_Fila_2D(int i, const vector2D& p, double w);
  void GetFila(int i, vectorN& v) const;
  void GetColm(int j, vectorN& v) const;
  void SetTodos(double x);
  // False, nothing written, unless out is columns x rows already.
  bool Transpuesta(TMatrizNM& out) const;
  TMatrizNM operator*(const TMatrizNM& b) const;
  vectorN operator*(const vectorN& v) const;
  // 3x3 only; the projective flag of the TMatriz3 is untouched.
  bool Asigna_A(TMatriz3& out) const;
  bool Fill(const TMatriz3& in);
  void Asigna_Submatriz1(TMatrizNM& out, int i, int j) const;
  // Sarrus up to 3x3, Laplace expansion along row 0 beyond.
  double Determinante() const;
  // 2x2 only; false for other sizes and when |det| < 1e-12.
  bool Inversa(TMatrizNM& out) const;

 private:
  void Libera();
};

// Solves A*x = b by LU decomposition with partial pivoting. Works in place on
// A and b (pass scratch copies). False when A is not square or b and x do not
// hold A's order; a singular A gives non-finite values and true.
bool Resuelve_Sistema_Equaciones(TMatrizNM& A, vectorN& b, vectorN& x);

// Singular value decomposition a = U*S*V^T of the m x n row-major array a
// (Golub-Kahan-Reinsch). On return a holds the singular values on its
// diagonal in non-increasing order, u (m x m) the left singular vectors in its
// columns and v (n x n) V^T: row k is the k-th right singular vector.
// 1 on success, -1 when 60 sweeps pass without convergence.
int dluav(double* a, int m, int n, double* u, double* v, double eps, int ka);
void ppp(double* a, const double* e, const double* s, double* v, int m, int n);
void sss(double* fg, double* cs);
// c (m x k) = a (m x n) * b (n x k), row-major.
void damul(const double* a, const double* b, int m, int n, int k, double* c);

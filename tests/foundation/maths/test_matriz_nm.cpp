#include "foundation/maths/matriz_nm.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>

namespace {

std::string Lanza(void (*f)()) {
  try {
    f();
  } catch (const char* t) {
    return t;
  }
  return "";
}

TMatrizNM Desde(int n, int m, std::initializer_list<double> v) {
  TMatrizNM a(n, m);
  int k = 0;
  for (double x : v) a.m[k++] = x;
  return a;
}

}  // namespace

TEST(MatrizNM, MisuseThrowsItsText) {
  EXPECT_EQ(Lanza([] { TMatrizNM(2, 3) * TMatrizNM(2, 3); }), "Error en TMatrizNM::operator * (const TMatrizNM &");
  EXPECT_EQ(Lanza([] { TMatrizNM(2, 2).Elem(2, 0); }), "Error en TMatrizNM::Elem");
  EXPECT_EQ(Lanza([] { TMatrizNM a(2, 2); a[-1]; }), "Error en TMatrizNM::Elem");
  EXPECT_EQ(Lanza([] { TMatrizNM(2, 3) * vectorN(2); }), "Error en TMatrizNM::operator * (const vectorN&");
  EXPECT_EQ(Lanza([] { vectorN(2) * vectorN(3); }), "Error en prod. escalar");
  EXPECT_EQ(Lanza([] { vectorN v(3); v.Fill3Dmas(vector3D(1, 2, 3), 1); }), "Error en vectorN::Fill3Dmas (vector3D)");
  EXPECT_EQ(Lanza([] { vector3D p; vectorN(2).Asigna_A(p); }), "Error en vectorN::Asigna_A (vector3D)");
  EXPECT_EQ(Lanza([] { vectorN v(2); TMatrizNM(3, 3).GetFila(0, v); }), "Error en TMatrizNM::GetFila");
  EXPECT_EQ(Lanza([] { vectorN v(2); TMatrizNM(3, 3).GetColm(0, v); }), "Error en TMatrizNM::GetColm");
}

TEST(MatrizNM, RowsCopiesAndSmallInverse) {
  TMatrizNM a(2, 4);
  a.SetTodos(0);
  a.Set_Fila_2D(1, vector2D(3, 4), 1.0);
  EXPECT_EQ(a.Elem(1, 0), 3);
  EXPECT_EQ(a.Elem(1, 1), 4);
  EXPECT_EQ(a.Elem(1, 2), 1);
  EXPECT_EQ(a.Elem(1, 3), 1);
  a.Set_Fila_2D(5, vector2D(9, 9), 9);  // out of range: nothing
  TMatrizNM b = a;
  b.Elem(0, 0) = 7;
  EXPECT_EQ(a.Elem(0, 0), 0);
  TMatrizNM t(4, 2), wrong(3, 3);
  EXPECT_TRUE(a.Transpuesta(t));
  EXPECT_EQ(t.Elem(2, 1), 1);
  EXPECT_FALSE(a.Transpuesta(wrong));

  TMatrizNM m = Desde(2, 2, {4, 7, 2, 6}), inv(2, 2);
  ASSERT_TRUE(m.Inversa(inv));
  const double expect[] = {0.6, -0.7, -0.2, 0.4};
  for (int k = 0; k < 4; k++) EXPECT_NEAR(inv.m[k], expect[k], 1e-15);
  TMatrizNM three(3, 3), out3(3, 3);
  EXPECT_FALSE(three.Inversa(out3));
}

TEST(MatrizNM, DeterminantByExpansion) {
  TMatrizNM id(4, 4);
  id.SetTodos(0);
  for (int i = 0; i < 4; i++) id.Elem(i, i) = 1;
  EXPECT_EQ(id.Determinante(), 1);
  TMatrizNM m = Desde(4, 4, {2, 0, 1, 3, 1, 1, 0, 2, 0, 3, 1, 1, 4, 1, 2, 0});
  EXPECT_NEAR(m.Determinante(), -32, 1e-12);
  EXPECT_NEAR(Desde(3, 3, {1, 2, 3, 0, 1, 4, 5, 6, 0}).Determinante(), 1, 1e-12);
}

TEST(Solvers, LuWithPivoting) {
  struct Case { TMatrizNM A; std::initializer_list<double> b, x; } cases[] = {
      {Desde(2, 2, {0, 1, 1, 0}), {2, 3}, {3, 2}},
      {Desde(3, 3, {0, 1, 0, 0, 0, 1, 1, 0, 0}), {5, 6, 7}, {7, 5, 6}},
      {Desde(3, 3, {2, 1, -1, -3, -1, 2, -2, 1, 2}), {8, -11, -3}, {2, 3, -1}},
  };
  for (auto& c : cases) {
    int n = c.A.filas;
    vectorN b(n), x(n);
    int k = 0;
    for (double v : c.b) b[k++] = v;
    ASSERT_TRUE(Resuelve_Sistema_Equaciones(c.A, b, x));
    k = 0;
    for (double v : c.x) EXPECT_NEAR(x[k++], v, 1e-14);
  }
  TMatrizNM rect(2, 3);
  vectorN b(2), x(2), small(1);
  EXPECT_FALSE(Resuelve_Sistema_Equaciones(rect, b, x));
  TMatrizNM sq = Desde(2, 2, {1, 0, 0, 1});
  EXPECT_FALSE(Resuelve_Sistema_Equaciones(sq, b, small));  // x too small: refused, not overrun
}

// Over-determined line fit through the normal equations, as track analysis
// uses them: y = 2x + 1 with symmetric noise recovers the line.
TEST(Solvers, LeastSquaresByNormalEquations) {
  const double xs[] = {0, 1, 2, 3, 4};
  const double noise[] = {0.1, -0.1, 0, 0.1, -0.1};
  TMatrizNM A(5, 2), At(2, 5);
  vectorN y(5);
  for (int i = 0; i < 5; i++) {
    A.Elem(i, 0) = xs[i];
    A.Elem(i, 1) = 1;
    y[i] = 2 * xs[i] + 1 + noise[i];
  }
  A.Transpuesta(At);
  TMatrizNM N = At * A;
  vectorN rhs = At * y, sol(2);
  ASSERT_TRUE(Resuelve_Sistema_Equaciones(N, rhs, sol));
  // Exact least-squares answer for this data: slope 1.98, intercept 1.04.
  EXPECT_NEAR(sol[0], 1.98, 1e-12);
  EXPECT_NEAR(sol[1], 1.04, 1e-12);
}

namespace {

// Checks a = U*S*V^T, U and V orthogonal and S sorted and non-negative.
void CompruebaSvd(int m, int n, const double* orig, const double* s, const double* u, const double* v) {
  for (int i = 0; i < m; i++)
    for (int j = 0; j < n; j++) {
      double r = 0;
      for (int k = 0; k < std::min(m, n); k++) r += u[i * m + k] * s[k * n + k] * v[k * n + j];
      EXPECT_NEAR(r, orig[i * n + j], 1e-10) << m << "x" << n << " (" << i << "," << j << ")";
    }
  for (int i = 0; i < m; i++)
    for (int j = 0; j < m; j++) {
      double d = 0;
      for (int k = 0; k < m; k++) d += u[k * m + i] * u[k * m + j];
      EXPECT_NEAR(d, i == j ? 1 : 0, 1e-10);
    }
  for (int i = 0; i < n; i++)
    for (int j = 0; j < n; j++) {
      double d = 0;
      for (int k = 0; k < n; k++) d += v[i * n + k] * v[j * n + k];
      EXPECT_NEAR(d, i == j ? 1 : 0, 1e-10);
    }
  for (int k = 0; k < std::min(m, n); k++) {
    EXPECT_GE(s[k * n + k], 0);
    if (k) {
      EXPECT_LE(s[k * n + k], s[(k - 1) * n + k - 1]);
    }
  }
}

}  // namespace

TEST(Solvers, SvdOfKnownMatrices) {
  double a1[] = {-3}, u1[1], v1[1];
  ASSERT_EQ(dluav(a1, 1, 1, u1, v1, 1e-12, 1), 1);
  EXPECT_EQ(a1[0], 3);
  EXPECT_EQ(u1[0], 1);
  EXPECT_EQ(v1[0], -1);

  // Singular values of [[3, 2, 2], [2, 3, -2]] are 5 and 3.
  double a2[] = {3, 2, 2, 2, 3, -2}, o2[6], u2[4], v2[9];
  std::memcpy(o2, a2, sizeof a2);
  ASSERT_EQ(dluav(a2, 2, 3, u2, v2, 1e-12, 3), 1);
  EXPECT_NEAR(a2[0], 5, 1e-12);
  EXPECT_NEAR(a2[4], 3, 1e-12);
  CompruebaSvd(2, 3, o2, a2, u2, v2);
}

TEST(Solvers, SvdRandomShapes) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> d(-10, 10);
  const int shapes[][2] = {{8, 9}, {9, 8}, {3, 3}, {5, 2}, {2, 5}, {12, 12}, {1, 4}, {4, 1}};
  for (auto& sh : shapes) {
    int m = sh[0], n = sh[1];
    std::vector<double> a(m * n), o, u(m * m), v(n * n);
    for (double& x : a) x = d(rng);
    if (m == 12) {  // some exact zeros
      a[5 * n + 3] = 0;
      a[6 * n + 6] = 0;
    }
    o = a;
    ASSERT_EQ(dluav(a.data(), m, n, u.data(), v.data(), 1e-14, std::max(m, n)), 1);
    CompruebaSvd(m, n, o.data(), a.data(), u.data(), v.data());
  }
  // A rank-deficient matrix: rows 0 and 2 equal, so one value is zero.
  double r[] = {1, 2, 3, 4, 5, 6, 1, 2, 3}, ro[9], ur[9], vr[9];
  std::memcpy(ro, r, sizeof r);
  ASSERT_EQ(dluav(r, 3, 3, ur, vr, 1e-14, 3), 1);
  EXPECT_NEAR(r[8], 0, 1e-12);
  CompruebaSvd(3, 3, ro, r, ur, vr);
}

TEST(Solvers, DamulAndSss) {
  const double a[] = {1, 2, 3, 4, 5, 6}, b[] = {1, 0, 0, 1, 1, 1};
  double c[4];
  damul(a, b, 2, 3, 2, c);
  EXPECT_EQ(c[0], 4);
  EXPECT_EQ(c[1], 5);
  EXPECT_EQ(c[3], 11);
  double fg[] = {3, -4}, cs[2];
  sss(fg, cs);
  EXPECT_DOUBLE_EQ(fg[0], -5);  // sign of the larger magnitude
  EXPECT_DOUBLE_EQ(cs[0], -0.6);
  EXPECT_DOUBLE_EQ(fg[1], 1 / -0.6);
  double z[] = {0, 0};
  sss(z, cs);
  EXPECT_EQ(cs[0], 1);
  EXPECT_EQ(z[0], 0);
  EXPECT_EQ(z[1], 1);
}

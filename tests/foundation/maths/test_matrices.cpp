#include "foundation/maths/matrices.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TMatriz3 Proyectiva() {
  TMatriz3 p;
  p.m[6] = 0.5;
  p.m[7] = 0.25;
  p.m[8] = 2;
  p.proyectiva = 1;
  return p;
}

}  // namespace

TEST(Matriz3, ProjectiveFlag) {
  TMatriz3 id;
  EXPECT_EQ(id.proyectiva, 0);
  TMatriz3 p = Proyectiva();
  EXPECT_EQ((p * id).proyectiva, 1);
  EXPECT_EQ((id * p).proyectiva, 1);
  EXPECT_EQ((p - id).proyectiva, 0);
  // Flagged: divides by m20*x + m21*y + m22 = 0.5*2 + 0.25*4 + 2 = 4.
  vector2D r = p * vector2D(2, 4);
  EXPECT_DOUBLE_EQ(r.x, 0.5);
  EXPECT_DOUBLE_EQ(r.y, 1.0);
  p.proyectiva = 0;
  r = p * vector2D(2, 4);
  EXPECT_EQ(r.x, 2);
  EXPECT_EQ(r.y, 4);
  p.SetIdentidad();
  EXPECT_EQ(p.proyectiva, 0);
}

TEST(Matriz3, ProductOrderAppliesRightFirst) {
  TMatriz3 m = TMatriz3Desp(vector2D(10, 0));
  m *= TMatriz3Giro(M_PI / 2);  // turn first, then move
  vector2D r = m * vector2D(1, 0);
  EXPECT_NEAR(r.x, 10, 1e-15);
  EXPECT_NEAR(r.y, 1, 1e-15);
}

TEST(Matriz3, InverseThresholdAndFlag) {
  TMatriz3 a;
  a.m[0] = 2;
  a.m[1] = 1;
  a.m[5] = 3;
  a.m[6] = 1;
  TMatriz3 inv = Proyectiva();
  ASSERT_TRUE(a.Inversa(inv));
  EXPECT_EQ(inv.proyectiva, 1);  // left as the target had it
  TMatriz3 prod = a * inv;
  for (int i = 0; i < 9; i++) EXPECT_NEAR(prod.m[i], i % 4 == 0 ? 1 : 0, 1e-12);
  TMatriz3 tiny, out;
  tiny.m[8] = 0.99e-12;  // det just under 1e-12
  out.m[0] = 42;
  EXPECT_FALSE(tiny.Inversa(out));
  EXPECT_EQ(out.m[0], 42);
  tiny.m[8] = 1e-12;
  EXPECT_TRUE(tiny.Inversa(out));
}

TEST(Matriz3, CramerSolver) {
  vector3D x(9, 9, 9);
  ASSERT_TRUE(Resuelve_Sistema(TMatriz3(), vector3D(1, 2, 3), x));
  EXPECT_EQ(x.x, 1);
  EXPECT_EQ(x.y, 2);
  EXPECT_EQ(x.z, 3);
  TMatriz3 s;
  s.m[8] = 1e-7;
  EXPECT_FALSE(Resuelve_Sistema(s, vector3D(1, 2, 3), x));
  EXPECT_EQ(x.x, 1);
}

TEST(Matriz3, SmallHelpers) {
  TMatriz3 a;
  for (int i = 0; i < 9; i++) a.m[i] = i;
  TMatriz2 s = a.Submatriz(1, 1);
  EXPECT_EQ(s.m[0], 0);
  EXPECT_EQ(s.m[1], 2);
  EXPECT_EQ(s.m[2], 6);
  EXPECT_EQ(s.m[3], 8);
  EXPECT_EQ(a.Transpuesta().m[1], 3);
  EXPECT_EQ(a.columna(2).y, 5);
  a.llena2D(vector2D(10, 11), vector2D(12, 13));
  EXPECT_EQ(a.m[0], 10);
  EXPECT_EQ(a.m[3], 11);
  EXPECT_EQ(a.m[1], 12);
  EXPECT_EQ(a.m[4], 13);
  TMatriz3 n;
  n.m[0] = 1 + 1e-10;
  n.m[1] = -1e-10;
  n.m[2] = -1 + 1e-10;
  n.RedondeaZerosUnos(1e-9);
  EXPECT_EQ(n.m[0], 1);
  EXPECT_EQ(n.m[1], 0);
  EXPECT_EQ(n.m[2], -1);
}

TEST(Matriz3, RectangleFits) {
  TRectIG a(0, 0, 100, 50), zero(5, 5, 5, 20);
  TMatriz3RodAdv id(a, zero, 0.7f);
  for (int i = 0; i < 9; i++) EXPECT_EQ(id.m[i], i % 4 == 0 ? 1 : 0);
  TMatriz3RodAdv same(a, a, 0.0f);
  for (int i = 0; i < 9; i++) EXPECT_EQ(same.m[i], i % 4 == 0 ? 1 : 0);
  // b's centre goes to a's centre, scaled by the width ratio.
  TMatriz3RodAdv fit(TRectIG(0, 0, 200, 100), a, 0.0f);
  vector2D c = fit * vector2D(50, 25);
  EXPECT_DOUBLE_EQ(c.x, 100);
  EXPECT_DOUBLE_EQ(c.y, 50);
  vector2D corner = fit * vector2D(100, 50);
  EXPECT_DOUBLE_EQ(corner.x, 200);
  TRectIG out;
  TMatriz3RodAvd2 v(TPointIG(500, 400), TRectIG(0, 0, 101, 60), 0.0f, 2.0f, out);
  EXPECT_EQ(out.left, 400);
  EXPECT_EQ(out.right, 600);
  EXPECT_EQ(out.top, 340);
  EXPECT_EQ(out.bottom, 460);
}

TEST(Matriz4, AffineImageNeverDivides) {
  TMatriz4 m = TMatriz4Desp(vector3D(1, 2, 3));
  m.m[12] = 5;  // a perspective row is ignored for a vector3D
  vector3D r = m * vector3D(1, 1, 1);
  EXPECT_EQ(r.x, 2);
  EXPECT_EQ(r.z, 4);
  vector4D h = m * vector4D(1, 1, 1, 1);
  EXPECT_EQ(h.w, 6);
}

TEST(Matriz4, InverseAndOpenGlLayout) {
  TMatriz4 m = TMatriz4Giro(vector3D(0, 0, 0), vector3D(1, 1, 1), 0.8);
  m *= TMatriz4Desp(vector3D(3, -2, 7));
  m *= TMatriz4Escala(2.5);
  TMatriz4 inv;
  ASSERT_TRUE(m.Inversa(inv));
  TMatriz4 p = m * inv;
  for (int i = 0; i < 16; i++) EXPECT_NEAR(p.m[i], i % 5 == 0 ? 1 : 0, 1e-12);
  double a[16], b[16];
  m.llena16(a);
  EXPECT_EQ(a[12], m.m[3]);  // translation at 12-14 in the column layout
  TMatriz4 back;
  back.Lee16(a);
  for (int i = 0; i < 16; i++) EXPECT_EQ(back.m[i], m.m[i]);
  TMatriz4().llena16(a);
  TMatriz4().llena16h(b);
  for (int i = 0; i < 16; i++) EXPECT_EQ(a[i], b[i]);
  TMatriz4 sing = TMatriz4Escala(0);
  EXPECT_FALSE(sing.Inversa(inv));
}

TEST(Matriz4, Rotations) {
  vector3D r = TMatriz4Giro(5, M_PI / 2) * vector3D(1, 0, 0);
  EXPECT_NEAR(r.y, 1, 1e-15);
  r = TMatriz4Giro(0, M_PI / 2) * vector3D(0, 1, 0);
  EXPECT_NEAR(r.z, 1, 1e-15);
  // About the vertical line through (1, 0, 0): the origin goes to (1, -1, 0).
  r = TMatriz4Giro(vector3D(1, 0, 0), vector3D(1, 0, 5), M_PI / 2) * vector3D(0, 0, 0);
  EXPECT_NEAR(r.x, 1, 1e-15);
  EXPECT_NEAR(r.y, -1, 1e-15);
  TMatriz3 m3;
  TMatriz4 m4 = TMatriz4Desp(vector3D(4, 5, 6));
  m4.SubMatrix3x3_xyt(m3);
  EXPECT_EQ(m3.m[2], 4);
  EXPECT_EQ(m3.m[5], 5);
  TMatriz4 back;
  back.Lee_SubMatrix3(m3, 0, 0);
  EXPECT_EQ(back.m[3], 4);
  EXPECT_EQ(back.m[11], 0);
}

TEST(Matriz5, Basics) {
  TMatriz5 m = TMatriz5Desp(vector3D(1, 2, 3));
  vector3D r = m * vector4D(1, 1, 1, 1);
  EXPECT_EQ(r.x, 2);
  EXPECT_EQ(r.z, 4);
  TMatriz5 g = TMatriz5Giro(2, M_PI / 2);
  vector5D v = g * vector5D(0, 1, 0, 0, 0);
  EXPECT_NEAR(v[3], 1, 1e-15);
  TMatriz5 out;
  EXPECT_FALSE(m.Inversa(out));
  m.Importa(TMatriz4Escala(3));
  EXPECT_EQ(m.m[0], 3);
  EXPECT_EQ(m.m[4], 1);  // fifth column untouched
}

TEST(Matriz3int, RectToRectAndRounding) {
  TMatriz3int m;
  ASSERT_TRUE(m.CalcMatrixRectToRect(TRectIG(0, 0, 200, 200), TRectIG(0, 0, 100, 100)));
  EXPECT_EQ(m[0], 131072);
  EXPECT_EQ(m[4], 131072);
  TPointIG p = m.cvar(TPointIG(50, 50));
  EXPECT_EQ(p.x, 100);
  EXPECT_EQ(p.y, 100);
  ASSERT_TRUE(m.CalcMatrixRectToRect(TRectIG(10, 20, 110, 70), TRectIG(0, 0, 100, 50)));
  EXPECT_EQ(m[0], 65536);
  p = m.cvar(TPointIG(3, 4));
  EXPECT_EQ(p.x, 13);
  EXPECT_EQ(p.y, 24);
  TRectIG before(1, 2, 3, 4);
  EXPECT_FALSE(m.CalcMatrixRectToRect(TRectIG(0, 0, 0, 10), before));
  EXPECT_FALSE(m.CalcMatrixRectToRect(TRectIG(0, 0, 10, 10), TRectIG(0, 0, 10, 0)));
  EXPECT_EQ(m[2], 10 << 16);
  // Overflowing 32-bit elements are refused, not wrapped.
  EXPECT_FALSE(m.CalcMatrixRectToRect(TRectIG(0, 0, 70000, 10), TRectIG(0, 0, 1, 10)));

  TMatriz3int h;
  h.SetIdentidad();
  h.m[0] = h.escala / 2;
  p = h.cvar(TPointIG(-1, 0));
  EXPECT_EQ(p.x, -1);  // toward minus infinity, not 0
  TMatriz3 rot = TMatriz3Giro(M_PI);
  TMatriz3 enorme = rot;
  enorme.m[1] = 1e12;
  enorme.m[3] = -1e12;
  enorme.m[4] = std::nan("");
  h.LeeMatriz3(enorme);
  EXPECT_EQ(h[1], INT32_MAX);
  EXPECT_EQ(h[3], INT32_MIN);
  EXPECT_EQ(h[4], 0);
  h.LeeMatriz3(rot);
  EXPECT_EQ(h[0], -65536);
  TRectIG out;
  h.cvar(TRectIG(0, 0, 10, 20), out);
  EXPECT_EQ(out.left, -10);
  EXPECT_EQ(out.top, -20);
  EXPECT_EQ(out.right, 0);
  EXPECT_EQ(out.bottom, 0);
}

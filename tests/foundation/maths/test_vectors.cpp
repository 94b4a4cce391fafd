#include "foundation/maths/vectors.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(Vectors, DefaultsArePlaceholdersNotZero) {
  vector2D a;
  vector3Df f;
  vector4D q;
  vector5D c;
  EXPECT_EQ(a.x, -1.0);
  EXPECT_EQ(a.y, -1.0);
  EXPECT_EQ(f.z, -1.0f);
  EXPECT_EQ(q.w, -1.0);
  EXPECT_EQ(c[4], -1.0);
}

// A derived position class assigned from a plain vector keeps its class.
TEST(Vectors, AssignmentCopiesComponentsOnly) {
  struct Punto : vector2D {
    int tag = 7;
    void ParaSerVirtual() override { tag++; }
  };
  Punto p;
  p = Punto();
  static_cast<vector2D&>(p) = vector2D(3, 4);
  p.ParaSerVirtual();
  EXPECT_EQ(p.tag, 8);
  EXPECT_EQ(p.x, 3);
  vector3D v(1, 2, 3);
  EXPECT_EQ(v.VectorDouble()[2], 3);
}

TEST(Vectors, IndexOutOfRangeGivesLastComponent) {
  vector2D a(1, 2);
  vector3D b(1, 2, 3);
  EXPECT_EQ(a[7], 2);
  EXPECT_EQ(b[7], 3);
  b[1] = 9;
  EXPECT_EQ(b.y, 9);
}

TEST(Vectors, Normalizate) {
  vector2D z(0, 0), v(3, 4);
  EXPECT_FALSE(z.Normalizate());
  EXPECT_EQ(z.x, 0);
  ASSERT_TRUE(v.Normalizate());
  EXPECT_DOUBLE_EQ(v.x, 0.6);
  EXPECT_DOUBLE_EQ(v.y, 0.8);
  vector3D t(5e-10, 0, 0);
  EXPECT_FALSE(t.Normalizate());
  vector4D q(0, 0, 0, 2);
  EXPECT_TRUE(q.Normalizate());
  EXPECT_EQ(q.w, 1);
}

TEST(Vectors, ProductsAndPerpendiculars) {
  EXPECT_EQ(Producto_Vectorial(vector2D(1, 0), vector2D(0, 1)), 1);
  vector3D c = Producto_Vectorial(vector3D(1, 0, 0), vector3D(0, 1, 0));
  EXPECT_EQ(c.z, 1);
  vector2D p = vector2D(1, 0).perpendicular();
  EXPECT_EQ(p.x, 0);
  EXPECT_EQ(p.y, -1);
  struct Case { vector3D v, expect; } cases[] = {
      {{0, 0, 5}, {5, 0, 0}}, {{0, 0, 0}, {0, 0, 0}}, {{2, 3, 4}, {3, -2, 0}}, {{0, 3, 4}, {3, 0, 0}}};
  for (auto& k : cases) {
    vector3D r = k.v.Una_Perpendicular();
    EXPECT_EQ(r.x, k.expect.x);
    EXPECT_EQ(r.y, k.expect.y);
    EXPECT_EQ(r.z, k.expect.z);
    EXPECT_EQ(r * k.v, 0);
  }
}

TEST(Vectors, AnglesAndPolar) {
  EXPECT_EQ(angulo(vector2D(1, 1), vector2D(1, 1.0004)), 0);
  EXPECT_DOUBLE_EQ(angulo(vector2D(0, 0), vector2D(0, 1)), 90);
  EXPECT_DOUBLE_EQ(angulo(vector2D(0, 0), vector2D(-1, 0)), 180);
  double r = 5, a = 5;
  vector2D(1e-6, 1e-6).Get_Polar(r, a);
  EXPECT_EQ(r, 0);
  EXPECT_EQ(a, 0);
  vector2D v(1, 0);
  v.Girate(M_PI / 2);
  EXPECT_NEAR(v.x, 0, 1e-15);
  EXPECT_NEAR(v.y, 1, 1e-15);
  vector2D tiny(1e-8, 0);
  tiny.Girate(1);
  EXPECT_EQ(tiny.x, 1e-8);
  EXPECT_EQ(tiny.y, 0);
  vector2D q(2, 1);
  q.Girate_Desde(vector2D(1, 1), M_PI);
  EXPECT_NEAR(q.x, 0, 1e-15);
  EXPECT_NEAR(q.y, 1, 1e-15);
  vector3D s;
  s.Set_Polar(2, M_PI / 2, M_PI / 6);
  EXPECT_NEAR(s.z, 1, 1e-15);
  EXPECT_NEAR(s.y, std::sqrt(3.0), 1e-15);
}

TEST(Vectors, AngleNormalisation) {
  float pi = 3.1415927f, f = pi;
  Normaliza_Angulo_Radianes(f);
  EXPECT_EQ(f, pi);
  f = 4;
  Normaliza_Angulo_Radianes(f);
  EXPECT_FLOAT_EQ(f, 4 - 6.2831855f);
  f = -pi;
  Normaliza_Angulo_Radianes(f);
  EXPECT_EQ(f, -pi);
  double d = 2 * M_PI;
  Normaliza_Angulo_Radianes_0_2PI(d);
  EXPECT_EQ(d, 2 * M_PI);
  d = -M_PI / 2;
  Normaliza_Angulo_Radianes_0_2PI(d);
  EXPECT_DOUBLE_EQ(d, 1.5 * M_PI);
}

TEST(Vectors, SinglePrecisionForms) {
  vector2Df f(1.0f, 2.0f);
  f += vector2D(0.1, 0.2);
  EXPECT_EQ(f.x, 1.0f + 0.1f);
  vector3Df g(1.0f, 1.0f, 1.0f);
  g += vector3D(1e-8, 0, 0);
  EXPECT_EQ(g.x, static_cast<float>(1.0 + 1e-8));
  EXPECT_EQ(vector3Df(3, 4, 0).norma(), 5.0f);
  EXPECT_DOUBLE_EQ(distancia(vector2Df(0, 0), vector2Df(3, 4)), 5.0);
  EXPECT_DOUBLE_EQ(distancia2D(vector3D(0, 0, 7), vector3D(3, 4, -2)), 5.0);
  vector2D d;
  d = vector2Df(1.5f, 2.5f);
  EXPECT_EQ(d.y, 2.5);
  EXPECT_TRUE(vector2D(32000, -32000).Escala16bits());
  EXPECT_FALSE(vector2D(32000.5, 0).Escala16bits());
}

// Halves round toward minus infinity: RoundInt(2.5) is 2, RoundInt(-2.5) -3.
TEST(ScalarHelpers, RoundingRule) {
  struct Case { double x; int32_t r; } cases[] = {
      {2.5, 2}, {-2.5, -3}, {-0.5, -1}, {2.4999, 2}, {0.0, 0}, {2.6, 3}, {0.5, 0}, {1e12, INT32_MAX}};
  for (auto& c : cases) EXPECT_EQ(RoundInt(c.x), c.r) << c.x;
  EXPECT_EQ(RoundIntD(-2.5), -3.0);
  EXPECT_TRUE(EsInt(3.0000001, 1e-6));
  EXPECT_FALSE(EsInt(3.1, 0.1));
}

TEST(ScalarHelpers, IntegerMaths) {
  EXPECT_EQ(Exp2(0), -1);
  EXPECT_EQ(Exp2(-5), 0);
  EXPECT_EQ(Exp2(1023), 9);
  EXPECT_EQ(Exp2(1024), 10);
  EXPECT_EQ(IsPow2(1), 0);
  EXPECT_EQ(IsPow2(8), 3);
  EXPECT_EQ(IsPow2(6), 0);
  EXPECT_EQ(IsPow2(0x80000000u), 31);
  EXPECT_EQ(Isqrt(15), 3);
  EXPECT_EQ(Isqrt(16), 4);
  EXPECT_EQ(Isqrt(INT32_MAX), 46340);
  EXPECT_EQ(IsqrtR(15), 4);
  EXPECT_EQ(IsqrtR(12), 3);
  EXPECT_EQ(IsqrtR(536870912), 23170);
  EXPECT_EQ(Isqrt64(int64_t(1) << 62), int64_t(1) << 31);
  EXPECT_EQ(IsqrtR64(int64_t(15)), 4);
  EXPECT_EQ(log2(int32_t(1)), 0);
  EXPECT_EQ(log2(int32_t(1023)), 9);
  EXPECT_EQ(log2(int64_t(1) << 40), 40);
  EXPECT_EQ(Iabs(-7), 7);
}

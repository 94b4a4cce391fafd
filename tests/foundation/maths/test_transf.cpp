#include "foundation/maths/transf.h"

#include "foundation/text/textlog.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int> g_codes;

void Captura(TextLogRoute, int code, const char*, int) { g_codes.push_back(code); }

class ControlPoints : public ::testing::Test {
 protected:
  void SetUp() override {
    g_codes.clear();
    previo_ = SetTextLogSink(Captura);
  }
  void TearDown() override { SetTextLogSink(previo_); }
  TextLogSink previo_ = nullptr;
};

TMatriz3 Afin() {
  TMatriz3 m;
  m.Set_Fila(0, vector3D(1.5, -0.3, 1000));
  m.Set_Fila(1, vector3D(0.2, 2.1, -500));
  return m;
}

void EsperaMatriz(const TMatriz3& a, const TMatriz3& b, double tol) {
  for (int i = 0; i < 9; i++) EXPECT_NEAR(a.m[i], b.m[i], tol) << "element " << i;
}

}  // namespace

TEST_F(ControlPoints, RecoverKnownAffine) {
  const vector2D src[] = {{320, 410}, {1250, 380}, {900, 1720}, {150, 990}, {1500, 1500}, {700, 600}};
  vector2D dst[6];
  for (int i = 0; i < 6; i++) dst[i] = Afin() * src[i];
  for (int n : {3, 4, 6}) {
    TMatriz3 M;
    ASSERT_TRUE(Crea_Matriz_Transf(n, src, dst, ModiTransf_Escalas, M)) << n;
    EsperaMatriz(M, Afin(), 1e-9);
    EXPECT_EQ(M.proyectiva, 0);
  }
  EXPECT_TRUE(g_codes.empty());
}

// Targets are whole numbers so that the truncation of the projective fit
// leaves them as they are; the sources are their pre-images.
TEST_F(ControlPoints, RecoverKnownProjective) {
  TMatriz3 H;
  H.Set_Fila(0, vector3D(1.2, 0.1, 5));
  H.Set_Fila(1, vector3D(-0.2, 0.9, 3));
  H.Set_Fila(2, vector3D(0.001, 0.002, 1));
  H.proyectiva = 1;
  TMatriz3 Hinv;
  Hinv.proyectiva = 1;
  ASSERT_TRUE(H.Inversa(Hinv));
  const vector2D dst[] = {{0, 0}, {300, 10}, {280, 250}, {-20, 240}};
  vector2D src[4];
  for (int i = 0; i < 4; i++) src[i] = Hinv * dst[i];
  TMatriz3 M;
  ASSERT_TRUE(Crea_Matriz_Transf(4, src, dst, ModiTransf_Proyectiva, M));
  EXPECT_EQ(M.proyectiva, 1);
  EXPECT_EQ(M.m[8], 1);
  EsperaMatriz(M, H, 1e-9);
  vector2D p = M * vector2D(100, 50), q = H * vector2D(100, 50);
  EXPECT_NEAR(p.x, q.x, 1e-9);
  EXPECT_NEAR(p.y, q.y, 1e-9);
}

TEST_F(ControlPoints, ProjectiveTruncatesTargets) {
  const vector2D src[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  const vector2D frac[] = {{0.9, 0.7}, {20.99, 0.2}, {20.5, 20.9}, {0.1, 20.4}};
  TMatriz3 M;
  ASSERT_TRUE(Crea_Matriz_Transf(4, src, frac, ModiTransf_Proyectiva, M));
  vector2D c = M * vector2D(10, 10);
  EXPECT_NEAR(c.x, 20, 1e-9);
  EXPECT_NEAR(c.y, 20, 1e-9);
  // Five points in mode 2: the least-squares affine fit, unflagged.
  const vector2D s5[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {5, 5}};
  const vector2D d5[] = {{0, 0}, {20, 0}, {20, 20}, {0, 20}, {10, 10}};
  ASSERT_TRUE(Crea_Matriz_Transf(5, s5, d5, ModiTransf_Proyectiva, M));
  EXPECT_EQ(M.proyectiva, 0);
  EXPECT_NEAR(M.m[0], 2, 1e-12);
}

TEST_F(ControlPoints, TwoPointFits) {
  TMatriz3 M;
  const vector2D s0[] = {{0, 0}, {1, 0}}, d0[] = {{0, 0}, {0, 1}};
  ASSERT_TRUE(Crea_Matriz_Transf(2, s0, d0, ModiTransf_Semejanza, M));
  TMatriz3 cuarto;
  cuarto.Set_Fila(0, vector3D(0, -1, 0));
  cuarto.Set_Fila(1, vector3D(1, 0, 0));
  EsperaMatriz(M, cuarto, 1e-15);

  const vector2D s1[] = {{0, 0}, {2, 4}}, d1[] = {{10, 20}, {14, 28}};
  ASSERT_TRUE(Crea_Matriz_Transf(2, s1, d1, ModiTransf_Escalas, M));
  TMatriz3 esc;
  esc.Set_Fila(0, vector3D(2, 0, 10));
  esc.Set_Fila(1, vector3D(0, 2, 20));
  EsperaMatriz(M, esc, 1e-12);

  // Horizontal source pair: axis scales cannot be told apart, similarity used.
  const vector2D s2[] = {{0, 0}, {10, 0}}, d2[] = {{0, 0}, {0, 10}};
  ASSERT_TRUE(Crea_Matriz_Transf(2, s2, d2, ModiTransf_Escalas, M));
  EsperaMatriz(M, cuarto, 1e-15);

  TMatriz3 keep = Afin();
  const vector2D same[] = {{1, 1}, {1, 1}};
  EXPECT_FALSE(Crea_Matriz_Transf(2, same, d2, ModiTransf_Semejanza, keep));
  EXPECT_FALSE(Crea_Matriz_Transf(1, s0, d0, ModiTransf_Semejanza, keep));
  EsperaMatriz(keep, Afin(), 0);
}

TEST_F(ControlPoints, DegenerateSetsFallBack) {
  TMatriz3 M;
  // Collinear triple: the first two points decide.
  const vector2D s3[] = {{0, 0}, {1000, 0}, {0.5, 0}}, d3[] = {{0, 0}, {0, 1000}, {5, 5}};
  ASSERT_TRUE(Crea_Matriz_Transf(3, s3, d3, ModiTransf_Semejanza, M));
  EXPECT_NEAR(M.m[3], 1, 1e-15);
  EXPECT_TRUE(g_codes.empty());
  // Four collinear points: warning 37001, then the two-point fit.
  const vector2D s4[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}}, d4[] = {{0, 0}, {2, 2}, {4, 4}, {6, 6}};
  ASSERT_TRUE(Crea_Matriz_Transf(4, s4, d4, ModiTransf_Semejanza, M));
  ASSERT_EQ(g_codes.size(), 1u);
  EXPECT_EQ(g_codes[0], 37001);
  EXPECT_NEAR(M.m[0], 2, 1e-12);
}

TEST_F(ControlPoints, PointSetTests) {
  const vector2D tri[] = {{0, 0}, {1, 0}, {0, 1}}, line[] = {{0, 0}, {1, 0}, {2, 0.0005}};
  EXPECT_TRUE(Verifica_No_Linealidad_3(tri));
  EXPECT_FALSE(Verifica_No_Linealidad_3(line));
  const vector2D dup[] = {{0, 0}, {0, 0}, {1, 1}};
  EXPECT_FALSE(Verifica_No_Linealidad_3(dup));
  const vector2D h[] = {{0, 0}, {100, 0.9}}, diag[] = {{0, 0}, {1, 1}}, pt[] = {{2, 2}, {2, 2}};
  EXPECT_TRUE(Puntos_Horiz_o_Vert_2(h));
  EXPECT_FALSE(Puntos_Horiz_o_Vert_2(diag));
  EXPECT_TRUE(Puntos_Horiz_o_Vert_2(pt));
}

TEST_F(ControlPoints, PlaneFit3Dto2D) {
  const vector3D P[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  const vector2D q[] = {{0, 0}, {2, 0}, {0, 2}};
  TMatrizNM M;
  ASSERT_TRUE(Crea_Matriz_Transf3_3D_2D(P, q, M));
  ASSERT_EQ(M.filas, 3);
  ASSERT_EQ(M.columnas, 4);
  const double expect[] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 1};
  for (int k = 0; k < 12; k++) EXPECT_NEAR(M.m[k], expect[k], 1e-12) << k;
}

TEST(TransformacionRects, MapsEdgesSeparately) {
  TTransformacionRects t(TRectIG(0, 0, 100, 50), TRectIG(0, 0, 200, 100));
  TRectIG out;
  t.Trans(TRectIG(10, 10, 20, 20), out);
  EXPECT_EQ(out.left, 20);
  EXPECT_EQ(out.top, 20);
  EXPECT_EQ(out.right, 40);
  EXPECT_EQ(out.bottom, 40);
  TPointIG p;
  TTransformacionRects(TRectIG(5, 0, 5, 10), TRectIG(0, 0, 10, 10)).Trans(TPointIG(7, 3), p);
  EXPECT_EQ(p.x, 0);  // a zero-width source maps every x to 0
  EXPECT_EQ(p.y, 3);
}

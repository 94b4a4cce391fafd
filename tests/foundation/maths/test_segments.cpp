#include "foundation/maths/segments.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

segmento2D Seg(double x1, double y1, double x2, double y2) {
  segmento2D s;
  s.SetExtremos(vector2D(x1, y1), vector2D(x2, y2));
  return s;
}

}  // namespace

TEST(Segment2D, ConstructorTakesOriginAndDirection) {
  segmento2D a(vector2D(1, 1), vector2D(2, 0));
  EXPECT_EQ(a.Punt2().x, 3);
  EXPECT_EQ(a.Punt2().y, 1);
  segmento2D b = Seg(0, 0, 2, 0);
  EXPECT_EQ(b.dir.x, 2);
  segmento2D f;
  f.SetExtremos(vector2Df(0.1f, 0), vector2Df(0.3f, 0));
  EXPECT_EQ(f.dir.x, static_cast<double>(0.3f - 0.1f));
}

TEST(Segment2D, IntersectionCodes) {
  struct Case { segmento2D a, b; double tol; int code; double x, y; } cases[] = {
      {Seg(0, 0, 2, 0), Seg(1, -1, 1, 1), -1, 1, 1, 0},
      {Seg(0, 0, 2, 0), Seg(3, -1, 3, 1), -1, 2, 3, 0},
      {Seg(0, 0, 2, 0), Seg(2, -1, 2, 1), -1, 3, 2, 0},
      {Seg(0, 0, 1, 0), Seg(1, 0, 2, 0), 0.001, 3, 1, 0},
      {Seg(0, 0, 1, 0), Seg(1, 0, 2, 0), -1, 0, 99, 99},
      {Seg(0, 0, 0, 0), Seg(1, -1, 1, 1), 1, 0, 99, 99},
  };
  for (auto& c : cases) {
    vector2D X(99, 99);
    EXPECT_EQ(Interseccion(c.a, c.b, X, c.tol), c.code);
    EXPECT_NEAR(X.x, c.x, 1e-12);
    EXPECT_NEAR(X.y, c.y, 1e-12);
  }
}

TEST(Segment2D, BetweenTest) {
  vector2D A(0, 0), B(2, 0);
  EXPECT_EQ(Punto_Entre_Medio(A, vector2D(1, 0), B, -1), 1);
  EXPECT_EQ(Punto_Entre_Medio(A, vector2D(3, 0), B, -1), 0);
  EXPECT_EQ(Punto_Entre_Medio(A, vector2D(0, 0), B, -1), 2);
  EXPECT_EQ(Punto_Entre_Medio(A, vector2D(1, 1), B, -1), 2);  // right angle at P
  EXPECT_EQ(Punto_Entre_Medio(A, vector2D(0.05, 0), B, 0.1), 2);
}

TEST(Segment2D, Distances) {
  vector2D X;
  EXPECT_DOUBLE_EQ(Distancia_Punto_Segmento(vector2D(1, 1), vector2D(0, 0), vector2D(2, 0), &X), 1);
  EXPECT_NEAR(X.x, 1, 1e-12);
  EXPECT_NEAR(X.y, 0, 1e-12);
  EXPECT_EQ(Distancia_Punto_Segmento(vector2D(3, 1), vector2D(0, 0), vector2D(2, 0)), -1);
  EXPECT_DOUBLE_EQ(Distancia_Punto_Segmento_X(vector2D(3, 1), Seg(0, 0, 2, 0)), std::sqrt(2.0));
  EXPECT_EQ(Distancia_Punto_Segmento(vector2D(1, 0), vector2D(0, 0), vector2D(2, 0)), 0);
  EXPECT_DOUBLE_EQ(Distancia_Punto_Segmento(vector2D(3, 4), Seg(0, 0, 0, 0)), 5);
  EXPECT_DOUBLE_EQ(Distancia_Punto_LineaI(vector2D(7, -3), Seg(0, 0, 2, 0)), 3);
  EXPECT_DOUBLE_EQ(Distancia_Punto_LineaI(vector2D(3, 4), Seg(0, 0, 0, 0)), 5);
  EXPECT_DOUBLE_EQ(Separacion_Lineas_Paralelas(Seg(0, 2, 5, 2), Seg(0, 0, 1, 0)), 2);
}

TEST(Segment2D, IntervalsAndCollinearOverlap) {
  TIntervalo1D R;
  ASSERT_TRUE(Interseccion_Intervalos(TIntervalo1D(0, 1), TIntervalo1D(1, 2), R));
  EXPECT_EQ(R.min, 1);
  EXPECT_EQ(R.max, 1);
  EXPECT_FALSE(Interseccion_Intervalos(TIntervalo1D(0, 1), TIntervalo1D(1.5, 2), R));
  EXPECT_TRUE(Interseccion_Intervalos(TIntervalo1D(1.5, 2), TIntervalo1D(0, 1.7), R));
  EXPECT_EQ(R.min, 1.5);
  segmento2D out;
  ASSERT_TRUE(Interseccion_Segmentos_Alineados(Seg(0, 0, 4, 0), Seg(6, 0, 3, 0), out));
  EXPECT_DOUBLE_EQ(out.Punt1().x, 3);
  EXPECT_DOUBLE_EQ(out.Punt2().x, 4);
  EXPECT_FALSE(Interseccion_Segmentos_Alineados(Seg(0, 0, 4, 0), Seg(-3, 0, -1, 0), out));
  EXPECT_TRUE(Alineados(Seg(0, 0, 1, 0), Seg(5, 0, 6, 1)));
  EXPECT_FALSE(Alineados(Seg(0, 0, 1, 0), Seg(5, 0.1, 6, 1)));
}

TEST(Segment2D, SideAndProjection) {
  segmento2D s(vector2D(0, 0), vector2D(1, 0));
  EXPECT_TRUE(s.Esta_Derecha(vector2D(0.5, 1)));
  EXPECT_FALSE(s.Esta_Derecha(vector2D(0.5, -1)));
  EXPECT_FALSE(s.Esta_Derecha(vector2D(0.5, 0)));
  // The foot counts on either side of the line and at any distance.
  vector2D X;
  EXPECT_TRUE(s.Proyeccion(vector2D(0.25, -7), X));
  EXPECT_DOUBLE_EQ(X.x, 0.25);
  EXPECT_EQ(X.y, 0);
  EXPECT_FALSE(s.Proyeccion(vector2D(1.5, 0.2), X));
  EXPECT_DOUBLE_EQ(X.x, 1.5);
  segmento2D z(vector2D(3, 3), vector2D(0, 0));
  EXPECT_FALSE(z.Proyeccion(vector2D(1, 1), X));
  EXPECT_EQ(X.x, 0);
}

TEST(Segment2D, Circle) {
  vector2D X1, X2;
  segmento2D s = Seg(-10, 1, 10, 1);
  ASSERT_TRUE(Interseccion_Linea_Circulo(s, vector2D(0, 0), 2, X1, X2));
  EXPECT_NEAR(X1.x, std::sqrt(3.0), 1e-12);
  EXPECT_NEAR(X2.x, -std::sqrt(3.0), 1e-12);
  EXPECT_EQ(Interseccion_Segmento_Circulo(s, vector2D(0, 0), 2, X1, X2), 2);
  EXPECT_FALSE(Interseccion_Linea_Circulo(s, vector2D(0, -5), 2, X1, X2));
  // Only the second point lies on the segment: it is copied into X1.
  EXPECT_EQ(Interseccion_Segmento_Circulo(Seg(-10, 1, 0.5, 1), vector2D(0, 0), 2, X1, X2), 1);
  EXPECT_NEAR(X1.x, -std::sqrt(3.0), 1e-12);
  EXPECT_EQ(Interseccion_Segmento_Circulo(Seg(-1, 1, -1.1, 1), vector2D(-1.05, 0), 2, X1, X2), 0);
}

TEST(Geometry3D, PlanesAndLines) {
  TPlano3D p(vector3D(0, 0, 0), vector3D(1, 0, 0), vector3D(0, 1, 0));
  EXPECT_EQ(p.normal.z, 1);
  vector3D n;
  double d = 7;
  p.GetEcuacion(n, d);
  EXPECT_EQ(n.z, 1);
  EXPECT_EQ(d, 0);
  vector3D X;
  ASSERT_TRUE(Interseccion_Plano_Linea(p, vector3D(1, 1, 1), vector3D(1, 1, -1), X));
  EXPECT_NEAR(X.x, 1, 1e-12);
  EXPECT_NEAR(X.y, 1, 1e-12);
  EXPECT_NEAR(X.z, 0, 1e-12);
  vector3D keep(5, 5, 5);
  EXPECT_FALSE(Interseccion_Plano_Linea(p, vector3D(0, 0, 1), vector3D(1, 0, 1), keep));
  EXPECT_EQ(keep.x, 5);

  segmento3D s;
  s.SetExtremos(vector3D(0, 0, 0), vector3D(2, 0, 0));
  vector3D f = s.Proyeccion(vector3D(1.5, 3, 4));
  EXPECT_NEAR(f.x, 1.5, 1e-12);
  EXPECT_NEAR(f.y, 0, 1e-12);
  EXPECT_NEAR(Distancia_Punto_LineaI(vector3D(1.5, 3, 4), s), 5, 1e-12);
}

TEST(Geometry3D, CommonPerpendicular) {
  segmento3D a, b, c;
  a.SetPuntDir(vector3D(0, 0, 0), vector3D(1, 0, 0));
  b.SetPuntDir(vector3D(0, 5, 2), vector3D(0, 1, 0));
  ASSERT_TRUE(c.Create_Perpendicular_a(a, b));
  EXPECT_NEAR(c.origen.x, 0, 1e-12);
  EXPECT_NEAR((c.origen + c.dir).z, 2, 1e-12);
  EXPECT_NEAR(c.dir.norma(), 2, 1e-12);
  segmento3D par;
  par.SetPuntDir(vector3D(0, 1, 0), vector3D(2, 0, 0));
  EXPECT_FALSE(c.Create_Perpendicular_a(a, par));
}

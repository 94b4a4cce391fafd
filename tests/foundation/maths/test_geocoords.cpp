#include <gtest/gtest.h>

#include <cmath>

#include "foundation/maths/angles.h"
#include "foundation/maths/geocoords.h"
#include "foundation/maths/segments.h"
#include "foundation/maths/utm.h"

namespace {

// Stored positions are fixed point: about 1.9 cm per unit.
constexpr double kTolFijo = 0.03;

TPuntoCoord Pos(double lon, double lat) {
  TPuntoCoord c;
  c.Set_x(lon);
  c.Set_y(lat);
  return c;
}

TPuntoUTM Utm(const TPuntoCoord& c) {
  TPuntoUTM u;
  c.A_UTM(u, -1);
  return u;
}

// Positions laid out in metres on one grid plane, so the expected answers
// are plain plane geometry.
class GeoPlano : public ::testing::Test {
 protected:
  TPuntoUTM base;
  void SetUp() override { base = Utm(Pos(2.1, 41.5)); }
  TPuntoCoord En(double de, double dn) {
    TPuntoUTM u = base;
    u.x += de;
    u.y += dn;
    TPuntoCoord c;
    c = u;
    return c;
  }
  vector2D Offset(const TPuntoCoord& c) {
    TPuntoUTM u = Utm(c);
    u.Set_Zona_UTM(base.zona);
    return {u.x - base.x, u.y - base.y};
  }
};

TEST_F(GeoPlano, BetweenIsALensOfDistances) {
  TPuntoCoord A = En(0, 0), B = En(0, 1000);
  EXPECT_EQ(Punto_Entre_Medio_Coord(A, En(0, 500), B, 0), 1);
  EXPECT_EQ(Punto_Entre_Medio_Coord(A, En(0, 1010), B, 0), 0);
  EXPECT_EQ(Punto_Entre_Medio_Coord(A, B, B, 0), 2);
  EXPECT_EQ(Punto_Entre_Medio_Coord(A, En(0, 995), B, 10), 2);
  // Off the line: inside the lens counts as between.
  EXPECT_EQ(Punto_Entre_Medio_Coord(A, En(400, 500), B, 0), 1);
  EXPECT_EQ(Punto_Entre_Medio_Coord(A, En(900, 500), B, 0), 0);
  TSegmentoCoord s(A, B);
  EXPECT_TRUE(s.Punto_En_Medio(En(0, 500), -1));
  EXPECT_TRUE(s.Punto_En_Medio(A, -1));
  EXPECT_FALSE(s.Punto_En_Medio(En(0, -5), -1));
}

// Each point in its own zone would compare eastings of two grids, some
// 470 km apart here: every between test across the border would fail.
TEST(GeoCoords, BetweenAcrossAZoneBorderUsesOneZone) {
  TPuntoCoord A = Pos(5.995, 45), B = Pos(6.005, 45);
  ASSERT_NE(Utm(A).zona.numero, Utm(B).zona.numero);
  EXPECT_EQ(Punto_Entre_Medio_Coord(A, Pos(6.0, 45), B, 0), 1);
  EXPECT_EQ(Punto_Entre_Medio_Coord(A, Pos(5.9999, 45), B, 0), 1);
  EXPECT_EQ(Punto_Entre_Medio_Coord(A, Pos(6.01, 45), B, 0), 0);
}

TEST(GeoCoords, SegmentAcrossZonesIsMeasuredInTheQueryPointsZone) {
  TSegmentoCoord s(Pos(5.99, 45), Pos(6.01, 45.01));
  TPuntoCoord P = Pos(6.002, 44.999);
  TPuntoUTM up = Utm(P), a = Utm(s.p1), b = Utm(s.p2);
  a.Set_Zona_UTM(up.zona);
  b.Set_Zona_UTM(up.zona);
  segmento2D plano;
  plano.SetExtremos(vector2D(a.x, a.y), vector2D(b.x, b.y));
  double esperada = Distancia_Punto_Segmento(vector2D(up.x, up.y), plano);
  ASSERT_GT(esperada, 0);
  TPuntoCoord X;
  EXPECT_NEAR(Distancia_Punto_Segmento_Coord(P, s, &X), esperada, 1e-6);
  EXPECT_NEAR(Distancia_Punto_LineaI_Coord(P, s), esperada, 1e-6);
}

TEST_F(GeoPlano, IntersectionOfTwoSegments) {
  TSegmentoCoord s1(En(0, 0), En(1000, 1000)), s2(En(0, 1000), En(1000, 0));
  TPuntoCoord X;
  EXPECT_EQ(Interseccion_Coord(s1, s2, X, 0.01), 1);
  vector2D o = Offset(X);
  EXPECT_NEAR(o.x, 500, kTolFijo);
  EXPECT_NEAR(o.y, 500, kTolFijo);
  EXPECT_EQ(X.GetAltura(), -9999);
  // The lines cross beyond the second segment's end.
  TSegmentoCoord s3(En(0, 1000), En(400, 600));
  EXPECT_EQ(Interseccion_Coord(s1, s3, X, 0.01), 2);
  EXPECT_NEAR(Offset(X).x, 500, kTolFijo);
  EXPECT_NEAR(Offset(X).y, 500, kTolFijo);
}

TEST_F(GeoPlano, LineAndSegmentAgainstACircle) {
  TPuntoCoord C = En(0, 0);
  TPuntoCoord X1 = En(9, 9), X2 = En(9, 9);
  TSegmentoCoord lejos(En(-500, 300), En(500, 300));
  EXPECT_FALSE(Interseccion_Linea_Circulo_Coord(lejos, C, 100, X1, X2));
  EXPECT_TRUE(X1 == En(9, 9));
  EXPECT_TRUE(X2 == En(9, 9));

  TSegmentoCoord cruza(En(-500, 60), En(500, 60));
  ASSERT_TRUE(Interseccion_Linea_Circulo_Coord(cruza, C, 100, X1, X2));
  EXPECT_NEAR(std::fabs(Offset(X1).x), 80, kTolFijo);
  EXPECT_NEAR(Offset(X1).x, -Offset(X2).x, 2 * kTolFijo);
  EXPECT_NEAR(Offset(X2).y, 60, kTolFijo);
  EXPECT_EQ(Interseccion_Segmento_Circulo_Coord(cruza, C, 100, X1, X2), 2);

  // Only the eastern cut lies on a segment from x = 0 to 500.
  TSegmentoCoord medio(En(0, 60), En(500, 60));
  EXPECT_EQ(Interseccion_Segmento_Circulo_Coord(medio, C, 100, X1, X2), 1);
  EXPECT_NEAR(Offset(X1).x, 80, kTolFijo);
  TSegmentoCoord corto(En(200, 60), En(500, 60));
  EXPECT_EQ(Interseccion_Segmento_Circulo_Coord(corto, C, 100, X1, X2), 0);
}

TEST_F(GeoPlano, DistancesToLinesAndSegments) {
  TSegmentoCoord s(En(0, 0), En(0, 1000));
  EXPECT_NEAR(Distancia_Punto_LineaI_Coord(En(300, 2000), s), 300, kTolFijo);
  TPuntoCoord X;
  EXPECT_NEAR(Distancia_Punto_Segmento_Coord(En(400, 500), s, &X), 400, kTolFijo);
  EXPECT_NEAR(Offset(X).y, 500, kTolFijo);
  EXPECT_NEAR(Offset(X).x, 0, kTolFijo);
  X = En(7, 7);
  EXPECT_EQ(Distancia_Punto_Segmento_Coord(En(400, 1500), s, &X), -1);
  EXPECT_TRUE(X == En(7, 7));
  // A segment of one point: the distance to its second end, its first end
  // as the foot.
  TSegmentoCoord punto(En(0, 0), En(0, 0));
  EXPECT_NEAR(Distancia_Punto_Segmento_Coord(En(30, 40), punto, &X), 50, kTolFijo);
  EXPECT_TRUE(X == En(0, 0));
}

TEST_F(GeoPlano, AdvanceInAMathematicalDirection) {
  TPuntoCoord P = En(0, 0), Q;
  P.SetAltura(300);
  Avanza_Coord_Mat(P, 1000, kPi / 2, Q);
  EXPECT_NEAR(Offset(Q).x, 0, kTolFijo);
  EXPECT_NEAR(Offset(Q).y, 1000, kTolFijo);
  EXPECT_EQ(Q.GetAltura(), 0);
  Avanza_Coord_Mat(P, 1000, 0, Q);
  EXPECT_NEAR(Offset(Q).x, 1000, kTolFijo);
  EXPECT_NEAR(Offset(Q).y, 0, kTolFijo);
}

TEST(GeoCoords, AdvanceStaysInTheStartZonePastItsEdge) {
  TPuntoCoord P = Pos(5.99, 45), Q;
  TPuntoUTM u = Utm(P);
  Avanza_Coord_Mat(P, 5000, 0, Q);
  TPuntoUTM q = Utm(Q);
  ASSERT_EQ(q.zona.numero, 32);
  q.Set_Zona_UTM(u.zona);
  EXPECT_NEAR(q.x - u.x, 5000, kTolFijo);
  EXPECT_NEAR(q.y - u.y, 0, kTolFijo);
}

TEST(Bearings, Helpers) {
  EXPECT_DOUBLE_EQ(AnguloMat_a_Rumbo(0), kPi / 2);
  EXPECT_DOUBLE_EQ(AnguloMat_a_Rumbo(kPi / 2), 0);
  EXPECT_DOUBLE_EQ(AnguloMat_a_Rumbo(3 * kPi), kPi / 2 - 3 * kPi);  // not normalised
  EXPECT_NEAR(Diferencia_Rumbos(0.1, 2 * kPi - 0.1), 0.2, 1e-12);
  EXPECT_EQ(Diferencia_Rumbos(kPi, 0.0), kPi);
  EXPECT_EQ(Diferencia_Rumbos(-kPi, 0.0), -kPi);
  EXPECT_NEAR(Diferencia_Rumbos(0.1f, 6.1831855f), 0.2f, 1e-5f);
  EXPECT_EQ(Diferencia_Rumbos(3.1415927f, 0.0f), 3.1415927f);
  // A float -pi lies below the double -pi, so it wraps to +pi.
  EXPECT_EQ(Diferencia_Rumbos(-3.1415927f, 0.0f), 3.1415927f);
  EXPECT_EQ(Diferencia_Rumbos_Grados(10, 350), 20);
  EXPECT_EQ(Diferencia_Rumbos_Grados(180, 0), 180);
  EXPECT_EQ(Diferencia_Rumbos_Grados(0, 180), -180);
  EXPECT_EQ(Diferencia_Rumbos_Grados(720, 0), 0);
  EXPECT_DOUBLE_EQ(Normaliza_AnguloRad(-0.5), 2 * kPi - 0.5);
  EXPECT_EQ(Normaliza_AnguloRad(2 * kPi), 2 * kPi);
  EXPECT_NEAR(Normaliza_AnguloRad(5 * kPi), kPi, 1e-12);
}

}  // namespace

#include <gtest/gtest.h>

#include <cmath>

#include "foundation/coords/distancias.h"
#include "foundation/coords/puntocoord.h"
#include "foundation/maths/angles.h"

namespace {

TPuntoCoord C(double lon, double lat) {
  TPuntoCoord c;
  c = TPuntoGrados(lon, lat);
  return c;
}

TEST(Distancias, Algorithms) {
  EXPECT_NEAR(Distancia(C(0, 0), C(0, 1), DISTANCIA_POR_DEFECTO), 6371000 * kPi / 180, 0.01);
  // Below 10 m the sphere gives way to the plane.
  TPuntoCoord a = C(2, 41), b = C(2, 41.000045);
  EXPECT_EQ(Distancia(a, b, DISTANCIA_ESFERICA), Distancia(a, b, DISTANCIA_PLANA));
  EXPECT_EQ(Distancia(TPuntoCoord(), b, DISTANCIA_POR_DEFECTO), -1.0);
  EXPECT_GT(Distancia(TPuntoCoord(), b, DISTANCIA_UTM), 0);  // no emptiness test
  EXPECT_FLOAT_EQ(Distancia_Grados(TPuntoGrados(0, 0), TPuntoGrados(1, 1), DISTANCIA_RAPIDA), 189031.375f);
  EXPECT_EQ(Distancia_Grados(TPuntoGrados(0, 0), TPuntoGrados(1, 1), static_cast<EAlgoritmoDistancia>(9)), 0);
}

// The mid-latitude series against geodesics on WGS 84 (geod -I of PROJ
// 9.1.1). 5 cm covers the stored positions' fixed-point step; the series
// itself is within 3 cm at these lengths. Taking the first eccentricity for
// the second one, as the series was once written, puts it 7 m off per degree.
TEST(Distancias, EllipsoidalSeries) {
  struct {
    double lon1, lat1, lon2, lat2, metres;
  } const rows[] = {
      {0, 0, 0, 1, 110574.389},
      {0, 0, 1, 0, 111319.491},
      {2, 41, 2.9, 42.2, 152944.683},
      {-70, -33, -69, -34.5, 190433.474},
  };
  for (const auto& r : rows)
    EXPECT_NEAR(Distancia(C(r.lon1, r.lat1), C(r.lon2, r.lat2), DISTANCIA_ELIPSOIDAL), r.metres, 0.05)
        << r.lon1 << " " << r.lat1 << " " << r.lon2 << " " << r.lat2;
}

TEST(Distancias, UtmAcrossZones) {
  TPuntoCoord a = C(-0.5, 41), b = C(0.5, 41), c = C(15.5, 41);
  double directa = Distancia(a, b, DISTANCIA_ESFERICA);
  EXPECT_NEAR(Distancia(a, b, DISTANCIA_UTM), directa, directa * 0.005);  // 30 and 31
  TPuntoUTM ua, uc;
  a.A_UTM(ua, -1);
  c.A_UTM(uc, -1);
  EXPECT_NEAR(Distancia_UTM(ua, uc), Distancia(a, c, DISTANCIA_ESFERICA), 0.01);  // 30 and 33
  vector2D d;
  ASSERT_TRUE(DistanciaXY(a, b, d));
  EXPECT_NEAR(d.x, directa, directa * 0.005);
  EXPECT_FALSE(DistanciaXY(TPuntoCoord(), b, d));
  EXPECT_EQ(d.x, 0);
  // A step north across the equator, either way: about 111 m, not 10000 km.
  ASSERT_TRUE(DistanciaXY(C(3, -0.0005), C(3, 0.0005), d));
  EXPECT_NEAR(d.y, 110.6, 0.5);
  ASSERT_TRUE(DistanciaXY(C(3, 0.0005), C(3, 0.0), d));
  EXPECT_NEAR(d.y, -55.3, 0.5);
}

TEST(Distancias, AltitudesAndFixedPoint) {
  TPuntoCoord a = C(0, 0), b = C(0, 0);
  a.SetAltura(-9999);
  b.SetAltura(100);
  EXPECT_EQ(DistanciaAlts2(a, b, 0), 100.0f);
  EXPECT_EQ(DistanciaAlts2(a, b, 0), DistanciaAlts(a, b, DISTANCIA_POR_DEFECTO));
  TPuntoCoord p, q;
  p.Set_xy_i(TPointIG(0, 0));
  q.Set_xy_i(TPointIG(0, 0x1000000));
  EXPECT_EQ(DistanciaRomb(p, q), ((0x1000000 >> 8) * 1221) >> 8);
  q.Set_xy_i(TPointIG(0, 0x1000001));
  EXPECT_EQ(DistanciaRomb(p, q), -1);
}

TEST(Distancias, Bearings) {
  TPuntoGrados o(0, 0);
  EXPECT_EQ(Demora_Grados(o, o, true), -1.0f);
  EXPECT_FLOAT_EQ(Demora_Grados(o, TPuntoGrados(1, 0), true), kPi / 2);
  double dist, rumbo;
  ASSERT_TRUE(Demora_Dist_Grados(o, TPuntoGrados(0, 1), dist, rumbo));
  EXPECT_NEAR(rumbo, 2 * kPi, 1e-9);
  EXPECT_NEAR(dist, 55291, 50);
  ASSERT_TRUE(Demora_Dist_Grados(o, TPuntoGrados(1, 0), dist, rumbo));
  EXPECT_NEAR(rumbo, kPi / 2, 1e-9);
  ASSERT_TRUE(Demora_Dist_Grados(o, TPuntoGrados(-1, 0), dist, rumbo));
  EXPECT_NEAR(rumbo, 3 * kPi / 2, 1e-9);
  EXPECT_FLOAT_EQ(Demora_Proys(vector3D(0, 0, 0), vector3D(-1, 1, 0)), -kPi / 4);
  EXPECT_EQ(Demora_Proys(vector3D(0, 0, 0), vector3D(0.05, 0.04, 0)), 0);
}

TEST(Distancias, Destination) {
  TPuntoGrados r;
  Calcula_Punto_con_Rumbo_y_Dist(TPuntoGrados(0, 0), r, 0, 111194.92664455873);
  EXPECT_NEAR(r.y, 1, 1e-9);
  EXPECT_NEAR(r.x, 0, 1e-9);
  vector3D v;
  Calcula_Punto_con_Rumbo_y_Dist(vector3D(1, 1, 5), v, kPi / 2, 10);
  EXPECT_NEAR(v.x, 11, 1e-9);
  EXPECT_NEAR(v.y, 1, 1e-9);
  EXPECT_EQ(v.z, 5);
  TPuntoCoord c;
  Calcula_Punto_con_Rumbo_y_Dist(C(0, 0), c, kPi / 2, 111194.92664455873);
  EXPECT_NEAR(c.Get_x(), 1, 1e-6);
}

}  // namespace

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "foundation/coords/proymercator.h"
#include "foundation/maths/datumprovider.h"
#include "foundation/text/stringerr.h"
#include "proj_ref.h"
#include "proy_prueba.h"

namespace {

// 0 WGS 84, 1 International 1924.
class TDatumsMercator : public TDatumsElipsoides {
 public:
  TDatumsMercator() : TDatumsElipsoides({{6378137.0, 298.257223563}, {6378388.0, 297.0}}) {}
};

class MercatorProy : public ::testing::Test {
 protected:
  TDatumsMercator datums;
  void SetUp() override { Set_Datum_Provider(&datums); }
  void TearDown() override { Set_Datum_Provider(nullptr); }
};

TEST_F(MercatorProy, WorkedExamples) {
  TProyeccionMercator esf;
  TProyeccionMercatorElliptical eli;
  double x, y;
  ASSERT_TRUE(Directa(esf, 180, 0, x, y, 0));
  EXPECT_NEAR(x, 20037508.342789244, 1e-6);
  EXPECT_NEAR(y, 0, 1e-6);  // tan(pi/4) rounds just below 1
  // The latitude that makes web tiles square.
  ASSERT_TRUE(Directa(esf, 0, 85.0511287798, x, y, 0));
  EXPECT_NEAR(y, 20037508.34, 0.01);
  ASSERT_TRUE(Directa(eli, 0, 0, x, y, 0));
  EXPECT_EQ(x, 0);
  EXPECT_NEAR(y, 0, 1e-6);
  double ye;
  ASSERT_TRUE(Directa(eli, 3, 45, x, ye, 0));
  ASSERT_TRUE(Directa(esf, 3, 45, x, y, 0));
  EXPECT_LT(ye, y);
  // The working datum (-1) is datum 1 here: R follows it.
  datums.configurado = 1;
  ASSERT_TRUE(Directa(esf, 180, 0, x, y, -1));
  EXPECT_NEAR(x, 6378388.0 * M_PI, 1e-6);

  // Altitude travels both ways.
  TPuntoGrados g(2, 41);
  g.altura = 123;
  vector3D v(0, 0, 0);
  ASSERT_TRUE(eli.Grados_a_Proyeccion(g, v, 0));
  EXPECT_EQ(v.z, 123);
  TPuntoGrados b;
  v.z = 45;
  ASSERT_TRUE(eli.Proyeccion_a_Grados(v, b, 0));
  EXPECT_EQ(b.altura, 45.0f);
}

TEST_F(MercatorProy, Refusals) {
  TProyeccionMercator esf;
  TProyeccionMercatorElliptical eli;
  for (TProyeccionVirtual* p : {static_cast<TProyeccionVirtual*>(&esf), static_cast<TProyeccionVirtual*>(&eli)}) {
    double x, y;
    EXPECT_FALSE(Directa(*p, 0, -90, x, y, 0)) << p->Nombre_ID();
    EXPECT_FALSE(Directa(*p, 0, 120, x, y, 0)) << p->Nombre_ID();
    EXPECT_FALSE(Directa(*p, 0, NAN, x, y, 0)) << p->Nombre_ID();
    EXPECT_FALSE(Directa(*p, 0, 45, x, y, 7)) << p->Nombre_ID();  // no such datum
    TPuntoGrados g;
    EXPECT_FALSE(p->Proyeccion_a_Grados(vector3D(0, 600 * 6378137.0, 0), g, 0));
    EXPECT_FALSE(p->Proyeccion_a_Grados(vector3D(0, -600 * 6378137.0, 0), g, 0));
    EXPECT_FALSE(p->Proyeccion_a_Grados(vector3D(0, NAN, 0), g, 0));
    EXPECT_FALSE(p->Proyeccion_a_Grados(vector3D(0, 1000, 0), g, 7));
    EXPECT_TRUE(p->Proyeccion_a_Grados(vector3D(0, 499 * 6378137.0, 0), g, 0));
    EXPECT_NEAR(g.y, 90, 1e-9);
  }
}

// Against PROJ's merc on the bare sphere or ellipsoid, 1 mm both ways.
TEST_F(MercatorProy, MatchesProjWithinAMillimetre) {
  TProyeccionMercator esf;
  TProyeccionMercatorElliptical eli;
  struct Caso {
    TProyeccionVirtual* p;
    int datum;
    const char* proj;
  } casos[] = {
      {&esf, 0, "+proj=merc +R=6378137"},
      {&esf, 1, "+proj=merc +R=6378388"},
      {&eli, 0, "+proj=merc +ellps=WGS84"},
      // Only R follows the datum: the eccentricity stays that of WGS 84.
      {&eli, 1, "+proj=merc +a=6378388 +rf=298.257223563"},
  };
  for (const Caso& c : casos) {
    ProjRef ref(c.proj);
    ASSERT_TRUE(ref.ok()) << c.proj;
    double peorDirecta = 0, peorInversa = 0;
    for (int i = 0; i <= 36; ++i) {
      for (int j = 0; j <= 34; ++j) {
        const double lon = -180 + 10.0 * i;
        const double lat = -85 + 5.0 * j;
        double xr, yr, x, y;
        ASSERT_TRUE(ref.Forward(lon, lat, xr, yr));
        ASSERT_TRUE(Directa(*c.p, lon, lat, x, y, c.datum)) << c.proj;
        peorDirecta = std::max(peorDirecta, std::hypot(x - xr, y - yr));
        double lonr, latr;
        ASSERT_TRUE(ref.Inverse(xr, yr, lonr, latr));
        TPuntoGrados g;
        ASSERT_TRUE(c.p->Proyeccion_a_Grados(vector3D(xr, yr, 0), g, c.datum)) << c.proj;
        const double dy = (g.y - latr) * 111320.0;
        const double dx = (g.x - lonr) * 111320.0 * std::cos(lat * M_PI / 180);
        peorInversa = std::max(peorInversa, std::hypot(dx, dy));
      }
    }
    EXPECT_LT(peorDirecta, 0.001) << c.proj;
    EXPECT_LT(peorInversa, 0.001) << c.proj;
  }
}

TEST_F(MercatorProy, ScaleNamesAndCopies) {
  TProyeccionMercator esf;
  TProyeccionMercatorElliptical eli;
  TPuntoCoord p;
  p.Set_x(10);
  p.Set_y(60);
  double kx = 0, ky = 0;
  esf.Calcula_K(p, kx, ky);
  EXPECT_NEAR(kx, 0.5, 1e-7);
  EXPECT_NEAR(ky, 0.5, 1e-7);
  eli.Calcula_K(p, kx, ky);
  EXPECT_NEAR(kx, 0.5, 1e-7);
  EXPECT_NEAR(ky, 0.5, 1e-7);

  EXPECT_EQ(esf.tipo, 2);
  EXPECT_STREQ(esf.Nombre_ID(), "Mercator");
  EXPECT_STREQ(esf.Nombre_Trad(), "Mercator (Spherical)");
  EXPECT_EQ(eli.tipo, 39);
  EXPECT_STREQ(eli.Nombre_ID(), "Elliptical Mercator");
  EXPECT_STREQ(eli.Nombre_Trad(), "Elliptical Mercator");
  EXPECT_TRUE(esf.Proyeccion_Con_Sistema_Publico() && esf.Proyeccion_Publica(false));
  EXPECT_TRUE(eli.Proyeccion_Con_Sistema_Publico() && eli.Proyeccion_Publica(true));

  std::unique_ptr<TProyeccionVirtual> c1(esf.CreaCopia()), c2(eli.CreaCopia());
  ASSERT_NE(dynamic_cast<TProyeccionMercator*>(c1.get()), nullptr);
  ASSERT_NE(dynamic_cast<TProyeccionMercatorElliptical*>(c2.get()), nullptr);
  EXPECT_TRUE(*c1 == esf);
  EXPECT_TRUE(*c2 == eli);
  EXPECT_FALSE(*c1 == *c2);
}

}  // namespace

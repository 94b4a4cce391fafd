#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "foundation/coords/proylaea.h"
#include "foundation/coords/proylista.h"
#include "foundation/coords/proyparams.h"
#include "foundation/maths/datumprovider.h"
#include "foundation/text/stringerr.h"
#include "proj_ref.h"
#include "proy_prueba.h"

namespace {

// Datums of these tests: 0 WGS 84, 1 NTF (Clarke 1880 IGN), 2 ETRS89
// (GRS80), 3 a sphere.
class TDatumsLaea : public TDatumsElipsoides {
 public:
  TDatumsLaea() : TDatumsElipsoides({{6378137.0, 298.257223563}, {6378249.2, 293.466021}, {6378137.0, 298.257222101}, {6371000.0, INFINITY}}, 2) {}
};

class Laea : public ::testing::Test {
 protected:
  TDatumsLaea datums;
  void SetUp() override { Set_Datum_Provider(&datums); }
  void TearDown() override { Set_Datum_Provider(nullptr); }
};

void Pon(TProyeccionLambert_AzimuthalEqualArea& p, double lat0, double lon0, double fe, double fn) {
  p.lat0 = lat0;
  p.lon0 = lon0;
  p.fe = fe;
  p.fn = fn;
  p.Calculos();
}

TEST_F(Laea, WorkedExample) {
  // ETRS89-LAEA: 52 N 10 E, FE 4321000, FN 3210000, on GRS80.
  TProyeccionLambert_AzimuthalEqualArea p;
  Pon(p, 52, 10, 4321000, 3210000);
  double x, y, lon, lat;
  ASSERT_TRUE(Directa(p, 5, 50, x, y));
  EXPECT_NEAR(x, 3962799.45, 0.005);
  EXPECT_NEAR(y, 2999718.85, 0.005);
  ASSERT_TRUE(Inversa(p, x, y, lon, lat));
  EXPECT_NEAR(lon, 5, 1e-8);
  EXPECT_NEAR(lat, 50, 1e-8);
}

TEST_F(Laea, MatchesProj) {
  struct Caso {
    double lat0, lon0, fe, fn;
    int datum;
    const char* ellps;
  };
  const Caso casos[] = {
      {52, 10, 4321000, 3210000, 2, "+ellps=GRS80"},
      {-30, 135, 0, 0, 0, "+ellps=WGS84"},
      {5, -60, 1000000, 0, 1, "+a=6378249.2 +rf=293.466021"},
      {80, 0, 0, 0, 0, "+ellps=WGS84"},
  };
  for (const Caso& k : casos) {
    char def[300];
    std::snprintf(def, sizeof def, "+proj=laea +lat_0=%.15g +lon_0=%.15g +x_0=%.15g +y_0=%.15g %s", k.lat0, k.lon0,
                  k.fe, k.fn, k.ellps);
    ProjRef ref(def);
    ASSERT_TRUE(ref.ok()) << def;
    TProyeccionLambert_AzimuthalEqualArea p;
    Pon(p, k.lat0, k.lon0, k.fe, k.fn);
    // Out to 120 degrees from the origin's meridian, where the one-argument
    // arc tangent would put the longitude in the wrong quadrant.
    for (double dlat = -40; dlat <= 40; dlat += 10) {
      for (double dlon : {-120.0, -60.0, -20.0, -5.0, 0.0, 5.0, 30.0, 100.0}) {
        double lon = k.lon0 + dlon, lat = k.lat0 + dlat;
        if (lat >= 89.9 || lat <= -89.9 || lon > 180 || lon < -180) continue;
        if (dlon == 0 && dlat == 0) continue;  // the origin, below
        double x, y, xr, yr;
        ASSERT_TRUE(ref.Forward(lon, lat, xr, yr)) << def << " " << lon << " " << lat;
        ASSERT_TRUE(Directa(p, lon, lat, x, y, k.datum)) << def << " " << lon << " " << lat;
        EXPECT_NEAR(x, xr, 1e-3) << def << " " << lon << " " << lat;
        EXPECT_NEAR(y, yr, 1e-3) << def << " " << lon << " " << lat;
        double lonI, latI, lonR, latR;
        ASSERT_TRUE(ref.Inverse(xr, yr, lonR, latR));
        ASSERT_TRUE(Inversa(p, xr, yr, lonI, latI, k.datum)) << def << " " << lon << " " << lat;
        EXPECT_NEAR(latI, latR, 1e-3 / kMetrosGrado) << def << " " << lon << " " << lat;
        EXPECT_NEAR((lonI - lonR) * std::cos(latR * M_PI / 180), 0, 1e-3 / kMetrosGrado)
            << def << " " << lon << " " << lat;
      }
    }
  }
}

TEST_F(Laea, Refusals) {
  TProyeccionLambert_AzimuthalEqualArea p;
  Pon(p, 52, 10, 4321000, 3210000);
  double x, y, lon, lat;
  // The false origin itself, and points beyond the bounding circle.
  EXPECT_FALSE(Inversa(p, 4321000, 3210000, lon, lat));
  EXPECT_FALSE(Inversa(p, 4321000 + 2.6e7, 3210000, lon, lat));
  EXPECT_FALSE(Inversa(p, NAN, 0, lon, lat));
  // The poles, and the antipode, which fills the whole circle.
  EXPECT_FALSE(Directa(p, 10, 90, x, y));
  EXPECT_FALSE(Directa(p, 10, -90, x, y));
  EXPECT_FALSE(Directa(p, -170, -52, x, y));
  // An origin at the pole: the polar form is not provided.
  Pon(p, 90, 0, 0, 0);
  EXPECT_FALSE(Directa(p, 10, 60, x, y));
  EXPECT_FALSE(Inversa(p, 1000, 1000, lon, lat));
}

TEST_F(Laea, SphereIsRefusedNotNaN) {
  TProyeccionLambert_AzimuthalEqualArea p;
  Pon(p, 52, 10, 0, 0);
  double x, y, lon, lat;
  EXPECT_FALSE(Directa(p, 5, 50, x, y, 3));
  EXPECT_FALSE(Inversa(p, 1000, 1000, lon, lat, 3));
  datums.configurado = 3;
  EXPECT_FALSE(p.Calculos());
  EXPECT_FALSE(Directa(p, 5, 50, x, y));
  // Back on an ellipsoid, the same instance serves again.
  EXPECT_TRUE(Directa(p, 5, 50, x, y, 2));
}

TEST_F(Laea, EachDatumGetsItsOwnEllipsoid) {
  TProyeccionLambert_AzimuthalEqualArea p;
  Pon(p, 46, 2, 0, 0);
  ProjRef ntf("+proj=laea +lat_0=46 +lon_0=2 +a=6378249.2 +rf=293.466021");
  ProjRef grs("+proj=laea +lat_0=46 +lon_0=2 +ellps=GRS80");
  double x, y, xr, yr;
  for (int datum : {2, 1, -1, 1}) {
    ASSERT_TRUE(Directa(p, 6, 48, x, y, datum));
    (datum == 1 ? ntf : grs).Forward(6, 48, xr, yr);
    EXPECT_NEAR(x, xr, 1e-3) << datum;
    EXPECT_NEAR(y, yr, 1e-3) << datum;
    EXPECT_EQ(p.datum, datum < 0 ? 2 : datum);
  }
  EXPECT_FALSE(Directa(p, 6, 48, x, y, 7));  // no such datum
}

TEST_F(Laea, ReadersNamesAndCopies) {
  TProyeccionLambert_AzimuthalEqualArea p;
  EXPECT_STREQ(p.Nombre_ID(), "Lambert AzimuthalEqualArea");
  EXPECT_STREQ(p.Nombre_Trad(), "Lambert AzimuthalEqualArea");
  EXPECT_EQ(p.tipo, EProyeccion(35));
  EXPECT_TRUE(p.Proyeccion_Publica(true));
  EXPECT_FALSE(p.Proyeccion_Con_Sistema_Publico());

  Items corto("LAEA,52,10,4321000");
  EXPECT_FALSE(p.Lee_IMP(corto));
  Items imp("LAEA,52,10,4321000,3210000");
  ASSERT_TRUE(p.Lee_IMP(imp));
  DString s;
  p.Guarda_IMP(s);
  EXPECT_STREQ(s.c_str(), "52.00000000,10.00000000,4321000.00000000,3210000.00000000,");

  Items oziCorto("Projection Setup,52");
  EXPECT_FALSE(p.Lee_OZI(oziCorto));
  Items ozi("Projection Setup,52,10");
  ASSERT_TRUE(p.Lee_OZI(ozi));
  EXPECT_EQ(p.lat0, 52);
  EXPECT_EQ(p.lon0, 10);
  EXPECT_EQ(p.fe, 0);
  EXPECT_EQ(p.fn, 0);

  TParamsProy l;
  p.GetParams(l, true);
  EXPECT_EQ(l.Numero(), 4);

  TDatosProyeccion d;
  d.nombre = "ETRS89 LAEA";
  d.Lat_Origen = 52, d.Lon_Origen = 10, d.Falso_Este = 4321000, d.Falso_Norte = 3210000;
  d.claves = 255;
  TStringErr err(eReported);
  EXPECT_FALSE(p.LeeDatosStandard(d, EProyeccion(102), err));
  EXPECT_STREQ(err.c_str(), "parameter mask error");
  d.claves = 1023;
  ASSERT_TRUE(p.LeeDatosStandard(d, EProyeccion(102), err));
  EXPECT_FALSE(p.standard);

  std::unique_ptr<TProyeccionVirtual> c(p.CreaCopia());
  EXPECT_STREQ(c->Nombre_ID(), "ETRS89 LAEA");
  double x1, y1, x2, y2;
  ASSERT_TRUE(Directa(p, 5, 50, x1, y1));
  ASSERT_TRUE(Directa(*c, 5, 50, x2, y2));
  EXPECT_EQ(x1, x2);
  EXPECT_EQ(y1, y2);
  EXPECT_NEAR(x1, 3962799.45, 0.005);
}

}  // namespace

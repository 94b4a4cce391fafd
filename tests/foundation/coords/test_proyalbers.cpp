#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "foundation/coords/proyalbers.h"
#include "foundation/coords/proyparams.h"
#include "foundation/coords/rectcoord.h"
#include "foundation/maths/datumprovider.h"
#include "foundation/text/stringerr.h"
#include "proj_ref.h"
#include "proy_prueba.h"

namespace {

// Datums of these tests: 0 WGS 84, 1 NAD27 (Clarke 1866), 2 GRS80, 3 a
// sphere.
class TDatumsAlbers : public TDatumsElipsoides {
 public:
  TDatumsAlbers() : TDatumsElipsoides({{6378137.0, 298.257223563}, {6378206.4, 294.978698213898}, {6378137.0, 298.257222101}, {6371000.0, INFINITY}}) {}
};

class Albers : public ::testing::Test {
 protected:
  TDatumsAlbers datums;
  void SetUp() override { Set_Datum_Provider(&datums); }
  void TearDown() override { Set_Datum_Provider(nullptr); }
};

void Pon(TProyeccionAlbers& p, double lat1, double lat2, double lat0, double lon0, double fe, double fn) {
  p.lat1 = lat1;
  p.lat2 = lat2;
  p.latOrigen = lat0;
  p.lonOrigen = lon0;
  p.falsoEste = fe;
  p.falsoNorte = fn;
  p.Calculos();
}

TEST_F(Albers, DefaultsProjectTheOriginToZero) {
  TProyeccionAlbers p;
  double x, y, lon, lat;
  ASSERT_TRUE(Directa(p, 0, 30, x, y, 0));
  EXPECT_NEAR(x, 0, 1e-6);
  EXPECT_NEAR(y, 0, 1e-6);
  ASSERT_TRUE(Inversa(p, 0, 0, lon, lat, 0));
  EXPECT_NEAR(lon, 0, 1e-9);
  EXPECT_NEAR(lat, 30, 1e-9);
}

TEST_F(Albers, MatchesProj) {
  struct Caso {
    double lat1, lat2, lat0, lon0, fe, fn;
    int datum;
    const char* ellps;
  };
  const Caso casos[] = {
      {29.5, 45.5, 23, -96, 0, 0, 1, "+ellps=clrk66"},  // conterminous USA, NAD27
      {29.5, 45.5, 23, -96, 0, 0, 2, "+ellps=GRS80"},
      {-18, -36, 0, 132, 0, 0, 0, "+ellps=WGS84"},  // southern cone, n < 0
      {40, 40, 35, 10, 500000, 0, 0, "+ellps=WGS84"},  // one parallel
      {30, 45, 30, 0, 0, 0, 3, "+R=6371000"},          // a sphere
  };
  for (const Caso& k : casos) {
    char def[300];
    std::snprintf(def, sizeof def, "+proj=aea +lat_1=%.15g +lat_2=%.15g +lat_0=%.15g +lon_0=%.15g +x_0=%.15g +y_0=%.15g %s",
                  k.lat1, k.lat2, k.lat0, k.lon0, k.fe, k.fn, k.ellps);
    ProjRef ref(def);
    ASSERT_TRUE(ref.ok()) << def;
    TProyeccionAlbers p;
    Pon(p, k.lat1, k.lat2, k.lat0, k.lon0, k.fe, k.fn);
    for (double lat = -80; lat <= 80; lat += 20) {
      for (double dlon : {-150.0, -50.0, -10.0, 0.0, 7.0, 35.0, 120.0}) {
        double lon = k.lon0 + dlon;
        if (lon > 180 || lon < -180) continue;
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

TEST_F(Albers, EqualParallelsApexAndDatumChanges) {
  TProyeccionAlbers p;
  Pon(p, 40, 40, 35, 10, 0, 0);
  EXPECT_NEAR(p.n, std::sin(40 * M_PI / 180), 1e-15);
  // The apex of the cone inverts to the central meridian.
  double lon, lat;
  ASSERT_TRUE(Inversa(p, 0, p.rho0, lon, lat, 0));
  EXPECT_EQ(lon, 10);
  EXPECT_EQ(lat, 90);
  // Constants follow the datum of each conversion, and the working datum
  // behind -1.
  double x0, y0, x1, y1, x2, y2;
  ASSERT_TRUE(Directa(p, 12, 45, x0, y0, 0));
  ASSERT_TRUE(Directa(p, 12, 45, x1, y1, 1));
  EXPECT_GT(std::fabs(y1 - y0), 1.0);
  datums.configurado = 1;
  ASSERT_TRUE(Directa(p, 12, 45, x2, y2, -1));
  EXPECT_EQ(y2, y1);
  EXPECT_FALSE(Directa(p, 12, 45, x2, y2, 8));  // no such datum
}

TEST_F(Albers, FlatConesAndLostPointsAreRefused) {
  TProyeccionAlbers p;
  // Parallels symmetric about the equator: n = 0, no cone.
  Items plano("Albers,30,-30,0,0,0,0");
  EXPECT_FALSE(p.Lee_IMP(plano));
  EXPECT_EQ(p.lat1, 30);
  EXPECT_EQ(p.lat2, 45);
  double x, y, lon, lat;
  EXPECT_TRUE(Directa(p, 0, 30, x, y));
  p.lat2 = -30;
  EXPECT_FALSE(p.Calculos());
  EXPECT_FALSE(Directa(p, 0, 30, x, y));
  EXPECT_FALSE(Inversa(p, 0, 0, lon, lat));
  // Far outside the map the latitude iteration does not settle.
  Pon(p, 30, 45, 30, 0, 0, 0);
  EXPECT_FALSE(Inversa(p, 0, 3e7, lon, lat));
  EXPECT_FALSE(Inversa(p, NAN, 0, lon, lat));
}

TEST_F(Albers, ImpParametersAndBand) {
  TProyeccionAlbers p;
  Items imp("Albers,29.5,45.5,23,-96,0,0,");
  ASSERT_TRUE(p.Lee_IMP(imp));
  EXPECT_EQ(p.lat1, 29.5);
  EXPECT_EQ(p.lat2, 45.5);
  EXPECT_EQ(p.latOrigen, 23);
  EXPECT_EQ(p.lonOrigen, -96);
  Items corto("Albers,30,46,24,-90,0");
  EXPECT_FALSE(p.Lee_IMP(corto));
  EXPECT_EQ(p.lat1, 29.5);
  DString s;
  s.SetPrecision_Floats(8);
  Pon(p, 29.5, 45.5, 23, -96, 100, 200);
  p.Guarda_IMP(s);
  EXPECT_STREQ(s.c_str(), "29.50000000,45.50000000,23.00000000,-96.00000000,100.00000000,200.00000000,");

  struct Caso {
    double lat1, lat2, lower, upper;
  };
  const Caso casos[] = {{60, 80, 25, 90}, {-60, -80, -90, -25}, {29.5, 45.5, -7.5, 82.5}};
  for (const Caso& k : casos) {
    Pon(p, k.lat1, k.lat2, 0, 0, 0, 0);
    double lo, up;
    p.Banda_Rejilla(lo, up);
    EXPECT_EQ(lo, k.lower);
    EXPECT_EQ(up, k.upper);
  }

  TParamsProy l;
  p.GetParams(l, true);
  EXPECT_EQ(l.Numero(), 6);
  EXPECT_STREQ(p.Nombre_ID(), "Albers");
  EXPECT_TRUE(p.Proyeccion_Publica(false));
  EXPECT_TRUE(p.Proyeccion_Publica(true));

  // The copy computes its constants on the working datum.
  Pon(p, 29.5, 45.5, 23, -96, 0, 0);
  std::unique_ptr<TProyeccionVirtual> c(p.CreaCopia());
  double x1, y1, x2, y2;
  ASSERT_TRUE(Directa(p, -100, 40, x1, y1));
  ASSERT_TRUE(Directa(*c, -100, 40, x2, y2));
  EXPECT_EQ(x1, x2);
  EXPECT_EQ(y1, y2);
  EXPECT_TRUE(*c == p);
}

TEST_F(Albers, AutomaticIsUtmUnderItsOwnCode) {
  TProyeccionDefault p;
  EXPECT_EQ(p.tipo, EProyeccion(28));
  EXPECT_STREQ(p.Nombre_ID(), "Automatic");
  EXPECT_TRUE(p.Proyeccion_Publica(false));
  EXPECT_FALSE(p.Proyeccion_Publica(true));
  EXPECT_FALSE(p.Proyeccion_Con_Sistema_Publico());
  TParamsProy editables, todos;
  p.GetParams(editables, true);
  p.GetParams(todos, false);
  EXPECT_EQ(editables.Numero(), 0);
  TProyeccionUTM utm(0, true);
  TParamsProy deUtm;
  utm.GetParams(deUtm, false);
  EXPECT_EQ(todos.Numero(), deUtm.Numero());

  TZona z;
  z.numero = 31;
  z.letra = 'D';
  p.Set_Zona_UTM(z);
  Items imp("Automatic,30,S,");
  EXPECT_TRUE(p.Lee_IMP(imp));
  EXPECT_EQ(p.zona.numero, 31);
  std::unique_ptr<TProyeccionVirtual> c(p.CreaCopia());
  auto* d = dynamic_cast<TProyeccionDefault*>(c.get());
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->zona.numero, 31);
  EXPECT_TRUE(d->norte);
}

}  // namespace

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "foundation/coords/proyparams.h"
#include "foundation/coords/proypolyconic.h"
#include "foundation/coords/rectcoord.h"
#include "foundation/maths/datumprovider.h"
#include "foundation/text/stringerr.h"
#include "proj_ref.h"
#include "proy_prueba.h"

namespace {

// 0 WGS 84, 1 Bessel 1841 (CH-1903's ellipsoid), 2 a sphere of 6371000 m.
class TDatumsPolic : public TDatumsElipsoides {
 public:
  TDatumsPolic() : TDatumsElipsoides({{6378137.0, 298.257223563}, {6377397.155, 299.1528128}, {6371000.0, INFINITY}}) {}
};

class Polyconic : public ::testing::Test {
 protected:
  TDatumsPolic datums;
  void SetUp() override { Set_Datum_Provider(&datums); }
  void TearDown() override { Set_Datum_Provider(nullptr); }
};
using Swiss = Polyconic;

VectorS<DString>* ListaItems(std::initializer_list<const char*> l) {
  auto* v = new VectorS<DString>(8, 8);
  for (const char* s : l) v->Anyade(DString(s), -1);
  return v;
}

// pi * 6378137: the polyconic's origin lies at latitude -180.
constexpr double kPiR = 20037508.342789244;

TEST_F(Polyconic, WorkedExamples) {
  TProyeccionPolyconic p;
  struct Caso {
    double lon, lat, x, y, tol;
  } casos[] = {
      {0, 0, 0, kPiR, 1e-6},
      {10, 0, 1113194.9079327357, kPiR, 1e-6},
      {10, 45, 785151.03, 25095396.10, 0.01},
  };
  for (const Caso& c : casos) {
    double x, y, lon, lat;
    ASSERT_TRUE(Directa(p, c.lon, c.lat, x, y, 0));
    EXPECT_NEAR(x, c.x, c.tol) << c.lon << " " << c.lat;
    EXPECT_NEAR(y, c.y, c.tol) << c.lon << " " << c.lat;
    ASSERT_TRUE(Inversa(p, x, y, lon, lat, 0));
    EXPECT_NEAR(lon, c.lon, 1e-9);
    EXPECT_NEAR(lat, c.lat, 1e-9);
  }
}

TEST_F(Polyconic, AgreesWithProj) {
  // PROJ's origin on the equator, shifted by the same pi * R.
  for (double lon0 : {0.0, -96.0, 133.0}) {
    for (int datum : {0, 2}) {
      TProyeccionPolyconic p;
      p.lon0 = lon0;
      p.Calculos();
      const double R = datum == 0 ? 6378137.0 : 6371000.0;
      char def[200];
      std::snprintf(def, sizeof def, "+proj=poly +lon_0=%.15g +R=%.15g +y_0=%.17g", lon0, R, M_PI * R);
      ProjRef ref(def);
      ASSERT_TRUE(ref.ok());
      for (double dl = -60; dl <= 60; dl += 15) {
        for (double lat = -80; lat <= 80; lat += 10) {
          double xr, yr, x, y, lonr, latr, lo, la;
          ASSERT_TRUE(ref.Forward(lon0 + dl, lat, xr, yr));
          ASSERT_TRUE(Directa(p, lon0 + dl, lat, x, y, datum));
          EXPECT_NEAR(x, xr, 1e-3) << def << " " << dl << " " << lat;
          EXPECT_NEAR(y, yr, 1e-3) << def << " " << dl << " " << lat;
          ASSERT_TRUE(ref.Inverse(xr, yr, lonr, latr));
          ASSERT_TRUE(Inversa(p, xr, yr, lo, la, datum)) << def << " " << dl << " " << lat;
          // The formulas do not wrap longitudes into +-180; PROJ does.
          EXPECT_NEAR(std::remainder(lo - lonr, 360.0), 0, 1e-8) << def << " " << dl << " " << lat;
          EXPECT_NEAR(la, latr, 1e-8) << def << " " << dl << " " << lat;
        }
      }
    }
  }
}

TEST_F(Polyconic, InverseRefusesWhatIsNoPoint) {
  TProyeccionPolyconic p;
  double lon = 0, lat = 0;
  // Beyond the domain (the sine of the longitude term leaves [-1, 1]), and
  // roots the iteration finds beyond the poles: latitude -180 at y = 0,
  // -335 at (1e6, 1e7).
  struct Caso {
    double x, y;
  } casos[] = {{1e7, 1e7}, {4e7, 3e7}, {1e6, 0}, {1e6, 1e7}, {NAN, kPiR}};
  for (const Caso& c : casos) EXPECT_FALSE(Inversa(p, c.x, c.y, lon, lat, 0)) << c.x << " " << c.y << " " << lat;
  // A datum the list does not know.
  double x, y;
  EXPECT_FALSE(Directa(p, 1, 1, x, y, 9));
  EXPECT_FALSE(Inversa(p, 0, kPiR, lon, lat, 9));
}

TEST_F(Polyconic, ReadersParametersAndCopy) {
  TProyeccionPolyconic p;
  std::unique_ptr<VectorS<DString>> corto(ListaItems({"Polyconic"}));
  EXPECT_FALSE(p.Lee_IMP(*corto));
  std::unique_ptr<VectorS<DString>> malo(ListaItems({"Polyconic", "west"}));
  EXPECT_FALSE(p.Lee_IMP(*malo));
  EXPECT_EQ(p.lon0, 0.0);
  std::unique_ptr<VectorS<DString>> imp(ListaItems({"Polyconic", "-54.5"}));
  ASSERT_TRUE(p.Lee_IMP(*imp));
  EXPECT_EQ(p.lon0, -54.5);
  DString texto;
  texto.SetPrecision_Floats(8);
  p.Guarda_IMP(texto);
  EXPECT_STREQ(texto.c_str(), "-54.50000000,");

  // OziExplorer: "Projection Setup,lat0,lon0,k0,..."
  std::unique_ptr<VectorS<DString>> ozi(ListaItems({"Projection Setup", "0", "12.25", "1"}));
  ASSERT_TRUE(p.Lee_OZI(*ozi));
  EXPECT_EQ(p.lon0, 12.25);
  std::unique_ptr<VectorS<DString>> oziCorto(ListaItems({"Projection Setup", "0"}));
  EXPECT_FALSE(p.Lee_OZI(*oziCorto));
  EXPECT_EQ(p.lon0, 12.25);

  TParamsProy lista;
  p.GetParams(lista, true);
  ASSERT_EQ(lista.Numero(), 1);
  EXPECT_EQ(lista[0].nombre, "Lon Origin");
  EXPECT_FALSE(lista[0].latitud);
  EXPECT_EQ(lista[0].valorDouble, &p.lon0);

  std::unique_ptr<TProyeccionVirtual> c(p.CreaCopia());
  EXPECT_EQ(c->tipo, 27);
  EXPECT_STREQ(c->Nombre_ID(), "Polyconic");
  EXPECT_TRUE(*c == p);
  EXPECT_TRUE(c->Proyeccion_Publica(false));
  EXPECT_FALSE(c->Proyeccion_Con_Sistema_Publico());
  double x1, y1, x2, y2;
  ASSERT_TRUE(Directa(p, 20, 30, x1, y1, 0));
  ASSERT_TRUE(Directa(*c, 20, 30, x2, y2, 0));
  EXPECT_EQ(x1, x2);
  EXPECT_EQ(y1, y2);
}

TEST_F(Swiss, WorkedExamples) {
  TProyeccionSuiza p;
  double lon, lat, x, y;
  ASSERT_TRUE(Inversa(p, 600000, 200000, lon, lat));
  EXPECT_NEAR(lon, 7.4395833333, 1e-10);
  EXPECT_NEAR(lat, 46.9524055556, 1e-10);
  ASSERT_TRUE(Directa(p, lon, lat, x, y));
  EXPECT_NEAR(x, 600000, 1e-3);
  EXPECT_NEAR(y, 200000, 1e-3);
  ASSERT_TRUE(Directa(p, 8, 47, x, y));
  EXPECT_NEAR(x, 642617.53, 0.01);
  EXPECT_NEAR(y, 205442.81, 0.01);
  vector2D fn;
  p.GetFalseNE(fn);
  EXPECT_EQ(fn.x, 600000);
  EXPECT_EQ(fn.y, 200000);
}

TEST_F(Swiss, WithinAMetreOfTheObliqueMercatorOverTheCountry) {
  ProjRef ref(
      "+proj=somerc +lat_0=46.95240555555556 +lon_0=7.439583333333333 +k_0=1 +x_0=600000 +y_0=200000 "
      "+ellps=bessel");
  ASSERT_TRUE(ref.ok());
  TProyeccionSuiza p;
  constexpr double kMetrosGrado = 111200;
  for (double lon = 5.9; lon <= 10.5; lon += 0.5) {
    for (double lat = 45.8; lat <= 47.85; lat += 0.25) {
      double xr, yr, x, y, lonr, latr, lo, la;
      ASSERT_TRUE(ref.Forward(lon, lat, xr, yr));
      ASSERT_TRUE(Directa(p, lon, lat, x, y, 1));
      EXPECT_NEAR(x, xr, 1.0) << lon << " " << lat;
      EXPECT_NEAR(y, yr, 1.0) << lon << " " << lat;
      ASSERT_TRUE(ref.Inverse(xr, yr, lonr, latr));
      ASSERT_TRUE(Inversa(p, xr, yr, lo, la, 1));
      EXPECT_NEAR((lo - lonr) * kMetrosGrado * std::cos(lat * M_PI / 180), 0, 1.0) << lon << " " << lat;
      EXPECT_NEAR((la - latr) * kMetrosGrado, 0, 1.0) << lon << " " << lat;
    }
  }
}

TEST_F(Swiss, FlagsAndCopies) {
  TProyeccionSuiza p;
  EXPECT_EQ(p.tipo, 23);
  EXPECT_STREQ(p.Nombre_ID(), "Swiss Grid");
  EXPECT_TRUE(p.Proyeccion_Con_Sistema_Publico());
  EXPECT_TRUE(p.Proyeccion_Publica(true));
  VectorS<TPuntoGrados> g(2, 2);
  VectorS<vector3D> v(2, 2);
  int d = -1;
  EXPECT_FALSE(p.Get_Puntos_Comprovacion(g, v, d));
  std::unique_ptr<TProyeccionVirtual> c(p.CreaCopia());
  EXPECT_EQ(c->tipo, 23);
  EXPECT_TRUE(*c == p);
}

TRectCoord Rect(double oeste, double sur, double este, double norte) {
  TPuntoCoord a, b;
  a.Set_x(oeste);
  a.Set_y(sur);
  b.Set_x(este);
  b.Set_y(norte);
  return TRectCoord(a, b);
}

TEST_F(Swiss, GridBands) {
  constexpr double kUnidad = 2e-7;  // a stored position's step, degrees
  TRectCoord r = Rect(-100, -80, 100, 80);
  ASSERT_TRUE(TProyeccionSuiza().Corta_Rect_Rejilla(r));
  EXPECT_NEAR(r.ExtremoSW().Get_x(), -38, kUnidad);
  EXPECT_NEAR(r.ExtremoSW().Get_y(), 35, kUnidad);
  EXPECT_NEAR(r.ExtremoNE().Get_x(), 53, kUnidad);
  EXPECT_NEAR(r.ExtremoNE().Get_y(), 80, kUnidad);

  TProyeccionPolyconic p;
  p.lon0 = -60;
  r = Rect(-179, -80, 179, 80);
  ASSERT_TRUE(p.Corta_Rect_Rejilla(r));
  EXPECT_NEAR(r.ExtremoSW().Get_x(), -150.5, kUnidad);
  EXPECT_NEAR(r.ExtremoNE().Get_x(), 30.5, kUnidad);
  EXPECT_NEAR(r.ExtremoSW().Get_y(), -80, kUnidad);
}

TEST(NewZealandGrid, ConvertsNothing) {
  TProyeccionNewZealand p;
  EXPECT_EQ(p.tipo, 25);
  EXPECT_STREQ(p.Nombre_ID(), "(NZG) New Zealand Grid");
  double x, y, lon, lat;
  EXPECT_FALSE(Directa(p, 174, -41, x, y, 0));
  EXPECT_FALSE(Inversa(p, 2500000, 6000000, lon, lat, 0));
  EXPECT_FALSE(p.Proyeccion_Publica(true));
  EXPECT_FALSE(p.Proyeccion_Con_Sistema_Publico());
  DString texto;
  EXPECT_FALSE(p.Verifica(texto));
  EXPECT_EQ(texto, "Projection has no test points");
  std::unique_ptr<TProyeccionVirtual> c(p.CreaCopia());
  EXPECT_EQ(c->tipo, 25);
}

}  // namespace

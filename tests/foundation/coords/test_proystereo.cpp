#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "foundation/coords/proylista.h"
#include "foundation/coords/proyparams.h"
#include "foundation/coords/proystereo.h"
#include "foundation/maths/datumprovider.h"
#include "foundation/text/stringerr.h"
#include "proj_ref.h"
#include "proy_prueba.h"

namespace {

// 0 WGS 84, 1 Bessel 1841 (the Dutch grid's datum), 2 International 1924,
// 3 a sphere of radius 6378137.
class TDatumsEstereo : public TDatumsElipsoides {
 public:
  TDatumsEstereo() : TDatumsElipsoides({{6378137.0, 298.257223563}, {6377397.155, 299.1528128}, {6378388.0, 297.0}, {6378137.0, INFINITY}}) {}
};

class Stereo : public ::testing::Test {
 protected:
  TDatumsEstereo datums;
  void SetUp() override { Set_Datum_Provider(&datums); }
  void TearDown() override { Set_Datum_Provider(nullptr); }
};

constexpr int kStereoBessel = 1;
constexpr int kStereoEsfera = 3;

// The Dutch national grid.
void RD(TProyeccionObliqueStereographic& p) {
  p.lat0 = 52.15616055555555;
  p.lon0 = 5.38763888888889;
  p.fe = 155000;
  p.fn = 463000;
  p.k0 = 0.9999079;
}

// Forward and inverse against PROJ over a grid of points around the
// centre: 1 mm in x and y, about 1 mm (1e-8 degrees) in the angles.
void Contra_PROJ(TProyeccionVirtual& p, int datum, const std::string& def, double lon0, double lat0,
                 double paso) {
  ProjRef ref(def);
  ASSERT_TRUE(ref.ok()) << def;
  int n = 0;
  for (int i = -4; i <= 4; ++i) {
    for (int j = -4; j <= 4; ++j) {
      const double lon = lon0 + i * paso, lat = lat0 + j * paso * 0.8;
      if (std::fabs(lat) > 89.9) continue;
      double xr, yr, x, y;
      ASSERT_TRUE(ref.Forward(lon, lat, xr, yr)) << def;
      ASSERT_TRUE(Directa(p, lon, lat, x, y, datum)) << lon << " " << lat;
      EXPECT_NEAR(x, xr, 1e-3) << def << " at " << lon << ", " << lat;
      EXPECT_NEAR(y, yr, 1e-3) << def << " at " << lon << ", " << lat;
      double lonr, latr, lo, la;
      ASSERT_TRUE(ref.Inverse(xr, yr, lonr, latr));
      ASSERT_TRUE(Inversa(p, xr, yr, lo, la, datum)) << xr << " " << yr;
      EXPECT_NEAR(lo, lonr, 1e-8) << def << " at " << lon << ", " << lat;
      EXPECT_NEAR(la, latr, 1e-8) << def << " at " << lon << ", " << lat;
      ++n;
    }
  }
  EXPECT_GT(n, 60);
}

TEST_F(Stereo, DutchGridTestPointToTheMillimetre) {
  TProyeccionObliqueStereographic p;
  RD(p);
  p.Calculos();
  double x, y, lon, lat;
  ASSERT_TRUE(Directa(p, 6.0, 53.0, x, y, kStereoBessel));
  EXPECT_NEAR(x, 196105.283, 1e-3);
  EXPECT_NEAR(y, 557057.739, 1e-3);
  ASSERT_TRUE(Inversa(p, 196105.283, 557057.739, lon, lat, kStereoBessel));
  EXPECT_NEAR(lon, 6.0, 1e-8);
  EXPECT_NEAR(lat, 53.0, 1e-8);
  // The centre maps to the false origin and back.
  ASSERT_TRUE(Directa(p, p.lon0, p.lat0, x, y, kStereoBessel));
  EXPECT_NEAR(x, 155000, 1e-6);
  EXPECT_NEAR(y, 463000, 1e-6);
}

TEST_F(Stereo, ObliqueAgreesWithProj) {
  struct Caso {
    double lat0, lon0, k0, fe, fn;
    int datum;
    const char* ellps;
    double paso;
  } casos[] = {
      {52.15616055555555, 5.38763888888889, 0.9999079, 155000, 463000, kStereoBessel, "+ellps=bessel", 1.0},
      {-33.0, 25.0, 0.9999, 0, 0, kStereoBessel, "+ellps=bessel", 3.0},
      {46.0, 25.0, 0.99975, 500000, 500000, 2, "+ellps=intl", 2.0},
      {10.0, -70.0, 1.0, 0, 0, 0, "+ellps=WGS84", 5.0},
  };
  for (const Caso& c : casos) {
    TProyeccionObliqueStereographic p;
    p.lat0 = c.lat0;
    p.lon0 = c.lon0;
    p.k0 = c.k0;
    p.fe = c.fe;
    p.fn = c.fn;
    char def[256];
    std::snprintf(def, sizeof def, "+proj=sterea +lat_0=%.15g +lon_0=%.15g +k=%.15g +x_0=%.15g +y_0=%.15g %s",
                  c.lat0, c.lon0, c.k0, c.fe, c.fn, c.ellps);
    Contra_PROJ(p, c.datum, def, c.lon0, c.lat0, c.paso);
  }
}

TEST_F(Stereo, SphericalAgreesWithProj) {
  struct Caso {
    double lat0, lon0;
  } casos[] = {{40.0, -3.0}, {90.0, 0.0}, {-90.0, 45.0}, {0.0, 120.0}, {-60.0, -60.0}};
  for (const Caso& c : casos) {
    TProyeccionStereographic p;
    p.lat0 = c.lat0;
    p.lon0 = c.lon0;
    p.indiceDatum = 0;  // its radius: 6378137
    ASSERT_TRUE(p.Calculos());
    char def[256];
    std::snprintf(def, sizeof def, "+proj=stere +lat_0=%.15g +lon_0=%.15g +k_0=1 +x_0=250000 +y_0=150000 +R=6378137",
                  c.lat0, c.lon0);
    // Points near the centre; polar centres are fed their own hemisphere.
    const double lat = std::fabs(c.lat0) == 90 ? c.lat0 - std::copysign(30.0, c.lat0) : c.lat0;
    Contra_PROJ(p, 2, def, c.lon0, lat, std::fabs(c.lat0) == 90 ? 6.0 : 4.0);
  }
}

TEST_F(Stereo, ObliqueOnASphereIsTheSphericalOneScaled) {
  // No ellipsoid needed: on a sphere the Gauss sphere is the sphere.
  TProyeccionObliqueStereographic p;
  p.lat0 = 40;
  p.lon0 = -3;
  p.k0 = 0.9996;
  Contra_PROJ(p, kStereoEsfera, "+proj=stere +lat_0=40 +lon_0=-3 +k_0=0.9996 +x_0=250000 +y_0=150000 +R=6378137", -3,
              40, 3.0);
}

TEST_F(Stereo, PolarCentreAndAntipode) {
  TProyeccionStereographic p;
  p.lat0 = 90;
  p.lon0 = 30;
  p.Calculos();
  double lon, lat, x, y;
  ASSERT_TRUE(Inversa(p, p.fe, p.fn - 1000, lon, lat, 0));
  EXPECT_NEAR(lon, 30.0, 1e-12);
  // The centre itself.
  ASSERT_TRUE(Inversa(p, p.fe, p.fn, lon, lat, 0));
  EXPECT_NEAR(lon, 30.0, 1e-12);
  EXPECT_NEAR(lat, 90.0, 1e-12);
  // The antipode of the centre has no image, in both classes.
  EXPECT_FALSE(Directa(p, 30, -90, x, y, 0));
  // On a sphere the Gauss sphere's antipode is the geographic one.
  TProyeccionObliqueStereographic o;
  RD(o);
  EXPECT_FALSE(Directa(o, 5.38763888888889 - 180, -52.15616055555555, x, y, kStereoEsfera));
  EXPECT_TRUE(Directa(o, 5.38763888888889 - 179.9, -52.15616055555555, x, y, kStereoEsfera));
}

TEST_F(Stereo, DatumWithoutEllipsoidIsRefused) {
  // A catalogue entry whose preferred datum the list does not hold.
  TProyeccionStereographic s;
  s.indiceDatum = 9;
  EXPECT_FALSE(s.Calculos());
  double x, y, lon, lat;
  EXPECT_FALSE(Directa(s, 1, 1, x, y, 0));
  EXPECT_FALSE(Inversa(s, 250000, 150000, lon, lat, 0));
  TProyeccionObliqueStereographic o;
  RD(o);
  EXPECT_FALSE(Directa(o, 6, 53, x, y, 9));
  EXPECT_FALSE(Inversa(o, 155000, 463000, lon, lat, 9));
  EXPECT_TRUE(Directa(o, 6, 53, x, y, kStereoBessel));
}

TEST_F(Stereo, ObliquePolarOriginIsRefusedNotNaN) {
  TProyeccionObliqueStereographic p;
  p.lat0 = 90;
  EXPECT_FALSE(p.Calculos());
  double x, y, lon, lat;
  EXPECT_FALSE(Directa(p, 10, 80, x, y, 0));
  EXPECT_FALSE(Inversa(p, 250000, 100000, lon, lat, 0));
}

TEST_F(Stereo, ObliqueFollowsTheDatumOfEachConversion) {
  TProyeccionObliqueStereographic p;
  RD(p);
  double xb, yb, xw, yw, x, y;
  ASSERT_TRUE(Directa(p, 6, 53, xb, yb, kStereoBessel));
  ASSERT_TRUE(Directa(p, 6, 53, xw, yw, 0));
  EXPECT_GT(std::hypot(xb - xw, yb - yw), 1.0);
  ASSERT_TRUE(Directa(p, 6, 53, x, y, kStereoBessel));
  EXPECT_EQ(x, xb);
  EXPECT_EQ(y, yb);
  // A negative datum is the working one.
  datums.configurado = kStereoBessel;
  ASSERT_TRUE(Directa(p, 6, 53, x, y, -1));
  EXPECT_EQ(x, xb);
}

TEST_F(Stereo, FarPointsGiveFiniteAnswersOrRefusals) {
  // Far beyond any use the answer is a point or a refusal, never NaN.
  TProyeccionObliqueStereographic p;
  RD(p);
  double lon = 0, lat = 0;
  for (double d : {1e7, 1e9, 1e12, 1e15, 1e300}) {
    const bool ok = Inversa(p, 155000 + d, 463000 - d, lon, lat, kStereoBessel);
    if (ok) {
      EXPECT_TRUE(std::isfinite(lon));
      EXPECT_TRUE(std::isfinite(lat));
    }
  }
}

TEST_F(Stereo, CalibrationTextRoundTrip) {
  TProyeccionObliqueStereographic p;
  RD(p);
  DString texto;
  texto.SetPrecision_Floats(8);
  p.Guarda_IMP(texto);
  EXPECT_STREQ(texto.c_str(), "52.15616056,5.38763889,155000.00000000,463000.00000000,0.99990790,");

  VectorS<DString> items(8, 8);
  items.Anyade(DString("Oblique Stereographic"), -1);
  for (const char* s : {"52.15616056", "5.38763889", "155000.00000000", "463000.00000000", "0.99990790"})
    items.Anyade(DString(s), -1);
  TProyeccionObliqueStereographic q;
  ASSERT_TRUE(q.Lee_IMP(items));
  EXPECT_NEAR(q.lat0, p.lat0, 1e-8);
  EXPECT_NEAR(q.lon0, p.lon0, 1e-8);
  EXPECT_EQ(q.fe, 155000);
  EXPECT_EQ(q.fn, 463000);
  EXPECT_EQ(q.k0, 0.9999079);

  TProyeccionStereographic s;
  DString t2;
  t2.SetPrecision_Floats(8);
  s.Guarda_IMP(t2);
  EXPECT_STREQ(t2.c_str(), "0.00000000,0.00000000,250000.00000000,150000.00000000,");
}

TEST_F(Stereo, ShortOrBadCalibrationItemsChangeNothing) {
  struct Caso {
    std::vector<const char*> items;
  } casos[] = {
      {{"OS", "52", "5", "155000", "463000"}},                  // five items: no scale factor
      {{"OS", "52", "5", "155000", "463000", "abc"}},           // not a number
      {{"OS", "52", "5", "155000", "463000", "1e400"}},         // beyond double
      {{"OS", "52", "", "155000", "463000", "0.9999"}},         // empty
      {{"OS", "52", "5x", "155000", "463000", "0.9999"}},       // trailing rubbish
  };
  for (const Caso& c : casos) {
    TProyeccionObliqueStereographic p;
    VectorS<DString> items(8, 8);
    for (const char* s : c.items) items.Anyade(DString(s), -1);
    EXPECT_FALSE(p.Lee_IMP(items)) << c.items.back();
    EXPECT_EQ(p.lat0, 0.0);
    EXPECT_EQ(p.lon0, 0.0);
    EXPECT_EQ(p.fe, 250000.0);
    EXPECT_EQ(p.k0, 0.9995341);
  }
  TProyeccionStereographic s;
  VectorS<DString> items(8, 8);
  for (const char* v : {"ST", "40", "-3", "1000"}) items.Anyade(DString(v), -1);
  EXPECT_FALSE(s.Lee_IMP(items));
  items.Anyade(DString(" 2000 "), -1);
  ASSERT_TRUE(s.Lee_IMP(items));
  EXPECT_EQ(s.lat0, 40);
  EXPECT_EQ(s.lon0, -3);
  EXPECT_EQ(s.fe, 1000);
  EXPECT_EQ(s.fn, 2000);
}

TEST_F(Stereo, StandardDataCopiesAndParameters) {
  TDatosProyeccion d;
  d.nombre = "Amersfoort / RD New";
  d.Lat_Origen = 52.15616055555555;
  d.Lon_Origen = 5.38763888888889;
  d.Falso_Este = 155000;
  d.Falso_Norte = 463000;
  d.Factor_Escala = 0.9999079;
  d.datumPreferido = kStereoBessel;
  d.claves = 1023;
  TProyeccionObliqueStereographic p;
  TStringErr err(eReported);
  EXPECT_FALSE(p.LeeDatosStandard(d, EProyeccion(140), err));
  EXPECT_EQ(err, "parameter mask error");
  EXPECT_EQ(p.k0, 0.9995341);
  d.claves = 255;
  ASSERT_TRUE(p.LeeDatosStandard(d, EProyeccion(140), err));
  EXPECT_EQ(p.tipo, 140);
  EXPECT_TRUE(p.standard);
  EXPECT_TRUE(p.Proyeccion_Con_Sistema_Publico());
  EXPECT_FALSE(p.Proyeccion_Publica(true));

  std::unique_ptr<TProyeccionVirtual> c(p.CreaCopia());
  auto* q = dynamic_cast<TProyeccionObliqueStereographic*>(c.get());
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(q->tipo, 40);
  EXPECT_EQ(q->k0, 0.9999079);
  EXPECT_EQ(q->indiceDatum, kStereoBessel);
  EXPECT_STREQ(q->Nombre_ID(), "Amersfoort / RD New");
  double x, y;
  ASSERT_TRUE(Directa(*q, 6, 53, x, y, kStereoBessel));
  EXPECT_NEAR(x, 196105.283, 1e-3);

  // Standard parameters are not offered for editing, but compare.
  TParamsProy editables, todos;
  p.GetParams(editables, true);
  p.GetParams(todos, false);
  EXPECT_EQ(editables.Numero(), 0);
  ASSERT_EQ(todos.Numero(), 5);
  EXPECT_EQ(todos[1].nombre, "Longitud of Origin");
  EXPECT_EQ(todos[4].nombre, "Scale Factor");
  EXPECT_TRUE(todos[0].latitud);

  TProyeccionStereographic s;
  ASSERT_TRUE(s.LeeDatosStandard(d, EProyeccion(137), err));
  std::unique_ptr<TProyeccionVirtual> cs(s.CreaCopia());
  EXPECT_EQ(cs->tipo, 37);
  EXPECT_TRUE(*cs == *cs);
  TParamsProy ls;
  s.GetParams(ls, false);
  EXPECT_EQ(ls.Numero(), 4);
}

TEST_F(Stereo, CheckPointIsTheDutchOne) {
  TProyeccionStereographic s;
  TProyeccionObliqueStereographic o;
  for (TProyeccionVirtual* p : {static_cast<TProyeccionVirtual*>(&s), static_cast<TProyeccionVirtual*>(&o)}) {
    VectorS<TPuntoGrados> g(2, 2);
    VectorS<vector3D> v(2, 2);
    int datum = 77;
    ASSERT_TRUE(p->Get_Puntos_Comprovacion(g, v, datum));
    EXPECT_EQ(datum, 77);
    ASSERT_EQ(g.Numero(), 1);
    EXPECT_EQ(g[0].x, 6.0);
    EXPECT_EQ(g[0].y, 53.0);
    EXPECT_EQ(v[0].x, 196105.283);
    DString texto;
    EXPECT_TRUE(p->Verifica(texto));
    EXPECT_EQ(texto, "_!!!!");
  }
}

}  // namespace

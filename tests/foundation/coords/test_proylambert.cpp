#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "foundation/coords/proylambert.h"
#include "foundation/coords/proylista.h"
#include "foundation/coords/proyparams.h"
#include "foundation/maths/datumprovider.h"
#include "foundation/text/stringerr.h"
#include "proj_ref.h"
#include "proy_prueba.h"

namespace {

// Datums of these tests: 0 WGS 84, 1 NTF (Clarke 1880 IGN), 2 RGF93
// (GRS80), 3 a sphere, 4 International 1924.
class TDatumsLambert : public TDatumsElipsoides {
 public:
  TDatumsLambert() : TDatumsElipsoides({{6378137.0, 298.257223563},
                                          {6378249.2, 293.466021},
                                          {6378137.0, 298.257222101},
                                          {6371000.0, INFINITY},
                                          {6378388.0, 297.0}}) {}
};

class Lambert : public ::testing::Test {
 protected:
  TDatumsLambert datums;
  void SetUp() override { Set_Datum_Provider(&datums); }
  void TearDown() override { Set_Datum_Provider(nullptr); }
};

// The comma-separated items of a calibration or OziExplorer line.
std::unique_ptr<TProyeccionLambert_2SP> Lambert2SP(double lat1, double lat2, double lat0, double lon0, double fe,
                                                   double fn) {
  auto p = std::make_unique<TProyeccionLambert_2SP>();
  p->lat1 = lat1;
  p->lat2 = lat2;
  p->lat0 = lat0;
  p->lon0 = lon0;
  p->fe = fe;
  p->fn = fn;
  p->Calculos();
  return p;
}

// Forward and inverse against PROJ at a grid around the origin, both to
// 1 mm. The grid reaches 150 degrees from the central meridian, where the
// cone angle passes 90 degrees.
void Contrasta(TProyeccionVirtual& p, const std::string& def, double lon0, double lat0, int datum) {
  ProjRef ref(def);
  ASSERT_TRUE(ref.ok()) << def;
  for (double dlat = -20; dlat <= 20; dlat += 5) {
    for (double dlon : {-150.0, -60.0, -30.0, -10.0, 0.0, 5.0, 20.0, 45.0, 150.0}) {
      double lon = lon0 + dlon, lat = lat0 + dlat;
      if (lon < -180 || lon > 180) continue;
      double x, y, xr, yr;
      ASSERT_TRUE(ref.Forward(lon, lat, xr, yr)) << def << " " << lon << " " << lat;
      ASSERT_TRUE(Directa(p, lon, lat, x, y, datum)) << def << " " << lon << " " << lat;
      EXPECT_NEAR(x, xr, 1e-3) << def << " " << lon << " " << lat;
      EXPECT_NEAR(y, yr, 1e-3) << def << " " << lon << " " << lat;
      double lonI, latI, lonR, latR;
      ASSERT_TRUE(ref.Inverse(xr, yr, lonR, latR));
      ASSERT_TRUE(Inversa(p, xr, yr, lonI, latI, datum)) << def << " " << xr << " " << yr;
      EXPECT_NEAR(latI, latR, 1e-3 / kMetrosGrado) << def << " " << lon << " " << lat;
      EXPECT_NEAR((lonI - lonR) * std::cos(latR * M_PI / 180), 0, 1e-3 / kMetrosGrado)
          << def << " " << lon << " " << lat;
    }
  }
}

// ---- Worked examples ----

TEST_F(Lambert, FrenchCheckPoints) {
  struct Caso {
    std::unique_ptr<TProyeccionLambert_2SP> p;
    int datum;
    double lon, lat;        // the check point
    double xEsp, yEsp;      // the value the formulas give
    double xCheck, yCheck;  // the stored check point
    double distCheck;       // its distance from the computed value
  };
  Caso casos[] = {
      {std::make_unique<TProyeccionLambert_II_etendu>(), 1, 7.737222222222222, 48.6, 998136.9, 2413822.2, 998137.0,
       2413822.0, 0.3},
      {std::make_unique<TProyeccionLambert_93>(), 2, 7.736722222222222, 48.59997222222223, 1049053.2, 6843780.2,
       1049052.0, 6843777.0, 3.45},
  };
  for (Caso& k : casos) {
    SCOPED_TRACE(k.p->Nombre_ID());
    double x, y;
    ASSERT_TRUE(Directa(*k.p, k.lon, k.lat, x, y, k.datum));
    EXPECT_NEAR(x, k.xEsp, 0.06);
    EXPECT_NEAR(y, k.yEsp, 0.06);
    EXPECT_LT(std::hypot(x - k.xCheck, y - k.yCheck), k.distCheck);
    double lon, lat;
    ASSERT_TRUE(Inversa(*k.p, k.xCheck, k.yCheck, lon, lat, k.datum));
    EXPECT_NEAR(lon, k.lon, k.distCheck / kMetrosGrado);
    EXPECT_NEAR(lat, k.lat, k.distCheck / kMetrosGrado);
    // The stored check point passes the self-test, and lists itself.
    DString texto;
    EXPECT_TRUE(k.p->Verifica(texto));
    EXPECT_STREQ(texto.c_str(), "_!!!!");
    VectorS<TPuntoGrados> g(2, 2);
    VectorS<vector3D> v(2, 2);
    int d = -5;
    ASSERT_TRUE(k.p->Get_Puntos_Comprovacion(g, v, d));
    ASSERT_EQ(g.Numero(), 1);
    EXPECT_EQ(g[0].x, k.lon);
    EXPECT_EQ(v[0].y, k.yCheck);
    EXPECT_EQ(d, k.p->Datum_Preferido());
  }
  // The II étendu inverse of its check point, to 1e-5 degrees.
  TProyeccionLambert_II_etendu ii;
  double lon, lat;
  ASSERT_TRUE(Inversa(ii, 998137, 2413822, lon, lat, 1));
  EXPECT_NEAR(lon, 7.737222222222222, 1e-5);
  EXPECT_NEAR(lat, 48.6, 1e-5);
  // Lambert 93 is defined on WGS 84, entry 0 of every datum list.
  EXPECT_EQ(TProyeccionLambert_93().Datum_Preferido(), 0);
}

TEST_F(Lambert, OneParallelRoundTripWithScale) {
  // NTF Lambert zone II as one parallel: 52 grads, k0 = 0.99987742.
  TProyeccionLambert_1SP p;
  Items it("Lambert 1SP,46.8,2.337229166666667,600000,2200000,0.99987742");
  ASSERT_TRUE(p.Lee_IMP(it));
  for (double lat : {42.0, 46.8, 51.0})
    for (double lon : {-5.0, 2.0, 9.0}) {
      double x, y, lonI, latI;
      ASSERT_TRUE(Directa(p, lon, lat, x, y, 1));
      ASSERT_TRUE(Inversa(p, x, y, lonI, latI, 1));
      EXPECT_NEAR(lonI, lon, 1e-10);
      EXPECT_NEAR(latI, lat, 1e-10);
    }
}

// ---- Against PROJ ----

TEST_F(Lambert, TwoParallelsMatchProj) {
  struct Caso {
    double lat1, lat2, lat0, lon0, fe, fn;
    int datum;
    const char* ellps;
  };
  const Caso casos[] = {
      {44, 49, 46.5, 3, 700000, 6600000, 2, "+ellps=GRS80"},
      {45.898918888888886, 47.696014444444444, 46.8, 2.337229166666667, 600000, 2200000, 1,
       "+a=6378249.2 +rf=293.466021"},
      {33, 45, 23, -96, 0, 0, 0, "+ellps=WGS84"},
      {-30, -40, -35, 25, 1000000, 2000000, 4, "+ellps=intl"},  // southern cone, n < 0
      {40, 40, 35, 10, 0, 0, 0, "+ellps=WGS84"},                // equal parallels
  };
  for (const Caso& k : casos) {
    char def[300];
    std::snprintf(def, sizeof def, "+proj=lcc +lat_1=%.15g +lat_2=%.15g +lat_0=%.15g +lon_0=%.15g +x_0=%.15g +y_0=%.15g %s",
                  k.lat1, k.lat2, k.lat0, k.lon0, k.fe, k.fn, k.ellps);
    auto p = Lambert2SP(k.lat1, k.lat2, k.lat0, k.lon0, k.fe, k.fn);
    Contrasta(*p, def, k.lon0, k.lat0, k.datum);
  }
}

TEST_F(Lambert, OneParallelMatchesProj) {
  struct Caso {
    double lat0, lon0, k0, fe, fn;
    int datum;
    const char* ellps;
  };
  const Caso casos[] = {
      {18, -77, 1, 250000, 150000, 0, "+ellps=WGS84"},  // the class defaults
      {46.8, 2.337229166666667, 0.99987742, 600000, 2200000, 1, "+a=6378249.2 +rf=293.466021"},
      {-35, 140, 0.9995, 0, 0, 4, "+ellps=intl"},
  };
  for (const Caso& k : casos) {
    char def[300];
    std::snprintf(def, sizeof def, "+proj=lcc +lat_1=%.15g +lat_0=%.15g +lon_0=%.15g +k_0=%.15g +x_0=%.15g +y_0=%.15g %s",
                  k.lat0, k.lat0, k.lon0, k.k0, k.fe, k.fn, k.ellps);
    TProyeccionLambert_1SP p;
    p.lat0 = k.lat0;
    p.lon0 = k.lon0;
    p.k0 = k.k0;
    p.fe = k.fe;
    p.fn = k.fn;
    Contrasta(p, def, k.lon0, k.lat0, k.datum);
  }
}

// ---- Datums and set-up ----

TEST_F(Lambert, EveryConversionUsesTheEllipsoidOfItsDatum) {
  // Working datum WGS 84; conversions asked in NTF must use Clarke 1880.
  ProjRef ntf("+proj=lcc +lat_1=46.8 +lat_0=46.8 +lon_0=2.337229166666667 +k_0=0.99987742 +x_0=600000 +y_0=2200000 "
              "+a=6378249.2 +rf=293.466021");
  ProjRef wgs("+proj=lcc +lat_1=46.8 +lat_0=46.8 +lon_0=2.337229166666667 +k_0=0.99987742 +x_0=600000 +y_0=2200000 "
              "+ellps=WGS84");
  TProyeccionLambert_1SP p;
  Items it("x,46.8,2.337229166666667,600000,2200000,0.99987742");
  ASSERT_TRUE(p.Lee_IMP(it));
  double x, y, xr, yr;
  for (int datum : {1, -1, 1}) {
    ASSERT_TRUE(Directa(p, 5, 48, x, y, datum));
    (datum == 1 ? ntf : wgs).Forward(5, 48, xr, yr);
    EXPECT_NEAR(x, xr, 1e-3) << datum;
    EXPECT_NEAR(y, yr, 1e-3) << datum;
  }
  // A change of the working datum is noticed by a conversion with -1.
  datums.configurado = 1;
  ASSERT_TRUE(Directa(p, 5, 48, x, y, -1));
  ntf.Forward(5, 48, xr, yr);
  EXPECT_NEAR(y, yr, 1e-3);
  // A datum the list does not hold is refused.
  EXPECT_FALSE(Directa(p, 5, 48, x, y, 9));
}

TEST_F(Lambert, NewOneParallelProjectsWithoutAnExplicitSetUp) {
  // The handle builds code 5 without calling Calculos.
  TProyeccionLambert_1SP p;
  ProjRef ref("+proj=lcc +lat_1=18 +lat_0=18 +lon_0=-77 +x_0=250000 +y_0=150000 +ellps=WGS84");
  double x, y, xr, yr;
  ASSERT_TRUE(Directa(p, -76, 18.5, x, y));
  ref.Forward(-76, 18.5, xr, yr);
  EXPECT_NEAR(x, xr, 1e-3);
  EXPECT_NEAR(y, yr, 1e-3);
}

TEST_F(Lambert, PolesAndRefusals) {
  TProyeccionLambert_1SP uno;
  ASSERT_TRUE(uno.Calculos());
  double x, y, lon, lat;
  ASSERT_TRUE(Directa(uno, 10, 90, x, y));
  EXPECT_NEAR(x, uno.fe, 1e-6);
  EXPECT_NEAR(y, uno.fn + uno.r0, 1e-6);
  EXPECT_FALSE(Directa(uno, 10, -90, x, y));
  // The apex inverts to the pole on the central meridian (no 0/0).
  ASSERT_TRUE(Inversa(uno, uno.fe, uno.fn + uno.r0, lon, lat));
  EXPECT_NEAR(lat, 90, 1e-9);
  EXPECT_NEAR(lon, uno.lon0, 1e-9);

  TProyeccionLambert_2SP dos;
  // A new instance has no cone yet: the inverse refuses until a forward
  // conversion runs the set-up.
  EXPECT_FALSE(Inversa(dos, 1000, 1000, lon, lat));
  EXPECT_FALSE(Directa(dos, 10, 90, x, y));
  EXPECT_FALSE(Directa(dos, 10, -90, x, y));
  ASSERT_TRUE(Directa(dos, 10, 15, x, y));
  EXPECT_TRUE(Inversa(dos, x, y, lon, lat));

  // Coordinates that are not numbers never settle: refused, not NaN.
  EXPECT_FALSE(Inversa(uno, NAN, 0, lon, lat));
  EXPECT_FALSE(Inversa(dos, NAN, NAN, lon, lat));
}

TEST_F(Lambert, DegenerateConesAreRefusedAndOldParametersKept) {
  // A one-parallel cone on the equator is a cylinder: no Lambert.
  TProyeccionLambert_1SP uno;
  Items it("x,0,0,0,0,1");
  EXPECT_FALSE(uno.Lee_IMP(it));
  EXPECT_EQ(uno.lat0, 18.0);
  double x, y;
  EXPECT_TRUE(Directa(uno, -77, 18, x, y));

  // Parallels symmetric about the equator give n = 0.
  auto dos = Lambert2SP(44, 49, 46.5, 3, 700000, 6600000);
  Items it2("x,30,-30,0,0,0,0");
  EXPECT_FALSE(dos->Lee_IMP(it2));
  EXPECT_EQ(dos->lat1, 44);
  EXPECT_EQ(dos->lat2, 49);
  ASSERT_TRUE(Directa(*dos, 3, 46.5, x, y));
  EXPECT_NEAR(x, 700000, 1e-6);
  EXPECT_NEAR(y, 6600000, 1e-6);
  // Parameter editing followed by a failed set-up leaves no usable cone.
  dos->lat2 = -44;
  EXPECT_FALSE(dos->Calculos());
  EXPECT_FALSE(Directa(*dos, 3, 46.5, x, y));
}

// ---- Readers and writers ----

TEST_F(Lambert, ImpAndOziParameters) {
  TProyeccionLambert_2SP p;
  Items corto("Lambert 2SP,44,49,46.5,3,700000");
  EXPECT_FALSE(p.Lee_IMP(corto));
  Items it("Lambert 2SP,44,49,46.5,3,700000,6600000");
  ASSERT_TRUE(p.Lee_IMP(it));
  DString s;
  s.SetPrecision_Floats(8);
  p.Guarda_IMP(s);
  EXPECT_STREQ(s.c_str(), "44.00000000,49.00000000,46.50000000,3.00000000,700000.00000000,6600000.00000000,");

  Items ozi(
      "Projection Setup,46.8,2.337229166666667,1,600000,2200000,45.898918888888886,47.696014444444444");
  ASSERT_TRUE(p.Lee_OZI(ozi));
  EXPECT_DOUBLE_EQ(p.lat0, 46.797466666666665);
  EXPECT_EQ(p.lon0, 2.337229166666667);
  EXPECT_EQ(p.fn, 2200000);
  Items oziCorto("Projection Setup,46.8,2.3,1,600000,2200000,45.9");
  EXPECT_FALSE(p.Lee_OZI(oziCorto));

  TProyeccionLambert_1SP uno;
  DString s1;
  uno.Guarda_IMP(s1);
  EXPECT_STREQ(s1.c_str(), "18.00000000,-77.00000000,250000.00000000,150000.00000000,1.00000000,");
  Items unoCorto("Lambert 1SP,18,-77,250000,150000");
  EXPECT_FALSE(uno.Lee_IMP(unoCorto));
  // Items that are no numbers refuse the line; the parameters stay.
  Items noNumero("Lambert 1SP,18,abc,250000,150000,1");
  EXPECT_FALSE(uno.Lee_IMP(noNumero));
  EXPECT_EQ(uno.lon0, -77);
  TProyeccionLambert_2SP antes = p;
  DString e00malo("45.5|47|3x|46.8|600000|2200000");
  DString errMalo;
  EXPECT_FALSE(p.LeeParametros_E00(e00malo, errMalo));
  EXPECT_EQ(p.lon0, antes.lon0);

  DString e00("45.5|47/extra|3|46.8/x|600000|2200000|99");
  DString err;
  ASSERT_TRUE(p.LeeParametros_E00(e00, err));
  EXPECT_EQ(p.lat1, 45.5);
  EXPECT_EQ(p.lat2, 47);
  EXPECT_EQ(p.lon0, 3);
  EXPECT_EQ(p.lat0, 46.8);
  EXPECT_EQ(p.fn, 2200000);
  EXPECT_FALSE(p.Lee_ECW(DString("LAMBERT"), DString("NTF"), DString("m"), err));
}

TEST_F(Lambert, StandardDataNeedsItsExactKeys) {
  TDatosProyeccion d;
  d.nombre = "Test Lambert";
  d.Lat1 = 44, d.Lat2 = 49, d.Lat_Origen = 46.5, d.Lon_Origen = 3, d.Falso_Este = 700000, d.Falso_Norte = 6600000;
  d.Factor_Escala = 0.9999;
  d.datumPreferido = 2;
  TStringErr err(eReported);

  TProyeccionLambert_1SP uno;
  d.claves = 1023;
  EXPECT_FALSE(uno.LeeDatosStandard(d, EProyeccion(100), err));
  EXPECT_STREQ(err.c_str(), "parameter mask error");
  EXPECT_EQ(uno.lat0, 18.0);
  d.claves = 255;
  err.Vacia();
  ASSERT_TRUE(uno.LeeDatosStandard(d, EProyeccion(100), err));
  EXPECT_EQ(uno.k0, 0.9999);
  EXPECT_EQ(uno.tipo, EProyeccion(100));
  EXPECT_TRUE(uno.Proyeccion_Con_Sistema_Publico());

  TProyeccionLambert_2SP dos;
  EXPECT_FALSE(dos.LeeDatosStandard(d, EProyeccion(101), err));  // 255 is not enough
  d.claves = 1023;
  ASSERT_TRUE(dos.LeeDatosStandard(d, EProyeccion(101), err));
  EXPECT_STREQ(dos.Nombre_Trad(), "Test Lambert");
  EXPECT_EQ(dos.Datum_Preferido(), 2);
  // Standard parameters are not offered for editing, but still compared.
  TParamsProy editables, todos;
  dos.GetParams(editables, true);
  dos.GetParams(todos, false);
  EXPECT_EQ(editables.Numero(), 0);
  EXPECT_EQ(todos.Numero(), 6);
}

TEST_F(Lambert, NamesCodesAndCopies) {
  EXPECT_STREQ(TProyeccionLambert_2SP().Nombre_Trad(), "Lambert Conformal Conic");
  EXPECT_STREQ(TProyeccionLambert_2SP().Nombre_ID(), "Lambert 2SP");
  EXPECT_STREQ(TProyeccionLambert_1SP().Nombre_ID(), "Lambert 1SP");
  EXPECT_STREQ(TProyeccionLambert_93().Nombre_Trad(), "Lambert-93");

  std::unique_ptr<TProyeccionLambert_2SP> fr[] = {
      std::make_unique<TProyeccionLambert_I>(),   std::make_unique<TProyeccionLambert_II>(),
      std::make_unique<TProyeccionLambert_III>(), std::make_unique<TProyeccionLambert_IV>(),
      std::make_unique<TProyeccionLambert_II_etendu>(), std::make_unique<TProyeccionLambert_93>()};
  const int codigos[] = {17, 18, 19, 20, 21, 36};
  for (int i = 0; i < 6; ++i) {
    TProyeccionLambert_2SP& p = *fr[i];
    SCOPED_TRACE(p.Nombre_ID());
    EXPECT_EQ(p.tipo, EProyeccion(codigos[i]));
    EXPECT_TRUE(p.Proyeccion_Con_Sistema_Publico());
    TParamsProy l;
    p.GetParams(l, false);
    EXPECT_EQ(l.Numero(), 0);
    DString s;
    p.Guarda_IMP(s);
    EXPECT_TRUE(s.IsEmpty());
    Items it("x,1,2,3,4,5,6");
    EXPECT_TRUE(p.Lee_IMP(it));
    std::unique_ptr<TProyeccionVirtual> c(p.CreaCopia());
    EXPECT_EQ(c->tipo, p.tipo);
    EXPECT_STREQ(c->Nombre_ID(), p.Nombre_ID());
    double x1, y1, x2, y2;
    ASSERT_TRUE(Directa(p, 4, 46, x1, y1, 1));
    ASSERT_TRUE(Directa(*c, 4, 46, x2, y2, 1));
    EXPECT_EQ(x1, x2);
    EXPECT_EQ(y1, y2);
  }
  // Zone II and II étendu share every constant.
  double x1, y1, x2, y2;
  ASSERT_TRUE(Directa(*fr[1], 4, 46, x1, y1, 1));
  ASSERT_TRUE(Directa(*fr[4], 4, 46, x2, y2, 1));
  EXPECT_EQ(x1, x2);
  EXPECT_EQ(y1, y2);

  // A one-parallel copy converts exactly as its original.
  TProyeccionLambert_1SP uno;
  Items it("x,46.8,2.337229166666667,600000,2200000,0.99987742");
  ASSERT_TRUE(uno.Lee_IMP(it));
  uno.offsets.offsets.x = 5;
  std::unique_ptr<TProyeccionVirtual> c(uno.CreaCopia());
  ASSERT_TRUE(Directa(uno, 4, 46, x1, y1, 1));
  ASSERT_TRUE(Directa(*c, 4, 46, x2, y2, 1));
  EXPECT_EQ(x1, x2);
  EXPECT_EQ(y1, y2);
  EXPECT_TRUE(c->offsets.enVigor);
  EXPECT_TRUE(*c == uno);
  vector2D fefn;
  c->GetFalseNE(fefn);
  EXPECT_EQ(fefn.x, 600000);
  EXPECT_EQ(fefn.y, 2200000);
}

TEST_F(Lambert, GridBand) {
  struct Caso {
    double lat1, lat2, lower, upper;
  };
  const Caso casos[] = {{-50, -60, -90, -10}, {40, 60, 5, 90}, {44, 49, 1.5, 90}};
  for (const Caso& k : casos) {
    auto p = Lambert2SP(k.lat1, k.lat2, 0, 0, 0, 0);
    double lo, up;
    p->Banda_Rejilla(lo, up);
    EXPECT_EQ(lo, k.lower) << k.lat1;
    EXPECT_EQ(up, k.upper) << k.lat1;
  }
}

}  // namespace

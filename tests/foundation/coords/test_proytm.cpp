#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "foundation/coords/proylista.h"
#include "foundation/coords/proyparams.h"
#include "foundation/coords/proytm.h"
#include "foundation/coords/puntocoorde.h"
#include "foundation/coords/puntoutm.h"
#include "foundation/coords/rectcoord.h"
#include "foundation/coords/wkt.h"
#include "foundation/files/fichero_qor_datos.h"
#include "foundation/maths/datumprovider.h"
#include "foundation/text/markup/xmlitem.h"
#include "foundation/text/stringerr.h"
#include "proj_ref.h"
#include "proy_prueba.h"
#include "tests/temp_folder.h"

namespace {

// Datums of these tests: 0 WGS 84, 1 Airy 1830, 2 modified Airy, 3 Bessel
// 1841, 4 a sphere.
class TDatumsTM : public TDatumsElipsoides {
 public:
  TDatumsTM() : TDatumsElipsoides({{6378137.0, 298.257223563},
                                          {6377563.396, 299.3249646},
                                          {6377340.189, 6377340.189 / (6377340.189 - 6356034.446)},
                                          {6377397.155, 299.1528128},
                                          {6371000.0, INFINITY}}) {}
};

class TransversalMercator : public ::testing::Test {
 protected:
  TDatumsTM datums;
  void SetUp() override { Set_Datum_Provider(&datums); }
  void TearDown() override { Set_Datum_Provider(nullptr); }
};

constexpr int kWGS84 = 0, kAiry = 1, kAiryMod = 2, kBessel = 3, kEsfera = 4;

// Metres between two geographic points close together.
double Metros(double lon1, double lat1, double lon2, double lat2) {
  const double dy = (lat2 - lat1) * 111320.0;
  const double dx = (lon2 - lon1) * 111320.0 * std::cos(lat1 * M_PI / 180.0);
  return std::hypot(dx, dy);
}

bool LeeIMP(TProyeccionVirtual& p, const char* text) {
  Items i(text);
  return p.Lee_IMP(i);
}

bool LeeOZI(TProyeccionVirtual& p, const char* text) {
  Items i(text);
  return p.Lee_OZI(i);
}

void Pon(TProyeccionTransversalMercator& p, double lon0, double lat0, double fn, double fe, double k) {
  p.datos.Lon_Origen = lon0;
  p.datos.Lat_Origen = lat0;
  p.datos.Falso_Norte = fn;
  p.datos.Falso_Este = fe;
  p.datos.Factor_Escala = k;
}

// Each projection against PROJ on its bare ellipsoid, over a grid within
// 3 degrees of the central meridian (where the series holds a millimetre),
// both ways.
TEST_F(TransversalMercator, MatchesProjWithinAMillimetre) {
  TProyeccionTransversalMercator utm31;
  TProyeccion_TM_BNG bng;
  TProyeccion_TM_Irish irish;
  TProyeccion_TM_File gk(EProyeccion(100));
  Pon(gk, 9, 0, 0, 3500000, 1);
  TProyeccionTransversalMercator esfera;
  TProyeccionTransversalMercator sur;
  Pon(sur, -63, -40, 10000000, 500000, 0.9996);
  struct Caso {
    TProyeccionTransversalMercator* p;
    int datum;
    const char* proj;
    double lonMin, lonMax, latMin, latMax;
  } casos[] = {
      {&utm31, kWGS84, "+proj=tmerc +lat_0=0 +lon_0=3 +k=0.9996 +x_0=500000 +y_0=0 +ellps=WGS84", 0, 6, -80, 80},
      {&bng, kAiry, "+proj=tmerc +lat_0=49 +lon_0=-2 +k=0.9996012717 +x_0=400000 +y_0=-100000 +ellps=airy", -5, 1, 49,
       61},
      {&irish, kAiryMod, "+proj=tmerc +lat_0=53.5 +lon_0=-8 +k=1.000035 +x_0=200000 +y_0=250000 +ellps=mod_airy", -11,
       -5, 51, 56},
      {&gk, kBessel, "+proj=tmerc +lat_0=0 +lon_0=9 +k=1 +x_0=3500000 +y_0=0 +ellps=bessel", 6, 12, 45, 56},
      {&esfera, kEsfera, "+proj=tmerc +lat_0=0 +lon_0=3 +k=0.9996 +x_0=500000 +y_0=0 +R=6371000", 0, 6, -80, 80},
      {&sur, kWGS84, "+proj=tmerc +lat_0=-40 +lon_0=-63 +k=0.9996 +x_0=500000 +y_0=10000000 +ellps=WGS84", -66, -60,
       -60, -20},
  };
  for (const Caso& c : casos) {
    ProjRef ref(c.proj);
    ASSERT_TRUE(ref.ok()) << c.proj;
    double peorDirecta = 0, peorInversa = 0;
    for (int i = 0; i <= 12; ++i) {
      for (int j = 0; j <= 16; ++j) {
        const double lon = c.lonMin + (c.lonMax - c.lonMin) * i / 12.0;
        const double lat = c.latMin + (c.latMax - c.latMin) * j / 16.0;
        double xr, yr;
        ASSERT_TRUE(ref.Forward(lon, lat, xr, yr));
        vector3D v(0, 0, 0);
        ASSERT_TRUE(c.p->Grados_a_Proyeccion(TPuntoGrados(lon, lat), v, c.datum)) << c.proj;
        peorDirecta = std::max(peorDirecta, std::hypot(v.x - xr, v.y - yr));
        double lonr, latr;
        ASSERT_TRUE(ref.Inverse(xr, yr, lonr, latr));
        TPuntoGrados g;
        ASSERT_TRUE(c.p->Proyeccion_a_Grados(vector3D(xr, yr, 0), g, c.datum)) << c.proj;
        peorInversa = std::max(peorInversa, Metros(lonr, latr, g.x, g.y));
      }
    }
    EXPECT_LT(peorDirecta, 0.001) << c.proj;
    EXPECT_LT(peorInversa, 0.001) << c.proj;
  }
}

// Ordnance Survey's worked example on Airy 1830 (the guide to coordinate
// systems in Great Britain, annex C): 52 39 27.2531 N, 1 43 4.5177 E gives
// E 651409.903, N 313177.270. The rounded scale factor 0.9996013 misses the
// northing by 12 mm.
TEST_F(TransversalMercator, BritishGridWorkedExample) {
  TProyeccion_TM_BNG bng;
  const double lat = 52 + 39 / 60.0 + 27.2531 / 3600.0;
  const double lon = 1 + 43 / 60.0 + 4.5177 / 3600.0;
  TPuntoGrados g(lon, lat);
  g.altura = 12;
  vector3D v(0, 0, 0);
  ASSERT_TRUE(bng.Grados_a_Proyeccion(g, v, kAiry));
  EXPECT_NEAR(v.x, 651409.903, 0.001);
  EXPECT_NEAR(v.y, 313177.270, 0.001);
  EXPECT_EQ(v.z, 12);
  TPuntoGrados back;
  ASSERT_TRUE(bng.Proyeccion_a_Grados(vector3D(651409.903, 313177.270, 7), back, kAiry));
  // 3.7 degrees from the central meridian the inverse series gives 2 mm.
  EXPECT_LT(Metros(lon, lat, back.x, back.y), 0.002);
  EXPECT_EQ(back.altura, 7.0f);
  TPuntoProyZona z;
  ASSERT_TRUE(bng.Proyeccion_a_ProyZona(v, z));
  EXPECT_EQ(z.zona, "TG");
  EXPECT_NEAR(z.x, 51409.903, 0.001);
  EXPECT_NEAR(z.y, 13177.270, 0.001);
}

TEST_F(TransversalMercator, BritishGridSquares) {
  TProyeccion_TM_BNG bng;
  struct Caso {
    double e, n;
    const char* zona;
    double x, y;
  } casos[] = {
      {651409, 313177, "TG", 51409, 13177},  // East Anglia
      {0, 0, "SV", 0, 0},                    // the false origin
      {499999, 0, "SZ", 99999, 0},
      {500000, 0, "TV", 0, 0},
      {326000, 673000, "NT", 26000, 73000},   // Edinburgh
      {445000, 1140000, "HU", 45000, 40000},  // Shetland
      {1499999, 1999999, "EE", 99999, 99999},
      {1500000, 100, "--", 1500000, 100},
      {100, 2000000, "--", 100, 2000000},
      {-1, 100, "--", -1, 100},
      {100, -0.5, "--", 100, -0.5},
      {NAN, 100, "--", NAN, 100},
  };
  for (const Caso& c : casos) {
    TPuntoProyZona z;
    ASSERT_TRUE(bng.Proyeccion_a_ProyZona(vector3D(c.e, c.n, 0), z));
    EXPECT_EQ(z.zona, c.zona) << c.e << " " << c.n;
    if (std::isnan(c.x)) {
      EXPECT_TRUE(std::isnan(z.x));
    } else {
      EXPECT_EQ(z.x, c.x) << c.zona;
    }
    EXPECT_EQ(z.y, c.y) << c.zona;
    EXPECT_TRUE(z.norte);
    if (z.zona == "--") continue;
    vector3D v(0, 0, 0);
    ASSERT_TRUE(bng.ProyZona_a_Proyeccion(z, v));
    EXPECT_EQ(v.x, c.e) << c.zona;
    EXPECT_EQ(v.y, c.n) << c.zona;
  }
  // A square code read back on its own; a letter outside the table adds
  // nothing.
  TPuntoProyZona z;
  z.x = 51409;
  z.y = 13177;
  struct Atras {
    const char* zona;
    double e, n;
  } atras[] = {{"SV", 51409, 13177}, {"TG", 651409, 313177}, {"S", 51409, 13177},
               {"I", 51409, 13177},  {"", 51409, 13177},     {"SI", 51409, 13177}};
  for (const Atras& a : atras) {
    z.zona = a.zona;
    vector3D v(0, 0, 0);
    ASSERT_TRUE(bng.ProyZona_a_Proyeccion(z, v));
    EXPECT_EQ(v.x, a.e) << a.zona;
    EXPECT_EQ(v.y, a.n) << a.zona;
  }
  EXPECT_EQ(bng.Usa_Str_Zonas(), 2);
}

TEST_F(TransversalMercator, IrishGridSquares) {
  TProyeccion_TM_Irish irish;
  struct Caso {
    double e, n;
    const char* zona;
    double x, y;
  } casos[] = {
      {315904, 234671, "O", 15904, 34671},  // Dublin
      {0, 0, "V", 0, 0},
      {399999, 499999, "D", 99999, 99999},
      {450000, 100, "--", 450000, 100},
      {100, 500000, "--", 100, 500000},
      {-0.1, 100, "--", -0.1, 100},
  };
  for (const Caso& c : casos) {
    TPuntoProyZona z;
    ASSERT_TRUE(irish.Proyeccion_a_ProyZona(vector3D(c.e, c.n, 0), z));
    EXPECT_EQ(z.zona, c.zona) << c.e << " " << c.n;
    EXPECT_EQ(z.x, c.x) << c.zona;
    EXPECT_EQ(z.y, c.y) << c.zona;
    if (z.zona == "--") continue;
    vector3D v(0, 0, 0);
    ASSERT_TRUE(irish.ProyZona_a_Proyeccion(z, v));
    EXPECT_EQ(v.x, c.e);
    EXPECT_EQ(v.y, c.n);
  }
  // The fifth column (E, K, P, U, Z) is not an Irish square.
  TPuntoProyZona z;
  z.x = 15904;
  z.y = 34671;
  z.zona = "E";
  vector3D v(0, 0, 0);
  ASSERT_TRUE(irish.ProyZona_a_Proyeccion(z, v));
  EXPECT_EQ(v.x, 15904);
  EXPECT_EQ(v.y, 34671);
}

TEST_F(TransversalMercator, CalibrationAndOziParameters) {
  TProyeccionTransversalMercator tm;
  DString s;
  tm.Guarda_IMP(s);
  // Eight decimals, each parameter closed by a comma (how a zero prints is
  // the string writer's business).
  EXPECT_TRUE(s.StartsWith("3.00000000,")) << s.c_str();
  EXPECT_TRUE(s.EndsWith(",500000.00000000,0.99960000,")) << s.c_str();
  EXPECT_EQ(s.Cuenta_Caracter(',', 0), 5);

  ASSERT_TRUE(LeeIMP(tm, "Transversal Mercator,-2,49,-100000,400000,0.9996012717"));
  EXPECT_EQ(tm.datos.Lon_Origen, -2);
  EXPECT_EQ(tm.datos.Lat_Origen, 49);
  EXPECT_EQ(tm.datos.Falso_Norte, -100000);
  EXPECT_EQ(tm.datos.Falso_Este, 400000);
  EXPECT_EQ(tm.datos.Factor_Escala, 0.9996012717);
  // What Guarda_IMP wrote reads back the same.
  s.Vacia();
  tm.Guarda_IMP(s);
  TProyeccionTransversalMercator otra;
  ASSERT_TRUE(LeeIMP(otra, (DString("TM,") + s).c_str()));
  EXPECT_TRUE(otra == tm);

  // Refusals leave the projection as it was.
  const char* malos[] = {
      "TM,1,2,3,4",          // too few items
      "TM,1,2,3,4,abc",      // not a number
      "TM,1,2,3,4,0.9996x",  // trailing rubbish
      "TM,1,2,3,4,0",        // no scale
      "TM,1,2,3,4,-1",
      "TM,1,91,3,4,1",                                                 // latitude of origin beyond the pole
      "TM,1,2,3,,1",                                                   // empty field
      "TM,1,2,3,4,1000000000000000000000000000000000000000000000000",  // too long to be a number
  };
  for (const char* m : malos) {
    TProyeccionTransversalMercator p;
    p.datos.Lon_Origen = 7;
    EXPECT_FALSE(LeeIMP(p, m)) << m;
    EXPECT_EQ(p.datos.Lon_Origen, 7) << m;
  }

  // OziExplorer: latitude, longitude, scale, easting, northing.
  TProyeccionTransversalMercator ozi;
  ASSERT_TRUE(LeeOZI(ozi, "Projection Setup, 0, 9, 0.9996, 500000, 0,,,,,"));
  EXPECT_EQ(ozi.datos.Lat_Origen, 0);
  EXPECT_EQ(ozi.datos.Lon_Origen, 9);
  EXPECT_EQ(ozi.datos.Factor_Escala, 0.9996);
  EXPECT_EQ(ozi.datos.Falso_Este, 500000);
  EXPECT_EQ(ozi.datos.Falso_Norte, 0);
  EXPECT_FALSE(LeeOZI(ozi, "Projection Setup, 0, 9, 0.9996, 500000"));
  EXPECT_FALSE(LeeOZI(ozi, "Projection Setup, 0, 9, 0, 500000, 0"));
  EXPECT_EQ(ozi.datos.Factor_Escala, 0.9996);

  // The grids keep their definition whatever a description says.
  TProyeccion_TM_BNG bng;
  ASSERT_TRUE(LeeIMP(bng, "TM,1,2,3,4,1"));
  ASSERT_TRUE(LeeOZI(bng, "P,1,2,3,4,1"));
  EXPECT_EQ(bng.datos.Lon_Origen, -2);
  s.Vacia();
  bng.Guarda_IMP(s);
  EXPECT_TRUE(s.IsEmpty());
}

bool LeeWKT_TM(const std::string& text, TItemXML& node) {
  TFicheroQORdatos f(9, text.data(), static_cast<int32_t>(text.size()));
  DString error;
  return TGestorWKT::Lee(f, node, error);
}

TEST_F(TransversalMercator, WellKnownTextParameters) {
  const std::string bng =
      "PROJCS[\"OSGB 1936 / British National Grid\",GEOGCS[\"OSGB 1936\",DATUM[\"OSGB_1936\","
      "SPHEROID[\"Airy 1830\",6377563.396,299.3249646]],PRIMEM[\"Greenwich\",0],UNIT[\"degree\",0.0174532925199433]],"
      "PROJECTION[\"Transverse_Mercator\"],PARAMETER[\"Latitude_Of_Origin\",49],"
      "PARAMETER[\"central_meridian\",-2],PARAMETER[\"scale_factor\",0.9996012717],"
      "PARAMETER[\"false_easting\",400000],PARAMETER[\"false_northing\",-100000],UNIT[\"metre\",1]]";
  TItemXML raiz;
  ASSERT_TRUE(LeeWKT_TM(bng, raiz));
  TProyeccionTransversalMercator tm;
  TStringErr_i error;
  ASSERT_TRUE(tm.Lee_Params_WKT(raiz, error)) << error.c_str();
  EXPECT_EQ(tm.datos.Lat_Origen, 49);
  EXPECT_EQ(tm.datos.Lon_Origen, -2);
  EXPECT_EQ(tm.datos.Factor_Escala, 0.9996012717);
  EXPECT_EQ(tm.datos.Falso_Este, 400000);
  EXPECT_EQ(tm.datos.Falso_Norte, -100000);

  // Without false northing: refused, the rest already taken.
  std::string falta = bng;
  falta.replace(falta.find(",PARAMETER[\"false_northing\",-100000]"), 36, "");
  TItemXML r2;
  ASSERT_TRUE(LeeWKT_TM(falta, r2));
  TProyeccionTransversalMercator tm2;
  EXPECT_FALSE(tm2.Lee_Params_WKT(r2, error));
  EXPECT_EQ(error, "WKT parameters needed for projection TM");
  EXPECT_EQ(tm2.datos.Lon_Origen, -2);
  EXPECT_EQ(tm2.datos.Falso_Norte, 0);

  std::string cero = bng;
  cero.replace(cero.find("0.9996012717"), 12, "0");
  TItemXML r3;
  ASSERT_TRUE(LeeWKT_TM(cero, r3));
  TProyeccionTransversalMercator tm3;
  EXPECT_FALSE(tm3.Lee_Params_WKT(r3, error));
}

TEST_F(TransversalMercator, EditableParametersAndEquality) {
  TProyeccionTransversalMercator calib;
  TParamsProy l1;
  calib.GetParams(l1, true);
  ASSERT_EQ(l1.Numero(), 5);
  EXPECT_EQ(l1[0].nombre, "Lon Origin");
  EXPECT_FALSE(l1[0].latitud);
  EXPECT_EQ(l1[1].nombre, "Lat Origin");
  EXPECT_TRUE(l1[1].latitud);
  EXPECT_EQ(l1[4].nombre, "Scale Factor");
  // The list edits the projection itself.
  *l1[4].valorDouble = 1.0;
  EXPECT_EQ(calib.datos.Factor_Escala, 1.0);

  TDatosProyeccion d;
  d.nombre = "Gauss-Kruger zone 3";
  d.Lon_Origen = 9;
  d.Falso_Este = 3500000;
  d.claves = 255;
  TProyeccionTransversalMercator estandar;
  TStringErr_i error;
  ASSERT_TRUE(estandar.LeeDatosStandard(d, EProyeccion(104), error));
  EXPECT_EQ(estandar.tipo, 104);
  EXPECT_STREQ(estandar.Nombre_ID(), "Gauss-Kruger zone 3");
  EXPECT_TRUE(estandar.standard);
  EXPECT_TRUE(estandar.Proyeccion_Con_Sistema_Publico());
  EXPECT_FALSE(calib.Proyeccion_Con_Sistema_Publico());
  TParamsProy l2, l3;
  estandar.GetParams(l2, true);
  EXPECT_EQ(l2.Numero(), 0);
  estandar.GetParams(l3, false);
  EXPECT_EQ(l3.Numero(), 5);

  // The mask must be exactly the eight keys of a definition.
  for (uint32_t claves : {127u, 255u | 256u}) {
    d.claves = claves;
    TProyeccionTransversalMercator p;
    EXPECT_FALSE(p.LeeDatosStandard(d, EProyeccion(104), error)) << claves;
    EXPECT_EQ(error, "parameter mask error");
    EXPECT_EQ(p.tipo, 3);
  }

  // Copies: parameters and standard flag travel; the code and name of a
  // plain TM copy are the class's, so a written copy needs no catalogue.
  std::unique_ptr<TProyeccionVirtual> c(estandar.CreaCopia());
  auto* tm = dynamic_cast<TProyeccionTransversalMercator*>(c.get());
  ASSERT_NE(tm, nullptr);
  EXPECT_EQ(tm->tipo, 3);
  EXPECT_STREQ(tm->Nombre_ID(), "Transversal Mercator");
  EXPECT_TRUE(tm->standard);
  EXPECT_EQ(tm->datos.Falso_Este, 3500000);

  TProyeccion_TM_BNG bng, bng2;
  TParamsProy l4;
  bng.GetParams(l4, false);
  EXPECT_EQ(l4.Numero(), 0);
  EXPECT_TRUE(bng == bng2);
  EXPECT_TRUE(bng.Proyeccion_Con_Sistema_Publico());
  bng.nombreID = "OSGB";
  std::unique_ptr<TProyeccionVirtual> cb(bng.CreaCopia());
  ASSERT_NE(dynamic_cast<TProyeccion_TM_BNG*>(cb.get()), nullptr);
  EXPECT_EQ(cb->tipo, 6);
  EXPECT_STREQ(cb->Nombre_ID(), "OSGB");
  TProyeccion_TM_Irish irish;
  std::unique_ptr<TProyeccionVirtual> ci(irish.CreaCopia());
  ASSERT_NE(dynamic_cast<TProyeccion_TM_Irish*>(ci.get()), nullptr);
  EXPECT_EQ(ci->tipo, 7);
  EXPECT_STREQ(ci->Nombre_ID(), "Irish Grid");

  // The grid band: 40.1 degrees either side of the central meridian.
  TPuntoCoord a, b;
  a.Set_x(-120);
  a.Set_y(10);
  b.Set_x(120);
  b.Set_y(60);
  TRectCoord r(a, b);
  TProyeccionTransversalMercator gk;
  gk.datos.Lon_Origen = 9;
  ASSERT_TRUE(gk.Corta_Rect_Rejilla(r));
  EXPECT_NEAR(r.extremoSW.Get_x(), 9 - 40.1, 1e-6);
  EXPECT_NEAR(r.extremoNE.Get_x(), 9 + 40.1, 1e-6);
  EXPECT_NEAR(r.extremoSW.Get_y(), 10, 1e-6);

  vector2D fe(0, 0);
  bng.GetFalseNE(fe);
  EXPECT_EQ(fe.x, 400000);
  EXPECT_EQ(fe.y, -100000);
}

// A definition as the catalogue ships them.
const char* kDefinicion =
    "VERSION=1\r\n"
    "PROJECTION=Transversal Mercator\r\n"
    "NAME=Gauss-Kruger zone 3\r\n"
    "\r\n"
    "  \t\n"
    "LON_ORIGIN=9\r\n"
    "LAT_ORIGIN=0\r\n"
    "SCALE_FACTOR=1,0\r\n"
    "FE=3500000\r\n"
    "FN=0\r\n"
    "OTHER_NAMES=GK3\r\n"
    "OTHER_NAMES=DHDN 3\r\n";

TEST_F(TransversalMercator, DefinitionText) {
  TProyeccion_TM_File f(EProyeccion(100));
  TStringErr_i error;
  ASSERT_TRUE(f.Lee_Texto(kDefinicion, error)) << error.c_str();
  EXPECT_EQ(f.tipo, 100);
  EXPECT_STREQ(f.Nombre_ID(), "Gauss-Kruger zone 3");
  EXPECT_EQ(f.datos.Lon_Origen, 9);
  EXPECT_EQ(f.datos.Factor_Escala, 1.0);  // a decimal comma
  EXPECT_EQ(f.datos.Falso_Este, 3500000);
  EXPECT_EQ(f.otrosNombres, "GK3;DHDN 3;");
  EXPECT_TRUE(f.Proyeccion_Con_Sistema_Publico());

  // Keys in any case and order, blanks around them; a later line wins.
  TProyeccion_TM_File g(EProyeccion(101));
  ASSERT_TRUE(
      g.Lee_Texto("fn = 5\nFe=1\nscale_factor=0.9996\nlat_origin=-1.5\nlon_origin=3\nname=X\n"
                  "projection=Transveral Mercator\nversion=1\nFN=7",
                  error))
      << error.c_str();
  EXPECT_EQ(g.datos.Falso_Norte, 7);
  EXPECT_EQ(g.datos.Lat_Origen, -1.5);

  struct Malo {
    const char* quita;  // a line taken out of the good text
    const char* pone;   // and one put in
    const char* error;
  } malos[] = {
      {"FN=0\r\n", "", "Error, some fields missing"},
      {"NAME=Gauss-Kruger zone 3\r\n", "", "Error, some fields missing"},
      {"", "ZONE=3\r\n", "Error in ZONE=3"},
      {"", "LON_ORIGIN 9\r\n", "Error in LON_ORIGIN 9"},
      {"VERSION=1\r\n", "VERSION=2\r\n", "Error in 'VERSION'"},
      {"VERSION=1\r\n", "VERSION=1x\r\n", "Error in 'VERSION'"},
      {"PROJECTION=Transversal Mercator\r\n", "PROJECTION=Lambert\r\n", "Error in 'PROJECTION'"},
      {"FN=0\r\n", "FN=abc\r\n", "Error in 'FN'"},
      {"FE=3500000\r\n", "FE=\r\n", "Error in 'FE'"},
      {"LAT_ORIGIN=0\r\n", "LAT_ORIGIN=1.2.3\r\n", "Error in 'LAT_ORIGIN'"},
      {"FE=3500000\r\n", "FE=12345678901234567890\r\n", "Error in 'FE'"},  // beyond an exact read
      {"SCALE_FACTOR=1,0\r\n", "SCALE_FACTOR=0\r\n", "Error, parameters out of range"},
      {"LAT_ORIGIN=0\r\n", "LAT_ORIGIN=95\r\n", "Error, parameters out of range"},
  };
  for (const Malo& m : malos) {
    std::string t = kDefinicion;
    if (*m.quita)
      t.replace(t.find(m.quita), std::strlen(m.quita), m.pone);
    else
      t += m.pone;
    TProyeccion_TM_File p(EProyeccion(100));
    TStringErr_i e;
    EXPECT_FALSE(p.Lee_Texto(t.c_str(), e)) << m.error;
    EXPECT_EQ(e, m.error);
  }
  TProyeccion_TM_File vacio(EProyeccion(100));
  EXPECT_FALSE(vacio.Lee_Texto("", error));
  EXPECT_EQ(error, "Error, some fields missing");
}

TEST_F(TransversalMercator, DefinitionFile) {
  TempFolder carpeta;
  ASSERT_TRUE(carpeta.ok());
  const std::string& dir = carpeta.path();
  const std::string bueno = dir + "/VornaTMProy_GK3.dat";
  FILE* f = std::fopen(bueno.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fputs(kDefinicion, f);
  std::fclose(f);
  const std::string grande = dir + "/VornaTMProy_big.dat";
  f = std::fopen(grande.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fputs(kDefinicion, f);
  for (int i = 0; i < TProyeccion_TM_File::kTamanyoMaximo / 10; ++i) std::fputs("NAME=abcd\n", f);
  std::fclose(f);

  TProyeccion_TM_File p(EProyeccion(102));
  TStringErr_i error;
  ASSERT_TRUE(p.Lee(bueno.c_str(), error)) << error.c_str();
  EXPECT_EQ(p.ficheroDefinicion, "VornaTMProy_GK3.dat");
  EXPECT_STREQ(p.Nombre_ID(), "Gauss-Kruger zone 3");
  // A copy is the same projection under the same code.
  std::unique_ptr<TProyeccionVirtual> c(p.CreaCopia());
  ASSERT_NE(dynamic_cast<TProyeccion_TM_File*>(c.get()), nullptr);
  EXPECT_EQ(c->tipo, 102);
  EXPECT_STREQ(c->Nombre_ID(), "Gauss-Kruger zone 3");
  EXPECT_EQ(c->ficheroDefinicion, "VornaTMProy_GK3.dat");
  EXPECT_TRUE(c->otrosNombres.IsEmpty());
  vector3D a(0, 0, 0), b(0, 0, 0);
  ASSERT_TRUE(p.Grados_a_Proyeccion(TPuntoGrados(10, 50), a, kBessel));
  ASSERT_TRUE(c->Grados_a_Proyeccion(TPuntoGrados(10, 50), b, kBessel));
  EXPECT_EQ(a.x, b.x);
  EXPECT_EQ(a.y, b.y);

  TProyeccion_TM_File q(EProyeccion(103));
  EXPECT_FALSE(q.Lee(grande.c_str(), error));
  EXPECT_EQ(error, "TM definition file too large");
  TProyeccion_TM_File r(EProyeccion(103));
  EXPECT_FALSE(r.Lee((dir + "/none.dat").c_str(), error));
  EXPECT_FALSE(error.IsEmpty());
}

// Every definition shipped with the program reads and projects as PROJ
// does with the same parameters.
TEST_F(TransversalMercator, ShippedDefinitionsReadAndMatchProj) {
  const std::filesystem::path carpeta = std::filesystem::path(VORNALIS_TEST_DATA) / "../../resources/projections";
  int leidas = 0;
  for (const auto& e : std::filesystem::directory_iterator(carpeta)) {
    const std::string nombre = e.path().filename().string();
    if (nombre.rfind("VornaTMProy_", 0) != 0) continue;
    TProyeccion_TM_File p(EProyeccion(100 + leidas));
    TStringErr_i error;
    ASSERT_TRUE(p.Lee(e.path().string().c_str(), error)) << nombre << ": " << error.c_str();
    ++leidas;
    EXPECT_EQ(p.ficheroDefinicion, nombre.c_str());
    EXPECT_FALSE(p.otrosNombres.IsEmpty()) << nombre;
    const std::string id = p.Nombre_ID();
    const bool bessel = id.rfind("DHDN", 0) == 0 || id.rfind("RT90", 0) == 0;
    char def[256];
    std::snprintf(def, sizeof def, "+proj=tmerc +lat_0=%.15g +lon_0=%.15g +k=%.15g +x_0=%.15g +y_0=%.15g +ellps=%s",
                  p.datos.Lat_Origen, p.datos.Lon_Origen, p.datos.Factor_Escala, p.datos.Falso_Este,
                  p.datos.Falso_Norte, bessel ? "bessel" : "WGS84");
    ProjRef ref(def);
    ASSERT_TRUE(ref.ok()) << def;
    for (double dl = -2.5; dl <= 2.5; dl += 1.25) {
      for (double lat = -60; lat <= 60; lat += 15) {
        const double lon = p.datos.Lon_Origen + dl;
        double xr, yr;
        ASSERT_TRUE(ref.Forward(lon, lat, xr, yr));
        vector3D v(0, 0, 0);
        ASSERT_TRUE(p.Grados_a_Proyeccion(TPuntoGrados(lon, lat), v, bessel ? kBessel : kWGS84));
        EXPECT_LT(std::hypot(v.x - xr, v.y - yr), 0.001) << nombre << " " << lon << " " << lat;
      }
    }
  }
  EXPECT_GE(leidas, 9);
}

}  // namespace

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "foundation/coords/proyeccion.h"
#include "foundation/coords/proylista.h"
#include "foundation/coords/proytm.h"
#include "foundation/coords/proyutm.h"
#include "foundation/files/fichero_qor.h"
#include "foundation/files/fichero_qor_datos.h"
#include "foundation/files/iterador_fitx.h"
#include "foundation/maths/geopoints.h"
#include "foundation/text/stringerr.h"
#include "tests/temp_folder.h"

namespace {

// The catalogue's names ("Transversal Mercator", "Lambert 2SP"...) select
// the projections of calibration lines, so the process-wide one is built.
void Catalogo() {
  static const bool hecho = [] {
    if (Lista_Proyecciones().PosVec_EProyeccion(EProyeccion(34)) < 0) {
      DString e;
      Lista_Proyecciones().Init(e);
    }
    return true;
  }();
  (void)hecho;
}

class Descripciones : public ::testing::Test {
 protected:
  void SetUp() override { Catalogo(); }

  static bool Imp(const char* linea, TProyeccion& p, TStringErr& e) {
    DString l(linea);
    int datum = -5;
    return p.Lee_IMP(l, e, datum);
  }
  static DString Escribe(const TProyeccion& p) {
    DString s;
    p.Guarda_IMP(s);
    return s;
  }
  // A keyword or WKT PRJ text read through an in-memory file.
  static bool Prj(const std::string& texto, TProyeccion& p, TStringErr& e, int& datum) {
    TFicheroQORdatos f(FQ_READ | FQ_TEXT, texto.data(), static_cast<int32_t>(texto.size()));
    return p.Lee_PRJ(f, e, datum);
  }
  static std::string PrjDe(const TProyeccion& p, int datum) {
    TFicheroQORdatos f(FQ_WRITE | FQ_TEXT, 100);
    f.sepToken = 0;
    TStringErr_i e;
    EXPECT_TRUE(p.Grava_PRJ(f, e, datum)) << e.c_str();
    int32_t n = 0;
    const uint8_t* datos = f.Vacia_Retornando_Ptr(n);
    return std::string(reinterpret_cast<const char*>(datos), n);
  }
};

// ---- Calibration lines ----

TEST_F(Descripciones, ImpWorkedExamples) {
  const struct {
    const char* linea;
    int codigo;  // -1: refused
    int zona;    // UTM zone, 0 for none
    bool norte;
    const char* error;
  } casos[] = {
      {"0,UTM,30,N,", 0, 30, true, ""},
      {"5,UTM,30,N,", 0, 30, true, ""},  // only the name selects
      {"UTM,31,S,", 0, 31, false, ""},
      {"12", 12, 0, true, ""},
      {"12,", 12, 0, true, ""},
      {"3,Transversal Mercator,-3.00000000,0.00000000,0.00000000,500000.00000000,0.99960000,", 0, 30, true, ""},
      {"3,Transversal Mercator,-3.00000000,0.00000000,10000000.00000000,500000.00000000,0.99960000,", 0, 30, false,
       ""},
      {"3,Transversal Mercator,-2.00000000,0.00000000,0.00000000,500000.00000000,0.99960000,", 3, 0, true, ""},
      {"x,UTM", -1, 0, true, "Error reading IMP file, projection not accepted: x"},
      {"", -1, 0, true, "Projection not found"},
      {"|m,m,1,0,0", -1, 0, true, "Error reading IMP file, projection not accepted: |m"},
      {"99", -1, 0, true, "Error seting numerical projection 99"},
      {"123456789012345", -1, 0, true, "Error seting numerical projection 123456789012345"},
      {"4,Lambert 2SP,40,44", -1, 0, true, "Error reading IMP file: Lambert 2SP"},
      {"0,UTM,30,N,|m,m,1.0,250.5,oops", -1, 0, true, "Error reading IMP file, bad offsets: m,m,1.0,250.5,oops"},
      // Zones the grid does not have are refused, not wrapped into one.
      {"0,UTM,286,N,", -1, 0, true, "Error reading IMP file: UTM"},
      {"0,MGA00,-50", -1, 0, true, "Error reading IMP file: MGA00"},
  };
  for (const auto& c : casos) {
    TProyeccion p;
    TStringErr_i e;
    const bool ok = Imp(c.linea, p, e);
    EXPECT_EQ(ok, c.codigo >= 0) << c.linea;
    EXPECT_EQ(e, c.error) << c.linea;
    if (!ok) continue;
    EXPECT_EQ(p.Get_Proyeccion(), c.codigo) << c.linea;
    EXPECT_EQ(p.Get_Zona_UTM().numero, c.zona) << c.linea;
    if (c.codigo == 0) {
      const std::string esperado = "0,UTM," + std::to_string(c.zona) + (c.norte ? ",N," : ",S,");
      EXPECT_EQ(std::string(Escribe(p).c_str()), esperado) << c.linea;
    }
  }
}

TEST_F(Descripciones, ImpHemisphereOfRecognisedUtm) {
  for (const auto& [linea, norte] :
       {std::pair{"3,Transversal Mercator,-3,0,0,500000,0.9996,", true},
        std::pair{"3,Transversal Mercator,-3,0,10000000,500000,0.9996,", false}}) {
    TProyeccion p;
    TStringErr_i e;
    ASSERT_TRUE(Imp(linea, p, e)) << linea;
    // The written line tells the hemisphere.
    EXPECT_EQ(Escribe(p), norte ? "0,UTM,30,N," : "0,UTM,30,S,") << linea;
  }
}

TEST_F(Descripciones, ImpOffsetsTail) {
  TProyeccion p;
  TStringErr_i e;
  ASSERT_TRUE(Imp("0,UTM,30,N,|m,m,1.0,250.5,-30.0", p, e));
  EXPECT_TRUE(p.TieneOffsets());
  EXPECT_DOUBLE_EQ(p.Get_offsets().x, 250.5);
  EXPECT_DOUBLE_EQ(p.Get_offsets().y, -30.0);
  // Units and the vertical factor are not read back.
  TProyeccion q;
  ASSERT_TRUE(Imp("0,UTM,30,N,|ft,m,0.3048,0,0", q, e));
  EXPECT_FALSE(q.TieneOffsets());
  EXPECT_EQ(q.Get_unidad_xy(), 10);
}

TEST_F(Descripciones, RecognisedUtmKeepsItsOffsets) {
  TProyeccion p;
  TStringErr_i e;
  ASSERT_TRUE(Imp("3,Transversal Mercator,-3,0,0,500000,0.9996,|m,m,1,250,-30", p, e));
  ASSERT_EQ(p.Get_Proyeccion(), 0);
  EXPECT_TRUE(p.TieneOffsets());
  TPuntoCoord c;
  c = TPuntoGrados(-3, 40);
  vector2D v;
  ASSERT_TRUE(p.Coords_a_Proyeccion(c, v, 0));
  EXPECT_NEAR(v.x, 500000 - 250, 1e-3);
  // Through the keyword form too.
  TProyeccion q;
  int datum = -5;
  ASSERT_TRUE(Prj("Projection    3,Transversal Mercator,-3,0,0,500000,0.9996,\nDatum         WGS 84\n"
                  "Xshift        250.0\nYshift        -30.0\n",
                  q, e, datum))
      << e.c_str();
  EXPECT_EQ(q.Get_Proyeccion(), 0);
  EXPECT_TRUE(p == q);
}

TEST_F(Descripciones, ImpWritesCodeNameAndOffsets) {
  TProyeccion p;
  ASSERT_TRUE(p.Set_Proyeccion(EProyeccion(34)));
  p.Set_unidad_xy(TEnumUnidades(14));
  p.Set_offsets(vector3D(1000, 0, 0));
  EXPECT_EQ(Escribe(p),
            "34,Albers,30.00000000,45.00000000,30.00000000,0.00000000,0.00000000,0.00000000,|ft,m,1.00000000,1000.00000000,0.00000000");
  TProyeccion vacio;
  EXPECT_EQ(Escribe(vacio), "");
}

TEST_F(Descripciones, ImpRoundTrips) {
  const char* lineas[] = {
      "0,UTM,31,S,",
      "3,Transversal Mercator,9.5,10,1000,2000,0.9999,",
      "4,Lambert 2SP,40,44,42,3,700000,6600000,",
      "2,Mercator,|m,m,1,1000,-20",
      "37,Stereographic,52.15616,5.38763,155000,463000,",
  };
  for (const char* linea : lineas) {
    TProyeccion p;
    TStringErr_i e;
    ASSERT_TRUE(Imp(linea, p, e)) << linea << " " << e.c_str();
    const DString escrita = Escribe(p);
    TProyeccion q;
    ASSERT_TRUE(Imp(escrita.c_str(), q, e)) << escrita.c_str() << " " << e.c_str();
    EXPECT_TRUE(p == q) << escrita.c_str();
    EXPECT_EQ(Escribe(q), escrita);
    // Not merely the defaults of the class.
    TProyeccion defecto;
    ASSERT_TRUE(defecto.Set_Proyeccion(EProyeccion(p.Get_Proyeccion())));
    if (p.Get_Proyeccion() != 2) {
      EXPECT_FALSE(p == defecto) << linea;
    }
    // The same numbers come out of both.
    TPuntoCoord c;
    c = TPuntoGrados(4.5, 45.25);
    vector2D a, b;
    ASSERT_TRUE(p.Coords_a_Proyeccion(c, a, 0)) << linea;
    ASSERT_TRUE(q.Coords_a_Proyeccion(c, b, 0)) << linea;
    EXPECT_NEAR(a.x, b.x, 1e-6) << linea;
    EXPECT_NEAR(a.y, b.y, 1e-6) << linea;
  }
}

TEST_F(Descripciones, HugeDescriptionsRefused) {
  std::string largo = "0,UTM,30,N,";
  largo += std::string(TProyeccion::kMaxDescripcion, '1');
  TProyeccion p;
  TStringErr_i e;
  EXPECT_FALSE(Imp(largo.c_str(), p, e));
  EXPECT_EQ(e, "Projection description too long");
  DString l1(largo.c_str()), l2("Projection Setup,,,");
  e.Vacia();
  EXPECT_FALSE(p.Lee_OZI(l1, l2, e));
  EXPECT_EQ(e, "Projection description too long");
}

// ---- OziExplorer ----

TEST_F(Descripciones, OziLines) {
  const struct {
    const char* proyeccion;
    const char* setup;
    int codigo;
    const char* error;
  } casos[] = {
      {"Map Projection,Transverse Mercator,PolyCal,No,AutoCalOnly,No,BSBUseWPX,No",
       "Projection Setup,0.000000000,9.000000000,0.999600000,500000.00,0.00,,,,,", 3, ""},
      {"Map Projection,Lambert Conformal Conic,PolyCal,No",
       "Projection Setup,46.5,3,,700000,6600000,44,49,,,", 4, ""},
      {"Map Projection,Latitude/Longitude,PolyCal,No", "Projection Setup,,,,,,,,,,", 1, ""},
      {"Map Projection", "Projection Setup,,,,,,,,,,", -1, "Error reading MAP file."},
      {"Map Projection,,", "", -1, "Error reading MAP file."},
      {"Map Projection,Space Oblique,PolyCal", "", -1,
       "Error reading MAP file: projection not compatible with Vorna-GPS: Space Oblique"},
      // A set-up the projection cannot take says so.
      {"Map Projection,Lambert Conformal Conic,PolyCal,No", "", -1, "Error reading MAP file, bad projection setup: "},
      {"Map Projection,Transverse Mercator,PolyCal,No", "Projection Setup,0,9,-1,500000,0,,,,,", -1,
       "Error reading MAP file, bad projection setup: Projection Setup,0,9,-1,500000,0,,,,,"},
  };
  for (const auto& c : casos) {
    TProyeccion p;
    TStringErr_i e;
    DString a(c.proyeccion), b(c.setup);
    const bool ok = p.Lee_OZI(a, b, e);
    EXPECT_EQ(e, c.error) << c.proyeccion;
    if (c.codigo < 0) {
      EXPECT_FALSE(ok) << c.proyeccion;
      continue;
    }
    EXPECT_TRUE(ok) << c.proyeccion;
    EXPECT_EQ(p.Get_Proyeccion(), c.codigo) << c.proyeccion;
  }
  // The set-up reached the transverse Mercator: it is UTM zone 32 in all
  // but name (the OziExplorer reader does not turn it into UTM).
  TProyeccion tm;
  TStringErr_i e;
  DString a(casos[0].proyeccion), b(casos[0].setup);
  ASSERT_TRUE(tm.Lee_OZI(a, b, e));
  vector2D fe_fn;
  tm.GetFalseNE(fe_fn);
  EXPECT_DOUBLE_EQ(fe_fn.x, 500000);
}

TEST_F(Descripciones, OziNamesOnlyForUtmAndGeographic) {
  const struct {
    int codigo;
    const char* nombre;
  } casos[] = {{0, "(UTM) Universal Transverse Mercator"}, {1, "Latitude/Longitude"}, {2, nullptr}, {-1, nullptr}};
  for (const auto& c : casos) {
    TProyeccion p;
    if (c.codigo >= 0) {
      ASSERT_TRUE(p.Set_Proyeccion(EProyeccion(c.codigo)));
    }
    DString nombre, setup;
    TStringErr_i e;
    EXPECT_EQ(p.Guarda_Ozi(nombre, setup, e), c.nombre != nullptr) << c.codigo;
    EXPECT_EQ(setup, ",,,,,,,,,");
    if (c.nombre) {
      EXPECT_EQ(nombre, c.nombre);
    } else {
      EXPECT_EQ(e, "This Vornalis version does not accept saving this projection for Ozi");
    }
  }
}

// ---- Keyword PRJ files ----

TEST_F(Descripciones, KeywordPrjWritten) {
  TProyeccion utm;
  TStringErr_i e;
  ASSERT_TRUE(Imp("0,UTM,31,S,", utm, e));
  EXPECT_EQ(PrjDe(utm, 0),
            "Projection    UTM\r\nZone          31\r\nDatum         WGS 84\r\nZunits        METERS\r\n"
            "Units         METERS\r\n");
  TProyeccion geo;
  ASSERT_TRUE(geo.Set_Proyeccion(EProyeccion(1)));
  EXPECT_EQ(PrjDe(geo, -1),
            "Projection    GEOGRAPHIC\r\nDatum         WGS 84\r\nZunits        METERS\r\nUnits         DD\r\n");
  TProyeccion merc;
  ASSERT_TRUE(Imp("2,Mercator,|m,m,1,1000,-20", merc, e));
  EXPECT_EQ(PrjDe(merc, 0),
            "Projection    2,Mercator,|m,m,1.00000000,1000.00000000,-20.00000000\r\nDatum         WGS 84\r\n"
            "Zunits        METERS\r\nUnits         METERS\r\nXshift        1000.0\r\nYshift        -20.0\r\n");
}

TEST_F(Descripciones, KeywordPrjRoundTrips) {
  const char* lineas[] = {"3,Transversal Mercator,9.5,10,1000,2000,0.9999,", "4,Lambert 2SP,40,44,42,3,700000,6600000,",
                          "2,Mercator,|m,m,1,1000,-20", "37,Stereographic,52.15616,5.38763,155000,463000,",
                          "0,UTM,31,N,"};
  for (const char* linea : lineas) {
    TProyeccion p, q;
    TStringErr_i e;
    ASSERT_TRUE(Imp(linea, p, e)) << linea;
    int datum = -5;
    ASSERT_TRUE(Prj(PrjDe(p, 0), q, e, datum)) << linea << " " << e.c_str();
    EXPECT_EQ(datum, 0) << linea;  // the Datum line decides
    EXPECT_TRUE(p == q) << linea;
  }
  // The hemisphere is not written: southern zones read back northern.
  TProyeccion sur, leido;
  TStringErr_i e;
  ASSERT_TRUE(Imp("0,UTM,31,S,", sur, e));
  int datum = -5;
  ASSERT_TRUE(Prj(PrjDe(sur, 0), leido, e, datum));
  EXPECT_EQ(Escribe(leido), "0,UTM,31,N,");
}

TEST_F(Descripciones, KeywordPrjRead) {
  const struct {
    const char* texto;
    bool ok;
    const char* error;
    double yshift;
  } casos[] = {
      {"Projection\tUTM\nZone\t30\nDatum\tWGS84\n", true, "", 0},
      {"Zone          30\r\nDatum         WGS 84\r\nProjection    UTM\r\n", true, "", 0},
      {"Projection    UTM\nZone          30\nDatum         WGS 84\nYshift        -20.0", true, "", -20},
      {"Projection    UTM\nZone          30\n", false, "Data not found in PRJ file.", 0},
      {"Datum         WGS 84\n", false, "Data not found in PRJ file.", 0},
      {"Projection    UTM\nDatum         Atlantis 1900\n", false, "_???_Atlantis 1900", 0},
      {"Projection    Nowhere\nDatum         WGS 84\n", false, "Error reading DEM, projection not accepted: Nowhere",
       0},
      {"Projection    UTM\nZone          99\nDatum         WGS 84\n", false, "Error in PRJ file, bad zone: 99", 0},
      {"Projection    UTM\nDatum         WGS 84\nXshift        1e999\n", false,
       "Error in PRJ file, bad number: Xshift        1e999", 0},
      {"Projection    x,UTM\nDatum         WGS 84\n", false, "Error reading IMP file, projection not accepted: x", 0},
  };
  for (const auto& c : casos) {
    TProyeccion p;
    TStringErr_i e;
    int datum = -5;
    EXPECT_EQ(Prj(c.texto, p, e, datum), c.ok) << c.texto;
    EXPECT_EQ(e, c.error) << c.texto;
    if (!c.ok) continue;
    EXPECT_EQ(datum, 0);
    EXPECT_EQ(p.Get_Zona_UTM().numero, 30);
    EXPECT_DOUBLE_EQ(p.Get_offsets().y, c.yshift);
  }
  // A projection line in the calibration form with no Datum line: the
  // working datum.
  TProyeccion p;
  TStringErr_i e;
  int datum = -5;
  ASSERT_TRUE(Prj("Projection    37,Stereographic,52,5,155000,463000,\n", p, e, datum)) << e.c_str();
  EXPECT_EQ(datum, -1);
  EXPECT_EQ(p.Get_Proyeccion(), 37);
}

TEST_F(Descripciones, PrjFileBesideTheExport) {
  TempFolder carpeta;
  ASSERT_TRUE(carpeta.ok());
  const std::string& dir = carpeta.path();
  const std::string tif = dir + "/mapa.tif";
  TProyeccion p;
  TStringErr_i e;
  ASSERT_TRUE(Imp("4,Lambert 2SP,40,44,42,3,700000,6600000,", p, e));
  ASSERT_TRUE(p.Grava_PRJ(TStringNomFitx(tif.c_str()), e, 0)) << e.c_str();
  const std::string prj = dir + "/mapa.PRJ";
  TProyeccion q;
  int datum = -5;
  ASSERT_TRUE(q.Lee_PRJ(TStringNomFitx(prj.c_str()), e, datum)) << e.c_str();
  EXPECT_TRUE(p == q);
  // A datum the provider cannot name is refused, and the file is kept.
  EXPECT_FALSE(p.Grava_PRJ(TStringNomFitx(tif.c_str()), e, 7));
  EXPECT_EQ(e, "Datum name not available: 7");
  TProyeccion r;
  ASSERT_TRUE(r.Lee_PRJ(TStringNomFitx(prj.c_str()), e, datum));
  EXPECT_TRUE(p == r);
  // Too large to be a PRJ file.
  const std::string grande = dir + "/grande.prj";
  FILE* f = std::fopen(grande.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  const std::string bloque(1024, ' ');
  for (int i = 0; i <= TProyeccion::kMaxFicheroPRJ / 1024; ++i) std::fwrite(bloque.data(), 1, bloque.size(), f);
  std::fclose(f);
  e.Vacia();
  EXPECT_FALSE(r.Lee_PRJ(TStringNomFitx(grande.c_str()), e, datum));
  EXPECT_EQ(e, "PRJ file too large");
}

// ---- Well-known text ----

const char* kGeog = R"(GEOGCS["GCS_WGS84",DATUM["D_WGS_1984",SPHEROID["WGS_1984",6378137,298.257223563]],PRIMEM["Greenwich",0],UNIT["Degree",0.0174532925199433]])";

std::string Projcs(const std::string& geog, const std::string& resto) {
  return "PROJCS[\"X\"," + geog + "," + resto + ",UNIT[\"Meter\",1]]";
}

TEST_F(Descripciones, WktRead) {
  const std::string tmUtm = "PROJECTION[\"Transverse_Mercator\"],PARAMETER[\"False_Easting\",500000],"
                            "PARAMETER[\"False_Northing\",0],PARAMETER[\"Central_Meridian\",3],"
                            "PARAMETER[\"Scale_Factor\",0.9996],PARAMETER[\"Latitude_Of_Origin\",0]";
  const struct {
    std::string texto;
    int codigo;  // -1: refused
    const char* error;
  } casos[] = {
      {Projcs(kGeog, tmUtm), 0, ""},
      {kGeog, 1, ""},
      // ESRI's own name of WGS 84, known without a datum list.
      {R"(GEOGCS["GCS_WGS_1984",DATUM["D_WGS_1984",SPHEROID["WGS_1984",6378137.0,298.257223563]]])", 1, ""},
      {Projcs(kGeog, "PARAMETER[\"False_Easting\",500000]"), -1, "PROJECTION tag not found"},
      {Projcs(kGeog, "PROJECTION[\"Space_Oblique\"]"), -1, "WKT Projection not found Space Oblique"},
      {Projcs(kGeog, "PROJECTION[\"Transverse_Mercator\"],PARAMETER[\"False_Easting\",500000]"), -1,
       "WKT parameters needed for projection TM"},
      {Projcs(kGeog, "PROJECTION[\"Lambert_Conformal_Conic\"]"), -1, "Cannot read this proyection params."},
      {"PROJCS[\"X\"," + tmUtm + "]", -1, "Datum info not found in WKT prj file"},
      {R"(GEOGCS["GCS_Atlantis",DATUM["D_Atlantis",SPHEROID["x",6378137,298.25]]])", -1,
       "Unknown Datum in WKT prj file:GCS_Atlantis"},
  };
  for (const auto& c : casos) {
    TProyeccion p;
    TStringErr_i e;
    int datum = -5;
    EXPECT_EQ(Prj(c.texto, p, e, datum), c.codigo >= 0) << c.texto;
    EXPECT_EQ(e, c.error) << c.texto;
    if (c.codigo < 0) continue;
    EXPECT_EQ(datum, 0) << c.texto;
    EXPECT_EQ(p.Get_Proyeccion(), c.codigo) << c.texto;
  }
  // The datum found inside GEOGCS when its own name is unknown.
  TProyeccion p;
  TStringErr_i e;
  int datum = -5;
  ASSERT_TRUE(Prj(R"(GEOGCS["Mine",DATUM["D_WGS84",SPHEROID["x",6378137,298.25]]])", p, e, datum)) << e.c_str();
  EXPECT_EQ(datum, 0);
  // Broken text: the parser's message.
  e.Vacia();
  EXPECT_FALSE(Prj("PROJCS[\"X\",GEOGCS[", p, e, datum));
  EXPECT_FALSE(e.IsEmpty());
  std::string hondo;
  for (int i = 0; i < 200; ++i) hondo += "A[";
  e.Vacia();
  EXPECT_FALSE(Prj(" " + hondo, p, e, datum));
  EXPECT_FALSE(e.IsEmpty());
}

TEST_F(Descripciones, EpsgNames) {
  TProyeccion p;
  for (const char* n : {"EPSG:0", "EPSG:", "epsg:4326", "EPSG:-5", "4326"}) {
    TStringErr_i e;
    int datum = -5;
    EXPECT_FALSE(p.Lee_PRJ_catalogo(n, e, datum)) << n;
    EXPECT_TRUE(e.IsEmpty()) << n;
  }
  // Without the look-up data beside the program the look-up says why.
  TStringErr_i e;
  int datum = -5;
  EXPECT_FALSE(p.Lee_PRJ_catalogo("EPSG:4326", e, datum));
  EXPECT_FALSE(e.IsEmpty());
}

TEST_F(Descripciones, DemHeaderNames) {
  TProyeccion p;
  TStringErr_i e;
  DString n("UTM 31N");
  EXPECT_TRUE(p.Lee_DEM_HDR(n, e));
  EXPECT_EQ(p.Get_Zona_UTM().numero, 31);
  n = "Nowhere";
  EXPECT_FALSE(p.Lee_DEM_HDR(n, e));
  EXPECT_EQ(e, "Error reading DEM, projection not accepted: Nowhere");
  EXPECT_TRUE(p.Es_NULL());
}

TEST_F(Descripciones, UtmRecognition) {
  const struct {
    double lon, lat, fn, fe, k;
    int zona;  // 0: stays transverse Mercator
    bool norte;
  } casos[] = {
      {-3, 0, 0, 500000, 0.9996, 30, true},          {177, 0, 10000000, 500000, 0.9996, 60, false},
      {-177, 0, 0, 500000, 0.9996, 1, true},         {-2, 0, 0, 500000, 0.9996, 0, true},
      {-3, 0.001, 0, 500000, 0.9996, 0, true},       {-3, 0, 5000000, 500000, 0.9996, 0, true},
      {-3, 0, 0, 400000, 0.9996, 0, true},           {-3, 0, 0, 500000, 0.9999, 0, true},
      {183, 0, 0, 500000, 0.9996, 0, true},          {-183, 0, 0, 500000, 0.9996, 0, true},
      {-3 + 5e-8, 0, 0, 500000 + 5e-8, 0.9996, 30, true},
  };
  for (const auto& c : casos) {
    TProyeccion p;
    ASSERT_TRUE(p.Set_Proyeccion(EProyeccion(3)));
    DString linea;
    linea.SetPrecision_Floats(9, false);
    linea << "3,Transversal Mercator," << c.lon << "," << c.lat << "," << c.fn << "," << c.fe << "," << c.k << ",";
    TStringErr_i e;
    ASSERT_TRUE(Imp(linea.c_str(), p, e)) << linea.c_str();
    if (c.zona == 0) {
      EXPECT_EQ(p.Get_Proyeccion(), 3) << linea.c_str();
      continue;
    }
    EXPECT_EQ(p.Get_Proyeccion(), 0) << linea.c_str();
    EXPECT_EQ(p.Get_Zona_UTM().numero, c.zona) << linea.c_str();
    DString esperado;
    esperado << "0,UTM," << c.zona << "," << (c.norte ? "N" : "S") << ",";
    EXPECT_EQ(Escribe(p), esperado);
  }
}

}  // namespace

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "foundation/coords/proyindia.h"
#include "foundation/coords/proyparams.h"
#include "foundation/coords/puntoutm.h"
#include "foundation/coords/rectcoord.h"
#include "foundation/maths/datumprovider.h"
#include "foundation/text/stringerr.h"
#include "proj_ref.h"
#include "proy_prueba.h"

namespace {

// 0 WGS 84, 1 Everest 1956 (the Indian grid's ellipsoid).
class TDatumsIndia : public TDatumsElipsoides {
 public:
  TDatumsIndia() : TDatumsElipsoides({{6378137.0, 298.257223563}, {6377301.243, 300.8017}}) {}
};

class IndianGrid : public ::testing::Test {
 protected:
  TDatumsIndia datums;
  void SetUp() override { Set_Datum_Provider(&datums); }
  void TearDown() override { Set_Datum_Provider(nullptr); }
};

constexpr int kEverest = 1;

std::unique_ptr<TProyeccion_IGRS_Base> ZonaIGRS(int codigo) {
  switch (codigo) {
    case 8: return std::make_unique<TProyeccion_IGRS_0>();
    case 9: return std::make_unique<TProyeccion_IGRS_IA>();
    case 10: return std::make_unique<TProyeccion_IGRS_IB>();
    case 11: return std::make_unique<TProyeccion_IGRS_IIA>();
    case 12: return std::make_unique<TProyeccion_IGRS_IIB>();
    case 13: return std::make_unique<TProyeccion_IGRS_IIIA>();
    case 14: return std::make_unique<TProyeccion_IGRS_IIIB>();
    case 15: return std::make_unique<TProyeccion_IGRS_IVA>();
    default: return std::make_unique<TProyeccion_IGRS_IVB>();
  }
}

struct ZonaEsperada {
  int codigo;
  const char* nombre;
  double lon0, lat0, fn, fe, k0;
} kZonas[] = {
    {8, "Indian Grid 0", 68.0, 39.5, 2368292.9, 2153866.4, 0.99846154},
    {9, "Indian Grid IA", 68.0, 32.5, 914398.8, 2743196.4, 0.99878641},
    {10, "Indian Grid IB", 90.0, 32.5, 914398.8, 2743196.4, 0.99878641},
    {11, "Indian Grid IIA", 74.0, 26.0, 914398.8, 2743196.4, 0.99878641},
    {12, "Indian Grid IIB", 90.0, 26.0, 914398.8, 2743196.4, 0.99878641},
    {13, "Indian Grid IIIA", 80.0, 19.0, 914398.8, 2743196.4, 0.99878641},
    {14, "Indian Grid IIIB", 100.0, 19.0, 914398.8, 2743196.4, 0.99878641},
    {15, "Indian Grid IVA", 80.0, 12.0, 914398.8, 2743196.4, 0.99878641},
    {16, "Indian Grid IVB", 104.0, 12.0, 914398.8, 2743196.4, 0.99878641},
};

TEST_F(IndianGrid, ZoneConstantsAndCopies) {
  for (const ZonaEsperada& z : kZonas) {
    auto p = ZonaIGRS(z.codigo);
    std::unique_ptr<TProyeccionVirtual> c(p->CreaCopia());
    for (TProyeccionVirtual* q : {static_cast<TProyeccionVirtual*>(p.get()), c.get()}) {
      auto* g = dynamic_cast<TProyeccion_IGRS_Base*>(q);
      ASSERT_NE(g, nullptr);
      EXPECT_EQ(g->tipo, z.codigo);
      EXPECT_STREQ(g->Nombre_ID(), z.nombre);
      EXPECT_STREQ(g->Nombre_Trad(), z.nombre);
      EXPECT_EQ(g->datos.Lon_Origen, z.lon0);
      EXPECT_EQ(g->datos.Lat_Origen, z.lat0);
      EXPECT_EQ(g->datos.Falso_Norte, z.fn);
      EXPECT_EQ(g->datos.Falso_Este, z.fe);
      EXPECT_EQ(g->datos.Factor_Escala, z.k0);
      EXPECT_TRUE(g->Proyeccion_Con_Sistema_Publico());
      EXPECT_TRUE(g->Proyeccion_Publica(true));
      EXPECT_EQ(g->Usa_Str_Zonas(), 2);
      vector2D fn;
      g->GetFalseNE(fn);
      EXPECT_EQ(fn.x, z.fe);
      EXPECT_EQ(fn.y, z.fn);
    }
    EXPECT_EQ(typeid(*c), typeid(*p));
    EXPECT_TRUE(*c == *p);
  }
}

TEST_F(IndianGrid, FixedZonesReadAndWriteNothing) {
  TProyeccion_IGRS_IIA p;
  VectorS<DString> items(8, 8);
  for (const char* s : {"Indian Grid IIA", "1", "2", "3", "4", "5"}) items.Anyade(DString(s), -1);
  EXPECT_TRUE(p.Lee_IMP(items));
  EXPECT_TRUE(p.Lee_OZI(items));
  EXPECT_EQ(p.datos.Lon_Origen, 74.0);
  DString texto;
  p.Guarda_IMP(texto);
  EXPECT_TRUE(texto.is_null() || texto == "");
  TParamsProy lista;
  p.GetParams(lista, false);
  EXPECT_EQ(lista.Numero(), 0);
}

// Each zone is the Lambert conformal conic with one standard parallel (the
// latitude of origin) on Everest 1956, as the survey of India defines it.
TEST_F(IndianGrid, ZonesAgreeWithProjLambert) {
  for (const ZonaEsperada& z : kZonas) {
    auto p = ZonaIGRS(z.codigo);
    char def[300];
    std::snprintf(def, sizeof def,
                  "+proj=lcc +lat_1=%.15g +lat_0=%.15g +lon_0=%.15g +k_0=%.15g +x_0=%.15g +y_0=%.15g "
                  "+a=6377301.243 +rf=300.8017",
                  z.lat0, z.lat0, z.lon0, z.k0, z.fe, z.fn);
    ProjRef ref(def);
    ASSERT_TRUE(ref.ok()) << def;
    for (double dl = -9; dl <= 9; dl += 3) {
      for (double dp = -7; dp <= 7; dp += 2) {
        const double lon = z.lon0 + dl, lat = z.lat0 + dp;
        double xr, yr, lonr, latr;
        ASSERT_TRUE(ref.Forward(lon, lat, xr, yr));
        vector3D v(0, 0, 0);
        ASSERT_TRUE(p->Grados_a_Proyeccion(TPuntoGrados(lon, lat), v, kEverest));
        EXPECT_NEAR(v.x, xr, 1e-3) << z.nombre << " " << lon << " " << lat;
        EXPECT_NEAR(v.y, yr, 1e-3) << z.nombre << " " << lon << " " << lat;
        ASSERT_TRUE(ref.Inverse(xr, yr, lonr, latr));
        TPuntoGrados g;
        ASSERT_TRUE(p->Proyeccion_a_Grados(vector3D(xr, yr, 0), g, kEverest));
        EXPECT_NEAR(g.x, lonr, 1e-8) << z.nombre << " " << lon << " " << lat;
        EXPECT_NEAR(g.y, latr, 1e-8) << z.nombre << " " << lon << " " << lat;
      }
    }
  }
}

TEST_F(IndianGrid, PolesAndTheDatumArgument) {
  TProyeccion_IGRS_IA p;
  vector3D v(0, 0, 0);
  // The north pole is the cone's apex; the south pole has no image.
  ASSERT_TRUE(p.Grados_a_Proyeccion(TPuntoGrados(50, 90), v, kEverest));
  EXPECT_NEAR(v.x, 2743196.4, 1e-6);
  EXPECT_FALSE(p.Grados_a_Proyeccion(TPuntoGrados(50, -90), v, kEverest));
  // The datum given chooses the ellipsoid; negative is the working one.
  vector3D w(0, 0, 0), wd(0, 0, 0);
  ASSERT_TRUE(p.Grados_a_Proyeccion(TPuntoGrados(70, 30), v, kEverest));
  ASSERT_TRUE(p.Grados_a_Proyeccion(TPuntoGrados(70, 30), w, 0));
  EXPECT_GT(std::hypot(v.x - w.x, v.y - w.y), 10.0);
  datums.configurado = kEverest;
  ASSERT_TRUE(p.Grados_a_Proyeccion(TPuntoGrados(70, 30), wd, -1));
  EXPECT_EQ(wd.x, v.x);
  EXPECT_FALSE(p.Grados_a_Proyeccion(TPuntoGrados(70, 30), w, 7));
  TPuntoGrados g;
  EXPECT_FALSE(p.Proyeccion_a_Grados(vector3D(NAN, 1e6, 0), g, kEverest));
}

TEST_F(IndianGrid, KeepsTheTransverseMercatorGridBand) {
  TProyeccion_IGRS_IVB p;
  TPuntoCoord a, b;
  a.Set_x(0);
  a.Set_y(0);
  b.Set_x(179);
  b.Set_y(30);
  TRectCoord r(a, b);
  ASSERT_TRUE(p.Corta_Rect_Rejilla(r));
  EXPECT_NEAR(r.ExtremoSW().Get_x(), 104 - 40.1, 2e-7);
  EXPECT_NEAR(r.ExtremoNE().Get_x(), 104 + 40.1, 2e-7);
}

TEST_F(IndianGrid, GridSquares) {
  TProyeccion_IGRS_0 p;
  struct Caso {
    double E, N;
    const char* zona;
    double x, y;
  } casos[] = {
      {2153866.4, 2368292.9, "EG", 53866.4, 68292.9},
      {2743196.4, 914398.8, "QC", 43196.4, 14398.8},  // 500 km column 5 taken modulo 5
      {0, 0, "VV", 0, 0},
      {-1, 10, "--", -1, 10},
      {10, -1, "--", 10, -1},
      {5000000, 10, "--", 5000000, 10},
      {1e300, 10, "--", 1e300, 10},  // no integer conversion out of range
      {NAN, 10, "--", NAN, 10},
  };
  for (const Caso& c : casos) {
    TPuntoProyZona z;
    ASSERT_TRUE(p.Proyeccion_a_ProyZona(vector3D(c.E, c.N, 7), z));
    EXPECT_EQ(z.zona, c.zona) << c.E << " " << c.N;
    EXPECT_TRUE(z.norte);
    if (std::isnan(c.x)) {
      EXPECT_TRUE(std::isnan(z.x));
    } else {
      EXPECT_NEAR(z.x, c.x, 1e-6) << c.E;
    }
    EXPECT_NEAR(z.y, c.y, 1e-6) << c.N;
  }
}

TEST_F(IndianGrid, GridSquaresBack) {
  TProyeccion_IGRS_IIIB p;
  struct Caso {
    const char* zona;
    double x, y, E, N;
  } casos[] = {
      {"EG", 53866.4, 68292.9, 2153866.4, 2368292.9},
      {"QC", 43196.4, 14398.8, 243196.4, 914398.8},  // the 2,500 km column does not come back
      {"I", 5, 6, 5, 6},                              // not a letter of the table
      {"", 5, 6, 5, 6},
      {"E", 5, 6, 2000005, 2000006},
      {"--", 5, 6, 5, 6},
  };
  for (const Caso& c : casos) {
    TPuntoProyZona z;
    z.x = c.x;
    z.y = c.y;
    z.zona = c.zona;
    vector3D v(0, 0, 99);
    ASSERT_TRUE(p.ProyZona_a_Proyeccion(z, v));
    EXPECT_NEAR(v.x, c.E, 1e-6) << c.zona;
    EXPECT_NEAR(v.y, c.N, 1e-6) << c.zona;
    EXPECT_EQ(v.z, 99);  // z is not written
  }
}

}  // namespace

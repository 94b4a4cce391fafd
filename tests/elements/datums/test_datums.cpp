#include <gtest/gtest.h>

#include <cmath>

#include "elements/datums/datums.h"
#include "foundation/maths/geopoints.h"
#include "foundation/maths/utm.h"
#include "foundation/text/stringerr.h"

namespace {

TDatum Datum(const char* nombre, double a, double invF, double dx, double dy, double dz) {
  TDatum d;
  d.Nombre = nombre;
  d.Semieje_Mayor = a;
  d.Inv_Aplanamiento = invF;
  d.DX = dx;
  d.DY = dy;
  d.DZ = dz;
  return d;
}

// WGS 84 and European 1950 (International 1924, shift -87 -98 -121),
// registered as the datum provider for the test's life.
class Lista : public ::testing::Test {
 protected:
  TListaDatums lista;
  void SetUp() override {
    ASSERT_TRUE(lista.Anade(Datum("WGS 84", 6378137.0, 298.257223563, 0, 0, 0), true));
    ASSERT_TRUE(lista.Anade(Datum("European 1950", 6378388.0, 297.0, -87, -98, -121), true));
    lista.Registra();
  }
};

TEST_F(Lista, DerivedValues) {
  const TDatum& w = lista[0];
  EXPECT_NEAR(w.E2, 0.00669437999014, 1e-14);
  EXPECT_NEAR(w.Semieje_Menor, 6356752.314245, 1e-6);
  EXPECT_NEAR(w.E2_Prima, 0.00673949674228, 1e-14);
  TDatum mala = Datum("x", 6378137.0, -1, 0, 0, 0);
  EXPECT_FALSE(mala.Calcula());
  EXPECT_FALSE(lista.Anade(mala, false));
  EXPECT_EQ(lista.Numero(), 2);
  TDatum alias = Datum("y", 6378137.0, 298.257223563, 0, 0, 0);
  alias.Alias = "WGS84;;World 84;";
  ASSERT_TRUE(alias.Calcula());
  ASSERT_EQ(alias.Lista_Alias.size(), 2u);
  EXPECT_STREQ(alias.Lista_Alias[1].c_str(), "World 84");
}

TEST_F(Lista, ListOperations) {
  EXPECT_TRUE(lista.Existe(-1));
  EXPECT_FALSE(lista.Existe(2));
  int n = lista.Crea_Nuevo("Mine");
  EXPECT_EQ(n, 2);
  EXPECT_EQ(lista[n].Semieje_Mayor, 6378137.0);
  EXPECT_EQ(lista.NumOriginales(), 2);
  lista.Elimina(0);
  EXPECT_EQ(lista.Numero(), 3);
  lista.Elimina(n);
  EXPECT_EQ(lista.Numero(), 2);
  EXPECT_FALSE(lista.AreDatumsIdentical(0, 1));
}

TEST_F(Lista, WorkingDatumAndItsReset) {
  lista.Set_Datum_Configurado(1);
  TElipsoide el;
  ASSERT_TRUE(Datum_Provider().Elipsoide(-1, el));
  EXPECT_EQ(el.a, 6378388.0);
  // A working datum that names nothing falls back to 0 when used.
  lista.Set_Datum_Configurado(7);
  TPuntoGrados p(2.1, 41.5);
  TStringErr_i err;
  EXPECT_TRUE(Transforma_Grados_Datum(p, -1, 0, err));
  EXPECT_EQ(lista.Datum_Configurado(), 0);
  EXPECT_EQ(p.x, 2.1);
}

// Expected values from PROJ 9.1.1, made once:
//   echo "2.1 41.5" | cs2cs +proj=longlat +datum=WGS84 +to +proj=longlat
//     +ellps=intl +towgs84=-87,-98,-121 -f %.9f   -> 2.101134715 41.501092001
// PROJ applies a geocentric translation; the Molodensky formulas agree with
// it to a few centimetres here.
TEST_F(Lista, MolodenskyShift) {
  TStringErr_i err;
  TPuntoGrados p(2.1, 41.5);
  p.altura = 12;
  ASSERT_TRUE(Transforma_Grados_Datum(p, 0, 1, err));
  EXPECT_NEAR((p.x - 2.101134715) * 111320 * std::cos(41.5 * M_PI / 180), 0, 0.05);
  EXPECT_NEAR((p.y - 41.501092001) * 111320, 0, 0.05);
  EXPECT_EQ(p.altura, 12);
  // Back again: close, not exact (one step, no iteration).
  ASSERT_TRUE(Transforma_Grados_Datum(p, 1, 0, err));
  EXPECT_NEAR(p.x, 2.1, 1e-7);
  EXPECT_NEAR(p.y, 41.5, 1e-7);

  TPuntoGrados polo(10, 89.99995);
  ASSERT_TRUE(Transforma_Grados_Datum(polo, 0, 1, err));
  EXPECT_EQ(polo.y, 89.99995);
  TPuntoGrados casi(10, 89.9999);
  ASSERT_TRUE(Transforma_Grados_Datum(casi, 0, 1, err));
  EXPECT_NE(casi.y, 89.9999);

  TPuntoGrados q(2.1, 41.5);
  EXPECT_FALSE(Transforma_Grados_Datum(q, 0, 5, err));
  EXPECT_EQ(q.x, 2.1);
}

// PROJ, made once: echo "2.1 41.5" | cs2cs +datum=WGS84 +to +proj=utm
//   +zone=31 +ellps=intl +towgs84=-87,-98,-121 -f %.4f -> 424975.6726 4594856.1621
TEST_F(Lista, GridInAnotherDatum) {
  TStringErr_i err;
  TPuntoUTM u;
  ASSERT_TRUE(Grados_a_UTM(TPuntoGrados(2.1, 41.5), u, 0, 1, err));
  EXPECT_NEAR(u.x, 424975.6726, 0.05);
  EXPECT_NEAR(u.y, 4594856.1621, 0.05);
  TPuntoGrados g;
  ASSERT_TRUE(UTM_a_Grados(u, g, 1, 0, err));
  EXPECT_NEAR(g.x, 2.1, 1e-7);
  EXPECT_NEAR(g.y, 41.5, 1e-7);
  TPuntoUTM w;
  ASSERT_TRUE(Grados_a_UTM(TPuntoGrados(2.1, 41.5), w, 0, 0, err));
  ASSERT_TRUE(Convierte_UTM_Datums(w, 0, 1, err));
  EXPECT_NEAR(w.x, u.x, 0.001);
  EXPECT_NEAR(w.y, u.y, 0.001);
}

TEST(ListaDatums, UnregistersOnDestruction) {
  {
    TListaDatums l;
    l.Anade(Datum("WGS 84", 6378137.0, 298.257223563, 0, 0, 0), true);
    l.Registra();
    EXPECT_EQ(&Datum_Provider(), &l);
  }
  TElipsoide el;
  EXPECT_TRUE(Datum_Provider().Elipsoide(0, el));
  EXPECT_FALSE(Datum_Provider().Existe(1));
}

}  // namespace

namespace {

TEST_F(Lista, LookUpByName) {
  TDatum ntf = Datum("NTF France", 6378249.2, 293.4660212936269, -168, -60, 320);
  ntf.Alias = "Nouvelle Triangulation Francaise;NTF";
  ASSERT_TRUE(lista.Anade(ntf, false));
  TDatum eu79 = Datum("European 1979", 6378388.0, 297.0, -86, -98, -119);
  ASSERT_TRUE(lista.Anade(eu79, false));
  struct Caso {
    const char* nombre;
    int indice;
  } casos[] = {
      {"WGS 84", 0},       {"wgs84", 0},        {"WGS-84", 0},         {"World Geodetic System 1984", 0},
      {"  WGS_84 ", 0},    {"european 1950", 1}, {"European_1950", 1}, {"ntf", 2},
      {"NTF FRANCE", 2},   {"Europeo 1979", 3},  {"", -1},             {"   ", -1},
      {nullptr, -1},       {"Bessel", -1},
  };
  for (const Caso& c : casos) EXPECT_EQ(lista.Obten_Datum_Str(c.nombre), c.indice) << (c.nombre ? c.nombre : "null");
  EXPECT_EQ(lista.Obten_Datum_Geotiff("GCS_European_1950"), 1);
  EXPECT_EQ(lista.Obten_Datum_Geotiff("D_WGS_1984"), -1);
  EXPECT_EQ(lista.Obten_Datum_Geotiff("Datum_NTF"), 2);
  // Through the provider the formulas see.
  EXPECT_EQ(Datum_Provider().Obten_Datum_Str("NTF France"), 2);
  EXPECT_STREQ(Datum_Provider().Nombre_Datum(2), "NTF France");
  EXPECT_STREQ(Datum_Provider().Nombre_Datum(-1), "WGS 84");
  EXPECT_STREQ(Datum_Provider().Nombre_Datum(9), "");
}

}  // namespace

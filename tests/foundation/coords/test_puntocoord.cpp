#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "foundation/coords/puntocoord.h"
#include "foundation/files/fichero_qor_datos.h"
#include "foundation/maths/utm.h"

namespace {

TPointIG Palabras(const TPuntoCoord& c) {
  TPointIG p;
  c.Get_xy_i(p);
  return p;
}

TPuntoCoord DePalabras(int32_t lon, int32_t lat) {
  TPuntoCoord c;
  c.Set_xy_i(TPointIG(lon, lat));
  return c;
}

TEST(PuntoCoord, NewPositionIsEmpty) {
  TPuntoCoord c;
  EXPECT_FALSE(c.Rellenado());
  EXPECT_TRUE(c.EsNULL());
  EXPECT_FALSE(c.EsZero());
  EXPECT_EQ(c.GetAltura(), 0.0f);
  EXPECT_TRUE(std::isnan(c.GetDatoAux(2)));
  EXPECT_EQ(c.GetDatoAux(1), -1.0);
  // A NaN kilometre point never passes the readers' presence test.
  EXPECT_FALSE(c.GetDatoAux(2) > -0.01);
  c.SetDatoAux(2, 12.5);
  EXPECT_EQ(c.GetDatoAux(2), 12.5);
  c.SetDatoAux(3, 1.0);
  EXPECT_EQ(c.GetDatoAux(3), -1.0);
  TPuntoGrados g;
  c.A_Grados(g, -1);
  EXPECT_DOUBLE_EQ(g.y, 359.99999983236194);
}

TEST(PuntoCoord, FixedPointWords) {
  struct Caso {
    double grados;
    int32_t palabra;
  };
  const Caso casos[] = {{90, 0x20000000}, {180, 0x40000000}, {-180, -0x40000000}, {45, 0x10000000}, {0, 0}};
  for (const Caso& k : casos) {
    TPuntoCoord c;
    c.Set_y(k.grados);
    c.Set_x(k.grados);
    EXPECT_EQ(Palabras(c).y, k.palabra) << k.grados;
    EXPECT_EQ(Palabras(c).x, k.palabra) << k.grados;
    EXPECT_EQ(c.Get_y(), k.grados);
  }
  // Half a unit goes toward minus infinity.
  TPuntoCoord c;
  c.Set_x(2.5 * TPuntoCoord::kGradosPorUnidad);
  EXPECT_EQ(Palabras(c).x, 2);
  c.Set_x(-2.5 * TPuntoCoord::kGradosPorUnidad);
  EXPECT_EQ(Palabras(c).x, -3);
}

TEST(PuntoCoord, FilledAndZeroTests) {
  EXPECT_FALSE(DePalabras(0, 0x40000000).Rellenado());
  EXPECT_FALSE(DePalabras(0, -0x40000000).Rellenado());
  EXPECT_TRUE(DePalabras(0, 0x3FFFFFFF).Rellenado());
  EXPECT_TRUE(DePalabras(0, 0x7FFFFFF0).EsNULL());
  EXPECT_FALSE(DePalabras(0, 0x7FFFFFEF).EsNULL());
  EXPECT_TRUE(DePalabras(0, 0).EsZero());
  EXPECT_FALSE(DePalabras(1, 0).EsZero());
}

TEST(PuntoCoord, AssignFromDegrees) {
  TPuntoCoord c;
  TPuntoGrados g(359.9, 10);
  g.altura = 7;
  c = g;
  EXPECT_NEAR(c.Get_x(), 359.9, 1e-6);  // not wrapped
  EXPECT_TRUE(c.Rellenado());
  const TPuntoGrados fuera[] = {{360, 0}, {0, -360}, {0, NAN}, {NAN, 0}};
  for (TPuntoGrados f : fuera) {
    f.altura = 3;
    c = g;
    c = f;
    EXPECT_TRUE(c.EsNULL()) << f.x << " " << f.y;
    EXPECT_EQ(c.GetAltura(), 3.0f);
  }
}

TEST(PuntoCoord, ComparisonsWorkOnWords) {
  TPuntoCoord a = DePalabras(10, 20), b = DePalabras(10, 20);
  a.SetAltura(1);
  b.SetAltura(2);
  EXPECT_TRUE(a == b);
  EXPECT_FALSE(a != b);
  EXPECT_EQ(Compara_CoordX(a, b), 0);
  EXPECT_EQ(Palabras(TPuntoCoord::minimo_CoordX(a, b)).x, 10);
  EXPECT_EQ(TPuntoCoord::minimo_CoordX(a, b).GetAltura(), 2.0f);  // equal words give b
  EXPECT_EQ(TPuntoCoord::maximo_CoordX(a, b).GetAltura(), 2.0f);
  TPuntoCoord c = DePalabras(5, 0x20000000), d = DePalabras(6, 0x10000000);
  EXPECT_EQ(Compara_CoordX(c, d), -1);
  EXPECT_EQ(Compara_CoordY(c, d), 1);
  EXPECT_EQ(Palabras(TPuntoCoord::minimo_CoordX(c, d)).x, 5);
  EXPECT_EQ(Palabras(TPuntoCoord::maximo_CoordX(c, d)).x, 6);
  EXPECT_EQ(TPuntoCoord::minimo_CoordY(c, d), 268435456.0);
  EXPECT_EQ(TPuntoCoord::maximo_CoordY(c, d), 536870912.0);
}

TEST(PuntoCoord, LimitsAndPlausibility) {
  TPuntoCoord c = DePalabras(0x50000000, 0x50000000);
  c.Asegura_LimitesY();
  c.Asegura_LimitesX();
  EXPECT_EQ(Palabras(c).y, 0x40000000);
  EXPECT_EQ(Palabras(c).x, 0x50000000);
  c = DePalabras(0, -0x50000000);
  c.Asegura_LimitesY();
  EXPECT_EQ(Palabras(c).y, -0x40000000);
  EXPECT_FALSE(TPuntoCoord().Verifica_NoAberrante());
  EXPECT_TRUE(TPuntoGrados(200, 92).Verifica_NoAberrante());
  EXPECT_TRUE(TPuntoGrados(-200, -92).Verifica_NoAberrante());
  EXPECT_FALSE(TPuntoGrados(200.001, 0).Verifica_NoAberrante());
  EXPECT_FALSE(TPuntoGrados(0, -92.001).Verifica_NoAberrante());
  TPuntoCoord d;
  d = TPuntoGrados(199.9, 91.9);
  EXPECT_TRUE(d.Verifica_NoAberrante());
  d = TPuntoGrados(200.001, 0);
  EXPECT_FALSE(d.Verifica_NoAberrante());
}

TEST(PuntoCoord, MetersToUnits) {
  const struct {
    float m;
    int unidades;
  } casos[] = {{1, 54}, {10, 536}, {100, 5359}, {1000, 53587}, {0, 0}};
  for (const auto& k : casos) EXPECT_EQ(TPuntoCoord::METERS2FIX(k.m), k.unidades) << k.m;
}

TEST(PuntoCoord, InterpolationInSinglePrecision) {
  TPuntoCoord a = DePalabras(1000, 2000), b = DePalabras(3000, 6000), r;
  r.SetAltura(9);
  r.InterpolaCoord(a, 0.5f, b);
  EXPECT_EQ(Palabras(r).x, 2000);
  EXPECT_EQ(Palabras(r).y, 4000);
  EXPECT_EQ(r.GetAltura(), 9.0f);
  // Words beyond 24 bits come back rounded to the nearest float.
  TPuntoCoord big = DePalabras(0x3FFFFFE1, 0);
  r.InterpolaCoord(big, 1.0f, b);
  EXPECT_EQ(Palabras(r).x, 0x40000000);
  // An empty position's word has no int32 value as a float: saturated.
  r.InterpolaCoord(TPuntoCoord(), 1.0f, b);
  EXPECT_EQ(Palabras(r).y, INT32_MAX);
}

TEST(PuntoCoord, UtmConversions) {
  TPuntoCoord c;
  c.Set_UTM("31T", 430000, 4580000);
  EXPECT_TRUE(c.Rellenado());
  EXPECT_EQ(c.GetAltura(), -9999.0f);
  TPuntoUTM u;
  ASSERT_TRUE(c.A_UTM(u, -1));
  EXPECT_NEAR(u.x, 430000, 0.01);
  EXPECT_NEAR(u.y, 4580000, 0.01);
  EXPECT_EQ(u.zona.Str(), "31T");
  // A grid point without a place empties the position rather than storing
  // the converter's scratch values (-1, -1).
  c.Set_UTM("31T", 430000, 99999999);
  EXPECT_TRUE(c.EsNULL());
  // The UTM conversion reports its failure.
  TPuntoCoord malo;
  malo = TPuntoGrados(10, 91.5);
  EXPECT_FALSE(malo.A_UTM(u, 99));  // unknown datum
}

TEST(PuntoCoord, OffsetInOwnZone) {
  TPuntoCoord c;
  c.Set_UTM("30T", 500000, 4500000);
  c.SetAltura(10);
  ASSERT_TRUE(c.Efectua_Offset(vector3D(100, -50, 5)));
  TPuntoUTM u;
  c.A_UTM(u, -1);
  EXPECT_NEAR(u.x, 500100, 0.01);
  EXPECT_NEAR(u.y, 4499950, 0.01);
  EXPECT_EQ(c.GetAltura(), 15.0f);
}

TEST(PuntoCoord, DatumChange) {
  TPuntoCoord c;
  c = TPuntoGrados(2.1, 41.5);
  TPuntoCoord antes = c;
  c.Convierte_Datum(-1, -1);
  EXPECT_EQ(c, antes);
  c.Convierte_Datum(0, 0);
  EXPECT_EQ(c, antes);
  c.Convierte_Datum(-1, 0);  // the working datum is 0
  EXPECT_EQ(c, antes);
  c = TPuntoGrados(2.1, 89.95);
  antes = c;
  c.Convierte_Datum(0, 99);  // never shifted near a pole, even to nowhere
  EXPECT_EQ(c, antes);
  c = TPuntoGrados(2.1, 41.5);
  antes = c;
  c.Convierte_Datum(0, 99);  // a failed shift keeps the angles
  EXPECT_EQ(c, antes);
}

TEST(PuntoCoord, StreamForms) {
  TPuntoCoord c;
  c = TPuntoGrados(2.123456789, 41.987654321);
  c.SetAltura(123.25f);
  for (int sistema : {1, 0}) {
    TFicheroQORdatos w(18, 64);
    c.Graba(w, static_cast<EProyeccion>(sistema));
    int32_t n = 0;
    uint8_t* datos = w.Cierra_Retornando_Ptr(n);
    EXPECT_EQ(n, sistema ? 24 : 22);
    TFicheroQORdatos r(17, datos, n);
    TPuntoCoord d;
    d.Lee(r, static_cast<EProyeccion>(sistema));
    delete[] datos;
    if (sistema) {
      EXPECT_EQ(d, c);
    } else {
      EXPECT_NEAR(d.Get_x(), c.Get_x(), 1e-6);
      EXPECT_NEAR(d.Get_y(), c.Get_y(), 1e-6);
    }
    EXPECT_EQ(d.GetAltura(), 123.25f);
  }
  // Degrees of 360 or more read back as an empty position.
  TFicheroQORdatos w(18, 64);
  TPuntoGrados(400, 0).Graba(w);
  int32_t n = 0;
  uint8_t* datos = w.Cierra_Retornando_Ptr(n);
  TFicheroQORdatos r(17, datos, n);
  TPuntoCoord d;
  d.Lee(r, static_cast<EProyeccion>(1));
  delete[] datos;
  EXPECT_TRUE(d.EsNULL());
}

TEST(PuntoCoord, DebugText) {
  TPuntoCoord c;
  c = TPuntoGrados(2.5, -1.25);
  DString s("p");
  s.SetPrecision_Floats(2);
  c.Coord_a_String_Debug(s);
  EXPECT_EQ(s, "p x=2.50 y=-1.25");
}

}  // namespace

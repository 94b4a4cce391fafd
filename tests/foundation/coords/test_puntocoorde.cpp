#include <gtest/gtest.h>

#include <cmath>

#include "foundation/coords/proylista.h"
#include "foundation/coords/puntocoorde.h"
#include "foundation/maths/datumprovider.h"
#include "foundation/text/stringerr.h"
#include "proj_ref.h"

namespace {

// Catalogue codes used only by these tests.
constexpr int kEscala = 123;
constexpr int kDesconocido = 99;

// x = 1000 lon, y = 1000 lat; refuses longitudes beyond 100 degrees.
class TProyEscalaE : public TProyeccionVirtual {
 public:
  TProyEscalaE() : TProyeccionVirtual(EProyeccion(kEscala)) { nombreID = "Escala prueba coordenadas"; }
  bool Grados_a_Proyeccion(const TPuntoGrados& g, vector3D& out, int) override {
    if (std::fabs(g.x) > 100) return false;
    out.x = g.x * 1000;
    out.y = g.y * 1000;
    return true;
  }
  bool Proyeccion_a_Grados(const vector3D& v, TPuntoGrados& g, int) override {
    g.x = v.x / 1000;
    g.y = v.y / 1000;
    return true;
  }
  TProyeccionVirtual* Crea_Copia() const override { return new TProyEscalaE(); }
};

void Registra_Escala() {
  static const bool hecho = [] {
    if (!Lista_Proyecciones().Proyeccion_Tipo(EProyeccion(kEscala))) Lista_Proyecciones().Anyade(new TProyEscalaE());
    return true;
  }();
  (void)hecho;
}

TPuntoCoordE Geo(double lon, double lat, float alt = 0) {
  TPuntoGrados g(lon, lat);
  g.altura = alt;
  TPuntoCoordE e;
  e = g;
  return e;
}

TPuntoCoordE UTM(int zona, char letra, double x, double y, float alt = 0) {
  TPuntoUTM u;
  u.x = x;
  u.y = y;
  u.zona.numero = static_cast<int8_t>(zona);
  u.zona.letra = letra;
  u.altura = alt;
  TPuntoCoordE e;
  e = u;
  return e;
}

// UTM of a geographic position by PROJ (WGS 84, northern zones).
TPuntoCoordE UTM_De(int zona, double lon, double lat) {
  ProjRef ref("+proj=utm +zone=" + std::to_string(zona) + " +ellps=WGS84");
  double x = 0, y = 0;
  EXPECT_TRUE(ref.Forward(lon, lat, x, y));
  return UTM(zona, 'T', x, y);
}

TEST(PuntoCoordE, NewAndEmptied) {
  TPuntoCoordE e;
  EXPECT_EQ(e.GetTipoCoord(), 1);
  EXPECT_EQ(e.Get_x(), 200);
  EXPECT_FALSE(e.Rellenado());
  // The stored position does not look at the longitude: it is filled.
  TPuntoCoord p = e.coord(-1);
  EXPECT_TRUE(p.Rellenado());
  EXPECT_NEAR(p.Get_x(), 200, 1e-6);

  e = Geo(2, 41, 5);
  e.Vacia();
  EXPECT_EQ(e.Get_x(), -300);
  EXPECT_EQ(e.Get_y(), -200);
  EXPECT_EQ(e.GetAltura(), 5);
  EXPECT_FALSE(e.Rellenado());
  EXPECT_FALSE(e.coord(-1).Rellenado());
}

TEST(PuntoCoordE, FilledBySystem) {
  Registra_Escala();
  const struct {
    int sistema;
    double x, y;
    bool lleno;
  } casos[] = {{0, 0.0005, 0.0005, false}, {0, 0.002, 0, true},  {0, 0, -0.002, true},
               {1, 189.9, 99.9, true},     {1, 190, 0, false},   {1, 0, -100, false},
               {kEscala, 0.0009, 0, false}, {kEscala, 0, 5, true}};
  for (const auto& k : casos) {
    TPuntoCoordE e;
    e.Set_Tipo_Coords(EProyeccion(k.sistema), false, -1);
    e.Set_x(k.x);
    e.Set_y(k.y);
    EXPECT_EQ(e.Rellenado(), k.lleno) << k.sistema << " " << k.x << " " << k.y;
  }
}

TEST(PuntoCoordE, Equality) {
  const TPuntoCoordE a = Geo(2.5, 41.5);
  EXPECT_TRUE(a == Geo(2.5 + 5e-8, 41.5));
  EXPECT_TRUE(a == Geo(2.5, 41.5 - 5e-8));
  EXPECT_FALSE(a == Geo(2.5 + 2e-7, 41.5));
  EXPECT_TRUE(a != Geo(2.5, 41.5 + 2e-7));
  EXPECT_TRUE(a == Geo(2.5, 41.5, 999));  // altitude ignored
  TPuntoCoordE b = a;
  b.Set_Tipo_Coords(EProyeccion(kEscala), false, -1);
  EXPECT_FALSE(a == b);  // same numbers, other system
  EXPECT_TRUE(UTM(30, 'T', 1, 2) == UTM(31, 'G', 1, 2));  // zone ignored
  TPuntoCoordE n = Geo(NAN, 0);
  EXPECT_FALSE(n == n);
}

TEST(PuntoCoordE, Assignments) {
  TPuntoCoordE e = UTM(31, 'T', 430000, 4540000, 12);
  EXPECT_EQ(e.GetTipoCoord(), 0);
  EXPECT_EQ(e.GetZona().numero, 31);
  EXPECT_EQ(e.GetAltura(), 12);

  TPuntoCoord p;
  p.Set_x(-3.5);
  p.Set_y(40.25);
  p.SetAltura(650);
  e = p;
  EXPECT_EQ(e.GetTipoCoord(), 1);
  EXPECT_NEAR(e.Get_x(), -3.5, 1e-6);
  EXPECT_NEAR(e.Get_y(), 40.25, 1e-6);
  EXPECT_EQ(e.GetAltura(), 650);
  EXPECT_EQ(e.GetZona().numero, 31);  // the zone is kept

  TPuntoCoordE c(p, "not used");
  EXPECT_TRUE(c == e);
  vector2D v;
  c.Set_xy(vector2Df(1.5f, 2.5f));
  c.Get_xy(v);
  EXPECT_EQ(v.x, 1.5);
  EXPECT_EQ(v.y, 2.5);
}

TEST(PuntoCoordE, ChangeOfSystemRelabelOrConvert) {
  ProjRef ref("+proj=utm +zone=31 +ellps=WGS84");
  double lon = 0, lat = 0;
  ASSERT_TRUE(ref.Inverse(430000, 4540000, lon, lat));

  TPuntoCoordE e = UTM(31, 'T', 430000, 4540000, 33);
  TPuntoCoordE r = e;
  ASSERT_TRUE(r.Set_Tipo_Coords(EProyeccion(1), false, -1));
  EXPECT_EQ(r.GetTipoCoord(), 1);
  EXPECT_EQ(r.Get_x(), 430000);  // relabelled only

  ASSERT_TRUE(e.Set_Tipo_Coords(EProyeccion(1), true, 0));
  EXPECT_NEAR(e.Get_x(), lon, 1e-8);
  EXPECT_NEAR(e.Get_y(), lat, 1e-8);
  EXPECT_EQ(e.GetAltura(), 33);

  // Back to UTM in the natural zone of the position.
  TPuntoCoordE w = Geo(-0.5, 42);
  ASSERT_TRUE(w.Set_Tipo_Coords(EProyeccion(0), true, 0));
  const TPuntoCoordE esperado = UTM_De(30, -0.5, 42);
  EXPECT_EQ(w.GetZona().numero, 30);
  EXPECT_NEAR(w.Get_x(), esperado.Get_x(), 1e-3);
  EXPECT_NEAR(w.Get_y(), esperado.Get_y(), 1e-3);
  EXPECT_TRUE(w.Set_Tipo_Coords(EProyeccion(0), true, 0));  // already there
}

TEST(PuntoCoordE, ProjectedSystemsThroughTheCatalogue) {
  Registra_Escala();
  TPuntoCoordE e = Geo(2.5, 41, 7);
  ASSERT_TRUE(e.Set_Tipo_Coords(EProyeccion(kEscala), true, -1));
  EXPECT_EQ(e.GetTipoCoord(), kEscala);
  EXPECT_DOUBLE_EQ(e.Get_x(), 2500);
  EXPECT_DOUBLE_EQ(e.Get_y(), 41000);
  TPuntoGrados g;
  ASSERT_TRUE(e.A_Grados(g, -1));
  EXPECT_DOUBLE_EQ(g.x, 2.5);
  EXPECT_EQ(g.altura, 7);
  TPuntoCoord p;
  EXPECT_TRUE(e.A_PuntoCoord(p, -1));
  EXPECT_NEAR(p.Get_y(), 41, 1e-6);

  // A formula that refuses leaves x = y = 0 under the old system.
  TPuntoCoordE lejos = Geo(150, 10);
  EXPECT_FALSE(lejos.Set_Tipo_Coords(EProyeccion(kEscala), true, -1));
  EXPECT_EQ(lejos.GetTipoCoord(), 1);
  EXPECT_EQ(lejos.Get_x(), 0);
  EXPECT_EQ(lejos.Get_y(), 0);
}

TEST(PuntoCoordE, UnknownSystems) {
  TPuntoCoordE e = Geo(2, 41);
  ASSERT_TRUE(e.Set_Tipo_Coords(EProyeccion(kDesconocido), true, -1));
  EXPECT_EQ(e.GetTipoCoord(), kDesconocido);
  EXPECT_EQ(e.Get_x(), 0);
  EXPECT_EQ(e.Get_y(), 0);
  TPuntoGrados g;
  EXPECT_FALSE(e.A_Grados(g, -1));
  EXPECT_FALSE(e.coord(-1).Rellenado());
  TPuntoCoord p;
  EXPECT_FALSE(e.A_PuntoCoord(p, -1));

  // Codes above 127 do not fit the 8-bit field and match nothing.
  TPuntoCoordE f = Geo(2, 41);
  f.Set_Tipo_Coords(EProyeccion(200), false, -1);
  EXPECT_LT(f.GetTipoCoord(), 0);
  EXPECT_FALSE(f.A_Grados(g, -1));
  EXPECT_FALSE(f.Set_Tipo_Coords(EProyeccion(1), true, -1));
}

TEST(PuntoCoordE, ToUTMReportsFailureAndLeavesNoBogusPoint) {
  TPuntoUTM u;
  ASSERT_TRUE(Geo(2.5, 41).A_UTM(u, 0));
  EXPECT_EQ(u.zona.numero, 31);

  // Unknown system: no degrees, so no UTM either.
  TPuntoCoordE e = Geo(2, 41);
  e.Set_Tipo_Coords(EProyeccion(kDesconocido), false, -1);
  u.x = 123;
  u.zona.numero = 30;
  EXPECT_FALSE(e.A_UTM(u, 0));
  EXPECT_EQ(u.x, 0);
  EXPECT_EQ(u.y, 0);
  EXPECT_EQ(u.zona.numero, 0);

  // A longitude the grid cannot place.
  EXPECT_FALSE(Geo(NAN, 41).A_UTM(u, 0));
  EXPECT_EQ(u.zona.numero, 0);
  // Neither reaches a UTM coordinate.
  TPuntoCoordE n = Geo(NAN, 41);
  EXPECT_FALSE(n.Set_Tipo_Coords(EProyeccion(0), true, 0));
  EXPECT_EQ(n.GetTipoCoord(), 1);

  // UTM itself always converts.
  EXPECT_TRUE(UTM(31, 'T', 1, 2).A_UTM(u, 0));
  EXPECT_EQ(u.x, 1);
}

TEST(PuntoCoordE, SetZone) {
  TPuntoCoordE e = Geo(-0.5, 42, 3);
  TZona z31;
  z31.numero = 31;
  z31.letra = 'T';
  TPuntoCoordE solo = e;
  solo.Set_Zona_UTM(z31, false);
  EXPECT_EQ(solo.GetTipoCoord(), 1);
  EXPECT_EQ(solo.GetZona().numero, 31);

  e.Set_Zona_UTM(z31, true);
  const TPuntoCoordE esperado = UTM_De(31, -0.5, 42);
  EXPECT_EQ(e.GetTipoCoord(), 0);
  EXPECT_EQ(e.GetZona().numero, 31);
  EXPECT_NEAR(e.Get_x(), esperado.Get_x(), 1e-3);
  EXPECT_NEAR(e.Get_y(), esperado.Get_y(), 1e-3);

  // A coordinate that cannot be put in the grid ends up empty.
  TPuntoCoordE d = Geo(2, 41);
  d.Set_Tipo_Coords(EProyeccion(kDesconocido), false, -1);
  d.Set_Zona_UTM(z31, true);
  EXPECT_EQ(d.GetTipoCoord(), 1);
  EXPECT_FALSE(d.Rellenado());
}

TEST(PuntoCoordE, RangeClamps) {
  TPuntoCoordE g = Geo(200, -95);
  g.Asegura_LimitesX();
  g.Asegura_LimitesY();
  EXPECT_EQ(g.Get_x(), 180);
  EXPECT_EQ(g.Get_y(), -90);

  TPuntoCoordE u61 = UTM(61, 'T', 400000, 9900000);
  u61.Asegura_LimitesX();
  u61.Asegura_LimitesY();
  EXPECT_EQ(u61.GetZona().numero, 60);
  EXPECT_EQ(u61.Get_x(), 750000.0);
  EXPECT_EQ(u61.Get_y(), 9886784.0);

  TPuntoCoordE neg = UTM(-2, 'T', 400000, -9900000);
  neg.Asegura_LimitesX();
  neg.Asegura_LimitesY();
  EXPECT_EQ(neg.GetZona().numero, 1);
  EXPECT_EQ(neg.Get_x(), 250000.0);
  EXPECT_EQ(neg.Get_y(), -9886784.0);

  TPuntoCoordE z0 = UTM(0, 0, 400000, 100);
  z0.Asegura_LimitesX();
  EXPECT_EQ(z0.GetZona().numero, 0);
  EXPECT_EQ(z0.Get_x(), 400000);

  TPuntoCoordE p = Geo(0, 0);
  p.Set_Tipo_Coords(EProyeccion(kEscala), false, -1);
  p.Set_x(1e9);
  p.Asegura_LimitesX();
  EXPECT_EQ(p.Get_x(), 1e9);
}

TEST(PuntoCoordE, ExtremesAcrossSystems) {
  const TPuntoCoordE a = Geo(2, 41);
  const TPuntoCoordE b = UTM_De(31, 3, 42);

  const TPuntoCoordE mn = TPuntoCoordE::minimo_CoordX(a, b);
  EXPECT_EQ(mn.GetTipoCoord(), 1);
  EXPECT_EQ(mn.Get_x(), 2);
  const TPuntoCoordE mx = TPuntoCoordE::maximo_CoordX(a, b);
  EXPECT_EQ(mx.GetTipoCoord(), 1);
  EXPECT_NEAR(mx.Get_x(), 3, 1e-8);  // the converted copy of b
  EXPECT_EQ(TPuntoCoordE::minimo_CoordY(a, b), 41);
  EXPECT_NEAR(TPuntoCoordE::maximo_CoordY(a, b), 42, 1e-8);

  // b cannot be converted: a copy of a, and a's y.
  TPuntoCoordE c = Geo(-5, 50);
  c.Set_Tipo_Coords(EProyeccion(kDesconocido), false, -1);
  EXPECT_TRUE(TPuntoCoordE::minimo_CoordX(a, c) == a);
  EXPECT_TRUE(TPuntoCoordE::maximo_CoordX(a, c) == a);
  EXPECT_EQ(TPuntoCoordE::minimo_CoordY(a, c), 41);
  EXPECT_EQ(TPuntoCoordE::maximo_CoordY(a, c), 41);

  // Equal values give b.
  TPuntoCoordE a2 = Geo(2, 10, 99);
  EXPECT_EQ(TPuntoCoordE::minimo_CoordX(a, a2).GetAltura(), 99);

  // Two UTM coordinates: the zone decides before the easting.
  const TPuntoCoordE w = UTM(30, 'T', 700000, 4500000);
  const TPuntoCoordE east = UTM(31, 'T', 300000, 4400000);
  const TPuntoCoordE m = TPuntoCoordE::minimo_CoordX(east, w);
  EXPECT_EQ(m.GetTipoCoord(), 0);
  EXPECT_EQ(m.GetZona().numero, 30);
  EXPECT_EQ(m.Get_x(), 700000);
  EXPECT_EQ(TPuntoCoordE::maximo_CoordX(w, east).GetZona().numero, 31);
  EXPECT_EQ(TPuntoCoordE::minimo_CoordY(w, east), 4400000);
}

TEST(PuntoCoordE, Comparisons) {
  EXPECT_EQ(Compara_CoordX(Geo(1, 0), Geo(2, 0)), -1);
  EXPECT_EQ(Compara_CoordX(Geo(2, 0), Geo(2, 5)), 0);
  EXPECT_EQ(Compara_CoordY(Geo(2, 6), Geo(2, 5)), 1);
  // Only b geographic: a goes to degrees.
  EXPECT_EQ(Compara_CoordX(UTM_De(31, 3, 42), Geo(2.9, 0)), 1);
  // UTM: zone first.
  EXPECT_EQ(Compara_CoordX(UTM(30, 'T', 700000, 0), UTM(31, 'T', 300000, 0)), -1);
  // Mixed: through UTM.
  EXPECT_EQ(Compara_CoordX(Geo(-0.1, 41), UTM_De(31, 0.1, 41)), -1);
  // Northings only, zones not looked at.
  EXPECT_EQ(Compara_CoordY(UTM(30, 'T', 0, 4500000), UTM(31, 'T', 0, 4400000)), 1);
}

// Datum 1 lies 0.02 degrees east of datum 0; both on WGS 84.
class TDatumsPuntoE : public TDatumProvider {
 public:
  bool Existe(int i) const override { return i == -1 || i == 0 || i == 1; }
  bool Elipsoide(int i, TElipsoide& out) const override {
    if (i > 1) return false;
    out = Elipsoide_De(6378137.0, 298.257223563);
    return true;
  }
  int Datum_Configurado() const override { return 0; }
  void Set_Datum_Configurado(int) override {}
  bool Transforma_Grados(TPuntoGrados& p, int from, int to, TStringErr& err) const override {
    if (from < 0) from = 0;
    if (to < 0) to = 0;
    if (from > 1 || to > 1) {
      err = "unknown datum";
      return false;
    }
    p.x += 0.02 * (to - from);
    return true;
  }
};

class PuntoCoordEDatum : public ::testing::Test {
 protected:
  void SetUp() override { Set_Datum_Provider(&datums); }
  void TearDown() override { Set_Datum_Provider(nullptr); }
  TDatumsPuntoE datums;
};

TEST_F(PuntoCoordEDatum, ShiftCanChangeZone) {
  TPuntoCoordE e = UTM_De(30, -0.01, 41);
  e.Convierte_Datum(0, 1);
  const TPuntoCoordE esperado = UTM_De(31, 0.01, 41);
  EXPECT_EQ(e.GetTipoCoord(), 0);
  EXPECT_EQ(e.GetZona().numero, 31);
  EXPECT_NEAR(e.Get_x(), esperado.Get_x(), 1e-3);
  EXPECT_NEAR(e.Get_y(), esperado.Get_y(), 1e-3);

  TPuntoCoordE g = Geo(2, 41);
  g.Convierte_Datum(-1, 1);
  EXPECT_NEAR(g.Get_x(), 2.02, 1e-12);
  EXPECT_EQ(g.GetTipoCoord(), 1);
}

TEST_F(PuntoCoordEDatum, FailuresLeaveTheCoordinate) {
  const TPuntoCoordE polo = Geo(2, 89.95);
  TPuntoCoordE e = polo;
  e.Convierte_Datum(0, 1);
  EXPECT_TRUE(e == polo);

  const TPuntoCoordE g = Geo(2, 41);
  e = g;
  e.Convierte_Datum(0, 7);  // the shift refuses
  EXPECT_TRUE(e == g);
  e.Convierte_Datum(1, 1);
  EXPECT_TRUE(e == g);

  // Into a projected system whose formula refuses the shifted position.
  Registra_Escala();
  TPuntoCoordE borde = Geo(99.99, 10);
  ASSERT_TRUE(borde.Set_Tipo_Coords(EProyeccion(kEscala), true, 0));
  const TPuntoCoordE antes = borde;
  borde.Convierte_Datum(0, 1);
  EXPECT_TRUE(borde == antes);
  EXPECT_EQ(borde.GetTipoCoord(), kEscala);
}

}  // namespace

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <thread>
#include <vector>

#include "foundation/coords/proylatlon.h"
#include "foundation/coords/proylista.h"
#include "foundation/coords/proyparams.h"
#include "foundation/coords/proyutm.h"
#include "foundation/coords/proyvirtual.h"
#include "foundation/coords/puntocoorde.h"
#include "foundation/text/stringerr.h"

namespace {

// x = k * lon, y = k * lat; refuses longitudes beyond `limite` both ways,
// so each formula's failure can be provoked on its own.
class TProyEscala : public TProyeccionVirtual {
 public:
  double k = 1000.0;
  double limite = 1e9;
  double limiteInversa = 1e300;
  TProyEscala() : TProyeccionVirtual(EProyeccion(122)) { nombreID = "Escala"; }
  bool Grados_a_Proyeccion(const TPuntoGrados& g, vector3D& out, int) override {
    if (std::fabs(g.x) > limite) return false;
    out.x = g.x * k;
    out.y = g.y * k;
    return true;
  }
  bool Proyeccion_a_Grados(const vector3D& v, TPuntoGrados& g, int) override {
    if (std::fabs(v.x) > limiteInversa) return false;
    g.x = v.x / k;
    g.y = v.y / k;
    return true;
  }
  void GetParams(TParamsProy& lista, bool) override { lista.Anyade_Double(k, "k"); }
  TProyeccionVirtual* Crea_Copia() const override {
    auto* c = new TProyEscala();
    c->k = k;
    return c;
  }
};

TEST(OffsetsProyeccion, InForceTestAndEquality) {
  TOffsetsProyeccion o;
  EXPECT_FALSE(o.TieneOffsets());
  o.offsets.z = 50;  // z takes no part
  EXPECT_FALSE(o.TieneOffsets());
  o.offsets.x = 0.0015;
  EXPECT_TRUE(o.TieneOffsets());
  TOffsetsProyeccion u;
  u.unidad_z = TEnumUnidades(14);
  EXPECT_TRUE(u.TieneOffsets());
  TOffsetsProyeccion f;
  f.propz = 1.002f;
  EXPECT_TRUE(f.TieneOffsets());

  // Records out of force are equal whatever they hold.
  TOffsetsProyeccion a, b;
  b.offsets.x = 99;
  EXPECT_TRUE(a == b);
  b.enVigor = true;
  EXPECT_FALSE(a == b);
}

TEST(ProyeccionVirtual, CopyPutsOffsetsInForce) {
  TProyEscala p;
  p.offsets.unidad_xy = TEnumUnidades(14);
  p.offsets.offsets.x = 5;
  p.offsets.enVigor = false;  // stale: the copy must recompute it
  p.puntosComprovacion = "1E,1N,1000,1000";
  p.otrosNombres = "otro";
  p.k = 7;
  TProyeccionVirtual* c = p.CreaCopia();
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->offsets.enVigor);
  EXPECT_EQ(c->offsets.unidad_xy, 14);
  EXPECT_DOUBLE_EQ(c->offsets.offsets.x, 5);
  EXPECT_EQ(c->puntosComprovacion, "1E,1N,1000,1000");
  EXPECT_EQ(c->otrosNombres, "");  // only the class's own copy would carry it
  EXPECT_DOUBLE_EQ(static_cast<TProyEscala*>(c)->k, 7);
  delete c;
}

TEST(ProyeccionVirtual, EqualityByCodeParametersAndOffsets) {
  TProyEscala a, b;
  a.offsets.offsets.x = 0;
  b.offsets.offsets.x = 0.0005;
  b.offsets.enVigor = b.offsets.TieneOffsets();
  EXPECT_TRUE(a == b);
  b.offsets.offsets.x = 0.002;
  b.offsets.enVigor = b.offsets.TieneOffsets();
  EXPECT_FALSE(a == b);

  TProyEscala c, d;
  d.k = 2000;
  EXPECT_FALSE(c == d);
  d.k = 1000;
  d.tipo = EProyeccion(123);
  EXPECT_FALSE(c == d);
  // Names and check points take no part.
  TProyEscala e;
  e.nombreID = "otro";
  e.puntosComprovacion = "x";
  EXPECT_TRUE(c == e);
}

TEST(ProyeccionVirtual, DefaultInverseRefusesHugeValues) {
  TProyEscala p;
  TPuntoCoordE e;
  EXPECT_FALSE(p.Proyeccion_a_Coords(vector3D(1e19, 0, 0), e, 0));
  EXPECT_FALSE(p.Proyeccion_a_Coords(vector3D(0, 1e19, 0), e, 0));
  EXPECT_FALSE(p.Proyeccion_a_Coords(vector3D(NAN, 0, 0), e, 0));
  EXPECT_FALSE(e.Rellenado());  // untouched: still a new coordinate
  ASSERT_TRUE(p.Proyeccion_a_Coords(vector3D(2500, 41000, 120), e, 0));
  EXPECT_EQ(e.GetTipoCoord(), 1);
  EXPECT_DOUBLE_EQ(e.Get_x(), 2.5);
  EXPECT_DOUBLE_EQ(e.Get_y(), 41);
  EXPECT_FLOAT_EQ(e.GetAltura(), 120);
}

TEST(ProyeccionVirtual, DefaultForwardFromAnySystem) {
  TProyEscala p;
  TPuntoGrados g(2.5, 41);
  g.altura = 300;
  TPuntoCoordE e;
  e = g;
  vector3D v;
  ASSERT_TRUE(p.Coords_a_Proyeccion(e, v, 0));
  EXPECT_DOUBLE_EQ(v.x, 2500);
  EXPECT_DOUBLE_EQ(v.y, 41000);
  EXPECT_DOUBLE_EQ(v.z, 300);
  // A coordinate that cannot be put in degrees is refused.
  TPuntoCoordE desconocido;
  desconocido.Set_Tipo_Coords(EProyeccion(99), false, -1);
  EXPECT_FALSE(p.Coords_a_Proyeccion(desconocido, v, 0));
}

TEST(ProyeccionVirtual, CheckPoints) {
  TProyEscala p;
  VectorS<TPuntoGrados> g(4, 4);
  VectorS<vector3D> v(4, 4);
  int datum = -1;
  DString texto;

  p.puntosComprovacion = "2.0E,41.0N,430000.5,4539000.25";
  EXPECT_FALSE(p.Get_Puntos_Comprovacion(g, v, datum));  // no preferred datum
  EXPECT_FALSE(p.Verifica(texto));
  EXPECT_EQ(texto, "Projection has no test points");

  p.datumPreferido = 0;
  ASSERT_TRUE(p.Get_Puntos_Comprovacion(g, v, datum));
  EXPECT_EQ(datum, 0);
  ASSERT_EQ(g.Numero(), 1);
  ASSERT_EQ(v.Numero(), 1);
  EXPECT_DOUBLE_EQ(g[0].x, 2.0);
  EXPECT_DOUBLE_EQ(g[0].y, 41.0);
  EXPECT_DOUBLE_EQ(v[0].x, 430000.5);
  EXPECT_DOUBLE_EQ(v[0].y, 4539000.25);

  // Seven fields make one group; the rest is ignored.
  VectorS<TPuntoGrados> g2(4, 4);
  VectorS<vector3D> v2(4, 4);
  p.puntosComprovacion = "1E,2N,3,4,5E,6N,7";
  ASSERT_TRUE(p.Get_Puntos_Comprovacion(g2, v2, datum));
  EXPECT_EQ(g2.Numero(), 1);

  // Angles without a hemisphere cannot be read: the group stays appended,
  // the answer is false.
  VectorS<TPuntoGrados> g3(4, 4);
  VectorS<vector3D> v3(4, 4);
  p.puntosComprovacion = "2.0,41.0,430000.5,4539000.25";
  EXPECT_FALSE(p.Get_Puntos_Comprovacion(g3, v3, datum));
  EXPECT_EQ(g3.Numero(), 1);

  // Quotes protect a comma inside a field.
  VectorS<TPuntoGrados> g4(4, 4);
  VectorS<vector3D> v4(4, 4);
  p.puntosComprovacion = "\"2,5E\",41N,1,2";
  ASSERT_TRUE(p.Get_Puntos_Comprovacion(g4, v4, datum));
  ASSERT_EQ(g4.Numero(), 1);
  EXPECT_DOUBLE_EQ(v4[0].y, 2);
}

TEST(ProyeccionVirtual, SelfTestReportsWhichFormulaFails) {
  TProyEscala p;
  p.datumPreferido = 0;
  p.puntosComprovacion = "2E,41N,2000,41000,3E,42N,3000,42000";
  DString texto;
  EXPECT_TRUE(p.Verifica(texto));
  EXPECT_EQ(texto, "_!!!!");
  p.limite = 2.5;
  EXPECT_FALSE(p.Verifica(texto));
  EXPECT_EQ(texto, "Error en Grados_a_Proyeccion ");
  p.limite = 1e9;
  p.limiteInversa = 2500;
  EXPECT_FALSE(p.Verifica(texto));
  EXPECT_EQ(texto, "Error en Proyeccion_a_Grados");
}

TEST(ProyeccionVirtual, Defaults) {
  TProyEscala p;
  TZona z;
  z.numero = 31;
  p.Get_Zona_UTM(z);
  EXPECT_EQ(z.numero, 0);
  double k1 = 0, k2 = 0;
  p.Calcula_K(TPuntoCoord(), k1, k2);
  EXPECT_EQ(k1, 1.0);
  EXPECT_EQ(k2, 1.0);
  vector2D fe(7, 7);
  p.GetFalseNE(fe);
  EXPECT_EQ(fe.x, 0);
  EXPECT_EQ(fe.y, 0);
  EXPECT_STREQ(p.Nombre_Trad(), "Escala");
  EXPECT_EQ(p.Descripcion(), "Escala");
  EXPECT_EQ(TProyeccionVirtual::adjust_lon(370.0), 370.0);
  double s = 0, c = 0;
  sincos(M_PI / 6, s, c);
  EXPECT_NEAR(s, 0.5, 1e-15);
  EXPECT_NEAR(c, std::sqrt(3.0) / 2, 1e-15);

  TDatosProyeccion datos;
  datos.nombre = "Nueva";
  TStringErr_i err;
  EXPECT_TRUE(p.LeeDatosStandard(datos, EProyeccion(105), err));
  EXPECT_EQ(p.tipo, 105);
  EXPECT_STREQ(p.Nombre_ID(), "Nueva");
}

TEST(ListaProyecciones, LookUpByCodeAndName) {
  TListaProyecciones lista;
  EXPECT_EQ(lista.Proyeccion_Tipo(EProyeccion(0)), nullptr);
  EXPECT_EQ(lista.PosVec_EProyeccion(EProyeccion(0)), -1);
  EXPECT_EQ(lista.Proyeccion_Nombre("UTM"), nullptr);
  auto* utm = new TProyeccionUTM(0, true);
  auto* geo = new TProyeccionLatLon();
  auto* esc = new TProyEscala();
  esc->otrosNombres = "Alfa;Beta Gamma;";
  lista.Anyade(utm);
  lista.Anyade(geo);
  lista.Anyade(esc);
  EXPECT_EQ(lista.Numero(), 3);
  EXPECT_EQ(lista.Proyeccion_Tipo(EProyeccion(1)), geo);
  EXPECT_EQ(lista.PosVec_EProyeccion(EProyeccion(122)), 2);
  EXPECT_EQ(lista.GetEProyeccion(0), 0);
  EXPECT_EQ(lista.Get(3), nullptr);
  // The display system defaults to geographic.
  EXPECT_EQ(lista.Proyeccion_Config(), geo);

  EXPECT_EQ(lista.Proyeccion_Nombre("UTM"), utm);
  EXPECT_EQ(lista.Proyeccion_Nombre("utm"), utm);
  EXPECT_EQ(lista.Proyeccion_Nombre(utm->Nombre_Trad()), utm);
  EXPECT_EQ(lista.Proyeccion_Nombre("beta gamma"), esc);
  // Other names match whole parts only.
  EXPECT_EQ(lista.Proyeccion_Nombre("Beta"), nullptr);
  EXPECT_EQ(lista.Proyeccion_Nombre("Alfa;Beta"), nullptr);
}

TEST(GestorProyecciones, FixedEntriesAndLookUp) {
  TGestorProyecciones stock;
  ASSERT_NE(stock.Get(0), nullptr);
  ASSERT_NE(stock.Get(1), nullptr);
  EXPECT_FALSE(stock.Get(0)->metros);
  EXPECT_TRUE(stock.Get(1)->metros);
  ASSERT_NE(stock.Get(2), nullptr);
  EXPECT_EQ(stock.Get(2)->tipo, 2);  // the spherical Mercator
  EXPECT_EQ(stock.Busca_o_Crea(nullptr), 0);

  // Entry 0 is never matched: an equal object gets an entry of its own.
  TProyeccionLatLon grados;
  const unsigned short h = stock.Busca_o_Crea(&grados);
  EXPECT_GE(h, 3);
  EXPECT_EQ(stock.Busca_o_Crea(&grados), h);
  TProyeccionLatLonMetros metros;
  EXPECT_EQ(stock.Busca_o_Crea(&metros), 1);

  TProyeccionUTM z31(31, true), z31b(31, true), z32(32, true);
  const unsigned short h31 = stock.Busca_o_Crea(&z31);
  EXPECT_EQ(stock.Busca_o_Crea(&z31b), h31);
  EXPECT_NE(stock.Busca_o_Crea(&z32), h31);
  // The stock keeps its own copy.
  EXPECT_NE(stock.Get(h31), &z31);
}

TEST(GestorProyecciones, ConcurrentRequestsShareOneEntry) {
  TGestorProyecciones stock;
  const int antes = stock.Numero();
  std::vector<std::thread> hilos;
  std::vector<unsigned short> handles(8);
  for (int t = 0; t < 8; ++t) {
    hilos.emplace_back([&, t] {
      for (int zona = 1; zona <= 20; ++zona) {
        TProyeccionUTM p(zona, t % 2 == 0);
        unsigned short h = stock.Busca_o_Crea(&p);
        if (zona == 20 && t % 2 == 0) handles[t] = h;
      }
    });
  }
  for (auto& h : hilos) h.join();
  // 20 zones in each hemisphere, each added once whatever the interleaving.
  EXPECT_EQ(stock.Numero(), std::max(antes, 3) + 40);
  for (int t = 2; t < 8; t += 2) EXPECT_EQ(handles[t], handles[0]);
}

TEST(GestorProyecciones, ProcessWideInstances) {
  EXPECT_EQ(&Gestor_Proyecciones(), &Gestor_Proyecciones());
  EXPECT_EQ(&Lista_Proyecciones(), &Lista_Proyecciones());
  EXPECT_NE(Gestor_Proyecciones().Get(0), nullptr);
}

}  // namespace

namespace {

// Calibration items are read strictly and written with 8 decimals.
TEST(ProyeccionVirtual, CalibrationNumbers) {
  const struct {
    const char* texto;
    bool ok;
    double valor;
  } lecturas[] = {{" 12.5 ", true, 12.5}, {"+3", true, 3},   {"-0.25", true, -0.25}, {"1e3", false, 0},
                  {"", false, 0},         {"abc", false, 0}, {"3x", false, 0},       {"1,5", false, 0},
                  {"nan", false, 0},      {"inf", false, 0}, {"--1", false, 0}};
  for (const auto& k : lecturas) {
    double v = -99;
    EXPECT_EQ(Lee_Decimal_Item(DString(k.texto), v), k.ok) << k.texto;
    EXPECT_EQ(v, k.ok ? k.valor : -99) << k.texto;
  }
  double c = 0;
  EXPECT_TRUE(Lee_Decimal("1,5", c, true));
  EXPECT_EQ(c, 1.5);
  EXPECT_FALSE(Lee_Decimal("1234567890123456", c));  // 16 integer digits
  VectorS<DString> items(4, 4);
  for (const char* t : {"name", "1", " 2 ", "x"}) *items.Anyade(-1) = DString(t);
  double v[3];
  EXPECT_TRUE(Lee_Decimales_Items(items, 2, v));
  EXPECT_EQ(v[1], 2);
  EXPECT_FALSE(Lee_Decimales_Items(items, 3, v));  // "x"
  EXPECT_FALSE(Lee_Decimales_Items(items, 4, v));  // too few

  const struct {
    double v;
    const char* texto;
  } escrituras[] = {{0, "0.00000000"},           {-0.0, "0.00000000"},       {-1e-10, "0.00000000"},
                    {1.0 / 3, "0.33333333"},     {-77, "-77.00000000"},      {2200000, "2200000.00000000"},
                    {0.999600000001, "0.99960000"}};
  for (const auto& k : escrituras) {
    DString s;
    Anyade_Decimal_IMP(s, k.v);
    EXPECT_STREQ(s.c_str(), k.texto) << k.v;
  }
  DString lista;
  Anyade_Decimales_IMP(lista, {1, 0});
  EXPECT_STREQ(lista.c_str(), "1.00000000,0.00000000,");
}

}  // namespace

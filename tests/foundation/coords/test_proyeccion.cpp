#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "config_prueba.h"
#include "foundation/coords/proylista.h"
#include "foundation/coords/proyeccion.h"
#include "foundation/coords/puntocoorde.h"
#include "foundation/coords/puntoutm.h"
#include "foundation/coords/rectcoord.h"
#include "foundation/files/fichero_qor_datos.h"
#include "foundation/maths/matrices.h"
#include "foundation/maths/rect_ig.h"
#include "proj_ref.h"
#include "punto_prueba.h"

namespace {

// One fixed-point unit of a stored position is 1.68e-7 degrees (about
// 2 cm); 1e-8 degrees is about a millimetre.
constexpr double kMm = 1e-8;

class TConfigZona : public TConfigPrueba {
 public:
  int zona = 30;
  int Default_UTM_Zone() const override { return zona; }
};

TProyeccion Por_Nombre(const char* nombre) {
  TProyeccion p;
  EXPECT_TRUE(p.Set_Proyeccion(DString(nombre))) << nombre;
  return p;
}

// A catalogue projection for these tests only: x = 1000 lon, y = 1000 lat.
constexpr int kCodigoPrueba = 125;
class TProyMil : public TProyeccionVirtual {
 public:
  TProyMil() : TProyeccionVirtual(EProyeccion(kCodigoPrueba)) { nombreID = "Mil prueba handle"; }
  bool Grados_a_Proyeccion(const TPuntoGrados& g, vector3D& out, int) override {
    out.x = g.x * 1000;
    out.y = g.y * 1000;
    return true;
  }
  bool Proyeccion_a_Grados(const vector3D& v, TPuntoGrados& g, int) override {
    g.x = v.x / 1000;
    g.y = v.y / 1000;
    return true;
  }
  TProyeccionVirtual* Crea_Copia() const override { return new TProyMil(); }
};

void Registra_Mil() {
  static const bool hecho = [] {
    if (!Lista_Proyecciones().Proyeccion_Tipo(EProyeccion(kCodigoPrueba))) Lista_Proyecciones().Anyade(new TProyMil());
    return true;
  }();
  (void)hecho;
}

TEST(Proyeccion, EmptyHandleAnswersWithoutFailing) {
  TProyeccion p;
  EXPECT_TRUE(p.Es_NULL());
  EXPECT_EQ(p.Get_Proyeccion(), -1);
  EXPECT_EQ(p.GetHandle(), 0);
  EXPECT_STREQ(p.Nombre_ID(), "");
  EXPECT_EQ(p.Descripcion(), "");
  EXPECT_EQ(p.Datum_Preferido(), -1);
  EXPECT_TRUE(p.GetUsaMetros());
  EXPECT_EQ(p.Get_Zona_UTM().numero, 0);
  EXPECT_FALSE(p.Calculos());
  EXPECT_FALSE(p.Set_offsets(vector3D(5, 5, 0)));
  double k1 = 0, k2 = 0;
  p.Calcula_K(P(2, 41), k1, k2);
  EXPECT_EQ(k1, 1.0);
  EXPECT_EQ(k2, 1.0);

  vector3D v(7, 8, 9);
  EXPECT_FALSE(p.Coords_a_Proyeccion(P(2, 41), v, -1));
  EXPECT_EQ(v.x, 7);
  EXPECT_EQ(v.z, 9);
  TPuntoCoord c = P(1, 1);
  EXPECT_FALSE(p.Proyeccion_a_Coords(vector3D(0, 0, 0), c, -1));
  EXPECT_EQ(c, P(1, 1));
  TRectIGd r(1, 2, 3, 4);
  EXPECT_FALSE(p.Coords_a_Proyeccion(TRectCoord(P(0, 0), P(1, 1)), r, -1));
  EXPECT_EQ(r.left, 1);

  TProyeccion q, utm;
  utm.Set_Proyeccion(EProyeccion(0));
  EXPECT_TRUE(p == q);
  EXPECT_FALSE(p == utm);
  EXPECT_FALSE(utm == p);
}

TEST(Proyeccion, SelectionByCode) {
  TConfigZona cfg;
  TProyeccion p;
  ASSERT_TRUE(p.Set_Proyeccion(EProyeccion(0)));
  EXPECT_EQ(p.Get_Proyeccion(), 0);
  EXPECT_EQ(p.Get_Zona_UTM().numero, 30);
  // The same code again keeps the object, even after the setting changed.
  cfg.zona = 12;
  ASSERT_TRUE(p.Set_Proyeccion(EProyeccion(0)));
  EXPECT_EQ(p.Get_Zona_UTM().numero, 30);
  TProyeccion q;
  ASSERT_TRUE(q.Set_Proyeccion(EProyeccion(0)));
  EXPECT_EQ(q.Get_Zona_UTM().numero, 12);

  ASSERT_TRUE(p.Set_Proyeccion(EProyeccion(26)));
  EXPECT_EQ(p.Get_Proyeccion(), 1);
  EXPECT_FALSE(p.GetUsaMetros());

  // Every direct code builds its own formula object, which reports it.
  for (int c : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 23, 27, 28, 32, 33, 39}) {
    TProyeccion d;
    ASSERT_TRUE(d.Set_Proyeccion(EProyeccion(c))) << c;
    EXPECT_EQ(d.Get_Proyeccion(), c) << c;
    TProyeccion copia;
    copia = d;
    EXPECT_TRUE(copia == d) << c;
  }

  for (int c : {25, 42, 22, 24, 29, 31, 99, -1, -100}) {
    p.Set_Proyeccion(EProyeccion(1));
    EXPECT_FALSE(p.Set_Proyeccion(EProyeccion(c))) << c;
    EXPECT_TRUE(p.Es_NULL()) << c;
  }
}

TEST(Proyeccion, SelectionByCodeFromCatalogue) {
  Registra_Mil();
  TProyeccion p;
  ASSERT_TRUE(p.Set_Proyeccion(EProyeccion(kCodigoPrueba)));
  EXPECT_EQ(p.Get_Proyeccion(), kCodigoPrueba);
  // A copy: the catalogue's object is not shared.
  p.Set_offsets(vector3D(10, 0, 0));
  EXPECT_FALSE(Lista_Proyecciones().Proyeccion_Tipo(EProyeccion(kCodigoPrueba))->offsets.enVigor);
  vector3D v;
  ASSERT_TRUE(p.Coords_a_Proyeccion(P(2, 41), v, -1));
  EXPECT_NEAR(v.x, 2000 - 10, 1e-3);
  // The catalogue's names come before the fixed ones.
  ASSERT_TRUE(p.Set_Proyeccion(DString("MIL PRUEBA HANDLE")));
  EXPECT_EQ(p.Get_Proyeccion(), kCodigoPrueba);
}

TEST(Proyeccion, SelectionByName) {
  struct Caso {
    const char* nombre;
    int zona;
    bool norte;
  };
  const Caso utm[] = {
      {"(UTM) Zone 31", 0, true},  {"UTM 31N", 31, true},  {"UTM_31_S", 31, false},
      {"NUTM30", 30, true},        {"MGA55", 55, false},   {"SUTM55", 55, false},
      {"NUTM", 0, true},           {"Universal Transverse Mercator", 0, true},
  };
  for (const Caso& k : utm) {
    SCOPED_TRACE(k.nombre);
    TProyeccion p = Por_Nombre(k.nombre);
    ASSERT_EQ(p.Get_Proyeccion(), 0);
    EXPECT_EQ(p.Get_Zona_UTM().numero, k.zona);
    EXPECT_EQ(p.Get_Zona_UTM().Es_Sur(), !k.norte);
  }

  TProyeccion g = Por_Nombre("GEODETIC");
  EXPECT_EQ(g.Get_Proyeccion(), 1);
  EXPECT_FALSE(g.GetUsaMetros());

  // Not names: a ")" in first place does not cut, the short form must be
  // first, UTM needs a zone number, NUTM zones must fit the grid.
  for (const char* n : {"France (II)", ")(II)", "UTM", "UTMN", "UTM 287N", "UTM 1234567890123N", "NUTM61",
                        "NUTM99999999999", "MGA-5", "", "xyz"}) {
    TProyeccion p;
    p.Set_Proyeccion(EProyeccion(1));
    const bool ok = p.Set_Proyeccion(DString(n));
    // Plain "UTM" and "MGA-5" (zone 0) are UTM; the rest are refused.
    const bool esUTM = std::string(n) == "UTM" || std::string(n) == "MGA-5";
    EXPECT_EQ(ok, esUTM) << n;
    EXPECT_EQ(p.Es_NULL(), !esUTM) << n;
  }

  // Fixed names of the other families select their code.
  struct Fijo {
    const char* nombre;
    int codigo;
  };
  const Fijo fijos[] = {{"Mercator", 2},       {"TRANSVERSE MERCATOR", 3}, {"Lambert Conformal Conic", 4},
                        {"(IG) anything", 7},  {"TMOSGB", 6},              {"Indian Grid (IIIA)", 13},
                        {"(IGRS_IVB) x", 16},  {"Swiss Grid", 23},         {"Polyconic", 27},
                        {"(I) France", 17},    {"(II) France", 18},        {"LM1FRA2D", 18},
                        {"(III) France", 19},  {"(IV) France", 20}};
  for (const Fijo& f : fijos) {
    TProyeccion p;
    ASSERT_TRUE(p.Set_Proyeccion(DString(f.nombre))) << f.nombre;
    EXPECT_EQ(p.Get_Proyeccion(), f.codigo) << f.nombre;
  }
}

// PROJ "+proj=utm +zone=31 +ellps=WGS84" is the reference (datum 0).
TEST(Proyeccion, Utm31NPointsBothWaysAgainstProj) {
  TProyeccion p = Por_Nombre("UTM 31N");
  ProjRef ref("+proj=utm +zone=31 +ellps=WGS84");
  ASSERT_TRUE(ref.ok());
  const double puntos[][2] = {{3, 0.5}, {2.1734, 41.3851}, {0.01, 45}, {5.99, 50.2}, {-1.5, 38}, {5.5, 62}, {3.3, 79}};
  for (const auto& k : puntos) {
    SCOPED_TRACE(std::to_string(k[0]) + " " + std::to_string(k[1]));
    const TPuntoCoord c = P(k[0], k[1], 250);
    vector3D v;
    ASSERT_TRUE(p.Coords_a_Proyeccion(c, v, 0));
    double rx = 0, ry = 0;
    ASSERT_TRUE(ref.Forward(c.Get_x(), c.Get_y(), rx, ry));
    EXPECT_NEAR(v.x, rx, 1e-3);
    EXPECT_NEAR(v.y, ry, 1e-3);
    EXPECT_FLOAT_EQ(static_cast<float>(v.z), 250.0f);

    TPuntoCoord back;
    ASSERT_TRUE(p.Proyeccion_a_Coords(vector3D(rx, ry, 40), back, 0));
    double rlon = 0, rlat = 0;
    ASSERT_TRUE(ref.Inverse(rx, ry, rlon, rlat));
    // Stored positions keep whole units: half a unit, plus a millimetre.
    EXPECT_NEAR(back.Get_x(), rlon, kUnidad / 2 + kMm);
    EXPECT_NEAR(back.Get_y(), rlat, kUnidad / 2 + kMm);
    EXPECT_FLOAT_EQ(back.GetAltura(), 40.0f);
  }
}

TEST(Proyeccion, Utm31NRectanglesBothWaysAgainstProj) {
  TProyeccion p = Por_Nombre("UTM 31N");
  ProjRef ref("+proj=utm +zone=31 +ellps=WGS84");
  const TRectCoord r(P(1.2, 40.5), P(4.7, 43.25));
  TRectIGd out;
  ASSERT_TRUE(p.Coords_a_Proyeccion(r, out, 0));
  double xmin = 1e30, xmax = -1e30, ymin = 1e30, ymax = -1e30;
  for (const TPuntoCoord& c : {r.ExtremoNW(), r.ExtremoNE(), r.ExtremoSE(), r.ExtremoSW()}) {
    double x = 0, y = 0;
    ASSERT_TRUE(ref.Forward(c.Get_x(), c.Get_y(), x, y));
    xmin = std::min(xmin, x), xmax = std::max(xmax, x), ymin = std::min(ymin, y), ymax = std::max(ymax, y);
  }
  EXPECT_NEAR(out.left, xmin, 1e-3);
  EXPECT_NEAR(out.right, xmax, 1e-3);
  EXPECT_NEAR(out.top, ymin, 1e-3);
  EXPECT_NEAR(out.bottom, ymax, 1e-3);

  // Back: corners and edge midpoints, since a straight projected edge bows
  // in latitude.
  TRectCoord g;
  ASSERT_TRUE(p.Proyeccion_a_Coords(out, g, 0));
  ASSERT_TRUE(g.lleno);
  const double cx = (out.left + out.right) / 2, cy = (out.top + out.bottom) / 2;
  const double xs[] = {out.left, out.right, out.left, out.right, out.left, out.right, cx, cx};
  const double ys[] = {out.bottom, out.bottom, out.top, out.top, cy, cy, out.bottom, out.top};
  double w = 1e30, e = -1e30, s = 1e30, n = -1e30;
  for (int i = 0; i < 8; ++i) {
    double lon = 0, lat = 0;
    ASSERT_TRUE(ref.Inverse(xs[i], ys[i], lon, lat));
    w = std::min(w, lon), e = std::max(e, lon), s = std::min(s, lat), n = std::max(n, lat);
  }
  EXPECT_NEAR(g.extremoSW.Get_x(), w, kUnidad / 2 + kMm);
  EXPECT_NEAR(g.extremoNE.Get_x(), e, kUnidad / 2 + kMm);
  EXPECT_NEAR(g.extremoSW.Get_y(), s, kUnidad / 2 + kMm);
  EXPECT_NEAR(g.extremoNE.Get_y(), n, kUnidad / 2 + kMm);
  // The top edge's midpoint lies north of its corners.
  EXPECT_GT(n, std::max(r.extremoNE.Get_y(), 43.25));
}

TEST(Proyeccion, GeographicAndUtmHandlesAgainstProjTable) {
  struct Caso {
    const char* nombre;
    const char* proj;
    double lon, lat;
  };
  const Caso casos[] = {
      {"UTM 31N", "+proj=utm +zone=31 +ellps=WGS84", 2.35, 48.85},
      {"NUTM30", "+proj=utm +zone=30 +ellps=WGS84", -3.7, 40.4},
      {"UTM 33 N", "+proj=utm +zone=33 +ellps=WGS84", 14.9, 69.6},
      {"SUTM23", "+proj=utm +zone=23 +south +ellps=WGS84", -46.63, -23.55},
      {"MGA55", "+proj=utm +zone=55 +south +ellps=WGS84", 144.96, -37.81},
      {"UTM60S", "+proj=utm +zone=60 +south +ellps=WGS84", 174.78, -41.29},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nombre);
    TProyeccion p = Por_Nombre(k.nombre);
    ProjRef ref(k.proj);
    const TPuntoCoord c = P(k.lon, k.lat);
    vector2D v;
    ASSERT_TRUE(p.Coords_a_Proyeccion(c, v, 0));
    double rx = 0, ry = 0;
    ASSERT_TRUE(ref.Forward(c.Get_x(), c.Get_y(), rx, ry));
    EXPECT_NEAR(v.x, rx, 1e-3);
    EXPECT_NEAR(v.y, ry, 1e-3);
    TPuntoCoord back;
    ASSERT_TRUE(p.Proyeccion_a_Coords(v, back, 0));
    EXPECT_NEAR(back.Get_x(), c.Get_x(), kUnidad);
    EXPECT_NEAR(back.Get_y(), c.Get_y(), kUnidad);

    // The same position through the geographic handle is its degrees.
    TProyeccion geo;
    geo.Set_Proyeccion(EProyeccion(26));
    ASSERT_TRUE(geo.Coords_a_Proyeccion(c, v, 0));
    EXPECT_EQ(v.x, c.Get_x());
    EXPECT_EQ(v.y, c.Get_y());
  }
}

TEST(Proyeccion, OffsetsUnitsAndVerticalFactor) {
  TProyeccion p = Por_Nombre("UTM 31N");
  EXPECT_FALSE(p.TieneOffsets());
  EXPECT_TRUE(p.Set_unidad_xy(TEnumUnidades(14)));
  EXPECT_TRUE(p.Set_offsets(vector3D(1000, 0, 77)));
  EXPECT_EQ(p.Get_unidad_xy(), 14);
  EXPECT_EQ(p.Get_offsets().x, 1000);

  // 304.8 m is 1000 ft, minus the offset: 0. z is neither offset nor
  // converted.
  vector3D v(304.8, 3048, 12);
  p.Convierte_Proys_Unidad(v);
  EXPECT_NEAR(v.x, 0, 1e-9);
  EXPECT_NEAR(v.y, 10000, 1e-9);
  EXPECT_EQ(v.z, 12);
  p.Convierte_Proys_Metros(v);
  EXPECT_NEAR(v.x, 304.8, 1e-9);
  EXPECT_NEAR(v.y, 3048, 1e-9);

  ProjRef ref("+proj=utm +zone=31 +ellps=WGS84");
  const TPuntoCoord c = P(2.5, 42, 100);
  double rx = 0, ry = 0;
  ref.Forward(c.Get_x(), c.Get_y(), rx, ry);
  vector3D f;
  ASSERT_TRUE(p.Coords_a_Proyeccion(c, f, 0));
  EXPECT_NEAR(f.x, rx / 0.3048 - 1000, 1e-3);
  EXPECT_NEAR(f.y, ry / 0.3048, 1e-3);
  TPuntoCoord back;
  ASSERT_TRUE(p.Proyeccion_a_Coords(f, back, 0));
  EXPECT_EQ(back, c);

  // The vertical factor multiplies on the way out and divides on the way
  // back; units and offsets back to plain metres keep it in force.
  p.Set_unidad_xy(TEnumUnidades(10));
  p.Set_offsets(vector3D(0, 0, 0));
  EXPECT_FALSE(p.TieneOffsets());
  EXPECT_TRUE(p.Set_propz(0.3048));
  ASSERT_TRUE(p.Coords_a_Proyeccion(c, f, 0));
  EXPECT_NEAR(f.z, 30.48, 1e-4);
  EXPECT_NEAR(f.x, rx, 1e-3);
  ASSERT_TRUE(p.Proyeccion_a_Coords(f, back, 0));
  EXPECT_NEAR(back.GetAltura(), 100, 1e-3);

  // A factor within 0.001 of 1 is not in force.
  EXPECT_FALSE(p.Set_propz(1.0005));
  // A zero factor cannot be divided by: altitudes come back as stored.
  EXPECT_TRUE(p.Set_propz(0));
  ASSERT_TRUE(p.Proyeccion_a_Coords(vector3D(rx, ry, 12), back, 0));
  EXPECT_EQ(back.GetAltura(), 12);
}

TEST(Proyeccion, CoordinatesInAnySystem) {
  // A zone-30 UTM coordinate goes into zone 31 by the grid, then the unit
  // and offset step; the vertical factor applies to its altitude.
  TProyeccion p = Por_Nombre("UTM 31N");
  p.Set_unidad_xy(TEnumUnidades(14));
  p.Set_offsets(vector3D(100, 0, 0));
  p.Set_propz(2);
  TPuntoUTM u;
  ASSERT_TRUE(P(-0.2, 40, 10).A_UTM(u, -1));
  ASSERT_EQ(u.zona.numero, 30);
  TPuntoCoordE e;
  e = u;
  e.SetAltura(10);
  vector3D v;
  ASSERT_TRUE(p.Coords_a_Proyeccion(e, v, -1));
  TPuntoUTM en31 = u;
  TZona z31;
  z31.numero = 31;
  z31.letra = 'T';
  en31.Set_Zona_UTM(z31);
  EXPECT_NEAR(v.x, en31.x / 0.3048 - 100, 1e-3);
  EXPECT_NEAR(v.y, en31.y / 0.3048, 1e-3);

  TPuntoCoordE back;
  ASSERT_TRUE(p.Proyeccion_a_Coords(vector3D(v.x, v.y, 20), back, -1));
  EXPECT_EQ(back.GetTipoCoord(), 0);
  EXPECT_EQ(back.GetZona().numero, 31);
  EXPECT_NEAR(back.Get_x(), en31.x, 1e-6);
  EXPECT_NEAR(back.GetAltura(), 10, 1e-5);
  EXPECT_FALSE(TProyeccion().Proyeccion_a_Coords(v, back, -1));
}

TEST(Proyeccion, RefusesHugeOrUnfilledValues) {
  TProyeccion p = Por_Nombre("UTM 31N");
  TPuntoCoord c;
  EXPECT_FALSE(p.Proyeccion_a_Coords(vector3D(2e15, 0, 0), c, -1));
  EXPECT_FALSE(p.Proyeccion_a_Coords(vector3D(0, 2e15, 0), c, -1));
  EXPECT_FALSE(p.Proyeccion_a_Coords(vector3D(0, -2e15, 0), c, -1));
  EXPECT_FALSE(p.Proyeccion_a_Coords(vector3D(std::nan(""), 0, 0), c, -1));
  EXPECT_TRUE(p.Proyeccion_a_Coords(vector3D(500000, 1e6, 0), c, -1));

  // An unfilled position fails after writing z.
  TPuntoCoord vacia;
  vacia.SetAltura(33);
  vector3D v(1, 2, 3);
  EXPECT_FALSE(p.Coords_a_Proyeccion(vacia, v, -1));
  EXPECT_EQ(v.z, 33);
  EXPECT_EQ(v.x, 1);
}

TEST(Proyeccion, ZoneQualifiedPoints) {
  TProyeccion p = Por_Nombre("UTM 31N");
  TPuntoProyZona z;
  const TPuntoCoord c = P(2.17, 41.38);
  ASSERT_TRUE(p.Coords_a_ProyZona(c, z, -1));
  EXPECT_EQ(z.zona, "31T");
  EXPECT_TRUE(z.norte);
  // No unit step on zone-qualified values.
  p.Set_unidad_xy(TEnumUnidades(14));
  TPuntoCoord back;
  ASSERT_TRUE(p.ProyZona_a_Coords(z, back, -1));
  EXPECT_EQ(back, c);
}

TEST(Proyeccion, CopiesOwnTheirObject) {
  TProyeccion a = Por_Nombre("UTM 31N");
  TProyeccion b(a);
  TProyeccion c;
  c = a;
  TZona z;
  z.numero = 20;
  z.letra = 'T';
  b.Set_Zona_UTM(z);
  EXPECT_EQ(a.Get_Zona_UTM().numero, 31);
  EXPECT_EQ(b.Get_Zona_UTM().numero, 20);
  EXPECT_TRUE(a == c);
  EXPECT_FALSE(a == b);
  c = TProyeccion();
  EXPECT_TRUE(c.Es_NULL());
  a = a;
  EXPECT_EQ(a.Get_Zona_UTM().numero, 31);
}

TEST(Proyeccion, SameProjectionIgnoringUnitsOfGeographic) {
  TProyeccion grados, metros, utm = Por_Nombre("UTM 31N");
  grados.Set_Proyeccion(EProyeccion(1));
  metros.Set_Proyeccion(EProyeccion(1));
  metros.SetUnidadMetros(true);
  EXPECT_TRUE(metros.GetUsaMetros());
  EXPECT_FALSE(grados == metros);
  EXPECT_TRUE(Misma_Proy(grados, metros, false));
  EXPECT_FALSE(Misma_Proy(grados, metros, true));
  EXPECT_FALSE(Misma_Proy(grados, utm, false));
  EXPECT_TRUE(Misma_Proy(TProyeccion(), TProyeccion(), true));
}

TEST(Proyeccion, StreamFormKeepsOnlyLowCodes) {
  struct Caso {
    int escrito, leido;
  };
  for (const Caso k : {Caso{0, 0}, Caso{1, 1}, Caso{12, 1}, Caso{26, 1}, Caso{42, 1}, Caso{-7, 1}}) {
    TFicheroQORdatos w(18, 64);
    w << static_cast<int32_t>(k.escrito);
    int32_t n = 0;
    uint8_t* datos = w.Cierra_Retornando_Ptr(n);
    ASSERT_EQ(n, 4);
    TFicheroQORdatos r(17, datos, n);
    TProyeccion p;
    p.Lee_ZNA(r);
    delete[] datos;
    EXPECT_EQ(p.Get_Proyeccion(), k.leido) << k.escrito;
  }
  TProyeccion utm = Por_Nombre("UTM 31N");
  TFicheroQORdatos w(18, 64);
  utm.Guarda_ZNA(w);
  int32_t n = 0;
  uint8_t* datos = w.Cierra_Retornando_Ptr(n);
  ASSERT_EQ(n, 4);
  EXPECT_EQ(datos[0], 0);
  delete[] datos;
}

TEST(Proyeccion, MatrixBetweenProjections) {
  TProyeccion a = Por_Nombre("UTM 31N");
  TMatriz3 m;
  m.m[0] = 5;
  // The same handle and datum: identity, without converting (this
  // rectangle could not be).
  ASSERT_TRUE(Crea_Matriz_Transf_Proys(TRectIGd(0, 0, 4e15, 4e15), a, -1, a, -1, m, true));
  for (int i = 0; i < 9; ++i) EXPECT_EQ(m.m[i], i % 4 == 0 ? 1.0 : 0.0) << i;
  EXPECT_FALSE(Crea_Matriz_Transf_Proys(TRectIGd(0, 0, 4e15, 4e15), a, -1, a, 0, m, true));

  // UTM 31N onto UTM 30N over a kilometre at the zone border: the fits map
  // the corners onto the converted ones.
  TProyeccion b = Por_Nombre("NUTM30");
  const TRectIGd rect(255000, 4600000, 256000, 4601000);
  for (bool proyectiva : {false, true}) {
    ASSERT_TRUE(Crea_Matriz_Transf_Proys(rect, a, 0, b, 0, m, proyectiva));
    for (const vector2D& q :
         {rect.TopLeft(false), rect.TopRight(false), rect.BottomLeft(false), rect.BottomRight(false)}) {
      TPuntoCoord c;
      ASSERT_TRUE(a.Proyeccion_a_Coords(q, c, 0));
      vector2D esperado;
      ASSERT_TRUE(b.Coords_a_Proyeccion(c, esperado, 0));
      const vector2D r = m * q;
      // The projective fit takes its targets in whole metres.
      const double tol = proyectiva ? 2.0 : 0.05;
      EXPECT_NEAR(r.x, esperado.x, tol) << proyectiva;
      EXPECT_NEAR(r.y, esperado.y, tol) << proyectiva;
    }
  }
}

TEST(Proyeccion, StockHandles) {
  EXPECT_EQ(TProyeccion().GetHandle(), 0);
  TProyeccion a = Por_Nombre("UTM 31N"), b = Por_Nombre("UTM 31 N"), c = Por_Nombre("UTM 32N");
  const unsigned short ha = a.GetHandle();
  EXPECT_NE(ha, 0);
  EXPECT_EQ(b.GetHandle(), ha);
  EXPECT_NE(c.GetHandle(), ha);

  // A stock handle shares the entry; its copy owns an equal object.
  TProyeccionStock s(ha);
  EXPECT_EQ(s.GetHandle(), ha);
  EXPECT_TRUE(s == a);
  TProyeccion copia = s;
  EXPECT_TRUE(copia == s);
  copia.Vacia();
  EXPECT_FALSE(s.Es_NULL());
  EXPECT_EQ(Gestor_Proyecciones().Get(ha)->tipo, 0);

  // A changed projection is looked up again, not answered from the cache.
  TZona z;
  z.numero = 32;
  z.letra = 'T';
  a.Set_Zona_UTM(z);
  EXPECT_EQ(a.GetHandle(), c.GetHandle());
  a.Set_offsets(vector3D(100, 0, 0));
  EXPECT_NE(a.GetHandle(), c.GetHandle());

  // An index that names no entry gives an empty handle.
  TProyeccionStock fuera(60000);
  EXPECT_TRUE(fuera.Es_NULL());
}

TEST(Proyeccion, TransverseMercatorOnAMeridian) {
  TProyeccion p;
  p.Set_Proyeccion(DString("UTM 31N"));
  ASSERT_TRUE(p.Set_Proyeccion_TM_en(-70.5));
  EXPECT_EQ(p.Get_Proyeccion(), 3);
  ProjRef ref("+proj=tmerc +lon_0=-70.5 +k=0.9996 +x_0=500000 +ellps=WGS84");
  const TPuntoCoord c = P(-71.2, -33.4);
  vector2D v;
  ASSERT_TRUE(p.Coords_a_Proyeccion(c, v, 0));
  double rx = 0, ry = 0;
  ASSERT_TRUE(ref.Forward(c.Get_x(), c.Get_y(), rx, ry));
  EXPECT_NEAR(v.x, rx, 1e-3);
  EXPECT_NEAR(v.y, ry, 1e-3);
  EXPECT_FALSE(p.Set_Proyeccion_TM_en(std::nan("")));
  EXPECT_TRUE(p.Es_NULL());
}

TEST(Proyeccion, ExportProjectionStartsEmpty) {
  EXPECT_TRUE(ProyeccionGlobal.Es_NULL());
  EXPECT_EQ(DatumProyeccionGlobal, -1);
}

}  // namespace

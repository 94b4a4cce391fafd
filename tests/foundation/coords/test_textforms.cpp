#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

#include "config_prueba.h"
#include "foundation/coords/proylista.h"
#include "foundation/coords/puntoutm.h"
#include "foundation/maths/geopoints.h"
#include "foundation/text/dstring.h"
#include "punto_prueba.h"

namespace {

class TConfigSistema : public TConfigPrueba {
 public:
  int sistema = 1;
  int Sistema() const override { return sistema; }
};

const EProyeccion kUTM = static_cast<EProyeccion>(0);
const EProyeccion kGeo = static_cast<EProyeccion>(1);

TEST(TextForms, EmptyPositionGivesEmptyText) {
  TPuntoCoord vacia;
  for (int sis : {0, 1, 41, 100}) {
    DString s("old");
    vacia.Coord_a_String(static_cast<EProyeccion>(sis), s, false, -1);
    EXPECT_STREQ(s.c_str(), "") << sis;
  }
}

TEST(TextForms, UtmDisplayWithAndWithoutTabs) {
  TConfigSistema cfg;
  const TPuntoCoord p = P(2.17, 41.383333);
  TPuntoUTM u;
  ASSERT_TRUE(p.A_UTM(u, -1));
  DString x, y, esperado;
  u.Str_X(x);
  u.Str_Y(y);
  DString s;
  p.Coord_a_String(kUTM, s, true, -1);
  esperado << u.zona.Str() << "\t" << x << "\t" << y;
  EXPECT_STREQ(s.c_str(), esperado.c_str());
  p.Coord_a_String(kUTM, s, false, -1);
  esperado.Vacia();
  esperado << u.zona.Str() << "  x=" << x << "  y=" << y;
  EXPECT_STREQ(s.c_str(), esperado.c_str());
}

TEST(TextForms, UtmHalves) {
  TConfigSistema cfg;
  cfg.sistema = 0;
  TPuntoUTM u;
  u.zona = "05T";
  u.x = 430000.9;
  u.y = 4580000.9;
  TPuntoCoord p;
  p = u;
  TPuntoUTM v;
  ASSERT_TRUE(p.A_UTM(v, -1));
  ASSERT_EQ(v.zona.numero, 5);
  DString s("pre:");
  p.Coord_a_String_X(s);
  EXPECT_STREQ(s.c_str(), "pre:05  430000");
  p.Coord_a_String_Y(s);
  EXPECT_STREQ(s.c_str(), "4580000");
}

TEST(TextForms, GeographicStandardFieldsRoundTrip) {
  const TPuntoCoord p = P(-2.1, -41.5);
  DString out;
  p.Graba_Str(out, ",", kGeo);
  // 8 decimals; the last ones show the fixed-point step of the position.
  const std::string t = out.c_str(), g = TPuntoGrados::CharGrados();
  const auto lat = t.find(g + "S,");
  ASSERT_NE(lat, std::string::npos) << t;
  EXPECT_EQ(t.substr(0, 10), "A,41.50000");
  EXPECT_EQ(lat, 13u);
  EXPECT_EQ(t.substr(lat + g.size() + 2, 8), "2.100000");
  EXPECT_EQ(t.substr(t.size() - g.size() - 1), g + "W");
  TPuntoCoord q;
  ASSERT_TRUE(q.Lee_Str(out, ",", kGeo));
  EXPECT_NEAR(q.Get_y(), -41.5, 1e-6);
  EXPECT_NEAR(q.Get_x(), -2.1, 1e-6);
}

TEST(TextForms, ReadsGeographicTexts) {
  struct {
    const char* texto;
    bool ok;
    double lat, lon;
  } casos[] = {
      {"A,41.383333\xC2\xBAN,2.17\xC2\xBA"
       "E",
       true, 41.383333, 2.17},
      {"A,41.5\xBAS,2.1\xBAW", true, -41.5, -2.1},
      // Longitude first is read too: only a latitude letter swaps.
      {"A,2.1E,41.5N", true, 41.5, 2.1},
      {"A,41.5N", false, 0, 0},
  };
  for (const auto& c : casos) {
    TPuntoCoord p;
    p.SetAltura(55);
    EXPECT_EQ(p.Lee_Str(DString(c.texto), ",", kGeo), c.ok) << c.texto;
    if (!c.ok) continue;
    EXPECT_NEAR(p.Get_y(), c.lat, 1e-6) << c.texto;
    EXPECT_NEAR(p.Get_x(), c.lon, 1e-6) << c.texto;
    EXPECT_EQ(p.GetAltura(), 0) << c.texto;
  }
}

TEST(TextForms, SouthernUtmNorthingCarriesAnotherTenMillion) {
  const TPuntoCoord p = P(18.4, -33.9);
  TPuntoUTM u;
  ASSERT_TRUE(p.A_UTM(u, -1));
  DString zona;
  double x = 0, y = 0;
  ASSERT_TRUE(p.A_ProyStandard(kUTM, zona, x, y, -1));
  EXPECT_STREQ(zona.c_str(), u.zona.Str().c_str());
  EXPECT_DOUBLE_EQ(y, u.y + 10000000.0);
  EXPECT_GT(y, 10000000.0);

  DString out;
  p.Graba_Str(out, ";", kUTM);
  TPuntoCoord q;
  ASSERT_TRUE(q.Lee_Str(out, ";", kUTM));
  EXPECT_NEAR(q.Get_x(), 18.4, 1e-5);
  EXPECT_NEAR(q.Get_y(), -33.9, 1e-5);
  EXPECT_EQ(q.GetAltura(), -9999.0f);
}

TEST(TextForms, OtherSystemsHaveNoStandardFields) {
  const EProyeccion otro = static_cast<EProyeccion>(2);
  TPuntoCoord p = P(1, 2);
  DString zona("z");
  double x = 7, y = 8;
  EXPECT_FALSE(p.A_ProyStandard(otro, zona, x, y, -1));
  EXPECT_STREQ(zona.c_str(), "z");
  EXPECT_EQ(x, 7);
  EXPECT_FALSE(p.Lee_ProyStandard(otro, "A", 3, 4, -1));
  EXPECT_NEAR(p.Get_x(), 1, 1e-6);
}

// A catalogue projection for these tests only: x = 1000 lon + 0.4,
// y = 1000 lat - 0.6; refuses longitudes beyond 100; sends longitudes from
// 60 on beyond any integer; writes its own text above latitude 80.
constexpr int kTexto = 124;
class TProyTexto : public TProyeccionVirtual {
 public:
  TProyTexto() : TProyeccionVirtual(EProyeccion(kTexto)) { nombreID = "Texto prueba formas"; }
  bool Grados_a_Proyeccion(const TPuntoGrados& g, vector3D& out, int) override {
    if (std::fabs(g.x) > 100) return false;
    out.x = g.x < 60 ? g.x * 1000 + 0.4 : 1e300;
    out.y = g.y * 1000 - 0.6;
    return true;
  }
  bool Proyeccion_a_Grados(const vector3D& v, TPuntoGrados& g, int) override {
    g.x = (v.x - 0.4) / 1000;
    g.y = (v.y + 0.6) / 1000;
    return true;
  }
  bool Proy_a_Str(const TPuntoProyZona& z, DString& s, int) const override {
    if (z.y < 80000) return false;
    s << "propio " << z.zona;
    return true;
  }
  TProyeccionVirtual* Crea_Copia() const override { return new TProyTexto(); }
};

const EProyeccion kProyTexto = static_cast<EProyeccion>(kTexto);

void Registra_Texto() {
  static const bool hecho = [] {
    if (!Lista_Proyecciones().Proyeccion_Tipo(kProyTexto)) Lista_Proyecciones().Anyade(new TProyTexto());
    return true;
  }();
  (void)hecho;
}

TEST(TextForms, ProjectedSystemThroughTheCatalogue) {
  Registra_Texto();
  DString s;
  P(2.17, 41.383333).Coord_a_String(kProyTexto, s, false, -1);
  EXPECT_STREQ(s.c_str(), "x=2170  y=41383");
  P(-2.17, -41.383333).Coord_a_String(kProyTexto, s, true, -1);
  // Rounded half up (then truncated toward zero).
  EXPECT_STREQ(s.c_str(), "-2169\t-41383");
  // The formula's own text wins when it has one.
  P(2, 85).Coord_a_String(kProyTexto, s, false, -1);
  EXPECT_STREQ(s.c_str(), "propio 31T");
}

TEST(TextForms, PositionsASystemCannotShow) {
  Registra_Texto();
  DString s;
  // Refused by the formula, beyond any integer, or no formula at all: never
  // a made-up "x=0  y=0".
  for (const auto& [lon, sis] : {std::pair{120.0, kTexto}, std::pair{70.0, kTexto}, std::pair{2.0, 99}}) {
    P(lon, 10).Coord_a_String(static_cast<EProyeccion>(sis), s, false, -1);
    EXPECT_STREQ(s.c_str(), "---") << lon << " " << sis;
  }
}

TEST(TextForms, MgrsGoesThroughTheCatalogue) {
  const EProyeccion kMGRS = static_cast<EProyeccion>(41);
  const TPuntoCoord p = P(2.17, 41.383333);
  DString s("old");
  p.Coord_a_String(kMGRS, s, false, -1);
  const TProyeccionVirtual* mgrs = Lista_Proyecciones().Proyeccion_Tipo(kMGRS);
  if (!mgrs) {
    EXPECT_STREQ(s.c_str(), "---");
    return;
  }
  TPuntoUTM u;
  ASSERT_TRUE(p.A_UTM(u, -1));
  TPuntoProyZona z;
  z.x = u.x;
  z.y = u.y;
  z.zona = u.zona.Str();
  DString esperado;
  ASSERT_TRUE(mgrs->Proy_a_Str(z, esperado, 0));
  EXPECT_EQ(s, esperado);
}

}  // namespace

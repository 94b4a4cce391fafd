#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "foundation/coords/proymgrs.h"
#include "foundation/coords/puntoutm.h"
#include "foundation/maths/datumprovider.h"
#include "proj_ref.h"

namespace {

TPuntoProyZona Punto(const char* zona, double x, double y) {
  TPuntoProyZona p;
  p.zona = zona;
  p.x = x;
  p.y = y;
  return p;
}

std::string Texto(const TProyeccionMGRS& m, const TPuntoProyZona& p, int partes, const char* antes = "") {
  DString s(antes);
  EXPECT_TRUE(m.Proy_a_Str(p, s, partes));
  return s.c_str();
}

TEST(MGRS, WritesTheParts) {
  TProyeccionMGRS m;
  const TPuntoProyZona p = Punto("31U", 448251, 5411932);
  struct Caso {
    int partes;
    const char* texto;
  } casos[] = {
      {15, "31U DQ 48251 11932"},
      {0, "31U DQ 48251 11932"},
      {7, "31U DQ 48251 11932"},
      {1, "D48251"},
      {2, "Q11932"},
      {3, "48251 11932"},
      {4, "31U DQ"},
      {5, "31U DQ 48251"},
      {6, "31U DQ  11932"},
      {8, ""},
  };
  for (const Caso& c : casos) EXPECT_EQ(Texto(m, p, c.partes), c.texto) << c.partes;
  // Blanks are trimmed from the whole text, what was there before included.
  EXPECT_EQ(Texto(m, p, 15, "  at "), "at 31U DQ 48251 11932");
  // Metres are truncated, not rounded.
  EXPECT_EQ(Texto(m, Punto("31U", 448251.99, 5411932.7), 3), "48251 11932");
  // A point that is no position writes nothing.
  DString s("x");
  EXPECT_FALSE(m.Proy_a_Str(Punto("31U", NAN, 5411932), s, 15));
  EXPECT_FALSE(m.Proy_a_Str(Punto("31U", 448251, 1e12), s, 15));
  EXPECT_EQ(s, "x");
}

TEST(MGRS, DigitsLettersAndBands) {
  TProyeccionMGRS m;
  struct Digitos {
    int valor, indice, metros;
  } digitos[] = {{500000, 5, 0},    {5411932, 54, 11932},  {0, 0, 0},
                 {99999, 0, 99999}, {12345678, 23, 45678}, {-1, 99, 99999},  // as 9999999 m
                 {-100000, 99, 0}};
  for (const Digitos& d : digitos) {
    TPuntoMGRS p;
    m.MGRSdigits(d.valor, p);
    EXPECT_EQ(p.indice, d.indice) << d.valor;
    EXPECT_EQ(p.metros, d.metros) << d.valor;
  }
  struct Letras {
    int zona, este, norte;
    char columna, fila;
  } letras[] = {
      {1, 1, 0, 'A', 'A'},  {1, 8, 0, 'H', 'A'},          {2, 1, 0, 'J', 'F'},   {2, 8, 0, 'R', 'F'},
      {3, 1, 0, 'S', 'A'},  {3, 8, 0, 'Z', 'A'},          {1, 1, 19, 'A', 'V'},  {31, 4, 54, 'D', 'Q'},
      {2, 4, 14, 'M', 'V'}, {2, 4, 15, 'M', 'A'},         {60, 8, 99, 'Z', 'E'}, {0, 1, 0, 0, 'F'},
      {0, 9, 0, 'A', 'F'},  {2147483647, 1, 0, 'A', 'A'},
  };
  for (const Letras& l : letras) {
    char c = '?', f = '?';
    m.MGRSletters(l.zona, l.este, l.norte, c, f);
    EXPECT_EQ(c, l.columna) << l.zona << " " << l.este;
    EXPECT_EQ(f, l.fila) << l.zona << " " << l.norte;
  }
  struct Banda {
    char banda;
    int lat;
  } bandas[] = {{'C', -76},   {'M', -4},    {'N', 4},     {'W', 68},    {'X', 78}, {'I', -2000},
                {'O', -2000}, {'A', -2000}, {'Y', -2000}, {'n', -2000}, {0, -2000}};
  for (const Banda& b : bandas) EXPECT_EQ(m.zdlMedianLat(b.banda), b.lat) << b.banda;
}

TEST(MGRS, ReadsReferences) {
  TProyeccionMGRS m;
  struct Caso {
    const char* texto;
    const char* zona;
    double x, y;
  } casos[] = {
      {"31UDQ4825111932", "31", 448251, 5411932}, {"31U DQ 48251 11932", "31", 448251, 5411932},
      {"4QFJ1234567890", "04", 612345, 2367890},                                         // one-digit zone
      {"33MVV1234567890", "33", 412345, 9967890},                                        // south: just below 10000 km
      {"31UDQ", "31", 400000, 5400000},                                                  // the square alone
      {"31UDQ48251", "31", 448251, 5400000},      {"31NAA0000000000", "31", 100000, 0},  // the equator
      {"32XNR0000000000", "32", 500000, 9000000},                                        // band X
      {"60CZS9999999999", "60", 899999, 1199999},                                        // far south-east
  };
  for (const Caso& c : casos) {
    TPuntoProyZona p;
    ASSERT_TRUE(m.Str_a_Proy(c.texto, p)) << c.texto;
    EXPECT_EQ(p.zona, c.zona) << c.texto;
    EXPECT_EQ(p.x, c.x) << c.texto;
    EXPECT_EQ(p.y, c.y) << c.texto;
  }
  // Read and written back.
  TPuntoProyZona p;
  ASSERT_TRUE(m.Str_a_Proy("31UDQ4825111932", p));
  p.zona = "31U";
  EXPECT_EQ(Texto(m, p, 15), "31U DQ 48251 11932");

  const char* malos[] = {
      "",
      "31UD",
      "UDQ4825111932",
      "0UDQ4825111932",
      "61UDQ4825111932",
      "00UDQ4825111932",
      "31IDQ4825111932",
      "31ODQ4825111932",
      "31ADQ4825111932",
      "31BDQ4825111932",
      "31YDQ4825111932",
      "31ZDQ4825111932",
      "31uDQ4825111932",
      "31UdQ4825111932",
      "31UDq4825111932",
      "31UIQ4825111932",
      "31UDO4825111932",
      "31UDW4825111932",
      "31UJQ4825111932",
      "31UDQ48x5111932",
      "31UDQ4825111932 1",
      "31UDQ48251119321",
      "3XUDQ4825111932",
      "31UDQ-4825111932",
  };
  for (const char* t : malos) {
    TPuntoProyZona q;
    q.x = 7;
    EXPECT_FALSE(m.Str_a_Proy(t, q)) << t;
    EXPECT_EQ(q.x, 7) << t;
  }
}

// References of PROJ's UTM values read back to the whole metre, in every
// zone and band: the row letters' 2000 km cycle is chosen right.
TEST(MGRS, ReferencesOfProjPointsReadBack) {
  TProyeccionMGRS m;
  for (int zona = 1; zona <= 60; ++zona) {
    const double cm = 6.0 * zona - 183.0;
    for (const bool sur : {false, true}) {
      std::string def = "+proj=utm +zone=" + std::to_string(zona) + " +ellps=WGS84" + (sur ? " +south" : "");
      ProjRef ref(def);
      ASSERT_TRUE(ref.ok());
      for (double lat = sur ? -79.5 : 0.5; sur ? lat < 0 : lat < 84; lat += 1.7) {
        for (double dl : {-2.9, -0.4, 1.3, 2.95}) {
          double x, y;
          ASSERT_TRUE(ref.Forward(cm + dl, lat, x, y));
          TZona z;
          z.numero = static_cast<int8_t>(zona);
          z.Set_Letra_Grados(lat);
          TPuntoProyZona p;
          p.zona = z.Str();
          p.x = x;
          p.y = y;
          DString s;
          ASSERT_TRUE(m.Proy_a_Str(p, s, 15));
          TPuntoProyZona q;
          ASSERT_TRUE(m.Str_a_Proy(s, q)) << s.c_str();
          EXPECT_EQ(q.x, std::floor(x)) << s.c_str() << " lat " << lat;
          EXPECT_EQ(q.y, std::floor(y)) << s.c_str() << " lat " << lat;
        }
      }
    }
  }
}

TEST(MGRS, ProjectsAsUTMAndCopies) {
  TProyeccionMGRS m;
  EXPECT_EQ(m.tipo, 41);
  EXPECT_STREQ(m.Nombre_ID(), "MGRS");
  EXPECT_STREQ(m.Nombre_Trad(), "MGRS");
  EXPECT_TRUE(m.Usa_Coords_Str());
  EXPECT_TRUE(m.Proyeccion_Con_Sistema_Publico());
  EXPECT_TRUE(m.Proyeccion_Publica(false));
  TZona z;
  m.Get_Zona_UTM(z);
  EXPECT_EQ(z.numero, 0);

  // The conversions are UTM's, in the projection's own zone.
  TZona z31;
  z31.numero = 31;
  z31.letra = 'U';
  m.Set_Zona_UTM(z31);
  ProjRef ref("+proj=utm +zone=31 +ellps=WGS84");
  double peor = 0;
  for (double lon = 0.1; lon < 6; lon += 0.7) {
    for (double lat = 0.5; lat < 80; lat += 3.3) {
      double xr, yr;
      ASSERT_TRUE(ref.Forward(lon, lat, xr, yr));
      vector3D v(0, 0, 0);
      ASSERT_TRUE(m.Grados_a_Proyeccion(TPuntoGrados(lon, lat), v, 0));
      peor = std::max(peor, std::hypot(v.x - xr, v.y - yr));
    }
  }
  EXPECT_LT(peor, 0.001);

  std::unique_ptr<TProyeccionVirtual> c(m.CreaCopia());
  auto* mc = dynamic_cast<TProyeccionMGRS*>(c.get());
  ASSERT_NE(mc, nullptr);
  EXPECT_EQ(mc->tipo, 41);
  EXPECT_EQ(mc->zona.numero, 0);
}

}  // namespace

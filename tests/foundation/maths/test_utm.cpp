#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/maths/angles.h"
#include "foundation/maths/datumprovider.h"
#include "foundation/maths/geopoints.h"
#include "foundation/maths/utm.h"
#include "foundation/text/stringerr.h"

namespace {

TZona Zona(int n, char l) {
  TZona z;
  z.numero = static_cast<int8_t>(n);
  z.letra = l;
  return z;
}

// ---- The PROJ table ----

struct FilaUTM {
  int linea = 0;
  double lon = 0, lat = 0;
  std::string zona;
  double este = 0, norte = 0, tolMm = 0;
};

std::vector<FilaUTM> Lee_Tabla() {
  std::vector<FilaUTM> filas;
  std::ifstream f(std::string(VORNALIS_TEST_DATA) + "/maths/utm_points.txt");
  std::string s;
  int n = 0;
  while (std::getline(f, s)) {
    ++n;
    if (s.empty() || s[0] == '#') continue;
    std::istringstream in(s);
    FilaUTM r;
    r.linea = n;
    in >> r.lon >> r.lat >> r.zona >> r.este >> r.norte >> r.tolMm;
    if (in) filas.push_back(r);
  }
  return filas;
}

void PrintTo(const FilaUTM& r, std::ostream* os) {
  *os << "line " << r.linea << ": " << r.lon << " " << r.lat << " " << r.zona;
}

class UTMTabla : public ::testing::TestWithParam<FilaUTM> {};

TEST_P(UTMTabla, ForwardAndInverseAgreeWithProj) {
  const FilaUTM& r = GetParam();
  SCOPED_TRACE("utm_points.txt:" + std::to_string(r.linea));
  TStringErr_i err;
  TPuntoGrados g(r.lon, r.lat);
  TPuntoUTM u;
  TZona forzada;
  const TZona* pz = nullptr;
  if (r.zona != "auto") {
    forzada = Zona(std::stoi(r.zona.substr(0, 2)), r.zona[2]);
    pz = &forzada;
  }
  ASSERT_TRUE(Grados_a_UTM(g, u, 0, 0, err, pz));
  if (pz) {
    EXPECT_EQ(u.zona.numero, forzada.numero);
  }
  double tol = r.tolMm / 1000.0;
  EXPECT_NEAR(u.x, r.este, tol);
  EXPECT_NEAR(u.y, r.norte, tol);

  // PROJ's grid point back to degrees, the error measured on the ground.
  TPuntoUTM p;
  p.zona = u.zona;
  p.x = r.este;
  p.y = r.norte;
  TPuntoGrados v;
  ASSERT_TRUE(UTM_a_Grados(p, v, 0, 0, err));
  double m = 111320.0;
  EXPECT_NEAR((v.y - r.lat) * m, 0, tol);
  EXPECT_NEAR((v.x - r.lon) * m * std::cos(r.lat * kPi / 180), 0, tol);
}

INSTANTIATE_TEST_SUITE_P(Proj, UTMTabla, ::testing::ValuesIn(Lee_Tabla()));

TEST(UTM, TableIsRead) { EXPECT_GE(Lee_Tabla().size(), 20u); }

TEST(UTM, Barcelona31TAndBackWithinAMillimetre) {
  TStringErr_i err;
  TPuntoGrados g(2.1, 41.5);
  TPuntoUTM u;
  ASSERT_TRUE(Grados_a_UTM(g, u, -1, -1, err));
  EXPECT_EQ(u.zona.numero, 31);
  EXPECT_EQ(u.zona.letra, 'T');
  TPuntoGrados b;
  ASSERT_TRUE(UTM_a_Grados(u, b, -1, -1, err));
  EXPECT_NEAR((b.y - 41.5) * 111320.0, 0, 0.001);
  EXPECT_NEAR((b.x - 2.1) * 111320.0 * std::cos(41.5 * kPi / 180), 0, 0.001);
}

// ---- The series' building blocks ----

TEST(UTM, MeridianArcFollowsTheSeries) {
  EXPECT_EQ(Calcula_M(0, 0), 0.0);
  EXPECT_EQ(Calcula_M(9e-11, 0), 0.0);
  // WGS 84 meridian arc to 45 degrees: 4984944.378 m.
  EXPECT_NEAR(Calcula_M(kPi / 4, 0), 4984944.378, 0.001);
  // Rectifying then footpoint latitude undo the arc.
  for (double lat : {-70.0, -10.0, 0.5, 33.0, 80.0}) {
    double phi = lat * kPi / 180;
    EXPECT_NEAR(Calcula_CasiniProj(Calcula_u1(Calcula_M(phi, -1), -1), -1), phi, 1e-9) << lat;
  }
  double nu = 0;
  ASSERT_TRUE(Calcula_vnu(0, nu, 0));
  EXPECT_DOUBLE_EQ(nu, 6378137.0);
}

TEST(UTM, UnknownDatumFailsInsteadOfReadingGarbage) {
  TStringErr_i err;
  double nu = 7;
  EXPECT_FALSE(Calcula_vnu(0.5, nu, 9));
  EXPECT_EQ(nu, 7);
  EXPECT_TRUE(std::isnan(Calcula_M(0.5, 9)));
  TPuntoUTM u;
  EXPECT_FALSE(Grados_a_UTM(TPuntoGrados(2, 41), u, 9, 9, err));
  // A shift to a datum the built-in provider does not know.
  EXPECT_FALSE(Grados_a_UTM(TPuntoGrados(2, 41), u, 0, 3, err));
  EXPECT_FALSE(err.IsEmpty());
}

TEST(UTM, SetUTMParameters) {
  TDatosProyTransversalMercator p;
  p.Set_UTM(Zona(31, 'T'));
  EXPECT_EQ(p.Lon_Origen, 3);
  EXPECT_EQ(p.Lat_Origen, 0);
  EXPECT_EQ(p.Falso_Norte, 0);
  EXPECT_EQ(p.Falso_Este, 500000);
  EXPECT_EQ(p.Factor_Escala, 0.9996);
  p.Set_UTM(Zona(1, 'M'));
  EXPECT_EQ(p.Lon_Origen, -177);
  EXPECT_EQ(p.Falso_Norte, 10000000);
}

// ---- Zones ----

TEST(UTM, ZoneOfLongitude) {
  struct {
    double lon;
    int zona;
  } casos[] = {{-6.0, 29}, {6.0, 32}, {0.0, 31}, {-0.0001, 30}, {5.9999, 31}, {-179.9, 1},
               // the two edges of the world fold into zones 1 and 60
               {-180.0, 1}, {180.0, 60}};
  for (auto& c : casos) {
    int z = 0;
    ASSERT_TRUE(Zona_UTM_Longitud(c.lon, z));
    EXPECT_EQ(z, c.zona) << c.lon;
  }
  int z = 0;
  EXPECT_FALSE(Zona_UTM_Longitud(std::nan(""), z));
  TStringErr_i err;
  TPuntoUTM u;
  EXPECT_FALSE(Grados_a_UTM(TPuntoGrados(std::nan(""), 10), u, 0, 0, err));
}

TEST(UTM, BandLetters) {
  struct {
    double lat;
    char letra;
  } casos[] = {{0, 'M'},   {0.0001, 'N'}, {8, 'N'},   {8.0001, 'P'},   {-8, 'L'},  {-7.9999, 'M'},
               {72, 'W'},  {72.5, 'X'},   {84, 'X'},  {84.0001, 'Z'},  {-80, 'A'}, {-79.9999, 'C'},
               {41.5, 'T'}, {-33.9, 'H'}};
  for (auto& c : casos) {
    TZona z;
    z.Set_Letra_Grados(c.lat);
    EXPECT_EQ(z.letra, c.letra) << c.lat;
  }
  TZona z = Zona(31, 'T');
  z.Set_Letra_Grados(std::nan(""));
  EXPECT_EQ(z.letra, 'T');
  EXPECT_TRUE(Zona(31, 'M').Es_Sur());
  EXPECT_FALSE(Zona(31, 'N').Es_Sur());
  EXPECT_TRUE(Zona(31, 'T') == Zona(31, 'G'));
}

TEST(UTM, EquatorIsSouthernBandM) {
  TStringErr_i err;
  TPuntoUTM u;
  ASSERT_TRUE(Grados_a_UTM(TPuntoGrados(3, 0), u, -1, -1, err));
  EXPECT_EQ(u.zona.numero, 31);
  EXPECT_EQ(u.zona.letra, 'M');
  EXPECT_EQ(u.x, 500000.0);
  EXPECT_EQ(u.y, 10000000.0);
  TZona n = Zona(31, 'N');
  ASSERT_TRUE(Grados_a_UTM(TPuntoGrados(3, 0), u, -1, -1, err, &n));
  EXPECT_EQ(u.zona.letra, 'N');
  EXPECT_EQ(u.y, 0.0);
}

TEST(UTM, NoNorwegianException) {
  TStringErr_i err;
  TPuntoUTM u;
  ASSERT_TRUE(Grados_a_UTM(TPuntoGrados(5, 61), u, -1, -1, err));
  EXPECT_EQ(u.zona.numero, 31);
  EXPECT_EQ(u.zona.letra, 'V');
}

TEST(UTM, GridToDegreesRefusals) {
  TStringErr_i err;
  TPuntoGrados g;
  TPuntoUTM u;
  u.zona = Zona(31, 'T');
  u.x = 500000;
  u.y = 9886786;
  EXPECT_FALSE(UTM_a_Grados(u, g, -1, -1, err));
  EXPECT_STREQ(err.c_str(), "utm.y superior a 9886785");
  u.zona = Zona(31, 'G');
  EXPECT_TRUE(UTM_a_Grados(u, g, -1, -1, err));
  u.y = 19773571;
  EXPECT_FALSE(UTM_a_Grados(u, g, -1, -1, err));
  EXPECT_STREQ(err.c_str(), "utm.y superior a 9886785");
  u.y = 5000000;
  u.x = -40000001;
  EXPECT_FALSE(UTM_a_Grados(u, g, -1, -1, err));
  EXPECT_STREQ(err.c_str(), "utm.x big out of domail value");
  u.x = 500000;
  u.y = std::nan("");
  EXPECT_FALSE(UTM_a_Grados(u, g, -1, -1, err));
}

TEST(UTM, InverseSeriesOutOfRangeStillWritesTheResult) {
  TDatosProyTransversalMercator p;
  p.Set_UTM(Zona(31, 'T'));
  TPuntoGrados g;
  EXPECT_FALSE(TM_a_Grados(vector2D(500000, 10030000), g, -1, p));
  EXPECT_GT(g.y, 90.01);
}

TEST(UTM, AltitudeTravelsBothWays) {
  TStringErr_i err;
  TPuntoGrados g(2.1, 41.5);
  g.altura = 123.5f;
  TPuntoUTM u;
  ASSERT_TRUE(Grados_a_UTM(g, u, -1, -1, err));
  EXPECT_EQ(u.altura, 123.5f);
  u.altura = 7;
  TPuntoGrados b;
  ASSERT_TRUE(UTM_a_Grados(u, b, -1, -1, err));
  EXPECT_EQ(b.altura, 7);
}

TEST(UTM, ZoneChange) {
  TStringErr_i err;
  TPuntoUTM u;
  ASSERT_TRUE(Grados_a_UTM(TPuntoGrados(5.9, 45), u, -1, -1, err));
  TPuntoUTM antes = u;
  // Same number, another band: nothing moves.
  ASSERT_TRUE(Convierte_Zona__UTM(u, Zona(31, 'C'), err));
  EXPECT_EQ(u.x, antes.x);
  EXPECT_EQ(u.zona.letra, antes.zona.letra);
  ASSERT_TRUE(Convierte_Zona__UTM(u, Zona(32, 'T'), err));
  EXPECT_EQ(u.zona.numero, 32);
  EXPECT_LT(u.x, 500000);
  u.Set_Zona_UTM(Zona(31, 'T'));
  EXPECT_NEAR(u.x, antes.x, 0.001);
  EXPECT_NEAR(u.y, antes.y, 0.001);
  // Same datum: untouched.
  ASSERT_TRUE(Convierte_UTM_Datums(u, -1, 0, err));
  EXPECT_NEAR(u.x, antes.x, 0.001);
}

TEST(UTM, StoredPositionThroughTheGrid) {
  TPuntoCoord c;
  EXPECT_TRUE(c.EsNULL());
  c.Set_x(2.1);
  c.Set_y(41.5);
  c.SetAltura(50);
  TPuntoUTM u;
  EXPECT_TRUE(c.A_UTM(u, -1));
  EXPECT_EQ(u.zona.numero, 31);
  EXPECT_EQ(u.altura, 50);
  TPuntoCoord d;
  d = u;
  EXPECT_NEAR(d.Get_x(), c.Get_x(), 2e-7);
  EXPECT_NEAR(d.Get_y(), c.Get_y(), 2e-7);
  EXPECT_EQ(d.GetAltura(), 50);
  // A grid point that has no place leaves the position empty, not at
  // the converter's scratch values.
  u.y = 99999999;
  d = u;
  EXPECT_TRUE(d.EsNULL());
}

}  // namespace

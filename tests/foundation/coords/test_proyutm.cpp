#include <gtest/gtest.h>

#include <string>

#include "foundation/coords/proyparams.h"
#include "foundation/coords/proyutm.h"
#include "foundation/coords/puntocoorde.h"
#include "foundation/coords/puntoutm.h"
#include "foundation/coords/rectcoord.h"
#include "foundation/maths/units.h"
#include "proj_ref.h"

namespace {

// Reference: PROJ's UTM on WGS 84 (datum 0). Points lie within 3 degrees of
// their zone's central meridian, where the series keep a millimetre; the
// edge rows sit a few hundredths of a degree inside a zone border.
struct CasoUTM {
  int zona;
  bool norte;
  double lon, lat;
};

const CasoUTM kCasos[] = {
    {31, true, 2.1734, 41.3851},     // mid-zone
    {31, true, 0.0001, 41.0},        // western edge
    {31, true, 5.9999, 45.0},        // eastern edge
    {30, true, -0.01, 40.0},         // eastern edge of zone 30
    {33, true, 14.9, 69.6},          // high latitude, off the meridian
    {32, true, 9.0, 0.0001},         // just north of the equator
    {1, true, -179.99, 52.0},        // first zone, at the antimeridian
    {60, true, 179.99, 65.0},        // last zone
    {23, false, -46.63, -23.55},     // southern hemisphere
    {56, false, 151.21, -33.87},
    {56, false, 150.01, -0.0001},    // just south of the equator, zone edge
    {19, false, -69.0, -79.5},       // far south
};

std::string Def(const CasoUTM& k) {
  return "+proj=utm +zone=" + std::to_string(k.zona) + (k.norte ? "" : " +south") + " +ellps=WGS84";
}

TEST(ProyeccionUTM, ForwardAndInverseAgainstProj) {
  for (const CasoUTM& k : kCasos) {
    SCOPED_TRACE(Def(k) + " lon " + std::to_string(k.lon) + " lat " + std::to_string(k.lat));
    ProjRef ref(Def(k));
    ASSERT_TRUE(ref.ok());
    double rx = 0, ry = 0;
    ASSERT_TRUE(ref.Forward(k.lon, k.lat, rx, ry));

    TProyeccionUTM p(k.zona, k.norte);
    TPuntoGrados g(k.lon, k.lat);
    vector3D v(0, 0, 55);
    ASSERT_TRUE(p.Grados_a_Proyeccion(g, v, 0));
    EXPECT_NEAR(v.x, rx, 1e-3);
    EXPECT_NEAR(v.y, ry, 1e-3);
    EXPECT_EQ(v.z, 55);  // z is the caller's

    TPuntoGrados back;
    ASSERT_TRUE(p.Proyeccion_a_Grados(vector3D(rx, ry, 12.5), back, 0));
    double rlon = 0, rlat = 0;
    ASSERT_TRUE(ref.Inverse(rx, ry, rlon, rlat));
    // 1e-8 degree is about a millimetre.
    EXPECT_NEAR(back.x, rlon, 1e-8);
    EXPECT_NEAR(back.y, rlat, 1e-8);
    EXPECT_FLOAT_EQ(back.altura, 12.5f);
  }
}

TEST(ProyeccionUTM, RoundTrip) {
  for (const CasoUTM& k : kCasos) {
    TProyeccionUTM p(k.zona, k.norte);
    vector3D v;
    ASSERT_TRUE(p.Grados_a_Proyeccion(TPuntoGrados(k.lon, k.lat), v, -1));
    TPuntoGrados g;
    ASSERT_TRUE(p.Proyeccion_a_Grados(v, g, -1));
    // 1e-8 degree: a millimetre.
    EXPECT_NEAR(g.x, k.lon, 1e-8) << k.zona;
    EXPECT_NEAR(g.y, k.lat, 1e-8) << k.zona;
  }
}

TEST(ProyeccionUTM, HemisphereDecidesFalseNorthing) {
  // A northern point projected by a southern zone keeps the 10000 km.
  TProyeccionUTM sur(30, false);
  vector3D v;
  ASSERT_TRUE(sur.Grados_a_Proyeccion(TPuntoGrados(-3, 10), v, 0));
  EXPECT_GT(v.y, 10000000.0);
  vector2D fe;
  sur.GetFalseNE(fe);
  EXPECT_EQ(fe.x, 500000);
  EXPECT_EQ(fe.y, 5000000);
  TProyeccionUTM norte(30, true);
  norte.GetFalseNE(fe);
  EXPECT_EQ(fe.y, 0);
}

TEST(ProyeccionUTM, InverseRefusesOutOfDomain) {
  TProyeccionUTM p(31, true);
  TPuntoGrados g;
  EXPECT_FALSE(p.Proyeccion_a_Grados(vector3D(500000, 9886786, 0), g, 0));
  EXPECT_FALSE(p.Proyeccion_a_Grados(vector3D(4e7 + 1, 0, 0), g, 0));
  EXPECT_FALSE(p.Proyeccion_a_Grados(vector3D(NAN, 0, 0), g, 0));
}

TEST(ProyeccionUTM, DirectPathBetweenZones) {
  // A UTM coordinate of zone 30 projected by a zone-31 projection.
  ProjRef ref30("+proj=utm +zone=30 +ellps=WGS84"), ref31("+proj=utm +zone=31 +ellps=WGS84");
  double x30 = 0, y30 = 0, x31 = 0, y31 = 0;
  ASSERT_TRUE(ref30.Forward(-0.5, 42, x30, y30));
  ASSERT_TRUE(ref31.Forward(-0.5, 42, x31, y31));
  TPuntoUTM p30;
  p30.x = x30;
  p30.y = y30;
  p30.zona.numero = 30;
  p30.zona.letra = 'T';
  TPuntoCoordE e;
  e = p30;
  TProyeccionUTM z31(31, true);
  vector3D v(0, 0, 7);
  ASSERT_TRUE(z31.Coords_a_Proyeccion(e, v, -1));
  EXPECT_NEAR(v.x, x31, 1e-3);
  EXPECT_NEAR(v.y, y31, 1e-3);
  EXPECT_EQ(v.z, 7);  // not written on this path
  // Same zone: the values pass through.
  TProyeccionUTM z30(30, true);
  ASSERT_TRUE(z30.Coords_a_Proyeccion(e, v, -1));
  EXPECT_DOUBLE_EQ(v.x, x30);

  // Zone 0 refuses the direct path but still projects degrees (into the
  // meridian of -183).
  TProyeccionUTM z0(0, true);
  EXPECT_FALSE(z0.Coords_a_Proyeccion(e, v, -1));
  TPuntoCoordE geo;
  geo = TPuntoGrados(-183, 10);
  ASSERT_TRUE(z0.Coords_a_Proyeccion(geo, v, -1));
  EXPECT_NEAR(v.x, 500000, 1e-3);
}

TEST(ProyeccionUTM, InverseToCoordinateStaysInZone) {
  TProyeccionUTM p(33, false);
  TPuntoCoordE e;
  ASSERT_TRUE(p.Proyeccion_a_Coords(vector3D(450000, 6000000, 80), e, -1));
  EXPECT_EQ(e.GetTipoCoord(), 0);
  EXPECT_EQ(e.GetZona().numero, 33);
  EXPECT_TRUE(e.GetZona().Es_Sur());
  EXPECT_EQ(e.Get_x(), 450000);
  EXPECT_FLOAT_EQ(e.GetAltura(), 80);
}

TEST(ProyeccionUTM, CalibrationText) {
  TProyeccionUTM p(31, true);
  DString s("UTM,");
  p.Guarda_IMP(s);
  EXPECT_EQ(s, "UTM,31,N,");

  VectorS<DString> items(4, 4);
  DString("UTM,0,S").Separa_En_Palabras(",", items);
  EXPECT_TRUE(p.Lee_IMP(items));
  EXPECT_EQ(p.zona.numero, 31);
  EXPECT_TRUE(p.norte);

  DString("UTM,33,s").Separa_En_Palabras(",", items);
  EXPECT_TRUE(p.Lee_IMP(items));
  EXPECT_EQ(p.zona.numero, 33);
  EXPECT_FALSE(p.norte);
  EXPECT_EQ(p.zona.letra, 'G');

  // Without a hemisphere item the hemisphere stays.
  DString("UTM,31").Separa_En_Palabras(",", items);
  EXPECT_TRUE(p.Lee_IMP(items));
  EXPECT_EQ(p.zona.numero, 31);
  EXPECT_FALSE(p.norte);

  DString("UTM").Separa_En_Palabras(",", items);
  EXPECT_TRUE(p.Lee_IMP(items));  // the zone letter is valid
}

TEST(ProyeccionUTM, ZoneFromFreeText) {
  const struct {
    const char* texto;
    int zona;
    bool norte;
    char letra;
  } casos[] = {{" Zone 30 N", 30, true, 'T'}, {"30", 30, false, 'G'}, {"30T", 30, false, 'G'},
               {"31n", 31, true, 'T'},        {"zone_5 s", 5, false, 'G'}};
  for (const auto& k : casos) {
    TProyeccionUTM p(1, true);
    ASSERT_TRUE(p.Lee_TXT(k.texto)) << k.texto;
    EXPECT_EQ(p.zona.numero, k.zona) << k.texto;
    EXPECT_EQ(p.norte, k.norte) << k.texto;
    EXPECT_EQ(p.zona.letra, k.letra) << k.texto;
  }
  for (const char* malo : {"N", "", "0N", "61N", "287N", "99999999999999999999N"}) {
    TProyeccionUTM p(12, true);
    EXPECT_FALSE(p.Lee_TXT(malo)) << malo;
    EXPECT_EQ(p.zona.numero, 12) << malo;
  }
  TProyeccionUTM p(12, true);
  EXPECT_FALSE(p.Lee_TXT(nullptr));
}

TEST(ProyeccionUTM, ZonesLettersAndCopies) {
  TProyeccionUTM p(30, true);
  EXPECT_EQ(p.zona.letra, 'T');
  EXPECT_EQ(TProyeccionUTM(30, false).zona.letra, 'D');

  TZona x;
  x.numero = 32;
  x.letra = 'X';
  p.Set_Zona_UTM(x);
  EXPECT_TRUE(p.norte);
  TProyeccionVirtual* c = p.Crea_Copia();
  EXPECT_EQ(static_cast<TProyeccionUTM*>(c)->zona.letra, 'T');
  EXPECT_EQ(static_cast<TProyeccionUTM*>(c)->zona.numero, 32);
  delete c;

  TZona sur;
  sur.numero = 20;
  sur.letra = 'C';
  p.Set_Zona_UTM(sur);
  EXPECT_FALSE(p.norte);
  p.zona.letra = 0;
  TZona z;
  p.Get_Zona_UTM(z);
  EXPECT_EQ(z.letra, 'D');

  TPuntoCoord madrid;
  madrid.Set_x(-3.7);
  madrid.Set_y(40.4);
  p.SetZonaOptima(madrid);
  EXPECT_EQ(p.zona.numero, 30);
  EXPECT_TRUE(p.norte);

  EXPECT_STREQ(p.Nombre_ID(), "UTM");
  TProyeccionUTM s33(33, false);
  const DString d = s33.Descripcion();
  EXPECT_TRUE(d.EndsWith("33 South")) << d.c_str();
  EXPECT_FALSE(TProyeccionUTM(33, true).Descripcion().EndsWith("South"));
}

TEST(ProyeccionUTM, ParametersEditTheZone) {
  TProyeccionUTM p(30, true);
  TParamsProy lista;
  p.GetParams(lista, true);
  ASSERT_EQ(lista.Numero(), 2);
  *lista[0].valorChar = 31;
  *lista[1].valorBool = false;
  p.Calculos();
  EXPECT_EQ(p.zona.numero, 31);
  EXPECT_EQ(p.zona.letra, 'G');
  EXPECT_FALSE(TProyeccionUTM(30, true) == TProyeccionUTM(31, true));
  EXPECT_TRUE(TProyeccionUTM(30, true) == TProyeccionUTM(30, true));
}

TEST(ProyeccionUTM, ZoneQualifiedPoints) {
  TProyeccionUTM p(30, true);
  TPuntoProyZona z;
  ASSERT_TRUE(p.Proyeccion_a_ProyZona(vector3D(440000, 4500000, 3), z));
  EXPECT_EQ(z.zona, "30T");
  EXPECT_TRUE(z.norte);
  EXPECT_EQ(z.z, 3);

  vector3D v;
  ASSERT_TRUE(p.ProyZona_a_Proyeccion(z, v));
  EXPECT_EQ(v.x, 440000);

  // A point of zone 31 is moved into the projection's zone 30.
  ProjRef ref30("+proj=utm +zone=30 +ellps=WGS84"), ref31("+proj=utm +zone=31 +ellps=WGS84");
  double x30, y30, x31, y31;
  ASSERT_TRUE(ref30.Forward(0.3, 41, x30, y30));
  ASSERT_TRUE(ref31.Forward(0.3, 41, x31, y31));
  TPuntoProyZona z31;
  z31.x = x31;
  z31.y = y31;
  z31.z = 9;
  z31.zona = "31T";
  z31.norte = true;
  ASSERT_TRUE(p.ProyZona_a_Proyeccion(z31, v));
  EXPECT_NEAR(v.x, x30, 1e-3);
  EXPECT_NEAR(v.y, y30, 1e-3);
  EXPECT_EQ(v.z, 9);

  // A zone typed with one digit is that zone, not zone 0.
  TProyeccionUTM p6(6, true);
  ProjRef ref5("+proj=utm +zone=5 +ellps=WGS84"), ref6("+proj=utm +zone=6 +ellps=WGS84");
  double x5, y5, x6, y6;
  ASSERT_TRUE(ref5.Forward(-150.5, 41, x5, y5));
  ASSERT_TRUE(ref6.Forward(-150.5, 41, x6, y6));
  TPuntoProyZona z5;
  z5.x = x5;
  z5.y = y5;
  z5.zona = "5";
  z5.norte = true;
  ASSERT_TRUE(p6.ProyZona_a_Proyeccion(z5, v));
  EXPECT_NEAR(v.x, x6, 1e-3);
  EXPECT_NEAR(v.y, y6, 1e-3);
  EXPECT_EQ(p.Usa_Str_Zonas(), 1);
  EXPECT_TRUE(p.Usa_NS_Zona());
  EXPECT_FALSE(p.Usa_Coords_Str());
}

TEST(ProyeccionUTM, GridBandAroundTheZone) {
  TProyeccionUTM p(31, true);  // central meridian 3
  TPuntoCoord sw, ne;
  sw.Set_x(-60);
  sw.Set_y(30);
  ne.Set_x(80);
  ne.Set_y(50);
  TRectCoord r(sw, ne);
  EXPECT_TRUE(p.Corta_Rect_Rejilla(r));
  EXPECT_NEAR(r.ExtremoSW().Get_x(), 3 - 40.1, 1e-6);
  EXPECT_NEAR(r.ExtremoNE().Get_x(), 3 + 50.1, 1e-6);
}

TEST(ProyeccionUTM, NoCheckPoints) {
  TProyeccionUTM p(31, true);
  p.datumPreferido = 0;
  p.puntosComprovacion = "2E,41N,1,1";
  VectorS<TPuntoGrados> g(2, 2);
  VectorS<vector3D> v(2, 2);
  int d = 0;
  EXPECT_FALSE(p.Get_Puntos_Comprovacion(g, v, d));
}

}  // namespace

namespace {

// Names shown to users come from the language file once it is installed.
TEST(ProyeccionUTM, NamesFromTheLanguageFile) {
  TProyeccionUTM p(31, false);
  EXPECT_STREQ(p.Nombre_Trad(), "Universal Transverse Mercator");
  EXPECT_STREQ(p.Descripcion().c_str(), "Universal Transverse Mercator Zone 31 South");
  const TUnidadesEntorno antes = TUnidades::Entorno();
  TUnidadesEntorno e = antes;
  e.TextoIdioma = [](const char* seccion, int numero) -> const char* {
    if (std::string(seccion) == "Mapas" && numero == 19) return "UTM universal";
    if (std::string(seccion) == "VeduzIZU" && numero == 12) return "&Huso";
    return nullptr;
  };
  TUnidades::SetEntorno(e);
  EXPECT_STREQ(p.Nombre_Trad(), "UTM universal");
  EXPECT_STREQ(p.Descripcion().c_str(), "UTM universal Huso 31 South");
  TParamsProy lista;
  p.GetParams(lista, true);
  EXPECT_STREQ(lista[0].nombre.c_str(), "&Huso");
  EXPECT_STREQ(lista[1].nombre.c_str(), "North");  // no text 230: the fixed caption
  TUnidades::SetEntorno(antes);
}

}  // namespace

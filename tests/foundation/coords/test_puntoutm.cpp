#include <gtest/gtest.h>

#include "config_prueba.h"
#include "foundation/coords/puntocoord.h"
#include "foundation/files/fichero_qor_datos.h"

namespace {

TZona Zona(const char* t) {
  TZona z;
  z = t;
  return z;
}

TEST(Zona, FromText) {
  struct Caso {
    const char* texto;
    int numero;
    char letra;
  };
  const Caso casos[] = {{"31T", 31, 'T'}, {"31", 31, 'T'}, {"05g", 5, 'G'}, {"5N", 5, 'T'},
                        {"3", 0, 0},      {"", 0, 0},      {nullptr, 0, 0}};
  for (const Caso& k : casos) {
    TZona z = Zona(k.texto);
    EXPECT_EQ(z.numero, k.numero) << (k.texto ? k.texto : "null");
    EXPECT_EQ(z.letra, k.letra) << (k.texto ? k.texto : "null");
  }
  EXPECT_EQ(Zona("05G").Str(), "05G");
  EXPECT_EQ(TZona().Str(), "");
  EXPECT_TRUE(Zona("31T") == Zona("31G"));
  EXPECT_TRUE(Zona("31G").Es_Sur());
  EXPECT_EQ(Zona("31G").NS(), 'S');
  EXPECT_EQ(Zona("31N").NS(), 'N');
  EXPECT_TRUE(Zona("31T").Es_Este());
  EXPECT_FALSE(Zona("30T").Es_Este());
  EXPECT_EQ(Zona("31T").MeridianoW(), 0);
  EXPECT_EQ(Zona("31T").MerifianoE(), 6);
  EXPECT_FALSE(TZona().Ok());
}

TEST(Zona, BandFromLatitude) {
  const struct {
    double lat;
    char letra;
  } casos[] = {{0, 'M'},      {0.0001, 'N'}, {8, 'N'},     {41, 'T'},  {72, 'W'},   {72.1, 'X'},
               {84, 'X'},     {84.0001, 'Z'}, {-80, 'A'},  {-79.9999, 'C'}, {-7.9, 'M'}, {-8, 'L'}};
  for (const auto& k : casos) {
    TZona z;
    z.Set_Letra_Grados(k.lat);
    EXPECT_EQ(z.letra, k.letra) << k.lat;
  }
}

TEST(Zona, BandFromNorthing) {
  const struct {
    double n;
    bool norte;
    char letra;
  } casos[] = {{4500000, true, 'T'},   {1, true, 'N'},         {884308, true, 'N'},    {884309, true, 'P'},
               {9328381, true, 'X'},   {9328382, true, 'Z'},   {0, true, '?'},         {-100, false, 'T'},
               {10000000, false, 'M'}, {9115692, false, 'L'},  {1118152, false, 'C'},  {1118151, false, 'A'},
               {10000001, false, '?'}};
  for (const auto& k : casos) {
    TZona z;
    z.letra = '?';
    z.Set_Letra_UTMs(k.n, k.norte);
    EXPECT_EQ(z.letra, k.letra) << k.n << " " << k.norte;
  }
  TZona z;
  z.Set_Letra_NS('n');
  EXPECT_EQ(z.letra, 'T');
  z.Set_Letra_NS('S');
  EXPECT_EQ(z.letra, 'G');
}

TEST(PuntoUTM, TextOfEastingAndNorthing) {
  TConfigPrueba cfg;
  TPuntoUTM u;
  u.x = 430000.456;
  u.y = 430000.5;
  DString s;
  cfg.precision = 2;
  u.Str_X(s);
  EXPECT_EQ(s, "430000.46");
  cfg.precision = 0;
  u.Str_X(s);
  EXPECT_EQ(s, "430000");
  u.Str_Y(s);
  EXPECT_EQ(s, "430000");  // halves go down
}

TEST(PuntoUTM, CheckedReading) {
  struct Caso {
    const char *x, *y, *zona;
    bool ok;
    const char* error;
  };
  const Caso casos[] = {
      {"60000", "4500000", "31T", true, ""},
      {"430000", "4500000", "31", true, ""},
      {"430000", "4500000", "3", false, "Error in the UTM zome. It must be a value between 1 and 60"},
      {"430000", "9886786", "31T", false, "Error in the Y Coordinate(9886786.0)"},
      {"49999", "4500000", "31T", false,
       "Error in the X Coordinate: In UTM, the x value must be between 100 000 and 900 000"},
      {"950001", "-9886786", "31T", false, "Error in the Y Coordinate(-9886786.0)"},
  };
  for (const Caso& k : casos) {
    TPuntoUTM u;
    DString err;
    EXPECT_EQ(u.Lee_X_Y(k.x, k.y, k.zona, err), k.ok) << k.x << " " << k.y << " " << k.zona;
    EXPECT_EQ(err, k.error);
    EXPECT_EQ(u.x, Datof(k.x));  // kept even when refused
  }
  TPuntoUTM u;
  DString err;
  EXPECT_TRUE(u.Lee_X_Y("1.5", "2", 30, 's', err));
  EXPECT_EQ(u.x, 1.5);
  EXPECT_EQ(u.zona.numero, 30);
  EXPECT_EQ(u.zona.letra, 'G');
}

TEST(PuntoUTM, NorthBaseOffsetAndStream) {
  TPuntoUTM u;
  u.zona = "31G";
  u.y = 9000000;
  u.SetBaseNorte();
  EXPECT_EQ(u.y, -1000000);
  EXPECT_EQ(u.zona.letra, 'T');
  u.SetBaseNorte();
  EXPECT_EQ(u.y, -1000000);
  u.altura = 1;
  u.Efectua_Offset(vector3D(1, 2, 3));
  EXPECT_EQ(u.x, 1);
  EXPECT_EQ(u.y, -999998);
  EXPECT_EQ(u.altura, 4.0f);

  TFicheroQORdatos w(18, 64);
  u.Graba(w);
  int32_t n = 0;
  uint8_t* datos = w.Cierra_Retornando_Ptr(n);
  ASSERT_EQ(n, 8 + 8 + 4 + 1 + 1);
  EXPECT_EQ(datos[20], 31);
  EXPECT_EQ(datos[21], 'T');
  TFicheroQORdatos r(17, datos, n);
  TPuntoUTM v;
  v.Lee(r);
  delete[] datos;
  EXPECT_EQ(v.x, u.x);
  EXPECT_EQ(v.y, u.y);
  EXPECT_EQ(v.altura, u.altura);
  EXPECT_EQ(v.zona.Str(), "31T");
}

TEST(PuntoUTM, Comparisons) {
  TPuntoUTM a, b;
  a.zona = "31T";
  a.x = 300000;
  a.y = 1;
  b.zona = "30T";
  b.x = 700000;
  b.y = 2;
  EXPECT_EQ(Compara_UTMX(a, b), 1);
  EXPECT_EQ(Compara_UTMY(a, b), -1);
  TPuntoUTM m = minimo_UTMX(a, b);
  EXPECT_EQ(m.zona.numero, 30);
  EXPECT_EQ(m.x, 700000);
  EXPECT_EQ(m.y, 1);
  TPuntoUTM M = maximo_UTMX(a, b);
  EXPECT_EQ(M.zona.numero, 31);
  EXPECT_EQ(M.x, 300000);
  b.zona = "31T";
  EXPECT_EQ(Compara_UTMX(a, b), -1);
  b.x = 300000;
  EXPECT_EQ(Compara_UTMX(a, b), 0);

  TPuntoCoord c;
  c.Set_UTM("31T", 300000, 5);
  // c comes back from the grid a fraction of a metre off.
  a.x = 299999;
  EXPECT_EQ(Compara_CoordX(a, c), -1);
  a.x = 300001;
  EXPECT_EQ(Compara_CoordX(a, c), 1);
  a.zona = "30T";
  a.x = 900000;
  EXPECT_EQ(Compara_CoordX(a, c), -1);
  EXPECT_EQ(Compara_CoordY(a, c), -1);
}

TEST(PuntoProyZona, Basics) {
  TPuntoProyZona p;
  EXPECT_EQ(p.x, -1);
  EXPECT_FALSE(p.norte);
  EXPECT_EQ(p.NumeroZona(), 0);
  p.zona = "43";
  p.norte = true;
  p.InitZero();
  EXPECT_EQ(p.z, 0);
  EXPECT_EQ(p.NumeroZona(), 43);
  EXPECT_TRUE(p.norte);
}

}  // namespace

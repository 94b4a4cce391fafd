#include "foundation/maths/units.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

namespace {

std::map<std::string, int32_t> g_settings;

int32_t Lee(const char* section, const char* key, int32_t def) {
  auto it = g_settings.find(std::string(section) + "/" + key);
  return it == g_settings.end() ? def : it->second;
}

void Escribe(const char* section, const char* key, int32_t v) { g_settings[std::string(section) + "/" + key] = v; }

const char* Texto(const char* section, int number) {
  if (std::string(section) == "VeduzIZU" && number == 97) return "deg";
  if (std::string(section) == "Menu" && number == 1403) return "6ft";
  return nullptr;
}

const char* Moneda(int index, bool symbol) {
  if (index == 3) return symbol ? "\xE2\x82\xAC" : "EUR";
  return nullptr;
}

int MonedaIndice(const char* code) { return std::string(code) == "EUR" ? 3 : -1; }

TEnumTipoMagnitudes Mag(int m) { return TEnumTipoMagnitudes(m); }
TEnumUnidades U(int u) { return TEnumUnidades(u); }

class Units : public ::testing::Test {
 protected:
  void SetUp() override {
    g_settings.clear();
    TUnidadesEntorno e;
    e.LeeEntero = Lee;
    e.EscribeEntero = Escribe;
    e.TextoIdioma = Texto;
    e.MonedaTexto = Moneda;
    e.MonedaIndice = MonedaIndice;
    TUnidades::SetEntorno(e);
  }
  void TearDown() override { TUnidades::SetEntorno(TUnidadesEntorno()); }
  TUnidades u;
};

}  // namespace

// One row per magnitude: internal value, the user's unit, the shown value.
TEST_F(Units, ToTheUsersUnit) {
  struct Case { int mag, user; double internal, shown; double tol; } cases[] = {
      {1, -1, 1000, 1, 1e-12},                   // km by default
      {1, 12, 1609.370878864, 1, 1e-12},         // the system's mile
      {1, 13, 1853.32, 1, 1e-12},                // and nautical mile
      {2, -1, 123.4, 123.4, 1e-12},              // altitude in m
      {2, 14, 3.048, 10, 1e-12},
      {3, -1, 10, 36, 1e-12},                    // km/h
      {3, 27, 3.3333333333333335, 5, 1e-12},     // pace: min/km
      {3, 27, 0, 0, 0},                          // not infinite
      {4, -1, 2.5, 2.5, 1e-12},                  // vario: m/s
      {4, 24, 1, 196.8503937007874, 1e-9},       // ft/min
      {5, -1, 300, 26.85, 1e-12},                // degrees Celsius by default
      {5, 31, 300, 80.33, 1e-12},
      {5, 32, 300, 300, 0},
      {6, -1, -M_PI / 2, 270, 1e-12},            // angles wrapped into [0, 2 pi]
      {7, 51, 9.8, 1, 1e-12},                    // acceleration in g
      {17, -1, 2e6, 2, 1e-12},                   // area in km2
      {17, 114, 4046.8564224, 1, 1e-12},
      {23, -1, 4186, 1, 1e-12},                  // energy in kcal
      {35, -1, 101325, 1013.25, 1e-9},           // pressure in hPa
      {12, -1, 0.05, 5, 1e-12},                  // slope in %
      {15, -1, 90, 90, 0},                       // seconds, fixed
  };
  for (auto& c : cases) {
    g_settings.clear();
    if (c.user >= 0) u.Cambia_Default_Unit(Mag(c.mag), U(c.user));
    EXPECT_NEAR(u.Convierte_a_Usuario(c.internal, Mag(c.mag)), c.shown, c.tol) << "magnitude " << c.mag;
    if (c.mag != 6 && c.shown != 0) {
      EXPECT_NEAR(u.Convierte_a_Metrico(c.shown, Mag(c.mag)), c.internal, std::fabs(c.internal) * 1e-12 + c.tol)
          << "magnitude " << c.mag;
    }
  }
}

TEST_F(Units, TemperatureRules) {
  EXPECT_NEAR(u.Convierte(80.33, Mag(5), U(31), U(32)), 300, 1e-12);
  EXPECT_NEAR(u.Convierte(300, Mag(5), U(32), U(30)), 26.85, 1e-12);
  u.Cambia_Default_Unit(Mag(5), U(31));
  EXPECT_NEAR(u.Convierte_a_Metrico(20, Mag(5), 30), 293.15, 1e-12);  // whatever the user's unit
  EXPECT_NEAR(u.Convierte_a_K_Temp(80.33), 300, 1e-12);
  EXPECT_NEAR(u.Convierte_a_Usuario_Temp(300), 80.33, 1e-12);
  EXPECT_NEAR(u.KmH_a_ms(36), 10, 1e-12);
}

TEST_F(Units, SettingsAndFallbacks) {
  EXPECT_EQ(u.Unidad_Por_Defecto(Mag(1)), 11);
  EXPECT_EQ(u.Unidad_Por_Defecto(Mag(4)), 20);
  TUnidadesEntorno e = TUnidades::Entorno();
  e.unidad_vario_defecto = 25;
  TUnidades::SetEntorno(e);
  EXPECT_EQ(u.Unidad_Por_Defecto(Mag(4)), 25);
  u.Cambia_Default_Unit(Mag(1), U(13));
  EXPECT_EQ(g_settings["Units/Unidad_Distancia"], 3);  // stored minus the base
  EXPECT_EQ(u.Unidad_Por_Defecto(Mag(1)), 13);
  u.Cambia_Default_Unit(Mag(6), U(41));  // angles have no setting
  EXPECT_EQ(u.Unidad_Por_Defecto(Mag(6)), 40);
  EXPECT_EQ(u.Unidad_Por_Defecto(Mag(113)), 16);
  EXPECT_EQ(u.Unidad_Por_Defecto(Mag(999)), 0);
  EXPECT_EQ(u.Unidad_Internacional(Mag(5)), 32);
  EXPECT_EQ(u.Unidad_Standard_IGC(Mag(7)), 53);
  DString n;
  u.Nombre_Mag(Mag(55), n);
  EXPECT_STREQ(n.c_str(), "Error en la magnitud");
  u.Nombre_Mag(Mag(35), n);
  EXPECT_STREQ(n.c_str(), "Presion");
}

TEST_F(Units, NamesAndLookup) {
  EXPECT_STREQ(u.Nombre_Unidad(U(21)), "km/h");
  EXPECT_STREQ(u.Nombre_Unidad(U(40)), "deg");
  EXPECT_STREQ(u.Nombre_Unidad(U(203)), "\xE2\x82\xAC");
  EXPECT_STREQ(u.Nombre_Unidad_Combo(U(203)), "EUR");
  EXPECT_STREQ(u.Nombre_Unidad(U(999)), "");
  EXPECT_FALSE(u.Tiene_Unidad(U(81)));
  EXPECT_EQ(u.Busca_Unidad("kt"), 23);
  EXPECT_EQ(u.Busca_Unidad("KM/H"), 0);
  EXPECT_EQ(u.Busca_Unidad("mm"), 0);  // never looked up
  EXPECT_EQ(u.Busca_Unidad(""), 0);
  EXPECT_EQ(u.Busca_Unidad("6ft"), 15);
  EXPECT_EQ(u.Busca_Unidad_Cur("EUR"), 203);
  EXPECT_EQ(u.Busca_Unidad_Cur("XXX"), 0);
  std::string c = u.Nombre_Unidad(U(30));
  EXPECT_EQ(c.back(), 'C');
  EXPECT_EQ(u.Busca_Unidad(c.c_str()), 30);
  VectorS<TEnumUnidades> codes(4, 4);
  u.Rellena_Lista_Combo(codes, Mag(3));
  ASSERT_EQ(codes.Numero(), 4);
  EXPECT_EQ(codes[3], 27);
  VectorS<DString> names(4, 4);
  u.Rellena_Lista_Combo(names, Mag(35));
  ASSERT_EQ(names.Numero(), 3);
  EXPECT_STREQ(names[2].c_str(), "mbar");
}

TEST_F(Units, ReadingValuesWithUnits) {
  u.Cambia_Default_Unit(Mag(3), U(23));
  EXPECT_NEAR(u.Lee_String_Unit(Mag(3), DString("10 km/h")), 5.395722, 1e-6);
  EXPECT_NEAR(u.Lee_String_Unit(Mag(3), DString("12.5 KM/H")), 12.5, 0);  // names are case-sensitive
  u.Cambia_Default_Unit(Mag(3), U(21));
  EXPECT_NEAR(u.Lee_String_Unit(Mag(3), DString("10 km/h")), 10, 1e-12);
  EXPECT_NEAR(u.Lee_String_Unit(Mag(3), DString("12.5 k m / h")), 12.5, 1e-12);
  EXPECT_EQ(u.Lee_String_Unit(Mag(1), DString("+5 m")), 0);
  EXPECT_NEAR(u.Lee_String_Unit(Mag(1), DString("-2500m")), -2.5, 1e-12);
}

TEST_F(Units, TextAndDecimals) {
  EXPECT_STREQ(u.ValToString(-0.004, U(10), Mag(1)).c_str(), "0m");
  EXPECT_EQ(u.Decimales_Display(U(10), Mag(2)), 0);
  EXPECT_EQ(u.Decimales_Display(U(205), Mag(108)), 2);
  EXPECT_EQ(u.Decimales_Display(Mag(12)), 0);
  EXPECT_EQ(u.Decimales_Display(Mag(1)), 3);
  EXPECT_EQ(u.Cifras_Display(Mag(6)), 3);
  EXPECT_TRUE(TUnidades::IsMagnitudeString(Mag(29)));
  EXPECT_FALSE(TUnidades::IsMagnitudeNumeric(Mag(10)));
  EXPECT_TRUE(TUnidades::IsMagnitudeNumeric(Mag(115)));
}

TEST_F(Units, ConvenientLength) {
  struct Case { int user; double metres; double value; int unit; } cases[] = {
      {-1, 2000, 2000, 10}, {-1, 2100, 2.1, 11}, {12, 1609.370878864, 5280.088185, 14},
      {12, 3218.741757728, 2, 12}, {13, 100, 100 / 1853.32, 13}};
  for (auto& c : cases) {
    g_settings.clear();
    if (c.user >= 0) u.Cambia_Default_Unit(Mag(1), U(c.user));
    double v = c.metres;
    TEnumUnidades unit;
    DString text;
    u.Convierte_a_Longitud_Oportuna(v, unit, text, false, 0, true);
    EXPECT_NEAR(v, c.value, 1e-6) << c.metres;
    EXPECT_EQ(unit, c.unit);
  }
  double v = 2000;
  TEnumUnidades unit;
  DString text;
  g_settings.clear();
  u.Convierte_a_Longitud_Oportuna(v, unit, text, false, 0, true);
  EXPECT_STREQ(text.c_str(), "2000 m");
}

TEST_F(Units, NiceRounding) {
  struct Case { double in; int mode; double out; int digits; } cases[] = {
      {16, 1, 15, 2}, {74, 1, 75, 2}, {74, 4, 80, 0}, {0.5, 4, 0.6, 0}, {120, 1, 100, 0}, {0, 1, 0, 0}};
  for (auto& c : cases) {
    double v = c.in;
    int d = 4;
    TUnidades::Redondea_Valor_Oportuno(v, c.mode, d);
    EXPECT_NEAR(v, c.out, 1e-12) << c.in;
    EXPECT_EQ(d, c.digits) << c.in;
  }
  double v = 16;
  int d = 4;
  TUnidades::Redondea_Valor_Oportuno(v, 0, d);
  EXPECT_EQ(v, 16);
  EXPECT_EQ(d, 4);
}

// Field filters: the filter element's values and text form, and the
// validity tests of live values at their bounds.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "foundation/text/stringerr.h"
#include "model/fields/campos.h"
#include "model/fields/paramsretvalcampo.h"
#include "model/tree/filtercampos.h"

namespace {

TEST(FiltrosTest, ValidityTestsAtTheirBounds) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Caso {
    bool (*test)(const float&);
    float value;
    bool valid;
  } casos[] = {
      {filtroValidAltura, -450.0f, true},  {filtroValidAltura, 10000.0f, true},
      {filtroValidAltura, -450.1f, false}, {filtroValidAltura, 10000.1f, false},
      {filtroValidSpeed, 0.0f, true},      {filtroValidSpeed, -0.1f, false},
      {filtroValidSpeed, 100.0f, true},    {filtroValidSpeed, 100.1f, false},
      {filtroValidBearing, -20.0f, true},  {filtroValidBearing, 20.1f, false},
      {filtroValidPotencia, 0.0f, true},   {filtroValidPotencia, -0.01f, false},
      {filtroValidSlope, -1000.0f, true},  {filtroValidSlope, -1000.1f, false},
      {filtroValidVario, -1000.0f, true},  {filtroValidVario, -1001.0f, false},
      {filtroValidHRM, 30.9f, false},      {filtroValidHRM, 31.0f, true},
      {filtroValidHRM, 285.0f, true},      {filtroValidHRM, 285.1f, false},
      {filtroValidAltura, nan, false},     {filtroValidSpeed, nan, false},
      {filtroValidPotencia, nan, false},   {filtroValidHRM, nan, false},
  };
  for (const Caso& c : casos) EXPECT_EQ(c.test(c.value), c.valid) << c.value;
}

TValCampo Valor(double n, const char* text) {
  TValCampo v;
  v.SetDouble(n);
  v.text = text;
  return v;
}

TEST(FiltrosTest, ValuesGoToTheFirstFilterOfTheirField) {
  TFilterCampos f(nullptr);
  EXPECT_EQ(f.Tipo_Obj(), togFilterCampos);
  f.AnyadeCampo(110);
  f.AnyadeCampo(2700);
  EXPECT_TRUE(f.IsEmpty());
  EXPECT_EQ(std::string(f.ToString().c_str()), "");

  TStringErr err(eReported);
  TValCampo alt = Valor(1200.5, "1200.5"), name = Valor(0, "abc"), empty = Valor(7, "");
  EXPECT_TRUE(f.Modifica_Campo_Global2(110, alt, err));
  EXPECT_TRUE(f.Modifica_Campo_Global2(2700, name, err));
  EXPECT_FALSE(f.IsEmpty());
  EXPECT_EQ(std::string(f.ToString().c_str()), "110:1200.5;2700:0;");
  // A value without text ("--" or nothing typed) is no filter.
  EXPECT_TRUE(f.Modifica_Campo_Global2(2700, empty, err));
  EXPECT_EQ(std::string(f.ToString().c_str()), "110:1200.5;");

  TValCampo out = Valor(3, "keep");
  TParamsRetValCampo p;
  EXPECT_TRUE(f.Retorna_Val_Campo_Global2(110, out, p));
  EXPECT_EQ(std::string(out.text.c_str()), "1200.5");
  out = Valor(3, "keep");
  EXPECT_FALSE(f.Retorna_Val_Campo_Global2(999, out, p));
  EXPECT_EQ(std::string(out.text.c_str()), "keep");

  EXPECT_FALSE(f.Modifica_Campo_Global2(999, alt, err));
  EXPECT_NE(std::string(err.c_str()).find("TFilterCampos: Filter not found"), std::string::npos);

  f.Clear();
  EXPECT_TRUE(f.IsEmpty());
  EXPECT_EQ(std::string(f.ToString().c_str()), "");
  EXPECT_EQ(f.NumeroFiltros(), 2);
}

TEST(FiltrosTest, EditableFieldsSearchAndLists) {
  TFilterCampos f(nullptr);
  TFilterCampos other(nullptr);
  EXPECT_TRUE(f.Campo_Global_Editable(1));
  EXPECT_TRUE(f.Busca_Elemento_GPS(f));
  EXPECT_FALSE(f.Busca_Elemento_GPS(other));
  VectorP<TValCampo> list(1, 1, true);
  EXPECT_FALSE(f.Get_Lista_Campo(nullptr, 0, list));
}

}  // namespace

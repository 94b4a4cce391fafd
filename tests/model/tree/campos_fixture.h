#pragma once
// The set-up of the field-value tests: the program's language file in
// which line n of a section reads "<section> <n>" (the yes and no of
// "Windows" carry an '&' to be removed), unit settings of the test's own
// that start from their defaults, and an empty field registry.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "foundation/maths/units.h"
#include "foundation/runtime/language/idiomagps.h"
#include "model/fields/registro.h"
#include "tests/foundation/runtime/language/idioma_gps_file.h"
#include "tests/temp_folder.h"

// A text as a std::string, for comparisons.
inline std::string Txt(const DString& s) { return s.c_str(); }

class CamposTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static TempFolder dir;
    if (!IdiomaDefGPS.cargado) {
      idioma_gps_test::Overrides own;
      own["Windows"][7] = {"", "&Yes"};
      own["Windows"][8] = {"", "&No"};
      ASSERT_TRUE(idioma_gps_test::Load(dir / "idioma.def", own));
    }
  }

  void SetUp() override {
    saved_ = TUnidades::Entorno();
    Ajustes().clear();
    TUnidadesEntorno e;
    e.LeeEntero = [](const char* section, const char* key, int32_t def) {
      auto it = Ajustes().find(std::string(section) + "/" + key);
      return it == Ajustes().end() ? def : it->second;
    };
    e.EscribeEntero = [](const char* section, const char* key, int32_t value) {
      Ajustes()[std::string(section) + "/" + key] = value;
    };
    e.TextoIdioma = [](const char* section, int number) -> const char* {
      for (int i = 0; i < IdiomaDefGPS.sections.Numero(); ++i)
        if (std::string(IdiomaDefGPS.sections[i].name) == section) return IdiomaDefGPS.sections[i][number].c_str();
      return nullptr;
    };
    TUnidades::SetEntorno(e);
    Campos_DeleteGlobals();
  }
  void TearDown() override {
    Campos_DeleteGlobals();
    TUnidades::SetEntorno(saved_);
  }

  // The user's unit of a magnitude.
  static void UnidadUsuario(int magnitude, int unit) {
    Unidades.Cambia_Default_Unit(TEnumTipoMagnitudes(magnitude), TEnumUnidades(unit));
  }

 private:
  static std::map<std::string, int32_t>& Ajustes() {
    static std::map<std::string, int32_t> a;
    return a;
  }
  TUnidadesEntorno saved_;
};

#pragma once
// The set-up of the data-field tests: the program's language file in which
// line n of a section reads "<section> <n>" (so "Vuelos 26" is what text
// 26 of "Vuelos" shows), a settings object of the test's own in the home
// that ctest gives the program, and an empty registry for every test.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "model/config/config.h"
#include "model/fields/atributos.h"
#include "model/fields/registro.h"
#include "platform/folders.h"
#include "tests/foundation/runtime/language/idioma_gps_file.h"
#include "tests/temp_folder.h"

class FieldsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!IdiomaDefGPS.cargado) {
      ASSERT_TRUE(LoadLanguage());
    }
  }
  // Loads the language file with the given entries of its own.
  static bool LoadLanguage(const idioma_gps_test::Overrides& overrides = {}) {
    static TempFolder dir;
    return idioma_gps_test::Load(dir / "idioma.def", overrides);
  }

  void SetUp() override {
    // Each test starts from the settings' defaults.
    std::remove((platform::DataFolder() + "/gps.ini").c_str());
    config_ = std::make_unique<TConfig>();
    Config = config_.get();
    config_->Init();
    Campos_DeleteGlobals();
    Set_Modo_Prototipo(false);
  }
  void TearDown() override {
    Campos_DeleteGlobals();
    Set_Modo_Prototipo(false);
    Config = nullptr;
    config_.reset();
  }

  std::unique_ptr<TConfig> config_;
};

// The name of a field as a std::string, for comparisons.
inline std::string Name(TEnumCampo field, int form = 0) {
  DString t;
  return Nombre_Campo(field, t, form).c_str();
}

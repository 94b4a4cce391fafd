#pragma once
// The frames' tests: widgets need the application, and the texts come from
// the generated language file (line n of a section reads "<section> <n>"),
// with the result format given a real shape.

#include <gtest/gtest.h>

#include "tests/foundation/runtime/language/idioma_gps_file.h"
#include "tests/qt_app.h"
#include "tests/temp_folder.h"

class DialogsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    vornalis_test::WidgetApp();
    if (!IdiomaDefGPS.cargado) {
      static TempFolder dir;
      idioma_gps_test::Overrides texts;
      texts["VeduzIZU"][313] = {"", "%d of %d"};
      ASSERT_TRUE(idioma_gps_test::Load(dir / "idioma.def", texts));
    }
  }
};

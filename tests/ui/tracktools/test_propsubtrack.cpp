// The sub-track window follows the controller's interval and is named by
// the program-wide pointer only while it lives.

#include <gtest/gtest.h>

#include "controller/core/visor.h"
#include "tests/qt_app.h"
#include "ui/tracktools/propsubtrack.h"

TEST(PropSubtrack, ShowsTheIntervalAgainWhenToldAndIsNamedWhileItLives) {
  vornalis_test::WidgetApp();
  TVisor_Vornaliswin visor;
  {
    TForm_Propiedades_Subtrack w;
    EXPECT_EQ(Form_Propiedades_Subtrack, &w);
    w.Activa(visor);
    EXPECT_EQ(w.Texto(), "-") << "no interval chosen";
    visor.intervaloSubtrack.intervalo = TIntervalTempsUTC(TTemps64_UTC(1000.0), TTemps64_UTC(2000.0));
    visor.intervaloSubtrack.inicio = 1.5f;
    visor.intervaloSubtrack.fin = 4.2f;
    EXPECT_EQ(w.Texto(), "-") << "nothing changes until it is told";
    w.Actualiza();
    EXPECT_EQ(w.Texto(), "1.5 - 4.2");
  }
  EXPECT_EQ(Form_Propiedades_Subtrack, nullptr);
}

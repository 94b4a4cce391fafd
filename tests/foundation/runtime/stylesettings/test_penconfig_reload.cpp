// A pen setting read again gives up the GDI pen made from its old text.
#include "foundation/drawing/idc.h"
#include "foundation/runtime/settings/configuracion.h"
#include "foundation/runtime/stylesettings/fontpenconfig.h"
#include "tests/foundation/runtime/settings/settings_test_env.h"

using namespace settings_test;

namespace {

class PenReloadTest : public SettingsTest {};

TEST_F(PenReloadTest, ReReadPenMakesANewGdiPen) {
  HPEN probe = platform::gdi::CreatePen(0, 1, 0);
  if (!probe) GTEST_SKIP() << "GDI pens not built yet";
  platform::gdi::DeleteObject(probe);

  WriteFile(Path("p.ini"), "[S]\r\npen=0x0000FF,3,0,x\r\n");
  TConfiguracion store(Path("p.ini").c_str(), 0);
  store.Init();
  const int pens = IDC::numPens;
  {
    TPenConfig config(true, "S", "pen", store, "@");
    TPenIG* pen = config.get();
    pen->LoadGDI();
    ASSERT_NE(pen->handle, nullptr);
    EXPECT_EQ(IDC::numPens, pens + 1);

    ASSERT_TRUE(store.SetValorStr("S", "pen", "0x00FF00,2,0,x", true));
    config.AsVar()->ReInit();
    pen = config.get();
    EXPECT_EQ(pen->color.valor, 0x00FF00u);
    // The old pen drew the old colour: it must not be selected again.
    EXPECT_EQ(pen->handle, nullptr);
    EXPECT_FALSE(pen->created);
    EXPECT_EQ(IDC::numPens, pens);
    pen->LoadGDI();
  }
  EXPECT_EQ(IDC::numPens, pens);
}

}  // namespace

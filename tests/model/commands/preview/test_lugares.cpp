// The places bar of the file dialogs.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "foundation/runtime/language/idiomagps.h"
#include "model/commands/preview/lugares.h"
#include "model/config/config.h"
#include "tests/foundation/runtime/language/idioma_gps_file.h"
#include "tests/scoped_env.h"
#include "tests/temp_folder.h"

namespace {

std::vector<std::string> S(const std::vector<DString>& v) {
  std::vector<std::string> out;
  for (const DString& d : v) out.emplace_back(d.c_str());
  return out;
}

class Places : public ::testing::Test {
 protected:
  TempFolder dir;
  ScopedEnv xdg{"XDG_CONFIG_HOME", dir.path().c_str()};

  static void SetUpTestSuite() {
    static TempFolder lang;
    if (!IdiomaDefGPS.cargado) {
      ASSERT_TRUE(idioma_gps_test::Load(lang / "idioma.def"));
    }
  }
  void SetUp() override {
    std::ofstream(dir / "user-dirs.dirs") << "XDG_DESKTOP_DIR=\"/srv/desk\"\nXDG_DOCUMENTS_DIR=\"/srv/docs\"\n";
  }
  void TearDown() override { Config = nullptr; }
};

TEST_F(Places, DesktopAndDocumentsComeBeforeTheFoldersOfTheKind) {
  auto config = std::make_unique<TConfig>();
  Config = config.get();
  config->Init();
  config->Data3.SetValorStr("/data/one;/data/two", false);
  config->Maps4.SetValorStr("/maps/a", false);
  struct Row {
    ETipoArchivo kind;
    std::vector<std::string> places;
  } rows[] = {
      {taTracks, {"/srv/desk", "/srv/docs/Vornalis", "/data/one", "/data/two"}},
      {taMapas, {"/srv/desk", "/srv/docs/Vornalis", "/maps/a"}},
  };
  for (const Row& r : rows) EXPECT_EQ(S(Lugares_Dialogo(r.kind)), r.places) << r.kind;
}

TEST_F(Places, AnEmptyFolderListKeepsTheDialogsOwnPlaces) {
  EXPECT_TRUE(Lugares_De_Carpetas("").empty());
  EXPECT_TRUE(Lugares_De_Carpetas(" ; ;").empty());
  EXPECT_EQ(S(Lugares_De_Carpetas(" /a ;;/b")), (std::vector<std::string>{"/srv/desk", "/srv/docs/Vornalis", "/a", "/b"}));
}

}  // namespace

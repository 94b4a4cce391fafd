// Loading the program-wide command lists at start: each list reads its
// file, and a key list with a shortcut that typing needs is reported.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "controller/core/visor.h"
#include "foundation/files/nom_fitx.h"
#include "foundation/runtime/version.h"
#include "model/commands/lista/vectorcomandas.h"
#include "model/config/config.h"
#include "platform/folders.h"
#include "tests/foundation/runtime/contador_reportes.h"
#include "tests/temp_folder.h"

namespace {

namespace fs = std::filesystem;

class VisorMenus : public TVisor_Vornalis {
 public:
  void OnEventoGPS(long long, long long) override {}
};

void EscribirLista(const std::string& path, const std::string& text) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// A program folder with the Terv edition's shipped lists and nothing in the
// data folder.
class CargaMenus : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(prog_.ok());
    fs::remove_all(platform::DataFolder());
    TStringNomFitx::DeleteGlobals();
    TStringNomFitx::Set_this_Path_Exe((prog_.path() + "/Vornalis").c_str());
    config_ = std::make_unique<TConfig>();
    Config = config_.get();
    config_->Init();
    config_->ProgrammType = 1;
    SetVersionPrograma100(894);
    EscribirLista(prog_ / "Buttons_Terv/mainT.cxml", R"(<Menu version="894"><Item command="101"/></Menu>)");
  }
  void TearDown() override {
    SetVersionPrograma100(0);
    Config = nullptr;
    config_.reset();
    TStringNomFitx::DeleteGlobals();
  }

  TempFolder prog_;
  std::unique_ptr<TConfig> config_;
};

TEST_F(CargaMenus, ListsAreReadAndABadShortcutIsReported) {
  EscribirLista(prog_ / "Buttons_Terv/keysT.cxml",
           R"(<Menu version="894"><Item command="102" shortcut="16449"/><Item command="104" shortcut="65"/></Menu>)");
  VisorMenus visor;
  ContadorReportes reportes(0);
  visor.Carga_Menus();
  TVectorComandas* main = GetVectorComandas_porTipo(tcMain);
  ASSERT_NE(main, nullptr);
  ASSERT_EQ(main->Numero(), 1);
  EXPECT_EQ(static_cast<int>((*main)[0].comanda), 101);
  ASSERT_EQ(GetVectorComandas_porTipo(tcTeclas)->Numero(), 2);
  EXPECT_EQ(reportes.n(), 1);
}

TEST_F(CargaMenus, GoodShortcutsReportNothing) {
  EscribirLista(prog_ / "Buttons_Terv/keysT.cxml", R"(<Menu version="894"><Item command="102" shortcut="16449"/></Menu>)");
  VisorMenus visor;
  ContadorReportes reportes(0);
  visor.Carga_Menus();
  EXPECT_EQ(GetVectorComandas_porTipo(tcTeclas)->Numero(), 1);
  EXPECT_EQ(reportes.n(), 0);
}

}  // namespace

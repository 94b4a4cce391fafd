// The constant settings of gpsConst.ini, with the data folder and the
// program folder pointed at private folders.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "foundation/files/nom_fitx.h"
#include "model/config/configconst.h"
#include "tests/temp_folder.h"

namespace {

class ConstSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(datos_.ok() && programa_.ok());
    antesDatos_ = TStringNomFitx::Ret_Path_AppData().c_str();
    antesPrograma_ = TStringNomFitx::Ret_Path_Exe().c_str();
    TStringNomFitx::Set_this_Path_de_AppData(datos_.path().c_str(), false);
    TStringNomFitx::Set_this_Path_Exe((programa_.path() + "/Vornalis").c_str());
  }
  void TearDown() override {
    TStringNomFitx::Set_this_Path_de_AppData(antesDatos_.c_str(), false);
    TStringNomFitx::Set_this_Path_Exe((antesPrograma_ + "/Vornalis").c_str());
  }
  static void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  }

  TempFolder datos_, programa_;
  std::string antesDatos_, antesPrograma_;
};

TEST_F(ConstSettings, WithoutAnyFileEveryConstantKeepsItsDefault) {
  TConfigConst c;
  c.Init();
  EXPECT_STREQ(c.FileName().c_str(), (datos_ / "gpsConst.ini").c_str());
  EXPECT_STREQ(c.productId.c_str(), "undefined_product");
  EXPECT_STREQ(c.packageName.c_str(), "undefined_package");
  EXPECT_TRUE(bool(c.useVoices));
  EXPECT_TRUE(bool(c.useVoicesInTar));
  EXPECT_FALSE(bool(c.useBuzzer));
  EXPECT_STREQ(c.voicesExtension.c_str(), "wav");
  EXPECT_STREQ(c.mpu9250Axis.c_str(), "x,y,z");
  EXPECT_EQ(int(c.screenPpi), 96);
  EXPECT_EQ(float(c.millimetersPerMpa), 5.2438707f);
  EXPECT_STREQ(c.uiPageInitialSteps.c_str(), "stepShowPageIdioma:first,stepShowWelcomePage:first");
  EXPECT_STREQ(c.InitialBackgroundProcesses.c_str(), "");
  EXPECT_EQ(c.NumElems(), 17);
}

// Four constants live in "Windows", the other thirteen in "General": the
// same keys in the wrong section are not read.
TEST_F(ConstSettings, SectionsOfTheConstants) {
  Write(datos_ / "gpsConst.ini",
        "[General]\r\nscreenPpi=200\r\nuseBuzzer=1\r\nproductId=p1\r\nuiPageInitialSteps=g\r\n"
        "[Windows]\r\nscreenPpi=120\r\nmillimetersPerMpa=2.5\r\nuiPageInitialSteps=w\r\n"
        "InitialBackgroundProcesses=bg\r\nuseVibration=1\r\n");
  TConfigConst c;
  c.Init();
  EXPECT_EQ(int(c.screenPpi), 120);
  EXPECT_EQ(float(c.millimetersPerMpa), 2.5f);
  EXPECT_STREQ(c.uiPageInitialSteps.c_str(), "w");
  EXPECT_STREQ(c.InitialBackgroundProcesses.c_str(), "bg");
  EXPECT_TRUE(bool(c.useBuzzer));
  EXPECT_STREQ(c.productId.c_str(), "p1");
  EXPECT_FALSE(bool(c.useVibration));
}

TEST_F(ConstSettings, SideFileInTheProgramFolderAndTheFileThatWinsOverIt) {
  Write(programa_ / "gpsConst.default", "[General]\r\nuseBuzzer=1\r\nuseVoices=0\r\n");
  {
    TConfigConst c;
    c.Init();
    EXPECT_TRUE(bool(c.useBuzzer));
    EXPECT_FALSE(bool(c.useVoices));
  }
  Write(datos_ / "gpsConst.ini", "[General]\r\nuseBuzzer=0\r\n");
  TConfigConst c;
  c.Init();
  EXPECT_FALSE(bool(c.useBuzzer));
  EXPECT_FALSE(bool(c.useVoices));  // the key the file lacks still comes from the side file
}

TEST_F(ConstSettings, ConstantsReadBeforeInitAreReadAgainAfterIt) {
  TConfigConst c;
  EXPECT_STREQ(c.voicesExtension.c_str(), "wav");
  Write(datos_ / "gpsConst.ini", "[General]\r\nvoicesExtension=ogg\r\n");
  c.Init();
  EXPECT_STREQ(c.voicesExtension.c_str(), "ogg");
}

TEST_F(ConstSettings, SecondInitDoesNothingAndReInitReadsTheFileAgain) {
  TConfigConst c;
  c.Init();
  EXPECT_STREQ(c.voicesExtension.c_str(), "wav");
  Write(datos_ / "gpsConst.ini", "[General]\r\nvoicesExtension=mp3\r\n");
  c.Init();
  EXPECT_STREQ(c.voicesExtension.c_str(), "wav");
  c.ReInit();
  EXPECT_STREQ(c.voicesExtension.c_str(), "mp3");
  EXPECT_TRUE(c.Inicializado());
}

}  // namespace

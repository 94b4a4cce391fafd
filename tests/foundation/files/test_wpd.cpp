// The portable-device back end over a device layer of the test's own.
#include "files_test_util.h"
#include "foundation/files/fichero_qor_wpd.h"
#include "mtp_fake.h"

namespace {

class WpdTest : public ::testing::Test {
 protected:
  FakeMtpLayer layer;
  FakeMtpUnit phone;
  TempDir tmp;
  void SetUp() override {
    phone.friendly = phone.rootName = "Phone";
    const std::string card = phone.Storage("Card", 4, 12345);
    phone.Storage("Internal", 3, 99);
    const std::string music = phone.Add(card, "Music", true);
    phone.Add(music, "song.txt", false, std::string(2500, 'a'));
    layer.bus.attached = {{"usb:1", &phone}};
    TFicheroQOR_wpd::Registra();
  }
  void TearDown() override { TFicheroQOR::QuitaBackEnd("wpd"); }
  const std::string& Data(const char* path) { return phone.objs[phone.At(path)].data; }
};

TEST_F(WpdTest, ReadsAndRefusesWrites) {
  EXPECT_FALSE(TFicheroQOR_wpd::Smell(TStringNomFitx("wpd:\\Phone\\x")));
  EXPECT_TRUE(TFicheroQOR_wpd::Smell(TStringNomFitx("WPD:\\Phone\\x")));
  {
    TFicheroQOR f;
    TStringErr_i err;
    ASSERT_TRUE(f.Abre(TStringNomFitx("WPD:\\Phone\\Card\\Music\\song.txt"), FQ_READ | FQ_BINARY, &err));
    EXPECT_EQ(f.FileSize64(), 2500);
    char b[10];
    EXPECT_TRUE(f.LeeBytes(b, 10));
    EXPECT_EQ(b[9], 'a');
  }
  // Closing after a partial read has read the rest: 1 read, then 1000-byte blocks.
  EXPECT_EQ(phone.reads, 1 + 3);
  EXPECT_EQ(phone.released, 1);
  {
    // An existing file opened for writing is a read stream.
    TFicheroQOR f;
    ASSERT_TRUE(f.Abre(TStringNomFitx("WPD:/Phone/Card/Music/song.txt"), FQ_WRITE | FQ_BINARY));
    EXPECT_FALSE(f.GuardaBytes("x", 1));
  }
  struct Case {
    const char* path;
    const char* text;
  } cases[] = {
      {"WPD:/Phone/Card/Music/new.txt", "Error, cannot create files with TFicheroQOR in a MTP device"},
      {"WPD:/Phone/Card/NoFolder/new.txt", "fileNot Found"},
      {"WPD:/Tablet/Card/new.txt", "Device not found "},
  };
  for (const auto& c : cases) {
    TFicheroQOR f;
    TStringErr_i err;
    EXPECT_FALSE(f.Abre(TStringNomFitx(c.path), FQ_WRITE | FQ_BINARY, &err)) << c.path;
    EXPECT_STREQ(err.c_str(), c.text) << c.path;
  }
  TFicheroQOR f;
  TStringErr_i err;
  EXPECT_FALSE(f.Abre(TStringNomFitx("WPD:/Phone/Card/Music"), FQ_READ | FQ_BINARY, &err));
  EXPECT_NE(std::string(err.c_str()).find("Error reading MTP file: WPD:/Phone/Card/Music  id="), std::string::npos);
}

TEST_F(WpdTest, ExistenceCopyDeleteAndFolders) {
  EXPECT_TRUE(TFicheroQOR_wpd::Verifica_Existencia_Archivo(TStringNomFitx("WPD:/Phone/Card/Music/song.txt")));
  EXPECT_FALSE(TFicheroQOR_wpd::Verifica_Existencia_Carpeta(TStringNomFitx("WPD:/Phone/Card/Music/song.txt")));
  EXPECT_TRUE(TFicheroQOR_wpd::Verifica_Existencia_Carpeta(TStringNomFitx("WPD:\\Phone")));
  EXPECT_FALSE(TFicheroQOR_wpd::Verifica_Existencia_Carpeta(TStringNomFitx("WPD:\\Tablet")));
  EXPECT_FALSE(TFicheroQOR_wpd::Verifica_Existencia_Archivo(TStringNomFitx("/tmp")));

  WriteFile(tmp("n.txt"), B("new data"));
  TStringErr_i err;
  ASSERT_TRUE(TFicheroQOR_wpd::CopyToDevice(TStringNomFitx(tmp("n.txt").c_str()),
                                            TStringNomFitx("WPD:/Phone/Card/Music/song.txt"), nullptr, err));
  EXPECT_EQ(Data("Card/Music/song.txt"), "new data");
  EXPECT_EQ(TFicheroQOR_wpd::GetFileSize(TStringNomFitx("WPD:/Phone/Card/Music/song.txt")), 8);
  EXPECT_FALSE(TFicheroQOR_wpd::CopyToDevice(TStringNomFitx(tmp("n.txt").c_str()),
                                             TStringNomFitx("WPD:/Phone/Card/None/x.txt"), nullptr, err));
  EXPECT_STREQ(err.c_str(), "Device path does not exist: WPD:/Phone/Card/None");
  phone.failDelete = true;
  EXPECT_FALSE(TFicheroQOR_wpd::CopyToDevice(TStringNomFitx(tmp("n.txt").c_str()),
                                             TStringNomFitx("WPD:/Phone/Card/Music/song.txt"), nullptr, err));
  EXPECT_STREQ(err.c_str(), "Fails deleting previous file for overwrite");
  phone.failDelete = false;

  EXPECT_TRUE(TFicheroQOR_wpd::Crea_Carpeta(TStringNomFitx("WPD:/Phone/Card/Maps"), err));
  EXPECT_TRUE(TFicheroQOR_wpd::Verifica_Existencia_Carpeta(TStringNomFitx("WPD:/Phone/Card/Maps")));
  EXPECT_FALSE(TFicheroQOR_wpd::Crea_Carpeta(TStringNomFitx("WPD:/Phone/Card/A/B"), err));
  EXPECT_TRUE(TFicheroQOR_wpd::Delete_File(TStringNomFitx("WPD:/Phone/Card/Music/song.txt")));
  EXPECT_FALSE(TFicheroQOR_wpd::Verifica_Existencia_Archivo(TStringNomFitx("WPD:/Phone/Card/Music/song.txt")));
}

TEST_F(WpdTest, StorageQueries) {
  // Asked of the storage the path lies on, present or not below it.
  EXPECT_EQ(TFicheroQOR_wpd::Obten_Espacio_Disponible(TStringNomFitx("WPD:\\Phone\\Card\\Music\\a\\b.txt")), 12345);
  EXPECT_EQ(TFicheroQOR_wpd::Obten_Espacio_Disponible(TStringNomFitx("WPD:/Phone/Internal/")), 99);
  EXPECT_EQ(TFicheroQOR_wpd::Obten_Espacio_Disponible(TStringNomFitx("WPD:/Tablet/Card/x")), 0);

  EXPECT_TRUE(TFicheroQOR_wpd::IsRemovableUnit(TStringNomFitx("WPD:/Phone/Card/Music")));
  EXPECT_FALSE(TFicheroQOR_wpd::IsRemovableUnit(TStringNomFitx("WPD:/Phone/Internal")));
  EXPECT_FALSE(TFicheroQOR_wpd::IsRemovableUnit(TStringNomFitx("WPD:/Phone/Nowhere")));

  TStringNomFitx unit;
  ASSERT_TRUE(TFicheroQOR_wpd::GetUnitPath(TStringNomFitx("WPD:/Phone/Card/Music/new/deeper/"), unit));
  EXPECT_STREQ(unit.c_str(), "WPD:/Phone/Card");
  EXPECT_FALSE(TFicheroQOR_wpd::GetUnitPath(TStringNomFitx("WPD:/Tablet/Card/x"), unit));

  DString name = "kept";
  EXPECT_FALSE(TFicheroQOR_wpd::GetDevice_FName(TStringNomFitx("WPD:/Tablet/x"), name));
  EXPECT_STREQ(name.c_str(), "kept");
  EXPECT_TRUE(TFicheroQOR_wpd::GetDevice_FName(TStringNomFitx("WPD:/Phone/Card"), name));
  EXPECT_STREQ(name.c_str(), "Phone");
}

TEST(WpdNoDeviceTest, LibmtpWithoutDevicesFindsNothing) {
  DString id;
  TStringErr_i err;
  EXPECT_EQ(MtpDevices().FullPathTo_FileID(TStringNomFitx("WPD:/NoSuchPhone/Card/a.txt"), id, err), nullptr);
  EXPECT_STREQ(err.c_str(), "Device not found ");
  EXPECT_EQ(MtpDevices().BuscaDev_per_fName("NoSuchPhone"), nullptr);
  EXPECT_FALSE(TFicheroQOR_wpd::Verifica_Existencia_Carpeta(TStringNomFitx("WPD:/NoSuchPhone")));
}

}  // namespace

// The program's folders, temporary names and path short forms. The data
// and configuration folders are redirected into a private temporary folder.

#include <sys/stat.h>

#include "files_test_util.h"
#include "foundation/files/nom_fitx.h"
#include "platform/folders.h"

namespace {

class Folders : public ::testing::Test {
 protected:
  TempDir tmp;
  std::string oldData, oldConfig;
  bool hadData = false, hadConfig = false;

  void SetUp() override {
    if (const char* d = getenv("XDG_DATA_HOME")) hadData = true, oldData = d;
    if (const char* c = getenv("XDG_CONFIG_HOME")) hadConfig = true, oldConfig = c;
    setenv("XDG_DATA_HOME", tmp("data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", tmp("config").c_str(), 1);
    TStringNomFitx::DeleteGlobals();
  }
  void TearDown() override {
    TStringNomFitx::DeleteGlobals();
    if (hadData) setenv("XDG_DATA_HOME", oldData.c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
    if (hadConfig) setenv("XDG_CONFIG_HOME", oldConfig.c_str(), 1);
    else unsetenv("XDG_CONFIG_HOME");
  }
  std::string DataFolder() const { return tmp("data") + "/Vornalis"; }
};

TEST_F(Folders, DataFolderIsPrivateAndHoldsTemp) {
  TStringNomFitx p("gps.ini");
  ASSERT_TRUE(p.Set_Path_AppData());
  EXPECT_EQ(S(p), DataFolder() + "/gps.ini");
  struct stat st;
  ASSERT_EQ(stat(DataFolder().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);

  TStringNomFitx t("x.tmp");
  t.Set_Path_Temp();
  EXPECT_EQ(S(t), DataFolder() + "/temp/x.tmp");
  ASSERT_EQ(stat((DataFolder() + "/temp").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_EQ(S(TStringNomFitx::Ret_Path_Temp()), DataFolder() + "/temp");
}

TEST_F(Folders, DataFolderThatCannotBeMadeFallsBackToTheProgramFolder) {
  WriteFile(tmp("data"), B("a file, not a folder"));
  TStringNomFitx p("gps.ini");
  EXPECT_TRUE(p.Set_Path_AppData());
  EXPECT_EQ(S(p), platform::ProgramFolder() + "/gps.ini");
}

TEST_F(Folders, TemporaryNamesAreMadeNotGuessed) {
  TStringNomFitx f, g;
  TStringErr_i err;
  ASSERT_TRUE(f.SetTempFile(&err));
  ASSERT_TRUE(g.SetTempFile(&err));
  EXPECT_NE(S(f), S(g));
  EXPECT_EQ(S(f.npath()), DataFolder() + "/temp");
  EXPECT_TRUE(f.FileStartsWith("ctf"));
  struct stat st;
  ASSERT_EQ(stat(f.c_str(), &st), 0);  // it exists, so nobody else can take the name
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(st.st_size, 0);

  TStringNomFitx d;
  ASSERT_TRUE(d.SetTempPath());
  EXPECT_EQ(d.Ultimo_Caracter(), '/');
  EXPECT_TRUE(Exists(d.c_str()));
}

TEST_F(Folders, SlotsAndPlacing) {
  TStringNomFitx::Set_this_Path_MyDocuments("/docs/");
  EXPECT_EQ(S(TStringNomFitx::Ret_Path_MyDocs()), "/docs");
  TStringNomFitx::Set_this_Path_MyDocuments("C:\\");
  EXPECT_EQ(S(TStringNomFitx::Ret_Path_MyDocs()), "C:\\");

  TStringNomFitx::Set_this_Path_Exe("/opt/vornalis/bin/../lib/Vornalis");
  EXPECT_EQ(S(TStringNomFitx::Ret_Path_Exe()), "/opt/vornalis/lib");
  TStringNomFitx a("a.dll");
  a.Set_Path_ExeD("plugins");
  EXPECT_EQ(S(a), "/opt/vornalis/lib/plugins/a.dll");
  TStringNomFitx b("/x/y.so");
  EXPECT_TRUE(b.Set_Path_AppLib());  // no library folder: the data folder
  EXPECT_EQ(S(b), DataFolder() + "/y.so");
}

TEST_F(Folders, ShortFormsAndMacros) {
  TStringNomFitx p("/home/u/x");
  EXPECT_FALSE(p.ReducePath(DString(""), "Docs"));
  EXPECT_FALSE(p.ReducePath(DString("/home"), ""));
  EXPECT_FALSE(p.CodificaNomFitx());  // no main application folder yet
  EXPECT_EQ(S(p), "/home/u/x");

  TStringNomFitx::Set_this_Path_MyDocuments("/home/u/Documents");
  TStringNomFitx::Set_this_Path_Temp("/var/tmp/v");
  TStringNomFitx::Set_this_Path_Main_App("/opt/app");
  struct {
    const char* full;
    const char* reduced;
  } cases[] = {
      {"/home/u/documents/t.gpx", "Docs/t.gpx"},
      {"/home/u/Documents2/t.gpx", "Docs2/t.gpx"},  // a text prefix, not a folder
      {"/var/tmp/v/a.bin", "Temp/a.bin"},
      {"/opt/app/maps/m.rmap", "App/maps/m.rmap"},
  };
  for (const auto& c : cases) {
    TStringNomFitx q(c.full);
    EXPECT_TRUE(q.ReducePathUser()) << c.full;
    EXPECT_EQ(S(q), c.reduced);
    EXPECT_TRUE(q.ExpandePathUser());
    EXPECT_TRUE(TStringNomFitx(S(q).c_str()) == TStringNomFitx(c.full)) << S(q);
  }
  TStringNomFitx m("/opt/app/maps/m.rmap;/opt/app/x");
  EXPECT_TRUE(m.CodificaNomFitx());
  EXPECT_EQ(S(m), "$(VornalisApp)/maps/m.rmap;$(VornalisApp)/x");
  EXPECT_TRUE(m.DescodificaNomFitx());
  EXPECT_EQ(S(m), "/opt/app/maps/m.rmap;/opt/app/x");
}

TEST_F(Folders, StandardFoldersFromTheUserDirs) {
  mkdir(tmp("config").c_str(), 0700);
  WriteFile(tmp("config/user-dirs.dirs"), B("# comment\nXDG_DOCUMENTS_DIR=\"" + tmp("Dokumente") + "\"\n"));
  DString path, display;
  ASSERT_TRUE(TStringNomFitx::GetStandardFolderPath(5, path, display));
  EXPECT_EQ(S(path), tmp("Dokumente") + "/Vornalis");
  EXPECT_EQ(S(display), "Dokumente");
  EXPECT_FALSE(Exists(S(path)));  // nothing is created
  EXPECT_FALSE(TStringNomFitx::GetStandardFolderPath(999, path, display));
  EXPECT_FALSE(TStringNomFitx::GetSystemDownloadsPath(path));
  TStringNomFitx d("t.gpx");
  d.Set_Path_Docs();
  EXPECT_EQ(S(d), tmp("Dokumente") + "/Vornalis/t.gpx");
}

}  // namespace

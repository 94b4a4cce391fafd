// Folder macros: "$(VornalisMaps)/alps.rmap" and kin, expanded at the start
// of a path and coded from the longest matching folder.
#include <gtest/gtest.h>

#include <string>

#include "tests/model/config/folder_home.h"

namespace macros_test {

using folder_test::DataFolder;
using folder_test::DocsFolder;
using folder_test::ProgramFolder;
using folder_test::S;

class Macros : public folder_test::FolderHome {
 protected:
  void SetUp() override {
    FolderHome::SetUp();
    Start();
  }
  std::string Decoded(const char* text, bool expanded) {
    TStringNomFitx p(text);
    EXPECT_EQ(cfg().Decodifica_MacrosVornalis(p), expanded) << text;
    return S(p.c_str());
  }
  std::string Coded(const std::string& text, bool coded) {
    TStringNomFitx p(text.c_str());
    EXPECT_EQ(cfg().Codifica_MacrosVornalis(p), coded) << text;
    return S(p.c_str());
  }
  std::string Docs(const char* rest) { return DocsFolder() + rest; }
};

TEST_F(Macros, FolderOfEachMacro) {
  const std::string temp = S(TStringNomFitx::Ret_Path_Temp().c_str());
  const std::string data = Docs("data");
  const std::string expected[TConfig::kNumMacros] = {
      ProgramFolder() + "/symbols", ProgramFolder(), DataFolder(), data, data, data, Docs("maps"), data,
      Docs("Radars"), ProgramFolder() + "/KeltraData/POI", temp + "/Radars", Docs("").substr(0, Docs("").size() - 1),
      "",  // no main application folder set
      "",  // no system downloads folder here
      data, temp,
      "",  // no SD card known
      ""};
  for (int i = 0; i < TConfig::kNumMacros; ++i)
    EXPECT_EQ(S(cfg().GetMacroRealDir(i).c_str()), expected[i]) << TConfig::kMacros[i];
  EXPECT_STREQ(TConfig::kMacros[TConfig::kNumMacros], "");
  EXPECT_EQ(S(cfg().GetMacroRealDir(TConfig::kNumMacros).c_str()), "");
  EXPECT_EQ(S(cfg().GetMacroRealDir(-1).c_str()), "");

  TStringNomFitx::Set_this_Path_SD("/media/sd");
  TStringNomFitx::Set_this_Path_Main_App("/opt/app/");
  EXPECT_EQ(S(cfg().GetMacroRealDir(16).c_str()), "/media/sd");
  EXPECT_EQ(S(cfg().GetMacroRealDir(12).c_str()), "/opt/app");
}

TEST_F(Macros, OnlyALeadingMacroOfTheTableExpands) {
  EXPECT_EQ(Decoded("$(VornalisMaps)\\alps.rmap", true), Docs("maps/alps.rmap"));
  EXPECT_EQ(Decoded("$(VornalisMaps)/a;$(VornalisMaps)/b", true), Docs("maps/a;") + Docs("maps/b"));
  EXPECT_EQ(Decoded("$(Vornalis)/x", true), ProgramFolder() + "/x");
  for (const char* unchanged : {"$(vornalismaps)/alps.rmap", "/x/$(VornalisMaps)/a", "$(SystemDownloads)/f.zip",
                                "$(VornalisSD)/x", "$(VornalisAppMain)/x", "$(Unknown)/x", "", "$", "$("})
    EXPECT_EQ(Decoded(unchanged, false), unchanged);
}

TEST_F(Macros, LongestFolderIsCodedAndTiesGoToTheFirst) {
  EXPECT_EQ(Coded(Docs("data/t.gpx"), true), "$(VornalisTracks)/t.gpx");
  EXPECT_EQ(Coded(Docs("maps/alps.rmap"), true), "$(VornalisMaps)/alps.rmap");
  EXPECT_EQ(Coded(Docs("maps/../data/t.gpx"), true), "$(VornalisTracks)/t.gpx");
  EXPECT_EQ(Coded(ProgramFolder() + "/symbols/a.png", true), "$(VornalisSymbols)/a.png");
  EXPECT_EQ(Coded(DataFolder() + "/temp/x.trk", true), "$(VornalisTracksTmp)/x.trk");
  // A folder name that only begins like a macro folder still codes, and
  // comes back the same.
  const std::string twin = DocsFolder().substr(0, DocsFolder().size() - 1) + "2/x.wpt";
  const std::string coded = Coded(twin, true);
  EXPECT_EQ(coded, "$(VornalisMyDocs)2/x.wpt");
  EXPECT_EQ(Decoded(coded.c_str(), true), twin);
  // Another letter case, or no known folder: unchanged.
  std::string upper = Docs("maps/a.rmap");
  for (char& c : upper) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
  EXPECT_EQ(Coded(upper, false), upper);
  EXPECT_EQ(Coded("/elsewhere/a.rmap", false), "/elsewhere/a.rmap");
  DString plain(Docs("data/../maps/a.rmap").c_str());
  EXPECT_TRUE(cfg().Codifica_MacrosVornalis(plain));  // the text form resolves no ".."
  EXPECT_EQ(S(plain.c_str()), "$(VornalisTracks)/../maps/a.rmap");
}

TEST_F(Macros, EveryCodedPathExpandsBack) {
  for (int i = 0; i < TConfig::kNumMacros; ++i) {
    const DString folder = cfg().GetMacroRealDir(i);
    if (folder.IsEmpty()) continue;
    const std::string path = S(folder.c_str()) + "/sub/f.x";
    TStringNomFitx p(path.c_str());
    ASSERT_TRUE(cfg().Codifica_MacrosVornalis(p)) << path;
    ASSERT_TRUE(cfg().Decodifica_MacrosVornalis(p)) << S(p.c_str());
    EXPECT_EQ(S(p.c_str()), path);
  }
}

TEST_F(Macros, RootFolderIsNeverCoded) {
  cfg().Maps4 = "/";
  EXPECT_EQ(S(cfg().GetMacroRealDir(6).c_str()), "");
  EXPECT_EQ(Coded("/srv/a.rmap", false), "/srv/a.rmap");
}

TEST_F(Macros, SettingNamingItsOwnMacroStaysUnexpanded) {
  // The folder of "$(VornalisTracks)" is this very list's first item.
  cfg().Data3 = "$(VornalisTracks)/x;/y";
  EXPECT_EQ(S(cfg().GetDirData(false)), "$(VornalisTracks)/x");
  EXPECT_EQ(S(cfg().GetDirData(true)), "$(VornalisTracks)/x;/y");
  cfg().Temporal2 = "$(VornalisMyDocs)/t";
  EXPECT_EQ(S(cfg().Temporal2.c_str()), Docs("t"));
}

}  // namespace macros_test

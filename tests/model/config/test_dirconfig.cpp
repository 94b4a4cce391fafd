// Folder settings: one folder, or a list of folders under one key.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "model/config/dirconfig.h"
#include "tests/model/config/folder_home.h"

namespace dirconfig_test {

using folder_test::DataFolder;
using folder_test::DocsFolder;
using folder_test::IniValue;
using folder_test::ReadText;
using folder_test::S;

// A settings file of its own beside gps.ini, read afresh by each store.
class DirSettings : public folder_test::FolderHome {
 protected:
  // A store over "dirs.ini" holding this text; opened, nothing read yet.
  TConfiguracion& Store(const std::string& text) {
    std::filesystem::create_directories(DataFolder());
    folder_test::WriteText(DataFolder() + "/dirs.ini", text);
    store_ = std::make_unique<TConfiguracion>("dirs.ini", 0);
    store_->Init();
    return *store_;
  }
  std::string OnDisk(const char* section, const char* key) {
    store_->Flush();
    return IniValue(ReadText(DataFolder() + "/dirs.ini"), section, key);
  }
  static std::vector<std::string> Items(TDirsConfig& list) {
    std::vector<std::string> out;
    for (int i = 0; i < list.items.Numero(); ++i) out.push_back(S(list.items[i].GetEncodedValue().c_str()));
    return out;
  }
  void TearDown() override {
    store_.reset();
    FolderHome::TearDown();
  }
  std::unique_ptr<TConfiguracion> store_;
};

using V = std::vector<std::string>;

TEST_F(DirSettings, ListTextsSplitIntoItemsAndAreWrittenJoined) {
  struct {
    const char* stored;
    V items;
    const char* written;  // by the first read
  } cases[] = {
      {"/a;;/b;", {"/a", "/b"}, "/a;/b"},
      {"\"/x;y\";/z", {"\"/x;y\"", "/z"}, "\"/x;y\";/z"},  // a quoted ";" does not split
      {";;", {}, ""},
      {"", {}, ""},
      {"/only/", {"/only/"}, "/only/"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    TConfiguracion& store = Store(std::string("[Directorios]\nLista=") + c.stored + "\n");
    TDirsConfig list(store, "Lista", ".");
    list.Init(false);
    EXPECT_EQ(Items(list), c.items);
    EXPECT_EQ(OnDisk("Directorios", "Lista"), c.written);
    if (c.items.empty()) {
      EXPECT_EQ(S(list.c_str()), "");
    }
  }
}

TEST_F(DirSettings, BlanksStayInSetItemsUntilTheListIsFilledAgain) {
  TConfiguracion& store = Store("");
  TDirsConfig list(store, "Lista", "");
  list.SetValorStr(" /a ; /b ;  ", true);
  EXPECT_EQ(Items(list), (V{" /a ", " /b ", "  "}));
  EXPECT_EQ(OnDisk("Directorios", "Lista"), " /a ; /b ;  ");
  list.Init(false);  // has items: kept
  EXPECT_EQ(list.items.Numero(), 3);
  list.Init(true);
  EXPECT_EQ(Items(list), (V{"/a", "/b"}));
  EXPECT_EQ(S(list.c_str()), "/a;/b");
}

TEST_F(DirSettings, ResetRebuildsTheItemsFromTheDefault) {
  TConfiguracion& store = Store("[Directorios]\nLista=/a;/b\n");
  TDirsConfig list(store, "Lista", "/d1;/d2;/d3");
  list.Init(false);
  ASSERT_EQ(list.items.Numero(), 2);
  list.ResetValor();
  EXPECT_EQ(Items(list), (V{"/d1", "/d2", "/d3"}));
  EXPECT_EQ(OnDisk("Directorios", "Lista"), "/d1;/d2;/d3");
}

TEST_F(DirSettings, ChangedItemsAreWrittenByGuarda) {
  TConfiguracion& store = Store("[Directorios]\nLista=/a;/b\n");
  TDirsConfig list(store, "Lista", ".");
  list.Init(false);
  list.items[1] = "/c/";
  *list.items.Anyade(-1) = "/d/";
  list.Guarda();
  EXPECT_EQ(OnDisk("Directorios", "Lista"), "/a;/c/;/d/");
}

TEST_F(DirSettings, MainFolderMatchesWholeFolderNamesIgnoringCase) {
  TConfiguracion& store = Store("[Directorios]\nLista=/data/Maps/;/other\n");
  TDirsConfig list(store, "Lista", "");
  list.Init(false);
  struct {
    const char* path;
    bool found;
    const char* main;
  } cases[] = {
      {"/DATA/MAPS/alps/a.rmap", true, "/DATA/MAPS"},  // the path's own letter case
      {"/data/Maps", true, "/data/Maps"},
      {"/data/Maps2/a.rmap", false, "-"},
      {"/other/x", true, "/other"},
      {"/oth", false, "-"},
  };
  for (const auto& c : cases) {
    TStringNomFitx main("-");
    EXPECT_EQ(list.GetConfigMainFolder(TStringNomFitx(c.path), main), c.found) << c.path;
    EXPECT_EQ(S(main.c_str()), c.main) << c.path;
  }
}

TEST_F(DirSettings, ReadingExpandsMacrosAndTheMainApplicationFolder) {
  TConfiguracion& store = Store("[Directorios]\nFuentes=$(VornalisMyDocs)/fonts\n");
  TDirConfig fonts(true, "Directorios", "Fuentes", store, "");
  EXPECT_EQ(S(fonts.c_str()), DocsFolder() + "fonts");
  EXPECT_EQ(S(fonts.GetEncodedValue().c_str()), "$(VornalisMyDocs)/fonts");

  TStringNomFitx::Set_this_Path_Main_App("/opt/app");
  TDirConfig maps(true, "Directorios", "Mapas", store, "");
  maps = "/opt/app/maps/";
  EXPECT_EQ(S(maps.GetEncodedValue().c_str()), "$(VornalisApp)/maps/");
  EXPECT_EQ(OnDisk("Directorios", "Mapas"), "$(VornalisApp)/maps/");
  EXPECT_EQ(S(maps.c_str()), "/opt/app/maps/");
  // Other folders are never coded on storing.
  maps = (DocsFolder() + "maps/").c_str();
  EXPECT_EQ(OnDisk("Directorios", "Mapas"), DocsFolder() + "maps/");
}

TEST_F(DirSettings, AssigningCopiesTheStoredTextOnly) {
  TConfiguracion& store = Store("[Directorios]\nA=$(VornalisMyDocs)/a\n");
  TDirConfig a(true, "Directorios", "A", store, "");
  TDirConfig b(true, "Directorios", "B", store, "");
  b = a;
  EXPECT_STREQ(b.GetClau(), "B");
  EXPECT_EQ(OnDisk("Directorios", "B"), "$(VornalisMyDocs)/a");
  EXPECT_EQ(OnDisk("Directorios", "A"), "$(VornalisMyDocs)/a");
  TDirConfig libre;
  libre = a;
  EXPECT_EQ(S(libre.c_str()), DocsFolder() + "a");
}

TEST_F(DirSettings, ListOfExpandedFolders) {
  TStringNomFitx::Set_this_Path_Main_App("/opt/app");
  TConfiguracion& store = Store("[Directorios]\nLista=$(VornalisApp)/m;$(VornalisMyDocs)/n;$(Nothing)/o\n");
  TDirsConfig list(store, "Lista", "");
  EXPECT_EQ(S(list.c_str()), "/opt/app/m;" + DocsFolder() + "n;$(Nothing)/o");
  EXPECT_EQ(S(static_cast<const char*>(list)), "$(VornalisApp)/m;$(VornalisMyDocs)/n;$(Nothing)/o");
}

}  // namespace dirconfig_test

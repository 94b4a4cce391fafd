// The default folders made at start and stored in gps.ini, and the folder
// of each kind of file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/model/config/folder_home.h"

namespace folders_test {

using folder_test::DataFolder;
using folder_test::DocsFolder;
using folder_test::IsDir;
using folder_test::ProgramFolder;
using folder_test::S;

class Folders : public folder_test::FolderHome {};

TEST_F(Folders, FirstStartMakesTheDefaultFoldersAndStoresThem) {
  ASSERT_FALSE(IsDir(DocsFolder()));
  Start();
  const std::string docs = DocsFolder();
  for (const char* name : {"maps", "tracks", "waypoints", "downloads", "data", "temp", "Radars"})
    EXPECT_TRUE(IsDir(docs + name)) << name;
  EXPECT_TRUE(IsDir(ProgramFolder() + "/symbols"));
  EXPECT_TRUE(IsDir(DataFolder() + "/temp/cache"));

  struct Row {
    const char* section;
    const char* key;
    std::string value;
  } rows[] = {
      {"Directorios", "Mapas", docs + "maps/"},
      {"Directorios", "Maps4", docs + "maps/"},
      {"Directorios", "Vuelos", docs + "tracks/"},
      {"Directorios", "Balizas", docs + "waypoints/"},
      {"Directorios", "Rutas", docs + "waypoints/"},
      {"Directorios", "Fotos", docs + "waypoints/"},
      {"Directorios", "Perfiles", docs + "waypoints/"},
      {"Directorios", "Recorded_Tracks7", docs + "tracks/"},
      {"Directorios", "dir_downloads", docs + "downloads/"},
      {"Directorios", "Data3", docs + "data/"},
      {"Directorios", "Temporal2", docs + "temp/"},
      {"Directorios", "SpeedCams2", docs + "Radars/"},
      {"Directorios", "IconosBalizas_Tot_2", ProgramFolder() + "/symbols/"},
      {"Directorios", "CacheWebMaps3", DataFolder() + "/temp/cache/"},
      {"General", "dir_oru_amazon2", docs + "data/"},
      {"Directorios", "Music", "<none>"},  // no folder is made for music
  };
  for (const Row& r : rows) EXPECT_EQ(Stored(r.section, r.key), r.value) << r.key;

  EXPECT_EQ(S(cfg().GetDirMapas(true)), docs + "maps/");
  EXPECT_EQ(S(cfg().GetDirData(false)), docs + "data/");
  EXPECT_EQ(S(cfg().dirIconosPlay.c_str()), ProgramFolder() + "/symbols/IconsPlay");
  EXPECT_EQ(S(cfg().dir3DSymbols.c_str()), ProgramFolder() + "/symbols/3D");
}

TEST_F(Folders, LaterStartKeepsMadeFoldersAndReplacesDotTexts) {
  Start();
  const std::string mine = folder_test::Home() + "/mine/";
  std::filesystem::create_directories(mine);
  cfg().Directorios_Mapas = mine.c_str();
  cfg().Balizas = (mine + ";" + mine + "b/").c_str();
  cfg().Vuelos = (".;" + mine).c_str();  // begins with "." as a whole: not made yet
  cfg().dir_downloads = "../downloads";  // relative: not made yet
  cfg().Fotos = "";
  Restart();
  EXPECT_EQ(Stored("Directorios", "Mapas"), mine);
  EXPECT_EQ(Stored("Directorios", "Balizas"), mine + ";" + mine + "b/");
  EXPECT_EQ(Stored("Directorios", "Vuelos"), DocsFolder() + "tracks/");
  EXPECT_EQ(Stored("Directorios", "dir_downloads"), DocsFolder() + "downloads/");
  EXPECT_EQ(Stored("Directorios", "Fotos"), DocsFolder() + "waypoints/");
  EXPECT_EQ(cfg().Vuelos.items.Numero(), 1);
}

TEST_F(Folders, DeletedTemporaryFolderComesBackAtItsDefault) {
  Start();
  const std::string gone = folder_test::Home() + "/gone/";
  std::filesystem::create_directories(gone);
  cfg().Temporal2 = gone.c_str();
  Restart();
  EXPECT_EQ(S(cfg().Temporal2.c_str()), gone);  // still there: kept
  std::filesystem::remove_all(gone);
  std::filesystem::remove_all(DocsFolder() + "temp");
  Restart();
  EXPECT_EQ(S(cfg().Temporal2.c_str()), DocsFolder() + "temp/");
  EXPECT_TRUE(IsDir(DocsFolder() + "temp"));
}

TEST_F(Folders, ForcedRunKeepsTheFormerMapsFolderSecond) {
  Start();
  cfg().Directorios_Mapas = "/d/MyMaps/";
  cfg().Music = "/music/";
  cfg().Vuelos = "/elsewhere/";
  cfg().Crea_Carpetas(true);
  ASSERT_EQ(cfg().Maps4.items.Numero(), 2);
  EXPECT_EQ(S(cfg().Maps4.items[0].c_str()), DocsFolder() + "maps/");
  EXPECT_EQ(S(cfg().Maps4.items[1].c_str()), "/d/MyMaps/");
  EXPECT_EQ(S(cfg().GetDirTracks(false)), DocsFolder() + "data/");
  EXPECT_EQ(Stored("Directorios", "Vuelos"), DocsFolder() + "tracks/");
  EXPECT_EQ(Stored("Directorios", "Music"), ".");

  // The former folder being the new one, it is listed once.
  cfg().Crea_Carpetas(true);
  EXPECT_EQ(Stored("Directorios", "Maps4"), DocsFolder() + "maps/");
  // After a reset the former text is "." and nothing more is kept.
  cfg().Directorios_Mapas = ".";
  cfg().Crea_Carpetas(true);
  EXPECT_EQ(Stored("Directorios", "Maps4"), DocsFolder() + "maps/");
}

TEST_F(Folders, ResetToDefaultsMakesTheDefaultFoldersAgain) {
  Start();
  cfg().Directorios_Mapas = "/d/MyMaps/";
  cfg().Data3 = "/mine/";
  DString none;
  cfg().SetByDefault(none);
  EXPECT_EQ(Stored("Directorios", "Maps4"), DocsFolder() + "maps/");
  EXPECT_EQ(Stored("Directorios", "Data3"), DocsFolder() + "data/");
}

TEST_F(Folders, InstallerMapFoldersAreTakenOnce) {
  struct {
    const char* inst1;
    const char* inst2;
    const char* maps4;  // after the default maps folder
    const char* inst2After;
  } cases[] = {
      {"/opt/maps1/", "", ";/opt/maps1/", ""},
      {"", "E:\\Program Files\\Maps", ";E:/maps", ""},
      {"", "e:", ";e:/maps", ""},
      // No drive in a POSIX path, nor in a text too short for one: left alone.
      {"", "/opt/Program Files/Maps", "", "/opt/Program Files/Maps"},
      {"", "E", "", "E"},
      {"", ":", "", ":"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.inst1) + "|" + c.inst2);
    Start((std::string("[Directorios]\ndir_maps_inst1=") + c.inst1 + "\ndir_maps_inst2=" + c.inst2 + "\n").c_str());
    EXPECT_EQ(Stored("Directorios", "Maps4"), DocsFolder() + "maps/" + c.maps4);
    EXPECT_EQ(S(cfg().dir_maps_inst1.c_str()), "");
    EXPECT_EQ(S(cfg().dir_maps_inst2.c_str()), c.inst2After);
    Restart();  // nothing is added a second time
    EXPECT_EQ(Stored("Directorios", "Maps4"), DocsFolder() + "maps/" + c.maps4);
    Fresh();
  }
}

TEST_F(Folders, BlanksAroundFolderTextsGo) {
  Start("[Directorios]\nPOIs2=/p/  \nKeltra=/k\t \nDir_Mapas_Marcos=/m \n");
  EXPECT_EQ(Stored("Directorios", "POIs2"), "/p/");
  EXPECT_EQ(Stored("Directorios", "Keltra"), "/k");
  EXPECT_EQ(Stored("Directorios", "Dir_Mapas_Marcos"), "/m");
}

TEST_F(Folders, FolderMacrosInFolderSettingsBecomeTheirFolders) {
  Start("[Directorios]\nSpeedCams2=$(VornalisMyDocs)/cams/\n");
  EXPECT_EQ(Stored("Directorios", "SpeedCams2"), DocsFolder() + "cams/");
  // The fonts folder keeps its macro and is made.
  EXPECT_EQ(Stored("Directorios", "dir_fonts_extended3"), "<none>");
  EXPECT_TRUE(IsDir(DocsFolder() + "AppData"));
}

TEST_F(Folders, KindListsAreListedOnceByLetter) {
  Start();
  EXPECT_EQ(cfg().recientesPorTipo.Numero(), 10);
  cfg().Crea_Carpetas(false);
  cfg().Crea_Carpetas(true);
  EXPECT_EQ(cfg().recientesPorTipo.Numero(), 10);
  EXPECT_EQ(&cfg().GetConfigRecent(DString("Maps")), &cfg().Recent_Maps);
  EXPECT_EQ(&cfg().GetConfigRecent(DString("Profiles")), &cfg().Recent_Profiles);
  EXPECT_EQ(&cfg().GetConfigRecent(DString("Xyz")), static_cast<TConfigRecent*>(&cfg().Recent));
}

TEST_F(Folders, DataGettersGiveTheFirstFolderOrTheList) {
  Start();
  cfg().Data3 = "/a/;/b/";
  for (auto get : {&TConfig::GetDirData, &TConfig::GetDirTracks, &TConfig::GetDirWpts, &TConfig::GetDirRutas,
                   &TConfig::GetDirDownloads, &TConfig::GetDirFotos, &TConfig::GetDirPerfiles}) {
    EXPECT_EQ(S((cfg().*get)(false)), "/a/");
    EXPECT_EQ(S((cfg().*get)(true)), "/a/;/b/");
  }
  EXPECT_EQ(S(cfg().GetDirTrackRutas().c_str()), "/a/;/b/");

  cfg().Maps4 = "";
  EXPECT_EQ(S(cfg().GetDirMapas(false)), "");
  cfg().Maps4 = "/m1;/m2";
  EXPECT_EQ(S(cfg().GetDirRelieves(false)), "/m1");
  EXPECT_EQ(S(cfg().GetDirMapas(true)), "/m1;/m2");

  EXPECT_EQ(S(cfg().GetDirRivezoRud(false)), DocsFolder() + "tracks/");
  cfg().Recorded_Tracks7 = "";
  EXPECT_EQ(S(cfg().GetDirRivezoRud(false)), "/a/");
}

TEST_F(Folders, RadarAndPoiFoldersFallBackWhenUnset) {
  Start();
  DString out;
  const std::string tempRadars = S(TStringNomFitx::Ret_Path_Temp().c_str()) + "/Radars/";
  EXPECT_EQ(S(cfg().GetDirRadars(out, false)), tempRadars);
  EXPECT_EQ(S(cfg().GetDirRadars(out, true)), DocsFolder() + "Radars/");
  cfg().SpeedCams2 = "";
  EXPECT_EQ(S(cfg().GetDirRadars(out, true)), tempRadars);

  EXPECT_EQ(S(cfg().GetDirPOIs(out)), ProgramFolder() + "/KeltraData/POI/");
  cfg().POIs2 = (DocsFolder() + "data/").c_str();
  EXPECT_EQ(S(cfg().GetDirPOIs(out)), DocsFolder() + "data/");
}

TEST_F(Folders, MainFolderOfAPathOverTheLists) {
  Start();
  cfg().Fotos = "/photos/;/more/";
  cfg().Fotos.Init(true);
  TStringNomFitx main("unchanged");
  EXPECT_TRUE(cfg().GetConfigMainFolder(TStringNomFitx("/more/2020/a.jpg"), main));
  EXPECT_EQ(S(main.c_str()), "/more");
  // An earlier list wins: the waypoints folder is also that of routes.
  EXPECT_TRUE(cfg().GetConfigMainFolder(TStringNomFitx((DocsFolder() + "waypoints/x.wpt").c_str()), main));
  EXPECT_EQ(S(main.c_str()), DocsFolder() + "waypoints");
  main = "unchanged";
  EXPECT_FALSE(cfg().GetConfigMainFolder(TStringNomFitx("/nowhere/a.jpg"), main));
  EXPECT_EQ(S(main.c_str()), "unchanged");
}

TEST_F(Folders, RestoredDefaultsWaitForTheNextFolderCreation) {
  Start();
  cfg().Data3 = "/mine/";
  cfg().RestoreDefaultFolders();
  EXPECT_EQ(S(cfg().GetDirData(false)), ".");
  EXPECT_EQ(Stored("Directorios", "Data3"), ".");
  EXPECT_EQ(Stored("Directorios", "Maps4"), "");
  EXPECT_EQ(Stored("Directorios", "Recorded_Tracks7"), ".");
  cfg().Crea_Carpetas(false);
  EXPECT_EQ(S(cfg().GetDirData(false)), DocsFolder() + "data/");
  EXPECT_EQ(S(cfg().GetDirMapas(true)), DocsFolder() + "maps/");
}

TEST_F(Folders, SideFoldersBelowTheDataFolder) {
  Start();
  EXPECT_EQ(S(cfg().GetCarpetaConfigsORU().c_str()), DataFolder() + "/configs/");
  EXPECT_EQ(S(cfg().GetDirNewFilesOGC().c_str()), DataFolder() + "/newFiles");
  TStringNomFitx file("/x/y/report.ogc");
  cfg().SetToDirNewFilesOGC(file);
  EXPECT_EQ(S(file.c_str()), DataFolder() + "/newFiles/report.ogc");
  EXPECT_STREQ(TConfig::dataDirName, "data");
}

TEST_F(Folders, DocumentsFolderOfTheProgram) {
  DString out;
  EXPECT_EQ(S(TConfig::GetDirMyDocs(out)), DocsFolder());
  TStringNomFitx path;
  EXPECT_FALSE(TConfig::GetDirMyDocs(path, DString("Vornalis")));  // not made yet
  // A documents folder set by the program gets the program's folder below.
  TStringNomFitx::Set_this_Path_MyDocuments((folder_test::Home() + "/Docs").c_str());
  EXPECT_EQ(S(TConfig::GetDirMyDocs(out)), folder_test::Home() + "/Docs/Vornalis/");
}

}  // namespace folders_test

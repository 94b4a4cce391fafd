// Folder listings and searches, deletion by wildcard, the data-tree log of a
// status report, the device identity file and the volume of a path, on
// small trees made per test.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "foundation/files/nom_fitx.h"
#include "foundation/runtime/monitor.h"
#include "foundation/system/vornautils.h"
#include "foundation/text/dstring.h"
#include "foundation/text/stringerr.h"
#include "foundation/text/vectors.h"
#include "tests/temp_folder.h"

// Named, not anonymous: the test files of this folder share one unity batch.
namespace vu_busca {

namespace fs = std::filesystem;

void Escribe(const std::string& path, const std::string& bytes) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// The paths of a list, each less the prefix, joined by blanks.
std::string Junta(const VectorS<TStringNomFitx>& list, const std::string& prefix) {
  std::string out;
  for (int i = 0; i < list.Numero(); ++i) {
    std::string p = list[i].c_str();
    if (p.compare(0, prefix.size(), prefix) == 0) p = p.substr(prefix.size());
    out += (out.empty() ? "" : " ") + p;
  }
  return out;
}

TEST(FilesCarpeta, MaskAndRecursion) {
  TempFolder t;
  ASSERT_TRUE(t.ok());
  Escribe(t / "a.gpx", "");
  Escribe(t / "b.trk", "");
  Escribe(t / ".hidden.gpx", "");
  Escribe(t / "x.gpx/in.trk", "");
  Escribe(t / "x.gpx/deep/d.wpt", "");
  Escribe(t / "y/in.gpx", "");
  const struct {
    bool recursive, withFolders;
    const char* mask;
    const char* listed;
  } cases[] = {
      {false, false, "", "a.gpx b.trk"},
      {false, true, "", "a.gpx b.trk x.gpx y"},
      {true, true, "", "a.gpx b.trk x.gpx/deep/d.wpt x.gpx/in.trk y/in.gpx"},
      // The mask sieves the top folder only, subfolders included.
      {true, false, "*.gpx", "a.gpx x.gpx/deep/d.wpt x.gpx/in.trk"},
      {false, true, "*.gpx", "a.gpx x.gpx"},
  };
  for (const auto& c : cases) {
    VectorS<TStringNomFitx> list(10, 10);
    EXPECT_TRUE(TVornaUtils::Files_Carpeta(TStringNomFitx(t.path().c_str()), list, c.recursive, c.withFolders,
                                           DString(c.mask)));
    EXPECT_EQ(Junta(list, t.path() + "/"), c.listed) << c.recursive << c.withFolders << c.mask;
  }
  VectorS<TStringNomFitx> list(10, 10);
  list.Anyade(TStringNomFitx("kept"), -1);
  EXPECT_FALSE(TVornaUtils::Files_Carpeta(TStringNomFitx(""), list, true, true, DString()));
  EXPECT_TRUE(TVornaUtils::Files_Carpeta(TStringNomFitx((t / "none").c_str()), list, true, true, DString()));
  EXPECT_EQ(Junta(list, ""), "kept");
}

TEST(FindFiles, DepthCountsSeparatorsOfTheWholePath) {
  TempFolder t;
  ASSERT_TRUE(t.ok());
  Escribe(t / "gps.ini", "");
  Escribe(t / "one/GPS.INI", "");
  Escribe(t / "one/two/Gps.Ini", "");
  Escribe(t / "one/two/three/gps.ini", "");
  Escribe(t / "other/x/gps.ini", "");
  const TStringNomFitx root(t.path().c_str());
  const int base = root.Obten_Num_Carpetas();
  const struct {
    int depth;
    bool skipTop;
    const char* found;
  } cases[] = {
      {base + 3, true, "one/gps.ini one/two/gps.ini other/x/gps.ini"},
      {base + 3, false, "gps.ini one/gps.ini one/two/gps.ini other/x/gps.ini"},
      {base + 2, true, "one/gps.ini"},
      {base + 4, true, "one/gps.ini one/two/gps.ini one/two/three/gps.ini other/x/gps.ini"},
      {base, false, "gps.ini"},
  };
  for (const auto& c : cases) {
    VectorS<TStringNomFitx> list(10, 10);
    const int n = TVornaUtils::Find_Files_Rec(root, TStringNomFitx("gps.ini"), list, c.depth, c.skipTop);
    EXPECT_EQ(n, list.Numero());
    EXPECT_EQ(Junta(list, t.path() + "/"), c.found) << c.depth - base << c.skipTop;
  }
}

TEST(FindFiles, InstallationsBySettingsAndLanguageFiles) {
  TempFolder t;
  ASSERT_TRUE(t.ok());
  Escribe(t / "data/Alpha/gps.ini", "");
  Escribe(t / "data/Beta/gps.ini", "");
  Escribe(t / "data/Gamma/gps.ini", "");
  Escribe(t / "data/Delta/gps.ini", "");  // no program folder anywhere
  Escribe(t / "data/Epsilon/other.ini", "");
  fs::create_directories(t / "Programs/Alpha");
  fs::create_directories(t / "Programs/Beta");
  fs::create_directories(t / "Programs (x86)/Gamma");
  fs::create_directories(t / "Programs (x86)/Epsilon");
  TMonitorProc monitor;
  VectorS<TStringNomFitx> files(10, 10), folders(10, 10);
  // A root ending in " (x86)" finds program folders under the plain one too.
  EXPECT_EQ(TVornaUtils::Find_Files(TStringNomFitx((t / "data").c_str()),
                                    TStringNomFitx((t / "Programs (x86)").c_str()), TStringNomFitx("gps.ini"), files,
                                    folders, monitor),
            3);
  EXPECT_EQ(Junta(files, t.path() + "/"), "data/Alpha/gps.ini data/Beta/gps.ini data/Gamma/gps.ini");
  EXPECT_EQ(Junta(folders, t.path() + "/"), "Programs/Alpha Programs/Beta Programs (x86)/Gamma/");

  // By language files, from a folder near the root (the depth limit counts
  // the separators of the whole path, so the search runs on relative paths
  // here): one installation with its own settings file, one paired with the
  // data folder's, one whose settings file exists nowhere.
  Escribe(t / "disk/Alpha/idioma.def", "");
  Escribe(t / "disk/Alpha/gps.ini", "");
  Escribe(t / "disk/apps/beta/idioma.def", "");
  Escribe(t / "disk/Zeta/idioma.def", "");
  Escribe(t / "disk/a/b/c/idioma.def", "");  // too deep
  const fs::path before = fs::current_path();
  fs::current_path(t.path());
  VectorS<TStringNomFitx> f2(10, 10), d2(10, 10);
  const int n = TVornaUtils::Find_Files_Extended(TStringNomFitx("data"), TStringNomFitx("disk"),
                                                 TStringNomFitx("gps.ini"), f2, d2, monitor);
  fs::current_path(before);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(Junta(f2, ""), "disk/Alpha/gps.ini disk/Zeta/gps.ini data/Beta/gps.ini");
  EXPECT_EQ(Junta(d2, ""), "disk/Alpha/ disk/Zeta/ data/Beta/");
}

TEST(FindFiles, ExtensionPatternsPerFolder) {
  TempFolder t;
  ASSERT_TRUE(t.ok());
  Escribe(t / "a.MKEY", "");
  Escribe(t / "b.mkey", "");
  Escribe(t / "sub/c.mkey", "");
  Escribe(t / "sub/none/d.trk", "");
  VectorS<TStringNomFitx> list(10, 10);
  EXPECT_EQ(TVornaUtils::Find_ExtFiles_Rec(TStringNomFitx(t.path().c_str()), TStringNomFitx("*.mkey"), list), 2);
  EXPECT_EQ(Junta(list, t.path() + "/"), "*.mkey sub/*.mkey");
}

TEST(DeleteFilesWildCards, PrefixAndExtension) {
  const struct {
    const char* pattern;
    bool ok;
    const char* left;
  } cases[] = {
      {"track*.gpx", true, "Track2.gpx other.gpx sub track1.trk"},
      {"track*.*", true, "Track2.gpx other.gpx sub"},
      {"*.*", false, "sub"},
      {"track*", false, "Track2.gpx other.gpx sub track1.GPX track1.trk track2.gpx"},
      {"s*.*", false, "Track2.gpx other.gpx sub track1.GPX track1.trk track2.gpx"},
  };
  for (const auto& c : cases) {
    TempFolder t;
    ASSERT_TRUE(t.ok());
    for (const char* f : {"track1.GPX", "track2.gpx", "Track2.gpx", "track1.trk", "other.gpx"}) Escribe(t / f, "");
    fs::create_directories(t / "sub");
    EXPECT_EQ(TVornaUtils::Delete_Files_WildCards(TStringNomFitx((t / c.pattern).c_str())), c.ok) << c.pattern;
    VectorS<TStringNomFitx> left(10, 10);
    TVornaUtils::Files_Carpeta(TStringNomFitx(t.path().c_str()), left, false, true, DString());
    EXPECT_EQ(Junta(left, t.path() + "/"), c.left) << c.pattern;
  }
}

// Lines of a text split at CR LF.
std::vector<std::string> Lineas(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  for (size_t at; (at = text.find("\r\n", start)) != std::string::npos; start = at + 2)
    out.push_back(text.substr(start, at - start));
  out.push_back(text.substr(start));
  return out;
}

TEST(DataTreeLog, LayoutOfASmallTree) {
  TempFolder t;
  ASSERT_TRUE(t.ok());
  const std::string data = t / "data";
  Escribe(data + "/a.trk", "12345");
  Escribe(data + "/b.gpx", std::string(1234567, 'x'));
  Escribe(data + "/sub/c.wpt", "");
  fs::create_directories(data + "/sub/deep");
  Escribe(data + "/.hidden", "not listed");
  TStringNomFitx list((data + " ; " + data + "/ ,, " + data).c_str()), logName("tree.log");
  DString error;
  TMonitorProc monitor;
  ASSERT_TRUE(TVornaUtils::Create_Device_DataTree_Log(list, TStringNomFitx(t.path().c_str()), logName, &monitor,
                                                      error, true, "Directory of", "file(s)", "bytes", "Total:",
                                                      "Free", "KB", "folder(s)"));
  const std::string text = t.Read("tree.log");
  ASSERT_EQ(text.compare(0, 3, "\xEF\xBB\xBF"), 0);
  const std::vector<std::string> lines = Lineas(text.substr(3));
  // A file line after its date (22 characters, checked apart), and a folder line.
  const auto file = [](const char* size, const char* name) {
    return std::string("*") + " " + std::string(18 - std::strlen(size), ' ') + size + std::string(17, ' ') +
           "( A        )" + "     " + name;
  };
  const auto dir = [](const char* name) {
    return std::string(25, ' ') + "<DIR>" + std::string(28, ' ') + "(D         )" + "     " + name;
  };
  const std::vector<std::string> expected = {
      "Directory of " + data,
      "",
      file("5", "a.trk"),
      file("1.234.567", "b.gpx"),
      dir("sub"),
      "              2 file(s)     1.234.572 bytes",
      "",
      // Given as "data/": a second name for the same folder, listed again.
      "Directory of " + data + "/",
      "",
      file("5", "a.trk"),
      file("1.234.567", "b.gpx"),
      dir("sub"),
      "              2 file(s)     1.234.572 bytes",
      "",
      "Directory of " + data + "/sub",
      "",
      file("0", "c.wpt"),
      dir("deep"),
      "              1 file(s)     0 bytes",
      "",
      "Directory of " + data + "/sub",
      "",
      file("0", "c.wpt"),
      dir("deep"),
      "              1 file(s)     0 bytes",
      "",
      "Directory of " + data + "/sub/deep",
      "",
      "              0 file(s)     0 bytes",
      "",
      "Directory of " + data + "/sub/deep",
      "",
      "              0 file(s)     0 bytes",
      "",
      "",
      "     Total:",
      "              6 file(s)        2.469.144 bytes",
      "              4 folder(s)",
      "",
  };
  ASSERT_EQ(lines.size(), expected.size()) << text;
  const std::regex date(R"(\d\d-\d\d-\d{4}   \d\d:\d\d:\d\d )");
  for (size_t i = 0; i < lines.size(); ++i) {
    if (expected[i][0] == '*') {
      EXPECT_TRUE(std::regex_match(lines[i].substr(0, 22), date)) << lines[i];
      EXPECT_EQ(lines[i].substr(22), expected[i].substr(1)) << i;
    } else {
      EXPECT_EQ(lines[i], expected[i]) << i;
    }
  }
  EXPECT_TRUE(error.IsEmpty());

  // With free space: one line for the one volume both folders lie on.
  TStringNomFitx two((data + ";" + t.path()).c_str());
  ASSERT_TRUE(TVornaUtils::Create_Device_DataTree_Log(two, TStringNomFitx(t.path().c_str()), logName, nullptr, error,
                                                      false, "D", "f", "b", "T", "Free", "KB", "d"));
  const std::regex freeLine(R"(              Free=/\S*   [0-9]{1,3}(\.[0-9]{3})* KB)");
  int freeLines = 0;
  for (const std::string& l : Lineas(t.Read("tree.log"))) freeLines += std::regex_match(l, freeLine);
  EXPECT_EQ(freeLines, 1) << t.Read("tree.log");

  // A stop ends the log without totals.
  monitor.stop = true;
  EXPECT_FALSE(TVornaUtils::Create_Device_DataTree_Log(list, TStringNomFitx(t.path().c_str()), logName, &monitor,
                                                       error, true, "D", "f", "b", "T", "F", "K", "d"));
  EXPECT_STREQ(error.c_str(), "Operation canceled");
  EXPECT_EQ(t.Read("tree.log").find("T"), std::string::npos);
  TStringNomFitx nowhere("/nonexistent/folder");
  EXPECT_FALSE(TVornaUtils::Create_Device_DataTree_Log(list, nowhere, logName, nullptr, error, true, "D", "f", "b",
                                                       "T", "F", "K", "d"));
}

bool EsEdicionDePrueba(DString product) { return product.Strcmp("Desk") == 0; }

TEST(RegInfo, DeviceIdentityFile) {
  TempFolder t;
  ASSERT_TRUE(t.ok());
  const struct {
    const char* text;
    bool ok;
    bool withUnit;
  } cases[] = {
      {"devid=D1\r\nversion=2.1\r\nos=Linux\r\nproduct=Walker\r\nunittype=sd\r\ncid=C9\r\n", true, true},
      {"devid=D1\r\nproduct=Walker\r\n", false, false},                   // no unit type
      {"product=Keltra\r\nos=windows\r\n", true, false},                  // the system in any case
      {"product=Keltra\r\n", false, false},                               // without the system
      {"product=keltra\r\nos=Windows\r\n", false, false},                 // the product with case
      {"product=Windows\r\nos=WINDOWS\r\n", true, false},
      {"product=Desk\r\n", true, false},                                  // a desktop edition
      {"unittype=sd\r\ndevid=D1\r\n", false, true},                       // no product
      {"devid=D1\nproduct=Walker\nunittype=usb\n", true, true},           // LF only
  };
  Set_IsTervSylaProduct_Hook(&EsEdicionDePrueba);
  for (const auto& c : cases) {
    Escribe(t / "RegInfo.ini", c.text);
    DString id, version, os, product, unitType, unit, cid;
    const bool ok = TVornaUtils::Read_Device_Id_From_RegInfo_ini(TStringNomFitx((t / "RegInfo.ini").c_str()), id,
                                                                 version, os, product, unitType, unit, cid);
    EXPECT_EQ(ok, c.ok) << c.text;
    EXPECT_EQ(unit.IsEmpty(), !c.withUnit) << c.text;
    if (c.withUnit) {
      EXPECT_EQ(unit.c_str()[0], '/') << unit.c_str();
    }
  }
  Escribe(t / "RegInfo.ini", "devid=D1\r\nversion=2.1\r\nos=Linux\r\nproduct=Walker\r\nunittype=sd\r\ncid=C9");
  DString id, version, os, product, unitType, unit, cid;
  ASSERT_TRUE(TVornaUtils::Read_Device_Id_From_RegInfo_ini(TStringNomFitx((t / "RegInfo.ini").c_str()), id, version,
                                                           os, product, unitType, unit, cid));
  EXPECT_EQ(std::string(id) + "|" + version.c_str() + "|" + os.c_str() + "|" + product.c_str() + "|" +
                unitType.c_str() + "|" + cid.c_str(),
            "D1|2.1|Linux|Walker|sd|C9");

  // Without the hook no product is a desktop edition.
  Set_IsTervSylaProduct_Hook(nullptr);
  Escribe(t / "RegInfo.ini", "product=Desk\r\n");
  EXPECT_FALSE(TVornaUtils::Read_Device_Id_From_RegInfo_ini(TStringNomFitx((t / "RegInfo.ini").c_str()), id, version,
                                                            os, product, unitType, unit, cid));
  // Unreadable: outs untouched.
  id = "kept";
  EXPECT_FALSE(TVornaUtils::Read_Device_Id_From_RegInfo_ini(TStringNomFitx((t / "none.ini").c_str()), id, version, os,
                                                            product, unitType, unit, cid));
  EXPECT_STREQ(id.c_str(), "kept");
}

TEST(GetPathVolume, VolumeOfAPath) {
  TempFolder t;
  ASSERT_TRUE(t.ok());
  const struct {
    const char* path;
    bool ok;
    const char* volume;
  } cases[] = {
      {"WPD:\\Phone\\Card\\Tracks", true, "WPD:\\Phone\\Card\\Tracks/"},
      {"WPD:/Phone/Card", true, "WPD:/Phone/Card/"},
      {"/", true, "/"},
      {"C:\\maps\\x.rmap", true, "C:/"},
      {"maps/x.rmap", false, ""},
      {"", false, ""},
  };
  for (const auto& c : cases) {
    TStringNomFitx volume("old");
    TStringErr_i err;
    EXPECT_EQ(TVornaUtils::GetPathVolume(c.path, volume, err), c.ok) << c.path;
    EXPECT_STREQ(volume.c_str(), c.volume) << c.path;
    EXPECT_EQ(err.StartsWith("Bad format for unit drive = "), !c.ok) << c.path;
  }
  // A local path: the mount point holding it, whose parent lies on another
  // device (or which is the root).
  const std::string deep = t / "not/made/yet.trk";
  TStringNomFitx volume;
  TStringErr_i err;
  ASSERT_TRUE(TVornaUtils::GetPathVolume(deep.c_str(), volume, err));
  std::string v = volume.c_str();
  ASSERT_EQ(v.back(), '/');
  struct stat here, mount, parent;
  ASSERT_EQ(::stat(t.path().c_str(), &here), 0);
  ASSERT_EQ(::stat(v.c_str(), &mount), 0);
  EXPECT_EQ(here.st_dev, mount.st_dev) << v;
  if (v != "/") {
    ASSERT_EQ(::stat((v + "..").c_str(), &parent), 0);
    EXPECT_NE(parent.st_dev, mount.st_dev) << v;
  }
}

}  // namespace vu_busca

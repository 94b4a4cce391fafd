// Paths received in links, and the registration of the program's file
// types with the desktop: the files it writes, how it fails, and the cache
// tools it runs when they are there. Data folder, program folder and
// search path are set per test.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "foundation/files/nom_fitx.h"
#include "foundation/runtime/logfile.h"
#include "foundation/system/vornautils.h"
#include "foundation/text/dstring.h"
#include "foundation/text/stringerr.h"
#include "tests/scoped_env.h"
#include "tests/temp_folder.h"

namespace {

TEST(DecodeString, LinkPathsBecomePlainPaths) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"vudurivoru://My%20Tracks/a+b.trk/", "vudurivoru://My Tracks/a b.trk"},
      {"C:\\Users\\u\\My%20Maps\\", "C:/Users/u/My Maps"},
      {"\"/a/b c.trk\"", "/a/b c.trk"},
      {"http://host/a\\b%20c/", "http://host/a\\b c"},
      // Separators are settled before decoding: an escaped one stays as sent.
      {"a%5Cb", "a\\b"},
      {"/a//", "/a/"},
      {"", ""},
  };
  for (const Case& c : cases) {
    DString t(c.in);
    TVornaUtils::DecodeString(t);
    EXPECT_STREQ(t.c_str(), c.out) << c.in;
  }
}

TEST(DesktopExecArgument, ReservedCharactersAreQuotedTwice) {
  struct Case {
    const char* path;
    const char* exec;  // null: refused
  } cases[] = {
      {"/opt/v/Vornalis", "\"/opt/v/Vornalis\""},
      {"/my maps/Vornalis", "\"/my maps/Vornalis\""},
      {"/a\"b/V", "\"/a\\\\\"b/V\""},
      {"/a$b`c/V", "\"/a\\\\$b\\\\`c/V\""},
      {"/a\\b/V", "\"/a\\\\\\\\b/V\""},
      {"/100%/V", "\"/100%%/V\""},
      {"/a\nb/V", nullptr},
  };
  for (const Case& c : cases) {
    DString out;
    EXPECT_EQ(DesktopExecArgument(c.path, out), c.exec != nullptr) << c.path;
    if (c.exec) {
      EXPECT_STREQ(out.c_str(), c.exec) << c.path;
    }
  }
}

class RegistrarFileExts : public ::testing::Test {
 protected:
  TempFolder tmp;
  ScopedEnv data{"XDG_DATA_HOME", (tmp / "data").c_str()};
  TRegistra log{(tmp / "test.log").c_str(), true};

  void SetUp() override {
    SetRegistraComun(&log);
    TStringNomFitx::DeleteGlobals();
    TStringNomFitx::Set_this_Path_Exe("/opt/my maps/Vornalis");
  }
  void TearDown() override {
    TStringNomFitx::DeleteGlobals();
    SetRegistraComun(nullptr);
  }
  std::string Package() const { return tmp / "data/mime/packages/vornalis.xml"; }
  std::string PackageText() const { return tmp.Read("data/mime/packages/vornalis.xml"); }
    std::string Log() const { return tmp.Read("test.log"); }
  // A folder for PATH holding tool as a script that exits with code.
  std::string ToolFolder(const char* tool, int code) {
    const std::string dir = tmp / "bin";
    std::filesystem::create_directories(dir);
    if (tool) {
      const std::string path = dir + "/" + tool;
      std::ofstream(path) << "#!/bin/sh\nexit " << code << "\n";
      chmod(path.c_str(), 0755);
    }
    return dir;
  }
};

TEST_F(RegistrarFileExts, WritesTheTypesAndTheEntryThatOpensThem) {
  TStringErr err;
  ASSERT_TRUE(TVornaUtils::Registrar_FileExts(err)) << err.c_str();
  EXPECT_TRUE(err.IsEmpty());

  const std::string package = PackageText();
  for (const char* ext : {"trk", "btrk", "igc", "imp", "mpv", "rmap", "ecw", "mpvf", "vmap", "vwms", "vosm", "rtmap",
                          "wgom", "vwmts", "3dr", "hdr", "vdem", "vwdem", "wpt", "bwpt", "rte", "mga", "cjt", "3di"})
    EXPECT_NE(package.find("<glob pattern=\"*." + std::string(ext) + "\"/>"), std::string::npos) << ext;
  // GPX keeps the desktop's own type.
  EXPECT_EQ(package.find("*.gpx"), std::string::npos);
  EXPECT_NE(package.find("<mime-type type=\"application/x-vornalis-track-1\">\n"
                         "    <comment>Vornalis Track</comment>\n"
                         "    <icon name=\"vornalis-track\"/>\n"
                         "    <glob pattern=\"*.trk\"/>"),
            std::string::npos)
      << package;

  const std::string entry = tmp.Read("data/applications/vornalis.desktop");
  EXPECT_NE(entry.find("\nExec=\"/opt/my maps/Vornalis\" %F\n"), std::string::npos) << entry;
  EXPECT_NE(entry.find("MimeType=application/x-vornalis-track-1;"), std::string::npos) << entry;
  EXPECT_NE(entry.find(";application/gpx+xml;\n"), std::string::npos) << entry;
  // A type without an icon gets neither one nor an open command.
  EXPECT_NE(package.find("<comment>Vornalis Task</comment>\n    <glob pattern=\"*.mga\"/>"), std::string::npos);
  EXPECT_EQ(entry.find("task"), std::string::npos) << entry;

  const std::string log = Log();
  const size_t begin = log.find("Registrar_FileExts(): Begin");
  const size_t none = log.find("Registrar_FileExts(): No errors");
  const size_t end = log.find("Registrar_FileExts(): End");
  ASSERT_NE(begin, std::string::npos) << log;
  EXPECT_LT(begin, none);
  EXPECT_LT(none, end);
  EXPECT_NE(end, std::string::npos);
}

TEST_F(RegistrarFileExts, ReplacesEarlierFilesWholeLeavingNoTemporary) {
  TStringErr_i err;
  std::filesystem::create_directories(tmp / "data/mime/packages");
  std::ofstream(Package()) << "old";
  ASSERT_TRUE(TVornaUtils::Registrar_FileExts(err)) << err.c_str();
  ASSERT_TRUE(TVornaUtils::Registrar_FileExts(err)) << err.c_str();
  EXPECT_NE(PackageText().find("</mime-info>\n"), std::string::npos);
  for (const std::string& folder : {tmp / "data/mime/packages", tmp / "data/applications"})
    for (const auto& e : std::filesystem::directory_iterator(folder))
      EXPECT_EQ(e.path().string().find("$$$"), std::string::npos) << e.path();
}

TEST_F(RegistrarFileExts, AFileThatCannotBeWrittenFailsTrackWaypointAndRouteTypes) {
  for (const char* blocked : {"data/mime", "data/applications"}) {
    SCOPED_TRACE(blocked);
    std::filesystem::remove_all(tmp / "data");
    std::filesystem::create_directories(tmp / "data");
    // A file where a folder must be: no permission bit helps past it.
    std::ofstream(tmp / blocked) << "x";
    TStringErr err;
    EXPECT_FALSE(TVornaUtils::Registrar_FileExts(err));
    EXPECT_STREQ(err.c_str(), "Registrar_FileExts(): Errors in Tracks Routes Waypoints");
    err.Reported();
    const std::string log = Log();
    EXPECT_NE(log.find("RegisterFileType(): "), std::string::npos) << log;
    EXPECT_NE(log.find("Registrar_FileExts(): Errors in Tracks Routes Waypoints"), std::string::npos) << log;
  }
}

TEST_F(RegistrarFileExts, CacheToolsRunWhenInstalledAndTheirFailureCounts) {
  {
    // None on the search path: the files alone.
    ScopedEnv path("PATH", ToolFolder(nullptr, 0).c_str());
    TStringErr err;
    EXPECT_TRUE(TVornaUtils::Registrar_FileExts(err)) << err.c_str();
    EXPECT_FALSE(std::filesystem::exists(tmp / "data/mime/mime.cache"));
  }
  {
    ScopedEnv path("PATH", ToolFolder("update-desktop-database", 1).c_str());
    TStringErr err;
    EXPECT_FALSE(TVornaUtils::Registrar_FileExts(err));
    err.Reported();
    EXPECT_NE(Log().find("RegisterFileType(): update-desktop-database"), std::string::npos) << Log();
  }
  if (access("/usr/bin/update-mime-database", X_OK) == 0) {
    ScopedEnv path("PATH", "/usr/bin");
    TStringErr err;
    EXPECT_TRUE(TVornaUtils::Registrar_FileExts(err)) << err.c_str();
    EXPECT_TRUE(std::filesystem::exists(tmp / "data/mime/mime.cache"));
  }
}

}  // namespace

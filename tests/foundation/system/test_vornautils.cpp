// Paths received in links, and the registration of the program's file
// types with the desktop: the files it writes, how it fails, the cache
// tools it runs when they are there, the check of an association, the
// message that reports it and the start of a registering instance. Data
// and config folders, program folder and search path are set per test.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "foundation/files/console_process.h"
#include "foundation/files/nom_fitx.h"
#include "foundation/maths/units.h"
#include "foundation/runtime/logfile.h"
#include "foundation/system/messagebox.h"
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

namespace fs = std::filesystem;

// The program folder holds the icons the build copies beside the program.
// The cache tools are off the search path unless a test puts them there:
// each run costs a fraction of a second.
class RegistrarFileExts : public ::testing::Test {
 protected:
  TempFolder tmp;
  ScopedEnv noTools{"PATH", (tmp / "bin").c_str()};
  ScopedEnv data{"XDG_DATA_HOME", (tmp / "data").c_str()};
  ScopedEnv config{"XDG_CONFIG_HOME", (tmp / "config").c_str()};
  ScopedEnv desktop{"XDG_CURRENT_DESKTOP", nullptr};
  TRegistra log{(tmp / "test.log").c_str(), true};
  const std::string program = tmp / "my prog";

  void SetUp() override {
    SetRegistraComun(&log);
    TStringNomFitx::DeleteGlobals();
    TStringNomFitx::Set_this_Path_Exe((program + "/Vornalis").c_str());
    fs::create_directories(program + "/symbols");
    fs::copy(VORNALIS_TEST_DATA "/../../resources/symbols/icons_files", program + "/symbols/icons_files");
  }
  void TearDown() override {
    TStringNomFitx::DeleteGlobals();
    SetRegistraComun(nullptr);
  }
  std::string Package() const { return tmp / "data/mime/packages/vornalis.xml"; }
  std::string PackageText() const { return tmp.Read("data/mime/packages/vornalis.xml"); }
  std::string Entry() const { return tmp / "data/applications/vornalis.desktop"; }
  std::string EntryText() const { return tmp.Read("data/applications/vornalis.desktop"); }
  std::string MimeApps() const { return tmp.Read("config/mimeapps.list"); }
  std::string Icon(const char* name) const { return tmp / "data/icons/hicolor/scalable/mimetypes/" + name; }
  std::string Log() const { return tmp.Read("test.log"); }
  // A folder for PATH holding tool as a script that exits with code.
  std::string ToolFolder(const char* tool, int code) {
    const std::string dir = tmp / "bin";
    fs::create_directories(dir);
    if (tool) {
      const std::string path = dir + "/" + tool;
      std::ofstream(path) << "#!/bin/sh\nexit " << code << "\n";
      chmod(path.c_str(), 0755);
    }
    return dir;
  }
  void Register() {
    TStringErr err;
    ASSERT_TRUE(TVornaUtils::Registrar_FileExts(err)) << err.c_str();
  }
  static std::string ReadPath(const std::string& path) {
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  static void Write(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path) << text;
  }
  static void Replace(const std::string& path, const std::string& from, const std::string& to) {
    std::string text = ReadPath(path);
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    Write(path, text);
  }
};

bool CheckRow(const char* ext, const char* progId, const char* icon) {
  return TVornaUtils::CheckRegisterFileType(ext, progId, "any description", icon);
}
bool CheckTrk() { return CheckRow(".trk", "Vornalis.track.1", "track.ico"); }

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

  const std::string entry = EntryText();
  EXPECT_NE(entry.find("\nExec=\"" + program + "/Vornalis\" %F\n"), std::string::npos) << entry;
  EXPECT_NE(entry.find("MimeType=application/x-vornalis-track-1;"), std::string::npos) << entry;
  EXPECT_NE(entry.find(";application/gpx+xml;\n"), std::string::npos) << entry;
  // A type without an icon gets neither one nor an open command.
  EXPECT_NE(package.find("<comment>Vornalis Task</comment>\n    <glob pattern=\"*.mga\"/>"), std::string::npos);
  EXPECT_EQ(entry.find("task"), std::string::npos) << entry;

  // The entry opens every type with an icon by default; each icon is
  // installed under its theme name.
  const std::string defaults = MimeApps();
  EXPECT_EQ(defaults.find("[Default Applications]\napplication/x-vornalis-track-1=vornalis.desktop;\n"), 0u)
      << defaults;
  EXPECT_NE(defaults.find("\napplication/gpx+xml=vornalis.desktop;\n"), std::string::npos) << defaults;
  EXPECT_EQ(defaults.find("task"), std::string::npos) << defaults;
  for (const char* icon : {"track", "map", "relief", "waypoint", "route", "group", "3di"}) {
    const std::string name = std::string("vornalis-") + icon + ".svg";
    const std::string picture = ReadPath(program + "/symbols/icons_files/" + icon + ".svg");
    EXPECT_NE(picture.find("<svg"), std::string::npos) << icon;
    EXPECT_EQ(ReadPath(Icon(name.c_str())), picture) << icon;
  }
  EXPECT_FALSE(fs::exists(Icon("vornalis-task.svg")));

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
  for (const char* blocked : {"data/mime", "data/applications", "data/icons", "config"}) {
    SCOPED_TRACE(blocked);
    fs::remove_all(tmp / "data");
    fs::remove_all(tmp / "config");
    fs::create_directories(tmp / "data");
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

TEST_F(RegistrarFileExts, AMissingIconFailsOnlyTheRowsThatShowIt) {
  struct Case {
    const char* icon;
    const char* error;  // null: the registration succeeds
  } cases[] = {
      {"map.svg", nullptr},
      {"track.svg", "Registrar_FileExts(): Errors in Tracks "},
      {"route.svg", "Registrar_FileExts(): Errors in Routes "},
      {"waypoint.svg", "Registrar_FileExts(): Errors in Waypoints"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.icon);
    const std::string picture = program + "/symbols/icons_files/" + c.icon;
    const std::string kept = ReadPath(picture);
    fs::remove(picture);
    TStringErr err;
    EXPECT_EQ(TVornaUtils::Registrar_FileExts(err), c.error == nullptr);
    EXPECT_STREQ(err.c_str(), c.error ? c.error : "");
    err.Reported();
    EXPECT_NE(Log().find("RegisterFileType(): Icon file missing: " + picture), std::string::npos);
    Write(picture, kept);
  }
}

TEST_F(RegistrarFileExts, OneTypeAtATimeKeepsWhatIsRegisteredAndWhatOthersWrote) {
  Write(tmp / "config/mimeapps.list",
        "[Default Applications]\n"
        "text/plain=editor.desktop\n"
        "application/x-vornalis-route-1=other.desktop;vornalis.desktop;\n"
        "\n"
        "[Added Associations]\n"
        "image/png=viewer.desktop;\n");
  EXPECT_TRUE(TVornaUtils::RegisterFileType(".trk", "Vornalis.track.1", "Vornalis Track", "track.ico"));
  EXPECT_TRUE(TVornaUtils::RegisterFileType(".rte", "Vornalis.route.1", "Tracks & Routes", "route.ico"));
  // A type without an icon is declared, but neither shown nor opened.
  EXPECT_TRUE(TVornaUtils::RegisterFileType(".mga", "Vornalis.task.1", "Vornalis Task", nullptr));

  const std::string package = PackageText();
  EXPECT_NE(package.find("<glob pattern=\"*.trk\"/>"), std::string::npos) << package;
  EXPECT_NE(package.find("<comment>Tracks &amp; Routes</comment>"), std::string::npos) << package;
  EXPECT_NE(package.find("<comment>Vornalis Task</comment>\n    <glob pattern=\"*.mga\"/>"), std::string::npos);
  EXPECT_NE(EntryText().find("\nMimeType=application/x-vornalis-track-1;application/x-vornalis-route-1;\n"),
            std::string::npos)
      << EntryText();
  EXPECT_EQ(MimeApps(),
            "[Default Applications]\n"
            "text/plain=editor.desktop\n"
            "application/x-vornalis-route-1=vornalis.desktop;other.desktop;\n"
            "application/x-vornalis-track-1=vornalis.desktop;\n"
            "\n"
            "[Added Associations]\n"
            "image/png=viewer.desktop;\n");
  EXPECT_TRUE(fs::exists(Icon("vornalis-route.svg")));
  EXPECT_FALSE(fs::exists(Icon("vornalis-waypoint.svg")));

  EXPECT_TRUE(CheckTrk());
  EXPECT_TRUE(CheckRow(".rte", "Vornalis.route.1", "route.ico"));
  EXPECT_FALSE(CheckRow(".wpt", "Vornalis.wpt.1", "waypoint.ico"));
  EXPECT_FALSE(CheckRow(".mga", "Vornalis.task.1", nullptr));

  // Registering again changes nothing.
  const std::string entry = EntryText(), defaults = MimeApps();
  EXPECT_TRUE(TVornaUtils::RegisterFileType(".trk", "Vornalis.track.1", "Vornalis Track", "track.ico"));
  EXPECT_EQ(PackageText(), package);
  EXPECT_EQ(EntryText(), entry);
  EXPECT_EQ(MimeApps(), defaults);
}

TEST_F(RegistrarFileExts, CheckAsksForTheEntryOfThisFolderAsDefaultAndTheIcon) {
  EXPECT_FALSE(CheckTrk());
  const std::string exec = "Exec=\"" + program + "/Vornalis\"";
  std::string upper = exec;
  for (size_t i = std::strlen("Exec="); i < upper.size(); ++i)
    upper[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(upper[i])));
  struct Case {
    const char* name;
    std::function<void()> change;
    bool trk, gpx;
  } cases[] = {
      {"as registered", [] {}, true, true},
      {"another copy elsewhere", [&] { Replace(Entry(), exec, "Exec=\"/opt/other/Vornalis\""); }, false, false},
      {"a folder that only starts alike", [&] { Replace(Entry(), program + "/", program + "2/"); }, false, false},
      {"the same folder in other letter case", [&] { Replace(Entry(), exec, upper); }, true, true},
      {"another default application",
       [&] { Replace(tmp / "config/mimeapps.list", "track-1=vornalis.desktop;", "track-1=other.desktop;"); }, false,
       true},
      {"no icon", [&] { fs::remove(Icon("vornalis-track.svg")); }, false, true},
      {"no package: GPX is the desktop's type", [&] { fs::remove(Package()); }, false, true},
      {"not opened by the entry",
       [&] { Replace(Entry(), "application/gpx+xml;", ""); }, true, false},
      // The desktop's own list comes before the user's.
      {"the desktop's list names another",
       [&] {
         setenv("XDG_CURRENT_DESKTOP", "X-Test:KDE", 1);
         Write(tmp / "config/kde-mimeapps.list", "[Default Applications]\napplication/gpx+xml=other.desktop\n");
       },
       true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Register();
    c.change();
    EXPECT_EQ(CheckTrk(), c.trk);
    EXPECT_EQ(CheckRow(".gpx", "Vornalis.gpsdata.1", "group.ico"), c.gpx);
  }
}

// shared-mime-info and xdg-utils, as other programs ask them.
TEST_F(RegistrarFileExts, TheDesktopToolsFindTheTypesAndOurEntry) {
  for (const char* tool : {"xdg-mime", "gio", "update-mime-database", "update-desktop-database"})
    if (access(("/usr/bin/" + std::string(tool)).c_str(), X_OK) != 0) GTEST_SKIP() << tool << " is not installed";
  ScopedEnv path("PATH", "/usr/bin:/bin");
  // xdg-mime asks gio for a file's type under GNOME, and file(1) elsewhere,
  // which knows nothing of shared-mime-info.
  ScopedEnv gnome("XDG_CURRENT_DESKTOP", "GNOME");
  Register();
  Write(tmp / "x.gpx", "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"t\"></gpx>\n");
  Write(tmp / "x.trk", "H  SOFTWARE\n");
  auto Ask = [](std::vector<std::string> argv) {
    DString out;
    TStringErr_i err;
    int code = -1;
    EXPECT_TRUE(ShellExecuteOutputV(argv, out, err, nullptr, nullptr, &code)) << err.c_str();
    out.Saca_Returns_AntesDespues();
    return std::string(out.c_str());
  };
  EXPECT_EQ(Ask({"xdg-mime", "query", "filetype", tmp / "x.gpx"}), "application/gpx+xml");
  EXPECT_EQ(Ask({"xdg-mime", "query", "filetype", tmp / "x.trk"}), "application/x-vornalis-track-1");
  EXPECT_EQ(Ask({"xdg-mime", "query", "default", "application/gpx+xml"}), "vornalis.desktop");
  EXPECT_EQ(Ask({"xdg-mime", "query", "default", "application/x-vornalis-track-1"}), "vornalis.desktop");
}

class ComprobarRegistrar : public RegistrarFileExts {
 protected:
  struct Box {
    std::string text, caption;
    int type;
  };
  static std::vector<Box>& Boxes() {
    static std::vector<Box> boxes;
    return boxes;
  }
  static int Show(const char* text, const char* caption, int type) {
    Boxes().push_back({text, caption, type});
    return 1;
  }
  static const char* Texts(const char* section, int n) {
    return std::strcmp(section, "VeduzIZU") == 0 && n == 1 ? "Vornalis Terv" : nullptr;
  }
  TUnidadesEntorno before = TUnidades::Entorno();

  void SetUp() override {
    RegistrarFileExts::SetUp();
    Boxes().clear();
    Set_Application_MessageBox(&Show);
    TUnidadesEntorno e = before;
    e.TextoIdioma = &Texts;
    TUnidades::SetEntorno(e);
  }
  void TearDown() override {
    TUnidades::SetEntorno(before);
    Set_Application_MessageBox(nullptr);
    RegistrarFileExts::TearDown();
  }
};

TEST_F(ComprobarRegistrar, TellsTheUserOnceEitherWay) {
  struct Case {
    const char* name;
    std::function<void()> prepare;
    const char* failed;  // null: all associated
  } cases[] = {
      {"nothing registered", [] {}, ".trk .btrk .igc .wpt .bwpt .rte"},
      {"registered", [&] { Register(); }, nullptr},
      {"waypoint icon gone", [&] { fs::remove(Icon("vornalis-waypoint.svg")); }, ".wpt .bwpt "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.prepare();
    Boxes().clear();
    TStringErr err;
    EXPECT_EQ(TVornaUtils::Comprobar_Registrar_FileExts(err), c.failed == nullptr);
    const std::string text =
        c.failed ? std::string("Los siguientes formatos de archivo no se han asociado al Terv correctamente. ") + c.failed
                 : "Los formatos de archivo se han asociado al Terv correctamente";
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, text);
    EXPECT_EQ(Boxes()[0].caption, "Vornalis Terv");
    EXPECT_EQ(Boxes()[0].type, 64);
    EXPECT_EQ(err.c_str(), c.failed ? text : "");
    err.Reported();
  }
}

TEST(ApplicationMessageBox, WithoutAHookNoButtonIsPressed) {
  Set_Application_MessageBox(nullptr);
  EXPECT_EQ(Application_MessageBox("Overwrite?", "Vornalis", messagebox::kYesNo), 0);
}

TEST_F(RegistrarFileExts, RunAppStartsTheProgramToRegisterWithoutWaiting) {
  // The program writes its arguments once it has run; the start must not
  // wait for it.
  const std::string args = program + "/args";
  Write(program + "/Vornalis",
        "#!/bin/sh\nsleep 0.2\necho \"$@\" > \"$(dirname \"$0\")/args.tmp\"\n"
        "mv \"$(dirname \"$0\")/args.tmp\" \"$(dirname \"$0\")/args\"\n");
  chmod((program + "/Vornalis").c_str(), 0755);
  ScopedEnv path("PATH", "/usr/bin:/bin");
  TStringErr err;
  ASSERT_TRUE(TVornaUtils::Run_App_Registrar_FileExts_Mode(err)) << err.c_str();
  EXPECT_FALSE(fs::exists(args));
  for (int i = 0; i < 1000 && !fs::exists(args); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(ReadPath(args), "/registerFiles\n");
  EXPECT_NE(Log().find("Run_App_Registrar_FileExts_Mode(): ok=1 . ret=0 . " + program + "/Vornalis"),
            std::string::npos)
      << Log();

  fs::remove(program + "/Vornalis");
  EXPECT_FALSE(TVornaUtils::Run_App_Registrar_FileExts_Mode(err));
  EXPECT_STREQ(err.c_str(), "Error in Run_App_Registrar_FileExts_Mode(). ShellExecuteW, ret=2");
  err.Reported();
  EXPECT_NE(Log().find("Run_App_Registrar_FileExts_Mode(): ok=0 . ret=2 . " + program + "/Vornalis"),
            std::string::npos)
      << Log();
}

}  // namespace

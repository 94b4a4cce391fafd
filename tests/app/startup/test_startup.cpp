// The program's start wires every process-wide hook, its stop unwires them,
// and the language texts the lower libraries ask for come from the file.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "app/startup/startup.h"
#include "foundation/bitmaps/colour.h"
#include "foundation/bitmaps/dibformat.h"
#include "foundation/coords/configcoords.h"
#include "foundation/coords/proylista.h"
#include "foundation/drawing/configvista.h"
#include "foundation/drawing/cursors.h"
#include "foundation/drawing/idc.h"
#include "foundation/files/disks.h"
#include "foundation/files/fichero_qor.h"
#include "foundation/files/fichero_qor_activesync.h"
#include "foundation/files/multiple_files.h"
#include "foundation/maths/datumprovider.h"
#include "foundation/maths/units.h"
#include "foundation/runtime/callbackwarnings.h"
#include "foundation/runtime/clockset.h"
#include "foundation/runtime/dirwatcher.h"
#include "foundation/runtime/language/idioma.h"
#include "foundation/runtime/localeparams.h"
#include "foundation/runtime/logfile.h"
#include "foundation/runtime/postexecute.h"
#include "foundation/runtime/procid.h"
#include "foundation/runtime/slowop.h"
#include "foundation/runtime/tempsclock.h"
#include "foundation/runtime/tickcount.h"
#include "foundation/system/temporales.h"
#include "foundation/text/clipboardtext.h"
#include "foundation/text/codepage.h"
#include "foundation/text/dstring.h"
#include "foundation/text/textlog.h"
#include "model/config/config.h"
#include "model/config/configconst.h"
#include "model/config/configpuertos.h"
#include "platform/folders.h"
#include "tests/temp_folder.h"

namespace {

// One process-wide hook. `quien` names who installs it when the start does
// not; such a hook must stay unset after the start as well.
struct Gancho {
  const char* nombre;
  bool (*puesto)();
  const char* quien;
};

bool BackEnds(std::initializer_list<const char*> names) {
  for (const char* n : names)
    if (!TFicheroQOR::TieneBackEnd(n)) return false;
  return true;
}

const Gancho kGanchos[] = {
    {"common log", [] { return GetRegistraComun() != nullptr; }, nullptr},
    {"text log sink", [] { return GetTextLogSink() != nullptr; }, nullptr},
    {"text debug break", [] { return GetTextDebugBreakHook() != nullptr; }, nullptr},
    {"code-page tables",
     [] { return TCodePageHelper::Instance() != nullptr && TCodePageHelper::Instance()->NumTables() > 0; }, nullptr},
    {"zip back end", [] { return BackEnds({"zip"}); }, nullptr},
    {"remote back ends", [] { return BackEnds({"http", "wpd", "wce", "istream", "ftp"}); }, nullptr},
    {"multiple-file containers", [] { return vMultipleFiles != nullptr && GetOpenedMultipleFiles() != nullptr; },
     nullptr},
    {"container zip hooks",
     [] {
       TMultipleFilesZipList list = nullptr;
       TMultipleFilesZipInflate inflate = nullptr;
       Get_MultipleFiles_ZipHooks(list, inflate);
       return list != nullptr && inflate != nullptr;
     },
     nullptr},
    {"close event to folder watchers", [] { return TDirWatchers::GetCloseNotificationHook() != nullptr; }, nullptr},
    {"units settings",
     [] {
       const TUnidadesEntorno& e = TUnidades::Entorno();
       return e.LeeEntero && e.EscribeEntero && e.LeeReal;
     },
     nullptr},
    {"units language texts", [] { return TUnidades::Entorno().TextoIdioma != nullptr; }, nullptr},
    {"units currencies",
     [] { return TUnidades::Entorno().MonedaTexto && TUnidades::Entorno().MonedaIndice; }, nullptr},
    {"settings object", [] { return Config != nullptr; }, nullptr},
    {"own devices in the settings", [] { return Config != nullptr && Config->misGPSs != nullptr; }, nullptr},
    {"constant settings", [] { return ConfigConst != nullptr; }, nullptr},
    {"protocols of the port settings", [] { return Protocolo_Posicion("Garmin") >= 0; }, nullptr},
    {"coordinate settings", [] { return Config_Coordenadas_Registrada() != nullptr; }, nullptr},
    {"datum provider", [] { return Datum_Provider_Registrado() != nullptr; }, nullptr},
    {"language message box", [] { return TIdiomaDef::messageHook != nullptr; }, nullptr},
    {"projection catalogue", [] { return Lista_Proyecciones().Numero() > 0; }, nullptr},
    {"raster plug-ins for pictures",
     [] {
       const TServiciosImagenes& s = ServiciosImagenes();
       return s.EsFicheroRaster && s.Guarda_Raster && s.WaitUntillAllLoaded && s.CreaVisorPlugIn;
     },
     nullptr},
    {"temporary files and downloads for pictures",
     [] {
       const TServiciosImagenes& s = ServiciosImagenes();
       return s.NuevoTemporal && s.FinTemporal && s.DescargaHTTP;
     },
     nullptr},
    {"font callbacks of the drawing context", [] { return IDC::GetFontFunctionCallbacks().draw != nullptr; }, nullptr},
    {"map view settings", [] { return ServiciosVista().Config != nullptr; }, nullptr},
    {"picture settings",
     [] {
       const TServiciosImagenes& s = ServiciosImagenes();
       return s.SaveDownloadsPermanent && s.DirDownloads && s.DirTemporal;
     },
     nullptr},

    {"program cursors", [] { return Screen->Cursors[crCursorMano] != nullptr; }, nullptr},

    {"clipboard", [] { return GetClipboardHook() != nullptr; }, "the UI"},
    {"busy cursor", [] { return TRelojTierra::GetCursorHook() != nullptr; }, "the UI"},
    {"system colours", [] { return GetSysColorProvider() != nullptr; }, "the UI"},
    {"report display", [] { return GetCallbackWarningsVornalis().displayFn != nullptr; }, "the UI"},
    {"main-thread loop", [] { return PostExecuteLoopRunning(); }, "the UI"},
    {"debug-break key state", [] { return GetDebugBreakKeyState() != nullptr; }, "the UI"},
    {"network time", [] { return GetNetworkTimeSource() != nullptr; }, "the network time service"},
    {"disk-unit hooks",
     [] {
       const TDiskUnitHooks h = Get_Disk_Unit_Hooks();
       return h.DeviceFreeBytes || h.DeviceIsRemovable || h.DeviceUnitPath || h.DeviceDriveStrings ||
              h.ActiveSyncFreeBytes || h.FtpAllowDiskSpace;
     },
     "the device and FTP session code"},
    {"handheld file functions", [] { return TFicheroQOR_ActiveSync::Disponible(); }, "the device code"},
    {"DEM9 tile codec",
     [] { return ServiciosImagenes().DecodificaDEM9 || ServiciosImagenes().ComprimeDEM9; },
     "the elevation models"},
    {"own tiled rasters, tile sets and cell cache",
     [] {
       const TServiciosImagenes& s = ServiciosImagenes();
       return s.CreaVisorVornalisFormat || s.Guarda_Formato_Vornalis || s.CreaRasterTiles || s.CreaCache;
     },
     "the map formats and the map set"},
    {"moving object of the auto zoom", [] { return ServiciosVista().MovilAutoZoom != nullptr; }, "the map controller"},
    {"clock", [] { return InstalledClockSource() != nullptr; }, "nobody: the system's own"},
    {"time-zone rules", [] { return InstalledTimeZoneRules() != nullptr; }, "nobody: the system's own"},
    {"tick source", [] { return InstalledTickSource() != nullptr; }, "nobody: the system's own"},
    {"locale", [] { return TLocalCountryParams::GetInfoSource() != nullptr; }, "nobody: the system's own"},
};

void ExpectWired() {
  for (const Gancho& g : kGanchos) {
    if (g.quien)
      EXPECT_FALSE(g.puesto()) << g.nombre << " is installed by " << g.quien << ", not by the start";
    else
      EXPECT_TRUE(g.puesto()) << g.nombre << " is not installed";
  }
}

void ExpectUnwired() {
  for (const Gancho& g : kGanchos) EXPECT_FALSE(g.puesto()) << g.nombre << " is still set after the stop";
}

class Startup : public ::testing::Test {
 protected:
  void TearDown() override { VornalisStop(); }

  static void Start(const char* folder = VORNALIS_PROGRAM_DIR) {
    DString err;
    ASSERT_TRUE(VornalisStart(folder, err)) << err.c_str();
  }
};

TEST_F(Startup, WiresEveryHookAndStopUnwiresThem) {
  ExpectUnwired();
  Start();
  ExpectWired();
  VornalisStop();
  EXPECT_FALSE(VornalisStarted());
  ExpectUnwired();

  // A second run of the same process wires everything again.
  Start();
  ExpectWired();
  VornalisStop();
  ExpectUnwired();
}

TEST_F(Startup, RefusesASecondStartAndAMissingProgramFolder) {
  DString err;
  EXPECT_FALSE(VornalisStart((platform::DataFolder() + "/no-such-folder").c_str(), err));
  EXPECT_FALSE(err.IsEmpty());
  EXPECT_FALSE(VornalisStarted());
  ExpectUnwired();

  Start();
  const int projections = Lista_Proyecciones().Numero();
  err.Vacia();
  EXPECT_FALSE(VornalisStart(VORNALIS_PROGRAM_DIR, err));
  EXPECT_FALSE(err.IsEmpty());
  // The first start's wiring is untouched.
  EXPECT_TRUE(VornalisStarted());
  EXPECT_EQ(Lista_Proyecciones().Numero(), projections);
  ExpectWired();
}

// A lower library's language look-up answers with the file's text, in the
// language that the settings name.
TEST_F(Startup, LanguageTextsComeFromTheFileInTheLanguageOfTheSettings) {
  Start();
  EXPECT_STREQ(Texto_Idioma("Windows", 1, "built-in"), "Cancel");
  EXPECT_STREQ(Texto_Idioma("Windows", 9999, "built-in"), "built-in");
  EXPECT_STREQ(Texto_Idioma("NoSuchSection", 0, "built-in"), "built-in");

  // The language number is a setting: written now, read at the next start.
  TUnidades::Entorno().EscribeEntero("General", "num_idioma", 1);
  VornalisStop();
  Start();
  EXPECT_STREQ(Texto_Idioma("Windows", 1, "built-in"), "Cancelar");
  EXPECT_STREQ(TUnidades::Entorno().TextoIdioma("Windows", 0), "Aceptar");

  TUnidades::Entorno().EscribeEntero("General", "num_idioma", 0);
}

// Without a language file the program starts all the same, reports it and
// the built-in English texts answer.
TEST_F(Startup, MissingLanguageFileIsReportedAndEnglishAnswers) {
  TempFolder programa;
  ASSERT_TRUE(programa.ok());
  // A cache of an earlier start would stand in for the missing file.
  std::filesystem::remove(platform::DataFolder() + "/idioma.fst");

  static int reportes = 0;
  reportes = 0;
  GetCallbackWarningsVornalis().SetDisplay(
      [](void*, void*, int code, const char*, int) {
        if (code == 34001) ++reportes;
      },
      nullptr, nullptr);
  Start(programa.path().c_str());
  GetCallbackWarningsVornalis().SetDisplay(nullptr, nullptr, nullptr);

  EXPECT_EQ(reportes, 1);
  EXPECT_STREQ(Texto_Idioma("Windows", 1, "Cancel"), "Cancel");
  EXPECT_STREQ(Config_Coordenadas().Texto_Minutos_Fuera_De_Rango(),
               TConfigCoordenadas().Texto_Minutos_Fuera_De_Rango());
  // Everything else is wired as ever; the catalogue has its built-in entries.
  EXPECT_GT(Lista_Proyecciones().Numero(), 0);
  EXPECT_NE(Datum_Provider_Registrado(), nullptr);
}

// The coordinate settings answer from the settings file.
TEST_F(Startup, CoordinateSettingsComeFromTheSettings) {
  Start();
  EXPECT_EQ(Config_Coordenadas().Default_UTM_Zone(), 30);
  TUnidades::Entorno().EscribeEntero("Coordenadas", "Default_UTM_Zone", 31);
  VornalisStop();
  Start();
  EXPECT_EQ(Config_Coordenadas().Default_UTM_Zone(), 31);
  EXPECT_EQ(TUnidades::Entorno().LeeEntero("Coordenadas", "Default_UTM_Zone", 0), 31);
  TUnidades::Entorno().EscribeEntero("Coordenadas", "Default_UTM_Zone", 30);
}

// The picture settings answer from the settings object, and the stop
// deletes the temporary files still recorded.
TEST_F(Startup, PictureSettingsComeFromTheSettingsAndTemporariesEndWithTheStop) {
  Start();
  const TServiciosImagenes& s = ServiciosImagenes();
  Config->Save_Downloads_Permanent = true;
  EXPECT_TRUE(s.SaveDownloadsPermanent());
  Config->Save_Downloads_Permanent = false;
  EXPECT_FALSE(s.SaveDownloadsPermanent());
  EXPECT_STREQ(s.DirDownloads().c_str(), Config->dir_downloads.c_str());
  EXPECT_STREQ(s.DirTemporal().c_str(), Config->Temporal2.c_str());
  EXPECT_FALSE(s.DirTemporal().IsEmpty());

  const TStringNomFitx tmp = s.NuevoTemporal("jpg");
  ASSERT_TRUE(std::filesystem::exists(tmp.c_str()));
  VornalisStop();
  EXPECT_FALSE(std::filesystem::exists(tmp.c_str()));
  EXPECT_EQ(TGestorArchivosTemporales::Global().Numero(), 0);
}

// The map view's scales read the settings object.
TEST_F(Startup, MapViewSettingsComeFromTheSettings) {
  EXPECT_EQ(ConfigVista().Autozoom_Scale_User, 2.0f);  // the defaults before the start
  Start();
  Config->Autozoom_RivezoRud = 3;
  Config->Fov_Perspective_Angle = 50.5f;
  Config->UIWindowsWidth = 1024;
  Config->Wpt_Icon_Scale = 1.25f;
  const TConfigVista v = ConfigVista();
  EXPECT_EQ(v.Autozoom_RivezoRud, 3);
  EXPECT_EQ(v.Fov_Perspective_Angle, 50.5f);
  EXPECT_EQ(v.UIWindowsWidth, 1024);
  EXPECT_EQ(v.Wpt_Icon_Scale, 1.25f);
  EXPECT_EQ(v.Flight_Mode_Distance2, 100);
  Config->Autozoom_RivezoRud = 0;
  Config->Fov_Perspective_Angle = 65.0f;
  Config->UIWindowsWidth = 0;
  Config->Wpt_Icon_Scale = 1.0f;
}

// The cursors are the skins folder's pictures with the hot spots of their
// numbers; without one picture that number alone stays without a cursor
// and one report says so.
TEST_F(Startup, CursorsComeFromTheSkinsPictures) {
  static int reportes = 0;
  reportes = 0;
  GetCallbackWarningsVornalis().SetDisplay(
      [](void*, void*, int code, const char*, int) {
        if (code == 47001) ++reportes;
      },
      nullptr, nullptr);
  Start();
  const struct {
    TCursor number;
    int hotX, hotY;
  } cases[] = {{5, 16, 16},  {6, 16, 16},  {7, 0, 0},   {8, 16, 16},  {9, 0, 0},   {10, 16, 16}, {11, 16, 5},
               {12, 16, 27}, {13, 5, 16},  {14, 27, 16}, {15, 16, 16}, {16, 4, 4},  {17, 27, 4},  {18, 4, 27},
               {19, 27, 27}, {21, 8, 0},   {22, 6, 0},   {23, 8, 0},   {24, 4, 28}};
  for (const auto& c : cases) {
    int w, h, x, y;
    ASSERT_TRUE(platform::vcl::CursorPicture(Screen->Cursors[c.number], w, h, x, y)) << c.number;
    EXPECT_EQ(w, 32) << c.number;
    EXPECT_EQ(h, 32) << c.number;
    EXPECT_EQ(x, c.hotX) << c.number;
    EXPECT_EQ(y, c.hotY) << c.number;
    // The picture points at its hot spot: the pixel there is drawn.
    EXPECT_GT(platform::vcl::CursorPixel(Screen->Cursors[c.number], x, y) >> 24, 0u) << c.number;
    // Transparent around the shape.
    EXPECT_EQ(platform::vcl::CursorPixel(Screen->Cursors[c.number], 31, 0) >> 24, 0u) << c.number;
  }
  EXPECT_EQ(Screen->Cursors[20], nullptr);
  EXPECT_EQ(reportes, 0);
  VornalisStop();
  EXPECT_EQ(Screen->Cursors[crCursorZoom], nullptr);

  // A program folder like the real one but without the zoom cursor's picture.
  namespace fs = std::filesystem;
  TempFolder programa;
  ASSERT_TRUE(programa.ok());
  const fs::path real(VORNALIS_PROGRAM_DIR);
  for (const fs::directory_entry& e : fs::directory_iterator(real))
    if (e.path().filename() != "symbols") fs::create_symlink(e.path(), programa / e.path().filename().c_str());
  fs::create_directories(programa / "symbols/skins");
  for (const fs::directory_entry& e : fs::directory_iterator(real / "symbols"))
    if (e.path().filename() != "skins")
      fs::create_symlink(e.path(), programa / ("symbols/" + e.path().filename().string()).c_str());
  for (const fs::directory_entry& e : fs::directory_iterator(real / "symbols/skins"))
    if (e.path().filename() != "CursorZoom.png")
      fs::copy_file(e.path(), programa / ("symbols/skins/" + e.path().filename().string()).c_str());
  Start(programa.path().c_str());
  GetCallbackWarningsVornalis().SetDisplay(nullptr, nullptr, nullptr);
  EXPECT_EQ(reportes, 1);
  EXPECT_EQ(Screen->Cursors[crCursorZoom], nullptr);
  for (const auto& c : cases)
    if (c.number != crCursorZoom) {
      int w, h, x, y;
      EXPECT_TRUE(platform::vcl::CursorPicture(Screen->Cursors[c.number], w, h, x, y)) << c.number;
    }
}

}  // namespace

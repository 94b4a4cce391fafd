// The program's start wires every process-wide hook, its stop unwires them
// and frees the globals that the data made as it was used, and the language
// texts the program asks for come from the shipped language file.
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
#include "foundation/drawing/texturaig.h"
#include "foundation/files/disks.h"
#include "foundation/files/fichero_qor.h"
#include "foundation/files/fichero_qor_activesync.h"
#include "foundation/files/fitx_utils.h"
#include "foundation/files/multiple_files.h"
#include "foundation/maths/datumprovider.h"
#include "foundation/maths/units.h"
#include "foundation/runtime/callbackwarnings.h"
#include "foundation/runtime/clockset.h"
#include "foundation/runtime/dirwatcher.h"
#include "foundation/runtime/language/idioma.h"
#include "foundation/runtime/language/idiomagps.h"
#include "foundation/runtime/localeparams.h"
#include "foundation/runtime/logfile.h"
#include "foundation/runtime/postexecute.h"
#include "foundation/runtime/procid.h"
#include "foundation/runtime/slowop.h"
#include "foundation/runtime/tempsclock.h"
#include "foundation/runtime/tickcount.h"
#include "foundation/system/joystick/joystick.h"
#include "foundation/system/messagebox.h"
#include "foundation/system/puertoscomm.h"
#include "foundation/system/vornautils.h"
#include "foundation/system/temporales.h"
#include "foundation/text/clipboardtext.h"
#include "foundation/text/codepage.h"
#include "foundation/text/dstring.h"
#include "foundation/text/markup/xmlgestor.h"
#include "foundation/text/markup/xmlitem.h"
#include "foundation/text/textlog.h"
#include "model/commands/lista/vectorcomandas.h"
#include "model/commands/procesos/procesoslentos.h"
#include "model/config/cmdline.h"
#include "model/config/config.h"
#include "model/config/configconst.h"
#include "model/config/configpuertos.h"
#include "model/fields/atributos.h"
#include "model/fields/registro.h"
#include "model/fields/tablas_campos.h"
#include "model/tree/elementogps.h"
#include "model/tree/elementlock.h"
#include "model/commands/filedialogs/getnombrearchivo.h"
#include "model/commands/preview/vistaprevia.h"
#include "model/tree/carpetas.h"
#include "model/tree/elemsio.h"
#include "model/tree/undo.h"
#include "ui/filedialogs/filedialog.h"
#include "platform/folders.h"
#include "tests/foundation/runtime/contador_reportes.h"
#include "tests/temp_folder.h"
#include "ui/fonts/render/fontrender.h"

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

// Only the options manager's test drops a command-list entry meant for
// another platform.
bool ListaFiltraEntradas() {
  TItemXML menu;
  TGestorXML xml;
  TStringErr_i err;
  if (!xml.Lee_Str(DString("<Menu><Item command=\"5\" platform=\"2\"/></Menu>"), menu, err, nullptr)) return false;
  TVectorComandas lista;
  lista.Lee_Vector_XML(menu, err);
  return lista.Numero() == 0;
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
    {"undo button pictures from the skin", [] { return TUndoEditElementoGPS::GetCommandImageHook() != nullptr; },
     nullptr},
    {"settings object", [] { return Config != nullptr; }, nullptr},
    {"folder services of the data tree", [] { return TServiciosCarpetas::Get() != nullptr; }, nullptr},
    {"own devices in the settings", [] { return Config != nullptr && Config->misGPSs != nullptr; }, nullptr},
    {"constant settings", [] { return ConfigConst != nullptr; }, nullptr},
    {"protocols of the port settings", [] { return Protocolo_Posicion("Garmin") >= 0; }, nullptr},
    {"coordinate settings", [] { return Config_Coordenadas_Registrada() != nullptr; }, nullptr},
    {"datum provider", [] { return Datum_Provider_Registrado() != nullptr; }, nullptr},
    {"language message box", [] { return TIdiomaDef::messageHook != nullptr; }, nullptr},
    {"settings of the language definition",
     [] {
       const TEntornoIdiomaGPS& e = TIdiomaDefGPS::Entorno();
       return e.IdiomaActual && e.IdiomasActivados && e.Edicion;
     },
     nullptr},
    {"language definition loaded", [] { return IdiomaDefGPS.cargado; }, nullptr},
    {"program title", [] { return !Titulo_Vorna_GPS.IsEmpty(); }, nullptr},
    {"language of the font renderer", [] { return fontRender.idioma == &IdiomaDefGPS; }, nullptr},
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
    {"program's message box", [] { return Get_Application_MessageBox() != nullptr; }, nullptr},
    {"wait window of long tasks", [] { return GetCallbackVentanaProcesosLentos() != nullptr; }, nullptr},
    {"file dialogs", [] { return GetServiciosDialogosArchivo().dialogo != nullptr; }, nullptr},
    {"preview pane of the file dialogs", [] { return HayFabricaPreviewDialogo(); }, nullptr},
    {"element previews", [] { return DibujanteVistaPrevia() != nullptr; }, nullptr},
    {"tasks and file dialogs of the element files",
     [] {
       const TServiciosElemsIO* s = TElemsIO::GetServicios();
       return s && s->procesoLento && s->nombreArchivo;
     },
     nullptr},

    {"desktop editions of the online services", [] { return Get_IsTervSylaProduct_Hook() != nullptr; }, nullptr},
    {"serial port list", [] { return ListaPuertosCOMM != nullptr; }, nullptr},
    {"options manager's test of command-list entries", [] { return ListaFiltraEntradas(); }, nullptr},
    {"joystick of the map plug-ins", [] { return TJoystickVorna::GetPlugInHook() != nullptr; }, nullptr},
    {"language texts of the HTTP client", [] { return TIdiomaDefGPS::Entorno().MsgsInternet != nullptr; }, nullptr},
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

TEST_F(Startup, CommandLineNamesTheFolderOfTheShippedCommandLists) {
  const struct {
    const char* arg;
    const char* carpeta;
  } casos[] = {{"/btn:Mine", "Mine"}, {"/btn:../elsewhere", ""}, {"/btn:/etc", ""}, {"/btnMine", ""}};
  for (const auto& c : casos) {
    std::string programa = "Vornalis", arg = c.arg;
    char* argv[] = {programa.data(), arg.data()};
    // No instance runs to take the argument over.
    ASSERT_FALSE(Ejecuta_CmdLine(2, argv)) << c.arg;
    Start();
    EXPECT_STREQ(g_CarpetaBotones.c_str(), c.carpeta) << c.arg;
    VornalisStop();
    EXPECT_TRUE(g_CarpetaBotones.IsEmpty()) << c.arg;
  }
  // Back to a bare command line, with the start's log in place so that
  // recording it leaves no log of its own behind.
  Start();
  std::string programa = "Vornalis";
  char* argv[] = {programa.data()};
  Ejecuta_CmdLine(1, argv);
  VornalisStop();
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
  EXPECT_STREQ(Texto_Idioma("Menu", 784, "built-in"), "Loading...");
  EXPECT_STREQ(IdiomaDefGPS.secMapas[19].c_str(), "Universal Transverse Mercator");
  EXPECT_STREQ(Texto_Idioma("Windows", 9999, "built-in"), "built-in");
  EXPECT_STREQ(Texto_Idioma("NoSuchSection", 0, "built-in"), "built-in");
  // A line that nothing uses yet is empty in the file: the caller's text.
  EXPECT_STREQ(Texto_Idioma("Menu", 783, "built-in"), "built-in");

  // The language number is a setting: written now, read at the next start.
  TUnidades::Entorno().EscribeEntero("General", "num_idioma", 1);
  VornalisStop();
  Start();
  EXPECT_STREQ(Texto_Idioma("Windows", 1, "built-in"), "Cancelar");
  EXPECT_STREQ(TUnidades::Entorno().TextoIdioma("Windows", 0), "Aceptar");
  EXPECT_STREQ(Texto_Idioma("Menu", 784, "built-in"), "Cargando...");
  // The lower libraries were handed the texts of the loaded language.
  EXPECT_STREQ(TFitxUtils::GetIdiomaMsgs1(), "desde");
  TUnidades::Entorno().EscribeEntero("General", "num_idioma", 0);

  // So are the languages offered: one not offered leaves the list.
  Config->ActivatedLanguages = "01";
  VornalisStop();
  Start();
  EXPECT_TRUE(IdiomaDefGPS.Nombre_Idioma(0).IsEmpty());
  EXPECT_STREQ(IdiomaDefGPS.Nombre_Idioma(1).c_str(), "Español");
  Config->ActivatedLanguages = "111111111111111111111";
}

// Every text that the field tables, the units and the lower libraries name
// is in the shipped file, in both of its languages: no name falls back to
// the missing-text mark and no language error is reported.
TEST_F(Startup, TheLanguageFileHoldsEveryTextTheProgramReads) {
  ContadorReportes reportes(34001);
  using namespace tablas_campos;
  const auto deFichero = [](const TTextoCampo& row) { return row.seccion != eLiteral && row.seccion != eSegunEstado; };
  for (int language : {0, 1}) {
    SCOPED_TRACE(language);
    Start();
    TUnidades::Entorno().EscribeEntero("General", "num_idioma", language);
    VornalisStop();
    Start();
    ASSERT_TRUE(IdiomaDefGPS.cargado);
    EXPECT_EQ(IdiomaDefGPS.sections.Numero(), 27);
    DString t;
    for (int i = 0; i < kNumNombres; ++i) {
      if (!deFichero(kNombres[i])) continue;
      Nombre_Campo(kNombres[i].campo, t, 0);
      EXPECT_FALSE(t.IsEmpty()) << "field " << kNombres[i].campo;
    }
    // The names that depend on the edition and the settings.
    for (TEnumCampo f : {10, 62, 101, 111, 153}) EXPECT_FALSE(Nombre_Campo(f, t, 0).IsEmpty()) << "field " << f;
    for (int i = 0; i < kNumAbreviaciones; ++i) {
      if (!deFichero(kAbreviaciones[i])) continue;
      EXPECT_FALSE(Abreviacion_Campo(kAbreviaciones[i].campo, t).IsEmpty()) << "field " << kAbreviaciones[i].campo;
    }
    for (int i = 0; i < kNumHints; ++i) EXPECT_FALSE(Hint_Campo(kHints[i].campo, t).IsEmpty()) << "field " << kHints[i].campo;
    TUnidades u;
    for (int m : {1, 2, 3, 5, 9, 12, 51}) {
      u.Nombre_Mag(TEnumTipoMagnitudes(m), t);
      EXPECT_STRNE(t.c_str(), "_???_") << "magnitude " << m;
    }
    EXPECT_STRNE(u.Nombre_Unidad(TEnumUnidades(15)), "_???_");
    // What the lower libraries ask through the text hook.
    const struct {
      const char* section;
      int number;
    } pedidos[] = {{"Comunicaciones", 13}, {"Comunicaciones", 25}, {"Mapas", 19}, {"Mapas", 21},  {"Mapas", 74},
                   {"Menu", 17},           {"Menu", 20},           {"Menu", 784},  {"Menu", 848},  {"Opciones", 263},
                   {"VeduzIZU", 12},       {"VeduzIZU", 56},       {"VeduzIZU", 100}, {"VeduzIZU", 109},
                   {"VeduzIZU", 115},      {"VeduzIZU", 139},      {"VeduzIZU", 230}};
    for (const auto& p : pedidos)
      EXPECT_NE(TUnidades::Entorno().TextoIdioma(p.section, p.number), nullptr) << p.section << " " << p.number;
    VornalisStop();
  }
  EXPECT_EQ(reportes.n(), 0);
  Start();
  TUnidades::Entorno().EscribeEntero("General", "num_idioma", 0);
}

// The program title is written over the first text, and the edition's
// vocabulary over the file's own: the edition is a setting read at start.
TEST_F(Startup, TheEditionSetsTitleAndVocabulary) {
  const struct {
    int edition;
    const char* title;
    const char* track3D;  // the name of field 118, "3D %VUELO%" in the file
  } cases[] = {{1, "Vornalis Terv", "3D track"}, {0, "Vornalis Syla", "3D flight"}, {4, "Vornalis Nerra", "3D track"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.edition);
    Start();
    TUnidades::Entorno().EscribeEntero("General", "ProgrammType", c.edition);
    VornalisStop();
    Start();
    EXPECT_STREQ(IdiomaDefGPS.secVeduzIZU[1].c_str(), c.title);
    DString t;
    EXPECT_STREQ(Nombre_Campo(118, t, 0).c_str(), c.track3D);
    VornalisStop();
  }
  Start();
  TUnidades::Entorno().EscribeEntero("General", "ProgrammType", 1);
}

// The stop frees the globals that the data made as it was used, the element
// tree's before the field registry; the next start works with them made
// anew.
TEST_F(Startup, StopFreesTheDataGlobalsAndTheNextStartMakesThemAgain) {
  Start();
  EXPECT_NE(GetListBlockedElems(), nullptr);
  const TEnumCampo campo = RegistraCampo("Test:arranque", "Arranque", TEnumTipoMagnitudes(21), 0, -1, true);
  EXPECT_GE(campo, CAMPO_PRIMER_REGISTRADO);
  IDC::CreateStockFont("DejaVu Sans", 12, 1, false, 1.0f);
  EXPECT_GT(IDC::DebugNumberStockFonts(), 0);
  VornalisStop();

  EXPECT_EQ(GetListBlockedElems(), nullptr);
  EXPECT_EQ(CamposRegistrados(), nullptr);
  EXPECT_EQ(IDC::DebugNumberStockFonts(), 0);
  // Nothing is condemned any more: the list of textures to delete is gone.
  QorOpenGL_DeleteTexture(7);
  EXPECT_EQ(TexturasCondenadas_Pendientes(), 0);
  EXPECT_FALSE(IdiomaDefGPS.cargado);
  EXPECT_EQ(TIdiomaDefGPS::Entorno().IdiomaActual, nullptr);

  Start();
  EXPECT_TRUE(IdiomaDefGPS.cargado);
  // Textures are condemned again: the list is made anew.
  QorOpenGL_DeleteTexture(7);
  EXPECT_EQ(TexturasCondenadas_Pendientes(), 1);
  TexturasCondenadas_Reset();
  EXPECT_STREQ(IdiomaDefGPS.secMenu[784].c_str(), "Loading...");
  EXPECT_GE(RegistraCampo("Test:arranque", "Arranque", TEnumTipoMagnitudes(21), 0, -1, true), CAMPO_PRIMER_REGISTRADO);
  DString t;
  EXPECT_STREQ(Nombre_Campo(BuscaCampoRegistrado("Test:arranque"), t, 0).c_str(), "Arranque");
  EXPECT_NE(GetListBlockedElems(), nullptr);
  VornalisStop();
  EXPECT_EQ(GetListBlockedElems(), nullptr);
}

// Without a language file the program starts all the same, reports it and
// the built-in English texts answer.
TEST_F(Startup, MissingLanguageFileIsReportedAndEnglishAnswers) {
  TempFolder programa;
  ASSERT_TRUE(programa.ok());
  // A cache of an earlier start would stand in for the missing file.
  std::filesystem::remove(platform::DataFolder() + "/idioma.fst");

  {
    ContadorReportes reportes(34001);
    Start(programa.path().c_str());
    EXPECT_EQ(reportes.n(), 1);
  }
  EXPECT_FALSE(IdiomaDefGPS.cargado);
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
  ContadorReportes reportes(47001);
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
  EXPECT_EQ(reportes.n(), 0);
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
  EXPECT_EQ(reportes.n(), 1);
  EXPECT_EQ(Screen->Cursors[crCursorZoom], nullptr);
  for (const auto& c : cases)
    if (c.number != crCursorZoom) {
      int w, h, x, y;
      EXPECT_TRUE(platform::vcl::CursorPicture(Screen->Cursors[c.number], w, h, x, y)) << c.number;
    }
}

}  // namespace

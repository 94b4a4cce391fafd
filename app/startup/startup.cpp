#include "app/startup/startup.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "devices/livegps/misgpss.h"
#include "devices/protocols/protocolos.h"
#include "elements/datums/datums.h"
#include "foundation/bitmaps/dibformat.h"
#include "foundation/coords/configcoords.h"
#include "foundation/coords/proylista.h"
#include "foundation/drawing/configvista.h"
#include "foundation/drawing/cursors.h"
#include "foundation/drawing/idc.h"
#include "foundation/drawing/idcopengl.h"
#include "foundation/files/fichero_qor.h"
#include "foundation/files/fichero_qor_remotos.h"
#include "foundation/files/fichero_qor_zip.h"
#include "foundation/files/fitx_utils.h"
#include "foundation/files/multiple_files.h"
#include "foundation/files/nom_fitx.h"
#include "foundation/maths/units.h"
#include "foundation/runtime/dirwatcher.h"
#include "foundation/runtime/language/idioma.h"
#include "foundation/runtime/language/idiomagps.h"
#include "foundation/runtime/localeparams.h"
#include "foundation/runtime/logfile.h"
#include "foundation/runtime/procid.h"
#include "foundation/runtime/report.h"
#include "foundation/system/gestor_ram.h"
#include "foundation/system/messagebox.h"
#include "foundation/system/puertoscomm.h"
#include "foundation/system/vornautils.h"
#include "foundation/system/temporales.h"
#include "foundation/text/codepage.h"
#include "foundation/text/dstring.h"
#include "foundation/text/textlog.h"
#include "model/commands/lista/vectorcomandas.h"
#include "model/commands/filedialogs/getnombrearchivo.h"
#include "model/commands/preview/vistapreviaelems.h"
#include "model/commands/procesos/procesoslentos.h"
#include "model/config/cmdline.h"
#include "model/config/config.h"
#include "model/config/configconst.h"
#include "model/config/configpuertos.h"
#include "model/document/managers/gestorespuntvol.h"
#include "model/document/managers/managerfiles.h"
#include "model/config/opciones/campoconfigraro.h"
#include "model/config/opciones/serviciosraro.h"
#include "model/document/opciones/configmanager.h"
#include "model/fields/registro.h"
#include "model/commands/comandas/comandas.h"
#include "model/tree/elementogps.h"
#include "model/tree/elemsio.h"
#include "model/tree/undo.h"
#include "online/network/internetqor.h"
#include "online/services/productos.h"
#include "elements/tracks/track/trackformatos.h"
#include "plugins/host/listamapas.h"
#include "ui/controls/taskdialog.h"
#include "ui/fonts/cachesimbolos.h"
#include "ui/fonts/render/fontrender.h"
#include "ui/gadgets/skin/skin.h"
#include "ui/dialogs/waitwindow.h"
#include "controller/core/visor_servicios_ui.h"
#include "devices/movingmap/sonido/audio.h"
#include "ui/dialogs/inputdlgs.h"
#include "ui/filedialogs/filedialog.h"
#include "ui/filedialogs/preview.h"

namespace {

bool ImagenComandaSkin(int comanda, TDibIG& out) {
  return SkinVornalis.GetCommandImage(IDiconComanda(static_cast<TComandasVornalis>(comanda), false, false), DString(),
                                      out);
}

// Report code of language-file problems.
constexpr int kCodigoIdioma = 34001;

// The coordinate settings of the main settings object, for the lower
// libraries.
class TConfigCoordenadasPrograma : public TConfigCoordenadas {
 public:
  explicit TConfigCoordenadasPrograma(TConfig& c) : c_(c) {}
  int Sistema() const override { return c_.Sistema; }
  int Modo_Grados_Min_Seg() const override { return c_.Modo_Grados_Min_Seg; }
  int Precision_Display() const override { return c_.Precision_Display; }
  int Default_UTM_Zone() const override { return c_.Default_UTM_Zone; }
  const char* Texto_Minutos_Fuera_De_Rango() const override {
    return Texto_Idioma("VeduzIZU", 115, TConfigCoordenadas::Texto_Minutos_Fuera_De_Rango());
  }

 private:
  TConfig& c_;
};

// The options manager decides which entries of a command-list file apply to
// this platform and edition.
bool VerificaEntradaLista(TItemXML& item) { return TConfigManagerMain::VerificaPlataform(item, nullptr); }

// "/btn:<folder>" names the folder of the shipped command lists; a refused
// name is logged and the edition's folder serves.
void LeeCarpetaBotones() {
  VectorS<DString> args(4, 4);
  GetParametersFromCmdLine(args);
  for (int i = 0; i < args.Numero(); ++i) {
    if (!args[i].StartsWith("/btn:")) continue;
    const DString carpeta(args[i].c_str() + 5);
    if (!SetCarpetaBotones(carpeta)) {
      DString t("Command-list folder refused, not a folder name: ");
      t << carpeta;
      LogC(t.c_str());
    }
  }
}

// Everything the start made; destroyed by the stop.
struct TArranque {
  std::unique_ptr<TRegistra> log;
  // The settings object, when the start made it (else the program's own).
  std::unique_ptr<TConfig> config;
  std::unique_ptr<TConfigConst> configConst;
  // The program's language definition read its file.
  bool idiomaCargado = false;
  std::unique_ptr<TConfigCoordenadasPrograma> coordenadas;
  std::unique_ptr<TListaDatums> datums;
  // The symbol pictures the elements draw.
  std::unique_ptr<TCacheSimbolos> simbolos;
};

TArranque* g_arranque = nullptr;

// What the element file layer asks of the windows: tasks under the wait
// window, and the file dialogs.
bool ProcesoLentoElems(TFuncProcesoLento fn, void* context, TStringErr& err, const char* text, const char* title,
                       int waitMs) {
  TProcesosLentos p(fn, context, text, title);
  if (waitMs > 0) p.EsperaInicialMs = waitMs;
  const bool ok = p.Ejecuta();
  const EreportedMode modo = err.reportedMode;
  err = p.Err;
  err.reportedMode = modo;
  return ok;
}

bool NombreArchivoElems(ETipoArchivo family, TStringNomFitx& name, EModo_Get_Nombre_Archivo mode, const char* title,
                        ESubtipoArchivo* subtype, TFileThumbPaint* painter, bool* dialogFlag) {
  return Get_Nombre_Archivo(family, name, mode, title, nullptr, nullptr, subtype, nullptr, painter, nullptr,
                            dialogFlag);
}

const TServiciosElemsIO kServiciosElemsIO = [] {
  TServiciosElemsIO s;
  s.procesoLento = &ProcesoLentoElems;
  s.nombreArchivo = &NombreArchivoElems;
  return s;
}();

TDibujanteElementosVistaPrevia g_dibujanteVistaPrevia;

// ---- What the hooks call ----

// Settings by name: a key no setting of ours has becomes a text setting of
// the store, so a value in the file is found all the same.
int32_t LeeEntero(const char* section, const char* key, int32_t def) {
  DString porDefecto, valor;
  porDefecto << def;
  if (!Config->GetValorStr(section, key, valor, porDefecto.c_str()) || valor.IsEmpty())
    return def;
  return valor.atoi();
}

void EscribeEntero(const char* section, const char* key, int32_t value) {
  DString texto;
  texto << value;
  TConfiguracion& store = *Config;
  DString actual;
  if (store.GetValorStr(section, key, actual, texto.c_str())) store.SetValorStr(section, key, texto.c_str(), true);
}

double LeeReal(const char* section, const char* key, double def) {
  DString valor;
  if (!Config->GetValorStr(section, key, valor, "") || valor.IsEmpty()) return def;
  return valor.atof();
}

// Text n of the section of that name; null when the file has none, or
// leaves it empty, so the caller's own English text answers.
const char* TextoIdioma(const char* section, int number) {
  if (!g_arranque || !g_arranque->idiomaCargado || !section) return nullptr;
  const TIdiomaDefGPS& d = IdiomaDefGPS;
  for (int i = 0; i < d.sections.Numero(); ++i) {
    const TIdiomaSeccion& s = d.sections[i];
    if (std::strcmp(s.name, section) != 0) continue;
    if (!s.Existe(number) || s.lines[number].text.IsEmpty()) return nullptr;
    return s.lines[number].text.c_str();
  }
  return nullptr;
}

// The settings the language definition reads.
int IdiomaActual() { return Config->num_idioma; }
const char* IdiomasActivados() { return Config->ActivatedLanguages.c_str(); }
int Edicion() { return Config->ProgrammType; }

// The product name followed by the edition's.
DString TituloPrograma(int edicion) {
  DString t("Vornalis");
  switch (edicion) {
    case 0: t << " Syla"; break;
    case 1: t << " Terv"; break;
    case 4: t << " Nerra"; break;
    default: break;
  }
  return t;
}

// Until the user interface brings its message box, the first language error
// of a run is shown on the console.
void MensajeIdiomaConsola(void*, const char* text, const char* title) {
  std::fprintf(stderr, "%s: %s\n", title ? title : "", text ? text : "");
}

// ---- Steps of the start ----

// The chart-plotter edition and the settings' own code page have no
// setting here: the definition's defaults (off, 65001) answer.
void CargaIdioma(TArranque& a, const DString& folder) {
  TIdiomaDef::messageHook = &MensajeIdiomaConsola;
  TEntornoIdiomaGPS e;
  e.IdiomaActual = &IdiomaActual;
  e.IdiomasActivados = &IdiomasActivados;
  e.Edicion = &Edicion;
  e.MsgsInternet = &TInternetQOR::SetIdiomaMsgs;
  TIdiomaDefGPS::SetEntorno(e);
  Titulo_Vorna_GPS = TituloPrograma(Config->ProgrammType);
  // Init2 hands back the reason of a failure in the name.
  DString archivo(folder);
  archivo << "/idioma.def";
  a.idiomaCargado = IdiomaDefGPS.Init2(Config->num_idioma, archivo, 0, 0);
  if (!a.idiomaCargado) {
    // The flag would still tell of an earlier load.
    IdiomaDefGPS.cargado = false;
    DString t("Language texts not loaded, English texts in use: ");
    t << archivo;
    Warning_Vornalis(kCodigoIdioma, t.c_str(), eWarnError);
  }
}

void DescargaIdioma(TArranque& a) {
  a.idiomaCargado = false;
  IdiomaDefGPS.cargado = false;
  Titulo_Vorna_GPS.Vacia();
  TIdiomaDefGPS::SetEntorno(TEntornoIdiomaGPS());
  TIdiomaDef::messageHook = nullptr;
}

void InstalaUnidades() {
  TUnidadesEntorno e;
  e.LeeEntero = &LeeEntero;
  e.EscribeEntero = &EscribeEntero;
  e.LeeReal = &LeeReal;
  e.TextoIdioma = &TextoIdioma;
  e.MonedaTexto = &Curency_iUnitToString;
  e.MonedaIndice = &Curency_StringToiUnit;
  TUnidades::SetEntorno(e);
}

// The options window makes the options computed by code, which reach the
// protocol list through its hook (the controller installs its own services).
void InstalaOpcionesRaro() {
  TProtocolosOpciones p;
  p.numero = [] { return Lista_Protocolos().Numero(); };
  p.publico = [](int i) {
    const TProtocolo* protocol = Lista_Protocolos()[i];
    return protocol && protocol->Publico();
  };
  p.velocidades = [](int i, VectorS<int>& speeds, int& defaultSpeed) {
    if (const TProtocolo* protocol = Lista_Protocolos()[i]) {
      DString note;
      protocol->Obten_Velocidades(speeds, defaultSpeed, note);
    }
  };
  Set_Protocolos_Opciones(&p);
  TConfigManager::SetCreaCampoConfigRaro(&Crea_Campo_Config_Raro);
}

// The program's own file of datums is not read yet: WGS 84 alone, which
// every other datum index falls back to.
void InstalaDatums(TArranque& a) {
  a.datums = std::make_unique<TListaDatums>();
  TDatum wgs84;
  wgs84.Nombre = "WGS 84";
  wgs84.Semieje_Mayor = 6378137.0;
  wgs84.Inv_Aplanamiento = 298.257223563;
  a.datums->Anade(wgs84, true);
  a.datums->Registra();
  a.datums->Set_Datum_Configurado(Config->Datum);
  Datum_Configurado_Valido();
}

// Pictures reach the raster plug-ins, temporary files, downloads and their
// three settings through the picture services; the joystick reaches the
// plug-ins' joystick export.
void InstalaServiciosImagenes() {
  TServiciosImagenes s = ServiciosImagenes();
  InstalaServiciosPlugIns(s);
  InstalaJoystickPlugIns();
  // Track files of an extension a map plug-in declares open through it.
  TFormatosTrack::esFicheroTrackPlugIn = &TListaMapasPlugIn::EsFicheroTrack;
  s.SaveDownloadsPermanent = [] { return bool(Config->Save_Downloads_Permanent); };
  s.DirDownloads = [] { return DString(Config->dir_downloads.c_str()); };
  s.DirTemporal = [] { return DString(Config->Temporal2.c_str()); };
  SetServiciosImagenes(s);
}

void QuitaServiciosImagenes() {
  TServiciosImagenes s = ServiciosImagenes();
  QuitaServiciosPlugIns(s);
  QuitaJoystickPlugIns();
  s.SaveDownloadsPermanent = nullptr;
  s.DirDownloads = nullptr;
  s.DirTemporal = nullptr;
  SetServiciosImagenes(s);
}

// The settings the map view's scales read.
TConfigVista ConfigVistaPrograma() {
  TConfig& c = *Config;
  TConfigVista v;
  v.Fov_Perspective_Angle = c.Fov_Perspective_Angle;
  v.Z_Proportion = c.Z_Proportion;
  v.Usar_Texturas_24 = c.Usar_Texturas_24;
  v.MultithreadTextureLoads = c.MultithreadTextureLoads;
  v.Use_3D_Fog = c.Use_3D_Fog;
  v.Tipo_Fondo_3D = c.Tipo_Fondo_3D;
  v.Dibujo_Fondo_3D = static_cast<const char*>(c.Dibujo_Fondo_3D);
  v.Color_Degradado_Arriba4 = static_cast<TColorIG>(c.Color_Degradado_Arriba4).valor;
  v.Color_Degradado_Abajo4 = static_cast<TColorIG>(c.Color_Degradado_Abajo4).valor;
  v.Vision_Nocturna = c.Vision_Nocturna;
  v.Wpt_Icon_Scale = c.Wpt_Icon_Scale;
  v.Autozoom_RivezoRud = c.Autozoom_RivezoRud;
  v.Autozoom_Scale_0Kmh_2D = c.Autozoom_Scale_0Kmh_2D;
  v.Autozoom_Scale_100Kmh_2D = c.Autozoom_Scale_100Kmh_2D;
  v.Autozoom_Scale_0Kmh_3D = c.Autozoom_Scale_0Kmh_3D;
  v.Autozoom_Scale_100Kmh_3D = c.Autozoom_Scale_100Kmh_3D;
  v.Flight_Mode_Distance2 = c.Flight_Mode_Distance2;
  v.Autozoom_Scale_User = c.Autozoom_Scale_User;
  v.UIWindowsWidth = c.UIWindowsWidth;
  v.UIWindowsHeight = c.UIWindowsHeight;
  v.Mode3Dbutton3 = c.Mode3Dbutton3;
  return v;
}

// The controller's modal dialogs and its click sound. The services above
// the controller that are not built yet stay uninstalled.
void InstalaServiciosVisorUI(bool instala) {
  static TAudio audio;
  TServiciosVisorUI& s = Servicios_Visor_UI();
  if (!instala) {
    s = TServiciosVisorUI();
    return;
  }
  s.inputTexto = [](const char* prompt, const char* title, DString& value) {
    return Execute_Dialog_Input(prompt, title, value, nullptr, false, false, false, false);
  };
  s.preguntaRadios = [](VectorS<DString>& options, int& choice, const char* title, const char* prompt) {
    TForm_Pregunta_Radios f;
    return f.Ejecuta(options, choice, title, prompt);
  };
  s.ejecutaWAV = [](const char* path, int kind) { audio.Ejecuta_WAV(DString(path), kind); };
}

// The moving object stays the map controller's to give.
void InstalaConfigVista(TConfigVista (*config)()) {
  TServiciosVista s = ServiciosVista();
  s.Config = config;
  SetServiciosVista(s);
}

}  // namespace

bool VornalisStart(const char* programFolder, DString& error) {
  if (g_arranque) {
    error = "Vornalis is started already";
    return false;
  }
  DString folder;
  if (programFolder && *programFolder) {
    if (!TFitxUtils::Verifica_Existencia_Carpeta(TStringNomFitx(programFolder), false)) {
      error = "Program folder not found: ";
      error << programFolder;
      return false;
    }
    folder = programFolder;
    DString exe(folder);
    exe << "/Vornalis";
    TStringNomFitx::Set_this_Path_Exe(exe.c_str());
  } else {
    folder = TStringNomFitx::Ret_Path_Exe();
  }
  auto a = std::make_unique<TArranque>();

  // 1. The common log first: every later step may report, and the text
  // layer's lines go to it from here on.
  a->log = std::make_unique<TRegistra>("vornalis.log");
  SetRegistraComun(a->log.get());
  InstallTextLogSink();
  InstallTextDebugBreak();

  // 2. Code-page tables, before any text of a file is decoded.
  TCodePageHelper::CreateGlobals();
  DString codepages(folder);
  codepages << "/symbols/codepages";
  TCodePageHelper::Instance()->Init(codepages.c_str());

  // 3. File back ends, before anything reads through them: zip members,
  // remote and device paths, the multiple-file containers (with their zip
  // hooks), and the close event that the folder watchers hear through.
  TFicheroQOR_zip::Registra();
  FicheroQOR_RegistraRemotos();
  StartMultipeFiles();
  TDirWatchers::SetCloseNotificationHook(&TFicheroQOR::SetCloseEvent);

  // 4. Settings, before what reads them: the program's settings object
  // when it made one already (its command line comes first), else ours.
  Instala_Protocolos_Puertos();
  InstalaOpcionesRaro();
  if (!Config) {
    InstalaMisGPSsEnConfig();
    a->config = std::make_unique<TConfig>();
    Config = a->config.get();
  }
  Config->Init();
  // The product's constants, after the user's settings.
  a->configConst = std::make_unique<TConfigConst>();
  ConfigConst = a->configConst.get();
  ConfigConst->Init();

  // 5. Language texts, in the language the settings name, before anything
  // shows one.
  CargaIdioma(*a, folder);

  // The element tree's module globals: the block lock and its list, the
  // link registry.
  TElementoGPS::CreateGlobals();
  IDCOpenGL::CreateGlobals();

  // From here on the hooks call into the state: it must be in place.
  TArranque& estado = *a;
  g_arranque = a.release();

  // 6. What reads settings and language texts through hooks: units,
  // coordinate settings and the datum list.
  InstalaUnidades();
  estado.coordenadas = std::make_unique<TConfigCoordenadasPrograma>(*Config);
  Set_Config_Coordenadas(estado.coordenadas.get());
  InstalaDatums(estado);
  InstalaServiciosImagenes();
  InstalaConfigVista(&ConfigVistaPrograma);
  TGestorRAM::SetAjustes({[] { return int(Config->Maximum_MegaRAM_for_Maps); },
                          [] { return int(Config->Maximum_MegaRAM_Cache_Maps_v25); }});
  // The budget is known from the start; the main window adds its caches'
  // usage when it calls Init again.
  TGestorRAM::Global().Init(nullptr, nullptr);
  // Devices' identity files name the desktop editions by the online
  // services' product names.
  Set_IsTervSylaProduct_Hook(&IsTervSylaProduct);
  // The undo and redo buttons take their pictures from the skin.
  TUndoEditElementoGPS::SetCommandImageHook(&ImagenComandaSkin);
  // Track points show their position and attachments in the shared managers.
  InstalaGestoresPuntVol(true);
  // The serial ports keep their "COMn" numbers in the settings.
  ListaPuertosCOMM = new TListaPuertosCOMM;
  ListaPuertosCOMM->SetTablaPuertos(Config);
  // Command lists: which file entries apply here, and the folder the command
  // line may name for the shipped lists.
  TVectorComandas::SetVerificaPlataforma(&VerificaEntradaLista);
  LeeCarpetaBotones();

  // 7. The projection catalogue reads "projections.zip" through the zip back
  // end and names its entries in the current language. A catalogue with
  // clashing identifiers stays as built: logged, not fatal.
  DString catalogo;
  if (!Lista_Proyecciones().Init(catalogo)) LogC(catalogo.c_str());

  // 8. The program's own TrueType text, for the contexts that ask for it
  // (the others draw with GDI); right to left as the language is written.
  fontRender.SetIdioma(&IdiomaDefGPS);
  TStringErr_i fuentes;
  if (!fontRender.Init(fuentes)) {
    DString t("TrueType fonts not available, text drawn by GDI: ");
    t << fuentes;
    LogC(t.c_str());
  }

  // The symbol pictures: the program's own, then the waypoint icon folder.
  {
    const TStringNomFitx programa(TStringNomFitx::Ret_Path_Exe().c_str());
    std::vector<TStringNomFitx> carpetas;
    if (Config) carpetas.emplace_back(Config->IconosBalizas_Tot_2.c_str());
    DString propios(programa.c_str());
    propios << "/symbols";
    carpetas.emplace_back(propios.c_str());
    estado.simbolos = std::make_unique<TCacheSimbolos>(programa, std::move(carpetas));
    Set_CacheBMP(estado.simbolos.get());
  }

  // 9. The program's mouse cursors, for the views to select by number.
  Carga_Cursores(platform::gdi::GetModuleHandle());
  // Questions and notices from code below the custom controls come to the
  // program's own message box.
  Set_Application_MessageBox(&Application_MessageBox_Form);
  // Long tasks show the wait window; their error messages wait for the main
  // window, which installs both callbacks again with its own.
  SetCallbackProcesosLentos(&VentanaProcesosLentos, nullptr, nullptr);
  // The file dialogs with their places and preview pane; files that stand
  // for elements are previewed by drawing the element.
  InstallFileDialogs();
  InstallPreviewPane();
  Set_DibujanteVistaPrevia(&g_dibujanteVistaPrevia);
  TElemsIO::SetServicios(&kServiciosElemsIO);
  // The data tree's folders list stored files through the folder managers.
  InstalaServiciosManagerFiles();
  InstalaServiciosVisorUI(true);
  return true;
}

void VornalisStop() {
  if (!g_arranque) return;
  TArranque& a = *g_arranque;

  // The globals that the data made as it was used: the element tree's block
  // lock and list of blocked elements, then the field registry.
  TElementoGPS::DeleteGlobals();
  Campos_DeleteGlobals();

  QuitaServiciosManagerFiles();
  InstalaServiciosVisorUI(false);
  Set_CacheBMP(nullptr);
  a.simbolos.reset();
  TElemsIO::SetServicios(nullptr);
  Set_DibujanteVistaPrevia(nullptr);
  SetFabricaPreviewDialogo(nullptr);
  SetServiciosDialogosArchivo(TServiciosDialogosArchivo());
  Set_Application_MessageBox(nullptr);
  SetCallbackProcesosLentos(nullptr, nullptr, nullptr);
  EndVentanasProcesosLentos();
  Descarga_Cursores();
  fontRender.Delete();
  fontRender.SetIdioma(nullptr);
  // The drawing context's stock fonts and line styles, then the OpenGL
  // back end's list of textures condemned for deletion.
  IDC::DeleteGlobals();
  IDCOpenGL::DeleteGlobals();

  Lista_Proyecciones().Vacia();

  g_CarpetaBotones.Vacia();
  TVectorComandas::SetVerificaPlataforma(nullptr);
  delete ListaPuertosCOMM;
  ListaPuertosCOMM = nullptr;
  Set_IsTervSylaProduct_Hook(nullptr);
  TUndoEditElementoGPS::SetCommandImageHook(nullptr);
  InstalaGestoresPuntVol(false);
  InstalaConfigVista(nullptr);
  QuitaServiciosImagenes();
  TGestorRAM::SetAjustes({});
  TGestorArchivosTemporales::DeleteGlobals();
  a.datums.reset();  // unregisters itself
  Set_Config_Coordenadas(nullptr);
  a.coordenadas.reset();
  TUnidades::SetEntorno(TUnidadesEntorno());

  DescargaIdioma(a);

  Config->Flush();
  if (a.config) {
    a.config.reset();
    Config = nullptr;
    TConfig::SetMisGPSsHooks({});
  }
  a.configConst.reset();
  ConfigConst = nullptr;
  Set_Protocolos_Puertos(nullptr, nullptr);

  // A watcher list may have handed its closure to the file layer: it must
  // not be called once the way in is gone.
  TDirWatchers::SetCloseNotificationHook(nullptr);
  TFicheroQOR::SetCloseEvent(TFuncEvent());
  CloseMultipleFiles();
  FicheroQOR_QuitaRemotos();
  TFicheroQOR::QuitaBackEnd("zip");
  TFicheroQOR::DeleteGlobals();

  TCodePageHelper::DeleteGlobals();

  SetTextDebugBreakHook(nullptr);
  SetTextLogSink(nullptr);
  SetRegistraComun(nullptr);
  std::unique_ptr<TArranque> fin(g_arranque);
  g_arranque = nullptr;
}

bool VornalisStarted() { return g_arranque != nullptr; }

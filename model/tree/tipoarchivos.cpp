// The file-type catalogue: the formats and the families are tables; one
// interpreter turns a family's list of steps into the catalogue and the
// filter text of its dialog.

#include "model/tree/tipoarchivos.h"

#include "foundation/files/fitx_utils.h"
#include "foundation/runtime/language/idiomagps.h"
#include "model/config/config.h"
#include "model/fields/registro.h"

namespace {

const TServicioPlugInsArchivos* g_plugins = nullptr;

// ---- Language texts of the tables ----

enum ESecTexto : uint8_t { sNinguna, sVeduzIZU, sOpciones, sMenu, sVuelos, sRutas, sMapas, sBalizas, sRelieves, sFotos, sVideo };

const TIdiomaSeccion* SeccionTexto(ESecTexto s) {
  switch (s) {
    case sVeduzIZU: return &IdiomaDefGPS.secVeduzIZU;
    case sOpciones: return &IdiomaDefGPS.secOpciones;
    case sMenu: return &IdiomaDefGPS.secMenu;
    case sVuelos: return &IdiomaDefGPS.secVuelos;
    case sRutas: return &IdiomaDefGPS.secRutas;
    case sMapas: return &IdiomaDefGPS.secMapas;
    case sBalizas: return &IdiomaDefGPS.secBalizas;
    case sRelieves: return &IdiomaDefGPS.secRelieves;
    case sFotos: return &IdiomaDefGPS.secFotos;
    case sVideo: return &IdiomaDefGPS.secVideo;
    case sNinguna: break;
  }
  return nullptr;
}

// The language text (capitalised when asked) followed by the literal.
DString Texto(ESecTexto s, int n, bool capital, const char* literal) {
  DString t;
  if (const TIdiomaSeccion* sec = SeccionTexto(s)) {
    t = (*sec)[n];
    if (capital) t.Primera_Letra_Mayusculas();
  }
  if (literal) t << literal;
  return t;
}

// ---- Folders named by the tables ----

enum ECarpeta : uint8_t {
  cNinguna,
  cTracks,         // GetDirTracks(false): the first configured folder
  cTodosTracks,    // GetDirTracks(true): the whole list
  cMapas,
  cTodosMapas,
  cWpts,
  cTodosWpts,
  cRutas,
  cTodosRutas,
  cDatos,
  cTodosDatos,
  cIconos,         // symbols/IconsPlay of the program folder
  cIconos3D,       // symbols/3D
  cExePolares,
  cExeScripts,
  cExeQuerzan,
  cSonidos,        // symbols/sounds of the program folder ";" the tracks folders
  cDatosYMapas,    // the data folders ";" the maps folders
};

DString CarpetaExe(const char* sub) {
  TStringNomFitx p("x");
  p.Set_Path_ExeD(sub);
  return p.npath();
}

DString Carpeta(ECarpeta c) {
  if (!Config && c != cExePolares && c != cExeScripts && c != cExeQuerzan) return DString();
  switch (c) {
    case cTracks: return DString(Config->GetDirTracks(false));
    case cTodosTracks: return DString(Config->GetDirTracks(true));
    case cMapas: return DString(Config->GetDirMapas(false));
    case cTodosMapas: return DString(Config->GetDirMapas(true));
    case cWpts: return DString(Config->GetDirWpts(false));
    case cTodosWpts: return DString(Config->GetDirWpts(true));
    case cRutas: return DString(Config->GetDirRutas(false));
    case cTodosRutas: return DString(Config->GetDirRutas(true));
    case cDatos: return DString(Config->GetDirData(false));
    case cTodosDatos: return DString(Config->GetDirData(true));
    case cIconos: return DString(Config->dirIconosPlay.c_str());
    case cIconos3D: return DString(Config->dir3DSymbols.c_str());
    case cExePolares: return CarpetaExe("polars");
    case cExeScripts: return CarpetaExe("scripts");
    case cExeQuerzan: return CarpetaExe("QuerzanScripts");
    case cSonidos: {
      DString t = CarpetaExe("symbols/sounds");
      t << ";" << Config->GetDirTracks(true);
      return t;
    }
    case cDatosYMapas: {
      DString t;
      t << Config->GetDirData(true) << ";" << Config->GetDirMapas(true);
      return t;
    }
    case cNinguna: break;
  }
  return DString();
}

// ---- The formats ----

enum EModo : uint8_t { mAmbos, mAbrir, mGuardar };

struct TFormato {
  int16_t codigo;
  EModo modo;          // the form it is for: opening, saving or both
  const char* ext1;    // lower case; null when the extensions are a list
  const char* ext2;
  const char* lista;   // extensions separated by ";", kept as written
  ESecTexto sec;
  int16_t num;
  bool capital;
  const char* literal;
  ECarpeta carpeta;
};

// Every format AnyadeF knows, in the order of their codes. The video
// attachments (1802) take the video extensions and are made in AnyadeF.
const TFormato kFormatos[] = {
    {0, mAmbos, "trk", nullptr, nullptr, sVuelos, 0, true, " (*.trk)", cNinguna},
    {1, mAmbos, "igc", nullptr, nullptr, sVuelos, 0, true, " (*.igc)", cNinguna},
    {2, mAmbos, "igz", nullptr, nullptr, sVuelos, 0, true, " (*.igz)", cNinguna},
    {3, mAmbos, "plt", nullptr, nullptr, sVuelos, 85, false, nullptr, cNinguna},
    {4, mAmbos, "csv", nullptr, nullptr, sNinguna, 0, false, "CSV File (*.csv)", cNinguna},
    {5, mAmbos, "cmp", nullptr, nullptr, sVuelos, 92, false, nullptr, cNinguna},
    {6, mAmbos, "txt", nullptr, nullptr, sVeduzIZU, 83, false, nullptr, cNinguna},
    {7, mAmbos, "aprs", nullptr, nullptr, sNinguna, 0, false, "APRS logs (*.aprs)", cNinguna},
    {8, mAmbos, "nmea", nullptr, nullptr, sNinguna, 0, false, "NMEA logs (*.nmea)", cNinguna},
    {9, mAmbos, "txt", nullptr, nullptr, sNinguna, 0, false, "Text Format Tracks (*.txt)", cNinguna},
    {10, mAmbos, "gpx", nullptr, nullptr, sVeduzIZU, 178, false, nullptr, cNinguna},
    {11, mAmbos, "log", nullptr, nullptr, sNinguna, 0, false, "Magellan Tracklogs (*.log)", cNinguna},
    {12, mAmbos, "kmz", "kml", nullptr, sNinguna, 0, false, "Google Earth Track Files (*.kmz, *.kml)", cTodosTracks},
    {13, mAmbos, "btrk", nullptr, nullptr, sVuelos, 0, true, " (*.btrk)", cNinguna},
    {14, mAmbos, "tcx", "crs", nullptr, sVuelos, 0, true, " (*.tcx)", cNinguna},
    {15, mAmbos, "border", nullptr, nullptr, sVuelos, 0, true, " (*.BORDER)", cNinguna},
    {16, mAmbos, "json", nullptr, nullptr, sVuelos, 0, true, " (*.json)", cNinguna},
    {17, mAmbos, "poly", nullptr, nullptr, sVuelos, 0, true, " (*.POLY)", cNinguna},
    {100, mAmbos, "bmp", nullptr, nullptr, sMapas, 3, false, " (*.bmp)", cNinguna},
    {101, mAmbos, "jpg", nullptr, nullptr, sMapas, 3, false, " (*.jpg)", cNinguna},
    {103, mAmbos, "ecw", nullptr, nullptr, sMapas, 3, false, " (*.ecw)", cNinguna},
    {104, mAmbos, "tif", nullptr, nullptr, sMapas, 3, false, " (*.tif)", cNinguna},
    {105, mAmbos, "rmap", nullptr, nullptr, sNinguna, 0, false, "Vornalis RASTER image(*.rmap)", cNinguna},
    {106, mAmbos, "sid", nullptr, nullptr, sMapas, 3, false, " (*.sid)", cNinguna},
    {107, mAmbos, "ras", "rs", nullptr, sMapas, 3, false, " (*.ras)", cNinguna},
    {110, mAmbos, "gif", nullptr, nullptr, sMapas, 3, false, " (*.gif)", cNinguna},
    {112, mAmbos, "jp2", nullptr, nullptr, sMapas, 3, false, " jpeg2000 (*.jp2)", cNinguna},
    {190, mAmbos, "ico", nullptr, nullptr, sVuelos, 28, false, nullptr, cNinguna},
    {200, mAmbos, "mpv", nullptr, nullptr, sMapas, 29, false, nullptr, cNinguna},
    {201, mAbrir, "mpvf", "vmap", nullptr, sNinguna, 0, false, "Vornalis Fast Vector Maps (*.mpvf,*.vmap)", cNinguna},
    {201, mGuardar, "mpvf", nullptr, nullptr, sNinguna, 0, false, "Vornalis Fast Vector Maps (*.mpvf)", cNinguna},
    {202, mAmbos, "imp", nullptr, nullptr, sMapas, 2, false, " (*.imp)", cNinguna},
    {203, mAmbos, "map", nullptr, nullptr, sNinguna, 0, false, "Ozi-Exporer Maps (*.map)", cNinguna},
    {204, mAmbos, "dbx", nullptr, nullptr, sNinguna, 0, false, "Mapdekode (MapSource) Vector Maps (*.dbx)", cNinguna},
    {205, mAmbos, "ecw", nullptr, nullptr, sMapas, 28, false, nullptr, cNinguna},
    {206, mAmbos, "tfw", nullptr, nullptr, sMapas, 2, false, " (*.tfw)", cNinguna},
    {207, mAmbos, "jgw", nullptr, nullptr, sMapas, 2, false, " (*.jgw)", cNinguna},
    {208, mAbrir, "rmap", "rtmap", nullptr, sNinguna, 0, false, "Vornalis RASTER maps (*.rmap,*.rtmap)", cNinguna},
    {208, mGuardar, "rmap", nullptr, nullptr, sNinguna, 0, false, "Vornalis RASTER maps (*.rmap)", cNinguna},
    {209, mAmbos, "txt", nullptr, nullptr, sNinguna, 0, false, "OpenAir maps (*.txt)", cNinguna},
    {211, mAmbos, "sid", nullptr, nullptr, sMapas, 2, false, " MrSID (*.sid)", cNinguna},
    {214, mAmbos, "jp2", nullptr, nullptr, sMapas, 2, false, " jpeg2000 (*.jp2)", cNinguna},
    {215, mAmbos, "img", nullptr, nullptr, sNinguna, 0, false, "Garmin IMG Maps (*.img)", cNinguna},
    {216, mAmbos, "hmap", nullptr, nullptr, sNinguna, 0, false, "Vornalis HyperMaps (*.hmap)", cNinguna},
    {217, mAmbos, "gml", nullptr, nullptr, sNinguna, 0, false, "GML Vector Maps (*.dbx)", cNinguna},
    {218, mAmbos, "mp", nullptr, nullptr, sNinguna, 0, false, "MP Vector Maps (*.mp)", cNinguna},
    {303, mAmbos, "dgn", nullptr, nullptr, sMapas, 85, false, " (*.dgn)", cNinguna},
    {304, mAmbos, "e00", nullptr, nullptr, sMapas, 71, false, "(*.e00)", cNinguna},
    {305, mAmbos, "shp", nullptr, nullptr, sMapas, 71, false, "(*.shp)", cNinguna},
    {500, mAmbos, "hdr", nullptr, nullptr, sRelieves, 85, false, " (*.hdr)", cNinguna},
    {501, mAmbos, "3dr", nullptr, nullptr, sVeduzIZU, 46, false, "(*.3dr)", cNinguna},
    {502, mAmbos, "vdem", nullptr, nullptr, sNinguna, 0, false, "Vornalis DEM (*.vdem)", cTodosMapas},
    {503, mAmbos, "dat", nullptr, nullptr, sNinguna, 0, false, "RIMINI DEM Format (*.dat)", cNinguna},
    {504, mAmbos, "txt", nullptr, nullptr, sRelieves, 134, false, nullptr, cNinguna},
    {600, mAmbos, nullptr, nullptr, "TRK;IGC;PLT;BTRK;TCX;GPX", sVuelos, 0, false,
     " (*.trk,*.igc,*.plt,*.gpx,*.tcx,*.btrk)", cTodosTracks},
    {601, mAmbos, nullptr, nullptr, "WPT;BWPT", sNinguna, 0, false, "Waypoints (*.wpt,*.bwpt)", cNinguna},
    {602, mAmbos, nullptr, nullptr, "IMP;MAP;MPV;RMAP;RTMAP;MPVF;VMAP", sMapas, 2, false,
     " (*.imp,*.map,*.mpvf,*.vmap,*.rmap,*.rtmap,*.mpv)", cTodosMapas},
    {604, mAmbos, nullptr, nullptr, "HDR;VDEM", sRelieves, 85, false, " (*.hdr,*.vdem)", cTodosMapas},
    {700, mAmbos, "wpt", nullptr, nullptr, sBalizas, 0, false, nullptr, cTodosWpts},
    {702, mAmbos, "txt", nullptr, nullptr, sVeduzIZU, 83, false, nullptr, cNinguna},
    {704, mAmbos, "txt", nullptr, nullptr, sNinguna, 0, false, "Text Format Waypoints (*.txt)", cNinguna},
    {705, mAmbos, "gpx", nullptr, nullptr, sVeduzIZU, 178, false, nullptr, cTodosWpts},
    {706, mAmbos, "kmz", "kml", nullptr, sNinguna, 0, false, "Google Earth Waypoint Files (*.kmz, *.kml)", cTodosWpts},
    {707, mAmbos, "upt", nullptr, nullptr, sNinguna, 0, false, "Magellan POI file (*.upt)", cTodosWpts},
    {708, mAmbos, "gs", nullptr, nullptr, sNinguna, 0, false, "Magellan Geocache file (*.GS)", cTodosWpts},
    {709, mAmbos, "loc", nullptr, nullptr, sNinguna, 0, false, "Geocaching Waypoints (*.loc)", cNinguna},
    {710, mAmbos, "bwpt", nullptr, nullptr, sNinguna, 0, false, "Waypoints BWPT (*.bwpt)", cTodosWpts},
    {800, mAmbos, "rte", nullptr, nullptr, sRutas, 0, false, nullptr, cTodosRutas},
    {801, mAmbos, "olc", nullptr, nullptr, sVuelos, 165, false, nullptr, cNinguna},
    {802, mAmbos, "txt", nullptr, nullptr, sVeduzIZU, 83, false, nullptr, cNinguna},
    {803, mAmbos, "gpx", nullptr, nullptr, sVeduzIZU, 178, false, nullptr, cNinguna},
    {804, mAmbos, "rte", nullptr, nullptr, sNinguna, 0, false, "Magellan Routes  RTE (*.rte)", cTodosRutas},
    {900, mAmbos, "3di", nullptr, nullptr, sNinguna, 0, false, "3D Icon (*.3Di)", cNinguna},
    {901, mAmbos, "3ds", nullptr, nullptr, sNinguna, 0, false, "3D Studio Icon (*.3ds)", cNinguna},
    {902, mAmbos, "wrl", nullptr, nullptr, sNinguna, 0, false, "3D WRL (*.wrl)", cNinguna},
    {1000, mAmbos, "*", nullptr, nullptr, sNinguna, 0, false, "All files (*.*)", cNinguna},
    {1001, mAmbos, "csv", "cvs", nullptr, sNinguna, 0, false, "CSV File", cNinguna},
    {1100, mAmbos, "vls", nullptr, nullptr, sNinguna, 0, false, "Vornalis Script file (*.vls)", cExeScripts},
    {1200, mAmbos, "cjt", nullptr, nullptr, sVeduzIZU, 0, false, " (*.cjt)", cTodosDatos},
    {1201, mAmbos, "gpx", nullptr, nullptr, sVeduzIZU, 178, false, nullptr, cTodosDatos},
    {1202, mAmbos, "kmz", "kml", nullptr, sNinguna, 0, false, "Google Earth Files (*.kmz, *.kml)", cTodosDatos},
    {1203, mAmbos, "xcjt", nullptr, nullptr, sVeduzIZU, 0, false, " (*.xcjt)", cTodosDatos},
    {1300, mAmbos, "jpg", nullptr, nullptr, sFotos, 27, false, " (*.jpg)", cNinguna},
    {1400, mAmbos, "dbf", nullptr, nullptr, sNinguna, 0, false, "DBF Database Table", cNinguna},
    {1500, mAmbos, "hipcolrs", nullptr, nullptr, sNinguna, 0, false, "Vornalis Hypsometric colors (*.hipcolrs)",
     cNinguna},
    {1600, mAmbos, "vlay", nullptr, nullptr, sNinguna, 0, false, "Vornalis Layer definition (*.vlay)", cNinguna},
    {1601, mAmbos, "vlayb", nullptr, nullptr, sNinguna, 0, false, "Vornalis Layer definition (*.vlayb)", cNinguna},
    {1700, mAmbos, "schema_txt", nullptr, nullptr, sNinguna, 0, false, "Vornalis Schema for Text files (*.schema_txt)",
     cNinguna},
    {1800, mAmbos, nullptr, nullptr, "JPG;PNG;BMP;SVG", sMenu, 277, false, " (*.jpg,*.png,*.bmp,*.svg)", cNinguna},
    {1801, mAmbos, nullptr, nullptr, "WAV;WMA;MP3;OGG", sMenu, 278, false, " (*.wav,*.wma,*.mp3,*.ogg)", cNinguna},
    {1803, mAmbos, nullptr, nullptr, "TXT", sOpciones, 274, false, " (*.txtT)", cNinguna},
    {1804, mAmbos, nullptr, nullptr, "HTM;HTML;XHTML", sVeduzIZU, 15, false, " (*.htm,*.html,*.xhtml)", cNinguna},
};

const TFormato* BuscaFormato(int code, bool save) {
  for (const TFormato& f : kFormatos)
    if (f.codigo == code && (f.modo == mAmbos || (f.modo == mGuardar) == save)) return &f;
  return nullptr;
}

bool EdicionSyla() { return Config && Config->ProgrammType == 0; }
bool EdicionPlotter() {
  const auto fn = TIdiomaDefGPS::Entorno().EdicionPlotter;
  return fn && fn();
}

// ---- The families ----

enum EPaso : uint8_t {
  pFamilia,       // starts the steps of family `valor`
  pFormato,       // AnyadeF(valor) in the dialog's mode
  pFormatoAbrir,  // AnyadeF(valor) in its open form whatever the mode
  pTodos,         // all entry; valor 1: its record keeps the start folder
  pPlugIn,        // a plug-in list (EPlugIn in valor)
  pFiltro,        // antes + language text + despues appended to the filter as it stands
  pVaciaFiltro,
  pDefecto,       // despues appended to the default extension
  pDefectoActual, // the current name's extension, or despues
  pInicio,        // the family's default folder (ECarpeta in valor); an empty one is ignored
  pLista,         // the folder list
  pNombreTrack,   // the default name: the last track of the recent files
  pGrupo,         // the steps of group `valor`; num 1: with its all entry
  pEstricto,
  pIndiceGuardado,  // the preselected index: the last one chosen in this family's dialog
};

enum ECond : uint8_t { kSiempre, kAbrir, kGuardar, kPrototipo, kAbrirPrototipo, kGuardarPrototipo, kAbrirSyla,
                       kAbrirNoPlotter, kConTodos };

enum EPlugIn : uint8_t { piRasterGuardar, piRasterAbrir, piMapas, piVectImport, piDEM, piTracks, piWpts };

// The groups are listed as families of numbers no dialog uses.
constexpr int kGrupoTracks = 1000;
constexpr int kGrupoRelieves = 1001;

struct TPaso {
  EPaso paso;
  ECond cond;
  int32_t valor;
  ESecTexto sec;
  int16_t num;
  const char* antes;
  const char* despues;
};

constexpr TPaso Fam(int f) { return {pFamilia, kSiempre, f, sNinguna, 0, nullptr, nullptr}; }
constexpr TPaso F(int code, ECond c = kSiempre) { return {pFormato, c, code, sNinguna, 0, nullptr, nullptr}; }
constexpr TPaso Todos(ESecTexto s, int n, ECond c = kSiempre) { return {pTodos, c, 0, s, int16_t(n), nullptr, nullptr}; }
constexpr TPaso TodosL(const char* label, ECond c = kSiempre, int conCarpeta = 0) {
  return {pTodos, c, conCarpeta, sNinguna, 0, label, nullptr};
}
constexpr TPaso Plug(EPlugIn k, ECond c = kSiempre) { return {pPlugIn, c, k, sNinguna, 0, nullptr, nullptr}; }
constexpr TPaso Filtro(const char* antes, ESecTexto s, int n, const char* despues, ECond c = kSiempre) {
  return {pFiltro, c, 0, s, int16_t(n), antes, despues};
}
constexpr TPaso FiltroL(const char* text, ECond c = kSiempre) { return {pFiltro, c, 0, sNinguna, 0, nullptr, text}; }
constexpr TPaso Defecto(const char* ext) { return {pDefecto, kSiempre, 0, sNinguna, 0, nullptr, ext}; }
constexpr TPaso Inicio(ECarpeta c) { return {pInicio, kSiempre, c, sNinguna, 0, nullptr, nullptr}; }
constexpr TPaso Lista(ECarpeta c) { return {pLista, kSiempre, c, sNinguna, 0, nullptr, nullptr}; }
constexpr TPaso Grupo(int g, bool conTodos) { return {pGrupo, kSiempre, g, sNinguna, int16_t(conTodos), nullptr, nullptr}; }
constexpr TPaso Paso(EPaso p, const char* text = nullptr) { return {p, kSiempre, 0, sNinguna, 0, nullptr, text}; }

const char* const kCreatorProto = ",*.ta_creator,*.ta_creatorb,*.ta_creatore,*.nq_creator,*.nq_creatorb,"
                                  "*.cnig_creator,*.map_conversor,run.quality";
const char* const kCreatorProtoMay = ";*.TA_CREATOR;*.TA_CREATORB;*.TA_CREATORE;*.NQ_CREATOR;*.NQ_CREATORB;"
                                     "*.CNIG_CREATOR;*.MAP_CONVERSOR;RUN.QUALITY";

// What each family lists, in order; a family ends where the next begins.
const TPaso kPasos[] = {
    Fam(kGrupoTracks), F(0), F(1), F(13), F(2, kAbrir), F(10), F(14), F(12), F(3),
    F(303, kGuardar), F(305, kGuardar), F(4, kGuardar), F(11, kGuardar), F(8, kGuardar), Plug(piTracks, kGuardar),
    F(304, kGuardarPrototipo), F(15, kGuardarPrototipo), F(17, kGuardarPrototipo), F(16, kGuardarPrototipo),
    F(5, kAbrir), F(6, kAbrir), F(7, kAbrir), F(11, kAbrir), F(8, kAbrir), Plug(piTracks, kAbrir),
    Todos(sVuelos, 0, kConTodos),
    Fam(kGrupoRelieves), F(502), F(500), F(501), F(504, kGuardar), F(503, kAbrir), Plug(piDEM, kAbrir),

    Fam(0), Grupo(kGrupoTracks, true), Paso(pDefectoActual, "trk"), Inicio(cTracks), Lista(cTodosTracks),
    Paso(pNombreTrack),
    Fam(1), F(9), F(1001), F(1000),
    Fam(2), F(202), F(208), F(216, kGuardar), F(205, kGuardar), F(214, kGuardar), F(203, kGuardar), F(206, kGuardar),
    F(207, kGuardar), F(100, kGuardar), Plug(piRasterGuardar, kGuardar), F(200, kAbrir), F(201, kAbrir),
    F(216, kAbrir), F(205, kAbrir), F(214, kAbrir), F(203, kAbrir), F(204, kAbrir), F(211, kAbrir),
    F(215, kAbrirPrototipo), F(217, kAbrirPrototipo), F(1202, kAbrir), Plug(piMapas, kAbrir),
    Plug(piVectImport, kAbrir), Grupo(kGrupoRelieves, false), Todos(sMapas, 2, kAbrir), F(209, kAbrir),
    Defecto("imp"), Inicio(cMapas), Lista(cTodosMapas),
    Fam(3), F(100), Plug(piRasterGuardar), Todos(sMapas, 3, kAbrir),
    Fam(4), F(700), F(705), F(710), F(707), F(305, kGuardar), F(4, kGuardar), F(702, kAbrir), F(709, kAbrir),
    F(706, kAbrir), Plug(piWpts), TodosL("Waypoints", kAbrir), Defecto("wpt"), Inicio(cWpts), Lista(cTodosWpts),
    Fam(5), F(800), F(801, kAbrirSyla), F(802, kAbrirNoPlotter), F(803), F(804, kGuardar), Defecto("rte"),
    Inicio(cRutas), Lista(cTodosRutas),
    Fam(6), Filtro("", sOpciones, 33, "|*.txt"), Defecto("TXT"),
    Fam(7), F(190), F(100), TodosL("Icon"), Inicio(cIconos),
    Fam(8), F(900), F(901), TodosL("3D Icons"), Inicio(cIconos3D),
    Fam(9), Filtro("", sVeduzIZU, 15, " (*.htm,*.html,*.xhtml)|*.htm;*.html"), Defecto("html"),
    Fam(11), F(1200), F(1201), F(1202), Todos(sMenu, 27, kAbrir), Defecto("CJT"), Inicio(cDatos),
    Lista(cTodosDatos),
    Fam(12), Grupo(kGrupoRelieves, false), Defecto("VDEM"), Todos(sRelieves, 85, kAbrir), Inicio(cTodosMapas),
    Fam(13), F(501), Inicio(cTodosMapas),
    Fam(14), F(500), F(502), F(504, kGuardar), F(503, kAbrir), Plug(piDEM, kAbrir), Todos(sRelieves, 85, kAbrir),
    Defecto("VDEM"), Inicio(cTodosMapas),
    Fam(18), FiltroL("Vector Pictures, (*.dxf, *.dwg, *.E00)|*.DXF;*.DWG;*.SHP"), Defecto("DXF"),
    Fam(19), F(500), F(502), TodosL("DEM files!!", kAbrir), Inicio(cTodosMapas),
    Fam(20), Filtro("", sRelieves, 101, "(*.txt ;*.dtm; *.fil; *.agr; *.asc)|*.fil;*.txt;*.dtm;*.agr;*.asc"),
    Filtro("|", sMapas, 85, " (*.dgn)|*.dgn"), Filtro("|", sMapas, 29, "|*.mpv"),
    FiltroL("| HDR dems (*.hdr)|*.hdr", kPrototipo), Defecto("txt"), Inicio(cTodosMapas),
    Fam(21), Defecto("mpv"), F(200), F(201, kGuardar), F(202), F(303, kGuardar), F(305, kGuardar),
    F(218, kGuardarPrototipo), F(304, kGuardarPrototipo), F(204, kGuardarPrototipo), Inicio(cMapas),
    Fam(22), F(202), Defecto("imp"), Inicio(cMapas),
    Fam(23), F(202), F(208), Defecto("imp"), Inicio(cMapas),
    Fam(25), F(202), F(216), Defecto("imp"), Inicio(cMapas),
    Fam(26), F(100), F(103), F(112), F(104), F(105), F(106), F(107), F(110), Plug(piRasterAbrir),
    Todos(sMapas, 3), Defecto("JPG"), Inicio(cMapas),
    Fam(27), Filtro("", sMapas, 69, "(*.sid,*.ecw,*.jp2,*.bmp,*.jgg,*.tif,*.inf,*.png;*.gif)"
                    "|*.sid;*.ecw;*.jp2;*.bmp;*.jpg;*.tif;*.inf;*.png;*.gif;*.ras;*.rs"),
    Plug(piRasterAbrir), Plug(piVectImport), Inicio(cMapas),
    Fam(28), Paso(pVaciaFiltro), F(202), F(200), F(501), Defecto("mpv"), Inicio(cMapas),
    Fam(29), F(100), Plug(piRasterGuardar), F(110, kAbrir), Todos(sMapas, 3, kAbrir),
    Fam(30), Defecto("BMP"), F(100), F(103), F(112), F(208), Plug(piRasterGuardar), Inicio(cMapas),
    Fam(31), F(202, kAbrir), F(208, kAbrir), F(205, kAbrir), F(214, kAbrir), F(203, kAbrir), F(211, kAbrir),
    Plug(piMapas, kAbrir), Todos(sMapas, 2, kAbrir), Defecto("imp"), Inicio(cMapas),
    Fam(32), {pFormatoAbrir, kSiempre, 208, sNinguna, 0, nullptr, nullptr}, Paso(pEstricto),
    Fam(33), F(1001),
    Fam(34), FiltroL("Polar (*.pol)|*.POL"), Defecto("POL"), Inicio(cExePolares),
    Fam(35), Filtro("", sVuelos, 164, " (*.flb o *.mdb)|*.FBK;*.MDB"), FiltroL("|GPX Logbook|*.gpx", kPrototipo),
    Defecto("MDB"),
    Fam(36), Filtro("", sVuelos, 165, "|*.OLC"), Defecto("OLC"),
    Fam(38), FiltroL("ZIP Compressed file (*.zip)|*.ZIP"), Defecto("ZIP"),
    Fam(39), Filtro("", sVeduzIZU, 125, "|*.WAV|Executable files (*.exe)|*.EXE"), Defecto("WAV"),
    Fam(40), FiltroL("Executable files (*.exe)|*.EXE"), Defecto("EXE"),
    Fam(41), FiltroL("ZIP Compressed file (*.zip,*.tar.gz)|*.ZIP;*.TAR.GZ"), Defecto("ZIP"),
    Fam(42), F(602), F(1200), F(1201), F(1202), Plug(piMapas), Grupo(kGrupoTracks, false), F(601), F(709),
    F(800), F(604), F(1100), F(1801), F(1802), F(1804), Inicio(cDatosYMapas), TodosL("Vornalis Files", kSiempre, 1),
    Paso(pIndiceGuardado),
    Fam(43), FiltroL("Polar Precision Performance (*.hrm)|*.hrm|CATEYE Pulse File (*.csv)|*.csv"),
    Fam(44), FiltroL("All files (*.*)|*.*"),
    Fam(45), FiltroL("All files (*.*)|*.*"),
    Fam(46), Filtro("", sVeduzIZU, 129, "|*.mp4"),
    Fam(47), Filtro("", sMenu, 278, " (*.wav;*.wma;*.mp3;*.ogg)|*.WAV;*.WMA;*.MP3;*.OGG"), Inicio(cSonidos),
    Fam(48), Filtro("", sVeduzIZU, 125, "|*.WAV"), Inicio(cSonidos),
    Fam(50), F(704), F(1001), F(1000),
    Fam(51), F(1100), Inicio(cExeScripts),
    Fam(52), F(101), Defecto("PHOTO"), Inicio(cDatos), Lista(cTodosDatos),
    Fam(53), F(1802),
    Fam(54), F(1400),
    Fam(55), F(1500),
    Fam(56), Defecto("VLAY"), F(1600), F(1601, kPrototipo),
    Fam(57), F(800), F(801, kAbrirSyla), F(802, kAbrirNoPlotter), F(803), Defecto("RTE"), Inicio(cRutas),
    Lista(cTodosRutas), Grupo(kGrupoTracks, false), TodosL("Routes & Tracks"),
    Fam(58), Defecto("SCHEMA_TXT"), F(1700),
    Fam(59), F(1800), F(1801), F(1802), F(1803), F(1804), F(1000),
    Fam(60), F(1201), F(1202), Todos(sMenu, 27, kAbrir), Defecto("GPX"), Inicio(cDatos), Lista(cTodosDatos),
    Fam(61), Filtro("", sMenu, 415, " (*.creator,*.creatorb,*.creatorx"), FiltroL(kCreatorProto, kPrototipo),
    FiltroL(")|*.CREATOR;*.CREATORB;*.CREATORX"), FiltroL(kCreatorProtoMay, kPrototipo), Inicio(cExeQuerzan),
};
constexpr int kNumPasos = int(sizeof(kPasos) / sizeof(kPasos[0]));

int InicioFamilia(int family) {
  for (int i = 0; i < kNumPasos; ++i)
    if (kPasos[i].paso == pFamilia && kPasos[i].valor == family) return i + 1;
  return -1;
}

// What a list sets besides the catalogue and the filter.
struct TSalidas {
  DString& filter;
  DString& defExt;
  DString& carpetaFamilia;
  DString& folderList;
  DString& defName;
  const TStringNomFitx& actual;
  int& presel;
  ETipoArchivo familia;
};

bool Cumple(ECond c, bool save, bool conTodos) {
  switch (c) {
    case kSiempre: return true;
    case kAbrir: return !save;
    case kGuardar: return save;
    case kPrototipo: return Modo_Prototipo();
    case kAbrirPrototipo: return !save && Modo_Prototipo();
    case kGuardarPrototipo: return save && Modo_Prototipo();
    case kAbrirSyla: return !save && EdicionSyla();
    case kAbrirNoPlotter: return !save && !EdicionPlotter();
    case kConTodos: return !save && conTodos;
  }
  return false;
}

void ListaPlugIn(EPlugIn k, TVecDatosSubtipo& v, DString& filter, bool save) {
  if (!g_plugins) return;
  switch (k) {
    case piRasterGuardar:
    case piRasterAbrir:
      if (g_plugins->listaRaster) g_plugins->listaRaster(v, filter, k == piRasterGuardar);
      break;
    case piMapas:
      if (g_plugins->listaMapas) g_plugins->listaMapas(v, filter);
      break;
    case piVectImport:
      if (g_plugins->listaMapasVectImport) g_plugins->listaMapasVectImport(v, filter);
      break;
    case piDEM:
      if (g_plugins->listaDEM) g_plugins->listaDEM(v, filter);
      break;
    case piTracks:
      if (g_plugins->listaTrack) g_plugins->listaTrack(v, filter, save);
      break;
    case piWpts:
      if (g_plugins->listaWpts) g_plugins->listaWpts(v, filter, save);
      break;
  }
}

void EjecutaPasos(int first, TVecDatosSubtipo& v, TSalidas& s, bool save, bool conTodos) {
  DString inicio;  // the family's start folder as the table gives it
  for (int i = first; i < kNumPasos && kPasos[i].paso != pFamilia; ++i) {
    const TPaso& p = kPasos[i];
    if (!Cumple(p.cond, save, conTodos)) continue;
    switch (p.paso) {
      case pFormato:
        v.AnyadeF(ESubtipoArchivo(p.valor), s.filter, save);
        break;
      case pFormatoAbrir:
        v.AnyadeF(ESubtipoArchivo(p.valor), s.filter, false);
        break;
      case pTodos: {
        const DString label = Texto(p.sec, p.num, false, p.antes);
        v.AnyadeTodosAlPrincipio(label, s.filter, p.valor ? s.carpetaFamilia.c_str() : nullptr);
        break;
      }
      case pPlugIn:
        ListaPlugIn(EPlugIn(p.valor), v, s.filter, save);
        break;
      case pFiltro:
        if (p.antes) s.filter << p.antes;
        s.filter << Texto(p.sec, p.num, false, p.despues);
        break;
      case pVaciaFiltro:
        s.filter.Vacia();
        break;
      case pDefecto:
        s.defExt << p.despues;
        break;
      case pDefectoActual: {
        const char* ext = s.actual.extension();
        s.defExt << (*ext ? ext : p.despues);
        break;
      }
      case pInicio: {
        const DString c = Carpeta(ECarpeta(p.valor));
        if (!c.IsEmpty()) s.carpetaFamilia = c;
        break;
      }
      case pLista:
        s.folderList = Carpeta(ECarpeta(p.valor));
        break;
      case pNombreTrack:
        if (Config) s.defName = Config->Recent.Last_Track.c_str();
        break;
      case pGrupo:
        EjecutaPasos(InicioFamilia(p.valor), v, s, save, p.num != 0);
        break;
      case pEstricto:
        v.nombresEstrictos = true;
        break;
      case pIndiceGuardado:
        if (Config) s.presel = Config->Last_Open_Format;
        break;
      case pFamilia:
        break;
    }
  }
}

// The folder memory.
struct TCarpetasUsuario {
  DString porFamilia[kNumTiposArchivo];
  DString inicial;
};
TCarpetasUsuario& Carpetas() {
  static TCarpetasUsuario c;
  return c;
}

}  // namespace

// ---- Records ----

bool TDatosSubtipo::VerificaNomFitx(const TStringNomFitx& name) const {
  for (int i = extensiones.Base(); i < extensiones.Base() + extensiones.Numero(); ++i)
    if (extensiones.Existe(i) && name.es_extension(extensiones[i].c_str())) return true;
  return false;
}

void TVecDatosSubtipo::AnyadeF(ESubtipoArchivo code, DString& filter, bool save) {
  DString descripcion;
  TDatosSubtipo* r = nullptr;
  if (code == stAdjuntosVideo) {
    r = new TDatosSubtipo;
    VectorS<DString> exts(10, 10);
    DString(TStringNomFitx::GetExtensionesVideo()).Separa_En_Palabras(";", exts);
    DString patrones;
    for (int i = exts.Base(); i < exts.Base() + exts.Numero(); ++i) {
      if (!patrones.IsEmpty()) patrones << ",";
      patrones << "*." << exts[i];
      r->extensiones.Anyade(exts[i], -1);
    }
    descripcion = Texto(sVideo, 0, false, " (");
    descripcion << patrones << ")";
  } else {
    const TFormato* f = BuscaFormato(code, save);
    if (!f) return;
    r = new TDatosSubtipo;
    if (f->lista) {
      DString(f->lista).Separa_En_Palabras(";", r->extensiones);
    } else {
      DString e1(f->ext1), e2(f->ext2);
      e1.A_Minusculas();
      e2.A_Minusculas();
      r->extensiones.Anyade(e1, -1);
      if (!e2.IsEmpty()) r->extensiones.Anyade(e2, -1);
    }
    if (code == stMPV && EdicionPlotter())
      descripcion = "Cartas Vectoriales Zindral-Chart (*.mpv)";
    else
      descripcion = Texto(f->sec, f->num, f->capital, f->literal);
    r->carpeta = Carpeta(f->carpeta);
  }
  r->subtipo = code;
  Anyade(r, -1);

  if (!filter.IsEmpty()) filter << "|";
  filter << descripcion << "|";
  for (int i = r->extensiones.Base(); i < r->extensiones.Base() + r->extensiones.Numero(); ++i) {
    if (i > r->extensiones.Base()) filter << ";";
    filter << "*." << r->extensiones[i];
  }
}

void TVecDatosSubtipo::AnyadeTodosAlPrincipio(const char* label, DString& filter, const char* folder) {
  if (Numero() < 2) return;
  DString mostrado, patrones;
  for (int i = Base(); i < Base() + Numero(); ++i) {
    if (!Existe(i)) continue;
    const VectorS<DString>& exts = (*this)[i].extensiones;
    for (int k = exts.Base(); k < exts.Base() + exts.Numero(); ++k) {
      if (!patrones.IsEmpty()) {
        mostrado << ",";
        patrones << ";";
      }
      mostrado << "*." << exts[k];
      patrones << "*." << exts[k];
    }
  }
  mostrado.A_Minusculas();
  DString descripcion(label);
  descripcion << " (" << mostrado << ")";
  if (descripcion.strlen() > 40) descripcion = IdiomaDefGPS.secVeduzIZU[299];

  DString nuevo(descripcion);
  nuevo << "|" << patrones;
  if (!filter.IsEmpty()) nuevo << "|" << filter;
  filter = nuevo;

  auto* r = new TDatosSubtipo;
  r->extensiones.Anyade(DString(), -1);
  r->subtipo = stTodos;
  if (folder) r->carpeta = folder;
  Anyade(r, Base());
}

int TVecDatosSubtipo::AnyadeE(const char* extension, ESubtipoArchivo code) {
  auto* r = new TDatosSubtipo;
  r->extensiones.Anyade(DString(extension), -1);
  r->subtipo = code;
  return Anyade(r, -1);
}

void TVecDatosSubtipo::PonTipoConocido(ETipoArchivo family) {
  for (int i = Base(); i < Base() + Numero(); ++i)
    if (Existe(i) && (*this)[i].tipo == taNinguno) (*this)[i].tipo = family;
}

int TVecDatosSubtipo::Busca(ESubtipoArchivo code) const {
  for (int i = Base(); i < Base() + Numero(); ++i)
    if (Existe(i) && (*this)[i].subtipo == code) return i;
  return -1;
}

int TVecDatosSubtipo::Busca_Por_Extension(const TStringNomFitx& name, ETipoArchivo family) const {
  if (!*name.extension()) return -1;
  for (int i = Base(); i < Base() + Numero(); ++i) {
    if (!Existe(i)) continue;
    const TDatosSubtipo& r = (*this)[i];
    if (family != taNinguno && r.tipo != taNinguno && r.tipo != family) continue;
    if (r.VerificaNomFitx(name)) return i;
  }
  return -1;
}

ESubtipoArchivo TVecDatosSubtipo::BuscaSubtipo_Por_Extension(const TStringNomFitx& name, ETipoArchivo family) const {
  const int i = Busca_Por_Extension(name, family);
  return i < 0 ? stTodos : (*this)[i].subtipo;
}

bool TVecDatosSubtipo::VerificaNomFitx(const TStringNomFitx& name, DString& error) const {
  if (!nombresEstrictos) return true;
  for (int i = Base(); i < Base() + Numero(); ++i)
    if (Existe(i) && (*this)[i].VerificaNomFitx(name)) return true;
  error = "File name not accepted: ";
  error << name.nom_fitx_ext();
  return false;
}

// ---- Families ----

bool Obten_Strings_Tipo(ETipoArchivo family, DString& filter, DString& defExt, DString& initialFolder,
                        DString& folderList, DString& defName, bool save, const TStringNomFitx& current,
                        TVecDatosSubtipo& catalogue, int& presel) {
  presel = 0;
  if (family < 0 || family > kMaxTipoArchivo) return false;
  const int first = InicioFamilia(family);
  if (first < 0) return false;
  DString carpetaFamilia;
  TConfig::GetDirMyDocs(carpetaFamilia);
  TSalidas s{filter, defExt, carpetaFamilia, folderList, defName, current, presel, family};
  EjecutaPasos(first, catalogue, s, save, false);

  const DString& recordada = Carpetas().porFamilia[family];
  if (!recordada.IsEmpty())
    initialFolder = recordada;
  else if (!carpetaFamilia.IsEmpty())
    initialFolder = carpetaFamilia;
  else
    initialFolder = Carpetas().inicial;
  defExt.A_Minusculas();
  catalogue.PonTipoConocido(family);
  return true;
}

void Obten_String_Tipo_File(const char* path, DString& label) {
  static const struct {
    ETipoArchivo familia;
    const char* etiqueta;
  } kOrden[] = {{taTracks, "Track"},   {taConjuntos, "Conjunto"}, {taRelieves, "Relieve"}, {taMapas, "Mapa"},
                {taRutas, "Ruta"},     {taWaypoints, "Waypoint"}, {taFotos, "Foto"},       {taVideos, "Video"}};
  label.Vacia();
  const TStringNomFitx nombre(path);
  TVecDatosSubtipo catalogo;
  for (const auto& o : kOrden) {
    DString filter, defExt, folder, list, name;
    int presel = 0;
    Obten_Strings_Tipo(o.familia, filter, defExt, folder, list, name, false, TStringNomFitx(), catalogo, presel);
    if (catalogo.Busca_Por_Extension(nombre, o.familia) >= 0) {
      label = o.etiqueta;
      return;
    }
  }
}

void Set_Dir_Usuario(ETipoArchivo family, const char* folder) {
  if (family < 0 || family >= kNumTiposArchivo) return;
  Carpetas().porFamilia[family] = folder;
}

void Ini_Nom_Archivos(const char* folder) { Carpetas().inicial = folder; }

void datos_dlg_archivos_DeleteGlobals() {
  for (DString& d : Carpetas().porFamilia) d.Deletea();
  Carpetas().inicial.Deletea();
}

void SetServicioPlugInsArchivos(const TServicioPlugInsArchivos* s) { g_plugins = s; }

// ---- Element kind by extension ----

namespace {

const char* const kExtTrack[] = {"TRK", "IGC", "PLT", "CMP", "FLG", "TXT", "HRM", "NMEA",
                                 "LOG", "IGZ", "APRS", "TCX", "BTRK", "CRS", "GPX"};
const char* const kExtWaypoint[] = {"WPT", "MRK", "UPT", "LOC", "BWPT", "TXT"};
const char* const kExtMapa[] = {"IMP", "MAP", "MPV", "MPR", "KAP", "GEO", "DBX", "MPVF",
                                "RMAP", "HMAP", "GML", "VMAP", "RTMAP", "ECW", "JP2"};
const char* const kExtRelieve[] = {"3DR", "HDR", "DAT", "VDEM"};
const char* const kExtCreator[] = {"CREATOR", "TA_CREATOR", "NQ_CREATOR", "CREATORB", "TA_CREATORB",
                                   "NQ_CREATORB", "CREATORX", "TA_CREATORE", "CNIG_CREATOR", "MAP_CONVERSOR"};

template <size_t N>
bool EnLista(const DString& ext, const char* const (&lista)[N]) {
  for (const char* e : lista)
    if (ext == e) return true;
  return false;
}

bool Pregunta(bool (*fn)(const TStringNomFitx&), const TStringNomFitx& path) {
  return g_plugins && fn && fn(path);
}

bool EsTrack(const DString& ext, const TStringNomFitx& path) {
  return EnLista(ext, kExtTrack) || (g_plugins && g_plugins->esFicheroTrack && g_plugins->esFicheroTrack(path, false));
}
bool EsWaypoint(const DString& ext, const TStringNomFitx& path) {
  return EnLista(ext, kExtWaypoint) || Pregunta(g_plugins ? g_plugins->esFicheroWpts : nullptr, path);
}
bool EsMapa(const DString& ext, const TStringNomFitx& path) {
  if (EnLista(ext, kExtMapa)) return true;
  if (!g_plugins) return false;
  return Pregunta(g_plugins->esFicheroMapa, path) || Pregunta(g_plugins->esFicheroVectImport, path) ||
         Pregunta(g_plugins->esFicheroVectFast, path);
}

}  // namespace

TTipoObjetoGPS TipoExtension(const TStringNomFitx& path, TTipoObjetoGPS known, ETipoArchivo family,
                             bool noFolderTest) {
  if (known != togNinguno) return known;
  DString ext(path.extension());
  ext.A_Mayusculas();
  ext.Trim();

  if (family == taTracks && EsTrack(ext, path)) return togTrack;
  // The waypoint dialog offers GPX waypoints (705): a GPX file picked there
  // is a waypoint file, not an interchange file.
  if (family == taWaypoints && (EsWaypoint(ext, path) || ext == "GPX")) return togBalizas;
  if (EsMapa(ext, path)) return togMapa;
  if (EsWaypoint(ext, path)) return togBalizas;
  if (ext == "RTE") return togRuta;
  if (ext == "PRF" || ext == "CJT" || ext == "XCJT") return TTipoObjetoGPS(19);
  if (ext == "GPX" || ext == "KMZ" || ext == "KML") return TTipoObjetoGPS(49);
  if (EsTrack(ext, path)) return togTrack;
  if (ext == "ZNA") return togZonaMapa;
  if (EnLista(ext, kExtRelieve) ||
      (g_plugins && (Pregunta(g_plugins->esFicheroDEMf, path) || Pregunta(g_plugins->esFicheroDEMp, path))))
    return togRelieve;
  if (ext == "JPG") return togFoto;
  if (!noFolderTest && TFitxUtils::Verifica_Existencia_Carpeta(path, false)) return togFotos;
  if (path.es_extension_Video()) return TTipoObjetoGPS(37);
  if (ext == "WAV" || ext == "WMA" || ext == "OGG") return TTipoObjetoGPS(65);
  if (ext == "MP3") return togCancion;
  if (ext == "POL") return togPolar;
  if (ext == "WRL") return TTipoObjetoGPS(45);
  if (ext == "RDS") return TTipoObjetoGPS(46);
  if (ext == "VLS") return TTipoObjetoGPS(58);
  if (EnLista(ext, kExtCreator)) return TTipoObjetoGPS(62);
  if (ext == "QUALITY") return TTipoObjetoGPS(63);
  return togNinguno;
}

int GetIconTipoObj(TTipoObjetoGPS) { return -1; }

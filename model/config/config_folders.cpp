// Where the user's files go: the default folders made at start, the folder
// of each kind of file, and the program's own side folders.
//
// The user's files live below the documents folder of the program (the XDG
// documents folder and "Vornalis"); settings, logs, "temp" and caches below
// the data folder; symbols in the program folder. A made folder is stored as
// its full path with a final "/".

#include "foundation/files/fitx_utils.h"
#include "foundation/files/nom_fitx.h"
#include "model/config/config.h"

const char* const TConfig::dataDirName = "data";

namespace {

// Bases of Crea_Carpeta_si_Punto.
constexpr int kBasePrograma = 0;
constexpr int kBaseDocumentos = 2;
constexpr int kBaseDatos = 3;
constexpr int kBaseTemporal = 4;

constexpr const char* kNombrePrograma = "Vornalis";

bool ExisteCarpeta(const TStringNomFitx& folder) { return TFitxUtils::Verifica_Existencia_Carpeta(folder, false); }

// Makes the folder with every missing one above it; when that fails, the
// folder one level up is made on its own and the folder tried once more.
// Only absolute paths: a relative one (a macro left unexpanded, a drive
// path such as "E:/maps") would land in whatever the working folder is.
bool CreaCarpetaSiNoExiste(const TStringNomFitx& folder) {
  if (ExisteCarpeta(folder)) return true;
  if (folder[0] != '/') return false;
  if (TFitxUtils::Crea_Carpeta(folder, false, nullptr)) return true;
  TStringNomFitx arriba(folder);
  arriba.Quita_Final_Slash();
  arriba = arriba.npath();
  if (arriba.IsEmpty() || !TFitxUtils::Crea_Carpeta(arriba, false, nullptr)) return false;
  return TFitxUtils::Crea_Carpeta(folder, false, nullptr);
}

// The default folder `name` below a base; empty when the base is unknown.
TStringNomFitx CarpetaPorDefecto(const char* name, int base) {
  DString raiz;
  switch (base) {
    case kBasePrograma:
      raiz = TStringNomFitx::Ret_Path_Exe();
      break;
    case kBaseDocumentos:
      TConfig::GetDirMyDocs(raiz);
      break;
    case kBaseDatos: {
      TStringNomFitx datos("x");
      datos.Set_Path_AppData();
      raiz = datos.npath();
      break;
    }
    case kBaseTemporal:
      raiz = TStringNomFitx::Ret_Path_Temp();
      break;
    default:
      return TStringNomFitx(name);
  }
  if (raiz.IsEmpty()) return TStringNomFitx();
  TStringNomFitx path(raiz);
  path << name;
  path.Set_Final_Slash();
  return path;
}

// With all off the first folder of the list, else (or for a list without
// items) the whole list; expanded.
const char* PrimeraOTodas(TDirsConfig& list, bool all) {
  list.Init(false);
  if (!all && list.items.Numero() > 0) return list.items[0].c_str();
  return list.c_str();
}

// Appends the text as a new item of the list.
void AnyadeCarpeta(TDirsConfig& list, const char* folder) { *list.items.Anyade(-1) = folder; }

// A Windows drive prefix ("E:", alone or before a separator).
bool EmpiezaPorUnidad(const DString& text) {
  const char letra = text[0];
  return ((letra >= 'a' && letra <= 'z') || (letra >= 'A' && letra <= 'Z')) && text[1] == ':' &&
         (text[2] == 0 || TStringNomFitx::EsSeparador(text[2]));
}

}  // namespace

// ---- Making the default folders ----

void TConfig::Crea_Carpeta_si_Punto(TstringConfig& setting, const char* name, int base) {
  // Any text that begins with "." (also "../maps") names a folder not made.
  const DString actual(setting.cc_str());
  if (!actual.IsEmpty() && actual[0] != '.') return;
  TStringNomFitx path = CarpetaPorDefecto(name, base);
  path.Arregla_dir_carac();
  // A folder that cannot be made leaves the setting empty: the next start
  // tries again.
  setting = !path.IsEmpty() && CreaCarpetaSiNoExiste(path) ? path.c_str() : "";
}

void TConfig::Crea_Carpeta_si_Punto(TDirConfig& setting, const char* name, int base) {
  TstringConfig libre(setting.c_str());
  Crea_Carpeta_si_Punto(libre, name, base);
  // Stored back in every case: a macro in these settings becomes its folder.
  setting = libre.cc_str();
}

void TConfig::Crea_Carpetas(bool force) {
  // A failure part-way leaves what was stored; the next start goes on.
  try {
    const TStringNomFitx fuentes(dir_fonts_extended3.c_str());
    CreaCarpetaSiNoExiste(fuentes);

    DString mapasAntes;
    if (force) {
      mapasAntes = Directorios_Mapas.cc_str();
      Maps4 = "";
      Maps4.Init(true);
      Directorios_Mapas = ".";
      TDirsConfig* const listas[] = {&Vuelos, &Balizas, &Directorios_Rutas, &Fotos, &Perfiles};
      for (TDirsConfig* l : listas) *l = ".";
      Recorded_Tracks7 = ".";
      dir_downloads = ".";
      IconosBalizas_Tot_2 = ".";
      Temporal2 = ".";
      SpeedCams2 = ".";
      Music = ".";
      Data3 = ".";
      dir_oru_amazon2 = ".";
    }

    Crea_Carpeta_si_Punto(Directorios_Mapas, "maps", kBaseDocumentos);
    Crea_Carpeta_si_Punto(Vuelos, "tracks", kBaseDocumentos);
    // Routes, photos and profiles share the waypoints folder.
    Crea_Carpeta_si_Punto(Balizas, "waypoints", kBaseDocumentos);
    Crea_Carpeta_si_Punto(Directorios_Rutas, "waypoints", kBaseDocumentos);
    Crea_Carpeta_si_Punto(Fotos, "waypoints", kBaseDocumentos);
    Crea_Carpeta_si_Punto(Perfiles, "waypoints", kBaseDocumentos);
    Crea_Carpeta_si_Punto(Recorded_Tracks7, "tracks", kBaseDocumentos);
    Crea_Carpeta_si_Punto(dir_downloads, "downloads", kBaseDocumentos);
    Crea_Carpeta_si_Punto(IconosBalizas_Tot_2, "symbols", kBasePrograma);
    Crea_Carpeta_si_Punto(Data3, dataDirName, kBaseDocumentos);
    Data3.Init(false);

    Crea_Carpeta_si_Punto(dir_oru_amazon2, dataDirName, kBaseDocumentos);
    Crea_Carpeta_si_Punto(Temporal2, "temp", kBaseDocumentos);
    // A temporary folder the user deleted comes back at its default place.
    if (!ExisteCarpeta(TStringNomFitx(Temporal2.c_str()))) {
      Temporal2 = ".";
      Crea_Carpeta_si_Punto(Temporal2, "temp", kBaseDocumentos);
    }
    Crea_Carpeta_si_Punto(SpeedCams2, "Radars", kBaseDocumentos);
    Crea_Carpeta_si_Punto(CacheWebMaps3, "temp/cache", kBaseDatos);

    dirIconosPlay = "IconsPlay";
    dirIconosPlay.Set_Path_Exe();
    dirIconosPlay.cd("symbols", true);
    dir3DSymbols = "3D";
    dir3DSymbols.Set_Path_Exe();
    dir3DSymbols.cd("symbols", true);

    // An empty maps list starts from the maps folder; a forced run keeps
    // the former one as the second maps folder, unless it is the same one
    // (the maps in it would be listed twice).
    Maps4.Init(false);
    if (Maps4.items.Numero() == 0) {
      const DString mapas(Directorios_Mapas.cc_str());
      if (!mapas.IsEmpty()) AnyadeCarpeta(Maps4, mapas.c_str());
      if (!mapasAntes.IsEmpty() && mapasAntes != "." && mapasAntes != mapas.c_str())
        AnyadeCarpeta(Maps4, mapasAntes.c_str());
      Maps4.Guarda();
    }
    // Map folders handed over by an installer, taken once.
    const DString inst1(dir_maps_inst1.cc_str());
    if (!inst1.IsEmpty()) {
      AnyadeCarpeta(Maps4, inst1.c_str());
      dir_maps_inst1 = "";
      Maps4.Guarda();
    }
    // The second names a place on the drive that received the maps, whose
    // "maps" folder is meant. Only a real drive prefix has one: the first two
    // characters of a POSIX path name no drive, so such a text is left alone.
    const DString inst2(dir_maps_inst2.cc_str());
    if (EmpiezaPorUnidad(inst2)) {
      TStringNomFitx mapas(inst2.SubString(0, 2));
      mapas << "maps";
      AnyadeCarpeta(Maps4, mapas.c_str());
      dir_maps_inst2 = "";
      Maps4.Guarda();
    }

    POIs2.Trim();
    SpeedCams2.Trim();
    Dir_Mapas_Marcos.Trim();
    Temporal2.Trim();
    CacheWebMaps3.Trim();
    Recorded_Tracks7.Trim();
    Keltra.Trim();

    TDirsConfig* const usadas[] = {&Maps4, &Data3, &Vuelos, &Balizas, &Directorios_Rutas, &Perfiles, &Fotos};
    for (TDirsConfig* l : usadas) l->Init(false);

    // Each kind list once, however often the folders are made again.
    TConfigRecent* const porTipo[] = {&Recent_Url_Maps, &Recent_Maps,   &Recent_Tracks, &Recent_Activities,
                                      &Recent_Turutas,  &Recent_Wpts,   &Recent_Rtes,   &Recent_Dems,
                                      &Recent_Fotos,    &Recent_Profiles};
    for (TConfigRecent* r : porTipo)
      if (recientesPorTipo.Busca_Numero(r) < 0) recientesPorTipo.Anyade(r, -1);
  } catch (...) {
  }
}

// ---- Folders of each kind ----

const char* TConfig::GetDirData(bool all) { return PrimeraOTodas(Data3, all); }
const char* TConfig::GetDirTracks(bool all) { return GetDirData(all); }
const char* TConfig::GetDirWpts(bool all) { return GetDirData(all); }
const char* TConfig::GetDirRutas(bool all) { return GetDirData(all); }
const char* TConfig::GetDirDownloads(bool all) { return GetDirData(all); }
const char* TConfig::GetDirFotos(bool all) { return GetDirData(all); }
const char* TConfig::GetDirPerfiles(bool all) { return GetDirData(all); }
const char* TConfig::GetDirMapas(bool all) { return PrimeraOTodas(Maps4, all); }
// Elevation models live with the maps.
const char* TConfig::GetDirRelieves(bool all) { return GetDirMapas(all); }
const char* TConfig::GetDirMusic(bool all) { return PrimeraOTodas(Music, all); }

const char* TConfig::GetDirRivezoRud(bool) {
  const char* grabados = Recorded_Tracks7.c_str();
  return *grabados ? grabados : GetDirTracks(false);
}

DString TConfig::GetDirTrackRutas() { return DString(GetDirData(true)); }

const char* TConfig::GetDirRadars(DString& out, bool useSetting) {
  TStringNomFitx path(useSetting ? SpeedCams2.c_str() : "");
  if (path.IsEmpty() || !TFitxUtils::Verifica_Existencia_Carpeta(path, true)) {
    path.Set_Path_Temp();
    path.cd("Radars", true);
  }
  out = path;
  return out.c_str();
}

const char* TConfig::GetDirPOIs(DString& out) {
  TStringNomFitx path(POIs2.c_str());
  if (path.IsEmpty() || !TFitxUtils::Verifica_Existencia_Carpeta(path, true)) {
    path.Set_Path_Exe();
    path.cd("KeltraData", true);
    path.cd("POI", true);
  }
  out = path;
  return out.c_str();
}

const char* TConfig::GetDirMyDocs(DString& out) {
  TStringNomFitx path;
  GetDirMyDocs(path, DString(kNombrePrograma));
  out = path;
  return out.c_str();
}

bool TConfig::GetDirMyDocs(TStringNomFitx& path, const DString& name) {
  DString docs, label;
  TStringNomFitx::GetMyDocsPath(docs, label);
  path = docs;
  path.Set_Final_Slash();
  // The documents folder the platform gives is already the program's own
  // (the XDG documents folder and "Vornalis"): its name is not added twice.
  TStringNomFitx ultima(path);
  ultima.Quita_Final_Slash();
  if (name.Strcmp(ultima.nom_fitx_ext()) != 0) path.cd(name.c_str(), false);
  return ExisteCarpeta(path);
}

bool TConfig::GetConfigMainFolder(const TStringNomFitx& path, TStringNomFitx& mainFolder) {
  TDirsConfig* const listas[] = {&Maps4, &Music, &Vuelos, &Balizas, &Directorios_Rutas, &Perfiles, &Data3, &Fotos};
  for (TDirsConfig* l : listas)
    if (l->GetConfigMainFolder(path, mainFolder)) return true;
  return false;
}

bool TConfig::RestoreDefaultFolders() {
  Maps4.ResetValor();
  Maps4.ReInit();
  Data3.ResetValor();
  Data3.ReInit();
  Recorded_Tracks7.ResetValor();
  Recorded_Tracks7.ReInit();
  Flush();
  return true;
}

// ---- The program's side folders below the data folder ----

TStringNomFitx TConfig::GetCarpetaConfigsORU() const {
  TStringNomFitx path("configs");
  path.Set_Path_AppData();
  path.Set_Final_Slash();
  return path;
}

void TConfig::SetToDirNewFilesOGC(TStringNomFitx& file) {
  file.Set_Path_AppData();
  file.cd("newFiles", true);
}

TStringNomFitx TConfig::GetDirNewFilesOGC() {
  TStringNomFitx path("nom");
  SetToDirNewFilesOGC(path);
  return TStringNomFitx(path.npath());
}

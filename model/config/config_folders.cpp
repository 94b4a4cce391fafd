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

void TConfig::Crea_Carpetas(bool) {}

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

// Folder macros: "$(VornalisMaps)/alps.rmap" and kin let stored paths follow
// the program's folders when they move. "$(VornalisApp)" is not among them:
// the file-name services code and decode it.

#include "foundation/files/nom_fitx.h"
#include "model/config/config.h"

// The order is the order of matching when decoding and breaks ties of equal
// folders when coding (the data folder is coded as "$(VornalisTracks)").
const char* const TConfig::kMacros[TConfig::kNumMacros + 1] = {
    "$(VornalisSymbols)",  "$(Vornalis)",          "$(VornalisData)",          "$(VornalisTracks)",
    "$(VornalisWpts)",     "$(VornalisRoutes)",    "$(VornalisMaps)",          "$(VornalisDownloads)",
    "$(VornalisRadars)",   "$(VornalisPOIs)",      "$(VornalisRadarsDownload)", "$(VornalisMyDocs)",
    "$(VornalisAppMain)",  "$(SystemDownloads)",   "$(VornalisOruData)",       "$(VornalisTracksTmp)",
    "$(VornalisSD)",       "$(VornalisKeltraFilesSD)", ""};

DString TConfig::GetMacroRealDir(int index) {
  DString folder, label;
  switch (index) {
    case 0: {
      const DString exe = TStringNomFitx::Ret_Path_Exe();
      if (!exe.IsEmpty()) {
        TStringNomFitx symbols(exe);
        symbols << "symbols";
        folder = symbols;
      }
      break;
    }
    case 1:
      folder = TStringNomFitx::Ret_Path_Exe();
      break;
    case 2: {
      // The data folder is settled on first use; asked before that it would
      // read as empty.
      TStringNomFitx settle("x");
      settle.Set_Path_AppData();
      folder = TStringNomFitx::Ret_Path_AppData();
      break;
    }
    case 3:
      folder = GetDirTracks(false);
      break;
    case 4:
      folder = GetDirWpts(false);
      break;
    case 5:
      folder = GetDirRutas(false);
      break;
    case 6:
      folder = GetDirMapas(false);
      break;
    case 7:
      folder = GetDirDownloads(false);
      break;
    case 8:
      GetDirRadars(folder, true);
      break;
    case 9:
      GetDirPOIs(folder);
      break;
    case 10:
      GetDirRadars(folder, false);
      break;
    case 11:
      GetDirMyDocs(folder);
      break;
    case 12:
      folder = TStringNomFitx::Ret_Path_AppMain();
      break;
    case 13:
      if (!TStringNomFitx::GetSystemDownloadsPath(folder)) folder.Vacia();
      break;
    case 14:
      folder = GetDirData(false);
      break;
    case 15:
      folder = TStringNomFitx::Ret_Path_Temp();
      break;
    case 16:
      if (!TStringNomFitx::GetPathSD(folder, label)) folder.Vacia();
      break;
    case 17:
      if (!TStringNomFitx::GetPathKeltraFilesSD(folder)) folder.Vacia();
      break;
    default:
      break;
  }
  // One final separator goes, the root's too: a folder "/" would otherwise
  // match, and be coded in, every absolute path.
  if (TStringNomFitx::EsSeparador(folder.Ultimo_Caracter())) folder.Elimina(folder.strlen() - 1, 1);
  return folder;
}

bool TConfig::Decodifica_MacrosVornalis(TStringNomFitx& path) {
  for (int i = 0; *kMacros[i]; ++i) {
    if (!path.StartsWith(kMacros[i])) continue;
    const DString folder = GetMacroRealDir(i);
    // A folder still holding a macro comes from a setting that names its own
    // macro: nothing real to put in.
    if (folder.IsEmpty() || folder.Contains("$(")) return false;
    if (path.Sustituye(kMacros[i], folder.c_str()) == 0) return false;
    path.Arregla_dir_carac();
    return true;
  }
  return false;
}

bool TConfig::Codifica_MacrosVornalis(TStringNomFitx& path) {
  path.Simplifica_Path_DirsDoblePuntos();
  return Codifica_MacrosVornalis(static_cast<DString&>(path));
}

bool TConfig::Codifica_MacrosVornalis(DString& path) {
  int best = -1;
  DString bestFolder;
  for (int i = 0; i < kNumMacros; ++i) {
    const DString folder = GetMacroRealDir(i);
    if (folder.IsEmpty() || !path.StartsWith(folder.c_str())) continue;
    // Strictly longer only: among equal folders the lower index stays.
    if (best < 0 || folder.strlen() > bestFolder.strlen()) {
      best = i;
      bestFolder = folder;
    }
  }
  if (best < 0) return false;
  return path.Sustituye(bestFolder.c_str(), kMacros[best]) > 0;
}

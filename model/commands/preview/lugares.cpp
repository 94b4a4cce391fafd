#include "model/commands/preview/lugares.h"

#include <string>

#include "foundation/files/nom_fitx.h"

std::vector<DString> Lugares_De_Carpetas(const DString& folders) {
  std::vector<DString> out;
  const std::string all = folders.c_str();
  std::vector<std::string> own;
  for (size_t start = 0; start <= all.size();) {
    size_t end = all.find(';', start);
    if (end == std::string::npos) end = all.size();
    std::string f = all.substr(start, end - start);
    const size_t a = f.find_first_not_of(" \t"), b = f.find_last_not_of(" \t");
    if (a != std::string::npos) own.push_back(f.substr(a, b - a + 1));
    start = end + 1;
  }
  if (own.empty()) return out;
  // The fixed places are the desktop (folder number 16) and the documents
  // (5), as the Windows places bar numbered them.
  for (int csidl : {16, 5}) {
    DString path, display;
    if (TStringNomFitx::GetStandardFolderPath(csidl, path, display)) out.push_back(path);
  }
  for (const std::string& f : own) out.emplace_back(f.c_str());
  return out;
}

std::vector<DString> Lugares_Dialogo(ETipoArchivo kind) {
  DString filter, defExt, initial, folders, defName;
  TVecDatosSubtipo catalogue;
  int presel = 0;
  if (!Obten_Strings_Tipo(kind, filter, defExt, initial, folders, defName, false, TStringNomFitx(), catalogue, presel))
    return {};
  return Lugares_De_Carpetas(folders);
}

#pragma once
// A language file with every section of the program's definition, for tests
// that load IdiomaDefGPS. Line n of a section reads "<section> <n>" unless a
// test gives it its own entry; three languages are listed, and every entry
// holds the first language's text only (the others fall back to it).

#include <cstdio>
#include <fstream>
#include <map>
#include <string>

#include "foundation/runtime/language/idiomagps.h"

namespace idioma_gps_test {

struct Entry {
  std::string key;   // without "=": none when empty
  std::string text;  // written between quotes
};
using Overrides = std::map<std::string, std::map<int, Entry>>;

inline const char* const kSections[] = {
    "Windows", "Printer", "Macros",  "VeduzIZU", "Competicion", "Opciones", "Menu",     "Vuelos",  "Rutas",
    "Mapas",   "Balizas", "Comunicaciones", "Relieves", "Race", "OLC",    "TrackServer", "RivezoRud", "Graphs",
    "VornaPocketComm", "Layers", "3D", "Fotos", "Video", "Project1", "Querzan", "Syncro"};

// Lines per section: "Menu" is the longest the program reads.
inline int LinesOf(const std::string& section) { return section == "Menu" ? 2410 : 400; }

inline std::string FileText(const Overrides& overrides = {}) {
  std::string t = "\xEF\xBB\xBF[Idiomas]\r\n\"English|en|65001|1\"\r\n\"Espanol|es|65001|1\"\r\n"
                  "\"Deutsch|de|65001|1\"\r\nFINIDIOMA\r\n";
  for (const char* name : kSections) {
    const int n = LinesOf(name);
    t += std::string("[") + name + "]\r\nnumero=" + std::to_string(n) + "\r\n";
    const auto own = overrides.find(name);
    for (int i = 0; i < n; ++i) {
      Entry e{"", std::string(name) + " " + std::to_string(i)};
      if (own != overrides.end()) {
        const auto it = own->second.find(i);
        if (it != own->second.end()) e = it->second;
      }
      if (!e.key.empty()) t += e.key + "=\r\n";
      t += "\"" + e.text + "\"\r\nFINIDIOMA\r\n";
    }
  }
  return t;
}

// Writes the file to `path` and loads IdiomaDefGPS in `language` from it,
// the cache removed first so that the file is what is read.
inline bool Load(const std::string& path, const Overrides& overrides = {}, int language = 0) {
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << FileText(overrides);
  }
  std::remove(TIdiomaDef::PathCache().c_str());
  DString file(path.c_str());
  return IdiomaDefGPS.Init2(language, file, 0, 0);
}

}  // namespace idioma_gps_test

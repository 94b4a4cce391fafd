// Fuzz target of the language file "idioma.def" and its cache
// "idioma.fst"; the first byte chooses which the rest is, and the language
// loaded. A language file that loads writes the cache, and a second load
// (from that cache) must give the same texts; a cache that loads is written
// again and must read back the same. A refused file always says why.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "foundation/runtime/language/idioma.h"
#include "foundation/text/dustring.h"
#include "fuzz_scratch.h"

namespace {

// The program's definition in small: the language list and two sections.
struct Def : TIdiomaDef {
  TIdiomaWindows windows;
  TIdiomaPrinter printer;
  Def(const std::string& path, int language) : TIdiomaDef(path.c_str()) {
    DString err;
    Init2(language, err, 1, 9);
    secciones_Anyade(languages);
    secciones_Anyade(windows);
    secciones_Anyade(printer);
  }
};

void Same(const Def& a, const Def& b) {
  for (int s = 0; s < a.sections.Numero(); ++s) {
    const TIdiomaSeccion& x = a.sections[s];
    const TIdiomaSeccion& y = b.sections[s];
    if (x.lines.Numero() != y.lines.Numero()) std::abort();
    for (int i = 0; i < x.lines.Numero(); ++i)
      if (x.lines[i].text != y.lines[i].text || x.lines[i].key != y.lines[i].key) std::abort();
  }
  if (a.languages.keyboard != b.languages.keyboard || a.IsRightToLeft() != b.IsRightToLeft()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string home = [] {
    setenv("XDG_DATA_HOME", fuzz::ScratchFolder().c_str(), 1);
    return fuzz::ScratchFolder();
  }();
  if (size == 0 || size > (1 << 18)) return 0;
  const bool cache = data[0] & 1;
  const int language = (data[0] >> 1) & 3;
  const std::string def = fuzz::ScratchPath("idioma.def");
  const std::string fst = TIdiomaDef::PathCache().c_str();
  std::remove(def.c_str());
  std::remove(fst.c_str());
  DUString::default_codepage = 65001;

  if (!cache) {
    fuzz::ScratchFile("idioma.def", data + 1, size - 1);
    Def a(def, language);
    DString err;
    if (!a.Lee(err, true)) {
      if (err.IsEmpty()) std::abort();
    } else {
      Def b(def, language);
      if (!b.Lee(err, true)) std::abort();
      Same(a, b);
    }
  } else {
    FILE* f = std::fopen(fst.c_str(), "wb");
    if (!f) std::abort();
    std::fwrite(data + 1, 1, size - 1, f);
    std::fclose(f);
    Def a(def, language);
    DString err;
    if (a.Lee(err, true)) {
      if (!a.Grava_Fast(err)) std::abort();
      Def b(def, language);
      if (!b.Lee(err, true)) std::abort();
      Same(a, b);
    } else if (err.IsEmpty()) {
      std::abort();
    }
  }
  std::remove(def.c_str());
  std::remove(fst.c_str());
  DUString::default_codepage = 65001;
  return 0;
}

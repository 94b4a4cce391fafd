// Fuzz target of the address record's text forms: a wptg line (address-list
// files), the key=value parameter text and typed free text. A line that reads
// must write back and read again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "mapdata/geocode/geocode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 16)) return 0;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const DString d(text.c_str());

  TGeoCode g;
  if (g.Lee_Str_wptg(d)) {
    DString line;
    g.Guarda_Str_wptg(line);
    TGeoCode back;
    if (!back.Lee_Str_wptg(line)) std::abort();
    DString show;
    g.A_StrTot(show, true, nullptr);
    g.GetAddress(show);
  }
  TGeoCode p;
  p.Lee_StrParams(d);
  DString pk;
  p.A_StrPk(pk);
  TGeoCode f;
  f.ParseString(d);
  FusionaGeocodes(g, f);
  return 0;
}

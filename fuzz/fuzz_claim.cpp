// Fuzz target of the contest claim reader: a claim line fills a route; the
// route written back as a claim reads again into as many points.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "elements/tracks/ruta.h"
#include "elements/tracks/track/olc.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 16)) return 0;
  std::string in(reinterpret_cast<const char*>(data), size);
  // The file reader hands over one line, without its break or NULs.
  in = in.substr(0, in.find_first_of(std::string("\r\n\0", 3)));
  TRuta ruta(nullptr);
  TDatosOLC d;
  d.ruta = &ruta;
  d.Lee_Linea_OLC(in.c_str());
  if (ruta.Numero() > 10) return 0;  // the claim numbers points by one digit
  DString texto;
  d.Obten_String_OLC(texto, false);
  TRuta otra(nullptr);
  TDatosOLC e;
  e.ruta = &otra;
  e.Lee_Linea_OLC(texto.c_str());
  if (otra.Numero() != ruta.Numero()) std::abort();
  return 0;
}

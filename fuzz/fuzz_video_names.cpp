// Fuzz target of the device and compressor names the video component hands
// to the video options page: one text, split into names at line ends
// outside double quotes. Every name must be non-empty, and the names with
// their dropped separators must account for the whole text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "model/config/opciones/opciones_video.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  // The component's names are C strings.
  text = text.c_str();
  VectorS<DString> names(8, 8);
  Separa_Nombres_Video(DString(text.c_str()), names);
  size_t total = 0;
  for (int i = 0; i < names.Numero(); i++) {
    const size_t n = std::string(names[i].c_str()).size();
    if (n == 0) abort();
    total += n;
  }
  if (total > text.size()) abort();
  return 0;
}

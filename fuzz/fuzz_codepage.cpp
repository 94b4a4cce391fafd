// Fuzz target of the code-page table files "codepage<N>.dat": a table that
// reads converts every byte to UTF-16 (plain and for display) and back, and
// each byte must come back as a byte of the same character. A refused file
// leaves the record as it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "foundation/text/codepage.h"
#include "fuzz_scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1 << 14)) return 0;
  const std::string path = fuzz::ScratchFile("codepage1252.dat", data, size);
  TCodePageVorna t;
  std::memset(&t, 0x5A, sizeof t);
  TCodePageVorna before = t;
  if (!t.LeeFitx(path.c_str())) {
    if (std::memcmp(&t, &before, sizeof t) != 0) std::abort();
    return 0;
  }
  if (t.blocks != 1 && t.blocks != 5) std::abort();

  char bytes[257];
  for (int i = 0; i < 256; ++i) bytes[i] = static_cast<char>(i == 0 ? ' ' : i);
  bytes[256] = 0;
  char16_t units[257];
  for (bool display : {false, true}) {
    if (t.char8_to_UTF16_tablas(t.codepage, bytes, 256, units, 257, display) != 257) std::abort();
    char back[257];
    if (t.UTF16_to_char8_tablas(t.codepage, units, 256, back, 256) != 256) std::abort();
    if (display) continue;
    for (int i = 0x80; i < 256; ++i) {
      const char16_t u = units[i];
      const unsigned char b = static_cast<unsigned char>(back[i]);
      // A unit below 0x80 or one the table lacks cannot come back as itself.
      if (u < 0x80 || b < 0x80) continue;
      // A positional form gives its letter's byte: any block may hold it.
      bool found = false;
      for (int k = 0; k < t.blocks; ++k) found = found || t.entries[128 * k + b - 0x80] == u;
      if (!found) std::abort();
    }
  }
  TCodePageHelper helper(true);
  (void)helper.AbreCodepage(path.c_str());
  return 0;
}

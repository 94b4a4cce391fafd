// Fuzz target of the icon and cursor reader, which reads a file by name:
// the input is written to a scratch file and read. A PNG image goes to the
// raster plug-ins, which this target does not install: it fails cleanly.
#include <cstddef>
#include <cstdint>

#include "foundation/bitmaps/dibformat.h"
#include "foundation/text/stringerr.h"
#include "fuzz_scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1 << 20)) return 0;
  const std::string path = fuzz::ScratchFile("in.ico", data, size);
  TDibIGformat d;
  TStringErr_i err;
  if (!d.Lee_ICO(path.c_str(), err)) return 0;
  for (int y = 0; y < d.AHeight(); y += 3)
    for (int x = 0; x < d.Width(); x += 3) (void)d.GetPixel(x, y);
  return 0;
}

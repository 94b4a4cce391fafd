// Fuzz target of the Sun raster reader, which reads a file by name: the
// input is written to a scratch file and read with a monitor.
#include <cstddef>
#include <cstdint>

#include "foundation/bitmaps/dibformat.h"
#include "foundation/runtime/monitor.h"
#include "foundation/text/stringerr.h"
#include "fuzz_scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1 << 20)) return 0;
  const std::string path = fuzz::ScratchFile("in.ras", data, size);
  TDibIGformat d;
  TStringErr_i err;
  TMonitorProc monitor;
  if (!d.Lee_RAS(path.c_str(), err, &monitor)) {
    if (err.IsEmpty()) __builtin_trap();  // every refusal says why
    return 0;
  }
  // Every row was in the file, so the image cannot outgrow it by much.
  if (d.Height() > -1 || monitor.position != d.AHeight()) __builtin_trap();
  for (int y = 0; y < d.AHeight(); y += 7)
    for (int x = 0; x < d.Width(); x += 7) (void)d.GetPixel(x, y);
  return 0;
}

// Fuzz target of the summary line of TRK files: any text reads without
// harm, and a summary written back is one 256-character slot that reads
// again with every value.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "elements/tracks/trackresum.h"
#include "foundation/coords/rectcoord.h"
#include "fuzz_scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet();
  if (size > 4096) return 0;
  const std::string text(reinterpret_cast<const char*>(data), size);
  TTrackResum r;
  int n = 0;
  TRectCoord e;
  r.LeeResumen_TRK(DString(text.c_str()), n, e);
  if (n < 0) std::abort();
  DString out;
  r.GeneraResumen_TRK(out, e, true);
  if (out.strlen() < 256) std::abort();
  TTrackResum b;
  int m = 0;
  TRectCoord e2;
  b.LeeResumen_TRK(out, m, e2);
  if (m != 13 && m != 4) std::abort();
  return 0;
}

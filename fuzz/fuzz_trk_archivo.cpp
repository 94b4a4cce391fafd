// Fuzz target of opening a track file by its name and rewriting its summary
// line: the rewrite goes in place only into a whole summary line, so the
// file still reads with the same points afterwards.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "elements/tracks/track/track.h"
#include "foundation/files/nom_fitx.h"
#include "foundation/text/stringerr.h"
#include "fuzz_scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  const std::string path = fuzz::ScratchFile("x.trk", data, size);
  TTrack t(nullptr);
  TStringErr err(eReported);
  // Odd sizes skip the recalculation.
  if (!t.LeeEx(TStringNomFitx(path.c_str()), err, nullptr, false, (size & 1) ? "/noRecalc" : nullptr)) return 0;
  const int n = t.NumPuntos();
  if (!t.ActualizaResumen_TRK()) return 0;
  TTrack again(nullptr);
  if (!again.LeeEx(TStringNomFitx(path.c_str()), err, nullptr, false, "/noRecalc")) std::abort();
  if (again.NumPuntos() != n) std::abort();
  return 0;
}

// Fuzz target of geocache LOC waypoint files, read as a waypoint list. Every
// waypoint kept has a position on the globe.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "elements/waypoints/baliza.h"
#include "elements/waypoints/balizas.h"
#include "foundation/files/nom_fitx.h"
#include "foundation/text/stringerr.h"
#include "fuzz_scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  const std::string path = fuzz::ScratchFile("x.loc", data, size);
  TBalizas wpts(nullptr, tbNormal);
  TStringErr err(eReported);
  if (wpts.Lee(TStringNomFitx(path.c_str()), err, nullptr)) {
    for (int i = wpts.Base(); i < wpts.Base() + wpts.Numero(); ++i) {
      const double x = wpts[i].coord.Get_x(), y = wpts[i].coord.Get_y();
      if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(y) > 90.0 || std::fabs(x) > 180.0) std::abort();
    }
  }
  return 0;
}

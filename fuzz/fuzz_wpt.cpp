// Fuzz target of the program's own waypoint files (WPT, and the fs form the
// same reader recognises). Every waypoint kept lies on the globe, and a
// list written back reads again with the same number of waypoints.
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
  const std::string path = fuzz::ScratchFile("x.wpt", data, size);
  TBalizas wpts(nullptr, tbNormal);
  TStringErr err(eReported);
  wpts.Lee(TStringNomFitx(path.c_str()), err, nullptr);
  int n = 0;
  for (int i = wpts.Base(); i < wpts.Base() + wpts.Numero(); ++i) {
    if (!wpts.Existe(i)) continue;
    ++n;
    const double x = wpts[i].coord.Get_x(), y = wpts[i].coord.Get_y();
    if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(y) > 90.0) std::abort();
  }
  const std::string out = fuzz::ScratchPath("y.wpt");
  if (!wpts.Guarda_WPT(TStringNomFitx(out.c_str()), err, nullptr)) std::abort();
  TBalizas again(nullptr, tbNormal);
  if (!again.Lee_WPT(TStringNomFitx(out.c_str()), err, nullptr, false)) std::abort();
  if (again.Numero() != n) std::abort();
  return 0;
}

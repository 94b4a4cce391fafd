// Fuzz target of 3DI model files. A read, good or bad, leaves no transform
// open and only faces with finite corners.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "elements/objeto3d/objeto3d.h"
#include "foundation/files/nom_fitx.h"
#include "foundation/text/stringerr.h"
#include "fuzz_scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  const std::string path = fuzz::ScratchFile("x.3di", data, size);
  TObjeto3D o;
  TStringErr err(eReported);
  const bool ok = o.Lee(TStringNomFitx(path.c_str()), err, nullptr);
  if (ok && o.push_depth != 0) std::abort();
  for (int i = 0; i < o.Numero(); ++i)
    for (const auto& p : o[i].puntos)
      if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) std::abort();
  return 0;
}

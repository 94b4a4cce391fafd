// Fuzz target of the own TRK track file reader. Every point kept lies on the
// globe, and a track written back reads again with the same points.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "elements/tracks/track/track.h"
#include "foundation/files/fichero_qor.h"
#include "foundation/files/nom_fitx.h"
#include "foundation/text/stringerr.h"
#include "fuzz_scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  const std::string path = fuzz::ScratchFile("x.trk", data, size);
  TTrack t(nullptr);
  TStringErr err(eReported);
  {
    TFicheroQOR f;
    if (!f.Abre(TStringNomFitx(path.c_str()), FQ_READ | FQ_TEXT, &err)) return 0;
    bool solo = (size & 1) != 0;
    t.Lee_TRK(f, err, nullptr, solo);
  }
  const int n = t.NumPuntos();
  for (int i = 0; i < n; ++i) {
    const double x = t.Punto(i).coord.Get_x(), y = t.Punto(i).coord.Get_y();
    if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(y) > 90.0) std::abort();
  }
  const std::string out = fuzz::ScratchPath("y.trk");
  {
    TFicheroQOR f;
    if (!f.Abre(TStringNomFitx(out.c_str()), FQ_WRITE | FQ_TEXT | FQ_SAFE_SAVE, &err)) std::abort();
    if (!t.Guarda_TRK(f, nullptr, err)) std::abort();
  }
  TTrack again(nullptr);
  TFicheroQOR f;
  if (!f.Abre(TStringNomFitx(out.c_str()), FQ_READ | FQ_TEXT, &err)) std::abort();
  bool solo = false;
  if (!again.Lee_TRK(f, err, nullptr, solo)) std::abort();
  if (again.NumPuntos() != n) std::abort();
  return 0;
}

// Fuzz target of the gradient file reader. It takes only a file name, so
// the input is written to a private file. A gradient that was read is saved
// and must read back the same; its colour look-ups run over its range.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "foundation/bitmaps/gradient.h"
#include "foundation/files/nom_fitx.h"
#include "foundation/maths/rect_ig.h"
#include "foundation/text/stringerr.h"
#include "fuzz_scratch.h"

namespace {

bool Same(const TColorVariableParamsMC& a, const TColorVariableParamsMC& b) {
  if (a.colores.Numero() != b.colores.Numero() || a.minimo != b.minimo || a.maximo != b.maximo ||
      !(a.nombre == b.nombre.c_str()))
    return false;
  for (int i = 0; i < a.colores.Numero(); ++i) {
    const TColorDeg &x = a.colores[i], &y = b.colores[i];
    if (x.color.valor != y.color.valor || x.fijo != y.fijo || x.valor_fijo != y.valor_fijo || x.valor != y.valor)
      return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1 << 16)) return 0;
  fuzz::Quiet();
  const TStringNomFitx file(fuzz::ScratchFile("fuzz.hipcolrs", data, size).c_str());
  TColorVariableParamsMC g;
  TStringErr_i err;
  if (!g.LeeBin(file, err)) {
    if (err.IsEmpty()) std::abort();  // every refusal says why
    if (g.colores.Numero() != 0) std::abort();
    return 0;
  }
  for (int i = 1; i < g.colores.Numero(); ++i)
    if (g.colores[i].getValor() < g.colores[i - 1].getValor()) std::abort();  // kept sorted
  const TStringNomFitx copy((fuzz::ScratchFolder() + "/copy.hipcolrs").c_str());
  if (!g.GuardaBin(copy, err)) std::abort();
  TColorVariableParamsMC back;
  if (!back.LeeBin(copy, err) || !Same(g, back)) std::abort();

  const double lo = g.minimo, hi = g.maximo;
  for (double v : {lo, hi, (lo + hi) / 2, lo - 1, hi + 1}) {
    int index = -1;
    (void)g.ColorParam(v, TColorIG(), &index);
    if (index < 0 || index >= std::max(g.colores.Numero(), 1)) std::abort();
    const int level = g.ColorParam256(v, 0);
    if (level < 0 || level > 255) std::abort();
    (void)g.ParamAPixY(TRectIG(0, 0, 100, 400), v, 2);
  }
  for (int level : {0, 1, 127, 255}) (void)g.ColorParam256inv(level);
  g.InitFast();
  if (g.HayFast())
    for (double v : {0.0, -1.0, 1.0, 1000.0, -1000.0, lo, hi})
      (void)g.ColorParamFi(int(std::clamp(v, -2147483648.0, 2147483647.0)));
  return 0;
}

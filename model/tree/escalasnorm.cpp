#include "model/tree/escalasnorm.h"

#include <cmath>
#include <cstdint>

#include "foundation/drawing/coordidc.h"
#include "foundation/runtime/language/idiomagps.h"
#include "model/tree/valcampo.h"

namespace {

// Metres per pixel in ten-thousandths; 2.5 stands before 3, as users know
// the list.
constexpr int32_t kEscalasNorm[] = {2000000, 1000000, 500000, 250000, 125000, 100000, 80000, 60000,
                                    50000,   40000,   25000,  30000,  20000,  15000,  12000, 10000,
                                    9000,    6000,    5000,   2500,   2000,   1200,   1000};

// Ten-thousandths of a metre per pixel, held to the 32-bit range.
int32_t DiezMilesimas(double mpix) {
  const double n = mpix * 10000.0;
  if (!(n < 2147483647.0)) return 2147483647;
  return static_cast<int32_t>(n);
}

// The caption of n ten-thousandths of a metre per pixel; the ratio is that
// of pixels of 0.1 mm. viewScale < 0: no view to compare with.
DString TextoEscalaNorm(int32_t n, bool isViewEntry, double viewScale, bool invert) {
  const double m = static_cast<float>(n) / 10000.0f;
  DString t;
  t.SetPrecision_Floats(m > 4 ? 0 : m > 1 ? 1 : 2);
  t << m << " m/pix   ";
  const TIdiomaVeduzIZU& sec = IdiomaDefGPS.secVeduzIZU;
  if (isViewEntry) {
    t << sec[185];
    return t;
  }
  t << "1:" << n;
  if (viewScale > 1e-5) {
    bool closer = viewScale > m;
    if (invert) closer = !closer;
    t << " (" << sec[closer ? 145 : 144] << ")";
  }
  return t;
}

}  // namespace

void Crea_Lista_Escalas_Norm(IDCcoord* view, VectorP<TValCampo>& list, int& chosen, double scale, bool invert) {
  double viewScale = -1;
  if (view) {
    const double ppm = view->Escala();
    if (ppm > 1e-6) viewScale = 1.0 / ppm;
  }
  list.Vacia();
  list.Anyade(new TValCampo(0, IdiomaDefGPS.secVeduzIZU[143], nullptr), -1);
  chosen = 0;
  if (scale > 1e-8) {
    list.Anyade(new TValCampo(scale, TextoEscalaNorm(DiezMilesimas(scale), false, viewScale, invert), nullptr), -1);
    chosen = 1;
  }
  if (viewScale > 1e-7)
    list.Anyade(new TValCampo(viewScale, TextoEscalaNorm(DiezMilesimas(viewScale), true, viewScale, invert), nullptr),
                -1);
  for (int32_t n : kEscalasNorm)
    list.Anyade(new TValCampo(static_cast<float>(n) / 10000.0f, TextoEscalaNorm(n, false, viewScale, invert), nullptr),
                -1);
}

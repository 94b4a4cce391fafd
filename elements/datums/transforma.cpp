#include <cmath>

#include "elements/datums/datums.h"
#include "foundation/maths/angles.h"
#include "foundation/maths/geopoints.h"
#include "foundation/text/stringerr.h"

bool TListaDatums::Transforma_Grados(TPuntoGrados& p, int from, int to, TStringErr& err) const {
  if (!Existe(-1)) configurado = 0;
  if (from == -1) from = configurado;
  if (to == -1) to = configurado;
  if (from == to) return true;
  if (!Existe(from) || !Existe(to) || from < 0 || to < 0) {
    err = "Transforma_Grados_Datum: datum not in the list";
    return false;
  }
  if (std::fabs(p.y) > 89.9999) return true;
  const TDatum &s = (*this)[from], &t = (*this)[to];
  // Molodensky formulas (DMA TR 8350.2) with the ellipsoidal height taken as
  // 0; one step, no iteration, so a round trip is close but not exact.
  double phi = kPi * p.y / 180, lam = kPi * p.x / 180;
  double fs = 1 / s.Inv_Aplanamiento;
  double e2 = 2 * fs - fs * fs;
  double ft = 1 / t.Inv_Aplanamiento;
  double a = s.Semieje_Mayor;
  double dX = s.DX - t.DX, dY = s.DY - t.DY, dZ = s.DZ - t.DZ;
  double da = t.Semieje_Mayor - a, df = ft - fs;
  double sphi = std::sin(phi), cphi = std::cos(phi), slam = std::sin(lam), clam = std::cos(lam);
  double w = 1 - e2 * sphi * sphi;
  if (w < 0) {
    err = "Transforma_Grados_Datum: error en carro_inf, Transforma_Grados_Datum";
    return false;
  }
  double N = a / std::sqrt(w);
  double M = a * (1 - e2) / std::pow(w, 1.5);
  double dphi = (-dX * sphi * clam - dY * sphi * slam + dZ * cphi + da * N * e2 * sphi * cphi / a +
                 df * (M / (1 - fs) + N * (1 - fs)) * sphi * cphi) /
                M;
  double dlam = (-dX * slam + dY * clam) / (N * cphi);
  p.y = 180 * (phi + dphi) / kPi;
  p.x = 180 * (lam + dlam) / kPi;
  return true;
}

bool Transforma_Grados_Datum(TPuntoGrados& p, int from, int to, TStringErr& err) {
  return Datum_Provider().Transforma_Grados(p, from, to, err);
}

#include "foundation/coords/proylaea.h"

#include <cmath>

#include "foundation/coords/proylista.h"
#include "foundation/coords/proyparams.h"
#include "foundation/maths/angles.h"
#include "foundation/maths/datumprovider.h"
#include "foundation/text/stringerr.h"

namespace {

// |q/qP| above this is a pole, where β = ±90° leaves no direction.
constexpr double kLimitePolo = 0.9999999999999;


}  // namespace

TProyeccionLambert_AzimuthalEqualArea::TProyeccionLambert_AzimuthalEqualArea() : TProyeccionVirtual(EProyeccion(35)) {
  nombreID = "Lambert AzimuthalEqualArea";
  otrosNombres = "(A)Lambert Azimuthual Equal Area";
}

double TProyeccionLambert_AzimuthalEqualArea::Calcula_q(double phi) const {
  if (e == 0) return 0;
  double s = std::sin(phi);
  // −(1/2e)·ln((1 − e·s)/(1 + e·s)) written as atanh(e·s)/e, which keeps
  // its digits for a small e.
  return (1 - e2) * (s / (1 - e2 * s * s) + std::atanh(e * s) / e);
}

bool TProyeccionLambert_AzimuthalEqualArea::Calculos() {
  hecho = true;
  valido_ = false;
  lat0Rad = kPi * lat0 / 180;
  lon0Rad = kPi * lon0 / 180;
  TElipsoide el;
  if (!Datum_Provider().Elipsoide(datum, el)) return false;
  a = el.a;
  e = el.e;
  e2 = el.e2;
  e4 = e2 * e2;
  e6 = e4 * e2;
  // A sphere makes q, qP and Rq zero: these formulas have no answer there.
  if (!(e > 0)) return false;
  q0 = Calcula_q(lat0Rad);
  qP = Calcula_q(1.5707963267948966);
  Rq = a * std::sqrt(qP / 2);
  polar_ = std::fabs(q0 / qP) > kLimitePolo;
  if (!polar_) {
    double beta0 = std::asin(q0 / qP);
    sinB0_ = std::sin(beta0);
    cosB0_ = std::cos(beta0);
    double s0 = std::sin(lat0Rad);
    D_ = a * (std::cos(lat0Rad) / std::sqrt(1 - e2 * s0 * s0)) / (Rq * cosB0_);
  }
  valido_ = true;
  return true;
}

bool TProyeccionLambert_AzimuthalEqualArea::Prepara(int datumIndex) {
  int d = Datum_Real(datumIndex);
  if (d != datum || !hecho) {
    datum = d;
    Calculos();
  }
  return valido_;
}

bool TProyeccionLambert_AzimuthalEqualArea::Grados_a_Proyeccion(const TPuntoGrados& g, vector3D& out, int datumIndex) {
  if (!Prepara(datumIndex)) return false;
  double lam = g.x * kGradARad;
  double phi = g.y * kGradARad;
  q = Calcula_q(phi);
  if (std::fabs(q / qP) > kLimitePolo || polar_) return false;
  double sinB = q / qP;
  double cosB = std::sqrt(1 - sinB * sinB);
  double D = D_;
  double sdl = std::sin(lam - lon0Rad), cdl = std::cos(lam - lon0Rad);
  double den = 1 + sinB0_ * sinB + cosB0_ * cosB * cdl;
  // The antipode of the origin spreads over the whole bounding circle.
  if (!(den > 1e-15)) return false;
  double B = Rq * std::sqrt(2 / den);
  double x = fe + B * D * cosB * sdl;
  double y = fn + (B / D) * (cosB0_ * sinB - sinB0_ * cosB * cdl);
  if (!std::isfinite(x) || !std::isfinite(y)) return false;
  out.x = x;
  out.y = y;
  return true;
}

bool TProyeccionLambert_AzimuthalEqualArea::Proyeccion_a_Grados(const vector3D& v, TPuntoGrados& g, int datumIndex) {
  if (!Prepara(datumIndex)) return false;
  if (polar_) return false;
  double D = D_;
  double dx = v.x - fe;
  double dy = v.y - fn;
  double rho = std::sqrt((dx / D) * (dx / D) + (D * dy) * (D * dy));
  double s = rho / (2 * Rq);
  if (!(std::fabs(s) <= 1)) return false;
  if (rho < 0.0001) return false;
  // C = 2·asin(s), its sine and cosine straight from s.
  double sC = 2 * s * std::sqrt(1 - s * s), cC = 1 - 2 * s * s;
  double sb0 = sinB0_, cb0 = cosB0_;
  double sb = cC * sb0 + D * dy * sC * cb0 / rho;
  if (sb > 1) sb = 1;
  if (sb < -1) sb = -1;
  double betaP = std::asin(sb);
  double cb = std::sqrt(1 - sb * sb);
  // Authalic to geodetic latitude (Snyder 3-18); the multiple angles from
  // one sine and cosine.
  double s2 = 2 * sb * cb, c2 = cb * cb - sb * sb;
  double s4 = 2 * s2 * c2, c4 = c2 * c2 - s2 * s2;
  double s6 = s4 * c2 + c4 * s2;
  double phi = betaP + (e2 / 3 + 31 * e4 / 180 + 517 * e6 / 5040) * s2 + (23 * e4 / 360 + 251 * e6 / 3780) * s4 +
               (761 * e6 / 45360) * s6;
  // atan2 keeps the longitude right more than 90 degrees from the origin.
  double lam = lon0Rad + std::atan2(dx * sC, D * rho * cb0 * cC - D * D * dy * sb0 * sC);
  g.y = phi / kGradARad;
  g.x = lam / kGradARad;
  return true;
}

void TProyeccionLambert_AzimuthalEqualArea::Guarda_IMP(DString& text) const {
  Anyade_Decimales_IMP(text, {lat0, lon0, fe, fn});
}

bool TProyeccionLambert_AzimuthalEqualArea::Lee_IMP(VectorS<DString>& items) {
  if (items.Numero() < 5) return false;
  double v[4];
  if (!Lee_Decimales_Items(items, 4, v)) return false;
  lat0 = v[0];
  lon0 = v[1];
  fe = v[2];
  fn = v[3];
  Calculos();
  return true;
}

bool TProyeccionLambert_AzimuthalEqualArea::Lee_OZI(VectorS<DString>& items) {
  if (items.Numero() < 3) return false;
  double v[2];
  if (!Lee_Decimales_Items(items, 2, v)) return false;
  lat0 = v[0];
  lon0 = v[1];
  fe = 0;
  fn = 0;
  Calculos();
  return true;
}

void TProyeccionLambert_AzimuthalEqualArea::GetParams(TParamsProy& list, bool) {
  list.Anyade_Coord(lat0, "Latitude of Origin", true);
  list.Anyade_Coord(lon0, "Longitud of Origin", false);
  list.Anyade_Double(fe, "False Easting");
  list.Anyade_Double(fn, "False Northing");
}

bool TProyeccionLambert_AzimuthalEqualArea::LeeDatosStandard(const TDatosProyeccion& data, EProyeccion code,
                                                             TStringErr& error) {
  if (!Toma_Datos_Standard(data, code, 1023, error)) return false;
  lon0 = data.Lon_Origen;
  lat0 = data.Lat_Origen;
  fe = data.Falso_Este;
  fn = data.Falso_Norte;
  datumPreferido = data.datumPreferido;
  Calculos();
  return true;
}

bool TProyeccionLambert_AzimuthalEqualArea::Proyeccion_Publica(bool) const { return true; }

TProyeccionVirtual* TProyeccionLambert_AzimuthalEqualArea::Crea_Copia() const {
  auto* c = new TProyeccionLambert_AzimuthalEqualArea();
  c->lat0 = lat0;
  c->lon0 = lon0;
  c->fe = fe;
  c->fn = fn;
  c->nombreID = nombreID;
  return c;
}

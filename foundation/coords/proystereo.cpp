#include "foundation/coords/proystereo.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "foundation/coords/proylista.h"
#include "foundation/coords/proyparams.h"
#include "foundation/maths/angles.h"
#include "foundation/maths/datumprovider.h"
#include "foundation/text/stringerr.h"

namespace {

// A calibration item as a finite decimal number; blanks around it pass.
// Calibration lines come from files, so text that is no number is refused
// rather than read as 0.
// Every entry of the catalogue's standard data these projections need.
constexpr uint32_t kMascaraCompleta = 255;

// The Dutch national grid's test point.
void PuntoHolandes(VectorS<TPuntoGrados>& grados, VectorS<vector3D>& proyectados) {
  TPuntoGrados g(6.0, 53.0);
  g.altura = 0;
  grados.Anyade(g, -1);
  proyectados.Anyade(vector3D(196105.283, 557057.739, 0.0), -1);
}

}  // namespace

// ---- Stereographic on a sphere ----

TProyeccionStereographic::TProyeccionStereographic() : TProyeccionVirtual(EProyeccion(37)) {
  nombreID = "Stereographic";
  Calculos();
}

void TProyeccionStereographic::Guarda_IMP(DString& texto) const {
  Anyade_Decimales_IMP(texto, {lat0, lon0, fe, fn});
}

bool TProyeccionStereographic::Lee_IMP(VectorS<DString>& items) {
  double v[4];
  if (!Lee_Decimales_Items(items, 4, v)) return false;
  lat0 = v[0];
  lon0 = v[1];
  fe = v[2];
  fn = v[3];
  Calculos();
  return true;
}

bool TProyeccionStereographic::Calculos() {
  lat0r = lat0 * kGradARad;
  lon0r = lon0 * kGradARad;
  sinLat0 = std::sin(lat0r);
  cosLat0 = std::cos(lat0r);
  TElipsoide el;
  R = 0;
  if (!Datum_Provider().Elipsoide(indiceDatum, el)) return false;
  R = el.a;
  return true;
}

bool TProyeccionStereographic::Grados_a_Proyeccion(const TPuntoGrados& p, vector3D& out, int) {
  if (!(R > 0)) return false;  // the datum named no ellipsoid
  double sinLat, cosLat, sinDl, cosDl;
  sincos(p.y * kGradARad, sinLat, cosLat);
  sincos(p.x * kGradARad - lon0r, sinDl, cosDl);
  const double g = sinLat0 * sinLat + cosLat0 * cosLat * cosDl;
  if (std::fabs(1 + g) <= 1e-10) return false;  // the antipode maps to infinity
  const double k = 2 / (1 + g);
  out.x = fe + R * k * cosLat * sinDl;
  out.y = fn + R * k * (cosLat0 * sinLat - sinLat0 * cosLat * cosDl);
  return true;
}

bool TProyeccionStereographic::Proyeccion_a_Grados(const vector3D& v, TPuntoGrados& p, int) {
  if (!(R > 0)) return false;
  const double x = v.x - fe, y = v.y - fn;
  const double rho = std::sqrt(x * x + y * y);
  const double z = 2 * std::atan(rho / (2 * R));
  double lat = lat0r, lon = lon0r;
  if (std::fabs(rho) > 1e-10) {
    double sinZ, cosZ;
    sincos(z, sinZ, cosZ);
    // Rounding may carry the sine a hair beyond 1 on the centre's meridian.
    lat = std::asin(std::clamp(cosZ * sinLat0 + y * sinZ * cosLat0 / rho, -1.0, 1.0));
    if (std::fabs(std::fabs(lat0r) - kPi / 2) <= 1e-10) {
      lon = lat0r > 0 ? lon0r + std::atan2(x, -y) : lon0r - std::atan2(-x, y);
    } else {
      const double c = cosZ - sinLat0 * std::sin(lat);
      if (!(std::fabs(c) < 1e-10 && std::fabs(x) < 1e-10)) lon = lon0r + std::atan2(x * sinZ * cosLat0, c * rho);
    }
  }
  if (!std::isfinite(lat) || !std::isfinite(lon)) return false;
  p.x = lon / kGradARad;
  p.y = lat / kGradARad;
  return true;
}

void TProyeccionStereographic::GetParams(TParamsProy& lista, bool editable) {
  if (editable && standard) return;
  lista.Anyade_Coord(lat0, "Latitude of Origin", true);
  lista.Anyade_Coord(lon0, "Longitud of Origin", false);
  lista.Anyade_Double(fe, "False Easting");
  lista.Anyade_Double(fn, "False Northing");
}

bool TProyeccionStereographic::LeeDatosStandard(const TDatosProyeccion& datos, EProyeccion codigo,
                                                TStringErr& error) {
  if (!Toma_Datos_Standard(datos, codigo, kMascaraCompleta, error)) return false;
  lat0 = datos.Lat_Origen;
  lon0 = datos.Lon_Origen;
  fe = datos.Falso_Este;
  fn = datos.Falso_Norte;
  indiceDatum = datos.datumPreferido;
  standard = true;
  return Calculos();
}

bool TProyeccionStereographic::Get_Puntos_Comprovacion(VectorS<TPuntoGrados>& grados,
                                                       VectorS<vector3D>& proyectados, int&) const {
  PuntoHolandes(grados, proyectados);
  return true;
}

TProyeccionVirtual* TProyeccionStereographic::Crea_Copia() const {
  auto* copia = new TProyeccionStereographic();
  copia->lat0 = lat0;
  copia->lon0 = lon0;
  copia->fe = fe;
  copia->fn = fn;
  copia->indiceDatum = indiceDatum;
  copia->nombreID = nombreID;
  copia->standard = standard;
  copia->Calculos();
  return copia;
}

// ---- Oblique stereographic on the Gauss sphere ----

TProyeccionObliqueStereographic::TProyeccionObliqueStereographic() : TProyeccionVirtual(EProyeccion(40)) {
  nombreID = "Oblique Stereographic";
}

void TProyeccionObliqueStereographic::Guarda_IMP(DString& texto) const {
  Anyade_Decimales_IMP(texto, {lat0, lon0, fe, fn, k0});
}

bool TProyeccionObliqueStereographic::Lee_IMP(VectorS<DString>& items) {
  double v[5];
  if (!Lee_Decimales_Items(items, 5, v)) return false;
  lat0 = v[0];
  lon0 = v[1];
  fe = v[2];
  fn = v[3];
  k0 = v[4];
  Calculos();
  return true;
}

bool TProyeccionObliqueStereographic::Calculos() {
  listo = false;
  TElipsoide el;
  if (!Datum_Provider().Elipsoide(indiceDatum, el)) return false;
  a = el.a;
  e = el.e;
  e2 = el.e2;
  lat0r = lat0 * kGradARad;
  lon0r = lon0 * kGradARad;
  sincos(lat0r, sinLat0, cosLat0);
  // At a pole the conformal sphere's constant c becomes inf/inf.
  if (!(std::fabs(lat0) < 90.0)) return false;
  n = std::sqrt(1 + e2 * cosLat0 * cosLat0 * cosLat0 * cosLat0 / (1 - e2));
  chi0 = std::asin(sinLat0 / n);
  c = std::tan(kPi / 4 + chi0 / 2) /
      (std::pow(std::tan(kPi / 4 + lat0r / 2), n) * std::pow((1 - e * sinLat0) / (1 + e * sinLat0), n * e / 2));
  R = a * std::sqrt(1 - e2) / (1 - e2 * sinLat0 * sinLat0);
  const double w1 =
      std::pow((1 + sinLat0) / (1 - sinLat0) * std::pow((1 - e * sinLat0) / (1 + e * sinLat0), e), n);
  const double s = (w1 - 1) / (w1 + 1);
  Cinv = (n + sinLat0) * (1 - s) / ((n - sinLat0) * (1 + s));
  // Per unit of k0, which the conversions read as it stands.
  gInv = 2 * R * std::tan(kPi / 4 - chi0 / 2);
  hInv = 4 * R * std::tan(chi0) + gInv;
  listo = std::isfinite(c) && std::isfinite(chi0) && std::isfinite(Cinv) && std::isfinite(hInv);
  return listo;
}

bool TProyeccionObliqueStereographic::Prepara(int d) {
  if (d < 0) d = Datum_Configurado_Valido();
  if (d != indiceDatum) {
    indiceDatum = d;
    Calculos();
  }
  return listo;
}

bool TProyeccionObliqueStereographic::Grados_a_Proyeccion(const TPuntoGrados& p, vector3D& out, int datum) {
  if (!Prepara(datum)) return false;
  const double lat = p.y * kGradARad;
  const double sinLat = std::sin(lat);
  const double chi = 2 * std::atan(c * std::pow(std::tan(kPi / 4 + lat / 2), n) *
                                   std::pow((1 - e * sinLat) / (1 + e * sinLat), n * e / 2)) -
                     kPi / 2;
  const double L = n * (p.x * kGradARad - lon0r);
  double sinChi, cosChi, sinChi0, cosChi0, sinL, cosL;
  sincos(chi, sinChi, cosChi);
  sincos(chi0, sinChi0, cosChi0);
  sincos(L, sinL, cosL);
  const double g = sinChi0 * sinChi + cosChi0 * cosChi * cosL;
  if (std::fabs(1 + g) <= 1e-10) return false;
  const double k = 2 * k0 / (1 + g);
  out.x = fe + R * k * cosChi * sinL;
  out.y = fn + R * k * (cosChi0 * sinChi - sinChi0 * cosChi * cosL);
  return std::isfinite(out.x) && std::isfinite(out.y);
}

bool TProyeccionObliqueStereographic::Proyeccion_a_Grados(const vector3D& v, TPuntoGrados& p, int datum) {
  if (!Prepara(datum)) return false;
  const double E = v.x - fe, N = v.y - fn;
  const double i = std::atan2(E, hInv * k0 + N);
  const double j = std::atan2(E, gInv * k0 - N) - i;
  const double lon = (j + 2 * i) / n + lon0r;
  const double chi = chi0 + 2 * std::atan((N - E * std::tan(j / 2)) / (2 * R * k0));
  const double sinChi = std::sin(chi);
  const double psi = 0.5 * std::log((1 + sinChi) / (Cinv * (1 - sinChi))) / n;
  double lat = 2 * std::atan(std::exp(psi)) - kPi / 2;
  // Newton steps on the isometric latitude; they converge quadratically,
  // so after a step below 1e-10 rad the next ones would move the value by
  // less than a double resolves: stopping there gives the latitude that 20
  // or more steps give.
  bool converge = false;
  for (int paso = 1; paso <= 100; ++paso) {
    const double sinLat = std::sin(lat);
    const double psiLat =
        std::log(std::tan(lat / 2 + kPi / 4) * std::pow((1 - e * sinLat) / (1 + e * sinLat), e / 2));
    const double delta = (psiLat - psi) * std::cos(lat) * (1 - e2 * sinLat * sinLat) / (1 - e2);
    lat -= delta;
    if (!std::isfinite(lat)) break;
    if (std::fabs(delta) <= 1e-10 || (paso >= 20 && std::fabs(delta) <= 1e-5)) {
      converge = true;
      break;
    }
  }
  if (!converge || !std::isfinite(lon)) return false;
  p.x = lon / kGradARad;
  p.y = lat / kGradARad;
  return true;
}

void TProyeccionObliqueStereographic::GetParams(TParamsProy& lista, bool editable) {
  if (editable && standard) return;
  lista.Anyade_Coord(lat0, "Latitude of Origin", true);
  lista.Anyade_Coord(lon0, "Longitud of Origin", false);
  lista.Anyade_Double(fe, "False Easting");
  lista.Anyade_Double(fn, "False Northing");
  lista.Anyade_Double(k0, "Scale Factor");
}

bool TProyeccionObliqueStereographic::LeeDatosStandard(const TDatosProyeccion& datos, EProyeccion codigo,
                                                       TStringErr& error) {
  if (!Toma_Datos_Standard(datos, codigo, kMascaraCompleta, error)) return false;
  lat0 = datos.Lat_Origen;
  lon0 = datos.Lon_Origen;
  fe = datos.Falso_Este;
  fn = datos.Falso_Norte;
  k0 = datos.Factor_Escala;
  indiceDatum = datos.datumPreferido;
  standard = true;
  return Calculos();
}

bool TProyeccionObliqueStereographic::Get_Puntos_Comprovacion(VectorS<TPuntoGrados>& grados,
                                                              VectorS<vector3D>& proyectados, int&) const {
  PuntoHolandes(grados, proyectados);
  return true;
}

TProyeccionVirtual* TProyeccionObliqueStereographic::Crea_Copia() const {
  auto* copia = new TProyeccionObliqueStereographic();
  copia->lat0 = lat0;
  copia->lon0 = lon0;
  copia->fe = fe;
  copia->fn = fn;
  copia->k0 = k0;
  copia->indiceDatum = indiceDatum;
  copia->nombreID = nombreID;
  copia->standard = standard;
  copia->Calculos();
  return copia;
}

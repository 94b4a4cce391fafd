#include "foundation/coords/proyecef.h"

#include <cmath>

#include "foundation/maths/angles.h"
#include "foundation/maths/datumprovider.h"

namespace {

// 0.0001 seconds of arc.
constexpr double kToleranciaLatEcef = 4.84813681109536e-10;
constexpr int kPasosMaximos = 20;

// Pi as the original constant held it, rounded to single precision, and
// the standard parallel of 46.5 degrees converted with it. The forward
// values of stored maps come from these, so they stay as they are.
constexpr double kPiFloat = 3.1415927410125732;
constexpr double kLatStd = 0.8115781247615814;
const double kCosLatStd = std::cos(kLatStd);

bool Elipsoide_ECEF(bool esferico, double& a, double& e2) {
  TElipsoide el;
  if (!Datum_Provider().Elipsoide(0, el)) return false;
  a = el.a;
  e2 = esferico ? 0.0 : el.e2;
  return true;
}

}  // namespace

// ---- Earth-centred cartesian ----

TProyeccionECEF::TProyeccionECEF(EProyeccion codigo) : TProyeccionVirtual(codigo), esferico(codigo == 33) {
  metros = true;
  nombreID = "ECEF";
}

bool TProyeccionECEF::Grados_a_Proyeccion(const TPuntoGrados& g, vector3D& out, int) {
  double a, e2;
  if (!Elipsoide_ECEF(esferico, a, e2)) return false;
  const double lat = kPi * g.y / 180, lon = kPi * g.x / 180, h = g.altura;
  double sinLat, cosLat, sinLon, cosLon;
  sincos(lat, sinLat, cosLat);
  sincos(lon, sinLon, cosLon);
  const double N = a / std::sqrt(1 - e2 * sinLat * sinLat);
  out.x = (N + h) * cosLat * cosLon;
  out.y = (N + h) * cosLat * sinLon;
  out.z = ((1 - e2) * N + h) * sinLat;
  return true;
}

bool TProyeccionECEF::Proyeccion_a_Grados(const vector3D& v, TPuntoGrados& g, int) {
  if (v.x == 0 && v.y == 0) return false;
  double a, e2;
  if (!Elipsoide_ECEF(esferico, a, e2)) return false;
  const double lon = std::atan2(v.y, v.x);
  const double p = std::sqrt(v.x * v.x + v.y * v.y);
  double lat = std::atan2(v.z, p * (1 - e2));
  double N = a, latN = lat;
  bool converge = false;
  for (int paso = 0; paso < kPasosMaximos; ++paso) {
    const double s = std::sin(lat);
    N = a / std::sqrt(1 - e2 * s * s);
    latN = std::atan2(v.z + e2 * N * s, p);
    if (std::fabs(latN - lat) <= kToleranciaLatEcef) {
      converge = true;
      break;
    }
    lat = latN;
  }
  // Near the earth's centre the fixed point is not attracting.
  if (!converge) return false;
  g.x = 180 * lon / kPi;
  g.y = 180 * latN / kPi;
  g.altura = static_cast<float>(p / std::cos(latN) - N);
  return true;
}

const char* TProyeccionECEF::Nombre_Trad() const { return "Earth Centered Proyection, XYZ"; }

TProyeccionVirtual* TProyeccionECEF::Crea_Copia() const {
  auto* copia = new TProyeccionECEF(tipo);
  copia->metros = metros;
  copia->datumPreferido = datumPreferido;
  return copia;
}

// ---- Equirectangular ----

TProyeccionEquirectangular::TProyeccionEquirectangular() : TProyeccionVirtual(EProyeccion(38)) {
  nombreID = "Equirectangular";
}

bool TProyeccionEquirectangular::Grados_a_Proyeccion(const TPuntoGrados& g, vector3D& out, int) {
  out.x = kPiFloat * g.x * 6378137 * kCosLatStd / 180;
  out.y = kPiFloat * g.y * 6378137 / 180;
  out.z = g.altura;
  return true;
}

bool TProyeccionEquirectangular::Proyeccion_a_Grados(const vector3D& v, TPuntoGrados& g, int) {
  // The forward formula's own constants, so that a round trip returns the
  // point; 20037508.0 in their place would move it by up to a metre.
  g.x = 180 * v.x / (kPiFloat * 6378137 * kCosLatStd);
  g.y = 180 * v.y / (kPiFloat * 6378137);
  g.altura = static_cast<float>(v.z);
  return true;
}

TProyeccionVirtual* TProyeccionEquirectangular::Crea_Copia() const { return new TProyeccionEquirectangular(); }

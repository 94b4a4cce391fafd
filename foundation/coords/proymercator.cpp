#include "foundation/coords/proymercator.h"

#include <cmath>

#include "foundation/maths/angles.h"
#include "foundation/maths/datumprovider.h"

namespace {

// WGS 84 first eccentricity and its half.
constexpr double kE = 0.08181919084262188;
constexpr double kE_2 = 0.04090959542131094;
// Below this tan(pi/4 + phi/2) the logarithm runs away (the south pole).
constexpr double kMinTan = 1e-9;
// |y / R| beyond this is no latitude at all.
constexpr double kMaxYR = 500.0;

bool Radio(int datum, double& r) {
  TElipsoide el;
  if (!Datum_Provider().Elipsoide(datum, el) || !(el.a > 0)) return false;
  r = el.a;
  return true;
}

void Factores_K(const TPuntoCoord& p, double& kx, double& ky) { kx = ky = std::cos(p.Get_y() * kGradARad); }

}  // namespace

TProyeccionMercator::TProyeccionMercator() : TProyeccionVirtual(EProyeccion(2)) { nombreID = "Mercator"; }

bool TProyeccionMercator::Grados_a_Proyeccion(const TPuntoGrados& g, vector3D& out, int datum) {
  double r;
  if (!Radio(datum, r)) return false;
  out.x = r * g.x * kGradARad;
  const double t = std::tan(kPi / 4 + g.y * kGradARad / 2);
  // Written so that a NaN latitude fails too.
  if (!(t >= kMinTan)) return false;
  out.y = r * std::log(t);
  out.z = g.altura;
  return true;
}

bool TProyeccionMercator::Proyeccion_a_Grados(const vector3D& v, TPuntoGrados& g, int datum) {
  double r;
  if (!Radio(datum, r)) return false;
  const double lon = v.x / r;
  const double yr = v.y / r;
  if (!(std::fabs(yr) <= kMaxYR)) return false;
  const double lat = 2 * (std::atan(std::exp(yr)) - kPi / 4);
  g.x = lon * kRadAGrad;
  g.y = lat * kRadAGrad;
  g.altura = static_cast<float>(v.z);
  return true;
}

const char* TProyeccionMercator::Nombre_Trad() const { return "Mercator (Spherical)"; }

void TProyeccionMercator::Calcula_K(const TPuntoCoord& p, double& kx, double& ky) { Factores_K(p, kx, ky); }

TProyeccionVirtual* TProyeccionMercator::Crea_Copia() const { return new TProyeccionMercator(); }

TProyeccionMercatorElliptical::TProyeccionMercatorElliptical() : TProyeccionVirtual(EProyeccion(39)) {
  nombreID = "Elliptical Mercator";
}

bool TProyeccionMercatorElliptical::Grados_a_Proyeccion(const TPuntoGrados& g, vector3D& out, int datum) {
  double r;
  if (!Radio(datum, r)) return false;
  out.x = r * g.x * kGradARad;
  const double phi = g.y * kGradARad;
  const double t = std::tan(kPi / 4 + phi / 2);
  if (!(t >= kMinTan)) return false;
  const double s = kE * std::sin(phi);
  out.y = r * std::log(t * std::pow((1 - s) / (1 + s), kE_2));
  out.z = g.altura;
  return true;
}

bool TProyeccionMercatorElliptical::Proyeccion_a_Grados(const vector3D& v, TPuntoGrados& g, int datum) {
  double r;
  if (!Radio(datum, r)) return false;
  const double lon = v.x / r;
  const double yr = v.y / r;
  if (!(std::fabs(yr) <= kMaxYR)) return false;
  const double chi = kPi / 2 - 2 * std::atan(1 / std::exp(yr));
  // Conformal to geodetic latitude, WGS 84 coefficients (Snyder 3-5).
  const double phi = chi + 0.003356551468879694 * std::sin(2 * chi) + 6.57187271079536e-6 * std::sin(4 * chi) +
                     1.764564338702e-8 * std::sin(6 * chi) + 5.328478445e-11 * std::sin(8 * chi);
  g.x = lon * kRadAGrad;
  g.y = phi * kRadAGrad;
  g.altura = static_cast<float>(v.z);
  return true;
}

void TProyeccionMercatorElliptical::Calcula_K(const TPuntoCoord& p, double& kx, double& ky) { Factores_K(p, kx, ky); }

TProyeccionVirtual* TProyeccionMercatorElliptical::Crea_Copia() const { return new TProyeccionMercatorElliptical(); }

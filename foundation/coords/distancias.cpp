#include "foundation/coords/distancias.h"

#include <cmath>
#include <cstdlib>

#include "foundation/maths/angles.h"
#include "foundation/maths/datumprovider.h"
#include "foundation/maths/geocoords.h"
#include "foundation/maths/utm.h"
#include "foundation/text/stringerr.h"

namespace {
constexpr double kRadio = 6371000.0;

double Rumbo_a_AnguloMat(double r) { return kPi / 2 - r; }

struct Elipse {
  double a, e2, ep2, c;
};

bool Elipse_De(int datum, Elipse& out) {
  TElipsoide e;
  if (!Datum_Provider().Elipsoide(datum, e)) return false;
  out.a = e.a;
  out.e2 = e.e2;
  out.ep2 = e.ep2;
  out.c = e.a / std::sqrt(1 - e.e2);  // a^2 / b
  return true;
}
}  // namespace

double Distancia(const TPuntoCoord& a, const TPuntoCoord& b, EAlgoritmoDistancia alg) {
  if (alg == DISTANCIA_UTM) {
    TPuntoUTM ua, ub;
    a.A_UTM(ua, -1);
    b.A_UTM(ub, -1);
    return Distancia_UTM(ua, ub);
  }
  if (a.EsNULL() || b.EsNULL()) return -1.0;
  TPuntoGrados ga, gb;
  a.A_Grados(ga, -1);
  b.A_Grados(gb, -1);
  return Distancia_Grados(ga, gb, alg);
}

double Distancia_Grados(const TPuntoGrados& a, const TPuntoGrados& b, EAlgoritmoDistancia alg) {
  if (alg == DISTANCIA_POR_DEFECTO) alg = DISTANCIA_ESFERICA;
  switch (alg) {
    case DISTANCIA_RAPIDA: {
      float dx = static_cast<float>((a.x - b.x) * 0.7);
      float dy = static_cast<float>(a.y - b.y);
      return (std::fabs(dx) + std::fabs(dy)) * 0.01745329238474369f * 6371000.0f;
    }
    case DISTANCIA_PLANA: {
      double dx = std::cos(kPi * a.y / 180) * (a.x - b.x);
      double dy = a.y - b.y;
      return kGradARad * std::sqrt(dx * dx + dy * dy) * kRadio;
    }
    case DISTANCIA_ESFERICA: {
      double f1 = kPi * a.y / 180, f2 = kPi * b.y / 180, l1 = -kPi * a.x / 180, l2 = -kPi * b.x / 180;
      double k = std::sin(f1) * std::sin(f2) + std::cos(f1) * std::cos(f2) * std::cos(l1 - l2);
      if (k >= 1.0) return 0;
      double t = k < 0.999999999999999 ? std::acos(k) : 0;
      double d = t * kRadio;
      return d < 10.0 ? Distancia_Grados(a, b, DISTANCIA_PLANA) : d;
    }
    case DISTANCIA_ELIPSOIDAL: {
      Elipse el;
      if (!Elipse_De(0, el)) return -1.0;
      double f1 = kPi * a.y / 180, f2 = kPi * b.y / 180, l1 = kPi * a.x / 180, l2 = kPi * b.x / 180;
      double fm = (f1 + f2) / 2;
      // The series is Bowring's: its eta squared takes the second
      // eccentricity (the first one put the result 67 ppm off).
      double n2 = el.ep2 * std::cos(fm) * std::cos(fm);
      double V2 = 1 + n2;
      double h = (l2 - l1) / 2, g = (f2 - f1) / 2 / V2;
      double A = std::sin(g) * std::cos(h), B = std::sin(h) * std::cos(fm);
      double t2 = std::tan(fm) * std::tan(fm), q = n2 * A * A;
      double S1 = A * (1 - n2 * B * B / 3 + 0.5 * q * (V2 - t2 * (5 - 4 * V2)));
      double S2 = B * (1 + q * (1 + t2 * (2 * V2 + 7)) / 6);
      double S = std::sqrt(S1 * S1 + S2 * S2);
      double s = std::atan(S / std::sqrt(1 - S * S));
      return 2 * s * el.c / std::sqrt(V2);
    }
    default:
      return 0;
  }
}

double Distancia_UTM(const TPuntoUTM& a, const TPuntoUTM& b) {
  int n = std::abs(a.zona.numero - b.zona.numero);
  if (n == 0) return std::hypot(b.x - a.x, b.y - a.y);
  TStringErr err;
  if (n <= 2) {
    TPuntoUTM c(b);
    if (!Convierte_Zona__UTM(c, a.zona, err)) return -1.0;
    return std::hypot(c.x - a.x, c.y - a.y);
  }
  TPuntoGrados ga, gb;
  if (!UTM_a_Grados(a, ga, -1, -1, err) || !UTM_a_Grados(b, gb, -1, -1, err)) return -1.0;
  return Distancia_Grados(ga, gb, DISTANCIA_ESFERICA);
}

double DistanciaAlts(const TPuntoCoord& a, const TPuntoCoord& b, EAlgoritmoDistancia alg) {
  return DistanciaAlts2(a, b, Distancia(a, b, alg));
}

float DistanciaAlts2(const TPuntoCoord& a, const TPuntoCoord& b, double d) {
  float ha = a.GetAltura() < -950 ? 0 : a.GetAltura();
  float hb = b.GetAltura() < -950 ? 0 : b.GetAltura();
  float dh2 = (ha - hb) * (ha - hb);
  return static_cast<float>(std::sqrt(dh2 + d * d));
}

int DistanciaRomb(const TPuntoCoord& a, const TPuntoCoord& b) {
  TPointIG pa, pb;
  a.Get_xy_i(pa);
  b.Get_xy_i(pb);
  // Wrapping 32-bit arithmetic, as on the stored words.
  auto Resta = [](int32_t p, int32_t q) {
    return static_cast<int32_t>(static_cast<uint32_t>(p) - static_cast<uint32_t>(q));
  };
  int32_t lon11 = static_cast<int32_t>(static_cast<uint32_t>(Resta(pa.x, pb.x)) * 11u);
  int64_t dlon = std::llabs(lon11 >> 4);
  int64_t dlat = std::llabs(Resta(pa.y, pb.y));
  if (dlon > 0x1000000 || dlat > 0x1000000) return -1;
  return static_cast<int>((((dlon + dlat) >> 8) * 1221) >> 8);
}

bool DistanciaXY(const TPuntoUTM& a, const TPuntoUTM& b, vector2D& d) {
  TPuntoUTM c(b);
  if (a.zona.numero != b.zona.numero) {
    TStringErr err;
    if (!Convierte_Zona__UTM(c, a.zona, err)) {
      d = vector2D(0, 0);
      return false;
    }
  }
  // Southern northings carry 10000000 m: across the equator compare them on
  // one false northing, or a step of metres reads as 10000 km.
  double cy = c.y;
  if (c.zona.Es_Sur() != a.zona.Es_Sur()) cy += a.zona.Es_Sur() ? 10000000.0 : -10000000.0;
  d = vector2D(c.x - a.x, cy - a.y);
  return true;
}

bool DistanciaXY(const TPuntoCoord& a, const TPuntoCoord& b, vector2D& d) {
  d = vector2D(0, 0);
  if (!a.Verifica_NoAberrante() || !b.Verifica_NoAberrante()) return false;
  TPuntoUTM ua, ub;
  if (!a.A_UTM(ua, -1) || !b.A_UTM(ub, -1)) return false;
  return DistanciaXY(ua, ub, d);
}

float Demora_Coords(const TPuntoCoord& a, const TPuntoCoord& b, bool rapido) {
  TPuntoGrados ga, gb;
  a.A_Grados(ga, -1);
  b.A_Grados(gb, -1);
  return Demora_Grados(ga, gb, rapido);
}

float Demora_Grados(const TPuntoGrados& a, const TPuntoGrados& b, bool rapido) {
  if (rapido) {
    double x = std::cos(kPi * a.y / 180) * (b.x - a.x), y = b.y - a.y;
    if (std::fabs(x) < 1e-8 && std::fabs(y) < 1e-8) return -1.0f;
    return static_cast<float>(Normaliza_AnguloRad(AnguloMat_a_Rumbo(std::atan2(y, x))));
  }
  double dist, rumbo;
  Demora_Dist_Grados(a, b, dist, rumbo);
  return static_cast<float>(rumbo);
}

bool Demora_Dist_Grados(const TPuntoGrados& a, const TPuntoGrados& b, double& dist, double& rumbo) {
  dist = rumbo = -1.0;
  Elipse el;
  if (!Elipse_De(-1, el)) return false;
  double f1 = kPi * a.y / 180, f2 = kPi * b.y / 180, l1 = -kPi * a.x / 180, l2 = -kPi * b.x / 180;
  double fm = (f1 + f2) / 2;
  double n2 = el.ep2 * std::cos(fm) * std::cos(fm);  // as in Distancia
  double V2 = 1 + n2;
  double h = (l2 - l1) / 2, g = (f2 - f1) / 2 / V2;
  double A = std::sin(g) * std::cos(h), B = std::sin(h) * std::cos(fm);
  double t2 = std::tan(fm) * std::tan(fm), q = n2 * A * A;
  if (1 - el.e2 * std::sin(fm) * std::sin(fm) < 0) return false;
  double S1 = A * (1 + 0.5 * q * (V2 - t2 * (5 - 4 * V2)));
  double S2 = B;
  double S = std::sqrt(S1 * S1 + S2 * S2);
  if (1 - S * S < 0) return false;
  double s = std::atan(S / std::sqrt(1 - S * S));
  double T = std::tan(V2 * h) * std::sin(fm) / std::cos(V2 * g);
  double delta = std::atan(T) / std::sqrt(V2);
  double am = std::atan(S2 / (S1 + 1e-13));
  double al = (am - delta) * 180 / kPi;
  bool este = b.x > a.x, oeste = b.x < a.x;
  if (al < 0 && este)
    al = -al;
  else if (al > 0 && este)
    al = 180 - al;
  else if (al > 0 && oeste)
    al = 360 - al;
  else if (al < 0 && oeste)
    al = 180 - al;
  if (al == 0 && S1 > 0) al = 360;
  if (al == 0 && S1 < 0) al = 180;
  dist = s * el.c / std::sqrt(V2);
  rumbo = al * kPi / 180;
  return true;
}

float Demora_Proys(const vector3D& a, const vector3D& b) {
  if (std::fabs(b.x - a.x) + std::fabs(b.y - a.y) < 0.1) return 0;
  return static_cast<float>(AnguloMat_a_Rumbo(std::atan2(b.y - a.y, b.x - a.x)));
}

void Calcula_Punto_con_Rumbo_y_Dist(const TPuntoGrados& a, TPuntoGrados& out, double rumbo, double dist) {
  double f1 = kPi * a.y / 180, l1 = kPi * a.x / 180, d = dist / kRadio;
  double f2 = std::asin(std::sin(f1) * std::cos(d) + std::cos(f1) * std::sin(d) * std::cos(rumbo));
  double l2 = l1 + std::atan2(std::sin(rumbo) * std::sin(d) * std::cos(f1), std::cos(d) - std::sin(f1) * std::sin(f2));
  out.y = 180 * f2 / kPi;
  out.x = 180 * l2 / kPi;
  out.altura = a.altura;
}

void Calcula_Punto_con_Rumbo_y_Dist(const TPuntoCoord& a, TPuntoCoord& out, double rumbo, double dist) {
  TPuntoGrados g, r;
  a.A_Grados(g, -1);
  Calcula_Punto_con_Rumbo_y_Dist(g, r, rumbo, dist);
  out = r;
}

void Calcula_Punto_con_Rumbo_y_Dist(const vector3D& a, vector3D& out, double rumbo, double dist) {
  out = a;
  double t = Rumbo_a_AnguloMat(rumbo);
  out.x += dist * std::cos(t);
  out.y += dist * std::sin(t);
}

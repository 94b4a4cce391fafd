#include "foundation/coords/proyalbers.h"

#include <cmath>

#include "foundation/coords/configcoords.h"
#include "foundation/coords/proyparams.h"
#include "foundation/coords/rectcoord.h"
#include "foundation/maths/angles.h"
#include "foundation/maths/datumprovider.h"

namespace {

double Calcula_m(double e, double s, double c) { return c / std::sqrt(1.0 - (e * s) * (e * s)); }

// GCTP qsfnz.
double Calcula_q(double e, double s) {
  if (e > 1e-7) {
    double con = e * s;
    return (1.0 - e * e) * (s / (1.0 - con * con) - (0.5 / e) * std::log((1.0 - con) / (1.0 + con)));
  }
  return 2.0 * s;
}

double Asinz(double v) {
  if (std::fabs(v) > 1.0) v = v > 0 ? 1.0 : -1.0;
  return std::asin(v);
}

// GCTP phi1z: the latitude of a q, by Newton's method.
bool Latitud_De_q(double e, double q, double& phi) {
  phi = Asinz(0.5 * q);
  if (e < 1e-10) return true;
  double e2 = e * e;
  for (int i = 0; i < 25; ++i) {
    if (!(std::fabs(phi) <= 1e15)) return false;
    double s = std::sin(phi);
    double t = e * s;
    double w = 1.0 - t * t;
    double d = 0.5 * w * w / std::cos(phi) * (q / (1.0 - e2) - s / w + 0.5 / e * std::log((1.0 - t) / (1.0 + t)));
    phi += d;
    if (std::fabs(d) <= 1e-7) return true;
  }
  return false;
}

}  // namespace

// ---- TProyeccionAlbers ----

TProyeccionAlbers::TProyeccionAlbers() : TProyeccionVirtual(EProyeccion(34)) {
  nombreID = "Albers";
  otrosNombres = "Albers Conical Equal Area";
}

bool TProyeccionAlbers::Calculos() {
  valido_ = false;
  lat1Rad = lat1 * kGradARad;
  lat2Rad = lat2 * kGradARad;
  lat0Rad = latOrigen * kGradARad;
  lon0Rad = lonOrigen * kGradARad;
  TElipsoide el;
  if (!Datum_Provider().Elipsoide(datumConstantes, el)) return false;
  a = el.a;
  b = el.a * std::sqrt(1.0 - el.e2);
  e2 = 1.0 - (b / a) * (b / a);
  e = std::sqrt(e2);
  double s1 = std::sin(lat1Rad), s2 = std::sin(lat2Rad);
  double m1 = Calcula_m(e, s1, std::cos(lat1Rad));
  double m2 = Calcula_m(e, s2, std::cos(lat2Rad));
  double q1 = Calcula_q(e, s1);
  double q2 = Calcula_q(e, s2);
  double q0 = Calcula_q(e, std::sin(lat0Rad));
  n = std::fabs(lat1Rad - lat2Rad) > 1e-10 ? (m1 * m1 - m2 * m2) / (q2 - q1) : s1;
  C = m1 * m1 + n * q1;
  rho0 = a * std::sqrt(C - n * q0) / n;
  // Parallels symmetric about the equator flatten the cone (n = 0).
  valido_ = std::fabs(n) > 1e-10 && std::isfinite(rho0);
  return valido_;
}

bool TProyeccionAlbers::Prepara(int datumIndex) {
  // A negative index is keyed as the working datum it stands for, so that
  // a change of that setting recomputes the constants.
  int d = datumIndex < 0 ? Datum_Configurado_Valido() : datumIndex;
  if (d != datumConstantes) {
    datumConstantes = d;
    Calculos();
  }
  return valido_;
}

bool TProyeccionAlbers::Grados_a_Proyeccion(const TPuntoGrados& g, vector3D& out, int datumIndex) {
  if (!Prepara(datumIndex)) return false;
  double r = C - n * Calcula_q(e, std::sin(g.y * kGradARad));
  // Beyond the cone's reach the root is of a negative number.
  if (!(r >= 0)) return false;
  double rho = a * std::sqrt(r) / n;
  double theta = n * (g.x * kGradARad - lon0Rad);
  double x = rho * std::sin(theta) + falsoEste;
  double y = rho0 - rho * std::cos(theta) + falsoNorte;
  if (!std::isfinite(x) || !std::isfinite(y)) return false;
  out.x = x;
  out.y = y;
  return true;
}

bool TProyeccionAlbers::Proyeccion_a_Grados(const vector3D& v, TPuntoGrados& g, int datumIndex) {
  if (!std::isfinite(v.x) || !std::isfinite(v.y)) return false;
  if (!Prepara(datumIndex)) return false;
  double north = v.y;
  Verifica_N_Zona(north);
  double x = v.x - falsoEste;
  double y = rho0 - (north - falsoNorte);
  double rho, s;
  if (n >= 0) {
    rho = std::sqrt(x * x + y * y);
    s = 1.0;
  } else {
    rho = -std::sqrt(x * x + y * y);
    s = -1.0;
  }
  if (rho == 0) {
    // The apex: no latitude has a zero radius unless the pole does; take
    // the pole on the central meridian, as PROJ does.
    g.x = lon0Rad / kGradARad;
    g.y = n > 0 ? 90.0 : -90.0;
    return true;
  }
  double theta = std::atan2(s * x, s * y);
  double t = rho * n / a;
  double q = (C - t * t) / n;
  double phi;
  if (e >= 1e-10) {
    double k = 1.0 - 0.5 * (1.0 - e2) * std::log((1.0 - e) / (1.0 + e)) / e;
    if (std::fabs(std::fabs(k) - std::fabs(q)) > 1e-10) {
      if (!Latitud_De_q(e, q, phi)) return false;
    } else {
      phi = q >= 0 ? kPi / 2 : -kPi / 2;
    }
  } else if (!Latitud_De_q(e, q, phi)) {
    return false;
  }
  g.x = (theta / n + lon0Rad) / kGradARad;
  g.y = phi / kGradARad;
  return true;
}

void TProyeccionAlbers::Verifica_N_Zona(double&) {}

void TProyeccionAlbers::Guarda_IMP(DString& text) const {
  Anyade_Decimales_IMP(text, {lat1, lat2, latOrigen, lonOrigen, falsoEste, falsoNorte});
}

bool TProyeccionAlbers::Lee_IMP(VectorS<DString>& items) {
  double v[6];
  if (!Lee_Decimales_Items(items, 6, v)) return false;
  double antes[6] = {lat1, lat2, latOrigen, lonOrigen, falsoEste, falsoNorte};
  lat1 = v[0], lat2 = v[1], latOrigen = v[2], lonOrigen = v[3], falsoEste = v[4], falsoNorte = v[5];
  if (Calculos()) return true;
  // Parameters that give no cone are refused; the old ones stay.
  lat1 = antes[0], lat2 = antes[1], latOrigen = antes[2], lonOrigen = antes[3];
  falsoEste = antes[4], falsoNorte = antes[5];
  Calculos();
  return false;
}

void TProyeccionAlbers::GetParams(TParamsProy& list, bool) {
  list.Anyade_Coord(lat1, "Lat Standard 1", true);
  list.Anyade_Coord(lat2, "Lat Standard 2", true);
  list.Anyade_Coord(latOrigen, "Origin Lat:", true);
  list.Anyade_Coord(lonOrigen, "Origin Lon:", false);
  list.Anyade_Double(falsoEste, "False Easting");
  list.Anyade_Double(falsoNorte, "False Northing");
}

bool TProyeccionAlbers::Proyeccion_Publica(bool) const { return true; }

void TProyeccionAlbers::Banda_Rejilla(double& lower, double& upper) const {
  double m = (lat1 + lat2) / 2;
  lower = m - 45 < -90 ? -90 : m - 45;
  upper = m + 45 > 90 ? 90 : m + 45;
}

bool TProyeccionAlbers::Corta_Rect_Rejilla(TRectCoord& rect) const {
  double lower, upper;
  Banda_Rejilla(lower, upper);
  rect.Excluye_Lats(lower, upper);
  return true;
}

TProyeccionVirtual* TProyeccionAlbers::Crea_Copia() const {
  auto* c = new TProyeccionAlbers();
  c->lonOrigen = lonOrigen;
  c->latOrigen = latOrigen;
  c->falsoEste = falsoEste;
  c->falsoNorte = falsoNorte;
  c->lat1 = lat1;
  c->lat2 = lat2;
  c->Calculos();
  return c;
}

// ---- TProyeccionDefault ----

TProyeccionDefault::TProyeccionDefault() : TProyeccionUTM(0, true) { tipo = EProyeccion(28); }

bool TProyeccionDefault::Lee_IMP(VectorS<DString>&) { return true; }
const char* TProyeccionDefault::Nombre_ID() const { return "Automatic"; }
// Language text 74 of "Mapas" in the system; its English wording here.
const char* TProyeccionDefault::Nombre_Trad() const { return Texto_Idioma("Mapas", 74, "Automatic"); }

void TProyeccionDefault::GetParams(TParamsProy& list, bool editable) {
  if (!editable) TProyeccionUTM::GetParams(list, editable);
}

bool TProyeccionDefault::Proyeccion_Con_Sistema_Publico() const { return false; }
bool TProyeccionDefault::Proyeccion_Publica(bool list) const { return !list; }

TProyeccionVirtual* TProyeccionDefault::Crea_Copia() const {
  auto* c = new TProyeccionDefault();
  c->zona.numero = zona.numero;
  return c;
}

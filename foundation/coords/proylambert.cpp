#include "foundation/coords/proylambert.h"

#include <cmath>

#include "foundation/coords/configcoords.h"
#include "foundation/coords/proylista.h"
#include "foundation/coords/proyparams.h"
#include "foundation/coords/rectcoord.h"
#include "foundation/maths/angles.h"
#include "foundation/maths/datumprovider.h"
#include "foundation/text/stringerr.h"

namespace {

// Fixed-point rounds for the latitude. Each round shrinks the error about
// e² times, so stopping at a step of 1e-10 rad leaves some 1e-12 rad (a few
// micrometres); real ellipsoids get there in five rounds.
constexpr int kMaxIteraciones = 50;
constexpr double kToleranciaLatLambert = 1e-10;

}  // namespace

// ---- TBaseLambert ----

double TBaseLambert::Calcula_m(double phi) const {
  double s = std::sin(phi);
  return std::cos(phi) / std::sqrt(1.0 - e2_ * s * s);
}

bool TBaseLambert::Calcula_t(double phi, double& t) const {
  double tg = std::tan(kPi / 4 - phi / 2);
  if (!(std::fabs(tg) <= 1e10)) return false;
  double es = e_ * std::sin(phi);
  t = tg / std::pow((1.0 - es) / (1.0 + es), e_ / 2);
  return true;
}

double TBaseLambert::Calcula_r(double t) const { return a_ * F * std::pow(t, n); }

bool TBaseLambert::Toma_Elipsoide(int datumIndex) {
  TElipsoide el;
  if (!Datum_Provider().Elipsoide(datumIndex, el)) return false;
  a_ = el.a;
  e_ = el.e;
  e2_ = el.e2;
  return true;
}

bool TBaseLambert::Latitud_De_t(double t, double& phi) const {
  // The rounds φ' = π/2 − 2·atan(t·q(φ)^(e/2)) run on X = tan(π/4 − φ/2),
  // where sin φ = (1 − X²)/(1 + X²): one power per round, one arc tangent
  // at the end. The step in φ is the step in X times 2/(1 + X²).
  if (t == INFINITY) {
    phi = -kPi / 2;
    return true;
  }
  double x = t;
  for (int i = 0; i < kMaxIteraciones; ++i) {
    double s, paso;
    if (x <= 1) {
      double x2 = x * x;
      s = (1 - x2) / (1 + x2);
      paso = 2 / (1 + x2);
    } else {
      double r2 = 1 / (x * x);
      s = (r2 - 1) / (r2 + 1);
      paso = 2 * r2 / (r2 + 1);
    }
    double es = e_ * s;
    double q = (1.0 - es) / (1.0 + es);
    if (q < 0) return false;
    double x1 = t * std::pow(q, e_ / 2);
    // A NaN never passes this test and ends as not settled.
    if (std::fabs(x1 - x) * paso <= kToleranciaLatLambert) {
      phi = kPi / 2 - 2 * std::atan(x1);
      return true;
    }
    x = x1;
  }
  return false;
}

int TBaseLambert::Datum_Real(int datumIndex) { return datumIndex < 0 ? Datum_Configurado_Valido() : datumIndex; }

// ---- TProyeccionLambert_1SP ----

TProyeccionLambert_1SP::TProyeccionLambert_1SP() : TProyeccionVirtual(EProyeccion(5)) {
  nombreID = "Lambert 1SP";
  lon0 = -77.0;
  fe = 250000.0;
  fn = 150000.0;
}

double TProyeccionLambert_1SP::Calcula_r(double t) const { return k0 * TBaseLambert::Calcula_r(t); }

bool TProyeccionLambert_1SP::Calculos() {
  valido_ = false;
  if (!Toma_Elipsoide(datum)) return false;
  lat0Rad = kPi * lat0 / 180;
  lon0Rad = kPi * lon0 / 180;
  double t;
  if (!Calcula_t(lat0Rad, t)) return false;
  t0 = t;
  n = std::sin(lat0Rad);
  m0 = Calcula_m(lat0Rad);
  // On the equator the cone opens into a cylinder: F would be m0 / 0.
  if (!(std::fabs(n) >= 1e-8)) return false;
  if (t0 < 1e-5) return false;
  F = m0 / (n * std::pow(t0, n));
  r0 = Calcula_r(t0);
  valido_ = std::isfinite(F) && std::isfinite(r0);
  return valido_;
}

bool TProyeccionLambert_1SP::Prepara(int datumIndex) {
  int d = Datum_Real(datumIndex);
  if (d != datum) {
    datum = d;
    Calculos();
  }
  return valido_;
}

bool TProyeccionLambert_1SP::Grados_a_Proyeccion(const TPuntoGrados& g, vector3D& out, int datumIndex) {
  if (!Prepara(datumIndex)) return false;
  double t;
  if (!Calcula_t(g.y * kGradARad, t) || t < 0) return false;
  double rho = Calcula_r(t);
  double theta = n * (g.x * kGradARad - lon0Rad);
  out.x = fe + rho * std::sin(theta);
  out.y = fn + r0 - rho * std::cos(theta);
  return true;
}

bool TProyeccionLambert_1SP::Proyeccion_a_Grados(const vector3D& v, TPuntoGrados& g, int datumIndex) {
  if (!Prepara(datumIndex)) return false;
  double dx = v.x - fe;
  double rhoP = r0 - (v.y - fn);
  double rho = std::hypot(dx, rhoP);
  if (n < 0) rho = -rho;
  double akF = a_ * k0 * F;
  if (!(std::fabs(a_ * F) >= 1e-6) || !(std::fabs(akF) >= 1e-6)) return false;
  double phi;
  if (!Latitud_De_t(std::pow(rho / akF, 1.0 / n), phi)) return false;
  // atan2 keeps the quadrant beyond 90 degrees of cone angle, and gives λ0
  // at the apex where the one-argument form divides 0 by 0.
  double theta = n < 0 ? std::atan2(-dx, -rhoP) : std::atan2(dx, rhoP);
  g.x = 180 * (theta / n + lon0Rad) / kPi;
  g.y = 180 * phi / kPi;
  return true;
}

void TProyeccionLambert_1SP::Guarda_IMP(DString& text) const {
  Anyade_Decimales_IMP(text, {lat0, lon0, fe, fn, k0});
}

bool TProyeccionLambert_1SP::Lee_IMP(VectorS<DString>& items) {
  double v[5];
  if (!Lee_Decimales_Items(items, 5, v)) return false;
  double antes[5] = {lat0, lon0, fe, fn, k0};
  lat0 = v[0], lon0 = v[1], fe = v[2], fn = v[3], k0 = v[4];
  if (Calculos()) return true;
  // Parameters that give no projection are refused; the old ones stay.
  lat0 = antes[0], lon0 = antes[1], fe = antes[2], fn = antes[3], k0 = antes[4];
  Calculos();
  return false;
}

void TProyeccionLambert_1SP::GetParams(TParamsProy& list, bool) {
  list.Anyade_Coord(lat0, "Latitude of Origin", true);
  list.Anyade_Coord(lon0, "Longitud of Origin", false);
  list.Anyade_Double(fe, "False Easting");
  list.Anyade_Double(fn, "False Northing");
  list.Anyade_Double(k0, "Scale Factor");
}

bool TProyeccionLambert_1SP::LeeDatosStandard(const TDatosProyeccion& data, EProyeccion code, TStringErr& error) {
  if (!Toma_Datos_Standard(data, code, 255, error)) return false;
  lon0 = data.Lon_Origen;
  lat0 = data.Lat_Origen;
  fe = data.Falso_Este;
  fn = data.Falso_Norte;
  k0 = data.Factor_Escala;
  datumPreferido = data.datumPreferido;
  standard = true;
  return Calculos();
}

bool TProyeccionLambert_1SP::Proyeccion_Con_Sistema_Publico() const { return standard; }
bool TProyeccionLambert_1SP::Proyeccion_Publica(bool) const { return true; }

void TProyeccionLambert_1SP::GetFalseNE(vector2D& feFn) {
  feFn.x = fe;
  feFn.y = fn;
}

TProyeccionVirtual* TProyeccionLambert_1SP::Crea_Copia() const {
  auto* c = new TProyeccionLambert_1SP();
  c->lat0 = lat0;
  c->lon0 = lon0;
  c->fe = fe;
  c->fn = fn;
  c->k0 = k0;
  c->Calculos();
  return c;
}

// ---- TProyeccionLambert_2SP ----

TProyeccionLambert_2SP::TProyeccionLambert_2SP() : TProyeccionVirtual(EProyeccion(4)) { nombreID = "Lambert 2SP"; }

bool TProyeccionLambert_2SP::Calculos() {
  valido_ = false;
  if (!Toma_Elipsoide(datum)) return false;
  lat1Rad = kPi * lat1 / 180;
  lat2Rad = kPi * lat2 / 180;
  lat0Rad = kPi * lat0 / 180;
  lon0Rad = kPi * lon0 / 180;
  m1 = Calcula_m(lat1Rad);
  m2 = Calcula_m(lat2Rad);
  if (!Calcula_t(lat1Rad, t1) || !Calcula_t(lat2Rad, t2)) return false;
  if (m1 < 0 || m2 < 0 || t1 < 0 || t2 < 0) return false;
  // Equal parallels make the quotient 0/0: the cone touches along the one
  // parallel (Snyder 15-9 with φ1 = φ2 reduces to sin φ1).
  if (std::fabs(lat1Rad - lat2Rad) < 1e-10)
    n = std::sin(lat1Rad);
  else
    n = (std::log(m1) - std::log(m2)) / (std::log(t1) - std::log(t2));
  if (!(std::fabs(n) >= 1e-8)) return false;
  F = m1 / (n * std::pow(t1, n));
  if (!(std::fabs(F) >= 1e-9) || !std::isfinite(F)) return false;
  if (!Calcula_t(lat0Rad, t0)) return false;
  r0 = TBaseLambert::Calcula_r(t0);
  valido_ = std::isfinite(r0);
  return valido_;
}

bool TProyeccionLambert_2SP::Prepara(int datumIndex) {
  int d = Datum_Real(datumIndex);
  if (d != datum) {
    datum = d;
    Calculos();
  }
  return valido_;
}

bool TProyeccionLambert_2SP::Grados_a_Proyeccion(const TPuntoGrados& g, vector3D& out, int datumIndex) {
  if (!Prepara(datumIndex)) return false;
  double t;
  if (!Calcula_t(g.y * kGradARad, t) || t < 1e-8) return false;
  double rho = Calcula_r(t);
  double theta = n * (g.x * kGradARad - lon0Rad);
  out.x = fe + rho * std::sin(theta);
  out.y = fn + r0 - rho * std::cos(theta);
  return true;
}

bool TProyeccionLambert_2SP::Proyeccion_a_Grados(const vector3D& v, TPuntoGrados& g, int datumIndex) {
  if (std::fabs(n) < 1e-9) return false;
  if (!Prepara(datumIndex)) return false;
  double north = v.y;
  Verifica_N_Zona(north);
  double dx = v.x - fe;
  double rhoP = r0 - (north - fn);
  double rho = std::hypot(dx, rhoP);
  if (n < 0) rho = -rho;
  if (!(std::fabs(a_ * F) >= 1e-4)) return false;
  double phi;
  if (!Latitud_De_t(std::pow(rho / (a_ * F), 1.0 / n), phi)) return false;
  double theta = n < 0 ? std::atan2(-dx, -rhoP) : std::atan2(dx, rhoP);
  g.x = 180 * (theta / n + lon0Rad) / kPi;
  g.y = 180 * phi / kPi;
  g.altura = static_cast<float>(v.z);
  return true;
}

void TProyeccionLambert_2SP::Verifica_N_Zona(double&) {}

void TProyeccionLambert_2SP::Guarda_IMP(DString& text) const {
  Anyade_Decimales_IMP(text, {lat1, lat2, lat0, lon0, fe, fn});
}

bool TProyeccionLambert_2SP::Lee_IMP(VectorS<DString>& items) {
  double v[6];
  if (!Lee_Decimales_Items(items, 6, v)) return false;
  double antes[6] = {lat1, lat2, lat0, lon0, fe, fn};
  lat1 = v[0], lat2 = v[1], lat0 = v[2], lon0 = v[3], fe = v[4], fn = v[5];
  if (Calculos()) return true;
  lat1 = antes[0], lat2 = antes[1], lat0 = antes[2], lon0 = antes[3], fe = antes[4], fn = antes[5];
  Calculos();
  return false;
}

bool TProyeccionLambert_2SP::Lee_OZI(VectorS<DString>& items) {
  // Items 1 and 3 (the line's own origin latitude and scale) are not used:
  // the origin is put half-way between the parallels.
  if (items.Numero() < 8) return false;
  double v[8];
  for (int i : {2, 4, 5, 6, 7})
    if (!Lee_Decimal_Item(items[i], v[i])) return false;
  double antes[6] = {lat1, lat2, lat0, lon0, fe, fn};
  lon0 = v[2], fe = v[4], fn = v[5], lat1 = v[6], lat2 = v[7];
  lat0 = (lat1 + lat2) / 2;
  if (Calculos()) return true;
  lat1 = antes[0], lat2 = antes[1], lat0 = antes[2], lon0 = antes[3], fe = antes[4], fn = antes[5];
  Calculos();
  return false;
}

const char* TProyeccionLambert_2SP::Nombre_Trad() const {
  return nombreID == "Lambert 2SP" ? "Lambert Conformal Conic" : nombreID.c_str();
}

void TProyeccionLambert_2SP::GetParams(TParamsProy& list, bool editable) {
  if (editable && standard) return;
  list.Anyade_Coord(lat1, "Lat Standard 1", true);
  list.Anyade_Coord(lat2, "Lat Standard 2", true);
  list.Anyade_Coord(lat0, "Origin Lat:", true);
  list.Anyade_Coord(lon0, "Origin Lon:", false);
  list.Anyade_Double(fe, "False Easting");
  list.Anyade_Double(fn, "False Northing");
}

bool TProyeccionLambert_2SP::LeeDatosStandard(const TDatosProyeccion& data, EProyeccion code, TStringErr& error) {
  if (!Toma_Datos_Standard(data, code, 1023, error)) return false;
  lat1 = data.Lat1;
  lat2 = data.Lat2;
  lon0 = data.Lon_Origen;
  lat0 = data.Lat_Origen;
  fe = data.Falso_Este;
  fn = data.Falso_Norte;
  datumPreferido = data.datumPreferido;
  standard = true;
  return Calculos();
}

bool TProyeccionLambert_2SP::Proyeccion_Con_Sistema_Publico() const { return standard; }
bool TProyeccionLambert_2SP::Proyeccion_Publica(bool) const { return true; }

void TProyeccionLambert_2SP::Banda_Rejilla(double& lower, double& upper) const {
  double mean = (lat1 + lat2) / 2;
  lower = mean - 45;
  if (lower < -90) lower = -90;
  upper = mean + 45;
  if (upper > 90) upper = 90;
}

bool TProyeccionLambert_2SP::Corta_Rect_Rejilla(TRectCoord& rect) const {
  double lower, upper;
  Banda_Rejilla(lower, upper);
  rect.Excluye_Lats(lower, upper);
  return true;
}

TProyeccionVirtual* TProyeccionLambert_2SP::Crea_Copia() const {
  auto* c = new TProyeccionLambert_2SP();
  Exporta_Datos_Lambert(*c);
  return c;
}

void TProyeccionLambert_2SP::Exporta_Datos_Lambert(TProyeccionLambert_2SP& target) const {
  target.lat1 = lat1;
  target.lat2 = lat2;
  target.lat0 = lat0;
  target.lon0 = lon0;
  target.fe = fe;
  target.fn = fn;
  target.datumPreferido = datumPreferido;
  target.nombreID = nombreID;
  target.puntosComprovacion = puntosComprovacion;
  target.offsets = offsets;
  target.standard = standard;
  target.Calculos();
}

bool TProyeccionLambert_2SP::LeeParametros_E00(DString& text, DString&) {
  VectorS<DString> words(8, 8);
  text.Separa_En_Palabras("|", words);
  double* dest[6] = {&lat1, &lat2, &lon0, &lat0, &fe, &fn};
  double antes[6], leidos[6];
  for (int i = 0; i < 6; ++i) antes[i] = leidos[i] = *dest[i];
  for (int i = 0; i < words.Numero() && i < 6; ++i) {
    DString w = words[i];
    int slash = w.strchr('/');
    if (slash >= 0) w = w.SubString(0, slash);
    // Outside text: an item that is no number refuses the whole set.
    if (!Lee_Decimal_Item(w, leidos[i])) return false;
  }
  for (int i = 0; i < 6; ++i) *dest[i] = leidos[i];
  if (Calculos()) return true;
  for (int i = 0; i < 6; ++i) *dest[i] = antes[i];
  Calculos();
  return false;
}

bool TProyeccionLambert_2SP::Lee_ECW(const DString&, const DString&, const DString&, DString&) { return false; }

// ---- The French systems ----

namespace {

struct TConstantesFrancia {
  double lon0, lat1, lat2, lat0, fe, fn;
};

// Paris meridian 2°20'14.025" E; the parallels in decimal degrees.
constexpr TConstantesFrancia kZonaI = {2.337229166666667, 48.59852277777778, 50.39591166666666, 49.5,
                                       600000.0,          1200000.0};
constexpr TConstantesFrancia kZonaII = {2.337229166666667, 45.898918888888886, 47.696014444444444, 46.8,
                                        600000.0,          2200000.0};
constexpr TConstantesFrancia kZonaIII = {2.337229166666667, 43.19929138888889, 44.99609388888889, 44.1,
                                         600000.0,          3200000.0};
constexpr TConstantesFrancia kZonaIV = {2.337229166666667, 41.56038777777778, 42.76766333333333, 42.165,
                                        234.358,           4185861.369};
constexpr TConstantesFrancia kLambert93 = {3.0, 44.0, 49.0, 46.5, 700000.0, 6600000.0};

void Pon_Constantes(TProyeccionLambert_2SP& p, const TConstantesFrancia& k) {
  p.lon0 = k.lon0;
  p.lat1 = k.lat1;
  p.lat2 = k.lat2;
  p.lat0 = k.lat0;
  p.fe = k.fe;
  p.fn = k.fn;
}

void Un_Punto(VectorS<TPuntoGrados>& degrees, VectorS<vector3D>& projected, double lon, double lat, double x,
              double y) {
  TPuntoGrados g(lon, lat);
  g.altura = 0;
  degrees.Anyade(g, -1);
  projected.Anyade(vector3D(x, y, 0), -1);
}

}  // namespace

// Each zone class writes and reads nothing: its constants are fixed.
#define VORNALIS_LAMBERT_FRANCIA(Clase, codigo, constantes, nombre, datumNombre)                   \
  Clase::Clase() {                                                                                  \
    tipo = EProyeccion(codigo);                                                                     \
    datumPreferido = Datum_Provider().Obten_Datum_Str(datumNombre);                                                  \
    Pon_Constantes(*this, constantes);                                                              \
    Calculos();                                                                                     \
  }                                                                                                 \
  void Clase::Guarda_IMP(DString&) const {}                                                         \
  bool Clase::Lee_IMP(VectorS<DString>&) { return true; }                                           \
  bool Clase::Lee_OZI(VectorS<DString>&) { return true; }                                           \
  const char* Clase::Nombre_ID() const { return nombre; }                                           \
  void Clase::GetParams(TParamsProy&, bool) {}                                                      \
  bool Clase::Proyeccion_Con_Sistema_Publico() const { return true; }                               \
  bool Clase::Proyeccion_Publica(bool) const { return true; }                                       \
  TProyeccionVirtual* Clase::Crea_Copia() const {                                                   \
    auto* c = new Clase();                                                                          \
    Exporta_Datos_Lambert(*c);                                                                      \
    return c;                                                                                       \
  }

VORNALIS_LAMBERT_FRANCIA(TProyeccionLambert_I, 17, kZonaI, "France Lambert I", "NTF France")
VORNALIS_LAMBERT_FRANCIA(TProyeccionLambert_II, 18, kZonaII, "France Lambert II", "NTF France")
VORNALIS_LAMBERT_FRANCIA(TProyeccionLambert_III, 19, kZonaIII, "France Lambert III", "NTF France")
VORNALIS_LAMBERT_FRANCIA(TProyeccionLambert_IV, 20, kZonaIV, "France Lambert IV", "NTF France")
VORNALIS_LAMBERT_FRANCIA(TProyeccionLambert_93, 36, kLambert93, "Lambert 93", "WGS84")
#undef VORNALIS_LAMBERT_FRANCIA

const char* TProyeccionLambert_I::Nombre_Trad() const { return Nombre_ID(); }
const char* TProyeccionLambert_II::Nombre_Trad() const { return Nombre_ID(); }
const char* TProyeccionLambert_III::Nombre_Trad() const { return Nombre_ID(); }
const char* TProyeccionLambert_IV::Nombre_Trad() const { return Nombre_ID(); }
const char* TProyeccionLambert_93::Nombre_Trad() const { return "Lambert-93"; }

bool TProyeccionLambert_93::Get_Puntos_Comprovacion(VectorS<TPuntoGrados>& degrees, VectorS<vector3D>& projected,
                                                    int& datumIndex) const {
  // 7°44'12.2" E, 48°35'59.9" N.
  Un_Punto(degrees, projected, 7.736722222222222, 48.59997222222223, 1049052.0, 6843777.0);
  datumIndex = datumPreferido;
  return true;
}

TProyeccionLambert_II_etendu::TProyeccionLambert_II_etendu() {
  tipo = EProyeccion(21);
  fn = 2200000.0;
  Calculos();
}

// Language text 263 of "Opciones" in the system; its English wording here.
const char* TProyeccionLambert_II_etendu::Nombre_ID() const { return "Lambert II \xC3\xA9tendu"; }
const char* TProyeccionLambert_II_etendu::Nombre_Trad() const { return Texto_Idioma("Opciones", 263, Nombre_ID()); }

bool TProyeccionLambert_II_etendu::Get_Puntos_Comprovacion(VectorS<TPuntoGrados>& degrees,
                                                           VectorS<vector3D>& projected, int& datumIndex) const {
  // 7°44'14" E, 48°36' N.
  Un_Punto(degrees, projected, 7.737222222222222, 48.6, 998137.0, 2413822.0);
  datumIndex = datumPreferido;
  return true;
}

TProyeccionVirtual* TProyeccionLambert_II_etendu::Crea_Copia() const {
  auto* c = new TProyeccionLambert_II_etendu();
  Exporta_Datos_Lambert(*c);
  return c;
}

#include "foundation/coords/proyindia.h"

#include <cmath>
#include <cstring>

#include "foundation/coords/puntoutm.h"
#include "foundation/maths/angles.h"
#include "foundation/maths/datumprovider.h"

namespace {

// Rows are northing indices (south to north), columns easting indices.
constexpr const char* kLetras[5] = {"VWXYZ", "QRSTU", "LMNOP", "FGHJK", "ABCDE"};

bool Busca_Letra_India(char letra, int& fila, int& columna) {
  if (letra == 0) return false;
  for (int i = 0; i < 5; ++i) {
    const char* p = std::strchr(kLetras[i], letra);
    if (p) {
      fila = i;
      columna = static_cast<int>(p - kLetras[i]);
      return true;
    }
  }
  return false;
}

// The constants of a one-parallel Lambert cone on an ellipsoid.
struct TConoLambert {
  double a, e, n, F, r0, lon0;
  double c2, c4, c6, c8;  // conformal to geodetic latitude series
};

double Calcula_t(double lat, double e) {
  const double s = e * std::sin(lat);
  return std::tan(kPi / 4 - lat / 2) / std::pow((1 - s) / (1 + s), e / 2);
}

// The cone of the last zone and ellipsoid converted on this thread: the
// constants cost as much as a conversion, and instances are shared between
// threads, so the cache is per thread rather than in the instance.
struct TCacheCono {
  double a = 0, e = -1, lat0 = 0, k0 = 0;
  TConoLambert cono{};
  bool valido = false;
};

bool Prepara_Cono(const TDatosProyTransversalMercator& d, int datum, TConoLambert& k) {
  TElipsoide el;
  if (!Datum_Provider().Elipsoide(datum, el)) return false;
  thread_local TCacheCono cache;
  if (cache.a != el.a || cache.e != el.e || cache.lat0 != d.Lat_Origen || cache.k0 != d.Factor_Escala) {
    cache.a = el.a;
    cache.e = el.e;
    cache.lat0 = d.Lat_Origen;
    cache.k0 = d.Factor_Escala;
    TConoLambert& c = cache.cono;
    const double lat0 = d.Lat_Origen * kGradARad;
    c.a = el.a;
    c.e = el.e;
    c.n = std::sin(lat0);
    const double m0 = std::cos(lat0) / std::sqrt(1 - el.e2 * c.n * c.n);
    const double t0 = Calcula_t(lat0, el.e);
    c.F = m0 / (c.n * std::pow(t0, c.n));
    c.r0 = c.a * c.F * std::pow(t0, c.n) * d.Factor_Escala;
    const double e2 = el.e2, e4 = e2 * e2, e6 = e4 * e2, e8 = e4 * e4;
    c.c2 = e2 / 2 + 5 * e4 / 24 + e6 / 12 + 13 * e8 / 360;
    c.c4 = 7 * e4 / 48 + 29 * e6 / 240 + 811 * e8 / 11520;
    c.c6 = 7 * e6 / 120 + 81 * e8 / 1120;
    c.c8 = 4279 * e8 / 161280;
    // An origin on the equator makes no cone, one at a pole no meridians.
    cache.valido = std::fabs(c.n) > 1e-10 && std::fabs(d.Lat_Origen) < 90 && std::isfinite(c.r0) && c.r0 > 0;
  }
  if (!cache.valido) return false;
  k = cache.cono;
  k.lon0 = d.Lon_Origen * kGradARad;
  return true;
}

}  // namespace

TProyeccion_IGRS_Base::TProyeccion_IGRS_Base(int codigo, const char* nombre, double lonOrigen, double latOrigen,
                                             double falsoNorte, double falsoEste, double factorEscala)
    : TProyeccionTransversalMercator(EProyeccion(codigo), nombre, lonOrigen, latOrigen, falsoNorte, falsoEste,
                                     factorEscala) {
  datumPreferido = Datum_Provider().Obten_Datum_Str("Everest 1956");
}

TProyeccionVirtual* TProyeccion_IGRS_Base::Copia_En(TProyeccion_IGRS_Base* copia) const {
  copia->datos = datos;
  copia->nombreID = nombreID;
  return copia;
}

void TProyeccion_IGRS_Base::Guarda_IMP(DString&) const {}
bool TProyeccion_IGRS_Base::Lee_IMP(VectorS<DString>&) { return true; }
bool TProyeccion_IGRS_Base::Lee_OZI(VectorS<DString>&) { return true; }
void TProyeccion_IGRS_Base::GetParams(TParamsProy&, bool) {}

bool TProyeccion_IGRS_Base::Grados_a_Proyeccion(const TPuntoGrados& g, vector3D& out, int datum) {
  TConoLambert k;
  if (!Prepara_Cono(datos, datum, k)) return false;
  const double lat = g.y * kGradARad;
  const double tq = std::tan(kPi / 4 - lat / 2);
  // The south pole has no image; a negative t is a latitude beyond a pole.
  if (!(std::fabs(tq) <= 1e10)) return false;
  const double s = k.e * std::sin(lat);
  const double t = tq / std::pow((1 - s) / (1 + s), k.e / 2);
  if (!(t >= 0)) return false;
  const double rho = k.a * k.F * std::pow(t, k.n) * datos.Factor_Escala;
  double sn, c;
  sincos(k.n * (g.x * kGradARad - k.lon0), sn, c);
  out.x = datos.Falso_Este + rho * sn;
  out.y = datos.Falso_Norte + k.r0 - rho * c;
  out.z = g.altura;
  return std::isfinite(out.x) && std::isfinite(out.y);
}

bool TProyeccion_IGRS_Base::Proyeccion_a_Grados(const vector3D& v, TPuntoGrados& g, int datum) {
  TConoLambert k;
  if (!Prepara_Cono(datos, datum, k)) return false;
  const double dx = v.x - datos.Falso_Este;
  const double dy = k.r0 - (v.y - datos.Falso_Norte);
  double rho = std::sqrt(dx * dx + dy * dy);
  double theta = std::atan2(dx, dy);
  if (k.n < 0) {
    rho = -rho;
    theta = std::atan2(-dx, -dy);
  }
  const double t = std::pow(rho / (k.a * k.F * datos.Factor_Escala), 1 / k.n);
  // The series from the conformal latitude lands within about 1e-11 rad,
  // so the fixed point below needs a step or two instead of five or six.
  const double chi = kPi / 2 - 2 * std::atan(t);
  double s2, c2;
  sincos(2 * chi, s2, c2);
  const double s4 = 2 * s2 * c2, c4 = c2 * c2 - s2 * s2;
  const double s6 = s4 * c2 + c4 * s2, s8 = 2 * s4 * c4;
  double lat = chi + k.c2 * s2 + k.c4 * s4 + k.c6 * s6 + k.c8 * s8;
  bool converge = false;
  for (int paso = 0; paso < 30 && std::isfinite(lat); ++paso) {
    const double s = k.e * std::sin(lat);
    const double sig = kPi / 2 - 2 * std::atan(t * std::pow((1 - s) / (1 + s), k.e / 2));
    const double cambio = std::fabs(sig - lat);
    lat = sig;
    if (cambio <= 1e-12) {
      converge = true;
      break;
    }
  }
  if (!converge) return false;
  const double lon = theta / k.n + k.lon0;
  if (!std::isfinite(lat) || !std::isfinite(lon)) return false;
  g.x = lon / kGradARad;
  g.y = lat / kGradARad;
  g.altura = static_cast<float>(v.z);
  return true;
}

bool TProyeccion_IGRS_Base::Proyeccion_a_ProyZona(const vector3D& v, TPuntoProyZona& z) const {
  z.x = v.x;
  z.y = v.y;
  z.norte = true;
  z.zona = "";
  // Checked before any integer conversion: a value beyond int's range
  // (or NaN) would make the division's cast undefined.
  if (!(v.x >= 0 && v.x < 5000000 && v.y >= 0 && v.y < 5000000)) {
    z.zona = "--";
    return true;
  }
  const int d = static_cast<int>(v.x / 500000), c = static_cast<int>(v.y / 500000);
  char letras[3] = {kLetras[c % 5][d % 5], 0, 0};
  z.x -= d * 500000.0;
  z.y -= c * 500000.0;
  const int p = static_cast<int>(z.x / 100000), m = static_cast<int>(z.y / 100000);
  if (p >= 0 && p <= 9 && m >= 0 && m <= 9) {
    letras[1] = kLetras[m % 5][p % 5];
    z.x -= p * 100000.0;
    z.y -= m * 100000.0;
  }
  z.zona = letras;
  return true;
}

bool TProyeccion_IGRS_Base::ProyZona_a_Proyeccion(const TPuntoProyZona& z, vector3D& v) const {
  v.x = z.x;
  v.y = z.y;
  const char* s = z.zona.c_str();
  int i, j;
  if (s && Busca_Letra_India(s[0], i, j)) {
    v.x += j * 500000.0;
    v.y += i * 500000.0;
  }
  if (s && s[0] && Busca_Letra_India(s[1], i, j)) {
    v.x += j * 100000.0;
    v.y += i * 100000.0;
  }
  return true;
}

// False origins of 3,000,000 and 1,000,000 Indian yards; zone 0 has its own.
TProyeccion_IGRS_0::TProyeccion_IGRS_0()
    : TProyeccion_IGRS_Base(8, "Indian Grid 0", 68.0, 39.5, 2368292.9, 2153866.4, 0.99846154) {}
TProyeccion_IGRS_IA::TProyeccion_IGRS_IA()
    : TProyeccion_IGRS_Base(9, "Indian Grid IA", 68.0, 32.5, 914398.8, 2743196.4, 0.99878641) {}
TProyeccion_IGRS_IB::TProyeccion_IGRS_IB()
    : TProyeccion_IGRS_Base(10, "Indian Grid IB", 90.0, 32.5, 914398.8, 2743196.4, 0.99878641) {}
TProyeccion_IGRS_IIA::TProyeccion_IGRS_IIA()
    : TProyeccion_IGRS_Base(11, "Indian Grid IIA", 74.0, 26.0, 914398.8, 2743196.4, 0.99878641) {}
TProyeccion_IGRS_IIB::TProyeccion_IGRS_IIB()
    : TProyeccion_IGRS_Base(12, "Indian Grid IIB", 90.0, 26.0, 914398.8, 2743196.4, 0.99878641) {}
TProyeccion_IGRS_IIIA::TProyeccion_IGRS_IIIA()
    : TProyeccion_IGRS_Base(13, "Indian Grid IIIA", 80.0, 19.0, 914398.8, 2743196.4, 0.99878641) {}
TProyeccion_IGRS_IIIB::TProyeccion_IGRS_IIIB()
    : TProyeccion_IGRS_Base(14, "Indian Grid IIIB", 100.0, 19.0, 914398.8, 2743196.4, 0.99878641) {}
TProyeccion_IGRS_IVA::TProyeccion_IGRS_IVA()
    : TProyeccion_IGRS_Base(15, "Indian Grid IVA", 80.0, 12.0, 914398.8, 2743196.4, 0.99878641) {}
TProyeccion_IGRS_IVB::TProyeccion_IGRS_IVB()
    : TProyeccion_IGRS_Base(16, "Indian Grid IVB", 104.0, 12.0, 914398.8, 2743196.4, 0.99878641) {}

TProyeccionVirtual* TProyeccion_IGRS_0::Crea_Copia() const { return Copia_En(new TProyeccion_IGRS_0()); }
TProyeccionVirtual* TProyeccion_IGRS_IA::Crea_Copia() const { return Copia_En(new TProyeccion_IGRS_IA()); }
TProyeccionVirtual* TProyeccion_IGRS_IB::Crea_Copia() const { return Copia_En(new TProyeccion_IGRS_IB()); }
TProyeccionVirtual* TProyeccion_IGRS_IIA::Crea_Copia() const { return Copia_En(new TProyeccion_IGRS_IIA()); }
TProyeccionVirtual* TProyeccion_IGRS_IIB::Crea_Copia() const { return Copia_En(new TProyeccion_IGRS_IIB()); }
TProyeccionVirtual* TProyeccion_IGRS_IIIA::Crea_Copia() const { return Copia_En(new TProyeccion_IGRS_IIIA()); }
TProyeccionVirtual* TProyeccion_IGRS_IIIB::Crea_Copia() const { return Copia_En(new TProyeccion_IGRS_IIIB()); }
TProyeccionVirtual* TProyeccion_IGRS_IVA::Crea_Copia() const { return Copia_En(new TProyeccion_IGRS_IVA()); }
TProyeccionVirtual* TProyeccion_IGRS_IVB::Crea_Copia() const { return Copia_En(new TProyeccion_IGRS_IVB()); }

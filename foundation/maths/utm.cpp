#include "foundation/maths/utm.h"

#include <cmath>
#include <limits>

#include "foundation/maths/angles.h"
#include "foundation/maths/datumprovider.h"
#include "foundation/text/stringerr.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

double M_de(double phi, const TElipsoide& el) {
  if (std::fabs(phi) < 1e-10) return 0;
  double e2 = el.e2, e4 = e2 * e2, e6 = e4 * e2;
  return el.a * ((1 - e2 / 4 - 3 * e4 / 64 - 5 * e6 / 256) * phi -
                 (3 * e2 / 8 + 3 * e4 / 32 + 45 * e6 / 1024) * std::sin(2 * phi) +
                 (15 * e4 / 256 + 45 * e6 / 1024) * std::sin(4 * phi) - (35 * e6 / 3072) * std::sin(6 * phi));
}

bool vnu_de(double phi, double& nu, const TElipsoide& el) {
  double s = std::sin(phi);
  double w = 1 - el.e2 * s * s;
  if (w < 0) return false;
  nu = el.a / std::sqrt(w);
  return true;
}

double u1_de(double M, const TElipsoide& el) {
  double e2 = el.e2, e4 = e2 * e2, e6 = e4 * e2;
  return M / (el.a * (1 - e2 / 4 - 3 * e4 / 64 - 5 * e6 / 256));
}

double Casini_de(double mu, const TElipsoide& el) {
  double e1 = el.e1, e1_2 = e1 * e1, e1_3 = e1_2 * e1, e1_4 = e1_3 * e1;
  return mu + (3 * e1 / 2 - 27 * e1_3 / 32) * std::sin(2 * mu) +
         (21 * e1_2 / 16 - 55 * e1_4 / 32) * std::sin(4 * mu) + (151 * e1_3 / 96) * std::sin(6 * mu) +
         (1097 * e1_4 / 512) * std::sin(8 * mu);
}

// Any negative index is the working datum.
bool Elipsoide_Datum(int datum, TElipsoide& el) {
  TDatumProvider& p = Datum_Provider();
  if (datum < 0) datum = Datum_Configurado_Valido();
  return p.Elipsoide(datum, el);
}

// -1, and only -1, is the working datum.
int Resuelve_Datum(int datum) { return datum == -1 ? Datum_Configurado_Valido() : datum; }

void Zona_Automatica(const TPuntoGrados& p, TZona& z, int zona) {
  z.numero = static_cast<int8_t>(zona);
  z.Set_Letra_Grados(p.y);
}

}  // namespace

void TDatosProyTransversalMercator::Set_UTM(const TZona& zona) {
  Lon_Origen = 6.0 * zona.numero - 183.0;
  Lat_Origen = 0;
  Falso_Norte = zona.Es_Sur() ? 10000000.0 : 0.0;
  Falso_Este = 500000.0;
  Factor_Escala = 0.9996;
}

double Calcula_M(double phi, int datum) {
  TElipsoide el;
  return Elipsoide_Datum(datum, el) ? M_de(phi, el) : kNaN;
}

bool Calcula_vnu(double phi, double& nu, int datum) {
  TElipsoide el;
  return Elipsoide_Datum(datum, el) && vnu_de(phi, nu, el);
}

double Calcula_u1(double M, int datum) {
  TElipsoide el;
  return Elipsoide_Datum(datum, el) ? u1_de(M, el) : kNaN;
}

double Calcula_CasiniProj(double mu, int datum) {
  TElipsoide el;
  return Elipsoide_Datum(datum, el) ? Casini_de(mu, el) : kNaN;
}

bool Grados_a_TM(const TPuntoGrados& p, vector2D& out, int datum, const TDatosProyTransversalMercator& params) {
  TElipsoide el;
  if (!Elipsoide_Datum(datum, el)) return false;
  double phi = p.y * kGradARad;
  double phi0 = params.Lat_Origen * kGradARad;
  double dlam = (p.x - params.Lon_Origen) * kGradARad;
  double N;
  if (!vnu_de(phi, N, el)) return false;
  double k0 = params.Factor_Escala;
  double cphi = std::cos(phi), tphi = std::tan(phi);
  double A = dlam * cphi;
  double T = tphi * tphi;
  double e2 = el.e * el.e;
  double ep2 = e2 / (1 - e2);
  double C = ep2 * cphi * cphi;
  double A2 = A * A, A3 = A2 * A, A4 = A3 * A, A5 = A4 * A, A6 = A5 * A;
  double x = params.Falso_Este +
             k0 * N * (A + (1 - T + C) * A3 / 6 + (5 - 18 * T + T * T + 72 * C - 58 * ep2) * A5 / 120);
  double y = params.Falso_Norte +
             k0 * (M_de(phi, el) - M_de(phi0, el) +
                   N * tphi *
                       (A2 / 2 + (5 - T + 9 * C + 4 * C * C) * A4 / 24 +
                        (61 - 58 * T + T * T + 600 * C - 330 * el.ep2) * A6 / 720));
  out.x = x;
  out.y = y;
  return true;
}

bool TM_a_Grados(const vector2D& xy, TPuntoGrados& out, int datum, const TDatosProyTransversalMercator& params) {
  TElipsoide el;
  if (!Elipsoide_Datum(datum, el)) return false;
  double k0 = params.Factor_Escala;
  double phi0 = params.Lat_Origen * kGradARad;
  double M = M_de(phi0, el) + (xy.y - params.Falso_Norte) / k0;
  double mu = u1_de(M, el);
  double phi1 = Casini_de(mu, el);
  double N1;
  if (!vnu_de(phi1, N1, el)) return false;
  double D = (xy.x - params.Falso_Este) / (N1 * k0);
  double c1 = std::cos(phi1), s1 = std::sin(phi1), t1 = std::tan(phi1);
  double T1 = t1 * t1;
  double C1 = el.ep2 * c1 * c1;
  double R1 = el.a * (1 - el.e2) / std::pow(1 - el.e2 * s1 * s1, 1.5);
  double D2 = D * D, D3 = D2 * D, D4 = D3 * D, D5 = D4 * D, D6 = D5 * D;
  double ep2 = el.ep2;
  double lon = params.Lon_Origen +
               kRadAGrad *
                   (D - (1 + 2 * T1 + C1) * D3 / 6 +
                    (5 - 2 * C1 + 28 * T1 - 3 * C1 * C1 + 8 * ep2 + 24 * T1 * T1) * D5 / 120) /
                   c1;
  double lat = kRadAGrad *
               (phi1 - (N1 * t1 / R1) * (D2 / 2 - (5 + 3 * T1 + 10 * C1 - 4 * C1 * C1 - 9 * ep2) * D4 / 24 +
                                         (61 + 90 * T1 + 298 * C1 + 45 * T1 * T1 - 252 * ep2 - 3 * C1 * C1) *
                                             D6 / 720));
  out.x = lon;
  out.y = lat;
  return std::fabs(lat) < 90.01 && std::fabs(lon) < 1800;
}

bool Zona_UTM_Longitud(double lon, int& zona) {
  // Beyond any longitude a position can hold; also keeps the cast defined.
  if (!(std::fabs(lon) < 1e6)) return false;
  int t = static_cast<int>(lon / 6.0);
  zona = 31 + t - (lon < 0 ? 1 : 0);
  // +-180 would give zones 0 and 61; a meridian shared by zones 1 and 60
  // goes to the zone that holds it in 1..60.
  if (zona == 0 && lon >= -180.0) zona = 1;
  if (zona == 61 && lon <= 180.0) zona = 60;
  return true;
}

bool Grados_a_UTM(const TPuntoGrados& p, TPuntoUTM& utm, int datumIn, int datumOut, TStringErr& err,
                  const TZona* zona) {
  datumIn = Resuelve_Datum(datumIn);
  datumOut = Resuelve_Datum(datumOut);
  TPuntoGrados g = p;
  if (datumIn != datumOut && !Datum_Provider().Transforma_Grados(g, datumIn, datumOut, err)) return false;
  utm.altura = g.altura;
  TZona z;
  if (zona) {
    z = *zona;
  } else {
    int n;
    if (!Zona_UTM_Longitud(g.x, n)) {
      err = "longitude out of range";
      return false;
    }
    Zona_Automatica(g, z, n);
  }
  utm.zona = z;
  TDatosProyTransversalMercator params;
  params.Set_UTM(z);
  if (!Grados_a_TM(g, utm, datumOut, params)) return false;
  return true;
}

bool UTM_a_Grados(const TPuntoUTM& utm, TPuntoGrados& p, int datumIn, int datumOut, TStringErr& err) {
  datumIn = Resuelve_Datum(datumIn);
  datumOut = Resuelve_Datum(datumOut);
  double limite = utm.zona.Es_Sur() ? 19773570.0 : 9886785.0;
  // Written so that a NaN fails too.
  if (!(std::fabs(utm.y) <= limite)) {
    err = "utm.y superior a 9886785";
    return false;
  }
  if (!(std::fabs(utm.x) <= 40000000.0)) {
    err = "utm.x big out of domail value";
    return false;
  }
  p.altura = utm.altura;
  TDatosProyTransversalMercator params;
  params.Set_UTM(utm.zona);
  if (!TM_a_Grados(utm, p, datumIn, params)) {
    err = "error in TM_a_Grados";
    return false;
  }
  if (datumIn != datumOut) return Datum_Provider().Transforma_Grados(p, datumIn, datumOut, err);
  return true;
}

bool Convierte_UTM_Datums(TPuntoUTM& utm, int datumFrom, int datumTo, TStringErr& err) {
  datumFrom = Resuelve_Datum(datumFrom);
  datumTo = Resuelve_Datum(datumTo);
  if (datumFrom == datumTo) return true;
  TPuntoGrados g;
  if (!UTM_a_Grados(utm, g, datumFrom, datumFrom, err)) return false;
  if (!Datum_Provider().Transforma_Grados(g, datumFrom, datumTo, err)) return false;
  return Grados_a_UTM(g, utm, datumTo, datumTo, err, nullptr);
}

bool Convierte_Zona__UTM(TPuntoUTM& utm, const TZona& zona, TStringErr& err) {
  if (utm.zona == zona) return true;
  TPuntoGrados g;
  if (!UTM_a_Grados(utm, g, -1, -1, err)) return false;
  return Grados_a_UTM(g, utm, -1, -1, err, &zona);
}

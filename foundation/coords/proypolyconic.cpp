#include "foundation/coords/proypolyconic.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "foundation/coords/proyparams.h"
#include "foundation/coords/rectcoord.h"
#include "foundation/maths/angles.h"
#include "foundation/maths/datumprovider.h"

namespace {

// The fixed latitude of origin of the polyconic, radians.
constexpr double kLatOrigen = -kPi;

// A calibration item as a finite decimal number; blanks around it pass.
}  // namespace

// ---- Polyconic ----

TProyeccionPolyconic::TProyeccionPolyconic() : TProyeccionVirtual(EProyeccion(27)) {
  nombreID = "Polyconic";
  Calculos();
}

void TProyeccionPolyconic::Guarda_IMP(DString& texto) const { Anyade_Decimales_IMP(texto, {lon0}); }

bool TProyeccionPolyconic::Lee_IMP(VectorS<DString>& items) {
  double v;
  if (items.Numero() < 2 || !Lee_Decimal_Item(items[1], v)) return false;
  lon0 = v;
  Calculos();
  return true;
}

bool TProyeccionPolyconic::Lee_OZI(VectorS<DString>& items) {
  double v;
  if (items.Numero() < 3 || !Lee_Decimal_Item(items[2], v)) return false;
  lon0 = v;
  Calculos();
  return true;
}

bool TProyeccionPolyconic::Calculos() {
  lon0r = lon0 * kGradARad;
  return true;
}

bool TProyeccionPolyconic::Grados_a_Proyeccion(const TPuntoGrados& g, vector3D& out, int datum) {
  TElipsoide el;
  if (!Datum_Provider().Elipsoide(datum, el)) return false;
  const double lat = g.y * kGradARad;
  const double dl = (g.x - lon0) * kGradARad;
  double x, y;
  if (std::fabs(lat) <= 1e-10) {
    x = dl;
    y = -kLatOrigen;
  } else {
    const double E = dl * std::sin(lat);
    const double cotLat = 1 / std::tan(lat);
    x = std::sin(E) * cotLat;
    y = (1 - std::cos(E)) * cotLat + lat - kLatOrigen;
  }
  out.x = x * el.a;
  out.y = y * el.a;
  return std::isfinite(out.x) && std::isfinite(out.y);
}

bool TProyeccionPolyconic::Proyeccion_a_Grados(const vector3D& v, TPuntoGrados& g, int datum) {
  TElipsoide el;
  if (!Datum_Provider().Elipsoide(datum, el)) return false;
  const double x = v.x / el.a;
  const double A = kLatOrigen + v.y / el.a;
  double lat, lon;
  if (std::fabs(A) <= 1e-10) {
    lat = 0;
    lon = lon0 + x / kGradARad;
  } else {
    const double B = x * x + A * A;
    lat = A;
    bool converge = false;
    for (int i = 0; i < 10; ++i) {
      const double t = std::tan(lat);
      const double d = (A * (lat * t + 1) - lat - 0.5 * (lat * lat + B) * t) / ((lat - A) / t - 1);
      lat -= d;
      if (std::fabs(d) <= 1e-10) {
        converge = true;
        break;
      }
    }
    // The iteration also settles on roots beyond the poles, which are no
    // points of the map.
    if (!converge || !(std::fabs(lat) <= kPi / 2 + 1e-9)) return false;
    // Beyond the domain the sine leaves [-1, 1] and there is no point.
    lon = lon0 + std::asin(x * std::tan(lat)) / std::sin(lat) / kGradARad;
  }
  if (!std::isfinite(lat) || !std::isfinite(lon)) return false;
  g.x = lon;
  g.y = lat / kGradARad;
  return true;
}

void TProyeccionPolyconic::GetParams(TParamsProy& lista, bool) { lista.Anyade_Coord(lon0, "Lon Origin", false); }

bool TProyeccionPolyconic::Corta_Rect_Rejilla(TRectCoord& rect) const {
  rect.Excluye_Longs(lon0 - 90.5, lon0 + 90.5);
  return true;
}

TProyeccionVirtual* TProyeccionPolyconic::Crea_Copia() const {
  auto* copia = new TProyeccionPolyconic();
  copia->lon0 = lon0;
  copia->Calculos();
  return copia;
}

// ---- Swiss grid ----

TProyeccionSuiza::TProyeccionSuiza() : TProyeccionVirtual(EProyeccion(23)) {
  nombreID = "Swiss Grid";
  datumPreferido = Datum_Provider().Obten_Datum_Str("CH-1903");
}

bool TProyeccionSuiza::Grados_a_Proyeccion(const TPuntoGrados& g, vector3D& out, int) {
  // Units of 10000 seconds of arc from the old observatory of Bern.
  const double p = 3600 * g.y / 10000 - 16.902866;
  const double l = 3600 * g.x / 10000 - 2.67825;
  const double p2 = p * p, p3 = p2 * p, p5 = p3 * p2;
  const double l2 = l * l, l3 = l2 * l, l4 = l2 * l2, l5 = l4 * l;
  out.x = 600000 + 1000000 * (0.2114285339 * l - 0.010939608 * p * l - 2.658e-6 * p2 * l - 8.53e-6 * p3 * l -
                              4.42327e-5 * l3 + 4.291e-6 * p * l3 - 3.09e-7 * p2 * l3 + 1.97e-8 * l5);
  out.y = 200000 + 1000000 * (0.3087707463 * p + 7.5028e-5 * p2 + 0.000120435 * p3 + 7e-8 * p5 +
                              0.0037454089 * l2 - 0.0001937927 * p * l2 + 4.34e-6 * p2 * l2 -
                              3.76e-7 * p3 * l2 - 7.346e-7 * l4 + 1.444e-7 * p * l4);
  return std::isfinite(out.x) && std::isfinite(out.y);
}

bool TProyeccionSuiza::Proyeccion_a_Grados(const vector3D& v, TPuntoGrados& g, int) {
  const double y = (v.x - 600000) / 1000000;
  const double x = (v.y - 200000) / 1000000;
  const double x2 = x * x, x3 = x2 * x, x4 = x2 * x2;
  const double y2 = y * y, y3 = y2 * y, y4 = y2 * y2, y5 = y4 * y;
  const double lon = 2.67825 + 4.72973056 * y + 0.7925714 * y * x + 0.132812 * y * x2 + 0.0255 * y * x3 -
                     0.04427 * y3 - 0.0255 * y3 * x - 0.0096 * y3 * x2 - 0.00096 * y5;
  const double lat = 16.902866 + 3.23864877 * x - 0.0025486 * x2 - 0.013245 * x3 + 0.000048 * x4 -
                     0.27135379 * y2 - 0.0450442 * x * y2 - 0.007553 * x2 * y2 - 0.00146 * x3 * y2 +
                     0.002442 * y4 + 0.00132 * x * y4;
  g.x = lon * 100 / 36;
  g.y = lat * 100 / 36;
  return std::isfinite(g.x) && std::isfinite(g.y);
}

bool TProyeccionSuiza::Corta_Rect_Rejilla(TRectCoord& rect) const {
  // 45.5 degrees either side of 7.5 east, and the northern hemisphere above
  // 35: beyond that the polynomials run wild.
  rect.Excluye_Longs(7.5 - 45.5, 7.5 + 45.5);
  rect.Excluye_Lats(35.0, 90.0);
  return true;
}

void TProyeccionSuiza::GetFalseNE(vector2D& fe_fn) {
  fe_fn.x = 600000;
  fe_fn.y = 200000;
}

bool TProyeccionSuiza::Get_Puntos_Comprovacion(VectorS<TPuntoGrados>&, VectorS<vector3D>&, int&) const {
  return false;
}

TProyeccionVirtual* TProyeccionSuiza::Crea_Copia() const { return new TProyeccionSuiza(); }

// ---- New Zealand grid ----

TProyeccionNewZealand::TProyeccionNewZealand() : TProyeccionVirtual(EProyeccion(25)) {
  nombreID = "(NZG) New Zealand Grid";
  datumPreferido = Datum_Provider().Obten_Datum_Str("Geodetic Datum 1949");
}

bool TProyeccionNewZealand::Grados_a_Proyeccion(const TPuntoGrados&, vector3D&, int) { return false; }
bool TProyeccionNewZealand::Proyeccion_a_Grados(const vector3D&, TPuntoGrados&, int) { return false; }

bool TProyeccionNewZealand::Get_Puntos_Comprovacion(VectorS<TPuntoGrados>&, VectorS<vector3D>&, int&) const {
  return false;
}

TProyeccionVirtual* TProyeccionNewZealand::Crea_Copia() const { return new TProyeccionNewZealand(); }

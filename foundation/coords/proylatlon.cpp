#include "foundation/coords/proylatlon.h"

#include <cmath>

#include "foundation/coords/configcoords.h"
#include "foundation/coords/proyparams.h"
#include "foundation/maths/angles.h"
#include "foundation/maths/datumprovider.h"

namespace {
// Metres per degree on the 6378388 m sphere, whatever the datum: the scale
// bars have always used it.
constexpr double kMetrosPorGrado = 111323.87156969607;

// Metres per degree along the equator of a datum; false for a datum the
// list does not know.
bool Metros_Grado(int datum, double& m) {
  TElipsoide e;
  if (!Datum_Provider().Elipsoide(datum, e)) return false;
  m = e.a * kPi / 180.0;
  return true;
}
}  // namespace

TProyeccionLatLon::TProyeccionLatLon() : TProyeccionVirtual(EProyeccion(1)) {
  metros = false;
  nombreID = "Lat/Long";
}

bool TProyeccionLatLon::Grados_a_Proyeccion(const TPuntoGrados& g, vector3D& out, int datum) {
  double f = 1.0;
  if (metros && !Metros_Grado(datum, f)) return false;
  out.x = g.x * f;
  out.y = g.y * f;
  out.z = g.altura;
  return true;
}

bool TProyeccionLatLon::Proyeccion_a_Grados(const vector3D& v, TPuntoGrados& g, int datum) {
  double f = 1.0;
  if (metros && !Metros_Grado(datum, f)) return false;
  g.x = v.x / f;
  g.y = v.y / f;
  g.altura = static_cast<float>(v.z);
  return true;
}

const char* TProyeccionLatLon::Nombre_Trad() const { return Texto_Idioma("Mapas", 21, "Latitude/Longitude"); }

void TProyeccionLatLon::GetParams(TParamsProy& lista, bool editable) {
  if (editable) return;
  lista.Anyade_NS(metros, "Meters");
}

bool TProyeccionLatLon::SetUnidadMetros(bool enMetros) {
  metros = enMetros;
  return metros;
}

void TProyeccionLatLon::Calcula_K(const TPuntoCoord& p, double& kx, double& ky) {
  const double k = metros ? 1.0 : kMetrosPorGrado;
  kx = k * std::cos(p.Get_y() * kPi / 180.0);
  ky = k;
}

TProyeccionVirtual* TProyeccionLatLon::Crea_Copia() const {
  auto* c = new TProyeccionLatLon();
  c->metros = metros;
  c->datumPreferido = datumPreferido;
  return c;
}

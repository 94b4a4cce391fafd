#include "foundation/coords/rectcoord.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "foundation/coords/distancias.h"
#include "foundation/coords/proyeccion.h"
#include "foundation/coords/puntoutm.h"
#include "foundation/coords/rectcompact.h"
#include "foundation/maths/angles.h"
#include "foundation/maths/datumprovider.h"
#include "foundation/maths/polilinea.h"
#include "foundation/maths/rect_ig.h"
#include "foundation/maths/utm.h"
#include "foundation/text/stringerr.h"
#include "foundation/text/vectors.h"

namespace {

// Metres to degrees for margins and shifts of non-UTM corners, on a
// sphere of 6300 km, as the program has always done.
double Metros_a_Grados(double m) { return m / 6300000.0 * 180.0 / kPi; }

TPuntoCoordE Coord_E(const TPuntoCoord& p) {
  TPuntoCoordE e;
  e = p;
  return e;
}

TPuntoCoord Punto_De_Grados(double lon, double lat) {
  TPuntoCoord p;
  p = TPuntoGrados(lon, lat);
  return p;
}

// The corner as a geographic coordinate with its own altitude.
TPuntoCoordE Esquina_Geo(const TPuntoGrados& g) {
  TPuntoCoordE e;
  e = g;
  return e;
}

// b moved into the zone of a; false when the move fails.
bool UTM_En_Zona(const TPuntoCoordE& b, const TZona& zona, TPuntoUTM& u) {
  if (!b.A_UTM(u, -1)) return false;
  TStringErr err;
  return Convierte_Zona__UTM(u, zona, err);
}

}  // namespace

TRectCoord::TRectCoord(const TPuntoCoord& p1, const TPuntoCoord& p2) {
  extremoSW = p1;
  extremoNE = p2;
  Asegura_Limites();
  Normalizate();
  lleno = true;
}

bool TRectCoord::operator==(const TRectCoord& r) const {
  return lleno == r.lleno && extremoSW == r.extremoSW && extremoNE == r.extremoNE;
}

void TRectCoord::Asegura_Limites() {
  extremoSW.Asegura_LimitesY();
  extremoNE.Asegura_LimitesY();
}

bool TRectCoord::Enorme() const {
  if (extremoSW.GetTipoCoord() == kProyGeo) return true;
  return std::abs(extremoSW.GetZona().numero - extremoNE.GetZona().numero) > 2;
}

void TRectCoord::Normalizate() {
  if (Enorme() || extremoSW.GetTipoCoord() != kProyUTM) {
    if (extremoSW.Get_x() > extremoNE.Get_x()) {
      const double x = extremoSW.Get_x();
      extremoSW.Set_x(extremoNE.Get_x());
      extremoNE.Set_x(x);
    }
  } else {
    TPuntoUTM sw, ne;
    extremoSW.A_UTM(sw, -1);
    extremoNE.A_UTM(ne, -1);
    if (Compara_UTMX(sw, ne) > 0) std::swap(extremoSW, extremoNE);
  }
  if (extremoSW.Get_y() > extremoNE.Get_y()) {
    const double y = extremoSW.Get_y();
    extremoSW.Set_y(extremoNE.Get_y());
    extremoNE.Set_y(y);
  }
  Asegura_Limites();
}

void TRectCoord::Incrementa(const TPuntoCoord& p, double margen, bool check) {
  if (check && !p.Verifica_NoAberrante()) return;
  if (!lleno) {
    extremoSW = p;
    extremoNE = p;
    lleno = true;
  }
  TPuntoCoordE e = Coord_E(p);
  e.Set_Tipo_Coords(EProyeccion(extremoSW.GetTipoCoord()), true, -1);
  const float altSW = extremoSW.GetAltura(), altNE = extremoNE.GetAltura();
  const double ySW = extremoSW.Get_y(), yNE = extremoNE.Get_y();

  if (margen < 0.1) {
    extremoSW = TPuntoCoordE::minimo_CoordX(e, extremoSW);
    extremoNE = TPuntoCoordE::maximo_CoordX(e, extremoNE);
    extremoSW.Set_y(ySW);
    extremoNE.Set_y(yNE);
    extremoSW.SetAltura(altSW);
    extremoNE.SetAltura(altNE);
    extremoSW.Set_y(TPuntoCoordE::minimo_CoordY(e, extremoSW));
    extremoNE.Set_y(TPuntoCoordE::maximo_CoordY(e, extremoNE));
  } else {
    // The margin is metres on the grid, so everything moves to UTM; each
    // corner keeps the zone of its own position.
    TPuntoUTM u;
    p.A_UTM(u, -1);
    extremoSW.Set_Tipo_Coords(kProyUTM, true, -1);
    extremoNE.Set_Tipo_Coords(kProyUTM, true, -1);
    const double cSW = extremoSW.Get_y(), cNE = extremoNE.Get_y();
    TPuntoUTM v = u;
    TPuntoCoordE lado;
    v.x = u.x - margen;
    lado = v;
    extremoSW = TPuntoCoordE::minimo_CoordX(lado, extremoSW);
    v.x = u.x + margen;
    lado = v;
    extremoNE = TPuntoCoordE::maximo_CoordX(lado, extremoNE);
    extremoSW.Set_y(cSW);
    extremoNE.Set_y(cNE);
    extremoSW.SetAltura(altSW);
    extremoNE.SetAltura(altNE);
    v = u;
    v.y = u.y - margen;
    lado = v;
    extremoSW.Set_y(TPuntoCoordE::minimo_CoordY(lado, extremoSW));
    v.y = u.y + margen;
    lado = v;
    extremoNE.Set_y(TPuntoCoordE::maximo_CoordY(lado, extremoNE));
  }

  const float alt = p.GetAltura();
  if (extremoSW.GetAltura() > alt) extremoSW.SetAltura(alt);
  if (alt > extremoNE.GetAltura()) extremoNE.SetAltura(alt);
  if (check) Asegura_Limites();
}

void TRectCoord::Incrementa(const TPuntoCoordE& e, double margen, bool check) {
  Incrementa(e.coord(-1), margen, check);
}

void TRectCoord::Incrementa(const TPuntoUTM& u) {
  TPuntoCoord p;
  p = u;
  Incrementa(p, 0, true);
}

bool TRectCoord::Incrementa(const TRectCoord& r) {
  if (!r.lleno) return false;
  Incrementa(r.extremoSW, 0, true);
  Incrementa(r.extremoNE, 0, true);
  return true;
}

bool TRectCoord::Incrementa(const TRectCoordf& r) {
  if (!r.Lleno()) return false;
  Incrementa(r.ExtremoSW(), 0, true);
  Incrementa(r.ExtremoNE(), 0, true);
  return true;
}

bool TRectCoord::Incrementa(const TRectCoordi& r) {
  if (!r.Lleno()) return false;
  Incrementa(r.ExtremoSW(), 0, true);
  Incrementa(r.ExtremoNE(), 0, true);
  return true;
}

bool TRectCoord::Punto_Interior(const TPuntoCoord& p) const {
  // Stale corners of an emptied rectangle must not catch points.
  if (!lleno) return false;
  const TPuntoCoordE e = Coord_E(p);
  if (extremoSW.GetTipoCoord() == kProyUTM && extremoNE.GetTipoCoord() == kProyUTM &&
      extremoSW.GetZona().numero == extremoNE.GetZona().numero) {
    TPuntoUTM sw, ne, u;
    extremoSW.A_UTM(sw, -1);
    extremoNE.A_UTM(ne, -1);
    if (!e.A_UTM(u, -1)) return false;
    u.Set_Zona_UTM(sw.zona);
    return Compara_UTMX(u, sw) >= 0 && Compara_UTMY(u, sw) >= 0 && Compara_UTMX(u, ne) <= 0 &&
           Compara_UTMY(u, ne) <= 0;
  }
  return Compara_CoordX(e, extremoSW) >= 0 && Compara_CoordY(e, extremoSW) >= 0 && Compara_CoordX(e, extremoNE) <= 0 &&
         Compara_CoordY(e, extremoNE) <= 0;
}

bool TRectCoord::Rect_Interior(const TRectCoord& r) const {
  if (!lleno || !r.lleno) return false;
  return extremoSW.Get_x() < r.extremoSW.Get_x() && extremoSW.Get_y() < r.extremoSW.Get_y() &&
         r.extremoNE.Get_x() < extremoNE.Get_x() && r.extremoNE.Get_y() < extremoNE.Get_y();
}

bool TRectCoord::Rect_Contacto(const TRectCoord& r) const {
  if (!lleno || !r.lleno) return false;
  TRectCoord c = r;
  const EProyeccion sis = EProyeccion(extremoSW.GetTipoCoord());
  c.extremoSW.Set_Tipo_Coords(sis, true, -1);
  c.extremoNE.Set_Tipo_Coords(sis, true, -1);
  return Compara_CoordX(c.extremoNE, extremoSW) >= 0 && Compara_CoordX(extremoNE, c.extremoSW) >= 0 &&
         Compara_CoordY(c.extremoNE, extremoSW) >= 0 && Compara_CoordY(extremoNE, c.extremoSW) >= 0;
}

bool TRectCoord::Rect_Contacto(const TRectCoordf& r) const {
  TRectCoord t;
  t.Incrementa(r);
  return Rect_Contacto(t);
}

bool TRectCoord::Rect_Contacto(const TRectCoordi& r) const {
  TRectCoordf f;
  f = r;
  return Rect_Contacto(f);
}

bool TRectCoord::PuntoCentral(TPuntoCoord& out) const {
  if (!lleno) return false;
  if (!Enorme() && extremoSW.GetTipoCoord() == kProyUTM) {
    double x = extremoNE.Get_x(), y = extremoNE.Get_y();
    if (extremoSW.GetZona().numero != extremoNE.GetZona().numero) {
      TPuntoUTM u;
      if (!UTM_En_Zona(extremoNE, extremoSW.GetZona(), u)) return false;
      x = u.x;
      y = u.y;
    }
    TPuntoCoordE c = extremoSW;
    c.Set_x((extremoSW.Get_x() + x) / 2);
    c.Set_y((extremoSW.Get_y() + y) / 2);
    c.SetAltura(0);
    return c.A_PuntoCoord(out, -1);
  }
  TPuntoGrados a, b;
  if (!extremoSW.A_Grados(a, -1) || !extremoNE.A_Grados(b, -1)) return false;
  out = TPuntoGrados((a.x + b.x) / 2, (a.y + b.y) / 2);
  return out.Rellenado();
}

TPuntoCoord TRectCoord::Centro() const {
  const TPuntoCoord nw = ExtremoNW(), se = ExtremoSE();
  return Punto_De_Grados((nw.Get_x() + se.Get_x()) / 2, (nw.Get_y() + se.Get_y()) / 2);
}

TPuntoCoord TRectCoord::ExtremoSW() const { return extremoSW.coord(-1); }
TPuntoCoord TRectCoord::ExtremoNE() const { return extremoNE.coord(-1); }

TPuntoCoord TRectCoord::ExtremoNW() const {
  TPuntoCoordE c = extremoSW;
  c.Set_y(extremoNE.Get_y());
  return c.coord(-1);
}

TPuntoCoord TRectCoord::ExtremoSE() const {
  TPuntoCoordE c = extremoNE;
  c.Set_y(extremoSW.Get_y());
  return c.coord(-1);
}

double TRectCoord::Ancho() const {
  if (!Enorme() && extremoSW.GetTipoCoord() == kProyUTM) {
    double x = extremoNE.Get_x();
    if (extremoSW.GetZona().numero != extremoNE.GetZona().numero) {
      TPuntoUTM u;
      if (!UTM_En_Zona(extremoNE, extremoSW.GetZona(), u)) return -1.0;
      x = u.x;
    }
    return std::fabs(extremoSW.Get_x() - x);
  }
  TPuntoGrados a, b;
  if (!extremoSW.A_Grados(a, -1) || !extremoNE.A_Grados(b, -1)) return -1.0;
  double lat = std::min(std::fabs(a.y), std::fabs(b.y));
  if (a.y * b.y < 0) lat = 0;
  return Semieje_Trabajo() * std::cos(lat * kGradARad) * std::fabs(a.x - b.x) * kGradARad;
}

double TRectCoord::Alto() const {
  if (!lleno) return 0;
  TPuntoUTM sw, ne;
  if (!extremoSW.A_UTM(sw, -1) || !extremoNE.A_UTM(ne, -1)) return -1.0;
  sw.SetBaseNorte();
  ne.SetBaseNorte();
  return std::fabs(sw.y - ne.y);
}

double TRectCoord::Tamanyo() const {
  if (!lleno) return 0;
  return std::max(Ancho(), Alto());
}

double TRectCoord::Tamanyo_Vertical() const {
  return std::fabs(static_cast<double>(extremoSW.GetAltura()) - extremoNE.GetAltura());
}

bool TRectCoord::Solo_1_Punto() const { return lleno && Ancho() < 50 && Alto() < 50; }

void TRectCoord::Expandete(float margen) {
  const double d = extremoSW.GetTipoCoord() == kProyUTM ? margen : Metros_a_Grados(margen);
  extremoSW.Set_x(extremoSW.Get_x() - d);
  extremoNE.Set_x(extremoNE.Get_x() + d);
  extremoSW.Set_y(extremoSW.Get_y() - d);
  extremoNE.Set_y(extremoNE.Get_y() + d);
  Asegura_Limites();
}

void TRectCoord::ExpandeteXY(double dx, double dy) { Expandete(static_cast<float>(std::max(dx, dy))); }

void TRectCoord::Despazate(double dx, double dy) {
  if (extremoSW.GetTipoCoord() != kProyUTM) {
    dx = Metros_a_Grados(dx);
    dy = Metros_a_Grados(dy);
  }
  extremoSW.Set_x(extremoSW.Get_x() + dx);
  extremoNE.Set_x(extremoNE.Get_x() + dx);
  extremoSW.Set_y(extremoSW.Get_y() + dy);
  extremoNE.Set_y(extremoNE.Get_y() + dy);
  Asegura_Limites();
}

void TRectCoord::Cambia_USO(const TZona& zona) {
  if (extremoSW.GetTipoCoord() != kProyUTM) return;
  for (TPuntoCoordE* c : {&extremoSW, &extremoNE}) {
    if (c->GetZona().numero == zona.numero) continue;
    TPuntoUTM u;
    c->A_UTM(u, -1);
    TStringErr err;
    Convierte_Zona__UTM(u, zona, err);
    *c = u;
  }
}

bool TRectCoord::Llega_Polos() const { return extremoSW.Es_Region_Polar() || extremoNE.Es_Region_Polar(); }

namespace {

// Both corners in degrees, changed by f, written back as geographic.
template <class F>
void Recorta_Grados(TRectCoord& r, F f) {
  TPuntoGrados sw, ne;
  if (!r.extremoSW.A_Grados(sw, -1) || !r.extremoNE.A_Grados(ne, -1)) return;
  f(sw, ne);
  r.extremoSW = sw;
  r.extremoNE = ne;
}

}  // namespace

void TRectCoord::Excluye_Polos(double margen) {
  const double lim = 90 - margen;
  Recorta_Grados(*this, [lim](TPuntoGrados& sw, TPuntoGrados& ne) {
    for (TPuntoGrados* g : {&sw, &ne}) g->y = std::max(-lim, std::min(lim, g->y));
  });
}

void TRectCoord::Excluye_Lats(double a, double b) {
  Recorta_Grados(*this, [a, b](TPuntoGrados& sw, TPuntoGrados& ne) {
    for (TPuntoGrados* g : {&sw, &ne}) {
      if (g->y < a) g->y = a;
      if (g->y > b) g->y = b;
    }
  });
}

void TRectCoord::Excluye_Longs(double a, double b) {
  Recorta_Grados(*this, [a, b](TPuntoGrados& sw, TPuntoGrados& ne) {
    for (TPuntoGrados* g : {&sw, &ne}) {
      if (g->x < a) g->x = a;
      if (g->x > b) g->x = b;
    }
  });
}

namespace {

TPuntoCoordE Punto_En_Sistema_De(const TPuntoCoord& p, const TPuntoCoordE& esquina) {
  TPuntoCoordE e = Coord_E(p);
  e.Set_Tipo_Coords(EProyeccion(esquina.GetTipoCoord()), true, -1);
  return e;
}

}  // namespace

void TRectCoord::SetExtremoW(const TPuntoCoord& p) {
  TPuntoCoordE e = Punto_En_Sistema_De(p, extremoSW);
  e.Set_y(extremoSW.Get_y());
  extremoSW = e;
}

void TRectCoord::SetExtremoE(const TPuntoCoord& p) {
  TPuntoCoordE e = Punto_En_Sistema_De(p, extremoNE);
  e.Set_y(extremoNE.Get_y());
  extremoNE = e;
}

void TRectCoord::SetExtremoN(const TPuntoCoord& p) { extremoNE.Set_y(Punto_En_Sistema_De(p, extremoNE).Get_y()); }

void TRectCoord::SetExtremoS(const TPuntoCoord& p) { extremoSW.Set_y(Punto_En_Sistema_De(p, extremoSW).Get_y()); }

void TRectCoord::SetAllWorld() {
  extremoSW.Set_x(-180);
  extremoSW.Set_y(-90);
  extremoNE.Set_x(180);
  extremoNE.Set_y(90);
  lleno = true;
}

void TRectCoord::Convierte_Datum(int desde, int hasta) {
  if (!lleno) return;
  extremoSW.Convierte_Datum(desde, hasta);
  extremoNE.Convierte_Datum(desde, hasta);
}

void TRectCoord::Exporta_LatLon84(double& w, double& s, double& e, double& n) const {
  if (!lleno) {
    w = s = e = n = 0;
    return;
  }
  TPuntoCoord sw = ExtremoSW(), ne = ExtremoNE();
  sw.Convierte_Datum(-1, 0);
  ne.Convierte_Datum(-1, 0);
  w = sw.Get_x();
  s = sw.Get_y();
  e = ne.Get_x();
  n = ne.Get_y();
}

void TRectCoord::Exporta_LatLon84(TRectIGd& r) const {
  double w, s, e, n;
  Exporta_LatLon84(w, s, e, n);
  r = TRectIGd(w, s, e, n);
}

void TRectCoord::Importa_LatLon84(double w, double s, double e, double n) {
  TPuntoCoord sw = Punto_De_Grados(w, s), ne = Punto_De_Grados(e, n);
  sw.Convierte_Datum(0, -1);
  ne.Convierte_Datum(0, -1);
  extremoSW = sw;
  extremoNE = ne;
  lleno = true;
}

bool TRectCoord::Importa_Rect(const TRectIGd& r, const TProyeccion& proy, int datum) {
  TPuntoCoord a, b;
  const bool ok = proy.Proyeccion_a_Coords(r.TopLeft(false), a, datum) &&
                  proy.Proyeccion_a_Coords(r.BottomRight(false), b, datum);
  Vacia();
  if (!ok) return false;
  a.Convierte_Datum(datum, -1);
  b.Convierte_Datum(datum, -1);
  Incrementa(a, 0, true);
  Incrementa(b, 0, true);
  return true;
}

bool TRectCoord::Exporta_Rect(TRectIGd& r, const TProyeccion& proy) const {
  vector2D a, b;
  if (!proy.Coords_a_Proyeccion(extremoSW.coord(-1), a, -1) || !proy.Coords_a_Proyeccion(extremoNE.coord(-1), b, -1))
    return false;
  r = TRectIGd(a, b);
  return true;
}

void TRectCoord::Exporta_Rect_Dir(TRectIGd& r) const {
  r = TRectIGd(extremoSW.Get_x(), extremoSW.Get_y(), extremoNE.Get_x(), extremoNE.Get_y());
  r.Normalizate();
}

void TRectCoord::Exporta_Perimetro(TPuntoCoord* puntos) const {
  puntos[0] = ExtremoSW();
  puntos[1] = ExtremoSE();
  puntos[2] = ExtremoNE();
  puntos[3] = ExtremoNW();
}

bool TRectCoord::Perimetro_Proyectado(vector3D (&v)[5], const TProyeccion& proy) const {
  const TPuntoCoord esquinas[4] = {ExtremoSW(), ExtremoSE(), ExtremoNE(), ExtremoNW()};
  for (int i = 0; i < 4; ++i) {
    vector2D xy;
    if (!proy.Coords_a_Proyeccion(esquinas[i], xy, -1)) return false;
    v[i] = vector3D(xy, 0);
  }
  v[4] = v[0];
  return true;
}

bool TRectCoord::Interseccion(const TPuntoCoord& a, const TPuntoCoord& b, TPuntoCoord& out,
                              const TProyeccion& proy) const {
  if (!lleno) return false;
  TRectIGd r;
  vector2D pa, pb;
  if (!Exporta_Rect(r, proy) || !proy.Coords_a_Proyeccion(a, pa, -1) || !proy.Coords_a_Proyeccion(b, pb, -1))
    return false;
  TPoliLinea2D borde;
  borde.Anyade(vector2D(r.left, r.top));
  borde.Anyade(vector2D(r.right, r.top));
  borde.Anyade(vector2D(r.right, r.bottom));
  borde.Anyade(vector2D(r.left, r.bottom));
  borde.Cierrate();
  segmento2D s;
  s.SetExtremos(pa, pb);
  vector2D x;
  if (!::Interseccion(borde, s, x)) return false;
  return proy.Proyeccion_a_Coords(x, out, -1);
}

TRectCoord Interseccion_Rect_Coord(const TRectCoord& a, const TRectCoord& b, const TProyeccion& proy) {
  TRectCoord r;
  if (!a.lleno || !b.lleno) return r;
  vector2D aSW, aNE, bSW, bNE;
  if (!proy.Coords_a_Proyeccion(a.extremoSW.coord(-1), aSW, -1) ||
      !proy.Coords_a_Proyeccion(a.extremoNE.coord(-1), aNE, -1) ||
      !proy.Coords_a_Proyeccion(b.extremoSW.coord(-1), bSW, -1) ||
      !proy.Coords_a_Proyeccion(b.extremoNE.coord(-1), bNE, -1))
    return r;
  const vector2D bajo(std::max(aSW.x, bSW.x), std::max(aSW.y, bSW.y));
  const vector2D alto(std::min(aNE.x, bNE.x), std::min(aNE.y, bNE.y));
  if (bajo.x > alto.x || bajo.y > alto.y) return r;
  TPuntoCoord sw, ne;
  if (!proy.Proyeccion_a_Coords(bajo, sw, -1) || !proy.Proyeccion_a_Coords(alto, ne, -1)) return r;
  r.extremoSW = sw;
  r.extremoNE = ne;
  r.lleno = true;
  return r;
}

void TRectCoord::Divide_Mitad(TRectCoord& otro) {
  TPuntoGrados sw, ne;
  if (!extremoSW.A_Grados(sw, -1) || !extremoNE.A_Grados(ne, -1)) {
    otro = *this;
    return;
  }
  const bool ancho = Ancho() > Alto();
  // The means are degrees: UTM corners would take them as metres, so the
  // halves are written as geographic corners.
  if (extremoSW.GetTipoCoord() != kProyGeo || extremoNE.GetTipoCoord() != kProyGeo) {
    extremoSW = Esquina_Geo(sw);
    extremoNE = Esquina_Geo(ne);
  }
  otro = *this;
  if (ancho) {
    const double x = (sw.x + ne.x) / 2;
    extremoNE.Set_x(x);
    otro.extremoSW.Set_x(x);
  } else {
    const double y = (sw.y + ne.y) / 2;
    extremoNE.Set_y(y);
    otro.extremoSW.Set_y(y);
  }
}

void TRectCoord::Divide_en_Cajas(VectorS<TRectCoord>& lista, int n) const {
  if (!lleno) return;
  TPuntoGrados sw, ne;
  if (!extremoSW.A_Grados(sw, -1) || !extremoNE.A_Grados(ne, -1)) return;
  n = std::max(n, 1);
  // Columns and rows follow the shape, so boxes come out roughly square.
  const double w = Ancho(), h = Alto();
  int cols = 1, filas = 1;
  if (w > 0 && h > 0) {
    cols = std::clamp(static_cast<int>(std::lround(std::sqrt(n * w / h))), 1, n);
    filas = std::max(1, static_cast<int>(std::lround(static_cast<double>(n) / cols)));
  } else if (w > 0) {
    cols = n;
  } else if (h > 0) {
    filas = n;
  }
  const double dx = ne.x - sw.x, dy = ne.y - sw.y;
  for (int j = 0; j < filas; ++j) {
    const double y0 = sw.y + dy * j / filas, y1 = j + 1 == filas ? ne.y : sw.y + dy * (j + 1) / filas;
    for (int i = 0; i < cols; ++i) {
      const double x0 = sw.x + dx * i / cols, x1 = i + 1 == cols ? ne.x : sw.x + dx * (i + 1) / cols;
      TRectCoord caja;
      caja.Incrementa(Punto_De_Grados(x0, y0), 0, true);
      caja.Incrementa(Punto_De_Grados(x1, y1), 0, true);
      lista.Anyade(caja, -1);
    }
  }
}

float TRectCoord::Distancia(const TPuntoCoord& p) const {
  TPuntoCoord c;
  if (Punto_Interior(p) || !PuntoCentral(c)) return -1.0f;
  return static_cast<float>(::Distancia(p, c, DISTANCIA_POR_DEFECTO));
}

#include "foundation/coords/puntocoorde.h"

#include <algorithm>
#include <cmath>

#include "foundation/coords/proylista.h"
#include "foundation/coords/puntoutm.h"
#include "foundation/maths/datumprovider.h"
#include "foundation/maths/utm.h"
#include "foundation/text/stringerr.h"

namespace {
template <class T>
int Compara(T a, T b) {
  return a < b ? -1 : (a > b ? 1 : 0);
}
}  // namespace

TPuntoCoordE::TPuntoCoordE(const TPuntoCoord& p, const char*) : xy(200.0, 0.0) { *this = p; }

TPuntoCoordE& TPuntoCoordE::operator=(const TPuntoCoord& p) {
  tipo = kProyGeo;
  xy.x = p.Get_x();
  xy.y = p.Get_y();
  altura = p.GetAltura();
  return *this;
}

TPuntoCoordE& TPuntoCoordE::operator=(const TPuntoGrados& g) {
  tipo = kProyGeo;
  xy.x = g.x;
  xy.y = g.y;
  altura = g.altura;
  return *this;
}

TPuntoCoordE& TPuntoCoordE::operator=(const TPuntoUTM& u) {
  tipo = kProyUTM;
  xy.x = u.x;
  xy.y = u.y;
  zona = u.zona;
  altura = u.altura;
  return *this;
}

void TPuntoCoordE::Vacia() {
  tipo = kProyGeo;
  xy.x = -300.0;
  xy.y = -200.0;
}

bool TPuntoCoordE::Rellenado() const {
  if (tipo == kProyGeo) return std::fabs(xy.x) < 190 && std::fabs(xy.y) < 100;
  return std::fabs(xy.x) > 0.001 || std::fabs(xy.y) > 0.001;
}

bool TPuntoCoordE::operator==(const TPuntoCoordE& o) const {
  if (tipo != o.tipo) return false;
  const float dx = static_cast<float>(std::fabs(xy.x - o.xy.x));
  const float dy = static_cast<float>(std::fabs(xy.y - o.xy.y));
  return dx <= 1e-7f && dy <= 1e-7f;
}

bool TPuntoCoordE::Set_Tipo_Coords(EProyeccion sistema, bool convert, int datum) {
  if (!convert) {
    tipo = static_cast<int8_t>(sistema);
    return true;
  }
  if (tipo == sistema) return true;
  TPuntoGrados g;
  if (!A_Grados(g, datum)) return false;
  if (sistema == kProyUTM) {
    TPuntoUTM u;
    // A point the grid refuses is not stored: the coordinate stays as it was.
    if (!A_UTM(u, datum)) return false;
    xy.x = u.x;
    xy.y = u.y;
    zona = u.zona;
  } else if (sistema == kProyGeo) {
    xy.x = g.x;
    xy.y = g.y;
  } else {
    xy.x = 0;
    xy.y = 0;
    if (TProyeccionVirtual* p = Lista_Proyecciones().Proyeccion_Tipo(sistema)) {
      vector3D v(0.0, 0.0, altura);
      if (!p->Grados_a_Proyeccion(g, v, datum)) return false;
      xy.x = v.x;
      xy.y = v.y;
    }
  }
  tipo = static_cast<int8_t>(sistema);
  return true;
}

bool TPuntoCoordE::A_Grados(TPuntoGrados& g, int datum) const {
  if (tipo == kProyGeo) {
    g.x = xy.x;
    g.y = xy.y;
    g.altura = altura;
    return true;
  }
  if (tipo == kProyUTM) {
    TPuntoUTM u;
    u.x = xy.x;
    u.y = xy.y;
    u.zona = zona;
    u.altura = altura;
    TStringErr_i err;
    return UTM_a_Grados(u, g, datum, datum, err);
  }
  TProyeccionVirtual* p = Lista_Proyecciones().Proyeccion_Tipo(static_cast<EProyeccion>(tipo));
  if (!p) return false;
  vector3D v(xy.x, xy.y, -1.0);
  if (!p->Proyeccion_a_Grados(v, g, datum)) return false;
  g.altura = altura;
  return true;
}

bool TPuntoCoordE::A_UTM(TPuntoUTM& u, int datum) const {
  if (tipo == kProyUTM) {
    u.x = xy.x;
    u.y = xy.y;
    u.altura = altura;
    u.zona = zona;
    return true;
  }
  TPuntoGrados g;
  TStringErr err;
  if (A_Grados(g, datum) && Grados_a_UTM(g, u, datum, datum, err, nullptr)) return true;
  // Half-computed values would pass for a real place.
  u = TPuntoUTM();
  return false;
}

TPuntoCoord TPuntoCoordE::coord(int datum) const {
  TPuntoCoord p;
  if (tipo == kProyGeo) {
    p.Set_xy(xy);
    p.SetAltura(altura);
    return p;
  }
  TPuntoCoordE c = *this;
  if (!c.Set_Tipo_Coords(kProyGeo, true, datum)) return p;
  p.Set_xy(c.xy);
  p.SetAltura(altura);
  return p;
}

bool TPuntoCoordE::A_PuntoCoord(TPuntoCoord& p, int datum) const {
  p = coord(datum);
  if (tipo == kProyGeo) return true;
  // coord answers an empty position exactly when the conversion failed.
  return !p.EsNULL();
}

void TPuntoCoordE::Convierte_Datum(int desde, int hasta) {
  if (desde < 0) desde = Datum_Configurado_Valido();
  if (hasta < 0) hasta = Datum_Configurado_Valido();
  if (desde == hasta) return;
  const EProyeccion sistema = static_cast<EProyeccion>(tipo);
  TPuntoGrados g;
  if (!A_Grados(g, desde)) return;
  if (std::fabs(g.y) > 89.9) return;
  TStringErr_i err;
  if (!Datum_Provider().Transforma_Grados(g, desde, hasta, err)) return;
  // Only a complete conversion replaces the coordinate.
  TPuntoCoordE c = *this;
  c = g;
  if (!c.Set_Tipo_Coords(sistema, true, hasta)) return;
  *this = c;
}

void TPuntoCoordE::Set_Zona_UTM(const TZona& z, bool convert) {
  if (!convert) {
    zona = z;
    return;
  }
  TPuntoUTM u;
  if (!A_UTM(u, -1)) {
    // Better no position than one in a zone it was never in.
    Vacia();
    return;
  }
  u.Set_Zona_UTM(z);
  *this = u;
}

void TPuntoCoordE::Asegura_LimitesY() {
  if (tipo == kProyUTM) {
    if (xy.y > 9886785.0) xy.y = 9886784.0;
    if (xy.y < -9886785.0) xy.y = -9886784.0;
  } else if (tipo == kProyGeo) {
    xy.y = std::clamp(xy.y, -90.0, 90.0);
  }
}

void TPuntoCoordE::Asegura_LimitesX() {
  if (tipo == kProyGeo) {
    xy.x = std::clamp(xy.x, -180.0, 180.0);
  } else if (tipo == kProyUTM) {
    if (zona.numero < 0) {
      zona.numero = 1;
      xy.x = 250000.0;
    } else if (zona.numero > 60) {
      zona.numero = 60;
      xy.x = 750000.0;
    }
  }
}

int Compara_CoordX(const TPuntoCoordE& a, const TPuntoCoordE& b) {
  const int ta = a.GetTipoCoord(), tb = b.GetTipoCoord();
  if (ta == kProyGeo && tb == kProyGeo) return Compara(a.Get_x(), b.Get_x());
  if (tb == kProyGeo) {
    TPuntoCoordE c = a;
    c.Set_Tipo_Coords(kProyGeo, true, -1);
    return Compara(c.Get_x(), b.Get_x());
  }
  if (ta != tb || ta == kProyUTM) {
    TPuntoUTM ua, ub;
    a.A_UTM(ua, -1);
    b.A_UTM(ub, -1);
    return Compara_UTMX(ua, ub);
  }
  return Compara(a.Get_x(), b.Get_x());
}

int Compara_CoordY(const TPuntoCoordE& a, const TPuntoCoordE& b) {
  if (a.GetTipoCoord() == b.GetTipoCoord() && a.GetTipoCoord() != kProyUTM) return Compara(a.Get_y(), b.Get_y());
  TPuntoUTM ua, ub;
  a.A_UTM(ua, -1);
  b.A_UTM(ub, -1);
  return Compara_UTMY(ua, ub);
}

namespace {
// b in a's system (working datum); false when it cannot be converted.
bool En_Sistema_De(const TPuntoCoordE& a, const TPuntoCoordE& b, TPuntoCoordE& c) {
  c = b;
  return c.Set_Tipo_Coords(static_cast<EProyeccion>(a.GetTipoCoord()), true, -1);
}
}  // namespace

TPuntoCoordE TPuntoCoordE::minimo_CoordX(const TPuntoCoordE& a, const TPuntoCoordE& b) {
  if (a.tipo != b.tipo) {
    TPuntoCoordE c;
    if (!En_Sistema_De(a, b, c)) return a;
    return minimo_CoordX(a, c);
  }
  if (a.tipo == kProyUTM) {
    TPuntoUTM ua, ub;
    a.A_UTM(ua, -1);
    b.A_UTM(ub, -1);
    TPuntoCoordE r;
    r = minimo_UTMX(ua, ub);
    return r;
  }
  return a.xy.x < b.xy.x ? a : b;
}

TPuntoCoordE TPuntoCoordE::maximo_CoordX(const TPuntoCoordE& a, const TPuntoCoordE& b) {
  if (a.tipo != b.tipo) {
    TPuntoCoordE c;
    if (!En_Sistema_De(a, b, c)) return a;
    return maximo_CoordX(a, c);
  }
  if (a.tipo == kProyUTM) {
    TPuntoUTM ua, ub;
    a.A_UTM(ua, -1);
    b.A_UTM(ub, -1);
    TPuntoCoordE r;
    r = maximo_UTMX(ua, ub);
    return r;
  }
  return a.xy.x > b.xy.x ? a : b;
}

double TPuntoCoordE::minimo_CoordY(const TPuntoCoordE& a, const TPuntoCoordE& b) {
  if (a.tipo != b.tipo) {
    TPuntoCoordE c;
    if (!En_Sistema_De(a, b, c)) return a.xy.y;
    return std::min(a.xy.y, c.xy.y);
  }
  return std::min(a.xy.y, b.xy.y);
}

double TPuntoCoordE::maximo_CoordY(const TPuntoCoordE& a, const TPuntoCoordE& b) {
  if (a.tipo != b.tipo) {
    TPuntoCoordE c;
    if (!En_Sistema_De(a, b, c)) return a.xy.y;
    return std::max(a.xy.y, c.xy.y);
  }
  return std::max(a.xy.y, b.xy.y);
}

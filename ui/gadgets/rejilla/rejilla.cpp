#include "ui/gadgets/rejilla/rejilla.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/coords/configcoords.h"
#include "foundation/coords/distancias.h"
#include "foundation/coords/proyeccion.h"
#include "foundation/coords/proylista.h"
#include "foundation/coords/proyvirtual.h"
#include "foundation/coords/puntocoorde.h"
#include "foundation/coords/puntoutm.h"
#include "foundation/coords/rectcoord.h"
#include "foundation/drawing/coordidc.h"
#include "foundation/maths/geopoints.h"
#include "foundation/maths/polilinea.h"
#include "foundation/maths/utm.h"
#include "foundation/text/stringerr.h"
#include "model/config/config.h"
#include "platform/gdi/gdi.h"

namespace {

constexpr double kDiagonalMaxima = 700000.0;  // metres
constexpr double kSeparacionMinima = 20.0;    // pixels
constexpr int kLineasUTMMax = 51;

// Draws the points through the context's shared buffer.
void PintaPuntos(IDC& view, const std::vector<TPointIG>& pts) {
  if (pts.size() < 2) return;
  TPointIG* buffer = view.SetBufferPoints(int(pts.size()));
  if (!buffer) return;
  std::copy(pts.begin(), pts.end(), buffer);
  view.Polyline16(buffer, int(pts.size()));
}

// A position laid in the grid's datum, to the screen.
bool GradosAPantalla(IDCcoord& view, const TPuntoGrados& g, int datum, TPointIG& out) {
  TPuntoCoord c;
  c = g;
  if (c.EsNULL()) return false;
  if (datum != -1) c.Convierte_Datum(datum, -1);
  return view.cvar(c, out);
}

bool UTMAPantalla(IDCcoord& view, const TPuntoUTM& u, int datum, TPointIG& out) {
  TPuntoGrados g;
  TStringErr_i err;
  if (!UTM_a_Grados(u, g, datum, datum, err)) return false;
  return GradosAPantalla(view, g, datum, out);
}

DString Entero(double v) {
  DString s;
  s << static_cast<long long>(std::trunc(v));
  return s;
}

// The text the configured projection gives for one component of a UTM
// grid point; the plain number when it gives none.
DString LabelUTM(double x, double y, const TZona& zona, int componente) {
  DString s;
  if (TProyeccionVirtual* proy = Lista_Proyecciones().Proyeccion_Config()) {
    TPuntoProyZona p;
    p.x = x;
    p.y = y;
    p.z = 0;
    char z[8];
    std::snprintf(z, sizeof z, "%02dT", int(zona.numero));
    p.zona = z;
    p.norte = true;
    if (proy->Proy_a_Str(p, s, componente)) return s;
  }
  double v = componente == 1 ? x : y;
  if (componente != 1 && v < 0) v += 10000000.0;
  return Entero(v);
}

}  // namespace

// ---------------------------------------------------------------- labels

TGestorTags::TGestorTags(const TRectIG& r, const char* muestra, IDC& view) : rect(r) {
  SetFont(view);
  const TSizeIG ext = view.GetTextExtent(muestra);
  margenLado = ext.width / 2 + 2;
  margenVert = ext.height / 2 + 2;
}

void TGestorTags::Anyade(const TPointIG* puntos, int n, const DString& texto) {
  Anyade_Lado_Hor(puntos, n, texto, rect.top + margenVert);
  Anyade_Lado_Hor(puntos, n, texto, rect.bottom - margenVert);
  Anyade_Lado_Vert(puntos, n, texto, rect.left + margenLado);
  Anyade_Lado_Vert(puntos, n, texto, rect.right - margenLado);
}

void TGestorTags::Anyade_Lado_Hor(const TPointIG* p, int n, const DString& texto, double y) {
  for (int i = 1; i < n; ++i) {
    const double x1 = p[i - 1].x, y1 = p[i - 1].y, x2 = p[i].x, y2 = p[i].y;
    if (!((y1 < y && y2 > y) || (y1 > y && y2 < y)) || y2 == y1) continue;
    const int x = int(x1 - (y1 - y) * (x2 - x1) / (y2 - y1));
    if (x <= 0 || x >= rect.right) continue;
    TLabelsTag* t = new TLabelsTag;
    t->punto = TPointIG(x, int(y));
    t->texto = texto;
    tags.Anyade(t, -1);
  }
}

void TGestorTags::Anyade_Lado_Vert(const TPointIG* p, int n, const DString& texto, double x) {
  for (int i = 1; i < n; ++i) {
    const double x1 = p[i - 1].x, y1 = p[i - 1].y, x2 = p[i].x, y2 = p[i].y;
    if (!((x1 < x && x2 > x) || (x1 > x && x2 < x)) || x2 == x1) continue;
    const int y = int(y1 - (x1 - x) * (y2 - y1) / (x2 - x1));
    if (y <= 0 || y >= rect.bottom) continue;
    TLabelsTag* t = new TLabelsTag;
    t->punto = TPointIG(int(x), y);
    t->texto = texto;
    tags.Anyade(t, -1);
  }
}

void TGestorTags::SetFont(IDC& view) {
  view.SetFontStock(2);
  view.SetTextAlign(0);
  view.SetBkMode(platform::gdi::OPAQUE);
  const bool noche = Config && int(Config->Vision_Nocturna) != 0;
  view.SetTextColor(noche ? TColorIG(255, 255, 255) : TColorIG(0, 0, 0));
  view.SetBkColor(noche ? TColorIG(0, 0, 0) : TColorIG(255, 255, 255));
}

void TGestorTags::Pinta(IDC& view) {
  SetFont(view);
  if (tags.Numero() >= kMaxLabels) return;
  for (int i = 0; i < tags.Numero(); ++i) {
    const TLabelsTag& t = tags[i];
    const TSizeIG ext = view.GetTextExtent(t.texto.c_str());
    TRectIG r(t.punto.x - ext.width / 2, t.punto.y - ext.height / 2, 0, 0);
    r.right = r.left + ext.width;
    r.bottom = r.top + ext.height;
    view.DrawTextA(t.texto, r, 0);
  }
}

// ---------------------------------------------------------------- grid

void TRejilla::Pinta(IDCcoord& view, int datum) {
  if (!Config) return;
  view.avoidColour = TColorIG(TColorIG::kNull);
  if (float(Config->Escala_Rejilla_UTM) > 0 && bool(Config->Pinta_Rejilla_UTM)) Pinta_Rejilla_UTM(view, datum);
  if (float(Config->Escala_Rejilla_Grados) > 0 && bool(Config->Pinta_Rejilla_Grados))
    Pinta_Rejilla_Grados(view, datum);
}

void TRejilla::Pinta_Rejilla_UTM(IDCcoord& view, int datum) {
  const TRectIG cr = view.GetClientRectV();
  const TPointIG esquinas[4] = {{cr.left, cr.top}, {cr.right, cr.top}, {cr.right, cr.bottom}, {cr.left, cr.bottom}};
  double oeste = 1e9, este = -1e9, sur = 1e9, norte = -1e9;
  for (const TPointIG& e : esquinas) {
    TPuntoCoord c;
    view.cvar_inv(e, c);
    if (c.EsNULL() || !c.Verifica_NoAberrante()) return;
    oeste = std::min(oeste, c.Get_x()), este = std::max(este, c.Get_x());
    sur = std::min(sur, c.Get_y()), norte = std::max(norte, c.Get_y());
  }
  TPuntoCoord sw, ne;
  sw = TPuntoGrados(oeste, sur);
  ne = TPuntoGrados(este, norte);
  if (Distancia(sw, ne, DISTANCIA_POR_DEFECTO) > kDiagonalMaxima) return;
  const double s = double(float(Config->Escala_Rejilla_UTM)) * 1000.0;
  if (s * view.Escala() < kSeparacionMinima) return;

  const int sistema = Config->Sistema;
  if (sistema != 0 && sistema != 1 && sistema != 41) {
    Pinta_Rejilla_Grid(view, sw, ne, datum);
    return;
  }
  TPuntoUTM u1, u2;
  if (!TPuntoCoordE(sw, nullptr).A_UTM(u1, datum) || !TPuntoCoordE(ne, nullptr).A_UTM(u2, datum)) return;
  u1.SetBaseNorte();
  u2.SetBaseNorte();
  if (u1.zona.numero == u2.zona.numero) {
    Pinta_Malla_Uso(view, u1.zona, u1.y, u2.y, u1.x, u2.x, datum);
    return;
  }
  Pinta_Malla_Uso(view, u1.zona, u1.y, u2.y, u1.x, 900000, datum);
  Pinta_Malla_Uso(view, u2.zona, u1.y, u2.y, 100000, u2.x, datum);
  TZona medio;
  medio.numero = int8_t((u1.zona.numero + u2.zona.numero) / 2);
  medio.letra = 'T';
  if (medio.numero != u1.zona.numero && medio.numero != u2.zona.numero)
    Pinta_Malla_Uso(view, medio, u1.y, u2.y, 100000, 900000, datum);
}

void TRejilla::Pinta_Malla_Uso(IDCcoord& view, const TZona& zona, double yDesde, double yHasta, double xDesde,
                               double xHasta, int datum) {
  const double s = double(float(Config->Escala_Rejilla_UTM)) * 1000.0;
  if (!(s > 0)) return;
  TZona z;
  z.numero = zona.numero;
  z.letra = 'T';

  // The zone's boundary meridians, in the zone's grid and on the screen.
  TPoliLinea2D oesteUTM, esteUTM;
  std::vector<TPointIG> oestePx, estePx;
  for (int lat = 60; lat >= -59; --lat) {
    const TPuntoGrados g[2] = {TPuntoGrados(z.MeridianoW(), lat), TPuntoGrados(z.MerifianoE(), lat)};
    for (int lado = 0; lado < 2; ++lado) {
      TPuntoUTM u;
      TStringErr_i err;
      if (!Grados_a_UTM(g[lado], u, datum, datum, err, &z)) return;
      (lado == 0 ? oesteUTM : esteUTM).Anyade(vector2D(u.x, u.y));
      TPointIG p;
      if (GradosAPantalla(view, g[lado], datum, p)) (lado == 0 ? oestePx : estePx).push_back(p);
    }
  }
  view.SetPen(Config->Color_Malla_UTM, 1);
  PintaPuntos(view, oestePx);
  PintaPuntos(view, estePx);

  const double yPrimera = (std::trunc(yDesde / s) - 1) * s;
  const double yUltima = yHasta + s;
  TGestorTags tags(view.GetClientRectV(), "4524000", view);
  const bool labels = Config->Pinta_Labels_Rejilla_Proy;
  double rangoIzq = 500000, rangoDer = 500000;
  if (xDesde > 500000) rangoDer = xDesde;
  if (xHasta < 500000) rangoIzq = xHasta;

  if (std::trunc((xHasta - xDesde) / s) >= kLineasUTMMax) return;
  view.SetPen(Config->Color_Malla_UTM, 1);

  // Lines of constant northing, between the boundaries.
  std::vector<TPointIG> pts;
  for (int i = 0;; ++i) {
    const double y = yPrimera + i * s;
    if (y > yUltima) break;
    segmento2D seg;
    seg.SetExtremos(vector2D(100000, y), vector2D(900000, y));
    vector2D a, b;
    if (!Interseccion(oesteUTM, seg, a) || !Interseccion(esteUTM, seg, b)) return;
    if (a.x > b.x) std::swap(a, b);
    a.x = std::clamp(a.x, xDesde, std::max(xDesde, xHasta));
    b.x = std::clamp(b.x, xDesde, std::max(xDesde, xHasta));
    TPuntoUTM ua, ub;
    ua.zona = ub.zona = z;
    ua.x = a.x, ua.y = y, ub.x = b.x, ub.y = y;
    TPointIG pa, pb;
    if (!UTMAPantalla(view, ua, datum, pa) || !UTMAPantalla(view, ub, datum, pb)) continue;
    rangoIzq = std::min(rangoIzq, a.x);
    rangoDer = std::max(rangoDer, b.x);
    pts.assign({pa, pb});
    PintaPuntos(view, pts);
    if (labels) tags.Anyade(pts.data(), 2, LabelUTM(a.x, y, z, 2));
  }

  // Lines of constant easting, across the zone's outline.
  TPoliLinea2D contorno;
  contorno << oesteUTM;
  {
    TPoliLinea2D invertida;
    invertida << esteUTM;
    invertida.Invierte();
    contorno << invertida;
  }
  contorno.Cierrate();
  const double xPrimera = (std::trunc(rangoIzq / s) - 1) * s;
  for (int i = 0;; ++i) {
    const double x = xPrimera + i * s;
    if (!(x < rangoDer)) break;
    segmento2D seg;
    seg.SetExtremos(vector2D(x, -10000000), vector2D(x, 10000000));
    vector2D bajo, alto;
    if (contorno.Interseccion2(seg, bajo, alto) != 2) continue;
    if (bajo.y > alto.y) std::swap(bajo, alto);
    pts.clear();
    TPuntoUTM u;
    u.zona = z;
    TPointIG p;
    auto anyade = [&](double yy) {
      u.x = x, u.y = yy;
      if (UTMAPantalla(view, u, datum, p)) pts.push_back(p);
    };
    anyade(bajo.y);
    const double desde = (std::floor(std::max(bajo.y, yPrimera - s) / s) + 1) * s;
    const double hasta = (std::floor(std::min(alto.y, yUltima) / s) + 1) * s;
    for (int k = 0;; ++k) {
      const double yy = desde + k * s;
      if (yy > hasta) break;
      anyade(yy);
    }
    anyade(alto.y);
    PintaPuntos(view, pts);
    if (labels && pts.size() >= 2) tags.Anyade(pts.data(), int(pts.size()), LabelUTM(x, bajo.y, z, 1));
  }
  if (labels) tags.Pinta(view);
}

void TRejilla::Pinta_Rejilla_Grid(IDCcoord& view, const TPuntoCoord& sw, const TPuntoCoord& ne, int datum) {
  TProyeccionVirtual* proy = Lista_Proyecciones().Proyeccion_Config();
  if (!proy) return;
  vector3D a, b;
  if (!proy->Coords_a_Proyeccion(TPuntoCoordE(sw, nullptr), a, datum) ||
      !proy->Coords_a_Proyeccion(TPuntoCoordE(ne, nullptr), b, datum))
    return;
  const double s = double(float(Config->Escala_Rejilla_UTM)) * 1000.0;
  const double xMin = std::min(a.x, b.x), xMax = std::max(a.x, b.x);
  const double yMin = std::min(a.y, b.y), yMax = std::max(a.y, b.y);
  const double xPrimera = (std::trunc(xMin / s) - 1) * s;
  const double yPrimera = (std::trunc(yMin / s) - 1) * s;
  view.SetPen(Config->Color_Malla_UTM, 1);
  TGestorTags tags(view.GetClientRectV(), "4231000", view);
  TGestorTags* t = Config->Pinta_Labels_Rejilla_Proy ? &tags : nullptr;
  view.SetPen(Config->Color_Malla_UTM, 1);
  for (int i = 0; yPrimera + i * s <= yMax; ++i) Pinta_Paralelo_Grid(view, yPrimera + i * s, xPrimera, xMax, t, *proy, datum);
  for (int i = 0; xPrimera + i * s <= xMax; ++i) Pinta_Meridiano_Grid(view, xPrimera + i * s, yPrimera, yMax, t, *proy, datum);
  if (t) tags.Pinta(view);
}

namespace {

// A line of constant projected value, stepped along the other axis.
void LineaGrid(IDCcoord& view, double valor, double desde, double hasta, bool alongX, TGestorTags* tags,
               TProyeccionVirtual& proy, int datum) {
  const double paso = std::max(30000.0, (hasta - desde) / 10);
  std::vector<TPointIG> pts;
  for (int i = 0;; ++i) {
    const double v = desde + i * paso;
    if (!(v < hasta + paso)) break;
    const vector3D q = alongX ? vector3D(v, valor, 0) : vector3D(valor, v, 0);
    TPuntoCoordE e;
    if (!proy.Proyeccion_a_Coords(q, e, datum)) continue;
    TPuntoCoord c;
    if (!e.A_PuntoCoord(c, datum)) continue;
    TPointIG p;
    if (view.cvar(c, p)) pts.push_back(p);
  }
  PintaPuntos(view, pts);
  if (tags && pts.size() >= 2) tags->Anyade(pts.data(), int(pts.size()), Entero(valor));
}

}  // namespace

void TRejilla::Pinta_Paralelo_Grid(IDCcoord& view, double y, double desde, double hasta, TGestorTags* tags,
                                   TProyeccionVirtual& proy, int datum) {
  LineaGrid(view, y, desde, hasta, true, tags, proy, datum);
}

void TRejilla::Pinta_Meridiano_Grid(IDCcoord& view, double x, double desde, double hasta, TGestorTags* tags,
                                    TProyeccionVirtual& proy, int datum) {
  LineaGrid(view, x, desde, hasta, false, tags, proy, datum);
}

// ---------------------------------------------------------------- graticule

DString TRejilla::Label_Grados(double valor, bool latitud) {
  DString s;
  const double a = std::fabs(valor);
  if (std::fabs(valor - std::trunc(valor)) >= 0.01) {
    const long long m = latitud ? static_cast<long long>((a + 0.000001) * 60) % 60
                                : static_cast<long long>(a * 60 + 0.01) % 60;
    s << m << "'";
    return s;
  }
  s << a << Texto_Idioma("VeduzIZU", 97, TPuntoGrados::CharGrados());
  if (valor > 0) s << (latitud ? "N" : "E");
  if (valor < 0) s << (latitud ? "S" : "W");
  return s;
}

void TRejilla::Pinta_Rejilla_Grados(IDCcoord& view, int datum) {
  const TProyeccion* proyVista = view.Proyeccion();
  if (!proyVista) return;
  TRectIG cr = view.GetClientRectV();
  const TRectIG area(cr.left - 10, cr.top - 10, cr.right + 10, cr.bottom + 10);
  const int mx = (area.left + area.right) / 2, my = (area.top + area.bottom) / 2;
  const TPointIG muestras[8] = {{area.left, area.top},  {area.right, area.top}, {area.right, area.bottom},
                                {area.left, area.bottom}, {mx, area.top},       {area.right, my},
                                {mx, area.bottom},        {area.left, my}};
  TRectCoord rect;
  for (const TPointIG& m : muestras) {
    TPuntoCoord c;
    if (!view.cvar_inv(m, c)) continue;
    c.Asegura_LimitesY();
    c.Asegura_LimitesX();
    rect.Incrementa(c, 0, false);
  }
  for (int polo : {90, -90}) {
    TPointIG p;
    if (view.cvar(TPuntoGrados(0, polo), p) && p.x >= cr.left && p.x < cr.right && p.y >= cr.top && p.y < cr.bottom) {
      TPuntoCoord a, b;
      a = TPuntoGrados(-180, polo);
      b = TPuntoGrados(180, polo);
      rect.Incrementa(a, 0, false);
      rect.Incrementa(b, 0, false);
    }
  }
  if (!rect.lleno) return;
  proyVista->Corta_Rect_Rejilla(rect);
  TPuntoGrados gsw, gne;
  if (!rect.extremoSW.A_Grados(gsw, -1) || !rect.extremoNE.A_Grados(gne, -1)) return;
  const double oeste = gsw.x, sur = gsw.y;
  double este = gne.x, norte = gne.y;

  double g = Config->Escala_Rejilla_Grados;
  if (!(g > 0)) return;
  if (g < 1.0 && std::max(este - oeste, norte - sur) > 5.0) g = 1.0;
  double latPrimera = (std::trunc(sur / g) - 1) * g;
  double lonPrimera = (std::trunc(oeste / g) - 1) * g;
  const double L = proyVista->Get_Proyeccion() == 2 ? 85.0 : 90.0;
  lonPrimera = std::max(lonPrimera, -180.0);
  latPrimera = std::max(latPrimera, -L);
  norte = std::min(norte, L);

  TGestorTags tags(cr, "129o", view);
  TGestorTags* t = Config->Pinta_Labels_Rejilla_Grad ? &tags : nullptr;
  auto pluma = [&](double v) {
    const bool entero = std::fabs(v - std::round(v)) < 0.001;
    view.SetPen(entero ? TColorIG(Config->Color_Malla_Grados) : TColorIG(Config->Color_Malla_Minutos), 1);
  };
  for (int i = 0;; ++i) {
    const double lat = latPrimera + i * g;
    if (lat > norte) break;
    if (lat < -(L + 0.00001)) continue;
    pluma(lat);
    Pinta_Paralelo(view, lat, lonPrimera, este, t, datum);
  }
  for (int i = 0;; ++i) {
    const double lon = lonPrimera + i * g;
    if (lon > este) break;
    if (lon < -180.00001) continue;
    pluma(lon);
    Pinta_Meridiano(view, lon, latPrimera, norte, t, datum);
  }
  if (t) tags.Pinta(view);
}

namespace {

void LineaGrados(IDCcoord& view, double valor, double desde, double hasta, int partes, bool latitud,
                 TGestorTags* tags, int datum) {
  const double paso = (hasta - desde) / partes;
  // A degenerate line would never end.
  if (!(std::fabs(paso) >= 0.000001)) return;
  std::vector<TPointIG> pts;
  for (int i = 0;; ++i) {
    const double v = desde + i * paso;
    if (!(v < hasta + paso)) break;
    TPointIG p;
    const TPuntoGrados g = latitud ? TPuntoGrados(v, valor) : TPuntoGrados(valor, v);
    if (GradosAPantalla(view, g, datum, p)) pts.push_back(p);
  }
  PintaPuntos(view, pts);
  if (tags && pts.size() >= 2) tags->Anyade(pts.data(), int(pts.size()), TRejilla::Label_Grados(valor, latitud));
}

}  // namespace

void TRejilla::Pinta_Paralelo(IDCcoord& view, double lat, double desde, double hasta, TGestorTags* tags, int datum) {
  LineaGrados(view, lat, desde, hasta, 20, true, tags, datum);
}

void TRejilla::Pinta_Meridiano(IDCcoord& view, double lon, double desde, double hasta, TGestorTags* tags,
                               int datum) {
  LineaGrados(view, lon, desde, hasta, 10, false, tags, datum);
}

#include "foundation/coords/rectselector.h"

#include <cmath>

#include "foundation/coords/configcoords.h"
#include "foundation/maths/geopoints.h"
#include "foundation/maths/segments.h"
#include "foundation/maths/units.h"

namespace {

// Corners of a y-up rectangle in handle order.
void Esquinas_Proyectadas(const TRectIGd& r, vector2D* v) {
  v[0] = r.TopLeft(false);
  v[1] = r.TopRight(false);
  v[2] = r.BottomRight(false);
  v[3] = r.BottomLeft(false);
}

}  // namespace

int TRectSelector::Cursor(int handle) {
  static const int kCursores[9] = {0, -8, -6, -8, -6, -7, -9, -7, -9};
  return handle >= 1 && handle <= 8 ? kCursores[handle] : 0;
}

void TRectSelector::Init(const TRectIGd& l, const TRectIGd& r, const TProyeccion& p, int, double valor,
                         const char* t, double) {
  limites = l;
  rect = r;
  proyeccion = p;
  valorKm2 = valor;
  texto = t ? t : "";
  activo = kNinguno;
}

void TRectSelector::Esquinas(TVistaRectSelector& vista, vector2D* d) {
  vector2D v[4];
  Esquinas_Proyectadas(rect, v);
  for (int i = 0; i < 4; ++i) {
    // A corner that cannot be unprojected is placed wherever that left it.
    TPuntoCoord c;
    proyeccion.Proyeccion_a_Coords(v[i], c, -1);
    vista.cvar(c, d[i]);
  }
}

void TRectSelector::Esquinas(TVistaRectSelector& vista, TPointIG* p) {
  vector2D v[4];
  Esquinas_Proyectadas(rect, v);
  for (int i = 0; i < 4; ++i) {
    TPuntoCoord c;
    proyeccion.Proyeccion_a_Coords(v[i], c, -1);
    vista.cvar(c, p[i]);
  }
}

int TRectSelector::PuntoEnBorde(TVistaRectSelector& vista, const TPointIG& p) {
  vector2D e[4];
  Esquinas(vista, e);
  const vector2D q(p.x, p.y);
  for (int i = 0; i < 4; ++i) {
    const double d2 = Distancia2(q, e[i]);
    if (d2 < 2e9 && static_cast<int>(d2) < 15) return i + 1;
  }
  for (int i = 0; i < 4; ++i) {
    // -1 means the foot falls outside the edge.
    const double d = Distancia_Punto_Segmento(q, e[i], e[(i + 1) % 4]);
    if (d > -0.1 && d < 3.0) return 5 + i;
  }
  return kNinguno;
}

bool TRectSelector::LButtonDown(TVistaRectSelector& vista, const TPointIG& p) {
  const int h = PuntoEnBorde(vista, p);
  if (h == kNinguno) return false;
  activo = h;
  return true;
}

bool TRectSelector::LButtonUp(TVistaRectSelector&, const TPointIG&) {
  if (activo == kNinguno) return false;
  activo = kNinguno;
  return true;
}

bool TRectSelector::MouseMove(TVistaRectSelector& vista, const TPointIG& p, bool pulsado, int& cursor) {
  if (!pulsado) {
    activo = kNinguno;
    const int h = PuntoEnBorde(vista, p);
    if (h != kNinguno) cursor = Cursor(h);
    return false;
  }
  if (activo == kNinguno) return false;
  TPuntoCoord c;
  vector2D q;
  if (!vista.cvar_inv(p, c) || !proyeccion.Coords_a_Proyeccion(c, q, -1) || !limites.Contains(q)) return true;
  // With y up the visual top is the field `bottom` (the larger y).
  const double izq = rect.left, der = rect.right, sup = rect.bottom, inf = rect.top;
  // Each move only when it keeps the rectangle from turning inside out.
  bool x = false, y = false;
  switch (activo) {
    case 1: x = y = q.x < der && q.y > inf; break;
    case 2: x = y = q.x > izq && q.y > inf; break;
    case 3: x = y = q.x > izq && q.y < sup; break;
    case 4: x = y = q.x < der && q.y < sup; break;
    case 5: y = q.y > inf; break;
    case 6: x = q.x > izq; break;
    case 7: y = q.y < sup; break;
    case 8: x = q.x < der; break;
    default: break;
  }
  // Handles 1, 4 and 8 move the left side, 1, 2 and 5 the top.
  const bool lado_izq = activo == 1 || activo == 4 || activo == 8;
  const bool lado_sup = activo == 1 || activo == 2 || activo == 5;
  if (x) (lado_izq ? rect.left : rect.right) = q.x;
  if (y) (lado_sup ? rect.bottom : rect.top) = q.y;
  const bool cambio = x || y;
  if (cambio) vista.Invalidate();
  return true;
}

void TRectSelector::Pinta(TVistaRectSelector& vista, TDibujoRectSelector& d) {
  TPointIG e[4];
  Esquinas(vista, e);
  int64_t sx = 0, sy = 0;
  for (int i = 0; i < 4; ++i) {
    d.contorno[i] = e[i];
    sx += e[i].x;
    sy += e[i].y;
  }
  d.contorno[4] = e[0];
  d.centro = TPointIG(static_cast<int32_t>(sx / 4), static_cast<int32_t>(sy / 4));

  // The projection's units are taken as metres.
  const double m2 = std::fabs(rect.right - rect.left) * std::fabs(rect.bottom - rect.top);
  TUnidades u;
  const double km2 = u.Convierte(m2, TEnumTipoMagnitudes(17), TEnumUnidades(110), TEnumUnidades(112));
  d.linea1 = Texto_Idioma("VeduzIZU", 109);
  d.linea1 << ": " << km2 << " Km2";
  d.linea2 = Texto_Idioma("VeduzIZU", 139);
  d.linea2 << ": " << km2 * valorKm2 << " " << texto;

  const TSizeIG t1 = vista.GetTextExtent(d.linea1.c_str());
  const TSizeIG t2 = vista.GetTextExtent(d.linea2.c_str());
  const int32_t ancho = t1.width > t2.width ? t1.width : t2.width;
  const int32_t alto = t1.height + t2.height;
  d.texto.left = d.centro.x - ancho / 2;
  d.texto.top = d.centro.y - alto / 2;
  d.texto.right = d.texto.left + ancho;
  d.texto.bottom = d.texto.top + alto;
  d.caja = d.texto;
  d.caja.left -= 4;
  d.caja.right += 4;
  d.caja.top -= 2;
  d.caja.bottom += 2;
}

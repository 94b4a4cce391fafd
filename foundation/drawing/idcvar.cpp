#include "foundation/drawing/idcvar.h"

#include <algorithm>
#include <cstring>
#include <vector>

void ClipaLineaPerspectiva(TPointIG& p, const TPointIG& q, int fila) {
  // 64-bit differences: a pixel saturated far off the screen must not wrap.
  const int64_t dx = int64_t(p.x) - q.x, dy = int64_t(p.y) - q.y;
  if (dx == 0) {
    p = TPointIG(q.x, fila);
    return;
  }
  if (dy == 0) return;
  const float s = float(dx) / float(dy);
  const float x = float(q.x) - s * float(q.y) + s * float(fila);
  p = TPointIG(TruncaPixel(x), fila);
}

// ---- IDCvar ---------------------------------------------------------------------------------

int IDCvar::ClipLineW(const vector3D& a, const vector3D& b, TPointIG& p1, TPointIG& p2) {
  if (modo_3D == 0) {
    p1 = TPointIG(TruncaPixel(a.x), TruncaPixel(a.y));
    p2 = TPointIG(TruncaPixel(b.x), TruncaPixel(b.y));
    return 1;
  }
  if (a.z < 0 && b.z < 0) return 0;
  p1 = TPointIG(TruncaPixel(a.x / a.z), TruncaPixel(a.y / a.z));
  p2 = TPointIG(TruncaPixel(b.x / b.z), TruncaPixel(b.y / b.z));
  if (a.z <= 0 && b.z <= 0) return 0;
  if (a.z > 0 && b.z > 0) return 1;
  // In a view that looks ahead and down, all behind the eye lies below the
  // window: the hidden end goes to the bottom row, along the line through
  // the visible end and the hidden end's mirrored projection.
  const int fila = GetClientRect().bottom;
  if (b.z > 0)
    ClipaLineaPerspectiva(p1, p2, fila);
  else
    ClipaLineaPerspectiva(p2, p1, fila);
  return 1;
}

void IDCvar::ClipPerspectiveYDownW(int& n, int fila, bool cerrada, TPointIG* puntos, char* validos,
                                   bool puede_insertar) {
  if (!cerrada)
    for (int i = 0; i < n; i++)
      if (validos[i] && puntos[i].y > fila) validos[i] = 0;
  for (int i = 0; i < n; i++) {
    if (validos[i]) continue;
    int prev = i - 1, next = i + 1;
    if (cerrada) {
      if (i == 0) prev = n - 1;
      if (i == n - 1) next = 0;
    } else if (i == n - 1) {
      next = -1;
    }
    const bool prevOk = prev >= 0 && validos[prev] == 1;
    const bool nextOk = next >= 0 && validos[next] == 1;
    if (cerrada && prevOk && nextOk) {
      // A vertex behind the eye between two in front becomes two points on
      // the row, one on each of its edges.
      TPointIG a = puntos[i], b = puntos[i];
      ClipaLineaPerspectiva(a, puntos[prev], fila);
      ClipaLineaPerspectiva(b, puntos[next], fila);
      if (puede_insertar) {
        puntos[i] = a;
        std::memmove(puntos + i + 2, puntos + i + 1, sizeof(TPointIG) * size_t(n - i - 1));
        std::memmove(validos + i + 2, validos + i + 1, size_t(n - i - 1));
        puntos[i + 1] = b;
        validos[i + 1] = 0;
        n++;
        i++;
        puede_insertar = false;
      } else {
        puntos[i] = TPointIG((a.x + b.x) >> 1, (a.y + b.y) >> 1);
      }
    } else if (prevOk) {
      ClipaLineaPerspectiva(puntos[i], puntos[prev], fila);
    } else if (!nextOk) {
      puntos[i].y = fila;
    } else {
      ClipaLineaPerspectiva(puntos[i], puntos[next], fila);
    }
  }
}

void IDCvar::BuffersClipPerspectiveYDownW(int& n, int fila, bool cerrada) {
  TPointIG* puntos = SetBufferPoints(n);
  char* validos = SetBufferAuxW(n);
  // The flag buffer may be shorter than the point buffer (the primitives
  // grow the point buffer alone): an inserted point needs room in both.
  const bool sitio = n < GetBufferPointsMax() && n < bufferAuxMax;
  ClipPerspectiveYDownW(n, fila, cerrada, puntos, validos, cerrada && sitio);
}

void IDCvar::PolylineGvar(TPointIG* puntos, int n, float ancho, int ancho_min) {
  if (n < 2) return;
  std::vector<int> anchos(size_t(n), 0);
  for (int i = 0; i < n; i++)
    anchos[size_t(i)] = std::max(TruncaPixel(ancho * EscalaPuntY(puntos[i].y)), ancho_min);
  PolylineTrapz(puntos, anchos.data(), n, false, 65536);
}

// ---- IDCvector2D ----------------------------------------------------------------------------

void IDCvector2D::SetWindow(const TRectIGd& r) {
  const vector2D esquina = r.TopLeft(false);
  const double w = distancia(esquina, r.TopRight(false));
  const double h = distancia(esquina, r.BottomLeft(false));
  const double s = std::min(clientWidth / w, clientHeight / h);
  TMatriz3 escala;
  escala(0, 0) = s;
  escala(1, 1) = -s;
  matriz2D = escala * TMatriz3Desp(-esquina);
  // Kept in step, or pixels went back to the world through the old window.
  matriz2D.Inversa(matriz2D_inv);
}

void IDCvector2D::SetPixelD(double x, double y, const TColorIG& colour) {
  TPointIG p;
  cvar(vector2D(x, y), p);
  SetPixel(p, colour);
}

void IDCvector2D::LineD(double x1, double y1, double x2, double y2) { LineD(vector2D(x1, y1), vector2D(x2, y2)); }

void IDCvector2D::LineD(const vector2D& a, const vector2D& b) {
  TPointIG pa, pb;
  cvar(a, pa);
  cvar(b, pb);
  Line(pa, pb, 0);
}

void IDCvector2D::MoveToD(double x, double y) {
  TPointIG p;
  cvar(vector2D(x, y), p);
  MoveTo(p);
}

void IDCvector2D::LineToD(double x, double y) {
  TPointIG p;
  cvar(vector2D(x, y), p);
  LineTo(p);
}

TPointIG* IDCvector2D::ConviertePuntos(const vector2D* puntos, int n) {
  TPointIG* buffer = SetBufferPoints(n + 1);
  for (int i = 0; i < n; i++) cvar(puntos[i], buffer[i]);
  buffer[n] = buffer[n - 1];
  return buffer;
}

void IDCvector2D::PolygonD(const vector2D* puntos, int n) {
  if (n < 1) return;
  Polygon(ConviertePuntos(puntos, n), n, false);
}

void IDCvector2D::PolylineD(const vector2D* puntos, int n, const TColorIG* colores, int n_colores) {
  if (n < 1) return;
  // The colour count travels in the width's place, where only the composite
  // pen styles read it.
  Polyline(ConviertePuntos(puntos, n), n, colores, n_colores, false);
}

void IDCvector2D::CircleD(const vector2D& centro, double radio) {
  TPointIG p;
  cvar(centro, p);
  Circle(p, float(radio * Escala()));
}

void IDCvector2D::CircleSolidD(const vector2D& centro, double radio) {
  TPointIG p;
  cvar(centro, p);
  CircleSolid(p, float(radio * Escala()), false);
}

void IDCvector2D::RectangleD(const TRectIGd& r) {
  TPointIG a, b;
  cvar(r.TopLeft(false), a);
  cvar(r.BottomRight(false), b);
  Rectangle(a, b);
}

// ---- IDCmatrix ------------------------------------------------------------------------------

float IDCmatrix::Escala() const {
  TPointIG a, b;
  cvar(vector2D(0, 0), a);
  cvar(vector2D(0, 10000), b);
  return float((b - a).Modulo() / 10000);
}

void IDCmatrix::Empila_Transformacion_Ref_angulo(const vector2D& origen, double angulo) {
  Empila_Transformacion(TMatriz3Desp(origen) * TMatriz3Giro(angulo), false, true, 1.0f);
}

void IDCmatrix::SetMatrizTransf3(const TMatriz3& M) {
  matriz2D = M;
  matriz2D.Inversa(matriz2D_inv);
}

#include "foundation/maths/polygons.h"

#include "foundation/maths/segments.h"
#include "platform/polyclip.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

// ---- TPoligono2D ----

TPoligono2D::TPoligono2D(const TRect4d& q) : VectorS<vector2D>(5, 100) {
  for (const vector2D& c : q.p) Anyade(c, -1);
}

TPoligono2D& TPoligono2D::operator=(const TPoligono2D& other) {
  if (this == &other) return *this;
  Vacia();
  for (int i = other.Base(); i < other.Base() + other.Numero(); i++)
    if (other.Existe(i)) Anyade(other[i], -1);
  return *this;
}

namespace {

// One border of the clipping rectangle: the coordinate it fixes (0 x, 1 y),
// its value and which side is inside.
struct Borde {
  int eje;
  double c;
  bool mayor;  // inside when strictly greater; else when at most c
  bool Dentro(const vector2D& p) const { return mayor ? p[eje] > c : p[eje] <= c; }
};

// Sutherland-Hodgman step of one polygon against one border; null when no
// point remains.
TPoligono2D* RecortaBorde(const TPoligono2D& poly, const Borde& b) {
  const int n = poly.Numero();
  if (n < 2) return nullptr;
  auto* out = new TPoligono2D;
  auto corte = [&](const vector2D& S, const vector2D& E) {
    const int o = 1 - b.eje;
    if (std::fabs(S[b.eje] - E[b.eje]) < 1e-6) return;
    vector2D X;
    X[o] = E[o] + (S[o] - E[o]) * (b.c - E[b.eje]) / (S[b.eje] - E[b.eje]);
    X[b.eje] = b.c;
    out->Anyade(X, -1);
  };
  vector2D S = poly[poly.Base() + n - 1];
  for (int i = 0; i < n; i++) {
    const vector2D& E = poly[poly.Base() + i];
    bool se = b.Dentro(S), ee = b.Dentro(E);
    if (!se && ee) {
      corte(S, E);
      out->Anyade(E, -1);
    } else if (se && ee) {
      out->Anyade(E, -1);
    } else if (se && !ee) {
      corte(S, E);
    }
    S = E;
  }
  if (out->Numero() == 0) {
    delete out;
    return nullptr;
  }
  return out;
}

}  // namespace

bool TPoligono2D::Inteseccion_Rect(const TRectIGd& R, VectorP<TPoligono2D>& out) const {
  out.Vacia();
  // Worked in owning lists, so that every dropped list deletes its polygons
  // whether or not the caller's list owns what it holds.
  VectorP<TPoligono2D> actual(100, 100, true);
  auto* copia = new TPoligono2D;
  *copia = *this;
  actual.Anyade(copia, -1);
  const Borde bordes[4] = {{1, R.top, true}, {1, R.bottom, false}, {0, R.left, true}, {0, R.right, false}};
  for (const Borde& b : bordes) {
    VectorP<TPoligono2D> nueva(100, 100, true);
    for (int i = actual.Base(); i < actual.Base() + actual.Numero(); i++) {
      if (!actual.Existe(i)) continue;
      if (TPoligono2D* p = RecortaBorde(actual[i], b)) nueva.Anyade(p, -1);
    }
    actual.Swap(nueva);  // contents and ownership; the old list goes with nueva
  }
  out.Swap(actual);
  return out.Numero() > 0;
}

bool TPoligono2D::CalculaBisectriz(int i, vector2D& b) const {
  const int n = Numero();
  const vector2D& prev = P(i == 0 ? n - 1 : i - 1);
  const vector2D& next = P(i == n - 1 ? 0 : i + 1);
  vector2D u = P(i) - prev, w = P(i) - next;
  u.Normalizate();
  w.Normalizate();
  b = u + w;
  // Only a straight vertex (u + w vanishing) takes the perpendicular of its
  // incoming edge; every corner keeps its bisector, whatever the contour's
  // turning sense.
  double c = Producto_Vectorial(u, w);
  if (std::fabs(std::asin(std::max(-1.0, std::min(1.0, c)))) < 0.0001 && u * w < 0) b = u.perpendicular();
  return b.Normalizate();
}

bool TPoligono2D::CalculaBisectrizOut(int i, vector2D& b) const {
  CalculaBisectriz(i, b);
  if (Punto_Interior(P(i) + b * 0.0001)) {
    b = -b;
    return true;
  }
  return false;
}

bool TPoligono2D::Punto_Interior(const vector2D& p) const {
  const int n = Numero();
  if (n < 3) return false;
  double minx = P(0).x, maxx = minx, maxy = P(0).y;
  for (int i = 1; i < n; i++) {
    minx = std::min(minx, P(i).x);
    maxx = std::max(maxx, P(i).x);
    maxy = std::max(maxy, P(i).y);
  }
  const double w = maxx - minx;
  const vector2D d = vector2D(maxx + w, maxy + w) - p;
  const double d2 = d.norma2();
  if (d2 <= 0) return false;
  // Half-open rule: an edge counts when one end lies strictly left of the ray
  // line and the other does not, so a ray through a vertex counts once; the
  // crossing must lie ahead of p (a point on an edge does not cross it).
  int cruces = 0;
  for (int j = 0; j < n; j++) {
    const vector2D& A = P(j);
    const vector2D& B = P(j == 0 ? n - 1 : j - 1);
    double sa = Producto_Vectorial(d, A - p), sb = Producto_Vectorial(d, B - p);
    if ((sa > 0) == (sb > 0)) continue;
    vector2D X = A + (B - A) * (sa / (sa - sb));
    double t = ((X - p) * d) / d2;
    if (t > 0 && t <= 1) cruces++;
  }
  return cruces % 2 == 1;
}

// ---- Tgpc_polygon ----

Tgpc_polygon::Tgpc_polygon() : poly_(static_cast<gpc_polygon*>(std::calloc(1, sizeof(gpc_polygon)))) {}

Tgpc_polygon::~Tgpc_polygon() {
  Libera();
  std::free(poly_);
}

void Tgpc_polygon::Libera() {
  Free_TT();
  if (poly_) gpc_free_polygon(poly_);
}

void Tgpc_polygon::Crea(int n, const int* counts) {
  Libera();
  if (n <= 0) return;
  poly_->num_contours = n;
  poly_->hole = nullptr;
  poly_->contour = static_cast<gpc_vertex_list*>(std::calloc(n, sizeof(gpc_vertex_list)));
  for (int i = 0; i < n; i++) {
    int c = std::max(counts[i], 0);
    poly_->contour[i].num_vertices = c;
    poly_->contour[i].vertex = static_cast<gpc_vertex*>(c ? std::calloc(c, sizeof(gpc_vertex)) : nullptr);
  }
}

void Tgpc_polygon::SetPoint(int i, int j, const vector2D& v) {
  poly_->contour[i].vertex[j].x = v.x;
  poly_->contour[i].vertex[j].y = v.y;
}

int Tgpc_polygon::Num_Contours() const {
  if (poly_) return poly_->num_contours;
  return tt_ ? tt_->num_strips : 0;
}

int Tgpc_polygon::Num_Points(int i) const {
  if (poly_) return poly_->contour[i].num_vertices;
  return tt_ ? tt_->strip[i].num_vertices : 0;
}

void Tgpc_polygon::GetPoint(int i, int j, vector2D& v) const {
  const gpc_vertex* q = nullptr;
  if (tt_)
    q = &tt_->strip[i].vertex[j];
  else if (poly_)
    q = &poly_->contour[i].vertex[j];
  if (q) v = vector2D(q->x, q->y);
}

bool Tgpc_polygon::EsHole(int i) const { return !tt_ && poly_ && poly_->hole && poly_->hole[i] != 0; }

void Tgpc_polygon::CreaRect(const TRectIGd& R) {
  const int cuatro = 4;
  Crea(1, &cuatro);
  SetPoint(0, 0, vector2D(R.left, R.top));
  SetPoint(0, 1, vector2D(R.right, R.top));
  SetPoint(0, 2, vector2D(R.right, R.bottom));
  SetPoint(0, 3, vector2D(R.left, R.bottom));
}

void Tgpc_polygon::GetRectExterior(TRectIGd& R) const {
  bool primero = true;
  TRectIGd r;
  for (int i = 0; poly_ && i < poly_->num_contours; i++)
    for (int j = 0; j < poly_->contour[i].num_vertices; j++) {
      const gpc_vertex& q = poly_->contour[i].vertex[j];
      if (primero) {
        r = TRectIGd(q.x, q.y, q.x, q.y);
        primero = false;
      } else {
        r.Crece_Incluyendo(q.x, q.y);
      }
    }
  if (!primero) R = r;
}

void Tgpc_polygon::Inflate(double d) {
  for (int i = 0; poly_ && i < poly_->num_contours; i++) {
    gpc_vertex_list& l = poly_->contour[i];
    // Directions come from the unmoved contour, so the order of the moves
    // does not matter.
    TPoligono2D copia;
    for (int k = 0; k < l.num_vertices; k++) copia.Anyade(vector2D(l.vertex[k].x, l.vertex[k].y), -1);
    if (l.num_vertices < 3) continue;
    for (int k = 0; k < l.num_vertices; k++) {
      vector2D b;
      copia.CalculaBisectrizOut(k, b);
      b.Normalizate();
      l.vertex[k].x = copia[k].x + b.x * d;
      l.vertex[k].y = copia[k].y + b.y * d;
    }
  }
}

void Tgpc_polygon::ConvertToTristrip() {
  Free_TT();
  tt_ = static_cast<gpc_tristrip*>(std::calloc(1, sizeof(gpc_tristrip)));
  gpc_polygon_to_tristrip(poly_, tt_);
}

void Tgpc_polygon::Free_TT() {
  if (!tt_) return;
  gpc_free_tristrip(tt_);
  std::free(tt_);
  tt_ = nullptr;
}

void Tgpc_polygon::Swap(Tgpc_polygon& other) {
  std::swap(poly_, other.poly_);
  std::swap(tt_, other.tt_);
}

bool gpc_polygon_clip(int op, Tgpc_polygon& subject, Tgpc_polygon& clip, Tgpc_polygon& result) {
  gpc_free_polygon(result.Poligono());
  gpc_polygon_clip(static_cast<gpc_op>(op), subject.Poligono(), clip.Poligono(), result.Poligono());
  return true;
}

void Elimina_Holes(VectorP<Tgpc_polygon>& list) {
  int i = list.Base();
  while (i < list.Base() + list.Numero()) {
    if (!list.Existe(i)) {
      i++;
      continue;
    }
    Tgpc_polygon& p = list[i];
    int hole = -1;
    for (int c = 0; c < p.Num_Contours(); c++)
      if (p.EsHole(c)) {
        hole = c;
        break;
      }
    if (hole < 0) {
      i++;
      continue;
    }
    double m = 0;
    const int np = p.Num_Points(hole);
    for (int j = 0; j < np; j++) {
      vector2D v;
      p.GetPoint(hole, j, v);
      m += v.y;
    }
    m /= np;
    TRectIGd R;
    p.GetRectExterior(R);
    R.Inflate(1.0, 1.0);
    if (!(m > R.top && m < R.bottom)) throw "Error !!!!";
    Tgpc_polygon arriba, abajo;
    arriba.CreaRect(TRectIGd(R.left, R.top, R.right, m));
    abajo.CreaRect(TRectIGd(R.left, m, R.right, R.bottom));
    auto* menor = new Tgpc_polygon;
    auto* mayor = new Tgpc_polygon;
    gpc_polygon_clip(1, p, arriba, *menor);
    gpc_polygon_clip(1, p, abajo, *mayor);
    list.Anyade(menor, -1);
    list.Anyade(mayor, -1);
    list.Elimina(i);  // the next polygon moves into place i
  }
}

// ---- TRect4d ----

void TRect4d::Importa(const TRectIG& r) {
  p[0] = vector2D(r.left, r.top);
  p[1] = vector2D(r.right, r.top);
  p[2] = vector2D(r.right, r.bottom);
  p[3] = vector2D(r.left, r.bottom);
}

void TRect4d::Set_Extremos(const vector2D& a, const vector2D& b) {
  p[0] = a;
  p[1] = vector2D(a.x, b.y);
  p[2] = b;
  p[3] = vector2D(b.x, a.y);
}

void TRect4d::Rect_Excrito(TRectIG& r) const {
  r = TRectIG(RoundInt(p[0].x), RoundInt(p[0].y), RoundInt(p[0].x), RoundInt(p[0].y));
  for (int i = 1; i < 4; i++) r.Crece_Incluyendo(TPointIG(RoundInt(p[i].x), RoundInt(p[i].y)), false);
}

void TRect4d::Rect_Excrito(TRectIGd& r) const {
  r = TRectIGd(p[0].x, p[0].y, p[0].x, p[0].y);
  for (int i = 1; i < 4; i++) r.Crece_Incluyendo(p[i].x, p[i].y);
}

void TRect4d::Rect_Medio(TRectIG& r) const {
  TRectIG B;
  Rect_Excrito(B);
  double A = std::fabs(Area());
  int32_t h = B.Height();
  if (h < 1) {
    r = B;
    return;
  }
  double k = static_cast<double>(B.Width()) / h;
  if (!(k > 0)) {
    r = B;
    return;
  }
  double H = std::sqrt(A / k), W = k * H;
  TPointIG c = B.Centro();
  r = TRectIG(c.x, c.y, c.x, c.y);
  r.Inflate(static_cast<int32_t>(W / 2), static_cast<int32_t>(H / 2));
}

double TRect4d::Area() const {
  double s = 0;
  for (int i = 0; i < 4; i++) {
    const vector2D& a = p[i];
    const vector2D& b = p[i == 0 ? 3 : i - 1];
    s += 0.5 * (a.y + b.y) * (a.x - b.x);
  }
  return s;
}

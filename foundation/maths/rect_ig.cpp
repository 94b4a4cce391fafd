#include "foundation/maths/rect_ig.h"

#include <cmath>
#include <cstdlib>

#include "foundation/maths/intervals.h"
#include "foundation/maths/segments.h"

namespace {

int32_t Min(int32_t a, int32_t b) { return a < b ? a : b; }
int32_t Max(int32_t a, int32_t b) { return a > b ? a : b; }

}  // namespace

TPointIG TPointIG::operator/(double d) const {
  if (d == 0) return {0, 0};
  return {int32_t(x / d), int32_t(y / d)};
}

double TPointIG::Modulo() const { return std::sqrt(double(x) * x + double(y) * y); }

int32_t TPointIG::norma() const { return int32_t(IsqrtR64(int64_t(x) * x + int64_t(y) * y)); }

int32_t TPointIG::norma2() const { return int32_t(int64_t(x) * x + int64_t(y) * y); }

bool TPointIG::Escala16bits() const { return std::abs(int64_t(x)) <= 32000 && std::abs(int64_t(y)) <= 32000; }

void TSizeIG::SetHeight(int32_t h, bool keepAspect) {
  if (keepAspect && height > 0) width = int32_t(h * (double(width) / height));
  height = h;
}

TRectIG::TRectIG(int32_t x, int32_t y, int32_t a, int32_t b, int mode) {
  if (mode == kCorners) {
    *this = TRectIG(x, y, a, b);
  } else if (mode == kCentreSize) {
    left = x - a / 2;
    top = y - b / 2;
    right = left + a;
    bottom = top + b;
  } else {
    *this = TRectIG(x, y, x + a, y + b);
  }
}

TRectIG::TRectIG(const TPointIG& p, const TPointIG& q)
    : left(Min(p.x, q.x)), top(Min(p.y, q.y)), right(Max(p.x, q.x)), bottom(Max(p.y, q.y)) {}

TRectIG::TRectIG(const TPointIG& p, const TSizeIG& s, bool centred) {
  left = centred ? p.x - s.width / 2 : p.x;
  top = centred ? p.y - s.height / 2 : p.y;
  right = left + s.width;
  bottom = top + s.height;
}

TRectIG::TRectIG(const TRectIGd& d)
    : left(int32_t(0.5 + d.left)), top(int32_t(0.5 + d.top)), right(int32_t(0.5 + d.right)),
      bottom(int32_t(0.5 + d.bottom)) {}

double TRectIG::Aspect() const { return Width() == 0 ? 10000.0 : double(Height()) / Width(); }

int64_t TRectIG::Area(bool inclusive) const {
  const int64_t k = inclusive ? 1 : 0;
  return (std::abs(int64_t(Height())) + k) * (std::abs(int64_t(Width())) + k);
}

bool TRectIG::Touches(const TRectIG& o) const {
  if (o.left < left && o.right < left) return false;
  if (o.left > right && o.right > right) return false;
  if (o.top < top && o.bottom < top) return false;
  if (o.top > bottom && o.bottom > bottom) return false;
  return true;
}

bool TRectIG::TouchesPs(const short* r) const { return Touches(TRectIG(r[0], r[1], r[2], r[3])); }

int TRectIG::GetLadoId(const TPointIG& p, int m) const {
  TRectIG outer(*this), inner(*this);
  outer.Inflate(m, m);
  inner.Inflate(-m, -m);
  if (!outer.Contains(p)) return -1;
  if (inner.Contains(p)) return 0;
  const int h = p.x < inner.left ? -1 : (p.x >= inner.right ? 1 : 0);
  const int v = p.y < inner.top ? -1 : (p.y >= inner.bottom ? 1 : 0);
  if (v == -1) return 2 + h;
  if (v == 1) return 7 + h;
  return h < 0 ? 4 : 5;
}

void TRectIG::Exporta_Perimetro(TPointIG* pts, int n) const {
  pts[0] = TopLeft();
  pts[1] = TopRight();
  pts[2] = BottomRight();
  pts[3] = BottomLeft();
  if (n > 4) pts[4] = pts[0];
}

void TRectIG::FlipaY(int32_t h) {
  const int32_t t = top;
  top = h - bottom;
  bottom = h - t;
}

void TRectIG::Resize_Center(int32_t w, int32_t h) {
  if (w != Width()) {
    left -= (w - Width()) / 2;
    right = left + w;
  }
  if (h != Height()) {
    top -= (h - Height()) / 2;
    bottom = top + h;
  }
}

void TRectIG::MultiplicatePor(double f) {
  left = int32_t(left * f);
  top = int32_t(top * f);
  right = int32_t(right * f);
  bottom = int32_t(bottom * f);
}

void TRectIG::Normalize() {
  if (right < left) std::swap(left, right);
  if (bottom < top) std::swap(top, bottom);
}

void TRectIG::Crece_Incluyendo(TPointIG p, bool reset) {
  if (reset) {
    left = right = p.x;
    top = bottom = p.y;
    return;
  }
  if (p.x < left) left = p.x;
  if (p.y < top) top = p.y;
  if (p.x > right) right = p.x;
  if (p.y > bottom) bottom = p.y;
}

void TRectIG::Crece_Incluyendo(const TRectIG& o) {
  Crece_Incluyendo(o.TopLeft(), false);
  Crece_Incluyendo(o.BottomRight(), false);
}

void TRectIG::SetMaxSize(const TRectIG& o) {
  left = Max(left, o.left);
  right = Min(right, o.right);
  const bool upright = o.top < o.bottom;
  if (upright) {
    top = Max(top, o.top);
    bottom = Min(bottom, o.bottom);
  } else {
    top = Min(top, o.top);
    bottom = Max(bottom, o.bottom);
  }
  if (right < left || (upright ? bottom < top : top < bottom)) Vacia();
}

int TRectIG::ClipWith(const TRectIG& o) {
  if (o.Contains(*this)) return 1;
  TRectIG out;
  if (!Interseccion_Rect(*this, o, out)) {
    Vacia();
    return 0;
  }
  *this = out;
  return 2;
}

void TRectIG::Align_Left(const TRectIG& o, bool alsoVertical) {
  SetLeft(o.left);
  if (alsoVertical) {
    top = o.top;
    bottom = o.bottom;
  }
}

void TRectIG::Align_Right(const TRectIG& o, bool alsoVertical) {
  SetRight(o.right);
  if (alsoVertical) {
    top = o.top;
    bottom = o.bottom;
  }
}

void TRectIG::Divide_Rect_V(TRectIG& a, TRectIG& b, double f) const {
  a = b = *this;
  const int32_t x = int32_t(left + Width() * f);
  a.right = x;
  b.left = x;
}

TRectIG TRectIG::RectCuadradoInscrito() const {
  const int32_t s = 2 * (Min(Width(), Height()) / 2);
  return TRectIG(Centro(), TSizeIG(s, s), true);
}

void TRectIG::Crece_Copiando_Aspecto(const TRectIG& o) {
  const double a = o.Aspect();
  if (Aspect() > a) {
    if (Height() <= 0) return;
    const double e = (Height() / a - Width()) / 2;
    left = int32_t(left - e);
    right = int32_t(right + e);
  } else {
    const double e = (a * Width() - Height()) / 2;
    top = int32_t(top - e);
    bottom = int32_t(bottom + e);
  }
}

void TRectIG::Reduce_Copiando_Aspecto(const TRectIG& o) {
  const double a = o.Aspect();
  if (Aspect() > a) {
    if (Height() <= 0) return;
    const double e = (Height() - a * Width()) / 2;
    top = int32_t(top + e);
    bottom = int32_t(bottom - e);
  } else {
    if (a == 0) return;
    const double e = (Width() - Height() / a) / 2;
    left = int32_t(left + e);
    right = int32_t(right - e);
  }
}

bool TRectIG::Reduce_A(int32_t w, int32_t h, bool centred) {
  if (Width() <= w && Height() <= h) return true;
  if (w < 1 || h < 1 || Width() < 1 || Height() < 1) return false;
  const float sw = float(Width()) / float(w), sh = float(Height()) / float(h);
  const float s = sw > sh ? sw : sh;
  const int32_t nw = int32_t(float(Width()) / s), nh = int32_t(float(Height()) / s);
  if (centred) {
    Resize_Center(nw, nh);
  } else {
    right = left + nw;
    bottom = top + nh;
  }
  return true;
}

bool TRectIG::Iscribete_Aspecto(const TRectIG& o) {
  if (Width() < 1 || o.Width() < 0) return false;
  if (o.Width() > Width()) MultiplicatePor(2.0 * (o.Width() / Width()));
  Set_Center(o.Centro());
  return Reduce_A(o.Width(), o.Height(), true);
}

void TRectIG::EnsureInscrito_2x(const TRectIG& o) {
  if (Width() < 1 || Height() < 1 || o.Width() < 1 || o.Height() < 1) return;
  int64_t w = Width(), h = Height();
  if (w <= o.Width() && h <= o.Height()) {
    bool grew = false;
    while (w * 2 <= o.Width() && h * 2 <= o.Height()) {
      w *= 2;
      h *= 2;
      grew = true;
    }
    if (grew) Resize_Center(int32_t(w), int32_t(h));
    return;
  }
  // Too large: halve until both sides fit.
  while ((w > o.Width() || h > o.Height()) && w > 1 && h > 1) {
    w /= 2;
    h /= 2;
  }
  Resize_Center(int32_t(w), int32_t(h));
}

TRectIG TRectIG::PasteRectAspect_Left(const TRectIG& src) const {
  if (src.Width() <= 0 || src.Height() <= 0) return src;
  const float sw = float(Width()) / float(src.Width()), sh = float(Height()) / float(src.Height());
  const float s = sw < sh ? sw : sh;
  TRectIG r(src);
  r.SetWidth(int32_t(s * float(src.Width())));
  r.SetHeight(int32_t(s * float(src.Height())));
  r.Desplaza(left, top);
  return r;
}

TRectIG TRectIG::PasteRectAspect_Right(const TRectIG& src) const {
  TRectIG r = PasteRectAspect_Left(src);
  r.SetRight(right);
  return r;
}

bool Interseccion_Rect(const TRectIG& a, const TRectIG& b, TRectIG& out) {
  out.left = Max(a.left, b.left);
  out.right = Min(a.right, b.right);
  if (out.right < out.left) return false;
  out.top = Max(a.top, b.top);
  out.bottom = Min(a.bottom, b.bottom);
  return out.bottom >= out.top;
}

// The products and distances wrap in 32 bits, as the callers' fixed-point
// code expects; unsigned arithmetic keeps the wrap defined.
int64_t Producto_Escalar_i(const TPointIG& a, const TPointIG& b) {
  return int32_t(uint32_t(a.x) * uint32_t(b.x) + uint32_t(a.y) * uint32_t(b.y));
}

int64_t Producto_Vectorial_i(const TPointIG& a, const TPointIG& b) {
  return int32_t(uint32_t(a.x) * uint32_t(b.y) - uint32_t(a.y) * uint32_t(b.x));
}

int32_t Distancia2(const TPointIG& a, const TPointIG& b) {
  const uint32_t dx = uint32_t(a.x) - uint32_t(b.x), dy = uint32_t(a.y) - uint32_t(b.y);
  return int32_t(dx * dx + dy * dy);
}

double Distancia2f(const TPointIG& a, const TPointIG& b) {
  const double dx = double(a.x) - b.x, dy = double(a.y) - b.y;
  return dx * dx + dy * dy;
}

double Distancia2f(const vector2D& a, const vector2D& b) {
  const double dx = a.x - b.x, dy = a.y - b.y;
  return dx * dx + dy * dy;
}

float Distancia2f(const vector2Df& a, const vector2Df& b) {
  const float dx = a.x - b.x, dy = a.y - b.y;
  return dx * dx + dy * dy;
}

int32_t DistanciaTx(const TPointIG& a, const TPointIG& b) {
  return int32_t(Abs64(int64_t(a.x) - b.x) + Abs64(int64_t(a.y) - b.y));
}

int64_t Distancia2_64(const TPointIG& a, const TPointIG& b) {
  return Abs64(int64_t(a.x) - b.x) + Abs64(int64_t(a.y) - b.y);
}

int Punto_Entre_Medio_i(const TPointIG& e1, const TPointIG& c, const TPointIG& e2, int tol) {
  const TPointIG u = e1 - c, v = e2 - c;
  double tolLen = 1000, tolProd = 100;
  if (Distancia2f(e1, e2) < 1 && std::abs(e1.y) < 100) {
    tolLen = 1e-18;
    tolProd = 1e-12;
  }
  if (tol > 0) tolLen = tol;
  if (double(Distancia2_64(u, TPointIG())) < tolLen || double(Distancia2_64(v, TPointIG())) < tolLen) return 2;
  const double d = double(Producto_Escalar_i(u, v));
  if (d < -tolProd) return 1;
  if (d < tolProd) return 2;
  return 0;
}

int32_t Distancia_Punto_Segmento_i(const TPointIG& p, const TPointIG& a, const TPointIG& b, TPointIG* foot) {
  const TPointIG u = b - p, v = b - a;
  const int64_t lu = u.norma(), lv = v.norma();
  if (lv < 1) {
    if (foot) *foot = a;
    return int32_t(lu);
  }
  if (lu < 1) {
    if (foot) *foot = b;
    return 0;
  }
  const int64_t ux = int64_t(u.x) * 65536 / lu, uy = int64_t(u.y) * 65536 / lu;
  const int64_t vx = int64_t(v.x) * 65536 / lv, vy = int64_t(v.y) * 65536 / lv;
  const int64_t s = Abs64(ux * vy - uy * vx) / 65536;
  if (s < 256) {
    if (Punto_Entre_Medio_i(a, p, b, -1) == 1) {
      if (foot) *foot = p;
      return 0;
    }
    return -1;
  }
  const int64_t d = (lu * s) >> 16;
  const int64_t rest = int64_t(u.norma2()) - d * d;
  const int64_t t = IsqrtR(int32_t(rest > 0 ? (rest > INT32_MAX ? INT32_MAX : rest) : 0));
  const TPointIG c1(int32_t(b.x + vx * t / 65536), int32_t(b.y + vy * t / 65536));
  const TPointIG c2(int32_t(b.x - vx * t / 65536), int32_t(b.y - vy * t / 65536));
  const TPointIG f = Distancia2(c1, p) < Distancia2(c2, p) ? c1 : c2;
  if (foot) *foot = f;
  return Punto_Entre_Medio_i(a, f, b, -1) == 1 ? int32_t(d) : -1;
}

int32_t Distancia_Punto_Segmento_X_i(const TPointIG& p, const TPointIG& a, const TPointIG& b) {
  const int32_t d = Distancia_Punto_Segmento_i(p, a, b, nullptr);
  if (d >= 0) return d;
  const int32_t da = (p - a).norma(), db = (p - b).norma();
  return da < db ? da : db;
}

TRectIGd::TRectIGd(const vector2D& a, const vector2D& b)
    : left(std::fmin(a.x, b.x)), right(std::fmax(a.x, b.x)), bottom(std::fmax(a.y, b.y)), top(std::fmin(a.y, b.y)) {}

TRectIGd::TRectIGd(const vector2D& p, const TSizeIGd& s)
    : left(p.x), right(p.x + s.width), bottom(p.y + s.height), top(p.y) {}

void TRectIGd::Normalizate() {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
}

void TRectIGd::Crece_Incluyendo(double x, double y) {
  if (x < left) left = x;
  if (x > right) right = x;
  if (y < top) top = y;
  if (y > bottom) bottom = y;
}

void TRectIGd::Crece_Incluyendo(const TRectIGd& o) {
  Crece_Incluyendo(o.left, o.top);
  Crece_Incluyendo(o.right, o.bottom);
}

namespace {
template <class R>
bool TouchesD(const TRectIGd& r, const R& o) {
  if (o.right < r.left && o.left < r.left) return false;
  if (o.left > r.right && o.right > r.right) return false;
  if (o.bottom < r.top && o.top < r.top) return false;
  if (o.top > r.bottom && o.bottom > r.bottom) return false;
  return true;
}
}  // namespace

bool TRectIGd::Touches(const TRectIGd& o) const { return TouchesD(*this, o); }
bool TRectIGd::Touches(const TRectIGf& o) const { return TouchesD(*this, o); }

void TRectIGd::Exporta_Perimetro(vector2D* pts) const {
  pts[0] = vector2D(left, top);
  pts[1] = vector2D(right, top);
  pts[2] = vector2D(right, bottom);
  pts[3] = vector2D(left, bottom);
}

int TRectIGd::CalcInterseccion(const vector2D& p, const vector2D& q, vector2D& first, vector2D& second) const {
  segmento2D s;
  s.SetExtremos(p, q);
  const vector2D ends[4][2] = {{{left, bottom}, {right, bottom}},
                               {{left, top}, {right, top}},
                               {{left, top}, {left, bottom}},
                               {{right, top}, {right, bottom}}};
  int n = 0;
  for (const auto& e : ends) {
    segmento2D edge;
    edge.SetExtremos(e[0], e[1]);
    vector2D x;
    if (Interseccion(s, edge, x, -1.0) == 1) (n++ == 0 ? first : second) = x;
  }
  return n;
}

bool Interseccion_Rect(const TRectIGd& a, const TRectIGd& b, TRectIGd& out) {
  out.left = std::fmax(a.left, b.left);
  out.right = std::fmin(a.right, b.right);
  if (out.right < out.left) return false;
  out.top = std::fmax(a.top, b.top);
  out.bottom = std::fmin(a.bottom, b.bottom);
  return !(out.bottom < out.top);
}

void TRectIGd_ydown::Crece_Incluyendo(const vector2D& p) {
  if (p.x < left) left = p.x;
  if (p.x > right) right = p.x;
  if (p.y < top) top = p.y;
  if (p.y > bottom) bottom = p.y;
}

void TRectIGd_ydown::Rect_Excrito(TRectIG& out) const {
  out = TRectIG(RoundInt(left), RoundInt(top), RoundInt(right), RoundInt(bottom));
}

void TTranformacionIntervals::Init(double a, double b, double c, double d) {
  escala = offset = 0;
  if (std::fabs((a - b) * (c - d)) < 0.00001) return;
  escala = (c - d) / (a - b);
  offset = c - escala * a;
}

void TTranformacionIntervals_i::Init(int a0, int a1, int b0, int b1) {
  shift = kShift;
  m = 0;
  b = 0;
  const double da = double(a0) - double(a1), db = double(b0) - double(b1);
  if (std::fabs(da * db) < 0.00001) return;
  const double pendiente = db / da * double(int64_t{1} << kShift);
  // A slope beyond 64 bits cannot be held: the map stays degenerate.
  if (!(std::fabs(pendiente) < 9.2e18)) return;
  m = static_cast<int64_t>(pendiente);
  b = static_cast<int32_t>(int64_t{b0} - static_cast<int64_t>((static_cast<__int128>(m) * a0) >> kShift));
}

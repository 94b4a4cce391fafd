#pragma once
// Pixel points, sizes and rectangles (y downwards, right and bottom edges
// excluded), and the double rectangles. They live with the maths because the
// matrix, polygon and transform code below the bitmaps works on them.

#include <cstdint>

#include "foundation/maths/vectors.h"

struct TSizeIGd {
  double width = 0, height = 0;
  TSizeIGd() {}
  TSizeIGd(double w, double h) : width(w), height(h) {}
};

struct TPointIG {
  int32_t x, y;
  TPointIG() : x(0), y(0) {}
  TPointIG(int32_t ax, int32_t ay) : x(ax), y(ay) {}
  explicit TPointIG(const vector2D& v) : x(int32_t(v.x)), y(int32_t(v.y)) {}

  TPointIG& operator+=(const TPointIG& o) { x += o.x; y += o.y; return *this; }
  TPointIG& operator-=(const TPointIG& o) { x -= o.x; y -= o.y; return *this; }
  bool operator==(const TPointIG& o) const { return x == o.x && y == o.y; }
  bool operator!=(const TPointIG& o) const { return !(*this == o); }
  TPointIG& operator*=(double f) { x = int32_t(x * f); y = int32_t(y * f); return *this; }
  TPointIG operator*(double f) const { return {int32_t(x * f), int32_t(y * f)}; }
  // (0, 0) when d is 0.
  TPointIG operator/(double d) const;

  double Modulo() const;
  int32_t norma() const;   // rounded integer length
  int32_t norma2() const;  // x^2 + y^2 in 64 bits, returned in 32
  bool Escala16bits() const;
  vector2D vec2D() const { return {double(x), double(y)}; }
};
inline TPointIG operator+(const TPointIG& a, const TPointIG& b) { return {a.x + b.x, a.y + b.y}; }
inline TPointIG operator-(const TPointIG& a, const TPointIG& b) { return {a.x - b.x, a.y - b.y}; }

struct TSizeIG {
  int32_t width, height;
  TSizeIG() : width(0), height(0) {}
  TSizeIG(int32_t w, int32_t h) : width(w), height(h) {}
  // With keepAspect and an old height above 0 the width follows.
  void SetHeight(int32_t h, bool keepAspect);
};

struct TRectIGd;

// Right and bottom are exclusive.
struct TRectIG {
  // How the five-argument constructor reads its four numbers.
  enum TRectConstrParam { kCorners = 0, kTopLeftSize = 1, kCentreSize = 2 };

  int32_t left, top, right, bottom;

  TRectIG() {}  // sides left unset, as callers fill them
  TRectIG(int32_t l, int32_t t, int32_t r, int32_t b) : left(l), top(t), right(r), bottom(b) {}
  TRectIG(int32_t x, int32_t y, int32_t a, int32_t b, int mode);
  TRectIG(const TPointIG& p, const TPointIG& q);  // normalised
  TRectIG(const TPointIG& p, const TSizeIG& s, bool centred);
  // Each side int(0.5 + value): truncation, so -1.7 gives -1.
  explicit TRectIG(const TRectIGd& d);

  void Vacia() { left = top = right = bottom = 0; }
  bool EsVacio() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
  bool Es_Vacio() const { return EsVacio(); }

  int32_t Width() const { return right - left; }
  int32_t Height() const { return bottom - top; }
  TSizeIG GetSize() const { return TSizeIG(Width(), Height()); }
  int32_t CenterX() const { return (left + right) / 2; }
  int32_t CenterY() const { return (top + bottom) / 2; }
  TPointIG Centro() const { return {CenterX(), CenterY()}; }
  TPointIG TopLeft() const { return {left, top}; }
  TPointIG TopRight() const { return {right, top}; }
  TPointIG BottomRight() const { return {right, bottom}; }
  TPointIG BottomLeft() const { return {left, bottom}; }
  TPointIG CenterTop() const { return {CenterX(), top}; }
  TPointIG CenterBottom() const { return {CenterX(), bottom}; }
  TPointIG CenterLeft() const { return {left, CenterY()}; }
  TPointIG CenterRight() const { return {right, CenterY()}; }
  // height / width; 10000 for a zero width.
  double Aspect() const;
  bool es_Landscape() const { return Width() > Height(); }
  int64_t Area(bool inclusive) const;
  bool operator==(const TRectIG& o) const {
    return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
  }
  bool operator!=(const TRectIG& o) const { return !(*this == o); }
  bool Contains(const TPointIG& p) const { return left <= p.x && p.x < right && top <= p.y && p.y < bottom; }
  bool Contains(const TRectIG& o) const {
    return left <= o.left && right >= o.right && top <= o.top && bottom >= o.bottom;
  }
  // Edges that only meet count as touching.
  bool Touches(const TRectIG& o) const;
  bool TouchesPs(const short* r) const;
  // 0 inside the inner band, 1..8 the border bands (top-left, top, top-right,
  // left, right, bottom-left, bottom, bottom-right), -1 outside.
  int GetLadoId(const TPointIG& p, int m) const;
  // pts[0..3] corners clockwise from top-left; pts[4] = pts[0] when n > 4.
  void Exporta_Perimetro(TPointIG* pts, int n) const;

  void SetWidth(int32_t w) { right = left + w; }
  void SetHeight(int32_t h) { bottom = top + h; }
  void SetWidthRight(int32_t w) { left = right - w; }
  void SetHeightBottom(int32_t h) { top = bottom - h; }
  void SetWidthCenter(int32_t w, int32_t cx) { left = cx - w / 2; right = cx + w - w / 2; }
  void SetWidthCenter(int32_t w) { SetWidthCenter(w, CenterX()); }
  void SetHeightCenter(int32_t h, int32_t cy) { top = cy - h / 2; bottom = cy + h - h / 2; }
  void SetHeightCenter(int32_t h) { SetHeightCenter(h, CenterY()); }
  void SetLeft(int32_t x) { Desplaza(x - left, 0); }
  void SetRight(int32_t x) { Desplaza(x - right, 0); }
  void SetTop(int32_t y) { Desplaza(0, y - top); }
  void SetBottom(int32_t y) { Desplaza(0, y - bottom); }
  void Desplaza(int32_t dx, int32_t dy) { left += dx; right += dx; top += dy; bottom += dy; }
  void Desplaza(const TPointIG& d) { Desplaza(d.x, d.y); }
  void Offset(int32_t dx, int32_t dy) { Desplaza(dx, dy); }
  TRectIG& operator+=(const TSizeIG& s) { Desplaza(s.width, s.height); return *this; }
  TRectIG& operator-=(const TSizeIG& s) { Desplaza(-s.width, -s.height); return *this; }
  void Set_Center(const TPointIG& c) { Desplaza(c - Centro()); }
  void Set_Center_X(int32_t x) { Desplaza(x - CenterX(), 0); }
  void Set_Center_Y(int32_t y) { Desplaza(0, y - CenterY()); }
  void FlipaY(int32_t h);
  void Inflate(int32_t dx, int32_t dy) {
    left -= dx;
    right += dx;
    top -= dy;
    bottom += dy;
  }
  void Resize_Center(int32_t w, int32_t h);
  void MultiplicatePor(double f);
  void Normalize();
  // reset: the rectangle becomes the point; else it widens to include it.
  void Crece_Incluyendo(TPointIG p, bool reset);
  void Crece_Incluyendo(const TRectIG& o);
  void SetMaxSize(const TRectIG& o);
  // 0: disjoint (all zeros), 1: already inside, 2: cut.
  int ClipWith(const TRectIG& o);
  void Align_Left(const TRectIG& o, bool alsoVertical);
  void Align_Right(const TRectIG& o, bool alsoVertical);
  void Align_Top(const TRectIG& o) { SetTop(o.top); }
  void Align_Bottom(const TRectIG& o) { SetBottom(o.bottom); }
  void Divide_Rect_V(TRectIG& a, TRectIG& b, double f) const;
  TRectIG RectCuadradoInscrito() const;

  void Crece_Copiando_Aspecto(const TRectIG& o);
  void Reduce_Copiando_Aspecto(const TRectIG& o);
  bool Reduce_A(int32_t w, int32_t h, bool centred);
  bool Iscribete_Aspecto(const TRectIG& o);
  void EnsureInscrito_2x(const TRectIG& o);
  TRectIG PasteRectAspect_Left(const TRectIG& src) const;
  TRectIG PasteRectAspect_Right(const TRectIG& src) const;
};

// Rectangles that only share an edge give true with a zero width or height.
bool Interseccion_Rect(const TRectIG& a, const TRectIG& b, TRectIG& out);

int64_t Producto_Escalar_i(const TPointIG& a, const TPointIG& b);
int64_t Producto_Vectorial_i(const TPointIG& a, const TPointIG& b);
int32_t Distancia2(const TPointIG& a, const TPointIG& b);
double Distancia2f(const TPointIG& a, const TPointIG& b);
double Distancia2f(const vector2D& a, const vector2D& b);
float Distancia2f(const vector2Df& a, const vector2Df& b);
int32_t DistanciaTx(const TPointIG& a, const TPointIG& b);
int64_t Distancia2_64(const TPointIG& a, const TPointIG& b);
inline long long Abs64(long long v) { return v < 0 ? -v : v; }
// 1 strictly between e1 and e2, 2 at an end or undecided, 0 outside.
int Punto_Entre_Medio_i(const TPointIG& e1, const TPointIG& c, const TPointIG& e2, int tol);
// Distance from p to segment a-b, -1 when the perpendicular falls outside.
int32_t Distancia_Punto_Segmento_i(const TPointIG& p, const TPointIG& a, const TPointIG& b, TPointIG* foot);
// As above, but outside the segment the plain distance to the nearer end.
int32_t Distancia_Punto_Segmento_X_i(const TPointIG& p, const TPointIG& a, const TPointIG& b);

struct TRectIGf;

// left/right: smallest/largest x; top/bottom: smallest/largest y. Stored as
// x minimum, x maximum, y maximum, y minimum.
struct TRectIGd {
  double left = 0, right = 0, bottom = 0, top = 0;

  TRectIGd() {}
  // (x0, y0) the minima, (x1, y1) the maxima, not normalised.
  TRectIGd(double l, double t, double r, double b) : left(l), right(r), bottom(b), top(t) {}
  TRectIGd(const vector2D& a, const vector2D& b);  // normalised
  TRectIGd(const vector2D& p, const TSizeIGd& s);
  double Height() const { return bottom - top; }
  double Width() const { return right - left; }

  // ydown: y grows downwards, so the top is the smaller y.
  vector2D TopLeft(bool ydown) const { return {left, ydown ? top : bottom}; }
  vector2D TopRight(bool ydown) const { return {right, ydown ? top : bottom}; }
  vector2D BottomLeft(bool ydown) const { return {left, ydown ? bottom : top}; }
  vector2D BottomRight(bool ydown) const { return {right, ydown ? bottom : top}; }
  // Edges included.
  bool Contains(const vector2D& p) const { return left <= p.x && p.x <= right && top <= p.y && p.y <= bottom; }
  // Edges excluded.
  bool Contains(const vector2Df& p) const { return left < p.x && p.x < right && top < p.y && p.y < bottom; }
  void Normalizate();
  void Crece_Incluyendo(double x, double y);
  void Crece_Incluyendo(const TRectIGd& o);
  void Incrementa(const TRectIGd& o) { Crece_Incluyendo(o); }
  void Inflate(double dx, double dy) {
    left -= dx;
    right += dx;
    top -= dy;
    bottom += dy;
  }
  void MultiplicatePor(double f) { left *= f; right *= f; bottom *= f; top *= f; }
  bool Touches(const TRectIGd& o) const;
  bool Touches(const TRectIGf& o) const;
  // (x min, y min), (x max, y min), (x max, y max), (x min, y max).
  void Exporta_Perimetro(vector2D* pts) const;
  // Edges in the order y max, y min, x min, x max; the first point met goes
  // to first, every later one to second. Gives the number of edges met.
  int CalcInterseccion(const vector2D& p, const vector2D& q, vector2D& first, vector2D& second) const;
};

bool Interseccion_Rect(const TRectIGd& a, const TRectIGd& b, TRectIGd& out);

// Screen-like: left, right, top, bottom with top <= bottom.
struct TRectIGd_ydown {
  double left = 0, right = 0, top = 0, bottom = 0;
  TRectIGd_ydown() {}
  TRectIGd_ydown(double l, double t, double r, double b) : left(l), right(r), top(t), bottom(b) {}
  void Crece_Incluyendo(const vector2D& p);
  // Each side rounded with RoundInt.
  void Rect_Excrito(TRectIG& out) const;
};

// Same layout as TRectIGd; containment of single-precision points.
struct TRectIGf {
  double left = 0, right = 0, bottom = 0, top = 0;
  TRectIGf() {}
  TRectIGf(double l, double t, double r, double b) : left(l), right(r), bottom(b), top(t) {}
  bool Contains(const vector2Df& p) const { return left < p.x && p.x < right && top < p.y && p.y < bottom; }
};

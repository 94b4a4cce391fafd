#include <algorithm>
#include <cmath>
#include <numbers>

#include "foundation/drawing/idc.h"
#include "foundation/drawing/idcopengl.h"
#include "foundation/maths/polilinea.h"

namespace gdi = platform::gdi;

namespace {

// Render mode of filled polygons on the 3D back end.
constexpr EModoRenderObjs kRenderRelleno = static_cast<EModoRenderObjs>(2);

// The square GDI's circles are inscribed in, computed in single precision.
TRectIG CuadradoCirculo(const TPointIG& c, float r) {
  const float x = float(c.x), y = float(c.y);
  return TRectIG(int(x - r), int(y - r), int(x + r), int(y + r));
}

// The ticks and dashes of the composite pen styles 8 to 11 along the
// polyline: style 8 every second piece of the centre line, 11 ticks of
// length w on one side, the others ticks of length 2w across.
void PintaTraves(int style, IDC& dc, const TPointIG* pts, int n, int w, const TColorIG& colour, int t) {
  const double spacing = std::max(20, w);
  for (int i = 1; i < n; i++) {
    const vector2D d(double(pts[i].x) - pts[i - 1].x, double(pts[i].y) - pts[i - 1].y);
    if (!(std::fabs(d.x) > spacing || std::fabs(d.y) > spacing)) continue;
    dc.SetPen(colour, t, 0);
    const double length = d.norma();
    const int k = std::min(int(length / spacing), 100);
    const vector2D step = d / k;
    const vector2D u = d.perpendicular() * (w / length);
    vector2D cur(pts[i - 1].x, pts[i - 1].y);
    vector2D prev = cur;
    bool toggle = false;
    for (int j = 0; j < k; j++) {
      if (style == 8) {
        if (toggle) dc.Line(TPointIG(prev), TPointIG(cur));
      } else if (style == 11) {
        dc.Line(TPointIG(cur), TPointIG(cur - u));
      } else {
        dc.Line(TPointIG(cur + u), TPointIG(cur - u));
      }
      prev = cur;
      cur += step;
      toggle = !toggle;
    }
  }
}

bool DentroCuadrado2000(const vector2D& p) { return p.x >= 0 && p.x < 2000 && p.y >= 0 && p.y < 2000; }

// A scratch buffer that grows to the request plus 10 and never shrinks.
template <typename T>
T* CreceBuffer(T*& buffer, int& capacity, int n) {
  if (buffer && capacity < n) {
    delete[] buffer;
    buffer = nullptr;
  }
  if (!buffer) {
    buffer = new T[n + 10];
    capacity = n + 10;
  }
  return buffer;
}

}  // namespace

// ---- pixels -------------------------------------------------------------------------

void IDC::SetPixel(const TPointIG& p, const TColorIG& colour) {
  if (UsandoOpenGL())
    idc_opengl->SetPixel(p.x, p.y, colour);
  else if (rasterizer)
    rasterizer->SetPixel(p, TransformColor16(colour));
  else
    gdi::SetPixel(Obten_hdc(), p.x, p.y, ToColorRef(colour));
}

void IDC::SetPixel(int x, int y, const TColorIG& colour, int alpha) {
  if (UsandoOpenGL())
    idc_opengl->SetPixelA(x, y, colour, alpha);
  else if (rasterizer)
    rasterizer->SetPixelAlpha(TPointIG(x, y), TransformColor16(colour), alpha & 0xFF);
  else
    gdi::SetPixel(Obten_hdc(), x, y, ToColorRef(colour));
}

TColorIG IDC::GetPixel(const TPointIG& p) {
  if (rasterizer) {
    const uint32_t v = rasterizer->GetPixel(p);
    return TColorIG((v & 0xFFu) << 16 | (v & 0xFF00u) | (v >> 16 & 0xFFu));
  }
  return TColorIG(gdi::GetPixel(Obten_hdc(), p.x, p.y));
}

// ---- lines and the current position ------------------------------------------------------

void IDC::Line(const TPointIG& a, const TPointIG& b, int cap) {
  if (UsandoIDC3D()) {
    idc3D->Line(vector3D(a.x, a.y, 0), vector3D(b.x, b.y, 0));
    currentPos = b;
  } else if (rasterizer) {
    rasterizer->Line(a, b, cap);
    currentPos = b;
  } else {
    HDC dc = Obten_hdc();
    gdi::MoveToEx(dc, a.x, a.y, nullptr);
    gdi::LineTo(dc, b.x, b.y);
  }
}

void IDC::Line(const vector2D& a, const vector2D& b) {
  if (UsandoOpenGL()) {
    idc_opengl->Line(vector3D(a.x, a.y, 0), vector3D(b.x, b.y, 0));
    currentPos = TPointIG(b);
    return;
  }
  Line(TPointIG(a), TPointIG(b), 0);
}

void IDC::MoveTo(const TPointIG& p) {
  // The back end LineTo draws from this position.
  if (UsandoIDC3D() || rasterizer)
    currentPos = p;
  else
    gdi::MoveToEx(Obten_hdc(), p.x, p.y, nullptr);
}

void IDC::MoveTo(const vector2D& p) { MoveTo(TPointIG(p)); }

void IDC::LineTo(const TPointIG& p) {
  if (UsandoIDC3D()) {
    const TPointIG segment[2] = {currentPos, p};
    idc3D->Polyline_Adv(segment, 2, nullptr, false);
    currentPos = p;
  } else if (rasterizer) {
    rasterizer->Line(currentPos, p, 0);
    currentPos = p;
  } else {
    gdi::LineTo(Obten_hdc(), p.x, p.y);
  }
}

void IDC::LineTo(const vector2D& p) { gdi::LineTo(Obten_hdc(), int(p.x), int(p.y)); }

void IDC::Cruz(const TPointIG& p, int s) {
  Line(p.x - s, p.y, p.x + s, p.y);
  Line(p.x, p.y - s, p.x, p.y + s);
}

void IDC::LineTo16(const vector2D& p) {
  const vector2D c = pos16;
  if (p.Escala16bits() && c.Escala16bits()) {
    Line(c, p);
  } else {
    // Beyond GDI's 16-bit range only the part inside a fixed square is drawn.
    TPoliLinea2D square;
    square.Anyade(vector2D(0, 0));
    square.Anyade(vector2D(0, 2000));
    square.Anyade(vector2D(2000, 2000));
    square.Anyade(vector2D(2000, 0));
    square.Anyade(vector2D(0, 0));
    segmento2D s;
    s.SetExtremos(c, p);
    vector2D x1, x2;
    const int crossings = square.Interseccion2(s, x1, x2);
    if (crossings == 2) {
      MoveTo(x1);
      LineTo(TPointIG(x2));
    } else if (crossings == 1) {
      const bool cInside = DentroCuadrado2000(c), pInside = DentroCuadrado2000(p);
      if (!cInside && pInside) {
        MoveTo(x1);
        LineTo(TPointIG(p));
      } else if (cInside && !pInside) {
        MoveTo(c);
        LineTo(TPointIG(x1));
      }
    }
  }
  pos16 = p;
}

// ---- polylines ------------------------------------------------------------------------------

void IDC::PolylineDIR(const TPointIG* pts, int n, const TColorIG* colours, bool aa) {
  if (UsandoIDC3D()) {
    idc3D->Polyline_Adv(pts, n, colours, aa);
    return;
  }
  if (rasterizer) {
    if (n < 1) return;
    if (colours) {
      // The per-point colours pass through the rasterizer's pen; it gets
      // the context's pen back, or the pen cache would leave the last point's
      // colour in force for the next line.
      const TColorIG pen = rasterizer->raw_pen_colour;
      rasterizer->SetPenColor(colours[0]);
      rasterizer->Polyline(pts, n, false, colours);
      rasterizer->SetPenColor(pen);
    } else if (aa) {
      rasterizer->PolylineAA(pts, n, false);
    } else {
      rasterizer->Polyline(pts, n, false, nullptr);
    }
    return;
  }
  gdi::Polyline(Obten_hdc(), GdiPoints(pts, n), n);
}

void IDC::Polyline(const TPointIG* pts, int n, const TColorIG* colours, int width, bool aa) {
  if (n < 2) return;
  const int style = penStyleEx;
  const int w = width;
  if (style >= 6 && (style == 9 || style == 11 || w > 2)) {
    const TColorIG inner = brushColour, casing = penColour;
    const int t = style == 8 ? int(w / 1.5) : w / 4;
    if (style == 9 || style == 11) {
      penWidth = -1;  // made anew even when it matches the recorded pen
      SetPen(casing, w / 3, 0);
      PolylineDIR(pts, n, nullptr, aa);
      PintaTraves(style, *this, pts, n, w, casing, t);
    } else {
      SetPen(casing, w, 0);
      PolylineDIR(pts, n, nullptr, aa);
      const int innerWidth = style == 6 ? std::max(w / 2, w - 3) : style == 7 ? w / 4 : w / 2;
      SetPen(inner, innerWidth, 0);
      PolylineDIR(pts, n, nullptr, aa);
      if (style == 8 || style == 10) PintaTraves(style, *this, pts, n, w, casing, t);
    }
    penStyleEx = style;
    return;
  }
  if (colours && !rasterizer && !UsandoOpenGL()) {
    // GDI has no per-point colours: one pen a segment, coloured by its end.
    MoveTo(pts[0]);
    for (int i = 1; i < n; i++) {
      SetPen(colours[i], w, 0);
      LineTo(pts[i]);
    }
    return;
  }
  PolylineDIR(pts, n, colours, aa);
}

void IDC::PolyPolyline(const TPointIG* pts, const int* counts, int k) {
  int offset = 0;
  for (int i = 0; i < k; i++) {
    Polyline(pts + offset, counts[i], nullptr, 1, false);
    offset += counts[i];
  }
}

// ---- filled shapes --------------------------------------------------------------------------

bool IDC::Polygon(const TPointIG* pts, int n, bool aa) {
  if (UsandoIDC3D()) {
    idc3D->Polygon(pts, n, nullptr, kRenderRelleno, aa);
    return true;
  }
  if (rasterizer && usar_poligonos_qor) return aa ? rasterizer->PolygonAA(pts, n) : rasterizer->Polygon(pts, n);
  gdi::Polygon(Obten_hdc(), GdiPoints(pts, n), n);
  return true;
}

int IDC::PolyPolygon(const TPointIG* pts, const int* counts, int k) {
  if (UsandoOpenGL()) return 0;
  if (rasterizer && usar_poligonos_qor) return rasterizer->PolyPolygon(pts, counts, k) ? 1 : 0;
  int total = 0;
  for (int i = 0; i < k; i++) total += std::max(counts[i], 0);
  if (gdi::PolyPolygon(Obten_hdc(), GdiPoints(pts, total), counts, k)) return 1;
  return int(gdi::GetLastError()) + 1;
}

void IDC::Triangle(TPointIG a, TPointIG b, TPointIG c) {
  const TPointIG pts[4] = {a, b, c, a};
  Polygon(pts, 4, false);
}

void IDC::Circle(const TPointIG& centre, float r) {
  if (UsandoOpenGL()) {
    const int count = SetBufferPointsCircle(centre, int(r), -1);
    Polyline(bufferPoints, count, nullptr, 1, false);
  } else if (rasterizer) {
    rasterizer->Circle(centre, int(r));
  } else {
    const TRectIG sq = CuadradoCirculo(centre, r);
    gdi::Arc(Obten_hdc(), sq.left, sq.top, sq.right, sq.bottom, sq.right, centre.y, sq.right, centre.y);
  }
}

void IDC::CircleSolid(const TPointIG& centre, float r, bool aa) {
  if (r <= 1) return;
  if (UsandoIDC3D()) {
    const int count = SetBufferPointsCircle(centre, int(r), -1);
    Polygon(bufferPoints, count, aa);
  } else if (rasterizer) {
    if (aa)
      rasterizer->CircleSolidAA(centre, int(r));
    else
      rasterizer->CircleSolid(centre, int(r));
  } else {
    const TRectIG sq = CuadradoCirculo(centre, r);
    gdi::Ellipse(Obten_hdc(), sq.left, sq.top, sq.right, sq.bottom);
  }
}

void IDC::Elipse(const TRectIG& r, bool filled) {
  const TPointIG centre = r.Centro();
  const int rx = r.Width() / 2, ry = r.Height() / 2;
  if (UsandoIDC3D()) {
    const int count = SetBufferPointsCircle(centre, rx, ry);
    if (filled)
      Polygon(bufferPoints, count, false);
    else
      Polyline(bufferPoints, count, nullptr, 1, false);
  }
  if (rasterizer) rasterizer->EllipseSolid(centre, rx, ry, filled);
}

void IDC::Rectangle(const TRectIG& r) {
  if (UsandoIDC3D())
    idc3D->Rectangle(r, nullptr);
  else if (rasterizer)
    rasterizer->Rectangle(r);
  else
    gdi::Rectangle(Obten_hdc(), r.left, r.top, r.right, r.bottom);
}

void IDC::Rectangle_Vacio(const TRectIG& r) {
  const TPointIG pts[5] = {r.TopLeft(), r.TopRight(), r.BottomRight(), r.BottomLeft(), r.TopLeft()};
  Polyline(pts, 5, nullptr, 1, false);
}

void IDC::Rectangle_Arrodonit(const TRectIG& r, int radius) {
  if (UsandoIDC3D())
    idc3D->Rectangle_Arrodonit(r, radius);
  else if (rasterizer)
    rasterizer->Rectangle_Arrodonit(r, radius);
  else
    gdi::RoundRect(Obten_hdc(), r.left, r.top, r.right, r.bottom, radius, radius);
}

void IDC::Rectangle_Arrodonit_Vacio(const TRectIG& r, int radius) {
  if (UsandoOpenGL()) {
    Rectangle_Vacio(r);
  } else if (rasterizer) {
    rasterizer->Rectangle_Arrodonit_Vacio(r, radius);
  } else {
    HDC dc = Obten_hdc();
    HBRUSH previous = gdi::SelectObject(dc, gdi::GetStockBrush(gdi::NULL_BRUSH));
    gdi::RoundRect(dc, r.left, r.top, r.right, r.bottom, radius, radius);
    if (previous) gdi::SelectObject(dc, previous);
  }
}

void IDC::PintaX(const TRectIG& r) {
  Line(r.TopLeft(), r.BottomRight(), 0);
  Line(r.TopRight(), r.BottomLeft(), 0);
}

// ---- arcs: GDI on every back end -------------------------------------------------------------

void IDC::Arc(const TRectIG& r, const TPointIG& start, const TPointIG& end) {
  gdi::Arc(Obten_hdc(), r.left, r.top, r.right, r.bottom, start.x, start.y, end.x, end.y);
}

void IDC::Arco_Centro_2p(const TPointIG& centre, const TPointIG& p1, const TPointIG& p2) {
  const int64_t dx = int64_t(centre.x) - p1.x, dy = int64_t(centre.y) - p1.y;
  const int r = int(std::sqrt(double(dx * dx + dy * dy)));
  Arc(TRectIG(centre.x - r, centre.y - r, centre.x + r, centre.y + r), p1, p2);
}

void IDC::Arco_Centro_radio_2p(const TPointIG& centre, float r, const TPointIG& p1, const TPointIG& p2) {
  const int k = int(1 + r);
  Arc(TRectIG(centre.x - k, centre.y - k, centre.x + k, centre.y + k), p1, p2);
}

// ---- shared buffers -----------------------------------------------------------------------

TPointIG* IDC::SetBufferPoints(int n) { return CreceBuffer(bufferPoints, bufferPointsMax, n); }

vector3D* IDC::SetBufferPointsW(int n) { return CreceBuffer(bufferW, bufferWMax, n); }

char* IDC::SetBufferAuxW(int n) { return CreceBuffer(bufferAux, bufferAuxMax, n); }

const gdi::GdiPoint* IDC::GdiPoints(const TPointIG* pts, int n) {
  if (n <= 0) return nullptr;
  gdi::GdiPoint* out = CreceBuffer(gdiPoints, gdiPointsMax, n);
  for (int i = 0; i < n; i++) out[i] = gdi::GdiPoint{pts[i].x, pts[i].y};
  return out;
}

int IDC::SetBufferPointsCircle(const TPointIG& centre, int rx, int ry) {
  const int m = rx <= 7 ? 8 : rx <= 15 ? 16 : rx <= 300 ? 32 : rx <= 600 ? 128 : 256;
  if (ry <= 0) ry = rx;
  TPointIG* pts = SetBufferPoints(m + 1);
  for (int i = 0; i <= m; i++) {
    const double angle = 2 * std::numbers::pi * i / m;
    pts[i] = TPointIG(centre.x + int(rx * std::cos(angle)), centre.y + int(ry * std::sin(angle)));
  }
  return m + 1;
}

bool IDC::Punto_Visible(TPointIG& p, float r) const {
  const float x = float(p.x), y = float(p.y);
  return x + r >= 0 && y + r >= 0 && x - r <= clientWidth && y - r <= clientHeight;
}

// ---- clearing -------------------------------------------------------------------------------

void IDC::Clear(const TColorIG& colour) {
  if (UsandoIDC3D()) {
    if (!clipRect.EsVacio()) {
      SetBrush(colour);
      SetPen(colour, 1, 0);
      Rectangle(clipRect);
    } else if (idc3D->stereoEye != 2) {
      // The right eye of a stereo pair draws over the left one's clear.
      idc3D->SetClearColor(colour);
    }
    return;
  }
  if (rasterizer) {
    rasterizer->Clear(colour);
    return;
  }
  Borra_Fondo(colour);
}

void IDC::Borra_Fondo(const TColorIG& colour) {
  SetBrush(colour);
  SetPen(colour, 1, 0);
  Rectangle(GetClientRect());
}

int IDC::GetTriangsPainted() const { return idc_opengl ? idc_opengl->GetTriangsPainted() : -1; }

// Arrows, dimension lines, gradients and translucent shapes: composite
// primitives of the drawing context, each routed at the moment of the call
// to the 3D back end, the software rasterizer or GDI.
#include <algorithm>
#include <cmath>

#include "foundation/bitmaps/bitmapig.h"
#include "foundation/bitmaps/dib.h"
#include "foundation/bitmaps/linestyles.h"
#include "foundation/drawing/idc.h"
#include "foundation/drawing/idcopengl.h"
#include "foundation/drawing/imagenig.h"
#include "platform/gl/wgl.h"

namespace gdi = platform::gdi;

namespace {

// The heads of a double arrow open this far each side of the shaft.
constexpr float kAperturaDobleFlecha = 0.25f;
// TA_BOTTOM | TA_CENTER: a dimension's label stands on its line.
constexpr int kAlineacionCota = 14;
// Blit flag: the pattern is painted in the colour of the record.
constexpr int kBlitEnColorArrows = 0x40;

// The brush colour with the opacity as its top byte: how the 3D back end
// takes a translucent colour.
TColorIG ColorTranslucidoArrows(const TColorIG& brush, int alpha) {
  return TColorIG((uint32_t(alpha) & 0xFFu) << 24 | (brush.valor & 0xFFFFFFu));
}

// Blending on the 3D back end in the brush colour at an opacity strictly
// between the ends, for as long as it lives; at 0 and 255 the back end
// draws unblended in its current colour.
class TMezcla3DArrows {
 public:
  TMezcla3DArrows(IDCbase3D& back, const TColorIG& brush, int alpha) : back_(back), on_(alpha > 0 && alpha < 255) {
    if (!on_) return;
    back_.SetBlend(true);
    back_.SetColor(ColorTranslucidoArrows(brush, alpha));
  }
  ~TMezcla3DArrows() {
    if (on_) back_.SetBlend(false);
  }
  TMezcla3DArrows(const TMezcla3DArrows&) = delete;
  TMezcla3DArrows& operator=(const TMezcla3DArrows&) = delete;

 private:
  IDCbase3D& back_;
  bool on_;
};

// The part of `shape` inside the client area and the clip in force, filled
// with the brush colour at that opacity: a block of the colour blended by
// AlphaBlend through the part as clip region. False when no part is left.
bool MezclaRegionGdiArrows(IDC& dc, const TRegionIG& shape, int alpha) {
  // A shape GDI could not make (no points, a negative count) has no region:
  // the failed intersection must not leave the whole client area in place.
  TRegionIG part(dc.GetClientRect());
  if (part.Combinate_Con(part, shape, gdi::RGN_AND) == gdi::RGN_ERROR) return false;
  TRectIG clip;
  const bool clipped = dc.GetClipRect(clip);
  if (clipped) {
    const TRegionIG inClip(clip);
    part.Combinate_Con(part, inClip, gdi::RGN_AND);
  }
  TRectIG box;
  if (!part.GetRgnBox(box)) return false;
  dc.SelectClipRgn(part);
  const int w = box.Width(), h = box.Height();
  TImagenIG block;
  if (block.CreaCompatibleSiCambia(w, h, -1)) {
    IDCdir fill;  // gives its pen and brush back to the block before the block goes
    fill.Set_hDC(block.RetornaHDC());
    fill.SetBrush(dc.brushColour);
    fill.SetPen(dc.brushColour, 1, 0);
    fill.Rectangle(TRectIG(0, 0, w, h));
    dc.AlphaBlend_i(box, fill, TRectIG(0, 0, w, h), alpha);
  }
  // The clip rectangle in force comes back; clearing it would let
  // everything drawn after this spill over it.
  if (clipped)
    dc.SetClipRect();
  else
    dc.Fin_SelectClipRgn();
  return true;
}

}  // namespace

// ---- arrows ------------------------------------------------------------------------------

void IDC::Flecha(const TPointIG& from, const TPointIG& to, int size, int, bool filled, int mode, int tail,
                 float angle) {
  if (UsandoOpenGL()) size = int(size * idc_opengl->unidades_por_pixel);
  // In doubles: the difference of two far pixels does not fit an int.
  const double dx = double(to.x) - from.x, dy = double(to.y) - from.y;
  if (dx == 0 && dy == 0) return;
  const double theta = std::atan2(dy, dx);
  const float c = float(std::cos(theta)), s = float(std::sin(theta));
  TPointIG tip = to;
  if (mode == 0) {
    TPointIG end = to;
    // A filled head covers the shaft's last half head.
    if (filled) end = TPointIG(RoundInt(to.x - (size / 2.0) * c), RoundInt(to.y - (size / 2.0) * s));
    Line(from, end, 0);
  } else {
    const float o = mode == 1 ? (float(std::sqrt(dx * dx + dy * dy)) - float(size)) / 2 : float(-(size / 2));
    tip = TPointIG(int(float(tip.x) - o * c), int(float(tip.y) - o * s));
    if (tail > 0) {
      const float length = std::min(float(size + tail), o);
      Line(tip, TPointIG(int(float(tip.x) - length * c), int(float(tip.y) - length * s)), 0);
    }
  }
  const TPointIG p1(int(float(tip.x) + float(-size * std::cos(theta + angle))),
                    int(float(tip.y) + float(-size * std::sin(theta + angle))));
  const float right = float(theta) - angle;
  const TPointIG p2(int(float(tip.x) - float(size) * std::cos(right)),
                    int(float(tip.y) - float(size) * std::sin(right)));
  if (filled) {
    const TPointIG head[3] = {tip, p1, p2};
    Polygon(head, 3, true);
    return;
  }
  MoveTo(tip);
  LineTo(p1);
  MoveTo(tip);
  LineTo(p2);
}

void IDC::DobleFlecha(const TPointIG& a, const TPointIG& b, int size, int width, bool filled) {
  Flecha(a, b, size, width, filled, 0, -1, kAperturaDobleFlecha);
  Flecha(b, a, size, width, filled, 0, -1, kAperturaDobleFlecha);
}

// ---- dimension lines ---------------------------------------------------------------------

void IDC::CotaLineal(const TPointIG& a, const TPointIG& b, int size, int width, bool filled, const char* text,
                     int offset, bool side) {
  const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
  const double length = std::sqrt(dy * dy + dx * dx);
  if (length <= 0.1) return;
  // The perpendicular (dy, -dx) points left of a→b on a y-down screen.
  const double k = offset / length;
  TPointIG n(int(dy * k), int(-dx * k));
  if (!side) n = TPointIG(-n.x, -n.y);
  const TPointIG a2 = a + n, b2 = b + n;
  DobleFlecha(a2, b2, size, width, filled);
  Line(a, a2, 0);
  Line(b, b2, 0);
  SetTextAlign(kAlineacionCota);
  TextOutA(int((double(a2.x) + b2.x) * 0.5), int((double(a2.y) + b2.y) * 0.5), text);
}

void IDC::CotaCircular(const TPointIG& centre, float radius, float a1, float a2, const char*) {
  // Unit steps from the centre: only their direction matters to the arc.
  const TPointIG p1(int(float(centre.x) + std::cos(a1)), int(float(centre.y) - std::sin(a1)));
  const TPointIG p2(int(float(centre.x) + std::cos(a2)), int(float(centre.y) - std::sin(a2)));
  Arco_Centro_radio_2p(centre, radius, p1, p2);
}

// ---- translucent shapes ------------------------------------------------------------------

void IDC::LineAlpha(int x1, int y1, int x2, int y2, int alpha) {
  if (UsandoIDC3D() || !rasterizer) return;
  rasterizer->LineAlpha(TPointIG(x1, y1), TPointIG(x2, y2), alpha);
}

void IDC::RectangleA(const TRectIG& r, int alpha) {
  if (UsandoIDC3D()) {
    const TColorIG colour = ColorTranslucidoArrows(brushColour, alpha);
    idc3D->Rectangle(r, &colour);
  } else if (rasterizer) {
    rasterizer->RectangleA(r, alpha);
  }
}

void IDC::Rectangle_Arrodonit_Alpha(const TRectIG& r, int radius, int alpha) {
  if (UsandoIDC3D() || !rasterizer) return;
  rasterizer->Rectangle_Arrodonit_Alpha(r, radius, alpha);
}

bool IDC::AlphaBlend_Polygon_i(const TPointIG* pts, int n, int alpha, unsigned char* pattern, bool flag) {
  if (UsandoIDC3D()) {
    const TMezcla3DArrows blend(*idc3D, brushColour, alpha);
    idc3D->Polygon_Adv(pts, n, nullptr, 0, pattern, flag);
    return true;
  }
  if (rasterizer && usar_poligonos_qor) {
    if (alpha == 255) alpha = 0;
    return rasterizer->PolygonAlpha(pts, n, alpha & 0xF8);
  }
  if (!AlphaBlend_Enabled()) {
    Polyline(pts, n, nullptr, 1, false);
    return true;
  }
  const TRegionIG shape(pts, n);
  return MezclaRegionGdiArrows(*this, shape, alpha);
}

void IDC::AlphaBlend_PolyPolygon_i(const TPointIG* pts, const int* counts, int k, int alpha) {
  if (UsandoIDC3D()) return;
  if (rasterizer && usar_poligonos_qor) {
    rasterizer->PolyPolygonAlpha(pts, counts, k, alpha);
    return;
  }
  if (!AlphaBlend_Enabled()) {
    PolyPolyline(pts, counts, k);
    return;
  }
  const TRegionIG shape(pts, counts, k);
  MezclaRegionGdiArrows(*this, shape, alpha);
}

void IDC::AlphaBlend_Polygon_Teselado(short* vertices, short* second, int n, int alpha, bool flag) {
  if (!UsandoOpenGL()) return;
  const TMezcla3DArrows blend(*idc_opengl, brushColour, alpha);
  if (second)
    idc_opengl->DrawTriangles_sh_tsh(vertices, n, GL_TRIANGLES, 3, second, flag);
  else
    idc_opengl->DrawTriangles_sh(vertices, n, GL_TRIANGLES, 3, flag);
}

// ---- gradients ---------------------------------------------------------------------------

bool IDC::Gradient_Fill_Enabled() { return true; }

bool IDC::Gradient_Fill(gdi::TRIVERTEX* vertices, unsigned long nVertices, void* mesh, unsigned long nMesh,
                        unsigned long mode) {
  if (!Gradient_Fill_Enabled()) return false;
  return gdi::GradientFill(Obten_hdc(), vertices, unsigned(nVertices), mesh, unsigned(nMesh), uint32_t(mode));
}

void IDC::RectangleGradient(const TRectIG& r, bool flag, const TColorIG& c1, const TColorIG& c2) {
  if (UsandoOpenGL()) {
    // Ints: a side 32768 pixels away would wrap round as a short.
    const int corners[12] = {r.left, r.top, 0, r.right, r.top, 0, r.right, r.bottom, 0, r.left, r.bottom, 0};
    const TColorIG colours[4] = {c1, c1, c2, c2};
    idc_opengl->DrawElementsV_c(corners, GL_INT, colours, 4, GL_TRIANGLE_FAN);
    return;
  }
  if (rasterizer) {
    rasterizer->RectangleGradient(r, flag, c1, c2);
    return;
  }
  const int h = r.Height();
  for (int i = 0; i < h; i++) {
    const float t = float(i) / float(h);
    auto mix = [t](int a, int b) { return int(float(a) * (1 - t) + float(b) * t); };
    SetPen(TColorIG(mix(c1.Red(), c2.Red()), mix(c1.Green(), c2.Green()), mix(c1.Blue(), c2.Blue())), 1, 0);
    Line(r.left, r.top + i, r.right, r.top + i);
  }
}

// ---- patterned lines ---------------------------------------------------------------------

void IDC::LineHorizBmp(TPointIG* pts, int style, TDibIG* pattern) {
  if (style >= 7) {
    if (!pattern) pattern = GetStandardIDCStyles()->GetDibLineStyleId(style, penWidth);
  } else if (!UsandoOpenGL()) {
    pattern = nullptr;
  }
  if (!pattern) {
    Polyline(pts, 2, nullptr, penWidth, false);
    return;
  }
  TRectIG band(pts[0].x, pts[0].y, pts[1].x, pts[0].y);
  band.Inflate(0, penWidth / 2);
  TRectIG clip = band;
  clip.Inflate(0, 1);
  PushClipRect(clip);
  const TRectIG src = pattern->Rect();
  // The pattern's height spans the pen's width; its columns keep their aspect.
  const float scale = float(penWidth) / float(src.Height());
  const int tile = std::max(int(float(src.Width()) * scale), 1);
  for (int x = band.left; x < band.right; x += tile) {
    TRectIG piece(x, band.top, x + tile, band.bottom);
    if (band.top == band.bottom) piece.bottom = piece.top + 1;
    TAdvStetchDIBitsData params;
    params.flags = kBlitEnColorArrows;
    params.colour = penColour;
    StretchDIBits_Adv(piece, src, *pattern, &params);
  }
  PopClipRect();
}

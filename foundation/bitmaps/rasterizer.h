#pragma once
// The software rasterizer: draws into a block of 32-bit pixels that it does
// not own. A pixel reads 0xAARRGGBB as an integer (in memory blue, green,
// red, alpha); a TColorIG reads 0xAABBGGRR, so colours are converted with
// TransformColor16 before they reach the buffer.
//
// All drawing state lives in the rasterizer itself (nothing is
// process-wide), so separate rasterizers may paint on separate threads. One
// rasterizer is still used by one thread at a time.

#include <cstdint>
#include <vector>

#include "foundation/bitmaps/colour.h"
#include "foundation/maths/matrices.h"
#include "foundation/maths/rect_ig.h"

class TRasterizerQOR;
class TRasterizerQOR16;
class TRasterizerQOR16s;

// A solid colour prepared for blending. The products are kept unsigned:
// alpha × (colour AND 0xFF0000) does not fit a signed 32-bit value.
struct TColor16PMAsh {
  uint32_t r = 0, g = 0, b = 0;  // alpha × channel in place (or the channel when half)
  uint8_t alpha = 0;             // opacity
  uint8_t inverse = 255;         // 255 − alpha
  bool half = false;             // alpha 127 or 128: averaged instead
};

// Alpha profile of the soft pens 1240 to 1242 across the line's width.
struct TAdvPenData {
  int count = 0;
  uint8_t alpha[32] = {};
  int inverse[32] = {};
  TColor16PMAsh colour[32];
  // style 1241 fades over half the width; any other value (−1 = default)
  // gives the symmetric profile.
  void CreaDegradadoAlpha(uint32_t pixelColour, int n, int style);
};

// Arguments of a fast blit row writer.
struct TDataFunc_BltLine {
  TRasterizerQOR16* dst = nullptr;
  const TRasterizerQOR* src = nullptr;
  const uint8_t* mask = nullptr;  // or the sentinel kMaskAlpha32
  int x0 = 0, x1 = 0, y = 0;      // destination, x1 exclusive
  int64_t dsx = 0, dsy = 0;       // source steps per destination pixel
  int bilinear_shift = 8, shift = 16;
  int64_t sx = 0, sy = 0;  // source position before the first pixel
  int64_t row_step = 0;
  int64_t xmin = 0, xmax = 0, ymin = 0, ymax = 0;  // fixed point, inclusive
  bool global_alpha = false;
  int alpha = 255;
  bool bilinear = false, mask_source = false;
};
using TFunc_BltLine = void (*)(TDataFunc_BltLine&);

class TRasterizerQOR16 {
 public:
  // Brush pattern value that fills nothing.
  static const uint8_t* const kBrushHollow;
  // Mask value that stands for "use the source's own alpha".
  static const uint8_t* const kMaskAlpha32;

  TRasterizerQOR16();
  virtual ~TRasterizerQOR16();
  TRasterizerQOR16(const TRasterizerQOR16&) = delete;
  TRasterizerQOR16& operator=(const TRasterizerQOR16&) = delete;

  // ---- binding and geometry ----
  void Init16(int w, int h, int formatTag, void* bits);
  void SetOrigin(int x, int y);
  TPointIG GetOrigin() const { return {origin_x, origin_y}; }
  void SelectClipRect(const TRectIG& r);
  void Fin_SelectClipRect();
  TRectIG GetClientRect() const { return {0, 0, width, height}; }
  uint32_t* GetBits() const { return origin_pixels; }
  static int GET_BPP() { return 32; }
  uint32_t* GetShPtr(int x, int y) const { return origin_pixels + (int64_t(y) * stride + x); }
  // The pixel, or the dummy pixel when the index lies outside the buffer.
  uint32_t* GetShPtrB(int x, int y);
  uint32_t* GetShPtrPreYM_B(int x, int64_t rowOffset);
  int* SetBufferAuxInt(int n);

  // ---- colours and modes ----
  static uint32_t TransformColor16(TColorIG c) {
    return (c.valor & 0xFFu) << 16 | (c.valor & 0xFF00u) | (c.valor >> 16 & 0xFFu);
  }
  static uint32_t TransformColor16a(TColorIG c) { return TransformColor16(c) | (c.valor & 0xFF000000u); }
  // Alpha byte of a pen or brush colour: 0 opaque, else the opacity.
  static int NormalizaAlpha(int a);
  void SetPenColor(const TColorIG& c);
  void SetNextPenColorProgesive(const TColorIG& c);
  void SetBrushColor(const TColorIG& c);
  void SetTextColor(const TColorIG& c, bool asMask);
  void SetBkColor(const TColorIG& c) { bk_colour = TransformColor16(c); }
  void SetBKTransparent(bool b) { bk_transparent = b; }
  void SetBrushOrg(const TPointIG& p) { brush_org = p; }
  void SetBrushPattern(const uint8_t* p) { brush_pattern = p; }
  bool SetHalftoneMode(bool b) {
    halftone = b;
    return true;
  }
  bool SetStencilMode(int m) {
    stencil_mode = m;
    return true;
  }
  int GetStencilMode() const { return stencil_mode; }
  void SetLineWidth(int w);
  void SetAlpha_Background(int a) { alpha_background = uint32_t(a) << 24; }

  // ---- pixels (inside the clip in force only) ----
  void SetPixel(const TPointIG& p);
  void SetPixel(const TPointIG& p, uint32_t value);
  void SetPixelAlpha(const TPointIG& p, uint32_t value, int alpha);
  void SetPixelAlpha_s(const TPointIG& p);
  uint32_t GetPixel(const TPointIG& p) const;
  void Clear(const TColorIG& c) { Clear16(TransformColor16(c)); }
  void Clear16(uint32_t value);

  virtual void Rectangle(const TRectIG&) {}
  virtual void Rectangle(const TRectIG&, uint32_t) {}

  // ---- blend helpers on pixel values ----
  static uint32_t AlphaFuncPreM2(uint32_t dst, uint32_t src, int t);
  static uint32_t PreMultM2(uint32_t c, int a);
  static uint32_t AlphaFuncM2(uint32_t src, uint32_t dst, int a);
  static uint32_t MultFuncM2(uint32_t src, uint32_t dst);
  static void MultiplicaColorAlpha(uint32_t colour, int alpha, TColor16PMAsh& pm);
  static uint32_t AlphaFuncPreM3(uint32_t dst, const TColor16PMAsh& pm);

  // ---- blits (rasterizer_blits.cpp) ----
  // False when the source has no pixels or a rectangle is empty. A
  // destination given right to left or bottom to top mirrors the image.
  bool Blt(const TRectIG& dst, const TRectIG& src, const TRasterizerQOR& source, const uint8_t* mask);
  // m maps source pixels to destination pixels. alpha: 255 none, 257
  // multiply, else a global opacity.
  bool BltMatrix(const TRectIG& dst, const TRectIG& src, const TRasterizerQOR& source, const TMatriz3& m,
                 const uint8_t* mask, int alpha);
  // M maps destination pixels to the source; both rectangles are clipped in place.
  bool BltMatrix2(TRectIG& dst, TRectIG& src, const TRasterizerQOR& source, const TMatriz3int& M, const uint8_t* mask,
                  int alpha);
  static TFunc_BltLine GetFunc_BltLine(const TDataFunc_BltLine& d);

  // ---- state ----
  uint32_t* pixels = nullptr;
  uint32_t* origin_pixels = nullptr;
  int stride = 0;
  int64_t total_pixels = 0;
  int64_t pixels_after_origin = 0;
  int stencil_mode = 0;
  int* aux_buffer = nullptr;
  int aux_capacity = 0;
  int width = 0, height = 0;
  int origin_x = 0, origin_y = 0;
  int full_width = 0, full_height = 0;
  const TRectIG* clip = nullptr;
  const TRectIG* excluded = nullptr;
  TRectIG own_clip{0, 0, 0, 0};
  int format_tag = 0;
  uint32_t pen_colour = 0;
  uint32_t prev_pen_colour = 0;
  TColorIG raw_pen_colour = TColorIG(0u);
  uint32_t alpha_background = 0;
  int pen_alpha = 0;
  TColor16PMAsh pen_pm;
  uint8_t dash_mask = 0, dash_pattern = 0, dash_counter = 0, dash_shift = 0;
  bool gap_edges = false;
  TAdvPenData* adv_pen = nullptr;
  uint32_t brush_colour = 0xFFFFFF;
  TColorIG raw_brush_colour = TColorIG(0xFFFFFFu);
  int brush_alpha = 0;
  TColor16PMAsh brush_pm;
  const uint8_t* brush_pattern = nullptr;
  uint8_t cap_style = 2, join_style = 2;
  uint32_t text_colour = 0;
  uint32_t bk_colour = 0x0000FFFF;
  bool bk_transparent = false;
  bool text_as_mask = false;
  TPointIG brush_org{0, 0};
  int line_width = 1;
  int half_width = 0, back_half_width = 0, casing_inset = 0, casing_half_width = 0;
  int line_style = 0;
  bool halftone = true;
  bool progressive = false;
  uint32_t dummy_pixel = 0;
  uint32_t span_colour = 0;
  TColor16PMAsh span_pm;
  int span_style = 0;
  bool span_is_brush = false;
  // Box of the previous translucent thick line, so that the next one does
  // not blend twice over the joint.
  TRectIG prev_alpha_rect{0, 0, 0, 0};
  bool prev_alpha_valid = false;
  // The ellipse being drawn.
  TPointIG ellipse_centre{0, 0};
  bool ellipse_fill = false;

 protected:
  bool InClip(int x, int y) const { return x >= clip->left && x < clip->right && y >= clip->top && y < clip->bottom; }
};

// The shape rasterizer: spans, lines, polygons, circles, rectangles.
class TRasterizerQOR16s : public TRasterizerQOR16 {
 public:
  using TpLineDir = void (TRasterizerQOR16s::*)(int, int, int);

  TRasterizerQOR16s();

  void SetLineStyle(int style);

  // ---- spans (rasterizer.cpp) ----
  // Turn a span into inclusive ends inside the clip; false when nothing is left.
  bool ValidaXYHoriz(int& x0, int& x1, int y, bool inclusive) const;
  bool ValidaXYVert(int x, int& y0, int& y1, bool inclusive) const;
  void HorizLineDirs(int x0, int x1, int y, bool inclusive);
  void VertLineDirs(int x, int y0, int y1, bool inclusive);
  void TH_HorizLineDir(int x0, int x1, int y) { HorizLineDirs(x0, x1, y, false); }
  void TH_VertLineDir(int x, int y0, int y1) { VertLineDirs(x, y0, y1, false); }
  void TH_HorizLineDirAlphaPM(int x0, int x1, int y);
  void TH_VertLineDirAlphaPM(int x, int y0, int y1);
  void TH_HorizLineDirPenAdv(int x0, int x1, int y) { HorizLineDirAdvPen(x0, x1, y); }
  void TH_VertLineDirPenAdv(int x, int y0, int y1) { VertLineDirAdvPen(x, y0, y1); }
  void TH_LineDirNULL(int, int, int) {}
  void HorizLineDirAdvPen(int x0, int x1, int y);
  void VertLineDirAdvPen(int x, int y0, int y1);
  TpLineDir Calcula_pLineDir(bool horizontal, uint32_t colour, int alpha, const TColor16PMAsh* blend, bool isBrush,
                             int style);
  TpLineDir Calcula_pLineDir2(bool horizontal, uint32_t colour, int& alpha, bool isBrush, int style);
  void LineAlpha(const TPointIG& p, const TPointIG& q, int alpha);
  // The dash test of one step along a pen line; advances the counter.
  bool DashStep() {
    bool on = (dash_pattern >> ((dash_counter >> dash_shift) & dash_mask)) & 1;
    dash_counter++;
    return on;
  }

  // ---- lines (rasterizer_lines.cpp) ----
  int ClipLine(const TPointIG& p, const TPointIG& q, TPointIG& pc, TPointIG& qc, int& a, int& b, int inflate);
  static void ClipLineP2(const TRectIG& r, const TPointIG& fixed, TPointIG& moving, int& a, int& b);
  void CalculTrigWidths2(int adx, int ady, int& w1, int& w2) const;
  bool Calcula_Polygon_Segment(const TPointIG& a, const TPointIG& b, TPointIG* quad) const;
  bool Calculos_LineaTrap(const TPointIG& p0, int w0, const TPointIG& p1, int w1, int yScale, int minDist,
                          TPointIG* corners) const;
  void Line1(const TPointIG& p, const TPointIG& q, uint32_t colour);
  void Line(const TPointIG& p, const TPointIG& q, int roundStart);
  void HorizLine(int x0, int x1, int y);
  void VertLine(int x, int y0, int y1);
  void Line1AA(const TPointIG& p, const TPointIG& q, uint32_t colour, int thickness, int xMajor,
               const TPointIG* startExt = nullptr, const TPointIG* endExt = nullptr);
  void LineAA(const TPointIG& p, const TPointIG& q);
  void LineaTrapz(const TPointIG& p0, int w0, const TPointIG& p1, int w1, int yScale, bool antiAliased);
  void LineaTrapzAA(const TPointIG& p0, int w0, const TPointIG& p1, int w1);
  void Polyline(const TPointIG* pts, int n, bool closed, const TColorIG* colours = nullptr);
  void PolylineAA(const TPointIG* pts, int n, bool closed);
  void PolylineTrapz(const TPointIG* pts, const int* widths, int n, int yScale, bool antiAliased);
  void PolylineTrapzAA(const TPointIG* pts, const int* widths, int n);

  // ---- filled shapes (rasterizer_shapes.cpp) ----
  // 0 for no vertices, 2 when the polygon covered the whole buffer (filled
  // by clearing), else 1.
  int PolygonY(const TPointIG* pts, int n, uint32_t colour, bool antiAliased, int alpha);
  int PolygonX(const TPointIG* pts, int n, uint32_t colour, bool antiAliased, int alpha);
  int PolyPolygonY(const TPointIG* pts, const int* counts, int rings, uint32_t colour, int alpha);
  bool Polygon(const TPointIG* pts, int n) { return PolygonY(pts, n, brush_colour, false, 0) != 0; }
  bool Polygon(const TPointIG* pts, int n, uint32_t colour, bool antiAliased) {
    return PolygonY(pts, n, colour, antiAliased, 0) != 0;
  }
  bool PolygonAA(const TPointIG* pts, int n) { return n > 2 && Polygon(pts, n, brush_colour, true); }
  bool PolygonAlpha(const TPointIG* pts, int n, int alpha) { return PolygonY(pts, n, brush_colour, false, alpha) != 0; }
  bool PolyPolygon(const TPointIG* pts, const int* counts, int rings) {
    return PolyPolygonY(pts, counts, rings, brush_colour, 255) != 0;
  }
  bool PolyPolygonAlpha(const TPointIG* pts, const int* counts, int rings, int alpha) {
    return PolyPolygonY(pts, counts, rings, brush_colour, alpha) != 0;
  }
  void CircleSolid(const TPointIG& c, int r);
  void CircleSolidAA(const TPointIG& c, int r);
  void Circle(const TPointIG& c, int r);
  void CircleAA(const TPointIG& c, int r);
  void EllipseSolid(const TPointIG& c, int rx, int ry, bool filled);
  void Plot4EllipsePoints(int x, int y);
  void SetPixelFat(const TPointIG& p, uint32_t colour);
  void Rectangle(const TRectIG& r) override { Rectangle(r, brush_colour); }
  void Rectangle(const TRectIG& r, uint32_t value) override;
  void RectangleA(const TRectIG& r, int alpha);
  void Rectangle_Arrodonit(const TRectIG& r, int diameter);
  void Rectangle_Arrodonit_Alpha(const TRectIG& r, int diameter, int alpha);
  void Rectangle_Arrodonit_Vacio(const TRectIG& r, int diameter);
  void RectangleGradient(const TRectIG& r, bool horizontal, const TColorIG& top, const TColorIG& bottom);

  // Progressive inset of tapered cased lines, in 1/1024 pixel.
  int progressive_inset = 0;
  int progressive_step = 0;

 private:
  void CallSpan(TpLineDir f, int a, int b, int c) { (this->*f)(a, b, c); }
  // Circles and ellipses of radii far beyond any buffer, over the clip only.
  void BigEllipse(const TPointIG& centre, int64_t rx, int64_t ry, bool filled, uint32_t colour);
  // Edge slopes of the scan fills: 64-bit, since far vertices overflow 32.
  std::vector<int64_t> edge_slopes_;
};

// A read-only view of a source bitmap of 1, 4, 8, 16, 24 or 32 bits.
class TRasterizerQOR : public TRasterizerQOR16 {
 public:
  TRasterizerQOR();

  // False for a depth it cannot read, or a palette depth without palette.
  bool InitEx(int w, int h, int formatTag, void* bits, int bitsPerPixel, const uint32_t* palette, int paletteCount);
  bool InitExR16(const TRasterizerQOR16& other);
  // Reads the rows last to first, so that a bottom-up bitmap reads upright:
  // row 0 becomes the last row in memory. Answers how far that row lies
  // from the first, in index units (pixels, bytes at 24 bits), by which a
  // mask laid out as the pixels must move too. Called again, it undoes.
  int64_t ReverseRows();
  uint32_t GetColor16EXP(int64_t index) const;
  uint32_t GetColor24EXP(int64_t index) const;
  int GetAlphaEXP(int64_t index) const {
    return 255 - int(reinterpret_cast<const uint32_t*>(pixel_bytes)[index] >> 24);
  }
  int GetIndexColorEXP(int64_t index) const;
  // Bilinear sample at (x, y) in s fraction bits; for 32-bit sources the top
  // byte of the result is the transparency.
  uint32_t LeePixelBiLineal(int64_t x, int64_t y, int s, int64_t rowStep) const;
  // Offset of source row y, in the source's units.
  int64_t RowOffset(int64_t y) const { return y * stride; }

  int bits_per_pixel = 16;
  uint8_t* pixel_bytes = nullptr;
  uint8_t* pixel_bytes2 = nullptr;
  int pixel_step = 1;
  const uint32_t* palette = nullptr;
  int palette_count = 0;
  uint32_t palette_conv[256] = {};
};

#include "foundation/bitmaps/rasterizer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "foundation/bitmaps/linestyles.h"
#include "foundation/maths/vectors.h"

const uint8_t* const TRasterizerQOR16::kBrushHollow = reinterpret_cast<const uint8_t*>(~uintptr_t(0));
const uint8_t* const TRasterizerQOR16::kMaskAlpha32 = reinterpret_cast<const uint8_t*>(uintptr_t(1));

// ---- soft pen profile ----

void TAdvPenData::CreaDegradadoAlpha(uint32_t pixelColour, int n, int style) {
  count = std::clamp(n, 1, 32);
  int i = count >> 1;
  int step = 256 / (i + 1);
  int extra = 0;
  if (style == TStandardIDCStyles::kPerfilTuboMedio) {
    step >>= 1;
    extra = 128;
  }
  int f = 255;
  while (i >= 0) {
    // With an odd count the centre index sits past the profile; skip it.
    if (i < count) alpha[i] = uint8_t(f);
    if (count - 1 - i >= 0) alpha[count - 1 - i] = uint8_t(f);
    f = std::max(0, f - step - extra);
    extra = 0;
    i--;
  }
  for (int j = 0; j < count; j++) {
    inverse[j] = 256 - alpha[j];
    TRasterizerQOR16::MultiplicaColorAlpha(pixelColour, alpha[j], colour[j]);
  }
}

// ---- construction and binding ----

TRasterizerQOR16::TRasterizerQOR16() { clip = &own_clip; }

TRasterizerQOR16::~TRasterizerQOR16() {
  delete[] aux_buffer;
  delete adv_pen;
}

void TRasterizerQOR16::Init16(int w, int h, int formatTag, void* bits) {
  if (w < 0) w = 0;
  if (h < 0) h = 0;
  pixels = static_cast<uint32_t*>(bits);
  origin_pixels = pixels;
  stride = w;
  total_pixels = pixels_after_origin = int64_t(w) * h;
  origin_x = origin_y = 0;
  full_width = width = w;
  full_height = height = h;
  format_tag = formatTag;
  own_clip = TRectIG(0, 0, w, h);
  clip = &own_clip;
}

void TRasterizerQOR16::SetOrigin(int x, int y) {
  origin_pixels = pixels;
  width = full_width;
  height = full_height;
  pixels_after_origin = total_pixels;
  origin_x = origin_y = 0;
  // An origin off the buffer would let the clip reach outside the pixels.
  x = std::clamp(x, 0, full_width);
  y = std::clamp(y, 0, full_height);
  if (x != 0 || y != 0) {
    int64_t off = x + int64_t(y) * stride;
    origin_pixels = pixels + off;
    width = full_width - x;
    height = full_height - y;
    pixels_after_origin = total_pixels - off;
    origin_x = x;
    origin_y = y;
  }
  own_clip = TRectIG(0, 0, std::max(width, 0), std::max(height, 0));
  clip = &own_clip;
}

void TRasterizerQOR16::SelectClipRect(const TRectIG& r) {
  own_clip = TRectIG(std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, width), std::min(r.bottom, height));
  clip = &own_clip;
}

void TRasterizerQOR16::Fin_SelectClipRect() {
  own_clip = TRectIG(0, 0, width, height);
  clip = &own_clip;
}

uint32_t* TRasterizerQOR16::GetShPtrB(int x, int y) { return GetShPtrPreYM_B(x, int64_t(y) * stride); }

uint32_t* TRasterizerQOR16::GetShPtrPreYM_B(int x, int64_t rowOffset) {
  int64_t i = rowOffset + x;
  if (i < 0 || i >= pixels_after_origin) return &dummy_pixel;
  return origin_pixels + i;
}

int* TRasterizerQOR16::SetBufferAuxInt(int n) {
  if (n > aux_capacity || !aux_buffer) {
    delete[] aux_buffer;
    aux_capacity = std::max(n, 0) + 10;
    aux_buffer = new int[size_t(aux_capacity)];
  }
  return aux_buffer;
}

// ---- colours ----

int TRasterizerQOR16::NormalizaAlpha(int a) {
  if (a >= 256) a = 255;
  if (a >= 126 && a <= 130) a = 128;
  if (a == 255) a = 0;
  if (a < 0) a = 0;
  return a;
}

void TRasterizerQOR16::SetPenColor(const TColorIG& c) {
  if (c == raw_pen_colour) return;
  pen_colour = TransformColor16(c);
  raw_pen_colour = c;
  progressive = false;
  pen_alpha = NormalizaAlpha(c.Alpha());
  if (pen_alpha != 0) MultiplicaColorAlpha(pen_colour, pen_alpha, pen_pm);
}

void TRasterizerQOR16::SetNextPenColorProgesive(const TColorIG& c) {
  prev_pen_colour = pen_colour;
  SetPenColor(c);
  progressive = true;
}

void TRasterizerQOR16::SetBrushColor(const TColorIG& c) {
  if (c == raw_brush_colour) return;
  brush_colour = TransformColor16(c);
  raw_brush_colour = c;
  brush_alpha = NormalizaAlpha(c.Alpha());
  if (brush_alpha != 0) MultiplicaColorAlpha(brush_colour, brush_alpha, brush_pm);
}

void TRasterizerQOR16::SetTextColor(const TColorIG& c, bool asMask) {
  text_colour = TransformColor16(c);
  text_as_mask = asMask;
}

void TRasterizerQOR16::SetLineWidth(int w) {
  if (w == line_width) return;
  line_width = w;
  half_width = w >> 1;
  back_half_width = (w - 1) >> 1;
  casing_half_width = w >> 1;
}

// ---- blend helpers ----

uint32_t TRasterizerQOR16::AlphaFuncPreM2(uint32_t dst, uint32_t src, int t) {
  if (t >= 255) return dst;
  if (t <= 0) return src;
  uint32_t out = 0;
  for (int s = 0; s < 32; s += 8) {
    // A source that is not properly premultiplied would carry into the next
    // channel; saturate instead.
    uint32_t v = (src >> s & 0xFF) + ((uint32_t(t) * (dst >> s & 0xFF)) >> 8);
    out |= std::min(v, 255u) << s;
  }
  return out;
}

uint32_t TRasterizerQOR16::PreMultM2(uint32_t c, int a) {
  if (a >= 255) return c;
  if (a <= 0) return 0;
  uint32_t out = 0;
  for (int s = 0; s < 32; s += 8) out |= ((uint32_t(a) * (c >> s & 0xFF)) >> 8) << s;
  return out;
}

uint32_t TRasterizerQOR16::AlphaFuncM2(uint32_t src, uint32_t dst, int a) {
  if (a >= 255) return src;
  if (a <= 0) return dst;
  uint32_t out = 0;
  uint32_t ia = uint32_t(255 - a);
  for (int s = 0; s < 24; s += 8) out |= ((ia * (dst >> s & 0xFF) + uint32_t(a) * (src >> s & 0xFF)) >> 8) << s;
  return out;
}

uint32_t TRasterizerQOR16::MultFuncM2(uint32_t src, uint32_t dst) {
  uint32_t out = 0;
  for (int s = 0; s < 24; s += 8) out |= (((src >> s & 0xFF) * ((dst >> s & 0xFF) + 1)) >> 8) << s;
  return out;
}

void TRasterizerQOR16::MultiplicaColorAlpha(uint32_t colour, int alpha, TColor16PMAsh& pm) {
  alpha = std::clamp(alpha, 0, 255);
  pm.alpha = uint8_t(alpha);
  pm.inverse = uint8_t(255 - alpha);
  pm.half = alpha == 127 || alpha == 128;
  uint32_t k = pm.half ? 1u : uint32_t(alpha);
  pm.r = k * (colour & 0xFF0000u);
  pm.g = k * (colour & 0xFF00u);
  pm.b = k * (colour & 0xFFu);
}

uint32_t TRasterizerQOR16::AlphaFuncPreM3(uint32_t dst, const TColor16PMAsh& pm) {
  uint32_t rgb;
  if (pm.half) {
    rgb = (((dst & 0xFF0000u) + pm.r) >> 1 & 0xFF0000u) | (((dst & 0xFF00u) + pm.g) >> 1 & 0xFF00u) |
          (((dst & 0xFFu) + pm.b) >> 1 & 0xFFu);
  } else {
    // inverse × d + alpha × c stays below 2^32 because the weights sum to 255.
    uint32_t inv = pm.inverse;
    rgb = ((inv * (dst & 0xFF0000u) + pm.r + 0x10000u) >> 8 & 0xFF0000u) |
          ((inv * (dst & 0xFF00u) + pm.g + 0x100u) >> 8 & 0xFF00u) | ((inv * (dst & 0xFFu) + pm.b + 1u) >> 8 & 0xFFu);
  }
  // Transparency of the result is the pixel's transparency seen through the
  // colour's: an opaque pixel or an opaque colour stays opaque.
  uint32_t td = 255u - (dst >> 24);
  uint32_t ta = (td * pm.inverse + 127u) / 255u;
  return rgb | (255u - ta) << 24;
}

// ---- pixels ----

void TRasterizerQOR16::SetPixel(const TPointIG& p) { SetPixel(p, pen_colour); }

void TRasterizerQOR16::SetPixel(const TPointIG& p, uint32_t value) {
  if (InClip(p.x, p.y)) *GetShPtrB(p.x, p.y) = value;
}

void TRasterizerQOR16::SetPixelAlpha(const TPointIG& p, uint32_t value, int alpha) {
  if (!InClip(p.x, p.y)) return;
  TColor16PMAsh pm;
  MultiplicaColorAlpha(value, alpha, pm);
  uint32_t* d = GetShPtrB(p.x, p.y);
  *d = AlphaFuncPreM3(*d, pm);
}

void TRasterizerQOR16::SetPixelAlpha_s(const TPointIG& p) {
  if (!InClip(p.x, p.y)) return;
  uint32_t* d = GetShPtrB(p.x, p.y);
  *d = AlphaFuncPreM3(*d, span_pm);
}

uint32_t TRasterizerQOR16::GetPixel(const TPointIG& p) const {
  if (!InClip(p.x, p.y)) return 0;
  int64_t i = int64_t(p.y) * stride + p.x;
  if (i < 0 || i >= pixels_after_origin) return 0;
  return origin_pixels[i];
}

void TRasterizerQOR16::Clear16(uint32_t value) {
  if (clip) {
    // A clear fills every pixel: the brush pattern is not applied.
    const uint8_t* pattern = brush_pattern;
    brush_pattern = nullptr;
    Rectangle(*clip, value);
    brush_pattern = pattern;
    return;
  }
  if (pixels) std::fill(pixels, pixels + total_pixels, value);
}

// ---- the shape rasterizer: style and spans ----

TRasterizerQOR16s::TRasterizerQOR16s() {
  line_style = -1;  // so that style 0 counts as a change
  SetLineStyle(0);
}

void TRasterizerQOR16s::SetLineStyle(int style) {
  int previous = line_style;
  line_style = style;
  if (style == 1237 || style == 1238)
    casing_inset = line_width > 2 ? 3 * line_width / 7 : 1;
  else
    casing_inset = line_width > 15 ? line_width >> 3 : 1;
  gap_edges = false;

  auto dashes = [&](uint16_t word) {
    dash_mask = uint8_t(word >> 8);
    dash_pattern = uint8_t(word & 0xFF);
    if (previous != style) dash_counter = 0;
    dash_shift = uint8_t(std::max(Exp2(line_width), 0) + 2);
    casing_inset = 0;
    half_width = line_width >> 1;
    back_half_width = (line_width - 1) >> 1;
  };
  switch (style) {
    case 0:
      dashes(0x07FF);
      break;
    case 1:
      dashes(0x07EE);
      break;
    case 2:
      dashes(0x07AA);
      break;
    case 3:
      dashes(0x073A);
      break;
    case 4:
      dashes(0x07EA);
      break;
    case 5:
      dashes(0x07AA);
      dash_shift >>= 1;
      break;
    case 12:
      dashes(0x07AA);
      dash_shift = uint8_t(std::max(Exp2(line_width), 0));
      break;
    case 8:
      dashes(0x07EE);
      gap_edges = true;
      break;
    case 1235:
    case 1238:
      casing_half_width = half_width = line_width >> 1;
      back_half_width = half_width;
      dash_pattern = 0xFF;
      break;
    case 1236:
    case 1237:
      casing_half_width = line_width >> 1;
      half_width = (line_width >> 1) - casing_inset;
      back_half_width = half_width;
      dash_pattern = 0xFF;
      break;
    case TStandardIDCStyles::kPerfilTubo:
    case TStandardIDCStyles::kPerfilTuboMedio:
    case TStandardIDCStyles::kPerfilTuboClaro:
      if (!adv_pen) adv_pen = new TAdvPenData;
      adv_pen->CreaDegradadoAlpha(pen_colour, 32, style);
      casing_inset = 0;
      dash_pattern = 0xFF;
      break;
    default:
      break;
  }
}

bool TRasterizerQOR16s::ValidaXYHoriz(int& x0, int& x1, int y, bool inclusive) const {
  if (y < clip->top || y >= clip->bottom) return false;
  int64_t a = x0, b = x1;
  if (!inclusive) {
    // The given start pixel is drawn, the given end pixel is not.
    if (b < a) {
      std::swap(a, b);
      a += 1;
    } else {
      b -= 1;
    }
  } else if (b < a) {
    std::swap(a, b);
  }
  a = std::max<int64_t>(a, clip->left);
  b = std::min<int64_t>(b, clip->right - 1);
  if (excluded && y >= excluded->top && y <= excluded->bottom) {
    bool in0 = a >= excluded->left && a <= excluded->right;
    bool in1 = b >= excluded->left && b <= excluded->right;
    if (in0 && in1) return false;
    if (in0) a = excluded->right;
    if (in1) b = excluded->left;
  }
  if (b < a) return false;
  x0 = int(a);
  x1 = int(b);
  return true;
}

bool TRasterizerQOR16s::ValidaXYVert(int x, int& y0, int& y1, bool inclusive) const {
  if (x < clip->left || x >= clip->right) return false;
  int64_t a = y0, b = y1;
  if (!inclusive) {
    if (b < a) {
      std::swap(a, b);
      a += 1;
    } else {
      b -= 1;
    }
  } else if (b < a) {
    std::swap(a, b);
  }
  if (b < clip->top || a >= clip->bottom) return false;
  a = std::max<int64_t>(a, clip->top);
  b = std::min<int64_t>(b, clip->bottom - 1);
  if (excluded && x >= excluded->left && x <= excluded->right) {
    bool in0 = a >= excluded->top && a <= excluded->bottom;
    bool in1 = b >= excluded->top && b <= excluded->bottom;
    if (in0 && in1) return false;
    if (in0) a = excluded->bottom;
    if (in1) b = excluded->top;
  }
  if (b < a) return false;
  y0 = int(a);
  y1 = int(b);
  return true;
}

void TRasterizerQOR16s::HorizLineDirs(int x0, int x1, int y, bool inclusive) {
  if (!ValidaXYHoriz(x0, x1, y, inclusive)) return;
  uint32_t* row = GetShPtr(0, y);
  if (span_is_brush) {
    if (brush_pattern == kBrushHollow) return;
    if (brush_pattern) {
      uint8_t bits = brush_pattern[std::abs(int64_t(brush_org.y) - y) % 8];
      for (int x = x0; x <= x1; x++)
        if (!((bits >> (std::abs(int64_t(brush_org.x) - x) % 8)) & 1)) row[x] = span_colour;
      return;
    }
  } else if (span_style != 0) {
    for (int x = x0; x <= x1; x++)
      if (DashStep()) row[x] = span_colour;
    return;
  }
  std::fill(row + x0, row + x1 + 1, span_colour);
}

void TRasterizerQOR16s::VertLineDirs(int x, int y0, int y1, bool inclusive) {
  if (!ValidaXYVert(x, y0, y1, inclusive)) return;
  uint32_t* p = GetShPtr(x, y0);
  bool dashed = !span_is_brush && span_style != 0 && line_style != 0;
  for (int y = y0; y <= y1; y++, p += stride)
    if (!dashed || DashStep()) *p = span_colour;
}

void TRasterizerQOR16s::TH_HorizLineDirAlphaPM(int x0, int x1, int y) {
  if (!ValidaXYHoriz(x0, x1, y, false)) return;
  uint32_t* row = GetShPtr(0, y);
  for (int x = x0; x <= x1; x++) row[x] = AlphaFuncPreM3(row[x], span_pm);
}

void TRasterizerQOR16s::TH_VertLineDirAlphaPM(int x, int y0, int y1) {
  if (!ValidaXYVert(x, y0, y1, false)) return;
  uint32_t* p = GetShPtr(x, y0);
  for (int y = y0; y <= y1; y++, p += stride) *p = AlphaFuncPreM3(*p, span_pm);
}

void TRasterizerQOR16s::HorizLineDirAdvPen(int x0, int x1, int y) {
  if (!adv_pen || adv_pen->count <= 0) return;
  if (!ValidaXYHoriz(x0, x1, y, false)) return;
  int n = x1 - x0 + 1;
  int cnt = adv_pen->count;
  int e = n * 256 / cnt;
  int idx = 0, acc = e;
  uint32_t* row = GetShPtr(0, y);
  for (int x = x0; x <= x1; x++) {
    // A span narrower than the profile has e = 0; stop at the last step.
    while (acc <= 0 && idx < cnt - 1) {
      idx++;
      acc += e;
    }
    row[x] = AlphaFuncPreM3(row[x], adv_pen->colour[idx]);
    acc -= 256;
  }
}

void TRasterizerQOR16s::VertLineDirAdvPen(int x, int y0, int y1) {
  if (!adv_pen || adv_pen->count <= 0) return;
  if (!ValidaXYVert(x, y0, y1, false)) return;
  int n = y1 - y0 + 1;
  int cnt = adv_pen->count;
  int e = n * 256 / cnt;
  int idx = 0, acc = e;
  uint32_t* p = GetShPtr(x, y0);
  for (int y = y0; y <= y1; y++, p += stride) {
    while (acc <= 0 && idx < cnt - 1) {
      idx++;
      acc += e;
    }
    *p = AlphaFuncPreM3(*p, adv_pen->colour[idx]);
    acc -= 256;
  }
}

TRasterizerQOR16s::TpLineDir TRasterizerQOR16s::Calcula_pLineDir(bool horizontal, uint32_t colour, int alpha,
                                                                 const TColor16PMAsh* blend, bool isBrush, int style) {
  span_colour = colour | alpha_background;
  span_style = style;
  span_is_brush = isBrush;
  bool translucent = alpha >= 1 && alpha <= 254;
  if (translucent && blend) span_pm = *blend;
  bool soft = line_style >= TStandardIDCStyles::kPerfilTubo && line_style <= TStandardIDCStyles::kPerfilTuboClaro;
  if (!translucent) {
    if ((!isBrush && style == 5) || (isBrush && brush_pattern == kBrushHollow))
      return &TRasterizerQOR16s::TH_LineDirNULL;
    if (!isBrush && soft)
      return horizontal ? &TRasterizerQOR16s::TH_HorizLineDirPenAdv : &TRasterizerQOR16s::TH_VertLineDirPenAdv;
    return horizontal ? &TRasterizerQOR16s::TH_HorizLineDir : &TRasterizerQOR16s::TH_VertLineDir;
  }
  if (soft) return horizontal ? &TRasterizerQOR16s::TH_HorizLineDirPenAdv : &TRasterizerQOR16s::TH_VertLineDirPenAdv;
  return horizontal ? &TRasterizerQOR16s::TH_HorizLineDirAlphaPM : &TRasterizerQOR16s::TH_VertLineDirAlphaPM;
}

TRasterizerQOR16s::TpLineDir TRasterizerQOR16s::Calcula_pLineDir2(bool horizontal, uint32_t colour, int& alpha,
                                                                  bool isBrush, int style) {
  if (alpha >= 1 && alpha <= 254) {
    alpha = NormalizaAlpha(alpha);
    MultiplicaColorAlpha(colour, alpha, span_pm);
  }
  return Calcula_pLineDir(horizontal, colour, alpha, nullptr, isBrush, style);
}

void TRasterizerQOR16s::LineAlpha(const TPointIG& p, const TPointIG& q, int alpha) {
  int a = alpha;
  TpLineDir f = Calcula_pLineDir2(true, pen_colour, a, false, 0);
  if (a >= 1 && a <= 254) f = &TRasterizerQOR16s::TH_HorizLineDirAlphaPM;
  CallSpan(f, p.x, q.x, p.y);
}

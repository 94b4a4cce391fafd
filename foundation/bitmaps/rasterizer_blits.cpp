#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "foundation/bitmaps/rasterizer.h"
#include "platform/bytes.h"

namespace {

inline bool Inside(int64_t sx, int64_t sy, const TDataFunc_BltLine& d) {
  return sx >= d.xmin && sx <= d.xmax && sy >= d.ymin && sy <= d.ymax;
}

template <class Put>
inline void RowLoop(TDataFunc_BltLine& d, Put&& put) {
  if (d.sy < d.ymin || d.sy > d.ymax) return;
  const uint32_t* src = reinterpret_cast<const uint32_t*>(d.src->pixel_bytes);
  const int64_t row = d.src->RowOffset(d.sy >> d.shift);
  uint32_t* dst = d.dst->GetShPtr(0, d.y);
  int64_t sx = d.sx;
  for (int x = d.x0; x < d.x1; x++) {
    sx += d.dsx;
    if (sx < d.xmin || sx > d.xmax) continue;
    int64_t i = row + (sx >> d.shift);
    put(dst[x], src[i], i);
  }
}

void BltLine_000000_HorizFast16(TDataFunc_BltLine& d) {
  RowLoop(d, [](uint32_t& o, uint32_t p, int64_t) { o = p; });
}

void BltLine_000100_HorizFastAlpha32(TDataFunc_BltLine& d) {
  RowLoop(d, [](uint32_t& o, uint32_t p, int64_t) { o = TRasterizerQOR16::AlphaFuncPreM2(o, p, 255 - int(p >> 24)); });
}

void BltLine_000100_HorizFastAlpha16(TDataFunc_BltLine& d) {
  const uint8_t* mask = d.mask;
  RowLoop(d, [mask](uint32_t& o, uint32_t p, int64_t i) { o = TRasterizerQOR16::AlphaFuncPreM2(o, p, mask[i]); });
}

// Largest magnitude kept for a per-row transform element: far beyond any
// source, small enough that x × element cannot overflow 64 bits.
constexpr int64_t kElemMax = int64_t(1) << 40;

}  // namespace

// ---- source binding ----

TRasterizerQOR::TRasterizerQOR() = default;

bool TRasterizerQOR::InitEx(int w, int h, int formatTag, void* bits, int bpp, const uint32_t* pal, int palCount) {
  if (bpp <= 0) return false;
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return false;
  if (bpp <= 8 && !pal) return false;
  bits_per_pixel = bpp;
  Init16(w, h, formatTag, bits);
  pixel_bytes = pixel_bytes2 = static_cast<uint8_t*>(bits);
  pixel_step = 1;
  palette = nullptr;
  palette_count = 0;
  if (bpp == 32) return true;
  int64_t rowBytes = ((int64_t(width) * bpp + 31) & ~int64_t(31)) / 8;
  stride = int(rowBytes * 8 / bpp);
  total_pixels = pixels_after_origin = int64_t(height) * stride;
  if (bpp == 24) {
    stride = int(rowBytes);
    pixel_step = 3;
    total_pixels = pixels_after_origin = int64_t(height) * rowBytes;
  }
  if (bpp <= 8) {
    palette = pal;
    palette_count = std::clamp(palCount, 0, 256);
    std::fill(std::begin(palette_conv), std::end(palette_conv), 0u);
    for (int i = 0; i < palette_count; i++) palette_conv[i] = pal[i] & 0x00FFFFFFu;
  }
  return true;
}

bool TRasterizerQOR::InitExR16(const TRasterizerQOR16& other) {
  return InitEx(other.width, other.height, 565, other.origin_pixels, 32, nullptr, 0);
}

int64_t TRasterizerQOR::ReverseRows() {
  if (!pixel_bytes || height < 1) return 0;
  const int64_t last = int64_t(height - 1) * stride;
  // Index units are bytes at 24 bits, pixels at every other depth (rows of
  // 1 and 4 bits hold whole bytes, so the shifts of a negative index stay
  // on its row).
  pixel_bytes += bits_per_pixel == 24 ? last : last * bits_per_pixel / 8;
  pixel_bytes2 = pixel_bytes;
  stride = -stride;
  return last;
}

int TRasterizerQOR::GetIndexColorEXP(int64_t index) const {
  switch (bits_per_pixel) {
    case 8:
      return pixel_bytes[index];
    case 4: {
      uint8_t b = pixel_bytes[index >> 1];
      return (index & 1) ? (b & 0x0F) : (b >> 4);
    }
    case 1:
      return (pixel_bytes[index >> 3] >> (7 - (index & 7))) & 1;
    default:
      return 0;
  }
}

uint32_t TRasterizerQOR::GetColor24EXP(int64_t index) const {
  switch (bits_per_pixel) {
    case 32:
      return reinterpret_cast<const uint32_t*>(pixel_bytes)[index] & 0x00FFFFFFu;
    case 24:
      return platform::LoadLE24(pixel_bytes + index);
    case 16: {
      TColorIG c;
      c.Lee16bits_565(reinterpret_cast<const uint16_t*>(pixel_bytes)[index]);
      return TransformColor16(c);
    }
    default:
      return palette_conv[GetIndexColorEXP(index)];
  }
}

uint32_t TRasterizerQOR::GetColor16EXP(int64_t index) const {
  if (bits_per_pixel == 32) return reinterpret_cast<const uint32_t*>(pixel_bytes)[index];
  return GetColor24EXP(index);
}

uint32_t TRasterizerQOR::LeePixelBiLineal(int64_t x, int64_t y, int s, int64_t) const {
  const int64_t one = int64_t(1) << s;
  int64_t x0 = x >> s, y0 = y >> s, x1 = x0 + 1, y1 = y0 + 1;
  if (x1 >= width) {
    x1 -= 1, x0 -= 1;
    x = x1 << s;
  }
  if (y1 >= height) {
    y1 -= 1, y0 -= 1;
    y -= one;
  }
  int64_t gx = (x1 << s) - x, fx = x - (x0 << s);
  int64_t gy = (y1 << s) - y, fy = y - (y0 << s);
  // A source one pixel wide or high has no neighbour to blend with.
  if (x0 < 0) x0 = x1 = 0, gx = one, fx = 0;
  if (y0 < 0) y0 = y1 = 0, gy = one, fy = 0;
  const int64_t r0 = RowOffset(y0), r1 = RowOffset(y1);
  const int64_t i00 = r0 + x0 * pixel_step, i10 = r0 + x1 * pixel_step;
  const int64_t i01 = r1 + x0 * pixel_step, i11 = r1 + x1 * pixel_step;
  const bool s32 = bits_per_pixel == 32;
  uint32_t c00, c10, c01, c11;
  if (s32) {
    const uint32_t* p = reinterpret_cast<const uint32_t*>(pixel_bytes);
    c00 = p[i00], c10 = p[i10], c01 = p[i01], c11 = p[i11];
  } else {
    c00 = GetColor24EXP(i00), c10 = GetColor24EXP(i10), c01 = GetColor24EXP(i01), c11 = GetColor24EXP(i11);
  }
  auto ch = [&](int sh) {
    int64_t a = (c00 >> sh & 0xFF), b = (c10 >> sh & 0xFF), c = (c01 >> sh & 0xFF), d = (c11 >> sh & 0xFF);
    return uint32_t(((a * gx + b * fx) * gy + (c * gx + d * fx) * fy) >> (2 * s));
  };
  uint32_t out = ch(16) << 16 | ch(8) << 8 | ch(0);
  if (s32) out |= (255u - std::min(ch(24), 255u)) << 24;
  return out;
}

// ---- blits ----

TFunc_BltLine TRasterizerQOR16::GetFunc_BltLine(const TDataFunc_BltLine& d) {
  if (d.global_alpha || d.mask_source || d.dsy != 0 || d.bilinear || !d.src || d.src->bits_per_pixel != 32)
    return nullptr;
  if (!d.mask) return &BltLine_000000_HorizFast16;
  if (d.mask == kMaskAlpha32) return &BltLine_000100_HorizFastAlpha32;
  return &BltLine_000100_HorizFastAlpha16;
}

bool TRasterizerQOR16::Blt(const TRectIG& dst, const TRectIG& src, const TRasterizerQOR& source, const uint8_t* mask) {
  if (!source.pixel_bytes) return false;
  if (src.Width() <= 0 || src.Height() <= 0 || dst.Width() == 0 || dst.Height() == 0) return false;
  // A mirrored side counts its pixels from the edge before it: right to left
  // covers right − 1 down to left, not right down to left + 1.
  TRectIG m = dst;
  if (m.right < m.left) m.left -= 1, m.right -= 1;
  if (m.bottom < m.top) m.top -= 1, m.bottom -= 1;
  TMatriz3int M;
  if (!M.CalcMatrixRectToRect(src, m)) return false;
  TRectIG d = dst;
  d.Normalize();
  TRectIG s = src;
  return BltMatrix2(d, s, source, M, mask, 255);
}

bool TRasterizerQOR16::BltMatrix(const TRectIG& dst, const TRectIG& src, const TRasterizerQOR& source,
                                 const TMatriz3& m, const uint8_t* mask, int alpha) {
  if (!source.pixel_bytes) return false;
  TMatriz3 inv;
  if (!m.Inversa(inv)) return false;
  double lx = width + 1, ly = height + 1, gx = -1, gy = -1;
  bool front = false;
  const double cx[4] = {src.left - 1.0, src.right + 1.0, src.left - 1.0, src.right + 1.0};
  const double cy[4] = {src.top - 1.0, src.top - 1.0, src.bottom + 1.0, src.bottom + 1.0};
  const double lim = double(1 << 29);
  for (int k = 0; k < 4; k++) {
    double X = m.m[0] * cx[k] + m.m[1] * cy[k] + m.m[2];
    double Y = m.m[3] * cx[k] + m.m[4] * cy[k] + m.m[5];
    double W = m.m[6] * cx[k] + m.m[7] * cy[k] + m.m[8];
    if (W > 1e-6) {
      double x = std::clamp(X / W, -lim, lim), y = std::clamp(Y / W, -lim, lim);
      lx = std::min(lx, std::trunc(x));
      ly = std::min(ly, std::trunc(y));
      gx = std::max(gx, std::trunc(x + 0.5));
      gy = std::max(gy, std::trunc(y + 0.5));
      front = true;
    } else {
      // Behind the eye: the box reaches the destination's sides and bottom.
      lx = std::min(lx, double(dst.left));
      gx = std::max(gx, double(dst.right));
      gy = std::max(gy, double(dst.bottom));
    }
  }
  if (!front) return false;
  TMatriz3int M;
  M.SetExp(source.width > 65535 ? 4 : 16);
  // The fixed-point copy must hold every element; a transform that does not
  // fit is refused instead of wrapped.
  for (double v : inv.m)
    if (!(std::fabs(v * M.escala) < 2147483647.0)) return false;
  M.LeeMatriz3(inv);
  TRectIG box{int(lx), int(ly), int(gx), int(gy)};
  TRectIG s = src;
  return BltMatrix2(box, s, source, M, mask, alpha);
}

bool TRasterizerQOR16::BltMatrix2(TRectIG& dst, TRectIG& src, const TRasterizerQOR& S, const TMatriz3int& M,
                                  const uint8_t* mask, int alpha) {
  if (!S.pixel_bytes) return false;
  TRectIG r;
  if (!Interseccion_Rect(src, TRectIG(0, 0, S.width, S.height), r) || r.Width() <= 0 || r.Height() <= 0) return false;
  src = r;
  if (!Interseccion_Rect(dst, *clip, r) || r.Width() <= 0 || r.Height() <= 0) return false;
  dst = r;
  // Perspective is supported only with w depending on y alone.
  if (M.m[6] != 0) return true;

  // One pixel of margin where the source has it, for samples that round
  // just past the rectangle. The far sides stop at the source's size: the
  // last row and column are part of the image.
  TRectIG g(std::max(src.left - 1, 0), std::max(src.top - 1, 0), std::min(src.right + 1, S.width),
            std::min(src.bottom + 1, S.height));
  const int e = std::clamp(M.exp, 0, 30);
  const int64_t one = int64_t(1) << e;
  const bool s32 = S.bits_per_pixel == 32;
  const uint8_t* realMask = s32 ? nullptr : mask;
  const bool tint = S.text_as_mask && realMask;
  const int globalAlpha = alpha == 257 ? 257 : std::clamp(alpha, 0, 255);

  TDataFunc_BltLine d;
  d.dst = this;
  d.src = &S;
  d.mask = s32 ? kMaskAlpha32 : mask;
  d.x0 = dst.left;
  d.x1 = dst.right;
  d.xmin = int64_t(g.left) << e;
  d.xmax = (int64_t(g.right) << e) - 1;
  d.ymin = int64_t(g.top) << e;
  d.ymax = (int64_t(g.bottom) << e) - 1;
  d.global_alpha = globalAlpha != 255;
  d.alpha = globalAlpha;
  d.mask_source = tint;

  for (int y = dst.top; y < dst.bottom; y++) {
    int64_t w = int64_t(M.m[7]) * y + M.m[8];
    if (w <= 0) continue;  // behind the eye
    int64_t a[6];
    if (w != one) {
      float factor = float(one) / float(w);
      for (int k = 0; k < 6; k++)
        a[k] = int64_t(std::clamp(double(M.m[k]) * factor, -double(kElemMax), double(kElemMax)));
    } else {
      for (int k = 0; k < 6; k++) a[k] = M.m[k];
    }
    const int64_t x = int64_t(dst.left) - 1;
    int64_t sx = a[0] * x + a[1] * y + a[2], sy = a[3] * x + a[4] * y + a[5];
    if (w == one) sx += 127, sy += 127;
    const bool bilinear = !mask && e == 16 && std::llabs(a[0]) <= 0x8000 && std::llabs(a[3]) <= 0x8000 && halftone &&
                          alpha_background == 0 && (!s32 || (S.width <= 64 && S.height <= 64));
    const int shift = bilinear ? 8 : e;
    d.y = y;
    d.dsx = a[0];
    d.dsy = a[3];
    d.sx = sx;
    d.sy = sy;
    d.shift = shift;
    d.bilinear = bilinear;
    if (TFunc_BltLine f = GetFunc_BltLine(d)) {
      f(d);
      continue;
    }
    uint32_t* row = GetShPtr(0, y);
    for (int px = dst.left; px < dst.right; px++) {
      sx += a[0];
      sy += a[3];
      if (!Inside(sx, sy, d)) continue;
      uint32_t& out = row[px];
      uint32_t colour;
      if (bilinear) {
        colour = S.LeePixelBiLineal(sx >> shift, sy >> shift, 8, 0);
        if (s32) {
          // The sample carries its transparency on top; the blend wants the
          // opacity there, as for unsampled pixels.
          int t = int(colour >> 24);
          colour = AlphaFuncPreM2(out, (colour & 0x00FFFFFFu) | uint32_t(255 - t) << 24, t);
        }
      } else {
        int64_t index = S.RowOffset(sy >> shift) + (sx >> shift) * S.pixel_step;
        if (tint) {
          colour = PreMultM2(S.text_colour | alpha_background, 255 - realMask[index]);
          colour = AlphaFuncPreM2(out, colour, realMask[index]);
        } else if (s32) {
          colour = AlphaFuncPreM2(out, S.GetColor16EXP(index), S.GetAlphaEXP(index));
        } else {
          colour = S.GetColor16EXP(index) | alpha_background;
          if (realMask) {
            // The mask is the transparency: the colour is weighted by its
            // complement before it is laid over the destination.
            int t = realMask[index];
            colour = AlphaFuncPreM2(out, PreMultM2(colour, 255 - t), t);
          }
        }
      }
      if (globalAlpha == 257)
        colour = MultFuncM2(colour, out);
      else if (globalAlpha != 255)
        colour = AlphaFuncM2(colour, out, globalAlpha);
      out = colour;
    }
  }
  return true;
}

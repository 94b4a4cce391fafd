// Bitmap blitting: each call picks the 3D back end, the software rasterizer
// or GDI at the moment of the call.
//
// Source rectangles address a bitmap's rows in memory order, as its pixel
// operations do: from the top for top-down rows, from the bottom for
// bottom-up ones. The GDI layer takes them that way for both orders (no
// flip, unlike Windows' StretchDIBits with top-down rows) and shows both
// upright; the rasterizer reads a bottom-up bitmap last row first, with its
// rectangle counted from the top, to show the same picture.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "foundation/bitmaps/dib.h"
#include "foundation/bitmaps/dibymask.h"
#include "foundation/bitmaps/iconig.h"
#include "foundation/drawing/idc.h"
#include "foundation/drawing/imagenig.h"
#include "foundation/maths/intervals.h"
#include "foundation/maths/segments.h"
#include "foundation/runtime/logfile.h"
#include "platform/gdi/icon.h"

namespace gdi = platform::gdi;

namespace {

// A caller sets this bit of the raster operation to force GDI while a
// rasterizer is attached.
constexpr uint32_t kRopForceGdi = 1u << 30;

// Failures of Repon_Imagen that still reach the log.
constexpr int kBlitFailuresLogged = 99;

// The picture's orientation tag; no EXIF data reads as none (the tag's
// 255 is a signed char).
int BlitPictureOrientation(const TDibIG& dib) { return static_cast<signed char>(dib.GetOrientation()); }

// The bitmap's pixels as a rasterizer source, read in place. A 32-bit
// bitmap is premultiplied first, as the blend expects; a format the source
// cannot read becomes, for good, top-down 5-6-5 with an alpha plane.
bool BlitBindSource(TDibIG& dib, TRasterizerQOR& source) {
  if (dib.Bits_Per_Pixel() == 32) dib.Set_PreMultiplied(false);
  if (source.InitEx(dib.Width(), dib.AHeight(), 565, dib.GetBits(), dib.Bits_Per_Pixel(), dib.GetPallete(),
                    dib.GetNumColorsPallete()))
    return true;
  if (dib.Height() > 0) dib.SetYDirection(false, 0);
  dib.ConvertDIB_16xAlpha(true);
  dib.Modificado();
  if (dib.Bits_Per_Pixel() != 16) return false;
  // InitEx rather than Init16: a source needs its read pointer and the
  // padded row length, which Init16 alone does not set.
  return source.InitEx(dib.Width(), dib.AHeight(), 565, dib.GetBits(), 16, nullptr, 0);
}

// The rasterizer reads a mask at the source's pixel index (row × stride +
// x × step). The alpha plane of a bitmap of 16 bits is laid out so, and so
// are the pixels of an 8-bit mask bitmap; a plane of one byte a pixel at
// other depths, and the packed pixels of a 1- or 4-bit mask bitmap (their
// index as the level), are spread into `own` that way first: read in place
// they would be read past their end.
const uint8_t* BlitSourceMask(const TDibIG& dib, const TRasterizerQOR& source, bool pixelsAreMask,
                              std::vector<uint8_t>& own) {
  const int bpp = dib.Bits_Per_Pixel();
  const uint8_t* mask = pixelsAreMask ? dib.GetBits() : dib.alpha_plane;
  if (!mask) return nullptr;
  const int w = dib.Width(), h = dib.AHeight();
  const bool packed = pixelsAreMask && (bpp == 1 || bpp == 4);
  const bool plane = !pixelsAreMask && bpp != 16 && bpp != 32;
  if (!packed && !plane) return mask;
  if (plane && dib.AlphaBytes() < int64_t(w) * h) return nullptr;
  if (plane && source.pixel_step == 1 && source.stride == w) return mask;
  own.assign(size_t(h) * size_t(source.stride), 255);
  const int top = (1 << bpp) - 1;
  for (int y = 0; y < h; y++) {
    uint8_t* out = own.data() + size_t(y) * source.stride;
    if (plane) {
      for (int x = 0; x < w; x++) out[size_t(x) * source.pixel_step] = mask[size_t(y) * w + x];
    } else {
      const char* row = reinterpret_cast<const char*>(mask) + size_t(y) * dib.LineSizeBytes();
      for (int x = 0; x < w; x++) out[x] = uint8_t(GetColorIndexLine(row, x, bpp) * 255 / top);
    }
  }
  return own.data();
}

// A source rectangle, which counts the rows in memory order, counted from
// the picture's top.
TRectIG BlitRowsFromTop(const TDibIG& dib, TRectIG r) {
  if (dib.Height() > 0) r.FlipaY(dib.AHeight());
  return r;
}

// What the rasterizer reads of a bitmap: its pixels, the mask and the source
// rectangle. A bottom-up bitmap is read last row first and its rectangle
// counted from the picture's top, so that the picture stands upright and a
// matrix takes it as it is seen; the bitmap itself is left alone, as others
// may hold it.
class BlitSource {
 public:
  // maskColour: the record's flag 0x40, which makes the pixels of a bitmap
  // of 16 bits or fewer its mask. False when the pixels cannot be read.
  bool Bind(TDibIG& dib, const TRectIG& rect, bool maskColour) {
    // Counted before the binding, which may turn an unreadable format top-down.
    src = BlitRowsFromTop(dib, rect);
    if (!BlitBindSource(dib, view)) return false;
    pixelsAreMask = maskColour && dib.Bits_Per_Pixel() <= 16;
    mask = BlitSourceMask(dib, view, pixelsAreMask, spread_);
    if (dib.Height() > 0) {
      const int64_t last = view.ReverseRows();
      if (mask) mask += last;
    }
    return true;
  }

  TRasterizerQOR view;
  const uint8_t* mask = nullptr;
  TRectIG src;
  bool pixelsAreMask = false;

 private:
  std::vector<uint8_t> spread_;
};

// The header GDI reads the pixels by. Plain 16-bit memory is 5-6-5; 24 and
// 32 bits are taken blue first, as the rasterizer reads them.
void BlitHeaderOf(const TDibIG& dib, gdi::BITMAPINFO& info) {
  const int bpp = dib.Bits_Per_Pixel();
  info.header.width = dib.Width();
  info.header.height = dib.Height();
  info.header.bit_count = static_cast<uint16_t>(bpp);
  info.header.size_image = static_cast<uint32_t>(dib.BitsSize());
  if (bpp == 16) {
    info.header.compression = gdi::BI_BITFIELDS;
    info.colours[0] = 0xF800;
    info.colours[1] = 0x07E0;
    info.colours[2] = 0x001F;
  } else if (bpp <= 8) {
    const uint32_t* palette = dib.GetPallete();
    const int n = palette ? std::min(dib.GetNumClrs(), 256) : 0;
    info.header.colours_used = static_cast<uint32_t>(n);
    for (int i = 0; i < n; i++) info.colours[i] = palette[i] & 0x00FFFFFFu;
  }
}

// The record's matrix fields as the caller gave them, back on every return.
class BlitMatrixRestore {
 public:
  explicit BlitMatrixRestore(TAdvStetchDIBitsData& p) : p_(p), matrix_(p.matrix), raster_(p.matrixRaster) {}
  ~BlitMatrixRestore() {
    p_.matrix = matrix_;
    p_.matrixRaster = raster_;
  }
  BlitMatrixRestore(const BlitMatrixRestore&) = delete;
  BlitMatrixRestore& operator=(const BlitMatrixRestore&) = delete;

 private:
  TAdvStetchDIBitsData& p_;
  TMatriz3* matrix_;
  TMatriz3int* raster_;
};

// GDI has no blend of a coverage mask in a colour: the mask's part becomes
// a 32-bit picture of the colour whose alpha is the coverage (a mask level
// is a transparency, 255 none), laid on by AlphaBlend.
bool BlitMaskInColourGdi(IDC& dc, const TRectIG& dst, const TRectIG& src, const TDibIG& mask, TColorIG colour) {
  const int w = src.Width(), h = src.Height();
  TDibIG tinted;
  if (w <= 0 || h <= 0 || !tinted.Crea(w, -h, 32, 0)) return false;
  const int line = tinted.LineSizeBytes();
  uint8_t* out = tinted.GetBits();
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) {
      // Rows count in memory order: a bottom-up mask shows its last row on top.
      const int sx = src.left + x, sy = mask.Height() > 0 ? src.bottom - 1 - y : src.top + y;
      const bool inside = sx >= 0 && sy >= 0 && sx < mask.Width() && sy < mask.AHeight();
      uint8_t* px = out + size_t(y) * size_t(line) + size_t(x) * 4;
      px[0] = uint8_t(colour.Blue());
      px[1] = uint8_t(colour.Green());
      px[2] = uint8_t(colour.Red());
      px[3] = uint8_t(inside ? 255 - mask.GetPixel(sx, sy).Red() : 0);
    }
  return dc.StretchDIBits_dcwin32(dst, TRectIG(0, 0, w, h), tinted, gdi::SRCCOPY);
}

}  // namespace

std::atomic<int> IDC::blitFailures{0};

bool IDC::StretchDIBits(const TRectIG& dst, const TRectIG& src, TDibIG& dib, uint32_t rop) {
  TRectIG s = src;
  if (!dib.PrepareToPaint(std::abs(dst.Width()), std::abs(dst.Height()), &s)) return false;
  if (dib.pure_alpha) {
    TAdvStetchDIBitsData params;
    params.flags = 0x40;
    params.colour = dib.foreground;
    return StretchDIBits_Adv(dst, s, dib, &params);
  }
  return StretchDIBits_simple(dst, s, dib, rop);
}

bool IDC::StretchDIBits_Adv(const TRectIG& dst, const TRectIG& src0, TDibIG& dib, TAdvStetchDIBitsData* params) {
  if (!params || params->flags == 0) return StretchDIBits(dst, src0, dib, gdi::SRCCOPY);
  TRectIG src = src0;
  if (!dib.PrepareToPaint(std::abs(dst.Width()), std::abs(dst.Height()), &src)) return false;
  if (src.Width() == 0 || src.Height() == 0 || dst.Width() == 0 || dst.Height() == 0) return false;

  TAdvStetchDIBitsData& p = *params;
  BlitMatrixRestore restore(p);
  bool hasMatrix = p.matrix || p.matrixRaster;
  bool advanced = hasMatrix || (p.flags & 0x40);

  TMatriz3 turn;  // the orientation's matrix, for this call only
  int turnedBy = 0;
  if (!hasMatrix) {
    if ((p.flags & 0x80) && BlitPictureOrientation(dib) > 1) {
      turnedBy = -1;
    } else if ((p.flags & 0x200) && p.orientation > 0) {
      turnedBy = p.orientation;
    }
    if (turnedBy != 0) {
      CalculaMatrixOrientation(turn, dst, src, dib, turnedBy);
      hasMatrix = true;
    }
    if (hasMatrix) {
      p.matrix = &turn;
      advanced = true;
    }
  }
  if (dib.pure_alpha) {
    p.flags |= 0x40;
    if (!dib.foreground.EsNULL()) p.colour = dib.foreground;
    advanced = true;
  }

  if (UsandoIDC3D()) {
    const TColorIG* colour = (p.flags & 0x40) ? &p.colour : nullptr;
    if (hasMatrix) return idc3D->StretchDIBits_Adv(dst, src, dib, params, colour);
    return idc3D->StretchDIBits(dst, src, dib, colour, (p.flags & 2) ? p.alpha : -1);
  }
  if (p.flags == 1 && !dib.Tiene_Alphas()) return StretchDIBits_Transparent_PRIV(dst, src, dib, &p.transparent);

  TMatriz3int rectToRect;  // destination to source, for this call only
  if (p.flags == 2 && rectToRect.CalcMatrixRectToRect(src, dst)) {
    p.matrixRaster = &rectToRect;
    advanced = true;
  }
  if (!rasterizer && (p.flags & 0x40) && dib.Bits_Per_Pixel() <= 16)
    return BlitMaskInColourGdi(*this, dst, src, dib, p.colour);
  if (!advanced || !rasterizer) return StretchDIBits_simple(dst, src, dib, gdi::SRCCOPY);

  if (dib.bands.Numero() > 0 && p.matrix) {
    const TMatriz3 whole = *p.matrix;
    int y = 0;
    for (int i = 0; i < dib.bands.Numero(); i++) {
      if (!dib.bands.Existe(i + dib.bands.Base())) continue;
      TDibIG& band = dib.bands[i + dib.bands.Base()];
      if (!band.Es_Ok(15)) break;
      // The matrix takes the picture as seen, and bottom-up bands stack up
      // from its bottom row.
      const int h = band.AHeight();
      const int top = band.Height() > 0 ? dib.AHeight() - y - h : y;
      TMatriz3 m = whole * TMatriz3Desp(vector2D(0, top));
      p.matrix = &m;
      TRectIG bandSrc = src;
      bandSrc.Offset(0, -y);
      StretchDIBits_Adv(dst, bandSrc, band, params);
      y += h;
    }
    return true;
  }

  BlitSource source;
  if (!source.Bind(dib, src, p.flags & 0x40)) return false;
  if (source.pixelsAreMask) source.view.SetTextColor(p.colour, true);
  // The matrices built here go from the rectangle as the rasterizer counts it.
  if (p.matrix == &turn) {
    turn = TMatriz3();
    CalculaMatrixOrientation(turn, dst, source.src, dib, turnedBy);
  }
  if (p.matrixRaster == &rectToRect) rectToRect.CalcMatrixRectToRect(source.src, dst);
  const int alpha = (p.flags & 2) ? p.alpha : 255;
  if (p.matrixRaster) {
    TRectIG d = dst, s = source.src;
    return rasterizer->BltMatrix2(d, s, source.view, *p.matrixRaster, source.mask, alpha);
  }
  if (p.matrix) return rasterizer->BltMatrix(dst, source.src, source.view, *p.matrix, source.mask, alpha);
  return rasterizer->Blt(dst, source.src, source.view, source.mask);
}

bool IDC::StretchDIBits_simple(const TRectIG& dst, const TRectIG& src, TDibIG& dib, uint32_t rop) {
  if (UsandoOpenGL() && idc3D && !dib.EsDinamico()) return idc3D->StretchDIBits(dst, src, dib, nullptr, -1);
  if (rasterizer && !(rop & kRopForceGdi)) {
    if (dib.Tiene_Alphas()) return StretchDIBits_Transparent_PRIV(dst, src, dib, nullptr);
    if (dib.bands.Numero() > 0) return StretchDIBits_Bandas(dst, src, dib, rop);
    if (!dib.GetBits()) return false;
    BlitSource source;
    if (!source.Bind(dib, src, false)) return false;
    return rasterizer->Blt(dst, source.src, source.view, source.mask);
  }
  return StretchDIBits_dcwin32(dst, src, dib, rop & ~kRopForceGdi);
}

bool IDC::StretchDIBits_Transparent_PRIV(const TRectIG& dst, const TRectIG& src0, TDibIG& dib, const TColorIG*) {
  TRectIG src = src0;
  if (!dib.PrepareToPaint(std::abs(dst.Width()), std::abs(dst.Height()), &src)) return false;
  if (UsandoIDC3D() && !dib.EsDinamico()) return idc3D->StretchDIBits(dst, src, dib, nullptr, -1);
  if (rasterizer) {
    dib.Set_PreMultiplied(false);
    BlitSource source;
    if (!source.Bind(dib, src, false)) return false;
    return rasterizer->Blt(dst, source.src, source.view, source.mask);
  }
  // AlphaBlend takes native 32-bit pixels, premultiplied.
  if (dib.Bits_Per_Pixel() == 32 || dib.alpha_plane) dib.Set_PreMultiplied(true);
  return StretchDIBits(dst, src, dib, gdi::SRCCOPY);
}

bool IDC::StretchDIBits_Bandas(const TRectIG& dst, const TRectIG& src, TDibIG& dib, uint32_t rop) {
  const TTranformacionIntervals down(src.top, src.bottom, dst.top, dst.bottom);
  const TTranformacionIntervals up(src.bottom, src.top, dst.top, dst.bottom);
  const TIntervalo1D wanted(src.top, src.bottom);
  int y = 0;
  for (int i = 0; i < dib.bands.Numero(); i++) {
    if (!dib.bands.Existe(i + dib.bands.Base())) continue;
    TDibIG& band = dib.bands[i + dib.bands.Base()];
    const int h = band.AHeight();
    TIntervalo1D common;
    if (Interseccion_Intervalos(TIntervalo1D(y, y + h), wanted, common)) {
      TRectIG bandSrc = src;
      bandSrc.top = static_cast<int>(common.min) - y;
      bandSrc.bottom = static_cast<int>(common.max) - y;
      TRectIG bandDst = dst;
      if (band.Height() <= 0) {
        bandDst.top = static_cast<int>(down.Trans(common.min));
        bandDst.bottom = static_cast<int>(down.Trans(common.max));
      } else {
        bandDst.bottom = static_cast<int>(up.Trans(common.min));
        bandDst.top = static_cast<int>(up.Trans(common.max));
      }
      // A band that only touches the rows wanted, or shrinks to no row of
      // the destination, has nothing to draw: the rasterizer would refuse it
      // and end the loop with the rest of the picture undrawn.
      const bool empty = bandSrc.Height() == 0 || bandDst.Height() == 0;
      if (!empty && !StretchDIBits(bandDst, bandSrc, band, rop)) return false;
    }
    y += h;
  }
  return true;
}

bool IDC::StretchDIBits_dcwin32(const TRectIG& dst, const TRectIG& src, TDibIG& dib, uint32_t rop) {
  if (!dib.IsNative()) dib.SetNative();
  if (dib.bands.Numero() > 0) return StretchDIBits_Bandas(dst, src, dib, rop);
  if (dib.Bits_Per_Pixel() == 32) {
    if (HDC memory = dib.Get_memDC(Obten_hdc())) {
      // AlphaBlend's per-pixel alpha takes premultiplied colours.
      dib.Set_PreMultiplied(false);
      // The bitmap's context counts rows from the picture's top.
      IDC from;
      from.Set_hDC(memory);
      const bool ok = AlphaBlend_i(dst, from, BlitRowsFromTop(dib, src), -1);
      from.Set_hDC(nullptr);  // the bitmap's, not the temporary context's
      return ok;
    }
  }
  if (!dib.GetBits() || dib.Bits_Per_Pixel() <= 0) return false;
  gdi::BITMAPINFO info;
  BlitHeaderOf(dib, info);
  // GDI counts the source's rows even when clipping leaves nothing to copy,
  // so 0 is a refusal (no device context, a bad header).
  return gdi::StretchDIBits(Obten_hdc(), dst.left, dst.top, dst.Width(), dst.Height(), src.left, src.top,
                            src.Width(), src.Height(), dib.GetBits(), &info, dib.Usage(), rop) > 0;
}

bool IDC::StretchDIBits_Mask(const TRectIG& dst, const TRectIG& src, TDibIGyMask& dib) {
  return StretchDIBits(dst, src, dib.Dib(), gdi::SRCCOPY);
}

bool IDC::AlphaBlend_i(const TRectIG& dst, IDC& source, const TRectIG& src, int alpha) {
  if (!AlphaBlend_Enabled()) return false;
  gdi::BLENDFUNCTION blend;
  blend.BlendOp = gdi::AC_SRC_OVER;
  if (alpha >= 0) {
    blend.SourceConstantAlpha = static_cast<uint8_t>(alpha & 0xFF);
    blend.AlphaFormat = 0;
  } else {
    blend.SourceConstantAlpha = 255;
    blend.AlphaFormat = gdi::AC_SRC_ALPHA;
  }
  return gdi::AlphaBlend(Obten_hdc(), dst.left, dst.top, dst.Width(), dst.Height(), source.Obten_hdc(), src.left,
                         src.top, src.Width(), src.Height(), blend);
}

bool IDC::BitBlt(const TRectIG& dst, const TImagenIG& image, const TPointIG& from, int) {
  if (!image.Existe()) return false;
  return gdi::BitBlt(Obten_hdc(), dst.left, dst.top, dst.Width(), dst.Height(), image.RetornaHDC(), from.x, from.y,
                     gdi::SRCCOPY);
}

bool IDC::StretchBlt(const TRectIG& dst, const TRectIG& src, TImagenIG& image, uint32_t rop) {
  return gdi::StretchBlt(Obten_hdc(), dst.left, dst.top, dst.Width(), dst.Height(), image.RetornaHDC(), src.left,
                         src.top, src.Width(), src.Height(), rop) != 0;
}

bool IDC::Repon_Imagen(const TImagenIG& image) { return Repon_Imagen(image, image.area, 0, 0); }

bool IDC::Repon_Imagen(const TImagenIG& image, const TRectIG& r, int x, int y) {
  if (!image.Existe()) return false;
  if (gdi::BitBlt(Obten_hdc(), r.left, r.top, r.Width(), r.Height(), image.RetornaHDC(), x, y, gdi::SRCCOPY))
    return true;
  Line(r.TopLeft(), r.BottomRight());
  if (blitFailures.fetch_add(1) < kBlitFailuresLogged) {
    char text[160];
    std::snprintf(text, sizeof text, "Error in win32 BltBlt buffer swap %d,%d,%d,%d   lastErr=%u", r.left, r.top,
                  r.Width(), r.Height(), static_cast<unsigned>(gdi::GetLastError()));
    LogC(text, eLogBoth);
  }
  return false;
}

void IDC::DrawIconIG(const TPointIG& p, const TIconIG& icon) {
  if (TDibIG* bitmap = icon.Get_Dib_Dib()) {
    const int w = bitmap->Width(), h = bitmap->AHeight();
    StretchDIBits(TRectIG(p.x, p.y, p.x + w, p.y + h), TRectIG(0, 0, w, h), *bitmap, gdi::SRCCOPY);
  } else if (HICON handle = icon.GetHandle()) {
    gdi::DrawIcon(Obten_hdc(), p.x, p.y, handle);
  }
}

int IDC::SetHalftoneMode(bool on) {
  if (UsandoIDC3D()) return idc3D->SetHalftoneMode(on);
  if (rasterizer) {
    rasterizer->SetHalftoneMode(on);
    return 1;
  }
  return SetHalftoneMode_win32(on);
}

int IDC::SetHalftoneMode_win32(bool on) {
  return gdi::SetStretchBltMode(Obten_hdc(), on ? gdi::HALFTONE : gdi::COLORONCOLOR);
}

void CalculaMatrixOrientation(TMatriz3& m, const TRectIG& dst, const TRectIG& src, const TDibIG& dib,
                              int orientation) {
  double angle = 0;
  bool swapAxes = false;
  if (orientation >= 1) {
    switch (orientation) {
      case 1: angle = M_PI / 2, swapAxes = true; break;
      case 2: angle = M_PI; break;
      case 3: angle = -M_PI / 2, swapAxes = true; break;
      default: break;
    }
  } else {
    // The EXIF tag; the mirrored values 2, 4, 5 and 7 are drawn unmirrored.
    switch (BlitPictureOrientation(dib)) {
      case 3: angle = M_PI; break;
      case 6: angle = M_PI / 2, swapAxes = true; break;
      case 8: angle = -M_PI / 2, swapAxes = true; break;
      default: break;
    }
  }
  float sx, sy;
  if (swapAxes) {
    sy = float(dst.Height()) / float(src.Width());
    sx = float(dst.Width()) / float(src.Height());
  } else {
    sy = float(dst.Height()) / float(src.Height());
    sx = float(dst.Width()) / float(src.Width());
  }
  const float s = (sx + sy) / 2;
  const TPointIG cd = dst.Centro(), cs = src.Centro();
  m *= TMatriz3Desp(vector2D(cd.x, cd.y));
  m *= TMatrizEscala(s);
  m *= TMatriz3Giro(angle);
  m *= TMatriz3Desp(vector2D(-cs.x, -cs.y));
}

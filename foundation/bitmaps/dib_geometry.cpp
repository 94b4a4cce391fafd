// Copies, stretches, resizing, flips and bands of TDibIG. All scaling takes
// the nearest source pixel by truncation; only the half-size reduction
// averages (a 2 × 2 box).

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "foundation/bitmaps/dib.h"
#include "foundation/maths/vectors.h"
#include "foundation/runtime/monitor.h"
#include "foundation/text/stringerr.h"

namespace {

// Palette of a source for a copy: the entries, or none above 8 bits.
const unsigned* PaletteOf(const TDibIG& d) { return d.Bits_Per_Pixel() <= 8 ? d.GetPallete() : nullptr; }
int CodeOf(const TDibIG& d) { return d.GetNumColorsPallete(); }

// One pixel's bytes; fixed sizes so the copy is a move, not a call.
inline void CopyPixel(uint8_t* d, const uint8_t* s, int bytes) {
  switch (bytes) {
    case 4: std::memcpy(d, s, 4); break;
    case 3: std::memcpy(d, s, 3); break;
    case 2: std::memcpy(d, s, 2); break;
    default: *d = *s; break;
  }
}

}  // namespace

bool TDibIG::Copia_Trozo(TDibIG& dst, const TRectIG& rect) const {
  if (&dst == this || Es_Vacio(1) || !GetBits()) return false;
  const int depth = Bits_Per_Pixel() == 16 ? 24 : Bits_Per_Pixel();
  const int64_t rw = int64_t(rect.right) - rect.left, rh = std::llabs(int64_t(rect.bottom) - rect.top);
  if (rw < 1 || rh < 1 || rw > INT_MAX || rh > INT_MAX) return false;
  // The palette goes with the indices, or a colour image would come out grey.
  if (!dst.Crea(int(rw), Height() < 0 ? -int(rh) : int(rh), depth, depth <= 8 ? CodeOf(*this) : 0, PaletteOf(*this)))
    return false;
  const int top = std::min(rect.top, rect.bottom);
  for (int64_t x = rect.left; x < rect.right; ++x)
    for (int64_t y = top; y < top + rh; ++y) {
      const int dx = int(x - rect.left), dy = int(y - top);
      if (depth > 8) dst.SetPixel(dx, dy, GetPixel(int(x), int(y)), -1);
      else dst.SetPixelIndex(dx, dy, unsigned(GetPixelIndex(int(x), int(y))));
    }
  return true;
}

bool TDibIG::Genera_SubTdib_dir(const TRectIG& dstRect, const TRectIG& srcRect, TDibIG& dst, bool,
                                TMonitorProc* monitor) const {
  if (&dst == this || Es_Vacio(1)) return false;
  const int64_t sw = int64_t(srcRect.right) - srcRect.left, sh = int64_t(srcRect.bottom) - srcRect.top;
  int64_t dw = int64_t(dstRect.right) - dstRect.left, dh = int64_t(dstRect.bottom) - dstRect.top;
  if (sw <= 0 || sh <= 0 || sw > INT_MAX || sh > INT_MAX) return false;
  // Never enlarged: a larger request gives the source rectangle's size.
  if (std::max(double(dw) / double(sw), double(dh) / double(sh)) > 1.0) {
    dw = sw;
    dh = sh;
  }
  if (dw <= 0 || dh <= 0) return false;
  const double stepX = double(sw) / double(dw), stepY = double(sh) / double(dh);
  const int depth = Bits_Per_Pixel();
  if (!dst.Crea(int(dw), Height() < 0 ? -int(dh) : int(dh), depth, GetNumColorsPallete(), PaletteOf(*this), native))
    return false;
  dst.SetAllPixels(TColoresIG::White);
  dst.bgr = bgr;
  if (monitor) monitor->total = dh;  // not Start: a stop already asked for must hold

  // A banded image is read as one sequence of its band blocks.
  const uint8_t* own = GetBits();
  const int nBands = bands.Numero();
  if (!own && nBands < 2) return false;
  const int64_t bandSize = own ? 0 : bands.fastgetc(0).BitsSize();
  if (!own && bandSize < 1) return false;
  const int bytes = depth / 8, line = LineSizeBytes(), dstLine = dst.LineSizeBytes();
  auto source = [&](int64_t p) -> const uint8_t* {
    if (own) return p + bytes <= BlockBytes() ? own + p : nullptr;
    const int64_t b = p / bandSize, off = p % bandSize;
    if (b >= nBands) return nullptr;
    const TDibIG& band = bands.fastgetc(int(b));
    return band.GetBits() && off + bytes <= band.BlockBytes() ? band.GetBits() + off : nullptr;
  };

  for (int64_t j = 0; j < dh; ++j) {
    if (monitor) {
      monitor->SetNpasos(j);
      if (monitor->HayStop()) return false;
    }
    const int64_t srcY = int64_t(srcRect.top + double(j) * stepY);
    if (srcY < 0 || srcY >= AHeight()) continue;
    for (int64_t k = 0; k < dw; ++k) {
      const int64_t srcX = int64_t(srcRect.left + double(k) * stepX);
      if (srcX < 0 || srcX >= Width()) continue;
      if (depth < 8) {
        dst.SetPixel(int(k), int(j), GetPixelIndex(int(srcX), int(srcY)));
      } else if (const uint8_t* p = source(int64_t(line) * srcY + srcX * bytes)) {
        CopyPixel(dst.GetBits() + j * dstLine + k * bytes, p, bytes);
      }
    }
  }
  return true;
}

bool TDibIG::StretchDIBits(const TRectIG& dstRect, const TRectIG& srcRect, const TDibIG& src) {
  if (Es_Vacio(1) || src.Es_Vacio(1) || !GetBits()) return false;
  const int W = Width(), H = AHeight(), SW = src.Width(), SH = src.AHeight();
  // A destination partly outside is refused, not clipped.
  if (dstRect.left < 0 || dstRect.right > W || std::min(dstRect.top, dstRect.bottom) < 0 ||
      std::max(dstRect.top, dstRect.bottom) > H)
    return false;
  const int64_t sw = int64_t(srcRect.right) - srcRect.left, shSigned = int64_t(srcRect.bottom) - srcRect.top;
  if (sw <= 0 || shSigned == 0) return false;
  // Negative source edges would be read before the first pixel.
  if (srcRect.left < 0 || srcRect.right > SW || srcRect.top < 0 || srcRect.bottom < 0 || srcRect.top > SH ||
      srcRect.bottom > SH)
    return false;
  const int depth = Bits_Per_Pixel(), sdepth = src.Bits_Per_Pixel();
  if (src.alpha_plane && depth == 16 && sdepth == 16 && &src != this) CreaAlphaBuffer();
  const int64_t dwSigned = int64_t(dstRect.right) - dstRect.left, dhSigned = int64_t(dstRect.bottom) - dstRect.top;
  const uint8_t* sbits = src.GetBits();
  uint8_t* dbits = GetBits();
  const int line = LineSizeBytes(), sline = src.LineSizeBytes();

  if (dwSigned == sw && dhSigned == shSigned && depth >= 8 && depth == sdepth && sbits && !src.alpha_plane &&
      bgr == src.bgr) {
    const int bytes = depth / 8;
    const int64_t rows = std::llabs(shSigned), len = sw * bytes;
    const int64_t sTop = std::min(srcRect.top, srcRect.bottom), dTop = std::min(dstRect.top, dstRect.bottom);
    for (int64_t i = 0; i < rows; ++i) {
      const int64_t so = (sTop + i) * sline + int64_t(srcRect.left) * bytes;
      const int64_t d = (dTop + i) * line + int64_t(dstRect.left) * bytes;
      if (so + len > src.BlockBytes() || d + len > BlockBytes()) break;
      std::memmove(dbits + d, sbits + so, size_t(len));
    }
    if (depth <= 8 && &src != this && mem16_ && src.GetPallete()) {
      const int n = std::min(src.GetNumColorsPallete(), GetNumColorsPallete());
      for (int i = 0; i < n; ++i) mem16_->palette[size_t(i)] = src.GetPallete()[i];
    }
    return true;
  }

  const int64_t sh = std::llabs(shSigned), dw = dwSigned, dh = std::llabs(dhSigned);
  if (dw <= 0 || dh <= 0) return false;
  const double stepX = double(sw) / double(dw), stepY = double(sh) / double(dh);
  const int bytes = depth / 8;
  const bool copyBytes = depth == sdepth && depth >= 8 && sbits;
  const bool copyPlane = copyBytes && alpha_plane && src.alpha_plane && depth == 16;
  const int sbytes = sdepth / 8;
  const bool trueColour = sbits && (depth == 24 || depth == 32) && (sdepth == 24 || sdepth == 32);
  const int64_t yEnd = std::min<int64_t>(int64_t(dstRect.top) + dh, H);
  for (int64_t y = dstRect.top; y < yEnd; ++y) {
    const int64_t sy = int64_t(srcRect.top + double(y - dstRect.top) * stepY);
    if (sy < 0 || sy >= SH) continue;
    double sx = srcRect.left;
    for (int64_t k = 0; k < dw; ++k, sx += stepX) {
      const int64_t x = dstRect.left + k, isx = int64_t(sx);
      if (isx < 0 || isx >= SW || x >= W) continue;
      if (copyBytes) {
        const int64_t so = sy * sline + isx * bytes, d = y * line + x * bytes;
        if (so + bytes > src.BlockBytes() || d + bytes > BlockBytes()) continue;
        CopyPixel(dbits + d, sbits + so, bytes);
        if (copyPlane) {
          const int64_t sa = sy * sline / 2 + isx, da = y * line / 2 + x;
          if (sa < src.AlphaBytes() && da < AlphaBytes()) alpha_plane[da] = src.alpha_plane[sa];
        }
      } else if (trueColour) {
        // GetPixel and SetPixel(…, −1) on raw bytes: the same colours, faster.
        const int64_t so = sy * sline + isx * sbytes, d = y * line + x * bytes;
        if (so + sbytes > src.BlockBytes() || d + bytes > BlockBytes()) continue;
        const uint8_t* sp = sbits + so;
        uint8_t* dp = dbits + d;
        const uint8_t r = src.bgr ? sp[2] : sp[0], g = sp[1], b = src.bgr ? sp[0] : sp[2];
        dp[0] = bgr ? b : r;
        dp[1] = g;
        dp[2] = bgr ? r : b;
        if (bytes == 4) dp[3] = 255;
      } else if (depth != sdepth || depth > 8) {
        SetPixel(int(x), int(y), src.GetPixel(int(isx), int(sy)), -1);
      } else {
        SetPixel(int(x), int(y), src.GetPixelIndex(int(isx), int(sy)));
      }
    }
  }
  return true;
}

bool TDibIG::CopiaBits(const TRectIG& rect, const TPointIG& point, const TDibIG& src) {
  if (Bits_Per_Pixel() != src.Bits_Per_Pixel() || !GetBits() || !src.GetBits()) return false;
  const int bytes = Bits_Per_Pixel() / 8;
  if (bytes == 0) return true;
  const int64_t rw = int64_t(rect.right) - rect.left, rh = int64_t(rect.bottom) - rect.top;
  // Both areas must lie inside their bitmaps: nothing is clipped.
  if (rw < 0 || rh < 0 || rect.left < 0 || rect.top < 0 || rect.right > Width() || rect.bottom > AHeight() ||
      point.x < 0 || point.y < 0 || point.x + rw > src.Width() || point.y + rh > src.AHeight())
    return false;
  const int line = ScanBytes(Width(), Bits_Per_Pixel()), sline = ScanBytes(src.Width(), src.Bits_Per_Pixel());
  for (int64_t i = 0; i < rh; ++i)
    std::memmove(GetBits() + (rect.top + i) * line + int64_t(rect.left) * bytes,
                 src.GetBits() + (point.y + i) * sline + int64_t(point.x) * bytes, size_t(rw * bytes));
  return true;
}

void TDibIG::Desplaza(int dx, int dy) {
  const int depth = Bits_Per_Pixel();
  if (!section_ || depth < 8 || !GetBits()) return;
  const int64_t size = std::min<int64_t>(BitsSize(), BlockBytes());
  const int64_t offset = int64_t(dy) * LineSizeBytes() + int64_t(dx) * (depth / 8);
  const int64_t n = size - (offset < 0 ? -offset : offset);
  if (n <= 0) return;
  uint8_t* p = GetBits();
  if (offset >= 0) std::memmove(p + offset, p, size_t(n));
  else std::memmove(p, p - offset, size_t(n));
}

bool TDibIG::Resize(int w, int h, TStringErr& err, bool stretch, bool keepDirection) {
  if (h == INT_MIN) {
    err = "dib.Crea";
    return false;
  }
  h = std::abs(h);
  if (w == Width() && h == AHeight()) return true;
  if (!keepDirection) SetYDirection(false);
  const int oldW = Width(), oldH = AHeight();
  TDibIG n;
  if (!n.Crea(w, -h, Bits_Per_Pixel(), GetNumColorsPallete(), PaletteOf(*this), false)) {
    err = "dib.Crea";
    return false;
  }
  // Bytes are copied as they stand, so the copy keeps this channel order.
  if (Bits_Per_Pixel() >= 16) n.bgr = bgr;
  if (stretch) {
    if (!n.StretchDIBits(TRectIG(0, 0, w, h), TRectIG(0, 0, oldW, oldH), *this)) {
      err = "TDibIG::StretchDIBits fails";
      return false;
    }
  } else {
    if (!GetBits() || !n.GetBits()) {
      err = "!b1 || !b2";
      return false;
    }
    const int oldLine = LineSizeBytes(), newLine = n.LineSizeBytes(), len = std::min(oldLine, newLine);
    for (int y = 0; y < std::min(oldH, h); ++y) {
      if (int64_t(y) * oldLine + len > BlockBytes()) break;
      std::memcpy(n.GetBits() + size_t(y) * newLine, GetBits() + size_t(y) * oldLine, size_t(len));
    }
  }
  n.file_name = file_name;
  n.premultiplied = premultiplied;
  n.pure_alpha = pure_alpha;
  MoveExifTo(n);
  Replace(n);
  return true;
}

bool TDibIG::IncreDoubleSize() {
  if (Width() > INT_MAX / 2 || AHeight() > INT_MAX / 2) return false;
  TStringErr_i err;
  return Resize(2 * Width(), 2 * AHeight(), err, true, false);
}

void TDibIG::ReduceHalfSize(TMatrizDibPaleta* matrix) {
  const int w = Width(), h = Height(), d = Bits_Per_Pixel();
  // A side that halves to nothing would leave the bitmap empty.
  if (!GetBits() || w < 2 || AHeight() < 2) return;
  const int ncol = GetNumColorsPallete();
  std::vector<unsigned> pal;
  if (const uint32_t* p = GetPallete()) pal.assign(p, p + GetNumColorsPallete());
  TDibIG t, keep;  // keep holds the EXIF data while the depth changes drop theirs
  t.Swap(*this);
  std::swap(next_frame, t.next_frame);
  t.MoveExifTo(keep);
  if (d != 24 && d != 32) t.ConvertDIB_Bits(32, -1);
  const int wd = t.Bits_Per_Pixel();
  if (wd != 24 && wd != 32) {
    Swap(t);  // conversion impossible: give the pixels back
    std::swap(next_frame, t.next_frame);
    keep.MoveExifTo(*this);
    return;
  }
  const int code = (d == 24 || d == 32) ? ncol : t.GetRGBOrder_i();
  if (!Crea(w / 2, h / 2, wd, code, nullptr, false)) {
    Swap(t);
    std::swap(next_frame, t.next_frame);
    keep.MoveExifTo(*this);
    return;
  }
  const int bytes = wd / 8, sLine = ScanBytes(w, wd), dLine = ScanBytes(w / 2, wd);
  const uint8_t* s = t.GetBits();
  for (int y = 0; y < AHeight(); ++y) {
    const uint8_t* r0 = s + size_t(2 * y) * sLine;
    const uint8_t* r1 = r0 + sLine;
    uint8_t* o = GetBits() + size_t(y) * dLine;
    for (int x = 0; x < w / 2; ++x)
      for (int b = 0; b < bytes; ++b) {
        const size_t i = size_t(2 * x) * bytes + b;
        o[x * bytes + b] = uint8_t((r0[i] + r0[i + bytes] + r1[i] + r1[i + bytes]) / 4);
      }
  }
  if (d < 16) ConvertDIB_a_Paleta(d, ncol, pal.empty() ? nullptr : pal.data(), matrix);
  else if (d != wd) ConvertDIB_Bits(d, -1);
  file_name = t.file_name;
  premultiplied = t.premultiplied;
  pure_alpha = t.pure_alpha;
  keep.MoveExifTo(*this);
}

bool TDibIG::ReduceImageSizeMax(int max, bool halving) {
  const int w = Width(), h = AHeight();
  if (max < 1 || w < 1 || h < 1) return false;
  TStringErr_i err;
  if (halving) {
    int nw = w, nh = h;
    while (nw > max || nh > max) {
      nw /= 2;
      nh /= 2;
    }
    if (nw == w && nh == h) return false;
    Resize(std::max(nw, 1), std::max(nh, 1), err, true, false);
    return true;
  }
  if (w <= max && h <= max) return false;
  if (h < w) Resize(max, int(float(int64_t(max) * h) / float(w)), err, true, false);
  else Resize(int(float(int64_t(max) * w) / float(h)), max, err, true, false);
  return true;
}

bool TDibIG::IsPower2() const {
  if (texture_id) return true;
  return Width() != 0 && AHeight() != 0 && IsPow2(uint32_t(Width())) && IsPow2(uint32_t(AHeight()));
}

bool TDibIG::ConvertToPower2() {
  const int depth = Bits_Per_Pixel();
  if (depth < 16 || !GetBits()) return false;
  const int w = Width(), h = AHeight();
  const bool pw = IsPow2(uint32_t(w)) != 0, ph = IsPow2(uint32_t(h)) != 0;
  if (pw && ph) return true;
  const int ew = Exp2(w) + 1, eh = Exp2(h) + 1;
  if ((!pw && ew > 30) || (!ph && eh > 30)) return false;
  const int nw = pw ? w : 1 << ew, nh = ph ? h : 1 << eh;
  TDibIG t;
  if (!t.Crea(nw, Height() < 0 ? -nh : nh, depth, 565)) return false;
  t.bgr = bgr;  // the bytes are moved as they stand
  t.SetAllBytes8(0x40);
  const int line = ScanBytes(w, depth), nline = t.LineSizeBytes();
  for (int y = 0; y < h; ++y)
    std::memcpy(t.GetBits() + size_t(y) * nline, GetBits() + size_t(y) * line, size_t(line));
  Replace(t);
  return true;
}

bool TDibIG::CropToRect(const TRectIG& r) {
  TRectIG rect = r;
  rect.bottom = std::min(rect.bottom, AHeight());
  rect.right = std::min(rect.right, Width());
  rect.top = std::max(rect.top, 0);
  rect.left = std::max(rect.left, 0);
  // An empty crop would leave nothing: refuse it before the pixels move.
  if (!GetBits() || rect.right <= rect.left || rect.bottom <= rect.top) return false;
  TDibIG t;
  t.Swap(*this);
  std::swap(next_frame, t.next_frame);
  if (!Crea(rect.right - rect.left, -(rect.bottom - rect.top), t.Bits_Per_Pixel(), CodeOf(t), PaletteOf(t))) {
    t.MoveExifTo(*this);
    file_name = t.file_name;
    return false;
  }
  bgr = t.bgr;
  const bool ok = StretchDIBits(TRectIG(0, 0, rect.right - rect.left, rect.bottom - rect.top), rect, t);
  file_name = t.file_name;
  premultiplied = t.premultiplied;
  pure_alpha = t.pure_alpha;
  t.MoveExifTo(*this);
  return ok;
}

void TDibIG::FlipX() {
  const int depth = Bits_Per_Pixel();
  if (depth < 8 || !GetBits()) return;
  const int bytes = depth / 8, w = Width(), line = ScanBytes(w, depth);
  for (int y = 0; y < AHeight(); ++y) {
    uint8_t* row = GetBits() + size_t(y) * line;
    for (int j = 0; j < w / 2; ++j)
      std::swap_ranges(row + size_t(j) * bytes, row + size_t(j + 1) * bytes, row + size_t(w - 1 - j) * bytes);
  }
}

void TDibIG::FlipY() {
  if (!GetBits()) return;
  const int w = Width(), h = Height(), rows = AHeight(), depth = Bits_Per_Pixel();
  TDibIG t;
  if (!t.Crea(w, -h, depth, GetNumColorsPallete(), PaletteOf(*this))) return;
  t.bgr = bgr;
  t.order_code = order_code;
  const int line = ScanBytes(w, depth);
  for (int i = 0; i < rows; ++i)
    std::memcpy(t.GetBits() + size_t(rows - 1 - i) * line, GetBits() + size_t(i) * line, size_t(line));
  // The flags and the alpha plane describe the same pixels.
  if (alpha_plane) {
    t.CreaAlphaBuffer();
    const int pline = depth == 16 ? line / 2 : w;
    if (t.alpha_plane && t.AlphaBytes() == AlphaBytes())
      for (int i = 0; i < rows; ++i)
        std::memcpy(t.alpha_plane + size_t(rows - 1 - i) * pline, alpha_plane + size_t(i) * pline, size_t(pline));
  }
  t.premultiplied = premultiplied;
  t.pure_alpha = pure_alpha;
  Replace(t);
}

void TDibIG::Separa_Bandas(int64_t) {
  // Only bitmaps in window-system memory are split; plain ones never are.
}

uint8_t** TDibIG::Crea_Con_Bandas(int w, int h, int bpp, int n, const unsigned* palette, int& nBands, int& rows) {
  nBands = rows = 0;
  if (Es_Ok(1)) return nullptr;
  bands.Vacia();
  const int rowBytes = ScanBytes(w, bpp);
  const int64_t ah = std::llabs(int64_t(h));
  if (w < 1 || ah < 1 || ah > INT_MAX || rowBytes < 1 || int64_t(rowBytes) * ah > INT_MAX) return nullptr;
  const int64_t k = int64_t(rowBytes) * ah / 200000000;
  const int count = int(k + 1);
  const int per = int(ah / count + 1);
  const int64_t last = ah - int64_t(per) * k;
  if (last < 1) return nullptr;
  auto** blocks = new (std::nothrow) uint8_t*[size_t(count)];
  if (!blocks) return nullptr;
  for (int i = 0; i < count; ++i) {
    auto* band = new (std::nothrow) TDibIG;
    if (!band || !band->Crea(w, i + 1 < count ? per : int(last), bpp, n, palette, false)) {
      delete band;
      bands.Vacia();
      delete[] blocks;
      return nullptr;
    }
    bands.Anyade(band);
    blocks[i] = band->GetBits();
  }
  info_ = new TDibHeaderIG;
  info_->width = w;
  info_->height = h;
  info_->bit_count = int16_t(bpp);
  info_->image_size = uint32_t(int64_t(rowBytes) * ah);
  info_->clr_used = bpp <= 8 ? n : 0;
  nBands = count;
  rows = per;
  return blocks;
}

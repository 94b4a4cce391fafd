// Depth conversions, channel order and row layout of TDibIG.

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

#include "foundation/bitmaps/dib.h"
#include "foundation/runtime/locks.h"
#include "platform/bytes.h"

extern TCriticalSectionQOR g_dibLock;

namespace {

bool IsPaletteDepth(int bpp) { return bpp == 1 || bpp == 2 || bpp == 4 || bpp == 8; }

// Packs bytes b0, b1, b2 positionally: b0 to the low field.
uint16_t Pack16(const uint8_t* p, bool is555) {
  return is555 ? uint16_t((p[0] >> 3) | (p[1] >> 3) << 5 | (p[2] >> 3) << 10)
               : uint16_t((p[0] >> 3) | (p[1] >> 2) << 5 | (p[2] >> 3) << 11);
}

// A colour packed with red in the top field (5-6-5 or 5-5-5).
uint16_t ColourTo16(const TColorIG& c, bool is555) {
  return is555 ? c.Col16bits_555() : c.Col16bits();
}

// Palette entry of an index; an index past the palette reads as black.
uint32_t Entry(const uint32_t* pal, int n, int idx) { return pal && idx >= 0 && idx < n ? pal[idx] : 0; }

}  // namespace

int ConvierteFila_24_16(uint16_t* dst, const uint8_t* src, int n) {
  for (int i = 0; i < n; ++i) dst[i] = Pack16(src + 3 * i, false);
  return n;
}

bool ConvertBBP_Linea(const uint8_t* src, uint8_t* dst, int n, int fromBpp, int toBpp) {
  if (fromBpp != 24 || toBpp != 16) return false;
  for (int i = 0; i < n; ++i) {
    const uint16_t w = Pack16(src + 3 * i, true);
    platform::StoreLE16(dst + 2 * i, uint16_t(w));
  }
  return true;
}

void ConvertDIB_16_32b_c(int n, const uint16_t* src, uint32_t* dst) {
  auto one = [](uint16_t v) {
    return uint32_t((v & 0x1F) << 3) | uint32_t((v >> 5 & 0x3F) << 2) << 8 | uint32_t((v >> 11) << 3) << 16;
  };
  int i = 0;
  for (; i + 1 < n; i += 2) {
    dst[i] = one(src[i]);
    dst[i + 1] = one(src[i + 1]);
  }
  if (i < n) dst[i] = one(src[i]);
}

void TDibIG::SetColorIndex(int i, TColorIG colour) {
  if (!mem16_ || i < 0 || i >= int(mem16_->palette.size())) return;
  mem16_->palette[size_t(i)] = uint32_t(colour.Blue()) | uint32_t(colour.Green()) << 8 | uint32_t(colour.Red()) << 16;
}

void TDibIG::SetRGBOrder_b(bool blueFirst) {
  if (bgr == blueFirst) return;
  bgr = blueFirst;
  Invierte_Rojo_Azul();
}

void TDibIG::Invierte_Rojo_Azul() {
  if (!GetBits()) {
    for (int i = 0; i < bands.Numero(); ++i) bands.fastget(i).Invierte_Rojo_Azul();
    return;
  }
  const int bpp = Bits_Per_Pixel();
  if (bpp < 24) return;
  const int step = bpp / 8, line = LineSizeBytes(), w = Width();
  for (int y = 0; y < AHeight(); ++y) {
    if (int64_t(y) * line + int64_t(w) * step > BlockBytes()) break;
    uint8_t* p = GetBits() + size_t(y) * line;
    for (int x = 0; x < w; ++x, p += step) std::swap(p[0], p[2]);
  }
}

bool TDibIG::SetLineSizeBytes(int n) {
  if (n == LineSizeBytes()) return true;
  if (n < 1 || !GetBits()) return false;
  const int w = Width(), h = Height(), bpp = Bits_Per_Pixel(), rows = AHeight();
  const int scan = ScanBytes(w, bpp);
  // A shorter stride than the pixels need would make rows overlap.
  if (n < scan || int64_t(rows) * n > INT_MAX) return false;
  void* block = TMemory::New(int64_t(rows) * n);
  if (!block) return false;
  TDibIG t;
  // The palette and channel order go with the pixels, or the copy would show other colours.
  if (!t.Crea3(w, h, bpp, bpp <= 8 ? GetNumColorsPallete() : 0, GetPallete(), block, n, true)) {
    TMemory::Free(block);
    return false;
  }
  t.bgr = bgr;
  const int old = LineSizeBytes(), len = std::min(n, old);
  for (int y = 0; y < rows; ++y) {
    if (int64_t(y) * old + len > BlockBytes()) break;
    std::memcpy(t.GetBits() + size_t(y) * n, GetBits() + size_t(y) * old, size_t(len));
  }
  Swap(t);
  return true;
}

void TDibIG::CreaAlphaBuffer() {
  delete[] alpha_plane;
  alpha_plane = nullptr;
  alpha_bytes_ = 0;
  const int64_t size = Bits_Per_Pixel() == 16 ? BitsSize() / 2 : int64_t(Width()) * AHeight();
  if (size < 1 || size > INT_MAX) return;
  alpha_plane = new (std::nothrow) uint8_t[size_t(size)]();
  if (!alpha_plane) return;
  alpha_bytes_ = int32_t(size);
  if (Bits_Per_Pixel() == 32) Rellena_alphas(alpha_plane, true);
}

void TDibIG::Rellena_alphas(unsigned char* plane, bool invert) const {
  if (!plane || Bits_Per_Pixel() != 32 || !GetBits()) return;
  const int w = Width(), scan = ScanBytes(w, 32);
  for (int y = 0; y < AHeight(); ++y) {
    const uint8_t* p = GetBits() + size_t(y) * scan;
    for (int x = 0; x < w; ++x) {
      const uint8_t a = p[4 * x + 3];
      plane[size_t(y) * w + x] = invert ? uint8_t(255 - a) : a;
    }
  }
}

void TDibIG::ConvertDIB_Bits(int bpp, int format) {
  TCriticalSectionQOREntra guard(g_dibLock);
  Descomprime();
  const int cur = Bits_Per_Pixel();
  if (!GetBits()) return;
  if (cur == bpp) {
    if (bpp == 16 && format == 555) {
      const int scan = ScanBytes(Width(), 16);
      for (int y = 0; y < AHeight(); ++y) {
        uint8_t* row = GetBits() + size_t(y) * scan;
        for (int x = 0; x < Width(); ++x) {
          const unsigned v = platform::LoadLE16(row + 2 * x);
          const unsigned r = (v & 0xFFC0) >> 1 | (v & 0x1F);
          platform::StoreLE16(row + 2 * x, uint16_t(r));
        }
      }
    }
    return;
  }
  if (IsPaletteDepth(cur)) {
    if (bpp == 16 || bpp == 24) {
      TDibIG t;
      ConvierteDIB_Pal_24o16(t, bpp, format);
      if (t.GetBits()) {
        t.file_name = file_name;
        Swap(t);
      }
    } else if (bpp == 32) {
      ConvierteDIB_Pal_32(255);
    }
  } else if (cur == 16) {
    if (bpp == 24) ConvertDIB_16_24(format);
    else if (bpp == 32) ConvertDIB_16_32(format);
  } else if (cur == 24) {
    if (bpp == 16) ConvertDIB_24_16(format);
    else if (bpp == 32) ConvertDIB_24_32(255);
  } else if (cur == 32) {
    if (bpp == 16) ConvertDIB_32_16(format, nullptr);
    else if (bpp == 24) ConvertDIB_32_24(nullptr);
  }
}

void TDibIG::ConvertDIB_Bits(int bpp, TDibIG& dst) {
  if (&dst == this) return;
  Descomprime();
  const int cur = Bits_Per_Pixel();
  if (cur == bpp) {
    dst.Asigna(*this, false);
  } else if ((cur == 2 || cur == 4 || cur == 8) && (bpp == 16 || bpp == 24)) {
    ConvierteDIB_Pal_24o16(dst, bpp, -1);
  } else if (cur == 16 && bpp == 32) {
    ConvertDIB_16_32b(dst, -1);
  } else if (dst.Asigna(*this, false)) {
    dst.ConvertDIB_Bits(bpp, -1);
  }
}

void TDibIG::ConvierteDIB_Pal_24o16(TDibIG& dst, int bpp, int format) const {
  const int cur = Bits_Per_Pixel();
  if (&dst == this || !IsPaletteDepth(cur) || (bpp != 16 && bpp != 24) || !GetBits()) return;
  const int w = Width();
  if (!dst.Crea(w, Height(), bpp, format, nullptr, false)) return;
  const uint32_t* pal = GetPallete();
  const int n = GetNumColorsPallete();
  if (!pal) return;
  const int srcScan = ScanBytes(w, cur), dstScan = ScanBytes(w, bpp);
  const bool is555 = format == 555;
  for (int y = 0; y < AHeight(); ++y) {
    const char* src = reinterpret_cast<const char*>(GetBits()) + size_t(y) * srcScan;
    uint8_t* out = dst.GetBits() + size_t(y) * dstScan;
    for (int x = 0; x < w; ++x) {
      const uint32_t e = Entry(pal, n, GetColorIndexLine(src, x, cur));
      if (bpp == 24) {
        platform::StoreLE24(out + 3 * x, e);
      } else {
        TColorIG c(e);
        c.Invierte_Rojo_Azul();
        const uint16_t v = ColourTo16(c, is555);
        platform::StoreLE16(out + 2 * x, uint16_t(v));
      }
    }
  }
}

void TDibIG::ConvierteDIB_Pal_32(int alpha) {
  const int cur = Bits_Per_Pixel();
  if (!IsPaletteDepth(cur) || !GetBits()) return;
  const int w = Width();
  TDibIG t;
  if (!t.Crea(w, Height(), 32, bgr ? 321 : 123)) return;
  const uint32_t* pal = GetPallete();
  const int n = GetNumColorsPallete();
  const int scan32 = ScanBytes(w, 32), srcScan = ScanBytes(w, cur);
  for (int y = 0; y < AHeight(); ++y) {
    uint8_t* out = t.GetBits() + size_t(y) * scan32;
    const uint8_t* src = GetBits() + size_t(y) * srcScan;
    for (int x = 0; x < w; ++x) {
      const int idx = cur == 8 ? src[x] : GetPixelIndex(x, y);
      const uint32_t e = Entry(pal, n, idx) | uint32_t(alpha) << 24;
      uint8_t* p = out + 4 * x;
      p[0] = uint8_t(t.bgr ? e : e >> 16);
      p[1] = uint8_t(e >> 8);
      p[2] = uint8_t(t.bgr ? e >> 16 : e);
      p[3] = uint8_t(e >> 24);
    }
  }
  Swap(t);
}

void TDibIG::ConvertDIB_16_24(int format) {
  if (Es_Vacio(15) || Bits_Per_Pixel() != 16 || !GetBits()) return;
  const int w = Width(), h = Height();
  TDibIG t;
  MoveExifTo(t);  // the EXIF data stays with the picture
  if (!t.Crea(w, h, 24, 0, nullptr, false)) {
    Deletea();
    t.MoveExifTo(*this);
    return;
  }
  const int s16 = ScanBytes(w, 16), s24 = ScanBytes(w, 24);
  for (int y = 0; y < AHeight(); ++y) {
    const uint8_t* src = GetBits() + size_t(y) * s16;
    uint8_t* out = t.GetBits() + size_t(y) * s24;
    for (int x = 0; x < w; ++x) {
      const unsigned v = platform::LoadLE16(src + 2 * x);
      out[3 * x] = uint8_t((v & 0x1F) * 8);
      if (format == 555) {
        out[3 * x + 1] = uint8_t((v >> 5 & 0x1F) * 8);
        out[3 * x + 2] = uint8_t((v >> 10 & 0x1F) * 8);
      } else {
        out[3 * x + 1] = uint8_t((v >> 5 & 0x3F) * 4);
        out[3 * x + 2] = uint8_t((v >> 11) * 8);
      }
    }
  }
  const bool ordenOrigen = bgr;
  Deletea();
  TakePixels(t);
  // Bytes move by position, so the channel order is the source's.
  bgr = ordenOrigen;
  t.MoveExifTo(*this);
}

void TDibIG::ConvertDIB_16_32(int) {
  if (Bits_Per_Pixel() != 16 || !GetBits()) return;
  const int w = Width(), h = Height();
  std::vector<uint8_t> plane(size_t(BitsSize()) / 2, 0);
  if (alpha_plane) std::memcpy(plane.data(), alpha_plane, std::min(plane.size(), size_t(alpha_bytes_)));
  TDibIG t;
  if (!t.Crea(w, h, 32, 0, nullptr, false)) {
    Deletea();
    return;
  }
  const int s16 = ScanBytes(w, 16), s32 = ScanBytes(w, 32);
  for (int y = 0; y < AHeight(); ++y) {
    const uint8_t* src = GetBits() + size_t(y) * s16;
    const uint8_t* a = plane.data() + size_t(y) * (s16 / 2);
    uint8_t* out = t.GetBits() + size_t(y) * s32;
    for (int x = 0; x < w; ++x) {
      const unsigned v = platform::LoadLE16(src + 2 * x);
      unsigned hi = (v >> 11) << 3, mid = (v >> 5 & 0x3F) << 2, lo = (v & 0x1F) << 3;
      const unsigned A = 255u - a[x];
      // Undoes the premultiplication of 16-bit pixels with a plane.
      if (A > 0 && A < 255) {  // at 255 the division gives the value back (all are below 255)
        hi = (hi * 256 / A) & 0xFF;
        mid = (mid * 256 / A) & 0xFF;
        lo = (lo * 256 / A) & 0xFF;
      }
      out[4 * x] = uint8_t(lo);
      out[4 * x + 1] = uint8_t(mid);
      out[4 * x + 2] = uint8_t(hi);
      out[4 * x + 3] = uint8_t(A);
    }
  }
  const bool ordenOrigen = bgr;
  Deletea();
  TakePixels(t);
  bgr = ordenOrigen;  // the low field went to byte 0: the same order
}

void TDibIG::ConvertDIB_24_16(int format) {
  if (Bits_Per_Pixel() != 24 || !GetBits()) return;
  const int w = Width(), h = Height();
  TDibIG t;
  if (!t.Crea(w, h, 16, format == -1 ? 565 : format, nullptr, false)) {
    Deletea();
    return;
  }
  const bool is555 = format == 555;
  const int s24 = ScanBytes(w, 24), s16 = ScanBytes(w, 16);
  for (int y = 0; y < AHeight(); ++y) {
    const uint8_t* src = GetBits() + size_t(y) * s24;
    uint8_t* out = t.GetBits() + size_t(y) * s16;
    for (int x = 0; x < w; ++x) {
      const uint16_t v = Pack16(src + 3 * x, is555);
      platform::StoreLE16(out + 2 * x, uint16_t(v));
    }
  }
  const bool ordenOrigen = bgr;
  Deletea();
  TakePixels(t);
  bgr = ordenOrigen;  // byte 0 went to the low field: the same order
}

void TDibIG::ConvertDIB_24_32(int alpha) {
  if (Bits_Per_Pixel() != 24 || !GetBits()) return;
  const int w = Width(), h = Height();
  TDibIG t;
  if (!t.Crea(w, h, 32, bgr ? 321 : 123)) return;
  const int s24 = ScanBytes(w, 24), s32 = ScanBytes(w, 32);
  for (int y = 0; y < AHeight(); ++y) {
    const uint8_t* src = GetBits() + size_t(y) * s24;
    uint8_t* out = t.GetBits() + size_t(y) * s32;
    for (int x = 0; x < w; ++x) {
      out[4 * x] = src[3 * x];
      out[4 * x + 1] = src[3 * x + 1];
      out[4 * x + 2] = src[3 * x + 2];
      out[4 * x + 3] = uint8_t(alpha);
    }
  }
  // Re-made in place: file name, animation chain and the rest stay.
  TakePixels(t);
  Deletea_Textura();
}

void TDibIG::ConvertDIB_32_16(int format, TColorIG*) {
  if (Bits_Per_Pixel() != 32 || !GetBits() || !Tiene_Alphas()) return;
  const int w = Width(), h = Height();
  TDibIG t;
  if (!t.Crea(w, h, 16, 0, nullptr, false)) {
    Deletea();
    return;
  }
  const bool is555 = format == 555;
  const int s32 = ScanBytes(w, 32), s16 = ScanBytes(w, 16);
  for (int y = 0; y < AHeight(); ++y) {
    const uint8_t* src = GetBits() + size_t(y) * s32;
    uint8_t* out = t.GetBits() + size_t(y) * s16;
    for (int x = 0; x < w; ++x) {
      const uint16_t v = Pack16(src + 4 * x, is555);
      platform::StoreLE16(out + 2 * x, uint16_t(v));
    }
  }
  const bool ordenOrigen = bgr;
  Deletea();
  TakePixels(t);
  bgr = ordenOrigen;  // byte 0 went to the low field: the same order
}

void TDibIG::ConvertDIB_32_24(TColorIG* background) {
  if (Es_Vacio(15) || Bits_Per_Pixel() != 32 || !GetBits()) return;
  const int w = Width(), h = Height(), code = bgr ? 321 : 123;
  TDibIG t;
  MoveExifTo(t);  // the EXIF data stays with the picture
  if (!t.Crea(w, h, 24, code, nullptr, false)) {
    Deletea();
    t.MoveExifTo(*this);
    return;
  }
  const int s32 = ScanBytes(w, 32), s24 = ScanBytes(w, 24);
  // The background in the pixels' byte order: a red-first picture has red
  // in byte 0.
  unsigned bg0 = 0, bg2 = 0;
  if (background) {
    bg0 = unsigned(bgr ? background->Blue() : background->Red());
    bg2 = unsigned(bgr ? background->Red() : background->Blue());
  }
  for (int y = 0; y < AHeight(); ++y) {
    const uint8_t* src = GetBits() + size_t(y) * s32;
    uint8_t* out = t.GetBits() + size_t(y) * s24;
    for (int x = 0; x < w; ++x) {
      unsigned c0 = src[4 * x], c1 = src[4 * x + 1], c2 = src[4 * x + 2];
      if (background) {
        const unsigned a = src[4 * x + 3];
        c2 = (c2 * a + bg2 * (256 - a)) >> 8;
        c1 = (c1 * a + unsigned(background->Green()) * (256 - a)) >> 8;
        c0 = (c0 * a + bg0 * (256 - a)) >> 8;
      }
      out[3 * x] = uint8_t(c0);
      out[3 * x + 1] = uint8_t(c1);
      out[3 * x + 2] = uint8_t(c2);
    }
  }
  Deletea();
  TakePixels(t);
  t.MoveExifTo(*this);
}

void TDibIG::ConvertDIB_16_32b(TDibIG& dst, int) const {
  if (&dst == this || Bits_Per_Pixel() != 16 || !GetBits()) return;
  const int w = Width();
  // A dst of another size or depth would be written past its rows: make it anew.
  if (dst.Es_Vacio(1) || dst.Bits_Per_Pixel() != 32 || dst.Width() != w || dst.AHeight() != AHeight() ||
      !dst.GetBits()) {
    dst.Deletea();
    if (!dst.Crea(w, Height(), 32, 0)) return;
  }
  const int s16 = ScanBytes(w, 16), s32 = ScanBytes(w, 32);
  std::vector<uint16_t> row(static_cast<size_t>(w));
  std::vector<uint32_t> out(static_cast<size_t>(w));
  for (int y = 0; y < AHeight(); ++y) {
    std::memcpy(row.data(), GetBits() + size_t(y) * s16, size_t(w) * 2);
    ConvertDIB_16_32b_c(w, row.data(), out.data());
    uint8_t* d = dst.GetBits() + size_t(y) * s32;
    for (int x = 0; x < w; ++x) {
      platform::StoreLE32(d + 4 * x, out[size_t(x)] & 0x00FFFFFFu);
    }
  }
}

void TDibIG::ConvertDIB_48_24() {
  if (Bits_Per_Pixel() != 48 || !GetBits()) return;
  const int w = Width(), h = Height(), code = bgr ? 321 : 123;
  TDibIG t;
  if (!t.Crea(w, h, 24, code, nullptr, false)) {
    Deletea();
    return;
  }
  const int s48 = ScanBytes(w, 48), s24 = ScanBytes(w, 24);
  for (int y = 0; y < AHeight(); ++y) {
    const uint8_t* src = GetBits() + size_t(y) * s48;
    uint8_t* out = t.GetBits() + size_t(y) * s24;
    for (int x = 0; x < w; ++x) {
      const uint8_t* p = src + 6 * x;
      // High bytes of w2, w1, w0: the channel order is reversed.
      out[3 * x] = p[5];
      out[3 * x + 1] = p[3];
      out[3 * x + 2] = p[1];
    }
  }
  Deletea();
  TakePixels(t);
}

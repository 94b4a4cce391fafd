// Grey palettes, grey conversions and reduction of TDibIG to a palette.

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "foundation/bitmaps/dib.h"

namespace {

// A colour in palette byte order (blue low), alpha dropped.
TColorIG PaletteOrder(TColorIG c) {
  c.Invierte_Rojo_Azul();
  c.valor &= 0x00FFFFFFu;
  return c;
}

// Grey of bytes 0, 1, 2 read as red, green, blue.
int GreyQuick(const uint8_t* p) { return TColorIG(p[0], p[1], p[2]).MediaGrisQuick(); }

}  // namespace

TMatrizDibPaleta::TMatrizDibPaleta() {
  table_ = new (std::nothrow) int16_t[size_t(1) << 24];
  if (table_) std::fill_n(table_, size_t(1) << 24, int16_t(-1));
}

TMatrizDibPaleta::~TMatrizDibPaleta() { delete[] table_; }

void TDibIG::Crea_Paleta_Grises() {
  if (!mem16_ || Bits_Per_Pixel() > 8) return;
  std::vector<uint32_t>& pal = mem16_->palette;
  const size_t n = std::min<size_t>(pal.size(), 256);
  if (n == 2) {
    pal[0] = 0;
    pal[1] = 0x00FFFFFFu;
  } else if (n >= 4) {
    for (size_t i = 0; i < n; ++i) {
      const uint32_t g = uint8_t(i * (256 / n));
      pal[i] = g | g << 8 | g << 16;
    }
  }
}

void TDibIG::Verifica_Paleta_Negro() {
  if (!mem16_ || Bits_Per_Pixel() > 8 || mem16_->palette.empty()) return;
  std::vector<uint32_t>& pal = mem16_->palette;
  for (uint32_t e : pal)
    if ((e & 0x00FFFFFFu) == 0) return;
  // The plain palette grows as needed, up to the depth's colour count.
  if (int(pal.size()) >= NColors(uint16_t(Bits_Per_Pixel()))) pal.back() = 0;
  else pal.push_back(0);
}

bool TDibIG::ConvertDIB_Grises() {
  if (Bits_Per_Pixel() == 32 && GetBits()) {
    const int64_t size = std::min<int64_t>(BitsSize(), BlockBytes());
    for (int64_t i = 0; i + 4 <= size; i += 4) {
      uint8_t* p = GetBits() + i;
      const int g = TColorIG(p[0], p[1], p[2]).MediaGris();
      p[0] = p[1] = p[2] = uint8_t(g);
    }
    return true;
  }
  TDibIG t;
  if (!ConvertDIB_Grises(t)) return false;
  Replace(t);
  return true;
}

bool TDibIG::ConvertDIB_Grises(TDibIG& dst) const {
  if (&dst == this || es_Vect() || !GetBits()) return false;
  const int w = Width(), h = Height(), depth = Bits_Per_Pixel();
  if (depth == 32) {
    if (!dst.Crea(w, h, 32, 0)) return false;
    const int64_t size = std::min<int64_t>(BitsSize(), std::min(BlockBytes(), dst.BlockBytes()));
    for (int64_t i = 0; i + 4 <= size; i += 4) {
      const uint8_t* s = GetBits() + i;
      uint8_t* d = dst.GetBits() + i;
      d[0] = d[1] = d[2] = uint8_t(GreyQuick(s));
      d[3] = s[3];
    }
    return true;
  }
  if (depth == 16 && alpha_plane) {
    if (!dst.Crea(w, h, 16, 565, nullptr, true)) return false;
    for (int y = 0; y < AHeight(); ++y)
      for (int x = 0; x < w; ++x) {
        const int g = GetPixel(x, y).MediaGrisQuick();
        dst.SetPixel(x, y, TColorIG(g, g, g), -1);
      }
    dst.CreaAlphaBuffer();
    if (dst.alpha_plane) std::memcpy(dst.alpha_plane, alpha_plane, size_t(std::min(AlphaBytes(), dst.AlphaBytes())));
    return true;
  }
  if (!dst.Crea(w, h, 8, 0)) return false;
  dst.Crea_Paleta_Grises();
  for (int y = 0; y < AHeight(); ++y)
    for (int x = 0; x < w; ++x) dst.SetPixel(x, y, GetPixel(x, y).MediaGrisQuick());
  return true;
}

bool TDibIG::ConvertDIB_a_Paleta(TDibIG& dst) const {
  if (&dst == this || !GetBits()) return false;
  const int w = Width(), rows = AHeight();
  std::vector<uint32_t> colours;
  colours.reserve(254);
  uint32_t last = 0;
  bool haveLast = false;
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < w; ++x) {
      const uint32_t c = GetPixel(x, y).valor & 0x00FFFFFFu;
      if (haveLast && c == last) continue;
      last = c;
      haveLast = true;
      if (std::find(colours.begin(), colours.end(), c) != colours.end()) continue;
      if (colours.size() == 254) return false;  // a 255th colour: no exact palette
      colours.push_back(c);
    }
  if (!dst.Crea_Info2(w, Height(), 8, 256, nullptr, true)) return false;
  std::vector<uint32_t>& pal = dst.mem16_->palette;
  std::fill(pal.begin(), pal.end(), 0u);
  for (size_t i = 0; i < colours.size(); ++i) pal[i + 1] = PaletteOrder(TColorIG(colours[i])).valor;
  haveLast = false;
  int lastIndex = 0;
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < w; ++x) {
      const TColorIG c = PaletteOrder(GetPixel(x, y));
      if (!haveLast || c.valor != last) {
        lastIndex = dst.IndexColorPal(c, false);
        last = c.valor;
        haveLast = true;
      }
      dst.SetPixel(x, y, lastIndex);
    }
  return true;
}

bool TDibIG::ConvertDIB_a_Paleta(int bpp, int n, const unsigned* palette, TMatrizDibPaleta* matrix) {
  TDibIG t;
  if (!t.Asigna(*this, false)) return false;
  if (!Crea(Width(), Height(), bpp, n, palette, false)) return false;
  // Crea keeps the pixels (and palette) of an unchanged size and depth; the
  // mapping must use the palette given.
  if (palette && bpp <= 8 && mem16_) {
    int count = n < 1 || n > (1 << bpp) ? 1 << bpp : n;
    mem16_->palette.assign(palette, palette + count);
  }
  const int w = Width();
  uint32_t prev = 0;
  bool havePrev = false;
  int index = 0;
  if (matrix && !matrix->Es_Ok()) matrix = nullptr;
  for (int y = 0; y < AHeight(); ++y)
    for (int x = 0; x < w; ++x) {
      TColorIG c = t.GetPixel(x, y);
      c.Invierte_Rojo_Azul();
      if (!havePrev || c.valor != prev) {
        if (matrix) {
          index = matrix->IndexColorPal(c);
          if (index == -1) {
            index = IndexColorPal(c, true);
            matrix->SetIndexColorPal(c, index);
          }
        } else {
          index = IndexColorPal(c, true);
        }
        prev = c.valor;
        havePrev = true;
      }
      SetPixel(x, y, index);
    }
  return true;
}

bool TDibIG::GetAllPixelsColor(TColorIG& colour) const {
  const int w = Width(), h = AHeight();
  if (w < 1 || h < 1) return false;
  colour = GetPixel(0, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (GetPixel(x, y).valor != colour.valor) return false;
  return true;
}

#include "foundation/bitmaps/dib.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>

#include "foundation/maths/segments.h"
#include "foundation/runtime/locks.h"

namespace {
// Guards the memory figure of bitmaps (and the depth conversion).
TCriticalSectionQOR g_dibLock;

bool ValidDepth(int bpp) { return bpp == 1 || bpp == 4 || bpp == 8 || bpp == 16 || bpp == 24 || bpp == 32; }
}  // namespace

int NColors(unsigned short bpp) {
  switch (bpp) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    case 16: case 24: case 32: return 0;
    default: return -1;
  }
}

int GetColorIndexLine(const char* row, int x, int bpp) {
  const auto* r = reinterpret_cast<const uint8_t*>(row);
  switch (bpp) {
    case 1: return r[x / 8] >> (7 - x % 8) & 1;
    case 4: return x % 2 == 0 ? r[x / 2] >> 4 : r[x / 2] & 0x0F;
    case 8: return r[x];
    case 16: return r[2 * x] | r[2 * x + 1] << 8;
    default: return 0;
  }
}

bool TDibMem16::Create(int32_t w, int32_t h, int32_t bits) {
  const int scan = TDibIG::ScanBytes(w, bits);
  const int64_t rows = h < 0 ? -int64_t(h) : h;
  if (w < 1 || rows < 1 || scan < 1 || rows * scan > INT_MAX) return false;
  try {
    pixels.assign(size_t(rows * scan), 0);
  } catch (const std::bad_alloc&) {
    pixels.clear();
    return false;
  }
  width = w;
  height = h;
  bpp = bits;
  return true;
}

int64_t TDibMem16::MemoriaUsada() const { return int64_t(width) * (height < 0 ? -int64_t(height) : height) * 2; }

TDibIG::~TDibIG() { Deletea(); }

int TDibIG::ScanBytes(long width, int bpp) {
  const int64_t bits = int64_t(width) * bpp + 31;
  if (width < 0 || bpp < 0 || bits / 8 > INT_MAX) return -1;
  return int((bits & ~int64_t(31)) / 8);
}

bool TDibIG::Crea(int width, int height, int bpp, int code, const unsigned* palette, bool) {
  Deletea_Textura();
  if (Width() == width && AHeight() == height && Bits_Per_Pixel() == bpp && mem16_) return true;
  if (!ValidDepth(bpp)) return false;
  // The window-system forms are not available here; every bitmap is plain.
  delete mem16_;
  mem16_ = new TDibMem16;
  if (!mem16_->Create(width, height, bpp)) {
    delete mem16_;
    mem16_ = nullptr;
    return false;
  }
  if (bpp > 8) {
    order_code = int16_t(code);
  } else {
    if (code < 1 || code > (1 << bpp)) code = 1 << bpp;
    mem16_->palette.assign(size_t(code), 0);
    if (palette) {
      for (int i = 0; i < code; ++i) mem16_->palette[size_t(i)] = palette[i];
    } else if (code == 2) {
      mem16_->palette[1] = 0x00FFFFFFu;
    } else if (code >= 4) {
      for (int i = 0; i < code; ++i) {
        const uint32_t g = uint8_t(i * (256 / code));
        mem16_->palette[size_t(i)] = g | g << 8 | g << 16;
      }
    }
  }
  Calc_rgbOrder(code);
  return true;
}

bool TDibIG::Asigna(const TDibIG& source, bool windows_form) {
  if (&source == this) return true;
  if (!source.GetBits()) return false;
  if (!Crea(source.Width(), source.Height(), source.Bits_Per_Pixel(), source.GetNumColorsPallete(),
            source.GetPallete(), windows_form))
    return false;
  Deletea_Textura();
  if (!GetBits()) return false;
  std::memcpy(GetBits(), source.GetBits(), size_t(BitsSize()));
  premultiplied = source.premultiplied;
  pure_alpha = source.pure_alpha;
  bgr = source.bgr;
  return true;
}

void TDibIG::Deletea() {
  delete mem16_;
  mem16_ = nullptr;
  Deletea_Textura();
  native = false;
  delete next_frame;  // the whole chain behind this frame
  next_frame = nullptr;
  order_code = 0;
  bgr = false;
}

void TDibIG::Deletea_Textura() {
  texture_id = 0;
  texture_bytes = kept_width = kept_height = 0;
  texture_alpha = false;
  texture_context = 0;
}

bool TDibIG::Es_Ok(int flags) const {
  if ((flags & 2) && (texture_id != 0 || kept_width != 0)) return true;
  return (flags & 1) && mem16_ != nullptr;
}

int TDibIG::BitsSize() const {
  const int scan = ScanBytes(Width(), Bits_Per_Pixel());
  return scan < 0 ? 0 : AHeight() * scan;
}

const uint32_t* TDibIG::GetPallete() const {
  return mem16_ && !mem16_->palette.empty() ? mem16_->palette.data() : nullptr;
}

int TDibIG::GetNumColorsPallete() const {
  if (Bits_Per_Pixel() > 16) return GetRGBOrder_i();
  return mem16_ ? int(mem16_->palette.size()) : 0;
}

int TDibIG::GetRGBOrder_i() const {
  if (order_code == 123 || order_code == 321) return order_code;
  return bgr ? 321 : 123;
}

int TDibIG::Width() const { return mem16_ ? mem16_->width : kept_width; }
int TDibIG::Height() const { return mem16_ ? mem16_->height : kept_height; }
int TDibIG::Bits_Per_Pixel() const { return mem16_ ? mem16_->bpp : 0; }

int TDibIG::LineSizeBytes() const {
  return line_bytes > 0 ? line_bytes : ScanBytes(Width(), Bits_Per_Pixel());
}

void TDibIG::Calc_rgbOrder(int code) {
  bgr = Bits_Per_Pixel() <= 15 || code == 321;
}

void TDibIG::SetYDirection(bool bottom_up, int height) {
  if (height == 0) height = Height();
  if (!mem16_ || (bottom_up ? height >= 1 : height < 1)) return;
  const int scan = ScanBytes(Width(), Bits_Per_Pixel());
  uint8_t* p = GetBits();
  for (int a = 0, b = AHeight() - 1; a < b; ++a, --b)
    std::swap_ranges(p + size_t(a) * scan, p + size_t(a + 1) * scan, p + size_t(b) * scan);
  mem16_->height = -mem16_->height;
}

int64_t TDibIG::MemoriaUsada() const {
  TCriticalSectionQOREntra guard(g_dibLock);
  int64_t m = 256;
  if (texture_id) m += texture_bytes;
  if (mem16_) m += mem16_->MemoriaUsada();
  return m;
}

TColorIG TDibIG::GetPixel(int x, int y) const {
  const uint8_t* bits = GetBits();
  if (!InRange(x, y) || !bits) return TColoresIG::Black;
  const int depth = Bits_Per_Pixel();
  const uint8_t* p = bits + size_t(y) * ScanBytes(Width(), depth) + size_t(x) * (depth / 8);
  if (depth == 16) {
    TColorIG c;
    c.Lee16bits(uint16_t(p[0] | p[1] << 8));
    if (!bgr) c.Invierte_Rojo_Azul();
    return c;
  }
  if (depth == 24 || depth == 32) return bgr ? TColorIG(p[2], p[1], p[0]) : TColorIG(p[0], p[1], p[2]);
  const uint32_t* pal = GetPallete();
  const int idx = GetPixelIndex(x, y);
  if (!pal || idx >= GetNumColorsPallete()) return TColoresIG::Black;
  TColorIG c(pal[idx]);
  c.Invierte_Rojo_Azul();
  return c;
}

int TDibIG::GetPixelIndex(int x, int y) const {
  const uint8_t* bits = GetBits();
  if (!InRange(x, y) || !bits) return 0;
  const int depth = Bits_Per_Pixel();
  return GetColorIndexLine(reinterpret_cast<const char*>(bits) + size_t(y) * ScanBytes(Width(), depth), x, depth);
}

bool TDibIG::SetPixel(int x, int y, int value) {
  uint8_t* bits = GetBits();
  if (!InRange(x, y) || !bits) return false;
  const size_t row = size_t(y) * LineSizeBytes();
  if (row + size_t(LineSizeBytes()) > size_t(BitsSize())) return false;  // stride override past the memory
  uint8_t* r = bits + row;
  switch (Bits_Per_Pixel()) {
    case 1:
      if (value) r[x / 8] |= uint8_t(0x80 >> (x % 8));
      else r[x / 8] &= uint8_t(~(0x80 >> (x % 8)));
      break;
    case 4:
      if (x % 2 == 0) r[x / 2] = uint8_t((r[x / 2] & 0x0F) | (value & 0x0F) << 4);
      else r[x / 2] = uint8_t((r[x / 2] & 0xF0) | (value & 0x0F));
      break;
    case 8: r[x] = uint8_t(value); break;
    case 16:
      r[2 * x] = uint8_t(value);
      r[2 * x + 1] = uint8_t(value >> 8);
      break;
    default: break;
  }
  return true;
}

bool TDibIG::SetPixel(int x, int y, TColorIG colour, int alpha) {
  uint8_t* bits = GetBits();
  if (!bits || !InRange(x, y)) return false;
  const int depth = Bits_Per_Pixel();
  const size_t off = size_t(y) * LineSizeBytes() + size_t(x) * (depth / 8);
  if (off + size_t(depth / 8) > size_t(BitsSize())) return false;
  uint8_t* p = bits + off;
  if (depth == 24 || depth == 32) {
    p[0] = uint8_t(bgr ? colour.Blue() : colour.Red());
    p[1] = uint8_t(colour.Green());
    p[2] = uint8_t(bgr ? colour.Red() : colour.Blue());
    if (depth == 32) p[3] = uint8_t(alpha);
    return true;
  }
  if (depth == 16) {
    const uint16_t w = colour.Col16bits();
    p[0] = uint8_t(w);
    p[1] = uint8_t(w >> 8);
    return true;
  }
  return SetPixel(x, y, IndexColorPal(colour, true));
}

void TDibIG::SetAllPixels(TColorIG colour) {
  uint8_t* bits = GetBits();
  if (!bits) return;
  const int depth = Bits_Per_Pixel(), scan = ScanBytes(Width(), depth), size = BitsSize();
  if (depth == 32) {
    const uint32_t v = bgr ? colour.Col24inv_a() : colour.valor;
    for (int i = 0; i + 4 <= size; i += 4) std::memcpy(bits + i, &v, 4);
  } else if (depth == 24) {
    for (int y = 0; y < AHeight(); ++y)
      for (int x = 0; x < Width(); ++x) {
        uint8_t* p = bits + size_t(y) * scan + size_t(x) * 3;
        p[0] = uint8_t(colour.Blue());
        p[1] = uint8_t(colour.Green());
        p[2] = uint8_t(colour.Red());
      }
  } else if (depth == 16) {
    const uint16_t w = colour.Col16bits();
    for (int i = 0; i + 2 <= size; i += 2) {
      bits[i] = uint8_t(w);
      bits[i + 1] = uint8_t(w >> 8);
    }
  } else {
    int idx = IndexColorPal(colour, true);
    if (idx < 0) idx = 0;
    const uint8_t fill = depth == 1 ? (idx ? 0xFF : 0x00) : depth == 4 ? uint8_t(idx * 0x11) : uint8_t(idx);
    std::memset(bits, fill, size_t(size));
  }
}

void TDibIG::SetAllIndexs(int index) {
  for (int y = 0; y < AHeight(); ++y)
    for (int x = 0; x < Width(); ++x) SetPixel(x, y, index);
}

void TDibIG::SetAllBytes8(int value) {
  if (GetBits()) std::memset(GetBits(), uint8_t(value), size_t(BitsSize()));
}

void TDibIG::SetAllAlphas(int alpha) {
  if (Bits_Per_Pixel() != 32 || !GetBits()) return;
  for (int i = 3; i < BitsSize(); i += 4) GetBits()[i] = uint8_t(alpha);
}

int TDibIG::IndexColorPal(const TColorIG& colour, bool nearest) const {
  const uint32_t* pal = GetPallete();
  const int n = GetNumColorsPallete();
  if (!pal) return colour.valor != 0 ? 1 : 0;
  for (int i = 0; i < n; ++i)
    if (pal[i] == colour.valor) return i;
  if (n < 1 || !nearest) return 0;
  int best = 0, bestD = INT_MAX;
  for (int i = 0; i < n; ++i) {
    const int d = std::abs(int(pal[i] & 0xFF) - colour.Red()) + std::abs(int(pal[i] >> 8 & 0xFF) - colour.Green()) +
                  std::abs(int(pal[i] >> 16 & 0xFF) - colour.Blue());
    if (d < bestD) {
      bestD = d;
      best = i;
    }
  }
  return best;
}

void TDibIG::Calcula_Color_Medio_Rect(const TRectIG& rect, TColorIG& mean, int& variance) const {
  TMediaColores m;
  for (int y = rect.top; y < rect.bottom; ++y)
    for (int x = rect.left; x < rect.right; ++x) m.Anyade(GetPixel(x, y));
  mean = m.Media();
  for (int y = rect.top; y < rect.bottom; ++y)
    for (int x = rect.left; x < rect.right; ++x) m.AnyadeVarianza(GetPixel(x, y), mean);
  variance = m.Varianza();
}

TColorIG TDibIG::Calcula_Color_Triangulo(const vector2D* corners) const {
  vector2D c[3] = {corners[0], corners[1], corners[2]};
  int k = 0;
  for (int i = 1; i < 3; ++i)
    if (c[i].y < c[k].y) k = i;
  std::swap(c[0], c[k]);
  if (c[2].y < c[1].y) std::swap(c[1], c[2]);
  auto X = [](int y, const vector2D& p, const vector2D& q) {
    segmento2D h, s;
    h.SetExtremos(vector2D(0, y), vector2D(1000000, y));
    s.SetExtremos(p, q);
    vector2D r;
    Interseccion(h, s, r, -1.0);
    return int(r.x);
  };
  TMediaColores m;
  auto span = [&](int y, int xa, int xb) {
    if (xa > xb) std::swap(xa, xb);
    for (int x = xa; x < xb; ++x) m.Anyade(GetPixel(x, y));
  };
  for (int y = int(c[0].y); y < c[1].y; ++y) span(y, X(y, c[0], c[1]), X(y, c[0], c[2]));
  for (int y = int(c[1].y); y < c[2].y; ++y) span(y, X(y, c[1], c[2]), X(y, c[0], c[2]));
  return m.Media();
}

void TMediaColores::Anyade(const TColorIG& c) {
  ++count;
  sumR += c.Red();
  sumG += c.Green();
  sumB += c.Blue();
}

TColorIG TMediaColores::Media() const {
  if (count <= 0) return TColorIG(0, 0, 0);
  return TColorIG(int(sumR / count), int(sumG / count), int(sumB / count));
}

void TMediaColores::AnyadeVarianza(const TColorIG& c, const TColorIG& mean) {
  ++devCount;
  devR += int64_t(c.Red() - mean.Red()) * (c.Red() - mean.Red());
  devG += int64_t(c.Green() - mean.Green()) * (c.Green() - mean.Green());
  devB += int64_t(c.Blue() - mean.Blue()) * (c.Blue() - mean.Blue());
}

int TMediaColores::Varianza() const {
  if (devCount <= 0) return 0;
  return int((devR / devCount + devG / devCount + devB / devCount) / 3);
}

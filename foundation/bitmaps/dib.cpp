#include "foundation/bitmaps/dib.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>

#include "foundation/bitmaps/exif.h"
#include "foundation/maths/segments.h"
#include "foundation/runtime/locks.h"
#include "platform/bytes.h"

// Guards the memory figure of bitmaps and the depth conversion (dib_formats.cpp).
TCriticalSectionQOR g_dibLock;

namespace {
std::atomic<TDibTextureRelease> g_textureRelease{nullptr};

// 48 bits only as read from files, until ConvertDIB_48_24.
bool ValidDepth(int bpp) {
  return bpp == 1 || bpp == 4 || bpp == 8 || bpp == 16 || bpp == 24 || bpp == 32 || bpp == 48;
}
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
    case 16: return platform::LoadLE16(r + 2 * x);
    default: return 0;
  }
}

void* TMemory::New(int64_t bytes) {
  if (bytes < 1 || uint64_t(bytes) > SIZE_MAX / 2) return nullptr;
  return std::calloc(size_t(bytes), 1);
}

void TMemory::Free(void* p) { std::free(p); }

void* TMemory::Realocate(void* p, int64_t bytes) {
  Free(p);
  return New(bytes);
}

TDibMem16::~TDibMem16() {
  if (owns_block) TMemory::Free(pixels);
}

bool TDibMem16::Create(int32_t w, int32_t h, int32_t bits) {
  const int scan = TDibIG::ScanBytes(w, bits);
  const int64_t rows = h < 0 ? -int64_t(h) : h;
  if (w < 1 || rows < 1 || scan < 1 || rows * scan > INT_MAX) return false;
  void* block = owns_block ? TMemory::Realocate(pixels, rows * scan) : TMemory::New(rows * scan);
  pixels = static_cast<uint8_t*>(block);
  owns_block = true;
  if (!pixels) {
    block_bytes = 0;
    return false;
  }
  block_bytes = rows * scan;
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

namespace {
// The grey palette of a fresh plain bitmap: black and white for 2 entries,
// level i × (256 / n) for 4 to 256, zeros otherwise.
void GreyPalette(std::vector<uint32_t>& pal) {
  const size_t n = pal.size();
  if (n == 2) {
    pal[0] = 0;
    pal[1] = 0x00FFFFFFu;
  } else if (n >= 4) {
    for (size_t i = 0; i < n && i < 256; ++i) {
      const uint32_t g = uint8_t(i * (256 / n));
      pal[i] = g | g << 8 | g << 16;
    }
  }
}
}  // namespace

bool TDibIG::Crea(int width, int height, int bpp, int code, const unsigned* palette, bool windows_form) {
  Deletea_Textura();
  if (mem16_ && Width() == width && AHeight() == height && Bits_Per_Pixel() == bpp) return true;
  if (!ValidDepth(bpp)) return false;
  if (native || windows_form) return CreaWindows(width, height, bpp, code, palette);
  auto* m = new (std::nothrow) TDibMem16;
  if (!m || !m->Create(width, height, bpp)) {
    delete m;
    return false;
  }
  Deletea_Native();
  delete mem16_;
  mem16_ = m;
  owns_pixels = true;
  delete info_;
  info_ = nullptr;
  if (bpp > 8) {
    order_code = int16_t(code);
  } else {
    if (code < 1 || code > (1 << bpp)) code = 1 << bpp;
    mem16_->palette.assign(size_t(code), 0);
    if (palette) {
      for (int i = 0; i < code; ++i) mem16_->palette[size_t(i)] = palette[i];
    } else {
      GreyPalette(mem16_->palette);
    }
  }
  // A plane made for other pixels would be read past its end.
  if (alpha_plane && alpha_bytes_ != (bpp == 16 ? BitsSize() / 2 : Width() * AHeight())) {
    delete[] alpha_plane;
    alpha_plane = nullptr;
    alpha_bytes_ = 0;
  }
  Calc_rgbOrder(code);
  return true;
}

bool TDibIG::Crea_Info2(int w, int h, int bpp, int n, const unsigned* palette, bool withBits) {
  Deletea();
  if (!ValidDepth(bpp) && bpp != 2) return false;
  if (n == 0) n = bpp == 1 ? 2 : bpp == 2 ? 4 : bpp == 4 ? 16 : bpp == 8 ? 256 : 0;
  if (n < 0 || n > 256) return false;
  const int scan = ScanBytes(w, bpp);
  const int64_t rows = h < 0 ? -int64_t(h) : h;
  if (w < 1 || rows < 1 || scan < 1 || rows * scan > INT_MAX) return false;
  std::vector<uint32_t> pal;
  if (bpp <= 8) {
    pal.assign(size_t(n), 0);
    for (int i = 0; i < n; ++i) {
      if (palette) {
        pal[size_t(i)] = palette[i] & 0x00FFFFFFu;
      } else {
        const uint32_t g = n > 1 ? uint32_t(int(i * (255.0 / (n - 1)))) : 0;
        pal[size_t(i)] = g | g << 8 | g << 16;
      }
    }
  }
  if (!withBits || bpp == 2) {
    // Only the header: the pixels come later (or never, for 2 bits here).
    info_ = new TDibHeaderIG;
    info_->width = w;
    info_->height = h;
    info_->bit_count = int16_t(bpp);
    info_->image_size = uint32_t(rows * scan);
    info_->clr_used = n;
    return true;
  }
  auto* m = new (std::nothrow) TDibMem16;
  if (!m || !m->Create(w, h, bpp)) {
    delete m;
    return false;
  }
  m->palette = std::move(pal);
  mem16_ = m;
  owns_pixels = true;
  Calc_rgbOrder(-1);
  return true;
}

bool TDibIG::Crea3(int w, int h, int bpp, int n, const unsigned* palette, void* bits, int rowLength, bool owned) {
  Deletea();
  const int scan = ScanBytes(w, bpp);
  const int64_t rows = h < 0 ? -int64_t(h) : h;
  if (!bits || !ValidDepth(bpp) || w < 1 || rows < 1 || scan < 1 || rowLength < scan ||
      rows * rowLength > INT_MAX)
    return false;
  if (!Crea_Info2(w, h, bpp, n, palette, false)) return false;
  auto* m = new (std::nothrow) TDibMem16;
  if (!m) return false;
  m->width = w;
  m->height = h;
  m->bpp = bpp;
  m->pixels = static_cast<uint8_t*>(bits);
  m->block_bytes = rows * rowLength;
  m->owns_block = owned;
  if (bpp <= 8) {
    m->palette.resize(size_t(info_->clr_used));
    if (palette) {
      for (int i = 0; i < info_->clr_used; ++i) m->palette[size_t(i)] = palette[i] & 0x00FFFFFFu;
    } else {
      for (int i = 0; i < info_->clr_used; ++i) {
        const uint32_t g = info_->clr_used > 1 ? uint32_t(int(i * (255.0 / (info_->clr_used - 1)))) : 0;
        m->palette[size_t(i)] = g | g << 8 | g << 16;
      }
    }
  }
  delete info_;
  info_ = nullptr;
  mem16_ = m;
  owns_pixels = owned;
  line_bytes = rowLength;
  Calc_rgbOrder(-1);
  return true;
}

bool TDibIG::Asigna(const TDibIG& source, bool windows_form) {
  if (&source == this) return true;
  if (!source.GetBits()) return false;
  if (!Crea(source.Width(), source.Height(), source.Bits_Per_Pixel(), source.GetNumColorsPallete(),
            source.GetPallete(), windows_form))
    return false;
  Deletea_Textura();
  if (source.alpha_plane) CreaAlphaBuffer();
  if (!GetBits()) return false;
  // The source may carry a row override; copy row by row within both blocks.
  const int scan = ScanBytes(Width(), Bits_Per_Pixel());
  const int srcLine = source.LineSizeBytes(), dstLine = LineSizeBytes();
  for (int y = 0; y < AHeight(); ++y) {
    if (int64_t(y) * srcLine + scan > source.BlockBytes() || int64_t(y) * dstLine + scan > BlockBytes()) break;
    std::memcpy(GetBits() + size_t(y) * dstLine, source.GetBits() + size_t(y) * srcLine, size_t(scan));
  }
  if (source.alpha_plane && alpha_plane)
    std::memcpy(alpha_plane, source.alpha_plane, size_t(std::min(alpha_bytes_, source.alpha_bytes_)));
  premultiplied = source.premultiplied;
  file_name = source.file_name;
  if (source.exif) {
    auto* copy = new (std::nothrow) TJpegExif;
    if (copy) copy->Asigna(*source.exif);
    UseThisExif(copy, true);
  }
  pure_alpha = source.pure_alpha;
  bgr = source.bgr;
  return true;
}

void TDibIG::Deletea() {
  delete[] alpha_plane;
  alpha_plane = nullptr;
  alpha_bytes_ = 0;
  if (mem16_ && !owns_pixels) mem16_->owns_block = false;  // outside memory: detach, never free
  delete mem16_;
  mem16_ = nullptr;
  Deletea_Native();
  mem16_ = nullptr;
  owns_pixels = true;
  delete info_;
  info_ = nullptr;
  Deletea_Textura();
  DeleteExif();
  native = false;
  delete next_frame;  // the whole chain behind this frame
  next_frame = nullptr;
  order_code = 0;
  bgr = false;
}

void SetDibTextureRelease(TDibTextureRelease release) { g_textureRelease.store(release); }

void TDibIG::Deletea_Textura() {
  if (texture_id != 0) {
    if (TDibTextureRelease release = g_textureRelease.load()) release(texture_id);
  }
  texture_id = 0;
  texture_bytes = kept_width = kept_height = 0;
  texture_alpha = false;
  texture_context = 0;
}

void TDibIG::DeleteExif() {
  if (owns_exif) delete exif;
  exif = nullptr;
  owns_exif = true;
}

void TDibIG::UseThisExif(TJpegExif* data, bool owns) {
  if (data != exif) DeleteExif();
  exif = data;
  owns_exif = owns;
}

void TDibIG::Swap(TDibIG& o) {
  if (&o == this) return;
  std::swap(mem16_, o.mem16_);
  std::swap(info_, o.info_);
  std::swap(section_, o.section_);
  std::swap(memory_dc_, o.memory_dc_);
  std::swap(old_object_, o.old_object_);
  std::swap(owns_pixels, o.owns_pixels);
  std::swap(line_bytes, o.line_bytes);
  std::swap(native, o.native);
  std::swap(file_name, o.file_name);
  std::swap(texture_id, o.texture_id);
  std::swap(texture_context, o.texture_context);
  std::swap(kept_width, o.kept_width);
  std::swap(kept_height, o.kept_height);
  std::swap(texture_alpha, o.texture_alpha);
  std::swap(alpha_plane, o.alpha_plane);
  std::swap(alpha_bytes_, o.alpha_bytes_);
  std::swap(premultiplied, o.premultiplied);
  std::swap(pure_alpha, o.pure_alpha);
  std::swap(bgr, o.bgr);
  std::swap(exif, o.exif);
  std::swap(owns_exif, o.owns_exif);
  std::swap(next_frame, o.next_frame);
  bands.Swap(o.bands);
}

bool TDibIG::Es_Ok(int flags) const {
  if ((flags & 2) && (texture_id != 0 || kept_width != 0)) return true;
  return (flags & 1) && (mem16_ != nullptr || info_ != nullptr);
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
  if (mem16_) return int(mem16_->palette.size());
  return info_ ? info_->clr_used : 0;
}

int TDibIG::GetRGBOrder_i() const {
  if (order_code == 123 || order_code == 321) return order_code;
  return bgr ? 321 : 123;
}

int TDibIG::GetPixelFormat() const { return Bits_Per_Pixel() == 16 && !mem16_ ? 555 : Bits_Per_Pixel() == 16 ? 565 : 888; }

int TDibIG::Width() const {
  if (mem16_) return mem16_->width;
  if (kept_width) return kept_width;
  return info_ ? info_->width : 0;
}

int TDibIG::Height() const {
  if (mem16_) return mem16_->height;
  if (kept_height) return kept_height;
  return info_ ? info_->height : 0;
}

int TDibIG::Bits_Per_Pixel() const {
  if (mem16_) return mem16_->bpp;
  return info_ ? info_->bit_count : 0;
}

int TDibIG::LineSizeBytes() const {
  return line_bytes > 0 ? line_bytes : ScanBytes(Width(), Bits_Per_Pixel());
}

void TDibIG::Calc_rgbOrder(int code) {
  bgr = Bits_Per_Pixel() <= 15 || code == 321;
}

void TDibIG::SetYDirection(bool bottom_up, int height) {
  if (height == 0) height = Height();
  if (Es_Vacio(1) || (bottom_up ? height >= 1 : height < 1)) return;
  FlipY();
}

int64_t TDibIG::MemoriaUsada() const {
  TCriticalSectionQOREntra guard(g_dibLock);
  int64_t m = 256;
  if (texture_id) m += texture_bytes;
  if (alpha_plane) m += int64_t(Width()) * AHeight();
  if (mem16_) m += mem16_->MemoriaUsada();
  if (info_) m += info_->image_size;
  if (section_) m += BitsSize();
  m += file_name.memsize();
  return m;
}

TColorIG TDibIG::GetPixel(int x, int y) const {
  if (!InRange(x, y)) return TColoresIG::Black;
  const uint8_t* bits = GetBits();
  if (!bits) {
    // A banded image answers from the stripe holding row y.
    for (int i = 0; i < bands.Numero(); ++i) {
      const TDibIG& band = bands.fastgetc(i);
      if (y < band.AHeight()) return band.GetPixel(x, y);
      y -= band.AHeight();
    }
    return TColoresIG::Black;
  }
  const int depth = Bits_Per_Pixel();
  const int64_t off = int64_t(y) * ScanBytes(Width(), depth) + int64_t(x) * (depth / 8);
  if (depth >= 16 && off + depth / 8 > BlockBytes()) return TColoresIG::Black;
  const uint8_t* p = bits + off;
  if (depth == 16) {
    TColorIG c;
    c.Lee16bits(platform::LoadLE16(p));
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
  if (!InRange(x, y)) return 0;
  const uint8_t* bits = GetBits();
  if (!bits) {
    for (int i = 0; i < bands.Numero(); ++i) {
      const TDibIG& band = bands.fastgetc(i);
      if (y < band.AHeight()) return band.GetPixelIndex(x, y);
      y -= band.AHeight();
    }
    return 0;
  }
  const int depth = Bits_Per_Pixel();
  const int64_t row = int64_t(y) * ScanBytes(Width(), depth);
  if (row + ScanBytes(Width(), depth) > BlockBytes()) return 0;
  return GetColorIndexLine(reinterpret_cast<const char*>(bits) + row, x, depth);
}

bool TDibIG::SetPixel(int x, int y, int value) {
  uint8_t* bits = GetBits();
  if (!InRange(x, y) || !bits) return false;
  const int64_t row = int64_t(y) * LineSizeBytes();
  if (row + ScanBytes(Width(), Bits_Per_Pixel()) > BlockBytes()) return false;  // stride override past the memory
  uint8_t* r = bits + row;
  switch (Bits_Per_Pixel()) {
    case 1:
      if (value) r[x / 8] |= uint8_t(0x80 >> (x % 8));
      else r[x / 8] &= uint8_t(~(0x80 >> (x % 8)));
      break;
    case 4:
      // Only the low nibble of the value: a larger one would spill into the neighbour.
      if (x % 2 == 0) r[x / 2] = uint8_t((r[x / 2] & 0x0F) | (value & 0x0F) << 4);
      else r[x / 2] = uint8_t((r[x / 2] & 0xF0) | (value & 0x0F));
      break;
    case 8: r[x] = uint8_t(value); break;
    case 16:
      platform::StoreLE16(r + 2 * x, uint16_t(value));
      break;
    default: break;
  }
  return true;
}

bool TDibIG::SetPixel(int x, int y, TColorIG colour, int alpha) {
  uint8_t* bits = GetBits();
  if (!bits || !InRange(x, y)) return false;
  const int depth = Bits_Per_Pixel();
  const int64_t off = int64_t(y) * LineSizeBytes() + int64_t(x) * (depth / 8);
  if (off + depth / 8 > BlockBytes()) return false;
  uint8_t* p = bits + off;
  if (depth == 24 || depth == 32) {
    p[0] = uint8_t(bgr ? colour.Blue() : colour.Red());
    p[1] = uint8_t(colour.Green());
    p[2] = uint8_t(bgr ? colour.Red() : colour.Blue());
    if (depth == 32) p[3] = uint8_t(alpha);
    return true;
  }
  if (depth == 16) {
    platform::StoreLE16(p, colour.Col16bits());
    if (alpha_plane && alpha >= 0 && off / 2 < alpha_bytes_) alpha_plane[off / 2] = uint8_t(alpha);
    return true;
  }
  return SetPixel(x, y, IndexColorPal(colour, true));
}

void TDibIG::SetAllPixels(TColorIG colour) {
  uint8_t* bits = GetBits();
  if (bands.Numero() > 0) {
    for (int i = 0; i < bands.Numero(); ++i) bands.fastget(i).SetAllPixels(colour);
    return;
  }
  if (!bits) return;
  const int depth = Bits_Per_Pixel(), scan = ScanBytes(Width(), depth);
  const int64_t total = std::min<int64_t>(int64_t(AHeight()) * LineSizeBytes(), BlockBytes());
  const int64_t size = std::min<int64_t>(BitsSize(), BlockBytes());
  if (depth == 32) {
    const uint32_t v = bgr ? colour.Col24inv_a() : colour.valor;
    for (int64_t i = 0; i + 4 <= total; i += 4) platform::StoreLE32(bits + i, v);
  } else if (depth == 24) {
    for (int y = 0; y < AHeight(); ++y) {
      uint8_t* row = bits + size_t(y) * scan;
      for (int x = 0; x < Width(); ++x) {
        row[3 * x] = uint8_t(colour.Blue());
        row[3 * x + 1] = uint8_t(colour.Green());
        row[3 * x + 2] = uint8_t(colour.Red());
      }
    }
  } else if (depth == 16) {
    const uint16_t w = colour.Col16bits();
    for (int64_t i = 0; i + 2 <= size; i += 2) {
      platform::StoreLE16(bits + i, uint16_t(w));
    }
  } else {
    int idx = IndexColorPal(colour, true);
    if (idx < 0) idx = 0;
    const uint8_t fill = depth == 1 ? (idx ? 0xFF : 0x00) : depth == 4 ? uint8_t(idx * 0x11) : uint8_t(idx);
    std::memset(bits, fill, size_t(total));
  }
}

void TDibIG::SetAllIndexs(int index) {
  for (int y = 0; y < AHeight(); ++y)
    for (int x = 0; x < Width(); ++x) SetPixel(x, y, index);
}

void TDibIG::SetAllBytes8(int value) {
  if (GetBits()) std::memset(GetBits(), uint8_t(value), size_t(std::min<int64_t>(BitsSize(), BlockBytes())));
}

void TDibIG::SetAllAlphas(int alpha) {
  if (Bits_Per_Pixel() != 32 || !GetBits()) return;
  const int64_t size = std::min<int64_t>(BitsSize(), BlockBytes());
  for (int64_t i = 3; i < size; i += 4) GetBits()[i] = uint8_t(alpha);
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

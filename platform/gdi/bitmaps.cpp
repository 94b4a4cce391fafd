// Device contexts and bitmaps over our own pixel memory.

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/bytes.h"
#include "platform/gdi/gdiobjects.h"

namespace platform::gdi {

namespace {

// Pixel memory is capped where GDI caps a section's image size.
constexpr int64_t kMaxImageBytes = int64_t(INT32_MAX);

int64_t RowBytes(int64_t width, int bpp) { return ((width * bpp + 31) & ~int64_t(31)) / 8; }

bool KnownDepth(int bpp) { return bpp == 1 || bpp == 4 || bpp == 8 || bpp == 16 || bpp == 24 || bpp == 32; }

// A new bitmap with zeroed pixels; null when the memory cannot be had.
Bitmap* NewBitmap(int32_t width, int32_t height, int bpp) {
  const int64_t rows = height < 0 ? -int64_t(height) : int64_t(height);
  const int64_t stride = RowBytes(width, bpp);
  if (width < 1 || rows < 1 || stride * rows > kMaxImageBytes) return nullptr;
  auto* b = new (std::nothrow) Bitmap;
  if (!b) return nullptr;
  b->pixels = static_cast<uint8_t*>(std::calloc(size_t(stride * rows), 1));
  if (!b->pixels) {
    delete b;
    return nullptr;
  }
  b->width = width;
  b->height = height;
  b->bpp = bpp;
  b->stride = int32_t(stride);
  return b;
}

int Shift(uint32_t mask) {
  int s = 0;
  while (mask && !(mask & 1u)) {
    mask >>= 1;
    ++s;
  }
  return s;
}

int Bits(uint32_t mask) {
  mask >>= Shift(mask);
  int n = 0;
  while (mask & 1u) {
    mask >>= 1;
    ++n;
  }
  return n;
}

// A channel of `value` under `mask`, widened to 8 bits.
uint32_t Channel(uint32_t value, uint32_t mask) {
  const int n = Bits(mask);
  if (n == 0) return 0;
  uint32_t v = (value & mask) >> Shift(mask);
  if (n >= 8) return v >> (n - 8);
  // Repeat the bits downwards so that a full channel gives 255.
  uint32_t out = 0;
  int have = 0;
  for (; have < 8; have += n) out = (out << n) | v;
  return out >> (have - 8);
}

uint32_t Place(uint32_t channel8, uint32_t mask) {
  const int n = Bits(mask);
  if (n == 0) return 0;
  const uint32_t v = n >= 8 ? channel8 << (n - 8) : channel8 >> (8 - n);
  return (v << Shift(mask)) & mask;
}

// The masks a header means: its own with BI_BITFIELDS, else the defaults
// (5-5-5 at 16 bits, 8-8-8 at 32).
void HeaderMasks(int bpp, uint32_t compression, const uint32_t* given, uint32_t* masks) {
  if (compression == BI_BITFIELDS) {
    std::memcpy(masks, given, 3 * sizeof(uint32_t));
  } else if (bpp == 16) {
    masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F;
  } else {
    masks[0] = 0xFF0000, masks[1] = 0xFF00, masks[2] = 0xFF;
  }
}

uint32_t ReadRaw(const uint8_t* row, int x, int bpp) {
  switch (bpp) {
    case 1: return (row[x >> 3] >> (7 - (x & 7))) & 1u;
    case 4: return (row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xFu;
    case 8: return row[x];
    case 16: return LoadLE16(row + 2 * x);
    case 24: return LoadLE24(row + 3 * x);
    default: return LoadLE32(row + 4 * x);
  }
}

// 0x00RRGGBB of pixel x of a bitmap row.
uint32_t ReadRgb(const Bitmap& b, const uint8_t* row, int x) {
  const uint32_t raw = ReadRaw(row, x, b.bpp);
  if (b.bpp <= 8) {
    if (raw < b.palette.size()) return b.palette[raw] & 0xFFFFFFu;
    return raw ? 0xFFFFFFu : 0;  // a compatible one-bit bitmap: 1 is white
  }
  if (b.bpp == 24) return raw;
  uint32_t masks[3];
  HeaderMasks(b.bpp, b.compression, b.masks, masks);
  return Channel(raw, masks[0]) << 16 | Channel(raw, masks[1]) << 8 | Channel(raw, masks[2]);
}

void WriteRgb(uint8_t* row, int x, int bpp, const uint32_t* masks, uint32_t rgb) {
  if (bpp == 24) {
    StoreLE24(row + 3 * x, rgb);
    return;
  }
  const uint32_t v = Place((rgb >> 16) & 0xFF, masks[0]) | Place((rgb >> 8) & 0xFF, masks[1]) | Place(rgb & 0xFF, masks[2]);
  if (bpp == 16) {
    StoreLE16(row + 2 * x, uint16_t(v));
  } else {
    StoreLE32(row + 4 * x, v);
  }
}

}  // namespace

Bitmap::~Bitmap() { std::free(pixels); }

HDC GetScreenDC() {
  auto* dc = new DeviceContext;
  dc->screen = true;
  return dc;
}

void ReleaseScreenDC(HDC dc) {
  if (dc && dc->screen) delete dc;
}

HDC CreateCompatibleDC(HDC) {
  // Every device here is 32-bit, so any reference gives the same context.
  Bitmap* stock = NewBitmap(1, 1, 1);
  if (!stock) return nullptr;
  stock->stock = true;
  auto* dc = new (std::nothrow) DeviceContext;
  if (!dc) {
    delete stock;
    return nullptr;
  }
  dc->stock = stock;
  dc->selected = stock;
  stock->selected_in = dc;
  return dc;
}

bool DeleteDC(HDC dc) {
  // A window's context goes back with ReleaseDC.
  if (!dc || dc->screen || dc->window_dc) return false;
  if (dc->selected) dc->selected->selected_in = nullptr;
  delete dc->stock;
  delete dc;
  return true;
}


HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, int usage, void** bits) {
  if (bits) *bits = nullptr;
  if (!info || usage != DIB_RGB_COLORS) return nullptr;
  const BITMAPINFOHEADER& h = info->header;
  const int bpp = h.bit_count;
  if (h.size < 40 || h.planes != 1 || !KnownDepth(bpp) || h.height == 0) return nullptr;
  if (h.compression != BI_RGB && !(h.compression == BI_BITFIELDS && (bpp == 16 || bpp == 32))) return nullptr;
  Bitmap* b = NewBitmap(h.width, h.height, bpp);
  if (!b) return nullptr;
  b->section = true;
  b->compression = h.compression;
  if (h.compression == BI_BITFIELDS) std::memcpy(b->masks, info->colours, sizeof b->masks);
  if (bpp <= 8) {
    const uint32_t full = 1u << bpp;
    const uint32_t n = h.colours_used && h.colours_used < full ? h.colours_used : full;
    b->palette.assign(info->colours, info->colours + n);
  }
  if (bits) *bits = b->pixels;
  return b;
}

HBITMAP CreateCompatibleBitmap(HDC dc, int w, int h) {
  if (!dc || w < 1 || h < 1) return nullptr;
  return NewBitmap(w, h, kScreenBitsPerPixel);
}

bool GetObject(HBITMAP bitmap, BitmapDescription& out) {
  if (!bitmap) return false;
  out.width = bitmap->width;
  out.height = bitmap->Rows();
  out.width_bytes = bitmap->stride;
  out.planes = 1;
  out.bits_pixel = uint16_t(bitmap->bpp);
  out.bits = bitmap->section ? bitmap->pixels : nullptr;
  return true;
}

int GetDIBits(HDC dc, HBITMAP bitmap, unsigned start, unsigned lines, void* bits, BITMAPINFO* info, int usage) {
  if (!dc || !bitmap || !info || usage != DIB_RGB_COLORS) return 0;
  BITMAPINFOHEADER& h = info->header;
  if (!bits) {
    h.size = 40;
    h.width = bitmap->width;
    h.height = bitmap->section ? bitmap->height : bitmap->Rows();
    h.planes = 1;
    h.bit_count = uint16_t(bitmap->bpp);
    h.compression = bitmap->section && bitmap->compression == BI_BITFIELDS ? BI_BITFIELDS : BI_RGB;
    h.size_image = uint32_t(int64_t(bitmap->stride) * bitmap->Rows());
    if (h.compression == BI_BITFIELDS) std::memcpy(info->colours, bitmap->masks, sizeof bitmap->masks);
    return bitmap->Rows();
  }
  const int bpp = h.bit_count;
  if (!KnownDepth(bpp) || h.width != bitmap->width || h.height == 0) return 0;
  if (h.compression != BI_RGB && !(h.compression == BI_BITFIELDS && (bpp == 16 || bpp == 32))) return 0;
  uint32_t masks[3];
  HeaderMasks(bpp, h.compression, info->colours, masks);
  bool same = bpp == bitmap->bpp && (bpp <= 8 || bpp == 24 || h.compression == bitmap->compression);
  if (!same && bpp == 32 && bitmap->bpp == 32) {
    // The same channels however the header says it: copied whole, so the
    // fourth byte (the alpha) comes along as GDI copies it.
    uint32_t own[3];
    HeaderMasks(32, bitmap->compression, bitmap->masks, own);
    same = std::memcmp(own, masks, sizeof masks) == 0;
  }
  if (!same && bpp < 16) return 0;  // no colour matching into a palette
  const int64_t dstRows = h.height < 0 ? -int64_t(h.height) : int64_t(h.height);
  const int64_t srcRows = bitmap->Rows();
  if (start >= srcRows || start >= dstRows) return 0;
  const int64_t n = std::min<int64_t>({int64_t(lines), srcRows - start, dstRows - start});
  const int64_t stride = RowBytes(h.width, bpp);
  // Row numbers count from the bottom of the picture, in both bitmaps.
  for (int64_t k = start; k < start + n; ++k) {
    const uint8_t* src = bitmap->Row(int32_t(srcRows - 1 - k));
    uint8_t* dst = static_cast<uint8_t*>(bits) + (h.height < 0 ? dstRows - 1 - k : k) * stride;
    if (same) {
      std::memcpy(dst, src, size_t(std::min<int64_t>(stride, bitmap->stride)));
    } else {
      for (int x = 0; x < bitmap->width; ++x) WriteRgb(dst, x, bpp, masks, ReadRgb(*bitmap, src, x));
    }
  }
  if (same && bpp <= 8) {
    const size_t full = size_t(1) << bpp;
    for (size_t i = 0; i < full; ++i)
      info->colours[i] = i < bitmap->palette.size() ? bitmap->palette[i] : (bpp == 1 && i ? 0xFFFFFFu : 0);
  }
  return int(n);
}

HBITMAP SelectObject(HDC dc, HBITMAP bitmap) {
  // Only memory contexts take bitmaps: not the screen's, a window's or a recording one.
  if (!dc || dc->screen || dc->window_dc || !dc->selected || !bitmap) return nullptr;
  if (bitmap == dc->selected) return bitmap;
  if (bitmap->selected_in) return nullptr;
  if (bitmap->stock && bitmap != dc->stock) return nullptr;
  Bitmap* old = dc->selected;
  old->selected_in = nullptr;
  dc->selected = bitmap;
  bitmap->selected_in = dc;
  return old;
}

bool DeleteObject(HBITMAP bitmap) {
  if (!bitmap || bitmap->stock || bitmap->selected_in) return false;
  delete bitmap;
  return true;
}

uint32_t ReadPixel(const Bitmap& b, int x, int y) { return ReadRgb(b, b.Row(y), x); }

bool IsPlain32(const Bitmap& b) {
  if (b.bpp != 32) return false;
  uint32_t masks[3];
  HeaderMasks(32, b.compression, b.masks, masks);
  return masks[0] == 0xFF0000 && masks[1] == 0xFF00 && masks[2] == 0xFF;
}

namespace {

// The palette entry nearest to rgb (the first of equals), by squared distance.
uint32_t NearestEntry(const Bitmap& b, uint32_t rgb) {
  const size_t n = b.palette.empty() ? 2 : b.palette.size();
  uint32_t best = 0;
  int64_t bestDistance = INT64_MAX;
  for (size_t i = 0; i < n; ++i) {
    const uint32_t c = b.palette.empty() ? (i ? 0xFFFFFFu : 0u) : b.palette[i] & 0xFFFFFFu;
    int64_t d = 0;
    for (int shift = 0; shift < 24; shift += 8) {
      const int64_t e = int64_t((c >> shift) & 0xFF) - int64_t((rgb >> shift) & 0xFF);
      d += e * e;
    }
    if (d < bestDistance) bestDistance = d, best = uint32_t(i);
  }
  return best;
}

}  // namespace

void WritePixel(Bitmap& b, int x, int y, uint32_t rgb) {
  uint8_t* row = b.Row(y);
  switch (b.bpp) {
    case 1: {
      const uint8_t bit = uint8_t(0x80 >> (x & 7));
      if (NearestEntry(b, rgb)) row[x >> 3] |= bit;
      else row[x >> 3] &= uint8_t(~bit);
      return;
    }
    case 4: {
      const uint8_t v = uint8_t(NearestEntry(b, rgb));
      row[x >> 1] = (x & 1) ? uint8_t((row[x >> 1] & 0xF0) | v) : uint8_t((row[x >> 1] & 0x0F) | v << 4);
      return;
    }
    case 8: row[x] = uint8_t(NearestEntry(b, rgb)); return;
    default: break;
  }
  if (IsPlain32(b)) {
    StoreLE32(row + 4 * x, 0xFF000000u | rgb);
    return;
  }
  uint32_t masks[3];
  HeaderMasks(b.bpp, b.compression, b.masks, masks);
  WriteRgb(row, x, b.bpp, masks, rgb);
}

QImage ImageView(Bitmap& b) {
  if (!b.TopDown()) return {};
  QImage::Format f = QImage::Format_Invalid;
  uint32_t masks[3];
  HeaderMasks(b.bpp, b.compression, b.masks, masks);
  switch (b.bpp) {
    case 1: f = QImage::Format_Mono; break;
    case 8: f = QImage::Format_Indexed8; break;
    case 16:
      if (masks[0] == 0xF800 && masks[1] == 0x07E0 && masks[2] == 0x001F) f = QImage::Format_RGB16;
      if (masks[0] == 0x7C00 && masks[1] == 0x03E0 && masks[2] == 0x001F) f = QImage::Format_RGB555;
      break;
    case 24: f = QImage::Format_BGR888; break;
    case 32:
      if (masks[0] == 0xFF0000 && masks[1] == 0xFF00 && masks[2] == 0xFF) f = QImage::Format_RGB32;
      break;
    default: break;
  }
  if (f == QImage::Format_Invalid) return {};
  QImage image(b.pixels, b.width, b.Rows(), b.stride, f);
  if (b.bpp <= 8) {
    QList<QRgb> table;
    for (uint32_t c : b.palette) table.append(0xFF000000u | c);
    if (table.isEmpty()) table = {0xFF000000u, 0xFFFFFFFFu};
    image.setColorTable(table);
  }
  return image;
}

}  // namespace platform::gdi

// TDibIG made from a GDI bitmap of the platform layer. The copy is held in
// plain memory: the pixels read through GetDIBits are the same either way.

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "foundation/bitmaps/bitmapig.h"
#include "foundation/bitmaps/dib.h"

namespace gdi = platform::gdi;

namespace {
// Entry i = grey level i × (256 / n), as a fresh plain bitmap has it.
void GreyPaletteOf(std::vector<uint32_t>& pal) {
  const size_t n = pal.size();
  for (size_t i = 0; i < n && n >= 4; ++i) {
    const uint32_t g = uint8_t(i * (256 / n));
    pal[i] = g | g << 8 | g << 16;
  }
}
}  // namespace

TDibIG::TDibIG(const TBitmapIG& bitmap, bool to24, bool bottom_up) { Crea_de_Bitmap(bitmap, to24, bottom_up); }

bool TDibIG::Crea_de_Bitmap(const TBitmapIG& bitmap, bool to24, bool bottom_up) {
  gdi::BitmapDescription bd;
  // The section's own description, not the size last asked for: the copy
  // below must not read past its pixels.
  if (!bitmap.bits || to24 || !gdi::GetObject(bitmap.hbitmap, bd) || !bd.bits ||
      bd.width_bytes != ScanBytes(bd.width, bd.planes * bd.bits_pixel))
    return Crea_de_hBitmap(bitmap.hbitmap, to24, bottom_up);
  const int h = bd.height < 0 ? -bd.height : bd.height;
  if (!Crea(bd.width, bottom_up ? h : -h, bd.planes * bd.bits_pixel, 565, nullptr, false)) return false;
  std::memcpy(GetBits(), bd.bits, size_t(BitsSize()));
  Calc_rgbOrder(321);  // blue first, as GDI lays out every depth
  return true;
}

bool TDibIG::Crea_de_hBitmap(gdi::Bitmap* handle, bool to24, bool bottom_up) {
  Deletea();
  gdi::BitmapDescription bd;
  if (!handle || !gdi::GetObject(handle, bd)) return false;
  const int bpp = bd.planes * bd.bits_pixel, h = std::abs(bd.height);
  const int colours = NColors(uint16_t(bpp));
  if (!Crea(bd.width, bottom_up ? h : -h, bpp, colours > 0 ? colours : 0, nullptr, false)) return false;
  gdi::BITMAPINFO info;
  info.header.width = bd.width;
  info.header.height = bottom_up ? h : -h;
  info.header.bit_count = uint16_t(bpp);
  info.header.size_image = uint32_t(BitsSize());
  info.header.colours_used = uint32_t(colours > 0 ? colours : 0);
  if (bpp == 16) {
    // Plain 16-bit pixels are 5-6-5; GDI's plain 16 bits would be 5-5-5.
    info.header.compression = gdi::BI_BITFIELDS;
    info.colours[0] = 0xF800;
    info.colours[1] = 0x07E0;
    info.colours[2] = 0x001F;
  }
  gdi::HDC screen = gdi::GetScreenDC();
  const int rows = gdi::GetDIBits(screen, handle, 0, unsigned(h), GetBits(), &info, gdi::DIB_RGB_COLORS);
  gdi::ReleaseScreenDC(screen);
  if (rows < 1) {
    Deletea();  // an unread bitmap is not a copy
    return false;
  }
  if (colours > 0)
    for (int i = 0; i < colours && i < 256; ++i) mem16_->palette[size_t(i)] = info.colours[i] & 0x00FFFFFFu;
  // GDI lays out every depth blue first: the first byte, or the low bits
  // of a 5-6-5 word.
  Calc_rgbOrder(321);
  if (to24) ConvertDIB_16_24(-1);
  return true;
}

// The Windows forms. The global-memory form holds the same bytes as plain
// memory here, so only the header rules (channel masks, palettes) apply to
// it; the native form is a DIB section of the platform layer.
bool TDibIG::CreaWindows(int width, int height, int bpp, int code, const unsigned* palette) {
  const bool keepNative = native;
  Deletea();
  native = keepNative;
  const int scan = ScanBytes(width, bpp);
  const int64_t rows = height < 0 ? -int64_t(height) : height;
  if (width < 1 || rows < 1 || scan < 1 || rows * scan > INT_MAX || bpp == 48) return false;
  gdi::BITMAPINFO info;
  info.header.width = width;
  info.header.height = height;
  info.header.bit_count = uint16_t(bpp);
  info.header.size_image = uint32_t(rows * scan);
  info.header.colours_used = uint32_t(bpp == 1 ? 2 : bpp == 4 ? 16 : bpp == 8 ? 256 : 0);
  if (code > 0 && bpp <= 8) info.header.colours_used = uint32_t(std::min(code, 1 << bpp));
  if (bpp == 32 && code != 123) {
    info.header.compression = gdi::BI_BITFIELDS;
    code = 321;
  }
  if (bpp > 15) order_code = int16_t(code);
  std::vector<uint32_t> pal;
  if (bpp <= 8) {
    pal.assign(info.header.colours_used, 0);
    for (size_t j = 0; j < pal.size(); ++j) {
      if (palette) pal[j] = palette[j] & 0x00FFFFFFu;
      else if (native) pal[j] = uint32_t(j) | uint32_t(j) << 8 | uint32_t(j) << 16;
    }
    if (!palette && !native) {
      if (bpp == 1) pal = {0x00000000u, 0x00FFFFFFu};
      else if (bpp == 8) GreyPaletteOf(pal);
    }
  }
  const bool masks32 = info.header.compression == gdi::BI_BITFIELDS;
  if (masks32) {
    info.colours[0] = 0x00FF0000u;
    info.colours[1] = 0x0000FF00u;
    info.colours[2] = 0x000000FFu;
  } else if (bpp == 16 && (native || palette || code == 565)) {
    info.header.compression = gdi::BI_BITFIELDS;
    info.colours[0] = 0xF800;
    info.colours[1] = 0x07E0;
    info.colours[2] = 0x001F;
  } else {
    for (size_t j = 0; j < pal.size() && j < 256; ++j) info.colours[j] = pal[j];
  }
  auto* m = new (std::nothrow) TDibMem16;
  if (!m) return false;
  if (native) {
    void* bits = nullptr;
    gdi::HDC screen = gdi::GetScreenDC();
    section_ = gdi::CreateDIBSection(screen, &info, gdi::DIB_RGB_COLORS, &bits);
    gdi::ReleaseScreenDC(screen);
    if (!section_ || !bits) {
      delete m;
      Deletea_Native();
      return false;
    }
    m->width = width;
    m->height = height;
    m->bpp = bpp;
    m->pixels = static_cast<uint8_t*>(bits);
    m->block_bytes = rows * scan;
    m->owns_block = false;  // the section's memory
  } else if (!m->Create(width, height, bpp)) {
    delete m;
    return false;
  }
  m->palette = std::move(pal);
  mem16_ = m;
  owns_pixels = true;
  bgr = bpp <= 15 || code == 321 || ((bpp == 24 || bpp == 32) && masks32);
  return true;
}

void TDibIG::Deletea_Native() {
  if (memory_dc_) {
    gdi::SelectObject(memory_dc_, old_object_);
    gdi::DeleteDC(memory_dc_);
  }
  memory_dc_ = nullptr;
  old_object_ = nullptr;
  if (section_) {
    if (mem16_) mem16_->owns_block = false;  // the pixels go with the section
    gdi::DeleteObject(section_);
  }
  section_ = nullptr;
}

bool TDibIG::SetNative() {
  if (section_) return true;
  TDibIG t;
  t.native = true;
  if (!t.Asigna(*this, true)) return false;
  Replace(t);
  return true;
}

gdi::Bitmap* TDibIG::Get_HBITMAP() { return SetNative() ? section_ : nullptr; }

gdi::DeviceContext* TDibIG::Get_memDC(gdi::DeviceContext* reference) {
  if (!section_) return nullptr;
  if (!memory_dc_) {
    memory_dc_ = gdi::CreateCompatibleDC(reference);
    if (!memory_dc_) return nullptr;
    old_object_ = gdi::SelectObject(memory_dc_, section_);
    if (!old_object_) {
      gdi::DeleteDC(memory_dc_);
      memory_dc_ = nullptr;
    }
  }
  return memory_dc_;
}

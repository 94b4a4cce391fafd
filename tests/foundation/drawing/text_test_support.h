#pragma once
// Helpers of the font and text tests: a recording set of font callbacks, a
// GDI surface to draw text on, and the check that GDI text is at hand.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/drawing/idc.h"
#include "platform/gdi/gdi.h"
#include "tests/qt_app.h"

namespace idc_text_support {

// A context that gives back its font and frees its font copies when it goes.
class TextTestContext : public IDCdir {
 public:
  ~TextTestContext() override {
    RestoreFont();
    FreeFontCopies();
  }
};

// Font callbacks that record their arguments. Registered for the life of
// the object; only one may live at a time (the callbacks are process-wide).
class FakeFontCallbacks {
 public:
  struct SetFontCall {
    std::string face;
    int height;
    bool bold;
    int orientation;
    bool underline;
  };
  struct DrawCall {
    std::string text;
    TRectIG rect;
    int format, height, orientation, length;
    std::string face;
    bool bold;
    uint32_t textColour;
    bool hasBackground;
    uint32_t background;
  };
  struct CharCall {
    std::string face;
    char16_t ch;
    int height;
  };

  std::vector<SetFontCall> setFonts;
  std::vector<DrawCall> draws;
  std::vector<std::string> extentTexts;
  std::vector<CharCall> chars;
  bool drawAnswer = true;
  TSizeIG extent{50, 12};
  TDibIG* charBitmap = reinterpret_cast<TDibIG*>(this);  // never read, only handed back

  FakeFontCallbacks() { IDC::SetFontFunctionCallbacks(&Draw, &Extents, &SetFont, &CharBitmap, this); }
  ~FakeFontCallbacks() { IDC::SetFontFunctionCallbacks(nullptr, nullptr, nullptr, nullptr, nullptr); }
  FakeFontCallbacks(const FakeFontCallbacks&) = delete;
  FakeFontCallbacks& operator=(const FakeFontCallbacks&) = delete;

 private:
  static FakeFontCallbacks& Self(void* data) { return *static_cast<FakeFontCallbacks*>(data); }
  static bool Draw(void* data, IDC&, const TColorIG& text, const TColorIG* background, DString& utf8, TRectIG& rect,
                   int format, int height, int orientation, int length, const DString& face, bool bold) {
    Self(data).draws.push_back(DrawCall{utf8.c_str(), rect, format, height, orientation, length, face.c_str(), bold,
                                        text.valor, background != nullptr, background ? background->valor : 0u});
    return Self(data).drawAnswer;
  }
  static TSizeIG Extents(void* data, const char* utf8, int length, int, int, bool) {
    Self(data).extentTexts.emplace_back(utf8, size_t(length));
    return Self(data).extent;
  }
  static int SetFont(void* data, int, const DString& face, int height, bool bold, int orientation, bool underline) {
    Self(data).setFonts.push_back(SetFontCall{face.c_str(), height, bold, orientation, underline});
    return 1;
  }
  static TDibIG* CharBitmap(void* data, const DString& face, char16_t ch, int height, TRectIG*, int&, int&) {
    Self(data).chars.push_back(CharCall{face.c_str(), ch, height});
    return Self(data).charBitmap;
  }
};

// A white 32-bit surface, rows from the top, in a memory device context.
class TextSurface {
 public:
  TextSurface(int w, int h) : width_(w), height_(h) {
    namespace gdi = platform::gdi;
    dc = gdi::CreateCompatibleDC(nullptr);
    gdi::BITMAPINFO info;
    info.header.width = w;
    info.header.height = -h;
    info.header.bit_count = 32;
    void* bits = nullptr;
    bitmap_ = gdi::CreateDIBSection(dc, &info, gdi::DIB_RGB_COLORS, &bits);
    pixels_ = static_cast<uint32_t*>(bits);
    if (pixels_) std::memset(pixels_, 0xFF, size_t(w) * size_t(h) * 4);
    if (dc && bitmap_) old_ = gdi::SelectObject(dc, bitmap_);
  }
  ~TextSurface() {
    namespace gdi = platform::gdi;
    if (old_) gdi::SelectObject(dc, old_);
    gdi::DeleteDC(dc);
    gdi::DeleteObject(bitmap_);
  }
  TextSurface(const TextSurface&) = delete;
  TextSurface& operator=(const TextSurface&) = delete;

  // Pixels of the area that are no longer white.
  int Inked(const TRectIG& area) const {
    int n = 0;
    for (int y = std::max(0, area.top); y < std::min(height_, area.bottom); ++y)
      for (int x = std::max(0, area.left); x < std::min(width_, area.right); ++x)
        if ((pixels_[size_t(y) * size_t(width_) + size_t(x)] & 0xFFFFFFu) != 0xFFFFFFu) ++n;
    return n;
  }
  int Inked() const { return Inked(TRectIG(0, 0, width_, height_)); }
  bool SamePixels(const TextSurface& o) const {
    return width_ == o.width_ && height_ == o.height_ &&
           std::memcmp(pixels_, o.pixels_, size_t(width_) * size_t(height_) * 4) == 0;
  }

  HDC dc = nullptr;

 private:
  int width_, height_;
  HBITMAP bitmap_ = nullptr;
  HBITMAP old_ = nullptr;
  uint32_t* pixels_ = nullptr;
};

// Binds the context to the surface and answers whether text can be drawn
// and measured there: GDI fonts and text, and the context's device-context
// access, are all in place. Pins the default face to one every test machine has.
inline bool GdiTextReady(IDC& dc, TextSurface& surface) {
  namespace gdi = platform::gdi;
  vornalis_test::GuiApp();
  IDC::SetDefaultFontName("DejaVu Sans");
  dc.Set_hDC(surface.dc);
  if (!surface.dc || dc.Obten_hdc() != surface.dc) return false;
  LOGFONTW lf;
  std::memset(&lf, 0, sizeof lf);
  lf.lfHeight = -16;
  const char16_t face[] = u"DejaVu Sans";
  std::memcpy(lf.lfFaceName, face, sizeof face);
  HFONT font = gdi::CreateFontIndirectW(&lf);
  if (!font) return false;
  HFONT old = gdi::SelectObject(surface.dc, font);
  gdi::GdiSize size;
  const bool measured = old && gdi::GetTextExtentPointW(surface.dc, u"W", 1, &size) && size.cx > 0;
  if (old) gdi::SelectObject(surface.dc, old);
  gdi::DeleteObject(font);
  return measured;
}

constexpr const char* kNoGdiText = "GDI text or the context's device-context access is not built yet";

}  // namespace idc_text_support

// Fonts over QFont, and text.

#include "platform/gdi/paint.h"

namespace platform::gdi {

Font* DefaultFont() {
  static Font* const font = [] {
    auto* f = new Font;
    f->stock = true;
    const char16_t face[] = u"DejaVu Sans";
    std::copy(std::begin(face), std::end(face), f->lf.lfFaceName);
    f->lf.lfHeight = -16;
    f->lf.lfWeight = 400;
    f->pixel_size = 16;
    return f;
  }();
  return font;
}

HFONT CreateFontIndirectW(const ::tagLOGFONTW* lf) { return nullptr; }
bool GetFontFamily(HFONT font, char* out, int size) { return false; }
bool ExtTextOutW(HDC dc, int x, int y, unsigned options, const GdiRect* rect, const char16_t* text, int length, const int* dx) { return false; }
bool GetTextExtentPointW(HDC dc, const char16_t* text, int length, GdiSize* size) { return false; }
bool GetTextMetricsW(HDC dc, TEXTMETRICW* tm) { return false; }
int DrawTextW(HDC dc, const char16_t* text, int length, GdiRect* rect, unsigned format) { return 0; }

}  // namespace platform::gdi

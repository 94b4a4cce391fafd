// Text of the drawing context: each call goes to the font callbacks when the
// context uses them, then to OpenGL when it is in use, else to GDI. The
// rasterizer never draws text: in a double buffer GDI draws on the buffer.

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>

#include "foundation/drawing/idc.h"
#include "foundation/drawing/idcopengl.h"
#include "foundation/text/codepage.h"

namespace {

namespace gdi = platform::gdi;

// TextOutW(point, text) draws in a rectangle this far right and down of
// the point, past any surface, so that no label is clipped by it.
constexpr int kTextOutFarCorner = 32000;
// More labels than this are refused without looking.
constexpr int kMaxLabels = 5000;
// DrawText format bit of the context's own: keep '&' prefix processing.
constexpr unsigned kKeepPrefix = 0x200000;

// Bytes of text to use: all for a negative length, never past the end.
int Utf8LengthIDC(const char* utf8, int length) {
  if (!utf8) return 0;
  if (length < 0) return int(std::strlen(utf8));
  return int(strnlen(utf8, size_t(length)));
}

// Units of text to use: all for a negative length, never past the end.
int Utf16LengthIDC(const char16_t* text, int length) {
  if (!text) return 0;
  int n = 0;
  while ((length < 0 || n < length) && text[n]) ++n;
  return n;
}

std::u16string Utf16OfIDC(const char* utf8, int bytes) {
  if (bytes <= 0) return {};
  // UTF-8 never needs more units than bytes.
  std::u16string out(size_t(bytes) + 1, u'\0');
  const int units =
      TCodePageHelper::TCodePageHelper65001::char8_to_UTF16(utf8, bytes, out.data(), bytes + 1);
  out.resize(size_t(std::clamp(units, 0, bytes)));
  return out;
}

DString Utf8OfIDC(const char16_t* text, int units) {
  DString out;
  if (units > 0) out.Lee_Unicode(text, units);
  return out;
}

gdi::GdiRect ToGdiRectIDC(const TRectIG& r) { return gdi::GdiRect{r.left, r.top, r.right, r.bottom}; }

// The callback to draw through, or null when the context does not use it.
TFontCallbackDraw DrawCallbackIDC(const IDC& dc, void*& data) {
  if (!dc.useFontCallbacks) return nullptr;
  const IDC::TFontCallbacks cb = IDC::GetFontFunctionCallbacks();
  data = cb.data;
  return cb.draw;
}

TFontCallbackExtents ExtentsCallbackIDC(const IDC& dc, void*& data) {
  if (!dc.useFontCallbacks) return nullptr;
  const IDC::TFontCallbacks cb = IDC::GetFontFunctionCallbacks();
  data = cb.data;
  return cb.extents;
}

// The fast-extent tables serve every context of every thread: they are
// measured once, through a context of their own, so that no caller's
// font or device context is touched.
constexpr int kFastExtentChars = 256;  // every byte value: 255 must not read past the table
TSizeIG g_fastExtent14[kFastExtentChars];
TSizeIG g_fastExtent28[kFastExtentChars];
std::once_flag g_fastExtentOnce;

void FillFastExtentTableIDC(IDC& dc, TSizeIG* table, int height) {
  dc.SetFontDpr(IDC::GetDefaultFontName(), height, 0, 0, 0, 0, false, false, 0.0f);
  char one[2] = {0, 0};
  for (int c = 0; c < kFastExtentChars; ++c) {
    one[0] = char(c);
    table[c] = dc.GetTextExtent(one, -1);
  }
  table[0].width = height;
}

void FillFastExtentTablesIDC(int scale) {
  IDCdir dc;
  HDC memory = gdi::CreateCompatibleDC(nullptr);
  dc.Set_hDC(memory);
  FillFastExtentTableIDC(dc, g_fastExtent14, 14 * scale);
  FillFastExtentTableIDC(dc, g_fastExtent28, 28 * scale);
  dc.RestoreFont();
  dc.Set_hDC(nullptr);
  gdi::DeleteDC(memory);
}

}  // namespace

void IDC::TextOutA(int x, int y, const char* utf8) {
  if (!utf8 || !*utf8) return;
  const TSizeIG extent = GetTextExtent(utf8, -1);
  TRectIG r(x, y, x + extent.width, y + extent.height);
  if (!InsertLabel(r)) return;
  void* data = nullptr;
  if (TFontCallbackDraw draw = DrawCallbackIDC(*this, data)) {
    // Exact values only: TA_CENTER | TA_BASELINE is left where it is.
    if (textAlign == int(gdi::TA_CENTER))
      r.Desplaza(-(r.Width() / 2), 0);
    else if (textAlign == int(gdi::TA_RIGHT))
      r.Desplaza(-r.Width(), 0);
    if (fontOrientation == -90) {
      // Text running upwards from the point.
      const int w = r.Width(), h = r.Height();
      r.bottom = r.top;
      r.top -= w;
      r.right = r.left + h;
    }
    DString text(utf8);
    if (draw(data, *this, textColour, opaqueBackground ? &backgroundColour : nullptr, text, r, 0, fontHeight,
             fontOrientation, -1, fontName, fontBold))
      return;
  }
  if (UsandoOpenGL()) {
    idc_opengl->Pinta_Texto_3D(vector3D(x, y, 0), utf8);
    return;
  }
  const std::u16string text = Utf16OfIDC(utf8, Utf8LengthIDC(utf8, -1));
  gdi::ExtTextOutW(Obten_hdc(), x, y, 0, nullptr, text.c_str(), int(text.size()), nullptr);
}

void IDC::TextOutW(const TPointIG& p, const DUString& text) {
  TRectIG r(p.x, p.y, p.x + kTextOutFarCorner, p.y + kTextOutFarCorner);
  TextOutW(r, text, 0);
}

void IDC::TextOutW(TRectIG& r, const DUString& text, int format) {
  SetTextAlign(int(gdi::TA_LEFT));
  const char16_t* units = text;
  if (!units) return;
  gdi::GdiRect g = ToGdiRectIDC(GetWin32RectDrawText(r));
  gdi::DrawTextW(Obten_hdc(), units, text.strlen(), &g, unsigned(format));
}

bool IDC::DrawTextA(const char* utf8, int length, TRectIG& r, int format) {
  if (!utf8 || !*utf8) return false;
  const int bytes = Utf8LengthIDC(utf8, length);
  void* data = nullptr;
  if (TFontCallbackDraw draw = DrawCallbackIDC(*this, data)) {
    DString text;
    text.memcpy(utf8, bytes);
    return draw(data, *this, textColour, opaqueBackground ? &backgroundColour : nullptr, text, r, format, fontHeight,
                fontOrientation, length, fontName, fontBold);
  }
  if (UsandoOpenGL()) {
    DString text;
    text.memcpy(utf8, bytes);
    idc_opengl->Pinta_Texto_3D(vector3D(r.left, r.top, 0), text);
    return true;
  }
  const std::u16string text = Utf16OfIDC(utf8, bytes);
  return DrawTextW_win32(text.c_str(), int(text.size()), r, format);
}

bool IDC::DrawTextA(const DString& text, TRectIG& r, int format) { return DrawTextA(text.c_str(), -1, r, format); }

bool IDC::DrawTextW(const char16_t* text, int length, TRectIG& r, int format) {
  const int units = Utf16LengthIDC(text, length);
  void* data = nullptr;
  if (TFontCallbackDraw draw = DrawCallbackIDC(*this, data)) {
    DString utf8 = Utf8OfIDC(text, units);
    return draw(data, *this, textColour, opaqueBackground ? &backgroundColour : nullptr, utf8, r, format, fontHeight,
                fontOrientation, utf8.strlen(), fontName, fontBold);
  }
  return DrawTextW_win32(text, units, r, format);
}

bool IDC::DrawTextW_win32(const char16_t* text, int length, TRectIG& r, int format) {
  unsigned f = unsigned(format);
  if (f & gdi::DT_VCENTER) f |= gdi::DT_SINGLELINE;
  gdi::GdiRect g = ToGdiRectIDC(GetWin32RectDrawText(r));
  SetTextAlign(int(gdi::TA_LEFT));
  if (f & kKeepPrefix)
    f &= ~kKeepPrefix;
  else
    f |= gdi::DT_NOPREFIX;
  if (f & gdi::DT_BOTTOM) f |= gdi::DT_SINGLELINE;
  const bool drawn = gdi::DrawTextW(Obten_hdc(), text, Utf16LengthIDC(text, length), &g, f) != 0;
  if (f & gdi::DT_CALCRECT) r = GetWin32RectDrawTextInv(g);
  return drawn;
}

TSizeIG IDC::GetTextExtent(const char* utf8, int length) {
  const int bytes = Utf8LengthIDC(utf8, length);
  void* data = nullptr;
  if (TFontCallbackExtents extents = ExtentsCallbackIDC(*this, data)) {
    const TSizeIG s = extents(data, utf8 ? utf8 : "", bytes, fontHeight, fontOrientation, fontBold);
    if (s.width >= 0) return s;
  }
  if (UsandoOpenGL()) return idc_opengl->GetTextExtent(utf8 ? utf8 : "", bytes);
  const std::u16string text = Utf16OfIDC(utf8, bytes);
  gdi::GdiSize size;
  if (!gdi::GetTextExtentPointW(Obten_hdc(), text.c_str(), int(text.size()), &size)) return {};
  return {size.cx, size.cy};
}

TSizeIG IDC::GetTextExtentW(const char16_t* text, int length) {
  const int units = Utf16LengthIDC(text, length);
  void* data = nullptr;
  if (TFontCallbackExtents extents = ExtentsCallbackIDC(*this, data)) {
    const DString utf8 = Utf8OfIDC(text, units);
    const TSizeIG s = extents(data, utf8.c_str(), utf8.strlen(), fontHeight, fontOrientation, fontBold);
    if (s.width >= 0) return s;
  }
  gdi::GdiSize size;
  if (!gdi::GetTextExtentPointW(Obten_hdc(), text ? text : u"", units, &size)) return {};
  return {size.cx, size.cy};
}

TSizeIG IDC::GetTextExtentFast(const char* utf8, int size, int wrapWidth, int scale) {
  // The first call's scale sets the tables for the life of the process.
  std::call_once(g_fastExtentOnce, FillFastExtentTablesIDC, scale);
  return GetTextExtentFastFrom(g_fastExtent14, g_fastExtent28, utf8, size, wrapWidth, scale);
}

TSizeIG IDC::GetTextExtentFastFrom(const TSizeIG* table14, const TSizeIG* table28, const char* utf8, int size,
                                   int wrapWidth, int scale) {
  TSizeIG result;
  if (!utf8) return result;
  // Between the two measured heights the widths are mixed by nearness.
  const int w28 = 100 - ((28 - size) * 100 / 14);
  const int w14 = 100 - w28;
  const int height = size * scale;
  int x = 0, y = 0;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(utf8); *p; ++p) {
    const unsigned c = *p;
    int cw = 0, ch = height;
    if (c == '\n') {
      y += height + scale;
      x = 0;
    } else {
      if (size < 14) {
        cw = table14[c].width * size / 14;
      } else if (size == 14) {
        cw = table14[c].width;
        ch = table14[c].height;
      } else if (size < 28) {
        cw = int((table28[c].width * w28 + table14[c].width * w14) / 100 + 1.0);
      } else if (size == 28) {
        cw = table28[c].width;
        ch = table28[c].height;
      } else {
        cw = table28[c].width * size / 28;
      }
      if (wrapWidth > 0 && x + cw > wrapWidth) {
        y += ch;
        x = cw;
      } else {
        x += cw;
      }
    }
    result.width = std::max(result.width, x);
    result.height = std::max(result.height, y + ch);
  }
  return result;
}

int IDC::SetTextAlign(int align) {
  textAlign = align;
  if (UsandoOpenGL()) return idc_opengl->SetTextAlign(align);
  return int(gdi::SetTextAlign(Obten_hdc(), unsigned(align)));
}

TRectIG IDC::GetWin32RectDrawText(const TRectIG& r) const {
  TRectIG moved = r;
  moved.Desplaza(GetOrigin());
  return moved;
}

TRectIG IDC::GetWin32RectDrawTextInv(const platform::gdi::GdiRect& r) const {
  const TPointIG o = GetOrigin();
  return TRectIG(r.left - o.x, r.top - o.y, r.right - o.x, r.bottom - o.y);
}

TDibIG* IDC::GetFontCharBitmap(char16_t ch, TRectIG& r, int& a, int& b) {
  // The provider's bitmaps serve every context, used or not.
  const TFontCallbacks cb = GetFontFunctionCallbacks();
  if (!cb.charBitmap) return nullptr;
  return cb.charBitmap(cb.data, fontName, ch, fontHeight, &r, a, b);
}

bool IDC::InsertLabel(const TRectIG& r) {
  if (!labelCollisionCheck) return true;
  if (labels.Numero() > kMaxLabels) return false;
  TRectIG common;
  for (int k = 0; k < labels.Numero(); ++k)
    if (Interseccion_Rect(r, labels[k], common)) return false;
  labels << r;
  return true;
}

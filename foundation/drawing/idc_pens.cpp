#include "foundation/bitmaps/linestyles.h"
#include "foundation/drawing/idc.h"

namespace gdi = platform::gdi;

namespace {

// 8 × 8 hatch patterns of the rasterizer, one byte a row from the top; a 0
// bit is a pixel of the hatch line. Entry 1 stands for a solid fill and is
// never handed out.
const uint8_t kPatronesHatchRas16[8][8] = {
    {0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff},  // A: nothing (bsClear)
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},  // B: solid
    {0xfe, 0x7f, 0xbf, 0xdf, 0xef, 0xf7, 0xfb, 0xfd},  // C
    {0xfe, 0xfd, 0xfb, 0xf7, 0xef, 0xdf, 0xbf, 0x7f},  // D
    {0xfe, 0x7d, 0xbb, 0xd7, 0xef, 0xd7, 0xbb, 0x7d},  // E
    {0x00, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff},  // F
    {0xfe, 0xfe, 0xfe, 0xfe, 0xfe, 0xfe, 0xfe, 0xfe},  // G
    {0x00, 0xfe, 0xfe, 0xfe, 0xfe, 0xfe, 0xfe, 0xfe},  // H
};

constexpr int kPatronSolido = 1;

// Selects an object the context has just made: it becomes the own object,
// or is deleted at once when GDI refuses it. Gives what the selection
// displaced (null on failure).
template <typename H>
H SelectNew(HDC dc, H object, H& own, std::atomic<int>& counter) {
  counter++;
  H previous = gdi::SelectObject(dc, object);
  if (previous) {
    own = object;
  } else {
    gdi::DeleteObject(object);
    counter--;
  }
  return previous;
}

}  // namespace

// ---- colours and styles ---------------------------------------------------------

TColorIG IDC::GetValidColor(const TColorIG& colour, bool apply) const {
  // Red, green and blue only: the avoided colour is a background that may
  // carry an alpha byte.
  if (!apply || avoidColour.EsNULL() || (colour.valor & 0xFFFFFFu) != (avoidColour.valor & 0xFFFFFFu)) return colour;
  TColorIG c = colour;
  if (c.MediaGrisQuick() <= 128)
    c.SumaPor(50);
  else
    c.MultiplicaPor(0.8f);
  return c;
}

bool IDC::es_estiloEx(int style, bool allowed) const {
  if (UsandoOpenGL()) return allowed && (style == 6 || style == 7);
  if (style == 8 && rasterizer) return false;  // the rasterizer draws railways itself
  return style >= 6 && style <= 11;
}

int IDC::TransformaHatchCodeWin32(int style) {
  switch (style) {
    case 2: return gdi::HS_HORIZONTAL;
    case 3: return gdi::HS_VERTICAL;
    case 4: return gdi::HS_FDIAGONAL;
    case 5: return gdi::HS_BDIAGONAL;
    case 6: return gdi::HS_CROSS;
    case 7: return gdi::HS_DIAGCROSS;
    default: return 0;
  }
}

int IDC::TransformaHatchCodeRas16_(int style) {
  static const int kEntrada[8] = {kPatronSolido, 0, 5, 6, 3, 2, 7, 4};
  return style >= 0 && style < 8 ? kEntrada[style] : kPatronSolido;
}

const uint8_t* IDC::GetBrushPatternRas16(int style) {
  const int i = TransformaHatchCodeRas16_(style);
  return i == kPatronSolido ? nullptr : kPatronesHatchRas16[i];
}

// ---- pens ---------------------------------------------------------------------------

void IDC::SetPen(const TColorIG& colour, int width, int style, TDibIG* pattern, bool allowEx) {
  const TColorIG c = GetValidColor(colour, style == 0 && !penPattern);
  if (es_estiloEx(style, allowEx)) {
    penStyleEx = style;
    style = 0;
  } else {
    penStyleEx = 0;
  }
  const int minimum = GetStandardIDCStyles()->GetMinSize(style);
  if (width < minimum) width = minimum;
  if (!UsandoIDC3D() && c == penColour && width == penWidth && style == penStyle && pattern == penPattern) return;
  penColour = c;
  penWidth = width;
  penStyle = style;
  penPattern = pattern;
  if (UsandoIDC3D()) {
    if (!pattern && style != 0) penPattern = GetStandardIDCStyles()->GetDibLineStyleId(style, width);
    idc3D->SetPen(c, width, style, penPattern, brushColour);
    return;
  }
  if (rasterizer) {
    rasterizer->SetPenColor(c);
    rasterizer->SetLineWidth(width);
    rasterizer->SetLineStyle(style);
    return;
  }
  RestorePen();
  prevPen = SelectNew(Obten_hdc(), gdi::CreatePen(style, width, ToColorRef(c)), ownPen, numPens);
  // RestorePen forgot the pen; this one is in use now.
  penColour = c;
  penWidth = width;
  penStyle = style;
  penPattern = pattern;
}

void IDC::SetPen(TPenIG& pen, int) {
  if (UsandoIDC3D() || rasterizer) {
    SetPen(pen.color, pen.width, pen.style, pen.pattern, pen.extStyle);
    if (!pen.colorBrush.EsNULL()) SetBrush(pen.colorBrush);
    return;
  }
  pen.LoadGDI();
  if (sharedPen == pen.handle) return;
  RestorePen();
  ownsPen = false;
  prevPen = gdi::SelectObject(Obten_hdc(), pen.handle);
  sharedPen = pen.handle;
}

void IDC::RestorePen() {
  if (rasterizer) rasterizer->SetLineStyle(0);
  if (prevPen) {
    gdi::SelectObject(Obten_hdc(), prevPen);
    prevPen = nullptr;
  }
  if (ownPen) {
    gdi::DeleteObject(ownPen);
    numPens--;
    ownPen = nullptr;
  }
  ownsPen = true;
  penColour = TColorIG(TColorIG::kNull);
  penStyle = -1;
  penPattern = nullptr;
  penWidth = -1;
  sharedPen = nullptr;
}

// ---- brushes --------------------------------------------------------------------------

void IDC::SetBrush(const TColorIG& colour, int) {
  const TColorIG c = GetValidColor(colour, true);
  if (UsandoIDC3D()) {
    brushColour = c;
    idc3D->SetBrush(brushColour, nullptr, 0, nullptr);
    return;
  }
  if (rasterizer) {
    brushColour = c;
    rasterizer->SetBrushColor(brushColour);
    rasterizer->SetBrushPattern(nullptr);
    return;
  }
  // A prepared brush of this colour may be a hatch or the null brush: only
  // an own solid brush of the colour makes the call redundant.
  if (c == brushColour && !sharedBrush) return;
  RestoreBrush();
  prevBrush = SelectNew(Obten_hdc(), gdi::CreateSolidBrush(ToColorRef(c)), ownBrush, numBrushes);
  brushColour = c;
}

void IDC::SetHatchBrush(const TColorIG& colour, int style, TDibIG* bitmap) {
  if (UsandoOpenGL()) {
    brushColour = GetValidColor(colour, style == 0);
    idc_opengl->SetBrush(brushColour, GetBrushPatternRas16(style), style, bitmap);
    return;
  }
  if (style == 0) {
    SetBrush(colour);
    return;
  }
  RestoreBrush();
  HDC dc = Obten_hdc();
  if (style == 1) {
    // The stock null brush is neither own nor counted.
    prevBrush = gdi::SelectObject(dc, gdi::GetStockBrush(gdi::NULL_BRUSH));
  } else {
    prevBrush =
        SelectNew(dc, gdi::CreateHatchBrush(TransformaHatchCodeWin32(style), ToColorRef(colour)), ownBrush, numBrushes);
  }
  brushColour = TColorIG(TColorIG::kNull);
  if (rasterizer) {
    rasterizer->SetBrushColor(colour);
    rasterizer->SetBrushPattern(GetBrushPatternRas16(style));
    brushColour = colour;
  }
}

void IDC::SetBrush(TBrushIG& brush, int) {
  brushColour = GetValidColor(brush.color, brush.style == 0);
  if (UsandoIDC3D()) {
    idc3D->SetBrush(brushColour, GetBrushPatternRas16(brush.style), brush.style, nullptr);
    return;
  }
  if (rasterizer) {
    rasterizer->SetBrushColor(brushColour);
    rasterizer->SetBrushPattern(GetBrushPatternRas16(brush.style));
    if (usar_poligonos_qor) return;
  }
  brush.LoadGDI();
  if (sharedBrush == brush.handle) return;
  RestoreBrush();
  ownsBrush = false;
  prevBrush = gdi::SelectObject(Obten_hdc(), brush.handle);
  if (brush.style != 0) SetBkMode(gdi::TRANSPARENT);
  sharedBrush = brush.handle;
  brushColour = brush.color;
}

void IDC::RestoreBrush() {
  if (rasterizer) rasterizer->SetBrushPattern(nullptr);
  if (prevBrush) {
    gdi::SelectObject(Obten_hdc(), prevBrush);
    prevBrush = nullptr;
  }
  if (ownBrush && ownsBrush) {
    gdi::DeleteObject(ownBrush);
    numBrushes--;
  }
  brushColour = TColorIG(TColorIG::kNull);
  sharedBrush = nullptr;
  ownBrush = nullptr;
  ownsBrush = true;
}

void IDC::SetBrushOrg(const TPointIG& p) {
  if (UsandoIDC3D()) return;
  if (rasterizer) rasterizer->SetBrushOrg(p);
}

// ---- background and text colours ---------------------------------------------------------

int IDC::SetBkMode(int mode) {
  opaqueBackground = mode != gdi::TRANSPARENT;
  if (rasterizer) rasterizer->SetBKTransparent(mode == gdi::TRANSPARENT);
  return gdi::SetBkMode(Obten_hdc(), mode);
}

void IDC::SetBkColor(const TColorIG& colour) {
  if (colour.EsNULL()) {
    SetBkMode(gdi::TRANSPARENT);
    return;
  }
  if (rasterizer) rasterizer->SetBkColor(colour);
  backgroundColour = colour;
  gdi::SetBkColor(Obten_hdc(), ToColorRef(colour));
}

void IDC::SetBkColor_from_Brush() {
  SetBkMode(gdi::OPAQUE);
  SetBkColor(brushColour);
}

void IDC::SetTextColor(const TColorIG& colour) {
  textColour = colour;
  if (UsandoIDC3D())
    idc3D->SetTextColor(colour);
  else
    gdi::SetTextColor(Obten_hdc(), ToColorRef(colour));  // the rasterizer's text is GDI's
}

// ---- TBrushIG ---------------------------------------------------------------------------------

void TBrushIG::Create(const TColorIG& colour, int s) {
  Delete();
  color = colour;
  style = s < 0 ? 0 : s;
  loaded = false;
}

void TBrushIG::LoadGDI() {
  if (loaded || handle) return;
  if (style == 1) {
    handle = gdi::GetStockBrush(gdi::NULL_BRUSH);
  } else {
    handle = style != 0 ? gdi::CreateHatchBrush(IDC::TransformaHatchCodeWin32(style), IDC::ToColorRef(color))
                        : gdi::CreateSolidBrush(IDC::ToColorRef(color));
    if (handle) IDC::numBrushes++;
  }
  loaded = true;
}

void TBrushIG::Delete() {
  // The stock null brush is shared: never deleted nor counted.
  if (handle && handle != gdi::GetStockBrush(gdi::NULL_BRUSH)) {
    gdi::DeleteObject(handle);
    IDC::numBrushes--;
  }
  handle = nullptr;
  loaded = false;
}

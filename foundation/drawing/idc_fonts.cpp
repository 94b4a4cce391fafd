// Fonts of the drawing context: selection on GDI or through the registered
// font callbacks, the built-in and registered stock fonts.

#include <cstdlib>
#include <cstring>
#include <mutex>

#include "foundation/drawing/idc.h"
#include "foundation/maths/vectors.h"

namespace {

// Set at start-up and read by every painting thread (whole-map pictures are
// painted on workers), so one lock guards them and readers take copies.
// The registered stock fonts are descriptions only: a GDI font made for one
// context's scale must never be remade under another thread's feet, so each
// context prepares a copy of its own.
struct TFontGlobalsIDC {
  std::mutex lock;
  DString defaultName{"Arial"};
  IDC::TFontCallbacks callbacks;
  VectorP<TFontIGStock> stock{0, 10, true};
};

TFontGlobalsIDC& FontGlobalsIDC() {
  static TFontGlobalsIDC globals;
  return globals;
}

struct TBuiltInStockFontIDC {
  int height;
  bool bold;
  float scaleWeight;
};
// Stock fonts 1 to 3: tiny labels that never grow, small ones that grow
// half as much as the screen, and the medium bold one that grows fully.
constexpr TBuiltInStockFontIDC kBuiltInStockFonts[3] = {{13, false, 0.0f}, {13, false, 0.5f}, {16, true, 1.0f}};

// Weights from 700 up are bold (a normal face is stored with 400).
bool IsBoldWeightIDC(int weight) { return weight >= 700; }

int OrientationOfLogFontIDC(const LOGFONTW& lf) { return lf.lfOrientation == 900 ? -90 : 0; }

// The set-font callback takes the request when it is registered and the
// context uses the callbacks; GDI is then left alone.
bool SetFontByCallbackIDC(IDC& dc, bool underline) {
  if (!dc.useFontCallbacks) return false;
  const IDC::TFontCallbacks cb = IDC::GetFontFunctionCallbacks();
  if (!cb.setFont) return false;
  cb.setFont(cb.data, 1, dc.fontName, dc.fontHeight, dc.fontBold, dc.fontOrientation, underline);
  return true;
}

// The context's copy of registered stock font `number`, made on first use;
// null when no such font is registered.
TFontIG* RegisteredCopyIDC(IDC& dc, int number) {
  const int index = number - 10;
  if (index < 0) return nullptr;
  if (index < dc.registeredCopies.Numero() && dc.registeredCopies[index]) return dc.registeredCopies[index];
  TFontIG* copy = nullptr;
  {
    TFontGlobalsIDC& g = FontGlobalsIDC();
    std::lock_guard<std::mutex> hold(g.lock);
    if (index >= g.stock.Numero()) return nullptr;
    copy = new TFontIG(g.stock[index]);
  }
  TFontIG* none = nullptr;
  while (dc.registeredCopies.Numero() <= index) dc.registeredCopies.Anyade(none, -1);
  dc.registeredCopies[index] = copy;
  return copy;
}

}  // namespace

void IDC::SetFont(const char* face, int size, int flags) {
  double factor = 1.0;
  if (flags & eFontLarge) factor *= 1.66;
  if (!(flags & eFontNoScale)) factor *= GetDefaultFontScreenScale();
  SetFontDpr(face, RoundInt(size * factor), 0, 0, 0, (flags & eFontBold) ? 700 : 0, flags & eFontItalic,
             flags & eFontUnderline, 0.0f);
}

void IDC::SetFontDpr(const char* face, int height, int, int, int, int weight, bool italic, bool underline,
                     float orientation) {
  fontHeight = height;
  fontBold = IsBoldWeightIDC(weight);
  fontOrientation = int(orientation);
  fontName = face ? face : "";
  if (SetFontByCallbackIDC(*this, underline)) return;
  LOGFONTW lf;
  std::memset(&lf, 0, sizeof lf);
  lf.lfHeight = height;
  lf.lfWeight = weight;
  lf.lfItalic = italic ? 1 : 0;
  lf.lfUnderline = underline ? 1 : 0;
  lf.lfCharSet = uint8_t(charset_idc);
  SetLogFontFace(lf, face ? face : GetDefaultFontName().c_str());
  SetFont(lf);
}

void IDC::SetFont(const LOGFONTW& lf) {
  fontHeight = lf.lfHeight;
  fontName = LogFontFace(lf);
  fontOrientation = OrientationOfLogFontIDC(lf);
  fontBold = IsBoldWeightIDC(lf.lfWeight);
  if (SetFontByCallbackIDC(*this, lf.lfUnderline != 0)) return;
  RestoreFont();
  HFONT made = CreateCountedFont(lf);
  HFONT previous = platform::gdi::SelectObject(Obten_hdc(), made);
  if (!previous) {
    DeleteCountedFont(made);
    return;
  }
  prevFont = previous;
  ownFont = made;
}

void IDC::SetFont(TFontIG& font, int flags) {
  const double scale = (flags & eFontNoScale) ? 1.0 : double(GetFontScreenScale());
  fontHeight = std::abs(int(font.lf.lfHeight * scale));
  fontName = font.Nombre();
  fontOrientation = OrientationOfLogFontIDC(font.lf);
  fontBold = IsBoldWeightIDC(font.lf.lfWeight);
  if (SetFontByCallbackIDC(*this, font.lf.lfUnderline != 0)) return;
  // Remaking the font for another scale deletes its GDI font, which GDI
  // refuses while it is selected here: give it back first.
  if (font.font && sharedFont == font.font && font.madeAtScale != screenScale) RestoreFont();
  font.Prepare(screenScale);
  if (font.font && sharedFont == font.font) return;
  RestoreFont();
  ownsFont = false;
  HFONT previous = platform::gdi::SelectObject(Obten_hdc(), font.font);
  if (!previous) return;  // not selected: nothing to give back, nothing shared
  prevFont = previous;
  sharedFont = font.font;
  ownFont = nullptr;
}

void IDC::SetFontStock(int number) {
  if (TFontIG* copy = RegisteredCopyIDC(*this, number)) {
    SetFont(*copy, 0);
    return;
  }
  if (number < 1 || number > 3) return;
  TFontIG*& font = stockFonts[number - 1];
  if (!font) {
    const TBuiltInStockFontIDC& b = kBuiltInStockFonts[number - 1];
    font = new TFontIG();
    font->CreateDpr(GetDefaultFontName(), b.height, int(screenScale), b.bold, b.scaleWeight, false);
  }
  SetFont(*font, 0);
}

void IDC::RestoreFont() {
  if (prevFont) {
    platform::gdi::SelectObject(Obten_hdc(), prevFont);
    prevFont = nullptr;
  }
  if (ownsFont) DeleteCountedFont(ownFont);
  ownsFont = true;
  sharedFont = nullptr;
  ownFont = nullptr;
}

void IDC::FreeFontCopies() {
  if (sharedFont) RestoreFont();
  for (TFontIG*& font : stockFonts) {
    delete font;
    font = nullptr;
  }
  for (int k = 0; k < registeredCopies.Numero(); ++k) delete registeredCopies[k];
  registeredCopies.Vacia();
}

float IDC::GetDefaultFontScreenScale() {
  // The measured scale, so that a font asked for before the scale is set
  // is not drawn at a quarter of its size.
  return GetFontScreenScale(GetDefaultScreenScale());
}

DString IDC::GetDefaultFontName() {
  TFontGlobalsIDC& g = FontGlobalsIDC();
  std::lock_guard<std::mutex> hold(g.lock);
  return g.defaultName;
}

void IDC::SetDefaultFontName(const DString& name) {
  TFontGlobalsIDC& g = FontGlobalsIDC();
  std::lock_guard<std::mutex> hold(g.lock);
  g.defaultName = name;
}

int IDC::CreateStockFont(const DString& face, int height, int scale, bool bold, float scaleWeight) {
  if (scale < 1) scale = 1;
  TFontGlobalsIDC& g = FontGlobalsIDC();
  std::lock_guard<std::mutex> hold(g.lock);
  // The scale weight is not part of a stock font's identity.
  for (int k = 0; k < g.stock.Numero(); ++k) {
    const TFontIGStock& s = g.stock[k];
    int made = int(s.madeAtScale);
    if (made < 1) made = 1;
    if (s.stockHeight == height && made == scale && s.stockBold == bold && s.stockName == face) return k + 10;
  }
  auto* font = new TFontIGStock();
  font->Describe(face, height, scale, bold, scaleWeight, false);
  font->stockName = face;
  font->stockHeight = height;
  font->stockBold = bold;
  g.stock.Anyade(font, -1);
  return g.stock.Numero() - 1 + 10;
}

const TFontIGStock* IDC::GetStockFont(int number) {
  TFontGlobalsIDC& g = FontGlobalsIDC();
  std::lock_guard<std::mutex> hold(g.lock);
  const int index = number - 10;
  if (index < 0 || index >= g.stock.Numero()) return nullptr;
  return &g.stock[index];
}

int IDC::DebugNumberStockFonts() {
  TFontGlobalsIDC& g = FontGlobalsIDC();
  std::lock_guard<std::mutex> hold(g.lock);
  return g.stock.Numero();
}

void IDC::DeleteStockFonts() {
  TFontGlobalsIDC& g = FontGlobalsIDC();
  std::lock_guard<std::mutex> hold(g.lock);
  g.stock.Vacia();
}

void IDC::SetFontFunctionCallbacks(TFontCallbackDraw draw, TFontCallbackExtents extents,
                                   TFontCallbackSetFont setFont, TFontCallbackCharBitmap charBitmap, void* data) {
  TFontGlobalsIDC& g = FontGlobalsIDC();
  std::lock_guard<std::mutex> hold(g.lock);
  g.callbacks = TFontCallbacks{draw, extents, setFont, charBitmap, data};
}

IDC::TFontCallbacks IDC::GetFontFunctionCallbacks() {
  TFontGlobalsIDC& g = FontGlobalsIDC();
  std::lock_guard<std::mutex> hold(g.lock);
  return g.callbacks;
}

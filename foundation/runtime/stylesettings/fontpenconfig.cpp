#include "foundation/runtime/stylesettings/fontpenconfig.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "foundation/text/dustring.h"
#include "foundation/text/vectors.h"

// ---- TFontConfig ----

TFontConfig::TFontConfig(bool registra, const char* section, const char* key, TConfiguracion& store)
    : TstringConfig(registra, section, key, store, "@", false) {}

TFontConfig::TFontConfig(bool registra, const char* section, const char* key, TConfiguracion& store,
                         const char* defaultText)
    : TstringConfig(registra, section, key, store, defaultText, false) {}

TFontConfig::~TFontConfig() { delete font_; }

void TFontConfig::AllocFont() {
  if (!font_) font_ = new TFontIG();
}

void TFontConfig::ReInit() {
  TstringConfig::ReInit();
  parsed_ = false;
}

void TFontConfig::Parse(const char* text) {
  LOGFONTW& lf = font_->lf;
  std::memset(&lf, 0, sizeof lf);
  if (!text) text = "";
  if (text[0] == '@') {
    const char16_t arial[] = u"Arial";
    std::memcpy(lf.lfFaceName, arial, sizeof arial);
    lf.lfHeight = 20;
    return;
  }
  const char* start = *text ? text + 1 : text;
  const char* quote = std::strchr(start, '"');
  const size_t n = quote ? static_cast<size_t>(quote - start) : std::strlen(start);
  DUString face;
  face.Set(std::string(start, n).c_str());
  if (const char16_t* u = face) {
    int k = 0;
    for (; k < 31 && u[k]; ++k) lf.lfFaceName[k] = u[k];
    lf.lfFaceName[k] = 0;
  }
  if (!quote) return;
  int32_t values[7] = {0, 0, 0, 0, 0, 0, 0};
  const char* p = quote + 1;
  values[0] = std::atoi(p);
  for (int k = 1; k < 7; ++k) {
    const char* blank = *p ? std::strchr(p + 1, ' ') : nullptr;
    if (!blank) break;
    values[k] = std::atoi(blank + 1);
    p = blank + 1;
  }
  lf.lfHeight = values[0];
  lf.lfWeight = values[1];
  lf.lfItalic = static_cast<uint8_t>(values[2]);
  lf.lfUnderline = static_cast<uint8_t>(values[3]);
  lf.lfStrikeOut = static_cast<uint8_t>(values[4]);
  lf.lfPitchAndFamily = static_cast<uint8_t>(values[5]);
  lf.lfCharSet = static_cast<uint8_t>(values[6]);
}

void TFontConfig::ReadFont() {
  AllocFont();
  if (parsed_ && Leido()) return;
  ReadVal();
  Parse(Actual());
  parsed_ = true;
}

void TFontConfig::Grava_Fuente() {
  AllocFont();
  const LOGFONTW& lf = font_->lf;
  char16_t face[33];
  std::memcpy(face, lf.lfFaceName, sizeof lf.lfFaceName);
  face[32] = 0;
  DString t("\"");
  t << DString(face) << "\" " << static_cast<int>(lf.lfHeight) << " " << static_cast<int>(lf.lfWeight) << " "
    << static_cast<int>(lf.lfItalic) << " " << static_cast<int>(lf.lfUnderline) << " "
    << static_cast<int>(lf.lfStrikeOut) << " " << static_cast<int>(lf.lfPitchAndFamily) << " "
    << static_cast<int>(lf.lfCharSet);
  valor_ = t;
  SetActual(nullptr);
  Grava();
}

int TFontConfig::GetFontSize() {
  ReadFont();
  return font_->lf.lfHeight;
}

void TFontConfig::SetFontSize(int n) {
  ReadFont();
  font_->lf.lfHeight = n;
  font_->Recreate();
  Grava_Fuente();
}

TFontConfig& TFontConfig::operator=(const LOGFONTW& lf) {
  AllocFont();
  ReadFont();  // a later first read must not overwrite the new font
  std::memcpy(&font_->lf, &lf, sizeof lf);
  font_->Recreate();
  Grava_Fuente();
  return *this;
}

TFontConfig::operator tagLOGFONTW&() {
  ReadFont();
  return font_->lf;
}

LOGFONTW TFontConfig::f() {
  ReadFont();
  return font_->lf;
}

TFontIG* TFontConfig::f2() {
  ReadFont();
  return font_;
}

// ---- TPenConfig ----

TPenConfig::TPenConfig(bool registra, const char* section, const char* key, TConfiguracion& store,
                       const char* defaultText)
    : TstringConfig(registra, section, key, store, defaultText, false) {}

TPenConfig::~TPenConfig() { delete pen_; }

void TPenConfig::ReInit() {
  TstringConfig::ReInit();
  parsed_ = false;
}

TPenIG* TPenConfig::get() {
  ReadPen();
  return pen_;
}

void TPenConfig::ReadPen() {
  if (!pen_) pen_ = new TPenIG();
  if (parsed_ && Leido()) return;
  ReadVal();
  parsed_ = true;
  const DString text(Actual());
  VectorS<DString> parts(8, 8);
  if (!text.IsEmpty() && text[0] != '@') text.Separa_En_Palabras(",", parts, -1, false, true);
  pen_->colorBrush = TColorIG(TColorIG::kNull);
  pen_->Delete();  // a changed pen needs a new GDI pen
  if (parts.Numero() >= 4) {
    pen_->color = TColorIG(static_cast<uint32_t>(parts[0].ahextoi()));
    pen_->width = parts[1].atoi();
    pen_->style = parts[2].atoi();
    if (parts.Numero() >= 5) pen_->colorBrush = TColorIG(parts[4].atoi());
    pen_->extStyle = 1;
  } else {
    pen_->color = TColorIG(0);
    pen_->width = 1;
    pen_->style = 1;
    pen_->extStyle = 0;
  }
}

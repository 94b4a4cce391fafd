#include "foundation/drawing/fontig.h"

#include <cstring>

#include "foundation/drawing/idc.h"
#include "foundation/maths/vectors.h"
#include "foundation/text/dustring.h"
#include "platform/vcl/font.h"

// ---- counted GDI fonts ------------------------------------------------------

HFONT CreateCountedFont(const LOGFONTW& lf) {
  HFONT f = platform::gdi::CreateFontIndirectW(&lf);
  if (f) ++IDC::numFonts;
  return f;
}

void DeleteCountedFont(HFONT& font) {
  if (!font) return;
  // A font still selected into a context is left alive by GDI: it stays
  // counted, which is what the counter is for.
  if (platform::gdi::DeleteObject(font)) --IDC::numFonts;
  font = nullptr;
}

DString LogFontFace(const LOGFONTW& lf) {
  // The record's 32 units need not end in a terminator.
  int n = 0;
  while (n < 32 && lf.lfFaceName[n]) ++n;
  DString face;
  face.Lee_Unicode(lf.lfFaceName, n);
  return face;
}

void SetLogFontFace(LOGFONTW& lf, const char* face) {
  std::memset(lf.lfFaceName, 0, sizeof lf.lfFaceName);
  if (!face || !*face) return;
  const DUString u(face);
  const char16_t* s = u;
  for (int k = 0; s && k < 31 && s[k]; ++k) lf.lfFaceName[k] = s[k];
}

// ---- TFontIG ----------------------------------------------------------------

TFontIG::TFontIG() { std::memset(&lf, 0, sizeof lf); }

TFontIG::~TFontIG() { Delete(); }

TFontIG::TFontIG(const TFontIG& other) : TFontIG() { *this = other; }

TFontIG& TFontIG::operator=(const TFontIG& other) {
  if (this == &other) return *this;
  Delete();
  lf = other.lf;
  madeAtScale = other.madeAtScale;
  scaleWeight = other.scaleWeight;
  return *this;
}

void TFontIG::Describe(const char* face, int height, int scale, bool bold, float weight, bool underline) {
  Delete();
  madeAtScale = float(scale);
  scaleWeight = weight;
  std::memset(&lf, 0, sizeof lf);
  SetLogFontFace(lf, face);
  lf.lfWeight = bold ? 700 : 0;
  lf.lfHeight = height;
  lf.lfCharSet = uint8_t(IDC::charset_idc);
  lf.lfUnderline = underline ? 1 : 0;
}

void TFontIG::CreateDpr(const char* face, int height, int scale, bool bold, float weight, bool underline) {
  Describe(face, height, scale, bold, weight, underline);
  if (scale > 0) Prepare(float(scale));
}

void TFontIG::CreateS(const char* face, int size, int f) {
  flags = f;
  if (f & eFontLarge) size = RoundInt(size * 1.66);
  const int scale = (f & eFontNoScale) ? 0 : int(IDC::GetDefaultFontScreenScale());
  // The whole record is written before the font is made, so that italic
  // reaches the GDI font as well as the turn does.
  Describe(face, size, scale, f & eFontBold, 1.0f, f & eFontUnderline);
  lf.lfItalic = (f & eFontItalic) ? 1 : 0;
  if (f & eFontVertical90)
    lf.lfEscapement = 900;
  else if (f & eFontVertical270)
    lf.lfEscapement = 2700;
  lf.lfOrientation = lf.lfEscapement;
  if (scale > 0) Prepare(float(scale));
}

void TFontIG::Create(const LOGFONTW& log, float scale) {
  Delete();
  lf = log;
  scaleWeight = 1.0f;
  Prepare(scale);
}

LOGFONTW TFontIG::ScaledLogFont(float s) const {
  LOGFONTW scaled = lf;
  const double h = lf.lfHeight;
  scaled.lfHeight = int32_t(h + h * (double(s) - 1.0) * double(scaleWeight));
  return scaled;
}

void TFontIG::Prepare(float s) {
  if (font && s != madeAtScale) Delete();
  if (font || !lf.lfFaceName[0]) return;
  madeAtScale = s;
  font = CreateCountedFont(ScaledLogFont(s));
  created = true;
}

void TFontIG::Recreate() {
  if (!created) return;
  Delete();
  Prepare(madeAtScale);
}

void TFontIG::Delete() {
  DeleteCountedFont(font);
  created = false;
}

DString TFontIG::Nombre() const { return LogFontFace(lf); }

// ---- class-library fonts ----------------------------------------------------

void Rellena_VCL_Font(TFont* font, const LOGFONTW& lf) {
  if (font) font->SetHandle(CreateCountedFont(lf));
}

void Rellena_Font_VCL(LOGFONTW& lf, const TFont* font) {
  if (!font) return;
  std::memset(lf.lfFaceName, 0, sizeof lf.lfFaceName);
  const char16_t* name = font->Name.c_str();
  for (int k = 0; k < 31 && name[k]; ++k) lf.lfFaceName[k] = name[k];
  lf.lfHeight = font->Height;
  lf.lfWidth = 0;
  lf.lfEscapement = 0;
  lf.lfOrientation = 0;
  lf.lfWeight = font->Style.Contains(fsBold) ? 700 : 0;
  lf.lfItalic = font->Style.Contains(fsItalic) ? 1 : 0;
  lf.lfUnderline = font->Style.Contains(fsUnderline) ? 1 : 0;
  lf.lfStrikeOut = font->Style.Contains(fsStrikeOut) ? 1 : 0;
  lf.lfCharSet = font->Charset;
  lf.lfOutPrecision = 0;
  lf.lfClipPrecision = 0;
  lf.lfQuality = 0;
}

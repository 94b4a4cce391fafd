#include "ui/fonts/pdauiengine_fontmanager.h"

#include <strings.h>

#include "ui/fonts/pdauiengine_font.h"
#include "ui/fonts/pdauiengine_fontrenderer_ttf.h"

namespace {

// Family names of the files whose names say less than the family.
struct TFamilyOfFile {
  const char* file;  // lower case, no extension
  const char* family;
};
constexpr TFamilyOfFile kFamilies[] = {
    {"couriernew", "Courier New"},         {"liberationmono-regular", "Liberation Mono"},
    {"liberationsans-regular", "Liberation Sans"}, {"freesans", "FreeSans"},
    {"freemono", "Free Mono"},             {"freeserif", "Free Serif"},
    {"droidsans", "Droid Sans"},           {"arialuni", "arialuni"},
    {"gbsn00lp", "AR PLSungtil GB"},       {"robotocondensed", "Roboto Condensed"},
};

bool SameNameIgnoringCase(const DString& a, const char* b) { return strcasecmp(a.c_str(), b) == 0; }

}  // namespace

TPDAUIEngineFontManager::~TPDAUIEngineFontManager() { renderers_.Vacia(); }

TDibIG* TPDAUIEngineFontManager::GetImage(DString& name) {
  if (!getImage_ || !getImageData_) return nullptr;
  return getImage_(getImageData_, name);
}

bool TPDAUIEngineFontManager::LoadFont(const TStringNomFitx& path, const DString&, const DString& alias) {
  const char* ext = path.extension();
  if (!ext || (strcasecmp(ext, "ttf") != 0 && strcasecmp(ext, "otf") != 0)) return false;
  auto* renderer = new TPDAUIEngineFontRendererTTF();
  TStringErr_i err;
  if (!renderer->Load(path, err) || !renderer->loaded) {
    delete renderer;
    return false;
  }
  renderers_.Anyade(renderer, -1);
  DString lower(renderer->name);
  lower.A_Minusculas();
  for (const TFamilyOfFile& f : kFamilies)
    if (lower == f.file) {
      renderer->name = f.family;
      break;
    }
  renderer->manager = this;
  renderer->alias = alias;
  if (renderers_.Numero() == 1) setDefaultFont();
  return true;
}

int TPDAUIEngineFontManager::SearchFont(const char* name) const {
  if (!name) return -1;
  for (int k = 0; k < renderers_.Numero(); ++k) {
    const TFontRenderer& r = renderers_[k];
    if (SameNameIgnoringCase(r.name, name) || SameNameIgnoringCase(r.alias, name)) return k;
  }
  return -1;
}

bool TPDAUIEngineFontManager::IsFileLoaded(const char* fileName) const {
  if (!fileName) return false;
  for (int k = 0; k < renderers_.Numero(); ++k) {
    const TFontRenderer& r = renderers_[k];
    for (int f = 0; f < r.fileNames.Numero(); ++f)
      if (SameNameIgnoringCase(r.fileNames[f], fileName)) return true;
  }
  return false;
}

void TPDAUIEngineFontManager::UnloadFonts() {
  renderers_.Vacia();
  TPDAUIEngineFont::SetDefaultFontName(DString());
}

void TPDAUIEngineFontManager::setDefaultFont() { changeToStandard(); }

void TPDAUIEngineFontManager::changeToStandard() {
  if (renderers_.Numero() > 0) TPDAUIEngineFont::SetDefaultFontName(renderers_[0].name);
}

TPDAUIEngineFontManager::TFontRenderer* TPDAUIEngineFontManager::Find(const char* name) const {
  const int k = SearchFont(name);
  return k >= 0 ? const_cast<TFontRenderer*>(&renderers_[k]) : nullptr;
}

bool TPDAUIEngineFontManager::Draw(IDC* dc, TPDAUIEngineFont& font, const TColorIG& colour,
                                   const TColorIG* background, DString& text, TRectIG& rect, int flags, int maxLines,
                                   int length) {
  TFontRenderer* r = Find(font.name.c_str());
  if (!r) r = Find("Arial");
  if (!r && renderers_.Numero() > 0) r = &renderers_[0];
  if (!r) return false;
  return r->Draw(dc, font, colour, background, text, rect, flags, maxLines, length);
}

TSizeIG TPDAUIEngineFontManager::Measure(TPDAUIEngineFont& font, const DString& text, int maxWidth, int flags,
                                         TPointIG* point) {
  TFontRenderer* r = Find(font.name.c_str());
  return r ? r->Measure(font, text, maxWidth, flags, point) : TSizeIG(0, 0);
}

int TPDAUIEngineFontManager::MeasureRequiredFontSize(TPDAUIEngineFont& font, const DString& text, TRectIG& rect,
                                                     int flags, int maxLines) {
  TFontRenderer* r = Find(font.name.c_str());
  return r ? r->MeasureRequiredFontSize(font, text, rect, flags, maxLines) : font.size;
}

int TPDAUIEngineFontManager::MesureLinesHeight(TPDAUIEngineFont& font, DString& text, int lines, int maxWidth) {
  if (rendererKind_) return 0;
  TFontRenderer* r = Find(font.name.c_str());
  return r ? r->MesureLinesHeight(font, text, lines, maxWidth) : 0;
}

TDibIG* TPDAUIEngineFontManager::GetFontCharBitmap(const char* name, char16_t code, int size, TRectIG* rect,
                                                   int& advance, int& top) {
  TFontRenderer* r = Find(name);
  if (!r && renderers_.Numero() > 0) r = &renderers_[0];
  return r ? r->GetFontCharBitmap(code, size, rect, advance, top) : nullptr;
}

TDibIG* TPDAUIEngineFontManager::GetFontCharBitmap(TPDAUIEngineFont& font, char16_t code, int size, TRectIG* rect,
                                                   int& advance, int& top) {
  return GetFontCharBitmap(font.name.c_str(), code, size, rect, advance, top);
}

void TPDAUIEngineFontManager::Adjust(TPDAUIEngineFont& font) {
  if (TFontRenderer* r = Find(font.name.c_str())) r->Adjust(font);
}

int TPDAUIEngineFontManager::GetDebugMemoryUsed() {
  int total = 80;
  for (int k = 0; k < renderers_.Numero(); ++k) total += renderers_[k].GetDebugMemoryUsed();
  return total;
}

#include "ui/fonts/render/fontrender.h"

#include <fontconfig/fontconfig.h>
#include <strings.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/drawing/idc.h"
#include "foundation/files/nom_fitx.h"
#include "foundation/runtime/language/idioma.h"
#include "foundation/runtime/report.h"
#include "ui/fonts/pdauiengine_font.h"
#include "ui/fonts/pdauiengine_fontmanager.h"
#include "ui/fonts/pdauiengine_fontrenderer_ttf.h"

TFontRender fontRender;

namespace {

constexpr int kCodeFontFileNotFound = 35001;
constexpr int kCodeFontNotFound = 35002;
constexpr int kMaxFontFileReports = 100;
std::atomic<int> g_fontFileReports{0};

constexpr const char* kDefaultFontFile = "Arial.ttf";
constexpr const char* kLastResortFace = "AppleGothic";

struct TInstalledFace {
  std::string name;  // full name, as the font registry names a face
  std::string file;
};

// The installed faces in name order, as the registry lists them.
std::vector<TInstalledFace> InstalledFaces() {
  std::vector<TInstalledFace> faces;
  FcPattern* pattern = FcPatternCreate();
  FcObjectSet* objects = FcObjectSetBuild(FC_FULLNAME, FC_FAMILY, FC_FILE, nullptr);
  FcFontSet* set = pattern && objects ? FcFontList(nullptr, pattern, objects) : nullptr;
  for (int k = 0; set && k < set->nfont; ++k) {
    FcChar8* name = nullptr;
    FcChar8* file = nullptr;
    if (FcPatternGetString(set->fonts[k], FC_FILE, 0, &file) != FcResultMatch) continue;
    if (FcPatternGetString(set->fonts[k], FC_FULLNAME, 0, &name) != FcResultMatch &&
        FcPatternGetString(set->fonts[k], FC_FAMILY, 0, &name) != FcResultMatch)
      continue;
    faces.push_back({reinterpret_cast<const char*>(name), reinterpret_cast<const char*>(file)});
  }
  if (set) FcFontSetDestroy(set);
  if (objects) FcObjectSetDestroy(objects);
  if (pattern) FcPatternDestroy(pattern);
  std::sort(faces.begin(), faces.end(), [](const TInstalledFace& a, const TInstalledFace& b) {
    return a.name != b.name ? a.name < b.name : a.file < b.file;
  });
  return faces;
}

// A font file named without a folder ("Arial.ttf") stands for its family:
// the nearest installed face answers for it. A path is used as it is.
TStringNomFitx ResolveFontFile(const DString& file) {
  TStringNomFitx path(file);
  if (path.Path_Absoluto()) return path;
  const DString family = path.nom_fitx_sinext();
  FcPattern* pattern = FcPatternCreate();
  if (!pattern) return path;
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
    FcChar8* found = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &found) == FcResultMatch)
      path = TStringNomFitx(reinterpret_cast<const char*>(found));
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return path;
}

TFontRender& RendererOf(void* data) { return *static_cast<TFontRender*>(data); }

}  // namespace

std::mutex& TFontRender::Lock() {
  static std::mutex lock;
  return lock;
}

bool TFontRender::Init(TStringErr& err) {
  std::lock_guard<std::mutex> hold(Lock());
  if (!fontManager) fontManager = new TPDAUIEngineFontManager(nullptr);
  TStringErr_i scratch;
  if (!SetFont(IDC::GetDefaultFontName().c_str(), false, false, err) &&
      !SetFont(kLastResortFace, false, false, scratch))
    return false;
  fontManager->SetCallbackGetImage(&fGetImage, this);
  IDC::SetFontFunctionCallbacks(&DrawFont_Prov1, &DrawFont_Prov2_GetExtents, &DrawFont_Prov3_FontSetFont,
                                &DrawFont_Prov4_FontGetCharBitmap, this);
  TPDAUIEngineFontRendererTTF::SetCallBack_GetFontConfig(&fGetFontConfig, this);
  registered_ = true;
  return true;
}

void TFontRender::Delete() {
  std::lock_guard<std::mutex> hold(Lock());
  // Callbacks left pointing at a renderer without fonts would be called by
  // the next context that draws text.
  if (registered_) {
    if (IDC::GetFontFunctionCallbacks().data == this) IDC::SetFontFunctionCallbacks(nullptr, nullptr, nullptr, nullptr, nullptr);
    TPDAUIEngineFontRendererTTF::SetCallBack_GetFontConfig(nullptr, nullptr);
    registered_ = false;
  }
  delete fontManager;
  fontManager = nullptr;
}

void TFontRender::SetIdioma(const TIdiomaDef* language) {
  std::lock_guard<std::mutex> hold(Lock());
  idioma = language;
}

bool TFontRender::SetFont(const char* face, bool isBold, bool isUnderline, TStringErr& err) {
  TStringErr_i scratch;
  return SetFont_p(face, isBold, isUnderline, err) ||
         SetFont_p(IDC::GetDefaultFontName().c_str(), isBold, isUnderline, scratch) ||
         SetFont_p(kLastResortFace, isBold, isUnderline, scratch);
}

TFontRender::TFontSelection& TFontRender::Selection() const {
  thread_local std::unordered_map<const TFontRender*, TFontSelection> selections;
  return selections[this];
}

bool TFontRender::SetFont_p(const char* face, bool isBold, bool isUnderline, TStringErr& err) {
  TFontSelection& sel = Selection();
  sel.bold = isBold;
  sel.underline = isUnderline;
  sel.faceName = face && *face ? DString(face) : IDC::GetDefaultFontName();
  const DString& faceName = sel.faceName;
  if (!fontManager) {
    err = "No font manager";
    return false;
  }
  if (fontManager->IsFontLoaded(faceName.c_str())) return true;
  const TStringNomFitx path = ResolveFontFile(GetFontFileName(faceName, isBold));
  if (fontManager->LoadFont(path, TStringNomFitx::Ret_Path_Temp(), faceName)) return true;
  err = "Font file not found. ";
  err << path;
  if (g_fontFileReports.fetch_add(1) < kMaxFontFileReports) Warning_Vornalis(kCodeFontFileNotFound, err.c_str(), eWarnDebug);
  return false;
}

DString TFontRender::GetFontFileName(const DString& face, bool) {
  const std::vector<TInstalledFace> faces = InstalledFaces();
  for (const TInstalledFace& f : faces)
    if (strcasecmp(f.name.c_str(), face.c_str()) == 0) return DString(f.file.c_str());
  const size_t n = size_t(face.strlen());
  for (const TInstalledFace& f : faces)
    if (f.name.compare(0, n, face.c_str()) == 0) return DString(f.file.c_str());
  DString text("Font not found.");
  text << face;
  Warning_Vornalis(kCodeFontNotFound, text.c_str(), eWarnDebug);
  return DString(kDefaultFontFile);
}

bool TFontRender::DrawFontText(IDC& dc, const TColorIG& colour, const TColorIG* background, DString& text,
                               TRectIG& rect, int format, int height, int length, const DString& face,
                               int orientation) {
  if (!fontManager) return false;
  const TFontSelection& sel = Selection();
  TPDAUIEngineFont font;
  font.name = face;
  font.Bold = sel.bold;
  font.Underline = sel.underline;
  font.Orientation = int16_t(orientation);
  if (face.IsEmpty()) {
    font.name = IDC::GetDefaultFontName();
    font.Bold = false;
  }
  if (height > 0) font.size = height;
  return fontManager->Draw(&dc, font, colour, background, text, rect, format, -1, length);
}

TSizeIG TFontRender::DrawFont_GetExtents(const DString& text, int, int height) {
  if (!fontManager) return TSizeIG(-1, -1);
  const TFontSelection& sel = Selection();
  TPDAUIEngineFont font;
  font.name = sel.faceName;
  font.Bold = sel.bold;
  font.Underline = sel.underline;
  if (height > 0) font.size = height;
  return fontManager->Measure(font, text, -1, 0, nullptr);
}

TDibIG* TFontRender::GetCharBitmap(const DString& face, char16_t ch, int height, TRectIG* rect, int& a, int& b) {
  if (!fontManager) return nullptr;
  return fontManager->GetFontCharBitmap(face.c_str(), ch, height, rect, a, b);
}

bool DrawFont_Prov1(void* data, IDC& dc, const TColorIG& text, const TColorIG* background, DString& utf8,
                    TRectIG& rect, int format, int height, int orientation, int length, const DString& face, bool) {
  std::lock_guard<std::mutex> hold(TFontRender::Lock());
  return RendererOf(data).DrawFontText(dc, text, background, utf8, rect, format, height, length, face, orientation);
}

TSizeIG DrawFont_Prov2_GetExtents(void* data, const char* utf8, int length, int height, int, bool) {
  std::lock_guard<std::mutex> hold(TFontRender::Lock());
  return RendererOf(data).DrawFont_GetExtents(DString(utf8 ? utf8 : ""), length, height);
}

int DrawFont_Prov3_FontSetFont(void* data, int, const DString& face, int, bool bold, int, bool underline) {
  std::lock_guard<std::mutex> hold(TFontRender::Lock());
  TStringErr_i scratch;
  RendererOf(data).SetFont(face.c_str(), bold, underline, scratch);
  return 0;
}

TDibIG* DrawFont_Prov4_FontGetCharBitmap(void* data, const DString& face, char16_t ch, int height, TRectIG* rect,
                                         int& a, int& b) {
  std::lock_guard<std::mutex> hold(TFontRender::Lock());
  return RendererOf(data).GetCharBitmap(face, ch, height, rect, a, b);
}

void fGetFontConfig(void* data, int&, bool& rightToLeft, int&) {
  const TIdiomaDef* language = data ? RendererOf(data).idioma : nullptr;
  rightToLeft = language && language->IsRightToLeft();
}

TDibIG* fGetImage(void*, DString&) { return nullptr; }

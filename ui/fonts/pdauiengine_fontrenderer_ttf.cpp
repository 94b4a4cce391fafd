// The TrueType renderer's faces and caches: loading a family, the size
// entries and the rendered glyphs.
#include "ui/fonts/pdauiengine_fontrenderer_ttf.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <climits>
#include <cstring>
#include <mutex>

#include "foundation/drawing/idc.h"
#include "foundation/files/fichero_qor.h"
#include "foundation/files/fitx_utils.h"
#include "foundation/runtime/logfile.h"

namespace {

// The configuration callback is shared by every renderer and installed
// while other threads may measure.
struct TFontConfigTTF {
  std::mutex lock;
  TPDAUIEngineFontRendererTTF::TGetFontConfigFn fn = nullptr;
  void* data = nullptr;
};

TFontConfigTTF& FontConfigTTF() {
  static TFontConfigTTF c;
  return c;
}

// Margin, right to left and extra margin as the callback gives them; all 0
// without one.
void ReadFontConfigTTF(int& margin, bool& rightToLeft, int& extra) {
  margin = extra = 0;
  rightToLeft = false;
  TPDAUIEngineFontRendererTTF::TGetFontConfigFn fn;
  void* data;
  {
    TFontConfigTTF& c = FontConfigTTF();
    std::lock_guard<std::mutex> hold(c.lock);
    fn = c.fn;
    data = c.data;
  }
  if (fn) fn(data, margin, rightToLeft, extra);
}

// Coverage (0 none, 255 full) of a FreeType bitmap pixel; rows counted
// from the top whichever way the bitmap flows.
int CoverageTTF(const FT_Bitmap& b, int col, int row) {
  const int stride = b.pitch < 0 ? -b.pitch : b.pitch;
  const unsigned char* line = b.buffer + size_t(b.pitch < 0 ? int(b.rows) - 1 - row : row) * size_t(stride);
  if (b.pixel_mode == FT_PIXEL_MODE_MONO) return (line[col >> 3] >> (7 - (col & 7)) & 1) ? 255 : 0;
  return line[col];
}

// Glyph bitmaps past this side are refused: no pixel size up to 100 makes
// one of a sound font, and a malformed one must not take the memory.
constexpr int kMaxGlyphSide = 4096;

constexpr const char* kBoldSuffixes[] = {"_bold", "bd", "-Bold", "Bold", " Bold"};
constexpr const char* kItalicSuffixes[] = {"_italic", "i", "-Italic", "Oblique", "-Oblique"};
constexpr const char* kBoldItalicSuffixes[] = {"_bold_italic", "bi", "-BoldItalic", "BoldOblique"};

}  // namespace

TPDAUIEngineFontRendererTTF::~TPDAUIEngineFontRendererTTF() {
  for (VectorP<TCachedSize>& cache : sizes_) cache.Vacia();
  for (int k = 0; k < 4; ++k) {
    if (faces_[k]) FT_Done_Face(faces_[k]);
    delete[] buffers_[k];
  }
  if (library_) FT_Done_FreeType(library_);
}

bool TPDAUIEngineFontRendererTTF::Load(const TStringNomFitx& path, TStringErr& err) {
  if (!TFitxUtils::Verifica_Existencia_Archivo(path)) {
    err = "Font file not found ";
    err << path;
    return false;
  }
  if (!library_ && FT_Init_FreeType(&library_) != 0) {
    library_ = nullptr;
    err = "Error in Init_FreeType";
    return false;
  }
  if (!LoadFont(path, buffers_[0], faces_[0])) {
    err = "Error in LoadFont";
    return false;
  }
  filePath = path;
  LoadBoldFont(path);
  LoadItalicFont(path);
  LoadBoldItalicFont(path);
  loaded = true;
  name = path.nom_fitx_ext();
  const int dot = name.strchr('.');
  if (dot >= 0) name.SkipLasts(name.strlen() - dot);
  return true;
}

bool TPDAUIEngineFontRendererTTF::LoadFont(const TStringNomFitx& path, unsigned char*& buffer, FT_FaceRec_*& face) {
  if (!LoadFontFile(path, buffer, face)) return false;
  fileNames << DString(path.nom_fitx_ext());
  return true;
}

bool TPDAUIEngineFontRendererTTF::LoadFontFile(const TStringNomFitx& path, unsigned char*& buffer,
                                               FT_FaceRec_*& face) {
  buffer = nullptr;
  face = nullptr;
  if (!library_) return false;
  TFicheroQOR f;
  if (!f.Abre(path, FQ_READ | FQ_BINARY)) return false;
  const int64_t size = f.FileSize64();
  bool ok = size > 0 && size <= INT32_MAX;
  if (ok) {
    buffer = new unsigned char[size_t(size)];
    ok = f.LeeBytes(buffer, int32_t(size)) &&
         FT_New_Memory_Face(library_, buffer, FT_Long(size), 0, &face) == 0;
  }
  f.Cierra();
  if (!ok) {
    face = nullptr;
    delete[] buffer;
    buffer = nullptr;
  }
  return ok;
}

bool TPDAUIEngineFontRendererTTF::LoadSpecialFont(const char* const* suffixes, int count, const TStringNomFitx& path,
                                                  unsigned char*& buffer, FT_FaceRec_*& face) {
  DString plain(path);
  plain.Sustituye("-Regular", "");
  const TStringNomFitx regular(plain);
  for (int k = 0; k < count; ++k) {
    DString candidate = regular.nom_total_sinext();
    candidate << suffixes[k] << "." << regular.extension();
    if (LoadFont(TStringNomFitx(candidate), buffer, face)) return true;
  }
  return false;
}

bool TPDAUIEngineFontRendererTTF::LoadBoldFont(const TStringNomFitx& path) {
  return LoadSpecialFont(kBoldSuffixes, int(std::size(kBoldSuffixes)), path, buffers_[1], faces_[1]);
}

bool TPDAUIEngineFontRendererTTF::LoadItalicFont(const TStringNomFitx& path) {
  return LoadSpecialFont(kItalicSuffixes, int(std::size(kItalicSuffixes)), path, buffers_[2], faces_[2]);
}

bool TPDAUIEngineFontRendererTTF::LoadBoldItalicFont(const TStringNomFitx& path) {
  return LoadSpecialFont(kBoldItalicSuffixes, int(std::size(kBoldItalicSuffixes)), path, buffers_[3], faces_[3]);
}

int TPDAUIEngineFontRendererTTF::FaceIndex(const TPDAUIEngineFont& font) const {
  if (font.Bold && font.Italic && faces_[3]) return 3;
  if (font.Italic && faces_[2]) return 2;
  if (font.Bold && faces_[1]) return 1;
  return 0;
}

bool TPDAUIEngineFontRendererTTF::SetPixelSize(const TPDAUIEngineFont& font, int pixelSize) {
  FT_Face face = faces_[FaceIndex(font)];
  return face && FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixelSize)) == 0;
}

TPDAUIEngineFontRendererTTF::TCachedSize* TPDAUIEngineFontRendererTTF::GetOrCreateCachedSize(TPDAUIEngineFont& font) {
  const int which = FaceIndex(font);
  VectorP<TCachedSize>& cache = sizes_[which];
  for (int k = 0; k < cache.Numero(); ++k)
    if (cache[k].requestedSize == font.size) return &cache[k];
  auto* entry = new TCachedSize();
  entry->requestedSize = font.size;
  FT_Face face = faces_[which];
  int pixel = 9;
  if (face) {
    // The first pixel size whose line height reaches the wanted size; glyph
    // index 65 (an index, not 'A') is rendered at each step, as FreeType's
    // scaled metrics of some fonts settle only then.
    for (;; ++pixel) {
      if (FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixel)) != 0) break;
      if (FT_Load_Glyph(face, 65, FT_LOAD_RENDER | FT_LOAD_NO_BITMAP) != 0) break;
      if (face->size->metrics.height / 64 >= font.size || pixel >= 100) break;
    }
    entry->ascender = int32_t(face->size->metrics.ascender / 64);
    entry->descender = int32_t(face->size->metrics.descender / 64);
    entry->underlineOffset = face->underline_position / 64;
    entry->underlineThickness = std::max(1, face->underline_thickness / 64);
  }
  entry->pixelSize = pixel;
  entry->lineHeight = font.size + 1;
  if (font.size <= 20) {
    entry->underlineThickness /= 2;
    entry->underlineOffset /= 2;
  }
  cache.Anyade(entry, -1);
  return entry;
}

TPDAUIEngineFontRendererTTF::TCachedChar* TPDAUIEngineFontRendererTTF::GetOrCreateCachedChar(TPDAUIEngineFont& font,
                                                                                             TCachedSize* entry,
                                                                                             int code) {
  VectorP<TCachedChar>& glyphs = entry->glyphs;
  for (int k = 0; k < glyphs.Numero(); ++k) {
    TCachedChar& g = glyphs[k];
    if (g.code == code && g.size == entry && g.font.equals(font)) return &g;
  }
  auto* g = new TCachedChar();
  g->code = code;
  g->size = entry;
  g->font = font;
  FT_Face face = faces_[FaceIndex(font)];
  // A size entry found in the cache leaves the face at whatever size the
  // last one made: render at this entry's own.
  FT_Error error = face ? FT_Set_Pixel_Sizes(face, 0, FT_UInt(entry->pixelSize)) : FT_Err_Invalid_Face_Handle;
  if (error == 0) error = FT_Load_Char(face, FT_ULong(code), FT_LOAD_RENDER);
  const FT_Bitmap* b = error == 0 ? &face->glyph->bitmap : nullptr;
  const bool readable = b && (b->pixel_mode == FT_PIXEL_MODE_GRAY || b->pixel_mode == FT_PIXEL_MODE_MONO ||
                              b->rows == 0 || b->width == 0);
  if (b && (!readable || int(b->width) > kMaxGlyphSide || int(b->rows) > kMaxGlyphSide))
    error = FT_Err_Invalid_Pixel_Size;
  if (error != 0) {
    DString text("Error loadinc char:");
    text << code << " error_ft=" << int(error);
    LogC(text.c_str());
    g->failed = 1;
  } else {
    const FT_GlyphSlot slot = face->glyph;
    g->width = int32_t(slot->metrics.width / 64);
    g->advance = int32_t(slot->advance.x / 64);
    g->topBearing = slot->bitmap_top;
    g->leftBearing = slot->bitmap_left;
    g->bitmapWidth = int32_t(b->width);
    g->bitmapRows = int32_t(b->rows);
    if (CreateGlyphBitmap(g->bitmap, g->bitmapWidth, g->bitmapRows)) {
      uint8_t* bits = g->bitmap.GetBits();
      const int line = g->bitmap.LineSizeBytes();
      for (int row = 0; row < g->bitmapRows; ++row)
        for (int col = 0; col < g->bitmapWidth; ++col)
          bits[size_t(row + 1) * size_t(line) + size_t(col + 1)] = uint8_t(255 - CoverageTTF(*b, col, row));
      g->bitmap.pure_alpha = true;
    }
  }
  if (code == '\t') g->leftBearing = 0;
  glyphs.Anyade(g, -1);
  return g;
}

bool TPDAUIEngineFontRendererTTF::CreateGlyphBitmap(TDibIG& bitmap, int width, int rows) {
  auto powerOfTwo = [](int n) {
    int p = 2;
    while (p < n && p < (1 << 30)) p <<= 1;
    return p;
  };
  const int w = powerOfTwo(width + 2), h = powerOfTwo(rows + 2);
  if (!bitmap.Crea(w, -h, 8, 0)) return false;
  std::memset(bitmap.GetBits(), 255, size_t(bitmap.LineSizeBytes()) * size_t(h));
  return true;
}

TDibIG* TPDAUIEngineFontRendererTTF::GetFontCharBitmap(char16_t code, int size, TRectIG* rect, int& advance,
                                                       int& top) {
  TPDAUIEngineFont font;
  font.size = size;
  TCachedSize* entry = GetOrCreateCachedSize(font);
  TCachedChar* g = GetOrCreateCachedChar(font, entry, code);
  if (rect) *rect = TRectIG(1, 1, g->bitmapWidth + 1, g->bitmapRows + 1);
  advance = g->advance;
  top = entry->ascender - g->topBearing;
  return g->bitmap.Es_Ok(1) ? &g->bitmap : nullptr;
}

bool TPDAUIEngineFontRendererTTF::FuncionNoSeComoLlamarla(const TPDAUIEngineFont& font) const {
  int margin, extra;
  bool rightToLeft;
  ReadFontConfigTTF(margin, rightToLeft, extra);
  return font.size <= margin + 2 + (rightToLeft ? extra : 0);
}

bool TPDAUIEngineFontRendererTTF::GetIsScreenRightToLeft() {
  int margin, extra;
  bool rightToLeft;
  ReadFontConfigTTF(margin, rightToLeft, extra);
  return rightToLeft;
}

float TPDAUIEngineFontRendererTTF::GetScreenScale() { return IDC::GetDefaultScreenScale(); }

int TPDAUIEngineFontRendererTTF::GetDebugMemoryUsed() {
  int64_t total = 368;
  for (VectorP<TCachedSize>& cache : sizes_)
    for (int k = 0; k < cache.Numero(); ++k) {
      total += 80;
      VectorP<TCachedChar>& glyphs = cache[k].glyphs;
      for (int c = 0; c < glyphs.Numero(); ++c) total += 368 + glyphs[c].bitmap.MemoriaUsada();
    }
  return int(std::min<int64_t>(total, INT_MAX));
}

void TPDAUIEngineFontRendererTTF::SetCallBack_GetFontConfig(TGetFontConfigFn callback, void* data) {
  TFontConfigTTF& c = FontConfigTTF();
  std::lock_guard<std::mutex> hold(c.lock);
  c.fn = callback;
  c.data = data;
}

void TPDAUIEngineFontRendererTTF::AddLine(VectorS<int>* widths, VectorS<int>* spaces, VectorS<bool>* ends,
                                          VectorS<int>* heights, VectorS<int>* descents, int width, int spaceCount,
                                          bool endsHard, int height, int descent) {
  if (widths) *widths << width;
  if (spaces) *spaces << spaceCount;
  if (ends) *ends << endsHard;
  if (heights) *heights << height;
  if (descents) *descents << descent;
}

#pragma once
// TPDAUIEngineFontRendererTTF: the font manager's renderer of one TrueType
// or OpenType family through FreeType. It holds up to four faces (regular,
// bold, italic, bold italic), a cache of size entries per face and, in each
// size entry, the glyphs rendered for it as grey coverage bitmaps.
//
// No lock: measuring and drawing change the caches and the faces' pixel
// sizes, so a renderer serves one call at a time.

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/bitmaps/dib.h"
#include "foundation/text/stringerr.h"
#include "ui/fonts/pdauiengine_font.h"
#include "ui/fonts/pdauiengine_fontmanager.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;

// Text-format flags of Draw and of the layout (the Windows text call's bits
// where one exists).
enum : int {
  eTextCenter = 0x1,
  eTextRight = 0x2,
  eTextVCenter = 0x4,
  eTextBottom = 0x8,
  eTextWordBreak = 0x10,
  eTextSingleLine = 0x20,
  eTextCalcRect = 0x400,
  eTextEndEllipsis = 0x8000,
  eTextWordEllipsis = 0x40000,
  eTextLastLinePixelSize = 0x400000,
  eTextJustify = 0x800000,
  eTextCursor = 0x1000000,
};

// UTF-8 text of `bytes` bytes as UTF-16.
std::u16string Utf16OfTextTTF(const char* utf8, int bytes);

class TPDAUIEngineFontRendererTTF : public TPDAUIEngineFontManager::TFontRenderer {
 public:
  class TCachedChar;

  // One font size of one face.
  class TCachedSize {
   public:
    int32_t requestedSize = 0;  // the cache key
    int32_t pixelSize = 0;      // FreeType's pixel size for it
    int32_t ascender = 0;
    int32_t descender = 0;  // negative below the baseline
    int32_t underlineOffset = 0;
    int32_t underlineThickness = 0;
    int32_t lineHeight = 0;  // requested size + 1
    VectorP<TCachedChar> glyphs{50, 50, true};
  };

  // One rendered glyph: its bitmap has a one-pixel white margin and
  // power-of-two sides, grey (255 − coverage), marked as a coverage mask.
  class TCachedChar {
   public:
    int32_t code = 0;
    int32_t width = 0;
    int32_t advance = 0;
    int32_t topBearing = 0;   // rows from the baseline up to the bitmap's top
    int32_t leftBearing = 0;  // columns from the pen to the bitmap's left
    int32_t bitmapWidth = 0;
    int32_t bitmapRows = 0;
    TDibIG bitmap;
    TPDAUIEngineFont font;
    int32_t failed = 0;
    TCachedSize* size = nullptr;  // not owned
    // The bitmap turned a quarter clockwise [0] and anticlockwise [1], made
    // on first use for vertical text.
    std::unique_ptr<TDibIG> turned[2];
  };

  // The layout's own line break, inserted where it wraps a line.
  static constexpr char16_t kSoftBreak = 0x0003;

  // The process-wide configuration: a minimum-size margin, right to left,
  // and a margin that counts only with right to left.
  using TGetFontConfigFn = void (*)(void* data, int& margin, bool& rightToLeft, int& extraMargin);

  TPDAUIEngineFontRendererTTF() = default;
  ~TPDAUIEngineFontRendererTTF() override;

  // Loads the family of a regular face file: the file itself and whichever
  // of its bold, italic and bold-italic files exist beside it. False with
  // "Font file not found …", "Error in Init_FreeType" or "Error in
  // LoadFont" in err.
  bool Load(const TStringNomFitx& path, TStringErr& err);
  bool LoadFont(const TStringNomFitx& path, unsigned char*& buffer, FT_FaceRec_*& face);
  bool LoadFontFile(const TStringNomFitx& path, unsigned char*& buffer, FT_FaceRec_*& face);
  bool LoadSpecialFont(const char* const* suffixes, int count, const TStringNomFitx& path, unsigned char*& buffer,
                       FT_FaceRec_*& face);
  bool LoadBoldFont(const TStringNomFitx& path);
  bool LoadItalicFont(const TStringNomFitx& path);
  bool LoadBoldItalicFont(const TStringNomFitx& path);

  void Adjust(TPDAUIEngineFont&) override {}
  // The size entry of the font's size in the cache of its face, made when
  // missing (the face is then left at the entry's pixel size).
  TCachedSize* GetOrCreateCachedSize(TPDAUIEngineFont& font);
  // The glyph of the code for that font in the entry, rendered when
  // missing; never null (a glyph FreeType cannot render is empty).
  TCachedChar* GetOrCreateCachedChar(TPDAUIEngineFont& font, TCachedSize* entry, int code);
  // The glyph bitmap of a character at a size (regular face): rect gets its
  // part of the bitmap, advance its advance, top the entry's ascender less
  // its top bearing. The bitmap stays the cache's.
  TDibIG* GetFontCharBitmap(char16_t code, int size, TRectIG* rect, int& advance, int& top) override;
  // True when the font is too small to draw.
  bool FuncionNoSeComoLlamarla(const TPDAUIEngineFont& font) const;
  static bool GetIsScreenRightToLeft();
  static float GetScreenScale();
  int GetDebugMemoryUsed() override;
  static void SetCallBack_GetFontConfig(TGetFontConfigFn callback, void* data);

  // ---- layout and measuring ----
  // Lays the text out in lines (rewriting it: breaks become line feeds or
  // U+0003) and records each line in the lists given. Returns the width and
  // height, or with a point on the text the character index there and -10.
  TSizeIG PrepareText(const TPDAUIEngineFont& font, TCachedSize* entry, std::u16string& text, int flags, int maxWidth,
                      VectorS<int>* widths, VectorS<int>* spaces, VectorS<bool>* ends, VectorS<int>* heights,
                      VectorS<int>* descents, int maxLines, TPointIG* point, float scale);
  // A blank glyph bitmap for width x rows of coverage inside a one-pixel
  // margin, its sides powers of two; false when it cannot be made.
  static bool CreateGlyphBitmap(TDibIG& bitmap, int width, int rows);
  static void AddLine(VectorS<int>* widths, VectorS<int>* spaces, VectorS<bool>* ends, VectorS<int>* heights,
                      VectorS<int>* descents, int width, int spaceCount, bool endsHard, int height, int descent);
  TSizeIG Measure(TPDAUIEngineFont& font, const DString& text, int maxWidth, int flags, TPointIG* point) override;
  TSizeIG MeasureW(TPDAUIEngineFont& font, const std::u16string& text, int maxWidth, int flags, TPointIG* point,
                   float scale);
  int MesureLinesHeight(TPDAUIEngineFont& font, DString& text, int lines, int maxWidth) override;
  int MeasureRequiredFontSize(TPDAUIEngineFont& font, const DString& text, TRectIG& rect, int flags,
                              int maxLines) override;

  // ---- drawing ----
  bool Draw(IDC* dc, TPDAUIEngineFont& font, const TColorIG& colour, const TColorIG* background, DString& text,
            TRectIG& rect, int flags, int maxLines, int length) override;
  // Paints one glyph whose box starts at the rectangle's top left.
  bool DrawCharacter(IDC* dc, TPDAUIEngineFont& font, TCachedSize* entry, TCachedChar* glyph, const TRectIG& box,
                     const TColorIG& colour, int opacity);

 private:
  // The face and size cache a font description draws with.
  int FaceIndex(const TPDAUIEngineFont& font) const;
  bool SetPixelSize(const TPDAUIEngineFont& font, int pixelSize);

  FT_LibraryRec_* library_ = nullptr;
  FT_FaceRec_* faces_[4] = {nullptr, nullptr, nullptr, nullptr};  // regular, bold, italic, bold italic
  unsigned char* buffers_[4] = {nullptr, nullptr, nullptr, nullptr};
  VectorP<TCachedSize> sizes_[4] = {{20, 20, true}, {20, 20, true}, {20, 20, true}, {20, 20, true}};
};

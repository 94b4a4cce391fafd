#pragma once
// TPDAUIEngineFontManager: the loaded fonts of the font engine and its one
// entry point. It loads font files into renderers, finds the renderer of a
// font description by family name and forwards measuring, drawing and
// glyph-bitmap requests to it with fixed fallbacks.
//
// No lock: measuring and drawing change the renderers' caches, so calls
// into one manager must not overlap (its host serialises them).

#include "foundation/bitmaps/colour.h"
#include "foundation/files/nom_fitx.h"
#include "foundation/maths/rect_ig.h"
#include "foundation/text/dstring.h"
#include "foundation/text/vectors.h"

class IDC;
class TDibIG;
class TPDAUIEngine;
class TPDAUIEngineFont;

class TPDAUIEngineFontManager {
 public:
  // A loaded font family.
  class TFontRenderer {
   public:
    DString name;   // from the file name, then aliased to a family name
    DString alias;  // the name the host asked for when it loaded the file
    TStringNomFitx filePath;
    VectorS<DString> fileNames{3, 3};  // with extension, no folder: every face held
    bool loaded = false;
    TPDAUIEngineFontManager* manager = nullptr;  // not owned

    TFontRenderer() = default;
    virtual ~TFontRenderer() = default;
    TFontRenderer(const TFontRenderer&) = delete;
    TFontRenderer& operator=(const TFontRenderer&) = delete;

    virtual void Adjust(TPDAUIEngineFont& font) = 0;
    virtual TSizeIG Measure(TPDAUIEngineFont& font, const DString& text, int maxWidth, int flags, TPointIG* point) = 0;
    virtual int MeasureRequiredFontSize(TPDAUIEngineFont& font, const DString& text, TRectIG& rect, int flags,
                                        int maxLines) = 0;
    virtual bool Draw(IDC* dc, TPDAUIEngineFont& font, const TColorIG& colour, const TColorIG* background,
                      DString& text, TRectIG& rect, int flags, int maxLines, int length) = 0;
    virtual int MesureLinesHeight(TPDAUIEngineFont& font, DString& text, int lines, int maxWidth) = 0;
    virtual int GetDebugMemoryUsed() = 0;
    virtual TDibIG* GetFontCharBitmap(char16_t code, int size, TRectIG* rect, int& advance, int& top) = 0;
  };

  // Supplies a picture by name; the picture stays the supplier's.
  using TGetImageFn = TDibIG* (*)(void* data, DString& name);

  explicit TPDAUIEngineFontManager(TPDAUIEngine* owner = nullptr) : owner_(owner) {}
  ~TPDAUIEngineFontManager();
  TPDAUIEngineFontManager(const TPDAUIEngineFontManager&) = delete;
  TPDAUIEngineFontManager& operator=(const TPDAUIEngineFontManager&) = delete;

  void SetCallbackGetImage(TGetImageFn callback, void* data) {
    getImage_ = callback;
    getImageData_ = data;
  }
  // The callback's picture; null without a callback or its data.
  TDibIG* GetImage(DString& name);

  // Loads a ".ttf" or ".otf" file (any letter case) and registers it under
  // its family and under `alias`; false, with nothing changed, for any other
  // file, one that cannot be read or one that is no font. The folder plays
  // no part.
  bool LoadFont(const TStringNomFitx& path, const DString& folder, const DString& alias);
  // The first renderer whose name or alias equals name ignoring case, or -1.
  int SearchFont(const char* name) const;
  bool IsFontLoaded(const char* name) const { return SearchFont(name) >= 0; }
  bool IsFileLoaded(const char* fileName) const;
  // Deletes every renderer and clears the default font name.
  void UnloadFonts();
  int NumFonts() const { return renderers_.Numero(); }

  // The default font name becomes the first renderer's name (no extended
  // font is named by any language of this system).
  void setDefaultFont();
  void changeToStandard();

  // Draws with the font's renderer, else "Arial", else the first; false
  // only with no font loaded.
  bool Draw(IDC* dc, TPDAUIEngineFont& font, const TColorIG& colour, const TColorIG* background, DString& text,
            TRectIG& rect, int flags, int maxLines, int length);
  // (0, 0) when the font's name is not loaded.
  TSizeIG Measure(TPDAUIEngineFont& font, const DString& text, int maxWidth, int flags, TPointIG* point);
  // The font's own size when its name is not loaded.
  int MeasureRequiredFontSize(TPDAUIEngineFont& font, const DString& text, TRectIG& rect, int flags, int maxLines);
  int MesureLinesHeight(TPDAUIEngineFont& font, DString& text, int lines, int maxWidth);
  // The glyph of the named font, else of the first; null with no font.
  TDibIG* GetFontCharBitmap(const char* name, char16_t code, int size, TRectIG* rect, int& advance, int& top);
  TDibIG* GetFontCharBitmap(TPDAUIEngineFont& font, char16_t code, int size, TRectIG* rect, int& advance, int& top);
  void Adjust(TPDAUIEngineFont& font);
  // 80 plus what every renderer reports.
  int GetDebugMemoryUsed();

 private:
  TFontRenderer* Find(const char* name) const;

  void* getImageData_ = nullptr;
  TGetImageFn getImage_ = nullptr;
  VectorP<TFontRenderer> renderers_{2, 2, true};
  bool rendererKind_ = false;  // while set, line heights answer 0
  TPDAUIEngine* owner_ = nullptr;
};

#pragma once
// TFontRender: the drawing context's text without GDI. It binds the four
// font callbacks of the drawing context to the font engine's manager: it
// finds the font file of a face name through fontconfig, loads it into the
// manager and turns the contexts' set-font, draw, measure and
// character-bitmap requests into manager calls. One renderer serves the
// process (fontRender); contexts reach it only when they opt in to the
// callbacks.
//
// Whole-map pictures are painted on worker threads through their own
// contexts, which share the callbacks: the callbacks, Init and Delete all
// run under one process-wide lock. The face, bold and underline that
// drawing and measuring use are those of the last set-font request made on
// the calling thread, so a worker's labels are measured in its own font.

#include <mutex>

#include "foundation/bitmaps/colour.h"
#include "foundation/maths/rect_ig.h"
#include "foundation/text/dstring.h"
#include "foundation/text/stringerr.h"

class IDC;
class TDibIG;
class TIdiomaDef;
class TPDAUIEngineFontManager;

class TFontRender {
 public:
  DString imageFolder;  // where pictures named in rich text are looked for
  TPDAUIEngineFontManager* fontManager = nullptr;  // owned; made by Init, freed by Delete
  struct TFontSelection {
    bool bold = false;
    bool underline = false;
    DString faceName;  // the default face for an empty one
  };
  // The last SetFont of the calling thread.
  TFontSelection& Selection() const;
  // The language whose direction text takes; null: left to right.
  const TIdiomaDef* idioma = nullptr;

  TFontRender() = default;
  ~TFontRender() = default;
  TFontRender(const TFontRender&) = delete;
  TFontRender& operator=(const TFontRender&) = delete;

  // Makes the font manager, loads the default face (else "AppleGothic")
  // and registers the drawing context's font callbacks with this renderer.
  // False, with nothing registered, when no face could be loaded: the
  // contexts then draw text with GDI.
  bool Init(TStringErr& err);
  // Frees the font manager and takes back the callbacks it registered.
  void Delete();
  void SetIdioma(const TIdiomaDef* language);

  // The face, else the default face, else "AppleGothic"; false when none
  // could be loaded (err tells of the face asked for).
  bool SetFont(const char* face, bool bold, bool underline, TStringErr& err);
  // This face, loaded on first use and kept. False with "Font file not
  // found. " and the path in err (reported, code 35001, the first 100 times).
  bool SetFont_p(const char* face, bool bold, bool underline, TStringErr& err);
  // The font file of a face: the installed face of that full name ignoring
  // case, else the first whose name begins with it; else "Arial.ttf" (an
  // unknown face is reported, code 35002).
  DString GetFontFileName(const DString& face, bool bold);
  bool DrawFontText(IDC& dc, const TColorIG& colour, const TColorIG* background, DString& text, TRectIG& rect,
                    int format, int height, int length, const DString& face, int orientation);
  // The whole text in the last face set; (-1, -1) without a font manager.
  TSizeIG DrawFont_GetExtents(const DString& text, int length, int height);
  TDibIG* GetCharBitmap(const DString& face, char16_t ch, int height, TRectIG* rect, int& a, int& b);

  // The lock every call into a renderer through its callbacks takes.
  static std::mutex& Lock();

 private:
  bool registered_ = false;
};

// The process-wide renderer.
extern TFontRender fontRender;

// The drawing context's font callbacks (data: the renderer).
bool DrawFont_Prov1(void* data, IDC& dc, const TColorIG& text, const TColorIG* background, DString& utf8,
                    TRectIG& rect, int format, int height, int orientation, int length, const DString& face,
                    bool bold);
TSizeIG DrawFont_Prov2_GetExtents(void* data, const char* utf8, int length, int height, int orientation, bool bold);
int DrawFont_Prov3_FontSetFont(void* data, int one, const DString& face, int height, bool bold, int orientation,
                               bool underline);
TDibIG* DrawFont_Prov4_FontGetCharBitmap(void* data, const DString& face, char16_t ch, int height, TRectIG* rect,
                                         int& a, int& b);
// The font engine's configuration: right to left when the language is.
void fGetFontConfig(void* data, int& margin, bool& rightToLeft, int& extraMargin);
// Pictures of rich text: none, the symbol cache is not at hand.
TDibIG* fGetImage(void* data, DString& name);

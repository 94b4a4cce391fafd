#pragma once
// TFontIG: a font description and the GDI font made from it for one screen
// scale. Its first member is the Windows logical-font record, laid out field
// by field as Windows has it (92 bytes), since settings and files carry it.

#include <cstdint>

#include "foundation/bitmaps/colour.h"
#include "foundation/text/dstring.h"
#include "platform/gdi/gdi.h"

class TFont;

class TFontIG {
 public:
  LOGFONTW lf;            // the description; its height is the unscaled height
  int32_t flags = 0;      // eFontFlags as CreateS got them
  float madeAtScale = 1;  // the screen scale the GDI font was made for
  bool created = false;
  float scaleWeight = 1;  // how much of the screen scale reaches the height (0 none, 1 all)
  TColorIG colour = TColorIG(0u);  // for the font's users; the context ignores it
  HFONT font = nullptr;   // owned

  // All of the record zero, no GDI font.
  TFontIG();
  virtual ~TFontIG();
  // A copy starts without a GDI font: each owner makes its own.
  TFontIG(const TFontIG& other);
  TFontIG& operator=(const TFontIG& other);

  // Describes the font and, for a scale above 0, makes it at that scale.
  void CreateDpr(const char* face, int height, int scale, bool bold, float weight, bool underline);
  // From eFontFlags: 0x08 makes it 1.66 times larger, 0x10 leaves the
  // screen scale out, 0x80 / 0x40 turn it to 90 / 270 degrees.
  void CreateS(const char* face, int size, int flags);
  void Create(const LOGFONTW& log, float scale);
  // Makes the GDI font for scale s (remade when the scale changed).
  void Prepare(float s);
  // Makes the GDI font again from the record, when there is one.
  void Recreate();
  void Delete();
  bool Creada() const { return font != nullptr; }
  DString Nombre() const;
  bool isBold() const { return lf.lfWeight >= 700; }
  // The record Prepare(s) makes its GDI font from.
  LOGFONTW ScaledLogFont(float s) const;

  // The record without making a font, for descriptions that only travel.
  void Describe(const char* face, int height, int scale, bool bold, float weight, bool underline);
};

// GDI fonts made by the drawing classes, counted in IDC::numFonts. A null
// handle is neither counted nor deleted; a font still selected somewhere
// stays alive and counted.
HFONT CreateCountedFont(const LOGFONTW& lf);
void DeleteCountedFont(HFONT& font);

// The face name of a record as UTF-8, and the other way (cut to 31 units).
DString LogFontFace(const LOGFONTW& lf);
void SetLogFontFace(LOGFONTW& lf, const char* face);

// The class library's font takes a new GDI font made from the record (the
// library owns it); and a record filled from a class-library font.
void Rellena_VCL_Font(TFont* font, const LOGFONTW& lf);
void Rellena_Font_VCL(LOGFONTW& lf, const TFont* font);

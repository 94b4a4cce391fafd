#pragma once
// TPDAUIEngineFont: which font the font engine measures and draws with. The
// glyph cache keys glyphs by it, and the layout and drawing work on a
// private copy of it.

#include <cstdint>

#include "foundation/text/dstring.h"

class IDC;
class TFontIGStock;

// The unit suffix of a size as written; sizes are pixels whatever the unit.
enum TPDAUIEngineUnitType : int32_t {
  eUnitNone = 0,
  eUnitMpa = 1,
  eUnitHmpa = 2,
  eUnitOmpa = 3,
};

class TPDAUIEngineFont {
 public:
  DString name;          // family; the manager compares it without regard to case
  int32_t size = 5;      // the wanted line height in pixels
  int32_t rawSize = 5;   // the number as written
  TPDAUIEngineUnitType unit = eUnitOmpa;
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  bool UpperCase = false;  // carried, never acted on
  bool Lowercase = false;  // carried, never acted on
  bool SimplifyCharacters = false;
  bool Bordered = false;
  bool Shadowed = false;
  bool RichText = false;
  int16_t PaddingEllipsis = 0;
  int16_t Orientation = 0;  // degrees: 0, 90 or -90
  const TFontIGStock* stockFont = nullptr;  // the drawing context's; not owned
  int32_t stockFontNumber = 0;

  // The default name, size 5, unit 3, no flags; the stock font made.
  TPDAUIEngineFont();
  TPDAUIEngineFont(const TPDAUIEngineFont&) = default;
  TPDAUIEngineFont& operator=(const TPDAUIEngineFont&) = default;
  // Another font's name, flags, padding and orientation at a new size (raw
  // size the same, unit none); the stock font made.
  TPDAUIEngineFont(TPDAUIEngineFont& other, int newSize);

  // With a context, it first gets its previous font back; then the stock
  // font of this name, size and boldness is registered and linked.
  void RecreateFontIG(IDC* dc);
  // Every field but the stock font link.
  bool equals(const TPDAUIEngineFont& other) const;
  // Pen correction between two characters, by fixed pairs of letters; the
  // width plays no part.
  void ApplyAutoKern(int previous, int current, int width, int& x) const;

  // Shared by every description: "arial" once the first one is built, then
  // what the font manager sets.
  static DString GetDefaultFontName();
  static void SetDefaultFontName(const DString& name);
};

#pragma once
// The program's rich-text tag format read into a flat list of pieces and
// written back, with no window or Qt type involved, so descriptions from
// files can be checked (and fuzzed) apart from the editor.
//
// Read: the marker "\vornarichtext;" at the start (any case) is dropped;
// "\b;" "\-b;" "\i;" "\-i;" "\u;" "\-u;" switch the style; "\n;" ends a
// paragraph; "\t;" is a tab; "\color:" and "\bgcolor:" take "#RRGGBB",
// "RRGGBB" or "reset"; "\image:" takes a picture value (below).
// Carriage returns and line feeds are dropped. Anything else, a ";" or a
// backslash that starts no known tag included, is ordinary text.
//
// Written: the marker, then each piece, with the style changes between
// them as tags and every style switched off at the end.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct TRichTextStyle {
  bool bold = false;
  bool italic = false;
  bool underline = false;
  int32_t colour = -1;      // 0xRRGGBB; -1 automatic
  int32_t background = -1;  // 0xRRGGBB; -1 none
  bool operator==(const TRichTextStyle&) const = default;
};

struct TRichTextPiece {
  enum Kind : uint8_t { eText, ePara, eImage };
  Kind kind = eText;
  TRichTextStyle style;  // eText only
  std::string text;      // eText: UTF-8, tabs as '\t'; eImage: the picture value
  bool operator==(const TRichTextPiece&) const = default;
};

// A picture value: a file name, optionally "|" width "|" height in
// pixels (a fourth field, the alignment, is kept in the text but unused).
struct TRichImageSpec {
  std::string file;
  int width = 0;  // 0: the picture's own size
  int height = 0;
};

// Never fails: malformed tags are ordinary text.
std::vector<TRichTextPiece> LeeTextoRico(const char* text, size_t size);
std::string EscribeTextoRico(const std::vector<TRichTextPiece>& pieces);

// Appends text in style, joining it to the last piece when that has the same
// style. Empty text adds nothing.
void AnyadeTextoRico(std::vector<TRichTextPiece>& pieces, const TRichTextStyle& style, const std::string& text);

// False for an empty file name; sizes that are not whole numbers above 0
// count as 0.
bool LeeEspecImagen(const std::string& spec, TRichImageSpec& out);

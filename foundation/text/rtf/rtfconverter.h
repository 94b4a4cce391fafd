#pragma once
// TRFTtoVornaRichTextFormatParser: converts the RTF of a rich-text edit
// control into the system's rich-text tags or into an HTML fragment
// (paragraphs, bold, italic, underline, font tags and pictures; no document
// or body tags). Formatting comes as control words of the main text, pictures
// as picture groups matched in order with the listed picture files, colours
// from the colour table. Every other group is skipped with what it holds:
// this is no general RTF reader.
//
// Use: set rtf, htmlOutput and picFiles, call Transform once, read output
// (or error). One converter serves one conversion.

#include <cstdint>

#include "foundation/bitmaps/colour.h"
#include "foundation/files/nom_fitx.h"
#include "foundation/text/dstring.h"
#include "foundation/text/vectors.h"

class TRFTtoVornaRichTextFormatParser {
 public:
  // An open HTML tag: its full opening text and its name.
  struct TTag {
    DString tag;
    DString name;
  };

  // Token kinds of LeeToken.
  enum : int { eTokError = 0, eTokGroup = 1, eTokControl = 2, eTokText = 3 };

  DString rtf;                        // input, set by the caller
  VectorS<TStringNomFitx> picFiles;   // the i-th picture group takes the i-th entry
  bool htmlOutput = false;            // false: rich-text tags
  DString output;                     // Transform appends here
  DString error;
  int32_t picCounter = 0;
  bool paragraphOpen = false;         // HTML only
  VectorS<TColorIG> colours;          // entry k is RTF colour k + 1, 0xRRGGBB
  VectorS<TTag> openTags;             // HTML tags of the paragraph, outermost first
  VectorS<TTag> tagsToReopen;         // closed at the last paragraph end
  int32_t textColour = -1;            // colour index, -1 the default colour
  int32_t lastTextColour = -1;
  int32_t highlight = -1;             // -1 none
  int32_t lastHighlight = -1;
  int32_t fontSize = -1;              // half-points, -1 the base size
  int32_t baseFontSize = 0;           // half-points, 0: the first size met
  int32_t codepage = 1252;            // of "\'hh" bytes ("\ansicpg")
  int32_t unicodeSkip = 1;            // fallback characters after "\u" ("\uc")

  TRFTtoVornaRichTextFormatParser();

  // Converts rtf; false with error set ("Error 1": the input does not begin
  // with "{"; "Error, '}' not found": a group is not closed). The output
  // then holds what was written before the error.
  bool Transform(int baseFontSizeArg);

  // Reads the token at pos and moves pos past it; returns its kind. A group
  // comes whole ("{...}", nested braces and escaped ones counted), "}" and
  // the end (empty token) are group tokens too. "\{", "\}", "\\", "\'hh"
  // and "\uN" are text.
  int LeeToken(const DString& text, int& pos, DString& token);
  bool LeeBlok(const DString& group);
  bool LeeRTFtag(const DString& word);

  void OpenPar();
  void PushTag(const char* tag);
  void PopTag(const char* tag);
  void PopAllTags();
  void PushTagFont();
  void RePushTags();

 private:
  void AppendText(const DString& text);
  void Picture(const DString& inner, int pos);
  void ColourTable(const DString& inner, int pos);
  DString ColourValue(int index) const;
};

// False for backslash, "{" and "}".
bool NormalChar(char c);
// The name of an HTML tag text: "<B>" and "</B>" give "B", "<font size=..>"
// gives "font".
DString GetTagStr(const char* tag);
// "</" + name + ">".
DString CreaTagCierre(const DString& name);

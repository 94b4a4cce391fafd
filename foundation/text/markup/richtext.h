#pragma once
// The system's rich-text format: 8-bit text (UTF-8) that begins with the
// marker "\vornarichtext;" and holds inline tags. A tag is a backslash, a
// name and ";" ("\b;"), or a backslash, a name, ":", a value and ";"
// ("\color:#0000FF;"). Names compare case-sensitively; text between tags is
// shown verbatim (a literal ";" or backslash is not escaped).
//
// Picture values: file name, width, height and alignment separated by "|"
// (trailing fields may be omitted; empty or zero sizes mean the picture's own
// size; the only alignment is "left"). A picture name is a file in the folder
// of the file that holds the text: absolute names and ".." are reduced to
// their bare file name there.
// Font sizes: a run of "+" or "-", a decimal size, or "reset".
// Colours: the source's colour text ("#RRGGBB" from our own producers), or
// "reset".
//
// TVornaRichTextFormatParser turns HTML or XHTML into this format and offers
// the small conversions of rich text the program needs.

#include <cstdint>

#include "foundation/text/markup/htmlreader.h"

class TStringNomFitx;

extern const char vornaRichTextTag[];  // "\vornarichtext;"
extern const char imageTag[];          // "\image:" + value + ";"
extern const char fontSizeTag[];       // "\fontsize:" + value + ";"
extern const char boldTag[];           // "\b;"
extern const char boldEndTag[];        // "\-b;"
extern const char italicTag[];         // "\i;"
extern const char italicEndTag[];      // "\-i;"
extern const char underlineTag[];      // "\u;"
extern const char underlineEndTag[];   // "\-u;"
extern const char returnTag[];         // "\n;"
extern const char tabTag[];            // "\t;"
extern const char centerTag[];         // "\center;"
extern const char rightTag[];          // "\right;"
extern const char leftTag[];           // "\left;"
extern const char justifyTag[];        // "\justify;"
extern const char colorTag[];          // "\color:" + value + ";"
extern const char bgColorTag[];        // "\bgcolor:" + value + ";"

// The sixteen tag prefixes in the order above, then null. The marker is not
// among them.
extern const char* const richTextTags[17];

// What one HTML element carries while its attributes are converted.
struct THtmlAttributes {
  bool srcSeen = false;
  bool isPicture = false;
  int32_t width = 0;
  int32_t height = 0;
  int32_t alignedLeft = 0;
};

class TVornaRichTextFormatParser : public THtmlReaderBase {
 public:
  TVornaRichTextFormatParser() = default;

  // The marker.
  const char* GetStartTag() const override;
  // Appends the rich text of item and everything under it to the content.
  void ParseXmlItem(const TItemXML& item) override;
  // Appends the opening tags of one attribute; the matching closing tags go
  // to closing.
  void ParseXmlAttribute(const TItemXML& attr, DString& closing, THtmlAttributes& attrs) override;
  // Puts the folder of file in front of every picture name of the content.
  void ParseImg(const TStringNomFitx& file) override;

  // Lists (into pictures, full names) the pictures of the content that lie
  // in the folder of file, and renames them in the content to their bare
  // names, with the extension "vbmp" unless "jpg" or "jpeg".
  void ParseImgToBinayFile(const TStringNomFitx& file, VectorS<TStringNomFitx>& pictures);

  void txtContent_Add(const DString& text) { content << text; }
  // True when text holds at least one tag.
  bool StringHas_vRTF_tags(const DString& text) const;
  // The content becomes text without its tags (text without the marker
  // stays as it is). Always true.
  bool Remove_vrtf_tags(const DString& text);
  // The content becomes text with bold, italic and underline tags as HTML;
  // every other tag stays. Text without the marker stays as it is. Always
  // true.
  bool vrtf_to_html(const DString& text);

 private:
  void ParseItem(const TItemXML& item, int depth);
};

// Pictures may only be files of the text's own folder: an absolute name or
// one that climbs out falls back to its bare file name there.
DString SafePictureName(const DString& name);

// True when text begins with one of the sixteen tag prefixes.
bool isVRTFtag(const DString& text);
// Marks the first web address of a plain text (underlined, blue) and makes it
// rich text in out; the address goes to link. False when the text has none;
// true without writing for a text that already is rich text.
bool FlatStringToRTFwithLinks(const DString& text, DString& out, DString& link);
// Appends a line break and link (underlined, blue) to a plain text and makes
// it rich text; rich text is left alone.
void FlatStringToRTFAddLink(DString& text, const DString& link);
// Strips the tags of a text that begins with a backslash (true); any other
// text is left alone (false).
bool Remove_vrtf_tags(DString& text);

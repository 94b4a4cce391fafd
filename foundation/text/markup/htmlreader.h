#pragma once
// THtmlReaderBase: the base of readers that turn an HTML page, an XHTML page
// or a plain text file into one content text. The page is parsed by the XML
// reader in HTML mode; the subclass walks the tree and writes the content.
// A page that is not XML even inside an outer <html> tag falls back to its
// plain text (text source) or to the reader's error text (file source).

#include <cstdint>

#include "foundation/text/dstring.h"
#include "foundation/text/vectors.h"

class TItemXML;
class TStringErr;
class TStringNomFitx;
struct THtmlAttributes;

class THtmlReaderBase {
 public:
  // The content text, with four values for the subclasses; Parse of a text
  // keeps its two positions in the third and fourth.
  class DStringZ : public DString {
   public:
    int32_t z[4] = {-1, -1, -1, -1};
    DStringZ() = default;
    DStringZ& operator=(const char* text) {
      DString::operator=(text);
      return *this;
    }
    DStringZ& operator<<(const DString& text) {
      DString::operator<<(text);
      return *this;
    }
    using DString::operator<<;
  };

  bool parsed = false;      // result of the last parse
  VectorS<DString> images;  // picture sources, listed when bit 0 of flags is set
  DStringZ content;         // the source before parsing, the content after
  int32_t flags = 0;        // mode given to Parse

  THtmlReaderBase();
  virtual ~THtmlReaderBase();
  THtmlReaderBase(const THtmlReaderBase&) = delete;
  THtmlReaderBase& operator=(const THtmlReaderBase&) = delete;

  // Writes the content for the parsed tree, after GetStartTag.
  virtual void ParseXmlItem(const TItemXML& root) = 0;
  // Called after a file was read, with its path.
  virtual void ParseImg(const TStringNomFitx& path) = 0;
  // For the subclass's own tree walk.
  virtual void ParseXmlAttribute(const TItemXML& item, DString& out, THtmlAttributes& attributes) = 0;
  // The text a parsed content begins with.
  virtual const char* GetStartTag() const = 0;

  // Reads a ".htm", ".html", ".xhtml" or ".txt" file (converted to UTF-8)
  // and parses the HTML ones. A file that cannot be opened gives false, with
  // its error in err and in the content. A ".txt" file becomes the content
  // as it is (true when read). Any other extension changes nothing but flags
  // and returns the previous result.
  bool Parse(const TStringNomFitx& path, TStringErr& err, int flags);
  // Parses text; position1 and position2 are kept in the content (callers
  // pass -1). On failure the content is the text without tags.
  bool Parse(const DString& text, TStringErr& err, int position1, int position2, int flags);
  // Parses content (see above); fromText chooses the fallback.
  bool ParseXHtml(bool fromText, TStringErr& err);

  const char* Content() const { return content.c_str(); }
  int ContentLenght() const { return content.strlen(); }
  // Puts the UTF-8 byte-order mark in front of the content.
  void ToUTF8WithBom();
};

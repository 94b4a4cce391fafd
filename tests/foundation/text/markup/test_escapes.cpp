#include <gtest/gtest.h>

#include "foundation/text/markup/xmlescapes.h"
#include "foundation/text/markup/xmlgestor.h"
#include "foundation/text/markup/xmlitem.h"

namespace {

std::string Decode(const char* s) {
  DString t(s);
  TGestorXML::RemoveHTMLSpeciaChars(t);
  return t.c_str();
}

std::string Clean(const char* s, bool compact) {
  DString t(s);
  Remove_HTML_Tags_Str(t, compact);
  return t.c_str();
}

struct DecodeCase {
  const char* in;
  const char* out;
};

TEST(XmlEscapes, DecodesReferences) {
  const DecodeCase cases[] = {
      {"Caf&eacute; &amp; cr&egrave;me", "Caf\xC3\xA9 & cr\xC3\xA8me"},
      {"&#233;", "\xC3\xA9"},
      {"&#xE9;", "\xC3\xA9"},
      {"&#xe9;", "\xC3\xA9"},
      {"&#X41;", ""},              // only a lower-case x marks hexadecimal
      {"&nbsp;", "\xC2\xA0"},
      {"&rdquo;", "\xE2\x80\x9D"},
      {"a &unknown; b", "a _ b"},  // unknown names stand for "_"
      {"a & b", "a & b"},          // no ";": unchanged
      {"x&amp;lt;y", "x&lt;y"},    // decoded text is not decoded again
      {"&Acirc;", "_"},            // not in the table
      {"&#0;&amp;", "&"},
      {"", ""},
      {"no refs", "no refs"},
      // Above U+FFFF: the whole character, not its low 16 bits.
      {"&#128512;", "\xF0\x9F\x98\x80"},
      {"&#x1F600;", "\xF0\x9F\x98\x80"},
      // Codes that are no character give the replacement character.
      {"&#xD800;", "\xEF\xBF\xBD"},
      {"&#99999999999;", "\xEF\xBF\xBD"},
      // A loose "&" before a later ";" is text, not a reference.
      {"a & b; c", "a & b; c"},
      {"Fish & Chips &amp; more; x", "Fish & Chips & more; x"},
  };
  for (const auto& c : cases) EXPECT_EQ(Decode(c.in), c.out) << c.in;
}

TEST(XmlEscapes, EncodesTheFiveEscapesAndByteFF) {
  TItemXML n("a");
  n.valor = "5 < 6 & 'x' \"y\" >";
  EXPECT_STREQ(n.ValorCod().c_str(), "5 &lt; 6 &amp; &apos;x&apos; &quot;y&quot; &gt;");
  n.valor = "a\xFF" "b";
  EXPECT_STREQ(n.ValorCod().c_str(), "aXX0b");
  n.valor = "plain \xC3\xA9";
  EXPECT_STREQ(n.ValorCod().c_str(), "plain \xC3\xA9");
  EXPECT_STREQ(n.valor.c_str(), "plain \xC3\xA9");  // the node's own value is untouched
}

TEST(XmlEscapes, HtmlToPlainText) {
  EXPECT_EQ(Clean("<p>Hello<br>world</p>", false), "Hello\nworld\n");
  EXPECT_EQ(Clean("a < b", true), "a < b");
  EXPECT_EQ(Clean("  two   spaces  ", true), "two spaces");
  EXPECT_EQ(Clean("<h1>T</h1><b>x</b> &amp; y", false), "T\nx & y");
  EXPECT_EQ(Clean("line\r\nnext\tcol", false), "line next col");
  EXPECT_EQ(Clean("<a href=\"x\">link</a> <i>x</i><", true), "link x<");
  EXPECT_EQ(Clean("", true), "");
}

}  // namespace

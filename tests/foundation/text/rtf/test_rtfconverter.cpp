#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/text/rtf/rtfconverter.h"
#include "platform/bytes.h"

namespace {

std::string Convert(const char* rtf, bool html, int base = 0, const std::vector<std::string>& pics = {}) {
  TRFTtoVornaRichTextFormatParser c;
  c.rtf = rtf;
  c.htmlOutput = html;
  for (const auto& p : pics) c.picFiles.Anyade(TStringNomFitx(p.c_str()), -1);
  EXPECT_TRUE(c.Transform(base)) << rtf << ": " << c.error.c_str();
  return c.output.c_str();
}

TEST(RtfConverter, RichTextOutput) {
  EXPECT_EQ(Convert("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
                    "\\pard\\cf1 Red\\cf0  back\\par\\b bold\\b0\\par\\highlight2 h\\i x\\i0\\ul u\\ulnone}",
                    false),
            "\\color:#FF0000;Red\\color:reset; back\r\n\\b;bold\\-b;\r\n\\bgcolor:#0000FF;h\\i;x\\-i;\\u;u\\-u;");
  // Text of other groups is lost; what follows the outer group is ignored.
  EXPECT_EQ(Convert("{a{\\stylesheet hidden}b\r\nc}tail", false), "abc");
  // Font sizes write nothing in rich text; a colour without a table entry resets.
  EXPECT_EQ(Convert("{\\fs20 a\\fs30 b\\cf7 c}", false), "ab\\color:reset;c");
}

TEST(RtfConverter, HtmlParagraphsAndTags) {
  EXPECT_EQ(Convert("{\\rtf1{\\colortbl ;\\red255\\green0\\blue0;}\\fs20 A \\b B\\b C\\b0\\b0\\par"
                    "\\cf1\\fs26 D\\par\\fs20 E\\par}",
                    true),
            "<p>A <B>B</B><B>C</B></p>\r\n"
            "<p><font color=\"#FF0000\"></font><font color=\"#FF0000\" size=\"5\">D</font></p>\r\n"
            "<p><font color=\"#FF0000\" size=\"5\"></font><font color=\"#FF0000\">E</font></p>\r\n");
  // The base size closes the font tag and, without a colour, opens none.
  EXPECT_EQ(Convert("{\\fs20 a\\fs30 b\\fs20 c}", true), "<p>a<font size=\"6\">b</font>c");
  // Closing an outer tag closes and reopens the ones inside it.
  EXPECT_EQ(Convert("{\\b a\\i b\\b0 c\\i0}", true), "<p><B>a<I>b</I></B><I>c</I>");
  // Open tags are reopened at the next paragraph.
  EXPECT_EQ(Convert("{\\b a\\par b}", true), "<p><B>a</B></p>\r\n<p><B>b");
}

TEST(RtfConverter, Errors) {
  TRFTtoVornaRichTextFormatParser c;
  c.rtf = "rtf without brace";
  EXPECT_FALSE(c.Transform(0));
  EXPECT_EQ(c.error, "Error 1");

  TRFTtoVornaRichTextFormatParser d;
  d.rtf = "{\\b a{\\i b";
  EXPECT_FALSE(d.Transform(0));
  EXPECT_EQ(d.error, "Error, '}' not found");
  EXPECT_EQ(d.output, "\\b;a");

  // An escaped brace does not close a group.
  TRFTtoVornaRichTextFormatParser e;
  e.rtf = "{a{\\*\\x \\}";
  EXPECT_FALSE(e.Transform(0));
}

TEST(RtfConverter, CharactersAndEscapes) {
  // "\'hh" is a byte of the document's code page, "\uN" a UTF-16 unit whose
  // fallback character is skipped; a surrogate pair comes as two of them.
  EXPECT_EQ(Convert("{\\rtf1\\ansi\\ansicpg1252 caf\\'e9 \\u8364?, 50\\{x\\}\\\\ \\u55357?\\u56832?}", false),
            "caf\xC3\xA9 \xE2\x82\xAC, 50{x}\\ \xF0\x9F\x98\x80");
  EXPECT_EQ(Convert("{\\uc0\\u233 x}", false), "\xC3\xA9x");
  // Typed text stays text in HTML.
  EXPECT_EQ(Convert("{a < b & \"c\"\\par}", true), "<p>a &lt; b &amp; &quot;c&quot;</p>\r\n");
}

class RtfPictures : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/vornalis_rtf_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override {
    for (const auto& f : files_) std::remove(f.c_str());
    ::rmdir(dir_.c_str());
  }
  std::string Write(const char* name, const std::vector<uint8_t>& bytes) {
    const std::string path = dir_ + "/" + name;
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    files_.push_back(path);
    return path;
  }
  // A Windows bitmap header (file header and BITMAPINFOHEADER) only.
  std::string Bmp(const char* name, int32_t w, int32_t h) {
    std::vector<uint8_t> b = {'B', 'M'};
    platform::ByteWriter(b).U32(54).U32(0).U32(54).U32(40).U32(w).U32(h).U16(1).U16(24);
    b.resize(54, 0);
    return Write(name, b);
  }
  std::string Vbmp(const char* name, int32_t w, int32_t h) {
    std::vector<uint8_t> b;
    platform::ByteWriter(b).Bytes("Vornalis Bitmap file", 20).U16(3).U32(w).U32(h).U32(16).U32(0);
    platform::ByteWriter(b).U16(656).U16(1).U32(0).U8(0);
    return Write(name, b);
  }
  std::string dir_;
  std::vector<std::string> files_;
};

TEST_F(RtfPictures, RichTextTakesListedFilesInOrder) {
  // The nested picture (inside a group that is no picture) takes no entry;
  // the third picture has no entry left and writes nothing.
  EXPECT_EQ(Convert("{{\\pict\\pngblip\\picw100\\pich50 89504e}x{\\*\\shppict{\\pict\\picw1\\pich1 00}}"
                    "{\\pict\\picw1\\pich1 00}}",
                    false, 0, {"/pics/a.png|extra"}),
            "\\image:a.png;x");
}

TEST_F(RtfPictures, HtmlSizesFollowThePictureFile) {
  const std::string bmp = Bmp("pic.bmp", 200, -100);
  const std::string vbmp = Vbmp("pic.vbmp", 300, 150);
  const char* rtf = "{{\\pict\\picwgoal9\\pichgoal9\\picw2700\\pich5400 00}{\\object\\picw2700\\pich5400}}";
  EXPECT_EQ(Convert(rtf, true, 0, {bmp, vbmp}),
            "<img src=\"pic.bmp\" width=\"100\" height=\"50\" />\r\n"
            "<img src=\"pic.vbmp\" width=\"100\" height=\"50\" />\r\n");

  // No readable header, or one without a width: the RTF's own size.
  const std::string flat = Bmp("flat.bmp", 0, 10);
  EXPECT_EQ(Convert(rtf, true, 0, {flat, dir_ + "/missing.bmp"}),
            "<img src=\"flat.bmp\" width=\"100\" height=\"200\" />\r\n"
            "<img src=\"missing.bmp\" width=\"100\" height=\"200\" />\r\n");
  EXPECT_EQ(Convert("{{\\pict 00}}", true, 0, {"a\"b.png"}), "<img src=\"a&quot;b.png\" />\r\n");
}

TEST(RtfHelpers, TagNames) {
  EXPECT_EQ(GetTagStr("<B>"), "B");
  EXPECT_EQ(GetTagStr("</B>"), "B");
  EXPECT_EQ(GetTagStr("<font color=\"#FF0000\">"), "font");
  EXPECT_EQ(CreaTagCierre(DString("font")), "</font>");
  EXPECT_FALSE(NormalChar('{'));
  EXPECT_TRUE(NormalChar('a'));
}

}  // namespace

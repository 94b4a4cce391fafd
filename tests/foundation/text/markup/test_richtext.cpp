#include <gtest/gtest.h>

#include <string>

#include "foundation/files/nom_fitx.h"
#include "foundation/text/markup/richtext.h"
#include "foundation/text/stringerr.h"

namespace {

const std::string kMarker = "\\vornarichtext;";

std::string Rich(const char* html, int flags = 0) {
  TVornaRichTextFormatParser p;
  TStringErr_i err;
  EXPECT_TRUE(p.Parse(DString(html), err, -1, -1, flags)) << html << ": " << err.c_str();
  return p.Content();
}

std::string Plus(int n) { return std::string(size_t(n), '+'); }
std::string Minus(int n) { return std::string(size_t(n), '-'); }

TEST(RichTextTags, VocabularyAndDetection) {
  ASSERT_EQ(std::string(vornaRichTextTag).size(), 15u);
  int n = 0;
  while (richTextTags[n]) ++n;
  EXPECT_EQ(n, 16);
  EXPECT_STREQ(richTextTags[0], "\\image:");
  EXPECT_STREQ(richTextTags[15], "\\bgcolor:");

  TVornaRichTextFormatParser p;
  EXPECT_FALSE(p.StringHas_vRTF_tags(DString(vornaRichTextTag)));
  EXPECT_FALSE(p.StringHas_vRTF_tags(DString("a \\B; b")));   // case-sensitive
  EXPECT_FALSE(p.StringHas_vRTF_tags(DString("a \\b b")));    // no ";"
  EXPECT_TRUE(p.StringHas_vRTF_tags(DString("x \\q; y \\color:#FF0000; z")));
  EXPECT_TRUE(p.StringHas_vRTF_tags(DString("\\n;")));
  EXPECT_TRUE(isVRTFtag(DString("\\fontsize:++;")));
  EXPECT_FALSE(isVRTFtag(DString("\\vornarichtext;")));
}

TEST(RichTextFromHtml, ElementsAndTheirClosingTags) {
  EXPECT_EQ(Rich("<h1>Title</h1>"), kMarker + "\\fontsize:" + Plus(24) + ";Title\\fontsize:" + Minus(24) + ";\\n;");
  EXPECT_EQ(Rich("<h6>t</h6>"), kMarker + "\\fontsize:" + Plus(2) + ";t\\fontsize:" + Minus(2) + ";\\n;");
  // No leading line break at the start of the page; a P always closes with one.
  EXPECT_EQ(Rich("<p>a</p><p>b</p>"), kMarker + "a\\n;\\n;b\\n;");
  EXPECT_EQ(Rich("<br/>x"), kMarker + "x");
  EXPECT_EQ(Rich("<b>B</b><strong>S</strong><i>I</i><em>E</em><u>U</u><span>s</span>"),
            kMarker + "\\b;B\\-b;\\b;S\\-b;\\i;I\\-i;\\i;E\\-i;\\u;U\\-u;s");
  // Text and child elements keep their order.
  EXPECT_EQ(Rich("<p>one <b>two</b> three</p>"), kMarker + "one \\b;two\\-b; three\\n;");
}

TEST(RichTextFromHtml, Attributes) {
  EXPECT_EQ(Rich("<font color=\"#FF0000\" background=\"blue\">x</font>"),
            kMarker + "\\color:#FF0000;\\bgcolor:blue;x\\bgcolor:reset;\\color:reset;");
  EXPECT_EQ(Rich("<p align=\"center\">x</p>"), kMarker + "\\center;x\\left;\\n;");
  EXPECT_EQ(Rich("<p align=\"middle\">x</p>"), kMarker + "x\\n;");

  struct {
    const char* size;
    std::string tag;
  } sizes[] = {{"3", ""},
               {"+0", ""},
               {"5", "\\fontsize:" + Plus(6) + ";"},
               {"1", "\\fontsize:" + Minus(6) + ";"},
               {"+2", "\\fontsize:" + Plus(6) + ";"},
               {"-1", "\\fontsize:" + Minus(3) + ";"},
               // No legal size needs more than seven steps; a huge one is capped.
               {"+2000000000", "\\fontsize:" + Plus(21) + ";"}};
  for (const auto& s : sizes) {
    const std::string html = std::string("<font size=\"") + s.size + "\">x</font>";
    const std::string close = s.tag.empty() ? "" : "\\fontsize:reset;";
    EXPECT_EQ(Rich(html.c_str()), kMarker + s.tag + "x" + close) << s.size;
  }
}

TEST(RichTextFromHtml, Pictures) {
  EXPECT_EQ(Rich("<img src=\"a.jpg\" width=\"20\" height=\"10\" align=\"left\"/>"),
            kMarker + "\\image:a.jpg|20|10|left;");
  EXPECT_EQ(Rich("<img src=\"a.jpg\" align=\"left\"/>"), kMarker + "\\image:a.jpg|||left;");
  EXPECT_EQ(Rich("<img src=\"a.jpg\" width=\"20\"/>"), kMarker + "\\image:a.jpg;");
  EXPECT_EQ(Rich("<img/>"), kMarker + "\\image:;");
  EXPECT_EQ(Rich("<img color=\"red\" size=\"5\" src=\"b.png\"/>"), kMarker + "\\image:b.png;");

  // Sources are listed on request; names outside the page's folder fall back
  // to their bare file name.
  TVornaRichTextFormatParser p;
  TStringErr_i err;
  ASSERT_TRUE(p.Parse(DString("<p><img src=\"a.png\"/><img src=\"/etc/passwd\"/><img src=\"../../x.png\"/></p>"),
                      err, -1, -1, 1));
  ASSERT_EQ(p.images.Numero(), 3);
  EXPECT_EQ(p.images[0], "a.png");
  EXPECT_EQ(p.images[1], "passwd");
  EXPECT_EQ(p.images[2], "x.png");
  EXPECT_EQ(std::string(p.Content()), kMarker + "\\image:a.png;\\image:passwd;\\image:x.png;\\n;");
}

TEST(RichTextPictures, FolderIsPutInFrontAndNamesStayInsideIt) {
  TVornaRichTextFormatParser p;
  p.content = (kMarker + "a\\image:p.png|5|5;b\\image:C:\\evil\\x.bmp;\\image:sub/../../y.jpg;").c_str();
  p.ParseImg(TStringNomFitx("/data/el/desc.htm"));
  EXPECT_EQ(std::string(p.Content()),
            kMarker + "a\\image:/data/el/p.png|5|5;b\\image:/data/el/x.bmp;\\image:/data/el/y.jpg;");

  TVornaRichTextFormatParser plain;
  plain.content = "\\image:p.png;";  // not rich text: left alone
  plain.ParseImg(TStringNomFitx("/data/el/desc.htm"));
  EXPECT_STREQ(plain.Content(), "\\image:p.png;");
}

TEST(RichTextPictures, ToBinaryFileListsOnceAndRenames) {
  TVornaRichTextFormatParser p;
  p.content = (kMarker +
               "\\image:/d/a.png|3|4;x\\image:/d/a.png;\\image:/d/b.JPG;\\image:/other/c.png;"
               "\\image:/d/../e/f.png;")
                  .c_str();
  VectorS<TStringNomFitx> pictures(0, 10);
  p.ParseImgToBinayFile(TStringNomFitx("/d/text.htm"), pictures);
  ASSERT_EQ(pictures.Numero(), 2);
  EXPECT_STREQ(pictures[0].c_str(), "/d/a.png");
  EXPECT_STREQ(pictures[1].c_str(), "/d/b.JPG");
  EXPECT_EQ(std::string(p.Content()), kMarker +
                                          "\\image:a.vbmp|3|4;x\\image:a.vbmp;\\image:b.JPG;\\image:/other/c.png;"
                                          "\\image:/d/../e/f.png;");
}

TEST(RichTextHelpers, LinkMarking) {
  DString out, link;
  EXPECT_TRUE(FlatStringToRTFwithLinks(DString("see www.a.com or http://b.org/x now"), out, link));
  EXPECT_EQ(link, "http://b.org/x");
  EXPECT_EQ(std::string(out.c_str()),
            kMarker + "see www.a.com or \\u;\\color:#0000FF;http://b.org/x\\-u;\\color:reset; now");
  EXPECT_TRUE(FlatStringToRTFwithLinks(DString("go www.c.es"), out, link));
  EXPECT_EQ(link, "www.c.es");
  EXPECT_FALSE(FlatStringToRTFwithLinks(DString("nothing here"), out, link));
  out = "unchanged";
  EXPECT_TRUE(FlatStringToRTFwithLinks(DString(kMarker.c_str()), out, link));
  EXPECT_EQ(out, "unchanged");

  DString text("Hi");
  FlatStringToRTFAddLink(text, DString("http://x"));
  EXPECT_EQ(std::string(text.c_str()), kMarker + "Hi\r\n\\u;\\color:#0000FF;http://x\\-u;\\color:reset;");
  FlatStringToRTFAddLink(text, DString("http://y"));  // already rich text
  EXPECT_EQ(std::string(text.c_str()), kMarker + "Hi\r\n\\u;\\color:#0000FF;http://x\\-u;\\color:reset;");
}

TEST(RichTextHelpers, TagRemovalAndHtml) {
  DString text((kMarker + "\\b;Hi\\-b; there").c_str());
  EXPECT_TRUE(Remove_vrtf_tags(text));
  EXPECT_EQ(text, "Hi there");
  DString plain("plain \\b; text");
  EXPECT_FALSE(Remove_vrtf_tags(plain));
  EXPECT_EQ(plain, "plain \\b; text");

  TVornaRichTextFormatParser p;
  p.flags = 1;
  EXPECT_TRUE(p.Remove_vrtf_tags(DString((kMarker + "a\\image:x.png|1|2;b\\q;c\\").c_str())));
  EXPECT_STREQ(p.Content(), "ab" "c\\");
  EXPECT_EQ(p.flags, 0);
  EXPECT_TRUE(p.Remove_vrtf_tags(DString("no \\b; marker")));
  EXPECT_STREQ(p.Content(), "no \\b; marker");

  EXPECT_TRUE(p.vrtf_to_html(DString((kMarker + "\\b;B\\-b; \\u;U\\-u; \\i;I\\-i; \\color:red;c").c_str())));
  EXPECT_STREQ(p.Content(), "<B>B</B> <U>U</U> <I>I</I> \\color:red;c");
  EXPECT_TRUE(p.vrtf_to_html(DString("\\b;x")));
  EXPECT_STREQ(p.Content(), "\\b;x");
}

}  // namespace

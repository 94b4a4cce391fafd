#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "foundation/files/nom_fitx.h"
#include "foundation/text/markup/htmlreader.h"
#include "foundation/text/markup/xmlitem.h"
#include "foundation/text/stringerr.h"

namespace {

// Records the tree it is given instead of converting it.
class RecordingReader : public THtmlReaderBase {
 public:
  void ParseXmlItem(const TItemXML& root) override {
    rootName = root.nombre.c_str();
    children.clear();
    for (int i = 0; i < root.Numero(); ++i)
      if (root.Existe(i)) children.push_back(root[i].nombre.c_str());
    content << "[tree]";
  }
  void ParseImg(const TStringNomFitx& path) override { imgPath = path.c_str(); }
  void ParseXmlAttribute(const TItemXML&, DString&, THtmlAttributes&) override {}
  const char* GetStartTag() const override { return "<start>"; }

  std::string rootName;
  std::vector<std::string> children;
  std::string imgPath;
};

class HtmlReaderFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/vornalis_html_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override {
    for (const auto& f : files_) std::remove(f.c_str());
    ::rmdir(dir_.c_str());
  }
  std::string Write(const char* name, const std::string& text) {
    std::string path = dir_ + "/" + name;
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
    files_.push_back(path);
    return path;
  }
  std::string dir_;
  std::vector<std::string> files_;
};

TEST(HtmlReader, FragmentWithoutOuterTagIsWrapped) {
  RecordingReader r;
  TStringErr_i err;
  EXPECT_TRUE(r.Parse(DString("Hello <b>world</b>"), err, -1, -1, 0));
  EXPECT_TRUE(r.parsed);
  EXPECT_EQ(r.rootName, "html");
  EXPECT_STREQ(r.Content(), "<start>[tree]");
  EXPECT_EQ(r.content.z[2], -1);
}

TEST(HtmlReader, SeveralTopLevelElementsAreReadAgainWrapped) {
  RecordingReader r;
  TStringErr err;
  ASSERT_TRUE(r.Parse(DString("<p>a</p><p>b</p>"), err, 3, 4, 0));
  EXPECT_EQ(r.rootName, "html");
  EXPECT_EQ(r.children, (std::vector<std::string>{"p", "p"}));
  EXPECT_TRUE(err.IsEmpty());  // the failed first reading leaves no error behind
  EXPECT_EQ(r.content.z[2], 3);
  EXPECT_EQ(r.content.z[3], 4);
}

TEST(HtmlReader, OuterHtmlTagIsKeptInAnyCase) {
  RecordingReader r;
  TStringErr_i err;
  ASSERT_TRUE(r.Parse(DString("<HTML><body>x</body></HTML>"), err, -1, -1, 0));
  EXPECT_EQ(r.rootName, "HTML");
  EXPECT_EQ(r.children, (std::vector<std::string>{"body"}));
}

TEST(HtmlReader, UnreadableTextFallsBackToPlainText) {
  RecordingReader r;
  TStringErr_i err;
  EXPECT_FALSE(r.Parse(DString("<p>one  <div>two</p>"), err, -1, -1, 0));
  EXPECT_FALSE(r.parsed);
  EXPECT_STREQ(r.Content(), "one two");
  EXPECT_FALSE(err.IsEmpty());
}

TEST(HtmlReader, ToUTF8WithBom) {
  RecordingReader r;
  r.content = "abc";
  r.ToUTF8WithBom();
  EXPECT_EQ(r.ContentLenght(), 6);
  EXPECT_STREQ(r.Content(), "\xEF\xBB\xBF" "abc");
}

TEST_F(HtmlReaderFiles, HtmlFileIsParsedAndGivenItsPath) {
  const std::string path = Write("page.html", "<html><p>x</p></html>");
  RecordingReader r;
  TStringErr err;
  EXPECT_TRUE(r.Parse(TStringNomFitx(path.c_str()), err, 1));
  EXPECT_EQ(r.flags, 1);
  EXPECT_EQ(r.children, (std::vector<std::string>{"p"}));
  EXPECT_EQ(r.imgPath, path);
}

TEST_F(HtmlReaderFiles, UnreadablePageShowsTheReadersError) {
  const std::string path = Write("bad.htm", "<html><div></html>");
  RecordingReader r;
  TStringErr_i err;
  EXPECT_FALSE(r.Parse(TStringNomFitx(path.c_str()), err, 0));
  EXPECT_FALSE(err.IsEmpty());
  EXPECT_STREQ(r.Content(), err.c_str());
}

TEST_F(HtmlReaderFiles, MissingFileIsAFailureNotAnEmptyPage) {
  RecordingReader r;
  TStringErr_i err;
  const std::string path = dir_ + "/missing.htm";
  EXPECT_FALSE(r.Parse(TStringNomFitx(path.c_str()), err, 0));
  EXPECT_FALSE(r.parsed);
  EXPECT_FALSE(err.IsEmpty());
  EXPECT_STREQ(r.Content(), err.c_str());
}

TEST_F(HtmlReaderFiles, TextFileIsTakenAsItIsAndOtherFilesAreIgnored) {
  const std::string txt = Write("notes.txt", "a <b> c");
  RecordingReader r;
  TStringErr_i err;
  EXPECT_FALSE(r.parsed);  // defined before the first parse
  EXPECT_TRUE(r.Parse(TStringNomFitx(txt.c_str()), err, 0));
  EXPECT_STREQ(r.Content(), "a <b> c");
  EXPECT_EQ(r.rootName, "");

  const std::string jpg = Write("photo.jpg", "<html></html>");
  EXPECT_TRUE(r.Parse(TStringNomFitx(jpg.c_str()), err, 1));  // the previous result
  EXPECT_EQ(r.flags, 1);
  EXPECT_STREQ(r.Content(), "a <b> c");
}

}  // namespace

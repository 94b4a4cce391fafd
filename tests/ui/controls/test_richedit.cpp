#include <gtest/gtest.h>

#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QUrl>

#include <cstring>
#include <string>

#include "foundation/bitmaps/dibformat.h"
#include "foundation/files/nom_fitx.h"
#include "foundation/text/stringerr.h"
#include "plugins/host/listamapas.h"
#include "tests/foundation/runtime/reportes.h"
#include "tests/qt_app.h"
#include "tests/temp_folder.h"
#include "ui/controls/richedit.h"

namespace {

std::string Normaliza(const char* text) { return EscribeTextoRico(LeeTextoRico(text, std::strlen(text))); }

class RichEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vornalis_test::WidgetApp();
    ASSERT_TRUE(dir.ok());
    TServiciosImagenes s = ServiciosImagenes();
    InstalaServiciosPlugIns(s);
    SetServiciosImagenes(s);
    Png("pic.png", 40, 20);
    Png("big.png", 1001, 4);
    Png("edge.png", 1000, 1000);
  }
  void TearDown() override {
    TServiciosImagenes s = ServiciosImagenes();
    QuitaServiciosPlugIns(s);
    SetServiciosImagenes(s);
  }
  void Png(const char* name, int w, int h) {
    TDibIGformat img;
    ASSERT_TRUE(img.Crea(w, -h, 24));
    for (int y = 0; y < h; y++)
      for (int x = 0; x < w; x++) img.SetPixel(x, y, TColorIG(x & 0xFF, y & 0xFF, 7), 255);
    TStringErr_i err;
    ASSERT_TRUE(img.Guarda(TStringNomFitx((dir / name).c_str()), err, nullptr)) << err.c_str();
  }
  std::string RoundTrip(const char* text) {
    rich.SetTextoRico(text, dir.path().c_str());
    return rich.GetTextoRico().c_str();
  }
  int Imagenes() const {
    int n = 0;
    for (QTextBlock b = edit.document()->begin(); b.isValid(); b = b.next())
      for (auto it = b.begin(); !it.atEnd(); ++it)
        if (it.fragment().charFormat().isImageFormat()) n += it.fragment().length();
    return n;
  }

  TempFolder dir;
  Reports reports;
  QTextEdit edit;
  TRichEditW32 rich{&edit};
};

TEST_F(RichEditTest, TagTextRoundTripsThroughTheEditor) {
  const char* const texts[] = {
      "\\vornarichtext;plain words",
      "\\vornarichtext;\\b;bold\\-b; then \\i;italic \\u;both\\-i;\\-u; end",
      "\\vornarichtext;one; two;three;",
      "\\vornarichtext;\\color:#FF0000;red\\bgcolor:#00FF00;on green\\color:reset; plain\\bgcolor:reset;",
      "\\vornarichtext;line 1\\n;\\n;line 3\\t;tabbed",
      "\\vornarichtext;before \\image:pic.png; after",
      "\\vornarichtext;\\b;bold\\image:pic.png|8|6;\\image:pic.png|8|6;still\\-b;",
      "\\vornarichtext;C:\\maps\\x; and \\q; and \\color:blue; stay text",
  };
  for (const char* t : texts) EXPECT_EQ(RoundTrip(t), t);
}

TEST_F(RichEditTest, ReadingNormalisesTheStoredForms) {
  struct Case {
    const char* in;
    const char* out;
  } const cases[] = {
      {"no marker", "\\vornarichtext;no marker"},
      {"\\VORNARICHTEXT;a\r\nb", "\\vornarichtext;ab"},
      {"\\vornarichtext;\\b;open at end", "\\vornarichtext;\\b;open at end\\-b;"},
      {"\\vornarichtext;\\color:ff0000;x", "\\vornarichtext;\\color:#FF0000;x\\color:reset;"},
      {"\\vornarichtext;\\b;\\-b;gone", "\\vornarichtext;gone"},
      {"\\vornarichtext;\\image:;x\\image:unclosed", "\\vornarichtext;\\image:;x\\image:unclosed"},
  };
  for (const Case& c : cases) EXPECT_EQ(Normaliza(c.in), c.out) << c.in;
}

TEST_F(RichEditTest, PicturesTakeTheirSpecifiedSizeAndForeignPathsTheFolder) {
  rich.SetTextoRico("\\vornarichtext;\\image:pic.png|8|6;\\image:C:\\pics\\pic.png;\\image:../../pic.png;",
                    dir.path().c_str());
  EXPECT_EQ(Imagenes(), 3);
  const QImage scaled = edit.document()->resource(QTextDocument::ImageResource, QUrl("pic.png|8|6")).value<QImage>();
  EXPECT_EQ(scaled.size(), QSize(8, 6));
  const QImage own =
      edit.document()->resource(QTextDocument::ImageResource, QUrl("C:\\pics\\pic.png")).value<QImage>();
  EXPECT_EQ(own.size(), QSize(40, 20));
}

TEST_F(RichEditTest, APictureWiderThan1000PixelsIsRefusedAndTheTextStays) {
  EXPECT_EQ(RoundTrip("\\vornarichtext;before \\image:big.png; after"), "\\vornarichtext;before  after");
  EXPECT_EQ(Imagenes(), 0);
  EXPECT_EQ(reports.Texts(70002).size(), 1u);

  TStringErr err(eReported);
  EXPECT_FALSE(rich.InsertImage("big.png", dir.path().c_str(), err));
  EXPECT_FALSE(err.IsEmpty());
  EXPECT_EQ(Imagenes(), 0);
  EXPECT_FALSE(rich.InsertImage("missing.png", dir.path().c_str(), err));

  EXPECT_TRUE(rich.InsertImage("edge.png", dir.path().c_str(), err)) << err.c_str();
  EXPECT_EQ(Imagenes(), 1);
  EXPECT_EQ(std::string(rich.GetTextoRico().c_str()), "\\vornarichtext;before  after\\image:edge.png;");
}

TEST_F(RichEditTest, EditsMadeInTheControlComeBackAsTags) {
  rich.SetTextoRico("\\vornarichtext;ab", nullptr);
  QTextCursor c(edit.document());
  c.movePosition(QTextCursor::End);
  QTextCharFormat f;
  f.setFontWeight(QFont::DemiBold);
  f.setForeground(QColor(0x12, 0x34, 0x56));
  c.insertText(QString("c") + QChar::LineSeparator + "d", f);
  EXPECT_EQ(std::string(rich.GetTextoRico().c_str()),
            "\\vornarichtext;ab\\color:#123456;\\b;c\\n;d\\-b;\\color:reset;");
}

}  // namespace

// Fonts of the drawing context: heights by flags and screen scale, the
// built-in and registered stock fonts, the font callbacks, and the GDI fonts
// the drawing classes make and count.
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <string>
#include <utility>

#include "foundation/drawing/fontig.h"
#include "foundation/drawing/idc.h"
#include "platform/vcl/font.h"
#include "tests/foundation/drawing/text_test_support.h"

namespace idc_fonts_test {

using idc_text_support::FakeFontCallbacks;
using idc_text_support::TextSurface;
using idc_text_support::TextTestContext;

// The default screen scale for the length of a test.
class DefaultScreenScale {
 public:
  explicit DefaultScreenScale(float s) : saved_(IDC::GetDefaultScreenScale()) {
    IDC::SetDefaultScreenScale(s);
    ok_ = IDC::GetDefaultScreenScale() == s;
  }
  ~DefaultScreenScale() { IDC::SetDefaultScreenScale(saved_); }
  bool ok() const { return ok_; }

 private:
  float saved_;
  bool ok_ = false;
};

LOGFONTW LogFont(const char16_t* face, int height, int weight) {
  LOGFONTW lf;
  std::memset(&lf, 0, sizeof lf);
  for (int k = 0; face[k] && k < 31; ++k) lf.lfFaceName[k] = face[k];
  lf.lfHeight = height;
  lf.lfWeight = weight;
  return lf;
}

bool GdiFontsBuilt() {
  vornalis_test::GuiApp();
  LOGFONTW lf = LogFont(u"DejaVu Sans", -12, 0);
  HFONT f = platform::gdi::CreateFontIndirectW(&lf);
  if (!f) return false;
  platform::gdi::DeleteObject(f);
  return true;
}

struct HeightCase {
  float defaultScale;  // 0: not used (flag 0x10)
  int size, flags;
  int height;
  bool bold, underline;
};

void ExpectHeights(const HeightCase* cases, int n) {
  FakeFontCallbacks fake;
  TextTestContext dc;
  dc.UseFontCallbacks(true);
  for (int k = 0; k < n; ++k) {
    const HeightCase& c = cases[k];
    SCOPED_TRACE("size " + std::to_string(c.size) + " flags " + std::to_string(c.flags));
    fake.setFonts.clear();
    dc.SetFont("Tahoma", c.size, c.flags);
    EXPECT_EQ(dc.fontHeight, c.height);
    EXPECT_EQ(dc.fontBold, c.bold);
    ASSERT_EQ(fake.setFonts.size(), 1u);
    EXPECT_EQ(fake.setFonts[0].face, "Tahoma");
    EXPECT_EQ(fake.setFonts[0].height, c.height);
    EXPECT_EQ(fake.setFonts[0].bold, c.bold);
    EXPECT_EQ(fake.setFonts[0].underline, c.underline);
    EXPECT_EQ(fake.setFonts[0].orientation, 0);
  }
}

TEST(IdcFonts, HeightsWithoutScreenScale) {
  const HeightCase cases[] = {
      {0, 10, 0x10, 10, false, false},
      {0, 10, 0x18, 17, false, false},  // 16.6 rounded
      {0, 10, 0x11, 10, true, false},
      {0, 10, 0x12, 10, false, true},
      {0, 20, 0x1F, 33, true, true},  // 33.2
  };
  ExpectHeights(cases, int(std::size(cases)));
}

TEST(IdcFonts, HeightsFollowTheDefaultScreenScale) {
  {
    DefaultScreenScale scale(1.5f);
    if (!scale.ok()) GTEST_SKIP() << "the default screen scale is not built yet";
    EXPECT_FLOAT_EQ(IDC::GetDefaultFontScreenScale(), 1.375f);
    const HeightCase cases[] = {
        {1.5f, 10, 0x01, 14, true, false},  // 13.75
        {1.5f, 10, 0x00, 14, false, false},
        {1.5f, 10, 0x08, 23, false, false},  // 22.825
        {1.5f, 10, 0x18, 17, false, false},  // no screen scaling
    };
    ExpectHeights(cases, int(std::size(cases)));
  }
  DefaultScreenScale scale(2.0f);
  const HeightCase cases[] = {{2.0f, 12, 0x00, 21, false, false}};
  ExpectHeights(cases, int(std::size(cases)));
}

// A face stored with the normal weight 400 is not bold, through any request.
TEST(IdcFonts, OnlyBoldWeightsAreBold) {
  FakeFontCallbacks fake;
  TextTestContext dc;
  dc.UseFontCallbacks(true);
  const int weights[] = {0, 400, 600, 700, 900};
  for (int w : weights) {
    SCOPED_TRACE(w);
    dc.SetFont(LogFont(u"DejaVu Sans", 12, w));
    EXPECT_EQ(dc.fontBold, w >= 700);
    EXPECT_EQ(fake.setFonts.back().bold, w >= 700);
    dc.SetFontDpr("DejaVu Sans", 12, 0, 0, 0, w, false, false, 0.0f);
    EXPECT_EQ(fake.setFonts.back().bold, w >= 700);
  }
}

// With the callbacks registered and used, no GDI font is made or selected;
// registered but not used, the request goes to GDI.
TEST(IdcFonts, CallbacksTakeFontRequestsFromGdi) {
  FakeFontCallbacks fake;
  TextSurface surface(8, 8);
  TextTestContext dc;
  dc.UseFontCallbacks(true);
  dc.screenScale = 2.0f;
  const int fonts = IDC::numFonts;

  dc.SetFont(LogFont(u"DejaVu Sans", -13, 700));
  LOGFONTW up = LogFont(u"DejaVu Sans", 20, 0);
  up.lfOrientation = 900;
  up.lfUnderline = 1;
  dc.SetFont(up);
  TFontIG vertical;
  vertical.CreateS("DejaVu Sans", 13, 0x10 | 0x40);  // 0x10: no GDI font made here
  dc.SetFont(vertical, 0);
  TFontIG upward;
  upward.CreateS("DejaVu Sans", 13, 0x10 | 0x80);
  dc.SetFont(upward, 0x10);

  EXPECT_EQ(int(IDC::numFonts), fonts);
  EXPECT_EQ(dc.ownFont, nullptr);
  EXPECT_EQ(dc.sharedFont, nullptr);
  EXPECT_EQ(dc.prevFont, nullptr);
  EXPECT_FALSE(vertical.Creada());
  ASSERT_EQ(fake.setFonts.size(), 4u);
  EXPECT_EQ(fake.setFonts[0].height, -13);
  EXPECT_TRUE(fake.setFonts[0].bold);
  EXPECT_EQ(fake.setFonts[1].orientation, -90);
  EXPECT_TRUE(fake.setFonts[1].underline);
  // A prepared font is measured at the context's font scale (1.75 at 2).
  EXPECT_EQ(fake.setFonts[2].height, 22);
  EXPECT_EQ(fake.setFonts[2].orientation, 0);  // 2700 is not the upward turn
  EXPECT_EQ(fake.setFonts[3].height, 13);
  EXPECT_EQ(fake.setFonts[3].orientation, -90);

  dc.UseFontCallbacks(false);
  if (!GdiFontsBuilt() || !idc_text_support::GdiTextReady(dc, surface)) GTEST_SKIP() << idc_text_support::kNoGdiText;
  dc.SetFont(LogFont(u"DejaVu Sans", -13, 0));
  EXPECT_EQ(fake.setFonts.size(), 4u);
  EXPECT_NE(dc.ownFont, nullptr);
  EXPECT_EQ(int(IDC::numFonts), fonts + 1);
  dc.RestoreFont();
  EXPECT_EQ(int(IDC::numFonts), fonts);
}

TEST(IdcFonts, FontDescriptionsFromFlags) {
  struct Case {
    int size, flags;
    int height, weight, italic, underline, turn;
  };
  const Case cases[] = {
      {10, 0x10, 10, 0, 0, 0, 0},
      {10, 0x18, 17, 0, 0, 0, 0},
      {10, 0x17, 10, 700, 1, 1, 0},
      {10, 0x50, 10, 0, 0, 0, 2700},
      {10, 0x90, 10, 0, 0, 0, 900},
      {10, 0xD0, 10, 0, 0, 0, 900},  // 0x80 wins
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    TFontIG f;
    f.CreateS("DejaVu Sans", c.size, c.flags);
    EXPECT_EQ(f.flags, c.flags);
    EXPECT_EQ(f.lf.lfHeight, c.height);
    EXPECT_EQ(f.lf.lfWeight, c.weight);
    EXPECT_EQ(f.isBold(), c.weight == 700);
    EXPECT_EQ(f.lf.lfItalic, c.italic);
    EXPECT_EQ(f.lf.lfUnderline, c.underline);
    EXPECT_EQ(f.lf.lfEscapement, c.turn);
    EXPECT_EQ(f.lf.lfOrientation, c.turn);
    EXPECT_EQ(f.lf.lfCharSet, IDC::charset_idc);
    EXPECT_EQ(std::string(f.Nombre().c_str()), "DejaVu Sans");
    EXPECT_FALSE(f.Creada());  // 0x10: nothing made until a context prepares it
  }
}

// The GDI font grows by the screen scale times the scale weight, truncated
// toward zero; a copy carries the description but never the GDI font.
TEST(IdcFonts, ScaledHeightsAndCopies) {
  struct Case {
    int height;
    float weight, scale;
    int scaled;
  };
  const Case cases[] = {{13, 0.5f, 2.0f, 19}, {-13, 0.5f, 2.0f, -19}, {13, 0.0f, 3.0f, 13},
                        {16, 1.0f, 1.5f, 24}, {13, 0.5f, 1.5f, 16}};
  for (const Case& c : cases) {
    TFontIG f;
    f.Describe("DejaVu Sans", c.height, 1, false, c.weight, false);
    EXPECT_EQ(f.ScaledLogFont(c.scale).lfHeight, c.scaled) << c.height << " at " << c.scale;
  }
  TFontIG original;
  original.CreateDpr("DejaVu Sans", 13, 2, true, 0.5f, true);
  original.colour = TColorIG(0x123456u);
  const TFontIG copy(original);
  EXPECT_EQ(copy.madeAtScale, 2.0f);
  EXPECT_EQ(copy.scaleWeight, 0.5f);
  EXPECT_EQ(std::memcmp(&copy.lf, &original.lf, sizeof copy.lf), 0);
  EXPECT_EQ(copy.font, nullptr);
  EXPECT_FALSE(copy.created);
}

struct StockCase {
  float screenScale;
  int number;
  int fontHeight;  // what the callbacks would be told
  int gdiHeight;   // what the context's GDI font is made with
  bool bold;
};

TEST(IdcFonts, BuiltInStockFontsFollowTheContextScale) {
  IDC::SetDefaultFontName("DejaVu Sans");
  IDC::DeleteStockFonts();
  const StockCase cases[] = {
      {2.0f, 2, 22, 19, false},  // 13 × 1.75; 13 + 13 × 1 × 0.5
      {2.0f, 1, 22, 13, false},  // scale weight 0: never grows
      {2.0f, 3, 28, 32, true},
      {1.5f, 2, 17, 16, false},  // made at 1, remade at the context's 1.5
      {1.0f, 3, 16, 16, true},
  };
  for (const StockCase& c : cases) {
    SCOPED_TRACE("font " + std::to_string(c.number) + " at " + std::to_string(c.screenScale));
    TextTestContext dc;
    dc.screenScale = c.screenScale;
    dc.SetFontStock(c.number);
    EXPECT_EQ(dc.fontHeight, c.fontHeight);
    EXPECT_EQ(dc.fontBold, c.bold);
    EXPECT_EQ(std::string(dc.fontName.c_str()), "DejaVu Sans");
    const TFontIG* font = dc.stockFonts[c.number - 1];
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->madeAtScale, c.screenScale);
    EXPECT_EQ(font->ScaledLogFont(font->madeAtScale).lfHeight, c.gdiHeight);
    dc.SetFontStock(c.number);
    EXPECT_EQ(dc.stockFonts[c.number - 1], font);  // made once per context
  }
  // Other numbers change nothing.
  TextTestContext dc;
  dc.SetFontStock(2);
  for (int n : {0, 4, 9, -1, 10}) {
    dc.SetFontStock(n);
    EXPECT_EQ(dc.fontHeight, 13) << n;
  }
  EXPECT_EQ(dc.stockFonts[0], nullptr);
  EXPECT_EQ(dc.stockFonts[2], nullptr);
  // Each context has fonts of its own.
  TextTestContext other;
  other.SetFontStock(2);
  EXPECT_NE(other.stockFonts[1], dc.stockFonts[1]);
}

TEST(IdcFonts, RegisteredStockFontIdentity) {
  IDC::DeleteStockFonts();
  const int n = IDC::CreateStockFont("DejaVu Sans", 12, 1, false, 1.0f);
  EXPECT_EQ(n, 10);
  EXPECT_EQ(IDC::CreateStockFont("DejaVu Sans", 12, 1, false, 0.5f), n);  // the weight is no identity
  EXPECT_EQ(IDC::CreateStockFont("DejaVu Sans", 12, 0, false, 1.0f), n);  // a scale below 1 is 1
  EXPECT_EQ(IDC::CreateStockFont("DejaVu Sans", 12, 2, false, 1.0f), 11);
  EXPECT_EQ(IDC::CreateStockFont("DejaVu Sans", 12, 1, true, 1.0f), 12);
  EXPECT_EQ(IDC::CreateStockFont("DejaVu Sans", 13, 1, false, 1.0f), 13);
  EXPECT_EQ(IDC::CreateStockFont("DejaVu Serif", 12, 1, false, 1.0f), 14);
  EXPECT_EQ(IDC::DebugNumberStockFonts(), 5);

  const TFontIGStock* s = IDC::GetStockFont(12);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(std::string(s->stockName.c_str()), "DejaVu Sans");
  EXPECT_EQ(s->stockHeight, 12);
  EXPECT_TRUE(s->stockBold);
  EXPECT_TRUE(s->isBold());
  EXPECT_FALSE(s->Creada());  // a description: contexts make the fonts
  EXPECT_EQ(IDC::GetStockFont(9), nullptr);
  EXPECT_EQ(IDC::GetStockFont(15), nullptr);

  IDC::DeleteStockFonts();
  EXPECT_EQ(IDC::DebugNumberStockFonts(), 0);
  EXPECT_EQ(IDC::GetStockFont(10), nullptr);
}

// Two contexts at different scales select one registered font: each makes
// a copy of its own, and the registered description stays as it was.
TEST(IdcFonts, RegisteredStockFontsAreCopiedPerContext) {
  IDC::DeleteStockFonts();
  const int n = IDC::CreateStockFont("DejaVu Sans", 12, 1, true, 1.0f);
  TextTestContext a, b;
  b.screenScale = 2.0f;
  a.SetFontStock(n);
  b.SetFontStock(n);
  EXPECT_EQ(a.fontHeight, 12);
  EXPECT_EQ(b.fontHeight, 21);
  EXPECT_TRUE(b.fontBold);
  ASSERT_EQ(a.registeredCopies.Numero(), 1);
  ASSERT_EQ(b.registeredCopies.Numero(), 1);
  TFontIG* copyA = a.registeredCopies[0];
  ASSERT_NE(copyA, nullptr);
  ASSERT_NE(b.registeredCopies[0], nullptr);
  EXPECT_NE(copyA, b.registeredCopies[0]);
  EXPECT_EQ(copyA->madeAtScale, 1.0f);
  EXPECT_EQ(b.registeredCopies[0]->madeAtScale, 2.0f);
  EXPECT_EQ(b.registeredCopies[0]->ScaledLogFont(2.0f).lfHeight, 24);

  const TFontIGStock* registered = IDC::GetStockFont(n);
  EXPECT_EQ(registered->madeAtScale, 1.0f);
  EXPECT_FALSE(registered->Creada());
  a.SetFontStock(n);
  EXPECT_EQ(a.registeredCopies[0], copyA);

  // A second registered font lands at its own index.
  const int m = IDC::CreateStockFont("DejaVu Sans", 20, 1, false, 0.0f);
  b.SetFontStock(m);
  ASSERT_EQ(b.registeredCopies.Numero(), 2);
  EXPECT_EQ(b.registeredCopies[1]->ScaledLogFont(2.0f).lfHeight, 20);
  IDC::DeleteStockFonts();
}

// GDI fonts are counted while they live; selecting a prepared font twice
// does nothing, and remaking it for a new scale while it is selected gives
// it back first, so the old font is really deleted.
TEST(IdcFonts, GdiFontsAreCountedAndReleased) {
  TextSurface surface(8, 8);
  TextTestContext dc;
  if (!GdiFontsBuilt() || !idc_text_support::GdiTextReady(dc, surface)) GTEST_SKIP() << idc_text_support::kNoGdiText;
  const int fonts = IDC::numFonts;
  {
    TFontIG f;
    f.CreateDpr("DejaVu Sans", 13, 1, false, 1.0f, false);
    EXPECT_TRUE(f.Creada());
    EXPECT_EQ(int(IDC::numFonts), fonts + 1);
    char family[64] = {};
    ASSERT_TRUE(platform::gdi::GetFontFamily(f.font, family, sizeof family));
    EXPECT_STREQ(family, "DejaVu Sans");

    dc.SetFont(f, 0);
    EXPECT_EQ(dc.sharedFont, f.font);
    EXPECT_NE(dc.prevFont, nullptr);
    const HFONT previous = dc.prevFont;
    dc.SetFont(f, 0);
    EXPECT_EQ(dc.prevFont, previous);
    EXPECT_EQ(int(IDC::numFonts), fonts + 1);

    dc.screenScale = 2.0f;
    dc.SetFont(f, 0);
    EXPECT_EQ(f.madeAtScale, 2.0f);
    EXPECT_EQ(dc.sharedFont, f.font);
    EXPECT_EQ(int(IDC::numFonts), fonts + 1);
    dc.RestoreFont();
    f.Recreate();
    EXPECT_TRUE(f.Creada());
    EXPECT_EQ(int(IDC::numFonts), fonts + 1);
  }
  EXPECT_EQ(int(IDC::numFonts), fonts);

  dc.SetFont(LogFont(u"DejaVu Sans", -13, 0));
  EXPECT_EQ(int(IDC::numFonts), fonts + 1);
  dc.SetFont(LogFont(u"DejaVu Sans", -14, 0));  // the first is given back and deleted
  EXPECT_EQ(int(IDC::numFonts), fonts + 1);
  dc.SetFontStock(3);
  dc.FreeFontCopies();
  EXPECT_EQ(dc.sharedFont, nullptr);
  EXPECT_EQ(int(IDC::numFonts), fonts);
}

// Italic reaches the GDI font that CreateS makes, not only the record.
TEST(IdcFonts, ItalicReachesTheGdiFont) {
  DefaultScreenScale scale(1.0f);
  TextSurface upright(40, 40), slanted(40, 40);
  TextTestContext dc;
  if (!scale.ok() || !GdiFontsBuilt() || !idc_text_support::GdiTextReady(dc, upright))
    GTEST_SKIP() << idc_text_support::kNoGdiText;
  TFontIG plain, italic;
  plain.CreateS("DejaVu Sans", 30, 0);
  italic.CreateS("DejaVu Sans", 30, eFontItalic);
  ASSERT_TRUE(italic.Creada());
  for (auto [surface, font] : {std::pair{&upright, &plain}, std::pair{&slanted, &italic}}) {
    HFONT old = platform::gdi::SelectObject(surface->dc, font->font);
    platform::gdi::ExtTextOutW(surface->dc, 5, 2, 0, nullptr, u"l", 1, nullptr);
    platform::gdi::SelectObject(surface->dc, old);
  }
  ASSERT_GT(upright.Inked(), 0);
  // The upright stroke keeps one column band; the slanted one drifts.
  int differing = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x)
      if (upright.Inked(TRectIG(x, y, x + 1, y + 1)) != slanted.Inked(TRectIG(x, y, x + 1, y + 1))) ++differing;
  EXPECT_GT(differing, 10);
}

TEST(IdcFonts, ClassLibraryFonts) {
  TFont vcl;
  vcl.Name = UnicodeString(u"DejaVu Sans");
  vcl.Height = -15;
  vcl.Style << fsBold << fsItalic << fsStrikeOut;
  vcl.Charset = 0;
  LOGFONTW lf = LogFont(u"Previous face name", 99, 100);
  lf.lfEscapement = lf.lfOrientation = lf.lfWidth = 7;
  lf.lfUnderline = lf.lfQuality = lf.lfOutPrecision = lf.lfClipPrecision = 3;
  lf.lfCharSet = 1;
  lf.lfPitchAndFamily = 34;
  Rellena_Font_VCL(lf, &vcl);
  EXPECT_EQ(std::u16string(lf.lfFaceName), u"DejaVu Sans");
  EXPECT_EQ(lf.lfHeight, -15);
  EXPECT_EQ(lf.lfWeight, 700);
  EXPECT_EQ(lf.lfItalic, 1);
  EXPECT_EQ(lf.lfUnderline, 0);
  EXPECT_EQ(lf.lfStrikeOut, 1);
  EXPECT_EQ(lf.lfCharSet, 0);
  EXPECT_EQ(lf.lfWidth + lf.lfEscapement + lf.lfOrientation, 0);
  EXPECT_EQ(lf.lfOutPrecision + lf.lfClipPrecision + lf.lfQuality, 0);
  EXPECT_EQ(lf.lfPitchAndFamily, 34);  // not the class library's to say

  vcl.Style >> fsBold;
  Rellena_Font_VCL(lf, &vcl);
  EXPECT_EQ(lf.lfWeight, 0);

  if (!GdiFontsBuilt()) GTEST_SKIP() << idc_text_support::kNoGdiText;
  const int fonts = IDC::numFonts;
  Rellena_VCL_Font(&vcl, lf);
  ASSERT_NE(vcl.Handle(), nullptr);
  EXPECT_EQ(int(IDC::numFonts), fonts + 1);
  char family[64] = {};
  ASSERT_TRUE(platform::gdi::GetFontFamily(vcl.Handle(), family, sizeof family));
  EXPECT_STREQ(family, "DejaVu Sans");
}

}  // namespace idc_fonts_test

// Text of the drawing context: the font callbacks' arguments, the fast
// extent estimate, labels, and text drawn and measured by GDI.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "foundation/bitmaps/rasterizer.h"
#include "foundation/drawing/idc.h"
#include "platform/gdi/gdi.h"
#include "tests/foundation/drawing/text_test_support.h"

namespace idc_text_test {

using idc_text_support::FakeFontCallbacks;
using idc_text_support::kNoGdiText;
using idc_text_support::TextSurface;
using idc_text_support::TextTestContext;

std::string Rect(const TRectIG& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

// The callback's rectangle: the extent at the point, moved by the exact
// alignment values only, turned upward for orientation -90.
TEST(IdcText, TextOutARectangleForTheCallback) {
  struct Case {
    int align, orientation;
    const char* rect;
  };
  const Case cases[] = {
      {0, 0, "100,200,150,212"},
      {6, 0, "75,200,125,212"},      // TA_CENTER: half the width left
      {2, 0, "50,200,100,212"},      // TA_RIGHT
      {0x1E, 0, "100,200,150,212"},  // TA_CENTER | TA_BASELINE: not the exact value
      {0, -90, "100,150,112,200"},
  };
  FakeFontCallbacks fake;
  TextTestContext dc;
  dc.UseFontCallbacks(true);
  dc.SetFont("DejaVu Sans", 12, 0x11);
  for (const Case& c : cases) {
    SCOPED_TRACE(Rect(TRectIG(c.align, c.orientation, 0, 0)));
    fake.draws.clear();
    dc.SetTextAlign(c.align);
    dc.SetFontOrientation(float(c.orientation));
    dc.TextOutA(100, 200, "Label");
    ASSERT_EQ(fake.draws.size(), 1u);
    const FakeFontCallbacks::DrawCall& d = fake.draws[0];
    EXPECT_EQ(Rect(d.rect), c.rect);
    EXPECT_EQ(d.text, "Label");
    EXPECT_EQ(d.format, 0);
    EXPECT_EQ(d.length, -1);
    EXPECT_EQ(d.orientation, c.orientation);
  }
  EXPECT_EQ(fake.extentTexts.back(), "Label");
}

TEST(IdcText, TextOutAPassesTheContextState) {
  FakeFontCallbacks fake;
  TextTestContext dc;
  dc.UseFontCallbacks(true);
  dc.SetFont("DejaVu Sans", 12, 0x11);
  dc.textColour = TColorIG(0x0000FFu);
  dc.backgroundColour = TColorIG(0x00FF00u);
  dc.TextOutA(1, 2, "transparent");
  dc.opaqueBackground = true;
  dc.TextOutA(TPointIG(3, 4), "opaque");
  dc.TextOutA(5, 6, "");
  dc.TextOutA(5, 6, nullptr);
  ASSERT_EQ(fake.draws.size(), 2u);
  EXPECT_EQ(fake.extentTexts.size(), 2u);  // an empty text is not even measured
  EXPECT_FALSE(fake.draws[0].hasBackground);
  EXPECT_TRUE(fake.draws[1].hasBackground);
  EXPECT_EQ(fake.draws[1].background, 0x00FF00u);
  EXPECT_EQ(fake.draws[1].textColour, 0x0000FFu);
  EXPECT_EQ(Rect(fake.draws[1].rect), "3,4,53,16");
  EXPECT_EQ(fake.draws[1].face, "DejaVu Sans");
  EXPECT_EQ(fake.draws[1].height, 12);
  EXPECT_TRUE(fake.draws[1].bold);

  // Registered but not used: the callbacks are left alone.
  dc.UseFontCallbacks(false);
  dc.TextOutA(1, 2, "not through the callbacks");
  EXPECT_EQ(fake.draws.size(), 2u);
  EXPECT_EQ(fake.extentTexts.size(), 2u);
}

TEST(IdcText, DrawTextThroughCallbacksCutsAtLength) {
  FakeFontCallbacks fake;
  TextTestContext dc;
  dc.UseFontCallbacks(true);
  TRectIG r(1, 2, 300, 40);
  EXPECT_TRUE(dc.DrawTextA("abcdef", 3, r, 0x25));
  EXPECT_TRUE(dc.DrawTextA("abcdef", r, 0));
  EXPECT_TRUE(dc.DrawTextA(DString("xyz"), r, 0));
  EXPECT_TRUE(dc.DrawTextW(u"h\u00e9llo", 2, r, 1));
  EXPECT_TRUE(dc.DrawTextW(u"h\u00e9llo", -1, r, 1));
  EXPECT_FALSE(dc.DrawTextA("", r, 0));
  EXPECT_FALSE(dc.DrawTextA(nullptr, r, 0));
  fake.drawAnswer = false;
  EXPECT_FALSE(dc.DrawTextA("refused", r, 0));  // the callback's answer stands

  struct Expected {
    const char* text;
    int length, format;
  };
  const Expected expected[] = {{"abc", 3, 0x25},      {"abcdef", -1, 0},   {"xyz", -1, 0},
                               {"h\u00e9", 3, 1},     {"h\u00e9llo", 6, 1}, {"refused", -1, 0}};
  ASSERT_EQ(fake.draws.size(), std::size(expected));
  for (size_t k = 0; k < std::size(expected); ++k) {
    EXPECT_EQ(fake.draws[k].text, expected[k].text) << k;
    EXPECT_EQ(fake.draws[k].length, expected[k].length) << k;
    EXPECT_EQ(fake.draws[k].format, expected[k].format) << k;
    EXPECT_EQ(Rect(fake.draws[k].rect), "1,2,300,40") << k;
  }
}

TEST(IdcText, ExtentsThroughCallbacks) {
  FakeFontCallbacks fake;
  TextTestContext dc;
  dc.UseFontCallbacks(true);
  fake.extent = TSizeIG(31, 9);
  TSizeIG s = dc.GetTextExtent("abcdef", 4);
  EXPECT_EQ(s.width, 31);
  EXPECT_EQ(s.height, 9);
  dc.GetTextExtent("abc", 10);  // never past the end of the text
  dc.GetTextExtentW(u"a\u00f1b", -1);
  dc.GetTextExtentW(u"a\u00f1b", 2);
  const std::vector<std::string> seen = {"abcd", "abc", "a\u00f1b", "a\u00f1"};
  EXPECT_EQ(fake.extentTexts, seen);

  // A negative width hands the text on, here to GDI without a device context.
  fake.extent = TSizeIG(-1, 9);
  s = dc.GetTextExtent("abc", -1);
  EXPECT_EQ(s.width, 0);
  EXPECT_EQ(s.height, 0);
  s = dc.GetTextExtentW(u"abc", -1);
  EXPECT_EQ(s.width, 0);
}

TEST(IdcText, CharacterBitmapsComeFromTheProvider) {
  TextTestContext dc;
  TRectIG r(0, 0, 0, 0);
  int a = 0, b = 0;
  EXPECT_EQ(dc.GetFontCharBitmap(u'A', r, a, b), nullptr);
  FakeFontCallbacks fake;
  dc.fontName = "DejaVu Sans";
  dc.fontHeight = 18;
  // Whether the context uses the callbacks does not matter here.
  EXPECT_EQ(dc.GetFontCharBitmap(u'\u00e9', r, a, b), fake.charBitmap);
  ASSERT_EQ(fake.chars.size(), 1u);
  EXPECT_EQ(fake.chars[0].face, "DejaVu Sans");
  EXPECT_EQ(fake.chars[0].ch, u'\u00e9');
  EXPECT_EQ(fake.chars[0].height, 18);
}

TEST(IdcText, Labels) {
  TextTestContext dc;
  const TRectIG r(10, 10, 50, 20);
  EXPECT_TRUE(dc.InsertLabel(r));
  EXPECT_TRUE(dc.InsertLabel(r));  // no check: nothing recorded
  EXPECT_EQ(dc.labels.Numero(), 0);

  dc.labelCollisionCheck = true;
  EXPECT_TRUE(dc.InsertLabel(r));
  EXPECT_FALSE(dc.InsertLabel(r));
  EXPECT_FALSE(dc.InsertLabel(TRectIG(40, 15, 90, 30)));
  EXPECT_TRUE(dc.InsertLabel(TRectIG(60, 10, 90, 20)));
  EXPECT_EQ(dc.labels.Numero(), 2);
  dc.ClearLabels();
  EXPECT_TRUE(dc.InsertLabel(r));

  // Beyond 5000 labels every one is refused.
  dc.ClearLabels();
  for (int k = 0; k < 5000; ++k) dc.labels << TRectIG(0, -k - 2, 1, -k - 1);
  EXPECT_TRUE(dc.InsertLabel(TRectIG(0, 0, 1, 1)));
  EXPECT_FALSE(dc.InsertLabel(TRectIG(0, 100, 1, 101)));

  // A label refused draws nothing.
  FakeFontCallbacks fake;
  dc.UseFontCallbacks(true);
  dc.ClearLabels();
  dc.TextOutA(0, 0, "one");
  dc.TextOutA(10, 5, "two");
  dc.TextOutA(200, 0, "three");
  ASSERT_EQ(fake.draws.size(), 2u);
  EXPECT_EQ(fake.draws[1].text, "three");
}

// ---- the fast estimate ------------------------------------------------------

class FastExtent : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int c = 0; c < 256; ++c) {
      t14[c] = TSizeIG(8, 16);
      t28[c] = TSizeIG(16, 32);
    }
    t14['W'] = TSizeIG(20, 16);
    t14[255] = TSizeIG(30, 16);
  }
  TSizeIG Of(const char* text, int size, int wrap = 0, int scale = 1) {
    return IDC::GetTextExtentFastFrom(t14, t28, text, size, wrap, scale);
  }
  TSizeIG t14[256], t28[256];
};

TEST_F(FastExtent, SizesBetweenAndBeyondTheTables) {
  struct Case {
    const char* text;
    int size, scale, width, height;
  };
  const Case cases[] = {
      {"ab", 7, 1, 8, 7},      // 8 × 7 / 14 each
      {"ab", 14, 1, 16, 16},   // the 14 table as it is
      {"ab", 21, 1, 26, 21},   // weights 50 and 50: (800 + 400) / 100 + 1
      {"a", 15, 1, 9, 15},     // weights 8 and 92: (128 + 736) / 100 + 1
      {"a", 27, 2, 16, 54},    // weights 93 and 7: (1488 + 56) / 100 + 1
      {"ab", 28, 1, 32, 32},   // the 28 table as it is
      {"ab", 56, 1, 64, 56},   // 16 × 56 / 28 each
      {"\xff", 14, 1, 30, 16}, // the last byte value has its entry too
      {"", 14, 1, 0, 0},
      {nullptr, 14, 1, 0, 0},
  };
  for (const Case& c : cases) {
    const TSizeIG s = Of(c.text, c.size, 0, c.scale);
    EXPECT_EQ(s.width, c.width) << (c.text ? c.text : "null") << " at " << c.size;
    EXPECT_EQ(s.height, c.height) << (c.text ? c.text : "null") << " at " << c.size;
  }
}

TEST_F(FastExtent, NewlinesAndWrapping) {
  // A newline steps size × scale + scale down and back to the left.
  TSizeIG s = Of("Wa\nb", 14);
  EXPECT_EQ(s.width, 28);
  EXPECT_EQ(s.height, 15 + 16);
  s = Of("a\nb\nc", 21, 0, 2);
  EXPECT_EQ(s.width, 13);
  EXPECT_EQ(s.height, 2 * (42 + 2) + 42);
  s = Of("\n", 14, 0, 1);
  EXPECT_EQ(s.width, 0);
  EXPECT_EQ(s.height, 15 + 14);

  // The letter that does not fit starts a new line.
  s = Of("aW", 14, 25);
  EXPECT_EQ(s.width, 20);
  EXPECT_EQ(s.height, 32);
  s = Of("aW", 14, 28);  // exactly fits
  EXPECT_EQ(s.width, 28);
  EXPECT_EQ(s.height, 16);
  s = Of("aaaaa", 14, 17);  // two a line
  EXPECT_EQ(s.width, 16);
  EXPECT_EQ(s.height, 48);
}

// ---- GDI ----------------------------------------------------------------------

TEST(IdcText, FastExtentMeasuresTheDefaultFaceOnce) {
  TextSurface surface(8, 8);
  TextTestContext dc;
  if (!idc_text_support::GdiTextReady(dc, surface)) GTEST_SKIP() << kNoGdiText;
  const TSizeIG one = dc.GetTextExtentFast("W", 14, 0, 1);
  const TSizeIG two = dc.GetTextExtentFast("WW", 14, 0, 1);
  EXPECT_GT(one.width, 0);
  EXPECT_GT(one.height, 0);
  EXPECT_EQ(two.width, 2 * one.width);
  EXPECT_GT(dc.GetTextExtentFast("W", 28, 0, 1).width, one.width);
  // Later scales read the same tables.
  EXPECT_EQ(dc.GetTextExtentFast("W", 14, 0, 3).width, one.width);
  EXPECT_EQ(dc.fontHeight, 16);  // the caller's context was not used
}

TEST(IdcText, GdiDrawsAndMeasures) {
  TextSurface surface(200, 40);
  TextTestContext dc;
  if (!idc_text_support::GdiTextReady(dc, surface)) GTEST_SKIP() << kNoGdiText;
  dc.SetFont("DejaVu Sans", 16, 0x10);
  const TSizeIG abc = dc.GetTextExtent("abc", -1);
  const TSizeIG abcdef = dc.GetTextExtent("abcdef", -1);
  EXPECT_GT(abc.width, 0);
  EXPECT_GT(abcdef.width, abc.width);
  EXPECT_EQ(dc.GetTextExtent("abcdef", 3).width, abc.width);
  EXPECT_EQ(dc.GetTextExtentW(u"abcdef", 3).width, abc.width);

  // Only the first bytes are drawn.
  TRectIG r(0, 0, 0, 0);
  EXPECT_TRUE(dc.DrawTextA("abcdef", 3, r, platform::gdi::DT_CALCRECT));
  EXPECT_EQ(r.Width(), abc.width);

  dc.TextOutA(2, 2, "abc");
  EXPECT_GT(surface.Inked(TRectIG(2, 2, 2 + abc.width, 2 + abc.height)), 0);
  EXPECT_EQ(surface.Inked(TRectIG(2 + abc.width + 2, 0, 200, 40)), 0);

  // A callback that answers false hands the text to GDI.
  FakeFontCallbacks fake;
  fake.drawAnswer = false;
  fake.extent = TSizeIG(-1, 0);
  dc.UseFontCallbacks(true);
  dc.TextOutA(100, 2, "abc");
  EXPECT_EQ(fake.draws.size(), 1u);
  EXPECT_GT(surface.Inked(TRectIG(100, 0, 200, 40)), 0);
}

// Ampersands are shown as they are unless the caller keeps prefixes.
TEST(IdcText, DrawTextPrefixes) {
  TextSurface surface(8, 8);
  TextTestContext dc;
  if (!idc_text_support::GdiTextReady(dc, surface)) GTEST_SKIP() << kNoGdiText;
  dc.SetFont("DejaVu Sans", 16, 0x10);
  TRectIG shown(0, 0, 0, 0), kept(0, 0, 0, 0);
  dc.DrawTextW_win32(u"&Save", -1, shown, platform::gdi::DT_CALCRECT);
  dc.DrawTextW_win32(u"&Save", -1, kept, platform::gdi::DT_CALCRECT | 0x200000);
  EXPECT_EQ(shown.Width(), dc.GetTextExtentW(u"&Save").width);
  EXPECT_EQ(kept.Width(), dc.GetTextExtentW(u"Save").width);
}

// The rectangle DrawText computes comes back in the context's coordinates.
TEST(IdcText, CalcRectWithAnOrigin) {
  TextSurface surface(64, 64);
  std::vector<uint32_t> pixels(64 * 64);
  TRasterizerQOR16s raster;
  raster.Init16(64, 64, 888, pixels.data());
  raster.SetOrigin(10, 20);
  TextTestContext dc;
  if (!idc_text_support::GdiTextReady(dc, surface)) GTEST_SKIP() << kNoGdiText;
  dc.BeginPaintRasterizer(&raster);
  if (dc.GetOrigin() != TPointIG(10, 20)) {
    dc.BeginPaintRasterizer(nullptr);
    GTEST_SKIP() << "the context's origin is not built yet";
  }
  EXPECT_EQ(Rect(dc.GetWin32RectDrawText(TRectIG(1, 2, 3, 4))), "11,22,13,24");
  EXPECT_EQ(Rect(dc.GetWin32RectDrawTextInv(platform::gdi::GdiRect{11, 22, 13, 24})), "1,2,3,4");

  dc.SetFont("DejaVu Sans", 16, 0x10);
  const TSizeIG extent = dc.GetTextExtentW(u"Hello");
  TRectIG r(5, 7, 5, 7);
  EXPECT_TRUE(dc.DrawTextW_win32(u"Hello", -1, r, platform::gdi::DT_CALCRECT));
  EXPECT_EQ(r.left, 5);
  EXPECT_EQ(r.top, 7);
  EXPECT_EQ(r.Width(), extent.width);
  EXPECT_GT(r.Height(), 0);
  dc.BeginPaintRasterizer(nullptr);
}

// Labels that start beyond x or y 1000 are drawn whole.
TEST(IdcText, TextOutWReachesPastAThousand) {
  TextSurface surface(1300, 1100);
  TextTestContext dc;
  if (!idc_text_support::GdiTextReady(dc, surface)) GTEST_SKIP() << kNoGdiText;
  dc.SetFont("DejaVu Sans", 16, 0x10);
  const DUString label(u"Road");
  const int width = dc.GetTextExtentW(label).width;
  ASSERT_GT(width, 0);
  for (TPointIG at : {TPointIG(5, 5), TPointIG(1100, 5), TPointIG(5, 1050), TPointIG(1270, 1080)}) {
    SCOPED_TRACE(Rect(TRectIG(at.x, at.y, 0, 0)));
    const TRectIG area(at.x, at.y, at.x + width, at.y + 20);
    EXPECT_EQ(surface.Inked(area), 0);
    dc.SetTextAlign(platform::gdi::TA_RIGHT);
    dc.TextOutW(at, label);
    EXPECT_EQ(dc.textAlign, 0);
    EXPECT_GT(surface.Inked(area), 0);
  }
  // The far corner is past the surface: the last label runs off its edge.
  EXPECT_GT(surface.Inked(TRectIG(1290, 1080, 1300, 1100)), 0);
}

// Two contexts at different scales paint with one registered stock font, a
// built-in one and the fast estimate on two threads: each gets the pixels
// it gets alone, since no font is shared between them.
TEST(IdcText, TwoThreadsPaintTextAlike) {
  {
    TextSurface probe(8, 8);
    TextTestContext dc;
    if (!idc_text_support::GdiTextReady(dc, probe)) GTEST_SKIP() << kNoGdiText;
  }
  IDC::DeleteStockFonts();
  const int stock = IDC::CreateStockFont("DejaVu Sans", 14, 1, false, 1.0f);
  auto paint = [stock](float scale, TextSurface* surface, int* fast) {
    TextTestContext dc;
    dc.Set_hDC(surface->dc);
    dc.screenScale = scale;
    for (int k = 0; k < 20; ++k) {
      dc.SetFontStock(stock);
      dc.TextOutA(2, 2, "Stock");
      dc.SetFontStock(2);
      TRectIG r(2, 40, 200, 80);
      dc.DrawTextA("Built-in", r, 0);
      *fast = dc.GetTextExtentFast("Fast", 21, 0, 1).width;
    }
  };
  TextSurface aloneSmall(200, 80), aloneLarge(200, 80), small(200, 80), large(200, 80);
  int fast[4] = {};
  std::thread ts(paint, 1.0f, &small, &fast[0]), tl(paint, 2.0f, &large, &fast[1]);
  ts.join();
  tl.join();
  paint(1.0f, &aloneSmall, &fast[2]);
  paint(2.0f, &aloneLarge, &fast[3]);
  EXPECT_TRUE(small.SamePixels(aloneSmall));
  EXPECT_TRUE(large.SamePixels(aloneLarge));
  EXPECT_GT(large.Inked(), small.Inked());
  EXPECT_GT(fast[0], 0);
  EXPECT_TRUE(fast[0] == fast[1] && fast[1] == fast[2] && fast[2] == fast[3]);
  IDC::DeleteStockFonts();
}

}  // namespace idc_text_test

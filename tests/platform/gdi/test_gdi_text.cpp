#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "gdi_canvas.h"
#include "tests/qt_app.h"

using namespace gdi_test;

namespace text_test {

LOGFONTW Face(const char16_t* face, int height, int weight = 400) {
  LOGFONTW lf{};
  lf.lfHeight = height;
  lf.lfWeight = weight;
  for (int i = 0; face[i] && i < 31; ++i) lf.lfFaceName[i] = face[i];
  return lf;
}

// A context with a DejaVu Sans font of the height asked, selected.
struct FontCanvas : Canvas {
  HFONT font = nullptr;
  FontCanvas(int w, int h, const LOGFONTW& lf) : Canvas(w, h) {
    font = CreateFontIndirectW(&lf);
    SelectObject(dc, font);
  }
  ~FontCanvas() {
    SelectObject(dc, DefaultFont());
    DeleteObject(font);
  }
  GdiSize Extent(const std::u16string& s) {
    GdiSize size;
    GetTextExtentPointW(dc, s.data(), int(s.size()), &size);
    return size;
  }
};

// The box of the pixels that are not white; empty when there are none.
QRect Inked(const Canvas& c) {
  QRect box;
  for (int y = 0; y < c.h; ++y)
    for (int x = 0; x < c.w; ++x)
      if (c.Rgb(x, y) != 0xFFFFFF) box |= QRect(x, y, 1, 1);
  return box;
}

TEST(GdiText, FontsAndTheirFaces) {
  vornalis_test::GuiApp();
  char family[64];
  const LOGFONTW dejavu = Face(u"DejaVu Sans", -16);
  HFONT font = CreateFontIndirectW(&dejavu);
  ASSERT_NE(font, nullptr);
  ASSERT_TRUE(GetFontFamily(font, family, sizeof family));
  EXPECT_STREQ(family, "DejaVu Sans");
  ASSERT_TRUE(GetFontFamily(DefaultFont(), family, sizeof family));
  EXPECT_STREQ(family, "DejaVu Sans") << "the default font of a context";
  EXPECT_FALSE(GetFontFamily(font, family, 4)) << "too small a buffer";
  const LOGFONTW missing = Face(u"No Such Face At All", -16);
  HFONT fallback = CreateFontIndirectW(&missing);
  ASSERT_TRUE(GetFontFamily(fallback, family, sizeof family));
  EXPECT_STRNE(family, "") << "fontconfig finds a face";
  EXPECT_EQ(CreateFontIndirectW(nullptr), nullptr);
  DeleteObject(font);
  DeleteObject(fallback);
}

TEST(GdiText, ExtentsAndMetrics) {
  vornalis_test::GuiApp();
  FontCanvas regular(4, 4, Face(u"DejaVu Sans", -16));
  FontCanvas bold(4, 4, Face(u"DejaVu Sans", -16, 700));
  FontCanvas big(4, 4, Face(u"DejaVu Sans", -32));
  const GdiSize shortText = regular.Extent(u"Track"), longText = regular.Extent(u"Track log");
  EXPECT_GT(shortText.cx, 0);
  EXPECT_GT(longText.cx, shortText.cx);
  EXPECT_EQ(longText.cy, shortText.cy) << "one line, one height";
  EXPECT_GT(bold.Extent(u"Track log").cx, longText.cx);
  EXPECT_NEAR(big.Extent(u"Track log").cx, 2 * longText.cx, 4);
  EXPECT_EQ(regular.Extent(u"").cx, 0);

  TEXTMETRICW tm;
  ASSERT_TRUE(GetTextMetricsW(regular.dc, &tm));
  EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
  EXPECT_EQ(tm.tmHeight, shortText.cy);
  EXPECT_EQ(tm.tmInternalLeading, tm.tmHeight - 16) << "negative heights are character heights";
  EXPECT_GT(tm.tmAveCharWidth, 0);
  EXPECT_GE(tm.tmMaxCharWidth, tm.tmAveCharWidth);
  EXPECT_EQ(tm.tmWeight, 400);
  // A positive height is the cell's.
  FontCanvas cell(4, 4, Face(u"DejaVu Sans", 20));
  ASSERT_TRUE(GetTextMetricsW(cell.dc, &tm));
  EXPECT_NEAR(tm.tmHeight, 20, 1);
  // The default font is 16 pixels high.
  Canvas plain(4, 4);
  ASSERT_TRUE(GetTextMetricsW(plain.dc, &tm));
  EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 16);
}

TEST(GdiText, ExtTextOutPlacesTextByTheAlignment) {
  vornalis_test::GuiApp();
  const LOGFONTW lf = Face(u"DejaVu Sans", -16);
  const std::u16string text = u"Hi";
  FontCanvas measure(4, 4, lf);
  const GdiSize size = measure.Extent(text);
  struct Case {
    unsigned align;
    int left, top;  // where the text's cell starts, drawn at (40, 30)
  } cases[] = {
      {TA_LEFT | TA_TOP, 40, 30},
      {TA_RIGHT | TA_TOP, 40 - size.cx, 30},
      {TA_CENTER | TA_BOTTOM, 40 - size.cx / 2, 30 - size.cy},
  };
  for (const Case& c : cases) {
    FontCanvas canvas(80, 60, lf);
    SetBkMode(canvas.dc, TRANSPARENT);
    SetTextColor(canvas.dc, kRed);
    SetTextAlign(canvas.dc, c.align);
    ASSERT_TRUE(ExtTextOutW(canvas.dc, 40, 30, 0, nullptr, text.data(), int(text.size()), nullptr));
    const QRect ink = Inked(canvas);
    ASSERT_FALSE(ink.isEmpty()) << c.align;
    EXPECT_TRUE(QRect(c.left - 1, c.top, size.cx + 2, size.cy).contains(ink)) << c.align;
  }
  // Opaque mode: the whole cell takes the background colour.
  FontCanvas opaque(80, 60, lf);
  SetBkColor(opaque.dc, kGreen);
  ASSERT_TRUE(ExtTextOutW(opaque.dc, 10, 10, 0, nullptr, text.data(), int(text.size()), nullptr));
  EXPECT_EQ(Inked(opaque), QRect(10, 10, size.cx, size.cy));
  EXPECT_EQ(opaque.Rgb(10, 10), 0x00FF00u);
  // ETO_OPAQUE fills the rectangle; ETO_CLIPPED keeps the text inside it.
  FontCanvas clipped(80, 60, lf);
  SetBkMode(clipped.dc, TRANSPARENT);
  SetBkColor(clipped.dc, kGreen);
  const GdiRect r{10, 10, 14, 40};
  ASSERT_TRUE(ExtTextOutW(clipped.dc, 10, 10, ETO_OPAQUE | ETO_CLIPPED, &r, u"WWWW", 4, nullptr));
  EXPECT_EQ(Inked(clipped), QRect(10, 10, 4, 30));
  EXPECT_FALSE(ExtTextOutW(clipped.dc, 0, 0, 0, nullptr, nullptr, 3, nullptr));
}

TEST(GdiText, DrawTextFormats) {
  vornalis_test::GuiApp();
  FontCanvas canvas(200, 100, Face(u"DejaVu Sans", -16));
  const std::u16string text = u"one two three four five six";
  const GdiSize line = canvas.Extent(text);
  GdiRect r{0, 0, 80, 0};
  EXPECT_EQ(DrawTextW(canvas.dc, text.data(), int(text.size()), &r, DT_CALCRECT | DT_WORDBREAK), r.bottom);
  EXPECT_GE(r.bottom, 3 * line.cy) << "wrapped onto several lines";
  EXPECT_LE(r.right, 80);
  r = GdiRect{5, 5, 80, 0};
  EXPECT_EQ(DrawTextW(canvas.dc, text.data(), -1, &r, DT_CALCRECT | DT_SINGLELINE), line.cy);
  EXPECT_EQ(r.right, 5 + line.cx) << "no word break: one line";
  EXPECT_EQ(Inked(canvas), QRect()) << "CALCRECT draws nothing";

  // '&' marks a prefix and is not shown; "&&" is one '&'.
  r = GdiRect{};
  DrawTextW(canvas.dc, u"&File", -1, &r, DT_CALCRECT | DT_SINGLELINE);
  EXPECT_EQ(r.right, canvas.Extent(u"File").cx);
  r = GdiRect{};
  DrawTextW(canvas.dc, u"&File", -1, &r, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  EXPECT_EQ(r.right, canvas.Extent(u"&File").cx);
  r = GdiRect{};
  DrawTextW(canvas.dc, u"A&&B", -1, &r, DT_CALCRECT | DT_SINGLELINE);
  EXPECT_EQ(r.right, canvas.Extent(u"A&B").cx);
  // Lines break at line feeds; ellipses cut what does not fit.
  r = GdiRect{};
  EXPECT_EQ(DrawTextW(canvas.dc, u"a\r\nb\nc", -1, &r, DT_CALCRECT), 3 * line.cy);
  r = GdiRect{0, 0, 60, 20};
  DrawTextW(canvas.dc, text.data(), -1, &r, DT_CALCRECT | DT_SINGLELINE | DT_END_ELLIPSIS);
  EXPECT_LE(r.right, 60);
  // Tabs stop every eight average characters.
  TEXTMETRICW tm;
  GetTextMetricsW(canvas.dc, &tm);
  r = GdiRect{};
  DrawTextW(canvas.dc, u"\tx", -1, &r, DT_CALCRECT | DT_SINGLELINE | DT_EXPANDTABS);
  EXPECT_EQ(r.right, 8 * tm.tmAveCharWidth + canvas.Extent(u"x").cx);

  // Drawn: centred in the rectangle and clipped to it.
  SetBkMode(canvas.dc, TRANSPARENT);
  r = GdiRect{20, 20, 180, 80};
  EXPECT_EQ(DrawTextW(canvas.dc, u"Waypoint", -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE), line.cy);
  const QRect ink = Inked(canvas);
  ASSERT_FALSE(ink.isEmpty());
  EXPECT_NEAR(ink.center().x(), 100, 3);
  EXPECT_NEAR(ink.center().y(), 50, 4);
  FontCanvas small(200, 100, Face(u"DejaVu Sans", -16));
  SetBkMode(small.dc, TRANSPARENT);
  r = GdiRect{10, 10, 30, 40};
  DrawTextW(small.dc, u"Waypoint", -1, &r, DT_SINGLELINE);
  EXPECT_TRUE(QRect(10, 10, 20, 30).contains(Inked(small)));
}

void ExitWithoutApplicationTextChecks() {
  Canvas canvas(8, 8);
  GdiSize size{5, 5};
  TEXTMETRICW tm;
  GdiRect r{0, 0, 10, 10};
  char family[32];
  const bool ok = !GetTextExtentPointW(canvas.dc, u"x", 1, &size) && size.cx == 0 && size.cy == 0 &&
                  !GetTextMetricsW(canvas.dc, &tm) && !ExtTextOutW(canvas.dc, 0, 0, 0, nullptr, u"x", 1, nullptr) &&
                  DrawTextW(canvas.dc, u"x", 1, &r, 0) == 0 && !GetFontFamily(DefaultFont(), family, 32);
  std::exit(ok ? 0 : 1);
}

TEST(GdiText, WithoutAnApplicationTextFails) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(ExitWithoutApplicationTextChecks(), ::testing::ExitedWithCode(0), "");
}

}  // namespace text_test

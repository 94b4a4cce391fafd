#include <gtest/gtest.h>

#include <thread>

#include "gdi_canvas.h"
#include "platform/gdi/icon.h"
#include "tests/qt_app.h"

using namespace gdi_test;

namespace icons_threads_test {

HBITMAP Section(int w, int h, int bpp) {
  BITMAPINFO info;
  info.header.width = w;
  info.header.height = h;
  info.header.bit_count = uint16_t(bpp);
  info.colours[1] = 0xFFFFFF;
  return CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, nullptr);
}

TEST(GdiDrawIcon, ColourThroughTheMaskAtItsOwnSize) {
  HBITMAP colour = Section(2, -2, 32), mask = Section(2, -2, 1);
  ASSERT_TRUE(colour && mask);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) WritePixel(*colour, x, y, 0xFF0000);
  mask->Row(0)[0] = 0x80;  // top-left transparent
  ICONINFO info;
  info.hbmColor = colour;
  info.hbmMask = mask;
  HICON icon = CreateIconIndirect(&info);
  ASSERT_NE(icon, nullptr);
  Canvas canvas(4, -3);
  ASSERT_TRUE(DrawIcon(canvas.dc, 1, 1, icon));
  EXPECT_EQ(Joined(canvas.Map()), Joined({"....", "..o.", ".oo."}));
  EXPECT_FALSE(DrawIcon(canvas.dc, 0, 0, nullptr));
  EXPECT_FALSE(DrawIcon(nullptr, 0, 0, icon));
  DestroyIcon(icon);
  DeleteObject(colour);
  DeleteObject(mask);

  // Monochrome: AND mask above, XOR mask below.
  HBITMAP both = Section(2, -4, 1);
  both->Row(0)[0] = 0x80;  // AND: (0, 0) keeps the destination
  both->Row(2)[0] = 0x40;  // XOR: (1, 0) turns white
  both->Row(3)[0] = 0x80;  // XOR: (0, 1) turns white
  ICONINFO mono;
  mono.hbmMask = both;
  HICON monoIcon = CreateIconIndirect(&mono);
  Canvas red(2, -2);
  HBRUSH brush = CreateSolidBrush(kRed);
  FillRect(red.dc, GdiRect{0, 0, 2, 2}, brush);
  ASSERT_TRUE(DrawIcon(red.dc, 0, 0, monoIcon));
  EXPECT_EQ(Joined(red.Map()), Joined({"o.", ".#"}));
  DeleteObject(brush);
  DestroyIcon(monoIcon);
  DeleteObject(both);
}

// Every kind of call, with objects shared between the threads.
void Scene(HDC dc, HPEN sharedPen, HFONT sharedFont, HDC source) {
  HPEN oldPen = SelectObject(dc, sharedPen);
  HFONT oldFont = SelectObject(dc, sharedFont);
  HBRUSH hatch = CreateHatchBrush(HS_CROSS, kRed);
  HBRUSH oldBrush = SelectObject(dc, hatch);
  for (int i = 0; i < 10; ++i) {
    Rectangle(dc, i, i, 60 - i, 40 - i);
    Ellipse(dc, 5 + i, 5, 50, 35 - i);
    MoveToEx(dc, 0, i * 4, nullptr);
    LineTo(dc, 64, 40 - i * 4);
  }
  SetTextColor(dc, kBlue);
  GdiRect r{0, 0, 64, 48};
  DrawTextW(dc, u"Route to the summit", -1, &r, DT_WORDBREAK | DT_CENTER);
  BitBlt(dc, 40, 30, 16, 16, source, 0, 0, SRCINVERT);
  BLENDFUNCTION half;
  half.SourceConstantAlpha = 100;
  AlphaBlend(dc, 0, 30, 16, 16, source, 0, 0, 8, 8, half);
  SelectObject(dc, oldPen);
  SelectObject(dc, oldFont);
  SelectObject(dc, oldBrush);
  DeleteObject(hatch);
}

TEST(GdiThreads, TwoContextsOnTwoThreadsDrawTheOneThreadPixels) {
  vornalis_test::GuiApp();
  HPEN pen = CreatePen(PS_SOLID, 2, kGreen);
  LOGFONTW lf{};
  lf.lfHeight = -13;
  const char16_t face[] = u"DejaVu Sans";
  std::copy(std::begin(face), std::end(face), lf.lfFaceName);
  HFONT font = CreateFontIndirectW(&lf);
  Canvas source(16, -16);
  Ellipse(source.dc, 0, 0, 16, 16);

  Canvas reference(64, -48);
  Scene(reference.dc, pen, font, source.dc);
  const std::string expected = Joined(reference.Map());

  // Sources are only read, so both threads may blit from the same one.
  Canvas a(64, -48), b(64, -48);
  std::thread ta([&] {
    for (int i = 0; i < 5; ++i) Scene(a.dc, pen, font, source.dc);
  });
  std::thread tb([&] {
    for (int i = 0; i < 5; ++i) Scene(b.dc, pen, font, source.dc);
  });
  ta.join();
  tb.join();
  // Five scenes drawn over each other differ from one: draw them so here too.
  for (int i = 1; i < 5; ++i) Scene(reference.dc, pen, font, source.dc);
  EXPECT_EQ(Joined(a.Map()), Joined(reference.Map()));
  EXPECT_EQ(Joined(b.Map()), Joined(reference.Map()));
  EXPECT_NE(expected.find('b'), std::string::npos) << "the text was drawn";
  EXPECT_TRUE(DeleteObject(pen)) << "no thread keeps it selected";
  EXPECT_TRUE(DeleteObject(font));
}

}  // namespace icons_threads_test

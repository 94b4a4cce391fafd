#include <gtest/gtest.h>

#include "gdi_canvas.h"
#include "tests/qt_app.h"

using namespace gdi_test;

namespace metafile_test {

// Draws with every kind of call; the objects it makes are gone when it ends.
void Scene(HDC dc, HDC source) {
  HPEN pen = CreatePen(PS_DOT, 1, kBlue);
  HBRUSH hatch = CreateHatchBrush(HS_DIAGCROSS, kRed);
  HPEN oldPen = SelectObject(dc, pen);
  HBRUSH oldBrush = SelectObject(dc, hatch);
  SetBkColor(dc, kGreen);
  Rectangle(dc, 2, 2, 20, 14);
  SetBkMode(dc, TRANSPARENT);
  Ellipse(dc, 18, 4, 38, 20);
  SetPolyFillMode(dc, WINDING);
  const GdiPoint star[] = {{5, 30}, {15, 16}, {25, 30}, {3, 21}, {27, 21}};
  Polygon(dc, star, 5);
  MoveToEx(dc, 0, 39, nullptr);
  LineTo(dc, 39, 25);
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(pen);
  DeleteObject(hatch);
  FillRect(dc, GdiRect{30, 30, 36, 36}, GetStockBrush(BLACK_BRUSH));
  HRGN clip = CreateRectRgn(0, 0, 36, 40);
  SelectClipRgn(dc, clip);
  DeleteObject(clip);
  BitBlt(dc, 32, 0, 8, 8, source, 0, 0, SRCCOPY);
  StretchBlt(dc, 0, 32, 8, 8, source, 0, 0, 4, 4, SRCCOPY);
  const uint32_t pixels[4] = {0x00FF00, 0xFF0000, 0x0000FF, 0};
  BITMAPINFO info;
  info.header.width = 2, info.header.height = 2, info.header.bit_count = 32;
  StretchDIBits(dc, 10, 32, 4, 4, 0, 0, 2, 2, pixels, &info, DIB_RGB_COLORS, SRCCOPY);
  SetTextColor(dc, kBlue);
  ExtTextOutW(dc, 20, 20, 0, nullptr, u"Aq", 2, nullptr);
  GdiRect r{0, 14, 30, 30};
  DrawTextW(dc, u"&Go", -1, &r, DT_SINGLELINE | DT_CENTER);
  SetPixel(dc, 39, 39, kRed);
  SelectClipRgn(dc, nullptr);
  SetPixel(dc, 39, 39, kRed);
}

TEST(GdiMetafiles, ReplayEqualsDirectDrawing) {
  vornalis_test::GuiApp();
  Canvas source(8, -8);
  Rectangle(source.dc, 0, 0, 6, 6);
  Canvas direct(40, -40), played(40, -40);
  Scene(direct.dc, source.dc);
  const std::string drawn = Joined(direct.Map());
  for (char c : {'#', 'o', 'g', 'b', '?'}) ASSERT_NE(drawn.find(c), std::string::npos) << c;

  HDC recording = CreateMetaFileW(nullptr);
  ASSERT_NE(recording, nullptr);
  EXPECT_EQ(SetMapMode(recording, MM_TEXT), MM_TEXT);
  Scene(recording, source.dc);
  HMETAFILE metafile = CloseMetaFile(recording);
  ASSERT_NE(metafile, nullptr);
  // What the source held when it was recorded is what plays.
  FillRect(source.dc, GdiRect{0, 0, 8, 8}, GetStockBrush(WHITE_BRUSH));
  HPEN mine = CreatePen(PS_SOLID, 1, kRed);
  SelectObject(played.dc, mine);
  ASSERT_TRUE(PlayMetaFile(played.dc, metafile));
  EXPECT_EQ(Joined(played.Map()), Joined(direct.Map()));
  EXPECT_EQ(SelectObject(played.dc, GetStockPen(BLACK_PEN)), mine) << "the context's objects come back";
  EXPECT_TRUE(DeleteObject(mine));
  // Played twice onto another context: the same again.
  Canvas again(40, -40);
  ASSERT_TRUE(PlayMetaFile(again.dc, metafile));
  EXPECT_EQ(Joined(again.Map()), Joined(direct.Map()));
  EXPECT_TRUE(DeleteMetaFile(metafile));
}

TEST(GdiMetafiles, Refusals) {
  EXPECT_EQ(CreateMetaFileW(u"picture.wmf"), nullptr) << "memory metafiles only";
  EXPECT_EQ(CloseMetaFile(nullptr), nullptr);
  Canvas canvas(2, -2);
  EXPECT_EQ(CloseMetaFile(canvas.dc), nullptr) << "not a recording";
  EXPECT_FALSE(PlayMetaFile(canvas.dc, nullptr));
  EXPECT_FALSE(DeleteMetaFile(nullptr));
  HDC recording = CreateMetaFileW(nullptr);
  EXPECT_EQ(GetPixel(recording, 0, 0), CLR_INVALID) << "a recording has no pixels";
  HBITMAP bitmap = CreateCompatibleBitmap(canvas.dc, 1, 1);
  EXPECT_EQ(SelectObject(recording, bitmap), nullptr);
  DeleteObject(bitmap);
  DeleteMetaFile(CloseMetaFile(recording));
}

}  // namespace metafile_test

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "gdi_canvas.h"

using namespace gdi_test;

namespace shapes_test {

struct Primitive {
  const char* what;
  std::function<void(HDC)> draw;
  std::vector<std::string> expected;
};

// Every exact primitive on an 8 × 6 white canvas, black 1-pixel pen, red brush.
TEST(GdiShapes, ExactPixelsOfEachPrimitive) {
  const Primitive cases[] = {
      {"horizontal line leaves out its end",
       [](HDC dc) {
         MoveToEx(dc, 1, 1, nullptr);
         LineTo(dc, 6, 1);
       },
       {"........", ".#####..", "........", "........", "........", "........"}},
      {"backwards line leaves out its end too",
       [](HDC dc) {
         MoveToEx(dc, 6, 1, nullptr);
         LineTo(dc, 1, 1);
       },
       {"........", "..#####.", "........", "........", "........", "........"}},
      {"shallow line: nearest row, ties towards the start",
       [](HDC dc) {
         MoveToEx(dc, 0, 0, nullptr);
         LineTo(dc, 4, 2);
       },
       {"##......", "..##....", "........", "........", "........", "........"}},
      {"steep line",
       [](HDC dc) {
         MoveToEx(dc, 1, 0, nullptr);
         LineTo(dc, 3, 5);
       },
       {".#......", ".#......", "..#.....", "..#.....", "...#....", "........"}},
      {"polyline continues from point to point and leaves out the last",
       [](HDC dc) {
         const GdiPoint p[] = {{1, 1}, {4, 1}, {4, 4}};
         Polyline(dc, p, 3);
       },
       {"........", ".####...", "....#...", "....#...", "........", "........"}},
      {"rectangle: frame on columns l..r-1, rows t..b-1, brush inside",
       [](HDC dc) { Rectangle(dc, 1, 1, 6, 5); },
       {"........", ".#####..", ".#ooo#..", ".#ooo#..", ".#####..", "........"}},
      {"rectangle given backwards is normalised", [](HDC dc) { Rectangle(dc, 6, 5, 1, 1); },
       {"........", ".#####..", ".#ooo#..", ".#ooo#..", ".#####..", "........"}},
      {"rectangle without a pen: one pixel less right and bottom",
       [](HDC dc) {
         SelectObject(dc, GetStockPen(NULL_PEN));
         Rectangle(dc, 1, 1, 6, 5);
       },
       {"........", ".oooo...", ".oooo...", ".oooo...", "........", "........"}},
      {"rectangle with the null brush: the frame only",
       [](HDC dc) {
         SelectObject(dc, GetStockBrush(NULL_BRUSH));
         Rectangle(dc, 1, 1, 6, 5);
       },
       {"........", ".#####..", ".#...#..", ".#...#..", ".#####..", "........"}},
      {"polygon: the region's pixels filled, then the closed outline",
       [](HDC dc) {
         SelectObject(dc, GetStockPen(NULL_PEN));
         const GdiPoint p[] = {{1, 1}, {6, 1}, {6, 5}, {1, 5}};
         Polygon(dc, p, 4);
       },
       {"........", ".ooooo..", ".ooooo..", ".ooooo..", ".ooooo..", "........"}},
      {"polygon with a pen outlines every vertex",
       [](HDC dc) {
         const GdiPoint p[] = {{1, 1}, {6, 1}, {6, 4}, {1, 4}};
         Polygon(dc, p, 4);
       },
       {"........", ".######.", ".#oooo#.", ".#oooo#.", ".######.", "........"}},
      {"poly-polygon: alternate leaves the nested square empty",
       [](HDC dc) {
         SelectObject(dc, GetStockPen(NULL_PEN));
         const GdiPoint p[] = {{0, 0}, {7, 0}, {7, 6}, {0, 6}, {2, 2}, {5, 2}, {5, 4}, {2, 4}};
         const int counts[] = {4, 4};
         PolyPolygon(dc, p, counts, 2);
       },
       {"ooooooo.", "ooooooo.", "oo...oo.", "oo...oo.", "ooooooo.", "ooooooo."}},
      {"poly-polygon: winding fills it",
       [](HDC dc) {
         SelectObject(dc, GetStockPen(NULL_PEN));
         SetPolyFillMode(dc, WINDING);
         const GdiPoint p[] = {{0, 0}, {7, 0}, {7, 6}, {0, 6}, {2, 2}, {5, 2}, {5, 4}, {2, 4}};
         const int counts[] = {4, 4};
         PolyPolygon(dc, p, counts, 2);
       },
       {"ooooooo.", "ooooooo.", "ooooooo.", "ooooooo.", "ooooooo.", "ooooooo."}},
      {"fill rectangle: right and bottom excluded, no outline",
       [](HDC dc) {
         HBRUSH green = CreateSolidBrush(kGreen);
         FillRect(dc, GdiRect{1, 1, 4, 3}, green);
         DeleteObject(green);
       },
       {"........", ".ggg....", ".ggg....", "........", "........", "........"}},
      {"fill rectangle given backwards fills nothing",
       [](HDC dc) { FillRect(dc, GdiRect{4, 3, 1, 1}, GetStockBrush(BLACK_BRUSH)); },
       {"........", "........", "........", "........", "........", "........"}},
      {"dotted pen in transparent mode: three on, three off",
       [](HDC dc) {
         HPEN dots = CreatePen(PS_DOT, 1, kBlack);
         DeleteObject(SelectObject(dc, dots));
         SetBkMode(dc, TRANSPARENT);
         MoveToEx(dc, 0, 2, nullptr);
         LineTo(dc, 8, 2);
         DeleteObject(SelectObject(dc, GetStockPen(BLACK_PEN)));
       },
       {"........", "........", "###...##", "........", "........", "........"}},
      {"dotted pen in opaque mode: the gaps take the background colour",
       [](HDC dc) {
         HPEN dots = CreatePen(PS_DOT, 0, kBlack);
         SelectObject(dc, dots);
         SetBkColor(dc, kGreen);
         MoveToEx(dc, 0, 2, nullptr);
         LineTo(dc, 4, 2);
         LineTo(dc, 8, 2);  // the pattern goes on from the last line
         SelectObject(dc, GetStockPen(BLACK_PEN));
         DeleteObject(dots);
       },
       {"........", "........", "###ggg##", "........", "........", "........"}},
      {"set pixel", [](HDC dc) { SetPixel(dc, 2, 3, kBlue); },
       {"........", "........", "........", "..b.....", "........", "........"}},
  };
  for (const Primitive& c : cases) {
    Canvas canvas(8, -6);
    HBRUSH red = CreateSolidBrush(kRed);
    SelectObject(canvas.dc, red);
    c.draw(canvas.dc);
    EXPECT_EQ(Joined(canvas.Map()), Joined(c.expected)) << c.what;
    SelectObject(canvas.dc, GetStockBrush(WHITE_BRUSH));
    EXPECT_TRUE(DeleteObject(red));
  }
}

TEST(GdiShapes, NewContextHoldsGdiDefaults) {
  Canvas canvas(4, -4);
  HDC dc = canvas.dc;
  EXPECT_EQ(GetBkMode(dc), OPAQUE);
  EXPECT_EQ(GetTextColor(dc), 0u);
  EXPECT_EQ(SetBkColor(dc, kRed), kWhite);
  EXPECT_EQ(SetTextAlign(dc, TA_RIGHT), TA_LEFT | TA_TOP);
  EXPECT_EQ(SetStretchBltMode(dc, HALFTONE), BLACKONWHITE);
  EXPECT_EQ(SetPolyFillMode(dc, WINDING), ALTERNATE);
  EXPECT_EQ(SelectObject(dc, GetStockPen(NULL_PEN)), GetStockPen(BLACK_PEN));
  EXPECT_EQ(SelectObject(dc, GetStockBrush(NULL_BRUSH)), GetStockBrush(WHITE_BRUSH));
  EXPECT_EQ(SelectObject(dc, DefaultFont()), DefaultFont());
  // Unknown values are refused and change nothing.
  EXPECT_EQ(SetBkMode(dc, 7), 0);
  EXPECT_EQ(SetStretchBltMode(dc, 9), 0);
  EXPECT_EQ(SetPolyFillMode(dc, 0), 0);
  EXPECT_EQ(GetBkMode(dc), OPAQUE);
  EXPECT_EQ(CreateHatchBrush(6, 0), nullptr);
  // A null context fails every call.
  EXPECT_FALSE(LineTo(nullptr, 1, 1));
  EXPECT_FALSE(Rectangle(nullptr, 0, 0, 1, 1));
  EXPECT_EQ(SetPixel(nullptr, 0, 0, 0), CLR_INVALID);
  EXPECT_EQ(SetBkMode(nullptr, OPAQUE), 0);
  EXPECT_EQ(SelectClipRgn(nullptr, nullptr), RGN_ERROR);
}

TEST(GdiShapes, ClipRegionAndBitmapBoundDrawing) {
  Canvas canvas(8, -6);
  HRGN clip = CreateRectRgn(2, 1, 5, 4);
  EXPECT_EQ(SelectClipRgn(canvas.dc, clip), SIMPLEREGION);
  DeleteObject(clip);  // the context keeps its own copy
  FillRect(canvas.dc, GdiRect{-100, -100, 100, 100}, GetStockBrush(BLACK_BRUSH));
  MoveToEx(canvas.dc, 0, 4, nullptr);
  LineTo(canvas.dc, 8, 4);  // below the clip
  EXPECT_EQ(SetPixel(canvas.dc, 0, 0, kRed), CLR_INVALID);
  EXPECT_EQ(GetPixel(canvas.dc, 0, 0), CLR_INVALID);
  EXPECT_EQ(GetPixel(canvas.dc, 2, 1), kBlack);
  EXPECT_EQ(Joined(canvas.Map()), Joined({"........", "..###...", "..###...", "..###...", "........", "........"}));
  // A null region removes the clip; the bitmap still bounds everything.
  EXPECT_EQ(SelectClipRgn(canvas.dc, nullptr), SIMPLEREGION);
  Rectangle(canvas.dc, -5, -5, 200, 3);
  EXPECT_EQ(Joined(canvas.Map()), Joined({"........", "........", "########", "..###...", "........", "........"}))
      << "white brush inside a black frame";
}

TEST(GdiShapes, FarLinesCostOnlyTheirVisiblePixels) {
  Canvas canvas(8, -6);
  const auto start = std::chrono::steady_clock::now();
  MoveToEx(canvas.dc, -2000000000, 3, nullptr);
  LineTo(canvas.dc, 2000000000, 3);
  MoveToEx(canvas.dc, -2000000000, -2000000000, nullptr);
  LineTo(canvas.dc, 2000000000, 2000000000);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  EXPECT_EQ(Joined(canvas.Map()), Joined({"#.......", ".#......", "..#.....", "########", "....#...", ".....#.."}));
}

TEST(GdiShapes, HatchesAnchorAtTheDeviceOriginWithGapsByBackgroundMode) {
  Canvas canvas(16, -16);
  HBRUSH cross = CreateHatchBrush(HS_CROSS, kBlue);
  SetBkColor(canvas.dc, kGreen);
  FillRect(canvas.dc, GdiRect{3, 3, 16, 16}, cross);  // opaque: gaps green
  EXPECT_EQ(canvas.Rgb(3, 3), 0x00FF00u);
  EXPECT_EQ(canvas.Rgb(8, 3), 0x0000FFu) << "column 8 is a line of the pattern";
  EXPECT_EQ(canvas.Rgb(4, 8), 0x0000FFu) << "row 8 too";
  EXPECT_EQ(canvas.Rgb(2, 2), 0xFFFFFFu);
  SetBkMode(canvas.dc, TRANSPARENT);
  HBRUSH diag = CreateHatchBrush(HS_FDIAGONAL, kRed);
  FillRect(canvas.dc, GdiRect{0, 0, 3, 3}, diag);  // transparent: gaps untouched
  EXPECT_EQ(Joined(canvas.Map()).substr(0, 3 * 17),
            Joined({"o...............", ".o..............", "..o............."}));
  // A shape fills with the same pattern through QPainter.
  Canvas shape(16, -16);
  SelectObject(shape.dc, GetStockPen(NULL_PEN));
  SelectObject(shape.dc, cross);
  SetBkMode(shape.dc, TRANSPARENT);
  Ellipse(shape.dc, 0, 0, 16, 16);
  EXPECT_EQ(shape.Rgb(8, 5), 0x0000FFu);
  EXPECT_EQ(shape.Rgb(7, 5), 0xFFFFFFu);
  EXPECT_FALSE(DeleteObject(cross)) << "still selected";
  SelectObject(shape.dc, GetStockBrush(WHITE_BRUSH));
  EXPECT_TRUE(DeleteObject(cross));
  EXPECT_TRUE(DeleteObject(diag));
}

TEST(GdiShapes, CurvedShapesStayInTheirPixelBox) {
  Canvas canvas(12, -10);
  HBRUSH red = CreateSolidBrush(kRed);
  SelectObject(canvas.dc, red);
  Ellipse(canvas.dc, 1, 1, 11, 9);
  const std::vector<std::string> map = canvas.Map();
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 12; ++x)
      if (x < 1 || x > 10 || y < 1 || y > 8) EXPECT_EQ(map[y][x], '.') << x << "," << y;
  EXPECT_EQ(map[1][1], '.') << "corners stay out";
  EXPECT_EQ(map[8][10], '.');
  EXPECT_EQ(map[4][1], '#') << "the outline touches every side";
  EXPECT_EQ(map[4][10], '#');
  EXPECT_TRUE(map[1].find('#') != std::string::npos && map[8].find('#') != std::string::npos);
  EXPECT_EQ(map[4][5], 'o');

  // An arc counter-clockwise from three o'clock to twelve: the upper right quarter.
  Canvas arc(12, -12);
  Arc(arc.dc, 1, 1, 12, 12, 11, 6, 6, 0);
  const std::vector<std::string> a = arc.Map();
  int upperRight = 0, elsewhere = 0;
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x)
      if (a[y][x] == '#') ++(x >= 6 && y <= 6 ? upperRight : elsewhere);
  EXPECT_GT(upperRight, 5);
  EXPECT_EQ(elsewhere, 0) << Joined(a);

  Canvas round(12, -10);
  SelectObject(round.dc, red);
  RoundRect(round.dc, 1, 1, 11, 9, 4, 4);
  const std::vector<std::string> r = round.Map();
  EXPECT_EQ(r[1][1], '.');
  EXPECT_EQ(r[1][5], '#');
  EXPECT_EQ(r[4][10], '#');
  EXPECT_EQ(r[0], "............");
  EXPECT_EQ(r[9], "............");
  EXPECT_EQ(r[4][5], 'o');
  SelectObject(canvas.dc, GetStockBrush(WHITE_BRUSH));
  SelectObject(round.dc, GetStockBrush(WHITE_BRUSH));
  DeleteObject(red);
}

TEST(GdiShapes, WidePensAreRoundAndSolid) {
  Canvas canvas(16, -10);
  HPEN wide = CreatePen(PS_DASH, 3, kBlue);  // dashes only at width <= 1
  SelectObject(canvas.dc, wide);
  MoveToEx(canvas.dc, 3, 5, nullptr);
  LineTo(canvas.dc, 12, 5);
  const std::vector<std::string> m = canvas.Map();
  for (int x = 4; x <= 11; ++x) EXPECT_EQ(std::string() + m[4][x] + m[5][x] + m[6][x], "bbb") << x;
  EXPECT_EQ(m[3].find('b'), std::string::npos);
  EXPECT_EQ(m[7].find('b'), std::string::npos);
  SelectObject(canvas.dc, GetStockPen(BLACK_PEN));
  EXPECT_TRUE(DeleteObject(wide));
}

// Bottom-up sections and palette bitmaps are drawn through a top-down copy:
// every shape lands where it lands in a top-down 32-bit section.
TEST(GdiShapes, EveryLayoutTakesTheSamePixels) {
  auto scene = [](HDC dc) {
    HBRUSH red = CreateSolidBrush(kRed);
    HBRUSH old = SelectObject(dc, red);
    Rectangle(dc, 1, 1, 7, 5);
    Ellipse(dc, 6, 2, 14, 9);
    MoveToEx(dc, 0, 9, nullptr);
    LineTo(dc, 13, 6);
    HPEN wide = CreatePen(PS_SOLID, 2, kGreen);
    HPEN oldPen = SelectObject(dc, wide);
    LineTo(dc, 2, 7);
    SelectObject(dc, oldPen);
    SelectObject(dc, old);
    DeleteObject(wide);
    DeleteObject(red);
  };
  Canvas reference(14, -10);
  scene(reference.dc);
  for (int layout : {10, -10}) {
    for (int bpp : {32, 24, 16, 8}) {
      Canvas other(14, layout, bpp);
      scene(other.dc);
      EXPECT_EQ(Joined(other.Map()), Joined(reference.Map())) << "height " << layout << ", " << bpp << " bits";
    }
  }
}

TEST(GdiShapes, DeletionRulesOfSelectedObjects) {
  HPEN pen = CreatePen(PS_SOLID, 1, kRed);
  HDC a = CreateCompatibleDC(nullptr), b = CreateCompatibleDC(nullptr);
  EXPECT_EQ(SelectObject(a, pen), GetStockPen(BLACK_PEN));
  SelectObject(b, pen);
  EXPECT_FALSE(DeleteObject(pen));
  SelectObject(a, GetStockPen(BLACK_PEN));
  EXPECT_FALSE(DeleteObject(pen)) << "still in b";
  EXPECT_TRUE(DeleteDC(b)) << "deleting a context lets go of its objects";
  EXPECT_TRUE(DeleteObject(pen));
  // Stock objects are never deleted, whatever DeleteObject answers.
  EXPECT_TRUE(DeleteObject(GetStockPen(BLACK_PEN)));
  EXPECT_TRUE(DeleteObject(GetStockBrush(WHITE_BRUSH)));
  EXPECT_TRUE(DeleteObject(DefaultFont()));
  EXPECT_EQ(GetStockPen(BLACK_PEN)->style, PS_SOLID);
  EXPECT_FALSE(DeleteObject(static_cast<HPEN>(nullptr)));
  EXPECT_EQ(SelectObject(a, static_cast<HPEN>(nullptr)), nullptr);
  DeleteDC(a);
}

}  // namespace shapes_test

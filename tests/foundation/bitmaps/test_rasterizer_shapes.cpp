#include <gtest/gtest.h>

#include <climits>

#include "foundation/bitmaps/rasterizer.h"
#include "rasterizer_canvas.h"

namespace {

// ---- polygons ----

TEST(RasterizerPolygon, RectangleIncludesBottomRowAndRightColumn) {
  TestCanvas c(14, 14);
  TPointIG pts[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  EXPECT_EQ(c.r.PolygonY(pts, 4, kInk, false, 0), 1);
  EXPECT_EQ(c.Count(kInk), 121);
  EXPECT_EQ(c.at(10, 10), kInk);
  EXPECT_EQ(c.at(11, 10), TestCanvas::kBg);
  EXPECT_EQ(c.at(10, 11), TestCanvas::kBg);
  EXPECT_EQ(c.r.PolygonY(pts, 0, kInk, false, 0), 0);
}

TEST(RasterizerPolygon, CoveringTheBufferClearsIt) {
  TPointIG big[4] = {{-5, -5}, {20, -5}, {20, 20}, {-5, 20}};
  TestCanvas c(10, 10);
  EXPECT_EQ(c.r.PolygonY(big, 4, kInk, false, 0), 2);
  EXPECT_EQ(c.Count(kInk), 100);
  // Stencil mode 3 measures without drawing.
  TestCanvas s(10, 10);
  s.r.SetStencilMode(3);
  EXPECT_EQ(s.r.PolygonY(big, 4, kInk, false, 0), 2);
  EXPECT_EQ(s.Count(TestCanvas::kBg), 100);
  // Translucent or anti-aliased fills are never a clear.
  TestCanvas t(10, 10);
  EXPECT_EQ(t.r.PolygonY(big, 4, kInk, false, 100), 1);
}

TEST(RasterizerPolygon, FullRowsBeforeTheFirstPartialRowAreFilled) {
  TestCanvas c(10, 6);
  TPointIG ell[6] = {{-5, -5}, {20, -5}, {20, 3}, {5, 3}, {5, 20}, {-5, 20}};
  EXPECT_EQ(c.r.PolygonY(ell, 6, kInk, false, 0), 1);
  Art expect = {"##########", "##########", "##########", "######....", "######....", "######...."};
  EXPECT_EQ(c.Art(kInk), expect);
}

TEST(RasterizerPolygon, PolyPolygonLeavesHoles) {
  TestCanvas c(10, 10);
  c.r.SetBrushColor(kRed);
  TPointIG pts[8] = {{0, 0}, {8, 0}, {8, 8}, {0, 8}, {2, 2}, {6, 2}, {6, 6}, {2, 6}};
  int counts[2] = {4, 4};
  EXPECT_TRUE(c.r.PolyPolygon(pts, counts, 2));
  Art expect = {"#########.", "#########.", "###...###.", "###...###.", "###...###.",
                "###...###.", "#########.", "#########.", "#########.", ".........."};
  EXPECT_EQ(c.Art(kInk), expect);
  EXPECT_FALSE(c.r.PolyPolygon(pts, counts, 0));
  int zero[2] = {0, 0};
  EXPECT_FALSE(c.r.PolyPolygon(pts, zero, 2));
  int negative[2] = {4, -3};
  EXPECT_FALSE(c.r.PolyPolygon(pts, negative, 2));
}

TEST(RasterizerPolygon, AntiAliasedNeedsThreePoints) {
  TestCanvas c(10, 10);
  TPointIG two[2] = {{0, 0}, {9, 9}};
  EXPECT_FALSE(c.r.PolygonAA(two, 2));
  EXPECT_EQ(c.Count(TestCanvas::kBg), 100);
  // A slanted edge gets partial pixels; the inside stays solid.
  TPointIG tri[3] = {{0, 0}, {9, 3}, {0, 9}};
  c.r.SetBrushColor(kRed);
  EXPECT_TRUE(c.r.PolygonAA(tri, 3));
  EXPECT_EQ(c.at(1, 4), kInk);
  int partial = 0;
  for (uint32_t p : c.px) partial += p != kInk && p != TestCanvas::kBg;
  EXPECT_GT(partial, 3);
}

TEST(RasterizerPolygon, BrushPatternStartsAtTheLeastVertex) {
  static const uint8_t stripes[8] = {0xFE, 0xFE, 0xFE, 0xFE, 0xFE, 0xFE, 0xFE, 0xFE};  // column 0 of 8
  TestCanvas c(12, 2);
  c.r.SetBrushColor(kRed);
  c.r.SetBrushPattern(stripes);
  TPointIG pts[4] = {{3, 0}, {11, 0}, {11, 1}, {3, 1}};
  c.r.Polygon(pts, 4);
  EXPECT_EQ(c.Art(kInk)[0], "...#.......#");
  EXPECT_EQ(c.r.brush_org, TPointIG(3, 0));
}

TEST(RasterizerPolygon, ColumnScanFillsTheSameRectangle) {
  TestCanvas a(14, 14), b(14, 14);
  TPointIG pts[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  EXPECT_EQ(a.r.PolygonY(pts, 4, kInk, false, 0), 1);
  EXPECT_EQ(b.r.PolygonX(pts, 4, kInk, false, 0), 1);
  EXPECT_EQ(a.px, b.px);
  EXPECT_EQ(b.r.PolygonX(pts, 0, kInk, false, 0), 0);
}

// ---- circles, ellipses, rectangles ----

TEST(RasterizerCircle, SolidAndOutline) {
  TestCanvas c(7, 7);
  c.r.SetBrushColor(kRed);
  c.r.CircleSolid(TPointIG(3, 3), 0);
  EXPECT_EQ(c.Count(kInk), 1);
  EXPECT_EQ(c.at(3, 3), kInk);
  c.r.CircleSolid(TPointIG(3, 3), 2);
  Art solid = {".......", "...#...", ".#####.", ".#####.", ".#####.", "...#...", "......."};
  EXPECT_EQ(c.Art(kInk), solid);

  TestCanvas o(7, 7);
  o.r.SetPenColor(kRed);
  o.r.Circle(TPointIG(3, 3), 2);
  Art outline = {".......", "..###..", ".#...#.", ".#...#.", ".#...#.", "..###..", "......."};
  EXPECT_EQ(o.Art(kInk), outline);
}

TEST(RasterizerCircle, AntiAliasedCircleIsSymmetric) {
  TestCanvas c(21, 21);
  c.r.SetBrushColor(kRed);
  c.r.CircleSolidAA(TPointIG(10, 10), 6);
  // Centred between x − 1 and x: column 9 − k mirrors column 10 + k.
  for (int y = 0; y < 21; y++)
    for (int k = 0; k < 10; k++) EXPECT_EQ(c.at(9 - k, y), c.at(10 + k, y)) << k << "," << y;
  EXPECT_EQ(c.at(10, 10), kInk);
  EXPECT_EQ(c.at(10, 1), TestCanvas::kBg);
  TestCanvas o(21, 21);
  o.r.SetPenColor(kRed);
  o.r.CircleAA(TPointIG(10, 10), 6);
  EXPECT_EQ(o.at(10, 10), TestCanvas::kBg);
  EXPECT_NE(o.at(16, 10), TestCanvas::kBg);
  EXPECT_EQ(o.at(16, 10), o.at(4, 10));
}

TEST(RasterizerCircle, EllipseFilledAndOutline) {
  TestCanvas c(11, 9);
  c.r.SetBrushColor(kRed);
  c.r.EllipseSolid(TPointIG(5, 5), 4, 2, true);
  Art filled = {"...........", "...........", "....##.....", "..######...", "..######...",
                "..######...", "....##.....", "...........", "..........."};
  EXPECT_EQ(c.Art(kInk), filled);
  TestCanvas o(11, 9);
  o.r.SetPenColor(kRed);
  o.r.EllipseSolid(TPointIG(5, 5), 4, 2, false);
  EXPECT_EQ(o.at(8, 4), kInk);
  EXPECT_EQ(o.at(2, 4), kInk);
  EXPECT_EQ(o.at(5, 4), TestCanvas::kBg);
}

TEST(RasterizerRectangle, PlainRoundedAndGradient) {
  TestCanvas a(8, 6), b(8, 6);
  a.r.SetBrushColor(kRed);
  b.r.SetBrushColor(kRed);
  a.r.Rectangle(TRectIG(1, 1, 7, 5));
  b.r.Rectangle_Arrodonit(TRectIG(1, 1, 7, 5), 0);
  EXPECT_EQ(a.px, b.px);
  EXPECT_EQ(a.Count(kInk), 24);

  TestCanvas r(8, 6);
  r.r.SetBrushColor(kRed);
  r.r.Rectangle_Arrodonit(TRectIG(0, 0, 8, 6), 4);
  Art round = {"..####..", "########", "########", "########", "########", "..####.."};
  EXPECT_EQ(r.Art(kInk), round);

  // The translucent form blends every pixel once.
  TestCanvas t(8, 6, 0xFF0000FFu);
  t.r.SetBrushColor(kRed);
  t.r.Rectangle_Arrodonit_Alpha(TRectIG(0, 0, 8, 6), 4, 128);
  EXPECT_EQ(t.Count(0xFF7F007Fu), 40);
  EXPECT_EQ(t.Count(0xFF0000FFu), 8);

  TestCanvas g(3, 4);
  g.r.RectangleGradient(TRectIG(0, 0, 3, 4), false, TColorIG(0, 0, 0), TColorIG(255, 255, 255));
  const uint32_t rows[4] = {0x000000u, 0x3F3F3Fu, 0x7F7F7Fu, 0xBFBFBFu};
  for (int y = 0; y < 4; y++)
    for (int x = 0; x < 3; x++) EXPECT_EQ(g.at(x, y), rows[y]) << y;
}

TEST(RasterizerRectangle, RoundedOutline) {
  TestCanvas c(8, 6);
  c.r.SetPenColor(kRed);
  c.r.Rectangle_Arrodonit_Vacio(TRectIG(0, 0, 8, 6), 4);
  // Straight sides, corners cut; the inside stays empty.
  EXPECT_EQ(c.at(3, 0), kInk);
  EXPECT_EQ(c.at(3, 5), kInk);
  EXPECT_EQ(c.at(0, 2), kInk);
  EXPECT_EQ(c.at(7, 2), kInk);
  EXPECT_EQ(c.at(0, 0), TestCanvas::kBg);
  EXPECT_EQ(c.at(3, 2), TestCanvas::kBg);
}

// Shapes far larger than any buffer, or with coordinates at the ends of
// the integer range, are cut without overflow or stray writes.
TEST(RasterizerShapesSafety, HugeShapesAreClipped) {
  TestCanvas c(16, 16);
  c.r.SetBrushColor(kRed);
  TPointIG huge[4] = {{INT_MIN, INT_MIN}, {INT_MAX, INT_MIN + 7}, {INT_MAX, INT_MAX}, {INT_MIN + 3, INT_MAX}};
  EXPECT_EQ(c.r.PolygonY(huge, 4, kInk, false, 0), 2);
  EXPECT_EQ(c.Count(kInk), 256);
  TestCanvas d(16, 16);
  TPointIG sliver[3] = {{-2000000000, 8}, {2000000000, 7}, {2000000000, 9}};
  d.r.PolygonY(sliver, 3, kInk, true, 0);
  d.r.PolygonX(sliver, 3, kInk, true, 100);
  int counts[1] = {3};
  d.r.PolyPolygonY(sliver, counts, 1, kInk, 255);
  d.r.SetBrushColor(kRed);
  d.r.CircleSolid(TPointIG(8, 8), 1 << 20);
  EXPECT_EQ(d.Count(kInk), 256);
  d.r.CircleSolid(TPointIG(INT_MAX, INT_MIN), INT_MAX);
  d.r.Circle(TPointIG(-1000000, 8), 1000004);
  d.r.CircleAA(TPointIG(8, 8), 40000);
  d.r.CircleSolidAA(TPointIG(8, 8), 40000);
  d.r.EllipseSolid(TPointIG(8, 8), 1 << 20, 3, true);
  d.r.EllipseSolid(TPointIG(INT_MIN, 8), INT_MAX, INT_MAX, false);
  d.r.Rectangle_Arrodonit(TRectIG(INT_MIN, INT_MIN, INT_MAX, INT_MAX), 10);
  d.r.RectangleGradient(TRectIG(INT_MIN, INT_MIN, INT_MAX, INT_MAX), false, TColorIG(0, 0, 0), TColorIG(9, 9, 9));
  d.r.SelectClipRect(TRectIG(20, 20, 30, 30));  // empty clip
  d.r.RectangleGradient(TRectIG(0, 0, 5, 5), false, TColorIG(0, 0, 0), TColorIG(9, 9, 9));
  d.r.Rectangle(TRectIG(0, 0, 5, 5));
}

}  // namespace

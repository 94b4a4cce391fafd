#include <gtest/gtest.h>

#include <climits>

#include "foundation/bitmaps/rasterizer.h"
#include "rasterizer_canvas.h"

namespace {

TEST(RasterizerLine1, EndPixelRules) {
  struct Case {
    TPointIG p, q;
    std::vector<TPointIG> on;
  } cases[] = {
      {{0, 0}, {10, 0}, {{0, 0}, {9, 0}}},
      {{0, 0}, {0, 10}, {{0, 0}, {0, 9}}},
      {{0, 0}, {2, 10}, {{0, 0}, {0, 4}, {1, 5}, {1, 9}, {2, 10}}},
      {{3, 3}, {3, 3}, {{3, 3}}},
  };
  for (const Case& k : cases) {
    TestCanvas c(12, 12);
    c.r.Line1(k.p, k.q, kInk);
    for (const TPointIG& t : k.on) EXPECT_EQ(c.at(t.x, t.y), kInk) << t.x << "," << t.y;
    int expected = k.q.x == 2 ? 11 : k.p == k.q ? 1 : 10;
    EXPECT_EQ(c.Count(kInk), expected);
  }
  TestCanvas c(12, 12);
  c.r.Line1(TPointIG(0, 0), TPointIG(10, 0), kInk);
  EXPECT_EQ(c.at(10, 0), TestCanvas::kBg);
}

TEST(RasterizerLine1, ClosedPolylineDrawsThreeSegments) {
  TestCanvas c(10, 8);
  c.r.SetPenColor(kRed);
  TPointIG pts[3] = {{1, 1}, {8, 1}, {8, 6}};
  c.r.Polyline(pts, 3, true);
  Art expect = {"..........", ".########.", "...#....#.", "....##..#.",
                "......#.#.", ".......##.", "........#.", ".........."};
  EXPECT_EQ(c.Art(kInk), expect);
  TestCanvas open(10, 8);
  open.r.SetPenColor(kRed);
  open.r.Polyline(pts, 3, false);
  EXPECT_EQ(open.at(4, 3), TestCanvas::kBg);
}

TEST(RasterizerLine1, ClippedEndStaysInsideTheClip) {
  // The far end is moved onto the clip's bottom edge; that row lies outside
  // the clip and must not be painted even though the buffer goes on.
  TestCanvas c(20, 20);
  c.r.SelectClipRect(TRectIG(0, 0, 10, 10));
  c.r.Line1(TPointIG(0, 0), TPointIG(6, 30), kInk);
  EXPECT_EQ(c.at(2, 10), TestCanvas::kBg);
  for (int y = 10; y < 20; y++)
    for (int x = 0; x < 20; x++) EXPECT_EQ(c.at(x, y), TestCanvas::kBg) << x << "," << y;
  EXPECT_GT(c.Count(kInk), 8);
}

TEST(RasterizerLine1, ClipLineResults) {
  TRasterizerQOR16s r;
  std::vector<uint32_t> px(100);
  r.Init16(10, 10, 565, px.data());
  TPointIG a, b;
  int va = 0, vb = 0;
  EXPECT_EQ(r.ClipLine({1, 1}, {5, 5}, a, b, va, vb, 0), 7);
  EXPECT_EQ(r.ClipLine({-5, -5}, {-1, 20}, a, b, va, vb, 0), 0);
  EXPECT_EQ(r.ClipLine({1, 5}, {30, 5}, a, b, va, vb, 0), 5);
  EXPECT_EQ(b, TPointIG(10, 5));
  EXPECT_EQ(r.ClipLine({-10, 5}, {30, 5}, a, b, va, vb, 0), 4);
  EXPECT_EQ(a, TPointIG(0, 5));
  EXPECT_EQ(r.ClipLine({-10, 5}, {29, 5}, a, b, va, vb, 20), 7);
  // A width carried along the segment is interpolated at the moved end.
  va = 10, vb = 30;
  EXPECT_EQ(r.ClipLine({0, 5}, {20, 5}, a, b, va, vb, 0), 5);
  EXPECT_EQ(vb, 20);
}

// ---- thick lines ----

TEST(RasterizerLine, HorizontalThickLine) {
  TestCanvas c(10, 5);
  c.r.SetPenColor(kRed);
  c.r.SetLineWidth(3);
  c.r.Line(TPointIG(1, 2), TPointIG(8, 2), 0);
  Art expect = {"..........", ".#######..", ".#######..", ".#######..", ".........."};
  EXPECT_EQ(c.Art(kInk), expect);
}

TEST(RasterizerLine, ThickLineAcrossTheBufferReachesTheLastColumn) {
  TestCanvas c(10, 5);
  c.r.SetPenColor(kRed);
  c.r.SetLineWidth(3);
  c.r.HorizLine(-50, 500, 2);
  EXPECT_EQ(c.Art(kInk)[2], "##########");
  TestCanvas d(10, 5);
  d.r.SetPenColor(kRed);
  d.r.SetLineWidth(3);
  d.r.HorizLine(500, -50, 2);  // drawn from the start: the start is off the buffer
  EXPECT_EQ(d.Art(kInk)[2], "##########");
}

TEST(RasterizerLine, SlantedThickLineHasTheMinorAxisWidth) {
  TestCanvas c(16, 10);
  c.r.SetPenColor(kRed);
  c.r.SetLineWidth(4);
  c.r.Line(TPointIG(2, 3), TPointIG(12, 5), 0);
  // CalculTrigWidths2(10, 2) gives 2 above and 1 below the centre: four
  // pixels in every column.
  for (int x = 3; x <= 11; x++) {
    int n = 0, first = -1, last = -1;
    for (int y = 0; y < 10; y++)
      if (c.at(x, y) == kInk) {
        n++;
        if (first < 0) first = y;
        last = y;
      }
    EXPECT_EQ(n, 4) << x;
    EXPECT_EQ(last - first, 3) << x;
  }
  int w1, w2;
  c.r.CalculTrigWidths2(10, 2, w1, w2);
  EXPECT_EQ(w1, 2);
  EXPECT_EQ(w2, 1);
  c.r.CalculTrigWidths2(10, 10, w1, w2);  // 45°: wider than the pen
  EXPECT_EQ(w1 + w2 + 1, 5);
}

TEST(RasterizerLine, RoundStartOnlyAboveWidthFive) {
  for (int w : {5, 6}) {
    TestCanvas c(30, 20);
    c.r.SetPenColor(kRed);
    c.r.SetLineWidth(w);
    c.r.Line(TPointIG(10, 10), TPointIG(20, 10), 1);
    EXPECT_EQ(c.at(8, 10) == kInk, w == 6) << w;
  }
}

TEST(RasterizerLine, TranslucentSegmentsBlendOnceAtTheJoint) {
  TestCanvas c(30, 30);
  c.r.SetPenColor(TColorIG(255, 0, 0, 100));
  c.r.SetLineWidth(5);
  TPointIG pts[3] = {{2, 10}, {20, 10}, {20, 25}};
  c.r.Polyline(pts, 3, false);
  TColor16PMAsh pm;
  TRasterizerQOR16::MultiplicaColorAlpha(kInk, 100, pm);
  const uint32_t once = TRasterizerQOR16::AlphaFuncPreM3(TestCanvas::kBg, pm);
  int blended = 0;
  for (uint32_t p : c.px) {
    EXPECT_TRUE(p == once || p == TestCanvas::kBg) << std::hex << p;
    blended += p == once;
  }
  EXPECT_GT(blended, 100);
}

TEST(RasterizerLine, DashedThickLineAndGapEdges) {
  TestCanvas c(40, 7);
  c.r.SetPenColor(kRed);
  c.r.SetLineWidth(3);
  c.r.SetLineStyle(8);
  c.r.HorizLine(0, 40, 3);
  // Dash of 16 columns at width 3 (shift 2 + Exp2(3) = 3): the first eight
  // columns are a gap, where only the two edge pixels are set.
  EXPECT_EQ(c.at(0, 3), TestCanvas::kBg);
  EXPECT_EQ(c.at(0, 2), kInk);
  EXPECT_EQ(c.at(0, 4), kInk);
  EXPECT_EQ(c.at(8, 3), kInk);
}

TEST(RasterizerLine, AntiAliasedLines) {
  // An exact diagonal is drawn hard-edged, like Line.
  TestCanvas a(20, 20), b(20, 20);
  for (TestCanvas* c : {&a, &b}) {
    c->r.SetPenColor(kRed);
    c->r.SetLineWidth(4);
  }
  a.r.LineAA(TPointIG(2, 2), TPointIG(15, 15));
  b.r.Line(TPointIG(2, 2), TPointIG(15, 15), 0);
  EXPECT_EQ(a.px, b.px);
  // A slanted one has partial pixels along both edges and a solid core.
  TestCanvas s(30, 20);
  s.r.SetPenColor(kRed);
  s.r.SetLineWidth(4);
  s.r.LineAA(TPointIG(2, 5), TPointIG(25, 12));
  int partial = 0;
  for (uint32_t p : s.px) partial += p != kInk && p != TestCanvas::kBg;
  EXPECT_GT(partial, 20);
  EXPECT_GT(s.Count(kInk), 40);
  // Width 1: blended pairs, the end pixel set.
  TestCanvas t(12, 12);
  t.r.Line1AA(TPointIG(0, 0), TPointIG(10, 3), kInk, 0, -1);
  EXPECT_EQ(t.at(0, 0), kInk);
  EXPECT_EQ(t.at(10, 3), kInk);
}

TEST(RasterizerLine, TrapezoidIsTheSameFromEitherEnd) {
  TestCanvas a(40, 30), b(40, 30);
  for (TestCanvas* c : {&a, &b}) c->r.SetPenColor(kRed);
  a.r.LineaTrapz(TPointIG(5, 5), 10, TPointIG(30, 20), 2, 65536, false);
  b.r.LineaTrapz(TPointIG(30, 20), 2, TPointIG(5, 5), 10, 65536, false);
  EXPECT_EQ(a.px, b.px);
  // Wide at the start, narrow at the end.
  auto columnCount = [&](int x) {
    int n = 0;
    for (int y = 0; y < 30; y++) n += a.at(x, y) == kInk;
    return n;
  };
  EXPECT_GT(columnCount(8), columnCount(27));
  EXPECT_GT(columnCount(27), 0);
  TPointIG corners[4];
  EXPECT_FALSE(a.r.Calculos_LineaTrap(TPointIG(0, 0), 4, TPointIG(30000, 0), 2, 65536, 8, corners));
  EXPECT_FALSE(a.r.Calculos_LineaTrap(TPointIG(0, 0), 4, TPointIG(0, 0), 2, 65536, 8, corners));
  EXPECT_FALSE(a.r.Calculos_LineaTrap(TPointIG(0, 0), 4, TPointIG(9, 0), 2, 0, 8, corners));
}

TEST(RasterizerLine, NarrowCasedTrapezoidBecomesAThinLine) {
  // Style 1236 with corners at most two pixels apart at both ends: drawn as
  // a line of width 3, never as a polygon wider than that.
  TestCanvas c(40, 20);
  c.r.SetPenColor(kRed);
  c.r.SetLineStyle(1236);
  c.r.LineaTrapz(TPointIG(2, 8), 3, TPointIG(30, 12), 2, 65536, false);
  EXPECT_EQ(c.r.line_width, 3);
  for (int x = 4; x < 28; x++) {
    int n = 0;
    for (int y = 0; y < 20; y++) n += c.at(x, y) == kInk;
    EXPECT_GE(n, 1) << x;
    EXPECT_LE(n, 3) << x;
  }
}

TEST(RasterizerLine, DashedTrapezoidStepsBothEdges) {
  TestCanvas c(40, 40);
  c.r.SetPenColor(kRed);
  c.r.SetLineStyle(8);
  c.r.LineaTrapz(TPointIG(20, 2), 12, TPointIG(20, 37), 4, 65536, false);
  auto row = [&](int y) { return c.Art(kInk)[size_t(y)]; };
  // Rows 2 to 17 are the first gap (16 steps per dash bit at width 4): only
  // the two edges, 12 apart. Further down the taper has narrowed.
  EXPECT_EQ(row(2), "..............#..........#..............");
  EXPECT_EQ(row(20), "................#######.................");
  EXPECT_EQ(c.r.line_width, 4);
}

TEST(RasterizerLine, PolylinesOfEveryKindStayInside) {
  TestCanvas c(32, 32);
  c.r.SetPenColor(kRed);
  TPointIG pts[4] = {{2, 2}, {28, 6}, {20, 28}, {4, 20}};
  int widths[4] = {2, 9, 4, 12};
  TColorIG colours[4] = {kRed, TColorIG(0, 255, 0), TColorIG(0, 0, 255), kRed};
  c.r.SetLineWidth(7);
  c.r.Polyline(pts, 4, false, colours);
  c.r.PolylineAA(pts, 4, true);
  c.r.PolylineTrapz(pts, widths, 4, 65536, true);
  c.r.PolylineTrapzAA(pts, widths, 4);
  c.r.SetLineStyle(1240);
  c.r.Polyline(pts, 4, false, colours);
  c.r.SetLineStyle(1236);
  c.r.PolylineTrapz(pts, widths, 4, 40000, false);
  c.r.SetLineStyle(8);
  c.r.PolylineTrapz(pts, widths, 4, 65536, false);
  c.r.LineAlpha(TPointIG(0, 31), TPointIG(32, 31), 100);
  EXPECT_NE(c.at(0, 31), TestCanvas::kBg);
  EXPECT_EQ(c.r.clip, &c.r.own_clip);
  EXPECT_EQ(c.r.excluded, nullptr);
}

TEST(RasterizerLinesSafety, HugeCoordinatesAreClipped) {
  TestCanvas c(16, 16);
  c.r.SetPenColor(kRed);
  const TPointIG far[][2] = {{{INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}},
                             {{-2000000000, 8}, {2000000000, 8}},
                             {{8, INT_MIN}, {8, INT_MAX}},
                             {{INT_MIN, INT_MAX}, {INT_MAX, INT_MIN}},
                             {{-1000000, -999990}, {1000000, 1000010}}};
  for (int w : {1, 2, 7, 40}) {
    c.r.SetLineWidth(w);
    for (const auto& s : far) {
      c.r.Line1(s[0], s[1], kInk);
      c.r.Line(s[0], s[1], 1);
      c.r.LineAA(s[0], s[1]);
      c.r.Line1AA(s[0], s[1], kInk, 3, -1);
      c.r.LineaTrapz(s[0], w * 3, s[1], w, 65536, true);
      c.r.LineaTrapzAA(s[0], w * 3, s[1], w);
      c.r.Polyline(s, 2, false);
    }
  }
  EXPECT_EQ(c.at(0, 0), kInk);
  EXPECT_EQ(c.at(15, 15), kInk);
  c.r.SetLineWidth(INT_MAX);
  c.r.Line(TPointIG(0, 0), TPointIG(5, 3), 1);
  c.r.LineAA(TPointIG(0, 0), TPointIG(5, 3));
}

}  // namespace

// The drawing context's lines, polylines and shapes: exact pixels on the
// rasterizer (against the rasterizer's own primitives), the calls the 3D back
// end receives, and GDI where the GDI stand-in is built.
#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "foundation/drawing/idc.h"
#include "idc_test_support.h"

using namespace idc_test;
namespace gdi = platform::gdi;

namespace {

// Which pixels of an 8 × 8 cell each brush style paints.
struct HatchCase {
  int style;
  const char* name;
  std::function<bool(int x, int y)> painted;
};

const HatchCase kHatches[] = {
    {0, "solid", [](int, int) { return true; }},
    {1, "clear", [](int, int) { return false; }},
    {2, "horizontal", [](int, int y) { return y % 8 == 0; }},
    {3, "vertical", [](int x, int) { return x % 8 == 0; }},
    {4, "forward diagonal", [](int x, int y) { return x % 8 == y % 8; }},
    {5, "backward diagonal", [](int x, int y) { return (x + y) % 8 == 0; }},
    {6, "cross", [](int x, int y) { return x % 8 == 0 || y % 8 == 0; }},
    {7, "diagonal cross", [](int x, int y) { return x % 8 == y % 8 || (x + y) % 8 == 0; }},
};

// One polyline pass of a reference drawing, straight on the rasterizer.
void RefPolyline(RasterCanvas& ref, const TPointIG* pts, int n, const TColorIG& colour, int width) {
  ref.r.SetPenColor(colour);
  ref.r.SetLineWidth(width);
  ref.r.SetLineStyle(0);
  ref.r.Polyline(pts, n, false);
}

void RefLine(RasterCanvas& ref, TPointIG a, TPointIG b, const TColorIG& colour, int width) {
  ref.r.SetPenColor(colour);
  ref.r.SetLineWidth(width);
  ref.r.SetLineStyle(0);
  ref.r.Line(a, b, 0);
}

// The painted pixels match the pattern at some phase of the 8 × 8 cell
// (GDI's hatch rows need not start where the rasterizer's do).
bool MatchesAtSomePhase(const std::function<bool(int, int)>& painted, const std::function<bool(int, int)>& pattern) {
  for (int dy = 0; dy < 8; dy++)
    for (int dx = 0; dx < 8; dx++) {
      bool all = true;
      for (int y = 0; y < 16 && all; y++)
        for (int x = 0; x < 16 && all; x++) all = painted(x, y) == pattern(x + dx, y + dy);
      if (all) return true;
    }
  return false;
}

}  // namespace

// ---- shared buffers ------------------------------------------------------------------

TEST(IDCBuffers, CircleSegmentsFollowTheRadius) {
  IDC dc;
  const struct {
    int rx, points;
  } cases[] = {{7, 9}, {8, 17}, {15, 17}, {16, 33}, {300, 33}, {301, 129}, {600, 129}, {601, 257}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.rx);
    const int n = dc.SetBufferPointsCircle(TPointIG(100, 100), k.rx, 0);
    ASSERT_EQ(n, k.points);
    const TPointIG* p = dc.bufferPoints;
    EXPECT_EQ(p[0], TPointIG(100 + k.rx, 100));
    EXPECT_EQ(p[n - 1], p[0]);
    EXPECT_EQ(p[(n - 1) / 4], TPointIG(100, 100 + k.rx));  // ry 0: a circle, clockwise on screen
  }
  const int n = dc.SetBufferPointsCircle(TPointIG(0, 0), 20, 10);
  ASSERT_EQ(n, 33);
  EXPECT_EQ(dc.bufferPoints[8], TPointIG(0, 10));
  EXPECT_EQ(dc.bufferPoints[16], TPointIG(-20, 0));
}

TEST(IDCBuffers, GrowByTheRequestPlusTenAndNeverShrink) {
  IDC dc;
  TPointIG* a = dc.SetBufferPoints(5);
  EXPECT_EQ(dc.GetBufferPointsMax(), 15);
  EXPECT_EQ(dc.SetBufferPoints(15), a);
  EXPECT_EQ(dc.SetBufferPoints(2), a);
  EXPECT_EQ(dc.GetBufferPointsMax(), 15);
  TPointIG* b = dc.SetBufferPoints(16);
  EXPECT_EQ(dc.GetBufferPointsMax(), 26);
  b[25] = TPointIG(1, 1);  // the whole capacity is there

  vector3D* w = dc.SetBufferPointsW(4);
  EXPECT_EQ(dc.bufferWMax, 14);
  w[13] = vector3D(1, 2, 3);
  EXPECT_EQ(dc.SetBufferPointsW(14), w);
  char* aux = dc.SetBufferAuxW(100);
  EXPECT_EQ(dc.bufferAuxMax, 110);
  aux[109] = 1;
  EXPECT_EQ(dc.SetBufferAuxW(50), aux);
}

// ---- lines --------------------------------------------------------------------------------

TEST(IDCLines, LineTo16ClipsFarSegmentsToTheFixedSquare) {
  struct Case {
    const char* what;
    vector2D from, to;
    bool drawn;
    TPointIG a, b;  // the line drawn when drawn
  };
  const Case cases[] = {
      {"plain line inside the 16-bit range", {100, 5}, {200, 25}, true, {100, 5}, {200, 25}},
      {"far start, end inside", {-40000, 10}, {1000, 10}, true, {0, 10}, {1000, 10}},
      {"start inside, far end", {500, 10}, {40000, 10}, true, {500, 10}, {2000, 10}},
      {"through the square", {-40000, 10}, {40000, 10}, true, {0, 10}, {2000, 10}},
      {"beyond the square", {-40000, 3000}, {40000, 3000}, false, {}, {}},
      {"far on one side", {-40000, 10}, {-35000, 10}, false, {}, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    IDCCanvas c(2010, 30);
    c.dc.SetPen(kRed, 1, 0);
    c.dc.MoveTo16(k.from);
    c.dc.LineTo16(k.to);
    EXPECT_EQ(c.dc.pos16.x, k.to.x);
    EXPECT_EQ(c.dc.pos16.y, k.to.y);
    RasterCanvas ref(2010, 30);
    if (k.drawn) RefLine(ref, k.a, k.b, kRed, 1);
    EXPECT_EQ(c.px, ref.px);
    EXPECT_EQ(c.Count(kRedPx) > 0, k.drawn);
  }
}

TEST(IDCLines, CurrentPositionOnTheRasterizer) {
  IDCCanvas c(20, 20);
  c.dc.SetPen(kRed, 1, 0);
  c.dc.Line(TPointIG(1, 1), TPointIG(10, 1));
  EXPECT_EQ(c.dc.currentPos, TPointIG(10, 1));
  c.dc.LineTo(TPointIG(10, 10));
  c.dc.MoveTo(vector2D(2.9, 15.7));
  c.dc.LineTo(TPointIG(12, 15));

  RasterCanvas ref(20, 20);
  RefLine(ref, {1, 1}, {10, 1}, kRed, 1);
  RefLine(ref, {10, 1}, {10, 10}, kRed, 1);
  RefLine(ref, {2, 15}, {12, 15}, kRed, 1);
  EXPECT_EQ(c.px, ref.px);
}

// ---- polylines and the composite pen styles ------------------------------------------------

TEST(IDCPolyline, CompositeStylesOnTheRasterizer) {
  // A horizontal run of 100 pixels: ticks every 20 pixels from its start.
  const TPointIG run[2] = {{10, 30}, {110, 30}};
  struct Case {
    const char* what;
    int style, width;
    std::function<void(RasterCanvas&)> reference;
  };
  auto ticks = [&](RasterCanvas& ref, int w, int t, bool oneSide) {
    for (int x = 10; x < 110; x += 20)
      RefLine(ref, {x, oneSide ? 30 : 30 - w}, {x, 30 + w}, kRed, t);
  };
  const Case cases[] = {
      {"style 6: casing and a line 3 narrower", 6, 10,
       [&](RasterCanvas& ref) {
         RefPolyline(ref, run, 2, kRed, 10);
         RefPolyline(ref, run, 2, kGreen, 7);
       }},
      {"style 7: casing and a quarter-width line", 7, 10,
       [&](RasterCanvas& ref) {
         RefPolyline(ref, run, 2, kRed, 10);
         RefPolyline(ref, run, 2, kGreen, 2);
       }},
      {"style 6 at width 2: the plain pen", 6, 2, [&](RasterCanvas& ref) { RefPolyline(ref, run, 2, kRed, 2); }},
      {"style 9: a third-width line with ticks across", 9, 8,
       [&](RasterCanvas& ref) {
         RefPolyline(ref, run, 2, kRed, 2);
         ticks(ref, 8, 2, false);
       }},
      {"style 10: double line with ticks", 10, 9,
       [&](RasterCanvas& ref) {
         RefPolyline(ref, run, 2, kRed, 9);
         RefPolyline(ref, run, 2, kGreen, 4);
         ticks(ref, 9, 2, false);
       }},
      {"style 11: ticks on one side", 11, 8,
       [&](RasterCanvas& ref) {
         RefPolyline(ref, run, 2, kRed, 2);
         ticks(ref, 8, 2, true);
       }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    IDCCanvas c(130, 60);
    c.dc.SetBrush(kGreen);
    c.dc.SetPen(kRed, k.width, k.style);
    c.dc.Polyline(run, 2, nullptr, k.width);
    EXPECT_EQ(c.dc.penStyleEx, k.style);
    RasterCanvas ref(130, 60);
    k.reference(ref);
    EXPECT_EQ(c.px, ref.px);
  }
}

TEST(IDCPolyline, ShortSegmentsGetNoTicks) {
  const TPointIG run[3] = {{10, 30}, {30, 30}, {30, 50}};
  IDCCanvas c(60, 60);
  c.dc.SetPen(kRed, 8, 9);
  c.dc.Polyline(run, 3, nullptr, 8);
  RasterCanvas ref(60, 60);
  RefPolyline(ref, run, 3, kRed, 2);
  EXPECT_EQ(c.px, ref.px);
}

TEST(IDCPolyline, PerPointColoursAndThePenAfterThem) {
  const TPointIG pts[3] = {{0, 2}, {10, 2}, {20, 2}};
  const TColorIG colours[3] = {kBlue, kGreen, kBlue};
  IDCCanvas c(30, 10);
  c.dc.SetPen(kRed, 1, 0);
  c.dc.Polyline(pts, 3, colours, 1, true);  // no anti-aliasing with colours
  RasterCanvas ref(30, 10);
  ref.r.SetPenColor(kBlue);
  ref.r.Polyline(pts, 3, false, colours);
  EXPECT_EQ(c.px, ref.px);
  EXPECT_EQ(c.at(5, 2), kGreenPx);  // a segment takes its end point's colour
  EXPECT_EQ(c.at(15, 2), kBluePx);

  // The context's pen is still red: selecting it again must draw red.
  c.dc.SetPen(kRed, 1, 0);
  c.dc.Line(TPointIG(0, 6), TPointIG(20, 6));
  EXPECT_EQ(c.at(5, 6), kRedPx);
}

TEST(IDCPolyline, RunsAndShapesReachThe3DBackEnd) {
  IDC dc;
  Fake3D& f = Install3D(dc);
  const TPointIG pts[5] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}};
  const int counts[2] = {2, 3};
  dc.PolyPolyline(pts, counts, 2);
  dc.Polyline(pts, 1);  // fewer than 2 points: nothing
  dc.Rectangle_Vacio(TRectIG(0, 0, 4, 3));
  dc.Triangle(pts[0], pts[1], pts[2]);
  const std::vector<std::string> expected = {
      "Polyline_Adv 2 (0,0)(1,1)",
      "Polyline_Adv 3 (2,2)(3,3)(4,4)",
      "Polyline_Adv 5 (0,0)(4,0)(4,3)(0,3)(0,0)",
      "Polygon 4 mode2 first(0,0)",
  };
  EXPECT_EQ(f.calls, expected);
}

// ---- filled shapes ------------------------------------------------------------------------

TEST(IDCShapes, HatchBrushesOnTheRasterizer) {
  for (const HatchCase& k : kHatches) {
    SCOPED_TRACE(k.name);
    IDCCanvas c(16, 16);
    c.dc.SetHatchBrush(kRed, k.style);
    c.dc.Rectangle(TRectIG(0, 0, 16, 16));
    for (int y = 0; y < 16; y++)
      for (int x = 0; x < 16; x++) ASSERT_EQ(c.at(x, y) == kRedPx, k.painted(x, y)) << x << "," << y;
  }
}

TEST(IDCShapes, RectanglesFillWithTheBrushOnly) {
  IDCCanvas c(12, 12);
  c.dc.SetPen(kRed, 1, 0);
  c.dc.SetBrush(kGreen);
  c.dc.Rectangle(TRectIG(2, 2, 8, 8));
  EXPECT_EQ(c.Count(kGreenPx), 36);
  EXPECT_EQ(c.Count(kRedPx), 0);
}

TEST(IDCShapes, SolidCirclesBelowRadiusOneDrawNothing) {
  IDCCanvas c(10, 10);
  c.dc.SetBrush(kRed);
  c.dc.CircleSolid(TPointIG(5, 5), 1.0f);
  EXPECT_EQ(c.Count(kRedPx), 0);
  c.dc.CircleSolid(TPointIG(5, 5), 1.5f);
  RasterCanvas ref(10, 10);
  ref.r.SetBrushColor(kRed);
  ref.r.CircleSolid(TPointIG(5, 5), 1);
  EXPECT_EQ(c.px, ref.px);
  EXPECT_GT(c.Count(kRedPx), 0);
}

TEST(IDCShapes, EllipseOn3DAlsoReachesTheRasterizer) {
  IDCCanvas c(40, 30);
  Fake3D& f = Install3D(c.dc);
  c.r.SetBrushColor(kRed);  // the context's brush would go to the 3D back end
  c.dc.Elipse(TRectIG(10, 10, 30, 20), true);
  EXPECT_EQ(f.calls, std::vector<std::string>{"Polygon 17 mode2 first(30,15)"});
  RasterCanvas ref(40, 30);
  ref.r.SetBrushColor(kRed);
  ref.r.EllipseSolid(TPointIG(20, 15), 10, 5, true);
  EXPECT_EQ(c.px, ref.px);
}

TEST(IDCShapes, PixelsInColourOrder) {
  IDCCanvas c(4, 4);
  const TColorIG colour(0x12, 0x34, 0x56);
  c.dc.SetPixel(1, 2, colour);
  EXPECT_EQ(c.at(1, 2), 0x123456u);
  EXPECT_EQ(c.dc.GetPixel(TPointIG(1, 2)), colour);
  c.dc.SetPixel(2, 2, kRed, 128);
  RasterCanvas ref(4, 4);
  ref.r.SetPixel(TPointIG(1, 2), 0x123456u);
  ref.r.SetPixelAlpha(TPointIG(2, 2), kRedPx, 128);
  EXPECT_EQ(c.px, ref.px);
}

TEST(IDCShapes, PointVisibility) {
  IDC dc;
  dc.clientWidth = 100;
  dc.clientHeight = 50;
  const struct {
    TPointIG p;
    bool visible;
  } cases[] = {{{-5, 10}, true}, {{-6, 10}, false}, {{105, 0}, true}, {{106, 0}, false},
               {{10, -5}, true}, {{10, -6}, false}, {{10, 55}, true},  {{10, 56}, false}};
  for (auto k : cases) EXPECT_EQ(dc.Punto_Visible(k.p, 5), k.visible) << k.p.x << "," << k.p.y;
}

TEST(IDCShapes, ClearFillsTheWholeBuffer) {
  IDCCanvas c(10, 10);
  c.dc.PushClipRect(TRectIG(0, 0, 5, 5));
  c.dc.Borra_Fondo(kGreen);  // a rectangle: clipped
  EXPECT_EQ(c.Count(kGreenPx), 25);
  c.dc.ClearClipRect();
  c.dc.Clear(kBlue);
  EXPECT_EQ(c.Count(kBluePx), 100);
}

// ---- threads ------------------------------------------------------------------------------

namespace {

// A picture that touches pens, composite styles, hatches and circles.
void PaintSample(IDC& dc) {
  const TPointIG run[3] = {{5, 40}, {90, 45}, {110, 10}};
  for (int style : {6, 9, 10, 11}) {
    dc.SetBrush(kGreen);
    dc.SetPen(kRed, 7, style);
    dc.Polyline(run, 3, nullptr, 7);
  }
  dc.SetHatchBrush(kBlue, 7);
  dc.Rectangle(TRectIG(10, 10, 60, 30));
  dc.SetBrush(kRed);
  dc.CircleSolid(TPointIG(80, 30), 12.5f);
  dc.SetPen(kBlue, 1, 0);
  dc.Circle(TPointIG(30, 30), 20);
}

}  // namespace

TEST(IDCThreads, TwoContextsOnTwoThreadsPaintAsOne) {
  IDCCanvas reference(120, 60);
  PaintSample(reference.dc);
  IDCCanvas a(120, 60), b(120, 60);
  auto paint = [](IDCCanvas* c) {
    for (int i = 0; i < 50; i++) PaintSample(c->dc);
  };
  std::thread ta(paint, &a), tb(paint, &b);
  ta.join();
  tb.join();
  EXPECT_EQ(a.px, reference.px);
  EXPECT_EQ(b.px, reference.px);
}

// ---- GDI ------------------------------------------------------------------------------------

TEST(IDCShapesGdi, HatchBrushes) {
  if (!GdiObjectsBuilt()) GTEST_SKIP() << "GDI brushes not built yet";
  // The painted pixels of a 16 × 16 fill for each style.
  std::vector<std::vector<bool>> fills;
  for (const HatchCase& k : kHatches) {
    GdiSurface s(16, 16);
    IDC dc;
    dc.Set_hDC(s.dc);
    dc.SetBkMode(gdi::TRANSPARENT);
    dc.SetPen(kRed, 1, gdi::PS_NULL);
    dc.SetHatchBrush(kRed, k.style);
    dc.Rectangle(TRectIG(0, 0, 17, 17));  // a null pen leaves the right and bottom edge out
    std::vector<bool> fill(256);
    for (int i = 0; i < 256; i++) fill[i] = dc.GetPixel(TPointIG(i % 16, i / 16)) == kRed;
    fills.push_back(fill);
    dc.RestorePen();
    dc.RestoreBrush();
  }
  auto painted = [&](int style) { return [&, style](int x, int y) { return bool(fills[style][y * 16 + x]); }; };
  // Single line families may start on any row or column of the cell; the
  // crosses are the union of their two families.
  for (int style = 0; style <= 5; style++)
    EXPECT_TRUE(MatchesAtSomePhase(painted(style), kHatches[style].painted)) << kHatches[style].name;
  for (int i = 0; i < 256; i++) {
    EXPECT_EQ(fills[6][i], fills[2][i] || fills[3][i]) << "cross at " << i;
    EXPECT_EQ(fills[7][i], fills[4][i] || fills[5][i]) << "diagonal cross at " << i;
  }
}

TEST(IDCShapesGdi, PerPointColoursMakeOnePenASegment) {
  if (!GdiObjectsBuilt()) GTEST_SKIP() << "GDI pens not built yet";
  GdiSurface s(30, 10);
  IDC dc;
  dc.Set_hDC(s.dc);
  const TPointIG pts[3] = {{0, 2}, {10, 2}, {20, 2}};
  const TColorIG colours[3] = {kBlue, kGreen, kBlue};
  dc.Polyline(pts, 3, colours, 1);
  EXPECT_EQ(dc.GetPixel(TPointIG(5, 2)), kGreen);
  EXPECT_EQ(dc.GetPixel(TPointIG(15, 2)), kBlue);
  EXPECT_EQ(dc.penColour, kBlue);  // the last segment's pen stays
  dc.RestorePen();
}

TEST(IDCShapesGdi, HollowRoundRectangleKeepsTheBrush) {
  if (!GdiObjectsBuilt()) GTEST_SKIP() << "GDI brushes not built yet";
  GdiSurface s(20, 20);
  IDC dc;
  dc.Set_hDC(s.dc);
  dc.SetPen(kRed, 1, 0);
  dc.SetBrush(kGreen);
  dc.Rectangle_Arrodonit_Vacio(TRectIG(2, 2, 18, 18), 4);
  EXPECT_EQ(dc.GetPixel(TPointIG(10, 10)), TColorIG(0u));  // not filled
  EXPECT_EQ(dc.GetPixel(TPointIG(10, 2)), kRed);
  dc.Rectangle(TRectIG(4, 4, 8, 8));  // the green brush is back
  EXPECT_EQ(dc.GetPixel(TPointIG(5, 5)), kGreen);
  dc.RestorePen();
  dc.RestoreBrush();
}

TEST(IDCShapesGdi, RailwayStyleDrawsDashesAlongTheMiddle) {
  if (!GdiObjectsBuilt()) GTEST_SKIP() << "GDI pens not built yet";
  const TPointIG run[2] = {{10, 20}, {110, 20}};
  GdiSurface drawn(130, 40), expected(130, 40);
  IDC dc, ref;
  dc.Set_hDC(drawn.dc);
  ref.Set_hDC(expected.dc);
  dc.SetBrush(kGreen);
  dc.SetPen(kRed, 9, 8);
  dc.Polyline(run, 2, nullptr, 9);
  EXPECT_EQ(dc.penStyleEx, 8);
  // Casing, inner line at half width, then dashes two thirds wide on every
  // second 20-pixel piece.
  ref.SetPen(kRed, 9, 0);
  ref.Polyline(run, 2);
  ref.SetPen(kGreen, 4, 0);
  ref.Polyline(run, 2);
  ref.SetPen(kRed, 6, 0);
  ref.Line(10, 20, 30, 20);
  ref.Line(50, 20, 70, 20);
  int red = 0;
  for (int y = 0; y < 40; y++)
    for (int x = 0; x < 130; x++) {
      ASSERT_EQ(dc.GetPixel(TPointIG(x, y)), ref.GetPixel(TPointIG(x, y))) << x << "," << y;
      red += dc.GetPixel(TPointIG(x, y)) == kRed;
    }
  EXPECT_GT(red, 0);
  dc.RestorePen();
  dc.RestoreBrush();
  ref.RestorePen();
}

TEST(IDCShapesGdi, CirclesTruncateTheirSquare) {
  if (!GdiObjectsBuilt()) GTEST_SKIP() << "GDI pens not built yet";
  for (bool solid : {false, true}) {
    SCOPED_TRACE(solid ? "solid" : "outline");
    GdiSurface s(40, 40);
    IDC dc;
    dc.Set_hDC(s.dc);
    dc.SetPen(kRed, 1, 0);
    dc.SetBrush(kRed);
    // 20 ± 10.7: the square runs from 9 to 30, the right and bottom edges out.
    if (solid)
      dc.CircleSolid(TPointIG(20, 20), 10.7f);
    else
      dc.Circle(TPointIG(20, 20), 10.7f);
    int left = 40, top = 40, right = -1, bottom = -1;
    for (int y = 0; y < 40; y++)
      for (int x = 0; x < 40; x++)
        if (dc.GetPixel(TPointIG(x, y)) == kRed) {
          left = std::min(left, x), right = std::max(right, x);
          top = std::min(top, y), bottom = std::max(bottom, y);
        }
    EXPECT_EQ(TRectIG(left, top, right, bottom), TRectIG(9, 9, 29, 29));
    EXPECT_EQ(dc.GetPixel(TPointIG(20, 20)) == kRed, solid);
    dc.RestorePen();
    dc.RestoreBrush();
  }
}

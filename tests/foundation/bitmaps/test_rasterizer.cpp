#include <gtest/gtest.h>

#include <thread>

#include "foundation/bitmaps/rasterizer.h"
#include "rasterizer_canvas.h"

namespace {

TEST(RasterizerColours, PixelValueSwapsRedAndBlue) {
  EXPECT_EQ(TRasterizerQOR16::TransformColor16(TColorIG(0x11, 0x22, 0x33, 0x44)), 0x00112233u);
  EXPECT_EQ(TRasterizerQOR16::TransformColor16a(TColorIG(0x11, 0x22, 0x33, 0x44)), 0x44112233u);
  EXPECT_EQ(TRasterizerQOR16::GET_BPP(), 32);
}

TEST(RasterizerColours, AlphaBytesOfPensAreNormalised) {
  struct Case {
    int in, out;
  } cases[] = {{0, 0},     {255, 0},   {1, 1},     {125, 125}, {126, 128},
               {128, 128}, {130, 128}, {131, 131}, {254, 254}, {300, 0}};
  for (const Case& c : cases) EXPECT_EQ(TRasterizerQOR16::NormalizaAlpha(c.in), c.out) << c.in;
}

TEST(RasterizerColours, BlendHelpers) {
  using R = TRasterizerQOR16;
  EXPECT_EQ(R::AlphaFuncPreM2(0x11223344u, 0x55667788u, 255), 0x11223344u);
  EXPECT_EQ(R::AlphaFuncPreM2(0x11223344u, 0x55667788u, 0), 0x55667788u);
  EXPECT_EQ(R::AlphaFuncPreM2(0xFFFFFFFFu, 0x7F7F7F7Fu, 128), 0xFEFEFEFEu);
  // A source that is not premultiplied saturates instead of carrying into
  // the next channel.
  EXPECT_EQ(R::AlphaFuncPreM2(0xFFFFFFFFu, 0xFFFFFFFFu, 128), 0xFFFFFFFFu);
  EXPECT_EQ(R::PreMultM2(0xFFFFFFFFu, 128), 0x7F7F7F7Fu);
  EXPECT_EQ(R::PreMultM2(0x12345678u, 255), 0x12345678u);
  EXPECT_EQ(R::PreMultM2(0x12345678u, 0), 0u);
  EXPECT_EQ(R::AlphaFuncM2(0xAAFFFFFFu, 0u, 128), 0x007F7F7Fu);
  EXPECT_EQ(R::AlphaFuncM2(0xAAFFFFFFu, 0x123u, 0), 0x123u);
  EXPECT_EQ(R::MultFuncM2(0x00FFFFFFu, 0xFF102030u), 0x00102030u);
  EXPECT_EQ(R::MultFuncM2(0x00000000u, 0xFF102030u), 0u);

  TColor16PMAsh pm;
  R::MultiplicaColorAlpha(0x00FF0000u, 100, pm);
  EXPECT_FALSE(pm.half);
  EXPECT_EQ(pm.inverse, 155);
  // Channels: (inverse × dst + alpha × colour + 1) >> 8.
  EXPECT_EQ(R::AlphaFuncPreM3(0xFF0000FFu, pm), 0xFF63009Au);
  // An opaque pixel stays opaque; over a transparent one the alpha byte is
  // the colour's opacity.
  EXPECT_EQ(R::AlphaFuncPreM3(0x000000FFu, pm) >> 24, 100u);
  R::MultiplicaColorAlpha(0x00FF0000u, 128, pm);
  EXPECT_TRUE(pm.half);
  EXPECT_EQ(R::AlphaFuncPreM3(0xFF0000FFu, pm), 0xFF7F007Fu);
}

TEST(RasterizerState, LineWidthGivesHalfWidths) {
  TRasterizerQOR16s r;
  r.SetLineWidth(1);
  EXPECT_EQ(r.half_width, 0);
  EXPECT_EQ(r.back_half_width, 0);
  r.SetLineWidth(4);
  EXPECT_EQ(r.half_width, 2);
  EXPECT_EQ(r.back_half_width, 1);
  r.SetLineWidth(7);
  EXPECT_EQ(r.half_width, 3);
  EXPECT_EQ(r.back_half_width, 3);
}

TEST(RasterizerState, DefaultsAtConstruction) {
  TRasterizerQOR16s r;
  EXPECT_EQ(r.brush_colour, 0xFFFFFFu);
  EXPECT_EQ(r.bk_colour, 0x0000FFFFu);
  EXPECT_EQ(r.line_width, 1);
  EXPECT_EQ(r.cap_style, 2);
  EXPECT_TRUE(r.halftone);
  EXPECT_EQ(r.dash_pattern, 0xFF);
  r.SetAlpha_Background(0x80);
  EXPECT_EQ(r.alpha_background, 0x80000000u);
}

TEST(RasterizerState, OriginShiftsPixelsAndClip) {
  TestCanvas c(30, 30);
  c.r.SetOrigin(10, 20);
  EXPECT_EQ(c.r.GetOrigin(), TPointIG(10, 20));
  EXPECT_EQ(c.r.GetClientRect(), TRectIG(0, 0, 20, 10));
  EXPECT_EQ(*c.r.clip, TRectIG(0, 0, 20, 10));
  c.r.SetPixel(TPointIG(0, 0), 1u);
  c.r.SetPixel(TPointIG(19, 9), 2u);
  c.r.SetPixel(TPointIG(20, 0), 3u);  // outside the shifted extent
  EXPECT_EQ(c.at(10, 20), 1u);
  EXPECT_EQ(c.at(29, 29), 2u);
  EXPECT_EQ(c.Count(3u), 0);
  c.r.SetOrigin(0, 0);
  EXPECT_EQ(c.r.GetBits(), c.px.data());
  // An origin off the buffer is pulled onto it: nothing can be drawn outside.
  c.r.SetOrigin(-5, 40);
  EXPECT_EQ(c.r.GetOrigin(), TPointIG(0, 30));
  EXPECT_EQ(c.r.GetClientRect(), TRectIG(0, 0, 30, 0));
  c.r.SetPixel(TPointIG(0, 0), 4u);
  EXPECT_EQ(c.Count(4u), 0);
  c.r.SetOrigin(0, 0);
  EXPECT_EQ(c.r.GetClientRect(), TRectIG(0, 0, 30, 30));
}

TEST(RasterizerPixels, ClipAndCheckedAccess) {
  TestCanvas c(8, 4);
  c.r.SelectClipRect(TRectIG(-5, 1, 6, 100));
  EXPECT_EQ(*c.r.clip, TRectIG(0, 1, 6, 4));
  c.r.SetPixel(TPointIG(0, 0), 7u);  // above the clip
  c.r.SetPixel(TPointIG(6, 1), 7u);  // right edge excluded
  c.r.SetPixel(TPointIG(5, 3), 7u);
  EXPECT_EQ(c.Count(7u), 1);
  EXPECT_EQ(c.r.GetPixel(TPointIG(5, 3)), 7u);
  EXPECT_EQ(c.r.GetPixel(TPointIG(6, 3)), 0u);
  EXPECT_EQ(c.r.GetPixel(TPointIG(-1000000, 3)), 0u);
  EXPECT_EQ(c.r.GetShPtrB(-1, 0), &c.r.dummy_pixel);
  EXPECT_EQ(c.r.GetShPtrB(8, 3), &c.r.dummy_pixel);  // one past the buffer
  EXPECT_EQ(c.r.GetShPtrB(7, 3), &c.at(7, 3));
  c.r.Fin_SelectClipRect();
  EXPECT_EQ(*c.r.clip, TRectIG(0, 0, 8, 4));
}

TEST(RasterizerPixels, ClearFillsClipEvenWithBrushPattern) {
  TestCanvas c(4, 3);
  static const uint8_t hatch[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
  c.r.SetBrushPattern(hatch);
  c.r.Clear(TColorIG(1, 2, 3));
  EXPECT_EQ(c.Count(0x00010203u), 12);
  EXPECT_EQ(c.r.brush_pattern, hatch);
  c.r.SelectClipRect(TRectIG(1, 1, 3, 2));
  c.r.Clear16(9u);
  EXPECT_EQ(c.Count(9u), 2);
}

TEST(RasterizerPixels, SetPixelAlphaBlends) {
  TestCanvas c(2, 1, 0xFF0000FFu);
  c.r.SetPixelAlpha(TPointIG(0, 0), 0x00FF0000u, 100);
  EXPECT_EQ(c.at(0, 0), 0xFF63009Au);
  EXPECT_EQ(c.at(1, 0), 0xFF0000FFu);
}

// ---- spans ----

struct SpanFixture : ::testing::Test {
  TestCanvas c{12, 1};
  void Brush() { c.r.Calcula_pLineDir(true, kInk, 0, nullptr, true, 0); }
};

TEST_F(SpanFixture, EndsAreExclusiveInEitherDirection) {
  Brush();
  c.r.TH_HorizLineDir(10, 5, 0);
  EXPECT_EQ(c.Art(kInk)[0], "......#####.");
  std::fill(c.px.begin(), c.px.end(), TestCanvas::kBg);
  c.r.TH_HorizLineDir(5, 10, 0);
  EXPECT_EQ(c.Art(kInk)[0], ".....#####..");
  std::fill(c.px.begin(), c.px.end(), TestCanvas::kBg);
  c.r.HorizLineDirs(5, 10, 0, true);
  EXPECT_EQ(c.Art(kInk)[0], ".....######.");
}

TEST_F(SpanFixture, ClippedSpans) {
  Brush();
  c.r.SelectClipRect(TRectIG(2, 0, 8, 1));
  c.r.TH_HorizLineDir(-1000000000, 1000000000, 0);
  c.r.TH_HorizLineDir(0, 5, 1);  // row outside the clip
  EXPECT_EQ(c.Art(kInk)[0], "..######....");
}

TEST_F(SpanFixture, ExcludedRectangleShortensSpans) {
  Brush();
  TRectIG ex(5, 0, 8, 2);
  c.r.excluded = &ex;
  c.r.TH_HorizLineDir(0, 7, 0);  // ends inside: stops on the edge column
  EXPECT_EQ(c.Art(kInk)[0], "######......");
  std::fill(c.px.begin(), c.px.end(), TestCanvas::kBg);
  c.r.TH_HorizLineDir(7, 12, 0);  // starts inside
  EXPECT_EQ(c.Art(kInk)[0], "........####");
  std::fill(c.px.begin(), c.px.end(), TestCanvas::kBg);
  c.r.TH_HorizLineDir(6, 8, 0);  // wholly inside
  EXPECT_EQ(c.Count(kInk), 0);
}

TEST(RasterizerSpans, VerticalSpans) {
  TestCanvas c(1, 8);
  c.r.Calcula_pLineDir(false, kInk, 0, nullptr, true, 0);
  c.r.TH_VertLineDir(0, 6, 2);
  Art expect = {".", ".", ".", "#", "#", "#", "#", "."};
  EXPECT_EQ(c.Art(kInk), expect);
}

TEST(RasterizerSpans, BrushPatternAndHollowBrush) {
  TestCanvas c(4, 2);
  static const uint8_t checker[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
  c.r.SetBrushColor(kRed);
  c.r.SetBrushPattern(checker);
  c.r.Rectangle(TRectIG(0, 0, 4, 2));
  Art expect = {".#.#", "#.#."};  // a 0 bit is a filled pixel
  EXPECT_EQ(c.Art(kInk), expect);
  TestCanvas d(4, 2);
  d.r.SetBrushColor(kRed);
  d.r.SetBrushPattern(TRasterizerQOR16::kBrushHollow);
  d.r.Rectangle(TRectIG(0, 0, 4, 2));
  EXPECT_EQ(d.Count(kInk), 0);
}

TEST(RasterizerSpans, TranslucentSpanBlends) {
  TestCanvas c(3, 1, 0xFF0000FFu);
  c.r.SetBrushColor(kRed);
  c.r.RectangleA(TRectIG(0, 0, 2, 1), 100);
  EXPECT_EQ(c.at(0, 0), 0xFF63009Au);
  EXPECT_EQ(c.at(1, 0), 0xFF63009Au);
  EXPECT_EQ(c.at(2, 0), 0xFF0000FFu);
}

TEST(RasterizerSpans, PenAlphasOpaqueAndHalf) {
  // Alpha bytes 0 and 255 draw opaque; 126 to 130 all give the average.
  for (int a : {0, 255, 126, 127, 128, 129, 130}) {
    TestCanvas c(2, 1, 0xFF0000FFu);
    c.r.SetPenColor(TColorIG(255, 0, 0, a));
    c.r.HorizLine(0, 1, 0);
    uint32_t expect = (a == 0 || a == 255) ? kInk : 0xFF7F007Fu;
    EXPECT_EQ(c.at(0, 0), expect) << a;
    EXPECT_EQ(c.at(1, 0), 0xFF0000FFu) << a;
  }
}

TEST(RasterizerSpans, DashPatternContinuesAndRestarts) {
  TestCanvas c(6, 4);
  c.r.SetPenColor(kRed);
  c.r.SetLineStyle(1);  // 0xEE, four pixels per bit at width 1
  for (int y = 0; y < 3; y++) c.r.Line1(TPointIG(0, y), TPointIG(6, y), kInk);
  c.r.SetLineStyle(2);
  c.r.SetLineStyle(1);
  c.r.Line1(TPointIG(0, 3), TPointIG(6, 3), kInk);
  Art expect = {"....##", "######", "####..", "....##"};
  EXPECT_EQ(c.Art(kInk), expect);
}

TEST(RasterizerSpans, LineStyleTable) {
  struct Case {
    int style, width;
    uint8_t mask, pattern, shift;
  } cases[] = {
      {0, 1, 7, 0xFF, 2}, {1, 1, 7, 0xEE, 2}, {2, 4, 7, 0xAA, 4},  {3, 1, 7, 0x3A, 2},
      {4, 1, 7, 0xEA, 2}, {5, 4, 7, 0xAA, 2}, {12, 4, 7, 0xAA, 2}, {8, 1, 7, 0xEE, 2},
  };
  for (const Case& k : cases) {
    TRasterizerQOR16s r;
    r.SetLineWidth(k.width);
    r.SetLineStyle(k.style);
    EXPECT_EQ(r.dash_mask, k.mask) << k.style;
    EXPECT_EQ(r.dash_pattern, k.pattern) << k.style;
    EXPECT_EQ(r.dash_shift, k.shift) << k.style;
    EXPECT_EQ(r.gap_edges, k.style == 8) << k.style;
  }
  TRasterizerQOR16s r;
  r.SetLineWidth(14);
  r.SetLineStyle(1237);
  EXPECT_EQ(r.casing_inset, 6);
  EXPECT_EQ(r.half_width, 1);
  EXPECT_EQ(r.casing_half_width, 7);
}

TEST(RasterizerSpans, SoftPenProfile) {
  TAdvPenData d;
  d.CreaDegradadoAlpha(kInk, 32, 1240);
  EXPECT_EQ(d.count, 32);
  EXPECT_EQ(d.alpha[0], 15);
  EXPECT_EQ(d.alpha[1], 30);
  EXPECT_EQ(d.alpha[15], 240);
  EXPECT_EQ(d.alpha[16], 240);
  EXPECT_EQ(d.alpha[31], 15);
  EXPECT_EQ(d.inverse[0], 241);
  d.CreaDegradadoAlpha(kInk, 32, 1241);
  EXPECT_EQ(d.alpha[0], 15);
  EXPECT_EQ(d.alpha[15], 120);
  EXPECT_EQ(d.alpha[16], 120);
  // A soft-pen span stretches the profile: faint edges, strong centre.
  TestCanvas c(32, 1, 0xFF000000u);
  c.r.SetPenColor(TColorIG(0, 0, 255));
  c.r.SetLineStyle(1240);
  c.r.Calcula_pLineDir(true, c.r.pen_colour, 0, nullptr, false, 0);
  c.r.TH_HorizLineDirPenAdv(0, 32, 0);
  EXPECT_LT(c.at(0, 0) & 0xFF, 20u);
  EXPECT_GT(c.at(16, 0) & 0xFF, 230u);
  EXPECT_LT(c.at(31, 0) & 0xFF, 20u);
}

// Each rasterizer keeps its own state, so two threads painting with
// different colours, translucent lines and ellipses get the same pixels as
// when they paint one after the other.
void PaintScene(TestCanvas& c, TColorIG pen, TColorIG brush) {
  c.r.SetPenColor(pen);
  c.r.SetBrushColor(brush);
  c.r.SetLineWidth(5);
  for (int k = 0; k < 200; k++) {
    TPointIG pts[4] = {{k % 50, 3}, {60, 10 + k % 40}, {20, 60 - k % 30}, {k % 64, 63}};
    c.r.Polyline(pts, 4, k % 2 == 0);
    c.r.EllipseSolid(TPointIG(32, 32), 5 + k % 20, 3 + k % 10, k % 3 == 0);
    c.r.PolygonAlpha(pts, 4, 90);
  }
}

TEST(RasterizerThreads, TwoRasterizersOnTwoThreads) {
  const TColorIG penA(255, 0, 0, 100), brushA(0, 255, 0, 60);
  const TColorIG penB(0, 0, 255, 200), brushB(255, 255, 0, 30);
  TestCanvas refA(64, 64), refB(64, 64);
  PaintScene(refA, penA, brushA);
  PaintScene(refB, penB, brushB);
  for (int round = 0; round < 3; round++) {
    TestCanvas a(64, 64), b(64, 64);
    std::thread ta([&] { PaintScene(a, penA, brushA); });
    std::thread tb([&] { PaintScene(b, penB, brushB); });
    ta.join();
    tb.join();
    EXPECT_EQ(a.px, refA.px);
    EXPECT_EQ(b.px, refB.px);
  }
}

}  // namespace

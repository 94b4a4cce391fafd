#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "foundation/bitmaps/rasterizer.h"
#include "rasterizer_canvas.h"

namespace {

// A 32-bit source bound through TRasterizerQOR.
struct Source32 {
  int w, h;
  std::vector<uint32_t> px;
  TRasterizerQOR src;
  Source32(int width, int height) : w(width), h(height), px(size_t(width) * height) {
    EXPECT_TRUE(src.InitEx(w, h, 565, px.data(), 32, nullptr, 0));
  }
  uint32_t& at(int x, int y) { return px[size_t(y) * w + x]; }
};

TEST(RasterizerBlt, SameSizeCopiesPixelForPixel) {
  Source32 s(10, 10);
  for (int y = 0; y < 10; y++)
    for (int x = 0; x < 10; x++) s.at(x, y) = 0xFF000000u | uint32_t(x * 16 + y);
  TestCanvas c(12, 12);
  EXPECT_TRUE(c.r.Blt(TRectIG(1, 2, 11, 12), TRectIG(0, 0, 10, 10), s.src, nullptr));
  for (int y = 0; y < 10; y++)
    for (int x = 0; x < 10; x++) EXPECT_EQ(c.at(x + 1, y + 2), s.at(x, y)) << x << "," << y;
  EXPECT_EQ(c.at(0, 2), TestCanvas::kBg);
  EXPECT_EQ(c.at(11, 11), TestCanvas::kBg);
}

TEST(RasterizerBlt, SourceAlphaOfThirtyTwoBitSources) {
  Source32 s(3, 1);
  s.at(0, 0) = 0;            // alpha 0: transparent
  s.at(1, 0) = 0xFF00FF00u;  // opaque
  s.at(2, 0) = 0x80004000u;  // half, premultiplied green 0x80 → 0x40
  TestCanvas c(3, 1, 0xFF0000FFu);
  EXPECT_TRUE(c.r.Blt(TRectIG(0, 0, 3, 1), TRectIG(0, 0, 3, 1), s.src, nullptr));
  EXPECT_EQ(c.at(0, 0), 0xFF0000FFu);
  EXPECT_EQ(c.at(1, 0), 0xFF00FF00u);
  EXPECT_EQ(c.at(2, 0), 0xFE00407Eu);  // 0x40 over, blue and alpha 255 × 127 >> 8 added
}

TEST(RasterizerBlt, MirroredDestinationReversesTheImage) {
  Source32 s(4, 2);
  for (int x = 0; x < 4; x++) s.at(x, 0) = 0xFF000000u | uint32_t(x + 1), s.at(x, 1) = 0xFF000000u | uint32_t(x + 5);
  TestCanvas c(4, 2);
  EXPECT_TRUE(c.r.Blt(TRectIG(4, 0, 0, 2), TRectIG(0, 0, 4, 2), s.src, nullptr));
  const uint32_t row0[4] = {4, 3, 2, 1};
  for (int x = 0; x < 4; x++) EXPECT_EQ(c.at(x, 0) & 0xFF, row0[x]) << x;
  TestCanvas v(4, 2);
  EXPECT_TRUE(v.r.Blt(TRectIG(0, 2, 4, 0), TRectIG(0, 0, 4, 2), s.src, nullptr));
  EXPECT_EQ(v.at(0, 0) & 0xFF, 5u);
  EXPECT_EQ(v.at(3, 1) & 0xFF, 4u);
}

TEST(RasterizerBlt, RefusedAndEmpty) {
  Source32 s(4, 4);
  TRasterizerQOR none;
  TestCanvas c(4, 4);
  EXPECT_FALSE(c.r.Blt(TRectIG(0, 0, 4, 4), TRectIG(0, 0, 4, 4), none, nullptr));
  EXPECT_FALSE(c.r.Blt(TRectIG(0, 0, 4, 4), TRectIG(0, 0, 0, 4), s.src, nullptr));
  EXPECT_FALSE(c.r.Blt(TRectIG(0, 0, 0, 4), TRectIG(0, 0, 4, 4), s.src, nullptr));
  EXPECT_FALSE(c.r.Blt(TRectIG(10, 10, 14, 14), TRectIG(0, 0, 4, 4), s.src, nullptr));  // off the buffer
  EXPECT_FALSE(c.r.Blt(TRectIG(0, 0, 4, 4), TRectIG(50, 50, 54, 54), s.src, nullptr));  // off the source
  // Huge rectangles are cut to the buffer and the source.
  EXPECT_TRUE(
      c.r.Blt(TRectIG(INT_MIN / 2, INT_MIN / 2, INT_MAX / 2, INT_MAX / 2), TRectIG(0, 0, 4, 4), s.src, nullptr));
}

TEST(RasterizerBlt, MultiplyAndGlobalAlpha) {
  Source32 white(2, 1), black(2, 1);
  white.px = {0xFFFFFFFFu, 0xFFFFFFFFu};
  black.px = {0xFF000000u, 0xFF000000u};
  TMatriz3 id;
  TestCanvas c(2, 1, 0xFF102030u);
  EXPECT_TRUE(c.r.BltMatrix(TRectIG(0, 0, 2, 1), TRectIG(0, 0, 2, 1), white.src, id, nullptr, 257));
  EXPECT_EQ(c.at(0, 0), 0x00102030u);
  EXPECT_TRUE(c.r.BltMatrix(TRectIG(0, 0, 2, 1), TRectIG(0, 0, 2, 1), black.src, id, nullptr, 257));
  EXPECT_EQ(c.at(1, 0), 0u);
  TestCanvas g(2, 1, 0xFF000000u);
  EXPECT_TRUE(g.r.BltMatrix(TRectIG(0, 0, 2, 1), TRectIG(0, 0, 2, 1), white.src, id, nullptr, 128));
  EXPECT_EQ(g.at(0, 0), 0x007F7F7Fu);
}

TEST(RasterizerBlt, MatrixScaleAndRefusals) {
  Source32 s(2, 2);
  s.px = {0xFF000001u, 0xFF000002u, 0xFF000003u, 0xFF000004u};
  TestCanvas c(4, 4);
  TMatriz3 m;
  m.m[0] = 2, m.m[4] = 2;  // source to destination: doubled
  c.r.SetHalftoneMode(false);
  EXPECT_TRUE(c.r.BltMatrix(TRectIG(0, 0, 4, 4), TRectIG(0, 0, 2, 2), s.src, m, nullptr, 255));
  const char* expect[4] = {"1122", "1122", "3344", "3344"};
  for (int y = 0; y < 4; y++)
    for (int x = 0; x < 4; x++) EXPECT_EQ(c.at(x, y), 0xFF000000u | uint32_t(expect[y][x] - '0')) << x << "," << y;
  TMatriz3 singular;
  singular.m[0] = singular.m[4] = 0;
  EXPECT_FALSE(c.r.BltMatrix(TRectIG(0, 0, 4, 4), TRectIG(0, 0, 2, 2), s.src, singular, nullptr, 255));
  TMatriz3 behind;  // every corner behind the eye
  behind.m[8] = -1;
  EXPECT_FALSE(c.r.BltMatrix(TRectIG(0, 0, 4, 4), TRectIG(0, 0, 2, 2), s.src, behind, nullptr, 255));
  TMatriz3 tiny;  // its inverse does not fit the fixed-point form
  tiny.m[0] = tiny.m[4] = 1e-9;
  EXPECT_FALSE(c.r.BltMatrix(TRectIG(0, 0, 4, 4), TRectIG(0, 0, 2, 2), s.src, tiny, nullptr, 255));
}

TEST(RasterizerBlt, PerspectiveRows) {
  Source32 s(8, 8);
  std::fill(s.px.begin(), s.px.end(), 0xFF00FF00u);
  TestCanvas c(8, 8);
  TMatriz3int M;
  M.SetIdentidad();
  M.m[6] = 1;
  TRectIG d(0, 0, 8, 8), r(0, 0, 8, 8);
  EXPECT_TRUE(c.r.BltMatrix2(d, r, s.src, M, nullptr, 255));  // m6 ≠ 0: nothing
  EXPECT_EQ(c.Count(TestCanvas::kBg), 64);
  M.m[6] = 0;
  M.m[7] = -16384;  // w = 1 − y / 4: rows 4 and below are behind the eye
  d = TRectIG(0, 0, 8, 8), r = TRectIG(0, 0, 8, 8);
  EXPECT_TRUE(c.r.BltMatrix2(d, r, s.src, M, nullptr, 255));
  EXPECT_EQ(c.at(0, 0), 0xFF00FF00u);
  for (int y = 4; y < 8; y++)
    for (int x = 0; x < 8; x++) EXPECT_EQ(c.at(x, y), TestCanvas::kBg);
}

TEST(RasterizerBlt, HalftoneSmoothsMagnification) {
  Source32 s(2, 2);
  s.px = {0xFF000000u, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFF000000u};
  TestCanvas smooth(16, 16), blocks(16, 16);
  blocks.r.SetHalftoneMode(false);
  EXPECT_TRUE(smooth.r.Blt(TRectIG(0, 0, 16, 16), TRectIG(0, 0, 2, 2), s.src, nullptr));
  EXPECT_TRUE(blocks.r.Blt(TRectIG(0, 0, 16, 16), TRectIG(0, 0, 2, 2), s.src, nullptr));
  for (int y = 0; y < 16; y++)
    for (int x = 0; x < 16; x++) EXPECT_EQ(blocks.at(x, y), s.at(x / 8, y / 8)) << x << "," << y;
  std::set<uint32_t> greys(smooth.px.begin(), smooth.px.end());
  EXPECT_GT(greys.size(), 8u);
  for (uint32_t p : smooth.px) EXPECT_EQ(p >> 24, 0xFFu);  // opaque samples stay opaque
  // A background alpha turns sampling off.
  TestCanvas bg(16, 16);
  bg.r.SetAlpha_Background(1);
  bg.r.Blt(TRectIG(0, 0, 16, 16), TRectIG(0, 0, 2, 2), s.src, nullptr);
  EXPECT_EQ(bg.px, blocks.px);
}

TEST(RasterizerBlt, OnePixelSourceMagnified) {
  Source32 s(1, 1);
  s.px = {0xFF123456u};
  TestCanvas c(8, 8);
  EXPECT_TRUE(c.r.Blt(TRectIG(0, 0, 8, 8), TRectIG(0, 0, 1, 1), s.src, nullptr));
  EXPECT_EQ(c.Count(0xFF123456u), 64);
}

// ---- sources of other depths ----

TEST(RasterizerSource, DepthsAndPalettes) {
  TRasterizerQOR q;
  uint8_t bytes[64] = {};
  EXPECT_FALSE(q.InitEx(4, 1, 565, bytes, 0, nullptr, 0));
  EXPECT_FALSE(q.InitEx(4, 1, 565, bytes, 2, nullptr, 0));
  EXPECT_FALSE(q.InitEx(4, 1, 565, bytes, 12, nullptr, 0));
  EXPECT_FALSE(q.InitEx(4, 1, 565, bytes, 8, nullptr, 2));  // palette depth without palette

  const uint32_t pal[2] = {0xAA112233u, 0x00445566u};
  struct Case {
    int bpp;
    std::vector<uint8_t> row;
    int w;
    std::vector<uint32_t> expect;
  } cases[] = {
      {8, {0, 1, 1, 0}, 4, {0x112233u, 0x445566u, 0x445566u, 0x112233u}},
      {4, {0x01, 0x10, 0, 0}, 4, {0x112233u, 0x445566u, 0x445566u, 0x112233u}},
      {1, {0xA0, 0, 0, 0}, 3, {0x445566u, 0x112233u, 0x445566u}},
      {24, {0x33, 0x22, 0x11, 0x66, 0x55, 0x44, 0, 0}, 2, {0x112233u, 0x445566u}},
      {16, {0x00, 0xF8, 0xE0, 0x07}, 2, {0xF80000u, 0x00FC00u}},
  };
  for (const Case& k : cases) {
    std::vector<uint8_t> row = k.row;
    TRasterizerQOR src;
    ASSERT_TRUE(src.InitEx(k.w, 1, 565, row.data(), k.bpp, pal, 2)) << k.bpp;
    TestCanvas c(k.w, 1);
    c.r.SetHalftoneMode(false);
    EXPECT_TRUE(c.r.Blt(TRectIG(0, 0, k.w, 1), TRectIG(0, 0, k.w, 1), src, nullptr)) << k.bpp;
    for (int x = 0; x < k.w; x++) EXPECT_EQ(c.at(x, 0), k.expect[size_t(x)]) << k.bpp << " x=" << x;
  }
}

// Rows read last to first, as a bottom-up bitmap is shown upright. Three
// rows of two pixels, a b / b a / b b, rows padded to 32 bits.
TEST(RasterizerSource, RowsReadLastToFirst) {
  const uint32_t pal[2] = {0x112233u, 0x445566u};
  struct Case {
    int bpp;
    std::vector<uint8_t> rows;
    uint32_t a, b;
  } cases[] = {
      {1, {0x40, 0, 0, 0, 0x80, 0, 0, 0, 0xC0, 0, 0, 0}, pal[0], pal[1]},
      {4, {0x01, 0, 0, 0, 0x10, 0, 0, 0, 0x11, 0, 0, 0}, pal[0], pal[1]},
      {8, {0, 1, 0, 0, 1, 0, 0, 0, 1, 1, 0, 0}, pal[0], pal[1]},
      {16, {0x00, 0xF8, 0xE0, 0x07, 0xE0, 0x07, 0x00, 0xF8, 0xE0, 0x07, 0xE0, 0x07}, 0xF80000u, 0x00FC00u},
      {24, {0x33, 0x22, 0x11, 0x66, 0x55, 0x44, 0, 0, 0x66, 0x55, 0x44, 0x33, 0x22, 0x11, 0, 0,
            0x66, 0x55, 0x44, 0x66, 0x55, 0x44, 0, 0},
       pal[0], pal[1]},
      {32, {0x33, 0x22, 0x11, 0xFF, 0x66, 0x55, 0x44, 0xFF, 0x66, 0x55, 0x44, 0xFF, 0x33, 0x22, 0x11, 0xFF,
            0x66, 0x55, 0x44, 0xFF, 0x66, 0x55, 0x44, 0xFF},
       pal[0], pal[1]},
  };
  for (Case& k : cases) {
    SCOPED_TRACE(k.bpp);
    TRasterizerQOR src;
    ASSERT_TRUE(src.InitEx(2, 3, 565, k.rows.data(), k.bpp, pal, 2));
    src.ReverseRows();
    TestCanvas c(2, 3);
    c.r.SetHalftoneMode(false);
    EXPECT_TRUE(c.r.Blt(TRectIG(0, 0, 2, 3), TRectIG(0, 0, 2, 3), src, nullptr));
    const std::vector<uint32_t> upright = {k.b, k.b, k.b, k.a, k.a, k.b};
    for (size_t i = 0; i < 6; i++) EXPECT_EQ(c.px[i] & 0xFFFFFFu, upright[i]) << "pixel " << i;
    src.ReverseRows();  // back to memory order
    TestCanvas again(2, 3);
    again.r.SetHalftoneMode(false);
    EXPECT_TRUE(again.r.Blt(TRectIG(0, 0, 2, 3), TRectIG(0, 0, 1, 1), src, nullptr));
    EXPECT_EQ(again.at(1, 2) & 0xFFFFFFu, k.a);
  }

  // A mask laid out as the pixels moves by the answer.
  uint8_t index[12] = {};
  const uint8_t mask[12] = {255, 0, 0, 0, 0, 0, 0, 0, 0, 255, 0, 0};
  TRasterizerQOR src;
  ASSERT_TRUE(src.InitEx(2, 3, 565, index, 8, pal, 2));
  const int64_t last = src.ReverseRows();
  EXPECT_EQ(last, 8);
  TestCanvas c(2, 3);
  EXPECT_TRUE(c.r.Blt(TRectIG(0, 0, 2, 3), TRectIG(0, 0, 2, 3), src, mask + last));
  EXPECT_EQ(c.at(1, 0), TestCanvas::kBg);  // the last row's clear pixel, now on top
  EXPECT_EQ(c.at(0, 2), TestCanvas::kBg);
  EXPECT_EQ(c.at(0, 0) & 0xFFFFFFu, pal[0]);
}

TEST(RasterizerSource, MaskIsTheTransparency) {
  uint8_t row[4] = {0, 0, 0, 0};  // 8 bits: all white through the palette
  const uint32_t pal[1] = {0x00FFFFFFu};
  TRasterizerQOR src;
  ASSERT_TRUE(src.InitEx(3, 1, 565, row, 8, pal, 1));
  const uint8_t mask[4] = {0, 255, 128, 0};
  TestCanvas c(3, 1, 0xFF000000u);
  EXPECT_TRUE(c.r.Blt(TRectIG(0, 0, 3, 1), TRectIG(0, 0, 3, 1), src, mask));
  EXPECT_EQ(c.at(0, 0) & 0xFFFFFFu, 0xFFFFFFu);  // painted
  EXPECT_EQ(c.at(1, 0), 0xFF000000u);            // kept
  // Half transparent white over black is mid grey, not white.
  EXPECT_EQ(c.at(2, 0) & 0xFFFFFFu, 0x7E7E7Eu);

  // A tint mask paints the text colour through the mask.
  TRasterizerQOR tint;
  ASSERT_TRUE(tint.InitEx(3, 1, 565, row, 8, pal, 1));
  tint.SetTextColor(TColorIG(255, 0, 0), true);
  TestCanvas t(3, 1, 0xFF000000u);
  EXPECT_TRUE(t.r.Blt(TRectIG(0, 0, 3, 1), TRectIG(0, 0, 3, 1), tint, mask));
  EXPECT_EQ(t.at(0, 0) & 0xFFFFFFu, 0xFF0000u);
  EXPECT_EQ(t.at(1, 0), 0xFF000000u);
}

TEST(RasterizerSource, BilinearOfPaletteAndRgbSources) {
  uint8_t rgb[2 * 8] = {0, 0, 0, 255, 255, 255, 0, 0, 255, 255, 255, 0, 0, 0, 0, 0};  // rows of 2 pixels, padded
  TRasterizerQOR src;
  ASSERT_TRUE(src.InitEx(2, 2, 565, rgb, 24, nullptr, 0));
  TestCanvas c(16, 16);
  EXPECT_TRUE(c.r.Blt(TRectIG(0, 0, 16, 16), TRectIG(0, 0, 2, 2), src, nullptr));
  std::set<uint32_t> values(c.px.begin(), c.px.end());
  EXPECT_GT(values.size(), 8u);
  EXPECT_EQ(c.at(0, 0), 0u);
  TRasterizerQOR16s dst;
  std::vector<uint32_t> px(4, 0xFF00FF00u);
  dst.Init16(2, 2, 565, px.data());
  TRasterizerQOR view;
  EXPECT_TRUE(view.InitExR16(dst));
  EXPECT_EQ(view.GetColor16EXP(3), 0xFF00FF00u);
  EXPECT_EQ(view.GetAlphaEXP(3), 0);
}

}  // namespace

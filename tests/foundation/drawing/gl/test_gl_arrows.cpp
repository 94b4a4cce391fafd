// Arrows, gradients and translucent shapes of the drawing context drawn by
// its OpenGL back end, read back from the frame with tolerances.
#include <gtest/gtest.h>

#include <cstdint>

#include "foundation/drawing/idc.h"
#include "foundation/drawing/idcopengl.h"
#include "gl_fixture.h"

namespace {

constexpr int kAncho = 96, kAlto = 48;
// The clear colour is divided by 256 too: the blue ground reads 254.
constexpr uint32_t kAzulPx = 0x0000FF, kRojoPx = 0xFF0000;

// 0x00RRGGBB of red at opacity a over blue, as OpenGL blends the colour
// that the back end divides by 256.
uint32_t RojoSobreAzulPx(int a) {
  const double f = a / 256.0;
  const int r = int(255 / 256.0 * f * 255 + 0.5), b = int(255 * (1 - f) + 0.5);
  return uint32_t(r) << 16 | uint32_t(b);
}

// An arrow pointing right as one (concave) polygon: a shaft 6 pixels thick
// from x = 10 and a head from x = 60 to its tip at (80, 20).
const TPointIG kFlecha[7] = {{10, 17}, {60, 17}, {60, 10}, {80, 20}, {60, 30}, {60, 23}, {10, 23}};

// A drawing context whose OpenGL back end draws on a DIB section, made as
// the context makes it for a bitmap, the frame cleared to blue.
class GlArrows : public ::testing::Test {
 protected:
  void SetUp() override {
    dc.BeginPaint(surface.dc, nullptr);
    dc.clientWidth = kAncho;
    dc.clientHeight = kAlto;
    dc.paintMode = 2;
    DString error;
    ASSERT_TRUE(dc.BeginOpenGL(nullptr, error)) << error.c_str();
    dc.active3D = true;
    ASSERT_TRUE(dc.UsandoOpenGL());
    dc.Clear(TColorIG(0, 0, 255));
  }
  void Frame() { dc.idc_opengl->EndPaint(); }
  uint32_t Px(int x, int y) const { return surface.Pixel(x, y); }
  int Count(uint32_t rgb, int tol) const {
    int n = 0;
    for (int y = 0; y < kAlto; y++)
      for (int x = 0; x < kAncho; x++) n += gltest::Near(Px(x, y), rgb, tol) ? 1 : 0;
    return n;
  }

  gltest::DibSurface surface{kAncho, kAlto};
  IDC dc;  // after the surface: its back end goes first
};

}  // namespace

TEST_F(GlArrows, TranslucentArrowBlendsOverItsShape) {
  dc.SetBrush(TColorIG(255, 0, 0));
  ASSERT_TRUE(dc.AlphaBlend_Polygon_i(kFlecha, 7, 128));
  Frame();
  const uint32_t blended = RojoSobreAzulPx(128);
  for (TPointIG p : {TPointIG(12, 20), TPointIG(40, 18), TPointIG(59, 22), TPointIG(62, 12), TPointIG(62, 28),
                     TPointIG(75, 20)})
    EXPECT_TRUE(gltest::Near(Px(p.x, p.y), blended, 3)) << p.x << "," << p.y << ": " << std::hex << Px(p.x, p.y);
  // Outside: beside the shaft, in the notches beside the head, past the tip.
  for (TPointIG p : {TPointIG(8, 20), TPointIG(40, 15), TPointIG(40, 25), TPointIG(58, 12), TPointIG(83, 20)})
    EXPECT_TRUE(gltest::Near(Px(p.x, p.y), kAzulPx, 1)) << p.x << "," << p.y;
  // 50 × 6 of shaft and a head of 20 × 20 / 2, give or take the edges.
  EXPECT_NEAR(Count(blended, 3), 500, 30);
}

TEST_F(GlArrows, OpacityAtTheEndsDrawsUnblended) {
  const struct {
    int alpha;
    uint32_t expected;
  } cases[] = {{0, kRojoPx}, {255, kRojoPx}, {51, RojoSobreAzulPx(51)}, {200, RojoSobreAzulPx(200)}};
  const TPointIG square[4] = {{0, 0}, {20, 0}, {20, 20}, {0, 20}};
  int x = 0;
  for (const auto& k : cases) {
    TPointIG pts[4];
    for (int i = 0; i < 4; i++) pts[i] = TPointIG(square[i].x + x, square[i].y);
    dc.SetBrush(TColorIG(255, 0, 0));
    dc.AlphaBlend_Polygon_i(pts, 4, k.alpha);
    x += 24;
  }
  Frame();
  x = 0;
  for (const auto& k : cases) {
    EXPECT_TRUE(gltest::Near(Px(x + 10, 10), k.expected, 3)) << k.alpha << ": " << std::hex << Px(x + 10, 10);
    x += 24;
  }
}

TEST_F(GlArrows, HeadHasTheSameSizeAsOnGdi) {
  // The pixel projection spans one unit a pixel, so a head 20 long stays 20
  // pixels long.
  ASSERT_EQ(dc.idc_opengl->unidades_por_pixel, 1.0);
  dc.SetPen(TColorIG(255, 0, 0), 1, 0);
  dc.SetBrush(TColorIG(255, 0, 0));
  dc.Flecha({10, 24}, {90, 24}, 20, 1, true);
  Frame();
  int head = 0, stray = 0;
  for (int y = 0; y < kAlto; y++)
    for (int x = 0; x < kAncho; x++) {
      if (!gltest::Near(Px(x, y), kRojoPx, 8)) continue;
      // Corners at (70, 19) and (70, 28), the tip at (90, 24).
      if (x >= 69 && x <= 90 && y >= 18 && y <= 29)
        head++;
      else if (y != 24)
        stray++;
    }
  EXPECT_NEAR(head, 96, 25);
  EXPECT_EQ(stray, 0);
  EXPECT_TRUE(gltest::Near(Px(40, 24), kRojoPx, 8));  // the shaft
}

TEST_F(GlArrows, GradientRunsFromTopToBottomInBothDirections) {
  const TColorIG light(250, 10, 128), dark(10, 250, 128);
  for (auto [c1, c2] : {std::pair{light, dark}, std::pair{dark, light}}) {
    SCOPED_TRACE(c1 == light ? "falling red" : "rising red");
    dc.RectangleGradient(TRectIG(0, 0, kAncho, kAlto), false, c1, c2);
    Frame();
    auto px = [](const TColorIG& c) { return uint32_t(c.Red()) << 16 | uint32_t(c.Green()) << 8 | uint32_t(c.Blue()); };
    // Pixel centres lie half a row inside the ends: within a row's step.
    const int step = 240 / kAlto + 2;
    for (int x = 0; x < kAncho; x += 5) {
      EXPECT_TRUE(gltest::Near(Px(x, 0), px(c1), step)) << x << ": " << std::hex << Px(x, 0);
      EXPECT_TRUE(gltest::Near(Px(x, kAlto - 1), px(c2), step)) << x << ": " << std::hex << Px(x, kAlto - 1);
      EXPECT_TRUE(gltest::Near(Px(x, kAlto / 2), Px(0, kAlto / 2), 1)) << x;
    }
    dc.idc_opengl->IniPaint();
  }
}

TEST_F(GlArrows, GradientFarBeyondTheFrameStaysInPlace) {
  // The sides lie beyond the range of shorts; the visible band must still be
  // the first 48 of 40000 rows, all but c1.
  dc.RectangleGradient(TRectIG(-40000, 0, 40000, 40000), false, TColorIG(255, 0, 0), TColorIG(0, 255, 0));
  Frame();
  for (int x = 0; x < kAncho; x += 5) EXPECT_TRUE(gltest::Near(Px(x, kAlto - 1), kRojoPx, 2)) << x;
}

TEST_F(GlArrows, TranslucentRectanglesAndTrianglesAndNoPolyPolygons) {
  dc.SetBrush(TColorIG(255, 0, 0));
  dc.RectangleA(TRectIG(0, 0, 20, 20), 128);
  // Two triangles the caller tessellated: the square (30, 0)-(50, 20).
  short triangles[18] = {30, 0, 0, 50, 0, 0, 50, 20, 0, 30, 0, 0, 50, 20, 0, 30, 20, 0};
  dc.AlphaBlend_Polygon_Teselado(triangles, nullptr, 6, 128, false);
  const TPointIG two[8] = {{60, 0}, {70, 0}, {70, 10}, {60, 10}, {75, 0}, {85, 0}, {85, 10}, {75, 10}};
  const int counts[2] = {4, 4};
  dc.AlphaBlend_PolyPolygon_i(two, counts, 2, 128);
  Frame();
  const uint32_t blended = RojoSobreAzulPx(128);
  EXPECT_TRUE(gltest::Near(Px(10, 10), blended, 3)) << std::hex << Px(10, 10);
  EXPECT_TRUE(gltest::Near(Px(40, 10), blended, 3)) << std::hex << Px(40, 10);
  EXPECT_EQ(Count(blended, 3), 2 * 20 * 20);
  EXPECT_TRUE(gltest::Near(Px(65, 5), kAzulPx, 1));
  EXPECT_TRUE(gltest::Near(Px(80, 5), kAzulPx, 1));
}

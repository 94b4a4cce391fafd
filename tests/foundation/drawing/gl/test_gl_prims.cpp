// The OpenGL back end's flat primitives, read back from the frame with
// tolerances.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "foundation/bitmaps/dib.h"
#include "foundation/drawing/glarrays.h"
#include "gl_fixture.h"

namespace gl_prims_test {

using gltest::GlTest;

constexpr uint32_t kRed = 0xFF0000u, kGreen = 0x00FF00u;
const TColorIG kRedIG(255, 0, 0, 255), kGreenIG(0, 255, 0, 255);

TEST_F(GlTest, SetColorReadsBackWhatWasSet) {
  const TColorIG colours[] = {TColorIG(255, 0, 0, 0), TColorIG(255, 128, 1, 200), TColorIG(0, 0, 0, 255),
                              TColorIG(17, 34, 51, 68)};
  for (const TColorIG& c : colours) {
    s->gl->SetColor(c);
    TColorIG back;
    s->gl->GetColor(back);
    EXPECT_EQ(back, c);
  }
  s->gl->SetColor3(1, 1, 1);
  TColorIG white;
  s->gl->GetColor(white);
  EXPECT_EQ(white, TColorIG(255, 255, 255, 255));

  TColorF f;
  f = TColorIG(255, 51, 0);
  EXPECT_FLOAT_EQ(f.r, 1.0f);
  EXPECT_FLOAT_EQ(f.g, 0.2f);
  EXPECT_FLOAT_EQ(f.b, 0.0f);
}

TEST_F(GlTest, RectangleFillsItsPixels) {
  s->gl->SetColor(kRedIG);
  s->gl->Rectangle(TRectIG(10, 5, 30, 25), nullptr);
  s->gl->Rectangle_Arrodonit(TRectIG(40, 30, 50, 40), 4);  // corners stay square
  s->Frame();
  EXPECT_EQ(s->CountNear(kRed, 10, 5, 30, 25), 400);
  EXPECT_EQ(s->CountNear(kRed, 40, 30, 50, 40), 100);
  EXPECT_EQ(s->CountNear(kRed), 500);
}

TEST_F(GlTest, FanPolygonTakesPerVertexColours) {
  const TPointIG p[4] = {{4, 4}, {4, 20}, {20, 20}, {20, 4}};
  const TColorIG green[4] = {kGreenIG, kGreenIG, kGreenIG, kGreenIG};
  const int before = s->gl->GetTriangsPainted();
  s->gl->Polygon(p, 4, green, EModoRenderObjs(2), false);
  EXPECT_EQ(s->gl->GetTriangsPainted(), before + 4);
  s->Frame();
  EXPECT_EQ(s->CountNear(kGreen, 4, 4, 20, 20), 256);
}

TEST_F(GlTest, CullFaceCullsOneWindingOrNone) {
  // Two triangles of opposite turn.
  const TPointIG a[3] = {{2, 2}, {2, 20}, {20, 2}};
  const TPointIG b[3] = {{40, 2}, {58, 2}, {40, 20}};
  std::vector<bool> drawnA;
  for (int mode : {0, -1, 1}) {
    gltest::GlSurface g(64, 24);
    ASSERT_TRUE(g.ok);
    g.gl->CullFace(mode);
    g.gl->SetColor(kRedIG);
    g.gl->Polygon(a, 3, nullptr, EModoRenderObjs(2), false);
    g.gl->Polygon(b, 3, nullptr, EModoRenderObjs(2), false);
    g.Frame();
    const bool hasA = g.CountNear(kRed, 0, 0, 32, 24) > 100, hasB = g.CountNear(kRed, 32, 0, 64, 24) > 100;
    if (mode == 0) {
      EXPECT_TRUE(hasA && hasB);
    } else {
      EXPECT_NE(hasA, hasB) << "mode " << mode;
      drawnA.push_back(hasA);
    }
  }
  ASSERT_EQ(drawnA.size(), 2u);
  EXPECT_NE(drawnA[0], drawnA[1]) << "front and back culling must drop different faces";
}

TEST_F(GlTest, DrawTrianglesDrawsOnlyTrianglesAndFansButCountsAll) {
  const short v[] = {2, 2, 0, 2, 30, 0, 30, 2, 0, 34, 2, 0, 34, 30, 0, 62, 2, 0};
  struct Row {
    int mode;
    bool draws;
  };
  const Row rows[] = {{GL_TRIANGLES, true}, {GL_TRIANGLE_FAN, true}, {GL_QUADS, false}, {GL_LINES, false}};
  for (const Row& r : rows) {
    gltest::GlSurface g(64, 32);
    ASSERT_TRUE(g.ok);
    g.gl->SetColor(kRedIG);
    const int before = g.gl->GetTriangsPainted();
    g.gl->DrawTriangles_sh(v, 6, r.mode, 3, 0);
    EXPECT_EQ(g.gl->GetTriangsPainted(), before + 6);
    g.Frame();
    const int red = g.CountNear(kRed);
    if (r.draws)
      EXPECT_GT(red, 600) << r.mode;  // both triangles
    else
      EXPECT_EQ(red, 0) << r.mode;
  }
}

// Each batch fills the square (8, 8)-(24, 24) in red, counts the vertices
// it sends, and leaves the client arrays as the map layers expect.
TEST_F(GlTest, VertexArrayBatchesDrawCountAndLeaveTheirArrays) {
  const short vs[] = {8, 8, 0, 8, 24, 0, 24, 24, 0, 24, 8, 0};
  const float vf[] = {8, 8, 0, 8, 24, 0, 24, 24, 0, 24, 8, 0};
  const int vi[] = {8, 8, 0, 8, 24, 0, 24, 24, 0, 24, 8, 0};
  const short ts[] = {8, 8, 0, 8, 24, 0, 24, 24, 0, 8, 8, 0, 24, 24, 0, 24, 8, 0};
  const int ti[] = {8, 8, 0, 8, 24, 0, 24, 24, 0, 8, 8, 0, 24, 24, 0, 24, 8, 0};
  const short st[12] = {};
  const TColorIG red[6] = {kRedIG, kRedIG, kRedIG, kRedIG, kRedIG, kRedIG};
  struct Row {
    const char* name;
    std::function<void(IDCOpenGL&)> draw;
    int counted;
    bool vertex, colour, texture;  // arrays on afterwards
  };
  const Row rows[] = {
      {"DrawElements_sh", [&](IDCOpenGL& g) { g.DrawElements_sh(vs, 4, GL_TRIANGLE_FAN, 3); }, 4, true, false, false},
      {"DrawElements_f", [&](IDCOpenGL& g) { g.DrawElements_f(vf, 4, GL_TRIANGLE_FAN); }, 4, false, false, false},
      {"DrawTriangles_sh", [&](IDCOpenGL& g) { g.DrawTriangles_sh(ts, 6, GL_TRIANGLES, 3, 0); }, 6, true, false,
       false},
      {"DrawTriangles_sh ints", [&](IDCOpenGL& g) { g.DrawTriangles_sh(ti, 6, GL_TRIANGLE_FAN, 3, 1); }, 6, true,
       false, false},
      {"DrawTriangles_sh_tsh", [&](IDCOpenGL& g) { g.DrawTriangles_sh_tsh(ts, 6, GL_TRIANGLES, 3, st, 0); }, 6, true,
       false, false},
      {"DrawElementsV_t", [&](IDCOpenGL& g) { g.DrawElementsV_t(vs, GL_SHORT, st, GL_SHORT, 4, GL_TRIANGLE_FAN, 0); },
       4, true, false, true},
      {"DrawElementsV_c", [&](IDCOpenGL& g) { g.DrawElementsV_c(vf, GL_FLOAT, red, 4, GL_TRIANGLE_FAN); }, 4, true,
       false, false},
      {"DrawElementsV_t_c",
       [&](IDCOpenGL& g) { g.DrawElementsV_t_c(vi, GL_INT, st, GL_SHORT, red, 4, GL_TRIANGLE_FAN); }, 4, true, true,
       true},
      {"InitDrawElementsV_ptr + DrawElementsDir",
       [&](IDCOpenGL& g) {
         g.InitDrawElementsV_ptr(vf, GL_FLOAT, nullptr, 0, red);
         g.DrawElementsDir(4, GL_TRIANGLE_FAN);
       },
       4, true, true, false},
      {"Quad_sh", [&](IDCOpenGL& g) { g.Quad_sh(vs); }, 0, false, false, false},
      {"Quadf",
       [&](IDCOpenGL& g) { g.Quadf({8, 8, 0}, {8, 24, 0}, {24, 24, 0}, {24, 8, 0}); }, 0, false, false, false},
      {"Rectangle of four points",
       [&](IDCOpenGL& g) { g.Rectangle(vector3D(8, 8, 0), vector3D(8, 24, 0), vector3D(24, 24, 0), vector3D(24, 8, 0)); },
       0, false, false, false},
  };
  for (const Row& r : rows) {
    gltest::GlSurface g(32, 32);
    ASSERT_TRUE(g.ok);
    g.gl->SetColor(kRedIG);
    const int before = g.gl->GetTriangsPainted();
    r.draw(*g.gl);
    EXPECT_EQ(g.gl->GetTriangsPainted() - before, r.counted) << r.name;
    EXPECT_EQ(glIsEnabled(GL_VERTEX_ARRAY), r.vertex) << r.name;
    EXPECT_EQ(glIsEnabled(GL_COLOR_ARRAY), r.colour) << r.name;
    EXPECT_EQ(glIsEnabled(GL_TEXTURE_COORD_ARRAY), r.texture) << r.name;
    g.Frame();
    EXPECT_EQ(g.CountNear(kRed, 8, 8, 24, 24), 256) << r.name;
    EXPECT_EQ(g.CountNear(kRed), 256) << r.name;
  }
}

TEST_F(GlTest, SmoothingNeedsBlendingAndAnOpaquePen) {
  s->gl->SetPen(TColorIG(255, 0, 0, 0), 1, 0, nullptr, TColorIG(TColorIG::kNull));
  s->gl->SetAntiAliasLines(true);
  EXPECT_TRUE(glIsEnabled(GL_LINE_SMOOTH));
  EXPECT_TRUE(glIsEnabled(GL_BLEND));
  EXPECT_EQ(s->gl->penColour.Alpha(), 255);
  TColorIG current;
  s->gl->GetColor(current);
  EXPECT_EQ(current, TColorIG(255, 0, 0, 255));
  s->gl->SetAntiAliasLines(false);
  EXPECT_FALSE(glIsEnabled(GL_LINE_SMOOTH));
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  s->gl->SetAntiAliasPolygons(true);
  EXPECT_TRUE(glIsEnabled(GL_POLYGON_SMOOTH));
  s->gl->SetAntiAliasPolygons(false);
  EXPECT_FALSE(glIsEnabled(GL_POLYGON_SMOOTH));
}

TEST_F(GlTest, CircleHasAtLeastSixteenSegments) {
  s->gl->SetColor(kRedIG);
  const double r = 20;
  s->gl->Circle(vector3D(32, 24, 0), vector3D(0, 0, 0), r, 4);
  s->Frame();
  int pixels = 0, octants = 0;
  double nearest = 1e9, farthest = 0;
  for (int y = 0; y < s->Height(); y++)
    for (int x = 0; x < s->Width(); x++) {
      if (!gltest::Near(s->Pixel(x, y), kRed, 8)) continue;
      const double dx = x + 0.5 - 32, dy = y + 0.5 - 24, d = std::hypot(dx, dy);
      nearest = std::min(nearest, d);
      farthest = std::max(farthest, d);
      octants |= 1 << (int(std::floor((std::atan2(dy, dx) + M_PI) / (M_PI / 4))) & 7);
      pixels++;
    }
  EXPECT_GT(pixels, 80);
  EXPECT_EQ(octants, 0xFF);
  // A 16-gon's sides come no closer than r cos(pi/16) = 0.98 r; a square's
  // would reach 0.71 r.
  EXPECT_GE(nearest, r * std::cos(M_PI / 16) - 1.5);
  EXPECT_LE(farthest, r + 1.5);
}

TEST_F(GlTest, ClipRectangleStaysWhereItWasSet) {
  s->gl->SetClipRectXY(TRectIGd(10, 8, 30, 28));
  glMatrixMode(GL_MODELVIEW);
  glTranslatef(7, 5, 0);
  s->gl->SetColor(kRedIG);
  s->gl->Rectangle(TRectIG(-20, -20, 80, 80), nullptr);
  s->gl->CancelClipRectXY();
  s->gl->SetColor(kGreenIG);
  s->gl->Rectangle(TRectIG(40, 30, 50, 40), nullptr);  // at (47, 35) now, unclipped
  s->Frame();
  EXPECT_EQ(s->CountNear(kRed, 10, 8, 30, 28), 400);
  EXPECT_EQ(s->CountNear(kRed), 400);
  EXPECT_EQ(s->CountNear(kGreen, 47, 35, 57, 45), 100);
}

TEST_F(GlTest, OriginMovesTheCallersZero) {
  s->gl->SetOrigin(20, 10);
  EXPECT_EQ(s->gl->GetOrigin(), TPointIG(20, 10));
  s->gl->SetColor(kRedIG);
  s->gl->Rectangle(TRectIG(0, 0, 10, 10), nullptr);
  s->Frame();
  EXPECT_EQ(s->CountNear(kRed, 20, 10, 30, 20), 100);
  EXPECT_EQ(s->CountNear(kRed), 100);
}

TEST_F(GlTest, PixelsAndLines) {
  s->gl->SetPixel(5, 6, kGreenIG);
  s->gl->SetColor(kRedIG);
  s->gl->Line(vector3D(10, 20.5, 0), vector3D(50, 20.5, 0));
  const int before = s->gl->GetTriangsPainted();
  s->gl->SetPixelA(40, 40, TColorIG(0, 255, 0), 255);
  EXPECT_EQ(s->gl->GetTriangsPainted(), before + 1);
  s->Frame();
  // The point lands on the pixel it names, as on the other back ends.
  EXPECT_EQ(s->CountNear(kGreen, 5, 6, 6, 7), 1);
  EXPECT_EQ(s->CountNear(kGreen, 40, 40, 41, 41), 1);
  EXPECT_GE(s->CountNear(kRed, 10, 20, 50, 21), 38);
  EXPECT_EQ(s->CountNear(kRed, 0, 0, 64, 19) + s->CountNear(kRed, 0, 22, 64, 48), 0);
}

TEST_F(GlTest, DepthIsReadAtAPixelAndUnprojected) {
  const float d = s->gl->ReadDepthComponent(3, 3);
  EXPECT_GE(d, 0.0f);
  EXPECT_LE(d, 1.0f);
  EXPECT_EQ(s->gl->ReadDepthComponent(-100, -100), 33.0f);

  // Under the pixel projection a screen point unprojects to itself.
  vector3D w;
  ASSERT_TRUE(s->gl->cvar_inv(vector3D(12, 30, 0.5), w, true));
  EXPECT_NEAR(w.x, 12, 1e-6);
  EXPECT_NEAR(w.y, 30, 1e-6);
  // A singular projection cannot be unprojected.
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glScalef(0, 0, 0);
  glMatrixMode(GL_MODELVIEW);
  EXPECT_FALSE(s->gl->cvar_inv(vector3D(12, 30, 0.5), w, true));
}

// ---- Brush patterns ----

const uint8_t kStripes[8] = {0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00};
const uint8_t kColumns[8] = {0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA};

TEST_F(GlTest, BrushPatternIsMadeOnceAnIndex) {
  s->gl->SetBrush(kRedIG, kStripes, 3, nullptr);
  TDibIG* dib = s->gl->patrones_brush.dib[3];
  ASSERT_NE(dib, nullptr);
  EXPECT_EQ(dib->Width(), 32);
  EXPECT_EQ(dib->AHeight(), 32);
  EXPECT_TRUE(dib->pure_alpha);
  // Stored bottom-up: the top row (stored last) is the pattern's first.
  for (int row = 0; row < 32; row++) {
    const int patternRow = 7 - row % 8;
    const int want = kStripes[patternRow] ? 255 : 0;
    EXPECT_EQ(dib->GetPixel(0, row).Red(), want) << row;
    EXPECT_EQ(dib->GetPixel(31, row).Red(), want) << row;
  }
  s->gl->SetBrush(kRedIG, kColumns, 3, nullptr);
  EXPECT_EQ(s->gl->patrones_brush.dib[3], dib);
  EXPECT_EQ(dib->GetPixel(1, 31).Red(), 255);  // still rows, not columns

  // A solid brush ends the pattern; an index past the eight is solid.
  s->gl->SetBrush(kRedIG, nullptr, 3, nullptr);
  EXPECT_FALSE(s->gl->polygonTexture);
  s->gl->SetBrush(kRedIG, kStripes, 8, nullptr);
  EXPECT_FALSE(s->gl->polygonTexture);
}

TEST_F(GlTest, BrushPatternShowsTheFirstPatternOfItsIndex) {
  {
    TDibIG probe;
    ASSERT_TRUE(probe.Crea(4, 4, 24));
    if (!s->gl->BindTexture(probe, false, true)) GTEST_SKIP() << "bitmap textures are not bound yet";
    s->gl->UnBindTexture();
  }
  const TPointIG square[4] = {{0, 0}, {0, 32}, {32, 32}, {32, 0}};
  for (const uint8_t* pattern : {kStripes, kColumns}) {
    gltest::GlSurface g(32, 32);
    ASSERT_TRUE(g.ok);
    // One back end per frame, the pattern of index 5 given twice.
    g.gl->SetBrush(kRedIG, kStripes, 5, nullptr);
    g.gl->SetBrush(kRedIG, pattern, 5, nullptr);
    EXPECT_TRUE(g.gl->polygonTexture);
    g.gl->Polygon_Adv(square, 4, nullptr, 0, nullptr, false);
    g.gl->CancelPolygonTexture();
    g.Frame();
    // Stripes: every other row red across the whole width.
    int fullRows = 0, emptyRows = 0;
    for (int y = 0; y < 32; y++) {
      const int red = g.CountNear(kRed, 0, y, 32, y + 1, 16);
      fullRows += red == 32;
      emptyRows += red == 0;
    }
    EXPECT_EQ(fullRows, 16);
    EXPECT_EQ(emptyRows, 16);
  }
}

}  // namespace gl_prims_test

// Textured drawing, bitmap blits and frame read-back of the OpenGL back
// end, read back from the frame.
#include <gtest/gtest.h>

#include <functional>

#include "foundation/drawing/glarrays.h"
#include "foundation/drawing/idc.h"
#include "foundation/drawing/imagenig.h"
#include "foundation/maths/matrices.h"
#include "tests/foundation/drawing/gl/gl_fixture.h"
#include "tests/foundation/drawing/gl/gl_tex_support.h"

using gltest::GlTest;
using gltest::kBlack;
using gltest::kBlue;
using gltest::kGreen;
using gltest::kRed;
using gltest::kWhite;
using gltest::kYellow;

namespace {

// The four quarters of the rectangle (x0, y0)-(x1, y1) of the last frame
// hold the quarter colours, away from the seams filtering blurs.
void ExpectQuarters(const gltest::GlSurface& s, int x0, int y0, int x1, int y1) {
  const int mx = (x0 + x1) / 2, my = (y0 + y1) / 2, qw = (x1 - x0) / 4, qh = (y1 - y0) / 4;
  struct Quarter {
    int x, y;
    uint32_t rgb;
  } quarters[] = {{mx - qw, my - qh, kRed}, {mx + qw, my - qh, kGreen}, {mx - qw, my + qh, kBlue},
                  {mx + qw, my + qh, kYellow}};
  for (const Quarter& q : quarters)
    EXPECT_EQ(s.CountNear(q.rgb, q.x - 2, q.y - 2, q.x + 2, q.y + 2, 16), 16) << std::hex << q.rgb;
  EXPECT_EQ(s.CountNear(kBlack, x0, y0, x1, y1, 16), 0);  // nothing of the rectangle left out
  if (x0 > 1) {  // nor anything outside
    EXPECT_EQ(s.CountNear(kBlack, 0, 0, x0 - 1, s.Height(), 0), (x0 - 1) * s.Height());
  }
}

TEST_F(GlTest, EveryTexturedDrawingLandsEachQuarterOfACheckerInItsQuarter) {
  const int x0 = 8, y0 = 8, x1 = 56, y1 = 40;
  const vector3D corners[4] = {vector3D(x0, y0, 0), vector3D(x1, y0, 0), vector3D(x1, y1, 0), vector3D(x0, y1, 0)};
  struct Way {
    const char* name;
    std::function<void(IDCOpenGL&, TDibIG&, TTexturaIG&)> draw;
  } ways[] = {
      {"StretchDIBits",
       [&](IDCOpenGL& gl, TDibIG& dib, TTexturaIG&) {
         EXPECT_TRUE(gl.StretchDIBits(TRectIG(x0, y0, x1, y1), dib.Rect(), dib, nullptr, -1));
       }},
      {"Quad_Textura",
       [&](IDCOpenGL& gl, TDibIG&, TTexturaIG& tex) {
         vector3D points[4] = {corners[0], corners[1], corners[2], corners[3]};
         vector2D positions[4] = {vector2D(0, 0), vector2D(32, 0), vector2D(32, 32), vector2D(0, 32)};
         TColorIG white[1] = {TColorIG(255, 255, 255, 255)};
         gl.Quad_Textura(4, points, nullptr, positions, tex, 0, white, false, nullptr);
       }},
      {"Polygon_Textura",
       [&](IDCOpenGL& gl, TDibIG&, TTexturaIG& tex) {
         const vector2D positions[4] = {vector2D(0, 0), vector2D(32, 0), vector2D(32, 32), vector2D(0, 32)};
         gl.Polygon_Textura(corners, positions, 4, tex, true);
       }},
      {"Rectangle_Textura",
       [&](IDCOpenGL& gl, TDibIG&, TTexturaIG& tex) {
         gl.Rectangle_Textura(corners[0], corners[1], corners[2], corners[3], tex);
       }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    s = std::make_unique<gltest::GlSurface>(64, 48);
    ASSERT_TRUE(s->ok);
    TTexturaIG tex;
    ASSERT_TRUE(gltest::QuarterTexture(*s->gl, tex));
    TDibIG dib;
    gltest::Quarters(dib, 32, 32);
    way.draw(*s->gl, dib, tex);
    s->Frame();
    ExpectQuarters(*s, x0, y0, x1, y1);
  }
}

TEST_F(GlTest, BitmapBlitsStandUprightAtEveryDepthAndRowOrder) {
  struct Case {
    int bpp;
    bool bottomUp;
  } cases[] = {{24, false}, {24, true}, {32, false}, {32, true}, {16, true}, {8, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bpp << (c.bottomUp ? " bottom-up" : " top-down"));
    s = std::make_unique<gltest::GlSurface>(64, 48);
    ASSERT_TRUE(s->ok);
    TDibIG dib;
    gltest::Quarters(dib, 16, 16, c.bpp == 32 ? 32 : 24, c.bottomUp);
    if (c.bpp < 24) dib.ConvertDIB_Bits(c.bpp, -1);
    if (c.bpp == 8) {
      // Palette pictures: a grey ramp, white at the top.
      ASSERT_TRUE(dib.Crea(16, c.bottomUp ? 16 : -16, 8));
      for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 16; ++x) dib.SetPixelIndex(x, c.bottomUp ? 15 - y : y, 255);
    }
    ASSERT_TRUE(s->gl->StretchDIBits(TRectIG(8, 8, 56, 40), dib.Rect(), dib, nullptr, -1));
    s->Frame();
    if (c.bpp == 8) {
      EXPECT_TRUE(gltest::Near(s->Pixel(30, 9), kWhite, 16));
      EXPECT_TRUE(gltest::Near(s->Pixel(30, 38), kBlack, 16));
    } else {
      ExpectQuarters(*s, 8, 8, 56, 40);
    }
  }
}

TEST_F(GlTest, BlitsBlendByTheBitmapsAlphaOrTheOneGiven) {
  struct Case {
    const char* what;
    int bpp, pixelAlpha, alpha;
    const TColorIG* colour;
    uint32_t expected;
  } cases[] = {
      {"per-pixel alpha", 32, 128, -1, nullptr, 0x800080},
      {"opaque 32 bits", 32, 255, -1, nullptr, 0xFF0000},
      {"constant alpha", 24, 255, 128, nullptr, 0x800080},
      {"no alpha", 24, 255, -1, nullptr, 0xFF0000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    s = std::make_unique<gltest::GlSurface>(32, 32);
    ASSERT_TRUE(s->ok);
    s->gl->SetClearColor(TColorIG(0, 0, 255));
    TDibIG dib;
    ASSERT_TRUE(dib.Crea(8, -8, c.bpp, 321));
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) dib.SetPixel(x, y, TColorIG(255, 0, 0), c.pixelAlpha);
    ASSERT_TRUE(s->gl->StretchDIBits(TRectIG(0, 0, 32, 32), dib.Rect(), dib, nullptr, c.alpha));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    s->Frame();
    EXPECT_EQ(s->CountNear(c.expected, 4, 4, 28, 28, 6), 24 * 24) << std::hex << s->Pixel(16, 16);
  }

  // A colour tints a white bitmap, opaque whatever its alpha byte.
  s = std::make_unique<gltest::GlSurface>(32, 32);
  ASSERT_TRUE(s->ok);
  TDibIG white;
  ASSERT_TRUE(white.Crea(8, -8, 24, 321));
  white.SetAllPixels(TColorIG(255, 255, 255));
  const TColorIG green(0, 255, 0);
  ASSERT_TRUE(s->gl->StretchDIBits(TRectIG(0, 0, 32, 32), white.Rect(), white, &green, -1));
  s->Frame();
  EXPECT_EQ(s->CountNear(kGreen, 2), 32 * 32);
}

TEST_F(GlTest, BlitsRefuseBitmapsWithoutPictureOrTexture) {
  TDibIG empty;
  EXPECT_FALSE(s->gl->StretchDIBits(TRectIG(0, 0, 8, 8), TRectIG(0, 0, 8, 8), empty, nullptr, -1));
  TAdvStetchDIBitsData data;
  TDibIG narrow;
  ASSERT_TRUE(narrow.Crea(1, 8, 24));
  EXPECT_FALSE(s->gl->StretchDIBits_Adv(TRectIG(0, 0, 8, 8), narrow.Rect(), narrow, &data, nullptr));
  TDibIG huge;
  ASSERT_TRUE(huge.Crea(16385, 2, 8));
  EXPECT_FALSE(s->gl->StretchDIBits(TRectIG(0, 0, 8, 8), huge.Rect(), huge, nullptr, -1));
}

// ---- the transformed blit -------------------------------------------------------------------

TEST_F(GlTest, TransformedBlitsGoThroughTheRecordsMatrix) {
  struct Case {
    const char* what;
    int width;
    TRectIG src;
    int x0, y0, x1, y1;  // the painted square on the frame
  } cases[] = {
      {"whole bitmap", 40, TRectIG(0, 0, 40, 30), 0, 0, 40, 30},
      {"part grows a pixel", 40, TRectIG(5, 5, 20, 20), 4, 4, 21, 21},
      {"narrow parts do not grow", 32, TRectIG(5, 5, 20, 20), 5, 5, 20, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    s = std::make_unique<gltest::GlSurface>(64, 48);
    ASSERT_TRUE(s->ok);
    TDibIG dib;
    ASSERT_TRUE(dib.Crea(c.width, -30, 24, 321));
    dib.SetAllPixels(TColorIG(0, 255, 0));
    TMatriz3 identity;
    TAdvStetchDIBitsData data;
    data.matrix = &identity;
    ASSERT_TRUE(s->gl->StretchDIBits_Adv(TRectIG(0, 0, 0, 0), c.src, dib, &data, nullptr));
    s->Frame();
    const int area = (c.x1 - c.x0) * (c.y1 - c.y0);
    EXPECT_EQ(s->CountNear(kGreen, c.x0, c.y0, c.x1, c.y1, 4), area);
    EXPECT_EQ(s->CountNear(kGreen, 4), area);
  }

  // Scaled by two and moved; the integer matrix of the 3D back end does the
  // same; with no matrix nothing shows.
  TDibIG dib;
  gltest::Quarters(dib, 16, 16);
  TMatriz3 m;
  m(0, 0) = m(1, 1) = 2;
  m(0, 2) = 10;
  m(1, 2) = 4;
  TMatriz3int mi;
  mi.LeeMatriz3(m);
  TAdvStetchDIBitsData doubles, integers, none;
  doubles.matrix = &m;
  integers.matrix3D = &mi;
  for (TAdvStetchDIBitsData* data : {&doubles, &integers, &none}) {
    s = std::make_unique<gltest::GlSurface>(64, 48);
    ASSERT_TRUE(s->ok);
    ASSERT_TRUE(s->gl->StretchDIBits_Adv(TRectIG(0, 0, 0, 0), dib.Rect(), dib, data, nullptr));
    s->Frame();
    if (data == &none) {
      EXPECT_EQ(s->CountNear(kBlack, 0), 64 * 48);
    } else {
      ExpectQuarters(*s, 10, 4, 42, 36);
    }
  }
}

// ---- other textured drawing -----------------------------------------------------------------

TEST_F(GlTest, TexturedShapesFallBackToTheirColour) {
  TTexturaIG tex;
  ASSERT_TRUE(gltest::QuarterTexture(*s->gl, tex));

  // A position outside the clamped texture: the polygon in the current colour.
  const vector3D square[4] = {vector3D(0, 0, 0), vector3D(16, 0, 0), vector3D(16, 16, 0), vector3D(0, 16, 0)};
  const vector2D outside[4] = {vector2D(0, 0), vector2D(40, 0), vector2D(40, 32), vector2D(0, 32)};
  s->gl->SetColor(TColorIG(255, 255, 0, 255));
  s->gl->Polygon_Textura(square, outside, 4, tex, true);

  // Shaded by half.
  const vector3D a(20, 0, 0), b(40, 0, 0), c(20, 20, 0);
  const vector2D pa(0, 0), pb(14, 0), pc(0, 14);  // inside the red quarter
  const vector3D* triangle[3] = {&a, &b, &c};
  const vector2D* positions[3] = {&pa, &pb, &pc};
  s->gl->Triangulo_Textura(triangle, positions, tex, TColorIG(0, 0, 255), 0.5);

  // Outline of a strip of three quads, no diagonals.
  const vector3D strip[8] = {vector3D(4.5, 24.5, 0),  vector3D(4.5, 40.5, 0),  vector3D(20.5, 24.5, 0),
                             vector3D(20.5, 40.5, 0), vector3D(36.5, 24.5, 0), vector3D(36.5, 40.5, 0),
                             vector3D(52.5, 24.5, 0), vector3D(52.5, 40.5, 0)};
  TColorF green[8];
  for (TColorF& g : green) g = TColorIG(0, 255, 0);
  s->gl->Quad_Strip_Textura_Fst(8, strip, nullptr, &tex, 3, green);
  s->Frame();

  EXPECT_EQ(s->CountNear(kYellow, 1, 1, 15, 15, 4), 14 * 14);
  EXPECT_TRUE(gltest::Near(s->Pixel(24, 4), 0x800000, 8)) << std::hex << s->Pixel(24, 4);
  EXPECT_TRUE(gltest::Near(s->Pixel(12, 40), kGreen, 4));  // the bottom edge from 1 to 3
  EXPECT_TRUE(gltest::Near(s->Pixel(28, 24), kGreen, 4));  // the top edge from 2 to 4
  EXPECT_TRUE(gltest::Near(s->Pixel(12, 32), kBlack, 4));  // no diagonal from 1 to 2
}

TEST_F(GlTest, BackgroundPictureFillsTheDrawingArea) {
  TTexturaIG tex;
  ASSERT_TRUE(gltest::QuarterTexture(*s->gl, tex));
  s->gl->SetBitmapFondo(tex);
  s->Frame();
  ExpectQuarters(*s, 0, 0, s->Width(), s->Height());
}

TEST_F(GlTest, ProjectionToTheWindowTellsWhatIsHidden) {
  s->gl->SetDepthTest(true);
  s->gl->SetColor(TColorIG(255, 0, 0, 255));
  const vector3D wall[4] = {vector3D(0, 0, 0), vector3D(32, 0, 0), vector3D(32, 48, 0), vector3D(0, 48, 0)};
  s->gl->Polygon(wall, 4, nullptr, EModoRenderObjs(0), false);
  glFinish();
  struct Case {
    vector3D p;
    bool visible;
  } cases[] = {
      {vector3D(40, 10, 0), true},    // over the cleared depth
      {vector3D(16, 10, 0.5), true},  // in front of the wall
      {vector3D(16, 10, -0.5), false},  // behind it
      {vector3D(-4, 10, 0), false},   // outside the window
      {vector3D(40, 60, 0), false},
  };
  for (const Case& c : cases) {
    vector2D out;
    bool visible = !c.visible;
    s->gl->cvar_a2D(c.p, out, visible, true);
    EXPECT_EQ(visible, c.visible) << c.p.x << "," << c.p.y << "," << c.p.z;
    EXPECT_NEAR(out.x, c.p.x, 1e-4);
    EXPECT_NEAR(out.y, c.p.y, 1e-4);  // y down from the top, as the pixels are
  }

  // The quality of a quadrilateral: twice the area of its first triangle.
  vector3D quad[4] = {vector3D(40, 10, 0), vector3D(50, 10, 0), vector3D(50, 30, 0), vector3D(40, 30, 0)};
  vector2D positions[4];
  TTexturaIG none;
  TCalidadQuadText quality;
  s->gl->SetDepthTest(false);  // its own depth would hide its corners
  s->gl->Quad_Textura(4, quad, nullptr, positions, none, 1, nullptr, false, &quality);
  EXPECT_NEAR(quality.area, 200, 1e-3);
}

// ---- frame read-back -------------------------------------------------------------------------

TEST_F(GlTest, ReadBackGivesTheFrameRightSideUp) {
  TDibIG red;
  ASSERT_TRUE(red.Crea(4, -4, 24, 321));
  red.SetAllPixels(TColorIG(255, 0, 0));
  ASSERT_TRUE(s->gl->StretchDIBits(TRectIG(0, 0, s->Width(), 8), red.Rect(), red, nullptr, -1));

  TDibIG frame;
  for (int round = 0; round < 2; ++round) {  // a bitmap read into twice as well
    SCOPED_TRACE(round);
    ASSERT_TRUE(s->gl->Exporta_Dib(frame));
    EXPECT_EQ(frame.Width(), s->Width());
    EXPECT_EQ(frame.Height(), -s->Height());
    EXPECT_EQ(frame.Bits_Per_Pixel(), 24);
    EXPECT_EQ(frame.GetPixel(10, 2), TColorIG(255, 0, 0));
    EXPECT_EQ(frame.GetPixel(10, s->Height() - 2), TColorIG(0, 0, 0));
  }

  struct Image {
    int bpp;
    bool topDown;
  } images[] = {{32, true}, {24, false}, {32, false}};
  for (const Image& i : images) {
    SCOPED_TRACE(testing::Message() << i.bpp << (i.topDown ? " top-down" : " bottom-up"));
    TImagenIG image;
    ASSERT_TRUE(image.CreaCompatible(s->Width(), i.topDown ? -s->Height() : s->Height(), i.bpp));
    ASSERT_TRUE(s->gl->Exporta_hBitmap(image));
    // Blue, green, red bytes of pixel (x, y) counted from the picture's top.
    auto pixel = [&](int x, int y) {
      const int row = i.topDown ? y : s->Height() - 1 - y;
      const auto* p = static_cast<const uint8_t*>(image.GetBits()) +
                      size_t(row) * size_t(TDibIG::ScanBytes(s->Width(), i.bpp)) + size_t(x) * size_t(i.bpp / 8);
      return uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
    };
    EXPECT_EQ(pixel(10, 2), kRed);
    EXPECT_EQ(pixel(10, s->Height() - 2), kBlack);
  }
  TImagenIG none;
  EXPECT_FALSE(s->gl->Exporta_hBitmap(none));
}

}  // namespace

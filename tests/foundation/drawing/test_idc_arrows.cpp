// Arrows, dimension lines, gradients and translucent shapes of the drawing
// context: exact pixels on the rasterizer (against its own primitives) and
// on GDI where GDI's primitives are exact, the calls the 3D back end
// receives, and the distance dimension of a map view.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <numbers>
#include <string>

#include "foundation/bitmaps/dib.h"
#include "foundation/coords/distancias.h"
#include "foundation/drawing/idc.h"
#include "foundation/maths/units.h"
#include "idc_test_support.h"
#include "text_test_support.h"
#include "vista_test_support.h"

using namespace idc_test;
namespace gdi = platform::gdi;

namespace {

// Half-transparent red: every pixel it touches blends.
const TColorIG kRojoTranslucido(255, 0, 0, 128);
const TColorIG kAzul(0, 0, 255);

// A recording back end that also tells colours, blending and blits.
class Fake3DArrows : public Fake3D {
 public:
  void Rectangle(const TRectIG& r, const TColorIG* c) override {
    Log("Rectangle %d,%d,%d,%d %s", r.left, r.top, r.right, r.bottom, c ? Hex(*c).c_str() : "current");
  }
  void SetColor(const TColorIG& c) override { Log("SetColor %s", Hex(c).c_str()); }
  void SetBlend(bool on) override { Log("SetBlend %s", on ? "on" : "off"); }
  bool Polygon_Adv(const TPointIG* p, int n, const void*, int, const uint8_t* flags, bool flag) override {
    Log("Polygon_Adv %d %s%s%s", n, Points(p, n).c_str(), flags ? " flags" : "", flag ? " flag" : "");
    return true;
  }
  bool StretchDIBits(const TRectIG& d, const TRectIG& s, TDibIG&, const TColorIG* c, int) override {
    Log("StretchDIBits %d,%d,%d,%d of %d,%d,%d,%d in %s", d.left, d.top, d.right, d.bottom, s.left, s.top, s.right,
        s.bottom, c ? Hex(*c).c_str() : "none");
    return true;
  }
  static std::string Hex(const TColorIG& c) {
    char text[16];
    std::snprintf(text, sizeof text, "%08x", c.valor);
    return text;
  }
};

Fake3DArrows& Install3DArrows(IDC& dc) {
  auto* fake = new Fake3DArrows;
  dc.idc3D = fake;
  dc.active3D = true;
  return *fake;
}

// A GDI context on a memory surface, every pixel of it read back.
struct GdiLienzo {
  GdiSurface surface;
  IDC dc;
  int w, h;
  GdiLienzo(int width, int height) : surface(width, height), w(width), h(height) {
    dc.Set_hDC(surface.dc);
    dc.clientWidth = float(width);
    dc.clientHeight = float(height);
  }
  ~GdiLienzo() {
    dc.RestorePen();
    dc.RestoreBrush();
  }
  TColorIG at(int x, int y) { return dc.GetPixel(TPointIG(x, y)); }
  void Fill(const TColorIG& c) {
    dc.SetBrush(c);
    dc.SetPen(c, 1, 0);
    dc.Rectangle(TRectIG(0, 0, w, h));
  }
};

// Rasterizer pixels (0x00RRGGBB) as colours.
TColorIG ColorDe(uint32_t px) { return TColorIG(int(px >> 16 & 0xFF), int(px >> 8 & 0xFF), int(px & 0xFF)); }

// Each channel within tol of the other colour's.
::testing::AssertionResult Cerca(const TColorIG& got, const TColorIG& want, int tol) {
  if (std::abs(got.Red() - want.Red()) <= tol && std::abs(got.Green() - want.Green()) <= tol &&
      std::abs(got.Blue() - want.Blue()) <= tol)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got (" << got.Red() << "," << got.Green() << "," << got.Blue()
                                       << ") want (" << want.Red() << "," << want.Green() << "," << want.Blue()
                                       << ") within " << tol;
}

// Red at opacity a over blue, as a blend must give it.
TColorIG RojoSobreAzul(int a) { return TColorIG(a, 0, 255 - a); }

// An arrow pointing right as one polygon: a shaft 6 pixels thick and a head.
const TPointIG kFlechaPoligono[7] = {{10, 17}, {60, 17}, {60, 10}, {80, 20}, {60, 30}, {60, 23}, {10, 23}};

}  // namespace

// ---- arrows on the rasterizer ------------------------------------------------------------------

TEST(IDCArrows, TranslucentArrowsOnTheRasterizer) {
  // Head corners worked out by hand from size 10 and 0.25 rad: cos 0.25 =
  // 0.9689, sin 0.25 = 0.2474, each corner truncated.
  struct Case {
    const char* what;
    TPointIG from, to;
    bool filled;
    int mode, tail;
    std::function<void(TRasterizerQOR16s&)> reference;
  };
  const TPointIG headRight[3] = {{110, 20}, {100, 17}, {100, 22}};
  const Case cases[] = {
      {"open, shaft to the tip", {10, 20}, {110, 20}, false, 0, -1,
       [](TRasterizerQOR16s& r) {
         r.Line({10, 20}, {110, 20}, 0);
         r.Line({110, 20}, {100, 17}, 0);
         r.Line({110, 20}, {100, 22}, 0);
       }},
      {"filled, the shaft half a head short", {10, 20}, {110, 20}, true, 0, -1,
       [&](TRasterizerQOR16s& r) {
         r.Line({10, 20}, {105, 20}, 0);
         r.PolygonAA(headRight, 3);
       }},
      {"diagonal", {20, 20}, {60, 60}, false, 0, -1,
       [](TRasterizerQOR16s& r) {
         r.Line({20, 20}, {60, 60}, 0);
         r.Line({60, 60}, {54, 51}, 0);
         r.Line({60, 60}, {51, 54}, 0);
       }},
      {"mode 1: the head alone, centred", {10, 20}, {110, 20}, false, 1, -1,
       [](TRasterizerQOR16s& r) {
         r.Line({65, 20}, {55, 17}, 0);
         r.Line({65, 20}, {55, 22}, 0);
       }},
      {"mode 1 with a tail of size + 3", {10, 20}, {110, 20}, false, 1, 3,
       [](TRasterizerQOR16s& r) {
         r.Line({65, 20}, {52, 20}, 0);
         r.Line({65, 20}, {55, 17}, 0);
         r.Line({65, 20}, {55, 22}, 0);
       }},
      {"mode 2: the head half a head beyond the end", {10, 20}, {110, 20}, false, 2, -1,
       [](TRasterizerQOR16s& r) {
         r.Line({115, 20}, {105, 17}, 0);
         r.Line({115, 20}, {105, 22}, 0);
       }},
      {"coincident points", {50, 20}, {50, 20}, true, 0, -1, [](TRasterizerQOR16s&) {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    IDCCanvas c(130, 70);
    c.dc.SetPen(kRojoTranslucido, 3, 0);
    c.dc.SetBrush(kRojoTranslucido);
    c.dc.Flecha(k.from, k.to, 10, 3, k.filled, k.mode, k.tail, 0.25f);
    RasterCanvas ref(130, 70);
    ref.r.SetPenColor(kRojoTranslucido);
    ref.r.SetLineWidth(3);
    ref.r.SetBrushColor(kRojoTranslucido);
    k.reference(ref.r);
    EXPECT_EQ(c.px, ref.px);
  }
  // The pen's opacity blends the shaft over the black ground (the
  // rasterizer blends lines wider than one pixel).
  IDCCanvas c(130, 70);
  c.dc.SetPen(kRojoTranslucido, 3, 0);
  c.dc.Flecha({10, 20}, {110, 20}, 10, 1, false);
  EXPECT_TRUE(Cerca(ColorDe(c.at(50, 20)), TColorIG(128, 0, 0), 2));
}

TEST(IDCArrows, DoubleArrowsAndDimensionsReachThe3DBackEnd) {
  idc_text_support::FakeFontCallbacks fonts;
  struct Case {
    const char* what;
    bool side;
    int y;  // row of the dimension line
  };
  for (const Case& k : {Case{"left of a to b", true, 30}, Case{"right of it", false, 50}}) {
    SCOPED_TRACE(k.what);
    fonts.draws.clear();
    IDC dc;
    dc.UseFontCallbacks(true);
    Fake3DArrows& f = Install3DArrows(dc);
    dc.CotaLineal({10, 40}, {110, 40}, 10, 1, false, "100 m", 10, k.side);
    const std::string y = std::to_string(k.y);
    // Back from (10, y) the truncation lands the corners at x = 19, not 20.
    const std::vector<std::string> expected = {
        "Line 10," + y + ",0 110," + y + ",0",
        "Polyline_Adv 2 (110," + y + ")(100," + std::to_string(k.y - 3) + ")",
        "Polyline_Adv 2 (110," + y + ")(100," + std::to_string(k.y + 2) + ")",
        "Line 110," + y + ",0 10," + y + ",0",
        "Polyline_Adv 2 (10," + y + ")(19," + std::to_string(k.y + 2) + ")",
        "Polyline_Adv 2 (10," + y + ")(19," + std::to_string(k.y - 3) + ")",
        "Line 10,40,0 10," + y + ",0",
        "Line 110,40,0 110," + y + ",0",
    };
    EXPECT_EQ(f.calls, expected);
    ASSERT_EQ(fonts.draws.size(), 1u);
    EXPECT_EQ(fonts.draws[0].text, "100 m");
    EXPECT_EQ(fonts.draws[0].rect.TopLeft(), TPointIG(60, k.y));
    EXPECT_EQ(dc.textAlign, int(gdi::TA_BOTTOM | gdi::TA_CENTER));
  }
  // Points 0.1 pixel apart or closer cannot be: equal ones draw nothing.
  IDC dc;
  dc.UseFontCallbacks(true);
  fonts.draws.clear();
  Fake3DArrows& f = Install3DArrows(dc);
  dc.CotaLineal({10, 40}, {10, 40}, 10, 1, true, "0 m", 10, true);
  EXPECT_TRUE(f.calls.empty());
  EXPECT_TRUE(fonts.draws.empty());
}

TEST(IDCArrows, FilledHeadIsOneAntialiasedTriangleOnThe3DBackEnd) {
  IDC dc;
  Fake3DArrows& f = Install3DArrows(dc);
  dc.Flecha({10, 20}, {110, 20}, 10, 1, true);
  const std::vector<std::string> expected = {"Line 10,20,0 105,20,0", "Polygon 3 mode2 aa first(110,20)"};
  EXPECT_EQ(f.calls, expected);
}

// ---- translucent fills on the rasterizer ---------------------------------------------------------

TEST(IDCTranslucent, OpacityOfRectanglesOnTheRasterizer) {
  // 0 and 255 are opaque; every value between blends.
  const struct {
    int alpha;
    TColorIG expected;
    int tol;
  } cases[] = {{0, TColorIG(255, 0, 0), 0},   {255, TColorIG(255, 0, 0), 0}, {1, RojoSobreAzul(1), 1},
               {51, RojoSobreAzul(51), 1},    {128, RojoSobreAzul(128), 1},  {153, RojoSobreAzul(153), 1},
               {254, RojoSobreAzul(254), 1}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.alpha);
    IDCCanvas c(10, 10);
    c.dc.Clear(kAzul);
    c.dc.SetBrush(kRed);
    c.dc.RectangleA(TRectIG(2, 2, 8, 8), k.alpha);
    EXPECT_TRUE(Cerca(ColorDe(c.at(4, 4)), k.expected, k.tol));
    if (k.alpha > 0 && k.alpha < 255) {
      EXPECT_NE(c.at(4, 4), kRedPx);
    }
    EXPECT_EQ(c.at(1, 4), kBluePx);
    EXPECT_EQ(c.at(8, 4), kBluePx);
  }
}

TEST(IDCTranslucent, PolygonOpacityIsRoundedDownToEights) {
  const TPointIG square[4] = {{2, 2}, {12, 2}, {12, 12}, {2, 12}};
  const struct {
    int alpha, drawnAs;  // 0: opaque
  } cases[] = {{0, 0}, {255, 0}, {4, 0}, {7, 0}, {8, 8}, {100, 96}, {254, 248}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.alpha);
    IDCCanvas c(16, 16);
    c.dc.Clear(kAzul);
    c.dc.SetBrush(kRed);
    EXPECT_TRUE(c.dc.AlphaBlend_Polygon_i(square, 4, k.alpha));
    RasterCanvas ref(16, 16);
    ref.r.Clear(kAzul);
    ref.r.SetBrushColor(kRed);
    ref.r.PolygonAlpha(square, 4, k.drawnAs);
    EXPECT_EQ(c.px, ref.px);
    if (k.drawnAs == 0) {
      EXPECT_EQ(c.at(5, 5), kRedPx);
    }
  }
  // Several polygons at once keep their opacity as given.
  const TPointIG two[8] = {{1, 1}, {6, 1}, {6, 6}, {1, 6}, {9, 9}, {14, 9}, {14, 14}, {9, 14}};
  const int counts[2] = {4, 4};
  IDCCanvas c(16, 16);
  c.dc.SetBrush(kRed);
  c.dc.AlphaBlend_PolyPolygon_i(two, counts, 2, 100);
  RasterCanvas ref(16, 16);
  ref.r.SetBrushColor(kRed);
  ref.r.PolyPolygonAlpha(two, counts, 2, 100);
  EXPECT_EQ(c.px, ref.px);
  EXPECT_TRUE(Cerca(ColorDe(c.at(3, 3)), TColorIG(100, 0, 0), 1));
}

TEST(IDCTranslucent, RasterizerOnlyShapesDrawNothingElsewhere) {
  IDCCanvas c(20, 20);
  c.dc.SetPen(kRed, 1, 0);
  c.dc.SetBrush(kRed);
  c.dc.LineAlpha(2, 3, 15, 3, 100);
  c.dc.Rectangle_Arrodonit_Alpha(TRectIG(2, 6, 18, 18), 6, 100);
  RasterCanvas ref(20, 20);
  ref.r.SetPenColor(kRed);
  ref.r.SetBrushColor(kRed);
  ref.r.LineAlpha({2, 3}, {15, 3}, 100);
  ref.r.Rectangle_Arrodonit_Alpha(TRectIG(2, 6, 18, 18), 6, 100);
  EXPECT_EQ(c.px, ref.px);
  EXPECT_GT(c.Count(0), 0);
  EXPECT_LT(c.Count(0), 400);

  IDC dc;
  Fake3DArrows& f = Install3DArrows(dc);
  dc.SetBrush(TColorIG(0x10, 0x20, 0x30));
  f.calls.clear();
  dc.LineAlpha(2, 3, 15, 3, 100);
  dc.Rectangle_Arrodonit_Alpha(TRectIG(2, 6, 18, 18), 6, 100);
  const TPointIG two[8] = {{1, 1}, {6, 1}, {6, 6}, {1, 6}, {9, 9}, {14, 9}, {14, 14}, {9, 14}};
  const int counts[2] = {4, 4};
  dc.AlphaBlend_PolyPolygon_i(two, counts, 2, 100);
  dc.RectangleA(TRectIG(1, 2, 3, 4), 0x66);
  // The 3D back end draws the translucent rectangle in the brush colour
  // with the opacity as its top byte.
  EXPECT_EQ(f.calls, std::vector<std::string>{"Rectangle 1,2,3,4 66302010"});

  if (!GdiObjectsBuilt()) return;
  GdiLienzo g(20, 20);
  g.Fill(kAzul);
  g.dc.SetBrush(kRed);
  g.dc.LineAlpha(2, 3, 15, 3, 100);
  g.dc.Rectangle_Arrodonit_Alpha(TRectIG(2, 6, 18, 18), 6, 100);
  g.dc.RectangleA(TRectIG(2, 6, 18, 18), 100);
  for (int y = 0; y < 20; y++)
    for (int x = 0; x < 20; x++) ASSERT_EQ(g.at(x, y), kAzul) << x << "," << y;
}

TEST(IDCTranslucent, PolygonsOnThe3DBackEndBlendOnlyBetweenTheEnds) {
  const TPointIG tri[3] = {{0, 0}, {10, 0}, {0, 10}};
  struct Case {
    int alpha;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {128, {"SetBlend on", "SetColor 80302010", "Polygon_Adv 3 (0,0)(10,0)(0,10)", "SetBlend off"}},
      {255, {"Polygon_Adv 3 (0,0)(10,0)(0,10)"}},
      {0, {"Polygon_Adv 3 (0,0)(10,0)(0,10)"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.alpha);
    IDC dc;
    Fake3DArrows& f = Install3DArrows(dc);
    dc.SetBrush(TColorIG(0x10, 0x20, 0x30));
    f.calls.clear();
    EXPECT_TRUE(dc.AlphaBlend_Polygon_i(tri, 3, k.alpha));
    EXPECT_EQ(f.calls, k.calls);
  }
}

// ---- translucent fills on GDI ------------------------------------------------------------------------

TEST(IDCTranslucentGdi, ArrowPolygonBlendsExactlyOverItsRegion) {
  if (!GdiObjectsBuilt()) GTEST_SKIP() << "GDI drawing not built yet";
  GdiLienzo g(90, 40);
  g.Fill(kAzul);
  g.dc.SetBrush(kRed);
  ASSERT_TRUE(g.dc.AlphaBlend_Polygon_i(kFlechaPoligono, 7, 102));
  gdi::GdiPoint pts[7];
  for (int i = 0; i < 7; i++) pts[i] = {kFlechaPoligono[i].x, kFlechaPoligono[i].y};
  HRGN region = gdi::CreatePolygonRgn(pts, 7, gdi::WINDING);
  int inside = 0;
  for (int y = 0; y < g.h; y++)
    for (int x = 0; x < g.w; x++) {
      if (gdi::PtInRegion(region, x, y)) {
        inside++;
        ASSERT_TRUE(Cerca(g.at(x, y), RojoSobreAzul(102), 1)) << x << "," << y;
      } else {
        ASSERT_EQ(g.at(x, y), kAzul) << x << "," << y;
      }
    }
  gdi::DeleteObject(region);
  EXPECT_GT(inside, 400);
}

TEST(IDCTranslucentGdi, BlendStaysInsideTheClipAndKeepsIt) {
  if (!GdiObjectsBuilt()) GTEST_SKIP() << "GDI drawing not built yet";
  GdiLienzo g(40, 40);
  g.Fill(kAzul);
  g.dc.PushClipRect(TRectIG(0, 0, 20, 20));
  g.dc.SetBrush(kRed);
  const TPointIG whole[4] = {{0, 0}, {40, 0}, {40, 40}, {0, 40}};
  ASSERT_TRUE(g.dc.AlphaBlend_Polygon_i(whole, 4, 128));
  // What is drawn next is still clipped.
  g.dc.SetBrush(kGreen);
  g.dc.SetPen(kGreen, 1, 0);
  g.dc.Rectangle(TRectIG(0, 0, 40, 5));
  g.dc.PopClipRect();  // outside a clip GDI reads no pixels
  EXPECT_TRUE(Cerca(g.at(10, 10), RojoSobreAzul(128), 1));
  EXPECT_EQ(g.at(25, 10), kAzul);
  EXPECT_EQ(g.at(10, 25), kAzul);
  EXPECT_EQ(g.at(10, 2), kGreen);
  EXPECT_EQ(g.at(30, 2), kAzul);
}

TEST(IDCTranslucentGdi, NothingInTheClientAreaIsRefused) {
  if (!GdiObjectsBuilt()) GTEST_SKIP() << "GDI drawing not built yet";
  GdiLienzo g(20, 20);
  g.Fill(kAzul);
  g.dc.SetBrush(kRed);
  const TPointIG away[3] = {{30, 30}, {40, 30}, {30, 40}};
  const TPointIG flat[3] = {{2, 2}, {10, 10}, {18, 18}};
  EXPECT_FALSE(g.dc.AlphaBlend_Polygon_i(away, 3, 128));
  EXPECT_FALSE(g.dc.AlphaBlend_Polygon_i(flat, 3, 128));
  EXPECT_FALSE(g.dc.AlphaBlend_Polygon_i(flat, 0, 128));
  // Several polygons: the gap between them stays.
  const TPointIG two[8] = {{1, 1}, {6, 1}, {6, 6}, {1, 6}, {9, 9}, {14, 9}, {14, 14}, {9, 14}};
  const int counts[2] = {4, 4};
  g.dc.AlphaBlend_PolyPolygon_i(two, counts, 2, 128);
  EXPECT_TRUE(Cerca(g.at(3, 3), RojoSobreAzul(128), 1));
  EXPECT_TRUE(Cerca(g.at(11, 11), RojoSobreAzul(128), 1));
  EXPECT_EQ(g.at(7, 7), kAzul);
  EXPECT_EQ(g.at(3, 11), kAzul);
}

// ---- arrows and arcs on GDI ------------------------------------------------------------------------------

TEST(IDCArrowsGdi, ArrowsByExactPixels) {
  if (!GdiObjectsBuilt()) GTEST_SKIP() << "GDI drawing not built yet";
  for (bool filled : {false, true}) {
    SCOPED_TRACE(filled ? "filled" : "open");
    GdiLienzo drawn(130, 40), expected(130, 40);
    for (GdiLienzo* g : {&drawn, &expected}) {
      g->dc.SetPen(kRed, 1, 0);
      g->dc.SetBrush(kGreen);
    }
    drawn.dc.Flecha({10, 20}, {110, 20}, 10, 1, filled);
    const TPointIG head[3] = {{110, 20}, {100, 17}, {100, 22}};
    if (filled) {
      expected.dc.Line(10, 20, 105, 20);
      expected.dc.Polygon(head, 3);
    } else {
      expected.dc.Line(10, 20, 110, 20);
      expected.dc.Line(head[0], head[1]);
      expected.dc.Line(head[0], head[2]);
    }
    int red = 0;
    for (int y = 0; y < 40; y++)
      for (int x = 0; x < 130; x++) {
        ASSERT_EQ(drawn.at(x, y), expected.at(x, y)) << x << "," << y;
        red += drawn.at(x, y) == kRed;
      }
    EXPECT_GT(red, 100);
  }
}

TEST(IDCArrowsGdi, CircularDimensionIsAnArcOfItsRadius) {
  if (!GdiObjectsBuilt()) GTEST_SKIP() << "GDI drawing not built yet";
  GdiLienzo g(41, 41);
  g.dc.SetPen(kRed, 1, 0);
  // From east counter-clockwise to north. The ends are rays through the
  // centre's neighbouring pixels, so only roughly those directions.
  g.dc.CotaCircular({20, 20}, 14.5f, 0.0f, float(std::numbers::pi / 2), "90");
  int drawn = 0;
  for (int y = 0; y < 41; y++)
    for (int x = 0; x < 41; x++)
      if (g.at(x, y) == kRed) {
        drawn++;
        const double r = std::hypot(x - 20, y - 20);
        EXPECT_TRUE(r > 12 && r < 17) << x << "," << y;
        EXPECT_GT(x, 20) << y;
      }
  EXPECT_GT(drawn, 10);
}

// ---- gradients -----------------------------------------------------------------------------------------

TEST(IDCGradients, FirstAndLastLinesHoldTheEndColours) {
  // Fifty lines from c1 towards c2: the first line is c1, the last one is
  // within one line's step of c2, every line is of one colour.
  struct Case {
    const char* what;
    bool gdi;
    bool horizontal;
    std::function<void(IDC&, const TColorIG&, const TColorIG&)> draw;
  };
  auto vertex = [](int x, int y, const TColorIG& c) {
    gdi::TRIVERTEX v;
    v.x = x, v.y = y;
    v.Red = uint16_t(c.Red() << 8), v.Green = uint16_t(c.Green() << 8), v.Blue = uint16_t(c.Blue() << 8);
    return v;
  };
  auto fill = [&](unsigned long mode) {
    return [&, mode](IDC& dc, const TColorIG& c1, const TColorIG& c2) {
      gdi::TRIVERTEX v[2] = {vertex(0, 0, c1), vertex(50, 50, c2)};
      gdi::GRADIENT_RECT r{0, 1};
      ASSERT_TRUE(IDC::Gradient_Fill_Enabled());
      ASSERT_TRUE(dc.Gradient_Fill(v, 2, &r, 1, mode));
    };
  };
  auto rect = [](IDC& dc, const TColorIG& c1, const TColorIG& c2) {
    dc.RectangleGradient(TRectIG(0, 0, 50, 50), true, c1, c2);
  };
  const Case cases[] = {
      {"rectangle on the rasterizer", false, false, rect},
      {"rectangle on GDI", true, false, rect},
      {"GradientFill down", true, false, fill(gdi::GRADIENT_FILL_RECT_V)},
      {"GradientFill across", true, true, fill(gdi::GRADIENT_FILL_RECT_H)},
  };
  const TColorIG up(250, 10, 128), down(10, 250, 128);
  for (const Case& k : cases) {
    if (k.gdi && !GdiObjectsBuilt()) continue;
    for (auto [c1, c2] : {std::pair{up, down}, std::pair{down, up}}) {
      SCOPED_TRACE(std::string(k.what) + (c1 == up ? ", falling red" : ", rising red"));
      IDCCanvas raster(50, 50);
      GdiLienzo gdiCanvas(50, 50);
      IDC& dc = k.gdi ? gdiCanvas.dc : raster.dc;
      k.draw(dc, c1, c2);
      auto at = [&](int line, int across) {
        const int x = k.horizontal ? line : across, y = k.horizontal ? across : line;
        return k.gdi ? gdiCanvas.at(x, y) : ColorDe(raster.at(x, y));
      };
      const int step = 240 / 50 + 2;  // a line's step and a truncation
      for (int across = 0; across < 50; across++) {
        ASSERT_EQ(at(0, across), c1) << across;
        ASSERT_TRUE(Cerca(at(49, across), c2, step)) << across;
        ASSERT_EQ(at(25, across), at(25, 0)) << across;
      }
    }
  }
}

TEST(IDCGradients, GdiRowsFollowTheirFractionOfTheHeight) {
  if (!GdiObjectsBuilt()) GTEST_SKIP() << "GDI drawing not built yet";
  GdiLienzo g(12, 210);
  g.Fill(kAzul);
  const TColorIG last(198, 99, 0);  // 99/100 of the way to (200, 100, 0)
  g.dc.RectangleGradient(TRectIG(0, 100, 10, 200), false, TColorIG(0, 0, 0), TColorIG(200, 100, 0));
  EXPECT_EQ(g.at(0, 100), TColorIG(0, 0, 0));
  EXPECT_EQ(g.at(9, 100), TColorIG(0, 0, 0));
  EXPECT_EQ(g.at(0, 150), TColorIG(100, 50, 0));
  EXPECT_EQ(g.at(0, 199), last);
  EXPECT_EQ(g.at(9, 199), last);
  EXPECT_EQ(g.at(10, 150), kAzul);  // the right edge is left out
  EXPECT_EQ(g.at(0, 99), kAzul);
  EXPECT_EQ(g.at(0, 200), kAzul);
  EXPECT_EQ(g.dc.penColour, last);  // the last row's pen stays
}

// ---- patterned and tapered lines ---------------------------------------------------------------------

TEST(IDCPatternLines, TheBandIsTiledWithThePatternScaledToThePen) {
  TDibIG pattern;
  ASSERT_TRUE(pattern.Crea(8, -4, 32));
  IDC dc;
  Fake3DArrows& f = Install3DArrows(dc);
  dc.SetPen(kRed, 6, 0);
  f.calls.clear();
  TPointIG pts[2] = {{10, 50}, {50, 99}};  // the second point's height is not used
  dc.LineHorizBmp(pts, 7, &pattern);
  // Pen 6 over a pattern 4 high: 1.5 times, 12-pixel tiles over the band
  // 47..53, clipped a pixel beyond it.
  const std::vector<std::string> expected = {
      "SetClipRectXY l10 t46 r50 b54",
      "StretchDIBits 10,47,22,53 of 0,0,8,4 in 000000ff",
      "StretchDIBits 22,47,34,53 of 0,0,8,4 in 000000ff",
      "StretchDIBits 34,47,46,53 of 0,0,8,4 in 000000ff",
      "StretchDIBits 46,47,58,53 of 0,0,8,4 in 000000ff",
      "CancelClipRectXY",
  };
  EXPECT_EQ(f.calls, expected);

  // Below style 7 a pattern serves only OpenGL: the plain line is drawn.
  f.calls.clear();
  dc.LineHorizBmp(pts, 3, &pattern);
  EXPECT_EQ(f.calls, std::vector<std::string>{"Polyline_Adv 2 (10,50)(50,99)"});
}

TEST(IDCPatternLines, TaperedLineBetweenEqualPointsIsItsFirstLineOnly) {
  IDC dc;
  Fake3DArrows& f = Install3DArrows(dc);
  dc.LineTrapezoid({10, 10}, 2, {10, 10}, 8, false);
  EXPECT_EQ(f.calls, std::vector<std::string>{"Polyline_Adv 2 (10,10)(10,10)"});
}

// ---- the distance dimension of a map view -----------------------------------------------------------------

namespace {

// The user's unit settings, kept here for the test.
std::map<std::string, int32_t> g_unidades;

class CotaDistanciaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_unidades.clear();
    TUnidadesEntorno e;
    e.LeeEntero = [](const char* s, const char* k, int32_t def) {
      auto it = g_unidades.find(std::string(s) + "/" + k);
      return it == g_unidades.end() ? def : it->second;
    };
    e.EscribeEntero = [](const char* s, const char* k, int32_t v) { g_unidades[std::string(s) + "/" + k] = v; };
    TUnidades::SetEntorno(e);
  }
  void TearDown() override { TUnidades::SetEntorno(TUnidadesEntorno()); }
};

}  // namespace

TEST_F(CotaDistanciaTest, LabelReadsTheDistanceInTheUsersUnit) {
  // On the zone's central meridian, so that east on the ground is east on
  // the grid.
  const TPuntoCoord a = Grados(41.0, 3.0);
  TPuntoCoord b;
  Calcula_Punto_con_Rumbo_y_Dist(a, b, std::numbers::pi / 2, 1234.0);
  ASSERT_NEAR(Distancia(a, b, DISTANCIA_POR_DEFECTO), 1234.0, 0.05);

  struct Case {
    const char* what;
    int unit;  // the user's length unit, -1 for the default (km)
    const char* label;
  };
  const Case cases[] = {
      {"kilometres: short ones in metres", -1, "1234 m"},
      {"miles: short ones in feet", 12, "4049 ft"},
      {"nautical miles: 4 characters", 13, "0.666 NM"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    g_unidades.clear();
    if (k.unit >= 0) Unidades.Cambia_Default_Unit(TEnumTipoMagnitudes(1), TEnumUnidades(k.unit));
    idc_text_support::FakeFontCallbacks fonts;
    LienzoMapa c(200, 100);
    c.dc.Set_Proyeccion(Utm31N());
    c.dc.UseFontCallbacks(true);
    vector3D pa;
    ASSERT_TRUE(c.dc.Coord_a_Proy(a, pa));
    // 0.1 pixel a metre, half a pixel into (20, 60). The spherical 1234 m
    // east are about 1236.7 m on the grid: b lands at (144, 60).
    c.dc.PlanoCentrado(vector2D(pa.x, pa.y), 0.1f, vector2D(20.5, 60.5));
    TPointIG pb;
    ASSERT_TRUE(c.dc.cvar(b, pb));
    ASSERT_EQ(pb, TPointIG(144, 60));
    c.dc.SetPen(kRed, 1, 0);
    c.dc.CotaDistancia(a, b, 8, 1, false, 10);
    ASSERT_EQ(fonts.draws.size(), 1u);
    EXPECT_EQ(fonts.draws[0].text, k.label);
    // On the left of a→b, which runs east: above it on the screen.
    EXPECT_EQ(fonts.draws[0].rect.TopLeft(), TPointIG(82, 50));
    EXPECT_EQ(c.at(80, 50), kRedPx);
    EXPECT_EQ(c.at(80, 70), kBlack);
  }
}

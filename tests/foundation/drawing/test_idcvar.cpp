// The transforming drawing contexts: fitting a window, clipping behind the
// eye, variable-width polylines, and world-coordinate primitives against
// the drawing context's own primitives on the rasterizer.
#include <gtest/gtest.h>

#include <functional>
#include <numbers>
#include <vector>

#include "foundation/drawing/idcvar.h"
#include "idc_test_support.h"

using namespace idc_test;

namespace {

// A context of type DC drawing through a rasterizer over its own buffer.
template <class DC>
struct CanvasOf : RasterCanvas {
  DC dc;  // after the rasterizer: it is destroyed first
  CanvasOf(int width, int height) : RasterCanvas(width, height) {
    dc.BeginPaintRasterizer(&r);
    dc.clientWidth = float(width);
    dc.clientHeight = float(height);
  }
};

// A matrix context whose scale grows down the screen, as a perspective's.
class Perspectiva : public IDCmatrix {
 public:
  float porFila = 0.05f;
  float EscalaPuntY(int y) const override { return float(y) * porFila; }
};

class Uniforme : public IDCmatrix {
 public:
  float escala = 0.01f;
  float EscalaPuntY(int) const override { return escala; }
};

IDCmatrix& Contexto400x100(IDCmatrix& dc) {
  dc.clientWidth = 400;
  dc.clientHeight = 100;
  return dc;
}

}  // namespace

// ---- fitting a window --------------------------------------------------------------------------

TEST(IDCmatrixWindow, FitsTheRectangleWithWorldYUp) {
  const struct {
    TRectIGd world;
    double scale;
    vector2D a;
    TPointIG pa;
    vector2D b;
    TPointIG pb;
  } cases[] = {
      {TRectIGd(0, 0, 100, 50), 2, {0, 50}, {0, 0}, {100, 0}, {200, 100}},       // the height limits
      {TRectIGd(-50, 0, 50, 200), 0.5, {-50, 200}, {0, 0}, {50, 0}, {50, 100}},  // the height again, smaller
      {TRectIGd(0, 0, 400, 10), 1, {0, 10}, {0, 0}, {400, 0}, {400, 10}},        // the width limits
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.scale);
    IDCmatrix dc;
    Contexto400x100(dc).SetWindow(k.world);
    // Measured over 10000 units on rounded pixels: a pixel short here, as
    // the far end lies above the window, where rounding goes toward zero.
    EXPECT_NEAR(dc.Escala(), k.scale, 1e-4 + 1e-6);
    TPointIG p;
    EXPECT_TRUE(dc.cvar(k.a, p));
    EXPECT_EQ(p, k.pa);
    EXPECT_TRUE(dc.cvar(k.b, p));
    EXPECT_EQ(p, k.pb);
    // Pixels go back through the new window, not the one before it.
    vector2D back;
    EXPECT_TRUE(dc.cvar_inv(k.pb, back));
    EXPECT_DOUBLE_EQ(back.x, k.b.x);
    EXPECT_DOUBLE_EQ(back.y, k.b.y);
    EXPECT_TRUE(dc.cvar_inv(k.pb.vec2D(), back));
    EXPECT_DOUBLE_EQ(back.y, k.b.y);
  }
}

TEST(IDCmatrixWindow, MatrixScaleAndRotatedFrames) {
  IDCmatrix dc;
  dc.SetMatrizTransf3(TMatrizEscala(2.5));
  EXPECT_EQ(dc.Escala(), 2.5f);
  vector2D back;
  EXPECT_TRUE(dc.cvar_inv(TPointIG(25, 50), back));
  EXPECT_DOUBLE_EQ(back.x, 10);
  EXPECT_DOUBLE_EQ(back.y, 20);

  Contexto400x100(dc).SetWindow(TRectIGd(0, 0, 100, 50));
  // A frame at (10, 20) turned a quarter: local (1, 0) is world (10, 21).
  dc.Empila_Transformacion_Ref_angulo(vector2D(10, 20), std::numbers::pi / 2);
  TPointIG p;
  dc.cvar(vector2D(1, 0), p);
  EXPECT_EQ(p, TPointIG(20, 58));
  EXPECT_TRUE(dc.cvar_inv(TPointIG(20, 58), back));
  EXPECT_NEAR(back.x, 1, 1e-9);
  EXPECT_NEAR(back.y, 0, 1e-9);
  dc.Desempila_Transformacion();
  dc.cvar(vector2D(1, 0), p);
  EXPECT_EQ(p, TPointIG(2, 100));
}

// ---- clipping behind the eye --------------------------------------------------------------------

TEST(IDCvarClip, PointOntoARow) {
  const struct {
    TPointIG p, q;
    int fila;
    TPointIG expected;
  } cases[] = {
      {{10, 50}, {10, 0}, 100, {10, 100}},   // vertical: below q
      {{30, 20}, {10, 20}, 100, {30, 20}},   // horizontal: left as it was
      {{0, 0}, {30, 10}, 20, {60, 20}},
      {{0, 0}, {10, 3}, 5, {16, 5}},         // 16.67 truncated
      {{40, -30}, {10, 50}, 100, {-8, 100}}, // -8.75 truncated toward zero
  };
  for (const auto& k : cases) {
    TPointIG p = k.p;
    ClipaLineaPerspectiva(p, k.q, k.fila);
    EXPECT_EQ(p, k.expected) << k.p.x << "," << k.p.y;
  }
}

TEST(IDCvarClip, LinesBehindTheEyeMeetTheBottomRow) {
  const TPointIG kUnset(-9, -9);
  const struct {
    const char* name;
    int mode;
    vector3D a, b;
    int result;
    TPointIG p1, p2;  // unchecked for "neither in front": not meaningful there
  } cases[] = {
      {"plan view: no division", 0, {10.7, 20.2, 5}, {-3.9, 4, 1}, 1, {10, 20}, {-3, 4}},
      {"both behind: nothing written", 1, {1, 1, -1}, {2, 2, -2}, 0, kUnset, kUnset},
      {"neither in front", 1, {1, 1, 0}, {2, 2, -1}, 0, {}, {}},
      {"both on the eye's plane", 1, {1, 1, 0}, {2, 2, 0}, 0, {}, {}},
      {"both in front", 1, {100, 50, 2}, {30, 60, 3}, 1, {50, 25}, {10, 20}},
      {"second behind", 1, {100, 50, 1}, {200, 30, -1}, 1, {100, 50}, {287, 100}},
      {"first behind", 1, {200, 30, -1}, {100, 50, 1}, 1, {287, 100}, {100, 50}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    IDCmatrix dc;
    Contexto400x100(dc).modo_3D = k.mode;
    TPointIG p1 = kUnset, p2 = kUnset;
    EXPECT_EQ(dc.ClipLineW(k.a, k.b, p1, p2), k.result);
    if (k.result || k.p1 == kUnset) {
      EXPECT_EQ(p1, k.p1);
      EXPECT_EQ(p2, k.p2);
    }
  }
}

TEST(IDCvarClip, PolylinesAgainstARow) {
  const int kFila = 100;
  const struct {
    const char* name;
    bool cerrada, insertar;
    std::vector<TPointIG> in;
    std::vector<char> flags;
    std::vector<TPointIG> out;
  } cases[] = {
      {"open, last behind: clipped against the previous", false, true,
       {{0, 0}, {10, 50}, {40, -30}}, {1, 1, 0}, {{0, 0}, {10, 50}, {-8, 100}}},
      {"open, interior behind: the previous neighbour only", false, true,
       {{0, 0}, {40, -30}, {10, 50}}, {1, 0, 1}, {{0, 0}, {-133, 100}, {10, 50}}},
      {"open: a point below the row counts as behind", false, true,
       {{0, 0}, {10, 150}}, {1, 1}, {{0, 0}, {6, 100}}},
      {"isolated points keep x", false, true, {{5, -40}, {7, -50}}, {0, 0}, {{5, 100}, {7, 100}}},
      {"closed: a vertex between two in front becomes two", true, true,
       {{0, 0}, {100, 0}, {50, -40}}, {1, 1, 0}, {{0, 0}, {100, 0}, {225, 100}, {-125, 100}}},
      {"closed, no room: the midpoint of the two", true, false,
       {{0, 0}, {100, 0}, {50, -40}}, {1, 1, 0}, {{0, 0}, {100, 0}, {50, 100}}},
      {"closed: one insertion a call, then midpoints", true, true,
       {{0, 0}, {50, -40}, {100, 0}, {50, -80}}, {1, 0, 1, 0},
       {{0, 0}, {-125, 100}, {225, 100}, {100, 0}, {50, 100}}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    IDCmatrix dc;
    dc.modo_3D = 1;
    std::vector<TPointIG> pts = k.in;
    std::vector<char> flags = k.flags;
    pts.resize(pts.size() + 1);
    flags.resize(flags.size() + 1);
    int n = int(k.in.size());
    dc.ClipPerspectiveYDownW(n, kFila, k.cerrada, pts.data(), flags.data(), k.insertar);
    ASSERT_EQ(n, int(k.out.size()));
    for (int i = 0; i < n; i++) EXPECT_EQ(pts[size_t(i)], k.out[size_t(i)]) << i;
  }
}

TEST(IDCvarClip, SharedBuffersInsertOnlyWithRoomInBoth) {
  // Eleven vertices in front on the top row, the twelfth behind.
  auto fill = [](IDCmatrix& dc) {
    TPointIG* p = dc.bufferPoints;
    char* f = dc.bufferAux;
    for (int i = 0; i < 11; i++) {
      p[i] = TPointIG(i * 10, 0);
      f[i] = 1;
    }
    p[11] = TPointIG(50, -40);
    f[11] = 0;
  };
  const struct {
    const char* name;
    int points, flags;  // earlier requests, which set the capacities
    int n;
    TPointIG last;
  } cases[] = {
      {"room in both", 12, 12, 13, {-125, 100}},
      {"point buffer full", 2, 12, 12, {50, 100}},
      {"flag buffer full", 30, 2, 12, {50, 100}},  // an insertion wrote past the flags
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    IDCmatrix dc;
    dc.SetBufferPoints(k.points);
    dc.SetBufferAuxW(k.flags);
    dc.SetBufferPoints(12);
    dc.SetBufferAuxW(12);
    fill(dc);
    int n = 12;
    dc.BuffersClipPerspectiveYDownW(n, 100, true);
    EXPECT_EQ(n, k.n);
    EXPECT_EQ(dc.bufferPoints[n - 1], k.last);
  }
}

// ---- variable-width polylines -------------------------------------------------------------------

TEST(IDCvarWidth, WidthFollowsTheScaleAtEachRow) {
  TPointIG pts[3] = {{20, 20}, {100, 60}, {180, 100}};
  const struct {
    const char* name;
    std::function<void(IDCvar&)> draw;
    std::vector<int> widths;  // empty: nothing drawn
  } cases[] = {
      {"scale by row", [&](IDCvar& dc) { dc.PolylineGvar(pts, 3, 3, 1); }, {3, 9, 15}},
      {"raised to the minimum", [&](IDCvar& dc) { dc.PolylineGvar(pts, 3, 3, 4); }, {4, 9, 15}},
      {"one point", [&](IDCvar& dc) { dc.PolylineGvar(pts, 1, 3, 1); }, {}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    CanvasOf<Perspectiva> c(200, 120);
    RasterCanvas ref(200, 120);
    c.dc.SetPen(kRed, 1, 0);
    k.draw(c.dc);
    if (!k.widths.empty()) {
      ref.r.SetPenColor(kRed);
      ref.r.SetLineWidth(1);
      ref.r.SetLineStyle(0);
      ref.r.PolylineTrapz(pts, k.widths.data(), 3, 65536, false);
      ASSERT_GT(ref.Count(kRedPx), 0);
    }
    EXPECT_EQ(c.px, ref.px);
  }
  // Half a pixel truncates to 0 and is raised to the minimum.
  CanvasOf<Uniforme> u(200, 120);
  RasterCanvas ref(200, 120);
  u.dc.SetPen(kRed, 1, 0);
  u.dc.PolylineGvar(pts, 3, 50, 1);
  ref.r.SetPenColor(kRed);
  ref.r.SetLineWidth(1);
  ref.r.SetLineStyle(0);
  const int ones[3] = {1, 1, 1};
  ref.r.PolylineTrapz(pts, ones, 3, 65536, false);
  EXPECT_EQ(u.px, ref.px);
}

TEST(IDCvarWidth, OtherBackEndsFanThreeLinesFromTheStart) {
  IDC dc;
  Fake3D& fake = Install3D(dc);
  const TPointIG pts[2] = {{10, 10}, {50, 10}};
  const int widths[2] = {2, 10};
  dc.PolylineTrapz(pts, widths, 2, false, 65536);
  const std::vector<std::string> expected = {"Polyline_Adv 2 (10,10)(50,10)", "Polyline_Adv 2 (10,10)(50,14)",
                                             "Polyline_Adv 2 (10,10)(50,6)"};
  EXPECT_EQ(fake.calls, expected);
}

// ---- world-coordinate primitives ----------------------------------------------------------------

// The window (10, 5)-(110, 55) on 400 x 100 pixels: pixel = (2x - 20, 110 -
// 2y), rounded. World (20.3, 30.1) is pixel (21, 50), (150.2, 10.4) is
// (280, 89), (60, 50) is (100, 10), (110.25, 40) is (201, 30).
TEST(IDCvector2DPrimitives, LandOnThePixelsOfTheConvertedPoints) {
  const vector2D w1(20.3, 30.1), w2(150.2, 10.4), w3(60, 50), w4(110.25, 40);
  const TPointIG p1(21, 50), p2(280, 89), p3(100, 10), p4(201, 30);
  const TColorIG colours[3] = {kRed, kGreen, kBlue};
  const struct {
    const char* name;
    std::function<void(IDCvector2D&)> world;
    std::function<void(IDC&)> pixels;
  } cases[] = {
      {"pixel", [&](IDCvector2D& d) { d.SetPixelD(w1.x, w1.y, kGreen); },
       [&](IDC& d) { d.SetPixel(p1, kGreen); }},
      {"line", [&](IDCvector2D& d) { d.LineD(w1.x, w1.y, w2.x, w2.y); }, [&](IDC& d) { d.Line(p1, p2, 0); }},
      {"line of vectors", [&](IDCvector2D& d) { d.LineD(w3, w4); }, [&](IDC& d) { d.Line(p3, p4, 0); }},
      {"move and line to",
       [&](IDCvector2D& d) {
         d.MoveToD(w1.x, w1.y);
         d.LineToD(w3.x, w3.y);
       },
       [&](IDC& d) {
         d.MoveTo(p1);
         d.LineTo(p3);
       }},
      {"polygon",
       [&](IDCvector2D& d) {
         const vector2D w[3] = {w1, w2, w4};
         d.PolygonD(w, 3);
       },
       [&](IDC& d) {
         const TPointIG p[3] = {p1, p2, p4};
         d.Polygon(p, 3, false);
       }},
      {"polyline with colours",
       [&](IDCvector2D& d) {
         const vector2D w[3] = {w1, w3, w2};
         d.PolylineD(w, 3, colours, 3);
       },
       [&](IDC& d) {
         const TPointIG p[3] = {p1, p3, p2};
         d.Polyline(p, 3, colours, 1, false);
       }},
      {"circle", [&](IDCvector2D& d) { d.CircleD(vector2D(60, 30), 7.3); },
       [&](IDC& d) { d.Circle(TPointIG(100, 50), 14.6f); }},
      {"solid circle", [&](IDCvector2D& d) { d.CircleSolidD(vector2D(60, 30), 7.3); },
       [&](IDC& d) { d.CircleSolid(TPointIG(100, 50), 14.6f, false); }},
      {"rectangle", [&](IDCvector2D& d) { d.RectangleD(TRectIGd(20.3, 10.4, 150.2, 30.1)); },
       [&](IDC& d) { d.Rectangle(TRectIG(21, 50, 280, 89)); }},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    CanvasOf<IDCmatrix> c(400, 100);
    IDCCanvas ref(400, 100);
    c.dc.SetWindow(TRectIGd(10, 5, 110, 55));
    for (IDC* d : {static_cast<IDC*>(&c.dc), &ref.dc}) {
      d->SetPen(kRed, 1, 0);
      d->SetBrush(kBlue);
    }
    k.world(c.dc);
    k.pixels(ref.dc);
    ASSERT_LT(ref.Count(kBlack), 400 * 100);
    EXPECT_EQ(c.px, ref.px);
  }
  // No points: nothing drawn.
  CanvasOf<IDCmatrix> c(400, 100);
  c.dc.PolygonD(&w1, 0);
  c.dc.PolylineD(&w1, 0, nullptr, 0);
  EXPECT_EQ(c.Count(kBlack), 400 * 100);
}

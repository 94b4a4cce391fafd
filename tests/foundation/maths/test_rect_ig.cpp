#include "foundation/maths/intervals.h"
#include "foundation/maths/rect_ig.h"

#include <gtest/gtest.h>

namespace {

void ExpectRect(const TRectIG& r, int l, int t, int rr, int b) {
  EXPECT_EQ(r.left, l);
  EXPECT_EQ(r.top, t);
  EXPECT_EQ(r.right, rr);
  EXPECT_EQ(r.bottom, b);
}

TEST(RectIG, EdgesAndConstruction) {
  TRectIG r(0, 0, 10, 10);
  EXPECT_TRUE(r.Contains(TPointIG(0, 0)));
  EXPECT_TRUE(r.Contains(TPointIG(9, 9)));
  EXPECT_FALSE(r.Contains(TPointIG(10, 5)));
  EXPECT_FALSE(r.Contains(TPointIG(5, 10)));
  EXPECT_EQ(r.Width(), 10);
  EXPECT_EQ(r.Area(true), 121);
  EXPECT_EQ(r.Area(false), 100);
  ExpectRect(TRectIG(5, 5, 4, 6, 2), 3, 2, 7, 8);
  ExpectRect(TRectIG(5, 5, 4, 6, 1), 5, 5, 9, 11);
  ExpectRect(TRectIG(5, 5, 4, 6, 0), 5, 5, 4, 6);
  ExpectRect(TRectIG(TPointIG(7, 1), TPointIG(2, 9)), 2, 1, 7, 9);
  EXPECT_EQ(TRectIG(-3, 0, 0, 0).CenterX(), -1);
  EXPECT_EQ(TRectIG(0, 0, 0, 7).Aspect(), 10000.0);
  TRectIG e(1, 2, 3, 4);
  e.Vacia();
  EXPECT_TRUE(e.EsVacio());
  EXPECT_FALSE(TRectIG(0, 0, 0, 1).EsVacio());
}

TEST(RectIG, IntersectClipTouch) {
  TRectIG out(0, 77, 0, 88);
  EXPECT_TRUE(Interseccion_Rect(TRectIG(0, 0, 10, 10), TRectIG(10, 0, 20, 10), out));
  ExpectRect(out, 10, 0, 10, 10);
  out = TRectIG(0, 77, 0, 88);
  EXPECT_FALSE(Interseccion_Rect(TRectIG(0, 0, 10, 10), TRectIG(11, 0, 20, 10), out));
  EXPECT_EQ(out.top, 77);  // y left as it was
  TRectIG in(2, 2, 5, 5);
  EXPECT_EQ(in.ClipWith(TRectIG(0, 0, 10, 10)), 1);
  ExpectRect(in, 2, 2, 5, 5);
  TRectIG cut(5, 5, 15, 15);
  EXPECT_EQ(cut.ClipWith(TRectIG(0, 0, 10, 10)), 2);
  ExpectRect(cut, 5, 5, 10, 10);
  TRectIG far(50, 50, 60, 60);
  EXPECT_EQ(far.ClipWith(TRectIG(0, 0, 10, 10)), 0);
  ExpectRect(far, 0, 0, 0, 0);
  EXPECT_TRUE(TRectIG(0, 0, 10, 10).Touches(TRectIG(10, 10, 20, 20)));
  EXPECT_FALSE(TRectIG(0, 0, 10, 10).Touches(TRectIG(11, 0, 20, 10)));
  TRectIG m(-5, -5, 50, 50);
  m.SetMaxSize(TRectIG(0, 0, 10, 10));
  ExpectRect(m, 0, 0, 10, 10);
  TRectIG inv(20, 0, 30, 5);
  inv.SetMaxSize(TRectIG(0, 0, 10, 10));
  ExpectRect(inv, 0, 0, 0, 0);
}

TEST(RectIG, BorderBands) {
  const TRectIG r(0, 0, 100, 100);
  struct Case {
    int x, y, id;
  } cases[] = {{50, 50, 0}, {0, 0, 1}, {50, 0, 2}, {100, 0, 3}, {0, 50, 4}, {100, 50, 5},
               {95, 50, 5}, {0, 99, 6}, {50, 99, 7}, {99, 99, 8}, {106, 50, -1}};
  for (const Case& c : cases) EXPECT_EQ(r.GetLadoId(TPointIG(c.x, c.y), 5), c.id) << c.x << "," << c.y;
}

TEST(RectIG, Resizing) {
  TRectIG r(0, 0, 200, 100);
  EXPECT_TRUE(r.Reduce_A(50, 50, true));
  ExpectRect(r, 75, 37, 125, 62);
  TRectIG z(0, 0, 0, 10);
  EXPECT_FALSE(z.Reduce_A(5, 5, true));
  TRectIG w(0, 0, 10, 4);
  w.SetWidthCenter(5, 10);
  EXPECT_EQ(w.left, 8);
  EXPECT_EQ(w.right, 13);
  TRectIG f(0, 2, 10, 5);
  f.FlipaY(10);
  ExpectRect(f, 0, 5, 10, 8);
  TRectIG s(0, 0, 10, 7);
  ExpectRect(s.RectCuadradoInscrito(), 2, 0, 8, 6);
  TRectIG g(0, 0, 3, 3);
  g.EnsureInscrito_2x(TRectIG(0, 0, 13, 13));  // 3 -> 12 fits, 24 does not
  EXPECT_EQ(g.Width(), 12);
  TRectIG big(0, 0, 40, 40);
  big.EnsureInscrito_2x(TRectIG(0, 0, 13, 13));
  EXPECT_EQ(big.Width(), 10);
  TRectIG a, b;
  TRectIG(0, 0, 10, 5).Divide_Rect_V(a, b, 0.3);
  EXPECT_EQ(a.right, 3);
  EXPECT_EQ(b.left, 3);
  ExpectRect(TRectIG(10, 10, 110, 60).PasteRectAspect_Left(TRectIG(0, 0, 20, 20)), 10, 10, 60, 60);
}

TEST(PointIG, Operators) {
  EXPECT_EQ(TPointIG(5, 7) / 0.0, TPointIG(0, 0));
  EXPECT_EQ(TPointIG(5, -7) / 2.0, TPointIG(2, -3));
  EXPECT_TRUE(TPointIG(32000, -32000).Escala16bits());
  EXPECT_FALSE(TPointIG(32001, 0).Escala16bits());
  EXPECT_EQ(TPointIG(3, 4).norma(), 5);
  EXPECT_EQ(TPointIG(3, 4).norma2(), 25);
  EXPECT_EQ(TPointIG(vector2D(-1.7, 2.9)), TPointIG(-1, 2));
  TSizeIG s(40, 20);
  s.SetHeight(10, true);
  EXPECT_EQ(s.width, 20);
}

TEST(PointIG, SegmentDistance) {
  TPointIG foot;
  EXPECT_EQ(Distancia_Punto_Segmento_i({5, 5}, {0, 0}, {10, 0}, &foot), -1);
  const int d = Distancia_Punto_Segmento_i({5000, 5000}, {0, 0}, {10000, 0}, &foot);
  EXPECT_NEAR(d, 5000, 1);
  EXPECT_NEAR(foot.x, 5000, 1);
  EXPECT_NEAR(foot.y, 0, 1);
  EXPECT_EQ(Distancia_Punto_Segmento_i({15000, 5000}, {0, 0}, {10000, 0}, &foot), -1);
  EXPECT_EQ(Distancia_Punto_Segmento_i({0, 0}, {3, 4}, {3, 4}, &foot), 5);
  EXPECT_EQ(foot, TPointIG(3, 4));
  EXPECT_EQ(Distancia_Punto_Segmento_X_i({15000, 0}, {0, 0}, {10000, 0}), 5000);
}

TEST(RectIGd, ContainsCornersIntersections) {
  const TRectIGd r(0, 0, 10, 5);
  EXPECT_TRUE(r.Contains(vector2D(10, 5)));
  EXPECT_FALSE(r.Contains(vector2Df(10, 5)));
  EXPECT_FALSE(TRectIGf(0, 0, 10, 5).Contains(vector2Df(10, 5)));
  EXPECT_EQ(r.TopLeft(false).y, 5);
  EXPECT_EQ(r.TopLeft(true).y, 0);
  EXPECT_EQ(r.BottomRight(false).y, 0);
  TRectIGd n(10, 0, 0, 5);
  EXPECT_EQ(n.left, 10);
  n.Normalizate();
  EXPECT_EQ(n.left, 0);
  EXPECT_EQ(n.right, 10);
  EXPECT_TRUE(TRectIGd(0, 0, 10, 10).Touches(TRectIGd(10, 10, 20, 20)));
  EXPECT_FALSE(TRectIGd(0, 0, 10, 10).Touches(TRectIGd(10.5, 0, 20, 20)));
  vector2D first, second;
  EXPECT_EQ(r.CalcInterseccion({-5, 2}, {15, 2}, first, second), 2);
  EXPECT_DOUBLE_EQ(first.x, 0);
  EXPECT_DOUBLE_EQ(first.y, 2);
  EXPECT_DOUBLE_EQ(second.x, 10);
  EXPECT_EQ(r.CalcInterseccion({1, 1}, {2, 2}, first, second), 0);
  TRectIG p(TRectIGd(-1.7, 0.4, 2.5, 2.49));
  EXPECT_EQ(p, TRectIG(-1, 0, 3, 2));
  TRectIGd out;
  EXPECT_TRUE(Interseccion_Rect(TRectIGd(0, 0, 10, 10), TRectIGd(5, 5, 20, 20), out));
  EXPECT_EQ(out.left, 5);
  EXPECT_EQ(out.bottom, 10);
  EXPECT_FALSE(Interseccion_Rect(TRectIGd(0, 0, 10, 10), TRectIGd(5, 15, 20, 20), out));
  TRectIGd_ydown yd(0.4, 0.5, 2.6, 3.5);
  TRectIG ro;
  yd.Rect_Excrito(ro);
  EXPECT_EQ(ro, TRectIG(0, 0, 3, 3));  // halves round to the lower integer
}

}  // namespace

TEST(Intervals, LinearMapsOfDoublesAndFixedPoint) {
  EXPECT_DOUBLE_EQ(TTranformacionIntervals(0, 10, 100, 200).Trans(5), 150);
  EXPECT_DOUBLE_EQ(TTranformacionIntervals(0, 10, 100, 200).TransInv(150), 5);
  EXPECT_EQ(TTranformacionIntervals(3, 3, 0, 10).Trans(7), 0);

  TTranformacionIntervals_i f;
  EXPECT_EQ(f.m, 1);
  EXPECT_EQ(f.shift, 16);
  f.Init(0, 10, 0, 100);
  EXPECT_EQ(f.m, int64_t{10} << 20);
  EXPECT_EQ(f.Trans(3), 30);
  // A falling map with an offset, negative values shifted arithmetically.
  f.Init(0, 4, 100, 0);
  EXPECT_EQ(f.Trans(1), 75);
  EXPECT_EQ(f.Trans(8), -100);
  f.Init(5, 5, 0, 9);  // degenerate
  EXPECT_EQ(f.Trans(123), 0);
  // Extremes neither overflow nor wrap.
  f.Init(0, 1, 0, 2000000000);
  EXPECT_EQ(f.Trans(1), 2000000000);
  f.Init(0, 1, -2000000000, 2000000000);
  EXPECT_EQ(f.Trans(0), -2000000000);
}

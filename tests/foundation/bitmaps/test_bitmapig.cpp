#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "foundation/bitmaps/bitmapig.h"
#include "foundation/maths/polygons.h"
#include "foundation/maths/rect_ig.h"

namespace gdi = platform::gdi;

namespace {

struct Header {
  gdi::BITMAPINFO info;
  gdi::BitmapDescription desc;
};

// What GDI reports of the bitmap selected in a TBitmapIG.
Header Describe(const TBitmapIG& b) {
  Header h;
  HDC screen = gdi::GetScreenDC();
  EXPECT_TRUE(gdi::GetObject(b.hbitmap, h.desc));
  EXPECT_GT(gdi::GetDIBits(screen, b.hbitmap, 0, 0, nullptr, &h.info, gdi::DIB_RGB_COLORS), 0);
  gdi::ReleaseScreenDC(screen);
  return h;
}

}  // namespace

TEST(BitmapIG, SectionHeaders) {
  struct Case {
    int w, h, bpp;
    int wantBpp, wantStride;
    uint32_t compression, imageSize;
  } cases[] = {
      {100, -50, 16, 16, 200, gdi::BI_BITFIELDS, 200 * 50},
      {3, 1, 24, 24, 12, gdi::BI_RGB, 12},
      {5, 2, 32, 32, 20, gdi::BI_BITFIELDS, 40},
      {9, 3, 1, 1, 4, gdi::BI_RGB, 12},
      {7, 4, 0, gdi::kScreenBitsPerPixel, 28, gdi::BI_BITFIELDS, 112},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << "@" << c.bpp);
    TBitmapIG b;
    ASSERT_TRUE(b.CreaCompatible_ds(c.w, c.h, c.bpp));
    EXPECT_NE(b.hdc, nullptr);
    ASSERT_NE(b.bits, nullptr);
    EXPECT_EQ(b.bpp, c.wantBpp);  // depth 0 stores the screen's
    const Header h = Describe(b);
    EXPECT_EQ(h.desc.bits_pixel, c.wantBpp);
    EXPECT_EQ(h.desc.width_bytes, c.wantStride);
    EXPECT_EQ(h.desc.bits, b.bits);
    EXPECT_EQ(h.info.header.height, c.h);  // the sign keeps the row order
    EXPECT_EQ(h.info.header.compression, c.compression);
    EXPECT_EQ(h.info.header.size_image, c.imageSize);
    if (c.wantBpp == 16) {
      EXPECT_EQ(h.info.colours[0], 0xF800u);
      EXPECT_EQ(h.info.colours[1], 0x07E0u);
      EXPECT_EQ(h.info.colours[2], 0x001Fu);
    }
    // Every byte of the section is there to be written.
    std::memset(b.bits, 0xAB, size_t(c.imageSize));
  }
}

TEST(BitmapIG, MasksOnlyForSixteenAndThirtyTwoBits) {
  for (int bpp : {1, 4, 8, 16, 24, 32}) {
    gdi::BITMAPINFO info;
    info.header.bit_count = uint16_t(bpp);
    TBitmapIG::Set_Win32_RGB_Mask(&info, 656, 0);
    uint32_t masks[3] = {1, 2, 3};
    const bool set = TBitmapIG::Set_Win32_RGB_Mask2(masks, bpp, 0, 0);
    EXPECT_EQ(set, bpp == 16 || bpp == 32) << bpp;
    EXPECT_EQ(info.header.compression, set ? gdi::BI_BITFIELDS : gdi::BI_RGB) << bpp;
    if (bpp == 32) {
      EXPECT_EQ(masks[0], 0x00FF0000u);
      EXPECT_EQ(masks[1], 0x0000FF00u);
      EXPECT_EQ(masks[2], 0x000000FFu);
    }
    if (!set) {
      EXPECT_EQ(masks[0], 1u);
    }
  }
}

TEST(BitmapIG, FailedCreationsReportFalseAndKeepTheObjectUsable) {
  TBitmapIG b;
  EXPECT_FALSE(b.CreaCompatible_ds(0, 10, 32));
  EXPECT_EQ(b.hbitmap, nullptr);
  EXPECT_EQ(b.bits, nullptr);
  EXPECT_FALSE(b.CreaCompatible_ds(10, 10, 7));
  EXPECT_FALSE(b.CreaCompatible_a_HDC(nullptr, 10, 10));
  // CreaBitmap reports its failures too (GDI's failure is not a success).
  EXPECT_FALSE(b.CreaBitmap(10, 0, 24));
  EXPECT_TRUE(b.CreaCompatible_ds(4, 4, 32));
  b.Deletea();
  EXPECT_EQ(b.hdc, nullptr);
  EXPECT_EQ(b.hbitmap, nullptr);
  EXPECT_EQ(b.bits, nullptr);
  EXPECT_EQ(b.width, 4);  // the request stays
  EXPECT_EQ(b.bpp, 32);
}

TEST(BitmapIG, CreaCompatibleSiCambiaKeepsAnUnchangedSection) {
  TBitmapIG b;
  ASSERT_TRUE(b.CreaCompatibleSiCambia(8, 8, 32));
  static_cast<uint8_t*>(b.bits)[0] = 0x5A;  // a new section starts zeroed
  ASSERT_TRUE(b.CreaCompatibleSiCambia(8, 8, 32));
  EXPECT_EQ(static_cast<uint8_t*>(b.bits)[0], 0x5A);
  ASSERT_TRUE(b.CreaCompatibleSiCambia(8, -8, 32));
  EXPECT_EQ(static_cast<uint8_t*>(b.bits)[0], 0);

  // Depth 0 stores the screen's depth, so it never matches the next request.
  ASSERT_TRUE(b.CreaCompatibleSiCambia(8, 8, 0));
  static_cast<uint8_t*>(b.bits)[0] = 0x5A;
  ASSERT_TRUE(b.CreaCompatibleSiCambia(8, 8, 0));
  EXPECT_EQ(static_cast<uint8_t*>(b.bits)[0], 0);
}

TEST(BitmapIG, CreaBitmapStoresItsDepth) {
  // A 24-bit CreaBitmap followed by a 32-bit request of the same size must
  // not keep the 24-bit section: callers would write 4 bytes a pixel into it.
  TBitmapIG b;
  ASSERT_TRUE(b.CreaCompatible_ds(10, 10, 32));
  ASSERT_TRUE(b.CreaBitmap(10, 10, 24));
  EXPECT_EQ(b.bpp, 24);
  ASSERT_TRUE(b.CreaCompatibleSiCambia(10, 10, 32));
  EXPECT_EQ(Describe(b).desc.bits_pixel, 32);

  // CreaBitmap's 16 bits carry no masks: 5-5-5.
  ASSERT_TRUE(b.CreaBitmap(2, 2, 16));
  EXPECT_EQ(Describe(b).info.header.compression, gdi::BI_RGB);
}

TEST(BitmapIG, CompatibleBitmapHasNoPixelPointer) {
  HDC screen = gdi::GetScreenDC();
  TBitmapIG b;
  b.bpp = 24;
  ASSERT_TRUE(b.CreaCompatible_a_HDC(screen, 6, 3));
  gdi::ReleaseScreenDC(screen);
  EXPECT_EQ(b.bits, nullptr);
  EXPECT_EQ(b.bpp, 24);  // untouched by this form
  const Header h = Describe(b);
  EXPECT_EQ(h.desc.width, 6);
  EXPECT_EQ(h.desc.height, 3);
  EXPECT_EQ(h.desc.bits_pixel, gdi::kScreenBitsPerPixel);
}

// ---- regions ----

namespace {

// GDI's rule, pixel by pixel: the winding number at the point (x, y), an
// edge active on rows [top, bottom) and counting when it crosses the row at
// or left of x.
bool WindingInside(const std::vector<TPointIG>& pts, const std::vector<int>& counts, int x, int y) {
  int winding = 0, first = 0;
  for (int n : counts) {
    for (int i = 0; i < n; ++i) {
      const TPointIG a = pts[first + i], b = pts[first + (i + 1) % n];
      if (a.y == b.y) continue;
      const bool down = a.y < b.y;
      const TPointIG& top = down ? a : b;
      const TPointIG& bot = down ? b : a;
      if (y < top.y || y >= bot.y) continue;
      // crossing x <= x  <=>  (x - top.x)(bot.y - top.y) >= (y - top.y)(bot.x - top.x)
      if (int64_t(x - top.x) * (bot.y - top.y) >= int64_t(y - top.y) * (bot.x - top.x)) winding += down ? 1 : -1;
    }
    first += n;
  }
  return winding != 0;
}

// Compares every pixel of the area (a margin around the points) with the rule.
void ExpectExactPixels(const TRegionIG& rgn, const std::vector<TPointIG>& pts, const std::vector<int>& counts) {
  TRectIG area(pts[0].x, pts[0].y, pts[0].x, pts[0].y);
  for (const TPointIG& p : pts) area.Crece_Incluyendo(p, false);
  int wrong = 0;
  for (int y = area.top - 2; y <= area.bottom + 2; ++y)
    for (int x = area.left - 2; x <= area.right + 2; ++x)
      if (gdi::PtInRegion(rgn.Handle(), x, y) != WindingInside(pts, counts, x, y) && ++wrong < 5)
        ADD_FAILURE() << "pixel " << x << "," << y;
  EXPECT_EQ(wrong, 0);
}

std::vector<TPointIG> Pixels(const TRegionIG& rgn, const TRectIG& area) {
  std::vector<TPointIG> in;
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x)
      if (gdi::PtInRegion(rgn.Handle(), x, y)) in.emplace_back(x, y);
  return in;
}

}  // namespace

TEST(RegionIG, PolygonTakesLeftAndTopEdgesOnly) {
  // The triangle (0,0) (4,0) (0,4): rows 0..3 of 4, 3, 2, 1 pixels; the
  // slanted right edge and the bottom vertex are left out.
  std::vector<TPointIG> tri = {{0, 0}, {4, 0}, {0, 4}};
  TRegionIG rgn(tri.data(), 3);
  const std::vector<TPointIG> want = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {1, 1},
                                      {2, 1}, {0, 2}, {1, 2}, {0, 3}};
  EXPECT_EQ(Pixels(rgn, TRectIG(-2, -2, 8, 8)), want);

  // A rectangle as a polygon is the rectangle region.
  std::vector<TPointIG> quad = {{2, 3}, {9, 3}, {9, 7}, {2, 7}};
  TRegionIG poly(quad.data(), 4), rect(TRectIG(2, 3, 9, 7)), diff;
  EXPECT_EQ(diff.Combinate_Con(poly, rect, gdi::RGN_XOR), gdi::NULLREGION);
}

TEST(RegionIG, PolygonPixelsFollowTheWindingRule) {
  const std::vector<std::vector<TPointIG>> shapes = {
      {{0, 0}, {7, 2}, {3, 9}},                               // slanted edges both ways
      {{10, 0}, {13, 19}, {0, 6}, {20, 6}, {7, 19}},          // pentagram: the centre winds twice
      {{0, 0}, {12, 0}, {12, 12}, {0, 12}, {0, 3}, {9, 3}, {9, 9}, {3, 9}, {3, 0}},  // overlapping loop
      {{-5, -5}, {5, 5}, {5, -5}, {-5, 5}},                   // bow tie
      {{0, 0}, {1, 0}, {1, 1}},                               // thinner than a pixel
  };
  for (const auto& s : shapes) {
    std::vector<TPointIG> pts = s;
    TRegionIG rgn(pts.data(), int(pts.size()));
    ExpectExactPixels(rgn, s, {int(s.size())});
  }
  std::mt19937 rng(1234);
  std::uniform_int_distribution<int> coord(-30, 30);
  for (int k = 0; k < 60; ++k) {
    std::vector<TPointIG> pts(size_t(3 + k % 6));
    for (TPointIG& p : pts) p = {coord(rng), coord(rng)};
    std::vector<TPointIG> copy = pts;
    TRegionIG rgn(copy.data(), int(copy.size()));
    ExpectExactPixels(rgn, pts, {int(pts.size())});
  }
}

TEST(RegionIG, PolyPolygonAddsTheWindingsOfAllPolygons) {
  const std::vector<TPointIG> outer = {{0, 0}, {20, 0}, {20, 20}, {0, 20}};
  const std::vector<TPointIG> same = {{5, 5}, {15, 5}, {15, 15}, {5, 15}};
  const std::vector<TPointIG> reversed = {{5, 5}, {5, 15}, {15, 15}, {15, 5}};
  for (const auto* inner : {&same, &reversed}) {
    std::vector<TPointIG> pts = outer;
    pts.insert(pts.end(), inner->begin(), inner->end());
    const std::vector<TPointIG> given = pts;
    const int counts[] = {4, 4};
    TRegionIG rgn(pts.data(), counts, 2);
    ExpectExactPixels(rgn, given, {4, 4});
    EXPECT_EQ(gdi::PtInRegion(rgn.Handle(), 10, 10), inner == &same);  // opposite turns leave a hole
  }
}

TEST(RegionIG, PolygonPointsAreLimitedInTheCallersArray) {
  std::vector<TPointIG> pts = {{-20000, -9000}, {20000, -9000}, {20000, 9000}, {-100, 7999}};
  TRegionIG rgn(pts.data(), 4);
  EXPECT_EQ(pts[0], TPointIG(-8000, -8000));
  EXPECT_EQ(pts[1], TPointIG(8000, -8000));
  EXPECT_EQ(pts[2], TPointIG(8000, 8000));
  EXPECT_EQ(pts[3], TPointIG(-100, 7999));
  TRectIG box;
  ASSERT_TRUE(rgn.GetRgnBox(box));
  EXPECT_EQ(box, TRectIG(-8000, -8000, 8000, 8000));

  // Every point of every polygon of a poly-polygon.
  std::vector<TPointIG> two = {{0, 0}, {10, 0}, {0, 10}, {0, 0}, {9000, 0}, {0, -9000}};
  const int counts[] = {3, 3};
  TRegionIG multi(two.data(), counts, 2);
  EXPECT_EQ(two[4], TPointIG(8000, 0));
  EXPECT_EQ(two[5], TPointIG(0, -8000));

  // A constant array is limited in a copy.
  const TPointIG fixed[] = {{0, 0}, {9000, 0}, {0, 10}};
  TRegionIG fromConst(fixed, 3);
  EXPECT_EQ(fixed[1].x, 9000);
  ASSERT_TRUE(fromConst.GetRgnBox(box));
  EXPECT_EQ(box, TRectIG(0, 0, 8000, 10));
}

TEST(RegionIG, RotatedRectangleIsClippedToTheLimit) {
  struct Case {
    vector2D c[4];
    bool empty;
    TRectIG box;
  } cases[] = {
      // Inside: the four rounded corners as they are (2.5 rounds to 2).
      {{{2.5, 0}, {12, 5.4}, {4, 13}, {-3.6, 7}}, false, TRectIG(-4, 1, 12, 13)},
      // Reaching x = 12000: the part up to 8000, whose corners at x = 8000 are (8000, ±2000).
      {{{6000, 0}, {10000, -4000}, {14000, 0}, {10000, 4000}}, false, TRectIG(6000, -1999, 8000, 2000)},
      // Wholly beyond 8000.
      {{{9000, 0}, {10000, -1000}, {11000, 0}, {10000, 1000}}, true, TRectIG(0, 0, 0, 0)},
      // Far beyond any int (deep zoom): clipped, never rounded.
      {{{0, 0}, {1e12, 0}, {1e12, 10}, {0, 10}}, false, TRectIG(0, 0, 8000, 10)},
      {{{-3e11, -3e11}, {3e11, -3e11}, {3e11, 3e11}, {-3e11, 3e11}}, false, TRectIG(-8000, -8000, 8000, 8000)},
      // Rounding decides: 8000.5 rounds to 8000, inside; -8000.5 to -8001, clipped.
      {{{0, 0}, {8000.5, 0}, {8000.5, 2}, {0, 2}}, false, TRectIG(0, 0, 8000, 2)},
      {{{-8000.5, 0}, {0, 0}, {0, 2}, {-8000.5, 2}}, false, TRectIG(-8000, 0, 0, 2)},
  };
  for (const Case& c : cases) {
    TRect4d q;
    for (int i = 0; i < 4; ++i) q.p[i] = c.c[i];
    TRegionIG rgn(q, 0);
    TRectIG box(1, 1, 1, 1);
    EXPECT_EQ(rgn.GetRgnBox(box), !c.empty);
    EXPECT_EQ(box, c.box);
  }
  // The inside case is exactly the polygon of its rounded corners.
  TRect4d q;
  for (int i = 0; i < 4; ++i) q.p[i] = cases[0].c[i];
  std::vector<TPointIG> pts = {{2, 0}, {12, 5}, {4, 13}, {-4, 7}};
  ExpectExactPixels(TRegionIG(q, 0), pts, {4});
}

TEST(RegionIG, CombineModesAndResultKinds) {
  const TRegionIG a(TRectIG(0, 0, 10, 10)), b(TRectIG(5, 0, 15, 10)), far(TRectIG(30, 30, 40, 40));
  struct Case {
    const TRegionIG* second;
    int mode, kind;
    TRectIG box;
  } cases[] = {
      {&b, gdi::RGN_AND, gdi::SIMPLEREGION, TRectIG(5, 0, 10, 10)},
      {&b, gdi::RGN_OR, gdi::SIMPLEREGION, TRectIG(0, 0, 15, 10)},
      {&b, gdi::RGN_XOR, gdi::COMPLEXREGION, TRectIG(0, 0, 15, 10)},
      {&b, gdi::RGN_DIFF, gdi::SIMPLEREGION, TRectIG(0, 0, 5, 10)},
      {&b, gdi::RGN_COPY, gdi::SIMPLEREGION, TRectIG(0, 0, 10, 10)},
      {&far, gdi::RGN_AND, gdi::NULLREGION, TRectIG(0, 0, 0, 0)},
      {&far, gdi::RGN_OR, gdi::COMPLEXREGION, TRectIG(0, 0, 40, 40)},
  };
  for (const Case& c : cases) {
    TRegionIG r;
    EXPECT_EQ(r.Combinate_Con(a, *c.second, c.mode), c.kind) << c.mode;
    TRectIG box;
    EXPECT_EQ(r.GetRgnBox(box), c.kind != gdi::NULLREGION);
    EXPECT_EQ(box, c.box) << c.mode;
  }
  // An unknown mode is an error and leaves the region as it was.
  TRegionIG r(TRectIG(1, 1, 2, 2));
  EXPECT_EQ(r.Combinate_Con(a, b, 0), gdi::RGN_ERROR);
  EXPECT_EQ(r.Combinate_Con(a, b, 6), gdi::RGN_ERROR);
  TRectIG box;
  EXPECT_TRUE(r.GetRgnBox(box));
  EXPECT_EQ(box, TRectIG(1, 1, 2, 2));
}

TEST(RegionIG, EmptyRegionsUnionsAndHandOver) {
  TRegionIG empty;
  TRectIG box(5, 5, 5, 5);
  EXPECT_FALSE(empty.GetRgnBox(box));
  EXPECT_EQ(box, TRectIG(0, 0, 0, 0));
  EXPECT_FALSE(TRegionIG(TRectIG(3, 3, 3, 9)).GetRgnBox(box));  // no width

  TRegionIG r(TRectIG(0, 0, 10, 10));
  EXPECT_NE(r.Anyade(TRegionIG(TRectIG(10, 0, 20, 10))), 0);
  ASSERT_TRUE(r.GetRgnBox(box));
  EXPECT_EQ(box, TRectIG(0, 0, 20, 10));

  TRegionIG taker;
  taker << r;
  EXPECT_TRUE(taker.GetRgnBox(box));
  EXPECT_EQ(box, TRectIG(0, 0, 20, 10));
  EXPECT_FALSE(r.GetRgnBox(box));  // r got a new, empty region
  EXPECT_NE(r.Handle(), nullptr);
}

TEST(RegionIG, TocaRectanguloExcludesRightAndBottomEdges) {
  const TRegionIG r(TRectIG(10, 10, 20, 20));
  struct Case {
    TRectIG q;
    bool touches;
  } cases[] = {
      {TRectIG(0, 0, 10, 30), false},   // ends where the region starts
      {TRectIG(20, 10, 30, 20), false},  // starts at its excluded right edge
      {TRectIG(0, 20, 30, 30), false},   // at its excluded bottom edge
      {TRectIG(19, 19, 30, 30), true},   // one shared pixel
      {TRectIG(30, 30, 19, 19), true},   // inverted: normalised first
      {TRectIG(12, 12, 12, 18), false},  // no width
      {TRectIG(-100, -100, 100, 100), true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(r.Toca_Rectangulo(c.q), c.touches) << c.q.left << "," << c.q.top << "," << c.q.right << "," << c.q.bottom;
}

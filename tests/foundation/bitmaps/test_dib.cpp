#include "foundation/bitmaps/dib.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(DibIG, HostileSizesAreRefused) {
  struct Case {
    int w, h, bpp;
  } cases[] = {{0, 5, 8}, {-3, 5, 8}, {5, 0, 8}, {5, 5, 7}, {INT_MAX, 2, 32}, {70000, 70000, 32}, {5, INT_MIN, 8}};
  for (const Case& c : cases) {
    TDibIG d;
    EXPECT_FALSE(d.Crea(c.w, c.h, c.bpp)) << c.w << "x" << c.h << "x" << c.bpp;
    EXPECT_TRUE(d.Es_Vacio(15));
    EXPECT_EQ(d.GetPixel(0, 0), TColoresIG::Black);
    EXPECT_FALSE(d.SetPixel(0, 0, 1));
  }
}

TEST(DibIG, CreationPalettesAndLifeCycle) {
  TDibIG d;
  EXPECT_EQ(d.Width(), 0);
  ASSERT_TRUE(d.Crea(3, 2, 8));
  EXPECT_EQ(d.GetNumColorsPallete(), 256);
  EXPECT_EQ(d.GetPallete()[255], 0x00FFFFFFu);
  EXPECT_EQ(d.LineSizeBytes(), 4);
  ASSERT_TRUE(d.Crea(3, 2, 4));
  EXPECT_EQ(d.GetPallete()[15], 0x00F0F0F0u);
  ASSERT_TRUE(d.Crea(9, 2, 1));
  EXPECT_EQ(d.GetPallete()[1], 0x00FFFFFFu);
  ASSERT_TRUE(d.Crea(2, 2, 24));
  d.SetPixel(0, 0, TColorIG(1, 2, 3), 0);
  ASSERT_TRUE(d.Crea(2, 2, 24));  // same size: pixels kept
  EXPECT_EQ(d.GetPixel(0, 0), TColorIG(1, 2, 3));
  ASSERT_TRUE(d.Crea(2, 2, 32, 321));
  EXPECT_TRUE(d.bgr);
  TDibIG rgb;
  ASSERT_TRUE(rgb.Crea(2, 2, 32, 123));
  EXPECT_FALSE(rgb.bgr);
  d.next_frame = new TDibIG;
  d.next_frame->next_frame = new TDibIG;
  d.Deletea();  // the chain goes with it (ASan checks)
  EXPECT_EQ(d.next_frame, nullptr);
}

TEST(DibIG, PixelsByDepth) {
  TDibIG d;
  ASSERT_TRUE(d.Crea(4, 3, 24));
  d.bgr = false;
  EXPECT_TRUE(d.SetPixel(1, 1, TColorIG(10, 20, 30), 0));
  EXPECT_EQ(d.GetPixel(1, 1), TColorIG(10, 20, 30));
  EXPECT_TRUE(d.SetPixel(1, 1, 5));  // index write on 24 bits: nothing changes
  EXPECT_EQ(d.GetPixel(1, 1), TColorIG(10, 20, 30));
  d.SetAllPixels(TColorIG(10, 20, 30));
  EXPECT_EQ(d.GetPixel(3, 2), TColorIG(30, 20, 10));
  EXPECT_EQ(d.GetPixel(-1, 0), TColoresIG::Black);
  EXPECT_EQ(d.GetPixel(4, 0), TColoresIG::Black);
  EXPECT_FALSE(d.SetPixel(4, 0, TColorIG(1, 1, 1), 0));

  TDibIG w;
  ASSERT_TRUE(w.Crea(2, 2, 16));
  w.bgr = false;
  w.SetPixel(0, 0, TColorIG(255, 0, 0), 0);
  EXPECT_EQ(w.GetPixelIndex(0, 0), 0xF800);
  EXPECT_EQ(w.GetPixel(0, 0), TColorIG(0, 0, 248));

  TDibIG a;
  ASSERT_TRUE(a.Crea(2, 2, 32));
  a.SetPixel(1, 0, TColorIG(1, 2, 3), -1);
  EXPECT_EQ(a.GetBits()[7], 255);
  a.SetAllAlphas(9);
  EXPECT_EQ(a.GetBits()[3], 9);

  TDibIG b;
  ASSERT_TRUE(b.Crea(10, 2, 1));
  b.SetAllPixels(TColoresIG::White);
  EXPECT_EQ(b.GetBits()[0], 0xFF);
  b.SetPixel(9, 1, 0);
  EXPECT_EQ(b.GetPixelIndex(9, 1), 0);
  EXPECT_EQ(b.GetPixelIndex(8, 1), 1);
  TDibIG n;
  ASSERT_TRUE(n.Crea(3, 1, 4));
  n.SetPixel(1, 0, 7);
  EXPECT_EQ(n.GetPixelIndex(1, 0), 7);
  EXPECT_EQ(n.GetPixelIndex(0, 0), 0);
  EXPECT_EQ(n.GetPixel(1, 0), TColorIG(112, 112, 112));
}

TEST(DibIG, CopyFlipAndAverages) {
  TDibIG d;
  ASSERT_TRUE(d.Crea(2, -2, 24, 321));
  d.SetPixel(0, 0, TColorIG(9, 9, 9), 0);
  TDibIG c;
  ASSERT_TRUE(c.Asigna(d));
  EXPECT_EQ(c.Height(), -2);
  EXPECT_EQ(c.bgr, d.bgr);
  EXPECT_EQ(c.GetPixel(0, 0), TColorIG(9, 9, 9));
  c.SetYDirection(true);
  EXPECT_EQ(c.Height(), 2);
  EXPECT_EQ(c.GetPixel(0, 1), TColorIG(9, 9, 9));
  c.SetYDirection(true);
  EXPECT_EQ(c.GetPixel(0, 1), TColorIG(9, 9, 9));

  TDibIG u;
  ASSERT_TRUE(u.Crea(4, 4, 24));
  u.SetAllPixels(TColorIG(40, 50, 60));  // written blue first: reads back (60, 50, 40)
  TColorIG mean;
  int var = -1;
  u.Calcula_Color_Medio_Rect(TRectIG(0, 0, 4, 4), mean, var);
  EXPECT_EQ(mean, TColorIG(60, 50, 40));
  EXPECT_EQ(var, 0);
  u.Calcula_Color_Medio_Rect(TRectIG(2, 2, 2, 2), mean, var);
  EXPECT_EQ(mean, TColoresIG::Black);
  const vector2D flat[3] = {{0, 1}, {3, 1}, {2, 1}};
  EXPECT_EQ(u.Calcula_Color_Triangulo(flat), TColoresIG::Black);
  const vector2D tri[3] = {{0, 0}, {4, 0}, {0, 4}};
  EXPECT_EQ(u.Calcula_Color_Triangulo(tri), TColorIG(60, 50, 40));
  EXPECT_EQ(TDibIG().IndexColorPal(TColorIG(5, 0, 0), true), 1);
  EXPECT_EQ(TDibIG().IndexColorPal(TColorIG(0), true), 0);
}

}  // namespace

#include "foundation/bitmaps/dib.h"

#include "foundation/bitmaps/bitmapig.h"
#include "foundation/bitmaps/exif.h"
#include "foundation/text/stringerr.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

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

TEST(DibIG, SwapAndOutsideMemory) {
  TDibIG a, b;
  ASSERT_TRUE(a.Crea(3, 2, 24, 321));
  a.SetPixel(2, 1, TColorIG(1, 2, 3), 0);
  a.file_name = "a.bmp";
  a.order_code = 321;
  a.foreground = TColorIG(7, 7, 7);
  b.order_code = 123;
  a.Swap(b);
  EXPECT_TRUE(a.Es_Vacio(15));
  EXPECT_EQ(b.Width(), 3);
  EXPECT_EQ(b.GetPixel(2, 1), TColorIG(1, 2, 3));
  EXPECT_STREQ(b.file_name.c_str(), "a.bmp");
  EXPECT_EQ(b.order_code, 123);  // stays with each object
  EXPECT_EQ(a.foreground, TColorIG(7, 7, 7));

  // Memory of someone else: used in place with its row length, never freed here.
  std::vector<uint8_t> outside(3 * 12, 0);
  TDibIG w;
  ASSERT_TRUE(w.Crea3(2, -3, 32, 0, nullptr, outside.data(), 12, false));
  EXPECT_EQ(w.LineSizeBytes(), 12);
  EXPECT_TRUE(w.SetPixel(1, 2, TColorIG(9, 8, 7), 255));
  EXPECT_EQ(outside[24 + 4 + 3], 255);
  w.Deletea();  // ASan: no free of the vector's block
  EXPECT_FALSE(w.Crea3(2, 3, 32, 0, nullptr, outside.data(), 4, false));  // rows shorter than the pixels

  TDibIG g;
  ASSERT_TRUE(g.Crea_Info2(2, 2, 4, 0, nullptr, true));
  EXPECT_EQ(g.GetNumColorsPallete(), 16);
  EXPECT_EQ(g.GetPallete()[15], 0x00FFFFFFu);
  EXPECT_EQ(g.GetPallete()[1], 0x00111111u);  // 255 / 15 = 17
}

TEST(DibIG, AlphaPlaneFollowsThePixels) {
  TDibIG d;
  ASSERT_TRUE(d.Crea(3, 2, 16));
  d.CreaAlphaBuffer();
  ASSERT_EQ(d.AlphaBytes(), 8);  // one byte a word, padding included
  EXPECT_TRUE(d.SetPixel(2, 1, TColorIG(8, 8, 8), 77));
  EXPECT_EQ(d.alpha_plane[(8 + 4) / 2], 77);
  d.file_name = "s.png";
  TDibIG c;
  ASSERT_TRUE(c.Asigna(d));
  ASSERT_NE(c.alpha_plane, nullptr);
  EXPECT_EQ(c.alpha_plane[6], 77);
  EXPECT_STREQ(c.file_name.c_str(), "s.png");
  ASSERT_TRUE(d.Crea(50, 50, 16));  // another size: the old plane would be too small
  EXPECT_EQ(d.alpha_plane, nullptr);
  EXPECT_TRUE(d.SetPixel(49, 49, TColorIG(1, 1, 1), 5));

  TDibIG t;
  ASSERT_TRUE(t.Crea(2, 1, 32));
  t.SetPixel(1, 0, TColorIG(0, 0, 0), 200);
  t.CreaAlphaBuffer();
  EXPECT_EQ(t.alpha_plane[1], 55);
  EXPECT_TRUE(t.Tiene_Alphas());
  EXPECT_GE(t.MemoriaUsada(), 256 + 2 + 4);
}

TEST(DibIG, TextureOnlyAndBands) {
  TDibIG d;
  d.texture_id = 5;
  d.kept_width = 64;
  d.kept_height = -32;
  EXPECT_FALSE(d.Es_Vacio(15));
  EXPECT_TRUE(d.Es_Vacio(1));
  EXPECT_EQ(d.Width(), 64);
  EXPECT_EQ(d.AHeight(), 32);
  EXPECT_EQ(d.GetPixel(1, 1), TColoresIG::Black);
  ASSERT_TRUE(d.Crea(2, 2, 8));
  EXPECT_EQ(d.texture_id, 0u);
}

TEST(DibIG, CopiesOfGdiBitmaps) {
  TBitmapIG b;
  ASSERT_TRUE(b.CreaCompatible_ds(3, -2, 32));
  auto* px = static_cast<uint8_t*>(b.GetBits());
  ASSERT_NE(px, nullptr);
  px[4 * 4 + 0] = 11;  // second row, second pixel
  px[4 * 4 + 2] = 33;
  TDibIG d(b, false, false);
  ASSERT_EQ(d.Width(), 3);
  EXPECT_EQ(d.Height(), -2);
  EXPECT_EQ(d.Bits_Per_Pixel(), 32);
  EXPECT_EQ(d.GetBits()[16], 11);
  EXPECT_EQ(d.GetBits()[18], 33);
  // GDI's pixels are blue first at every depth: the copies say so.
  EXPECT_EQ(d.GetPixel(1, 1), TColorIG(33, 0, 11));
  TDibIG h;
  ASSERT_TRUE(h.Crea_de_hBitmap(b.hbitmap, false, false));
  EXPECT_EQ(h.GetPixel(1, 1), TColorIG(33, 0, 11));

  TBitmapIG w;
  ASSERT_TRUE(w.CreaCompatible_ds(2, -2, 16));
  auto* wp = static_cast<uint8_t*>(w.GetBits());
  ASSERT_NE(wp, nullptr);
  wp[0] = 0x00;
  wp[1] = 0xF8;
  TDibIG t;
  ASSERT_TRUE(t.Crea_de_Bitmap(w, true, false));  // through GetDIBits, widened
  ASSERT_EQ(t.Bits_Per_Pixel(), 24);
  EXPECT_EQ(t.Height(), -2);
  EXPECT_EQ(t.GetBits()[2], 248);
  EXPECT_EQ(t.GetPixel(0, 0), TColorIG(248, 0, 0));  // 5-6-5 red
  TDibIG words;
  ASSERT_TRUE(words.Crea_de_hBitmap(w.hbitmap, false, false));
  EXPECT_EQ(words.GetPixel(0, 0), TColorIG(248, 0, 0));
  EXPECT_FALSE(t.Crea_de_hBitmap(nullptr, false, false));
  EXPECT_TRUE(t.Es_Vacio(15));
}

TEST(DibIG, WindowsForms) {
  TDibIG n;
  n.native = true;
  ASSERT_TRUE(n.Crea(9, 2, 1));
  EXPECT_TRUE(n.IsNative());
  EXPECT_EQ(n.GetPallete()[1], 0x00010101u);  // (1, 1, 1): the native form's own default
  ASSERT_NE(n.Get_HBITMAP(), nullptr);

  struct Case {
    int code;
    bool bgr;
  } cases[] = {{123, false}, {321, true}, {0, true}, {565, true}};
  for (const Case& c : cases) {
    TDibIG w;
    ASSERT_TRUE(w.Crea(2, 2, 32, c.code, nullptr, true));
    EXPECT_EQ(w.bgr, c.bgr) << c.code;
    EXPECT_FALSE(w.IsNative());
    TDibIG p;
    ASSERT_TRUE(p.Crea(2, 2, 32, c.code));
    EXPECT_EQ(p.bgr, c.code == 321) << c.code;  // plain form: only 321
  }

  TDibIG d;
  ASSERT_TRUE(d.Crea(3, -2, 24, 321));
  d.SetPixel(2, 1, TColorIG(1, 2, 3), 0);
  d.next_frame = new TDibIG;
  d.file_name = "n.bmp";
  ASSERT_TRUE(d.SetNative());
  EXPECT_TRUE(d.IsNative());
  EXPECT_NE(d.next_frame, nullptr);
  EXPECT_EQ(d.GetPixel(2, 1), TColorIG(1, 2, 3));
  EXPECT_STREQ(d.file_name.c_str(), "n.bmp");
  auto* dc = d.Get_memDC(nullptr);
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(d.Get_memDC(nullptr), dc);
  TDibIG copy;
  ASSERT_TRUE(copy.Asigna(d));  // back to plain memory
  EXPECT_FALSE(copy.IsNative());
  d.ConvertDIB_Bits(32, -1);  // a conversion leaves the section (ASan: nothing leaks or is freed twice)
  EXPECT_FALSE(d.IsNative());
  EXPECT_EQ(d.GetPixel(2, 1), TColorIG(1, 2, 3));
}

// The EXIF data goes with the picture through copies and rebuilt pixels,
// and with the old pixels where a conversion drops it.
TEST(DibIG, ExifDataFollowsThePicture) {
  TDibIG d;
  ASSERT_TRUE(d.Crea(4, 4, 16));
  auto* e = new TJpegExif;
  d.UseThisExif(e, true);
  TDibIG c;
  ASSERT_TRUE(c.Asigna(d));
  ASSERT_NE(c.exif, nullptr);
  EXPECT_NE(c.exif, e);  // an owned copy
  TStringErr_i err;
  ASSERT_TRUE(d.Resize(8, 8, err, true, true));
  EXPECT_EQ(d.exif, e);
  d.ReduceHalfSize(nullptr);  // through 32 bits and back
  EXPECT_EQ(d.Bits_Per_Pixel(), 16);
  EXPECT_EQ(d.exif, e);
  ASSERT_TRUE(d.CropToRect({0, 0, 2, 2}));
  EXPECT_EQ(d.exif, e);
  d.ConvertDIB_16_24(-1);  // keeps it
  EXPECT_EQ(d.exif, e);
  d.ConvertDIB_Bits(16, -1);  // drops it
  EXPECT_EQ(d.exif, nullptr);
  TJpegExif outside;
  c.UseThisExif(&outside, false);
  c.Deletea();  // not owned: not deleted (ASan)
  EXPECT_EQ(c.exif, nullptr);
}

}  // namespace

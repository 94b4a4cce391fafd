#include "foundation/bitmaps/dib.h"

#include "foundation/bitmaps/exif.h"
#include "foundation/runtime/monitor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Pixel(const TDibIG& d, int x, int y) {
  const int n = d.Bits_Per_Pixel() / 8;
  const uint8_t* p = d.GetBits() + size_t(y) * d.LineSizeBytes() + size_t(x) * n;
  return Bytes(p, p + n);
}

TEST(DibDepth, SixteenTo24BitWords) {
  struct Case {
    int format;
    uint16_t word;
    Bytes bytes;
  } cases[] = {{565, 0xF800, {0, 0, 248}}, {565, 0x7C00, {0, 128, 120}}, {-1, 0x07E0, {0, 252, 0}},
               {555, 0xF800, {0, 0, 240}}, {555, 0x7C00, {0, 0, 248}},  {555, 0x001F, {248, 0, 0}}};
  for (const Case& c : cases) {
    TDibIG d;
    ASSERT_TRUE(d.Crea(3, -2, 16));
    d.SetPixel(2, 1, int(c.word));
    auto* exif = new TJpegExif;
    d.UseThisExif(exif, true);
    d.ConvertDIB_16_24(c.format);
    ASSERT_EQ(d.Bits_Per_Pixel(), 24);
    EXPECT_EQ(d.Height(), -2);
    EXPECT_EQ(Pixel(d, 2, 1), c.bytes) << c.format << " " << c.word;
    EXPECT_EQ(Pixel(d, 0, 0), (Bytes{0, 0, 0}));
    EXPECT_EQ(d.exif, exif);  // the EXIF data stays with the picture
  }
}

TEST(DibDepth, ThirtyTwoTo24BitsOverBackground) {
  struct Case {
    bool background;
    Bytes in, out;
  } cases[] = {{true, {255, 255, 255, 255}, {254, 254, 254}},  // (255 × 255) >> 8
               {true, {255, 0, 0, 0}, {20, 10, 0}},           // transparent: the background (blue first)
               {true, {100, 100, 100, 128}, {60, 55, 50}},
               {false, {1, 2, 3, 0}, {1, 2, 3}}};
  for (const Case& c : cases) {
    TDibIG d;
    ASSERT_TRUE(d.Crea(1, 1, 32, 321));
    std::copy(c.in.begin(), c.in.end(), d.GetBits());
    TColorIG bg(0, 10, 20);
    d.ConvertDIB_32_24(c.background ? &bg : nullptr);
    ASSERT_EQ(d.Bits_Per_Pixel(), 24);
    EXPECT_EQ(Pixel(d, 0, 0), c.out) << int(c.in[3]);
  }
  TDibIG black;
  ASSERT_TRUE(black.Crea(1, 1, 32, 321));
  black.SetPixel(0, 0, TColorIG(255, 0, 0), 255);
  TColorIG none(0, 0, 0);
  black.ConvertDIB_32_24(&none);
  EXPECT_EQ(black.GetPixel(0, 0), TColorIG(254, 0, 0));
}

TEST(DibDepth, AlphaPlane) {
  TDibIG d;
  ASSERT_TRUE(d.Crea(2, 1, 32, 321));
  d.SetPixel(0, 0, TColorIG(1, 2, 3), 200);
  d.SetPixel(1, 0, TColorIG(1, 2, 3), 0);
  d.CreaAlphaBuffer();
  ASSERT_EQ(d.AlphaBytes(), 2);
  EXPECT_EQ(d.alpha_plane[0], 55);
  EXPECT_EQ(d.alpha_plane[1], 255);
  // 16 bits: one byte a word, row padding included.
  ASSERT_TRUE(d.Crea(3, 2, 16));
  d.CreaAlphaBuffer();
  EXPECT_EQ(d.AlphaBytes(), 8);
}

TEST(DibDepth, RotatedSize) {
  TDibIG d;
  EXPECT_EQ(d.Tamanyo_Girado(0), -1);
  ASSERT_TRUE(d.Crea(100, 50, 24));
  EXPECT_EQ(d.Tamanyo_Girado(0), 100 * 50 * 3);
  // cos(π/2) as a double is a tiny positive number: the ceiling takes the excess.
  EXPECT_EQ(d.Tamanyo_Girado(M_PI / 2), 51 * 100 * 3);
  TDibIG r;
  ASSERT_TRUE(r.Copia_Girando(d, M_PI / 2, TColorIG(0), false, TColorIG(0), nullptr));
  EXPECT_EQ(r.Width(), 51);
  EXPECT_EQ(r.Height(), 100);
  EXPECT_FALSE(r.Copia_Girando(d, NAN, TColorIG(0), false, TColorIG(0), nullptr));
  TDibIG empty;
  EXPECT_FALSE(r.Copia_Girando(empty, 1.0, TColorIG(0), false, TColorIG(0), nullptr));
  EXPECT_TRUE(r.Es_Vacio(15));
}

// A 3 × 3 image of indices 1..9 (memory rows), turned a quarter at a time.
TEST(DibDepth, QuarterTurns) {
  struct Case {
    char dir;
    int out[3][3];
  } cases[] = {{'N', {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}},
               {'E', {{7, 4, 1}, {8, 5, 2}, {9, 6, 3}}},
               {'S', {{9, 8, 7}, {6, 5, 4}, {3, 2, 1}}},
               {'W', {{3, 6, 9}, {2, 5, 8}, {1, 4, 7}}}};
  for (int bpp : {4, 8, 24}) {
    TDibIG src;
    ASSERT_TRUE(src.Crea(3, 3, bpp, bpp == 24 ? 321 : 0));
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 3; ++x) {
        const int v = 3 * y + x + 1;
        if (bpp == 24) src.SetPixel(x, y, TColorIG(v, 0, 0), 0);
        else src.SetPixel(x, y, v);
      }
    for (const Case& c : cases) {
      TDibIG out;
      ASSERT_TRUE(out.Copia_Girando_NSEW(src, c.dir, TColorIG(0), false, TColorIG(0), nullptr)) << c.dir;
      EXPECT_EQ(out.Height(), 3);
      for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
          const int got = bpp == 24 ? out.GetPixel(x, y).Red() : out.GetPixelIndex(x, y);
          EXPECT_EQ(got, c.out[y][x]) << bpp << " " << c.dir << " " << x << "," << y;
        }
    }
  }
  // Of a bottom-up image the top row of an 'E' turn is the source's last column.
  TDibIG src;
  ASSERT_TRUE(src.Crea(3, 3, 8));
  for (int y = 0; y < 3; ++y) src.SetPixel(2, y, 50 + y);
  TDibIG out;
  ASSERT_TRUE(out.Copia_Girando_NSEW(src, 'E', TColorIG(0), false, TColorIG(0), nullptr));
  EXPECT_EQ(out.GetPixelIndex(0, 2), 52);
  EXPECT_EQ(out.GetPixelIndex(2, 2), 50);
  TDibIG wide;
  ASSERT_TRUE(wide.Crea(100, 50, 24));
  EXPECT_FALSE(out.Copia_Girando_NSEW(wide, 'E', TColorIG(0), false, TColorIG(0), nullptr));
}

TEST(DibDepth, RotationKeepsPaletteAndChannelOrder) {
  const unsigned pal[3] = {0x000000FFu, 0x0000FF00u, 0x00FF0000u};
  TDibIG p;
  ASSERT_TRUE(p.Crea(2, -2, 8, 3, pal));
  p.SetPixel(1, 0, 2);
  TDibIG c;
  ASSERT_TRUE(c.Copia_Girando(p, 0, TColorIG(0), false, TColorIG(0, 0, 255), nullptr));
  EXPECT_EQ(c.Height(), -2);
  EXPECT_EQ(c.GetPixel(1, 0), p.GetPixel(1, 0));
  EXPECT_EQ(c.GetPixel(0, 1), p.GetPixel(0, 1));
  for (int code : {123, 321}) {
    TDibIG t;
    ASSERT_TRUE(t.Crea(2, 2, 32, code));
    t.SetPixel(1, 1, TColorIG(10, 20, 30), 40);
    ASSERT_TRUE(c.Copia_Girando(t, 0, TColorIG(0), false, TColorIG(0), nullptr));
    EXPECT_EQ(c.GetPixel(1, 1), TColorIG(10, 20, 30)) << code;
    EXPECT_EQ(Pixel(c, 1, 1)[3], 40) << code;
  }
}

TEST(DibDepth, RotationCornersAndFill) {
  TDibIG src;
  ASSERT_TRUE(src.Crea(4, 4, 24, 321));
  src.SetAllPixels(TColorIG(9, 9, 9));
  const TColorIG fill(200, 0, 0), background(0, 0, 200);
  for (bool fillOutside : {false, true}) {
    TDibIG out;
    ASSERT_TRUE(out.Copia_Girando(src, M_PI / 4, fill, fillOutside, background, nullptr));
    EXPECT_EQ(out.Width(), 6);
    EXPECT_EQ(out.Height(), 6);
    EXPECT_EQ(out.GetPixel(0, 0), fillOutside ? fill : background);
    EXPECT_EQ(out.GetPixel(5, 5), fillOutside ? fill : background);
    EXPECT_EQ(out.GetPixel(3, 3), TColorIG(9, 9, 9));
  }
  // 16 bits: the alpha plane turns with the pixels.
  TDibIG w16;
  ASSERT_TRUE(w16.Crea(2, 2, 16));
  w16.CreaAlphaBuffer();
  w16.SetPixel(1, 0, 0x1234);
  w16.alpha_plane[1] = 77;
  TDibIG out;
  ASSERT_TRUE(out.Copia_Girando_NSEW(w16, 'S', TColorIG(0), false, TColorIG(0), nullptr));
  ASSERT_NE(out.alpha_plane, nullptr);
  EXPECT_EQ(out.GetPixelIndex(0, 1), 0x1234);
  EXPECT_EQ(out.alpha_plane[2], 77);  // row 1 (2 words a row), word 0
}

// Strides: a source with wider rows is read at its stride; an override
// left on the target from before is dropped with its old pixels.
TEST(DibDepth, RotationStrides) {
  auto* block = static_cast<uint8_t*>(TMemory::New(2 * 8));
  block[8 + 1] = 42;  // row 1, pixel 1
  TDibIG src;
  ASSERT_TRUE(src.Crea3(2, 2, 8, 0, nullptr, block, 8, true));
  TDibIG out;
  ASSERT_TRUE(out.Crea(2, 2, 8));
  out.Modifica_Bytes_Fila(4000);
  ASSERT_TRUE(out.Copia_Girando_NSEW(src, 'S', TColorIG(0), false, TColorIG(0), nullptr));
  EXPECT_EQ(out.LineSizeBytes(), 4);
  EXPECT_EQ(out.GetPixelIndex(0, 0), 42);
  // A stride override past the pixel block is refused.
  src.Modifica_Bytes_Fila(4000);
  EXPECT_FALSE(out.Copia_Girando(src, 0, TColorIG(0), false, TColorIG(0), nullptr));
}

TEST(DibDepth, StopRequestKeepsRowsMade) {
  TDibIG src;
  ASSERT_TRUE(src.Crea(4, 4, 8));
  src.SetAllIndexs(7);
  TMonitorProc monitor;
  monitor.stop = true;
  TDibIG out;
  EXPECT_FALSE(out.Copia_Girando(src, 0, TColorIG(0), false, TColorIG(0), &monitor));
  EXPECT_EQ(out.Width(), 4);
  EXPECT_EQ(int64_t(monitor.total), 4);
  EXPECT_EQ(out.GetPixelIndex(0, 0), 0);
  EXPECT_FALSE(out.Copia_Girando_NSEW(src, 'E', TColorIG(0), false, TColorIG(0), &monitor));
  monitor.stop = false;
  EXPECT_TRUE(out.Copia_Girando(src, 0, TColorIG(0), false, TColorIG(0), &monitor));
  EXPECT_EQ(out.GetPixelIndex(3, 3), 7);
}

TEST(DibDepth, ExifOrientation) {
  TDibIG d;
  ASSERT_TRUE(d.Crea(3, 2, 24, 321));
  EXPECT_EQ(d.GetOrientation(), char(255));
  d.SetOrientation(0);  // no EXIF data is made for 0
  EXPECT_EQ(d.exif, nullptr);
  d.SetOrientation(2);
  ASSERT_NE(d.exif, nullptr);
  d.DesOrienta();  // not a turn: nothing happens
  EXPECT_EQ(d.GetOrientation(), 2);
  EXPECT_EQ(d.Width(), 3);
  d.SetOrientation(6);
  EXPECT_EQ(d.RectRot(), TRectIG(0, 0, 2, 3));
  d.SetPixel(0, 0, TColorIG(50, 60, 70), 0);
  d.file_name = "photo.jpg";
  TJpegExif* exif = d.exif;
  d.DesOrienta();
  EXPECT_EQ(d.GetOrientation(), 0);
  EXPECT_EQ(d.exif, exif);
  EXPECT_STREQ(d.file_name.c_str(), "photo.jpg");
  // The angle is held in single precision: the box takes one pixel more each way.
  EXPECT_EQ(d.Width(), 3);
  EXPECT_EQ(d.Height(), 4);
  EXPECT_EQ(d.RectRot(), d.Rect());
  // The first source pixel lands in the last memory row.
  EXPECT_EQ(d.GetPixel(0, 3), TColorIG(50, 60, 70));
  EXPECT_EQ(d.GetPixel(0, 0), TColoresIG::Black);
}

}  // namespace

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "foundation/bitmaps/dib.h"
#include "foundation/runtime/monitor.h"
#include "foundation/text/stringerr.h"

namespace {

// An 8-bit bitmap whose pixel (x, y) holds the index 10·y + x.
void Numbered(TDibIG& d, int w, int h) {
  ASSERT_TRUE(d.Crea(w, h, 8));
  for (int y = 0; y < std::abs(h); ++y)
    for (int x = 0; x < w; ++x) d.SetPixel(x, y, 10 * y + x);
}

// Rows of indices as text, for exact-pixel tables: "0 1|10 11".
std::string Indices(const TDibIG& d) {
  std::string s;
  for (int y = 0; y < d.AHeight(); ++y) {
    if (y) s += "|";
    for (int x = 0; x < d.Width(); ++x) {
      if (x) s += " ";
      s += std::to_string(d.GetPixelIndex(x, y));
    }
  }
  return s;
}

TEST(DibGeometry, StretchNearestPixelTable) {
  TDibIG src;
  Numbered(src, 3, 2);
  struct Case {
    TRectIG dst, srcRect;
    int w, h;
    const char* out;
  } cases[] = {
      {{0, 0, 6, 2}, {0, 0, 3, 2}, 6, 2, "0 0 1 1 2 2|10 10 11 11 12 12"},
      {{0, 0, 3, 4}, {0, 0, 3, 2}, 3, 4, "0 1 2|0 1 2|10 11 12|10 11 12"},
      {{0, 0, 2, 1}, {0, 0, 3, 2}, 2, 1, "0 1"},  // 1.5 steps: columns 0 and 1
      {{1, 1, 3, 2}, {1, 0, 3, 1}, 4, 3, "0 0 0 0|0 1 2 0|0 0 0 0"},  // one-to-one, fast path
      {{0, 0, 4, 1}, {1, 1, 3, 2}, 4, 1, "11 11 12 12"},
  };
  for (const Case& c : cases) {
    TDibIG d;
    ASSERT_TRUE(d.Crea(c.w, c.h, 8));
    ASSERT_TRUE(d.StretchDIBits(c.dst, c.srcRect, src));
    EXPECT_EQ(Indices(d), c.out);
  }
}

TEST(DibGeometry, StretchRefusesWhatLiesOutside) {
  TDibIG src;
  Numbered(src, 3, 2);
  TDibIG d;
  ASSERT_TRUE(d.Crea(4, 4, 8));
  d.SetAllIndexs(7);
  const std::string before = Indices(d);
  const TRectIG bad[][2] = {
      {{0, 0, 5, 4}, {0, 0, 3, 2}},   // one column past the destination
      {{-1, 0, 3, 2}, {0, 0, 3, 2}},  // before it
      {{0, 0, 3, 2}, {0, 0, 4, 2}},   // past the source
      {{0, 0, 3, 2}, {-2, 0, 1, 2}},  // before the source
      {{0, 0, 3, 2}, {0, -1, 3, 1}},
      {{0, 0, 3, 2}, {2, 0, 2, 2}},  // no width
      {{0, 0, 3, 2}, {0, 1, 3, 1}},  // no height
  };
  for (const auto& r : bad) EXPECT_FALSE(d.StretchDIBits(r[0], r[1], src));
  EXPECT_EQ(Indices(d), before);
  TDibIG e;
  EXPECT_FALSE(e.StretchDIBits({0, 0, 1, 1}, {0, 0, 1, 1}, src));
}

TEST(DibGeometry, StretchAcrossDepthsKeepsColours) {
  TDibIG src;
  ASSERT_TRUE(src.Crea(2, 1, 24, 321));
  src.SetPixel(0, 0, TColorIG(200, 100, 50), 0);
  src.SetPixel(1, 0, TColorIG(1, 2, 3), 0);
  TDibIG d;
  ASSERT_TRUE(d.Crea(4, 1, 32, 123));
  ASSERT_TRUE(d.StretchDIBits({0, 0, 4, 1}, {0, 0, 2, 1}, src));
  EXPECT_EQ(d.GetPixel(1, 0), TColorIG(200, 100, 50));
  EXPECT_EQ(d.GetPixel(2, 0), TColorIG(1, 2, 3));
  EXPECT_EQ(d.GetBits()[7], 255);
}

TEST(DibGeometry, SubImageNeverEnlargesAndLeavesOutsideWhite) {
  TDibIG src;
  Numbered(src, 10, 10);
  TDibIG d;
  ASSERT_TRUE(src.Genera_SubTdib_dir({0, 0, 40, 20}, {0, 0, 10, 10}, d, false, nullptr));
  EXPECT_EQ(d.Width(), 10);
  EXPECT_EQ(d.AHeight(), 10);
  EXPECT_EQ(d.GetPixelIndex(9, 9), 99);

  TDibIG h;
  ASSERT_TRUE(src.Genera_SubTdib_dir({0, 0, 4, 2}, {7, 8, 11, 10}, h, false, nullptr));
  EXPECT_EQ(Indices(h), "87 88 89 255|97 98 99 255");  // white is entry 255 of the grey palette

  TDibIG half;
  ASSERT_TRUE(src.Genera_SubTdib_dir({0, 0, 5, 5}, {0, 0, 10, 10}, half, false, nullptr));
  EXPECT_EQ(Indices(half), "0 2 4 6 8|20 22 24 26 28|40 42 44 46 48|60 62 64 66 68|80 82 84 86 88");
  EXPECT_FALSE(src.Genera_SubTdib_dir({0, 0, 5, 5}, {3, 3, 3, 8}, half, false, nullptr));

  TMonitorProc stop;
  stop.stop = true;
  TDibIG s;
  EXPECT_FALSE(src.Genera_SubTdib_dir({0, 0, 5, 5}, {0, 0, 10, 10}, s, false, &stop));
}

TEST(DibGeometry, CopyPieceKeepsPaletteAndWidensSixteenBits) {
  const unsigned pal[4] = {0x000000FFu, 0x0000FF00u, 0x00FF0000u, 0x00FFFFFFu};
  TDibIG p;
  ASSERT_TRUE(p.Crea(4, -3, 4, 4, pal));
  p.SetPixel(2, 1, 3);
  TDibIG part;
  ASSERT_TRUE(p.Copia_Trozo(part, {1, 1, 3, 3}));
  EXPECT_EQ(part.Width(), 2);
  EXPECT_EQ(part.Height(), -2);
  EXPECT_EQ(part.GetPixelIndex(1, 0), 3);
  EXPECT_EQ(part.GetPixel(1, 0), TColoresIG::White);
  EXPECT_EQ(part.GetPixel(0, 0), TColorIG(0, 0, 255));  // entries are blue first

  TDibIG w;
  ASSERT_TRUE(w.Crea(3, 2, 16));
  w.SetPixel(2, 1, TColorIG(248, 0, 0), 0);
  TDibIG c;
  ASSERT_TRUE(w.Copia_Trozo(c, {1, 0, 3, 2}));
  EXPECT_EQ(c.Bits_Per_Pixel(), 24);
  EXPECT_EQ(c.GetPixel(1, 1), w.GetPixel(2, 1));
  EXPECT_FALSE(TDibIG().Copia_Trozo(c, {0, 0, 1, 1}));
  EXPECT_FALSE(w.Copia_Trozo(c, {2, 0, 1, 2}));
}

TEST(DibGeometry, CopyBitsUnscaled) {
  TDibIG src;
  Numbered(src, 4, 3);
  TDibIG d;
  ASSERT_TRUE(d.Crea(3, 2, 8));
  ASSERT_TRUE(d.CopiaBits({1, 0, 3, 2}, {2, 1}, src));
  EXPECT_EQ(Indices(d), "0 12 13|0 22 23");
  EXPECT_FALSE(d.CopiaBits({1, 0, 3, 2}, {3, 1}, src));  // source area past the edge
  EXPECT_FALSE(d.CopiaBits({2, 0, 4, 2}, {0, 0}, src));
  TDibIG other;
  ASSERT_TRUE(other.Crea(3, 2, 24));
  EXPECT_FALSE(other.CopiaBits({0, 0, 1, 1}, {0, 0}, src));
}

TEST(DibGeometry, ResizeStretchedOrCut) {
  TDibIG d;
  Numbered(d, 3, 2);  // bottom-up
  TStringErr_i err;
  EXPECT_TRUE(d.Resize(3, -2, err, true, false));
  EXPECT_EQ(d.Height(), 2);  // same size: nothing changes, still bottom-up

  TDibIG s;
  Numbered(s, 3, 2);
  s.next_frame = new TDibIG;
  ASSERT_TRUE(s.Resize(6, 2, err, true, false));
  EXPECT_EQ(s.Height(), -2);
  // The rows were reversed first, then stretched.
  EXPECT_EQ(Indices(s), "10 10 11 11 12 12|0 0 1 1 2 2");
  EXPECT_NE(s.next_frame, nullptr);  // the animation stays

  TDibIG c;
  Numbered(c, 3, -2);
  c.file_name = "c.bmp";
  ASSERT_TRUE(c.Resize(5, 3, err, false, true));
  EXPECT_EQ(Indices(c), "0 1 2 0 0|10 11 12 0 0|0 0 0 0 0");
  EXPECT_STREQ(c.file_name.c_str(), "c.bmp");

  TStringErr_i e2;
  EXPECT_FALSE(c.Resize(70000, 70000, e2, true, true));
  EXPECT_STREQ(e2.c_str(), "dib.Crea");
  EXPECT_EQ(c.Width(), 5);
  TDibIG empty;
  TStringErr_i e3;
  EXPECT_FALSE(empty.Resize(2, 2, e3, false, true));
  EXPECT_STREQ(e3.c_str(), "dib.Crea");

  TDibIG g;
  Numbered(g, 2, -2);
  ASSERT_TRUE(g.IncreDoubleSize());
  EXPECT_EQ(Indices(g), "0 0 1 1|0 0 1 1|10 10 11 11|10 10 11 11");
}

TEST(DibGeometry, HalfSizeAveragesBoxes) {
  TDibIG d;
  ASSERT_TRUE(d.Crea(5, 3, 24, 321));
  uint8_t* b = d.GetBits();
  const int line = d.LineSizeBytes();
  b[0] = 1;
  b[3] = 2;
  b[line] = 2;
  b[line + 3] = 2;
  d.ReduceHalfSize(nullptr);
  EXPECT_EQ(d.Width(), 2);
  EXPECT_EQ(d.Height(), 1);
  EXPECT_EQ(d.Bits_Per_Pixel(), 24);
  EXPECT_EQ(d.GetBits()[0], 1);  // (1 + 2 + 2 + 2) / 4

  const unsigned pal[3] = {0x00000000u, 0x000000FFu, 0x00FFFFFFu};
  TDibIG p;
  ASSERT_TRUE(p.Crea(4, 2, 8, 3, pal));
  p.SetAllIndexs(2);
  p.SetPixel(0, 0, 1);
  p.SetPixel(1, 0, 1);
  p.SetPixel(0, 1, 1);
  p.SetPixel(1, 1, 1);
  p.ReduceHalfSize(nullptr);
  ASSERT_EQ(p.Bits_Per_Pixel(), 8);
  ASSERT_EQ(p.GetNumColorsPallete(), 3);
  EXPECT_EQ(p.GetPallete()[1], 0x000000FFu);
  EXPECT_EQ(Indices(p), "1 2");

  TDibIG one;
  ASSERT_TRUE(one.Crea(1, 5, 32));
  one.ReduceHalfSize(nullptr);  // would halve to nothing: kept
  EXPECT_EQ(one.Width(), 1);
}

TEST(DibGeometry, ShrinkToAMaximumSide) {
  struct Case {
    int w, h, max;
    bool halving, result;
    int nw, nh;
  } cases[] = {
      {400, 300, 100, false, true, 100, 75}, {400, 300, 100, true, true, 100, 75},
      {100, 100, 100, false, false, 100, 100}, {100, 100, 100, true, false, 100, 100},
      {300, 400, 100, false, true, 75, 100}, {1, 900, 100, true, true, 1, 56},
  };
  for (const Case& c : cases) {
    TDibIG d;
    ASSERT_TRUE(d.Crea(c.w, c.h, 8));
    EXPECT_EQ(d.ReduceImageSizeMax(c.max, c.halving), c.result) << c.w << "x" << c.h;
    EXPECT_EQ(d.Width(), c.nw);
    EXPECT_EQ(d.AHeight(), c.nh);
  }
}

TEST(DibGeometry, PowersOfTwo) {
  TDibIG d;
  ASSERT_TRUE(d.Crea(100, 64, 32, 321));
  EXPECT_FALSE(d.IsPower2());
  d.SetAllPixels(TColorIG(1, 2, 3, 4));
  ASSERT_TRUE(d.ConvertToPower2());
  EXPECT_EQ(d.Width(), 128);
  EXPECT_EQ(d.Height(), 64);
  EXPECT_TRUE(d.IsPower2());
  EXPECT_EQ(d.GetPixel(99, 10), TColorIG(1, 2, 3));
  EXPECT_EQ(d.GetBits()[size_t(10) * 512 + 100 * 4], 0x40);
  TDibIG line;
  ASSERT_TRUE(line.Crea(4, 1, 24));
  EXPECT_FALSE(line.IsPower2());  // a side of 1 is not a power of two
  ASSERT_TRUE(line.ConvertToPower2());
  EXPECT_EQ(line.AHeight(), 2);
  TDibIG pal;
  ASSERT_TRUE(pal.Crea(3, 3, 8));
  EXPECT_FALSE(pal.ConvertToPower2());
}

TEST(DibGeometry, CropFlipAndMirror) {
  TDibIG d;
  ASSERT_TRUE(d.Crea(100, 50, 8));
  d.SetPixel(10, 10, 77);
  d.file_name = "x.png";
  ASSERT_TRUE(d.CropToRect({10, 10, 500, 20}));
  EXPECT_EQ(d.Width(), 90);
  EXPECT_EQ(d.Height(), -10);
  EXPECT_EQ(d.GetPixelIndex(0, 0), 77);
  EXPECT_STREQ(d.file_name.c_str(), "x.png");
  EXPECT_FALSE(d.CropToRect({95, 0, 200, 5}));  // nothing left: refused, image kept
  EXPECT_EQ(d.Width(), 90);

  TDibIG f;
  Numbered(f, 3, 2);
  f.FlipY();
  EXPECT_EQ(f.Height(), -2);
  EXPECT_EQ(Indices(f), "10 11 12|0 1 2");
  f.FlipX();
  EXPECT_EQ(Indices(f), "12 11 10|2 1 0");
  TDibIG bits;
  ASSERT_TRUE(bits.Crea(9, 1, 1));
  bits.SetPixel(0, 0, 1);
  bits.FlipX();  // below 8 bits: nothing
  EXPECT_EQ(bits.GetPixelIndex(0, 0), 1);
}

TEST(DibGeometry, BandsOfAHugeImage) {
  TDibIG d;
  int n = 0, rows = 0;
  // 5,000 bytes a row × 50,000 rows = 250,000,000 bytes: two bands.
  uint8_t** blocks = d.Crea_Con_Bandas(40000, 50000, 1, 2, nullptr, n, rows);
  ASSERT_NE(blocks, nullptr);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(rows, 25001);
  EXPECT_EQ(d.bands.Numero(), 2);
  EXPECT_EQ(d.bands[1].AHeight(), 24999);
  EXPECT_EQ(d.Width(), 40000);
  EXPECT_EQ(d.Height(), 50000);
  EXPECT_TRUE(d.Es_Ok(1));
  blocks[1][0] = 0x80;  // first pixel of the second band
  EXPECT_EQ(d.GetPixelIndex(0, 25001), 1);
  EXPECT_EQ(d.GetPixel(0, 25001), TColoresIG::White);
  EXPECT_EQ(d.GetPixel(0, 25000), TColoresIG::Black);
  delete[] blocks;
  d.SetAllPixels(TColoresIG::White);  // fills every band
  EXPECT_EQ(d.GetPixelIndex(39999, 0), 1);
  EXPECT_EQ(d.GetPixelIndex(39999, 49999), 1);
  EXPECT_EQ(d.Crea_Con_Bandas(10, 10, 8, 0, nullptr, n, rows), nullptr);  // not empty
  TDibIG e;
  EXPECT_EQ(e.Crea_Con_Bandas(INT_MAX, 3, 32, 0, nullptr, n, rows), nullptr);
}

// Sizes and rectangles at the ends of the int range give false, never a
// write outside the pixels (ASan watches).
TEST(DibGeometry, HostileSizesAndRectangles) {
  TDibIG d;
  ASSERT_TRUE(d.Crea(4, 4, 32));
  TDibIG src;
  ASSERT_TRUE(src.Crea(4, 4, 32));
  const TRectIG rects[] = {{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, {0, 0, INT_MAX, 2},  {INT_MIN, 0, 2, 2},
                           {0, INT_MAX - 1, 2, INT_MAX},         {2, 2, 1, 1},        {0, 0, 4, INT_MIN}};
  for (const TRectIG& r : rects) {
    TDibIG out;
    EXPECT_FALSE(d.StretchDIBits(r, {0, 0, 4, 4}, src));
    EXPECT_FALSE(d.StretchDIBits({0, 0, 4, 4}, r, src));
    EXPECT_FALSE(d.CopiaBits(r, {0, 0}, src));
    if (d.Copia_Trozo(out, r)) {
      EXPECT_EQ(out.GetPixel(0, 0), TColoresIG::Black);  // a small rectangle far outside reads black
    }
    src.Genera_SubTdib_dir({0, 0, 2, 2}, r, out, false, nullptr);  // any size it makes stays in bounds
    src.Genera_SubTdib_dir(r, {0, 0, 4, 4}, out, false, nullptr);
  }
  EXPECT_FALSE(d.CopiaBits({0, 0, 2, 2}, {INT_MAX - 1, 0}, src));
  EXPECT_TRUE(d.CropToRect({INT_MIN, INT_MIN, INT_MAX, INT_MAX}));  // limited to the whole image
  EXPECT_EQ(d.Width(), 4);
  TStringErr_i err;
  EXPECT_FALSE(d.Resize(INT_MAX, INT_MAX, err, true, true));
  EXPECT_FALSE(d.Resize(-5, 3, err, false, true));
  EXPECT_FALSE(d.Resize(3, INT_MIN, err, false, true));
  EXPECT_EQ(d.Width(), 4);
  EXPECT_FALSE(d.SetLineSizeBytes(INT_MAX));
  EXPECT_FALSE(d.SetLineSizeBytes(-4));
  TDibIG e;
  EXPECT_FALSE(e.Crea_Info2(INT_MAX, 2, 32, 0, nullptr, true));
  EXPECT_FALSE(e.Crea_Info2(2, 2, 8, 300, nullptr, true));
  uint8_t block[64] = {};
  EXPECT_FALSE(e.Crea3(2, 70000, 8, 0, nullptr, block, INT_MAX / 2, false));
  EXPECT_FALSE(e.Crea3(2, 2, 8, 0, nullptr, nullptr, 4, false));
  EXPECT_TRUE(e.Es_Vacio(15));
}

TEST(DibGeometry, ShiftOfANativeBitmap) {
  TDibIG d;
  d.native = true;
  ASSERT_TRUE(d.Crea(4, -3, 8));
  for (int i = 0; i < 12; ++i) d.GetBits()[i] = uint8_t(i + 1);
  d.Desplaza(1, 1);  // 5 bytes towards the end
  EXPECT_EQ(Indices(d), "1 2 3 4|5 1 2 3|4 5 6 7");
  d.Desplaza(0, -1);
  EXPECT_EQ(Indices(d), "5 1 2 3|4 5 6 7|4 5 6 7");
  d.Desplaza(INT_MAX, INT_MAX);  // past the image: nothing
  d.Desplaza(-4, -2);
  EXPECT_EQ(Indices(d), "5 1 2 3|4 5 6 7|4 5 6 7");
  TDibIG plain;
  Numbered(plain, 2, 2);
  plain.Desplaza(1, 0);
  EXPECT_EQ(Indices(plain), "0 1|10 11");
}

}  // namespace

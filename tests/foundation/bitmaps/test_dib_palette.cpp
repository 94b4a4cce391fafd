#include <gtest/gtest.h>

#include <vector>

#include "foundation/bitmaps/dib.h"

namespace {

TEST(DibPalette, GreyPalettes) {
  struct Case {
    int bpp, n;
    std::vector<uint32_t> some;  // the first entries, then the last
  } cases[] = {
      {1, 2, {0x000000u, 0xFFFFFFu}},
      {4, 16, {0x000000u, 0x101010u, 0xF0F0F0u}},
      {8, 4, {0x000000u, 0x404040u, 0xC0C0C0u}},
      {8, 256, {0x000000u, 0x010101u, 0xFFFFFFu}},
  };
  const unsigned colours[16] = {0x123456, 0x123456, 0x123456, 0x123456, 0x123456, 0x123456,
                                0x123456, 0x123456, 0x123456, 0x123456, 0x123456, 0x123456,
                                0x123456, 0x123456, 0x123456, 0x123456};
  for (const Case& c : cases) {
    TDibIG d;
    std::vector<unsigned> pal(size_t(c.n), 0x123456);
    ASSERT_TRUE(d.Crea(2, 2, c.bpp, c.n, pal.data()));
    d.Crea_Paleta_Grises();
    const uint32_t* p = d.GetPallete();
    EXPECT_EQ(p[0], c.some[0]) << c.n;
    if (c.some.size() == 3) {
      EXPECT_EQ(p[1], c.some[1]) << c.n;
    }
    EXPECT_EQ(p[c.n - 1], c.some.back()) << c.n;
  }
  TDibIG three;
  ASSERT_TRUE(three.Crea(2, 2, 8, 3, colours));
  three.Crea_Paleta_Grises();
  EXPECT_EQ(three.GetPallete()[2], 0x123456u);  // 3 entries: left alone
}

TEST(DibPalette, BlackIsGuaranteed) {
  std::vector<unsigned> full(256, 0x00808080u);
  TDibIG d;
  ASSERT_TRUE(d.Crea(2, 2, 8, 256, full.data()));
  d.Verifica_Paleta_Negro();
  EXPECT_EQ(d.GetPallete()[255], 0u);
  EXPECT_EQ(d.GetPallete()[254], 0x00808080u);

  TDibIG part;
  ASSERT_TRUE(part.Crea(2, 2, 8, 200, full.data()));
  part.Verifica_Paleta_Negro();
  ASSERT_EQ(part.GetNumColorsPallete(), 201);
  EXPECT_EQ(part.GetPallete()[200], 0u);
  part.Verifica_Paleta_Negro();  // black now present: nothing more
  EXPECT_EQ(part.GetNumColorsPallete(), 201);
}

// A 24-bit image of n distinct colours (never black) in one row.
void Distinct(TDibIG& d, int n) {
  ASSERT_TRUE(d.Crea(n, 2, 24, 321));
  for (int x = 0; x < n; ++x) {
    d.SetPixel(x, 0, TColorIG(x + 1, 7, 9), 0);
    d.SetPixel(x, 1, TColorIG(x + 1, 7, 9), 0);
  }
}

TEST(DibPalette, ExactReductionUpTo254Colours) {
  TDibIG ok, out;
  Distinct(ok, 254);
  ASSERT_TRUE(ok.ConvertDIB_a_Paleta(out));
  ASSERT_EQ(out.Bits_Per_Pixel(), 8);
  for (int x = 0; x < 254; x += 31) {
    EXPECT_EQ(out.GetPixelIndex(x, 1), x + 1);
    EXPECT_EQ(out.GetPixel(x, 1), ok.GetPixel(x, 1));
  }
  TDibIG many, out2;
  Distinct(many, 255);
  EXPECT_FALSE(many.ConvertDIB_a_Paleta(out2));

  TDibIG wr;
  ASSERT_TRUE(wr.Crea(3, 1, 32, 321));
  wr.SetPixel(0, 0, TColoresIG::White, 255);
  wr.SetPixel(1, 0, TColorIG(255, 0, 0), 255);
  wr.SetPixel(2, 0, TColoresIG::White, 255);
  TDibIG p;
  ASSERT_TRUE(wr.ConvertDIB_a_Paleta(p));
  EXPECT_EQ(p.GetPallete()[0], 0u);
  EXPECT_EQ(p.GetPallete()[1], 0x00FFFFFFu);
  EXPECT_EQ(p.GetPallete()[2], 0x00FF0000u);  // red, blue first
  EXPECT_EQ(p.GetPallete()[3], 0u);
  EXPECT_EQ(p.GetPixelIndex(0, 0), 1);
  EXPECT_EQ(p.GetPixelIndex(1, 0), 2);
  EXPECT_EQ(p.GetPixelIndex(2, 0), 1);
}

TEST(DibPalette, MappingToAGivenPalette) {
  // black, white, red (entries blue first).
  const unsigned pal[3] = {0x00000000u, 0x00FFFFFFu, 0x00FF0000u};
  TDibIG d;
  ASSERT_TRUE(d.Crea(4, 1, 24, 321));
  d.SetPixel(0, 0, TColorIG(0, 255, 0), 0);    // green: black 255, white 510, red 510
  d.SetPixel(1, 0, TColorIG(250, 10, 10), 0);  // near red
  d.SetPixel(2, 0, TColorIG(250, 10, 10), 0);  // the same: previous index
  d.SetPixel(3, 0, TColorIG(200, 200, 200), 0);
  d.file_name = "m.png";
  ASSERT_TRUE(d.ConvertDIB_a_Paleta(8, 3, pal, nullptr));
  ASSERT_EQ(d.Bits_Per_Pixel(), 8);
  EXPECT_EQ(d.GetPixelIndex(0, 0), 0);
  EXPECT_EQ(d.GetPixelIndex(1, 0), 2);
  EXPECT_EQ(d.GetPixelIndex(2, 0), 2);
  EXPECT_EQ(d.GetPixelIndex(3, 0), 1);
  EXPECT_STREQ(d.file_name.c_str(), "m.png");

  // An 8-bit image of the same size takes the new palette, not its old one.
  const unsigned two[2] = {0x00FFFFFFu, 0x00000000u};
  TDibIG g;
  ASSERT_TRUE(g.Crea(2, 1, 8));
  g.SetPixel(0, 0, 255);
  ASSERT_TRUE(g.ConvertDIB_a_Paleta(8, 2, two, nullptr));
  EXPECT_EQ(g.GetNumColorsPallete(), 2);
  EXPECT_EQ(g.GetPixelIndex(0, 0), 0);
  EXPECT_EQ(g.GetPixelIndex(1, 0), 1);
  EXPECT_FALSE(TDibIG().ConvertDIB_a_Paleta(8, 2, two, nullptr));
}

TEST(DibPalette, MatrixRemembersAnswers) {
  TMatrizDibPaleta m;
  ASSERT_TRUE(m.Es_Ok());
  const TColorIG green(0x0000FF00u);  // palette byte order
  EXPECT_EQ(m.IndexColorPal(green), -1);
  m.SetIndexColorPal(TColorIG(0x7F00FF00u), 1);  // only the low 24 bits select
  EXPECT_EQ(m.IndexColorPal(green), 1);
  const unsigned pal[3] = {0x00000000u, 0x00FFFFFFu, 0x00FF0000u};
  TDibIG d;
  ASSERT_TRUE(d.Crea(2, 1, 24, 321));
  d.SetPixel(0, 0, TColorIG(0, 255, 0), 0);
  d.SetPixel(1, 0, TColorIG(255, 0, 0), 0);
  ASSERT_TRUE(d.ConvertDIB_a_Paleta(8, 3, pal, &m));
  EXPECT_EQ(d.GetPixelIndex(0, 0), 1);  // the matrix's answer, not the nearest entry
  EXPECT_EQ(d.GetPixelIndex(1, 0), 2);
  EXPECT_EQ(m.IndexColorPal(TColorIG(0x00FF0000u)), 2);  // learnt
}

TEST(DibPalette, GreyLevels) {
  TDibIG d;
  ASSERT_TRUE(d.Crea(2, 1, 32, 321));
  uint8_t* b = d.GetBits();
  const uint8_t px[8] = {100, 200, 50, 77, 255, 255, 255, 0};
  std::copy(px, px + 8, b);
  TDibIG copy;
  ASSERT_TRUE(d.ConvertDIB_Grises(copy));
  const int quick = (11 * 100 + 16 * 200 + 5 * 50) / 32;
  EXPECT_EQ(copy.GetBits()[0], quick);
  EXPECT_EQ(copy.GetBits()[2], quick);
  EXPECT_EQ(copy.GetBits()[3], 77);
  ASSERT_TRUE(d.ConvertDIB_Grises());
  const int fine = int(100 * 0.3) + int(200 * 0.59) + int(50 * 0.11);
  EXPECT_EQ(b[0], fine);
  EXPECT_EQ(b[1], fine);
  EXPECT_EQ(b[3], 77);
  EXPECT_EQ(b[4], 254);  // 76 + 150 + 28: each product truncated

  TDibIG c;
  ASSERT_TRUE(c.Crea(3, -2, 24, 321));
  c.SetPixel(2, 1, TColorIG(100, 200, 50), 0);
  ASSERT_TRUE(c.ConvertDIB_Grises());
  ASSERT_EQ(c.Bits_Per_Pixel(), 8);
  EXPECT_EQ(c.Height(), -2);
  EXPECT_EQ(c.GetPixelIndex(2, 1), quick);
  EXPECT_EQ(c.GetPixel(2, 1), TColorIG(quick, quick, quick));

  TDibIG w;
  ASSERT_TRUE(w.Crea(2, 1, 16));
  w.SetPixel(0, 0, TColorIG(248, 248, 248), -1);
  w.CreaAlphaBuffer();
  w.alpha_plane[0] = 9;
  TDibIG wg;
  ASSERT_TRUE(w.ConvertDIB_Grises(wg));
  EXPECT_EQ(wg.Bits_Per_Pixel(), 16);
  ASSERT_NE(wg.alpha_plane, nullptr);
  EXPECT_EQ(wg.alpha_plane[0], 9);

  TDibIG svg;
  ASSERT_TRUE(svg.Crea(1, 1, 24));
  svg.file_name = "a.svg";
  TDibIG o;
  EXPECT_FALSE(svg.ConvertDIB_Grises(o));
}

TEST(DibPalette, AllPixelsOneColour) {
  TColorIG c;
  EXPECT_FALSE(TDibIG().GetAllPixelsColor(c));
  TDibIG one;
  ASSERT_TRUE(one.Crea(1, 1, 24, 321));
  one.SetPixel(0, 0, TColorIG(4, 5, 6), 0);
  ASSERT_TRUE(one.GetAllPixelsColor(c));
  EXPECT_EQ(c, TColorIG(4, 5, 6));
  TDibIG two;
  ASSERT_TRUE(two.Crea(3, 3, 8));
  EXPECT_TRUE(two.GetAllPixelsColor(c));
  two.SetPixel(2, 2, 1);
  EXPECT_FALSE(two.GetAllPixelsColor(c));
}

}  // namespace

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "foundation/bitmaps/dib.h"
#include "platform/bytes.h"

namespace {

uint16_t Word(const TDibIG& d, int x, int y) {
  const uint8_t* p = d.GetBits() + size_t(y) * TDibIG::ScanBytes(d.Width(), 16) + 2 * x;
  return platform::LoadLE16(p);
}
void SetWord(TDibIG& d, int x, int y, uint16_t v) { d.SetPixel(x, y, int(v)); }
const uint8_t* Px(const TDibIG& d, int x, int y) {
  return d.GetBits() + size_t(y) * d.LineSizeBytes() + size_t(x) * (d.Bits_Per_Pixel() / 8);
}
std::vector<uint8_t> PixelBytes(const TDibIG& d, int x, int y) {
  const uint8_t* p = Px(d, x, y);
  return std::vector<uint8_t>(p, p + d.Bits_Per_Pixel() / 8);
}

// 16-bit words widened to 24 bits: bytes low field, middle, high.
TEST(DibFormats, SixteenBitsWidenWithoutRepeatingHighBits) {
  struct Case {
    uint16_t word;
    int format;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {0xFFFF, 565, {248, 252, 248}}, {0xF800, 565, {0, 0, 248}},   {0x7C00, 565, {0, 128, 120}},
      {0x001F, 565, {248, 0, 0}},     {0x07E0, -1, {0, 252, 0}},    {0xF800, 555, {0, 0, 240}},
      {0x7C00, 555, {0, 0, 248}},     {0x7FFF, 555, {248, 248, 248}}, {0x0000, 565, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    TDibIG d;
    ASSERT_TRUE(d.Crea(3, 2, 16));
    SetWord(d, 2, 1, c.word);
    d.ConvertDIB_16_24(c.format);
    ASSERT_EQ(d.Bits_Per_Pixel(), 24);
    EXPECT_EQ(PixelBytes(d, 2, 1), c.bytes) << std::hex << c.word << " " << std::dec << c.format;
    EXPECT_FALSE(d.bgr);
  }
}

// 24 and 32 bits packed to 16: byte 0 to the low field, whatever the order.
TEST(DibFormats, PackingTo16Bits) {
  struct Case {
    uint8_t b0, b1, b2;
    int format;
    uint16_t word;
  } cases[] = {
      {255, 255, 255, -1, 0xFFFF}, {255, 255, 255, 555, 0x7FFF}, {8, 4, 8, 565, 0x0821},
      {8, 4, 8, 555, 0x0401},      {255, 0, 0, -1, 0x001F},      {0, 0, 255, 555, 0x7C00},
  };
  for (const Case& c : cases) {
    for (int depth : {24, 32}) {
      TDibIG d;
      ASSERT_TRUE(d.Crea(1, 1, depth, 321));
      uint8_t* p = d.GetBits();
      p[0] = c.b0;
      p[1] = c.b1;
      p[2] = c.b2;
      if (depth == 24) d.ConvertDIB_Bits(16, c.format);
      else d.ConvertDIB_32_16(c.format, nullptr);
      ASSERT_EQ(d.Bits_Per_Pixel(), 16);
      EXPECT_EQ(Word(d, 0, 0), c.word) << depth << " " << c.format;
    }
  }
  uint16_t row[2];
  const uint8_t src[6] = {255, 255, 255, 8, 4, 8};
  EXPECT_EQ(ConvierteFila_24_16(row, src, 2), 2);
  EXPECT_EQ(row[0], 0xFFFF);
  EXPECT_EQ(row[1], 0x0821);
  uint8_t out[4] = {9, 9, 9, 9};
  EXPECT_FALSE(ConvertBBP_Linea(src, out, 2, 32, 16));
  EXPECT_EQ(out[0], 9);
  EXPECT_TRUE(ConvertBBP_Linea(src, out, 2, 24, 16));
  EXPECT_EQ(platform::LoadLE16(out), 0x7FFF);
  EXPECT_EQ(platform::LoadLE16(out + 2), 0x0401);
}

// Every 5-6-5 word survives 16 → 32 → 16 and 16 → 24 → 16.
TEST(DibFormats, EverySixteenBitWordRoundTrips) {
  for (int via : {24, 32}) {
    TDibIG d;
    ASSERT_TRUE(d.Crea(256, -256, 16));
    for (int i = 0; i < 65536; ++i) SetWord(d, i % 256, i / 256, uint16_t(i));
    d.ConvertDIB_Bits(via, -1);
    ASSERT_EQ(d.Bits_Per_Pixel(), via);
    if (via == 32) {
      EXPECT_EQ(PixelBytes(d, 255, 255), (std::vector<uint8_t>{248, 252, 248, 255}));
    }
    d.ConvertDIB_Bits(16, -1);
    ASSERT_EQ(d.Bits_Per_Pixel(), 16);
    EXPECT_EQ(d.Height(), -256);
    int bad = 0;
    for (int i = 0; i < 65536; ++i) bad += Word(d, i % 256, i / 256) != i;
    EXPECT_EQ(bad, 0) << "via " << via;
  }
}

TEST(DibFormats, TrueColourRoundTripsAreExact) {
  TDibIG d;
  ASSERT_TRUE(d.Crea(5, 3, 24, 321));
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) d.SetPixel(x, y, TColorIG(x * 50, y * 90, x * y * 17), 0);
  TDibIG orig;
  ASSERT_TRUE(orig.Asigna(d));
  d.ConvertDIB_Bits(32, -1);
  EXPECT_EQ(d.Bits_Per_Pixel(), 32);
  EXPECT_TRUE(d.bgr);
  EXPECT_EQ(Px(d, 4, 2)[3], 255);
  d.ConvertDIB_Bits(24, -1);
  ASSERT_EQ(d.Bits_Per_Pixel(), 24);
  EXPECT_EQ(std::memcmp(d.GetBits(), orig.GetBits(), size_t(d.BitsSize())), 0);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(d.GetPixel(x, y), orig.GetPixel(x, y));
}

TEST(DibFormats, FiveSixFiveToFiveFiveFiveKeepsThePadding) {
  TDibIG d;
  ASSERT_TRUE(d.Crea(3, 2, 16));
  ASSERT_EQ(d.LineSizeBytes(), 8);
  const uint16_t words[6] = {0xFFFF, 0xF800, 0x07E0, 0x001F, 0x1234, 0x8421};
  for (int i = 0; i < 6; ++i) SetWord(d, i % 3, i / 3, words[i]);
  d.GetBits()[6] = d.GetBits()[7] = d.GetBits()[14] = d.GetBits()[15] = 0xAB;
  d.ConvertDIB_Bits(16, 555);
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(Word(d, i % 3, i / 3), uint16_t((words[i] & 0xFFC0) >> 1 | (words[i] & 0x1F))) << i;
  EXPECT_EQ(d.GetBits()[6], 0xAB);
  EXPECT_EQ(d.GetBits()[15], 0xAB);
}

TEST(DibFormats, DispatcherReachesEveryDepthOrLeavesTheBitmap) {
  const unsigned pal[2] = {0x00102030u, 0x00A0B0C0u};
  for (int from : {1, 4, 8, 16, 24, 32})
    for (int to : {1, 4, 8, 16, 24, 32}) {
      TDibIG d;
      ASSERT_TRUE(d.Crea(7, -3, from, 2, from <= 8 ? pal : nullptr));
      d.file_name = "a.bmp";
      d.ConvertDIB_Bits(to, -1);
      const int expected = to >= 16 ? to : from;
      EXPECT_EQ(d.Bits_Per_Pixel(), expected) << from << "->" << to;
      EXPECT_EQ(d.Width(), 7);
      EXPECT_EQ(d.Height(), -3);
    }
  TDibIG p;
  ASSERT_TRUE(p.Crea(2, 1, 8, 2, pal));
  p.SetPixel(1, 0, 1);
  p.file_name = "p.bmp";
  TDibIG q;
  ASSERT_TRUE(q.Asigna(p));
  p.ConvertDIB_Bits(24, -1);
  EXPECT_EQ(PixelBytes(p, 1, 0), (std::vector<uint8_t>{0xC0, 0xB0, 0xA0}));  // entry bytes as stored
  EXPECT_STREQ(p.file_name.c_str(), "p.bmp");
  q.ConvertDIB_Bits(16, -1);
  TColorIG c(0x00A0B0C0u);
  c.Invierte_Rojo_Azul();
  EXPECT_EQ(Word(q, 1, 0), c.Col16bits());
  EXPECT_STREQ(q.file_name.c_str(), "p.bmp");
}

TEST(DibFormats, PaletteDepthsGiveTheSameThirtyTwoBitPixels) {
  std::vector<unsigned> pal(16);
  for (int i = 0; i < 16; ++i) pal[size_t(i)] = unsigned(i * 0x00030507);
  TDibIG a, b;
  ASSERT_TRUE(a.Crea(5, 2, 8, 16, pal.data()));
  ASSERT_TRUE(b.Crea(5, 2, 4, 16, pal.data()));
  for (int i = 0; i < 10; ++i) {
    a.SetPixel(i % 5, i / 5, 15 - i);
    b.SetPixel(i % 5, i / 5, 15 - i);
  }
  a.ConvertDIB_Bits(32, -1);
  b.ConvertDIB_Bits(32, -1);
  ASSERT_EQ(a.Bits_Per_Pixel(), 32);
  ASSERT_EQ(b.Bits_Per_Pixel(), 32);
  EXPECT_EQ(std::memcmp(a.GetBits(), b.GetBits(), size_t(a.BitsSize())), 0);
  EXPECT_EQ(PixelBytes(a, 0, 0), (std::vector<uint8_t>{0x69, 0x4B, 0x2D, 0xFF}));  // 15 × 0x030507, blue first
  EXPECT_EQ(a.GetPixel(0, 0), TColorIG(0x2D, 0x4B, 0x69));
}

// Through 16 bits and back a picture keeps its colours in either channel
// order: the words hold byte 0 in the low field, and say so.
TEST(DibFormats, SixteenBitsKeepTheChannelOrder) {
  for (const int order : {123, 321})
    for (const int depth : {24, 32}) {
      TDibIG d;
      ASSERT_TRUE(d.Crea(2, 1, depth, order));
      d.SetPixel(0, 0, TColorIG(248, 0, 0), 255);
      d.SetPixel(1, 0, TColorIG(0, 128, 8), 255);
      d.ConvertDIB_Bits(16, -1);
      ASSERT_EQ(d.Bits_Per_Pixel(), 16);
      EXPECT_EQ(d.GetPixel(0, 0), TColorIG(248, 0, 0)) << order << " " << depth;
      d.ConvertDIB_Bits(depth, -1);
      ASSERT_EQ(d.Bits_Per_Pixel(), depth);
      EXPECT_EQ(d.GetPixel(0, 0), TColorIG(248, 0, 0)) << order << " " << depth;
      EXPECT_EQ(d.GetPixel(1, 0), TColorIG(0, 128, 8)) << order << " " << depth;
    }
}

TEST(DibFormats, SixteenToThirtyTwoUndoesThePlane) {
  TDibIG d;
  ASSERT_TRUE(d.Crea(2, 1, 16));
  SetWord(d, 0, 0, 0x001F);
  SetWord(d, 1, 0, 0xFFFF);
  d.CreaAlphaBuffer();
  ASSERT_EQ(d.AlphaBytes(), 2);
  d.alpha_plane[0] = 127;
  d.file_name = "k.png";
  d.ConvertDIB_16_32(-1);
  ASSERT_EQ(d.Bits_Per_Pixel(), 32);
  EXPECT_EQ(PixelBytes(d, 0, 0), (std::vector<uint8_t>{240, 0, 0, 128}));  // 248 × 256 / 128 = 496 → 240
  EXPECT_EQ(PixelBytes(d, 1, 0), (std::vector<uint8_t>{248, 252, 248, 255}));
  EXPECT_EQ(d.alpha_plane, nullptr);
  EXPECT_STREQ(d.file_name.c_str(), "k.png");
}

TEST(DibFormats, ConvertingCopiesLeaveTheSource) {
  TDibIG s;
  ASSERT_TRUE(s.Crea(3, 2, 24, 321));
  s.SetAllPixels(TColorIG(1, 2, 3));
  TDibIG d;
  s.ConvertDIB_Bits(32, d);
  EXPECT_EQ(s.Bits_Per_Pixel(), 24);
  ASSERT_EQ(d.Bits_Per_Pixel(), 32);
  EXPECT_EQ(d.GetPixel(2, 1), TColorIG(1, 2, 3));

  TDibIG w;
  ASSERT_TRUE(w.Crea(3, 2, 16));
  SetWord(w, 2, 1, 0xFFFF);
  TDibIG big;
  ASSERT_TRUE(big.Crea(1, 1, 32));  // a dst of another size is made anew, not overrun
  w.ConvertDIB_Bits(32, big);
  ASSERT_EQ(big.Width(), 3);
  EXPECT_EQ(PixelBytes(big, 2, 1), (std::vector<uint8_t>{248, 252, 248, 0}));
  EXPECT_EQ(w.Bits_Per_Pixel(), 16);

  uint16_t src[3] = {0x001F, 0x07E0, 0xF800};
  uint32_t out[3] = {1, 1, 1};
  ConvertDIB_16_32b_c(1, src, out);
  EXPECT_EQ(out[0], 0x0000F8u);
  EXPECT_EQ(out[1], 1u);
  ConvertDIB_16_32b_c(3, src, out);
  EXPECT_EQ(out[1], 0x00FC00u);
  EXPECT_EQ(out[2], 0xF80000u);
}

TEST(DibFormats, ThirtyTwoToTwentyFourOnABackground) {
  TDibIG d;
  ASSERT_TRUE(d.Crea(2, 1, 32, 321));
  uint8_t* p = d.GetBits();
  const uint8_t px[8] = {255, 255, 255, 255, 200, 100, 0, 0};
  std::memcpy(p, px, 8);
  TColorIG black(0, 0, 0), bg(10, 20, 30);
  TDibIG e;
  ASSERT_TRUE(e.Asigna(d));
  d.ConvertDIB_32_24(&black);
  ASSERT_EQ(d.Bits_Per_Pixel(), 24);
  EXPECT_EQ(PixelBytes(d, 0, 0), (std::vector<uint8_t>{254, 254, 254}));
  EXPECT_EQ(PixelBytes(d, 1, 0), (std::vector<uint8_t>{0, 0, 0}));
  EXPECT_TRUE(d.bgr);
  e.ConvertDIB_32_24(&bg);
  EXPECT_EQ(PixelBytes(e, 1, 0), (std::vector<uint8_t>{30, 20, 10}));  // blue, green, red of the background
  // A red-first picture takes the background red first.
  TDibIG r;
  ASSERT_TRUE(r.Crea(1, 1, 32, 123));
  r.SetPixel(0, 0, TColorIG(200, 100, 0), 0);
  r.ConvertDIB_32_24(&bg);
  EXPECT_EQ(r.GetPixel(0, 0), bg);
}

TEST(DibFormats, FortyEightBitsReverseTheChannels) {
  TDibIG d;
  ASSERT_TRUE(d.Crea(1, 1, 48));
  const uint8_t px[6] = {0x11, 0xAA, 0x22, 0xBB, 0x33, 0xCC};
  std::memcpy(d.GetBits(), px, 6);
  d.ConvertDIB_48_24();
  ASSERT_EQ(d.Bits_Per_Pixel(), 24);
  EXPECT_EQ(PixelBytes(d, 0, 0), (std::vector<uint8_t>{0xCC, 0xBB, 0xAA}));
}

TEST(DibFormats, ChannelOrder) {
  TDibIG d;
  ASSERT_TRUE(d.Crea(2, 1, 24, 0));
  d.bgr = true;
  EXPECT_EQ(d.GetNumColorsPallete(), 321);
  d.bgr = false;
  EXPECT_EQ(d.GetNumColorsPallete(), 123);
  d.SetPixel(0, 0, TColorIG(1, 2, 3), 0);
  d.SetRGBOrder_b(true);
  d.SetRGBOrder_b(true);
  EXPECT_EQ(PixelBytes(d, 0, 0), (std::vector<uint8_t>{3, 2, 1}));
  EXPECT_EQ(d.GetPixel(0, 0), TColorIG(1, 2, 3));
  EXPECT_EQ(d.GetPixelFormat(), 888);
  TDibIG w;
  ASSERT_TRUE(w.Crea(1, 1, 16));
  EXPECT_EQ(w.GetPixelFormat(), 565);
  TDibIG p;
  ASSERT_TRUE(p.Crea(2, 1, 8, 4));
  p.SetColorIndex(3, TColorIG(10, 20, 30));
  EXPECT_EQ(p.GetPallete()[3], 0x000A141Eu);
  p.SetColorIndex(4, TColorIG(1, 1, 1));  // past the palette: ignored
}

TEST(DibFormats, RowLengthOverride) {
  const unsigned pal[2] = {0x000000FFu, 0x0000FF00u};
  TDibIG d;
  ASSERT_TRUE(d.Crea(3, 2, 8, 2, pal));
  d.SetPixel(2, 1, 1);
  EXPECT_FALSE(d.SetLineSizeBytes(2));  // rows would overlap
  ASSERT_TRUE(d.SetLineSizeBytes(12));
  EXPECT_EQ(d.LineSizeBytes(), 12);
  EXPECT_EQ(d.GetPallete()[1], 0x0000FF00u);  // palette kept
  EXPECT_TRUE(d.SetPixel(2, 1, 1));
  EXPECT_EQ(d.GetBits()[12 + 2], 1);
  TDibIG c;
  ASSERT_TRUE(c.Crea(2, 2, 24, 321));
  c.SetPixel(1, 1, TColorIG(5, 6, 7), 0);
  ASSERT_TRUE(c.SetLineSizeBytes(16));
  EXPECT_TRUE(c.bgr);
  EXPECT_EQ(c.GetBits()[16 + 3], 7);  // row 1 now starts at byte 16, blue first
  EXPECT_EQ(c.GetBits()[16 + 5], 5);
  EXPECT_TRUE(c.SetPixel(1, 1, TColorIG(9, 9, 9), 0));
  EXPECT_EQ(c.GetBits()[16 + 3], 9);
}

TEST(DibFormats, EmptyAndWrongDepthsAreLeftAlone) {
  TDibIG e;
  for (int to : {1, 8, 16, 24, 32}) e.ConvertDIB_Bits(to, -1);
  e.ConvertDIB_16_24(-1);
  e.ConvertDIB_32_24(nullptr);
  e.ConvertDIB_48_24();
  e.ConvierteDIB_Pal_32(255);
  EXPECT_TRUE(e.Es_Vacio(15));
  TDibIG d;
  ASSERT_TRUE(d.Crea(2, 2, 24));
  d.ConvertDIB_16_32(-1);
  d.ConvertDIB_32_16(-1, nullptr);
  d.ConvertDIB_Bits(8, -1);
  EXPECT_EQ(d.Bits_Per_Pixel(), 24);
  TDibIG out;
  d.ConvierteDIB_Pal_24o16(out, 24, -1);
  EXPECT_TRUE(out.Es_Vacio(1));
}

}  // namespace

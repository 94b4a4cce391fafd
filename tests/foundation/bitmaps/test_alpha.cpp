#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "foundation/bitmaps/dib.h"
#include "foundation/bitmaps/exif.h"
#include "foundation/bitmaps/visorgrandes.h"
#include "platform/bytes.h"
#include "platform/gdi/gdiobjects.h"
#include "platform/gdi/icon.h"

namespace alpha_test {

using Bytes = std::vector<uint8_t>;

// A w × |h| 32-bit bitmap, blue first, holding the pixel bytes as given.
void Make32(TDibIG& d, int w, int h, const Bytes& px) {
  ASSERT_TRUE(d.Crea(w, h, 32, 321));
  ASSERT_EQ(px.size(), size_t(d.BitsSize()));
  std::copy(px.begin(), px.end(), d.GetBits());
}

// The n bytes of pixel i of a bitmap without row padding.
Bytes Px(const TDibIG& d, int i, int n = 4) {
  const uint8_t* p = d.GetBits() + size_t(i) * n;
  return Bytes(p, p + n);
}

TEST(DibAlpha, TransparentColourWithTolerance) {
  // Key red 200, green 100, blue 50: in the pixel bytes blue comes first.
  struct Case {
    Bytes in, out;
  } cases[] = {
      {{50, 100, 200, 7}, {255, 255, 255, 0}},   // the key: transparent white
      {{50, 100, 210, 7}, {255, 255, 255, 0}},   // 10 off in one channel
      {{50, 100, 211, 7}, {50, 100, 211, 255}},  // 11 off: opaque
      {{40, 90, 190, 0}, {255, 255, 255, 0}},
  };
  for (const Case& c : cases) {
    TDibIG d;
    Make32(d, 1, 1, c.in);
    TDibIG::TParansTransparentColor params;
    params.color = TColorIG(200, 100, 50);
    params.tolerancia = 10;
    d.SetTransparentColor(params);
    EXPECT_EQ(Px(d, 0), c.out) << int(c.in[2]);
  }
  // A 24-bit picture turns 32-bit first; tolerance 0 is exact.
  TDibIG rgb;
  ASSERT_TRUE(rgb.Crea(2, 1, 24, 321));
  const Bytes px24 = {50, 100, 200, 50, 100, 201, 0, 0};
  std::copy(px24.begin(), px24.end(), rgb.GetBits());
  TDibIG::TParansTransparentColor exact;
  exact.color = TColorIG(200, 100, 50);
  rgb.SetTransparentColor(exact);
  ASSERT_EQ(rgb.Bits_Per_Pixel(), 32);
  EXPECT_EQ(Px(rgb, 0), (Bytes{255, 255, 255, 0}));
  EXPECT_EQ(Px(rgb, 1), (Bytes{50, 100, 201, 255}));
  // A 16-bit bitmap with its own plane is left alone.
  TDibIG planar;
  ASSERT_TRUE(planar.Crea(2, 1, 16));
  planar.CreaAlphaBuffer();
  planar.SetTransparentColor(exact);
  EXPECT_EQ(planar.Bits_Per_Pixel(), 16);
}

TEST(DibAlpha, KeyColourOfTheLastStoredPixel) {
  // Bottom-up 3 × 2, 24 bits: the last stored row is the top of the picture,
  // and its last pixel (blue) is the key.
  TDibIG d;
  ASSERT_TRUE(d.Crea(3, 2, 24, 321));
  d.SetPixel(0, 0, TColorIG(0, 0, 255), -1);  // bottom row
  d.SetPixel(1, 0, TColorIG(9, 9, 9), -1);
  d.SetPixel(2, 1, TColorIG(0, 0, 255), -1);  // top right: the key
  d.SetPixel(0, 1, TColorIG(1, 2, 3), -1);
  ASSERT_TRUE(d.Crea_Alphas_RightBottom(-1));
  ASSERT_EQ(d.Bits_Per_Pixel(), 32);
  ASSERT_LT(d.Height(), 0);  // top-down now
  const int line = d.LineSizeBytes();
  auto alpha = [&](int x, int y) { return d.GetBits()[y * line + 4 * x + 3]; };
  EXPECT_EQ(alpha(2, 0), 0);    // the key, now in the top row
  EXPECT_EQ(alpha(0, 0), 255);
  EXPECT_EQ(alpha(0, 1), 0);    // the same blue at the bottom
  EXPECT_EQ(alpha(1, 1), 255);

  // Refusals change nothing.
  TDibIG wide;
  ASSERT_TRUE(wide.Crea(100, 2, 24, 321));
  EXPECT_FALSE(wide.Crea_Alphas_RightBottom(64));
  EXPECT_EQ(wide.Bits_Per_Pixel(), 24);
  EXPECT_EQ(wide.Height(), 2);
  TDibIG withAlpha;
  ASSERT_TRUE(withAlpha.Crea(2, 2, 32, 321));
  EXPECT_FALSE(withAlpha.Crea_Alphas_RightBottom(-1));
  TDibIG vector;
  ASSERT_TRUE(vector.Crea(2, 2, 24, 321));
  vector.file_name = "star.svg";
  EXPECT_TRUE(vector.Crea_Alphas_RightBottom(-1));
  EXPECT_EQ(vector.Bits_Per_Pixel(), 24);
  TDibIG empty;
  EXPECT_FALSE(empty.Crea_Alphas_RightBottom(-1));
}

TEST(DibAlpha, KeyColourAlphaFollowsTheChannelOrder) {
  for (int order : {321, 123}) {
    TDibIG d;
    ASSERT_TRUE(d.Crea(2, 1, 24, order));
    d.SetPixel(0, 0, TColorIG(10, 20, 30), -1);
    d.SetPixel(1, 0, TColorIG(30, 20, 10), -1);
    ASSERT_TRUE(d.ConvertDIB_Alpha_conColTransp(TColorIG(10, 20, 30), 0x80));
    EXPECT_EQ(d.GetBits()[3], 0) << order;
    EXPECT_EQ(d.GetBits()[7], 0x80) << order;
  }
  TDibIG word;
  ASSERT_TRUE(word.Crea(2, 1, 16));
  EXPECT_FALSE(word.ConvertDIB_Alpha_conColTransp(TColorIG(0, 0, 0), 255));
}

TEST(DibAlpha, AlphaRangeAndTransforms) {
  TDibIG d;
  Make32(d, 3, 1, {1, 1, 1, 100, 2, 2, 2, 0, 3, 3, 3, 40});
  int lo = -1, hi = -1;
  ASSERT_TRUE(d.GetIntervalAlphas(lo, hi));
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 100);
  d.Tranform_Alphas(100, 2.0f);
  EXPECT_EQ(Px(d, 0), (Bytes{1, 1, 1, 255}));  // 300, limited
  EXPECT_EQ(Px(d, 1), (Bytes{2, 2, 2, 100}));
  EXPECT_EQ(Px(d, 2)[3], 180);
  d.Tranform_Alphas(-300, 1.0f);
  ASSERT_TRUE(d.GetIntervalAlphas(lo, hi));
  EXPECT_EQ(hi, 0);
  d.Tranform_Alphas(0, 1e30f);  // beyond any int: limited, not undefined
  EXPECT_EQ(Px(d, 0)[3], 0);
  TDibIG word;
  ASSERT_TRUE(word.Crea(2, 1, 16));
  EXPECT_FALSE(word.GetIntervalAlphas(lo, hi));
}

TEST(DibAlpha, UniformAlphaIsDropped) {
  struct Case {
    Bytes alphas;
    int bpp;
  } cases[] = {{{255, 255}, 24}, {{0, 0}, 24}, {{0, 255}, 32}, {{7, 7}, 32}};
  for (const Case& c : cases) {
    TDibIG d;
    Make32(d, 2, 1, {1, 2, 3, c.alphas[0], 4, 5, 6, c.alphas[1]});
    d.ArreglaAlphaSiTodoZeros();
    ASSERT_EQ(d.Bits_Per_Pixel(), c.bpp) << int(c.alphas[0]) << " " << int(c.alphas[1]);
    if (c.bpp == 24) {
      EXPECT_EQ(Px(d, 1, 3), (Bytes{4, 5, 6}));
    }
  }
}

TEST(DibAlpha, SixteenBitsWithPlane) {
  // Odd width: the plane is indexed like the words, padding included.
  TDibIG d;
  Make32(d, 3, -2, {200, 100, 50, 128, 0, 0, 0, 255, 0, 0, 0, 0, 0, 0, 0, 255, 0, 0, 0, 255, 8, 16, 24, 0});
  d.ConvertDIB_16xAlpha(true);
  ASSERT_EQ(d.Bits_Per_Pixel(), 16);
  ASSERT_EQ(d.AlphaBytes(), 8);
  EXPECT_TRUE(d.premultiplied);
  EXPECT_EQ(d.alpha_plane[0], 127);
  EXPECT_EQ(d.alpha_plane[1], 0);
  EXPECT_EQ(d.alpha_plane[2], 255);
  EXPECT_EQ(d.alpha_plane[4 + 2], 255);  // row 1, pixel 2
  // (100, 50, 25) packed by position, byte 0 in the low bits.
  EXPECT_EQ(platform::LoadLE16(d.GetBits()), (100 >> 3) | (50 >> 2) << 5 | (25 >> 3) << 11);
  EXPECT_EQ(d.Height(), -2);

  // Not premultiplied: the colour as it was.
  TDibIG straight;
  Make32(straight, 1, 1, {200, 100, 50, 128});
  straight.ConvertDIB_16xAlpha(false);
  ASSERT_EQ(straight.AlphaBytes(), 2);
  EXPECT_FALSE(straight.premultiplied);
  EXPECT_EQ(platform::LoadLE16(straight.GetBits()), (200 >> 3) | (100 >> 2) << 5 | (50 >> 3) << 11);

  // A 16-bit bitmap with a plane is only premultiplied; one without alpha
  // only changes depth.
  const uint16_t before = platform::LoadLE16(straight.GetBits());
  straight.ConvertDIB_16xAlpha(true);
  EXPECT_TRUE(straight.premultiplied);
  EXPECT_NE(platform::LoadLE16(straight.GetBits()), before);
  TDibIG plain;
  ASSERT_TRUE(plain.Crea(2, 1, 24, 321));
  plain.ConvertDIB_16xAlpha(true);
  EXPECT_EQ(plain.Bits_Per_Pixel(), 16);
  EXPECT_EQ(plain.alpha_plane, nullptr);
}

TEST(DibAlpha, PremultiplyOnceAndUndo) {
  TDibIG d;
  Make32(d, 1, 1, {200, 100, 50, 128});
  d.Set_PreMultiplied(false);
  EXPECT_EQ(Px(d, 0), (Bytes{100, 50, 25, 128}));
  d.Set_PreMultiplied(false);  // the flag says it is done
  EXPECT_EQ(Px(d, 0), (Bytes{100, 50, 25, 128}));
  EXPECT_EQ(d.Cancel_PreMultiplied(), &d);
  EXPECT_EQ(Px(d, 0), (Bytes{199, 99, 49, 128}));  // × 255 / 128, truncated
  EXPECT_FALSE(d.premultiplied);
  d.Cancel_PreMultiplied();  // nothing left to undo
  EXPECT_EQ(Px(d, 0), (Bytes{199, 99, 49, 128}));

  // 16 bits with a plane: each field × opacity >> 8, and back.
  TDibIG w;
  ASSERT_TRUE(w.Crea(1, 1, 16));
  platform::StoreLE16(w.GetBits(), 0xFFFF);
  w.CreaAlphaBuffer();
  w.alpha_plane[0] = 127;  // opacity 128
  w.Set_PreMultiplied(false);
  EXPECT_EQ(platform::LoadLE16(w.GetBits()), 15 << 11 | 31 << 5 | 15);
  w.Cancel_PreMultiplied();
  EXPECT_EQ(platform::LoadLE16(w.GetBits()), 30 << 11 | 62 << 5 | 30);
}

TEST(DibAlpha, PremultipliedNativeForAlphaBlend) {
  TDibIG d;
  Make32(d, 1, 1, {200, 100, 50, 128});
  d.Set_PreMultiplied(true);
  EXPECT_TRUE(d.IsNative());
  EXPECT_EQ(Px(d, 0), (Bytes{100, 50, 25, 128}));

  // 16 bits with a plane: 32-bit, native, and the colours premultiplied
  // (never above the alpha), not the straight ones the conversion gives.
  TDibIG w;
  ASSERT_TRUE(w.Crea(2, 1, 16));
  platform::StoreLE16(w.GetBits(), 0xFFFF);
  platform::StoreLE16(w.GetBits() + 2, 0xFFFF);
  w.CreaAlphaBuffer();
  w.alpha_plane[0] = 127;
  w.alpha_plane[1] = 0;
  w.Set_PreMultiplied(true);
  ASSERT_EQ(w.Bits_Per_Pixel(), 32);
  EXPECT_TRUE(w.IsNative());
  EXPECT_TRUE(w.premultiplied);
  const Bytes half = Px(w, 0), full = Px(w, 1);
  EXPECT_EQ(half[3], 128);
  for (int k = 0; k < 3; ++k) EXPECT_LE(half[k], half[3]) << k;
  EXPECT_GE(half[0], 110);  // white at half opacity, not black
  EXPECT_EQ(full, (Bytes{248, 252, 248, 255}));
}

TEST(DibAlpha, RedChannelBecomesAlpha) {
  // A red dot on black, 32 bits: reddish pixels opaque, the rest clear.
  TDibIG d;
  Make32(d, 3, 1, {0, 0, 255, 9, 0, 0, 0, 9, 200, 0, 100, 9});
  d.premultiplied = true;
  d.CreaAlphaCanalRojo(0, nullptr);
  EXPECT_EQ(Px(d, 0), (Bytes{0, 0, 255, 255}));
  EXPECT_EQ(Px(d, 1), (Bytes{0, 0, 0, 0}));
  EXPECT_EQ(Px(d, 2)[3], 0);  // more blue than red
  EXPECT_FALSE(d.premultiplied);
  d.CreaAlphaCanalRojo(10, nullptr);
  EXPECT_EQ(Px(d, 1)[3], 10);
  EXPECT_EQ(Px(d, 0)[3], 255);

  // 16 bits: the same picture gives a plane of transparencies and
  // premultiplied colours.
  TDibIG w;
  ASSERT_TRUE(w.Crea(3, 1, 16));
  platform::StoreLE16(w.GetBits(), 0xF800);      // red 248: above 240, 255
  platform::StoreLE16(w.GetBits() + 2, 0x0000);  // black
  platform::StoreLE16(w.GetBits() + 4, 0x8000);  // red 128
  w.CreaAlphaCanalRojo(0, nullptr);
  ASSERT_NE(w.alpha_plane, nullptr);
  EXPECT_EQ(w.alpha_plane[0], 255);
  EXPECT_EQ(w.alpha_plane[1], 0);
  EXPECT_EQ(w.alpha_plane[2], 128);
  EXPECT_EQ(platform::LoadLE16(w.GetBits()), 0);
  EXPECT_EQ(platform::LoadLE16(w.GetBits() + 4), 7 << 11);  // 128 × (1 − 128 / 255) = 63
  // A colour given stands for every pixel's own.
  const TColorIG white(255, 255, 255);
  w.CreaAlphaCanalRojo(0, &white);
  EXPECT_EQ(platform::LoadLE16(w.GetBits() + 2), 0xFFFF);
}

TEST(DibAlpha, LaidOverABackground) {
  struct Case {
    TColorIG background;
    Bytes out;
  } cases[] = {
      {TColorIG(255, 255, 255), {176, 176, 176, 128}},  // 50 + 255 × 127 >> 8
      {TColorIG(255, 0, 0), {50, 50, 176, 128}},        // red lands in byte 2
      {TColorIG(0u), {50, 50, 50, 128}},                // value 0: premultiplied only
  };
  for (const Case& c : cases) {
    TDibIG d;
    Make32(d, 1, 1, {100, 100, 100, 128});
    d.SetBkColorAlpha(c.background);
    EXPECT_EQ(Px(d, 0), c.out) << c.background.valor;
    EXPECT_FALSE(d.premultiplied);
  }
}

TEST(DibAlpha, NegativesAndEveryPixel) {
  TDibIG d;
  Make32(d, 2, 1, {1, 2, 3, 4, 250, 0, 10, 255});
  d.Negative();
  EXPECT_EQ(Px(d, 0), (Bytes{254, 253, 252, 4}));
  d.AlphaNegative();
  EXPECT_EQ(Px(d, 0)[3], 251);
  EXPECT_EQ(Px(d, 1)[3], 0);
  int calls = 0;
  d.ForAllPixels([&](TColorIG& c) {
    ++calls;
    c.SetAlpha(77);
  });
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(Px(d, 1), (Bytes{5, 255, 245, 77}));

  // 8 bits: only a pure alpha mask is inverted.
  TDibIG mask;
  ASSERT_TRUE(mask.Crea(4, 1, 8));
  mask.GetBits()[0] = 10;
  mask.Negative();
  EXPECT_EQ(mask.GetBits()[0], 10);
  mask.pure_alpha = true;
  mask.Negative();
  EXPECT_EQ(mask.GetBits()[0], 245);
  EXPECT_EQ(mask.GetBits()[1], 255);
}

TEST(DibAlpha, IconsAndCursorsFromBitmaps) {
  TDibIG d;
  ASSERT_TRUE(d.Crea(32, 32, 32, 321));
  d.SetAllPixels(TColorIG(10, 20, 30, 255));
  d.SetPixel(5, 6, TColorIG(1, 2, 3), 0);
  struct Case {
    int x, y;
    bool fromAlpha, isIcon;
    uint32_t hotX, hotY;
  } cases[] = {{-1, 0, false, true, 16, 16}, {3, 4, false, false, 3, 4}, {-1, 9, true, true, 16, 16}};
  for (const Case& c : cases) {
    HICON icon = d.Exporta_a_Icon(c.x, c.y, c.fromAlpha);
    ASSERT_NE(icon, nullptr);
    platform::gdi::ICONINFO info;
    ASSERT_TRUE(platform::gdi::GetIconInfo(icon, &info));
    EXPECT_EQ(info.fIcon, c.isIcon);
    EXPECT_EQ(info.xHotspot, c.hotX);
    EXPECT_EQ(info.yHotspot, c.hotY);
    TDibIG colour, mask;
    ASSERT_TRUE(colour.Crea_de_hBitmap(info.hbmColor, false, true));
    ASSERT_TRUE(mask.Crea_de_hBitmap(info.hbmMask, false, true));
    EXPECT_EQ(colour.Bits_Per_Pixel(), 32);
    EXPECT_EQ(std::vector<uint8_t>(colour.GetBits(), colour.GetBits() + colour.BitsSize()),
              std::vector<uint8_t>(d.GetBits(), d.GetBits() + d.BitsSize()));
    ASSERT_EQ(mask.Bits_Per_Pixel(), 1);
    EXPECT_EQ(mask.GetPixelIndex(5, 6), c.fromAlpha ? 1 : 0);
    EXPECT_EQ(mask.GetPixelIndex(6, 6), 0);
    platform::gdi::DeleteObject(info.hbmColor);
    platform::gdi::DeleteObject(info.hbmMask);
    EXPECT_TRUE(platform::gdi::DestroyIcon(icon));
  }
  TDibIG empty;
  EXPECT_EQ(empty.Exporta_a_Icon(-1, 0), nullptr);
}

TEST(DibAlpha, GreyPictureRecoloured) {
  // Byte 0 is the grey level; the colours land red and blue exchanged.
  TDibIG d;
  Make32(d, 3, 1, {0, 0, 0, 9, 255, 255, 255, 8, 128, 128, 128, 7});
  d.texture_id = 5;
  d.SustituyeColoresBN(TColorIG(200, 0, 100), TColorIG(0, 40, 0));
  EXPECT_EQ(Px(d, 0), (Bytes{0, 40, 0, 9}));
  EXPECT_EQ(Px(d, 1), (Bytes{100, 0, 200, 8}));
  EXPECT_EQ(Px(d, 2), (Bytes{50, 20, 100, 7}));  // halfway
  EXPECT_EQ(d.texture_id, 0u);
}

TEST(DibAlpha, GreyTests) {
  TDibIG d;
  Make32(d, 2, 1, {10, 10, 11, 0, 0, 0, 0, 0});  // deltas 2 and 0
  EXPECT_FALSE(d.EsSoloGrises(0));
  EXPECT_TRUE(d.EsSoloGrises(5));   // mean 1
  EXPECT_FALSE(d.EsSoloGrises(1));  // not below 1
  EXPECT_TRUE(d.EsSoloGrises(-1));
  d.GetBits()[2] = 10;
  EXPECT_TRUE(d.EsSoloGrises(0));

  const unsigned greys[2] = {0x000000u, 0x808080u}, tinted[2] = {0x000000u, 0x808081u};
  TDibIG pal;
  ASSERT_TRUE(pal.Crea(2, 2, 1, 2, greys));
  EXPECT_TRUE(pal.EsSoloGrises(0));
  ASSERT_TRUE(pal.Crea(2, 2, 4, 2, tinted));
  EXPECT_FALSE(pal.EsSoloGrises(0));
  EXPECT_TRUE(pal.EsSoloGrises(1));
  TDibIG rgb, empty;
  ASSERT_TRUE(rgb.Crea(2, 2, 24, 321));
  EXPECT_FALSE(rgb.EsSoloGrises(5));
  EXPECT_FALSE(empty.EsSoloGrises(-1));
}

TEST(DibAlpha, SingleColourTest) {
  struct Case {
    TColorIG colour;
    Bytes pixel;  // blue, green, red, alpha
    bool mono;
  } cases[] = {
      {TColorIG(255, 0, 0), {0, 0, 255, 255}, true},
      {TColorIG(255, 0, 0), {5, 5, 250, 255}, true},    // scaled 250/255: still close
      {TColorIG(255, 0, 0), {0, 0, 128, 255}, false},   // dimmer: scaled to 64
      {TColorIG(255, 0, 0), {0, 0, 255, 254}, false},   // not opaque
      {TColorIG(0, 0, 200), {0, 0, 0, 255}, false},
      {TColorIG(0, 100, 50), {50, 100, 0, 255}, true},  // green strongest
      {TColorIG(0, 0, 0), {5, 5, 5, 255}, true},        // black: compared as it is
      {TColorIG(0, 0, 0), {0, 0, 50, 255}, false},
  };
  for (const Case& c : cases) {
    TDibIG d;
    Make32(d, 1, 1, c.pixel);
    EXPECT_EQ(d.EsMonocromo(c.colour), c.mono) << c.colour.valor << " " << int(c.pixel[2]);
  }
  TDibIG rgb;
  ASSERT_TRUE(rgb.Crea(1, 1, 24, 321));
  EXPECT_FALSE(rgb.EsMonocromo(TColorIG(0, 0, 0)));
}

TEST(DibAlpha, MaskOfOneColour) {
  TDibIG src;
  ASSERT_TRUE(src.Crea(3, -2, 24, 321));
  src.SetAllPixels(TColorIG(1, 2, 3));
  src.SetPixel(1, 0, TColorIG(200, 0, 0), -1);
  src.SetPixel(2, 1, TColorIG(200, 0, 0), -1);
  TDibIG mask;
  mask.Crea_Mascara(src, TColorIG(200, 0, 0));
  ASSERT_EQ(mask.Bits_Per_Pixel(), 1);
  EXPECT_EQ(mask.Height(), -2);
  ASSERT_EQ(mask.GetNumColorsPallete(), 2);
  EXPECT_EQ(mask.GetPallete()[0], 0u);
  EXPECT_EQ(mask.GetPallete()[1], 0xFFFFFFu);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) {
      const bool hit = (x == 1 && y == 0) || (x == 2 && y == 1);
      EXPECT_EQ(mask.GetPixelIndex(x, y), hit ? 1 : 0) << x << "," << y;
      EXPECT_EQ(src.GetPixel(x, y), hit ? TColoresIG::Black : TColorIG(1, 2, 3)) << x << "," << y;
    }
}

TEST(DibAlpha, PureAlphaMask) {
  // Bottom-up source: the 8-bit mask is top-down and the right way up.
  TDibIG d;
  Make32(d, 2, 2, {0, 0, 0, 255, 0, 0, 0, 128, 0, 0, 0, 16, 0, 0, 0, 0});  // stored bottom row first
  d.file_name = "arrow.png";
  d.UseThisExif(new TJpegExif, true);
  d.ConvertDIB_pureAlpha(nullptr, true);
  ASSERT_EQ(d.Bits_Per_Pixel(), 8);
  EXPECT_EQ(d.Height(), -2);
  EXPECT_TRUE(d.pure_alpha);
  EXPECT_EQ(d.file_name, TStringNomFitx("arrow.png"));
  EXPECT_EQ(d.exif, nullptr);
  const int line = d.LineSizeBytes();
  EXPECT_EQ(d.GetBits()[0], 1);          // 16 × 16 >> 8, top row
  EXPECT_EQ(d.GetBits()[1], 0);
  EXPECT_EQ(d.GetBits()[line], 254);     // 255 × 255 >> 8
  EXPECT_EQ(d.GetBits()[line + 1], 64);  // 128 × 128 >> 8
  d.GetBits()[0] = 99;
  d.ConvertDIB_pureAlpha(nullptr, true);  // once only
  EXPECT_EQ(d.GetBits()[0], 99);

  // Otherwise the colours are laid over white and made grey.
  TDibIG c;
  Make32(c, 1, 1, {0, 0, 0, 0});
  c.ConvertDIB_pureAlpha(nullptr, false);
  EXPECT_TRUE(c.pure_alpha);
  EXPECT_LE(c.Bits_Per_Pixel(), 24);
  EXPECT_EQ(c.GetPixel(0, 0), TColorIG(255, 255, 255));
}

TEST(DibAlpha, AlphaChannelFromAnotherBitmap) {
  TDibIG d, src;
  Make32(d, 2, 1, {1, 2, 3, 4, 5, 6, 7, 8});
  Make32(src, 2, 1, {9, 9, 9, 100, 9, 9, 9, 200});
  ASSERT_TRUE(d.SetAlphaChanel(src));
  EXPECT_EQ(Px(d, 0), (Bytes{1, 2, 3, 100}));
  EXPECT_EQ(Px(d, 1), (Bytes{5, 6, 7, 200}));
  TDibIG small, rgb;
  Make32(small, 1, 1, {0, 0, 0, 0});
  ASSERT_TRUE(rgb.Crea(2, 1, 24, 321));
  EXPECT_FALSE(d.SetAlphaChanel(small));
  EXPECT_FALSE(d.SetAlphaChanel(rgb));
  EXPECT_FALSE(rgb.SetAlphaChanel(d));
}

TEST(DibAlpha, ForegroundColour) {
  TDibIG d;
  d.SetForegroundColor(TColorIG(1, 2, 3));
  EXPECT_TRUE(d.foreground_changed);
  d.foreground_changed = false;
  d.SetForegroundColor(TColorIG(1, 2, 3));  // the same colour: no new rendering
  EXPECT_FALSE(d.foreground_changed);
  d.pure_alpha = true;
  d.SetForegroundColor(TColorIG(4, 5, 6));
  EXPECT_EQ(d.foreground, TColorIG(4, 5, 6));
  EXPECT_FALSE(d.foreground_changed);
}

// Hands back a 1 × 1 picture named "filtered", or fails, and records the call.
class FakeFilter : public TFiltroDib {
 public:
  int depth = 8;
  bool ok = true;
  int calls = 0;
  double factor = 0;
  int mode = 0;
  bool extras = true;
  int Bits_Per_Pixel_Salida(const TDibIG&) override { return depth; }
  bool Aplica_Filtro(const TDibIG&, TDibIG& dst, VectorP<TDibIG>* bands, double f, TMonitorProc* monitor, int m,
                     const TMatriz3* matrix) override {
    ++calls;
    factor = f;
    mode = m;
    extras = bands || monitor || matrix;
    if (!ok) return false;
    dst.Crea(1, 1, 8);
    dst.file_name = "filtered";
    return true;
  }
};

TEST(DibAlpha, FilterReplacesThePicture) {
  TDibIG d;
  ASSERT_TRUE(d.Crea(4, 4, 24, 321));
  d.file_name = "map.bmp";
  FakeFilter notForThis;
  notForThis.depth = 0;
  EXPECT_FALSE(d.Aplica_Filtro(&notForThis));
  EXPECT_EQ(notForThis.calls, 0);
  FakeFilter failing;
  failing.ok = false;
  EXPECT_FALSE(d.Aplica_Filtro(&failing));
  EXPECT_EQ(d.Width(), 4);
  FakeFilter filter;
  ASSERT_TRUE(d.Aplica_Filtro(&filter));
  EXPECT_EQ(filter.factor, 1.0);
  EXPECT_EQ(filter.mode, 1);
  EXPECT_FALSE(filter.extras);
  EXPECT_EQ(d.Width(), 1);
  EXPECT_EQ(d.Bits_Per_Pixel(), 8);
  EXPECT_EQ(d.file_name, TStringNomFitx("filtered"));
  TDibIG empty;
  EXPECT_FALSE(empty.Aplica_Filtro(&filter));
  EXPECT_EQ(filter.calls, 1);
}

}  // namespace alpha_test

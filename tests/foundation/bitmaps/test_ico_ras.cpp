#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/bitmaps/dib.h"
#include "foundation/bitmaps/dibformat.h"
#include "foundation/runtime/monitor.h"
#include "foundation/text/stringerr.h"
#include "platform/bytes.h"
#include "icon_file_bytes.h"
#include "image_files_test.h"

namespace {
namespace ico_ras_test {

using image_files_test::Bytes;
using icon_file_bytes::Dib;
using icon_file_bytes::Icon;
using icon_file_bytes::Image;
using platform::ByteOrder;
using platform::ByteWriter;

class Folder : public image_files_test::TempFolder {
 protected:
  // A 2 × 2 picture that a failed read must leave alone.
  static void Previous(TDibIGformat& d) {
    ASSERT_TRUE(d.Crea(2, 2, 24, 321, nullptr, false));
    d.SetAllPixels(TColorIG(1, 2, 3));
  }
  static bool IsPrevious(const TDibIGformat& d) {
    return d.Width() == 2 && d.Height() == 2 && d.GetPixel(1, 1) == TColorIG(1, 2, 3);
  }
};

// ---- Icons ----

// A 32-bit image of one colour (0xAARRGGBB, stored blue first) with an
// AND mask that would hide every pixel.
Bytes Solid32(int w, int h, uint32_t bgra) {
  Bytes rows, mask(size_t(TDibIG::ScanBytes(w, 1)) * size_t(h), 0xFF);
  for (int i = 0; i < w * h; ++i) ByteWriter(rows).U32(bgra);
  return Dib(w, h, 32, {}, rows, mask);
}

using IconFile = Folder;

TEST_F(IconFile, TheWidestImageIsRead) {
  TDibIGformat d;
  TStringErr_i err;
  // 32, 256 (stored as 0) and 48 pixels wide.
  const Bytes three = Icon({{32, 32, 32, Solid32(32, 32, 0xFF0000FFu)},
                            {0, 0, 32, Solid32(256, 256, 0xFF00FF00u)},
                            {48, 48, 32, Solid32(48, 48, 0xFFFF0000u)}});
  ASSERT_TRUE(d.Lee_ICO(Put("three.ico", three).c_str(), err)) << err.c_str();
  EXPECT_EQ(d.Width(), 256);
  EXPECT_EQ(d.Height(), -256);
  EXPECT_EQ(d.GetPixel(100, 100), TColorIG(0, 255, 0));
  // Equal widths: the first.
  const Bytes two = Icon({{48, 48, 32, Solid32(48, 48, 0xFFFF0000u)}, {48, 48, 32, Solid32(48, 48, 0xFF0000FFu)}});
  ASSERT_TRUE(d.Lee_ICO(Put("two.ico", two).c_str(), err));
  EXPECT_EQ(d.GetPixel(0, 0), TColorIG(255, 0, 0));
}

TEST_F(IconFile, ThirtyTwoBitsKeepTheirAlphaAndIgnoreTheMask) {
  TDibIGformat d;
  TStringErr_i err;
  ASSERT_TRUE(d.Lee_ICO(Put("a.ico", Icon({{4, 2, 32, Solid32(4, 2, 0x80102030u)}})).c_str(), err));
  EXPECT_EQ(d.Bits_Per_Pixel(), 32);
  EXPECT_EQ(d.GetPixel(3, 1), TColorIG(0x10, 0x20, 0x30));
  EXPECT_EQ(d.GetBits()[3], 0x80);
}

// An 8-bit icon (or cursor, whose bits-per-pixel field holds the hot spot),
// 3 × 2: the file's first row is the bottom one; the mask hides pixel
// (0, bottom) and (2, top).
class PaletteIcon : public Folder, public ::testing::WithParamInterface<uint16_t> {};

TEST_P(PaletteIcon, BecomesThirtyTwoBitsWithTheMaskAsAlpha) {
  const Bytes palette = {0x00, 0x00, 0xFF, 0, 0x00, 0xFF, 0x00, 0, 0xFF, 0x00, 0x00, 0};  // red, green, blue
  const Bytes rows = {0, 1, 2, 0, /* top: */ 2, 2, 1, 0};
  const Bytes mask = {0x80, 0, 0, 0, /* top: */ 0x20, 0, 0, 0};
  const uint16_t type = GetParam();
  const Bytes f = Icon({{3, 2, uint16_t(type == 2 ? 1 : 8), Dib(3, 2, 8, palette, rows, mask)}}, -1, type);
  TDibIGformat d;
  Previous(d);
  d.file_name = "name.ico";
  TStringErr err("left over");
  ASSERT_TRUE(d.Lee_ICO(Put("p.ico", f).c_str(), err)) << err.c_str();
  EXPECT_TRUE(err.IsEmpty());
  EXPECT_STREQ(d.file_name.c_str(), "name.ico");
  ASSERT_EQ(d.Bits_Per_Pixel(), 32);
  ASSERT_EQ(d.Height(), -2);
  const TColorIG red(255, 0, 0), green(0, 255, 0), blue(0, 0, 255);
  const TColorIG want[2][3] = {{blue, blue, green}, {red, green, blue}};
  const int alpha[2][3] = {{255, 255, 0}, {0, 255, 255}};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) {
      EXPECT_EQ(d.GetPixel(x, y), want[y][x]) << x << "," << y;
      EXPECT_EQ(d.GetBits()[y * 12 + 4 * x + 3], alpha[y][x]) << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(IconAndCursor, PaletteIcon, ::testing::Values(uint16_t(1), uint16_t(2)));

TEST_F(IconFile, SixteenAndTwentyFourBitColoursStay) {
  // Red then blue: 5-5-5 words, and blue-green-red bytes.
  const Bytes rows16 = {0x00, 0x7C, 0x1F, 0x00};
  const Bytes rows24 = {0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0, 0};
  const Bytes mask = {0, 0, 0, 0};
  for (const auto& [bpp, rows] : {std::pair{16, rows16}, std::pair{24, rows24}}) {
    TDibIGformat d;
    TStringErr_i err;
    ASSERT_TRUE(d.Lee_ICO(Put("c.ico", Icon({{2, 1, uint16_t(bpp), Dib(2, 1, bpp, {}, rows, mask)}})).c_str(), err))
        << bpp << " " << err.c_str();
    const TColorIG r = d.GetPixel(0, 0), b = d.GetPixel(1, 0);
    EXPECT_TRUE(r.Red() > 240 && r.Green() == 0 && r.Blue() == 0) << bpp;
    EXPECT_TRUE(b.Blue() > 240 && b.Green() == 0 && b.Red() == 0) << bpp;
  }
}

struct BadIcon {
  const char* what;
  std::function<Bytes()> file;
};

class BrokenIcon : public Folder, public ::testing::WithParamInterface<BadIcon> {};

TEST_P(BrokenIcon, IsRefusedWithAMessage) {
  TDibIGformat d;
  Previous(d);
  TStringErr_i err;
  EXPECT_FALSE(d.Lee_ICO(Put("bad.ico", GetParam().file()).c_str(), err));
  EXPECT_FALSE(err.IsEmpty());
  EXPECT_TRUE(IsPrevious(d));
}

Bytes Small(int w = 4, int h = 2) { return Solid32(w, h, 0xFF000000u); }
Bytes Palette8(bool withMask) {
  return Dib(4, 2, 8, {0, 0, 0, 0}, Bytes(8, 0), withMask ? Bytes(8, 0) : Bytes());
}

INSTANTIATE_TEST_SUITE_P(
    Files, BrokenIcon,
    ::testing::Values(
        BadIcon{"empty", [] { return Bytes(); }},
        BadIcon{"no images", [] { return Icon({}, 0); }},
        BadIcon{"negative count", [] { return Icon({{4, 2, 32, Small()}}, 0xFFFF); }},
        BadIcon{"directory cut short", [] { return Icon({}, 2); }},
        BadIcon{"offset past the end", [] { return Icon({{4, 2, 32, Small(), -1, 5000}}); }},
        BadIcon{"size past the end", [] { return Icon({{4, 2, 32, Small(), 5000}}); }},
        BadIcon{"size wraps", [] { return Icon({{4, 2, 32, Small(), 0xFFFFFFFF, 22}}); }},
        BadIcon{"size 0", [] { return Icon({{4, 2, 32, Small(), 0}}); }},
        BadIcon{"colour rows past the image", [] { return Icon({{4, 2, 32, Small(), 40 + 16}}); }},
        BadIcon{"mask missing", [] { return Icon({{4, 2, 8, Palette8(false)}}); }},
        BadIcon{"depth 7", [] { return Icon({{4, 2, 7, Dib(4, 2, 7, {}, Bytes(8, 0), Bytes(8, 0))}}); }},
        BadIcon{"palette of 300", [] { return Icon({{4, 2, 8, Dib(4, 2, 8, Bytes(1200, 0), Bytes(8, 0), Bytes(8, 0))}}); }}),
    image_files_test::CaseName());

TEST_F(IconFile, SeventeenImagesAreAFormatError) {
  std::vector<Image> images(17, Image{4, 2, 32, Small()});
  TDibIGformat d;
  TStringErr_i err;
  EXPECT_FALSE(d.Lee_ICO(Put("17.ico", Icon(images)).c_str(), err));
  EXPECT_STREQ(err.c_str(), "ICO format error");
  images.pop_back();
  EXPECT_TRUE(d.Lee_ICO(Put("16.ico", Icon(images)).c_str(), err));
}

// ---- Sun raster ----

struct Ras {
  uint32_t magic = 0x59A66A95u, width = 3, height = 2, depth = 8, length = 0xFFFFFFFFu, type = 1, mapType = 1;
  Bytes map, rows;
  ByteOrder order = ByteOrder::Big;

  Bytes Build() const {
    Bytes f;
    ByteWriter(f, order)
        .U32(magic).U32(width).U32(height).U32(depth)
        .U32(length != 0xFFFFFFFFu ? length : uint32_t(rows.size()))
        .U32(type).U32(mapType).U32(uint32_t(map.size()));
    f.insert(f.end(), map.begin(), map.end());
    f.insert(f.end(), rows.begin(), rows.end());
    return f;
  }
};

// Three colours as planes: red, green, blue; rows padded to 16 bits.
Ras ThreeColours() {
  Ras r;
  r.map = {0xFF, 0x00, 0x00, /* green */ 0x00, 0xFF, 0x00, /* blue */ 0x00, 0x00, 0xFF};
  r.rows = {0, 1, 2, 0, /* second row */ 2, 2, 0, 0};
  return r;
}

using SunRaster = Folder;

TEST_F(SunRaster, PaletteImageTopDown) {
  for (bool lengthGiven : {true, false}) {
    Ras r = ThreeColours();
    if (!lengthGiven) r.length = 0;  // old writers: rows of the format's padding
    TDibIGformat d;
    TStringErr_i err;
    TMonitorProc monitor;
    ASSERT_TRUE(d.Lee_RAS(Put("p.ras", r.Build()).c_str(), err, &monitor)) << err.c_str();
    ASSERT_EQ(d.Bits_Per_Pixel(), 8);
    ASSERT_EQ(d.Height(), -2);
    ASSERT_EQ(d.GetNumColorsPallete(), 3);
    EXPECT_EQ(d.GetPallete()[0], 0xFF0000u);  // blue in the low byte
    EXPECT_EQ(d.GetPallete()[2], 0x0000FFu);
    const TColorIG red(255, 0, 0), green(0, 255, 0), blue(0, 0, 255);
    EXPECT_EQ(d.GetPixel(0, 0), red);
    EXPECT_EQ(d.GetPixel(1, 0), green);
    EXPECT_EQ(d.GetPixel(2, 0), blue);
    EXPECT_EQ(d.GetPixel(0, 1), blue);
    EXPECT_EQ(d.GetPixel(2, 1), red);
    EXPECT_EQ(monitor.total, 2);
    EXPECT_EQ(monitor.position, 2);
  }
}

TEST_F(SunRaster, TrueColourAndOneBit) {
  Ras rgb;
  rgb.depth = 24;
  rgb.width = 2;
  rgb.height = 1;
  rgb.rows = {0xFF, 0x00, 0x00, 0x00, 0x00, 0xFF};  // blue, green, red bytes: blue then red
  TDibIGformat d;
  TStringErr_i err;
  ASSERT_TRUE(d.Lee_RAS(Put("c.ras", rgb.Build()).c_str(), err, nullptr)) << err.c_str();
  EXPECT_EQ(d.GetPixel(0, 0), TColorIG(0, 0, 255));
  EXPECT_EQ(d.GetPixel(1, 0), TColorIG(255, 0, 0));

  Ras mono;
  mono.depth = 1;
  mono.width = 10;
  mono.height = 2;
  mono.rows = {0x80, 0x40, 0x00, 0x01};
  ASSERT_TRUE(d.Lee_RAS(Put("m.ras", mono.Build()).c_str(), err, nullptr)) << err.c_str();
  EXPECT_EQ(d.GetPixelIndex(0, 0), 1);
  EXPECT_EQ(d.GetPixelIndex(9, 0), 1);
  EXPECT_EQ(d.GetPixelIndex(8, 0), 0);
  EXPECT_EQ(d.GetPixelIndex(7, 1), 0);
  EXPECT_EQ(d.GetPixelIndex(9, 1), 0);  // only the padding bit was set
}

TEST_F(SunRaster, TheHeaderIsOnlyReadBigEndian) {
  Ras r = ThreeColours();
  r.order = ByteOrder::Little;
  const Bytes f = r.Build();
  ASSERT_EQ(f[0], 0x95);
  TDibIGformat d;
  TStringErr_i err;
  EXPECT_FALSE(d.Lee_RAS(Put("le.ras", f).c_str(), err, nullptr));
  EXPECT_STREQ(err.c_str(), "Error reading RAS: Wrong Magic number");
  r = ThreeColours();
  r.type = 2;  // run-length data
  EXPECT_FALSE(d.Lee_RAS(Put("rle.ras", r.Build()).c_str(), err, nullptr));
  EXPECT_STREQ(err.c_str(), "Error reading RAS: Wrong Type");
}

struct BadRas {
  const char* what;
  std::function<void(Ras&)> change;
  bool cut = false;  // the file loses its last bytes
};

class BrokenRas : public Folder, public ::testing::WithParamInterface<BadRas> {};

TEST_P(BrokenRas, IsRefusedWithAMessage) {
  Ras r = ThreeColours();
  GetParam().change(r);
  Bytes f = r.Build();
  if (GetParam().cut) f.resize(f.size() - 1);
  TDibIGformat d;
  Previous(d);
  TStringErr_i err;
  EXPECT_FALSE(d.Lee_RAS(Put("bad.ras", f).c_str(), err, nullptr));
  EXPECT_FALSE(err.IsEmpty());
  EXPECT_TRUE(IsPrevious(d));
}

INSTANTIATE_TEST_SUITE_P(
    Files, BrokenRas,
    ::testing::Values(BadRas{"height 0", [](Ras& r) { r.height = 0; }},  // rows of length / 0
                      BadRas{"width 0", [](Ras& r) { r.width = 0; }},
                      BadRas{"depth 7", [](Ras& r) { r.depth = 7; }},
                      BadRas{"depth 16", [](Ras& r) { r.depth = 16; }},
                      BadRas{"rows shorter than the width", [](Ras& r) { r.length = 4; }},
                      BadRas{"rows past the end", [](Ras& r) { r.height = 3; r.length = 12; }},
                      BadRas{"huge width", [](Ras& r) { r.width = 0x7FFFFFFF; r.length = 0; }},
                      BadRas{"huge height", [](Ras& r) { r.height = 0x7FFFFFFF; r.length = 0; }},
                      BadRas{"data cut", [](Ras&) {}, true},
                      BadRas{"map past the end", [](Ras& r) { r.rows.clear(); r.map.resize(30); }, true},
                      BadRas{"header cut", [](Ras& r) { r.map.clear(); r.rows.clear(); }, true}),
    image_files_test::CaseName());

TEST(SunRasterBytes, FlipaLongReversesFourBytes) {
  uint32_t a = 0x59A66A95u;
  TDibIGformat::FlipaLong(a);
  EXPECT_EQ(a, 0x956AA659u);
  unsigned long b = 0x12345678ul;
  TDibIGformat::FlipaLong(b);
  EXPECT_EQ(b, 0x78563412ul);
}

}  // namespace ico_ras_test
}  // namespace

#include "foundation/bitmaps/dib.h"

#include "foundation/files/fichero_qor.h"
#include "foundation/files/fichero_qor_datos.h"
#include "foundation/runtime/monitor.h"
#include "foundation/text/stringerr.h"
#include "platform/bytes.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

using platform::ByteWriter;

// A BMP file laid out field by field as the format document gives it. The
// data offset and file size are computed unless set.
struct BmpFile {
  uint32_t headerSize = 40;
  int32_t width = 1, height = 1;
  uint16_t planes = 1, bpp = 24;
  uint32_t compression = 0, imageSize = 0, clrUsed = 0;
  Bytes masks, palette, pixels;
  int64_t offset = -1, fileSize = -1;

  Bytes Build() const {
    Bytes info;
    ByteWriter w(info);
    w.U32(headerSize);
    if (headerSize == 12) {
      w.U16(uint16_t(width)).U16(uint16_t(height)).U16(planes).U16(bpp);
    } else {
      w.U32(uint32_t(width)).U32(uint32_t(height)).U16(planes).U16(bpp).U32(compression);
      w.U32(imageSize ? imageSize : uint32_t(pixels.size())).U32(0).U32(0).U32(clrUsed).U32(0);
    }
    info.insert(info.end(), masks.begin(), masks.end());
    info.insert(info.end(), palette.begin(), palette.end());
    Bytes f = {'B', 'M'};
    const uint32_t head = uint32_t(14 + info.size());
    ByteWriter(f)
        .U32(fileSize >= 0 ? uint32_t(fileSize) : uint32_t(head + pixels.size()))
        .U32(0)
        .U32(offset >= 0 ? uint32_t(offset) : head);
    f.insert(f.end(), info.begin(), info.end());
    f.insert(f.end(), pixels.begin(), pixels.end());
    return f;
  }
};

bool ReadBmp(TDibIG& d, const Bytes& file, TStringErr& err, bool withHeader = true, TSizeIG* size = nullptr) {
  TFicheroQORdatos f(FQ_READ | FQ_BINARY, file.data(), int32_t(file.size()));
  return d.Read_BMP_FicheroQOR(f, withHeader, err, nullptr, size);
}

Bytes WriteBmp(const TDibIG& d, bool withHeader = true) {
  TFicheroQORdatos f(FQ_WRITE | FQ_BINARY, 1000);
  EXPECT_TRUE(d.Save_BMP_FicheroQOR(f, withHeader, nullptr));
  int32_t n = 0;
  uint8_t* p = f.Vacia_Retornando_Ptr(n);
  return Bytes(p, p + n);
}

Bytes Row(const TDibIG& d, int y) {
  const uint8_t* p = d.GetBits() + size_t(y) * d.LineSizeBytes();
  return Bytes(p, p + d.LineSizeBytes());
}

Bytes GreyPalette(int n) {
  Bytes p;
  for (int i = 0; i < n; ++i) ByteWriter(p).U32(uint32_t(i * 0x010101));
  return p;
}

// Writer: a 1-bit 3 × 2 bottom-up image, every byte of the file fixed.
TEST(DibBmp, WriterProducesGoldenBytes) {
  const unsigned pal[2] = {0x00000000u, 0x00FF8040u};
  TDibIG d;
  ASSERT_TRUE(d.Crea(3, 2, 1, 2, pal));
  d.SetPixel(0, 0, 1);
  d.SetPixel(2, 0, 1);
  d.SetPixel(1, 1, 1);
  const Bytes golden = {
      'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 62, 0, 0, 0,   // file header: size 70, data at 62
      40, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0, 1, 0, 1, 0,  // size, width 3, height 2, planes 1, 1 bit
      0, 0, 0, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,   // compression 0, image 8 bytes, resolutions
      2, 0, 0, 0, 0, 0, 0, 0,                           // 2 colours used
      0, 0, 0, 0, 0x40, 0x80, 0xFF, 0,                  // palette
      0xA0, 0, 0, 0, 0x40, 0, 0, 0};                    // rows in memory order
  EXPECT_EQ(WriteBmp(d), golden);
  // Without the file header the same bytes follow.
  EXPECT_EQ(WriteBmp(d, false), Bytes(golden.begin() + 14, golden.end()));
}

TEST(DibBmp, WriterHeadersByDepth) {
  struct Case {
    int bpp;
    uint32_t offset, compression, colours;
  } cases[] = {{8, 1078, 0, 256}, {4, 118, 0, 16}, {24, 54, 0, 0}, {32, 66, 3, 0}, {16, 54, 0, 0}};
  for (const Case& c : cases) {
    TDibIG d;
    ASSERT_TRUE(d.Crea(5, 3, c.bpp, c.bpp == 32 ? 321 : 0));
    const Bytes f = WriteBmp(d);
    const int bpp = c.bpp == 16 ? 24 : c.bpp;  // 16-bit images go out as 24-bit
    const uint32_t image = uint32_t(TDibIG::ScanBytes(5, bpp) * 3);
    auto u32 = [&](size_t at) { return platform::LoadLE32(f.data() + at); };
    EXPECT_EQ(u32(10), c.offset) << c.bpp;
    EXPECT_EQ(u32(2), c.offset + image) << c.bpp;
    EXPECT_EQ(f.size(), c.offset + image) << c.bpp;
    EXPECT_EQ(f[28], bpp) << c.bpp;
    EXPECT_EQ(u32(30), c.compression) << c.bpp;
    EXPECT_EQ(u32(46), c.colours) << c.bpp;
    if (c.bpp == 32) {
      EXPECT_EQ(u32(54), 0x00FF0000u);
      EXPECT_EQ(u32(62), 0x000000FFu);
    }
  }
}

// Hand-made files of known pixels, read back top-down. Each row of the
// table is a top-down picture given in file byte order; the file is made
// both top-down and bottom-up.
TEST(DibBmp, ReadsEveryDepthBothRowOrders) {
  struct Case {
    const char* name;
    int bpp, width;
    uint32_t compression, clrUsed;
    Bytes masks, palette;
    Bytes top, bottom;  // the two image rows, padded
    TColorIG topLeft, bottomRight;
    bool bgr;
  } cases[] = {
      {"1 bit", 1, 3, 0, 2, {}, {0, 0, 0, 0, 0x30, 0x20, 0x10, 0}, {0xA0, 0, 0, 0}, {0x40, 0, 0, 0},
       TColorIG(0x10, 0x20, 0x30), TColorIG(0, 0, 0), true},
      {"4 bits", 4, 3, 0, 16, {}, GreyPalette(16), {0x12, 0x30, 0, 0}, {0x45, 0x60, 0, 0}, TColorIG(1, 1, 1),
       TColorIG(6, 6, 6), true},
      {"8 bits, 3 colours", 8, 3, 0, 3, {}, {1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0}, {0, 1, 2, 0}, {2, 2, 1, 0},
       TColorIG(3, 2, 1), TColorIG(6, 5, 4), true},
      {"16 bits 5-5-5", 16, 2, 0, 0, {}, {}, {0x00, 0x7C, 0xE0, 0x03}, {0x1F, 0x00, 0x00, 0x00},
       TColorIG(248, 0, 0), TColorIG(0, 0, 0), true},
      {"16 bits 5-6-5 masks", 16, 2, 3, 0, {0x00, 0xF8, 0, 0, 0xE0, 0x07, 0, 0, 0x1F, 0, 0, 0}, {},
       {0x00, 0xF8, 0xE0, 0x07}, {0x1F, 0x00, 0x00, 0x00}, TColorIG(248, 0, 0), TColorIG(0, 0, 0), true},
      {"24 bits", 24, 1, 0, 0, {}, {}, {1, 2, 3, 0}, {4, 5, 6, 0}, TColorIG(3, 2, 1), TColorIG(6, 5, 4), true},
      {"32 bits", 32, 1, 0, 0, {}, {}, {1, 2, 3, 9}, {4, 5, 6, 9}, TColorIG(3, 2, 1), TColorIG(6, 5, 4), true},
      {"32 bits, red mask 0xFF", 32, 1, 3, 0, {0xFF, 0, 0, 0, 0, 0xFF, 0, 0, 0, 0, 0xFF, 0}, {}, {1, 2, 3, 9},
       {4, 5, 6, 9}, TColorIG(1, 2, 3), TColorIG(4, 5, 6), false},
  };
  for (const Case& c : cases) {
    for (bool topDown : {true, false}) {
      BmpFile b;
      b.width = c.width;
      b.height = topDown ? -2 : 2;
      b.bpp = uint16_t(c.bpp);
      b.compression = c.compression;
      b.clrUsed = c.clrUsed;
      b.masks = c.masks;
      b.palette = c.palette;
      b.pixels = topDown ? c.top : c.bottom;
      const Bytes& second = topDown ? c.bottom : c.top;
      b.pixels.insert(b.pixels.end(), second.begin(), second.end());
      TDibIG d;
      TStringErr err(eReported);
      ASSERT_TRUE(ReadBmp(d, b.Build(), err)) << c.name << ": " << err.c_str();
      EXPECT_EQ(d.Height(), -2) << c.name;
      EXPECT_EQ(d.Bits_Per_Pixel(), c.bpp) << c.name;
      EXPECT_EQ(d.bgr, c.bgr) << c.name;
      EXPECT_EQ(d.GetPixel(0, 0), c.topLeft) << c.name << (topDown ? " top-down" : " bottom-up");
      EXPECT_EQ(d.GetPixel(c.width - 1, 1), c.bottomRight) << c.name;
      if (c.bpp != 16) {
        EXPECT_EQ(Row(d, 0), c.top) << c.name;
        EXPECT_EQ(Row(d, 1), c.bottom) << c.name;
        // Round trip: a top-down file comes back byte for byte.
        BmpFile again = b;
        again.height = -2;
        again.pixels = c.top;
        again.pixels.insert(again.pixels.end(), c.bottom.begin(), c.bottom.end());
        if (c.bpp == 32 && c.compression == 0) {  // written with the masks that say blue first
          again.masks = {0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0};
          again.compression = 3;
        }
        EXPECT_EQ(WriteBmp(d), again.Build()) << c.name;
      }
    }
  }
}

// Masks of other layouts are repacked to 5-6-5; odd ones (all bits, none,
// holes) read without fault.
TEST(DibBmp, SixteenBitMasks) {
  struct Case {
    uint32_t r, g, b;
    uint16_t word;
    TColorIG colour;
  } cases[] = {{0x7C00, 0x03E0, 0x001F, 0x7FFF, TColorIG(248, 252, 248)},
               {0x001F, 0x07E0, 0xF800, 0x001F, TColorIG(248, 0, 0)},
               {0x0F00, 0x00F0, 0x000F, 0x0F0F, TColorIG(248, 0, 248)},
               {0xFFFFFFFFu, 0, 0x80000001u, 0xFFFF, TColorIG(0, 0, 248)},
               {0x0000FFFFu, 0x00FF00FF, 0, 0x8000, TColorIG(128, 0, 0)}};
  for (const Case& c : cases) {
    BmpFile b;
    b.width = 1;
    b.height = -1;
    b.bpp = 16;
    b.compression = 3;
    ByteWriter(b.masks).U32(c.r).U32(c.g).U32(c.b);
    ByteWriter(b.pixels).U16(c.word).U16(0);
    TDibIG d;
    TStringErr err(eReported);
    ASSERT_TRUE(ReadBmp(d, b.Build(), err)) << err.c_str();
    EXPECT_EQ(d.GetPixel(0, 0), c.colour) << std::hex << c.r;
  }
}

TEST(DibBmp, SixteenBitImagesAreWrittenAs24Bits) {
  TDibIG d;
  ASSERT_TRUE(d.Crea(2, -1, 16, 321));
  d.SetPixel(0, 0, 0xF800);  // red in the top bits
  d.SetPixel(1, 0, 0x001F);
  d.bgr = true;
  Bytes f = WriteBmp(d);
  EXPECT_EQ(f[28], 24);
  EXPECT_EQ(Bytes(f.begin() + 54, f.end()), (Bytes{0, 0, 248, 248, 0, 0, 0, 0}));
  // With blue in the top bits the file still holds blue, green, red.
  d.bgr = false;
  f = WriteBmp(d);
  EXPECT_EQ(Bytes(f.begin() + 54, f.end()), (Bytes{248, 0, 0, 0, 0, 248, 0, 0}));
  TDibIG back;
  TStringErr err(eReported);
  ASSERT_TRUE(ReadBmp(back, f, err));
  EXPECT_EQ(back.GetPixel(0, 0), d.GetPixel(0, 0));
  EXPECT_EQ(back.GetPixel(1, 0), d.GetPixel(1, 0));
}

// A red-first 24 or 32-bit image must keep its colours in the file.
TEST(DibBmp, RedFirstImagesKeepTheirColours) {
  for (int bpp : {24, 32}) {
    TDibIG d;
    ASSERT_TRUE(d.Crea(1, 1, bpp, 123));
    ASSERT_FALSE(d.bgr);
    d.SetPixel(0, 0, TColorIG(200, 100, 50), 255);
    TDibIG back;
    TStringErr err(eReported);
    ASSERT_TRUE(ReadBmp(back, WriteBmp(d), err)) << bpp;
    EXPECT_EQ(back.GetPixel(0, 0), TColorIG(200, 100, 50)) << bpp;
  }
}

TEST(DibBmp, Os2CoreHeaderWithThreeBytePalette) {
  BmpFile b;
  b.headerSize = 12;
  b.width = 2;
  b.height = 1;
  b.bpp = 1;
  b.palette = {10, 20, 30, 40, 50, 60};
  b.pixels = {0x40, 0, 0, 0};
  TDibIG d;
  TStringErr err(eReported);
  ASSERT_TRUE(ReadBmp(d, b.Build(), err)) << err.c_str();
  EXPECT_EQ(d.GetNumColorsPallete(), 2);
  EXPECT_EQ(d.GetPallete()[0], 0x001E140Au);
  EXPECT_EQ(d.GetPallete()[1], 0x003C3228u);
  EXPECT_EQ(d.GetPixel(1, 0), TColorIG(60, 50, 40));
}

TEST(DibBmp, DataOffsetSkipsGapAndStreamsWithoutFileHeader) {
  BmpFile b;
  b.width = 1;
  b.height = 1;
  b.pixels = {0xEE, 0xEE, 1, 2, 3, 0};  // two bytes of gap before the row
  b.offset = 14 + 40 + 2;
  b.imageSize = 4;
  TDibIG d;
  TStringErr err(eReported);
  ASSERT_TRUE(ReadBmp(d, b.Build(), err)) << err.c_str();
  EXPECT_EQ(d.GetPixel(0, 0), TColorIG(3, 2, 1));
  // Without the file header (BMP data inside another container).
  const Bytes all = b.Build();
  Bytes bare(all.begin() + 14, all.end());
  bare.erase(bare.begin() + 40, bare.begin() + 42);
  ASSERT_TRUE(ReadBmp(d, bare, err, false)) << err.c_str();
  EXPECT_EQ(d.GetPixel(0, 0), TColorIG(3, 2, 1));
  // A given size replaces the header's.
  TSizeIG size(1, -1);
  b.width = 9;
  b.height = 9;
  ASSERT_TRUE(ReadBmp(d, b.Build(), err, true, &size)) << err.c_str();
  EXPECT_EQ(d.Width(), 1);
  EXPECT_EQ(d.GetPixel(0, 0), TColorIG(3, 2, 1));
}

TEST(DibBmp, RunLengthDataIsDecodedBeforeTheRowsFlip) {
  struct Case {
    const char* name;
    int width, height;
    Bytes data, row0, row1;  // memory rows after reading (top-down)
  } cases[] = {
      // The example run: a bottom-up file, so the second decoded row is the top one.
      {"runs", 3, 2, {0x03, 0x07, 0x00, 0x00, 0x02, 0x05, 0x00, 0x01}, {5, 5, 0, 0}, {7, 7, 7, 0}},
      {"runs, top-down", 3, -2, {0x03, 0x07, 0x00, 0x00, 0x02, 0x05, 0x00, 0x01}, {7, 7, 7, 0}, {5, 5, 0, 0}},
      // An absolute run of 3 bytes is padded to 4; a jump ends the decoding.
      {"absolute", 5, -2, {0x00, 0x03, 1, 2, 3, 0, 0x02, 0x09, 0x00, 0x02, 0x01, 0x01, 0x03, 0x03},
       {1, 2, 3, 9, 9, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}},
      // No end code at all; rows not reached stay 0.
      {"unterminated", 2, -2, {0x01, 0x04}, {4, 0, 0, 0}, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    BmpFile b;
    b.width = c.width;
    b.height = c.height;
    b.bpp = 8;
    b.compression = 1;
    b.palette = GreyPalette(256);
    b.pixels = c.data;
    TDibIG d;
    TStringErr err(eReported);
    ASSERT_TRUE(ReadBmp(d, b.Build(), err)) << c.name << ": " << err.c_str();
    EXPECT_EQ(d.Height(), -2) << c.name;
    EXPECT_EQ(Row(d, 0), c.row0) << c.name;
    EXPECT_EQ(Row(d, 1), c.row1) << c.name;
    // Written back plain.
    EXPECT_EQ(WriteBmp(d)[30], 0) << c.name;
  }
}

// Hostile files: each is refused with its detail, and the bitmap that was
// there before is left as it was.
TEST(DibBmp, HostileFilesAreRefused) {
  auto base = [] {
    BmpFile b;
    b.width = 2;
    b.height = 2;
    b.pixels.assign(16, 0);
    return b;
  };
  auto rle = [](Bytes data) {
    BmpFile b;
    b.width = 3;
    b.height = 2;
    b.bpp = 8;
    b.compression = 1;
    b.palette = GreyPalette(256);
    b.pixels = std::move(data);
    return b.Build();
  };
  auto with = [&](auto change) {
    BmpFile b = base();
    change(b);
    return b.Build();
  };
  const Bytes good = base().Build();
  struct Case {
    const char* name;
    Bytes file;
    const char* detail;
  } cases[] = {
      {"empty", {}, " 1"},
      {"not BM", {'B', 'X', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 40, 0, 0, 0}, " 1"},
      {"cut in the file header", Bytes(good.begin(), good.begin() + 10), " 1"},
      {"cut before the header size", Bytes(good.begin(), good.begin() + 16), " 2"},
      {"header of 108 bytes", with([](BmpFile& b) { b.headerSize = 108; }), " 3"},
      {"header of 124 bytes", with([](BmpFile& b) { b.headerSize = 124; }), " 3"},
      {"cut in the header", Bytes(good.begin(), good.begin() + 40), " Invalid PM 1.x DIB Header"},
      {"two planes", with([](BmpFile& b) { b.planes = 2; }), " Invalid number of planes in DIB"},
      {"7 bits", with([](BmpFile& b) { b.bpp = 7; }), " Unsupported number of bits per pixel"},
      {"48 bits", with([](BmpFile& b) { b.bpp = 48; }), " Unsupported number of bits per pixel"},
      {"4-bit run-length", with([](BmpFile& b) { b.bpp = 4, b.compression = 2; }), " Unsupported compression"},
      {"JPEG inside", with([](BmpFile& b) { b.compression = 4; }), " Unsupported compression"},
      {"run-length at 24 bits", with([](BmpFile& b) { b.compression = 1; }), " Unsupported compression"},
      {"masks at 8 bits", with([](BmpFile& b) { b.bpp = 8, b.compression = 3; }), " Unsupported compression"},
      {"257 colours", with([](BmpFile& b) { b.bpp = 8, b.clrUsed = 257; }),
       " Too many colours in the DIB color table"},
      {"4 G colours", with([](BmpFile& b) { b.bpp = 8, b.clrUsed = 0xFFFFFFFFu; }),
       " Too many colours in the DIB color table"},
      {"width 0", with([](BmpFile& b) { b.width = 0; }), " Invalid DIB size"},
      {"negative width", with([](BmpFile& b) { b.width = -2; }), " Invalid DIB size"},
      {"height 0", with([](BmpFile& b) { b.height = 0; }), " Invalid DIB size"},
      {"height INT_MIN", with([](BmpFile& b) { b.height = INT_MIN; }), " Invalid DIB size"},
      {"70000 x 70000 x 32", with([](BmpFile& b) { b.width = b.height = 70000, b.bpp = 32; }), " Invalid DIB size"},
      {"pixels beyond the file", with([](BmpFile& b) { b.width = b.height = 10000; }), " Could not read DIB bits"},
      {"pixels cut short", Bytes(good.begin(), good.end() - 1), " Could not read DIB bits"},
      {"data offset past the end", with([](BmpFile& b) { b.offset = 0x7FFFFFF0; }), " Could not read DIB bits"},
      {"palette cut short", with([](BmpFile& b) { b.bpp = 8, b.clrUsed = 250, b.pixels.clear(); }),
       " Could not read DIB color table"},
      {"masks missing", with([](BmpFile& b) { b.bpp = 32, b.compression = 3, b.pixels = {1, 2}; }),
       " Could not read DIB color mask"},
      {"run past the row", rle({0x04, 0x07}), " Run-length run past the end of the row"},
      {"absolute run past the row", rle({0x00, 0x04, 1, 2, 3, 4}), " Run-length run past the end of the row"},
      {"run past the image", rle({0x03, 1, 0, 0, 0x03, 1, 0, 0, 0x01, 1}), " Run-length run past the end of the row"},
      {"absolute run cut short", rle({0x00, 0x03, 1, 2}), " Run-length data ends inside a run"},
      {"run-length size beyond the file", with([](BmpFile& b) { b.bpp = 8, b.compression = 1, b.palette = GreyPalette(256), b.imageSize = 0xFFFFFFF0u; }),
       " Could not read DIB bits"},
  };
  for (const Case& c : cases) {
    TDibIG d;
    ASSERT_TRUE(d.Crea(4, 4, 24));
    TStringErr err(eReported);
    EXPECT_FALSE(ReadBmp(d, c.file, err)) << c.name;
    EXPECT_STREQ(err.detail.c_str(), c.detail) << c.name;
    EXPECT_EQ(std::string(err.c_str()).rfind("Error reading the BMP file.", 0), 0u) << c.name;
    EXPECT_EQ(d.Width(), 4) << c.name;
  }
}

TEST(DibBmp, MonitorFollowsThePixelsAndCanStop) {
  TDibIG d;
  ASSERT_TRUE(d.Crea(100, -100, 24, 321));
  TMonitorProc monitor;
  TFicheroQORdatos out(FQ_WRITE | FQ_BINARY, 1000);
  ASSERT_TRUE(d.Save_BMP_FicheroQOR(out, true, &monitor));
  EXPECT_EQ(int64_t(monitor.position), 30000);
  int32_t n = 0;
  uint8_t* p = out.Vacia_Retornando_Ptr(n);
  const Bytes file(p, p + n);
  TDibIG back;
  TStringErr err(eReported);
  monitor.Reset();
  {
    TFicheroQORdatos f(FQ_READ | FQ_BINARY, file.data(), int32_t(file.size()));
    ASSERT_TRUE(back.Read_BMP_FicheroQOR(f, true, err, &monitor, nullptr));
  }
  EXPECT_EQ(int64_t(monitor.position), 30000);
  EXPECT_EQ(int64_t(monitor.total), 30000);
  monitor.stop = true;
  TFicheroQORdatos f(FQ_READ | FQ_BINARY, file.data(), int32_t(file.size()));
  EXPECT_FALSE(back.Read_BMP_FicheroQOR(f, true, err, &monitor, nullptr));
  EXPECT_STREQ(err.detail.c_str(), " Could not read DIB bits");
  TFicheroQORdatos out2(FQ_WRITE | FQ_BINARY, 1000);
  EXPECT_FALSE(d.Save_BMP_FicheroQOR(out2, true, &monitor));
}

TEST(DibBmp, FilesByName) {
  const std::string dir = ::testing::TempDir();
  const TStringNomFitx name((dir + "vornalis_dib_bmp.bmp").c_str());
  TDibIG d;
  ASSERT_TRUE(d.Crea(3, -2, 8, 4, nullptr));
  d.SetPixel(2, 1, 3);
  ASSERT_TRUE(d.SaveFile_BMP(name, nullptr));
  int w = 0, h = 0, bpp = 0;
  ASSERT_TRUE(TDibIG::Lee_Cabecera_File_BMP(name, w, h, bpp));
  EXPECT_EQ(w, 3);
  EXPECT_EQ(h, -2);
  EXPECT_EQ(bpp, 8);
  TDibIG back;
  TStringErr err(eReported);
  ASSERT_TRUE(back.ReadFile_BMP(name, err, nullptr)) << err.c_str();
  EXPECT_EQ(back.GetPixelIndex(2, 1), 3);
  EXPECT_EQ(back.GetNumColorsPallete(), 4);
  EXPECT_STREQ(back.file_name.c_str(), name.c_str());
  // A failed write leaves the old file.
  TDibIG empty;
  EXPECT_FALSE(empty.SaveFile_BMP(name, nullptr));
  ASSERT_TRUE(TDibIG::Lee_Cabecera_File_BMP(name, w, h, bpp));
  EXPECT_EQ(w, 3);
  std::remove(name.c_str());
  EXPECT_FALSE(TDibIG::Lee_Cabecera_File_BMP(name, w, h, bpp));
  EXPECT_FALSE(back.ReadFile_BMP(name, err, nullptr));
  EXPECT_EQ(back.Width(), 3);
}

}  // namespace

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "foundation/bitmaps/dib.h"
#include "foundation/bitmaps/gif.h"
#include "foundation/files/fichero_qor_datos.h"
#include "foundation/text/stringerr.h"
#include "platform/bytes.h"
#include "tests/temp_folder.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Builds GIF files by hand, so the reader is checked against bytes that
// its own writer did not make.
struct GifBuilder {
  Bytes b;
  GifBuilder(int w, int h, int tableBits, const std::vector<uint32_t>& rgb = {}) {
    for (char c : std::string("GIF89a")) b.push_back(uint8_t(c));
    U16(w);
    U16(h);
    b.push_back(tableBits < 0 ? 0 : uint8_t(0x80 | tableBits));
    b.push_back(0);
    b.push_back(0);
    if (tableBits >= 0) Table(tableBits, rgb);
  }
  void U16(int v) { platform::ByteWriter(b).U16(uint16_t(v)); }
  // rgb given as 0xRRGGBB; missing entries are grey.
  void Table(int bits, const std::vector<uint32_t>& rgb) {
    for (int i = 0; i < (2 << bits); ++i) {
      const uint32_t c = size_t(i) < rgb.size() ? rgb[size_t(i)] : uint32_t(i) * 0x010101u;
      b.push_back(uint8_t(c >> 16));
      b.push_back(uint8_t(c >> 8));
      b.push_back(uint8_t(c));
    }
  }
  void Control(int transparent, int delay) {
    b.insert(b.end(), {0x21, 0xF9, 4, uint8_t(transparent >= 0 ? 1 : 0)});
    U16(delay);
    b.insert(b.end(), {uint8_t(transparent < 0 ? 0 : transparent), 0});
  }
  void Descriptor(int left, int top, int w, int h, int packed) {
    b.push_back(0x2C);
    U16(left);
    U16(top);
    U16(w);
    U16(h);
    b.push_back(uint8_t(packed));
  }
  // Root codes after a clear, packed with the code sizes a decoder expects,
  // then the end code; extra codes are sent as they are.
  void Pixels(int minSize, const std::vector<int>& codes, bool endCode = true) {
    b.push_back(uint8_t(minSize));
    const int clear = 1 << minSize;
    Bytes data;
    uint32_t acc = 0;
    int bits = 0, size = minSize + 1, slot = clear + 2;
    auto put = [&](int code) {
      acc |= uint32_t(code) << bits;
      bits += size;
      while (bits >= 8) {
        data.push_back(uint8_t(acc));
        acc >>= 8;
        bits -= 8;
      }
    };
    put(clear);
    bool started = false;
    for (int c : codes) {
      put(c);
      if (started && slot < 4096 && ++slot == (1 << size) && size < 12) ++size;
      started = true;
    }
    if (endCode) put(clear + 1);
    if (bits > 0) data.push_back(uint8_t(acc));
    for (size_t i = 0; i < data.size(); i += 255) {
      const size_t n = std::min<size_t>(255, data.size() - i);
      b.push_back(uint8_t(n));
      b.insert(b.end(), data.begin() + long(i), data.begin() + long(i + n));
    }
    b.push_back(0);
  }
  Bytes Done() {
    b.push_back(0x3B);
    return b;
  }
};

bool ReadGif(const Bytes& data, TDibIG& dib, TStringErr& err, TGIFFormat2* gif = nullptr) {
  TFicheroQORdatos f(FQ_READ | FQ_BINARY, data.data(), int32_t(data.size()));
  TGIFFormat2 own;
  return (gif ? *gif : own).Lee_DIB(f, dib, err);
}

Bytes WriteGif(const TDibIG& dib) {
  TFicheroQORdatos f(FQ_WRITE | FQ_BINARY, 1000);
  TGIFFormat2 gif;
  EXPECT_TRUE(gif.Guarda_DIB(f, dib));
  int32_t n = 0;
  uint8_t* p = f.Cierra_Retornando_Ptr(n);
  Bytes out(p, p + n);
  delete[] p;
  return out;
}

// Index of image pixel (x, y), y from the top, whatever the row order.
int At(const TDibIG& d, int x, int y) { return d.GetPixelIndex(x, d.Height() < 0 ? y : d.AHeight() - 1 - y); }

int FrameCount(const TDibIG& d) {
  int n = 0;
  for (const TDibIG* f = &d; f; f = f->next_frame) ++n;
  return n;
}

// A palette bitmap with pseudo-random indices, top-down or bottom-up.
void Noise(TDibIG& d, int w, int h, int bpp, unsigned seed, bool topDown) {
  std::vector<unsigned> pal(size_t(1) << bpp);
  for (size_t i = 0; i < pal.size(); ++i) pal[i] = unsigned(i * 0x030507u + seed) & 0xFFFFFFu;
  ASSERT_TRUE(d.Crea(w, topDown ? -h : h, bpp, int(pal.size()), pal.data()));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      seed = seed * 1103515245u + 12345u;
      // Runs of equal pixels as well as noise, so strings grow long.
      const int v = (x / 7 + y / 5) % 3 == 0 ? 1 : int(seed >> 16);
      d.SetPixelIndex(x, y, unsigned(v) & ((1u << bpp) - 1));
    }
}

void ExpectSamePixels(const TDibIG& a, const TDibIG& b) {
  ASSERT_EQ(a.Width(), b.Width());
  ASSERT_EQ(a.AHeight(), b.AHeight());
  ASSERT_EQ(a.Bits_Per_Pixel(), b.Bits_Per_Pixel());
  for (int y = 0; y < a.AHeight(); ++y)
    for (int x = 0; x < a.Width(); ++x) ASSERT_EQ(At(a, x, y), At(b, x, y)) << x << "," << y;
  for (int i = 0; i < a.GetNumColorsPallete(); ++i)
    ASSERT_EQ(a.GetPallete()[i] & 0xFFFFFFu, b.GetPallete()[i] & 0xFFFFFFu) << i;
}

// ---- Writer: exact bytes ----

TEST(Gif, WriterGoldenBytesAndRowOrder) {
  const Bytes golden = {'G', 'I', 'F', '8', '7', 'a', 2, 0, 2, 0, 0x80, 0, 0,  // screen, 1-bit table
                        0, 0, 0, 0xFF, 0xFF, 0xFF,                               // black, white
                        0x21, 0xF9, 4, 0, 0, 0, 0xFF, 0,                         // no transparency
                        0x2C, 0, 0, 0, 0, 2, 0, 2, 0, 0,                         // image 2 × 2
                        2, 3, 0x44, 0x02, 0x05, 0,                               // clear 0 1 1 0 end
                        0x3B};
  // Image rows top to bottom: 0 1 / 1 0, held both ways in memory.
  for (bool topDown : {true, false}) {
    TDibIG d;
    ASSERT_TRUE(d.Crea(2, topDown ? -2 : 2, 1, 2, nullptr));
    const int top = topDown ? 0 : 1, bottom = 1 - top;
    d.SetPixelIndex(1, top, 1);
    d.SetPixelIndex(0, bottom, 1);
    EXPECT_EQ(WriteGif(d), golden) << "top-down " << topDown;
  }
}

TEST(Gif, WriterRefusesDeepOrEmptyBitmaps) {
  TDibIG deep, empty, chain;
  ASSERT_TRUE(deep.Crea(4, 4, 24));
  TFicheroQORdatos f(FQ_WRITE | FQ_BINARY, 100);
  TGIFFormat2 gif;
  EXPECT_FALSE(gif.Guarda_DIB(f, deep));
  EXPECT_FALSE(gif.Guarda_DIB(f, empty));
  ASSERT_TRUE(chain.Crea(4, 4, 8));
  chain.next_frame = new TDibIG;
  ASSERT_TRUE(chain.next_frame->Crea(4, 4, 32));
  EXPECT_FALSE(gif.Guarda_DIB(f, chain));
  EXPECT_EQ(f.Len(), 0);  // nothing written for a refused chain
}

// ---- Reader: hand-made files ----

TEST(Gif, ReadsHandMadeImage) {
  GifBuilder g(3, 2, 1, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF});
  g.Control(3, 0);
  g.Descriptor(0, 0, 3, 2, 0);
  g.Pixels(2, {0, 1, 2, 3, 3, 0});
  TDibIG d;
  TStringErr_i err;
  TGIFFormat2 gif;
  ASSERT_TRUE(ReadGif(g.Done(), d, err, &gif)) << err.c_str();
  EXPECT_EQ(gif.BadCodes(), 0);
  EXPECT_EQ(d.Width(), 3);
  EXPECT_EQ(d.Height(), -2);  // top-down, as GIF stores rows
  EXPECT_EQ(d.Bits_Per_Pixel(), 4);
  EXPECT_EQ(d.transparent_index, 3);
  EXPECT_EQ(d.next_frame, nullptr);
  const int want[2][3] = {{0, 1, 2}, {3, 3, 0}};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(d.GetPixelIndex(x, y), want[y][x]);
  ASSERT_EQ(d.GetNumColorsPallete(), 16);  // padded to the depth, white behind a transparency
  EXPECT_EQ(d.GetPallete()[0], 0xFF0000u);   // palette order: blue in the low byte
  EXPECT_EQ(d.GetPallete()[2], 0x0000FFu);
  EXPECT_EQ(d.GetPallete()[15], 0xFFFFFFu);
}

TEST(Gif, DepthFollowsTableSize) {
  const struct {
    int tableBits, bpp;
  } cases[] = {{0, 1}, {1, 4}, {3, 4}, {4, 8}, {7, 8}};
  for (auto c : cases) {
    GifBuilder g(2, 1, c.tableBits);
    g.Descriptor(0, 0, 2, 1, 0);
    g.Pixels(2, {1, 0});
    TDibIG d;
    TStringErr_i err;
    ASSERT_TRUE(ReadGif(g.Done(), d, err)) << c.tableBits;
    EXPECT_EQ(d.Bits_Per_Pixel(), c.bpp) << c.tableBits;
    EXPECT_EQ(d.GetNumColorsPallete(), 1 << c.bpp);
    EXPECT_EQ(d.GetPixelIndex(0, 0), 1);
  }
}

TEST(Gif, InterlacedRowsLandInPassOrder) {
  for (int h : {1, 2, 5, 10, 17}) {
    // Stored order: rows 0, 8, 16; 4, 12; 2, 6, 10, 14; odd rows.
    std::vector<int> stored;
    for (int start : {0, 4, 2, 1})
      for (int r = start; r < h; r += (start == 0 || start == 4) ? 8 : start == 2 ? 4 : 2) stored.push_back(r);
    std::vector<int> codes;
    for (int r : stored) codes.push_back(r % 16);  // 1 pixel a row, its row number
    GifBuilder g(1, h, 3);
    g.Descriptor(0, 0, 1, h, 0x40);
    g.Pixels(4, codes);
    TDibIG d;
    TStringErr_i err;
    ASSERT_TRUE(ReadGif(g.Done(), d, err)) << h;
    for (int y = 0; y < h; ++y) EXPECT_EQ(d.GetPixelIndex(0, y), y % 16) << h << " row " << y;
  }
}

TEST(Gif, AnimationComposesFramesAndKeepsDelay) {
  // Frame 2 covers only pixel (1, 1); frame 3 is full size with transparent
  // pixels. The last control block has delay 0: 10 hundredths.
  GifBuilder g(3, 3, 1, {0x000000, 0xFF0000, 0x00FF00, 0x0000FF});
  g.Control(-1, 25);
  g.Descriptor(0, 0, 3, 3, 0);
  g.Pixels(2, {1, 1, 1, 1, 1, 1, 1, 1, 1});
  g.Control(0, 25);
  g.Descriptor(1, 1, 1, 1, 0);
  g.Pixels(2, {2});
  g.Control(0, 0);
  g.Descriptor(0, 0, 3, 3, 0);
  g.Pixels(2, {3, 0, 0, 0, 0, 0, 0, 0, 3});
  TDibIG d;
  TStringErr_i err;
  ASSERT_TRUE(ReadGif(g.Done(), d, err)) << err.c_str();
  ASSERT_EQ(FrameCount(d), 3);
  EXPECT_EQ(d.frame_time_ms, 100);
  const TDibIG& f2 = *d.next_frame;
  const TDibIG& f3 = *f2.next_frame;
  EXPECT_EQ(f2.Width(), 3);
  EXPECT_EQ(f2.AHeight(), 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) {
      EXPECT_EQ(At(f2, x, y), x == 1 && y == 1 ? 2 : 1) << x << "," << y;
      EXPECT_EQ(At(f3, x, y), (x == 0 && y == 0) || (x == 2 && y == 2) ? 3 : At(f2, x, y)) << x << "," << y;
    }
}

TEST(Gif, LaterFramesAreClippedToTheFirst) {
  // Frame 2 reaches past the first frame's edges; the file ends inside its
  // data, without terminator or trailer.
  GifBuilder g(2, 2, 1);
  g.Descriptor(0, 0, 2, 2, 0);
  g.Pixels(2, {1, 1, 1, 1});
  g.Control(0, 5);
  g.Descriptor(1, 1, 3, 3, 0);
  g.Pixels(2, {2, 3, 3, 3, 3, 3, 3, 3, 3});
  Bytes cut = g.b;
  cut.resize(cut.size() - 1);
  TDibIG d;
  TStringErr_i err;
  ASSERT_TRUE(ReadGif(cut, d, err)) << err.c_str();
  ASSERT_EQ(FrameCount(d), 2);
  const TDibIG& f2 = *d.next_frame;
  EXPECT_EQ(f2.Width(), 2);
  EXPECT_EQ(f2.AHeight(), 2);
  EXPECT_EQ(At(f2, 1, 1), 2);
  EXPECT_EQ(At(f2, 0, 0), 1);  // outside the frame: the first frame shows
  EXPECT_EQ(At(f2, 1, 0), 1);
}

TEST(Gif, SmallFramesNearTheEndAreKept) {
  // Each frame needs far fewer than 1000 bytes: none may be dropped.
  GifBuilder g(2, 1, 0);
  for (int i = 0; i < 5; ++i) {
    g.Control(-1, 4);
    g.Descriptor(0, 0, 2, 1, 0);
    g.Pixels(2, {i & 1, 1 - (i & 1)});
  }
  TDibIG d;
  TStringErr_i err;
  ASSERT_TRUE(ReadGif(g.Done(), d, err));
  EXPECT_EQ(FrameCount(d), 5);
  EXPECT_EQ(d.frame_time_ms, 40);
  EXPECT_EQ(d.next_frame->GetPixelIndex(0, 0), 1);
}

// ---- Round trips ----

TEST(Gif, RoundTripsSingleImages) {
  const struct {
    int w, h, bpp;
    bool topDown;
    int transparent;
  } cases[] = {{1, 1, 1, true, -1}, {13, 7, 1, false, 1}, {33, 9, 4, true, 5},
               {64, 40, 8, false, 7}, {300, 200, 8, true, -1}, {257, 3, 4, false, -1}};
  unsigned seed = 1;
  for (auto c : cases) {
    TDibIG d, back;
    Noise(d, c.w, c.h, c.bpp, seed++, c.topDown);
    d.transparent_index = c.transparent;
    TStringErr_i err;
    TGIFFormat2 gif;
    ASSERT_TRUE(ReadGif(WriteGif(d), back, err, &gif)) << err.c_str();
    EXPECT_EQ(gif.BadCodes(), 0);
    ExpectSamePixels(d, back);
    EXPECT_EQ(back.transparent_index, c.transparent);
    EXPECT_EQ(back.next_frame, nullptr);
    // Read, write, read again: the same file.
    const Bytes once = WriteGif(back);
    TDibIG again;
    ASSERT_TRUE(ReadGif(once, again, err));
    EXPECT_EQ(WriteGif(again), once);
  }
}

TEST(Gif, RoundTripsAnimationWithTransparencyAndTimes) {
  TDibIG d;
  Noise(d, 20, 10, 8, 7, true);
  d.frame_time_ms = 120;
  d.next_frame = new TDibIG;
  TDibIG& f2 = *d.next_frame;
  Noise(f2, 20, 10, 8, 7, true);  // same palette
  f2.transparent_index = 200;
  for (int x = 0; x < 20; ++x) f2.SetPixelIndex(x, 4, 200);
  f2.next_frame = new TDibIG;
  TDibIG& f3 = *f2.next_frame;
  Noise(f3, 20, 10, 4, 99, false);  // another palette and depth
  f3.transparent_index = 0;
  for (int y = 0; y < 10; ++y) f3.SetPixelIndex(3, y, 0);

  TDibIG back;
  TStringErr_i err;
  ASSERT_TRUE(ReadGif(WriteGif(d), back, err)) << err.c_str();
  ASSERT_EQ(FrameCount(back), 3);
  EXPECT_EQ(back.frame_time_ms, 120);
  ExpectSamePixels(d, back);
  const TDibIG& b2 = *back.next_frame;
  const TDibIG& b3 = *b2.next_frame;
  EXPECT_EQ(b2.transparent_index, 200);
  EXPECT_EQ(b3.transparent_index, 0);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 20; ++x) {
      // Transparent pixels show the frame before.
      EXPECT_EQ(At(b2, x, y), y == 4 ? At(d, x, y) : At(f2, x, y)) << x << "," << y;
    }
  // Frame 3's transparent pixels take the nearest colour of its own
  // palette to what frame 2 shows there.
  const uint32_t* p3 = b3.GetPallete();
  auto dist = [](uint32_t a, uint32_t b) {
    int d = 0;
    for (int k = 0; k < 24; k += 8) d += std::abs(int(a >> k & 0xFF) - int(b >> k & 0xFF));
    return d;
  };
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 20; ++x) {
      if (At(f3, x, y) != 0) {
        EXPECT_EQ(At(b3, x, y), At(f3, x, y));
        continue;
      }
      const uint32_t want = b2.GetPallete()[At(b2, x, y)];
      const int got = dist(want, p3[At(b3, x, y)]);
      for (int i = 0; i < 16; ++i) EXPECT_LE(got, dist(want, p3[i])) << x << "," << y;
    }
}

TEST(Gif, FilesByNameRoundTripAndReportNames) {
  TempFolder carpeta;
  ASSERT_TRUE(carpeta.ok());
  const std::string& folder = carpeta.path();
  const std::string path = folder + "/a.gif";
  TDibIG d, back;
  Noise(d, 9, 9, 8, 3, false);
  ASSERT_TRUE(Guarda_GIF2(TStringNomFitx(path.c_str()), d));
  TStringErr_i err;
  ASSERT_TRUE(Lee_GIF2(TStringNomFitx(path.c_str()), back, err)) << err.c_str();
  ExpectSamePixels(d, back);

  const std::string missing = folder + "/none.gif";
  EXPECT_FALSE(Lee_GIF2(TStringNomFitx(missing.c_str()), back, err));
  EXPECT_EQ(std::string(err.c_str()), "Error opening gif:" + missing);

  const std::string bad = folder + "/bad.gif";
  FILE* f = fopen(bad.c_str(), "wb");
  fputs("GIF9", f);
  fclose(f);
  EXPECT_FALSE(Lee_GIF2(TStringNomFitx(bad.c_str()), back, err));
  EXPECT_EQ(std::string(err.c_str()), "error in GIF start section file " + bad);

  TDibIG deep;
  ASSERT_TRUE(deep.Crea(2, 2, 24));
  EXPECT_FALSE(Guarda_GIF2(TStringNomFitx(path.c_str()), deep));
  ASSERT_TRUE(Lee_GIF2(TStringNomFitx(path.c_str()), back, err));  // the old file is intact
}

// ---- Hostile files ----

TEST(Gif, HostileFiles) {
  auto valid = [] {
    GifBuilder g(4, 2, 1);
    g.Descriptor(0, 0, 4, 2, 0);
    g.Pixels(2, {0, 1, 2, 3, 3, 2, 1, 0});
    return g.Done();
  };
  auto with = [](int w, int h, int tableBits, int minSize, std::vector<int> codes, bool endCode = true) {
    GifBuilder g(w, h, tableBits);
    g.Descriptor(0, 0, w, h, 0);
    g.Pixels(minSize, codes, endCode);
    return g.Done();
  };
  Bytes strays = valid();
  strays.insert(strays.end() - 1, {0x00, 0x00});
  Bytes noImage = GifBuilder(2, 2, 1).Done();
  Bytes headerCut = valid();
  headerCut.resize(9);
  Bytes tableCut = valid();
  tableCut.resize(16);
  Bytes dataCut = valid();
  dataCut.resize(dataCut.size() - 4);
  Bytes lyingBlock = valid();
  lyingBlock[36] = 200;  // sub-block length beyond the end of the file
  Bytes badControl = valid();
  badControl.insert(badControl.end() - 1, {0x21, 0xF9, 9, 0, 0, 0, 0, 0});

  const struct {
    const char* name;
    Bytes data;
    bool ok;
    const char* error;  // text the failure reports
  } cases[] = {
      {"empty", {}, false, "error in GIF start section file"},
      {"not a GIF", {'P', 'N', 'G', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0}, false, "error in GIF start section file"},
      {"header cut", headerCut, false, "error in GIF start section file"},
      {"table cut", tableCut, false, "Error 2 opening gif"},
      {"no image", noImage, false, "Error 2 opening gif"},
      {"two stray bytes", strays, false, "giff error sig_imagen"},
      {"huge width", with(65535, 2, 1, 2, {0}), false, "Giff file err, w,h wrong"},
      {"huge height", with(2, 10001, 1, 2, {0}), false, "Giff file err, w,h wrong"},
      {"zero width", with(0, 2, 1, 2, {0}), false, "Giff file err, w,h wrong"},
      {"data cut", dataCut, true, ""},
      {"lying sub-block", lyingBlock, true, ""},
      {"bad control block", badControl, true, ""},
      {"more pixels than the image", with(2, 1, 1, 2, {1, 1, 1, 1, 1, 1, 1}), true, ""},
      {"fewer pixels than the image", with(100, 100, 1, 2, {1, 2, 3}), true, ""},
      {"no end code", with(3, 1, 1, 2, {1, 2, 3}, false), true, ""},
      {"code size 1", with(3, 1, 1, 1, {1}), true, ""},
      {"code size 12", with(3, 1, 1, 12, {1}), true, ""},
      {"codes beyond the table", with(4, 1, 1, 2, {1, 15, 14, 2}), true, ""},
      {"index beyond a short palette", with(3, 1, 0, 8, {1, 200, 255}), true, ""},
  };
  for (const auto& c : cases) {
    TDibIG d;
    TStringErr_i err;
    EXPECT_EQ(ReadGif(c.data, d, err), c.ok) << c.name;
    EXPECT_EQ(std::string(err.c_str()), c.error) << c.name;
    if (!c.ok) continue;
    // Whatever was decoded lies within the depth's palette.
    const int n = d.GetNumColorsPallete();
    ASSERT_EQ(n, 1 << d.Bits_Per_Pixel()) << c.name;
    for (int y = 0; y < d.AHeight(); ++y)
      for (int x = 0; x < d.Width(); ++x) ASSERT_LT(d.GetPixelIndex(x, y), n) << c.name;
  }
}

TEST(Gif, DamagedDataKeepsWhatDecoded) {
  TDibIG d;
  TStringErr_i err;
  TGIFFormat2 gif;
  GifBuilder g(4, 1, 1);
  g.Descriptor(0, 0, 4, 1, 0);
  g.Pixels(2, {1, 15, 2});  // 15 is far beyond the next free slot
  ASSERT_TRUE(ReadGif(g.Done(), d, err, &gif));
  EXPECT_EQ(gif.BadCodes(), 1);
  EXPECT_EQ(d.GetPixelIndex(0, 0), 1);

  GifBuilder s(3, 1, 0);  // 2 colours: 1-bit
  s.Descriptor(0, 0, 3, 1, 0);
  s.Pixels(8, {1, 200, 0});
  ASSERT_TRUE(ReadGif(s.Done(), d, err));
  EXPECT_EQ(d.Bits_Per_Pixel(), 1);
  EXPECT_EQ(d.GetPixelIndex(0, 0), 1);
  EXPECT_EQ(d.GetPixelIndex(1, 0), 0);  // beyond the depth: 0, not a neighbour's bits

  GifBuilder wide(4, 1, 7);  // 256 colours, but 9-bit roots reach 511
  wide.Descriptor(0, 0, 4, 1, 0);
  wide.Pixels(9, {255, 300, 257, 7});
  ASSERT_TRUE(ReadGif(wide.Done(), d, err));
  const int want[4] = {255, 0, 0, 7};
  for (int x = 0; x < 4; ++x) EXPECT_EQ(d.GetPixelIndex(x, 0), want[x]) << x;

  GifBuilder cut(100, 100, 1);
  cut.Descriptor(0, 0, 100, 100, 0);
  cut.Pixels(2, {3, 3, 3});
  ASSERT_TRUE(ReadGif(cut.Done(), d, err));
  EXPECT_EQ(d.GetPixelIndex(2, 0), 3);
  EXPECT_EQ(d.GetPixelIndex(3, 0), 0);
  EXPECT_EQ(d.GetPixelIndex(99, 99), 0);
}

TEST(Gif, TooManyFrames) {
  GifBuilder g(1, 1, 0);
  for (int i = 0; i < TGIFFormat2::kMaxFrames + 1; ++i) {
    g.Descriptor(0, 0, 1, 1, 0);
    g.Pixels(2, {1});
  }
  TDibIG d;
  TStringErr_i err;
  EXPECT_FALSE(ReadGif(g.Done(), d, err));
  EXPECT_EQ(std::string(err.c_str()), "numero excesivo de frames de animacion");
  EXPECT_EQ(FrameCount(d), TGIFFormat2::kMaxFrames);  // the frames read stay with the bitmap
}

}  // namespace

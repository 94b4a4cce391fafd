#include <zlib.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "foundation/bitmaps/dib.h"
#include "foundation/bitmaps/dibformat.h"
#include "foundation/files/fichero_qor.h"
#include "foundation/files/fichero_qor_datos.h"
#include "foundation/text/stringerr.h"
#include "platform/bytes.h"
#include "image_files_test.h"

namespace {
namespace vbmp_test {

using image_files_test::Bytes;
using platform::LoadLE16;
using platform::LoadLE32;

// Every pixel byte (row padding included) differs from its neighbours.
void Fill(TDibIG& d, int seed = 3) {
  for (int i = 0; i < d.BitsSize(); ++i) d.GetBits()[i] = uint8_t(i * 7 + seed);
}

TDibIG& Make(TDibIG& d, int bpp, int height, bool alpha) {
  EXPECT_TRUE(d.Crea(5, height, bpp, bpp == 16 ? 565 : 123, nullptr, false));
  Fill(d);
  if (alpha) {
    d.CreaAlphaBuffer();
    for (int i = 0; i < d.AlphaBytes(); ++i) d.alpha_plane[i] = uint8_t(255 - i);
  }
  return d;
}

Bytes Write(const TDibIG& d, const DString* text) {
  TFicheroQORdatos f(FQ_WRITE | FQ_BINARY, 1000);
  TStringErr_i err;
  EXPECT_TRUE(d.Guarda_VBMP(f, err, text));
  int32_t n = 0;
  uint8_t* p = f.Vacia_Retornando_Ptr(n);
  return Bytes(p, p + n);
}

bool Read(TDibIG& d, const Bytes& file, DString* text = nullptr, int64_t* end = nullptr) {
  TFicheroQORdatos f(FQ_READ | FQ_BINARY, file.data(), int32_t(file.size()));
  TStringErr_i err;
  const bool ok = d.Lee_VBMP(f, err, text);
  EXPECT_TRUE(err.IsEmpty());  // the format never explains itself
  if (end) *end = f.PosActual64();
  return ok;
}

Bytes Pixels(const TDibIG& d) { return Bytes(d.GetBits(), d.GetBits() + d.BitsSize()); }

Bytes Inflate(const uint8_t* p, uint32_t packed, uint32_t raw) {
  Bytes out(raw);
  uLongf n = raw;
  EXPECT_EQ(uncompress(out.data(), &n, p, packed), Z_OK);
  EXPECT_EQ(n, raw);
  return out;
}

// ---- Layout, field by field ----

struct LayoutCase {
  int bpp, height;
  const char* text;  // null: no text given
  bool alpha, premultiplied;
  int version, header;
};

class VbmpLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(VbmpLayout, HeaderBlocksAndText) {
  const LayoutCase c = GetParam();
  TDibIG d;
  Make(d, c.bpp, c.height, c.alpha);
  d.premultiplied = c.premultiplied;
  const DString text(c.text ? c.text : "");
  const Bytes f = Write(d, c.text ? &text : nullptr);
  ASSERT_GE(f.size(), size_t(c.header));
  EXPECT_EQ(std::string(f.begin(), f.begin() + 20), "Vornalis Bitmap file");
  EXPECT_EQ(LoadLE16(&f[20]), c.version);
  EXPECT_EQ(int32_t(LoadLE32(&f[22])), 5);
  EXPECT_EQ(int32_t(LoadLE32(&f[26])), c.height);
  EXPECT_EQ(int32_t(LoadLE32(&f[30])), c.bpp);
  EXPECT_EQ(int32_t(LoadLE32(&f[34])), c.alpha ? 8 : 0);
  EXPECT_EQ(LoadLE16(&f[38]), 656);
  EXPECT_EQ(LoadLE16(&f[40]), 1);
  const uint32_t textBytes = c.text ? uint32_t(std::strlen(c.text) + 1) : 0;
  if (c.version >= 2) {
    EXPECT_EQ(LoadLE32(&f[42]), textBytes);
  }
  if (c.version == 3) {
    EXPECT_EQ(f[46], c.premultiplied ? 1 : 0);
  }

  size_t at = size_t(c.header);
  const uint32_t raw = LoadLE32(&f[at]), packed = LoadLE32(&f[at + 4]);
  EXPECT_EQ(raw, uint32_t(d.BitsSize()));
  EXPECT_EQ(Inflate(&f[at + 8], packed, raw), Pixels(d));
  at += 8 + packed;
  if (c.alpha) {
    const uint32_t araw = LoadLE32(&f[at]), apacked = LoadLE32(&f[at + 4]);
    EXPECT_EQ(araw, uint32_t(d.AlphaBytes()));
    EXPECT_EQ(Inflate(&f[at + 8], apacked, araw), Bytes(d.alpha_plane, d.alpha_plane + d.AlphaBytes()));
    at += 8 + apacked;
  }
  // The text and its zero end the file.
  ASSERT_EQ(f.size(), at + (c.version >= 2 ? textBytes : 0));
  if (textBytes) {
    EXPECT_EQ(std::string(f.begin() + at, f.end()), std::string(c.text, textBytes));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Versions, VbmpLayout,
    ::testing::Values(LayoutCase{16, 3, nullptr, false, false, 1, 42},   // pixels at 42
                      LayoutCase{16, 3, nullptr, true, true, 1, 42},     // alpha: still version 1
                      LayoutCase{16, -3, "a|b", false, false, 2, 46},    // text: version 2, text last
                      LayoutCase{16, 3, "", false, false, 2, 46},        // an empty text counts: length 1
                      LayoutCase{24, 3, nullptr, false, false, 3, 47},   // other depths: version 3, length 0
                      LayoutCase{32, -3, "sheet", true, true, 3, 47}));  // premultiplied byte set

// ---- Reading back ----

struct RoundCase {
  int bpp, height;
  bool alpha, premultiplied, blueFirst;
};

class VbmpRoundTrip : public ::testing::TestWithParam<RoundCase> {};

TEST_P(VbmpRoundTrip, BytesComeBackAsWrittenRedFirst) {
  const RoundCase c = GetParam();
  TDibIG d;
  Make(d, c.bpp, c.height, c.alpha);
  d.premultiplied = c.premultiplied;
  d.bgr = c.blueFirst;
  const DString text("1|x|4|4|a|b");
  const Bytes f = Write(d, &text);

  TDibIG back;
  Make(back, 24, 7, true);  // whatever it held goes
  back.file_name = "kept.vbmp";
  DString got;
  ASSERT_TRUE(Read(back, f, &got));
  EXPECT_EQ(back.Width(), 5);
  EXPECT_EQ(back.Height(), c.height);  // a top-down bitmap stays top-down
  EXPECT_EQ(back.Bits_Per_Pixel(), c.bpp);
  EXPECT_EQ(Pixels(back), Pixels(d));
  ASSERT_EQ(back.alpha_plane != nullptr, c.alpha);
  if (c.alpha) {
    EXPECT_EQ(Bytes(back.alpha_plane, back.alpha_plane + back.AlphaBytes()),
              Bytes(d.alpha_plane, d.alpha_plane + d.AlphaBytes()));
  }
  // No channel order is stored: the bytes read red first, with order 565.
  EXPECT_FALSE(back.bgr);
  EXPECT_EQ(back.order_code, 565);
  // Versions 1 and 2 have no premultiplied byte and are taken as premultiplied.
  EXPECT_EQ(back.premultiplied, c.bpp == 16 ? true : c.premultiplied);
  EXPECT_STREQ(got.c_str(), text.c_str());
  EXPECT_STREQ(back.file_name.c_str(), "kept.vbmp");
}

INSTANTIATE_TEST_SUITE_P(Depths, VbmpRoundTrip,
                         ::testing::Values(RoundCase{16, 4, false, false, false}, RoundCase{16, -4, true, false, true},
                                           RoundCase{24, 4, false, false, true}, RoundCase{24, -4, true, true, false},
                                           RoundCase{32, 4, true, false, true}, RoundCase{32, -4, false, true, false}));

TEST(Vbmp, VersionOneReadsPremultiplied) {
  TDibIG d;
  Make(d, 16, 2, false);
  d.premultiplied = false;
  const Bytes f = Write(d, nullptr);
  ASSERT_EQ(LoadLE16(&f[20]), 1);
  TDibIG back;
  ASSERT_TRUE(Read(back, f));
  EXPECT_TRUE(back.premultiplied);
}

TEST(Vbmp, AnAllZeroAlphaPlaneIsDropped) {
  for (int bpp : {16, 24}) {
    TDibIG d;
    Make(d, bpp, 3, true);
    std::memset(d.alpha_plane, 0, size_t(d.AlphaBytes()));
    TDibIG back;
    ASSERT_TRUE(Read(back, Write(d, nullptr)));
    EXPECT_EQ(back.alpha_plane, nullptr) << bpp;
    EXPECT_EQ(Pixels(back), Pixels(d));
  }
}

TEST(Vbmp, TextIsReadOnlyWhenAsked) {
  TDibIG d;
  Make(d, 24, 2, false);
  const DString text("names");
  const Bytes f = Write(d, &text);
  TDibIG back;
  int64_t end = 0;
  ASSERT_TRUE(Read(back, f, nullptr, &end));
  EXPECT_EQ(end, int64_t(f.size()) - 6);  // in front of "names" and its zero
  DString got("old");
  ASSERT_TRUE(Read(back, f, &got, &end));
  EXPECT_STREQ(got.c_str(), "names");
  EXPECT_EQ(end, int64_t(f.size()));
  // A file without text leaves the caller's text alone.
  got = "old";
  ASSERT_TRUE(Read(back, Write(d, nullptr), &got));
  EXPECT_STREQ(got.c_str(), "old");
}

TEST(Vbmp, RowsWithAWiderStrideAreStoredPacked) {
  const int scan = TDibIG::ScanBytes(5, 24);
  auto* block = static_cast<uint8_t*>(TMemory::New(3 * (scan + 8)));
  for (int i = 0; i < 3 * (scan + 8); ++i) block[i] = uint8_t(i);
  TDibIG d;
  ASSERT_TRUE(d.Crea3(5, 3, 24, 0, nullptr, block, scan + 8, true));
  TDibIG back;
  ASSERT_TRUE(Read(back, Write(d, nullptr)));
  for (int y = 0; y < 3; ++y)
    EXPECT_EQ(Bytes(back.GetBits() + y * scan, back.GetBits() + y * scan + 15), Bytes(block + y * (scan + 8), block + y * (scan + 8) + 15));
}

TEST(Vbmp, PaletteDepths) {
  // The grey palette a read rebuilds: the depth and the indices stay.
  for (int bpp : {1, 8}) {
    TDibIG grey;
    ASSERT_TRUE(grey.Crea(9, 2, bpp, 0, nullptr, false));
    Fill(grey);
    TDibIG back;
    ASSERT_TRUE(Read(back, Write(grey, nullptr)));
    EXPECT_EQ(back.Bits_Per_Pixel(), bpp);
    EXPECT_EQ(Pixels(back), Pixels(grey));
  }
  // Any other palette: its colours, at 24 bits.
  const unsigned pal[16] = {0x0000FF, 0x00FF00, 0xFF0000, 0x123456};
  TDibIG colours;
  ASSERT_TRUE(colours.Crea(9, -2, 4, 4, pal, false));
  for (int x = 0; x < 9; ++x) colours.SetPixel(x, x % 2, x % 4);
  TDibIG back;
  ASSERT_TRUE(Read(back, Write(colours, nullptr)));
  EXPECT_EQ(back.Bits_Per_Pixel(), 24);
  EXPECT_EQ(back.Height(), -2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 9; ++x) EXPECT_EQ(back.GetPixel(x, y), colours.GetPixel(x, y)) << x << "," << y;
}

TEST(Vbmp, EmptyBitmapIsNotWritten) {
  TDibIG empty;
  TFicheroQORdatos f(FQ_WRITE | FQ_BINARY, 100);
  TStringErr_i err;
  EXPECT_FALSE(empty.Guarda_VBMP(f, err, nullptr));
  EXPECT_EQ(f.Len(), 0);
}

// ---- Refusals ----

// A valid 16-bit file with an alpha plane and a text, then damaged.
struct Damage {
  const char* what;
  std::function<void(Bytes&)> apply;
};

class VbmpDamaged : public ::testing::TestWithParam<Damage> {};

TEST_P(VbmpDamaged, IsRefusedAndTheBitmapKept) {
  TDibIG d;
  Make(d, 24, 3, true);
  const DString text("t");
  Bytes f = Write(d, &text);
  GetParam().apply(f);
  TDibIG back;
  Make(back, 16, 2, false);
  const Bytes before = Pixels(back);
  DString got;
  EXPECT_FALSE(Read(back, f, &got));
  EXPECT_EQ(back.Bits_Per_Pixel(), 16);
  EXPECT_EQ(Pixels(back), before);
}

// Offsets in a version 3 file of a 5 × 3, 24-bit image: pixel block at 47.
constexpr size_t kPixelBlock = 47;

INSTANTIATE_TEST_SUITE_P(
    Files, VbmpDamaged,
    ::testing::Values(
        Damage{"magic", [](Bytes& f) { f[0] = 'v'; }},
        Damage{"version 4", [](Bytes& f) { f[20] = 4; }},
        Damage{"width 0", [](Bytes& f) { platform::StoreLE32(&f[22], 0); }},
        Damage{"depth 12", [](Bytes& f) { platform::StoreLE32(&f[30], 12); }},
        Damage{"negative text length", [](Bytes& f) { platform::StoreLE32(&f[42], 0xFFFFFFFFu); }},
        Damage{"text past the end", [](Bytes& f) { platform::StoreLE32(&f[42], 1000); }},
        Damage{"raw size past the bitmap",
               [](Bytes& f) { platform::StoreLE32(&f[kPixelBlock], LoadLE32(&f[kPixelBlock]) + 1); }},
        Damage{"raw size below the bitmap",
               [](Bytes& f) { platform::StoreLE32(&f[kPixelBlock], LoadLE32(&f[kPixelBlock]) - 1); }},
        Damage{"compressed size past the end", [](Bytes& f) { platform::StoreLE32(&f[kPixelBlock + 4], 1u << 30); }},
        Damage{"compressed size 0", [](Bytes& f) { platform::StoreLE32(&f[kPixelBlock + 4], 0); }},
        Damage{"damaged stream", [](Bytes& f) { f[kPixelBlock + 8 + 2] ^= 0xFF; }},
        Damage{"alpha block cut", [](Bytes& f) { f.resize(f.size() - 6); }}),
    image_files_test::CaseName());

TEST(Vbmp, EveryCutIsRefused) {
  TDibIG d;
  Make(d, 32, -3, true);
  const DString text("xyz");
  const Bytes f = Write(d, &text);
  for (size_t n = 0; n < f.size(); ++n) {
    TDibIG back;
    DString got;
    EXPECT_FALSE(Read(back, Bytes(f.begin(), f.begin() + n), &got)) << n;
  }
}

// ---- Short writes ----

// A disk that takes `room` bytes and then refuses every write.
struct FullDisk : TFicheroQOR_Base {
  static inline int64_t room = 0;
  bool open = false;
  bool Abre(const TStringNomFitx&, int&, TStringErr*, TMonitorProc*) override { return open = true; }
  bool Cierra(TStringErr*) override {
    open = false;
    return true;
  }
  bool Abierto() override { return open; }
  bool LeeBytes(void*, int32_t, int32_t& count) override {
    count = 0;
    return false;
  }
  bool GuardaBytes(const void*, int32_t n) override {
    if (n > room) return false;
    room -= n;
    return true;
  }
  bool Posicionate64(int64_t) override { return false; }
  bool eof() override { return true; }
  int64_t PosActual64() override { return 0; }
  int64_t FileSize64() override { return 0; }
};

TEST(Vbmp, EveryShortWriteIsReported) {
  TFicheroQOR_Registro r;
  r.nombre = "vbmp-full-disk";
  r.orden = 56;
  r.Smell = [](const TStringNomFitx& p, int) { return std::strncmp(p.c_str(), "full:", 5) == 0; };
  r.Crea = [](int&) -> TFicheroQOR_Base* { return new FullDisk; };
  ASSERT_TRUE(TFicheroQOR::RegistraBackEnd(r));
  TDibIG d;
  Make(d, 16, 3, true);
  const DString text("abc");
  const int64_t size = int64_t(Write(d, &text).size());
  for (int64_t room = 0; room <= size; ++room) {
    FullDisk::room = room;
    TFicheroQOR f;
    ASSERT_TRUE(f.Abre("full:x.vbmp", FQ_WRITE | FQ_BINARY));
    TStringErr_i err;
    const bool ok = d.Guarda_VBMP(f, err, &text);
    EXPECT_EQ(ok, room == size) << room;
    EXPECT_EQ(err.IsEmpty(), ok) << room;
  }
  TFicheroQOR::QuitaBackEnd("vbmp-full-disk");
}

// ---- Files by name ----

using VbmpFile = image_files_test::TempFolder;

TEST_F(VbmpFile, SavedAndReadByName) {
  TDibIGformat d;
  Make(d, 32, -6, true);
  const std::string p = Path("a.vbmp");
  TStringErr_i err;
  ASSERT_TRUE(d.Guarda_VBMP(p.c_str(), err)) << err.c_str();
  TDibIGformat back;
  ASSERT_TRUE(back.Lee_VBMP(p.c_str(), err));
  EXPECT_EQ(Pixels(back), Pixels(d));
  EXPECT_EQ(back.Height(), -6);
}

TEST_F(VbmpFile, AFailedSaveKeepsTheOldFile) {
  const std::string p = Put("old.vbmp", Bytes{1, 2, 3});
  TDibIGformat empty;
  TStringErr_i err;
  EXPECT_FALSE(empty.Guarda_VBMP(p.c_str(), err));
  EXPECT_EQ(Get(p), (Bytes{1, 2, 3}));
}

TEST_F(VbmpFile, AMissingFileLeavesTheOpenersMessage) {
  TDibIGformat d;
  TStringErr_i err;
  EXPECT_FALSE(d.Lee_VBMP(Path("none.vbmp").c_str(), err));
  EXPECT_FALSE(err.IsEmpty());
}

TEST_F(VbmpFile, HeaderOnly) {
  TDibIG d;
  Make(d, 24, -7, true);
  Bytes f = Write(d, nullptr);
  int w = 0, h = 0, bpp = 0;
  ASSERT_TRUE(TDibIG::Lee_Cabecera_File_VBMP(Put("h.vbmp", f).c_str(), w, h, bpp));
  EXPECT_EQ(w, 5);
  EXPECT_EQ(h, -7);
  EXPECT_EQ(bpp, 24);
  f[20] = 4;
  EXPECT_FALSE(TDibIG::Lee_Cabecera_File_VBMP(Put("v4.vbmp", f).c_str(), w, h, bpp));
  f[20] = 3;
  f[3] = 'X';
  EXPECT_FALSE(TDibIG::Lee_Cabecera_File_VBMP(Put("magic.vbmp", f).c_str(), w, h, bpp));
  EXPECT_FALSE(TDibIG::Lee_Cabecera_File_VBMP(Path("missing.vbmp").c_str(), w, h, bpp));
}

}  // namespace vbmp_test
}  // namespace

// Pictures loaded through the real plug-in host: masked pictures read from
// a file, a web address and a container member; icon files with BMP and PNG
// images; pictures laid over a background when saved; JPEG and PNG files
// written and read back, whole or zone by zone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "foundation/bitmaps/dibformat.h"
#include "foundation/bitmaps/dibymask.h"
#include "foundation/bitmaps/iconig.h"
#include "foundation/files/multiple_files.h"
#include "foundation/text/stringerr.h"
#include "plugins/host/listamapas.h"
#include "tests/foundation/bitmaps/icon_file_bytes.h"
#include "tests/plugins/host/referencias.h"
#include "tests/temp_folder.h"

namespace image_paths {

using icon_file_bytes::Bytes;
using referencias::Ejecuta;
using referencias::Iguales;
using referencias::Pnm;

// The file a fake download serves, and the addresses it was asked for.
struct FakeWeb {
  std::string source;
  std::vector<std::string> asked;
};
FakeWeb& Web() {
  static FakeWeb web;
  return web;
}

bool FakeDownload(const char* url, const TStringNomFitx& local, TStringErr& err, TMonitorProc*) {
  Web().asked.push_back(url);
  std::error_code ec;
  std::filesystem::copy_file(Web().source, local.c_str(), std::filesystem::copy_options::overwrite_existing, ec);
  if (ec) err = "copy failed";
  return !ec;
}

// The colour and alpha of a picture's pixel (x, y) counted from the top,
// whichever way its rows are stored.
TColorIG At(const TDibIG& d, int x, int y) { return d.GetPixel(x, d.Height() > 0 ? d.AHeight() - 1 - y : y); }
int AlphaAt(const TDibIG& d, int x, int y) {
  if (d.Bits_Per_Pixel() != 32) return 255;
  return referencias::Px(d, x, d.Height() > 0 ? d.AHeight() - 1 - y : y)[3];
}

// The plug-in host installed as the program installs it, removed after.
class ImagePaths : public ::testing::Test {
 protected:
  TempFolder dir;
  void SetUp() override {
    ASSERT_TRUE(dir.ok());
    TServiciosImagenes s = ServiciosImagenes();
    InstalaServiciosPlugIns(s);
    s.DescargaHTTP = FakeDownload;
    SetServiciosImagenes(s);
    Web() = FakeWeb();
  }
  void TearDown() override {
    TServiciosImagenes s = ServiciosImagenes();
    QuitaServiciosPlugIns(s);
    SetServiciosImagenes(s);
  }
  std::string P(const char* name) const { return dir / name; }
  // A PNG of the picture by the reference encoder; 4 channels keep alpha.
  std::string Png(const char* name, const Pnm& p) const {
    const std::string pam = P("src.pam"), png = P(name);
    referencias::EscribePnm(pam, p);
    EXPECT_TRUE(Ejecuta({p.canales == 4 ? "pamtopng" : "pnmtopng", pam}, png)) << name;
    return png;
  }
  std::string Put(const char* name, const Bytes& b) const {
    const std::string path = P(name);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
    return path;
  }
  std::string Jpeg(const char* name, const Pnm& p) const {
    const std::string ppm = P("src.ppm"), jpg = P(name);
    referencias::EscribePnm(ppm, p);
    EXPECT_TRUE(Ejecuta({"cjpeg", "-outfile", jpg, ppm})) << name;
    return jpg;
  }
};

// ---- Masked pictures ----

TEST_F(ImagePaths, MaskedPictureWithAlphaReadsWholeWhateverItsName) {
  const Pnm ref = referencias::Prueba(40, 30, 4);
  Web().source = Png("star.png", ref);
  const std::string pack = P("pack.btrk");
  StartMultipeFiles();
  struct Closer {
    ~Closer() { CloseMultipleFiles(); }
  } closer;
  {
    TArchivoMultipleWrite w;
    DString e;
    TStringNomFitx member;
    ASSERT_TRUE(w.Create(TStringNomFitx(pack.c_str()), e, 1)) << e.c_str();
    ASSERT_TRUE(w.AddFile(TStringNomFitx(Web().source.c_str()), member, e, nullptr, false)) << e.c_str();
    ASSERT_TRUE(w.CloseCreate());
  }
  const std::string names[] = {Web().source, "http://maps.example/symbols/star.png?size=40", pack + "!/star.png"};
  for (const std::string& name : names) {
    TDibIGyMask d;
    TStringErr_i err;
    ASSERT_TRUE(d.Lee(TStringNomFitx(name.c_str()), err)) << name << ": " << err.c_str();
    EXPECT_FALSE(d.EsDinamico()) << name;
    ASSERT_EQ(d.Bits_Per_Pixel(), 32) << name;
    ASSERT_EQ(d.Height(), -30) << name;
    EXPECT_TRUE(Iguales(d, ref)) << name << ": its own alpha, untouched";
    EXPECT_STREQ(d.file_name.c_str(), name.c_str());
    EXPECT_TRUE(d.turnable) << name;
  }
  EXPECT_EQ(Web().asked, std::vector<std::string>{names[1]});
}

TEST_F(ImagePaths, PictureWithoutAlphaLosesTheColourOfItsLastPixel) {
  // Red background, the bottom-right pixel too; a green cross.
  Pnm p;
  p.w = 5;
  p.h = 4;
  p.canales = 3;
  for (int y = 0; y < p.h; ++y)
    for (int x = 0; x < p.w; ++x) {
      const bool cross = x == 2 || y == 1;
      p.v.insert(p.v.end(), {uint16_t(cross ? 0 : 255), uint16_t(cross ? 200 : 0), 0});
    }
  const std::string png = Png("flag.png", p);
  std::ofstream(png + ".ini") << "turnable=0\n";
  TDibIGyMask d;
  TStringErr_i err;
  ASSERT_TRUE(d.Lee(TStringNomFitx(png.c_str()), err)) << err.c_str();
  ASSERT_EQ(d.Bits_Per_Pixel(), 32);
  for (int y = 0; y < p.h; ++y)
    for (int x = 0; x < p.w; ++x) {
      const bool cross = x == 2 || y == 1;
      EXPECT_EQ(At(d, x, y), cross ? TColorIG(0, 200, 0) : TColorIG(255, 0, 0)) << x << "," << y;
      EXPECT_EQ(AlphaAt(d, x, y), cross ? 255 : 0) << x << "," << y;
    }
  EXPECT_FALSE(d.turnable) << "the side file says so";
}

// ---- Icon files ----

// A 4 × 3 icon, rows from the top: what each pixel shows and whether it is
// transparent.
const TColorIG kIcon[3][4] = {
    {TColorIG(255, 0, 0), TColorIG(0, 255, 0), TColorIG(0, 0, 255), TColorIG(9, 9, 9)},
    {TColorIG(10, 20, 30), TColorIG(255, 255, 255), TColorIG(0, 0, 0), TColorIG(128, 64, 32)},
    {TColorIG(1, 2, 3), TColorIG(200, 100, 50), TColorIG(7, 77, 177), TColorIG(250, 250, 0)},
};
const bool kClear[3][4] = {{false, false, false, true}, {false, true, false, false}, {true, false, false, false}};

// The icon as one BMP image: 32 bits with alpha (its mask all clear, as
// writers leave it), or 24 bits with the AND mask.
Bytes IconImage(int bpp) {
  Bytes rows, mask;
  const int colourLine = TDibIG::ScanBytes(4, bpp), maskLine = TDibIG::ScanBytes(4, 1);
  for (int y = 2; y >= 0; --y) {  // bottom-up
    Bytes row, bits(size_t(maskLine), 0);
    for (int x = 0; x < 4; ++x) {
      const TColorIG c = kIcon[y][x];
      row.insert(row.end(), {uint8_t(c.Blue()), uint8_t(c.Green()), uint8_t(c.Red())});
      if (bpp == 32) row.push_back(kClear[y][x] ? 0 : 255);
      if (bpp == 24 && kClear[y][x]) bits[0] |= uint8_t(0x80 >> x);
    }
    row.resize(size_t(colourLine), 0);
    rows.insert(rows.end(), row.begin(), row.end());
    mask.insert(mask.end(), bits.begin(), bits.end());
  }
  return icon_file_bytes::Dib(4, 3, bpp, {}, rows, mask);
}

TEST_F(ImagePaths, IconFilesGiveTheirPictureWithTheMaskAsAlpha) {
  for (const int bpp : {32, 24}) {
    const std::string ico = Put("i.ico", icon_file_bytes::Icon({{4, 3, uint16_t(bpp), IconImage(bpp)}}));
    const TStringNomFitx name(ico.c_str());

    TDibIGyMask d;
    TStringErr_i err;
    ASSERT_TRUE(d.LeeICO(name, err)) << bpp << ": " << err.c_str();
    ASSERT_EQ(d.Bits_Per_Pixel(), 32) << bpp;
    ASSERT_EQ(d.Height(), -3) << bpp << ": top-down";
    EXPECT_STREQ(d.file_name.c_str(), ico.c_str());
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(At(d, x, y), kIcon[y][x]) << bpp << " at " << x << "," << y;
        EXPECT_EQ(AlphaAt(d, x, y), kClear[y][x] ? 0 : 255) << bpp << " at " << x << "," << y;
      }

    TIconIG icon;
    ASSERT_TRUE(icon.Carga(name, 0, err)) << bpp << ": " << err.c_str();
    EXPECT_TRUE(icon.owns_handle);
    ASSERT_TRUE(icon.CargaDibs());
    TDibIG colour, mask;
    ASSERT_TRUE(icon.Get_Dibs(colour, mask));
    ASSERT_EQ(colour.Width(), 4);
    ASSERT_EQ(mask.AHeight(), 3);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(At(colour, x, y), kIcon[y][x]) << bpp << " at " << x << "," << y;
        EXPECT_EQ(At(mask, x, y).valor != 0, kClear[y][x]) << bpp << " mask at " << x << "," << y;
      }

    // The constructor loads the same. An icon file holds one icon, and
    // without a desktop there is no icon of the file's type either.
    EXPECT_NE(TIconIG(name, 0).GetHandle(), nullptr) << bpp;
    EXPECT_EQ(TIconIG(name, 1).GetHandle(), nullptr) << bpp;
  }
}

TEST_F(ImagePaths, IconImageStoredAsPngDecodesAsThePngItself) {
  const Pnm ref = referencias::Prueba(48, 48, 4);
  const std::string png = Png("big.png", ref);
  const std::string bytes = referencias::LeeTodo(png);
  // A small BMP image first: the wider PNG one is chosen.
  const Bytes pngImage(bytes.begin(), bytes.end());
  const std::string ico = Put("png.ico", icon_file_bytes::Icon({{4, 3, 32, IconImage(32)}, {48, 48, 32, pngImage}}));

  TDibIGformat d;
  TStringErr_i err;
  ASSERT_TRUE(d.Lee(TStringNomFitx(ico.c_str()), err, nullptr)) << err.c_str();
  ASSERT_EQ(d.Width(), 48);
  ASSERT_EQ(d.Height(), -48);
  ASSERT_EQ(d.Bits_Per_Pixel(), 32);
  EXPECT_TRUE(Iguales(d, ref));
  EXPECT_STREQ(d.file_name.c_str(), ico.c_str());
  // An icon handle keeps no alpha but its mask: clear where the PNG is.
  TDibIGyMask m;
  ASSERT_TRUE(m.LeeICO(TStringNomFitx(ico.c_str()), err)) << err.c_str();
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 48; ++x) {
      ASSERT_EQ(AlphaAt(m, x, y), ref.at(x, y, 3) == 0 ? 0 : 255) << x << "," << y;
      if (ref.at(x, y, 3) != 0) {
        ASSERT_EQ(At(m, x, y), TColorIG(ref.at(x, y, 0), ref.at(x, y, 1), ref.at(x, y, 2))) << x << "," << y;
      }
    }
}

// ---- Saving over a background ----

TEST_F(ImagePaths, SavedPicturesAreLaidOverTheBackground) {
  // Half-transparent red, clear green and opaque blue, as 32 bits in either
  // channel order, or made 16 bits with an alpha plane (straight or
  // premultiplied words; 5-6-5 rounds the colours down).
  const TColorIG colour[3] = {TColorIG(255, 0, 0), TColorIG(0, 255, 0), TColorIG(0, 0, 255)};
  const int alpha[3] = {128, 0, 255};
  const TColorIG white(255, 255, 255), sky(0, 100, 250);
  struct Case {
    const char* file;
    int order;
    int words;  // 0: 32 bits; 1: 16 bits straight; 2: premultiplied
    TColorIG background;
    int tolerance;
  } cases[] = {
      {"pink.png", 321, 0, white, 0},   {"pink.bmp", 123, 0, white, 0},        {"sky.png", 123, 0, sky, 0},
      {"sky.bmp", 321, 0, sky, 0},      {"straight.png", 123, 1, white, 8},    {"premultiplied.png", 123, 2, white, 8},
      {"bgr.png", 321, 2, white, 8},
  };
  for (const Case& c : cases) {
    TDibIGyMask d;
    ASSERT_TRUE(d.TDibIG::Crea(3, -1, 32, c.order));
    for (int x = 0; x < 3; ++x) d.SetPixel(x, 0, colour[x], alpha[x]);
    if (c.words) {
      d.ConvertDIB_16xAlpha(c.words == 2);
      ASSERT_EQ(d.Bits_Per_Pixel(), 16) << c.file;
      ASSERT_NE(d.alpha_plane, nullptr) << c.file;
    }
    TStringErr_i err;
    ASSERT_TRUE(d.Save_BMP(TStringNomFitx(P(c.file).c_str()), c.background, err)) << c.file << ": " << err.c_str();
    EXPECT_EQ(d.Bits_Per_Pixel(), c.words ? 16 : 32) << c.file << ": the picture itself is left as it was";
    TDibIGformat back;
    ASSERT_TRUE(back.Lee(TStringNomFitx(P(c.file).c_str()), err, nullptr)) << c.file << ": " << err.c_str();
    EXPECT_EQ(back.Bits_Per_Pixel(), 24) << c.file;
    for (int x = 0; x < 3; ++x) {
      // Each channel: (colour × a + background × (256 − a)) / 256.
      auto Over = [&](int v, int bg) { return (v * alpha[x] + bg * (256 - alpha[x])) >> 8; };
      const TColorIG got = At(back, x, 0);
      const TColorIG& bg = c.background;
      EXPECT_NEAR(got.Red(), Over(colour[x].Red(), bg.Red()), c.tolerance) << c.file << " pixel " << x;
      EXPECT_NEAR(got.Green(), Over(colour[x].Green(), bg.Green()), c.tolerance) << c.file << " pixel " << x;
      EXPECT_NEAR(got.Blue(), Over(colour[x].Blue(), bg.Blue()), c.tolerance) << c.file << " pixel " << x;
    }
  }
}

// ---- Writing and reading back ----

TEST_F(ImagePaths, WrittenPicturesReadBack) {
  struct Case {
    const char* file;
    int bpp, order;  // of the picture written (positive height: bottom-up)
    int readBpp, tolerance;
  } cases[] = {
      {"a.jpg", 24, 321, 24, 12},
      {"b.jpg", 32, 123, 24, 12},  // alpha dropped, not laid over anything
      {"c.png", 32, 321, 32, 0},
      {"d.png", 24, 123, 24, 0},
  };
  for (const Case& c : cases) {
    TDibIGformat out;
    ASSERT_TRUE(out.Crea(64, 48, c.bpp, c.order, nullptr, false));
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 64; ++x) out.SetPixel(x, y, TColorIG(x * 4, y * 5, 255 - x * 2), (x * 3 + y * 5) % 256);
    TDibIG original;
    ASSERT_TRUE(original.Asigna(out, false));
    TStringErr_i err;
    const TStringNomFitx name(P(c.file).c_str());
    ASSERT_TRUE(out.Guarda(name, err, nullptr)) << c.file << ": " << err.c_str();
    EXPECT_EQ(out.Bits_Per_Pixel(), c.readBpp) << c.file << ": only PNG keeps alpha in memory too";

    TDibIGformat back;
    ASSERT_TRUE(back.Lee(name, err, nullptr)) << c.file << ": " << err.c_str();
    ASSERT_EQ(back.Width(), 64);
    ASSERT_EQ(back.AHeight(), 48);
    ASSERT_EQ(back.Bits_Per_Pixel(), c.readBpp) << c.file;
    int worst = 0;
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 64; ++x) {
        const TColorIG a = At(original, x, y), b = At(back, x, y);
        worst = std::max({worst, std::abs(a.Red() - b.Red()), std::abs(a.Green() - b.Green()),
                          std::abs(a.Blue() - b.Blue())});
        if (c.readBpp == 32) {
          ASSERT_EQ(AlphaAt(back, x, y), AlphaAt(original, x, y)) << c.file << " " << x << "," << y;
        }
      }
    EXPECT_LE(worst, c.tolerance) << c.file;
  }
}

TEST_F(ImagePaths, ZoneOfAPagedJpegEqualsTheWholePicturesZone) {
  const std::string jpg = Jpeg("photo.jpg", referencias::Prueba(301, 203, 3));
  TDibIGformat whole, paged;
  TStringErr_i err;
  ASSERT_TRUE(whole.Lee(TStringNomFitx(jpg.c_str()), err, nullptr)) << err.c_str();
  ASSERT_FALSE(whole.EsDinamico());
  ASSERT_TRUE(paged.Lee(TStringNomFitx(jpg.c_str()), err, nullptr, "/forcetiles")) << err.c_str();
  ASSERT_TRUE(paged.EsDinamico());
  EXPECT_EQ(paged.Width(), 301);
  EXPECT_EQ(paged.AHeight(), 203);
  const TRectIG zones[] = {TRectIG(37, 11, 140, 97), TRectIG(0, 0, 16, 8), TRectIG(250, 180, 301, 203)};
  for (const TRectIG& z : zones) {
    TDibIG part;
    TParamsSubTDib params;
    params.dibDestino = &part;
    TRectIG destination(0, 0, z.Width(), z.Height()), zone = z;
    ASSERT_TRUE(paged.Genera_SubTdib2(destination, zone, params)) << z.left << ": " << params.err.c_str();
    ASSERT_EQ(part.Width(), z.Width());
    ASSERT_EQ(part.AHeight(), z.Height());
    for (int y = 0; y < z.Height(); ++y)
      for (int x = 0; x < z.Width(); ++x)
        ASSERT_EQ(At(part, x, y), At(whole, z.left + x, z.top + y)) << "zone at " << z.left << ": " << x << "," << y;
  }
}

}  // namespace image_paths

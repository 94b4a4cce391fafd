#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

#include "foundation/bitmaps/dib.h"
#include "foundation/bitmaps/dibymask.h"
#include "foundation/bitmaps/iconig.h"
#include "foundation/files/fichero_qor_datos.h"
#include "foundation/text/stringerr.h"
#include "platform/gdi/icon.h"
#include "tests/temp_folder.h"

namespace icons_test {

using Bytes = std::vector<uint8_t>;

uint8_t AlphaAt(const TDibIG& d, int x, int y) { return d.GetBits()[size_t(y) * d.LineSizeBytes() + 4 * x + 3]; }

// A 1-bit mask, white (transparent) at the given pixel, stored as asked.
void MaskWithHole(TDibIG& mask, int w, int h, int x, int y) {
  const unsigned blackWhite[2] = {0x000000u, 0xFFFFFFu};
  ASSERT_TRUE(mask.Crea(w, h, 1, 2, blackWhite));
  mask.SetAllBytes8(0);
  mask.SetPixel(x, y, 1);
}

TEST(DibIGyMask, AlphaFromAMask) {
  // An all-black mask: wholly opaque. One white pixel: transparent there.
  TDibIGyMask d;
  ASSERT_TRUE(d.TDibIG::Crea(3, -2, 24, 321));
  TDibIG black;
  MaskWithHole(black, 3, -2, 0, 0);
  black.SetPixel(0, 0, 0);
  ASSERT_TRUE(d.Crea_Alphas_desde_Mask(black));
  ASSERT_EQ(d.Bits_Per_Pixel(), 32);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(AlphaAt(d, x, y), 255);
  TDibIG hole;
  MaskWithHole(hole, 3, -2, 2, 1);
  ASSERT_TRUE(d.Crea_Alphas_desde_Mask(hole));
  EXPECT_EQ(AlphaAt(d, 2, 1), 0);
  EXPECT_EQ(AlphaAt(d, 1, 1), 255);

  // A bottom-up picture and a top-down mask meet pixel for pixel, and the
  // result is top-down.
  TDibIGyMask up;
  ASSERT_TRUE(up.TDibIG::Crea(3, 2, 24, 321));
  TDibIG topHole;
  MaskWithHole(topHole, 3, -2, 0, 0);  // the picture's top-left pixel
  ASSERT_TRUE(up.Crea_Alphas_desde_Mask(topHole));
  ASSERT_LT(up.Height(), 0);
  EXPECT_EQ(AlphaAt(up, 0, 0), 0);
  EXPECT_EQ(AlphaAt(up, 0, 1), 255);

  TDibIG none;
  TDibIGyMask kept;
  ASSERT_TRUE(kept.TDibIG::Crea(2, 2, 24, 321));
  EXPECT_TRUE(kept.Crea_Alphas_desde_Mask(none));  // no mask: nothing to do
  EXPECT_EQ(kept.Bits_Per_Pixel(), 24);
}

TEST(DibIGyMask, FromAColourAndAMaskBitmap) {
  // 24-bit colour, 1-bit mask: the white mask pixel (picture row 0, column
  // 1) is the transparent one.
  TDibIG colour, mask;
  ASSERT_TRUE(colour.Crea(2, -2, 24, 321));
  colour.native = true;
  MaskWithHole(mask, 2, -2, 1, 0);
  mask.native = true;
  TDibIGyMask d;
  ASSERT_TRUE(d.CreaHBitmaps(colour.Get_HBITMAP(), mask.Get_HBITMAP()));
  ASSERT_EQ(d.Bits_Per_Pixel(), 32);
  ASSERT_LT(d.Height(), 0);
  EXPECT_EQ(AlphaAt(d, 1, 0), 0);
  EXPECT_EQ(AlphaAt(d, 0, 0), 255);
  EXPECT_EQ(AlphaAt(d, 1, 1), 255);

  // A 32-bit colour bitmap keeps its own alpha; the mask is not used.
  TDibIG argb;
  ASSERT_TRUE(argb.Crea(2, -1, 32, 321));
  argb.SetPixel(0, 0, TColorIG(1, 2, 3), 77);
  argb.SetPixel(1, 0, TColorIG(1, 2, 3), 200);
  argb.native = true;
  TDibIGyMask own;
  ASSERT_TRUE(own.CreaHBitmaps(argb.Get_HBITMAP(), mask.Get_HBITMAP()));
  EXPECT_EQ(AlphaAt(own, 0, 0), 77);
  EXPECT_EQ(AlphaAt(own, 1, 0), 200);
  EXPECT_FALSE(own.CreaHBitmaps(nullptr, mask.Get_HBITMAP()));
}

TEST(DibIGyMask, FromAnIconHandle) {
  TDibIG picture;
  ASSERT_TRUE(picture.Crea(4, -3, 32, 321));
  picture.SetAllPixels(TColorIG(10, 20, 30, 255));
  picture.SetPixel(3, 2, TColorIG(0, 0, 0), 0);
  HICON icon = picture.Exporta_a_Icon(-1, 0, true);
  ASSERT_NE(icon, nullptr);
  TDibIGyMask d;
  ASSERT_TRUE(d.LeeHICON(icon));
  ASSERT_EQ(d.Bits_Per_Pixel(), 32);
  ASSERT_EQ(d.Height(), -3);
  EXPECT_EQ(AlphaAt(d, 3, 2), 0);
  EXPECT_EQ(AlphaAt(d, 0, 0), 255);
  EXPECT_EQ(d.GetBits()[0], 30);  // blue first, as the picture had it
  // The handle stays the caller's.
  platform::gdi::ICONINFO info;
  ASSERT_TRUE(platform::gdi::GetIconInfo(icon, &info));
  platform::gdi::DeleteObject(info.hbmColor);
  platform::gdi::DeleteObject(info.hbmMask);
  EXPECT_TRUE(platform::gdi::DestroyIcon(icon));
  EXPECT_FALSE(d.LeeHICON(nullptr));
}

TEST(DibIGyMask, BmpFromAStream) {
  // The reader gives a top-down picture: the colour of its last stored
  // pixel, the bottom-right one, becomes transparent.
  TDibIG src;
  ASSERT_TRUE(src.Crea(2, 2, 24, 321));
  src.SetAllPixels(TColorIG(9, 9, 9));
  src.SetPixel(1, 0, TColorIG(255, 0, 255), -1);  // bottom-up: the bottom row
  TFicheroQORdatos out(FQ_WRITE | FQ_BINARY, 1000);
  ASSERT_TRUE(src.Save_BMP_FicheroQOR(out, true, nullptr));
  int32_t n = 0;
  const uint8_t* p = out.Vacia_Retornando_Ptr(n);
  const Bytes file(p, p + n);
  TFicheroQORdatos in(FQ_READ | FQ_BINARY, file.data(), int32_t(file.size()));
  TDibIGyMask d;
  ASSERT_TRUE(d.LeeBMP_Fqor(in));
  ASSERT_EQ(d.Bits_Per_Pixel(), 32);
  EXPECT_EQ(AlphaAt(d, 1, 1), 0);
  EXPECT_EQ(AlphaAt(d, 1, 0), 255);
  EXPECT_EQ(AlphaAt(d, 0, 1), 255);
  const Bytes junk = {'B', 'M', 1, 2, 3};
  TFicheroQORdatos bad(FQ_READ | FQ_BINARY, junk.data(), int32_t(junk.size()));
  EXPECT_FALSE(d.LeeBMP_Fqor(bad));
}

TEST(DibIGyMask, TurnableFromTheSideFile) {
  TempFolder dir;
  ASSERT_TRUE(dir.ok());
  struct Case {
    const char* side;  // null: no side file
    bool turnable;
  } cases[] = {{nullptr, true}, {"turnable=0\n", false}, {"x=1\nturnable=2\n", true}, {"turnable=\n", true}};
  for (const Case& c : cases) {
    const std::string picture = dir / "star.png";
    std::remove((picture + ".ini").c_str());
    if (c.side) std::ofstream(picture + ".ini") << c.side;
    TDibIGyMask d;
    d.file_name = picture.c_str();
    d.LeeExtraData();
    EXPECT_EQ(d.turnable, c.turnable) << (c.side ? c.side : "none");
  }
}

TEST(DibIGyMask, MissingFileIsRefused) {
  TempFolder dir;
  TDibIGyMask d;
  TStringErr err(eReported);
  const TStringNomFitx name((dir / "none.png").c_str());
  EXPECT_FALSE(d.Lee(name, err));
  EXPECT_FALSE(err.IsEmpty());
  EXPECT_EQ(d.file_name, name);
  TStringErr icoErr(eReported);
  EXPECT_FALSE(d.LeeICO(TStringNomFitx((dir / "none.ico").c_str()), icoErr));
  EXPECT_FALSE(icoErr.IsEmpty());
}

TEST(DibIGyMask, LaysAnotherPictureOver) {
  struct Case {
    Bytes base, over, out;
  } cases[] = {
      {{0, 100, 255, 255}, {255, 0, 10, 255}, {254, 0, 9, 255}},    // opaque: × 255 / 256
      {{0, 100, 255, 0}, {200, 200, 200, 0}, {0, 99, 254, 0}},      // clear: this one, × 255 / 256
      {{0, 0, 0, 0}, {255, 255, 255, 128}, {127, 127, 127, 128}},   // half over nothing
      {{100, 100, 100, 255}, {0, 0, 0, 128}, {49, 49, 49, 255}},
  };
  for (const Case& c : cases) {
    TDibIGyMask d;
    TDibIG over;
    ASSERT_TRUE(d.TDibIG::Crea(1, 1, 32, 321));
    ASSERT_TRUE(over.Crea(1, 1, 32, 321));
    std::memcpy(d.GetBits(), c.base.data(), 4);
    std::memcpy(over.GetBits(), c.over.data(), 4);
    d.BitBltAlpha(over);
    EXPECT_EQ(Bytes(d.GetBits(), d.GetBits() + 4), c.out) << int(c.over[3]);
  }
  // Another size: nothing changes. 24 bits: made 32 first, opaque.
  TDibIGyMask d;
  ASSERT_TRUE(d.TDibIG::Crea(2, 1, 24, 321));
  TDibIG other;
  ASSERT_TRUE(other.Crea(1, 1, 24, 321));
  d.BitBltAlpha(other);
  EXPECT_EQ(d.Bits_Per_Pixel(), 24);
  ASSERT_TRUE(other.Crea(2, 1, 24, 321));
  d.BitBltAlpha(other);
  EXPECT_EQ(d.Bits_Per_Pixel(), 32);
  EXPECT_EQ(AlphaAt(d, 0, 0), 255);
}

TEST(DibIGyMask, CreationAndCopies) {
  TDibIGyMask d;
  EXPECT_TRUE(d.turnable);
  ASSERT_TRUE(d.Crea(3, 2, 16, true));
  EXPECT_EQ(d.AlphaBytes(), 8);
  ASSERT_TRUE(d.Crea(3, 2, 32, false));
  d.SetPixel(1, 1, TColorIG(1, 2, 3), 40);
  d.file_name = "pin.png";
  d.turnable = false;
  TDibIGyMask copy(d);
  EXPECT_FALSE(copy.turnable);
  EXPECT_EQ(copy.GetPixel(1, 1), TColorIG(1, 2, 3));
  EXPECT_EQ(copy.file_name, TStringNomFitx("pin.png"));
  TDibIGyMask fromPlain(static_cast<const TDibIG&>(d));
  EXPECT_TRUE(fromPlain.turnable);
  EXPECT_EQ(fromPlain.Width(), 3);
  EXPECT_EQ(&d.Dib(), static_cast<TDibIG*>(&d));
}

int g_resourcesMade = 0;

HICON ResourceIcon(const char* name, int number) {
  if (!(name && std::strcmp(name, "VORNALIS") == 0) && number != 101) return nullptr;
  ++g_resourcesMade;
  TDibIG picture;
  if (!picture.Crea(2, 2, 32, 321)) return nullptr;
  picture.SetAllPixels(TColorIG(5, 6, 7, 255));
  return picture.Exporta_a_Icon(-1, 0);
}

TEST(IconIG, ResourceIconsAreSharedNotDestroyed) {
  platform::gdi::SetIconResourceProvider(ResourceIcon);
  HICON first;
  {
    TIconIG named("VORNALIS");
    first = named.GetHandle();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(named.owns_handle);
    ASSERT_TRUE(named.CargaDibs());
    TDibIG bitmap, mask;
    ASSERT_TRUE(named.Get_Dibs(bitmap, mask));
    EXPECT_EQ(bitmap.Width(), 2);
    EXPECT_EQ(mask.Bits_Per_Pixel(), 1);
    EXPECT_EQ(named.Get_Dib_Dib(), nullptr);  // no turned pair
  }
  // The icon outlived its holder and is handed out again.
  TIconIG again("VORNALIS");
  EXPECT_EQ(again.GetHandle(), first);
  platform::gdi::ICONINFO info;
  ASSERT_TRUE(platform::gdi::GetIconInfo(first, &info));
  platform::gdi::DeleteObject(info.hbmColor);
  platform::gdi::DeleteObject(info.hbmMask);
  TIconIG numbered(0x10000 + 101);  // only the low 16 bits count
  EXPECT_NE(numbered.GetHandle(), nullptr);
  EXPECT_EQ(g_resourcesMade, 2);
  TIconIG unknown("NOSUCH");
  EXPECT_EQ(unknown.GetHandle(), nullptr);
  platform::gdi::SetIconResourceProvider(nullptr);
}

TEST(IconIG, BitmapsOfAHandle) {
  TDibIG picture;
  ASSERT_TRUE(picture.Crea(3, 3, 32, 321));
  picture.SetAllPixels(TColorIG(1, 2, 3, 255));
  HICON handle = picture.Exporta_a_Icon(-1, 0);
  {
    TIconIG icon(handle);  // not owned: left to the caller
    TDibIG bitmap, mask;
    EXPECT_FALSE(icon.Get_Dibs(bitmap, mask));  // nothing made yet
    ASSERT_TRUE(icon.CargaDibs());
    ASSERT_TRUE(icon.Get_Dibs(bitmap, mask));
    EXPECT_EQ(bitmap.Bits_Per_Pixel(), 32);
    EXPECT_EQ(bitmap.GetBits()[3], 255);  // the colour bitmap's alpha survives
    EXPECT_EQ(mask.GetPixelIndex(1, 1), 0);
    icon.Deletea();
    EXPECT_EQ(icon.GetHandle(), nullptr);
    EXPECT_EQ(icon.icon_bitmap, nullptr);
  }
  EXPECT_TRUE(platform::gdi::DestroyIcon(handle));
  TIconIG empty;
  EXPECT_FALSE(empty.CargaDibs());
}

TEST(IconIG, LoadFailures) {
  TempFolder dir;
  TIconIG icon;
  TStringErr missing(eReported);
  EXPECT_FALSE(icon.Carga(TStringNomFitx((dir / "none.ico").c_str()), 0, missing));
  EXPECT_FALSE(missing.IsEmpty());
  // A file that holds no icon, with no desktop theme to ask: no icon.
  const std::string text = dir / "notes.txt";
  std::ofstream(text) << "not an icon";
  TStringErr none(eReported);
  EXPECT_FALSE(icon.Carga(TStringNomFitx(text.c_str()), 0, none));
  EXPECT_FALSE(none.IsEmpty());
  EXPECT_EQ(icon.GetHandle(), nullptr);
  TIconIG silent(TStringNomFitx(text.c_str()), 3);
  EXPECT_EQ(silent.GetHandle(), nullptr);
}

}  // namespace icons_test

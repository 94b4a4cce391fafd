// The picture's EXIF data through the bitmap: read once, mark point written
// into the picture's file, date kept in memory.
#include <gtest/gtest.h>

#include "foundation/bitmaps/dib.h"
#include "foundation/bitmaps/exif.h"
#include "foundation/runtime/temps.h"
#include "foundation/text/stringerr.h"
#include "test_exif_jpeg.h"

using namespace exif_test;

namespace {

TEST(DibExif, MarkPointAndDateThroughTheBitmap) {
  TempFolder tmp;
  const std::string p = tmp / "foto.jpg";
  MakeJpeg(p);
  TDibIG dib;
  TPointIG m;
  TStringErr_i err;
  // Without EXIF data nothing can be read or written.
  EXPECT_FALSE(dib.LeeMarkPoint_Exif(m));
  EXPECT_FALSE(dib.SetMarkPoint_Exif(m, err));
  EXPECT_STREQ(err.c_str(), "Image has no EXIF section to save this data.");
  EXPECT_FALSE(dib.RemoveMarkPoint_Exif());
  EXPECT_FALSE(dib.LeeOrientacion_Exif(TStringNomFitx((tmp / "none.jpg").c_str())));
  EXPECT_EQ(dib.exif, nullptr);

  ASSERT_TRUE(dib.LeeOrientacion_Exif(TStringNomFitx(p.c_str())));
  TJpegExif* leido = dib.exif;
  ASSERT_NE(leido, nullptr);
  EXPECT_TRUE(dib.LeeOrientacion_Exif(TStringNomFitx(p.c_str())));  // kept, not read again
  EXPECT_EQ(dib.exif, leido);

  dib.file_name = p.c_str();
  TPointIG marca(120, 45);
  ASSERT_TRUE(dib.SetMarkPoint_Exif(marca, err)) << err.c_str();
  {
    TJpegExif e;
    ASSERT_TRUE(e.Abre(TStringNomFitx(p.c_str()), err));
    ASSERT_TRUE(e.LeeMarkPoint(m));
    EXPECT_EQ(m.x, 120);
    EXPECT_EQ(m.y, 45);
  }
  ASSERT_TRUE(dib.RemoveMarkPoint_Exif());
  EXPECT_FALSE(dib.RemoveMarkPoint_Exif());  // nothing left to remove
  {
    TJpegExif e;
    ASSERT_TRUE(e.Abre(TStringNomFitx(p.c_str()), err));
    EXPECT_FALSE(e.LeeMarkPoint(m));
  }

  // The date changes in memory only.
  TTempsLocal fecha(2024, 5, 6, 7, 8, 9), leida;
  ASSERT_TRUE(dib.Set_Date_Exif(fecha));
  ASSERT_TRUE(dib.Get_Date_Exif(leida));
  EXPECT_TRUE(leida == fecha);
  TJpegExif e;
  ASSERT_TRUE(e.Abre(TStringNomFitx(p.c_str()), err));
  EXPECT_FALSE(e.GetDate(leida, err));
}

}  // namespace

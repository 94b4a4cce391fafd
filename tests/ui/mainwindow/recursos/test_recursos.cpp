#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>

#include "tests/qt_app.h"
#include "tests/temp_folder.h"
#include "ui/mainwindow/recursos/recursos.h"

namespace {

QImage Solid(int w, int h, QRgb colour) {
  QImage img(w, h, QImage::Format_ARGB32);
  img.fill(colour);
  return img;
}

class RecursosTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vornalis_test::WidgetApp();
    Recursos_Caches_Clear();
    std::filesystem::create_directories(dir / "symbols/skins");
    std::filesystem::create_directories(dir / "symbols/internal");
    TStringNomFitx::Set_this_Path_Exe((dir / "Vornalis").c_str());
    // Three whole cells and a partial one.
    Save(Solid(24 * 3 + 10, 24, qRgba(200, 100, 0, 255)), "symbols/skins/buttons24.png");
    Save(Solid(24 * 2, 24, qRgb(0, 0, 255)), "symbols/skins/buttonsCampos24.png");
  }
  void TearDown() override { Recursos_Caches_Clear(); }

  std::string Save(const QImage& img, const char* name) {
    const std::string path = dir / name;
    EXPECT_TRUE(img.save(QString::fromStdString(path)));
    return path;
  }

  // Widgets need the application before the fixture's form is made.
  bool app_ = (vornalis_test::WidgetApp(), true);
  TempFolder dir;
  TForm_Recursos form;
};

TEST_F(RecursosTest, StripIsCutIntoCellsAndDisabledCopyIsGreyHalfTransparent) {
  form.CargaComandas();
  EXPECT_EQ(form.IconSize(), 24);
  ASSERT_EQ(form.ImageListComandas.Count(), 3);
  ASSERT_EQ(form.ImageListComandasDisabled.Count(), 3);
  const QRgb grey = form.ImageListComandasDisabled.Image(2).pixel(5, 5);
  EXPECT_EQ(qRed(grey), 100);
  EXPECT_EQ(qGreen(grey), 100);
  EXPECT_NEAR(qAlpha(grey), 127, 1);

  TImageList list(24, 24);
  EXPECT_FALSE(form.Carga_Tira(&list, 24, (dir / "missing.png").c_str(), nullptr, false));
  EXPECT_EQ(list.Count(), 0);
}

TEST_F(RecursosTest, LookUpsWaitForFieldStripsAndIcommIsAnIndex) {
  form.CargaComandas();
  EXPECT_EQ(form.BuscaImagen20(".icomm17", nullptr, nullptr), -1);
  form.CargaImageCampos();
  EXPECT_EQ(form.ImageListCampos24.Count(), 2);
  EXPECT_EQ(form.BuscaImagen20(".icomm17", nullptr, nullptr), 17);
  // Field references beyond the list answer 0, inside it a new index.
  EXPECT_EQ(form.BuscaImagen20(".campo9", nullptr, nullptr), 0);
  EXPECT_EQ(form.BuscaImagen20(".campo1", nullptr, nullptr), 3);
}

TEST_F(RecursosTest, SmallPictureIsCentredAndLargeOneSqueezed) {
  form.CargaComandas();
  form.CargaImageCampos();
  // Real alpha is kept, so the 16 x 16 square is opaque inside a clear frame.
  QImage small = Solid(16, 16, qRgba(10, 20, 30, 255));
  small.setPixel(0, 0, qRgba(10, 20, 30, 128));
  const int i = form.BuscaImagen20(Save(small, "small.png").c_str(), nullptr, nullptr);
  ASSERT_EQ(i, 3);
  const QImage got = form.ImageListComandas.Image(i);
  for (int k : {0, 3, 20, 23}) {
    EXPECT_EQ(qAlpha(got.pixel(k, 12)), 0) << k;
    EXPECT_EQ(qAlpha(got.pixel(12, k)), 0) << k;
  }
  EXPECT_EQ(qAlpha(got.pixel(4, 12)), 255);
  EXPECT_EQ(qAlpha(got.pixel(19, 19)), 255);

  QImage wide = Solid(32, 16, qRgba(50, 60, 70, 255));
  wide.setPixel(0, 0, qRgba(50, 60, 70, 128));
  const QImage squeezed = form.ImageListComandas.Image(form.BuscaImagen20(Save(wide, "wide.png").c_str(), nullptr, nullptr));
  EXPECT_EQ(qAlpha(squeezed.pixel(12, 1)), 255);
  EXPECT_EQ(qAlpha(squeezed.pixel(12, 22)), 255);
}

TEST_F(RecursosTest, PixelDataAboveOneMillionBytesIsRefusedEachTime) {
  form.CargaComandas();
  form.CargaImageCampos();
  const std::string big = Save(Solid(501, 500, qRgb(1, 2, 3)), "big.png");
  EXPECT_EQ(form.BuscaImagen20(big.c_str(), nullptr, nullptr), -1);
  EXPECT_EQ(form.BuscaImagen20(big.c_str(), nullptr, nullptr), -1);
  const std::string limit = Save(Solid(500, 500, qRgb(1, 2, 3)), "limit.png");
  EXPECT_EQ(form.BuscaImagen20(limit.c_str(), nullptr, nullptr), 3);
}

TEST_F(RecursosTest, CacheKeysOnNameAndOverlayAndFindsFallbackCopies) {
  form.CargaComandas();
  form.CargaImageCampos();
  const std::string file = Save(Solid(24, 24, qRgb(9, 9, 9)), "icon.png");
  const int plain = form.BuscaImagen20(file.c_str(), nullptr, nullptr);
  // An element overlay is drawn over the whole picture.
  QImage elems = Solid(40, 20, qRgba(255, 0, 0, 255));
  elems.setPixel(0, 0, qRgba(255, 0, 0, 100));
  Save(elems, "symbols/skins/elements20.png");
  const int over = form.BuscaImagen20(file.c_str(), nullptr, ".elems0");
  EXPECT_NE(plain, over);
  EXPECT_EQ(form.ImageListComandas.Image(over).pixel(12, 12), qRgba(255, 0, 0, 255));
  EXPECT_EQ(form.BuscaImagen20(file.c_str(), nullptr, ".elems7"), 0);
  std::filesystem::remove(file);
  EXPECT_EQ(form.BuscaImagen20(file.c_str(), nullptr, nullptr), plain);
  EXPECT_EQ(form.BuscaImagen20(file.c_str(), nullptr, ""), plain);

  // Missing where named: the internal symbols first, then beside `near`.
  Save(Solid(24, 24, qRgb(1, 1, 1)), "symbols/internal/inner.png");
  EXPECT_EQ(form.BuscaImagen20((dir / "nowhere/inner.png").c_str(), nullptr, nullptr), over + 1);
  std::filesystem::create_directories(dir / "docs");
  // The bottom-right colour is the transparent one of a picture without alpha.
  QImage beside = Solid(24, 24, qRgb(2, 2, 2)).convertToFormat(QImage::Format_RGB32);
  beside.setPixel(23, 23, qRgb(255, 255, 255));
  Save(beside, "docs/beside.png");
  TStringNomFitx near((dir / "docs/doc.gpx").c_str());
  EXPECT_EQ(form.BuscaImagen20((dir / "nowhere/beside.png").c_str(), nullptr, nullptr), -1);
  EXPECT_EQ(form.BuscaImagen20((dir / "nowhere/beside.png").c_str(), &near, nullptr), over + 2);
  const QImage got = form.ImageListComandas.Image(over + 2);
  EXPECT_EQ(got.pixel(3, 3), qRgba(2, 2, 2, 255));
  EXPECT_EQ(qAlpha(got.pixel(23, 23)), 0);
}

TEST_F(RecursosTest, ElementPicturesAreAddedOnceAndScaledToTheList) {
  const std::string file = Save(Solid(40, 40, qRgb(5, 5, 5)), "elem.png");
  EXPECT_EQ(form.BuscaImagen16(file.c_str()), 0);
  EXPECT_EQ(form.BuscaImagen16(file.c_str()), 0);
  EXPECT_EQ(form.BuscaImagen16((dir / "none.png").c_str()), -1);
  ASSERT_EQ(form.ImageListElementos.Count(), 1);
  EXPECT_EQ(form.ImageListElementos.Image(0).size(), QSize(20, 20));
  EXPECT_TRUE(TForm_Recursos::ExtractImage(&form.ImageListElementos, 0, (dir / "out.bmp").c_str()));
  EXPECT_FALSE(TForm_Recursos::ExtractImage(&form.ImageListElementos, 1, (dir / "out2.bmp").c_str()));
}

}  // namespace

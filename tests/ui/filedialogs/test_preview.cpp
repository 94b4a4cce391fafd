// The preview pane of the open dialogs: the painter's picture in the pane,
// repainted through the hand-off until final.

#include <gtest/gtest.h>

#include <QFileDialog>

#include "foundation/bitmaps/colour.h"
#include "foundation/bitmaps/dibformat.h"
#include "foundation/files/nom_fitx.h"
#include "foundation/runtime/postexecute_pump.h"
#include "foundation/runtime/thread_qor.h"
#include "foundation/text/stringerr.h"
#include "model/commands/preview/vistaprevia.h"
#include "plugins/host/listamapas.h"
#include "tests/qt_app.h"
#include "tests/temp_folder.h"
#include "ui/filedialogs/preview.h"

namespace {

class PreviewPane : public ::testing::Test {
 protected:
  TempFolder dir;
  TPostExecutePump pump;

  void SetUp() override {
    vornalis_test::GuiApp();
    TThreadQOR::SetThisAsMainThread();
    TServiciosImagenes s = ServiciosImagenes();
    InstalaServiciosPlugIns(s);
    SetServiciosImagenes(s);
    TStringNomFitx::Set_this_Path_Exe((dir / "Vornalis").c_str());
    // 4 × 4, red.
    TDibIGformat img;
    ASSERT_TRUE(img.Crea(4, -4, 24));
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) img.SetPixel(x, y, TColorIG(200, 0, 0), 255);
    TStringErr_i err;
    ASSERT_TRUE(img.Guarda(TStringNomFitx(Png().c_str()), err, nullptr)) << err.c_str();
  }
  void TearDown() override {
    TStringNomFitx::Set_this_Path_Exe("");
    TServiciosImagenes s = ServiciosImagenes();
    QuitaServiciosPlugIns(s);
    SetServiciosImagenes(s);
  }
  std::string Png() const { return dir / "red.png"; }
};

TEST_F(PreviewPane, ShowsThePictureOnceTheThreadHasDrawnIt) {
  TFileThumbPaintVorna painter;
  painter.fileKind = taImportMapas;
  {
    TFileDialogPreview pane(&painter);
    pane.resize(200, 10);
    const int mid = pane.width() / 2;
    EXPECT_TRUE(pane.Render());  // no file: the plain pane
    EXPECT_EQ(pane.Picture().pixelColor(mid, 5), QColor(TColoresIG::F_clBtnFace().Red(),
                                                       TColoresIG::F_clBtnFace().Green(),
                                                       TColoresIG::F_clBtnFace().Blue()));
    pane.ShowFile(QString::fromStdString(Png()));
    EXPECT_FALSE(pane.Render());
    // The thread's notices repaint the pane through the hand-off.
    ASSERT_TRUE(pump.PumpUntil([&] { return pane.Render(); }, 10000));
    EXPECT_EQ(painter.Thread()->Estado(), evpImagen);
    EXPECT_EQ(pane.Picture().pixelColor(mid, 5), QColor(200, 0, 0));
    EXPECT_EQ(pane.Picture().pixelColor(mid - 3, 5), QColor(TColoresIG::F_clBtnFace().Red(),
                                                      TColoresIG::F_clBtnFace().Green(),
                                                      TColoresIG::F_clBtnFace().Blue()));
  }
  // The pane is gone: a later picture posts nothing for it.
  painter.Pide(TRectIG(0, 0, 200, 10), TStringNomFitx((dir / "other.png").c_str()), 0, TRectCoord());
  ASSERT_TRUE(pump.PumpUntil([&] { return !painter.Thread()->Ocupado(); }, 10000));
  EXPECT_EQ(PostExecutePendingCount(), 0);
}

TEST_F(PreviewPane, AttachesBesideTheFileListAndFollowsTheCurrentFile) {
  TFileThumbPaintVorna painter;
  QFileDialog dialog;
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  EXPECT_EQ(TFileDialogPreview::Attach(dialog, nullptr), nullptr);
  TFileDialogPreview* pane = TFileDialogPreview::Attach(dialog, &painter);
  ASSERT_NE(pane, nullptr);
  EXPECT_EQ(pane->parentWidget(), &dialog);
  emit dialog.currentChanged(QString::fromStdString(Png()));
  EXPECT_EQ(pane->File().toStdString(), Png());
}

}  // namespace

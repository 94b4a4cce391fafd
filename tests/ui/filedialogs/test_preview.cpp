// The preview pane of the open dialogs: the painter's picture in the pane,
// repainted through the hand-off until final.

#include <gtest/gtest.h>

#include "foundation/bitmaps/colour.h"
#include "foundation/runtime/postexecute_pump.h"
#include "foundation/runtime/thread_qor.h"
#include "model/commands/filedialogs/getnombrearchivo.h"
#include "model/commands/preview/vistaprevia.h"
#include "tests/qt_app.h"
#include "ui/filedialogs/preview.h"

namespace {

// Draws every file in one red.
class RedDrawing : public TDibujoVistaPrevia {
 public:
  explicit RedDrawing(const TRectIG& rect) : rect_(rect) {}
  bool Dibuja(TDibIG& out, TMonitorProc&, double&) override {
    if (!out.Crea(rect_.right, -rect_.bottom, 24)) return false;
    out.bgr = true;
    out.SetAllPixels(TColorIG(200, 0, 0));
    return true;
  }

 private:
  TRectIG rect_;
};

class RedDrawer : public TDibujanteVistaPrevia {
 public:
  int Abre(const TPeticionVistaPrevia& request, TMonitorProc&, std::unique_ptr<TDibujoVistaPrevia>& drawing) override {
    drawing = std::make_unique<RedDrawing>(request.rect);
    return 1;
  }
};

QColor Face() {
  const TColorIG f = TColoresIG::F_clBtnFace();
  return QColor(f.Red(), f.Green(), f.Blue());
}

class PreviewPane : public ::testing::Test {
 protected:
  TPostExecutePump pump;
  RedDrawer drawer;

  void SetUp() override {
    vornalis_test::GuiApp();
    TThreadQOR::SetThisAsMainThread();
    Set_DibujanteVistaPrevia(&drawer);
  }
  void TearDown() override {
    Set_DibujanteVistaPrevia(nullptr);
    SetFabricaPreviewDialogo(nullptr);
  }
};

TEST_F(PreviewPane, ShowsThePictureOnceTheThreadHasDrawnIt) {
  TFileThumbPaintVorna painter;
  painter.fileKind = taTracks;
  {
    TFileDialogPreviewPane pane(&painter);
    pane.resize(200, 10);
    const int mid = pane.width() / 2;
    EXPECT_TRUE(pane.Render());  // no file: the plain pane
    EXPECT_EQ(pane.Picture().pixelColor(mid, 5), Face());
    pane.FicheroActual("/data/a.trk");
    EXPECT_FALSE(pane.Render());
    // The thread's notices repaint the pane through the hand-off.
    ASSERT_TRUE(pump.PumpUntil([&] { return pane.Render(); }, 10000));
    EXPECT_EQ(pane.Picture().pixelColor(mid, 5), QColor(200, 0, 0));
  }
  // The pane is gone: a later picture posts nothing for it.
  painter.Pide(TRectIG(0, 0, 200, 10), TStringNomFitx("/data/b.trk"), 0, TRectCoord());
  ASSERT_TRUE(pump.PumpUntil([&] { return !painter.Thread()->Ocupado(); }, 10000));
  EXPECT_EQ(PostExecutePendingCount(), 0);
}

TEST_F(PreviewPane, ADialogWithAPainterGetsAPaneThatFollowsItsFile) {
  InstallPreviewPane();
  TFileThumbPaintVorna painter;
  TDataSaveDialogVornaWin32 datos;
  TPeticionDialogoArchivo request;
  request.tipo = taRutas;
  request.datos = &datos;
  {
    TFileDialogVornalis dialog(request);
    EXPECT_EQ(dialog.Preview(), nullptr);  // no painter, no pane
  }
  datos.ThumbPaint = &painter;
  TFileDialogVornalis dialog(request);
  ASSERT_NE(dialog.Preview(), nullptr);
  EXPECT_EQ(painter.fileKind, taRutas);
  auto* pane = static_cast<TFileDialogPreviewPane*>(dialog.Preview());
  EXPECT_EQ(pane->parentWidget(), &dialog);
  emit dialog.currentChanged("/data/r.rte");
  EXPECT_EQ(pane->File().toStdString(), "/data/r.rte");
}

}  // namespace

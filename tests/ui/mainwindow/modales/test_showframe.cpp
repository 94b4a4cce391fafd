// The modal frame host sized to its frame and its button row, and the pages
// wizard stepping through its pages.

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include "foundation/drawing/idc.h"
#include "tests/qt_app.h"
#include "ui/mainwindow/modales/showframe.h"

namespace {

class ShowFrame : public ::testing::Test {
 protected:
  void SetUp() override { vornalis_test::WidgetApp(); }
  void TearDown() override { IDC::SetDefaultScreenScale(1.0f); }
};

struct CasoBotones {
  int botones;
  bool fila, cancel;
};

TEST_F(ShowFrame, ButtonsChooseTheRow) {
  IDC::SetDefaultScreenScale(1.0f);
  for (const CasoBotones c : {CasoBotones{0, false, false}, {1, true, false}, {2, true, true}}) {
    SCOPED_TRACE(c.botones);
    TForm_Show_Frame w;
    QWidget frame;
    frame.resize(300, 200);
    TParamsShowFrame p;
    p.botones = c.botones;
    w.Prepara(&frame, p);
    EXPECT_EQ(w.PanelBots->isVisibleTo(&w), c.fila);
    EXPECT_EQ(w.PanelCancel->isVisibleTo(&w), c.cancel);
    EXPECT_TRUE(w.PanelOk->isVisibleTo(w.PanelBots));
    // No row: exactly the frame; a row adds its height.
    EXPECT_EQ(w.size(), QSize(300, 200 + (c.fila ? TForm_Show_Frame::kAlturaBotones : 0)));
  }
}

TEST_F(ShowFrame, HeightAndScaleGiveTheClientArea) {
  IDC::SetDefaultScreenScale(1.5f);
  TForm_Show_Frame w;
  QWidget frame;
  frame.resize(300, 200);
  TParamsShowFrame p;
  p.altura = 250;
  p.titulo = "Edit";
  w.Prepara(&frame, p);
  EXPECT_EQ(w.size(), QSize(450, 375));
  EXPECT_EQ(w.windowTitle(), "Edit");
  EXPECT_EQ(frame.parentWidget(), w.PanelCentral);
  EXPECT_EQ(frame.size(), QSize(450, 375));
}

TEST_F(ShowFrame, DescriptionRowAndOkTextAndResult) {
  IDC::SetDefaultScreenScale(1.0f);
  QWidget* frame = new QWidget;
  frame->resize(300, 200);
  bool ok = false;
  {
    TForm_Show_Frame w;
    TParamsShowFrame p;
    p.botones = 2;
    p.descripcion = "Choose the fields";
    p.textoOk = "Apply";
    p.resaltarOk = true;
    QTimer::singleShot(0, &w, [&w] {
      // The description sits above the frame and the row below it.
      EXPECT_TRUE(w.PanelTop->isVisible());
      EXPECT_EQ(w.LabelDescripcion->text(), "Choose the fields");
      EXPECT_EQ(w.BotOk->text(), "Apply");
      EXPECT_GT(w.height(), 200 + TForm_Show_Frame::kAlturaBotones);
      EXPECT_EQ(w.PanelCentral->height(), 200);
      w.BotOk->click();
    });
    ok = w.ShowModalFrame(frame, p);
  }
  EXPECT_TRUE(ok);
  // The frame is handed back, not freed with the window.
  EXPECT_EQ(frame->parentWidget(), nullptr);
  delete frame;

  TForm_Show_Frame w2;
  QWidget f2;
  TParamsShowFrame p2;
  p2.botones = 2;
  QTimer::singleShot(0, &w2, [&w2] { w2.BotCancel->click(); });
  EXPECT_FALSE(w2.ShowModalFrame(&f2, p2));
}

class Wizard : public ShowFrame {
 protected:
  void SetUp() override {
    ShowFrame::SetUp();
    for (int i = 0; i < 3; ++i) w.Anyade_Pagina(new QWidget, [this, i](intptr_t s) { entradas.push_back({i, s}); });
  }
  TForm_PagesWizard w;
  std::vector<std::pair<int, intptr_t>> entradas;
};

TEST_F(Wizard, NextAndBackStepThroughThePages) {
  w.Set_Frame(0);
  QWidget* p0 = w.Pagina(0);
  w.Next(p0, 2);
  EXPECT_EQ(w.Actual(), 2);
  EXPECT_TRUE(w.IsFrameActive(w.Pagina(2)));
  EXPECT_FALSE(w.Pagina(0)->isVisibleTo(&w));
  // Past the last page, and a late call from a page no longer shown.
  w.Next(w.Pagina(2), 1);
  EXPECT_EQ(w.Actual(), 2);
  w.Next(p0, 1);
  EXPECT_EQ(w.Actual(), 2);
  w.Back(nullptr);
  EXPECT_EQ(w.Actual(), 1);
  w.Back(nullptr);
  w.Back(nullptr);
  EXPECT_EQ(w.Actual(), 0);
  // Each showing tells the page, with the wizard's sender.
  const std::vector<std::pair<int, intptr_t>> esperado{
      {0, 1234}, {2, 1234}, {1, 1234}, {0, 1234}};
  EXPECT_EQ(entradas, esperado);
}

TEST_F(Wizard, FinishAnswersTrueAndCloseBoxFalse) {
  QTimer::singleShot(0, &w, [this] {
    EXPECT_EQ(w.Actual(), 1);
    w.Next(w.Pagina(1), 1);
    w.Finish();
  });
  EXPECT_TRUE(w.Ejecuta(1));
  EXPECT_EQ(w.Actual(), -1);

  QTimer::singleShot(0, &w, [this] { w.close(); });
  EXPECT_FALSE(w.Ejecuta(0));
  EXPECT_EQ(w.Actual(), -1);
  for (int i = 0; i < w.NumPaginas(); ++i) EXPECT_FALSE(w.Pagina(i)->isVisibleTo(&w));
}

}  // namespace

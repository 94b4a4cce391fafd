// Form rescaling on dense screens (anchors as the class library keeps them)
// and the monitor questions, against a monitor list of the test's own.
#include <gtest/gtest.h>

#include <QDialog>
#include <QPushButton>
#include <QScrollBar>

#include <vector>

#include "foundation/drawing/idc.h"
#include "tests/qt_app.h"
#include "ui/controls/formsize.h"

namespace formsize_test {

// The default screen scale of a test, given back afterwards.
class FormSizeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vornalis_test::WidgetApp();
    savedScale_ = IDC::GetDefaultScreenScale();
  }
  void TearDown() override { IDC::SetDefaultScreenScale(savedScale_); }

 private:
  float savedScale_ = 1;
};

struct RescaleCase {
  const char* what;
  int ppi;
  float scale;
  bool scaledByToolkit;
  QRect child;  // after; before (10, 20, 100, 30)
  QSize form;   // after; before 200 x 100
};

class ReviewFormSizes : public FormSizeTest, public ::testing::WithParamInterface<RescaleCase> {};

TEST_P(ReviewFormSizes, RescalesOnlyAboveOneAndAHalfDensity) {
  const RescaleCase& c = GetParam();
  IDC::SetDefaultScreenScale(c.scale);
  QDialog form;
  form.resize(200, 100);
  form.setProperty("PixelsPerInch", c.ppi);
  if (c.scaledByToolkit) form.setProperty("Scaled", true);
  QPushButton button(&form);
  button.setGeometry(10, 20, 100, 30);

  ReviewFormSizesDPI2x(&form, true);

  EXPECT_EQ(button.geometry(), c.child) << c.what;
  EXPECT_EQ(form.size(), c.form) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Densities, ReviewFormSizes,
    ::testing::Values(RescaleCase{"144 ppi is exactly 1.5: left alone", 144, 1.5f, false, QRect(10, 20, 100, 30),
                                  QSize(200, 100)},
                      RescaleCase{"168 ppi at scale 1.75", 168, 1.75f, false, QRect(17, 35, 175, 52), QSize(350, 175)},
                      RescaleCase{"168 ppi but a scale below 1.01", 168, 1.0f, false, QRect(10, 20, 100, 30),
                                  QSize(200, 100)},
                      RescaleCase{"the toolkit scales the form itself", 192, 2.0f, true, QRect(10, 20, 100, 30),
                                  QSize(200, 100)}));

TEST_F(FormSizeTest, AnchorsDecideWhichEdgesMove) {
  QWidget panel;
  panel.resize(300, 200);
  QPushButton both(&panel), rightOnly(&panel);
  QScrollBar bar(&panel);
  both.setGeometry(10, 10, 100, 20);
  SetAnchors(&both, akLeft | akRight | akTop);
  rightOnly.setGeometry(200, 50, 80, 20);
  SetAnchors(&rightOnly, akRight | akTop);
  bar.setGeometry(0, 180, 300, 20);

  ReScaleWinControl(&panel, 2.0f);

  EXPECT_EQ(both.geometry(), QRect(10, 20, 100, 40));       // horizontally the anchors stretch it
  EXPECT_EQ(rightOnly.geometry(), QRect(120, 100, 160, 40));  // right edge stays at 280
  EXPECT_EQ(bar.geometry(), QRect(0, 180, 300, 20));        // scroll bars are left alone
}

// A form's right- and bottom-anchored buttons follow its growth, as the
// class library's anchors would: margins to the form's edges are kept.
TEST_F(FormSizeTest, AnchoredControlsFollowTheGrownForm) {
  IDC::SetDefaultScreenScale(2.0f);
  QDialog form;
  form.resize(200, 100);
  form.setProperty("PixelsPerInch", 192);
  QPushButton ok(&form);
  ok.setGeometry(110, 60, 80, 30);
  SetAnchors(&ok, akRight | akBottom);
  QWidget panel(&form);
  panel.setGeometry(0, 0, 200, 40);
  SetAnchors(&panel, akLeft | akTop | akRight);
  QPushButton inPanel(&panel);
  inPanel.setGeometry(150, 5, 40, 20);
  SetAnchors(&inPanel, akRight | akTop);

  ReviewFormSizesDPI2x(&form, false);

  ASSERT_EQ(form.size(), QSize(400, 200));
  EXPECT_EQ(ok.geometry(), QRect(230, 130, 160, 60));
  EXPECT_EQ(panel.geometry(), QRect(0, 0, 400, 80));
  EXPECT_EQ(inPanel.geometry(), QRect(310, 10, 80, 40));  // 10 from the panel's right edge, as before
}

TEST_F(FormSizeTest, SetClientSize2OnlyGrows) {
  QDialog form;
  QPushButton control(&form);
  control.setGeometry(50, 60, 100, 30);
  struct {
    QSize before, after;
  } cases[] = {{QSize(100, 50), QSize(160, 100)}, {QSize(400, 300), QSize(400, 300)}, {QSize(400, 50), QSize(400, 100)}};
  for (const auto& c : cases) {
    form.resize(c.before);
    SetClientSize2(&form, &control, 10, 10);
    EXPECT_EQ(form.size(), c.after) << c.before.width() << "x" << c.before.height();
  }
}

// Primary landscape 1920 x 1080 and a portrait 1080 x 1920 to its right.
std::vector<TMonitorIG> TwoMonitors() {
  TMonitorIG a, b;
  a.rect = TRectIG(0, 0, 1920, 1080);
  a.primary = true;
  a.number = 1;
  b.rect = TRectIG(1920, 0, 3000, 1920);
  b.number = 2;
  return {a, b};
}

class MonitorsTest : public FormSizeTest {
 protected:
  void SetUp() override {
    FormSizeTest::SetUp();
    TScreenMonitors::SetProvider(TwoMonitors);
  }
  void TearDown() override {
    TScreenMonitors::SetProvider(nullptr);
    FormSizeTest::TearDown();
  }
};

TEST_F(MonitorsTest, RectVisibleWhenTouchingAMonitor) {
  EXPECT_EQ(ScreenMonitors.Numero(), 2);
  EXPECT_FALSE(Monitores_RectVisible(TRectIG(3100, 0, 3200, 100)));
  EXPECT_FALSE(Monitores_RectVisible(TRectIG(0, 1950, 100, 2000)));
  EXPECT_TRUE(Monitores_RectVisible(TRectIG(3000, 10, 3100, 100)));  // shares the right edge
  EXPECT_TRUE(Monitores_RectVisible(TRectIG(-50, -50, 10, 10)));
}

TEST_F(MonitorsTest, BottomRightOfTheFormsMonitor) {
  QWidget form;
  form.setGeometry(2000, 100, 300, 200);
  EXPECT_EQ(ScreenMonitors.Busca_Pantalla_Form(&form), 1);
  ScreenMonitors.SituaInferiorDerecha(&form);
  EXPECT_EQ(form.pos(), QPoint(3000 - 300, 1920 - 200 - 50));

  form.move(100, 100);
  ScreenMonitors.SituaInferiorDerecha(&form);
  EXPECT_EQ(form.pos(), QPoint(1920 - 300, 1080 - 200 - 50));

  QWidget offAll;
  offAll.setGeometry(5000, 5000, 300, 200);
  EXPECT_EQ(ScreenMonitors.Busca_Pantalla_Form(&offAll), -1);

  // Taller than its monitor less the margin: stays where it is.
  QWidget tall;
  tall.setGeometry(2000, 10, 300, 1880);
  ScreenMonitors.SituaInferiorDerecha(&tall);
  EXPECT_EQ(tall.pos(), QPoint(2000, 10));
}

TEST_F(MonitorsTest, PortraitAndLandscapeMonitors) {
  TRectIG r;
  bool primary = true;
  ASSERT_TRUE(ScreenMonitors.GetVerticalScreen(r, primary, 0));
  EXPECT_EQ(r, TRectIG(1920, 0, 3000, 1920));
  EXPECT_FALSE(primary);
  // Skipping the only portrait monitor finds it again.
  ASSERT_TRUE(ScreenMonitors.GetVerticalScreen(r, primary, 2));
  EXPECT_EQ(r, TRectIG(1920, 0, 3000, 1920));
  ASSERT_TRUE(ScreenMonitors.GeHorizontalScreen(r, primary));
  EXPECT_EQ(r, TRectIG(0, 0, 1920, 1080));
  EXPECT_TRUE(primary);
  int index = -2;
  EXPECT_EQ(ScreenMonitors.GetVerticalScreenVCL(index), nullptr);
  EXPECT_EQ(index, 1);
}

}  // namespace formsize_test

// The skinned push button over a designed QPushButton on an offscreen
// dialog: clicks reach the dialog, states show in the back buffer, and the
// shared images load with one missing.
#include <gtest/gtest.h>

// Before Qt: Qt's foreach macro would rewrite the containers' foreach.
#include "foundation/bitmaps/dib.h"
#include "platform/gdi/gdi.h"
#include "platform/vcl/controls_qt.h"
#include "tests/ui/controls/skin_test_support.h"
#include "ui/controls/butonadv.h"

#include <QDialog>
#include <QIcon>
#include <QPixmap>
#include <QPushButton>
#include <QTest>

#include "tests/qt_app.h"
#include "tests/ui/paintbox_pixels.h"

namespace butonadv_test {

constexpr TColorIG kBack{200, 200, 200}, kHotBack{100, 150, 200};
constexpr TColorIG kBorder{10, 10, 10}, kHotBorder{250, 0, 0};

uint32_t Rgb(TColorIG c) { return uint32_t(c.Red()) << 16 | uint32_t(c.Green()) << 8 | uint32_t(c.Blue()); }

uint32_t BufferPixel(const TPaintBox& box, int x, int y) { return vornalis_test::PixelOf(box, x, y); }

// A dialog whose OK button (10, 10, 100 x 30) accepts it, taken over by a
// skinned button without images.
class ButtonAdvTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vornalis_test::WidgetApp();
    savedScale_ = IDC::GetDefaultScreenScale();
    IDC::SetDefaultScreenScale(1.0f);
    TButtonAdv::Bdibs.Clear();
    dialog.resize(200, 100);
    ok = new QPushButton("OK", &dialog);
    ok->setGeometry(10, 10, 100, 30);
    QObject::connect(ok, &QPushButton::clicked, [this] { ++clicks; });
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
  }
  void TearDown() override {
    button.reset();
    TButtonAdv::Bdibs.Clear();
    IDC::SetDefaultScreenScale(savedScale_);
  }
  void Make(bool loadImages = false) {
    button = std::make_unique<TButtonAdv>(ok, loadImages);
    button->SetBkColor(kBack, &kHotBack);
    button->SetBorColor(kBorder, &kHotBorder);
  }
  QWidget* Box() const { return platform::vcl::Widget(*button->paintBox); }
  // Paints now, as the widget's next paint would, and reads 0xRRGGBB.
  void Paint() { (void)Box()->grab(); }
  uint32_t Pixel(int x, int y) const { return BufferPixel(*button->paintBox, x, y); }

  QDialog dialog;
  QPushButton* ok = nullptr;
  std::unique_ptr<TButtonAdv> button;
  int clicks = 0;

 private:
  float savedScale_ = 1;
};

TEST_F(ButtonAdvTest, TakesTheDesignedButtonsPlace) {
  Make();
  EXPECT_TRUE(ok->isHidden());
  EXPECT_EQ(button->hostPanel->parentWidget(), &dialog);
  EXPECT_EQ(button->hostPanel->geometry(), QRect(10, 10, 100, 30));
  EXPECT_EQ(Box()->geometry(), QRect(0, 0, 100, 30));
  EXPECT_EQ(button->caption, DString("OK"));
  EXPECT_EQ(TButtonAdv::Bdibs.state, 1);
  // The panel keeps the box filling it.
  dialog.show();
  button->hostPanel->resize(140, 40);
  EXPECT_EQ(Box()->size(), QSize(140, 40));
}

// The form may go first: the button then has nothing left to free.
TEST_F(ButtonAdvTest, OutlivesItsForm) {
  auto* form = new QDialog;
  auto* designed = new QPushButton("Go", form);
  auto skinned = std::make_unique<TButtonAdv>(designed, false);
  delete form;
  EXPECT_EQ(skinned->hostPanel, nullptr);
  EXPECT_EQ(skinned->designed, nullptr);
  skinned.reset();
}

TEST_F(ButtonAdvTest, TheDesignedIconBecomesThePicture) {
  Make();
  EXPECT_EQ(button->picture, nullptr);  // no icon, no picture
  button.reset();

  QPixmap pixmap(16, 16);
  pixmap.fill(QColor(0, 0, 255));
  ok->setIcon(QIcon(pixmap));
  ok->setIconSize(QSize(16, 16));
  Make();
  ASSERT_NE(button->picture, nullptr);
  EXPECT_TRUE(button->ownsPicture);
  EXPECT_EQ(button->picture->Width(), 16);
  button->iSetCaption(DString());
  Paint();
  EXPECT_EQ(Pixel(50, 15), Rgb(TColorIG(0, 0, 255)));  // drawn at the centre
}

TEST_F(ButtonAdvTest, AClickOnThePaintBoxAcceptsTheDialog) {
  Make();
  dialog.open();
  QTest::mouseClick(Box(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 15));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_FALSE(dialog.isVisible());
}

// Only a left release inside the box (1 ≤ x < width, 1 ≤ y < height) clicks.
TEST_F(ButtonAdvTest, ReleasePointsThatClick) {
  Make();
  struct {
    TMouseButton button;
    int x, y;
    int clicks;
  } cases[] = {{mbLeft, 50, 15, 1}, {mbLeft, 1, 1, 1},   {mbLeft, 99, 29, 1}, {mbLeft, 0, 15, 0},
               {mbLeft, 100, 15, 0}, {mbLeft, 50, 30, 0}, {mbRight, 50, 15, 0}};
  for (const auto& c : cases) {
    clicks = 0;
    button->MouseDown(mbLeft, TShiftState() << ssLeft, 50, 15);
    button->MouseUp(c.button, TShiftState(), c.x, c.y);
    EXPECT_EQ(clicks, c.clicks) << c.x << "," << c.y;
    EXPECT_FALSE(button->pressed);
  }
}

TEST_F(ButtonAdvTest, DraggingOutCancelsThePress) {
  Make();
  const TShiftState held = TShiftState() << ssLeft;
  button->MouseDown(mbLeft, held, 50, 15);
  button->MouseMove(held, 150, 15);
  EXPECT_FALSE(button->pressed);
  button->MouseMove(held, 50, 15);  // back in: not pressed again
  EXPECT_FALSE(button->pressed);
  EXPECT_FALSE(button->hot);  // the left button is still held
  button->MouseUp(mbLeft, TShiftState(), 50, 15);
  EXPECT_EQ(clicks, 0);

  // Leaving while pressed releases far outside: no click.
  button->MouseDown(mbLeft, held, 50, 15);
  button->MouseLeave();
  EXPECT_FALSE(button->pressed);
  EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonAdvTest, ADisabledButtonDoesNotClick) {
  Make();
  button->iSetEnabled(false);
  button->MouseDown(mbLeft, TShiftState() << ssLeft, 50, 15);
  button->MouseUp(mbLeft, TShiftState(), 50, 15);
  EXPECT_EQ(clicks, 0);
}

// Without images: background and border by state, read from the buffer.
TEST_F(ButtonAdvTest, StatesPaintTheirColours) {
  struct Case {
    const char* what;
    std::function<void(TButtonAdv&)> act;
    TColorIG back, border;
  };
  const TShiftState held = TShiftState() << ssLeft;
  const Case cases[] = {
      {"normal", [](TButtonAdv&) {}, kBack, kBorder},
      {"hover", [](TButtonAdv& b) { b.MouseMove(TShiftState(), 50, 15); }, kHotBack, kHotBorder},
      {"pressed",
       [held](TButtonAdv& b) {
         b.MouseDown(mbLeft, held, 50, 15);
         b.MouseMove(held, 50, 15);
       },
       kHotBack, kBorder},
      {"disabled", [](TButtonAdv& b) { b.iSetEnabled(false); }, kBack, kBorder},
  };
  for (const Case& c : cases) {
    Make();
    c.act(*button);
    Paint();
    EXPECT_EQ(Pixel(5, 5), Rgb(c.back)) << c.what;
    EXPECT_EQ(Pixel(0, 0), Rgb(c.border)) << c.what;
    EXPECT_EQ(Pixel(99, 29), Rgb(c.border)) << c.what;
  }
}

TEST(ButtonAdvCaption, ColourContrastsAndGreysWhenDisabled) {
  struct {
    TColorIG base;
    bool enabled;
    TColorIG ink;
  } cases[] = {{TColorIG(20, 20, 20), true, TColorIG(255, 255, 255)},
               {TColorIG(20, 20, 20), false, TColorIG(153, 153, 153)},
               {TColorIG(230, 230, 230), true, TColorIG(0, 0, 0)},
               {TColorIG(230, 230, 230), false, TColorIG(119, 119, 119)}};
  for (const auto& c : cases)
    EXPECT_EQ(Rgb(TButtonAdv::CaptionColour(c.base, c.enabled)), Rgb(c.ink)) << c.base.Red() << c.enabled;
}

TEST(ButtonAdvCaption, TwoLinesSplitAtTheFirstLineFeed) {
  struct {
    const char* text;
    bool twoLines;
    bool split;
    const char *first, *second;
  } cases[] = {{"Save\nall the tracks", true, true, "Save", "all the tracks"},
               {"One\nTwo\nThree", true, true, "One", "Two\nThree"},
               {"Save\nall the tracks", false, false, "", ""},
               {"No line feed", true, false, "", ""}};
  for (const auto& c : cases) {
    DString first, second;
    EXPECT_EQ(TButtonAdv::SplitCaption(DString(c.text), c.twoLines, first, second), c.split) << c.text;
    if (!c.split) continue;
    EXPECT_EQ(first, DString(c.first));
    EXPECT_EQ(second, DString(c.second));
  }
}

// Ink rows of the buffer: the bold first line above, the plain second
// below, with background between.
TEST_F(ButtonAdvTest, TwoLineCaptionPaintsTwoBands) {
  ok->setGeometry(10, 10, 120, 60);
  Make();
  button->twoLines = true;
  button->iSetCaption(DString("Mmm\nMmm"));
  Paint();
  std::vector<int> inkPerRow(60, 0);
  for (int y = 3; y < 57; ++y)
    for (int x = 3; x < 117; ++x)
      if (Pixel(x, y) != Rgb(kBack)) ++inkPerRow[size_t(y)];
  int bands = 0, firstInk = 0, secondInk = 0;
  bool inBand = false;
  for (int y = 0; y < 60; ++y) {
    const bool ink = inkPerRow[size_t(y)] > 0;
    if (ink && !inBand) ++bands;
    inBand = ink;
    (bands == 1 ? firstInk : secondInk) += inkPerRow[size_t(y)];
  }
  ASSERT_EQ(bands, 2);
  EXPECT_GT(firstInk, secondInk);  // bold
}

// Images in "imagenes" of a program folder of the test's own, the over
// image missing.
class ButtonAdvImages : public skin_test::SkinFolder {
 protected:
  void SetUp() override {
    skin_test::SkinFolder::SetUp();
    vornalis_test::WidgetApp();
    IDC::SetDefaultScreenScale(1.0f);
    TButtonAdv::Bdibs.Clear();
    for (const char* name : {"commonButton.png", "commonButtonPressed.png", "commonButtonDisabled.png"})
      WriteSolid((std::string("../../imagenes/") + name).c_str(), 20, 20, kImage);
  }
  void TearDown() override {
    TButtonAdv::Bdibs.Clear();
    skin_test::SkinFolder::TearDown();
  }
  static constexpr TColorIG kImage{0, 128, 0};
};

TEST_F(ButtonAdvImages, AMissingOverImageFallsBackToColours) {
  QDialog dialog;
  auto* designed = new QPushButton("", &dialog);
  designed->setGeometry(0, 0, 60, 30);
  TButtonAdv button(designed, true);
  button.SetBkColor(kBack, &kHotBack);
  button.SetBorColor(kBorder, &kHotBorder);
  TButtonAdv::TButtonDibs& d = TButtonAdv::Bdibs;
  EXPECT_EQ(d.state, -1);
  EXPECT_TRUE(d.normal.Es_Ok());
  EXPECT_TRUE(d.pressed.Es_Ok());
  EXPECT_TRUE(d.disabled.Es_Ok());
  EXPECT_FALSE(d.over.Es_Ok());
  EXPECT_EQ(reports.got.size(), 1u);

  auto centre = [&] {
    (void)platform::vcl::Widget(*button.paintBox)->grab();
    return BufferPixel(*button.paintBox, 30, 15);
  };
  EXPECT_EQ(centre(), Rgb(kImage));
  button.MouseMove(TShiftState(), 30, 15);
  EXPECT_EQ(centre(), Rgb(kHotBack));
}

}  // namespace butonadv_test

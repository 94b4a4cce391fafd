// The tab strip painted from a skin folder made by each test: layout, hit
// tests and pointer sequences, badges, the single-frame title, a missing
// skin, and the captions grabbed from a paint box offscreen.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

// Before Qt: Qt's foreach macro would rewrite the containers' foreach.
#include "foundation/drawing/idcpaintbox.h"
#include "platform/gdi/gdi.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/controls_qt.h"
#include "tests/foundation/drawing/idc_test_support.h"
#include "tests/ui/controls/skin_test_support.h"
#include "ui/controls/skinpestanyas.h"
#include "ui/controls/tabstrip.h"

#include <QApplication>
#include <QWidget>

#include "tests/qt_app.h"

namespace {

QApplication& tabStripApp = vornalis_test::WidgetApp();

constexpr int kTabH = 30;
constexpr uint32_t kFaceFill = 0xCECDCEu;      // ordinary tab (206,205,206)
constexpr uint32_t kSelectedFill = 0xF8F8F8u;  // selected tab
constexpr uint32_t kStripFill = 0xF5F5F5u;
constexpr uint32_t kLine1 = 0x606460u;

void AnswerThree(TParamsFuncEvent& p) { static_cast<TParamNumeroPestanya*>(p.arg)->numero = 3; }

class TabStrip : public skin_test::SkinFolder {
 protected:
  TPestanyasLee strip;
  VectorS<TStrPestanyaLee> list{4, 4};

  void SetUp() override {
    SkinFolder::SetUp();
    IDC::SetDefaultScreenScale(1.0f);
    for (const char* f : {"over_background.png", "x_repose.png", "x_over.png", "x_pressed.png", "CursorUp16.png"})
      if (missing_ != f) WriteSolid(f, 12, 12, TColorIG(10, 20, 30));
    if (missing_ != "new_window.png") WriteSheet("new_window.png", 12, 3);
  }
  void TearDown() override {
    TSkinPestanyas::DeleteGlobals();
    SkinFolder::TearDown();
  }
  void Add(const char* caption, bool closable = true) {
    TStrPestanyaLee* t = list.Anyade(-1);
    t->texto = caption;
    t->closable = closable;
  }
  void Paint(idc_test::IDCCanvas& c, int width, int selected = 0, int focused = -1, int flags = 0) {
    strip.Pinta_Header(c.dc, TRectIG(0, 0, width, kTabH), TRectIG(0, 0, c.w, c.h), list, selected, focused, flags);
  }
  std::string missing_;
};

struct WidthCase {
  int area, flags;
  std::vector<int> widths;
};

class TabWidths : public TabStrip, public ::testing::WithParamInterface<WidthCase> {};

TEST_P(TabWidths, EqualSharesAndTheLastTabTakesTheRest) {
  const WidthCase& k = GetParam();
  Add("one"), Add("two"), Add("three");
  idc_test::IDCCanvas c(k.area, kTabH);
  Paint(c, k.area, 0, -1, k.flags);
  ASSERT_EQ(strip.tabs.Numero(), 3);
  int x = 0;
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(strip.tabs[i].rect.left, x) << i;
    EXPECT_EQ(strip.tabs[i].rect.Width(), k.widths[i]) << i;
    x += k.widths[i];
  }
}

// The new-window button (12 pixels high) takes its width off the shares.
INSTANTIATE_TEST_SUITE_P(Shares, TabWidths,
                         ::testing::Values(WidthCase{300, 0, {100, 100, 100}}, WidthCase{340, 0, {113, 113, 114}},
                                           WidthCase{300, TPestanyasLee::eFlagNewWindow, {96, 96, 96}}));

TEST_F(TabStrip, HitTestFindsBodyCloseButtonAndNewWindow) {
  Add("one"), Add("noX__two"), Add("three");
  idc_test::IDCCanvas c(300, kTabH);
  Paint(c, 300, 0, -1, TPestanyasLee::eFlagNewWindow);
  // The close image at its own size at the right of the content (96 wide
  // tabs beside the new-window button), 2 pixels
  // below its centre.
  EXPECT_EQ(strip.tabs[0].rectX, TRectIG(80, 11, 92, 23));
  EXPECT_EQ(strip.rectNewWindow, TRectIG(288, kTabH - 12, 300, kTabH));
  struct Hit {
    TPointIG p;
    int tab, part;
  };
  const TRectIG x0 = strip.tabs[0].rectX, x2 = strip.tabs[2].rectX;
  for (const Hit& h : {Hit{{20, 10}, 0, 1}, Hit{x0.Centro(), 0, 2}, Hit{{180, 17}, 1, 1}, Hit{x2.Centro(), 2, 2},
                       Hit{{294, 25}, -2, 3}, Hit{{294, 5}, -1, 0}, Hit{{50, 40}, -1, 0}}) {
    int tab = 9, part = 9;
    strip.Localiza_Pestanya(h.p, tab, part);
    EXPECT_EQ(tab, h.tab) << h.p.x << "," << h.p.y;
    EXPECT_EQ(part, h.part) << h.p.x << "," << h.p.y;
  }
  // "noX__" wins over the record's permission: no close button.
  EXPECT_TRUE(strip.tabs[1].rectX.Es_Vacio());
}

struct PressCase {
  const char* name;
  int pressTab;
  bool pressClose;
  int releaseTab;
  bool releaseClose;
  int wantClose;
};

class TabPress : public TabStrip, public ::testing::WithParamInterface<PressCase> {};

// No moves between press and release, as the frame-set header forwards them.
TEST_P(TabPress, CloseOnlyWhenPressAndReleaseAreOnTheSameCloseButton) {
  const PressCase& k = GetParam();
  Add("one"), Add("two"), Add("three");
  idc_test::IDCCanvas c(300, kTabH);
  Paint(c, 300);
  auto Point = [&](int tab, bool close) {
    return close ? strip.tabs[tab].rectX.Centro() : TPointIG(strip.tabs[tab].rect.left + 10, 10);
  };
  bool repaint = false;
  int tab = -9, part = -9, closeTab = -9;
  bool newWindow = true;
  strip.MouseDown(Point(k.pressTab, k.pressClose), repaint, tab, part);
  EXPECT_EQ(tab, k.pressTab);
  EXPECT_EQ(strip.selectedTab, k.pressTab);
  EXPECT_TRUE(repaint);
  strip.MouseUp(Point(k.releaseTab, k.releaseClose), repaint, closeTab, newWindow);
  EXPECT_EQ(closeTab, k.wantClose);
  EXPECT_FALSE(newWindow);
  EXPECT_EQ(strip.hoverPart, 0);
  EXPECT_EQ(strip.pressedPart, 0);
}

INSTANTIATE_TEST_SUITE_P(Sequences, TabPress,
                         ::testing::Values(PressCase{"BodyThenClose", 2, false, 2, true, -1},
                                           PressCase{"CloseThenClose", 2, true, 2, true, 2},
                                           PressCase{"OtherTabThenClose", 1, false, 2, true, -1}),
                         [](const ::testing::TestParamInfo<PressCase>& i) { return std::string(i.param.name); });

TEST_F(TabStrip, NewWindowNeedsPressAndReleaseOnTheButton) {
  Add("one");
  idc_test::IDCCanvas c(300, kTabH);
  Paint(c, 300, 0, -1, TPestanyasLee::eFlagNewWindow);
  const TPointIG button = strip.rectNewWindow.Centro();
  bool repaint = false, newWindow = false;
  int tab, part, closeTab;
  strip.MouseDown(button, repaint, tab, part);
  EXPECT_EQ(tab, TPestanyasLee::kTabNewWindow);
  EXPECT_EQ(strip.hoverPart, TPestanyasLee::ePartNewWindow);
  strip.MouseUp(button, repaint, closeTab, newWindow);
  EXPECT_TRUE(newWindow);
  EXPECT_EQ(closeTab, -1);
  strip.MouseDown(TPointIG(20, 10), repaint, tab, part);
  strip.MouseUp(button, repaint, closeTab, newWindow);
  EXPECT_FALSE(newWindow);
}

TEST_F(TabStrip, HoverRepaintsOnlyOnChangeAndLeaveClearsIt) {
  Add("one"), Add("two");
  idc_test::IDCCanvas c(200, kTabH);
  Paint(c, 200);
  bool repaint = false;
  strip.MouseMoveOver(TPointIG(20, 10), repaint);
  EXPECT_TRUE(repaint);
  repaint = false;
  strip.MouseMoveOver(TPointIG(25, 12), repaint);
  EXPECT_FALSE(repaint);
  strip.MouseMoveOver(strip.tabs[0].rectX.Centro(), repaint);
  EXPECT_TRUE(repaint);
  EXPECT_EQ(strip.hoverPart, TPestanyasLee::ePartClose);
  strip.MouseLeave(repaint);
  EXPECT_TRUE(repaint);
  EXPECT_EQ(strip.hoverTab, -1);
  strip.MouseLeave(repaint);
  EXPECT_FALSE(repaint);
}

TEST_F(TabStrip, ASingleTitleIsCentredWithoutAFace) {
  Add("only");
  {
    idc_test::IDCCanvas c(200, kTabH);
    Paint(c, 200, 0, -1, TPestanyasLee::eFlagSingleTitle);
    EXPECT_EQ(c.Count(kSelectedFill), 0);
    EXPECT_EQ(strip.tabs[0].rect, TRectIG(0, 5, 200, kTabH));
    EXPECT_FALSE(strip.tabs[0].rectX.Es_Vacio());
    EXPECT_EQ(strip.tabs[0].rectX.right, 200 - 3 - 2);
  }
  {
    idc_test::IDCCanvas c(200, kTabH);
    Paint(c, 200, 0, -1, 0);
    EXPECT_GT(c.Count(kSelectedFill), 1000);
  }
}

class TabStripNoSkin : public TabStrip {
 protected:
  void SetUp() override {
    missing_ = "x_over.png";
    TabStrip::SetUp();
  }
};

TEST_F(TabStripNoSkin, AMissingImageLeavesOnlyBackgroundAndUnderline) {
  Add("one"), Add("two");
  idc_test::IDCCanvas c(200, kTabH);
  Paint(c, 200, 0);
  EXPECT_EQ(c.Count(kFaceFill), 0);
  EXPECT_EQ(c.Count(kSelectedFill), 0);
  EXPECT_GT(c.Count(kStripFill), 5000);
  EXPECT_EQ(c.at(150, kTabH - 1), kLine1);  // under the other tab, outside the gap
  EXPECT_NE(c.at(50, kTabH - 1), kLine1);   // the gap under the selected tab
  EXPECT_TRUE(strip.tabs[0].rectX.Es_Vacio());
}

// Painted from a paint box's paint event and grabbed, as the frame-set
// header shows it.
class TabStripBox : public TabStrip {
 protected:
  static constexpr int kW = 240;
  std::vector<uint32_t> px;  // 0xRRGGBB of the back buffer, kW × kTabH

  void Grab(int selected, int focused) {
    TWinControl form;
    TPaintBox box{&form};
    form.SetBounds(0, 0, 300, 60);
    box.SetBounds(0, 0, kW, kTabH);
    box.OnPaint = [&](TPaintBox* sender) {
      IDCPaintBox dc(sender, 1);
      dc.screenScale = 1.0f;
      strip.Pinta_Header(dc, TRectIG(0, 0, kW, kTabH), TRectIG(0, 0, kW, kTabH), list, selected, focused, 0);
    };
    (void)platform::vcl::Widget(box)->grab();
    platform::gdi::BitmapDescription d;
    HWND window = platform::vcl::WindowSurface(box);
    ASSERT_TRUE(window && platform::gdi::GetObject(platform::gdi::WindowBackBuffer(window), d) && d.bits);
    px.clear();
    for (int y = 0; y < kTabH; ++y) {
      const auto* row =
          reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(d.bits) + int64_t(y) * d.width_bytes);
      for (int x = 0; x < kW; ++x) px.push_back(row[x] & 0xFFFFFFu);
    }
  }
  // Pixels of r where one channel (16 red, 0 blue) is strong and the others weak:
  // text is smoothed, so its colour is seldom exact.
  int Strong(const TRectIG& r, int shift) const {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) {
        const uint32_t v = px[size_t(y) * kW + x];
        const int red = v >> 16 & 0xFF, green = v >> 8 & 0xFF, blue = v & 0xFF;
        const int c = shift == 16 ? red : blue, rest = red + green + blue - c;
        n += c > 150 && rest < 150;
      }
    return n;
  }
};

TEST_F(TabStripBox, ShowsEachCaptionInItsTabAndColour) {
  Add("Tracks"), Add("Waypoints");
  list[0].color = TColorIG(0, 0, 255);
  list[1].color = TColorIG(255, 0, 0);
  Grab(1, 1);
  const TRectIG left(0, 0, 120, kTabH), right(120, 0, kW, kTabH);
  EXPECT_GT(Strong(left, 0), 10);
  EXPECT_EQ(Strong(right, 0), 0);
  EXPECT_GT(Strong(right, 16), 10);
  EXPECT_EQ(Strong(left, 16), 0);
  EXPECT_GT(std::count(px.begin(), px.end(), kSelectedFill), 500);
}

TEST_F(TabStripBox, OnlyUnselectedTabsShowTheirBadge) {
  Add("one"), Add("two");
  for (int i = 0; i < 2; ++i) list[i].onNumero = TFuncEvent(&AnswerThree);
  Grab(0, -1);
  // A badge sits from its tab's centre to the tab's height further right.
  EXPECT_EQ(Strong(TRectIG(60, 15, 90, kTabH), 16), 0);
  EXPECT_GT(Strong(TRectIG(180, 15, 210, kTabH), 16), 20);
}

}  // namespace

// The overlay scroll bar: its layout and thumb from the model, the drag and
// track presses that move the model, and the hover and auto-hide look.
#include <gtest/gtest.h>

#include "foundation/drawing/idc.h"
#include "platform/vcl/controls.h"
#include "tests/foundation/drawing/idc_test_support.h"
#include "ui/controls/scrollbaradv.h"
#include "ui/controls/skinpestanyas.h"

#include "tests/qt_app.h"

namespace {

using idc_test::IDCCanvas;

// The model is a widget: the program's application must be the widget kind,
// made before any test of this program asks for one.
class WidgetAppFirst : public ::testing::Environment {
 public:
  void SetUp() override { vornalis_test::WidgetApp(); }
};
[[maybe_unused]] ::testing::Environment* const kWidgetApp =
    ::testing::AddGlobalTestEnvironment(new WidgetAppFirst);

constexpr uint32_t kGreyLine = 0x808080u;

// A vertical bar over a 100 × 200 view; the model spans 0..1000 with a page
// of 100.
class OverlayBar : public ::testing::Test {
 protected:
  void SetUp() override {
    oldScale = IDC::GetDefaultScreenScale();
    IDC::SetDefaultScreenScale(1.0f);
    model.SetMax(1000);
    model.SetPageSize(100);
    model.SetSmallChange(10);
    model.SetLargeChange(100);
    bar.Init(&model, true, true);
  }
  void TearDown() override {
    IDC::SetDefaultScreenScale(oldScale);
    TSkinPestanyas::DeleteGlobals();  // the arrow buttons load the tab skin
  }

  // Enters the view, so an auto-hidden bar shows, and lays it out.
  void Show(const TRectIG& view = TRectIG(0, 0, 100, 200)) {
    bool repaint = false;
    bar.OnMouseMove(TPointIG(1, 1), false, repaint);
    bar.OnPaintAlpha(canvas.dc, view);
  }

  float oldScale = 1;
  TScrollBar model{nullptr, sbVertical};
  TScrollBarAdv bar;
  IDCCanvas canvas{100, 200};
};

TEST_F(OverlayBar, StripAtTheFarSideThinUntilHovered) {
  struct Case {
    bool vertical, fullLength, hovered;
    float scale;
    TRectIG expected;
  };
  const Case cases[] = {
      {true, true, false, 1, {94, 0, 100, 200}},
      {true, true, true, 1, {88, 0, 100, 200}},
      {true, false, false, 1, {94, 0, 100, 194}},  // the corner left to a second bar
      {false, false, false, 1, {0, 194, 94, 200}},
      {false, true, true, 1, {0, 188, 100, 200}},
      {true, true, false, 1.5f, {91, 0, 100, 200}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "vertical " << c.vertical << " full " << c.fullLength << " hovered "
                                    << c.hovered << " scale " << c.scale);
    TScrollBarAdv b;
    b.Init(&model, c.vertical, c.fullLength);
    IDC::SetDefaultScreenScale(c.scale);
    bool repaint = false;
    b.OnMouseMove(TPointIG(1, 1), false, repaint);
    b.OnPaintAlpha(canvas.dc, TRectIG(0, 0, 100, 200));
    if (c.hovered) {
      const TRectIG thin = b.Bar();
      b.OnMouseMove(TPointIG(thin.left + 1, thin.top + 1), false, repaint);
      ASSERT_NE(b.ZonaHover(), 0);
      b.OnPaintAlpha(canvas.dc, TRectIG(0, 0, 100, 200));
    }
    EXPECT_EQ(b.Bar(), c.expected);
    EXPECT_EQ(b.Track(), c.expected);
  }
  IDC::SetDefaultScreenScale(1.0f);
  EXPECT_EQ(TScrollBarAdv::ScrollWidth(), 6);
  IDC::SetDefaultScreenScale(2.0f);
  EXPECT_EQ(TScrollBarAdv::ScrollWidth(), 12);
}

TEST_F(OverlayBar, ThumbFollowsPageAndPosition) {
  struct Case {
    int min, max, page, position;
    int top, bottom;
  };
  const Case cases[] = {
      {0, 1000, 100, 0, 0, 20},
      {0, 1000, 100, 500, 100, 120},
      {0, 1000, 100, 901, 180, 200},  // the last position
      {100, 1100, 100, 600, 100, 120},  // offsets count from the minimum
      {0, 100000, 100, 0, -5, 5},  // too short to grab: 8 - 0 grown by 5 each end
      {0, 1000, 30, 0, -2, 8},     // 6 pixels grown by 2 each end
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "range " << c.min << ".." << c.max << " page " << c.page << " at "
                                    << c.position);
    model.SetMin(c.min);
    model.SetMax(c.max);
    model.SetPageSize(c.page);
    model.SetPosition(c.position);
    Show();
    EXPECT_EQ(bar.Thumb(), TRectIG(94, c.top, 100, c.bottom));
  }
}

TEST_F(OverlayBar, NoRangeNoThumbNoPresses) {
  Show();
  ASSERT_FALSE(bar.Thumb().EsVacio());
  model.SetMax(0);
  EXPECT_FALSE(bar.Visible);
  Show();
  EXPECT_TRUE(bar.Thumb().EsVacio()) << "the thumb of the former range is gone";
  EXPECT_EQ(bar.GetZonaClick(TPointIG(97, 5)), 0);
  EXPECT_FALSE(bar.OnMouseDown(TPointIG(97, 5)));

  model.SetMax(1000);
  EXPECT_TRUE(bar.Visible);
  model.SetEnabled(false);
  EXPECT_FALSE(bar.Visible);
  EXPECT_FALSE(bar.OnMouseDown(TPointIG(97, 100))) << "a disabled bar is not drawn and scrolls nothing";
  EXPECT_EQ(model.Position(), 0);
}

TEST_F(OverlayBar, DraggingTheThumbMovesByTheRangeOverTheTrack) {
  struct Case {
    bool vertical;
    int start;  // model position at the press
    int dx, dy;
    int expected;
  };
  const Case cases[] = {
      {true, 0, 0, 50, 250},
      {true, 500, 0, -50, 250},
      {true, 0, 30, 0, 0},      // across the axis: nothing
      {true, 0, 0, 500, 901},   // past the end: the model's last position
      {true, 500, 0, -300, 0},  // before the start
      {false, 0, 50, 0, 500},   // 100 pixels of track across a 100-wide view
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "vertical " << c.vertical << " from " << c.start << " by " << c.dx << ","
                                    << c.dy);
    TScrollBarAdv b;
    b.Init(&model, c.vertical, true);
    model.SetPosition(c.start);
    bool repaint = false;
    b.OnMouseMove(TPointIG(1, 1), false, repaint);
    b.OnPaintAlpha(canvas.dc, TRectIG(0, 0, 100, 200));
    const TPointIG grab(b.Thumb().left + 1, b.Thumb().top + 1);
    ASSERT_TRUE(b.OnMouseDown(grab));
    EXPECT_EQ(b.ZonaPulsada(), TScrollBarAdv::kZonaThumb);
    EXPECT_TRUE(b.OnMouseMove(TPointIG(grab.x + c.dx, grab.y + c.dy), true, repaint));
    EXPECT_EQ(model.Position(), c.expected);
    EXPECT_TRUE(b.OnMouseUp(grab));
    EXPECT_EQ(b.ZonaPulsada(), 0);
    EXPECT_FALSE(b.OnMouseUp(grab)) << "the press is over";
  }
}

TEST_F(OverlayBar, PressesBesideTheThumbStepByThePage) {
  model.SetPosition(500);  // thumb at 100..120
  Show();
  EXPECT_TRUE(bar.OnMouseDown(TPointIG(97, 150)));
  EXPECT_EQ(model.Position(), 600);
  bool repaint = false;
  EXPECT_TRUE(bar.OnMouseMove(TPointIG(97, 190), true, repaint)) << "a held track press keeps the pointer";
  EXPECT_EQ(model.Position(), 600) << "only the thumb drags";
  EXPECT_TRUE(bar.OnMouseUp(TPointIG(97, 190)));

  Show();  // thumb at 120..140
  EXPECT_TRUE(bar.OnMouseDown(TPointIG(97, 10)));
  EXPECT_EQ(model.Position(), 500);
  bar.OnMouseUp(TPointIG(97, 10));

  EXPECT_FALSE(bar.OnMouseDown(TPointIG(50, 150))) << "the view's own press";
  EXPECT_EQ(model.Position(), 500);
  EXPECT_FALSE(bar.OnMouseMove(TPointIG(55, 150), true, repaint));
  EXPECT_FALSE(bar.OnMouseUp(TPointIG(55, 150)));
}

TEST_F(OverlayBar, ArrowButtonsStepByTheSmallChange) {
  bar.botonesFlecha = true;
  Show();
  EXPECT_EQ(bar.Bar(), TRectIG(84, 0, 100, 200));
  EXPECT_EQ(bar.BotonArriba(), TRectIG(84, 0, 100, 16));
  EXPECT_EQ(bar.BotonAbajo(), TRectIG(84, 184, 100, 200));
  EXPECT_EQ(bar.Track(), TRectIG(94, 16, 100, 184));
  model.SetPosition(500);
  EXPECT_TRUE(bar.OnMouseDown(TPointIG(90, 190)));
  EXPECT_EQ(model.Position(), 510);
  bar.OnMouseUp(TPointIG(90, 190));
  EXPECT_TRUE(bar.OnMouseDown(TPointIG(86, 3)));
  EXPECT_EQ(model.Position(), 500);
  bar.OnMouseUp(TPointIG(86, 3));
  EXPECT_EQ(bar.GetZonaClick(TPointIG(86, 100)), 0) << "beside the track between the buttons";
}

TEST_F(OverlayBar, AutoHideShowsTheBarOnlyWhileThePointerIsOver) {
  bar.OnPaintAlpha(canvas.dc, TRectIG(0, 0, 100, 200));
  EXPECT_EQ(canvas.Count(idc_test::kBlack), 100 * 200) << "nothing before the pointer enters";

  bool repaint = false;
  EXPECT_FALSE(bar.OnMouseMove(TPointIG(20, 20), false, repaint));
  EXPECT_TRUE(repaint) << "entering shows the bar";
  EXPECT_TRUE(bar.Dentro());
  bar.OnPaintAlpha(canvas.dc, TRectIG(0, 0, 100, 200));
  const uint32_t idle = canvas.at(97, 10);
  EXPECT_NE(idle, idc_test::kBlack);
  EXPECT_EQ(canvas.at(97, 30), idc_test::kBlack) << "the track itself is not filled";

  repaint = false;
  EXPECT_FALSE(bar.OnMouseMove(TPointIG(30, 20), false, repaint));
  EXPECT_FALSE(repaint) << "nothing changed";

  EXPECT_TRUE(bar.OnMouseLeave()) << "leaving hides it";
  EXPECT_FALSE(bar.Dentro());
  IDCCanvas after(100, 200);
  bar.OnPaintAlpha(after.dc, TRectIG(0, 0, 100, 200));
  EXPECT_EQ(after.Count(idc_test::kBlack), 100 * 200);

  bar.autoHide = false;
  EXPECT_FALSE(bar.OnMouseLeave()) << "an always-shown bar needs no repaint";
  bar.OnPaintAlpha(after.dc, TRectIG(0, 0, 100, 200));
  EXPECT_EQ(after.at(97, 10), idle);
}

TEST_F(OverlayBar, HoverWidensAndBrightensUntilTheDragMakesItOpaque) {
  Show();
  const uint32_t idle = canvas.at(97, 10);
  bool repaint = false;
  EXPECT_TRUE(bar.OnMouseMove(TPointIG(97, 10), false, repaint));
  EXPECT_TRUE(repaint);
  EXPECT_EQ(bar.ZonaHover(), TScrollBarAdv::kZonaThumb);

  IDCCanvas hovered(100, 200);
  bar.OnPaintAlpha(hovered.dc, TRectIG(0, 0, 100, 200));
  EXPECT_EQ(bar.Bar(), TRectIG(88, 0, 100, 200));
  EXPECT_EQ(hovered.at(88, 100), kGreyLine) << "the inner edge line";
  EXPECT_GT(hovered.at(97, 10) & 0xFF, idle & 0xFF);

  ASSERT_TRUE(bar.OnMouseDown(TPointIG(97, 10)));
  IDCCanvas dragged(100, 200);
  bar.OnPaintAlpha(dragged.dc, TRectIG(0, 0, 100, 200));
  EXPECT_EQ(dragged.at(97, 10), 0x777777u);

  bar.OnMouseUp(TPointIG(97, 10));
  repaint = false;
  EXPECT_FALSE(bar.OnMouseMove(TPointIG(50, 10), false, repaint));
  EXPECT_TRUE(repaint) << "leaving the bar narrows it again";
  EXPECT_EQ(bar.ZonaHover(), 0);
}

}  // namespace

// The painted tree's metrics, row layout and paint pass, read from the back
// buffer that the paint box's widget shows.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

// Before Qt: Qt's foreach macro would rewrite the containers' foreach.
#include "foundation/drawing/idcpaintbox.h"
#include "platform/gdi/gdi.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/controls_qt.h"
#include "foundation/runtime/tickcount.h"
#include "ui/controls/scrollbaradv.h"
#include "ui/controls/treeviewadv.h"

#include <QApplication>
#include <QWidget>

#include "tests/qt_app.h"
#include "tests/ui/paintbox_pixels.h"

namespace {

// Paint boxes need an application of widgets; other programs' tests in this
// binary ask for a plain GUI one, which this one also is, so it comes first.
QApplication& treeApp = vornalis_test::WidgetApp();

struct Metrics {
  float scale;
  int rowHeight, left0, left2, centre0, tools3;
};

class TreeMetrics : public ::testing::TestWithParam<Metrics> {};

TEST_P(TreeMetrics, FollowTheScale) {
  const Metrics m = GetParam();
  TTreeViewAdv view;
  view.SetScale(m.scale, 1);
  TTreeNodeAdv* top = view.Items->AddChild(nullptr, "top");
  TTreeNodeAdv* deep = view.Items->AddChild(view.Items->AddChild(top, "mid"), "deep");
  top->expanded = deep->parent->expanded = 1;
  deep->AddTool(1), deep->AddTool(2), deep->AddTool(3);
  view.CalculaRectsItems();

  EXPECT_EQ(view.rowHeight, m.rowHeight);
  EXPECT_EQ(top->rect.left, m.left0);
  EXPECT_EQ(deep->rect.left, m.left2);
  EXPECT_EQ(top->DisplayRect(2).left, m.centre0);
  EXPECT_EQ(deep->rect.top, 2 * m.rowHeight);
  TRectIG text, tools, area;
  view.CalculaSubRects(deep, nullptr, nullptr, nullptr, &text, &tools, &area, true, 1, view.scale);
  EXPECT_EQ(area.Width(), m.tools3);
  EXPECT_EQ(text.right, area.left);
  // Without the highlight a row shows no tools.
  view.CalculaSubRects(deep, nullptr, nullptr, nullptr, nullptr, nullptr, &area, false, 1, view.scale);
  EXPECT_EQ(area.Width(), 0);
}

// Tools keep the scale's whole part; rows and indents take all of it.
INSTANTIATE_TEST_SUITE_P(Scales, TreeMetrics,
                         ::testing::Values(Metrics{1.0f, 18, 16, 48, 8, 52}, Metrics{1.5f, 27, 24, 72, 12, 52},
                                           Metrics{2.0f, 36, 32, 96, 16, 104}));

TEST(TreeLayout, ABigIconShrinksIntoItsRowKeepingItsShape) {
  TTreeViewAdv view;
  view.OnGetItemHeight.func = [](void*, void*, TTreeNodeAdv*) { return 20; };
  TTreeNodeAdv* n = view.Items->AddChild(nullptr, "n");
  view.CalculaRectsItems();
  n->iconWidth = n->iconHeight = 40;
  TRectIG icon, text;
  view.CalculaSubRects(n, nullptr, &icon, nullptr, &text, nullptr, nullptr, false, 1, 1);
  EXPECT_EQ(icon.Width(), 18);
  EXPECT_EQ(icon.Height(), 18);
  EXPECT_EQ(icon.top, 1);
  EXPECT_EQ(text.left, icon.right + 3);
}

// ---- painted on a paint box ----

class TreePaint : public ::testing::Test {
 protected:
  TWinControl form;
  TPaintBox box{&form};
  TTreeView events;
  TTreeViewAdv view;
  std::vector<std::string> painted;  // captions of the rows, in paint order

  void SetUp() override {
    IDC::SetDefaultScreenScale(1.0f);
    form.SetBounds(0, 0, 300, 200);
    box.SetBounds(0, 0, 200, 100);
    view.Init(&box, nullptr, &events);
    view.owner = this;
    view.OnDrawItemAdv.func = [](void*, void* owner, IDC&, TTreeNodeAdv* n, int, TRectIG&, const TRectIG&,
                                 TColorIG) {
      static_cast<TreePaint*>(owner)->painted.push_back(n->Text().c_str());
      return false;
    };
  }
  TTreeNodeAdv* Add(TTreeNodeAdv* parent, const char* text) { return view.Items->AddChild(parent, text); }
  void Paint() {
    painted.clear();
    (void)platform::vcl::Widget(box)->grab();
  }
  uint32_t Pixel(int x, int y) const { return PixelOf(box, x, y); }
  static uint32_t PixelOf(const TControl& control, int x, int y) { return vornalis_test::PixelOf(control, x, y); }
  static std::vector<uint32_t> RegionOf(const TControl& control, const TRectIG& r) {
    std::vector<uint32_t> px;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) px.push_back(PixelOf(control, x, y));
    return px;
  }
  std::vector<uint32_t> Region(const TRectIG& r) const { return RegionOf(box, r); }
};

TEST_F(TreePaint, ThreeTopLevelRowsShowExactlyTheirCaptions) {
  const char* captions[] = {"Alpha", "Bravo", "Charlie"};
  for (const char* c : captions) Add(nullptr, c);
  Paint();
  EXPECT_EQ(painted, (std::vector<std::string>{"Alpha", "Bravo", "Charlie"}));

  // The same captions drawn by hand at the rows' text rectangles give the
  // same pixels; below the rows only the background shows.
  TPaintBox ref(&form);
  ref.SetBounds(0, 0, 200, 100);
  std::vector<TRectIG> rects;
  for (int i = 0; i < 3; ++i) rects.push_back(view.root.Child(i)->DisplayRect(3));
  ref.OnPaint = [&](TPaintBox* sender) {
    IDCPaintBox dc(sender, 1);
    dc.SetPen(TColorIG(0xFFFFFFu), 1, 0);
    dc.SetBrush(TColorIG(0xFFFFFFu));
    dc.Rectangle(TRectIG(0, 0, 200, 100));
    dc.SetFont(view.fontPlain, 0);
    dc.SetBkMode(1);
    dc.SetTextColor(TColorIG(0u));
    for (int i = 0; i < 3; ++i) {
      TRectIG r = rects[i];
      dc.DrawTextA(captions[i], r, 0);
    }
  };
  (void)platform::vcl::Widget(ref)->grab();
  for (int i = 0; i < 3; ++i) {
    const TRectIG r = rects[i];
    EXPECT_EQ(r.top, 18 * i);
    const auto got = Region(r);
    EXPECT_EQ(got, RegionOf(ref, r)) << captions[i];
    int ink = 0;
    for (uint32_t p : got) ink += p != 0xFFFFFFu;
    EXPECT_GT(ink, 10) << captions[i];
  }
  for (uint32_t p : Region(TRectIG(0, 3 * 18, 200, 100))) ASSERT_EQ(p, 0xFFFFFFu);
}

TEST_F(TreePaint, APartialNodeShowsItsFirstChildrenThenAMoreRow) {
  TTreeNodeAdv* big = Add(nullptr, "big");
  for (int i = 0; i < 25; ++i) Add(big, ("c" + std::to_string(i)).c_str());
  big->Expand(false, false, 0);
  box.SetBounds(0, 0, 200, 400);
  Paint();
  ASSERT_EQ(painted.size(), 11u);
  EXPECT_EQ(painted.back(), "c9");
  EXPECT_EQ(view.moreNode.parent, big);
  EXPECT_EQ(view.moreNode.rect.top, 11 * 18);
  EXPECT_EQ(big->rect.bottom, 12 * 18);  // the parent spans its shown rows
  EXPECT_TRUE(big->Child(10)->RectUnset());
}

// Pixels of the expander box at scale 1 around the top-level centre (8, 9).
struct ExpanderLook {
  const char* name;
  int children;
  int expanded;
  bool upperBar, leftBar, diagonal;
};

class TreeExpander : public TreePaint, public ::testing::WithParamInterface<ExpanderLook> {};

TEST_P(TreeExpander, DrawsPlusMinusOrCross) {
  const ExpanderLook& e = GetParam();
  TTreeNodeAdv* n = Add(nullptr, "n");
  for (int i = 0; i < e.children; ++i) Add(n, "c");
  n->expanded = int8_t(e.expanded);
  Paint();
  const uint32_t black = 0, white = 0xFFFFFFu;
  EXPECT_EQ(Pixel(4, 9), black);  // the box's outline, all round
  EXPECT_EQ(Pixel(12, 13), black);
  EXPECT_EQ(Pixel(13, 13), white);
  EXPECT_EQ(Pixel(8, 7), e.upperBar ? black : white);
  EXPECT_EQ(Pixel(6, 9), e.leftBar ? black : white);
  EXPECT_EQ(Pixel(6, 7), e.diagonal ? black : white);
}

INSTANTIATE_TEST_SUITE_P(States, TreeExpander,
                         ::testing::Values(ExpanderLook{"collapsed", 2, 0, true, true, false},
                                           ExpanderLook{"expanded", 2, 1, false, true, false},
                                           ExpanderLook{"partial", 25, 1, false, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TreePaint, TheSelectedRowFadesWhileTheTreeLacksFocus) {
  TTreeNodeAdv* n = Add(nullptr, "n");
  view.SetSelected(n);
  view.focused = 1;
  Paint();
  EXPECT_EQ(Pixel(150, 9), 0x0000FFu);
  view.focused = 0;
  Paint();
  EXPECT_EQ(Pixel(150, 9), 0x7F7FFFu);
  EXPECT_EQ(Pixel(150, 30), 0xFFFFFFu);
}

TEST_F(TreePaint, AScrolledTreeThatLostRowsJumpsBack) {
  for (int i = 0; i < 30; ++i) Add(nullptr, "r");
  Paint();
  EXPECT_EQ(view.scrollMax, 30 * 18 - 100);
  view.scrollOffset = view.scrollMax;
  Paint();
  EXPECT_EQ(view.root.Child(29)->rect.bottom, 100);

  // Ten rows fewer: the content now ends at the bottom.
  for (int i = 0; i < 10; ++i) view.Items->Delete(view.root.GetLastChild());
  Paint();
  EXPECT_EQ(view.scrollOffset, 20 * 18 - 100);
  Paint();
  EXPECT_EQ(view.root.Child(19)->rect.bottom, 100);

  // Fewer than fill the area: back to the start.
  for (int i = 0; i < 17; ++i) view.Items->Delete(view.root.GetLastChild());
  Paint();
  EXPECT_EQ(view.scrollOffset, 0);
  EXPECT_EQ(view.scrollMax, 0);
}

TEST_F(TreePaint, ThePaintBoxPointerReachesTheTree) {
  TTreeNodeAdv* n = Add(nullptr, "n");
  Add(n, "child");
  view.SetDoAnimations(0);
  Paint();
  // A click on the expander of the first row opens it.
  box.OnMouseDown(&box, mbLeft, TShiftState() << ssLeft, 8, 9);
  box.OnMouseUp(&box, mbLeft, TShiftState(), 8, 9);
  EXPECT_EQ(n->expanded, 1);
  Paint();
  EXPECT_EQ(painted, (std::vector<std::string>{"n", "child"}));
}

TEST_F(TreePaint, ARowThatGrowsAsksForOneSecondPass) {
  Add(nullptr, "a");
  Add(nullptr, "wide");
  view.OnDrawItemAdv.func = [](void*, void*, IDC&, TTreeNodeAdv* n, int, TRectIG& row, const TRectIG&, TColorIG) {
    if (n->Text() != "wide") return false;
    row.right = 300;
    return true;
  };
  Paint();
  EXPECT_EQ(view.paintPasses, 2);
  EXPECT_EQ(view.root.Child(1)->rect.right, 300);
  EXPECT_EQ(view.root.Child(0)->rect.right, 200);
  Paint();
  EXPECT_EQ(view.paintPasses, 1);
}

}  // namespace

// With a scroll bar the tree lays an overlay bar over its right edge, which
// takes the pointer before the rows do.
class TreeOverlayBar : public TreePaint {
 protected:
  TScrollBar bar{&form, sbVertical};
  int ownerPresses = 0;
  void SetUp() override {
    TreePaint::SetUp();
    view.Init(&box, &bar, &events);
    events.OnMouseDown = [this](TControl*, TMouseButton, TShiftState, int, int) { ownerPresses++; };
    for (int i = 0; i < 30; ++i) Add(nullptr, "r");
  }
};

TEST_F(TreeOverlayBar, APressOnTheTrackPagesWithoutTouchingTheRows) {
  box.OnMouseMove(&box, TShiftState(), 150, 50);  // shows the bar
  Paint();
  EXPECT_EQ(bar.SmallChange(), 18);
  EXPECT_EQ(bar.LargeChange(), 100);
  const TRectIG track = view.overlayScroll->Track();
  ASSERT_FALSE(track.EsVacio());
  EXPECT_EQ(track.right, 200);
  const TPointIG below((track.left + track.right) / 2, track.bottom - 2);
  box.OnMouseDown(&box, mbLeft, TShiftState() << ssLeft, below.x, below.y);
  box.OnMouseUp(&box, mbLeft, TShiftState(), below.x, below.y);
  EXPECT_EQ(view.scrollOffset, 100);
  EXPECT_EQ(view.Selected(), nullptr);
  EXPECT_EQ(ownerPresses, 0);
  // Beside the bar the rows take the press again (long after any double click).
  view.lastDblClick = GetTickCountAdv() - 10000;
  box.OnMouseDown(&box, mbLeft, TShiftState() << ssLeft, 40, 9);
  EXPECT_EQ(ownerPresses, 1);
}

TEST_F(TreeOverlayBar, LeavingHidesTheBarAndClearsTheHoveredRow) {
  Paint();
  box.OnMouseMove(&box, TShiftState(), 40, 9);
  ASSERT_NE(view.hoverNode, nullptr);
  box.OnMouseLeave(&box);
  EXPECT_EQ(view.hoverNode, nullptr);
  EXPECT_FALSE(view.overlayScroll->Dentro());
}

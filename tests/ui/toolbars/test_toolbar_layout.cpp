// Where a bar puts its buttons: margins, separators, the flexible share of
// the free length, right alignment, and the more button that takes the place
// of buttons that do not fit.
#include "tests/ui/toolbars/toolbar_fixture.h"

namespace {

using toolbar_test::ToolBarFixture;

// Icons of 24 pixels with the default margin of 12 take 48 pixels each and
// count 46 in the group length; separators of kind 1 take 8, flexible and
// right-aligning ones count 30.
struct LayoutCase {
  const char* name;
  bool vertical;
  int length;         // the box's extent along the bar
  const char* kinds;  // I icon, S separator, R right-aligning, F flexible
  std::vector<int> starts;  // start of each painted rectangle along the bar; -1 none
  int firstHidden;          // -1: the more button is not painted
  bool moreVisible;
};

const LayoutCase kLayouts[] = {
    {"WithoutFlexibleRunsPastTheEnd", false, 100, "IIIII", {2, 50, 98, 146, 194}, -1, false},
    {"FlexibleTakesTheFreeLength", false, 300, "IIFII", {2, 50, -1, 184, 232}, -1, false},
    {"TooShortHidesFromTheFirstPastWminus40", false, 150, "IIFII", {2, 50, -1, -1, -1}, 3, true},
    // Only buttons before the last overflowable one give way.
    {"LastOverflowableNeverGivesWay", false, 200, "IIFII", {2, 50, -1, 101, 149}, -1, true},
    {"EvenTheFirstButton", false, 60, "IFII", {-1, -1, -1, -1}, 0, true},
    {"SeparatorLineHasNoMargin", false, 150, "ISIFII", {2, 50, 58, -1, -1, -1}, 4, true},
    {"RightAligningSeparator", false, 300, "IRII", {2, -1, 196, 244}, -1, false},
    {"VerticalNeverOverflows", true, 150, "IIFII", {2, 50, -1, 101, 149}, -1, false},
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class Layout : public ToolBarFixture, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(Layout, ButtonsAndMoreButton) {
  const LayoutCase& c = GetParam();
  set.vertical = c.vertical;
  if (c.vertical)
    Resize(60, c.length);
  else
    Resize(c.length, 60);
  TToolBarQOR& bar = *set.Get(0, true);
  TVectorComandas* list = reinterpret_cast<TVectorComandas*>(&bar);  // only compared
  bar.commands = list;
  toolbar_test::Solid(bar.moreImage, 24, TColorIG(9, 9, 9));
  for (const char* k = c.kinds; *k; ++k) switch (*k) {
      case 'I': Icon(bar, "i"); break;
      case 'S': bar.AddSeparator(); break;
      case 'R': bar.AddSeparatorAlignRight(); break;
      case 'F': bar.AddSeparatorAncho(); break;
    }
  Paint();
  ASSERT_EQ(paints, 1);
  for (int i = 0; i < bar.Count(); ++i) {
    const TRectIG& r = bar.GetTool(i)->rectPainted;
    SCOPED_TRACE(i);
    if (c.starts[size_t(i)] < 0) {
      EXPECT_TRUE(r.EsVacio());
    } else {
      EXPECT_EQ(c.vertical ? r.top : r.left, c.starts[size_t(i)]);
      EXPECT_EQ(c.vertical ? r.left : r.top, 0);
    }
  }
  TToolButtonQOR& more = *bar.GetTool(TToolBarQOR::kMoreIndex);
  EXPECT_EQ(more.visible, c.moreVisible);
  if (c.firstHidden < 0) {
    EXPECT_TRUE(more.rectPainted.EsVacio());
    return;
  }
  EXPECT_EQ(more.firstHidden, c.firstHidden);
  EXPECT_EQ(more.rectPainted, TRectIG(c.length - 40, 0, c.length + 8, 48));
  EXPECT_STREQ(more.key.c_str(), "more");
  EXPECT_EQ(more.menu, list);
  EXPECT_EQ(bar.BuscaToolXY(TPointIG(c.length - 20, 20), false), TToolBarQOR::kMoreIndex);
  // Its icon is the bar's more image, painted in the middle of its cell.
  EXPECT_EQ(Pixel(c.length - 40 + 24, 24), 0x090909u);
}

INSTANTIATE_TEST_SUITE_P(ToolBar, Layout, ::testing::ValuesIn(kLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ToolBarFixture, LabelTakesItsCaptionAndAMarginEachSide) {
  TToolBarQOR& bar = *set.Get(0, true);
  Icon(bar, "a");
  bar.AddLabel("Ab");
  bar.AddSeparatorAncho();
  Icon(bar, "b");
  Paint();
  const TRectIG label = bar.GetTool(1)->rectPainted;
  const int caption = label.Width() - 24;  // the text and 3 pixels
  ASSERT_GT(caption, 3);
  EXPECT_EQ(label.left, 50);
  // Group length: 2 icons of 46, the flexible 30 and the label's caption + 22.
  const int flexible = (300 - (2 * 46 + 30 + caption + 22)) / 1;
  EXPECT_EQ(bar.GetTool(3)->rectPainted.left, label.right + flexible);
  // A label is never greyed: it is drawn, not in 0x777777.
  bool text = false;
  for (int y = label.top; y < label.bottom; ++y)
    for (int x = label.left; x < label.right; ++x) {
      EXPECT_NE(Pixel(x, y), 0x777777u);
      text = text || Pixel(x, y) != toolbar_test::Rgb(kBackground);
    }
  EXPECT_TRUE(text);
}

TEST_F(ToolBarFixture, BarWithoutButtonsIsNeverVisibleAndSetHeightCountsVisibleBars) {
  TToolBarQOR& first = *set.Get(0, true);
  first.visible = true;
  EXPECT_FALSE(first.visible);
  EXPECT_EQ(set.Height(), 0);
  Icon(first, "a");
  EXPECT_TRUE(first.visible == true);
  EXPECT_EQ(set.Height(), 48 + 1);
  Icon(*set.Get(2, true), "b");
  EXPECT_EQ(set.Get(1, false), nullptr);
  set.Get(2, false)->SetHeight(16, 30);
  EXPECT_EQ(set.Get(2, false)->margin, 7);
  EXPECT_EQ(set.Height(), 48 + 30 + 1);
  bool changed = true;
  set.SetBarVisible(0, false, changed);
  EXPECT_TRUE(changed);
  set.SetBarVisible(0, false, changed);
  EXPECT_FALSE(changed);
  set.SetBarVisible(7, true, changed);
  EXPECT_FALSE(changed);
  EXPECT_EQ(set.Height(), 30 + 1);
}

}  // namespace

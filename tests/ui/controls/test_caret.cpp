// The caret and selection tracker fed with a fixed grid of glyphs: ten
// characters wide cells, lines twenty pixels tall, five characters a line.

#include <gtest/gtest.h>

#include <vector>

#include "ui/controls/caret.h"

namespace {

constexpr int kW = 10, kH = 20, kPerLine = 5;
const TRectIG kEmpty{TCursorTTF::kVacio, 0, TCursorTTF::kVacio, 0};

struct CaretCase {
  const char* name;
  int mode;
  TPointIG pointA, pointB;
  int indexA, indexB;  // before the pass
  int wantA, wantB;
  TRectIG first, middle, last;  // middle and last compared by left only when empty
  std::vector<int> highlighted;
};

// Renders n glyphs the way the TrueType renderer does and returns the indexes
// drawn while the selection held.
std::vector<int> Render(TCursorTTF& c, int n) {
  std::vector<int> lit;
  bool inSel = false;
  TColorIG colour(0u);
  c.InitCalcCursor();
  for (int i = 0; i <= n; ++i) {
    const int x = (i % kPerLine) * kW, y = (i / kPerLine) * kH;
    const TRectIG glyph = i < n ? TRectIG(x, y, x + kW, y + kH) : TRectIG(x, y, x, y + kH);
    c.CalcCursorP(i, u'a', glyph, i < n ? kW : 0, inSel, colour);
    if (inSel && i < n) {
      lit.push_back(i);
      EXPECT_EQ(colour, TColorIG(0, 255, 0));
    }
  }
  return lit;
}

class CaretTable : public ::testing::TestWithParam<CaretCase> {};

TEST_P(CaretTable, FindsIndexesAndOutline) {
  const CaretCase& k = GetParam();
  TCursorTTF c;
  c.mode = k.mode;
  c.pointA = k.pointA;
  c.pointB = k.pointB;
  c.indexA = k.indexA;
  c.indexB = k.indexB;
  c.Calc_cAcB();
  const std::vector<int> lit = Render(c, 15);
  EXPECT_EQ(c.indexA, k.wantA);
  EXPECT_EQ(c.indexB, k.wantB);
  EXPECT_EQ(lit, k.highlighted);
  if (k.highlighted.empty()) return;
  EXPECT_EQ(c.rectFirst, k.first);
  if (k.middle.left == TCursorTTF::kVacio)
    EXPECT_EQ(c.rectMiddle.left, TCursorTTF::kVacio);
  else
    EXPECT_EQ(c.rectMiddle, k.middle);
  if (k.last.left == TCursorTTF::kVacio)
    EXPECT_EQ(c.rectLast.left, TCursorTTF::kVacio);
  else
    EXPECT_EQ(c.rectLast, k.last);
}

INSTANTIATE_TEST_SUITE_P(
    Selections, CaretTable,
    ::testing::Values(
        CaretCase{"ClickRightHalfPutsCaretAfter", 1, {17, 5}, {0, 0}, -1, -1, 2, 2, {}, kEmpty, kEmpty, {}},
        CaretCase{"ClickLeftHalfPutsCaretBefore", 1, {12, 25}, {0, 0}, -1, -1, 6, 6, {}, kEmpty, kEmpty, {}},
        CaretCase{"EqualIndexesHighlightNothing", 0, {0, 0}, {0, 0}, 2, 2, 2, 2, {}, kEmpty, kEmpty, {}},
        CaretCase{"OneLineOnlyFirst", 0, {0, 0}, {0, 0}, 1, 3, 1, 3, {10, 0, 30, 20}, kEmpty, kEmpty, {1, 2}},
        CaretCase{"TwoAdjacentLinesNoMiddle", 0, {0, 0}, {0, 0}, 3, 7, 3, 7, {30, 0, 50, 20}, kEmpty,
                  {0, 20, 20, 40}, {3, 4, 5, 6}},
        CaretCase{"ThreeLinesAllThree", 0, {0, 0}, {0, 0}, 2, 12, 2, 12, {20, 0, 50, 20}, {0, 20, 50, 40},
                  {0, 40, 20, 60}, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        CaretCase{"DragBackwardsOrdersTheEnds", 2, {0, 0}, {15, 5}, 7, 7, 7, 1, {10, 0, 50, 20}, kEmpty,
                  {0, 20, 20, 40}, {1, 2, 3, 4, 5, 6}}),
    [](const ::testing::TestParamInfo<CaretCase>& i) { return std::string(i.param.name); });

TEST(CaretGlobal, FreeFunctionFeedsTheSharedTracker) {
  TCursorTTF& c = TCursorTTF::Get();
  c.mode = 1;
  c.pointA = TPointIG(3, 3);
  c.InitCalcCursor();
  bool inSel = false;
  TColorIG colour(0u);
  CalcCursor(0, u'x', TRectIG(0, 0, 10, 20), 10, inSel, colour);
  EXPECT_EQ(c.indexA, 0);
  EXPECT_EQ(&c, &TCursorTTF::Get());
  c.mode = -1;
}

}  // namespace

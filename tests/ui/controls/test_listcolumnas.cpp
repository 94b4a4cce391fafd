// The list with column headers: its grid shape, items, selection and values.

#include <gtest/gtest.h>

// Before Qt: Qt's foreach macro would rewrite the containers' foreach.
#include "foundation/drawing/idc.h"
#include "platform/gdi/gdi.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/controls_qt.h"
#include "ui/controls/listcolumnas.h"

#include <QApplication>
#include <QWidget>

#include "tests/qt_app.h"

namespace {

QApplication& listaApp = vornalis_test::WidgetApp();

TEST(ListaHeader, HeadersKeepAtLeastTwoGridColumns) {
  TListaHeader l;
  EXPECT_EQ(l.Anyade_Header("Date", 80), 1);
  EXPECT_EQ(l.ColCount(), 2);  // one header still shows two columns
  EXPECT_STREQ(l.Cell(0, 0).c_str(), "Date");
  EXPECT_EQ(l.ColWidth(0), 80);
  EXPECT_EQ(l.Anyade_Header("Site", 120), 2);
  EXPECT_EQ(l.Anyade_Header("Time", 50), 3);
  EXPECT_EQ(l.ColCount(), 3);
  EXPECT_STREQ(l.Cell(2, 0).c_str(), "Time");
  l.Vacia_Header();
  EXPECT_EQ(l.numColumnas, 0);
  EXPECT_EQ(l.ColCount(), 0);
  EXPECT_EQ(l.Anyade_Header("Again", 10), 1);
  EXPECT_STREQ(l.Cell(1, 0).c_str(), "");  // the old title does not come back
}

class ListaItems : public ::testing::Test {
 protected:
  TListaHeader l;
  void SetUp() override {
    l.Anyade_Header("A", 50), l.Anyade_Header("B", 50), l.Anyade_Header("C", 50);
    l.ClearList();
  }
};

TEST_F(ListaItems, ClearListLeavesOneBlankRowThatSelectsNothing) {
  EXPECT_EQ(l.GetCount(), 1);
  EXPECT_EQ(l.numItems, 0);
  EXPECT_EQ(l.Row(), 1);
  EXPECT_EQ(l.GetSelIndex(), -1);
  EXPECT_EQ(l.SetSelIndex(5), 0);
  EXPECT_EQ(l.GetSelIndex(), -1);
}

TEST_F(ListaItems, TabPiecesFillColumnsInPlace) {
  EXPECT_EQ(l.AddString("1\t2\t3"), 1);
  EXPECT_EQ(l.AddString("x"), 2);
  EXPECT_EQ(l.AddString("p\t\tr\textra"), 3);
  EXPECT_EQ(l.GetCount(), 3);
  EXPECT_STREQ(l.Cell(2, 1).c_str(), "3");
  // Fewer pieces than columns leave the rest empty.
  EXPECT_STREQ(l.Cell(0, 2).c_str(), "x");
  EXPECT_STREQ(l.Cell(1, 2).c_str(), "");
  // An empty field keeps its column; pieces beyond the grid are dropped.
  EXPECT_STREQ(l.Cell(1, 3).c_str(), "");
  EXPECT_STREQ(l.Cell(2, 3).c_str(), "r");
  // A cleared list reuses its first row with nothing left over.
  l.ClearList();
  EXPECT_EQ(l.AddString("only"), 1);
  EXPECT_STREQ(l.Cell(1, 1).c_str(), "");
}

TEST_F(ListaItems, SelectionIsClampedToTheItems) {
  for (const char* t : {"a", "b", "c"}) l.AddString(t);
  EXPECT_EQ(l.SetSelIndex(10), 2);
  EXPECT_EQ(l.GetSelIndex(), 2);
  EXPECT_EQ(l.SetSelIndex(-4), 0);
  EXPECT_EQ(l.GetSelIndex(), 0);
  EXPECT_EQ(l.GetSelCount(), 1);
}

TEST_F(ListaItems, ShiftedPressSelectsARangeOfItems) {
  IDC::SetDefaultScreenScale(1.0f);
  for (const char* t : {"a", "b", "c", "d"}) l.AddString(t);
  const int h = l.RowHeight(1.0f);
  EXPECT_FALSE(l.MouseDown(5, h / 2, false));  // the header
  EXPECT_TRUE(l.MouseDown(5, h + 2, false));   // item 0
  EXPECT_TRUE(l.MouseDown(5, 3 * h + 2, true));
  EXPECT_EQ(l.GetSelCount(), 3);
  int out[8] = {};
  EXPECT_EQ(l.GetSelIndexes(out, 8), 3);
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(out[2], 2);
  EXPECT_EQ(l.GetSelIndexes(out, 2), 2);
  EXPECT_FALSE(l.MouseDown(5, 9 * h, false));  // below the last row
  EXPECT_EQ(l.GetSelIndex(), 2);
}

TEST_F(ListaItems, ItemValuesFollowTheirRows) {
  l.AddString("a"), l.AddString("b");
  l.SetItemData(1, 0xDEADBEEFu);
  EXPECT_EQ(l.GetItemData(1), 0xDEADBEEFu);
  EXPECT_EQ(l.GetItemData(0), 0u);
  l.SetItemData(7, 1);  // out of the grid: ignored
  EXPECT_EQ(l.GetItemData(7), 0u);
  l.ClearList();
  EXPECT_EQ(l.GetItemData(0), 0u);
}

// Hosted on a paint box: the header row and the selected item are painted
// where a press finds them.
TEST_F(ListaItems, PaintBoxShowsHeaderAndSelectedRow) {
  IDC::SetDefaultScreenScale(1.0f);
  for (const char* t : {"a\tb", "c\td", "e\tf"}) l.AddString(t);
  TWinControl form;
  TPaintBox box{&form};
  form.SetBounds(0, 0, 200, 120);
  box.SetBounds(0, 0, 160, 100);
  l.Init(&box);
  const int h = l.RowHeight(1.0f);
  box.OnMouseDown(&box, mbLeft, TShiftState(), 5, 2 * h + 3);  // item 1
  EXPECT_EQ(l.GetSelIndex(), 1);
  (void)platform::vcl::Widget(box)->grab();
  platform::gdi::BitmapDescription d;
  HWND window = platform::vcl::WindowSurface(box);
  ASSERT_TRUE(window && platform::gdi::GetObject(platform::gdi::WindowBackBuffer(window), d) && d.bits);
  auto at = [&](int x, int y) {
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(d.bits) + int64_t(y) * d.width_bytes)[x] &
           0xFFFFFFu;
  };
  EXPECT_EQ(at(158, h / 2), 0xE6E6E6u);          // header
  EXPECT_EQ(at(158, h + h / 2), 0xFFFFFFu);      // item 0
  EXPECT_EQ(at(158, 2 * h + h / 2), 0x0078D7u);  // item 1, selected
  EXPECT_EQ(at(158, 3 * h + h / 2), 0xFFFFFFu);  // item 2
}

}  // namespace

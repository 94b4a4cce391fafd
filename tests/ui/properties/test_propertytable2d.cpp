// The two-dimensional table: column geometry, sorting, selection with the
// modifier keys, column and row resizing, keys, and painting over a fixture
// list both into a bitmap and on a paint box grabbed offscreen.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// Before Qt: Qt's foreach macro would rewrite the containers' foreach.
#include "foundation/drawing/idc.h"
#include "foundation/drawing/idcpaintbox.h"
#include "foundation/drawing/imagenig.h"
#include "platform/gdi/gdi.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/controls_qt.h"
#include "ui/gadgets/skin/skin.h"
#include "ui/properties/propertytable2d.h"

#include <QApplication>
#include <QWidget>

#include "tests/qt_app.h"

namespace {

QApplication& table2dApp = vornalis_test::WidgetApp();

// The fixture list: waypoints of a walk, one row each.
struct Punto {
  const char* name;
  const char* altitude;
  const char* note;  // empty: the cell has nothing to draw
};
const Punto kLista[] = {
    {"Refuge", "2210 m", "water"}, {"Col", "2480 m", ""},       {"Lake", "2305 m", "camp"},
    {"Summit", "2911 m", "view"},  {"Bridge", "1650 m", "wood"},
};
constexpr int kFilas = 5;
using T2D = TPropertyTable2D_QOR;

// Text of a cell; the owner is the fixture, which counts the calls.
struct Owner {
  int textCalls = 0;
  int highlightStart = -1, highlightEnd = -1;
  std::vector<TRectIG> textRects;  // of row 0, by column, from the draw callback
};
bool Texto(void* owner, int row, int column, DString& text, int& hs, int& he, char& enabled) {
  auto* o = static_cast<Owner*>(owner);
  ++o->textCalls;
  const Punto& p = kLista[row % kFilas];
  const char* t = column == 0 ? p.name : column == 1 ? p.altitude : p.note;
  if (!*t) return false;
  text = t;
  if (row == 0 && column == 0) hs = o->highlightStart, he = o->highlightEnd;
  enabled = row == 4 ? 0 : 1;
  return true;
}
bool Dibuja(void* owner, int row, int column, IDC&, const TRectIG& r) {
  auto* o = static_cast<Owner*>(owner);
  if (row == 0) {
    if (int(o->textRects.size()) <= column) o->textRects.resize(size_t(column) + 1);
    o->textRects[size_t(column)] = r;
  }
  return false;  // the text callback draws
}

void Llena(T2D& t, Owner& o) {
  t.columns = {{"Name", 80}, {"Altitude", 60}, {"Note", 50}};
  t.rows = kFilas;
  t.owner = &o;
  t.textCallback = &Texto;
  t.drawCallback = &Dibuja;
}

// Paints into a bitmap through recording text callbacks (glyphs 7 x 12).
class Table2D : public ::testing::Test {
 protected:
  void SetUp() override {
    IDC::SetDefaultScreenScale(1.0f);
    IDC::SetFontFunctionCallbacks(&Draw, &Extents, &SetFont, nullptr, this);
    Llena(table_, owner_);
  }
  void TearDown() override {
    if (painting_) dc_.EndPaint();
    IDC::SetFontFunctionCallbacks(nullptr, nullptr, nullptr, nullptr, nullptr);
  }
  void Paint(int w = 400, int h = 300) {
    if (!painting_) {
      ASSERT_TRUE(dib_.Crea(TRectIG(0, 0, w, h)));
      dc_.BeginPaint(dib_);
      dc_.UseFontCallbacks(true);
      painting_ = true;
    }
    dc_.screenScale = 1.0f;
    texts_.clear();
    table_.Paint(dc_);
  }
  bool Drawn(const char* s) const {
    for (const Texto_& t : texts_)
      if (t.text == s) return true;
    return false;
  }
  // Paint-box point at (x, y) of the header and rows' coordinates.
  TPointIG At(int x, int y) const { return {table_.marginPoint.x + x, table_.marginPoint.y + y}; }
  TPointIG Header(int column) const { return At(table_.PosStartCol(column) - table_.marginPoint.x + 30, 5); }
  TPointIG Row(int row) const { return At(30, 20 + row * 20 + 10); }
  bool Press(TPointIG p, bool shift = false, bool control = false, bool keep = false) {
    bool changed = false;
    table_.MouseDown(p, shift, control, keep, changed);
    int action, column, value;
    table_.MouseUp(p, action, column, value);
    return changed;
  }
  struct Release {
    int action, column, value;
  };
  Release Drag(TPointIG from, TPointIG to) {
    bool changed, rb, cb;
    table_.MouseDown(from, false, false, false, changed);
    table_.MouseMove(to, 1, rb, cb);
    Release r{};
    table_.MouseUp(to, r.action, r.column, r.value);
    return r;
  }

  struct Texto_ {
    std::string text;
    TRectIG rect;
  };
  static bool Draw(void* data, IDC&, const TColorIG&, const TColorIG*, DString& utf8, TRectIG& r, int format, int,
                   int, int, const DString&, bool) {
    if (!(format & 0x400)) static_cast<Table2D*>(data)->texts_.push_back({utf8.c_str(), r});
    return true;
  }
  static TSizeIG Extents(void*, const char* utf8, int length, int, int, bool) {
    return TSizeIG(7 * int(length < 0 ? std::strlen(utf8) : size_t(length)), 12);
  }
  static int SetFont(void*, int, const DString&, int, bool, int, bool) { return 1; }

  T2D table_;
  Owner owner_;
  TDibIGrasterizable dib_;
  IDC dc_;
  bool painting_ = false;
  std::vector<Texto_> texts_;
};

TEST_F(Table2D, WithoutADrawCallbackOnlyTheBackgroundIsPainted) {
  table_.drawCallback = nullptr;
  Paint();
  EXPECT_EQ(owner_.textCalls, 0);
  EXPECT_TRUE(texts_.empty());
  EXPECT_EQ(table_.contentHeight, 0);
}

TEST_F(Table2D, OverTheFixtureListCaptionsAndCellTextsArePainted) {
  Paint();
  for (const char* c : {"Name", "Altitude", "Note"}) EXPECT_TRUE(Drawn(c)) << c;
  for (const Punto& p : kLista) {
    EXPECT_TRUE(Drawn(p.name)) << p.name;
    EXPECT_TRUE(Drawn(p.altitude)) << p.altitude;
  }
  // Header, five rows, and the margin: the whole content.
  EXPECT_EQ(table_.contentHeight, table_.dataRect.top + 20 + kFilas * 20);
  EXPECT_EQ(table_.contentWidth, 80 + 60 + 50 + 3 * 20);
}

TEST_F(Table2D, ColumnWidthsPlaceEachTextRectanglePaddingIntoItsCell) {
  Paint();
  ASSERT_EQ(owner_.textRects.size(), 3u);
  int x = table_.dataRect.left;
  for (int c = 0; c < 3; ++c) {
    EXPECT_EQ(table_.PosStartCol(c), x) << c;
    EXPECT_EQ(owner_.textRects[size_t(c)].left, x + 20) << c;
    EXPECT_EQ(owner_.textRects[size_t(c)].right, x + table_.columns[size_t(c)].width + 20) << c;
    x += table_.columns[size_t(c)].width + 20;
  }
  // Scrolled left, every column starts earlier by the offset.
  table_.columnOffset = 15;
  owner_.textRects.clear();
  Paint();
  EXPECT_EQ(owner_.textRects[1].left, table_.dataRect.left + 100 + 20 - 15);
}

TEST_F(Table2D, HitZonesOfHeaderBordersCellsAndChooser) {
  table_.chooserShown = true;
  Paint();
  struct Caso {
    TPointIG relative;  // to the margin point
    T2D::EZona zone;
    int column, row;
  } casos[] = {
      {{30, 5}, T2D::zHeader, 0, -1},        {{100 + 2, 5}, T2D::zColumnBorder, 0, -1},
      {{30, 25}, T2D::zCell, 0, 0},          {{130, 65}, T2D::zCell, 1, 2},
      {{30, 20 + 40 + 1}, T2D::zRowBorder, 0, 2},  // just under the border above row 2
      {{60, 20 + 40 + 1}, T2D::zCell, 0, 2},       // too far right for a row border
      {{30, 20 + 5 * 20 + 1}, T2D::zRowBorder, 0, 5},  // the border under the last row
      {{30, 20 + 5 * 20 + 10}, T2D::zNothing, -1, -1},
      {{300, 25}, T2D::zNothing, -1, -1},    // right of the last column
  };
  for (const Caso& c : casos) {
    TPointIG cell;
    T2D::EZona zone;
    table_.MousePosToCellPos(At(c.relative.x, c.relative.y), cell, zone);
    EXPECT_EQ(zone, c.zone) << c.relative.x << "," << c.relative.y;
    EXPECT_EQ(cell.x, c.column) << c.relative.x << "," << c.relative.y;
    EXPECT_EQ(cell.y, c.row) << c.relative.x << "," << c.relative.y;
  }
  TPointIG cell;
  T2D::EZona zone;
  table_.MousePosToCellPos({table_.chooserRect.left + 2, table_.chooserRect.top + 2}, cell, zone);
  EXPECT_EQ(zone, T2D::zChooser);
  EXPECT_EQ(cell.y, -3);
  // Relative points: a row unless over a cell.
  table_.MousePosToCellPosP({30, 5}, cell);
  EXPECT_EQ(cell.y, -2);
  table_.MousePosToCellPosP({30, 45}, cell);
  EXPECT_EQ(cell.y, 1);
}

TEST_F(Table2D, AHeaderClickSortsOnlyASortableTable) {
  Paint();
  Release r = Drag(Header(1), Header(1));
  EXPECT_EQ(r.action, T2D::aNone);
  table_.sortable = true;
  r = Drag(Header(1), Header(1));
  EXPECT_EQ(r.action, T2D::aSort);
  EXPECT_EQ(r.column, 1);
  // Fewer than 4 pixels of movement is still a click.
  TPointIG to = Header(2);
  to.x += 3;
  r = Drag(Header(2), to);
  EXPECT_EQ(r.action, T2D::aSort);
  EXPECT_EQ(r.column, 2);
  EXPECT_EQ(table_.mode, T2D::mIdle);
  EXPECT_EQ(table_.pressedColumn, -1);
}

struct Seleccion {
  const char* name;
  std::vector<int> before;
  int anchor;
  int row;
  bool shift, control, keep;
  std::vector<int> after;
  int anchorAfter;
  bool changed;
};

class Table2DSelection : public Table2D, public ::testing::WithParamInterface<Seleccion> {};

TEST_P(Table2DSelection, FollowsTheModifierKeys) {
  const Seleccion& s = GetParam();
  Paint();
  table_.selection = s.before;
  table_.anchorRow = s.anchor;
  bool changed = false;
  const bool repaint = table_.MouseDown(Row(s.row), s.shift, s.control, s.keep, changed);
  EXPECT_EQ(table_.selection, s.after);
  EXPECT_EQ(table_.anchorRow, s.anchorAfter);
  EXPECT_EQ(changed, s.changed);
  if (s.changed) {
    EXPECT_TRUE(repaint);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, Table2DSelection,
    ::testing::Values(Seleccion{"Plain", {1, 2}, 1, 3, false, false, false, {3}, 3, true},
                      Seleccion{"ShiftFromAnchorUp", {}, 3, 1, true, false, false, {1, 2, 3}, 3, true},
                      Seleccion{"ShiftWithoutAnchorIsPlain", {}, -1, 2, true, false, false, {2}, 2, true},
                      Seleccion{"ControlAdds", {1}, 1, 3, false, true, false, {1, 3}, 3, true},
                      Seleccion{"ControlRemovesTheOnlyRow", {2}, 2, 2, false, true, false, {}, 2, true},
                      Seleccion{"KeepOnSelectedKeepsAll", {1, 2}, 1, 2, false, false, true, {1, 2}, 2, false},
                      Seleccion{"KeepOnOtherSelectsIt", {1, 2}, 1, 4, false, false, true, {4}, 4, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Table2D, APressOnNothingClearsTheAnchorAndAsksNoRepaint) {
  Paint();
  table_.anchorRow = 2;
  bool changed = true;
  EXPECT_FALSE(table_.MouseDown(At(30, 20 + 5 * 20 + 30), false, false, false, changed));
  EXPECT_FALSE(changed);
  EXPECT_EQ(table_.anchorRow, -1);
  // A shift click after that selects just its row.
  Press(Row(3), true);
  EXPECT_EQ(table_.selection, std::vector<int>{3});
}

TEST_F(Table2D, DraggingAColumnBorderResizesIt) {
  Paint();
  bool changed, rb = false, cb = false;
  const TPointIG border = At(100 + 2, 5);
  table_.MouseMove(border, 0, rb, cb);
  EXPECT_TRUE(cb);
  EXPECT_EQ(table_.hover.x, 0);
  EXPECT_EQ(table_.hover.y, -1);
  EXPECT_TRUE(table_.MouseLeave());
  EXPECT_FALSE(table_.MouseLeave());
  table_.MouseMove(At(350, 150), 0, rb, cb);  // over nothing
  EXPECT_FALSE(table_.MouseLeave());
  table_.MouseDown(border, false, false, false, changed);
  EXPECT_EQ(table_.mode, T2D::mResizingColumn);
  EXPECT_TRUE(table_.MouseMove(At(130, 5), 1, rb, cb));
  EXPECT_TRUE(cb);
  EXPECT_EQ(table_.columns[0].width, 130 - 20);
  int action, column, value;
  table_.MouseUp(At(130, 5), action, column, value);
  EXPECT_EQ(action, T2D::aColumnResized);
  EXPECT_EQ(column, 0);
  EXPECT_EQ(value, 110);
  // Dragged past its start the column is empty, never of negative width.
  Drag(At(110 + 20 + 60 + 20 + 2, 5), At(50, 5));
  EXPECT_EQ(table_.columns[1].width, 0);
}

TEST_F(Table2D, MovingAColumnReportsItsNewIndex) {
  Paint();
  // Column 0 dropped at the border between columns 1 and 2.
  Release r = Drag(Header(0), At(100 + 80 + 1, 5));
  EXPECT_EQ(r.action, T2D::aColumnMoved);
  EXPECT_EQ(r.column, 0);
  EXPECT_EQ(r.value, 1);
  // Column 2 dropped at the left edge.
  r = Drag(Header(2), At(5, 5));
  EXPECT_EQ(r.action, T2D::aColumnMoved);
  EXPECT_EQ(r.column, 2);
  EXPECT_EQ(r.value, 0);
  // Column 1 dropped near its own right border: nothing.
  r = Drag(Header(1), At(100 + 80 - 3, 5));
  EXPECT_EQ(r.action, T2D::aNone);
  EXPECT_EQ(table_.CalculaBordeHeaderCercano(5), -1);
}

TEST_F(Table2D, DraggingARowBorderStopsBetween10AndTheDataHeight) {
  Paint();
  const int dataHeight = table_.dataRect.bottom - table_.dataRect.top;
  bool changed, rb, cb;
  table_.MouseDown(At(30, 20 + 40 + 1), false, false, false, changed);
  ASSERT_EQ(table_.mode, T2D::mResizingRows);
  EXPECT_EQ(table_.rowsAboveBorder, 2);
  table_.MouseMove(At(30, 20 + 2 * 33), 1, rb, cb);
  EXPECT_TRUE(rb);
  EXPECT_EQ(table_.rowHeight, 33);
  table_.MouseMove(At(30, 0), 1, rb, cb);
  EXPECT_EQ(table_.rowHeight, 10);
  table_.MouseMove(At(30, 5000), 1, rb, cb);
  EXPECT_EQ(table_.rowHeight, dataHeight - 20 - 10);
}

struct Tecla {
  const char* name;
  int key;
  std::vector<int> before;
  int anchor;
  std::vector<int> after;
};
class Table2DKeys : public Table2D, public ::testing::WithParamInterface<Tecla> {};

TEST_P(Table2DKeys, MoveTheSelection) {
  const Tecla& k = GetParam();
  Paint();
  table_.selection = k.before;
  table_.anchorRow = k.anchor;
  bool repaint, changed;
  EXPECT_TRUE(table_.KeyArrow(k.key, repaint, changed));
  EXPECT_TRUE(repaint && changed);
  EXPECT_EQ(table_.selection, k.after);
}

INSTANTIATE_TEST_SUITE_P(Keys, Table2DKeys,
                         ::testing::Values(Tecla{"DownFromNothing", 0x28, {}, -1, {1}},
                                           Tecla{"UpStopsAtTheTop", 0x26, {0}, 0, {0}},
                                           Tecla{"PageDownOnFiveRows", 0x22, {1}, 1, {4}},
                                           Tecla{"HomeFromTheLast", 0x24, {4}, 4, {0}},
                                           Tecla{"ShiftDownGrows", 0x28 | 0x2000, {1}, 1, {1, 2}},
                                           Tecla{"FromTheLastSelectedWithoutAnchor", 0x28, {0, 3}, -1, {4}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Table2D, LeftAndRightKeepTheFocusWithinTheColumns) {
  Paint();
  bool repaint, changed;
  table_.focusedColumn = 2;
  EXPECT_TRUE(table_.KeyArrow(0x27, repaint, changed));
  EXPECT_EQ(table_.focusedColumn, 2);
  EXPECT_FALSE(changed);
  table_.KeyArrow(0x25, repaint, changed);
  table_.KeyArrow(0x25, repaint, changed);
  table_.KeyArrow(0x25, repaint, changed);
  EXPECT_EQ(table_.focusedColumn, 0);
  // Other keys, and any key in an empty table, do nothing.
  EXPECT_FALSE(table_.KeyArrow('A', repaint, changed));
  table_.rows = 0;
  EXPECT_FALSE(table_.KeyArrow(0x28, repaint, changed));
}

TEST_F(Table2D, SelectedRowsScrollIntoSight) {
  table_.rows = 40;
  Paint(400, 200);  // 200 - 2 * 11 = 178 high: 20 of header, 7 whole rows
  const int visible = table_.visibleHeight;
  table_.AseguraItemVisible(20);
  EXPECT_EQ(table_.verticalOffset, 21 * 20 - (visible - 20));
  table_.AseguraItemVisible(3);
  EXPECT_EQ(table_.verticalOffset, 60);
  // The wheel down is the down key.
  table_.selection = {3};
  table_.anchorRow = 3;
  EXPECT_TRUE(table_.MouseWheel(-120));
  EXPECT_EQ(table_.selection, std::vector<int>{4});
}

TEST_F(Table2D, AHighlightFromTheFirstCharacterStartsAtTheTextStart) {
  owner_.highlightStart = 0;
  owner_.highlightEnd = 3;
  Paint();
  ASSERT_FALSE(owner_.textRects.empty());
  const int start = owner_.textRects[0].left + 2;
  bool found = false;
  for (const auto& t : texts_)
    if (t.text == "Ref") {
      found = true;
      EXPECT_EQ(t.rect.left, start);
    }
  EXPECT_TRUE(found);
  owner_.highlightStart = 2;
  Paint();
  for (const auto& t : texts_) {
    if (t.text == "f") {
      EXPECT_EQ(t.rect.left, start + 2 * 7);
    }
  }
}

// ---- on a paint box, grabbed offscreen ----

class Table2DBox : public ::testing::Test {
 protected:
  TWinControl form;
  TPaintBox box{&form};
  T2D table;
  Owner owner;

  void SetUp() override {
    IDC::SetDefaultScreenScale(1.0f);
    form.SetBounds(0, 0, 400, 300);
    box.SetBounds(0, 0, 400, 200);
    // Colours of our own: the system colours of a test machine may be black.
    saved_[0] = SkinVornalis.colorBackgroundWin;
    saved_[1] = SkinVornalis.colorTextWin;
    saved_[2] = SkinVornalis.colorMenuSelectedBackground;
    SkinVornalis.colorBackgroundWin = TColorIG(255, 255, 255);
    SkinVornalis.colorTextWin = TColorIG(0, 0, 0);
    SkinVornalis.colorMenuSelectedBackground = TColorIG(0, 0, 200);
    Llena(table, owner);
    box.OnPaint = [this](TPaintBox* sender) {
      IDCPaintBox dc(sender, 1);
      table.Paint(dc);
    };
  }
  void TearDown() override {
    SkinVornalis.colorBackgroundWin = saved_[0];
    SkinVornalis.colorTextWin = saved_[1];
    SkinVornalis.colorMenuSelectedBackground = saved_[2];
  }
  TColorIG saved_[3];
  void Grab() { (void)platform::vcl::Widget(box)->grab(); }
  uint32_t Pixel(int x, int y) const {
    platform::gdi::BitmapDescription d;
    HWND window = platform::vcl::WindowSurface(box);
    if (!window || !platform::gdi::GetObject(platform::gdi::WindowBackBuffer(window), d) || !d.bits)
      return 0xFFFFFFFFu;
    const auto* row =
        reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(d.bits) + int64_t(y) * d.width_bytes);
    return row[x] & 0xFFFFFFu;
  }
  static uint32_t Rgb(TColorIG c) {
    return (c.valor & 0xFFu) << 16 | (c.valor & 0xFF00u) | (c.valor >> 16 & 0xFFu);
  }
  // Pixels of r unlike the background colour.
  int Ink(const TRectIG& r, uint32_t background) const {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) n += Pixel(x, y) != background;
    return n;
  }
};

TEST_F(Table2DBox, TheGrabbedPictureShowsCaptionsCellTextsAndTheSelection) {
  table.selection = {2};
  Grab();
  ASSERT_EQ(owner.textRects.size(), 3u);
  const uint32_t window = Rgb(SkinVornalis.colorBackgroundWin);
  const TRectIG& d = table.dataRect;
  // Every caption and every non-empty cell has ink; the empty note does not.
  for (int c = 0; c < 3; ++c) {
    const int left = table.PosStartCol(c) + 20, right = left + table.columns[size_t(c)].width;
    EXPECT_GT(Ink(TRectIG(left, d.top, right, d.top + 19), window), 10) << "caption " << c;
    for (int row = 0; row < kFilas; ++row) {
      if (row == 2) continue;
      const TRectIG cell(left, d.top + 20 + row * 20, right, d.top + 20 + row * 20 + 19);
      const bool text = *(c == 0 ? kLista[row].name : c == 1 ? kLista[row].altitude : kLista[row].note);
      if (text) {
        EXPECT_GT(Ink(cell, window), 10) << row << "," << c;
      } else {
        EXPECT_EQ(Ink(cell, window), 0) << row << "," << c;
      }
    }
  }
  // The selected row takes the selection colour, its grid line stays grey,
  // and under the last row only the window colour shows.
  EXPECT_EQ(Pixel(d.right - 5, d.top + 20 + 2 * 20 + 2), Rgb(SkinVornalis.colorMenuSelectedBackground));
  EXPECT_EQ(Pixel(d.right - 5, d.top + 20 + 2 * 20 + 19), 0xBEBEBEu);
  EXPECT_EQ(Ink(TRectIG(d.left, d.top + 20 + kFilas * 20, d.right, d.bottom), window), 0);
}

TEST_F(Table2DBox, TheSortArrowShowsTheDirectionOfTheSortColumn) {
  // A strip of three 10-pixel frames in magenta, green and grey stands in for
  // the skin's image: 0 ascending, 1 descending, 2 other columns.
  SkinVornalis.InitPropiedades();
  TDibIG& arrows = SkinVornalis.dibUpDownArrow;
  ASSERT_TRUE(arrows.Crea(30, 10, 32));
  const TColorIG frames[] = {TColorIG(255, 0, 255), TColorIG(0, 255, 0), TColorIG(128, 128, 128)};
  for (int x = 0; x < 30; ++x)
    for (int y = 0; y < 10; ++y) arrows.SetPixel(x, y, frames[x / 10], 255);
  auto arrow = [&](int column, int direction) {
    table.sortColumn = column;
    table.sortDirection = direction;
    Grab();
    // The middle of column 0's arrow: 3 pixels into its header cell.
    return Pixel(table.PosStartCol(0) + 3 + 5, table.dataRect.top + 10);
  };
  EXPECT_EQ(arrow(0, 1), Rgb(frames[0]));
  EXPECT_EQ(arrow(0, -1), Rgb(frames[1]));
  EXPECT_EQ(arrow(1, 1), Rgb(frames[2]));
}

}  // namespace

#include "ui/properties/propertytable2d.h"

#include <algorithm>
#include <cstdlib>

#include "foundation/drawing/idc.h"
#include "model/config/config.h"
#include "platform/gdi/gdi.h"
#include "ui/controls/pintautil.h"
#include "ui/gadgets/skin/skin.h"

namespace gdi = platform::gdi;

namespace {

constexpr TColorIG kGrid(0xBEBEBEu);
constexpr TColorIG kGris(0x777777u);
constexpr TColorIG kHeaderPressed(0xE9E9E9u);
constexpr int kShift = 0x2000;
// Windows virtual keys, as the owner forwards them.
constexpr int kVkPrior = 0x21, kVkNext = 0x22, kVkEnd = 0x23, kVkHome = 0x24;
constexpr int kVkLeft = 0x25, kVkUp = 0x26, kVkRight = 0x27, kVkDown = 0x28;

int Esc(float s, int v) { return int(float(v) * s); }
bool EnRect(const TRectIG& r, const TPointIG& p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}
// Byte offset of character n of UTF-8 text (its length when shorter).
size_t ByteDe(const char* t, int n) {
  size_t i = 0;
  for (; t[i] && n >= 0; ++i)
    if ((static_cast<unsigned char>(t[i]) & 0xC0) != 0x80 && n-- == 0) break;
  return i;
}
// Rounds toward minus infinity: a point above the first row is no row.
int DivFloor(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

TPropertyTable2D_QOR::TPropertyTable2D_QOR() {
  columns.reserve(10);
  selection.reserve(100);
  deleting.reserve(10);
  s_ = IDC::GetDefaultScreenScale();
  H_ = Esc(s_, headerHeight);
  R_ = Esc(s_, rowHeight);
  P_ = Esc(s_, padding);
  Actu_Fuentes_Skin();
}

void TPropertyTable2D_QOR::Actu_Fuentes_Skin() {
  const DString face = SkinVornalis.fontName.IsEmpty() ? IDC::GetDefaultFontName() : SkinVornalis.fontName;
  fontRow.Describe(face.c_str(), 15, 0, false, 1, false);
  fontHeader.Describe(face.c_str(), 15, 0, true, 1, false);
}

int TPropertyTable2D_QOR::StartCol(int i) const {
  int x = 0;
  for (int c = 0; c < i && c < int(columns.size()); ++c) x += columns[size_t(c)].width + P_;
  return x;
}

bool TPropertyTable2D_QOR::IsFilaSelected(int row) const {
  return std::find(selection.begin(), selection.end(), row) != selection.end();
}

bool TPropertyTable2D_QOR::IsFilaDeleting(int row) const {
  return std::find(deleting.begin(), deleting.end(), row) != deleting.end();
}

// ---- painting ----

void TPropertyTable2D_QOR::Paint(IDC& dc) {
  SkinVornalis.InitPropiedades();
  const float s = dc.screenScale > 0 ? dc.screenScale : IDC::GetDefaultScreenScale();
  s_ = s;
  H_ = Esc(s, headerHeight);
  R_ = std::max(1, Esc(s, rowHeight));
  P_ = Esc(s, padding);

  const TRectIG client = dc.GetClientRect();
  RellenaRectIG(dc, client, SkinVornalis.colorBackground);
  const int inset = Esc(s, 3);
  const TRectIG frame(client.left + inset, client.top + inset, client.right - inset, client.bottom - inset);
  const bool night = Config && int(Config->Vision_Nocturna) != 0;
  TDibStretched9s& img = night ? SkinVornalis.bkSectionNegative : SkinVornalis.bkSection;
  if (img.Es_Ok() && frame.right > frame.left && frame.bottom > frame.top) img.Pinta(dc, frame, false);
  marginPoint = TPointIG(Esc(s, 8), Esc(s, 8));
  dataRect = TRectIG(frame.left + marginPoint.x, frame.top + marginPoint.y, frame.right - marginPoint.x,
                     frame.bottom - marginPoint.y);
  // The margin point is where hit testing starts: the data rectangle's corner.
  marginPoint = TPointIG(dataRect.left, dataRect.top);
  RellenaRectIG(dc, dataRect, SkinVornalis.colorBackgroundWin);
  if (!drawCallback) return;

  visibleHeight = dataRect.Height();
  dc.PushClipRect(dataRect);
  dc.SetFont(fontRow, 0);
  int y = dataRect.top + H_ - verticalOffset;
  PintaDatos(dc, y);
  if (mode == mMovingColumn) Pinta_Splitter_Header_Move(dc);
  contentHeight = y + verticalOffset;
  dc.SetFont(fontHeader, 0);
  PintaHeader(dc);
  dc.PopClipRect();
}

void TPropertyTable2D_QOR::PintaDatos(IDC& dc, int& y) {
  // Rows above the data rectangle are skipped without a call each: the
  // table may list a hundred thousand elements.
  const int top = dataRect.top + H_;
  int first = 0;
  if (y + R_ <= top) first = std::min(rows, (top - y) / R_);
  y += first * R_;
  for (int row = first; row < rows; ++row, y += R_) {
    if (y >= dataRect.bottom) {
      y += (rows - row) * R_;
      break;
    }
    PintaFila(dc, row, y);
  }
}

void TPropertyTable2D_QOR::PintaFila(IDC& dc, int row, int y) {
  const bool selected = IsFilaSelected(row);
  TColorIG background = SkinVornalis.colorBackgroundWin, text = SkinVornalis.colorTextWin;
  if (IsFilaDeleting(row)) {
    background = TColorIG(255, 0, 0);
    text = SkinVornalis.colorMenuSelectedText;
  } else if (selected) {
    background = SkinVornalis.colorMenuSelectedBackground;
    text = SkinVornalis.colorMenuSelectedText;
  }
  RellenaRectIG(dc, TRectIG(dataRect.left, y, dataRect.right, y + R_ - 1), background);
  dc.SetPen(kGrid);
  dc.Line(dataRect.left, y + R_ - 1, dataRect.right, y + R_ - 1);
  dc.SetTextColor(text);
  dc.SetBkMode(1);
  int x = dataRect.left - columnOffset;
  for (int c = 0; c < int(columns.size()) && x < dataRect.right; ++c) {
    const int w = columns[size_t(c)].width + P_;
    if (x + w > dataRect.left) {
      const TRectIG cell(x, y, x + w, y + R_ - 1);
      PintaCelda(dc, row, c, cell, TRectIG(x + P_, y, x + w, y + R_ - 1), selected);
      dc.SetTextColor(text);
    }
    x += w;
  }
}

void TPropertyTable2D_QOR::PintaCelda(IDC& dc, int row, int column, const TRectIG& cell, const TRectIG& textRect,
                                      bool rowSelected) {
  auto fill = [&](const TColorIG& c) {
    RellenaRectIG(dc, cell, c);
  };
  if (row == hover.y && !rowSelected) fill(SkinVornalis.colorBkOver);
  if (selection.size() == 1 && rowSelected && column == focusedColumn) fill(SkinVornalis.colorMenuSelectedBkDark);
  if (drawCallback && drawCallback(owner, row, column, dc, textRect)) return;
  if (!textCallback) return;
  DString text;
  int hlStart = -1, hlEnd = -1;
  char enabled = 1;
  if (!textCallback(owner, row, column, text, hlStart, hlEnd, enabled)) return;
  if (enabled != 1) dc.SetTextColor(kGris);
  TRectIG r(textRect.left + 2, textRect.top, textRect.right - 2, textRect.bottom);
  if (r.right <= r.left) return;
  if (hlStart < 0) {
    unsigned flags = gdi::DT_BOTTOM | gdi::DT_NOPREFIX;
    if (R_ > 20) flags |= gdi::DT_WORDBREAK;
    else flags |= gdi::DT_SINGLELINE;
    dc.DrawTextA(text, r, int(flags));
    return;
  }
  const unsigned flags = gdi::DT_LEFT | gdi::DT_SINGLELINE | gdi::DT_VCENTER | gdi::DT_NOPREFIX;
  dc.DrawTextA(text, r, int(flags));
  const char* t = text.c_str();
  const size_t a = ByteDe(t, hlStart), b = std::max(a, ByteDe(t, hlEnd));
  if (b <= a) return;
  TRectIG h = r;
  h.left += a ? dc.GetTextExtent(t, int(a)).width : 0;
  if (h.left >= h.right) return;
  dc.SetBkMode(2);
  dc.SetBkColor(TColorIG(255, 255, 0));
  dc.SetTextColor(TColorIG(0u));
  dc.DrawTextA(t + a, int(b - a), h, int(flags));
  dc.SetBkMode(1);
}

void TPropertyTable2D_QOR::PintaHeader(IDC& dc) {
  const float s = s_;
  const TRectIG band(dataRect.left, dataRect.top, dataRect.right, dataRect.top + H_);
  RellenaRectIG(dc, band, SkinVornalis.colorBackgroundWin);
  dc.SetTextColor(SkinVornalis.colorTextWin);
  int x = band.left - columnOffset;
  for (int c = 0; c < int(columns.size()); ++c) {
    const int w = columns[size_t(c)].width + P_;
    TRectIG cell(x, band.top, x + w - Esc(s, 1), band.bottom);
    x += w;
    if (cell.left >= band.right) continue;
    const bool marked = c == pressedColumn || (hover.y == -1 && hover.x == c);
    cell.left += Esc(s, 3);
    cell.right = std::min(cell.right, int(band.right));
    TColorIG bk = SkinVornalis.colorBackgroundWin;
    if (marked) {
      bk = kHeaderPressed;
      RellenaRectIG(dc, cell, bk);
    }
    PintaFlechasVertHeader(dc, c, cell);
    dc.SetBkMode(2);
    dc.SetBkColor(bk);
    TRectIG t(cell.left + P_, cell.top, cell.right - Esc(s, 2), cell.bottom);
    if (t.right > t.left)
      dc.DrawTextA(columns[size_t(c)].title, t,
                   int(gdi::DT_LEFT | gdi::DT_SINGLELINE | gdi::DT_VCENTER | gdi::DT_NOPREFIX));
    dc.SetBkMode(1);
    if (marked) {
      dc.SetPen(kGris);
      dc.Line(cell.left, cell.top, cell.left, cell.bottom);
      dc.Line(cell.right - 1, cell.top, cell.right - 1, cell.bottom);
    }
  }
  contentWidth = x - band.left + columnOffset;
  chooserRect = TRectIG(0, 0, 0, 0);
  if (!chooserShown) return;
  chooserRect = TRectIG(band.right - Esc(s, 32), band.top, band.right, band.bottom);
  TColorIG bk = SkinVornalis.colorBackground;
  if (mode == mChooserPressed) bk = SkinVornalis.colorMenuSelectedBackground;
  else if (hover.y == -3) bk = SkinVornalis.colorBkOver;
  RellenaRectIG(dc, chooserRect, bk);
  TDibIG& dib = SkinVornalis.dibFieldsSelect;
  if (!dib.Es_Ok(1)) return;
  const int w = Esc(s, dib.Width()), h = Esc(s, dib.Height());
  const int cx = (chooserRect.left + chooserRect.right) / 2, cy = (chooserRect.top + chooserRect.bottom) / 2;
  dc.StretchDIBits_Adv(TRectIG(cx - w / 2, cy - h / 2, cx - w / 2 + w, cy - h / 2 + h),
                       TRectIG(0, 0, dib.Width(), dib.Height()), dib, nullptr);
}

void TPropertyTable2D_QOR::PintaFlechasVertHeader(IDC& dc, int column, const TRectIG& cell) {
  TDibIG& dib = SkinVornalis.dibUpDownArrow;
  if (!dib.Es_Ok(1)) return;
  const int side = dib.Height();
  const int frame = column != sortColumn ? 2 : (sortDirection > 0 ? 0 : 1);
  if (side <= 0 || dib.Width() < (frame + 1) * side) return;
  const int d = Esc(s_, side);
  const int top = (cell.top + cell.bottom - d) / 2;
  dc.StretchDIBits_Adv(TRectIG(cell.left, top, cell.left + d, top + d), TRectIG(frame * side, 0, (frame + 1) * side, side),
                       dib, nullptr);
}

void TPropertyTable2D_QOR::Pinta_Splitter_Header_Move(IDC& dc) {
  const int border = CalculaBordeHeaderCercano(currentPoint.x + columnOffset);
  const int x = dataRect.left + StartCol(border + 1) - columnOffset;
  dc.SetPen(TColorIG(0u), 3);
  dc.Line(x, dataRect.top, x, dataRect.bottom);
}

// ---- geometry ----

void TPropertyTable2D_QOR::Hit(const TPointIG& p, TPointIG& cell, EZona& zone) const {
  cell = TPointIG(-1, -1);
  zone = zNothing;
  const bool inHeader = p.y >= 0 && p.y < H_;
  const int x = p.x - 2;
  int start = -columnOffset;
  for (int c = 0; c < int(columns.size()); ++c) {
    const int border = start + columns[size_t(c)].width + P_;
    if (std::abs(x - border) < 3 && inHeader) {
      cell.x = c;
      zone = zColumnBorder;
      return;
    }
    if (x >= start && x < border) {
      cell.x = c;
      if (inHeader) {
        zone = zHeader;
        return;
      }
    }
    start = border;
  }
  if (cell.x < 0) return;
  const int row = DivFloor(p.y - H_ + verticalOffset, R_);
  if (row < 0 || row > rows) return;
  cell.y = row;
  if (row < rows) zone = zCell;
  const int borderAbove = H_ + row * R_ - verticalOffset;
  if (cell.x == 0 && x < 40 && row > 0 && p.y - borderAbove < 3) zone = zRowBorder;
  if (zone == zNothing) cell = TPointIG(-1, -1);
}

void TPropertyTable2D_QOR::MousePosToCellPos(const TPointIG& p, TPointIG& cell, EZona& zone) const {
  if (chooserShown && EnRect(chooserRect, p)) {
    cell = TPointIG(-1, -3);
    zone = zChooser;
    return;
  }
  Hit(OffsetMousePos(p), cell, zone);
}

void TPropertyTable2D_QOR::MousePosToCellPosP(const TPointIG& p, TPointIG& cell) const {
  EZona zone;
  Hit(p, cell, zone);
  if (zone != zCell) cell.y = -2;
}

int TPropertyTable2D_QOR::CalculaBordeHeaderCercano(int x) const {
  int best = -1, bestDistance = std::abs(x), border = 0;
  for (int c = 0; c < int(columns.size()); ++c) {
    border += columns[size_t(c)].width + P_;
    if (std::abs(x - border) < bestDistance) {
      bestDistance = std::abs(x - border);
      best = c;
    }
  }
  return best;
}

TRectIG TPropertyTable2D_QOR::CellRect(int column, int row) const {
  TRectIG r(StartCol(column) - 6 - columnOffset, H_ + row * R_ - verticalOffset,
            StartCol(column + 1) - 7 - columnOffset, 0);
  r.bottom = r.top + R_ - 1;
  r.left += marginPoint.x;
  r.right += marginPoint.x;
  r.top += marginPoint.y + 2;
  r.bottom += marginPoint.y + 2;
  r.right = std::min(r.right, dataRect.right);
  return r;
}

void TPropertyTable2D_QOR::AseguraItemVisible(int row) {
  if (visibleHeight < 10) return;
  const int top = row * R_;
  if (top < verticalOffset) verticalOffset = top;
  else if (top + R_ - verticalOffset > visibleHeight - H_) verticalOffset = top + R_ - (visibleHeight - H_);
}

// ---- pointer and keys ----

int TPropertyTable2D_QOR::Get1_ItemSelect() const {
  if (anchorRow >= 0 && IsFilaSelected(anchorRow)) return anchorRow;
  return selection.empty() ? 0 : selection.back();
}

bool TPropertyTable2D_QOR::SelectAt(int row, bool shift, bool control, bool keepSelection) {
  const std::vector<int> before = selection;
  if (keepSelection) {
    if (!IsFilaSelected(row)) selection.assign(1, row);
    anchorRow = row;
  } else if (control) {
    auto it = std::find(selection.begin(), selection.end(), row);
    if (it != selection.end()) {
      selection.erase(it);
    } else {
      selection.push_back(row);
      anchorRow = row;
    }
  } else if (shift && anchorRow >= 0) {
    selection.clear();
    for (int r = std::min(anchorRow, row); r <= std::max(anchorRow, row); ++r) selection.push_back(r);
  } else {
    selection.assign(1, row);
    anchorRow = row;
  }
  return selection != before;
}

bool TPropertyTable2D_QOR::MouseDown(const TPointIG& p, bool shift, bool control, bool keepSelection,
                                     bool& selectionChanged) {
  selectionChanged = false;
  TPointIG cell;
  EZona zone;
  MousePosToCellPos(p, cell, zone);
  pressPoint = currentPoint = OffsetMousePos(p);
  if (cell.x >= 0) focusedColumn = cell.x;
  hover = cell;
  if (zone != zCell) anchorRow = -1;
  switch (zone) {
    case zHeader:
      pressedColumn = cell.x;
      mode = mHeaderPressed;
      return true;
    case zChooser:
      mode = mChooserPressed;
      return true;
    case zColumnBorder:
      pressedColumn = cell.x;
      mode = mResizingColumn;
      return true;
    case zRowBorder:
      mode = mResizingRows;
      rowsAboveBorder = cell.y;
      return true;
    case zCell: {
      mode = mCellsPressed;
      const bool wasSelected = IsFilaSelected(cell.y);
      selectionChanged = SelectAt(cell.y, shift, control, keepSelection);
      return selectionChanged || !(keepSelection && wasSelected);
    }
    default:
      return false;
  }
}

bool TPropertyTable2D_QOR::MouseMove(const TPointIG& p, int, bool& rowBorder, bool& columnBorder) {
  rowBorder = columnBorder = false;
  currentPoint = OffsetMousePos(p);
  switch (mode) {
    case mHeaderPressed:
      if (std::abs(currentPoint.x - pressPoint.x) < 4) return false;
      mode = mMovingColumn;
      return true;
    case mResizingColumn:
      if (pressedColumn < 0 || pressedColumn >= int(columns.size())) return false;
      // A border dragged past its column's start leaves it empty, not negative.
      columns[size_t(pressedColumn)].width =
          std::max(0, currentPoint.x - StartCol(pressedColumn) + columnOffset - P_);
      columnBorder = true;
      return true;
    case mResizingRows:
      if (rowsAboveBorder > 0) {
        int h = (currentPoint.y - H_) / rowsAboveBorder;
        h = std::max(10, std::min(h, visibleHeight - H_ - 10));
        R_ = h;
        rowHeight = std::max(1, int(float(h) / s_ + 0.5f));
      }
      rowBorder = true;
      return true;
    case mMovingColumn:
      return true;
    case mIdle: {
      TPointIG cell;
      EZona zone;
      MousePosToCellPos(p, cell, zone);
      columnBorder = zone == zColumnBorder;
      rowBorder = zone == zRowBorder;
      if (cell.x == hover.x && cell.y == hover.y) return false;
      hover = cell;
      return true;
    }
    default:
      return false;
  }
}

bool TPropertyTable2D_QOR::MouseUp(const TPointIG& p, int& action, int& column, int& value) {
  action = aNone;
  column = value = -1;
  currentPoint = OffsetMousePos(p);
  switch (mode) {
    case mResizingColumn:
      if (pressedColumn >= 0 && pressedColumn < int(columns.size())) {
        action = aColumnResized;
        column = pressedColumn;
        value = columns[size_t(pressedColumn)].width;
      }
      break;
    case mHeaderPressed:
      if (sortable) {
        action = aSort;
        column = pressedColumn;
      }
      break;
    case mMovingColumn: {
      int target = CalculaBordeHeaderCercano(currentPoint.x + columnOffset) + 1;
      if (target > pressedColumn) --target;
      if (target != pressedColumn) {
        action = aColumnMoved;
        column = pressedColumn;
        value = target;
      }
      break;
    }
    case mChooserPressed:
      action = aChooser;
      break;
    default:
      break;
  }
  mode = mIdle;
  pressedColumn = -1;
  return true;
}

bool TPropertyTable2D_QOR::MouseLeave() {
  // A miss leaves (-1, -1): only a column, a row or the chooser count.
  const bool had = hover.x >= 0 || hover.y >= 0 || hover.y == -3;
  hover = TPointIG(-1, -2);
  return had;
}

bool TPropertyTable2D_QOR::MouseWheel(int amount) {
  bool repaint = false, changed = false;
  KeyArrow(amount < 1 ? kVkDown : kVkUp, repaint, changed);
  return repaint;
}

bool TPropertyTable2D_QOR::KeyArrow(int key, bool& repaint, bool& selectionChanged) {
  repaint = selectionChanged = false;
  if (rows <= 0) return false;
  hover = TPointIG(-1, -2);
  const bool shift = (key & kShift) != 0;
  int step = 0;
  switch (key & 0xFFF) {
    case kVkLeft:
    case kVkRight: {
      const int last = std::max(0, int(columns.size()) - 1);
      focusedColumn = std::clamp(focusedColumn + ((key & 0xFFF) == kVkLeft ? -1 : 1), 0, last);
      repaint = true;
      return true;
    }
    case kVkUp: step = -1; break;
    case kVkDown: step = 1; break;
    case kVkPrior: step = -10; break;
    case kVkNext: step = 10; break;
    case kVkHome: step = -rows; break;
    case kVkEnd: step = rows; break;
    default: return false;
  }
  const int current = Get1_ItemSelect();
  const int next = std::clamp(current + step, 0, rows - 1);
  if (shift) {
    for (int r = std::min(current, next); r <= std::max(current, next); ++r)
      if (!IsFilaSelected(r)) selection.push_back(r);
  } else {
    selection.assign(1, next);
  }
  anchorRow = next;
  AseguraItemVisible(next);
  repaint = selectionChanged = true;
  return true;
}

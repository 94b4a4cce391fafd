#include "ui/controls/listcolumnas.h"

#include <algorithm>

#include "foundation/drawing/idcpaintbox.h"
#include "foundation/text/vectors.h"
#include "platform/gdi/gdi.h"
#include "platform/vcl/controls.h"

namespace {
constexpr int kAnchoDefecto = 64;  // a new grid column, as the class library's grid
const DString kCeldaVacia;

void FillLista(IDC& idc, const TRectIG& r, TColorIG c) {
  idc.SetPen(c, 1, 0);
  idc.SetBrush(c);
  idc.Rectangle(r);
}
}  // namespace

TListaHeader::TListaHeader() {
  SetColCount(0);
  SetRowCount(2);
}

void TListaHeader::Init(TPaintBox* box) {
  box_ = box;
  if (!box_) return;
  box_->OnPaint = [this](TPaintBox* sender) {
    IDCPaintBox dc(sender, 1);
    dc.screenScale = IDC::GetDefaultScreenScale();
    Paint(dc, TRectIG(0, 0, sender->Width(), sender->Height()));
  };
  box_->OnMouseDown = [this](TControl*, TMouseButton b, TShiftState s, int x, int y) {
    if (b == mbLeft && MouseDown(x, y, s.Contains(ssShift))) box_->Invalidate();
  };
}

void TListaHeader::SetColCount(int n) {
  colCount_ = std::max(0, n);
  widths_.resize(colCount_, kAnchoDefecto);
  for (auto& r : cells_) r.resize(colCount_);
}

void TListaHeader::SetRowCount(int n) {
  n = std::max(1, n);
  cells_.resize(n, std::vector<DString>(colCount_));
  data_.resize(n, 0);
  // The current row and the selection stay below the fixed header and
  // inside the grid, as the class library keeps them.
  SetRow(std::clamp(row_, 1, std::max(1, n - 1)));
}

void TListaHeader::SetRow(int r) {
  row_ = anchor_ = selTop_ = selBottom_ = r;
}

const DString& TListaHeader::Cell(int col, int row) const {
  if (row < 0 || row >= RowCount() || col < 0 || col >= colCount_) return kCeldaVacia;
  return cells_[row][col];
}

int TListaHeader::Anyade_Header(const char* title, int width) {
  ++numColumnas;
  SetColCount(std::max(2, numColumnas));
  cells_[0][numColumnas - 1] = title ? title : "";
  widths_[numColumnas - 1] = width;
  return numColumnas;
}

void TListaHeader::Vacia_Header() {
  for (DString& t : cells_[0]) t = "";
  numColumnas = 0;
  SetColCount(0);
}

void TListaHeader::ClearList() {
  SetRowCount(1);
  SetRowCount(2);
  numItems = 0;
  for (DString& t : cells_[1]) t = "";
  data_[1] = 0;
}

int TListaHeader::AddString(const char* text) {
  const int row = numItems + 1;
  SetRowCount(std::max(2, row + 1));
  numItems = row;
  VectorS<DString> pieces(8, 8);
  // Empty pieces are kept, or a blank field would shift every later column
  // one to the left.
  DString(text ? text : "").Separa_En_Palabras("\t", pieces, -1, true);
  std::vector<DString>& cells = cells_[row];
  for (int j = 0; j < colCount_; ++j) cells[j] = j < pieces.Numero() ? pieces[j] : DString();
  data_[row] = 0;
  return row;
}

int TListaHeader::GetSelIndex() const { return row_ - 1 < numItems ? row_ - 1 : -1; }

int TListaHeader::SetSelIndex(int i) {
  i = numItems > 0 ? std::clamp(i, 0, numItems - 1) : 0;
  SetRow(i + 1);
  return i;
}

int TListaHeader::GetCount() const { return std::max(0, RowCount() - 1); }

int TListaHeader::GetSelCount() const { return selBottom_ - selTop_ + 1; }

int TListaHeader::GetSelIndexes(int* out, int max) const {
  const int n = std::min(max, GetSelCount());
  for (int k = 0; k < n; ++k) out[k] = selTop_ - 1 + k;
  return std::max(0, n);
}

void TListaHeader::SetItemData(int i, unsigned value) {
  if (i >= 0 && i + 1 < RowCount()) data_[i + 1] = value;
}

unsigned TListaHeader::GetItemData(int i) const {
  return i >= 0 && i + 1 < RowCount() ? data_[i + 1] : 0;
}

float TListaHeader::Scale() const { return IDC::GetDefaultScreenScale(); }

bool TListaHeader::MouseDown(int, int y, bool shift) {
  const int h = RowHeight(Scale());
  if (h <= 0 || y < h) return false;
  const int row = y / h;
  if (row >= RowCount()) return false;
  if (shift) {
    row_ = row;
    selTop_ = std::min(anchor_, row);
    selBottom_ = std::max(anchor_, row);
  } else {
    SetRow(row);
  }
  return true;
}

void TListaHeader::Paint(IDC& dc, const TRectIG& area) {
  const float s = dc.screenScale > 0 ? dc.screenScale : Scale();
  const int h = RowHeight(s);
  FillLista(dc, area, TColorIG(255, 255, 255));
  dc.SetFont(IDC::GetDefaultFontName().c_str(), int(14 * s), 0);
  dc.SetBkMode(1);
  for (int r = 0; r < RowCount(); ++r) {
    const int top = area.top + r * h;
    if (top >= area.bottom) break;
    const bool selected = r >= selTop_ && r <= selBottom_ && r > 0;
    if (r == 0) FillLista(dc, TRectIG(area.left, top, area.right, top + h), TColorIG(230, 230, 230));
    if (selected) FillLista(dc, TRectIG(area.left, top, area.right, top + h), TColorIG(0, 120, 215));
    dc.SetTextColor(selected ? TColorIG(255, 255, 255) : TColorIG(0, 0, 0));
    int x = area.left;
    for (int c = 0; c < colCount_; ++c) {
      const int w = int(widths_[c] * s);
      TRectIG cell(x + int(3 * s), top, x + w - int(2 * s), top + h);
      if (cell.right > cell.left)
        dc.DrawTextA(cells_[r][c], cell,
                     platform::gdi::DT_SINGLELINE | platform::gdi::DT_VCENTER | platform::gdi::DT_END_ELLIPSIS);
      x += w;
      dc.SetPen(TColorIG(200, 200, 200), 1, 0);
      dc.Line(x - 1, top, x - 1, top + h);
    }
  }
}

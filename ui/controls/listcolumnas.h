#pragma once
// TListaHeader: a list box with column headers, painted on a paint box of its
// owner. Row 0 holds the column titles; item i is row i + 1, its columns come
// from one tab-separated text, and each item carries a 32-bit value. The
// rows keep the shape of a string grid (at least two columns, one blank item
// row after ClearList) because the logbook frame counts on it.
// Main thread only.

#include <cstdint>
#include <vector>

#include "foundation/text/dstring.h"

class IDC;
class TControl;
class TPaintBox;
struct TRectIG;

class TListaHeader {
 public:
  int numColumnas = 0;
  int numItems = 0;

  TListaHeader();
  // Paints on box and selects rows on its presses; box is not owned.
  void Init(TPaintBox* box);

  // Adds a column and returns columns + 1 (the count after the add); the
  // grid keeps at least two columns. width at screen scale 1.
  int Anyade_Header(const char* title, int width);
  void Vacia_Header();
  // Leaves one blank item row, which GetCount counts.
  void ClearList();
  // Returns items + 1, the new item's row. Pieces beyond the grid's columns
  // are dropped; empty pieces keep their column.
  int AddString(const char* text);
  // -1 when the current row is not an item.
  int GetSelIndex() const;
  // Clamped to the items (0 when there are none); returns the index kept.
  int SetSelIndex(int i);
  int GetCount() const;
  int GetSelCount() const;
  int GetSelIndexes(int* out, int max) const;
  void SetItemData(int i, unsigned value);
  unsigned GetItemData(int i) const;
  int DeleteString(int) { return 0; }
  void Movido() {}

  // ---- the grid ----
  int ColCount() const { return colCount_; }
  int RowCount() const { return static_cast<int>(cells_.size()); }
  int Row() const { return row_; }
  int ColWidth(int c) const { return widths_[c]; }
  // Empty outside the grid.
  const DString& Cell(int col, int row) const;
  // Rows top..bottom of the selection (the current row alone unless a
  // shifted press extended it).
  int SelTop() const { return selTop_; }
  int SelBottom() const { return selBottom_; }

  // ---- painting and pointer ----
  int RowHeight(float scale) const { return int(20 * scale); }
  void Paint(IDC& dc, const TRectIG& area);
  // A press on an item row makes it current; with Shift it extends the
  // selection from the current row. True when something changed.
  bool MouseDown(int x, int y, bool shift);

 private:
  TPaintBox* box_ = nullptr;
  int colCount_ = 0;
  int row_ = 1;
  int selTop_ = 1, selBottom_ = 1;
  int anchor_ = 1;
  std::vector<std::vector<DString>> cells_;  // [row][column]
  std::vector<unsigned> data_;               // per row
  std::vector<int> widths_;

  void SetColCount(int n);
  void SetRowCount(int n);
  void SetRow(int r);
  float Scale() const;
};

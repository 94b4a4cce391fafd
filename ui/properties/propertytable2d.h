#pragma once
// The owner-drawn grid behind the element lists: one row per element, one
// column per field. It holds no data: the owner answers each cell through a
// callback (or paints it), keeps the columns in its own settings and does
// the sorting. Like the property table it owns no window: the owner hands it
// a drawing context and forwards pointer, wheel and keys, then carries out
// the action a release reports.

#include <vector>

#include "foundation/drawing/fontig.h"
#include "foundation/maths/rect_ig.h"
#include "foundation/text/dstring.h"

class IDC;

class TPropertyTable2D_QOR {
 public:
  struct TColumna {
    DString title;
    int width = 0;  // pixels, without the padding
  };
  // Hit zones of MousePosToCellPos.
  enum EZona { zHeader = 0, zColumnBorder = 1, zCell = 2, zRowBorder = 3, zChooser = 4, zNothing = 5 };
  enum EMode { mIdle = 0, mHeaderPressed = 1, mCellsPressed = 2, mMovingColumn = 3, mResizingColumn = 4,
               mResizingRows = 5, mChooserPressed = 6 };
  // Actions of MouseUp.
  enum EAction { aNone = 0, aColumnResized = 1, aSort = 2, aColumnMoved = 3, aChooser = 4 };

  // Fills the text of a cell; false: nothing to draw. highlightStart and
  // highlightEnd count characters, the end excluded; -1: no highlight.
  // enabled other than 1 greys the text.
  using TTextCallback = bool (*)(void* owner, int row, int column, DString& text, int& highlightStart,
                                 int& highlightEnd, char& enabled);
  // Paints a cell itself; true: done.
  using TDrawCallback = bool (*)(void* owner, int row, int column, IDC& dc, const TRectIG& textRect);

  int rows = 0;
  std::vector<TColumna> columns;  // in display order
  std::vector<int> selection;
  std::vector<int> deleting;      // drawn red
  int sortColumn = -1;
  int sortDirection = 1;  // above 0: ascending
  bool sortable = false;
  bool chooserShown = false;
  int headerHeight = 20, rowHeight = 20, padding = 20;  // unscaled
  TPointIG hover{-1, -2};  // (column, row); row -1 header, -3 chooser; (-1, -2) none
  TPointIG pressPoint, currentPoint;  // relative to the margin point
  TTextCallback textCallback = nullptr;
  TDrawCallback drawCallback = nullptr;
  void* owner = nullptr;
  int verticalOffset = 0, contentHeight = 0;
  int columnOffset = 0, contentWidth = 0;
  int focusedColumn = 0;
  int anchorRow = -1;
  int mode = mIdle;
  int pressedColumn = -1;
  int rowsAboveBorder = 0;
  int visibleHeight = 0;
  TFontIG fontRow, fontHeader;
  TRectIG dataRect{0, 0, 0, 0};
  TPointIG marginPoint{8, 8};
  TRectIG chooserRect{0, 0, 0, 0};

  TPropertyTable2D_QOR();
  void Actu_Fuentes_Skin();

  void Paint(IDC& dc);

  // Each answers whether a repaint is needed. keepSelection: the press that
  // opens a context menu leaves a selected row's selection alone.
  bool MouseDown(const TPointIG& p, bool shift, bool control, bool keepSelection, bool& selectionChanged);
  // rowBorder, columnBorder: the pointer asks for a resizing cursor.
  bool MouseMove(const TPointIG& p, int buttons, bool& rowBorder, bool& columnBorder);
  // Always true. action: EAction; column and value: the resized column and
  // its width, the sort column, or the moved column and its new index.
  bool MouseUp(const TPointIG& p, int& action, int& column, int& value);
  bool MouseLeave();
  bool MouseWheel(int amount);
  // key: a virtual key, bit 0x2000 for shift. True when it moved something.
  bool KeyArrow(int key, bool& repaint, bool& selectionChanged);

  // The anchor while selected, else the last selected row; 0 with none.
  int Get1_ItemSelect() const;
  void AseguraItemVisible(int row);
  TRectIG CellRect(int column, int row) const;
  // p in paint-box coordinates; cell (-1, -1) and zNothing when none.
  void MousePosToCellPos(const TPointIG& p, TPointIG& cell, EZona& zone) const;
  // p already relative to the margin; row -2 unless over a cell.
  void MousePosToCellPosP(const TPointIG& p, TPointIG& cell) const;
  TPointIG OffsetMousePos(const TPointIG& p) const { return {p.x - marginPoint.x, p.y - marginPoint.y}; }
  // Paint-box x where column i starts, before scrolling.
  int PosStartCol(int i) const { return marginPoint.x + StartCol(i); }
  // The column whose right border is nearest content x; -1 when the left
  // edge is nearer than all.
  int CalculaBordeHeaderCercano(int x) const;
  bool IsFilaSelected(int row) const;
  bool IsFilaDeleting(int row) const;

 private:
  int H_ = 20, R_ = 20, P_ = 20;  // scaled copies of the last paint
  float s_ = 1.0f;

  int StartCol(int i) const;  // relative to the margin, before scrolling
  void Hit(const TPointIG& p, TPointIG& cell, EZona& zone) const;
  bool SelectAt(int row, bool shift, bool control, bool keepSelection);

  void PintaDatos(IDC& dc, int& y);
  void PintaFila(IDC& dc, int row, int y);
  void PintaCelda(IDC& dc, int row, int column, const TRectIG& cell, const TRectIG& textRect, bool rowSelected);
  void PintaHeader(IDC& dc);
  void PintaFlechasVertHeader(IDC& dc, int column, const TRectIG& cell);
  void Pinta_Splitter_Header_Move(IDC& dc);
};

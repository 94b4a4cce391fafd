#include "ui/controls/caret.h"

#include <algorithm>

TCursorTTF& TCursorTTF::Get() {
  static TCursorTTF instance;
  return instance;
}

void TCursorTTF::Calc_cAcB() {
  selStart = std::min(indexA, indexB);
  selEnd = std::max(indexA, indexB);
}

namespace {
// The index under p in cell: after the glyph when p is nearer its right edge.
int IndexAt(int index, const TRectIG& cell, const TPointIG& p) {
  return p.x - cell.left > cell.right - p.x ? index + 1 : index;
}
}  // namespace

void TCursorTTF::CalcCursorP(int index, char16_t, const TRectIG& glyph, int advance, bool& inSelection,
                             TColorIG& colour) {
  TRectIG cell = glyph;
  cell.right = cell.left + advance;
  if (mode == 1 && cell.Contains(pointA)) {
    indexA = indexB = IndexAt(index, cell, pointA);
    Calc_cAcB();
  } else if ((mode == 2 || mode == 3) && cell.Contains(pointB)) {
    indexB = IndexAt(index, cell, pointB);
    Calc_cAcB();
  }

  // The outline follows the ordered ends, so a selection dragged backwards
  // gets the same rectangles as one dragged forwards.
  if (!startFound && index >= selStart) {
    startFound = true;
    startX = std::max(0, cell.left);
    startTop = cell.top;
    startBottom = cell.bottom;
    rectMiddle = cell;
  } else if (startFound && index > selStart && index < selEnd) {
    rectMiddle.Crece_Incluyendo(cell);
  }
  if (startFound && !endFound && index >= selEnd) {
    endFound = true;
    const int endX = cell.left;
    if (cell.top == startTop) {
      rectFirst = TRectIG(startX, startTop, endX, startBottom);
      rectMiddle.left = rectMiddle.right = kVacio;
      rectLast.left = rectLast.right = kVacio;
    } else {
      rectFirst = TRectIG(startX, startTop, rectMiddle.right, startBottom);
      rectLast = TRectIG(rectMiddle.left, cell.top, endX, cell.bottom);
      if (rectLast.top > rectFirst.bottom + 1) {
        rectMiddle.top = rectFirst.bottom;
        rectMiddle.bottom = rectLast.top;
      } else {
        rectMiddle.left = rectMiddle.right = kVacio;
      }
    }
  }

  if (selStart < selEnd) {
    if (index == selStart) {
      inSelection = true;
      colour = TColorIG(0, 255, 0);
    } else if (index >= selEnd) {
      inSelection = false;
    }
  }
}

void CalcCursor(int index, char16_t ch, const TRectIG& glyph, int advance, bool& inSelection, TColorIG& colour) {
  TCursorTTF::Get().CalcCursorP(index, ch, glyph, advance, inSelection, colour);
}

#pragma once
// TCursorTTF: follows a text while the program's own TrueType renderer draws
// it glyph by glyph, to place a caret and a selection there: it finds the
// character under a point, tells the renderer which glyphs lie inside the
// selection, and collects the selection's outline as up to three rectangles
// (first line, middle lines, last line). Main thread only.

#include <cstdint>

#include "foundation/bitmaps/colour.h"
#include "foundation/maths/rect_ig.h"

class TCursorTTF {
 public:
  // Left edge of a middle or last rectangle that holds nothing.
  static constexpr int32_t kVacio = -999;

  TPointIG pointA{0, 0};  // where the caret is sought
  TPointIG pointB{0, 0};  // where the selection's other end is sought
  int32_t indexA = -1;
  int32_t indexB = -1;
  int32_t selStart = -1;  // min(indexA, indexB)
  int32_t selEnd = -1;    // max(indexA, indexB)
  // 1: find indexA at pointA; 2 or 3: find indexB at pointB; 0 or -1: the
  // indexes are given.
  int32_t mode = -1;
  int32_t startX = -1, startTop = -1, startBottom = -1;
  TRectIG rectFirst{0, 0, 0, 0};
  TRectIG rectMiddle{kVacio, 0, kVacio, 0};
  TRectIG rectLast{kVacio, 0, kVacio, 0};
  bool startFound = false, endFound = false;

  // The process-wide tracker.
  static TCursorTTF& Get();

  // Before each text.
  void InitCalcCursor() { startFound = endFound = false; }
  void Calc_cAcB();
  // One glyph, in text order, and once more after the last one with an empty
  // cell at the end position and index = the text's length. The cell is the
  // glyph with its right edge at left + advance. inSelection is the
  // renderer's own state between glyphs: while it holds, the glyph's cell is
  // filled with colour.
  void CalcCursorP(int index, char16_t ch, const TRectIG& glyph, int advance, bool& inSelection, TColorIG& colour);
};

// CalcCursorP on the process-wide tracker.
void CalcCursor(int index, char16_t ch, const TRectIG& glyph, int advance, bool& inSelection, TColorIG& colour);

#pragma once
// TDibIGstretch9: paints a frame image (button, panel, balloon) into a
// rectangle of any size by cutting it into nine parts. Corners keep their
// size, edges stretch along their length and the centre both ways; the
// borders grow with the context's screen scale.

#include "foundation/maths/rect_ig.h"

class IDC;
class TDibIG;

class TDibIGstretch9 {
 public:
  // The order in which parts are kept and painted; the centre comes last so
  // that Pinta can leave it out.
  enum { eTopLeft, eTop, eTopRight, eLeft, eBottomRight, eRight, eBottomLeft, eBottom, eCentre, eNumParts };

  TDibIG* source = nullptr;  // not owned
  TRectIG parts[eNumParts];  // right and bottom exclusive
  TRectIG borders;           // widths: left, top, right, bottom in those fields
  float borderScale = 1.0f;  // on top of the screen scale

  // No source, every rectangle empty.
  TDibIGstretch9();

  // Sets the source and, when there is one, cuts it with `border` on every side.
  void Set(TDibIG* source, int border);
  void Init(int border);
  // Keeps the borders and cuts the source; the source must be set.
  void Init(const TRectIG& borders);
  // Paints the nine parts into rect (the centre only without withoutCentre,
  // so that a caller can fill it itself). Nothing without a source.
  void Pinta(IDC& dc, const TRectIG& rect, bool withoutCentre);
  // A source holding pixels.
  bool Es_Ok() const;
};

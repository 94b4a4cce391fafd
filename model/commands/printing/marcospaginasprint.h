#pragma once
// The area chosen for printing and one frame per paper page, laid over the
// map so the user sees how it falls on the sheets. The map view's page
// layout fills it; a print job keeps one to know where each page lies.

#include "foundation/coords/rectcoord.h"
#include "foundation/maths/geopoints.h"
#include "foundation/text/dstring.h"
#include "foundation/text/vectors.h"

class IDCcoord;

class TPaginaPrint {
 public:
  DString texto;
  // Map points under the page's top-left, top-right, bottom-right and
  // bottom-left pixels of the view it was laid out in.
  VectorS<TPuntoCoord> esquinas{4, 4};
  TPuntoCoord centro;

  TPaginaPrint() = default;
  TPaginaPrint(const TPaginaPrint& o) { *this = o; }
  TPaginaPrint& operator=(const TPaginaPrint& o);
};

// The base rectangle is the area to print; an empty one paints nothing.
class TMarcosPaginasPrint : public TRectCoord {
 public:
  // In the order added: the layout adds them row by row from the top left.
  VectorS<TPaginaPrint> paginas{20, 20};

  TMarcosPaginasPrint() = default;

  // Appends a page of width x height view pixels centred on `centro`.
  void Anyade(const TPuntoCoord& centro, const IDCcoord& vista, int width, int height);
  // Removes every page; the area stays.
  void Vacia() { paginas.Vacia(); }
  // The area in black and the numbered pages in blue; nothing on a context
  // whose font screen scale is above 1.1 (a printout or an export).
  void Pinta(IDCcoord& vista) const;
};

#pragma once
// A saved view: what printing, export, the magnifier and the second view
// take from a drawing context and put back later. The view transform saves
// and restores only its 2D matrix and that matrix's inverse; the map view's
// saved view derives from this one and adds the rest of the map view.

#include "foundation/maths/matrices.h"

class TVistaIDC {
 public:
  virtual ~TVistaIDC() = default;
  // Restoring tells a map view's saved view from a plain one by its type.
  virtual void para_ser_polimorfica() {}

  TMatriz3 matriz2D;
  TMatriz3 matriz2D_inv;
};

#include "foundation/drawing/grabador.h"

#include "foundation/drawing/idc.h"

bool TGrabador::Graba(const TRectIG& r, IDC& dc) { return dc.Grava_Imangen(*this, r); }

void TGrabador::Restore(IDC& dc) {
  if (bitmap.hbitmap) dc.Repon_Imagen(*this);
}

void TGrabador::Vacia() { bitmap.Vacia(); }

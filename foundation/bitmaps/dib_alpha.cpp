#include "foundation/bitmaps/dib.h"
#include "foundation/bitmaps/visorgrandes.h"

// Placeholders until the alpha and filter operations land.
TColorIG TDibIG::GetPixel_Ex(int x, int y, TParamsSubTDib&) const { return GetPixel(x, y); }
bool TDibIG::Genera_SubTdib2(TRectIG&, TRectIG&, TParamsSubTDib&) { return false; }
bool TDibIG::Aplica_Filtro(TFiltroDib*) { return false; }
void TDibIG::SetTransparentColor(TParansTransparentColor&) {}

// Textured drawing, bitmap blits and the frame read-back of the OpenGL back
// end.
#include "foundation/drawing/idcopengl.h"

bool IDCOpenGL::Exporta_Dib(TDibIG&) { return false; }
bool IDCOpenGL::Exporta_hBitmap(TImagenIG&) { return false; }
bool IDCOpenGL::StretchDIBits(const TRectIG&, const TRectIG&, TDibIG&, const TColorIG*, int) { return false; }
bool IDCOpenGL::StretchDIBits_Adv(const TRectIG&, const TRectIG&, TDibIG&, TAdvStetchDIBitsData*, const TColorIG*) {
  return false;
}

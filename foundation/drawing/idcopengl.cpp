#include "foundation/drawing/idcopengl.h"

#include "foundation/maths/matrices.h"

IDCOpenGL::IDCOpenGL() { kind = 1; }
IDCOpenGL::~IDCOpenGL() {}
bool IDCOpenGL::SetDC(HDC, int, const TColorIG&, const TRectIG&, int, DString& error, int, int, const char*) {
  error = "OpenGL is not available on this system";
  return false;
}
bool IDCOpenGL::SetWindow(HWND, int, const TColorIG&, const TRectIG&, int, DString& error, const char*) {
  error = "OpenGL is not available on this system";
  return false;
}
void IDCOpenGL::Detach() {}
void IDCOpenGL::Cambia_Tamanyo(int w, int h, int, int) { rect = TRectIG(0, 0, w, h); }
bool IDCOpenGL::Exporta_Dib(TDibIG&) { return false; }
bool IDCOpenGL::Exporta_hBitmap(TImagenIG&) { return false; }
void IDCOpenGL::SetPixel(int, int, const TColorIG&) {}
void IDCOpenGL::SetPixelA(int, int, const TColorIG&, int) {}
void IDCOpenGL::Line(const vector3D&, const vector3D&) {}
TSizeIG IDCOpenGL::GetTextExtent(const char*, int) { return {}; }
int IDCOpenGL::SetTextAlign(int) { return 0; }
void IDCOpenGL::Pinta_Texto_3D(const vector3D&, const char*) {}
void IDCOpenGL::SetViewport(int, int, int, int) {}
void IDCOpenGL::IniPaint() {}
int IDCOpenGL::EndPaint() { return 0; }
bool IDCOpenGL::StretchDIBits(const TRectIG&, const TRectIG&, TDibIG&, const TColorIG*, int) { return false; }
bool IDCOpenGL::StretchDIBits_Adv(const TRectIG&, const TRectIG&, TDibIG&, TAdvStetchDIBitsData*, const TColorIG*) {
  return false;
}
void IDCOpenGL::Rectangle(const TRectIG&, const TColorIG*) {}
void IDCOpenGL::Rectangle_Arrodonit(const TRectIG&, int) {}
void IDCOpenGL::SetBrush(const TColorIG&, const uint8_t*, int, TDibIG*) {}
void IDCOpenGL::SetColor(const TColorIG&) {}
void IDCOpenGL::SetClearColor(const TColorIG&) {}
void IDCOpenGL::SetClipRectXY(const TRectIGd&) {}
void IDCOpenGL::CancelClipRectXY() {}
void IDCOpenGL::SetBlend(bool) {}
void IDCOpenGL::Polyline_Adv(const TPointIG*, int, const TColorIG*, bool) {}
void IDCOpenGL::Polygon(const vector3D*, int, const TColorIG*, EModoRenderObjs, bool) {}
void IDCOpenGL::Polygon(const TPointIG*, int, const TColorIG*, EModoRenderObjs, bool) {}
bool IDCOpenGL::Polygon_Adv(const TPointIG*, int, const void*, int, const uint8_t*, bool) { return false; }
void IDCOpenGL::Push2MatrixMult(const TMatriz4&) { profundidad_pila++; }
void IDCOpenGL::SetMatrizOpenGL(const TMatriz4&, const TMatriz4&, bool, bool) {}
void IDCOpenGL::Pinta_Placa_Base_Fog(const vector3D&, double, double, float) {}

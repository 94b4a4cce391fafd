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
void IDCOpenGL::SetViewport(int, int, int, int) {}
void IDCOpenGL::IniPaint() {}
int IDCOpenGL::EndPaint() { return 0; }
void IDCOpenGL::SetClearColor(const TColorIG&) {}
void IDCOpenGL::Push2MatrixMult(const TMatriz4&) { profundidad_pila++; }
void IDCOpenGL::SetMatrizOpenGL(const TMatriz4&, const TMatriz4&, bool, bool) {}

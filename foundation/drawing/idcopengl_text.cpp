#include "foundation/drawing/idcopengl.h"

TSizeIG IDCOpenGL::GetTextExtent(const char*, int) { return {}; }
int IDCOpenGL::SetTextAlign(int) { return 0; }
void IDCOpenGL::Pinta_Texto_3D(const vector3D&, const char*) {}

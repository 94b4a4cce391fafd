#include "foundation/drawing/idcopengl.h"

void IDCOpenGL::SetPixel(int, int, const TColorIG&) {}
void IDCOpenGL::SetPixelA(int, int, const TColorIG&, int) {}
void IDCOpenGL::Line(const vector3D&, const vector3D&) {}
void IDCOpenGL::Rectangle(const TRectIG&, const TColorIG*) {}
void IDCOpenGL::Rectangle_Arrodonit(const TRectIG&, int) {}
void IDCOpenGL::SetBrush(const TColorIG&, const uint8_t*, int, TDibIG*) {}
void IDCOpenGL::SetColor(const TColorIG&) {}
void IDCOpenGL::SetClipRectXY(const TRectIGd&) {}
void IDCOpenGL::CancelClipRectXY() {}
void IDCOpenGL::SetBlend(bool) {}
void IDCOpenGL::Polyline_Adv(const TPointIG*, int, const TColorIG*, bool) {}
void IDCOpenGL::Polygon(const vector3D*, int, const TColorIG*, EModoRenderObjs, bool) {}
void IDCOpenGL::Polygon(const TPointIG*, int, const TColorIG*, EModoRenderObjs, bool) {}
bool IDCOpenGL::Polygon_Adv(const TPointIG*, int, const void*, int, const uint8_t*, bool) { return false; }

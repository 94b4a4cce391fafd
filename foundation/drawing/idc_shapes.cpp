#include "foundation/drawing/idc.h"

void IDC::SetPixel(const TPointIG& p, const TColorIG& colour) {}
void IDC::SetPixel(int x, int y, const TColorIG& colour, int alpha) {}
TColorIG IDC::GetPixel(const TPointIG& p) { return {}; }
void IDC::Line(const TPointIG& a, const TPointIG& b, int cap) {}
void IDC::Line(const vector2D& a, const vector2D& b) {}
void IDC::MoveTo(const TPointIG& p) {}
void IDC::MoveTo(const vector2D& p) {}
void IDC::LineTo(const TPointIG& p) {}
void IDC::LineTo(const vector2D& p) {}
void IDC::Cruz(const TPointIG& p, int s) {}
void IDC::PolylineDIR(const TPointIG* pts, int n, const TColorIG* colours, bool aa) {}
void IDC::Polyline(const TPointIG* pts, int n, const TColorIG* colours, int width, bool aa) {}
void IDC::PolyPolyline(const TPointIG* pts, const int* counts, int k) {}
bool IDC::Polygon(const TPointIG* pts, int n, bool aa) { return false; }
int IDC::PolyPolygon(const TPointIG* pts, const int* counts, int k) { return 0; }
void IDC::Triangle(TPointIG a, TPointIG b, TPointIG c) {}
void IDC::Circle(const TPointIG& centre, float r) {}
void IDC::CircleSolid(const TPointIG& centre, float r, bool aa) {}
void IDC::Elipse(const TRectIG& r, bool filled) {}
void IDC::Rectangle(const TRectIG& r) {}
void IDC::Rectangle_Vacio(const TRectIG& r) {}
void IDC::Rectangle_Arrodonit(const TRectIG& r, int radius) {}
void IDC::Rectangle_Arrodonit_Vacio(const TRectIG& r, int radius) {}
void IDC::PintaX(const TRectIG& r) {}
void IDC::Arc(const TRectIG& r, const TPointIG& start, const TPointIG& end) {}
void IDC::Arco_Centro_2p(const TPointIG& centre, const TPointIG& p1, const TPointIG& p2) {}
void IDC::Arco_Centro_radio_2p(const TPointIG& centre, float r, const TPointIG& p1, const TPointIG& p2) {}
void IDC::LineTo16(const vector2D& p) {}
TPointIG* IDC::SetBufferPoints(int n) { return nullptr; }
vector3D* IDC::SetBufferPointsW(int n) { return nullptr; }
char* IDC::SetBufferAuxW(int n) { return nullptr; }
int IDC::SetBufferPointsCircle(const TPointIG& centre, int rx, int ry) { return 0; }
bool IDC::Punto_Visible(TPointIG& p, float r) const { return false; }
void IDC::Clear(const TColorIG& colour) {}
void IDC::Borra_Fondo(const TColorIG& colour) {}
int IDC::GetTriangsPainted() const { return 0; }

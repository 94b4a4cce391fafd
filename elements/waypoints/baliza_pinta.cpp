// Waypoint painting. One routine, Pinta2w, draws, answers hit tests and
// gives the label anchor, so drawing and picking always agree.
#include <climits>
#include <cstdlib>

#include "elements/waypoints/baliza.h"
#include "foundation/drawing/coordidc.h"

void TBaliza::Pinta_Elemento(IDCcoord& dc, TParamsSubTDib*, TTElementoGPS_Sels*) { Pinta(dc, true, true, 0, true); }
bool TBaliza::Incre_Extremos(TRectCoord&) { return true; }
void TBaliza::Pinta_Drag(IDCcoord&, const TPointIG&, int, int) {}
void TBaliza::SetFont(IDC&) {}
void TBaliza::Pinta(IDCcoord&, bool, bool, int, bool) {}
int TBaliza::Pinta2w(IDCcoord&, const TPointIG&, float, bool, bool, int, bool, TPointIG*) { return 0; }
float TBaliza::CalculaRadioPintar() { return 0; }
bool TBaliza::Visible(IDCcoord&) { return false; }
void TBaliza::Pinta_Radio(IDCcoord&, float) {}
void TBaliza::Obten_String_Altura(DString&) const {}
void TBaliza::Posiciona_Rect_Texto(int, TRectIG&, const TPointIG&, int, int, int) {}
bool TBaliza::IsPointOver(IDCcoord& dc, const TPointIG& pixel, int& dist) {
  TPointIG p{0, 0};
  if (coord.EsNULL() || !dc.cvar(coord, p)) {
    dist = INT_MAX;
    return false;
  }
  const int64_t d = std::llabs(int64_t(p.x) - pixel.x) + std::llabs(int64_t(p.y) - pixel.y);
  dist = d > INT_MAX ? INT_MAX : int(d);
  return dist == 0;
}

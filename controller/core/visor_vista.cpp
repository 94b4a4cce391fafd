// The map view's paint and pointer calls at their simplest: the view's own
// zoom, scroll and pan controller does the work. Controllers that draw maps
// and edit data override them.
#include "controller/core/visor.h"

#include "foundation/bitmaps/colour.h"
#include "foundation/drawing/cursors.h"

void TVisor_Vornalis_Comun::Pinta(bool) {
  IDC_Vornalis* v = Vista2D();
  if (!v || !v->Obten_hdc()) return;
  repintarVista = false;
  // The overlays after the map blend into the buffer.
  v->BeginPaintDBuffer();
  pintandoVista_ = true;
  // An empty view shows the map's paper.
  v->Clear(TColorIG(240, 240, 236));
}

void TVisor_Vornalis_Comun::EndPaint() {
  IDC_Vornalis* v = Vista2D();
  if (!v || !pintandoVista_) return;
  pintandoVista_ = false;
  v->EndPaintDBuffer(nullptr);
}

void TVisor_Vornalis_Comun::LButtonDown(const TPointIG& p, TVectorComandas&, TPointIG&, int&) {
  if (IDC_Vornalis* v = Vista2D()) v->LButtonDown(0, p, 0, v->modo_defecto);
}

void TVisor_Vornalis_Comun::LButtonUp(const TPointIG& p, TVectorComandas*, TPointIG&) {
  if (IDC_Vornalis* v = Vista2D()) v->LButtonUp(0, p, 3, false);
}

// The middle button always drags the map, whatever the tool.
void TVisor_Vornalis_Comun::MButtonDown(const TPointIG& p) {
  if (IDC_Vornalis* v = Vista2D()) v->LButtonDown(0, p, 0, TZoomScrolls::kPanning);
}

void TVisor_Vornalis_Comun::MButtonUp(const TPointIG& p) {
  if (IDC_Vornalis* v = Vista2D()) v->LButtonUp(0, p, 3, false);
}

void TVisor_Vornalis_Comun::MouseMove(const TPointIG& p, int buttons, bool, int& cursor) {
  IDC_Vornalis* v = Vista2D();
  if (!v) return;
  const bool held = (buttons & (1 | 16)) != 0;
  const int modo = (buttons & 16) ? int(TZoomScrolls::kPanning) : v->modo_defecto;
  v->MouseMove(0, p, held, modo, false, 0);
  if (modo == TZoomScrolls::kPanning) cursor = held ? crCursorManoCerrada : crCursorMano;
}

void TVisor_Vornalis_Comun::CalculaCursor(const TPointIG&, int& cursor, bool manoCerrada) {
  IDC_Vornalis* v = Vista2D();
  if (v && v->modo_defecto == TZoomScrolls::kPanning) cursor = manoCerrada ? crCursorManoCerrada : crCursorMano;
}

void TVisor_Vornalis_Comun::ZoomWheel(int delta, const TPointIG& p, float factor) {
  IDC_Vornalis* v = Vista2D();
  if (!v || delta == 0 || factor <= 0) return;
  v->ZoomProp(delta > 0 ? factor : 1.0f / factor, &p, false);
}

void TVisor_Vornalis_Comun::ZoomDins(const TPointIG* p, bool, float, float) {
  if (IDC_Vornalis* v = Vista2D()) v->ZoomDins(p);
}

void TVisor_Vornalis_Comun::ZoomFora(const TPointIG* p, bool, float, float) {
  if (IDC_Vornalis* v = Vista2D()) v->ZoomFora(p);
}

void TVisor_Vornalis_Comun::CursorFlechas_KeyUp(int key, int, int) {
  IDC_Vornalis* v = Vista2D();
  if (!v) return;
  // Arrow keys and the edge arrows' pan commands move the map a quarter.
  switch (key) {
    case 38: case 132: v->Tecla_Up(-1); break;
    case 40: case 133: v->Tecla_Down(-1); break;
    case 37: case 134: v->Tecla_Left(-1); break;
    case 39: case 135: v->Tecla_Right(-1); break;
    case 158: v->Tecla_Flecha(-1, 1, 1); break;
    case 160: v->Tecla_Flecha(-1, -1, 1); break;
    case 159: v->Tecla_Flecha(-1, 1, -1); break;
    case 161: v->Tecla_Flecha(-1, -1, -1); break;
    default: break;
  }
}

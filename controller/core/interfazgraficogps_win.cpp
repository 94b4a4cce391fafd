#include "controller/core/interfazgraficogps_win.h"

#include "foundation/text/dstring.h"

TInterfaceGraficoGPSwin::~TInterfaceGraficoGPSwin() = default;

void TInterfaceGraficoGPSwin::Invalidate(TTipoInvalidate* t) {
  if (frame_.invalidate2) frame_.invalidate2(frame_.owner, t);
}

void TInterfaceGraficoGPSwin::InvalidateAll(TTipoInvalidate* t) {
  if (frame_.invalidateAll) frame_.invalidateAll(frame_.owner, t);
}

void TInterfaceGraficoGPSwin::CalculaWH_Window() {
  if (!frame_.tamanyoPanel) return;
  int w = 0, h = 0;
  frame_.tamanyoPanel(frame_.owner, w, h);
  clientWidth = float(w);
  clientHeight = float(h);
}

void TInterfaceGraficoGPSwin::GetPorcentajeZoomStr(DString& text) const {
  if (frame_.porcentajeZoom) frame_.porcentajeZoom(frame_.owner, text);
}

void TInterfaceGraficoGPSwin::ActuEscala(double e) {
  IDC_Vornalis::ActuEscala(e);
  if (frame_.setComboEscala) frame_.setComboEscala(frame_.owner, float(e));
}

void TInterfaceGraficoGPSwin::Realizando_Select() {
  if (frame_.seleccionaRect) frame_.seleccionaRect(frame_.owner, rect_select);
  Invalidate(nullptr);
}

void TInterfaceGraficoGPSwin::Realizado_Select(const TRectIG& r, const TPointIG& p) {
  if (frame_.realizadoSelect) frame_.realizadoSelect(frame_.owner, r, p);
}

void TInterfaceGraficoGPSwin::Realizando_Zoom_Window(const TRectIG&, bool) {
  // The rubber band is drawn by the repaint.
  Invalidate(nullptr);
}

void TInterfaceGraficoGPSwin::Realizado_Zoom_Ventana(bool zoomed) {
  if (frame_.realizadoZoomVentana) frame_.realizadoZoomVentana(frame_.owner, zoomed);
}

void TInterfaceGraficoGPSwin::Empila_Vista_Previa() {
  if (frame_.empilaVistaPrevia) frame_.empilaVistaPrevia(frame_.owner);
}

void TInterfaceGraficoGPSwin::Anima_ZoomWindow(const TRectIG& r) {
  if (frame_.animaZoomWindow) frame_.animaZoomWindow(frame_.owner, r, GetClientRect());
}

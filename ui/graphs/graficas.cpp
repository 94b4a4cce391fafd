#include "ui/graphs/graficas.h"

#include <algorithm>
#include <cstdio>

#include "elements/tracks/puntvol.h"
#include "elements/tracks/track/track.h"
#include "foundation/coords/distancias.h"
#include "foundation/drawing/idc.h"
#include "foundation/runtime/monitor.h"

void TGraficas_2011B::AddAllTrackPoints(const TTrack& track, TMonitorProc* monitor) {
  segundos_.clear();
  metros_.clear();
  altura_.clear();
  const int n = track.NumPuntos();
  double recorrido = 0, t0 = 0;
  const TPuntVol* anterior = nullptr;
  for (int i = 0; i < n; ++i) {
    if (monitor && monitor->HayStop()) break;
    const TPuntVol& p = track.Punto(i);
    if (anterior) recorrido += Distancia(anterior->coord, p.coord, DISTANCIA_POR_DEFECTO);
    anterior = &p;
    const float alt = p.Altura();
    if (alt <= TPuntVol::kAlturaMinima) continue;
    if (altura_.empty()) t0 = p.tiempo.segs;
    segundos_.push_back(p.tiempo.segs - t0);
    metros_.push_back(recorrido);
    altura_.push_back(alt);
  }
}

void TGraficas_2011B::setFont(const TFontIG& normal, const TFontIG& bold) {
  normal_ = normal;
  negrita_ = bold;
}

void TGraficas_2011B::changeAxisX(bool distance) { distancia_ = distance; }

void TGraficas_2011B::Pinta(IDC& dc, TRectIG rect) {
  // Room for the altitude labels on the left and the X labels below.
  const int margenIzq = 60, margenInf = 30, margen = 10;
  const TRectIG area(rect.left + margenIzq, rect.top + margen, rect.right - margen, rect.bottom - margenInf);
  if (area.right - area.left < 2 || area.bottom - area.top < 2) return;
  dc.SetPen(TColorIG(0, 0, 0));
  dc.MoveTo(area.left, area.top);
  dc.LineTo(area.left, area.bottom);
  dc.LineTo(area.right, area.bottom);
  if (altura_.empty()) return;

  const auto [amin, amax] = std::minmax_element(altura_.begin(), altura_.end());
  double bajo = *amin, alto = *amax;
  if (alto - bajo < 1) alto = bajo + 1;
  const double xMax = std::max(ValorX(NumPuntos() - 1), 1e-9);
  const int ancho = area.right - area.left, alto_px = area.bottom - area.top;
  std::vector<TPointIG> linea;
  linea.reserve(altura_.size());
  for (int i = 0; i < NumPuntos(); ++i) {
    const int x = area.left + int(ValorX(i) / xMax * (ancho - 1));
    const int y = area.bottom - 1 - int((altura_[i] - bajo) / (alto - bajo) * (alto_px - 1));
    linea.emplace_back(x, y);
  }
  dc.SetPen(TColorIG(0, 0, 200), 2);
  dc.Polyline(linea.data(), int(linea.size()), nullptr, 2);

  char texto[64];
  if (normal_.lf.lfHeight != 0) dc.SetFont(normal_, 0);
  std::snprintf(texto, sizeof texto, "%.0f m", *amax);
  dc.TextOutA(rect.left + 2, area.top, texto);
  std::snprintf(texto, sizeof texto, "%.0f m", *amin);
  dc.TextOutA(rect.left + 2, area.bottom - 16, texto);
  if (negrita_.lf.lfHeight != 0) dc.SetFont(negrita_, 0);
  if (distancia_) {
    std::snprintf(texto, sizeof texto, "%.1f km", xMax / 1000.0);
  } else {
    const int s = int(xMax);
    std::snprintf(texto, sizeof texto, "%d:%02d h", s / 3600, s / 60 % 60);
  }
  dc.TextOutA(area.right - 80, area.bottom + 4, texto);
}

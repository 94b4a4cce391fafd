#include "elements/waypoints/baliza.h"

#include <climits>
#include <cstdlib>

#include "foundation/drawing/coordidc.h"

TBaliza::TBaliza(TElementoGPS* parent) : TElementoGPS(togBaliza, parent) { coord.Vacia(); }

TBaliza::~TBaliza() = default;

int64_t TBaliza::MemoriaUsada() {
  return int64_t(sizeof(*this)) + nom.strlen() + descripcion.strlen() + nomSimbolo.strlen();
}

bool TBaliza::IsPointOver(IDCcoord& dc, const TPointIG& pixel, int& dist) {
  TPointIG p{0, 0};
  if (coord.EsNULL() || !dc.cvar(coord, p)) {
    dist = INT_MAX;
    return false;
  }
  const int64_t d = std::llabs(int64_t(p.x) - pixel.x) + std::llabs(int64_t(p.y) - pixel.y);
  dist = d > INT_MAX ? INT_MAX : int(d);
  if (dist != 0) return false;
  return true;
}

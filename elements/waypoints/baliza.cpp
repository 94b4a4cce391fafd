#include "elements/waypoints/baliza.h"

TBaliza::TBaliza(TElementoGPS* parent) : TElementoGPS(togBaliza, parent) { coord.Vacia(); }

TBaliza::~TBaliza() = default;

int64_t TBaliza::MemoriaUsada() {
  return int64_t(sizeof(*this)) + nom.strlen() + descripcion.strlen() + nomSimbolo.strlen();
}

#include "elements/waypoints/balizas.h"

TBalizas::TBalizas(TElementoGPS* parent, ETipoBalizas kind) : TBalizasBase(togBalizas, parent) {
  tipoBalizas = kind;
  SetBitVisible(true);
  Vacia();
}

TBalizas::~TBalizas() = default;

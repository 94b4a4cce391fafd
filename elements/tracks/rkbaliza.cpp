#include "elements/tracks/rkbaliza.h"

#include "elements/tracks/puntvol.h"

TRkBaliza::TRkBaliza(const TPuntVol& point, TElementoGPS* parent) : TBaliza(parent) {
  coord = point.coord;
  tiempo = point.tiempo;
}

TRkBaliza::~TRkBaliza() = default;

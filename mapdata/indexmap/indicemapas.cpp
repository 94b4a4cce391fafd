#include "mapdata/indexmap/indicemapas.h"

TIndiceMapas::TIndiceMapas(TElementoGPS* parent) : TElementoGPS(togNinguno, parent) {}

TIndiceMapas::~TIndiceMapas() = default;

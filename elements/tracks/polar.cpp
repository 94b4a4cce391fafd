#include "elements/tracks/polar.h"

TPolar::TPolar() : TElementoGPS(togPolar, nullptr) {}

TPolar::~TPolar() = default;

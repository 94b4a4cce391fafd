#include "elements/maps/chartbase.h"

TChartBase::TChartBase(TElementoGPS* parent) : TElementoGPSfile(togMapa, parent) {}

TChartBase::~TChartBase() = default;

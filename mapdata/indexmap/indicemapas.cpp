#include "mapdata/indexmap/indicemapas.h"

TIndiceMapas::TIndiceMapas(TElementoGPS* parent) : TElementoGPS(togNinguno, parent) {}

TIndiceMapas::~TIndiceMapas() = default;

void TIndiceMapas::GetCountryList(VectorS<DString>& out) const {
  out = paises;
  out.Reordena1();
}

void TIndiceMapas::GetDatosDiaCalendario(TDatosDiaCalendario&) {}

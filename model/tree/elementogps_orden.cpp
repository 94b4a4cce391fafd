// Sort slots of the element and TSortBy. Until element sorting lands, the
// sort orders only travel up the tree.

#include "model/tree/elementogps.h"
#include "model/tree/sortby.h"

void TSortBy::Sort(VectorP<TElementoGPS>&) const {}
void TSortBy::SortByFixedCoords(TElementoGPSyVal& e) const { e.value.number = -1.0; }
int TSortBy::FuncReordenar(TElementoGPSyVal&, TElementoGPSyVal&, void*) { return 0; }

void TElementoGPS::Ordena_Por_Nombre(VectorP<TElementoGPS>&, int, int) {}
void TElementoGPS::Ordena_Por_Visible_Nombre(VectorP<TElementoGPS>&, int, int) {}

void TElementoGPS::SetSortBy(const TSortBy& s) {
  if (TElementoGPS* p = GetPadre()) p->SetSortBy(s);
}

bool TElementoGPS::GetSortBy(TSortBy& s) {
  TElementoGPS* p = GetPadre();
  return p ? p->GetSortBy(s) : false;
}

bool TElementoGPS::IsSortByChecked(TEnumCampo) { return false; }

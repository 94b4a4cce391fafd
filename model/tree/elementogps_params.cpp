#include "model/tree/elementogps_params.h"

#include "model/tree/elementogps.h"

int TTElementoGPS_Sels::GetSelMask(const TElementoGPS* e, int subIndex) const {
  int mask = 0;
  if (e == seleccionado) mask |= 1;
  if (e == senyalado) mask |= 2;
  // A point or item of the selected element.
  if (subIndex >= 0 && subObjeto >= 0 && e && seleccionado && e->GetPadre() == seleccionado && subObjeto == subIndex)
    mask |= 1;
  // A multiple selection of one element marks it through the selected
  // pointer only.
  if (multiple && !(mask & 1) && multiple->Numero() > 1 && multiple->Busca_Numero(e) >= 0) mask |= 1;
  if (marcados && marcados->Busca_Numero(e) >= 0) mask |= 4;
  return mask;
}

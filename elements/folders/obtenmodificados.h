#pragma once
// The children of a folder whose data changed since read or saved.

#include "foundation/text/vectors.h"
#include "model/tree/elementogps.h"

inline void Hijos_Modificados(VectorP<TElementoGPS>& hijos, VectorP<TElementoGPS>& out, bool all) {
  for (int i = hijos.Base(); i < hijos.Base() + hijos.Numero(); ++i)
    if (hijos.Existe(i) && hijos[i].Modificado(all)) out.Anyade(&hijos[i], -1);
}

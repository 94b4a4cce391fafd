#pragma once
// Element-tree answers over a typed child vector, for the elements that keep
// their children in a VectorP of their own rather than in TElementoGPSvec.
// Every walk skips holes (positions where Existe is false).

#include <cstdint>

#include "foundation/text/vectors.h"
#include "model/tree/elementogps.h"

// e is one of the children or lies in one of their subtrees.
template <class T>
bool Hijos_Busca_Elemento_GPS(const VectorP<T>& v, const TElementoGPS& e) {
  for (int i = v.Base(); i < v.Base() + v.Numero(); ++i) {
    if (!v.Existe(i)) continue;
    const TElementoGPS& h = v[i];
    if (&h == &e || h.Busca_Elemento_GPS(e)) return true;
  }
  return false;
}

// The index of the first child whose file name matches name, ignoring case;
// -1 when none does. Asked through StrForComparations: a waypoint keeps its
// name packed with its other texts.
template <class T, class N>
int Hijos_Busca_Nom(const VectorP<T>& v, const N& name) {
  for (int i = v.Base(); i < v.Base() + v.Numero(); ++i)
    if (v.Existe(i) && CDString(v[i].StrForComparations()).Strcmpi(name) == 0) return i;
  return -1;
}

// Appends the children to out; returns how many.
template <class T>
int Hijos_Obten(VectorP<T>& v, VectorP<TElementoGPS>& out) {
  int n = 0;
  for (int i = v.Base(); i < v.Base() + v.Numero(); ++i) {
    if (!v.Existe(i)) continue;
    out.Anyade(&v[i], -1);
    ++n;
  }
  return n;
}

template <class T>
int64_t Hijos_MemoriaUsada(VectorP<T>& v) {
  int64_t total = 0;
  for (int i = v.Base(); i < v.Base() + v.Numero(); ++i)
    if (v.Existe(i)) total += v[i].MemoriaUsada();
  return total;
}

// Empties v, the last first, each taken out before it is destroyed (when v
// owns it) so that a child's destruction notice finds v consistent.
template <class T>
void Hijos_Vacia(VectorP<T>& v, bool destruir) {
  while (v.Numero() > 0) {
    const int i = v.Base() + v.Numero() - 1;
    T* p = v.Existe(i) ? &v[i] : nullptr;
    v.Elimina_sinDelete(i);
    if (destruir) delete p;
  }
}

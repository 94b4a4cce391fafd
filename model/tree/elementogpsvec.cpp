#include "model/tree/elementogpsvec.h"

TElementoGPSvec::TElementoGPSvec(TTipoObjetoGPS kind, TElementoGPS* parent, bool owning)
    : TElementoGPS(kind, parent), hijos(50, 50, owning) {}

TElementoGPSvec::~TElementoGPSvec() { DestruyeHijos(); }

// Last to first, each taken out of the vector before it is destroyed, so a
// child's destruction notice finds the vector consistent.
void TElementoGPSvec::DestruyeHijos() {
  while (hijos.Numero() > 0) hijos.Elimina(hijos.Numero() - 1);
}

void TElementoGPSvec::Vacia() {
  DestruyeHijos();
  TElementoGPS::Vacia();
}

int TElementoGPSvec::ObtenHijos_Adv(VectorP<TElementoGPS>& out, TObtenHijosParams*) {
  const int n = hijos.Numero();
  for (int i = 0; i < n; ++i) out.Anyade(&hijos[i], -1);
  return n;
}

int TElementoGPSvec::TieneHijos(TObtenHijosParams*) const { return hijos.Numero(); }

bool TElementoGPSvec::Busca_Elemento_GPS(const TElementoGPS& e) const {
  if (&e == this) return true;
  const int n = hijos.Numero();
  for (int i = 0; i < n; ++i) {
    const TElementoGPS& child = hijos[i];
    if (&child == &e || child.Busca_Elemento_GPS(e)) return true;
  }
  return false;
}

int TElementoGPSvec::Numero() const { return hijos.Numero(); }

TElementoGPS* TElementoGPSvec::ElemN(int i) { return i >= 0 && i < hijos.Numero() ? &hijos[i] : nullptr; }

bool TElementoGPSvec::Saca_Hijo(TElementoGPS& e) { return hijos.EliminaP_sinDelete(&e); }

#include "elements/waypoints/elementogpsvecpw.h"

#include "elements/waypoints/listahijos.h"

TElementoGPSvecPw::TElementoGPSvecPw(TTipoObjetoGPS kind, TElementoGPS* parent)
    : TElementoGPSvec(kind, parent, false) {}

// Destruye is no longer the subclass's here: what is left goes at once.
TElementoGPSvecPw::~TElementoGPSvecPw() { DestruyePropios(); }

int TElementoGPSvecPw::AnyadeHijo(TElementoGPS& e, int pos, bool own) {
  const int i = hijos.Anyade(&e, pos);
  if (own && !EsPropio(e)) propios.Anyade(&e, -1);
  return i;
}

bool TElementoGPSvecPw::Elimina(int i) {
  if (!hijos.Existe(i)) return false;
  TElementoGPS* e = &hijos[i];
  hijos.Elimina_sinDelete(i);
  if (propios.EliminaP_sinDelete(e)) Destruye(e);
  return true;
}

bool TElementoGPSvecPw::EliminaP_sinDelete(const TElementoGPS* e) {
  propios.EliminaP_sinDelete(e);
  return hijos.EliminaP_sinDelete(e);
}

void TElementoGPSvecPw::Vacia_sinDelete() {
  propios.Vacia_sinDelete();
  hijos.Vacia_sinDelete();
}

// Each child leaves the view before it is destroyed, so that its
// destruction notice finds the lists consistent.
void TElementoGPSvecPw::DestruyePropios() {
  while (propios.Numero() > 0) {
    TElementoGPS* e = &propios[propios.Numero() - 1];
    propios.Elimina_sinDelete(propios.Numero() - 1);
    hijos.EliminaP_sinDelete(e);
    Destruye(e);
  }
  hijos.Vacia_sinDelete();
}

void TElementoGPSvecPw::Vacia() {
  DestruyePropios();
  TElementoGPSvec::Vacia();
}

int64_t TElementoGPSvecPw::MemoriaUsada() { return Hijos_MemoriaUsada(hijos); }

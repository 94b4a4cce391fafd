#include "elements/folders/conjuntoelems.h"

#include "elements/folders/obtenmodificados.h"
#include "elements/waypoints/listahijos.h"

TConjuntoElemsGPS::TConjuntoElemsGPS(TElementoGPS* parent) : TElementoGPSvec(togConjuntoElems, parent, true) {}

TConjuntoElemsGPS::~TConjuntoElemsGPS() = default;

void TConjuntoElemsGPS::InsertaElems(VectorP<TElementoGPS>& list) {
  for (int i = list.Base(); i < list.Base() + list.Numero(); ++i) {
    if (!list.Existe(i)) continue;
    list[i].SetPadre(this);
    hijos.Anyade(&list[i], -1);
  }
}

void TConjuntoElemsGPS::Obten_Modificados(VectorP<TElementoGPS>& out) { Hijos_Modificados(hijos, out, true); }

TDibIG* TConjuntoElemsGPS::GetIcon(int& index, TStringNomFitx& file) {
  file.Vacia();
  index = raiz ? 44 : 45;
  return nullptr;
}

int64_t TConjuntoElemsGPS::MemoriaUsada() { return Hijos_MemoriaUsada(hijos); }

// The list of singleton elements. Main thread only.

#include "model/tree/singleton.h"

#include "foundation/text/vectors.h"

namespace {

VectorP<TElementoGPS_Singleton>* gSingletons = nullptr;

}  // namespace

TElementoGPS_Singleton::TElementoGPS_Singleton() : TElementoGPS(togSinDatos, nullptr) {
  if (!gSingletons) gSingletons = new VectorP<TElementoGPS_Singleton>(10, 10, eVectorNotOwning);
  gSingletons->Anyade(this, -1);
}

TElementoGPS_Singleton::~TElementoGPS_Singleton() {
  padre = nullptr;
  if (gSingletons) gSingletons->EliminaP(this);
}

void Singletons_DeleteAll() {
  // Each destructor takes its own entry off the list.
  while (gSingletons && gSingletons->Numero() > 0) delete &gSingletons->Ultimo();
  delete gSingletons;
  gSingletons = nullptr;
}

bool Singletons_Verifica_Objeto(const TElementoGPS* e) {
  if (!e || !gSingletons) return false;
  for (int i = 0; i < gSingletons->Numero(); ++i) {
    const TElementoGPS& s = (*gSingletons)[i];
    if (&s == e || s.Busca_Elemento_GPS(*e)) return true;
  }
  return false;
}

#include "elements/waypoints/balizasbase.h"

#include "elements/waypoints/listahijos.h"

TBalizasBase::TBalizasBase(TTipoObjetoGPS kind, TElementoGPS* parent) : TElementoGPSfile(kind, parent) {}

TBalizasBase::~TBalizasBase() { Hijos_Vacia(balizas, propietaria); }

int TBalizasBase::Anyade(TBaliza& b, int pos, bool notify) {
  const int i = balizas.Anyade(&b, pos);
  b.SetPadre(this);
  if (notify) TeModifique(nullptr);
  return i;
}

bool TBalizasBase::Elimina(int i) {
  if (i < balizas.Base() || i >= balizas.Base() + balizas.Numero()) return false;
  TBaliza* b = balizas.Existe(i) ? &balizas[i] : nullptr;
  balizas.Elimina_sinDelete(i);
  if (propietaria) delete b;
  return true;
}

int TBalizasBase::Busca(const char* name) const {
  return Hijos_Busca_Nom(balizas, name);
}

TBaliza* TBalizasBase::Localiza_Proxima_Baliza_P(const TPuntoCoord&) { return nullptr; }

void TBalizasBase::Vacia() {
  Hijos_Vacia(balizas, propietaria);
  TElementoGPSfile::Vacia();
}

int TBalizasBase::ObtenHijos_Adv(VectorP<TElementoGPS>& out, TObtenHijosParams*) { return Hijos_Obten(balizas, out); }

int TBalizasBase::TieneHijos(TObtenHijosParams*) const { return balizas.Numero(); }

bool TBalizasBase::Busca_Elemento_GPS(const TElementoGPS& e) const {
  return &e == this || Hijos_Busca_Elemento_GPS(balizas, e);
}

TElementoGPS* TBalizasBase::ElemN(int i) { return balizas.Existe(i) ? &balizas[i] : nullptr; }

bool TBalizasBase::Saca_Hijo(TElementoGPS& e) {
  for (int i = balizas.Base(); i < balizas.Base() + balizas.Numero(); ++i)
    if (balizas.Existe(i) && &balizas[i] == &e) return balizas.Elimina_sinDelete(i);
  return false;
}

int64_t TBalizasBase::MemoriaUsada() { return Hijos_MemoriaUsada(balizas); }

#include "elements/tracks/ruta.h"

#include "elements/waypoints/balizasbase.h"
#include "elements/waypoints/listahijos.h"
#include "foundation/coords/rectcoord.h"

TRuta::TRuta(TElementoGPS* parent) : TTrackRutaBase(togRuta, parent) {}

TRuta::~TRuta() { Hijos_Vacia(balizas, true); }

int TRuta::Anyade(TBaliza& b, int pos) {
  const int i = balizas.Anyade(&b, pos);
  b.SetPadre(this);
  return i;
}

void TRuta::Vacia() {
  Hijos_Vacia(balizas, true);
  TTrackRutaBase::Vacia();
}

int TRuta::ObtenHijos_Adv(VectorP<TElementoGPS>& out, TObtenHijosParams*) { return Hijos_Obten(balizas, out); }

bool TRuta::Busca_Elemento_GPS(const TElementoGPS& e) const {
  return &e == this || Hijos_Busca_Elemento_GPS(balizas, e);
}

int64_t TRuta::MemoriaUsada() { return Hijos_MemoriaUsada(balizas); }

bool TRuta::Incre_Extremos(TRectCoord& r) { return Balizas_Incre_Extremos(balizas, r); }

TBaliza* TRuta::Localiza_Proxima_Baliza_P(const TPuntoCoord& p) { return Baliza_Mas_Proxima(balizas, p); }

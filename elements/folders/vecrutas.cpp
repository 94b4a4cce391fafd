#include "elements/folders/vecrutas.h"

#include "elements/folders/obtenmodificados.h"

TVecRutas::TVecRutas(TElementoGPS* parent) : TElementoGPSvecPw(togVecRutas, parent) { nom = "Rutas"; }

TVecRutas::~TVecRutas() = default;

int TVecRutas::Anyade(TRuta& r, int pos, bool own) {
  r.SetPadre(this);
  return AnyadeHijo(r, pos, own);
}

void TVecRutas::Obten_Modificados(VectorP<TElementoGPS>& out, bool all) { Hijos_Modificados(hijos, out, all); }

#include "elements/folders/vecrutas.h"

#include "elements/folders/obtenmodificados.h"

TVecRutas::TVecRutas(TElementoGPS* parent) : TElementoGPSvecPw(togVecRutas, parent) { nom = "Rutas"; }

TVecRutas::~TVecRutas() = default;

int TVecRutas::Anyade(TRuta& r, int pos, bool own) {
  r.SetPadre(this);
  const int i = AnyadeHijo(r, pos, own);
  // The other routes of the same file come along, after it.
  if (r.more_routes) {
    std::unique_ptr<VectorP<TRuta>> otras = std::move(r.more_routes);
    VectorP<TRuta>& v = *otras;
    const int n = v.Numero();
    for (int k = v.Base(); k < v.Base() + n; ++k) {
      if (!v.Existe(k)) continue;
      TRuta& o = v[k];
      o.SetPadre(this);
      AnyadeHijo(o, -1, true);
    }
    v.Vacia_sinDelete();
  }
  return i;
}

void TVecRutas::Obten_Modificados(VectorP<TElementoGPS>& out, bool all) { Hijos_Modificados(hijos, out, all); }

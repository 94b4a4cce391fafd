// Merging command lists lives with the element tree: "+menu+" placeholders
// are filled by the element, which the list library must not reach.
#include "model/commands/lista/vectorcomandas.h"
#include "model/tree/elementogps.h"

void TVectorComandas::Anyade(const TVectorComandas& otra, TElementoGPS* elem) {
  // Counted first: merging a list into itself must end.
  const int n = otra.Numero();
  for (int i = 0; i < n; ++i) {
    const TItemComanda& it = otra[i];
    if (it.param.strstr("+menu+") >= 0) {
      if (!elem) continue;
      TVectorComandas propia(it.texto.c_str(), 1);
      if (elem->SetMenuRaro(propia, it.param)) Anyade(propia, elem);
      continue;
    }
    // Entries with a submenu are kept even when repeated: each opens its own.
    if (!it.subMenu && Busca(it) >= 0) continue;
    TItemComanda& nuevo = Anyade_Comanda(it.comanda, false, it.texto.c_str(), it.param.c_str(), it.icono.c_str(), -1,
                                         false, it.icono2.c_str());
    nuevo.teclaRapida = it.teclaRapida;
    nuevo.porDefecto = it.porDefecto;
    if (it.subMenu) {
      nuevo.subMenu = new TVectorComandas();
      nuevo.subMenu->Anyade(*it.subMenu, elem);
    }
  }
}

// Area search for the search dialog: the map index's objects, then the
// waypoints inside indexed waypoint files.

#include "elements/waypoints/balizas.h"
#include "foundation/runtime/monitor.h"
#include "foundation/text/stringerr.h"
#include "mapdata/indexmap/indicemapas.h"
#include "model/document/datosvornalis_pc.h"

namespace {

// The text, upper-cased (accented letters included), holds the wanted
// upper-cased text.
bool ContieneMayus(const char* text, const DString& buscado) {
  DString t(text);
  t.A_Mayusculas();
  return t.strstr(buscado.c_str()) >= 0;
}

}  // namespace

void TDatos_Vornalis_PC::Busca_Lista_Objetos_En(const TRectCoord& rect, float scale, const DString& text,
                                                VectorP<TItemElemRectRet>& results, int flags,
                                                TMonitorProc* mon) {
  if (!indiceMapas) return;
  const auto sigue = [&] { return results.Numero() < kMaxResultadosBusca && !(mon && mon->HayStop()); };
  indiceMapas->Busca_Lista_Objetos_En(rect, scale, text.c_str(), results);
  if (!(flags & kBuscaEnBalizas) || text.IsEmpty() || !sigue()) return;

  VectorP<TItemElemRectRet> entradas(100, 100, true);
  indiceMapas->Busca_Lista_Objetos_En(rect, scale, "", entradas);
  DString buscado(text);
  buscado.A_Mayusculas();
  if (mon) mon->Start(entradas.Numero());
  for (int i = entradas.Base(), n = entradas.Base() + entradas.Numero(); i < n && sigue(); ++i) {
    const TItemElemRectRet& e = entradas[i];
    if (e.Tipo != togBalizas) {
      if (mon) mon->Incre(1);
    } else {
      if (mon) mon->text = e.path;
      // One file at a time: each is dropped before the next is read.
      TBalizas wpts(nullptr, tbNormal);
      TStringErr err;
      bool leido;
      {
        TMonitorProcHijo hijo(mon, 1);
        leido = wpts.Lee(e.path, err, &hijo);
      }
      // A file that cannot be read is skipped without a word.
      if (!leido) err.Reported();
      for (int k = wpts.Base(), m = wpts.Base() + wpts.Numero(); leido && k < m && sigue(); ++k) {
        const TBaliza& b = wpts[k];
        if (!ContieneMayus(b.GetShortName(), buscado) && !ContieneMayus(b.GetDescription(), buscado)) continue;
        // The result outlives the file read here, so it links no waypoint:
        // its extent is the waypoint's spot.
        auto* r = new TItemElemRectRet(e);
        r->Nombre << b.GetShortName() << "  " << b.GetDescription();
        r->Rect.Incrementa(b.coord);
        results.Anyade(r, -1);
      }
    }
    if (mon && mon->HayStop()) break;
  }
}

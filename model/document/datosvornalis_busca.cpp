// Area search for the search dialog: the map index's objects, the
// waypoints inside indexed waypoint files, then addresses and places.

#include "elements/waypoints/balizas.h"
#include "foundation/runtime/monitor.h"
#include "foundation/text/stringerr.h"
#include "mapdata/geocode/geocode.h"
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
  Busca_Objetos_Indice(rect, scale, text, results, flags, mon);
  if (text.IsEmpty()) return;
  // Neither the limit nor a stop request cut the address searches short.
  if (flags & kBuscaDireccionEnPaises) Busca_Direccion_En_Paises(text, results);
  if (flags & kBuscaDireccionDirecta) Busca_Direccion_Directa(text, results);
}

void TDatos_Vornalis_PC::Busca_Objetos_Indice(const TRectCoord& rect, float scale, const DString& text,
                                              VectorP<TItemElemRectRet>& results, int flags, TMonitorProc* mon) {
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

namespace {

// The answer's one-line text; false for an answer with nothing to show.
bool LineaDireccion(const TGeoCode& g, DString& linea) {
  return g.A_StrTot(linea) && !(linea == "...");
}

TItemElemRectRet* ResultadoDireccion(const TGeoCode& g, const DString& linea, int tipo) {
  auto* r = new TItemElemRectRet;
  r->path = TStringNomFitx(g.source);
  r->Tipo = tipo;
  r->Nombre = linea;
  return r;
}

}  // namespace

void TDatos_Vornalis_PC::Busca_Direccion_En_Paises(const DString& text, VectorP<TItemElemRectRet>& results) {
  TGeoCode consulta;
  if (!consulta.ParseString(text)) return;
  VectorS<DString> paises(8, 8);
  int elegido = -1;
  GetCountryList(paises, elegido);
  for (int i = paises.Base(), n = paises.Base() + paises.Numero(); i < n; ++i) {
    if (!paises.Existe(i)) continue;
    TGeoCode enPais(consulta);
    enPais.country = paises[i];
    enPais.country.SetCodepage(65001);
    VectorP<TGeoCode> respuestas(16, 16, true);
    DStringCP teclado;
    Geocode_a_Coords(enPais, respuestas, 0, kMaxRespuestasDireccion, teclado);
    for (int k = respuestas.Base(), m = respuestas.Base() + respuestas.Numero(); k < m; ++k) {
      if (!respuestas.Existe(k)) continue;
      TGeoCode& g = respuestas[k];
      DString linea;
      if (!LineaDireccion(g, linea)) continue;
      TItemElemRectRet* r = ResultadoDireccion(g, linea, togGeoCode);
      // An answer whose position cannot be found again is listed without
      // a place on the map.
      if (ReCalcula_Coord_Geocode(g)) r->Rect.Incrementa(g.coord);
      results.Anyade(r, -1);
    }
  }
}

void TDatos_Vornalis_PC::Busca_Direccion_Directa(const DString& text, VectorP<TItemElemRectRet>& results) {
  TGeoCode consulta;
  consulta.kind = TGeoCode::kTextoLibre;
  consulta.name = text;
  VectorP<TGeoCode> respuestas(16, 16, true);
  DStringCP teclado;
  Geocode_a_Coords(consulta, respuestas, 0, kMaxRespuestasDireccion, teclado);
  for (int k = respuestas.Base(), m = respuestas.Base() + respuestas.Numero(); k < m; ++k) {
    if (!respuestas.Existe(k)) continue;
    const TGeoCode& g = respuestas[k];
    DString linea;
    if (!LineaDireccion(g, linea)) continue;
    // A place answer is often only roughly placed; asking again for it
    // gives its exact position when the maps know one.
    VectorP<TGeoCode> refinadas(4, 4, true);
    Geocode_a_Coords(g, refinadas, 0, kMaxRespuestasRefinadas, teclado);
    const TGeoCode* exacta = &g;
    for (int j = refinadas.Base(), q = refinadas.Base() + refinadas.Numero(); j < q; ++j)
      if (refinadas.Existe(j)) {
        exacta = &refinadas[j];
        break;
      }
    TItemElemRectRet* r = ResultadoDireccion(g, linea, kTipoLugarBuscado);
    // The element that gave the answer outlives it; the answer does not.
    r->Enlace = g.GetPadre();
    r->Rect.Incrementa(exacta->coord);
    results.Anyade(r, -1);
  }
}

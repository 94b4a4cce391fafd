// The context menus of line editing on the map: what the document appends
// for vector-map and terrain lines, for tracks edited as lines, and for
// several selected elements.

#include "elements/polylines/polilineacoords.h"
#include "elements/tracks/edittrack.h"
#include "elements/tracks/track/track.h"
#include "foundation/drawing/coordidc.h"
#include "foundation/runtime/language/idiomagps.h"
#include "model/commands/comandas/comandas.h"
#include "model/commands/lista/vectorcomandas.h"
#include "model/document/datosvornalis_pc.h"
#include "model/tree/links.h"

namespace {

TComandasVornalis Cmd(int id) { return static_cast<TComandasVornalis>(id); }

// Search for a line whose end touches the selected point.
constexpr int32_t kModoBuscaExtremo = 193;
constexpr int kToleranciaExtremo = 10;  // pixels

}  // namespace

bool TDatos_Vornalis_PC::SetMenuPopupEditMapaVectorial(TVectorComandas& menu, bool editando, bool track,
                                                       IDCcoord& dc) {
  auto* set = dynamic_cast<TCjtoPolilineasCoords*>(polilineasEditando);
  if (!editando) {
    for (int id : {1602, 1603, 1604, 1605, 1606, 1637}) menu << Cmd(id);
  } else {
    bool borrarLinea = true, partir = true;
    bool puntoUnico = false, puntoSel = false, unir = false, baliza = false;
    DString otroTrack;
    TPolilineaCoords* linea = set ? set->LineaSel() : nullptr;
    if (linea) {
      borrarLinea = linea->tipo != TPolilineaCoords::kPunto;
      puntoUnico = linea->tipo == TPolilineaCoords::kPunto;
      if (!puntoUnico) puntoSel = set->puntoSel1 >= 0;
      partir = puntoSel;
      if (linea->tipo == TPolilineaCoords::kPoligono)
        partir = !linea->TieneAnillos() && set->puntoSel1 >= 0 && set->puntoSel2 >= 0;

      if (puntoSel && set->PuntSelec_es_Extremo()) {
        if (linea->Existe_Punto(set->puntoSel1)) {
          TDatosBuscarPunto busca;
          busca.hProyeccion = dc.hProyeccion();
          busca.Flags = kModoBuscaExtremo;
          busca.NumPixels = kToleranciaExtremo;
          busca.EscalaMpix = dc.Escala() > 0.0f ? 1.0f / dc.Escala() : 1.0f;
          const int otra = set->Localiza_Polilinea(linea->Punto(set->puntoSel1), busca);
          unir = otra >= 0;
          if (unir && track && editTrack) {
            // An identifier that resolves to nothing once the track is gone,
            // never its address.
            TTrack* t = editTrack->GetTrackEdit(set->lineas[set->lineas.Base() + otra]);
            TLinkPtrsElementosGPS* links = TLinkPtrsElementosGPS::Get();
            if (t && links) otroTrack << static_cast<long>(links->NewLink(t));
          }
        } else {
          set->puntoSel1 = -1;
        }
      }
      if (track && editTrack) {
        TTrack* t = editTrack->GetTrackDePolilinea(linea);
        baliza = t && t->RetoraBalizaPunto(set->puntoSel1) != nullptr;
      }
    }

    if (!track)
      menu << Cmd(1610);
    else if (baliza)
      menu.Anyade_Comanda(Cmd(452), false, IdiomaDefGPS.secMenu[2208].c_str());
    else
      menu << Cmd(1662);
    if (borrarLinea) menu << Cmd(1607);
    if (puntoUnico) {
      DString nombre;
      NomComanda(Cmd(1609), nombre, nullptr, false);
      menu.Anyade_Comanda(Cmd(1607), false, nombre.c_str());
    } else if (puntoSel) {
      menu << Cmd(1609) << Cmd(1611);
    }
    if (partir) menu << Cmd(track ? 2212 : 1612);
    if (unir) {
      if (track)
        menu.Anyade_Comanda(Cmd(729), false, nullptr, otroTrack.IsEmpty() ? nullptr : otroTrack.c_str());
      else
        menu << Cmd(1613);
    }
    if (track) menu << Cmd(1615);
    menu << Cmd(1658);
    if (!track && set) menu << Cmd(1642) << Cmd(1644) << Cmd(1649) << Cmd(1653) << Cmd(2624);
    if (!track) menu << Cmd(1631) << Cmd(1616);
  }
  menu << Command_Separador << Cmd(1601);
  return true;
}

bool TDatos_Vornalis_PC::SetMenuPopupEditRelive(TVectorComandas& menu, bool editando, IDCcoord& dc) {
  return SetMenuPopupEditMapaVectorial(menu, editando, false, dc);
}

bool TDatos_Vornalis_PC::SetMenuPopupEditTrack(TVectorComandas& menu, bool editando, IDCcoord& dc) {
  menu << Cmd(2214) << Cmd(751);
  return SetMenuPopupEditMapaVectorial(menu, editando, true, dc);
}

void TDatos_Vornalis_PC::SetMenuPopupEditMapaVectorial_Multiple(TVectorComandas& menu, TElementoGPSMultipleProps& sel) {
  menu << Cmd(1610) << Cmd(1607);
  int polilineas = 0, puntos = 0, lineas = 0, poligonos = 0;
  for (int i = sel.Base(); i < sel.Base() + sel.Numero(); ++i) {
    if (!sel.Existe(i)) continue;
    auto* l = dynamic_cast<TPolilineaCoords*>(&sel[i]);
    if (!l) continue;
    ++polilineas;
    if (l->tipo == TPolilineaCoords::kPunto) ++puntos;
    if (l->tipo == TPolilineaCoords::kLinea) ++lineas;
    if (l->tipo == TPolilineaCoords::kPoligono) ++poligonos;
  }
  const DString& unirPoligonos = IdiomaDefGPS.secMapas[231];
  if (polilineas == 2 && poligonos == 2) {
    auto* sub = new TVectorComandas();
    *sub << Cmd(1654) << Cmd(1655) << Cmd(1656);
    menu.Anyade_Popup(unirPoligonos.c_str(), *sub);
    return;
  }
  if (polilineas > 2 && poligonos == polilineas) menu.Anyade_Comanda(Cmd(1613), false, unirPoligonos.c_str());
  if (polilineas >= 2 && lineas == polilineas) menu << Cmd(1613) << Cmd(1657);
  if (puntos == 0) menu << Cmd(1642);
  if (polilineas == puntos) menu << Cmd(1659);
}

// Every context menu of the program is assembled here: the element's own
// entries, the entries of a place on the map and the new-elements and edit
// submenus, kept or left out by where the menu was opened.

#include "controller/core/estadoentorno.h"
#include "controller/core/visor.h"
#include "foundation/coords/configcoords.h"
#include "foundation/drawing/vornalis/idc_vornalis.h"
#include "model/commands/comandas/comando.h"
#include "model/commands/lista/vectorcomandas.h"
#include "model/config/config.h"
#include "model/tree/datosvornalis.h"

namespace {

constexpr int32_t kBitsPanelMenu = TVisor_Vornalis_Comun::kCtxLista | TVisor_Vornalis_Comun::kCtxPanel80 |
                               TVisor_Vornalis_Comun::kCtxPropiedades | TVisor_Vornalis_Comun::kCtxPanel400 |
                               TVisor_Vornalis_Comun::kCtxArbol | TVisor_Vornalis_Comun::kCtxCalendario;

TComandasVornalis CmdMenu(int id) { return static_cast<TComandasVornalis>(id); }

// Where the map store was opened from, for its usage report.
const char* ParametroTienda(TElementoGPS* e, TElementoGPS* seleccionado) {
  const int tipoSel = seleccionado ? int(seleccionado->Tipo_Obj()) : int(togNinguno);
  TElementoGPS* padre = e ? e->GetPadre() : nullptr;
  if (padre && padre->Tipo_Obj() == togBalizas) padre = padre->GetPadre();
  if ((padre && padre->Tipo_Obj() == togConjuntoElems) || tipoSel == togConjuntoElems)
    return "AB_contextual_conjunto";
  switch (tipoSel) {
    case togMapa: return "AB_contextual_maps";
    case togTrack: return "AB_contextual_tracks";
    case togRuta: return "AB_contextual_rutas";
    case togBaliza: return "AB_contextual_waypoints";
    default: return "";
  }
}

}  // namespace

void TVisor_Vornalis_Comun::Filtra_casos_MenuPopup(EFlagsContextMenuElemGPS flags, TElementoGPS* e) {
  TCasosMenuPopup& c = casosMenu_;
  c.enPanel = (flags & kBitsPanelMenu) != 0;
  c.en3D = (flags & kCtx3D) != 0;
  c.pasado = false;
  if (e && e != this && !Busca_Elemento_GPS(*e)) return;
  if (Visor2DVacio() || c.enPanel) return;
  c.desdeGrafica = (flags & kCtxGrafica) != 0;
  c.esWaypoint = c.esPOIMarino = c.esTrack = c.esMapaORelieve = c.esRelieve = c.mapaVectorialEditable = false;
  c.pasado = true;
  if (!e) return;
  const TTipoObjetoGPS tipo = e->Tipo_Obj();
  c.esWaypoint = tipo == togBaliza;
  c.esPOIMarino = c.esWaypoint && EsPOIMarino(*e);
  c.esTrack = tipo == togTrack;
  c.esMapaORelieve = tipo == togMapa || tipo == togRelieve;
  c.esRelieve = tipo == togRelieve;
  TDatos_Vornalis* datos = GetDatos();
  c.mapaVectorialEditable = tipo == togMapa && datos && datos->EsMapaVectorialEditable(*e);
}

bool TVisor_Vornalis_Comun::SetMenuPopup1(TVectorComandas& lista, EFlagsContextMenuElemGPS flags, TElementoGPS* e) {
  lista.Vacia();
  Filtra_casos_MenuPopup(flags, e);
  const TCasosMenuPopup& c = casosMenu_;
  const long long sub = e && e == GetSeleccionado() ? GetSubIndiceClick() : -1;

  if (c.pasado && GetEstado() != ewmEditorRutas) {
    auto* nuevos = new TVectorComandas;
    if (!c.desdeGrafica) {
      if (!c.esWaypoint || c.esPOIMarino) nuevos->Anyade_Comanda(CmdMenu(450));
      nuevos->Anyade_Comanda(CmdMenu(2214));
    }
    if (c.esTrack && Config && Config->ProgrammType == 1 && !EsSoloLectura()) {
      nuevos->Anyade_Comanda(CmdMenu(2216));
      if (c.desdeGrafica) nuevos->Anyade_Comanda(CmdMenu(450), false, nullptr, "fromGraph");
    }
    DString titulo(Texto_Idioma("Windows", 2, "New"));
    titulo += "..";
    lista.Anyade_Popup(titulo.c_str(), *nuevos, CmdMenu(3063));
    lista.Anyade_Comanda(CmdMenu(10));
  }

  bool resultado = true;
  if (e) {
    resultado = e->SetMenuPopup(lista, flags, static_cast<int>(sub));
    lista.Anyade_Comanda(CmdMenu(10));
  }

  if (c.pasado && !c.desdeGrafica) {
    if (c.esMapaORelieve) lista.Anyade_Comanda(CmdMenu(288));
    if (lista.Busca(CmdMenu(154)) < 0) lista.Anyade_Comanda(CmdMenu(154));
    lista.Anyade_Comanda(CmdMenu(155));
    lista.Anyade_Comanda(CmdMenu(152));
    lista.Anyade_Comanda(CmdMenu(341), false, Texto_Idioma("Menu", 1813, "Map store"),
                         ParametroTienda(e, GetSeleccionado()));
    if (c.en3D) lista.Anyade_Comanda(CmdMenu(651));
    if (!c.esMapaORelieve) lista.Anyade_Comanda(CmdMenu(351));
    lista.Anyade_Comanda(CmdMenu(10));
    lista.Anyade_Comanda(CmdMenu(805));
    lista.Anyade_Comanda(CmdMenu(10));
  }
  if (!e && !c.en3D && !c.enPanel) {
    lista.Anyade_Comanda(CmdMenu(329));
    lista.Anyade_Comanda(CmdMenu(339));
  }
  return e ? resultado : true;
}

bool TVisor_Vornalis::SetMenuPopup1(TVectorComandas& lista, EFlagsContextMenuElemGPS flags, TElementoGPS* e) {
  if (Config && !Config->Use_Context_Menus) return false;
  if (!e) e = GetSeleccionado();
  int32_t f = flags;
  if (Get3DMode() == 2) f |= kCtx3D;
  flags = static_cast<EFlagsContextMenuElemGPS>(f);

  bool resultado = false;
  bool comun = true;
  TDatos_Vornalis* datos = GetDatos();
  IDC_Vornalis* vista = Vista2D();
  if (datos && vista && Entorno().EditSet_Existe() && (f & (0x4002 | kCtx3D | 0x180)) == 0) {
    const bool puntoEdit = EditSet_TienePuntoEdit();
    switch (GetEstado()) {
      case ewmEdit13:
      case ewmEditVectorial:
        lista.Vacia();
        // The menu for several selected vector elements comes with the
        // vector maps.
        if (Entorno().MultiSel_Numero() < 2)
          resultado = datos->SetMenuPopupEditMapaVectorial(lista, puntoEdit, false, *vista);
        comun = false;
        break;
      case ewmEditRelieve:
        lista.Vacia();
        datos->SetMenuPopupEditRelive(lista, puntoEdit, *vista);
        return true;
      case ewmEditTrack:
        lista.Vacia();
        datos->SetMenuPopupEditTrack(lista, puntoEdit, *vista);
        return true;
      default:
        break;
    }
  }
  if (comun) resultado = TVisor_Vornalis_Comun::SetMenuPopup1(lista, flags, e);

  const int tipoPrograma = Config ? Config->ProgrammType : 1;
  const bool escritorio = tipoPrograma == 0 || tipoPrograma == 1 || tipoPrograma == 4;
  if (lista.Numero() > 0 && (f & (kCtxPanel80 | kCtxPropiedades)) == 0 && escritorio) {
    TElementoGPS* origen = GetSeleccionado();
    if (!origen) origen = this;
    int mascara = origen->PuedeCopiarCortarPegarBorrar();
    if (origen->GetBit(0x80)) mascara = 0;
    else if (origen->GetBit(kSoloLectura)) mascara &= 1;
    lista.Anyade_Comanda(CmdMenu(10));
    if (mascara & 7) {
      auto* edicion = new TVectorComandas;
      if (mascara & 1) edicion->Anyade_Comanda(CmdMenu(1906));
      if (mascara & 2) edicion->Anyade_Comanda(CmdMenu(1907));
      if (mascara & 4) edicion->Anyade_Comanda(CmdMenu(1908));
      lista.Anyade_Popup(Texto_Idioma("Windows", 24, "Edit"), *edicion);
    }
  }
  lista.TrimSeparators();
  return resultado;
}

bool TVisor_Vornalis::SetMenuPopup(TVectorComandas& lista, EFlagsContextMenuElemGPS, int) {
  lista.Anyade_Comanda(CmdMenu(151));
  lista.Anyade_Comanda(CmdMenu(501));
  lista.Anyade_Comanda(CmdMenu(502));
  lista.Anyade_Comanda(CmdMenu(503));
  return true;
}

int TVisor_Vornalis::ObtenHijos_Adv(VectorP<TElementoGPS>& hijos, TObtenHijosParams*) {
  int n = 0;
  if (TDatos_Vornalis* d = GetDatos())
    if (TElementoGPS* cargados = d->GetLoadedElements()) {
      hijos.Anyade(cargados, -1);
      ++n;
    }
  TCommandVornalisadv consulta(CmdMenu(6211), "");
  Ejecuta_Comanda(consulta);
  if (consulta.resultado) {
    hijos.Anyade(consulta.resultado, -1);
    ++n;
  }
  return n;
}

TElementoGPS* TVisor_Vornalis::ElemN(int i) {
  TDatos_Vornalis* d = GetDatos();
  return d ? d->ElemRaiz(i) : nullptr;
}

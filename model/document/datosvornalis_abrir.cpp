// The element factory, opening files into the document, adding loaded
// elements to their collections and finding them again.
//
// Kinds whose classes are not built yet come back null from the factory:
// elevation models (6), polylines (7), polyline layers (18, 31), photo
// folders and photos (35, 36), attachment containers (48), folder managers
// (53), container members (73) and songs (93). Their rules in
// Anyade_Objeto are left out with them, as are the track editor hand-over,
// the category a track gets when its format cannot store one (field 403
// is not answered by tracks yet), the reload of tiled maps, the map
// index's second try and overview list, and the moving objects in
// DatosVacio.
//
// Also left out: the interchange reader behind Abrir_Perfil_xml, which
// answers none; the waypoint that carries a 3D object (Crea_WPT_AssociadoA:
// no 3D-object reader, no attachment containers); recalculating every track
// (tracks_RecalculaTodos: tracks do not recalculate yet); the elevation
// models, moving objects and track waypoints the finders would search; the
// map index and the cloud sync that a rename tells.

#include <cstring>
#include <strings.h>

#include "elements/maps/mapa.h"
#include "elements/tracks/ruta.h"
#include "elements/tracks/track/track.h"
#include "elements/waypoints/baliza.h"
#include "foundation/files/fitx_utils.h"
#include "foundation/runtime/language/idiomagps.h"
#include "foundation/text/stringerr.h"
#include "model/config/config.h"
#include "model/document/datosvornalis_pc.h"
#include "model/tree/elemsio.h"

TElementoGPS* TDatos_Vornalis_PC::NuevoElementoGPS(TTipoObjetoGPS kind, TElementoGPS* parent) {
  switch (kind) {
    case togTrack:
      return new TTrack(parent);
    case togRuta:
      return new TRuta(parent);
    case togBaliza:
      return new TBaliza(parent);
    case togBalizas:
      return new TBalizas(parent, tbNormal);
    case togMapa:
      return new TMapa(parent);
    case togPuntVol:
      return new TPuntVol(parent);
    case togMultipleProps: {
      auto* e = new TElementoGPSMultipleProps();
      e->SetPadre(parent);
      return e;
    }
    default:
      return nullptr;
  }
}

bool TDatos_Vornalis_PC::Anyade_Objeto(TElementoGPS& e, TStringErr& err) {
  switch (e.Tipo_Obj()) {
    case togMapa: {
      auto* map = dynamic_cast<TMapa*>(&e);
      if (!map) return false;
      map->SetPadre(&charts);
      return charts.Anyade_Chart(*map, err, nullptr, nullptr);
    }
    case togTrack: {
      auto* track = dynamic_cast<TTrack*>(&e);
      if (!track) return false;
      track->SetPadre(&tracks);
      tracks.Anyade_Trk(*track, -1, true);
      return true;
    }
    case togRuta: {
      auto* route = dynamic_cast<TRuta*>(&e);
      if (!route) return false;
      route->SetPadre(&rutas);
      rutas.Anyade(*route, -1, true);
      return true;
    }
    case togBalizas: {
      auto* file = dynamic_cast<TBalizas*>(&e);
      if (!file) return false;
      // The empty default file gives way to the first real one.
      if (!balizas.HayWpts()) balizas.Vacia();
      if (file->nom.IsEmpty()) file->Set_Default_New_Name();
      file->SetPadre(&balizas);
      return balizas.Anyade(*file, err, -1, true) >= 0;
    }
    default:
      return false;
  }
}

bool TDatos_Vornalis_PC::NombreAdmitido(const TStringNomFitx& path, const char* options) {
  if (path.StartsWith("rmap:", false)) return false;
  if (!path.StartsWith("ISTREAM:", false)) return true;
  return options && std::strstr(options, kOpcionStreamInterno);
}

TElementoGPSfile* TDatos_Vornalis_PC::Abre_Archivo_pr(TTipoObjetoGPS kind, TStringNomFitx& path,
                                                      const char* options, TStringErr& err, TMonitorProc* mon) {
  if (!NombreAdmitido(path, options)) {
    err = "This name can only be opened from within the program";
    return nullptr;
  }
  TElementoGPS* e = CreaElementoGPS(kind, nullptr);
  if (!e) {
    err = "Fallo en DatosC->CreaElementoGPS";
    return nullptr;
  }
  TElemsIO io;
  if (io.Abre_Elemento_noTh(*e, path, options, err, mon)) {
    if (Anyade_Objeto(*e, err)) return dynamic_cast<TElementoGPSfile*>(e);
    if (err.IsEmpty()) err = "Fallo en  DatosC->Anyade_Objeto";
  }
  delete e;
  return nullptr;
}

void TDatos_Vornalis_PC::Reabriendo_Archivo(TElementoGPS& e) {
  auto* map = e.Tipo_Obj() == togMapa ? dynamic_cast<TMapa*>(&e) : nullptr;
  if (!map) return;
  if (Config && int(Config->PrimaryMapMode) != 1) charts.Set_Primario(map);
}

TElementoGPSfile* TDatos_Vornalis_PC::Abrir_Archivo_Chart(const TStringNomFitx& path, TStringErr& err,
                                                          TMonitorProc* mon, const char* options) {
  if (!NombreAdmitido(path, options)) {
    err = "This name can only be opened from within the program";
    return nullptr;
  }
  const bool hide = options && std::strstr(options, "/hide");
  auto* map = new TMapa(&charts);
  TStringErr ignored;
  if (hide) map->Modifica_Visible(false, ignored);
  TElemsIO io;
  if (io.Abre_Elemento_noTh(*map, path, options, err, mon) && charts.Anyade_Chart(*map, err, mon, options)) {
    if (hide) map->Modifica_Visible(false, ignored);
    return map;
  }
  delete map;
  return nullptr;
}

bool TDatos_Vornalis_PC::Anyade_Archivo_Balizas(TBalizas& file) {
  if (!balizas.Anyade_Archivo_Balizas(file)) return false;
  balizas.ClearManagerFiles(true);
  return true;
}

TElementoGPS* TDatos_Vornalis_PC::BalizasUserA(bool) {
  DString notice;
  TElementoGPS* file = balizas.BalizasUserA(notice);
  if (!notice.IsEmpty()) MessageBoxGPS(notice.c_str(), IdiomaDefGPS.secVeduzIZU[1], 0, 0, nullptr);
  return file;
}

namespace {

constexpr int kMB_YESNO = 4;

// The first element listed by c whose file name is path.
TElementoGPS* BuscaPorNombre(TElementoGPS& c, const TStringNomFitx& path) {
  for (int i = 0, n = c.Numero(); i < n; ++i) {
    TElementoGPS* e = c.ElemN(i);
    if (e && e->nom == path) return e;
  }
  return nullptr;
}

// e when c lists it, else null.
TElementoGPS* Listado(TElementoGPS& c, TElementoGPS* e) {
  for (int i = 0, n = c.Numero(); i < n; ++i)
    if (c.ElemN(i) == e) return e;
  return nullptr;
}

}  // namespace

TElementoGPS* TDatos_Vornalis_PC::Busca_Elemento_GPS_nom(const TStringNomFitx& path) {
  for (TElementoGPS* c : {static_cast<TElementoGPS*>(&charts), static_cast<TElementoGPS*>(&tracks),
                          static_cast<TElementoGPS*>(&balizas), static_cast<TElementoGPS*>(&rutas),
                          static_cast<TElementoGPS*>(&conjuntos)})
    if (TElementoGPS* e = BuscaPorNombre(*c, path)) return e;
  return nullptr;
}

TElementoGPS* TDatos_Vornalis_PC::Busca_TrackRuta(TElementoGPS* e) {
  if (TTrack* t = Busca_Vuelo(e, nullptr)) return t;
  return Busca_Ruta(e);
}

TElementoGPS* TDatos_Vornalis_PC::Busca_Ruta(TElementoGPS* e) {
  if (!e) return nullptr;
  if (Listado(rutas, e)) return e;
  if (conjuntos.Busca_Elemento_GPS(*e) && dynamic_cast<TRuta*>(e)) return e;
  return nullptr;
}

TElementoGPS* TDatos_Vornalis_PC::Busca_Balizas(TElementoGPS* e) {
  if (!e) return nullptr;
  if (Listado(balizas, e)) return e;
  if (conjuntos.Busca_Elemento_GPS(*e) && dynamic_cast<TBalizas*>(e)) return e;
  return nullptr;
}

TElementoGPS* TDatos_Vornalis_PC::Busca_Mapa(TElementoGPS* e) {
  if (!e) return nullptr;
  for (int i = 0, n = charts.Numero(); i < n; ++i) {
    if (&charts[i] == e) return e;
    if (TMapa* sub = charts[i].Busca_Mapa(e)) return sub;
  }
  return nullptr;
}

bool TDatos_Vornalis_PC::DatosVacio(bool allowActiveOnly) {
  if (!charts.EsVacio() || tracks.Numero() != 0 || rutas.Numero() != 0) return false;
  if (!(allowActiveOnly && balizas.IsOnlyActiveWpts()))
    for (int i = 0; i < balizas.Numero(); ++i)
      if (balizas[i].Numero() != 0 || !balizas[i].nom.IsEmpty()) return false;
  return conjuntos.Numero() == 0;
}

bool TDatos_Vornalis_PC::SoloCargadoActiveWPT() {
  return balizas.Numero() == 1 && balizas.IsActiveElem(balizas[0]) && conjuntos.Numero() == 0 &&
         charts.Numero() == 0 && tracks.Numero() == 0 && rutas.Numero() == 0;
}

void TDatos_Vornalis_PC::Abre_BalizasPoi(TMonitorProc* mon) { balizasPOIs.Init(mon); }

TElementoGPS* TDatos_Vornalis_PC::Abrir_Perfil_xml(const TStringNomFitx& path, TStringErr& err, TMonitorProc*,
                                                   ETipoArchivo) {
  err.Set(TStringErr::eGenericError, path.c_str(), "GPX, KML and KMZ files cannot be opened yet");
  return nullptr;
}

bool TDatos_Vornalis_PC::Conjunto_Arbol_Anyade(TConjuntoElemsGPS& set) {
  VectorP<TElementoGPS> hijos(8, 16, false);
  set.ObtenHijos_Adv(hijos, nullptr);
  for (int i = hijos.Base(), n = hijos.Base() + hijos.Numero(); i < n; ++i) {
    if (!hijos.Existe(i)) continue;
    TElementoGPS& hijo = hijos[i];
    // The collections make themselves parent; the set must stay it.
    TElementoGPS* const padre = hijo.GetPadre();
    if (TTrack* t = Busca_Vuelo(&hijo, nullptr)) tracks.Anyade_Trk(*t, -1, false);
    if (auto* file = dynamic_cast<TBalizas*>(&hijo)) {
      DString text;
      balizas.Anyade(*file, text, -1, false);
    }
    if (auto* route = dynamic_cast<TRuta*>(&hijo)) rutas.Anyade(*route, -1, false);
    hijo.SetPadre(padre);
  }
  return true;
}

bool TDatos_Vornalis_PC::SacaMiembroConjunto(TElementoGPS& e) {
  if (TTrack* t = Busca_Vuelo(&e, nullptr)) return tracks.Saca_Hijo(*t);
  if (auto* file = dynamic_cast<TBalizas*>(&e)) return balizas.Saca_Hijo(*file);
  if (auto* route = dynamic_cast<TRuta*>(&e)) return rutas.Saca_Hijo(*route);
  return false;
}

bool TDatos_Vornalis_PC::Conjunto_Arbol_Cierra(TElementoGPS& e) {
  // A set first: every set has a set as parent (the document's root one),
  // and taken as a member its members would stay listed after it is gone.
  if (e.Tipo_Obj() == togConjuntoElems) {
    VectorP<TElementoGPS> hijos(8, 16, false);
    e.ObtenHijos_Adv(hijos, nullptr);
    for (int i = hijos.Base(), n = hijos.Base() + hijos.Numero(); i < n; ++i)
      if (hijos.Existe(i)) SacaMiembroConjunto(hijos[i]);
    return true;
  }
  if (e.GetPadre() && e.GetPadre()->Tipo_Obj() == togConjuntoElems) return SacaMiembroConjunto(e);
  return true;
}

bool TDatos_Vornalis_PC::Renombra_Elemento(TElementoGPS* e, const char* newName) {
  if (!e || !newName || !*newName) return false;
  if (!e->PermisoBorrarArchivo() || e->EsSoloLectura()) return false;
  const TStringNomFitx viejo(e->nom);
  const DString extVieja(viejo.extension());
  TStringNomFitx nombre(newName);
  if (*nombre.extension() == '\0') {
    nombre.Anyade_Ext_sinohay(extVieja.c_str());
  } else if (TipoExtension(nombre, togNinguno, taNinguno, true) != e->Tipo_Obj() && !extVieja.IsEmpty()) {
    // "notes.loc" for a track is a name, not a format: the track keeps its own.
    DString conExt(nombre);
    conExt << "." << extVieja.c_str();
    nombre = TStringNomFitx(conExt.c_str());
  }
  TStringNomFitx nuevo(viejo);
  nuevo.Set_nom_fitx_ext(nombre.c_str());
  if (nuevo == viejo) return false;

  bool ok = true;
  if (e->IsFile() && TFitxUtils::Verifica_Existencia_Archivo(viejo)) {
    if (TFitxUtils::Verifica_Existencia_Archivo(nuevo)) {
      const DString texto = TextoConNombre(IdiomaDefGPS.secVeduzIZU[14], nuevo.c_str());
      if (MessageBoxGPS(texto.c_str(), IdiomaDefGPS.secVeduzIZU[1], kMB_YESNO, 0, nullptr) !=
          TElemsIO::kIDYES)
        return false;
    }
    TElemsIO io;
    ok = io.Guarda_Elemento_Directo(nuevo, *e, nullptr);
    e->nom = ok ? nuevo : viejo;
    if (ok) {
      TStringErr ignorado;
      TFitxUtils::Delete_File(viejo, &ignorado);
    }
  } else {
    e->nom = nuevo;
    e->TeModifique(nullptr);
  }
  ClearManagerFiles(true);
  return ok;
}

TElementoGPS* TDatos_Vornalis_PC::Busca_Waypoint(TElementoGPS* e) {
  if (!dynamic_cast<TBaliza*>(e)) return nullptr;
  // Lists of kind 3 stand for no waypoints of the user.
  constexpr int kListaExcluida = 3;
  for (int i = 0, n = balizas.Numero(); i < n; ++i)
    if (int(balizas[i].tipoBalizas) != kListaExcluida && balizas[i].Busca(static_cast<TBaliza*>(e)) >= 0) return e;
  for (int i = 0, n = rutas.Numero(); i < n; ++i)
    if (rutas[i].Busca_Elemento_GPS(*e)) return e;
  return conjuntos.Busca_Elemento_GPS(*e) ? e : nullptr;
}

TElementoGPS* TDatos_Vornalis_PC::Busca_Relieve(TElementoGPS*) { return nullptr; }

TElementoGPS* TDatos_Vornalis_PC::Busca_RivezoRud(TElementoGPS*) { return nullptr; }

TElementoGPS* TDatos_Vornalis_PC::Busca_MapaRel(TElementoGPS* e) { return Busca_Mapa(e); }

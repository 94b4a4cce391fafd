// The multiple-selection menu that a finished selection rectangle opens on
// the map, its entries and the emptying of the selection after it.
#include "ui/mainwindow/frame2d/frame2d_select.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

#include "controller/core/interfazgraficogps_win.h"
#include "controller/core/visor.h"
#include "foundation/coords/configcoords.h"
#include "foundation/coords/rectcompact.h"
#include "foundation/coords/rectcoord.h"
#include "foundation/drawing/vornalis/idc_vornalis.h"
#include "foundation/runtime/postexecute.h"
#include "model/commands/multisel/multipleprops.h"
#include "model/tree/elementogps.h"
#include "model/tree/elemsio.h"
#include "model/tree/tipoobjetogps.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/controls_qt.h"
#include "ui/mainwindow/frame2d/frame2d.h"

TEntradasMenuSelect EntradasMenuSelect(const TTiposSeleccionRect& t, int modo3D) {
  TEntradasMenuSelect e;
  const bool plano = modo3D == 0;
  e.crearSubtrack = e.eliminarPuntos = e.cerrarTracks = t.tracks;
  e.eliminarWaypoints = e.guardarCjtoBalizas = t.waypoints;
  e.eliminarPolig = t.polilineas;
  e.crearSubMapa = plano && t.mapas == 1 && t.subMapa;
  e.creaSubDEM = e.fixDemHoles = plano && t.relieves;
  e.imprimir = plano;
  e.tiles = t.tiles;
  return e;
}

QMenu& TFrame_2D::PopupMenuMultiSelect() {
  if (menuSelect_) return *menuSelect_;
  menuSelect_ = new QMenu(this);
  menuSelect_->setObjectName("PopupMenuMultiSelect");
  struct TEntrada {
    const char* nombre;
    const char* seccion;
    int numero;
    const char* fijo;
    void (TFrame_2D::*click)();
  };
  static const TEntrada entradas[] = {
      {"PupupSelectCrearSubtrack", "Menu", 126, nullptr, &TFrame_2D::PupupSelectCrearSubtrackClick},
      {"PupupSelectEliminarPuntos", "Menu", 128, nullptr, &TFrame_2D::PupupSelectEliminarPuntosClick},
      {"PopupSelectCerrarTracks", "Menu", 129, nullptr, &TFrame_2D::PopupSelectCerrarTracksClick},
      {"PopupSelectEliminarWaypoints", "Menu", 127, nullptr, &TFrame_2D::PopupSelectEliminarWaypointsClick},
      {"PopupSelectGuardarObjetos", nullptr, 0, "Guardar Objetos", &TFrame_2D::PopupSelectGuardarObjetosClick},
      {"PopupSelectGuardarCjtoBalizas", "Menu", 130, nullptr, &TFrame_2D::PopupSelectGuardarCjtoBalizasClick},
      {"PopupSelectEliminarPolig", nullptr, 0, "Eliminar Poligonos", &TFrame_2D::PopupSelectEliminarPoligClick},
      {"PupupSelectBuscarMapaRectLista", "Menu", 1733, nullptr, &TFrame_2D::PupupSelectBuscarMapaRectListaClick},
      {"PopupSelectBuscarMapaRect", "Menu", 46, nullptr, &TFrame_2D::PopupSelectBuscarMapaRectClick},
      {"PopupSelectCrearSubMapa", "Mapas", 144, nullptr, &TFrame_2D::PopupSelectCrearSubMapaClick},
      {"PopupSelectCreaSubDEM", "Relieves", 136, nullptr, &TFrame_2D::PopupSelectCreaSubDEMClick},
      {"PopupSelectCreaSubMapaPDA", "VornaPocketComm", 3, nullptr, &TFrame_2D::PopupSelectCreaSubMapaPDAClick},
      {"PopupSelectCreaSubDEM_PDA", "VornaPocketComm", 14, nullptr, nullptr},
      {"PopupSelectImprimir", "Menu", 153, nullptr, &TFrame_2D::PopupSelectImprimirClick},
      {"PopupSelectFixDemHoles", nullptr, 0, "Fix Dem Holes", &TFrame_2D::PopupSelectFixDemHolesClick},
      {"PopupDebugSetClipRect", nullptr, 0, "", nullptr},
      {"PopupSelectTiles", "Menu", 695, nullptr, &TFrame_2D::PopupSelectTilesClick},
  };
  for (const TEntrada& e : entradas) {
    const char* texto = e.seccion ? Texto_Idioma(e.seccion, e.numero) : e.fijo;
    QAction* a = menuSelect_->addAction(QString::fromUtf8(texto));
    a->setObjectName(QString::fromLatin1(e.nombre));
    a->setVisible(false);
    if (e.click) {
      const auto click = e.click;
      QObject::connect(a, &QAction::triggered, this, [this, click] { (this->*click)(); });
    }
  }
  EntradaSelect("PupupSelectBuscarMapaRectLista")->setVisible(true);
  return *menuSelect_;
}

QAction* TFrame_2D::EntradaSelect(const char* nombre) {
  return PopupMenuMultiSelect().findChild<QAction*>(QString::fromLatin1(nombre), Qt::FindDirectChildrenOnly);
}

TElementoGPSMultipleProps* TFrame_2D::SeleccionMultiple() const {
  return visor_ ? visor_->GetSeleccionMultiple() : nullptr;
}

void TFrame_2D::FinSeleccionRect() {
  if (vista_) {
    vista_->TZoomScrolls::rect_select = TRectIG(0, 0, 0, 0);
    vista_->modo = 0;
  }
  SetModoScroll(kModoNinguno);
  Anula_ZoomPan();
  if (visor_) visor_->Actu_Checks_Global(false);
  update();
  PaintBoxGPS().Invalidate();
}

void TFrame_2D::Realizado_Select(const TRectIG& rect, const TPointIG& point) {
  if (!visor_) return;
  visor_->Selecciona_Rect(rect);
  // A rectangle this thin is a click that slipped, not a selection.
  if (rect.Width() <= 4 || rect.Height() <= 4) return;
  if (hooks_.seleccionaRectLineaEdit && hooks_.seleccionaRectLineaEdit(hooks_.owner)) {
    FinSeleccionRect();
    return;
  }
  keepKindAfterMenu = -1;
  rectSelect_ = rect;
  TTiposSeleccionRect tipos;
  if (TElementoGPSMultipleProps* sel = SeleccionMultiple()) {
    for (int i = sel->Base(); i < sel->Base() + sel->Numero(); i++) {
      if (!sel->Existe(i)) continue;
      TElementoGPS& e = (*sel)[i];
      switch (e.Tipo_Obj()) {
        case togTrack: tipos.tracks = true; break;
        case togBaliza:
        case togBalizas: tipos.waypoints = true; break;
        case togPolilinea: tipos.polilineas = true; break;
        case togRelieve: tipos.relieves = true; break;
        case togManagerTile: tipos.tiles = true; break;
        case togMapa: {
          tipos.mapas++;
          // -1: an empty map, which leaves the flag as it was.
          const int sub = hooks_.estadoSubmapa ? hooks_.estadoSubmapa(hooks_.owner, e) : 0;
          if (sub >= 0) tipos.subMapa = sub > 0;
          break;
        }
        default: break;
      }
    }
  }
  const TEntradasMenuSelect v = EntradasMenuSelect(tipos, visor_->Get3DMode());
  const struct {
    const char* nombre;
    bool visible;
  } estado[] = {
      {"PupupSelectCrearSubtrack", v.crearSubtrack},     {"PupupSelectEliminarPuntos", v.eliminarPuntos},
      {"PopupSelectCerrarTracks", v.cerrarTracks},       {"PopupSelectEliminarWaypoints", v.eliminarWaypoints},
      {"PopupSelectGuardarObjetos", false},              {"PopupSelectGuardarCjtoBalizas", v.guardarCjtoBalizas},
      {"PopupSelectEliminarPolig", v.eliminarPolig},     {"PopupSelectBuscarMapaRect", true},
      {"PopupSelectCrearSubMapa", v.crearSubMapa},       {"PopupSelectCreaSubDEM", v.creaSubDEM},
      {"PopupSelectCreaSubMapaPDA", false},              {"PopupSelectCreaSubDEM_PDA", false},
      {"PopupSelectImprimir", v.imprimir},               {"PopupSelectFixDemHoles", v.fixDemHoles},
      {"PopupDebugSetClipRect", false},                  {"PopupSelectTiles", v.tiles},
  };
  for (const auto& s : estado) {
    QAction* a = EntradaSelect(s.nombre);
    a->setVisible(s.visible);
    a->setEnabled(true);
  }
  SetModoScroll(kModoNinguno);
  Actu_Cursor_Arrow();
  const QPoint global = platform::vcl::Widget(PaintBoxGPS())->mapToGlobal(QPoint(point.x, point.y));
  MuestraMenuSelect(PopupMenuMultiSelect(), TPointIG(global.x(), global.y()));
  PostExecuteG(TNotifyClosure::Of<&TFrame_2D::PostVaciaObjsSelect>(this), this);
}

void TFrame_2D::MuestraMenuSelect(QMenu& menu, const TPointIG& screen) { menu.exec(QPoint(screen.x, screen.y)); }

void TFrame_2D::PostVaciaObjsSelect(void*) {
  if (TElementoGPSMultipleProps* sel = SeleccionMultiple()) {
    if (keepKindAfterMenu == -1) {
      sel->Vacia();
    } else {
      for (int i = sel->Base() + sel->Numero() - 1; i >= sel->Base(); i--)
        if (sel->Existe(i) && int((*sel)[i].Tipo_Obj()) != keepKindAfterMenu) sel->Elimina(i);
      if (visor_) visor_->Cambia_Objeto_Seleccionado();
    }
  }
  FinSeleccionRect();
}

// ---- entries ----

void TFrame_2D::PopupSelectTilesClick() {
  TElementoGPSMultipleProps* sel = SeleccionMultiple();
  if (sel && sel->Numero() > 0) keepKindAfterMenu = togManagerTile;
}

void TFrame_2D::PopupSelectGuardarObjetosClick() {
  if (TElementoGPSMultipleProps* sel = SeleccionMultiple()) sel->Vacia();
}

// Deleting goes through the controller, which may change the selection:
// work on a copy.
void TFrame_2D::EliminaSeleccionados(int tipo1, int tipo2, bool repeticion) {
  TElementoGPSMultipleProps* sel = SeleccionMultiple();
  if (!sel || !visor_) return;
  std::vector<TElementoGPS*> copia;
  for (int i = sel->Base(); i < sel->Base() + sel->Numero(); i++)
    if (sel->Existe(i)) copia.push_back(&(*sel)[i]);
  int repetido = 0;
  for (TElementoGPS* e : copia) {
    const int t = int(e->Tipo_Obj());
    if (t != tipo1 && t != tipo2) continue;
    visor_->Elimina_Objeto(e, repetido, false);
    if (repeticion) repetido = 1;
  }
  sel->Vacia();
}

void TFrame_2D::PopupSelectEliminarWaypointsClick() { EliminaSeleccionados(togBaliza, togBaliza, true); }

void TFrame_2D::PopupSelectEliminarPoligClick() { EliminaSeleccionados(togPolilinea, togPolilinea, false); }

void TFrame_2D::PopupSelectCerrarTracksClick() {
  TElementoGPSMultipleProps* sel = SeleccionMultiple();
  if (!sel || !visor_) return;
  // Closing changes the selection: it is moved out first.
  VectorP<TElementoGPS> fuera(16, 16, false);
  sel->Swap(fuera);
  for (int i = fuera.Base(); i < fuera.Base() + fuera.Numero(); i++)
    if (fuera.Existe(i) && fuera[i].Tipo_Obj() == togTrack) visor_->Click_Command_Popup_Vuelos_Cerrar(&fuera[i]);
}

bool TFrame_2D::EsquinasSelect(TPuntoCoord& arribaIzq, TPuntoCoord& abajoDer) const {
  if (!vista_) return false;
  try {
    return vista_->cvar_inv(TPointIG(rectSelect_.left, rectSelect_.top), arribaIzq) &&
           vista_->cvar_inv(TPointIG(rectSelect_.right, rectSelect_.bottom), abajoDer);
  } catch (...) {
    return false;
  }
}

void TFrame_2D::PupupSelectBuscarMapaRectListaClick() {
  TPuntoCoord a, b;
  if (!visor_ || !EsquinasSelect(a, b)) return;
  TRectCoord r(a, b);
  visor_->Click_Comand_Popup_Vistas_Buscar(TComandasVornalis(152), nullptr, &r);
}

bool TFrame_2D::RectCoordSelect(TRectCoord& rect) const {
  TPuntoCoord a, b;
  if (!EsquinasSelect(a, b)) return false;
  rect = TRectCoord(a, b);
  return rect.lleno;
}

void TFrame_2D::AvisoNoDisponible(const char* que) {
  DString texto("Not available yet: ");
  texto << que;
  if (visor_) visor_->MessageBoxGPS(texto.c_str(), "Vornalis", TElemsIO::kMB_OK | TElemsIO::kMB_ICONINFORMATION);
}

// The points the rectangle covered are the track's selected points.
std::vector<int> TFrame_2D::PuntosEnRectSelect(TElementoGPS& track) const {
  std::vector<int> puntos;
  const auto* pt = dynamic_cast<const TPuntosTrack*>(&track);
  if (!pt || !vista_) return puntos;
  const TRectIG r(TPointIG(rectSelect_.left, rectSelect_.top), TPointIG(rectSelect_.right, rectSelect_.bottom));
  for (int i = 0, n = pt->NumPuntosTrack(); i < n; i++) {
    TPointIG p;
    if (vista_->cvar(pt->PosicionPuntoTrack(i), p) && r.left <= p.x && p.x <= r.right && r.top <= p.y &&
        p.y <= r.bottom)
      puntos.push_back(i);
  }
  return puntos;
}

void TFrame_2D::PupupSelectCrearSubtrackClick() {
  TElementoGPSMultipleProps* sel = SeleccionMultiple();
  if (!sel || !visor_) return;
  TElementoGPS* track = nullptr;
  for (int i = sel->Base(); i < sel->Base() + sel->Numero(); i++) {
    if (!sel->Existe(i) || (*sel)[i].Tipo_Obj() != togTrack) continue;
    // Two tracks make the interval ambiguous.
    if (track) return;
    track = &(*sel)[i];
  }
  if (!track) return;
  const std::vector<int> puntos = PuntosEnRectSelect(*track);
  if (puntos.empty()) return;
  if (!visor_->Subtrack_Puntos(*track, puntos.front(), puntos.back())) {
    AvisoNoDisponible(Texto_Idioma("Menu", 126));
    return;
  }
  visor_->InvalidateAll(nullptr);
}

void TFrame_2D::PupupSelectEliminarPuntosClick() {
  TElementoGPSMultipleProps* sel = SeleccionMultiple();
  if (!sel || !visor_) return;
  VectorP<TElementoGPS> fuera(16, 16, false);
  sel->Swap(fuera);
  for (int i = fuera.Base(); i < fuera.Base() + fuera.Numero(); i++) {
    if (!fuera.Existe(i) || fuera[i].Tipo_Obj() != togTrack) continue;
    TElementoGPS& track = fuera[i];
    // A refused signed track ends it all, unrepainted.
    if (!track.Pregunta_Firma_Editable(false)) return;
    const std::vector<int> puntos = PuntosEnRectSelect(track);
    if (puntos.empty()) continue;
    if (!visor_->Elimina_Puntos(track, puntos)) {
      AvisoNoDisponible(Texto_Idioma("Menu", 128));
      return;
    }
  }
  visor_->InvalidateAll(nullptr);
}

void TFrame_2D::PopupSelectGuardarCjtoBalizasClick() {
  TElementoGPSMultipleProps* sel = SeleccionMultiple();
  if (!sel || !visor_) return;
  std::vector<TElementoGPS*> balizas;
  for (int i = sel->Base(); i < sel->Base() + sel->Numero(); i++)
    if (sel->Existe(i) && (*sel)[i].Tipo_Obj() == togBaliza) balizas.push_back(&(*sel)[i]);
  sel->Vacia();
  if (balizas.empty()) return;
  Anula_ZoomPan();
  if (!visor_->Guarda_Balizas_Como(balizas)) {
    AvisoNoDisponible(Texto_Idioma("Menu", 130));
    return;
  }
  visor_->Modificado_Objetos(false, nullptr, 0);
}

void TFrame_2D::PopupSelectBuscarMapaRectClick() {
  TPuntoCoord a, b;
  if (!visor_ || !EsquinasSelect(a, b)) return;
  if (!visor_->Cambio_de_Plano2(a, b)) AvisoNoDisponible(Texto_Idioma("Menu", 46));
}

void TFrame_2D::PopupSelectCrearSubMapaClick() {
  if (visor_ && !visor_->CrearSubmapaSelect(false)) AvisoNoDisponible(Texto_Idioma("Mapas", 144));
}

void TFrame_2D::PopupSelectCreaSubMapaPDAClick() {
  if (visor_ && !visor_->CrearSubmapaSelect(true)) AvisoNoDisponible(Texto_Idioma("VornaPocketComm", 3));
}

void TFrame_2D::PopupSelectCreaSubDEMClick() {
  TRectCoord r;
  if (!visor_ || !RectCoordSelect(r)) return;
  TRectCoordi ri;
  ri.Importa_RectCoord(r);
  if (!visor_->CrearSubDEMSelect(ri)) AvisoNoDisponible(Texto_Idioma("Relieves", 136));
}

void TFrame_2D::PopupSelectFixDemHolesClick() {
  TRectCoord r;
  if (!visor_ || !RectCoordSelect(r)) return;
  if (!visor_->FixDemHolesRect(r)) AvisoNoDisponible("Fix Dem Holes");
}

void TFrame_2D::PopupSelectImprimirClick() {
  TRectCoord r;
  if (!visor_ || !RectCoordSelect(r)) return;
  if (!visor_->Imprimir_Rect(r)) AvisoNoDisponible(Texto_Idioma("Menu", 153));
}

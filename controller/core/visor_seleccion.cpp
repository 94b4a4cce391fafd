// The element roles of the controller: selected, pointed, hinted, zoomed and
// edited, and what a change of each tells the views.

#include <vector>

#include "controller/core/visor.h"
#include "foundation/runtime/locks.h"
#include "model/commands/multisel/multipleprops.h"
#include "model/tree/datosvornalis.h"

TElementoGPSMultipleProps* TVisor_Vornalis_Comun::GetSeleccionMultiple() {
  return datos_ ? datos_->Seleccion_Multiple() : nullptr;
}

TElementoGPS* TVisor_Vornalis_Comun::GetObjetoSeleccionado() const {
  return datos_ ? datos_->Objeto_Seleccionado() : seleccionadoSinDoc_;
}

TElementoGPS* TVisor_Vornalis_Comun::GetObjetoEditando() const {
  return datos_ ? datos_->Objeto_Editando() : editandoSinDoc_;
}

void TVisor_Vornalis_Comun::SetObjetoEditando(TElementoGPS* e) {
  if (datos_)
    datos_->Set_Objeto_Editando(e);
  else
    editandoSinDoc_ = e;
}

void TVisor_Vornalis_Comun::SetObjetoSeleccionado(TElementoGPS* e, int64_t sub, bool notifica) {
  // A selection that a selection's notification asks for is dropped.
  if (seleccionando_) return;
  TNoReentrar guarda(seleccionando_);
  if (datos_) e = datos_->Seleccion_En_Edicion(e);
  if (e == (datos_ ? datos_->Objeto_Seleccionado() : seleccionadoSinDoc_) && sub == subSeleccionado_) return;
  if (datos_)
    datos_->Set_Objeto_Seleccionado(e);
  else
    seleccionadoSinDoc_ = e;
  if (e) tipoSeleccionado_ = e->Tipo_Obj();
  senyalado_.e = nullptr;
  subSeleccionado_ = sub;
  if (datos_) datos_->Selecciona_En_Edicion(e, sub);
  TElementoGPSMultipleProps* multi = GetSeleccionMultiple();
  if (multi && e != multi) multi->Vacia();
  if (notifica) {
    Evento_Objeto_Seleccionado();
    Invalidate(nullptr);
  }
}

void TVisor_Vornalis_Comun::SetObjetosSeleccionados(VectorP<TElementoGPS>& lista) {
  std::vector<TElementoGPS*> sel;
  for (int i = lista.Base(); i < lista.Base() + lista.Numero(); ++i)
    if (lista.Existe(i)) sel.push_back(&lista[i]);
  // A descendant of an element before it goes with that element.
  for (size_t i = sel.size(); i-- > 1;) {
    for (size_t j = 0; j < i; ++j) {
      if (sel[i]->EsDescendienteDe(*sel[j])) {
        sel.erase(sel.begin() + static_cast<std::ptrdiff_t>(i));
        break;
      }
    }
  }
  if (sel.empty()) return;
  TElementoGPSMultipleProps* multi = GetSeleccionMultiple();
  if (sel.size() == 1) {
    if (multi) multi->Vacia();
    SetObjetoSeleccionado(sel[0], -1, true);
    return;
  }
  if (!multi) {
    // Without a document to hold several, the first one stands for them.
    SetObjetoSeleccionado(sel[0], -1, true);
    return;
  }
  bool iguales = multi->Numero() == static_cast<int>(sel.size());
  for (size_t k = 0; iguales && k < sel.size(); ++k) {
    const int i = multi->Base() + static_cast<int>(k);
    iguales = multi->Existe(i) && &(*multi)[i] == sel[k];
  }
  if (iguales) return;
  multi->Vacia();
  for (TElementoGPS* e : sel) multi->Anyade(*e);
  if (multi->Numero() > 0) {
    ObjetoSeleccionado = multi;
    Evento_Objeto_Seleccionado();
  }
}

bool TVisor_Vornalis_Comun::CambiaRol(TRolObjeto& rol, TElementoGPS* e, int64_t sub, int64_t mantiene) {
  const int64_t efectivo = sub == mantiene ? rol.sub : sub;
  if (e == rol.e && efectivo == rol.sub) return false;
  rol.e = e;
  if (e) rol.tipo = e->Tipo_Obj();
  rol.sub = efectivo;
  return true;
}

void TVisor_Vornalis_Comun::SetObjetoSenyalado(TElementoGPS* e, int64_t sub) {
  if (!CambiaRol(senyalado_, e, sub, kMantieneSubSenyalado)) return;
  Cambia_Objeto_Senyalado();
  Invalidate(nullptr);
}

void TVisor_Vornalis_Comun::SetObjetoHinteado(TElementoGPS* e, int64_t sub) {
  if (CambiaRol(hinteado_, e, sub, kMantieneSubHint)) Cambia_Objeto_Hinteado();
}

void TVisor_Vornalis_Comun::SetObjetoZoomeado(TElementoGPS* e, int64_t sub) {
  if (CambiaRol(zoomeado_, e, sub, kMantieneSubHint)) Cambia_Objeto_Zoomeado();
}

// ---- Desktop controller ----

TElementoGPS* TVisor_Vornalis::GetObjetoSeleccionado() const {
  TElementoGPSMultipleProps* multi = GetDatos() ? GetDatos()->Seleccion_Multiple() : nullptr;
  if (multi && multi->Numero() >= 2) return multi;
  return TVisor_Vornalis_Comun::GetObjetoSeleccionado();
}

int64_t TVisor_Vornalis::GetSubNObjetoSeleccionado() const {
  int64_t punto = -1;
  if (GetDatos() && GetDatos()->Punto_En_Edicion(punto)) return punto;
  return TVisor_Vornalis_Comun::GetSubNObjetoSeleccionado();
}

void TVisor_Vornalis::Cambia_Objeto_Seleccionado() {
  if (hooksForm_.cambiaObjetoSeleccionado) hooksForm_.cambiaObjetoSeleccionado(hooksForm_.owner);
  TElementoGPS* e = GetObjetoSeleccionado();
  if (GetEstado() == ewmEditTrack && e && e->Tipo_Obj() == togTrack && GetDatos()) {
    GetDatos()->Edita_Track(e);
    Invalidate(nullptr);
  }
}

void TVisor_Vornalis::Cambia_Objeto_Senyalado() {
  if (hooksForm_.cambiaObjetoSenyalado) hooksForm_.cambiaObjetoSenyalado(hooksForm_.owner);
}

void TVisor_Vornalis::Actu_Botones_Configurables() {
  if (hooksForm_.actuBotonesConfigurables) hooksForm_.actuBotonesConfigurables(hooksForm_.owner);
}

void TVisor_Vornaliswin::Evento_Objeto_Seleccionado() {
  Invalidate(nullptr);
  Cambia_Objeto_Seleccionado();
}

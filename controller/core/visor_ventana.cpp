// The controller's way to the main window: frames, the play timer and
// questions about frames go through the hooks the window installed.

#include "controller/core/visor.h"

#include "foundation/runtime/tickcount.h"
#include "model/tree/datosvornalis.h"
#include "model/tree/garbage.h"

bool TVisor_Vornalis::Muestra_Propiedades(TElementoGPS* e, TParamsShowFrame& params) {
  return ventanaPpal_.muestraPropiedades && ventanaPpal_.muestraPropiedades(ventanaPpal_.form, e, params);
}

bool TVisor_Vornalis::Muestra_Propiedades(TElementoGPS* e, bool mostrar, TEnumCampo campo, bool tambienOculto,
                                          const char* texto, TFuncEvent*, int n) {
  TParamsShowFrame params;
  params.campo = campo;
  params.mostrar = tambienOculto ? 2 : (mostrar ? 1 : 0);
  params.texto = texto ? texto : "";
  params.numero = n;
  return Muestra_Propiedades(e, params);
}

void TVisor_Vornalis::Muestra_Propiedades(TElementoGPS* e) {
  TParamsShowFrame params;
  Muestra_Propiedades(e, params);
}

bool TVisor_Vornalis::Muestra_Frame(TFrameFlotante* frame) {
  return ventanaPpal_.muestraFrame && ventanaPpal_.muestraFrame(ventanaPpal_.form, frame);
}

bool TVisor_Vornalis::Muestra_Libro_Vuelo() {
  return ventanaPpal_.muestraLibro && ventanaPpal_.muestraLibro(ventanaPpal_.form);
}

bool TVisor_Vornalis::Muestra_Frame_Fotos(TElementoGPS* e) {
  return ventanaPpal_.muestraFrameFotos && ventanaPpal_.muestraFrameFotos(ventanaPpal_.form, e);
}

void TVisor_Vornalis::Muestra_SimuladorOnRoad(TElementoGPS* e, bool flag) {
  if (ventanaPpal_.muestraSimuladorOnRoad) ventanaPpal_.muestraSimuladorOnRoad(ventanaPpal_.form, e, flag);
}

void TVisor_Vornalis::Muestra_SimuladorVuelo3D() {
  if (ventanaPpal_.muestraSimVuelo) ventanaPpal_.muestraSimVuelo(ventanaPpal_.form);
}

void TVisor_Vornalis::Muestra_Visor_Campos() {
  if (ventanaPpal_.muestraVisorCampos) ventanaPpal_.muestraVisorCampos(ventanaPpal_.form);
}

void TVisor_Vornalis::Set_Modo_Calibracion(bool on, TElementoGPS* mapa, bool flag) {
  if (ventanaPpal_.setModoCalibracion) ventanaPpal_.setModoCalibracion(ventanaPpal_.form, on, mapa, flag);
}

bool TVisor_Vornalis::Actu_Favoritos(bool menus, bool toolbar) {
  if (!ventanaPpal_.actuFavoritos) return toolbar;
  return ventanaPpal_.actuFavoritos(ventanaPpal_.form, menus, toolbar);
}

void* TVisor_Vornalis::isFrameOn(TComandasVornalis comanda, TElementoGPS* e) const {
  return isFrameOn(comanda, nullptr, e);
}

void* TVisor_Vornalis::isFrameOn(TComandasVornalis comanda, TFrameFlotante* frame, TElementoGPS* e) const {
  return ventanaPpal_.isFrameOn ? ventanaPpal_.isFrameOn(ventanaPpal_.form, comanda, frame, e) : nullptr;
}

bool TVisor_Vornalis::isFramePropsVisibible() const {
  return ventanaPpal_.isFramePropsVisible && ventanaPpal_.isFramePropsVisible(ventanaPpal_.form);
}

bool TVisor_Vornalis::StartTimerPlay(bool start) {
  if (!ventanaPpal_.startTimerPlay) return false;
  if (!HayTimerPlayOn()) inicioPlayMs_ = GetTickCountAdvD();
  return ventanaPpal_.startTimerPlay(ventanaPpal_.form, start);
}

bool TVisor_Vornalis::HayTimerPlayOn() const {
  return ventanaPpal_.hayTimerPlayOn && ventanaPpal_.hayTimerPlayOn(ventanaPpal_.form);
}

void TVisor_Vornalis::peSetSelectedDelay(void* e) {
  auto* elem = static_cast<TElementoGPS*>(e);
  // The element may have gone while the step waited.
  if (elem && !Verifica_Objeto(elem, -1)) return;
  if (TDatos_Vornalis* d = GetDatos()) d->Set_Objeto_Seleccionado(nullptr);
  SetObjetoSeleccionado(elem, -1, true);
}

void TVisor_Vornalis::OnTimerBeat() {
  if (TGarbage_TElementoGPS* g = ServiciosBorrado().garbage) g->TimerBeat();
  if (repintarVista) {
    repintarVista = false;
    Invalidate(nullptr);
  }
}

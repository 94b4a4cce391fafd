// Small commands the dispatchers call, callbacks handed to slow tasks and
// dialogs, and a few accessors of the controller.
#include "controller/core/estadoentorno.h"
#include "controller/core/visor.h"
#include "controller/core/visor_registros.h"
#include "controller/core/visor_servicios_ui.h"
#include "foundation/files/nom_fitx.h"
#include "foundation/runtime/logfile.h"
#include "model/config/config.h"
#include "model/tree/nuvolfiledata.h"

void TVisor_Vornalis_Comun::Click_Command_Audio_Click_General() {
  TStringNomFitx f;
  f.Set_Path_Exe();
  f.cd("symbols", false);
  f.cd("sounds", false);
  f.Set_nom_fitx_ext("Alarm2.wav");
  const TServiciosVisorUI& s = Servicios_Visor_UI();
  if (s.ejecutaWAV) s.ejecutaWAV(f.c_str(), 0);
  else Manejador_No_Disponible("TAudio::Ejecuta_WAV");
}

void TVisor_Vornalis_Comun::Click_Command_Debug_ModoLocal() {
  if (!Config) return;
  Config->Modo_Local = int(Config->Modo_Local) == 0 ? 32 : 0;
  Actu_Checks_Global(false);
  Modificado_Objetos(false, nullptr, 0);
}

void TVisor_Vornalis_Comun::Click_Command_Popup_Vistas_CancelAnchor() {
  const TServiciosVisorUI& s = Servicios_Visor_UI();
  if (Entorno().Flota_EsActivo()) {
    if (s.camaraARivezoRud) s.camaraARivezoRud(true);
  } else if (s.quitaAnclaje) {
    s.quitaAnclaje();
  }
  InvalidateAll(nullptr);
}

void TVisor_Vornalis_Comun::Click_Command_RivezoRud_Send_Point_Server() {
  const TServiciosVisorUI& s = Servicios_Visor_UI();
  if (s.enviaMiPosicion) s.enviaMiPosicion();
}

int TVisor_Vornalis_Comun::Muestra_Lista(TElementoGPS* e, void*, const char* titulo, int kind, int, int flags,
                                         TFuncEvent* callback, void*) {
  if (!funcMuestraLista_) return 0;
  if (flags == -1) flags = kind == 2 ? 136 : 131;
  funcMuestraLista_(funcMuestraListaCtx_, e, flags | 0x2000, nullptr, 2, titulo, callback);
  return 1;
}

void TVisor_Vornalis_Comun::AddVersionUrl(DString& url) {
  const TServiciosVisorUI& s = Servicios_Visor_UI();
  url += "&iphoneproduct=";
  if (s.bundleName) url += s.bundleName();
}

void TVisor_Vornalis_Comun::fNuvol_Sync_Element(TParamsFuncEvent& params) {
  auto* d = static_cast<TDatosNuvolSync*>(params.arg);
  if (!d || !d->elemento) return;
  TNuvolFileData datos;
  if (!d->elemento->GetNuvol(datos, true)) return;
  const TServiciosVisorUI& s = Servicios_Visor_UI();
  if (!s.syncNuvol) return;
  if (s.syncNuvol(datos, d->modo, d->monitor, d->estado)) d->resultado = true;
}

void TVisor_Vornalis_Comun::fOnOpenFile(TParamsFuncEvent& params) {
  const char* nombre = nullptr;
  if (params.event && !params.event->text1.IsEmpty()) nombre = params.event->text1.c_str();
  else nombre = static_cast<const char*>(params.arg);
  if (!nombre || !*nombre) return;
  const TServiciosVisorUI& s = Servicios_Visor_UI();
  if (!s.abreArchivo) {
    Manejador_No_Disponible("Abre_Archivo");
    return;
  }
  TElementoGPS* e = s.abreArchivo(nombre);
  if (params.event) params.event->user2 = e;
}

void TVisor_Vornalis_Comun::OnCommandEndLoginPasswordInputBox(TParamsFuncEvent&) {
  if (IsMyKeltraLoggedIn(true)) {
    Click_Command_Popup_Archivo_nuvol_StartOruAmazon(true);
    return;
  }
  if (Config) Config->Oru_Amazon = false;
  LogC("Config.ORU_Amazon = false TVisor_Vornalis_Comun::OnCommandEndLoginPasswordInputBox\t");
  Datos_Modificados(nullptr, EFlgaDatosModificados(0));
}

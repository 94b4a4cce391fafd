// The handlers of the common dispatcher that other subsystems build. Until
// each one lands it logs its name the first time it is asked and does
// nothing else: the dispatcher still counts the command as run.

#include <mutex>
#include <set>
#include <string>

#include "controller/core/visor.h"
#include "foundation/maths/rect_ig.h"
#include "foundation/runtime/logfile.h"
#include "foundation/text/dstring.h"
#include "foundation/text/stringerr.h"
#include "model/commands/comandas/comando.h"

namespace manejadores_comun {

void NoDisponible(const char* nombre) {
  static std::mutex cerrojo;
  static std::set<std::string> avisados;
  const std::lock_guard<std::mutex> lock(cerrojo);
  if (!avisados.insert(nombre).second) return;
  DString texto("Not available yet: ");
  texto += nombre;
  LogC(texto.c_str());
}

}  // namespace manejadores_comun

TPointIG TVisor_Vornalis_Comun::GetCentroZooms() {
  manejadores_comun::NoDisponible("GetCentroZooms");
  return TPointIG{};
}

void TVisor_Vornalis_Comun::SetEscalaPorc(double) { manejadores_comun::NoDisponible("SetEscalaPorc"); }

void TVisor_Vornalis_Comun::Click_Command_Vistas_Zoom_Ventana() { manejadores_comun::NoDisponible("Click_Command_Vistas_Zoom_Ventana"); }

void TVisor_Vornalis_Comun::Click_Command_Vistas_Panning() { manejadores_comun::NoDisponible("Click_Command_Vistas_Panning"); }

void TVisor_Vornalis_Comun::Click_Command_Vistas_Centrar(const char*) { manejadores_comun::NoDisponible("Click_Command_Vistas_Centrar"); }

void TVisor_Vornalis_Comun::Click_Command_Vistas_3D(const char*, bool) { manejadores_comun::NoDisponible("Click_Command_Vistas_3D"); }

void TVisor_Vornalis_Comun::Click_Command_Vistas_Girar() { manejadores_comun::NoDisponible("Click_Command_Vistas_Girar"); }

void TVisor_Vornalis_Comun::Click_Command_Vistas_Zoom_Previo() { manejadores_comun::NoDisponible("Click_Command_Vistas_Zoom_Previo"); }

void TVisor_Vornalis_Comun::Click_Command_Vistas_Vision_Nocturna(const char*) { manejadores_comun::NoDisponible("Click_Command_Vistas_Vision_Nocturna"); }

void TVisor_Vornalis_Comun::Click_Command_Vistas_Cursor_Teclas() { manejadores_comun::NoDisponible("Click_Command_Vistas_Cursor_Teclas"); }

void TVisor_Vornalis_Comun::Click_Command_Vistas_Giro3D_Mouse() { manejadores_comun::NoDisponible("Click_Command_Vistas_Giro3D_Mouse"); }

void TVisor_Vornalis_Comun::Click_Command_Vistas_GIROS(TComandasVornalis, int) { manejadores_comun::NoDisponible("Click_Command_Vistas_GIROS"); }

void TVisor_Vornalis_Comun::Click_Command_Popup_Vistas_CancelAnchor() { manejadores_comun::NoDisponible("Click_Command_Popup_Vistas_CancelAnchor"); }

void TVisor_Vornalis_Comun::Click_Command_Vistas_Refresh_Vision_Nocturna() { manejadores_comun::NoDisponible("Click_Command_Vistas_Refresh_Vision_Nocturna"); }

void TVisor_Vornalis_Comun::Click_Command_Vistas_Test_Rasterizer() { manejadores_comun::NoDisponible("Click_Command_Vistas_Test_Rasterizer"); }

void TVisor_Vornalis_Comun::Click_Command_Vistas3D_Vista_Doble(const char*) { manejadores_comun::NoDisponible("Click_Command_Vistas3D_Vista_Doble"); }

void TVisor_Vornalis_Comun::Click_Command_Vistas3D_Luces() { manejadores_comun::NoDisponible("Click_Command_Vistas3D_Luces"); }

void TVisor_Vornalis_Comun::Click_Command_Vistas3D_Combo_Tipo_Textura(const char*) { manejadores_comun::NoDisponible("Click_Command_Vistas3D_Combo_Tipo_Textura"); }

void TVisor_Vornalis_Comun::Click_Command_Vistas3D_Barra_EscalaZ(const char*) { manejadores_comun::NoDisponible("Click_Command_Vistas3D_Barra_EscalaZ"); }

void TVisor_Vornalis_Comun::Click_Command_Vistas3D_Guardar_Video(TTrack*, TManagerPlayVideo3D*) { manejadores_comun::NoDisponible("Click_Command_Vistas3D_Guardar_Video"); }

void TVisor_Vornalis_Comun::Click_Command_Vistas_Zoom_porc(const DString&) { manejadores_comun::NoDisponible("Click_Command_Vistas_Zoom_porc"); }

void TVisor_Vornalis_Comun::Click_Command_Vistas_Zoom_mpix(const DString&) { manejadores_comun::NoDisponible("Click_Command_Vistas_Zoom_mpix"); }

void TVisor_Vornalis_Comun::Click_Command_Archivo_RecentFiles_n(int, const char*) { manejadores_comun::NoDisponible("Click_Command_Archivo_RecentFiles_n"); }

void TVisor_Vornalis_Comun::Click_Command_Archivo_ModifConfig(const char*) { manejadores_comun::NoDisponible("Click_Command_Archivo_ModifConfig"); }

void TVisor_Vornalis_Comun::Click_Command_Archivo_Sync_Dropbox() { manejadores_comun::NoDisponible("Click_Command_Archivo_Sync_Dropbox"); }

void TVisor_Vornalis_Comun::Click_Command_Conjunto_Abrir(const char*) { manejadores_comun::NoDisponible("Click_Command_Conjunto_Abrir"); }

void TVisor_Vornalis_Comun::Click_Command_Conjunto_Guardar() { manejadores_comun::NoDisponible("Click_Command_Conjunto_Guardar"); }

void TVisor_Vornalis_Comun::Click_Command_Conjuntos_Crear() { manejadores_comun::NoDisponible("Click_Command_Conjuntos_Crear"); }

void TVisor_Vornalis_Comun::Click_Command_Conjuntos_Cerrar_Todos() { manejadores_comun::NoDisponible("Click_Command_Conjuntos_Cerrar_Todos"); }

void TVisor_Vornalis_Comun::Click_Command_Conjuntos_setThisAsDefault() { manejadores_comun::NoDisponible("Click_Command_Conjuntos_setThisAsDefault"); }

void TVisor_Vornalis_Comun::Click_Command_Popup_Archivo_Activate_ORU_Sync() { manejadores_comun::NoDisponible("Click_Command_Popup_Archivo_Activate_ORU_Sync"); }

void TVisor_Vornalis_Comun::Click_Command_Popup_Archivo_nuvol_StartOruAmazon(bool) { manejadores_comun::NoDisponible("Click_Command_Popup_Archivo_nuvol_StartOruAmazon"); }

void TVisor_Vornalis_Comun::Click_Command_Archivo_ResetDefault_Config() { manejadores_comun::NoDisponible("Click_Command_Archivo_ResetDefault_Config"); }

void TVisor_Vornalis_Comun::Click_Command_Options_Search_tag(const char*) { manejadores_comun::NoDisponible("Click_Command_Options_Search_tag"); }

TElementoGPS* TVisor_Vornalis_Comun::Process_Geocode(const char*) {
  manejadores_comun::NoDisponible("Process_Geocode");
  return nullptr;
}

void TVisor_Vornalis_Comun::Click_Command_Ayuda_Show_Message(const char*) { manejadores_comun::NoDisponible("Click_Command_Ayuda_Show_Message"); }

void TVisor_Vornalis_Comun::Click_Command_Download_Extra_Fonts(const char*) { manejadores_comun::NoDisponible("Click_Command_Download_Extra_Fonts"); }

void TVisor_Vornalis_Comun::Click_Command_Ayuda_ShowDashboard(int, const char*) { manejadores_comun::NoDisponible("Click_Command_Ayuda_ShowDashboard"); }

bool TVisor_Vornalis_Comun::GuardarTodo(bool) {
  manejadores_comun::NoDisponible("GuardarTodo");
  return false;
}

void TVisor_Vornalis_Comun::FileOpenAsk(ETipoArchivo, const char*, const char*) { manejadores_comun::NoDisponible("FileOpenAsk"); }

void TVisor_Vornalis_Comun::ShowError(TStringErr&) { manejadores_comun::NoDisponible("ShowError"); }

bool TVisor_Vornalis_Comun::Show_Dialog_Input(const char*, const char*, DString&, int, const char*, TFuncEvent*, bool, bool) {
  manejadores_comun::NoDisponible("Show_Dialog_Input");
  return false;
}

void TVisor_Vornalis_Comun::Start_Web_Navigator(const char*, bool, bool, int) { manejadores_comun::NoDisponible("Start_Web_Navigator"); }

void TVisor_Vornalis_Comun::Click_Command_Mapas_Abrir(const char*) { manejadores_comun::NoDisponible("Click_Command_Mapas_Abrir"); }

void TVisor_Vornalis_Comun::Cerrar_Todos_Mapas() { manejadores_comun::NoDisponible("Cerrar_Todos_Mapas"); }

void TVisor_Vornalis_Comun::Click_Command_Mapas_Propiedades() { manejadores_comun::NoDisponible("Click_Command_Mapas_Propiedades"); }

void TVisor_Vornalis_Comun::Click_Command_Mapas_Ver_Sobreados_Dem(const char*) { manejadores_comun::NoDisponible("Click_Command_Mapas_Ver_Sobreados_Dem"); }

void TVisor_Vornalis_Comun::Click_Command_Mapas_AbrirMejorPant() { manejadores_comun::NoDisponible("Click_Command_Mapas_AbrirMejorPant"); }

void TVisor_Vornalis_Comun::Click_Command_Mapas_Buscar_Mas_Detallado() { manejadores_comun::NoDisponible("Click_Command_Mapas_Buscar_Mas_Detallado"); }

void TVisor_Vornalis_Comun::Click_Command_Mapas_Buscar_Menos_Detallado() { manejadores_comun::NoDisponible("Click_Command_Mapas_Buscar_Menos_Detallado"); }

void TVisor_Vornalis_Comun::Click_Command_Mapas_Alternar_Mapa() { manejadores_comun::NoDisponible("Click_Command_Mapas_Alternar_Mapa"); }

void TVisor_Vornalis_Comun::Click_Command_Mapas_Transparencia_50() { manejadores_comun::NoDisponible("Click_Command_Mapas_Transparencia_50"); }

void TVisor_Vornalis_Comun::Click_Command_Mapas_Descargador_Demo() { manejadores_comun::NoDisponible("Click_Command_Mapas_Descargador_Demo"); }

void TVisor_Vornalis_Comun::Click_Command_Mapas_Debug_Vaciar_cache_Raster() { manejadores_comun::NoDisponible("Click_Command_Mapas_Debug_Vaciar_cache_Raster"); }

void TVisor_Vornalis_Comun::Click_Command_Mapas_Vaciar_disk_cache_Raster() { manejadores_comun::NoDisponible("Click_Command_Mapas_Vaciar_disk_cache_Raster"); }

void TVisor_Vornalis_Comun::Click_Command_Mapa3D_Abrir() { manejadores_comun::NoDisponible("Click_Command_Mapa3D_Abrir"); }

void TVisor_Vornalis_Comun::Cerrar_Relieves() { manejadores_comun::NoDisponible("Cerrar_Relieves"); }

void TVisor_Vornalis_Comun::Click_Command_Vuelos_Abrir(const char*) { manejadores_comun::NoDisponible("Click_Command_Vuelos_Abrir"); }

void TVisor_Vornalis_Comun::Click_Command_Vuelos_Play() { manejadores_comun::NoDisponible("Click_Command_Vuelos_Play"); }

void TVisor_Vornalis_Comun::Click_Command_Vuelos_Pause() { manejadores_comun::NoDisponible("Click_Command_Vuelos_Pause"); }

void TVisor_Vornalis_Comun::Click_Command_Vuelos_Stop() { manejadores_comun::NoDisponible("Click_Command_Vuelos_Stop"); }

void TVisor_Vornalis_Comun::Click_Command_Vuelos_CerrarTodos() { manejadores_comun::NoDisponible("Click_Command_Vuelos_CerrarTodos"); }

void TVisor_Vornalis_Comun::Click_Command_Vuelos_ColorVariable(const char*) { manejadores_comun::NoDisponible("Click_Command_Vuelos_ColorVariable"); }

void TVisor_Vornalis_Comun::Click_Command_Vuelos_Rew() { manejadores_comun::NoDisponible("Click_Command_Vuelos_Rew"); }

void TVisor_Vornalis_Comun::Click_Command_Vuelos_FF() { manejadores_comun::NoDisponible("Click_Command_Vuelos_FF"); }

void TVisor_Vornalis_Comun::Click_Command_Vuelos_Rew_Previous() { manejadores_comun::NoDisponible("Click_Command_Vuelos_Rew_Previous"); }

void TVisor_Vornalis_Comun::Click_Command_Vuelos_FF_Next() { manejadores_comun::NoDisponible("Click_Command_Vuelos_FF_Next"); }

void TVisor_Vornalis_Comun::Click_Command_Waypoints_Calcular_Alt_Todos() { manejadores_comun::NoDisponible("Click_Command_Waypoints_Calcular_Alt_Todos"); }

void TVisor_Vornalis_Comun::Click_Command_Waypoints_Archivo_Nuevo() { manejadores_comun::NoDisponible("Click_Command_Waypoints_Archivo_Nuevo"); }

void TVisor_Vornalis_Comun::Click_Command_Waypoints_Cerrar_Todos() { manejadores_comun::NoDisponible("Click_Command_Waypoints_Cerrar_Todos"); }

void TVisor_Vornalis_Comun::Click_Command_Rutas_Abrir(const char*) { manejadores_comun::NoDisponible("Click_Command_Rutas_Abrir"); }

void TVisor_Vornalis_Comun::Click_Command_Rutas_CerrarTodas() { manejadores_comun::NoDisponible("Click_Command_Rutas_CerrarTodas"); }

void TVisor_Vornalis_Comun::Click_Command_Comm_Bajar_Track() { manejadores_comun::NoDisponible("Click_Command_Comm_Bajar_Track"); }

void TVisor_Vornalis_Comun::Click_Command_Comm_Bajar_Waypoints() { manejadores_comun::NoDisponible("Click_Command_Comm_Bajar_Waypoints"); }

void TVisor_Vornalis_Comun::Click_Command_Comm_Bajar_Rutas() { manejadores_comun::NoDisponible("Click_Command_Comm_Bajar_Rutas"); }

void TVisor_Vornalis_Comun::Click_Command_Comm_Preguntar_Version() { manejadores_comun::NoDisponible("Click_Command_Comm_Preguntar_Version"); }

void TVisor_Vornalis_Comun::Poner_en_Hora() { manejadores_comun::NoDisponible("Poner_en_Hora"); }

void TVisor_Vornalis_Comun::Click_Command_Comm_Autosearch_GPS() { manejadores_comun::NoDisponible("Click_Command_Comm_Autosearch_GPS"); }

void TVisor_Vornalis_Comun::StartRivezoRud(int, bool) { manejadores_comun::NoDisponible("StartRivezoRud"); }

void TVisor_Vornalis_Comun::StopRivezoRud() { manejadores_comun::NoDisponible("StopRivezoRud"); }

void TVisor_Vornalis_Comun::Click_Command_RivezoRud_Cambiar_Tramo(bool) { manejadores_comun::NoDisponible("Click_Command_RivezoRud_Cambiar_Tramo"); }

TElementoGPS* TVisor_Vornalis_Comun::Click_Command_RivezoRud_Crear_Wpt_Pos_GPS(const char*) {
  manejadores_comun::NoDisponible("Click_Command_RivezoRud_Crear_Wpt_Pos_GPS");
  return nullptr;
}

TElementoGPS* TVisor_Vornalis_Comun::Click_Command_RivezoRud_Crear_PtoRoadbook_Pos_GPS(bool) {
  manejadores_comun::NoDisponible("Click_Command_RivezoRud_Crear_PtoRoadbook_Pos_GPS");
  return nullptr;
}

void TVisor_Vornalis_Comun::Click_Command_RivezoRud_GirarMapa() { manejadores_comun::NoDisponible("Click_Command_RivezoRud_GirarMapa"); }

void TVisor_Vornalis_Comun::Click_Command_RivezoRud_Navegacion_Previa() { manejadores_comun::NoDisponible("Click_Command_RivezoRud_Navegacion_Previa"); }

void TVisor_Vornalis_Comun::Click_Command_RivezoRud_Navegacion_Siguiente() { manejadores_comun::NoDisponible("Click_Command_RivezoRud_Navegacion_Siguiente"); }

void TVisor_Vornalis_Comun::Click_Command_RivezoRud_Recalcula_Corte_DEM() { manejadores_comun::NoDisponible("Click_Command_RivezoRud_Recalcula_Corte_DEM"); }

void TVisor_Vornalis_Comun::Click_Command_RivezoRud_Grabar_Tramo_Extra(TComandasVornalis) { manejadores_comun::NoDisponible("Click_Command_RivezoRud_Grabar_Tramo_Extra"); }

void TVisor_Vornalis_Comun::Click_Command_RivezoRud_Grabar_Puntual(const char*) { manejadores_comun::NoDisponible("Click_Command_RivezoRud_Grabar_Puntual"); }

void TVisor_Vornalis_Comun::Click_Command_RivezoRud_Autozoom() { manejadores_comun::NoDisponible("Click_Command_RivezoRud_Autozoom"); }

void TVisor_Vornalis_Comun::Click_Command_RivezoRud_Goto_Current() { manejadores_comun::NoDisponible("Click_Command_RivezoRud_Goto_Current"); }

bool TVisor_Vornalis_Comun::Click_Command_RivezoRud_Triplog(int, bool) {
  manejadores_comun::NoDisponible("Click_Command_RivezoRud_Triplog");
  return false;
}

void TVisor_Vornalis_Comun::Click_Command_RivezoRud_Restart_Virtual_Partner() { manejadores_comun::NoDisponible("Click_Command_RivezoRud_Restart_Virtual_Partner"); }

void TVisor_Vornalis_Comun::Click_Command_RivezoRud_Cancel_Navigation(bool) { manejadores_comun::NoDisponible("Click_Command_RivezoRud_Cancel_Navigation"); }

void TVisor_Vornalis_Comun::Click_Command_RivezoRud_CenterGPS_Recenter(bool) { manejadores_comun::NoDisponible("Click_Command_RivezoRud_CenterGPS_Recenter"); }

void TVisor_Vornalis_Comun::Click_Command_RivezoRud_Repite_Sonido_Maniobra() { manejadores_comun::NoDisponible("Click_Command_RivezoRud_Repite_Sonido_Maniobra"); }

void TVisor_Vornalis_Comun::Click_Command_RivezoRud_Crear_Wpt_Pos_GPS_RecSound() { manejadores_comun::NoDisponible("Click_Command_RivezoRud_Crear_Wpt_Pos_GPS_RecSound"); }

void TVisor_Vornalis_Comun::Click_Command_RivezoRud_TMC_Avoid_Events() { manejadores_comun::NoDisponible("Click_Command_RivezoRud_TMC_Avoid_Events"); }

void TVisor_Vornalis_Comun::Click_Command_RivezoRud_Debug_Save() { manejadores_comun::NoDisponible("Click_Command_RivezoRud_Debug_Save"); }

void TVisor_Vornalis_Comun::Click_Command_RivezoRud_ZoomTo_xxx(TCommandVornalisadv&) { manejadores_comun::NoDisponible("Click_Command_RivezoRud_ZoomTo_xxx"); }

void TVisor_Vornalis_Comun::Click_Command_RivezoRud_Send_Point_Server() { manejadores_comun::NoDisponible("Click_Command_RivezoRud_Send_Point_Server"); }

void TVisor_Vornalis_Comun::Click_Command_Friends_Add() { manejadores_comun::NoDisponible("Click_Command_Friends_Add"); }

void TVisor_Vornalis_Comun::Click_Command_Friends_Register(int) { manejadores_comun::NoDisponible("Click_Command_Friends_Register"); }

void TVisor_Vornalis_Comun::Click_Command_Friends_Config() { manejadores_comun::NoDisponible("Click_Command_Friends_Config"); }

void TVisor_Vornalis_Comun::Click_Command_Friends_Unregister(const char*) { manejadores_comun::NoDisponible("Click_Command_Friends_Unregister"); }

void TVisor_Vornalis_Comun::Click_Command_Friends_Send_SMS_to_all() { manejadores_comun::NoDisponible("Click_Command_Friends_Send_SMS_to_all"); }

void TVisor_Vornalis_Comun::Click_Command_Friends_Actividad() { manejadores_comun::NoDisponible("Click_Command_Friends_Actividad"); }

void TVisor_Vornalis_Comun::Click_Command_Facebook_Page(const char*, TFuncEvent*) { manejadores_comun::NoDisponible("Click_Command_Facebook_Page"); }

void TVisor_Vornalis_Comun::Click_Command_Facebook_Login(bool, bool, TFuncEvent&) { manejadores_comun::NoDisponible("Click_Command_Facebook_Login"); }

void TVisor_Vornalis_Comun::Click_Command_Facebook_ScreenshotWall(TDibIG*) { manejadores_comun::NoDisponible("Click_Command_Facebook_ScreenshotWall"); }

void TVisor_Vornalis_Comun::Click_Command_Facebook_Places() { manejadores_comun::NoDisponible("Click_Command_Facebook_Places"); }

void TVisor_Vornalis_Comun::Click_Command_Audio_Click_General() { manejadores_comun::NoDisponible("Click_Command_Audio_Click_General"); }

void TVisor_Vornalis_Comun::Click_Command_Debug_ModoLocal() { manejadores_comun::NoDisponible("Click_Command_Debug_ModoLocal"); }

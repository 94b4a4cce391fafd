// The handlers of the common dispatcher that other subsystems build. Until
// each one lands it logs its name the first time it is asked and does
// nothing else: the dispatcher still counts the command as run.

#include "controller/core/visor.h"
#include "foundation/maths/rect_ig.h"
#include "foundation/text/dstring.h"
#include "foundation/text/stringerr.h"
#include "model/commands/comandas/comando.h"

TPointIG TVisor_Vornalis_Comun::GetCentroZooms() {
  Manejador_No_Disponible("GetCentroZooms");
  return TPointIG{};
}

void TVisor_Vornalis_Comun::SetEscalaPorc(double) { Manejador_No_Disponible("SetEscalaPorc"); }

void TVisor_Vornalis_Comun::Click_Command_Vistas_Zoom_Ventana() { Manejador_No_Disponible("Click_Command_Vistas_Zoom_Ventana"); }

void TVisor_Vornalis_Comun::Click_Command_Vistas_Panning() { Manejador_No_Disponible("Click_Command_Vistas_Panning"); }

void TVisor_Vornalis_Comun::Click_Command_Vistas_Centrar(const char*) { Manejador_No_Disponible("Click_Command_Vistas_Centrar"); }

void TVisor_Vornalis_Comun::Click_Command_Vistas_3D(const char*, bool) { Manejador_No_Disponible("Click_Command_Vistas_3D"); }

void TVisor_Vornalis_Comun::Click_Command_Vistas_Girar() { Manejador_No_Disponible("Click_Command_Vistas_Girar"); }

void TVisor_Vornalis_Comun::Click_Command_Vistas_Zoom_Previo() { Manejador_No_Disponible("Click_Command_Vistas_Zoom_Previo"); }

void TVisor_Vornalis_Comun::Click_Command_Vistas_Vision_Nocturna(const char*) { Manejador_No_Disponible("Click_Command_Vistas_Vision_Nocturna"); }

void TVisor_Vornalis_Comun::Click_Command_Vistas_Cursor_Teclas() { Manejador_No_Disponible("Click_Command_Vistas_Cursor_Teclas"); }

void TVisor_Vornalis_Comun::Click_Command_Vistas_Giro3D_Mouse() { Manejador_No_Disponible("Click_Command_Vistas_Giro3D_Mouse"); }

void TVisor_Vornalis_Comun::Click_Command_Vistas_GIROS(TComandasVornalis, int) { Manejador_No_Disponible("Click_Command_Vistas_GIROS"); }


void TVisor_Vornalis_Comun::Click_Command_Vistas_Refresh_Vision_Nocturna() { Manejador_No_Disponible("Click_Command_Vistas_Refresh_Vision_Nocturna"); }

void TVisor_Vornalis_Comun::Click_Command_Vistas_Test_Rasterizer() { Manejador_No_Disponible("Click_Command_Vistas_Test_Rasterizer"); }

void TVisor_Vornalis_Comun::Click_Command_Vistas3D_Vista_Doble(const char*) { Manejador_No_Disponible("Click_Command_Vistas3D_Vista_Doble"); }

void TVisor_Vornalis_Comun::Click_Command_Vistas3D_Luces() { Manejador_No_Disponible("Click_Command_Vistas3D_Luces"); }

void TVisor_Vornalis_Comun::Click_Command_Vistas3D_Combo_Tipo_Textura(const char*) { Manejador_No_Disponible("Click_Command_Vistas3D_Combo_Tipo_Textura"); }

void TVisor_Vornalis_Comun::Click_Command_Vistas3D_Barra_EscalaZ(const char*) { Manejador_No_Disponible("Click_Command_Vistas3D_Barra_EscalaZ"); }

void TVisor_Vornalis_Comun::Click_Command_Vistas3D_Guardar_Video(TTrack*, TManagerPlayVideo3D*) { Manejador_No_Disponible("Click_Command_Vistas3D_Guardar_Video"); }

void TVisor_Vornalis_Comun::Click_Command_Vistas_Zoom_porc(const DString&) { Manejador_No_Disponible("Click_Command_Vistas_Zoom_porc"); }

void TVisor_Vornalis_Comun::Click_Command_Vistas_Zoom_mpix(const DString&) { Manejador_No_Disponible("Click_Command_Vistas_Zoom_mpix"); }

void TVisor_Vornalis_Comun::Click_Command_Archivo_RecentFiles_n(int, const char*) { Manejador_No_Disponible("Click_Command_Archivo_RecentFiles_n"); }

void TVisor_Vornalis_Comun::Click_Command_Archivo_ModifConfig(const char*) { Manejador_No_Disponible("Click_Command_Archivo_ModifConfig"); }

void TVisor_Vornalis_Comun::Click_Command_Archivo_Sync_Dropbox() { Manejador_No_Disponible("Click_Command_Archivo_Sync_Dropbox"); }

void TVisor_Vornalis_Comun::Click_Command_Conjunto_Abrir(const char*) { Manejador_No_Disponible("Click_Command_Conjunto_Abrir"); }

void TVisor_Vornalis_Comun::Click_Command_Conjunto_Guardar() { Manejador_No_Disponible("Click_Command_Conjunto_Guardar"); }

void TVisor_Vornalis_Comun::Click_Command_Conjuntos_Crear() { Manejador_No_Disponible("Click_Command_Conjuntos_Crear"); }

void TVisor_Vornalis_Comun::Click_Command_Conjuntos_Cerrar_Todos() { Manejador_No_Disponible("Click_Command_Conjuntos_Cerrar_Todos"); }

void TVisor_Vornalis_Comun::Click_Command_Conjuntos_setThisAsDefault() { Manejador_No_Disponible("Click_Command_Conjuntos_setThisAsDefault"); }

void TVisor_Vornalis_Comun::Click_Command_Popup_Archivo_Activate_ORU_Sync() { Manejador_No_Disponible("Click_Command_Popup_Archivo_Activate_ORU_Sync"); }

void TVisor_Vornalis_Comun::Click_Command_Popup_Archivo_nuvol_StartOruAmazon(bool) { Manejador_No_Disponible("Click_Command_Popup_Archivo_nuvol_StartOruAmazon"); }

void TVisor_Vornalis_Comun::Click_Command_Archivo_ResetDefault_Config() { Manejador_No_Disponible("Click_Command_Archivo_ResetDefault_Config"); }

void TVisor_Vornalis_Comun::Click_Command_Options_Search_tag(const char*) { Manejador_No_Disponible("Click_Command_Options_Search_tag"); }

TElementoGPS* TVisor_Vornalis_Comun::Process_Geocode(const char*) {
  Manejador_No_Disponible("Process_Geocode");
  return nullptr;
}

void TVisor_Vornalis_Comun::Click_Command_Ayuda_Show_Message(const char*) { Manejador_No_Disponible("Click_Command_Ayuda_Show_Message"); }

void TVisor_Vornalis_Comun::Click_Command_Download_Extra_Fonts(const char*) { Manejador_No_Disponible("Click_Command_Download_Extra_Fonts"); }

void TVisor_Vornalis_Comun::Click_Command_Ayuda_ShowDashboard(int, const char*) { Manejador_No_Disponible("Click_Command_Ayuda_ShowDashboard"); }

bool TVisor_Vornalis_Comun::GuardarTodo(bool) {
  Manejador_No_Disponible("GuardarTodo");
  return false;
}

void TVisor_Vornalis_Comun::FileOpenAsk(ETipoArchivo, const char*, const char*) { Manejador_No_Disponible("FileOpenAsk"); }

void TVisor_Vornalis_Comun::ShowError(TStringErr&) { Manejador_No_Disponible("ShowError"); }

bool TVisor_Vornalis_Comun::Show_Dialog_Input(const char*, const char*, DString&, int, const char*, TFuncEvent*, bool, bool) {
  Manejador_No_Disponible("Show_Dialog_Input");
  return false;
}

void TVisor_Vornalis_Comun::Start_Web_Navigator(const char*, bool, bool, int) { Manejador_No_Disponible("Start_Web_Navigator"); }

void TVisor_Vornalis_Comun::Click_Command_Mapas_Abrir(const char*) { Manejador_No_Disponible("Click_Command_Mapas_Abrir"); }

void TVisor_Vornalis_Comun::Cerrar_Todos_Mapas() { Manejador_No_Disponible("Cerrar_Todos_Mapas"); }

void TVisor_Vornalis_Comun::Click_Command_Mapas_Propiedades() { Manejador_No_Disponible("Click_Command_Mapas_Propiedades"); }

void TVisor_Vornalis_Comun::Click_Command_Mapas_Ver_Sobreados_Dem(const char*) { Manejador_No_Disponible("Click_Command_Mapas_Ver_Sobreados_Dem"); }

void TVisor_Vornalis_Comun::Click_Command_Mapas_AbrirMejorPant() { Manejador_No_Disponible("Click_Command_Mapas_AbrirMejorPant"); }

void TVisor_Vornalis_Comun::Click_Command_Mapas_Buscar_Mas_Detallado() { Manejador_No_Disponible("Click_Command_Mapas_Buscar_Mas_Detallado"); }

void TVisor_Vornalis_Comun::Click_Command_Mapas_Buscar_Menos_Detallado() { Manejador_No_Disponible("Click_Command_Mapas_Buscar_Menos_Detallado"); }

void TVisor_Vornalis_Comun::Click_Command_Mapas_Alternar_Mapa() { Manejador_No_Disponible("Click_Command_Mapas_Alternar_Mapa"); }

void TVisor_Vornalis_Comun::Click_Command_Mapas_Transparencia_50() { Manejador_No_Disponible("Click_Command_Mapas_Transparencia_50"); }

void TVisor_Vornalis_Comun::Click_Command_Mapas_Descargador_Demo() { Manejador_No_Disponible("Click_Command_Mapas_Descargador_Demo"); }

void TVisor_Vornalis_Comun::Click_Command_Mapas_Debug_Vaciar_cache_Raster() { Manejador_No_Disponible("Click_Command_Mapas_Debug_Vaciar_cache_Raster"); }

void TVisor_Vornalis_Comun::Click_Command_Mapas_Vaciar_disk_cache_Raster() { Manejador_No_Disponible("Click_Command_Mapas_Vaciar_disk_cache_Raster"); }

void TVisor_Vornalis_Comun::Click_Command_Mapa3D_Abrir() { Manejador_No_Disponible("Click_Command_Mapa3D_Abrir"); }

void TVisor_Vornalis_Comun::Cerrar_Relieves() { Manejador_No_Disponible("Cerrar_Relieves"); }

void TVisor_Vornalis_Comun::Click_Command_Vuelos_Abrir(const char*) { Manejador_No_Disponible("Click_Command_Vuelos_Abrir"); }

void TVisor_Vornalis_Comun::Click_Command_Vuelos_Play() { Manejador_No_Disponible("Click_Command_Vuelos_Play"); }

void TVisor_Vornalis_Comun::Click_Command_Vuelos_Pause() { Manejador_No_Disponible("Click_Command_Vuelos_Pause"); }

void TVisor_Vornalis_Comun::Click_Command_Vuelos_Stop() { Manejador_No_Disponible("Click_Command_Vuelos_Stop"); }

void TVisor_Vornalis_Comun::Click_Command_Vuelos_CerrarTodos() { Manejador_No_Disponible("Click_Command_Vuelos_CerrarTodos"); }

void TVisor_Vornalis_Comun::Click_Command_Vuelos_ColorVariable(const char*) { Manejador_No_Disponible("Click_Command_Vuelos_ColorVariable"); }

void TVisor_Vornalis_Comun::Click_Command_Vuelos_Rew() { Manejador_No_Disponible("Click_Command_Vuelos_Rew"); }

void TVisor_Vornalis_Comun::Click_Command_Vuelos_FF() { Manejador_No_Disponible("Click_Command_Vuelos_FF"); }

void TVisor_Vornalis_Comun::Click_Command_Vuelos_Rew_Previous() { Manejador_No_Disponible("Click_Command_Vuelos_Rew_Previous"); }

void TVisor_Vornalis_Comun::Click_Command_Vuelos_FF_Next() { Manejador_No_Disponible("Click_Command_Vuelos_FF_Next"); }

void TVisor_Vornalis_Comun::Click_Command_Waypoints_Calcular_Alt_Todos() { Manejador_No_Disponible("Click_Command_Waypoints_Calcular_Alt_Todos"); }

void TVisor_Vornalis_Comun::Click_Command_Waypoints_Archivo_Nuevo() { Manejador_No_Disponible("Click_Command_Waypoints_Archivo_Nuevo"); }

void TVisor_Vornalis_Comun::Click_Command_Waypoints_Cerrar_Todos() { Manejador_No_Disponible("Click_Command_Waypoints_Cerrar_Todos"); }

void TVisor_Vornalis_Comun::Click_Command_Rutas_Abrir(const char*) { Manejador_No_Disponible("Click_Command_Rutas_Abrir"); }

void TVisor_Vornalis_Comun::Click_Command_Rutas_CerrarTodas() { Manejador_No_Disponible("Click_Command_Rutas_CerrarTodas"); }

void TVisor_Vornalis_Comun::Click_Command_Comm_Bajar_Track() { Manejador_No_Disponible("Click_Command_Comm_Bajar_Track"); }

void TVisor_Vornalis_Comun::Click_Command_Comm_Bajar_Waypoints() { Manejador_No_Disponible("Click_Command_Comm_Bajar_Waypoints"); }

void TVisor_Vornalis_Comun::Click_Command_Comm_Bajar_Rutas() { Manejador_No_Disponible("Click_Command_Comm_Bajar_Rutas"); }

void TVisor_Vornalis_Comun::Click_Command_Comm_Preguntar_Version() { Manejador_No_Disponible("Click_Command_Comm_Preguntar_Version"); }

void TVisor_Vornalis_Comun::Poner_en_Hora() { Manejador_No_Disponible("Poner_en_Hora"); }

void TVisor_Vornalis_Comun::Click_Command_Comm_Autosearch_GPS() { Manejador_No_Disponible("Click_Command_Comm_Autosearch_GPS"); }

void TVisor_Vornalis_Comun::StartRivezoRud(int, bool) { Manejador_No_Disponible("StartRivezoRud"); }

void TVisor_Vornalis_Comun::StopRivezoRud() { Manejador_No_Disponible("StopRivezoRud"); }

void TVisor_Vornalis_Comun::Click_Command_RivezoRud_Cambiar_Tramo(bool) { Manejador_No_Disponible("Click_Command_RivezoRud_Cambiar_Tramo"); }

TElementoGPS* TVisor_Vornalis_Comun::Click_Command_RivezoRud_Crear_Wpt_Pos_GPS(const char*) {
  Manejador_No_Disponible("Click_Command_RivezoRud_Crear_Wpt_Pos_GPS");
  return nullptr;
}

TElementoGPS* TVisor_Vornalis_Comun::Click_Command_RivezoRud_Crear_PtoRoadbook_Pos_GPS(bool) {
  Manejador_No_Disponible("Click_Command_RivezoRud_Crear_PtoRoadbook_Pos_GPS");
  return nullptr;
}

void TVisor_Vornalis_Comun::Click_Command_RivezoRud_GirarMapa() { Manejador_No_Disponible("Click_Command_RivezoRud_GirarMapa"); }

void TVisor_Vornalis_Comun::Click_Command_RivezoRud_Navegacion_Previa() { Manejador_No_Disponible("Click_Command_RivezoRud_Navegacion_Previa"); }

void TVisor_Vornalis_Comun::Click_Command_RivezoRud_Navegacion_Siguiente() { Manejador_No_Disponible("Click_Command_RivezoRud_Navegacion_Siguiente"); }

void TVisor_Vornalis_Comun::Click_Command_RivezoRud_Recalcula_Corte_DEM() { Manejador_No_Disponible("Click_Command_RivezoRud_Recalcula_Corte_DEM"); }

void TVisor_Vornalis_Comun::Click_Command_RivezoRud_Grabar_Tramo_Extra(TComandasVornalis) { Manejador_No_Disponible("Click_Command_RivezoRud_Grabar_Tramo_Extra"); }

void TVisor_Vornalis_Comun::Click_Command_RivezoRud_Grabar_Puntual(const char*) { Manejador_No_Disponible("Click_Command_RivezoRud_Grabar_Puntual"); }

void TVisor_Vornalis_Comun::Click_Command_RivezoRud_Autozoom() { Manejador_No_Disponible("Click_Command_RivezoRud_Autozoom"); }

void TVisor_Vornalis_Comun::Click_Command_RivezoRud_Goto_Current() { Manejador_No_Disponible("Click_Command_RivezoRud_Goto_Current"); }

bool TVisor_Vornalis_Comun::Click_Command_RivezoRud_Triplog(int, bool) {
  Manejador_No_Disponible("Click_Command_RivezoRud_Triplog");
  return false;
}

void TVisor_Vornalis_Comun::Click_Command_RivezoRud_Restart_Virtual_Partner() { Manejador_No_Disponible("Click_Command_RivezoRud_Restart_Virtual_Partner"); }

void TVisor_Vornalis_Comun::Click_Command_RivezoRud_Cancel_Navigation(bool) { Manejador_No_Disponible("Click_Command_RivezoRud_Cancel_Navigation"); }

void TVisor_Vornalis_Comun::Click_Command_RivezoRud_CenterGPS_Recenter(bool) { Manejador_No_Disponible("Click_Command_RivezoRud_CenterGPS_Recenter"); }

void TVisor_Vornalis_Comun::Click_Command_RivezoRud_Repite_Sonido_Maniobra() { Manejador_No_Disponible("Click_Command_RivezoRud_Repite_Sonido_Maniobra"); }

void TVisor_Vornalis_Comun::Click_Command_RivezoRud_Crear_Wpt_Pos_GPS_RecSound() { Manejador_No_Disponible("Click_Command_RivezoRud_Crear_Wpt_Pos_GPS_RecSound"); }

void TVisor_Vornalis_Comun::Click_Command_RivezoRud_TMC_Avoid_Events() { Manejador_No_Disponible("Click_Command_RivezoRud_TMC_Avoid_Events"); }

void TVisor_Vornalis_Comun::Click_Command_RivezoRud_Debug_Save() { Manejador_No_Disponible("Click_Command_RivezoRud_Debug_Save"); }

void TVisor_Vornalis_Comun::Click_Command_RivezoRud_ZoomTo_xxx(TCommandVornalisadv&) { Manejador_No_Disponible("Click_Command_RivezoRud_ZoomTo_xxx"); }


void TVisor_Vornalis_Comun::Click_Command_Friends_Add() { Manejador_No_Disponible("Click_Command_Friends_Add"); }

void TVisor_Vornalis_Comun::Click_Command_Friends_Register(int) { Manejador_No_Disponible("Click_Command_Friends_Register"); }

void TVisor_Vornalis_Comun::Click_Command_Friends_Config() { Manejador_No_Disponible("Click_Command_Friends_Config"); }

void TVisor_Vornalis_Comun::Click_Command_Friends_Unregister(const char*) { Manejador_No_Disponible("Click_Command_Friends_Unregister"); }

void TVisor_Vornalis_Comun::Click_Command_Friends_Send_SMS_to_all() { Manejador_No_Disponible("Click_Command_Friends_Send_SMS_to_all"); }

void TVisor_Vornalis_Comun::Click_Command_Friends_Actividad() { Manejador_No_Disponible("Click_Command_Friends_Actividad"); }

void TVisor_Vornalis_Comun::Click_Command_Facebook_Page(const char*, TFuncEvent*) { Manejador_No_Disponible("Click_Command_Facebook_Page"); }

void TVisor_Vornalis_Comun::Click_Command_Facebook_Login(bool, bool, TFuncEvent&) { Manejador_No_Disponible("Click_Command_Facebook_Login"); }

void TVisor_Vornalis_Comun::Click_Command_Facebook_ScreenshotWall(TDibIG*) { Manejador_No_Disponible("Click_Command_Facebook_ScreenshotWall"); }

void TVisor_Vornalis_Comun::Click_Command_Facebook_Places() { Manejador_No_Disponible("Click_Command_Facebook_Places"); }



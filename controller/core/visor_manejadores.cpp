// The handlers that the command dispatchers call. Their subsystems override
// or define them as they come; until then a call is logged once and does
// nothing, so a menu entry of a missing feature is harmless.
#include <mutex>
#include <set>
#include <string>

#include "controller/core/visor.h"
#include "foundation/runtime/logfile.h"
#include "model/tree/datosvornalis.h"

void Manejador_No_Disponible(const char* nombre) {
  static std::mutex m;
  static std::set<std::string> vistos;
  std::lock_guard<std::mutex> lock(m);
  if (!vistos.insert(nombre).second) return;
  std::string texto = "Command handler not available: ";
  texto += nombre;
  LogC(texto.c_str());
}

void TVisor_Vornalis_Comun::Click_Command_Popup_Archivo_FileExplorer(TElementoGPS*, const char*) {
  Manejador_No_Disponible("Click_Command_Popup_Archivo_FileExplorer");
}
void TVisor_Vornalis_Comun::Click_Command_Popup_Vistas_Zoom_To_It(TElementoGPS*, bool, bool) {
  Manejador_No_Disponible("Click_Command_Popup_Vistas_Zoom_To_It");
}
void TVisor_Vornalis_Comun::Click_Command_Popup_Mapas_Buscar_Mejor(TPointIG) {
  Manejador_No_Disponible("Click_Command_Popup_Mapas_Buscar_Mejor");
}
void TVisor_Vornalis_Comun::Click_Command_Popup_Mapas_Cerrar(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Mapas_Cerrar");
}
void TVisor_Vornalis_Comun::Click_Command_Popup_Waypoints_Goto(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Waypoints_Goto");
}
void TVisor_Vornalis_Comun::Click_Command_Popup_Rutas_Editar(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Rutas_Editar");
}
void TVisor_Vornalis_Comun::Click_Command_Popup_Rutas_Activar(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Rutas_Activar");
}
void TVisor_Vornalis_Comun::Click_Command_Popup_Rutas_Empezar_Nueva_Aqui(TElementoGPS*, const char*) {
  Manejador_No_Disponible("Click_Command_Popup_Rutas_Empezar_Nueva_Aqui");
}
void TVisor_Vornalis_Comun::Click_Command_EditPol_Borra_Punto(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_EditPol_Borra_Punto");
}
void TVisor_Vornalis_Comun::Click_Command_EditPol_Popup_Buscar_Poligono_Charts(TPointIG) {
  Manejador_No_Disponible("Click_Command_EditPol_Popup_Buscar_Poligono_Charts");
}
void TVisor_Vornalis_Comun::Click_Command_Vuelos_SetLegMode(const char*) {
  Manejador_No_Disponible("Click_Command_Vuelos_SetLegMode");
}
void TVisor_Vornalis_Comun::Click_Command_Popup_Mapa3D_Arreglar_Agujeros(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Mapa3D_Arreglar_Agujeros");
}
void TVisor_Vornalis_Comun::Click_Command_Popup_Vuelos_Subtrak_Borrar_Punto(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Vuelos_Subtrak_Borrar_Punto");
}
void TVisor_Vornalis_Comun::Click_Command_Popup_Vuelos_Asignar_Tiempos_Vel(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Vuelos_Asignar_Tiempos_Vel");
}
void TVisor_Vornalis_Comun::Click_Command_Popup_Vistas_Ver_Propiedades(TElementoGPS*, const char*, int) {
  Manejador_No_Disponible("Click_Command_Popup_Vistas_Ver_Propiedades");
}
// The document's box until the main window's own comes.
int TVisor_Vornalis_Comun::MessageBoxGPS(const char* texto, const char* titulo, int estilo) {
  if (TDatos_Vornalis* d = TDatos_Vornalis::Documento()) return d->MessageBoxGPS(texto, titulo, estilo, 0, nullptr);
  Manejador_No_Disponible("MessageBoxGPS");
  return 0;
}
void TVisor_Vornalis_Comun::Click_Command_Popup_Archivo_Guardar(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Archivo_Guardar");
}
void TVisor_Vornalis_Comun::Click_Command_Popup_Archivo_Guardar_Como(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Archivo_Guardar_Como");
}
void TVisor_Vornalis_Comun::Click_Command_Popup_Archivo_Enviar_Email(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Archivo_Enviar_Email");
}
void TVisor_Vornalis_Comun::Click_Command_Popup_Archivo_Enviar_BT(TElementoGPS*, const char*) {
  Manejador_No_Disponible("Click_Command_Popup_Archivo_Enviar_BT");
}
void TVisor_Vornalis_Comun::Click_Command_Popup_Archivo_Navigate_Url(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Archivo_Navigate_Url");
}
void TVisor_Vornalis_Comun::Click_Command_Popup_Archivo_OpenInNotepad(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Archivo_OpenInNotepad");
}
void TVisor_Vornalis_Comun::Click_Command_Popup_Archivo_Copy_Path(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Archivo_Copy_Path");
}
void TVisor_Vornalis_Comun::Click_Command_Popup_Archivo_Subir(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Archivo_Subir");
}
void TVisor_Vornalis_Comun::Click_Command_Popup_Archivo_Bajar(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Archivo_Bajar");
}
void TVisor_Vornalis_Comun::Click_Command_Popup_Archivo_Close(TCommandVornalisadv&) {
  Manejador_No_Disponible("Click_Command_Popup_Archivo_Close");
}
void TVisor_Vornalis_Comun::Click_Command_Popup_Archivo_Vaciar(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Archivo_Vaciar");
}
void TVisor_Vornalis_Comun::Click_Command_Popup_Archivo_Eliminar(TElementoGPS*, const char*) {
  Manejador_No_Disponible("Click_Command_Popup_Archivo_Eliminar");
}
void TVisor_Vornalis_Comun::Click_Command_Popup_Archivo_Eliminar_Disk(TElementoGPS*, const char*) {
  Manejador_No_Disponible("Click_Command_Popup_Archivo_Eliminar_Disk");
}
void TVisor_Vornalis_Comun::Click_Command_Popup_Archivo_Eliminar_Amazon(TElementoGPS*, const char*) {
  Manejador_No_Disponible("Click_Command_Popup_Archivo_Eliminar_Amazon");
}
void TVisor_Vornalis_Comun::Click_Command_Popup_Archivo_Renombrar(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Archivo_Renombrar");
}
void TVisor_Vornalis_Comun::Click_Command_Popup_Archivo_SendTo_DropBox(TElementoGPS*, const char*) {
  Manejador_No_Disponible("Click_Command_Popup_Archivo_SendTo_DropBox");
}
void TVisor_Vornalis_Comun::Click_Command_Popup_Archivo_SendTo_Suunto(TElementoGPS*, const char*) {
  Manejador_No_Disponible("Click_Command_Popup_Archivo_SendTo_Suunto");
}
void TVisor_Vornalis_Comun::Click_Command_Popup_Archivo_SendTo_OtherApp(TElementoGPS*, const char*) {
  Manejador_No_Disponible("Click_Command_Popup_Archivo_SendTo_OtherApp");
}
void TVisor_Vornalis_Comun::Click_Command_Popup_Archivo_SecondLine(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Archivo_SecondLine");
}
void TVisor_Vornalis_Comun::Click_Command_Popup_Archivo_Share_withFriends(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Archivo_Share_withFriends");
}
void TVisor_Vornalis_Comun::Click_Command_Popup_Archivo_Stop_Share_withFriends(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Archivo_Stop_Share_withFriends");
}
void TVisor_Vornalis_Comun::Click_Command_Popup_Element_Refresh(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Element_Refresh");
}
void TVisor_Vornalis_Comun::Click_Command_Options_Edit_GPS_ini(TElementoGPS*, const char*) {
  Manejador_No_Disponible("Click_Command_Options_Edit_GPS_ini");
}
void TVisor_Vornalis_Comun::Nuvol_Sync_Element(TElementoGPS*, int, bool, bool) {
  Manejador_No_Disponible("Nuvol_Sync_Element");
}
void TVisor_Vornalis_Comun::Click_Command_Popup_Archivo_nuvol_Logs(TCommandVornalisadv&) {
  Manejador_No_Disponible("Click_Command_Popup_Archivo_nuvol_Logs");
}
void TVisor_Vornalis_Comun::Click_Command_Popup_Vistas_CacheMaps(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Vistas_CacheMaps");
}
void TVisor_Vornalis_Comun::Click_Command_Popup_Vistas_AnchorHere(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Vistas_AnchorHere");
}
void TVisor_Vornalis_Comun::Click_Command_Pupup_Vistas_OrientarAqui(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Pupup_Vistas_OrientarAqui");
}
void TVisor_Vornalis_Comun::Click_Command_Popup_Vuelos_Cerrar(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Vuelos_Cerrar");
}
void TVisor_Vornalis_Comun::Click_Command_Popup_Vuelos_Guardar(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Vuelos_Guardar");
}
void TVisor_Vornalis_Comun::Click_Command_Popup_Vuelos_Guardar_Como(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Vuelos_Guardar_Como");
}
void TVisor_Vornalis_Comun::Click_Command_Popup_Vuelos_Convert_Ruta(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Vuelos_Convert_Ruta");
}
void TVisor_Vornalis_Comun::Click_Command_Popup_Vuelos_Enviar_GPS(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Vuelos_Enviar_GPS");
}
void TVisor_Vornalis_Comun::Click_Command_Popup_Vuelos_Play(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Vuelos_Play");
}
void TVisor_Vornalis_Comun::Click_Command_Popup_Vuelos_PlayAqui(TElementoGPS*, int, TFuncEvent*, void*) {
  Manejador_No_Disponible("Click_Command_Popup_Vuelos_PlayAqui");
}
void TVisor_Vornalis_Comun::Click_Command_Popup_Tramos_Propiedades(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Tramos_Propiedades");
}
void TVisor_Vornalis_Comun::Click_Command_Popup_Tramos_Cambiar_Aqui(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Tramos_Cambiar_Aqui");
}
void TVisor_Vornalis_Comun::Click_Command_Popup_Tramos_Eliminar(TElementoGPS*, const char*) {
  Manejador_No_Disponible("Click_Command_Popup_Tramos_Eliminar");
}
void TVisor_Vornalis_Comun::Click_Command_Popup_Vuelos_Enviar_Trackserver_Provider(TElementoGPS*, const char*) {
  Manejador_No_Disponible("Click_Command_Popup_Vuelos_Enviar_Trackserver_Provider");
}
void TVisor_Vornalis_Comun::Click_Command_Popup_Vuelos_Enviar_Trackserver_Provider_Basic(TElementoGPS*, const char*) {
  Manejador_No_Disponible("Click_Command_Popup_Vuelos_Enviar_Trackserver_Provider_Basic");
}
void TVisor_Vornalis_Comun::Click_Command_Popup_Tramos_Cambiar_Inicio_Aqui(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Tramos_Cambiar_Inicio_Aqui");
}
void TVisor_Vornalis_Comun::Click_Command_Popup_Tramos_Cambiar_Final_Aqui(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Tramos_Cambiar_Final_Aqui");
}
void TVisor_Vornalis_Comun::Click_Command_Popup_Vuelos_Cerrar_Todos_Excepto_Este(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Vuelos_Cerrar_Todos_Excepto_Este");
}
void TVisor_Vornalis_Comun::Click_Command_Popup_Vuelos_Lista_Tramos(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Vuelos_Lista_Tramos");
}
void TVisor_Vornalis_Comun::Click_Command_Popup_Tramos_Guardar(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Tramos_Guardar");
}
void TVisor_Vornalis_Comun::Click_Command_Popup_Tramos_Unir_Anterior(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Tramos_Unir_Anterior");
}
void TVisor_Vornalis_Comun::Click_Command_Popup_Tramos_Unir_Siguiente(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Tramos_Unir_Siguiente");
}
void TVisor_Vornalis_Comun::Click_Command_Popup_Archivo_Calcular_Altura_Suelo(TElementoGPS*, const char*) {
  Manejador_No_Disponible("Click_Command_Popup_Archivo_Calcular_Altura_Suelo");
}
void TVisor_Vornalis_Comun::Click_Command_Popup_Vuelos_Eliminar_Parados_Inicio_Fin(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Vuelos_Eliminar_Parados_Inicio_Fin");
}
void TVisor_Vornalis_Comun::Click_Command_Popup_Vuelos_Reducir_Puntos(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Vuelos_Reducir_Puntos");
}
void TVisor_Vornalis_Comun::Click_Command_Popup_vuelos_Eliminar_Aberrantes(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_vuelos_Eliminar_Aberrantes");
}
void TVisor_Vornalis_Comun::Click_Command_Popup_Vuelos_Invertir(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Vuelos_Invertir");
}
void TVisor_Vornalis_Comun::Click_Command_Popup_Vuelos_Aplicar_Filtros(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Vuelos_Aplicar_Filtros");
}
void TVisor_Vornalis_Comun::Click_Command_Popup_Tramos_Desvio_Cambia(TElementoGPS*, int) {
  Manejador_No_Disponible("Click_Command_Popup_Tramos_Desvio_Cambia");
}
void TVisor_Vornalis_Comun::Click_Command_Popup_TramosBifurcado_Activar(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_TramosBifurcado_Activar");
}
void TVisor_Vornalis_Comun::Click_Command_Waypoints_Cerrar(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Waypoints_Cerrar");
}
void TVisor_Vornalis_Comun::Click_Command_Waypoints_Save(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Waypoints_Save");
}
void TVisor_Vornalis_Comun::Click_Command_Waypoints_Save_As(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Waypoints_Save_As");
}
void TVisor_Vornalis_Comun::Click_Command_Sort_By(TElementoGPS*, int) {
  Manejador_No_Disponible("Click_Command_Sort_By");
}
void TVisor_Vornalis_Comun::Click_Command_Waypoints_Set_As_Active(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Waypoints_Set_As_Active");
}
void TVisor_Vornalis_Comun::Click_Command_Popup_Waypoints_Eliminar(TElementoGPS*, const char*) {
  Manejador_No_Disponible("Click_Command_Popup_Waypoints_Eliminar");
}
void TVisor_Vornalis_Comun::Click_Command_Popup_Waypoints_SendGPS(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Waypoints_SendGPS");
}
void TVisor_Vornalis_Comun::Click_Command_Popup_Rutas_Cerrar(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Rutas_Cerrar");
}
void TVisor_Vornalis_Comun::Click_Command_Popup_Rutas_Invertir(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Rutas_Invertir");
}
void TVisor_Vornalis_Comun::Click_Command_Pupup_Rutas_EnviarGPS(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Pupup_Rutas_EnviarGPS");
}
void TVisor_Vornalis_Comun::Click_Command_Popup_Rutas_Guardar(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Rutas_Guardar");
}
void TVisor_Vornalis_Comun::Click_Command_Popup_Rutas_Convert_a_Track(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Rutas_Convert_a_Track");
}
void TVisor_Vornalis_Comun::Click_Command_Popup_Rutas_Guardar_Como(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Rutas_Guardar_Como");
}
void TVisor_Vornalis_Comun::Click_Command_Popup_Fotos_Ver(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Fotos_Ver");
}
void TVisor_Vornalis_Comun::Click_Command_Contenedor_Ejecuta(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Contenedor_Ejecuta");
}
void TVisor_Vornalis_Comun::Click_Command_Contenedor_Eliminar(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Contenedor_Eliminar");
}
void TVisor_Vornalis_Comun::Click_Command_Contenedor_Anyadir(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Contenedor_Anyadir");
}
void TVisor_Vornalis_Comun::Click_Command_Contenedor_List_All(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Contenedor_List_All");
}
void TVisor_Vornalis_Comun::Click_Command_Contenedor_Vaciar(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Contenedor_Vaciar");
}
void TVisor_Vornalis_Comun::Click_Command_Popup_Mapas_Quitar(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Mapas_Quitar");
}
void TVisor_Vornalis_Comun::Click_Command_Popup_Mapas_SetPrimario(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Mapas_SetPrimario");
}
void TVisor_Vornalis_Comun::Click_Command_Popup_Mapas_Enviar_Atras(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Mapas_Enviar_Atras");
}
void TVisor_Vornalis_Comun::Click_Command_Popup_Mapas_Enviar_Delante(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Mapas_Enviar_Delante");
}
void TVisor_Vornalis_Comun::Click_Command_Popup_Mapas_Marco_Abrir(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Mapas_Marco_Abrir");
}
void TVisor_Vornalis_Comun::Click_Command_Popup_Mapas_Recargar(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Mapas_Recargar");
}
void TVisor_Vornalis_Comun::Click_Command_Popup_Mapas_Goto_Polygon(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Mapas_Goto_Polygon");
}
void TVisor_Vornalis_Comun::Click_Command_Popup_Mapa3D_Cerrar(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Mapa3D_Cerrar");
}
void TVisor_Vornalis_Comun::Click_Command_Popup_Mapa3D_Guardar_Como(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Mapa3D_Guardar_Como");
}
void TVisor_Vornalis_Comun::Click_Command_Popup_RivezoRud_SelectMobile(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_RivezoRud_SelectMobile");
}
void TVisor_Vornalis_Comun::Click_Command_Popup_RivezoRud_DeleteMobile(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_RivezoRud_DeleteMobile");
}
void TVisor_Vornalis_Comun::Click_Command_Popup_RivezoRud_Goto_a_El(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_RivezoRud_Goto_a_El");
}
void TVisor_Vornalis_Comun::Click_Command_Popup_RivezoRud_Goto_Mapa_Aqui() {
  Manejador_No_Disponible("Click_Command_Popup_RivezoRud_Goto_Mapa_Aqui");
}
void TVisor_Vornalis_Comun::Click_Command_Friends_Remove(TElementoGPS*, bool) {
  Manejador_No_Disponible("Click_Command_Friends_Remove");
}
void TVisor_Vornalis_Comun::Click_Command_Friends_Send_SMS(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Friends_Send_SMS");
}
bool TVisor_Vornalis_Comun::Click_Command_Friends_Send_Beep(TElementoGPS*, DString&) {
  Manejador_No_Disponible("Click_Command_Friends_Send_Beep");
  return false;
}
void TVisor_Vornalis_Comun::Click_Command_Friends_Send_Cita(TElementoGPS*, int) {
  Manejador_No_Disponible("Click_Command_Friends_Send_Cita");
}
void TVisor_Vornalis_Comun::Click_Command_Friends_Chat(TElementoGPS*, int) {
  Manejador_No_Disponible("Click_Command_Friends_Chat");
}
void TVisor_Vornalis_Comun::Click_Command_Friends_Disconnect() {
  Manejador_No_Disponible("Click_Command_Friends_Disconnect");
}
void TVisor_Vornalis_Comun::Click_Command_Friends_Set_My_Icon(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Friends_Set_My_Icon");
}
void TVisor_Vornalis_Comun::Click_Command_Friends_DownloadAtach(TElementoGPS*, int) {
  Manejador_No_Disponible("Click_Command_Friends_DownloadAtach");
}
void TVisor_Vornalis_Comun::Click_Command_Friends_Show_Icon(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Friends_Show_Icon");
}
void TVisor_Vornalis_Comun::Click_Command_Friends_delete_all_Messages(TElementoGPS*, bool) {
  Manejador_No_Disponible("Click_Command_Friends_delete_all_Messages");
}
void TVisor_Vornalis_Comun::Click_Command_Friends_GetHisFriends(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Friends_GetHisFriends");
}
void TVisor_Vornalis_Comun::Click_Command_Friends_NavigateToFriend(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Friends_NavigateToFriend");
}
void TVisor_Vornalis_Comun::Click_Command_Friends_ReSend_Msg(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Friends_ReSend_Msg");
}
void TVisor_Vornalis_Comun::Click_Command_Friends_Create_Group() {
  Manejador_No_Disponible("Click_Command_Friends_Create_Group");
}
void TVisor_Vornalis_Comun::Click_Command_Friends_Cancelar_Gasto(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Friends_Cancelar_Gasto");
}
void TVisor_Vornalis_Comun::Click_Command_Friends_Chat_whatsApp(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Friends_Chat_whatsApp");
}
void TVisor_Vornalis_Comun::Click_Command_Friends_reSend_Whatsapp(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Friends_reSend_Whatsapp");
}
void TVisor_Vornalis_Comun::Click_Command_Friends_Gasto_Foto(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Friends_Gasto_Foto");
}
void TVisor_Vornalis_Comun::Click_Command_Friends_Delete_Msg(TElementoGPS*, bool, bool) {
  Manejador_No_Disponible("Click_Command_Friends_Delete_Msg");
}
void TVisor_Vornalis_Comun::Click_Command_Popup_SendTo_Friend(TElementoGPS*, const char*) {
  Manejador_No_Disponible("Click_Command_Popup_SendTo_Friend");
}

void TVisor_Vornalis::Click_Command_Archivo_Imprimir() {
  Manejador_No_Disponible("Click_Command_Archivo_Imprimir");
}
void TVisor_Vornalis::Click_Command_Archivo_ExportarImagen() {
  Manejador_No_Disponible("Click_Command_Archivo_ExportarImagen");
}
TElementoGPS* TVisor_Vornalis::Click_Command_Archivo_Abrir(const char*, TMonitorProc*, const char*) {
  Manejador_No_Disponible("Click_Command_Archivo_Abrir");
  return nullptr;
}
void TVisor_Vornalis::Click_Command_Archivo_Ejec_VornaScript() {
  Manejador_No_Disponible("Click_Command_Archivo_Ejec_VornaScript");
}
void TVisor_Vornalis::Click_Command_Archivo_Abrir_Web(TCommandVornalisadv&) {
  Manejador_No_Disponible("Click_Command_Archivo_Abrir_Web");
}
void TVisor_Vornalis::Click_Command_Archivo_Ejec_VornaScript_Debug() {
  Manejador_No_Disponible("Click_Command_Archivo_Ejec_VornaScript_Debug");
}
void TVisor_Vornalis::Click_Command_Archivo_Abrir_Web_Externo(const char*) {
  Manejador_No_Disponible("Click_Command_Archivo_Abrir_Web_Externo");
}
void TVisor_Vornalis::Click_Command_Archivo_Registrar_FileExts() {
  Manejador_No_Disponible("Click_Command_Archivo_Registrar_FileExts");
}
void TVisor_Vornalis::Click_Command_Archivo_RecordMacro_VornaScript() {
  Manejador_No_Disponible("Click_Command_Archivo_RecordMacro_VornaScript");
}
void TVisor_Vornalis::Click_Command_Archivo_view_MyKeltra(const char*) {
  Manejador_No_Disponible("Click_Command_Archivo_view_MyKeltra");
}
void TVisor_Vornalis::Click_Command_Archivo_Logout_myKeltra() {
  Manejador_No_Disponible("Click_Command_Archivo_Logout_myKeltra");
}
void TVisor_Vornalis::Click_Command_Vuelos_Crear_Track() {
  Manejador_No_Disponible("Click_Command_Vuelos_Crear_Track");
}
void TVisor_Vornalis::Click_Command_Vuelos_Importar() {
  Manejador_No_Disponible("Click_Command_Vuelos_Importar");
}
void TVisor_Vornalis::Click_Command_Vuelos_Unir(TElementoGPS*, const char*) {
  Manejador_No_Disponible("Click_Command_Vuelos_Unir");
}
void TVisor_Vornalis::Click_Command_Vuelos_GuardarTodos() {
  Manejador_No_Disponible("Click_Command_Vuelos_GuardarTodos");
}
void TVisor_Vornalis::Show_DialogFixVColor() {
  Manejador_No_Disponible("Show_DialogFixVColor");
}
void TVisor_Vornalis::Click_Command_Popup_Vuelos_Subtrak_Analisis() {
  Manejador_No_Disponible("Click_Command_Popup_Vuelos_Subtrak_Analisis");
}
void TVisor_Vornalis::Click_Command_Popup_Vuelos_Subtrak_Borrar() {
  Manejador_No_Disponible("Click_Command_Popup_Vuelos_Subtrak_Borrar");
}
void TVisor_Vornalis::Click_Command_Popup_Vuelos_Subtrak_Guardar() {
  Manejador_No_Disponible("Click_Command_Popup_Vuelos_Subtrak_Guardar");
}
void TVisor_Vornalis::Click_Command_Popup_Vuelos_Empezar_Track_Aqui() {
  Manejador_No_Disponible("Click_Command_Popup_Vuelos_Empezar_Track_Aqui");
}
void TVisor_Vornalis::Click_Command_Vistas_Demora_Distancia() {
  Manejador_No_Disponible("Click_Command_Vistas_Demora_Distancia");
}
void TVisor_Vornalis::Click_Command_Vistas_Modo_Seleccion() {
  Manejador_No_Disponible("Click_Command_Vistas_Modo_Seleccion");
}
void TVisor_Vornalis::Click_Command_Vistas_Abrir_Segunda_Vista() {
  Manejador_No_Disponible("Click_Command_Vistas_Abrir_Segunda_Vista");
}
void TVisor_Vornalis::Click_Command_Vistas_Zoom_to_Coordenadas() {
  Manejador_No_Disponible("Click_Command_Vistas_Zoom_to_Coordenadas");
}
void TVisor_Vornalis::Click_Command_Vistas_Modo_Identificar() {
  Manejador_No_Disponible("Click_Command_Vistas_Modo_Identificar");
}
void TVisor_Vornalis::Click_Command_Vistas_Corte_Altimetrico() {
  Manejador_No_Disponible("Click_Command_Vistas_Corte_Altimetrico");
}
void TVisor_Vornalis::Click_Command_Vistas_Ver_MapaTotal_Docked() {
  Manejador_No_Disponible("Click_Command_Vistas_Ver_MapaTotal_Docked");
}
void TVisor_Vornalis::Click_Command_Vistas3D_Simulador() {
  Manejador_No_Disponible("Click_Command_Vistas3D_Simulador");
}
void TVisor_Vornalis::Click_Command_Vistas3D_Giro_Continuo() {
  Manejador_No_Disponible("Click_Command_Vistas3D_Giro_Continuo");
}
void TVisor_Vornalis::Click_Command_Vistas3D_VerSombras_Vuelo() {
  Manejador_No_Disponible("Click_Command_Vistas3D_VerSombras_Vuelo");
}
void TVisor_Vornalis::Click_Command_Vistas_Ver_MapaTotal() {
  Manejador_No_Disponible("Click_Command_Vistas_Ver_MapaTotal");
}
void TVisor_Vornalis::Muestra_Image_Library() {
  const THooksVentanaPpal& h = HooksVentanaPpal();
  if (h.muestraImageLibrary) h.muestraImageLibrary(h.form);
}
void TVisor_Vornalis::Click_Command_Mapas_Abrir_Index() {
  Manejador_No_Disponible("Click_Command_Mapas_Abrir_Index");
}
void TVisor_Vornalis::Click_Command_Mapas_Calibrar(const char*) {
  Manejador_No_Disponible("Click_Command_Mapas_Calibrar");
}
void TVisor_Vornalis::Click_Command_Mapas_Revisar_Calibracion() {
  Manejador_No_Disponible("Click_Command_Mapas_Revisar_Calibracion");
}
void TVisor_Vornalis::Click_Command_Mapas_Define_Index(const char*) {
  Manejador_No_Disponible("Click_Command_Mapas_Define_Index");
}
TElementoGPS* TVisor_Vornalis::Click_Command_Mapas_Crear_Vectorial_Nuevo(const char*) {
  Manejador_No_Disponible("Click_Command_Mapas_Crear_Vectorial_Nuevo");
  return nullptr;
}
void TVisor_Vornalis::Click_Command_Mapas_Unir_Mapas(const char*, TMonitorProc*) {
  Manejador_No_Disponible("Click_Command_Mapas_Unir_Mapas");
}
void TVisor_Vornalis::Click_Command_Mapas_Editar_Vectorial() {
  Manejador_No_Disponible("Click_Command_Mapas_Editar_Vectorial");
}
void TVisor_Vornalis::Click_Command_Mapas_Crear_Vectorial_conTracks() {
  Manejador_No_Disponible("Click_Command_Mapas_Crear_Vectorial_conTracks");
}
void TVisor_Vornalis::Click_Command_Mapas_ConvertirDir() {
  Manejador_No_Disponible("Click_Command_Mapas_ConvertirDir");
}
void TVisor_Vornalis::Click_Command_Mapas_Descargar_DEM_HGT_100(TComandasVornalis) {
  Manejador_No_Disponible("Click_Command_Mapas_Descargar_DEM_HGT_100");
}
void TVisor_Vornalis::Click_Command_Mapas_Crear_Hipermapa() {
  Manejador_No_Disponible("Click_Command_Mapas_Crear_Hipermapa");
}
void TVisor_Vornalis::Click_Command_Mapas_Cambiar_Proy_Actual() {
  Manejador_No_Disponible("Click_Command_Mapas_Cambiar_Proy_Actual");
}
void TVisor_Vornalis::Click_Command_Mapas_Explorar_Rect_Carpeta_Dlg() {
  Manejador_No_Disponible("Click_Command_Mapas_Explorar_Rect_Carpeta_Dlg");
}
void TVisor_Vornalis::Click_Command_Mapas_Abrir_WMS() {
  Manejador_No_Disponible("Click_Command_Mapas_Abrir_WMS");
}
void TVisor_Vornalis::Muestra_Frame_Transparencias() {
  const THooksVentanaPpal& h = HooksVentanaPpal();
  if (h.muestraFrameTransparencias) h.muestraFrameTransparencias(h.form);
}
void TVisor_Vornalis::Click_Command_Popup_Mapas_Crear_Capa() {
  Manejador_No_Disponible("Click_Command_Popup_Mapas_Crear_Capa");
}
void TVisor_Vornalis::Click_Command_Mapas_ScanIndexMap(TElementoGPS*, const char*) {
  Manejador_No_Disponible("Click_Command_Mapas_ScanIndexMap");
}
void TVisor_Vornalis::Click_Command_Vistas_Pincel_DEMS() {
  Manejador_No_Disponible("Click_Command_Vistas_Pincel_DEMS");
}
void TVisor_Vornalis::Click_Command_Mapa3D_Guardar() {
  Manejador_No_Disponible("Click_Command_Mapa3D_Guardar");
}
void TVisor_Vornalis::Click_Command_Mapa3D_Editar() {
  Manejador_No_Disponible("Click_Command_Mapa3D_Editar");
}
void TVisor_Vornalis::Click_Command_Mapa3D_Regenerar() {
  Manejador_No_Disponible("Click_Command_Mapa3D_Regenerar");
}
void TVisor_Vornalis::Click_Command_Mapa3D_MPV_a_3DR() {
  Manejador_No_Disponible("Click_Command_Mapa3D_MPV_a_3DR");
}
void TVisor_Vornalis::Click_Command_Mapa3D_Crear_SubDem() {
  Manejador_No_Disponible("Click_Command_Mapa3D_Crear_SubDem");
}
void TVisor_Vornalis::Click_Command_Popup_Mapa3D_Buscar_Mejor() {
  Manejador_No_Disponible("Click_Command_Popup_Mapa3D_Buscar_Mejor");
}
void TVisor_Vornalis::Click_Command_Mapa3D_Unir(const char*) {
  Manejador_No_Disponible("Click_Command_Mapa3D_Unir");
}
TElementoGPS* TVisor_Vornalis::Click_Command_Waypoints_Abrir(const char*, const char*) {
  Manejador_No_Disponible("Click_Command_Waypoints_Abrir");
  return nullptr;
}
void TVisor_Vornalis::Click_Command_Waypoints_Create_New() {
  Manejador_No_Disponible("Click_Command_Waypoints_Create_New");
}
void TVisor_Vornalis::Click_Command_Waypoints_Import_JPGs() {
  Manejador_No_Disponible("Click_Command_Waypoints_Import_JPGs");
}
TElementoGPS* TVisor_Vornalis::Click_Command_Waypoints_Import_TXT(const char*) {
  Manejador_No_Disponible("Click_Command_Waypoints_Import_TXT");
  return nullptr;
}
void TVisor_Vornalis::Click_Command_Waypoints_Open_Web(const char*) {
  Manejador_No_Disponible("Click_Command_Waypoints_Open_Web");
}
void TVisor_Vornalis::Crea_Baliza_en_Click(const char*) {
  Manejador_No_Disponible("Crea_Baliza_en_Click");
}
void TVisor_Vornalis::Crea_Nueva_Ruta(TElementoGPS*) {
  Manejador_No_Disponible("Crea_Nueva_Ruta");
}
void TVisor_Vornalis::Click_Command_Rutas_Simular() {
  Manejador_No_Disponible("Click_Command_Rutas_Simular");
}
void TVisor_Vornalis::Click_Command_Comm_Enviar_Fecha() {
  Manejador_No_Disponible("Click_Command_Comm_Enviar_Fecha");
}
void TVisor_Vornalis::Click_Command_Comm_Enviar_Tracks() {
  Manejador_No_Disponible("Click_Command_Comm_Enviar_Tracks");
}
void TVisor_Vornalis::Click_Command_Comm_Borrar_Track() {
  Manejador_No_Disponible("Click_Command_Comm_Borrar_Track");
}
void TVisor_Vornalis::Click_Command_Comm_Borrar_Waypoints() {
  Manejador_No_Disponible("Click_Command_Comm_Borrar_Waypoints");
}
void TVisor_Vornalis::Click_Command_Comm_Borrar_Rutas() {
  Manejador_No_Disponible("Click_Command_Comm_Borrar_Rutas");
}
void TVisor_Vornalis::Click_Command_Comm_SetUserName() {
  Manejador_No_Disponible("Click_Command_Comm_SetUserName");
}
void TVisor_Vornalis::Click_Command_Comm_Actualizar_Lista_GPS(bool) {
  Manejador_No_Disponible("Click_Command_Comm_Actualizar_Lista_GPS");
}
void TVisor_Vornalis::Click_Command_Comm_Connect_Keltra_byIP(const char*) {
  Manejador_No_Disponible("Click_Command_Comm_Connect_Keltra_byIP");
}
void TVisor_Vornalis::Click_Command_Fotos_Abrir_Carpeta() {
  Manejador_No_Disponible("Click_Command_Fotos_Abrir_Carpeta");
}
void TVisor_Vornalis::Click_Command_Fotos_Asistente_Foto_Track() {
  Manejador_No_Disponible("Click_Command_Fotos_Asistente_Foto_Track");
}
void TVisor_Vornalis::Click_Command_Fotos_Cerrar() {
  Manejador_No_Disponible("Click_Command_Fotos_Cerrar");
}
void TVisor_Vornalis::Click_Command_Fotos_Abrir_Foto() {
  Manejador_No_Disponible("Click_Command_Fotos_Abrir_Foto");
}
void TVisor_Vornalis::Click_Command_Fotos_Cerrar_Todo() {
  Manejador_No_Disponible("Click_Command_Fotos_Cerrar_Todo");
}
void TVisor_Vornalis::Click_Command_RivezoRud_Anillo_Variable() {
  Manejador_No_Disponible("Click_Command_RivezoRud_Anillo_Variable");
}
void TVisor_Vornalis::Click_Command_RivezoRud_Anillo_Fijo() {
  Manejador_No_Disponible("Click_Command_RivezoRud_Anillo_Fijo");
}
void TVisor_Vornalis::Click_Command_RivezoRud_Ver_Parametros() {
  Manejador_No_Disponible("Click_Command_RivezoRud_Ver_Parametros");
}
void TVisor_Vornalis::Click_Command_RivezoRud_Navega_HaciaWP() {
  Manejador_No_Disponible("Click_Command_RivezoRud_Navega_HaciaWP");
}
void TVisor_Vornalis::Click_Command_RivezoRud_Activar_GPS_2() {
  Manejador_No_Disponible("Click_Command_RivezoRud_Activar_GPS_2");
}
void TVisor_Vornalis::Click_Command_RivezoRud_ResetBaseDatosHoy_Debug() {
  Manejador_No_Disponible("Click_Command_RivezoRud_ResetBaseDatosHoy_Debug");
}
void TVisor_Vornalis::Click_Command_RivezoRud_ResetBaseDatosToda_Debug() {
  Manejador_No_Disponible("Click_Command_RivezoRud_ResetBaseDatosToda_Debug");
}
void TVisor_Vornalis::Click_Command_Popup_RivezoRud_MobileEstadisticas() {
  Manejador_No_Disponible("Click_Command_Popup_RivezoRud_MobileEstadisticas");
}
void TVisor_Vornalis::Click_Command_RivezoRud_Activar_VTR_Tolbrin(int, const char*) {
  Manejador_No_Disponible("Click_Command_RivezoRud_Activar_VTR_Tolbrin");
}
void TVisor_Vornalis::Click_Command_RivezoRud_Navega_Ruta() {
  Manejador_No_Disponible("Click_Command_RivezoRud_Navega_Ruta");
}
void TVisor_Vornalis::Click_Command_RivezoRud_Goto_Historic() {
  Manejador_No_Disponible("Click_Command_RivezoRud_Goto_Historic");
}
void TVisor_Vornalis::Click_Command_RivezoRud_Goto_Adress() {
  Manejador_No_Disponible("Click_Command_RivezoRud_Goto_Adress");
}
void TVisor_Vornalis::Click_Command_Friends_List() {
  Manejador_No_Disponible("Click_Command_Friends_List");
}
void TVisor_Vornalis::Click_Command_Friends_Activate(int, const char*) {
  Manejador_No_Disponible("Click_Command_Friends_Activate");
}
void TVisor_Vornalis::Click_Command_EditPol_Nueva_LineaRelieve(bool) {
  Manejador_No_Disponible("Click_Command_EditPol_Nueva_LineaRelieve");
}
void TVisor_Vornalis::Click_Command_EditPol_Nueva_Arista(bool) {
  Manejador_No_Disponible("Click_Command_EditPol_Nueva_Arista");
}
void TVisor_Vornalis::Click_Command_EditPol_Nuevo_Rio(bool) {
  Manejador_No_Disponible("Click_Command_EditPol_Nuevo_Rio");
}
void TVisor_Vornalis::Click_Command_EditPol_Nuevo_Poligono(bool) {
  Manejador_No_Disponible("Click_Command_EditPol_Nuevo_Poligono");
}
void TVisor_Vornalis::Click_Command_EditPol_Nueva_Linea(bool) {
  Manejador_No_Disponible("Click_Command_EditPol_Nueva_Linea");
}
void TVisor_Vornalis::Click_Command_EditPol_Crear_Nuevos_Puntos(bool) {
  Manejador_No_Disponible("Click_Command_EditPol_Crear_Nuevos_Puntos");
}
void TVisor_Vornalis::Click_Command_EditPol_Nuevo_Punto_RoadBook(bool) {
  Manejador_No_Disponible("Click_Command_EditPol_Nuevo_Punto_RoadBook");
}
void TVisor_Vornalis::Elimina_Linea_Editando() {
  Manejador_No_Disponible("Elimina_Linea_Editando");
}
void TVisor_Vornalis::Click_Command_EditPol_Recentrar() {
  Manejador_No_Disponible("Click_Command_EditPol_Recentrar");
}
void TVisor_Vornalis::Click_Command_EditPol_Edit_Linea() {
  Manejador_No_Disponible("Click_Command_EditPol_Edit_Linea");
}
void TVisor_Vornalis::Click_Command_EditPol_Edit_Punto() {
  Manejador_No_Disponible("Click_Command_EditPol_Edit_Punto");
}
void TVisor_Vornalis::Partir_Aqui() {
  Manejador_No_Disponible("Partir_Aqui");
}
void TVisor_Vornalis::Unir_Aqui(TComandasVornalis) {
  Manejador_No_Disponible("Unir_Aqui");
}
void TVisor_Vornalis::Click_Command_EditPol_Invertir() {
  Manejador_No_Disponible("Click_Command_EditPol_Invertir");
}
void TVisor_Vornalis::Click_Command_EditPol_BorrandoPuntos() {
  Manejador_No_Disponible("Click_Command_EditPol_BorrandoPuntos");
}
void TVisor_Vornalis::Click_Command_EditPol_Enviar_Atras() {
  Manejador_No_Disponible("Click_Command_EditPol_Enviar_Atras");
}
void TVisor_Vornalis::Click_Command_EditPol_Enviar_Delante() {
  Manejador_No_Disponible("Click_Command_EditPol_Enviar_Delante");
}
void TVisor_Vornalis::Click_Command_EditPol_CrearInformacionRed(const char*, TMonitorProc*) {
  Manejador_No_Disponible("Click_Command_EditPol_CrearInformacionRed");
}
void TVisor_Vornalis::Click_Command_EditPol_CrearPolilinea_Dragging() {
  Manejador_No_Disponible("Click_Command_EditPol_CrearPolilinea_Dragging");
}
void TVisor_Vornalis::Click_Command_EditPol_Modificar_Dem_Poligono() {
  Manejador_No_Disponible("Click_Command_EditPol_Modificar_Dem_Poligono");
}
void TVisor_Vornalis::Click_Command_EditPol_CrearPolilinea_Insertar() {
  Manejador_No_Disponible("Click_Command_EditPol_CrearPolilinea_Insertar");
}
void TVisor_Vornalis::Click_Command_EditPol_CrearPolilinea_Anyadir(const char*) {
  Manejador_No_Disponible("Click_Command_EditPol_CrearPolilinea_Anyadir");
}
void TVisor_Vornalis::Click_Command_EditPol_Usar_Red_Vectorial() {
  Manejador_No_Disponible("Click_Command_EditPol_Usar_Red_Vectorial");
}
void TVisor_Vornalis::Click_Command_EditPol_Edit_Vincular_Etiqutas_Entidades() {
  Manejador_No_Disponible("Click_Command_EditPol_Edit_Vincular_Etiqutas_Entidades");
}
void TVisor_Vornalis::Click_Command_Options_Edit_Commands(const char*) {
  Manejador_No_Disponible("Click_Command_Options_Edit_Commands");
}
void TVisor_Vornalis::Click_Command_Options_List_of_Datums() {
  Manejador_No_Disponible("Click_Command_Options_List_of_Datums");
}
void TVisor_Vornalis::Click_Command_Options_Video_Fields() {
  Manejador_No_Disponible("Click_Command_Options_Video_Fields");
}
void TVisor_Vornalis::Click_Command_Options_Graficas_Eix_Y_Fields() {
  Manejador_No_Disponible("Click_Command_Options_Graficas_Eix_Y_Fields");
}
void TVisor_Vornalis::Click_Command_Options_Graficas_Configure_Extra_Fields() {
  Manejador_No_Disponible("Click_Command_Options_Graficas_Configure_Extra_Fields");
}
// Only the graphs would repaint, and they draw no background picture here.
void TVisor_Vornalis::Click_Command_Options_BackGround_Image() {}
void TVisor_Vornalis::Muestra_Graficas(TCommandVornalisadv& comanda) {
  const THooksVentanaPpal& h = HooksVentanaPpal();
  if (h.muestraGraficas) h.muestraGraficas(h.form, comanda);
}
void TVisor_Vornalis::Click_Command_Ayuda_Show_News() {
  Manejador_No_Disponible("Click_Command_Ayuda_Show_News");
}
void TVisor_Vornalis::Click_Command_Ayuda_Show_ToolTipsWeb(bool) {
  Manejador_No_Disponible("Click_Command_Ayuda_Show_ToolTipsWeb");
}
// 1 when the main window opened a list frame.
int TVisor_Vornalis::Muestra_Lista(TElementoGPS* e, void* campos, const char* titulo, int n, int index, int,
                                   TFuncEvent*, void*) {
  const THooksVentanaPpal& h = HooksVentanaPpal();
  return h.muestraLista && h.muestraLista(h.form, e, campos, titulo, n, index) ? 1 : 0;
}
void TVisor_Vornalis::Start_Web_Navigator(const char*, bool, bool, int) {
  Manejador_No_Disponible("Start_Web_Navigator");
}
void TVisor_Vornalis::Actu_Checks_Global(bool) {
  Manejador_No_Disponible("Actu_Checks_Global");
}
int TVisor_Vornalis::Click_Command_Vistas_Ver_Lupa(int) {
  Manejador_No_Disponible("Click_Command_Vistas_Ver_Lupa");
  return 0;
}
void TVisor_Vornalis::Actu_Cursor_Arrow() {
  Manejador_No_Disponible("Actu_Cursor_Arrow");
}
void TVisor_Vornalis::Repinta_Modo() {
  Manejador_No_Disponible("Repinta_Modo");
}
void TVisor_Vornalis::ZoomRect(const TRectCoord&, double, bool) {
  Manejador_No_Disponible("ZoomRect");
}
void TVisor_Vornalis::Click_Command_Archivo_Edit(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Archivo_Edit");
}
void TVisor_Vornalis::Click_Command_Popup_SendTo_Device_ORU(TElementoGPS*, const char*) {
  Manejador_No_Disponible("Click_Command_Popup_SendTo_Device_ORU");
}
void TVisor_Vornalis::Click_Command_Popup_SendTo_Other(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_SendTo_Other");
}
void TVisor_Vornalis::Click_Command_Popup_Archivo_SendTo_ORU(TElementoGPS*, const char*) {
  Manejador_No_Disponible("Click_Command_Popup_Archivo_SendTo_ORU");
}
void TVisor_Vornalis::Click_Command_Popup_Archivo_DisconectDevice(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Archivo_DisconectDevice");
}
void TVisor_Vornalis::Click_Command_Popup_Archivo_Download_Logs(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Archivo_Download_Logs");
}
void TVisor_Vornalis::Click_Command_Popup_Archivo_QuitarFavorito(const char*) {
  Manejador_No_Disponible("Click_Command_Popup_Archivo_QuitarFavorito");
}
void TVisor_Vornalis::Click_Command_Comm_Apagar_GPS(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Comm_Apagar_GPS");
}
bool TVisor_Vornalis::Click_Command_Archivo_LoginPasswordInputBox(TCommandVornalisadv&) {
  Manejador_No_Disponible("Click_Command_Archivo_LoginPasswordInputBox");
  return false;
}
void TVisor_Vornalis::Click_Command_Waypoints_Print(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Waypoints_Print");
}
void TVisor_Vornalis::Click_Command_Waypoints_Delete_Repeated(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Waypoints_Delete_Repeated");
}
void TVisor_Vornalis::Click_Command_Waypoints_Calcular_Rumbo(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Waypoints_Calcular_Rumbo");
}
void TVisor_Vornalis::Click_Command_Waypoints_Lista(TElementoGPS*, int) {
  Manejador_No_Disponible("Click_Command_Waypoints_Lista");
}
void TVisor_Vornalis::Click_Command_Popup_Waypoint_Proyectar_Nuevo(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Waypoint_Proyectar_Nuevo");
}
void TVisor_Vornalis::Click_Command_Popup_Waypoints_StartEndSimulator(TComandasVornalis, TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Waypoints_StartEndSimulator");
}
void TVisor_Vornalis::Click_Command_Rutas_New_Waypoints_List(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Rutas_New_Waypoints_List");
}
void TVisor_Vornalis::Click_Command_Popup_Rutas_Subtrak_Tracks_Pant() {
  Manejador_No_Disponible("Click_Command_Popup_Rutas_Subtrak_Tracks_Pant");
}
void TVisor_Vornalis::Click_Command_Popup_Vuelos_Editar(TElementoGPS*, bool) {
  Manejador_No_Disponible("Click_Command_Popup_Vuelos_Editar");
}
void TVisor_Vornalis::Click_Command_Popup_Vuelos_EditPunto(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Vuelos_EditPunto");
}
void TVisor_Vornalis::Click_Command_Popup_Vuelos_Enviar_PDA(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Vuelos_Enviar_PDA");
}
void TVisor_Vornalis::Click_Command_Popup_Vuelos_CrearWPTTermicas(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Vuelos_CrearWPTTermicas");
}
void TVisor_Vornalis::Click_Command_Popup_Vuelos_Subtrak_Inicio(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Vuelos_Subtrak_Inicio");
}
void TVisor_Vornalis::Click_Command_Popup_Vuelos_Subtrak_Final(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Vuelos_Subtrak_Final");
}
void TVisor_Vornalis::Click_Command_Popup_Vuelos_Play_y_Video3D(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Vuelos_Play_y_Video3D");
}
void TVisor_Vornalis::Click_Command_Popup_Vuelos_Print(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Vuelos_Print");
}
void TVisor_Vornalis::Click_Command_Popup_Vuelos_Desplazar(TElementoGPS*, TComandasVornalis) {
  Manejador_No_Disponible("Click_Command_Popup_Vuelos_Desplazar");
}
void TVisor_Vornalis::Click_Command_Popup_Vuelos_Importar_Barograma(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Vuelos_Importar_Barograma");
}
void TVisor_Vornalis::Click_Command_Popup_Vuelos_Importar_Pulso(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Vuelos_Importar_Pulso");
}
void TVisor_Vornalis::Click_Command_Popup_Vuelos_Separar(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Vuelos_Separar");
}
void TVisor_Vornalis::Click_Command_Popup_Vuelos_Calcular_Viento(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Vuelos_Calcular_Viento");
}
void TVisor_Vornalis::Click_Command_Popup_Vuelos_Calcular_Centrifuga(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Vuelos_Calcular_Centrifuga");
}
void TVisor_Vornalis::Click_Command_Popup_Vuelos_Partir_Aqui_Tracks(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Vuelos_Partir_Aqui_Tracks");
}
void TVisor_Vornalis::Click_Command_Popup_Vuelos_Firma_Debug(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Vuelos_Firma_Debug");
}
void TVisor_Vornalis::Click_Command_Popup_Vuelos_Crear_PuntoRoadbook(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Vuelos_Crear_PuntoRoadbook");
}
void TVisor_Vornalis::Click_Command_Popup_Vuelos_Editar_Roadbook(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Vuelos_Editar_Roadbook");
}
void TVisor_Vornalis::Click_Command_Popup_Vuelos_Eliminar_Repetidos(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Vuelos_Eliminar_Repetidos");
}
void TVisor_Vornalis::Click_Command_Popup_Vuelos_Empezar_Aqui(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Vuelos_Empezar_Aqui");
}
void TVisor_Vornalis::Click_Command_Popup_Vuelos_Este_es_Mio(TElementoGPS*, bool) {
  Manejador_No_Disponible("Click_Command_Popup_Vuelos_Este_es_Mio");
}
void TVisor_Vornalis::Click_Command_Popup_Tramos_Copiar(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Tramos_Copiar");
}
void TVisor_Vornalis::Click_Command_Popup_Tramos_Crear_Paradas_Marchas(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Tramos_Crear_Paradas_Marchas");
}
void TVisor_Vornalis::Click_Command_Popup_Tramos_Cancelar_Microcortes(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Tramos_Cancelar_Microcortes");
}
void TVisor_Vornalis::Click_Command_Popup_Tramos_Unir(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Tramos_Unir");
}
void TVisor_Vornalis::Click_Command_Popup_Tramos_Cancelar(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Tramos_Cancelar");
}
void TVisor_Vornalis::Click_Command_Popup_Tramos_Fusionar_Contiguos(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Tramos_Fusionar_Contiguos");
}
void TVisor_Vornalis::Click_Command_Fotos_Ver_Lista(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Fotos_Ver_Lista");
}
void TVisor_Vornalis::Click_Command_Popup_Fotos_Cerrar_Carpeta(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Fotos_Cerrar_Carpeta");
}
void TVisor_Vornalis::Click_Command_Contenedor_EditPagina(TElementoGPS*, const char*) {
  Manejador_No_Disponible("Click_Command_Contenedor_EditPagina");
}
void TVisor_Vornalis::Click_Command_Contenedor_NuevaPagina(TElementoGPS*, const char*) {
  Manejador_No_Disponible("Click_Command_Contenedor_NuevaPagina");
}
void TVisor_Vornalis::Click_Command_Edit_Copy(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Edit_Copy");
}
void TVisor_Vornalis::Click_Command_Edit_Cut(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Edit_Cut");
}
void TVisor_Vornalis::Click_Command_Edit_Paste(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Edit_Paste");
}
void TVisor_Vornalis::Click_Command_Popup_Mapas_Recalibrar(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Mapas_Recalibrar");
}
void TVisor_Vornalis::Click_Command_Popup_Mapas_Lista_Entidades(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Mapas_Lista_Entidades");
}
void TVisor_Vornalis::Click_Command_Popup_Mapas_Editar(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Mapas_Editar");
}
void TVisor_Vornalis::Click_Command_Popup_Mapas_Guardar_Como(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Mapas_Guardar_Como");
}
void TVisor_Vornalis::Click_Command_Popup_Mapas_MoverCalibracion(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Mapas_MoverCalibracion");
}
void TVisor_Vornalis::Click_Command_Popup_Mapas_Eliminar_Capa(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Mapas_Eliminar_Capa");
}
void TVisor_Vornalis::Click_Command_Popup_Mapas_Establecer_Capa_Activa(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Mapas_Establecer_Capa_Activa");
}
void TVisor_Vornalis::Click_Command_Popup_Mapas_Guardar_Como_Manchando(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Mapas_Guardar_Como_Manchando");
}
void TVisor_Vornalis::Click_Command_Popup_Mapas_Guardar(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Mapas_Guardar");
}
void TVisor_Vornalis::Click_Command_Popup_Mapas_Mostrar_Elemento_de_Capa(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Mapas_Mostrar_Elemento_de_Capa");
}
void TVisor_Vornalis::Click_Command_Popup_Mapas_Estadisticas_MPVF(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Mapas_Estadisticas_MPVF");
}
void TVisor_Vornalis::Click_Command_Popup_Mapas_Capas_Imponer_Props_a_Hijos(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Mapas_Capas_Imponer_Props_a_Hijos");
}
void TVisor_Vornalis::Click_Command_Popup_Mapas_Capas_Etiquetar_por_CapaActiva(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Mapas_Capas_Etiquetar_por_CapaActiva");
}
void TVisor_Vornalis::Click_Command_Popup_Mapas_Capas_Fusionar_Subcapas(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Mapas_Capas_Fusionar_Subcapas");
}
void TVisor_Vornalis::Click_Command_Popup_Mapas_Mostrar_Elemento_de_Capa_Siguiente(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Mapas_Mostrar_Elemento_de_Capa_Siguiente");
}
void TVisor_Vornalis::Click_Command_Popup_Mapas_Capas_Importar(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Mapas_Capas_Importar");
}
void TVisor_Vornalis::Click_Command_Popup_Mapas_Capas_Convertir_Poligono(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Mapas_Capas_Convertir_Poligono");
}
void TVisor_Vornalis::Click_Command_Popup_Mapas_Capas_Convertir_Polilinea(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Mapas_Capas_Convertir_Polilinea");
}
void TVisor_Vornalis::Click_Command_Popup_Mapas_Anyadir_Sombreados(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Mapas_Anyadir_Sombreados");
}
void TVisor_Vornalis::Click_Command_Popup_Mapas_Capas_Eliminar_Puntos_Sueltos(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Mapas_Capas_Eliminar_Puntos_Sueltos");
}
void TVisor_Vornalis::Click_Command_Popup_Mapas_Guardar_zoom50(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Mapas_Guardar_zoom50");
}
void TVisor_Vornalis::Click_Command_Popup_Mapa3D_Exportar_a_2D(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Mapa3D_Exportar_a_2D");
}
void TVisor_Vornalis::Click_Command_Popup_Mapa3D_Desplazar(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Mapa3D_Desplazar");
}
void TVisor_Vornalis::Click_Command_Popup_Mapa3D_Crear_Curvas_Nivel(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_Popup_Mapa3D_Crear_Curvas_Nivel");
}
void TVisor_Vornalis::Click_Command_EditPol_Popup_Vectoriza() {
  Manejador_No_Disponible("Click_Command_EditPol_Popup_Vectoriza");
}
void TVisor_Vornalis::Click_Command_EditPol_Popup_Exportar_a_Track(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_EditPol_Popup_Exportar_a_Track");
}
void TVisor_Vornalis::Click_Command_EditPol_Popup_Editar_Capa(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_EditPol_Popup_Editar_Capa");
}
void TVisor_Vornalis::Click_Command_EditPol_Popup_Cambia_a_CapaActiva() {
  Manejador_No_Disponible("Click_Command_EditPol_Popup_Cambia_a_CapaActiva");
}
void TVisor_Vornalis::Click_Command_EditPol_Popup_Reduccion_Puntos(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_EditPol_Popup_Reduccion_Puntos");
}
void TVisor_Vornalis::Click_Command_EditPol_Popup_Edit_Restrictions(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_EditPol_Popup_Edit_Restrictions");
}
void TVisor_Vornalis::Click_Command_EditPol_Insertar_Nodos_Intersec(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_EditPol_Insertar_Nodos_Intersec");
}
void TVisor_Vornalis::Click_Command_EditPol_Eliminar_Isla(TElementoGPS*) {
  Manejador_No_Disponible("Click_Command_EditPol_Eliminar_Isla");
}
void TVisor_Vornalis::Click_Command_EditRTF_Preview(TElementoGPS*, const char*) {
  Manejador_No_Disponible("Click_Command_EditRTF_Preview");
}

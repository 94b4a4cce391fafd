// Commands on one element: the desktop level first, then the common level,
// then the general dispatcher; and the entry points around them.
#include <algorithm>
#include <string>
#include <vector>

#include "controller/core/visor.h"
#include "foundation/coords/configcoords.h"
#include "foundation/coords/rectcoord.h"
#include "foundation/runtime/settings/datamap.h"
#include "foundation/text/stringerr.h"
#include "model/commands/comandas/comando.h"
#include "model/commands/multisel/multipleprops.h"
#include "model/config/config.h"
#include "model/tree/elemsio.h"

namespace {

// Desktop level: handled ids answer false but for the login box.
using TManejadorObjD = bool (*)(TVisor_Vornalis& v, TCommandVornalisadv& c, TElementoGPS* e, const char* t);
struct TRutaObjD {
  int32_t id;
  TManejadorObjD fn;
};

// Common level: ok false with a text in error is shown to the user.
using TManejadorObjC = void (*)(TVisor_Vornalis_Comun& v, TCommandVornalisadv& c, TElementoGPS* e, const char* t,
                                bool& ok, DString& error);
struct TRutaObjC {
  int32_t id;
  TManejadorObjC fn;
};

// A grid switched from the map's menu: a grid turned on without a spacing
// gets a usable one.
void ConmutaRejillaObj(TVisor_Vornalis& v, TboolConfig& pinta, TfloatConfig& escala, float umbral, float valor,
                       const char* on, const char* off) {
  pinta = !bool(pinta);
  if (bool(pinta) && float(escala) < umbral) escala = valor;
  v.InvalidateAll(nullptr);
  v.Actu_Checks_Global(false);
  v.Envia_Evento_Uso("ViewTools", {{"Tool", bool(pinta) ? on : off}});
}

void ListaElementoObj(TVisor_Vornalis& v, TElementoGPS* e) {
  v.Muestra_Lista(e, nullptr, nullptr, 0, -1, -1, nullptr, nullptr);
}

#define OD_ARGS                                                                                             \
  [[maybe_unused]] TVisor_Vornalis &v, [[maybe_unused]] TCommandVornalisadv &c, [[maybe_unused]] TElementoGPS *e, \
      [[maybe_unused]] const char *t
#define OD(a, body) {a, [](OD_ARGS) -> bool { body; return false; }}
#define ODR(a, body) {a, [](OD_ARGS) -> bool { return body; }}

const TRutaObjD kRutasObjD[] = {
    // Files and devices
    OD(2643, v.Click_Command_Archivo_Edit(e)),
    OD(2646, v.Click_Command_Popup_SendTo_Device_ORU(e, t)),
    OD(2608, v.Click_Command_Popup_SendTo_Other(e)),
    OD(2633, v.Click_Command_Popup_Archivo_SendTo_ORU(e, t)),
    OD(2612, v.Click_Command_Popup_Archivo_DisconectDevice(e)),
    OD(2625, v.Click_Command_Popup_Archivo_Download_Logs(e)),
    OD(2620, v.Click_Command_Popup_Archivo_QuitarFavorito(t)),
    OD(1011, v.Click_Command_Comm_Apagar_GPS(e)),
    ODR(545, v.Click_Command_Archivo_LoginPasswordInputBox(c)),
    OD(1013, v.Click_Command_Archivo_Opciones("GPS")),
    OD(655, v.Click_Command_Archivo_Opciones("3dlandscapes")),
    OD(2605, v.Dispositivos_Ejecuta_Comanda(c)),
    OD(2618, v.Dispositivos_Ejecuta_Comanda(c)),
    OD(2623, v.Dispositivos_Ejecuta_Comanda(c)),
    OD(2627, v.Dispositivos_Ejecuta_Comanda(c)),
    OD(2641, v.Dispositivos_Ejecuta_Comanda(c)),
    OD(2642, v.Dispositivos_Ejecuta_Comanda(c)),
    OD(3710, v.Dispositivos_Ejecuta_Comanda(c)),
    OD(2607, v.Dispositivos_SendTo_Device_N(e, t)),
    // Waypoints and routes
    OD(404, v.Click_Command_Waypoints_Print(e)),
    OD(422, v.Click_Command_Waypoints_Delete_Repeated(e)),
    OD(420, v.Click_Command_Waypoints_Calcular_Rumbo(e)),
    OD(405, v.Click_Command_Waypoints_Lista(e, -1)),
    OD(457, v.Click_Command_Popup_Waypoint_Proyectar_Nuevo(e)),
    OD(459, v.Click_Command_Popup_Waypoints_StartEndSimulator(c.comanda, e)),
    OD(460, v.Click_Command_Popup_Waypoints_StartEndSimulator(c.comanda, e)),
    OD(804, v.Click_Command_Rutas_New_Waypoints_List(e)),
    OD(863, v.Click_Command_Popup_Rutas_Subtrak_Tracks_Pant()),
    // Tracks and laps
    OD(729, v.Click_Command_Vuelos_Unir(e, t)),
    OD(734, v.Click_Command_Popup_Vuelos_Editar(e, c.desdeMenu);
       v.Envia_Evento_Uso("OpenTrackEditor", {{"AccessedFrom", "MainToolbar"}})),
    OD(762, v.Click_Command_Popup_Vuelos_Editar(e, c.desdeMenu);
       v.Envia_Evento_Uso("OpenTrackEditor",
                          {{"AccessedFrom", c.desdeMenu ? (v.MenuContextual_DataTree() ? "EditTrackOnTree"
                                                                                       : "EditTrackOnMap")
                                                        : "Properties"}})),
    OD(760, v.Click_Command_Popup_Vuelos_EditPunto(e)),
    OD(765, v.Click_Command_Popup_Vuelos_Enviar_PDA(e)),
    OD(771, v.Click_Command_Popup_Vuelos_CrearWPTTermicas(e)),
    OD(773, v.Click_Command_Popup_Vuelos_Subtrak_Borrar_Punto(e)),
    OD(798, v.Click_Command_Popup_Vuelos_Subtrak_Borrar_Punto(e)),
    OD(774, v.Click_Command_Popup_Vuelos_Subtrak_Inicio(e)),
    OD(775, v.Click_Command_Popup_Vuelos_Subtrak_Final(e)),
    OD(785, v.Click_Command_Popup_Vuelos_Play_y_Video3D(e)),
    OD(794, v.Click_Command_Popup_Vuelos_Print(e)),
    OD(2201, v.Click_Command_Popup_Vuelos_Desplazar(e, c.comanda)),
    OD(1658, v.Click_Command_Popup_Vuelos_Desplazar(e, c.comanda)),
    OD(2203, v.Click_Command_Popup_Vuelos_Importar_Barograma(e)),
    OD(2204, v.Click_Command_Popup_Vuelos_Importar_Pulso(e)),
    OD(2205, v.Click_Command_Popup_Vuelos_Separar(e)),
    OD(2208, v.Click_Command_Popup_Vuelos_Asignar_Tiempos_Vel(e)),
    OD(2210, v.Click_Command_Popup_Vuelos_Calcular_Viento(e)),
    OD(2211, v.Click_Command_Popup_Vuelos_Calcular_Centrifuga(e)),
    OD(2212, v.Click_Command_Popup_Vuelos_Partir_Aqui_Tracks(e)),
    OD(2213, v.Click_Command_Popup_Vuelos_Firma_Debug(e)),
    OD(2216, v.Click_Command_Popup_Vuelos_Crear_PuntoRoadbook(e)),
    OD(2217, v.Click_Command_Popup_Vuelos_Editar_Roadbook(e)),
    OD(2218, v.Click_Command_Popup_Vuelos_Eliminar_Repetidos(e)),
    OD(2219, v.Click_Command_Popup_Vuelos_Empezar_Aqui(e)),
    OD(2222, v.Click_Command_Popup_Vuelos_Este_es_Mio(e, true)),
    OD(2223, v.Click_Command_Popup_Vuelos_Este_es_Mio(e, false)),
    OD(789, v.Click_Command_Popup_Tramos_Copiar(e)),
    OD(790, v.Click_Command_Popup_Tramos_Crear_Paradas_Marchas(e)),
    OD(791, v.Click_Command_Popup_Tramos_Cancelar_Microcortes(e)),
    OD(792, v.Click_Command_Popup_Tramos_Unir(e)),
    OD(793, v.Click_Command_Popup_Tramos_Cancelar(e)),
    OD(797, v.Click_Command_Popup_Tramos_Fusionar_Contiguos(e)),
    // Photos, containers, clipboard
    OD(2302, v.Click_Command_Fotos_Ver_Lista(e)),
    OD(2351, v.Click_Command_Popup_Fotos_Cerrar_Carpeta(e)),
    OD(2004, v.Click_Command_Contenedor_EditPagina(e, t)),
    OD(2005, v.Click_Command_Contenedor_NuevaPagina(e, t)),
    OD(1906, v.Click_Command_Edit_Copy(e)),
    OD(1907, v.Click_Command_Edit_Cut(e)),
    OD(1908, v.Click_Command_Edit_Paste(e)),
    // Maps, layers and elevation models
    OD(359, v.Click_Command_Popup_Mapas_Recalibrar(e)),
    OD(360, v.Click_Command_Popup_Mapas_Lista_Entidades(e)),
    OD(362, v.Click_Command_Popup_Mapas_Editar(e)),
    OD(363, v.Click_Command_Popup_Mapas_Guardar_Como(e)),
    OD(365, v.Click_Command_Popup_Mapas_MoverCalibracion(e)),
    OD(369, v.Click_Command_Popup_Mapas_Eliminar_Capa(e)),
    OD(372, v.Click_Command_Popup_Mapas_Establecer_Capa_Activa(e)),
    OD(373, v.Click_Command_Popup_Mapas_Guardar_Como_Manchando(e)),
    OD(374, v.Click_Command_Popup_Mapas_Guardar(e)),
    OD(379, v.Click_Command_Popup_Mapas_Mostrar_Elemento_de_Capa(e)),
    OD(380, v.Click_Command_Popup_Mapas_Estadisticas_MPVF(e)),
    OD(381, v.Click_Command_Popup_Mapas_Capas_Imponer_Props_a_Hijos(e)),
    OD(382, v.Click_Command_Popup_Mapas_Capas_Etiquetar_por_CapaActiva(e)),
    OD(383, v.Click_Command_Popup_Mapas_Capas_Fusionar_Subcapas(e)),
    OD(384, v.Click_Command_Popup_Mapas_Mostrar_Elemento_de_Capa_Siguiente(e)),
    OD(386, v.Click_Command_Popup_Mapas_Capas_Importar(e)),
    OD(387, v.Click_Command_Popup_Mapas_Capas_Convertir_Poligono(e)),
    OD(388, v.Click_Command_Popup_Mapas_Capas_Convertir_Polilinea(e)),
    OD(389, v.Click_Command_Popup_Mapas_Anyadir_Sombreados(e)),
    OD(336, v.Click_Command_Popup_Mapas_Capas_Eliminar_Puntos_Sueltos(e)),
    OD(395, v.Click_Command_Mapas_ScanIndexMap(e, t)),
    OD(399, v.Click_Command_Popup_Mapas_Guardar_zoom50(e)),
    OD(657, v.Click_Command_Popup_Mapa3D_Exportar_a_2D(e)),
    OD(658, v.Click_Command_Popup_Mapa3D_Arreglar_Agujeros(e)),
    OD(659, v.Click_Command_Popup_Mapa3D_Desplazar(e)),
    OD(661, v.Click_Command_Popup_Mapa3D_Crear_Curvas_Nivel(e)),
    OD(1641, v.Click_Command_EditPol_Popup_Vectoriza()),
    OD(1642, v.Click_Command_EditPol_Popup_Exportar_a_Track(e)),
    OD(1659, v.Click_Command_EditPol_Popup_Exportar_a_Track(e)),
    OD(1644, v.Click_Command_EditPol_Popup_Editar_Capa(e)),
    OD(1646, v.Click_Command_EditPol_Popup_Cambia_a_CapaActiva()),
    OD(1649, v.Click_Command_EditPol_Popup_Reduccion_Puntos(e)),
    OD(1653, v.Click_Command_EditPol_Popup_Edit_Restrictions(e)),
    OD(1657, v.Click_Command_EditPol_Insertar_Nodos_Intersec(e)),
    OD(1616, v.Click_Command_EditPol_Eliminar_Isla(e)),
    // The layer containers' tools belong to the vector maps, not here yet.
    OD(370, Manejador_No_Disponible("OrdenarPoligs_Por_Capa")),
    OD(371, Manejador_No_Disponible("Modifica_Todo_Por_Capa")),
    OD(376, Manejador_No_Disponible("EliminaCapasVacias")),
    OD(377, Manejador_No_Disponible("Simplifica_Mapa")),
    OD(378, Manejador_No_Disponible("TCapasPolilineas save")),
    // Configuration and text pages
    OD(3016, v.Click_Command_Options_EditXML(e)),
    OD(3613, v.Click_Command_EditRTF_Preview(e, t)),
    // Inline
    OD(113, if (Config) ConmutaRejillaObj(v, Config->Pinta_Rejilla_UTM, Config->Escala_Rejilla_UTM, 0.0001f, 25.0f,
                                          "ViewProjectionGrid_ON", "ViewProjectionGrid_OFF")),
    OD(114, if (Config) ConmutaRejillaObj(v, Config->Pinta_Rejilla_Grados, Config->Escala_Rejilla_Grados, 0.00001f,
                                          1.0f, "ViewDegreesGrid_ON", "ViewDegreesGrid_OFF")),
    // Ending the message loop is the main window's.
    OD(506, Manejador_No_Disponible("quit message")),
    OD(755, v.Muestra_Graficas(c);
       v.Envia_Evento_Uso("OpenGraph", {{"AccessedFrom", c.desdeMenu ? "ContextMenu" : "Properties"}})),
    OD(2220, v.Muestra_Graficas(c);
       v.Envia_Evento_Uso("OpenGraph", {{"AccessedFrom", c.desdeMenu ? "ContextMenu" : "Properties"}})),
    OD(783, Manejador_No_Disponible("TIntervalSubtrack::Set_NULL"); v.InvalidateAll(nullptr)),
    OD(784, TElementoGPS* track = e ? e->GetPadreTipo(togTrack) : nullptr;
       v.Envia_Evento_Uso("OpenList", {{"List", "ListaPuntosTrack"}}); ListaElementoObj(v, track)),
    OD(870, ListaElementoObj(v, e); v.Envia_Evento_Uso("OpenList", {{"List", "ListaWaypointsRuta"}})),
    OD(1909, v.Elimina_Objeto(e, 0, false)),
    // Known and inert: never passed on.
    OD(2357, (void)0),
};

#define OC_ARGS                                                                                                   \
  [[maybe_unused]] TVisor_Vornalis_Comun &v, [[maybe_unused]] TCommandVornalisadv &c,                             \
      [[maybe_unused]] TElementoGPS *e, [[maybe_unused]] const char *t, [[maybe_unused]] bool &ok, \
      [[maybe_unused]] DString &error
#define OC(a, body) {a, [](OC_ARGS) { body; }}

const TRutaObjC kRutasObjC[] = {
    // Files
    OC(374, v.Click_Command_Popup_Archivo_Guardar(e)),
    OC(581, v.Click_Command_Popup_Archivo_Guardar(e)),
    OC(582, v.Click_Command_Popup_Archivo_Guardar_Como(e)),
    OC(580, v.Click_Command_Popup_Archivo_Enviar_Email(e)),
    OC(579, v.Click_Command_Popup_Archivo_Enviar_BT(e, t)),
    OC(583, v.Click_Command_Popup_Archivo_Navigate_Url(e)),
    OC(2609, v.Click_Command_Popup_Archivo_FileExplorer(e, t)),
    OC(2628, v.Click_Command_Popup_Archivo_OpenInNotepad(e)),
    OC(2636, v.Click_Command_Popup_Archivo_Copy_Path(e)),
    OC(2601, v.Click_Command_Popup_Archivo_Subir(e)),
    OC(2602, v.Click_Command_Popup_Archivo_Bajar(e)),
    OC(2604, v.Click_Command_Popup_Archivo_Close(c)),
    OC(2621, v.Click_Command_Popup_Archivo_Vaciar(e)),
    OC(2617, v.Click_Command_Popup_Archivo_Eliminar(e, t)),
    OC(598, v.Click_Command_Popup_Archivo_Eliminar_Disk(e, t)),
    OC(692, v.Click_Command_Popup_Archivo_Eliminar_Amazon(e, t)),
    OC(599, v.Click_Command_Popup_Archivo_Renombrar(e)),
    OC(2619, v.Click_Command_Popup_Archivo_SendTo_DropBox(e, t)),
    OC(2648, v.Click_Command_Popup_Archivo_SendTo_Suunto(e, t)),
    OC(2639, v.Click_Command_Popup_Archivo_SendTo_OtherApp(e, t)),
    OC(2634, v.Click_Command_Popup_Archivo_SecondLine(e)),
    OC(2631, v.Click_Command_Popup_Archivo_Share_withFriends(e)),
    OC(2635, v.Click_Command_Popup_Archivo_Stop_Share_withFriends(e)),
    OC(683, v.Click_Command_Popup_Element_Refresh(e)),
    OC(3019, v.Click_Command_Options_Edit_GPS_ini(e, t)),
    OC(3701, v.Nuvol_Sync_Element(e, 1, false, false)),
    OC(3702, v.Nuvol_Sync_Element(e, 2, false, false)),
    OC(3703, v.Nuvol_Sync_Element(e, 3, false, false)),
    OC(3706, v.Click_Command_Popup_Archivo_nuvol_Logs(c)),
    OC(3715, v.Click_Command_Popup_Archivo_nuvol_Logs(c)),
    // View
    OC(123, v.Click_Command_Popup_Vistas_Zoom_To_It(e, true, false)),
    OC(150, v.Click_Command_Pupup_Vistas_EjecutaAsociado(e, t)),
    OC(153, v.Click_Command_Popup_Vistas_CacheMaps(e)),
    OC(154, v.Click_Command_Popup_Vistas_AnchorHere(e)),
    OC(162, v.Click_Command_Pupup_Vistas_OrientarAqui(e)),
    OC(151, v.Click_Command_Popup_Vistas_Ver_Propiedades(e, t, c.desdeMenu)),
    OC(282, v.Click_Command_Popup_Vistas_Ver_Propiedades(e, t, c.desdeMenu)),
    OC(451, v.Click_Command_Popup_Vistas_Ver_Propiedades(e, t, c.desdeMenu)),
    OC(653, v.Click_Command_Popup_Vistas_Ver_Propiedades(e, t, c.desdeMenu)),
    OC(851, v.Click_Command_Popup_Vistas_Ver_Propiedades(e, t, c.desdeMenu)),
    OC(1251, v.Click_Command_Popup_Vistas_Ver_Propiedades(e, t, c.desdeMenu)),
    // Tracks and laps
    OC(750, v.Click_Command_Popup_Vuelos_Cerrar(e)),
    OC(752, v.Click_Command_Popup_Vuelos_Guardar(e)),
    OC(753, v.Click_Command_Popup_Vuelos_Guardar_Como(e)),
    OC(754, v.Click_Command_Popup_Vuelos_Convert_Ruta(e)),
    OC(756, v.Click_Command_Popup_Vuelos_Enviar_GPS(e)),
    OC(758, v.Click_Command_Popup_Vuelos_Play(e);
       if (auto* d = dynamic_cast<TVisor_Vornalis*>(&v))
           d->Envia_Evento_Uso("PlayTrack", {{"AccessedFrom", "ContextMenuDatatree"}})),
    OC(761, v.Click_Command_Popup_Vuelos_PlayAqui(e, -1, nullptr, nullptr);
       if (auto* d = dynamic_cast<TVisor_Vornalis*>(&v))
           d->Envia_Evento_Uso("PlayTrack", {{"AccessedFrom", "ContextMenuTrackOnMap"}})),
    OC(767, v.Click_Command_Popup_Tramos_Propiedades(e)),
    OC(768, v.Click_Command_Popup_Tramos_Cambiar_Aqui(e)),
    OC(769, v.Click_Command_Popup_Tramos_Eliminar(e, t)),
    OC(780, v.Click_Command_Popup_Vuelos_Enviar_Trackserver_Provider(e, t)),
    OC(799, v.Click_Command_Popup_Vuelos_Enviar_Trackserver_Provider_Basic(e, t)),
    OC(781, v.Click_Command_Popup_Tramos_Cambiar_Inicio_Aqui(e)),
    OC(782, v.Click_Command_Popup_Tramos_Cambiar_Final_Aqui(e)),
    OC(786, v.Click_Command_Popup_Vuelos_Cerrar_Todos_Excepto_Este(e)),
    OC(787, v.Click_Command_Popup_Vuelos_Lista_Tramos(e)),
    OC(788, v.Click_Command_Popup_Tramos_Guardar(e)),
    OC(795, v.Click_Command_Popup_Tramos_Unir_Anterior(e)),
    OC(796, v.Click_Command_Popup_Tramos_Unir_Siguiente(e)),
    OC(2202, v.Click_Command_Popup_Archivo_Calcular_Altura_Suelo(e, t);
       if (auto* d = dynamic_cast<TVisor_Vornalis*>(&v))
           d->Envia_Evento_Uso("TrackToolUsed", {{"Tool", "CalcularAlturaSuelo"}})),
    OC(2624, v.Click_Command_Popup_Archivo_Calcular_Altura_Suelo(e, t)),
    OC(2206, v.Click_Command_Popup_Vuelos_Eliminar_Parados_Inicio_Fin(e)),
    OC(2207, v.Click_Command_Popup_Vuelos_Reducir_Puntos(e)),
    OC(2208, v.Click_Command_Popup_Vuelos_Asignar_Tiempos_Vel(e)),
    OC(2209, v.Click_Command_Popup_vuelos_Eliminar_Aberrantes(e)),
    OC(2215, v.Click_Command_Popup_Vuelos_Invertir(e)),
    OC(2221, v.Click_Command_Popup_Vuelos_Aplicar_Filtros(e)),
    OC(2224, v.Click_Command_Popup_Tramos_Desvio_Cambia(e, 0)),
    OC(2225, v.Click_Command_Popup_Tramos_Desvio_Cambia(e, -1)),
    OC(2226, v.Click_Command_Popup_Tramos_Desvio_Cambia(e, 1)),
    OC(2227, v.Click_Command_Popup_TramosBifurcado_Activar(e)),
    // Waypoints, routes and containers
    OC(403, v.Click_Command_Waypoints_Cerrar(e)),
    OC(406, v.Click_Command_Waypoints_Save(e)),
    OC(407, v.Click_Command_Waypoints_Save_As(e)),
    OC(409, v.Click_Command_Sort_By(e, std::atoi(t))),
    OC(418, v.Click_Command_Waypoints_Set_As_Active(e)),
    OC(452, v.Click_Command_Popup_Waypoints_Eliminar(e, t)),
    OC(454, v.Click_Command_Popup_Waypoints_SendGPS(e)),
    OC(461, v.Click_Command_Popup_Rutas_Editar(e)),
    OC(850, v.Click_Command_Popup_Rutas_Editar(e)),
    OC(852, v.Click_Command_Popup_Rutas_Cerrar(e)),
    OC(854, v.Click_Command_Popup_Rutas_Invertir(e)),
    OC(855, v.Click_Command_Pupup_Rutas_EnviarGPS(e)),
    OC(860, v.Click_Command_Popup_Rutas_Guardar(e)),
    OC(861, v.Click_Command_Popup_Rutas_Convert_a_Track(e)),
    OC(866, v.Click_Command_Popup_Rutas_Guardar_Como(e)),
    OC(868, v.Click_Command_Popup_Rutas_Empezar_Nueva_Aqui(e, nullptr)),
    OC(2350, v.Click_Command_Popup_Fotos_Ver(e)),
    OC(2000, v.Click_Command_Contenedor_Ejecuta(e)),
    OC(2001, v.Click_Command_Contenedor_Eliminar(e)),
    OC(2002, v.Click_Command_Contenedor_Anyadir(e)),
    OC(2003, v.Click_Command_Contenedor_List_All(e)),
    OC(2006, v.Click_Command_Contenedor_Vaciar(e)),
    // Maps
    OC(352, v.Click_Command_Popup_Mapas_Quitar(e)),
    OC(353, v.Click_Command_Popup_Mapas_Cerrar(e)),
    OC(355, v.Click_Command_Popup_Mapas_SetPrimario(e)),
    OC(357, v.Click_Command_Popup_Mapas_Enviar_Atras(e)),
    OC(358, v.Click_Command_Popup_Mapas_Enviar_Delante(e)),
    OC(361, v.Click_Command_Popup_Mapas_Marco_Abrir(e)),
    OC(368, v.Click_Command_Popup_Mapas_Recargar(e)),
    OC(375, v.Click_Command_Popup_Mapas_Goto_Polygon(e)),
    OC(650, v.Click_Command_Popup_Mapa3D_Cerrar(e)),
    OC(654, v.Click_Command_Popup_Mapa3D_Guardar_Como(e)),
    OC(1609, v.Click_Command_EditPol_Borra_Punto(e)),
    // Moving objects
    OC(280, v.Click_Command_Popup_RivezoRud_SelectMobile(e)),
    OC(281, v.Click_Command_Popup_RivezoRud_DeleteMobile(e)),
    OC(286, v.Click_Command_Popup_RivezoRud_Goto_a_El(e)),
    OC(288, v.Click_Command_Popup_RivezoRud_Goto_Mapa_Aqui()),
    // Friends
    OC(3205, v.Click_Command_Friends_Remove(e, true)),
    OC(3207, v.Click_Command_Friends_Send_SMS(e)),
    OC(3208, ok = v.Click_Command_Friends_Send_Beep(e, error)),
    OC(3210, v.Click_Command_Friends_Send_Cita(e, 3)),
    OC(3211, v.Click_Command_Friends_Chat(e, 0)),
    OC(3214, v.Click_Command_Friends_Disconnect()),
    OC(3215, v.Click_Command_Friends_Set_My_Icon(e)),
    OC(3216, v.Click_Command_Friends_DownloadAtach(e, 3)),
    OC(3217, v.Click_Command_Friends_Show_Icon(e)),
    OC(3218, v.Click_Command_Friends_delete_all_Messages(e, true)),
    OC(3222, v.Click_Command_Friends_GetHisFriends(e)),
    OC(3223, v.Click_Command_Friends_NavigateToFriend(e)),
    OC(3224, v.Click_Command_Friends_ReSend_Msg(e)),
    OC(3228, v.Click_Command_Friends_Create_Group()),
    OC(3230, v.Click_Command_Friends_Cancelar_Gasto(e)),
    OC(3232, v.Click_Command_Friends_Chat_whatsApp(e)),
    OC(3233, v.Click_Command_Friends_reSend_Whatsapp(e)),
    OC(3234, v.Click_Command_Friends_Gasto_Foto(e)),
    OC(3249, v.Click_Command_Friends_Delete_Msg(e, false, false)),
    OC(2626, v.Click_Command_Popup_SendTo_Friend(e, t)),
    // Inline
    OC(228, Manejador_No_Disponible("RivezoRud_NavigateRoute")),
    OC(354, TElementoGPS* mapa = e->GetPadreTipo(togMapa);
       v.Click_Command_Popup_Vistas_Ver_Propiedades(mapa, nullptr, -1)),
    OC(597, TStringErr_i err; e->Load(err);
       if (!err.IsEmpty()) v.MessageBoxGPS(err.c_str(), Texto_Idioma("VeduzIZU", 1), 16);
       v.Modificado_Objetos(false, nullptr, 0); Manejador_No_Disponible("CountlyDataTreeOpenStorageFiles")),
    OC(751, TElementoGPS* track = e->GetPadreTipo(togTrack);
       v.Click_Command_Popup_Vistas_Ver_Propiedades(track, nullptr, c.desdeMenu)),
    OC(2500, Manejador_No_Disponible("TControlFlota::CoordParadoMedio"); c.objeto = nullptr),
    OC(2501, Manejador_No_Disponible("Click_Command_RivezoRud_Get_CurrentPointDown"); c.objeto = nullptr),
    OC(2622, TStringErr_i err; e->Modifica_Visible(!e->BitVisible(), err); v.Modificado_Objetos(false, nullptr, 0)),
};

template <class T>
const T* BuscaRutaObj(const T* first, const T* last, int32_t id) {
  for (const T* r = first; r != last; ++r)
    if (r->id == id) return r;
  return nullptr;
}

}  // namespace

bool TVisor_Vornalis_Comun::Ejecuta_Comanda_Obj(TCommandVornalisadv& c) {
  TElementoGPS* e = c.objeto;
  // Without an element it is a general command, as a button bound to
  // nothing behaves as its menu entry.
  if (!e) return Ejecuta_Comanda(c);
  const TRutaObjC* r = BuscaRutaObj(std::begin(kRutasObjC), std::end(kRutasObjC), c.comanda);
  if (!r) return Ejecuta_Comanda(c);
  bool ok = true;
  DString error;
  r->fn(*this, c, e, c.param.c_str(), ok, error);
  if (!ok && !error.IsEmpty()) MessageBoxGPS(error.c_str(), Texto_Idioma("VeduzIZU", 1), 16);
  return true;
}

bool TVisor_Vornalis::Ejecuta_Comanda_Obj(TCommandVornalisadv& c) {
  const TRutaObjD* r = BuscaRutaObj(std::begin(kRutasObjD), std::end(kRutasObjD), c.comanda);
  if (!r) return TVisor_Vornalis_Comun::Ejecuta_Comanda_Obj(c);
  return r->fn(*this, c, c.objeto, c.param.c_str());
}

bool TVisor_Vornalis::Ejecuta_Comanda_ObjD(TCommandVornalisadv& c) {
  if (!c.objeto) c.objeto = GetSeleccionado();
  return Ejecuta_Comanda_Obj(c);
}

bool TVisor_Vornalis::Ejecuta_Comanda_UI(TCommandVornalisadv& c, bool ahora) {
  if (ahora) return Ejecuta_Comanda_Obj(c);
  Post_Ejecuta_Comanda_ObjD(c);
  return true;
}

bool TVisor_Vornalis::Ejecuta_Comanda_MultpObj(TCommandVornalisadv& c) {
  TElementoGPSMultipleProps* sel = GetSeleccionMultiple();
  if (!sel || sel->Numero() == 0) return false;
  // The selection changes while the command runs (deleting empties it).
  std::vector<TElementoGPS*> elems;
  for (int i = sel->Base(); i < sel->Base() + sel->Numero(); ++i)
    if (sel->Existe(i)) elems.push_back(&(*sel)[i]);
  switch (int32_t(c.comanda)) {
    case 123: {
      TRectCoord rect;
      bool alguno = false;
      for (TElementoGPS* e : elems) alguno = e->Incre_Extremos(rect) || alguno;
      if (alguno) ZoomRect(rect, 100.0, true);
      return true;
    }
    case 353:
    case 452:
    case 605:
    case 750:
    case 852: {
      sel->Vacia();
      Elimina_Lista(std::vector<TElementoGPS*>(elems.rbegin(), elems.rend()));
      return true;
    }
    case 454:
      Manejador_No_Disponible("TProtocolos::Enviar_Balizas");
      return true;
    case 658:
      Click_Command_Popup_Mapa3D_Arreglar_Agujeros(sel);
      return true;
    case 773:
    case 798:
      Click_Command_Popup_Vuelos_Subtrak_Borrar_Punto(sel);
      return true;
    case 786: {
      // Every other track is offered for saving and closed unless the user
      // cancels; from the last, as closing shortens the set.
      TElementoGPS* tracks = Coleccion_Lista(TComandasVornalis(702));
      for (int i = tracks ? tracks->Numero() - 1 : -1; i >= 0; --i) {
        TElementoGPS* t = tracks->ElemN(i);
        if (!t || std::find(elems.begin(), elems.end(), t) != elems.end()) continue;
        if (ElemsIO.Guarda_Elemento_Preguntando(*t, true)) Elimina_Objeto(t, 0, false);
      }
      return true;
    }
    default:
      return false;
  }
}

void TVisor_Vornalis::Dispositivos_Ejecuta_Comanda(TCommandVornalisadv& c) {
  if (servicios_.ejecutaComanda)
    servicios_.ejecutaComanda(servicios_.dispositivos, c);
  else
    Manejador_No_Disponible("TListStorageElements::Ejecuta_Comanda");
}

void TVisor_Vornalis::Dispositivos_SendTo_Device_N(TElementoGPS* e, const char* texto) {
  if (!servicios_.sendToDeviceN) return Manejador_No_Disponible("TListStorageElements::Click_Command_Popup_SendTo_Device_N");
  TStringErr_i error;
  servicios_.sendToDeviceN(servicios_.dispositivos, e, texto, error);
  if (!error.IsEmpty() && servicios_.showError) servicios_.showError(error.c_str());
}

#undef OD_ARGS
#undef OD
#undef ODR
#undef OC_ARGS
#undef OC

// The desktop controller's general dispatcher and both levels of the
// dispatchers of commands on elements. Each routing table is one array of
// entries (id range, handler, whether the handler's element is the result);
// a handler is a small function that hands the command's pieces on.
#include <cstdlib>
#include <string>

#include "controller/core/visor.h"
#include "foundation/runtime/settings/datamap.h"
#include "foundation/text/stringerr.h"
#include "model/commands/comandas/comando.h"
#include "model/commands/multisel/multipleprops.h"
#include "model/config/config.h"
#include "foundation/coords/configcoords.h"

namespace {

using TManejadorVisorD = TElementoGPS* (*)(TVisor_Vornalis& v, TCommandVornalisadv& c, const char* t);
struct TRutaVisorD {
  int32_t desde, hasta;
  TManejadorVisorD fn;
  bool pasaResultado;  // the handler's element is the dispatcher's result
};

std::string OrigenMTT(const TCommandVornalisadv& c) {
  DString o;
  TVisor_Vornalis_Comun::GetAccessedFromMenuToolBarTeclado(c, o);
  return o.c_str();
}

std::string OrigenAbrir(const TCommandVornalisadv& c) {
  DString o;
  TVisor_Vornalis_Comun::GetAccessedFrom(c, o);
  return o.c_str();
}

// Shows a document collection's list frame and reports which list it was.
void MuestraListaColeccion(TVisor_Vornalis& v, TCommandVornalisadv& c, const char* lista) {
  v.Muestra_Lista(v.Coleccion_Lista(c.comanda), nullptr, nullptr, 0, -1, -1, nullptr, nullptr);
  v.Envia_Evento_Uso("OpenList", {{"List", lista}});
}

// A two-state setting flipped from the menu; the menus show the new state,
// and the view too when it draws with it.
void ConmutaAjuste(TVisor_Vornalis& v, TboolConfig& ajuste, bool repinta) {
  ajuste = !bool(ajuste);
  if (repinta) v.InvalidateAll(nullptr);
  v.Actu_Checks_Global(false);
}

// 0 when on, else `on`.
void AlternaEntero(TVisor_Vornalis& v, TintConfig& ajuste, int on) {
  ajuste = int(ajuste) != 0 ? 0 : on;
  v.Actu_Checks_Global(false);
}

#define VD_ARGS [[maybe_unused]] TVisor_Vornalis &v, [[maybe_unused]] TCommandVornalisadv &c, [[maybe_unused]] const char *t
// One id (or a range) whose handler runs and the dispatcher answers 1.
#define VD(a, b, body) {a, b, [](VD_ARGS) -> TElementoGPS* { body; return nullptr; }, false}
#define VD1(a, body) VD(a, a, body)
// One id whose handler's element is the result.
#define VDR(a, body) {a, a, [](VD_ARGS) -> TElementoGPS* { return body; }, true}

const TRutaVisorD kRutasVisorD[] = {
    // Files
    VD1(501, v.Click_Command_Archivo_Opciones(t)),
    VD1(504, v.Click_Command_Archivo_Imprimir()),
    VD1(550, v.Click_Command_Archivo_ExportarImagen()),
    VDR(554, v.Click_Command_Archivo_Abrir(t, nullptr, OrigenAbrir(c).c_str())),
    VD1(555, v.Click_Command_Archivo_Ejec_VornaScript()),
    VD1(556, v.Click_Command_Archivo_Abrir_Web(c)),
    VD1(585, v.Click_Command_Archivo_Abrir_Web(c)),
    VD(51010, 51011, v.Click_Command_Archivo_Abrir_Web(c)),
    VD1(557, v.Click_Command_Archivo_Ejec_VornaScript_Debug()),
    VD1(576, v.Click_Command_Archivo_Abrir_Web_Externo(t)),
    VD1(587, v.Click_Command_Archivo_Registrar_FileExts()),
    VD1(2638, v.Click_Command_Archivo_RecordMacro_VornaScript()),
    VD1(2609, v.Click_Command_Popup_Archivo_FileExplorer(c.objeto, t)),
    VD1(2640, v.Click_Command_Archivo_view_MyKeltra(t)),
    VD1(2645, v.Click_Command_Archivo_Logout_myKeltra()),
    // Edit
    VD1(1901, v.Click_Command_Edit_Undo(); v.Envia_Evento_Uso("UndoRedo", {{"Tool", "Undo"}, {"AccessedFrom", OrigenMTT(c)}})),
    VD1(1902, v.Click_Command_Edit_Redo(); v.Envia_Evento_Uso("UndoRedo", {{"Tool", "Redo"}, {"AccessedFrom", OrigenMTT(c)}})),
    // Tracks
    VD1(720, v.Click_Command_Vuelos_Crear_Track();
        v.Envia_Evento_Uso("OpenTrackEditor",
                           {{"AccessedFrom", c.frameOrigen ? "NewTrackOnTree" : "NewTrackOnMainMenu"}})),
    VD1(759, v.Click_Command_Vuelos_Crear_Track()),
    VD1(722, v.Click_Command_Vuelos_Importar()),
    VD1(729, v.Click_Command_Vuelos_Unir(nullptr, nullptr)),
    VD1(713, v.Click_Command_Vuelos_GuardarTodos()),
    VD1(723, v.Show_DialogFixVColor()),
    VD1(776, v.Click_Command_Popup_Vuelos_Subtrak_Analisis()),
    VD1(777, v.Click_Command_Popup_Vuelos_Subtrak_Borrar()),
    VD1(778, v.Click_Command_Popup_Vuelos_Subtrak_Guardar()),
    VD1(2214, v.Click_Command_Popup_Vuelos_Empezar_Track_Aqui()),
    // View
    VD1(103, v.Click_Command_Vistas_Demora_Distancia()),
    VD1(110, v.Click_Command_Vistas_Modo_Seleccion()),
    VD1(139, v.Click_Command_Vistas_Abrir_Segunda_Vista()),
    VD1(140, v.Click_Command_Vistas_Zoom_to_Coordenadas()),
    VD1(144, v.Click_Command_Vistas_Modo_Identificar()),
    VD1(152, v.Click_Comand_Popup_Vistas_Buscar(c.comanda, t, nullptr);
        v.Envia_Evento_Uso("OpenSearch", {{"AccessedFrom", c.desdeMenu ? "ContextMenu" : "ToolBar"}})),
    VD1(195, v.Click_Comand_Popup_Vistas_Buscar(c.comanda, t, nullptr);
        v.Envia_Evento_Uso("OpenSearch", {{"AccessedFrom", c.desdeMenu ? "ContextMenu" : "ToolBar"}})),
    VD1(157, v.Click_Command_Popup_Vistas_Zoom_To_It(c.objeto, true, false)),
    VD1(173, v.Click_Command_Vistas_Corte_Altimetrico()),
    VD1(2446, v.Click_Command_Vistas_Ver_MapaTotal_Docked()),
    VD1(1307, v.Click_Command_Vistas3D_Simulador()),
    VD1(1309, v.Click_Command_Vistas3D_Giro_Continuo()),
    VD1(1319, v.Click_Command_Vistas3D_VerSombras_Vuelo()),
    VD1(108, v.Click_Command_Vistas_Ver_Lupa(std::atoi(t));
        v.Envia_Evento_Uso("OpenOtherWindow", {{"Tool", Config && bool(Config->Ver_Vista_Lupa)
                                                              ? "ActivateMagnifyingWindow_ON"
                                                              : "ActivateMagnifyingWindow_OFF"}})),
    VD1(109, v.Click_Command_Vistas_Ver_MapaTotal()),
    VD1(163, v.Muestra_Image_Library()),
    // Maps
    VD1(305, v.Click_Command_Mapas_Abrir_Index()),
    VD1(306, v.Click_Command_Mapas_Calibrar(t)),
    VD1(307, v.Click_Command_Mapas_Revisar_Calibracion()),
    VD1(310, v.Click_Command_Mapas_Define_Index(t)),
    VDR(314, v.Click_Command_Mapas_Crear_Vectorial_Nuevo(t)),
    VD1(317, v.Click_Command_Mapas_Unir_Mapas(t, c.monitor)),
    VD1(318, v.Click_Command_Mapas_Editar_Vectorial()),
    VD1(321, v.Click_Command_Mapas_Crear_Vectorial_conTracks()),
    VD1(324, v.Click_Command_Mapas_ConvertirDir()),
    VD1(328, v.Click_Command_Mapas_Descargar_DEM_HGT_100(c.comanda)),
    VD1(332, v.Click_Command_Mapas_Descargar_DEM_HGT_100(c.comanda)),
    VD1(334, v.Click_Command_Mapas_Crear_Hipermapa()),
    VD1(337, v.Click_Command_Mapas_Cambiar_Proy_Actual()),
    VD1(339, v.Click_Command_Mapas_Explorar_Rect_Carpeta_Dlg()),
    VD1(3013, v.Click_Command_Mapas_Abrir_WMS()),
    VD1(351, v.Click_Command_Popup_Mapas_Buscar_Mejor(v.GetUltimoClick())),
    VD1(353, v.Click_Command_Popup_Mapas_Cerrar(v.GetSeleccionado())),
    VD1(356, v.Muestra_Frame_Transparencias()),
    VD1(366, v.Click_Command_Popup_Mapas_Crear_Capa()),
    VD1(395, v.Click_Command_Mapas_ScanIndexMap(nullptr, t)),
    VD1(138, v.Click_Command_Vistas_Pincel_DEMS()),
    // Map import, on the program's map importer
    VD1(316, v.Importador_Mapas(0, t)),
    VD1(346, v.Importador_Mapas(1, t)),
    VD1(608, v.Importador_Mapas(2, t)),
    VD1(610, v.Importador_Mapas(3, t)),
    // Elevation models
    VD1(603, v.Click_Command_Mapa3D_Guardar()),
    VD1(606, v.Click_Command_Mapa3D_Editar()),
    VD1(607, v.Click_Command_Mapa3D_Regenerar()),
    VD1(609, v.Click_Command_Mapa3D_MPV_a_3DR()),
    VD1(611, v.Click_Command_Mapa3D_Crear_SubDem()),
    VD1(651, v.Click_Command_Popup_Mapa3D_Buscar_Mejor()),
    VD1(660, v.Click_Command_Mapa3D_Unir(t)),
    // Waypoints
    VDR(402, v.Click_Command_Waypoints_Abrir(t, OrigenAbrir(c).c_str())),
    VD1(408, v.Click_Command_Waypoints_Create_New();
        v.Envia_Evento_Uso("CreateWaypoint",
                           {{"AccessedFrom", c.desdeMenu ? (c.frameOrigen ? "DataTreeNew" : "MenuNew")
                                                         : (c.visor ? "ToolBar" : "ListaWaypoints")}})),
    VD1(411, v.Click_Command_Waypoints_Import_JPGs()),
    VDR(415, v.Click_Command_Waypoints_Import_TXT(t)),
    VD1(421, v.Click_Command_Waypoints_Open_Web(t)),
    VD1(450, v.Crea_Baliza_en_Click(t); v.Envia_Evento_Uso("CreateWaypoint", {{"AccessedFrom", "OnMap"}})),
    VD1(453, v.Click_Command_Popup_Waypoints_Goto(c.objeto)),
    // Routes
    VD1(803, v.Crea_Nueva_Ruta(nullptr)),
    VD1(809, v.Crea_Nueva_Ruta(nullptr)),
    VD1(807, v.Click_Command_Rutas_Simular()),
    VD1(850, v.Click_Command_Popup_Rutas_Editar(v.GetSeleccionado())),
    VD1(853, v.Click_Command_Popup_Rutas_Activar(c.objeto)),
    VD1(868, v.Click_Command_Popup_Rutas_Empezar_Nueva_Aqui(v.GetSeleccionado(), nullptr)),
    // Devices
    VD1(1009, v.Click_Command_Comm_Enviar_Fecha()),
    VD1(1014, v.Click_Command_Comm_Enviar_Tracks()),
    VD1(1015, v.Click_Command_Comm_Borrar_Track()),
    VD1(1016, v.Click_Command_Comm_Borrar_Waypoints()),
    VD1(1017, v.Click_Command_Comm_Borrar_Rutas()),
    VD1(1018, v.Click_Command_Comm_SetUserName()),
    VD1(1021, v.Click_Command_Comm_Actualizar_Lista_GPS(true)),
    VD1(1022, v.Click_Command_Comm_Connect_Keltra_byIP(t)),
    VD1(1024, v.Dispositivos_Connect_SerialGPS()),
    VD1(1023, v.Dispositivos_Connect_ActiveSync()),
    // Photos
    VD1(2301, v.Click_Command_Fotos_Abrir_Carpeta()),
    VD1(2303, v.Click_Command_Fotos_Asistente_Foto_Track()),
    VD1(2304, v.Click_Command_Fotos_Cerrar()),
    VD1(2305, v.Click_Command_Fotos_Abrir_Foto()),
    VD1(2306, v.Click_Command_Fotos_Cerrar_Todo()),
    // Moving map and navigation
    VD1(211, v.Click_Command_RivezoRud_Anillo_Variable()),
    VD1(212, v.Click_Command_RivezoRud_Anillo_Fijo()),
    VD1(223, v.Click_Command_RivezoRud_Ver_Parametros();
        v.Envia_Evento_Uso("OpenOtherWindow", {{"Tool", "ViewNavigationWindow"}})),
    VD1(227, v.Click_Command_RivezoRud_Navega_HaciaWP()),
    VD1(242, v.Click_Command_RivezoRud_Activar_GPS_2()),
    VD1(243, v.Click_Command_RivezoRud_ResetBaseDatosHoy_Debug()),
    VD1(254, v.Click_Command_RivezoRud_ResetBaseDatosToda_Debug()),
    VD1(248, v.Click_Command_Popup_RivezoRud_MobileEstadisticas()),
    VD1(283, v.Click_Command_Popup_RivezoRud_MobileEstadisticas()),
    VD1(252, v.Click_Command_RivezoRud_Activar_VTR_Tolbrin(0, t)),
    VD1(258, v.Click_Command_RivezoRud_Activar_VTR_Tolbrin(2, t)),
    VD1(6272, v.Click_Command_RivezoRud_Navega_Ruta()),
    VD1(6275, v.Click_Command_RivezoRud_Navega_Ruta()),
    VD1(6279, v.Click_Command_RivezoRud_Goto_Historic()),
    VD1(6283, v.Click_Command_RivezoRud_Goto_Adress()),
    // The fleet's alarms have nothing to reset on the desktop.
    VD1(255, (void)0),
    // Friends
    VD1(3203, v.Click_Command_Friends_List()),
    VD1(3204, v.Click_Command_Friends_Activate(0, t)),
    // Polyline and vector editing
    VD1(1602, v.Click_Command_EditPol_Nueva_LineaRelieve(c.desdeMenu)),
    VD1(1603, v.Click_Command_EditPol_Nueva_Arista(c.desdeMenu)),
    VD1(1604, v.Click_Command_EditPol_Nuevo_Rio(c.desdeMenu)),
    VD1(1605, v.Click_Command_EditPol_Nuevo_Poligono(c.desdeMenu)),
    VD1(1606, v.Click_Command_EditPol_Nueva_Linea(c.desdeMenu)),
    VD1(1637, v.Click_Command_EditPol_Crear_Nuevos_Puntos(c.desdeMenu)),
    VD1(1662, v.Click_Command_EditPol_Nuevo_Punto_RoadBook(c.desdeMenu)),
    VD1(1607, v.Elimina_Linea_Editando()),
    VD1(1608, v.Click_Command_EditPol_Recentrar()),
    VD1(1609, v.Click_Command_EditPol_Borra_Punto(nullptr)),
    VD1(1610, v.Click_Command_EditPol_Edit_Linea()),
    VD1(1611, v.Click_Command_EditPol_Edit_Punto()),
    VD1(1612, v.Partir_Aqui()),
    VD1(1613, v.Unir_Aqui(c.comanda)),
    VD1(1650, v.Unir_Aqui(c.comanda)),
    VD(1654, 1656, v.Unir_Aqui(c.comanda)),
    VD1(1615, v.Click_Command_EditPol_Invertir()),
    VD1(1617, v.Click_Command_EditPol_BorrandoPuntos()),
    VD1(1619, v.Click_Command_EditPol_Enviar_Atras()),
    VD1(1620, v.Click_Command_EditPol_Enviar_Delante()),
    VD1(1627, v.Click_Command_EditPol_CrearInformacionRed(nullptr, nullptr)),
    VD1(1629, v.Click_Command_EditPol_CrearPolilinea_Dragging()),
    VD1(1631, v.Click_Command_EditPol_Modificar_Dem_Poligono()),
    VD1(1634, v.Click_Command_EditPol_CrearPolilinea_Insertar()),
    VD1(1635, v.Click_Command_EditPol_CrearPolilinea_Anyadir(t)),
    VD1(1638, v.Click_Command_EditPol_Popup_Buscar_Poligono_Charts(v.GetUltimoClick())),
    VD1(1647, v.Click_Command_EditPol_Usar_Red_Vectorial()),
    VD1(1651, v.Click_Command_EditPol_Edit_Vincular_Etiqutas_Entidades()),
    VD1(1601, v.Aborta()),
    VD1(1614, if (Config) ConmutaAjuste(v, Config->Magnet_EditPoliline, false)),
    // Joining the river lines of the set under edit belongs to the vendor
    // map import, which is not here yet.
    VD1(1652, Manejador_No_Disponible("CNIG_Unir_Rios")),
    // Options
    VD1(3020, v.Click_Command_Options_Edit_Commands(t)),
    VD1(3021, v.Click_Command_Options_Edit_Campos(t)),
    VD1(3022, v.Click_Command_Options_List_of_Datums()),
    VD1(3023, v.Click_Command_Options_Video_Fields()),
    VD1(3024, v.Click_Command_Options_Graficas_Eix_Y_Fields()),
    VD1(3025, v.Click_Command_Options_Graficas_Configure_Extra_Fields()),
    VD1(3026, v.Click_Command_Options_BackGround_Image()),
    // Help
    VD1(1504, v.Click_Command_Ayuda_About()),
    VD1(1519, v.Click_Command_Ayuda_Show_News()),
    VD1(1520, v.Click_Command_Ayuda_Show_ToolTipsWeb(true)),
    // Lists of the document's collections
    VD1(247, MuestraListaColeccion(v, c, "ListaMobiles")),
    VD1(303, MuestraListaColeccion(v, c, "ListaMapas")),
    VD1(602, MuestraListaColeccion(v, c, "ListaRelieves")),
    VD1(702, MuestraListaColeccion(v, c, "ListaTracks")),
    VD1(802, MuestraListaColeccion(v, c, "ListaRutas")),
    // Web pages in the program's own navigator
    VD1(586, v.Start_Web_Navigator(t, false, true, 45)),
    VD1(588, v.Start_Web_Navigator(t, true, true, 45)),
    VD1(4701, v.Start_Web_Navigator(c.dataParams->GetStringDef("url", "").c_str(), true, false, 0)),
    // The graphs always open on no element.
    VD1(703, c.objeto = nullptr; v.Muestra_Graficas(c); v.Envia_Evento_Uso("OpenGraph", {{"AccessedFrom", OrigenMTT(c)}})),
    // Settings flipped from the menus
    VD1(710, if (Config) ConmutaAjuste(v, Config->Ignore_Error_Points2, true)),
    VD1(712, if (Config) AlternaEntero(v, Config->Enviar_Pos_Animacion, 1)),
    VD1(730, if (Config) AlternaEntero(v, Config->Enviar_Pos_Animacion, 2)),
    VD1(731, if (Config) AlternaEntero(v, Config->Enviar_Pos_AnimacionPDA, 1)),
    VD1(1334, if (!Config) return nullptr; Config->See_3d_Thermals = !bool(Config->See_3d_Thermals);
        if (bool(Config->See_3d_Thermals)) v.Click_Command_Vuelos_SetLegMode("1"); v.InvalidateAll(nullptr)),
    VD1(1342, if (!Config) return nullptr; Config->See_3d_Distances = !bool(Config->See_3d_Distances);
        if (bool(Config->See_3d_Distances)) v.Click_Command_Vuelos_SetLegMode("1"); v.InvalidateAll(nullptr)),
    // Creating waypoints by clicking, on and off
    VD1(1904, const bool on = v.GetEstado() != ewmCrearWpts; v.SetEstado(on ? ewmCrearWpts : ewmNormal);
        v.Actu_Cursor_Arrow(); v.Repinta_Modo(); v.InvalidateAll(nullptr); v.Actu_Checks_Global(false);
        if (on) v.Envia_Evento_Uso("CreateWptsClicking")),
    // The account login, told to whoever waits for this command
    VD1(2644, TCommandVornalisadv login(TComandasVornalis(200), t, nullptr, false, nullptr, c.onTerminado);
        v.Ejecuta_Comanda(login)),
    VD1(4702, DString respuesta;
        const bool ok = v.Show_Dialog_Input(c.dataParams->GetStringDef("question", "").c_str(),
                                            c.dataParams->GetStringDef("title", "").c_str(), respuesta, 0, "",
                                            nullptr, false, false);
        c.dataResultado->AddString("response", respuesta.c_str()); c.dataResultado->AddBool("result", ok)),
    VD1(6018, v.MessageBoxGPS(Texto_Idioma("Mapas", 35), Texto_Idioma("VeduzIZU", 1), 0)),
    VD1(6240, const int r = v.MessageBoxGPS(Texto_Idioma("Menu", 981), Texto_Idioma("VeduzIZU", 1), 0x14);
        c.dataResultado->AddBool("LogoutConfirmed", r == 6)),
    // Known, and nothing to do
    VD1(865, (void)0),
    VD1(1636, (void)0),
    VD1(1663, (void)0),
    VD1(2448, (void)0),
};

const TRutaVisorD* BuscaRutaVisorD(int32_t id) {
  for (const TRutaVisorD& r : kRutasVisorD)
    if (id >= r.desde && id <= r.hasta) return &r;
  return nullptr;
}

}  // namespace

void TVisor_Vornalis_Comun::GetAccessedFrom(const TCommandVornalisadv& comanda, DString& origen) {
  if (!comanda.desdeMenu)
    origen = "ToolBar";
  else if (comanda.frameOrigen)
    origen = "DataTreeOpen";
  else
    origen = "MenuOpenSpecificType";
}

void TVisor_Vornalis::Envia_Evento_Uso(const char* evento, const TSegmentosUso& segmentos) {
  if (hookEventoUso_) hookEventoUso_(hookEventoUsoCtx_, evento, segmentos);
}

void TVisor_Vornalis::Importador_Mapas(int operacion, const char* texto) {
  const TServiciosComandas& s = servicios_;
  switch (operacion) {
    case 0:
      if (s.importarMapa) return s.importarMapa(s.importador, *this, texto);
      break;
    case 1:
      if (s.crearMapaRadares) return s.crearMapaRadares(s.importador, *this);
      break;
    case 2:
      if (s.importarMapa3D) return s.importarMapa3D(s.importador, *this);
      break;
    default:
      if (s.mapa3D_3DR_a_DEM) return s.mapa3D_3DR_a_DEM(s.importador, *this);
      break;
  }
  Manejador_No_Disponible("TImportadorMapas");
}

void TVisor_Vornalis::Dispositivos_Connect_SerialGPS() {
  if (servicios_.connectSerialGPS)
    servicios_.connectSerialGPS(servicios_.dispositivos, true, nullptr, 0);
  else
    Manejador_No_Disponible("TListStorageElements::Click_Command_Comm_Connect_SerialGPS");
}

void TVisor_Vornalis::Dispositivos_Connect_ActiveSync() {
  TElementoGPS* e = nullptr;
  if (servicios_.connectActiveSync)
    e = servicios_.connectActiveSync(servicios_.dispositivos, true);
  else
    Manejador_No_Disponible("TListStorageElements::Click_Command_Comm_Connect_Keltra_byActiveSync");
  if (e) SetSeleccionado(e);
  Datos_Modificados(e, EFlgaDatosModificados(0));
}

bool TVisor_Vornalis::Ejecuta_Comanda(TCommandVornalisadv& c) {
  // A frame's command goes once round the main window's chain, where the
  // frame that raised it may take it.
  if (c.frameOrigen && c.frameOrigen != frame2DPropio_ && c.reenvios == 0) {
    c.reenvios++;
    if (eventoEjecutaComanda_) {
      TStringErr_i err;
      eventoEjecutaComanda_->DoFunc(&c, err, true);
    }
    if (c.ejecutada) return c.resultado != nullptr;
  }
  const char* texto = c.param.c_str();
  if (const TRutaVisorD* r = BuscaRutaVisorD(c.comanda)) {
    TElementoGPS* e = r->fn(*this, c, texto);
    if (!r->pasaResultado) return true;
    c.resultado = e;
    return e != nullptr;
  }
  return TVisor_Vornalis_Comun::Ejecuta_Comanda(c);
}

#undef VD_ARGS
#undef VD
#undef VD1
#undef VDR

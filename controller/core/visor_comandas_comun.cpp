// The common dispatcher: the ids the common controller knows, each with its
// handler or a few lines of work, and the hand-over of every other id to the
// viewers.

#include "controller/core/visor_comandas_comun.h"

#include <cmath>
#include <unordered_map>

#include "controller/core/estadoentorno.h"
#include "controller/core/visor.h"
#include "foundation/maths/geopoints.h"
#include "foundation/maths/rect_ig.h"
#include "foundation/runtime/language/idiomagps.h"
#include "foundation/runtime/logfile.h"
#include "foundation/runtime/settings/datamap.h"
#include "foundation/text/dstring.h"
#include "foundation/text/stringerr.h"
#include "model/commands/comandas/comando.h"
#include "model/config/config.h"
#include "model/tree/tipoarchivos.h"

TServiciosComandasComun& Servicios_Comandas_Comun() {
  static TServiciosComandasComun servicios;
  return servicios;
}

TParaRivezoRudComm::TParaRivezoRudComm(TVisor_Vornalis_Comun& visor) : visor_(visor), estabaActivo_(false) {
  const TServiciosComandasComun& s = Servicios_Comandas_Comun();
  if (s.cancelaRivezorudComm) estabaActivo_ = s.cancelaRivezorudComm(true);
}

TParaRivezoRudComm::~TParaRivezoRudComm() {
  if (estabaActivo_) visor_.Reactiva_Rivezorud_Comm();
}

// The common controller has no telemetry queue of its own: dropped.
void TVisor_Vornalis_Comun::EventoUso(const char*, const char*, const char*) {}

void TVisor_Vornalis::EventoUso(const char* name, const char* key, const char* value) {
  TSegmentosUso segmentos;
  if (key && *key) segmentos.emplace_back(key, value ? value : "");
  Envia_Evento_Uso(name, segmentos);
}

// Without a window to queue it for, the command runs now.
bool TVisor_Vornalis_Comun::Ejecuta_Comanda_UI(TCommandVornalisadv& comanda, bool) {
  return Ejecuta_Comanda_Obj(comanda);
}

namespace rutas_comun {

// One row of the table: an id or a closed range of ids, and what runs for
// it. Rows whose result is passed on answer with the handler's element;
// the others answer "handled" whatever the handler did.
struct TFila {
  int desde;
  int hasta;
  bool pasaResultado;
  TElementoGPS* (*ejecuta)(TVisor_Vornalis_Comun& v, TCommandVornalisadv& c, const char* texto);
};

using V = TVisor_Vornalis_Comun;
using C = TCommandVornalisadv;

// "refresh" and "repaint" of the rows below.
void Refresca(V& v) { v.Actu_Checks_Global(false); }
void Repinta(V& v) { v.Invalidate(nullptr); }

// Without settings there is nothing to flip: the command still counts as
// run, as every known id does.
void Invierte(TboolConfig TConfig::*setting) {
  if (Config) (Config->*setting) = !bool(Config->*setting);
}
void Fija(TintConfig TConfig::*setting, int value) {
  if (Config) (Config->*setting) = value;
}
// 1 when 0, else 0: a value of 2 (an older state) also goes to 0.
void Alterna01(TintConfig TConfig::*setting) {
  if (Config) (Config->*setting) = int(Config->*setting) == 0 ? 1 : 0;
}
// Automatic maps on a preference: the preference is taken, the switch flips.
void Automapas(int preferencia) {
  if (!Config) return;
  if (int(Config->AutomapasPreference) != preferencia) Config->AutomapasPreference = preferencia;
  Config->AutomapasON = !bool(Config->AutomapasON);
}

// Where an open command came from, for its usage report.
DString AccesoAbrir(const C& c) {
  DString origen;
  V::GetAccessedFrom(c, origen);
  return origen;
}
DString AccesoMenuToolBarTeclado(const C& c) {
  DString origen;
  V::GetAccessedFromMenuToolBarTeclado(c, origen);
  return origen;
}

int Valor(const C& c) { return static_cast<int>(c.valor); }

const TServiciosComandasComun& S() { return Servicios_Comandas_Comun(); }

void Zoom(V& v, C& c, bool dentro) {
  const TPointIG centro = v.GetCentroZooms();
  if (dentro)
    v.ZoomDins(&centro, true, -1, c.valor);
  else
    v.ZoomFora(&centro, true, -1, c.valor);
  v.EventoUso("ViewTools", "Tool", dentro ? "Zoom+" : "Zoom-");
}

void Escala(V& v, int id) {
  switch (id) {
    case 119: v.SetEscalaPorc(2.0); break;
    case 120: v.SetEscalaPorc(1.0); v.EventoUso("ViewTools", "Tool", "Zoom100"); break;
    case 121: v.SetEscalaPorc(0.5); break;
    case 122: v.SetEscalaPorc(0.25); break;
    case 124: v.SetEscalaPorc(0.75); break;
  }
}

// The arrow keys (Windows virtual-key codes) each direction stands for.
void Flechas(V& v, C& c) {
  int k1 = 0, k2 = 0;
  switch (static_cast<int>(c.comanda)) {
    case 132: k1 = 38; break;
    case 133: k1 = 40; break;
    case 134: k1 = 37; break;
    case 135: k1 = 39; break;
    case 158: k1 = 38; k2 = 37; break;
    case 159: k1 = 40; k2 = 37; break;
    case 160: k1 = 38; k2 = 39; break;
    case 161: k1 = 40; k2 = 39; break;
  }
  v.CursorFlechas_KeyUp(k1, k2, Valor(c));
}

void Odometro(int id) {
  int kind = 0;
  switch (id) {
    case 238: kind = 1; break;
    case 251: kind = 5; break;
    case 2514: kind = 2; break;
    case 2546: kind = 3; break;
    case 2547: kind = 4; break;
  }
  if (S().resetOdometro) S().resetOdometro(kind, 0.0f);
}

void BalizaEnPosicionGPS(V& v, const char* texto) {
  if (!v.Entorno().Flota_EsActivo()) return;
  TPuntoCoord p;
  if (!S().ultimaPosicion || !S().ultimaPosicion(p)) return;
  if (S().nuevaBalizaUsuario) S().nuevaBalizaUsuario(v, p, texto);
  Repinta(v);
}

void LogNMEA() {
  if (!Config) return;
  Config->Loggear_Comandas_RivezoRud = !bool(Config->Loggear_Comandas_RivezoRud);
  if (bool(Config->Loggear_Comandas_RivezoRud)) {
    RegistraComun("Log NMEA on");
    if (S().reiniciaLogNMEA) S().reiniciaLogNMEA();
  } else {
    RegistraComun("Log NMEA off");
  }
}

// The ground altitude at the point the parameters name. Coordinates that
// are missing, not numbers or off the globe get no answer rather than the
// altitude of some other place.
void AlturaSuelo(C& c) {
  float lon = 0, lat = 0;
  if (!c.dataParams->GetFloat("longitude", lon) || !c.dataParams->GetFloat("latitude", lat)) return;
  if (!std::isfinite(lon) || !std::isfinite(lat) || std::fabs(lon) > 180.0f || std::fabs(lat) > 90.0f) return;
  if (!S().alturaSuelo) return;
  TPuntoCoord p;
  p.Set_x(lon);
  p.Set_y(lat);
  const float altura = S().alturaSuelo(p, true, -9999.0f);
  if (altura > -9999.0f) c.dataResultado->AddFloat("altitude", altura);
}

void EnviaAlGPS(V& v, void (*envia)()) {
  TParaRivezoRudComm pausa(v);
  if (envia) envia();
}

void EntradaDebug(V& v) {
  DString respuesta;
  const bool ok = v.Show_Dialog_Input("Debug Command", IdiomaDefGPS.secVeduzIZU[1].c_str(), respuesta, 0, "",
                                      nullptr, false, false);
  v.SetTipoInputPendiente(44);
  // A modal dialog has answered already: its continuation runs now, or
  // the entry would be lost.
  if (ok) v.EndInputTextC(1, respuesta);
}

void SyncNube(V& v, C& c) {
  const bool manual = c.param == "manual";
  if (manual) {
    TCommandVornalisadv aviso(static_cast<TComandasVornalis>(6501), nullptr, nullptr);
    v.Ejecuta_Comanda_UI(aviso, false);
  }
  v.Nuvol_Sync_Element(c.objeto, 3, true, manual);
}

#define FILA_C(id, body) {id, id, false, [](V& v, C& c, const char* t) -> TElementoGPS* { (void)v; (void)c; (void)t; body; return nullptr; }}
#define FILA_CR(a, b, body) {a, b, false, [](V& v, C& c, const char* t) -> TElementoGPS* { (void)v; (void)c; (void)t; body; return nullptr; }}
#define FILA_CP(id, expr) {id, id, true, [](V& v, C& c, const char* t) -> TElementoGPS* { (void)v; (void)c; (void)t; return expr; }}

const TFila kTabla[] = {
    // Files and workspaces.
    FILA_CR(510, 519, v.Click_Command_Archivo_RecentFiles_n(static_cast<int>(c.comanda) - 509, t)),
    FILA_C(566, v.Click_Command_Archivo_ModifConfig(t)),
    FILA_C(2637, v.Click_Command_Archivo_Sync_Dropbox()),
    FILA_C(901, v.Click_Command_Conjunto_Abrir(AccesoAbrir(c).c_str())),
    FILA_C(902, v.Click_Command_Conjunto_Guardar()),
    FILA_C(903, v.Click_Command_Conjuntos_Crear()),
    FILA_C(904, v.Click_Command_Conjuntos_Cerrar_Todos()),
    FILA_C(905, v.Click_Command_Conjuntos_setThisAsDefault()),
    FILA_C(2619, v.Click_Command_Popup_Archivo_SendTo_DropBox(nullptr, t)),
    FILA_C(2639, v.Click_Command_Popup_Archivo_SendTo_OtherApp(c.objeto, t)),
    FILA_C(3712, v.Click_Command_Popup_Archivo_Activate_ORU_Sync()),
    FILA_C(3706, v.Click_Command_Popup_Archivo_nuvol_Logs(c)),
    FILA_C(3715, v.Click_Command_Popup_Archivo_nuvol_Logs(c)),
    FILA_C(3707, {
      bool avisa = true;
      c.dataParams->GetBool("notifySyncStarted", avisa);
      v.Click_Command_Popup_Archivo_nuvol_StartOruAmazon(avisa);
    }),
    FILA_C(595, v.Click_Command_Archivo_ResetDefault_Config()),
    FILA_C(3019, v.Click_Command_Options_Edit_GPS_ini(nullptr, nullptr)),
    FILA_C(3066, v.Click_Command_Options_Search_tag(t)),
    FILA_CP(4705, v.Process_Geocode(t)),
    FILA_C(502, {
      v.GuardarTodo(false);
      v.EventoUso("SaveAll", "AccessedFrom", AccesoMenuToolBarTeclado(c).c_str());
    }),
    FILA_C(503, { v.Clear_All_b(false); Refresca(v); }),
    FILA_C(546, v.FileOpenAsk(static_cast<ETipoArchivo>(42), nullptr, "")),
    FILA_C(2614, {
      v.FileOpenAsk(static_cast<ETipoArchivo>(62), IdiomaDefGPS.secMenu[421].c_str(),
                    AccesoMenuToolBarTeclado(c).c_str());
      v.EventoUso("OpenHelp", "Option", "ReadKeysFile");
    }),
    FILA_C(2615, v.FileOpenAsk(static_cast<ETipoArchivo>(61), IdiomaDefGPS.secMenu[417].c_str(), "")),
    FILA_C(3060, if (Config) Config->ClearRecents()),
    FILA_C(3704, SyncNube(v, c)),
    FILA_C(6702, if (S().clearManagerFiles) S().clearManagerFiles(true)),
    // Help.
    FILA_C(1516, v.Click_Command_Ayuda_Show_Message(t)),
    FILA_C(1517, v.Click_Command_Download_Extra_Fonts(t)),
    FILA_C(1518, v.Click_Command_Ayuda_ShowDashboard(0, "")),
    // Docked, outside the banner, at its own height.
    FILA_C(3027, v.Start_Web_Navigator(t, false, false, -1)),
    FILA_C(6700, {
      TStringErr error(c.dataParams->GetStringDef("strError", "").c_str());
      v.ShowError(error);
    }),
    FILA_C(2603, EntradaDebug(v)),
    // View.
    FILA_C(101, Zoom(v, c, true)),
    FILA_C(1324, Zoom(v, c, true)),
    FILA_C(102, Zoom(v, c, false)),
    FILA_C(1325, Zoom(v, c, false)),
    FILA_C(104, v.Click_Command_Vistas_Zoom_Ventana()),
    FILA_C(105, v.Click_Command_Vistas_Panning()),
    FILA_C(106, v.Click_Command_Vistas_Centrar(t)),
    FILA_C(107, { Invierte(&TConfig::Ver_Hints_Mapa); Refresca(v); }),
    FILA_C(112, v.Click_Command_Vistas_3D(t, true)),
    FILA_C(269, v.Click_Command_Vistas_3D(t, true)),
    FILA_C(116, v.Click_Command_Vistas_Girar()),
    FILA_C(117, { Invierte(&TConfig::Pintar_mapas_halftone); Repinta(v); Refresca(v); }),
    FILA_C(119, Escala(v, 119)),
    FILA_C(120, Escala(v, 120)),
    FILA_C(121, Escala(v, 121)),
    FILA_C(122, Escala(v, 122)),
    FILA_C(124, Escala(v, 124)),
    FILA_C(127, v.Click_Command_Vistas_Zoom_Previo()),
    FILA_C(129, v.Click_Command_Vistas_Vision_Nocturna(t)),
    FILA_C(130, v.Click_Command_Vistas_Cursor_Teclas()),
    FILA_CR(132, 135, Flechas(v, c)),
    FILA_CR(158, 161, Flechas(v, c)),
    FILA_C(142, v.Click_Command_Vistas_Giro3D_Mouse()),
    FILA_CR(145, 146, v.Click_Command_Vistas_GIROS(c.comanda, Valor(c))),
    FILA_CR(1326, 1327, v.Click_Command_Vistas_GIROS(c.comanda, Valor(c))),
    FILA_CR(1336, 1337, v.Click_Command_Vistas_GIROS(c.comanda, Valor(c))),
    FILA_CR(1344, 1345, v.Click_Command_Vistas_GIROS(c.comanda, Valor(c))),
    FILA_CR(1357, 1358, v.Click_Command_Vistas_GIROS(c.comanda, Valor(c))),
    FILA_C(154, v.Click_Command_Popup_Vistas_AnchorHere(nullptr)),
    FILA_C(155, v.Click_Command_Popup_Vistas_CancelAnchor()),
    FILA_C(166, v.Click_Command_Vistas_Refresh_Vision_Nocturna()),
    FILA_C(176, v.Click_Command_Vistas_Test_Rasterizer()),
    FILA_C(1305, v.Click_Command_Vistas3D_Vista_Doble(t)),
    FILA_C(1306, v.Click_Command_Vistas3D_Luces()),
    FILA_C(1310, v.Click_Command_Vistas3D_Combo_Tipo_Textura(t)),
    FILA_C(1315, v.Click_Command_Vistas3D_Barra_EscalaZ(t)),
    FILA_C(1323, v.Click_Command_Vistas3D_Guardar_Video(nullptr, nullptr)),
    FILA_C(1335, v.Click_Command_Vistas3D_Guardar_Video(nullptr, nullptr)),
    FILA_C(2909, v.Click_Command_Vistas_Zoom_porc(c.param)),
    FILA_C(2910, v.Click_Command_Vistas_Zoom_mpix(c.param)),
    // Maps and elevation models.
    FILA_C(301, v.Click_Command_Mapas_Abrir(AccesoAbrir(c).c_str())),
    FILA_C(302, v.Cerrar_Todos_Mapas()),
    FILA_C(304, v.Click_Command_Mapas_Propiedades()),
    FILA_C(308, v.Click_Command_Mapas_Ver_Sobreados_Dem(t)),
    FILA_C(323, v.Click_Command_Mapas_AbrirMejorPant()),
    FILA_C(329, {
      Invierte(&TConfig::Pintar_RecuadrosMapas);
      Repinta(v);
      v.Datos_Modificados(nullptr, eDatosModifNinguno);
      const bool on = Config && bool(Config->Pintar_RecuadrosMapas);
      v.EventoUso("ViewTools", "Tool", on ? "DrawMapCorners_ON" : "DrawMapCorners_OFF");
    }),
    FILA_C(330, v.Click_Command_Mapas_Buscar_Mas_Detallado()),
    FILA_C(331, v.Click_Command_Mapas_Buscar_Menos_Detallado()),
    FILA_C(333, v.Click_Command_Mapas_Alternar_Mapa()),
    FILA_C(335, v.Click_Command_Mapas_Transparencia_50()),
    FILA_C(338, v.Click_Command_Mapas_Descargador_Demo()),
    FILA_C(348, v.Click_Command_Mapas_Debug_Vaciar_cache_Raster()),
    FILA_C(397, v.Click_Command_Mapas_Vaciar_disk_cache_Raster()),
    FILA_C(400, AlturaSuelo(c)),
    FILA_C(601, v.Click_Command_Mapa3D_Abrir()),
    FILA_C(605, v.Cerrar_Relieves()),
    FILA_C(652, { Invierte(&TConfig::Pintar_Grid_Todo__DEM); Repinta(v); }),
    // Tracks.
    FILA_C(701, v.Click_Command_Vuelos_Abrir(AccesoAbrir(c).c_str())),
    FILA_C(706, { v.Click_Command_Vuelos_Play(); v.EventoUso("PlayTrack", "AccessedFrom", "ToolBar"); }),
    FILA_C(707, v.Click_Command_Vuelos_Pause()),
    FILA_C(708, v.Click_Command_Vuelos_Stop()),
    FILA_C(709, v.Click_Command_Vuelos_CerrarTodos()),
    FILA_C(711, {
      v.Click_Command_Vuelos_ColorVariable(t);
      const char* origen = c.desdeMenu ? (c.frameOrigen ? "ContextMenu" : "Menu") : "ToolBar";
      v.EventoUso("GradateTrack", "AccessedFrom", origen);
    }),
    FILA_C(772, v.Click_Command_Vuelos_ColorVariable(t)),
    FILA_C(714, v.Click_Command_Vuelos_Rew()),
    FILA_C(715, v.Click_Command_Vuelos_FF()),
    FILA_C(716, v.Click_Command_Vuelos_Rew_Previous()),
    FILA_C(717, v.Click_Command_Vuelos_FF_Next()),
    FILA_C(726, Fija(&TConfig::Modo_Animacion, 0)),
    FILA_C(727, Fija(&TConfig::Modo_Animacion, 2)),
    FILA_C(728, Fija(&TConfig::Modo_Animacion, 3)),
    FILA_C(732, v.Click_Command_Vuelos_SetLegMode(t)),
    // Waypoints and routes.
    FILA_C(403, v.Click_Command_Waypoints_Cerrar(nullptr)),
    FILA_C(406, v.Click_Command_Waypoints_Save(nullptr)),
    FILA_C(407, v.Click_Command_Waypoints_Save_As(nullptr)),
    FILA_C(412, v.Click_Command_Waypoints_Calcular_Alt_Todos()),
    FILA_C(413, v.Click_Command_Waypoints_Archivo_Nuevo()),
    FILA_C(414, v.Click_Command_Waypoints_Cerrar_Todos()),
    FILA_C(801, v.Click_Command_Rutas_Abrir(AccesoAbrir(c).c_str())),
    FILA_C(806, v.Click_Command_Rutas_CerrarTodas()),
    FILA_C(1609, v.Click_Command_EditPol_Borra_Punto(v.GetObjetoSenyalado())),
    // Devices.
    FILA_C(1001, v.Click_Command_Comm_Bajar_Track()),
    FILA_C(1002, v.Click_Command_Comm_Bajar_Waypoints()),
    FILA_C(1003, v.Click_Command_Comm_Bajar_Rutas()),
    FILA_C(1005, EnviaAlGPS(v, S().enviarBalizas)),
    FILA_C(1006, EnviaAlGPS(v, S().enviarRutas)),
    FILA_C(1014, EnviaAlGPS(v, S().enviarTracks)),
    FILA_C(1010, v.Click_Command_Comm_Preguntar_Version()),
    FILA_C(1011, if (S().apagarGPS) S().apagarGPS()),
    FILA_C(1012, v.Poner_en_Hora()),
    FILA_C(1025, v.Click_Command_Comm_Autosearch_GPS()),
    // Moving map and navigation.
    FILA_C(203, v.Click_Command_RivezoRud_Cambiar_Tramo(false)),
    FILA_C(208, v.Click_Command_RivezoRud_Cambiar_Tramo(true)),
    FILA_C(204, { if (S().eliminaUltimoTramo) S().eliminaUltimoTramo(); Repinta(v); }),
    FILA_C(209, { if (S().increColorTramo) S().increColorTramo(); Repinta(v); }),
    FILA_C(210, { if (S().increGrosorTramo) S().increGrosorTramo(); Repinta(v); }),
    FILA_CP(205, v.Click_Command_RivezoRud_Crear_Wpt_Pos_GPS(t)),
    FILA_C(206, { Automapas(1); Refresca(v); }),
    FILA_C(231, { Automapas(2); Refresca(v); }),
    FILA_C(213, { Invierte(&TConfig::Mostrar_Vectores_Vel_Accel); Repinta(v); Refresca(v); }),
    FILA_CP(214, v.Click_Command_RivezoRud_Crear_PtoRoadbook_Pos_GPS(false)),
    FILA_CP(249, v.Click_Command_RivezoRud_Crear_PtoRoadbook_Pos_GPS(true)),
    FILA_C(215, BalizaEnPosicionGPS(v, t)),
    FILA_C(216, { Fija(&TConfig::CenterMode_RivezoRud, 3); Refresca(v); }),
    FILA_C(217, { Fija(&TConfig::CenterMode_RivezoRud, 2); Refresca(v); }),
    FILA_C(218, { Fija(&TConfig::CenterMode_RivezoRud, 1); Refresca(v); }),
    FILA_C(219, { Fija(&TConfig::CenterMode_RivezoRud, 0); Refresca(v); }),
    FILA_C(220, { Alterna01(&TConfig::Mostrar_Radio_Giro2); Repinta(v); Refresca(v); }),
    FILA_C(221, v.Click_Command_RivezoRud_GirarMapa()),
    FILA_C(222, { Alterna01(&TConfig::Usar_Linea_Proa2); Repinta(v); Refresca(v); }),
    FILA_C(224, v.Click_Command_RivezoRud_Navegacion_Previa()),
    FILA_C(225, v.Click_Command_RivezoRud_Navegacion_Siguiente()),
    FILA_C(226, { Invierte(&TConfig::Elastic_Line); Refresca(v); }),
    FILA_C(233, { LogNMEA(); Refresca(v); }),
    FILA_C(235, {
      bool reanuda = false;
      c.dataParams->GetBool("HasToResume", reanuda);
      if (S().hasToResume) S().hasToResume(reanuda);
    }),
    FILA_C(236, v.Click_Command_RivezoRud_Recalcula_Corte_DEM()),
    FILA_C(238, Odometro(238)),
    FILA_C(251, Odometro(251)),
    FILA_C(2514, Odometro(2514)),
    FILA_C(2546, Odometro(2546)),
    FILA_C(2547, Odometro(2547)),
    FILA_C(245, if (S().resetAlturaMaxima) S().resetAlturaMaxima()),
    FILA_C(246, if (S().resetVelocidadMaxima) S().resetVelocidadMaxima()),
    FILA_C(2466, if (S().resetOdometroTodos) S().resetOdometroTodos()),
    FILA_C(260, Invierte(&TConfig::GPRS_Sending_Enabled)),
    FILA_C(265, v.Click_Command_RivezoRud_Grabar_Tramo_Extra(c.comanda)),
    FILA_C(267, v.Click_Command_RivezoRud_Grabar_Tramo_Extra(c.comanda)),
    FILA_C(266, v.Click_Command_RivezoRud_Grabar_Puntual(t)),
    FILA_C(270, v.Click_Command_RivezoRud_Autozoom()),
    FILA_C(289, v.Click_Command_RivezoRud_Goto_Current()),
    FILA_C(290, v.Click_Command_RivezoRud_Triplog(v.Entorno().Flota_GetTriplogStatus() == 3 ? 2 : 3, true)),
    FILA_C(291, v.Click_Command_RivezoRud_Triplog(3, true)),
    FILA_C(292, v.Click_Command_RivezoRud_Triplog(4, true)),
    FILA_C(293, v.Click_Command_RivezoRud_Triplog(1, true)),
    FILA_C(294, c.dataResultado->AddBool("triplogStarted", v.Click_Command_RivezoRud_Triplog(2, true))),
    FILA_C(296, v.Click_Command_RivezoRud_Triplog(5, true)),
    FILA_C(2420, Invierte(&TConfig::Volumen_Mute)),
    FILA_C(2426, if (S().forzarRecalculoRuta) S().forzarRecalculoRuta()),
    FILA_C(2427, v.Click_Command_RivezoRud_Send_Point_Server()),
    FILA_C(2481, v.Click_Command_RivezoRud_Restart_Virtual_Partner()),
    FILA_C(2488, v.Click_Command_RivezoRud_Cancel_Navigation(false)),
    FILA_C(2512, v.Click_Command_RivezoRud_CenterGPS_Recenter(c.param == "force_recenter_without_animation")),
    FILA_C(2513, v.Click_Command_RivezoRud_Repite_Sonido_Maniobra()),
    FILA_C(2527, v.Click_Command_RivezoRud_Crear_Wpt_Pos_GPS_RecSound()),
    FILA_C(2538, v.Click_Command_RivezoRud_TMC_Avoid_Events()),
    FILA_C(2539, { Invierte(&TConfig::Show_TMC_Events); Repinta(v); }),
    FILA_C(2543, v.Click_Command_RivezoRud_Debug_Save()),
    FILA_C(2544, {}),
    FILA_CR(2551, 2554, v.Click_Command_RivezoRud_ZoomTo_xxx(c)),
    FILA_C(6560, v.StartRivezoRud(0, true)),
    FILA_C(6561, v.StopRivezoRud()),
    FILA_C(6562, {
      v.StopRivezoRud();
      int configuracion = 0;
      c.dataParams->GetInt("gpsConfiguration", configuracion);
      v.StartRivezoRud(configuracion, true);
    }),
    // Friends and the social network.
    FILA_C(3201, v.Click_Command_Friends_Add()),
    FILA_C(3202, v.Click_Command_Friends_Register(0)),
    FILA_C(3206, v.Click_Command_Friends_Config()),
    FILA_C(3209, v.Click_Command_Friends_Unregister(t)),
    FILA_C(3212, v.Click_Command_Friends_Send_SMS_to_all()),
    FILA_C(3214, v.Click_Command_Friends_Disconnect()),
    FILA_C(3235, v.Click_Command_Friends_Actividad()),
    FILA_C(3301, v.Click_Command_Facebook_Page(nullptr, nullptr)),
    FILA_C(3302, {
      TFuncEvent vacio;
      v.Click_Command_Facebook_Login(true, false, vacio);
    }),
    FILA_C(3303, {
      TFuncEvent vacio;
      v.Click_Command_Facebook_Login(false, false, vacio);
    }),
    FILA_C(3304, v.Click_Command_Facebook_ScreenshotWall(nullptr)),
    FILA_C(3305, v.Click_Command_Facebook_Places()),
    // Small commands.
    FILA_C(2421, v.Click_Command_Audio_Click_General()),
    FILA_C(2422, v.Click_Command_Debug_ModoLocal()),
};

#undef FILA_C
#undef FILA_CR
#undef FILA_CP

// Every id of the table to its row, built once.
const std::unordered_map<int, const TFila*>& Indice() {
  static const std::unordered_map<int, const TFila*> indice = [] {
    std::unordered_map<int, const TFila*> m;
    for (const TFila& f : kTabla)
      for (int id = f.desde; id <= f.hasta; ++id)
        if (!m.emplace(id, &f).second) LogC("Common command table: an id appears twice");
    return m;
  }();
  return indice;
}

}  // namespace rutas_comun

bool TVisor_Vornalis_Comun::Ejecuta_Comanda(TCommandVornalisadv& comanda) {
  const auto& indice = rutas_comun::Indice();
  const auto it = indice.find(static_cast<int>(comanda.comanda));
  if (it == indice.end()) return viewers_.Ejecuta_Comanda(comanda);
  const rutas_comun::TFila& fila = *it->second;
  const char* texto = comanda.param.c_str();
  TElementoGPS* r = fila.ejecuta(*this, comanda, texto);
  if (!fila.pasaResultado) return true;
  comanda.resultado = r;
  return r != nullptr;
}

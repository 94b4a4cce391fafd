#pragma once
// The main controller: the root element of the data tree and the main
// thread's receiver of the events that device and command threads post.
//
//   TVisor_Vornalis_Comun  the common controller
//   TVisor_Vornalis        the desktop controller
//   TVisor_Vornaliswin     the window binding, which the main form creates
//
// This is the event path (the binding of event objects to the controller
// and the two sinks, GPS events and events of the named-pipe command
// interface) and the command-state query that menus, toolbars and key lists
// ask before they show a command.

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "controller/core/interfazgraficogps_win.h"
#include "controller/core/visor_registros.h"
#include "foundation/files/nom_fitx.h"
#include "foundation/maths/rect_ig.h"
#include "foundation/runtime/funcevent.h"
#include "model/commands/comandas/comando.h"
#include "model/commands/viewers/viewer.h"
#include "model/config/opciones/serviciosraro.h"
#include "model/tree/elementogps.h"
#include "model/tree/tipoobjetogps.h"
#include "model/tree/garbage.h"
#include "ui/gadgets/rejilla/rejilla.h"

class DString;
class TEstadoEntorno;
class TEventoGPSb;
class TRectCoord;
class TRectCoordi;
class TPuntoCoord;
class TTipoInvalidate;
class TControl;
class TDragDropDataQOR;
class TFrameFlotante;
class TUndoEditElementoGPS;
class TVectorComandas;
class TConfigManagerMain;
class TAForm_VeduzIZU;
class TThreadFuncEventsQueue;
class TThreadVornaAPI;
class TDatos_Vornalis;
class TElementoGPSMultipleProps;
class TGarbage_TElementoGPS;
class TMonitorProc;
class TProtocolo;
class TStringErr;
enum TComandasVornalis : int32_t;
enum ETipoArchivo : int32_t;
class TTrack;
class TManagerPlayVideo3D;
class TConfigJoystick;
class TDibIG;
class IDC;
class IDCcoord;
struct TPointIG;

// A handler whose subsystem does not answer it yet: logged once per name.
void Manejador_No_Disponible(const char* nombre);

// The map window's state: what a click on the map does now.
enum TEnumEstadoWinMapa : int32_t {
  ewmNormal = 0,
  ewmCalibrarMapa = 1,
  ewmEditRelieve = 11,
  ewmEditRuta = 12,
  ewmEdit13 = 13,
  ewmEditTrack = 14,
  ewmEditMarcosPrint = 15,
  ewmEditVectorial = 16,
  ewmCrearWpts = 18,
  ewmNuevoWpt = 19,
  ewmRoadbook = 20,
  ewmEditorRutas = 24,
  ewmEdit26 = 26,
  ewmDemoraDistancia = 28,
};

// One state question on its way through the rules: the command, its target
// element E (the command's element, else the selected one; may be null) and
// the four answers. A rule leaves alone what it does not set.
struct TConsultaEstado {
  TCommandVornalisadv& comanda;
  TElementoGPS* e;
  bool soloLecturaE;
  int& tipo;     // 0 plain, 1 two-state, 2 a group its parameter selects
  int& marcado;  // 0 off; any other value on
  bool& visible;
  bool& activo;

  // A two-state command and its on state.
  void Marca(int on) {
    tipo = 1;
    marcado = on;
  }
};

class TVisor_Vornalis_Comun : public TBasePostExecute, public TElementoGPS {
 public:
  TVisor_Vornalis_Comun();
  ~TVisor_Vornalis_Comun() override;

  // Makes e deliver its events to OnEventoGPS (the document's object).
  void Enlaza_EventoGPS(TEventoGPSb& e);
  // Makes e deliver its events to OnEventoAPI (the command thread's copy).
  void Enlaza_EventoAPI(TEventoGPSb& e);

  // Main thread: an event of the command interface; the caller frees the
  // text afterwards. Hands it to ExecVornalisAPI.
  virtual bool OnEventoAPI(int event, DString& text);
  // Main thread: the two values of a GPS event (its number is not passed).
  // Whatever they point to is the handler's.
  virtual void OnEventoGPS(long long wParam, long long lParam) = 0;
  // Main thread: runs a command of the command interface (visor_api.cpp):
  // 6 open a file, 14 centre the view, 17 go to a point, 19 and 20 go to
  // or centre on an address, 26 a route setting, 28 navigate along a route
  // file, 30 close a loaded file, 8 and 25 nothing; every other number
  // goes to the document (false without one). The text is emptied, except
  // by 19 and 20, which answer for themselves. Arguments that do not read
  // leave the command without effect.
  virtual bool ExecVornalisAPI(int command, DString& text);
  // The navigation and address services these commands reach; here they
  // report that they are not available and answer false.
  virtual bool RivezoRud_Goto_Coords(double lon, double lat);
  virtual bool Carga_Mapa_Vectorial_Routing();
  virtual bool RivezoRud_Goto_Geocode(const DString& params);
  // Finds the address in the map index and centres the view on it.
  virtual bool Centra_En_Geocode(const DString& params);

  // What the desktop document forwards: elements changed (elem, or all when
  // null) and the views repaint, wholly or in part. The panels and views
  // that answer them live in the window controller; here they do nothing.
  // Commands that added or changed data: the view keeps its place or, with
  // zoom (or when it was empty), fits rect; then Datos_Modificados. The
  // short form takes the extent of all data. Nothing while the data are
  // saved before a clear. (visor_modificados.cpp)
  virtual void Modificado_Objetos(bool zoom, TElementoGPS* elem, int flags);
  void Modificado_Objetos(const TRectCoord& rect, bool zoom, TElementoGPS* elem, int flags);
  virtual void InvalidateAll(TTipoInvalidate* /*kind*/) {}
  virtual void Invalidate(TTipoInvalidate* /*kind*/) {}
  // The map view's scale as a share of its natural scale.
  virtual double GetEscalaPorcent() { return 1.0; }

  // Where a command came from, as recorded macros and logs name it:
  // "Menu", "ToolBar" (a command that names its controller) or "Teclado".
  static void GetAccessedFromMenuToolBarTeclado(const TCommandVornalisadv& comanda, DString& origen);

  // ---- Command states ----
  // How a command stands now: shown, runnable, two-state and on. Starts
  // from visible, enabled, plain, off; E answers first; then the command's
  // own rule, if it has one.
  virtual void Obten_Estado_Boton_2(TCommandVornalisadv& comanda, int& tipo, int& marcado, bool& visible,
                                    bool& activo);
  // The four answers for a bare command and parameter, as menus and toolbars
  // ask before they show it.
  struct TEstadoBoton {
    int tipo = 0, marcado = 0;
    bool visible = true, activo = true;
  };
  TEstadoBoton Estado_Boton(TComandasVornalis comanda, const DString& param);
  // What the query reads outside the controller; not owned. Null: nothing
  // there (no view, no data, no fleet...).
  void SetEstadoEntorno(TEstadoEntorno* entorno) { entorno_ = entorno; }
  const TEstadoEntorno& Entorno() const;

  // The controller's own state, as the query reads it.
  virtual TEnumEstadoWinMapa GetEstado() const { return estado_; }
  virtual void SetEstado(TEnumEstadoWinMapa estado) { estado_ = estado; }
  // The selected element, as the roles below keep it.
  virtual TElementoGPS* GetSeleccionado() const { return GetObjetoSeleccionado(); }
  virtual void SetSeleccionado(TElementoGPS* e) { SetObjetoSeleccionado(e, -1, true); }
  // The map view is empty (no view counts as empty).
  virtual bool Visor2DVacio() const;
  // The document holds no data.
  virtual bool Datos_Vacio() const;
  // 0 plain map view, 2 full 3D view; others are steps between.
  virtual int Get3DMode() const { return 0; }
  // The view's mouse tool: 1 zoom window, 2 pan, 3 selection rectangle,
  // 4 elevation-model brush, 5 3D rotation, 8 identify; 0 none.
  virtual int GetModoRaton() const { return 0; }
  // 1 playing, 2 paused, 3 stopped, 4 rewinding, 5 fast forward.
  virtual int Estado_Play() const { return 3; }
  virtual bool Esta_Editando_Ruta() const { return false; }
  // The frame or window that `comanda` toggles, when it is open for e;
  // null otherwise.
  virtual void* isFrameOn(TComandasVornalis comanda, TElementoGPS* e) const;
  // Runs a command; the query runs only the two look-up commands. What the
  // controller does not run itself goes to its viewers in turn.
  virtual bool Ejecuta_Comanda(TCommandVornalisadv& comanda);
  // The viewers beside the controller (online services and kin), which own
  // what they answer for; added at start.
  TViewerController& Viewers() { return viewers_; }
  // The element the view follows; null when not anchored.
  virtual TElementoGPS* GetElementoAnclado() const { return nullptr; }
  virtual bool Cursor_Teclas() const { return false; }
  virtual bool Debug_Reenviar_ZonaProy() const { return false; }
  virtual bool Giro_Continuo_3D() const { return false; }
  virtual bool Grabando_Video3D() const { return false; }
  // A sub-track interval is set.
  virtual bool Hay_Intervalo_Subtrack() const { return false; }
  // The selected track point; -1 none.
  virtual int Punto_Track_Seleccionado() const { return -1; }
  // The vector-editing tool, 1 to 6; 0 none.
  virtual int Herramienta_EditPol() const { return 0; }

  // ---- Map view: paint and pointer (what the 2D map frame calls) ----
  // Points are the view's client pixels. A cursor answer of kSinCursor
  // leaves the cursor as it is. Without a view every call does nothing.
  static constexpr int kSinCursor = 0x7FFFFFFF;
  // The view the calls act on; null: none.
  virtual IDC_Vornalis* Vista2D() { return nullptr; }
  // Paints the view into a back buffer of the context's canvas; EndPaint
  // shows the buffer and closes that paint.
  virtual void Pinta(bool force);
  virtual void EndPaint();
  // Replay is running: plain repaints wait for its ticks.
  virtual bool HayTimerPlayOn() const { return false; }
  // A press may fill `lista` with commands to show as a menu at `menu`.
  virtual void LButtonDown(const TPointIG& p, TVectorComandas& lista, TPointIG& menu, int& cursor);
  virtual void LButtonUp(const TPointIG& p, TVectorComandas* lista, TPointIG& menu);
  virtual void RButtonDown(const TPointIG& /*p*/) {}
  virtual void MButtonDown(const TPointIG& p);
  virtual void MButtonUp(const TPointIG& p);
  virtual void CntrButtonDown(const TPointIG& /*p*/) {}
  virtual void CntrButtonUp(const TPointIG& /*p*/) {}
  virtual void ShiftButtonDown(const TPointIG& /*p*/) {}
  virtual void ShiftButtonUp(const TPointIG& /*p*/) {}
  virtual void AltButtonDown(const TPointIG& /*p*/) {}
  // buttons: 1 left, 2 right, 16 middle held.
  virtual void MouseMove(const TPointIG& p, int buttons, bool ctrl, int& cursor);
  virtual void MouseDblClick(const TPointIG& /*p*/) {}
  virtual void MouseLeave() {}
  // The cursor for a point; the edge arrows (11 to 19) pan when pressed.
  virtual void CalculaCursor(const TPointIG& p, int& cursor, bool manoCerrada);
  // factor below 1; delta above 0 zooms in around p.
  virtual void ZoomWheel(int delta, const TPointIG& p, float factor);
  // One step in or out around p (null: the centre).
  virtual void ZoomDins(const TPointIG* p, bool animado, float x, float y);
  virtual void ZoomFora(const TPointIG* p, bool animado, float x, float y);
  // Arrow keys (37 to 40) and the pan commands of the edge arrows; step in
  // ms since the previous press, -1 unknown.
  virtual void CursorFlechas_KeyUp(int key, int key2, int step);
  virtual void Key_Delete() {}
  // The pixel of the keyboard's cross-hair cursor while Cursor_Teclas().
  virtual TPointIG Pixel_Cursor_Teclas() const { return TPointIG(0, 0); }
  // A click selects what lies under p (see visor_consultas.cpp).
  virtual bool SetFocus_Objeto_Coords(const TPointIG& p, bool flag);
  virtual void Selecciona_Polilinea_Click(const TPointIG& /*p*/, bool, bool, bool, bool) {}
  virtual void ManchaPincelRelieve(const TPointIG& /*p*/, int /*radius*/) {}
  virtual void FinManchaPincelRelieve() {}
  // The hint of the map at the pointer; false: none.
  virtual bool Hint_Mapa_2D(DString& /*text*/, int /*flags*/) { return false; }
  // The controller's timer step: runs a held command once.
  virtual void EvTimer(int tick);
  virtual void Datos_Modificados_Ex(TElementoGPS* /*e*/) {}
  // Where a moving object is drawn: centred, and low in the window.
  virtual void SetPixelPosMobile(const TPointIG& /*centre*/, const TPointIG& /*low*/) {}
  // The elements under a pixel; false when the pixel has no map position.
  virtual bool Busca_Objetos_en_P(const TPointIG& p, std::vector<TElementoGPS*>& found);
  virtual void Muestra_Propiedades(TElementoGPS* /*e*/) {}
  // The view needs painting.
  bool repintarVista = false;

 private:
  bool pintandoVista_ = false;

 public:
  // ---- end map view ----

  // ---- Element queries and hit testing (visor_consultas.cpp) ----
  // The coordinate under a view pixel (on the terrain in 3D); false when
  // the pixel has none or there is no view.
  virtual bool GetCoordsPantallaSuperf(const TPointIG& pixel, TPuntoCoord& point);
  // The visible track nearest to pos: the track, the distance in pixels and
  // the point index (negative when none). The data controller answers it;
  // none here.
  virtual TElementoGPS* Localiza_Punto_Track_Proximo(const TPuntoCoord& pos, const TPointIG& pixel, float& distance,
                                                     int& point, int& segment);
  // The main window lets a click pick single track points; never without it.
  using THookPuedoSeleccionarPuntosTrack = bool (*)(void* owner);
  void SetHookPuedoSeleccionarPuntosTrack(THookPuedoSeleccionarPuntosTrack hook, void* owner) {
    hookPuntosTrack_ = hook;
    hookPuntosTrackOwner_ = owner;
  }
  bool EvPuedoSeleccionarPuntosTrack() const { return hookPuntosTrack_ && hookPuntosTrack_(hookPuntosTrackOwner_); }
  // The element under a view pixel and its sub-object index (-1 none; a
  // track point's index; -(leg)-1 for a route leg; 0 for a single track
  // point or a roadbook waypoint). Null when nothing is there.
  virtual TElementoGPS* Busca_Objeto_en(const TPointIG& pixel, long long& subindex, bool flag);
  TElementoGPS* Busca_Objeto_en_C(const TPointIG& pixel, long long& subindex);
  // The pick tolerance in pixels.
  static float Tolerancia_Seleccion();
  // The document still holds e.
  bool Busca_Elemento_GPS(const TElementoGPS& e) const override;
  // The centre of e's extent lies within a pixel of the view's centre.
  bool isObjectCentered(TElementoGPS& e);
  // The sub-object index of the selection, as the click last set it.
  long long GetSubIndiceClick() const { return subIndiceClick_; }

  // ---- Context menus (visor_menus.cpp) ----
  // Where a menu was opened, the bits of EFlagsContextMenuElemGPS.
  static constexpr int32_t kCtxMapa = 0x1;
  static constexpr int32_t kCtxLista = 0x2;
  static constexpr int32_t kCtx3D = 0x4;
  static constexpr int32_t kCtxPanel80 = 0x80;
  static constexpr int32_t kCtxPropiedades = 0x100;
  static constexpr int32_t kCtxPanel400 = 0x400;
  static constexpr int32_t kCtxGrafica = 0x800;
  static constexpr int32_t kCtxArbol = 0x4000;
  static constexpr int32_t kCtxCalendario = 0x8000;
  // What the filter step found about the last menu.
  struct TCasosMenuPopup {
    bool enPanel = false;
    bool en3D = false;
    bool pasado = false;
    bool desdeGrafica = false;
    bool esWaypoint = false;
    bool esPOIMarino = false;
    bool esTrack = false;
    bool esMapaORelieve = false;
    bool esRelieve = false;
    bool mapaVectorialEditable = false;
  };
  const TCasosMenuPopup& CasosMenuPopup() const { return casosMenu_; }
  // The common assembly of a context menu for e (null: a point of the map)
  // into an emptied list; true when there is no element, else whether the
  // element added entries.
  virtual bool SetMenuPopup1(TVectorComandas& lista, EFlagsContextMenuElemGPS flags, TElementoGPS* e);
  // Fills the case flags for a menu opened at flags on e.
  void Filtra_casos_MenuPopup(EFlagsContextMenuElemGPS flags, TElementoGPS* e);
  // e is a point of interest of a marine-chart plug-in; no such plug-in
  // here.
  virtual bool EsPOIMarino(TElementoGPS& /*e*/) { return false; }
  // The polyline set under edit has a current polyline, point or segment.
  virtual bool EditSet_TienePuntoEdit() const { return false; }
  // ---- end element queries and context menus ----

  // ---- What the toolbars ask ----
  // A command that repeats while its button is held: the controller runs it
  // on its beat from start to stop. frame: the floating frame the button is
  // on, or null. (visor_repeticion.cpp)
  virtual void StartComandaRepetitiva(TComandasVornalis comanda, TFrameFlotante* frame);
  virtual void StopComandaRepetitiva(TFrameFlotante* frame);
  // Logged in to the maker's account (ask: may ask the server); never here.
  virtual bool IsMyKeltraLoggedIn(bool /*ask*/) { return false; }
  // The document's undo stack; null without a document.
  virtual TUndoEditElementoGPS* GetUndo() { return nullptr; }

  // ---- Field write (property editor) ----
  // Writes a value the user entered into field f of e; the common
  // controller writes nothing and answers false.
  virtual bool Modifica_Campo_Global3(TElementoGPS& /*e*/, TEnumCampo /*f*/, TValCampo& /*v*/) { return false; }
  // ---- end field write ----

  // ---- Settings from the options window ----
  // Stores text into the setting section/key of the settings object; false
  // when no such setting is declared or without settings. A few power
  // settings are kept only in memory unless the energy mode is 4.
  virtual bool Config_SetValorStr(const char* section, const char* key, const char* text);
  // Tells the user that the program must be restarted.
  virtual void AvisarReinicioRequerido();
  // The edition setting changed; nothing to refresh in the common controller.
  virtual void Actu_ProgrammType() {}
  // After data folders changed: offers to move the data files to the new
  // folders. The window controller asks the user; the common one has no
  // window to ask from.
  virtual void CheckConfigFolderChanges() {}
  // ---- Devices, outside files, language and datum (options window) ----
  // Bluetooth devices through BlueZ. A device text is "name|address" (or
  // the address alone). Without BlueZ the device text says "not available
  // on this system" and every operation answers false.
  // The stored device's text, "name|address" when BlueZ knows it.
  virtual void Get_Dispositivo_Bluetooth(DString& address);
  virtual bool Pair_Dispositivo_Bluetooth_by_Address(const DString& address, bool ask);
  // A connected device becomes "Bluetooth_Device_SPP_Address".
  virtual bool Connect_Dispositivo_Bluetooth_by_Address(const DString& address, eBluetoothProfile profile, bool ask);
  // Disconnects the stored device and forgets it.
  virtual bool Disconnect_Dispositivo_Bluetooth(eBluetoothProfile profile, bool ask);
  // Starts a scan for devices.
  virtual void Click_Command_Vistas_Search_BlueTooth_Devices();
  // Logs the call; an existing file (or a web address) is run as a program
  // with the words of arguments when it is runnable, else opened with its
  // program; never through a shell. A missing file: false, error set.
  virtual bool Ejecuta_Archivo_Externo(const TStringNomFitx& file, DString* arguments, TStringErr& error);
  // Data changed; a null element: the whole program.
  virtual void Datos_Modificados(TElementoGPS* e, EFlgaDatosModificados flags);
  // Switches the program's texts to another language.
  virtual void Cambia_Idioma(int language);
  // Makes datum the working datum of the program.
  virtual void Cambia_Datum_Interno(int datum);
  // The root page of the options window, made and loaded from the options
  // file on first demand when create; a load error is logged and the empty
  // page stays. Null when there is none and create is false.
  TConfigManagerMain* GetConfigManagerMain(bool create);

  // ---- Start and stop ----
  // The main form runs these in order: Inicializa0 (language file, datums;
  // a failure ends the program), the document attached, Inicializa1 (names,
  // projections, plug-ins, protocols, window, colours; a failure is shown
  // and the start goes on). At close: CanCloseV, then CloseRunningThreads
  // before anything is freed.
  bool Inicializa0(DString& error);
  // False when the projections failed or a plug-in reported an error (its
  // text appended after a blank); opens the device-change gate.
  bool Inicializa1(DString& error, bool flag);
  // The names that follow the language; again after a language change.
  void Init_Nombres();
  void InitPlugIns(DString& error);
  // Routing, fast processes, cloud sync, live ports, telemetry: each stop
  // logged before it runs.
  void CloseRunningThreads();
  // Asks before closing unless the user said not to ask again.
  bool CanCloseV();
  // The queue of short jobs run one at a time, "threadFastProcesses".
  TThreadFuncEventsQueue* ThreadFastProcesses() { return fastProcesses_.get(); }
  bool Esta_Destruyendose() const { return destroying_; }
  // Attaches the document (not owned). full false: only the pointer, for a
  // second view sharing it. full true: SetDatosC, then the selection is
  // cleared.
  void SetDatos(TDatos_Vornalis* document, bool full);
  // Binds the GPS event object to this controller and starts the command
  // interface's server for the document; a server that cannot start is
  // logged and the program goes on without it.
  void SetDatosC(TDatos_Vornalis* document);
  TDatos_Vornalis* GetDatos() const { return datos_; }
  // What device threads post GPS events to; null before SetDatosC.
  TEventoGPSb* EventoGPS() { return eventoGPS_.get(); }
  TThreadVornaAPI* ThreadVornaAPI() { return threadAPI_.get(); }
  // Opens what is wanted at every start: the ["AutoOpen"] files, the last
  // workspace (or the only indexed map), the waypoint files, new data files
  // and the command line's files; then, unless offline, the account check
  // and the cloud. Never fails: a workspace that cannot be read is logged.
  void Carga_AutoOpen();
  bool AutoOpenHecho() const { return autoOpenHecho_; }
  // Asks (a live GPS, then unsaved work), saves and clears everything.
  // False, nothing cleared, when the user says No or saving is cancelled
  // or fails.
  virtual bool Clear_All_b(bool quiet);
  // The same, with a last question asked after the save and before the
  // clearing (the close's shut-down question): false from it clears nothing.
  bool Clear_All_b(bool quiet, bool (*confirma)(void* ctx), void* ctx);
  // Clears everything without asking.
  void Clear_All_2(bool quiet);
  // The settings ask for a start without the network (also without settings).
  static bool Arranque_Offline();

  // ---- Selected, pointed, hinted, zoomed and edited elements ----
  // (visor_seleccion.cpp) None owns its element. The selected and the
  // edited element live in the document; without one the controller keeps
  // them itself. Main thread.
  static constexpr int64_t kMantieneSubSenyalado = -222222;
  static constexpr int64_t kMantieneSubHint = -2;
  // Selects e (null clears) with a sub-index (-1 the whole element). The
  // same element and sub-index again changes and notifies nothing; a call
  // made while a selection notifies is dropped. Clears the pointed element
  // without notifying.
  virtual void SetObjetoSeleccionado(TElementoGPS* e, int64_t sub, bool notifica);
  // Several at once: descendants of an earlier element are left out; one
  // left is a plain selection, more become the multiple selection.
  virtual void SetObjetosSeleccionados(VectorP<TElementoGPS>& lista);
  // sub kMantieneSubSenyalado keeps the present pointed sub-index.
  virtual void SetObjetoSenyalado(TElementoGPS* e, int64_t sub);
  // The view's roles, by the same rule with kMantieneSubHint.
  virtual void SetObjetoHinteado(TElementoGPS* e, int64_t sub);
  virtual void SetObjetoZoomeado(TElementoGPS* e, int64_t sub);
  // No notification.
  virtual void SetObjetoEditando(TElementoGPS* e);
  virtual TElementoGPS* GetObjetoSeleccionado() const;
  virtual TElementoGPS* GetObjetoSenyalado() const { return senyalado_.e; }
  virtual TElementoGPS* GetObjetoHinteado() const { return hinteado_.e; }
  virtual TElementoGPS* GetObjetoZoomeado() const { return zoomeado_.e; }
  virtual TElementoGPS* GetObjetoEditando() const;
  virtual int64_t GetSubNObjetoSeleccionado() const { return subSeleccionado_; }
  int64_t GetSubNObjetoSenyalado() const { return senyalado_.sub; }
  int64_t GetSubNObjetoHinteado() const { return hinteado_.sub; }
  int64_t GetSubNObjetoZoomeado() const { return zoomeado_.sub; }
  // The kind each role took when last set; a cleared role keeps it.
  TTipoObjetoGPS GetTipoObjetoSeleccionado() const { return tipoSeleccionado_; }
  TTipoObjetoGPS GetTipoObjetoSenyalado() const { return senyalado_.tipo; }
  TTipoObjetoGPS GetTipoObjetoHinteado() const { return hinteado_.tipo; }
  TTipoObjetoGPS GetTipoObjetoZoomeado() const { return zoomeado_.tipo; }
  // What a change of a role tells; nothing at this level.
  virtual void Evento_Objeto_Seleccionado() {}
  virtual void Cambia_Objeto_Seleccionado() {}
  virtual void Cambia_Objeto_Senyalado() {}
  virtual void Cambia_Objeto_Hinteado() {}
  virtual void Cambia_Objeto_Zoomeado() {}
  virtual void Actu_Botones_Configurables() {}
  // A selected element of that kind.
  bool Seleccionado_Vuelo() const { return SeleccionadoDeTipo(togTrack); }
  bool Seleccionado_Ruta() const { return SeleccionadoDeTipo(togRuta); }
  bool Seleccionado_Baliza() const { return SeleccionadoDeTipo(togBaliza); }
  bool Seleccionado_Relieve() const { return SeleccionadoDeTipo(togRelieve); }
  bool Seleccionado_Zona() const { return SeleccionadoDeTipo(togPolilinea); }
  bool Seleccionado_Movil() const { return SeleccionadoDeTipo(togMovilRivezoRud); }
  bool Seleccionado_LibroVuelo() const { return SeleccionadoDeTipo(togLibroVuelos); }
  bool Seleccionado_Marco_Mapa() const { return SeleccionadoDeTipo(togChartIndex); }
  // The map view has nothing to show.
  virtual bool EstaVacio() const { return Visor2DVacio(); }

  // A role read and written like a pointer to its element; reads go
  // through the controller's virtual getter, writes through its setter.
  enum ERolObjeto { eRolSenyalado, eRolSeleccionado, eRolEditando, eRolHinteado, eRolZoomeado };
  template <ERolObjeto R>
  class TPropertyObjeto {
   public:
    explicit TPropertyObjeto(TVisor_Vornalis_Comun& v) : v_(v) {}
    TPropertyObjeto(const TPropertyObjeto&) = delete;
    TVisor_Vornalis_Comun& gt() const { return v_; }
    TElementoGPS* Get() const {
      switch (R) {
        case eRolSenyalado: return v_.GetObjetoSenyalado();
        case eRolSeleccionado: return v_.GetObjetoSeleccionado();
        case eRolEditando: return v_.GetObjetoEditando();
        case eRolHinteado: return v_.GetObjetoHinteado();
        default: return v_.GetObjetoZoomeado();
      }
    }
    operator TElementoGPS*() const { return Get(); }
    TElementoGPS* operator->() const { return Get(); }
    bool operator==(const TElementoGPS* e) const { return Get() == e; }
    bool operator!=(const TElementoGPS* e) const { return Get() != e; }
    TPropertyObjeto& operator=(TElementoGPS* e)
      requires(R == eRolSenyalado || R == eRolSeleccionado || R == eRolEditando)
    {
      if (R == eRolSenyalado) v_.SetObjetoSenyalado(e, kMantieneSubSenyalado);
      else if (R == eRolSeleccionado) v_.SetObjetoSeleccionado(e, -1, true);
      else v_.SetObjetoEditando(e);
      return *this;
    }

   private:
    TVisor_Vornalis_Comun& v_;
  };
  using TPropertyObjeto_Senyalado = TPropertyObjeto<eRolSenyalado>;
  using TPropertyObjeto_Seleccionado = TPropertyObjeto<eRolSeleccionado>;
  using TPropertyObjeto_Editando = TPropertyObjeto<eRolEditando>;
  using TPropertyObjeto_Hinteado = TPropertyObjeto<eRolHinteado>;
  using TPropertyObjeto_Zoomeado = TPropertyObjeto<eRolZoomeado>;
  TPropertyObjeto_Senyalado ObjetoSenyalado{*this};
  TPropertyObjeto_Seleccionado ObjetoSeleccionado{*this};
  TPropertyObjeto_Editando ObjetoEditando{*this};
  TPropertyObjeto_Hinteado ObjetoHinteado{*this};
  TPropertyObjeto_Zoomeado ObjetoZoomeado{*this};

  // ---- Modified data ----
  // (visor_modificados.cpp) The end of the tree's change chain: from any
  // thread. Delivered at once in the main thread; posted otherwise, and
  // always when grouped (0x8000): a burst of grouped ones gives one
  // delivery, at least 3000 ms after the previous one.
  void Post_DatosModificados(TElementoGPS* e, EFlgaDatosModificados flags) override;
  // Main thread: delivers the posted notification the sender names.
  void onPostDatosModificados2(void* sender);
  // The window title follows the data; no window here.
  virtual void SetTitulo() {}
  // A posted notification waits for the main thread.
  bool DatosModificadosPendiente() const { return pendienteDatosMod_.load(); }
  // Tick of the last posted delivery; 0 before any.
  double UltimaEntregaDatosMod() const { return ultimaEntregaDatosMod_.load(); }
  static constexpr int kIntervaloAgrupadosMs = 3000;
  // Withdraws the notifications still waiting for the main thread, as the
  // controller goes.
  void CancelaPostDatosModificados();
  // While above 0 the main form delays every notification that does not
  // carry 0x10000.
  int32_t NoDatosModificados() const { return noDatosModificados_.load(); }
  class TNoDatosModificadosDurante {
   public:
    explicit TNoDatosModificadosDurante(TVisor_Vornalis_Comun& v) : v_(v) { ++v_.noDatosModificados_; }
    ~TNoDatosModificadosDurante() { --v_.noDatosModificados_; }
    TNoDatosModificadosDurante(const TNoDatosModificadosDurante&) = delete;
    TNoDatosModificadosDurante& operator=(const TNoDatosModificadosDurante&) = delete;

   private:
    TVisor_Vornalis_Comun& v_;
  };
  // The overview window repaints its map; its painter clears it.
  bool redibujarVistaGeneral = false;

  // An entry of the stack of statistics dialogs.
  struct TElemPilaDlgStats {
    int32_t estado = 0;  // EDlgStatVisor
    TElementoGPS* elemento = nullptr;
    DString texto;
  };
  // The time interval of a track chosen as a sub-track.
  TIntervalSubtrack intervaloSubtrack;

 private:
  struct TRolObjeto {
    TElementoGPS* e = nullptr;
    TTipoObjetoGPS tipo = togTrack;
    int64_t sub = -1;
  };
  // The common rule of the pointed, hinted and zoomed roles; true when the
  // role changed.
  static bool CambiaRol(TRolObjeto& rol, TElementoGPS* e, int64_t sub, int64_t mantiene);
  bool SeleccionadoDeTipo(TTipoObjetoGPS k) const {
    const TElementoGPS* e = GetObjetoSeleccionado();
    return e && e->Tipo_Obj() == k;
  }
  TElementoGPS* seleccionadoSinDoc_ = nullptr;
  TElementoGPS* editandoSinDoc_ = nullptr;
  TTipoObjetoGPS tipoSeleccionado_ = togTrack;
  int64_t subSeleccionado_ = -1;
  TRolObjeto senyalado_, hinteado_, zoomeado_;
  bool seleccionando_ = false;

  // A notification on its way to the main thread.
  struct TDatosModPost {
    TElementoGPS* e;
    EFlgaDatosModificados flags;
  };
  std::mutex postDatosModMutex_;
  std::map<uintptr_t, TDatosModPost> postDatosMod_;
  uintptr_t siguientePostDatosMod_ = 1;
  std::atomic<bool> pendienteDatosMod_{false};
  std::atomic<double> ultimaEntregaDatosMod_{0.0};
  std::atomic<int32_t> noDatosModificados_{0};
  // ---- end roles and modified data ----

 public:

  // ---- Commands on elements (common level) ----
  // The open commands' origin for usage reports: "ToolBar" without the menu
  // flag, else "DataTreeOpen" from a frame, else "MenuOpenSpecificType".
  static void GetAccessedFrom(const TCommandVornalisadv& comanda, DString& origen);
  // A command on its target element. Without a target it is a general
  // command (Ejecuta_Comanda); an id not known here goes there too. True
  // after a handled id.
  virtual bool Ejecuta_Comanda_Obj(TCommandVornalisadv& comanda);
  // The document's multiple selection; null without a document.
  virtual TElementoGPSMultipleProps* GetSeleccionMultiple();
  // The last pixel clicked on the map view, as the mouse handling sets it.
  TPointIG GetUltimoClick() const { return ultimoClick_; }
  void SetUltimoClick(TPointIG p) { ultimoClick_ = p; }
  // Handlers that the dispatchers call and whose subsystems answer them
  // later; until then each logs once that it is not available.
  // (visor_manejadores.cpp)
  virtual void Click_Command_Popup_Archivo_FileExplorer(TElementoGPS* e, const char* texto);
  virtual void Click_Command_Popup_Vistas_Zoom_To_It(TElementoGPS* e, bool animacion, bool flag);
  virtual void Click_Command_Popup_Mapas_Buscar_Mejor(TPointIG punto);
  virtual void Click_Command_Popup_Mapas_Cerrar(TElementoGPS* e);
  virtual void Click_Command_Popup_Waypoints_Goto(TElementoGPS* e);
  virtual void Click_Command_Popup_Rutas_Editar(TElementoGPS* e);
  virtual void Click_Command_Popup_Rutas_Activar(TElementoGPS* e);
  virtual void Click_Command_Popup_Rutas_Empezar_Nueva_Aqui(TElementoGPS* e, const char* texto);
  virtual void Click_Command_EditPol_Borra_Punto(TElementoGPS* e);
  virtual void Click_Command_EditPol_Popup_Buscar_Poligono_Charts(TPointIG punto);
  virtual void Click_Command_Options_Edit_Campos(const char* texto);
  virtual void Click_Command_Vuelos_SetLegMode(const char* texto);
  virtual void Click_Command_Popup_Mapa3D_Arreglar_Agujeros(TElementoGPS* e);
  virtual void Click_Command_Popup_Vuelos_Subtrak_Borrar_Punto(TElementoGPS* e);
  virtual void Click_Command_Popup_Vuelos_Asignar_Tiempos_Vel(TElementoGPS* e);
  virtual void Click_Command_Popup_Vistas_Ver_Propiedades(TElementoGPS* e, const char* texto, int desdeMenu);
  virtual int MessageBoxGPS(const char* texto, const char* titulo, int estilo);
  virtual bool Elimina_Objeto(TElementoGPS* e, int undoArg, bool sonido);
  virtual void Click_Command_Popup_Archivo_Guardar(TElementoGPS* e);
  virtual void Click_Command_Popup_Archivo_Guardar_Como(TElementoGPS* e);
  virtual void Click_Command_Popup_Archivo_Enviar_Email(TElementoGPS* e);
  virtual void Click_Command_Popup_Archivo_Enviar_BT(TElementoGPS* e, const char* texto);
  virtual void Click_Command_Popup_Archivo_Navigate_Url(TElementoGPS* e);
  virtual void Click_Command_Popup_Archivo_OpenInNotepad(TElementoGPS* e);
  virtual void Click_Command_Popup_Archivo_Copy_Path(TElementoGPS* e);
  virtual void Click_Command_Popup_Archivo_Subir(TElementoGPS* e);
  virtual void Click_Command_Popup_Archivo_Bajar(TElementoGPS* e);
  virtual void Click_Command_Popup_Archivo_Close(TCommandVornalisadv& comanda);
  virtual void Click_Command_Popup_Archivo_Vaciar(TElementoGPS* e);
  virtual void Click_Command_Popup_Archivo_Eliminar(TElementoGPS* e, const char* texto);
  virtual void Click_Command_Popup_Archivo_Eliminar_Disk(TElementoGPS* e, const char* texto);
  virtual void Click_Command_Popup_Archivo_Eliminar_Amazon(TElementoGPS* e, const char* texto);
  virtual void Click_Command_Popup_Archivo_Renombrar(TElementoGPS* e);
  virtual void Click_Command_Popup_Archivo_SendTo_DropBox(TElementoGPS* e, const char* texto);
  virtual void Click_Command_Popup_Archivo_SendTo_Suunto(TElementoGPS* e, const char* texto);
  virtual void Click_Command_Popup_Archivo_SendTo_OtherApp(TElementoGPS* e, const char* texto);
  virtual void Click_Command_Popup_Archivo_SecondLine(TElementoGPS* e);
  virtual void Click_Command_Popup_Archivo_Share_withFriends(TElementoGPS* e);
  virtual void Click_Command_Popup_Archivo_Stop_Share_withFriends(TElementoGPS* e);
  virtual void Click_Command_Popup_Element_Refresh(TElementoGPS* e);
  virtual void Click_Command_Options_Edit_GPS_ini(TElementoGPS* e, const char* texto);
  virtual void Nuvol_Sync_Element(TElementoGPS* e, int modo, bool flag1, bool flag2);
  virtual void Click_Command_Popup_Archivo_nuvol_Logs(TCommandVornalisadv& comanda);
  virtual void Click_Command_Pupup_Vistas_EjecutaAsociado(TElementoGPS* e, const char* texto);
  virtual void Click_Command_Popup_Vistas_CacheMaps(TElementoGPS* e);
  virtual void Click_Command_Popup_Vistas_AnchorHere(TElementoGPS* e);
  virtual void Click_Command_Pupup_Vistas_OrientarAqui(TElementoGPS* e);
  virtual void Click_Command_Popup_Vuelos_Cerrar(TElementoGPS* e);
  virtual void Click_Command_Popup_Vuelos_Guardar(TElementoGPS* e);
  virtual void Click_Command_Popup_Vuelos_Guardar_Como(TElementoGPS* e);
  virtual void Click_Command_Popup_Vuelos_Convert_Ruta(TElementoGPS* e);
  virtual void Click_Command_Popup_Vuelos_Enviar_GPS(TElementoGPS* e);
  virtual void Click_Command_Popup_Vuelos_Play(TElementoGPS* e);
  virtual void Click_Command_Popup_Vuelos_PlayAqui(TElementoGPS* e, int desde, TFuncEvent* callback, void* player);
  virtual void Click_Command_Popup_Tramos_Propiedades(TElementoGPS* e);
  virtual void Click_Command_Popup_Tramos_Cambiar_Aqui(TElementoGPS* e);
  virtual void Click_Command_Popup_Tramos_Eliminar(TElementoGPS* e, const char* texto);
  virtual void Click_Command_Popup_Vuelos_Enviar_Trackserver_Provider(TElementoGPS* e, const char* texto);
  virtual void Click_Command_Popup_Vuelos_Enviar_Trackserver_Provider_Basic(TElementoGPS* e, const char* texto);
  virtual void Click_Command_Popup_Tramos_Cambiar_Inicio_Aqui(TElementoGPS* e);
  virtual void Click_Command_Popup_Tramos_Cambiar_Final_Aqui(TElementoGPS* e);
  virtual void Click_Command_Popup_Vuelos_Cerrar_Todos_Excepto_Este(TElementoGPS* e);
  virtual void Click_Command_Popup_Vuelos_Lista_Tramos(TElementoGPS* e);
  virtual void Click_Command_Popup_Tramos_Guardar(TElementoGPS* e);
  virtual void Click_Command_Popup_Tramos_Unir_Anterior(TElementoGPS* e);
  virtual void Click_Command_Popup_Tramos_Unir_Siguiente(TElementoGPS* e);
  virtual void Click_Command_Popup_Archivo_Calcular_Altura_Suelo(TElementoGPS* e, const char* texto);
  virtual void Click_Command_Popup_Vuelos_Eliminar_Parados_Inicio_Fin(TElementoGPS* e);
  virtual void Click_Command_Popup_Vuelos_Reducir_Puntos(TElementoGPS* e);
  virtual void Click_Command_Popup_vuelos_Eliminar_Aberrantes(TElementoGPS* e);
  virtual void Click_Command_Popup_Vuelos_Invertir(TElementoGPS* e);
  virtual void Click_Command_Popup_Vuelos_Aplicar_Filtros(TElementoGPS* e);
  virtual void Click_Command_Popup_Tramos_Desvio_Cambia(TElementoGPS* e, int sentido);
  virtual void Click_Command_Popup_TramosBifurcado_Activar(TElementoGPS* e);
  virtual void Click_Command_Waypoints_Cerrar(TElementoGPS* e);
  virtual void Click_Command_Waypoints_Save(TElementoGPS* e);
  virtual void Click_Command_Waypoints_Save_As(TElementoGPS* e);
  virtual void Click_Command_Sort_By(TElementoGPS* e, int campo);
  virtual void Click_Command_Waypoints_Set_As_Active(TElementoGPS* e);
  virtual void Click_Command_Popup_Waypoints_Eliminar(TElementoGPS* e, const char* texto);
  virtual void Click_Command_Popup_Waypoints_SendGPS(TElementoGPS* e);
  virtual void Click_Command_Popup_Rutas_Cerrar(TElementoGPS* e);
  virtual void Click_Command_Popup_Rutas_Invertir(TElementoGPS* e);
  virtual void Click_Command_Pupup_Rutas_EnviarGPS(TElementoGPS* e);
  virtual void Click_Command_Popup_Rutas_Guardar(TElementoGPS* e);
  virtual void Click_Command_Popup_Rutas_Convert_a_Track(TElementoGPS* e);
  virtual void Click_Command_Popup_Rutas_Guardar_Como(TElementoGPS* e);
  virtual void Click_Command_Popup_Fotos_Ver(TElementoGPS* e);
  virtual void Click_Command_Contenedor_Ejecuta(TElementoGPS* e);
  virtual void Click_Command_Contenedor_Eliminar(TElementoGPS* e);
  virtual void Click_Command_Contenedor_Anyadir(TElementoGPS* e);
  virtual void Click_Command_Contenedor_List_All(TElementoGPS* e);
  virtual void Click_Command_Contenedor_Vaciar(TElementoGPS* e);
  virtual void Click_Command_Popup_Mapas_Quitar(TElementoGPS* e);
  virtual void Click_Command_Popup_Mapas_SetPrimario(TElementoGPS* e);
  virtual void Click_Command_Popup_Mapas_Enviar_Atras(TElementoGPS* e);
  virtual void Click_Command_Popup_Mapas_Enviar_Delante(TElementoGPS* e);
  virtual void Click_Command_Popup_Mapas_Marco_Abrir(TElementoGPS* e);
  virtual void Click_Command_Popup_Mapas_Recargar(TElementoGPS* e);
  virtual void Click_Command_Popup_Mapas_Goto_Polygon(TElementoGPS* e);
  virtual void Click_Command_Popup_Mapa3D_Cerrar(TElementoGPS* e);
  virtual void Click_Command_Popup_Mapa3D_Guardar_Como(TElementoGPS* e);
  virtual void Click_Command_Popup_RivezoRud_SelectMobile(TElementoGPS* e);
  virtual void Click_Command_Popup_RivezoRud_DeleteMobile(TElementoGPS* e);
  virtual void Click_Command_Popup_RivezoRud_Goto_a_El(TElementoGPS* e);
  virtual void Click_Command_Popup_RivezoRud_Goto_Mapa_Aqui();
  virtual void Click_Command_Friends_Remove(TElementoGPS* e, bool preguntar);
  virtual void Click_Command_Friends_Send_SMS(TElementoGPS* e);
  virtual bool Click_Command_Friends_Send_Beep(TElementoGPS* e, DString& error);
  virtual void Click_Command_Friends_Send_Cita(TElementoGPS* e, int tipoMensaje);
  virtual void Click_Command_Friends_Chat(TElementoGPS* e, int modo);
  virtual void Click_Command_Friends_Disconnect();
  virtual void Click_Command_Friends_Set_My_Icon(TElementoGPS* e);
  virtual void Click_Command_Friends_DownloadAtach(TElementoGPS* e, int tipo);
  virtual void Click_Command_Friends_Show_Icon(TElementoGPS* e);
  virtual void Click_Command_Friends_delete_all_Messages(TElementoGPS* e, bool preguntar);
  virtual void Click_Command_Friends_GetHisFriends(TElementoGPS* e);
  virtual void Click_Command_Friends_NavigateToFriend(TElementoGPS* e);
  virtual void Click_Command_Friends_ReSend_Msg(TElementoGPS* e);
  virtual void Click_Command_Friends_Create_Group();
  virtual void Click_Command_Friends_Cancelar_Gasto(TElementoGPS* e);
  virtual void Click_Command_Friends_Chat_whatsApp(TElementoGPS* e);
  virtual void Click_Command_Friends_reSend_Whatsapp(TElementoGPS* e);
  virtual void Click_Command_Friends_Gasto_Foto(TElementoGPS* e);
  virtual void Click_Command_Friends_Delete_Msg(TElementoGPS* e, bool flag1, bool flag2);
  virtual void Click_Command_Popup_SendTo_Friend(TElementoGPS* e, const char* texto);
  // ---- end commands on elements (common level) ----

  // ---- Common command routing ----
  // The common dispatcher runs the ids it knows (its handler, or a few lines
  // inline) and hands every other id to the viewers. True when someone took
  // the command. Where a handler's element is the answer (a new waypoint,
  // a geocoded place), it goes into the command's result element and a null
  // one counts as not handled.
  //
  // The handlers below belong to the subsystems that build them; until they
  // land each one logs its name once and does nothing else.
  // What repaints and refreshes the menus' checked state.
  virtual void Actu_Checks_Global(bool /*flag*/) {}
  // Runs a command on its element, through the user-interface path.
  virtual bool Ejecuta_Comanda_UI(TCommandVornalisadv& comanda, bool flag);
  // The dialog the controller waits an answer for (44: the debug command);
  // 0 none.
  int GetTipoInputPendiente() const { return tipoInputPendiente_; }
  void SetTipoInputPendiente(int kind) { tipoInputPendiente_ = kind; }
  // A usage event of one segment (an empty key: none); the desktop
  // controller hands it to the telemetry queue, the common one drops it.
  virtual void EventoUso(const char* name, const char* key, const char* value);

  // View.
  virtual TPointIG GetCentroZooms();
  virtual void SetEscalaPorc(double percent);
  virtual void Click_Command_Vistas_Zoom_Ventana();
  virtual void Click_Command_Vistas_Panning();
  virtual void Click_Command_Vistas_Centrar(const char* text);
  virtual void Click_Command_Vistas_3D(const char* text, bool flag);
  virtual void Click_Command_Vistas_Girar();
  virtual void Click_Command_Vistas_Zoom_Previo();
  virtual void Click_Command_Vistas_Vision_Nocturna(const char* text);
  virtual void Click_Command_Vistas_Cursor_Teclas();
  virtual void Click_Command_Vistas_Giro3D_Mouse();
  // step: milliseconds held, -1 one default step.
  virtual void Click_Command_Vistas_GIROS(TComandasVornalis comanda, int step);
  virtual void Click_Command_Popup_Vistas_CancelAnchor();
  virtual void Click_Command_Vistas_Refresh_Vision_Nocturna();
  virtual void Click_Command_Vistas_Test_Rasterizer();
  virtual void Click_Command_Vistas3D_Vista_Doble(const char* text);
  virtual void Click_Command_Vistas3D_Luces();
  virtual void Click_Command_Vistas3D_Combo_Tipo_Textura(const char* text);
  virtual void Click_Command_Vistas3D_Barra_EscalaZ(const char* text);
  virtual void Click_Command_Vistas3D_Guardar_Video(TTrack* track, TManagerPlayVideo3D* player);
  virtual void Click_Command_Vistas_Zoom_porc(const DString& text);
  virtual void Click_Command_Vistas_Zoom_mpix(const DString& text);
  // Files, workspaces, help. accessedFrom: where an open command came from.
  virtual void Click_Command_Archivo_RecentFiles_n(int index, const char* text);
  virtual void Click_Command_Archivo_ModifConfig(const char* text);
  virtual void Click_Command_Archivo_Sync_Dropbox();
  virtual void Click_Command_Conjunto_Abrir(const char* accessedFrom);
  virtual void Click_Command_Conjunto_Guardar();
  virtual void Click_Command_Conjuntos_Crear();
  virtual void Click_Command_Conjuntos_Cerrar_Todos();
  virtual void Click_Command_Conjuntos_setThisAsDefault();
  virtual void Click_Command_Popup_Archivo_Activate_ORU_Sync();
  virtual void Click_Command_Popup_Archivo_nuvol_StartOruAmazon(bool notifySyncStarted);
  virtual void Click_Command_Archivo_ResetDefault_Config();
  virtual void Click_Command_Options_Search_tag(const char* text);
  virtual TElementoGPS* Process_Geocode(const char* text);
  virtual void Click_Command_Ayuda_Show_Message(const char* text);
  virtual void Click_Command_Download_Extra_Fonts(const char* text);
  // kind: the push notification kind (0 manual).
  virtual void Click_Command_Ayuda_ShowDashboard(int kind, const char* text);
  // False when cancelled or failed.
  virtual bool GuardarTodo(bool ask);
  virtual void FileOpenAsk(ETipoArchivo kind, const char* title, const char* accessedFrom);
  virtual void ShowError(TStringErr& error);
  // Asks for a text; false on cancel or while the answer comes later.
  virtual bool Show_Dialog_Input(const char* texto1, const char* texto2, DString& respuesta, int tipoValor,
                                 const char* porDefecto, TFuncEvent* callback, bool flag1, bool flag2);
  // The embedded web window on url; altura above 0: its height.
  virtual void Start_Web_Navigator(const char* url, bool modal, bool bannerSuperior, int altura);
  // Maps and elevation models.
  virtual void Click_Command_Mapas_Abrir(const char* accessedFrom);
  virtual void Cerrar_Todos_Mapas();
  virtual void Click_Command_Mapas_Propiedades();
  virtual void Click_Command_Mapas_Ver_Sobreados_Dem(const char* text);
  virtual void Click_Command_Mapas_AbrirMejorPant();
  virtual void Click_Command_Mapas_Buscar_Mas_Detallado();
  virtual void Click_Command_Mapas_Buscar_Menos_Detallado();
  virtual void Click_Command_Mapas_Alternar_Mapa();
  virtual void Click_Command_Mapas_Transparencia_50();
  virtual void Click_Command_Mapas_Descargador_Demo();
  virtual void Click_Command_Mapas_Debug_Vaciar_cache_Raster();
  virtual void Click_Command_Mapas_Vaciar_disk_cache_Raster();
  virtual void Click_Command_Mapa3D_Abrir();
  virtual void Cerrar_Relieves();
  // Tracks, waypoints, routes.
  virtual void Click_Command_Vuelos_Abrir(const char* accessedFrom);
  virtual void Click_Command_Vuelos_Play();
  virtual void Click_Command_Vuelos_Pause();
  virtual void Click_Command_Vuelos_Stop();
  virtual void Click_Command_Vuelos_CerrarTodos();
  virtual void Click_Command_Vuelos_ColorVariable(const char* text);
  virtual void Click_Command_Vuelos_Rew();
  virtual void Click_Command_Vuelos_FF();
  virtual void Click_Command_Vuelos_Rew_Previous();
  virtual void Click_Command_Vuelos_FF_Next();
  virtual void Click_Command_Waypoints_Calcular_Alt_Todos();
  virtual void Click_Command_Waypoints_Archivo_Nuevo();
  virtual void Click_Command_Waypoints_Cerrar_Todos();
  virtual void Click_Command_Rutas_Abrir(const char* accessedFrom);
  virtual void Click_Command_Rutas_CerrarTodas();
  // Devices.
  virtual void Click_Command_Comm_Bajar_Track();
  virtual void Click_Command_Comm_Bajar_Waypoints();
  virtual void Click_Command_Comm_Bajar_Rutas();
  virtual void Click_Command_Comm_Preguntar_Version();
  virtual void Poner_en_Hora();
  // After a device transfer that stopped the live link; the common form has
  // nothing to do.
  virtual void Reactiva_Rivezorud_Comm() {}
  virtual void Click_Command_Comm_Autosearch_GPS();
  // Moving map and navigation.
  virtual void StartRivezoRud(int gpsConfiguration, bool flag);
  virtual void StopRivezoRud();
  virtual void Click_Command_RivezoRud_Cambiar_Tramo(bool flag);
  virtual TElementoGPS* Click_Command_RivezoRud_Crear_Wpt_Pos_GPS(const char* text);
  virtual TElementoGPS* Click_Command_RivezoRud_Crear_PtoRoadbook_Pos_GPS(bool flag);
  virtual void Click_Command_RivezoRud_GirarMapa();
  virtual void Click_Command_RivezoRud_Navegacion_Previa();
  virtual void Click_Command_RivezoRud_Navegacion_Siguiente();
  virtual void Click_Command_RivezoRud_Recalcula_Corte_DEM();
  virtual void Click_Command_RivezoRud_Grabar_Tramo_Extra(TComandasVornalis comanda);
  virtual void Click_Command_RivezoRud_Grabar_Puntual(const char* text);
  virtual void Click_Command_RivezoRud_Autozoom();
  virtual void Click_Command_RivezoRud_Goto_Current();
  // action: the trip-log action (1 start, 2 and 3 stop, 4 pause, 5
  // resume). True when it was applied.
  virtual bool Click_Command_RivezoRud_Triplog(int action, bool flag);
  virtual void Click_Command_RivezoRud_Restart_Virtual_Partner();
  virtual void Click_Command_RivezoRud_Cancel_Navigation(bool flag);
  virtual void Click_Command_RivezoRud_CenterGPS_Recenter(bool withoutAnimation);
  virtual void Click_Command_RivezoRud_Repite_Sonido_Maniobra();
  virtual void Click_Command_RivezoRud_Crear_Wpt_Pos_GPS_RecSound();
  virtual void Click_Command_RivezoRud_TMC_Avoid_Events();
  virtual void Click_Command_RivezoRud_Debug_Save();
  virtual void Click_Command_RivezoRud_ZoomTo_xxx(TCommandVornalisadv& comanda);
  virtual void Click_Command_RivezoRud_Send_Point_Server();
  // Friends and the social network.
  virtual void Click_Command_Friends_Add();
  virtual void Click_Command_Friends_Register(int step);
  virtual void Click_Command_Friends_Config();
  virtual void Click_Command_Friends_Unregister(const char* text);
  virtual void Click_Command_Friends_Send_SMS_to_all();
  virtual void Click_Command_Friends_Actividad();
  virtual void Click_Command_Facebook_Page(const char* text, TFuncEvent* callback);
  virtual void Click_Command_Facebook_Login(bool flag1, bool flag2, TFuncEvent& callback);
  virtual void Click_Command_Facebook_ScreenshotWall(TDibIG* bitmap);
  virtual void Click_Command_Facebook_Places();
  // Small commands.
  virtual void Click_Command_Audio_Click_General();
  virtual void Click_Command_Debug_ModoLocal();
  // ---- end common command routing ----
  // ---- Deletion (visor_borrado.cpp) ----
  // Many parts keep plain element pointers, so an element leaves in three
  // stages: every reference is cancelled, it is detached and handed to the
  // garbage (destroyed later), and the views hear of it. All on the main
  // thread; requests from workers are posted there.
  //
  // What deletion reaches outside the controller; each owner installs its
  // own part, a missing one is a part not there.
  struct TServiciosBorrado {
    void* ctx = nullptr;
    // The document's garbage and its list of elements shown as being
    // deleted. Without a garbage the controller keeps its own.
    TGarbage_TElementoGPS* garbage = nullptr;
    TElementoGPSMultipleProps* borrando = nullptr;
    // The document's tree sets: e closes.
    void (*conjuntoArbolCierra)(void* ctx, TElementoGPS& e) = nullptr;
    // The document's map or elevation model e; null when not held.
    TElementoGPS* (*buscaMapa)(void* ctx, TElementoGPS* e) = nullptr;
    TElementoGPS* (*buscaRelieve)(void* ctx, TElementoGPS* e) = nullptr;
    // Everything else that keeps element pointers drops e: the view
    // anchor, the fleet, friends, routing, the element being placed, the
    // 3-D camera's target.
    void (*cancelaReferencias)(void* ctx, TElementoGPS& e) = nullptr;
    // The document's polyline set being edited (null: none), and clearing it.
    TElementoGPS* (*polilineasEditando)(void* ctx) = nullptr;
    void (*anulaPolilineasEditando)(void* ctx) = nullptr;
    // The track editor was editing e and stopped; then its route
    // alternatives are refreshed.
    bool (*cancelaTrackEditando)(void* ctx, TElementoGPS& e) = nullptr;
    void (*actuAlternativasTrackEdit)(void* ctx) = nullptr;
    // A polyline of a polyline set, or a zone map, taken out of its set;
    // false: e is not one.
    bool (*eliminaPolilinea)(void* ctx, TElementoGPS& e) = nullptr;
    // A closed file goes to the recent files.
    void (*archivoReciente)(void* ctx, TElementoGPS& e) = nullptr;
    // The map view: the view relative to the primary map saved before a
    // map goes (true: saved) and restored after; a closed indexed map
    // leaves the moving-map choice; the hint follows the pointer again.
    bool (*guardaVistaPerfil)(void* ctx, TElementoGPS& mapa) = nullptr;
    void (*restauraVistaPerfil)(void* ctx) = nullptr;
    void (*ignorarMapaRivezoRud)(void* ctx, TElementoGPS& mapa) = nullptr;
    void (*refrescaHint)(void* ctx) = nullptr;
    // The effect of an element shown as being deleted, with its sound.
    void (*efectoBorrado)(void* ctx, TElementoGPS& e, const TStringNomFitx& sonido) = nullptr;
    // Closes e as a file; its answer.
    bool (*closeFile)(void* ctx, TElementoGPS& e) = nullptr;
    // A waypoint of file holds the selected moving object's navigation
    // target; cancelling that navigation.
    bool (*esDestinoNavegacion)(void* ctx, TElementoGPS& file) = nullptr;
    void (*cancelaNavegacion)(void* ctx) = nullptr;
  };
  TServiciosBorrado& ServiciosBorrado() { return borrado_; }
  // e still exists somewhere the controller knows. Without a document
  // nothing is known to be gone.
  virtual bool Verifica_Objeto(const TElementoGPS* e, int /*kind*/) { return e != nullptr; }
  // Elimina_Objeto(e, undoArg, closing), declared with the commands above,
  // removes e: true when removed or already gone; false for null, without
  // a parent, or when it cannot be detached. undoArg below 0 records no
  // undo step, 0 a new one, above 0 one joined to the previous (the
  // desktop level records them); closing: the user closes it (recent
  // files, moving-map choice).
  // The tree's request to remove or close e; mode 1 closes maps and
  // elevation models through their own commands. From a worker it is
  // posted and answers false; true when done or nothing to do.
  bool DeleteElement(TElementoGPS* e, int mode) override;
  // Hands a detached element to the garbage; true.
  virtual bool PostDeleteElem(TElementoGPS* e);
  bool GarbageDelete(TElementoGPS& e) override { return PostDeleteElem(&e); }
  // Clears every reference to e, and to what lies inside it.
  virtual void Cancela_Referencias_A(TElementoGPS* e, bool notify);
  // The tree's notice that e is being destroyed.
  void Destroying(TElementoGPS* e) override;
  // The main-thread ends of posted deletions; sender is the element.
  void doPost_Elimina_Objeto(void* sender);
  void peDeleteElement(void* sender);
  // The delay of a removal shown as being deleted.
  static constexpr int kRetardoBorradoMs = 1000;
  // The message box with a default button and a check box's text (null:
  // none); the document's answer, 0 without a document.
  int MessageBoxGPS(const char* texto, const char* titulo, int estilo, int porDefecto, const char* textoCheck);
  // The module's hooks: whether a deletion also goes to the cloud copy
  // (event text1 the element's name; answer in result, 1 yes; text2 "1"
  // when the user asked not to be asked again), and a plain message
  // (text1, caption text2).
  void func_AskPropapagateDelete(TParamsFuncEvent& params);
  void func_ShowMessageBox(TParamsFuncEvent& params);
  // ---- end deletion ----

  // ---- Held commands, dialog continuations and small callbacks ----
  // (visor_repeticion.cpp, visor_continuaciones.cpp, visor_pequenyas.cpp)
  // One run of the held command, told the milliseconds since the previous
  // run; runs nothing when less than 1 ms passed.
  void Ejecuta_Comanda_Repetitiva();
  // The id of the command held down; -1 none.
  TComandasVornalis ComandaRepetitiva() const { return comandaRep_.comanda; }
  // The play timer that ticks EvTimer; false when none was started.
  virtual bool StartTimerPlay(bool /*start*/) { return false; }
  // The current view goes onto the stack of previous views; no stack here.
  virtual void Empila_Vista_Previa() {}

  // Dialogs that may answer later. The desktop asks modally; another
  // interface may install hooks that show them without blocking, and the
  // answer then comes through EndInputTextC and EndMessageBoxC.
  struct THooksDialogos {
    void* data = nullptr;
    bool (*inputTime)(void* data, const char* prompt, DString& value, TFuncEvent* callback) = nullptr;
    void (*radios)(void* data, const char* title, const char* prompt, VectorS<DString>& options, int choice, bool flag,
                   TFuncEvent* callback) = nullptr;
    void (*closePages)(void* data, int n, const char* text, TElementoGPS* e) = nullptr;
  };
  void SetHooksDialogos(const THooksDialogos& hooks) { hooksDialogos_ = hooks; }
  // True when the hook took the question (later is then true).
  bool Show_Dialog_Input_Time(const char* prompt, DString& value, bool& later, TFuncEvent* callback);
  int Show_MessageBox(const char* text, const char* title, int style, int def);
  // True on OK with the choice; false when cancelled or answered later.
  bool Ejecuta_Dialog_Radios(VectorS<DString>& options, int& choice, const char* title, const char* prompt,
                             bool& later, bool flag, TFuncEvent* callback, TDibIG* icon);
  // The answer to a message box: 6 yes.
  void EndMessageBoxC(int answer);
  // The answer to a text input: 1 OK. Runs the waiting command's next step.
  void EndInputTextC(int result, const DString& text);
  void ClosePagesUI(int n, const char* text, TElementoGPS* e);
  // Empties the dialog stack and clears the pending kind.
  virtual void CancelDlgStats();
  // What the waiting command keeps until its answer comes.
  void SetPendiente(int kind, TElementoGPS* e, void* e2 = nullptr, const DString* text = nullptr);
  TElementoGPS* GetElemPendiente() const { return elemPendiente_; }
  // The answer to the question of kind 43: 1 yes, 2 no; 0 not answered.
  int GetRespuestaPregunta43() const { return respuestaPregunta43_; }
  void SetRespuestaPregunta43(int answer) { respuestaPregunta43_ = answer; }
  // The error display: "noerror" shows nothing, "@..." is a warning, an
  // empty text is only logged; from a worker thread it is shown later on
  // the main thread.
  void ShowError(const CDString& text);
  void feFuncShowError(TParamsFuncEvent& params);
  // A receiver of reports: errors (flags exactly 1) are shown on the main
  // thread, one at a time.
  void OnWarningRel(int code, const char* text, int flags);
  void peOnWarningRel(void* sender);
  // The continuations; their subsystems answer them.
  virtual void Click_Command_Popup_Vuelos_Reducir_Puntos2(TElementoGPS* e, const DString& text);
  virtual void Click_Command_Popup_Vuelos_Convert_Ruta2(TElementoGPS* e, const DString& text);
  virtual void Click_Command_Vistas_Girar_paso2(const DString& angle);
  virtual void Click_Command_Popup_Vuelos_Asignar_Tiempos_Vel2(TElementoGPS* e, const DString& text);
  virtual void Click_Command_Waypoints_Archivo_Nuevo_paso2(const DString& text);
  virtual void Click_Command_Rutas_Crear_Dlg_paso2(const DString& text);
  virtual void Click_Command_Friends_Add_paso2(int n, void* p);
  virtual void Click_Command_Friends_Add_paso3(const DString& text, void* p, bool flag1, bool flag2);
  virtual void Click_Command_Friends_Register_paso2(const DString& text, void* p);
  virtual void Click_Command_Friends_Register_paso3(const DString& text1, const DString& text2, void* p);
  virtual void Click_Command_Friends_Send_SMS_paso2(TElementoGPS* e, const DString& text);
  virtual void Click_Command_Popup_SendTo_Friend_paso3(TElementoGPS* e, void* e2, const DString& text);

  // Small commands and callbacks.
  // The common list display: through the installed show-list callback; 0
  // without one.
  using TFuncMuestraLista = void (*)(void* ctx, TElementoGPS* e, int flags, void* null, int two, const char* title,
                                     TFuncEvent* callback);
  void SetFuncMuestraLista(TFuncMuestraLista fn, void* ctx) {
    funcMuestraLista_ = fn;
    funcMuestraListaCtx_ = ctx;
  }
  virtual int Muestra_Lista(TElementoGPS* e, void* campos, const char* titulo, int kind, int column, int flags,
                            TFuncEvent* callback, void* padre);
  bool GetHintMode() const { return hintMode_; }
  bool GetShowingTools() const { return showingTools_; }
  void SetShowingTools(bool on) { showingTools_ = on; }
  void AddVersionUrl(DString& url);
  void Debug_EndStart() {}
  // Worker of one element's cloud sync; its record is TDatosNuvolSync.
  void fNuvol_Sync_Element(TParamsFuncEvent& params);
  // Opens the file named by the record's text (text1, else arg as text);
  // the element goes to user2.
  void fOnOpenFile(TParamsFuncEvent& params);
  void OnCommandEndLoginPasswordInputBox(TParamsFuncEvent& params);

 private:
  TCommandVornalisadv comandaRep_;
  double tPulsado_ = 0, tUltimaRep_ = 0;
  THooksDialogos hooksDialogos_;
  TElementoGPS* elemPendiente_ = nullptr;
  void* elem2Pendiente_ = nullptr;
  DString textoPendiente_;
  int respuestaPregunta43_ = 0;
  bool mostrandoWarningRel_ = false;
  TFuncMuestraLista funcMuestraLista_ = nullptr;
  void* funcMuestraListaCtx_ = nullptr;
  bool hintMode_ = false, showingTools_ = false;

 public:
  // ---- end held commands, dialog continuations and small callbacks ----

 protected:
  // The rule of every command that has one, in command order. Each answers
  // true when the command had a rule there.
  bool Obten_Estado_Boton_Comun(TConsultaEstado& q);
  // Moving map, live navigation, trip log, devices and friends.
  bool Obten_Estado_Boton_RivezoRud(TConsultaEstado& q);
  // Maps, waypoints, elevation models, tracks, routes, sets, vector
  // editing and photos.
  bool Obten_Estado_Boton_Datos(TConsultaEstado& q);
  // E of a command: its own element, else the selected one.
  TElementoGPS* ElementoDe(const TCommandVornalisadv& comanda) const;
  // The answers set to their start (visible, enabled, plain, off) and the
  // question that the rules read.
  TConsultaEstado Consulta(TCommandVornalisadv& comanda, int& tipo, int& marcado, bool& visible,
                           bool& activo) const;

 private:
  TViewerController viewers_;
  TEstadoEntorno* entorno_ = nullptr;
  TEnumEstadoWinMapa estado_ = ewmNormal;
  std::unique_ptr<TConfigManagerMain> configManager_;
  std::unique_ptr<TThreadFuncEventsQueue> fastProcesses_;
  bool destroying_ = false;
  TDatos_Vornalis* datos_ = nullptr;
  bool autoOpenHecho_ = false;
  bool guardandoAntesDeBorrar_ = false;
  std::unique_ptr<TEventoGPSb> eventoGPS_, eventoAPI_;
  std::unique_ptr<TThreadVornaAPI> threadAPI_;
  TPointIG ultimoClick_{0, 0};
  THookPuedoSeleccionarPuntosTrack hookPuntosTrack_ = nullptr;
  void* hookPuntosTrackOwner_ = nullptr;
  long long subIndiceClick_ = -1;
  TCasosMenuPopup casosMenu_;
  int tipoInputPendiente_ = 0;
  TServiciosBorrado borrado_;
  // Used while no document's garbage is installed.
  std::unique_ptr<TGarbage_TElementoGPS> garbagePropio_;
  // Withdraws the posted deletions of a controller that goes.
  struct TCancelaPosts {
    TVisor_Vornalis_Comun* visor;
    ~TCancelaPosts();
  } cancelaPosts_{this};

  // The event objects' callbacks: take the message over, pass it on, free
  // it (and the command text).
  void func_OnEventoGPS(TParamsFuncEvent& params);
  void func_OnEventoAPI(TParamsFuncEvent& params);
};

class TVisor_Vornalis : public TVisor_Vornalis_Comun {
 public:
  TVisor_Vornalis();
  // Backs the settings up first, before anything is freed.
  ~TVisor_Vornalis() override;

  // Copies the settings to the backup folder; false when the copy failed
  // or no settings are loaded.
  bool Guarda_Datos_Configuracion();
  // Main thread, for every device arrival or removal once start-up is
  // done: one rescan of the devices about 1.1 s after the last of a burst.
  void Do_WM_DEVICECHANGE();
  void peWM_DEVICECHANGE(void* sender);

  // ---- Settings and option commands (visor_config.cpp) ----
  // The common step, then what the desktop redraws for the key.
  bool Config_SetValorStr(const char* section, const char* key, const char* text) override;
  // Reads the options description again; an error is shown.
  void ReLeer_OptionsCXML();
  // Icon and title of the edition; nothing while the edition is unchanged.
  void Actu_ProgrammType() override;
  // Switches the language, translates the windows and sends the usage event.
  void Cambia_Idioma(int language) override;
  // What the main window does for these commands; a missing hook does
  // nothing.
  struct THooksConfig {
    void* form = nullptr;
    void (*muestraAbout)(void* form, TVisor_Vornalis& visor) = nullptr;
    void (*scrollsVisibles)(void* form, bool visible) = nullptr;
    void (*iconoAplicacion)(void* form, const char* file) = nullptr;
    // Makes the options window once and opens it on a page (null: all).
    void (*muestraOpciones)(void* form, TVisor_Vornalis& visor, const char* page) = nullptr;
    // Translates every window after a change of language.
    void (*traduceTodo)(void* form) = nullptr;
  };
  void SetHooksConfig(const THooksConfig& hooks) { hooksConfig_ = hooks; }
  int ProgramTypeAplicado() const { return programTypeAplicado_; }

 private:
  void Deshace(bool redo);
  THooksConfig hooksConfig_;
  int programTypeAplicado_ = -1;

 public:
  // Frees the singletons of the subsystems above, the main log last.
  static void DeleteGlobals();
  // "default.cjt" in the data folder and "default0.cjt" in the program's.
  const TStringNomFitx& Default_Cjt() const { return defaultCjt_; }
  const TStringNomFitx& Default0_Cjt() const { return default0Cjt_; }
  // The Escape action: the main form's abort hook when installed (it
  // aborts its frames and then the controller), else Aborta2.
  void Aborta();
  using THookAborta = void (*)(void* owner);
  void SetHookAborta(THookAborta hook, void* owner) {
    hookAborta_ = hook;
    hookAbortaOwner_ = owner;
  }
  // Main thread only: an editing mode goes back to the normal state and the
  // view repaints; elsewhere nothing.
  virtual void Aborta2();
  // The workspace opened at start: the user's, else the factory one; empty
  // when neither exists.
  DString Workspace_Inicial() const;

  // ---- Context menus and the root of the tree (visor_menus.cpp) ----
  // Every context menu: nothing with context menus switched off; else the
  // editing modes' menus or the common assembly, then the edit submenu.
  bool SetMenuPopup1(TVectorComandas& lista, EFlagsContextMenuElemGPS flags, TElementoGPS* e) override;
  // The controller's own entries as an element: 151, 501, 502, 503.
  bool SetMenuPopup(TVectorComandas& lista, EFlagsContextMenuElemGPS flags, int subobject) override;
  // The alternative-routes interface: never shown from here.
  bool AlternativasVisibles() const { return false; }
  // The root's four containers, all the document's: map set, tracks,
  // waypoint files, routes; none without a document.
  int Numero() const override { return 4; }
  TElementoGPS* ElemN(int i) override;
  // The root in the data tree: the loaded elements, then the remote-data
  // root that command 6211 reports, when there is one. Devices come with
  // the device storage. The number listed.
  int ObtenHijos_Adv(VectorP<TElementoGPS>& hijos, TObtenHijosParams* params) override;
  int TieneHijos(TObtenHijosParams* /*params*/) const override { return 1; }
  // Paste only.
  int PuedeCopiarCortarPegarBorrar() override { return 4; }
  // ---- end context menus ----

  // Reads the program-wide command lists 1 to 10 from their files, then
  // checks the shortcuts of the key list; a clash is reported.
  void Carga_Menus();

  // Where clicked menu items send their commands: the main window installs
  // a callback that queues a copy for the main thread. owner is passed back.
  using TPostComanda = void (*)(void* owner, const TCommandVornalisadv& comanda);
  void SetPostComanda(TPostComanda callback, void* owner) {
    postComanda_ = callback;
    postOwner_ = owner;
  }
  // Hands the command to the callback (which copies it); without one
  // nothing happens.
  void Post_Ejecuta_Comanda_ObjD(TCommandVornalisadv& comanda);
  // The colour-by-field submenu: fix the colour scale (while a field
  // colours), colouring off, then one entry per field. (visor_submenus.cpp)
  virtual void CreaMenuColorVariable(TVectorComandas& lista);
  // Runs a command on its element, or on the selected element when it
  // names none; true when handled (see Ejecuta_Comanda_Obj).
  virtual bool Ejecuta_Comanda_ObjD(TCommandVornalisadv& comanda);
  // The files and navigation commands' look at a command before it runs;
  // false stops it. Every command goes on until that family lands.
  virtual bool Pre_Ejecuta_Comanda(TCommandVornalisadv& /*comanda*/) { return true; }
  // Tells the user which shortcut ran which command (-1: none) through the
  // first status bar. (visor_foco.cpp)
  virtual void Mostrar_UsoShortcut(int tecla, int comanda);
  // The variants a toolbar button's drop-down offers, appended to `lista`;
  // false, the list untouched, for a button without one.
  // (visor_submenus.cpp)
  virtual bool ObtenSubMenu_Boton(TComandasVornalis comanda, const char* param, TVectorComandas& lista);
  // The element that a drag started on the program's own control `source`
  // carries; null for none.
  virtual TElementoGPS* LeeElementoDrag_VCL(TControl* /*source*/) { return nullptr; }
  // Rebuilds the favourites through the main window; without it the
  // answer is `toolbar`. (visor_ventana.cpp)
  virtual bool Actu_Favoritos(bool menus, bool toolbar);

  // ---- Roles and modified data, desktop level (visor_seleccion.cpp,
  // visor_modificados.cpp) ----
  // What the main form installs to hear of the roles and of data changes;
  // owner is passed back. A missing hook is not called.
  struct THooksFormDatos {
    void* owner = nullptr;
    void (*cambiaObjetoSeleccionado)(void* owner) = nullptr;
    void (*cambiaObjetoSenyalado)(void* owner) = nullptr;
    void (*actuBotonesConfigurables)(void* owner) = nullptr;
    void (*evDatosModificados)(void* owner, TElementoGPS* e, EFlgaDatosModificados flags) = nullptr;
  };
  void SetHooksFormDatos(const THooksFormDatos& hooks) { hooksForm_ = hooks; }
  // Two or more in the multiple selection: the multiple selection.
  TElementoGPS* GetObjetoSeleccionado() const override;
  // The edited polyline set's current point while one is edited.
  int64_t GetSubNObjetoSeleccionado() const override;
  // The main form hears of it; in track-editing mode a selected track is
  // taken up by the editor.
  void Cambia_Objeto_Seleccionado() override;
  void Cambia_Objeto_Senyalado() override;
  void Actu_Botones_Configurables() override;
  // To the main form; an element no longer held goes as none.
  void Datos_Modificados(TElementoGPS* e, EFlgaDatosModificados flags) override;
  // Without flags.
  void Modificado_Objetos(bool zoom, TElementoGPS* e) { Modificado_Objetos(zoom, e, 0); }
  using TVisor_Vornalis_Comun::Modificado_Objetos;

  // ---- Field write (property editor) ----
  // Writes v, typed in the user's unit, into field f of e: a file's name
  // field renames the element and its file; any other field records undo
  // when its text changes, goes back to the internal unit and is written by
  // the element, then the views hear of it and repaint. False, nothing
  // written: e is gone, f is not editable, the rename failed, or the
  // element refused with a message, which is shown. A refusal without a
  // message counts as done.
  bool Modifica_Campo_Global3(TElementoGPS& e, TEnumCampo f, TValCampo& v) override;
  // Renames e and its file; the document answers. False here: no document.
  virtual bool Renombra_Elemento(TElementoGPS& /*e*/, const char* /*nombre*/) { return false; }
  // ---- end field write ----

  // The desktop's own commands (frames, windows, a few settings), then the
  // common rules.
  void Obten_Estado_Boton_2(TCommandVornalisadv& comanda, int& tipo, int& marcado, bool& visible,
                            bool& activo) override;

  // The map view's find command with the typed text, or over a rectangle:
  // 0 when files were opened, -1 otherwise. Nothing is found here yet.
  virtual int Click_Comand_Popup_Vistas_Buscar(TComandasVornalis /*comanda*/, const char* /*texto*/,
                                               TRectCoord* /*rect*/) {
    return -1;
  }

  // The grid layer of the fixed layers: the coordinate grid over a plain 2D
  // view while a grid is switched on, laid in the configured datum or, with
  // "Grid_with_Primary_Map_Datum", in the primary map's.
  void Pinta_Rejilla(IDCcoord& view);
  // The datum code of the primary map; -1 (configured datum) without a
  // document to hold maps.
  virtual int Datum_Mapa_Primario() const { return -1; }

  // ---- Command dispatch (desktop level) ----
  // Runs a command by its id: a frame's command passes once through the
  // main window's chain first; ids not known here go to the common level.
  // True when handled. For the ids whose handler's element is passed on,
  // that element is left in comanda.resultado and a null one means not
  // handled (an open the user cancelled).
  bool Ejecuta_Comanda(TCommandVornalisadv& comanda) override;
  // The desktop's commands on elements, then the common level's.
  bool Ejecuta_Comanda_Obj(TCommandVornalisadv& comanda) override;
  // Now through Ejecuta_Comanda_Obj, or later through the main window's
  // queue (true at once).
  bool Ejecuta_Comanda_UI(TCommandVornalisadv& comanda, bool ahora) override;
  // One command on every element of the multiple selection; false when the
  // selection is empty or the command has no multiple form.
  bool Ejecuta_Comanda_MultpObj(TCommandVornalisadv& comanda);
  // ---- Deletion, desktop level (visor_borrado.cpp) ----
  // The document's multiple selection is deleted element by element as one
  // undo group; an element locked by a worker or already gone is refused;
  // an undo step is recorded first unless undoArg is below 0.
  bool Elimina_Objeto(TElementoGPS* e, int undoArg, bool cerrando) override;
  // Deletes elems in this order as one undo group, opened by the first
  // element really deleted; true when any was removed.
  bool Elimina_Lista(const std::vector<TElementoGPS*>& elems);
  // Waypoints and contained files are shown as being deleted and go
  // kRetardoBorradoMs later; everything else goes now.
  virtual bool Elimina_Objeto_RojoCrash(TElementoGPS* e, bool cerrando);
  // ---- end deletion, desktop level ----
  // The main 2D map frame: its commands are never sent round again.
  void SetFrame2DPropio(TFrameFlotante* frame) { frame2DPropio_ = frame; }
  TFrameFlotante* GetFrame2DPropio() const { return frame2DPropio_; }
  // The main window's chain, which a frame's command passes once; it gets
  // the command as its argument and sets its handled flag and result.
  void SetEventoEjecutaComanda(TFuncEvent* evento) { eventoEjecutaComanda_ = evento; }
  // Usage events go to the telemetry queue through the main window's hook;
  // without one they are dropped.
  using TSegmentosUso = std::vector<std::pair<std::string, std::string>>;
  using THookEventoUso = void (*)(void* ctx, const char* evento, const TSegmentosUso& segmentos);
  void SetHookEventoUso(THookEventoUso hook, void* ctx) {
    hookEventoUso_ = hook;
    hookEventoUsoCtx_ = ctx;
  }
  void Envia_Evento_Uso(const char* evento, const TSegmentosUso& segmentos = {});
  // The common dispatcher's events take the same road.
  void EventoUso(const char* name, const char* key, const char* value) override;
  // What the dispatch reaches in subsystems above the controller: the map
  // importer (one for the program) and the document's device list. Each
  // hook is installed at start; a missing one is a service not available.
  struct TServiciosComandas {
    void* importador = nullptr;
    void (*importarMapa)(void* importador, TVisor_Vornalis& visor, const char* texto) = nullptr;
    void (*crearMapaRadares)(void* importador, TVisor_Vornalis& visor) = nullptr;
    void (*importarMapa3D)(void* importador, TVisor_Vornalis& visor) = nullptr;
    void (*mapa3D_3DR_a_DEM)(void* importador, TVisor_Vornalis& visor) = nullptr;
    void* dispositivos = nullptr;
    TElementoGPS* (*connectActiveSync)(void* dispositivos, bool preguntar) = nullptr;
    void (*connectSerialGPS)(void* dispositivos, bool preguntar, TProtocolo* protocolo, int puerto) = nullptr;
    bool (*ejecutaComanda)(void* dispositivos, TCommandVornalisadv& comanda) = nullptr;
    void (*sendToDeviceN)(void* dispositivos, TElementoGPS* e, const char* texto, TStringErr& error) = nullptr;
    // Shows an error text to the user.
    void (*showError)(const char* texto) = nullptr;
  };
  // Each service fills in its own part.
  TServiciosComandas& ServiciosComandas() { return servicios_; }
  // The importer's operation (0 import a map, 1 radar map, 2 import an
  // elevation model, 3 3DR to DEM) and the device list's connections.
  void Importador_Mapas(int operacion, const char* texto);
  void Dispositivos_Connect_SerialGPS();
  void Dispositivos_Connect_ActiveSync();
  void Dispositivos_Ejecuta_Comanda(TCommandVornalisadv& comanda);
  void Dispositivos_SendTo_Device_N(TElementoGPS* e, const char* texto);
  // The context menu now open belongs to the data tree.
  virtual bool MenuContextual_DataTree() const { return false; }
  // The document's collection that a list command shows (tracks 702, maps
  // 303, elevation models 602, routes 802, moving objects 247); null
  // without a document.
  virtual TElementoGPS* Coleccion_Lista(TComandasVornalis /*comanda*/) { return nullptr; }
  // Handlers of the desktop level, answered later by their subsystems;
  // until then each logs once that it is not available.
  // (visor_manejadores.cpp)
  virtual void Click_Command_Archivo_Opciones(const char* pagina);
  virtual void Click_Command_Archivo_Imprimir();
  virtual void Click_Command_Archivo_ExportarImagen();
  virtual TElementoGPS* Click_Command_Archivo_Abrir(const char* texto, TMonitorProc* monitor, const char* accedidoDesde);
  virtual void Click_Command_Archivo_Ejec_VornaScript();
  virtual void Click_Command_Archivo_Abrir_Web(TCommandVornalisadv& comanda);
  virtual void Click_Command_Archivo_Ejec_VornaScript_Debug();
  virtual void Click_Command_Archivo_Abrir_Web_Externo(const char* texto);
  virtual void Click_Command_Archivo_Registrar_FileExts();
  virtual void Click_Command_Archivo_RecordMacro_VornaScript();
  virtual void Click_Command_Archivo_view_MyKeltra(const char* texto);
  virtual void Click_Command_Archivo_Logout_myKeltra();
  virtual void Click_Command_Edit_Undo();
  virtual void Click_Command_Edit_Redo();
  virtual void Click_Command_Vuelos_Crear_Track();
  virtual void Click_Command_Vuelos_Importar();
  virtual void Click_Command_Vuelos_Unir(TElementoGPS* e, const char* texto);
  virtual void Click_Command_Vuelos_GuardarTodos();
  virtual void Show_DialogFixVColor();
  virtual void Click_Command_Popup_Vuelos_Subtrak_Analisis();
  virtual void Click_Command_Popup_Vuelos_Subtrak_Borrar();
  virtual void Click_Command_Popup_Vuelos_Subtrak_Guardar();
  virtual void Click_Command_Popup_Vuelos_Empezar_Track_Aqui();
  virtual void Click_Command_Vistas_Demora_Distancia();
  virtual void Click_Command_Vistas_Modo_Seleccion();
  virtual void Click_Command_Vistas_Abrir_Segunda_Vista();
  virtual void Click_Command_Vistas_Zoom_to_Coordenadas();
  virtual void Click_Command_Vistas_Modo_Identificar();
  virtual void Click_Command_Vistas_Corte_Altimetrico();
  virtual void Click_Command_Vistas_Ver_MapaTotal_Docked();
  virtual void Click_Command_Vistas3D_Simulador();
  virtual void Click_Command_Vistas3D_Giro_Continuo();
  virtual void Click_Command_Vistas3D_VerSombras_Vuelo();
  virtual void Click_Command_Vistas_Ver_MapaTotal();
  virtual void Muestra_Image_Library();
  virtual void Click_Command_Mapas_Abrir_Index();
  virtual void Click_Command_Mapas_Calibrar(const char* texto);
  virtual void Click_Command_Mapas_Revisar_Calibracion();
  virtual void Click_Command_Mapas_Define_Index(const char* texto);
  virtual TElementoGPS* Click_Command_Mapas_Crear_Vectorial_Nuevo(const char* texto);
  virtual void Click_Command_Mapas_Unir_Mapas(const char* texto, TMonitorProc* monitor);
  virtual void Click_Command_Mapas_Editar_Vectorial();
  virtual void Click_Command_Mapas_Crear_Vectorial_conTracks();
  virtual void Click_Command_Mapas_ConvertirDir();
  virtual void Click_Command_Mapas_Descargar_DEM_HGT_100(TComandasVornalis comanda);
  virtual void Click_Command_Mapas_Crear_Hipermapa();
  virtual void Click_Command_Mapas_Cambiar_Proy_Actual();
  virtual void Click_Command_Mapas_Explorar_Rect_Carpeta_Dlg();
  virtual void Click_Command_Mapas_Abrir_WMS();
  virtual void Muestra_Frame_Transparencias();
  virtual void Click_Command_Popup_Mapas_Crear_Capa();
  virtual void Click_Command_Mapas_ScanIndexMap(TElementoGPS* e, const char* texto);
  virtual void Click_Command_Vistas_Pincel_DEMS();
  virtual void Click_Command_Mapa3D_Guardar();
  virtual void Click_Command_Mapa3D_Editar();
  virtual void Click_Command_Mapa3D_Regenerar();
  virtual void Click_Command_Mapa3D_MPV_a_3DR();
  virtual void Click_Command_Mapa3D_Crear_SubDem();
  virtual void Click_Command_Popup_Mapa3D_Buscar_Mejor();
  virtual void Click_Command_Mapa3D_Unir(const char* texto);
  virtual TElementoGPS* Click_Command_Waypoints_Abrir(const char* texto, const char* accedidoDesde);
  virtual void Click_Command_Waypoints_Create_New();
  virtual void Click_Command_Waypoints_Import_JPGs();
  virtual TElementoGPS* Click_Command_Waypoints_Import_TXT(const char* texto);
  virtual void Click_Command_Waypoints_Open_Web(const char* texto);
  virtual void Crea_Baliza_en_Click(const char* texto);
  virtual void Crea_Nueva_Ruta(TElementoGPS* baliza);
  virtual void Click_Command_Rutas_Simular();
  virtual void Click_Command_Comm_Enviar_Fecha();
  virtual void Click_Command_Comm_Enviar_Tracks();
  virtual void Click_Command_Comm_Borrar_Track();
  virtual void Click_Command_Comm_Borrar_Waypoints();
  virtual void Click_Command_Comm_Borrar_Rutas();
  virtual void Click_Command_Comm_SetUserName();
  virtual void Click_Command_Comm_Actualizar_Lista_GPS(bool preguntar);
  virtual void Click_Command_Comm_Connect_Keltra_byIP(const char* texto);
  virtual void Click_Command_Fotos_Abrir_Carpeta();
  virtual void Click_Command_Fotos_Asistente_Foto_Track();
  virtual void Click_Command_Fotos_Cerrar();
  virtual void Click_Command_Fotos_Abrir_Foto();
  virtual void Click_Command_Fotos_Cerrar_Todo();
  virtual void Click_Command_RivezoRud_Anillo_Variable();
  virtual void Click_Command_RivezoRud_Anillo_Fijo();
  virtual void Click_Command_RivezoRud_Ver_Parametros();
  virtual void Click_Command_RivezoRud_Navega_HaciaWP();
  virtual void Click_Command_RivezoRud_Activar_GPS_2();
  virtual void Click_Command_RivezoRud_ResetBaseDatosHoy_Debug();
  virtual void Click_Command_RivezoRud_ResetBaseDatosToda_Debug();
  virtual void Click_Command_Popup_RivezoRud_MobileEstadisticas();
  virtual void Click_Command_RivezoRud_Activar_VTR_Tolbrin(int modo, const char* texto);
  virtual void Click_Command_RivezoRud_Navega_Ruta();
  virtual void Click_Command_RivezoRud_Goto_Historic();
  virtual void Click_Command_RivezoRud_Goto_Adress();
  virtual void Click_Command_Friends_List();
  virtual void Click_Command_Friends_Activate(int modo, const char* texto);
  virtual void Click_Command_EditPol_Nueva_LineaRelieve(bool desdeMenu);
  virtual void Click_Command_EditPol_Nueva_Arista(bool desdeMenu);
  virtual void Click_Command_EditPol_Nuevo_Rio(bool desdeMenu);
  virtual void Click_Command_EditPol_Nuevo_Poligono(bool desdeMenu);
  virtual void Click_Command_EditPol_Nueva_Linea(bool desdeMenu);
  virtual void Click_Command_EditPol_Crear_Nuevos_Puntos(bool desdeMenu);
  virtual void Click_Command_EditPol_Nuevo_Punto_RoadBook(bool desdeMenu);
  virtual void Elimina_Linea_Editando();
  virtual void Click_Command_EditPol_Recentrar();
  virtual void Click_Command_EditPol_Edit_Linea();
  virtual void Click_Command_EditPol_Edit_Punto();
  virtual void Partir_Aqui();
  virtual void Unir_Aqui(TComandasVornalis comanda);
  virtual void Click_Command_EditPol_Invertir();
  virtual void Click_Command_EditPol_BorrandoPuntos();
  virtual void Click_Command_EditPol_Enviar_Atras();
  virtual void Click_Command_EditPol_Enviar_Delante();
  virtual void Click_Command_EditPol_CrearInformacionRed(const char* texto, TMonitorProc* monitor);
  virtual void Click_Command_EditPol_CrearPolilinea_Dragging();
  virtual void Click_Command_EditPol_Modificar_Dem_Poligono();
  virtual void Click_Command_EditPol_CrearPolilinea_Insertar();
  virtual void Click_Command_EditPol_CrearPolilinea_Anyadir(const char* texto);
  virtual void Click_Command_EditPol_Usar_Red_Vectorial();
  virtual void Click_Command_EditPol_Edit_Vincular_Etiqutas_Entidades();
  virtual void Click_Command_Options_Edit_Commands(const char* texto);
  virtual void Click_Command_Options_List_of_Datums();
  virtual void Click_Command_Options_Video_Fields();
  virtual void Click_Command_Options_Graficas_Eix_Y_Fields();
  virtual void Click_Command_Options_Graficas_Configure_Extra_Fields();
  virtual void Click_Command_Options_BackGround_Image();
  virtual void Muestra_Graficas(TCommandVornalisadv& comanda);
  virtual void Click_Command_Ayuda_About();
  virtual void Click_Command_Ayuda_Show_News();
  virtual void Click_Command_Ayuda_Show_ToolTipsWeb(bool forzar);
  int Muestra_Lista(TElementoGPS* e, void* campos, const char* titulo, int a, int b, int flags, TFuncEvent* callback, void* padre) override;
  void Start_Web_Navigator(const char* url, bool modal, bool bannerSuperior, int altura) override;
  bool Show_Dialog_Input(const char* texto1, const char* texto2, DString& respuesta, int tipoValor, const char* porDefecto, TFuncEvent* callback, bool flag1, bool flag2) override;
  void Actu_Checks_Global(bool flag) override;
  virtual int Click_Command_Vistas_Ver_Lupa(int parametro);
  virtual void Actu_Cursor_Arrow();
  virtual void Repinta_Modo();
  virtual void ZoomRect(const TRectCoord& rect, double margen, bool animacion);
  virtual void Click_Command_Archivo_Edit(TElementoGPS* e);
  virtual void Click_Command_Popup_SendTo_Device_ORU(TElementoGPS* e, const char* texto);
  virtual void Click_Command_Popup_SendTo_Other(TElementoGPS* e);
  virtual void Click_Command_Popup_Archivo_SendTo_ORU(TElementoGPS* e, const char* texto);
  virtual void Click_Command_Popup_Archivo_DisconectDevice(TElementoGPS* e);
  virtual void Click_Command_Popup_Archivo_Download_Logs(TElementoGPS* e);
  virtual void Click_Command_Popup_Archivo_QuitarFavorito(const char* texto);
  virtual void Click_Command_Comm_Apagar_GPS(TElementoGPS* e);
  virtual bool Click_Command_Archivo_LoginPasswordInputBox(TCommandVornalisadv& comanda);
  virtual void Click_Command_Waypoints_Print(TElementoGPS* e);
  virtual void Click_Command_Waypoints_Delete_Repeated(TElementoGPS* e);
  virtual void Click_Command_Waypoints_Calcular_Rumbo(TElementoGPS* e);
  virtual void Click_Command_Waypoints_Lista(TElementoGPS* e, int campo);
  virtual void Click_Command_Popup_Waypoint_Proyectar_Nuevo(TElementoGPS* e);
  virtual void Click_Command_Popup_Waypoints_StartEndSimulator(TComandasVornalis comanda, TElementoGPS* e);
  virtual void Click_Command_Rutas_New_Waypoints_List(TElementoGPS* e);
  virtual void Click_Command_Popup_Rutas_Subtrak_Tracks_Pant();
  virtual void Click_Command_Popup_Vuelos_Editar(TElementoGPS* e, bool desdeMenu);
  virtual void Click_Command_Popup_Vuelos_EditPunto(TElementoGPS* e);
  virtual void Click_Command_Popup_Vuelos_Enviar_PDA(TElementoGPS* e);
  virtual void Click_Command_Popup_Vuelos_CrearWPTTermicas(TElementoGPS* e);
  virtual void Click_Command_Popup_Vuelos_Subtrak_Inicio(TElementoGPS* e);
  virtual void Click_Command_Popup_Vuelos_Subtrak_Final(TElementoGPS* e);
  virtual void Click_Command_Popup_Vuelos_Play_y_Video3D(TElementoGPS* e);
  virtual void Click_Command_Popup_Vuelos_Print(TElementoGPS* e);
  virtual void Click_Command_Popup_Vuelos_Desplazar(TElementoGPS* e, TComandasVornalis comanda);
  virtual void Click_Command_Popup_Vuelos_Importar_Barograma(TElementoGPS* e);
  virtual void Click_Command_Popup_Vuelos_Importar_Pulso(TElementoGPS* e);
  virtual void Click_Command_Popup_Vuelos_Separar(TElementoGPS* e);
  virtual void Click_Command_Popup_Vuelos_Calcular_Viento(TElementoGPS* e);
  virtual void Click_Command_Popup_Vuelos_Calcular_Centrifuga(TElementoGPS* e);
  virtual void Click_Command_Popup_Vuelos_Partir_Aqui_Tracks(TElementoGPS* e);
  virtual void Click_Command_Popup_Vuelos_Firma_Debug(TElementoGPS* e);
  virtual void Click_Command_Popup_Vuelos_Crear_PuntoRoadbook(TElementoGPS* e);
  virtual void Click_Command_Popup_Vuelos_Editar_Roadbook(TElementoGPS* e);
  virtual void Click_Command_Popup_Vuelos_Eliminar_Repetidos(TElementoGPS* e);
  virtual void Click_Command_Popup_Vuelos_Empezar_Aqui(TElementoGPS* e);
  virtual void Click_Command_Popup_Vuelos_Este_es_Mio(TElementoGPS* e, bool mio);
  virtual void Click_Command_Popup_Tramos_Copiar(TElementoGPS* e);
  virtual void Click_Command_Popup_Tramos_Crear_Paradas_Marchas(TElementoGPS* e);
  virtual void Click_Command_Popup_Tramos_Cancelar_Microcortes(TElementoGPS* e);
  virtual void Click_Command_Popup_Tramos_Unir(TElementoGPS* e);
  virtual void Click_Command_Popup_Tramos_Cancelar(TElementoGPS* e);
  virtual void Click_Command_Popup_Tramos_Fusionar_Contiguos(TElementoGPS* e);
  virtual void Click_Command_Fotos_Ver_Lista(TElementoGPS* e);
  virtual void Click_Command_Popup_Fotos_Cerrar_Carpeta(TElementoGPS* e);
  virtual void Click_Command_Contenedor_EditPagina(TElementoGPS* e, const char* texto);
  virtual void Click_Command_Contenedor_NuevaPagina(TElementoGPS* e, const char* texto);
  virtual void Click_Command_Edit_Copy(TElementoGPS* e);
  virtual void Click_Command_Edit_Cut(TElementoGPS* e);
  virtual void Click_Command_Edit_Paste(TElementoGPS* e);
  virtual void Click_Command_Popup_Mapas_Recalibrar(TElementoGPS* e);
  virtual void Click_Command_Popup_Mapas_Lista_Entidades(TElementoGPS* e);
  virtual void Click_Command_Popup_Mapas_Editar(TElementoGPS* e);
  virtual void Click_Command_Popup_Mapas_Guardar_Como(TElementoGPS* e);
  virtual void Click_Command_Popup_Mapas_MoverCalibracion(TElementoGPS* e);
  virtual void Click_Command_Popup_Mapas_Eliminar_Capa(TElementoGPS* e);
  virtual void Click_Command_Popup_Mapas_Establecer_Capa_Activa(TElementoGPS* e);
  virtual void Click_Command_Popup_Mapas_Guardar_Como_Manchando(TElementoGPS* e);
  virtual void Click_Command_Popup_Mapas_Guardar(TElementoGPS* e);
  virtual void Click_Command_Popup_Mapas_Mostrar_Elemento_de_Capa(TElementoGPS* e);
  virtual void Click_Command_Popup_Mapas_Estadisticas_MPVF(TElementoGPS* e);
  virtual void Click_Command_Popup_Mapas_Capas_Imponer_Props_a_Hijos(TElementoGPS* e);
  virtual void Click_Command_Popup_Mapas_Capas_Etiquetar_por_CapaActiva(TElementoGPS* e);
  virtual void Click_Command_Popup_Mapas_Capas_Fusionar_Subcapas(TElementoGPS* e);
  virtual void Click_Command_Popup_Mapas_Mostrar_Elemento_de_Capa_Siguiente(TElementoGPS* e);
  virtual void Click_Command_Popup_Mapas_Capas_Importar(TElementoGPS* e);
  virtual void Click_Command_Popup_Mapas_Capas_Convertir_Poligono(TElementoGPS* e);
  virtual void Click_Command_Popup_Mapas_Capas_Convertir_Polilinea(TElementoGPS* e);
  virtual void Click_Command_Popup_Mapas_Anyadir_Sombreados(TElementoGPS* e);
  virtual void Click_Command_Popup_Mapas_Capas_Eliminar_Puntos_Sueltos(TElementoGPS* e);
  virtual void Click_Command_Popup_Mapas_Guardar_zoom50(TElementoGPS* e);
  virtual void Click_Command_Popup_Mapa3D_Exportar_a_2D(TElementoGPS* e);
  virtual void Click_Command_Popup_Mapa3D_Desplazar(TElementoGPS* e);
  virtual void Click_Command_Popup_Mapa3D_Crear_Curvas_Nivel(TElementoGPS* e);
  virtual void Click_Command_EditPol_Popup_Vectoriza();
  virtual void Click_Command_EditPol_Popup_Exportar_a_Track(TElementoGPS* e);
  virtual void Click_Command_EditPol_Popup_Editar_Capa(TElementoGPS* e);
  virtual void Click_Command_EditPol_Popup_Cambia_a_CapaActiva();
  virtual void Click_Command_EditPol_Popup_Reduccion_Puntos(TElementoGPS* e);
  virtual void Click_Command_EditPol_Popup_Edit_Restrictions(TElementoGPS* e);
  virtual void Click_Command_EditPol_Insertar_Nodos_Intersec(TElementoGPS* e);
  virtual void Click_Command_EditPol_Eliminar_Isla(TElementoGPS* e);
  virtual void Click_Command_Options_EditXML(TElementoGPS* e);
  virtual void Click_Command_EditRTF_Preview(TElementoGPS* e, const char* texto);
  // ---- end command dispatch (desktop level) ----

  // ---- Selection rectangle and drops on the map (visor_rect.cpp) ----
  // The last selection rectangle, in view pixels and on the map (empty when
  // its corners have no position).
  TRectIG rectSeleccion{0, 0, 0, 0};
  TRectCoord rectSeleccionCoord;
  // The multiple selection becomes what rect covers: waypoints whose
  // position is drawn inside it, tracks with a recorded point inside it,
  // maps holding one of its corners. While lines are edited, their points
  // are taken instead.
  virtual void Selecciona_Rect(const TRectIG& rect);
  virtual void Rect_Edita_Polilinea(const TRectIG& rect);
  // What the selection rectangle's menu hands on. Each answers false while
  // the data it works on cannot do it yet (logged once).
  virtual bool Subtrack_Puntos(TElementoGPS& track, int primero, int ultimo);
  // Deletes the given points (ascending indices) of track, with an undo step.
  virtual bool Elimina_Puntos(TElementoGPS& track, const std::vector<int>& puntos);
  virtual bool Guarda_Balizas_Como(const std::vector<TElementoGPS*>& balizas);
  virtual bool Cambio_de_Plano2(const TPuntoCoord& arribaIzq, const TPuntoCoord& abajoDer);
  virtual bool CrearSubmapaSelect(bool pda);
  // The document cuts its elevation model to the rectangle.
  virtual bool CrearSubDEMSelect(const TRectCoordi& rect);
  virtual bool FixDemHolesRect(const TRectCoord& rect);
  virtual bool Imprimir_Rect(const TRectCoord& rect);
  // The element dragged over the view and the pixel it is drawn at; null
  // when no drag is over the view.
  TElementoGPS* elementoDrag = nullptr;
  TPointIG pixelDrag{0, 0};
  void SetElementoDrag(TElementoGPS* e, const TPointIG& p) {
    elementoDrag = e;
    pixelDrag = p;
  }
  // An icon of the icon library dropped at a view pixel; files dropped on
  // an element. False when not taken.
  virtual bool DropIconHere(const TPointIG& p, TElementoGPS& imagen);
  virtual bool DropFilesElem(TElementoGPS& e, TDragDropDataQOR& data, bool flag);
  // ---- end selection rectangle and drops ----

 private:
  TFrameFlotante* frame2DPropio_ = nullptr;
  TFuncEvent* eventoEjecutaComanda_ = nullptr;
  THookEventoUso hookEventoUso_ = nullptr;
  void* hookEventoUsoCtx_ = nullptr;
  TServiciosComandas servicios_;
  THooksFormDatos hooksForm_;

 protected:
  // The desktop's own rules, and those of the data commands; both answer
  // without the common rules. True when the command had a rule there.
  bool Obten_Estado_Boton_Desktop(TConsultaEstado& q);
  bool Obten_Estado_Boton_Datos_Desktop(TConsultaEstado& q);

 public:
  // The window layer's repaint-everything hook; without one a repaint
  // request does nothing.
  using THookInvalidateAll = void (*)(void* ctx, TTipoInvalidate* kind);
  void SetHookInvalidateAll(THookInvalidateAll hook, void* ctx) {
    hookInvalidateAll_ = hook;
    hookInvalidateAllCtx_ = ctx;
  }
  void InvalidateAll(TTipoInvalidate* kind) override {
    if (hookInvalidateAll_) hookInvalidateAll_(hookInvalidateAllCtx_, kind);
  }

  // What the window title tells of the document; the document's layer
  // fills it through the hook below.
  struct TPartesTitulo {
    bool hayMapa = false;
    DString ficheroMapa;  // the primary map's file name with extension
    DString nombreMapa;   // the primary map's element name
    bool mapaVacio = true;
    DString ficheroBalizas;  // the first waypoint file's; empty: none open
  };
  using THookPartesTitulo = void (*)(void* ctx, TPartesTitulo& partes);
  void SetHookPartesTitulo(THookPartesTitulo hook, void* ctx) {
    hookPartesTitulo_ = hook;
    hookPartesTituloCtx_ = ctx;
  }
  // The program's name, the calibrated map, the primary map, the first
  // waypoint file, and " [ModoLocal]" in local mode.
  void GetTituloVorna(DString& text);
  static void ComponTitulo(const TPartesTitulo& partes, bool calibrando, bool modoLocal, DString& text);

  // ---- Magnifier, overview picture and status bar panels (visor_lupa.cpp) ----
  // Paints into `rect` of dc the view's back buffer around `centre` (view
  // pixels) enlarged `zoom` times; `pixels` keeps each pixel a sharp square.
  // Nothing while the view has no painted buffer.
  virtual void Crea_Vista_Lupa(const TPointIG& centre, const TRectIG& rect, IDC& dc, bool pixels, int zoom);
  // The overview picture with its own rectangle, and the transform from its
  // pixels to the map; null while there is none.
  virtual TDibIG* ImagenMiniatura() { return nullptr; }
  virtual IDCcoord* TransfMiniatura() { return nullptr; }
  // The overview must be rebuilt at the next paint; where it was last shown.
  bool repintarMiniatura = false;
  TRectIG rectMiniatura{0, 0, 0, 0};
  // Background work in the third status panel: percentage (1 to 98 draws a
  // bar), second percentage (-1 none) and failing downloads.
  int porcentajeTrabajo = 100;
  int porcentajeTrabajo2 = -1;
  bool descargasFallan = false;
  // Background work runs (maps loading, cloud sync): the busy cursor shows.
  bool trabajando = false;
  // The altitude server got data that the views must show.
  virtual bool AltServer_RequiresRepaint() { return false; }
  // While work runs, whether the views may be repainted now; the view's own
  // frame pacing decides.
  virtual bool Puedo_Repintar_Ahora() { return true; }
  // One status bar panel: bar 2 the background work, any other the fields.
  virtual void PintaPanelStatusBar(IDC& dc, TRectIG rect, int bar, DString& text);
  // The status bars anew: the form's hook repaints them.
  virtual void Actu_Barras_Status();
  using THookBarrasStatus = void (*)(void* owner);
  void SetHookBarrasStatus(THookBarrasStatus hook, void* owner) {
    hookBarrasStatus_ = hook;
    hookBarrasStatusOwner_ = owner;
  }

 private:
  THookBarrasStatus hookBarrasStatus_ = nullptr;
  void* hookBarrasStatusOwner_ = nullptr;
  THookInvalidateAll hookInvalidateAll_ = nullptr;
  THookPartesTitulo hookPartesTitulo_ = nullptr;
  void* hookPartesTituloCtx_ = nullptr;
  void* hookInvalidateAllCtx_ = nullptr;
  TPostComanda postComanda_ = nullptr;
  void* postOwner_ = nullptr;
  TRejilla rejilla_;
  TStringNomFitx defaultCjt_, default0Cjt_;
  THookAborta hookAborta_ = nullptr;
  void* hookAbortaOwner_ = nullptr;

 public:
  // ---- Main-window hooks (visor_ventana.cpp) ----
  // The controller knows no window class: it shows frames, starts the play
  // timer and asks about frames through these, installed once by the main
  // window when it binds its map frame; `form` is passed back first. A
  // missing hook does nothing and answers false or null.
  struct TParamsShowFrame {
    TEnumCampo campo = 0;  // a field to start editing; 0 none
    int mostrar = 1;       // 2: also when hidden
    DString texto;
    int numero = 0;
    bool modal = false;
    int pagina = 0;
  };
  struct THooksVentanaPpal {
    void* form = nullptr;
    bool (*muestraPropiedades)(void* form, TElementoGPS* e, TParamsShowFrame& params) = nullptr;
    void* (*muestraLista)(void* form, TElementoGPS* e, void* campos, const char* titulo, int n, int index) = nullptr;
    bool (*muestraFrame)(void* form, TFrameFlotante* frame) = nullptr;
    bool (*muestraLibro)(void* form) = nullptr;
    bool (*muestraGraficas)(void* form, TCommandVornalisadv& comanda) = nullptr;
    bool (*muestraImageLibrary)(void* form) = nullptr;
    bool (*muestraFrameTransparencias)(void* form) = nullptr;
    bool (*muestraFrameFotos)(void* form, TElementoGPS* e) = nullptr;
    void (*muestraSimuladorOnRoad)(void* form, TElementoGPS* e, bool flag) = nullptr;
    void (*muestraSimVuelo)(void* form) = nullptr;
    void (*muestraVisorCampos)(void* form) = nullptr;
    void (*setModoCalibracion)(void* form, bool on, TElementoGPS* mapa, bool flag) = nullptr;
    bool (*actuFavoritos)(void* form, bool menus, bool toolbar) = nullptr;
    void* (*isFrameOn)(void* form, TComandasVornalis comanda, TFrameFlotante* frame, TElementoGPS* e) = nullptr;
    bool (*isFramePropsVisible)(void* form) = nullptr;
    bool (*startTimerPlay)(void* form, bool start) = nullptr;
    bool (*hayTimerPlayOn)(void* form) = nullptr;
  };
  void SetHooksVentanaPpal(const THooksVentanaPpal& hooks) { ventanaPpal_ = hooks; }
  const THooksVentanaPpal& HooksVentanaPpal() const { return ventanaPpal_; }
  bool Muestra_Propiedades(TElementoGPS* e, TParamsShowFrame& params);
  bool Muestra_Propiedades(TElementoGPS* e, bool mostrar, TEnumCampo campo, bool tambienOculto, const char* texto,
                           TFuncEvent* callback, int n);
  void Muestra_Propiedades(TElementoGPS* e) override;
  bool Muestra_Frame(TFrameFlotante* frame);
  bool Muestra_Libro_Vuelo();
  bool Muestra_Frame_Fotos(TElementoGPS* e);
  void Muestra_SimuladorOnRoad(TElementoGPS* e, bool flag);
  void Muestra_SimuladorVuelo3D();
  void Muestra_Visor_Campos();
  void Set_Modo_Calibracion(bool on, TElementoGPS* mapa, bool flag);
  void* isFrameOn(TComandasVornalis comanda, TElementoGPS* e) const override;
  void* isFrameOn(TComandasVornalis comanda, TFrameFlotante* frame, TElementoGPS* e) const;
  bool isFramePropsVisibible() const;
  // Records when playing started, the first time only.
  bool StartTimerPlay(bool start) override;
  bool HayTimerPlayOn() const override;
  double InicioPlayMs() const { return inicioPlayMs_; }
  // The delayed step of a file drop: e becomes the selection.
  void peSetSelectedDelay(void* e);
  // Empty on the desktop.
  void PostMessage_CMMD(const char*) {}
  void PostMessage_StopGPS() {}
  void Pause() {}
  bool SimulandoRuta() const { return false; }

  // ---- Pointer focus and element actions (visor_foco.cpp) ----
  // A click selects what lies under p; `add` toggles it in the multiple
  // selection. True when the selection changed.
  bool SetFocus_Objeto_Coords(const TPointIG& p, bool add) override;
  // Shows the data-fields frame and the live list `index` (-2: none).
  void Activa_Frame_Campos(bool mostrar, int index);
  // What the first status bar shows of the last shortcut, and since when.
  const DString& TextoUsoShortcut() const { return textoShortcut_; }
  uint32_t TiempoUsoShortcut() const { return tiempoShortcut_; }
  // The map is removed from the data tree.
  bool Cierra_Mapa(TElementoGPS& mapa);
  // The view has something to show; else error text 68 is shown.
  bool Obliga_Tener_Objeto_Cargado();
  // What the views report while editing: the drawing tool and the track
  // under edit (whose elements alone may be selected then).
  virtual TElementoGPS* TrackEditando() const { return nullptr; }
  // The live fleet whose list the data-fields frame shows; the data level
  // answers it.
  virtual TElementoGPS* FlotaGPS() const { return nullptr; }
  // A video of the view is being written.
  virtual bool EstaGrabandoAVI() const { return false; }
  // The view's joystick settings (null: none, counts as off) and one read
  // of the stick over the elapsed milliseconds; the navigation level
  // answers them.
  virtual TConfigJoystick* GetConfigJoystick() { return nullptr; }
  virtual void ReadJoystick(int /*elapsedMs*/) {}
  // The one-second heartbeat: releases what waited long enough in the
  // garbage and repaints when a repaint was asked for.
  virtual void OnTimerBeat();
  int IconoUsoShortcut() const { return iconoShortcut_; }
  // The status bar refresh the shortcut text needs; set by the window.
  void (*actuBarraStatus1)(void* form) = nullptr;

  // ---- Fields of the view and the pointer (visor_campos_vista.cpp) ----
  // What the document's layer answers for these fields; without it the
  // ground has no height and there is no address.
  struct TServiciosCamposVista {
    void* ctx = nullptr;
    // Ground height in metres; -20000 for none.
    float (*alturaSuelo)(void* ctx, const TPuntoCoord& p) = nullptr;
    // The address within radius metres, and its distance.
    bool (*direccion)(void* ctx, const TPuntoCoord& p, float radius, DString& text, double& distance) = nullptr;
    double (*memoriaMapasIndice)(void* ctx) = nullptr;
    void (*descripcionPlugIns)(void* ctx, DString& text) = nullptr;
    // The datum's name by its index in the datum list.
    void (*nombreDatum)(void* ctx, int datum, DString& text) = nullptr;
    // The extra point fields of the open tracks (colouring submenu).
    void (*camposPuntTrackExtra)(void* ctx, TCampos& campos) = nullptr;
  };
  void SetServiciosCamposVista(const TServiciosCamposVista& s) { serviciosCampos_ = s; }
  bool Retorna_Val_Campo_Global2(TEnumCampo f, TValCampo& v, TParamsRetValCampo& p) override;
  void Obten_Campos_Props(TCampos& campos) override;
  // A polyline is read-only outside the vector-editing mode.
  bool IsReadOnlyElement(const TElementoGPS* e) const override;
  bool GetIconEx(TParamsGetIcon& p) override;
  void Nom__Elemento(DString& name) override;
  // Keeps the pointer's pixel, which the pointer fields read.
  void MouseMove(const TPointIG& p, int buttons, bool ctrl, int& cursor) override;
  // The paint's timing: duration of the last paint and measured rate.
  double msUltimoPintado = 0;
  double fpsMedidos = 0;
  // A map is being calibrated (fields 23 and 182 change meaning).
  bool calibrandoMapa = false;

 private:
  THooksVentanaPpal ventanaPpal_;
  double inicioPlayMs_ = 0;
  DString textoShortcut_;
  uint32_t tiempoShortcut_ = 0;
  int iconoShortcut_ = -1;
  bool enActivaFrameCampos_ = false;
  TServiciosCamposVista serviciosCampos_;
  int pixelPunteroX_ = -1, pixelPunteroY_ = -1;
};

class TVisor_Vornaliswin : public TVisor_Vornalis {
 public:
  // What the main form installs when it creates the controller; owner (the
  // form) is passed back as the first argument of every call. A missing
  // hook is a service not available.
  struct THooksForm {
    void* owner = nullptr;
    // The form's real-time handler of live-GPS events.
    void (*msgTiempoReal2)(void* owner, long long wParam, long long lParam) = nullptr;
    // The 2D map frame's command-state answer; null: the window has no 2D
    // map frame. True ends the query.
    bool (*estadoBoton2D)(void* owner, TCommandVornalisadv& comanda, int& tipo, int& marcado, bool& visible,
                          bool& activo) = nullptr;
  };

  TVisor_Vornaliswin() = default;
  // As the main form makes it: its map view's drawing interface knows the
  // form.
  explicit TVisor_Vornaliswin(TAForm_VeduzIZU* form) : form_(form), interfaz_(form) {}
  ~TVisor_Vornaliswin() override;

  TAForm_VeduzIZU* GetForm() const { return form_; }
  // The main map view's drawing interface, owned.
  TInterfaceGraficoGPSwin& GetInterfazGrafico() { return interfaz_; }
  IDC_Vornalis* Vista2D() override { return &interfaz_; }

  void SetHooksForm(const THooksForm& hooks) { hooks_ = hooks; }
  const THooksForm& GetHooksForm() const { return hooks_; }

  // The view repaints, then the selection change goes on.
  void Evento_Objeto_Seleccionado() override;
  // Hands the values to the form's real-time handler.
  void OnEventoGPS(long long wParam, long long lParam) override;
  // The 2D map frame answers first; without one nothing is changed.
  void Obten_Estado_Boton_2(TCommandVornalisadv& comanda, int& tipo, int& marcado, bool& visible,
                            bool& activo) override;

  // ---- Binding to the main window (visor_win.cpp) ----
  // Private window messages the binding routes.
  static constexpr unsigned kMsgTiempoReal2 = 5202;   // passed on to the main window
  static constexpr unsigned kMsgRepintaTodo = 5598;   // repaint the whole map view
  static constexpr unsigned kMsgIniciaPlay = 5599;    // replay from *(TTempsUTC*)first
  static constexpr unsigned kMsgEventoAPI = 17698;    // command-interface event to the main window

  // What the main form and its 2D map frame install; owner is passed back.
  // Every hook may be null: the operation then does nothing.
  struct THooksVentana {
    void* owner = nullptr;
    // Posts a message to the main window; the window frees what it owns.
    void (*postMessage)(void* owner, unsigned msg, long long first, long long second) = nullptr;
    // Replay from the time first points to; the form then starts its play
    // timer.
    void (*iniciaPlay)(void* owner, long long first) = nullptr;
    void (*setTitulo)(void* owner) = nullptr;
    void (*actuChecksGlobal)(void* owner, bool flag) = nullptr;
    void (*setStatusBarRivezoRud)(void* owner, const char* text) = nullptr;
    void (*modificadoAreaSubtrack)(void* owner) = nullptr;
    void* (*getVideo)(void* owner) = nullptr;
    // The main form's window state.
    bool (*maximizado)(void* owner) = nullptr;
    void (*restaura)(void* owner) = nullptr;
    // The map view's size, recomputed from its panel.
    void (*tamanyoVista)(void* owner, int& width, int& height) = nullptr;
    // Grows the map view by the steps.
    void (*resizeTo)(void* owner, int dx, int dy, int flag) = nullptr;
    // The paint box: a screen point in its coordinates, and its size.
    void (*screenToPaintBox)(void* owner, int sx, int sy, int& x, int& y) = nullptr;
    void (*tamanyoPaintBox)(void* owner, int& width, int& height) = nullptr;
    // The radio-choice dialog: false on cancel; choice -1 when none taken.
    bool (*preguntaRadios)(void* owner, const char* title, const char* caption, const char* const* labels, int count,
                           int& choice) = nullptr;
    // The main form's window id, made when it has none yet.
    uintptr_t (*hWndPpal)(void* owner) = nullptr;
    // The 2D map frame's own operations.
    void (*repintaMiniatura)(void* owner) = nullptr;
    void (*actuCursorArrow)(void* owner) = nullptr;
    void (*anulaZoomPan)(void* owner) = nullptr;
    int (*verLupa)(void* owner, int parameter) = nullptr;
    // The overview map shown or hidden (answers: shown now); docked or
    // floating.
    bool (*verMapaTotal)(void* owner) = nullptr;
    void (*verMapaTotalDocked)(void* owner) = nullptr;
    int (*nFrame)(void* owner) = nullptr;
    void (*setCursor)(void* owner, int cursor) = nullptr;
    // The lower calibration frame's answer; null: no such frame.
    bool (*usarCursorCruz)(void* owner) = nullptr;
  };
  void SetHooksVentana(const THooksVentana& hooks) { ventana_ = hooks; }

  // 5202 goes on to the main window, 5598 repaints everything, 5599 starts
  // replay; any other number is ignored.
  void PostMessageW(unsigned msg, long long first, long long second);
  // Posts 17698 with a heap copy of text, which the main window frees.
  // Without a window to post to, the event runs here.
  bool OnEventoAPI(int event, DString& text) override;
  void SetTitulo() override;
  void SetStatusBarRivezoRud(const char* text);
  void Actu_Checks_Global(bool flag) override;
  void ModificadoAreaSubtrack();
  void* GetVideo();
  // True only strictly inside the paint box: column 0 and row 0 are out.
  bool ScreenToClientIG(int sx, int sy, int& x, int& y);
  // 1 with the chosen size, 0 on cancel (outputs untouched), 2 for OK
  // without a choice.
  int Pregunta_Size_VideoRec(int& width, int& height, int& fps);
  // Brings the map view to width × height in at most 20 steps, halving
  // steps over 10 pixels.
  void Resize_Frame2D(int width, int height);
  uintptr_t Get_hWnd_Ppal();
  void Repinta_Ventana_Miniatura();
  void Actu_Cursor_Arrow() override;
  void Anula_ZoomPan();
  // The frame's result; 0 without a frame.
  int Click_Command_Vistas_Ver_Lupa(int parameter) override;
  // The map frame's overview; nothing without a frame.
  void Click_Command_Vistas_Ver_MapaTotal() override;
  void Click_Command_Vistas_Ver_MapaTotal_Docked() override;
  // The frame's number; -1 without a frame.
  int GetNFrame2D();
  void SetCursor(int cursor);
  // The lower calibration frame asks for the cross cursor.
  bool Calibrando_Usar_Cruz();

  // ---- The main window's web window (visor_win_web.cpp) ----
  struct THooksWeb {
    void* owner = nullptr;
    // altura above 0: the window's height.
    void (*startWeb)(void* owner, const char* url, bool modal, bool topBanner, int altura) = nullptr;
  };
  void SetHooksWeb(const THooksWeb& hooks) { web_ = hooks; }
  // Without the window's hook: not available, as the desktop controller's.
  void Start_Web_Navigator(const char* url, bool modal, bool bannerSuperior, int altura) override;

 private:
  THooksWeb web_;
  THooksForm hooks_;
  THooksVentana ventana_;
  TAForm_VeduzIZU* form_ = nullptr;
  TInterfaceGraficoGPSwin interfaz_{nullptr};
};

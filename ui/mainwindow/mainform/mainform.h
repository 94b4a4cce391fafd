#pragma once
// The program's main window. It owns the controller binding, the document
// and the window's panels, brings the user interface up behind the splash
// window, answers a close request by asking every question first, and tears
// everything down in a fixed order. Main thread only.
//
// Services that live above the window (plug-ins, map index, moving map,
// friends, cloud, logbook, the computer's shut-down) are reached through
// TServiciosFormPpal, which the program installs; a missing entry is a
// service not there, and the step goes on without it.
#include <QMainWindow>
#include <QRect>
#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <typeinfo>
#include <vector>

#include <cstdint>

#include "foundation/runtime/funcevent.h"
#include "foundation/text/dstring.h"
#include "ui/mainwindow/frames/gestorforms.h"
#include "ui/mainwindow/mainform/mensajes.h"
#include "model/tree/elementogps_params.h"

class QLabel;
class QSlider;
class TShiftState;
class QStatusBar;
class QTimer;
class QWidget;
class TCommandVornalisadv;
class TDatos_Vornalis_PCwin;
class TDragDropDataQOR;
class TElementoGPS;
class TFrame_2D;
class TFrame_ToolBarVorna;
class TGestorFormsPpal;
class TMonitorProc;
class TRepintadoForm;
class TStringErr;
class TVisor_Vornaliswin;
class TFrameFlotante;
class TForm_Notificaciones;
class TDatosCrearFavoritos;
class QDialog;
class TCFrame_Web_Navigator;
struct TParamsStartWebNavigator;
class TUpdaterItem;
class TVornaScript;
class TVornaScriptHtml;
class TTrack;
struct TPointIG;

struct TServiciosFormPpal {
  // The slow task that ends the plug-ins' start: second plug-in step,
  // their device protocols, the map index. Errors go into err.
  void (*leerMapas)(TStringErr& err, TMonitorProc* monitor) = nullptr;
  void (*startRivezoRud)() = nullptr;
  void (*friendsActivate)() = nullptr;
  void (*cierraLogbook)() = nullptr;
  void (*cierraCacheCeldas)() = nullptr;
  void (*cierraPlugIns)() = nullptr;
  // Frees the singletons of the subsystems above the window.
  void (*deleteSingletons)() = nullptr;
  // Asks the system to power off; false with the reason in error.
  bool (*apagaEquipo)(DString& error) = nullptr;
};
void Instala_Servicios_FormPpal(const TServiciosFormPpal& servicios);
const TServiciosFormPpal& Servicios_FormPpal();

// What the menus and file opening of the form name.
class TMainMenu;
class TMenuItem;
class TPopupMenu;
class TStringNomFitx;
class UnicodeString;
struct THintInfo;
struct TPointIG;
struct tagMSG;
enum ETipoArchivo : int32_t;

class TAForm_VeduzIZU : public QMainWindow, public TBasePostExecute {
 public:
  explicit TAForm_VeduzIZU(QWidget* owner = nullptr);
  ~TAForm_VeduzIZU() override;
  TAForm_VeduzIZU(const TAForm_VeduzIZU&) = delete;
  TAForm_VeduzIZU& operator=(const TAForm_VeduzIZU&) = delete;

  // False when the first start-up step failed: the application was asked
  // to terminate and nothing below the controller was built.
  bool Construido() const { return construido_; }

  void FormCreate();
  // Brings the user interface up; runs once per run.
  void ActivateSplash();
  void DeleteSplash();
  void peDeleteSplash(void* sender);
  void peCarga_AutoOpen(void* sender);
  // The close events; the window's close goes through both.
  bool FormCloseQuery();
  void FormClose();

  void SetTitulo(void* = nullptr);
  // The skin's day or night colours on the window's panels and toolbars.
  void Actu_Paneles_Nocturno(bool force);
  void Actu_Cursor_Arrow();
  void Anula_ZoomPan();
  static double GetVCLAppScreenScale();
  // Paths handed over by a later start of the program, opened in order.
  void Abre_Archivos(const std::vector<std::string>& files);

  TVisor_Vornaliswin* Visor() const { return visor_.get(); }
  TDatos_Vornalis_PCwin* Datos() const { return datos_.get(); }
  TGestorFormsPpal* Gestor() const { return gestor_.get(); }
  // The main map view's frame; null before the creation event.
  TFrame_2D* Frame2D() const { return frame2D_; }

  // ---- command execution (mainform_comandas.cpp) ----
  // Every command of menus, toolbars, keys, scripts and frames: frames,
  // then the controller's pre-step, the form's own commands, then the
  // controller. 0 for a command handled or refused; for 554 the element
  // opened; else the controller's result with 1 turned into 0.
  intptr_t Ejecuta_Comanda(TCommandVornalisadv& cmd);
  // The event form: a command with its post flag set runs later on the
  // main thread, as a copy the queued call owns.
  void fEvEjecutaComanda(TParamsFuncEvent& p);
  void EvEjecutaComandaPost(void*, const TCommandVornalisadv& cmd);
  void peEjecutaComanda(void* cmd);
  TFuncEvent& EventoEjecutaComanda() { return evEjecutaComanda_; }
  // The map frame view commands apply to: the focused one, else the first
  // visible one, else the main one.
  TFrame_2D* GetFocusedFrame2D();

  // ---- keyboard (mainform_teclado.cpp) ----
  // key: the virtual key plus 0x2000 Shift, 0x4000 Ctrl, 0x8000 Alt; set to
  // 0 when a frame consumed it. A bound command runs once, on release.
  void FormKeyDownUp(QObject* sender, int& key, bool down);
  // The command and parameter bound to a key; command -1 when none.
  void Comanda_Por_Tecla(int key, int& comanda, DString& param);
  // The main-menu item running the command with the parameter; null.
  void* Busca_Command_Menu(int comanda, const char* param);

  // ---- window messages (mainform_mensajes.cpp, mainform_interfaz.cpp) ----
  // Posting: any thread; the message is handled on the main thread after
  // the current one, and owns what it carries.
  void PostMensaje(TMessage m);
  void PostMensaje(unsigned msg, uint64_t wParam, int64_t lParam);
  // 17698: one sub-command of the command interface with its text.
  void PostVornalisAPI(int subcomando, const DString& texto);
  // 17730: a command, from a menu or not, with an optional record.
  void PostComando(int comanda, bool desdeMenu, std::unique_ptr<TDatosComando> datos = nullptr);
  // 18208: a script text to run.
  void PostScript(const DString& source);
  // The controller binding's way in; 17698 hands over its heap text.
  static void PostMensajeVentana(void* owner, unsigned msg, long long first, long long second);
  // The message map: true when a handler took the message (the class
  // library then does nothing more with it).
  bool Dispatch(TMessage& m);
  void WMMove(TMessage& m);
  void FormResize();
  void Msg_WM_QUERYENDSESSION(TMessage& m);
  void Msg_WM_ENDSESSION(TMessage& m);
  void EraseBkgnd(TMessage& m);
  void Msg_WM_SETTINGCHANGE(TMessage& m);
  void Msg_WM_NCRBUTTONDOWN(TMessage& m);
  void MsgPowerBroadcast(TMessage& m);
  void Msg_WM_DEVICECHANGE(TMessage& m);
  void Msg_WM_DPICHANGED(TMessage& m);
  void MsgTiempoReal2(TMessage& m);
  void MsgComboFechasHoy(TMessage& m);
  void MsgVornalis_API(TMessage& m);
  void MsgCommando(TMessage& m);
  void Msg_WM_QOR_SCRIPT(TMessage& m);
  void Msg_WM_QOR_WINCE_CONNECTED(TMessage& m);
  void Msg_WM_QOR_Datos_Modificados(TMessage& m);
  void Cierra_EditRuta2(TMessage& m);
  void Msg_WM_QOR_POSTEXECUTE(TMessage& m);
  // Where the handlers reach the live link, views and other windows; null
  // puts the form's own back. Not owned.
  void SetAccionesMensajes(TAccionesMensajes* acciones);
  TAccionesMensajes& AccionesMensajes();
  // Set by a resume, cleared by the next device change, which it skips.
  static bool SaltarCambioDispositivo();
  // The system's sources of these messages: the window system's, logind's
  // suspend and resume, the kernel's device events. Called once the
  // window stands; a source missing here is logged and left out.
  void Conecta_Mensajes_Sistema();

 protected:
  bool event(QEvent* e) override;
  void moveEvent(QMoveEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  std::unique_ptr<TAccionesMensajes> accionesPropias_;
  TAccionesMensajes* acciones_ = nullptr;

 public:

  // ---- the form's own commands; until their bodies come they report
  // that they are not available (mainform_ordenes.cpp) ----
  virtual void Click_Command_Vistas_Ver_Arbol_Datos(bool usage, bool toggle);
  virtual void Click_Command_Vistas_Vision_Nocturna();
  virtual void Click_Command_Vistas_Full_Screen();
  virtual void GPSSwitchOnOffPressed();
  virtual void Click_Command_RivezoRud_Revisar_Dia_Anterior();
  virtual void Click_Command_RivezoRud_Retraso();
  virtual void Click_Command_RivezoRud_Ver_Dia_Anterior();
  virtual void Click_Command_RivezoRud_Ver_Dia_Siguiente();
  virtual void Click_Command_RivezoRud_Start_Video_View();
  virtual void Click_Command_RivezoRud_Video_Record();
  virtual void Click_Command_RivezoRud_Registrar_Activo();
  virtual void Click_Command_Mapas_Abrir_URL();
  virtual void Click_Command_Archivo_Cerrar_Todo();
  virtual void Click_Command_Archivo_Salir();
  virtual void Click_Command_Archivo_Salir_Apagar();
  virtual void Click_Command_Archivo_DebugAux1();
  virtual intptr_t Click_Command_Archivo_Abrir(TCommandVornalisadv& cmd);
  virtual void Click_Command_Archivo_Ejec_VornaScript();
  virtual void Click_Command_Archivo_DebugAux2();
  virtual void Click_Command_Archivo_DebugAux3();
  virtual void Click_Command_Archivo_DebugAux4();
  virtual void Click_Command_Popup_Archivo_Update_Syla();
  virtual void Click_Command_Popup_Archivo_Update_Terv();
  virtual void Boton_Libro_Vuelo(int mode, void* data);
  virtual void Click_Command_Vuelos_Trackserver(const char* text);
  virtual void Click_Command_Vuelos_Libro_AbrirOtro();
  virtual void Click_Command_Vuelos_Libro_Nuevo();
  virtual void Click_Command_Vuelos_Polar_Crear();
  virtual void Click_Command_Vuelos_Polar_Editar();
  virtual void Click_Command_Popup_Vuelos_Enviar_Trackserver();
  virtual void Click_Command_Popup_Vuelos_Optimizar();
  virtual void Click_Command_Popup_Vuelos_EnviarTracksPriv();
  virtual void Click_Command_Popup_Vuelos_Subtrak_Graficas();
  virtual void Click_Command_Popup_Rutas_Cerrar();
  virtual void Click_Command_Popup_Rutas_Insertar_WPT();
  virtual void Click_Command_Popup_Rutas_Graficas(TElementoGPS* e);
  virtual void Click_Command_Comm_Bajar_Track();
  virtual void Click_Command_Comm_Dowload_VornaPocket();
  virtual void Panel_Control_GPS();
  virtual void Cierra_LibroVuelo();
  virtual void Click_Comanda_Popup_LibroVuelo_AbrirVuelo();
  virtual void Click_Comanda_Popup_LibroVuelo_Eliminar();
  virtual void Click_Command_EditPol_Edit_Altimetria_Linea();
  virtual void Click_Command_EditPol_Goto_Place_Red_Vectorial();
  virtual void Click_Command_Video_Asistente_Video_Track();
  virtual void Click_Command_Vistas_ModoTablet(int mode);
  virtual void Click_Command_Vistas_Ver_Favoritos();
  virtual void Click_Command_Submenu(const char* text);
  virtual void Click_Command_Archivo_Oru_Nuvol();

  // ---- callbacks of the controller and the map frame, frame display
  // (mainform_callbacks.cpp) and the state the form's own commands keep
  // (mainform_propias.cpp) ----
  // The frames the form opens, closes and tests by kind. Their classes live
  // with their own subsystems, above the window, which register the class
  // and its maker at start; a kind not registered is never open.
  enum EFrameForm : int {
    efPropiedades, efArbolDatos, efListas, efMedia, efVisorCampos, efGraficas, efEditRuta, efLibroVuelo,
    efImageLibrary, efTransparencia, efSimulador, efControlSimulador, efEditHtml, efListaFotos, efCalendario,
    efCalibrarInferior, efEsperarGPS, efOptimizacion, efNumFramesForm
  };
  // Makes the frame for the form, initialised with the form's controller.
  using TCreaFrameForm = TFrameFlotante* (*)(TAForm_VeduzIZU& form);
  static void RegistraFrameForm(EFrameForm kind, const std::type_info* type, TCreaFrameForm make);
  // The open frame of the kind (showing e when given); null.
  TFrameFlotante* BuscaFrameForm(EFrameForm kind, TElementoGPS* e = nullptr);
  static TCreaFrameForm RegistroCreaFrame(EFrameForm kind);
  // Binds the main map frame and installs every callback of the form.
  void Init_Frame_2D(TFrame_2D* frame, TVisor_Vornaliswin& visor);
  // Any thread. Deferred notices come back later with 0x10002.
  void EvDatos_Modificados(void*, TElementoGPS* e, EFlgaDatosModificados flags);
  bool StartTimerPlay(void*, bool continuous);
  bool HayTimerPlayOn(void*) const;
  bool EvMuestraFrame(void*, TFrameFlotante* frame);
  TFrameFlotante* IsFrameOn(void*, int cmd, TFrameFlotante* frame, TElementoGPS* e);
  bool IsFramePropsVisibible(void*);
  void Cambia_Objeto_Seleccionado(void*);
  void Cambia_Objeto_Senyalado(void*);
  // Any thread: the work goes to the main thread.
  void Actu_Botones_Configurables(void*);
  void EvOnChangeScrollVisible(void*);
  bool Muestra_Image_Library(void*);
  void OnMuestraVisorCampos(void*);
  // The script runner (the form's scripts); parameters travel as values.
  using TEjecutaScriptForm = bool (*)(TAForm_VeduzIZU& form, const DString& text, const char* parameters,
                                      TMonitorProc* monitor, const DString& file);
  static void SetEjecutaScriptForm(TEjecutaScriptForm runner);
  bool Abre_Script(void*, const DString& file, const char* parameters, TMonitorProc* monitor);
  bool EvIsAppVisible(void*);
  // The sub-track interval moved: the window that shows it, when one is
  // open, shows it again. Its dialog lives above the window and installs
  // the refresh at start.
  using TAvisoForm = void (*)();
  static void SetAvisoSubtrack(TAvisoForm aviso);
  void ModificadoAreaSubtrack(void*);
  // Track points may be picked while a list of them is open.
  bool EvPuedoSeleccionarPuntosTrack(void*);
  void EvCambiosFrames(TParamsFuncEvent&);
  void fActuNocturno(TParamsFuncEvent&);
  void EvOnAfterPaint(TFrame_2D* frame);
  QWidget* Get_Frame_Calibrar_Inferior(void*);
  // False: not one of the form's commands.
  bool EvObtenEstadoBotonPpal(void*, TCommandVornalisadv& cmd, int& value, int& checked, bool& visible,
                              bool& enabled);
  void EvResize2DTo(void*, TFrame_2D* frame, int dx, int dy, int mode);
  void Set_Frame_Inferior_new(TFrameFlotante* frame, bool savedPos, bool showDespiteAutoHide, bool animate);
  bool Cierra_Frame_new(TFrameFlotante* frame, bool destroy, bool force, bool animate);
  void Cierra_Frame_Propiedades(bool animate);
  void Cierra_GraficaInferior();
  void Cierra_EditRuta();
  void Cierra_Frame_Media();
  static bool DinsForm(QWidget* form, const TPointIG& point);
  // A wheel turn at a screen point: another active window keeps its own;
  // otherwise the frames get it.
  void FormMouseWheel(QObject* sender, TShiftState shift, int amount, const TPointIG& point, bool& handled);
  // Esc and the controller's abort: the frames, full screen, then the
  // controller's own abort.
  void Aborta(void*);
  bool ModoTablet() const { return modoTablet_; }
  // The delay bar of the moving-map replay; null while it is not built.
  void SetBarraRetardo(QSlider* bar) { barraRetardo_ = bar; }

 private:
  void RefrescaChecks();
  // The main thread's turn of a deferred notice and of a button rebuild.
  void peDatosModificados(void* e);
  void peActu_Botones_Configurables(void*);
  struct TLugarNormal {
    bool maximizada = false;
    bool botones = true;  // the configurable buttons' panel was shown
    QRect rect;
  };
  std::unique_ptr<TLugarNormal> lugarNormal_;
  QSlider* barraRetardo_ = nullptr;
  bool visorCamposCerrado_ = false;
  double inicioBucle_ = 0;

 public:

  // ---- timers and the continuous-repaint loop (mainform_timers.cpp) ----
  void TimerPlayTimer(QObject* sender);
  void TimerBeatTimer(QObject* sender);
  void TimerJoystickTimer(QObject* sender);
  // Repaints the frames as fast as messages allow while any frame needs
  // ticks; never nests.
  void EnterLoopCPU100();
  void peEnterLoopCPU100(void* sender);
  void LoopExtraAction();
  // The joystick polling state, from tick to tick.
  uint32_t TicksJoystick() const { return ticksJoystick_; }

  // ---- frame helpers and further map views (mainform_vistas.cpp) ----
  void Set_Frame_Inferior_new(TFrameFlotante* frame, TGestorFormsPpal::TParamsAnyade& params);
  // Opens map view 2, 3... (the lowest number free), showing the main
  // view's place, scale and camera.
  void Click_Command_Vistas_Abrir_Segunda_Vista(bool floating);
  // Resizes the window so that the main map view gets that size.
  void SetViewportMapSize(int width, int height);
  void Set_Modo_Calibracion(bool on, TElementoGPS* map, bool);
  void Click_Command_Popup_Vistas_Ver_Propiedades___2(int flags);
  void Create_Frame_Media();
  void Cierra_Frame_Lista_Fotos(bool animate);
  void Cierra_Todos_Frames();
  void Actu_Paneles_Frames();
  void Actu_Botones_Frame_2D(TFrame_2D* frame);
  void EvActuCursor(QObject* sender);
  // The map view frames open now, the main one first.
  std::vector<TFrame_2D*> Frames2D() const;

 private:
  // The controller's hooks into this window, installed with the map frame.
  void InstalaHooksVisor(TVisor_Vornaliswin& visor);
  // The about, options and edition hooks (mainform_config.cpp).
  void InstalaHooksConfig(TVisor_Vornaliswin& visor);
  void ConectaTimers();
  uint32_t ticksJoystick_ = 0;
  uint32_t ultimaLecturaJoystick_ = 0;

 public:
  // ---- notices and new versions (mainform_avisos.cpp) ----
  void New_Version(bool asked);
  // The check's answer, on the main thread (arg: the TUpdaterItem).
  void EvWatchdogNewVersion2(TParamsFuncEvent& p);
  void ShowNotifNewTervVersion(const TUpdaterItem& answer);
  // A click on a link of the notice window.
  void EvClickNotificacion(DString& target);
  static void sEvClickNotificacionP(TForm_Notificaciones* window, DString& target);
  // Where a web address leaves the program for the user's browser; tests
  // install their own (null: the controller's command).
  using TAbreWebExterno = void (*)(const char* address);
  static void SetAbreWebExterno(TAbreWebExterno fn);

  // ---- scripts from the main window (mainform_scripts.cpp) ----
  // script null: one made for the call. message: the run's error or
  // message; output: what the script wrote.
  bool Ejecuta_VornaScript(DString& source, DString& message, DString& output, bool threaded, TVornaScript* script,
                           TMonitorProc* monitor, TStringNomFitx* file, void* extra);
  // The same, then the message in a box and the views refreshed.
  bool Ejecuta_VornaScriptMsg(DString& source, bool threaded, TVornaScript* script, TMonitorProc* monitor,
                              TStringNomFitx* file);
  void PreparaVornaScript(TVornaScript* script);
  void EvOnPreparaVornaScript(void*, TVornaScript* script);
  // The web window's scripts: arg a TParamsExecVornaScript, the message in
  // the event's error text.
  void feExecVornaScript(TParamsFuncEvent& params);
  static bool func_Ejecuta_VornaScript(void* args, TStringErr& error, TMonitorProc* monitor);
  TElementoGPS* EvEjecutaComanda__(void*, TCommandVornalisadv& cmd, DString& result);
  void EvConfigChanged(void*, const char* section, const char* key);
  bool EvCreateView2D(void*, TElementoGPS* element, TStringNomFitx& file, int width, int height, DString& error);
  void EvDownloadMap(void*, int kind, const char* text, const char* file);
  void EvConfigComm(void*, int slot, DString& port, DString& settings, int protocol);
  // Set while a script body runs, in whichever thread.
  bool ScriptEnMarcha() const { return scriptEnMarcha_; }

 private:
  bool preguntadoVersion_ = false;
  std::atomic<bool> scriptEnMarcha_{false};
  std::shared_ptr<TVornaScriptHtml> scriptHtml_;  // made on first use

 public:

  // ---- the web window's placement (mainform_web.cpp) ----
  // An address may begin "/flag=<mode>;" or "/flag=<mode>,<width>,<height>;"
  // (1 docked, 2 modal, 3 free position, 4 top banner). The window, or null
  // (empty address, a failure, a modal window once closed, or a request
  // from another thread, which is carried out later on the main thread).
  TFrameFlotante* Start_Web_Navigator(const char* address, TParamsStartWebNavigator* params);
  void EvStartWebNavigator(void*, const DString& address, TParamsStartWebNavigator* params);
  void peStart_Web_Navigator(void* params);
  void Cierra_Frame_Web();
  // How a modal web window is shown; tests install their own (null: its
  // modal loop).
  using TMuestraModalWeb = void (*)(QDialog* window, TCFrame_Web_Navigator* frame);
  static void SetMuestraModalWeb(TMuestraModalWeb fn);
  bool ModalWebVisible() const { return modalWebMostrado_; }

 private:
  // The controller's way to the web window and the favourites bar.
  void InstalaHooksWeb();
  bool modalWebMostrado_ = false;
  TCFrame_Web_Navigator* modalWeb_ = nullptr;
  TFuncEvent evExecScript_;

 public:

  // ---- the favourites bar (mainform_favoritos.cpp) ----
  void Actu_Favoritos(bool threaded, bool showAfter);
  void OnActu_Favoritos(void*, bool threaded, bool showAfter);
  void Func_Fin_Actu_Favoritos();
  static void sFunc_Fin_Actu_Favoritos(void* form);
  // The bar's reorder: the event's extra1 the old index, extra2 the new.
  void evReorderFav(TParamsFuncEvent& p);
  TDatosCrearFavoritos* CreadorFavoritos() const { return favoritos_.get(); }

 private:
  std::shared_ptr<TDatosCrearFavoritos> favoritos_;
  bool favPendiente_ = false;
  bool favPendienteHilo_ = false;
  bool favPendienteMostrar_ = false;

 public:

  // The shut-down-after-exit and forced-close flags (the exit command and
  // the new-version notice set them).
  void SetApagarAlSalir(bool on) { apagarAlSalir_ = on; }
  bool ApagarAlSalir() const { return apagarAlSalir_; }
  void SetCierreForzado() { cierreForzado_ = true; }
  bool PantallaCompleta() const { return pantallaCompleta_; }
  int EtapaArranque() const { return etapa_; }
  // Set while the destructor runs; toolbars stop painting.
  static bool Cerrando();
  // True once ActivateSplash ran in this process.
  static bool SplashActivado();
  // Test hook: a new run may activate again.
  static void NuevaEjecucion();
  // Test hook: what makes the form's controller (null: the program's own).
  using TFabricaVisor = TVisor_Vornaliswin* (*)(TAForm_VeduzIZU* form);
  static void SetFabricaVisor(TFabricaVisor fabrica);

  // ---- status bar and file drops (mainform_estado.cpp, mainform_soltar.cpp) ----
  // Hooks the panels' painting, sizing, double click and menu; once.
  void Init_StatusBar();
  // Panel 2 shows the background work, the others the data fields.
  void StatusBarGPSDrawPanel(int panel);
  // The first panel takes the room the other two leave.
  void StatusBarGPSResize();
  void StatusBarGPSDblClick();
  // Checks the coordinate system shown and lists the recent datums.
  void PopupMenuBarraStatusPopup();
  // The first status bar's field selection; the data panels install it.
  using TSeleccionCamposBarra = void (*)(TAForm_VeduzIZU& form);
  static void SetSeleccionCamposBarra(TSeleccionCamposBarra seleccion);
  // The window takes files and links dropped from other programs; the
  // toolbar and the frames are asked first.
  void Registra_Soltar();
  void EvOnDragOver(TDragDropDataQOR& data);
  void EvOnDrop(TDragDropDataQOR& data);
  // The main map view's paint box: a screen point in its pixels, and its
  // size (0 by 0 before the map frame).
  static void ScreenToPaintBox(void* form, int sx, int sy, int& x, int& y);
  static void TamanyoPaintBox(void* form, int& width, int& height);

  // The design-time layout.
  QWidget* PanelToolBars;
  QWidget* PanelBotonesPlotter;
  QWidget* Panel_Ppal;
  QWidget* PanelFramesTopBanner;
  QWidget* PanelSupIzqDerCentro;
  QWidget* PanelFramesIzquierda;
  QWidget* Panel_Map;
  QWidget* PanelFramesDerecha;
  QWidget* PanelFramesInferiores;
  QStatusBar* StatusBarGPS;
  QLabel* StatusPanels[3];
  QTimer* TimerPlay;
  QTimer* TimerMonitorProcesosCharts;
  QTimer* TimerJoystick;
  QTimer* TimerBeat;
  TFrame_ToolBarVorna* Frame_Tools_1 = nullptr;
  TFrame_ToolBarVorna* Frame_Tools_2 = nullptr;

  // The command message posted to the window, with command 136 entering
  // full screen.
  static constexpr unsigned kMsgComanda = 17730;

  // ---- menus, translation and files (mainform_menus.cpp,
  // mainform_archivos.cpp) ----
  // The form's own menu texts, the status bar's projection and datum lists,
  // then the controller's command lists.
  void Traduce_Menu();
  // Everything again after a language change.
  void Traduce_Todo(void* sender = nullptr);
  void MenuItemProyClick(TMenuItem* sender);
  void MenuItemDatumClick(TMenuItem* sender);
  // Checked and enabled states of frames, toolbars and the main menu;
  // nothing while the start's automatic opening runs.
  void Actu_Checks_Global(void* sender = nullptr, bool force = false);
  // Every message of the main loop passes here first.
  void AppMessage(tagMSG& msg, bool& handled);
  void DoShowHint(UnicodeString& text, bool& canShow, THintInfo& info);
  // Opens one file or cloud link; the element opened, else null.
  TElementoGPS* Abre_Archivo(TStringNomFitx& file, TPointIG* point, const char* options, ETipoArchivo type);
  // The user started the cloud login in this process: the next code link
  // it returns is taken, once.
  void Espera_Codigo_Nube() { codigoNubePendiente_ = true; }
  bool CodigoNubePendiente() const { return codigoNubePendiente_; }
  // A link that carries a cloud login code; outside entrances (socket,
  // drops, command line) refuse these.
  static bool EsEnlaceCodigoNube(const char* text);
  void Carga_AutoOpen();
  // The main menu anew from the menu bar's command list; none when the
  // skin puts the menu into the toolbar.
  void Configura_Menu_Ppal();
  void Actu_Menu_Config();
  void MenuBotonesCustomizeClick(TMenuItem* sender);
  // The slow task of the map-quality test; data is a TDatos_func_test_maps.
  static bool func_test_maps(void* data, TStringErr& error, TMonitorProc* monitor);
  TMainMenu* MenuPpal() const;
  bool ChecksActivos() const;

  // Services above the window that opening files needs; a missing one is a
  // service not there.
  struct TServiciosArchivos {
    // The controller's opening of a file (background, with progress).
    TElementoGPS* (*abreArchivo)(TVisor_Vornaliswin* visor, TStringNomFitx& file, TPointIG* point,
                                 const char* options, int zoom, ETipoArchivo type) = nullptr;
    // The cloud service is on; it may ask the user to switch it on.
    bool (*nubeActivada)() = nullptr;
    // The local copy of a cloud link; false with the reason in error.
    bool (*rutaLocalNube)(const DString& link, DString& path, DString& error) = nullptr;
    // The login code for the cloud storage client.
    void (*codigoAutorizacion)(const DString& code) = nullptr;
    // The usage event of an opened file.
    void (*eventoArchivoAbierto)(const TStringNomFitx& file, const char* origin) = nullptr;
    // The controller's opening of several files together, at a pixel of the
    // map view (null: none).
    void (*abreArchivos)(TVisor_Vornaliswin* visor, const std::vector<TStringNomFitx>& files, TPointIG* point,
                         int zoom, ETipoArchivo type, const char* options) = nullptr;
    void (*telemetryStart)() = nullptr;
    // Hands the form's cloud-event handler to the cloud service.
    void (*eventoNube)(TAForm_VeduzIZU* form) = nullptr;
    void (*nuevaVersion)(TAForm_VeduzIZU* form, bool ask) = nullptr;
    // The displayed datum changes; the datum's index in the datum list.
    void (*cambiaDatumDisplay)(TVisor_Vornaliswin* visor, int datum) = nullptr;
    // The routing-quality check of a map set on one of its maps.
    void (*controlCalidadRouting)(void* maps, void* map, TMonitorProc* monitor, DString& report, int number,
                                  bool flag) = nullptr;
  };
  static void Instala_Servicios_Archivos(const TServiciosArchivos& servicios);

  TPopupMenu* PopupMenuBarraStatus = nullptr;
  TMenuItem* PopupBarraSeleccionar = nullptr;
  TMenuItem* PopupBarraSistemaCoords = nullptr;
  TMenuItem* PopupBarraDatums = nullptr;
  TPopupMenu* PopupMenuConfigBotones = nullptr;
  TMenuItem* MenuBotonesCustomize = nullptr;

 private:
  void CreaMenusForm();
  bool FrameCalibracionAbierto();
  struct TMenusForm;
  std::shared_ptr<TMenusForm> menus_;
  bool codigoNubePendiente_ = false;
  // ---- end menus, translation and files ----

  // ---- Background work of maps and cloud (mainform_actividad.cpp) ----
 public:
  // One look at the background work: third status panel, the controller's
  // activity fields, repaints, the monitor timer and start notices. force
  // repaints and keeps the indicator on without work.
  void Revisa_ThreadsCharts(bool force);
  void TimerMonitorProcesosChartsTimer(QObject* sender);
  // The cloud service lies above the window; without it there is no sync.
  struct TServiciosNube {
    bool (*syncOcupado)() = nullptr;
    // Percentage and process text of the sync's progress monitor.
    void (*progreso)(double& percentage, DString& text) = nullptr;
  };
  static void Instala_Servicios_Nube(const TServiciosNube& servicios);
  // ---- end background work ----

  // ---- Flight logbook (mainform_libro.cpp) ----
  // Creates a new local logbook from the program's template at `file`, its
  // extension made "MDB", and makes it the logbook; an existing file is
  // never replaced. False (after telling the user) when nothing was made.
  bool Crea_LibroVuelo_Access(TStringNomFitx& file);
  // The caption of the menu item that opens the logbook names its file.
  void Actu_MenuLibroAbrir();
  // Draws the chart of a track into an image file of width x height, in the
  // format of its extension; false with the reason in error.
  bool EvCreateGraph(void* sender, TElementoGPS* element, TStringNomFitx& file, int width, int height,
                     TStringErr& error);
  // Opens the logbook window on a source: 0 the local logbook, 1 an
  // internet logbook (name null: the user picks one), 2 the loaded flights.
  // False, with no window, when any step fails.
  bool Pon_Frame_Libro_Vuelo(int mode, const char* name);
  bool EvMuestraLibro(void*) { return Pon_Frame_Libro_Vuelo(0, nullptr); }
  // The logbook window's side, which lies above the main window; the
  // window itself is the frame kind efLibroVuelo, its creator answering null
  // when activation failed.
  struct TServiciosLibro {
    // Checks the local logbook; ask allows questions and comes back
    // cleared when the user declined.
    bool (*verificaLibro)(bool& ask) = nullptr;
    // The named internet logbook downloaded into file, or without a name
    // the user's pick of the track server (file and name); false when
    // nothing was obtained.
    bool (*descargaLibro)(const char* name, TStringNomFitx& file, DString& chosen) = nullptr;
    // Hands the document's logbook flights to the logbook window.
    void (*vuelosVirtuales)(TAForm_VeduzIZU& form) = nullptr;
    // The open logbook window's panel takes the logbook-changed message.
    void (*actuLibro)(TFrameFlotante* frame) = nullptr;
    // Adds a track to the logbook; the operation reports its own errors.
    bool (*anyadeVuelo)(TTrack& track, TStringErr& error) = nullptr;
    // Loads the elevation models for the ground height under tracks.
    void (*cargaDEMSuelo)(TAForm_VeduzIZU& form) = nullptr;
    // Makes the document's waypoint-proximity table when it has none and
    // computes it.
    void (*proximidades)(TAForm_VeduzIZU& form) = nullptr;
    // Shows the track (null: none) in the charts window (frame kind
    // efGraficas).
    void (*activaGraficas)(TFrameFlotante* frame, TTrack* track, TCommandVornalisadv& cmd) = nullptr;
  };
  // The charts command: toggles the charts window of the command's track.
  void Graficas(TCommandVornalisadv& cmd);
  // The logbook changed: the open logbook window shows it; without one the
  // message is dropped.
  void MsgActuLibroVuelo();
  // Adds the track the selected element stands for to the logbook.
  void Click_Command_Popup_Vuelos_Guardar_Libro();
  static void Instala_Servicios_Libro(const TServiciosLibro& servicios);
  // ---- end flight logbook ----

 protected:
  void closeEvent(QCloseEvent* e) override;
  // The key preview: keys of the window and its frames pass here first.
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  static bool func_leer_mapas4(void* form, TStringErr& err, TMonitorProc* monitor);
  void InstalaHooksVentana();
  void Construye();

  std::unique_ptr<TVisor_Vornaliswin> visor_;
  std::unique_ptr<TDatos_Vornalis_PCwin> datos_;
  std::unique_ptr<TRepintadoForm> repintado_;
  std::unique_ptr<TGestorFormsPpal> gestor_;
  TFrame_2D* frame2D_ = nullptr;
  std::mutex colaLock_;
  std::deque<std::unique_ptr<TCommandVornalisadv>> cola_;
  TFuncEvent evEjecutaComanda_;
  bool construido_ = false;
  bool pantallaCompleta_ = false;
  bool modoTablet_ = false;
  bool apagarAlSalir_ = false;
  bool cierreForzado_ = false;
  bool closeQueryRunning_ = false;
  bool closeAccepted_ = false;
  int etapa_ = 0;
};

// The program's main form while it lives; null otherwise.
extern TAForm_VeduzIZU* AForm_VeduzIZU;

// The continuous-repaint loop's state, one for the whole program. The flags
// are written by handlers that run inside the loop's own message turn.
struct TCPU100Loop {
  bool running = false;
  bool stopRequested = false;
  // Set with the stop request when the main form closes while it runs.
  bool closing = false;
};
extern TCPU100Loop CPU100Loop;

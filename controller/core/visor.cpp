#include "controller/core/visor.h"

#include <cstdlib>
#include <memory>

#include "controller/core/visor_arranque.h"
#include "controller/core/visor_opciones.h"
#include "devices/livegps/api/vornaapi.h"
#include "foundation/runtime/postexecute.h"
#include "foundation/runtime/queuethreads.h"
#include "foundation/system/eventogps.h"
#include "foundation/runtime/language/idiomagps.h"
#include "foundation/runtime/logfile.h"
#include "foundation/runtime/report.h"
#include "foundation/system/messagebox.h"
#include "foundation/text/dstring.h"
#include "foundation/text/stringerr.h"
#include "model/commands/comandas/comando.h"
#include "model/commands/lista/vectorcomandas.h"
#include "model/config/config.h"
#include "model/config/opciones/serviciosraro.h"
#include "model/document/opciones/configmanager.h"
#include "model/tree/datosvornalis.h"
#include "model/tree/tipoobjetogps.h"

// The root of the tree: no parent. The command lists' globals come first:
// menus and toolbars read them as soon as the controller exists.
TVisor_Vornalis_Comun::TVisor_Vornalis_Comun() : TElementoGPS(togVisor, nullptr) {
  TVectorComandas::InitGlobals();
  // The options reach the controller they were given through its services;
  // those another part or a test installed first stay.
  if (!Hay_Servicios_Opciones_Raro()) Instala_Servicios_Opciones_Visor();
  const TServiciosVisor& s = Servicios_Visor();
  const bool offline = Arranque_Offline();
  if (!offline && s.telemetryInit) s.telemetryInit();
  if (Config) {
    DString level;
    Config->GetValorStr("General", "LogLevel", level, "6");
    if (!level.IsEmpty()) SetLogLevel(std::atoi(level.c_str()));
  }
  fastProcesses_ = std::make_unique<TThreadFuncEventsQueue>(DString("threadFastProcesses"));
  if (!offline && s.nuvolsInit) s.nuvolsInit();
}

bool TVisor_Vornalis_Comun::Config_SetValorStr(const char* section, const char* key, const char* text) {
  if (!Config) return false;
  // Power settings outlast the run only in the full energy mode.
  static const char* const kSoloEnergiaCompleta[] = {"ScreenSaveBatsTimer", "Modo_Precision_GPS", "IsANTPlus",
                                                       "BluetoothEnabled", "StartGPS_After_Stop",
                                                       "StopGPSTimeout_After_Start", "Brightness"};
  bool write = true;
  for (const char* k : kSoloEnergiaCompleta)
    if (key && DString(key) == k) write = int(Config->Energy_Mode) == 4;
  const DString clave(key ? key : "");
  // The most precise GPS mode drains the battery: the user confirms it.
  if (clave == "Modo_Precision_GPS" && text && DString(text) == "10" &&
      Application_MessageBox(IdiomaDefGPS.secMenu[1518], IdiomaDefGPS.secVeduzIZU[1], 1) == 2)
    return false;
  if (!Config->SetValorStr(section, key, text, write)) return false;
  if (clave == "WindowsScreenRotation") {
    TCommandVornalisadv rotar(TComandasVornalis(184), text ? text : "");
    Ejecuta_Comanda_UI(rotar, true);
  } else if (clave == "Preferred_3Dmode") {
    Click_Command_Vistas_3D(text ? text : "", true);
  }
  return true;
}

TConfigManagerMain* TVisor_Vornalis_Comun::GetConfigManagerMain(bool create) {
  if (!configManager_ && create) {
    configManager_ = std::make_unique<TConfigManagerMain>(this);
    TStringErr err;
    if (!configManager_->Load_XML(err)) LogC(err.c_str());
  }
  return configManager_.get();
}

void TVisor_Vornalis_Comun::AvisarReinicioRequerido() {
  Application_MessageBox(IdiomaDefGPS.secVeduzIZU[317], IdiomaDefGPS.secVeduzIZU[1], 0x1000);
}

TVisor_Vornalis_Comun::TEstadoBoton TVisor_Vornalis_Comun::Estado_Boton(TComandasVornalis comanda, const DString& param) {
  TEstadoBoton e;
  TCommandVornalisadv c(comanda, param.c_str());
  Obten_Estado_Boton_2(c, e.tipo, e.marcado, e.visible, e.activo);
  return e;
}

TVisor_Vornalis_Comun::~TVisor_Vornalis_Comun() {
  if (Servicios_Visor().cancelaDescargas) Servicios_Visor().cancelaDescargas();
  destroying_ = true;
  // A posted notification must not reach a controller that is gone.
  CancelaPostDatosModificados();
  // The server hands events to eventoAPI_: it stops before that goes.
  threadAPI_.reset();
  RegistraComun("[VisorPocket] Deleting fast processes...");
  fastProcesses_.reset();
}

void TVisor_Vornalis_Comun::Enlaza_EventoGPS(TEventoGPSb& e) {
  e.callback.SetMemberFunc(this, &TVisor_Vornalis_Comun::func_OnEventoGPS);
}

void TVisor_Vornalis_Comun::Enlaza_EventoAPI(TEventoGPSb& e) {
  e.callback.SetMemberFunc(this, &TVisor_Vornalis_Comun::func_OnEventoAPI);
}

void TVisor_Vornalis_Comun::func_OnEventoGPS(TParamsFuncEvent& params) {
  const std::unique_ptr<TMensajeGPS> m = TEventoGPSb::TomaMensaje(params);
  if (m) OnEventoGPS(static_cast<long long>(m->wParam), m->lParam);
}

void TVisor_Vornalis_Comun::func_OnEventoAPI(TParamsFuncEvent& params) {
  const std::unique_ptr<TMensajeGPS> m = TEventoGPSb::TomaMensaje(params);
  if (!m) return;
  const std::unique_ptr<DString> texto(reinterpret_cast<DString*>(m->wParam));
  DString vacio;
  OnEventoAPI(static_cast<int>(m->msg), texto ? *texto : vacio);
}

bool TVisor_Vornalis_Comun::OnEventoAPI(int event, DString& text) { return ExecVornalisAPI(event, text); }

void TVisor_Vornalis_Comun::GetAccessedFromMenuToolBarTeclado(const TCommandVornalisadv& comanda, DString& origen) {
  if (comanda.desdeMenu)
    origen = "Menu";
  else if (comanda.visor)
    origen = "ToolBar";
  else
    origen = "Teclado";
}

TVisor_Vornalis::TVisor_Vornalis() {
  defaultCjt_ = TStringNomFitx::Ret_Path_AppData();
  defaultCjt_ += "/default.cjt";
  default0Cjt_ = TStringNomFitx::Ret_Path_Exe();
  default0Cjt_ += "/default0.cjt";
  // The track-provider list comes in the background; nobody waits for it.
  if (!Arranque_Offline() && Servicios_Visor().downloadTrackProviders) Servicios_Visor().downloadTrackProviders();
}

TVisor_Vornalis::~TVisor_Vornalis() {
  // The backup goes first, while everything it reads still stands.
  Guarda_Datos_Configuracion();
  // A device rescan still waiting would find the controller gone.
  CancelPostExecute(TNotifyClosure::Of<&TVisor_Vornalis::peWM_DEVICECHANGE>(this), this);
}

void TVisor_Vornalis::Post_Ejecuta_Comanda_ObjD(TCommandVornalisadv& comanda) {
  if (postComanda_) postComanda_(postOwner_, comanda);
}

void TVisor_Vornalis::Carga_Menus() {
  for (int tipo = 1; tipo <= 10; ++tipo) {
    if (TVectorComandas* lista = GetVectorComandas_porTipo(static_cast<ETipoComandasVornalis>(tipo))) lista->Lee();
  }
  TVectorComandas* teclas = GetVectorComandas_porTipo(tcTeclas);
  DString mensaje;
  if (teclas && !teclas->Verifica_Teclas_Ok(mensaje)) Warning_Vornalis(0, mensaje.c_str(), eWarnWarning);
}

TVisor_Vornaliswin::~TVisor_Vornaliswin() = default;

void TVisor_Vornaliswin::OnEventoGPS(long long wParam, long long lParam) {
  if (hooks_.msgTiempoReal2) hooks_.msgTiempoReal2(hooks_.owner, wParam, lParam);
}

void TVisor_Vornalis::Pinta_Rejilla(IDCcoord& view) {
  if (!Config || Get3DMode() != 0) return;
  if (!bool(Config->Pinta_Rejilla_UTM) && !bool(Config->Pinta_Rejilla_Grados)) return;
  const int datum = bool(Config->Grid_with_Primary_Map_Datum) ? Datum_Mapa_Primario() : -1;
  rejilla_.Pinta(view, datum);
}

#include "controller/core/visor_arranque.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "controller/core/visor.h"
#include "devices/livegps/api/vornaapi.h"
#include "model/commands/multisel/multipleprops.h"
#include "foundation/system/eventogps.h"
#include "foundation/files/nom_fitx.h"
#include "foundation/runtime/logfile.h"
#include "foundation/runtime/queuethreads.h"
#include "foundation/runtime/thread_qor.h"
#include "foundation/runtime/language/idiomagps.h"
#include "foundation/system/messagebox.h"
#include "foundation/text/dstring.h"
#include "model/config/config.h"

namespace {
TServiciosVisor g_serviciosVisor;
double g_puertaCambiosDispositivo = 0.0;
}  // namespace

void Instala_Servicios_Visor(const TServiciosVisor& servicios) { g_serviciosVisor = servicios; }
const TServiciosVisor& Servicios_Visor() { return g_serviciosVisor; }
double Puerta_Cambios_Dispositivo() { return g_puertaCambiosDispositivo; }
void Set_Puerta_Cambios_Dispositivo(double value) { g_puertaCambiosDispositivo = value; }

// Without settings (tests, tools) nothing goes to the network.
bool TVisor_Vornalis_Comun::Arranque_Offline() {
  return !Config || Config->GetValorBool("General", "Start_Offline", false);
}

bool TVisor_Vornalis_Comun::Inicializa0(DString& error) {
  TServiciosVisor& s = g_serviciosVisor;
  if (!s.idiomaCargado && s.cargaIdioma) {
    const int language = Config ? Config->GetValorInt("General", "num_idioma", 0) : 0;
    if (!s.cargaIdioma(language, error)) return false;
    s.idiomaCargado = true;
  }
  return s.leeDatums ? s.leeDatums(error) : true;
}

void TVisor_Vornalis_Comun::Init_Nombres() {
  if (g_serviciosVisor.initNombresDocumento) g_serviciosVisor.initNombresDocumento();
}

void TVisor_Vornalis_Comun::InitPlugIns(DString& error) {
  if (g_serviciosVisor.initPlugIns) g_serviciosVisor.initPlugIns(error);
  if (g_serviciosVisor.aynadeProtocolosPlugIns) g_serviciosVisor.aynadeProtocolosPlugIns();
}

bool TVisor_Vornalis_Comun::Inicializa1(DString& error, bool /*flag*/) {
  const TServiciosVisor& s = g_serviciosVisor;
  Init_Nombres();
  bool ok = s.initProyecciones ? s.initProyecciones(error) : true;
  DString errorPlugIns;
  InitPlugIns(errorPlugIns);
  if (!errorPlugIns.IsEmpty()) {
    error += " ";
    error += errorPlugIns.c_str();
    ok = false;
  }
  if (s.initProtocolos) s.initProtocolos();
  if (s.setupWindow) s.setupWindow();
  if (s.leeColoresTexturas) s.leeColoresTexturas();
  g_puertaCambiosDispositivo = 2.0;
  return ok;
}

void TVisor_Vornalis_Comun::CloseRunningThreads() {
  const TServiciosVisor& s = g_serviciosVisor;
  RegistraComun("[VisorComun] Stopping routing threads...");
  if (s.stopRouting) s.stopRouting();
  RegistraComun("[VisorComun] Stopping fast processes...");
  if (fastProcesses_) fastProcesses_->Stop();
  RegistraComun("[VisorComun] Stopping nuvols thread...");
  if (s.stopNuvols) s.stopNuvols();
  RegistraComun("[VisorComun] Stopping TiempoReal thread...");
  if (s.cierraPuertos) s.cierraPuertos();
  RegistraComun("[VisorComun] Stopping countly queue thread...");
  if (s.telemetryStop) s.telemetryStop();
}

bool TVisor_Vornalis_Comun::CanCloseV() {
  if (!Config) return true;
  DString v;
  Config->GetValorStr("Windows", "Mostrar_Aviso_Cerrar", v, "1");
  if (v == "0" || v == "false") return true;
  const int answer = Application_MessageBox("Do you want to close the program?", nullptr, 0x20024);
  // Bit 13: the "do not ask again" box was ticked.
  Config->SetValorStr("Windows", "Mostrar_Aviso_Cerrar", (answer & 0x2000) ? "0" : "1", true);
  return (answer & 0xFF) == 6;
}

DString Backup_Path() {
  const DString docs = TStringNomFitx::Ret_Path_MyDocs();
  if (docs.IsEmpty()) return DString();
  DString path = docs;
  path += "/backup";
  return path;
}

bool TVisor_Vornalis::Guarda_Datos_Configuracion() {
  // Only a program that loaded its settings has any to back up.
  if (!Config) return false;
  const DString source = TStringNomFitx::Ret_Path_AppData();
  const DString destination = Backup_Path();
  std::string line = "Guarda_Datos_Configuracion() - ";
  line += source.c_str();
  line += " --> ";
  line += destination.c_str();
  LogC(line.c_str());
  return Copia_Datos_Configuracion(source, destination);
}

void TVisor_Vornalis::DeleteGlobals() {
  if (g_serviciosVisor.deleteGlobals) g_serviciosVisor.deleteGlobals();
}

void TVisor_Vornalis_Comun::SetDatos(TDatos_Vornalis* document, bool full) {
  if (!full) {
    datos_ = document;
    return;
  }
  SetDatosC(document);
  // The multiple selection reports its changes up to the controller.
  if (TElementoGPSMultipleProps* multi = GetSeleccionMultiple()) multi->SetPadre(this);
  SetObjetoSenyalado(nullptr, -1);
  SetSeleccionado(nullptr);
}

void TVisor_Vornalis_Comun::SetDatosC(TDatos_Vornalis* document) {
  // A document attached again gets a fresh server, never two on one socket.
  threadAPI_.reset();
  datos_ = document;
  eventoGPS_ = std::make_unique<TEventoGPSb>();
  Enlaza_EventoGPS(*eventoGPS_);
  eventoAPI_ = std::make_unique<TEventoGPSb>();
  Enlaza_EventoAPI(*eventoAPI_);
  if (!document) return;
  threadAPI_ = std::make_unique<TThreadVornaAPI>(document, eventoAPI_.get());
  std::string error;
  if (!threadAPI_->Inicia(error)) {
    LogC(("Command interface not started: " + error).c_str());
    threadAPI_.reset();
  }
}

namespace {
bool Ajuste_Si(const char* section, const char* key, bool def) {
  return Config ? Config->GetValorBool(section, key, def) : def;
}
DString Ajuste_Texto(const char* section, const char* key) {
  DString v;
  if (Config) Config->GetValorStr(section, key, v, "");
  return v;
}
}  // namespace

DString TVisor_Vornalis::Workspace_Inicial() const {
  std::error_code ec;
  if (!defaultCjt_.IsEmpty() && std::filesystem::exists(defaultCjt_.c_str(), ec)) return defaultCjt_;
  if (!default0Cjt_.IsEmpty() && std::filesystem::exists(default0Cjt_.c_str(), ec)) return default0Cjt_;
  return DString();
}

void TVisor_Vornalis_Comun::Carga_AutoOpen() {
  const TServiciosVisor& s = g_serviciosVisor;
  auto abre = [&s](const DString& file) {
    if (!file.IsEmpty() && s.abreArchivo) s.abreArchivo(file.c_str());
  };
  for (const char* key : {"Tracks", "Marcas", "Mapas"}) abre(Ajuste_Texto("AutoOpen", key));

  bool workspace = false;
  if (Ajuste_Si("Windows", "Cargar_Ultimos_Objetos", true)) {
    auto* desktop = dynamic_cast<TVisor_Vornalis*>(this);
    const DString file = desktop ? desktop->Workspace_Inicial() : DString();
    if (!file.IsEmpty() && s.abrePerfil) {
      workspace = true;
      DString logbook, error;
      if (!s.abrePerfil(file.c_str(), logbook, error)) {
        std::string line = "Workspace not opened: ";
        line += file.c_str();
        if (!error.IsEmpty()) (line += " - ") += error.c_str();
        LogC(line.c_str(), eLogFile, 26004);
      } else if (!logbook.IsEmpty() && Config) {
        DString previous;  // declares the setting when gps.ini lacks it
        Config->GetValorStr("Logbook", "Logbook_Name", previous, "");
        Config->SetValorStr("Logbook", "Logbook_Name", logbook.c_str(), true);
      }
    }
  }
  if (!workspace && Ajuste_Si("Windows", "Cargar_Mapa_Unico", false) && s.mapasIndice) {
    DString only;
    if (s.mapasIndice(only) == 1) abre(only);
  }
  if (s.abreBalizasPoi) s.abreBalizasPoi();
  if (Ajuste_Si("Balizas", "Use_Active_WPT_File", true)) {
    if (s.abreBalizaActive) s.abreBalizaActive();
    Modificado_Objetos(false, nullptr, 0);
  }
  if (s.cargaArchivosNuevos) s.cargaArchivosNuevos();
  if (s.abreArchivosLineaComandos) s.abreArchivosLineaComandos();
  if (!Arranque_Offline()) {
    if (s.loginCuenta) s.loginCuenta();
    if (s.startNuvols) s.startNuvols();
    if (s.descargaProveedores) s.descargaProveedores();
    if (s.loadFilesUriProtocol) s.loadFilesUriProtocol();
  }
  autoOpenHecho_ = true;
}

bool TVisor_Vornalis_Comun::Clear_All_b(bool quiet) { return Clear_All_b(quiet, nullptr, nullptr); }

bool TVisor_Vornalis_Comun::Clear_All_b(bool quiet, bool (*confirma)(void*), void* ctx) {
  const TServiciosVisor& s = g_serviciosVisor;
  if (s.gpsActivoNoSim && s.gpsActivoNoSim()) {
    if (Application_MessageBox(IdiomaDefGPS.secVuelos[35].c_str(), Titulo_Vorna_GPS.c_str(), 36) == 7) return false;
    if (!Ajuste_Si("Com", "ActivateGps", false) && s.desactivaMoviles) s.desactivaMoviles();
  }
  SetSeleccionado(nullptr);
  guardandoAntesDeBorrar_ = true;
  const bool saved = s.guardarTodo ? s.guardarTodo(true) : true;
  guardandoAntesDeBorrar_ = false;
  // Unsaved edits are never thrown away after a cancelled or failed save.
  if (!saved) return false;
  if (confirma && !confirma(ctx)) return false;
  if (s.borraNewFiles) s.borraNewFiles();
  Clear_All_2(quiet);
  if (!quiet) Datos_Modificados(nullptr, eDatosModifNinguno);
  return true;
}

void TVisor_Vornalis_Comun::Clear_All_2(bool quiet) {
  const TServiciosVisor& s = g_serviciosVisor;
  RegistraComun("Clear_All_2");
  if (quiet && s.cierraPuertos) s.cierraPuertos();
  if (s.vaciaDocumento) s.vaciaDocumento();
  if (s.guardaDefaultCjt) s.guardaDefaultCjt(quiet);
  if (quiet || !guardandoAntesDeBorrar_) Modificado_Objetos(false, nullptr, 0);
  if (!quiet && !guardandoAntesDeBorrar_) InvalidateAll(nullptr);
}

void TVisor_Vornalis::Aborta() {
  if (hookAborta_)
    hookAborta_(hookAbortaOwner_);
  else
    Aborta2();
}

void TVisor_Vornalis::Aborta2() {
  if (!TThreadQOR::InMainThreadNow()) return;
  if (GetEstado() == ewmNormal) return;
  SetEstado(ewmNormal);
  InvalidateAll(nullptr);
}

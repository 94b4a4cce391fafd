// The common runner of scripts for the main window: a script is connected to
// the window through its callbacks, runs through the slow-process runner,
// and hands back its message and output.

#include "controller/core/visor.h"
#include "foundation/coords/configcoords.h"
#include "foundation/runtime/logfile.h"
#include "foundation/text/stringerr.h"
#include "foundation/runtime/postexecute.h"
#include "model/commands/comandas/comando.h"
#include "model/config/config.h"
#include "model/commands/procesos/procesoslentos.h"
#include "tools/script/vornascript.h"
#include "ui/mainwindow/documento/datosvornalis_pcwin.h"
#include "ui/mainwindow/mainform/mainform.h"
#include "ui/mainwindow/msgbox/messageboxgps.h"

namespace {
struct TArgsScriptForm {
  TAForm_VeduzIZU* form;
  DString* source;
  TVornaScript* script;
  bool threaded;
  TStringNomFitx* file;
};
}  // namespace

void TAForm_VeduzIZU::PreparaVornaScript(TVornaScript* script) {
  if (!script) return;
  script->hostForm = this;
  script->visor = visor_.get();
  if (!script->evComanda.isOk()) script->evComanda = evEjecutaComanda_;
  if (!script->onConfigChanged)
    script->onConfigChanged = {[](void* c, const char* s, const char* k) {
                                 static_cast<TAForm_VeduzIZU*>(c)->EvConfigChanged(nullptr, s, k);
                               },
                               this};
  // Graphs of tracks are drawn by their own window, which is not here yet.
  script->onCreateGraph = {};
  script->onCreateView2D = {[](void* c, TElementoGPS* e, TStringNomFitx& f, int w, int h, DString& err) {
                              return static_cast<TAForm_VeduzIZU*>(c)->EvCreateView2D(nullptr, e, f, w, h, err);
                            },
                            this};
  script->onDownloadMap = {[](void* c, int kind, const char* text, const char* file) {
                             static_cast<TAForm_VeduzIZU*>(c)->EvDownloadMap(nullptr, kind, text, file);
                           },
                           this};
  script->onConfigComm = {[](void* c, int slot, DString& port, DString& settings, int protocol) {
                            static_cast<TAForm_VeduzIZU*>(c)->EvConfigComm(nullptr, slot, port, settings, protocol);
                          },
                          this};
}

void TAForm_VeduzIZU::EvOnPreparaVornaScript(void*, TVornaScript* script) { PreparaVornaScript(script); }

bool TAForm_VeduzIZU::func_Ejecuta_VornaScript(void* args, TStringErr& error, TMonitorProc* monitor) {
  auto* a = static_cast<TArgsScriptForm*>(args);
  if (a->threaded) a->script->monitor = monitor;
  a->form->scriptEnMarcha_ = true;
  DString texto;
  a->script->Ejecuta(*a->source, texto, a->file);
  a->form->scriptEnMarcha_ = false;
  if (!texto.IsEmpty()) error = texto;
  return error.IsEmpty();
}

bool TAForm_VeduzIZU::Ejecuta_VornaScript(DString& source, DString& message, DString& output, bool threaded,
                                          TVornaScript* script, TMonitorProc* monitor, TStringNomFitx* file,
                                          void* extra) {
  TVornaScript local;
  TVornaScript* s = script ? script : &local;
  PreparaVornaScript(s);
  s->extra = extra;
  TArgsScriptForm args{this, &source, s, threaded, file};
  TProcesosLentos p(&TAForm_VeduzIZU::func_Ejecuta_VornaScript, &args, "Running Script", Texto_Idioma("VeduzIZU", 1));
  p.ConThread = threaded;
  p.MonitorPadre = monitor;
  p.MostrarError = false;
  const bool ok = p.Ejecuta();
  message = p.Err;
  p.Err.Reported();
  output = s->salida;
  return ok;
}

bool TAForm_VeduzIZU::Ejecuta_VornaScriptMsg(DString& source, bool threaded, TVornaScript* script,
                                             TMonitorProc* monitor, TStringNomFitx* file) {
  DString message, output;
  const bool ok = Ejecuta_VornaScript(source, message, output, threaded, script, monitor, file, nullptr);
  if (!message.IsEmpty()) MessageBoxGGPS(message.c_str(), Texto_Idioma("VeduzIZU", 1), 0, 0, nullptr);
  if (visor_) {
    visor_->Datos_Modificados(nullptr, eDatosModifNinguno);
    visor_->InvalidateAll(nullptr);
  }
  return ok;
}

void TAForm_VeduzIZU::feExecVornaScript(TParamsFuncEvent& params) {
  auto* r = static_cast<TParamsExecVornaScript*>(params.arg);
  if (!r) return;
  DString message;
  const bool ok = Ejecuta_VornaScript(r->source, message, r->output, false, nullptr, nullptr, nullptr, r->extra);
  if (params.err) *params.err = message;
  r->result = ok ? 1 : 0;
}

TElementoGPS* TAForm_VeduzIZU::EvEjecutaComanda__(void*, TCommandVornalisadv& cmd, DString& result) {
  result = "";
  if (cmd.postEjecutar) {
    EvEjecutaComandaPost(nullptr, cmd);
    return nullptr;
  }
  return reinterpret_cast<TElementoGPS*>(Ejecuta_Comanda(cmd));
}

void TAForm_VeduzIZU::EvConfigChanged(void*, const char*, const char*) {
  Actu_Botones_Configurables(nullptr);
  Actu_Checks_Global();
  Actu_Paneles_Nocturno(false);
}

bool TAForm_VeduzIZU::EvCreateView2D(void*, TElementoGPS*, TStringNomFitx&, int, int, DString& error) {
  error = "Drawing a view into a file is not available yet";
  return false;
}

void TAForm_VeduzIZU::EvDownloadMap(void*, int kind, const char*, const char*) {
  // The map download window and the download dialog live above the window
  // and are not here yet; other kinds are nothing.
  if (kind == 1 || kind == 2) LogC("Map download from a script: not available yet");
}

void TAForm_VeduzIZU::EvConfigComm(void*, int slot, DString& port, DString& settings, int protocol) {
  if (Config) Config->puertos.SetConfigComm(slot, port, settings, protocol);
  // A threaded script may be the caller: the buttons change on the main
  // thread.
  PostExecuteG(TNotifyClosure::Of<&TAForm_VeduzIZU::peActu_Botones_Configurables>(this), nullptr);
}

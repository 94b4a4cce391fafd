#include "model/commands/procesos/procesoslentos.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "foundation/runtime/language/idiomagps.h"
#include "foundation/runtime/logfile.h"
#include "foundation/runtime/postexecute.h"
#include "foundation/runtime/report.h"
#include "foundation/runtime/slowop.h"

TFuncEvent EvMensajeProcesosLentos;

namespace {

constexpr int kEsperaInicialMs = 300;
constexpr int kPasoEsperaMs = 100;
constexpr size_t kTextoLargo = 150;
constexpr long long kPasosEnPadre = 1000;

// The worker's end handler reads the callbacks in its own thread.
std::atomic<TFuncWinProcesosLentos> g_ventana{nullptr};
std::atomic<TFuncMsgProcesosLentos> g_mensaje{nullptr};
std::atomic<void*> g_user{nullptr};

// Main thread only.
bool g_modalEnCurso = false;
TDatosProcLentos* g_fondo = nullptr;
// Workers given up while still running, freed once their end reaches the
// main thread.
std::vector<std::unique_ptr<TTareaProcesosLentos>> g_abandonadas;

void FinTareaEnPrincipal(void*, void* sender);
constexpr TNotifyClosure kFinTarea{&FinTareaEnPrincipal, nullptr};

std::atomic<uint64_t> g_siguienteId{1};

// The runner's worker tells the main thread of every end, a task that threw
// included (that path skips the end event). An id, not the address, names
// it: the address may be reused by the time the request runs.
class TTareaRunner final : public TTareaProcesosLentos {
 public:
  const uint64_t id = g_siguienteId++;
  void Finally() override {
    TTareaProcesosLentos::Finally();
    PostExecuteG(kFinTarea, reinterpret_cast<void*>(static_cast<uintptr_t>(id)));
  }
};

uint64_t IdDe(const TTareaProcesosLentos* t) { return static_cast<const TTareaRunner*>(t)->id; }

// A worker whose thread has not left its task after the bounded wait is
// kept, not freed under the running thread.
void LiberaTarea(std::unique_ptr<TTareaProcesosLentos> t) {
  if (t && !t->EsperaAcabado()) g_abandonadas.push_back(std::move(t));
}

void FinTareaEnPrincipal(void*, void* sender) {
  const uint64_t id = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(sender));
  if (g_fondo && g_fondo->Thread && IdDe(g_fondo->Thread.get()) == id) {
    g_fondo->EvEndNoModal();
    return;
  }
  auto it = std::find_if(g_abandonadas.begin(), g_abandonadas.end(),
                         [id](const std::unique_ptr<TTareaProcesosLentos>& t) { return IdDe(t.get()) == id; });
  if (it != g_abandonadas.end()) g_abandonadas.erase(it);  // its thread has left the task
}

void MensajeError(const char* texto, const char* titulo) {
  if (TFuncMsgProcesosLentos msg = g_mensaje.load()) msg(g_user.load(), texto, titulo, 16, 0, nullptr);
}

void Mensaje(const char* texto) {
  if (EvMensajeProcesosLentos.isOk()) EvMensajeProcesosLentos(static_cast<void*>(const_cast<char*>(texto)));
}

}  // namespace

// ---- TProcesosLentos ----

TProcesosLentos::TProcesosLentos(TFuncProcesosLentos func, void* datos, const char* texto, const char* titulo) {
  Init0(texto, titulo);
  Func = func;
  Datos = datos;
}

TProcesosLentos::TProcesosLentos(const TFuncEvent& evento, const char* texto, const char* titulo) {
  Init0(texto, titulo);
  Evento = evento;
  Datos = this;
}

TProcesosLentos::~TProcesosLentos() { Err.LogReport(); }

void TProcesosLentos::Init0(const char* texto, const char* titulo) {
  Func = nullptr;
  Datos = nullptr;
  Err.Vacia();
  Texto = texto;
  Titulo = titulo;
  ConThread = true;
  Modal = true;
  SinEsperaInicial = false;
  MonitorPadre = nullptr;
  MostrarError = false;
  EsperaInicialMs = -1;
  ObjetoBorrar = nullptr;
}

bool TProcesosLentos::Ejecuta() {
  if (MostrarError && Modal) {
    Err.Vacia();
    MostrarError = false;
    const bool r = Ejecuta();
    if (!r && !Err.IsEmpty()) MensajeError(Err.c_str(), Titulo);
    return r;
  }
  if (!Func && Evento.isOk()) Func = FucEvent_a_FuncProcesosLentos;
  if (!Func) return false;

  // A worker thread has no window to show: the task runs right here.
  if (ConThread && !TThreadQOR::InMainThreadNow()) ConThread = false;
  if (!ConThread) {
    TMonitorProc local;
    return Func(Datos, Err, MonitorPadre ? MonitorPadre : &local);
  }

  std::unique_ptr<TDatosProcLentos> propio;
  TDatosProcLentos* d;
  if (!Modal) {
    d = TDatosProcLentos::Get(true);
    if (d->Thread) {
      Err = "Cannot start a new process because there is an other one on.";
      return false;
    }
    d->Monitor()->Reset();
    d->MostrarError = false;
  } else {
    g_modalEnCurso = true;
    propio = std::make_unique<TDatosProcLentos>(MonitorPadre);
    d = propio.get();
  }

  auto* t = new TTareaRunner;
  t->Func = Func;
  t->Datos = Datos;
  t->Monitor = d->Monitor();
  t->ObjetoBorrar = ObjetoBorrar;
  t->EventoFin = TFuncEvent(func_end_procesos_lentos, d->Comun.get());
  t->Compartido = d->Comun;
  d->Thread.reset(t);
  if (!t->Start()) {
    t->Acabado = true;  // nothing runs: no wait when it is freed
    d->Thread.reset();
    if (Modal) g_modalEnCurso = false;
    Err = "The thread cannot be started";
    return false;
  }

  if (Modal && !SinEsperaInicial) {
    TRelojTierra reloj(true);
    Mensaje(Texto);
    d->Comun->EventoFin.WaitForSingleObject(EsperaInicialMs > 0 ? EsperaInicialMs : kEsperaInicialMs);
    Mensaje(nullptr);
  }

  bool noResponde = false;
  if (!Modal || !t->Hecho.load()) {
    TRelojTierra::CancelPrevs();
    TMonitorProc* m = d->Monitor();
    const bool largo = Texto && std::strlen(Texto) > kTextoLargo;
    if (TFuncWinProcesosLentos ventana = g_ventana.load()) {
      if (!Modal) {
        std::lock_guard<std::mutex> g(d->Comun->VentanaLock);
        ventana(g_user.load(), d->Comun->Ventana, m, Texto, Titulo, noResponde, empl_NoModal, largo);
        return true;
      }
      ventana(g_user.load(), d->Comun->Ventana, m, Texto, Titulo, noResponde, empl_Modal, largo);
    } else if (!Modal) {
      // The built-in progress window is the window layer's: without a
      // callback the task runs unseen, and its end is handled all the same.
      d->MostrarError = MostrarError;
      d->TituloError = Titulo;
      return true;
    }
  }

  // The window closes on the monitor's end flag, which the worker sets
  // before its own results are final: wait for those in any case.
  if (!noResponde && !t->Acabado.load()) {
    TRelojTierra reloj(true);
    // Returns as soon as the thread ends, which follows its finished flag.
    while (!t->Acabado.load()) t->WaitForExit(kPasoEsperaMs);
  }

  bool r = false;
  if (t->Hecho.load()) {
    r = t->Resultado;
    Err = t->Err;
  }
  if (noResponde) {
    // The worker keeps what it uses (Compartido) until its thread ends.
    if (!t->Acabado.load()) g_abandonadas.push_back(std::move(d->Thread));
    Err = "The thread does not respond";
    RegistraComun(Err.c_str(), true);
    r = false;
  }
  if (!r && Err.IsEmpty() && Modal && d->Monitor()->HayStop()) Err = IdiomaDefGPS.secVeduzIZU[81];
  propio.reset();
  g_modalEnCurso = false;
  return r;
}

namespace {

// Window-only use: the slot is local, so a window that must outlive the call
// is the callback's to keep.
void VentanaSola(const TProcesosLentos& p, TMonitorProc* monitor, EModoProcesosLentos modo) {
  if (TFuncWinProcesosLentos ventana = g_ventana.load()) {
    void* slot = nullptr;
    bool noResponde = false;
    ventana(g_user.load(), slot, monitor, p.Texto, p.Titulo, noResponde, modo, false);
  }
}

}  // namespace

void TProcesosLentos::StartWindow(TMonitorProc* monitor) { VentanaSola(*this, monitor, empl_NoModal); }

void TProcesosLentos::EndWindow(TMonitorProc* monitor) { VentanaSola(*this, monitor, empl_EndWindow); }

bool TProcesosLentos::FucEvent_a_FuncProcesosLentos(void* datos, TStringErr& err, TMonitorProc* monitor) {
  auto* p = static_cast<TProcesosLentos*>(datos);
  p->Evento.monitor = monitor;
  p->Evento.DoFunc(nullptr, err);
  return p->Evento.result != 0;
}

namespace {
// The caller's carrier takes over the error but keeps its own reporting
// choice: a copy would make a carrier that must stay silent report again
// what the request logs anyway.
void EntregaError(const TProcesosLentos& p, TStringErr& err) {
  const EreportedMode modo = err.reportedMode;
  err = p.Err;
  err.reportedMode = modo;
}
}  // namespace

bool Ejecuta_Proceso_Lento(TFuncProcesosLentos func, void* datos, TStringErr& err, const char* texto,
                           const char* titulo, bool conThread, TMonitorProc* monitorPadre) {
  TProcesosLentos p(func, datos, texto, titulo);
  p.ConThread = conThread;
  p.MonitorPadre = monitorPadre;
  const bool r = p.Ejecuta();
  EntregaError(p, err);
  return r;
}

bool Ejecuta_Proceso_Lento(const TFuncEvent& evento, TStringErr& err, const char* texto, const char* titulo,
                           bool conThread) {
  TProcesosLentos p(evento, texto, titulo);
  p.ConThread = conThread;
  p.MonitorPadre = evento.monitor;
  const bool r = p.Ejecuta();
  EntregaError(p, err);
  return r;
}

bool Procesos_Lentos_On() { return TDatosProcLentos::Running() || g_modalEnCurso; }

void Cancel_Procesos_Lentos() {
  if (TDatosProcLentos::Running()) TDatosProcLentos::CancelNoModal();
}

void SetCallbackProcesosLentos(TFuncWinProcesosLentos ventana, TFuncMsgProcesosLentos mensaje, void* user) {
  g_user = user;
  g_mensaje = mensaje;
  g_ventana = ventana;
}

TFuncWinProcesosLentos GetCallbackVentanaProcesosLentos() { return g_ventana.load(); }

void EndProcesosLentos() { TDatosProcLentos::DeleteGlobals(); }

// ---- TDatosProcLentos ----

TDatosProcLentos::TDatosProcLentos(TMonitorProc* monitorPadre) : Comun(std::make_shared<TComunProcLentos>()) {
  if (monitorPadre)
    Comun->Monitor = std::make_unique<TMonitorProcHijo>(monitorPadre, kPasosEnPadre, true);
  else
    Comun->Monitor = std::make_unique<TMonitorProc>();
}

TDatosProcLentos::~TDatosProcLentos() { LiberaTarea(std::move(Thread)); }

TDatosProcLentos* TDatosProcLentos::Get(bool crear) {
  if (!g_fondo && crear) g_fondo = new TDatosProcLentos(nullptr);
  return g_fondo;
}

bool TDatosProcLentos::Running() { return g_fondo && g_fondo->Thread; }

bool TDatosProcLentos::CancelNoModal() { return g_fondo ? g_fondo->Cancel() : true; }

bool TDatosProcLentos::Cancel() {
  if (!Thread) return true;
  if (!Comun->Monitor) return false;
  Comun->Monitor->Cancelar();
  Thread->WaitForExit(-1);
  return true;
}

void TDatosProcLentos::DeleteGlobals() {
  CancelPostExecute(kFinTarea);
  delete g_fondo;
  g_fondo = nullptr;
  for (auto& t : g_abandonadas)
    if (!t->EsperaAcabado()) (void)t.release();  // still running at shut-down: left to its thread
  g_abandonadas.clear();
}

void TDatosProcLentos::EvEndNoModal() {
  if (!Thread) return;
  if (MostrarError && !Thread->Err.IsEmpty()) MensajeError(Thread->Err.c_str(), TituloError.c_str());
  MostrarError = false;
  Comun->Monitor->finished = false;
  Comun->Monitor->stop = false;
  LiberaTarea(std::move(Thread));
}

void func_end_procesos_lentos(TParamsFuncEvent& params) {
  auto* c = static_cast<TComunProcLentos*>(params.user);
  c->EventoFin.SetEvent();
  if (TFuncWinProcesosLentos ventana = g_ventana.load()) {
    TMonitorProc local;
    TMonitorProc* m = &local;
    bool noResponde = false;
    std::lock_guard<std::mutex> g(c->VentanaLock);
    ventana(g_user.load(), c->Ventana, m, nullptr, nullptr, noResponde, empl_CloseThread, false);
  }
}

// ---- TProcesosLentosCB ----

int TProcesosLentosCB::RondasEspera = 999;

// The thread and what the task uses. Once the owner has let go (owner_
// null) and the task has ended, the main thread frees it.
class TProcesosLentosCB::THilo final : public TThreadQOR {
 public:
  TFuncProcesosLentos func;
  void* datos;
  TMonitorProc* monitorExterno;
  TMonitorProc monitorPropio;
  std::atomic<bool> acabado{true};

  THilo(TProcesosLentosCB* owner)
      : TThreadQOR("TProcesosLentosCB"),
        func(owner->Func),
        datos(owner->Datos),
        monitorExterno(owner->MonitorExterno),
        owner_(owner) {}

  void Run() override {
    {
      TStringErr_i e;
      func(datos, e, monitorExterno ? monitorExterno : &monitorPropio);
    }
    std::lock_guard<std::mutex> g(lock_);
    // Posted under the lock: the owner's destructor withdraws it after
    // letting go, so no request outlives the owner.
    if (owner_ && owner_->FuncFin) PostExecuteG(TNotifyClosure::Of<&TProcesosLentosCB::funcFin2>(owner_), owner_);
  }

  void Finally() override {
    std::lock_guard<std::mutex> g(lock_);
    acabado = true;
    if (!owner_) DeleteLater();
  }

  // The task's thread reads the end callback: cleared under the lock.
  void QuitaFin() {
    std::lock_guard<std::mutex> g(lock_);
    owner_->FuncFin = nullptr;
  }

  // The owner gives the thread up; true when the thread is free to delete
  // at once.
  bool Suelta() {
    std::lock_guard<std::mutex> g(lock_);
    owner_ = nullptr;
    return acabado.load();
  }

 private:
  void DeleteLater() {
    // The deferred-deletion list deletes the thread once it has ended.
    if (TListaThreadsToDelete* list = GetThreadsToDelete()) list->Add(this);
  }

  std::mutex lock_;
  TProcesosLentosCB* owner_;
};

TProcesosLentosCB::TProcesosLentosCB(TFuncProcesosLentos func, void* datos) : Func(func), Datos(datos), hilo_(nullptr) {}

bool TProcesosLentosCB::Start() {
  if (hilo_) return false;
  hilo_ = new THilo(this);
  hilo_->acabado = false;
  if (hilo_->Start()) return true;
  delete hilo_;
  hilo_ = nullptr;
  return false;
}

bool TProcesosLentosCB::Acabado() const { return !hilo_ || hilo_->acabado.load(); }

TMonitorProc* TProcesosLentosCB::MonitorPropio() const { return hilo_ ? &hilo_->monitorPropio : nullptr; }

void TProcesosLentosCB::funcFin2(void*) {
  if (FuncFin) FuncFin(UserFin1, UserFin2, true);
}

TProcesosLentosCB::~TProcesosLentosCB() {
  if (!hilo_) return;
  if (MonitorExterno) MonitorExterno->Cancelar();
  hilo_->monitorPropio.Cancelar();
  hilo_->QuitaFin();
  CancelPostExecute(TNotifyClosure::Of<&TProcesosLentosCB::funcFin2>(this));
  if (!hilo_->acabado.load()) {
    TRelojTierra reloj(TThreadQOR::InMainThreadNow());
    for (int i = 1; i <= RondasEspera && !hilo_->acabado.load(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(i));
  }
  if (!hilo_->acabado.load()) Warning_Vornalis(0, "~TProcesosLentosCB does not stop!", eWarnDebug);
  if (hilo_->Suelta()) {
    // A request posted before the owner let go must not run on a dead owner.
    CancelPostExecute(TNotifyClosure::Of<&TProcesosLentosCB::funcFin2>(this));
    hilo_->WaitForExit(-1);
    delete hilo_;
  }
}

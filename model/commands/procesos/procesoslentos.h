#pragma once
// The slow-process runner. A long operation hands over a task (a function of
// a context, an error carrier and a monitor, or a TFuncEvent); the runner
// starts it on a worker thread, shows its progress through the window
// callback the main window installs, and either waits for the end (modal) or
// returns at once (background). One background task at a time; modal tasks
// are independent of each other and of it.
//
// Main thread only, but for a request made on another thread, which runs its
// task directly there.

#include <atomic>
#include <memory>
#include <mutex>

#include "devices/livegps/tarea/tareaprocesoslentos.h"
#include "foundation/runtime/funcevent.h"
#include "foundation/runtime/locks.h"
#include "foundation/runtime/monitor.h"
#include "foundation/runtime/thread_qor.h"
#include "foundation/text/stringerr.h"

// What the progress window is asked to do.
enum EModoProcesosLentos : int {
  empl_Modal = 0,       // show modally until the task ends or is given up
  empl_NoModal = 1,     // show without blocking, kept in the window slot
  empl_Reservado = 2,   // taken; never sent
  empl_EndWindow = 3,   // the caller's window-only use has ended
  empl_CloseThread = 4  // from the worker thread: close the window of the slot
};

// The window callback: user pointer, window slot, monitor, description,
// caption, "not responding" flag (set by the window when it gave up on a task
// that ignored a stop), mode, and whether the description is longer than 150
// bytes. In mode 0 it returns only once the window has closed.
using TFuncWinProcesosLentos = bool (*)(void* user, void*& ventana, TMonitorProc*& monitor, const char* texto,
                                        const char* titulo, bool& noResponde, EModoProcesosLentos modo,
                                        bool textoLargo);
// The message callback: user pointer, text, caption, type (16: error icon),
// an integer and a text.
using TFuncMsgProcesosLentos = int (*)(void* user, const char* texto, const char* titulo, int tipo, int n,
                                       const char* clave);

// A request. The caller owns it, usually on the stack; the two texts are not
// copied and must outlive Ejecuta.
class TProcesosLentos {
 public:
  TFuncProcesosLentos Func;
  void* Datos;
  TStringErr Err;
  const char* Texto;
  const char* Titulo;
  bool ConThread;         // false: run in the caller's thread, no window
  bool Modal;             // false: background task, Ejecuta returns at once
  bool SinEsperaInicial;  // modal: show the window without the first wait
  TMonitorProc* MonitorPadre;
  bool MostrarError;  // failure text shown through the message callback
  // Modal: the first wait in ms when above 0 (else 300).
  int EsperaInicialMs;
  TObjetoBorrarProcesosLentos* ObjetoBorrar;  // deleted by the worker after the task returns
  TFuncEvent Evento;                          // the task, when given as an event

  TProcesosLentos(TFuncProcesosLentos func, void* datos, const char* texto, const char* titulo);
  // Runs a copy of the event; Datos is the request itself.
  TProcesosLentos(const TFuncEvent& evento, const char* texto, const char* titulo);
  // Logs an error text nobody reported.
  ~TProcesosLentos();
  TProcesosLentos(const TProcesosLentos&) = delete;
  TProcesosLentos& operator=(const TProcesosLentos&) = delete;

  void Init0(const char* texto, const char* titulo);
  // The task's result; its error text in Err. A background task answers true
  // once started, false with a text when another one is running.
  bool Ejecuta();
  // Window-only use, without a task: the callback in mode 1 or 3.
  void StartWindow(TMonitorProc* monitor);
  void EndWindow(TMonitorProc* monitor);

  // The task of an event request: runs the event with the monitor in its
  // slot; true when the event's result is not 0.
  static bool FucEvent_a_FuncProcesosLentos(void* datos, TStringErr& err, TMonitorProc* monitor);
};

// What a run's worker uses after its start. Shared with the worker, so that a
// worker given up as not responding, and still running, never uses freed
// memory once its run record is gone.
struct TComunProcLentos {
  std::unique_ptr<TMonitorProc> Monitor;
  TEventQOR EventoFin;  // auto-reset; signalled by the worker's end handler
  // The window callback's slot: mode 1 writes it in the main thread while
  // the worker may already send mode 4; both go through the lock.
  std::mutex VentanaLock;
  void* Ventana = nullptr;
};

// The run record: the background one lives for the program, a modal run's
// for that run.
class TDatosProcLentos {
 public:
  std::unique_ptr<TTareaProcesosLentos> Thread;  // null when no worker is attached
  std::shared_ptr<TComunProcLentos> Comun;
  // Background task without a window callback: show the error at the end,
  // with this caption (the request is gone by then).
  bool MostrarError = false;
  DString TituloError;

  // With a caller's monitor the run's monitor is a child of it (1000 steps).
  explicit TDatosProcLentos(TMonitorProc* monitorPadre = nullptr);
  // Releases the worker: one still running after the bounded wait is kept
  // until its thread ends, never freed under it.
  ~TDatosProcLentos();
  TDatosProcLentos(const TDatosProcLentos&) = delete;
  TDatosProcLentos& operator=(const TDatosProcLentos&) = delete;

  TMonitorProc* Monitor() const { return Comun->Monitor.get(); }

  // The background record; created when missing and crear is set.
  static TDatosProcLentos* Get(bool crear);
  // The background record holds a worker.
  static bool Running();
  // Cancel on the background record; true when there is none.
  static bool CancelNoModal();
  // Requests a stop and waits for the worker without limit. True when no
  // worker is attached; false without a monitor.
  bool Cancel();
  // Destroys the background record (at shut-down).
  static void DeleteGlobals();
  // Main thread, once the background worker has finished: shows a pending
  // error, clears the monitor's end and stop flags and frees the worker, so
  // that a new background task can start.
  void EvEndNoModal();
};

// The worker's end handler, in the worker thread; its user pointer is the
// run's TComunProcLentos.
void func_end_procesos_lentos(TParamsFuncEvent& params);

// A one-task worker with an optional end callback run in the main thread.
// The task's thread and its own monitor live in a block of their own: a
// destructor that gives up on a task ignoring the stop leaves them to the
// thread, which frees them once it ends.
class TProcesosLentosCB {
 public:
  using TFuncFin = void (*)(void* user1, void* user2, bool ok);

  TFuncFin FuncFin = nullptr;
  void* UserFin1 = nullptr;
  void* UserFin2 = nullptr;
  TMonitorProc* MonitorExterno = nullptr;  // not owned; the task's monitor when set
  TFuncProcesosLentos Func;
  void* Datos;

  // Rounds of the destructor's wait (1, 2, ... ms each): at most 499 500 ms.
  static int RondasEspera;

  TProcesosLentosCB(TFuncProcesosLentos func, void* datos);
  // Stops the task, withdraws a pending end callback and waits for the task.
  ~TProcesosLentosCB();
  TProcesosLentosCB(const TProcesosLentosCB&) = delete;
  TProcesosLentosCB& operator=(const TProcesosLentosCB&) = delete;

  // Starts the task once; false when the thread cannot be created.
  bool Start();
  // No task is running.
  bool Acabado() const;
  // The own monitor, used when MonitorExterno is null.
  TMonitorProc* MonitorPropio() const;
  // Main thread: the end callback, with true.
  void funcFin2(void* sender);

  class THilo;

 private:
  THilo* hilo_;
};

// Builds a request with all else default, runs it and copies its error.
bool Ejecuta_Proceso_Lento(TFuncProcesosLentos func, void* datos, TStringErr& err, const char* texto,
                           const char* titulo, bool conThread = true, TMonitorProc* monitorPadre = nullptr);
bool Ejecuta_Proceso_Lento(const TFuncEvent& evento, TStringErr& err, const char* texto, const char* titulo,
                           bool conThread = true);

// A background task is running, or a modal one is under way.
bool Procesos_Lentos_On();
// Stops the background task and waits for it; nothing when none runs.
void Cancel_Procesos_Lentos();
// Installs both callbacks and the user pointer given to them.
void SetCallbackProcesosLentos(TFuncWinProcesosLentos ventana, TFuncMsgProcesosLentos mensaje, void* user);
TFuncWinProcesosLentos GetCallbackVentanaProcesosLentos();
// Frees the background record at shut-down.
void EndProcesosLentos();

// Called with the description during a modal task's first wait and with a
// null argument after it (the main window writes it into its status bar).
extern TFuncEvent EvMensajeProcesosLentos;

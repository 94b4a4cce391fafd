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

#include <memory>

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
// Frees the background record at shut-down.
void EndProcesosLentos();

// Called with the description during a modal task's first wait and with a
// null argument after it (the main window writes it into its status bar).
extern TFuncEvent EvMensajeProcesosLentos;

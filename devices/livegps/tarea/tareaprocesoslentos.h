#pragma once
// TTareaProcesosLentos: the worker thread that runs one slow task and turns
// every exception of it into an error text, so its starter always gets a
// result and a text. The starter sets the fields, calls Start, and reads
// Resultado and Err once Hecho is true.

#include <atomic>
#include <memory>

#include "foundation/runtime/funcevent.h"
#include "foundation/runtime/thread_qor.h"
#include "foundation/text/stringerr.h"

class TMonitorProc;

// Every slow task: true on success; on failure false with a text in the
// error. It must watch the monitor's stop request and return soon after one.
using TFuncProcesosLentos = bool (*)(void* datos, TStringErr& err, TMonitorProc* monitor);

// An object the worker deletes once its task has returned.
class TObjetoBorrarProcesosLentos {
 public:
  virtual ~TObjetoBorrarProcesosLentos() = default;
};

class TTareaProcesosLentos : public TThreadQOR {
 public:
  // The destructor's wait for the thread: i ms for i = 0 .. 99.
  static constexpr int kPasosEspera = 100;

  TFuncProcesosLentos Func = nullptr;
  void* Datos = nullptr;  // not owned
  // The task has returned or thrown; Resultado and Err are final then.
  std::atomic<bool> Hecho{false};
  // The thread has left the task and the end event.
  std::atomic<bool> Acabado{false};
  bool Resultado = false;  // false after an exception
  TStringErr Err{eNotReported};
  DString Texto;
  TMonitorProc* Monitor = nullptr;  // not owned; its end flag is set after the task
  // Deleted when the task returns normally; owned until then.
  TObjetoBorrarProcesosLentos* ObjetoBorrar = nullptr;
  // Called in the worker thread, argument this worker, when the task returns
  // normally; not on an exception.
  TFuncEvent EventoFin;
  // What the monitor and the end event live in, when the starter shares it:
  // kept until the worker is destroyed, so a starter that gives the worker
  // up never frees what its thread still uses.
  std::shared_ptr<void> Compartido;

  // Diagnostics: tasks started, returned (not thrown), and done.
  static std::atomic<int> Iniciadas, Retornadas, Completadas;

  explicit TTareaProcesosLentos(bool = false);
  // Waits at most about 4950 ms for the thread to leave the task; the owner
  // must not destroy a worker whose thread may still run.
  ~TTareaProcesosLentos() override;

  void Run() override;
  void Finally() override;
  // The destructor's bounded wait; whether the thread has left the task.
  bool EsperaAcabado();

 private:
  void Excepcion(const char* texto);
};

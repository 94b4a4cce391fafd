#pragma once
// TTareaProcesosLentos: the worker thread that runs one slow task and turns
// every exception of it into an error text, so its starter always gets a
// result and a text.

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

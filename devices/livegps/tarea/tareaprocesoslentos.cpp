#include "devices/livegps/tarea/tareaprocesoslentos.h"

#include <chrono>
#include <exception>
#include <thread>

#include "foundation/runtime/monitor.h"

std::atomic<int> TTareaProcesosLentos::Iniciadas{0};
std::atomic<int> TTareaProcesosLentos::Retornadas{0};
std::atomic<int> TTareaProcesosLentos::Completadas{0};

TTareaProcesosLentos::TTareaProcesosLentos(bool) : TThreadQOR("TTareaProcesosLentos") {}

TTareaProcesosLentos::~TTareaProcesosLentos() {
  // Once the task is left the thread ends within microseconds; the base
  // would let go of a thread that has not quite ended, which then writes
  // into freed memory.
  if (EsperaAcabado()) WaitForExit(-1);
  Err.Reported();
}

bool TTareaProcesosLentos::EsperaAcabado() {
  for (int i = 0; i < kPasosEspera && !Acabado.load(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(i));
  return Acabado.load();
}

void TTareaProcesosLentos::Run() {
  ++Iniciadas;
  try {
    Resultado = Func ? Func(Datos, Err, Monitor) : false;
  } catch (const DString& e) {
    Excepcion(e.c_str());
    return;
  } catch (const char* e) {
    Excepcion(e);
    return;
  } catch (const std::exception& e) {
    Excepcion(e.what());
    return;
  } catch (...) {
    Err = "Undefined error in TTPL::Execute";
    Resultado = false;
    if (Monitor) Monitor->finished = true;
    Hecho = true;
    return;
  }
  ++Retornadas;
  if (Monitor) Monitor->finished = true;
  delete ObjetoBorrar;
  ObjetoBorrar = nullptr;
  Hecho = true;
  ++Completadas;
  if (EventoFin.isOk()) {
    TStringErr_i e;
    EventoFin.DoFunc(this, e, true);
  }
  Acabado = true;
}

void TTareaProcesosLentos::Excepcion(const char* texto) {
  DString t("Exception TTPL::Execute ");
  t << (texto ? texto : "");
  Err = t;
  Resultado = false;
  if (Monitor) Monitor->finished = true;
  Hecho = true;
}

void TTareaProcesosLentos::Finally() { Acabado = true; }

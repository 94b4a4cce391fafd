#include "model/commands/procesos/procesoslentos.h"

TFuncEvent EvMensajeProcesosLentos;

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
  if (!Func && Evento.isOk()) Func = FucEvent_a_FuncProcesosLentos;
  if (!Func) return false;
  TMonitorProc local;
  return Func(Datos, Err, MonitorPadre ? MonitorPadre : &local);
}

void TProcesosLentos::StartWindow(TMonitorProc*) {}
void TProcesosLentos::EndWindow(TMonitorProc*) {}

bool TProcesosLentos::FucEvent_a_FuncProcesosLentos(void* datos, TStringErr& err, TMonitorProc* monitor) {
  auto* p = static_cast<TProcesosLentos*>(datos);
  p->Evento.monitor = monitor;
  p->Evento.DoFunc(nullptr, err, true);
  return p->Evento.result != 0;
}

bool Ejecuta_Proceso_Lento(TFuncProcesosLentos func, void* datos, TStringErr& err, const char* texto,
                           const char* titulo, bool conThread, TMonitorProc* monitorPadre) {
  TProcesosLentos p(func, datos, texto, titulo);
  p.ConThread = conThread;
  p.MonitorPadre = monitorPadre;
  bool r = p.Ejecuta();
  err = p.Err;
  return r;
}

bool Ejecuta_Proceso_Lento(const TFuncEvent& evento, TStringErr& err, const char* texto, const char* titulo,
                           bool conThread) {
  TProcesosLentos p(evento, texto, titulo);
  p.ConThread = conThread;
  p.MonitorPadre = evento.monitor;
  bool r = p.Ejecuta();
  err = p.Err;
  return r;
}

bool Procesos_Lentos_On() { return false; }
void Cancel_Procesos_Lentos() {}
void SetCallbackProcesosLentos(TFuncWinProcesosLentos, TFuncMsgProcesosLentos, void*) {}
void EndProcesosLentos() {}

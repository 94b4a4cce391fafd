#include "model/commands/comandas/comando.h"

#include "foundation/runtime/settings/datamap.h"

TCommandVornalisadv::TCommandVornalisadv() : dataParams(new TDataMap), dataResultado(new TDataMap) { InitNULL(); }

TCommandVornalisadv::TCommandVornalisadv(TComandasVornalis comanda_, const TDataMap& params, TElementoGPS* objeto_,
                                         TMonitorProc* monitor_, TFuncEvent* onTerminado_)
    : TCommandVornalisadv() {
  comanda = comanda_;
  // The sender keeps its own map: later changes to it do not reach the command.
  *dataParams = params;
  objeto = objeto_;
  monitor = monitor_;
  onTerminado = onTerminado_;
}

TCommandVornalisadv::TCommandVornalisadv(TComandasVornalis comanda_, const char* param_, TElementoGPS* objeto_,
                                         bool desdeMenu_, TMonitorProc* monitor_, TFuncEvent* onTerminado_)
    : TCommandVornalisadv() {
  comanda = comanda_;
  objeto = objeto_;
  param = param_ ? param_ : "";
  desdeMenu = desdeMenu_;
  monitor = monitor_;
  onTerminado = onTerminado_;
}

TCommandVornalisadv::~TCommandVornalisadv() {
  delete dataParams;
  delete dataResultado;
}

TCommandVornalisadv& TCommandVornalisadv::operator=(const TCommandVornalisadv& other) {
  // A queued copy runs later without the sender's callback, and what the
  // handler gives back (flag, result map, error, macro text) belongs to the
  // run that produced it.
  if (this == &other) return *this;
  comanda = other.comanda;
  objeto = other.objeto;
  resultado = other.resultado;
  param = other.param;
  *dataParams = *other.dataParams;
  desdeMenu = other.desdeMenu;
  monitor = other.monitor;
  frameOrigen = other.frameOrigen;
  reenvios = other.reenvios;
  visor = other.visor;
  valor = other.valor;
  return *this;
}

void TCommandVornalisadv::InitNULL() {
  comanda = cmdNinguna;
  objeto = nullptr;
  resultado = nullptr;
  frameOrigen = nullptr;
  monitor = nullptr;
  visor = nullptr;
  onTerminado = nullptr;
  desdeMenu = false;
  postEjecutar = false;
  ejecutada = false;
  reenvios = 1;
  valor = -1.0f;
}

DString TCommandVornalisadv::NomComanda() const {
  DString nombre;
  ::NomComanda(comanda, nombre, param.c_str(), false);
  return nombre;
}

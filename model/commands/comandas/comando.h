#pragma once
// The command object: one user action on its way through the command chain,
// with what the handler needs and what it gives back. A plain value class.
#include "foundation/text/dstring.h"
#include "foundation/text/stringerr.h"
#include "model/commands/comandas/comandas.h"

class TDataMap;
class TElementoGPS;
class TFrameFlotante;
class TMonitorProc;
class TVisor_Vornalis_Comun;
class TFuncEvent;

class TCommandVornalisadv {
 public:
  TComandasVornalis comanda;
  DString param;
  TDataMap* dataParams;  // owned, never null
  TElementoGPS* objeto;  // null: the selected element
  TFrameFlotante* frameOrigen;
  int32_t reenvios;
  bool desdeMenu;
  bool postEjecutar;
  TMonitorProc* monitor;
  TVisor_Vornalis_Comun* visor;  // null: the main controller
  TFuncEvent* onTerminado;
  bool ejecutada;
  TElementoGPS* resultado;
  TDataMap* dataResultado;  // owned, never null
  TStringErr_i error;       // never logged on destruction
  DString textoMacro;
  // -1, or the milliseconds since the previous run of a held command.
  float valor;

  TCommandVornalisadv();
  TCommandVornalisadv(TComandasVornalis comanda, const TDataMap& params, TElementoGPS* objeto,
                      TMonitorProc* monitor, TFuncEvent* onTerminado);
  TCommandVornalisadv(TComandasVornalis comanda, const char* param, TElementoGPS* objeto = nullptr,
                      bool desdeMenu = false, TMonitorProc* monitor = nullptr, TFuncEvent* onTerminado = nullptr);
  ~TCommandVornalisadv();
  // No copy constructor: a copy is an empty object assigned.
  TCommandVornalisadv(const TCommandVornalisadv&) = delete;
  // Copies what a queued copy needs; postEjecutar, onTerminado, ejecutada,
  // dataResultado, error and textoMacro of the target stay.
  TCommandVornalisadv& operator=(const TCommandVornalisadv& other);

  void InitNULL();
  DString NomComanda() const;
};

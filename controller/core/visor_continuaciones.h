#pragma once
// Running a confirmed command again without asking, and reading the
// options of a command's parameter text.

#include "model/commands/comandas/comandas.h"

class DString;
class TElementoGPS;
class TVisor_Vornalis_Comun;

// A callback a confirmation dialog fires when the user agreed.
class TCallbackVorna {
 public:
  virtual ~TCallbackVorna() = default;
  virtual void OnCommandFoced() = 0;
};

// Runs the command again on the element with "/force=1", so that it does
// not ask a second time.
class TCallbackVornaForce : public TCallbackVorna {
 public:
  TCallbackVornaForce(TVisor_Vornalis_Comun* visor, TElementoGPS* e, TComandasVornalis comanda)
      : visor_(visor), e_(e), comanda_(comanda) {}
  void OnCommandFoced() override;

 private:
  TVisor_Vornalis_Comun* visor_;
  TElementoGPS* e_;
  TComandasVornalis comanda_;
};

// The parameter text holds "/force=1".
bool Param_Forzado(const char* param);
// The value of option `name` (as "/name=") in the parameter text: what
// follows it up to the next " /", without surrounding quotes when asked.
// False when the value is empty or the option is missing.
bool Param_Valor_Opcion(const char* param, const char* name, DString& value, bool sinComillas);

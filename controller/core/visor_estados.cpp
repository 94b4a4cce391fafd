// The command-state query of the controllers.
#include "controller/core/estadoentorno.h"
#include "controller/core/visor.h"
#include "model/commands/comandas/comando.h"

namespace {
const TEstadoEntornoNada kNada;
}  // namespace

const TEstadoEntorno& TVisor_Vornalis_Comun::Entorno() const {
  if (entorno_) return *entorno_;
  return kNada;
}

bool TVisor_Vornalis_Comun::Visor2DVacio() const { return Entorno().Vista_Vacia(); }

bool TVisor_Vornalis_Comun::Datos_Vacio() const { return Entorno().Datos_Vacio(); }

void* TVisor_Vornalis_Comun::isFrameOn(TComandasVornalis, TElementoGPS*) const { return nullptr; }

bool TVisor_Vornalis_Comun::Ejecuta_Comanda(TCommandVornalisadv&) { return false; }

TElementoGPS* TVisor_Vornalis_Comun::ElementoDe(const TCommandVornalisadv& comanda) const {
  return comanda.objeto ? comanda.objeto : GetSeleccionado();
}

void TVisor_Vornalis_Comun::Obten_Estado_Boton_2(TCommandVornalisadv& comanda, int& tipo, int& marcado,
                                                 bool& visible, bool& activo) {
  visible = activo = true;
  tipo = marcado = 0;
  TElementoGPS* e = ElementoDe(comanda);
  TConsultaEstado q{comanda, e, e && e->GetBit(TElementoGPS::kSoloLectura), tipo, marcado, visible, activo};
  if (Obten_Estado_Boton_Comun(q)) return;
  if (Obten_Estado_Boton_RivezoRud(q)) return;
  Obten_Estado_Boton_Datos(q);
}

bool TVisor_Vornalis_Comun::Obten_Estado_Boton_Comun(TConsultaEstado&) { return false; }

void TVisor_Vornalis::Obten_Estado_Boton_2(TCommandVornalisadv& comanda, int& tipo, int& marcado, bool& visible,
                                           bool& activo) {
  TVisor_Vornalis_Comun::Obten_Estado_Boton_2(comanda, tipo, marcado, visible, activo);
}

void TVisor_Vornaliswin::Obten_Estado_Boton_2(TCommandVornalisadv& comanda, int& tipo, int& marcado,
                                              bool& visible, bool& activo) {
  if (!hooks_.estadoBoton2D) return;
  if (hooks_.estadoBoton2D(hooks_.owner, comanda, tipo, marcado, visible, activo)) return;
  TVisor_Vornalis::Obten_Estado_Boton_2(comanda, tipo, marcado, visible, activo);
}

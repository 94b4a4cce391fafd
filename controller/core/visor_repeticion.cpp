// Commands that keep acting while their toolbar button is held: each run is
// told how long it has been since the previous one, so a held zoom or pan
// moves with the time held, not with the timer's rate.
#include "controller/core/visor.h"
#include "foundation/runtime/tickcount.h"

void TVisor_Vornalis_Comun::StartComandaRepetitiva(TComandasVornalis comanda, TFrameFlotante* frame) {
  const double ahora = GetTickCountAdvD();
  if (comanda == TComandasVornalis(-1)) {
    comandaRep_ = TCommandVornalisadv();
    comandaRep_.comanda = TComandasVornalis(-1);
    return;
  }
  TCommandVornalisadv c(comanda, "", nullptr, false, nullptr, nullptr);
  c.frameOrigen = frame;
  comandaRep_ = c;
  tPulsado_ = tUltimaRep_ = ahora;
  StartTimerPlay(true);
  // One previous-view command undoes the whole held movement.
  Empila_Vista_Previa();
}

void TVisor_Vornalis_Comun::Ejecuta_Comanda_Repetitiva() {
  const double ahora = GetTickCountAdvD();
  const double pasado = ahora - tUltimaRep_;
  tUltimaRep_ = ahora;
  TCommandVornalisadv c;
  c = comandaRep_;
  c.valor = static_cast<float>(pasado);
  // Usage events count it as a toolbar command.
  c.visor = this;
  // Lets a frame other than the main map pass it once through the main
  // window, so that the frame owning the button can act on it.
  c.reenvios = 0;
  if (pasado > 1.0) Ejecuta_Comanda(c);
}

void TVisor_Vornalis_Comun::StopComandaRepetitiva(TFrameFlotante* frame) {
  const double ahora = GetTickCountAdvD();
  const int pulsado = static_cast<int>(ahora - tPulsado_);
  if (pulsado < 100) {
    // A click: one default step.
    TCommandVornalisadv c;
    c = comandaRep_;
    c.valor = -1;
    c.frameOrigen = frame;
    c.reenvios = 0;
    Ejecuta_Comanda(c);
  }
  comandaRep_.comanda = TComandasVornalis(-1);
}

void TVisor_Vornalis_Comun::EvTimer(int) {
  if (comandaRep_.comanda == TComandasVornalis(-1)) return;
  Ejecuta_Comanda_Repetitiva();
  repintarVista = true;
}

#include "devices/livegps/comm/commpda.h"

#include "foundation/text/stringerr.h"

bool TCommPDA::Envia_PDA_Proc(const TStringNomFitx&, const TStringNomFitx*, EDirPDA, TStringErr& err, bool) {
  err = "Handheld transfer: not available on this system";
  return false;
}

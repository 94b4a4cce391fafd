// Menu slots of the element. Until the element menus land, the base adds
// nothing, and the share request climbs to the root.

#include "model/tree/elementogps.h"

bool TElementoGPS::AddMenuOrderByCommands(TVectorComandas&) const { return false; }

bool TElementoGPS::Obten_Estado_Boton(TCommandVornalisadv&, int&, int&, bool&, bool&) const { return false; }

bool TElementoGPS::AddShareDevice(TVectorComandas& list, TElementoGPS* device, TElementoGPS* element) const {
  TElementoGPS* p = GetPadre();
  return p && p != this ? p->AddShareDevice(list, device, element) : false;
}

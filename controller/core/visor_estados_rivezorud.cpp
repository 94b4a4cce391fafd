#include "controller/core/visor.h"

// Moving-map, live-navigation, trip-log, device and friends commands.
bool TVisor_Vornalis_Comun::Obten_Estado_Boton_RivezoRud(TConsultaEstado&) { return false; }

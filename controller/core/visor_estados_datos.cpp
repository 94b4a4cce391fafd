#include "controller/core/visor.h"

// Map, waypoint, elevation-model, track, route, set, vector-editing and
// photo commands.
bool TVisor_Vornalis_Comun::Obten_Estado_Boton_Datos(TConsultaEstado&) { return false; }

bool TVisor_Vornalis::Obten_Estado_Boton_Datos_Desktop(TConsultaEstado&) { return false; }

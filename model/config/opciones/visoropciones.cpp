#include "model/config/opciones/visoropciones.h"

#include "model/config/config.h"

namespace {
TVisorOpciones g_visorOpciones;
}

void SetVisorOpciones(const TVisorOpciones& ops) { g_visorOpciones = ops; }

const TVisorOpciones& GetVisorOpciones() { return g_visorOpciones; }

bool Visor_Config_SetValorStr(TVisor_Vornalis_Comun* visor, const char* section, const char* key, const char* text) {
  if (visor && g_visorOpciones.Config_SetValorStr)
    return g_visorOpciones.Config_SetValorStr(visor, section, key, text);
  return Config && Config->SetValorStr(section, key, text, true);
}

void Visor_AvisarReinicioRequerido(TVisor_Vornalis_Comun* visor) {
  if (visor && g_visorOpciones.AvisarReinicioRequerido) g_visorOpciones.AvisarReinicioRequerido(visor);
}

void Visor_Actu_ProgrammType(TVisor_Vornalis_Comun* visor) {
  if (visor && g_visorOpciones.Actu_ProgrammType) g_visorOpciones.Actu_ProgrammType(visor);
}

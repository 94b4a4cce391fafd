#pragma once
// What the options ask of the main controller, which ranks above them. The
// controller installs its operations at start; without them (tests, tools)
// a change goes straight into the settings object and nothing else happens.

class TVisor_Vornalis_Comun;

struct TVisorOpciones {
  // Stores the text into the setting and applies its immediate effects;
  // false when refused or the store failed.
  bool (*Config_SetValorStr)(TVisor_Vornalis_Comun* visor, const char* section, const char* key,
                             const char* text) = nullptr;
  // Tells the user that the program must be restarted.
  void (*AvisarReinicioRequerido)(TVisor_Vornalis_Comun* visor) = nullptr;
  // The edition setting changed.
  void (*Actu_ProgrammType)(TVisor_Vornalis_Comun* visor) = nullptr;
};

void SetVisorOpciones(const TVisorOpciones& ops);
const TVisorOpciones& GetVisorOpciones();

// The installed operation with visor, or the fallback when either is missing.
bool Visor_Config_SetValorStr(TVisor_Vornalis_Comun* visor, const char* section, const char* key, const char* text);
void Visor_AvisarReinicioRequerido(TVisor_Vornalis_Comun* visor);
void Visor_Actu_ProgrammType(TVisor_Vornalis_Comun* visor);

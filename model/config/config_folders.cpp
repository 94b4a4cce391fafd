#include "model/config/config.h"

// Placeholder until the folder creation lands.
void TConfig::Crea_Carpetas(bool) {}
bool TConfig::RestoreDefaultFolders() { return true; }

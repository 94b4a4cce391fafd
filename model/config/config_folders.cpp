#include "model/config/config.h"

// Placeholder until the folder creation lands: only the kind lists.
void TConfig::Crea_Carpetas(bool) {
  if (recientesPorTipo.Numero()) return;
  for (TConfigRecent* r : {&Recent_Url_Maps, &Recent_Maps, &Recent_Tracks, &Recent_Activities, &Recent_Turutas,
                           &Recent_Wpts, &Recent_Rtes, &Recent_Dems, &Recent_Fotos, &Recent_Profiles})
    recientesPorTipo << r;
}
bool TConfig::RestoreDefaultFolders() { return true; }

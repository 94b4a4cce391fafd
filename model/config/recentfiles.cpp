#include "model/config/recentfiles.h"

#include "foundation/files/nom_fitx.h"
#include "foundation/text/dstring.h"
#include "model/config/config.h"

namespace {

// Files nobody reopens from a recent list: images, tables, archives,
// programs and the program's own side files.
constexpr const char* kRechazadas[] = {"ICO", "BMP", "PNG", "XML", "MDB", "GZ",  "ZIP", "FBK", "OLC", "TXT",
                                       "CSV", "DWG", "DTM", "HTML", "HTM", "3di", "3ds", "EXE", "AVI", "RAS",
                                       "RS",  "WAV", "TAB", "MIF", "POL", "DBF", "hipcolrs", "vlay"};

}  // namespace

TConfigRecentFiles::TConfigRecentFiles(bool bind, const char* key, TConfiguracion& store)
    : TConfigRecent(bind, key, store, "", 0),
      Last_Track(bind, "Files", "Last_Track", store, "", false),
      Last_Maps(bind, "Files", "Last_Maps", store, "", false) {}

bool TConfigRecentFiles::ExtensionRechazada(const char* extension) {
  if (!extension || !*extension) return true;
  for (const char* e : kRechazadas)
    if (Dstrcmpi(extension, e) == 0) return true;
  return false;
}

void TConfigRecentFiles::Nuevo_Archivo(const char* file, bool filtered) {
  if (!file || !*file) return;
  const TStringNomFitx nombre(file);
  if (filtered && ExtensionRechazada(nombre.extension())) return;
  if (Config) {
    const TStringNomFitx temporal(Config->Temporal2.c_str());
    int len = 0;
    if (!temporal.IsEmpty() && temporal.Es_Archivo_Hijo(nombre, len)) return;
  }
  TConfigRecent::Nuevo_Archivo(DString(file), true);
  if (nombre.es_extension("TRK")) Last_Track = file;
  if (nombre.es_extensiones("MAP,IMP,MPV,MPR")) Last_Maps = file;
}

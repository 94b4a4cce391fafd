#pragma once
// The general list of recently used files, with the last track and the
// last map file beside it. Files not worth offering again (images, lists,
// archives, programs, temporary files) are not recorded.

#include "foundation/runtime/settings/structconfig.h"
#include "foundation/runtime/settings/varconfig.h"

class TConfigRecentFiles : public TConfigRecent {
 public:
  TConfigRecentFiles(bool bind, const char* key, TConfiguracion& store);

  // Puts the file on top of the list; with `filtered`, files of the refused
  // extensions are left out. Files in the temporary folder never go in.
  void Nuevo_Archivo(const char* file, bool filtered);
  using TConfigRecent::Nuevo_Archivo;

  // Section "Files": the last ".trk" and the last map file recorded.
  TstringConfig Last_Track;
  TstringConfig Last_Maps;

  // Whether the extension (without dot, any case) is one the filter
  // refuses; an empty one is.
  static bool ExtensionRechazada(const char* extension);
};

#pragma once
// Folder settings. (Placeholder: the declarations TConfig needs.)

#include "foundation/files/nom_fitx.h"
#include "foundation/runtime/settings/varconfig.h"

class TDirConfig : protected TstringConfig {
 public:
  TDirConfig(bool bind, const char* section, const char* key, TConfiguracion& store, const char* defaultText)
      : TstringConfig(bind, section, key, store, defaultText, false) {}
  using TstringConfig::c_str;
};

class TDirsConfig : public TstringConfig {
 public:
  TDirsConfig(TConfiguracion& store, const char* key, const char* defaultText)
      : TstringConfig(true, "Directorios", key, store, defaultText, false) {}
};

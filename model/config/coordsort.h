#pragma once
// Placeholder until the position and sort-order settings land.
#include "foundation/runtime/settings/varconfig.h"

class TcoordConfig : public TstringConfig {
 public:
  TcoordConfig(bool bind, const char* section, const char* key, TConfiguracion& store, const char* defaultText)
      : TstringConfig(bind, section, key, store, defaultText, false) {}
};

class TSortByConfig {
 public:
  TSortByConfig(const char* section, const char* fieldKey, const char* directionKey, TConfiguracion& store,
                int defaultField, int defaultDirection)
      : campo(true, section, fieldKey, store, defaultField),
        sentido(true, section, directionKey, store, defaultDirection ? defaultDirection : 1) {}
  TintConfig campo;
  TintConfig sentido;
};

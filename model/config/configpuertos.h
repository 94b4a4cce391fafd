#pragma once
// Placeholder until the port settings land.
#include "foundation/runtime/settings/varconfig.h"

class TConfigPuertos {
 public:
  explicit TConfigPuertos(TConfiguracion&) {}
  void Init() {}
};

#include "foundation/coords/configcoords.h"

#include <atomic>

namespace {
const TConfigCoordenadas kPorDefecto;
std::atomic<const TConfigCoordenadas*> g_registrado{nullptr};
}  // namespace

const TConfigCoordenadas& Config_Coordenadas() {
  const TConfigCoordenadas* p = g_registrado.load(std::memory_order_acquire);
  return p ? *p : kPorDefecto;
}

void Set_Config_Coordenadas(const TConfigCoordenadas* p) { g_registrado.store(p, std::memory_order_release); }

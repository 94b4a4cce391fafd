#include "foundation/coords/configcoords.h"

#include <atomic>

#include "foundation/maths/units.h"

namespace {
const TConfigCoordenadas kPorDefecto;
std::atomic<const TConfigCoordenadas*> g_registrado{nullptr};
}  // namespace

const TConfigCoordenadas& Config_Coordenadas() {
  const TConfigCoordenadas* p = g_registrado.load(std::memory_order_acquire);
  return p ? *p : kPorDefecto;
}

void Set_Config_Coordenadas(const TConfigCoordenadas* p) { g_registrado.store(p, std::memory_order_release); }
const TConfigCoordenadas* Config_Coordenadas_Registrada() { return g_registrado.load(std::memory_order_acquire); }

const char* Texto_Idioma(const char* seccion, int numero, const char* porDefecto) {
  const TUnidadesEntorno& e = TUnidades::Entorno();
  const char* t = e.TextoIdioma ? e.TextoIdioma(seccion, numero) : nullptr;
  return t ? t : porDefecto;
}

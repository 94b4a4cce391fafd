#include "elements/waypoints/baliza_ajustes.h"

#include <chrono>

namespace balizas_ajustes {

namespace {

TAjustesBaliza LeeAjustesBaliza() {
  TAjustesBaliza a;
  if (!Config) return a;
  a.presentationMode = Entero("Balizas", "PresentationMode", -1);
  a.textoTransp = Si("Balizas", "Texto_Transp", true);
  a.colorFondo = TColorIG(uint32_t(Entero("Balizas", "Color_Fondo", 0xFFFFFF)));
  a.color = TColorIG(uint32_t(Entero("Balizas", "Color", 0xFF)));
  a.drawCircle = Entero("Balizas", "Draw_Circle", 1);
  a.circleColor = TColorIG(uint32_t(Entero("Balizas", "Circle_Color", 0xFF0000)));
  a.circleThickness = Entero("Balizas", "Circle_Thinkness", 1);
  a.backgroundMode = Entero("Balizas", "WptBackgroundMode", 2);
  a.textPos = Entero("Balizas", "TextPos", 0);
  a.radioDefault = float(Real("Rutas", "Radio_Default_Balizas_Ruta", 50.0));
  return a;
}

}  // namespace

const TAjustesBaliza& Ajustes() {
  using Reloj = std::chrono::steady_clock;
  thread_local TAjustesBaliza valores;
  thread_local const void* de = nullptr;
  thread_local Reloj::time_point leidos{};
  thread_local bool hay = false;
  const Reloj::time_point ahora = Reloj::now();
  if (!hay || de != Config || ahora - leidos > std::chrono::milliseconds(100)) {
    valores = LeeAjustesBaliza();
    de = Config;
    leidos = ahora;
    hay = true;
  }
  return valores;
}

}  // namespace balizas_ajustes

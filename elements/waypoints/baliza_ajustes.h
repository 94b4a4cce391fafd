#pragma once
// The waypoint's settings by section and key, with the default the program
// gives each; the default also stands when no settings are loaded.
//
// Settings are found by a linear search over the whole catalogue, and a
// waypoint file or a repaint touches 100,000 waypoints: the values read on
// every construction and every paint are kept per thread and read again
// when the settings object changes or 100 ms have passed, so a changed
// option shows from the next repaint on.

#include <cstdlib>

#include "foundation/bitmaps/colour.h"
#include "model/config/config.h"

namespace balizas_ajustes {

inline int Entero(const char* section, const char* key, int def) {
  return Config ? Config->GetValorInt(section, key, def) : def;
}
inline bool Si(const char* section, const char* key, bool def) {
  return Config ? Config->GetValorBool(section, key, def) : def;
}
inline double Real(const char* section, const char* key, double def) {
  if (!Config) return def;
  DString v;
  if (!Config->GetValorStr(section, key, v, "") || v.IsEmpty()) return def;
  return std::atof(v.c_str());
}
inline DString Texto(const char* section, const char* key, const char* def) {
  DString v;
  if (!Config || !Config->GetValorStr(section, key, v, def)) v = def;
  return v;
}

struct TAjustesBaliza {
  // New waypoints
  int presentationMode = -1;
  bool textoTransp = true;
  TColorIG colorFondo{0xFFFFFFu};
  TColorIG color{0xFFu};
  // Painting
  int drawCircle = 1;
  TColorIG circleColor{0xFF0000u};
  int circleThickness = 1;
  int backgroundMode = 2;
  int textPos = 0;
  float radioDefault = 50.0f;
};

// The values now in force (the defaults without settings).
const TAjustesBaliza& Ajustes();

}  // namespace balizas_ajustes

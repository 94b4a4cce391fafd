#pragma once
// The waypoint's settings by section and key, with the default the program
// gives each; the default also stands when no settings are loaded.

#include <cstdlib>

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

}  // namespace balizas_ajustes

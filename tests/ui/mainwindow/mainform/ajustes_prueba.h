#pragma once
// The window tests' settings: a key the catalogue lacks is made by reading
// it first, as the program does.
#include <gtest/gtest.h>

#include <string>

#include "foundation/text/dstring.h"
#include "model/config/config.h"

inline void PonAjustePrueba(const char* section, const char* key, const char* value) {
  DString previo;
  Config->GetValorStr(section, key, previo, "");
  ASSERT_TRUE(Config->SetValorStr(section, key, value, false));
}

inline std::string LeeAjustePrueba(const char* section, const char* key) {
  DString v;
  return Config->GetValorStr(section, key, v, "") ? v.c_str() : "";
}

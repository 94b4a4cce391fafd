#pragma once
// The window tests' settings: a key the catalogue lacks is made by reading
// it first, as the program does.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/files/nom_fitx.h"
#include "foundation/text/dstring.h"
#include "model/config/config.h"
#include "tests/temp_folder.h"
#include "tests/ui/mainwindow/mainform/ajustes_ventana.h"

inline void PonAjustePrueba(const char* section, const char* key, const char* value) {
  ASSERT_TRUE(Config->PonValorStr(section, key, value, false));
}

inline std::string LeeAjustePrueba(const char* section, const char* key) {
  DString v;
  return Config->GetValorStr(section, key, v, "") ? v.c_str() : "";
}

// A window test's program, data and documents folders in dir, and fresh
// settings there, installed, for a start without the network.
inline std::unique_ptr<TConfig> AjustesDePrueba(const TempFolder& dir) {
  auto config = AjustesVentana(dir);
  PonAjustePrueba("General", "Start_Offline", "1");
  return config;
}

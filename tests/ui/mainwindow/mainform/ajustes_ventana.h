#pragma once
// A main window's program, data and documents folders in one folder, and
// fresh settings there, installed; shared by the window tests and the
// benchmarks (no test framework here).
#include <memory>

#include "foundation/files/nom_fitx.h"
#include "model/config/config.h"
#include "tests/temp_folder.h"

inline std::unique_ptr<TConfig> AjustesVentana(const TempFolder& dir) {
  TStringNomFitx::Set_this_Path_Exe((dir / "Vornalis").c_str());
  TStringNomFitx::Set_this_Path_de_AppData(dir.path().c_str(), false);
  TStringNomFitx::Set_this_Path_MyDocuments(dir.path().c_str());
  auto config = std::make_unique<TConfig>();
  Config = config.get();
  Config->Init();
  return config;
}

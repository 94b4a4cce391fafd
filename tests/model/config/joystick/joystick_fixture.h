#pragma once
// The joystick configurations over a settings object of their own on
// gps.ini in the test's data folder, with the command labels in the
// language sections; every configuration starts unread.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "foundation/runtime/language/idiomagps.h"
#include "model/config/config.h"
#include "model/config/joystick/configjoystick.h"
#include "platform/folders.h"

namespace joystick_test {

inline std::string RutaIni() { return platform::DataFolder() + "/gps.ini"; }

inline void Texto(TIdiomaSeccion& sec, int n, const char* text) {
  while (sec.Numero() <= n) sec.Anyade_Linea("", "");
  sec.Modifica_Linea(n, text);
}

class JoystickConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(platform::DataFolder());
    std::remove(RutaIni().c_str());
    Texto(IdiomaDefGPS.secVeduzIZU, 163, "(none)");
    for (int n : {2, 3, 42, 43, 44, 45, 46, 47}) Texto(IdiomaDefGPS.sec3D, n, ("3D" + std::to_string(n)).c_str());
    Texto(IdiomaDefGPS.secBalizas, 4, "Waypoint");
    for (int i = 0; i < 4; i++) ConfigsJoystick[i] = TConfigJoystick(i);
    Abre();
  }
  void TearDown() override {
    Config = nullptr;
    config_.reset();
    for (int i = 0; i < 4; i++) ConfigsJoystick[i] = TConfigJoystick(i);
  }
  // A settings object over gps.ini as it is on disk now.
  void Abre() {
    Config = nullptr;
    config_ = std::make_unique<TConfig>();
    Config = config_.get();
    config_->Init();
  }
  // gps.ini holds exactly `text`, read by a new settings object.
  void EscribeIni(const std::string& text) {
    Config = nullptr;
    config_.reset();
    std::ofstream(RutaIni(), std::ios::binary | std::ios::trunc) << text;
    Abre();
  }
  // The text of the key in the store, or "<none>".
  static std::string Guardado(const char* section, const char* key) {
    DString out;
    return Config->GetPrivateProfileString2(out, section, key) ? std::string(out.c_str()) : "<none>";
  }
  std::unique_ptr<TConfig> config_;
};

}  // namespace joystick_test

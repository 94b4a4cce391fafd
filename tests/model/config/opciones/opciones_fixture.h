#pragma once
// The option tests' set-up: the field tests' language file, units and
// registry, and a fresh settings object on its own "gps.ini".

#include <cstdio>
#include <memory>

#include "model/config/config.h"
#include "platform/folders.h"
#include "tests/model/tree/campos_fixture.h"

class OpcionesTest : public CamposTest {
 protected:
  void SetUp() override {
    CamposTest::SetUp();
    std::remove((platform::DataFolder() + "/gps.ini").c_str());
    config_ = std::make_unique<TConfig>();
    Config = config_.get();
    config_->Init();
  }
  void TearDown() override {
    Config = nullptr;
    config_.reset();
    CamposTest::TearDown();
  }
  // The setting's text as the settings object gives it.
  static std::string Valor(const char* section, const char* key) {
    DString out;
    return Config->GetValorStr(section, key, out, nullptr) ? std::string(out.c_str()) : "<none>";
  }
  // The text written for the key in the store, or "<none>".
  static std::string Guardado(const char* section, const char* key) {
    DString out;
    return Config->GetPrivateProfileString2(out, section, key) ? std::string(out.c_str()) : "<none>";
  }
  std::unique_ptr<TConfig> config_;
};

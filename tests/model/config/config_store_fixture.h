#pragma once
// A settings store on "gps.ini" in a private folder, for the tests of the
// setting types that the settings object holds.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "foundation/runtime/settings/configuracion.h"
#include "foundation/runtime/settings/inimanager.h"
#include "tests/temp_folder.h"

class ConfigStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.ok());
    store_ = std::make_unique<TConfiguracion>((dir_ / "gps.ini").c_str(), 0);
    store_->Init();
  }
  // The file holds exactly `bytes`; the store reads it again.
  void Reload(const std::string& bytes) {
    store_->Flush();
    std::ofstream(dir_ / "gps.ini", std::ios::binary | std::ios::trunc) << bytes;
    store_->Init();
  }
  // The raw text of a key, or "<none>".
  std::string Stored(const char* section, const char* key) {
    DString out;
    return store_->GetPrivateProfileString2(out, section, key) ? std::string(out.c_str()) : "<none>";
  }
  void Store(const char* section, const char* key, const char* text) {
    ASSERT_TRUE(store_->WritePrivateProfileString2(section, key, text));
  }
  // Forgets the changes written so far, so that a test sees only its own.
  void ClearPending() {
    store_->Flush();
    ASSERT_FALSE(Pending());
  }
  bool Pending() { return store_->GetIniManager()->Modificado(); }

  TempFolder dir_;
  std::unique_ptr<TConfiguracion> store_;
};

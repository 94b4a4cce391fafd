#pragma once
// Set-up of the folder-settings tests: each test starts in the home that
// ctest gives the program (tests/isolated_home.sh) with no documents folder,
// no data folder and no gps.ini yet, a program folder of its own below the
// home, and the global Config set to the test's settings object.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "foundation/files/nom_fitx.h"
#include "model/config/config.h"
#include "platform/folders.h"

namespace folder_test {

inline std::string Env(const char* name) {
  const char* v = getenv(name);
  return v ? v : "";
}
inline std::string Home() { return Env("HOME"); }
// No user-dirs.dirs in the test's XDG folder: the documents folder is
// "Documents" below the home, and the program's is "Vornalis" below that.
inline std::string DocsFolder() { return Home() + "/Documents/Vornalis/"; }
inline std::string DataFolder() { return platform::DataFolder(); }
inline std::string ProgramFolder() { return Home() + "/prog"; }

inline bool IsDir(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
inline std::string S(const char* text) { return text ? text : ""; }

inline std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}
inline void WriteText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

// The value of a key in a section of an ini text; "<none>" when absent.
inline std::string IniValue(const std::string& text, const std::string& section, const std::string& key) {
  const std::string bom = "\xEF\xBB\xBF";
  std::istringstream in(text.compare(0, bom.size(), bom) == 0 ? text.substr(bom.size()) : text);
  std::string line, current;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line[0] == '[') {
      current = line.substr(1, line.find(']') - 1);
      continue;
    }
    const auto eq = line.find('=');
    if (current == section && eq != std::string::npos && line.substr(0, eq) == key) return line.substr(eq + 1);
  }
  return "<none>";
}

class FolderHome : public ::testing::Test {
 protected:
  void SetUp() override {
    // Whole folders are removed below: only in the home of isolated_home.sh,
    // whose home and data folders are siblings.
    const std::filesystem::path home(Home()), data(Env("XDG_DATA_HOME"));
    ASSERT_TRUE(!Home().empty() && !data.empty() && home.parent_path() == data.parent_path())
        << "run through ctest, which gives the program a home of its own";
    std::filesystem::remove_all(Home() + "/Documents");
    std::filesystem::remove_all(DataFolder());
    std::filesystem::remove_all(ProgramFolder());
    TStringNomFitx::DeleteGlobals();
    TStringNomFitx::Set_this_Path_Exe((ProgramFolder() + "/Vornalis").c_str());
    Make();
  }
  void TearDown() override {
    Config = nullptr;
    config_.reset();
    TStringNomFitx::DeleteGlobals();
  }

  // Everything again as at the start of a test.
  void Fresh() {
    TearDown();
    SetUp();
  }
  // Writes gps.ini with this text (when given), then starts.
  void Start(const char* gpsIni = nullptr) {
    if (gpsIni) {
      std::filesystem::create_directories(DataFolder());
      WriteText(GpsIni(), gpsIni);
    }
    config_->Init();
  }
  // A later start of the program over the same gps.ini.
  void Restart() {
    Config = nullptr;
    config_.reset();
    Make();
    config_->Init();
  }
  // The text stored in gps.ini, as the next start reads it.
  std::string Stored(const char* section, const char* key) {
    config_->Flush();
    return IniValue(ReadText(GpsIni()), section, key);
  }
  static std::string GpsIni() { return DataFolder() + "/gps.ini"; }
  TConfig& cfg() { return *config_; }

 private:
  void Make() {
    config_ = std::make_unique<TConfig>();
    Config = config_.get();
  }
  std::unique_ptr<TConfig> config_;
};

}  // namespace folder_test

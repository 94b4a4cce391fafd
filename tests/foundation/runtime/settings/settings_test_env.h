#pragma once
// Shared set-up of the settings tests: the data folder is a fresh mkdtemp
// folder (set before first use), each test gets a folder of its own below
// it, and the tick source is a hand-moved counter.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "tests/foundation/runtime/runtime_test_env.h"

namespace settings_test {

using runtime_test::ReadFile;

inline void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

inline bool Exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

inline const std::string kBom = "\xEF\xBB\xBF";

// A folder of its own for each test, and ticks that move only by hand.
class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static int n = 0;
    dir_ = runtime_test::kDataHome + "/t" + std::to_string(++n);
    ::mkdir(dir_.c_str(), 0700);
    ticks_.ms = 100000;
  }
  std::string Path(const char* name) const { return dir_ + "/" + name; }
  // Past the 10-second write pause.
  void Wait11s() { ticks_.ms += 11000; }

  std::string dir_;
  runtime_test::ManualTicks ticks_;
};

}  // namespace settings_test

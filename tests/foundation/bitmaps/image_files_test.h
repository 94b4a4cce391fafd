#pragma once
// What the tests of the image file readers share: a private folder for the
// files they write, and readable names for table-driven cases.

#include <stdlib.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace image_files_test {

using Bytes = std::vector<uint8_t>;

// A folder made for each test and removed with what the test put in it.
class TempFolder : public ::testing::Test {
 protected:
  std::string dir;
  std::vector<std::string> made;
  void SetUp() override {
    std::string pattern = ::testing::TempDir() + "imagesXXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override {
    for (const std::string& p : made) std::remove(p.c_str());
    rmdir(dir.c_str());
  }
  // The path of name in the folder, removed at the end.
  std::string Path(const char* name) {
    made.push_back(dir + "/" + name);
    return made.back();
  }
  std::string Put(const char* name, const Bytes& b) {
    const std::string p = Path(name);
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
    return p;
  }
  static Bytes Get(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
};

// The test name of a case whose `what` describes it.
struct CaseName {
  template <class P>
  std::string operator()(const ::testing::TestParamInfo<P>& info) const {
    std::string n = info.param.what;
    for (char& c : n)
      if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return n;
  }
};

}  // namespace image_files_test

#pragma once
// Shared set-up of the runtime tests: the data folder is a fresh temporary
// folder (never the user's), and the common log lives there.

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "foundation/runtime/logfile.h"
#include "foundation/runtime/tempsclock.h"
#include "foundation/runtime/tickcount.h"
#include "platform/folders.h"

namespace runtime_test {

inline std::string MakeDataHome() {
  char templ[] = "/tmp/vornalis-rt-XXXXXX";
  const char* dir = mkdtemp(templ);
  if (!dir) std::abort();
  setenv("XDG_DATA_HOME", dir, 1);
  static std::string folder = dir;
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  });
  return dir;
}

// Set before any test of the program runs.
inline const std::string kDataHome = MakeDataHome();

// The common log, "vornalis.log" in the temporary data folder.
inline TRegistra& CommonLog() {
  static TRegistra* log = new TRegistra("vornalis.log");
  return *log;
}

// Created before any test runs, so no log of a test takes the role.
inline TRegistra& kCommonLog = CommonLog();

// The bound, in milliseconds, of every wait for another thread.
constexpr unsigned kLong = 5000;

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Writes an unstamped marker record to the common log; CommonLogSince gives
// what was written after it.
inline std::string MarkCommonLog() {
  static int n = 0;
  std::string marker = "#mark-" + std::to_string(++n) + "#";
  CommonLog().Reg(marker.c_str(), false);
  return marker;
}

// The records after the marker; when the log was rotated meanwhile, the
// ".OLD" part and the new file (without its BOM and blank) joined.
inline std::string CommonLogSince(const std::string& marker) {
  std::string name = CommonLog().GetNomFitx();
  std::string all = ReadFile(name);
  auto at = all.rfind(marker);
  if (at != std::string::npos) return all.substr(at + marker.size());
  std::string old = ReadFile(name.substr(0, name.rfind('.')) + ".OLD");
  at = old.rfind(marker);
  if (at == std::string::npos) return std::string();
  const std::string fresh = "\xEF\xBB\xBF ";
  if (all.compare(0, fresh.size(), fresh) == 0) all.erase(0, fresh.size());
  return old.substr(at + marker.size()) + all;
}

// A UTC clock a test sets by hand; installed for the life of the object.
struct ManualClock : TClockSource {
  double secs;
  explicit ManualClock(double s) : secs(s) { SetClockSource(this); }
  ~ManualClock() override { SetClockSource(nullptr); }
  double NowUtcSecs() const override { return secs; }
};

// A tick counter a test moves by hand; installed for the life of the object.
struct ManualTicks : TTickSource {
  double ms = 0;
  ManualTicks() { SetTickSource(this); }
  ~ManualTicks() override { SetTickSource(nullptr); }
  double NowMs() const override { return ms; }
};

// Replaces each record head "yyyy-mm-dd hh:mm:ss  [pid:N, thid:N] " by
// "<H>" and each other date and time by "<T>", so that logs compare exactly.
inline std::string MaskHeads(const std::string& s) {
  auto digits = [&](size_t at, size_t n) {
    if (at + n > s.size()) return false;
    for (size_t k = 0; k < n; ++k)
      if (s[at + k] < '0' || s[at + k] > '9') return false;
    return true;
  };
  auto number = [&](size_t at) {
    size_t e = at;
    while (e < s.size() && s[e] >= '0' && s[e] <= '9') ++e;
    return e - at;
  };
  auto lit = [&](size_t at, const char* t) { return s.compare(at, std::char_traits<char>::length(t), t) == 0; };
  std::string out;
  for (size_t i = 0; i < s.size();) {
    bool stamp = digits(i, 4) && lit(i + 4, "-") && digits(i + 5, 2) && lit(i + 7, "-") && digits(i + 8, 2) &&
                 lit(i + 10, " ") && digits(i + 11, 2) && lit(i + 13, ":") && digits(i + 14, 2) &&
                 lit(i + 16, ":") && digits(i + 17, 2);
    if (!stamp) {
      out += s[i++];
      continue;
    }
    size_t j = i + 19;
    if (lit(j, "  [pid:")) {
      size_t p = number(j + 7);
      size_t k = j + 7 + p;
      if (p > 0 && lit(k, ", thid:")) {
        size_t t = number(k + 7);
        if (t > 0 && lit(k + 7 + t, "] ")) {
          out += "<H>";
          i = k + 7 + t + 2;
          continue;
        }
      }
    }
    out += "<T>";
    i = j;
  }
  return out;
}

}  // namespace runtime_test

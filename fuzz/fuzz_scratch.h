#pragma once
// What the fuzz targets of this folder share: a log sink that drops every
// line (a reader's complaints would bury the sanitizer's report), and a
// private folder for the readers that only take a file name.

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "foundation/text/textlog.h"

namespace fuzz {

inline void Quiet() {
  static const bool done = [] {
    SetTextLogSink([](TextLogRoute, int, const char*, int) {});
    return true;
  }();
  (void)done;
}

// A folder of this process under $TMPDIR (or /tmp), made on first use and
// removed with what it holds at exit. Never freed: the exit handler needs it
// after static destructors may have run. A target that writes files is
// silenced too.
inline const std::string& ScratchFolder() {
  static const std::string* folder = [] {
    Quiet();
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/vornalis-fuzz-XXXXXX";
    if (!mkdtemp(pattern.data())) std::abort();
    auto* f = new std::string(pattern);
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(ScratchFolder(), ec);
    });
    return f;
  }();
  return *folder;
}

// The path of `name` in the scratch folder.
inline std::string ScratchPath(const char* name) { return ScratchFolder() + "/" + name; }

// Writes the bytes to `name` in the scratch folder (replacing what the last
// run left) and returns its path.
inline std::string ScratchFile(const char* name, const uint8_t* data, size_t size) {
  const std::string path = ScratchPath(name);
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    // Something outside may clean the temporary folder: make it again.
    std::error_code ec;
    std::filesystem::create_directories(ScratchFolder(), ec);
    f = std::fopen(path.c_str(), "wb");
  }
  if (!f) {
    std::perror(path.c_str());
    std::abort();
  }
  if (size && std::fwrite(data, 1, size, f) != size) std::abort();
  if (std::fclose(f) != 0) std::abort();
  return path;
}

}  // namespace fuzz

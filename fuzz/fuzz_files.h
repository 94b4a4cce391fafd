#pragma once
// Shared by the fuzz targets whose reader takes only a file name: one
// private folder per process under $TMPDIR (or /tmp), removed at exit, and
// the input written to a file in it. Also silences the text layer's log
// lines, which would otherwise flood standard error.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "foundation/text/textlog.h"

namespace fuzz_files {

inline void Quiet(TextLogRoute, int, const char*, int) {}

// The folder, made on first use.
inline const std::string& Folder() {
  static const std::string folder = [] {
    SetTextLogSink(&Quiet);
    const char* base = std::getenv("TMPDIR");
    std::string templ = std::string(base && *base ? base : "/tmp") + "/vornalis-fuzz-XXXXXX";
    if (!mkdtemp(templ.data())) std::abort();
    static std::string made = templ;
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(made, ec);
    });
    return templ;
  }();
  return folder;
}

// The path of `name` in the folder.
inline std::string Path(const char* name) { return Folder() + "/" + name; }

// Writes the bytes to `name` in the folder (replacing it); its path.
inline std::string Write(const char* name, const uint8_t* data, size_t size) {
  const std::string path = Path(name);
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    // Something outside may clean the temporary folder: make it again.
    std::error_code ec;
    std::filesystem::create_directories(Folder(), ec);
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

}  // namespace fuzz_files

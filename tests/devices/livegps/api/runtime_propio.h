#pragma once
// XDG_RUNTIME_DIR pointed at a private folder of the test while it lives,
// so that the command server's sockets are the test's own.

#include <stdlib.h>

#include <string>

#include "tests/temp_folder.h"

class RuntimePropio {
 public:
  RuntimePropio() {
    const char* old = std::getenv("XDG_RUNTIME_DIR");
    had_ = old != nullptr;
    old_ = old ? old : "";
    ::setenv("XDG_RUNTIME_DIR", folder.path().c_str(), 1);
  }
  ~RuntimePropio() {
    if (had_)
      ::setenv("XDG_RUNTIME_DIR", old_.c_str(), 1);
    else
      ::unsetenv("XDG_RUNTIME_DIR");
  }
  RuntimePropio(const RuntimePropio&) = delete;
  RuntimePropio& operator=(const RuntimePropio&) = delete;

  TempFolder folder;

 private:
  bool had_ = false;
  std::string old_;
};

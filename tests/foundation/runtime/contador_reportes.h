#pragma once
// Counts the reports of one code that reach the display stage while it
// lives; the display is taken for that time and left empty afterwards.

#include "foundation/runtime/callbackwarnings.h"

class ContadorReportes {
 public:
  explicit ContadorReportes(int code) {
    code_ = code;
    n_ = 0;
    GetCallbackWarningsVornalis().SetDisplay(
        [](void*, void*, int c, const char*, int) {
          if (c == code_) ++n_;
        },
        nullptr, nullptr);
  }
  ~ContadorReportes() { GetCallbackWarningsVornalis().SetDisplay(nullptr, nullptr, nullptr); }
  ContadorReportes(const ContadorReportes&) = delete;
  ContadorReportes& operator=(const ContadorReportes&) = delete;
  int n() const { return n_; }

 private:
  static inline int code_ = 0;
  static inline int n_ = 0;
};

#pragma once
// Collects every report that reaches the display stage while it lives; the
// display is taken for that time and left empty afterwards.

#include <string>
#include <utility>
#include <vector>

#include "foundation/runtime/callbackwarnings.h"

class Reports {
 public:
  std::vector<std::pair<int, std::string>> got;
  Reports() { GetCallbackWarningsVornalis().SetDisplay(&Take, this, nullptr); }
  ~Reports() { GetCallbackWarningsVornalis().SetDisplay(nullptr, nullptr, nullptr); }
  Reports(const Reports&) = delete;
  Reports& operator=(const Reports&) = delete;
  std::vector<std::string> Texts(int code) const {
    std::vector<std::string> out;
    for (const auto& [c, text] : got)
      if (c == code) out.push_back(text);
    return out;
  }

 private:
  static void Take(void* data, void*, int code, const char* text, int) {
    static_cast<Reports*>(data)->got.emplace_back(code, text ? text : "");
  }
};

#pragma once
// Small helpers shared by the codec tests.

#include <random>
#include <string>
#include <vector>

#include "foundation/text/dstring.h"

// Hex text (upper or lower case) to bytes.
inline std::string FromHex(const std::string& hex) {
  std::string out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) out += char(std::stoi(hex.substr(i, 2), nullptr, 16));
  return out;
}

inline std::string ToHex(const std::string& bytes, bool upper = false) {
  const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

inline std::string Str(const DString& s) { return std::string(s.c_str(), size_t(s.strlen())); }

// Texts for round trips: empty, one byte, ASCII, multi-byte UTF-8 and a
// megabyte of printable bytes drawn from the seed.
inline std::vector<std::string> TextTable(unsigned seed) {
  std::string big(1 << 20, ' ');
  std::mt19937 gen(seed);
  for (auto& ch : big) ch = char(' ' + gen() % 95);
  return {"", "x", "0123456789abcdef", "Camí de Sant Jaume — 北京 🚗", big};
}

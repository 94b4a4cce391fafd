#include "foundation/text/numparse64.h"

#include <cstring>

bool isdigit2(char c) { return c >= '0' && c <= '9'; }

int hexCharToInt(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

int64_t atoi64(const char* s) {
  if (!s) return 0;
  bool negative = false;
  if (*s == '-') {
    negative = true;
    ++s;
  }
  // Short runs are read as the 32-bit conversion reads them (white space
  // and a sign of its own accepted); the same skip is applied to long runs,
  // which are read exactly (leading part * 10^8 + last 8 digits up to 17
  // digits) and saturate instead of overflowing.
  while (*s == ' ' || (*s >= '\t' && *s <= '\r')) ++s;
  bool inner = false;
  if (*s == '-' || *s == '+') inner = *s++ == '-';
  int digits = 0;
  while (isdigit2(s[digits])) ++digits;
  if (digits >= 40) return 0;
  uint64_t u = 0;
  for (int i = 0; i < digits; ++i) {
    const uint64_t d = static_cast<uint64_t>(s[i] - '0');
    if (u > (static_cast<uint64_t>(INT64_MAX) - d) / 10) {
      u = static_cast<uint64_t>(INT64_MAX);
      break;
    }
    u = u * 10 + d;
  }
  int64_t v = static_cast<int64_t>(u);
  if (inner) v = -v;
  return negative ? -v : v;
}

uint32_t hexatoi(const char* s) {
  uint32_t v = 0;
  if (!s) return 0;
  for (int d; (d = hexCharToInt(*s)) >= 0; ++s) v = v * 16 + static_cast<uint32_t>(d);
  return v;
}

uint64_t hexatoi64(const char* s) {
  if (!s) return 0;
  const size_t n = std::strlen(s);
  if (n <= 8) return hexatoi(s);
  uint64_t lead = 0;
  for (size_t i = 0; i < n - 8; ++i) {
    const int d = hexCharToInt(s[i]);
    if (d < 0) break;
    lead = lead * 16 + static_cast<uint64_t>(d);
  }
  return (lead << 32) + hexatoi(s + n - 8);
}

void TNodoArbolBinarioBusquedaP::Desvincula_Hijo(TNodoArbolBinarioBusquedaP* child) {
  if (!child) return;
  if (lesser == child) lesser = nullptr;
  if (greater == child) greater = nullptr;
}

#pragma once
// Helpers shared by the codec sources; not part of their interface.

#include <cstring>

#include "foundation/text/dstring.h"

namespace codecs_detail {

// The value of a hexadecimal digit of either case; -1 for any other byte.
inline int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Writes n bytes into out and a terminating zero; as a text, out then ends
// at its first zero byte.
inline void SetBytes(DString& out, const void* bytes, int n) {
  char* w = out.pchar(n, true);
  if (n > 0) std::memmove(w, bytes, size_t(n));
}

}  // namespace codecs_detail

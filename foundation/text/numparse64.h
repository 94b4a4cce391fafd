#pragma once
// 64-bit integers read from C strings, and the node of the binary search
// tree of item pointers (they share one unit).
#include <cstdint>

// '0' to '9' only.
bool isdigit2(char c);
// '0'-'9' give 0-9, 'a'-'f' and 'A'-'F' give 10-15, anything else -1.
int hexCharToInt(char c);

// Signed decimal value; 0 for null. Up to 8 digits the text is read as the
// 32-bit conversion does (leading white space and its own sign accepted);
// longer runs are read exactly and saturate at the 64-bit range; 40 digits
// or more give 0.
int64_t atoi64(const char* s);
// Hex digits at the start of s (no "0x" prefix: "0x1F" gives 0); wraps at
// 32 bits. s must not be null (null gives 0).
uint32_t hexatoi(const char* s);
// Hex text of at most 16 digits; 0 for null. Longer texts keep the last
// 16 digits' worth of value; characters that are not hex digits end the
// leading part, and the last 8 characters are read by hexatoi.
uint64_t hexatoi64(const char* s);

// A node of the binary search tree of item pointers: items that compare
// less than this node's item go to `lesser`, all others to `greater`.
class TNodoArbolBinarioBusquedaP {
 public:
  void* item = nullptr;
  TNodoArbolBinarioBusquedaP* lesser = nullptr;
  TNodoArbolBinarioBusquedaP* greater = nullptr;
  TNodoArbolBinarioBusquedaP* parent = nullptr;

  // Clears whichever of the two links points to child; the child is not
  // touched. Nothing for null.
  void Desvincula_Hijo(TNodoArbolBinarioBusquedaP* child);
};

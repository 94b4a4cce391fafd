#pragma once
// The heap block behind a DString, shared by the string and by the pooled
// buffer cache. Not for use outside foundation/text.
#include <cstdint>

namespace dstring_block {

struct Header {
  int32_t capacity;       // bytes of the text area
  uint16_t codepage;      // tag of the text
  uint8_t precision;      // decimals of appended floating-point values
  uint8_t localeDecimal;  // bit 0: the locale decimal symbol replaces "."; kPooled
};
// Set in localeDecimal for a block taken from a textpool::Pool.
constexpr uint8_t kPooled = 0x80;
static_assert(sizeof(Header) == 8, "the header is part of the memory contract");

constexpr int kHeaderSize = 8;
// The largest need whose triple fits a signed 32-bit value.
constexpr int64_t kMaxNeed = INT32_MAX / 3;

inline Header* Hdr(char* text) { return reinterpret_cast<Header*>(text - kHeaderSize); }

// A block of `capacity` text bytes with a default header and an empty text;
// returns the text pointer.
char* New(int64_t capacity);
// Frees the block of a text pointer, pooled or not; nothing for null.
void Free(char* text);

}  // namespace dstring_block

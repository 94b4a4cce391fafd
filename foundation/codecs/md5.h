#pragma once
// MD5 (RFC 1321). The streaming context keeps the state in the caller's own
// record, so it is computed here; whole blocks go through libcrypto.

#include <cstdint>

struct MD5Context {
  uint32_t buf[4];    // state words A, B, C, D
  uint32_t bytes[2];  // byte count, low word first
  uint32_t in[16];    // block buffer (64 bytes)
};

// Standard initial state, zero count.
void MD5Init_(MD5Context* ctx);
// Adds length bytes; any length, any number of calls.
void MD5Update_(MD5Context* ctx, const unsigned char* data, unsigned length);
// Pads, writes the 16-byte digest and zeroes the whole context (initialise
// again before reuse).
void MD5Final_(unsigned char* digest, MD5Context* ctx);
// Reads n words stored as little-endian bytes, in place (nothing to do on a
// little-endian machine).
void byteSwap_(unsigned* words, unsigned n);

// Digest of length bytes of data, or of the text up to its terminating zero
// when length is negative. Writes the 16 digest bytes and one zero byte:
// out must hold 17 bytes.
void MD5_String(const char* data, int length, char* out);

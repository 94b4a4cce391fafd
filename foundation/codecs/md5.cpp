#include "foundation/codecs/md5.h"

#include <openssl/evp.h>

#include <cstring>

#include "platform/bytes.h"

namespace {

inline uint32_t Rotl(uint32_t x, int s) { return (x << s) | (x >> (32 - s)); }

// The compression function of RFC 1321, section 3.4.
void Transform(uint32_t buf[4], const uint32_t in[16]) {
  static const uint32_t kT[64] = {
      0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
      0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
      0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
      0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
      0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
      0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
      0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
      0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};
  static const int kS[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};
  uint32_t a = buf[0], b = buf[1], c = buf[2], d = buf[3];
  for (int i = 0; i < 64; ++i) {
    uint32_t f;
    int g;
    switch (i >> 4) {
      case 0: f = (b & c) | (~b & d); g = i; break;
      case 1: f = (d & b) | (~d & c); g = (5 * i + 1) & 15; break;
      case 2: f = b ^ c ^ d; g = (3 * i + 5) & 15; break;
      default: f = c ^ (b | ~d); g = (7 * i) & 15; break;
    }
    const uint32_t t = d;
    d = c;
    c = b;
    b = b + Rotl(a + f + kT[i] + in[g], kS[i >> 4][i & 3]);
    a = t;
  }
  buf[0] += a;
  buf[1] += b;
  buf[2] += c;
  buf[3] += d;
}

}  // namespace

void byteSwap_(unsigned* words, unsigned n) {
  unsigned char* p = reinterpret_cast<unsigned char*>(words);
  for (unsigned i = 0; i < n; ++i, p += 4)
    words[i] = platform::LoadLE32(p);
}

void MD5Init_(MD5Context* ctx) {
  ctx->buf[0] = 0x67452301;
  ctx->buf[1] = 0xefcdab89;
  ctx->buf[2] = 0x98badcfe;
  ctx->buf[3] = 0x10325476;
  ctx->bytes[0] = ctx->bytes[1] = 0;
}

void MD5Update_(MD5Context* ctx, const unsigned char* data, unsigned length) {
  if (length == 0) return;
  const uint32_t used = ctx->bytes[0] & 0x3f;
  const uint32_t low = ctx->bytes[0];
  ctx->bytes[0] = low + length;
  if (ctx->bytes[0] < low) ctx->bytes[1]++;  // carry into the high word
  unsigned char* block = reinterpret_cast<unsigned char*>(ctx->in);
  uint32_t room = 64 - used;
  if (length < room) {
    std::memcpy(block + used, data, length);
    return;
  }
  std::memcpy(block + used, data, room);
  byteSwap_(ctx->in, 16);
  Transform(ctx->buf, ctx->in);
  data += room;
  length -= room;
  while (length >= 64) {
    std::memcpy(block, data, 64);
    byteSwap_(ctx->in, 16);
    Transform(ctx->buf, ctx->in);
    data += 64;
    length -= 64;
  }
  std::memcpy(block, data, length);
}

void MD5Final_(unsigned char* digest, MD5Context* ctx) {
  unsigned used = ctx->bytes[0] & 0x3f;
  unsigned char* block = reinterpret_cast<unsigned char*>(ctx->in);
  block[used++] = 0x80;
  if (used > 56) {
    std::memset(block + used, 0, 64 - used);
    byteSwap_(ctx->in, 16);
    Transform(ctx->buf, ctx->in);
    used = 0;
  }
  std::memset(block + used, 0, 56 - used);
  byteSwap_(ctx->in, 14);
  // Length in bits, as a 64-bit little-endian number.
  ctx->in[14] = ctx->bytes[0] << 3;
  ctx->in[15] = (ctx->bytes[1] << 3) | (ctx->bytes[0] >> 29);
  Transform(ctx->buf, ctx->in);
  for (int i = 0; i < 4; ++i) platform::StoreLE32(digest + 4 * i, ctx->buf[i]);
  std::memset(ctx, 0, sizeof *ctx);
}

void MD5_String(const char* data, int length, char* out) {
  const size_t n = length < 0 ? (data ? std::strlen(data) : 0) : size_t(length);
  unsigned int len = 16;
  static const unsigned char kNothing = 0;
  if (!EVP_Digest(n ? static_cast<const void*>(data) : &kNothing, n, reinterpret_cast<unsigned char*>(out), &len,
                  EVP_md5(), nullptr)) {
    // libcrypto refused (no provider): the own computation gives the same.
    MD5Context ctx;
    MD5Init_(&ctx);
    MD5Update_(&ctx, reinterpret_cast<const unsigned char*>(data), unsigned(n));
    MD5Final_(reinterpret_cast<unsigned char*>(out), &ctx);
  }
  out[16] = 0;
}

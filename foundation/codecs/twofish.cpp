#include "foundation/codecs/twofish.h"

#include <algorithm>
#include <cstring>

#include "foundation/codecs/md5.h"
#include "platform/bytes.h"

namespace {

inline uint32_t Rol(uint32_t x, unsigned n) { return (x << (n & 31)) | (x >> ((32 - n) & 31)); }
inline uint32_t Ror(uint32_t x, unsigned n) { return (x >> (n & 31)) | (x << ((32 - n) & 31)); }

using platform::LoadLE32;
using platform::StoreLE32;

// ---- Twofish fixed tables (paper, sections 4.3.5 and 4.2) ----

struct QTables {
  uint8_t q[2][256];
  constexpr QTables() : q{} {
    // The 4-bit permutations t0..t3 that build q0 and q1.
    constexpr uint8_t t[2][4][16] = {
        {{0x8, 0x1, 0x7, 0xD, 0x6, 0xF, 0x3, 0x2, 0x0, 0xB, 0x5, 0x9, 0xE, 0xC, 0xA, 0x4},
         {0xE, 0xC, 0xB, 0x8, 0x1, 0x2, 0x3, 0x5, 0xF, 0x4, 0xA, 0x6, 0x7, 0x0, 0x9, 0xD},
         {0xB, 0xA, 0x5, 0xE, 0x6, 0xD, 0x9, 0x0, 0xC, 0x8, 0xF, 0x3, 0x2, 0x4, 0x7, 0x1},
         {0xD, 0x7, 0xF, 0x4, 0x1, 0x2, 0x6, 0xE, 0x9, 0xB, 0x3, 0x0, 0x8, 0x5, 0xC, 0xA}},
        {{0x2, 0x8, 0xB, 0xD, 0xF, 0x7, 0x6, 0xE, 0x3, 0x1, 0x9, 0x4, 0x0, 0xA, 0xC, 0x5},
         {0x1, 0xE, 0x2, 0xB, 0x4, 0xC, 0x3, 0x7, 0x6, 0xD, 0xA, 0x5, 0xF, 0x9, 0x0, 0x8},
         {0x4, 0xC, 0x7, 0x5, 0x1, 0x6, 0x9, 0xA, 0x0, 0xE, 0xD, 0x8, 0x2, 0xB, 0x3, 0xF},
         {0xB, 0x9, 0x5, 0x1, 0xC, 0x3, 0xD, 0xE, 0x6, 0x4, 0x7, 0xF, 0x2, 0x0, 0x8, 0xA}}};
    auto ror4 = [](unsigned x) { return ((x >> 1) | (x << 3)) & 0xF; };
    for (int n = 0; n < 2; ++n)
      for (unsigned x = 0; x < 256; ++x) {
        unsigned a = x >> 4, b = x & 0xF;
        unsigned a1 = a ^ b, b1 = a ^ ror4(b) ^ ((8 * a) & 0xF);
        unsigned a2 = t[n][0][a1], b2 = t[n][1][b1];
        unsigned a3 = a2 ^ b2, b3 = a2 ^ ror4(b2) ^ ((8 * a2) & 0xF);
        q[n][x] = uint8_t((t[n][3][b3] << 4) | t[n][2][a3]);
      }
  }
};
constexpr QTables kQ;
inline uint8_t Q0(unsigned x) { return kQ.q[0][x & 0xFF]; }
inline uint8_t Q1(unsigned x) { return kQ.q[1][x & 0xFF]; }

// Multiplication in GF(2^8) modulo the given primitive polynomial.
constexpr uint8_t GfMul(unsigned a, unsigned b, unsigned poly) {
  unsigned r = 0;
  while (b) {
    if (b & 1) r ^= a;
    a <<= 1;
    if (a & 0x100) a ^= poly;
    b >>= 1;
  }
  return uint8_t(r);
}

constexpr unsigned kMdsPoly = 0x169;  // x^8 + x^6 + x^5 + x^3 + 1
constexpr unsigned kRsPoly = 0x14D;   // x^8 + x^6 + x^3 + x^2 + 1
constexpr uint8_t kMds[4][4] = {
    {0x01, 0xEF, 0x5B, 0x5B}, {0x5B, 0xEF, 0xEF, 0x01}, {0xEF, 0x5B, 0x01, 0xEF}, {0xEF, 0x01, 0xEF, 0x5B}};
constexpr uint8_t kRs[4][8] = {{0x01, 0xA4, 0x55, 0x87, 0x5A, 0x58, 0xDB, 0x9E},
                               {0xA4, 0x56, 0x82, 0xF3, 0x1E, 0xC6, 0x68, 0xE5},
                               {0x02, 0xA1, 0xFC, 0xC1, 0x47, 0xAE, 0x3D, 0x19},
                               {0xA4, 0x55, 0x87, 0x5A, 0x58, 0xDB, 0x9E, 0x03}};

// The MDS column j applied to byte y, as a little-endian word.
inline uint32_t MdsColumn(int j, uint8_t y) {
  uint32_t w = 0;
  for (int i = 0; i < 4; ++i) w |= uint32_t(GfMul(kMds[i][j], y, kMdsPoly)) << (8 * i);
  return w;
}

// The q-box chain of function h for byte position j, keyed by the k words
// of L (L[0] applied last).
inline uint8_t HByte(int j, uint8_t y, const uint32_t* L, int k) {
  auto l = [&](int i) { return uint8_t(L[i] >> (8 * j)); };
  switch (j) {
    case 0:
      if (k == 4) y = Q1(y) ^ l(3);
      if (k >= 3) y = Q1(y) ^ l(2);
      return Q1(Q0(Q0(y) ^ l(1)) ^ l(0));
    case 1:
      if (k == 4) y = Q0(y) ^ l(3);
      if (k >= 3) y = Q1(y) ^ l(2);
      return Q0(Q0(Q1(y) ^ l(1)) ^ l(0));
    case 2:
      if (k == 4) y = Q0(y) ^ l(3);
      if (k >= 3) y = Q0(y) ^ l(2);
      return Q1(Q1(Q0(y) ^ l(1)) ^ l(0));
    default:
      if (k == 4) y = Q1(y) ^ l(3);
      if (k >= 3) y = Q0(y) ^ l(2);
      return Q0(Q1(Q1(y) ^ l(1)) ^ l(0));
  }
}

uint32_t H(uint32_t x, const uint32_t* L, int k) {
  uint32_t z = 0;
  for (int j = 0; j < 4; ++j) z ^= MdsColumn(j, HByte(j, uint8_t(x >> (8 * j)), L, k));
  return z;
}

}  // namespace

// ---- TCryptTwoFish ----

void TCryptTwoFish::SetKeyBytes(const uint8_t* key, int bytes) {
  const int k = bytes / 8;  // 2, 3 or 4 64-bit words
  uint32_t me[4], mo[4], s[4];
  for (int i = 0; i < k; ++i) {
    me[i] = LoadLE32(key + 8 * i);
    mo[i] = LoadLE32(key + 8 * i + 4);
    // S_i = RS · (m_8i .. m_8i+7); the S list runs in reverse order.
    uint32_t w = 0;
    for (int r = 0; r < 4; ++r) {
      uint8_t acc = 0;
      for (int c = 0; c < 8; ++c) acc ^= GfMul(kRs[r][c], key[8 * i + c], kRsPoly);
      w |= uint32_t(acc) << (8 * r);
    }
    s[k - 1 - i] = w;
  }
  const uint32_t rho = 0x01010101;
  for (uint32_t i = 0; i < 20; ++i) {
    const uint32_t a = H(2 * i * rho, me, k);
    const uint32_t b = Rol(H((2 * i + 1) * rho, mo, k), 8);
    subkeys_[2 * i] = a + b;
    subkeys_[2 * i + 1] = Rol(a + 2 * b, 9);
  }
  // Full keying: fold the key-dependent q chain and the MDS matrix into
  // four tables, so g is four look-ups.
  for (int j = 0; j < 4; ++j)
    for (unsigned x = 0; x < 256; ++x) sbox_[j][x] = MdsColumn(j, HByte(j, uint8_t(x), s, k));
}

TCryptTwoFish::TCryptTwoFish(const char* key, int keyLength, const char* vector) {
  if (!key) keyLength = 0;
  keyLength_ = std::clamp(keyLength, 0, 255);
  uint8_t k[32] = {};
  std::memcpy(k, key ? key : "", size_t(std::min(keyLength_, 32)));
  SetKeyBytes(k, 32);
  if (vector) {
    std::memcpy(vector_, vector, 16);
  } else {
    char digest[17];
    MD5_String(key ? key : "", keyLength_, digest);
    std::memcpy(vector_, digest, 16);
  }
}

void TCryptTwoFish::EncryptBlock(const uint8_t in[16], uint8_t out[16]) const {
  auto g = [this](uint32_t x) {
    return sbox_[0][x & 0xFF] ^ sbox_[1][(x >> 8) & 0xFF] ^ sbox_[2][(x >> 16) & 0xFF] ^ sbox_[3][x >> 24];
  };
  uint32_t r0 = LoadLE32(in) ^ subkeys_[0], r1 = LoadLE32(in + 4) ^ subkeys_[1];
  uint32_t r2 = LoadLE32(in + 8) ^ subkeys_[2], r3 = LoadLE32(in + 12) ^ subkeys_[3];
  for (int r = 0; r < 16; r += 2) {
    // Two rounds per pass, the halves swapping roles instead of places.
    uint32_t t0 = g(r0), t1 = g(Rol(r1, 8));
    r2 = Ror(r2 ^ (t0 + t1 + subkeys_[2 * r + 8]), 1);
    r3 = Rol(r3, 1) ^ (t0 + 2 * t1 + subkeys_[2 * r + 9]);
    t0 = g(r2);
    t1 = g(Rol(r3, 8));
    r0 = Ror(r0 ^ (t0 + t1 + subkeys_[2 * r + 10]), 1);
    r1 = Rol(r1, 1) ^ (t0 + 2 * t1 + subkeys_[2 * r + 11]);
  }
  StoreLE32(out, r2 ^ subkeys_[4]);
  StoreLE32(out + 4, r3 ^ subkeys_[5]);
  StoreLE32(out + 8, r0 ^ subkeys_[6]);
  StoreLE32(out + 12, r1 ^ subkeys_[7]);
}

void TCryptTwoFish::DecryptBlock(const uint8_t in[16], uint8_t out[16]) const {
  auto g = [this](uint32_t x) {
    return sbox_[0][x & 0xFF] ^ sbox_[1][(x >> 8) & 0xFF] ^ sbox_[2][(x >> 16) & 0xFF] ^ sbox_[3][x >> 24];
  };
  uint32_t r2 = LoadLE32(in) ^ subkeys_[4], r3 = LoadLE32(in + 4) ^ subkeys_[5];
  uint32_t r0 = LoadLE32(in + 8) ^ subkeys_[6], r1 = LoadLE32(in + 12) ^ subkeys_[7];
  for (int r = 14; r >= 0; r -= 2) {
    uint32_t t0 = g(r2), t1 = g(Rol(r3, 8));
    r0 = Rol(r0, 1) ^ (t0 + t1 + subkeys_[2 * r + 10]);
    r1 = Ror(r1 ^ (t0 + 2 * t1 + subkeys_[2 * r + 11]), 1);
    t0 = g(r0);
    t1 = g(Rol(r1, 8));
    r2 = Rol(r2, 1) ^ (t0 + t1 + subkeys_[2 * r + 8]);
    r3 = Ror(r3 ^ (t0 + 2 * t1 + subkeys_[2 * r + 9]), 1);
  }
  StoreLE32(out, r0 ^ subkeys_[0]);
  StoreLE32(out + 4, r1 ^ subkeys_[1]);
  StoreLE32(out + 8, r2 ^ subkeys_[2]);
  StoreLE32(out + 12, r3 ^ subkeys_[3]);
}

bool TCryptTwoFish::EncriptaB(void* buffer, int length) {
  if (length < 0 || length % 16 != 0 || keyLength_ == 0) return false;
  uint8_t* p = static_cast<uint8_t*>(buffer);
  const uint8_t* prev = vector_;
  for (int off = 0; off < length; off += 16, p += 16) {
    uint8_t block[16];
    for (int i = 0; i < 16; ++i) block[i] = p[i] ^ prev[i];
    EncryptBlock(block, p);
    prev = p;
  }
  return true;
}

bool TCryptTwoFish::DesencriptaB(void* buffer, int length) {
  if (length < 0 || length % 16 != 0) return false;
  uint8_t* p = static_cast<uint8_t*>(buffer);
  uint8_t prev[16], cipher[16];
  std::memcpy(prev, vector_, 16);
  for (int off = 0; off < length; off += 16, p += 16) {
    std::memcpy(cipher, p, 16);
    DecryptBlock(cipher, p);
    for (int i = 0; i < 16; ++i) p[i] ^= prev[i];
    std::memcpy(prev, cipher, 16);
  }
  return true;
}

// ---- TCryptRC5 ----

namespace {
constexpr uint32_t kRc5P = 0xB7E15163;  // Odd((e - 2) * 2^32)
constexpr uint32_t kRc5Q = 0x9E3779B9;  // Odd((phi - 1) * 2^32)
}  // namespace

TCryptRC5::TCryptRC5(const char* key, int keyLength, const char* vector, int rounds) {
  if (!key) keyLength = 0;
  keyLength_ = std::clamp(keyLength, 0, 255);
  rounds_ = std::clamp(rounds, 0, 255);
  std::memset(vector_, 0, sizeof vector_);
  if (vector) {
    std::memcpy(vector_, vector, 8);
  } else {
    char digest[17];
    MD5_String(key ? key : "", keyLength_, digest);
    std::memcpy(vector_, digest, 8);
  }
  // RC5-32 key expansion, except that L always has at least 4 words (the
  // same as the published schedule for keys of 13 bytes or more).
  const int c = std::max((keyLength_ + 3) / 4, 4);
  uint32_t L[64] = {};
  for (int i = keyLength_ - 1; i >= 0; --i) L[i / 4] = (L[i / 4] << 8) + uint8_t(key[i]);
  sizeS_ = 2 * rounds_ + 2;
  S_ = new uint32_t[size_t(sizeS_)];
  S_[0] = kRc5P;
  for (int i = 1; i < sizeS_; ++i) S_[i] = S_[i - 1] + kRc5Q;
  uint32_t a = 0, b = 0;
  for (int s = 0, i = 0, j = 0, n = 3 * std::max(sizeS_, c); s < n; ++s) {
    a = S_[i] = Rol(S_[i] + a + b, 3);
    b = L[j] = Rol(L[j] + a + b, a + b);
    i = (i + 1) % sizeS_;
    j = (j + 1) % c;
  }
}

TCryptRC5::~TCryptRC5() { delete[] S_; }

void TCryptRC5::EncryptBlock(uint32_t& a, uint32_t& b) const {
  uint32_t A = a + S_[0], B = b + S_[1];
  for (int i = 1; i <= rounds_; ++i) {
    A = Rol(A ^ B, B) + S_[2 * i];
    B = Rol(B ^ A, A) + S_[2 * i + 1];
  }
  a = A;
  b = B;
}

void TCryptRC5::DecryptBlock(uint32_t& a, uint32_t& b) const {
  uint32_t A = a, B = b;
  for (int i = rounds_; i >= 1; --i) {
    B = Ror(B - S_[2 * i + 1], A) ^ A;
    A = Ror(A - S_[2 * i], B) ^ B;
  }
  a = A - S_[0];
  b = B - S_[1];
}

bool TCryptRC5::EncriptaB(void* buffer, int length) {
  if (length < 0 || length % 8 != 0 || keyLength_ == 0) return false;
  uint8_t* p = static_cast<uint8_t*>(buffer);
  uint32_t ca = LoadLE32(vector_), cb = LoadLE32(vector_ + 4);
  for (int off = 0; off < length; off += 8, p += 8) {
    ca ^= LoadLE32(p);
    cb ^= LoadLE32(p + 4);
    EncryptBlock(ca, cb);
    StoreLE32(p, ca);
    StoreLE32(p + 4, cb);
  }
  return true;
}

bool TCryptRC5::DesencriptaB(void* buffer, int length) {
  if (length < 0 || length % 8 != 0) return false;
  uint8_t* p = static_cast<uint8_t*>(buffer);
  uint32_t pa = LoadLE32(vector_), pb = LoadLE32(vector_ + 4);
  for (int off = 0; off < length; off += 8, p += 8) {
    const uint32_t ca = LoadLE32(p), cb = LoadLE32(p + 4);
    uint32_t a = ca, b = cb;
    DecryptBlock(a, b);
    StoreLE32(p, a ^ pa);
    StoreLE32(p + 4, b ^ pb);
    pa = ca;
    pb = cb;
  }
  return true;
}

#include "foundation/system/encripta.h"

#include <openssl/rand.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <random>

#include "foundation/text/dstring.h"
#include "platform/bytes.h"

namespace {

constexpr int kGroup = 7;
constexpr int kMaxPadding = 5;
constexpr int kMaxSector = 4 + kGroup + kMaxPadding + 1;
constexpr uint8_t kMask = 0xA7;

// Random bytes from the system's source, taken a block at a time: a text
// needs nine draws per seven bytes.
class RandomBytes {
 public:
  uint8_t Next() {
    if (used_ == sizeof(block_)) Refill();
    return block_[used_++];
  }

 private:
  void Refill() {
    if (RAND_bytes(block_, int(sizeof(block_))) != 1) {
      std::random_device device;
      for (uint8_t& b : block_) b = uint8_t(device());
    }
    used_ = 0;
  }
  uint8_t block_[1024];
  size_t used_ = sizeof(block_);
};

// A number from 0 to n - 1 (n from 1 to 256), every one as likely.
int RandomBelow(int n) {
  thread_local RandomBytes source;
  const int limit = 256 - 256 % n;
  for (;;) {
    const int b = source.Next();
    if (b < limit) return b % n;
  }
}

}  // namespace

int Lee_Carac(const char* data, int& position, int length) {
  if (position < 0 || position >= length) throw "Error en Lee_Carac";
  return uint8_t(data[position++]);
}

void Encripta_Sector(const char* group, DString& out, int& position) {
  int pool[kGroup] = {0, 1, 2, 3, 4, 5, 6};
  int digits[kGroup];
  for (int k = 0, left = kGroup; k < kGroup; ++k, --left) {
    const int at = RandomBelow(left);
    digits[k] = pool[at];
    std::memmove(pool + at, pool + at + 1, size_t(left - at - 1) * sizeof(int));
  }
  const int padding = RandomBelow(kMaxPadding + 1);
  uint32_t code = uint32_t(padding);
  for (int i = kGroup - 1; i >= 0; --i) code = code * 10 + uint32_t(digits[i]);

  uint8_t* p = reinterpret_cast<uint8_t*>(out.pchar(position + kMaxSector)) + position;
  platform::StoreLE32(p, code);
  int n = 4;
  for (int i = 0; i < kGroup; ++i) p[n++] = uint8_t(group[digits[i]]) ^ kMask;
  for (int i = 0; i < padding; ++i) p[n++] = uint8_t(RandomBelow(255));
  unsigned sum = 0;
  for (int i = 0; i < n; ++i) sum += p[i];
  p[n++] = uint8_t(sum);
  position += n;
}

int Encripta(const char* text, DString& out, int& length) {
  const int64_t size = text ? int64_t(std::strlen(text)) : 0;
  const int64_t sectors = (size - 1) / kGroup + 1;
  // One grow for the whole output: DString grows without margin here.
  const int64_t most = 1 + sectors * kMaxSector;
  if (most > INT32_MAX - 2) throw std::bad_alloc();
  out.pchar(int(most));
  out.p()[0] = char(128 + RandomBelow(125));
  int position = 1;
  for (int64_t s = 0; s < sectors; ++s) {
    char group[kGroup] = {};
    const int64_t from = s * kGroup;
    if (from < size) std::memcpy(group, text + from, size_t(std::min<int64_t>(kGroup, size - from)));
    Encripta_Sector(group, out, position);
  }
  out.p()[position] = 0;
  length = position;
  return int(sectors);
}

int Lee_Seccion(const char* data, int& position, int length, DString& out) {
  const int start = position;
  if (position < 0 || int64_t(position) + 4 > length) throw "Error en Lee_DWORD";
  uint32_t code = platform::LoadLE32(data + position);
  position += 4;

  // Unsigned: a damaged code must not give a negative digit.
  unsigned digits[kGroup + 1];
  for (unsigned& d : digits) {
    d = code % 10;
    code /= 10;
  }
  // Repeated digits leave some places unwritten: they read as zero.
  char group[kGroup + 1] = {};
  for (int i = 0; i < kGroup; ++i) {
    const int b = Lee_Carac(data, position, length) ^ kMask;
    if (digits[i] >= unsigned(kGroup)) throw "Error en el vector de permutación";
    group[digits[i]] = char(b);
  }
  out += group;
  for (unsigned i = 0; i < digits[kGroup]; ++i) Lee_Carac(data, position, length);

  unsigned sum = 0;
  for (int i = start; i < position; ++i) sum += uint8_t(data[i]);
  const int checksum = Lee_Carac(data, position, length);
  if (checksum != int(sum & 0xFF)) throw "Error al desecriptar";
  return checksum;
}

int DesenEncripta(const char* data, int length, DString& out) {
  if (!data) return 1;
  int position = 1;
  while (position < length) Lee_Seccion(data, position, length, out);
  return 1;
}

#include "foundation/system/bitvector.h"

#include <cstring>

#include "foundation/text/dstring.h"

void TVectorBits::Alloc(int bits) {
  if (bits == size_) return;
  Deletea();
  if (bits <= 0) return;
  size_ = bits;
  bytes_ = new uint8_t[size_t(GetLenBytes())];
}

void TVectorBits::Clear() {
  if (bytes_) std::memset(bytes_, 0, size_t(GetLenBytes()));
}

void TVectorBits::Deletea() {
  delete[] bytes_;
  bytes_ = nullptr;
  size_ = 0;
}

void TVectorBits::ExportStrHex(DString& out) const {
  const int n = GetLenBytes();
  if (n == 0) {
    out.Vacia();
    return;
  }
  std::memcpy(out.pchar(n, true), bytes_, size_t(n));
  out.PasaHex(n);
}

bool TVectorBits::ImportaStrHex(const DString& hex) {
  const int digits = hex.strlen();
  // SacaHex checks the length only; a stray character would decode to a
  // made-up byte.
  if (digits % 2 != 0 || !hex.ishex()) return false;
  // A bit count is 32-bit: more than 2^28 bytes of text cannot be one.
  if (digits / 2 > INT32_MAX / 8) return false;
  DString raw(hex.c_str());
  int n = 0;
  if (!raw.SacaHex(n)) return false;
  uint8_t* bytes = n > 0 ? new uint8_t[size_t(n)] : nullptr;
  if (n > 0) std::memcpy(bytes, raw.c_str(), size_t(n));
  Deletea();
  bytes_ = bytes;
  size_ = n * 8;
  return true;
}

#pragma once
// TColorIG: a 32-bit colour, red in the low byte, then green, blue and
// alpha. All bits set (0xFFFFFFFF) means no colour. It converts to and from a
// 32-bit integer without any change of bits.

#include <cstdint>

class TColorIG {
 public:
  uint32_t valor = 0;

  static constexpr uint32_t kNull = 0xFFFFFFFFu;

  TColorIG() = default;
  TColorIG(uint32_t c) : valor(c) {}
  TColorIG(int c) : valor(static_cast<uint32_t>(c)) {}
  // The low byte of c0 in bits 0-7, of c1 in bits 8-15, of c2 in bits
  // 16-23; alpha 0.
  TColorIG(int c0, int c1, int c2)
      : valor((uint32_t(c0) & 0xFFu) | (uint32_t(c1) & 0xFFu) << 8 | (uint32_t(c2) & 0xFFu) << 16) {}

  operator uint32_t() const { return valor; }

  int Red() const { return int(valor & 0xFFu); }
  int Green() const { return int(valor >> 8 & 0xFFu); }
  int Blue() const { return int(valor >> 16 & 0xFFu); }
  int Alpha() const { return int(valor >> 24); }
  bool EsNull() const { return valor == kNull; }

  bool operator==(const TColorIG& o) const { return valor == o.valor; }
  bool operator!=(const TColorIG& o) const { return valor != o.valor; }
};

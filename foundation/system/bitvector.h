#pragma once
// TVectorBits: a plain array of bits with a hexadecimal text form. Tiled
// raster maps keep which tiles exist this way: their description file holds
// the bitmap as hexadecimal text, imported once, and painting asks one bit
// per tile.
//
// Bit i is bit i % 8 (least significant first) of byte i / 8.

#include <cstdint>

class DString;

class TVectorBits {
 public:
  TVectorBits() = default;
  ~TVectorBits() { Deletea(); }
  TVectorBits(const TVectorBits&) = delete;
  TVectorBits& operator=(const TVectorBits&) = delete;

  // The same size keeps the bits. Any other size gets new storage whose bits
  // the caller sets (Clear or an import) before reading them.
  void Alloc(int bits);
  void Clear();
  // Frees the storage; size 0.
  void Deletea();
  int Size() const { return size_; }
  // The bytes holding the bits: size / 8 rounded up.
  int GetLenBytes() const { return (size_ + 7) / 8; }
  // i must be below the size.
  bool Get(int i) const { return (bytes_[i >> 3] >> (i & 7)) & 1; }
  bool operator[](int i) const { return Get(i); }

  // out becomes the storage bytes as upper-case hexadecimal, first byte
  // first.
  void ExportStrHex(DString& out) const;
  // Two hexadecimal digits a byte (either case); the vector then holds 8
  // bits a byte. False, the vector unchanged, for an odd number of digits or
  // anything that is not a digit.
  bool ImportaStrHex(const DString& hex);

 private:
  int32_t size_ = 0;
  uint8_t* bytes_ = nullptr;
};

#pragma once
// Fixed-width fields in byte strings: the one place for byte order.
//
// ByteReader is a bounded cursor for data from outside (files, caches,
// network): every read is checked against the bytes left, and the first read
// past the end fails and is remembered with its offset, so a reader can take
// fields one after the other and test Ok() once. A value the caller finds
// impossible is marked with Corrupt(), so truncated and corrupt input stay
// apart. ByteWriter appends fields to a byte vector.
//
// The Load and Store functions are for bytes whose bounds the caller has
// already checked (cipher blocks, pixel words, fixed records).

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace platform {

enum class ByteOrder : uint8_t { Little, Big };

namespace bytes_detail {
template <typename T>
inline T Swap(T v) {
  if constexpr (sizeof(T) == 2) return static_cast<T>(__builtin_bswap16(v));
  else if constexpr (sizeof(T) == 4) return static_cast<T>(__builtin_bswap32(v));
  else return static_cast<T>(__builtin_bswap64(v));
}
// Between the host's order and little- or big-endian (the same both ways).
template <typename T>
inline T LE(T v) {
  return std::endian::native == std::endian::little ? v : Swap(v);
}
template <typename T>
inline T BE(T v) {
  return std::endian::native == std::endian::big ? v : Swap(v);
}
template <typename T>
inline T Get(const void* p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
template <typename T>
inline void Put(void* p, T v) {
  std::memcpy(p, &v, sizeof v);
}
}  // namespace bytes_detail

inline uint16_t LoadLE16(const void* p) { return bytes_detail::LE(bytes_detail::Get<uint16_t>(p)); }
inline uint32_t LoadLE32(const void* p) { return bytes_detail::LE(bytes_detail::Get<uint32_t>(p)); }
inline uint64_t LoadLE64(const void* p) { return bytes_detail::LE(bytes_detail::Get<uint64_t>(p)); }
inline uint16_t LoadBE16(const void* p) { return bytes_detail::BE(bytes_detail::Get<uint16_t>(p)); }
inline uint32_t LoadBE32(const void* p) { return bytes_detail::BE(bytes_detail::Get<uint32_t>(p)); }
inline uint64_t LoadBE64(const void* p) { return bytes_detail::BE(bytes_detail::Get<uint64_t>(p)); }
inline void StoreLE16(void* p, uint16_t v) { bytes_detail::Put(p, bytes_detail::LE(v)); }
inline void StoreLE32(void* p, uint32_t v) { bytes_detail::Put(p, bytes_detail::LE(v)); }
inline void StoreLE64(void* p, uint64_t v) { bytes_detail::Put(p, bytes_detail::LE(v)); }
inline void StoreBE16(void* p, uint16_t v) { bytes_detail::Put(p, bytes_detail::BE(v)); }
inline void StoreBE32(void* p, uint32_t v) { bytes_detail::Put(p, bytes_detail::BE(v)); }
inline void StoreBE64(void* p, uint64_t v) { bytes_detail::Put(p, bytes_detail::BE(v)); }

// Three-byte pixels, the low byte first.
inline uint32_t LoadLE24(const void* p) {
  const auto* b = static_cast<const uint8_t*>(p);
  return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16;
}
inline void StoreLE24(void* p, uint32_t v) {
  auto* b = static_cast<uint8_t*>(p);
  b[0] = uint8_t(v);
  b[1] = uint8_t(v >> 8);
  b[2] = uint8_t(v >> 16);
}

// Why a ByteReader stopped.
enum class ByteFail : uint8_t {
  None,
  Truncated,  // a read, skip or seek went past the end of the range
  Corrupt,    // the caller found a value that cannot be (Corrupt())
};

class ByteReader {
 public:
  ByteReader() = default;
  ByteReader(const void* data, size_t size, ByteOrder order = ByteOrder::Little)
      : p_(static_cast<const uint8_t*>(data)), size_(data ? size : 0), order_(order) {}

  // TIFF and EXIF blocks say their order in their first bytes.
  void SetOrder(ByteOrder order) { order_ = order; }
  ByteOrder Order() const { return order_; }

  // The whole range, from offset 0.
  const uint8_t* Data() const { return p_; }
  size_t Size() const { return size_; }
  size_t Position() const { return pos_; }
  size_t Left() const { return size_ - pos_; }
  // The bytes at the current position (Left() of them).
  const uint8_t* Here() const { return p_ + pos_; }
  // True while no read failed and nothing was marked corrupt.
  bool Ok() const { return fail_ == ByteFail::None; }
  ByteFail Failure() const { return fail_; }
  // Where the first failure happened: the offset of the read or skip that
  // ran out, the target of a seek beyond the end, or the position at
  // Corrupt(). Zero while Ok().
  size_t FailOffset() const { return failAt_; }

  // Whether count items of `each` bytes fit in what is left; divides, so a
  // huge count cannot overflow. Fails nothing.
  bool Fits(uint64_t count, size_t each) const { return each == 0 || count <= Left() / each; }
  // n more bytes are there; otherwise the reader fails as truncated.
  bool Need(size_t n);
  // Marks the input corrupt at the current position (the first failure stays).
  void Corrupt();

  // Fields in the reader's order; 0 once the reader has failed.
  uint8_t U8();
  uint16_t U16();
  uint32_t U32();
  uint64_t U64();
  int8_t I8() { return static_cast<int8_t>(U8()); }
  int16_t I16() { return static_cast<int16_t>(U16()); }
  int32_t I32() { return static_cast<int32_t>(U32()); }
  int64_t I64() { return static_cast<int64_t>(U64()); }
  float F32() { return std::bit_cast<float>(U32()); }
  double F64() { return std::bit_cast<double>(U64()); }

  // n bytes copied to out (nothing is written on failure).
  bool Bytes(void* out, size_t n);
  // n bytes in place, or null on failure.
  const uint8_t* Take(size_t n);
  bool Skip(size_t n);
  // To an offset within the range; Size() itself is allowed.
  bool Seek(size_t offset);

 private:
  bool Fail(ByteFail why, size_t at);

  const uint8_t* p_ = nullptr;
  size_t size_ = 0;
  size_t pos_ = 0;
  size_t failAt_ = 0;
  ByteOrder order_ = ByteOrder::Little;
  ByteFail fail_ = ByteFail::None;
};

// Appends fields in the writer's order to a byte vector it does not own.
class ByteWriter {
 public:
  explicit ByteWriter(std::vector<uint8_t>& out, ByteOrder order = ByteOrder::Little) : out_(out), order_(order) {}

  ByteWriter& U8(uint8_t v);
  ByteWriter& U16(uint16_t v);
  ByteWriter& U32(uint32_t v);
  ByteWriter& U64(uint64_t v);
  ByteWriter& F32(float v) { return U32(std::bit_cast<uint32_t>(v)); }
  ByteWriter& F64(double v) { return U64(std::bit_cast<uint64_t>(v)); }
  ByteWriter& Bytes(const void* p, size_t n);
  size_t Size() const { return out_.size(); }

 private:
  std::vector<uint8_t>& out_;
  ByteOrder order_;
};

}  // namespace platform

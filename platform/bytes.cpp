#include "platform/bytes.h"

namespace platform {

bool ByteReader::Fail(ByteFail why, size_t at) {
  if (fail_ == ByteFail::None) {
    fail_ = why;
    failAt_ = at;
  }
  return false;
}

bool ByteReader::Need(size_t n) {
  if (!Ok()) return false;
  return n <= Left() ? true : Fail(ByteFail::Truncated, pos_);
}

void ByteReader::Corrupt() { Fail(ByteFail::Corrupt, pos_); }

uint8_t ByteReader::U8() {
  if (!Need(1)) return 0;
  return p_[pos_++];
}

uint16_t ByteReader::U16() {
  if (!Need(2)) return 0;
  const uint16_t v = order_ == ByteOrder::Little ? LoadLE16(p_ + pos_) : LoadBE16(p_ + pos_);
  pos_ += 2;
  return v;
}

uint32_t ByteReader::U32() {
  if (!Need(4)) return 0;
  const uint32_t v = order_ == ByteOrder::Little ? LoadLE32(p_ + pos_) : LoadBE32(p_ + pos_);
  pos_ += 4;
  return v;
}

uint64_t ByteReader::U64() {
  if (!Need(8)) return 0;
  const uint64_t v = order_ == ByteOrder::Little ? LoadLE64(p_ + pos_) : LoadBE64(p_ + pos_);
  pos_ += 8;
  return v;
}

bool ByteReader::Bytes(void* out, size_t n) {
  const uint8_t* p = Take(n);
  if (!p) return false;
  if (n) std::memcpy(out, p, n);
  return true;
}

const uint8_t* ByteReader::Take(size_t n) {
  if (!Need(n)) return nullptr;
  static const uint8_t kNothing = 0;
  const uint8_t* p = p_ ? p_ + pos_ : &kNothing;  // an empty range still answers a take of 0
  pos_ += n;
  return p;
}

bool ByteReader::Skip(size_t n) {
  if (!Need(n)) return false;
  pos_ += n;
  return true;
}

bool ByteReader::Seek(size_t offset) {
  if (!Ok()) return false;
  if (offset > size_) return Fail(ByteFail::Truncated, offset);
  pos_ = offset;
  return true;
}

ByteWriter& ByteWriter::U8(uint8_t v) {
  out_.push_back(v);
  return *this;
}

ByteWriter& ByteWriter::U16(uint16_t v) {
  uint8_t b[2];
  order_ == ByteOrder::Little ? StoreLE16(b, v) : StoreBE16(b, v);
  return Bytes(b, 2);
}

ByteWriter& ByteWriter::U32(uint32_t v) {
  uint8_t b[4];
  order_ == ByteOrder::Little ? StoreLE32(b, v) : StoreBE32(b, v);
  return Bytes(b, 4);
}

ByteWriter& ByteWriter::U64(uint64_t v) {
  uint8_t b[8];
  order_ == ByteOrder::Little ? StoreLE64(b, v) : StoreBE64(b, v);
  return Bytes(b, 8);
}

ByteWriter& ByteWriter::Bytes(const void* p, size_t n) {
  if (n) {
    const auto* b = static_cast<const uint8_t*>(p);
    out_.insert(out_.end(), b, b + n);
  }
  return *this;
}

}  // namespace platform

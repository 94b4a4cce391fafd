#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "platform/bytes.h"

using platform::ByteFail;
using platform::ByteOrder;
using platform::ByteReader;
using platform::ByteWriter;

namespace {

constexpr ByteOrder LE = ByteOrder::Little, BE = ByteOrder::Big;

enum class Op { U8, U16, U32, U64, I8, I16, I32, I64, Skip, Seek, Take };

// One operation after skipping `before` bytes; value is the result widened
// to 64 bits (signed reads sign-extended), or the position after a move.
struct Case {
  const char* name;
  std::vector<uint8_t> data;
  ByteOrder order;
  size_t before;
  Op op;
  size_t arg;
  uint64_t value;
  ByteFail fail;
  size_t failAt;
};

uint64_t Apply(ByteReader& r, Op op, size_t arg) {
  switch (op) {
    case Op::U8: return r.U8();
    case Op::U16: return r.U16();
    case Op::U32: return r.U32();
    case Op::U64: return r.U64();
    case Op::I8: return uint64_t(int64_t(r.I8()));
    case Op::I16: return uint64_t(int64_t(r.I16()));
    case Op::I32: return uint64_t(int64_t(r.I32()));
    case Op::I64: return uint64_t(r.I64());
    case Op::Skip: r.Skip(arg); return r.Position();
    case Op::Seek: r.Seek(arg); return r.Position();
    case Op::Take: return r.Take(arg) ? r.Position() : 999;
  }
  return 0;
}

const std::vector<uint8_t> k8 = {1, 2, 3, 4, 5, 6, 7, 8};
constexpr ByteFail kOk = ByteFail::None, kCut = ByteFail::Truncated;

TEST(ByteReader, ReadsMovesAndFailsAtTheEnd) {
  const Case cases[] = {
      {"u8", {0xAB}, LE, 0, Op::U8, 0, 0xAB, kOk, 0},
      {"u16 little", k8, LE, 0, Op::U16, 0, 0x0201, kOk, 0},
      {"u16 big", k8, BE, 0, Op::U16, 0, 0x0102, kOk, 0},
      {"u32 little", k8, LE, 0, Op::U32, 0, 0x04030201, kOk, 0},
      {"u32 big", k8, BE, 0, Op::U32, 0, 0x01020304, kOk, 0},
      {"u64 little", k8, LE, 0, Op::U64, 0, 0x0807060504030201ull, kOk, 0},
      {"u64 big", k8, BE, 0, Op::U64, 0, 0x0102030405060708ull, kOk, 0},
      {"u64 top bit", {0, 0, 0, 0, 0, 0, 0, 0x80}, LE, 0, Op::U64, 0, 0x8000000000000000ull, kOk, 0},
      {"i8 sign", {0xFF}, LE, 0, Op::I8, 0, uint64_t(-1), kOk, 0},
      {"i16 sign little", {0xFE, 0xFF}, LE, 0, Op::I16, 0, uint64_t(-2), kOk, 0},
      {"i16 sign big", {0xFF, 0xFE}, BE, 0, Op::I16, 0, uint64_t(-2), kOk, 0},
      {"i16 positive", {0xFF, 0x7F}, LE, 0, Op::I16, 0, 0x7FFF, kOk, 0},
      {"i32 minimum", {0, 0, 0, 0x80}, LE, 0, Op::I32, 0, uint64_t(int64_t(INT32_MIN)), kOk, 0},
      {"i32 sign big", {0xFF, 0xFF, 0xFF, 0xFD}, BE, 0, Op::I32, 0, uint64_t(-3), kOk, 0},
      {"i64 minimum big", {0x80, 0, 0, 0, 0, 0, 0, 0}, BE, 0, Op::I64, 0, uint64_t(INT64_MIN), kOk, 0},
      {"u32 last bytes", k8, LE, 4, Op::U32, 0, 0x08070605, kOk, 0},
      // Past the end: value 0, failure at the read's own offset.
      {"u8 empty range", {}, LE, 0, Op::U8, 0, 0, kCut, 0},
      {"u16 one byte left", k8, LE, 7, Op::U16, 0, 0, kCut, 7},
      {"u32 three bytes", {1, 2, 3}, LE, 0, Op::U32, 0, 0, kCut, 0},
      {"u32 at the end", k8, BE, 8, Op::U32, 0, 0, kCut, 8},
      {"u64 seven bytes", {1, 2, 3, 4, 5, 6, 7}, LE, 0, Op::U64, 0, 0, kCut, 0},
      {"i64 one short", k8, LE, 1, Op::I64, 0, 0, kCut, 1},
      // Moves: skip and take to the end are fine, one further is not.
      {"skip to the end", k8, LE, 3, Op::Skip, 5, 8, kOk, 0},
      {"skip past the end", k8, LE, 3, Op::Skip, 6, 3, kCut, 3},
      {"skip huge", k8, LE, 3, Op::Skip, SIZE_MAX, 3, kCut, 3},
      {"take to the end", k8, LE, 6, Op::Take, 2, 8, kOk, 0},
      {"take past the end", k8, LE, 6, Op::Take, 3, 999, kCut, 6},
      {"take nothing of nothing", {}, LE, 0, Op::Take, 0, 0, kOk, 0},
      {"seek back", k8, LE, 6, Op::Seek, 2, 2, kOk, 0},
      {"seek to the size", k8, LE, 0, Op::Seek, 8, 8, kOk, 0},
      {"seek past the size", k8, LE, 2, Op::Seek, 9, 2, kCut, 9},
      {"seek in an empty range", {}, LE, 0, Op::Seek, 1, 0, kCut, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ByteReader r(c.data.data(), c.data.size(), c.order);
    ASSERT_TRUE(r.Skip(c.before));
    EXPECT_EQ(Apply(r, c.op, c.arg), c.value);
    EXPECT_EQ(r.Failure(), c.fail);
    EXPECT_EQ(r.Ok(), c.fail == kOk);
    EXPECT_EQ(r.FailOffset(), c.failAt);
    EXPECT_EQ(r.Left(), r.Size() - r.Position());
  }
}

TEST(ByteReader, FailureSticksAndTheFirstReasonStays) {
  const uint8_t d[] = {1, 2, 3};
  ByteReader r(d, sizeof d);
  EXPECT_EQ(r.U32(), 0u);
  // Later reads that would fit still fail, and nothing moves.
  EXPECT_EQ(r.U8(), 0u);
  EXPECT_FALSE(r.Seek(1));
  EXPECT_EQ(r.Position(), 0u);
  r.Corrupt();
  EXPECT_EQ(r.Failure(), ByteFail::Truncated);

  ByteReader c(d, sizeof d);
  c.U8();
  c.Corrupt();
  EXPECT_EQ(c.Failure(), ByteFail::Corrupt);
  EXPECT_EQ(c.FailOffset(), 1u);
  EXPECT_EQ(c.U8(), 0u);
  EXPECT_EQ(c.Failure(), ByteFail::Corrupt);
}

TEST(ByteReader, CopiesNothingOnFailureAndFitsDivides) {
  const uint8_t d[] = {1, 2, 3, 4};
  uint8_t out[5] = {9, 9, 9, 9, 9};
  ByteReader r(d, sizeof d);
  EXPECT_FALSE(r.Bytes(out, 5));
  EXPECT_EQ(out[0], 9);
  ByteReader f(d, sizeof d);
  EXPECT_TRUE(f.Fits(2, 2));
  EXPECT_FALSE(f.Fits(3, 2));
  EXPECT_FALSE(f.Fits(UINT64_MAX, 8));  // count * size would wrap
  EXPECT_TRUE(f.Fits(UINT64_MAX, 0));
  EXPECT_TRUE(f.Ok());
}

TEST(ByteReader, OrderChosenAfterTheHeader) {
  // A TIFF header: "MM" says big-endian for what follows.
  const uint8_t d[] = {'M', 'M', 0, 42, 0, 0, 0, 8};
  ByteReader r(d, sizeof d);
  r.Skip(2);
  r.SetOrder(d[0] == 'I' ? ByteOrder::Little : ByteOrder::Big);
  EXPECT_EQ(r.U16(), 42u);
  EXPECT_EQ(r.U32(), 8u);
  EXPECT_TRUE(r.Ok());
}

TEST(ByteWriter, WritesBothOrdersAndReadsBack) {
  std::vector<uint8_t> le, be;
  for (auto [out, order] : {std::pair{&le, LE}, std::pair{&be, BE}})
    ByteWriter(*out, order).U8(0x11).U16(0x2233).U32(0x44556677).U64(0x8899AABBCCDDEEFFull).F32(-1.5f).F64(0.1);
  EXPECT_EQ(std::vector<uint8_t>(le.begin(), le.begin() + 7), (std::vector<uint8_t>{0x11, 0x33, 0x22, 0x77, 0x66, 0x55, 0x44}));
  EXPECT_EQ(std::vector<uint8_t>(be.begin(), be.begin() + 7), (std::vector<uint8_t>{0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77}));
  for (auto [in, order] : {std::pair{&le, LE}, std::pair{&be, BE}}) {
    ByteReader r(in->data(), in->size(), order);
    EXPECT_EQ(r.U8(), 0x11u);
    EXPECT_EQ(r.U16(), 0x2233u);
    EXPECT_EQ(r.U32(), 0x44556677u);
    EXPECT_EQ(r.U64(), 0x8899AABBCCDDEEFFull);
    EXPECT_EQ(r.F32(), -1.5f);
    EXPECT_EQ(r.F64(), 0.1);
    EXPECT_EQ(r.Left(), 0u);
    EXPECT_TRUE(r.Ok());
  }
}

TEST(ByteLoads, StoreAndLoadEveryWidth) {
  uint8_t b[8];
  platform::StoreLE16(b, 0x0102);
  EXPECT_EQ(b[0], 0x02);
  EXPECT_EQ(platform::LoadLE16(b), 0x0102);
  platform::StoreBE16(b, 0x0102);
  EXPECT_EQ(b[0], 0x01);
  EXPECT_EQ(platform::LoadBE16(b), 0x0102);
  platform::StoreLE24(b, 0xAABBCCDD);  // the top byte is dropped
  EXPECT_EQ(platform::LoadLE24(b), 0xBBCCDDu);
  platform::StoreLE32(b, 0x01020304);
  EXPECT_EQ(b[0], 0x04);
  EXPECT_EQ(platform::LoadBE32(b), 0x04030201u);
  platform::StoreBE32(b, 0x01020304);
  EXPECT_EQ(platform::LoadBE32(b), 0x01020304u);
  platform::StoreLE64(b, 0x0102030405060708ull);
  EXPECT_EQ(b[7], 0x01);
  EXPECT_EQ(platform::LoadBE64(b), 0x0807060504030201ull);
  platform::StoreBE64(b, 0x0102030405060708ull);
  EXPECT_EQ(platform::LoadBE64(b), 0x0102030405060708ull);
  EXPECT_EQ(platform::LoadLE64(b), 0x0807060504030201ull);
}

}  // namespace

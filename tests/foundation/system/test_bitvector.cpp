// The bit vector: bits read from and written as hexadecimal text, a refused
// text leaving the vector as it was, and Alloc keeping bits only at the same
// size.
#include <gtest/gtest.h>

#include <string>

#include "foundation/system/bitvector.h"
#include "foundation/text/dstring.h"

namespace {

std::string Bits(const TVectorBits& v) {
  std::string s;
  for (int i = 0; i < v.Size(); ++i) s += v[i] ? '1' : '0';
  return s;
}

std::string Hex(const TVectorBits& v) {
  DString out("stale");
  v.ExportStrHex(out);
  return out.c_str();
}

TEST(VectorBits, ImportThenExport) {
  const struct {
    const char* in;
    const char* bits;  // bit 0 first
    const char* out;
  } rows[] = {
      {"0F", "11110000", "0F"},
      {"A5C3", "1010010111000011", "A5C3"},
      {"a5c3", "1010010111000011", "A5C3"},  // lower case read, upper written
      {"00FF80", "000000001111111100000001", "00FF80"},  // zero bytes are bytes
      {"", "", ""},
  };
  for (const auto& r : rows) {
    TVectorBits v;
    ASSERT_TRUE(v.ImportaStrHex(r.in)) << r.in;
    EXPECT_EQ(v.Size(), int(std::string(r.bits).size())) << r.in;
    EXPECT_EQ(v.GetLenBytes(), v.Size() / 8) << r.in;
    EXPECT_EQ(Bits(v), r.bits) << r.in;
    EXPECT_EQ(Hex(v), r.out) << r.in;
  }
}

TEST(VectorBits, BadTextLeavesTheVectorAsItWas) {
  for (const char* bad : {"0", "A5C", "0G", "G0", "A5 C", "0x0F", "+1", "-1"}) {
    TVectorBits v;
    ASSERT_TRUE(v.ImportaStrHex("A5C3"));
    EXPECT_FALSE(v.ImportaStrHex(bad)) << bad;
    EXPECT_EQ(Hex(v), "A5C3") << bad;
    EXPECT_EQ(v.Size(), 16) << bad;
  }
}

TEST(VectorBits, AllocKeepsBitsOnlyAtTheSameSize) {
  TVectorBits v;
  ASSERT_TRUE(v.ImportaStrHex("A5C3"));
  v.Alloc(16);
  EXPECT_EQ(Hex(v), "A5C3");

  // Another size: new storage, cleared by the caller before use.
  v.Alloc(20);
  EXPECT_EQ(v.Size(), 20);
  EXPECT_EQ(v.GetLenBytes(), 3);
  v.Clear();
  EXPECT_EQ(Bits(v), std::string(20, '0'));
  EXPECT_EQ(Hex(v), "000000");

  v.Alloc(0);
  EXPECT_EQ(v.Size(), 0);
  EXPECT_EQ(Hex(v), "");
  v.Clear();  // nothing to clear
  ASSERT_TRUE(v.ImportaStrHex("0F"));
  v.Deletea();
  EXPECT_EQ(v.Size(), 0);
  EXPECT_EQ(v.GetLenBytes(), 0);
}

}  // namespace

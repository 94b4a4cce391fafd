#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <set>
#include <string>

#include "codecs_test_util.h"
#include "foundation/codecs/textcodes.h"

namespace {

// ---- Base64 ----

struct B64Case {
  const char* plain;
  const char* code;
};

// RFC 4648, section 10.
const B64Case kRfc4648[] = {{"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},     {"foo", "Zm9v"},
                            {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}};

TEST(Base64, Rfc4648Vectors) {
  for (const auto& c : kRfc4648) {
    DString code("stale");
    EXPECT_TRUE(String_to_Base64Str(c.plain, code));
    EXPECT_EQ(Str(code), c.code);
    DString plain("stale");
    EXPECT_EQ(CodBase64Str_to_String(c.code, plain), int(std::strlen(c.plain)));
    EXPECT_EQ(Str(plain), c.plain);
  }
}

TEST(Base64, EveryByteValueRoundTrips) {
  std::string all;
  for (int i = 0; i < 256; ++i) all += char(i);
  for (size_t cut : {256u, 255u, 254u}) {
    DString code, back;
    String_to_Base64Str(all.data(), code, int(cut));
    EXPECT_EQ(size_t(code.strlen()), (cut + 2) / 3 * 4);
    ASSERT_EQ(CodBase64Str_to_String(code.c_str(), back), int(cut));
    EXPECT_EQ(std::memcmp(back.c_str(), all.data(), cut), 0);
    EXPECT_EQ(back.c_str()[cut], 0);
  }
}

TEST(Base64, EncodingInPlaceReadsTheWholeInput) {
  DString s("foobar");
  String_to_Base64Str(s.c_str(), s, 6);
  EXPECT_EQ(Str(s), "Zm9vYmFy");
  EXPECT_EQ(CodBase64Str_to_String(s.c_str(), s), 6);
  EXPECT_EQ(Str(s), "foobar");
}

TEST(Base64, RefusesBadLengthAndForeignCharacters) {
  const char* bad[] = {"Zg=", "Zg==\n", "Zm9v\r\nYg==", "Zm-v", "Zm9\xc3\xa9", "Zm 9v", "========"};
  for (const char* text : bad) {
    DString out("stale");
    EXPECT_EQ(CodBase64Str_to_String(text, out), -1) << text;
    EXPECT_EQ(out.strlen(), 0) << text;
  }
}

TEST(Base64, PadRunCountsFromTheEndButNeverTheFirstCharacter) {
  DString out;
  EXPECT_EQ(CodBase64Str_to_String("A===", out), 0);
  EXPECT_EQ(CodBase64Str_to_String("====", out), 0);
  EXPECT_EQ(CodBase64Str_to_String("Zg==Zg==", out), 4);  // inner "=" decode as 0
  EXPECT_EQ(CodBase64Str_to_String("", out), 0);
}

TEST(Base64, InverseTable) {
  EXPECT_EQ(Cod64Inverted('A'), 0);
  EXPECT_EQ(Cod64Inverted('z'), 51);
  EXPECT_EQ(Cod64Inverted('9'), 61);
  EXPECT_EQ(Cod64Inverted('+'), 62);
  EXPECT_EQ(Cod64Inverted('/'), 63);
  EXPECT_EQ(Cod64Inverted('='), 0);
  EXPECT_EQ(Cod64Inverted('-'), 0xFF);
  EXPECT_EQ(Cod64Inverted('\xC3'), 0xFF);
}

// ---- 5-bit code ----

TEST(Cod5, AlphabetAvoidsMisreadCharacters) {
  std::set<char> seen;
  for (int v = 0; v < 32; ++v) {
    const char c = Int2CarCod5(v);
    EXPECT_TRUE((c >= '2' && c <= '9') || (c >= 'A' && c <= 'Z')) << c;
    EXPECT_EQ(std::strchr("01LO", c), nullptr) << c;
    EXPECT_EQ(CarCod5_to_Int(c), v);
    EXPECT_EQ(CarCod5_to_Int(char(std::tolower(c))), v);
    seen.insert(c);
  }
  EXPECT_EQ(seen.size(), 32u);
  // The four left-out characters read as the symbols at their own
  // base32hex positions.
  EXPECT_EQ(CarCod5_to_Int('0'), 0);
  EXPECT_EQ(CarCod5_to_Int('1'), 1);
  EXPECT_EQ(CarCod5_to_Int('L'), 21);
  EXPECT_EQ(CarCod5_to_Int('o'), 24);
  EXPECT_EQ(CarCod5_to_Int('-'), -1);
  EXPECT_EQ(CarCod5_to_Int('\xC3'), -1);
}

TEST(Cod5, GroupSizes) {
  const char zero = Int2CarCod5(0);
  DString out;
  String_to_Cod5Str("A", out);
  ASSERT_EQ(out.strlen(), 8);
  EXPECT_EQ(Str(out).substr(2), std::string(6, zero));
  String_to_Cod5Str("ABCDE", out);
  EXPECT_EQ(out.strlen(), 8);
  String_to_Cod5Str("ABCDEF", out);
  EXPECT_EQ(out.strlen(), 16);
  DString keep("kept");
  String_to_Cod5Str("", keep);
  EXPECT_EQ(Str(keep), "kept");
}

TEST(Cod5, DecodesItsOwnTextInEitherCase) {
  DString code, back;
  String_to_Cod5Str("abc", code);
  EXPECT_EQ(Cod5Str_to_String(code.c_str(), back), 3);
  EXPECT_EQ(Str(back), "abc");
  std::string lower = Str(code);
  for (auto& c : lower) c = char(std::tolower(c));
  DString back2;
  EXPECT_EQ(Cod5Str_to_String(lower.c_str(), back2), 3);
  EXPECT_EQ(Str(back2), "abc");
}

TEST(Cod5, RoundTripsBytesOfEveryLength) {
  std::mt19937 gen(3);
  for (int n = 1; n < 40; ++n) {
    std::string bytes(size_t(n), '\0');
    for (auto& c : bytes) c = char(gen() % 255 + 1);
    if (n > 1) bytes[0] = '\0';  // zeros inside survive; only trailing ones are dropped
    DString code, back;
    String_to_Cod5Str(bytes.data(), code, n);
    EXPECT_EQ(code.strlen(), (n + 4) / 5 * 8);
    ASSERT_EQ(Cod5Str_to_String(code.c_str(), back), n);
    EXPECT_EQ(std::memcmp(back.c_str(), bytes.data(), size_t(n)), 0) << n;
  }
}

TEST(Cod5, TrailingZeroBytesAreNotCounted) {
  DString code, back;
  String_to_Cod5Str("ab\0\0", code, 4);
  EXPECT_EQ(Cod5Str_to_String(code.c_str(), back), 2);
}

TEST(Cod5, RefusalsLeaveTheOutputUntouched) {
  const char* bad[] = {"", "2345678", "23-5", "2345 678"};
  for (const char* text : bad) {
    DString out("kept");
    EXPECT_EQ(Cod5Str_to_String(text, out), 0) << text;
    EXPECT_EQ(Str(out), "kept");
  }
}

TEST(Cod5, OddGroupCountDropsALeadingZeroDigit) {
  // One group: 5 hex digits; "0ABCD" loses its 0 and gives 2 bytes.
  DString code, out;
  ASSERT_TRUE(Hex2Cod5("0ABCD", code));
  EXPECT_EQ(code.strlen(), 4);
  EXPECT_EQ(Cod5Str_to_String(code.c_str(), out), 2);
  EXPECT_EQ(ToHex(std::string(out.c_str(), 2), true), "ABCD");
  // "ABCDE": the odd last digit becomes a byte of its own.
  Hex2Cod5("ABCDE", code);
  EXPECT_EQ(Cod5Str_to_String(code.c_str(), out), 3);
  EXPECT_EQ(ToHex(std::string(out.c_str(), 3), true), "ABCD0E");
}

TEST(Cod5, NumberHelpers) {
  DString s;
  for (unsigned v : {0u, 1u, 31u, 32u, 1048575u}) {
    Int2Cod5(v, 4, s);
    EXPECT_EQ(s.strlen(), 4);
    EXPECT_EQ(Cod5_to_Int(s.c_str()), int(v));
  }
  Int2Cod5(1u << 20, 2, s);
  EXPECT_EQ(s.strlen(), 5);  // grows past the minimum
  EXPECT_EQ(Cod5_to_Int("23456"), 0);  // more than 4 symbols
  EXPECT_EQ(Cod5_to_Int("2-"), -1);
  char sym[5], hex[6];
  ASSERT_TRUE(Hex2Cod5_54("FFFFF", sym));
  EXPECT_EQ(Cod5_to_Int(sym), 0xFFFFF);
  ASSERT_TRUE(Cod5_2_Hex_45(sym, hex));
  EXPECT_STREQ(hex, "FFFFF");
  EXPECT_FALSE(Hex2Cod5_54("12G45", sym));
  EXPECT_FALSE(Cod5_2_Hex_45("2-34", hex));
  EXPECT_EQ(CifraHex(10), 'A');
}

}  // namespace

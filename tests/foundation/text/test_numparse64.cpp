#include "foundation/text/numparse64.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

TEST(Atoi64, Table) {
  struct {
    const char* text;
    int64_t value;
  } cases[] = {
      {"123456789012", 123456789012LL},
      {"-123456789012", -123456789012LL},
      {"12345678", 12345678},
      {"12a", 12},
      {"", 0},
      {" 12", 12},  // the 32-bit reader skips white space
      {"-", 0},
      {"99999999999999999", 99999999999999999LL},  // 17 digits, exact
      {"214748364799999999", 214748364799999999LL},
      {"000000000000000042", 42},
      {"9223372036854775807", INT64_MAX},
      {"99999999999999999999", INT64_MAX},  // saturates instead of wrapping
      {"-99999999999999999999", -INT64_MAX},
      {"   123456789012", 123456789012LL},
  };
  for (const auto& c : cases) EXPECT_EQ(atoi64(c.text), c.value) << '"' << c.text << '"';
  EXPECT_EQ(atoi64(nullptr), 0);
  EXPECT_EQ(atoi64(std::string(40, '1').c_str()), 0);
  EXPECT_EQ(atoi64(std::string(39, '1').c_str()), INT64_MAX);
}

TEST(HexAtoi, Table) {
  EXPECT_EQ(hexatoi("1aF"), 431u);
  EXPECT_EQ(hexatoi("g1"), 0u);
  EXPECT_EQ(hexatoi("0x1F"), 0u);  // no prefix handling
  EXPECT_EQ(hexatoi("FFFFFFFF"), 0xFFFFFFFFu);
  EXPECT_EQ(hexatoi(nullptr), 0u);
  EXPECT_EQ(hexatoi64("123456789abcdef0"), 0x123456789ABCDEF0ULL);
  EXPECT_EQ(hexatoi64("abcdef"), 0xABCDEFu);
  EXPECT_EQ(hexatoi64("100000000"), 0x100000000ULL);
  EXPECT_EQ(hexatoi64(nullptr), 0u);
  EXPECT_EQ(hexatoi64("ffffffffffffffffff"), 0xFFFFFFFFFFFFFFFFULL);  // 18 digits keep the low 64 bits
}

TEST(DigitTests, Table) {
  EXPECT_TRUE(isdigit2('0'));
  EXPECT_TRUE(isdigit2('9'));
  EXPECT_FALSE(isdigit2('a'));
  EXPECT_FALSE(isdigit2('\xB2'));  // superscript two in 1252
  EXPECT_EQ(hexCharToInt('b'), 11);
  EXPECT_EQ(hexCharToInt('B'), 11);
  EXPECT_EQ(hexCharToInt('g'), -1);
  EXPECT_EQ(hexCharToInt('\0'), -1);
}

TEST(SearchTreeNode, UnlinksOnlyItsOwnChildren) {
  TNodoArbolBinarioBusquedaP parent, left, right, stranger;
  EXPECT_EQ(parent.item, nullptr);
  EXPECT_EQ(parent.parent, nullptr);
  parent.lesser = &left;
  parent.greater = &right;
  left.parent = right.parent = &parent;

  parent.Desvincula_Hijo(&stranger);
  parent.Desvincula_Hijo(nullptr);
  EXPECT_EQ(parent.lesser, &left);
  EXPECT_EQ(parent.greater, &right);

  parent.Desvincula_Hijo(&left);
  EXPECT_EQ(parent.lesser, nullptr);
  EXPECT_EQ(parent.greater, &right);
  EXPECT_EQ(left.parent, &parent);  // the child is not touched
  parent.Desvincula_Hijo(&right);
  EXPECT_EQ(parent.greater, nullptr);
}

}  // namespace

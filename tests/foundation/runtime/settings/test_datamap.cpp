#include "foundation/runtime/settings/datamap.h"

#include <gtest/gtest.h>

namespace {

TEST(DataMap, ANameHoldsOneValueOfOneType) {
  TDataMap m;
  EXPECT_TRUE(m.AddInt("a", 1));
  EXPECT_FALSE(m.AddBool("a", true));
  EXPECT_FALSE(m.AddInt("a", 2));
  EXPECT_FALSE(m.AddString("a", "x"));
  bool b = false;
  EXPECT_FALSE(m.GetBool("a", b));
  EXPECT_FALSE(b);
  int i = 0;
  EXPECT_TRUE(m.GetInt("a", i));
  EXPECT_EQ(i, 1);
  EXPECT_EQ(m.GetStringDef("a", "def"), "def");
  EXPECT_TRUE(m.ExistsAsInt("a"));
  EXPECT_FALSE(m.ExistsAsString("a"));
}

TEST(DataMap, EveryTypeRoundTripsAndCopiesAreIndependent) {
  TDataMap m;
  ASSERT_TRUE(m.AddBool("", true));  // the empty name is a name like any other
  ASSERT_TRUE(m.AddFloat("f", 1.5f));
  ASSERT_TRUE(m.AddDouble("d", 2.25));
  ASSERT_TRUE(m.AddString("s", std::string("x\0y", 3)));
  ASSERT_TRUE(m.AddBuffer("buf", {1, 2, 0, 3}));
  TDataMap c;
  c.AddInt("old", 1);
  c = m;
  EXPECT_FALSE(c.AlreadyInDataMap("old"));
  ASSERT_TRUE(m.AddInt("later", 5));
  EXPECT_FALSE(c.AlreadyInDataMap("later"));
  bool b = false;
  float f = 0;
  double d = 0;
  std::string s;
  std::vector<uint8_t> buf;
  EXPECT_TRUE(c.GetBool("", b));
  EXPECT_TRUE(c.GetFloat("f", f));
  EXPECT_TRUE(c.GetDouble("d", d));
  EXPECT_TRUE(c.GetString("s", s));
  EXPECT_TRUE(c.GetBuffer("buf", buf));
  EXPECT_TRUE(b);
  EXPECT_EQ(f, 1.5f);
  EXPECT_EQ(d, 2.25);
  EXPECT_EQ(s, std::string("x\0y", 3));
  EXPECT_EQ(buf, (std::vector<uint8_t>{1, 2, 0, 3}));
  EXPECT_EQ(c.GetStringDef("s", "def"), s);
}

}  // namespace

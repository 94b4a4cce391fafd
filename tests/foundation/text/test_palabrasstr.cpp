#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/text/palabrasstr.h"

namespace {

std::vector<std::string> Words(const TPalabrasStr& w) {
  std::vector<std::string> out;
  for (int i = 0; i < w.Numero(); ++i) out.emplace_back(w[i].c_str());
  return out;
}

using V = std::vector<std::string>;

TEST(TPalabrasStr, SplitsInPlace) {
  struct Case {
    const char* text;
    const char* seps;
    int max;
    bool keepEmpty, quotes;
    V want;
  } cases[] = {
      {"a,b,c", ",", -1, false, false, {"a", "b", "c"}},
      {"a,,b", ",", -1, false, false, {"a", "b"}},
      {"a,,b", ",", -1, true, false, {"a", "", "b"}},
      {",a", ",", -1, false, false, {"a"}},
      {",a", ",", -1, true, false, {"", "a"}},
      {"a,", ",", -1, false, false, {"a"}},
      {"a,", ",", -1, true, false, {"a"}},
      {"x y z", " ", 2, false, false, {"x", "y z"}},
      {"a,,b,c", ",", 2, false, false, {"a", ",b,c"}},
      {"a,b", ",", 1, false, false, {"a,b"}},
      {"a \"b c\" d", " ", -1, false, true, {"a", "\"b c\"", "d"}},
      {"a \"b c\" d", " ", -1, false, false, {"a", "\"b", "c\"", "d"}},
      {"a;b,c", ";,", -1, false, false, {"a", "b", "c"}},
      {"", ",", -1, false, false, {""}},
      {",,,", ",", -1, false, false, {""}},
      {"abc", nullptr, -1, false, false, {"abc"}},
      {"$GPGGA,123519,4807.038,N", ",", -1, true, false, {"$GPGGA", "123519", "4807.038", "N"}},
  };
  for (const auto& c : cases) {
    DString text(c.text);
    TPalabrasStr w(text, c.seps, c.max, c.keepEmpty, c.quotes);
    EXPECT_EQ(Words(w), c.want) << c.text << " max " << c.max << " keep " << c.keepEmpty;
  }
}

TEST(TPalabrasStr, WordsPointIntoTheCallersText) {
  DString text("ab,cd");
  TPalabrasStr w(text, ",");
  EXPECT_STREQ(text.c_str(), "ab");  // the separator became a zero byte
  EXPECT_EQ(w[0].c_ptr(), text.c_ptr());
  EXPECT_EQ(w[1].c_ptr(), text.c_ptr() + 3);
}

TEST(TPalabrasStr, StateAndIndexes) {
  TPalabrasStr w;
  EXPECT_EQ(w.Numero(), -1);
  EXPECT_FALSE(w.Existe(0));
  EXPECT_STREQ(w[0].c_str(), "");  // no word: an empty view, no read

  DString text("a b c");
  EXPECT_EQ(w.Lee(text, " "), 3);
  EXPECT_TRUE(w.Existe(2));
  EXPECT_FALSE(w.Existe(3));
  EXPECT_FALSE(w.Existe(-1));
  EXPECT_STREQ(w[-1].c_str(), "");
  EXPECT_STREQ(w[3].c_str(), "");
  w.CancelLast();
  EXPECT_EQ(w.Numero(), 2);
  w.Vacia();
  EXPECT_EQ(w.Numero(), 0);
  w.CancelLast();
  EXPECT_EQ(w.Numero(), 0);
}

TEST(TPalabrasStr, LongLinesUseTheExtraTable) {
  std::string line;
  for (int i = 0; i < 60; ++i) line += (i ? "," : "") + std::to_string(i);
  DString text(line.c_str());
  TPalabrasStr w(text, ",");
  ASSERT_EQ(w.Numero(), 60);
  EXPECT_STREQ(w[0].c_str(), "0");
  EXPECT_STREQ(w[49].c_str(), "49");
  EXPECT_STREQ(w[50].c_str(), "50");
  EXPECT_STREQ(w[59].c_str(), "59");

  // Split again, short then long then short: the table is replaced and
  // freed (ASan reports a leak or a stale pointer otherwise).
  DString shortLine("p,q");
  EXPECT_EQ(w.Lee(shortLine, ","), 2);
  EXPECT_STREQ(w[1].c_str(), "q");
  DString again(line.c_str());
  EXPECT_EQ(w.Lee(again, ","), 60);
  w.Vacia();
  EXPECT_EQ(w.Numero(), 0);
}

}  // namespace

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "foundation/text/dstring.h"

namespace {

// A DString that holds text (the empty text with a buffer for "").
DString WithBuffer(const char* text) {
  DString d;
  d.reset();
  d += text;
  return d;
}

TEST(DStringFind, SingleBytes) {
  const DString none;
  EXPECT_EQ(none.strchr('a'), -1);
  EXPECT_EQ(none.strchr(static_cast<unsigned char>(0)), 0);
  EXPECT_EQ(none.strchr_inv('a'), -1);
  EXPECT_EQ(none.strchr_inv(static_cast<char>(0)), 0);

  const DString abc("abc");
  EXPECT_EQ(abc.strchr(static_cast<unsigned char>(0)), 3);
  EXPECT_EQ(DString("xxxxxAxa").strchri('a'), 5);
  EXPECT_EQ(DString("xxxxxxxa").strchri('A'), 7);
  EXPECT_EQ(DString("a1a").strchri('1'), 1);

  const DString t("a,b;c,d");
  struct Case {
    int got, want;
  } cases[] = {
      {t.strchr(2, ','), 5},        {t.strchr(6, ','), -1},        {t.strchr(7, 'd'), -1},
      {t.strchr_inv(','), 5},       {t.strchr_inv(4, ','), 1},     {t.strchr_inv(100, 'd'), 6},
      {t.strchrs(0, ";,"), 1},      {t.strchrs(2, ";,"), 3},       {t.strchrs(0, ""), -1},
      {t.strchrs_inv(6, ";,"), 5},  {t.strchrs_inv(4, ";,"), 3},   {t.strchrs_inv(0, ";,"), -1},
      {t.strchr_n(','), 2},         {t.Cuenta_Caracter(',', 2), 1}, {t.Cuenta_Caracter(',', 0, 5), 1},
      {t.strchr_single(0, ';'), 3},
  };
  for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) EXPECT_EQ(cases[i].got, cases[i].want) << "case " << i;
}

TEST(DStringFind, HostileArgumentsFindNothing) {
  const DString t("abc");
  const DString none;
  EXPECT_EQ(t.strchr(-1, 'a'), -1);
  EXPECT_EQ(t.strchr(4, 'a'), -1);
  EXPECT_EQ(t.strchr(1000000, 'a'), -1);
  EXPECT_EQ(t.strchr_inv(-5, 'a'), -1);
  EXPECT_EQ(t.strchrs(-1, "a"), -1);
  EXPECT_EQ(t.strchrs(9, "a"), -1);
  EXPECT_EQ(t.strchrs(0, nullptr), -1);
  EXPECT_EQ(t.strchrs_inv(2, nullptr), -1);
  EXPECT_EQ(t.Cuenta_Caracter('a', -10, 1000), 1);
  EXPECT_EQ(t.strstr(nullptr), -1);
  EXPECT_EQ(t.strstr_inv(nullptr), -1);
  EXPECT_EQ(t.strstr_inv("abcd"), -1);
  EXPECT_EQ(t.strstrpos(nullptr, 0), -1);
  EXPECT_EQ(t.strstrpos("a", -1), -1);
  EXPECT_EQ(t.strstrpos("a", 4), -1);
  EXPECT_EQ(DString("a b c").strstrpos("c", 2, true, true, true), 4);
  EXPECT_EQ(DString("a b c").strstrpos("c", 6, true, true, true), -1);
  EXPECT_EQ(t.CDString::strstrpos_Pr("b", 0, false, true, false, 1252, 1000), 1);
  EXPECT_EQ(t.CDString::strstrpos_Pr("b", 0, false, false, false, 1252, 1), -1);
  EXPECT_EQ(t.CDString::strstrpos_Pr("b", 5, false, false, false, 1252, -1), -1);
  EXPECT_FALSE(t.Contains(nullptr));
  EXPECT_TRUE(t.StartsWith(nullptr, false));  // null counts as ""
  EXPECT_EQ(none.strstrpos("a", 0), -1);
  EXPECT_EQ(none.search("a"), -1);
  EXPECT_EQ(t.search(static_cast<const char*>(nullptr)), -1);
  EXPECT_FALSE(t.is_alphabetic(-1));
  EXPECT_FALSE(t.is_alphabetic(3));
  EXPECT_TRUE(t.is_alphabetic(2));
}

TEST(DStringFind, MemchrAndMemstrStayInsideTheBuffer) {
  DString d;
  d.memcpy("ab\0cd", 5);  // a zero byte inside the data
  EXPECT_EQ(d.memchr('c', 5), 3);
  EXPECT_EQ(d.memchr('c', 3), -1);
  EXPECT_EQ(d.memchr('z', 1 << 30), -1);  // clamped to the capacity
  EXPECT_EQ(d.memchr('a', -1), -1);
  EXPECT_EQ(d.memstr("\0c", 2, 5), 2);
  EXPECT_EQ(d.memstr("cd", 2, 4), -1);  // must lie entirely within n bytes
  EXPECT_EQ(d.memstr("cd", 2, 5), 3);
  EXPECT_EQ(d.memstr("cd", 2, 1 << 30), 3);
  EXPECT_EQ(d.memstr(nullptr, 2, 5), -1);
  EXPECT_EQ(d.memstr("cd", -2, 5), -1);
  EXPECT_EQ(DString().memchr('a', 10), -1);
}

TEST(DStringFind, Substrings) {
  struct Case {
    const char* text;
    const char* pattern;
    int strstr, inv;
  } cases[] = {
      {"abxab", "ab", 0, 3}, {"abxab", "x", 2, 2}, {"abxab", "abc", -1, -1}, {"aaaa", "aa", 0, 2}, {"", "a", -1, -1},
  };
  for (const auto& c : cases) {
    const DString t(c.text);
    EXPECT_EQ(t.strstr(c.pattern), c.strstr) << c.text << " / " << c.pattern;
    EXPECT_EQ(t.strstr_inv(c.pattern), c.inv) << c.text << " / " << c.pattern;
  }
}

TEST(DStringFind, StrstrposOptions) {
  struct Case {
    const char* text;
    const char* pattern;
    int start;
    bool whole, icase, accents;
    int want;
  } cases[] = {
      {"x id, y", "id", 0, true, false, false, 2},
      {"xid", "id", 0, true, false, false, -1},
      {"id_x id", "id", 0, true, false, false, 5},
      {"idx", "id", 0, true, false, false, -1},
      {"abcabc", "abc", 1, false, false, false, 3},
      {"HELLO WORLD", "world", 0, false, true, false, 6},
      {"hello world", "WORLD", 0, false, true, false, 6},
      // Accent folding: positions are in the caller's text, not in the
      // folded copy (each é is two bytes here, one byte folded).
      {"Caf\xC3\xA9 ol\xC3\xA9!", "ole", 0, false, false, true, 6},
      {"\xC3\x89t\xC3\xA9 ETE", "ete", 0, false, true, true, 0},
      {"\xC3\x89t\xC3\xA9 ETE", "ete", 1, false, true, true, 6},
      {"\xC3\xA9t\xC3\xA9", "\xC3\x89T\xC3\x89", 0, false, true, false, 0},
      {"na\xC3\xAFve", "naive", 0, true, false, true, 0},
      // Letters without a plain form keep their own value: two different
      // Cyrillic words do not match each other.
      {"\xD0\x9C\xD0\xB8\xD0\xBD\xD1\x81\xD0\xBA", "\xD0\x9C\xD0\xBE", 0, false, false, true, -1},
      {"\xD0\x9C\xD0\xB8\xD0\xBD\xD1\x81\xD0\xBA", "\xD0\xBD\xD1\x81", 0, false, false, true, 4},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DString(c.text).strstrpos(c.pattern, c.start, c.whole, c.icase, c.accents), c.want)
        << c.text << " / " << c.pattern;
}

TEST(DStringFind, StrstriIgnoresCaseOfBothTexts) {
  // The pattern is folded like the text: a lower-case pattern is found too.
  EXPECT_EQ(DString("xxHeLLo").strstri("hello"), 2);
  EXPECT_EQ(DString("xxHeLLo").strstri("HELLO"), 2);
  EXPECT_TRUE(DString("ABC").Contains("b", false));
  EXPECT_FALSE(DString("ABC").Contains("b", true));
}

TEST(DStringFind, PrefixAndSuffix) {
  const DString none;
  const DString empty = WithBuffer("");
  const DString t("Hello");
  EXPECT_FALSE(none.StartsWith(""));
  EXPECT_FALSE(none.StartsWith("", false));
  EXPECT_FALSE(empty.StartsWith(""));  // an empty text starts with nothing
  EXPECT_TRUE(empty.StartsWith("", false));
  EXPECT_TRUE(t.StartsWith("He"));
  EXPECT_FALSE(t.StartsWith("he"));
  EXPECT_TRUE(t.StartsWith("he", false));
  EXPECT_FALSE(t.StartsWith("Hello!", false));
  EXPECT_TRUE(t.StartsWith(""));

  EXPECT_TRUE(none.EndsWith(""));
  EXPECT_TRUE(t.EndsWith(""));
  EXPECT_TRUE(t.EndsWith(nullptr));
  EXPECT_TRUE(t.EndsWith("llo"));
  EXPECT_FALSE(t.EndsWith("LLO"));
  EXPECT_FALSE(t.EndsWith("xHello"));
  EXPECT_FALSE(none.EndsWith("a"));
}

TEST(DStringFind, InnermostParentheses) {
  struct Case {
    const char* text;
    bool found;
    int open, close;
  } cases[] = {
      {"(a+(b*c))", true, 3, 7}, {"a)b", true, -1, 1}, {"a+b", false, -1, -1}, {"(a", false, 0, -1}, {"", false, -1, -1},
  };
  for (const auto& c : cases) {
    int open = 99, close = 99;
    EXPECT_EQ(DString(c.text).Busca_Parentesis_Internos(open, close), c.found) << c.text;
    if (c.found) {
      EXPECT_EQ(open, c.open) << c.text;
      EXPECT_EQ(close, c.close) << c.text;
    }
  }
}

TEST(DStringFind, CharacterClasses) {
  EXPECT_TRUE(IsLetraID('_'));
  EXPECT_TRUE(IsLetraID('9'));
  EXPECT_FALSE(IsLetraID('-'));
  EXPECT_FALSE(IsLetraID('\xC3'));
  EXPECT_FALSE(IsLetraAlphabetic('1'));
  EXPECT_TRUE(DString("").is_alphanumeric());
  EXPECT_TRUE(DString("a_1").is_alphanumeric());
  EXPECT_FALSE(DString("a 1").is_alphanumeric());
}

TEST(DStringFind, IsUTF8) {
  struct Case {
    const char* text;
    bool want;
  } cases[] = {
      {"plain ascii", false},
      {"caf\xC3\xA9", true},
      {"caf\xC3", false},             // lone lead byte at the end
      {"\xE2\x82\xAC", true},         // euro sign
      {"\xE2\x82", false},            // cut three-byte sequence
      {"\xF0\x9F\x98\x80", true},     // four bytes
      {"\xF0\x9F\x98 x", false},
      {"\xA9\xA9", false},            // continuation bytes only
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(DString(c.text).IsUTF8(), c.want) << c.text;
  EXPECT_FALSE(DString().IsUTF8());
}

TEST(BMStringSearch, Examples) {
  EXPECT_EQ(DString("0123456789abcab").search("abcab"), 10);
  EXPECT_EQ(DString("abcab").search(""), -1);
  EXPECT_EQ(DString("ab").search("abc"), -1);
  const BMString none;
  EXPECT_EQ(DString("abc").search(none), -1);
  BMString p("needle");
  const DString hay("haystack with a needle and another needle");
  EXPECT_EQ(hay.search(p), 16);
  p.Init("another");  // prepared again: old tables freed
  EXPECT_EQ(hay.search(p), 27);
}

// The shift tables decide every skip: compare with std::string::find over
// many random texts in small alphabets, where repeated suffixes abound.
TEST(BMStringSearch, AgreesWithStdFind) {
  std::mt19937 rng(12345);
  for (int alphabet : {2, 3, 4, 26}) {
    for (int round = 0; round < 400; ++round) {
      std::uniform_int_distribution<int> letter(0, alphabet - 1);
      std::uniform_int_distribution<int> textLen(0, 60), patLen(1, 8);
      std::string text, pat;
      for (int i = textLen(rng); i > 0; --i) text += static_cast<char>('a' + letter(rng));
      for (int i = patLen(rng); i > 0; --i) pat += static_cast<char>('a' + letter(rng));
      const size_t want = text.find(pat);
      const int got = DString(text.c_str()).search(pat.c_str());
      ASSERT_EQ(got, want == std::string::npos ? -1 : static_cast<int>(want)) << text << " / " << pat;
    }
  }
}

}  // namespace

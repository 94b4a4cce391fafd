#include "foundation/text/dustring.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "foundation/text/dstring.h"
#include "foundation/text/textlog.h"
#include "platform/vcl/unicodestring.h"

namespace {

std::string DUnits(const DUString& s) {
  std::string out;
  char buf[8];
  for (int i = 0; i < s.strlen(); ++i) {
    std::snprintf(buf, sizeof buf, "%s%04X", i ? " " : "", static_cast<unsigned>(static_cast<char16_t*>(s)[i]));
    out += buf;
  }
  return out;
}

std::u16string Text(const DUString& s) { return std::u16string(s.strlen() ? static_cast<char16_t*>(s) : u""); }

int g_breaks = 0;
void CountBreak() { ++g_breaks; }

TEST(DUString, ConstructionReservesButNeverCuts) {
  DUString a("abc", 50);
  EXPECT_EQ(Text(a), u"abc");
  EXPECT_EQ(a.Capacity(), 70);
  DUString b("abc", 2);
  EXPECT_EQ(Text(b), u"abc");
  EXPECT_EQ(b.Capacity(), 23);
  DUString c(5);
  EXPECT_EQ(c.Capacity(), 15);
  EXPECT_EQ(c.strlen(), 0);
  // Decoding is plain UTF-8: Arabic letters are not shaped here.
  DUString arabic("\xD8\xA8\xD8\xA8");
  EXPECT_EQ(DUnits(arabic), "0628 0628");
  DUString broken("a\xC3(");
  EXPECT_EQ(DUnits(broken), "0061 FFFD 0028");
  EXPECT_STREQ(static_cast<DString>(DUString("\xC3\xA9t\xC3\xA9")).c_str(), "\xC3\xA9t\xC3\xA9");
  const UnicodeString vcl = DUString("x\xE2\x82\xAC");
  EXPECT_EQ(vcl, UnicodeString(u"x\u20AC"));
}

TEST(DUString, EmptyThenAppend) {
  DUString s(u"abc");
  s = DUString(u"");
  EXPECT_EQ(static_cast<char16_t*>(s), nullptr);
  EXPECT_EQ(s.Capacity(), 0);
  s << u"xy" << u'z' << char16_t(0) << static_cast<const char16_t*>(nullptr);
  EXPECT_EQ(Text(s), u"xyz");
  s << DString("\xC3\xA9") << -42;
  EXPECT_EQ(Text(s), u"xyz\u00E9-42");
  s << s;  // grows while appending itself
  EXPECT_EQ(Text(s), u"xyz\u00E9-42xyz\u00E9-42");
  uint16_t raw[32];
  s.to_UTF16(raw);
  EXPECT_EQ(raw[3], 0xE9);
  EXPECT_EQ(raw[14], 0);
}

TEST(DUString, IndexingAndGrowth) {
  DUString s(u"abc");  // capacity 13
  EXPECT_EQ(s[3], 0) << "the terminator";
  EXPECT_EQ(s[12], 0);
  try {
    s[13] = 'x';
    FAIL() << "no throw at the capacity";
  } catch (const char* e) {
    EXPECT_STREQ(e, "Error DUString");
  }
  EXPECT_THROW(s[-1], const char*);
  const DUString empty;
  EXPECT_THROW(empty[0], const char*);
  EXPECT_EQ(s.Ultimo_Caracter(), u'c');
  EXPECT_EQ(empty.Ultimo_Caracter(), 0);
  s.Incre_A(5);
  EXPECT_EQ(s.Capacity(), 13) << "room already there";
  s.Incre_A(13);
  EXPECT_EQ(s.Capacity(), 1013);
  EXPECT_EQ(Text(s), u"abc");
}

TEST(DUString, Searching) {
  const DUString s(u"abcabc");
  EXPECT_EQ(s.IndexOf(u'b'), 1);
  EXPECT_EQ(s.IndexOf(u'b', 2), 4);
  EXPECT_EQ(s.IndexOf(u'z'), -1);
  EXPECT_EQ(s.strchr(5, u'c'), 5);
  EXPECT_EQ(s.strchr(7, u'c'), -1);
  EXPECT_EQ(DUString().strchr(0, u'a'), -1);
  EXPECT_EQ(s.strchr_inv(99, u'a'), 3);
  EXPECT_EQ(s.strchr_inv(2, u'a'), 0);
  EXPECT_EQ(DUString().strchr_inv(5, u'a'), -1);
  EXPECT_EQ(s.strchrs_inv(4, u"ca"), 3);
  EXPECT_EQ(s.strchrs_inv(4, u""), -1);
  EXPECT_EQ(s.strstrpos(u"bc"), 1);
  EXPECT_EQ(s.strstrpos(u"bc", 2), 4);
  EXPECT_EQ(s.strstrpos(u"bcd"), -1);
  EXPECT_EQ(s.strstrpos(nullptr), -1);

  // Unsupported flags call the debug hook and search plainly.
  const TextDebugBreakHook old = SetTextDebugBreakHook(&CountBreak);
  g_breaks = 0;
  EXPECT_EQ(s.strstrpos(u"BC", 0, false, true), -1);
  EXPECT_EQ(g_breaks, 1);
  DUString t(u"aXa");
  EXPECT_EQ(t.Sustituye(u"a", u"b", true), 2);
  EXPECT_EQ(Text(t), u"bXb");
  EXPECT_GE(g_breaks, 2);
  SetTextDebugBreakHook(old);

  EXPECT_EQ(DUnits(DUString(u"abcd").SubString(1, 2)), "0062 0063");
  EXPECT_EQ(DUString(u"abcd").SubString(2, 4).strlen(), 0) << "past the end";
  EXPECT_EQ(DUString(u"abcd").SubString(2, 1).strlen(), 0);
}

TEST(DUString, Editing) {
  DUString s(u"aba");
  EXPECT_EQ(s.Sustituye(u"a", u"aa"), 2);
  EXPECT_EQ(Text(s), u"aabaa");
  EXPECT_EQ(s.Sustituye(u"b", u"b"), 0);
  EXPECT_EQ(s.Sustituye(u"", u"x"), 0);
  EXPECT_EQ(s.Sustituye(u"aa", u""), 2);
  EXPECT_EQ(Text(s), u"b");

  DUString e(u"abcdef");
  e.Elimina(1, 2);
  EXPECT_EQ(Text(e), u"adef");
  e.Elimina(2, 10);
  EXPECT_EQ(Text(e), u"ad");
  e.Elimina(5, 1);  // outside: nothing
  e.Elimina(0, 0);
  EXPECT_EQ(Text(e), u"ad");

  e.Inserta(u"XY", 1);
  EXPECT_EQ(Text(e), u"aXYd");
  e.Inserta(u"!", 4);
  e.insertAt(0, u'>');
  EXPECT_EQ(Text(e), u">aXYd!");
  e.Inserta(u"?", 9);
  EXPECT_EQ(Text(e), u">aXYd!");
  DUString empty;
  empty.insertAt(0, u'z');
  EXPECT_EQ(Text(empty), u"z");
}

TEST(DUString, RightToLeft) {
  struct {
    const char16_t* in;
    const char* out;
  } frases[] = {
      {u"abc \u05D0\u05D1", "05D1 05D0 0061 0062 0063 0020"},
      {u"\u05D0\u05D1 12 \u05D2", "05D2 0020 0031 0032 0020 05D1 05D0"},
      // Brackets next to Hebrew take the other direction.
      {u"\u05D0(\u05D1)", "0028 05D1 0029 05D0"},
      // Runs of other characters are put back whole, blanks included, and
      // brackets away from Hebrew or Arabic keep their direction.
      {u"\u0628\u0627 (12)", "0020 0028 0031 0032 0029 0627 0628"},
      {u"", ""},
  };
  for (const auto& f : frases) {
    DUString s(f.in);
    s.ReverseFrase();
    EXPECT_EQ(DUnits(s), f.out) << DUnits(DUString(f.in));
    DUString r(f.in);
    r.ReverseFrase(0, -1);
    EXPECT_EQ(DUnits(r), f.out) << "as a range";
  }
  // A range that starts with a right-to-left letter keeps it in place.
  DUString part(u"xx\u05D0ab");
  part.ReverseFrase(2, 4);
  EXPECT_EQ(DUnits(part), "0078 0078 0061 0062 05D0");

  DUString h(u"x \u05D0\u05D1 y");
  h.HebrewizeTextWhenLeftToRight();
  EXPECT_EQ(DUnits(h), "0078 0020 0020 05D1 05D0 0079");
  DUString tail(u"a\u05D0\u05D1");
  tail.HebrewizeTextWhenLeftToRight();
  EXPECT_EQ(DUnits(tail), "0061 05D1 05D0");

  DUString rev(u"abcd");
  rev.Reverse(1, 99);
  EXPECT_EQ(Text(rev), u"adcb");
  rev.Reverse(2, 1);
  EXPECT_EQ(Text(rev), u"adcb");
}

}  // namespace

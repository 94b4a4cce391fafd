#include "foundation/text/dstring.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <new>
#include <string>

#include "foundation/text/codepage.h"
#include "foundation/text/dustring.h"
#include "platform/vcl/unicodestring.h"

namespace {

// The bytes of a text as hex pairs, for readable failures on encodings.
std::string Hex(const char* s, int n = -1) {
  if (n < 0) n = static_cast<int>(std::strlen(s));
  std::string out;
  char buf[4];
  for (int i = 0; i < n; ++i) {
    std::snprintf(buf, sizeof buf, "%s%02X", i ? " " : "", static_cast<unsigned char>(s[i]));
    out += buf;
  }
  return out;
}

std::string Units(const char16_t* s, int n) {
  std::string out;
  char buf[8];
  for (int i = 0; i < n; ++i) {
    std::snprintf(buf, sizeof buf, "%s%04X", i ? " " : "", static_cast<unsigned>(s[i]));
    out += buf;
  }
  return out;
}

// ------------------------------------------------------------ layout

TEST(DStringLayout, OnePointerWideAndNoBufferUntilText) {
  EXPECT_EQ(sizeof(DString), sizeof(void*));
  DString s;
  EXPECT_EQ(s.c_str(), CDString::Get_str_null());
  EXPECT_STREQ(s.c_str(), "");
  EXPECT_EQ(s.p(), nullptr);
  EXPECT_EQ(s.strlen(), 0);
  EXPECT_TRUE(s.IsEmpty());
  EXPECT_TRUE(s.is_null());
  EXPECT_FALSE(s.is_NULL());
  EXPECT_EQ(s.clentot(), 0);
  EXPECT_EQ(s.memsize(), 0);
  EXPECT_EQ(s.f_codepageC(), 0);
}

// Rebuilds s in place: a DString has no move, and a copy would not keep the
// capacity under test.
void Rebuild(DString& s, const char* text) {
  s.~DString();
  new (&s) DString(text);
}

// Capacities other subsystems account memory by.
TEST(DStringLayout, CapacityFollowsTheGrowthRule) {
  struct Case {
    const char* what;
    std::function<void(DString&)> build;
    int capacity;
  };
  const Case cases[] = {
      {"from null", [](DString& s) { Rebuild(s, nullptr); }, 0},
      {"from an empty text", [](DString& s) { Rebuild(s, ""); }, 0},
      {"from one character: 1 + 15", [](DString& s) { Rebuild(s, "a"); }, 16},
      {"from three characters: 3 + 15", [](DString& s) { Rebuild(s, "abc"); }, 18},
      {"three characters assigned: exact", [](DString& s) { s = "abc"; }, 4},
      {"assigned, then emptied", [](DString& s) { s = "abc"; s.Vacia(); }, 4},
      {"assigned, then released", [](DString& s) { s = "abc"; s.Deletea(); }, 0},
      {"empty text assigned to no buffer", [](DString& s) { s = ""; }, 0},
      {"append to 16 bytes fits in 18", [](DString& s) { Rebuild(s, "abc"); s += "0123456789abc"; }, 18},
      {"append to 20 bytes: (20 + 2) * 3 / 2 + 11",
       [](DString& s) { Rebuild(s, "abc"); s += "0123456789abcdefg"; }, 44},
      {"first append: need + 15", [](DString& s) { s += "abcd"; }, 19},
      {"reset: 1 + 15", [](DString& s) { s.reset(); }, 16},
      {"index 5 on no buffer: 6 + 15", [](DString& s) { s[5]; }, 21},
      {"pchar(10): exact 12", [](DString& s) { s.pchar(10); }, 12},
      {"pcharF(10): exact 10", [](DString& s) { s.pcharF(10); }, 10},
      {"assignment never shrinks", [](DString& s) { s = "abcdefgh"; s = "a"; }, 9},
      {"longer assignment allocates exactly", [](DString& s) { s = "a"; s = "abcdefgh"; }, 9},
      {"precision setter: 1 + 15", [](DString& s) { s.SetPrecision_Floats(3); }, 16},
  };
  for (const Case& c : cases) {
    DString s;
    c.build(s);
    EXPECT_EQ(s.clentot(), c.capacity) << c.what;
    EXPECT_EQ(s.memsize(), c.capacity ? c.capacity + 8 : 0) << c.what;
  }
}

TEST(DStringLayout, HeaderSettingsLiveInTheBuffer) {
  DString s;
  s.Set_codepage(1252);
  s.SetPrecision_Floats(3, false);
  s += "some text that forces the buffer to grow";
  EXPECT_EQ(s.f_codepageC(), 1252);
  s.Vacia();
  EXPECT_EQ(s.f_codepageC(), 1252);
  s.reset();
  EXPECT_EQ(s.f_codepageC(), 1252);

  // A copy carries only the text.
  s = "x";
  DString copy(s);
  EXPECT_EQ(copy.f_codepageC(), DUString::default_codepage);
  int d;
  char sep;
  copy.prec_floatC(d, sep);
  EXPECT_EQ(d, 1);

  // Assignment leaves the destination's header alone.
  DString dest;
  dest.Set_codepage(1255);
  dest = s;
  EXPECT_EQ(dest.f_codepageC(), 1255);
  EXPECT_STREQ(dest.c_str(), "x");

  s.Deletea();
  EXPECT_EQ(s.f_codepageC(), 0);
}

TEST(DStringLayout, CodePageTagDefaults) {
  DString s;
  s.Set_codepage(-1);
  EXPECT_EQ(s.f_codepageC(), DUString::default_codepage);
  s.Set_codepage(1252);
  s.Set_codepage(2);
  EXPECT_EQ(s.f_codepageC(), DUString::default_codepage);
  EXPECT_EQ(s.GetCodepage(), 65001);
  EXPECT_EQ(DString::KeyFromUTFToCodepage('A', 0), 'A');
}

TEST(DStringLayout, EmptyTextsGiveNoBuffer) {
  DString withBuffer;
  withBuffer.reset();
  DString copy(withBuffer);
  EXPECT_EQ(copy.p(), nullptr);

  DString fromView{CDString()};
  EXPECT_EQ(fromView.p(), nullptr);

  DString s;
  DString& r = (s = "");
  EXPECT_EQ(&r, &s);
  EXPECT_EQ(s.p(), nullptr);
}

// ------------------------------------------------------------ reading

TEST(DStringRead, EmptyAndFullAreNotOpposites) {
  struct {
    const char* text;
    bool empty, full;
  } cases[] = {{"", true, false}, {"a", false, false}, {"ab", false, true}};
  for (const auto& c : cases) {
    DString s(c.text);
    EXPECT_EQ(s.IsEmpty(), c.empty) << c.text;
    EXPECT_EQ(s.IsFull(), c.full) << c.text;
  }
}

TEST(DStringRead, ConstIndexGivesZeroOutsideTheText) {
  const DString s("abc");
  EXPECT_EQ(s[0], 'a');
  EXPECT_EQ(s[2], 'c');
  EXPECT_EQ(s[3], 0);
  EXPECT_EQ(s[100], 0);
  EXPECT_EQ(s[-1], 0);
  EXPECT_EQ(s[INT_MAX], 0);
  const DString none;
  EXPECT_EQ(none[0], 0);
  EXPECT_EQ(CDString("xy")[1], 'y');
  EXPECT_EQ(CDString()[0], 0);
}

TEST(DStringRead, WritableIndex) {
  DString s;
  try {
    s[-1] = 'x';
    FAIL() << "no exception";
  } catch (const char* e) {
    EXPECT_STREQ(e, "Error DString n<0");
  }
  EXPECT_EQ(s.p(), nullptr);  // unchanged

  s[5];
  EXPECT_NE(s.p(), nullptr);
  EXPECT_STREQ(s.c_str(), "");

  DString t("abc");
  t[1] = 'X';
  EXPECT_STREQ(t.c_str(), "aXc");

  // Far beyond the 32-bit capacity limit: an allocation failure, not a wrap.
  EXPECT_THROW(t[INT_MAX], std::bad_alloc);
  EXPECT_STREQ(t.c_str(), "aXc");
}

TEST(DStringRead, LastCharacter) {
  const DString empty;
  EXPECT_EQ(empty.Ultimo_Caracter(), 0);
  const DString abc("abc");
  EXPECT_EQ(abc.Ultimo_Caracter(), 'c');

  DString path("dir\\");
  path.Ultimo_Caracter() = '/';
  EXPECT_STREQ(path.c_str(), "dir/");

  DString e;
  EXPECT_EQ(e.Ultimo_Caracter(), 0);
  e.Ultimo_Caracter() = 'x';  // outside the text
  EXPECT_STREQ(e.c_str(), "");
  EXPECT_NE(e.p(), nullptr);
}

// --------------------------------------------------------- comparison

TEST(DStringCompare, StrcmpTreatsNullAsEmpty) {
  struct {
    const char* a;
    const char* b;
    int sign;
  } cases[] = {
      {"", nullptr, 0}, {"", "", 0}, {"", "x", -1}, {"x", "", 1}, {"x", nullptr, 1},
      {"abc", "abc", 0}, {"abc", "abd", -1}, {"b", "abc", 1},
  };
  for (const auto& c : cases) {
    const int r = DString(c.a).Strcmp(c.b);
    EXPECT_EQ((r > 0) - (r < 0), c.sign) << '"' << c.a << "\" vs " << (c.b ? c.b : "null");
  }
}

TEST(DStringCompare, StrcmpiIsPositiveWhenOneSideIsEmpty) {
  struct {
    const char* a;
    const char* b;
    bool equal;
    int value;  // checked when not equal and one side is empty
  } cases[] = {
      {"", "abc", false, 1}, {"abc", nullptr, false, 1}, {"abc", "", false, 1}, {"", nullptr, true, 0},
      {"", "", true, 0},     {"Hello", "hELLO", true, 0}, {"Hello", "Help", false, 0},
      // Only ASCII letters fold: the bytes of É and é differ.
      {"\xC3\x89", "\xC3\xA9", false, 0},
  };
  for (const auto& c : cases) {
    const int r = DString(c.a).Strcmpi(c.b);
    EXPECT_EQ(r == 0, c.equal) << c.a << " / " << (c.b ? c.b : "null");
    if (c.value) {
      EXPECT_EQ(r, c.value) << c.a;
    }
  }
  EXPECT_EQ(DString("ABC").Strcmpi(DString("abc")), 0);
  EXPECT_EQ(DString("abc").CompareNoCase(u"ABC"), 0);
}

TEST(DStringCompare, OperatorsAndStrictOrderedComparisons) {
  const DString a("abc"), b("abd"), a2("abc"), empty;
  EXPECT_TRUE(a == a2);
  EXPECT_TRUE(a == "abc");
  EXPECT_TRUE("abc" == a);
  EXPECT_TRUE(a != b);
  EXPECT_TRUE(a < b);
  EXPECT_TRUE(b > a);
  EXPECT_TRUE(a < "abd");
  EXPECT_TRUE(empty == static_cast<const char*>(nullptr));
  EXPECT_TRUE(empty == "");
  EXPECT_TRUE(a == CDString("abc"));
  // Equal texts are neither <= nor >=.
  EXPECT_FALSE(a <= a2);
  EXPECT_FALSE(a >= a2);
  EXPECT_TRUE(a <= b);
  EXPECT_TRUE(b >= a);

  EXPECT_TRUE(CDString("") == nullptr);
  EXPECT_FALSE(CDString("x") == nullptr);
  EXPECT_FALSE(CDString() == "x");
  EXPECT_TRUE(CDString("x") != "y");
}

TEST(DStringCompare, Strncmp) {
  EXPECT_EQ(DString().strncmp(nullptr, 3), 0);
  EXPECT_EQ(DString("a").strncmp(nullptr, 3), 1);
  EXPECT_EQ(DString().strncmp("", 3), 1);
  EXPECT_EQ(DString("abcdef").strncmp("abc", -1), 0);
  EXPECT_NE(DString("abx").strncmp("abc", -1), 0);
  EXPECT_EQ(DString("abx").strncmp("abc", 2), 0);
}

TEST(DStringCompare, FreeCaseInsensitiveCompares) {
  EXPECT_EQ(Dstrcmpi(nullptr, ""), 0);
  EXPECT_EQ(Dstrcmpi("a", nullptr), 1);
  EXPECT_EQ(Dstrcmpi(nullptr, "a"), 1);
  EXPECT_EQ(Dstrcmpi("MiXeD", "mixed"), 0);
  EXPECT_LT(Dstrcmpi("a", "B"), 0);
  EXPECT_EQ(Dstrncmpi("ABCdef", "abc", -1), 0);
  EXPECT_EQ(Dstrncmpi("ab", "abc", -1), -1);  // shorter than the pattern
  EXPECT_EQ(Dstrncmpi("abX", "ABY", 2), 0);
  EXPECT_EQ(Dstrncmpi(nullptr, nullptr, -1), 0);
  EXPECT_EQ(Dstrncmpi(nullptr, "a", -1), -1);
}

// ---------------------------------------------------- assign and append

TEST(DStringEdit, AppendForms) {
  DString s;
  s += static_cast<const char*>(nullptr);
  EXPECT_EQ(s.p(), nullptr);
  s += DString();  // a source without buffer makes none
  EXPECT_EQ(s.p(), nullptr);
  s << DString();  // the stream form always makes one
  EXPECT_NE(s.p(), nullptr);

  DString z;
  z += '\0';
  EXPECT_NE(z.p(), nullptr);
  EXPECT_STREQ(z.c_str(), "");

  s << "ab" << 'c' << static_cast<unsigned char>('d') << CDString("e") << DString("f");
  s += "g";
  s += 'h';
  s << reinterpret_cast<const unsigned char*>("i");
  EXPECT_STREQ(s.c_str(), "abcdefghi");

  const DString t = DString("x") + DString("y") + "z" + '!';
  EXPECT_STREQ(t.c_str(), "xyz!");
}

TEST(DStringEdit, OperationsOnItsOwnText) {
  // Appending or assigning a string to itself must survive the growth that
  // frees the old buffer.
  DString s("0123456789");
  s += s.c_str();
  EXPECT_STREQ(s.c_str(), "01234567890123456789");
  s += s;
  EXPECT_STREQ(s.c_str(), "0123456789012345678901234567890123456789");
  s = s.c_str() + 30;
  EXPECT_STREQ(s.c_str(), "0123456789");
  s = s;
  EXPECT_STREQ(s.c_str(), "0123456789");
  s.memcpy(s.c_str() + 5, 5);
  EXPECT_STREQ(s.c_str(), "56789");
  s.strncpy(s.c_str() + 1, 3);
  EXPECT_STREQ(s.c_str(), "678");
  s.memcat(3, s.c_str(), 3);
  s[6] = 0;
  EXPECT_STREQ(s.c_str(), "678678");
  s.Dsprintf("[%s]", s.c_str());
  EXPECT_STREQ(s.c_str(), "[678678]");
}

TEST(DStringEdit, RawCopies) {
  DString s("old");
  EXPECT_FALSE(s.memcpy(nullptr, 3));
  EXPECT_FALSE(s.memcpy("abc", -1));
  EXPECT_STREQ(s.c_str(), "old");
  EXPECT_TRUE(s.memcpy("abcdef", 3));
  EXPECT_STREQ(s.c_str(), "abc");

  s.strncpy("xy", 5);  // zero-filled up to 5, terminator at 5
  EXPECT_STREQ(s.c_str(), "xy");
  EXPECT_EQ(s.c_str()[4], 0);
  s.strncpy("abcdef", 3);
  EXPECT_STREQ(s.c_str(), "abc");
  s.strncpy(nullptr, 2);
  EXPECT_STREQ(s.c_str(), "");
  s = "keep";
  s.strncpy("zz", -5);
  EXPECT_STREQ(s.c_str(), "keep");

  s.memcat(-1, "x", 1);
  s.memcat(0, nullptr, 1);
  s.memcat(0, "x", 0);
  EXPECT_STREQ(s.c_str(), "keep");
  s.memcat(4, "er", 2);
  s[6] = 0;
  EXPECT_STREQ(s.c_str(), "keeper");

  // pchar with terminate through a negative index is the indexing error.
  DString t;
  EXPECT_THROW(t.pchar(-1, true), const char*);
  char* p = t.pchar(3, true);
  std::memcpy(p, "xyz", 3);
  EXPECT_STREQ(t.c_str(), "xyz");

  DString u;
  u.Incre_A(-5, true);
  EXPECT_EQ(u.p(), nullptr);
  EXPECT_EQ(u.pcharF(-1), nullptr);
}

// --------------------------------------------------------------- UTF-16

TEST(DStringUtf16, ConvertsBothWays) {
  const char16_t wide[] = {0x41, 0xE9, 0x20AC, 0xD83D, 0xDE00, 0};
  const char utf8[] = "\x41\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
  DString s(wide);
  EXPECT_EQ(Hex(s.c_str()), Hex(utf8));

  DUString back(s.c_str());
  EXPECT_EQ(Units(back, back.strlen()), Units(wide, 5));

  const UnicodeString vcl = s;
  EXPECT_EQ(Units(vcl.c_str(), vcl.Length()), Units(wide, 5));
  EXPECT_EQ(Hex(DString(vcl).c_str()), Hex(utf8));

  DString t;
  t = wide;
  EXPECT_EQ(Hex(t.c_str()), Hex(utf8));
  t = static_cast<const char16_t*>(nullptr);
  EXPECT_STREQ(t.c_str(), "");
  t += u"\u00E9";
  t += char16_t(u'x');
  t << u"y" << UnicodeString(u"z");
  EXPECT_EQ(Hex(t.c_str()), Hex("\xC3\xA9xyz"));
}

TEST(DStringUtf16, MalformedUnitsAndLengths) {
  // A high surrogate without its low half gives '?'.
  const char16_t lone[] = {0x41, 0xD83D, 0x42, 0};
  EXPECT_STREQ(DString(lone).c_str(), "A?B");

  DString s("old");
  s.Lee_Unicode(u"abcdef", 3);
  EXPECT_STREQ(s.c_str(), "abc");
  s.Lee_Unicode(u"abc", 0);
  EXPECT_STREQ(s.c_str(), "");
  s.Lee_Unicode(nullptr, 5);
  EXPECT_STREQ(s.c_str(), "");
  EXPECT_EQ(DString(u"").p(), nullptr);
  EXPECT_EQ(DString(static_cast<const char16_t*>(nullptr)).p(), nullptr);
}

TEST(CodePageUtf8, DecodesMalformedInputAsTheServiceDoes) {
  struct {
    const char* bytes;
    const char* units;
  } cases[] = {
      {"\xC3\x28\x62", "FFFD 0028 0062"},
      {"\xE2\x82", "FFFD FFFD"},  // cut at the end of the input
      {"\xF0\x9F\x41\x42", "FFFD FFFD 0041 0042"},
      {"\xE2\x82\x41", "FFFD 0041"},  // broken at the third byte resumes there
      {"\x80", "FFFD"},
  };
  for (const auto& c : cases) {
    char16_t out[16];
    const int n = TCodePageHelper::char8_to_UTF16(65001, c.bytes, static_cast<int>(std::strlen(c.bytes)), out, 16);
    EXPECT_EQ(Units(out, n), c.units) << Hex(c.bytes);
  }
  int cp = 0;
  EXPECT_EQ(TCodePageHelper::TCodePageHelper65001::GetChar("\xE2\x82\x41", 3, cp), 2);
  EXPECT_EQ(cp, 0xFFFD);
  EXPECT_EQ(TCodePageHelper::TCodePageHelper65001::GetChar("\xF0\x9F\x98\x80", 4, cp), 4);
  EXPECT_EQ(cp, 0x1F600);
}

TEST(CodePageUtf8, OutputLimitsAndDirectLayer) {
  // Sequences are stored only whole; the terminator follows.
  const char16_t text[] = {0x41, 0x20AC, 0};
  char out[8] = "zzzzzzz";
  EXPECT_EQ(TCodePageHelper::TCodePageHelper65001::UTF16_to_char8(text, -1, out, 3), 1);
  EXPECT_STREQ(out, "A");
  EXPECT_EQ(TCodePageHelper::UTF16_to_char8(65001, text, 0, out, 8), 1);
  EXPECT_STREQ(out, "");

  // Code pages without table or codec fall to the direct layer.
  char narrow[8];
  EXPECT_EQ(TCodePageHelper::UTF16_to_char8(4242, u"a\u0100b", -1, narrow, 8), 4);
  EXPECT_STREQ(narrow, "a?b");
  char16_t wide[8];
  EXPECT_EQ(TCodePageHelper::char8_to_UTF16(4242, "a\xE9", 2, wide, 8), 3);
  EXPECT_EQ(Units(wide, 2), "0061 FFE9");
  EXPECT_EQ(TCodePageHelper::char8_to_UTF16(4242, "a\xE9", -1, wide, 8), 1);  // no count: empty
  EXPECT_EQ(wide[0], 0);
  EXPECT_EQ(TCodePageHelper::UTF16_to_char8_direct(1252, u"abc", -1, narrow, 2), 0);
}

TEST(DUStringStorage, BuildsFromUtf8AndUtf16) {
  DUString a("abc", 50);
  EXPECT_EQ(a.strlen(), 3);
  DUString b("abc", 2);  // n only reserves room
  EXPECT_EQ(b.strlen(), 3);
  EXPECT_EQ(b.SizeBytes(), 8);
  DUString c(u"");
  EXPECT_EQ(static_cast<char16_t*>(c), nullptr);
  DUString d(b);
  d = d;
  EXPECT_EQ(d.strlen(), 3);
  EXPECT_EQ(DUString::wcslen(nullptr), 0);
  EXPECT_STREQ(static_cast<DString>(d).c_str(), "abc");
  EXPECT_EQ(DUString(0).strlen(), 0);
}

// ------------------------------------------------------------ file form

class DStringFile : public ::testing::Test {
 protected:
  void SetUp() override { f_ = std::tmpfile(); ASSERT_NE(f_, nullptr); }
  void TearDown() override { std::fclose(f_); }
  FILE* f_ = nullptr;
};

TEST_F(DStringFile, WrittenAndReadBack) {
  EXPECT_EQ(DString("hello").Grava(f_), '\n');
  EXPECT_EQ(DString().Grava(f_), '\n');
  std::rewind(f_);
  DString s;
  EXPECT_TRUE(s.Lee(f_, 5));
  EXPECT_STREQ(s.c_str(), "hello");
  EXPECT_TRUE(s.Lee(f_, 0));
  EXPECT_STREQ(s.c_str(), "");
}

TEST_F(DStringFile, LayoutIsLengthBytesLineFeed) {
  DString("ab").Grava(f_);
  std::rewind(f_);
  unsigned char b[5] = {};
  ASSERT_EQ(std::fread(b, 1, 5, f_), 5u);
  EXPECT_EQ(Hex(reinterpret_cast<char*>(b), 5), "02 00 61 62 0A");
}

TEST_F(DStringFile, RefusesLongAndNegativeLengths) {
  DString("hello").Grava(f_);
  const unsigned char negative[] = {0xFF, 0xFF};
  std::fwrite(negative, 1, 2, f_);
  std::rewind(f_);
  DString s("keep");
  EXPECT_FALSE(s.Lee(f_, 4));
  EXPECT_STREQ(s.c_str(), "keep");
  std::fseek(f_, 8, SEEK_SET);
  EXPECT_FALSE(s.Lee(f_, 100));
  EXPECT_FALSE(s.Lee(f_, 100));  // end of file
  EXPECT_FALSE(s.Lee(nullptr, 100));
  EXPECT_EQ(s.Grava(nullptr), EOF);
}

TEST_F(DStringFile, TextWithALineFeedComesBackCut) {
  DString("ab\ncd").Grava(f_);
  std::rewind(f_);
  DString s;
  EXPECT_TRUE(s.Lee(f_, 10));
  EXPECT_STREQ(s.c_str(), "ab");
}

TEST_F(DStringFile, FileEndingEarlyKeepsWhatWasRead) {
  const unsigned char partial[] = {0x05, 0x00, 'a', 'b'};
  std::fwrite(partial, 1, 4, f_);
  std::rewind(f_);
  DString s;
  EXPECT_TRUE(s.Lee(f_, 10));
  EXPECT_STREQ(s.c_str(), "ab");
}

}  // namespace

namespace {

// ------------------------------------------- case and accent built-ins

TEST(CodePageRules, SimplifyIn1252) {
  DString s("\xD1\x61\x6E\x64\xFA\x2D\x6F\x27\x48");
  EXPECT_TRUE(TCodePageHelper::SimplifyText(s, 1252, false));
  EXPECT_EQ(Hex(s.c_str()), "4E 61 6E 64 75 20 6F 20 48");
  DString t("\xD1\x61\x6E\x64\xFA\x2D\x6F\x27\x48");
  TCodePageHelper::SimplifyText(t, 1252, true);
  EXPECT_EQ(Hex(t.c_str()), "4E 61 6E 64 75 2D 6F 27 48");
  DString plain("abc");
  EXPECT_FALSE(TCodePageHelper::SimplifyText(plain, 1252, true));
  // Bytes the letter table leaves alone become '?' only with the flag.
  EXPECT_EQ(TCodePageHelper::SimplifyText(0x80, 1252, true), '?');
  EXPECT_EQ(TCodePageHelper::SimplifyText(0x80, 1252, false), 0x80);
  EXPECT_EQ(TCodePageHelper::SimplifyText(0xDD, 1254, true), 'I');
  EXPECT_EQ(TCodePageHelper::SimplifyText(0xC5, 1255, true), ' ');  // vowel point
  EXPECT_EQ(TCodePageHelper::SimplifyText(0xEA, 1255, false), 0xEB);  // final kaf
  EXPECT_EQ(TCodePageHelper::SimplifyText(0xC9, 1256, true), '?');
}

TEST(CodePageRules, CaseIn8BitCodePages) {
  DString turkish("\xDD\x53\x54\x41\x4E\x42\x55\x4C");
  TCodePageHelper::ToLower(turkish, 1254, true, true);
  EXPECT_EQ(Hex(turkish.c_str()), "FD 73 74 61 6E 62 75 6C");
  // 1252 lowers ASCII letters only, so UTF-8 lead bytes stay intact.
  DString western("ABC\xC9");
  TCodePageHelper::ToLower(western, 1252, true, true);
  EXPECT_STREQ(western.c_str(), "abc\xC9");
  DString hebrew("ABC");
  TCodePageHelper::ToLower(hebrew, 1255, false, true);
  EXPECT_STREQ(hebrew.c_str(), "Abc");
  DString up("ab\xE9");
  TCodePageHelper::ToUpper(up, 1252, true);
  EXPECT_STREQ(up.c_str(), "AB\xE9");
  DString turkishUp("ab\xFD");
  TCodePageHelper::ToUpper(turkishUp, 1254, true);
  EXPECT_STREQ(turkishUp.c_str(), "AB\xFD");
}

TEST(CodePageRules, ExpandAppendsTheSpecialLetters) {
  DString s("on");
  EXPECT_TRUE(TCodePageHelper::ExpandText(s, 1252));
  EXPECT_EQ(Hex(s.c_str()), "6F 6E 9C F8 F1");
  DString u("os");
  TCodePageHelper::ExpandText(u, 65001);
  EXPECT_EQ(Hex(u.c_str()), Hex("os\xC5\x93\xC3\xB8\xC3\x9F"));
  DString e;
  EXPECT_FALSE(TCodePageHelper::ExpandText(e, 65001));
}

TEST(CodePageRules, Utf8CaseAndSimplify) {
  DString s("stra\xC3\x9F" "e \xC3\xA9t\xC3\xA9");
  TCodePageHelper::ToUpper(s, 65001, true);
  EXPECT_EQ(Hex(s.c_str()), Hex("STRA\xC3\x9F" "E \xC3\x89T\xC3\x89"));  // ß stays

  DString capital("\xE1\xBA\x9E");  // ẞ becomes ß: one byte shorter
  TCodePageHelper::ToLower(capital, 65001, true, true);
  EXPECT_EQ(Hex(capital.c_str()), "C3 9F");

  DString keepFirst("ABC");
  TCodePageHelper::ToLower(keepFirst, 65001, false, true);
  EXPECT_STREQ(keepFirst.c_str(), "Abc");

  DString accents("\xC3\x91" "and\xC3\xBA-o'\xC5\x81\xC3\xB3" "d\xC5\xBA");  // Ñandú-o'Łódź
  EXPECT_TRUE(TCodePageHelper::SimplifyText(accents, 65001, false));
  EXPECT_STREQ(accents.c_str(), "Nandu o Lodz");
  DString greek("a\xCE\xB1");
  EXPECT_TRUE(TCodePageHelper::SimplifyText(greek, -1, true));  // default code page is UTF-8
  EXPECT_STREQ(greek.c_str(), "a?");

  // Malformed bytes pass through case mapping untouched.
  DString broken("a\xC3(b");
  TCodePageHelper::ToUpper(broken, 65001, true);
  EXPECT_EQ(Hex(broken.c_str()), "41 C3 28 42");

  EXPECT_EQ(TCodePageHelper::TCodePageHelperUnicode::ToUpper(0x131), 'I');
  EXPECT_EQ(TCodePageHelper::TCodePageHelperUnicode::ToUpper(0xFF), 0x178);
  EXPECT_EQ(TCodePageHelper::TCodePageHelperUnicode::ToUpper(0x17F), 'S');
  EXPECT_EQ(TCodePageHelper::TCodePageHelperUnicode::ToLower(0x130), 'i');
  EXPECT_EQ(TCodePageHelper::TCodePageHelperUnicode::ToUpper(0x288), 0x1AE);
  EXPECT_EQ(TCodePageHelper::TCodePageHelperUnicode::Simplify(0x153, false), 0x153);  // œ is not folded
  EXPECT_EQ(TCodePageHelper::TCodePageHelperUnicode::Simplify(0x1B0, false), 'u');
}

}  // namespace

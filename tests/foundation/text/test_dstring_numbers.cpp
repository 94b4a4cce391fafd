#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "foundation/text/dstring.h"
#include "platform/locale.h"

namespace {

// The locale decimal symbol is read once per process, so this program runs
// with a known user locale whose decimal symbol is ',' from the start.
const bool kCommaLocale = (platform::OverrideLocaleDecimalPoint(u','), true);

std::string Appended(double x, int decimals, bool locale = false) {
  DString s;
  if (decimals >= 0) s.SetPrecision_Floats(decimals, locale);
  s << x;
  return s.c_str();
}

// ------------------------------------------------------ float output

TEST(DStringFloatOut, DigitWriterTable) {
  struct {
    double x;
    int decimals;  // -1: a fresh string's default
    const char* text;
  } cases[] = {
      {1.0, -1, "1.0"},       {1.0, 0, "1"},           {1.0, 3, "1.000"},     {-0.00001, 2, "0"},
      {0.125, 2, "0.13"},     {-1.5, 0, "-2"},         {2.345, 2, "2.35"},    {0.004, 2, "0"},
      {0.005, 2, "0.01"},     {-2.345, 2, "-2.35"},    {0.0, 3, "0"},         {-0.0, 1, "0"},
      {123456.789, 1, "123456.8"}, {-7, 0, "-7"},      {0.1, 10, "0.1000000000"},
      {9e15, 0, "9000000000000000"},
      // Beyond the 64-bit range: the exact integer digits, no wrap-around.
      {1e20, 1, "100000000000000000000.0"},
      {-1e19, 0, "-10000000000000000000"},
      // Ties of the decimal text round away from zero even where x plus
      // half a unit falls short in binary.
      {3.25, 1, "3.3"},       {-3.25, 1, "-3.3"},      {0.95, 1, "1.0"},      {9.995, 2, "10.00"},
      {-99.5, 0, "-100"},     {1234.56005859375, 6, "1234.560059"},
  };
  for (const auto& c : cases) EXPECT_EQ(Appended(c.x, c.decimals), c.text) << c.x << " with " << c.decimals;
}

TEST(DStringFloatOut, NonFiniteValuesAreNamed) {
  EXPECT_EQ(Appended(std::numeric_limits<double>::quiet_NaN(), 2), "nan");
  EXPECT_EQ(Appended(std::numeric_limits<double>::infinity(), 2), "inf");
  EXPECT_EQ(Appended(-std::numeric_limits<double>::infinity(), 2), "-inf");
}

TEST(DStringFloatOut, AppendsAndFloatConverts) {
  DString s("x=");
  s << 1.5f << ';';
  s.SetPrecision_Floats(2) << 0.25;
  EXPECT_STREQ(s.c_str(), "x=1.5;0.25");
}

TEST(DStringFloatOut, PrecisionIsEightBits) {
  // -1 is stored as 255 decimals: long, but well formed.
  DString s;
  s.SetPrecision_Floats(-1);
  s << 0.5;
  EXPECT_EQ(s.strlen(), 2 + 255);
  EXPECT_EQ(std::string(s.c_str()).substr(0, 4), "0.50");
}

TEST(DStringFloatOut, LocaleSeparatorOnlyWhenAsked) {
  ASSERT_EQ(DString::GetDecimarChar(), ',');
  EXPECT_EQ(Appended(2.5, 1, true), "2,5");
  EXPECT_EQ(Appended(2.5, 1, false), "2.5");
  EXPECT_EQ(Appended(-0.001, 2, true), "0");

  int d;
  char sep;
  DString none;
  none.prec_floatC(d, sep);
  EXPECT_EQ(d, 1);
  EXPECT_EQ(sep, '.');
  none.SetPrecision_Floats(4, true).prec_floatC(d, sep);
  EXPECT_EQ(d, 4);
  EXPECT_EQ(sep, ',');
}

TEST(PlatformLocale, ReadsTheUsersNumericLocale) {
  platform::OverrideLocaleDecimalPoint(0);
  const char* old = std::getenv("LC_ALL");
  const std::string saved = old ? old : "";
  setenv("LC_ALL", "C", 1);
  EXPECT_EQ(platform::LocaleDecimalPoint(), u'.');
  if (old)
    setenv("LC_ALL", saved.c_str(), 1);
  else
    unsetenv("LC_ALL");
  platform::OverrideLocaleDecimalPoint(u',');
}

TEST(DStringFloatOut, DigitCountForms) {
  struct {
    double x;
    int digits;
    const char* text;
  } cifras[] = {
      {3.14159, 4, "3.142"}, {-3.14159, 4, "-3.14"}, {123.456, 5, "123.46"},
      {123.456, 2, "123"},   {-0.5, 3, "-0.50"},     {12345.6, 3, "12346"},
  };
  for (const auto& c : cifras) {
    DString s("old");
    s.Print_Float_Cifras(c.x, c.digits);
    EXPECT_STREQ(s.c_str(), c.text) << c.x << " in " << c.digits;
  }
  struct {
    double x;
    const char* text;
  } nozeros[] = {{0.5, "0.5"}, {3.0, "3"}, {2.5, "2.5"}, {10.0, "10"}, {-0.25, "-0.25"}, {1234567.0, "1234567"}, {0.0, "0"}};
  for (const auto& c : nozeros) {
    DString s;
    // The user's locale never reaches these forms.
    s.SetPrecision_Floats(5, true);
    s.Print_Float_NoZeros(c.x);
    EXPECT_STREQ(s.c_str(), c.text) << c.x;
  }
  DString big;
  big.Print_Float_Cifras(1e300, 1000);  // clamped, not wrapped
  EXPECT_EQ(std::string(big.c_str()).substr(0, 2), "10");
  big.Print_Float_Cifras(-2.5, INT_MIN);
  EXPECT_STREQ(big.c_str(), "-3");
}

// ---------------------------------------------------- integer output

TEST(DStringIntOut, DecimalForms) {
  DString s;
  s << 0 << ' ' << INT_MIN << ' ' << static_cast<short>(-5) << ' ' << true << false << ' ' << 4000000000u << ' '
    << LLONG_MIN << ' ' << 123456789012345L << ' ' << 18446744073709551615ul;
  EXPECT_STREQ(s.c_str(), "0 -2147483648 -5 10 4000000000 -9223372036854775808 123456789012345 18446744073709551615");
}

TEST(DStringIntOut, UnsignedSixtyFourBitPrintsUnsigned) {
  DString s;
  s << 18446744073709551615ull;
  EXPECT_STREQ(s.c_str(), "18446744073709551615");
  DString t;
  t << (1ull << 63);
  EXPECT_STREQ(t.c_str(), "9223372036854775808");
}

TEST(DStringIntOut, ReplacingForms) {
  DString s("old text");
  s = -42;
  EXPECT_STREQ(s.c_str(), "-42");
  s.itoa(INT_MIN);
  EXPECT_STREQ(s.c_str(), "-2147483648");
  s.strcatnum(7);
  EXPECT_STREQ(s.c_str(), "-21474836487");
}

TEST(DStringIntOut, GroupSeparators) {
  struct {
    const char* text;
    char sep;
    int group;
    const char* result;
  } cases[] = {
      {"1234567", ',', 3, "1,234,567"}, {"123456", ',', 3, "123,456"}, {"123", ',', 3, "123"},
      {"1234", '.', 3, "1.234"},        {"-1234", ',', 3, "-1,234"}, {"-123", ',', 3, "-,123"},  {"abcd", ' ', 1, "a b c d"},
      {"", ',', 3, ""},                 {"12345", ',', 0, "12345"},     {"12345", ',', -2, "12345"},
  };
  for (const auto& c : cases) {
    DString s(c.text);
    s.InsertGroupSeparators(c.sep, c.group);
    EXPECT_STREQ(s.c_str(), c.result) << c.text << " by " << c.group;
  }
}

// ------------------------------------------------------------ printf

TEST(DStringPrintf, FormatsAndCutsAt9999) {
  DString s("old");
  EXPECT_EQ(s.Dsprintf("%d-%s-%.2f", 5, "x", 1.5), 8);
  EXPECT_STREQ(s.c_str(), "5-x-1.50");

  const std::string big(12000, 'q');
  EXPECT_EQ(s.Dsnprintf("%s", big.c_str()), 12000);
  EXPECT_EQ(s.strlen(), 9999);
  EXPECT_EQ(std::string(s.c_str()), big.substr(0, 9999));

  const std::string exact(9999, 'r');
  s.Dsprintf("%s", exact.c_str());
  EXPECT_EQ(s.strlen(), 9999);

  DString e;
  EXPECT_EQ(e.Dsprintf("%s", ""), 0);
  EXPECT_STREQ(e.c_str(), "");
}

// ----------------------------------------------------------- parsing

TEST(DStringParse, DatofTable) {
  struct {
    const char* text;
    bool comma, percent;
    double value;
  } cases[] = {
      {"", false, false, 0},          {"1e3", false, false, 1000},     {"1.2.3", false, false, 1.2},
      {"5%", false, false, 5},        {"50%", false, true, 0.5},       {"12.5%", false, true, 0.125},
      {"12,5", true, false, 12.5},    {"12,5", false, false, 12},      {"  -0.25", false, false, -0.25},
      {"\t\t3.5", false, false, 3.5}, {".5", false, false, 0.5},       {"-.5", false, false, -0.5},
      {"abc", false, false, 0},       {"12abc", false, false, 12},     {"123456789012.5", false, false, 123456789012.5},
      {"%", false, true, 0},          {"2.5E-1", false, false, 0.25},  {"-7", false, false, -7},
      // A text that merely holds an e is read by the C reader.
      {"3.5 ene", false, false, 3.5},
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(Datof(c.text, c.comma, c.percent), c.value) << '"' << c.text << '"';
  EXPECT_EQ(Datof(nullptr), 0);
  EXPECT_DOUBLE_EQ(DString("12,5").atof(true), 12.5);
  EXPECT_EQ(DString().atof(), 0);
  EXPECT_DOUBLE_EQ(CDString("0.75").atof_formula(), 0.75);
}

TEST(DStringParse, DatofSurvivesHostileTexts) {
  const std::string longFraction = "1." + std::string(1000, '3');
  EXPECT_NEAR(Datof(longFraction.c_str()), 1.3333333333333333, 1e-15);
  const std::string longInteger(60, '9');  // 40 digits or more read as 0
  EXPECT_FALSE(std::isnan(Datof(longInteger.c_str())));
}

TEST(DStringParse, DatofOldDiffers) {
  // The separator may be anywhere; tabs are not skipped before the sign.
  EXPECT_DOUBLE_EQ(Datof_old("1x.5"), 1.5);
  EXPECT_DOUBLE_EQ(Datof("1x.5"), 1);
  EXPECT_DOUBLE_EQ(Datof_old("  -2.25"), -2.25);
  EXPECT_DOUBLE_EQ(Datof_old("3,5", true), 3.5);
  EXPECT_DOUBLE_EQ(Datof_old("3,5.5", true), 3.5);
  EXPECT_DOUBLE_EQ(Datof_old("4e2"), 400);
  EXPECT_EQ(Datof_old(nullptr), 0);
}

TEST(DStringParse, Integers) {
  struct {
    const char* text;
    int value;
  } cases[] = {
      {"0x1F", 31}, {"  42", 42}, {"-17abc", -17}, {"", 0}, {"abc", 0}, {"+8", 8},
      {"99999999999", INT_MAX}, {"-99999999999", INT_MIN},  // saturated, not wrapped
      {"0xFFFFFFFF", -1},
  };
  for (const auto& c : cases) EXPECT_EQ(CDString(c.text).atoi(), c.value) << c.text;
  EXPECT_EQ(CDString().atoi(), 0);
  EXPECT_EQ(DString("123456789012").atoi64(), 123456789012LL);
  EXPECT_EQ(DString("0x123456789").atoi64(), 0x123456789LL);
  EXPECT_EQ(DString().atoi64(), 0);
  EXPECT_EQ(DString().atoi_m1(), -1);
  EXPECT_EQ(DString("0").atoi_m1(), 0);
}

TEST(DStringParse, HexForms) {
  EXPECT_EQ(CDString("0x1F").ahextoi(), 31);
  EXPECT_EQ(CDString("ff").ahextoi(), 255);
  EXPECT_EQ(CDString("").ahextoi(), 0);
  EXPECT_EQ(CDString("123456789abcdef0").ahextoi64(), 0x123456789abcdef0ULL);
  EXPECT_EQ(GetNibble('a'), 10);
  EXPECT_EQ(GetNibble('F'), 15);
  EXPECT_EQ(GetNibble('G'), 16);  // not rejected
  EXPECT_EQ(HexToInt(reinterpret_cast<const unsigned char*>("7fffffff1"), 9), static_cast<int>(0xfffffff1u));
  EXPECT_EQ(HexToInt(nullptr, 3), 0);
  EXPECT_EQ(HexToInt(reinterpret_cast<const unsigned char*>("12"), -4), 0);
  EXPECT_TRUE(IsHex('c'));
  EXPECT_FALSE(IsHex('g'));
  EXPECT_TRUE(CDString("").ishex());
  EXPECT_TRUE(CDString("09afAF").ishex());
  EXPECT_FALSE(CDString("0x1").ishex());
}

TEST(DStringParse, CharacterClasses) {
  EXPECT_TRUE(CDString("").is_numeric());
  EXPECT_TRUE(CDString("0123").is_numeric());
  EXPECT_FALSE(CDString("-1").is_numeric());
  EXPECT_TRUE(DisdigitFloat('-', false));
  EXPECT_TRUE(DisdigitFloat('.', false));
  EXPECT_FALSE(DisdigitFloat(',', false));
  EXPECT_TRUE(DisdigitFloat(',', true));
  EXPECT_FALSE(Disdigit('a'));
}

TEST(DStringParse, LeeArrayInts) {
  int v[5] = {-9, -9, -9, -9, -9};
  EXPECT_EQ(CDString(" 1, 2 ,3 ").LeeArrayInts(",", v, 5), 3);
  EXPECT_EQ(v[0], 1);
  EXPECT_EQ(v[1], 2);
  EXPECT_EQ(v[2], 3);
  EXPECT_EQ(v[3], -9);

  // The last field takes the rest of the text.
  EXPECT_EQ(CDString("4;5;6").LeeArrayInts(";", v, 2), 2);
  EXPECT_EQ(v[0], 4);
  EXPECT_EQ(v[1], 5);
  // Empty fields are kept; a final separator adds none.
  EXPECT_EQ(CDString(",7,").LeeArrayInts(",", v, 5), 2);
  EXPECT_EQ(v[0], 0);
  EXPECT_EQ(v[1], 7);
  // Separators inside quotes do not split.
  EXPECT_EQ(CDString("\"1,2\",3").LeeArrayInts(",", v, 5), 2);

  v[0] = -9;
  EXPECT_EQ(CDString("1,2").LeeArrayInts(",", v, -1), 0);
  EXPECT_EQ(CDString("1,2").LeeArrayInts(",", v, 0), 0);
  EXPECT_EQ(v[0], -9);
  EXPECT_EQ(CDString("").LeeArrayInts(",", v, 3), 0);
}

// ------------------------------------------------------ word by word

TEST(DStringWords, ConsumesFromTheFront) {
  DString s("12 34");
  int a = 0, b = 0;
  s >> a >> b;
  EXPECT_EQ(a, 12);
  EXPECT_EQ(b, 34);
  EXPECT_STREQ(s.c_str(), "");

  DString f("2.5 -1 x");
  double d;
  float g;
  char c;
  f >> d >> g >> c;
  EXPECT_DOUBLE_EQ(d, 2.5);
  EXPECT_FLOAT_EQ(g, -1);
  EXPECT_EQ(c, 'x');
  EXPECT_STREQ(f.c_str(), "");

  DString bools("0 7");
  bool x = true, y = false;
  bools >> x >> y;
  EXPECT_FALSE(x);
  EXPECT_TRUE(y);

  DString shorts("70000 5");
  short sh;
  unsigned long ul;
  shorts >> sh >> ul;
  EXPECT_EQ(sh, static_cast<short>(70000));
  EXPECT_EQ(ul, 5u);

  DString all("a b c"), out("old");
  all >> out;
  EXPECT_STREQ(out.c_str(), "a b c");
  EXPECT_STREQ(all.c_str(), "");
}

TEST(DStringWords, LeePalabraSpaceCases) {
  struct {
    const char* text;
    const char* word;
    const char* rest;
  } cases[] = {
      {"abc", "abc", ""},
      {"ab cd ef", "ab", "cd ef"},
      {" abc", "", ""},  // a leading blank drops the rest
      {"ab ", "ab", ""},
  };
  for (const auto& c : cases) {
    DString s(c.text), w("old");
    s.Lee_Palabra_Space(w);
    EXPECT_STREQ(w.c_str(), c.word) << c.text;
    EXPECT_STREQ(s.c_str(), c.rest) << c.text;
  }
  DString empty, w("untouched");
  empty.Lee_Palabra_Space(w);
  EXPECT_STREQ(w.c_str(), "untouched");
  EXPECT_NE(empty.p(), nullptr);
}

}  // namespace

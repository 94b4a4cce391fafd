#include <gtest/gtest.h>
#include <stdlib.h>

#include <map>
#include <string>

#include "foundation/runtime/localeparams.h"
#include "foundation/text/vectors.h"
#include "platform/locale.h"
#include "runtime_test_env.h"

using runtime_test::CommonLogSince;
using runtime_test::MarkCommonLog;

namespace {

// A locale given by hand; a missing item fails with error code 5.
class FakeLocale : public TLocaleInfoSource {
 public:
  std::map<ELocaleQuery, std::string> items;
  FakeLocale() { TLocalCountryParams::SetInfoSource(this); }
  ~FakeLocale() override { TLocalCountryParams::SetInfoSource(nullptr); }
  bool Get(ELocaleQuery what, DString& value, int& sysError) const override {
    auto it = items.find(what);
    if (it == items.end()) {
      sysError = 5;
      return false;
    }
    value = it->second.c_str();
    sysError = 0;
    return !it->second.empty();
  }
};

}  // namespace

TEST(Currencies, UnitsCodesAndSymbols) {
  VectorS<DString> list(10, 10);
  CurrencyGetList(list);
  ASSERT_EQ(list.Numero(), 159);
  for (int i = 0; i < list.Numero(); ++i) {
    EXPECT_EQ(Curency_StringToiUnit(list[i].c_str()), i) << list[i].c_str();
    EXPECT_STREQ(Curency_iUnitToString(i, false), list[i].c_str());
  }
  EXPECT_STREQ(list[0].c_str(), "AED");
  EXPECT_STREQ(list[158].c_str(), "ZWL");

  EXPECT_STREQ(Curency_iUnitToString(47, true), "\xE2\x82\xAC");
  EXPECT_STREQ(Curency_iUnitToString(47, false), "EUR");
  EXPECT_STREQ(Curency_iUnitToString(50, true), "\xC2\xA3");
  EXPECT_STREQ(Curency_iUnitToString(146, true), "$");
  EXPECT_STREQ(Curency_iUnitToString(0, true), "AED");  // no symbol: the code
  EXPECT_EQ(Curency_iUnitToString(159, false), nullptr);
  EXPECT_EQ(Curency_iUnitToString(-1, true), nullptr);
  EXPECT_EQ(Curency_StringToiUnit("eur"), -1);
  EXPECT_EQ(Curency_StringToiUnit(""), -1);
  EXPECT_EQ(Curency_StringToiUnit(nullptr), -1);
  EXPECT_EQ(CurrencyIdToSymbol(DString("eur")), nullptr);
  EXPECT_EQ(CurrencyIdToSymbol(DString("CHF")), nullptr);
  Currency_DeleteGlobals();
  EXPECT_STREQ(CurrencyIdToSymbol(DString("EUR")), "\xE2\x82\xAC");
}

TEST(PhonePrefixes, PrefixOfANumber) {
  struct Case {
    const char* phone;
    bool found;
    const char* prefix;
  };
  const Case cases[] = {
      {"+441234567", true, "+44"}, {"+34912345678", true, "+34"}, {"+12125550100", true, "+1"},
      {"+3512100", true, "+351"},  {"+2125000", true, "+212"},    {"+790012", true, "+7"},
      {"441234567", false, ""},    {"+999123", false, ""},        {"", false, ""},
  };
  for (const Case& c : cases) {
    DString prefix("unchanged");
    EXPECT_EQ(ExtractInternationalExtensionFromPhone(DString(c.phone), prefix), c.found) << c.phone;
    EXPECT_STREQ(prefix.c_str(), c.found ? c.prefix : "unchanged") << c.phone;
  }
  EXPECT_TRUE(Validate_InternationalCode(DString("+34")));
  EXPECT_FALSE(Validate_InternationalCode(DString("+3")));
  EXPECT_FALSE(Validate_InternationalCode(DString("34")));
  EXPECT_FALSE(Validate_InternationalCode(DString("+349")));
}

TEST(PhonePrefixes, CountryCodes) {
  EXPECT_EQ(GetCountryCode2(DString("es")), 63);
  EXPECT_EQ(GetCountryCode2(DString("ES")), 63);
  EXPECT_EQ(GetCountryCode2(DString("US")), 0);
  EXPECT_EQ(GetCountryCode2(DString("")), -1);
  EXPECT_EQ(GetCountryCode2(DString("XX")), -1);
  DString prefix;
  EXPECT_TRUE(CountryCode2chars_to_Tel(DString("va"), prefix));
  EXPECT_STREQ(prefix.c_str(), "+39");
  EXPECT_TRUE(CountryCode2chars_to_Tel(DString("gb"), prefix));
  EXPECT_STREQ(prefix.c_str(), "+44");
  prefix = "kept";
  EXPECT_FALSE(CountryCode2chars_to_Tel(DString("zz"), prefix));
  EXPECT_STREQ(prefix.c_str(), "kept");
}

TEST(PhonePrefixes, SortedListEntriesAndTheirPrefixes) {
  VectorS<DString> list(10, 10);
  list.Anyade(DString("stale"), -1);
  GetTelsInternationalCodeList(list);
  ASSERT_EQ(list.Numero(), 209);
  for (int i = 1; i < list.Numero(); ++i) EXPECT_LE(std::string(list[i - 1].c_str()), std::string(list[i].c_str()));
  int spain = -1;
  for (int i = 0; i < list.Numero(); ++i)
    if (list[i] == " Spain  (+34)") spain = i;
  ASSERT_GE(spain, 0);
  DString entry(list[spain]);
  EXPECT_EQ(ExtractInternationalPrefixFromStrDescr_i(entry), 34);
  EXPECT_TRUE(ExtractInternationalPrefixFromStrDescr_s(entry));
  EXPECT_STREQ(entry.c_str(), "+34");
  DString none(" Nowhere");
  EXPECT_FALSE(ExtractInternationalPrefixFromStrDescr_s(none));
  EXPECT_STREQ(none.c_str(), " Nowhere");
  EXPECT_EQ(ExtractInternationalPrefixFromStrDescr_i(none), 0);

  DString text("+34");
  IternationalPrefixAddInfo(text);
  EXPECT_STREQ(text.c_str(), "+34 ( Spain)");
  text = "+7";
  IternationalPrefixAddInfo(text);
  EXPECT_STREQ(text.c_str(), "+7 ( Russia)");  // first row of a shared prefix
  text = "+999";
  IternationalPrefixAddInfo(text);
  EXPECT_STREQ(text.c_str(), "+999");
}

TEST(SystemLocale, DecimalSymbol) {
  FakeLocale locale;
  struct Case {
    const char* separator;
    char expected;
  };
  const Case cases[] = {{",", ','}, {".", '.'}, {"", '.'}, {"\xD9\xAB", '.'}};  // U+066B has no 8-bit form
  for (const Case& c : cases) {
    locale.items[elqDecimal] = c.separator;
    EXPECT_EQ(TLocalCountryParams::GetDecimalSymbol(), c.expected) << c.separator;
  }
  locale.items.erase(elqDecimal);
  EXPECT_EQ(TLocalCountryParams::GetDecimalSymbol(), '.');
}

TEST(SystemLocale, CountryLanguageAndPhonePrefix) {
  FakeLocale locale;
  locale.items[elqCountry] = "es";
  locale.items[elqLanguage] = "ca";
  DString code;
  EXPECT_TRUE(TLocalCountryParams::GetCountryCode(code));
  EXPECT_STREQ(code.c_str(), "ES");
  EXPECT_TRUE(TLocalCountryParams::GetLanguajeCode(code));
  EXPECT_STREQ(code.c_str(), "CA");
  DString prefix;
  GetInternationalPrefixByCountry(prefix);
  EXPECT_STREQ(prefix.c_str(), "+34");

  locale.items.clear();
  EXPECT_TRUE(TLocalCountryParams::GetCountryCode(code));
  EXPECT_STREQ(code.c_str(), "");
  prefix = "+44";
  GetInternationalPrefixByCountry(prefix);
  EXPECT_STREQ(prefix.c_str(), "+44");
}

TEST(SystemLocale, CurrencyAndItsFailures) {
  FakeLocale locale;
  locale.items[elqIntlCurrency] = "eur";
  locale.items[elqLocalCurrency] = "\xE2\x82\xAC";
  DString code, symbol;
  EXPECT_TRUE(TLocalCountryParams::GetCurrency(code, symbol));
  EXPECT_STREQ(code.c_str(), "EUR");
  EXPECT_STREQ(symbol.c_str(), "\xE2\x82\xAC");
  locale.items[elqLocalCurrency] = "Bs.S.";  // longer than four characters is fine
  EXPECT_TRUE(TLocalCountryParams::GetCurrency(code, symbol));
  EXPECT_STREQ(symbol.c_str(), "Bs.S.");

  std::string m = MarkCommonLog();
  locale.items.erase(elqLocalCurrency);
  EXPECT_FALSE(TLocalCountryParams::GetCurrency(code, symbol));
  EXPECT_STREQ(code.c_str(), "EUR");
  EXPECT_STREQ(symbol.c_str(), "");
  EXPECT_NE(CommonLogSince(m).find("[I] GetCurrency-2 le=5"), std::string::npos);

  m = MarkCommonLog();
  locale.items.clear();
  symbol = "x";
  EXPECT_FALSE(TLocalCountryParams::GetCurrency(code, symbol));
  EXPECT_STREQ(symbol.c_str(), "");
  const std::string log = CommonLogSince(m);
  EXPECT_NE(log.find("[I] GetCurrency-1 le=5"), std::string::npos);
  EXPECT_EQ(log.find("GetCurrency-2"), std::string::npos);
}

TEST(SystemLocale, CLocaleHasNoCountryNorCurrency) {
  const char* saved = getenv("LC_ALL");
  const std::string keep = saved ? saved : "";
  setenv("LC_ALL", "C", 1);
  std::string value = "x";
  int sysError = -1;
  EXPECT_FALSE(platform::GetLocaleItem(platform::LocaleItem::CountryCode, value, &sysError));
  EXPECT_EQ(value, "");
  EXPECT_EQ(sysError, 0);
  EXPECT_FALSE(platform::GetLocaleItem(platform::LocaleItem::IntlCurrency, value));
  DString code("x"), symbol("y");
  EXPECT_FALSE(TLocalCountryParams::GetCurrency(code, symbol));
  EXPECT_EQ(TLocalCountryParams::GetDecimalSymbol(), '.');
  if (saved)
    setenv("LC_ALL", keep.c_str(), 1);
  else
    unsetenv("LC_ALL");
}

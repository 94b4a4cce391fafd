#pragma once
// The user's locale as the program displays numbers to the user. Settings
// and files always use the C locale; this is only for display.

#include <string>

namespace platform {

// The first UTF-16 unit of the decimal point of the user's LC_NUMERIC
// locale (from the environment), or 0 when the locale cannot be read.
char16_t LocaleDecimalPoint();

// Makes LocaleDecimalPoint answer `c` from now on (0 returns to the user's
// locale). For tests, which need a known locale.
void OverrideLocaleDecimalPoint(char16_t c);

// Country and money facts of the user's locale (from the environment), as
// the C library's locale data holds them.
enum class LocaleItem {
  CountryCode,     // ISO 3166 two-letter code, "ES"
  LanguageCode,    // ISO 639 two-letter code, "es"
  IntlCurrency,    // ISO 4217 code, "EUR"
  LocalCurrency,   // the local symbol, UTF-8
};

// The item's text, without padding; false when the locale cannot be read
// or has no such item (as the C locale), with an errno value in sysError
// (0 when the locale was read but the item is empty).
bool GetLocaleItem(LocaleItem item, std::string& value, int* sysError = nullptr);

}  // namespace platform

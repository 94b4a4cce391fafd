#include "platform/locale.h"

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>

namespace platform {
namespace {
std::atomic<char16_t> g_override{0};
}

char16_t LocaleDecimalPoint() {
  if (char16_t c = g_override.load(std::memory_order_relaxed)) return c;
  locale_t loc = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
  if (!loc) return 0;
  const auto* p = reinterpret_cast<const unsigned char*>(nl_langinfo_l(RADIXCHAR, loc));
  char16_t unit = 0;
  if (p && p[0]) {
    // The locale's text is UTF-8 in every locale we run under; decode the
    // first code point (decimal symbols all lie in the basic plane).
    if (p[0] < 0x80) {
      unit = p[0];
    } else if ((p[0] & 0xE0) == 0xC0 && (p[1] & 0xC0) == 0x80) {
      unit = static_cast<char16_t>(((p[0] & 0x1F) << 6) | (p[1] & 0x3F));
    } else if ((p[0] & 0xF0) == 0xE0 && (p[1] & 0xC0) == 0x80 && (p[2] & 0xC0) == 0x80) {
      unit = static_cast<char16_t>(((p[0] & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F));
    } else {
      unit = p[0];  // a single-byte locale: the byte as it stands
    }
  }
  freelocale(loc);
  return unit;
}

void OverrideLocaleDecimalPoint(char16_t c) { g_override.store(c, std::memory_order_relaxed); }

bool GetLocaleItem(LocaleItem item, std::string& value, int* sysError) {
  value.clear();
  if (sysError) *sysError = 0;
  int mask = LC_ADDRESS_MASK;
  nl_item what = _NL_ADDRESS_COUNTRY_AB2;
  switch (item) {
    case LocaleItem::CountryCode: break;
    case LocaleItem::LanguageCode: what = _NL_ADDRESS_LANG_AB; break;
    case LocaleItem::IntlCurrency: mask = LC_MONETARY_MASK; what = INT_CURR_SYMBOL; break;
    case LocaleItem::LocalCurrency: mask = LC_MONETARY_MASK; what = CURRENCY_SYMBOL; break;
  }
  errno = 0;
  locale_t loc = newlocale(mask, "", static_cast<locale_t>(nullptr));
  if (!loc) {
    if (sysError) *sysError = errno ? errno : EINVAL;
    return false;
  }
  const char* text = nl_langinfo_l(what, loc);
  if (text) value = text;
  // Texts of a locale in another encoding (de_DE.ISO-8859-1) become UTF-8.
  const char* codeset = nl_langinfo_l(CODESET, loc);
  if (!value.empty() && codeset && std::strcmp(codeset, "UTF-8") != 0 &&
      std::strcmp(codeset, "ANSI_X3.4-1968") != 0) {
    iconv_t cd = iconv_open("UTF-8", codeset);
    std::string converted;
    if (cd != reinterpret_cast<iconv_t>(-1)) {
      std::string in = value;
      std::string out(in.size() * 4 + 4, '\0');
      char* src = in.data();
      size_t srcLeft = in.size();
      char* dst = out.data();
      size_t dstLeft = out.size();
      if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) != static_cast<size_t>(-1))
        converted.assign(out.data(), out.size() - dstLeft);
      iconv_close(cd);
    }
    value = converted;  // empty when it could not be converted
  }
  freelocale(loc);
  // The international symbol carries its separator as a fourth character.
  while (!value.empty() && value.back() == ' ') value.pop_back();
  return !value.empty();
}

}  // namespace platform

#include "platform/locale.h"

#include <langinfo.h>
#include <locale.h>

#include <atomic>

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

}  // namespace platform

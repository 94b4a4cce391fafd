#pragma once
// The user's locale as the program displays numbers to the user. Settings
// and files always use the C locale; this is only for display.

namespace platform {

// The first UTF-16 unit of the decimal point of the user's LC_NUMERIC
// locale (from the environment), or 0 when the locale cannot be read.
char16_t LocaleDecimalPoint();

// Makes LocaleDecimalPoint answer `c` from now on (0 returns to the user's
// locale). For tests, which need a known locale.
void OverrideLocaleDecimalPoint(char16_t c);

}  // namespace platform

#include <locale.h>

#include <atomic>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "foundation/text/dstring.h"
#include "foundation/text/dstring_block.h"
#include "foundation/text/numparse64.h"
#include "platform/locale.h"

namespace {

using dstring_block::Hdr;

// 10^n as the decimal reader divides by it: exact up to 10^22.
double Pow10(int n) {
  static const double kExact[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                  1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  return n <= 22 ? kExact[n] : std::pow(10.0, n);
}

// The C runtime's atof, always in the C locale (Qt sets the user's locale).
double CAtof(const char* s) {
  static locale_t c_locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return strtod_l(s, nullptr, c_locale);
}

// The C runtime's atoi as the system relied on it: white space, a sign,
// digits; saturating at the int range instead of overflowing.
int Atoi32(const char* s) {
  if (!s) return 0;
  while (*s == ' ' || (*s >= '\t' && *s <= '\r')) ++s;
  bool negative = false;
  if (*s == '-' || *s == '+') negative = *s++ == '-';
  int64_t v = 0;
  for (; *s >= '0' && *s <= '9'; ++s)
    if ((v = v * 10 + (*s - '0')) > static_cast<int64_t>(INT_MAX) + 1) v = static_cast<int64_t>(INT_MAX) + 1;
  if (negative) return static_cast<int>(-v);
  return v > INT_MAX ? INT_MAX : static_cast<int>(v);
}

// Decimal digits of a value; returns the end of the text written.
template <typename T>
char* WriteInt(char* buf, T v) {
  return std::to_chars(buf, buf + 24, v).ptr;
}

// The C toupper in the C locale; the user's locale must not change it.
inline unsigned char UpperAscii(unsigned char c) { return (c >= 'a' && c <= 'z') ? c - ('a' - 'A') : c; }

// Fraction digits beyond this many cannot change a double; reading more
// would only overflow the accumulator.
constexpr int kMaxFractionDigits = 300;

}  // namespace

// ------------------------------------------------------------ settings

DString& DString::SetPrecision_Floats(int decimals, bool localeDecimal) {
  Grow(1, true);
  dstring_block::Header* h = Hdr(s_);
  h->precision = static_cast<uint8_t>(decimals);
  h->localeDecimal = static_cast<uint8_t>((h->localeDecimal & dstring_block::kPooled) | (localeDecimal ? 1 : 0));
  return *this;
}

void DString::prec_floatC(int& decimals, char& separator) const {
  if (!s_) {
    decimals = 1;
    separator = '.';
    return;
  }
  const dstring_block::Header* h = Hdr(s_);
  decimals = h->precision;
  separator = '.';
  if (h->localeDecimal & 1) {
    const char c = GetDecimarChar();
    if (c) separator = c;
  }
}

char DString::GetDecimarChar() {
  // Written once by whichever thread asks first; racing threads write the
  // same value.
  static std::atomic<char> cached{0};
  char c = cached.load(std::memory_order_relaxed);
  if (c) return c;
  const char16_t unit = platform::LocaleDecimalPoint();
  if (!unit) return 0;  // asked again next time
  // A symbol outside ASCII cannot stand as one byte of UTF-8 text; its low
  // byte would be an unrelated letter, so such locales get ".".
  c = unit < 0x80 ? static_cast<char>(unit) : '.';
  cached.store(c, std::memory_order_relaxed);
  return c;
}

// ------------------------------------------------------ integer output

void DString::strcatnum(int v) {
  char buf[24];
  const int n = static_cast<int>(WriteInt(buf, v) - buf);
  const int len = strlen();
  Grow(static_cast<int64_t>(len) + n + 1, true);
  std::memcpy(s_ + len, buf, static_cast<size_t>(n));
  s_[len + n] = 0;
}

DString& DString::operator<<(int v) {
  strcatnum(v);
  return *this;
}

DString& DString::operator<<(short v) {
  strcatnum(v);
  return *this;
}

DString& DString::operator<<(bool v) { return *this += v ? "1" : "0"; }

#define DSTRING_APPEND_INT(T)          \
  DString& DString::operator<<(T v) {  \
    char buf[24];                      \
    *WriteInt(buf, v) = 0;             \
    return *this += buf;               \
  }
DSTRING_APPEND_INT(long)
DSTRING_APPEND_INT(unsigned int)
DSTRING_APPEND_INT(unsigned long)
DSTRING_APPEND_INT(long long)
// Unsigned values print unsigned: 2^64 - 1 is 18446744073709551615, not -1.
DSTRING_APPEND_INT(unsigned long long)
#undef DSTRING_APPEND_INT

DString& DString::operator=(int v) {
  Vacia();
  return *this << v;
}

void DString::itoa(int v) {
  Grow(10, true);
  *WriteInt(s_, v) = 0;
}

// ------------------------------------------------------- float output

DString& DString::operator<<(double x) {
  int d;
  char sep;
  prec_floatC(d, sep);
  if (std::isnan(x)) return *this += "nan";
  if (std::isinf(x)) return *this += x < 0 ? "-inf" : "inf";

  // Rounded half away from zero at the last decimal of the shortest text
  // that reads back as x: the decimal the reader reads, so 3.25 and 2.345
  // round up although the sum of x and half a unit may fall a hair short
  // in binary.
  char txt[400];  // the shortest fixed text of any double fits
  const char* fin = std::to_chars(txt, txt + sizeof txt, std::fabs(x), std::chars_format::fixed).ptr;
  const char* punto = static_cast<const char*>(std::memchr(txt, '.', size_t(fin - txt)));
  const char* entFin = punto ? punto : fin;
  const char* frac = punto ? punto + 1 : fin;
  const int nFrac = int(fin - frac);

  char buf[2 + 400 + 1 + 256];  // sign, carry digit, integer digits, separator, 255 decimals
  char* p = buf;
  *p++ = '-';
  char* const primero = p;  // a carry out of the integer digits lands here
  *p++ = '0';
  for (const char* q = txt; q < entFin; ++q) *p++ = *q;
  char* const entUltimo = p - 1;
  char* const sepPos = p;
  if (d > 0) *p++ = sep;
  for (int k = 0; k < d; ++k) *p++ = k < nFrac ? frac[k] : '0';
  *p = 0;
  if (d < nFrac && frac[d] >= '5') {
    // Carry from the last decimal towards the integer digits.
    char* q = p - 1;
    for (;;) {
      if (q == sepPos) {
        q = entUltimo;
        continue;
      }
      if (*q == '9') {
        *q = '0';
        --q;
        continue;
      }
      ++*q;
      break;
    }
  }
  // A text that reads as zero ("0.00", "-0.0") is written "0".
  bool zero = true;
  for (const char* q = primero; q < p && zero; ++q)
    if (*q >= '1' && *q <= '9') zero = false;
  if (zero) return *this += "0";
  char* ini = primero;
  if (*ini == '0' && ini + 1 < p && ini + 1 != sepPos) ++ini;  // the unused carry digit
  if (x < 0) *--ini = '-';
  return *this += ini;
}

DString& DString::Print_Float_Cifras(double x, int digits) {
  // Characters of the integer part, a minus sign included.
  int n;
  if (std::isfinite(x) && std::fabs(x) < 2147483648.0) {
    char buf[24];
    n = static_cast<int>(WriteInt(buf, static_cast<int>(x)) - buf);
  } else if (std::isfinite(x)) {
    char buf[340];
    n = static_cast<int>(std::to_chars(buf, buf + sizeof buf, std::trunc(x), std::chars_format::fixed).ptr - buf);
  } else {
    n = x < 0 ? 4 : 3;
  }
  int64_t decimals = static_cast<int64_t>(digits) - n;
  if (decimals < 0) decimals = 0;
  if (decimals > 255) decimals = 255;  // the header holds 8 bits
  DString t;
  t.SetPrecision_Floats(static_cast<int>(decimals), false);
  t << x;
  return *this = t;
}

DString& DString::Print_Float_NoZeros(double x) {
  Print_Float_Cifras(x, 10);
  if (s_ && std::strchr(s_, '.')) {
    int n = strlen();
    while (n > 0 && s_[n - 1] == '0') s_[--n] = 0;
    if (n > 0 && s_[n - 1] == '.') s_[--n] = 0;
  }
  return *this;
}

void DString::InsertGroupSeparators(char sep, int group) {
  if (group < 1) return;
  const int len = strlen();
  if (len <= group) return;
  const int seps = (len - 1) / group;
  Grow(static_cast<int64_t>(len) + seps, true);
  // Fill from the end so the text can be moved in place.
  int src = len - 1, dst = len + seps - 1, run = 0;
  s_[len + seps] = 0;
  while (src >= 0) {
    if (run == group) {
      s_[dst--] = sep;
      run = 0;
    }
    s_[dst--] = s_[src--];
    ++run;
  }
}

// ------------------------------------------------------------- printf

int DString::snprintf(const char* format, va_list args) {
  if (!format) {
    Vacia();
    return 0;
  }
  constexpr int kMaxResult = 9999;
  // Formatting goes to a scratch area first: the arguments may point into
  // this string's own buffer.
  char local[512];
  va_list copy;
  va_copy(copy, args);
  const int n = std::vsnprintf(local, sizeof local, format, copy);
  va_end(copy);
  if (n < 0) {
    Vacia();
    return n;
  }
  const int keep = n < kMaxResult ? n : kMaxResult;
  std::unique_ptr<char[]> big;
  const char* text = local;
  if (n >= static_cast<int>(sizeof local)) {
    big.reset(new char[static_cast<size_t>(keep) + 1]);
    std::vsnprintf(big.get(), static_cast<size_t>(keep) + 1, format, args);
    text = big.get();
  }
  Grow(keep, true);
  std::memcpy(s_, text, static_cast<size_t>(keep));
  s_[keep] = 0;
  return n;
}

int DString::Dsprintf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  const int n = snprintf(format, args);
  va_end(args);
  return n;
}

int DString::Dsnprintf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  const int n = snprintf(format, args);
  va_end(args);
  return n;
}

// ----------------------------------------------------- word by word

void DString::Lee_Palabra_Space(DString& word) {
  if (IsEmpty()) {
    reset();
    return;
  }
  const char* blank = std::strchr(s_, ' ');
  if (!blank) {
    word = *this;
    Vacia();
  } else if (blank == s_) {
    word = "";
    Vacia();
  } else if (&word == this) {
    s_[blank - s_] = 0;
  } else {
    word.AssignBytes(s_, static_cast<int>(blank - s_));
    *this = blank + 1;
  }
}

DString& DString::operator>>(double& v) {
  DString w;
  Lee_Palabra_Space(w);
  v = w.atof(false, false);
  return *this;
}

DString& DString::operator>>(float& v) {
  double d;
  *this >> d;
  v = static_cast<float>(d);
  return *this;
}

DString& DString::operator>>(int& v) {
  DString w;
  Lee_Palabra_Space(w);
  v = w.atoi();
  return *this;
}

DString& DString::operator>>(short& v) {
  int i;
  *this >> i;
  v = static_cast<short>(i);
  return *this;
}

DString& DString::operator>>(unsigned long& v) {
  int i;
  *this >> i;
  v = static_cast<unsigned long>(static_cast<unsigned int>(i));
  return *this;
}

DString& DString::operator>>(bool& v) {
  v = atoi() != 0;
  DString w;
  Lee_Palabra_Space(w);
  return *this;
}

DString& DString::operator>>(char& c) {
  c = s_ ? s_[0] : 0;
  Vacia();
  return *this;
}

DString& DString::operator>>(DString& out) {
  if (&out == this) return *this;
  out = *this;
  Vacia();
  return *this;
}

// ------------------------------------------------------------ parsing

double CDString::atof(bool comma, bool percent) const { return is_null() ? 0 : Datof(s_, comma, percent); }

int CDString::atoi() const {
  if (is_null()) return 0;
  if (s_[0] == '0' && s_[1] == 'x') return static_cast<int>(hexatoi(s_ + 2));
  return Atoi32(s_);
}

int64_t CDString::atoi64() const {
  if (is_null()) return 0;
  if (s_[0] == '0' && s_[1] == 'x') return static_cast<int64_t>(hexatoi64(s_ + 2));
  return ::atoi64(s_);
}

int CDString::atoi_m1() const { return IsEmpty() ? -1 : atoi(); }

int CDString::ahextoi(int) const {
  const char* t = c_str();
  int n = strlen();
  if (n > 2 && t[0] == '0' && t[1] == 'x') {
    t += 2;
    n -= 2;
  }
  return HexToInt(reinterpret_cast<const unsigned char*>(t), n);
}

uint64_t CDString::ahextoi64() const { return hexatoi64(c_str()); }

bool CDString::ishex() const {
  for (const char* p = c_str(); *p; ++p)
    if (!IsHex(static_cast<unsigned char>(*p))) return false;
  return true;
}

bool CDString::is_numeric() const {
  for (const char* p = c_str(); *p; ++p)
    if (!Disdigit(*p)) return false;
  return true;
}

int CDString::LeeArrayInts(const char* separators, int* values, int maximum) const {
  if (maximum <= 0 || !values) return 0;
  if (!separators) separators = "";
  // Fields as the word splitter gives them with quotes on, empty fields
  // kept and blanks trimmed; the last field takes the unsplit rest.
  const char* t = c_str();
  const int len = strlen();
  int count = 0, start = 0;
  bool quoted = false;
  auto field = [&](int from, int to) {
    while (from < to && t[from] == ' ') ++from;
    while (to > from && t[to - 1] == ' ') --to;
    DString f;
    f.memcpy(t + from, to - from);
    values[count++] = f.atoi();
  };
  for (int i = 0; i < len; ++i) {
    if (t[i] == '"') quoted = !quoted;
    if (!quoted && count < maximum && std::strchr(separators, t[i])) {
      if (count == maximum - 1) {  // the last field keeps everything after it
        field(start, len);
        start = len;
        break;
      }
      field(start, i);
      start = i + 1;
    }
  }
  if (start < len && count < maximum) field(start, len);
  return count;
}

// ------------------------------------------------------ free functions

double Datof(const char* s, bool comma, bool percent) {
  if (!s) return 0;
  while (*s == ' ' || *s == '\t') ++s;
  if (std::strpbrk(s, "eE")) return CAtof(s);
  bool negative = false;
  if (*s == '-') {
    negative = true;
    ++s;
  }
  const char* p = s;
  while (*p >= '0' && *p <= '9') ++p;
  const char* fraction = nullptr;
  const char* percentSign = nullptr;
  if (*p == '.' || (comma && *p == ',')) {
    fraction = ++p;
    while (*p >= '0' && *p <= '9') ++p;
    if (percent && *p == '%') percentSign = p;
  } else if (percent && *p == '%') {
    percentSign = p;
  }
  double v = static_cast<double>(atoi64(s));
  if (fraction && p > fraction) {
    int digits = static_cast<int>(p - fraction);
    if (digits > kMaxFractionDigits) digits = kMaxFractionDigits;
    double f = 0;
    for (int i = 0; i < digits; ++i) f = f * 10 + (fraction[i] - '0');
    v += f / Pow10(digits);
  }
  if (percentSign && percentSign > s) v *= 0.01;
  return negative ? -v : v;
}

double Datof_old(const char* s, bool comma) {
  if (!s) return 0;
  while (*s == ' ') ++s;
  if (std::strpbrk(s, "eE")) return CAtof(s);
  bool negative = false;
  if (*s == '-') {
    negative = true;
    ++s;
  }
  double v = Atoi32(s);
  // The separator is the first one anywhere in the text.
  const char* sep = std::strchr(s, '.');
  if (comma) {
    const char* c = std::strchr(s, ',');
    if (c && (!sep || c < sep)) sep = c;
  }
  if (sep) {
    const char* q = sep + 1;
    int digits = 0;
    double f = 0;
    for (; q[digits] >= '0' && q[digits] <= '9'; ++digits)
      if (digits < kMaxFractionDigits) f = f * 10 + (q[digits] - '0');
    if (digits > kMaxFractionDigits) digits = kMaxFractionDigits;
    if (digits) v += f / Pow10(digits);
  }
  return negative ? -v : v;
}

int HexToInt(const unsigned char* s, int n) {
  uint32_t v = 0;
  if (!s) return 0;
  for (int i = 0; i < n; ++i) v = v * 16 + static_cast<uint32_t>(GetNibble(s[i]));
  return static_cast<int>(v);
}

int GetNibble(unsigned char c) {
  c = UpperAscii(c);
  if (c >= '0' && c <= '9') return c - '0';
  return c - 55;
}

bool IsHex(unsigned char c) {
  if (c >= '0' && c <= '9') return true;
  c = UpperAscii(c);
  return c >= 'A' && c <= 'F';
}

bool Disdigit(char c) { return c >= '0' && c <= '9'; }

bool DisdigitFloat(char c, bool comma) { return Disdigit(c) || c == '-' || c == '.' || (comma && c == ','); }

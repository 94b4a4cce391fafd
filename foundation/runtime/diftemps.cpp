#include "foundation/runtime/diftemps.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "foundation/runtime/temps.h"
#include "foundation/runtime/temps_parse.h"
#include "foundation/text/dstring.h"

namespace {

int WholeUnits(double s, double unit) {
  const double q = std::trunc(s > 0 ? (s + 0.5) / unit : (s - 0.5) / unit);
  // Saturate: a duration read from outside may be far beyond the int range.
  if (!(q == q)) return 0;
  if (q >= 2147483647.0) return 2147483647;
  if (q <= -2147483647.0) return -2147483647;
  return static_cast<int>(q);
}

}  // namespace

int TDifTemps::Dias() const { return WholeUnits(segs, 86400.0); }
int TDifTemps::Horas() const { return WholeUnits(segs, 3600.0); }
int TDifTemps::Minutos() const { return WholeUnits(segs, 60.0); }

void TDifTemps::A_str_Hora(DString& text, bool hours, bool minutes, bool seconds, bool milliseconds,
                           bool days) const {
  // Whole milliseconds from the double: a float here would drop whole seconds
  // beyond about 190 days.
  const int64_t totalMs = temps_parse::WholeMs(AbsSegs());
  const int64_t total = totalMs / 1000;
  const int ms = static_cast<int>(totalMs % 1000);
  const int s = static_cast<int>(total % 60);
  const int m = static_cast<int>((total / 60) % 60);
  int64_t h = total / 3600;
  int64_t d = 0;
  if (days && hours) {
    d = h / 24;
    h -= d * 24;
  }
  char buf[96];
  int n = 0;
  if (days) n += std::snprintf(buf + n, sizeof buf - n, "%02lld|", static_cast<long long>(d));
  if (segs < 0) buf[n++] = '-';
  if (hours) {
    n += std::snprintf(buf + n, sizeof buf - n, "%02lld", static_cast<long long>(h));
    if (minutes || seconds) buf[n++] = ':';
  }
  if (minutes) {
    n += std::snprintf(buf + n, sizeof buf - n, "%02d", m);
    if (seconds) buf[n++] = ':';
  }
  if (seconds) {
    n += std::snprintf(buf + n, sizeof buf - n, "%02d", s);
    if (milliseconds) n += std::snprintf(buf + n, sizeof buf - n, ".%03d", ms);
  }
  buf[n] = 0;
  text = buf;
}

void TDifTemps::A_str_Simple(DString& text, int parts) const {
  char buf[64];
  int n = 0;
  // Beyond the int range the count saturates rather than wrapping.
  double t = std::trunc(segs);
  if (t > 2147483647.0) t = 2147483647.0;
  if (t < -2147483647.0) t = -2147483647.0;
  int64_t s = static_cast<int64_t>(t);
  if (s < 0) {
    buf[n++] = '-';
    s = -s;
  }
  if (s <= 60) {
    std::snprintf(buf + n, sizeof buf - n, "%llds", static_cast<long long>(s));
  } else if (const int64_t m = s / 60; m <= 60) {
    std::snprintf(buf + n, sizeof buf - n, "%lldmin", static_cast<long long>(m));
  } else if (const int64_t h = m / 60; h <= 24) {
    const int64_t r = m - 60 * h;
    if (parts >= 2 && r >= 4)
      std::snprintf(buf + n, sizeof buf - n, "%lldh %lldmin", static_cast<long long>(h), static_cast<long long>(r));
    else
      std::snprintf(buf + n, sizeof buf - n, "%lldh", static_cast<long long>(h));
  } else {
    const int64_t d = h / 24;
    const int64_t r = h - 24 * d;
    if (parts >= 2 && r >= 1)
      std::snprintf(buf + n, sizeof buf - n, "%lldd %lldhor", static_cast<long long>(d), static_cast<long long>(r));
    else
      std::snprintf(buf + n, sizeof buf - n, "%lldd", static_cast<long long>(d));
  }
  text = buf;
}

void TDifTemps::A_str_2Puntos(DString& text, bool hours, int milliseconds) const {
  TTemps t;
  t.SetSegs1970(AbsSegs());
  t.A_str_Hora(text, hours, true, true, milliseconds > 0, true);
  if (segs < 0) {
    DString neg("-");
    neg += text;
    text = neg;
  }
}

bool TDifTemps::Lee_Hora(const char* text) {
  if (!text) return false;
  const char* p = text;
  double sign = 1.0;
  if (*p == '-') {
    sign = -1.0;
    ++p;
  }
  long long days = 0;
  if (*p) {
    if (const char* bar = std::strchr(p + 1, '|')) {
      days = temps_parse::AtoiN(p, static_cast<int>(bar - p));
      p = bar + 1;
    }
  }
  if (*p && std::strchr(p + 1, ':')) {
    const char* c1 = std::strchr(p + 1, ':');
    // Summed in double: huge numbers in a text must not overflow.
    const double hours = static_cast<double>(temps_parse::AtoiN(p, static_cast<int>(c1 - p)));
    const double minutes = static_cast<double>(temps_parse::AtoiN(c1 + 1, -1));
    double secs = 0;
    if (const char* c2 = std::strchr(c1 + 1, ':')) secs = static_cast<double>(temps_parse::AtoiN(c2 + 1, -1));
    segs = ((static_cast<double>(days) * 24 + hours) * 3600 + minutes * 60 + secs) * sign;
    return true;
  }
  // Unit form: digits directly followed by s, m or h; a decimal point is
  // refused like any other character.
  const double v = temps_parse::ReadNumber(p, nullptr);
  double unit;
  switch (*temps_parse::SkipDigits(p)) {
    case 's': unit = 1.0; break;
    case 'm': unit = 60.0; break;
    case 'h': unit = 3600.0; break;
    default: return false;
  }
  segs = v * unit * sign;
  return true;
}

DString& operator<<(DString& text, const TDifTemps& d) {
  d.A_str_Hora(text, true, true, true, false);
  return text;
}

DString& operator>>(DString& text, TDifTemps& d) {
  d.Lee_Hora(text.c_str());
  return text;
}

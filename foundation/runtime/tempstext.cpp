// Text forms of calendar times: file and exchange formats, the same in every
// language and locale.

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/runtime/temps.h"
#include "foundation/runtime/temps_parse.h"
#include "foundation/text/dstring.h"

using temps_parse::AtoiN;

namespace {

const char* const kMeses[15] = {"NUL", "JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL",
                                "AUG", "SEP", "OCT", "NOV", "DEC", "XX1", "XX2"};

// Month numbers outside the table print as their number.
std::string MonthAbbrev(int m) {
  if (m >= 0 && m <= 14) return kMeses[m];
  return std::to_string(m);
}

int Yy(int year) {
  const int r = year % 100;
  return r < 0 ? -r : r;
}

int CompleteYear(int y, int lastOf2000) { return y < 100 ? y + (y <= lastOf2000 ? 2000 : 1900) : y; }

struct TSecs {
  long long whole;
  int ms;
};

// Whole seconds and milliseconds of the seconds field (truncated).
TSecs SplitSecs(float s) {
  const bool neg = s < 0;
  const int64_t total = temps_parse::WholeMs(neg ? -static_cast<double>(s) : static_cast<double>(s));
  return {neg ? -(total / 1000) : total / 1000, static_cast<int>(total % 1000)};
}

// The formatted text into the destination; "%d"-style integers only, so
// the C library's locale plays no part.
__attribute__((format(printf, 2, 3))) void Put(DString& text, const char* fmt, ...) {
  char buf[256];
  va_list ap;
  va_start(ap, fmt);
  std::vsnprintf(buf, sizeof buf, fmt, ap);
  va_end(ap);
  text = buf;
}

std::string HoraStr(const TTemps& t) {
  DString h;
  t.A_str_Hora(h, true, true, true, false, true);
  return h.c_str();
}

// Trailing "Z", "+hh:mm", "-hhmm" or "+hh" right at p; offset in seconds
// (local minus UTC). False when p holds no such zone designator.
bool ReadZoneOffset(const char* p, int& offset) {
  offset = 0;
  if (*p != '+' && *p != '-') return false;
  const int sign = *p == '-' ? -1 : 1;
  ++p;
  auto two = [](const char* q, int& v) {
    if (q[0] < '0' || q[0] > '9' || q[1] < '0' || q[1] > '9') return false;
    v = (q[0] - '0') * 10 + (q[1] - '0');
    return true;
  };
  int hh = 0;
  int mm = 0;
  if (!two(p, hh)) return false;
  p += 2;
  if (*p == ':') ++p;
  if (*p && !two(p, mm)) return false;
  if (*p) p += 2;
  if (*p && *p != ' ' && *p != '\t' && *p != '\r' && *p != '\n') return false;
  if (hh > 23 || mm > 59) return false;
  offset = sign * (hh * 3600 + mm * 60);
  return true;
}

// Applies a numeric zone offset: the fields become UTC. False when the
// fields do not form a real date and so cannot be moved.
bool ShiftToUtc(TTemps& t, int offset) {
  if (offset == 0) return true;
  const double s = t.Segs1970();
  if (s == 0.0) return false;
  t.SetSegs1970(s - offset);
  return true;
}

// A small C-style scanner (sscanf conversions %d, %f, %s and literals),
// reading numbers the C locale's way.
class TScan {
 public:
  explicit TScan(const char* s) : p_(s) {}
  const char* pos() const { return p_; }
  bool Int(int& v) {
    SkipSpace();
    const char* q = p_;
    if (*q == '+' || *q == '-') ++q;
    if (*q < '0' || *q > '9') return false;
    v = static_cast<int>(AtoiN(p_, -1));
    p_ = temps_parse::SkipDigits(q);
    return true;
  }
  bool Float(float& v) {
    SkipSpace();
    const char* end = nullptr;
    const double d = temps_parse::ReadNumber(p_, &end);
    if (end == p_) return false;
    p_ = end;
    v = static_cast<float>(d);
    return true;
  }
  bool Word(std::string& w) {
    SkipSpace();
    const char* q = p_;
    while (*q && !IsSpace(*q)) ++q;
    if (q == p_) return false;
    w.assign(p_, q);
    p_ = q;
    return true;
  }
  bool Lit(char c) {
    if (c == ' ') {
      SkipSpace();
      return true;
    }
    if (*p_ != c) return false;
    ++p_;
    return true;
  }

 private:
  static bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
  void SkipSpace() {
    while (IsSpace(*p_)) ++p_;
  }
  const char* p_;
};

}  // namespace

// ---------------------------------------------------------------- writing

void TTemps::A_str_Hora(DString& text, bool hours, bool minutes, bool seconds, bool milliseconds,
                        bool separators) const {
  const TSecs s = SplitSecs(segundo);
  char buf[96];
  int n = 0;
  if (hours) {
    n += std::snprintf(buf + n, sizeof buf - n, "%02d", hora);
    if (separators && (seconds || minutes)) buf[n++] = ':';
  }
  if (minutes) {
    n += std::snprintf(buf + n, sizeof buf - n, "%02d", minuto);
    if (separators && seconds) buf[n++] = ':';
  }
  if (seconds) {
    n += std::snprintf(buf + n, sizeof buf - n, "%02lld", s.whole);
    if (milliseconds) n += std::snprintf(buf + n, sizeof buf - n, ".%03d", s.ms);
  }
  buf[n] = 0;
  text = buf;
}

void TTemps::A_str_dd_mm_aaaa(DString& text) const { Put(text, "%02d-%02d-%d", dia, mes, anyo); }

void TTemps::A_str_dd_mm_aaaa_hora(DString& text) const {
  Put(text, "%02d-%02d-%d   %s", dia, mes, anyo, HoraStr(*this).c_str());
}

void TTemps::A_str_dd_mm_aa(DString& text, char separator) const {
  if (separator)
    Put(text, "%02d%c%02d%c%02d", dia, separator, mes, separator, Yy(anyo));
  else
    Put(text, "%02d%02d%02d", dia, mes, Yy(anyo));
}

void TTemps::A_str_mm_aa(DString& text, char separator) const {
  if (separator)
    Put(text, "%02d%c%02d", mes, separator, Yy(anyo));
  else
    Put(text, "%02d%02d", mes, Yy(anyo));
}

void TTemps::A_str_dd_mmm_aa(DString& text) const {
  Put(text, "%02d-%s-%02d", dia, MonthAbbrev(mes).c_str(), Yy(anyo));
}

void TTemps::A_str_dd_mmm_aaaa(DString& text) const {
  Put(text, "%02d-%s-%d", dia, MonthAbbrev(mes).c_str(), anyo);
}

void TTemps::A_str_dd_mmm_aa__hora(DString& text) const {
  Put(text, "%02d-%s-%02d %s", dia, MonthAbbrev(mes).c_str(), Yy(anyo), HoraStr(*this).c_str());
}

void TTemps::A_str_dd_mmm_aa__hora_mseg(DString& text) const {
  DString h;
  A_str_Hora(h, true, true, true, true, true);
  Put(text, "%02d-%s-%02d %s", dia, MonthAbbrev(mes).c_str(), Yy(anyo), h.c_str());
}

void TTemps::A_str_dd_mmm_aaaa__hora(DString& text) const {
  Put(text, "%02d-%s-%d %s", dia, MonthAbbrev(mes).c_str(), anyo, HoraStr(*this).c_str());
}

void TTemps::A_str_aaaa_mm_dd(DString& text) const { Put(text, "%d-%02d-%02d", anyo, mes, dia); }

void TTemps::A_str_aaaa_mm_dd_hora(DString& text, bool seconds, char separator) const {
  DString h;
  A_str_Hora(h, true, true, seconds, false, true);
  std::string time = h.c_str();
  if (separator != ':') {
    std::string out;
    for (char c : time) {
      if (c != ':')
        out += c;
      else if (separator)
        out += separator;
    }
    time = out;
  }
  Put(text, "%d-%02d-%02d %s", anyo, mes, dia, time.c_str());
}

void TTemps::A_str_aaaammdd(DString& text) const { Put(text, "%4d%02d%02d", anyo, mes, dia); }

void TTemps::A_str_aaaammdd_horamin(DString& text) const {
  Put(text, "%04d%02d%02d_%02d%02d", anyo, mes, dia, hora, minuto);
}

void TTemps::A_str_ISO8601_RFC822(DString& text) const {
  Put(text, "%04d-%02d-%02dT%s.000000Z", anyo, mes, dia, HoraStr(*this).c_str());
}

DString Set_Temps_GPX(const TTemps& t, bool milliseconds) {
  DString text;
  char secs[48];
  if (milliseconds) {
    // "%06.03f" of the seconds, rounded to the millisecond as printf does,
    // written from integers so that the decimal point is always ".".
    const double v = t.segundo;
    const bool neg = v < 0;
    long long ms = static_cast<long long>((neg ? -v : v) * 1000.0 + 0.5);
    std::snprintf(secs, sizeof secs, neg ? "-%lld.%03lld" : "%02lld.%03lld", ms / 1000, ms % 1000);
  } else {
    std::snprintf(secs, sizeof secs, "%02lld", SplitSecs(t.segundo).whole);
  }
  Put(text, "%04d-%02d-%02dT%02d:%02d:%sZ", t.anyo, t.mes, t.dia, t.hora, t.minuto, secs);
  return text;
}

void TTemps::A_str_GPX(DString& text) const { text = Set_Temps_GPX(*this, false); }

void TTemps::A_str_dd_mm_aa_hora(DString& text) const {
  Put(text, "%02d-%02d-%02d  %s", dia, mes, Yy(anyo), HoraStr(*this).c_str());
}

void TTemps::A_str_ddmmaaaa_hora(DString& text) const {
  Put(text, "%02d%02d%04d %s", dia, mes, anyo, HoraStr(*this).c_str());
}

void TTemps::A_str_aammddhora(DString& text) const {
  Put(text, "%02d%02d%02d%02d%02d%02lld", Yy(anyo), mes, dia, hora, minuto, SplitSecs(segundo).whole);
}

void TTemps::A_str_dd_mm_aaaa_hora_notification(DString& text) const {
  Put(text, "%02d/%02d/%04d - %02d:%02d:%02lld h", dia, mes, anyo, hora, minuto, SplitSecs(segundo).whole);
}

void TTemps::A_str_adv(DString& text, bool seconds) const {
  TTempsLocal now;
  now.Set_Ahora();
  if (Mismo_Dia(*this, now)) {
    A_str_Hora(text, true, true, seconds, false, true);
    return;
  }
  TDifTemps twoDays;
  twoDays.Set_Dias(2);
  if ((*this - now) < twoDays)
    A_str_aaaa_mm_dd_hora(text, true, ':');
  else
    A_str_aaaa_mm_dd(text);
}

DString& operator<<(DString& text, const TTemps& t) {
  t.A_str_dd_mm_aa_hora(text);
  return text;
}

DString& operator>>(DString& text, TTemps& t) {
  t.Lee_Fecha_mm_aa_Hora(text.c_str());
  return text;
}

// ---------------------------------------------------------------- reading

bool TTemps::Lee_Hora(const char* text) {
  if (!text) return false;
  const char* p = text;
  int sign = 1;
  if (*p == '-') {
    sign = -1;
    ++p;
  }
  while (*p == ' ' || *p == '\t') ++p;
  const char* c1 = std::strchr(p, ':');
  if (!c1) return false;
  const int h = static_cast<int>(AtoiN(p, 2)) * sign;
  const int m = static_cast<int>(AtoiN(c1 + 1, 2));
  double s = 0.0;
  if (const char* c2 = std::strchr(c1 + 1, ':')) {
    char buf[16];
    std::strncpy(buf, c2 + 1, 15);
    buf[15] = 0;
    s = temps_parse::ReadNumber(buf, nullptr);
  }
  hora = h;
  minuto = m;
  segundo = static_cast<float>(s);
  return !(h > 23 || m >= 60 || s >= 60.0);
}

bool TTemps::Lee_Fecha_mm_aa(const char* text) {
  std::vector<std::string> w;
  temps_parse::Split(text, "-/.", 3, w);
  if (w.size() < 3) return false;
  int d = static_cast<int>(AtoiN(w[0].c_str(), -1));
  int m = static_cast<int>(AtoiN(w[1].c_str(), -1));
  const int y = static_cast<int>(AtoiN(w[2].c_str(), -1));
  if (d <= 0 || m <= 0) return false;
  if (m > 12 && d <= 12) std::swap(d, m);  // a month-first date
  dia = d;
  mes = m;
  anyo = CompleteYear(y, 50);
  return true;
}

bool Mes_a_int(const char* text, int& month) {
  for (int i = 0; i <= 12; ++i) {
    if (text && Dstrcmpi(text, kMeses[i]) == 0) {
      month = i;
      return true;
    }
  }
  month = 0;
  return false;
}

namespace {

// Fixed columns dd-MMM-y...: day and month; false (month 0) when the
// abbreviation is unknown.
bool ReadDayAbbrev(const char* text, int& day, int& month) {
  day = static_cast<int>(AtoiN(text, 2));
  month = 0;
  if (std::strlen(text) < 6) return false;
  const std::string abbrev(text + 3, 3);
  return Mes_a_int(abbrev.c_str(), month);
}

}  // namespace

bool TTemps::Lee_Fecha_mmm_aa(const char* text) {
  if (!text) return false;
  if (!ReadDayAbbrev(text, dia, mes)) return false;
  const int y = std::strlen(text) > 7 ? static_cast<int>(AtoiN(text + 7, 5)) : 0;
  anyo = (dia > 0 && mes > 0) ? CompleteYear(y, 50) : y;
  return true;
}

bool TTemps::Lee_Fecha_mmm_aaaa(const char* text) {
  if (!text) return false;
  if (!ReadDayAbbrev(text, dia, mes)) return false;
  anyo = std::strlen(text) > 7 ? static_cast<int>(AtoiN(text + 7, 4)) : 0;
  return true;
}

bool TTemps::Lee_Fecha_mmm_Hora(const char* text) {
  if (!Lee_Fecha_mmm_aa(text)) return false;
  const char* blank = std::strchr(text, ' ');
  return blank && Lee_Hora(blank + 1);
}

bool TTemps::Lee_Fecha_mm_aa_Hora(const char* text) {
  if (!Lee_Fecha_mm_aa(text)) return false;
  const char* blank = std::strchr(text, ' ');
  return blank && Lee_Hora(blank + 1);
}

bool TTemps::Lee_Fecha_aaaa_mm_dd(const char* text) {
  std::vector<std::string> w;
  temps_parse::Split(text, "-/.:", 3, w);
  if (w.size() < 3) return false;
  anyo = static_cast<int>(AtoiN(w[0].c_str(), -1));
  mes = static_cast<int>(AtoiN(w[1].c_str(), -1));
  dia = static_cast<int>(AtoiN(w[2].c_str(), -1));
  if (dia < 1 || dia > 31 || mes < 1 || mes > 12) return false;
  anyo = CompleteYear(anyo, 50);
  return true;
}

bool TTemps::Lee_Fecha_aaaa_mm_dd_hora(const char* text, const char* separators) {
  std::vector<std::string> w;
  temps_parse::Split(text, separators ? separators : "-/.: _", 6, w);
  if (w.size() < 5) return false;
  for (int i = 0; i < 5; ++i)
    if (!temps_parse::IsDigits(w[i])) return false;
  const int d = static_cast<int>(AtoiN(w[2].c_str(), -1));
  const int m = static_cast<int>(AtoiN(w[1].c_str(), -1));
  if (d < 1 || d > 31 || m < 1 || m > 12) return false;
  dia = d;
  mes = m;
  anyo = CompleteYear(static_cast<int>(AtoiN(w[0].c_str(), -1)), 50);
  hora = static_cast<int>(AtoiN(w[3].c_str(), -1));
  minuto = static_cast<int>(AtoiN(w[4].c_str(), -1));
  segundo = w.size() > 5 ? static_cast<float>(temps_parse::ReadNumber(w[5].c_str(), nullptr)) : 0.0f;
  return true;
}

bool Lee_Temps_GPX(const char* text, TTemps& time) {
  TTemps t(time);
  if (!t.Lee_Fecha_aaaa_mm_dd_hora(text, "TZ:-")) return false;
  // xsd:dateTime allows a numeric zone after the seconds: 08:05:09+02:00 is
  // 06:05:09 UTC.
  const char* tpos = std::strchr(text, 'T');
  if (tpos) {
    const char* p = tpos + 1;
    while (*p && *p != '+' && *p != '-' && *p != 'Z') ++p;
    int offset = 0;
    if (*p != 'Z' && ReadZoneOffset(p, offset) && !ShiftToUtc(t, offset)) return false;
  }
  time.Asigna(t);
  return true;
}

bool TTemps::Lee_ISO8601(const char* text) {
  if (!text) return false;
  TScan sc(text);
  int y, mo, d, h, mi;
  float s;
  if (!(sc.Int(y) && sc.Lit('-') && sc.Int(mo) && sc.Lit('-') && sc.Int(d) && sc.Lit('T') && sc.Int(h) &&
        sc.Lit(':') && sc.Int(mi) && sc.Lit(':') && sc.Float(s)))
    return false;
  TTemps t;
  t.anyo = y;
  t.mes = mo;
  t.dia = d;
  t.hora = h;
  t.minuto = mi;
  t.segundo = s;
  int offset = 0;
  if (ReadZoneOffset(sc.pos(), offset) && !ShiftToUtc(t, offset)) return false;
  Asigna(t);
  return true;
}

bool TTemps::Lee_Fecha_aaaammdd(const char* text) {
  if (!text || std::strlen(text) < 8) return false;
  anyo = static_cast<int>(AtoiN(text, 4));
  mes = static_cast<int>(AtoiN(text + 4, 2));
  dia = static_cast<int>(AtoiN(text + 6, 2));
  if (dia < 1 || dia > 31 || mes < 1 || mes > 12) return false;
  anyo = CompleteYear(anyo, 50);
  return true;
}

bool TTemps::Lee_Fecha_aaaammddhhmmss(const char* text) {
  if (!text || std::strlen(text) < 14) return false;
  const bool date = Lee_Fecha_aaaammdd(text);
  hora = static_cast<int>(AtoiN(text + 8, 2));
  minuto = static_cast<int>(AtoiN(text + 10, 2));
  const long long s = AtoiN(text + 12, -1);
  segundo = static_cast<float>(s);
  return date && hora >= 0 && hora <= 23 && minuto >= 0 && minuto < 60 && s >= 0 && s <= 59;
}

bool TTemps::Lee_Fecha_dd_mm_aaaa(const char* text) {
  std::vector<std::string> w;
  temps_parse::Split(text, "-/.:", 3, w);
  if (w.size() < 3) return false;
  dia = static_cast<int>(AtoiN(w[0].c_str(), -1));
  mes = static_cast<int>(AtoiN(w[1].c_str(), -1));
  anyo = static_cast<int>(AtoiN(w[2].c_str(), -1));
  if (dia < 1 || dia > 31 || mes < 1 || mes > 12) return false;
  anyo = CompleteYear(anyo, 50);
  return true;
}

bool TTemps::Lee_Fecha_X(const char* text) {
  if (!text) return false;
  bool ok = Lee_Fecha_aaaa_mm_dd_hora(text) || Lee_Fecha_aaaa_mm_dd(text) || Lee_Fecha_mm_aa(text) ||
            Lee_Fecha_mmm_aaaa(text);
  // RFC 822: "Tue, 05 Mar 2024 08:05:09 GMT".
  const char* p = text;
  while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n') ++p;
  if (std::strlen(p) > 4 && p[3] == ',') {
    TScan sc(p + 5);
    int d, y, h, mi, s;
    std::string month;
    if (sc.Int(d) && sc.Lit(' ') && sc.Word(month) && sc.Lit(' ') && sc.Int(y) && sc.Lit(' ') && sc.Int(h) &&
        sc.Lit(':') && sc.Int(mi) && sc.Lit(':') && sc.Int(s)) {
      int m = 0;
      ok = Mes_a_int(month.c_str(), m);
      if (ok) {
        dia = d;
        mes = m;
        anyo = y;
        hora = h;
        minuto = mi;
        segundo = static_cast<float>(s);
      }
    }
  }
  return ok;
}

#include "foundation/runtime/temps_parse.h"

#include <climits>
#include <cstdint>
#include <cmath>
#include <cstring>

namespace temps_parse {

namespace {

inline bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

int64_t WholeMs(double s) {
  // 5 us is more than the float error of a seconds field below 60 and the
  // double error of a seconds count up to the year 9999.
  const double ms = std::floor(s * 1000.0 + 0.005);
  // Out-of-range values saturate instead of overflowing the conversion.
  if (!(ms == ms)) return 0;
  if (ms >= 9.2e18) return INT64_C(9200000000000000000);
  if (ms <= -9.2e18) return -INT64_C(9200000000000000000);
  return static_cast<int64_t>(ms);
}

long long AtoiN(const char* s, int n) {
  if (!s) return 0;
  const char* end = n < 0 ? nullptr : s + n;
  auto more = [&](const char* p) { return *p && (!end || p < end); };
  const char* p = s;
  while (more(p) && IsSpace(*p)) ++p;
  bool neg = false;
  if (more(p) && (*p == '-' || *p == '+')) {
    neg = *p == '-';
    ++p;
  }
  long long v = 0;
  for (; more(p) && IsDigit(*p); ++p) {
    if (v > (LLONG_MAX - 9) / 10) {
      v = LLONG_MAX;
      continue;
    }
    v = v * 10 + (*p - '0');
  }
  return neg ? -v : v;
}

double ReadNumber(const char* s, const char** end) {
  if (!s) {
    if (end) *end = s;
    return 0.0;
  }
  const char* p = s;
  while (*p == ' ' || *p == '\t') ++p;
  bool neg = false;
  if (*p == '-' || *p == '+') {
    neg = *p == '-';
    ++p;
  }
  double v = 0.0;
  bool any = false;
  for (; IsDigit(*p); ++p, any = true) v = v * 10.0 + (*p - '0');
  if (*p == '.') {
    ++p;
    double scale = 1.0;
    double f = 0.0;
    for (; IsDigit(*p); ++p, any = true) {
      f = f * 10.0 + (*p - '0');
      scale *= 10.0;
    }
    v += f / scale;
  }
  if (end) *end = any ? p : s;
  if (!any) return 0.0;
  return neg ? -v : v;
}

const char* SkipDigits(const char* s) {
  while (IsDigit(*s)) ++s;
  return s;
}

void Split(const char* text, const char* seps, int max, std::vector<std::string>& out) {
  out.clear();
  if (!text || max == 0) return;
  const size_t len = std::strlen(text);
  size_t start = 0;
  for (size_t i = 0; i < len; ++i) {
    if (max >= 0 && static_cast<int>(out.size()) >= max) break;
    if (!std::strchr(seps, text[i])) continue;
    if (start < i) out.emplace_back(text + start, i - start);
    start = i + 1;
  }
  if (max >= 0 && static_cast<int>(out.size()) == max) {
    if (start > 0 && start <= len) out.back().append(text + start - 1);
  } else if (start < len) {
    out.emplace_back(text + start);
  }
}

bool IsDigits(const std::string& s) {
  for (char c : s)
    if (!IsDigit(c)) return false;
  return true;
}

}  // namespace temps_parse

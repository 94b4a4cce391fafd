// Finding text in CDString and DString: bytes, byte sets, substrings (with
// whole-word, case and accent options), the Boyer-Moore finder and the
// character-class tests. Positions are byte indices; -1 is "not found".
// Every start, length or pointer that lies outside the text finds nothing.

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

#include "foundation/text/codepage.h"
#include "foundation/text/dstring.h"
#include "foundation/text/text_internal.h"

namespace {

using text_detail::kUtf8;
using text_detail::U;

// Length of s when it is at least min bytes long; -1 when s ends before
// byte min. Only looks at min + 1 bytes, so a start check costs O(start).
inline bool StartInText(const char* s, int start) {
  return start >= 0 && std::memchr(s, 0, static_cast<size_t>(start)) == nullptr;
}

// One byte folded for the byte-wise matcher. Accent folding uses the
// service's ASCII-only simplification, but a byte that it could only turn
// into '?' keeps its value, so two different non-Latin letters never match
// each other.
inline unsigned char FoldByte(unsigned char b, int cp, bool accents, bool upcase) {
  if (accents) {
    const unsigned char f = TCodePageHelper::SimplifyText(b, cp, true);
    if (f != '?' || b == '?') b = f;
  }
  if (upcase) b = static_cast<unsigned char>(std::toupper(b));
  return b;
}

// Folds UTF-8 text code point by code point (upper case and/or accents, by
// the code-page service's Unicode rules) and records, for each folded byte,
// the offset in the source of the character it came from, with one extra
// entry for the end. Folding changes byte counts (an accented letter becomes
// one plain byte), so the map turns a match in the folded copy back into a
// position in the caller's text. A character without a plain form keeps its
// own value rather than '?', and malformed bytes are kept as they are.
void FoldUtf8(const char* text, int len, bool upcase, bool accents, DString& out, std::vector<int>* map) {
  using Utf8 = TCodePageHelper::TCodePageHelper65001;
  using Rules = TCodePageHelper::TCodePageHelperUnicode;
  out.Vacia();
  out.Incre_A(len, true);
  int outLen = 0;
  if (map) {
    map->clear();
    map->reserve(static_cast<size_t>(len) + 1);
  }
  char buf[4];
  for (int i = 0; i < len;) {
    int code = 0;
    const int n = Utf8::GetChar(text + i, len - i, code);
    int folded = code;
    if (upcase) folded = Rules::ToUpper(folded);
    if (accents) {
      const int plain = Rules::Simplify(folded, true);
      if (plain != '?' || folded == '?') folded = plain;
      if (upcase) folded = Rules::ToUpper(folded);  // ß gives s, then S
    }
    const char* bytes = text + i;
    int count = n;
    if (folded != code) {
      count = Utf8::PutChar(buf, folded);
      bytes = buf;
    }
    out.memcat(outLen, bytes, count);
    outLen += count;
    if (map)
      for (int k = 0; k < count; ++k) map->push_back(i);
    i += n;
  }
  out.Incre_A(outLen, true);
  out.p()[outLen] = 0;
  if (map) map->push_back(len);
}

}  // namespace

// ------------------------------------------------------- character classes

bool IsLetraID(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool IsLetraAlphabetic(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool CDString::is_alphanumeric() const {
  if (!s_) return true;
  for (const char* p = s_; *p; ++p)
    if (!IsLetraID(*p)) return false;
  return true;
}

bool CDString::is_alphabetic(int pos) const { return IsLetraAlphabetic((*this)[pos]); }

// ------------------------------------------------------------ single bytes

int CDString::strchr(unsigned char c) const {
  if (!s_) return c == 0 ? 0 : -1;
  const char* p = std::strchr(s_, c);
  return p ? static_cast<int>(p - s_) : -1;
}

int CDString::strchr(int start, char c) const {
  if (!s_ || !StartInText(s_, start)) return -1;
  const char* p = std::strchr(s_ + start, U(c));
  return p ? static_cast<int>(p - s_) : -1;
}

int CDString::strchri(unsigned char c) const {
  const unsigned char lo = static_cast<unsigned char>(std::tolower(c));
  const unsigned char up = static_cast<unsigned char>(std::toupper(c));
  if (lo == up) return strchr(c);
  const int a = strchr(lo);
  const int b = strchr(up);
  if (a < 0) return b;
  if (b < 0) return a;
  return std::min(a, b);
}

int CDString::strchr_inv(char c) const {
  if (!s_) return c == 0 ? 0 : -1;
  const char* p = std::strrchr(s_, U(c));
  return p ? static_cast<int>(p - s_) : -1;
}

int CDString::strchr_inv(int start, char c) const {
  if (!s_ || start < 0) return -1;
  const int len = strlen();
  for (int i = std::min(start, len - 1); i >= 0; --i)
    if (s_[i] == c) return i;
  return -1;
}

int CDString::strchrs(int start, const char* set) const {
  if (!s_ || !set || !*set || !StartInText(s_, start)) return -1;
  const char* p = std::strpbrk(s_ + start, set);
  return p ? static_cast<int>(p - s_) : -1;
}

int CDString::strchrs_inv(int start, const char* set) const {
  if (!s_ || !set || !*set || start < 0) return -1;
  const int len = strlen();
  for (int i = std::min(start, len - 1); i >= 0; --i)
    if (std::strchr(set, U(s_[i]))) return i;
  return -1;
}

// The ANSI code page is single-byte here (a setting, 1252 by default), so
// every occurrence is a single-byte character.
int CDString::strchr_single(int start, char c) const { return strchr(start, c); }

int CDString::strchr_n(char c) const {
  if (!s_ || c == 0) return 0;
  int n = 0;
  for (const char* p = s_; *p; ++p)
    if (*p == c) ++n;
  return n;
}

int CDString::Cuenta_Caracter(char c, int from, int to) const {
  if (!s_) return 0;
  const int len = strlen();
  if (to < 0 || to > len) to = len;
  if (from < 0) from = 0;
  int n = 0;
  for (int i = from; i < to; ++i)
    if (s_[i] == c) ++n;
  return n;
}

int DString::memchr(int c, int n) const {
  if (!s_ || n <= 0) return -1;
  // Never past the buffer, whatever the caller asks.
  n = std::min(n, clentot());
  const void* p = std::memchr(s_, c, static_cast<size_t>(n));
  return p ? static_cast<int>(static_cast<const char*>(p) - s_) : -1;
}

int DString::memstr(const char* pattern, int patternLength, int n) const {
  if (!s_ || !pattern || patternLength <= 0 || n <= 0) return -1;
  n = std::min(n, clentot());
  const int last = n - patternLength;  // last start at which a match fits
  for (int p = 0; p <= last;) {
    const void* hit = std::memchr(s_ + p, U(pattern[0]), static_cast<size_t>(last - p + 1));
    if (!hit) return -1;
    p = static_cast<int>(static_cast<const char*>(hit) - s_);
    if (std::memcmp(s_ + p + 1, pattern + 1, static_cast<size_t>(patternLength - 1)) == 0) return p;
    ++p;
  }
  return -1;
}

// -------------------------------------------------------------- substrings

int CDString::strstr(const char* s) const {
  if (!s_ || !s) return -1;
  const char* p = std::strstr(s_, s);
  return p ? static_cast<int>(p - s_) : -1;
}

int CDString::strstr_inv(const char* s) const {
  if (!s_ || !s) return -1;
  const int len = strlen();
  const int m = static_cast<int>(std::strlen(s));
  for (int p = len - m; p >= 0; --p)
    if (std::memcmp(s_ + p, s, static_cast<size_t>(m)) == 0) return p;
  return -1;
}

int CDString::strstrpos(const char* s, int start, bool wholeWord, bool ignoreCase, bool ignoreAccents,
                        int codepage) const {
  if (!s_ || !s || !StartInText(s_, start)) return -1;
  if (!wholeWord && !ignoreCase && !ignoreAccents) {
    const char* p = std::strstr(s_ + start, s);
    return p ? static_cast<int>(p - s_) : -1;
  }
  if (codepage != kUtf8 || (!ignoreCase && !ignoreAccents))
    return strstrpos_Pr(s, start, wholeWord, ignoreCase, ignoreAccents, codepage, -1);

  // UTF-8 with case or accent folding: fold copies of both texts, match the
  // copies, then map the position back into this text.
  const int len = strlen();
  DString text, pattern;
  std::vector<int> map;
  FoldUtf8(s_, len, ignoreCase, ignoreAccents, text, &map);
  FoldUtf8(s, static_cast<int>(std::strlen(s)), ignoreCase, ignoreAccents, pattern, nullptr);
  const int foldedStart = static_cast<int>(std::lower_bound(map.begin(), map.end(), start) - map.begin());
  const int r = CDString(text.c_str()).strstrpos_Pr(pattern.c_str(), foldedStart, wholeWord, false, false, kUtf8, -1);
  return r < 0 ? -1 : map[static_cast<size_t>(r)];
}

int CDString::strstrpos_Pr(const char* s, int start, bool wholeWord, bool ignoreCase, bool ignoreAccents,
                           int codepage, int end) const {
  if (!s_ || !s || !StartInText(s_, start)) return -1;
  const int len = strlen();
  const int n = (end < 0 || end > len) ? len : end;
  const int m = static_cast<int>(std::strlen(s));
  const bool fold = ignoreCase || ignoreAccents;
  // The pattern is folded like the text, so a case-insensitive look-up finds
  // a lower-case pattern too; a pattern the caller folded already is left as
  // it is by folding again.
  std::vector<unsigned char> pat(static_cast<size_t>(m));
  for (int j = 0; j < m; ++j) pat[j] = fold ? FoldByte(U(s[j]), codepage, ignoreAccents, ignoreCase) : U(s[j]);

  for (int p = start; p < n - m + 1; ++p) {
    int j = 0;
    while (j < m) {
      const unsigned char t = U(s_[p + j]);
      if ((fold ? FoldByte(t, codepage, ignoreAccents, ignoreCase) : t) != pat[j]) break;
      ++j;
    }
    if (j < m) continue;
    if (wholeWord && ((p > 0 && IsLetraID(s_[p - 1])) || (p + m < n && IsLetraID(s_[p + m])))) continue;
    return p;
  }
  return -1;
}

int DString::strstrpos(const char* s, int start, bool wholeWord, bool ignoreCase, bool ignoreAccents) const {
  return CDString::strstrpos(s, start, wholeWord, ignoreCase, ignoreAccents, GetCodepage());
}

int CDString::strstri(const char* s) const { return CDString::strstrpos(s, 0, false, true, false, 0); }

bool CDString::Contains(const char* s, bool caseSensitive) const {
  return (caseSensitive ? strstr(s) : strstri(s)) >= 0;
}

bool CDString::StartsWith(const char* s, bool caseSensitive) const {
  if (!s_) return false;
  if (!s) s = "";
  const size_t m = std::strlen(s);
  if (caseSensitive) {
    // An empty text never starts with anything, not even the empty pattern.
    if (!*s_) return false;
    return std::strncmp(s_, s, m) == 0;
  }
  return Dstrncmpi(s_, s, -1) == 0;
}

bool CDString::EndsWith(const char* s) const {
  if (!s || !*s) return true;
  const int len = strlen();
  const int m = static_cast<int>(std::strlen(s));
  return len >= m && std::memcmp(s_ + len - m, s, static_cast<size_t>(m)) == 0;
}

bool CDString::Busca_Parentesis_Internos(int& open, int& close) const {
  open = strchr_inv('(');
  if (open >= 0) {
    close = strchr(open, ')');
    return close >= 0;
  }
  close = strchr(static_cast<unsigned char>(')'));
  return close >= 0;
}

bool DString::IsUTF8() const {
  if (!s_) return false;
  const auto* p = reinterpret_cast<const unsigned char*>(s_);
  for (; *p; ++p) {
    int follow;
    if ((*p & 0xE0) == 0xC0)
      follow = 1;
    else if ((*p & 0xF0) == 0xE0)
      follow = 2;
    else if ((*p & 0xF0) == 0xF0)
      follow = 3;
    else
      continue;
    // The terminator is not a continuation byte, so this stops at the end.
    int k = 1;
    while (k <= follow && (p[k] & 0xC0) == 0x80) ++k;
    if (k > follow) return true;
  }
  return false;
}

// ------------------------------------------------------------- Boyer-Moore

BMString::BMString() { Init(nullptr); }

BMString::BMString(const char* s) { Init(s); }

BMString::~BMString() {
  delete[] shift_;
  delete[] last_;
}

void BMString::Init(const char* s) {
  delete[] shift_;
  delete[] last_;
  shift_ = nullptr;
  last_ = nullptr;
  pattern_ = s;
  length_ = s ? static_cast<int32_t>(std::strlen(s)) : 0;
  if (length_ == 0) return;

  const int m = length_;
  shift_ = new int32_t[m];
  last_ = new int32_t[256];
  for (int i = 0; i < m; ++i) shift_[i] = m;
  // Good-suffix shifts: for each alignment of the pattern's end at i, the
  // first mismatch walking back fixes the shift for that position; a prefix
  // that matches the pattern's end fixes every position before the walk's
  // end. Later alignments give smaller shifts and overwrite.
  for (int i = 0; i <= m - 2; ++i) {
    int j = 0;
    while (i - j >= 0 && s[i - j] == s[m - 1 - j]) ++j;
    if (i - j >= 0) {
      shift_[m - 1 - j] = m - 1 - i;
    } else {
      for (; j <= m - 1; ++j) shift_[m - 1 - j] = m - 1 - i;
    }
  }
  for (int b = 0; b < 256; ++b) last_[b] = -1;
  for (int j = 0; j <= m - 2; ++j) last_[U(s[j])] = j;
}

int DString::search(const char* s) const {
  BMString pattern(s);
  return search(pattern);
}

int DString::search(const BMString& pattern) const {
  const int m = pattern.length_;
  if (!s_ || !pattern.pattern_ || m <= 0) return -1;
  const int n = strlen();
  if (n < m) return -1;
  const char* pat = pattern.pattern_;
  int s = 0;
  while (s <= n - m) {
    int j = m - 1;
    while (pat[j] == s_[s + j]) {
      if (j == 0) return s;
      --j;
    }
    s += std::max<int>(pattern.shift_[j], j - pattern.last_[U(s_[s + j])]);
  }
  return -1;
}

#include "foundation/text/dustring.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "foundation/text/codepage.h"
#include "foundation/text/dstring.h"
#include "foundation/text/textlog.h"
#include "platform/vcl/unicodestring.h"

int DUString::default_codepage = 65001;

namespace {

// Hebrew and Arabic, next to which brackets are mirrored.
inline bool IsHebrewOrArabic(char16_t c) { return c >= 0x0590 && c <= 0x06FF; }
inline bool IsHebrew(char16_t c) { return c >= 0x0590 && c <= 0x05FF; }
// Characters written right to left, presentation forms included.
inline bool IsRightToLeft(char16_t c) {
  return IsHebrewOrArabic(c) || (c >= 0xFB10 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFE);
}

}  // namespace

int DUString::wcslen(const char16_t* s) {
  int n = 0;
  if (s)
    while (s[n]) ++n;
  return n;
}

// ------------------------------------------------------------ storage

DUString::DUString(int n) {
  if (n < 1) return;
  capacity_ = n + 10;
  buf_ = new char16_t[capacity_]();
}

DUString::DUString(const char* s, int n) {
  if (s) Set(s, n);
}

DUString::DUString(const char16_t* s) { Set(s); }

DUString::DUString(const DUString& other) { Set(other.buf_); }

DUString& DUString::operator=(const DUString& other) {
  if (this != &other) Set(other.buf_);
  return *this;
}

DUString& DUString::operator=(const char* s) {
  if (s) Set(s, -1);
  return *this;
}

void DUString::Set(const char* s, int n) {
  Vacia();
  if (!s) return;
  const int len = static_cast<int>(std::strlen(s));
  capacity_ = std::max(len, n) + 20;
  buf_ = new char16_t[capacity_]();
  // UTF-8 never needs more units than bytes, so the whole text fits.
  TCodePageHelper::TCodePageHelper65001::char8_to_UTF16(s, len, buf_, capacity_);
}

void DUString::Set(const char16_t* s) {
  if (s == buf_ && s) return;
  const int len = wcslen(s);
  if (len == 0) {
    Vacia();
    return;
  }
  char16_t* copy = new char16_t[len + 10]();
  std::copy(s, s + len, copy);
  Vacia();
  buf_ = copy;
  capacity_ = len + 10;
}

void DUString::Vacia() {
  delete[] buf_;
  buf_ = nullptr;
  capacity_ = 0;
}

// ------------------------------------------------------------ reading

DUString::operator UnicodeString() const { return UnicodeString(buf_); }

DUString::operator DString() const {
  DString r;
  r.Lee_Unicode(buf_, -1);
  return r;
}

void DUString::to_UTF16(uint16_t* out) const {
  if (!out) return;
  const int n = strlen();
  for (int i = 0; i < n; ++i) out[i] = buf_[i];
  out[n] = 0;
}

char16_t& DUString::operator[](int i) {
  if (!buf_ || i < 0 || i >= capacity_) throw "Error DUString";
  return buf_[i];
}

char16_t DUString::operator[](int i) const {
  if (!buf_ || i < 0 || i >= capacity_) throw "Error DUString";
  return buf_[i];
}

char16_t DUString::Ultimo_Caracter() const {
  const int n = strlen();
  return n > 0 ? buf_[n - 1] : 0;
}

DUString DUString::SubString(int from, int to) const {
  DUString r;
  if (from < 0 || to < from || to >= strlen()) return r;
  const int n = to - from + 1;
  r.capacity_ = n + 10;
  r.buf_ = new char16_t[r.capacity_]();
  std::copy(buf_ + from, buf_ + to + 1, r.buf_);
  return r;
}

int DUString::IndexOf(char16_t c, int from) const {
  const int n = strlen();
  if (from < 0) return -1;
  for (int i = from; i < n; ++i)
    if (buf_[i] == c) return i;
  return -1;
}

int DUString::strchr(int from, char16_t c) const {
  if (!buf_ || from > strlen()) return -1;
  return IndexOf(c, from);
}

int DUString::strchr_inv(int from, char16_t c) const {
  const int n = strlen();
  for (int i = std::min(from, n - 1); i >= 0; --i)
    if (buf_[i] == c) return i;
  return -1;
}

int DUString::strchrs_inv(int from, const char16_t* set) const {
  int best = -1;
  for (int k = 0, m = wcslen(set); k < m; ++k) best = std::max(best, strchr_inv(from, set[k]));
  return best;
}

int DUString::strstrpos(const char16_t* pattern, int from, bool wholeWord, bool ignoreCase,
                        bool ignoreAccents) const {
  if (!pattern || !buf_) return -1;
  if (wholeWord || ignoreCase || ignoreAccents) TextDebugBreak();
  const int n = strlen(), m = wcslen(pattern);
  if (from < 0 || from > n) return -1;
  for (int p = from; p + m <= n; ++p)
    if (std::equal(pattern, pattern + m, buf_ + p)) return p;
  return -1;
}

// ------------------------------------------------------------ editing

void DUString::Incre_A(int n) {
  if (n < capacity_) return;
  const int len = strlen();
  if (capacity_ < len) TextDebugBreak();
  const int capacity = n + 1000;
  char16_t* grown = new char16_t[capacity]();
  if (buf_) std::copy(buf_, buf_ + len, grown);
  delete[] buf_;
  buf_ = grown;
  capacity_ = capacity;
}

void DUString::Append(const char16_t* s, int n) {
  if (!s || n <= 0) return;
  std::u16string keep;
  if (buf_ && s >= buf_ && s < buf_ + capacity_) {  // growing would free s
    keep.assign(s, static_cast<size_t>(n));
    s = keep.c_str();
  }
  const int len = strlen();
  Incre_A(len + n + 10);
  std::copy(s, s + n, buf_ + len);
  buf_[len + n] = 0;
}

DUString& DUString::operator<<(const char16_t* s) {
  Append(s, wcslen(s));
  return *this;
}

DUString& DUString::operator<<(const DUString& s) { return *this << s.buf_; }

DUString& DUString::operator<<(char16_t c) {
  if (!c) return *this;
  const int len = strlen();
  Incre_A(len + 2);
  buf_[len] = c;
  buf_[len + 1] = 0;
  return *this;
}

DUString& DUString::operator<<(const DString& s) {
  DUString wide(s.c_str());
  return *this << wide.buf_;
}

DUString& DUString::operator<<(int v) {
  DString text;
  text << v;
  return *this << text;
}

void DUString::Inserta(const char16_t* s, int pos) {
  const int len = strlen();
  if (pos < 0 || pos > len) return;
  const std::u16string insert(s ? s : u"");
  const std::u16string tail(buf_ ? buf_ + pos : u"");
  if (buf_) buf_[pos] = 0;
  *this << insert.c_str() << tail.c_str();
}

void DUString::insertAt(int pos, char16_t c) {
  const char16_t one[2] = {c, 0};
  Inserta(one, pos);
}

void DUString::Elimina(int pos, int n) {
  const int len = strlen();
  if (n <= 0 || pos < 0 || pos > len) return;
  if (static_cast<int64_t>(pos) + n < len) {
    std::copy(buf_ + pos + n, buf_ + len + 1, buf_ + pos);  // the terminator moves too
  } else if (buf_) {
    buf_[pos] = 0;
  }
}

int DUString::Sustituye(const char16_t* from, const char16_t* to, bool wholeWord) {
  if (!from || !*from) return 0;
  // Copies: either text may lie in this string.
  const std::u16string f(from), t(to ? to : u"");
  if (f == t) return 0;
  const int lf = static_cast<int>(f.size()), lt = static_cast<int>(t.size());
  int count = 0;
  for (int pos = strstrpos(f.c_str(), 0, wholeWord); pos >= 0; pos = strstrpos(f.c_str(), pos + lt, wholeWord)) {
    Elimina(pos, lf);
    Inserta(t.c_str(), pos);
    ++count;
  }
  return count;
}

// ------------------------------------------------------- right to left

void DUString::Reverse(int from, int to) {
  const int len = strlen();
  if (to < 0 || to >= len) to = len - 1;
  if (from < 0 || to < from) return;
  std::reverse(buf_ + from, buf_ + to + 1);
}

// After the range was reversed: brackets next to Hebrew or Arabic take the
// other direction, and each run of left-to-right characters is put back in
// reading order while the right-to-left ones stay reversed.
void DUString::ReverseRuns(int from, int to) {
  const int len = strlen();
  for (int i = from; i <= to; ++i) {
    if (buf_[i] == ')' && i + 1 <= to && IsHebrewOrArabic(buf_[i + 1])) buf_[i] = '(';
    else if (buf_[i] == '(' && i >= 1 && IsHebrewOrArabic(buf_[i - 1])) buf_[i] = ')';
  }
  int runStart = -1;
  for (int i = from; i <= to && i < len; ++i) {
    if (IsRightToLeft(buf_[i])) {
      if (runStart >= 0) Reverse(runStart, i - 1);
      runStart = -1;
    } else if (runStart < 0) {
      runStart = i;
    }
  }
  if (runStart >= 0) Reverse(runStart, to);
}

void DUString::ReverseFrase() { ReverseFrase(0, -1); }

void DUString::ReverseFrase(int from, int to) {
  const int len = strlen();
  if (to < 0 || to >= len) to = len - 1;
  if (from < 0 || to < from) return;
  Reverse(from, to);
  ReverseRuns(from, to);
}

void DUString::HebrewizeTextWhenLeftToRight() {
  const int len = strlen();
  for (int i = 0; i < len;) {
    if (!IsHebrew(buf_[i])) {
      ++i;
      continue;
    }
    int j = i + 1;
    while (j < len && (IsHebrew(buf_[j]) || buf_[j] == ' ' || buf_[j] == '(' || buf_[j] == ')')) ++j;
    Reverse(i, j - 1);
    i = j + 1;  // the unit that ended the run stays where it is
  }
}

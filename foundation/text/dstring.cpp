#include "foundation/text/dstring.h"

#include <cstddef>
#include <cstring>
#include <new>

#include "foundation/text/codepage.h"
#include "foundation/text/dstring_block.h"
#include "foundation/text/dustring.h"
#include "foundation/text/textpool.h"
#include "platform/bytes.h"
#include "platform/vcl/unicodestring.h"

namespace dstring_block {

char* New(int64_t capacity) {
  // A capacity-0 block still gets one physical byte: every new buffer holds a
  // terminator at position 0.
  const size_t bytes = static_cast<size_t>(capacity > 0 ? capacity : 1) + kHeaderSize;
  char* block = static_cast<char*>(::operator new(bytes));
  new (block) Header{static_cast<int32_t>(capacity), static_cast<uint16_t>(DUString::default_codepage), 1, 0};
  char* text = block + kHeaderSize;
  text[0] = 0;
  return text;
}

void Free(char* text) {
  if (!text) return;
  if (Hdr(text)->localeDecimal & kPooled) textpool::Free(text - kHeaderSize);
  else ::operator delete(text - kHeaderSize);
}

}  // namespace dstring_block

namespace {

using dstring_block::Hdr;

// A negative code page and 2 stand for the process default.
void TransformIdCodepages(int& cp) {
  if (cp < 0 || cp == 2) cp = DUString::default_codepage;
}

inline bool IsAbsent(const char* s) { return !s || !*s; }

inline unsigned char FoldAscii(unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c; }

int CompareFolded(const char* a, const char* b, size_t n) {
  const auto* x = reinterpret_cast<const unsigned char*>(a);
  const auto* y = reinterpret_cast<const unsigned char*>(b);
  for (size_t i = 0; i < n; ++i) {
    const int d = FoldAscii(x[i]) - FoldAscii(y[i]);
    if (d || !x[i]) return d;
  }
  return 0;
}

}  // namespace

// ---------------------------------------------------------------- CDString

void CDString::Swap(CDString& other) {
  char* t = s_;
  s_ = other.s_;
  other.s_ = t;
}

const char* CDString::Get_str_null() {
  static const char kEmpty[1] = {0};
  return kEmpty;
}

int CDString::strlen() const { return s_ ? static_cast<int>(std::strlen(s_)) : 0; }

char CDString::operator[](int i) const {
  if (!s_ || i < 0) return 0;
  // Only the bytes up to i need to be looked at, not the whole length.
  if (std::memchr(s_, 0, static_cast<size_t>(i) + 1)) return 0;
  return s_[i];
}

char CDString::Ultimo_Caracter() const {
  const int n = strlen();
  return n > 0 ? s_[n - 1] : 0;
}

int CDString::Strcmp(const char* s) const {
  if (IsAbsent(s)) return IsEmpty() ? 0 : 1;
  if (IsEmpty()) return -1;
  return std::strcmp(s_, s);
}

int CDString::Strcmpi(const char* s) const {
  if (!s) return IsEmpty() ? 0 : 1;
  if (IsEmpty()) return *s ? 1 : 0;
  return Dstrcmpi(s_, s);
}

int CDString::strncmp(const char* s, int n) const {
  if (!s) return IsEmpty() ? 0 : 1;
  if (IsEmpty()) return 1;
  if (n < 0) n = static_cast<int>(std::strlen(s));
  return std::strncmp(s_, s, static_cast<size_t>(n));
}

bool CDString::operator==(const char* s) const {
  const bool a = IsAbsent(s_), b = IsAbsent(s);
  if (a || b) return a == b;
  return std::strcmp(s_, s) == 0;
}

CDString::operator UnicodeString() const {
  DUString wide(c_str());
  return UnicodeString(static_cast<char16_t*>(wide));
}

// ----------------------------------------------------------------- DString

DString::DString(const char* text) {
  if (IsAbsent(text)) return;
  const int n = static_cast<int>(std::strlen(text));
  Grow(n, true);
  std::memcpy(s_, text, static_cast<size_t>(n) + 1);
}

DString::DString(const unsigned char* text) : DString(reinterpret_cast<const char*>(text)) {}

DString::DString(const CDString& text) : DString(text.c_ptr()) {}

DString::DString(const DString& other) : CDString() {
  // Only the text travels: the new header is a default one.
  if (other.IsEmpty()) return;
  const int n = other.strlen();
  Grow(n, true);
  std::memcpy(s_, other.s_, static_cast<size_t>(n) + 1);
}

DString::DString(const char16_t* text) {
  if (text) Lee_Unicode(text, -1);
}

DString::DString(const UnicodeString& text) { Lee_vclUnicodeString(text); }

void DString::Deletea() {
  dstring_block::Free(s_);
  s_ = nullptr;
}

void DString::Grow(int64_t need, bool margin) {
  if (need < 0) return;
  if (margin) need += 2;
  // The stored capacity is 32-bit and growth multiplies by 3 in 32 bits:
  // nothing larger than this was ever representable.
  if (need > dstring_block::kMaxNeed) throw std::bad_alloc();
  if (!s_) {
    s_ = dstring_block::New(margin ? need + 13 : need);
    return;
  }
  dstring_block::Header* h = Hdr(s_);
  if (h->capacity >= need) return;
  const int64_t capacity = margin ? need * 3 / 2 + 11 : need;
  char* grown = dstring_block::New(capacity);
  dstring_block::Header* g = Hdr(grown);
  *g = *h;
  g->capacity = static_cast<int32_t>(capacity);
  g->localeDecimal &= static_cast<uint8_t>(~dstring_block::kPooled);
  if (h->capacity > 0) std::memcpy(grown, s_, static_cast<size_t>(h->capacity));
  dstring_block::Free(s_);
  s_ = grown;
}

void DString::GrowKeeping(int64_t need, bool margin, const char*& src) {
  if (s_ && src >= s_ && src < s_ + clentot()) {
    const std::ptrdiff_t offset = src - s_;
    Grow(need, margin);
    src = s_ + offset;
  } else {
    Grow(need, margin);
  }
}

void DString::Incre_A(int need, bool margin) { Grow(need, margin); }

char* DString::pchar(int n, bool terminate) {
  Grow(static_cast<int64_t>(n) + 2, false);
  if (terminate) (*this)[n] = 0;
  return s_;
}

char* DString::pcharF(int n) {
  Grow(n, false);
  return s_;
}

int32_t& DString::lentot() { return Hdr(s_)->capacity; }

int DString::clentot() const { return s_ ? Hdr(s_)->capacity : 0; }

int DString::memsize() const { return s_ ? Hdr(s_)->capacity + dstring_block::kHeaderSize : 0; }

DString& DString::Vacia() {
  if (s_) s_[0] = 0;
  return *this;
}

void DString::reset() {
  Grow(1, true);
  s_[0] = 0;
}

bool DString::is_NULL() const { return s_ && Hdr(s_)->capacity < 0; }

char& DString::operator[](int i) {
  if (i < 0) throw "Error DString n<0";
  Grow(static_cast<int64_t>(i) + 1, true);
  return s_[i];
}

char& DString::Ultimo_Caracter() {
  const int n = strlen();
  if (n > 0) return s_[n - 1];
  // No last byte: hand out the byte after the terminator, so a write
  // through the reference leaves the text empty.
  Grow(2, false);
  s_[1] = 0;
  return s_[1];
}

// -------------------------------------------------------------- assignment

void DString::AssignBytes(const char* src, int n) {
  GrowKeeping(static_cast<int64_t>(n) + 1, false, src);
  std::memmove(s_, src, static_cast<size_t>(n));
  s_[n] = 0;
}

DString& DString::operator=(const char* text) {
  if (IsAbsent(text)) return Vacia();
  AssignBytes(text, static_cast<int>(std::strlen(text)));
  return *this;
}

DString& DString::operator=(const CDString& text) { return *this = text.c_ptr(); }

DString& DString::operator=(const DString& text) {
  if (s_ == text.s_) return *this;
  return *this = text.c_ptr();
}

DString& DString::operator=(const char16_t* text) {
  if (!text) return Vacia();
  reset();
  Lee_Unicode(text, -1);
  return *this;
}

DString& DString::operator=(const UnicodeString& text) {
  Lee_vclUnicodeString(text);
  return *this;
}

// --------------------------------------------------------------- appending

void DString::AppendBytes(const char* src, int n) {
  const int len = strlen();
  GrowKeeping(static_cast<int64_t>(len) + n, true, src);
  std::memmove(s_ + len, src, static_cast<size_t>(n));
  s_[len + n] = 0;
}

DString& DString::operator+=(const char* text) {
  if (text) AppendBytes(text, static_cast<int>(std::strlen(text)));
  return *this;
}

DString& DString::operator+=(const DString& text) {
  if (text.s_) AppendBytes(text.s_, text.strlen());
  return *this;
}

DString& DString::operator+=(char c) {
  const int len = strlen();
  Grow(static_cast<int64_t>(len) + 2, true);
  if (c) {
    s_[len] = c;
    s_[len + 1] = 0;
  }
  return *this;
}

DString& DString::operator+=(const char16_t* text) {
  if (text) {
    DString utf8(text);
    *this += utf8.c_str();
  }
  return *this;
}

DString& DString::operator+=(char16_t unit) {
  DString utf8;
  utf8.Lee_Unicode(&unit, 1);
  return *this += utf8.c_str();
}

DString& DString::operator<<(const char* text) { return *this += text; }
DString& DString::operator<<(const unsigned char* text) { return *this += reinterpret_cast<const char*>(text); }

DString& DString::operator<<(const DString& text) {
  Grow(strlen(), true);
  return *this += text.c_str();
}

DString& DString::operator<<(const CDString& text) { return *this += text.c_str(); }
DString& DString::operator<<(char c) { return *this += c; }
DString& DString::operator<<(unsigned char c) { return *this += static_cast<char>(c); }
DString& DString::operator<<(const char16_t* text) { return *this += text; }

DString& DString::operator<<(const UnicodeString& text) {
  DString utf8(text);
  return *this += utf8.c_str();
}

void DString::memcat(int pos, const char* src, int n) {
  if (n <= 0 || pos < 0 || !src) return;
  GrowKeeping(static_cast<int64_t>(pos) + n, true, src);
  std::memmove(s_ + pos, src, static_cast<size_t>(n));
}

bool DString::memcpy(const char* src, int n) {
  if (!src || n < 0) return false;
  GrowKeeping(static_cast<int64_t>(n) + 1, true, src);
  std::memmove(s_, src, static_cast<size_t>(n));
  s_[n] = 0;
  return true;
}

void DString::strncpy(const char* src, int n) {
  if (n < 0) return;
  if (!src) src = "";
  GrowKeeping(n, true, src);
  // As the C strncpy, but safe when src lies in this string.
  const size_t m = ::strnlen(src, static_cast<size_t>(n));
  std::memmove(s_, src, m);
  std::memset(s_ + m, 0, static_cast<size_t>(n) - m + 1);
}

DString DString::operator+(const DString& text) const {
  DString r(*this);
  r += text;
  return r;
}

DString DString::operator+(const char* text) const {
  DString r(*this);
  r += text;
  return r;
}

DString DString::operator+(char c) const {
  DString r(*this);
  r += c;
  return r;
}

int DString::CompareNoCase(const char16_t* text) const {
  DString utf8(text);
  return Strcmpi(utf8);
}

// --------------------------------------------------------------- code page

void DString::Set_codepage(int cp) {
  TransformIdCodepages(cp);
  Grow(1, true);
  if (cp >= 0) Hdr(s_)->codepage = static_cast<uint16_t>(cp);
}

int DString::f_codepageC() const { return s_ ? Hdr(s_)->codepage : 0; }

int DString::KeyFromUTFToCodepage(int key, int cp) {
  if (cp <= 0) cp = DUString::default_codepage;
  return TCodePageHelper::KeyFromUTFToCodepage(key, cp);
}

// ------------------------------------------------------------------ UTF-16

void DString::Lee_Unicode(const char16_t* text, int n) {
  if (!text || n == 0) {
    Vacia();
    return;
  }
  if (n < 0) n = DUString::wcslen(text);
  if (n == 0) {  // an empty UTF-16 text is an empty text, not a failure
    Vacia();
    return;
  }
  const int size = TCodePageHelper::UTF16_to_char8(65001, text, n, nullptr, 0);
  if (size <= 0) {
    *this = "utf16 error!";
    return;
  }
  char* dst = pchar(size + 1, false);
  TCodePageHelper::UTF16_to_char8(65001, text, n, dst, size + 1);
}

void DString::Lee_vclUnicodeString(const UnicodeString& text) { Lee_Unicode(text.c_str(), -1); }

// -------------------------------------------------------------- file forms

int DString::Grava(FILE* f) const {
  if (!f) return EOF;
  const int n = strlen();
  unsigned char len[2];
  platform::StoreLE16(len, static_cast<uint16_t>(n));
  std::fwrite(len, 1, 2, f);
  if (n > 0) std::fwrite(s_, 1, static_cast<size_t>(n), f);
  return std::fputc('\n', f);
}

bool DString::Lee(FILE* f, int maxLen) {
  if (!f) return false;
  unsigned char len[2];
  if (std::fread(len, 1, 2, f) != 2) return false;
  const int stored = static_cast<int16_t>(platform::LoadLE16(len));
  if (stored > maxLen || stored < 0) return false;
  char* dst = pchar(stored + 1, false);
  const size_t got = std::fread(dst, 1, static_cast<size_t>(stored) + 1, f);
  dst[got] = 0;
  if (char* lf = std::strchr(dst, '\n')) *lf = 0;
  return true;
}

// ---------------------------------------------------------- free functions

int Dstrcmpi(const char* a, const char* b) {
  const bool x = IsAbsent(a), y = IsAbsent(b);
  if (x && y) return 0;
  if (x || y) return 1;
  return CompareFolded(a, b, static_cast<size_t>(-1));
}

int Dstrncmpi(const char* a, const char* b, int n) {
  if (!a) a = "";
  if (!b) b = "";
  if (n < 0) {
    const size_t lb = std::strlen(b);
    if (std::strlen(a) < lb) return -1;
    n = static_cast<int>(lb);
  }
  return CompareFolded(a, b, static_cast<size_t>(n));
}

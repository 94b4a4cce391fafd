#include "foundation/text/dustring.h"

#include <algorithm>
#include <cstring>

#include "foundation/text/codepage.h"
#include "foundation/text/dstring.h"

int DUString::default_codepage = 65001;

int DUString::wcslen(const char16_t* s) {
  int n = 0;
  if (s)
    while (s[n]) ++n;
  return n;
}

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

DUString::operator DString() const {
  DString r;
  r.Lee_Unicode(buf_, -1);
  return r;
}

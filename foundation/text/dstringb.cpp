#include "foundation/text/dstringb.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "foundation/text/vectors.h"
#include "platform/bytes.h"

DStringB::DStringB(const DStringB& other) : DString(), length_(0), swap(other.swap) { *this << other; }

DStringB& DStringB::operator=(const DStringB& other) {
  if (this == &other) return *this;
  length_ = 0;
  swap = other.swap;
  return *this << other;
}

DStringB& DStringB::operator=(const char* text) {
  Vacia();
  return *this << text;
}

void DStringB::SetBinLen(int n) {
  if (n < 0) return;
  DString::operator[](n) = 0;
  length_ = n;
}

void DStringB::Set(const void* data, int n, int pos) {
  if (n < 0 || pos < 0 || (!data && n > 0)) return;
  const int len = strlen();
  const char* src = static_cast<const char*>(data);
  std::string keep;
  if (s_ && n > 0 && src >= s_ && src < s_ + clentot()) {  // growing would free it
    keep.assign(src, static_cast<size_t>(n));
    src = keep.data();
  }
  char* p = pchar(pos + n);
  // A gap between the old end and pos reads as zero bytes, not as whatever
  // the buffer held.
  if (pos > len) std::memset(p + len, 0, static_cast<size_t>(pos - len));
  if (n > 0) std::memmove(p + pos, src, static_cast<size_t>(n));
  SetBinLen(pos + n);
}

void DStringB::AddBinToken(const void* data, int n, bool reverse) {
  if (n < 0 || (!data && n > 0)) return;
  if (!reverse) {
    Set(data, n, strlen());
    return;
  }
  std::string bytes(static_cast<const char*>(data), static_cast<size_t>(n));
  std::reverse(bytes.begin(), bytes.end());
  Set(bytes.data(), n, strlen());
}

DStringB& DStringB::operator<<(char v) {
  AddBinToken(&v, 1, false);
  return *this;
}

DStringB& DStringB::operator<<(unsigned char v) {
  AddBinToken(&v, 1, false);
  return *this;
}

DStringB& DStringB::operator<<(short v) { return *this << static_cast<unsigned short>(v); }

DStringB& DStringB::operator<<(unsigned short v) {
  unsigned char b[2];
  swap ? platform::StoreBE16(b, v) : platform::StoreLE16(b, v);
  AddBinToken(b, 2, false);
  return *this;
}

DStringB& DStringB::operator<<(int v) { return *this << static_cast<unsigned int>(v); }

DStringB& DStringB::operator<<(unsigned int v) {
  unsigned char b[4];
  swap ? platform::StoreBE32(b, v) : platform::StoreLE32(b, v);
  AddBinToken(b, 4, false);
  return *this;
}

DStringB& DStringB::operator<<(const char* text) {
  if (text) AddBinToken(text, static_cast<int>(std::strlen(text)), false);
  return *this;
}

DStringB& DStringB::operator<<(const DStringB& other) {
  if (other.s_) AddBinToken(other.s_, other.strlen(), false);
  return *this;
}

DStringB& DStringB::Vacia() {
  length_ = 0;
  DString::Vacia();
  return *this;
}

char& DStringB::operator[](int i) {
  if (i < 0) throw "Error DString n<0";
  return DString::operator[](i);
}

char DStringB::operator[](int i) const {
  if (s_ && i >= 0 && i < strlen()) return s_[i];
  return CDString::operator[](i);
}

unsigned char DStringB::Checksum() const {
  unsigned char x = 0;
  if (s_)
    for (int i = 0, n = strlen(); i < n; ++i) x ^= static_cast<unsigned char>(s_[i]);
  return x;
}

void DStringB::AddChecksum() { *this << Checksum(); }

DStringB DStringB::SubString(int start, int end) const {
  DStringB r;
  if (!s_) return r;
  const int len = strlen();
  if (start < 0 || start > len || end < start) {
    r.length_ = 0;
    return r;
  }
  if (end > len) end = len;
  r.Set(s_ + start, end - start, 0);
  return r;
}

void DStringB::Inserta(const DStringB& other, int pos) {
  if (pos < 0 || pos > strlen()) return;
  const DStringB insert(other);  // other may be this string
  const DStringB tail = SubString(pos);
  SetBinLen(pos);
  *this << insert << tail;
}

void DStringB::SkipFirsts(int n) {
  if (n <= 0) return;
  const int len = strlen();
  if (n >= len) {
    Vacia();
    return;
  }
  std::memmove(s_, s_ + n, static_cast<size_t>(len - n));
  SetBinLen(len - n);
}

void DStringB::SkipLasts(int n) {
  if (n <= 0 || !s_) return;
  const int p = std::max(strlen() - n, 0);
  s_[p] = 0;
  length_ = p;
}

int DStringB::strstrpos(const char* s, int start) const {
  if (!s_ || !s) return -1;
  const int len = strlen();
  const int m = static_cast<int>(std::strlen(s));
  if (start < 0 || start > len) return -1;
  for (int p = start; p + m <= len; ++p)
    if (std::memcmp(s_ + p, s, static_cast<size_t>(m)) == 0) return p;
  return -1;
}

int DStringB::Sustituye(char a, char b, int from) {
  if (a == b || length_ < 0 || !s_) return 0;
  int count = 0;
  for (int i = std::max(from, 0); i < length_; ++i) {
    if (s_[i] == a) {
      s_[i] = b;
      ++count;
    }
  }
  return count;
}

int DStringB::Sustituye(const char* from, const char* to, bool wholeWord) {
  const int count = DString::Sustituye(from, to, wholeWord);
  if (count > 0 && length_ >= 0) {
    const int lf = static_cast<int>(std::strlen(from));
    const int lt = to ? static_cast<int>(std::strlen(to)) : 0;
    length_ += count * (lt - lf);
  }
  return count;
}

bool DStringB::Separa_En_Palabras(const char* seps, int sepCount, VectorS<DString>& out, int max,
                                  bool keepEmpty) const {
  out.Vacia();
  if (max == 0) return true;
  auto isSep = [seps, sepCount](char b) {
    return seps && sepCount > 0 && std::memchr(seps, b, static_cast<size_t>(sepCount)) != nullptr;
  };
  auto field = [this](int from, int to) {
    DString f;
    for (int k = from; k < to; ++k) f << s_[k];  // zero bytes add nothing
    return f;
  };
  const int len = s_ ? strlen() : 0;
  bool quoted = false;
  int s = 0;
  for (int i = 0; i < len; ++i) {
    const char b = s_[i];
    if (b == '"') quoted = !quoted;
    if (quoted || (max >= 0 && out.Numero() >= max) || !isSep(b)) continue;
    if (s < i || keepEmpty) out.Anyade(field(s, i), -1);
    s = i + 1;
  }
  if (max >= 0 && out.Numero() == max) {
    out.Ultimo() += s_ + s - 1;  // the rest, from the separator on, as a C string
  } else if (s < len) {
    out.Anyade(field(s, len), -1);
  }
  return true;
}

void DStringB::CodificaHex(DString& out) const {
  DString copy;
  const int n = strlen();
  if (s_ && n > 0) copy.memcpy(s_, n);
  copy.PasaHex(n);
  out = copy;
}

bool DStringB::DecodificaHex(const CDString& hex) {
  DString::operator=(hex.c_str());
  length_ = CDString::strlen();
  int n = 0;
  if (!SacaHex(n)) return false;
  length_ = n;
  return true;
}

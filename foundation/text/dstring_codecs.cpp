// URL, hexadecimal and comma-file codecs of DString, and the byte fills.
#include <cstring>
#include <string>

#include "foundation/text/dstring.h"
#include "foundation/text/text_internal.h"

namespace {

using text_detail::U;

const char kHexDigits[] = "0123456789ABCDEF";

void PutEscape(std::string& out, unsigned char b) {
  out += '%';
  out += kHexDigits[b >> 4];
  out += kHexDigits[b & 0x0F];
}

inline bool IsUnreserved(unsigned char b) {
  return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b == '.' || b == '~' ||
         b == '-' || b == '_' || b == '/';
}

// Replaces the text, keeping the buffer and its header.
void Replace(DString& s, const std::string& text) {
  if (text.empty()) s.Vacia();
  else s = text.c_str();
}

}  // namespace

// ------------------------------------------------------------- URLs

void DString::Codifica_String_url(bool encodeGenDelims, bool encodeSubDelims) {
  std::string out;
  for (const char* p = c_str(); *p; ++p) {
    const unsigned char b = U(*p);
    bool keep = IsUnreserved(b) || b >= 0x80;
    if (!keep && !encodeGenDelims) keep = std::strchr(":?#[]@", b) != nullptr;
    if (!keep && !encodeSubDelims) keep = std::strchr("!$&'()*+,;=", b) != nullptr;
    if (keep) out += static_cast<char>(b);
    else PutEscape(out, b);
  }
  Replace(*this, out);
}

void DString::URLEncode(const char* alsoEncode) {
  std::string out;
  for (const char* p = c_str(); *p; ++p) {
    const unsigned char b = U(*p);
    if (b >= 0x80 || b == ' ' || (alsoEncode && std::strchr(alsoEncode, b))) PutEscape(out, b);
    else out += static_cast<char>(b);
  }
  Replace(*this, out);
}

bool DString::IsUrlEncodedCharAt(int pos) const {
  const int len = strlen();
  if (pos < 0 || pos + 2 >= len) return false;
  return s_[pos] == '%' && IsHex(U(s_[pos + 1])) && IsHex(U(s_[pos + 2]));
}

void DString::URLDecode() {
  std::string out;
  const int len = strlen();
  for (int i = 0; i < len; ++i) {
    if (s_[i] == '+') {
      out += ' ';
    } else if (IsUrlEncodedCharAt(i)) {
      const int b = HexToInt(reinterpret_cast<const unsigned char*>(s_ + i + 1), 2);
      if (b) out += static_cast<char>(b);
      i += 2;
    } else {
      out += s_[i];
    }
  }
  Replace(*this, out);
}

DString DString::GetUrlParam(const char* key) const {
  DString value;
  if (!key || !*key || !s_) return value;
  const char* at = std::strstr(s_, key);
  if (!at) return value;
  const char* start = at + std::strlen(key);
  const char* end = std::strchr(start, '&');
  const size_t n = end ? static_cast<size_t>(end - start) : std::strlen(start);
  value = std::string(start, n).c_str();
  return value;
}

bool DString::Select_Body_url() {
  if (!s_) return false;
  const char* open = std::strstr(s_, "<BODY>");
  if (!open) return false;
  const char* body = open + 6;
  const char* close = std::strstr(body, "</BODY>");
  if (!close) return false;
  const std::string inner(body, static_cast<size_t>(close - body));
  Replace(*this, inner);
  Saca_Returns_AntesDespues();
  return true;
}

// ---------------------------------------------------- comma-separated files

void DString::CodificaComasRet() {
  std::string out;
  for (const char* p = c_str(); *p; ++p) {
    const unsigned char b = U(*p);
    if (b == ',' || b == '\r' || b == '\n' || b == '%') PutEscape(out, b);
    else out += static_cast<char>(b);
  }
  Replace(*this, out);
}

void DString::DescodificaComasRet() {
  if (!s_ || !std::strchr(s_, '%')) return;
  std::string out;
  const int len = strlen();
  for (int i = 0; i < len; ++i) {
    if (s_[i] != '%') {
      out += s_[i];
    } else if (i + 2 < len) {
      // The two characters are taken as they are, hexadecimal or not.
      const int b = HexToInt(reinterpret_cast<const unsigned char*>(s_ + i + 1), 2) & 0xFF;
      if (b) out += static_cast<char>(b);
      i += 2;
    }
    // A "%" among the last two bytes is dropped.
  }
  Replace(*this, out);
}

// ------------------------------------------------------------ hexadecimal

void DString::PasaHex(int n) {
  if (n < 0) n = strlen();
  // Bytes are read by position, so never past the buffer.
  if (n > clentot()) n = clentot();
  if (n <= 0) {
    Vacia();
    return;
  }
  std::string hex(static_cast<size_t>(n) * 2, '0');
  for (int i = 0; i < n; ++i) {
    const unsigned char b = U(s_[i]);
    hex[2 * static_cast<size_t>(i)] = kHexDigits[b >> 4];
    hex[2 * static_cast<size_t>(i) + 1] = kHexDigits[b & 0x0F];
  }
  char* p = pchar(2 * n);
  std::memcpy(p, hex.data(), hex.size());
  p[2 * n] = 0;
}

DString DString::PasaHexL(int n) const {
  DString copy(c_str());
  const int len = copy.strlen();
  copy.PasaHex(n < 0 || n > len ? len : n);
  return copy;
}

bool DString::SacaHex(int& n) {
  const int len = strlen();
  if (len % 2) return false;
  const int bytes = len / 2;
  std::string raw(static_cast<size_t>(bytes), '\0');
  for (int i = 0; i < bytes; ++i)
    raw[static_cast<size_t>(i)] = static_cast<char>(HexToInt(reinterpret_cast<const unsigned char*>(s_ + 2 * i), 2));
  if (s_) {
    std::memcpy(s_, raw.data(), raw.size());  // len / 2 bytes fit where len were
    s_[bytes] = 0;
  }
  n = bytes;
  return true;
}

// ------------------------------------------------------------ byte fills

void Dsetmem(void* p, int n, char c) {
  if (p && n > 0) std::memset(p, c, static_cast<size_t>(n));
}

void DZeroMemory(void* p, int n) { Dsetmem(p, n, 0); }

#include "foundation/codecs/textcodes.h"

#include <cstring>
#include <string>

#include "foundation/codecs/codecs_internal.h"
#include "foundation/text/dstring.h"

namespace {

const char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
const char kCod5[] = "WX23456789ABCDEFGHIJKYMNZPQRSTUV";

using codecs_detail::HexValue;

}  // namespace

// ---- Base64 ----

unsigned char Cod64Inverted(char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c - 'A');
  if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 'a' + 26);
  if (c >= '0' && c <= '9') return static_cast<unsigned char>(c - '0' + 52);
  if (c == '+') return 62;
  if (c == '/') return 63;
  if (c == '=') return 0;
  return 0xFF;
}

bool String_to_Base64Str(const char* bytes, DString& out, int length) {
  if (!bytes) length = 0;
  if (length < 0) length = int(std::strlen(bytes));
  const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes);
  // Built apart: bytes may lie inside out.
  std::string text(size_t((int64_t(length) + 2) / 3 * 4), '=');
  char* w = text.data();
  for (int i = 0; i + 2 < length; i += 3, w += 4) {
    const uint32_t v = uint32_t(p[i]) << 16 | uint32_t(p[i + 1]) << 8 | p[i + 2];
    w[0] = kBase64[v >> 18];
    w[1] = kBase64[(v >> 12) & 63];
    w[2] = kBase64[(v >> 6) & 63];
    w[3] = kBase64[v & 63];
  }
  const int rest = length % 3;
  if (rest) {
    const int i = length - rest;
    const uint32_t v = uint32_t(p[i]) << 16 | (rest == 2 ? uint32_t(p[i + 1]) << 8 : 0);
    w[0] = kBase64[v >> 18];
    w[1] = kBase64[(v >> 12) & 63];
    if (rest == 2) w[2] = kBase64[(v >> 6) & 63];
  }
  out.memcpy(text.data(), int(text.size()));
  return true;
}

int CodBase64Str_to_String(const char* text, DString& out) {
  const int n = text ? int(std::strlen(text)) : 0;
  if (n % 4 != 0) {
    out.Vacia();
    return -1;
  }
  // The count drops one byte per "=" of the run that ends the text; the
  // first character never counts.
  int pads = 0;
  for (int i = n - 1; i > 0 && text[i] == '='; --i) ++pads;
  const int count = n / 4 * 3 - pads;
  if (count < 0) {  // a text of little but "="
    out.Vacia();
    return -1;
  }
  std::string bytes(size_t(n / 4 * 3), '\0');  // apart: text may lie inside out
  for (int i = 0, o = 0; i < n; i += 4, o += 3) {
    const unsigned char a = Cod64Inverted(text[i]), b = Cod64Inverted(text[i + 1]);
    const unsigned char c = Cod64Inverted(text[i + 2]), d = Cod64Inverted(text[i + 3]);
    if (a == 0xFF || b == 0xFF || c == 0xFF || d == 0xFF) {
      out.Vacia();
      return -1;
    }
    bytes[size_t(o)] = char(a << 2 | b >> 4);
    bytes[size_t(o + 1)] = char(b << 4 | c >> 2);
    bytes[size_t(o + 2)] = char(c << 6 | d);
  }
  out.memcpy(bytes.data(), count);
  return count;
}

// ---- 5-bit code ----

char CifraHex(int value) { return "0123456789ABCDEF"[value & 15]; }

char Int2CarCod5(int value) { return kCod5[value & 31]; }

int CarCod5_to_Int(char c) {
  if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  switch (c) {
    case 'W': case '0': return 0;
    case 'X': case '1': return 1;
    case 'Y': case 'L': return 21;
    case 'Z': case 'O': return 24;
    default: break;
  }
  if (c >= '2' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'V') return c - 'A' + 10;
  return -1;
}

int Cod5_to_Int(const char* symbols) {
  if (!symbols) return 0;
  const size_t n = std::strlen(symbols);
  if (n > 4) return 0;
  int v = 0;
  for (size_t i = 0; i < n; ++i) {
    const int d = CarCod5_to_Int(symbols[i]);
    if (d < 0) return -1;
    v = v * 32 + d;
  }
  return v;
}

void Int2Cod5(unsigned value, int minSymbols, DString& out) {
  char buf[80];
  int n = 0;
  do {
    buf[n++] = Int2CarCod5(int(value & 31));
    value >>= 5;
  } while (value);
  if (minSymbols > 64) minSymbols = 64;
  while (n < minSymbols) buf[n++] = Int2CarCod5(0);
  char* w = out.pchar(n, true);
  for (int i = 0; i < n; ++i) w[i] = buf[n - 1 - i];
}

bool Hex2Cod5_54(const char* hex, char* sym) {
  unsigned v = 0;
  for (int i = 0; i < 5; ++i) {
    const int d = HexValue(hex[i]);
    if (d < 0) return false;
    v = v << 4 | unsigned(d);
  }
  for (int i = 3; i >= 0; --i, v >>= 5) sym[i] = Int2CarCod5(int(v & 31));
  sym[4] = 0;
  return true;
}

bool Cod5_2_Hex_45(const char* sym, char* hex) {
  char group[5];
  std::memcpy(group, sym, 4);
  group[4] = 0;
  if (std::strlen(group) != 4) return false;
  const int v = Cod5_to_Int(group);
  if (v < 0) return false;
  for (int i = 0; i < 5; ++i) hex[i] = CifraHex(v >> (16 - 4 * i));
  hex[5] = 0;
  return true;
}

bool Hex2Cod5(const char* hex, DString& out) {
  const size_t n = hex ? std::strlen(hex) : 0;
  std::string code;
  code.reserve((n + 4) / 5 * 4);
  for (size_t i = 0; i < n; i += 5) {
    char group[5] = {'0', '0', '0', '0', '0'};
    std::memcpy(group, hex + i, n - i < 5 ? n - i : 5);
    char sym[5];
    if (!Hex2Cod5_54(group, sym)) return false;
    code.append(sym, 4);
  }
  out.memcpy(code.data(), int(code.size()));
  return true;
}

bool Cod5_2_Hex(const char* code, DString& out) {
  const size_t n = code ? std::strlen(code) : 0;
  if (n % 4 != 0) return false;
  std::string hex;
  hex.reserve(n / 4 * 5);
  for (size_t i = 0; i < n; i += 4) {
    char digits[6];
    if (!Cod5_2_Hex_45(code + i, digits)) return false;
    hex.append(digits, 5);
  }
  out.memcpy(hex.data(), int(hex.size()));
  return true;
}

bool String_to_Cod5Str(const char* bytes, DString& out, int size) {
  if (!bytes) size = 0;
  if (size < 0) size = int(std::strlen(bytes));
  if (size == 0) return true;
  // Every 5 bytes (40 bits, zero-filled at the end) give 8 symbols of
  // 5 bits, from the top: the same as "%02X" digits taken 5 at a time.
  const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes);
  const int groups = (size + 4) / 5;
  std::string code(size_t(groups) * 8, 'W');
  for (int g = 0; g < groups; ++g) {
    uint64_t v = 0;
    for (int i = 0; i < 5; ++i) {
      const int k = g * 5 + i;
      v = v << 8 | (k < size ? p[k] : 0u);
    }
    for (int i = 7; i >= 0; --i, v >>= 5) code[size_t(g * 8 + i)] = Int2CarCod5(int(v & 31));
  }
  out.memcpy(code.data(), int(code.size()));
  return true;
}

int Cod5Str_to_String(const char* text, DString& out) {
  DString hex;
  if (!text || !*text || !Cod5_2_Hex(text, hex)) return 0;
  const char* digits = hex.c_str();
  int n = hex.strlen();
  if (n % 2 == 1 && digits[0] == '0') {  // an odd group count left a spare leading digit
    ++digits;
    --n;
  }
  const int bytes = (n + 1) / 2;
  char* w = out.pchar(bytes, false);
  for (int i = 0; i < bytes; ++i) {
    const int hi = HexValue(digits[2 * i]);
    w[i] = char(2 * i + 1 < n ? hi << 4 | HexValue(digits[2 * i + 1]) : hi);
  }
  w[bytes] = 0;
  int count = bytes;
  while (count > 0 && w[count - 1] == 0) --count;
  return count;
}

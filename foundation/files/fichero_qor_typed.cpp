// Typed reading and writing of TFicheroQOR: text tokens in text mode,
// little-endian fields in binary mode, and the text readers.

#include <algorithm>
#include <bit>
#include <charconv>
#include <climits>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/files/fichero_qor.h"
#include "foundation/runtime/diftemps.h"
#include "foundation/runtime/temps.h"
#include "foundation/text/codepage.h"
#include "foundation/text/dustring.h"
#include "platform/bytes.h"

static_assert(std::endian::native == std::endian::little,
              "binary fields are copied as they lie in memory: little-endian hosts only");

namespace {

constexpr uint64_t kOnes = 0x0101010101010101ULL;
constexpr uint64_t kHighs = 0x8080808080808080ULL;

// Whether some byte of v is zero.
uint64_t HasZero(uint64_t v) { return (v - kOnes) & ~v & kHighs; }

// Index of the first CR, LF, NUL or 0xFF byte in p[0..n), or n: the bytes
// that end a line. Eight bytes at a time; high collects the bytes passed, so
// that a caller can tell a plain ASCII run.
size_t ScanLine(const uint8_t* p, size_t n, uint64_t& high) {
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t v = platform::LoadLE64(p + i);
    if (HasZero(v) | HasZero(v ^ (kOnes * '\r')) | HasZero(v ^ (kOnes * '\n')) | HasZero(~v)) break;
    high |= v;
  }
  for (; i < n && p[i] != '\r' && p[i] != '\n' && p[i] != 0 && p[i] != 0xFF; ++i) high |= p[i];
  return i;
}

bool IsUtf8(const char* s, size_t n) {
  const auto* p = reinterpret_cast<const unsigned char*>(s);
  size_t i = 0;
  while (i < n) {
    if (i + 8 <= n && !(platform::LoadLE64(p + i) & kHighs)) {  // plain ASCII
      i += 8;
      continue;
    }
    unsigned char b = p[i];
    if (b < 0x80) {
      ++i;
      continue;
    }
    size_t len;
    uint32_t cp;
    if ((b & 0xE0) == 0xC0) {
      len = 2;
      cp = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
      len = 3;
      cp = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
      len = 4;
      cp = b & 0x07;
    } else {
      return false;
    }
    if (i + len > n) return false;
    for (size_t k = 1; k < len; ++k) {
      if ((p[i + k] & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (p[i + k] & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) ||
        (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)
      return false;
    i += len;
  }
  return true;
}

}  // namespace

// ---- Code pages ----

// Files without a BOM are recorded with code page 1 (the ANSI code page of
// Windows). On this system most such files are UTF-8: a text that is valid
// UTF-8 is kept as it is, and only other texts are converted from ANSI.
void TFicheroQOR::TransformStrCodepage(DString& s) { TransformaCodepage(s, s.strlen()); }

void TFicheroQOR::TransformaCodepage(DString& s, int n) {
  const int from = codepageFile;
  const int to = DUString::default_codepage;
  if (from < 0 || from == to || n <= 0) return;
  // UTF-16 files are read byte by byte; no 8-bit conversion applies.
  if (from == 65000) return;
  if (from == 1 && to == 65001 && IsUtf8(s.c_str(), static_cast<size_t>(n))) return;
  int units = TCodePageHelper::char8_to_UTF16(from, s.c_str(), n, nullptr, 0);
  if (units <= 0) return;
  std::vector<char16_t> w(static_cast<size_t>(units) + 1);
  units = TCodePageHelper::char8_to_UTF16(from, s.c_str(), n, w.data(), units);
  if (units <= 0) return;
  int bytes = TCodePageHelper::UTF16_to_char8(to, w.data(), units, nullptr, 0);
  if (bytes <= 0) return;
  std::vector<char> out(static_cast<size_t>(bytes) + 1);
  bytes = TCodePageHelper::UTF16_to_char8(to, w.data(), units, out.data(), bytes);
  if (bytes <= 0) return;
  out[static_cast<size_t>(std::min(bytes, static_cast<int>(out.size()) - 1))] = 0;
  s = out.data();
}

// ---- Writing helpers ----

bool TFicheroQOR::PonTokenText(const char* text) {
  bool ok = PonTokenBin(text, static_cast<int32_t>(std::strlen(text)));
  if (sepToken) PonTokenBin(&sepToken, 1);
  return ok;
}

void TFicheroQOR::EscribeEntero(int64_t v, int bytes, bool sinSigno) {
  if (EsTexto()) {
    char buf[32];
    if (sinSigno) {
      uint64_t u = bytes == 8 ? static_cast<uint64_t>(v)
                              : static_cast<uint64_t>(v) & ((uint64_t{1} << (bytes * 8)) - 1);
      std::snprintf(buf, sizeof buf, "%llu", static_cast<unsigned long long>(u));
    } else {
      std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(v));
    }
    PonTokenText(buf);
  } else if (EsBinario()) {
    uint8_t b[8];
    platform::StoreLE64(b, static_cast<uint64_t>(v));  // the low `bytes` of them
    PonTokenBin(b, bytes);
  }
}

void TFicheroQOR::EscribeReal(double v, bool esFloat) {
  char buf[512];
  if (precFloat_ >= 0) {
    DString s;
    s.SetPrecision_Floats(precFloat_ > 20 ? 20 : precFloat_) << v;
    PonTokenText(s.c_str());
    return;
  }
  // The shortest text that reads back to the same value: no digit is lost.
  // Very large and very small values take an exponent ("1e-05").
  auto r = esFloat ? std::to_chars(buf, buf + sizeof buf - 1, static_cast<float>(v))
                   : std::to_chars(buf, buf + sizeof buf - 1, v);
  *r.ptr = 0;
  if (std::strcmp(buf, "-0") == 0) std::strcpy(buf, "0");
  PonTokenText(buf);
}

TFicheroQOR& TFicheroQOR::operator<<(char v) {
  if (EsTexto()) {
    char t[2] = {v, 0};
    PonTokenText(t);
  } else if (EsBinario()) {
    PonTokenBin(&v, 1);
  }
  return *this;
}
TFicheroQOR& TFicheroQOR::operator<<(unsigned char v) { return *this << static_cast<char>(v); }
TFicheroQOR& TFicheroQOR::operator<<(bool v) {
  if (EsTexto()) PonTokenText(v ? "1" : "0");
  else if (EsBinario()) {
    uint8_t b = v ? 1 : 0;
    PonTokenBin(&b, 1);
  }
  return *this;
}
TFicheroQOR& TFicheroQOR::operator<<(short v) { EscribeEntero(v, 2, false); return *this; }
TFicheroQOR& TFicheroQOR::operator<<(unsigned short v) { EscribeEntero(v, 2, true); return *this; }
TFicheroQOR& TFicheroQOR::operator<<(int v) { EscribeEntero(v, 4, false); return *this; }
TFicheroQOR& TFicheroQOR::operator<<(unsigned int v) { EscribeEntero(v, 4, true); return *this; }
TFicheroQOR& TFicheroQOR::operator<<(long v) { EscribeEntero(v, 8, false); return *this; }
TFicheroQOR& TFicheroQOR::operator<<(unsigned long v) { EscribeEntero(static_cast<int64_t>(v), 8, true); return *this; }
TFicheroQOR& TFicheroQOR::operator<<(long long v) { EscribeEntero(v, 8, false); return *this; }
TFicheroQOR& TFicheroQOR::operator<<(unsigned long long v) {
  EscribeEntero(static_cast<int64_t>(v), 8, true);
  return *this;
}
TFicheroQOR& TFicheroQOR::operator<<(float v) {
  if (EsTexto()) EscribeReal(v, true);
  else if (EsBinario()) PonTokenBin(&v, 4);
  return *this;
}
TFicheroQOR& TFicheroQOR::operator<<(double v) {
  if (EsTexto()) EscribeReal(v, false);
  else if (EsBinario()) PonTokenBin(&v, 8);
  return *this;
}

TFicheroQOR& TFicheroQOR::operator<<(const char* text) {
  if (!text) text = "";
  if (EsTexto()) {
    PonTokenText(text);
  } else if (EsBinario()) {
    // A 16-bit length, the bytes and a NUL; longer texts are cut.
    size_t len = std::strlen(text);
    if (len > 32767) len = 32767;
    uint8_t hdr[2];
    platform::StoreLE16(hdr, static_cast<uint16_t>(len));
    PonTokenBin(hdr, 2);
    PonTokenBin(text, static_cast<int32_t>(len));
    char zero = 0;
    PonTokenBin(&zero, 1);
  }
  return *this;
}

TFicheroQOR& TFicheroQOR::operator<<(const TTemps& t) {
  if (EsTexto()) {
    DString s;
    t.A_str_dd_mmm_aa__hora(s);
    PonTokenText(s.c_str());
  } else if (EsBinario()) {
    uint8_t rec[TTemps::kRecordSize];
    t.EscribeRegistro(rec);
    PonTokenBin(rec, TTemps::kRecordSize);
  }
  return *this;
}

TFicheroQOR& TFicheroQOR::operator<<(const TDifTemps& d) { return *this << d.segs; }

// ---- Reading helpers ----

void TFicheroQOR::LeeToken(DString& out) {
  bool stop[256] = {};
  stop[0] = stop['\r'] = stop['\n'] = true;
  for (const char* q = separadores.c_str(); *q; ++q) stop[static_cast<uint8_t>(*q)] = true;
  char c = fgetc();
  while (lecturaOk_ && stop[static_cast<uint8_t>(c)]) c = fgetc();
  if (!lecturaOk_) return;
  std::string& tok = scratch_;
  tok.assign(1, c);
  for (;;) {
    const uint8_t* p;
    int32_t n;
    if (Ventana(p, n)) {
      int32_t k = 0;
      while (k < n && !stop[p[k]]) ++k;
      tok.append(reinterpret_cast<const char*>(p), static_cast<size_t>(k));
      // The character that ends the token is consumed with it.
      Consume(k < n ? k + 1 : k);
      if (k < n) break;
      continue;
    }
    c = fgetc();
    if (!lecturaOk_ || stop[static_cast<uint8_t>(c)]) break;
    tok += c;
  }
  out << tok.c_str();
}

void TFicheroQOR::get_dato_texto(DString& out) {
  if (!(modo & FQ_TEXT) || !(modo & FQ_READ)) throw "Error en get_dato_texto";
  LeeToken(out);
}

// kind: 0 signed 32-bit, 1 unsigned 32-bit, 2 signed 64-bit, 3 unsigned
// 64-bit. Unsigned values are read in the width above theirs, so what "%u"
// wrote reads back whole.
int64_t TFicheroQOR::LeeEnteroTexto(int kind) {
  DString t;
  get_dato_texto(t);
  if (t.IsEmpty()) return 0;
  if (kind == 0) return t.atoi();
  if (t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) return static_cast<int64_t>(t.ahextoi64());
  if (kind == 3) {
    const char* s = t.c_str();
    while (*s == ' ' || *s == '\t') ++s;
    if (*s != '-') return static_cast<int64_t>(std::strtoull(s, nullptr, 10));
  }
  return t.atoi64();
}

// Exact C-locale parsing, so what the writer wrote reads back bit for bit;
// texts it cannot take ("+5", ",5") go to the system's reader.
double TFicheroQOR::LeeRealTexto() {
  DString t;
  get_dato_texto(t);
  const char* s = t.c_str();
  const char* e = s + t.strlen();
  double v = 0;
  auto r = std::from_chars(s, e, v);
  if (r.ec == std::errc() && r.ptr != s) return v;
  return t.atof();
}

bool TFicheroQOR::LeeBin(void* p, int32_t n) { return LeeTokenBin(p, n, nullptr, 0, nullptr); }

void TFicheroQOR::LeeStringBin(DString& text) {
  uint8_t b[4] = {0, 0, 0, 0};
  const int width = lenStrBin == 4 ? 4 : (lenStrBin == 1 ? 1 : 2);
  if (!LeeBin(b, width)) {
    text.Vacia();
    return;
  }
  const uint32_t len = platform::LoadLE32(b);
  if (len == 0) {
    char nul;
    LeeBin(&nul, 1);
    text.Vacia();
    return;
  }
  // A length read from a damaged file may be anything: never take more than
  // the file still holds.
  int64_t want = static_cast<int64_t>(len) + 1;
  if (want > 65536) {
    int64_t avail = FileSize64() - PosActual64();
    if (avail < 0) avail = 0;
    if (want > avail) want = avail;
    if (want > INT32_MAX - 16) want = INT32_MAX - 16;
  }
  char* buf = text.pchar(static_cast<int>(want), false);
  int32_t count = 0;
  LeeTokenBin(buf, static_cast<int32_t>(want), nullptr, 0, &count);
  buf[std::min<int64_t>(count, len)] = 0;
  TransformStrCodepage(text);
}

TFicheroQOR& TFicheroQOR::operator>>(char& v) {
  if (EsTexto()) v = fgetc();
  else if (EsBinario()) LeeBin(&v, 1);
  return *this;
}
TFicheroQOR& TFicheroQOR::operator>>(unsigned char& v) {
  if (EsTexto()) v = static_cast<unsigned char>(fgetc());
  else if (EsBinario()) LeeBin(&v, 1);
  return *this;
}
TFicheroQOR& TFicheroQOR::operator>>(bool& v) {
  if (EsTexto()) v = LeeEnteroTexto(0) != 0;
  else if (EsBinario()) {
    uint8_t b = v ? 1 : 0;
    LeeBin(&b, 1);
    v = b != 0;
  }
  return *this;
}

#define FQ_LEE_ENTERO(T, KIND)                               \
  TFicheroQOR& TFicheroQOR::operator>>(T& v) {               \
    if (EsTexto()) v = static_cast<T>(LeeEnteroTexto(KIND)); \
    else if (EsBinario()) LeeBin(&v, sizeof(T));             \
    return *this;                                            \
  }
FQ_LEE_ENTERO(short, 0)
FQ_LEE_ENTERO(unsigned short, 1)
FQ_LEE_ENTERO(int, 0)
FQ_LEE_ENTERO(unsigned int, 1)
FQ_LEE_ENTERO(long, 2)
FQ_LEE_ENTERO(unsigned long, 3)
FQ_LEE_ENTERO(long long, 2)
FQ_LEE_ENTERO(unsigned long long, 3)
#undef FQ_LEE_ENTERO

TFicheroQOR& TFicheroQOR::operator>>(float& v) {
  if (EsTexto()) v = static_cast<float>(LeeRealTexto());
  else if (EsBinario()) LeeBin(&v, 4);
  return *this;
}
TFicheroQOR& TFicheroQOR::operator>>(double& v) {
  if (EsTexto()) v = LeeRealTexto();
  else if (EsBinario()) LeeBin(&v, 8);
  return *this;
}

TFicheroQOR& TFicheroQOR::operator>>(DString& text) {
  if (EsTexto()) {
    DString t;
    get_dato_texto(t);
    TransformStrCodepage(t);
    text = t;
  } else if (EsBinario()) {
    LeeStringBin(text);
  }
  return *this;
}

TFicheroQOR& TFicheroQOR::operator>>(TTemps& t) {
  if (EsTexto()) {
    DString a, b;
    get_dato_texto(a);
    get_dato_texto(b);
    a << " " << b;
    t.Lee_Fecha_mmm_Hora(a.c_str());
  } else if (EsBinario()) {
    uint8_t rec[TTemps::kRecordSize] = {};
    if (LeeBin(rec, TTemps::kRecordSize)) t.LeeRegistro(rec);
  }
  return *this;
}

TFicheroQOR& TFicheroQOR::operator>>(TDifTemps& d) { return *this >> d.segs; }

// ---- Exchange ----

#define FQ_EXCHANGE(T)                          \
  TFicheroQOR& TFicheroQOR::operator^(T& v) {   \
    if (modo & FQ_READ) return *this >> v;      \
    if (modo & FQ_WRITE) return *this << v;     \
    return *this;                               \
  }
FQ_EXCHANGE(char)
FQ_EXCHANGE(unsigned char)
FQ_EXCHANGE(bool)
FQ_EXCHANGE(short)
FQ_EXCHANGE(unsigned short)
FQ_EXCHANGE(int)
FQ_EXCHANGE(unsigned int)
FQ_EXCHANGE(long)
FQ_EXCHANGE(unsigned long)
FQ_EXCHANGE(long long)
FQ_EXCHANGE(unsigned long long)
FQ_EXCHANGE(float)
FQ_EXCHANGE(double)
FQ_EXCHANGE(TTemps)
FQ_EXCHANGE(TDifTemps)
#undef FQ_EXCHANGE

TFicheroQOR& TFicheroQOR::operator^(DString& text) {
  if (modo & FQ_READ) return *this >> text;
  if (modo & FQ_WRITE) return *this << text.c_str();
  return *this;
}

TFicheroQOR& TFicheroQOR::SetVersion(int32_t v) {
  *this << v;
  version = v;
  return *this;
}

// ---- Text readers ----

namespace {

void SetText(DString& out, const std::string& s, size_t from, size_t len) {
  if (len == 0) out.Vacia();
  else out.memcpy(s.data() + from, static_cast<int>(len));
}

}  // namespace

int32_t TFicheroQOR::get_linea(DString& out, int32_t max) {
  if (max < 1) max = 20000;
  const size_t keep = static_cast<size_t>(max - 1);
  // Counts line breaks as characters are read: CR, or LF not after a CR.
  auto lee = [&]() {
    char c = fgetc();
    if (lecturaOk_) {
      if (c == '\r' || (c == '\n' && lastChar != '\r')) ++nLinea;
      lastChar = c;
    }
    return c;
  };
  auto ends = [](uint8_t b) { return b == '\n' || b == ';' || b == 0 || b == '\r' || b == 0xFF; };
  std::string& v = scratch_;
  int32_t index = nLinea;
  char c = 0;
  do {
    v.clear();
    c = lee();
    while (lecturaOk_ && (c == '\t' || c == '\n' || c == ' ' || c == '\r')) c = lee();
    index = nLinea;
    while (lecturaOk_ && !ends(static_cast<uint8_t>(c))) {
      if (v.size() < keep) v += c;
      const uint8_t* p;
      int32_t n;
      if (Ventana(p, n)) {
        // The rest of the value at once; it holds no line break.
        int32_t k = 0;
        while (k < n && !ends(p[k])) ++k;
        if (k) {
          size_t room = keep - std::min(keep, v.size());
          v.append(reinterpret_cast<const char*>(p), std::min(room, static_cast<size_t>(k)));
          lastChar = static_cast<char>(p[k - 1]);
          Consume(k);
        }
      }
      c = lee();
    }
    if (lecturaOk_ && c == ';') {
      do c = lee();
      while (lecturaOk_ && c != '\r' && c != '\n');
    }
  } while (v.empty() && lecturaOk_ && c != 0);
  size_t len = v.size();
  if (len > 1)
    while (len > 0 && (v[len - 1] == ' ' || v[len - 1] == '\t')) --len;
  if (len == 4 && v.compare(0, 4, "VOID") == 0) len = 0;
  SetText(out, v, 0, len);
  TransformaCodepage(out, static_cast<int>(len));
  return index;
}

bool TFicheroQOR::get_linea_CR(DString& out) {
  std::string& line = scratch_;
  line.clear();
  bool kept = false;
  char term = 0;
  uint64_t high = 0;
  const uint8_t* p;
  int32_t n;
  const uint8_t* direct = nullptr;  // the line, when it lies whole in one buffer
  size_t directLen = 0;
  for (;;) {
    if (Ventana(p, n)) {
      // Whole runs of buffered bytes at once.
      const size_t k = ScanLine(p, static_cast<size_t>(n), high);
      if (k < static_cast<size_t>(n) && (p[k] == '\r' || p[k] == '\n') && !kept) {
        direct = p;
        directLen = k;
        term = static_cast<char>(p[k]);
        kept = true;
        Consume(static_cast<int32_t>(k + 1));
        break;
      }
      if (k) {
        line.append(reinterpret_cast<const char*>(p), k);
        kept = true;
      }
      if (k == static_cast<size_t>(n)) {
        Consume(n);
        continue;
      }
      const uint8_t b = p[k];
      Consume(static_cast<int32_t>(k + 1));
      if (b == '\r' || b == '\n') {
        term = static_cast<char>(b);
        kept = true;
        break;
      }
      continue;  // NUL and 0xFF are dropped
    }
    char c = fgetc();
    if (!lecturaOk_) break;
    if (c == '\r' || c == '\n') {
      term = c;
      kept = true;
      break;
    }
    if (c != 0 && static_cast<unsigned char>(c) != 0xFF) {
      line += c;
      high |= static_cast<uint8_t>(c);
      kept = true;
    }
  }
  // Trim before the buffer can move: the next look at it may refill it.
  const char* text = direct ? reinterpret_cast<const char*>(direct) : line.data();
  size_t a = 0, e = direct ? directLen : line.size();
  while (a < e && (text[a] == ' ' || text[a] == '\t')) ++a;
  while (e > a && (text[e - 1] == ' ' || text[e - 1] == '\t')) --e;
  if (e == a) out.Vacia();
  else out.memcpy(text + a, static_cast<int>(e - a));
  if (term) {
    // CR LF and LF CR are one line break; a second CR or LF starts the
    // next (empty) line. A NUL after the break is dropped.
    auto pair = [&](char c) { return (term == '\r' && c == '\n') || (term == '\n' && c == '\r'); };
    if (Ventana(p, n)) {
      if (p[0] == 0 || pair(static_cast<char>(p[0]))) Consume(1);
    } else {
      char c = fgetc();
      if (lecturaOk_ && c != 0 && !pair(c)) Unget(c);
    }
  }
  if (high & kHighs) TransformaCodepage(out, static_cast<int>(e - a));
  return kept;
}

bool TFicheroQOR::Lee_Str_Hasta(DString& out, char stop) {
  std::string acc;
  bool found = false;
  for (;;) {
    char c = fgetc();
    if (!lecturaOk_) break;
    if (c == stop) {
      found = true;
      break;
    }
    acc += c;
  }
  out << acc.c_str();
  return found;
}

bool TFicheroQOR::Lee_Str_Hasta_alguno(DString& out, const char* stops, char& found) {
  std::string acc;
  const char* s = stops ? stops : "";
  for (;;) {
    char c = fgetc();
    if (!lecturaOk_) {
      out << acc.c_str();
      return false;
    }
    if (c && std::strchr(s, c)) {
      found = c;
      out << acc.c_str();
      return true;
    }
    acc += c;
  }
}

void TFicheroQOR::Unget(const char* s) {
  if (!s) return;
  for (size_t i = std::strlen(s); i-- > 0;) unget_.push_back(s[i]);
}

void TFicheroQOR::Skip(int32_t n) { Posicionate64(PosActual64() + n); }

void TFicheroQOR::Skip(const char* set) {
  const char* s = set ? set : "";
  for (;;) {
    char c = fgetc();
    if (!lecturaOk_) return;
    if (!c || !std::strchr(s, c)) {
      Unget(c);
      return;
    }
  }
}

int32_t TFicheroQOR::fprintf(const char* format, ...) {
  char small[2000];
  va_list ap;
  va_start(ap, format);
  int n = std::vsnprintf(small, sizeof small, format, ap);
  va_end(ap);
  if (n < 0) return n;
  if (static_cast<size_t>(n) < sizeof small) {
    *this << small;
    return n;
  }
  // Longer texts are written whole.
  std::vector<char> big(static_cast<size_t>(n) + 1);
  va_start(ap, format);
  std::vsnprintf(big.data(), big.size(), format, ap);
  va_end(ap);
  *this << big.data();
  return n;
}

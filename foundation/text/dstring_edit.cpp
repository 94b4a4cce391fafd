// Editing DString in place (trimming, removing, inserting, replacing,
// quotes and brackets, padding, case and accents) and the read-only splitting
// and substring operations of CDString. Positions and counts that fall
// outside the text change nothing and give the empty result.

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <new>

#include "foundation/text/codepage.h"
#include "foundation/text/dstring.h"
#include "foundation/text/text_internal.h"
#include "foundation/text/vectors.h"

namespace {

using text_detail::kUtf8;
using text_detail::U;
inline bool IsBlank(char c) { return c == ' '; }
inline bool IsBlankOrTab(char c) { return c == ' ' || c == '\t'; }
inline bool IsReturn(char c) { return c == '\r' || c == '\n'; }

// Membership table of a separator set; a null set holds nothing.
struct ByteSet {
  bool in[256] = {};
  explicit ByteSet(const char* set) {
    if (set)
      for (; *set; ++set) in[U(*set)] = true;
  }
  bool operator()(char c) const { return in[U(c)]; }
};

// Keeps only the bytes [a, b) of s.
void KeepRange(char* s, int a, int b) {
  if (a > 0) std::memmove(s, s + a, static_cast<size_t>(b - a));
  s[b - a] = 0;
}

// Appends n bytes at len (the known length of d) and terminates.
void AppendAt(DString& d, int& len, const char* src, int n) {
  if (n <= 0) return;
  d.memcat(len, src, n);
  len += n;
  d.p()[len] = 0;
}

template <class Pred>
void TrimBoth(char* s, Pred strip) {
  const int len = static_cast<int>(std::strlen(s));
  int a = 0, b = len;
  while (a < b && strip(s[a])) ++a;
  while (b > a && strip(s[b - 1])) --b;
  KeepRange(s, a, b);
}

}  // namespace

// ----------------------------------------------------------------- trimming

DString& DString::Saca_Espacios_AntesDespues() {
  if (!s_) reset();
  TrimBoth(s_, IsBlank);
  return *this;
}

DString& DString::Saca_EspaciosTabs_AntesDespues() {
  if (s_) TrimBoth(s_, IsBlankOrTab);
  return *this;
}

DString& DString::Trim() { return Saca_EspaciosTabs_AntesDespues(); }

DString& DString::TrimLeft() {
  if (!s_) return *this;
  const int len = strlen();
  int a = 0;
  while (a < len && IsBlankOrTab(s_[a])) ++a;
  KeepRange(s_, a, len);
  return *this;
}

DString& DString::Saca_Returns_AntesDespues() {
  if (s_) TrimBoth(s_, IsReturn);
  return *this;
}

DString& DString::Saca_Returns() {
  Sustituye("\r\n", " ", false);
  Sustituye('\r', ' ', 0);
  Sustituye('\n', ' ', 0);
  return *this;
}

DString& DString::Saca_Espacios_Duplicados() {
  if (!s_) return *this;
  char* w = s_;
  char prev = 0;
  for (const char* r = s_; *r; prev = *r++)
    if (!(*r == ' ' && prev == ' ')) *w++ = *r;
  *w = 0;
  return *this;
}

int DString::Fix_Returns_RN() {
  if (!s_) return 0;
  const int len = strlen();
  int missing = 0;
  for (int i = 0; i < len; ++i)
    if (s_[i] == '\n' && (i == 0 || s_[i - 1] != '\r')) ++missing;
  if (!missing) return 0;
  // Every bare line feed gets its carriage return, also the second of two
  // adjacent line feeds after a CR LF ("a\r\n\nb").
  DString out;
  char* w = out.pcharF(len + missing + 1);
  for (int i = 0; i < len; ++i) {
    if (s_[i] == '\n' && (i == 0 || s_[i - 1] != '\r')) *w++ = '\r';
    *w++ = s_[i];
  }
  *w = 0;
  *this = out;
  return missing;
}

// ----------------------------------------------------------------- removing

bool DString::Elimina_Caracter(char c) {
  const int p = c ? CDString::strchr(U(c)) : -1;
  if (p < 0) return false;
  Elimina(p, 1);
  return true;
}

int DString::Elimina_Caracter_Todos(char c) {
  if (!s_ || !c) return 0;
  int n = 0;
  char* w = s_;
  for (const char* r = s_; *r; ++r) {
    if (*r == c)
      ++n;
    else
      *w++ = *r;
  }
  *w = 0;
  return n;
}

int DString::Elimina_Caracteres_Todos(const char* set) {
  if (!set) return 0;
  int n = 0;
  for (; *set; ++set) n += Elimina_Caracter_Todos(*set);
  return n;
}

const char* DString::Elimina_Umpersand() {
  Elimina_Caracter('&');
  return c_str();
}

bool DString::Elimina_Frase(const char* s) {
  Sustituye(s, "", false);
  return true;
}

void DString::Elimina(int pos, int n) {
  if (pos < 0) (void)(*this)[pos];  // throws "Error DString n<0"
  if (!s_ || n <= 0) return;
  const int len = strlen();
  if (pos >= len) return;
  if (n >= len - pos) {
    s_[pos] = 0;
    return;
  }
  std::memmove(s_ + pos, s_ + pos + n, static_cast<size_t>(len - pos - n) + 1);
}

void DString::Elimina_Ultimo() {
  int len = strlen();
  if (len == 0) return;
  --len;
  // A continuation byte at the end: remove back to the sequence's lead byte.
  if ((U(s_[len]) & 0xC0) == 0x80)
    while (len > 0 && (U(s_[len]) & 0xC0) == 0x80) --len;
  s_[len] = 0;
}

void DString::SkipFirsts(int n) {
  if (!s_ || n <= 0) return;
  const int len = strlen();
  if (n >= len) {
    s_[0] = 0;
    return;
  }
  std::memmove(s_, s_ + n, static_cast<size_t>(len - n) + 1);
}

void DString::SkipLasts(int n) {
  if (!s_ || n <= 0) return;
  const int len = strlen();
  s_[std::max(0, len - n)] = 0;
}

bool DString::SkipStartsWith(const char* s, bool caseSensitive) {
  if (!StartsWith(s, caseSensitive)) return false;
  SkipFirsts(s ? static_cast<int>(std::strlen(s)) : 0);
  return true;
}

bool DString::SkipEndsWith(const char* s) {
  if (!EndsWith(s)) return false;
  SkipLasts(s ? static_cast<int>(std::strlen(s)) : 0);
  return true;
}

int DString::Caracter_Final(char c) {
  const int p = CDString::strchr(U(c));
  if (p >= 0 && s_) s_[p] = 0;
  return p;
}

int DString::Caracter_Final_inv(char c) {
  const int p = strchr_inv(c);
  if (p >= 0 && s_) s_[p] = 0;
  return p;
}

int DString::Caracteres_Final(const char* s) {
  const int p = strstr(s);
  if (p >= 0 && s_) s_[p] = 0;
  return p;
}

// ------------------------------------------------------ inserting, replacing

void DString::Inserta(const char* s, int pos) {
  if (!s || !*s || pos < 0) return;
  const int len = strlen();
  if (pos > len) return;
  // The inserted text may lie in this buffer, which growing can free.
  DString copy;
  if (s_ && s >= s_ && s < s_ + clentot()) {
    copy = s;
    s = copy.c_str();
  }
  const int k = static_cast<int>(std::strlen(s));
  Incre_A(len + k, true);
  std::memmove(s_ + pos + k, s_ + pos, static_cast<size_t>(len - pos) + 1);
  std::memcpy(s_ + pos, s, static_cast<size_t>(k));
}

void DString::Inserta(char c, int pos) {
  const char one[2] = {c, 0};
  Inserta(one, pos);
}

bool DString::SustituyeSubString(int from, int to, const char* s) {
  Elimina(from, to - from);
  Inserta(s, from);
  return true;
}

int DString::Sustituye(const char* from, const char* to, bool wholeWord) {
  if (!s_ || !from || !*from) return 0;
  if (!to) to = "";
  if (std::strcmp(from, to) == 0) return 0;
  const int len = strlen();
  const int m = static_cast<int>(std::strlen(from));
  const int k = static_cast<int>(std::strlen(to));
  // Built into a new text in one pass (an in-place rewrite per match is
  // quadratic). The look-up resumes after each inserted text, so a `to`
  // holding `from` is not replaced again; the whole-word test before a match
  // sees what precedes it in the edited text, i.e. the end of the last `to`.
  DString out;
  int outLen = 0;
  int count = 0;
  int q = 0;  // next byte of this text not yet copied
  for (int c = 0; c <= len - m;) {
    const char* hit = std::strstr(s_ + c, from);
    if (!hit) break;
    c = static_cast<int>(hit - s_);
    if (wholeWord) {
      const char before = c > q ? s_[c - 1] : (outLen > 0 ? out.s_[outLen - 1] : 0);
      if (IsLetraID(before) || (c + m < len && IsLetraID(s_[c + m]))) {
        ++c;
        continue;
      }
    }
    AppendAt(out, outLen, s_ + q, c - q);
    AppendAt(out, outLen, to, k);
    ++count;
    q = c = c + m;
  }
  if (!count) return 0;
  AppendAt(out, outLen, s_ + q, len - q);
  *this = out;
  return count;
}

int DString::Sustituye(char a, char b, int from) {
  if (!s_ || a == b || a == 0 || from < 0) return 0;
  const int len = strlen();
  int n = 0;
  for (int i = from; i < len; ++i)
    if (s_[i] == a) {
      s_[i] = b;
      ++n;
    }
  return n;
}

bool DString::MoveThisToStart(const char* s) {
  if (strstr(s) <= 0) return false;
  const DString copy(s);
  Elimina_Frase(copy.c_str());
  Inserta(copy.c_str(), 0);
  return true;
}

int DString::Reverse(int from, int to) {
  const int len = strlen();
  if (to < 0 || to > len - 1) to = len - 1;
  if (from < 0) from = 0;
  int swaps = 0;
  for (int i = from, j = to; i < j; ++i, --j, ++swaps) std::swap(s_[i], s_[j]);
  return swaps;
}

// --------------------------------------------------------------- substrings

DString CDString::SubString(int start, int end) const {
  DString r;
  if (!s_ || start < 0 || end < start) return r;
  const int len = strlen();
  if (start > len) return r;
  if (end > len) end = len;
  if (end > start) r.memcpy(s_ + start, end - start);
  return r;
}

DString CDString::SubString(int start) const { return SubString(start, strlen()); }

// The callers guarantee the range; it is clamped anyway, so a wrong range
// gives a short result rather than a read outside the text.
DString CDString::Mid(int start, int n) const {
  if (n <= 0) return DString();
  return SubString(start, static_cast<int>(std::min<int64_t>(int64_t(start) + n, INT32_MAX)));
}

DString CDString::Mid2(int start, int end) const {
  if (end == -1) end = strlen() - 1;
  if (end < start) return DString();
  return SubString(start, static_cast<int>(std::min<int64_t>(int64_t(end) + 1, INT32_MAX)));
}

DString CDString::SubStringBetween(const char* open, const char* close) const {
  if (!open || !close) return DString();
  const int a = strstr(open);
  if (a < 0) return DString();
  // `close` is looked for after `open`: a `close` that also occurs inside
  // `open` (open `key="`, close `"`) must not end the value where it starts.
  const int from = a + static_cast<int>(std::strlen(open));
  const int b = strstrpos(close, from, false, false, false, kUtf8);
  if (b < 0) return DString();
  return SubString(from, b);
}

DString DString::GetNextChar(int pos) const {
  DString r;
  if (!s_ || pos < 0) return r;
  const int len = strlen();
  if (pos >= len) return r;
  int end = pos + 1;
  if (f_codepageC() == kUtf8 && (U(s_[pos]) & 0x80))
    while ((U(s_[end]) & 0xC0) == 0x80) ++end;  // stops at the terminator
  r.memcpy(s_ + pos, end - pos);
  return r;
}

// ------------------------------------------------------- quotes and brackets

DString& DString::Pon_Comillas(char q) {
  if (!q) q = '"';
  if (strlen() >= 2 && s_[0] != q) {
    Inserta(q, 0);
    *this += q;
  }
  return *this;
}

bool DString::Saca_Comillas(char q) {
  if (!q) q = '"';
  Saca_Espacios_AntesDespues();
  const int len = strlen();
  if (len < 2 || s_[0] != q || s_[len - 1] != q) return false;
  KeepRange(s_, 1, len - 1);
  return true;
}

bool DString::Saca_Comillas_MayorMenor() {
  Saca_Espacios_AntesDespues();
  const int len = strlen();
  if (len == 0 || s_[len - 1] != '>') return false;
  s_[len - 1] = 0;
  if (s_[0] != '<') return false;
  SkipFirsts(1);
  return true;
}

bool CDString::Es_String_Corchetes() const {
  const int len = strlen();
  return len > 2 && s_[0] == '[' && s_[len - 1] == ']';
}

bool DString::Saca_Corchetes() {
  const int p = CDString::strchr(static_cast<unsigned char>(']'));
  if (p <= 0) return false;
  s_[p] = 0;
  if (s_[0] != '[') return false;
  SkipFirsts(1);
  return true;
}

bool DString::Saca_Parententesis() {
  const int p = strchr_inv(')');
  if (p <= 0) return false;
  s_[p] = 0;
  if (s_[0] != '(') return false;
  SkipFirsts(1);
  return true;
}

// ------------------------------------------------------- filling and padding

DString& DString::rellena(char c, int n) {
  if (!c || n <= 0) return Vacia();
  pcharF(n + 1);
  std::memset(s_, c, static_cast<size_t>(n));
  s_[n] = 0;
  return *this;
}

int DString::Padding(char c, int n) {
  if (n < 1) n = 1;
  const int len = strlen();
  const int64_t block = (int64_t(len) + n) / n * n;  // smallest multiple of n >= len + 1
  if (block >= INT32_MAX) throw std::bad_alloc();
  const int m = static_cast<int>(block) - len - 1;
  pcharF(static_cast<int>(block) + 1);
  std::memset(s_ + len + 1, c, static_cast<size_t>(m));
  s_[block] = 0;
  return static_cast<int>(block);
}

// ---------------------------------------------------------- case and accents

void DString::A_Mayusculas(bool flag) {
  if (IsEmpty()) return;
  TCodePageHelper::ToUpper(*this, kUtf8, flag);
}

void DString::A_Minusculas(bool includeFirst) {
  if (IsEmpty()) return;
  TCodePageHelper::ToLower(*this, kUtf8, includeFirst, true);
}

int DString::ProperCase() {
  const int len = strlen();
  char prev = ' ';
  for (int i = 0; i < len; ++i) {
    const unsigned char b = U(s_[i]);
    const bool start = i == 0 || prev == ' ' || prev == '-';
    prev = s_[i];
    s_[i] = static_cast<char>(start ? TCodePageHelper::ToUpper(b, kUtf8, true) : TCodePageHelper::ToLower(b, kUtf8, true));
  }
  return len;
}

void DString::Primera_Letra_Mayusculas() {
  if (IsEmpty()) return;
  const int i = (s_[0] == '&') ? 1 : 0;
  if (s_[i] >= 'a' && s_[i] <= 'z') s_[i] = static_cast<char>(s_[i] - 'a' + 'A');
}

bool DString::SimplificaAcentosEnyesEtc(bool flag) {
  if (IsEmpty()) return false;
  return TCodePageHelper::SimplifyText(*this, kUtf8, flag);
}

bool DString::ExpandeEnyesStrassenEtc() { return TCodePageHelper::ExpandText(*this, kUtf8); }

void DString::Elimina_Caracteres_128() {
  if (IsEmpty()) return;
  // The text is UTF-8: each well-formed character is simplified as a whole
  // (é gives e, not the two bytes of its encoding taken as 1252 letters; a
  // letter without a plain form gives one '?'). A byte that is not part of a
  // well-formed sequence is taken as a 1252 byte, which is what a legacy
  // text holds.
  using Utf8 = TCodePageHelper::TCodePageHelper65001;
  const int len = strlen();
  char* w = s_;  // the result is never longer than the text
  for (int i = 0; i < len;) {
    const unsigned char b = U(s_[i]);
    int code = b;
    const int n = b < 0x80 ? 1 : Utf8::GetChar(s_ + i, len - i, code);
    const bool malformed = code == 0xFFFD && !(n == 3 && std::memcmp(s_ + i, "\xEF\xBF\xBD", 3) == 0);
    if (malformed)
      *w++ = static_cast<char>(TCodePageHelper::SimplifyText(b, 1252, true));
    else
      *w++ = static_cast<char>(TCodePageHelper::TCodePageHelperUnicode::Simplify(code, true));
    i += malformed ? 1 : n;
  }
  *w = 0;
}

// ----------------------------------------------------------------- splitting

bool CDString::Separa_En_Palabras(const char* seps, VectorS<DString>& out, int max, bool keepEmpty,
                                  bool quotes) const {
  out.Vacia();
  if (max == 0) return true;
  const ByteSet isSep(seps);
  const int len = strlen();
  bool quoted = false;
  int s = 0;
  for (int i = 0; i < len; ++i) {
    const char b = s_[i];
    if (quotes && b == '"') quoted = !quoted;
    if (quoted || (max >= 0 && out.Numero() >= max) || !isSep(b)) continue;
    if (s < i || keepEmpty) out.Anyade(SubString(s, i), -1);
    s = i + 1;
  }
  if (max >= 0 && out.Numero() == max) {
    // The last field takes everything not split, from its separator on.
    out.Ultimo() += s_ + s - 1;
  } else if (s != len) {
    out.Anyade(SubString(s, len), -1);
  }
  return true;
}

bool CDString::Separa_En_Palabras_SinEspacios(const char* seps, VectorS<DString>& out, int max,
                                              int keepEmpty) const {
  Separa_En_Palabras(seps, out, max, keepEmpty != 0, true);
  for (int i = out.Base(); i < out.Base() + out.Numero(); ++i)
    if (out.Existe(i)) out[i].Saca_Espacios_AntesDespues();
  return true;
}

bool CDString::Separa_En_Palabras_Y_Mantiene(const char* seps, VectorS<DString>& out, int max, bool keepEmpty,
                                             int) const {
  out.Vacia();
  if (max == 0) return true;
  const ByteSet isSep(seps);
  const int len = strlen();
  int s = 0;
  for (int i = 0; i < len; ++i) {
    if ((max >= 0 && out.Numero() >= max) || !isSep(s_[i])) continue;
    if (s < i || keepEmpty) out.Anyade(SubString(s, i + 1), -1);
    s = i + 1;
  }
  if (max >= 0 && out.Numero() == max) {
    // The last field already ends with its separator: only what follows it
    // is added, so no byte of the text appears twice.
    out.Ultimo() += s_ + s;
  } else if (s != len) {
    DString last = SubString(s, len);
    const int n = seps ? static_cast<int>(std::strlen(seps)) : 0;
    if (n > 0) last += seps[n - 1];
    out.Anyade(last, -1);
  }
  return true;
}

bool CDString::Separa_en_Dos_Por(DString& left, DString& right, char c) const {
  if (strlen() <= 2 || !c) return false;
  const int p = CDString::strchr(U(c));
  if (p < 0) return false;
  // Both parts first: left or right may be this very string.
  DString l = SubString(0, p), r = SubString(p + 1);
  left = l;
  right = r;
  return true;
}

bool CDString::Separa_Por_Asignacion(DString& name, DString& value) const {
  return Separa_en_Dos_Por(name, value, '=');
}

int CDString::Obten_Siguiente_Palabra(const char* seps) const {
  if (!s_) return -1;
  const ByteSet isSep(seps);
  int i = 0;
  bool quoted = false;
  for (; s_[i]; ++i) {
    if (s_[i] == '"') quoted = !quoted;
    if (!quoted && isSep(s_[i])) break;
  }
  while (s_[i] && isSep(s_[i])) ++i;
  return s_[i] ? i : -1;
}

DString CDString::GetParam(const char* key, const char* end) const {
  if (!key || !*key) return DString();
  const int p = strstr(key);
  if (p < 0) return DString();
  const int from = p + static_cast<int>(std::strlen(key));
  if (!end || !*end) end = " ";
  int to = strstrpos(end, from, false, false, false, kUtf8);
  if (to < 0) to = strlen();
  return SubString(from, to);
}

// ------------------------------------------------------------------- joining

DString& DString::VectorToString(const VectorS<DString>& v, const char* sep) {
  if (!sep || !*sep) sep = ",";
  DString out;
  for (int i = v.Base(); i < v.Base() + v.Numero(); ++i) {
    if (!v.Existe(i)) continue;
    if (!out.IsEmpty()) out += sep;
    out += v[i];
  }
  // Built apart: one of the elements may be this string.
  *this = out;
  return *this;
}

DString& DString::AddCommaVezer(const char* sep) {
  if (!IsEmpty()) *this += sep ? sep : ",";
  return *this;
}

DString& DString::operator<<(const TDStringAppendObj& obj) {
  if (obj.kind == TDStringAppendObj::kVacia)
    Vacia();
  else if (obj.kind == TDStringAppendObj::kAddComma)
    AddCommaVezer(static_cast<const char*>(obj.arg));
  return *this;
}

DString Formato_Un_Texto(const char* format, const char* text) {
  DString out;
  bool usado = false;
  for (const char* p = format ? format : ""; *p; ++p) {
    if (p[0] == '%' && p[1] == '%') {
      out << '%';
      ++p;
    } else if (!usado && p[0] == '%' && p[1] == 's') {
      out << (text ? text : "");
      usado = true;
      ++p;
    } else {
      out << *p;
    }
  }
  return out;
}

#include "foundation/text/markup/xmlescapes.h"

#include <cstring>
#include <string>

namespace {

struct NamedRef {
  const char* name;
  int code;
};

// Tried in this order; names are case-sensitive. Nothing outside this table
// is known (no Acirc, euml, szlig...).
const NamedRef kNamed[] = {
    {"quot", 34},     {"rdquo", 8221},  {"rsquo", 8217},  {"ldquo", 8220},  {"lsquo", 8216},  {"amp", 38},
    {"apos", 39},     {"lt", 60},       {"gt", 62},       {"nbsp", 160},    {"sup2", 178},    {"sup3", 179},
    {"acute", 180},   {"middot", 183},  {"cedil", 184},   {"Agrave", 192},  {"Aacute", 193},  {"Atilde", 195},
    {"Auml", 196},    {"ordm", 186},    {"Ccedil", 199},  {"Egrave", 200},  {"Eacute", 201},  {"Ecirc", 202},
    {"Igrave", 204},  {"Iacute", 205},  {"Icirc", 206},   {"Iuml", 207},    {"Ntilde", 209},  {"Ograve", 210},
    {"Oacute", 211},  {"Ocirc", 212},   {"Otilde", 213},  {"Ouml", 214},    {"Ugrave", 217},  {"Uacute", 218},
    {"Ucirc", 219},   {"Uuml", 220},    {"Yacute", 221},  {"agrave", 224},  {"aacute", 225},  {"acirc", 226},
    {"atilde", 227},  {"auml", 228},    {"aring", 229},   {"aelig", 230},   {"ccedil", 231},  {"egrave", 232},
    {"eacute", 233},  {"ecirc", 234},   {"igrave", 236},  {"iacute", 237},  {"icirc", 238},   {"ntilde", 241},
    {"ograve", 242},  {"oacute", 243},  {"ocirc", 244},   {"otilde", 245},  {"ugrave", 249},  {"uacute", 250},
    {"ucirc", 251},   {"yacute", 253},  {"circ", 710},    {"tilde", 732},
};

constexpr int kMaxBody = 32;  // longer stretches are no references

bool IsBodyChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '#';
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The code of a reference body; -1 for a number too large for any character.
long CodeOf(const char* b, int n) {
  if (n >= 2 && b[0] == '#' && b[1] == 'x') {
    long v = 0;
    for (int i = 2; i < n; ++i) {
      const int d = HexDigit(b[i]);
      if (d < 0) break;
      v = v * 16 + d;
      if (v > 0x10FFFF) return -1;
    }
    return v;
  }
  if (n >= 1 && b[0] == '#') {
    // Decimal digits up to the first other character, as C atoi reads them:
    // "#X41" so gives 0.
    long v = 0;
    for (int i = 1; i < n && b[i] >= '0' && b[i] <= '9'; ++i) {
      v = v * 10 + (b[i] - '0');
      if (v > 0x10FFFF) return -1;
    }
    return v;
  }
  for (const NamedRef& r : kNamed)
    if (static_cast<int>(std::strlen(r.name)) == n && std::memcmp(r.name, b, static_cast<size_t>(n)) == 0)
      return r.code;
  return '_';
}

}  // namespace

void AppendUtf8(std::string& out, long cp) {
  if (cp < 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

void XmlDecodeReferences(DString& text) {
  const char* s = text.c_str();
  const int n = text.strlen();
  const char* amp = static_cast<const char*>(std::memchr(s, '&', static_cast<size_t>(n)));
  if (!amp) return;
  std::string out;
  int copied = 0;  // bytes of s already moved to out
  int scan = static_cast<int>(amp - s);
  bool changed = false;
  while (scan < n) {
    const char* a = static_cast<const char*>(std::memchr(s + scan, '&', static_cast<size_t>(n - scan)));
    if (!a) break;
    const int ia = static_cast<int>(a - s);
    const char* semi = static_cast<const char*>(std::memchr(a + 1, ';', static_cast<size_t>(n - ia - 1)));
    if (!semi) break;  // no ";" after it: the rest stays as it is
    const int bodyLen = static_cast<int>(semi - a - 1);
    bool plausible = bodyLen >= 1 && bodyLen <= kMaxBody;
    for (int i = 0; plausible && i < bodyLen; ++i) plausible = IsBodyChar(a[1 + i]);
    if (!plausible) {
      // A loose "&" in text ("Fish & Chips; ..."): not a reference.
      scan = ia + 1;
      continue;
    }
    if (!changed) {
      out.reserve(static_cast<size_t>(n));
      changed = true;
    }
    out.append(s + copied, static_cast<size_t>(ia - copied));
    const long code = CodeOf(a + 1, bodyLen);
    if (code != 0) AppendUtf8(out, code);
    copied = scan = static_cast<int>(semi - s) + 1;
  }
  if (!changed) return;
  out.append(s + copied, static_cast<size_t>(n - copied));
  text.memcpy(out.data(), static_cast<int>(out.size()));
}

DString XmlEncodeValue(const CDString& value) {
  const char* s = value.c_str();
  int extra = 0;
  int n = 0;
  for (; s[n]; ++n) {
    switch (static_cast<unsigned char>(s[n])) {
      case '&': extra += 4; break;
      case '\'': case '"': extra += 5; break;
      case '<': case '>': extra += 3; break;
      case 0xFF: extra += 2; break;
      default: break;
    }
  }
  if (extra == 0) return DString(value);
  std::string out;
  out.reserve(static_cast<size_t>(n + extra));
  for (int i = 0; i < n; ++i) {
    switch (static_cast<unsigned char>(s[i])) {
      case '&': out += "&amp;"; break;
      case '\'': out += "&apos;"; break;
      case '"': out += "&quot;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case 0xFF: out += "XX0"; break;
      default: out += s[i]; break;
    }
  }
  DString r;
  r.memcpy(out.data(), static_cast<int>(out.size()));
  return r;
}

bool XmlHtmlCambiaria(const char* s, int n) {
  if (n <= 0) return false;
  if (s[0] == ' ' || s[n - 1] == ' ') return true;
  for (int i = 0; i < n; ++i) {
    const char c = s[i];
    // One compare rules out every byte above the space.
    if (static_cast<unsigned char>(c) > ' ' && c != '<' && c != '&') continue;
    if (c == '<' || c == '&' || c == '\r' || c == '\n' || c == '\t' || (c == ' ' && i + 1 < n && s[i + 1] == ' '))
      return true;
  }
  return false;
}

void Remove_HTML_Tags_Str(DString& text, bool compact) {
  if (text.IsEmpty()) return;
  // Most values (every attribute read) hold nothing to clean: skip the
  // passes when no step below can change the text.
  if (!XmlHtmlCambiaria(text.c_str(), text.strlen())) return;
  text.Sustituye("\r\n", " ");
  for (const char* t : {"</h1>", "</h2>", "</h3>", "</h4>", "<br>", "<br/>", "<br />"}) text.Sustituye(t, "\n");
  text.Sustituye("</p>", "\n\n");
  text.Sustituye("</ p>", "\n\n");
  {
    // Tags out: from each "<" to the first ">" after it. Once a "<" has no
    // ">" after it, the rest stays (so "a < b" is kept).
    const char* s = text.c_str();
    const int n = text.strlen();
    std::string out;
    out.reserve(static_cast<size_t>(n));
    int i = 0;
    bool changed = false;
    while (i < n) {
      const char* lt = static_cast<const char*>(std::memchr(s + i, '<', static_cast<size_t>(n - i)));
      if (!lt) break;
      const int il = static_cast<int>(lt - s);
      const char* gt = static_cast<const char*>(std::memchr(lt + 1, '>', static_cast<size_t>(n - il - 1)));
      if (!gt) break;
      out.append(s + i, static_cast<size_t>(il - i));
      i = static_cast<int>(gt - s) + 1;
      changed = true;
    }
    if (changed) {
      out.append(s + i, static_cast<size_t>(n - i));
      text.memcpy(out.data(), static_cast<int>(out.size()));
    }
  }
  XmlDecodeReferences(text);
  text.Sustituye('\t', ' ');
  text.Sustituye("\r ", "");
  text.Sustituye("\n ", "\n");
  text.Sustituye("\n ", "\n");
  text.Sustituye("\n\n", "\n");
  text.Sustituye("\n\n", "\n");
  text.Sustituye("\n\n", "\n");
  if (!compact) return;
  text.Sustituye("  ", " ");
  text.Sustituye("  ", " ");
  text.Saca_Espacios_Duplicados();
  text.Saca_Espacios_AntesDespues();
  text.Saca_EspaciosTabs_AntesDespues();
  text.Saca_Returns_AntesDespues();
}

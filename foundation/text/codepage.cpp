#include "foundation/text/codepage.h"

#include <cstdint>
#include <string>

#include "foundation/text/dstring.h"
#include "foundation/text/dustring.h"
#include "foundation/text/textlog.h"
#include "foundation/text/vectors.h"
#include "platform/iconv.h"

namespace {

constexpr int kReplacement = 0xFFFD;

inline bool IsCont(unsigned char b) { return (b & 0xC0) == 0x80; }

// One code point of UTF-8. `resume` is where decoding of a stream goes on:
// after the sequence when it is well formed; after the lead byte when it is
// not, except that a 3-byte sequence broken at its third byte resumes there.
struct Decoded {
  int cp;
  int used;    // what GetChar reports
  int resume;  // what the stream decoder advances by
};

Decoded Decode(const unsigned char* p, int n) {
  const unsigned char b = p[0];
  if (b < 0x80) return {b, 1, 1};
  const bool c1 = n >= 2 && IsCont(p[1]);
  if ((b & 0xE0) == 0xC0) {
    if (c1) return {((b & 0x1F) << 6) | (p[1] & 0x3F), 2, 2};
    return {kReplacement, 1, 1};
  }
  if ((b & 0xF0) == 0xE0) {
    if (c1 && n >= 3 && IsCont(p[2])) return {((b & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F), 3, 3};
    if (c1 && n >= 3) return {kReplacement, 2, 2};
    return {kReplacement, 1, 1};
  }
  if ((b & 0xF8) == 0xF0) {
    const bool c2 = c1 && n >= 3 && IsCont(p[2]);
    if (c2 && n >= 4 && IsCont(p[3]))
      return {((b & 0x07) << 18) | ((p[1] & 0x3F) << 12) | ((p[2] & 0x3F) << 6) | (p[3] & 0x3F), 4, 4};
    if (c2 && n >= 4) return {kReplacement, 3, 1};
    if (c1 && n >= 3) return {kReplacement, 2, 1};
    return {kReplacement, 1, 1};
  }
  return {kReplacement, 1, 1};
}

// ------------------------------------------------------- Unicode rules

// U+00C0 to U+017F: simple upper-case mapping (the code point itself when none).
const uint16_t kUpperC0[192] = {
    0x00C0, 0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7, 0x00C8, 0x00C9, 0x00CA, 0x00CB,
    0x00CC, 0x00CD, 0x00CE, 0x00CF, 0x00D0, 0x00D1, 0x00D2, 0x00D3, 0x00D4, 0x00D5, 0x00D6, 0x00D7,
    0x00D8, 0x00D9, 0x00DA, 0x00DB, 0x00DC, 0x00DD, 0x00DE, 0x00DF, 0x00C0, 0x00C1, 0x00C2, 0x00C3,
    0x00C4, 0x00C5, 0x00C6, 0x00C7, 0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD, 0x00CE, 0x00CF,
    0x00D0, 0x00D1, 0x00D2, 0x00D3, 0x00D4, 0x00D5, 0x00D6, 0x00F7, 0x00D8, 0x00D9, 0x00DA, 0x00DB,
    0x00DC, 0x00DD, 0x00DE, 0x0178, 0x0100, 0x0100, 0x0102, 0x0102, 0x0104, 0x0104, 0x0106, 0x0106,
    0x0108, 0x0108, 0x010A, 0x010A, 0x010C, 0x010C, 0x010E, 0x010E, 0x0110, 0x0110, 0x0112, 0x0112,
    0x0114, 0x0114, 0x0116, 0x0116, 0x0118, 0x0118, 0x011A, 0x011A, 0x011C, 0x011C, 0x011E, 0x011E,
    0x0120, 0x0120, 0x0122, 0x0122, 0x0124, 0x0124, 0x0126, 0x0126, 0x0128, 0x0128, 0x012A, 0x012A,
    0x012C, 0x012C, 0x012E, 0x012E, 0x0130, 0x0049, 0x0132, 0x0132, 0x0134, 0x0134, 0x0136, 0x0136,
    0x0138, 0x0139, 0x0139, 0x013B, 0x013B, 0x013D, 0x013D, 0x013F, 0x013F, 0x0141, 0x0141, 0x0143,
    0x0143, 0x0145, 0x0145, 0x0147, 0x0147, 0x0149, 0x014A, 0x014A, 0x014C, 0x014C, 0x014E, 0x014E,
    0x0150, 0x0150, 0x0152, 0x0152, 0x0154, 0x0154, 0x0156, 0x0156, 0x0158, 0x0158, 0x015A, 0x015A,
    0x015C, 0x015C, 0x015E, 0x015E, 0x0160, 0x0160, 0x0162, 0x0162, 0x0164, 0x0164, 0x0166, 0x0166,
    0x0168, 0x0168, 0x016A, 0x016A, 0x016C, 0x016C, 0x016E, 0x016E, 0x0170, 0x0170, 0x0172, 0x0172,
    0x0174, 0x0174, 0x0176, 0x0176, 0x0178, 0x0179, 0x0179, 0x017B, 0x017B, 0x017D, 0x017D, 0x0053,
};
// U+00C0 to U+017F: simple lower-case mapping.
const uint16_t kLowerC0[192] = {
    0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7, 0x00E8, 0x00E9, 0x00EA, 0x00EB,
    0x00EC, 0x00ED, 0x00EE, 0x00EF, 0x00F0, 0x00F1, 0x00F2, 0x00F3, 0x00F4, 0x00F5, 0x00F6, 0x00D7,
    0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x00FD, 0x00FE, 0x00DF, 0x00E0, 0x00E1, 0x00E2, 0x00E3,
    0x00E4, 0x00E5, 0x00E6, 0x00E7, 0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x00EC, 0x00ED, 0x00EE, 0x00EF,
    0x00F0, 0x00F1, 0x00F2, 0x00F3, 0x00F4, 0x00F5, 0x00F6, 0x00F7, 0x00F8, 0x00F9, 0x00FA, 0x00FB,
    0x00FC, 0x00FD, 0x00FE, 0x00FF, 0x0101, 0x0101, 0x0103, 0x0103, 0x0105, 0x0105, 0x0107, 0x0107,
    0x0109, 0x0109, 0x010B, 0x010B, 0x010D, 0x010D, 0x010F, 0x010F, 0x0111, 0x0111, 0x0113, 0x0113,
    0x0115, 0x0115, 0x0117, 0x0117, 0x0119, 0x0119, 0x011B, 0x011B, 0x011D, 0x011D, 0x011F, 0x011F,
    0x0121, 0x0121, 0x0123, 0x0123, 0x0125, 0x0125, 0x0127, 0x0127, 0x0129, 0x0129, 0x012B, 0x012B,
    0x012D, 0x012D, 0x012F, 0x012F, 0x0069, 0x0131, 0x0133, 0x0133, 0x0135, 0x0135, 0x0137, 0x0137,
    0x0138, 0x013A, 0x013A, 0x013C, 0x013C, 0x013E, 0x013E, 0x0140, 0x0140, 0x0142, 0x0142, 0x0144,
    0x0144, 0x0146, 0x0146, 0x0148, 0x0148, 0x0149, 0x014B, 0x014B, 0x014D, 0x014D, 0x014F, 0x014F,
    0x0151, 0x0151, 0x0153, 0x0153, 0x0155, 0x0155, 0x0157, 0x0157, 0x0159, 0x0159, 0x015B, 0x015B,
    0x015D, 0x015D, 0x015F, 0x015F, 0x0161, 0x0161, 0x0163, 0x0163, 0x0165, 0x0165, 0x0167, 0x0167,
    0x0169, 0x0169, 0x016B, 0x016B, 0x016D, 0x016D, 0x016F, 0x016F, 0x0171, 0x0171, 0x0173, 0x0173,
    0x0175, 0x0175, 0x0177, 0x0177, 0x00FF, 0x017A, 0x017A, 0x017C, 0x017C, 0x017E, 0x017E, 0x017F,
};
// U+00C0 to U+017F: the plain ASCII letter, 0 when none.
const uint8_t kSimplifyC0[192] = {
    'A', 'A', 'A', 'A', 'A', 'A', 'A', 'C', 'E', 'E', 'E', 'E', 'I', 'I', 'I', 'I',
    'D', 'N', 'O', 'O', 'O', 'O', 'O', 0, 'O', 'U', 'U', 'U', 'U', 'Y', 'Y', 's',
    'a', 'a', 'a', 'a', 'a', 'a', 'a', 'c', 'e', 'e', 'e', 'e', 'i', 'i', 'i', 'i',
    'd', 'n', 'o', 'o', 'o', 'o', 'o', 0, 'o', 'u', 'u', 'u', 'u', 'y', 'y', 'y',
    'A', 'a', 'A', 'a', 'A', 'a', 'C', 'c', 'C', 'c', 'C', 'c', 'C', 'c', 'D', 'd',
    'D', 'd', 'E', 'e', 'E', 'e', 'E', 'e', 'E', 'e', 'E', 'e', 'G', 'g', 'G', 'g',
    'G', 'g', 'G', 'g', 'H', 'h', 'H', 'h', 'I', 'i', 'I', 'i', 'I', 'i', 'I', 'i',
    'I', 'i', 'I', 'i', 'J', 'j', 'K', 'k', 0, 'L', 'l', 'L', 'l', 'L', 'l', 'L',
    'l', 'L', 'l', 'N', 'n', 'N', 'n', 'N', 'n', 0, 0, 0, 'O', 'o', 'O', 'o',
    'O', 'o', 0, 0, 'R', 'r', 'R', 'r', 'R', 'r', 'S', 's', 'S', 's', 'S', 's',
    'S', 's', 'T', 't', 'T', 't', 'T', 't', 'U', 'u', 'U', 'u', 'U', 'u', 'U', 'u',
    'U', 'u', 'U', 'u', 'W', 'w', 'Y', 'y', 'Y', 'Z', 'z', 'Z', 'z', 'Z', 'z', 0,
};

struct Pair {
  uint16_t from, to;
};

// Mappings outside U+00C0 to U+017F.
const Pair kUpperExtra[] = {
    {0x0180, 0x0243}, {0x0183, 0x0182}, {0x0185, 0x0184}, {0x0188, 0x0187}, {0x018C, 0x018B}, {0x0192, 0x0191},
    {0x0195, 0x01F6}, {0x0199, 0x0198}, {0x019A, 0x023D}, {0x019E, 0x0220}, {0x01A1, 0x01A0}, {0x01A3, 0x01A2},
    {0x01A5, 0x01A4}, {0x01A8, 0x01A7}, {0x01AD, 0x01AC}, {0x01B0, 0x01AF}, {0x01B4, 0x01B3}, {0x01B6, 0x01B5},
    {0x01B9, 0x01B8}, {0x01BD, 0x01BC}, {0x0260, 0x0193}, {0x0268, 0x0197}, {0x0275, 0x019F}, {0x0288, 0x01AE},
    {0x028B, 0x01B2},
};
const Pair kLowerExtra[] = {
    {0x0181, 0x0253}, {0x0182, 0x0183}, {0x0184, 0x0185}, {0x0186, 0x0254}, {0x0187, 0x0188}, {0x0189, 0x0256},
    {0x018A, 0x0257}, {0x018E, 0x01DD}, {0x018F, 0x0259}, {0x0190, 0x025B}, {0x0191, 0x0192}, {0x0193, 0x0260},
    {0x0194, 0x0263}, {0x0196, 0x0269}, {0x0197, 0x0268}, {0x0198, 0x0199}, {0x019C, 0x026F}, {0x019D, 0x0272},
    {0x019F, 0x0275}, {0x01A0, 0x01A1}, {0x01A2, 0x01A3}, {0x01A4, 0x01A5}, {0x01A7, 0x01A8}, {0x01A9, 0x0283},
    {0x01AC, 0x01AD}, {0x01AE, 0x0288}, {0x01AF, 0x01B0}, {0x01B1, 0x028A}, {0x01B2, 0x028B}, {0x01B3, 0x01B4},
    {0x01B5, 0x01B6}, {0x01B7, 0x0292}, {0x01B8, 0x01B9}, {0x01BC, 0x01BD}, {0x01F6, 0x0195}, {0x023D, 0x019A},
    {0x1E9E, 0x00DF},
};
const Pair kSimplifyExtra[] = {
    {0x0180, 'b'}, {0x0181, 'B'}, {0x0182, 'B'}, {0x0183, 'b'}, {0x0187, 'C'}, {0x0188, 'c'}, {0x018A, 'D'},
    {0x018C, 'd'}, {0x0191, 'F'}, {0x0192, 'f'}, {0x0193, 'G'}, {0x0195, 'h'}, {0x0197, 'I'}, {0x0198, 'K'},
    {0x0199, 'k'}, {0x019A, 'l'}, {0x019D, 'N'}, {0x019E, 'n'}, {0x019F, 'O'}, {0x01A0, 'O'}, {0x01A1, 'o'},
    {0x01A2, 'O'}, {0x01A3, 'o'}, {0x01A4, 'P'}, {0x01A5, 'p'}, {0x01AC, 'T'}, {0x01AD, 't'}, {0x01AE, 'T'},
    {0x01AF, 'U'}, {0x01B0, 'u'}, {0x01B2, 'V'}, {0x01B3, 'Y'}, {0x01B4, 'y'}, {0x01B5, 'Z'}, {0x01B6, 'z'},
    {0x01F6, 'H'}, {0x023D, 'L'}, {0x0260, 'g'}, {0x0268, 'i'}, {0x0275, 'o'}, {0x0288, 't'}, {0x028B, 'v'},
    {0x1E9E, 'S'},
};

template <size_t N>
int Lookup(const Pair (&pairs)[N], int cp, int otherwise) {
  for (const Pair& p : pairs)
    if (p.from == cp) return p.to;
  return otherwise;
}

// The rule shared by every simplification, after the letter table.
int CommonSimplify(int c, bool asciiOnly) {
  if (!asciiOnly) return (c == '\'' || c == '-' || c == '_') ? ' ' : c;
  return c >= 0x80 ? '?' : c;
}

inline bool InRange(unsigned char b, unsigned char lo, unsigned char hi) { return b >= lo && b <= hi; }

// -------------------------------------------------- 8-bit built-in rules

// 1252 letter table (also every code page without rules of its own).
int Simplify1252(unsigned char b) {
  if (InRange(b, 0xC0, 0xC6)) return 'A';
  if (b == 0xC7) return 'C';
  if (b == 0xD0) return 'D';
  if (InRange(b, 0xC8, 0xCB)) return 'E';
  if (InRange(b, 0xCC, 0xCF)) return 'I';
  if (b == 0xD1) return 'N';
  if (b == 0x8C || InRange(b, 0xD2, 0xD6) || b == 0xD8) return 'O';
  if (b == 0x8A) return 'S';
  if (InRange(b, 0xD9, 0xDC)) return 'U';
  if (b == 0x9F || b == 0xDD || b == 0xDE) return 'Y';
  if (b == 0x8E) return 'Z';
  if (InRange(b, 0xE0, 0xE6)) return 'a';
  if (b == 0xE7) return 'c';
  if (b == 0xF0) return 'd';
  if (InRange(b, 0xE8, 0xEB)) return 'e';
  if (InRange(b, 0xEC, 0xEF)) return 'i';
  if (b == 0xF1) return 'n';
  if (b == 0x9C || InRange(b, 0xF2, 0xF6) || b == 0xF8) return 'o';
  if (b == 0x9A || b == 0xDF) return 's';
  if (InRange(b, 0xF9, 0xFC)) return 'u';
  if (InRange(b, 0xFD, 0xFF)) return 'y';
  if (b == 0x9E) return 'z';
  return b;
}

int Simplify1254(unsigned char b) {
  if (InRange(b, 0xC0, 0xC6)) return 'A';
  if (b == 0xC7) return 'C';
  if (InRange(b, 0xC8, 0xCB)) return 'E';
  if (b == 0xD0) return 'G';
  if (InRange(b, 0xCC, 0xCF) || b == 0xDD) return 'I';
  if (b == 0xD1) return 'N';
  if (b == 0x8C || InRange(b, 0xD2, 0xD6) || b == 0xD8) return 'O';
  if (b == 0x8A || b == 0xDE) return 'S';
  if (InRange(b, 0xD9, 0xDC)) return 'U';
  if (b == 0x9F) return 'Y';
  if (b == 0x8E) return 'Z';
  if (InRange(b, 0xE0, 0xE6)) return 'a';
  if (b == 0xE7) return 'c';
  if (InRange(b, 0xE8, 0xEB)) return 'e';
  if (b == 0xF0) return 'g';
  if (InRange(b, 0xEC, 0xEF) || b == 0xFD) return 'i';
  if (b == 0xF1) return 'n';
  if (b == 0x9C || InRange(b, 0xF2, 0xF6) || b == 0xF8) return 'o';
  if (b == 0xFE) return 's';
  if (InRange(b, 0xF9, 0xFC)) return 'u';
  if (b == 0xFF) return 'y';
  if (b == 0x9E) return 'z';
  return b;
}

int Simplify1255(unsigned char b) {
  // Vowel points become blanks; final letters their ordinary forms.
  if (InRange(b, 0xC0, 0xC9) || InRange(b, 0xCB, 0xD8)) return ' ';
  switch (b) {
    case 0xEA: return 0xEB;
    case 0xED: return 0xEE;
    case 0xEF: return 0xF0;
    case 0xF3: return 0xF4;
    case 0xF5: return 0xF6;
    default: return b;
  }
}

inline unsigned char AsciiUpper(unsigned char b) { return InRange(b, 'a', 'z') ? b - 32 : b; }
inline unsigned char AsciiLower(unsigned char b) { return InRange(b, 'A', 'Z') ? b + 32 : b; }

// 1254 lower case of the accented capitals (with the accents flag).
unsigned char Lower1254(unsigned char b) {
  if (b == 0x8A || b == 0x8C || b == 0x8E) return b + 0x10;
  if (b == 0x9F) return 0xFF;
  if (InRange(b, 0xC0, 0xD6) || InRange(b, 0xD8, 0xDE)) return b + 0x20;
  return b;
}

// Applies map to every code point of text from byte start; rewrites the
// text only when something changed. Malformed bytes decode to U+FFFD, which
// no rule changes, so they are copied as they stand.
template <typename Map>
bool MapUtf8(DString& text, int start, Map map) {
  const int len = text.strlen();
  const char* s = text.c_str();
  std::string out;
  bool changed = false;
  for (int i = start; i < len;) {
    int cp = 0;
    const int n = TCodePageHelper::TCodePageHelper65001::GetChar(s + i, len - i, cp);
    const int mapped = map(cp);
    if (mapped != cp) {
      if (!changed) {
        out.assign(s, static_cast<size_t>(i));
        changed = true;
      }
      char buf[4];
      int m = mapped;
      out.append(buf, static_cast<size_t>(TCodePageHelper::TCodePageHelper65001::PutChar(buf, m)));
    } else if (changed) {
      out.append(s + i, static_cast<size_t>(n));
    }
    i += n;
  }
  if (changed) text = out.c_str();
  return changed;
}

int Length8(const char* s) {
  int n = 0;
  if (s)
    while (s[n]) ++n;
  return n;
}

}  // namespace

// ------------------------------------------------------------------ UTF-8

int TCodePageHelper::TCodePageHelper65001::GetChar(const char* p, int n, int& cp) {
  if (!p || n <= 0) {
    cp = 0;
    return 0;
  }
  const Decoded d = Decode(reinterpret_cast<const unsigned char*>(p), n);
  cp = d.cp;
  return d.used;
}

int TCodePageHelper::TCodePageHelper65001::PutChar(char* out, int& cp) {
  const unsigned c = static_cast<unsigned>(cp);
  if (c < 0x80) {
    out[0] = static_cast<char>(c);
    return 1;
  }
  if (c < 0x800) {
    out[0] = static_cast<char>(0xC0 | (c >> 6));
    out[1] = static_cast<char>(0x80 | (c & 0x3F));
    return 2;
  }
  if (c < 0x10000) {
    out[0] = static_cast<char>(0xE0 | (c >> 12));
    out[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (c & 0x3F));
    return 3;
  }
  if (c > 0x10FFFF) {  // not a code point: encode the replacement character
    cp = kReplacement;
    return PutChar(out, cp);
  }
  out[0] = static_cast<char>(0xF0 | (c >> 18));
  out[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
  out[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
  out[3] = static_cast<char>(0x80 | (c & 0x3F));
  return 4;
}

int TCodePageHelper::TCodePageHelper65001::UTF16_to_char8(const char16_t* src, int n, char* dst, int cap) {
  if (!src) return 0;
  if (n < 0) n = DUString::wcslen(src);
  int written = 0;
  for (int i = 0; i < n; ++i) {
    const unsigned u = src[i];
    char seq[4];
    int len;
    if (u >= 0xD800 && u <= 0xDBFF) {
      if (!dst) {  // an upper bound: the low unit after it counts again
        written += 4;
        continue;
      }
      if (i + 1 < n && src[i + 1] >= 0xDC00 && src[i + 1] <= 0xDFFF) {
        int cp = 0x10000 + (static_cast<int>(u - 0xD800) << 10) + (src[i + 1] - 0xDC00);
        len = PutChar(seq, cp);
        ++i;
      } else {
        seq[0] = '?';
        len = 1;
      }
    } else {
      int cp = static_cast<int>(u);
      len = PutChar(seq, cp);
    }
    if (!dst) {
      written += len;
      continue;
    }
    if (written + len > cap) break;
    for (int k = 0; k < len; ++k) dst[written + k] = seq[k];
    written += len;
  }
  if (dst && written <= cap) dst[written] = 0;
  return written;
}

int TCodePageHelper::TCodePageHelper65001::char8_to_UTF16(const char* src, int n, char16_t* dst, int cap) {
  if (!src) return 0;
  if (n < 0) n = Length8(src);
  const auto* p = reinterpret_cast<const unsigned char*>(src);
  int units = 0;
  auto put = [&](int u) {
    if (dst && units < cap) dst[units] = static_cast<char16_t>(u);
    ++units;
  };
  for (int i = 0; i < n;) {
    const Decoded d = Decode(p + i, n - i);
    if (d.cp > 0xFFFF) {
      put(0xD800 + ((d.cp - 0x10000) >> 10));
      put(0xDC00 + (d.cp & 0x3FF));
    } else {
      put(d.cp);
    }
    i += d.resume;
  }
  if (dst) {
    if (units > cap) units = cap;
    if (units < cap) dst[units] = 0;
  }
  return units;
}

// --------------------------------------------------------------- instance

namespace {

TCodePageHelper* g_helper = nullptr;

// The instance exists before the program's entry, as every text operation
// may need it.
struct HelperCreator {
  HelperCreator() { TCodePageHelper::CreateGlobals(); }
} g_helperCreator;

constexpr int kCodepageFileNotFound = 91001;

}  // namespace

TCodePageHelper::TCodePageHelper(bool shaping)
    : shaping_(shaping), tables_(new VectorS<TCodePageVorna>(0, 10)), cache_(PackCache(-1, -1)) {}

TCodePageHelper::~TCodePageHelper() { delete tables_; }

TCodePageHelper* TCodePageHelper::Instance() { return g_helper; }

void TCodePageHelper::CreateGlobals() {
  if (!g_helper) g_helper = new TCodePageHelper(true);
}

void TCodePageHelper::DeleteGlobals() {
  TCodePageHelper* h = g_helper;
  g_helper = nullptr;
  delete h;
}

uint64_t TCodePageHelper::PackCache(int cp, int index) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(cp)) << 32) | static_cast<uint32_t>(index);
}

void TCodePageHelper::ResetCache() { cache_.store(PackCache(-1, -1), std::memory_order_relaxed); }

int TCodePageHelper::NumTables() const { return tables_->Numero(); }

int TCodePageHelper::CodepagePropio(int cp) {
  if (cp == 0) cp = platform::GetACP();
  const uint64_t cached = cache_.load(std::memory_order_relaxed);
  if (static_cast<int32_t>(cached >> 32) == cp) return static_cast<int32_t>(cached & 0xFFFFFFFFu);
  int found = -1;
  for (int i = 0, n = tables_->Numero(); i < n; ++i) {
    if (tables_->fastget(i).codepage == cp) {
      found = i;
      break;
    }
  }
  cache_.store(PackCache(cp, found), std::memory_order_relaxed);
  return found;
}

const TCodePageVorna* TCodePageHelper::TableFor(int cp) {
  TCodePageHelper* h = g_helper;
  if (!h) return nullptr;
  const int i = h->CodepagePropio(cp);
  if (i < 0 || i >= h->tables_->Numero()) return nullptr;
  return &h->tables_->fastget(i);
}

// ------------------------------------------------------------------ names

bool TCodePageHelper::IsCodePage_RigtToLeft(int cp) { return cp == 1255 || cp == 1256; }

DString TCodePageHelper::CodepageNumToName(int cp) { return DString(cp == 65001 ? "UTF-8" : ""); }

int TCodePageHelper::CodepageNameToNum(const DString& name) {
  DString upper(name);
  TCodePageHelper65001::ToUpper(upper, true);
  if (upper == "UTF-8") return 65001;
  if (upper == "ISO-8859-1") return 28591;
  return -1;
}

// --------------------------------------------------------------- service

int TCodePageHelper::UTF16_to_char8(int cp, const char16_t* src, int n, char* dst, int cap) {
  if (!src) n = 0;
  if (n == 0 && dst) {
    dst[0] = 0;
    return 1;
  }
  int r = 0;
  if (const TCodePageVorna* t = TableFor(cp)) r = t->UTF16_to_char8_tablas(cp, src, n, dst, cap);
  if (r == 0 && cp == 65001) r = TCodePageHelper65001::UTF16_to_char8(src, n, dst, cap);
  if (r == 0) {
    TextLogWrite(TextLogRoute::Log, kCodepageFileNotFound, "TCodePageHelper::UTF16_to_char8 codepage file not found",
                 1);
    r = UTF16_to_char8_win32(cp, src, n, dst, cap);
  }
  if (r == 0) r = UTF16_to_char8_direct(cp, src, n, dst, cap);
  return r;
}

namespace {

// The conversion shared by char8_to_UTF16 and its display form.
int Char8ToUtf16(int cp, const char* src, int n, char16_t* dst, int cap, bool display, bool& decodedUtf8) {
  decodedUtf8 = false;
  int r = 0;
  if (const TCodePageVorna* t = TCodePageHelper::TableFor(cp)) r = t->char8_to_UTF16_tablas(cp, src, n, dst, cap, display);
  if (r == 0 && cp == 65001) {
    r = TCodePageHelper::TCodePageHelper65001::char8_to_UTF16(src, n, dst, cap);
    decodedUtf8 = r > 0;
  }
  if (r == 0) r = TCodePageHelper::char8_to_UTF16_win32(cp, src, n, dst, cap);
  if (r == 0) r = TCodePageHelper::char8_to_UTF16_direct(cp, src, n, dst, cap);
  return r;
}

}  // namespace

int TCodePageHelper::char8_to_UTF16(int cp, const char* src, int n, char16_t* dst, int cap) {
  if (!src) n = 0;
  if (n <= 0 && dst) {
    dst[0] = 0;
    return 1;
  }
  bool utf8;
  return Char8ToUtf16(cp, src, n, dst, cap, false, utf8);
}

int TCodePageHelper::char8_to_UTF16_Display(int cp, const char* src, int n, char16_t* dst, int cap) {
  if (!src) n = 0;
  if (n <= 0 && dst) {
    dst[0] = 0;
    return 1;
  }
  bool utf8;
  const int r = Char8ToUtf16(cp, src, n, dst, cap, true, utf8);
  TCodePageHelper* h = g_helper;
  if (utf8 && dst && (!h || h->shaping_)) {
    const int units = r < cap ? r : cap;
    TArabicTransformation::TransformArabicBaseForm(dst, units);
    TArabicTransformation::TransformArabicWriting(dst, units);
  }
  return r;
}

int TCodePageHelper::UTF16_to_char8_win32(int cp, const char16_t* src, int n, char* dst, int cap) {
  const int r = platform::WideCharToMultiByte(cp, src, n, dst, cap);
  // dst holds cap + 1 bytes.
  if (r >= 0 && dst && r <= cap) dst[r] = 0;
  return r;
}

int TCodePageHelper::char8_to_UTF16_win32(int cp, const char* src, int n, char16_t* dst, int cap) {
  const int r = platform::MultiByteToWideChar(cp, src, n, dst, cap);
  if (r >= 0 && dst && r < cap) dst[r] = 0;
  return r;
}

int TCodePageHelper::UTF16_to_char8_direct(int, const char16_t* src, int n, char* dst, int cap) {
  if (n < 0 || !src) n = DUString::wcslen(src);
  if (!dst || cap == 0) return n + 1;
  if (cap < n) return 0;
  for (int i = 0; i < n; ++i) {
    const char16_t u = src[i];
    const char low = static_cast<char>(u & 0xFF);
    dst[i] = (low == 0 && u != 0) ? '?' : low;
  }
  dst[n] = 0;  // dst holds cap + 1 bytes
  return n + 1;
}

int TCodePageHelper::char8_to_UTF16_direct(int, const char* src, int n, char16_t* dst, int cap) {
  if (n < 0 || !src) n = Length8(src);
  if (!dst || cap == 0) return n + 1;
  if (cap < n) return 0;
  for (int i = 0; i < n; ++i) dst[i] = static_cast<char16_t>(static_cast<int16_t>(static_cast<signed char>(src[i])));
  // With cap == n there is no room for the terminator.
  if (n < cap) dst[n] = 0;
  return n + 1;
}

int TCodePageHelper::KeyFromUTFToCodepage(int key, int cp) {
  if (key < 128) return key;
  const TCodePageVorna* t = TableFor(cp);
  if (!t) return key;
  const unsigned char b = key <= 0xFFFF ? t->ByteOf(static_cast<char16_t>(key)) : 0;
  return b ? b : '?';
}

// ---------------------------------------------------------- Unicode rules

int TCodePageHelper::TCodePageHelperUnicode::ToUpper(int c) {
  if (c >= 'a' && c <= 'z') return c - 32;
  if (c < 0xC0) return c;
  if (c < 0x180) return kUpperC0[c - 0xC0];
  return Lookup(kUpperExtra, c, c);
}

int TCodePageHelper::TCodePageHelperUnicode::ToLower(int c) {
  if (c >= 'A' && c <= 'Z') return c + 32;
  if (c < 0xC0) return c;
  if (c < 0x180) return kLowerC0[c - 0xC0];
  return Lookup(kLowerExtra, c, c);
}

int TCodePageHelper::TCodePageHelperUnicode::Simplify(int c, bool asciiOnly) {
  if (c >= 0xC0 && c < 0x180) {
    if (kSimplifyC0[c - 0xC0]) c = kSimplifyC0[c - 0xC0];
  } else if (c >= 0x180) {
    c = Lookup(kSimplifyExtra, c, c);
  }
  return CommonSimplify(c, asciiOnly);
}

int TCodePageHelper::TCodePageHelperUnicode::Expand(int c, int out[2]) {
  switch (c) {
    case 'A': out[0] = 0xC6; return 1;
    case 'C': out[0] = 0xC7; return 1;
    case 'D': out[0] = 0xD0; return 1;
    case 'N': out[0] = 0xD1; return 1;
    case 'O': out[0] = 0x152; out[1] = 0xD8; return 2;
    case 'S': out[0] = 0x1E9E; return 1;
    case 'Y': out[0] = 0xDE; return 1;
    case 'a': out[0] = 0xE6; return 1;
    case 'c': out[0] = 0xE7; return 1;
    case 'd': out[0] = 0xF0; return 1;
    case 'n': out[0] = 0xF1; return 1;
    case 'o': out[0] = 0x153; out[1] = 0xF8; return 2;
    case 's': out[0] = 0xDF; return 1;
    case 'y': out[0] = 0xFE; return 1;
    default: return 0;
  }
}

// ------------------------------------------------- UTF-8 whole texts

void TCodePageHelper::TCodePageHelper65001::ToUpper(DString& text, bool) {
  MapUtf8(text, 0, [](int c) { return TCodePageHelperUnicode::ToUpper(c); });
}

void TCodePageHelper::TCodePageHelper65001::ToLower(DString& text, bool first, bool) {
  MapUtf8(text, first ? 0 : 1, [](int c) { return TCodePageHelperUnicode::ToLower(c); });
}

bool TCodePageHelper::TCodePageHelper65001::SimplifyText(DString& text, bool asciiOnly) {
  return MapUtf8(text, 0, [asciiOnly](int c) { return TCodePageHelperUnicode::Simplify(c, asciiOnly); });
}

void TCodePageHelper::TCodePageHelper65001::ExpandText(const DString& text, DString& out) {
  const int len = text.strlen();
  const char* s = text.c_str();
  for (int i = 0; i < len;) {
    int cp = 0;
    i += GetChar(s + i, len - i, cp);
    int more[2];
    const int k = TCodePageHelperUnicode::Expand(cp, more);
    for (int j = 0; j < k; ++j) {
      char buf[5];
      buf[PutChar(buf, more[j])] = 0;
      out += buf;
    }
  }
}

// ------------------------------------------------------ 8-bit bytes

unsigned char TCodePageHelper::TCodePageHelper1252::Simplify(unsigned char b, bool asciiOnly) {
  return static_cast<unsigned char>(CommonSimplify(Simplify1252(b), asciiOnly));
}
unsigned char TCodePageHelper::TCodePageHelper1254::Simplify(unsigned char b, bool asciiOnly) {
  return static_cast<unsigned char>(CommonSimplify(Simplify1254(b), asciiOnly));
}
unsigned char TCodePageHelper::TCodePageHelper1255::Simplify(unsigned char b, bool asciiOnly) {
  return static_cast<unsigned char>(CommonSimplify(Simplify1255(b), asciiOnly));
}
unsigned char TCodePageHelper::TCodePageHelper1256::Simplify(unsigned char b, bool asciiOnly) {
  return static_cast<unsigned char>(CommonSimplify(b, asciiOnly));  // no letter table
}

// ASCII letters change case in every code page. The rules of 1252 (lower)
// and 1254 (upper) had no mapping at all, which left "DUPONT" upper-case in
// a proper-cased name; they map ASCII letters like the others. Bytes from
// 0x80 keep their case there: the byte-wise forms also run over UTF-8 text,
// whose lead bytes must not change.
unsigned char TCodePageHelper::TCodePageHelper1252::ToUpper(unsigned char b, bool) { return AsciiUpper(b); }
unsigned char TCodePageHelper::TCodePageHelper1252::ToLower(unsigned char b, bool) { return AsciiLower(b); }
unsigned char TCodePageHelper::TCodePageHelper1254::ToUpper(unsigned char b, bool) { return AsciiUpper(b); }
unsigned char TCodePageHelper::TCodePageHelper1254::ToLower(unsigned char b, bool accents) {
  return accents ? Lower1254(AsciiLower(b)) : AsciiLower(b);
}
unsigned char TCodePageHelper::TCodePageHelper1255::ToUpper(unsigned char b, bool) { return AsciiUpper(b); }
unsigned char TCodePageHelper::TCodePageHelper1255::ToLower(unsigned char b, bool) { return AsciiLower(b); }
unsigned char TCodePageHelper::TCodePageHelper1256::ToUpper(unsigned char b, bool) { return AsciiUpper(b); }
unsigned char TCodePageHelper::TCodePageHelper1256::ToLower(unsigned char b, bool) { return AsciiLower(b); }

int TCodePageHelper::TCodePageHelper1252::Expand(unsigned char b, unsigned char out[2]) {
  switch (b) {
    case 'A': out[0] = 0xC6; return 1;
    case 'C': out[0] = 0xC7; return 1;
    case 'D': out[0] = 0xD0; return 1;
    case 'N': out[0] = 0xD1; return 1;
    case 'O': out[0] = 0x8C; out[1] = 0xD8; return 2;
    case 'S': out[0] = 0xDF; return 1;
    case 'Y': out[0] = 0xDE; return 1;
    case 'a': out[0] = 0xE6; return 1;
    case 'c': out[0] = 0xE7; return 1;
    case 'd': out[0] = 0xF0; return 1;
    case 'n': out[0] = 0xF1; return 1;
    case 'o': out[0] = 0x9C; out[1] = 0xF8; return 2;
    case 's': out[0] = 0xDF; return 1;
    case 'y': out[0] = 0xFE; return 1;
    default: return 0;
  }
}

unsigned char TCodePageHelper::InternalSimplify(unsigned char b, int cp, bool asciiOnly) {
  switch (cp) {
    case 1254: return TCodePageHelper1254::Simplify(b, asciiOnly);
    case 1255: return TCodePageHelper1255::Simplify(b, asciiOnly);
    case 1256: return TCodePageHelper1256::Simplify(b, asciiOnly);
    default: return TCodePageHelper1252::Simplify(b, asciiOnly);
  }
}

unsigned char TCodePageHelper::InternalToUpper(unsigned char b, int cp, bool accents) {
  switch (cp) {
    case 1254: return TCodePageHelper1254::ToUpper(b, accents);
    case 1255: return TCodePageHelper1255::ToUpper(b, accents);
    case 1256: return TCodePageHelper1256::ToUpper(b, accents);
    default: return TCodePageHelper1252::ToUpper(b, accents);
  }
}

unsigned char TCodePageHelper::InternalToLower(unsigned char b, int cp, bool accents) {
  switch (cp) {
    case 1254: return TCodePageHelper1254::ToLower(b, accents);
    case 1255: return TCodePageHelper1255::ToLower(b, accents);
    case 1256: return TCodePageHelper1256::ToLower(b, accents);
    default: return TCodePageHelper1252::ToLower(b, accents);
  }
}

int TCodePageHelper::InternalExpand(unsigned char b, int cp, unsigned char out[2]) {
  if (cp == 1254 || cp == 1255 || cp == 1256) return 0;
  return TCodePageHelper1252::Expand(b, out);
}

unsigned char TCodePageHelper::SimplifyText(unsigned char b, int cp, bool asciiOnly) {
  if (const TCodePageVorna* t = TableFor(cp)) return t->simplify[asciiOnly ? 1 : 0][b];
  return InternalSimplify(b, cp, asciiOnly);
}

unsigned char TCodePageHelper::ToUpper(unsigned char b, int cp, bool accents) {
  if (const TCodePageVorna* t = TableFor(cp)) return t->upper[b];
  return InternalToUpper(b, cp, accents);
}

unsigned char TCodePageHelper::ToLower(unsigned char b, int cp, bool accents) {
  if (const TCodePageVorna* t = TableFor(cp)) return t->lower[b];
  return InternalToLower(b, cp, accents);
}

// ------------------------------------------------ 8-bit whole texts

// The table is looked up once per text, not once per byte.

void TCodePageHelper::ToUpper(DString& text, int cp, bool accents) {
  if (cp == 65001) return TCodePageHelper65001::ToUpper(text, accents);
  const TCodePageVorna* t = TableFor(cp);
  char* p = text.p();
  for (int i = 0, n = text.strlen(); i < n; ++i) {
    const unsigned char b = static_cast<unsigned char>(p[i]);
    p[i] = static_cast<char>(t ? t->upper[b] : InternalToUpper(b, cp, accents));
  }
}

void TCodePageHelper::ToLower(DString& text, int cp, bool first, bool accents) {
  if (cp == 65001) return TCodePageHelper65001::ToLower(text, first, accents);
  const TCodePageVorna* t = TableFor(cp);
  char* p = text.p();
  for (int i = first ? 0 : 1, n = text.strlen(); i < n; ++i) {
    const unsigned char b = static_cast<unsigned char>(p[i]);
    p[i] = static_cast<char>(t ? t->lower[b] : InternalToLower(b, cp, accents));
  }
}

bool TCodePageHelper::SimplifyText(DString& text, int cp, bool asciiOnly) {
  if (cp < 0) cp = DUString::default_codepage;
  if (cp == 65001) return TCodePageHelper65001::SimplifyText(text, asciiOnly);
  const TCodePageVorna* t = TableFor(cp);
  bool changed = false;
  char* p = text.p();
  for (int i = 0, n = text.strlen(); i < n; ++i) {
    const unsigned char b = static_cast<unsigned char>(p[i]);
    const unsigned char r = t ? t->simplify[asciiOnly ? 1 : 0][b] : InternalSimplify(b, cp, asciiOnly);
    if (r != b) {
      p[i] = static_cast<char>(r);
      changed = true;
    }
  }
  return changed;
}

bool TCodePageHelper::ExpandText(DString& text, int cp) {
  const bool any = !text.IsEmpty();
  DString more;
  if (cp == 65001) {
    TCodePageHelper65001::ExpandText(text, more);
  } else {
    for (int i = 0, n = text.strlen(); i < n; ++i) {
      unsigned char out[2];
      const int k = InternalExpand(static_cast<unsigned char>(text[i]), cp, out);
      for (int j = 0; j < k; ++j) more += static_cast<char>(out[j]);
    }
  }
  text += more;
  return any;
}

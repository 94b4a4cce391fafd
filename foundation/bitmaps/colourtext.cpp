#include "foundation/bitmaps/colourtext.h"

#include <cstdio>
#include <cstring>

#include "foundation/text/dstring.h"
#include "foundation/text/vectors.h"

namespace {

int HexDigit(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return -1;
}

bool IsBlank(char ch) { return ch == ' ' || ch == '\t'; }

// [from, to) without blanks at either end.
void TrimRange(const char* t, int& from, int& to) {
  while (from < to && IsBlank(t[from])) ++from;
  while (to > from && IsBlank(t[to - 1])) --to;
}

// The hexadecimal group [from, to) of t, clipped to n characters; a missing
// group is 0. False for a character that is no digit: read with the system's
// lenient digit rule, "G" or a blank would carry into the next channel.
bool HexGroup(const char* t, int n, int from, int to, int& out) {
  out = 0;
  for (int i = from; i < to && i < n; ++i) {
    const int d = HexDigit(t[i]);
    if (d < 0) return false;
    out = out * 16 + d;
  }
  return true;
}

// A decimal channel 0..255 in [from, to), blanks around allowed.
bool DecimalChannel(const char* t, int from, int to, int& out) {
  TrimRange(t, from, to);
  if (from == to || to - from > 3) return false;
  out = 0;
  for (int i = from; i < to; ++i) {
    if (t[i] < '0' || t[i] > '9') return false;
    out = out * 10 + (t[i] - '0');
  }
  return out <= 255;
}

void LowerAscii(DString& s) {
  const int n = s.strlen();
  char* p = s.c_ptr();
  for (int i = 0; i < n; ++i)
    if (p[i] >= 'A' && p[i] <= 'Z') p[i] = char(p[i] - 'A' + 'a');
}

constexpr TColorIG kDarkMagenta{119, 0, 119};
constexpr TColorIG kLightGray{211, 211, 211};
constexpr TColorIG kDarkGray{128, 128, 128};

struct NamedColour {
  const char* name;
  TColorIG colour;
};

// HTML-like names read from GPX track extensions.
constexpr NamedColour kNamesAdv[] = {
    {"black", TColoresIG::Black},         {"darkred", TColoresIG::DarkRed},
    {"darkgreen", TColoresIG::DarkGreen}, {"darkyellow", TColoresIG::DarkYellow},
    {"darkblue", TColoresIG::DarkBlue},   {"darkmagenta", kDarkMagenta},
    {"darkcyan", TColoresIG::DarkCyan},   {"lightgrey", kLightGray},
    {"lightgray", kLightGray},            {"darkgray", kDarkGray},
    {"darkgrey", kDarkGray},              {"red", TColoresIG::LtRed},
    {"green", TColoresIG::LtGreen},       {"lime", TColoresIG::LtGreen},
    {"yellow", TColoresIG::Yellow},       {"blue", TColoresIG::LtBlue},
    {"magenta", TColoresIG::Magenta},     {"fuchsia", TColoresIG::Magenta},
    {"cyan", TColoresIG::LtCyan},         {"aqua", TColoresIG::LtCyan},
    {"white", TColoresIG::White},         {"transparent", TColoresIG::Transparent},
};

// The values of "gpxx:DisplayColor", first match wins; the last rows fold
// near colours onto the names the element allows.
constexpr NamedColour kDisplayColours[] = {
    {"Black", TColoresIG::Black},
    {"DarkRed", TColoresIG::DarkRed},
    {"DarkGreen", TColoresIG::DarkGreen},
    {"DarkYellow", TColoresIG::DarkYellow},
    {"DarkBlue", TColoresIG::DarkBlue},
    {"DarkMagenta", kDarkMagenta},
    {"DarkCyan", TColoresIG::DarkCyan},
    {"LightGray", kLightGray},
    {"DarkGray", kDarkGray},
    {"Red", TColoresIG::LtRed},
    {"Green", TColoresIG::LtGreen},
    {"Yellow", TColoresIG::Yellow},
    {"Blue", TColoresIG::LtBlue},
    {"Magenta", TColoresIG::Magenta},
    {"Magenta", TColorIG(255, 0, 128)},
    {"Cyan", TColoresIG::LtCyan},
    {"White", TColoresIG::White},
    {"Transparent", TColoresIG::Transparent},
    {"DarkRed", TColoresIG::Brown},
    {"DarkYellow", TColoresIG::Orange},
    {"DarkYellow", TColorIG(255, 134, 0)},
};

// Symbol colour column of waypoint text exports. The constants have no dark
// magenta, so it is the one the GPX names use.
constexpr NamedColour kWaypointNames[] = {
    {"cyan", TColoresIG::LtCyan},           {"Black", TColoresIG::Black},
    {"Dark Red", TColoresIG::DarkRed},      {"Dark Green", TColoresIG::DarkGreen},
    {"Dark Yellow", TColoresIG::DarkYellow}, {"Dark Blue", TColoresIG::DarkBlue},
    {"Dark Magenta", kDarkMagenta},         {"Dark Cyan", TColoresIG::DarkCyan},
    {"Light Gray", TColoresIG::LtGray},     {"Dark Gray", TColoresIG::Gray},
    {"Red", TColoresIG::LtRed},             {"Green", TColoresIG::LtGreen},
    {"Yellow", TColoresIG::Yellow},         {"Blue", TColoresIG::LtBlue},
    {"Magenta", TColoresIG::Magenta},       {"White", TColoresIG::White},
};

}  // namespace

void EncodeToString(const TColorIG& c, DString& out, bool withAlpha) {
  if (withAlpha)
    out.Dsprintf("#%02x%02x%02x%02x", c.Alpha(), c.Red(), c.Green(), c.Blue());
  else
    out.Dsprintf("#%02x%02x%02x", c.Red(), c.Green(), c.Blue());
}

bool DecodeFromString(TColorIG& c, const char* text, int* alpha) {
  if (text == nullptr) {
    c = TColoresIG::F_clBtnFace();
    return true;
  }
  DString s(text);
  s.Sustituye('#', ' ');
  s.Saca_Espacios_AntesDespues();
  const char* t = s.c_str();
  const int n = s.strlen();
  int a = 0, r = 0, g = 0, b = 0;
  const int first = n == 8 ? 2 : 0;
  if (n == 8 && !HexGroup(t, n, 0, 2, a)) return false;
  if (!HexGroup(t, n, first, first + 2, r) || !HexGroup(t, n, first + 2, first + 4, g) ||
      !HexGroup(t, n, first + 4, first + 6, b))
    return false;
  if (n == 8 && alpha) *alpha = a;
  c = TColorIG(r, g, b);
  return true;
}

DString As0xStr(const TColorIG& c, const char* prefix, bool eightDigits) {
  DString s(prefix ? prefix : "");
  char digits[16];
  std::snprintf(digits, sizeof digits, eightDigits ? "%08X" : "%06X", unsigned(c.valor));
  s << digits;
  return s;
}

bool DecodeFromStringAdv(TColorIG& c, const char* text) {
  if (text == nullptr) return false;
  DString s(text);
  s.Trim();
  LowerAscii(s);
  for (const NamedColour& e : kNamesAdv)
    if (s == e.name) {
      c = e.colour;
      return true;
    }
  const char* t = s.c_str();
  if (s.StartsWith("rgb(")) {
    int end = s.strchr(')');
    if (end < 0) end = s.strlen();
    int from = 4, part = 0, ch[3] = {0, 0, 0};
    for (int i = from; i <= end; ++i) {
      if (i < end && t[i] != ',') continue;
      if (part == 3 || !DecimalChannel(t, from, i, ch[part])) return false;
      ++part;
      from = i + 1;
    }
    if (part != 3) return false;
    c = TColorIG(ch[0], ch[1], ch[2]);
    return true;
  }
  if (*t == '#') ++t;
  // Six letters alone ("orange", "purple") must not pass for a number.
  if (std::strlen(t) != 6) return false;
  int v = 0;
  if (!HexGroup(t, 6, 0, 6, v)) return false;
  c.SetInv(v);
  return true;
}

bool EncodeToStringAdv(const TColorIG& c, DString& out, bool force) {
  for (const NamedColour& e : kDisplayColours)
    if (c == e.colour) {
      out = e.name;
      return true;
    }
  if (!force) return false;
  out = "Blue";
  return true;
}

bool Lee_StrNom(TColorIG& c, const char* name) {
  if (name == nullptr) return false;
  for (const NamedColour& e : kWaypointNames)
    if (Dstrcmpi(name, e.name) == 0) {
      c = e.colour;
      return true;
    }
  return false;
}

// ---- Default-colour list ----

TColorIG predeterminados[kMaxColoresPredeterminados];
int num_colores_predeterminados = 0;
int num_predeterminado_select = 0;

bool Lee_Predeterminados(const char* text) {
  if (text == nullptr) text = "";
  TColorIG read[kMaxColoresPredeterminadosUsados];
  int count = 0;
  // Stops after 16 parts: the rest of a long value is never looked at.
  for (int from = 0; text[from] != 0 && count < kMaxColoresPredeterminadosUsados;) {
    int to = from;
    while (text[to] != 0 && text[to] != ',') ++to;
    const int next = text[to] == ',' ? to + 1 : to;
    int a = from, b = to;
    TrimRange(text, a, b);
    if (b - a > 2 && text[a] == '0' && (text[a + 1] == 'x' || text[a + 1] == 'X')) a += 2;
    if (to > from) {
      if (b - a < 1 || b - a > 8) return false;
      uint32_t v = 0;
      for (int i = a; i < b; ++i) {
        const int d = HexDigit(text[i]);
        if (d < 0) return false;
        v = v << 4 | uint32_t(d);
      }
      read[count++] = TColorIG(v);
    }
    from = next;
  }
  for (int i = 0; i < count; ++i) predeterminados[i] = read[i];
  num_colores_predeterminados = count;
  return true;
}

void Guarda_Prederminados(DString& out) {
  out = "";
  char digits[16];
  for (int i = 0; i < num_colores_predeterminados && i < kMaxColoresPredeterminados; ++i) {
    std::snprintf(digits, sizeof digits, "%06X", unsigned(predeterminados[i].valor));
    if (i > 0) out << ',';
    out << digits;
  }
}

TColorIG Siguiente_Color_Predeterminado() {
  const int n = num_colores_predeterminados;
  if (n <= 0) {
    TColorIG c;
    c.SetRandom();
    return c;
  }
  // A list read shorter than before leaves the position past its end.
  if (num_predeterminado_select < 0 || num_predeterminado_select >= n || n > kMaxColoresPredeterminados)
    num_predeterminado_select = 0;
  const TColorIG c = predeterminados[num_predeterminado_select];
  if (++num_predeterminado_select >= n) num_predeterminado_select = 0;
  return c;
}

TColorIG Siguiente_Color_Predeterminado_NoW() {
  const TColorIG c = Siguiente_Color_Predeterminado();
  return c == TColoresIG::White ? Siguiente_Color_Predeterminado() : c;
}

void ExportaCustomColors_Dialog(VectorS<DString>& customColours) {
  if (num_colores_predeterminados > kMaxColoresPredeterminadosUsados)
    num_colores_predeterminados = kMaxColoresPredeterminadosUsados;
  DString line;
  for (int i = 0; i < num_colores_predeterminados; ++i) {
    line.Dsprintf("Color%c=%06X", char('A' + i), unsigned(predeterminados[i].valor));
    customColours.Anyade(line, -1);
  }
}

void ImportaCustomColors_Dialog(const VectorS<DString>& customColours) {
  int n = customColours.Numero();
  if (n > kMaxColoresPredeterminadosUsados) n = kMaxColoresPredeterminadosUsados;
  const int base = customColours.Base();
  for (int i = 0; i < n; ++i) {
    const DString& line = customColours[base + i];
    predeterminados[i] = TColorIG(line.SubString(7).ahextoi());
  }
  num_colores_predeterminados = n;
}

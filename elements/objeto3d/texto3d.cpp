#include "elements/objeto3d/texto3d.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace obj3d {

std::vector<std::string> Separa(const std::string& text, char sep, int max) {
  std::vector<std::string> words;
  std::string cur;
  bool quoted = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') quoted = !quoted;
    if (c == sep && !quoted) {
      if (max > 0 && int(words.size()) == max - 1) {
        cur += text.substr(i);
        words.push_back(cur);
        return words;
      }
      words.push_back(cur);
      cur.clear();
      continue;
    }
    cur += c;
  }
  if (!cur.empty()) words.push_back(cur);
  return words;
}

namespace {

// A small recursive reader of scalar formulas: + - * /, unary signs,
// parentheses and numbers. Stops at any other character.
struct LectorFormula {
  const std::string& s;
  size_t pos = 0;
  int depth = 0;
  bool ok = true;

  char Peek() const { return pos < s.size() ? s[pos] : '\0'; }

  double Primario() {
    if (++depth > 200) {
      ok = false;
      return 0;
    }
    double v = 0;
    const char c = Peek();
    if (c == '(') {
      ++pos;
      v = Suma();
      if (Peek() != ')') ok = false;
      else ++pos;
    } else if (c == '-' || c == '+') {
      ++pos;
      v = Primario();
      if (c == '-') v = -v;
    } else if (std::isdigit(static_cast<unsigned char>(c)) || c == '.') {
      const char* start = s.c_str() + pos;
      char* end = nullptr;
      v = std::strtod(start, &end);
      if (end == start) ok = false;
      pos += size_t(end - start);
    } else {
      ok = false;
    }
    --depth;
    return v;
  }
  double Producto() {
    double v = Primario();
    while (ok && (Peek() == '*' || Peek() == '/')) {
      const char op = s[pos++];
      const double b = Primario();
      v = op == '*' ? v * b : v / b;
    }
    return v;
  }
  double Suma() {
    double v = Producto();
    while (ok && (Peek() == '+' || Peek() == '-')) {
      const char op = s[pos++];
      const double b = Producto();
      v = op == '+' ? v + b : v - b;
    }
    return v;
  }
};

}  // namespace

bool LeeVector(const std::string& text, vector3D& p) {
  std::string s;
  for (char c : text)
    if (c != ' ' && c != '\t') s += c;
  LectorFormula r{s};
  vector3D sum(0, 0, 0);
  int sign = 1;
  for (;;) {
    if (r.Peek() != '[') return false;
    ++r.pos;
    double v[3];
    for (int k = 0; k < 3; ++k) {
      v[k] = r.Suma();
      if (!r.ok || r.Peek() != (k < 2 ? ',' : ']')) return false;
      ++r.pos;
    }
    sum += vector3D(v[0], v[1], v[2]) * double(sign);
    if (r.pos == s.size()) break;
    if (r.Peek() != '+' && r.Peek() != '-') return false;
    sign = r.Peek() == '+' ? 1 : -1;
    ++r.pos;
  }
  if (!std::isfinite(sum.x) || !std::isfinite(sum.y) || !std::isfinite(sum.z)) return false;
  p = sum;
  return true;
}

double Atof(const std::string& text) {
  const char* start = text.c_str();
  char* end = nullptr;
  const double v = std::strtod(start, &end);
  if (end == start || !std::isfinite(v)) return 0;
  return v;
}

long long Atoi(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool neg = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) neg = text[i++] == '-';
  int base = 10;
  if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  unsigned long long v = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    int d;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else break;
    v = v * unsigned(base) + unsigned(d);  // wraps on overflow: only the low bytes are used
  }
  return static_cast<long long>(neg ? 0ull - v : v);
}

std::string Mayusculas(std::string s) {
  for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace obj3d

#include "foundation/text/markup/json.h"

#include <cerrno>
#include <cfloat>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "foundation/text/markup/xmlescapes.h"
#include "foundation/text/stringerr.h"
#include "foundation/text/textpool.h"

namespace {

// Saturating truncation: a double outside the range (or NaN) has no int.
int32_t ToInt32(double x) {
  if (!(x == x)) return 0;
  if (x >= 2147483647.0) return INT32_MAX;
  if (x <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(x);
}

int64_t ToInt64(double x) {
  if (!(x == x)) return 0;
  if (x >= 9223372036854775807.0) return INT64_MAX;
  if (x <= -9223372036854775808.0) return INT64_MIN;
  return static_cast<int64_t>(x);
}

// Numbers are read in the C locale whatever the process locale is.
double StrtodC(const char* s) {
  static locale_t c = newlocale(LC_NUMERIC_MASK, "C", nullptr);
  double v = c ? strtod_l(s, nullptr, c) : std::strtod(s, nullptr);
  if (std::isinf(v)) v = v > 0 ? DBL_MAX : -DBL_MAX;
  return v;
}

// Deletes a chain without recursing along it: children are spliced into the
// chain being deleted, so neither long arrays nor deep trees use the stack.
void DeleteChain(CJSON* n) {
  if (!n) return;
  // The chain is freed as a whole.
  textpool::Lote lote;
  while (n) {
    CJSON* rest = n->next;
    if (n->child) {
      CJSON* tail = n->child;
      while (tail->next) tail = tail->next;
      tail->next = rest;
      rest = n->child;
      n->child = n->lastChild = nullptr;
    }
    n->next = n->prev = nullptr;
    delete n;
    n = rest;
  }
}

bool IsContainer(const CJSON* n) { return n->type == CJSON::eArray || n->type == CJSON::eObject; }

DString Upper(const char* s) {
  DString u(s ? s : "");
  u.A_Mayusculas(true);
  return u;
}

// ---------------------------------------------------------------- parser

// Exact powers of ten, for numbers of up to 15 digits.
constexpr double kPot10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

struct Parser {
  const char* s;
  int n;
  int i = 0;
  int depth = 0;
  const char* why = nullptr;
  // Nodes and texts of the parsed tree.
  textpool::Pool pool;

  bool Fail(const char* reason) {
    if (!why) why = reason;
    return false;
  }
  void SkipWs() {
    while (i < n && static_cast<unsigned char>(s[i]) >= 1 && static_cast<unsigned char>(s[i]) <= 32) ++i;
  }
  bool Lit(const char* w) {
    const int k = static_cast<int>(std::strlen(w));
    if (n - i < k || std::memcmp(s + i, w, static_cast<size_t>(k)) != 0) return false;
    i += k;
    return true;
  }
  int Hex4() {
    if (n - i < 4) return -1;
    int v = 0;
    for (int k = 0; k < 4; ++k) {
      const char c = s[i + k];
      int d;
      if (c >= '0' && c <= '9') d = c - '0';
      else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
      else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
      else return -1;
      v = v * 16 + d;
    }
    i += 4;
    return v;
  }

  // Decodes the string at i straight into out's own buffer, made as large
  // as the raw text: decoding only ever shortens it.
  // A string that fails is stored as none.
  bool Falla(DString& out, const char* reason) {
    out.Vacia();
    return Fail(reason);
  }

  bool String(DString& out) {
    ++i;  // the opening quote
    {
      // Most strings hold no escape and no control byte: one scan, one copy.
      int e = i;
      while (e < n) {
        const unsigned char c = static_cast<unsigned char>(s[e]);
        if (c == '"' || c == '\\' || c < 32) break;
        ++e;
      }
      if (e < n && s[e] == '"') {
        char* w = textpool::Reserva(out, pool, e - i + 1);
        std::memcpy(w, s + i, static_cast<size_t>(e - i));
        w[e - i] = 0;
        i = e + 1;
        return true;
      }
    }
    int e = i;
    while (e < n && s[e] != '"') {
      if (s[e] == '\\') ++e;
      ++e;
    }
    if (e >= n) e = n;
    char* w = textpool::Reserva(out, pool, e - i + 1);
    int k = 0;
    bool cut = false;  // a \u0000 ends the stored text
    for (;;) {
      if (i >= n) {
        return Falla(out, "unterminated string");
      }
      const unsigned char c = static_cast<unsigned char>(s[i]);
      if (c == '"') {
        ++i;
        break;
      }
      if (c < 32) {
        return Falla(out, "control character in string");
      }
      if (c != '\\') {
        if (!cut) w[k++] = static_cast<char>(c);
        ++i;
        continue;
      }
      if (++i >= n) {
        return Falla(out, "unterminated string");
      }
      const char esc = s[i++];
      uint32_t cp = 0;
      switch (esc) {
        case 'b': cp = '\b'; break;
        case 'f': cp = '\f'; break;
        case 'n': cp = '\n'; break;
        case 'r': cp = '\r'; break;
        case 't': cp = '\t'; break;
        case 'u': {
          const int h = Hex4();
          if (h < 0) {
            return Falla(out, "bad \\u escape");
          }
          cp = static_cast<uint32_t>(h);
          if (cp >= 0xD800 && cp <= 0xDBFF) {
            // A surrogate pair is one character; a lone half is none.
            const int save = i;
            int lo = -1;
            if (n - i >= 6 && s[i] == '\\' && s[i + 1] == 'u') {
              i += 2;
              lo = Hex4();
            }
            if (lo >= 0xDC00 && lo <= 0xDFFF) {
              cp = 0x10000 + ((cp - 0xD800) << 10) + (static_cast<uint32_t>(lo) - 0xDC00);
            } else {
              i = save;
              cp = 0xFFFD;
            }
          } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
            cp = 0xFFFD;
          }
          if (cp == 0) cut = true;
          break;
        }
        default: cp = static_cast<unsigned char>(esc); break;
      }
      if (!cut) k += PutUtf8(w + k, cp);
    }
    w[k] = 0;
    return true;
  }

  // The UTF-8 form of cp at w (as AppendUtf8 writes it); its length. An
  // escape is never shorter than what it stands for.
  static int PutUtf8(char* w, uint32_t cp) {
    if (cp < 0x80) {
      w[0] = static_cast<char>(cp);
      return 1;
    }
    if (cp < 0x800) {
      w[0] = static_cast<char>(0xC0 | (cp >> 6));
      w[1] = static_cast<char>(0x80 | (cp & 0x3F));
      return 2;
    }
    if (cp < 0x10000) {
      w[0] = static_cast<char>(0xE0 | (cp >> 12));
      w[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      w[2] = static_cast<char>(0x80 | (cp & 0x3F));
      return 3;
    }
    w[0] = static_cast<char>(0xF0 | (cp >> 18));
    w[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    w[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    w[3] = static_cast<char>(0x80 | (cp & 0x3F));
    return 4;
  }

  bool Number(CJSON& node) {
    const int start = i;
    // The digits are summed as they are checked: most numbers need nothing
    // more (see NumberValue).
    uint64_t m = 0;
    int digits = 0, decimals = 0;
    const bool neg = i < n && s[i] == '-';
    if (neg) ++i;
    if (i < n && s[i] == '0') {
      ++i;
      ++digits;
    } else if (i < n && s[i] >= '1' && s[i] <= '9') {
      while (i < n && s[i] >= '0' && s[i] <= '9') {
        m = m * 10 + static_cast<uint64_t>(s[i] - '0');
        ++digits;
        ++i;
      }
    } else {
      return Fail("number without digits");
    }
    if (i < n && s[i] == '.') {
      ++i;
      if (!(i < n && s[i] >= '0' && s[i] <= '9')) return Fail("number without decimals after '.'");
      while (i < n && s[i] >= '0' && s[i] <= '9') {
        m = m * 10 + static_cast<uint64_t>(s[i] - '0');
        ++digits;
        ++decimals;
        ++i;
      }
    }
    bool exponent = false;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
      exponent = true;
      ++i;
      if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
      if (!(i < n && s[i] >= '0' && s[i] <= '9')) return Fail("number without exponent digits");
      while (i < n && s[i] >= '0' && s[i] <= '9') ++i;
    }
    if (!exponent && digits <= 15) {
      const double v = static_cast<double>(m) / kPot10[decimals];
      node.valueDouble = neg ? -v : v;
    } else {
      node.valueDouble = NumberValue(start, i);
    }
    node.valueInt = ToInt32(node.valueDouble);
    node.valueInt64 = ToInt64(node.valueDouble);
    node.type = CJSON::eNumber;
    return true;
  }

  // The value of the number text [a, e), already checked. Up to 15 digits
  // without an exponent are exact integers over an exact power of ten, so
  // one division rounds correctly; anything else goes to strtod, from a
  // copy on the stack (strtod would read past the token: "0x1", "012").
  double NumberValue(int a, int e) const {
    const bool neg = s[a] == '-';
    uint64_t m = 0;
    int digits = 0, decimals = 0;
    bool simple = true;
    bool point = false;
    for (int k = neg ? a + 1 : a; k < e && simple; ++k) {
      const char c = s[k];
      if (c == '.') {
        point = true;
      } else if (c >= '0' && c <= '9') {
        m = m * 10 + static_cast<uint64_t>(c - '0');
        ++digits;
        if (point) ++decimals;
      } else {
        simple = false;  // an exponent
      }
    }
    if (simple && digits <= 15) {
      const double v = static_cast<double>(m) / kPot10[decimals];
      return neg ? -v : v;
    }
    char buf[64];
    if (e - a < static_cast<int>(sizeof buf)) {
      std::memcpy(buf, s + a, static_cast<size_t>(e - a));
      buf[e - a] = 0;
      return StrtodC(buf);
    }
    const std::string txt(s + a, static_cast<size_t>(e - a));
    return StrtodC(txt.c_str());
  }

  bool Value(CJSON& node) {
    SkipWs();
    if (i >= n) return Fail("unexpected end of text");
    const char c0 = s[i];
    if (c0 == 'n' && Lit("null")) {
      node.type = CJSON::eNull;
      return true;
    }
    if (c0 == 'f' && Lit("false")) {
      node.type = CJSON::eFalse;
      return true;
    }
    if (c0 == 't' && Lit("true")) {
      node.type = CJSON::eTrue;
      node.valueInt = 1;
      node.valueInt64 = 1;
      return true;
    }
    const char c = s[i];
    if (c == '"') {
      node.type = CJSON::eString;
      return String(node.valueString);
    }
    if (c == '-' || (c >= '0' && c <= '9')) return Number(node);
    if (c == '[') return Array(node);
    if (c == '{') return Object(node);
    return Fail("unexpected character");
  }

  static void Link(CJSON& parent, CJSON* c) {
    if (parent.lastChild) {
      parent.lastChild->next = c;
      c->prev = parent.lastChild;
    } else {
      parent.child = c;
    }
    parent.lastChild = c;
  }

  bool Array(CJSON& node) {
    node.type = CJSON::eArray;
    if (++depth > CJSON::kMaxProfundidad) return Fail("nesting too deep");
    ++i;
    SkipWs();
    if (i < n && s[i] == ']') {
      ++i;
      --depth;
      return true;
    }
    for (;;) {
      auto* c = new (pool) CJSON;
      Link(node, c);  // linked first: a failure leaves it in the tree
      if (!Value(*c)) return false;
      SkipWs();
      if (i < n && s[i] == ',') {
        ++i;
        continue;
      }
      if (i < n && s[i] == ']') {
        ++i;
        --depth;
        return true;
      }
      return Fail(i < n ? "expected ',' or ']'" : "unexpected end of text");
    }
  }

  bool Object(CJSON& node) {
    node.type = CJSON::eObject;
    if (++depth > CJSON::kMaxProfundidad) return Fail("nesting too deep");
    ++i;
    SkipWs();
    if (i < n && s[i] == '}') {
      ++i;
      --depth;
      return true;
    }
    for (;;) {
      SkipWs();
      if (i >= n) return Fail("unexpected end of text");
      if (s[i] != '"') return Fail("expected a member name");
      auto* c = new (pool) CJSON;
      Link(node, c);
      if (!String(c->name)) return false;
      SkipWs();
      if (i >= n || s[i] != ':') return Fail(i < n ? "expected ':'" : "unexpected end of text");
      ++i;
      if (!Value(*c)) return false;
      SkipWs();
      if (i < n && s[i] == ',') {
        ++i;
        continue;
      }
      if (i < n && s[i] == '}') {
        ++i;
        --depth;
        return true;
      }
      return Fail(i < n ? "expected ',' or '}'" : "unexpected end of text");
    }
  }
};

// ---------------------------------------------------------------- printer

void PrintString(const DString& v, std::string& out) {
  const char* p = v.c_str();
  if (!*p) {
    out += "\"\"";
    return;
  }
  out += '"';
  for (; *p; ++p) {
    const unsigned char c = static_cast<unsigned char>(*p);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\f': out += "\\f"; break;
      case '\r': out += "\\r"; break;
      default:
        if (c < 32) {
          // Other control bytes keep their place as \u escapes.
          char b[8];
          std::snprintf(b, sizeof b, "\\u%04x", c);
          out += b;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  out += '"';
}

void PrintNumber(const CJSON& node, std::string& out) {
  const double d = node.valueDouble;
  if (!std::isfinite(d)) {
    out += "null";  // JSON has no infinities
    return;
  }
  char b[400];
  if (std::fabs(node.valueInt - d) <= DBL_EPSILON && d >= -2147483648.0 && d <= 2147483647.0) {
    std::snprintf(b, sizeof b, "%d", node.valueInt);
  } else if (std::fabs(std::floor(d) - d) <= DBL_EPSILON) {
    std::snprintf(b, sizeof b, "%.0f", d);
  } else if (std::fabs(d) < 1.0e-6 || std::fabs(d) > 1.0e9) {
    // "%e" keeps six decimals: 1700000000.125 (a time stamp) would come out
    // 1.700000e+09. When that text does not read back to the same value,
    // the shortest exact form is written instead.
    std::snprintf(b, sizeof b, "%e", d);
    if (StrtodC(b) != d) std::snprintf(b, sizeof b, "%.17g", d);
  } else {
    DString s;
    s.SetPrecision_Floats(7, false);
    s << d;
    out += s.c_str();
    return;
  }
  out += b;
}

void PrintValue(const CJSON& node, int depth, bool fmt, std::string& out) {
  switch (node.type) {
    case CJSON::eFalse: out += "false"; return;
    case CJSON::eTrue: out += "true"; return;
    case CJSON::eNumber: PrintNumber(node, out); return;
    case CJSON::eString: PrintString(node.valueString, out); return;
    case CJSON::eArray:
      out += '[';
      for (const CJSON* c = node.child; c; c = c->next) {
        PrintValue(*c, depth + 1, fmt, out);
        if (c->next) out += fmt ? ", " : ",";
      }
      out += ']';
      return;
    case CJSON::eObject:
      out += '{';
      if (fmt) out += '\n';
      for (const CJSON* c = node.child; c; c = c->next) {
        if (fmt) out.append(static_cast<size_t>(depth + 1), '\t');
        PrintString(c->name, out);
        out += ':';
        if (fmt) out += '\t';
        PrintValue(*c, depth + 1, fmt, out);
        if (c->next) out += ',';
        if (fmt) out += '\n';
      }
      if (fmt) out.append(static_cast<size_t>(depth), '\t');
      out += '}';
      return;
    default: out += "null"; return;
  }
}

CJSON* NewOfType(int32_t t) {
  auto* n = new CJSON;
  n->type = t;
  return n;
}

}  // namespace

// ---------------------------------------------------------------- nodes

CJSON::~CJSON() { Empty(); }

void CJSON::Empty() {
  DeleteChain(child);
  child = lastChild = nullptr;
  CJSON* rest = next;
  next = nullptr;
  if (rest) rest->prev = nullptr;
  DeleteChain(rest);
}

CJSON* CJSON::CreateNull() { return NewOfType(eNull); }
CJSON* CJSON::CreateTrue() { return NewOfType(eTrue); }
CJSON* CJSON::CreateFalse() { return NewOfType(eFalse); }
CJSON* CJSON::CreateArray() { return NewOfType(eArray); }
CJSON* CJSON::CreateObject() { return NewOfType(eObject); }

CJSON* CJSON::CreateNumber(double x) {
  CJSON* n = NewOfType(eNumber);
  n->valueDouble = x;
  n->valueInt = ToInt32(x);
  n->valueInt64 = ToInt64(x);
  return n;
}

CJSON* CJSON::CreateString(const char* text) {
  CJSON* n = NewOfType(eString);
  if (text && *text) n->valueString = text;
  return n;
}

CJSON* CJSON::CreateIntArray(const int* values, int count) {
  CJSON* a = CreateArray();
  for (int k = 0; values && k < count; ++k) a->AddItemToArray(CreateNumber(values[k]));
  return a;
}

CJSON* CJSON::CreateFloatArray(const float* values, int count) {
  CJSON* a = CreateArray();
  for (int k = 0; values && k < count; ++k) a->AddItemToArray(CreateNumber(values[k]));
  return a;
}

CJSON* CJSON::CreateDoubleArray(const double* values, int count) {
  CJSON* a = CreateArray();
  for (int k = 0; values && k < count; ++k) a->AddItemToArray(CreateNumber(values[k]));
  return a;
}

CJSON* CJSON::CreateStringArray(const char** values, int count) {
  CJSON* a = CreateArray();
  for (int k = 0; values && k < count; ++k) a->AddItemToArray(CreateString(values[k]));
  return a;
}

bool CJSON::AddItemToArray(CJSON* item, bool front) {
  if (!item || !IsContainer(this)) return false;
  if (!child) {
    item->prev = nullptr;
    child = lastChild = item;
  } else if (front) {
    item->prev = nullptr;
    item->next = child;
    child->prev = item;
    child = item;
  } else {
    lastChild->next = item;
    item->prev = lastChild;
    lastChild = item;
  }
  return true;
}

void CJSON::SuffixObject(CJSON* item) {
  next = item;
  if (item) item->prev = this;
}

bool CJSON::AddItemToObject(const char* nm, CJSON* item) {
  if (!item || type != eObject) return false;
  item->name = nm ? nm : "";
  return AddItemToArray(item, false);
}

namespace {
bool AddOwned(CJSON& obj, const char* name, CJSON* item) {
  if (obj.AddItemToObject(name, item)) return true;
  delete item;
  return false;
}
}  // namespace

bool CJSON::AddNullToObject(const char* nm) { return AddOwned(*this, nm, CreateNull()); }
bool CJSON::AddTrueToObject(const char* nm) { return AddOwned(*this, nm, CreateTrue()); }
bool CJSON::AddFalseToObject(const char* nm) { return AddOwned(*this, nm, CreateFalse()); }
bool CJSON::AddNumberToObject(const char* nm, double x) { return AddOwned(*this, nm, CreateNumber(x)); }
bool CJSON::AddStringToObject(const char* nm, const char* text) { return AddOwned(*this, nm, CreateString(text)); }

CJSON* CJSON::SearchItemInArray(int index) const {
  CJSON* c = child;
  for (int k = 0; c && k < index; ++k) c = c->next;
  return c;
}

bool CJSON::InsertItemToArray(int index, CJSON* item) {
  if (!item || !IsContainer(this)) return false;
  CJSON* at = SearchItemInArray(index);
  if (!at) return AddItemToArray(item, false);
  at->InsertObject(item);
  if (at == lastChild) lastChild = item;
  return true;
}

void CJSON::InsertObject(CJSON* item) {
  if (!item) return;
  item->next = next;
  item->prev = this;
  if (next) next->prev = item;
  next = item;
}

bool CJSON::DeleteItemFromArray(int index) {
  CJSON* c = SearchItemInArray(index);
  return c && DeleteItemFromArray(c);
}

bool CJSON::DeleteItemFromArray(CJSON* item) {
  if (!item) return false;
  const CJSON* c = child;
  while (c && c != item) c = c->next;
  if (!c) return false;
  if (item->prev) item->prev->next = item->next;
  else child = item->next;
  if (item->next) item->next->prev = item->prev;
  else lastChild = item->prev;
  item->next = item->prev = nullptr;
  delete item;
  return true;
}

bool CJSON::DeleteItemFromObject(const char* nm) {
  if (type != eObject) return false;
  CJSON* c = GetObjectItem(nm);
  return c && DeleteItemFromArray(c);
}

int CJSON::GetArraySize() const {
  if (type != eArray) return 0;
  int k = 0;
  for (const CJSON* c = child; c; c = c->next) ++k;
  return k;
}

CJSON* CJSON::GetArrayItem(int index) const { return type == eArray ? SearchItemInArray(index) : nullptr; }

CJSON* CJSON::GetObjectItem(const char* nm) const {
  if (type != eObject) return nullptr;
  const DString want = Upper(nm);
  for (CJSON* c = child; c; c = c->next)
    if (Upper(c->name.c_str()) == want) return c;
  return nullptr;
}

const char* CJSON::GetObjectValueString(const char* nm) const {
  const CJSON* c = GetObjectItem(nm);
  return c ? c->valueString.c_str() : nullptr;
}

int CJSON::GetObjectValueInt(const char* nm) const {
  const CJSON* c = GetObjectItem(nm);
  return c ? c->valueInt : 0;
}

int64_t CJSON::GetObjectValueInt64(const char* nm) const {
  const CJSON* c = GetObjectItem(nm);
  return c ? c->valueInt64 : 0;
}

double CJSON::GetObjectValueDouble(const char* nm) const {
  const CJSON* c = GetObjectItem(nm);
  return c ? c->valueDouble : 0.0;
}

bool CJSON::GetObjectValueTrue(const char* nm) const {
  const CJSON* c = GetObjectItem(nm);
  return c && c->type == eTrue;
}

// ---------------------------------------------------------------- text

bool CJSON::Parse(const DString& text) {
  TStringErr_i err;
  return ParseEx(text, err, nullptr);
}

bool CJSON::ParseEx(const DString& text, TStringErr& err, int* position) {
  Parser p{text.c_str(), text.strlen(), 0, 0, nullptr, {}};
  if (p.Value(*this)) return true;
  err.Dsprintf("JSON text is not correctly formatted at position %d: %s", p.i, p.why ? p.why : "malformed");
  if (position) *position = p.i;
  return false;
}

bool CJSON::Print(DString& out) const {
  std::string s;
  PrintValue(*this, 0, true, s);
  s += '\n';
  out.memcpy(s.data(), static_cast<int>(s.size()));
  return true;
}

bool CJSON::PrintUnformatted(DString& out) const {
  std::string s;
  PrintValue(*this, 0, false, s);
  out.memcpy(s.data(), static_cast<int>(s.size()));
  return true;
}

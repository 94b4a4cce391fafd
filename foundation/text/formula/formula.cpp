#include "foundation/text/formula/formula.h"

#include <locale.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "foundation/text/stringerr.h"

namespace {

// "%f" in the C locale: the program runs under the user's locale (Qt sets
// it), and a decimal comma written back into the text would be read as an
// operator boundary.
void PrintF(DString& out, const char* format, double a, double b = 0, double c = 0, int n = 1) {
  static locale_t c_locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  const locale_t previous = c_locale ? uselocale(c_locale) : static_cast<locale_t>(nullptr);
  char local[1100];
  if (n == 1)
    std::snprintf(local, sizeof local, format, a);
  else
    std::snprintf(local, sizeof local, format, a, b, c);
  if (c_locale) uselocale(previous);
  out = local;
}

DString NumberText(double v) {
  DString s;
  PrintF(s, "%f", v);
  return s;
}

void RemoveBlanks(DString& text) {
  text.Elimina_Caracter_Todos(' ');
  text.Elimina_Caracter_Todos('\t');
}

bool IsNumberChar(char c) { return (c >= '0' && c <= '9') || c == '.'; }

double ReadNumber(const DString& text, int first, int last) {
  if (last < first) return 0.0;
  return text.SubString(first, last + 1).atof();
}

// Replaces [first, last] by value and gives where the next search starts:
// past a leading minus of the result, so that sign is never taken for an
// operator and every replacement consumes one operator for good.
int PutResult(DString& text, int first, int last, double value) {
  const DString result = NumberText(value);
  text.SustituyeSubString(first, last + 1, result.c_str());
  return result[0] == '-' ? first + 1 : first;
}

double Apply(char op, double a, double b) {
  switch (op) {
    case '/': return a / b;  // a zero divisor gets no special treatment
    case '*': return a * b;
    case '+': return a + b;
    case '-': return a - b;
    case '<': return a < b ? 1.0 : 0.0;
    case '>': return a > b ? 1.0 : 0.0;
  }
  return 0.0;
}

// First position at or after from of one of the operators in ops; a "-" at
// position 0 is a sign, not an operator.
int FindOperator(const DString& text, int from, const char* ops) {
  const int n = text.strlen();
  for (int i = from; i < n; ++i) {
    const char c = text.fastget(i);
    if (!std::strchr(ops, c)) continue;
    if (c == '-' && i == 0) continue;
    return i;
  }
  return -1;
}

// One sweep over the text for the operators of ops (all of one precedence),
// each taken from left to right.
void SweepOperators(DString& text, const char* ops) {
  int from = 0;
  for (;;) {
    const int pos = FindOperator(text, from, ops);
    if (pos < 0) return;
    const char op = text.fastget(pos);
    const int leftStart = pos == 0 ? 0 : Pos_Ini_Numero(text, pos - 1, true);
    const double a = ReadNumber(text, leftStart, pos - 1);
    const int rightEnd = Pos_Fin_Numero(text, pos + 1);
    const double b = ReadNumber(text, pos + 1, rightEnd);
    from = PutResult(text, leftStart, rightEnd > pos ? rightEnd : pos, Apply(op, a, b));
  }
}

// Replaces every call of fn ("cos" or "sin") and its argument.
bool EvaluateFunction(DString& text, const char* fn, double (*f)(double)) {
  const int pos = text.strstr(fn);
  if (pos < 0) return false;
  const int argStart = pos + 3;
  const int argEnd = Pos_Fin_Numero(text, argStart);
  const double arg = ReadNumber(text, argStart, argEnd);
  PutResult(text, pos, argEnd >= argStart ? argEnd : argStart - 1, f(arg));
  return true;
}

// A name that the function step reads: "cos" or "sin", possibly with the
// digits of its argument run into it ("sin0" is one name to the scanner).
bool IsFunctionName(const DString& name) {
  if (!name.StartsWith("cos") && !name.StartsWith("sin")) return false;
  for (int i = 3; i < name.strlen(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(name.fastget(i)))) return false;
  return true;
}

double Cos(double x) { return std::cos(x); }
double Sin(double x) { return std::sin(x); }

// The matching "[" of the "]" at close, going back; -1 when none.
int OpeningBracket(const DString& text, int close) {
  int depth = 0;
  for (int i = close; i >= 0; --i) {
    const char c = text.fastget(i);
    if (c == ']') ++depth;
    if (c == '[' && --depth == 0) return i;
  }
  return -1;
}

}  // namespace

// ------------------------------------------------------------- scanners

bool Caracter_NumeroF(char c, bool minus) { return IsNumberChar(c) || (minus && c == '-'); }

int Pos_Fin_Numero(const DString& text, int from) {
  const int n = text.strlen();
  if (from < 0) return from - 1;
  int i = from;
  if (i < n && text.fastget(i) == '-') ++i;
  while (i < n && IsNumberChar(text.fastget(i))) ++i;
  // A lone minus is no number.
  if (i == from + 1 && text.fastget(from) == '-') return from - 1;
  return i - 1;
}

int Pos_Ini_Numero(const DString& text, int from, bool minus) {
  if (from < 0 || from >= text.strlen()) return from + 1;
  int i = from;
  while (i >= 0 && IsNumberChar(text.fastget(i))) --i;
  if (i == from) return from + 1;  // nothing of a number ends here
  // A minus in front is a sign only where it cannot be a subtraction.
  if (minus && i >= 0 && text.fastget(i) == '-' && (i == 0 || !IsNumberChar(text.fastget(i - 1)))) --i;
  return i + 1;
}

int Busca_Operador_Vectorial(const DString& text, int from, char op, bool inside) {
  int depth = 0;
  const int n = text.strlen();
  for (int i = 0; i < n; ++i) {
    const char c = text.fastget(i);
    if (c == '[') ++depth;
    else if (c == ']') --depth;
    else if (c == op && i >= from && (inside ? depth > 0 : depth <= 0)) return i;
  }
  return -1;
}

int Pos_Ini_Vector(const DString& text, int from, bool) {
  if (from < 0) return 0;
  if (text[from] == ']') {
    const int open = OpeningBracket(text, from);
    return open < 0 ? 0 : open;
  }
  const int open = text.strchr_inv(from, '[');
  return open < 0 ? 0 : open;
}

int Pos_Fin_Vector(const DString& text, int from) {
  const int close = text.strchr(from, ']');
  return close < 0 ? text.strlen() - 1 : close;
}

// ------------------------------------------------------------- steps

void Evalua_Formulas(DString& text) {
  // Every "cos" before any "sin"; each call removes one name for good.
  while (EvaluateFunction(text, "cos", &Cos) || EvaluateFunction(text, "sin", &Sin)) {
  }
}

void Evalula_Operador(DString& text, const char* op, char) {
  const int len = int(std::strlen(op));
  int from = 0;
  for (;;) {
    const int pos = text.strstrpos(op, from);
    if (pos <= 0) return;  // none, or no left operand: the sweep ends
    const int leftStart = Pos_Ini_Numero(text, pos - 1, true);
    const double a = ReadNumber(text, leftStart, pos - 1);
    const int rightEnd = Pos_Fin_Numero(text, pos + len);
    const double b = ReadNumber(text, pos + len, rightEnd);
    bool r = false;
    if (op[0] == '=') r = a == b;
    else if (op[0] == '<') r = a <= b;
    else r = a >= b;
    from = PutResult(text, leftStart, rightEnd >= pos + len ? rightEnd : pos + len - 1, r ? 1.0 : 0.0);
  }
}

void Evalula_Operador(DString& text, char op) {
  if (op == '+' || op == '-') {
    SweepOperators(text, "+-");
  } else {
    const char ops[2] = {op, 0};
    SweepOperators(text, ops);
  }
}

bool Lee_Escalar(DString& text, double& value) {
  value = 0.0;
  RemoveBlanks(text);
  int open = 0, close = 0;
  while (text.Busca_Parentesis_Internos(open, close)) {
    if (open < 0) return false;  // a ")" with no "(" before it
    DString inner = text.SubString(open + 1, close);
    double v = 0.0;
    Lee_Escalar(inner, v);  // holds no parentheses: cannot fail
    text.SustituyeSubString(open, close + 1, NumberText(v).c_str());
  }
  // Parentheses left: a "(" with no ")" after it stays in the text; a ")"
  // before every "(" has no partner.
  const int firstOpen = text.strchr('(');
  const int firstClose = text.strchr(')');
  if (firstClose >= 0 && (firstOpen < 0 || firstClose < firstOpen)) return false;
  Evalua_Formulas(text);
  Evalula_Operador(text, "==", '=');
  Evalula_Operador(text, "<=", '<');
  Evalula_Operador(text, ">=", '>');
  Evalula_Operador(text, '/');
  Evalula_Operador(text, '*');
  Evalula_Operador(text, '+');
  Evalula_Operador(text, '<');
  Evalula_Operador(text, '>');
  value = text.atof();
  return true;
}

double Lee_Escalar(DString& text) {
  double v = 0.0;
  return Lee_Escalar(text, v) ? v : 0.0;
}

void AStr(const vector3D& v, DString& out) { PrintF(out, "[%f,%f,%f]", v.x, v.y, v.z, 3); }

bool LeeVector3D(vector3D& v, DString& text) {
  if (!text.Es_String_Corchetes()) return false;
  DString body = text.SubString(1);
  body.Caracter_Final(']');
  VectorS<DString> words(3, 10);
  body.Separa_En_Palabras(",", words);
  if (words.Numero() != 3) return false;
  double c[3];
  for (int i = 0; i < 3; ++i)
    if (!words.Existe(i) || !Lee_Escalar(words[i], c[i])) return false;
  v = vector3D(c[0], c[1], c[2]);
  return true;
}

void Evalua_Operador_Vec(DString& text, char) {
  // Sums and differences together, from left to right. The bound keeps a
  // malformed text from looping: every pass consumes one operator.
  for (int guard = text.strlen(); guard >= 0; --guard) {
    const int plus = Busca_Operador_Vectorial(text, 0, '+', false);
    const int minus = Busca_Operador_Vectorial(text, 1, '-', false);
    int pos = plus;
    if (minus >= 0 && (pos < 0 || minus < pos)) pos = minus;
    if (pos < 0) return;
    const int leftStart = Pos_Ini_Vector(text, pos - 1, false);
    const int rightEnd = Pos_Fin_Vector(text, pos + 1);
    vector3D a, b;  // an operand that is no vector counts as (-1,-1,-1)
    DString left = text.SubString(leftStart, pos);
    DString right = text.SubString(pos + 1, rightEnd + 1);
    LeeVector3D(a, left);
    LeeVector3D(b, right);
    DString result;
    AStr(text.fastget(pos) == '+' ? a + b : a - b, result);
    text.SustituyeSubString(leftStart, rightEnd + 1, result.c_str());
  }
}

// ------------------------------------------------------------- TLectorFormulas

TLectorFormulas::TLectorFormulas() : vars(0, 10) {}

void TLectorFormulas::AnyadeVar(DString& name, int first, int last) {
  TVarFormula v;
  v.nombre = name;
  v.posIni = first;
  v.posFin = last;
  vars.Anyade(v, -1);
}

void TLectorFormulas::InitFormulaVars(DString& text) {
  formula = text;
  vars.Vacia();
  const int n = formula.strlen();
  int start = -1;
  for (int i = 0; i <= n; ++i) {
    const unsigned char c = i < n ? static_cast<unsigned char>(formula.fastget(i)) : 0;
    if (start < 0) {
      if (c && std::isalpha(c)) start = i;
    } else if (!c || !std::isalnum(c)) {
      DString name = formula.SubString(start, i);
      AnyadeVar(name, start, i - 1);
      start = -1;
      if (c && std::isalpha(c)) start = i;
    }
  }
}

bool TLectorFormulas::Lee_Escalar_Vars(double& value, TStringErr& err) {
  DString text = formula;
  // From the last name to the first, so earlier positions stay valid.
  for (int k = vars.Numero() - 1; k >= 0; --k) {
    if (!vars.Existe(k)) continue;
    const TVarFormula& v = vars[k];
    if (IsFunctionName(v.nombre)) continue;
    if (v.posIni < 0 || v.posFin < v.posIni || v.posFin >= text.strlen()) continue;
    if (text.SubString(v.posIni, v.posFin + 1) != v.nombre) continue;  // formula changed since
    text.SustituyeSubString(v.posIni, v.posFin + 1, NumberText(v.valor).c_str());
  }
  return Lee_Escalar(text, value, err);
}

double TLectorFormulas::Lee_Escalar_Vars() {
  TStringErr err(eReported);
  double v = 0.0;
  return Lee_Escalar_Vars(v, err) ? v : 0.0;
}

bool TLectorFormulas::Lee_Escalar(DString& text, double& value, TStringErr& err) {
  if (::Lee_Escalar(text, value)) return true;
  err = "Formula: ')' without '('";
  return false;
}

double TLectorFormulas::Lee_Escalar(DString& text) { return ::Lee_Escalar(text); }

bool TLectorFormulas::Lee_Vector(DString& text, vector3D& result, bool) {
  DString work = text;
  RemoveBlanks(work);
  Evalua_Operador_Vec(work, '+');
  vector3D v;
  if (!LeeVector3D(v, work)) return false;
  result = v;
  return true;
}

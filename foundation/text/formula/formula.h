#pragma once
// Evaluator of arithmetic formulas held as text: 3D points written as sums
// and differences of bracketed vectors ("[1,2,3]+[0,0,1]"), and query
// formulas over record fields ("A1+B>C").
//
// Evaluation rewrites the text: each step computes one operation and puts its
// result back as a decimal written with "%f" (vectors "[%f,%f,%f]"), so every
// intermediate result is rounded to six decimals. Precedence, tightest first:
// parentheses, cos and sin (radians, argument a number right after the name),
// "==" "<=" ">=", "/", "*", then "+" and "-" together from left to right, then
// "<" and ">". Numbers are decimal with "." and an optional leading minus.

#include <cstdint>

#include "foundation/maths/vectors.h"
#include "foundation/text/dstring.h"
#include "foundation/text/vectors.h"

class TStringErr;

// One name of a formula and the value it stands for.
class TVarFormula {
 public:
  DString nombre;
  double valor = 0.0;      // set by the caller for each record
  int32_t indiceCampo = 0;  // the caller's record field index for this name
  int32_t posIni = 0;       // first character of the name in the formula
  int32_t posFin = 0;       // last character of the name in the formula

  TVarFormula() = default;
  TVarFormula(const TVarFormula& other) = default;
  TVarFormula& operator=(const TVarFormula& other) = default;
};

class TLectorFormulas {
 public:
  VectorS<TVarFormula> vars;  // in the order their names occur
  DString formula;

  TLectorFormulas();

  // Stores the formula and lists every name in it (a letter, then letters and
  // digits), each occurrence apart, function names included.
  void InitFormulaVars(DString& text);
  void AnyadeVar(DString& name, int first, int last);

  // Evaluates the stored formula with every variable name replaced by its
  // value (names of the functions cos and sin are left alone); the stored
  // formula is not changed. 0 for a formula that Lee_Escalar rejects.
  double Lee_Escalar_Vars();
  bool Lee_Escalar_Vars(double& value, TStringErr& err);

  // Evaluates a scalar formula (text is rewritten). A ")" without a "(" before
  // it is refused: 0 from the plain form, false with a message from the
  // checked one. Anything else that does not reduce to a number gives the
  // decimal reading of what is left (0 when that is not a number).
  double Lee_Escalar(DString& text);
  bool Lee_Escalar(DString& text, double& value, TStringErr& err);

  // Evaluates a vector formula on a copy of text. False, result unchanged,
  // when it does not reduce to one bracketed vector of three components.
  // The flag has no effect.
  bool Lee_Vector(DString& text, vector3D& result, bool unused = false);
};

// ---- Evaluation steps (each rewrites its text in place) ----

// Scalar evaluation; false (text as far as it got, value 0) for a ")" that
// has no "(" before it.
bool Lee_Escalar(DString& text, double& value);
double Lee_Escalar(DString& text);
// Replaces every cos / sin and the number after it by its value.
void Evalua_Formulas(DString& text);
// Two-character comparisons "==", "<=", ">="; kind is '=', '<' or '>'.
void Evalula_Operador(DString& text, const char* op, char kind);
// One-character operators "/", "*", "<", ">"; '+' and '-' are swept together.
void Evalula_Operador(DString& text, char op);
// Vector sums and differences outside brackets ('+' or '-', swept together).
void Evalua_Operador_Vec(DString& text, char op);
// "[x,y,z]" with three scalar formulas; false leaves v unchanged.
bool LeeVector3D(vector3D& v, DString& text);
void AStr(const vector3D& v, DString& out);

// ---- Scanners ----

// A digit, "." or, when minus is set, "-".
bool Caracter_NumeroF(char c, bool minus);
// Last character of the number starting at from (a leading minus allowed):
// from - 1 when there is none.
int Pos_Fin_Numero(const DString& text, int from);
// First character of the number ending at from: from + 1 when the character
// at from belongs to no number. A minus is taken in only as a sign, that is
// at the start of the text or after a character that is not part of a number,
// so the left operand of "*" in 10-2*3 is 2.
int Pos_Ini_Numero(const DString& text, int from, bool minus);
// First op outside "[...]" at or after from; -1 when none.
int Busca_Operador_Vectorial(const DString& text, int from, char op, bool inside);
// The "[" opening the vector that ends at from; 0 when none.
int Pos_Ini_Vector(const DString& text, int from, bool unused);
// The first "]" at or after from; the last index when none.
int Pos_Fin_Vector(const DString& text, int from);

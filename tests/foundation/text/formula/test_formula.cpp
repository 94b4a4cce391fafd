#include <gtest/gtest.h>

#include <cmath>

#include "foundation/text/formula/formula.h"
#include "foundation/text/stringerr.h"

namespace {

struct ScalarCase {
  const char* formula;
  double expected;
};

class ScalarFormula : public ::testing::TestWithParam<ScalarCase> {};

TEST_P(ScalarFormula, Evaluates) {
  const ScalarCase& c = GetParam();
  TLectorFormulas f;
  DString text(c.formula);
  EXPECT_NEAR(f.Lee_Escalar(text), c.expected, 1e-9) << c.formula;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScalarFormula,
    ::testing::Values(
        ScalarCase{"(2+3)*4", 20}, ScalarCase{"((1+2)*3)", 9}, ScalarCase{"2*-3", -6},
        ScalarCase{"5-3-1", 1}, ScalarCase{"1-2-3", -4}, ScalarCase{"-5", -5},
        ScalarCase{"8/2*4", 16}, ScalarCase{" 1 + 1\t== 2", 1}, ScalarCase{"3<=3", 1},
        ScalarCase{"3>=4", 0}, ScalarCase{"3>4", 0}, ScalarCase{"1+1<3", 1},
        ScalarCase{"sin0", 0}, ScalarCase{"cos0", 1}, ScalarCase{"2*cos(0)+sin0", 2},
        ScalarCase{"1/3*3", 0.999999},
        // Sums and differences go left to right: (a-b)+c, not a-(b+c).
        ScalarCase{"5-3+1", 3}, ScalarCase{"10-2+3-1", 10},
        // A minus after a digit is a subtraction, not the sign of the left
        // operand of "*".
        ScalarCase{"10-2*3", 4}, ScalarCase{"5+(0-3)*2", -1}, ScalarCase{"5-(1-3)", 7},
        ScalarCase{"1-2*-3", 7}, ScalarCase{"-2*-3", 6},
        // What does not reduce to a number reads as far as it is a number.
        ScalarCase{"abc", 0}, ScalarCase{"", 0}, ScalarCase{"(2+3", 0}));

TEST(Formula, UnbalancedClosingParenthesisIsAnErrorNotAThrow) {
  TLectorFormulas f;
  for (const char* bad : {"2+3)", ")", "1)(2", "(1))"}) {
    DString text(bad);
    double v = 99;
    TStringErr_i err;
    EXPECT_NO_THROW(EXPECT_FALSE(f.Lee_Escalar(text, v, err)) << bad);
    EXPECT_FALSE(err.IsEmpty()) << bad;
    DString again(bad);
    EXPECT_EQ(f.Lee_Escalar(again), 0.0) << bad;
  }
  DString good("(1)+(2)");
  double v = 0;
  TStringErr_i err;
  EXPECT_TRUE(f.Lee_Escalar(good, v, err));
  EXPECT_EQ(v, 3.0);
}

TEST(Formula, MalformedOperatorChainsTerminate) {
  // Operands that are not numbers must not make a sweep find its own result
  // again.
  TLectorFormulas f;
  for (const char* text : {"x-3", "x-3-4", "--", "-", "+-+-", "*", "1**2", "<=3", "a<b>c", "1..2+3"}) {
    DString t(text);
    (void)f.Lee_Escalar(t);
  }
  DString t("x-3");
  EXPECT_EQ(f.Lee_Escalar(t), 0.0);
}

TEST(Formula, Vectors) {
  TLectorFormulas f;
  vector3D v;
  DString sum("[1,2,3]+[1,1,1]-[0,0,1]");
  ASSERT_TRUE(f.Lee_Vector(sum, v));
  EXPECT_EQ(sum, "[1,2,3]+[1,1,1]-[0,0,1]");  // evaluated on a copy
  EXPECT_DOUBLE_EQ(v.x, 2);
  EXPECT_DOUBLE_EQ(v.y, 3);
  EXPECT_DOUBLE_EQ(v.z, 3);

  // Left to right: ([1,2,3]-[1,1,1])+[0,0,1].
  DString chain("[1,2,3] - [1,1,1] + [0,0,1]");
  ASSERT_TRUE(f.Lee_Vector(chain, v));
  EXPECT_DOUBLE_EQ(v.x, 0);
  EXPECT_DOUBLE_EQ(v.y, 1);
  EXPECT_DOUBLE_EQ(v.z, 3);

  DString components("[1+1,2*3,(4-1)/3]");
  ASSERT_TRUE(f.Lee_Vector(components, v));
  EXPECT_DOUBLE_EQ(v.x, 2);
  EXPECT_DOUBLE_EQ(v.y, 6);
  EXPECT_DOUBLE_EQ(v.z, 1);

  DString negative("[-1,-2,-3]-[1,1,1]");
  ASSERT_TRUE(f.Lee_Vector(negative, v));
  EXPECT_DOUBLE_EQ(v.x, -2);
  EXPECT_DOUBLE_EQ(v.z, -4);
}

TEST(Formula, VectorRefusalsLeaveTheResult) {
  TLectorFormulas f;
  for (const char* bad : {"[1,2]", "1,2,3", "[1,2,3,4]", "[1,2,3]x", "", "[]", "[1,2,3)]"}) {
    vector3D v(7, 8, 9);
    DString text(bad);
    EXPECT_FALSE(f.Lee_Vector(text, v)) << bad;
    EXPECT_EQ(v.x, 7) << bad;
  }
}

TEST(Formula, VariablesAreCollectedAndSubstituted) {
  TLectorFormulas f;
  DString formula("A1+B>C");
  f.InitFormulaVars(formula);
  ASSERT_EQ(f.vars.Numero(), 3);
  EXPECT_EQ(f.vars[0].nombre, "A1");
  EXPECT_EQ(f.vars[0].posIni, 0);
  EXPECT_EQ(f.vars[0].posFin, 1);
  EXPECT_EQ(f.vars[1].nombre, "B");
  EXPECT_EQ(f.vars[1].posIni, 3);
  EXPECT_EQ(f.vars[2].nombre, "C");
  EXPECT_EQ(f.vars[2].posIni, 5);
  EXPECT_EQ(f.vars[2].posFin, 5);

  f.vars[0].valor = 2;
  f.vars[1].valor = -1.5;
  f.vars[2].valor = 0.25;
  EXPECT_DOUBLE_EQ(f.Lee_Escalar_Vars(), 1);  // 0.5 > 0.25
  f.vars[2].valor = 3;
  EXPECT_DOUBLE_EQ(f.Lee_Escalar_Vars(), 0);
  EXPECT_EQ(f.formula, "A1+B>C");

  // Function names are collected like any name but keep their meaning.
  DString trig("cos X + 12 - X");
  f.InitFormulaVars(trig);
  ASSERT_EQ(f.vars.Numero(), 3);
  EXPECT_EQ(f.vars[0].nombre, "cos");
  f.vars[1].valor = 0;
  f.vars[2].valor = 0;
  EXPECT_DOUBLE_EQ(f.Lee_Escalar_Vars(), 13);
}

}  // namespace

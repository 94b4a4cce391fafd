// The script runner: command statements reach the host's command event in
// order, anything else stops with the line named, and links built for
// notices never let a parameter end the string early.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/files/nom_fitx.h"
#include "model/commands/comandas/comando.h"
#include "tools/script/vornascript.h"

namespace {

std::vector<std::string> recibidos;
void AlComando(TParamsFuncEvent& p) {
  auto* c = static_cast<TCommandVornalisadv*>(p.arg);
  recibidos.push_back(std::to_string(static_cast<int>(c->comanda)) + ":" + c->param.c_str());
}

class Script : public testing::Test {
 protected:
  void SetUp() override {
    recibidos.clear();
    s.evComanda = TFuncEvent(&AlComando);
  }
  bool Corre(const char* texto) {
    DString src(texto);
    return s.Ejecuta(src, error, nullptr);
  }
  TVornaScript s;
  DString error;
};

TEST_F(Script, ExecStatementsRunTheirCommandsInOrder) {
  ASSERT_TRUE(Corre("// options first\nVornalis.Exec(501, \"general\");\n  Vornalis.Exec( 3706 ,\"/obj=12\" ) ;"))
      << error.c_str();
  EXPECT_EQ(recibidos, (std::vector<std::string>{"501:general", "3706:/obj=12"}));
  EXPECT_TRUE(error.IsEmpty());
  EXPECT_TRUE(Corre("")) << "an empty script does nothing and succeeds";
  ASSERT_TRUE(Corre("Vornalis.Exec(1,\"a\\\"b\\\\c\");"));
  EXPECT_EQ(recibidos.back(), "1:a\"b\\c");
}

TEST_F(Script, AnythingElseStopsAtItsLineAndRunsNothingAfter) {
  const char* malos[] = {"Vornalis.Exec(501, \"general\");\nrm -rf /;", "Vornalis.Exec(x, \"a\");",
                         "Vornalis.Exec(501, \"open);", "Vornalis.Exec(501, \"a\")", "Vornalis.Exec(501 \"a\");",
                         "Vornalis.Exec(99999999999, \"a\");"};
  for (const char* m : malos) {
    recibidos.clear();
    EXPECT_FALSE(Corre(m)) << m;
    EXPECT_FALSE(error.IsEmpty()) << m;
    EXPECT_LE(recibidos.size(), 1u) << m;
  }
  recibidos.clear();
  TStringNomFitx f("/tmp/a.vls");
  DString src("Vornalis.Exec(1,\"a\");\n\nbad;");
  EXPECT_FALSE(s.Ejecuta(src, error, &f));
  EXPECT_STREQ(error.c_str(), "/tmp/a.vls, line 3: unknown statement");
  EXPECT_EQ(recibidos.size(), 1u);
}

TEST_F(Script, WithoutACommandEventACommandFails) {
  s.evComanda = TFuncEvent();
  EXPECT_FALSE(Corre("Vornalis.Exec(501, \"general\");"));
  EXPECT_FALSE(error.IsEmpty());
}

TEST(LinkScript, BuildsTheExecLinkAndRefusesParametersThatCouldEndTheString) {
  EXPECT_STREQ(Link_Script_Exec(501, "general").c_str(), "vlps://Vornalis.Exec(501,\"general\");");
  EXPECT_STREQ(Link_Script_Exec(3706, "").c_str(), "vlps://Vornalis.Exec(3706,\"\");");
  EXPECT_TRUE(Link_Script_Exec(501, "a\");Vornalis.Exec(1,\"").IsEmpty());
  EXPECT_TRUE(Link_Script_Exec(501, "a\\").IsEmpty());
  EXPECT_TRUE(Link_Script_Exec(501, "a\nb").IsEmpty());
}

}  // namespace

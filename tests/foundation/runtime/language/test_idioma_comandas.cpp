// The shipped language file gives every command that names a language text a
// caption: an empty entry would leave a blank menu item or toolbar hint.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "foundation/runtime/language/idiomagps.h"

namespace idioma_comandas_test {

struct Texto {
  int comanda;   // -1: a text the command lists and menus use themselves
  char clase;    // L, C or J name the text; other kinds name none
  const char* seccion;
  int n1, n2;
};

#define CMD(id, en, kind, sec, n1, n2, txt, icon, iconChecked) {id, #kind[0], sec, n1, n2},
const Texto kComandas[] = {
#include "model/commands/comandas/comandas.def"
};
#undef CMD

// The names of the kinds of command list, and the texts of the menu builders.
const Texto kOtros[] = {
    {-1, 'L', "Opciones", 81, 0},  {-1, 'L', "Opciones", 82, 0}, {-1, 'L', "Opciones", 83, 0},
    {-1, 'L', "Opciones", 86, 0},  {-1, 'L', "Opciones", 87, 0}, {-1, 'L', "Opciones", 117, 0},
    {-1, 'L', "Opciones", 118, 0}, {-1, 'L', "Menu", 138, 0},    {-1, 'L', "Menu", 142, 0},
    {-1, 'L', "Menu", 285, 0},     {-1, 'L', "VeduzIZU", 49, 0}, {-1, 'L', "VeduzIZU", 181, 0},
    {-1, 'L', "Windows", 15, 0},
};

const TIdiomaSeccion* Seccion(const char* name) {
  for (int i = 0; i < IdiomaDefGPS.sections.Numero(); ++i) {
    if (!IdiomaDefGPS.sections.Existe(i)) continue;
    const TIdiomaSeccion& s = IdiomaDefGPS.sections[i];
    if (std::string(s.name) == name) return &s;
  }
  return nullptr;
}

class ShippedCaptions : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    TIdiomaDefGPS::SetEntorno(TEntornoIdiomaGPS());
    // The cache would answer instead of the file under test.
    std::remove(TIdiomaDef::PathCache().c_str());
    DString file(VORNALIS_TEST_DATA "/../../resources/idioma.def");
    cargado_ = IdiomaDefGPS.Init2(0, file, 0, 0);
    error_ = file.c_str();
    std::remove(TIdiomaDef::PathCache().c_str());
  }
  static bool cargado_;
  static std::string error_;

  // A failure message naming the entry, or empty when the text is there.
  static std::string Falta(const Texto& t, int n) {
    const TIdiomaSeccion* s = Seccion(t.seccion);
    std::string where = std::string(t.seccion) + " " + std::to_string(n) + " (command " +
                        std::to_string(t.comanda) + ")";
    if (!s) return "no section " + where;
    if (!s->Existe(n)) return "beyond the end: " + where;
    if ((*s)[n].IsEmpty()) return "empty: " + where;
    return "";
  }
};
bool ShippedCaptions::cargado_ = false;
std::string ShippedCaptions::error_;

TEST_F(ShippedCaptions, EveryLanguageNamedCommandHasAnEnglishText) {
  ASSERT_TRUE(cargado_) << error_;
  int checked = 0;
  for (const Texto& t : kComandas) {
    if (t.clase != 'L' && t.clase != 'C' && t.clase != 'J') continue;
    EXPECT_EQ(Falta(t, t.n1), "");
    if (t.clase == 'J') {
      EXPECT_EQ(Falta(t, t.n2), "");
    }
    ++checked;
  }
  // The table was read as a table: a macro that no longer matches its rows
  // would leave nothing to check.
  EXPECT_GT(checked, 600);
}

TEST_F(ShippedCaptions, ListKindsAndMenuBuildersHaveTheirTexts) {
  ASSERT_TRUE(cargado_) << error_;
  for (const Texto& t : kOtros) EXPECT_EQ(Falta(t, t.n1), "");
}

}  // namespace idioma_comandas_test

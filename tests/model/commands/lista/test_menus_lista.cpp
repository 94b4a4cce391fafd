// Shaping command lists before they are shown: separators, command groups,
// property commands, the default command and the lists built from a family
// of commands or a field set.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "foundation/runtime/language/idiomagps.h"
#include "model/commands/comandas/listatodas.h"
#include "model/commands/lista/vectorcomandas.h"
#include "model/fields/atributos.h"
#include "model/fields/campos.h"
#include "tests/foundation/runtime/language/idioma_gps_file.h"
#include "tests/temp_folder.h"

namespace menus_lista {

constexpr int kSep = Command_Separador;
// Plain commands standing for A, B, C, X, Y of the cases below.
constexpr int A = 101, B = 102, C = 103, X = 301, Y = 302;

void Llena(TVectorComandas& l, std::initializer_list<int> cmds) {
  for (int c : cmds) l << TComandasVornalis(c);
}

std::vector<int> Comandas(const TVectorComandas& l) {
  std::vector<int> v;
  for (int i = 0; i < l.Numero(); ++i) v.push_back(l[i].comanda);
  return v;
}

class MenusLista : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static TempFolder dir;
    if (!IdiomaDefGPS.cargado) {
      ASSERT_TRUE(idioma_gps_test::Load(dir / "idioma.def"));
    }
  }
};

struct CasoSeparadores {
  std::vector<int> antes;
  std::vector<int> despues;
};

TEST_F(MenusLista, TrimSeparatorsDropsEdgesAndRepeats) {
  const CasoSeparadores casos[] = {
      {{kSep, kSep, kSep}, {}},
      {{}, {}},
      {{kSep, A, kSep, kSep, kSep, B, kSep, kSep}, {A, kSep, B}},
      {{A, kSep, B, kSep, C}, {A, kSep, B, kSep, C}},
  };
  for (const auto& caso : casos) {
    TVectorComandas l;
    for (int c : caso.antes) l << TComandasVornalis(c);
    EXPECT_EQ(l.TrimSeparators(), int(caso.despues.size()));
    EXPECT_EQ(Comandas(l), caso.despues);
  }
}

TEST_F(MenusLista, InsertaSeparadoresBetweenNeighboursWithoutOne) {
  TVectorComandas l;
  Llena(l, {A, B, kSep, C});
  l.InsertaSeparadores(Command_Separador);
  EXPECT_EQ(Comandas(l), (std::vector<int>{A, kSep, B, kSep, C}));

  // Another separator kind leaves the existing 10 as an ordinary item.
  TVectorComandas wide;
  Llena(wide, {A, kSep, B});
  wide.InsertaSeparadores(cmd_14);
  EXPECT_EQ(Comandas(wide), (std::vector<int>{A, 14, kSep, 14, B}));
}

TEST_F(MenusLista, AnyadeCjtoComandasMovesTheGroupToTheEnd) {
  TVectorComandas grupo;
  Llena(grupo, {X, Y});

  TVectorComandas l;
  Llena(l, {A, X, B});
  EXPECT_TRUE(l.Anyade_Cjto_Comandas(grupo));
  EXPECT_EQ(Comandas(l), (std::vector<int>{A, B, kSep, X, Y}));
  EXPECT_TRUE(l[3].texto.IsEmpty() && l[3].param.IsEmpty());

  // Already all there: nothing moves.
  TVectorComandas completa;
  Llena(completa, {X, A, Y});
  EXPECT_FALSE(completa.Anyade_Cjto_Comandas(grupo));
  EXPECT_EQ(Comandas(completa), (std::vector<int>{X, A, Y}));

  // Only the first copy of a repeated command goes.
  TVectorComandas repetida;
  Llena(repetida, {X, A, X});
  EXPECT_TRUE(repetida.Anyade_Cjto_Comandas(grupo));
  EXPECT_EQ(Comandas(repetida), (std::vector<int>{A, X, kSep, X, Y}));
}

TEST_F(MenusLista, EliminaComandaPropiedadesRemovesTheLastOfEach) {
  TVectorComandas l;
  Llena(l, {751, A, 151, 451, 653, 767, 851, 354, 751, B});
  l.Elimina_Comanda_Propiedades();
  EXPECT_EQ(Comandas(l), (std::vector<int>{751, A, B}));
}

struct CasoDefecto {
  std::vector<int> comandas;
  int defecto;  // -1: none
  int esperado;
};

TEST_F(MenusLista, SetSelectedZoomToTalVezPicksZoomToItThenOpen) {
  const CasoDefecto casos[] = {
      {{851, 123, A}, 851, 123},       // a property default gives way
      {{851, A}, 851, 851},            // nothing to give way to
      {{A, 123, 157}, -1, 157},        // no default: zoom to it first
      {{850, 123}, 850, 123},          // route editing gives way too
      {{X, 157}, X, X},                // a real default stays
  };
  for (const auto& caso : casos) {
    TVectorComandas l;
    for (int c : caso.comandas) l.Anyade_Comanda(TComandasVornalis(c), c == caso.defecto);
    l.SetSelectedZoomToTalVez();
    EXPECT_EQ(l.GetComandaDefault(), caso.esperado) << "default " << caso.defecto;
  }
}

TEST_F(MenusLista, SetEditPolilineaReplacesTheListWithTheEditingFamily) {
  TVectorComandas l;
  l.Anyade_Comanda(cmd_301, true, "old", "p");
  l.Set_EditPolilinea();
  TListaTodasComandas familia;
  familia.Anyade_EditLineas(false, ETipoComandasVornalis(-1));
  ASSERT_EQ(l.Numero(), familia.Numero());
  for (int i = 0; i < l.Numero(); ++i) {
    EXPECT_EQ(l[i].comanda, familia[i]);
    EXPECT_TRUE(l[i].texto.IsEmpty() && l[i].param.IsEmpty() && !l[i].porDefecto);
  }
  // Both split commands: the set of either editing bar.
  EXPECT_GE(l.Busca(cmd_1612), 0);
  EXPECT_GE(l.Busca(Command_Popup_Vuelos_Partir_Aqui_Tracks), 0);
  EXPECT_EQ(l[1].comanda, Command_Separador);
}

TEST_F(MenusLista, SortSubmenu) {
  TVectorComandas vacia;
  vacia.Anyade_Submenu_Sort(TCampos());
  ASSERT_EQ(vacia.Numero(), 1);
  EXPECT_EQ(vacia[0].comanda, cmd_3069);
  EXPECT_STREQ(vacia[0].texto.c_str(), "Menu 285");
  ASSERT_NE(vacia[0].subMenu, nullptr);
  EXPECT_EQ(vacia[0].subMenu->Numero(), 0);

  TCampos campos;
  campos.Anyade(TEnumCampo(101), "Pilot");
  campos.Anyade(TEnumCampo(102));
  TVectorComandas l;
  l << cmd_301;
  l.Anyade_Submenu_Sort(campos);
  ASSERT_EQ(l.Numero(), 2);
  const TVectorComandas& sub = *l[1].subMenu;
  ASSERT_EQ(sub.Numero(), 2);
  EXPECT_EQ(sub[0].comanda, cmd_409);
  EXPECT_STREQ(sub[0].param.c_str(), "101");
  EXPECT_STREQ(sub[0].texto.c_str(), "Pilot");
  DString nombre;
  Nombre_Campo(TEnumCampo(102), nombre, 0);
  EXPECT_FALSE(nombre.IsEmpty());
  EXPECT_STREQ(sub[1].texto.c_str(), nombre.c_str());
  EXPECT_STREQ(sub[1].param.c_str(), "102");
}

}  // namespace menus_lista

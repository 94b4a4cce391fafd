// Command lists in memory: the item's copy and identity, building a list
// (default flag, positions, submenus), removing, finding, and merging another
// list with an element that fills "+menu+" placeholders.
#include <gtest/gtest.h>

#include <string>

#include "foundation/runtime/settings/datamap.h"
#include "model/commands/comandas/comando.h"
#include "model/commands/lista/vectorcomandas.h"
#include "model/tree/elementogps.h"
#include "tests/model/commands/lista/lista_util.h"

namespace {

std::string Defaults(const TVectorComandas& l) {
  std::string s;
  for (int i = 0; i < l.Numero(); ++i) s += l[i].porDefecto ? '1' : '0';
  return s;
}

TEST(ItemComanda, ANewItemIsEmptyAndEnabled) {
  TItemComanda it;
  EXPECT_EQ(it.comanda, cmdNinguna);
  EXPECT_TRUE(it.activo);
  EXPECT_FALSE(it.porDefecto);
  EXPECT_EQ(it.subMenu, nullptr);
  EXPECT_EQ(it.toolGroup, 0);
}

TEST(ItemComanda, CopyTakesTheStoredFieldsAndADeepSubmenu) {
  TItemComanda a;
  a.comanda = C(101);
  a.teclaRapida = 0x4041;
  a.texto = "Open";
  a.param = "p";
  a.dataParams.AddInt("k", 7);
  a.porDefecto = true;
  a.versionNuevo = 812;
  a.icono = "i.png";
  a.icono2 = ".elems103";
  a.toolGroup = 2;
  a.toolButton = 5;
  a.objeto = reinterpret_cast<TElementoGPS*>(&a);
  a.flag = true;
  a.activo = false;
  a.subMenu = new TVectorComandas();
  *a.subMenu << C(102) << C(103);

  TItemComanda b;
  b.subMenu = new TVectorComandas();  // replaced, not leaked
  b = a;
  EXPECT_EQ(b.comanda, C(101));
  EXPECT_EQ(b.teclaRapida, 0x4041);
  EXPECT_STREQ(b.texto.c_str(), "Open");
  EXPECT_STREQ(b.param.c_str(), "p");
  int k = 0;
  EXPECT_TRUE(b.dataParams.GetInt("k", k));
  EXPECT_EQ(k, 7);
  EXPECT_TRUE(b.porDefecto);
  EXPECT_EQ(b.versionNuevo, 812);
  EXPECT_STREQ(b.icono.c_str(), "i.png");
  EXPECT_STREQ(b.icono2.c_str(), ".elems103");
  EXPECT_EQ(b.toolGroup, 2);
  EXPECT_EQ(b.toolButton, 5);
  // Element, flag and enabled are the target's own.
  EXPECT_EQ(b.objeto, nullptr);
  EXPECT_FALSE(b.flag);
  EXPECT_TRUE(b.activo);
  ASSERT_NE(b.subMenu, nullptr);
  EXPECT_NE(b.subMenu, a.subMenu);
  EXPECT_EQ(Ids(*b.subMenu), "102,103");

  // A copy of an item whose submenu holds the target's own submenu.
  TItemComanda c;
  c.subMenu = new TVectorComandas();
  c.subMenu->Anyade_Comanda(C(104)).subMenu = new TVectorComandas();
  c = (*c.subMenu)[0];
  EXPECT_EQ(c.comanda, C(104));
  ASSERT_NE(c.subMenu, nullptr);
  EXPECT_EQ(c.subMenu->Numero(), 0);

  TItemComanda plain;
  b = plain;
  EXPECT_EQ(b.subMenu, nullptr);
}

TEST(ItemComanda, IdentityIsCommandAndParameter) {
  TItemComanda a, b;
  a.comanda = b.comanda = C(101);
  a.param = "x";
  b.param = "x";
  b.texto = "other caption";
  b.teclaRapida = 65;
  EXPECT_TRUE(a == b);
  b.param = "y";
  EXPECT_FALSE(a == b);
  EXPECT_STREQ(a.GetId2().c_str(), "101-x");
  TItemComanda vacio;
  EXPECT_STREQ(vacio.GetId2().c_str(), "-1-");
}

TEST(ItemComanda, NameIsTheCaptionElseTheCommandsNameWithItsParameter) {
  TItemComanda it;
  it.comanda = C(3020);
  it.param = "14";
  DString esperado;
  NomComanda(C(3020), esperado, "14", false);
  EXPECT_STREQ(it.Nombre(false).c_str(), esperado.c_str());
  EXPECT_STRNE(esperado.c_str(), "");
  it.texto = "Mine";
  EXPECT_STREQ(it.Nombre(false).c_str(), "Mine");
}

TEST(VectorComandas, DefaultFlagIsExclusiveAndSetOnlyForAPresentCommand) {
  TVectorComandas l;
  l.Anyade_Comanda(C(101), true);
  l.Anyade_Comanda(C(102));
  l.Anyade_Comanda(C(103), true);
  EXPECT_EQ(Defaults(l), "001");
  EXPECT_EQ(l.GetComandaDefault(), C(103));

  l.SetComandaDefault(C(999));
  EXPECT_EQ(Defaults(l), "001");
  l.SetComandaDefault(C(102));
  EXPECT_EQ(Defaults(l), "010");

  // Flags set by hand: the first one answers.
  l[0].porDefecto = true;
  EXPECT_EQ(l.GetComandaDefault(), C(101));
  TVectorComandas vacia;
  EXPECT_EQ(vacia.GetComandaDefault(), cmdNinguna);
}

TEST(VectorComandas, InsertsAtAPositionAndAppendsOtherwise) {
  TVectorComandas l;
  l << C(1) << C(2);
  TItemComanda& it = l.Anyade_Comanda(C(3), false, "cap", "par", "ico", 1, true, "ov");
  l.Anyade_Comanda(C(4), false, nullptr, nullptr, nullptr, 0);
  l.Anyade_Comanda(C(5), false, nullptr, nullptr, nullptr, 99);  // past the end
  l.Anyade_Comanda(C(6), false, nullptr, nullptr, nullptr, -1);
  EXPECT_EQ(Ids(l), "4,1,3,2,5,6");
  EXPECT_STREQ(it.texto.c_str(), "cap");
  EXPECT_STREQ(it.param.c_str(), "par");
  EXPECT_STREQ(it.icono.c_str(), "ico");
  EXPECT_STREQ(it.icono2.c_str(), "ov");
  EXPECT_TRUE(it.flag);
  EXPECT_TRUE(it.activo);

  l.Anyade_Comanda_norep(C(3));
  l.Anyade_Comanda_norep(C(7));
  EXPECT_EQ(Ids(l), "4,1,3,2,5,6,7");
}

TEST(VectorComandas, AnItemFromACommandObjectCarriesItsParametersMap) {
  TDataMap m;
  m.AddString("file", "/x.gpx");
  TCommandVornalisadv cmd(C(780), m, nullptr, nullptr, nullptr);
  cmd.param = "p";
  TVectorComandas l;
  TItemComanda& it = l.Anyade_Comanda(cmd);
  EXPECT_EQ(it.comanda, C(780));
  EXPECT_STREQ(it.param.c_str(), "p");
  EXPECT_EQ(it.dataParams.GetStringDef("file", ""), "/x.gpx");
}

TEST(VectorComandas, RemovingTakesTheLastMatch) {
  TVectorComandas l;
  l.Anyade_Comanda(C(1), false, "first");
  l << C(2);
  l.Anyade_Comanda(C(1), false, "last");
  EXPECT_TRUE(l.Elimina_Comanda(C(1)));
  ASSERT_EQ(Ids(l), "1,2");
  EXPECT_STREQ(l[0].texto.c_str(), "first");
  EXPECT_FALSE(l.Elimina_Comanda(C(9)));

  auto* sub = new TVectorComandas();
  *sub << C(3);
  l.Anyade_Popup("S", *sub);
  TVectorComandas ajena;
  EXPECT_FALSE(l.Elimina_Popup(ajena));
  EXPECT_TRUE(l.Elimina_Popup(*sub));  // the list goes with its item
  EXPECT_EQ(Ids(l), "1,2");
}

TEST(VectorComandas, APopupOwnsItsListAndNamesItselfAfterItsCommand) {
  TVectorComandas l;
  auto* a = new TVectorComandas();
  *a << C(5);
  TItemComanda& pa = l.Anyade_Popup("Share", *a, cmdNinguna, ".elems104");
  EXPECT_EQ(pa.subMenu, a);
  EXPECT_EQ(pa.comanda, cmdNinguna);
  EXPECT_STREQ(pa.texto.c_str(), "Share");
  EXPECT_STREQ(pa.icono.c_str(), ".elems104");
  EXPECT_TRUE(l.TieneSubItems());

  auto* b = new TVectorComandas();
  TItemComanda& pb = l.Anyade_Popup(nullptr, *b, C(101));
  DString nombre;
  NomComanda(C(101), nombre, nullptr, false);
  EXPECT_STREQ(pb.texto.c_str(), nombre.c_str());
  auto* c = new TVectorComandas();
  EXPECT_TRUE(l.Anyade_Popup(nullptr, *c).texto.IsEmpty());
}

TEST(VectorComandas, FindsAtTheTopAndDepthFirst) {
  TVectorComandas l;
  auto* sub = new TVectorComandas();
  auto* subsub = new TVectorComandas();
  subsub->Anyade_Comanda(C(7), false, nullptr, "deep");
  sub->Anyade_Comanda(C(6), false, nullptr, nullptr, nullptr, -1).subMenu = subsub;
  l.Anyade_Comanda(C(5), false, nullptr, "a", nullptr, -1).teclaRapida = 65;
  l.Anyade_Popup("S", *sub);
  l.Anyade_Comanda(C(5), false, nullptr, "b").teclaRapida = 66;

  EXPECT_EQ(l.Busca(C(5)), 0);
  EXPECT_EQ(l.Busca(C(7)), -1);
  TItemComanda q;
  q.comanda = C(5);
  q.param = "b";
  EXPECT_EQ(l.Busca(q), 2);
  q.comanda = C(7);
  q.param = "deep";
  EXPECT_EQ(l.Busca(q), -1);
  EXPECT_EQ(l.BuscaI(q), &(*subsub)[0]);
  q.param = "none";
  EXPECT_EQ(l.BuscaI(q), nullptr);

  EXPECT_EQ(l.BuscaSubMenu(*subsub), &(*sub)[0]);
  EXPECT_EQ(l.BuscaSubMenu(l), nullptr);

  EXPECT_EQ(l.Busca_Tecla_Comm(C(5), "b"), 66);
  EXPECT_EQ(l.Busca_Tecla_Comm(C(5), "c"), 0);
  EXPECT_EQ(l.Busca_Tecla_Comm(C(5), nullptr), 0);

  int marca = 0;
  auto* e = reinterpret_cast<TElementoGPS*>(&marca);
  l.SetObject(e);
  EXPECT_EQ(l[2].objeto, e);
  EXPECT_EQ((*subsub)[0].objeto, e);
}

TEST(VectorComandas, AssignmentCopiesTheListAndItsItemsDeeply) {
  TVectorComandas a("buttons.cxml", 3);
  a.modificado = true;
  a.version = 800;
  a.versionForce = 850;
  auto* sub = new TVectorComandas();
  *sub << C(2);
  a.Anyade_Popup("S", *sub, C(1)).toolButton = 4;
  TVectorComandas b;
  b << C(9);
  b = a;
  EXPECT_STREQ(b.nomFitx.c_str(), "buttons.cxml");
  EXPECT_EQ(b.tipoLista, 3);
  EXPECT_TRUE(b.modificado);
  EXPECT_EQ(b.version, 800);
  EXPECT_EQ(b.versionForce, 850);
  EXPECT_EQ(Ids(b), "1[2]");
  EXPECT_NE(b[0].subMenu, a[0].subMenu);
  EXPECT_EQ(b[0].toolButton, 4);

  b = b;
  EXPECT_EQ(Ids(b), "1[2]");
  b.Anyade_Vector_Copia(b);
  EXPECT_EQ(Ids(b), "1[2],1[2]");
}

// ---- merging ----

// An element whose "+sortby" block adds one command and records the list it
// was handed.
class TElemOrden : public TElementoGPS {
 public:
  mutable std::string nombreLista;
  mutable int tipoLista = -5;
  TElemOrden() : TElementoGPS(togBaliza, nullptr) {}
  bool AddMenuOrderByCommands(TVectorComandas& m) const override {
    nombreLista = m.nomFitx.c_str();
    tipoLista = m.tipoLista;
    m.Anyade_Comanda(C(200), false, nullptr, "by name");
    return true;
  }
};

TVectorComandas* Sub(std::initializer_list<int> ids) {
  auto* l = new TVectorComandas();
  for (int id : ids) *l << C(id);
  return l;
}

TEST(VectorComandasAnyade, MergesKeepingSubmenuRepeatsAndFillingPlaceholders) {
  TVectorComandas otra;
  TItemComanda& a = otra.Anyade_Comanda(C(101), true, "A", "p", "a.png", -1, true, "ov");
  a.teclaRapida = 0x4041;
  otra.Anyade_Popup("B", *Sub({103}), C(102));
  otra.Anyade_Popup("B", *Sub({104, 104}), C(102));
  otra.Anyade_Comanda(C(3020), false, "Sort by", "+menu+sortby");
  otra.Anyade_Comanda(C(101), false, nullptr, "p");
  otra.Anyade_Comanda(C(105));

  TVectorComandas l;
  l.Anyade_Comanda(C(105));
  TElemOrden elem;
  l.Anyade(otra, &elem);
  // 105 was there; the second 101 repeats the first; both 102 submenus stay,
  // each merged (so the repeated 104 is dropped inside).
  EXPECT_EQ(Ids(l), "105,101,102[103],102[104],200");
  EXPECT_EQ(elem.nombreLista, "Sort by");
  EXPECT_EQ(elem.tipoLista, 1);
  const TItemComanda& n = l[1];
  EXPECT_EQ(n.teclaRapida, 0x4041);
  EXPECT_TRUE(n.porDefecto);
  EXPECT_STREQ(n.texto.c_str(), "A");
  EXPECT_STREQ(n.icono.c_str(), "a.png");
  EXPECT_STREQ(n.icono2.c_str(), "ov");
  EXPECT_STREQ(l[4].param.c_str(), "by name");

  TVectorComandas sin;
  sin.Anyade(otra, nullptr);
  EXPECT_EQ(Ids(sin), "101,102[103],102[104],105");

  // Merging a list into itself ends.
  sin.Anyade(sin, nullptr);
  EXPECT_EQ(Ids(sin), "101,102[103],102[104],105,102[103],102[104]");
}

}  // namespace

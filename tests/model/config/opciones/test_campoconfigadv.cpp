// Options bound to one setting: their identifiers, how the stored text is
// read and written by magnitude, the value lists and restoring defaults.
#include <gtest/gtest.h>

#include "foundation/text/markup/xmlitem.h"
#include "model/config/opciones/campoconfigadv.h"
#include "platform/gdi/gdi.h"
#include "tests/model/config/opciones/opciones_fixture.h"

namespace {

struct Entrada {
  const char* name = "";
  int type = 1;
  const char* c1 = "";
  const char* c2 = "";
  const char* c3 = "";
  int mag = 0;
  const char* command = "";
};

std::unique_ptr<TCampoConfigAdv> Crea(const Entrada& e) {
  DString name(e.name), s(e.c1), k(e.c2), x(e.c3), c(e.command);
  return std::make_unique<TCampoConfigAdv>(name, ETypeCampoConfig(e.type), s, k, x, TEnumTipoMagnitudes(e.mag), c,
                                           nullptr, 1);
}

class CampoConfigAdv : public OpcionesTest {};

TEST_F(CampoConfigAdv, IdentifierCommandAndDefaultMagnitude) {
  struct Caso {
    Entrada e;
    const char* id;
    int mag, comanda;
    const char* params;
    int registryCommand;
  } const casos[] = {
      {{"Uno", 1, "S", "K"}, "CnfA::S/K", 20, -1, "", -1},
      {{"Dos", 1, "S", "K", "X", 0, "2632,P q"}, "CnfA::S/K/X/c=2632,P q", 20, 2632, "P q", 2632},
      {{"Tres", 7, "", "", "", 2, "5"}, "CnfU::2/c=5", 2, 5, "", 5},
      {{"Cuatro", 6, "S", "K"}, "CnfA::S/K", 22, -1, "", -1},
      {{"Cinco", 11, "S", "K", "", 0}, "CnfA::S/K", 14, -1, "", -1},
      {{"Seis", 99, "S", "K", "", 0}, "CnfA::S/K", 0, -1, "", -1},   // unknown type keeps it
      {{"Siete", 7, "", "", "", 0}, "CnfU::0", 0, -1, "", -1},       // unit choice keeps 0
  };
  for (const auto& c : casos) {
    auto o = Crea(c.e);
    EXPECT_STREQ(o->Identificador().c_str(), c.id) << c.e.name;
    EXPECT_EQ(int(o->magnitud), c.mag) << c.e.name;
    EXPECT_EQ(o->comanda, c.comanda) << c.e.name;
    EXPECT_STREQ(o->paramsComanda.c_str(), c.params) << c.e.name;
    EXPECT_EQ(GetCommandCampoReg(o->campo), c.registryCommand) << c.e.name;
    EXPECT_GE(o->campo, CAMPO_PRIMER_REGISTRADO);
  }
  // One identifier and name: one field.
  EXPECT_EQ(Crea({"Uno", 1, "S", "K"})->campo, Crea({"Uno", 1, "S", "K"})->campo);
}

TEST_F(CampoConfigAdv, ColourReadsAsNumberAndWritesHex) {
  Config->SetValorStr("Colores", "Color_Fondo_Mapa", "0x00FF0000", true);
  auto o = Crea({"Fondo", 11, "Colores", "Color_Fondo_Mapa"});
  TValCampo v;
  ASSERT_TRUE(o->Retorna_Val_Campo_Global0(v, false));
  EXPECT_EQ(v.number, 16711680.0);
  TValCampo w;
  w.number = 255;
  DString error;
  ASSERT_TRUE(o->Modifica_Campo_Global(w, error));
  EXPECT_EQ(Guardado("Colores", "Color_Fondo_Mapa"), "0x000000FF");
}

TEST_F(CampoConfigAdv, YesNoStoresOneOrZeroAndReadsWithoutText) {
  auto o = Crea({"Joystick", 6, "General", "usar_Joystick"});
  DString error;
  for (int n : {1, 0, 1}) {
    TValCampo w;
    w.number = n;
    ASSERT_TRUE(o->Modifica_Campo_Global(w, error));
    EXPECT_EQ(Valor("General", "usar_Joystick"), std::to_string(n));
    TValCampo v;
    v.text = "stale";
    ASSERT_TRUE(o->Retorna_Val_Campo_Global0(v, false));
    EXPECT_EQ(v.number, n);
    EXPECT_TRUE(v.text.IsEmpty());
  }
}

TEST_F(CampoConfigAdv, ListedValueMatchesInTheUsersUnit) {
  UnidadUsuario(1, 11);  // kilometres
  Config->SetValorStr("TiempoReal", "Distancia_Linea_Proa", "5000", true);
  auto o = Crea({"Proa", 1, "TiempoReal", "Distancia_Linea_Proa", "", 1});
  TItemXML five("Value"), two("Value"), noId("Value");
  five.AddStr("id", "5");
  five.AddStr("Text", "{H5}");
  two.AddStr("id", "2");
  two.AddStr("Text", "two");
  noId.AddStr("Text", "lost");
  o->Anyade_Value(two);
  o->Anyade_Value(five);
  o->Anyade_Value(noId);
  ASSERT_TRUE(o->HasOptionsValues());
  EXPECT_EQ(o->valores.Numero(), 2);
  TValCampo v;
  ASSERT_TRUE(o->Retorna_Val_Campo_Global0(v, false));
  EXPECT_EQ(Txt(v.text), std::string("Menu 5 ") + Unidades.Nombre_Unidad_Combo(TEnumUnidades(11)));
  EXPECT_EQ(v.number, 5000.0);
  // The list offered holds translated captions, in description order.
  VectorP<TValCampo> list(10, 10, true);
  ASSERT_TRUE(o->Get_Lista_Campo(list));
  ASSERT_EQ(list.Numero(), 2);
  EXPECT_EQ(Txt(list[0].text), "two");
  EXPECT_EQ(Txt(list[1].text), "Menu 5");
  // Writing 3 km stores metres.
  TValCampo w;
  w.number = 3;
  DString error;
  ASSERT_TRUE(o->Modifica_Campo_Global(w, error));
  EXPECT_EQ(Valor("TiempoReal", "Distancia_Linea_Proa"), "3000");
}

TEST_F(CampoConfigAdv, ValuesRejectedByThePlatformFilterAreSkipped) {
  TCampoConfigAdv::SetVerificaPlataforma([](TItemXML& item) { return DString(item["platform"]) != "2"; });
  auto o = Crea({"Lista", 5, "General", "opengl_dll"});
  TItemXML ok("Value"), other("Value");
  ok.AddStr("id", "1");
  other.AddStr("id", "2");
  other.AddStr("platform", "2");
  o->Anyade_Value(ok);
  o->Anyade_Value(other);
  TCampoConfigAdv::SetVerificaPlataforma(nullptr);
  ASSERT_EQ(o->valores.Numero(), 1);
  EXPECT_EQ(o->valores[0].number, 1.0);
}

TEST_F(CampoConfigAdv, CommandOptionShowsNoCommandFirst) {
  DString dummy;
  Config->GetValorStr("Keys", "Key1", dummy, "-1");
  auto o = Crea({"Tecla", 1, "Keys", "Key1", "", 114});
  TValCampo v;
  ASSERT_TRUE(o->Retorna_Val_Campo_Global0(v, false));
  EXPECT_EQ(Txt(v.text), "Menu 367");
  VectorP<TValCampo> list(10, 10, true);
  ASSERT_TRUE(o->Get_Lista_Campo(list));
  EXPECT_EQ(list[0].number, -1.0);
  EXPECT_EQ(Txt(list[0].text), "Menu 367");
  const int plain = list.Numero();
  o->auxParam = "addzooms";
  VectorP<TValCampo> zooms(10, 10, true);
  o->Get_Lista_Campo(zooms);
  EXPECT_EQ(zooms.Numero(), plain + 2);
}

TEST_F(CampoConfigAdv, RestoringTheDefaultComparesTextsExactly) {
  DString out;
  ASSERT_TRUE(Config->GetValorStr("Pruebas", "Numero", out, "5"));
  auto o = Crea({"Numero", 5, "Pruebas", "Numero"});
  DString def;
  EXPECT_EQ(o->PuedePredeterminar(def), 2);
  EXPECT_EQ(Txt(def), "5");
  Config->SetValorStr("Pruebas", "Numero", "5.0", true);
  EXPECT_EQ(o->PuedePredeterminar(def), 1);
  o->SetByDefault();
  EXPECT_EQ(Valor("Pruebas", "Numero"), "5");
  EXPECT_NE(o->GetConfig(), nullptr);
  // Undeclared: nothing to restore, no setting object.
  auto none = Crea({"Nada", 5, "Pruebas", "NoDeclarada"});
  def = "kept";
  EXPECT_EQ(none->PuedePredeterminar(def), 0);
  EXPECT_EQ(Txt(def), "kept");
  EXPECT_EQ(none->GetConfig(), nullptr);
  none->SetByDefault();
  TValCampo v;
  EXPECT_TRUE(none->Retorna_Val_Campo_Global0(v, false));
}

TEST_F(CampoConfigAdv, FontWithoutRecordAndColourScaleStoreNothing) {
  auto font = Crea({"Letra", 12, "Pruebas", "Letra"});
  DString out;
  Config->GetValorStr("Pruebas", "Letra", out, "Arial");
  TValCampo v;
  DString error;
  EXPECT_TRUE(font->Modifica_Campo_Global(v, error));
  EXPECT_EQ(Valor("Pruebas", "Letra"), "Arial");
  LOGFONTW lf{};
  const char16_t face[] = u"DejaVu Sans";
  for (size_t i = 0; i < sizeof face / sizeof face[0]; ++i) lf.lfFaceName[i] = face[i];
  v.pointer = &lf;
  EXPECT_TRUE(font->Modifica_Campo_Global(v, error));
  EXPECT_EQ(Valor("Pruebas", "Letra"), "DejaVu Sans");
  TValCampo r;
  ASSERT_TRUE(font->Retorna_Val_Campo_Global0(r, false));
  EXPECT_EQ(r.kind, TValCampo::kNamedItem);
  EXPECT_EQ(Txt(r.text), "DejaVu Sans");

  auto scale = Crea({"Escala", 13, "Pruebas", "Letra"});
  TValCampo s;
  s.text = "x";
  EXPECT_FALSE(scale->Modifica_Campo_Global(s, error));
  EXPECT_EQ(Valor("Pruebas", "Letra"), "DejaVu Sans");
}

TEST_F(CampoConfigAdv, UnitChoiceListsAndChangesTheUsersUnit) {
  UnidadUsuario(1, 11);
  auto o = Crea({"Distancia", 7, "", "", "", 1});
  VectorP<TValCampo> list(10, 10, true);
  ASSERT_TRUE(o->Get_Lista_Campo(list));
  ASSERT_GT(list.Numero(), 1);
  TValCampo v;
  ASSERT_TRUE(o->Retorna_Val_Campo_Global0(v, false));
  EXPECT_EQ(Txt(v.text), Unidades.Nombre_Unidad_Combo(TEnumUnidades(11)));
  TValCampo w;
  w.text = Unidades.Nombre_Unidad(TEnumUnidades(12));
  DString error;
  EXPECT_TRUE(o->Modifica_Campo_Global(w, error));
  EXPECT_EQ(int(Unidades.Unidad_Por_Defecto(TEnumTipoMagnitudes(1))), 12);
  // A name of no unit leaves the choice alone.
  w.text = "furlongs";
  EXPECT_FALSE(o->Modifica_Campo_Global(w, error));
  EXPECT_EQ(int(Unidades.Unidad_Por_Defecto(TEnumTipoMagnitudes(1))), 12);
}

// gps.ini is edited by hand: a number beyond every integer range reads and
// writes back without fault.
TEST_F(CampoConfigAdv, HugeStoredNumbersReadWithoutFault) {
  DString sink;
  for (const char* text : {"1e300", "-1e300", "nan", "0x"}) {
    Config->SetValorStr("Pruebas", "Enorme", "", true);
    Config->GetValorStr("Pruebas", "Enorme", sink, "0");
    Config->SetValorStr("Pruebas", "Enorme", text, true);
    for (int mag : {14, 53, 114, 117, 20, 22}) {
      auto o = Crea({"Enorme", 5, "Pruebas", "Enorme", "", mag});
      TValCampo v;
      EXPECT_TRUE(o->Retorna_Val_Campo_Global0(v, false)) << text << " " << mag;
    }
    auto colour = Crea({"Enorme", 11, "Pruebas", "Enorme"});
    TValCampo v;
    v.number = Datof(text);
    DString error;
    EXPECT_TRUE(colour->Modifica_Campo_Global(v, error)) << text;
  }
}

TEST_F(CampoConfigAdv, SearchMatchesNameSectionOrKey) {
  auto o = Crea({"Fondo", 11, "Colores", "Color_Fondo_Mapa"});
  EXPECT_TRUE(o->SetSearchFilter(DString("FONDO")));
  EXPECT_TRUE(o->SetSearchFilter(DString("colores")));
  EXPECT_TRUE(o->SetSearchFilter(DString("_MAPA")));
  EXPECT_FALSE(o->SetSearchFilter(DString("joystick")));
  EXPECT_FALSE(o->EsVisible(nullptr));
}

}  // namespace

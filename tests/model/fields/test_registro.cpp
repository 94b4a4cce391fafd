// The registry of fields made at run time, the entries of field sets and
// the classification of fields.
#include <gtest/gtest.h>

#include <string>

#include "model/fields/campos.h"
#include "model/fields/registro.h"
#include "tests/model/fields/fields_fixture.h"

namespace registro_test {

using Registry = FieldsTest;

TEnumCampo Registra(const char* id, const char* name, int magnitude = 2, int kind = -1, int command = -1,
                    bool show = true) {
  return RegistraCampo(id, name, TEnumTipoMagnitudes(magnitude), kind, command, show);
}

TEST_F(Registry, NumbersInOrderOfRegistration) {
  EXPECT_EQ(Registra("Shp:ALT", "ALT", 2), 10000);
  EXPECT_EQ(Registra("Shp:NAME", "NAME", 20), 10001);
  // The same id and name: the same number, the new magnitude.
  EXPECT_EQ(Registra("Shp:ALT", "ALT", 1), 10000);
  EXPECT_EQ(CamposRegistrados()->Busca(10000)->magnitude, 1);
  // The same id with another name is another field.
  EXPECT_EQ(Registra("Shp:ALT", "Altitude", 2), 10002);
  EXPECT_EQ(CamposRegistrados()->Numero(), 3);
  // A new run numbers from the start again.
  Campos_DeleteGlobals();
  EXPECT_EQ(CamposRegistrados(), nullptr);
  EXPECT_EQ(Registra("Shp:NAME", "NAME", 20), 10000);
}

TEST_F(Registry, ElementKindFromTheIdPrefix) {
  struct Case {
    const char* id;
    int kind;
  } cases[] = {
      {"TrkPnt:hr", 33}, {"Wpt:depth", 2}, {"Trk:effort", 0}, {":lead", 7}, {"Map:level", 7},
      {"plain", 7},      {"TrkPnt", 7},    {"trk:x", 7},
  };
  for (const Case& c : cases) {
    const TEnumCampo f = Registra(c.id, "n", 2, 7);
    EXPECT_EQ(CamposRegistrados()->Busca(f)->objectKind, c.kind) << c.id;
  }
}

TEST_F(Registry, LookUps) {
  const TEnumCampo a = Registra("Dev:battery", "Battery", 36, -1, 42, false);
  const TEnumCampo b = Registra("Dev:serial", "Serial", 20);
  EXPECT_EQ(BuscaCampoRegistrado("376"), 376);  // any number, registry not asked
  EXPECT_EQ(BuscaCampoRegistrado("10001"), b);
  EXPECT_EQ(BuscaCampoRegistrado("12abc"), 12);
  EXPECT_EQ(BuscaCampoRegistrado("Dev:serial"), b);
  EXPECT_EQ(BuscaCampoRegistrado("Dev:absent"), 0);
  EXPECT_EQ(BuscaCampoRegistrado(""), 0);
  EXPECT_STREQ(IDCampoRegistrado(a), "Dev:battery");
  EXPECT_EQ(IDCampoRegistrado(376), nullptr);
  EXPECT_FALSE(GetShowCampoReg(a));
  EXPECT_TRUE(GetShowCampoReg(b));
  EXPECT_TRUE(GetShowCampoReg(376));
  EXPECT_TRUE(GetShowCampoReg(10050));
  EXPECT_EQ(GetCommandCampoReg(a), 42);
  EXPECT_EQ(GetCommandCampoReg(b), -1);
  EXPECT_EQ(GetCommandCampoReg(376), -1);
  EXPECT_EQ(GetComandaCampoReg(a), -1);

  TCampos set;
  Registra("Wpt:one", "One", 2, 2);
  Registra("Trk:two", "Two", 2, 0);
  Registra("Wpt:three", "Three", 2, 2);
  CamposRegistrados()->Anyade_CamposR_tipo(set, 2);
  ASSERT_EQ(set.Numero(), 2);
  EXPECT_EQ(set[0].field, BuscaCampoRegistrado("Wpt:one"));
  EXPECT_EQ(set[1].field, BuscaCampoRegistrado("Wpt:three"));
}

// A name with language references is shown translated; registering it
// again by the same reference keeps one number, and a change of language
// translates it anew.
TEST_F(Registry, NamesWithLanguageReferences) {
  const TEnumCampo f = Registra("TrkPnt:hr", "{H358} (BLE)");
  const TCampoRegistrado* c = CamposRegistrados()->Busca(f);
  EXPECT_STREQ(c->name.c_str(), "Menu 358 (BLE)");
  EXPECT_STREQ(c->untranslatedName.c_str(), "{H358} (BLE)");
  EXPECT_EQ(Registra("TrkPnt:hr", "{H358} (BLE)"), f);
  EXPECT_EQ(CamposRegistrados()->Numero(), 1);
  // A plain name keeps no untranslated copy.
  EXPECT_TRUE(CamposRegistrados()->Busca(Registra("x", "Plain"))->untranslatedName.IsEmpty());

  IdiomaDefGPS.secMenu.Modifica_Linea(358, "Pulso");
  Campos_ReTranslate();
  EXPECT_STREQ(CamposRegistrados()->Busca(f)->name.c_str(), "Pulso (BLE)");
  IdiomaDefGPS.secMenu.Modifica_Linea(358, "Menu 358");
}

TEST_F(Registry, ClassesOfSensorFields) {
  struct Case {
    TEnumCampo field;
    bool ant, ble, depth;
  } cases[] = {
      {27, true, true, false},    {237, true, false, false},  {376, true, false, false}, {378, true, false, false},
      {379, false, false, false}, {381, true, false, false},  {396, true, false, false}, {397, true, false, false},
      {571, true, true, false},   {577, true, true, false},   {578, false, false, false}, {579, true, true, false},
      {583, true, true, false},   {584, false, false, false}, {650, true, false, false}, {652, true, false, false},
      {653, false, false, false}, {654, true, false, false},  {666, true, false, false}, {667, false, false, false},
      {385, false, false, true},  {387, false, false, true},  {388, false, false, false}, {384, false, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsCampoANT(c.field), c.ant) << c.field;
    EXPECT_EQ(IsCampoBLE(c.field), c.ble) << c.field;
    EXPECT_EQ(IsCampoProfundidad(c.field), c.depth) << c.field;
    EXPECT_TRUE(Es_Campo_Ok(c.field));
  }
}

TEST_F(Registry, EntryShowFlagCopyAndSubFields) {
  const TEnumCampo hidden = Registra("Dev:hidden", "Hidden", 2, -1, -1, false);
  EXPECT_EQ(TDatosCampo(hidden).show, 0);
  EXPECT_EQ(TDatosCampo(6).show, 1);

  TDatosCampo a(6);
  a.word1 = 1;
  a.word2 = 2;
  a.width = 80;
  a.group = 3;
  a.sortable = true;
  a.editable = true;
  a.show = 0;
  a.extraText = "extra";
  a.caption = "caption";
  a.number1 = 5;
  a.number2 = 6;
  a.text3 = "third";
  a.Anyade(12)->Anyade(13);
  TDatosCampo b(9);
  b.GetCampos() << 99;
  b.number1 = 7;
  b = a;
  EXPECT_EQ(b.field, 6);
  EXPECT_EQ(b.word1, 1u);
  EXPECT_EQ(b.word2, 2u);
  EXPECT_EQ(b.width, 80);
  EXPECT_EQ(b.group, 3);
  EXPECT_TRUE(b.sortable && b.editable);
  EXPECT_EQ(b.show, 0);
  EXPECT_STREQ(b.extraText.c_str(), "extra");
  EXPECT_STREQ(b.caption.c_str(), "caption");
  // Not copied.
  EXPECT_EQ(b.number1, 7);
  EXPECT_EQ(b.number2, -1);
  EXPECT_TRUE(b.text3.IsEmpty());
  // The sub-fields are the copy's own, deep.
  ASSERT_NE(b.SubCampos(), nullptr);
  ASSERT_EQ(b.SubCampos()->Numero(), 1);
  EXPECT_EQ((*b.SubCampos())[0].field, 12);
  ASSERT_NE((*b.SubCampos())[0].SubCampos(), nullptr);
  EXPECT_NE(b.SubCampos(), a.SubCampos());
  b.GetCampos() << 14;
  EXPECT_EQ(a.SubCampos()->Numero(), 1);
  // Assigning an entry without sub-fields frees the target's.
  b = TDatosCampo(3);
  EXPECT_EQ(b.SubCampos(), nullptr);
  b = b;
  EXPECT_EQ(b.field, 3);
}

TEST(FieldNumbers, LeadingNumber) {
  struct Case {
    const char* text;
    int32_t value;
  } cases[] = {
      {"376", 376},         {"12abc", 12},         {"-5", -5},          {"abc", 0},          {"", 0},
      {" 7", 0},            {"-", 0},              {"0x10", 0},         {"2147483647", 2147483647},
      {"99999999999999", 2147483647},              {"-99999999999999", -2147483647 - 1},
  };
  for (const Case& c : cases) EXPECT_EQ(Numero_Inicial(c.text), c.value) << c.text;
  EXPECT_EQ(Numero_Inicial(nullptr), 0);
}

}  // namespace registro_test

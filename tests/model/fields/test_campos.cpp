// Field sets: their operations and the text form kept in the settings.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "model/fields/campos.h"
#include "model/fields/registro.h"
#include "tests/model/fields/fields_fixture.h"

namespace campos_test {

using FieldSets = FieldsTest;

// (field, width, group) of every entry, in order.
using Entries = std::vector<std::tuple<int, int, int>>;

Entries Of(const TCampos& set) {
  Entries out;
  for (int i = 0; i < set.Numero(); ++i) out.emplace_back(set[i].field, set[i].width, set[i].group);
  return out;
}

std::vector<int> Fields(const TCampos& set) {
  std::vector<int> out;
  for (int i = 0; i < set.Numero(); ++i) out.push_back(set[i].field);
  return out;
}

std::string Text(const TCampos& set) {
  DString t;
  set >> t;
  return t.c_str();
}

TEST_F(FieldSets, ReadingTheTextForm) {
  struct Case {
    const char* text;
    Entries entries;
  } cases[] = {
      {"108,109:80,112", {{108, -1, -1}, {109, 80, -1}, {112, -1, -1}}},
      {"Speed:3,4;Alt:6", {{3, -1, 0}, {4, -1, 0}, {6, -1, 1}}},
      {"3,4;6", {}},                       // no group holds a colon
      {"x:;Alt:6", {{6, -1, 1}}},          // a group of two characters
      {"Spd:3;nothing;Alt:6", {{3, -1, 0}, {6, -1, 2}}},
      {"1,,2,", {{1, -1, -1}, {2, -1, -1}}},
      {"abc,5", {{0, -1, -1}, {5, -1, -1}}},
      {"-3,7,-1:90", {{7, -1, -1}}},       // negative: no field
      {";;12", {{12, -1, -1}}},            // one group once empty pieces go
      {"12:0,13::40", {{12, 0, -1}, {13, 40, -1}}},
      {"\"a,b\":7", {{0, 7, -1}}},         // quotes keep the comma
      {"", {}},
  };
  for (const Case& c : cases) {
    TCampos set;
    set << c.text;
    EXPECT_EQ(Of(set), c.entries) << c.text;
  }
  TCampos set;
  set << static_cast<const char*>(nullptr);
  EXPECT_EQ(set.Numero(), 0);
}

TEST_F(FieldSets, WritingTheTextForm) {
  TCampos set;
  set.Anyade(12)->width = 0;
  set.Anyade(13)->width = 80;
  set.Anyade(14);
  set.Anyade(15)->GetCampos() << 16;  // sub-fields are not written
  DString t("head:");
  set >> t;
  EXPECT_STREQ(t.c_str(), "head:12,13:80,14,15,");
  // What is written reads back the same (fields and widths above 0).
  TCampos back;
  back << Text(set).c_str();
  EXPECT_EQ(Fields(back), std::vector<int>({12, 13, 14, 15}));
  EXPECT_EQ(back[1].width, 80);
}

// Fields registered at run time travel with the id and name that register
// them again, since their numbers change from run to run.
TEST_F(FieldSets, RegisteredFieldsSurviveARoundTrip) {
  const TEnumCampo alt = RegistraCampo("Wpt:alt", "Altitude", TEnumTipoMagnitudes(2), -1, -1, true);
  const TEnumCampo hr = RegistraCampo("TrkPnt:hr", "{H358}", TEnumTipoMagnitudes(43), -1, -1, true);
  const TEnumCampo cmd = RegistraCampo("CampoCommand:42", "Zoom", TEnumTipoMagnitudes(26), -1, 42, true);
  // Forms the text cannot carry: left out rather than read back wrong.
  const TEnumCampo comma = RegistraCampo("Shp:a", "A, B", TEnumTipoMagnitudes(20), -1, -1, true);
  const TEnumCampo dot = RegistraCampo("Shp:v1.2", "V", TEnumTipoMagnitudes(20), -1, -1, true);
  const TEnumCampo colon = RegistraCampo("Shp:t", "Time: UTC", TEnumTipoMagnitudes(10), -1, -1, true);
  TCampos set;
  set << 3 << alt << comma << hr << dot << colon << cmd;
  set[1].width = 90;
  set << 10077;  // registered in no run: nothing to write
  const std::string text = Text(set);
  EXPECT_EQ(text, "3,10000:90:Wpt.alt:Altitude:2:2,10001:-1:TrkPnt.hr:{H358}:43:33,10002:-1:CampoCommand.42:Zoom:26:-1,");

  // The next run registers in another order.
  Campos_DeleteGlobals();
  RegistraCampo("Other:first", "First", TEnumTipoMagnitudes(0), -1, -1, true);
  const TEnumCampo hrNow = RegistraCampo("TrkPnt:hr", "{H358}", TEnumTipoMagnitudes(43), -1, -1, true);
  TCampos back;
  back << text.c_str();
  ASSERT_EQ(back.Numero(), 4);
  EXPECT_EQ(back[0].field, 3);
  const TCampoRegistrado* a = CamposRegistrados()->Busca(back[1].field);
  ASSERT_NE(a, nullptr);
  EXPECT_STREQ(a->id.c_str(), "Wpt:alt");
  EXPECT_STREQ(a->name.c_str(), "Altitude");
  EXPECT_EQ(a->magnitude, 2);
  EXPECT_EQ(a->objectKind, 2);
  EXPECT_EQ(back[1].width, 90);
  EXPECT_EQ(back[2].field, hrNow);  // found again by its untranslated name
  EXPECT_STREQ(CamposRegistrados()->Busca(back[3].field)->id.c_str(), "CampoCommand:42");
  EXPECT_EQ(CamposRegistrados()->Numero(), 4);
  // Written again, the same text but for the numbers.
  EXPECT_EQ(Text(back), "3,10002:90:Wpt.alt:Altitude:2:2,10001:-1:TrkPnt.hr:{H358}:43:33,10003:-1:CampoCommand.42:Zoom:26:-1,");
}

TEST_F(FieldSets, FindRemoveAndCopy) {
  TCampos set;
  set << 5 << 6 << 5 << 7;
  EXPECT_EQ(set.Busca(5), 0);
  EXPECT_EQ(set.Busca(8), -1);
  set.Elimina(5);
  EXPECT_EQ(Fields(set), std::vector<int>({6, 5, 7}));
  set.Elimina(8);
  EXPECT_EQ(set.Numero(), 3);
  EXPECT_TRUE(set.Swap(0, 2));
  EXPECT_EQ(Fields(set), std::vector<int>({7, 5, 6}));
  set.Anyade(9, "Nine", 1);
  EXPECT_EQ(Fields(set), std::vector<int>({7, 9, 5, 6}));
  EXPECT_STREQ(set[1].caption.c_str(), "Nine");

  // Depth first: an entry before its sub-fields, which come before the
  // next entry.
  set[0].GetCampos() << 20;
  set[0].GetCampos()[0].GetCampos() << 21;
  set[1].GetCampos() << 21;
  EXPECT_EQ(set.BuscaDatoCampo(21), &set[0].GetCampos()[0].GetCampos()[0]);
  EXPECT_EQ(set.BuscaDatoCampo(6), &set[3]);
  EXPECT_EQ(set.BuscaDatoCampo(99), nullptr);
  EXPECT_EQ(set.BuscaSubM(9), &set[1].GetCampos());
  EXPECT_EQ(set.BuscaSubM(20), nullptr);  // only the top level

  TCampos copy;
  copy << 1;
  copy = set;
  EXPECT_EQ(Fields(copy), Fields(set));
  copy[0].GetCampos() << 30;
  EXPECT_EQ(set[0].GetCampos().Numero(), 1);

  TCampos more;
  more << 5 << 40 << 40 << 41;
  copy.AnyadeNoReps(more);
  EXPECT_EQ(Fields(copy), std::vector<int>({7, 9, 5, 6, 40, 41}));

  const TEnumCampo list[] = {1, 2, -1, 3};
  TCampos filled;
  filled.Rellenate(list, 4);
  EXPECT_EQ(Fields(filled), std::vector<int>({1, 2}));
  filled.Rellenate(list, 1);
  EXPECT_EQ(Fields(filled), std::vector<int>({1, 2, 1}));
}

TEST_F(FieldSets, SortByGroupThenName) {
  TCampos set;
  // Names: 376 "Menu 358", 3 "Opciones 42", 6 "VeduzIZU 20", 14 "Menu 1133",
  // 2 "Vuelos 26 (UTC)".
  const std::pair<int, int> entries[] = {{376, 1}, {3, 0}, {6, 0}, {14, 1}, {2, 0}};
  for (const auto& e : entries) set.Anyade(e.first)->group = e.second;
  set.ReordenaAlpha(-1, -1, false);
  EXPECT_EQ(Fields(set), std::vector<int>({3, 6, 2, 14, 376}));
  // A part of the set alone.
  TCampos part;
  part << 6 << 3 << 376 << 14;
  part.ReordenaAlpha(1, 3, false);
  EXPECT_EQ(Fields(part), std::vector<int>({6, 14, 376, 3}));
}

TEST_F(FieldSets, FlattenOneLevel) {
  TCampos set;
  set << 1 << 4;  // A with B and C below, D
  set[0].GetCampos() << 2 << 3;
  set[0].GetCampos()[1].GetCampos() << 5;  // below C: stays below it
  set.Cancela_Forma_Arbol();
  EXPECT_EQ(Fields(set), std::vector<int>({1, 2, 3, 4}));
  EXPECT_EQ(set[0].GetCampos().Numero(), 0);
  ASSERT_NE(set[2].SubCampos(), nullptr);
  EXPECT_EQ((*set[2].SubCampos())[0].field, 5);
}

TEST_F(FieldSets, CommandFields) {
  TCampos set;
  TDatosCampo* nameless = set.Anyade_Comanda(17, true);
  EXPECT_TRUE(CamposRegistrados()->Busca(nameless->field)->name.IsEmpty());
  Set_NomComanda([](int32_t command, DString& name) {
    name = "Command ";
    name << command;
  });
  TDatosCampo* e = set.Anyade_Comanda(42, false);
  Set_NomComanda(nullptr);
  const TCampoRegistrado* c = CamposRegistrados()->Busca(e->field);
  ASSERT_NE(c, nullptr);
  EXPECT_STREQ(c->id.c_str(), "CampoCommand:42");
  EXPECT_STREQ(c->name.c_str(), "Command 42");
  EXPECT_EQ(c->magnitude, 26);
  EXPECT_EQ(c->command, 42);
  EXPECT_EQ(c->objectKind, -1);
  EXPECT_EQ(e->show, 0);
  EXPECT_EQ(set.Numero(), 2);
}

TEST_F(FieldSets, GroupNamesOfTheMovingMapList) {
  Config->Fields_List_RivezoRud = "{H5} data:3,4;Alt:6;ab";
  struct Case {
    int group;
    const char* name;
  } cases[] = {{0, "Menu 5 data"}, {1, "Alt"}, {2, ""}, {3, "(unchanged)"}, {-1, "(unchanged)"}};
  for (const Case& c : cases) {
    DString t("(unchanged)");
    TDatosCampo::GetDescripcionGrupo(c.group, t);
    EXPECT_STREQ(t.c_str(), c.name) << c.group;
  }
  // The prototype group is a group of its own even after a list whose last
  // group has no ";".
  Set_Modo_Prototipo(true);
  DString t;
  TDatosCampo::GetDescripcionGrupo(3, t);
  EXPECT_STREQ(t.c_str(), "PROTO");
  TDatosCampo::GetDescripcionGrupo(2, t);
  EXPECT_STREQ(t.c_str(), "");
}

}  // namespace campos_test

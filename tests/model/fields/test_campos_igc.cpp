// IGC extension codes and the L record that declares registered fields.
#include <gtest/gtest.h>

#include <string>

#include "model/fields/atributos.h"
#include "model/fields/campos_igc.h"
#include "model/fields/registro.h"
#include "tests/model/fields/fields_fixture.h"

namespace campos_igc_test {

using IgcCodes = FieldsTest;

TEST_F(IgcCodes, CodesReadToFieldsAndFieldsWriteOneCode) {
  struct Case {
    const char* code;
    int field;
  } read[] = {{"VAR", 10}, {"IAS", 4},  {"TAS", 4},   {"HDM", 16}, {"HDT", 16}, {"GSP", 3},
              {"SIV", 13}, {"SIU", 13}, {"WDI", 9},   {"WVE", 8},  {"TMP", 74}, {"ACX", 50},
              {"ACY", 51}, {"ACZ", 52}, {"PUL", 376}, {"DST", 14}, {"RPM", 377},
              // Whole text, case-sensitive.
              {"tas", -1}, {"TA", -1},  {"TASX", -1}, {"", -1},    {"XXX", -1}};
  for (const Case& c : read) EXPECT_EQ(Busca_Campo_IGC3(c.code), c.field) << c.code;
  EXPECT_EQ(Busca_Campo_IGC3(nullptr), -1);

  struct Write {
    int field;
    const char* code;
  } write[] = {{4, "IAS"}, {13, "SIU"}, {16, "HDT"}, {10, "VAR"}, {377, "RPM"}, {6, "XXX"}, {0, "XXX"}};
  for (const Write& w : write) {
    DString code("old");
    Set_Campo_IGC3(w.field, code);
    EXPECT_STREQ(code.c_str(), w.code) << w.field;
    // Every written code reads back to its field.
    if (std::string(w.code) != "XXX") {
      EXPECT_EQ(Busca_Campo_IGC3(code), w.field);
    }
  }
}

TEST_F(IgcCodes, FieldRecordOfABuiltInFieldHasNoIdText) {
  DString text("left over");
  Guarda_LXVL_FIELD_Campo(10, text);
  const std::string want = "LXVL FIELD:," + Name(10) + "," + std::to_string(int(Magnitud_Campo(10)));
  EXPECT_EQ(std::string(text.c_str()), want);
  // Two pieces only: a built-in field is not declared back.
  EXPECT_EQ(Lee_LXVL_FIELD_Campo(text), 0);
}

TEST_F(IgcCodes, RegisteredFieldSurvivesTheRecordEvenWithCommasInItsName) {
  struct Case {
    const char* id;
    const char* name;
    int magnitude;
    const char* idBack;
    const char* nameBack;
  } cases[] = {
      {"TrkPnt:o2", "Oxygen", 36, "TrkPnt:o2", "Oxygen"},
      {"TrkPnt:temp", "Temp, water", 5, "TrkPnt:temp", "Temp  water"},
      {"odd,id", "A,B,C", 3, "odd id", "A B C"},
  };
  for (const Case& c : cases) {
    const TEnumCampo f = RegistraCampo(c.id, c.name, TEnumTipoMagnitudes(c.magnitude), -1, -1, true);
    DString text;
    Guarda_LXVL_FIELD_Campo(f, text);
    const TEnumCampo back = Lee_LXVL_FIELD_Campo(text);
    ASSERT_GT(back, 0) << text.c_str();
    EXPECT_STREQ(IDCampoRegistrado(back), c.idBack);
    EXPECT_EQ(Name(back), c.nameBack);
    EXPECT_EQ(int(Magnitud_Campo(back)), c.magnitude) << text.c_str();
    // A record the writer made unchanged comes back as the same field.
    if (std::string(c.id) == c.idBack && std::string(c.name) == c.nameBack) {
      EXPECT_EQ(back, f);
    }
  }
}

TEST_F(IgcCodes, ReadingForeignRecords) {
  struct Case {
    const char* text;
    const char* id;  // null: nothing registered
    const char* name;
    int magnitude;
  } cases[] = {
      {"LXVL FIELD:eng,Engine,12", "eng", "Engine", 12},
      {"xxxxxxxxxxxeng,Engine,12", "eng", "Engine", 12},     // the key is not checked
      {"LXVL FIELD:,,eng,,Engine,,7,", "eng", "Engine", 7},  // empty pieces skipped
      {"LXVL FIELD:eng,Engine,7,extra,9", "eng", "Engine", 7},
      {"LXVL FIELD:eng,Engine,12kg", "eng", "Engine", 12},
      // A comma in a foreign name: its second half is the magnitude.
      {"LXVL FIELD:air,Air, temp,5", "air", "Air", 0},
      {"LXVL FIELD:air,Air,3 temp,5", "air", "Air", 3},
      {"LXVL FIELD:eng,Engine", nullptr, nullptr, 0},
      {"LXVL FIELD:", nullptr, nullptr, 0},
      {"LXVL", nullptr, nullptr, 0},
      {"", nullptr, nullptr, 0},
  };
  for (const Case& c : cases) {
    const TEnumCampo f = Lee_LXVL_FIELD_Campo(c.text);
    if (!c.id) {
      EXPECT_EQ(f, 0) << c.text;
      continue;
    }
    ASSERT_GE(f, CAMPO_PRIMER_REGISTRADO) << c.text;
    EXPECT_STREQ(IDCampoRegistrado(f), c.id) << c.text;
    EXPECT_EQ(Name(f), c.name) << c.text;
    EXPECT_EQ(int(Magnitud_Campo(f)), c.magnitude) << c.text;
  }
  EXPECT_EQ(Lee_LXVL_FIELD_Campo(nullptr), 0);
  // The same declaration read twice in one run is one field.
  EXPECT_EQ(Lee_LXVL_FIELD_Campo("LXVL FIELD:eng,Engine,12"), Lee_LXVL_FIELD_Campo("LXVL FIELD:eng,Engine,12"));
}

}  // namespace campos_igc_test

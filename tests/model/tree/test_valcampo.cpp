// TValCampo: construction and copying, readers, merging for a multiple
// selection, sorting, and the way back to internal units.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "model/tree/valcampo.h"
#include "tests/model/tree/campos_fixture.h"

namespace {

TEST(ValCampo, AComboItemKeepsKindZero) {
  TValCampo v(12.5, "caption", nullptr);
  EXPECT_EQ(v.kind, TValCampo::kNoSet);
  EXPECT_EQ(v.number, 12.5);
  EXPECT_EQ(Txt(v.text), "caption");
  EXPECT_TRUE(v.valid);
  EXPECT_EQ(v.textColor.valor, TColorIG::kNull);
}

TEST(ValCampo, SettersSetContentAndKind) {
  TValCampo v;
  v.SetInteger(7);
  EXPECT_EQ(v.AsDouble(), 7.0);
  EXPECT_EQ(v.kind, TValCampo::kInteger);
  v.SetDouble(2.6);
  EXPECT_EQ(v.kind, TValCampo::kNumber);
  EXPECT_EQ(v.AsInteger(), 3);  // to the nearest
  v.SetString("t");
  EXPECT_EQ(v.kind, TValCampo::kText);
  EXPECT_EQ(v.number, 2.6);
  int x = 0;
  v.SetPtr(&x);
  EXPECT_EQ(v.kind, TValCampo::kPointer);
  EXPECT_EQ(v.pointer, &x);
}

TEST(ValCampo, AsStringWritesANumberOnlyWhenThereIsNoText) {
  struct Row {
    double number;
    const char* text;
    const char* expected;
  } rows[] = {
      {3.14159, "", "3.1"},
      {0.0, "", ""},
      {-2.0, "", "-2.0"},
      {5.0, "five", "five"},
      {std::numeric_limits<double>::quiet_NaN(), "", "nan"},  // "not 0"
  };
  for (const Row& r : rows) {
    TValCampo v;
    v.number = r.number;
    v.text = r.text;
    EXPECT_EQ(Txt(v.AsString()), r.expected) << r.number;
  }
}

// Property rows and list values travel by assignment; the file path and the
// icon's part are the target's own.
TEST(ValCampo, CopiesLeaveFileAndIconRectBehind) {
  TValCampo a;
  a.file = "/a/file.gpx";
  a.iconRect = TRectIG(1, 2, 3, 4);
  a.SetString("value");
  a.number = 4;
  a.unit = 11;
  a.valid = false;
  a.extraText3 = "x3";
  a.changeFlags = 0x4000;
  a.textColor = TColorIG(0x123456u);

  TValCampo b;
  b.file = "/b/own.gpx";
  b.iconRect = TRectIG(5, 6, 7, 8);
  b = a;
  EXPECT_EQ(Txt(b.file), "/b/own.gpx");
  EXPECT_EQ(b.iconRect, TRectIG(5, 6, 7, 8));
  EXPECT_EQ(Txt(b.text), "value");
  EXPECT_EQ(b.kind, TValCampo::kText);
  EXPECT_EQ(b.unit, 11);
  EXPECT_FALSE(b.valid);
  EXPECT_EQ(Txt(b.extraText3), "x3");
  EXPECT_EQ(b.changeFlags, 0x4000);
  EXPECT_EQ(b.textColor.valor, 0x123456u);

  TValCampo c(a);
  EXPECT_TRUE(c.file.IsEmpty());
  EXPECT_EQ(Txt(c.text), "value");
}

TEST(ValCampo, Init0KeepsFileAndExtraTexts) {
  TValCampo v;
  v.file = "/f";
  v.extraText1 = "1";
  v.extraFlag = true;
  v.SetString("t");
  v.valid = false;
  v.Init0();
  EXPECT_EQ(Txt(v.file), "/f");
  EXPECT_EQ(Txt(v.extraText1), "1");
  EXPECT_FALSE(v.extraFlag);
  EXPECT_TRUE(v.text.IsEmpty());
  EXPECT_EQ(v.kind, TValCampo::kNoSet);
  EXPECT_TRUE(v.valid);
}

TEST(ValCampo, MergingKeepsOnlyWhatAllSelectedElementsShare) {
  struct Row {
    const char* what;
    int kind;
    double accNumber, otherNumber;
    const char *accText, *otherText;
    bool stillEqual;
    const char* textAfter;
  } rows[] = {
      {"numbers within a millionth", TValCampo::kNumber, 1.0, 1.0000005, "1.0", "1.0", true, "1.0"},
      {"numbers further apart", TValCampo::kNumber, 1.0, 1.00001, "1.0", "1.0", false, ""},
      {"integers equal when rounded", TValCampo::kInteger, 7.2, 6.8, "7", "7", true, "7"},
      {"integers differing", TValCampo::kInteger, 7.0, 8.0, "7", "8", false, "7"},
      {"named items", TValCampo::kNamedItem, 0, 0, "flag", "pin", false, ""},
      {"texts never differ", TValCampo::kText, 1, 2, "a", "b", true, "a"},
      {"pointers never differ", TValCampo::kPointer, 1, 2, "a", "b", true, "a"},
      {"unset kinds never differ", TValCampo::kNoSet, 1, 2, "a", "b", true, "a"},
  };
  for (const Row& r : rows) {
    TValCampo acc, other;
    acc.kind = other.kind = r.kind;
    acc.number = r.accNumber;
    other.number = r.otherNumber;
    acc.text = r.accText;
    other.text = r.otherText;
    int img = 0;
    acc.icon = reinterpret_cast<TDibIG*>(&img);
    EXPECT_EQ(Fusiona_ValCampos(acc, other), r.stillEqual) << r.what;
    EXPECT_EQ(acc.valid, r.stillEqual) << r.what;
    EXPECT_EQ(Txt(acc.text), r.textAfter) << r.what;
    EXPECT_EQ(acc.icon == nullptr, r.kind == TValCampo::kNamedItem && !r.stillEqual) << r.what;
  }
}

TEST(ValCampo, AMergeThatFailedStaysFailed) {
  TValCampo acc, other;
  acc.SetDouble(1);
  other.SetDouble(2);
  EXPECT_FALSE(Fusiona_ValCampos(acc, other));
  acc.text = "kept";
  other.number = 1;
  EXPECT_FALSE(Fusiona_ValCampos(acc, other));
  EXPECT_EQ(Txt(acc.text), "kept");
}

// A selection sort: equal texts need not keep their order.
TEST(ValCampo, SortingByText) {
  struct Row {
    std::vector<std::string> texts;
    std::vector<int> order;  // the original positions, sorted
  } rows[] = {
      {{"b", "a", "b", "c"}, {1, 0, 2, 3}},
      {{"b", "b", "a"}, {2, 1, 0}},
      {{}, {}},
      {{"z"}, {0}},
  };
  for (const Row& r : rows) {
    VectorP<TValCampo> list(4, 4, true);
    for (size_t i = 0; i < r.texts.size(); ++i) list.Anyade(new TValCampo(double(i), r.texts[i].c_str(), nullptr), -1);
    TValCampo::OrdenaValCampo(list);
    std::vector<int> got;
    for (int i = 0; i < list.Numero(); ++i) got.push_back(int(list[i].number));
    EXPECT_EQ(got, r.order);
  }
}

class ValCampoUnidades : public CamposTest {};

// The property editor hands a value back in the user's unit of the field's
// magnitude, whatever its unit says.
TEST_F(ValCampoUnidades, BackToInternalUnitsFromTheUsersUnit) {
  UnidadUsuario(8, 11);  // lengths in kilometres
  struct Row {
    int unit;
    double number, expected;
  } rows[] = {
      {10, 1.5, 1.5},     // already metres
      {0, 1.5, 1500},     // no unit: the user's
      {14, 1.5, 1500},    // feet says the value, yet it is taken as kilometres
      {-1, 2.0, 2000},
  };
  for (const Row& r : rows) {
    TValCampo v;
    v.number = r.number;
    v.unit = r.unit;
    v.Cambia_Unidades_SI(713);
    EXPECT_DOUBLE_EQ(v.number, r.expected) << r.unit;
    EXPECT_EQ(v.unit, 10) << r.unit;
  }
}

}  // namespace

// The built-in field sets of the views: which empty the set and which
// append, what the edition, prototype mode and the settings change, and the
// moving-map panel's choice between the user's list and the built-in ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "model/fields/campos.h"
#include "model/fields/campos_vistas.h"
#include "model/fields/registro.h"
#include "tests/model/fields/fields_fixture.h"

namespace campos_vistas_test {

using ViewSets = FieldsTest;

std::vector<int> Fields(const TCampos& set) {
  std::vector<int> out;
  for (int i = 0; i < set.Numero(); ++i) out.push_back(set[i].field);
  return out;
}

bool Has(const TCampos& set, int field) { return set.Busca(field) >= 0; }

constexpr int kSentinel = 9999;

TEST_F(ViewSets, SomeSetsEmptyTheSetFirstOthersAppend) {
  struct Case {
    const char* name;
    void (*fill)(TCampos&);
    bool appends;
  } cases[] = {
      {"RivezoRud", [](TCampos& c) { Set_Campos_Disponibles_RivezoRud(c, 3); }, false},
      {"Lista_RivezoRud", Set_Campos_Disponibles_Lista_RivezoRud, false},
      {"Barra", Set_Campos_Disponibles_Barra, false},
      {"ListaPuntosTrack", [](TCampos& c) { Set_Campos_Disponibles_ListaPuntosTrack(c, false, false); }, true},
      {"HintPuntTracks", Set_Campos_Disponibles_HintPuntTracks, true},
      {"Hint_Mapas", Set_Campos_Disponibles_Hint_Mapas, true},
      {"Tramos Syla", Set_Campos_Disponibles_Lista_Tramos_Syla, true},
      {"Tramos Syla default", Set_Campos_Default_Lista_Tramos_Syla, true},
      {"Tramos Terv default", Set_Campos_Default_Lista_Tramos_Terv, true},
      {"Tramos Terv", Set_Campos_Disponibles_Lista_Tramos_Terv, true},
      {"Grafica", Set_Campos_Disponibles_Grafica, false},
      {"GraficaX", Set_Campos_Disponibles_GraficaX, false},
      {"Colorv", Set_Campos_Disponibles_Colorv, true},
      {"Libro total", Set_Campos_Libro_Vuelo_Total, false},
      {"Libro defecto", Set_Campos_Libro_Vuelo_Defecto, false},
      {"ListaTracks", Set_Campos_ListaTracks, false},
      {"ListaWP kept", [](TCampos& c) { Set_Campos_ListaWP(c, false, false); }, true},
      {"ListaWP emptied", [](TCampos& c) { Set_Campos_ListaWP(c, true, true); }, false},
      {"ListaWP_Ruta kept", [](TCampos& c) { Set_Campos_ListaWP_Ruta(c, true, false); }, true},
      {"ListaWP_Ruta emptied", [](TCampos& c) { Set_Campos_ListaWP_Ruta(c, false, true); }, false},
      {"ListaMapas", Set_Campos_ListaMapas, false},
  };
  for (const Case& c : cases) {
    TCampos set;
    set << kSentinel;
    c.fill(set);
    ASSERT_GT(set.Numero(), 1) << c.name;
    EXPECT_EQ(set[0].field == kSentinel, c.appends) << c.name;
    EXPECT_EQ(set.Busca(kSentinel) >= 0, c.appends) << c.name;
  }
}

TEST_F(ViewSets, ShortListsAndHintsAppendExactly) {
  TCampos wp;
  wp << kSentinel;
  Set_Campos_ListaWP(wp, true, false);
  EXPECT_EQ(Fields(wp), std::vector<int>({kSentinel, 703, 701, 702, 705, 707}));

  TCampos route;
  Set_Campos_ListaWP_Ruta(route, true, true);
  EXPECT_EQ(Fields(route), std::vector<int>({1304, 703, 701, 1301, 1302, 1303}));
  // The long route list ends with the whole long waypoint list.
  TCampos longRoute, longWp;
  Set_Campos_ListaWP_Ruta(longRoute, false, true);
  Set_Campos_ListaWP(longWp, false, true);
  const std::vector<int> r = Fields(longRoute), w = Fields(longWp);
  EXPECT_EQ(std::vector<int>(r.begin(), r.begin() + 4), std::vector<int>({1304, 1301, 1302, 1303}));
  EXPECT_EQ(std::vector<int>(r.begin() + 4, r.end()), w);

  TCampos hint;
  Set_Campos_Disponibles_HintPuntTracks(hint);
  const std::vector<int> h = Fields(hint);
  EXPECT_EQ(std::vector<int>(h.begin(), h.begin() + 4), std::vector<int>({100, 101, 15, 24}));
  EXPECT_EQ(std::vector<int>(h.end() - 2, h.end()), std::vector<int>({217, 78}));
  EXPECT_TRUE(Has(hint, 43));  // the hint uses the list with air fields

  TCampos terv;
  Set_Campos_Disponibles_Lista_Tramos_Terv(terv);
  EXPECT_EQ(Fields(terv), std::vector<int>({2700, 230, 112, 14, 124, 127, 223, 108, 60, 376, 377, 113, 186}));
}

TEST_F(ViewSets, EditionAndPrototypeModeChooseFields) {
  struct Case {
    const char* name;
    int edition;
    bool proto;
    void (*fill)(TCampos&);
    std::vector<int> present, absent;
  } cases[] = {
      {"bar Syla", 0, false, Set_Campos_Disponibles_Barra, {8, 9, 31}, {60, 27, 610}},
      {"bar Terv", 1, false, Set_Campos_Disponibles_Barra, {60, 27}, {8, 9, 31, 610}},
      {"bar Nerra", 4, false, Set_Campos_Disponibles_Barra, {60}, {8, 27, 31}},
      {"bar prototype", 1, true, Set_Campos_Disponibles_Barra, {610, 1704}, {}},
      {"graph Syla", 0, false, Set_Campos_Disponibles_Grafica, {9, 8, 31}, {60}},
      {"graph Terv", 1, false, Set_Campos_Disponibles_Grafica, {60, 27}, {9, 8, 31}},
      {"colour Syla", 0, false, Set_Campos_Disponibles_Colorv, {4, 12, 36, 8, 9, 31, 32, 33}, {60, 27, 38}},
      {"colour Terv", 1, false, Set_Campos_Disponibles_Colorv, {60}, {4, 31, 27, 38}},
      {"colour Nerra", 4, false, Set_Campos_Disponibles_Colorv, {6, 3, 10}, {60, 4}},
      {"colour Nerra prototype", 4, true, Set_Campos_Disponibles_Colorv, {60, 27, 38}, {4}},
      {"track points Terv", 1, false, [](TCampos& c) { Set_Campos_Disponibles_ListaPuntosTrack(c, true, true); },
       {60, 343, 717}, {43, 44, 8, 38}},
      {"track points Syla prototype", 0, true,
       [](TCampos& c) { Set_Campos_Disponibles_ListaPuntosTrack(c, false, false); }, {43, 44, 8, 33, 38, 11, 2725},
       {60, 343}},
      {"logbook Syla", 0, false, Set_Campos_Libro_Vuelo_Defecto, {130, 122, 125}, {112, 124}},
      {"logbook Terv", 1, false, Set_Campos_Libro_Vuelo_Defecto, {112, 124, 127}, {130, 122}},
      {"logbook total prototype", 1, true, Set_Campos_Libro_Vuelo_Total, {153, 148, 161}, {}},
      {"waypoints prototype", 1, true, [](TCampos& c) { Set_Campos_ListaWP(c, false, true); }, {706, 1401}, {}},
      {"route Syla", 0, false, [](TCampos& c) { Set_Campos_ListaWP_Ruta(c, true, true); }, {1307}, {}},
      {"route Terv", 1, false, [](TCampos& c) { Set_Campos_ListaWP_Ruta(c, true, true); }, {}, {1307}},
  };
  for (const Case& c : cases) {
    config_->ProgrammType = c.edition;
    Set_Modo_Prototipo(c.proto);
    TCampos set;
    c.fill(set);
    for (int f : c.present) EXPECT_TRUE(Has(set, f)) << c.name << ": " << f;
    for (int f : c.absent) EXPECT_FALSE(Has(set, f)) << c.name << ": " << f;
  }
}

TEST_F(ViewSets, RegisteredFieldsJoinTheListsOfTheirKind) {
  const TEnumCampo point = RegistraCampo("TrkPnt:power2", "Power 2", TEnumTipoMagnitudes(0), -1, -1, true);
  const TEnumCampo wpt = RegistraCampo("Wpt:depth", "Depth", TEnumTipoMagnitudes(0), -1, -1, true);
  const TEnumCampo moving = RegistraCampo("boat", "Boat", TEnumTipoMagnitudes(0), 12, -1, true);
  struct Case {
    const char* name;
    void (*fill)(TCampos&);
    std::vector<int> present, absent;
  } cases[] = {
      {"graph", Set_Campos_Disponibles_Grafica, {point}, {wpt, moving}},
      {"graph X", Set_Campos_Disponibles_GraficaX, {}, {point}},
      {"colour", Set_Campos_Disponibles_Colorv, {point}, {wpt}},
      {"waypoints long", [](TCampos& c) { Set_Campos_ListaWP(c, false, true); }, {wpt}, {point}},
      {"waypoints short", [](TCampos& c) { Set_Campos_ListaWP(c, true, true); }, {}, {wpt}},
      {"panel extended", [](TCampos& c) { Set_Campos_Disponibles_RivezoRud(c, 2); }, {moving}, {point}},
      {"panel basic", [](TCampos& c) { Set_Campos_Disponibles_RivezoRud(c, 1); }, {}, {moving}},
  };
  for (const Case& c : cases) {
    TCampos set;
    c.fill(set);
    for (int f : c.present) EXPECT_TRUE(Has(set, f)) << c.name << ": " << f;
    for (int f : c.absent) EXPECT_FALSE(Has(set, f)) << c.name << ": " << f;
  }
}

// The panel's order: by group, then by long name byte by byte.
void ExpectSortedByName(const TCampos& set) {
  for (int i = 1; i < set.Numero(); ++i) {
    EXPECT_LE(set[i - 1].group, set[i].group);
    if (set[i - 1].group == set[i].group) {
      EXPECT_LE(Name(set[i - 1].field), Name(set[i].field)) << i;
    }
  }
}

TEST_F(ViewSets, PanelWithoutUserListTakesTheBuiltInListsOfItsKinds) {
  TCampos basic;
  Set_Campos_Disponibles_RivezoRud(basic, 1);
  const std::vector<int> twenty = {21,  41,  337, 338, 47, 300, 301, 304, 305, 64,
                                   65,  59,  86,  549, 366, 313, 66, 339, 373, 395};
  std::vector<int> got = Fields(basic);
  ExpectSortedByName(basic);
  std::sort(got.begin(), got.end());
  std::vector<int> want = twenty;
  std::sort(want.begin(), want.end());
  EXPECT_EQ(got, want);

  TCampos none;
  Set_Campos_Disponibles_RivezoRud(none, 0);
  EXPECT_EQ(none.Numero(), 0);

  // 74 is in the extended list and always taken out; the POI kinds add
  // their distance fields; the GPRS mode 8192 drops three fields.
  config_->DistToNext_Poi_Types.Anyade("fuel");
  config_->DistToNext_Poi_Types.Anyade("water");
  TCampos extended;
  Set_Campos_Disponibles_RivezoRud(extended, 2);
  EXPECT_FALSE(Has(extended, 74));
  EXPECT_FALSE(Has(extended, 21));  // bit 0's
  for (int f : {302, 17, 39, 25, 367, 368}) EXPECT_TRUE(Has(extended, f)) << f;
  EXPECT_FALSE(Has(extended, 369));
  ExpectSortedByName(extended);

  DString v;
  ASSERT_TRUE(config_->GetValorStr("GPRS", "GPRS_parameter", v, "0"));
  ASSERT_TRUE(config_->SetValorStr("GPRS", "GPRS_parameter", "8192", false));
  Set_Campos_Disponibles_RivezoRud(extended, 2);
  for (int f : {17, 39, 25}) EXPECT_FALSE(Has(extended, f)) << f;
  EXPECT_TRUE(Has(extended, 302));
}

TEST_F(ViewSets, PanelWithUserListIgnoresItsKindsAndDropsWhatItCannotShow) {
  config_->Fields_List_RivezoRud = "21,650,651,74,74,1000,522";
  struct Case {
    bool ant;
    std::vector<int> fields;
  } cases[] = {
      {false, {21, 1000}},
      {true, {21, 650, 651, 1000}},  // sensor fields stay with ANT+ in use
  };
  for (const Case& c : cases) {
    config_->IsANTPlus = c.ant;
    for (int kinds : {0, 1, 2, 3}) {
      TCampos set;
      Set_Campos_Disponibles_RivezoRud(set, kinds);
      std::vector<int> got = Fields(set);
      std::sort(got.begin(), got.end());
      EXPECT_EQ(got, c.fields) << "kinds " << kinds << " ANT+ " << c.ant;
    }
  }
  // In prototype mode the prototype group joins the user's list as a group
  // of its own (its unshowable fields still go).
  config_->Fields_List_RivezoRud = "Mine:21,650,1000;";
  config_->IsANTPlus = false;
  Set_Modo_Prototipo(true);
  TCampos set;
  Set_Campos_Disponibles_RivezoRud(set, 0);
  for (int f : {21, 1000, 89, 3441}) EXPECT_TRUE(Has(set, f)) << f;
  for (int f : {522, 523, 74}) EXPECT_FALSE(Has(set, f)) << f;
  ExpectSortedByName(set);
}

TEST_F(ViewSets, PrototypeModeAloneMakesThePanelListNonEmpty) {
  Set_Modo_Prototipo(true);
  TCampos set;
  Set_Campos_Disponibles_RivezoRud(set, 1);
  EXPECT_TRUE(Has(set, 267));
  EXPECT_FALSE(Has(set, 21));  // the built-in lists are not used
}

}  // namespace campos_vistas_test

// Track categories: values and their texts, the stored form of terrain
// sets, the offered lists and their order, the settings' filters, activity
// facts and the JSON catalogue.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/bitmaps/dib.h"
#include "foundation/files/nom_fitx.h"
#include "foundation/maths/rect_ig.h"
#include "foundation/text/markup/json.h"
#include "model/fields/categorias/categoriatrack.h"
#include "model/fields/paramsretvalcampo.h"
#include "model/tree/valcampo.h"
#include "tests/model/fields/fields_fixture.h"

namespace categorias_test {

using Categories = FieldsTest;

constexpr int kIdioma = 401, kDificultad = 402, kActividad = 403, kRating = 404, kCiclable = 405,
              kCircular = 406, kTerreno = 407;

std::string Text(const TCategoriaTrack& c, bool numeric) {
  DString t("old");
  c.Get_Descripcion(t, numeric);
  return t.c_str();
}

TCategoriaTrack Of(int kind, int value) {
  TCategoriaTrack c(kind, 0, false);
  c = value;
  return c;
}

TEST_F(Categories, DisplayTextsOfEveryKind) {
  struct Case {
    int kind, value;
    const char* text;
  } cases[] = {
      {kIdioma, 0, "English"},        {kIdioma, 1, "Espanol"},        {kIdioma, 3, "Layers 18"},
      {kIdioma, -1, "Layers 18"},     {kDificultad, 1, "Menu 510"},   {kDificultad, 5, "Menu 514"},
      {kDificultad, 0, "Layers 18"},  {kDificultad, 6, "Layers 18"},  {kActividad, 4, "Menu 492"},
      {kActividad, 17, "Menu 2087"},  {kActividad, 22, "RivezoRud 122"}, {kActividad, 27, "Menu 2088"},
      {kActividad, 28, "Layers 18"},  {kRating, 2, "Menu 621"},       {kCiclable, 1, "Windows 8"},
      {kCircular, 2, "Windows 7"},    {kCircular, 3, "Layers 18"},    {kTerreno, 0, "Layers 18"},
      {0, 1, "Layers 18"},
  };
  for (const Case& c : cases) {
    // Terrain as a single value, so the number is the value itself.
    TCategoriaTrack cat(c.kind, char(c.value), true);
    EXPECT_EQ(Text(cat, false), c.text) << c.kind << " " << c.value;
  }
  // An activity's English name whatever the language; other kinds as shown.
  DString t;
  Of(kActividad, 24).Get_Descripcion_SinIdiomaDef(t);
  EXPECT_STREQ(t.c_str(), "TrailRunning");
  Of(kActividad, 99).Get_Descripcion_SinIdiomaDef(t);
  EXPECT_STREQ(t.c_str(), "Unknown");
  Of(kRating, 2).Get_Descripcion_SinIdiomaDef(t);
  EXPECT_STREQ(t.c_str(), "Menu 621");
}

TEST_F(Categories, TerrainIsASetStoredAsItsNumbers) {
  struct Case {
    const char* stored;
    int32_t set;
    const char* numeric;
    const char* shown;
  } cases[] = {
      {"3,1,40", 0b1010, "1,3", "Menu 711,Menu 713"},  // 40 is not a bit
      {"", 0, "", "Layers 18"},
      {"14", 1 << 14, "14", "Menu 724"},
      {" 2, 2,,5", 0b100100, "2,5", "Menu 712,Menu 715"},
      {"0,15,31", int32_t(0x80008001u), "", "Layers 18"},  // bits no terrain has
      {"-1,32", 0, "", "Layers 18"},
  };
  for (const Case& c : cases) {
    TCategoriaTrack t(kTerreno, 0, false);
    ASSERT_TRUE(t.multiple);
    t = DString(c.stored);
    EXPECT_EQ(t.valor, c.set) << c.stored;
    EXPECT_EQ(Text(t, true), c.numeric) << c.stored;
    EXPECT_EQ(Text(t, false), c.shown) << c.stored;
    // What is stored reads back the same, within the terrain values.
    TCategoriaTrack back(kTerreno, 0, false);
    back = DString(Text(t, true).c_str());
    EXPECT_EQ(back.valor, c.set & 0x7FFE) << c.stored;
  }
  TCategoriaTrack t(kTerreno, 0, false);
  t = 5;
  EXPECT_EQ(t.valor, 1 << 5);
  t = 40;
  EXPECT_EQ(t.valor, 1 << 5);
  t = -1;
  EXPECT_EQ(t.valor, 1 << 5);
  t = 31;
  EXPECT_EQ(uint32_t(t.valor), 0x80000000u);

  // Single-valued kinds take the number as it is.
  TCategoriaTrack d(kDificultad, 0, false);
  EXPECT_FALSE(d.multiple);
  d = 40;
  EXPECT_EQ(d.valor, 40);
  d = DString("3");
  EXPECT_EQ(d.valor, 3);
  EXPECT_EQ(Text(d, true), "Menu 512");
}

TEST_F(Categories, ConstructionAndCopyFollowTheKind) {
  const TCategoriaTrack none;
  EXPECT_EQ(none.campo, 0);
  EXPECT_EQ(none.valor, -1);
  EXPECT_FALSE(none.multiple);
  EXPECT_EQ(TCategoriaTrack(kActividad, char(255), false).valor, -1);  // 8-bit, signed
  EXPECT_EQ(TCategoriaTrack(kActividad, char(27), false).valor, 27);
  EXPECT_FALSE(TCategoriaTrack(kTerreno, 3, true).multiple);
  TCategoriaTrack single(kTerreno, 3, true), copy;
  copy = single;  // the kind decides again
  EXPECT_TRUE(copy.multiple);
  EXPECT_EQ(copy.valor, 3);

  config_->ProfileActivity = 16;
  struct Default {
    int kind, value;
  } defaults[] = {{kActividad, 16}, {kTerreno, 0}, {kIdioma, -1}, {kRating, -1}, {0, -1}};
  for (const Default& d : defaults) {
    TCategoriaTrack c(d.kind, 9, false);
    c.Set_Default_Value();
    EXPECT_EQ(c.valor, d.value) << d.kind;
  }
}

TEST_F(Categories, OfferedValuesInTheirOrderWithIconNames) {
  struct Case {
    int kind;
    std::vector<int> values;  // the first few
    int count;
    const char* icon;
  } cases[] = {
      {kActividad, {4, 25, 5, 24, 1}, 27, "generic-icons/activity4"},
      {kTerreno, {1, 2, 3}, 14, "generic-icons/activity"},
      {kIdioma, {0, 1, 2}, 3, "generic-icons/activity"},
      {kCiclable, {1, 2}, 2, "generic-icons/activity"},
      {0, {}, 0, ""},
  };
  for (const Case& c : cases) {
    VectorP<TValCampo> list(10, 10, true);
    TCategoriaTrack(c.kind, char(255), false).Get_Lista_Campo(list);
    ASSERT_EQ(list.Numero(), c.count) << c.kind;
    for (size_t i = 0; i < c.values.size(); ++i) EXPECT_EQ(list[int(i)].number, c.values[i]) << c.kind;
    if (c.count) {
      EXPECT_STREQ(list[0].file.c_str(), c.icon);
      DString t;
      TCategoriaTrack(c.kind, char(c.values[0]), true).Get_Descripcion(t, false);
      EXPECT_STREQ(list[0].text.c_str(), t.c_str());
    }
  }
  // The order holds each activity once.
  std::vector<int> seen;
  for (int p = 1; p <= 27; ++p) seen.push_back(TCategoriaTrack::Get_Ordered_Value(kActividad, p));
  std::sort(seen.begin(), seen.end());
  for (int v = 1; v <= 27; ++v) EXPECT_EQ(seen[size_t(v - 1)], v);
}

TEST_F(Categories, ValueOfTheFieldWithItsIconAndText) {
  static TDibIG strip;
  ASSERT_TRUE(strip.Crea(24 * 27, -24, 24));
  Set_Carga_Imagen_Skin_Categorias(+[](const char* name) -> TDibIG* {
    return std::string(name) == "activities24.png" ? &strip : nullptr;
  });
  TValCampo v;
  TParamsRetValCampo p;
  Of(kActividad, 3).Retorna_Val_Campo(v, p);
  EXPECT_EQ(v.number, 3);
  EXPECT_EQ(v.icon, &strip);
  EXPECT_EQ(v.iconRect.left, 48);
  EXPECT_EQ(v.iconRect.right, 72);
  EXPECT_EQ(v.iconRect.bottom, 24);
  EXPECT_STREQ(v.text.c_str(), "Menu 491");

  TValCampo t;
  TCategoriaTrack terrain(kTerreno, 0, false);
  terrain = DString("2,4");
  terrain.Retorna_Val_Campo(t, p);
  EXPECT_EQ(t.icon, nullptr);  // only activities have icons
  EXPECT_EQ(t.number, 0b10100);
  EXPECT_STREQ(t.text.c_str(), "Menu 712,Menu 714");
  p.noText = true;  // numbers only: the stored form
  terrain.Retorna_Val_Campo(t, p);
  EXPECT_STREQ(t.text.c_str(), "2,4");

  Set_Carga_Imagen_Skin_Categorias(nullptr);
  TRectIG r(1, 2, 3, 4);
  EXPECT_EQ(TCategoriaTrack::GetIconActivity(3, r), nullptr);
  EXPECT_EQ(r.left, 1);  // untouched without the strip
}

TEST_F(Categories, ActivityFacts) {
  struct Case {
    int value, cap;
    bool pedestrian, marine;
  } cases[] = {{16, 40, false, true}, {17, 40, false, true}, {4, 5, true, false},  {25, 5, true, false},
               {5, 10, true, false},  {24, 10, false, false}, {1, 20, false, false}, {22, 160, false, false},
               {0, 160, false, false}, {28, 160, false, false}, {-1, 160, false, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(TCategoriaTrack::ActividadVelocidadMaxima(c.value), c.cap) << c.value;
    EXPECT_EQ(TCategoriaTrack::ActividadPedestrian(c.value), c.pedestrian) << c.value;
    EXPECT_EQ(TCategoriaTrack::ActividadMarina(c.value), c.marine) << c.value;
  }
}

TEST_F(Categories, FiltersOfTheSettings) {
  struct Case {
    int kind, filter, value;
    bool passes;
  } cases[] = {
      {kDificultad, -1, 3, true},  {kDificultad, 3, 3, true},   {kDificultad, 2, 3, false},
      {kDificultad, 2, -1, true},  {kActividad, 4, 5, false},   {kActividad, 5, 5, true},
      {kRating, 1, 2, false},      {kIdioma, 0, 1, false},      {kCiclable, 1, 2, true},
      {kCircular, 1, 2, true},     {kTerreno, 1, 4, true},
  };
  for (const Case& c : cases) {
    config_->Filtro_Categoria_Dificultad = c.kind == kDificultad ? c.filter : -1;
    config_->Filtro_Categoria_Actividad = c.kind == kActividad ? c.filter : -1;
    config_->Filtro_Categoria_Rating = c.kind == kRating ? c.filter : -1;
    config_->Filtro_Categoria_Idioma3 = c.kind == kIdioma ? c.filter : -1;
    config_->Filtro_Categoria_Ciclability = c.filter;
    config_->Filtro_Categoria_Circular = c.filter;
    config_->Filtro_Categoria_Terreno = c.filter;
    TCategoriaTrack cat(c.kind, char(c.value), true);
    EXPECT_EQ(cat.TrackFiltrado(), c.passes) << c.kind << " " << c.filter << " " << c.value;
  }
  // "The current language" becomes the current language, in the settings,
  // the first time a track is tested.
  config_->Filtro_Categoria_Idioma3 = -2;
  config_->num_idioma = 1;
  EXPECT_TRUE(Of(kIdioma, 1).TrackFiltrado());
  EXPECT_EQ(int(config_->Filtro_Categoria_Idioma3), 1);
  EXPECT_FALSE(Of(kIdioma, 0).TrackFiltrado());
  config_->num_idioma = 0;
  EXPECT_FALSE(Of(kIdioma, 0).TrackFiltrado());  // it stays as it was first set
}

TEST_F(Categories, JsonCatalogueOfEveryKind) {
  CJSON* catalogue = TCategoriaTrack::Get_Descripciones();
  ASSERT_TRUE(catalogue);
  const char* keys[] = {"language", "dificulty", "activity", "rating", "cyclability", "circular", "terrain"};
  const int counts[] = {3, 5, 27, 5, 2, 2, 14};
  int k = 0;
  for (const CJSON* member = catalogue->child; member; member = member->next, ++k) {
    ASSERT_LT(k, 7);
    EXPECT_STREQ(member->name.c_str(), keys[k]);
    EXPECT_EQ(member->GetObjectValueInt("id"), 401 + k);
    EXPECT_EQ(std::string(member->GetObjectValueString("name")), Name(401 + k));
    const CJSON* values = member->GetObjectItem("values");
    ASSERT_TRUE(values);
    EXPECT_EQ(values->GetArraySize(), counts[k]) << keys[k];
  }
  EXPECT_EQ(k, 7);
  const CJSON* first = catalogue->GetObjectItem("activity")->GetObjectItem("values")->GetArrayItem(0);
  EXPECT_EQ(first->GetObjectValueInt("id"), 4);  // Hiking
  EXPECT_EQ(first->GetObjectValueInt("order"), 1);
  EXPECT_STREQ(first->GetObjectValueString("name"), "Menu 492");
  const CJSON* language = catalogue->GetObjectItem("language")->GetObjectItem("values")->GetArrayItem(0);
  EXPECT_EQ(language->GetObjectValueInt("order"), 0);

  // Printed, it reads back whole.
  DString text;
  ASSERT_TRUE(catalogue->Print(text));
  CJSON back;
  ASSERT_TRUE(back.Parse(text));
  EXPECT_EQ(back.GetObjectItem("terrain")->GetObjectItem("values")->GetArraySize(), 14);
  delete catalogue;

  CJSON* report = CJSON::CreateObject();
  TCategoriaTrack::Get_Descripcion(report, kActividad);
  EXPECT_EQ(std::string(report->GetObjectValueString("activity")), Name(kActividad, 2));
  delete report;
}

}  // namespace categorias_test

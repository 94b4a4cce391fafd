// Element field access and formatting: numbers in internal units become
// the text shown in the user's units; the base element's own fields, lists
// of allowed values, the helpers on them, signed elements, siblings and the
// element that only holds values.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "foundation/bitmaps/colourtext.h"
#include "foundation/coords/distancias.h"
#include "foundation/drawing/coordidc.h"
#include "foundation/maths/geocoords.h"
#include "model/fields/atributos.h"
#include "model/fields/campos.h"
#include "model/fields/paramsretvalcampo.h"
#include "model/fields/registro.h"
#include "model/tree/elementogpsvalcampolist.h"
#include "model/tree/escalasnorm.h"
#include "model/tree/messagebox.h"
#include "model/tree/valcampo.h"
#include "tests/model/tree/cachebmp_fake.h"
#include "tests/model/tree/campos_fixture.h"
#include "tests/model/tree/tree_fixture.h"

namespace {

// ---- Formatting ----

struct FilaFormato {
  const char* what;
  TEnumCampo field;
  int magnitude;  // -1: the field's own
  double number;
  int unit;       // on entry
  bool inSI, withUnit, noText, valid;
  const char* text;  // on entry
  const char* expected;
};

class Formato : public CamposTest, public ::testing::WithParamInterface<FilaFormato> {};

TEST_P(Formato, Texto) {
  const FilaFormato& r = GetParam();
  UnidadUsuario(13, 81);  // map scales as ratios
  TLeaf e(togBaliza, nullptr, "x");
  TValCampo v;
  v.number = r.number;
  v.unit = r.unit;
  v.valid = r.valid;
  v.text = r.text;
  TParamsRetValCampo p(r.inSI, r.withUnit, false, true);
  p.noText = r.noText;
  if (r.magnitude < 0)
    e.Prepara_String_Campo(r.field, v, p);
  else
    TElementoGPS::Prepara_String_Campo_S(r.field, v, p, TEnumTipoMagnitudes(r.magnitude));
  EXPECT_EQ(Txt(v.text), r.expected);
}

// Field numbers: 713 distance to the element (a rounded distance, length),
// 301 (rounded, distance), 320 (rounded, length, with sign), 25 a length,
// 3 a speed, 64 a distance with two decimals, 741 a bearing, 5 yes/no, 706
// a map scale, 2 a time, 2701 a file name.
// Lengths default to metres, distances to kilometres.
const FilaFormato kFilasFormato[] = {
    {"distance in hundreds of metres", 713, -1, 640, 0, false, true, false, true, "", "600 m"},
    {"over a kilometre switches to km", 713, -1, 1549, 0, false, true, false, true, "", "1.5 km"},
    {"preset metres round half up", 713, -1, 551, 10, false, false, false, true, "", "600"},
    {"preset metres, just below half", 713, -1, 550, 10, false, false, false, true, "", "500"},
    {"unset unit truncates", 713, -1, 551, 0, false, false, false, true, "", "500"},
    {"tens between 100 and 500 m", 713, -1, 187, 0, false, false, false, true, "", "180"},
    {"negative distance", 713, -1, -640, 0, false, false, false, true, "", "-600"},
    {"short kilometres of 301 in metres", 301, -1, 800, 0, false, true, false, true, "", "800 m"},
    {"301 within 10 km keeps a decimal", 301, -1, 4321, 0, false, true, false, true, "", "4.3 km"},
    {"301 further is whole", 301, -1, 43210, 0, false, false, false, true, "", "43"},
    {"plus sign", 320, -1, 3.2, 0, false, false, false, true, "", "+3"},
    {"minus sign", 320, -1, -3.2, 0, false, false, false, true, "", "-3"},
    {"plus zero", 320, -1, 0, 0, false, false, false, true, "", "+0"},
    {"four significant digits, rounded", 25, -1, 1234.5, 0, false, true, false, true, "", "1235 m"},
    {"length in metres keeps one decimal", 25, -1, 12.34, 0, false, false, false, true, "", "12.3"},
    {"field with two decimals", 64, -1, 1234.5, 0, true, false, false, true, "", "1234.50"},
    {"12.0 reads 12", 3, -1, 12.04, 0, true, false, false, true, "", "12"},
    {"a decimal that is not 0 stays", 3, -1, 12.14, 0, true, false, false, true, "", "12.1"},
    {"fast speeds are whole", 3, -1, 123.45, 0, true, false, false, true, "", "123"},
    {"speed in the user's unit", 3, -1, 10, 0, false, true, false, true, "", "36 km/h"},
    {"almost nothing has no decimals", 3, -1, 0.0000001, 0, true, false, false, true, "", "0"},
    {"pace", 223, 51, 5.5, 0, true, false, false, true, "", "5:30"},
    {"pace in the user's unit", 223, 51, 1000.0 / 330.0, 0, false, true, false, true, "", "5:30 min/km"},
    {"bearing, degrees truncated", 741, -1, 0.8, 0, false, false, false, true, "", "045"},
    {"bearing with unit name", 741, -1, 0.8, 0, false, true, false, true, "", "045 VeduzIZU 97"},
    {"yes just above half", 5, -1, 0.51, 0, false, false, false, true, "", "Yes"},
    {"no at half", 5, -1, 0.5, 0, false, false, false, true, "", "No"},
    {"yes/no without text", 5, -1, 1, 0, false, false, true, true, "kept", "kept"},
    {"map scale as a ratio", 706, -1, 12, 0, false, false, false, true, "", "1:25000"},
    {"time keeps its text", 2, -1, 5, 0, false, true, false, true, "12:00", "12:00"},
    {"file name keeps its text", 2701, -1, 5, 0, false, true, false, true, "a.gpx", "a.gpx"},
    {"unknown value", 713, -1, 640, 0, false, true, false, false, "", "--"},
    {"unknown text value", 2, -1, 0, 0, false, true, false, false, "12:00", "--"},
    {"number only", 713, -1, 640, 0, false, true, true, true, "old", "old"},
};

INSTANTIATE_TEST_SUITE_P(Tabla, Formato, ::testing::ValuesIn(kFilasFormato),
                         [](const ::testing::TestParamInfo<FilaFormato>& i) { return std::to_string(i.index); });

class FormatoNumero : public CamposTest {};

TEST_F(FormatoNumero, NumberOnlyConvertsUnlessKeptInternal) {
  TLeaf e(togBaliza, nullptr, "x");
  TValCampo v;
  v.number = 800;
  v.text = "old";
  TParamsRetValCampo p(false, false, false, true);
  p.noText = true;
  e.Prepara_String_Campo(301, v, p);  // distances in kilometres
  EXPECT_DOUBLE_EQ(v.number, 0.8);
  EXPECT_EQ(v.unit, 11);
  EXPECT_EQ(Txt(v.text), "old");

  TValCampo w;
  w.number = 800;
  p.inSI = true;
  e.Prepara_String_Campo(301, w, p);
  EXPECT_EQ(w.number, 800);
  EXPECT_EQ(w.unit, 0);
}

// A multiple selection shows one value only where every element agrees.
TEST_F(FormatoNumero, DifferingValuesOfASelectionReadDashes) {
  TLeaf e(togBaliza, nullptr, "x");
  TParamsRetValCampo p(false, true, false, true);
  struct Row {
    double a, b;
    const char* expected;
  } rows[] = {{640, 640.0000001, "600 m"}, {640, 900, "--"}};
  for (const Row& r : rows) {
    TValCampo acc, other;
    acc.SetDouble(r.a);
    other.SetDouble(r.b);
    Fusiona_ValCampos(acc, other);
    e.Prepara_String_Campo(713, acc, p);
    EXPECT_EQ(Txt(acc.text), r.expected) << r.b;
  }
}

// ---- The base element's fields ----

// A waypoint-like leaf with one position.
class TPunto : public TLeaf {
 public:
  TPuntoCoord c;
  bool hasCoord = true;
  TPunto(TElementoGPS* parent, const char* name) : TLeaf(togBaliza, parent, name) {}
  TPuntoCoord* CoordPtr(int) override { return hasCoord ? &c : nullptr; }
};

// A root that knows the reference point but no current heading.
class TRaizSinRumbo : public TElementoGPSvec {
 public:
  TRaizSinRumbo() : TElementoGPSvec(togVisor, nullptr, true) {}
  bool GetCoordProximityCenter(TPuntoCoord& p) override {
    p.Set_x(2.0);
    p.Set_y(41.0);
    return true;
  }
};

TPuntoCoord Grados(double lon, double lat) {
  TPuntoCoord c;
  c.Set_x(lon);
  c.Set_y(lat);
  return c;
}

class CamposElemento : public CamposTest {};

// The fixture tree with a point W in the folder, north-east of the root's
// reference point (2, 41).
struct ArbolConPunto : TTreeFixture {
  TPunto* w;
  ArbolConPunto() {
    w = new TPunto(folder, "W");
    folder->hijos.Anyade(w, -1);
    w->c = Grados(2.01, 41.01);
  }
};

TEST_F(CamposElemento, DistanceAndBearingsFromTheReferencePoint) {
  UnidadUsuario(8, 10);
  ArbolConPunto t;
  TPunto* w = t.w;
  const TPuntoCoord centre = Grados(2.0, 41.0);
  const double d = Distancia(centre, w->c, DISTANCIA_POR_DEFECTO);
  const float b = Demora_Coords(centre, w->c, false);

  TValCampo v;
  ASSERT_TRUE(w->Retorna_Val_Campo_Global1(713, v, false, true));
  EXPECT_EQ(Txt(v.text), "1.4 km");  // about 1394 m
  EXPECT_NEAR(v.number, d / 1000, 1e-9);

  TValCampo internal;
  ASSERT_TRUE(w->Retorna_Val_Campo_Global1(713, internal, true, false));
  EXPECT_DOUBLE_EQ(internal.number, d);

  TValCampo bearing;
  ASSERT_TRUE(w->Retorna_Val_Campo_Global1(741, bearing, true, false));
  EXPECT_FLOAT_EQ(bearing.number, b);

  TValCampo relative;
  ASSERT_TRUE(w->Retorna_Val_Campo_Global1(743, relative, true, false));
  EXPECT_FLOAT_EQ(relative.number, Diferencia_Rumbos(1.25f, b));  // the root's heading
}

TEST_F(CamposElemento, WhatTheElementCannotAnswer) {
  ArbolConPunto t;
  TPunto* w = t.w;
  w->c = TPuntoCoord();
  TValCampo v;
  v.text = "filler's";

  // An empty position: the distance is unknown, yet answered.
  ASSERT_TRUE(w->Retorna_Val_Campo_Global1(713, v, false, true));
  EXPECT_EQ(Txt(v.text), "?");

  w->hasCoord = false;
  TValCampo none;
  EXPECT_FALSE(w->Retorna_Val_Campo_Global1(713, none, false, true));
  EXPECT_FALSE(w->Retorna_Val_Campo_Global1(741, none, false, true));

  // No reference point without a root that knows it.
  TPunto alone(nullptr, "W");
  alone.c = Grados(2.01, 41.01);
  EXPECT_FALSE(alone.Retorna_Val_Campo_Global1(713, none, false, true));

  EXPECT_FALSE(w->Retorna_Val_Campo_Global1(999, none, false, true));
}

TEST_F(CamposElemento, RelativeBearingWithoutAHeadingKeepsTheNumber) {
  TRaizSinRumbo root;
  auto* w = new TPunto(&root, "W");
  root.hijos.Anyade(w, -1);
  w->c = Grados(2.01, 41.01);
  TValCampo v;
  v.text = "untouched";
  EXPECT_FALSE(w->Retorna_Val_Campo_Global1(743, v, false, true));
  const float b = Demora_Coords(Grados(2.0, 41.0), w->c, false);
  EXPECT_FLOAT_EQ(v.number, Diferencia_Rumbos(0.0f, b));
  EXPECT_EQ(Txt(v.text), "untouched");
}

TEST_F(CamposElemento, NamesOfTheElement) {
  TLeaf e(togBaliza, nullptr, "/data/tracks/w.gpx");
  struct Row {
    TEnumCampo field;
    const char* expected;
  } rows[] = {{2700, "w.gpx"}, {2701, "/data/tracks/w.gpx"}, {2707, "w.gpx"}};
  for (const Row& r : rows) {
    TValCampo v;
    EXPECT_TRUE(e.Retorna_Val_Campo_Global1(r.field, v, false, true)) << r.field;
    EXPECT_EQ(Txt(v.text), r.expected) << r.field;
  }
  TLeaf web(togBaliza, nullptr, "https://example.org/a/b");
  TValCampo v;
  web.Retorna_Val_Campo_Global1(2700, v, false, false);
  EXPECT_EQ(Txt(v.text), "https://example.org/a/b");
}

// The shared value of operator[] is overwritten by every call, and a field
// the element does not answer leaves it cleared, not holding the last one.
TEST_F(CamposElemento, TheSharedValueOfOperatorIndex) {
  TLeaf a(togBaliza, nullptr, "/a.gpx");
  TLeaf b(togBaliza, nullptr, "/b.gpx");
  TValCampo& first = a[2701];
  EXPECT_EQ(Txt(first.text), "/a.gpx");
  TValCampo& second = b[2701];
  EXPECT_EQ(&first, &second);
  EXPECT_EQ(Txt(second.text), "/b.gpx");
  EXPECT_TRUE(b[999].text.IsEmpty());
}

TEST_F(CamposElemento, GetPropertyDInInternalOrUserUnits) {
  UnidadUsuario(8, 11);
  ArbolConPunto t;
  TPunto* w = t.w;
  const double d = Distancia(Grados(2.0, 41.0), w->c, DISTANCIA_POR_DEFECTO);
  EXPECT_DOUBLE_EQ(w->GetPropertyD(713), d);
  TParamsRetValCampo user(false, false, false, true);
  EXPECT_NEAR(w->GetPropertyD(713, &user), d / 1000, 1e-9);
  EXPECT_EQ(w->GetPropertyD(999), 0.0);
}

TEST_F(CamposElemento, EditableFieldsAndTheirCommands) {
  TLeaf e(togBaliza, nullptr, "x");
  EXPECT_TRUE(e.Campo_Global_Editable(2901));  // magnitude 26
  EXPECT_TRUE(e.Campo_Global_Editable(188));   // magnitude 27
  EXPECT_FALSE(e.Campo_Global_Editable(713));
  EXPECT_FALSE(e.Hay_Lista_Campo(2901));  // editable, but no list
  EXPECT_FALSE(e.Hay_Lista_Campo(709));   // a list, but not editable

  // An element whose language field is a command field.
  struct TIdiomaEditable : TLeaf {
    TIdiomaEditable() : TLeaf(togBaliza, nullptr, "x") {}
    int Magnitud_Campo(TEnumCampo f) const override { return f == 2724 ? 26 : TLeaf::Magnitud_Campo(f); }
  } editable;
  EXPECT_TRUE(editable.Hay_Lista_Campo(2724));

  const TEnumCampo f = RegistraCampo("CampoCommand:77", "run", TEnumTipoMagnitudes(26), -1, 77, true);
  DString text("same");
  EXPECT_EQ(e.GetComandaCampo(f, text), 77);
  EXPECT_EQ(e.GetComandaCampo(713, text), -1);
  EXPECT_EQ(Txt(text), "same");
}

// ---- Lists of allowed values ----

class ListasCampo : public CamposTest {
 protected:
  void SetUp() override {
    CamposTest::SetUp();
    Guarda_Prederminados(saved_);
    ASSERT_TRUE(Lee_Predeterminados("0000FF,00FF00,FF0000"));
  }
  void TearDown() override {
    Lee_Predeterminados(saved_.c_str());
    CamposTest::TearDown();
  }
  DString saved_;
  TFakeCacheBMP cache_;
};

std::vector<std::string> Textos(VectorP<TValCampo>& list) {
  std::vector<std::string> t;
  for (int i = 0; i < list.Numero(); ++i) t.push_back(Txt(list[i].text));
  return t;
}

TEST_F(ListasCampo, ColoursStartWithTheDefaultEntryOnlyForItsField) {
  TLeaf e(togBaliza, nullptr, "x");
  VectorP<TValCampo> list(10, 10, true);
  ASSERT_TRUE(e.Get_Lista_Campo(nullptr, 709, list));
  ASSERT_EQ(list.Numero(), 4);
  EXPECT_EQ(list[0].number, 16777215.0);
  EXPECT_EQ(Txt(list[0].text), "VeduzIZU 54");
  EXPECT_EQ(list[2].number, double(0x00FF00));
  EXPECT_TRUE(list[2].text.IsEmpty());
  // Each colour's swatch, from the bitmap cache.
  EXPECT_EQ(cache_.loaded, (std::vector<std::string>{"CacheBMP_MAGN_color_255", "CacheBMP_MAGN_color_65280",
                                                     "CacheBMP_MAGN_color_16711680"}));
  EXPECT_EQ(list[2].icon, cache_.Find("CacheBMP_MAGN_color_65280"));
  EXPECT_NE(list[2].icon, nullptr);

  VectorP<TValCampo> plain(10, 10, true);
  ASSERT_TRUE(e.Get_Lista_Campo(nullptr, 708, plain));
  EXPECT_EQ(plain.Numero(), 3);

  ASSERT_TRUE(Lee_Predeterminados(""));
  VectorP<TValCampo> empty(10, 10, true);
  EXPECT_TRUE(e.Get_Lista_Campo(nullptr, 708, empty));
  EXPECT_EQ(empty.Numero(), 0);
}

TEST_F(ListasCampo, DisplayTextFromTheList) {
  TLeaf e(togBaliza, nullptr, "x");
  TValCampo green;
  green.number = 0x00FF00;
  green.text = "before";
  EXPECT_TRUE(e.GetValorStringCampo(708, green));
  EXPECT_TRUE(green.text.IsEmpty());

  TValCampo seven;
  seven.number = 7.9;
  seven.text = "n=";
  EXPECT_FALSE(e.GetValorStringCampo(708, seven));
  EXPECT_EQ(Txt(seven.text), "n=7");

  TValCampo noList;
  noList.number = -3.5;
  EXPECT_FALSE(e.GetValorStringCampo(713, noList));
  EXPECT_EQ(Txt(noList.text), "-3");
}

// Containers of the parent's kind under the grandparent, told apart by a
// number that must pick the right one back.
TEST_F(ListasCampo, ContainersOfTheSameKind) {
  TTreeFixture t;
  t.folder->nom = "/data/one.wpt";
  auto* other = new TElementoGPSvec(togManagerFiles, &t.root, true);
  other->nom = "/data/two.wpt";
  t.root.hijos.Anyade(other, -1);
  t.root.hijos.Anyade(new TLeaf(togBaliza, &t.root, "/data/not-a-folder"), -1);

  VectorP<TValCampo> list(10, 10, true);
  ASSERT_TRUE(t.a->Get_Lista_Campo(nullptr, 2711, list));
  ASSERT_EQ(Textos(list), (std::vector<std::string>{"one.wpt", "two.wpt"}));
  EXPECT_EQ(list[1].kind, TValCampo::kPointer);
  EXPECT_EQ(list[1].pointer, other);

  for (int i = 0; i < 2; ++i) {
    TValCampo v;
    v.number = list[i].number;
    EXPECT_TRUE(t.a->GetValorStringCampo(2711, v));
    EXPECT_EQ(Txt(v.text), Textos(list)[i]);
  }

  // Without a grandparent there is no such list.
  VectorP<TValCampo> none(10, 10, true);
  EXPECT_FALSE(t.folder->Get_Lista_Campo(nullptr, 2711, none));
  EXPECT_EQ(none.Numero(), 0);
}

TEST_F(ListasCampo, LanguagesOfTheLanguageFile) {
  TLeaf e(togBaliza, nullptr, "x");
  VectorP<TValCampo> list(10, 10, true);
  ASSERT_TRUE(e.Get_Lista_Campo(nullptr, 2724, list));
  EXPECT_EQ(Textos(list), (std::vector<std::string>{"English", "Espanol", "Deutsch"}));
  EXPECT_EQ(list[2].number, 2.0);
}

TEST_F(ListasCampo, MapScales) {
  TLeaf e(togBaliza, nullptr, "x");
  VectorP<TValCampo> list(10, 10, true);
  ASSERT_TRUE(e.Get_Lista_Campo(nullptr, 706, list));
  EXPECT_EQ(list.Numero(), 24);  // "none" and the fixed scales
  EXPECT_FALSE(e.Get_Lista_Campo(nullptr, 713, list));
}

// A view whose scale is given in pixels per metre.
class TVistaEscala : public IDCcoord {
 public:
  float ppm;
  explicit TVistaEscala(float pixelsPerMetre) : ppm(pixelsPerMetre) {}
  float Escala() const override { return ppm; }
};

class EscalasNorm : public CamposTest {};

TEST_F(EscalasNorm, WithoutAView) {
  VectorP<TValCampo> list(10, 10, true);
  list.Anyade(new TValCampo(1, "stale", nullptr), -1);
  int chosen = -1;
  Crea_Lista_Escalas_Norm(nullptr, list, chosen, 0, false);
  ASSERT_EQ(list.Numero(), 24);
  EXPECT_EQ(chosen, 0);
  EXPECT_EQ(Txt(list[0].text), "VeduzIZU 143");
  EXPECT_EQ(list[0].number, 0);
  EXPECT_FLOAT_EQ(list[1].number, 200);
  EXPECT_EQ(Txt(list[1].text), "200 m/pix   1:2000000");
  EXPECT_EQ(Txt(list[11].text), "2.5 m/pix   1:25000");  // before 3
  EXPECT_EQ(Txt(list[23].text), "0.10 m/pix   1:1000");

  Crea_Lista_Escalas_Norm(nullptr, list, chosen, 7.3, false);
  ASSERT_EQ(list.Numero(), 25);
  EXPECT_EQ(chosen, 1);
  EXPECT_EQ(list[1].number, 7.3);
  EXPECT_EQ(Txt(list[1].text), "7 m/pix   1:73000");
}

TEST_F(EscalasNorm, CloserOrFartherThanTheView) {
  TVistaEscala view(0.5f);  // 2 m/pix
  VectorP<TValCampo> list(10, 10, true);
  int chosen = -1;
  Crea_Lista_Escalas_Norm(&view, list, chosen, 0, false);
  ASSERT_EQ(list.Numero(), 25);
  EXPECT_EQ(chosen, 0);
  EXPECT_FLOAT_EQ(list[1].number, 2);
  EXPECT_EQ(Txt(list[1].text), "2.0 m/pix   VeduzIZU 185");
  auto text = [&](double mpix) {
    for (int i = 2; i < list.Numero(); ++i)
      if (std::fabs(list[i].number - mpix) < 1e-6) return Txt(list[i].text);
    return std::string();
  };
  EXPECT_EQ(text(5), "5 m/pix   1:50000 (VeduzIZU 144)");
  EXPECT_EQ(text(4), "4.0 m/pix   1:40000 (VeduzIZU 144)");
  EXPECT_EQ(text(1), "1.00 m/pix   1:10000 (VeduzIZU 145)");

  Crea_Lista_Escalas_Norm(&view, list, chosen, 0, true);
  EXPECT_EQ(text(5), "5 m/pix   1:50000 (VeduzIZU 145)");
  EXPECT_EQ(text(1), "1.00 m/pix   1:10000 (VeduzIZU 144)");
}

// ---- Helpers on the fields ----

// A leaf whose named fields answer with a text, and which gives sub-fields.
class TConCampos : public TLeaf {
 public:
  TConCampos() : TLeaf(togBaliza, nullptr, "/data/w.gpx") {}
  bool AnyadeSubCampos(TCampos& set, TEnumCampo f) override {
    if (f == 2701) {  // answers with a field
      set.Anyade(2707);
      return true;
    }
    if (f == 2700) return true;  // answers with nothing
    if (f == 713) set.Anyade(741);  // gives a field without answering
    return false;
  }
};

TEST_F(CamposElemento, OneLineWithTheValuesOfASet) {
  TConCampos e;
  TCampos set;
  set << 2701 << 999 << 2707;
  DString out("old");
  e.Obten_String_Campos(out, set, false, false);
  EXPECT_EQ(Txt(out), "/data/w.gpx  w.gpx  ");

  DString n1, n2, a1, a2;
  Nombre_Campo(2701, n1, 0);
  Nombre_Campo(2707, n2, 0);
  e.Obten_String_Campos(out, set, false, true);
  EXPECT_EQ(Txt(out), Txt(n1) + ": /data/w.gpx  " + Txt(n2) + ": w.gpx  ");
  Abreviacion_Campo(2701, a1);
  Abreviacion_Campo(2707, a2);
  e.Obten_String_Campos(out, set, true, true);
  EXPECT_EQ(Txt(out), Txt(a1) + ": /data/w.gpx  " + Txt(a2) + ": w.gpx  ");
}

TEST_F(CamposElemento, SubFieldsOnlyWhereTheElementGivesThem) {
  TConCampos e;
  TCampos set;
  set << 2701 << 2700 << 713 << 999;
  e.InflaSubCampos(set);
  ASSERT_NE(set[0].SubCampos(), nullptr);
  ASSERT_EQ(set[0].SubCampos()->Numero(), 1);
  EXPECT_EQ((*set[0].SubCampos())[0].field, 2707);
  EXPECT_EQ((*set[0].SubCampos())[0].SubCampos(), nullptr);  // inflated in turn: nothing for 2707
  ASSERT_NE(set[1].SubCampos(), nullptr);
  EXPECT_EQ(set[1].SubCampos()->Numero(), 0);
  ASSERT_NE(set[2].SubCampos(), nullptr);
  EXPECT_EQ(set[2].SubCampos()->Numero(), 1);
  EXPECT_EQ(set[3].SubCampos(), nullptr);

  // An entry that has sub-fields already keeps them and has them inflated.
  TCampos again;
  again.Anyade(999)->Anyade(2701);
  e.InflaSubCampos(again);
  ASSERT_EQ(again[0].SubCampos()->Numero(), 1);
  TCampos* deeper = (*again[0].SubCampos())[0].SubCampos();
  ASSERT_NE(deeper, nullptr);
  EXPECT_EQ((*deeper)[0].field, 2707);
}

// ---- Signed elements ----

class TFirmado : public TLeaf {
 public:
  int firma = 0;
  std::vector<int> cancelled;
  explicit TFirmado(TElementoGPS* parent) : TLeaf(togBaliza, parent, "/data/signed.igc") {}
  int Tipo_Firma() const override { return firma; }
  bool Cancela_Firma(int i) override {
    cancelled.push_back(i);
    return false;
  }
};

struct Caja {
  static inline int answer = 0;
  static inline std::vector<std::string> shown;
  static int Show(const char* text, const char* caption, int type) {
    shown.push_back(std::string(text) + "|" + caption + "|" + std::to_string(type));
    return answer;
  }
};

class FirmaEditable : public CamposTest {
 protected:
  void SetUp() override {
    CamposTest::SetUp();
    Caja::shown.clear();
    Set_Application_MessageBox(&Caja::Show);
  }
  void TearDown() override {
    Set_Application_MessageBox(nullptr);
    CamposTest::TearDown();
  }
};

TEST_F(FirmaEditable, AsksOnlyWhenTheSignatureWouldBreak) {
  struct Row {
    const char* what;
    int firma;
    bool always;
    int answer;
    bool expected;
    bool asked;
    std::vector<int> cancelled;
  } rows[] = {
      {"not signed", 0, true, 0, true, false, {}},
      {"light signature, not always", 1, false, 0, true, false, {}},
      {"light signature, always, yes", 1, true, 6, true, true, {1}},
      {"full signature, yes", 2, false, 6, true, true, {2}},
      {"full signature, no", 2, false, 7, false, true, {}},
      {"no box could be shown", 2, true, 0, false, true, {}},
  };
  for (const Row& r : rows) {
    Caja::shown.clear();
    Caja::answer = r.answer;
    TFirmado e(nullptr);
    e.firma = r.firma;
    EXPECT_EQ(e.Pregunta_Firma_Editable(r.always), r.expected) << r.what;
    EXPECT_EQ(!Caja::shown.empty(), r.asked) << r.what;
    EXPECT_EQ(e.cancelled, r.cancelled) << r.what;
  }
  ASSERT_EQ(Caja::shown.size(), 1u);
  // The caption is the program's title, which stands as text 1 of "VeduzIZU".
  EXPECT_EQ(Caja::shown[0], "signed.igc: Vuelos 124|" + Txt(IdiomaDefGPS.secVeduzIZU[1]) + "|4");
}

TEST_F(FirmaEditable, ReadOnlyRefusesWithoutAsking) {
  TTreeFixture t;
  auto* e = new TFirmado(t.folder);
  t.folder->hijos.Anyade(e, -1);
  e->firma = 0;
  t.folder->SetSoloLectura(true);
  Caja::answer = 6;
  EXPECT_FALSE(e->Pregunta_Firma_Editable(true));
  EXPECT_TRUE(Caja::shown.empty());
}

// ---- Siblings ----

struct Hermanos {
  TFakeRoot root;
  std::vector<TLeaf*> hijos;
  explicit Hermanos(int n) {
    for (int i = 0; i < n; ++i) {
      hijos.push_back(new TLeaf(togBaliza, &root, "s"));
      root.hijos.Anyade(hijos.back(), -1);
    }
  }
};

TEST(Siblings, PositionAmongThem) {
  Hermanos h(5);
  DString text("at ");
  bool prev = false, next = false;
  ASSERT_TRUE(h.hijos[2]->Siguientes_Info(text, prev, next));
  EXPECT_EQ(Txt(text), "at 3/5");
  EXPECT_TRUE(prev);
  EXPECT_TRUE(next);

  text.Vacia();
  ASSERT_TRUE(h.hijos[0]->Siguientes_Info(text, prev, next));
  EXPECT_EQ(Txt(text), "1/5");
  EXPECT_FALSE(prev);
  EXPECT_TRUE(next);
  ASSERT_TRUE(h.hijos[4]->Siguientes_Info(text, prev, next));
  EXPECT_FALSE(next);

  Hermanos one(1);
  text = "same";
  EXPECT_FALSE(one.hijos[0]->Siguientes_Info(text, prev, next));
  EXPECT_EQ(Txt(text), "same");
  TLeaf alone(togBaliza, nullptr, "x");
  EXPECT_FALSE(alone.Siguientes_Info(text, prev, next));
  // A child its parent does not list.
  TLeaf stray(togBaliza, &h.root, "x");
  EXPECT_FALSE(stray.Siguientes_Info(text, prev, next));
}

TEST(Siblings, StepsWrapAround) {
  Hermanos h(3);
  EXPECT_EQ(h.hijos[2]->Siguiente_Elem(1), h.hijos[0]);
  EXPECT_EQ(h.hijos[0]->Siguiente_Elem(-1), h.hijos[2]);
  EXPECT_EQ(h.hijos[1]->Siguiente_Elem(1), h.hijos[2]);
  EXPECT_EQ(h.hijos[1]->Siguiente_Elem(2), nullptr);
  EXPECT_EQ(h.hijos[1]->Siguiente_Elem(0), nullptr);
  TLeaf stray(togBaliza, &h.root, "x");
  EXPECT_EQ(stray.Siguiente_Elem(1), h.hijos[0]);
  EXPECT_EQ(stray.Siguiente_Elem(-1), nullptr);
  TLeaf alone(togBaliza, nullptr, "x");
  EXPECT_EQ(alone.Siguiente_Elem(1), nullptr);
  Hermanos none(0);
  TLeaf orphan(togBaliza, &none.root, "x");
  EXPECT_EQ(orphan.Siguiente_Elem(1), nullptr);
}

// ---- An element that only holds values ----

TEST(ValCampoList, HoldsAndFreesItsValues) {
  TElementoGPSValCampoList list(DString("Accounts"), togBaliza, nullptr);
  EXPECT_EQ(Txt(list.nom), "Accounts");
  auto* a = new TValCampo(1, "first", nullptr);
  a->file = "/not/copied";
  EXPECT_EQ(list.AddValCampo(*a), 0);
  EXPECT_EQ(list.AddValCampo(*new TValCampo(2, "second", nullptr)), 1);
  EXPECT_EQ(list.NumElements(), 2);

  TValCampo out;
  out.file = "/own";
  ASSERT_TRUE(list.GetValCampoAtIndex(0, out));
  EXPECT_EQ(Txt(out.text), "first");
  EXPECT_EQ(Txt(out.file), "/own");
  EXPECT_FALSE(list.GetValCampoAtIndex(2, out));
  EXPECT_FALSE(list.GetValCampoAtIndex(-1, out));

  VectorP<TValCampo> view(4, 4, false);
  TValCampo kept;
  view.Anyade(&kept, -1);
  list.GetValCampos(view);
  ASSERT_EQ(view.Numero(), 2);
  EXPECT_EQ(&view[0], a);  // the list's own values, not copies
}

}  // namespace

// Sorting element lists: by the value each element reports (as numbers or
// as texts by the field's magnitude), by distance to a reference point,
// folders first, ties by name then by the order they came in; the sort
// order climbing the tree; and the two sorts by name.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/maths/geopoints.h"
#include "model/fields/atributos.h"
#include "model/fields/paramsretvalcampo.h"
#include "model/tree/valcampo.h"
#include "tests/model/tree/tree_fixture.h"

namespace {

constexpr TEnumCampo kOrdenNumero = 707;    // a field of numeric magnitude, answered by the sort elements
constexpr TEnumCampo kOrdenNombre = 2700;   // the element's name, a text field the base element answers
constexpr TEnumCampo kOrdenDistancia = 713;

TPuntoCoord Punto(double lat) {
  TPuntoCoord p;
  p.Set_x(2.0);
  p.Set_y(lat);
  return p;
}

// Answers kOrdenNumero with its number and has a position when given one; the
// rest as the base element. Counts the value requests and keeps the last
// options.
template <class Base>
class TOrdenable : public Base {
 public:
  std::string label;
  double valor;
  TPuntoCoord pos;
  bool conPos;
  int preguntas = 0;
  TParamsRetValCampo ultimas;

  TOrdenable(TElementoGPS* parent, const char* name, const char* l, double v, const TPuntoCoord* p)
      : Base(togBaliza, parent, name), label(l), valor(v), conPos(p != nullptr) {
    if (p) pos = *p;
  }
  bool Retorna_Val_Campo_Global2(TEnumCampo f, TValCampo& v, TParamsRetValCampo& p) override {
    ++preguntas;
    ultimas = p;
    if (f != kOrdenNumero) return Base::Retorna_Val_Campo_Global2(f, v, p);
    v.SetDouble(valor);
    return true;
  }
  TPuntoCoord* CoordPtr(int) override { return conPos ? &pos : nullptr; }
};

using THojaOrden = TOrdenable<TLeaf>;

class TCarpetaBase : public TLeaf {
 public:
  using TLeaf::TLeaf;
  bool IsFolder() override { return true; }
};
using TCarpetaOrden = TOrdenable<TCarpetaBase>;

// The fixture's container holds, in this order: A and B (plain leaves: no
// value, no position), then leaves and folders that answer a number and
// mostly have a position near the reference point (2°E, 41°N). g1 and g2
// tie in value, in name (ignoring case) and in distance.
struct OrdenFixture : TTreeFixture {
  OrdenFixture() {
    const TPuntoCoord p410 = Punto(41.0), p4105 = Punto(41.05), p411 = Punto(41.1), p415 = Punto(41.5);
    Add(new THojaOrden(folder, "d", "d", 2, &p411));
    Add(new TCarpetaOrden(folder, "Zeta", "Zeta", 9, &p410));
    Add(new THojaOrden(folder, "C", "C", 2, &p415));
    Add(new THojaOrden(folder, "e", "e", 1, nullptr));
    Add(new THojaOrden(folder, "g", "g1", 3, &p4105));
    Add(new THojaOrden(folder, "G", "g2", 3, &p4105));
    Add(new TCarpetaOrden(folder, "Alpha", "Alpha", 0, nullptr));
  }
  void Add(TElementoGPS* e) { folder->hijos.Anyade(e, -1); }
  std::vector<THojaOrden*> Hojas() const {
    std::vector<THojaOrden*> v;
    for (int i = 0; i < folder->hijos.Numero(); ++i)
      if (auto* h = dynamic_cast<THojaOrden*>(&folder->hijos[i])) v.push_back(h);
    return v;
  }

  std::string Orden() const {
    std::string s;
    for (int i = 0; i < folder->hijos.Numero(); ++i) {
      TElementoGPS* e = &folder->hijos[i];
      if (!s.empty()) s += ' ';
      if (auto* h = dynamic_cast<THojaOrden*>(e))
        s += h->label;
      else if (auto* c = dynamic_cast<TCarpetaOrden*>(e))
        s += c->label;
      else
        s += e->nom.c_str();
    }
    return s;
  }
};

struct SortCase {
  const char* name;
  TEnumCampo campo;
  int sentido;
  bool conReferencia;
  const char* expected;
};

// Distances from (2°E, 41°N): Zeta 0; g1, g2 0.05°; d 0.1°; C 0.5°; no
// position (A, B, e, Alpha): 40,000,000 m with the reference point, and no
// answer (0) when the element measures from the root's proximity centre.
const SortCase kSortCases[] = {
    {"Unsorted", 0, 1, false, "A B d Zeta C e g1 g2 Alpha"},
    {"NumberAscending", kOrdenNumero, 1, false, "Alpha Zeta A B e C d g1 g2"},
    {"NumberDescending", kOrdenNumero, -1, false, "Zeta Alpha g1 g2 d C e B A"},
    {"NameAscending", kOrdenNombre, 1, false, "Alpha Zeta A B C d e g1 g2"},
    {"NameDescending", kOrdenNombre, -1, false, "Zeta Alpha g1 g2 e d C B A"},
    {"DistanceToReferenceAscending", kOrdenDistancia, 1, true, "Zeta Alpha g1 g2 d C A B e"},
    {"DistanceToReferenceDescending", kOrdenDistancia, -1, true, "Alpha Zeta e B A C d g1 g2"},
    {"DistanceAsElementsAnswerIt", kOrdenDistancia, 1, false, "Alpha Zeta A B e g1 g2 d C"},
};

class Sort : public ::testing::TestWithParam<SortCase> {};

TEST_P(Sort, OrdersTheFixtureTree) {
  const SortCase& c = GetParam();
  OrdenFixture f;
  const TSortBy by = c.conReferencia ? TSortBy(c.campo, c.sentido, Punto(41.0)) : TSortBy(c.campo, c.sentido);
  EXPECT_EQ(by.HasFixedCoords(), c.conReferencia);
  by.Sort(f.folder->hijos);
  EXPECT_EQ(f.Orden(), c.expected);
  EXPECT_EQ(f.folder->hijos.Numero(), 9);
}

INSTANTIATE_TEST_SUITE_P(Keys, Sort, ::testing::ValuesIn(kSortCases),
                         [](const ::testing::TestParamInfo<SortCase>& i) { return std::string(i.param.name); });

TEST(SortBy, TheFieldMagnitudeChoosesTextOrNumber) {
  // The table's premise: the name is text, the others numbers.
  EXPECT_EQ(int(Magnitud_Campo(kOrdenNombre)), 0);
  EXPECT_NE(int(Magnitud_Campo(kOrdenNumero)), 0);
  EXPECT_EQ(int(Magnitud_Campo(kOrdenDistancia)), 8);

  // Numbers are compared as numbers: 10 after 9, which as texts it is not.
  OrdenFixture f;
  auto* diez = new THojaOrden(f.folder, "diez", "diez", 10, nullptr);
  f.Add(diez);
  TSortBy(kOrdenNumero, 1).Sort(f.folder->hijos);
  EXPECT_EQ(&f.folder->hijos[f.folder->hijos.Numero() - 1], diez);
}

TEST(SortBy, FullTiesKeepTheirOrderInBothDirections) {
  // Enough of them that an unstable sort would shuffle them.
  TTreeFixture f;
  f.folder->hijos.Vacia();
  std::vector<TElementoGPS*> made;
  for (int i = 0; i < 60; ++i) {
    made.push_back(new THojaOrden(f.folder, i % 2 ? "same" : "SAME", "", 4, nullptr));
    f.folder->hijos.Anyade(made.back(), -1);
  }
  for (int sentido : {1, -1}) {
    TSortBy(kOrdenNumero, sentido).Sort(f.folder->hijos);
    for (int i = 0; i < 60; ++i) ASSERT_EQ(&f.folder->hijos[i], made[size_t(i)]) << "direction " << sentido;
  }
}

TEST(SortBy, AsksEachElementOnceInInternalUnits) {
  OrdenFixture f;
  TSortBy(kOrdenNumero, -1).Sort(f.folder->hijos);
  const std::vector<THojaOrden*> hojas = f.Hojas();
  ASSERT_EQ(hojas.size(), 5u);
  for (THojaOrden* h : hojas) {
    EXPECT_EQ(h->preguntas, 1) << h->label;
    // User units could turn the order round (a pace against a speed).
    EXPECT_TRUE(h->ultimas.inSI);
    EXPECT_FALSE(h->ultimas.withUnit);
    EXPECT_TRUE(h->ultimas.noText) << "a numeric sort needs no text";
  }
  TSortBy(kOrdenNombre, 1).Sort(f.folder->hijos);
  for (THojaOrden* h : hojas) EXPECT_FALSE(h->ultimas.noText) << h->label;

  // With a reference point the distance is measured here, not asked.
  TSortBy(kOrdenDistancia, 1, Punto(41.0)).Sort(f.folder->hijos);
  for (THojaOrden* h : hojas) EXPECT_EQ(h->preguntas, 2) << h->label;
}

TEST(SortBy, ANonOwningListLosesOnlyItsHoles) {
  OrdenFixture f;
  // A view of the children: sorting it neither frees nor loses any.
  VectorP<TElementoGPS> view(10, 10, eVectorNotOwning);
  view.Anyade(f.b, -1);
  view.Anyade(f.a, 3);  // slots 1 and 2 stay empty
  TSortBy(kOrdenNombre, 1).Sort(view);
  ASSERT_EQ(view.Numero(), 2);
  EXPECT_EQ(&view[0], f.a);
  EXPECT_EQ(&view[1], f.b);
}

TEST(SortBy, DistanceFromTheReferencePoint) {
  OrdenFixture f;
  const TSortBy by(kOrdenDistancia, 1, Punto(41.0));
  TElementoGPSyVal near, none;
  near.element = &f.folder->hijos[2];  // d, 0.1° north
  none.element = f.a;
  by.SortByFixedCoords(near);
  by.SortByFixedCoords(none);
  EXPECT_NEAR(near.value.number, 11125.0, 30.0);
  EXPECT_EQ(none.value.number, 40000000.0);
}

TEST(SortBy, ComparatorPutsFoldersFirstThenValuesThenNames) {
  TSortBy::TParamsReordenar numbers{false, 1}, down{false, -1}, texts{true, 1};
  TLeaf x(togBaliza, nullptr, "b"), y(togBaliza, nullptr, "C");
  TElementoGPSyVal a, b;
  a.element = &x, b.element = &y;
  a.value.number = 5, b.value.number = 1;
  a.folder = true;
  // The folder first in both directions, whatever its value.
  EXPECT_LT(TSortBy::FuncReordenar(a, b, &numbers), 0);
  EXPECT_LT(TSortBy::FuncReordenar(a, b, &down), 0);
  EXPECT_GT(TSortBy::FuncReordenar(b, a, &down), 0);
  a.folder = false;
  EXPECT_GT(TSortBy::FuncReordenar(a, b, &numbers), 0);
  EXPECT_LT(TSortBy::FuncReordenar(a, b, &down), 0);
  // Equal values: the names ignoring case, in the same direction; equal
  // names: 0.
  b.value.number = 5;
  EXPECT_LT(TSortBy::FuncReordenar(a, b, &numbers), 0);
  EXPECT_GT(TSortBy::FuncReordenar(a, b, &down), 0);
  y.nom = "B";
  EXPECT_EQ(TSortBy::FuncReordenar(a, b, &numbers), 0);
  // As texts the numbers do not count.
  a.value.text = "X", b.value.text = "Y";
  EXPECT_LT(TSortBy::FuncReordenar(a, b, &texts), 0);
}

TEST(SortBy, SetAndCopyKeepAllThree) {
  TSortBy s;
  EXPECT_EQ(s.GetCampo(), 0);
  EXPECT_FALSE(s.HasFixedCoords());
  s.Set(kOrdenNumero, -1, Punto(41.0));
  TSortBy copy = s;
  EXPECT_EQ(copy.GetCampo(), kOrdenNumero);
  EXPECT_EQ(copy.GetSentido(), -1);
  EXPECT_TRUE(copy.HasFixedCoords());
  EXPECT_TRUE(copy.reference == Punto(41.0));
  s.Set(kOrdenNombre, 1);
  EXPECT_TRUE(s.HasFixedCoords()) << "Set without a point keeps the point";
}

// ---- The order climbing the tree ----

// A container that keeps its own order.
class TCarpetaConOrden : public TElementoGPSvec {
 public:
  TSortBy orden;
  TCarpetaConOrden(TElementoGPS* parent, const TSortBy& o) : TElementoGPSvec(togManagerFiles, parent, true), orden(o) {}
  void SetSortBy(const TSortBy& s) override { orden = s; }
  bool GetSortBy(TSortBy& s) override {
    s = orden;
    return true;
  }
};

struct CheckedCase {
  const char* name;
  int parent;  // 0 none, 1 the fixture's container (the root answers 110), 2 a container sorted by kOrdenNumero,
               // 3 a container left unsorted under the root
  TEnumCampo asked;
  bool expected;
};

const CheckedCase kCheckedCases[] = {
    {"RootsOrder", 1, 110, true},           {"NotTheRootsOrder", 1, kOrdenNumero, false},
    {"NoParent", 0, 110, false},            {"OwnOrderOfTheContainer", 2, kOrdenNumero, true},
    {"ContainerHidesTheRoot", 2, 110, false}, {"UnsortedContainerAsksUp", 3, 110, true},
};

class IsSortByChecked : public ::testing::TestWithParam<CheckedCase> {};

TEST_P(IsSortByChecked, AsksTheOwnerOfTheList) {
  const CheckedCase& c = GetParam();
  TTreeFixture f;
  auto* sorted = new TCarpetaConOrden(&f.root, TSortBy(kOrdenNumero, 1));
  auto* unsorted = new TCarpetaConOrden(&f.root, TSortBy(0, 1));
  f.root.hijos.Anyade(sorted, -1);
  f.root.hijos.Anyade(unsorted, -1);
  TElementoGPS* parents[] = {nullptr, f.folder, sorted, unsorted};
  TLeaf leaf(togBaliza, parents[c.parent], "x");
  EXPECT_EQ(leaf.IsSortByChecked(c.asked), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Climbing, IsSortByChecked, ::testing::ValuesIn(kCheckedCases),
                         [](const ::testing::TestParamInfo<CheckedCase>& i) { return std::string(i.param.name); });

TEST(SortBy, SetAndGetReachTheOwnerOfTheList) {
  TTreeFixture f;
  auto* owner = new TCarpetaConOrden(&f.root, TSortBy(0, 1));
  f.root.hijos.Anyade(owner, -1);
  TLeaf leaf(togBaliza, owner, "x");
  leaf.SetSortBy(TSortBy(kOrdenNombre, -1));
  EXPECT_EQ(owner->orden.GetCampo(), kOrdenNombre);
  TSortBy got;
  EXPECT_TRUE(leaf.GetSortBy(got));
  EXPECT_EQ(got.GetSentido(), -1);

  TLeaf orphan(togBaliza, nullptr, "y");
  orphan.SetSortBy(TSortBy(kOrdenNumero, 1));  // nobody to keep it
  EXPECT_FALSE(orphan.GetSortBy(got));
}

// ---- Sorts by name ----

struct NameSortCase {
  const char* name;
  int first, last;
  const char* expected;
};

// The list: "b", "A", "c", "" (no name), "a". "A" and "a" are equal names
// and may come in either order, so both read "A|a".
const NameSortCase kNameSortCases[] = {
    {"WholeListIgnoringCaseEmptyFirst", -1, -1, "_ A|a A|a b c"},
    {"OnlyTheRange", 1, 3, "b _ A|a c A|a"},
    {"FromAnIndexToTheEnd", 2, -1, "b A|a _ A|a c"},
};

class SortByName : public ::testing::TestWithParam<NameSortCase> {};

TEST_P(SortByName, OrdersTheRange) {
  const NameSortCase& c = GetParam();
  TLeaf b(togBaliza, nullptr, "b"), A(togBaliza, nullptr, "A"), cc(togBaliza, nullptr, "c"),
      none(togBaliza, nullptr, ""), a(togBaliza, nullptr, "a");
  VectorP<TElementoGPS> list(10, 10, false);
  for (TElementoGPS* e : {&b, &A, &cc, &none, &a}) list.Anyade(e, -1);
  TElementoGPS::Ordena_Por_Nombre(list, c.first, c.last);
  std::string got;
  for (int i = 0; i < list.Numero(); ++i) {
    const std::string n = list[i].nom.c_str();
    got += (got.empty() ? "" : " ") + (n.empty() ? std::string("_") : (n == "a" || n == "A") ? "A|a" : n);
  }
  EXPECT_EQ(got, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Names, SortByName, ::testing::ValuesIn(kNameSortCases),
                         [](const ::testing::TestParamInfo<NameSortCase>& i) { return std::string(i.param.name); });

TEST(SortByName, HiddenAfterVisible) {
  TLeaf B(togBaliza, nullptr, "B"), a(togBaliza, nullptr, "a"), c(togBaliza, nullptr, "c");
  B.SetBitVisible(false);
  VectorP<TElementoGPS> list(10, 10, false);
  for (TElementoGPS* e : {&B, &c, &a}) list.Anyade(e, -1);
  TElementoGPS::Ordena_Por_Visible_Nombre(list, -1, -1);
  EXPECT_EQ(&list[0], &a);
  EXPECT_EQ(&list[1], &c);
  EXPECT_EQ(&list[2], &B);
}

}  // namespace

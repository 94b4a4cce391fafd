// Element containers, the switchable list, the loading placeholder, the
// stream context and the selection record.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/files/fichero_qor.h"
#include "model/tree/elementogpslist.h"
#include "tests/model/tree/tree_fixture.h"

namespace {

// Records the order in which leaves end, and what their container still
// listed at that moment.
struct EndLog {
  std::vector<std::string> ended;
  std::vector<bool> stillListed;
};

class TLoggedLeaf : public TLeaf {
 public:
  EndLog& log;
  TElementoGPSvec& owner;
  TLoggedLeaf(TElementoGPSvec& o, const char* name, EndLog& l) : TLeaf(togBaliza, &o, name), log(l), owner(o) {}
  ~TLoggedLeaf() override {
    log.ended.push_back(nom.c_str());
    log.stillListed.push_back(owner.Busca_Elemento_GPS(*this));
  }
};

TEST(ElementoGPSvec, EmptyingDestroysTheChildrenLastFirst) {
  EndLog log;
  TElementoGPSvec c(togManagerFiles, nullptr, true);
  for (const char* n : {"1", "2", "3"}) c.hijos.Anyade(new TLoggedLeaf(c, n, log), -1);
  c.TeModifique(nullptr);
  c.Vacia();
  EXPECT_EQ(log.ended, (std::vector<std::string>{"3", "2", "1"}));
  // Each child was out of the vector before it ended.
  EXPECT_EQ(log.stillListed, (std::vector<bool>{false, false, false}));
  EXPECT_EQ(c.Numero(), 0);
  EXPECT_FALSE(c.Modificado(false));
  EXPECT_TRUE(c.SinFichero());
}

TEST(ElementoGPSvec, DestructionDestroysOwnedChildrenOnly) {
  EndLog log;
  TElementoGPSvec viewer(togManagerFiles, nullptr, false);
  {
    TElementoGPSvec owner(togManagerFiles, nullptr, true);
    auto* x = new TLoggedLeaf(owner, "x", log);
    owner.hijos.Anyade(x, -1);
    viewer.hijos.Anyade(x, -1);
    viewer.Vacia();  // forgets x
    EXPECT_TRUE(log.ended.empty());
    EXPECT_EQ(owner.Numero(), 1);
  }
  EXPECT_EQ(log.ended, std::vector<std::string>{"x"});
}

TEST(ElementoGPSvec, ChildrenQueries) {
  TTreeFixture t;
  auto* sub = new TElementoGPSvec(togCjtoPolilineas, t.folder, true);
  t.folder->hijos.Anyade(sub, -1);
  auto* grandchild = new TLeaf(togPolilinea, sub, "g");
  sub->hijos.Anyade(grandchild, -1);

  EXPECT_TRUE(t.root.Busca_Elemento_GPS(*grandchild));
  EXPECT_TRUE(t.folder->Busca_Elemento_GPS(*t.folder));
  TLeaf stranger(togBaliza, nullptr, "s");
  EXPECT_FALSE(t.root.Busca_Elemento_GPS(stranger));
  EXPECT_FALSE(t.a->Busca_Elemento_GPS(*t.a));  // a plain element has no children to search

  EXPECT_EQ(t.folder->TieneHijos(nullptr), 3);
  EXPECT_EQ(t.folder->ElemN(1), t.b);
  EXPECT_EQ(t.folder->ElemN(3), nullptr);
  EXPECT_EQ(t.folder->ElemN(-1), nullptr);

  VectorP<TElementoGPS> out(4, 4, false);
  out.Anyade(&stranger, -1);
  EXPECT_EQ(t.folder->ObtenHijos_Adv(out, nullptr), 3);
  ASSERT_EQ(out.Numero(), 4);
  EXPECT_EQ(&out[0], &stranger);
  EXPECT_EQ(&out[1], t.a);
  EXPECT_EQ(&out[3], sub);

  TElementoGPSvec empty(togManagerFiles, nullptr, true);
  EXPECT_EQ(empty.TieneHijos(nullptr), 0);
  EXPECT_EQ(empty.ObtenHijos_Adv(out, nullptr), 0);
  EXPECT_EQ(out.Numero(), 4);
  EXPECT_EQ(t.a->ObtenHijos_Adv(out, nullptr), -1);
}

TEST(ElementoGPSvec, TakingAChildOut) {
  TTreeFixture t;
  TLeaf stranger(togBaliza, nullptr, "s");
  EXPECT_FALSE(t.folder->Saca_Hijo(stranger));
  EXPECT_EQ(t.folder->Numero(), 2);
  ASSERT_TRUE(t.folder->Saca_Hijo(*t.a));
  EXPECT_EQ(t.folder->Numero(), 1);
  EXPECT_EQ(t.a->GetPadre(), t.folder);  // left as it was
  EXPECT_FALSE(t.folder->Saca_Hijo(*t.a));
  delete t.a;
}

TEST(ElementoGPSList, EnableFlipsTheList) {
  TElementoGPSList list(togCredentialsList, nullptr);
  EXPECT_TRUE(list.IsActive());
  EXPECT_FALSE(list.Enable());
  EXPECT_TRUE(list.Enable());
  EXPECT_EQ(list.GetAddNewElementCommand(), -1);
  EXPECT_TRUE(list.GetEnableElementButtonText().IsEmpty());
  EXPECT_TRUE(list.CanAddNewElements());
  list.hijos.Anyade(new TLeaf(togCredentials, &list, "c"), -1);  // owned
}

TEST(ElementoGPSLoadingBase, NamedAndDrawnAsLoading) {
  TTreeFixture t;
  TElementoGPSLoadingBase loading(&t.root);
  DString label;
  loading.SetLoadingNom(label);
  EXPECT_STREQ(loading.nom.c_str(), label.c_str());
  EXPECT_FALSE(label.IsEmpty());
  EXPECT_EQ(loading.Tipo_Obj(), togSinDatos);
  TElementoGPS::TParamsGetIcon p;
  EXPECT_TRUE(loading.GetIconEx(p));
  EXPECT_EQ(p.iconIndex, 64);
}

TEST(FicheroStreamElementoGPS, ACopyStartsItsOwnErrorPathAndCounter) {
  TFicheroQOR file;
  TMonitorProc* monitor = reinterpret_cast<TMonitorProc*>(&file);  // only carried
  TFicheroStreamElementoGPS s(file);
  EXPECT_EQ(s.mode, 1);
  EXPECT_EQ(s.version, 0);
  s.mode = 3;
  s.version = 42;
  s.monitor = monitor;
  s.options = "opt";
  s.err = "failed";
  s.err.Reported();
  s.path = "/a/b.jpg";
  s.extra = 9;
  TFicheroStreamElementoGPS copy(s);
  EXPECT_EQ(&copy.file, &file);
  EXPECT_EQ(copy.mode, 3);
  EXPECT_EQ(copy.version, 42);
  EXPECT_EQ(copy.monitor, monitor);
  EXPECT_STREQ(copy.options, "opt");
  EXPECT_TRUE(copy.err.IsEmpty());
  EXPECT_TRUE(copy.path.IsEmpty());
  EXPECT_EQ(copy.extra, 0);
}

TEST(TTElementoGPS_Sels, SelectionMask) {
  TTreeFixture t;
  TLeaf other(togBaliza, nullptr, "o");
  VectorP<TElementoGPS> one(4, 4, false), two(4, 4, false), marked(4, 4, false);
  one.Anyade(t.b, -1);
  two.Anyade(t.a, -1);
  two.Anyade(t.b, -1);
  marked.Anyade(t.b, -1);

  struct Row {
    const char* what;
    TTElementoGPS_Sels sels;
    const TElementoGPS* e;
    int subIndex;
    int mask;
  };
  auto withSub = [&](TElementoGPS* selected, int64_t sub) {
    TTElementoGPS_Sels s(selected, nullptr, nullptr);
    s.subObjeto = sub;
    return s;
  };
  auto withMarked = [&]() {
    TTElementoGPS_Sels s(nullptr, nullptr, t.b);
    s.marcados = &marked;
    return s;
  };
  const Row rows[] = {
      {"selected", TTElementoGPS_Sels(t.a, nullptr, nullptr), t.a, -1, 1},
      {"pointed", TTElementoGPS_Sels(nullptr, nullptr, t.a), t.a, -1, 2},
      {"both", TTElementoGPS_Sels(t.a, nullptr, t.a), t.a, -1, 3},
      {"neither", TTElementoGPS_Sels(t.a, nullptr, t.b), &other, -1, 0},
      {"item of the selected", withSub(t.folder, 1), t.b, 1, 1},
      {"other item of the selected", withSub(t.folder, 1), t.b, 0, 0},
      {"item without a selected sub-object", withSub(t.folder, -1), t.b, 1, 0},
      {"multiple of one", TTElementoGPS_Sels(t.a, &one, nullptr), t.b, -1, 0},
      {"multiple of two", TTElementoGPS_Sels(t.folder, &two, nullptr), t.b, -1, 1},
      {"marked and pointed", withMarked(), t.b, -1, 6},
      {"marked list without it", withMarked(), t.a, -1, 0},
  };
  for (const Row& r : rows) EXPECT_EQ(r.sels.GetSelMask(r.e, r.subIndex), r.mask) << r.what;

  EXPECT_EQ(TTElementoGPS_Sels::Get_selected(nullptr), nullptr);
  EXPECT_EQ(TTElementoGPS_Sels::Get_sub_objeto(nullptr), -1);
  TTElementoGPS_Sels point(5, 7);
  EXPECT_EQ(TTElementoGPS_Sels::Get_sub_objeto(&point), 7);
  EXPECT_EQ(point.puntoSeleccionado, 5);
}

}  // namespace

// Element links: identifiers that resolve to nothing once their element is
// gone and are never given again, and the table of linked pairs.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/model/tree/element_globals.h"

namespace {

TEST(ElementLinks, IdentifiersStartAtOneAndStay) {
  TElementGlobals g;
  TTreeFixture t;
  EXPECT_EQ(g.links.NewLink(nullptr), 0);
  EXPECT_EQ(g.links.NewLink(t.a), 1);
  EXPECT_EQ(g.links.NewLink(t.b), 2);
  EXPECT_EQ(g.links.NewLink(t.a), 1);
  EXPECT_TRUE(t.a->LinkRegistrado());
  EXPECT_EQ(g.links.GetIdElem(t.b), 2);
  EXPECT_EQ(g.links.GetIdElem(t.folder), 0);
  EXPECT_EQ(g.links.GetIdElem(nullptr), 0);
  EXPECT_EQ(g.links.GetElem(1), t.a);
  EXPECT_EQ(g.links.GetElem(2), t.b);
  EXPECT_EQ(g.links.GetElem(0), nullptr);
  EXPECT_EQ(g.links.GetElem(3), nullptr);
  EXPECT_EQ(g.links.Numero(), 2);
}

TEST(ElementLinks, AnIdentifierOutlivesItsElementAndIsNeverGivenAgain) {
  TElementGlobals g;
  TTreeFixture t;
  TLeaf* a = t.a;
  ASSERT_EQ(g.links.NewLink(a), 1);
  ASSERT_EQ(g.links.NewLink(t.b), 2);
  ASSERT_TRUE(t.folder->Saca_Hijo(*a));
  delete a;
  EXPECT_EQ(g.links.GetElem(1), nullptr);
  EXPECT_EQ(g.links.GetIdElem(t.b), 2);
  EXPECT_EQ(g.links.GetElem(2), t.b);
  EXPECT_EQ(g.links.Numero(), 2);  // kept until the next new identifier

  // A new element, likely at the freed address, is not the old one.
  auto c = std::make_unique<TLeaf>(togBaliza, nullptr, "C");
  EXPECT_EQ(g.links.GetIdElem(c.get()), 0);
  EXPECT_EQ(g.links.NewLink(c.get()), 3);
  EXPECT_EQ(g.links.Numero(), 2);
  EXPECT_EQ(g.links.GetElem(1), nullptr);
  EXPECT_EQ(g.links.GetElem(2), t.b);
  EXPECT_EQ(g.links.GetElem(3), c.get());
}

TEST(ElementLinks, HalvingFindsEveryIdentifierAmongManyAfterPurges) {
  TElementGlobals g;
  std::vector<std::unique_ptr<TLeaf>> leaves;
  for (int i = 0; i < 300; ++i) {
    leaves.push_back(std::make_unique<TLeaf>(togBaliza, nullptr, "L"));
    ASSERT_EQ(g.links.NewLink(leaves.back().get()), i + 1);
    // Every third goes at once: the next identifier purges it.
    if (i % 3 == 0) leaves.back().reset();
  }
  EXPECT_EQ(g.links.Numero(), 200);
  leaves[299].reset();  // waits for a purge
  EXPECT_EQ(g.links.Numero(), 200);
  for (int i = 0; i < 300; ++i) EXPECT_EQ(g.links.GetElem(i + 1), leaves[i].get()) << i + 1;
}

TEST(ElementLinks, AnElementMayEndAfterTheRegistry) {
  auto g = std::make_unique<TElementGlobals>();
  auto a = std::make_unique<TLeaf>(togBaliza, nullptr, "A");
  g->links.NewLink(a.get());
  g.reset();
  a.reset();
  SUCCEED();
}

// A side of a pair that records what it is told.
class TPairSide : public TLeaf {
 public:
  std::vector<TElementoGPS*> told;
  explicit TPairSide(const char* name) : TLeaf(togBaliza, nullptr, name) {}
  void DesvinculaLink(TElementoGPS* other) override { told.push_back(other); }
};

TEST(ElementLinks, PairsAreMadeOnceAndFoundFromEitherSide) {
  TElementGlobals g;
  TPairSide a("a"), b("b"), c("c");
  TTablaLinksElemGPS::Linka(&a, &b);
  TTablaLinksElemGPS::Linka(&a, &b);
  TTablaLinksElemGPS::Linka(&b, &a);
  TTablaLinksElemGPS::Linka(&a, nullptr);
  ASSERT_NE(TTablaLinksElemGPS::getI(), nullptr);
  EXPECT_EQ(TTablaLinksElemGPS::getI()->NumPairs(), 1);
  TTablaLinksElemGPS::Linka(&a, &c);
  EXPECT_EQ(TTablaLinksElemGPS::getI()->NumPairs(), 2);
  EXPECT_EQ(TTablaLinksElemGPS::GetOtro(&a), &b);
  EXPECT_EQ(TTablaLinksElemGPS::GetOtro(&b), &a);
  EXPECT_EQ(TTablaLinksElemGPS::GetOtro(&c), &a);
  EXPECT_EQ(TTablaLinksElemGPS::GetOtro(nullptr), nullptr);

  TTablaLinksElemGPS::Clear();
  EXPECT_EQ(TTablaLinksElemGPS::GetOtro(&a), nullptr);
  EXPECT_TRUE(a.told.empty());
}

TEST(ElementLinks, DeletingOneSideTellsEveryPartnerOnce) {
  TElementGlobals g;
  TPairSide a("a"), b("b"), c("c"), d("d");
  TTablaLinksElemGPS::Linka(&a, &b);
  TTablaLinksElemGPS::Linka(&c, &b);
  TTablaLinksElemGPS::Linka(&c, &d);
  TTablaLinksElemGPS::Deleted(&b);
  EXPECT_EQ(a.told, std::vector<TElementoGPS*>{&b});
  EXPECT_EQ(c.told, std::vector<TElementoGPS*>{&b});
  EXPECT_TRUE(d.told.empty());
  EXPECT_EQ(TTablaLinksElemGPS::GetOtro(&a), nullptr);
  EXPECT_EQ(TTablaLinksElemGPS::GetOtro(&c), &d);
  EXPECT_EQ(TTablaLinksElemGPS::getI()->NumPairs(), 1);
}

// The partner's answer may itself change the table.
class TUnlinkingSide : public TPairSide {
 public:
  using TPairSide::TPairSide;
  void DesvinculaLink(TElementoGPS* other) override {
    TPairSide::DesvinculaLink(other);
    TTablaLinksElemGPS::Deleted(this);
  }
};

TEST(ElementLinks, APartnerThatUnlinksItselfWhenToldLeavesTheTableSound) {
  TElementGlobals g;
  TPairSide a("a"), c("c");
  TUnlinkingSide b("b");
  TTablaLinksElemGPS::Linka(&b, &c);
  TTablaLinksElemGPS::Linka(&a, &b);
  TTablaLinksElemGPS::Deleted(&a);
  EXPECT_EQ(b.told, std::vector<TElementoGPS*>{&a});
  EXPECT_EQ(c.told, std::vector<TElementoGPS*>{&b});
  EXPECT_EQ(TTablaLinksElemGPS::getI()->NumPairs(), 0);
}

TEST(ElementLinks, TheTableIsASingletonAndStaysGoneAfterTheEnd) {
  TElementGlobals g;
  TPairSide a("a"), b("b");
  TTablaLinksElemGPS::Deleted(&a);  // never made: nothing to do
  TTablaLinksElemGPS* table = TTablaLinksElemGPS::getI();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->Tipo_Obj(), togSinDatos);
  EXPECT_EQ(table->GetPadre(), nullptr);
  EXPECT_TRUE(Singletons_Verifica_Objeto(table));
  EXPECT_FALSE(Singletons_Verifica_Objeto(&a));
  TTablaLinksElemGPS::Linka(&a, &b);

  Singletons_DeleteAll();
  EXPECT_EQ(TTablaLinksElemGPS::getI(), nullptr);
  TTablaLinksElemGPS::Linka(&a, &b);
  EXPECT_EQ(TTablaLinksElemGPS::GetOtro(&a), nullptr);
  TTablaLinksElemGPS::Deleted(&a);
  TTablaLinksElemGPS::Clear();
  EXPECT_TRUE(b.told.empty());

  // The next start may make one again.
  TElementoGPS::CreateGlobals();
  EXPECT_NE(TTablaLinksElemGPS::getI(), nullptr);
}

}  // namespace

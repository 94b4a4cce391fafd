// The set of open maps: it owns its maps, closes them through deferred
// deletion when the tree has somebody to defer to, and reorders the drawing
// order.
#include <gtest/gtest.h>

#include "elements/mapset/cjtocharts.h"
#include "foundation/text/stringerr.h"
#include "tests/elements/waypoints/contado.h"
#include "tests/model/tree/tree_fixture.h"

namespace {

using Mapa = Contado<TMapa>;

class CjtoChartsTest : public ::testing::Test {
 protected:
  void SetUp() override { Mapa::vivos = 0; }
  TStringErr err;
};

TEST_F(CjtoChartsTest, ClosedMapsGoToDeferredDeletionOrAtOnceWithNobodyAbove) {
  TFakeRoot root;
  TCjtoCharts* set = new TCjtoCharts(&root);
  root.hijos.Anyade(set, -1);
  TMapa* a = new Mapa(nullptr);
  TMapa* b = new Mapa(nullptr);
  EXPECT_TRUE(set->Anyade_Chart(*a, err, nullptr, nullptr));
  EXPECT_TRUE(set->Anyade_Chart(*b, err, nullptr, nullptr));
  EXPECT_TRUE(set->Anyade_Chart(*a, err, nullptr, nullptr));  // already open: stays once
  EXPECT_EQ(set->Numero(), 2);
  EXPECT_EQ(set->Numero2(), 2);
  EXPECT_EQ(&(*set)[0], a);  // load order
  EXPECT_EQ(a->GetPadre(), set);

  EXPECT_TRUE(set->Cierra__Chart(*a, false));
  ASSERT_EQ(root.garbage.size(), 1u);
  EXPECT_EQ(root.garbage[0], a);
  EXPECT_EQ(Mapa::vivos, 2);  // the root's list destroys it later
  EXPECT_FALSE(set->Busca_Elemento_GPS(*a));
  EXPECT_FALSE(set->Cierra__Chart(*a, false));
  set->Vacia();
  EXPECT_EQ(root.garbage.size(), 2u);
  EXPECT_TRUE(set->EsVacio());
  for (TElementoGPS* e : root.garbage) delete e;
  EXPECT_EQ(Mapa::vivos, 0);

  TCjtoCharts solo(nullptr);
  solo.Anyade_Chart(*new Mapa(nullptr), err, nullptr, nullptr);
  solo.Cierra__Chart(solo[0], false);
  EXPECT_EQ(Mapa::vivos, 0);
  solo.Anyade_Chart(*new Mapa(nullptr), err, nullptr, nullptr);
  solo.Vacia();
  EXPECT_EQ(Mapa::vivos, 0);
  {
    TCjtoCharts fin(nullptr);
    fin.Anyade_Chart(*new Mapa(nullptr), err, nullptr, nullptr);
  }
  EXPECT_EQ(Mapa::vivos, 0);
}

TEST_F(CjtoChartsTest, PrimaryMovesToTheEndOfTheLoadListAndDragMovesTheDrawingOrder) {
  TCjtoCharts set(nullptr);
  TMapa* a = new TMapa(nullptr);
  TMapa* b = new TMapa(nullptr);
  TMapa otro(nullptr);
  set.Anyade_Chart(*a, err, nullptr, nullptr);
  set.Anyade_Chart(*b, err, nullptr, nullptr);
  set.Set_Primario(a);
  EXPECT_EQ(&set[1], a);
  set.Set_Primario(&otro);
  EXPECT_EQ(set.Numero(), 2);

  VectorP<TElementoGPS> orden(4, 4, false);
  set.ObtenHijos_Adv(orden, nullptr);
  ASSERT_EQ(orden.Numero(), 2);
  EXPECT_EQ(&orden[0], b);  // the newest in front
  EXPECT_TRUE(set.Desplaza_Orden_hijo(b, 0));
  EXPECT_TRUE(set.Desplaza_Orden_hijo(b, 1));
  EXPECT_FALSE(set.Desplaza_Orden_hijo(b, 1));
  EXPECT_FALSE(set.Desplaza_Orden_hijo(&otro, -1));
  orden.Vacia_sinDelete();
  set.ObtenHijos_Adv(orden, nullptr);
  EXPECT_EQ(&orden[1], b);
}

}  // namespace

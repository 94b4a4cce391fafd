// The list of the multiple selection: positions, identity, removal and
// exchange, and that the selection never deletes what it holds.
#include <gtest/gtest.h>

#include "tests/model/commands/multisel/multisel_fixture.h"

namespace {

TEST(MultiSelLista, NewSelectionIsEmptyKind51WithoutParent) {
  TElementoGPSMultipleProps m;
  EXPECT_EQ(m.Tipo_Obj(), togMultipleProps);
  EXPECT_EQ(m.GetPadre(), nullptr);
  EXPECT_EQ(m.Numero(), 0);
  EXPECT_EQ(m.Base(), 0);
  EXPECT_FALSE(m.Existe(0));
  EXPECT_EQ(m.Tipo_Obj_0(), togNinguno);
  EXPECT_FALSE(m.Todos_Mismo_Tipo());
}

TEST(MultiSelLista, SameElementTwiceGivesTwoMembersAndIsFoundFirst) {
  THojaPrueba a(togBaliza, "a"), b(togBaliza, "b"), fuera(togBaliza, "c");
  TElementoGPSMultipleProps m;
  m.Anyade(b);
  m.Anyade(a);
  m.Anyade(a);
  EXPECT_EQ(m.Numero(), 3);
  EXPECT_EQ(m.Busca_Numero(a), 1);
  EXPECT_EQ(m.Busca_Numero(fuera), -1);
  EXPECT_EQ(&m[2], &a);
}

TEST(MultiSelLista, RemovingFirstMovesTheSecondDownAndKeepsTheElement) {
  THojaPrueba a(togBaliza, "a"), b(togBaliza, "b");
  TElementoGPSMultipleProps m;
  m.Anyade(a);
  m.Anyade(b);
  EXPECT_TRUE(m.Elimina(0));
  EXPECT_EQ(m.Numero(), 1);
  EXPECT_EQ(&m[0], &b);
  EXPECT_FALSE(m.Existe(1));
  EXPECT_FALSE(m.Elimina(5));
  EXPECT_EQ(Txt(a.nom), "a");  // still alive: ASan would object otherwise
}

TEST(MultiSelLista, SwapExchangesMembersWithTheList) {
  THojaPrueba a(togBaliza, "a"), x(togTrack, "x"), y(togTrack, "y"), z(togTrack, "z");
  TElementoGPSMultipleProps m;
  m.Anyade(a);
  VectorP<TElementoGPS> lista(10, 10, false);
  lista.Anyade(&x);
  lista.Anyade(&y);
  lista.Anyade(&z);
  m.Swap(lista);
  ASSERT_EQ(m.Numero(), 3);
  EXPECT_EQ(&m[0], &x);
  EXPECT_EQ(&m[2], &z);
  ASSERT_EQ(lista.Numero(), 1);
  EXPECT_EQ(&lista[0], &a);
}

// An owning list handed to Swap must not make the selection an owner: the
// members would be deleted with the selection, and again by the tree.
TEST(MultiSelLista, SwapWithAnOwningListLeavesTheSelectionNonOwning) {
  auto* x = new THojaPrueba(togTrack, "x");
  auto* y = new THojaPrueba(togTrack, "y");
  {
    VectorP<TElementoGPS> propia(10, 10, true);
    propia.Anyade(x);
    propia.Anyade(y);
    {
      TElementoGPSMultipleProps m;
      m.Swap(propia);
      EXPECT_EQ(m.Numero(), 2);
      EXPECT_EQ(propia.Numero(), 0);
      m.Vacia();
      EXPECT_EQ(m.Numero(), 0);
      m.Anyade(*x);
    }
    EXPECT_EQ(Txt(x->nom), "x");
    // The list still owns what it gets back.
    propia.Anyade(x);
    propia.Anyade(y);
  }
}

TEST(MultiSelLista, AllSameKindFollowsTheFirstMember) {
  struct Caso {
    std::vector<TTipoObjetoGPS> tipos;
    bool mismo;
  };
  const Caso casos[] = {
      {{togTrack}, true},
      {{togTrack, togTrack, togTrack}, true},
      {{togTrack, togRuta}, false},
      {{togBaliza, togBaliza, togTrack}, false},
  };
  for (const Caso& c : casos) {
    std::vector<std::unique_ptr<THojaPrueba>> hojas;
    TElementoGPSMultipleProps m;
    for (TTipoObjetoGPS t : c.tipos) {
      hojas.push_back(std::make_unique<THojaPrueba>(t, "e"));
      m.Anyade(*hojas.back());
    }
    EXPECT_EQ(m.Todos_Mismo_Tipo(), c.mismo) << c.tipos.size();
    EXPECT_EQ(m.Tipo_Obj_0(), c.tipos[0]);
  }
}

}  // namespace

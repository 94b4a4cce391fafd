// Waypoint lists and the collection of open waypoint files: who destroys
// what, and searches through the files down to their waypoints.
#include <gtest/gtest.h>

#include "elements/waypoints/balizas.h"
#include "elements/waypoints/vecbalizas.h"
#include "tests/elements/waypoints/contado.h"

namespace {

using Wpt = Contado<TBaliza>;
using Fichero = Contado<TBalizas>;

TBaliza& Nueva(TBalizasBase& l, const char* name) {
  TBaliza* b = new Wpt(nullptr);
  b->SetShortName(name);
  l.Anyade(*b, -1, false);
  return *b;
}

class BalizasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Wpt::vivos = 0;
    Fichero::vivos = 0;
  }
};

TEST_F(BalizasTest, AListDestroysItsWaypointsUnlessToldItDoesNotOwnThem) {
  TBaliza suelta(nullptr);
  TBaliza* sacada = nullptr;
  {
    TBalizas l(nullptr, tbNormal);
    Nueva(l, "A");
    TBaliza& b = Nueva(l, "B");
    Nueva(l, "C");
    EXPECT_EQ(b.GetPadre(), &l);
    EXPECT_TRUE(l.Elimina(1));  // destroys B
    EXPECT_EQ(Wpt::vivos, 2);
    EXPECT_FALSE(l.Elimina(5));
    sacada = &l[0];
    EXPECT_TRUE(l.Saca_Hijo(*sacada));  // taken out, not destroyed
    EXPECT_FALSE(l.Saca_Hijo(suelta));
    EXPECT_EQ(Wpt::vivos, 2);
  }
  EXPECT_EQ(Wpt::vivos, 1);  // the one taken out is the caller's
  sacada->SetPadre(nullptr);  // its parent pointer stays when taken out
  delete sacada;

  TBaliza a(nullptr);
  {
    TBalizas l(nullptr, tbRutaTrack);
    l.SetShouldDeleteTo(false);
    l.Anyade(a, -1, false);
    EXPECT_TRUE(l.Elimina(0));  // a lives on the stack: deleting it would fail loudly
    l.Anyade(a, -1, false);
  }
  a.SetPadre(nullptr);
}

TEST_F(BalizasTest, AddingInsertsAtAPositionAndNotifiesOnlyWhenAsked) {
  TBalizas l(nullptr, tbNormal);
  EXPECT_EQ(l.Anyade(*new Wpt(nullptr), -1, false), 0);
  EXPECT_FALSE(l.BitModificado());
  TBaliza* primero = new Wpt(nullptr);
  EXPECT_EQ(l.Anyade(*primero, 0, true), 0);
  EXPECT_TRUE(l.BitModificado());
  EXPECT_EQ(&l[0], primero);
  EXPECT_EQ(l.Numero(), 2);
}

TEST_F(BalizasTest, FindsAWaypointByNameIgnoringCase) {
  TBalizas l(nullptr, tbNormal);
  Nueva(l, "Cima");
  Nueva(l, "Refugio");
  Nueva(l, "REFUGIO");
  EXPECT_EQ(l.Busca("refugio"), 1);
  EXPECT_EQ(l.Busca("Collado"), -1);
  EXPECT_EQ(l.Busca(&l[2]), 2);
}

TEST_F(BalizasTest, TheCollectionDestroysTheFilesItOwnsAndLeavesTheOthers) {
  TBalizas prestado(nullptr, tbNormal);
  {
    TVecBalizas v(nullptr);
    DString msg;
    TBalizas* propio = new Fichero(nullptr, tbNormal);
    EXPECT_EQ(v.Anyade(*propio, msg, -1, true), 0);
    EXPECT_EQ(v.Anyade(prestado, msg, 0, false), 0);
    EXPECT_EQ(propio->GetPadre(), &v);
    EXPECT_EQ(prestado.GetPadre(), nullptr);
    EXPECT_EQ(&v[0], &prestado);
    v.Vacia();
    EXPECT_EQ(Fichero::vivos, 0);
    EXPECT_EQ(v.Numero(), 0);

    TBalizas* otro = new Fichero(nullptr, tbNormal);
    v.Anyade(*otro, msg, -1, true);
    v.Anyade(prestado, msg, -1, false);
    EXPECT_TRUE(v.Elimina(1));  // borrowed: leaves the view only
    EXPECT_TRUE(v.Saca_Hijo(*otro));
    EXPECT_EQ(Fichero::vivos, 1);
    delete otro;  // taken out: the caller's now
    v.Anyade(*new Fichero(nullptr, tbNormal), msg, -1, true);
  }
  EXPECT_EQ(Fichero::vivos, 0);
}

TEST_F(BalizasTest, TheActiveFileIsForgottenWhenItLeaves) {
  TVecBalizas v(nullptr);
  DString msg;
  TBalizas* a = new TBalizas(nullptr, tbNormal);
  v.Anyade(*a, msg, -1, true);
  v.Set_Active(a);
  EXPECT_TRUE(v.IsActiveElem(*a));
  EXPECT_TRUE(v.IsOnlyActiveWpts());
  EXPECT_EQ(v.BalizasUserC(), a);
  v.Elimina(0);
  EXPECT_EQ(v.BalizasUserC(), nullptr);
  EXPECT_FALSE(v.IsOnlyActiveWpts());
}

TEST_F(BalizasTest, AFileWithAnOpenPathIsNotAddedTwice) {
  TVecBalizas v(nullptr);
  TBalizas* a = new TBalizas(nullptr, tbNormal);
  a->nom = "/data/Rutas.wpt";
  EXPECT_TRUE(v.Anyade_Archivo_Balizas(*a));
  TBalizas b(nullptr, tbNormal);
  b.nom = "/data/RUTAS.WPT";
  EXPECT_FALSE(v.Anyade_Archivo_Balizas(b));
  EXPECT_EQ(v.Numero(), 1);
  EXPECT_EQ(v.Pos_WPTs("/DATA/rutas.wpt"), 0);
}

TEST_F(BalizasTest, SearchesReachTheWaypointsOfTheFiles) {
  TVecBalizas v(nullptr);
  DString msg;
  TBalizas* f = new TBalizas(nullptr, tbNormal);
  v.Anyade(*f, msg, -1, true);
  TBaliza& w = Nueva(*f, "A");
  TBaliza fuera(nullptr);
  EXPECT_TRUE(v.Busca_Elemento_GPS(w));
  EXPECT_TRUE(v.Busca_Elemento_GPS(*f));
  EXPECT_FALSE(v.Busca_Elemento_GPS(fuera));
  EXPECT_TRUE(v.HayWpts());

  VectorP<TElementoGPS> hijos(4, 4, false);
  EXPECT_EQ(f->ObtenHijos_Adv(hijos, nullptr), 1);
  EXPECT_EQ(&hijos[0], &w);
  EXPECT_EQ(v.MemoriaUsada(), 256 + w.MemoriaUsada());  // the file adds its own share
  EXPECT_GT(w.MemoriaUsada(), 0);
}

}  // namespace

#include <gtest/gtest.h>

#include "foundation/coords/proyparams.h"

namespace {

// A formula object's members, described twice as two objects would be.
struct Miembros {
  double lat = 40.0, lon = -3.0, fe = 500000.0;
  int n = 7;
  bool sur = false;
  char zona = 30;
  void Lista(TParamsProy& l) {
    l.Anyade_Coord(lat, "Origin Lat:", true);
    l.Anyade_Coord(lon, "Origin Lon:", false);
    l.Anyade_Double(fe, "False Easting");
    l.Anyade_int(n, "N", 1, 10);
    l.Anyade_NS(sur, "South");
    l.Anyade_char(zona, "Zone", 1, 60);
  }
};

bool Iguales(TParamsProy& a, TParamsProy& b) {
  if (a.Numero() != b.Numero()) return false;
  for (int i = 0; i < a.Numero(); ++i)
    if (!(a[i] == b[i])) return false;
  return true;
}

TEST(ParamsProy, DescriptorsPointAtMembersInOrder) {
  Miembros m;
  TParamsProy l;
  m.Lista(l);
  ASSERT_EQ(l.Numero(), 6);
  EXPECT_EQ(l[0].tipo, TParamProy::kCoord);
  EXPECT_TRUE(l[0].latitud);
  EXPECT_FALSE(l[1].latitud);
  EXPECT_EQ(l[1].nombre, "Origin Lon:");
  EXPECT_EQ(l[2].valorDouble, &m.fe);
  EXPECT_EQ(l[3].valorInt, &m.n);
  EXPECT_EQ(l[3].minimo, 1);
  EXPECT_EQ(l[3].maximo, 10);
  EXPECT_EQ(l[4].valorBool, &m.sur);
  EXPECT_EQ(l[5].valorChar, &m.zona);
  EXPECT_EQ(l[5].maximo, 60);
  // Edits through the list reach the member.
  *l[2].valorDouble = 600000.0;
  EXPECT_EQ(m.fe, 600000.0);
  TParamProy nuevo;
  EXPECT_EQ(nuevo.tipo, TParamProy::kNinguno);
  EXPECT_EQ(nuevo.minimo, -9999);
  EXPECT_EQ(nuevo.maximo, -9999);
}

TEST(ParamsProy, ListsCompareByValuesOnly) {
  Miembros a, b;
  TParamsProy la, lb;
  a.Lista(la);
  b.Lista(lb);
  EXPECT_TRUE(Iguales(la, lb));
  lb[2].nombre = "other";
  lb[3].maximo = 99;
  EXPECT_TRUE(Iguales(la, lb));
  b.fe += 0.0000009;
  EXPECT_TRUE(Iguales(la, lb));
  b.fe += 0.000002;
  EXPECT_FALSE(Iguales(la, lb));
  b.fe = a.fe;
  struct Cambio {
    const char* que;
    void (*aplica)(Miembros&);
  };
  const Cambio cambios[] = {
      {"latitude", [](Miembros& m) { m.lat = 40.1; }},
      {"integer", [](Miembros& m) { m.n = 8; }},
      {"choice", [](Miembros& m) { m.sur = true; }},
      {"character", [](Miembros& m) { m.zona = 31; }},
  };
  for (const Cambio& c : cambios) {
    Miembros x;
    c.aplica(x);
    TParamsProy lx;
    x.Lista(lx);
    EXPECT_FALSE(Iguales(la, lx)) << c.que;
  }
}

TEST(ParamsProy, KindsFlagsAndMissingValues) {
  double v = 1.0, w = 1.0;
  TParamsProy l;
  l.Anyade_Coord(v, "lat", true);
  l.Anyade_Coord(w, "lon", false);
  l.Anyade_Double(w, "d");
  EXPECT_FALSE(l[0] == l[1]);  // latitude against longitude
  EXPECT_FALSE(l[1] == l[2]);  // kinds differ
  EXPECT_TRUE(l[1] == l[1]);

  TParamProy vacio;
  EXPECT_FALSE(vacio == vacio);
  const int kinds[] = {TParamProy::kCoord, TParamProy::kDouble, TParamProy::kInt, TParamProy::kNS,
                       TParamProy::kChar};
  for (int k : kinds) {
    TParamProy p;
    p.tipo = k;
    EXPECT_FALSE(p == p) << k;
  }
  TParamProy sinValor;
  sinValor.tipo = TParamProy::kDouble;
  EXPECT_FALSE(sinValor == l[2]);
  EXPECT_FALSE(l[2] == sinValor);
}

}  // namespace

// The roadbook waypoint: flags, bearing and values through its track, and
// a position that cannot be moved on its own.
#include <gtest/gtest.h>

#include "elements/waypoints/rkbaliza.h"
#include "model/commands/lista/vectorcomandas.h"
#include "model/fields/paramsretvalcampo.h"
#include "model/tree/valcampo.h"

namespace {

// A track as the roadbook point sees it: bearings and point values by index.
class TrackFalso : public TElementoGPS {
 public:
  TrackFalso() : TElementoGPS(togTrack, nullptr) {}
  float Rumbo(int i) override { return 0.5f * float(i); }
  bool Retorna_Val_Campo_Punto(TEnumCampo f, int i, TValCampo& v, TParamsRetValCampo&) override {
    if (f != 14) return false;
    v.number = 100 + i;
    return true;
  }
};

TEST(RkBaliza, StartFlagUntilTheUserRenamesIt) {
  TRkBaliza b(nullptr);
  b.SetInioFin(true, true);
  EXPECT_TRUE(b.EsInioFin());
  EXPECT_STREQ(b.GetNomSimbolo(), "Flag_green");
  EXPECT_EQ(b.modo.ModoFondo(), 2);
  EXPECT_TRUE(b.BitVisible());
  b.SetShortName("lunch");
  EXPECT_FALSE(b.EsInioFin());
  TRkBaliza e(nullptr);
  e.SetInioFin(false, false);
  EXPECT_TRUE(e.EsInioFin());
  e.SetNomSimbolo("pin_black");
  EXPECT_FALSE(e.EsInioFin());
  EXPECT_FALSE(TRkBaliza(nullptr).EsInioFin());
}

TEST(RkBaliza, AnswersThroughItsTrackPoint) {
  TrackFalso track;
  TRkBaliza b(&track);
  b.simbolo = 4;
  EXPECT_FLOAT_EQ(b.Rumbo(0), 2.0f);
  TValCampo v;
  TParamsRetValCampo p;
  ASSERT_TRUE(b.Retorna_Val_Campo_Global2(14, v, p));
  EXPECT_EQ(v.number, 104);
  b.simbolo = -1;
  EXPECT_EQ(b.Rumbo(0), -1.0f);
  EXPECT_FALSE(b.Retorna_Val_Campo_Global2(14, v, p));
  EXPECT_EQ(TRkBaliza(nullptr).Rumbo(0), -1.0f);
}

TEST(RkBaliza, CannotBeMovedOrDragged) {
  TRkBaliza b(nullptr);
  b.coord = TPuntoGrados(2.0, 41.0);
  const TPuntoCoord antes = b.coord;
  TPuntoCoord t;
  t = TPuntoGrados(3.0, 42.0);
  EXPECT_FALSE(b.Desplaza_a(t, 0, EFlagsDesplazaObj(0)));
  EXPECT_EQ(b.coord, antes);
  EXPECT_EQ(b.Dragable(0, 0), 0);
  EXPECT_TRUE(b.EsPtoRoadbook());
}

TEST(RkBaliza, TrackEditingMenuAndIcon) {
  TRkBaliza b(nullptr);
  TVectorComandas m;
  EXPECT_TRUE(b.SetMenuPopup(m, EFlagsContextMenuElemGPS(0x80), 0));
  ASSERT_EQ(m.Numero(), 2);
  EXPECT_EQ(m[m.Base()].comanda, TComandasVornalis(762));
  EXPECT_EQ(m[m.Base() + 1].comanda, TComandasVornalis(2217));
  TElementoGPS::TParamsGetIcon p;
  EXPECT_TRUE(b.GetIconEx(p));
  EXPECT_EQ(p.iconIndex, 19);  // no symbol image: the roadbook icon
}

TEST(RkBaliza, CopyKeepsTheFlagKind) {
  TRkBaliza a(nullptr), b(nullptr);
  a.SetInioFin(false, true);
  b = a;
  EXPECT_EQ(b.inicio_fin, 2);
  EXPECT_TRUE(b.EsInioFin());
}

}  // namespace

// The track point's selection marks and drag line on the software
// rasterizer, checked pixel by pixel.
#include <gtest/gtest.h>

#include "elements/tracks/puntvol.h"
#include "foundation/drawing/configvista.h"
#include "model/tree/elementogps_params.h"
#include "tests/foundation/drawing/gl/configvista_scope.h"
#include "tests/foundation/drawing/vista_test_support.h"

namespace {

constexpr uint32_t kPvpFondo = 0x404040;
constexpr uint32_t kPvpNegroPx = 0x000000;
constexpr uint32_t kPvpBlancoPx = 0xFFFFFF;
constexpr uint32_t kPvpRojoPx = 0xFF0000;

class PintaPuntVol : public ::testing::Test {
 protected:
  idc_test::LienzoMapa c{100, 100};
  TPuntVol p;

  void SetUp() override {
    for (auto& px : c.px) px = kPvpFondo;
    p.coord = idc_test::Grados(41.4, 2.17);
    c.dc.Set_Proyeccion(idc_test::Utm31N());
    vector3D v;
    ASSERT_TRUE(c.dc.Coord_a_Proy(p.coord, v));
    c.dc.PlanoCentrado(vector2D(v.x, v.y), 0.5f, vector2D(50.5, 50.5));
    TPointIG px{0, 0};
    ASSERT_TRUE(c.dc.cvar(p.coord, px));
    ASSERT_EQ(px, TPointIG(50, 50));
  }
  void Pinta(TElementoGPS* seleccionado, TElementoGPS* senyalado) {
    TTElementoGPS_Sels sels(seleccionado, nullptr, senyalado);
    p.Pinta_Elemento(c.dc, nullptr, &sels);
  }
};

TEST_F(PintaPuntVol, UnselectedPointPaintsNothing) {
  TPuntVol otro;
  Pinta(&otro, nullptr);
  p.Pinta_Elemento(c.dc, nullptr, nullptr);
  EXPECT_EQ(c.Count(kPvpFondo), 100 * 100);
}

TEST_F(PintaPuntVol, SelectedPointIsABlackSquareWithAWhiteCentre) {
  Pinta(&p, nullptr);
  // 11 x 11 black reaching 5 pixels out, 5 x 5 white reaching 2.
  EXPECT_EQ(c.Count(kPvpBlancoPx), 25);
  EXPECT_EQ(c.Count(kPvpNegroPx), 121 - 25);
  EXPECT_EQ(c.at(48, 48), kPvpBlancoPx);
  EXPECT_EQ(c.at(52, 52), kPvpBlancoPx);
  EXPECT_EQ(c.at(53, 50), kPvpNegroPx);
  EXPECT_EQ(c.at(45, 45), kPvpNegroPx);
  EXPECT_EQ(c.at(55, 55), kPvpNegroPx);
  EXPECT_EQ(c.at(56, 50), kPvpFondo);
  EXPECT_EQ(c.at(44, 50), kPvpFondo);
}

TEST_F(PintaPuntVol, PointedPointIsARedDisc) {
  Pinta(nullptr, &p);
  EXPECT_EQ(c.at(50, 50), kPvpRojoPx);
  EXPECT_EQ(c.at(54, 50), kPvpRojoPx);
  EXPECT_EQ(c.at(50, 46), kPvpRojoPx);
  EXPECT_EQ(c.at(57, 50), kPvpFondo);
  EXPECT_EQ(c.at(50, 43), kPvpFondo);
  EXPECT_EQ(c.Count(kPvpNegroPx), 0);
}

TEST_F(PintaPuntVol, SelectedPointWithAttachmentsIsFourRings) {
  p.CreateContenedor(&p);
  Pinta(&p, nullptr);
  for (int r : {10, 14}) {
    EXPECT_EQ(c.at(50 + r, 50), kPvpNegroPx) << r;
    EXPECT_EQ(c.at(50, 50 - r), kPvpNegroPx) << r;
  }
  for (int r : {12, 16}) {
    EXPECT_EQ(c.at(50 - r, 50), kPvpBlancoPx) << r;
    EXPECT_EQ(c.at(50, 50 + r), kPvpBlancoPx) << r;
  }
  for (int r : {0, 5, 11, 13, 15, 17}) EXPECT_EQ(c.at(50 + r, 50), kPvpFondo) << r;
}

TEST_F(PintaPuntVol, RingsGrowWithThePixelScale) {
  p.CreateContenedor(&p);
  c.dc.screenScale = 2;
  Pinta(&p, nullptr);
  EXPECT_EQ(c.at(70, 50), kPvpNegroPx);
  EXPECT_EQ(c.at(50, 74), kPvpBlancoPx);
  EXPECT_EQ(c.at(60, 50), kPvpFondo);
}

TEST_F(PintaPuntVol, DragLineIsBlackOrWhiteAtNight) {
  p.Pinta_Drag(c.dc, TPointIG(80, 50), 0, 0);
  for (int x = 51; x < 80; ++x) EXPECT_EQ(c.at(x, 50), kPvpNegroPx) << x;
  EXPECT_EQ(c.at(50, 51), kPvpFondo);

  TConfigVista noche;
  noche.Vision_Nocturna = 1;
  gltest::ConfigVistaScope scope(noche);
  p.Pinta_Drag(c.dc, TPointIG(50, 20), 0, 0);
  for (int y = 21; y < 50; ++y) EXPECT_EQ(c.at(50, y), kPvpBlancoPx) << y;
}

}  // namespace

// The 3D view's on-screen control: regions found by the colour map, the
// pressed and hover pictures masked to their region, and the repetition
// amount of a held command.
#include <gtest/gtest.h>

#include "foundation/bitmaps/dib.h"
#include "foundation/files/nom_fitx.h"
#include "foundation/runtime/tickcount.h"
#include "reloj_prueba.h"
#include "model/commands/camara3d/viewcontrol3d.h"
#include "tests/foundation/drawing/vista_test_support.h"
#include "tests/model/tree/cachebmp_fake.h"

using namespace idc_test;

namespace {

constexpr int kW = 40, kH = 20;
// Frames: normal grey, pressed red, hover green; the colour map has the
// "Up" colour on its left half, "turn +15" on the right half but for a
// column of a colour that names nothing.
uint32_t ColorTira(int x, int y) {
  (void)y;
  switch (x / kW) {
    case 0: return 0x646464;
    case 1: return 0xFF0000;
    case 2: return 0x00FF00;
    default: {
      const int u = x % kW;
      if (u < kW / 2) return 0x0000FF;
      if (u == kW - 1) return 0x123456;
      return 0x75FF75;
    }
  }
}

class ControlVista3D : public ::testing::Test {
 protected:
  void SetUp() override {
    reloj.ms = 5000;
    SetTickSource(&reloj);
    TStringNomFitx f("ViewControl3D.png");
    f.Set_Path_Exe();
    f.cd("symbols", true);
    f.cd("skins", true);
    cache.Put(f.c_str(), 4 * kW, kH, ColorTira);
    c.dc.Set_Proyeccion(Utm31N());
    c.dc.PlanoCentrado(vector2D(430000, 4580000), 1, vector2D(100, 100));
    control.Pinta(c.dc);
  }
  void TearDown() override { SetTickSource(nullptr); }
  uint32_t Pixel(int x, int y) { return c.at(x, y); }

  RelojPrueba reloj;
  TFakeCacheBMP cache;
  LienzoMapa c{200, 200};
  TViewControl3D control;
};

// Byte 3 of a 32-bit pixel, top-down row y.
uint8_t& AlfaRef(TDibIG& d, int x, int y) {
  const int fila = d.Height() > 0 ? d.AHeight() - 1 - y : y;
  return d.GetBits()[size_t(fila) * d.LineSizeBytes() + 4 * size_t(x) + 3];
}
int Alfa(TDibIG& d, int x, int y) { return AlfaRef(d, x, y); }
void PonAlfa(TDibIG& d, int x, int y, int a) { AlfaRef(d, x, y) = uint8_t(a); }

const TPointIG kArriba{25, 25}, kGiro{50, 25}, kSinComanda{59, 25}, kFuera{5, 5};

}  // namespace

TEST(ColoresVista3D, EveryColourNamesItsCommand) {
  const std::pair<uint32_t, int> tabla[] = {
      {0xFFF25C, 101},  {0x7DFF6F, 102},  {0x0000FF, 132},  {0xFC00FF, 133},  {0x00FF00, 134},
      {0xFF0000, 135},  {0x75FF75, 1326}, {0x890000, 1327}, {0x910093, 1336}, {0x6767FF, 1337},
      {0x000000, 1357}, {0x00FFDF, 1358}, {0x123456, -1},   {0xFFFFFF, -1},
  };
  for (auto [color, cmd] : tabla) EXPECT_EQ(ComandaDeColorVista3D(color), cmd) << std::hex << color;
}

TEST(RepeticionVista3D, HeldMillisecondsScaleTheSteps) {
  EXPECT_DOUBLE_EQ(PasoRepeticionVista3D(15, 600), 30);  // 600 ms held turns 30 degrees
  EXPECT_DOUBLE_EQ(PasoRepeticionVista3D(-5, 150), -2.5);
  EXPECT_DOUBLE_EQ(PasoRepeticionVista3D(15, 1), 15);
  EXPECT_DOUBLE_EQ(DesplazamientoCamaraVista3D(0.5), 30);
  EXPECT_DOUBLE_EQ(DesplazamientoCamaraVista3D(40), 40);
}

TEST_F(ControlVista3D, PaintsAtItsPositionAndHitsByColour) {
  EXPECT_EQ(control.Rect(), TRectIG(20, 20, 20 + kW, 20 + kH));
  EXPECT_EQ(Pixel(25, 25), 0x646464u);
  EXPECT_EQ(Pixel(19, 25), kBlack);

  TComandaVista3D cmd = 7;
  TColorIG colour;
  EXPECT_TRUE(control.GetCommandAt(kArriba, cmd, colour));
  EXPECT_EQ(cmd, 132);
  EXPECT_TRUE(control.GetCommandAt(kGiro, cmd, colour));
  EXPECT_EQ(cmd, 1326);
  EXPECT_FALSE(control.GetCommandAt(kSinComanda, cmd, colour));
  EXPECT_EQ(cmd, -1);
  EXPECT_EQ(uint32_t(colour), 0xFEA9FEA9u);
  EXPECT_FALSE(control.GetCommandAt(kFuera, cmd, colour));
}

TEST_F(ControlVista3D, PressShowsThePressedPictureOnlyOverItsRegion) {
  EXPECT_FALSE(control.MouseDown(kFuera));
  EXPECT_EQ(control.GetCommandRep(), -1);
  EXPECT_FALSE(control.MouseDown(kSinComanda));
  EXPECT_EQ(control.GetCommandRep(), -1);

  ASSERT_TRUE(control.MouseDown(kArriba));
  EXPECT_EQ(control.GetCommandRep(), 132);
  control.Pinta(c.dc);
  EXPECT_EQ(Pixel(25, 25), 0xFF0000u);
  EXPECT_EQ(Pixel(50, 25), 0x646464u);

  reloj.ms += 600;
  EXPECT_EQ(control.Get_milisegs_rep(), 600);
  EXPECT_EQ(control.Get_milisegs_rep(), 0);

  EXPECT_TRUE(control.MouseUp(kArriba));
  EXPECT_FALSE(control.MouseUp(kArriba));
  EXPECT_EQ(control.GetCommandRep(), -1);
  control.Pinta(c.dc);
  EXPECT_EQ(Pixel(25, 25), 0x646464u);
}

TEST_F(ControlVista3D, SameRegionPressedAgainIsNotMaskedAgain) {
  ASSERT_TRUE(control.MouseDown(kArriba));
  control.MouseUp(kArriba);
  TDibIG* pulsada = TViewControl3D::Imagen(1);
  ASSERT_NE(pulsada, nullptr);
  ASSERT_EQ(Alfa(*pulsada, 5, 5), 255);
  PonAlfa(*pulsada, 5, 5, 7);
  ASSERT_TRUE(control.MouseDown(kArriba));
  EXPECT_EQ(Alfa(*pulsada, 5, 5), 7);
  control.MouseUp(kArriba);
  // Another region masks it anew.
  ASSERT_TRUE(control.MouseDown(kGiro));
  EXPECT_EQ(Alfa(*pulsada, 5, 5), 0);
  EXPECT_EQ(Alfa(*pulsada, 30, 5), 255);
  control.MouseUp(kGiro);
}

TEST_F(ControlVista3D, HoverFollowsTheRegionUnderTheMouse) {
  int cursor = 0;
  EXPECT_TRUE(control.MouseMove(kArriba, cursor));
  EXPECT_EQ(cursor, -2);
  EXPECT_FALSE(control.MouseMove(TPointIG{26, 26}, cursor));
  control.Pinta(c.dc);
  EXPECT_EQ(Pixel(25, 25), 0x00FF00u);
  EXPECT_EQ(Pixel(50, 25), 0x646464u);

  EXPECT_TRUE(control.MouseMove(kGiro, cursor));
  control.Pinta(c.dc);
  EXPECT_EQ(Pixel(25, 25), 0x646464u);
  EXPECT_EQ(Pixel(50, 25), 0x00FF00u);

  cursor = 0;
  EXPECT_TRUE(control.MouseMove(kFuera, cursor));
  EXPECT_EQ(cursor, 0);
}

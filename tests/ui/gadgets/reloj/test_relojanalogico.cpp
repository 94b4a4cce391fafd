// The analogue dial: its angle formula as a compass rose, its ticks and
// labels through recording font callbacks, the needle's colour on pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/foundation/drawing/idc_test_support.h"
#include "tests/foundation/drawing/text_test_support.h"
#include "ui/gadgets/reloj/relojanalogico.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

TRelojAnalogico Rosa() {
  TRelojAnalogico r;
  r.minimo = 0, r.maximo = 360, r.A1 = -3 * kPi / 2, r.A2 = kPi / 2, r.K = 1;
  r.pasoEtiquetas = 90, r.pasoMarcas = 10;
  return r;
}

double Normal(double a) {
  a = std::fmod(a, 2 * kPi);
  return a < 0 ? a + 2 * kPi : a;
}

TEST(RelojAnalogico, ACompassRose) {
  const TRelojAnalogico r = Rosa();
  struct Caso {
    double valor, angulo;  // counter-clockwise from the right
    TPointIG punto;        // at radius 50 around (100, 100)
  } casos[] = {
      {0, kPi / 2, {100, 50}},  {90, 0, {150, 100}},         {180, 3 * kPi / 2, {100, 150}},
      {270, kPi, {50, 100}},    {360, kPi / 2, {100, 50}},   {450, 0, {150, 100}},  // beyond the scale
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.valor);
    const double a = r.ValToAng(c.valor);
    EXPECT_NEAR(std::cos(a), std::cos(c.angulo), 1e-9);
    EXPECT_NEAR(std::sin(a), std::sin(c.angulo), 1e-9);
    const TPointIG p = TRelojAnalogico::AngToPoint(TPointIG(100, 100), a, 50);
    // Truncation may take a coordinate one pixel toward the centre's left or top.
    EXPECT_NEAR(p.x, c.punto.x, 1);
    EXPECT_NEAR(p.y, c.punto.y, 1);
  }
  // The other sweep runs the scale the other way round.
  TRelojAnalogico inversa = r;
  inversa.K = -1;
  EXPECT_NEAR(Normal(inversa.ValToAng(90)), kPi, 1e-9);  // 90 at the left
}

TEST(RelojAnalogico, TickLabelsStopBeforeAMaximumOffTheSteps) {
  idc_text_support::FakeFontCallbacks fonts;
  idc_test::IDCCanvas canvas(200, 200);
  canvas.dc.UseFontCallbacks(true);
  TRelojAnalogico r;
  r.minimo = 0, r.maximo = 100, r.A1 = 5 * kPi / 4, r.A2 = -kPi / 4, r.K = 1;
  r.pasoEtiquetas = 30, r.pasoMarcas = 10;
  r.Pinta(canvas.dc, TRectIG(0, 0, 200, 200), 42.5);
  std::vector<std::string> textos;
  for (const auto& d : fonts.draws) textos.push_back(d.text);
  ASSERT_EQ(textos.size(), 5u);
  EXPECT_EQ(std::vector<std::string>(textos.begin(), textos.begin() + 4),
            (std::vector<std::string>{"0", "30.0", "60.0", "90.0"}));  // zero reads "0"
  // The value in the middle, centred on the rectangle, in the large font.
  EXPECT_EQ(fonts.draws[4].height, 28);
  EXPECT_TRUE(fonts.draws[4].bold);
  EXPECT_EQ(fonts.draws[4].rect, TRectIG(100 - 25, 100 - 6, 100 + 25, 100 + 6));  // fake extent 50 x 12
  // The first tick label is centred on the inner end of the tick at 0.
  const TPointIG dentro = TRelojAnalogico::AngToPoint(TPointIG(100, 100), r.ValToAng(0), 80);
  EXPECT_EQ(fonts.draws[0].rect.left + 25, dentro.x);
  EXPECT_EQ(fonts.draws[0].rect.top + 6, dentro.y);
}

// The needle's colour, halfway along it.
uint32_t Aguja(bool conSigno, double valor) {
  idc_text_support::FakeFontCallbacks fonts;
  idc_test::IDCCanvas canvas(200, 200);
  canvas.dc.UseFontCallbacks(true);
  TRelojAnalogico r = Rosa();
  r.minimo = -180, r.maximo = 180;
  r.coloresConSigno = conSigno;
  r.Pinta(canvas.dc, TRectIG(0, 0, 200, 200), valor);
  const TPointIG p = TRelojAnalogico::AngToPoint(TPointIG(100, 100), r.ValToAng(valor), 60);
  return canvas.at(p.x, p.y);
}

TEST(RelojAnalogico, SignedColoursPaintTheNeedle) {
  EXPECT_EQ(Aguja(true, 0), idc_test::kBluePx);
  EXPECT_EQ(Aguja(true, 45), idc_test::kBluePx);
  EXPECT_EQ(Aguja(true, -45), idc_test::kRedPx);
  // Black needle, on the black canvas of the test: no red or blue.
  const uint32_t negra = Aguja(false, -45);
  EXPECT_NE(negra, idc_test::kRedPx);
  EXPECT_NE(negra, idc_test::kBluePx);
}

TEST(RelojAnalogico, StepsThatDoNotAdvanceDrawNoTicks) {
  idc_text_support::FakeFontCallbacks fonts;
  idc_test::IDCCanvas canvas(100, 100);
  canvas.dc.UseFontCallbacks(true);
  TRelojAnalogico r = Rosa();
  r.pasoEtiquetas = 0, r.pasoMarcas = -5;
  r.Pinta(canvas.dc, TRectIG(0, 0, 100, 100), 10);
  ASSERT_EQ(fonts.draws.size(), 1u);  // only the value
}

}  // namespace

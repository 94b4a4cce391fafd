// The extended point's quality values and the averaging point.
#include <gtest/gtest.h>

#include "elements/tracks/puntvolex.h"
#include "tests/elements/tracks/track_prueba.h"

namespace {

TPuntVol PvxPunto(double segs, int x, int y, float altura) {
  TPuntVol p;
  p.coord.Set_xy_i(TPointIG{x, y});
  p.SetAltura(altura);
  if (altura > TPuntVol::kAlturaMinima) p.SetAlturaGPSBaro(altura, altura);  // as a fix brings it
  p.SetTime(TTemps64_UTC(segs));
  return p;
}

TEST(PuntVolEx, TakesTheQualityValuesThePointAnswers) {
  TTrackPrueba t;
  t.AnyadePunto(100, 2, 41, 300);
  TPuntVol& p = t.Punto(0);
  ASSERT_TRUE(p.Modifica_Campo_Global2_xtra(350, 1.5));
  TPuntVolEx e(p);
  EXPECT_FLOAT_EQ(e.hdop, 1.5f);
  EXPECT_FLOAT_EQ(e.vdop, -1.0f);  // not answered
  EXPECT_FLOAT_EQ(e.ehve, -1.0f);
  EXPECT_EQ(e.GetPadre(), &t);
  EXPECT_EQ(e.tiempo.Segs1970(), 100);
  TPuntVolEx copia(e);
  EXPECT_FLOAT_EQ(copia.hdop, 1.5f);
  TPuntVolEx asignada;
  asignada = e;
  EXPECT_FLOAT_EQ(asignada.hdop, 1.5f);
}

TEST(PuntVolAVG, ShiftZeroIsThePointItself) {
  TPuntVolAVG a;
  EXPECT_TRUE(a.isEmpty());
  a << PvxPunto(100.75, 1000, -2000, 250);
  ASSERT_TRUE(a.isFull());
  EXPECT_FALSE(a.isAveraging());
  TPointIG xy;
  a.coord.Get_xy_i(xy);
  EXPECT_EQ(xy, TPointIG(1000, -2000));
  EXPECT_EQ(a.tiempo.Segs1970(), 100);  // whole seconds
  EXPECT_FLOAT_EQ(a.Altura(), 250);
  // A full average takes no more points.
  a << PvxPunto(200, 5, 5, 900);
  EXPECT_EQ(a.puntos, 1);
  EXPECT_FLOAT_EQ(a.Altura(), 250);
}

TEST(PuntVolAVG, FourPointsAveragePositionTimeAndAltitude) {
  TPuntVolAVG a;
  a.Increase(2);
  const float alturas[] = {100, 102, 104, 106};
  for (int i = 0; i < 4; ++i) {
    EXPECT_FALSE(a.isFull());
    a << PvxPunto(1000 + 10 * i, 400 + 4 * i, 800, alturas[i]);
  }
  ASSERT_TRUE(a.isFull());
  EXPECT_TRUE(a.isAveraging());
  EXPECT_FLOAT_EQ(a.Altura(), 103);  // 412 / 4
  EXPECT_EQ(a.tiempo.Segs1970(), 1015);
  TPointIG xy;
  a.coord.Get_xy_i(xy);
  EXPECT_EQ(xy, TPointIG(406, 800));  // each word shifted before the sum
}

TEST(PuntVolAVG, MissingAltitudeTakesTheLastOne) {
  TPuntVolAVG a;
  a.Increase(1);
  a << PvxPunto(0, 0, 0, 100);
  a << PvxPunto(1, 0, 0, TPuntVol::kSinAltura);
  ASSERT_TRUE(a.isFull());
  EXPECT_FLOAT_EQ(a.Altura(), 100);  // (100 + 1 x 100) >> 1
  EXPECT_EQ(a.alturas_perdidas, 1);

  // The first point without altitude: the later one stands for it.
  TPuntVolAVG b;
  b.Increase(1);
  b << PvxPunto(0, 0, 0, TPuntVol::kSinAltura);
  b << PvxPunto(1, 0, 0, 300);
  EXPECT_FLOAT_EQ(b.Altura(), 300);
}

TEST(PuntVolAVG, IncreaseOnlyUpwardsAndUpToFive) {
  TPuntVolAVG a;
  a.Increase(3);
  EXPECT_EQ(a.shift, 3);
  EXPECT_EQ(a.step, 4);
  a.Increase(6);
  a.Increase(2);
  EXPECT_EQ(a.shift, 3);
  a.Increase(5);
  EXPECT_EQ(a.step, 1);
  a.Init();
  EXPECT_EQ(a.shift, 0);
  EXPECT_EQ(a.step, 32);
  EXPECT_TRUE(a.isEmpty());
}

}  // namespace

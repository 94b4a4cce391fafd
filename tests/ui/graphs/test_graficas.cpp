#include <gtest/gtest.h>

#include "elements/tracks/puntvol.h"
#include "elements/tracks/track/track.h"
#include "foundation/bitmaps/bitmapig.h"
#include "foundation/drawing/idc.h"
#include "foundation/runtime/monitor.h"
#include "ui/graphs/graficas.h"

namespace {

// Points along a meridian, 0.01 degrees (about 1.1 km) apart; an altitude
// of kSinAltura marks a point without one.
void Llena(TTrack& track, std::initializer_list<std::pair<double, float>> puntos) {
  int i = 0;
  for (const auto& [t, alt] : puntos) {
    auto* p = new TPuntVol(nullptr);
    p->coord.Set_x(2.0);
    p->coord.Set_y(45.0 + 0.01 * i++);
    p->tiempo.segs = t;
    p->SetAltura(alt);
    track.Anyade_Punto(p);
  }
}

TEST(Graficas, TakesThePointsWithAltitudeOnEitherAxis) {
  TTrack track(nullptr);
  Llena(track, {{1000, 500}, {1060, TPuntVol::kSinAltura}, {1600, 700}, {4600, 650}});
  TGraficas_2011B g;
  g.AddAllTrackPoints(track, nullptr);
  ASSERT_EQ(g.NumPuntos(), 3);
  EXPECT_DOUBLE_EQ(g.ValorX(0), 0);
  EXPECT_DOUBLE_EQ(g.ValorX(1), 600);
  EXPECT_DOUBLE_EQ(g.ValorX(2), 3600);
  EXPECT_DOUBLE_EQ(g.Altura(1), 700);
  g.changeAxisX(true);
  EXPECT_TRUE(g.EjeDistancia());
  EXPECT_DOUBLE_EQ(g.ValorX(0), 0);
  // The point without altitude still counts for the distance run.
  EXPECT_NEAR(g.ValorX(1), 2 * 1111, 20);
  EXPECT_NEAR(g.ValorX(2), 3 * 1111, 30);
}

TEST(Graficas, AStoppedMonitorEndsTheReading) {
  TTrack track(nullptr);
  Llena(track, {{0, 1}, {1, 2}, {2, 3}});
  TMonitorProc m;
  m.stop = true;
  TGraficas_2011B g;
  g.AddAllTrackPoints(track, &m);
  EXPECT_EQ(g.NumPuntos(), 0);
}

// The profile stays inside the rectangle it is given.
TEST(Graficas, PaintsOnlyInsideItsRectangle) {
  TTrack track(nullptr);
  Llena(track, {{0, 100}, {60, 900}, {120, 300}});
  TGraficas_2011B g;
  g.AddAllTrackPoints(track, nullptr);
  TBitmapIG bmp;
  ASSERT_TRUE(bmp.CreaCompatible_ds(200, -100, 32));
  auto* px = static_cast<uint32_t*>(bmp.bits);
  for (int i = 0; i < 200 * 100; ++i) px[i] = 0x00FFFFFF;
  {
    IDCdir dc;
    dc.Set_hDC(bmp.hdc);
    g.Pinta(dc, TRectIG(100, 0, 200, 100));
    dc.Cerrar();
  }
  int fuera = 0, dentro = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x) {
      const bool pintado = (px[y * 200 + x] & 0x00FFFFFF) != 0x00FFFFFF;
      (x < 100 ? fuera : dentro) += pintado;
    }
  EXPECT_EQ(fuera, 0);
  EXPECT_GT(dentro, 100);
}

}  // namespace

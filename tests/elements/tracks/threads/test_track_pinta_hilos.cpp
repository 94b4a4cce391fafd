// Painting reads a track under its read block while a recorder on another
// thread appends fixes under the write block: neither sees the other's
// half-done work.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "model/tree/elementlock.h"
#include "tests/elements/tracks/track_prueba.h"
#include "tests/foundation/drawing/vista_test_support.h"

namespace {

struct TBloqueosPinta {
  TBloqueosPinta() { ElementBlocks_CreateGlobals(); }
  ~TBloqueosPinta() { ElementBlocks_DeleteGlobals(); }
};

TEST(TrackPintaHilos, PaintingWhileARecorderAppendsSeesWholePoints) {
  TBloqueosPinta g;
  idc_test::LienzoMapa c(200, 100);
  c.dc.Set_Proyeccion(idc_test::Utm31N());
  vector3D v;
  ASSERT_TRUE(c.dc.Coord_a_Proy(idc_test::Grados(41.4, 2.17), v));
  c.dc.PlanoCentrado(vector2D(v.x, v.y), 1.0f, vector2D(20, 50));
  TTrackPrueba t;
  t.SetBitVisible(true);
  t.colour = TColorIG(255, 0, 0);
  t.thickness = 1;
  // 0.00012 degrees of longitude: about 10 m, 10 pixels, eastwards.
  auto Anyade = [&](int i) { t.AnyadePunto(1'600'000'000.0 + i, 2.17 + 0.00012 * i, 41.4, 100); };
  for (int i = 0; i < 2; ++i) Anyade(i);
  t.Recalculate(true, false, true, nullptr);

  constexpr int kFijos = 16;
  std::atomic<bool> fin{false};
  std::thread grabador([&] {
    for (int i = 2; i < kFijos; ++i) {
      TThreadBlockElem b(t, true, "grabador");
      Anyade(i);
      t.needs_recalc = true;
      t.Recalculate(true, false, true, nullptr);
    }
    fin = true;
  });
  int pintadas = 0;
  while (!fin || pintadas == 0) {
    TDatosPintarTrack d;
    t.Pinta(c.dc, d);
    ++pintadas;
  }
  grabador.join();
  TDatosPintarTrack d;
  t.Pinta(c.dc, d);
  EXPECT_EQ(t.NumPuntos(), kFijos);
  // The last fix is drawn and its pixel cached; the line reaches it (the
  // end flag covers the point itself).
  const TPointIG ultimo = t.Punto(kFijos - 1).pant;
  EXPECT_GT(ultimo.x, 150);
  EXPECT_EQ(c.at(ultimo.x - 8, ultimo.y), idc_test::kRedPx);
}

}  // namespace

// Laps are rebuilt by every recalculation while painters walk them under
// the track's read block: a walker never meets a lap being freed or a
// list half made.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "elements/tracks/datostramotrack.h"
#include "elements/tracks/track/cjtotramosvol.h"
#include "elements/tracks/track/tramotrack.h"
#include "model/tree/elementlock.h"
#include "tests/elements/tracks/track_prueba.h"

namespace {

struct TTramosBlockGlobals {
  TTramosBlockGlobals() { ElementBlocks_CreateGlobals(); }
  ~TTramosBlockGlobals() { ElementBlocks_DeleteGlobals(); }
};

TEST(TrackTramosHilos, RebuildingLapsWhilePaintersWalkThem) {
  TTramosBlockGlobals g;
  TTrackPrueba t;
  constexpr int kN = 200;
  for (int i = 0; i < kN; ++i) {
    t.AnyadePunto(1'600'000'000.0 + i, 0.001 * i, 41.0, 100);
    if (i > 0) t.Punto(i).SetContinua(true);
  }
  for (int k : {0, 50, 150}) t.Punto(k).datos_tramo = new TDatosTramoTrack;
  t.needs_recalc = true;
  t.Recalculate(true, false, true, nullptr);

  std::atomic<bool> stop{false};
  std::atomic<int> walks{0}, bad{0};
  auto painter = [&] {
    while (!stop) {
      TThreadBlockElem b(t, false, "painter");
      const TListaTramosVol& l = t.laps.Lista();
      int anterior = -1;
      for (int k = 0; k < l.Numero(); ++k) {
        const TTramoTrack& lap = l.Tramo(k);
        if (lap.primero <= anterior || lap.ultimo < lap.primero || lap.ultimo >= t.NumPuntos()) ++bad;
        if (lap.distancia < 0.0) ++bad;
        anterior = lap.ultimo;
      }
      if (l.Numero() < 3 || l.Numero() > 5) ++bad;
      const int ultimo = t.NumPuntos() - 1;
      if (const TTramoTrack* m = t.Busca_Tramo_Punt(ultimo); !m || m->ultimo != ultimo) ++bad;
      ++walks;
    }
  };
  std::thread p1(painter), p2(painter);
  for (int r = 0; r < 200; ++r) {
    // A lap made and joined again: points and laps change together.
    if (r % 2 == 0) {
      if (!t.Crea_Nuevo_Tramo(100)) ++bad;
    } else if (!t.CancelaCambioTramoTrackEn(101)) {
      ++bad;
    }
  }
  // And plain recalculations with a header coming and going.
  for (int r = 0; r < 100; ++r) {
    {
      TThreadBlockElem w(t, true, "editor");
      TPuntVol& q = t.Punto(120);
      if (q.datos_tramo) {
        delete q.datos_tramo;
        q.datos_tramo = nullptr;
      } else {
        q.datos_tramo = new TDatosTramoTrack;
      }
      t.needs_recalc = true;
    }
    t.Recalculate(true, false, true, nullptr);
  }
  while (walks < 20) std::this_thread::yield();
  stop = true;
  p1.join();
  p2.join();
  EXPECT_EQ(bad, 0);
  EXPECT_EQ(t.NumPuntos(), kN + 100);  // each join keeps its duplicate
  EXPECT_GT(walks, 0);
}

}  // namespace

// Field requests that refresh the statistics take the write lock before
// their own read lock: they wait for readers elsewhere, never for themselves.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "model/fields/paramsretvalcampo.h"
#include "model/tree/elementlock.h"
#include "model/tree/valcampo.h"
#include "tests/elements/tracks/track_prueba.h"

namespace {

struct TBlockGlobalsCampos {
  TBlockGlobalsCampos() { ElementBlocks_CreateGlobals(); }
  ~TBlockGlobalsCampos() { ElementBlocks_DeleteGlobals(); }
};

void PuntosEnCuesta(TTrackPrueba& t, int n) {
  for (int i = 0; i < n; ++i) t.AnyadePunto(1'600'000'000.0 + 10 * i, 0.001 * i, 0.0, 100 + (i % 7) * 3);
}

double Campo(TTrack& t, TEnumCampo f) {
  TValCampo v;
  TParamsRetValCampo p;
  EXPECT_TRUE(t.Retorna_Val_Campo_Global2(f, v, p)) << f;
  return v.number;
}

TEST(TrackCamposHilos, PendingStatisticsWaitForAReaderElsewhereThenAnswer) {
  TBlockGlobalsCampos g;
  TTrackPrueba t, referencia;
  PuntosEnCuesta(t, 200);
  PuntosEnCuesta(referencia, 200);
  referencia.RecalculateExt(nullptr);
  ASSERT_GT(referencia.max_slope, 0.0f);

  std::atomic<bool> holding{false}, release{false}, answered{false};
  std::thread reader([&] {
    TThreadBlockElem b(t, false, "reader");
    holding = true;
    while (!release) std::this_thread::yield();
  });
  while (!holding) std::this_thread::yield();
  double slope = 0.0;
  std::thread asker([&] {
    slope = Campo(t, 158);
    answered = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(answered);
  release = true;
  reader.join();
  asker.join();
  EXPECT_EQ(slope, referencia.max_slope);
  EXPECT_FALSE(t.needs_power_recalc);
}

TEST(TrackCamposHilos, ReadersOfFieldsAlongsideRequestsThatRecalculate) {
  TBlockGlobalsCampos g;
  TTrackPrueba t, referencia;
  PuntosEnCuesta(t, 300);
  PuntosEnCuesta(referencia, 300);
  referencia.RecalculateExt(nullptr);
  std::atomic<bool> stop{false};
  std::atomic<int> reads{0};
  std::thread reader([&] {
    while (!stop) {
      TValCampo v;
      TParamsRetValCampo p;
      t.Retorna_Val_Campo_Global2(153, v, p);
      t.Retorna_Val_Campo_Punto(6, -15999, v, p);
      ++reads;
    }
  });
  for (int k = 0; k < 20; ++k) {
    {
      TThreadBlockElem w(t, true, "writer");
      t.needs_power_recalc = true;
    }
    EXPECT_EQ(Campo(t, 126), referencia.Velocidad_Maxima());
    EXPECT_EQ(Campo(t, 159), referencia.min_slope);
  }
  while (reads < 10) std::this_thread::yield();
  stop = true;
  reader.join();
}

}  // namespace

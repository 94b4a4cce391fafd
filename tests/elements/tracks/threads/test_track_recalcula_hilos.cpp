// The recalculation writes the track, so it waits for readers on other
// threads and never turns a reader of its own thread into a writer.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "model/tree/elementlock.h"
#include "tests/elements/tracks/track_prueba.h"

namespace {

struct TBlockGlobals {
  TBlockGlobals() { ElementBlocks_CreateGlobals(); }
  ~TBlockGlobals() { ElementBlocks_DeleteGlobals(); }
};

// 10 s apart: steps over 1000 m/s would count as standing still.
void Puntos(TTrackPrueba& t, int n) {
  for (int i = 0; i < n; ++i) t.AnyadePunto(1'600'000'000.0 + 10.0 * i, 0.01 * i, 0.0, 100);
}

bool SinDistancias(const TTrack& t) {
  for (int i = 0; i < t.NumPuntos(); ++i)
    if (t.Punto(i).distancia >= 0.0f) return false;
  return true;
}

TEST(TrackRecalculaHilos, WaitsForAReaderOnAnotherThreadAndChangesNothingUnderIt) {
  TBlockGlobals g;
  TTrackPrueba t;
  Puntos(t, 50);
  std::atomic<bool> holding{false}, release{false}, done{false}, changed{false};
  std::thread reader([&] {
    TThreadBlockElem b(t, false, "reader");
    holding = true;
    while (!release) {
      if (!SinDistancias(t)) changed = true;
      std::this_thread::yield();
    }
  });
  while (!holding) std::this_thread::yield();
  std::thread writer([&] {
    t.Recalculate(true, true, true, nullptr);
    done = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(done);
  release = true;
  reader.join();
  writer.join();
  EXPECT_FALSE(changed);
  EXPECT_TRUE(done);
  EXPECT_FALSE(t.needs_recalc);
  EXPECT_GT(t.Punto(49).distancia, 0.0f);
}

TEST(TrackRecalculaHilos, UnderItsOwnReadBlockItStaysPending) {
  TBlockGlobals g;
  TTrackPrueba t;
  Puntos(t, 3);
  {
    TThreadBlockElem b(t, false, "painter");
    t.Recalculate(true, false, true, nullptr);
    EXPECT_TRUE(t.needs_recalc);
    EXPECT_TRUE(SinDistancias(t));
  }
  t.Recalculate(true, false, true, nullptr);
  EXPECT_FALSE(t.needs_recalc);
  EXPECT_EQ(t.Punto(0).distancia, 0.0f);

  // Nor do the other writers change the points under it.
  TThreadBlockElem b(t, false, "painter");
  t.Punto(1).SetAltura(300.0f);
  t.ApplyExponentialFilter(6, 0.5f, -9999.0f, nullptr);
  t.ApplyFiltersPROTO();
  t.RecalculateTodo();
  t.RecalculateExt(nullptr);
  EXPECT_EQ(t.Punto(1).coord.GetAltura(), 300.0f);
  EXPECT_FALSE(t.needs_recalc);
}

TEST(TrackRecalculaHilos, InsideItsOwnWriteBlockItRuns) {
  TBlockGlobals g;
  TTrackPrueba t;
  Puntos(t, 3);
  TThreadBlockElem w(t, true, "editor");
  TThreadBlockElem r(t, false, "query");
  t.Recalculate(true, false, true, nullptr);
  EXPECT_FALSE(t.needs_recalc);
}

}  // namespace

// Live fixes reach the aberration cache from several threads under read
// blocks of the track only; the cache's own lock keeps it whole.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "model/tree/elementlock.h"
#include "tests/elements/tracks/track_prueba.h"

namespace {

struct TBlockGlobalsAberr {
  TBlockGlobalsAberr() { ElementBlocks_CreateGlobals(); }
  ~TBlockGlobalsAberr() { ElementBlocks_DeleteGlobals(); }
};

TEST(TrackAberracionesHilos, TwoThreadsOfferFixesWhileAReaderWalksTheTrack) {
  TBlockGlobalsAberr g;
  TTrackPrueba t;
  // 10 m/s along the equator, one fix a second.
  constexpr int kPuntos = 400;
  for (int i = 0; i < kPuntos; ++i) t.AnyadePunto(1'600'000'000.0 + i, 0.00009 * i, 0.0, 100);
  std::atomic<bool> stop{false};
  std::atomic<int> walks{0};
  std::thread reader([&] {
    while (!stop) {
      TThreadBlockElem b(t, false, "reader");
      double sum = 0.0;
      for (int i = 0; i < t.NumPuntos(); ++i) sum += t.Punto(i).coord.Get_x();
      EXPECT_GT(sum, 0.0);
      EXPECT_GE(t.Cache_Aberracion_Velocidad_Maxima(), 0.0f);
      ++walks;
    }
  });
  auto offer = [&t](int from) {
    for (int i = from; i < kPuntos; i += 2) {
      float v = 10.0f;
      TTrack::TTipoAberracion kind = TTrack::kAberracionNinguna;
      t.Cache_Aberracion_Calcula_Velocidad(v, i, kind, kRivezoRudPropio);
      EXPECT_TRUE(v == 10.0f || v == -1.0f) << v;
    }
  };
  std::thread a(offer, 1), b(offer, 2);
  a.join();
  b.join();
  while (walks < 3) std::this_thread::yield();
  stop = true;
  reader.join();

  const TTrack::tagABERRACION& c = t.aberration_cache;
  EXPECT_TRUE(c.flag);
  EXPECT_GE(c.ultimo, 0);
  EXPECT_LT(c.ultimo, 10);
  EXPECT_EQ(c.segundo, (c.ultimo + 1) % 10);
  EXPECT_EQ(t.Cache_Aberracion_Velocidad_Maxima(), 10.0f);
}

}  // namespace

// Playback reads a track's state at a time while a worker may be writing
// the track: the read waits for the writer and runs alongside readers.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "elements/tracks/datospuntotrack.h"
#include "model/tree/elementlock.h"
#include "tests/elements/tracks/track_prueba.h"

namespace {

constexpr double kHiloT0 = 1'600'000'000.0;

struct TBloqueosPos {
  TBloqueosPos() { ElementBlocks_CreateGlobals(); }
  ~TBloqueosPos() { ElementBlocks_DeleteGlobals(); }
};

TEST(TrackPosicionesHilos, StateAtATimeWaitsForAWriterOnAnotherThread) {
  TBloqueosPos g;
  TTrackPrueba t;
  for (int i = 0; i < 50; ++i) t.AnyadePunto(kHiloT0 + i, 3.0 + 0.001 * i, 41.0, 100);
  std::atomic<bool> holding{false}, release{false}, done{false};
  std::thread writer([&] {
    TThreadBlockElem b(t, true, "writer");
    holding = true;
    while (!release) std::this_thread::yield();
    // Still inside the block: the reader must not have run.
    for (int i = 0; i < t.NumPuntos(); ++i) t.Punto(i).distancia = 10.0f * i;
  });
  while (!holding) std::this_thread::yield();
  TDatosPuntoTrack d;
  d.pedidos = TDatosPuntoTrack::kPosicion;
  std::thread reader([&] {
    EXPECT_TRUE(t.Datos_Por_Tiempo(TTemps64_UTC(kHiloT0 + 20.5), d));
    done = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(done);
  release = true;
  writer.join();
  reader.join();
  EXPECT_TRUE(done);
  EXPECT_FLOAT_EQ(d.distancia, 205.0f);  // the writer's distances, whole
}

TEST(TrackPosicionesHilos, ReadersOnTwoThreadsRunTogether) {
  TBloqueosPos g;
  TTrackPrueba t;
  for (int i = 0; i < 50; ++i) t.AnyadePunto(kHiloT0 + i, 3.0 + 0.001 * i, 41.0, 100);
  std::atomic<bool> holding{false}, release{false};
  std::thread panel([&] {
    TThreadBlockElem b(t, false, "panel");
    holding = true;
    while (!release) std::this_thread::yield();
  });
  while (!holding) std::this_thread::yield();
  TDatosPuntoTrack d;
  d.pedidos = TDatosPuntoTrack::kPosicion | TDatosPuntoTrack::kRumbo;
  EXPECT_TRUE(t.Datos_Por_Tiempo(TTemps64_UTC(kHiloT0 + 10), d));
  release = true;
  panel.join();
}

}  // namespace

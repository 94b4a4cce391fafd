// Cutting, restarting and shortening a track while another thread walks its
// points under the read lock, as painting does.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "model/tree/elementlock.h"
#include "tests/elements/tracks/track_prueba.h"

namespace {

struct TBlockGlobalsOperaciones {
  TBlockGlobalsOperaciones() { ElementBlocks_CreateGlobals(); }
  ~TBlockGlobalsOperaciones() { ElementBlocks_DeleteGlobals(); }
};

TEST(TrackOperacionesHilos, AReaderWalksWholePointsWhileTheTrackIsCutAndRestarted) {
  TBlockGlobalsOperaciones g;
  TTrackPrueba t;
  for (int i = 0; i < 400; ++i) t.AnyadePunto(1'600'000'000.0 + 10 * i, 0.001 * i, 0.0, 100);
  t.Recalculate(true, true, true, nullptr);

  std::atomic<bool> stop{false};
  std::atomic<int> walks{0};
  std::thread reader([&] {
    while (!stop) {
      TThreadBlockElem b(t, false, "reader");
      double suma = 0.0;
      for (int i = 0; i < t.NumPuntos(); ++i) suma += t.Punto(i).coord.Get_x() + t.Punto(i).distancia;
      EXPECT_GE(suma, 0.0);
      ++walks;
    }
  });
  for (int k = 0; k < 30; ++k) {
    t.Corta_Track(10 + 7 * k, nullptr);
    t.Cambiar_Punto_Inicio(3);
  }
  t.Elimina_Final(200);
  t.Elimina_Inicio(50);
  while (walks < 5) std::this_thread::yield();
  stop = true;
  reader.join();
  EXPECT_EQ(t.NumPuntos(), 150);
}

}  // namespace

// Live recording: a recorder thread appends fixes while this thread walks
// the track under its read block, as painting and the field queries do.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "model/tree/elementlock.h"
#include "tests/elements/tracks/track_prueba.h"

namespace test_vivo_hilos {

struct TGlobalesBloqueo {
  TGlobalesBloqueo() { ElementBlocks_CreateGlobals(); }
  ~TGlobalesBloqueo() { ElementBlocks_DeleteGlobals(); }
};

constexpr double kT0 = 1'600'000'000.0;
constexpr int kFijos = 400;

TPuntVol Fijo(int i) {
  TPuntVol p;
  TPuntoCoord c;
  c.Set_x(2.0 + 0.0001 * i);
  c.Set_y(41.0);
  c.SetAltura(100.0f + float(i % 7));
  p.Set_Pos(c);
  p.SetTime(TTemps64_UTC(kT0 + i));
  return p;
}

TEST(TrackVivoHilos, ReadersUnderTheReadBlockNeverSeeAHalfDoneAppend) {
  TGlobalesBloqueo g;
  TTrackPrueba t;
  t.live = true;
  std::atomic<bool> fin{false};
  std::atomic<int> rechazados{0};
  std::thread grabador([&] {
    for (int i = 0; i < kFijos; ++i) {
      if (i % 100 == 50) {
        TThreadBlockElem b(t, true, "recorder: break");
        t.MarkDiscontinuity();
      }
      if (t.Anyade_Punto_Temps_cp(Fijo(i)) < 0) ++rechazados;
      // A second sentence of the same fix: merged into the last point.
      TPuntVol otra = Fijo(i);
      otra.vel_suelo = 8.0f;
      TThreadBlockElem b(t, true, "recorder: merge");
      t.Anyade_Datos_Ultimo_Punto(otra);
    }
    fin = true;
  });

  int lecturas = 0;
  bool incoherente = false;
  while (!fin || lecturas == 0) {
    TThreadBlockElem b(t, false, "painter");
    const int n = t.NumPuntos();
    for (int i = 1; i < n; ++i) {
      const TPuntVol& a = t.Punto(i - 1);
      const TPuntVol& p = t.Punto(i);
      if (!(p.tiempo > a.tiempo) || p.distancia_plana < a.distancia_plana || p.distancia < 0.0f) incoherente = true;
    }
    if (n > 0 && t.TotalDistance() + 1.0 < t.Punto(n - 1).distancia_plana) incoherente = true;
    ++lecturas;
    std::this_thread::yield();
  }
  grabador.join();
  EXPECT_FALSE(incoherente);
  EXPECT_EQ(rechazados, 0);
  ASSERT_EQ(t.NumPuntos(), kFijos);
  EXPECT_EQ(t.Punto(kFijos - 1).vel_suelo, 8.0f);
  // Each of the four breaks starts a new stretch.
  int cortes = 0;
  for (int i = 1; i < kFijos; ++i) cortes += t.Punto(i).Continua() ? 0 : 1;
  EXPECT_EQ(cortes, 4);
}

}  // namespace test_vivo_hilos

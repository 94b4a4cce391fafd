// A mobile's fixes into its internal track and its recorded track: new
// fixes are buffered and recorded, a second sentence of the same instant
// is merged into both last points, and a recorder thread runs against
// readers of the recorded track.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "devices/movingmap/grabacion/grabacionmovil.h"
#include "devices/movingmap/movil/movil.h"
#include "foundation/system/datosgps/datosgps.h"
#include "model/tree/elementlock.h"

namespace test_grabacionmovil {

constexpr double kT0 = 1'600'000'000.0;

TDatosGPSActual Fix(int i, bool fijado = true) {
  TDatosGPSActual f(false);
  f.link = TDatosGPSActual::eLinkResponde;
  f.pos.Set_x(2.0 + 0.0001 * i);
  f.pos.Set_y(41.0);
  f.pos.SetAltura(100.0f);
  f.time = TTemps64_UTC(kT0 + i);
  f.satsUsed = 8;
  f.SetCoverage(fijado);
  return f;
}

struct Movil {
  TDatosMovilRivezoRud movil{nullptr};
  TTrack grabado{nullptr};
  TGrabacionMovil vivo{movil};
};

TEST(GrabacionMovil, NewFixesAreBufferedAndRecordedRepeatsMerged) {
  Movil m;
  EXPECT_EQ(m.vivo.BufferInterno.NumPuntos(), 16);
  EXPECT_FALSE(m.vivo.AnyadePunto(Fix(0, false), true));
  m.movil.Configura_Vuelo_Moving_Map(&m.grabado);
  for (int i = 0; i < 20; ++i) EXPECT_TRUE(m.vivo.AnyadePunto(Fix(i), true));
  EXPECT_EQ(m.vivo.BufferInterno.NumPuntos(), 16);
  EXPECT_EQ(m.vivo.BufferInterno.Punto(0).tiempo.segs, kT0 + 4);
  ASSERT_EQ(m.grabado.NumPuntos(), 20);
  EXPECT_TRUE(m.grabado.live);
  EXPECT_NEAR(m.grabado.Punto(19).distancia_plana, 19 * 8.4, 0.5);

  TDatosGPSActual otra = Fix(19);
  otra.speed = 6.0f;
  otra.pos.SetAltura(130.0f);
  EXPECT_FALSE(m.vivo.AnyadePunto(otra, true));
  EXPECT_EQ(m.grabado.NumPuntos(), 20);
  EXPECT_EQ(m.grabado.Punto(19).coord.GetAltura(), 130.0f);
  EXPECT_EQ(m.vivo.BufferInterno.Punto(15).coord.GetAltura(), 130.0f);
}

struct TGlobalesBloqueo {
  TGlobalesBloqueo() { ElementBlocks_CreateGlobals(); }
  ~TGlobalesBloqueo() { ElementBlocks_DeleteGlobals(); }
};

TEST(GrabacionMovil, RecorderThreadAgainstReadersOfBothTracks) {
  TGlobalesBloqueo g;
  Movil m;
  m.movil.Configura_Vuelo_Moving_Map(&m.grabado);
  std::atomic<bool> fin{false};
  std::thread receptor([&] {
    for (int i = 0; i < 300; ++i) {
      m.vivo.AnyadePunto(Fix(i), true);
      m.vivo.AnyadePunto(Fix(i), true);  // the same fix again: merged
    }
    fin = true;
  });
  bool incoherente = false;
  int vueltas = 0;
  while (!fin || vueltas == 0) {
    {
      TThreadBlockElem b(m.grabado, false, "painter");
      for (int i = 1; i < m.grabado.NumPuntos(); ++i)
        if (!(m.grabado.Punto(i).tiempo > m.grabado.Punto(i - 1).tiempo) ||
            m.grabado.Punto(i).distancia_plana < m.grabado.Punto(i - 1).distancia_plana)
          incoherente = true;
    }
    {
      TThreadBlockElem b(m.vivo.BufferInterno, false, "painter");
      if (m.vivo.BufferInterno.NumPuntos() != 16) incoherente = true;
    }
    ++vueltas;
    std::this_thread::yield();
  }
  receptor.join();
  EXPECT_FALSE(incoherente);
  EXPECT_EQ(m.grabado.NumPuntos(), 300);
}

}  // namespace test_grabacionmovil

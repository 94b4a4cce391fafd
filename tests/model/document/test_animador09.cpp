// The playback clock: its speed from the settings and the winding flags,
// the time it gives other tracks, and its steps to the played track's marks.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "model/config/config.h"
#include "model/document/animador09.h"
#include "tests/model/document/documento_fixture.h"
#include "tests/elements/tracks/track_prueba.h"

namespace {

constexpr double kT0 = 1'600'000'000.0;

// Settings of its own: the settings object writes gps.ini when it goes, so
// each test starts and ends without one.
class Animador : public ::testing::Test {
 protected:
  ConfigPropia config_;
};

struct CasoVelocidad {
  float velocidad;
  float escala;
  bool pausa, rebobinando, avanzando;
  float esperada;
};

TEST_F(Animador, SpeedFollowsTheSettingTheScaleAndTheFlags) {
  EXPECT_EQ(TAnimador09().Get_Velocidad_Anim(), 10.0f);  // the setting's default
  const CasoVelocidad casos[] = {
      {10, 1, false, false, false, 10},   {10, 1, false, false, true, 200},
      {10, 1, false, true, false, -200},  {10, 1, true, true, false, 0},
      {10, 1, true, false, true, 0},      {10, 1, true, false, false, 0},
      {10, 2, false, false, false, 5},    {10, 2, false, true, false, -100},
      {4, 1, false, false, false, 4},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << c.velocidad << " / " << c.escala << " p" << c.pausa << " r" << c.rebobinando
                                    << " a" << c.avanzando);
    Config->Velocidad = c.velocidad;
    TAnimador09 a;
    a.escala_tiempo = c.escala;
    a.pausa = c.pausa;
    a.rebobinando = c.rebobinando;
    a.avanzando = c.avanzando;
    EXPECT_FLOAT_EQ(a.Get_Velocidad_Anim(), c.esperada);
  }
}

TEST_F(Animador, OtherTracksStartWithThePlayedOneOnlyInTheShiftedMode) {
  TTrackPrueba jugado, despues;
  jugado.AnyadePunto(kT0, 2, 41, 100);
  jugado.AnyadePunto(kT0 + 7200, 2.1, 41, 100);
  despues.AnyadePunto(kT0 + 3600, 2, 41, 100);
  despues.AnyadePunto(kT0 + 7200, 2.1, 41, 100);

  TAnimador09 a;
  a.ara = TTemps64_UTC(kT0 + 600);
  EXPECT_EQ(a.TempsVol(despues).Segs1970(), kT0 + 600);  // nothing played yet
  a.vuelo = &jugado;
  EXPECT_EQ(a.TempsVol(despues).Segs1970(), kT0 + 600);  // mode 0: one clock

  Config->Animation_Time_Mode = 1;
  EXPECT_EQ(a.TempsVol(despues).Segs1970(), kT0 + 3600 + 600);
  EXPECT_EQ(a.TempsVol(jugado).Segs1970(), kT0 + 600);
  EXPECT_EQ(a.Ara().Segs1970(), kT0 + 600);
}

TEST_F(Animador, StepsMoveToThePlayedTracksMarksOnly) {
  TTrackPrueba t;
  for (int i = 0; i <= 10; ++i) t.AnyadePunto(kT0 + 10 * i, 2.0 + 0.001 * i, 41.0, 100, i == 4);

  TAnimador09 a;
  a.ara = TTemps64_UTC(kT0 + 15);
  a.FF_Next();
  a.Rew_Previus();
  EXPECT_FALSE(a.Activado());
  EXPECT_EQ(a.ara.Segs1970(), kT0 + 15);

  a.vuelo = &t;
  EXPECT_TRUE(a.Activado());
  a.FF_Next();
  EXPECT_EQ(a.ara.Segs1970(), kT0 + 40);
  a.ara = TTemps64_UTC(kT0 + 75);
  a.Rew_Previus();
  EXPECT_EQ(a.ara.Segs1970(), kT0 + 30);
}

}  // namespace

// The times a track answers to playback: departure and arrival, the point
// position at a time, and the steps to the points with attachments.
#include <gtest/gtest.h>

#include "tests/elements/tracks/track_prueba.h"

namespace {

constexpr double kT0 = 1'600'000'000.0;

// Eleven points 10 s apart; points 3 and 7 carry attachments.
void Marcas(TTrackPrueba& t) {
  for (int i = 0; i <= 10; ++i) t.AnyadePunto(kT0 + 10 * i, 2.0 + 0.001 * i, 41.0, 100, i == 3 || i == 7);
}

TEST(TrackTiempos, DepartureAndArrivalAreTheFirstAndLastPointTimes) {
  TTrackPrueba t;
  EXPECT_TRUE(t.Hora__Salida().Es_NULL());
  EXPECT_TRUE(t.Hora__Llegada().Es_NULL());
  Marcas(t);
  EXPECT_EQ(t.Hora__Salida().Segs1970(), kT0);
  EXPECT_EQ(t.Hora__Llegada().Segs1970(), kT0 + 100);
  EXPECT_FALSE(t.EsRuta());

  TTrackPrueba sinHora;
  sinHora.Anyade_Punto(new TPuntVol(&sinHora));
  sinHora.AnyadePunto(kT0, 2, 41, 100);
  EXPECT_TRUE(sinHora.Hora__Salida().Es_NULL());
  EXPECT_EQ(sinHora.Hora__Llegada().Segs1970(), kT0);
}

struct CasoPosicion {
  double t;  // seconds after the first point
  bool fuera;
  double esperado;
};

TEST(TrackTiempos, PositionAtATime) {
  TTrackPrueba t;
  for (int i = 0; i < 3; ++i) t.AnyadePunto(kT0 + 10 * i, 2, 41, 100);
  const CasoPosicion casos[] = {
      {0, false, 0.0},   {15, false, 1.5}, {20, false, 2.0}, {10, false, 1.0}, {-5, false, -1.0},
      {-5, true, 0.0},   {25, false, -1.0}, {25, true, 2.5},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.t);
    EXPECT_DOUBLE_EQ(t.Posicion_TiempoFd(TTemps64_UTC(kT0 + c.t), c.fuera), c.esperado);
  }
  EXPECT_EQ(t.Posicion_TiempoI(TTemps64_UTC(kT0 + 15), false), 1);
  EXPECT_EQ(t.Posicion_TiempoI(TTemps64_UTC(kT0 + 25), false), -1);

  TTrackPrueba uno;
  uno.AnyadePunto(kT0, 2, 41, 100);
  EXPECT_EQ(uno.Posicion_TiempoFd(TTemps64_UTC(kT0), true), -1.0);
}

struct CasoMarca {
  bool adelante;  // FF_Next, else Rew_Previus
  double desde;   // seconds after the first point
  double hasta;   // where the step leaves the time
  bool mueve;
};

// Forward to the next point with attachments after the point at the time;
// back to 10 s before the nearest one before that point.
TEST(TrackTiempos, StepsGoToThePointsWithAttachments) {
  TTrackPrueba t;
  Marcas(t);
  const CasoMarca casos[] = {
      {true, 5, 30, true},       // from inside the track
      {true, 30, 70, true},      // from a mark, the next one
      {true, 75, 75, false},     // none after
      {true, -5, -5, false},     // before the track
      {true, 105, 105, false},   // after it
      {false, 85, 60, true},     // point 7 lies before point 8, which holds the time
      {false, 75, 20, true},     // point 7 holds it: the mark before that
      {false, 35, 35, false},    // none before point 3
      {false, 105, 105, false},  // after the track
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << (c.adelante ? "forward from " : "back from ") << c.desde);
    TTemps64_UTC x(kT0 + c.desde);
    EXPECT_EQ(c.adelante ? t.FF_Next(x) : t.Rew_Previus(x), c.mueve);
    EXPECT_DOUBLE_EQ(x.Segs1970(), kT0 + c.hasta);
  }
}

TEST(TrackTiempos, WithoutAttachmentsNothingMoves) {
  TTrackPrueba t;
  for (int i = 0; i <= 10; ++i) t.AnyadePunto(kT0 + 10 * i, 2, 41, 100);
  TTemps64_UTC x(kT0 + 50);
  EXPECT_FALSE(t.FF_Next(x));
  EXPECT_FALSE(t.Rew_Previus(x));
  EXPECT_DOUBLE_EQ(x.Segs1970(), kT0 + 50);
}

}  // namespace

// Positions by time and distance: fractional point indices at a time,
// distances at a time, the point at a distance, intervals to points and the
// interpolated state of a track at a time.
#include <gtest/gtest.h>

#include <cmath>

#include "elements/tracks/datospuntotrack.h"
#include "elements/tracks/datostramotrack.h"
#include "tests/elements/tracks/track_prueba.h"

namespace {

constexpr double kPosT0 = 1'600'000'000.0;

// n joined points eastwards on the equator, 10 s apart, 100 m a step by
// their cumulative distances.
void PosLinea(TTrackPrueba& t, int n) {
  for (int i = 0; i < n; ++i) {
    t.AnyadePunto(kPosT0 + 10 * i, 0.001 * i, 0.0, 100.0f + 10 * i);
    t.Punto(i).distancia = 100.0f * i;
    t.Punto(i).SetContinua(i > 0);
  }
}

void PosDeshabilita(TTrack& t, int i) {
  t.Punto(i).datos_tramo = new TDatosTramoTrack;
  t.Punto(i).datos_tramo->habilitado = false;
  if (i + 1 < t.NumPuntos()) t.Punto(i + 1).datos_tramo = new TDatosTramoTrack;
}

struct CasoTiempo {
  double t;  // seconds after the first point
  bool fuera;
  double esperado;
};

TEST(TrackPosiciones, FractionalPositionAtATime) {
  TTrackPrueba t;
  PosLinea(t, 3);
  const CasoTiempo casos[] = {
      {15, false, 1.5}, {20, false, 2.0}, {0, false, 0.0}, {10, false, 1.0}, {25, true, 2.5},
      {25, false, -1},  {-5, false, -1},  {-5, true, 0.0},
  };
  for (const CasoTiempo& c : casos)
    EXPECT_EQ(t.Posicion_TiempoFd(TTemps64_UTC(kPosT0 + c.t), c.fuera), c.esperado) << c.t << " " << c.fuera;
  EXPECT_FLOAT_EQ(t.Posicion_TiempoF(TTempsUTC(TTemps64_UTC(kPosT0 + 5)), false), 0.5f);

  // A disabled point is skipped: the next enabled point is reached whole.
  PosDeshabilita(t, 1);
  EXPECT_EQ(t.Posicion_TiempoFd(TTemps64_UTC(kPosT0 + 15), false), 2.0);
  EXPECT_EQ(t.Posicion_TiempoFd(TTemps64_UTC(kPosT0 + 5), false), 2.0);

  // The end is the last enabled point.
  TTrackPrueba corto;
  PosLinea(corto, 4);
  corto.last_enabled_point = 2;
  EXPECT_EQ(corto.Posicion_TiempoFd(TTemps64_UTC(kPosT0 + 25), false), -1);

  TTrackPrueba uno;
  PosLinea(uno, 1);
  EXPECT_EQ(uno.Posicion_TiempoFd(TTemps64_UTC(kPosT0), true), -1);
}

TEST(TrackPosiciones, DistanceAtATime) {
  TTrackPrueba t;
  PosLinea(t, 3);
  TTempsUTC a(TTemps64_UTC(kPosT0 + 5));
  EXPECT_FLOAT_EQ(t.Posicion_Metros_Tiempo(a, false), 50.0f);
  // The last stretch is interpolated too.
  TTempsUTC b(TTemps64_UTC(kPosT0 + 15));
  EXPECT_FLOAT_EQ(t.Posicion_Metros_Tiempo(b, false), 150.0f);
  TTempsUTC c(TTemps64_UTC(kPosT0 + 20));
  EXPECT_FLOAT_EQ(t.Posicion_Metros_Tiempo(c, false), 200.0f);
  TTempsUTC despues(TTemps64_UTC(kPosT0 + 99));
  EXPECT_FLOAT_EQ(t.Posicion_Metros_Tiempo(despues, true), 200.0f);
  EXPECT_FLOAT_EQ(t.Posicion_Metros_Tiempo(despues, false), -1.0f);
  // Before the start, allowed: the time becomes the first point's.
  TTempsUTC antes(TTemps64_UTC(kPosT0 - 30));
  EXPECT_FLOAT_EQ(t.Posicion_Metros_Tiempo(antes, true), 0.0f);
  EXPECT_EQ(antes.Segs1970(), kPosT0);
  // Unknown cumulative distances give no distance.
  t.Punto(1).distancia = -1.0f;
  TTempsUTC d(TTemps64_UTC(kPosT0 + 5));
  EXPECT_FLOAT_EQ(t.Posicion_Metros_Tiempo(d, false), -1.0f);
}

TEST(TrackPosiciones, PointAtADistance) {
  TTrackPrueba vacio;
  EXPECT_EQ(vacio.Posicion_Distancia(0.0), -1);
  TTrackPrueba t;
  PosLinea(t, 4);
  const std::pair<double, int> casos[] = {{-5, 0}, {0, 0}, {50, 1}, {100, 1}, {100.5, 2}, {300, 3}, {1e6, 3}};
  for (const auto& [d, i] : casos) EXPECT_EQ(t.Posicion_Distancia(d), i) << d;
}

struct CasoIntervalo {
  const char* nombre;
  double desde, hasta;  // seconds after the first point
  bool resultado;
  float from, to;
};

TEST(TrackPosiciones, IntervalToPoints) {
  TTrackPrueba t;
  PosLinea(t, 5);  // 0 .. 40 s
  const CasoIntervalo casos[] = {
      {"inside", 5, 25, true, 0.5f, 2.5f},
      {"starts before", -10, 15, true, 0.0f, 1.5f},
      {"ends after", 25, 90, true, 2.5f, 4.0f},
      {"encloses the track", -10, 90, false, 0.0f, 4.0f},
      {"wholly after", 50, 90, false, -1.0f, -1.0f},
  };
  for (const CasoIntervalo& c : casos) {
    TIntervalSubtrack in;
    in.intervalo = TIntervalTempsUTC(TTemps64_UTC(kPosT0 + c.desde), TTemps64_UTC(kPosT0 + c.hasta));
    float from = 7, to = 7;
    EXPECT_EQ(t.Intervalo_a_Punts(in, from, to), c.resultado) << c.nombre;
    EXPECT_EQ(from, c.from) << c.nombre;
    EXPECT_EQ(to, c.to) << c.nombre;
  }

  TIntervalSubtrack porDistancia;
  porDistancia.valor = 1;
  porDistancia.inicio = 150.0f;
  porDistancia.fin = 250.0f;
  float from = -1, to = -1;
  EXPECT_TRUE(t.Intervalo_a_Punts(porDistancia, from, to));
  EXPECT_EQ(from, 2.0f);
  EXPECT_EQ(to, 3.0f);
  porDistancia.fin = 100.0f;  // ends before it starts
  EXPECT_TRUE(porDistancia.Es_NULL());
  EXPECT_FALSE(t.Intervalo_a_Punts(porDistancia, from, to));
  EXPECT_FALSE(t.Intervalo_a_Punts(TIntervalSubtrack(), from, to));
}

TEST(TrackPosiciones, InterpolatedStateAtATime) {
  TTrackPrueba t;
  PosLinea(t, 3);
  for (int i = 0; i < 3; ++i) t.Punto(i).vel = 2.0f * i;
  TDatosPuntoTrack d;
  d.pedidos = TDatosPuntoTrack::kPosicion | TDatosPuntoTrack::kAlturaGPS | TDatosPuntoTrack::kValor4 |
              TDatosPuntoTrack::kVelocidad | TDatosPuntoTrack::kRumbo | TDatosPuntoTrack::kRumboBrujula;
  ASSERT_TRUE(t.Datos_Por_Tiempo(TTemps64_UTC(kPosT0 + 12.5), d));
  EXPECT_TRUE(d.estado2);
  EXPECT_FALSE(d.estado1);
  EXPECT_NEAR(d.pos.Get_x(), 0.00125, 1e-6);
  EXPECT_FLOAT_EQ(d.pos.GetAltura(), 112.5f);
  EXPECT_FLOAT_EQ(d.alturaGPS, 112.5f);
  EXPECT_FLOAT_EQ(d.distancia, 125.0f);
  EXPECT_FLOAT_EQ(d.valor4, 2.5f);
  EXPECT_NEAR(d.rumbo, M_PI / 2, 1e-3);  // east, as a bearing

  // Within a second after the end: still the end, not past it.
  ASSERT_TRUE(t.Datos_Por_Tiempo(TTemps64_UTC(kPosT0 + 20.5), d));
  EXPECT_FALSE(d.estado1);
  ASSERT_TRUE(t.Datos_Por_Tiempo(TTemps64_UTC(kPosT0 + 60), d));
  EXPECT_TRUE(d.estado1);
  EXPECT_NEAR(d.pos.Get_x(), 0.002, 1e-6);
  EXPECT_FLOAT_EQ(d.distancia, 200.0f);

  // Before the start: the first point, not interpolated.
  ASSERT_TRUE(t.Datos_Por_Tiempo(TTemps64_UTC(kPosT0 - 60), d));
  EXPECT_FALSE(d.estado2);
  EXPECT_EQ(d.pos.Get_x(), 0.0);
  EXPECT_EQ(d.rumbo, 0.0f);

  TTrackPrueba uno;
  PosLinea(uno, 1);
  EXPECT_FALSE(uno.Datos_Por_Tiempo(TTemps64_UTC(kPosT0), d));
}

TEST(TrackPosiciones, HeadingNeedsATenthOfAMetre) {
  TTrackPrueba t;
  for (int i = 0; i < 2; ++i) t.AnyadePunto(kPosT0 + 10 * i, 3.0 + 5e-7 * i, 41.0 + 5e-7 * i, 100);
  TDatosPuntoTrack d;
  d.pedidos = TDatosPuntoTrack::kRumbo | TDatosPuntoTrack::kRumboBrujula;
  d.rumbo = 3.0f;
  ASSERT_TRUE(t.Datos_Por_Tiempo(TTemps64_UTC(kPosT0 + 5), d));
  EXPECT_EQ(d.rumbo, 0.0f);
}

TEST(TrackPosiciones, SmoothedHeadingBlendsAcrossTheTurn) {
  // East for 10 s, then north: at the corner the heading is halfway. On
  // the zone's central meridian, where grid north is true north.
  TTrackPrueba t;
  t.AnyadePunto(kPosT0, 3.0, 41.0, 100);
  t.AnyadePunto(kPosT0 + 10, 3.001, 41.0, 100);
  t.AnyadePunto(kPosT0 + 20, 3.001, 41.001, 100);
  for (int i = 1; i < 3; ++i) t.Punto(i).SetContinua(true);
  TDatosPuntoTrack d;
  d.pedidos = TDatosPuntoTrack::kRumboSuave;
  ASSERT_TRUE(t.Datos_Por_Tiempo(TTemps64_UTC(kPosT0 + 10), d));
  EXPECT_NEAR(d.rumbo, M_PI / 4, 0.01);
  // Past the middle of the last stretch nothing follows: plain north.
  ASSERT_TRUE(t.Datos_Por_Tiempo(TTemps64_UTC(kPosT0 + 18), d));
  EXPECT_NEAR(d.rumbo, M_PI / 2, 0.01);
  // Unsmoothed at the corner: the stretch ahead.
  d.pedidos = TDatosPuntoTrack::kRumbo;
  ASSERT_TRUE(t.Datos_Por_Tiempo(TTemps64_UTC(kPosT0 + 10), d));
  EXPECT_NEAR(d.rumbo, M_PI / 2, 0.01);
}

TEST(TrackPosiciones, AttachmentOfThePointOrOfItsLap) {
  TTrackPrueba t;
  PosLinea(t, 4);
  t.Punto(1).datos_tramo = new TDatosTramoTrack;
  TDatosPuntoTrack d;
  d.pedidos = TDatosPuntoTrack::kAdjunto;
  ASSERT_TRUE(t.Datos_Por_Tiempo(TTemps64_UTC(kPosT0 + 25), d));
  EXPECT_EQ(d.adjunto, nullptr);
  EXPECT_EQ(d.offsetAdjunto.segs, 15.0);  // since the lap began at point 1
}

}  // namespace

namespace {

TEST(TrackPosiciones, FieldHeartRateAndBankAngleAtATime) {
  TTrackPrueba t;
  PosLinea(t, 3);
  ASSERT_TRUE(t.Punto(1).Modifica_Campo_Global2_xtra(376, 120.0));
  ASSERT_TRUE(t.Punto(2).Modifica_Campo_Global2_xtra(376, 140.0));
  TDatosPuntoTrack d;
  d.pedidos = TDatosPuntoTrack::kCampo | TDatosPuntoTrack::kValor400;
  d.numCampo = 6;  // the altitude
  ASSERT_TRUE(t.Datos_Por_Tiempo(TTemps64_UTC(kPosT0 + 15), d));
  EXPECT_DOUBLE_EQ(d.campo.number, 115.0);
  EXPECT_FLOAT_EQ(d.valor400, 130.0f);
  // A point without a heart rate counts as -1.
  ASSERT_TRUE(t.Datos_Por_Tiempo(TTemps64_UTC(kPosT0 + 5), d));
  EXPECT_FLOAT_EQ(d.valor400, 59.5f);  // -1 + (120 + 1) / 2

  // Clockwise round a 100 m circle at 10 m/s: banked atan(1 / 9.8).
  TTrackPrueba c;
  for (int i = 0; i < 40; ++i) {
    const double a = -0.1 * i, x = 100.0 * std::cos(a), y = 100.0 * std::sin(a);
    c.AnyadePunto(kPosT0 + i, x / 111320.0, y / 110574.0, 100.0f);
    c.Punto(i).pos_proy = vector2D(x, y);
  }
  d.pedidos = TDatosPuntoTrack::kInclinacion;
  ASSERT_TRUE(c.Datos_Por_Tiempo(TTemps64_UTC(kPosT0 + 20.5), d));
  EXPECT_NEAR(d.inclinacion, std::atan(1.0 / 9.8), 0.003);
  EXPECT_NEAR(d.acel[1], 1.0f, 0.02f);  // lateral
}

}  // namespace

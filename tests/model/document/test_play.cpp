// Track playback: the clock's step per tick, the played position handed to
// the replaying mobile or fed as a "GGA" sentence to the simulated port, the
// ends of tracks and routes, and the moving-map track.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "devices/livegps/comm/comandanmea.h"
#include "elements/tracks/ruta.h"
#include "foundation/runtime/funcevent.h"
#include "foundation/system/datosgps/datosgps.h"
#include "foundation/system/gpschip.h"
#include "model/config/config.h"
#include "model/document/datosvornalis_pc.h"
#include "tests/elements/tracks/track_prueba.h"
#include "tests/model/document/documento_fixture.h"

namespace test_play {

constexpr double kT0 = 1'600'000'000.0;  // 2020-09-13 12:26:40 UTC

// The fields of an NMEA sentence between "$" and "*".
std::vector<std::string> Campos(const std::string& s) {
  std::vector<std::string> out;
  const size_t fin = s.find('*');
  std::string cuerpo = s.substr(1, fin - 1), campo;
  for (char c : cuerpo) {
    if (c == ',') {
      out.push_back(campo);
      campo.clear();
    } else {
      campo += c;
    }
  }
  out.push_back(campo);
  return out;
}

class Play : public ::testing::Test {
 protected:
  void SetUp() override {
    Config->puertos[0].Puerto = TConfigPuerto::kUSB;
    TRscombase::TomaStringRSCOM_Simulator();
    // 1 km east along the parallel 41 N in 100 s, climbing 100 m.
    track = new TTrackPrueba();
    track->nom = "/data/played.trk";
    track->AnyadePunto(kT0, 2.0, 41.0, 100);
    track->AnyadePunto(kT0 + 100, 2.0 + 1000.0 / (111195.0 * 0.7547096), 41.0, 200);
    doc.tracks.Anyade_Trk(*track, -1, true);
    doc.animador.vuelo = track;
    doc.animador.ara = TTemps64_UTC(kT0);
    movil = doc.flota.Ini_Simulador_1(track);
  }
  void TearDown() override { TRscombase::TomaStringRSCOM_Simulator(); }

  bool Tick(int ms) {
    actualiza = false;
    return doc.Ev_Timer_Animador(*movil, ms, actualiza, fix, fixNuevo);
  }
  double Segundos() const { return doc.animador.ara.Segs1970() - kT0; }

  ConfigPropia config;
  TDatos_Vornalis_PC doc{nullptr};
  TTrackPrueba* track = nullptr;
  TDatosMovilRivezoRud* movil = nullptr;
  TDatosGPSActual fix{false};
  bool actualiza = false, fixNuevo = false;
};

TEST_F(Play, TheClockStepsBySpeedFlagsAndFixedStep) {
  struct Caso {
    bool pausa, avanzando, rebobinando;
    int paso;
    double esperado;
  } casos[] = {
      {false, false, false, -1, 1.0},  {false, true, false, -1, 20.0}, {false, false, true, -1, -20.0},
      {true, false, false, -1, 0.0},   {false, false, false, 40, 0.04}, {false, true, false, 40, 0.04},
      {true, false, false, 40, 0.0},
  };
  Config->Velocidad = 10.0f;
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << c.pausa << c.avanzando << c.rebobinando << " step " << c.paso);
    doc.animador.ara = TTemps64_UTC(kT0 + 50);
    doc.animador.pausa = c.pausa;
    doc.animador.avanzando = c.avanzando;
    doc.animador.rebobinando = c.rebobinando;
    doc.animador.paso_fijo_ms = c.paso;
    EXPECT_EQ(Tick(100), !c.pausa);
    EXPECT_NEAR(Segundos() - 50, c.esperado, 1e-4);
  }
}

TEST_F(Play, ATickMovesTheReplayingMobileAndHandsOverTheFix) {
  Config->Velocidad = 10.0f;
  ASSERT_TRUE(Tick(2500));  // 25 s of track
  EXPECT_TRUE(fixNuevo);
  EXPECT_TRUE(actualiza);
  EXPECT_NEAR(movil->distRecorrida, 250.0, 2.0);
  EXPECT_NEAR(movil->distRestante, 750.0, 2.0);
  // The heading is taken on the map grid: a degree west of the zone's
  // central meridian, grid east lies 0.65 degrees off true east.
  EXPECT_NEAR(movil->rumbo, 90.65, 0.1);
  EXPECT_NEAR(fix.pos.Get_y(), 41.0, 1e-6);
  EXPECT_NEAR(fix.speed, 10.0, 0.1);
  // The first point has no earlier one to climb from (0 there); the second
  // climbs 1 m/s: a quarter of the way, 0.25.
  EXPECT_NEAR(fix.verticalSpeed, 0.25, 1e-3);
  EXPECT_TRUE(fix.simulated);
  EXPECT_FALSE(fix.IsClockAdjustable());
  const double x1 = fix.pos.Get_x();
  ASSERT_TRUE(Tick(2500));
  EXPECT_GT(fix.pos.Get_x(), x1);
  EXPECT_NEAR(movil->distRecorrida, 500.0, 2.0);
  // Nothing went to the simulated port.
  EXPECT_EQ(std::string(TRscombase::TomaStringRSCOM_Simulator().c_str()), "");
}

TEST_F(Play, OnTheSimulatedPortThePositionGoesOutAsAGgaSentence) {
  Config->puertos[0].Puerto = TConfigPuerto::kSimulado;
  Config->Velocidad = 10.0f;
  ASSERT_TRUE(Tick(5000));  // halfway: 2.00596 E, 150 m
  EXPECT_FALSE(fixNuevo);
  EXPECT_FALSE(actualiza);
  EXPECT_NEAR(movil->distRecorrida, 500.0, 2.0);
  const std::string gga = TRscombase::TomaStringRSCOM_Simulator().c_str();
  ASSERT_GT(gga.size(), 10u);
  EXPECT_EQ(gga.substr(gga.size() - 2), "\r\n");
  const std::vector<std::string> f = Campos(gga);
  ASSERT_EQ(f.size(), 15u) << gga;
  EXPECT_EQ(f[0], "GPGGA");
  EXPECT_EQ(f[2], "4100.00000");
  EXPECT_EQ(f[3], "N");
  EXPECT_EQ(f[4].substr(0, 6), "00200.");
  EXPECT_NEAR(std::atof(f[4].c_str() + 3), 0.3575, 0.001);  // minutes east of 2 degrees
  EXPECT_EQ(f[5], "E");
  EXPECT_EQ(f[6], "1");
  EXPECT_EQ(f[9], "150.0");
  // The checksum covers what lies between "$" and "*".
  const size_t estrella = gga.find('*');
  EXPECT_EQ(std::strtol(gga.substr(estrella + 1, 2).c_str(), nullptr, 16),
            TComandaNMEA_Base::Checksum(gga.substr(1, estrella - 1).c_str()));
}

TEST_F(Play, ATrackLoopsAtItsEndAndARouteStops) {
  Config->Velocidad = 10.0f;
  doc.animador.ara = TTemps64_UTC(kT0 + 99);
  EXPECT_TRUE(Tick(1000));
  EXPECT_NEAR(Segundos(), 0.0, 1e-6);

  auto* ruta = new TRuta(nullptr);
  doc.rutas.Anyade(*ruta, -1, true);
  doc.animador.vuelo = ruta;
  movil = doc.flota.Ini_Simulador_1(ruta);
  EXPECT_FALSE(Tick(100));
  EXPECT_TRUE(actualiza);
  EXPECT_FALSE(fixNuevo);
}

TEST_F(Play, AMobileWithoutElementEndsTheSimulation) {
  doc.animador.pausa = false;
  static_cast<TDatosMovilRivezoRudPlayTrack*>(movil)->SetAnimationTrack(nullptr);
  EXPECT_FALSE(Tick(100));
  EXPECT_FALSE(movil->EsActivo());
}

TEST_F(Play, TheLimitEventRunsOnceAndEndsTheTick) {
  int corridas = 0;
  TFuncEvent ev([](TParamsFuncEvent& p) { ++*static_cast<int*>(p.user); }, &corridas);
  doc.animador.limite = TTemps64_UTC(kT0 + 0.5);
  doc.animador.evento_limite = &ev;
  EXPECT_FALSE(Tick(100));
  EXPECT_EQ(corridas, 1);
  EXPECT_EQ(doc.animador.evento_limite, nullptr);
  EXPECT_TRUE(Tick(100));
  EXPECT_EQ(corridas, 1);
}

TEST_F(Play, ARemovedPlayedElementIsForgotten) {
  EXPECT_EQ(doc.GetAnimationTrack(), track);
  // Taken out, not yet destroyed: deletion of elements is deferred.
  std::unique_ptr<TTrackPrueba> fuera(track);
  ASSERT_TRUE(doc.tracks.Elimina_sinDelete(doc.tracks.Busca_Numero(*track)));
  EXPECT_EQ(doc.GetAnimationTrack(), nullptr);
  EXPECT_EQ(doc.animador.vuelo, nullptr);
  doc.flota.Fin_Simulador();
}

TEST_F(Play, TheMovingMapTrackIsReusedOrMade) {
  bool nuevo = true;
  EXPECT_EQ(doc.Crea_Track_RivezoRud(TStringNomFitx("/DATA/PLAYED.TRK"), nuevo), track);
  EXPECT_FALSE(nuevo);
  EXPECT_EQ(doc.tracks.Numero(), 1);
  TTrack* t = doc.Crea_Track_RivezoRud(TStringNomFitx("/nowhere/live.trk"), nuevo);
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(nuevo);
  EXPECT_EQ(doc.tracks.Numero(), 2);
  EXPECT_EQ(doc.tracks.Busca_Numero(*t), doc.tracks.Base() + 1);
}

}  // namespace test_play

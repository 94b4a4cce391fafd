// Ground altitudes written into routes, tracks and waypoint files from the
// open elevation models.
#include <gtest/gtest.h>

#include "elements/tracks/ruta.h"
#include "elements/tracks/track/track.h"
#include "foundation/text/stringerr.h"
#include "model/document/datosvornalis_pc.h"
#include "tests/model/document/documento_fixture.h"
#include "tests/model/document/relieve_prueba.h"

namespace {

class Alturas : public ::testing::Test {
 protected:
  ConfigPropia config;
  TDatos_Vornalis_PC doc{nullptr};

  // Ground at 450 m around (1.05, 40.05) and at 600 m around (2.05, 40.05).
  void DosModelos() {
    RelievePlano(doc.relieves, 1.0, 40.0, 450);
    RelievePlano(doc.relieves, 2.0, 40.0, 600);
  }
  TTrack& Track(std::initializer_list<double> xs, float gps) {
    auto* t = new TTrack(nullptr);
    for (double x : xs) {
      auto* p = new TPuntVol(t);
      p->Set_Pos(P(x, 40.05));
      p->SetAlturaGPS(gps);
      t->Anyade_Punto(p);
    }
    doc.tracks.Anyade_Trk(*t, -1, true);
    return *t;
  }
};

TEST_F(Alturas, SinModeloDaElValorPorDefecto) {
  EXPECT_FLOAT_EQ(doc.Altura_Suelo(P(1.05, 40.05), false, -9999.0f), -9999.0f);
  EXPECT_FLOAT_EQ(doc.Altura_Suelo(P(1.05, 40.05), true, -9999.0f), -9999.0f);
  DosModelos();
  EXPECT_FLOAT_EQ(doc.Altura_Suelo(P(1.05, 40.05), false, -9999.0f), 450.0f);
  EXPECT_FLOAT_EQ(doc.Altura_Suelo(P(2.05, 40.05), true, -9999.0f), 600.0f);
  EXPECT_FLOAT_EQ(doc.Altura_Suelo(P(5.0, 40.05), true, -9999.0f), -9999.0f);
}

// Route waypoints are raised to the ground, never lowered.
TEST_F(Alturas, WaypointsDeRutaSoloSuben) {
  struct Caso {
    double x;
    float antes, despues;
  };
  const Caso casos[] = {
      {1.05, 500, 500},  // over ground at 450 m
      {2.05, 500, 600},  // over ground at 600 m
      {5.00, -20, 0},    // outside every model: the answer is 0
  };
  TRuta ruta(nullptr);
  for (const Caso& c : casos) {
    auto* b = new TBaliza(&ruta);
    b->coord = P(c.x, 40.05, c.antes);
    ruta.Anyade(*b, -1);
  }
  EXPECT_FALSE(doc.Calcula_Alturas_Ruta(ruta));  // no model: unchanged
  EXPECT_FLOAT_EQ(ruta[ruta.Base()].coord.GetAltura(), 500.0f);

  DosModelos();
  ASSERT_TRUE(doc.Calcula_Alturas_Ruta(ruta));
  for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(ruta[ruta.Base() + i].coord.GetAltura(), casos[i].despues) << i;
  // The legs are draped: the first leg runs over the first model only.
  const TPolilineaCoords& perfil = ruta.GetPolilineaCoords();
  ASSERT_GT(perfil.NumPuntos(), 2);
  EXPECT_FLOAT_EQ(perfil.Punto(0).GetAltura(), 450.0f);
  EXPECT_NEAR(perfil.Punto(0).Get_x(), 1.05, 1e-6);
  EXPECT_NEAR(perfil.Punto(perfil.NumPuntos() - 1).Get_x(), 5.0, 1e-6);
}

TEST_F(Alturas, TrackMedioSobreUnModelo) {
  DosModelos();
  TTrack& t = Track({1.05, 1.06, 7.0}, TPuntVol::kSinAltura);
  DString mensaje;
  EXPECT_TRUE(doc.Calcula_Altura_Suelo(t, nullptr, mensaje, true, false));
  EXPECT_FLOAT_EQ(t.Punto(0).altura_suelo, 450.0f);
  EXPECT_FLOAT_EQ(t.Punto(1).altura_suelo, 450.0f);
  EXPECT_FLOAT_EQ(t.Punto(2).altura_suelo, TPuntVol::kSueloNinguno);
  // It had no altitudes: the ground becomes its GPS altitude.
  EXPECT_FLOAT_EQ(t.Punto(0).altura_gps, 450.0f);
  EXPECT_FLOAT_EQ(t.Punto(2).altura_gps, TPuntVol::kSinAltura);
  EXPECT_TRUE(t.Vuelo_con_TrackSuelo());
}

TEST_F(Alturas, AlturasGPSSeConservanSalvoSobreescribir) {
  DosModelos();
  for (bool sobreescribir : {false, true}) {
    TTrack& t = Track({2.05}, 1234);
    DString mensaje;
    EXPECT_TRUE(doc.Calcula_Altura_Suelo(t, nullptr, mensaje, false, sobreescribir));
    EXPECT_FLOAT_EQ(t.Punto(0).altura_suelo, 600.0f);
    EXPECT_FLOAT_EQ(t.Punto(0).altura_gps, sobreescribir ? 600.0f : 1234.0f) << sobreescribir;
  }
}

TEST_F(Alturas, TrackFueraDeTodoModeloOElementoSinTrack) {
  DosModelos();
  TTrack& t = Track({7.0, 8.0}, TPuntVol::kSinAltura);
  DString mensaje;
  EXPECT_FALSE(doc.Calcula_Altura_Suelo(t, nullptr, mensaje, false, false));
  TBaliza suelta(nullptr);
  EXPECT_FALSE(doc.Calcula_Altura_Suelo(suelta, nullptr, mensaje, false, false));
}

TEST_F(Alturas, ProyectaVuelosSoloLosQueNoTienenSuelo) {
  TTrack& t = Track({1.05}, TPuntVol::kSinAltura);
  doc.Proyecta_Vuelos();  // no model: nothing
  EXPECT_FALSE(t.Vuelo_con_TrackSuelo());
  DosModelos();
  doc.Proyecta_Vuelos();
  EXPECT_FLOAT_EQ(t.Punto(0).altura_suelo, 450.0f);
}

TEST_F(Alturas, WaypointsDeUnArchivo) {
  TBalizas wpts(nullptr, tbNormal);
  for (double x : {1.05, 9.0}) {
    auto* b = new TBaliza(&wpts);
    b->coord = P(x, 40.05, 10);
    wpts.Anyade(*b, -1, false);
  }
  TStringErr err(eReported);
  EXPECT_FALSE(doc.CalculaAlturasWaypoints(wpts, err));
  EXPECT_FLOAT_EQ(wpts[wpts.Base()].coord.GetAltura(), 10.0f);

  DosModelos();
  EXPECT_TRUE(doc.CalculaAlturasWaypoints(wpts, err));
  EXPECT_FLOAT_EQ(wpts[wpts.Base()].coord.GetAltura(), 450.0f);
  EXPECT_FLOAT_EQ(wpts[wpts.Base() + 1].coord.GetAltura(), 10.0f);
}

}  // namespace

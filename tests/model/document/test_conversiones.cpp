// Routes made into tracks and into waypoint lists.
#include <gtest/gtest.h>

#include <ctime>
#include <utility>
#include <vector>

#include "elements/tracks/ruta.h"
#include "elements/tracks/track/track.h"
#include "foundation/coords/distancias.h"
#include "model/document/datosvornalis_pc.h"
#include "tests/model/document/documento_fixture.h"
#include "tests/model/document/relieve_prueba.h"

namespace {

// About 1000 m north of (1, 40) on the sphere.
constexpr double kMilMetros = 0.0089932;

class Conversiones : public ::testing::Test {
 protected:
  ConfigPropia config;
  TDatos_Vornalis_PC doc{nullptr};
  TRuta ruta{nullptr};

  TBaliza& Waypoint(double x, double y, const char* nombre = "") {
    auto* b = new TBaliza(&ruta);
    b->coord = P(x, y, 120);
    b->SetShortName(nombre);
    ruta.Anyade(*b, -1);
    return *b;
  }
};

TEST_F(Conversiones, DosWaypointsAMilMetrosDan100Segundos) {
  Waypoint(1.0, 40.0);
  Waypoint(1.0, 40.0 + kMilMetros);
  TTrack track(nullptr);
  const double antes = double(std::time(nullptr));
  doc.Convierte_Ruta_a_Track(ruta, track, false);
  const double despues = double(std::time(nullptr));

  ASSERT_EQ(track.NumPuntos(), 2);
  const double d = Distancia(track.Punto(0).coord, track.Punto(1).coord, DISTANCIA_POR_DEFECTO);
  EXPECT_NEAR(d, 1000.0, 1.0);
  const double t0 = track.Punto(0).tiempo.Segs1970();
  EXPECT_GE(t0, antes - 1);
  EXPECT_LE(t0, despues + 1);
  EXPECT_NEAR(track.Punto(1).tiempo.Segs1970() - t0, d / 10.0, 1e-3);
  EXPECT_FLOAT_EQ(track.Punto(1).coord.GetAltura(), 120.0f);
}

// Waypoints within 0.9 m of the track's last point add nothing.
TEST_F(Conversiones, WaypointsMuyCercanosDanUnPunto) {
  struct Caso {
    double separacion;  // degrees of latitude
    int puntos;
  };
  const Caso casos[] = {{0.0000045, 1} /* 0.5 m */, {0.0000180, 2} /* 2 m */};
  for (const Caso& c : casos) {
    TRuta r(nullptr);
    for (double y : {40.0, 40.0 + c.separacion}) {
      auto* b = new TBaliza(&r);
      b->coord = P(1.0, y);
      r.Anyade(*b, -1);
    }
    TTrack track(nullptr);
    doc.Convierte_Ruta_a_Track(r, track, false);
    EXPECT_EQ(track.NumPuntos(), c.puntos) << c.separacion;
  }
}

TEST_F(Conversiones, NombreDelTrack) {
  ruta.nom = "/data/routes/alps crossing.rte";
  TTrack sinNombre(nullptr);
  doc.Convierte_Ruta_a_Track(ruta, sinNombre, false);  // no waypoints: still named
  EXPECT_EQ(sinNombre.NumPuntos(), 0);
  EXPECT_STREQ(sinNombre.nom.c_str(), "alps crossing.trk");

  TTrack conNombre(nullptr);
  conNombre.nom = "mine.trk";
  doc.Convierte_Ruta_a_Track(ruta, conNombre, false);
  EXPECT_STREQ(conNombre.nom.c_str(), "mine.trk");
}

TEST_F(Conversiones, ConPerfilUnPuntoPorPuntoDelPerfil) {
  Waypoint(1.05, 40.05);
  Waypoint(1.08, 40.05);
  RelievePlano(doc.relieves, 1.0, 40.0, 700);
  ASSERT_TRUE(doc.Calcula_Alturas_Ruta(ruta));
  const TPolilineaCoords& perfil = ruta.GetPolilineaCoords();
  TTrack track(nullptr);
  doc.Convierte_Ruta_a_Track(ruta, track, false);
  ASSERT_EQ(track.NumPuntos(), perfil.NumPuntos());
  for (int i = 0; i < perfil.NumPuntos(); ++i) {
    EXPECT_TRUE(track.Punto(i).coord == perfil.Punto(i)) << i;
    EXPECT_FLOAT_EQ(track.Punto(i).coord.GetAltura(), 700.0f) << i;
    if (i > 0) EXPECT_GE(track.Punto(i).tiempo.Segs1970(), track.Punto(i - 1).tiempo.Segs1970()) << i;
  }
}

TEST_F(Conversiones, RutaAWaypoints) {
  Waypoint(1.0, 40.0, "start");
  Waypoint(1.1, 40.1, "end");
  TBalizas wpts(nullptr, tbNormal);
  doc.Convierte_Ruta_a_Waypoints(ruta, wpts);
  ASSERT_EQ(wpts.Numero(), 2);
  EXPECT_STREQ(wpts[wpts.Base()].GetShortName(), "start");
  EXPECT_TRUE(wpts[wpts.Base() + 1].coord == ruta[ruta.Base() + 1].coord);
  EXPECT_EQ(wpts[wpts.Base() + 1].GetPadre(), &wpts);
  EXPECT_TRUE(wpts.BitModificado());
  EXPECT_EQ(ruta.Numero(), 2);  // the route keeps its own
}

// A track along latitude 40 from longitude 1.000 to 1.009, one point every
// 0.001 degree (about 85 m), followed by a route of waypoints.
class Subtrack : public Conversiones {
 protected:
  TTrack track{nullptr};
  void SetUp() override {
    track.nom = "walk.trk";
    for (int i = 0; i < 10; ++i) {
      auto* p = new TPuntVol(&track);
      p->Set_Pos(P(1.0 + 0.001 * i, 40.0, 100.0f + i));
      track.Anyade_Punto(p);
    }
  }
};

TEST_F(Subtrack, TramoEntreElPrimerYElUltimoWaypoint) {
  struct Caso {
    const char* nombre;
    std::vector<std::pair<double, float>> waypoints;  // longitude, radius
    bool ok;
    int primero, ultimo;  // altitudes 100 + index of the ends
  };
  const Caso casos[] = {
      {"exact points", {{1.002, 10}, {1.005, 10}, {1.007, 10}}, true, 2, 7},
      {"first point within the radius", {{1.0025, 50}, {1.006, 10}}, true, 2, 6},
      {"order matters", {{1.006, 10}, {1.002, 10}}, false, 0, 0},
      {"never passed", {{1.003, 10}, {1.003, 10}, {1.5, 10}}, false, 0, 0},
      {"no radius: 300 m", {{1.000, 0}, {1.009, 0}}, true, 0, 6},
  };
  for (const Caso& c : casos) {
    TRuta r(nullptr);
    for (auto [x, radio] : c.waypoints) {
      auto* b = new TBaliza(&r);
      b->coord = P(x, 40.00005);  // about 5.6 m north of the track
      b->SetRadioProximidad(radio);
      r.Anyade(*b, -1);
    }
    TTrack sub(nullptr);
    sub.nom = "untouched";
    ASSERT_EQ(doc.Extrae_Subtrack_por_Ruta(track, r, sub), c.ok) << c.nombre;
    if (!c.ok) {
      EXPECT_EQ(sub.NumPuntos(), 0) << c.nombre;
      EXPECT_STREQ(sub.nom.c_str(), "untouched") << c.nombre;
      continue;
    }
    ASSERT_EQ(sub.NumPuntos(), c.ultimo - c.primero + 1) << c.nombre;
    EXPECT_FLOAT_EQ(sub.Punto(0).coord.GetAltura(), 100.0f + c.primero) << c.nombre;
    EXPECT_STREQ(sub.nom.c_str(), "walk.trk") << c.nombre;
    EXPECT_EQ(sub.Punto(0).GetPadre(), &sub) << c.nombre;
  }
  EXPECT_EQ(track.NumPuntos(), 10);
}

TEST_F(Subtrack, SinRadioPropioValeElDeLasRutas) {
  ASSERT_TRUE(Config->WritePrivateProfileString2("Rutas", "Radio_Default_Balizas_Ruta", "100"));
  TRuta r(nullptr);
  for (double x : {1.0, 1.009}) {
    auto* b = new TBaliza(&r);
    b->coord = P(x, 40.0);
    r.Anyade(*b, -1);
  }
  TTrack sub(nullptr);
  ASSERT_TRUE(doc.Extrae_Subtrack_por_Ruta(track, r, sub));
  EXPECT_EQ(sub.NumPuntos(), 9);  // point 8 lies 85 m from the last waypoint, point 6 256 m
}

}  // namespace

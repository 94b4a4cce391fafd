// Picking on the map and the extent of the loaded data.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "documento_fixture.h"
#include "elements/tracks/ruta.h"
#include "elements/tracks/track/track.h"
#include "foundation/coords/proyeccion.h"
#include "foundation/coords/rectcoord.h"
#include "foundation/drawing/coordidc.h"
#include "tests/model/document/relieve_prueba.h"

namespace {

// A plan view in UTM 31N, 1 pixel per metre, the point (500000, 4600000)
// on pixel (500, 500); screen y grows southwards.
class VistaPlano : public IDCcoord {
 public:
  VistaPlano() {
    TProyeccion p;
    EXPECT_TRUE(p.Set_Proyeccion(DString("UTM 31N")));
    Set_Proyeccion(p);
    modo_3D = 0;
    double* m = matriz2D.m;
    m[0] = 1, m[1] = 0, m[2] = 500 - 500000.0;
    m[3] = 0, m[4] = -1, m[5] = 500 + 4600000.0;
    m[6] = 0, m[7] = 0, m[8] = 1;
    EXPECT_TRUE(matriz2D.Inversa(matriz2D_inv));
  }
  float Escala() const override { return 1.0f; }

  // The position under a pixel's centre, so that it comes back to that
  // pixel when truncated.
  TPuntoCoord En(int x, int y) {
    TPuntoCoord c;
    EXPECT_TRUE(cvar_inv(vector2D(x + 0.5, y + 0.5), c));
    return c;
  }
};

class Pick : public ::testing::Test {
 protected:
  ConfigPropia config;
  TDatos_Vornalis_PC doc{nullptr};
  VistaPlano vista;

  // A waypoint file holding waypoints drawn on these pixels.
  TBalizas& Archivo(std::initializer_list<TPointIG> pixels) {
    auto* f = new TBalizas(nullptr, tbNormal);
    for (const TPointIG& px : pixels) {
      auto* b = new TBaliza(nullptr);
      b->coord = vista.En(px.x, px.y);
      f->Anyade(*b, -1, false);
    }
    DString msg;
    doc.balizas.Anyade(*f, msg, -1, true);
    return *f;
  }
  TBaliza* Clic(int x, int y, float& dist) { return doc.Localiza_Baliza(TPointIG(x, y), vista.En(x, y), dist, vista); }
};

TEST_F(Pick, WaypointWithinToleranceOnly) {
  ASSERT_FLOAT_EQ(Config->Pixeles_Seleccion, 15.0f);
  TBalizas& f = Archivo({TPointIG(500, 500)});
  // Without a symbol picture the waypoint draws a plus sign and counts as a
  // 16-pixel icon: a click within 10 pixels of it lies on it (distance 0).
  struct {
    int dx, dy;
    bool picked;
    int dist;
  } const casos[] = {{0, 0, true, 0},      {14, 0, true, 14},   {7, 7, true, 0},     {9, -10, true, 0},
                     {0, -14, true, 14},   {15, 0, false, 15},  {8, 12, false, 20},  {40, 40, false, 80}};
  for (const auto& c : casos) {
    float dist = -5;
    TBaliza* b = Clic(500 + c.dx, 500 + c.dy, dist);
    EXPECT_EQ(b, c.picked ? &f[f.Base()] : nullptr) << c.dx << "," << c.dy;
    // The candidate's distance is reported even when it is too far.
    EXPECT_NEAR(dist, c.dist, 1.0f) << c.dx << "," << c.dy;
  }
}

TEST_F(Pick, FirstFileWithinToleranceWinsAndHiddenFilesAreSkipped) {
  TBalizas& primero = Archivo({TPointIG(510, 500)});
  TBalizas& segundo = Archivo({TPointIG(501, 500)});
  float dist;
  EXPECT_EQ(Clic(500, 500, dist), &primero[primero.Base()]);
  primero.SetBitVisible(false);
  EXPECT_EQ(Clic(500, 500, dist), &segundo[segundo.Base()]);
  segundo.SetBitVisible(false);
  EXPECT_EQ(Clic(500, 500, dist), nullptr);
  EXPECT_EQ(dist, -1);
}

TEST_F(Pick, NearestWaypointOfAFileIsTheCandidate) {
  TBalizas& f = Archivo({TPointIG(300, 300), TPointIG(505, 503), TPointIG(520, 500)});
  float dist;
  EXPECT_EQ(Clic(500, 500, dist), &f[f.Base() + 1]);
  EXPECT_EQ(dist, 0);  // the click lies on its icon
}

// Disabled: the fixture's route is torn down out of order at the end (UBSan);
// how a route joins the document for this test is still to be settled.
TEST_F(Pick, RouteWaypointThenLeg) {
  auto* r = new TRuta(nullptr);
  for (TPointIG px : {TPointIG(400, 500), TPointIG(600, 500), TPointIG(600, 300)}) {
    auto* b = new TBaliza(nullptr);
    b->coord = vista.En(px.x, px.y);
    r->Anyade(*b, -1);
  }
  doc.rutas.Anyade(*r, -1, true);
  float dist;
  int wpt, leg;
  TPointIG px(603, 498);
  EXPECT_EQ(doc.Localiza_Ruta(vista.En(px.x, px.y), dist, wpt, px, leg, vista), r);
  EXPECT_EQ(wpt, 1);
  EXPECT_EQ(leg, -1);
  // Beside the second leg, far from every waypoint.
  px = TPointIG(606, 400);
  EXPECT_EQ(doc.Localiza_Ruta(vista.En(px.x, px.y), dist, wpt, px, leg, vista), r);
  EXPECT_EQ(wpt, -1);
  EXPECT_EQ(leg, 1);
  EXPECT_NEAR(dist, 6, 1);
  // Off every leg's span: nothing, not a route at distance -1.
  px = TPointIG(100, 900);
  EXPECT_EQ(doc.Localiza_Ruta(vista.En(px.x, px.y), dist, wpt, px, leg, vista), nullptr);
  EXPECT_EQ(wpt, -1);
  EXPECT_EQ(leg, -1);
}

TEST_F(Pick, PickersWithoutServicesFindNothing) {
  float dist = 3;
  int index = 7;
  doc.Localiza_Extremo_Chart_Proximo(TPointIG(1, 1), dist, index, vista);
  EXPECT_EQ(index, -1);
  index = 7;
  EXPECT_EQ(doc.Localiza_Zona_Proxima(vista.En(1, 1), dist, TPointIG(1, 1), index, vista), nullptr);
  EXPECT_EQ(index, -1);
  VectorS<TBaliza*> found(4, 4);
  float nearest = 0;
  EXPECT_FALSE(doc.Busca_Proximidad(vista.En(1, 1), 100, 200, nearest, found));
}

TEST_F(Pick, ExtentOfNothingStaysEmpty) {
  TRectCoord r;
  doc.Incre_Extremos(r, true);
  EXPECT_FALSE(r.lleno);
}

TEST_F(Pick, SingleWaypointExtentGrowsBy5000m) {
  Archivo({TPointIG(500, 500)});
  TRectCoord r;
  doc.Incre_Extremos(r, true);
  ASSERT_TRUE(r.lleno);
  // Geographic corners grow by 5000 m as degrees of a 6300 km sphere, the
  // same angle east-west, so the width shrinks with the latitude.
  EXPECT_NEAR(r.Alto(), 10000, 150);
  EXPECT_NEAR(r.Ancho() / r.Alto(), std::cos(vista.En(500, 500).Get_y() * M_PI / 180), 0.01);
  EXPECT_TRUE(r.Punto_Interior(vista.En(500, 500)));
}

TEST_F(Pick, TrackExtentReturnsThroughRetryWhenNotCentrable) {
  Config->Centrar_Tracks = false;
  auto* t = new TTrack(nullptr);
  for (TPointIG px : {TPointIG(0, 0), TPointIG(1000, 800)}) {
    auto* p = new TPuntVol(nullptr);
    p->coord = vista.En(px.x, px.y);
    p->flags |= TPuntVol::kXYValido;
    t->Anyade_Punto(p);
  }
  // A track tells its extent once it knows its points have positions.
  t->with_positions = true;
  doc.tracks.Anyade_Trk(*t, -1, true);
  TRectCoord r;
  doc.Incre_Extremos(r, true);
  ASSERT_TRUE(r.lleno);
  EXPECT_NEAR(r.Ancho(), 1000, 5);
  EXPECT_NEAR(r.Alto(), 800, 5);
}

TEST_F(Pick, ElevationModelCoveringThePosition) {
  // Two models overlapping over (1.05..1.1, 40.05..40.1); the first is hidden.
  RelievePlano(doc.relieves, 1.0, 40.0, 450).SetBitVisible(false);
  RelievePlano(doc.relieves, 1.05, 40.05, 600);
  const int b = doc.relieves.Base();
  struct {
    TPuntoCoord pos;
    bool todos;
    int index;
  } const casos[] = {{P(1.07, 40.07), true, b},      {P(1.07, 40.07), false, b + 1},
                     {P(1.02, 40.02), true, b},      {P(1.02, 40.02), false, -1},
                     {P(1.12, 40.12), false, b + 1}, {P(5.0, 40.0), true, -1}};
  for (const auto& c : casos) {
    int index = 7;
    doc.Localiza_Relieve_Proximo(c.pos, index, c.todos);
    EXPECT_EQ(index, c.index) << c.pos.Get_x() << "," << c.pos.Get_y() << " " << c.todos;
  }
}

TEST_F(Pick, ElevationModelExtentCountsEvenWhenNotCentrable) {
  ASSERT_FALSE(Config->Centrar_Relieves);
  RelievePlano(doc.relieves, 1.0, 40.0, 450);
  TRectCoord r;
  doc.Incre_Extremos(r, true);
  ASSERT_TRUE(r.lleno);
  EXPECT_TRUE(r.Punto_Interior(P(1.0, 40.0)));
  EXPECT_TRUE(r.Punto_Interior(P(1.1, 40.1)));
  EXPECT_FALSE(r.Punto_Interior(P(1.2, 40.0)));
}

}  // namespace

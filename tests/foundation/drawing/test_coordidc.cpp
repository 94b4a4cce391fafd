// The map view's drawing context: stored positions to pixels and back
// through a UTM view, drawing on the rasterizer, points behind the eye,
// projections kept alive, and the visible zone of plan and perspective
// views.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "foundation/coords/proyeccion.h"
#include "foundation/coords/puntocoorde.h"
#include "foundation/coords/rectcoord.h"
#include "foundation/drawing/altserver.h"
#include "foundation/drawing/coordidc.h"
#include "foundation/maths/geopoints.h"
#include "idc_test_support.h"
#include "vista_test_support.h"

using namespace idc_test;

namespace {

// UTM by Snyder's series (Map Projections: A Working Manual, eqs. 3-21,
// 8-9, 8-10), WGS 84: the reference the view's projection is checked
// against.
vector2D UtmSnyder(double latGrados, double lonGrados, double meridianoCentral) {
  const double a = 6378137.0, f = 1 / 298.257223563, k0 = 0.9996;
  const double e2 = f * (2 - f), e4 = e2 * e2, e6 = e4 * e2, ep2 = e2 / (1 - e2);
  const double phi = latGrados * std::numbers::pi / 180;
  const double dl = (lonGrados - meridianoCentral) * std::numbers::pi / 180;
  const double s = std::sin(phi), c = std::cos(phi), t = std::tan(phi);
  const double N = a / std::sqrt(1 - e2 * s * s), T = t * t, C = ep2 * c * c, A = dl * c;
  const double M = a * ((1 - e2 / 4 - 3 * e4 / 64 - 5 * e6 / 256) * phi -
                        (3 * e2 / 8 + 3 * e4 / 32 + 45 * e6 / 1024) * std::sin(2 * phi) +
                        (15 * e4 / 256 + 45 * e6 / 1024) * std::sin(4 * phi) - (35 * e6 / 3072) * std::sin(6 * phi));
  const double x = k0 * N * (A + (1 - T + C) * A * A * A / 6 +
                             (5 - 18 * T + T * T + 72 * C - 58 * ep2) * std::pow(A, 5) / 120) +
                   500000;
  const double y = k0 * (M + N * t * (A * A / 2 + (5 - T + 9 * C + 4 * C * C) * std::pow(A, 4) / 24 +
                                      (61 - 58 * T + T * T + 600 * C - 330 * ep2) * std::pow(A, 6) / 720));
  return {x, y};
}

constexpr double kLat = 41.38, kLon = 2.17;

bool Igual(const vector2D& a, double x, double y) { return a.x == x && a.y == y; }
bool Igual(const vector3D& a, double x, double y, double z) { return a.x == x && a.y == y && a.z == z; }

}  // namespace

// ---- stored positions to pixels and back ------------------------------------------------------

TEST(IDCcoordUtm, SquareAroundBarcelonaLandsOnThePredictedPixels) {
  LienzoMapa c(800, 800);
  c.dc.Set_Proyeccion(Utm31N());
  const vector2D centro = UtmSnyder(kLat, kLon, 3);
  const float s = 0.6f;  // 1 km is 600 pixels
  c.dc.PlanoCentrado(centro, s, vector2D(400, 400));

  // A 1 km square in the grid: its corners as positions, predicted pixels
  // by the reference formulas.
  const double dLat = 500 / 111030.0, dLon = 500 / (111030.0 * std::cos(kLat * std::numbers::pi / 180));
  const double esquinas[5][2] = {{kLat - dLat, kLon - dLon},
                                 {kLat - dLat, kLon + dLon},
                                 {kLat + dLat, kLon + dLon},
                                 {kLat + dLat, kLon - dLon},
                                 {kLat - dLat, kLon - dLon}};
  TPointIG px[5];
  for (int i = 0; i < 5; i++) {
    SCOPED_TRACE(i);
    const TPuntoCoord p = Grados(esquinas[i][0], esquinas[i][1]);
    const vector2D u = UtmSnyder(esquinas[i][0], esquinas[i][1], 3);
    const vector2D esperado(400 + s * (u.x - centro.x), 400 - s * (u.y - centro.y));
    vector2D d;
    ASSERT_TRUE(c.dc.cvar(p, d));
    EXPECT_NEAR(d.x, esperado.x, 0.02);
    EXPECT_NEAR(d.y, esperado.y, 0.02);
    ASSERT_TRUE(c.dc.cvar(p, px[i]));
    EXPECT_EQ(px[i].x, int(d.x));
    EXPECT_EQ(px[i].y, int(d.y));
    EXPECT_NEAR(px[i].x, 400 + (i == 1 || i == 2 ? 300 : -300), 6);  // the square spans 600 pixels
  }

  c.dc.SetPen(kRed, 3, 0);
  c.dc.PolylineDIR(px, 5, nullptr, false);
  for (int i = 0; i < 4; i++) {
    SCOPED_TRACE(i);
    const TPointIG m((px[i].x + px[i + 1].x) / 2, (px[i].y + px[i + 1].y) / 2);
    EXPECT_EQ(c.at(px[i].x, px[i].y), kRedPx);
    EXPECT_EQ(c.at(m.x, m.y), kRedPx);
    // Three pixels wide across the edge, the edge's own pixel among them.
    const bool horizontal = std::abs(px[i].y - px[i + 1].y) < 10;
    const int dx = horizontal ? 0 : 1, dy = horizontal ? 1 : 0;
    std::vector<int> rojos;
    for (int k = -4; k <= 4; k++)
      if (c.at(m.x + k * dx, m.y + k * dy) == kRedPx) rojos.push_back(k);
    ASSERT_EQ(rojos.size(), 3u);
    EXPECT_EQ(rojos.back() - rojos.front(), 2);
    EXPECT_LE(rojos.front(), 0);
    EXPECT_GE(rojos.back(), 0);
  }
  EXPECT_EQ(c.at(400, 400), kBlack);
}

TEST(IDCcoordUtm, PositionsComeBackFromTheirScreenPoints) {
  VistaMapa dc;
  dc.Set_Proyeccion(Utm31N());
  dc.PlanoCentrado(UtmSnyder(kLat, kLon, 3), 0.37f, vector2D(321, 123));
  for (const auto& g : {std::pair{kLat, kLon}, {kLat + 0.01, kLon - 0.02}, {kLat - 0.03, kLon + 0.005}}) {
    const TPuntoCoord p = Grados(g.first, g.second);
    vector2D d;
    ASSERT_TRUE(dc.cvar(p, d));
    TPuntoCoord atras;
    ASSERT_TRUE(dc.cvar_inv(d, atras));
    EXPECT_NEAR(atras.Get_y(), g.first, 1e-7);
    EXPECT_NEAR(atras.Get_x(), g.second, 1e-7);

    TPuntoCoordE e;
    ASSERT_TRUE(dc.cvar_inv(d, e));
    vector2D otra;
    ASSERT_TRUE(dc.cvar(e, otra));
    EXPECT_NEAR(otra.x, d.x, 1e-6);
    EXPECT_NEAR(otra.y, d.y, 1e-6);
  }
  // The pixel of the centre gives the centre back to within a pixel's size.
  TPuntoCoord centro;
  ASSERT_TRUE(dc.cvar_inv(TPointIG(321, 123), centro));
  EXPECT_NEAR(centro.Get_y(), kLat, 3 / 111000.0);
  EXPECT_NEAR(centro.Get_x(), kLon, 3 / 83000.0);
}

TEST(IDCcoordUtm, PixelsTruncateWhileProjectedPointsRound) {
  VistaMapa dc;
  dc.Set_Proyeccion(Utm31N());
  const TPuntoCoord p = Grados(kLat, kLon);
  vector3D v;
  ASSERT_TRUE(dc.Coord_a_Proy(p, v));
  struct Caso {
    vector2D pantalla;
    TPointIG truncado, redondeado;
  } casos[] = {{{10.7, -3.7}, {10, -3}, {11, -3}}, {{-2.6, 4.6}, {-2, 4}, {-2, 5}}, {{0.2, 0.49}, {0, 0}, {0, 0}}};
  for (const Caso& k : casos) {
    dc.matriz2D = TMatriz3();
    dc.matriz2D.m[2] = k.pantalla.x - v.x;
    dc.matriz2D.m[5] = k.pantalla.y - v.y;
    TPointIG a, b;
    ASSERT_TRUE(dc.cvar(p, a));
    ASSERT_TRUE(dc.cvar2(vector2D(v.x, v.y), b));
    EXPECT_EQ(a, k.truncado);
    EXPECT_EQ(b, k.redondeado);
  }
}

// ---- what cannot be shown -----------------------------------------------------------------------

TEST(IDCcoordFailures, EmptyPositionsAndViewsWithoutProjection) {
  VistaMapa dc;
  const TPuntoCoord p = Grados(kLat, kLon);
  TPuntoCoord vacia;
  vacia.Vacia();
  TPointIG px(7, 8);
  vector2D d(1, 2);
  vector3D w;

  // No projection: every way fails.
  EXPECT_EQ(dc.Proyeccion(), nullptr);
  EXPECT_EQ(dc.hProyeccion(), 0);
  EXPECT_FALSE(dc.cvar(p, d));
  EXPECT_TRUE(Igual(d, -10000, -10000));
  EXPECT_FALSE(dc.cvar(p, px));
  EXPECT_EQ(px, TPointIG(7, 8));
  EXPECT_FALSE(dc.cvarw(p, w));
  EXPECT_TRUE(Igual(w, -10000, -10000, 1));
  EXPECT_FALSE(dc.cvar2(vector2D(0, 0), px));
  EXPECT_EQ(px, TPointIG(-10000, -10000));
  TPuntoCoord atras = p;
  EXPECT_FALSE(dc.cvar_inv(TPointIG(0, 0), atras));
  EXPECT_FALSE(atras.Rellenado());
  EXPECT_FALSE(dc.CalculaZonaRect0());
  EXPECT_FALSE(dc.GetCoordEye().Rellenado());

  // An empty position with a projection: the pixel stays, the double point
  // is the off-screen mark.
  dc.Set_Proyeccion(Utm31N());
  px = TPointIG(7, 8);
  d = vector2D(1, 2);
  EXPECT_FALSE(dc.cvar(vacia, px));
  EXPECT_EQ(px, TPointIG(7, 8));
  EXPECT_FALSE(dc.cvar(vacia, d));
  EXPECT_TRUE(Igual(d, -10000, -10000));
  TPuntoCoordE e;
  d = vector2D(1, 2);
  EXPECT_FALSE(dc.cvar(e, d));
  EXPECT_TRUE(Igual(d, 1, 2));

  // Calibrating: the shared geographic projection answers.
  dc.calibrando = true;
  EXPECT_EQ(dc.hProyeccion(), 1);
  ASSERT_NE(dc.Proyeccion(), nullptr);
  EXPECT_TRUE(dc.CalibrandoX());
}

TEST(IDCcoordFailures, PointBehindTheEyeGivesTheOffScreenMark) {
  VistaMapa dc;
  dc.Set_Proyeccion(Utm31N());
  const vector2D centro = UtmSnyder(kLat, kLon, 3);
  dc.PerspectivaNorte(centro, 500, 100, 400, 320, 100);

  vector2D d;
  TPointIG px;
  ASSERT_TRUE(dc.cvar(Grados(kLat, kLon), d));
  EXPECT_NEAR(d.x, 320, 0.01);  // straight ahead
  EXPECT_GT(d.y, 100);           // below the horizon

  // 2 km south of the target: 1.5 km behind the eye.
  const TPuntoCoord detras = Grados(kLat - 2000 / 111030.0, kLon);
  px = TPointIG(5, 6);
  EXPECT_FALSE(dc.cvar(detras, d));
  EXPECT_TRUE(Igual(d, -10000, -10000));
  EXPECT_FALSE(dc.cvar(detras, px));
  EXPECT_EQ(px, TPointIG(5, 6));
  // The extended form answers true whatever the transform said.
  TPuntoCoordE e;
  e = detras;
  EXPECT_TRUE(dc.cvar(e, d));
  EXPECT_FALSE(Igual(d, -10000, -10000));
  // The homogeneous form is written for the clipper, w negative.
  vector3D w;
  EXPECT_TRUE(dc.cvarw(detras, w));
  EXPECT_LT(w.z, 0);
}

// ---- projections ----------------------------------------------------------------------------------

TEST(IDCcoordProjection, ReplacedProjectionsStayAliveUpToTen) {
  VistaMapa dc;
  TProyeccion utm = Utm31N();
  dc.Set_Proyeccion(utm);
  const TProyeccion* primera = dc.Proyeccion();
  dc.Set_Proyeccion(utm);
  EXPECT_EQ(dc.Proyeccion(), primera);  // equal: the same object stays
  EXPECT_EQ(dc.Condenadas().size(), 0u);

  std::vector<const TProyeccion*> reemplazadas{primera};
  for (int i = 0; i < 11; i++) {
    TProyeccion tm;
    ASSERT_TRUE(tm.Set_Proyeccion_TM_en(i + 0.5));
    dc.Set_Proyeccion(tm);
    reemplazadas.push_back(dc.Proyeccion());
  }
  // Eleven replaced: the oldest deleted, the last ten kept in order.
  ASSERT_EQ(dc.Condenadas().size(), 10u);
  for (size_t i = 0; i < 10; i++) EXPECT_EQ(dc.Condenadas()[i].get(), reemplazadas[i + 1]);

  dc.Proyeccion_NULL();
  EXPECT_EQ(dc.Proyeccion(), nullptr);
  EXPECT_EQ(dc.Condenadas().size(), 10u);
}

TEST(IDCcoordProjection, TerrainServiceAnswersForTheSurface) {
  struct Terreno : TAltServer {
    bool FillAltsHayDems() override { return true; }
    bool FillAltsProys(vector3D*, int, int& n) override { return (n = 0), false; }
    bool GetCoordsPantallaSuperf(const TPointIG& p, TPuntoCoord& out) override {
      out = Grados(p.y, p.x);
      return true;
    }
  } terreno;
  VistaMapa dc;
  dc.Set_Proyeccion(Utm31N());
  dc.PlanoCentrado(UtmSnyder(kLat, kLon, 3), 1, vector2D(0, 0));
  TPuntoCoord c;
  ASSERT_TRUE(dc.cvar_inv_superf(TPointIG(0, 0), c));
  EXPECT_NEAR(c.Get_y(), kLat, 1e-6);  // the ground plane
  dc.servidor_alturas = &terreno;
  ASSERT_TRUE(dc.cvar_inv_superf(TPointIG(3, 40), c));
  EXPECT_NEAR(c.Get_y(), 40, 1e-6);
  EXPECT_NEAR(c.Get_x(), 3, 1e-6);
}

// ---- rectangles and the visible zone --------------------------------------------------------------

TEST(IDCcoordZone, PlanViewShowsTheWindowOnTheGround) {
  LienzoMapa c(600, 400);
  c.dc.Set_Proyeccion(Utm31N());
  const vector2D centro = UtmSnyder(kLat, kLon, 3);
  c.dc.PlanoCentrado(centro, 0.5f, vector2D(300, 200));
  ASSERT_TRUE(c.dc.CalculaZonaRect0());

  // 600 x 400 pixels at 2 m a pixel, centred on the target.
  EXPECT_NEAR(c.dc.rect_zona.left, centro.x - 600, 1e-6);
  EXPECT_NEAR(c.dc.rect_zona.right, centro.x + 600, 1e-6);
  EXPECT_NEAR(c.dc.rect_zona.top, centro.y - 400, 1e-6);
  EXPECT_NEAR(c.dc.rect_zona.bottom, centro.y + 400, 1e-6);
  EXPECT_NEAR(c.dc.zona.p[0].y, centro.y + 400, 1e-6);  // top-left is north-west
  EXPECT_NEAR(c.dc.punto_base.x, centro.x, 1e-6);
  EXPECT_NEAR(c.dc.punto_base.y, centro.y - 400, 1e-6);
  EXPECT_TRUE(c.dc.zona_grados.Lleno());
  EXPECT_LT(c.dc.zona_grados.sur, kLat);
  EXPECT_GT(c.dc.zona_grados.norte, kLat);
  EXPECT_LT(c.dc.zona_grados.oeste, kLon);
  EXPECT_GT(c.dc.zona_grados.este, kLon);
  EXPECT_EQ(c.dc.plano_cercano, 1.0);  // the plan view sets no depths

  // Rectangles hidden only when wholly beyond one side.
  auto rect = [](double s, double w, double n, double e) {
    TRectCoord r;
    r.Incrementa(Grados(s, w), 0);
    r.Incrementa(Grados(n, e), 0);
    return r;
  };
  const double m = 1 / 111030.0;
  EXPECT_TRUE(c.dc.Rect_Visible(rect(kLat - m, kLon - m, kLat + m, kLon + m)));
  EXPECT_TRUE(c.dc.Rect_Visible(rect(kLat - 1, kLon - 1, kLat + 1, kLon + 1)));  // around the window
  EXPECT_FALSE(c.dc.Rect_Visible(rect(kLat - m, kLon + 0.1, kLat + m, kLon + 0.2)));  // east of it
  EXPECT_FALSE(c.dc.Rect_Visible(rect(kLat + 0.1, kLon - m, kLat + 0.2, kLon + m)));  // north of it
  EXPECT_FALSE(c.dc.Rect_Visible(TRectCoord()));

  TRectIG px;
  ASSERT_TRUE(c.dc.cvar(rect(kLat - 300 * m, kLon - 0.001, kLat + 300 * m, kLon + 0.001), px));
  EXPECT_NEAR(px.top, 200 - 150, 2);
  EXPECT_NEAR(px.bottom, 200 + 150, 2);
  TRectCoord vuelta;
  ASSERT_TRUE(c.dc.cvar_inv(TRectIG(0, 0, 600, 400), vuelta));
  EXPECT_TRUE(vuelta.Punto_Interior(Grados(kLat, kLon)));
}

TEST(IDCcoordZone, PerspectiveZoneStartsBelowTheHorizonAndStopsAtTwentyEyeHeights) {
  struct Caso {
    double altura, largoMaximo;
  } casos[] = {{50, 2000}, {1000, 20000}};
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.altura);
    LienzoMapa c(640, 480);
    c.dc.Set_Proyeccion(Utm31N());
    const vector2D centro = UtmSnyder(kLat, kLon, 3);
    c.dc.PerspectivaNorte(centro, 300, k.altura, 500, 320, 120);
    ASSERT_TRUE(c.dc.CalculaZonaRect0());

    const TRect4d& z = c.dc.zona;
    // The top edge, found below the horizon row, lies far ahead; the depth
    // limit pulled it in.
    const double izquierda = (z.p[0] - z.p[3]).norma(), derecha = (z.p[1] - z.p[2]).norma();
    EXPECT_NEAR(izquierda, k.largoMaximo, 1e-3 * k.largoMaximo);
    EXPECT_NEAR(derecha, k.largoMaximo, 1e-3 * k.largoMaximo);
    EXPECT_GT(z.p[0].y, z.p[3].y);  // far corners north of the near ones
    // The bottom edge is the ground under the window's last row.
    vector2D abajo;
    ASSERT_TRUE(c.dc.cvar_inv_matrix(TPointIG(320, 480), abajo));
    EXPECT_NEAR(c.dc.punto_base.y, abajo.y, 1e-6);
    EXPECT_NEAR(z.p[3].y, abajo.y, 1e-6);
    EXPECT_EQ(c.dc.plano_cercano, 1.0);
    EXPECT_EQ(c.dc.plano_lejano, 1000.0);
    EXPECT_TRUE(c.dc.zona_grados.Lleno());
    EXPECT_GT(c.dc.zona_grados.norte, kLat);

    // A rectangle is visible when one corner is in front of the eye.
    TRectCoord r;
    r.Incrementa(Grados(kLat, kLon), 0);
    r.Incrementa(Grados(kLat - 0.1, kLon + 0.001), 0);
    EXPECT_TRUE(c.dc.Rect_Visible(r));
    TRectCoord detras;
    detras.Incrementa(Grados(kLat - 0.2, kLon), 0);
    detras.Incrementa(Grados(kLat - 0.1, kLon + 0.001), 0);
    EXPECT_FALSE(c.dc.Rect_Visible(detras));
  }
}

TEST(IDCcoordZone, RealThreeDDepthsAndTerrain) {
  LienzoMapa c(640, 480);
  c.dc.Set_Proyeccion(Utm31N());
  const vector2D centro = UtmSnyder(kLat, kLon, 3);
  c.dc.PerspectivaNorte(centro, 300, 200, 500, 320, 120);
  c.dc.modo_3D = 2;  // the ground plane of the 3D view through its 2D matrix
  c.dc.centro = vector3D(centro.x, centro.y, 0);
  c.dc.dist_ojo = 360;
  c.dc.altura_suelo_ojo = 0;
  ASSERT_TRUE(c.dc.CalculaZonaRect0());
  EXPECT_NEAR((c.dc.zona.p[0] - c.dc.zona.p[3]).norma(), 4000, 4);
  EXPECT_NEAR(c.dc.plano_lejano, 4000, 4);
  EXPECT_GE(c.dc.plano_cercano, 0.05);
  EXPECT_LE(c.dc.plano_cercano, 0.8 * (c.dc.ojo - c.dc.centro).norma());

  // Terrain from 0 to 150 m: the near corners rise toward the eye, the far
  // ones stay on the lowest ground.
  const vector2D lejos = c.dc.zona.p[0], cerca = c.dc.zona.p[3];
  ASSERT_TRUE(c.dc.CalculaZonaRectA(0, 150));
  EXPECT_EQ(c.dc.altura_max_zona, 150);
  // Seen over 75 m of ground (halfway to the eye's ground, 0), the near
  // corners come toward the eye; the side then passes the depth limit and
  // the far ones are pulled in along it.
  EXPECT_LT(c.dc.zona_3D.p[3].y, cerca.y);
  EXPECT_NEAR((c.dc.zona_3D.p[0] - c.dc.zona_3D.p[3]).norma(), 4000, 1e-3);
  EXPECT_LT(c.dc.zona_3D.p[0].y, lejos.y);
  EXPECT_NEAR(c.dc.punto_base_3D.z, 75, 1e-9);
  EXPECT_EQ(c.dc.zona.p[3].y, cerca.y);  // the flat zone is kept
}

// The camera flight: its duration from the pixels to cover, the eased
// glide, the eye rising over a long flight, a moving element followed, and
// the landing, on a stepped tick source.
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/runtime/tickcount.h"
#include "reloj_prueba.h"
#include "model/commands/camara3d/transicionador3d.h"
#include "tests/foundation/drawing/vista_test_support.h"

using namespace idc_test;

namespace {

// A plan view of UTM 31N at 1 pixel per metre, centred on (430000,
// 4580000), with a 3D eye distance of 1000 m.
class Vuelo : public ::testing::Test {
 protected:
  void SetUp() override {
    SetTickSource(&reloj);
    c.dc.Set_Proyeccion(Utm31N());
    Centra(vector2D(430000, 4580000));
    c.dc.dist_ojo = 1000;
  }
  void TearDown() override { SetTickSource(nullptr); }
  void Centra(const vector2D& v) {
    c.dc.PlanoCentrado(v, 1, vector2D(500, 400));
    c.dc.centro = vector3D(v, 0);
  }
  TPuntoCoord Punto(double x, double y) {
    TPuntoCoord p;
    EXPECT_TRUE(c.dc.Proyeccion()->Proyeccion_a_Coords(vector3D(x, y, 0), p, -1));
    return p;
  }
  double EsteCentro() {
    vector3D v;
    EXPECT_TRUE(c.dc.Coord_a_Proy(t.Centro(), v));
    return v.x;
  }
  int Tick(double ms) {
    reloj.ms += ms;
    DString texto;
    return t.EvTimer(c.dc, texto);
  }

  RelojPrueba reloj;
  LienzoMapa c{1000, 800};
  TTransicionador3D t;
};

// An element that walks north 1 m per millisecond of the tick source.
class Movil : public TElementoGPS {
 public:
  Movil(Vuelo* v, const RelojPrueba& r, vector2D base) : TElementoGPS(togBaliza, nullptr), reloj(r), base(base) {
    (void)v;
  }
  bool GetCoordsView(int, TPuntoCoord& p, float& heading, bool&, float&, EPreferedPosView&, int, float&) override {
    if (!responde) return false;
    TProyeccion proy = Utm31N();
    heading = 0.5f;
    return proy.Proyeccion_a_Coords(vector3D(base.x, base.y + (reloj.ms - 1000), 0), p, -1);
  }
  const RelojPrueba& reloj;
  vector2D base;
  bool responde = true;
};

}  // namespace

TEST(EaseCuadratica, IsSymmetricAndReachesBothEnds) {
  EXPECT_DOUBLE_EQ(EaseCuadratica(0), 0);
  EXPECT_DOUBLE_EQ(EaseCuadratica(0.25), 0.125);
  EXPECT_DOUBLE_EQ(EaseCuadratica(0.5), 0.5);
  EXPECT_DOUBLE_EQ(EaseCuadratica(0.75), 0.875);
  EXPECT_DOUBLE_EQ(EaseCuadratica(1), 1);
}

TEST_F(Vuelo, DurationFollowsThePixelsToCover) {
  struct Caso {
    double metros;
    int ms;
    bool empieza;
    int duracion;
  } casos[] = {
      {600, 0, true, 2000},    // 300 pixels a second
      {3000, 0, true, 7000},   // capped
      {2, 0, false, 0},        // too small a move
      {2, 500, false, 0},      // too small whatever was asked
      {3, 500, true, 500},     // an asked time wins from 3 pixels on
      {3000, 500, true, 500},
      {0.5, 500, false, 0},    // under a metre
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.metros);
    TTransicionador3D vuelo;
    EXPECT_EQ(vuelo.Init2(c.dc, nullptr, Punto(430000 + k.metros, 4580000), k.ms, -1, -1), k.empieza);
    EXPECT_EQ(vuelo.Activo(), k.empieza);
    if (k.empieza) {
      EXPECT_EQ(vuelo.Duracion(), k.duracion);
    }
  }
}

TEST_F(Vuelo, CentreGlidesEasedAndLandsOnTheDestination) {
  ASSERT_TRUE(t.Init2(c.dc, nullptr, Punto(430600, 4580000), 0, -1, -1));
  ASSERT_EQ(t.Duracion(), 2000);
  EXPECT_EQ(c.dc.tick_camara, 1000u);
  const double recorrido[] = {0.125, 0.5, 0.875};
  for (double f : recorrido) {
    SCOPED_TRACE(f);
    ASSERT_EQ(Tick(500), 1);
    EXPECT_NEAR(EsteCentro() - 430000, 600 * f, 0.05);
  }
  EXPECT_EQ(Tick(600), 2);
  EXPECT_FALSE(t.Activo());
  EXPECT_NEAR(EsteCentro(), 430600, 0.05);
  // Inactive from then on.
  EXPECT_EQ(Tick(10), 0);
}

TEST_F(Vuelo, LongFlightRaisesTheEyeToHalfTheDistanceAndBack) {
  ASSERT_TRUE(t.Init2(c.dc, nullptr, Punto(440000, 4580000), 4000, -1, -1));
  ASSERT_EQ(t.ModoZoom(), 3);
  EXPECT_FLOAT_EQ(t.DistOjoPico(), 5000);
  ASSERT_EQ(Tick(2000), 1);
  EXPECT_FLOAT_EQ(t.PixelsMetro(), c.dc.DistOjo_to_Pixelsmetro(5000));
  ASSERT_EQ(Tick(1999), 1);
  EXPECT_NEAR(t.PixelsMetro(), c.dc.DistOjo_to_Pixelsmetro(1000), c.dc.DistOjo_to_Pixelsmetro(1000) * 0.01);
}

TEST_F(Vuelo, AskedZoomIsReachedLinearlyAndRestoredOnLanding) {
  const float pedido = c.dc.DistOjo_to_Pixelsmetro(500);
  ASSERT_TRUE(t.Init2(c.dc, nullptr, Punto(430600, 4580000), 1000, pedido, -1));
  ASSERT_EQ(t.ModoZoom(), 1);
  ASSERT_EQ(Tick(500), 1);
  EXPECT_NEAR(t.PixelsMetro(), c.dc.DistOjo_to_Pixelsmetro(750), 1e-4);
  ASSERT_EQ(Tick(500), 2);
  EXPECT_FLOAT_EQ(t.PixelsMetro(), pedido);
  float ppm = -7, heading = 0, extent = 0;
  bool flag = true;
  EPreferedPosView pref{};
  TPuntoCoord p;
  EXPECT_FALSE(t.GetCoordsView(0, p, heading, flag, extent, pref, 0, ppm));
  EXPECT_FLOAT_EQ(ppm, pedido);
  EXPECT_FALSE(flag);
  EXPECT_EQ(extent, -1);
}

TEST_F(Vuelo, MovingElementIsFollowedAndAStalledOneHoldsTheFlight) {
  Movil m(this, reloj, vector2D(431000, 4580000));
  ASSERT_TRUE(t.Init(c.dc, &m, 1000));
  float ppm = -1, heading = 0, extent = 0;
  bool flag = false;
  EPreferedPosView pref{};
  TPuntoCoord p;
  ASSERT_EQ(Tick(500), 1);
  EXPECT_TRUE(t.GetCoordsView(0, p, heading, flag, extent, pref, 0, ppm));
  EXPECT_FLOAT_EQ(heading, 0.5f);
  m.responde = false;
  EXPECT_EQ(Tick(100), 0);
  EXPECT_TRUE(t.Activo());
  m.responde = true;
  ASSERT_EQ(Tick(300), 1);
  ASSERT_EQ(Tick(100), 2);
  // Landed where the element had got to on the last answer.
  vector3D v;
  ASSERT_TRUE(c.dc.Coord_a_Proy(t.Centro(), v));
  EXPECT_NEAR(v.x, 431000, 0.05);
  EXPECT_NEAR(v.y, 4580000 + 900, 0.05);
}

TEST_F(Vuelo, ElementWithoutPositionIsRefused) {
  Movil m(this, reloj, vector2D(431000, 4580000));
  m.responde = false;
  EXPECT_FALSE(t.Init(c.dc, &m, 0));
  EXPECT_FALSE(t.Activo());
}

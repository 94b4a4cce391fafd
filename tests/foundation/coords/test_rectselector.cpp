#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "foundation/coords/proyeccion.h"
#include "foundation/coords/rectselector.h"
#include "foundation/maths/geopoints.h"
#include "foundation/maths/units.h"

namespace {

// A view of 10 m per pixel over UTM 31N, origin (499000, 4504000) at the
// top-left pixel, y down on screen.
class VistaPrueba : public TVistaRectSelector {
 public:
  TProyeccion utm;
  int invalidaciones = 0;
  VistaPrueba() { utm.Set_Proyeccion(DString("UTM 31N")); }
  void cvar(const TPuntoCoord& p, vector2D& px) override {
    vector2D v;
    utm.Coords_a_Proyeccion(p, v, -1);
    px = vector2D((v.x - 499000) / 10, (4504000 - v.y) / 10);
  }
  void cvar(const TPuntoCoord& p, TPointIG& px) override {
    vector2D d;
    cvar(p, d);
    px = TPointIG(static_cast<int32_t>(std::lround(d.x)), static_cast<int32_t>(std::lround(d.y)));
  }
  bool cvar_inv(const TPointIG& px, TPuntoCoord& p) override {
    return utm.Proyeccion_a_Coords(vector2D(499000 + 10.0 * px.x, 4504000 - 10.0 * px.y), p, -1);
  }
  void Invalidate() override { ++invalidaciones; }
  TSizeIG GetTextExtent(const char* t) override { return TSizeIG(7 * static_cast<int32_t>(std::strlen(t)), 16); }
};

class RectSelector : public ::testing::Test {
 protected:
  VistaPrueba vista;
  TRectSelector sel;
  // 2000 m by 3000 m: pixels (100, 100) to (300, 400).
  const TRectIGd inicial{500000, 4500000, 502000, 4503000};

  void SetUp() override {
    const TRectIGd limites(495000, 4495000, 510000, 4510000);
    sel.Init(limites, inicial, vista.utm, 0, 10.0, "EUR", 0);
  }
  TRectIGd Rect() const {
    TRectIGd r;
    sel.GetRect(r);
    return r;
  }
};

TEST_F(RectSelector, HitTestCornersFirst) {
  const struct {
    int x, y, handle;
  } casos[] = {
      {100, 100, 1}, {300, 100, 2}, {300, 400, 3}, {100, 400, 4},
      {102, 101, 1},  // on the top edge too: the corner wins
      {103, 102, 1},  // squared distance 13
      {200, 101, 5}, {301, 250, 6}, {200, 398, 7}, {99, 250, 8},
      {200, 104, -1},  // 4 pixels from the top edge
      {200, 250, -1}, {500, 500, -1},
      {96, 96, -1},  // beyond the corner, no edge foot
  };
  for (const auto& c : casos) EXPECT_EQ(sel.PuntoEnBorde(vista, TPointIG(c.x, c.y)), c.handle) << c.x << "," << c.y;
}

TEST_F(RectSelector, PressHoverAndRelease) {
  int cursor = 0;
  EXPECT_FALSE(sel.MouseMove(vista, TPointIG(301, 250), false, cursor));
  EXPECT_EQ(cursor, -9);
  const int cursores[8] = {-8, -6, -8, -6, -7, -9, -7, -9};
  for (int h = 1; h <= 8; ++h) EXPECT_EQ(TRectSelector::Cursor(h), cursores[h - 1]);
  EXPECT_FALSE(sel.LButtonUp(vista, TPointIG(0, 0)));
  EXPECT_FALSE(sel.LButtonDown(vista, TPointIG(200, 250)));
  EXPECT_FALSE(sel.MouseMove(vista, TPointIG(200, 250), true, cursor));
  EXPECT_TRUE(sel.LButtonDown(vista, TPointIG(100, 400)));
  EXPECT_EQ(sel.Activo(), 4);
  EXPECT_TRUE(sel.LButtonUp(vista, TPointIG(0, 0)));
  EXPECT_EQ(sel.Activo(), -1);
  // A move without the button ends a drag.
  ASSERT_TRUE(sel.LButtonDown(vista, TPointIG(100, 400)));
  EXPECT_FALSE(sel.MouseMove(vista, TPointIG(700, 700), false, cursor));
  EXPECT_EQ(sel.Activo(), -1);
}

TEST_F(RectSelector, DraggingEachHandle) {
  // Target pixel and the expected x min, x max, y min, y max; a target that
  // would turn the rectangle inside out changes nothing.
  const struct {
    TPointIG agarre, destino;
    double xmin, xmax, ymin, ymax;
  } casos[] = {
      {{100, 100}, {150, 50}, 500500, 502000, 4500000, 4503500},
      {{100, 100}, {350, 50}, 500000, 502000, 4500000, 4503000},
      {{300, 100}, {250, 150}, 500000, 501500, 4500000, 4502500},
      {{300, 100}, {250, 450}, 500000, 502000, 4500000, 4503000},
      {{300, 400}, {350, 450}, 500000, 502500, 4499500, 4503000},
      {{300, 400}, {50, 450}, 500000, 502000, 4500000, 4503000},
      {{100, 400}, {50, 300}, 499500, 502000, 4501000, 4503000},
      {{100, 400}, {50, 50}, 500000, 502000, 4500000, 4503000},
      {{200, 100}, {999, 80}, 500000, 502000, 4500000, 4503200},
      {{200, 100}, {200, 420}, 500000, 502000, 4500000, 4503000},
      {{300, 250}, {320, -50}, 500000, 502200, 4500000, 4503000},
      {{300, 250}, {90, 250}, 500000, 502000, 4500000, 4503000},
      {{200, 400}, {200, 300}, 500000, 502000, 4501000, 4503000},
      {{200, 400}, {200, 90}, 500000, 502000, 4500000, 4503000},
      {{100, 250}, {0, 250}, 499000, 502000, 4500000, 4503000},
      {{100, 250}, {310, 250}, 500000, 502000, 4500000, 4503000},
      // Outside the limits.
      {{100, 100}, {-600, 50}, 500000, 502000, 4500000, 4503000},
  };
  for (const auto& c : casos) {
    SetUp();
    vista.invalidaciones = 0;
    int cursor = 0;
    ASSERT_TRUE(sel.LButtonDown(vista, c.agarre)) << c.agarre.x << "," << c.agarre.y;
    EXPECT_TRUE(sel.MouseMove(vista, c.destino, true, cursor));
    const TRectIGd r = Rect();
    SCOPED_TRACE(testing::Message() << sel.Activo() << " -> " << c.destino.x << "," << c.destino.y);
    EXPECT_NEAR(r.left, c.xmin, 0.05);
    EXPECT_NEAR(r.right, c.xmax, 0.05);
    EXPECT_NEAR(r.top, c.ymin, 0.05);
    EXPECT_NEAR(r.bottom, c.ymax, 0.05);
    const bool cambia = std::fabs(r.left - inicial.left) + std::fabs(r.right - inicial.right) +
                            std::fabs(r.top - inicial.top) + std::fabs(r.bottom - inicial.bottom) >
                        1;
    EXPECT_EQ(vista.invalidaciones, cambia ? 1 : 0);
  }
}

const char* Textos(const char* seccion, int n) {
  if (std::strcmp(seccion, "VeduzIZU") != 0) return nullptr;
  return n == 109 ? "Area" : (n == 139 ? "Value" : nullptr);
}

TEST_F(RectSelector, PaintingAndLabel) {
  const TUnidadesEntorno antes = TUnidades::Entorno();
  TUnidadesEntorno e = antes;
  e.TextoIdioma = &Textos;
  TUnidades::SetEntorno(e);
  TDibujoRectSelector d;
  sel.Pinta(vista, d);
  TUnidades::SetEntorno(antes);

  const TPointIG esquinas[5] = {{100, 100}, {300, 100}, {300, 400}, {100, 400}, {100, 100}};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(d.contorno[i].x, esquinas[i].x) << i;
    EXPECT_EQ(d.contorno[i].y, esquinas[i].y) << i;
  }
  EXPECT_EQ(d.centro.x, 200);
  EXPECT_EQ(d.centro.y, 250);
  EXPECT_EQ(d.linea1, "Area: 6.0 Km2");
  EXPECT_EQ(d.linea2, "Value: 60.0 EUR");
  // 15 characters at 7 pixels, two lines of 16.
  EXPECT_EQ(d.texto.left, 200 - 52);
  EXPECT_EQ(d.texto.right, 200 - 52 + 105);
  EXPECT_EQ(d.texto.top, 250 - 16);
  EXPECT_EQ(d.texto.bottom, 250 + 16);
  EXPECT_EQ(d.caja.left, d.texto.left - 4);
  EXPECT_EQ(d.caja.right, d.texto.right + 4);
  EXPECT_EQ(d.caja.top, d.texto.top - 2);
  EXPECT_EQ(d.caja.bottom, d.texto.bottom + 2);
}

}  // namespace

// The rubber-band legs of a route while a waypoint is dragged or placed.
#include <gtest/gtest.h>

#include <memory>

#include "elements/tracks/ruta.h"
#include "model/config/config.h"
#include "tests/foundation/drawing/vista_test_support.h"

namespace prueba_ruta_arrastre {

constexpr uint32_t kFondo = 0x404040u;

class ArrastreRuta : public ::testing::Test {
 protected:
  void SetUp() override {
    c = std::make_unique<idc_test::LienzoMapa>(200, 40);
    for (auto& p : c->px) p = kFondo;
    c->dc.Set_Proyeccion(idc_test::Utm31N());
    vector3D v;
    ASSERT_TRUE(c->dc.Coord_a_Proy(idc_test::Grados(41.4, 2.17), v));
    c->dc.PlanoCentrado(vector2D(v.x, v.y), 1.0f, vector2D(100, 20));
  }
  // A waypoint that the view draws on pixel (x, y).
  void Wpt(double x, double y) {
    auto* b = new TBaliza(&r);
    EXPECT_TRUE(c->dc.cvar_inv(vector2D(x + 0.25, y + 0.25), b->coord));
    r.Anyade(*b, -1);
  }
  uint32_t At(int x, int y) const { return c->at(x, y); }
  void Limpia() {
    for (auto& p : c->px) p = kFondo;
  }

  std::unique_ptr<idc_test::LienzoMapa> c;
  TRuta r{nullptr};
};

TEST_F(ArrastreRuta, MovedWaypointJoinsItsNeighboursAndANewOneItsEnds) {
  Wpt(20, 30);
  Wpt(100, 5);
  Wpt(180, 30);
  // Moving the middle waypoint: from both neighbours, not from itself.
  r.Pinta_Drag(c->dc, TPointIG(100, 20), 1, 1);
  EXPECT_EQ(At(60, 25), idc_test::kBlack);
  EXPECT_EQ(At(140, 25), idc_test::kBlack);
  EXPECT_EQ(At(100, 12), kFondo);
  // Placing after the middle one: from it and from the next.
  Limpia();
  r.Pinta_Drag(c->dc, TPointIG(100, 20), 1, 0);
  EXPECT_EQ(At(100, 12), idc_test::kBlack);
  EXPECT_EQ(At(140, 25), idc_test::kBlack);
  EXPECT_EQ(At(60, 25), kFondo);
  // No such waypoint: nothing.
  Limpia();
  r.Pinta_Drag(c->dc, TPointIG(100, 20), 7, 1);
  EXPECT_EQ(c->Count(kFondo), 200 * 40);
}

}  // namespace prueba_ruta_arrastre

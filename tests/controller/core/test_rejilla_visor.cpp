// The controller paints its coordinate grid over plain 2D views only, and
// only while a grid is switched on.
#include <gtest/gtest.h>

#include <memory>

#include "controller/core/visor.h"
#include "model/config/config.h"
#include "tests/foundation/drawing/vista_test_support.h"

namespace {

class VisorRejilla : public TVisor_Vornalis {
 public:
  int modo3D = 0;
  int Get3DMode() const override { return modo3D; }
  void OnEventoGPS(long long, long long) override {}
};

TEST(VisorRejilla, TheGridLayerFollowsTheSwitchesAndThePlainView) {
  auto config = std::make_unique<TConfig>();
  Config = config.get();
  Config->Sistema = 0;
  Config->Escala_Rejilla_UTM = 2.5f;
  struct Caso {
    bool utm;
    int modo3D;
    bool dibuja;
  } casos[] = {{true, 0, true}, {false, 0, false}, {true, 2, false}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.modo3D);
    Config->Pinta_Rejilla_UTM = c.utm;
    idc_test::LienzoMapa lienzo(400, 300);
    lienzo.dc.Set_Proyeccion(idc_test::Utm31N());
    vector2D centro;
    ASSERT_TRUE(lienzo.dc.Proyeccion()->Coords_a_Proyeccion(idc_test::Grados(42, 2), centro, -1));
    lienzo.dc.PlanoCentrado(centro, 0.01f, vector2D(200, 150));
    VisorRejilla visor;
    visor.modo3D = c.modo3D;
    visor.Pinta_Rejilla(lienzo.dc);
    EXPECT_EQ(lienzo.Count(0x808080u) > 0, c.dibuja);
  }
  Config = nullptr;
}

}  // namespace

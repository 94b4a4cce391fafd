// The common dispatcher's document commands reach the desktop document
// while it lives, and nothing once it is gone; its usage events take the
// desktop controller's road.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "controller/core/visor.h"
#include "controller/core/visor_comandas_comun.h"
#include "foundation/runtime/settings/datamap.h"
#include "model/commands/comandas/comando.h"
#include "tests/model/document/documento_fixture.h"
#include "ui/mainwindow/documento/datosvornalis_pcwin.h"

namespace {

class ServiciosComandas : public ::testing::Test {
 protected:
  void SetUp() override {
    visor.SetHookEventoUso(
        [](void* ctx, const char* evento, const TVisor_Vornalis::TSegmentosUso& segmentos) {
          static_cast<ServiciosComandas*>(ctx)->eventos.emplace_back(evento, segmentos);
        },
        this);
  }
  bool Corre(TCommandVornalisadv& c) { return visor.TVisor_Vornalis_Comun::Ejecuta_Comanda(c); }

  ConfigPropia config;
  TVisor_Vornaliswin visor;
  std::vector<std::pair<std::string, TVisor_Vornalis::TSegmentosUso>> eventos;
};

TEST_F(ServiciosComandas, DocumentAnswersWhileItLives) {
  auto doc = std::make_unique<TDatos_Vornalis_PCwin>(&visor, nullptr);
  ASSERT_NE(Servicios_Comandas_Comun().alturaSuelo, nullptr);
  // No elevation model is open: the point has no ground, and no altitude
  // is written.
  TCommandVornalisadv altura(static_cast<TComandasVornalis>(400), "");
  altura.dataParams->AddFloat("longitude", 2.1f);
  altura.dataParams->AddFloat("latitude", 41.4f);
  EXPECT_TRUE(Corre(altura));
  EXPECT_FALSE(altura.dataResultado->ExistsAsFloat("altitude"));

  TCommandVornalisadv zoom(static_cast<TComandasVornalis>(120), "");
  EXPECT_TRUE(Corre(zoom));
  ASSERT_EQ(eventos.size(), 1u);
  EXPECT_EQ(eventos[0].first, "ViewTools");
  EXPECT_EQ(eventos[0].second, (TVisor_Vornalis::TSegmentosUso{{"Tool", "Zoom100"}}));

  doc.reset();
  EXPECT_EQ(Servicios_Comandas_Comun().alturaSuelo, nullptr);
}

}  // namespace

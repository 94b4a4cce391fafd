// The common dispatcher's document commands and the controller's usage
// events reach the desktop document and the telemetry queue while the
// document lives, and nothing once it is gone.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "controller/core/visor.h"
#include "controller/core/visor_comandas_comun.h"
#include "foundation/runtime/settings/datamap.h"
#include "model/commands/comandas/comando.h"
#include "tests/model/document/documento_fixture.h"
#include "ui/mainwindow/documento/datosvornalis_pcwin.h"
#include "ui/mainwindow/usage/sievent.h"

namespace {

class ServiciosComandas : public ::testing::Test {
 protected:
  void SetUp() override {
    SetTelemetryEventSink([this](std::unique_ptr<SIEvent> e) { eventos.push_back(std::move(e)); });
  }
  void TearDown() override { SetTelemetryEventSink(nullptr); }
  bool Corre(TCommandVornalisadv& c) { return visor.TVisor_Vornalis_Comun::Ejecuta_Comanda(c); }

  ConfigPropia config;
  TVisor_Vornaliswin visor;
  std::vector<std::unique_ptr<SIEvent>> eventos;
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
  EXPECT_EQ(eventos[0]->name, "ViewTools");
  EXPECT_EQ(eventos[0]->segmentation, (SISeg::Map{{"Tool", "Zoom100"}}));

  doc.reset();
  EXPECT_EQ(Servicios_Comandas_Comun().alturaSuelo, nullptr);
  EXPECT_TRUE(Corre(zoom));
  EXPECT_EQ(eventos.size(), 1u);
}

}  // namespace

// The controller's map-import commands reach the installed importer, which
// is handed the controller and the command's text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controller/core/visor.h"
#include "mapdata/indexmap/importadormapas.h"
#include "model/commands/comandas/comando.h"

namespace {

class VisorImport : public TVisor_Vornalis {
 public:
  void OnEventoGPS(long long, long long) override {}
};

class ImportadorPrueba : public TImportadorMapas {
 public:
  std::vector<std::string> llamadas;
  TVisor_Vornalis* visor = nullptr;
  void Click_Command_Mapas_Importar_Mapa(TVisor_Vornalis& v, const char* t) override {
    visor = &v;
    llamadas.push_back(std::string("mapa ") + t);
  }
  void Click_Command_Mapas_Crear_Mapa_Radares(TVisor_Vornalis&) override { llamadas.push_back("radares"); }
  void Click_Command_Mapa3D_Importar(TVisor_Vornalis&) override { llamadas.push_back("dem"); }
  void Click_Command_Mapa3D_3DR_a_DEM(TVisor_Vornalis&) override { llamadas.push_back("3dr"); }
};

TEST(ImportadorMapas, ImportCommandsReachTheInstalledImporter) {
  VisorImport v;
  ImportadorPrueba importador;
  importador.Instala_en_Visor(v);
  for (int id : {316, 346, 608, 610}) {
    TCommandVornalisadv c(TComandasVornalis(id), "a.tif");
    EXPECT_TRUE(v.Ejecuta_Comanda(c)) << id;
  }
  EXPECT_EQ(importador.llamadas, (std::vector<std::string>{"mapa a.tif", "radares", "dem", "3dr"}));
  EXPECT_EQ(importador.visor, &v);
}

}  // namespace

// Cutting the open elevation model.
#include <gtest/gtest.h>

#include "foundation/text/stringerr.h"
#include "model/document/datosvornalis_pc.h"
#include "tests/model/document/documento_fixture.h"
#include "tests/model/document/relieve_prueba.h"

namespace {

TEST(SubDEM, NombrePropuesto) {
  const struct {
    const char* modelo;
    const char* propuesto;
  } casos[] = {
      {"alps.hgt", "sector-alps.VDEM"},
      {"/data/dem/alps.hgt", "/data/dem/sector-alps.VDEM"},
      {"/data/dem/pyrenees", "/data/dem/sector-pyrenees.VDEM"},
  };
  for (const auto& c : casos)
    EXPECT_STREQ(TDatos_Vornalis_PC::NombreSubDEM(TStringNomFitx(c.modelo)).c_str(), c.propuesto) << c.modelo;
}

TEST(SubDEM, LaTareaCortaLaRejillaDelModelo) {
  TRelieves set(nullptr);
  TRelieve& modelo = RelievePlano(set, 1.0, 40.0, 300);
  TRectCoordi r;
  r.Incrementa(P(1.02, 40.03));
  r.Incrementa(P(1.05, 40.04));
  TDatos_Vornalis_PC::TDatosCrearSubDEM ctx(r);
  Tdem dem(nullptr);
  ctx.relieve = &modelo;
  ctx.dem = &dem;
  TStringErr err(eReported);
  ASSERT_TRUE(TDatos_Vornalis_PC::func_crear_subdem(&ctx, err, nullptr));
  EXPECT_EQ(dem.Columnas(), 4);
  EXPECT_EQ(dem.Filas(), 2);
  EXPECT_FLOAT_EQ(dem.GetAltura(3, 1), 300.0f);

  TRelieve sinRejilla(nullptr);
  ctx.relieve = &sinRejilla;
  EXPECT_FALSE(TDatos_Vornalis_PC::func_crear_subdem(&ctx, err, nullptr));
}

TEST(SubDEM, GuardarSinModelosEsCorrecto) {
  ConfigPropia config;
  TDatos_Vornalis_PC doc(nullptr);
  EXPECT_TRUE(doc.Guardar_Relieves_Preguntando(true));
}

}  // namespace

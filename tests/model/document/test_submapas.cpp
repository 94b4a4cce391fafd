// Cutting the open elevation model.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "elements/maps/mapa.h"
#include "foundation/coords/rectcoord.h"
#include "foundation/runtime/language/idiomagps.h"
#include "foundation/text/stringerr.h"
#include "model/tree/elemsio.h"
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

// The document with its message boxes noted.
class Cortes : public ::testing::Test {
 protected:
  struct Mensaje {
    std::string texto;
    int flags;
  };
  ConfigPropia config;
  TDatos_Vornalis_PC doc{nullptr};
  std::vector<Mensaje> mensajes;

  void SetUp() override {
    doc.SetCallbackMessageBox(Anota, this);
  }
  void TearDown() override { doc.SetCallbackMessageBox(nullptr, nullptr); }
  static int Anota(void* ctx, const char* text, const char*, int flags, int, const char*) {
    static_cast<Cortes*>(ctx)->mensajes.push_back({text ? text : "", flags});
    return 1;
  }
  void AbreMapa() {
    TStringErr err(eReported);
    doc.charts.Anyade_Chart(*new TMapa(nullptr), err, nullptr, "");
  }
};

TEST_F(Cortes, CorteDeMapaInteractivoPideUnSoloMapa) {
  TMapa destino(nullptr);
  const TRectCoord r(P(1, 40), P(2, 41));
  EXPECT_FALSE(doc.CrearSubmapaSelect(nullptr, destino, r, false, nullptr));
  ASSERT_EQ(mensajes.size(), 1u);
  EXPECT_EQ(mensajes[0].texto, IdiomaDefGPS.secVeduzIZU[66].c_str());

  AbreMapa();
  AbreMapa();
  EXPECT_FALSE(doc.CrearSubmapaSelect(nullptr, destino, r, false, nullptr));
  ASSERT_EQ(mensajes.size(), 2u);
  EXPECT_EQ(mensajes[1].texto, IdiomaDefGPS.secVeduzIZU[95].c_str());
  EXPECT_EQ(mensajes[1].flags, 0);
}

TEST_F(Cortes, CorteDeMapaSinDatosVectorialesFallaSinMensaje) {
  AbreMapa();
  TMapa destino(nullptr);
  EXPECT_TRUE(doc.MsgUnSoloMapaRaster());
  EXPECT_FALSE(doc.CrearSubmapaSelect(nullptr, destino, TRectCoord(P(1, 40), P(2, 41)), false, nullptr));
  EXPECT_TRUE(mensajes.empty());
}

TEST_F(Cortes, CorteDeRelieveSoloConUnModelo) {
  TRectCoordi fuera;
  fuera.Incrementa(P(5, 40));
  fuera.Incrementa(P(6, 41));
  doc.CrearSubDEMSelect(fuera);  // no model: nothing
  RelievePlano(doc.relieves, 1.0, 40.0, 300);
  RelievePlano(doc.relieves, 2.0, 40.0, 300);
  doc.CrearSubDEMSelect(fuera);  // two models: nothing
  EXPECT_TRUE(mensajes.empty());

  TDatos_Vornalis_PC uno(nullptr);
  uno.SetCallbackMessageBox(Anota, this);
  RelievePlano(uno.relieves, 1.0, 40.0, 300);
  uno.CrearSubDEMSelect(fuera);  // a failed cut shows its error
  uno.SetCallbackMessageBox(nullptr, nullptr);
  ASSERT_EQ(mensajes.size(), 1u);
  EXPECT_EQ(mensajes[0].flags, TElemsIO::kMB_ICONERROR);
  EXPECT_FALSE(mensajes[0].texto.empty());
}

}  // namespace

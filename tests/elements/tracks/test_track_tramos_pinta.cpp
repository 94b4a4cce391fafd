// A selected lap is drawn over its track's line in the contrasting colour;
// an unselected one draws nothing.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "elements/tracks/datostramotrack.h"
#include "elements/tracks/track/cjtotramosvol.h"
#include "elements/tracks/track/tramotrack.h"
#include "model/config/config.h"
#include "model/tree/elementogps_params.h"
#include "platform/folders.h"
#include "tests/elements/tracks/track_prueba.h"
#include "tests/foundation/drawing/vista_test_support.h"

namespace test_track_tramos_pinta {

constexpr uint32_t kFondoTramo = 0x404040u;

class PintaTramo : public ::testing::Test {
 protected:
  static void BorraIni() { std::remove((platform::DataFolder() + "/gps.ini").c_str()); }
  void SetUp() override {
    BorraIni();
    config = std::make_unique<TConfig>();
    Config = config.get();
    config->Pintar_Sombreado_Tracks = false;
    t = std::make_unique<TTrackPrueba>();
    t->SetBitVisible(true);
    t->colour = TColorIG(255, 0, 0);
    t->thickness = 1;
    c = std::make_unique<idc_test::LienzoMapa>(200, 40);
    for (auto& p : c->px) p = kFondoTramo;
    c->dc.Set_Proyeccion(idc_test::Utm31N());
    vector3D v;
    ASSERT_TRUE(c->dc.Coord_a_Proy(idc_test::Grados(41.4, 2.17), v));
    c->dc.PlanoCentrado(vector2D(v.x, v.y), 1.0f, vector2D(100, 20));
  }
  void TearDown() override {
    t.reset();
    c.reset();
    Config = nullptr;
    config.reset();
    BorraIni();
  }
  void Pixel(double x, double y) {
    TPuntoCoord pos;
    ASSERT_TRUE(c->dc.cvar_inv(vector2D(x + 0.25, y + 0.25), pos));
    auto* p = new TPuntVol(t.get());
    p->Set_Pos(pos);
    p->SetTime(TTemps64_UTC(1'600'000'000.0 + t->NumPuntos()));
    p->flags |= TPuntVol::kXYValido;
    p->SetContinua(true);
    t->Anyade_Punto(p);
  }
  int Pintados(int x0, int x1, int y) const {
    int n = 0;
    for (int x = x0; x <= x1; ++x) n += c->at(x, y) != kFondoTramo;
    return n;
  }
  std::unique_ptr<TConfig> config;
  std::unique_ptr<idc_test::LienzoMapa> c;
  std::unique_ptr<TTrackPrueba> t;
};

TEST_F(PintaTramo, OnlyTheSelectedLapIsDrawnOverItsPoints) {
  // Laps from x = 20 to 80 and from 100 to 160 on row 10.
  for (int k = 0; k <= 6; ++k) Pixel(20 + 10 * k, 10);
  for (int k = 0; k <= 6; ++k) Pixel(100 + 10 * k, 10);
  t->Punto(0).datos_tramo = new TDatosTramoTrack;
  t->Punto(7).datos_tramo = new TDatosTramoTrack;
  t->needs_recalc = true;
  t->Recalculate(true, false, true, nullptr);
  for (TBaliza* b : {t->start_waypoint, t->end_waypoint})
    if (b) b->SetBitVisible(false);
  ASSERT_EQ(t->laps.Lista().Numero(), 2);
  TTramoTrack& segundo = t->laps.Lista().Tramo(1);

  TTElementoGPS_Sels otro(&t->laps.Lista().Tramo(0), nullptr, nullptr);
  segundo.Pinta_Elemento(c->dc, nullptr, &otro);
  EXPECT_EQ(c->Count(kFondoTramo), 200 * 40);

  TTElementoGPS_Sels sel(&segundo, nullptr, nullptr);
  segundo.Pinta_Elemento(c->dc, nullptr, &sel);
  EXPECT_GT(Pintados(105, 155, 10), 40);
  EXPECT_EQ(Pintados(25, 75, 10), 0);
  // Not in the track's own red.
  EXPECT_NE(c->at(130, 10), idc_test::kRedPx);
}

TEST_F(PintaTramo, ListRowSampleTakesTheLapsLookAndGreyWhenDisabled) {
  config->Campos_Resumen_Tramo2 = "185";
  for (int k = 0; k < 4; ++k) Pixel(20 + 10 * k, 10);
  auto* h = new TDatosTramoTrack;
  h->ancho = 6;
  t->Punto(0).datos_tramo = h;
  t->Punto(2).datos_tramo = new TDatosTramoTrack;
  t->needs_recalc = true;
  t->Recalculate(true, false, true, nullptr);
  ASSERT_EQ(t->laps.Lista().Numero(), 2);
  struct Caso {
    bool habilitado;
    uint32_t color;
  };
  for (const Caso& k : {Caso{true, idc_test::kRedPx}, Caso{false, 0x999999u}}) {
    h->habilitado = k.habilitado;
    idc_test::IDCCanvas lienzo(60, 40);
    TElementoGPS::TParamsPintaDescr params;
    EXPECT_TRUE(t->laps.Lista().Tramo(0).Pinta_Descripcion_Listas(lienzo.dc, TRectIG(0, 0, 60, 40), params));
    int filas = 0;
    for (int y = 0; y < 40; ++y) filas += lienzo.at(15, y) == k.color;
    EXPECT_EQ(filas, 6) << k.habilitado;
  }
  EXPECT_FLOAT_EQ(t->laps.Lista().Tramo(0).GetHeightOnTreeView(), 2.6f);
  config->Campos_Resumen_Tramo2 = "";
  EXPECT_FLOAT_EQ(t->laps.Lista().Tramo(0).GetHeightOnTreeView(), 1.0f);
}

}  // namespace test_track_tramos_pinta

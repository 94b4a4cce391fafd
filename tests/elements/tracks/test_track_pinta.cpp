// A track painted on the software rasterizer: stretches, breaks, chunks,
// partial positions, culling, laps, the shadow and the pen for legends.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "elements/tracks/datostramotrack.h"
#include "foundation/drawing/penig.h"
#include "model/config/config.h"
#include "platform/folders.h"
#include "model/tree/elementogps_params.h"
#include "model/tree/pintacampos.h"
#include "tests/elements/tracks/track_prueba.h"
#include "tests/foundation/drawing/vista_test_support.h"

namespace {

using idc_test::LienzoMapa;

constexpr uint32_t kPintaFondo = 0x404040u;

class PintaTrack : public ::testing::Test {
 protected:
  std::unique_ptr<TConfig> config;
  std::unique_ptr<LienzoMapa> c;
  std::unique_ptr<TTrackPrueba> t;

  // Settings changed here must not reach later tests through gps.ini.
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
    Lienzo(200, 40);
  }
  void TearDown() override {
    t.reset();
    c.reset();
    Config = nullptr;
    config.reset();
    BorraIni();
  }
  // One pixel a metre; (41.4 N, 2.17 E) at the pixel (100, 20).
  void Lienzo(int w, int h) {
    c = std::make_unique<LienzoMapa>(w, h);
    for (auto& p : c->px) p = kPintaFondo;
    c->dc.Set_Proyeccion(idc_test::Utm31N());
    vector3D v;
    ASSERT_TRUE(c->dc.Coord_a_Proy(idc_test::Grados(41.4, 2.17), v));
    c->dc.PlanoCentrado(vector2D(v.x, v.y), 1.0f, vector2D(100, 20));
  }
  // A point that the view draws on pixel (x, y), continuing the line.
  TPuntVol& Pixel(double x, double y, bool continua = true) {
    TPuntoCoord pos;
    EXPECT_TRUE(c->dc.cvar_inv(vector2D(x + 0.25, y + 0.25), pos));
    auto* p = new TPuntVol(t.get());
    p->Set_Pos(pos);
    p->SetTime(TTemps64_UTC(1'600'000'000.0 + t->NumPuntos()));
    p->flags |= TPuntVol::kXYValido;
    p->SetContinua(continua);
    t->Anyade_Punto(p);
    return *p;
  }
  void Pinta() {
    TDatosPintarTrack d;
    Pinta(d);
  }
  void Pinta(TDatosPintarTrack& d) {
    t->needs_recalc = true;
    t->Recalculate(true, false, true, nullptr);
    // The start and end flags are waypoints of their own, not tested here.
    for (TBaliza* b : {t->start_waypoint, t->end_waypoint})
      if (b) b->SetBitVisible(false);
    t->Pinta(c->dc, d);
  }
  uint32_t At(int x, int y) const { return c->at(x, y); }
  // The columns x0..x1 of row y that are red.
  int RojosFila(int y, int x0, int x1) const {
    int n = 0;
    for (int x = x0; x <= x1; ++x) n += At(x, y) == idc_test::kRedPx;
    return n;
  }
};

TEST_F(PintaTrack, ALongTrackIsDrawnInChunksWithoutGapsAtTheJoins) {
  Lienzo(2540, 20);
  // 2500 points a pixel apart: three chunks of 1000 points, joined at the
  // points 1000 and 2000.
  for (int k = 0; k < 2500; ++k) Pixel(20 + k, 10);
  Pinta();
  // The rasterizer leaves out a polyline's first pixel: 21 to 2519.
  EXPECT_EQ(RojosFila(10, 21, 2519), 2499);
  EXPECT_EQ(At(20, 10), kPintaFondo);
  EXPECT_EQ(c->Count(idc_test::kRedPx), RojosFila(10, 0, 2539));
  // Every drawn point keeps its pixel.
  EXPECT_EQ(t->Punto(1000).pant, TPointIG(1020, 10));
  EXPECT_EQ(t->Punto(2499).pant, TPointIG(2519, 10));
}

TEST_F(PintaTrack, ABreakLeavesAGapAndEachStretchIsDrawn) {
  for (int x = 20; x <= 60; x += 10) Pixel(x, 10);
  Pixel(80, 10, false);  // the line breaks before this point
  for (int x = 90; x <= 120; x += 10) Pixel(x, 10);
  EXPECT_EQ(t->Punto_Final_Tramo(0), 4);
  EXPECT_EQ(t->Punto_Final_Tramo(5), 9);
  Pinta();
  EXPECT_EQ(RojosFila(10, 21, 60), 40);
  EXPECT_EQ(RojosFila(10, 61, 80), 0);
  EXPECT_EQ(RojosFila(10, 81, 120), 40);
}

TEST_F(PintaTrack, StretchEndsFollowBreaksAndLapHeaders) {
  // Breaks before 3 and before the last point, a lap from 6.
  for (int k = 0; k < 10; ++k) Pixel(20 + 10 * k, 10, k != 3 && k != 9);
  t->Punto(6).datos_tramo = new TDatosTramoTrack;
  t->needs_recalc = true;
  t->Recalculate(true, false, true, nullptr);
  struct Caso {
    int i, fin;
  };
  for (const Caso& k : {Caso{0, 2}, Caso{3, 5}, Caso{6, 8}, Caso{9, 9}, Caso{-1, -1}, Caso{10, -1}})
    EXPECT_EQ(t->Punto_Final_Tramo(k.i), k.fin) << k.i;
  Pinta();
  // The break before the last point is kept: nothing between 100 and 110.
  EXPECT_EQ(RojosFila(10, 101, 109), 0);
}

TEST_F(PintaTrack, PartialPositionsStartAndEndBetweenPoints) {
  for (int k = 0; k < 12; ++k) Pixel(20 + 10 * k, 10);
  TDatosPintarTrack d;
  d.fromPos = 2.5f;
  d.toPos = 7.5f;
  Pinta(d);
  // From 45 (its first pixel left out by the rasterizer) to 95.
  EXPECT_EQ(RojosFila(10, 20, 45), 0);
  EXPECT_EQ(RojosFila(10, 46, 95), 50);
  EXPECT_EQ(RojosFila(10, 96, 140), 0);
}

TEST_F(PintaTrack, HiddenOrOutOfViewTracksDrawNothingAndForgetTheirPixels) {
  for (int k = 0; k < 5; ++k) Pixel(20 + 10 * k, 10);
  t->SetBitVisible(false);
  Pinta();
  EXPECT_EQ(c->Count(idc_test::kRedPx), 0);

  t->SetBitVisible(true);
  // Move the view 10 km east: the track is out of it.
  vector3D v;
  ASSERT_TRUE(c->dc.Coord_a_Proy(idc_test::Grados(41.4, 2.3), v));
  c->dc.PlanoCentrado(vector2D(v.x, v.y), 1.0f, vector2D(100, 20));
  Pinta();
  EXPECT_EQ(c->Count(idc_test::kRedPx), 0);
  for (int k = 0; k < t->NumPuntos(); ++k) EXPECT_EQ(t->Punto(k).pant.x, -10000) << k;
}

TEST_F(PintaTrack, ASegmentAcrossTheWholeViewIsDrawnBetweenPointsOffIt) {
  Pixel(-500, 10);
  Pixel(20, 10);  // on the view: keeps the extent in view
  Pixel(-500, 30);
  Pixel(800, 30);
  Pinta();
  EXPECT_EQ(RojosFila(30, 1, 199), 199);
  EXPECT_EQ(t->Punto(3).pant, TPointIG(800, 30));
}

TEST_F(PintaTrack, DisabledLapIsFaintAndThinHiddenLapIsSkipped) {
  for (int k = 0; k < 4; ++k) Pixel(20 + 10 * k, 10);
  auto* h = new TDatosTramoTrack;
  h->habilitado = false;
  Pixel(70, 10).datos_tramo = h;
  Pixel(100, 10);
  auto* oculto = new TDatosTramoTrack;
  oculto->visible = false;
  Pixel(120, 10).datos_tramo = oculto;
  Pixel(150, 10);
  TDatosPintarTrack d;
  d.fixedWidth = 5;
  Pinta(d);
  // The first lap takes the fixed width.
  EXPECT_EQ(At(40, 8), idc_test::kRedPx);
  // The disabled lap: one row only, whatever the fixed width.
  EXPECT_NE(At(85, 10), kPintaFondo);
  EXPECT_EQ(At(85, 9), kPintaFondo);
  EXPECT_EQ(At(85, 11), kPintaFondo);
  // The hidden lap draws nothing.
  EXPECT_EQ(At(135, 10), kPintaFondo);

  // A width in metres still widens it; at opacity 20 it barely shows.
  for (auto& p : c->px) p = kPintaFondo;
  TDatosPintarTrack m;
  m.widthMetres = 5;
  Pinta(m);
  const uint32_t tenue = At(85, 9);
  EXPECT_NE(tenue, kPintaFondo);
  EXPECT_NE(tenue, idc_test::kRedPx);
  EXPECT_LT(tenue >> 16, 0x40u + 0x30u);
}

TEST_F(PintaTrack, ShadowLiesBelowASolidTrackOnly) {
  config->Pintar_Sombreado_Tracks = true;
  t->thickness = 5;
  for (int k = 0; k < 6; ++k) Pixel(20 + 20 * k, 10);
  Pinta();
  EXPECT_EQ(At(60, 10), idc_test::kRedPx);
  // Width 5: a black copy 4 pixels lower, its bottom rows showing.
  EXPECT_EQ(At(60, 14), idc_test::kBlack);
  EXPECT_EQ(At(60, 18), kPintaFondo);

  for (auto& p : c->px) p = kPintaFondo;
  t->line_type = 1;
  Pinta();
  EXPECT_EQ(c->Count(idc_test::kBlack), 0);
}

TEST_F(PintaTrack, LegendPenIsAtMostEightWide) {
  struct Caso {
    int ancho, pluma;
  };
  for (const Caso& k : {Caso{12, 8}, Caso{8, 8}, Caso{3, 3}}) {
    t->thickness = k.ancho;
    t->line_type = 2;
    TColorIG col;
    TPenIG pen;
    t->GetColorAndPen(col, pen);
    EXPECT_EQ(pen.width, k.pluma) << k.ancho;
    EXPECT_EQ(pen.style, 2);
    EXPECT_EQ(col.valor, t->colour.valor);
    EXPECT_EQ(pen.color.valor & 0xFFFFFFu, t->colour.valor & 0xFFFFFFu);
  }
}

TEST_F(PintaTrack, WidthFollowsMetresFixedAndExtraWidths) {
  Pixel(20, 10);
  Pixel(30, 10);
  struct Caso {
    float metros;
    int fijo, extra, ancho;
  };
  t->thickness = 3;
  // One pixel a metre: 10 m are 10 pixels; 2 m or less never count.
  for (const Caso& k : {Caso{-1, -1, 0, 3}, Caso{10, -1, 0, 10}, Caso{2, -1, 0, 3}, Caso{-1, 6, 0, 6},
                        Caso{-1, 6, 4, 10}, Caso{10, -1, 2, 12}}) {
    TDatosPintarTrack d;
    d.widthMetres = k.metros;
    d.fixedWidth = k.fijo;
    d.extraWidth = k.extra;
    EXPECT_EQ(t->Espesor_Punto(c->dc, 0, d), k.ancho) << k.metros << " " << k.fijo << " " << k.extra;
  }
}

TEST_F(PintaTrack, LiveTrackInModeThreeOrWithAHiddenMobileIsNotDrawn) {
  for (int k = 0; k < 4; ++k) Pixel(20 + 10 * k, 10);
  t->live = true;
  config->Modo_Pintar_Track_RivezoRud = 3;
  Pinta();
  EXPECT_EQ(c->Count(idc_test::kRedPx), 0);

  config->Modo_Pintar_Track_RivezoRud = 0;
  TElementoGPS movil(togContenedor, nullptr);
  movil.SetBitVisible(false);
  t->live_mobile = &movil;
  Pinta();
  EXPECT_EQ(c->Count(idc_test::kRedPx), 0);
  movil.SetBitVisible(true);
  Pinta();
  EXPECT_GT(c->Count(idc_test::kRedPx), 0);
}

TEST_F(PintaTrack, PointedTrackGetsALightLineOverIt) {
  t->thickness = 5;
  for (int k = 0; k < 6; ++k) Pixel(20 + 20 * k, 10);
  TDatosPintarTrack d;
  d.selectionMask = TDatosPintarTrack::kSenyalado;
  Pinta(d);
  // Red raised by 192 each channel: (255, 192, 192), dashed along row 10.
  EXPECT_GT(RojosFila(10, 20, 120) + c->Count(0xFFC0C0u), 0);
  EXPECT_GT(c->Count(0xFFC0C0u), 0);
  EXPECT_EQ(At(60, 8), idc_test::kRedPx);
}

TEST_F(PintaTrack, ListRowSampleIsAsWideAsTheTrackUpToSixteen) {
  config->Campos_Resumen_Track2 = "185";
  struct Caso {
    int ancho, filas;
    bool vueltas;
    uint32_t color;
  };
  for (const Caso& k : {Caso{12, 12, false, idc_test::kRedPx}, Caso{20, 16, false, idc_test::kRedPx},
                        Caso{4, 4, true, 0x999999u}}) {
    idc_test::IDCCanvas lienzo(60, 40);
    t->thickness = k.ancho;
    if (k.vueltas) {
      for (int i = 0; i < 3; ++i) Pixel(20 + 10 * i, 10).datos_tramo = new TDatosTramoTrack;
    }
    TElementoGPS::TParamsPintaDescr params;
    EXPECT_TRUE(t->Pinta_Descripcion_Listas(lienzo.dc, TRectIG(0, 0, 60, 40), params));
    int filas = 0;
    for (int y = 0; y < 40; ++y) filas += lienzo.at(15, y) == k.color;
    EXPECT_EQ(filas, k.filas) << k.ancho;
    // 30 pixels long, from the left edge.
    EXPECT_EQ(lienzo.at(40, 20), idc_test::kBlack) << k.ancho;
  }
}

TEST_F(PintaTrack, RubberBandJoinsTheNeighboursToTheCursor) {
  Pixel(20, 10);
  const TPointIG cursor(100, 10);
  t->Pinta_Drag(c->dc, cursor, 0, 1);
  // One point: from it to the cursor, in black.
  EXPECT_EQ(At(60, 10), idc_test::kBlack);

  for (auto& p : c->px) p = kPintaFondo;
  Pixel(20, 30);
  Pixel(180, 30);
  // Moving the middle point: from its neighbours, not from itself.
  t->Pinta_Drag(c->dc, TPointIG(100, 20), 1, 1);
  EXPECT_EQ(At(60, 15), idc_test::kBlack);
  EXPECT_EQ(At(140, 25), idc_test::kBlack);
  EXPECT_EQ(At(60, 25), kPintaFondo);
  t->Pinta_Drag(c->dc, cursor, 7, 1);  // no such point
}

TEST_F(PintaTrack, NavigatedTrackShowsOnlyItsTwoColourHighlight) {
  t->thickness = 2;
  for (int k = 0; k < 6; ++k) Pixel(20 + 20 * k, 20);
  TDatosPintarTrack d;
  d.selectionMask = TDatosPintarTrack::kNavegado | TDatosPintarTrack::kSenyalado;
  Pinta(d);
  // White 2 pixels wide inside blue 8 wide; no red, no pointed line.
  EXPECT_EQ(At(60, 20), 0xFFFFFFu);
  EXPECT_EQ(At(60, 17), idc_test::kBluePx);
  EXPECT_EQ(At(60, 22), idc_test::kBluePx);
  EXPECT_EQ(At(60, 13), kPintaFondo);
  EXPECT_EQ(c->Count(idc_test::kRedPx), 0);
}

TEST_F(PintaTrack, SelectedTrackLiesOnAWiderBand) {
  t->thickness = 2;
  for (int k = 0; k < 6; ++k) Pixel(20 + 20 * k, 20);
  TDatosPintarTrack d;
  Pinta(d);
  const int solo = 40 * 200 - c->Count(kPintaFondo);
  for (auto& p : c->px) p = kPintaFondo;
  d = TDatosPintarTrack();
  d.selectionMask = TDatosPintarTrack::kSeleccionado;
  Pinta(d);
  EXPECT_EQ(At(60, 20), idc_test::kRedPx);
  // The band reaches 4 pixels beyond each side of the line.
  EXPECT_GT(40 * 200 - c->Count(kPintaFondo), solo * 3);
  EXPECT_NE(At(60, 17), kPintaFondo);
  EXPECT_EQ(At(60, 10), kPintaFondo);
}

TEST_F(PintaTrack, InClimbModeOnlyClimbingPointsGetMarks) {
  config->Modo_Pintar_Puntos_Track = 2;
  const float alturas[] = {100, 110, 100, 120};
  for (int k = 0; k < 4; ++k) {
    TPuntVol& p = Pixel(20 + 40 * k, 20);
    p.SetAltura(alturas[k]);
    p.SetAlturaGPSBaro(alturas[k], alturas[k]);
  }
  t->needs_recalc = true;
  t->Recalculate(true, false, true, nullptr);
  t->start_waypoint->SetBitVisible(false);
  t->end_waypoint->SetBitVisible(false);
  // Recorded points some 40 pixels apart: marks are drawn.
  t->recording_interval_distance = 40;
  TDatosPintarTrack d;
  t->Pinta(c->dc, d);
  EXPECT_TRUE(d.drawPointMarks);
  // A point climbs when the altitude rises across its neighbours (the last
  // point: from the one before it): points 2 and 3 here.
  EXPECT_EQ(At(98, 18), idc_test::kBlack);
  EXPECT_EQ(At(138, 18), idc_test::kBlack);
  EXPECT_EQ(At(18, 18), kPintaFondo);
  EXPECT_EQ(At(58, 18), kPintaFondo);
}

TEST_F(PintaTrack, SelectedIntervalEndsMoveBackToValidPoints) {
  for (int k = 0; k < 10; ++k) Pixel(20 + 10 * k, 10);
  t->Punto(3).flags &= ~TPuntVol::kXYValido;
  t->Punto(7).flags &= ~TPuntVol::kXYValido;
  TDatosPintarTrack d;
  d.intervalFrom = 3;
  d.intervalTo = 7;
  Pinta(d);
  EXPECT_FLOAT_EQ(d.intervalFrom, 2.0f);
  EXPECT_FLOAT_EQ(d.intervalTo, 6.0f);
  // A dark band 4 pixels wider from point 2 to point 6, the track in its
  // own colour over it, and dots at both ends.
  EXPECT_EQ(At(60, 8), idc_test::kBlack);
  EXPECT_EQ(At(60, 10), idc_test::kRedPx);
  EXPECT_EQ(At(80, 9), idc_test::kRedPx);
  EXPECT_EQ(At(30, 8), kPintaFondo);
  EXPECT_EQ(At(86, 8), kPintaFondo);
}

TEST_F(PintaTrack, InAPerspectiveViewTheLineIsClippedBelowTheHorizon) {
  // A line running north from behind the eye far into the distance.
  for (int k = 0; k < 40; ++k) Pixel(100, 35 - 10 * k);
  vector3D v;
  ASSERT_TRUE(c->dc.Coord_a_Proy(idc_test::Grados(41.4, 2.17), v));
  // The eye 100 m south of the centre, 50 m up; the horizon on row 5.
  c->dc.PerspectivaNorte(vector2D(v.x, v.y), 100, 50, 100, 100, 5);
  t->thickness = 2;
  Pinta();
  int arriba = 0, abajo = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 200; ++x) (y < 5 ? arriba : abajo) += At(x, y) == idc_test::kRedPx;
  EXPECT_EQ(arriba, 0);
  EXPECT_GT(abajo, 20);
}

TEST_F(PintaTrack, ASecondColourSplitsTheLineAndKeepsTheNextPoint) {
  config->TrackLegMode2 = 2;
  // The point at (60, 14) lies 4 pixels from the one before: thinned away
  // unless that one splits the colour.
  for (bool split : {false, true}) {
    t = std::make_unique<TTrackPrueba>();
    t->SetBitVisible(true);
    t->thickness = 1;
    for (auto& p : c->px) p = kPintaFondo;
    Pixel(20, 10).color = TColorIG(255, 0, 0);
    TPuntVol& corte = Pixel(60, 10);
    corte.color = TColorIG(255, 0, 0);
    if (split) corte.color2 = TColorIG(0, 0, 255);
    Pixel(60, 14).color = TColorIG(0, 0, 255);
    Pixel(100, 14).color = TColorIG(0, 0, 255);
    Pinta();
    EXPECT_EQ(At(60, 12) != kPintaFondo, split) << split;
    EXPECT_NE(At(40, 10), kPintaFondo);
    // Without the split the line cuts across to (100, 14).
    EXPECT_EQ(At(80, 14) != kPintaFondo, split) << split;
  }
}

TEST_F(PintaTrack, LiveTailShowsOnlyTheLastTwoHours) {
  TTemps64_UTC ahora;
  ahora.Set_Ahora();
  // Every half hour over three hours, the last one now.
  for (int k = 0; k < 7; ++k) Pixel(20 + 20 * k, 10).SetTime(TTemps64_UTC(ahora.Segs1970() - 10800 + 1800 * k));
  t->live = true;
  config->Modo_Pintar_Track_RivezoRud = 1;
  Pinta();
  // From the point of two hours ago (at 60) on.
  EXPECT_EQ(RojosFila(10, 20, 60), 0);
  EXPECT_EQ(RojosFila(10, 61, 140), 80);
}

TEST_F(PintaTrack, MarkedTrackFromTheTreeShowsItsPointAsADot) {
  for (int k = 0; k < 5; ++k) Pixel(20 + 20 * k, 20);
  t->needs_recalc = true;
  t->Recalculate(true, false, true, nullptr);
  for (TBaliza* b : {t->start_waypoint, t->end_waypoint}) b->SetBitVisible(false);
  // Only a mask of exactly 4 paints.
  TTElementoGPS_Sels seleccionado(1, 2);
  t->Pinta_Elemento(c->dc, nullptr, &seleccionado);
  t->Pinta_Elemento(c->dc, nullptr, nullptr);
  EXPECT_EQ(c->Count(idc_test::kRedPx), 0);
  TTElementoGPS_Sels marcado(4, 2);
  t->Pinta_Elemento(c->dc, nullptr, &marcado);
  EXPECT_EQ(At(30, 20), idc_test::kRedPx);
  // Radius 4 around point 2 at (60, 20), over the line.
  EXPECT_EQ(At(60, 17), idc_test::kBlack);
  EXPECT_EQ(At(60, 20), idc_test::kBlack);
  EXPECT_EQ(At(60, 12), kPintaFondo);
}

TEST_F(PintaTrack, SelectedPointsGetSmallSquares) {
  // Bit 5 of a point's flags: selected (new points start with it set).
  for (int k = 0; k < 5; ++k) Pixel(20 + 20 * k, 20).flags &= ~(1u << 5);
  t->Punto(3).flags |= 1u << 5;
  TDatosPintarTrack d;
  d.markSelectedPoints = true;
  Pinta(d);
  EXPECT_EQ(At(79, 19), idc_test::kBlack);
  EXPECT_EQ(At(59, 19), kPintaFondo);
  EXPECT_EQ(At(59, 20), idc_test::kRedPx);
}

}  // namespace

// The map view's gadgets: the detour bar's zones, commands and painting,
// the legend's close button, and the texts and colours of the status icons.
#include <gtest/gtest.h>

#include "foundation/drawing/gadgets/gadgets.h"
#include "foundation/system/datosgps/datosgps.h"
#include "model/commands/comandas/comando.h"
#include "model/fields/colorvariable.h"
#include "model/tree/elementogps.h"
#include "model/tree/valcampo.h"
#include "foundation/bitmaps/dib.h"
#include "tests/foundation/drawing/idc_test_support.h"

using namespace idc_test;

TEST(GadgetDesvios, BarLaysOutItsZonesAtEveryScale) {
  RasterCanvas c(1300, 200);
  IDC dc;
  dc.BeginPaintRasterizer(&c.r);
  TGadgetDesvios g;
  g.Pinta(dc, TRectIG(0, 10, 1200, 190), DString("left|right"), nullptr);
  EXPECT_TRUE(g.visible);
  EXPECT_EQ(g.rect, TRectIG(350, 30, 850, 80));
  EXPECT_EQ(g.rect_centro, TRectIG(570, 30, 630, 80));
  EXPECT_EQ(g.GetRectZona(1), TRectIG(350, 30, 570, 80));
  EXPECT_EQ(g.GetRectZona(2), TRectIG(630, 30, 850, 80));
  EXPECT_TRUE(g.GetRectZona(7).EsVacio());
  // Filled blue.
  EXPECT_EQ(c.at(400, 55), kBluePx);
  // At scale 2 it keeps its size and moves 40 pixels down.
  dc.screenScale = 2;
  g.Pinta(dc, TRectIG(0, 10, 1200, 190), DString("no bar"), nullptr);
  EXPECT_EQ(g.rect, TRectIG(350, 50, 850, 100));
  dc.EndPaint();
}

TEST(GadgetDesvios, ReleaseGivesTheZonesCommandForTheElement) {
  TGadgetDesvios g;
  TCommandVornalisadv cmd(TComandasVornalis(5), "");
  // Hidden: nothing.
  EXPECT_FALSE(g.MouseUp(TPointIG(1, 1), cmd));
  EXPECT_EQ(int(cmd.comanda), 5);

  RasterCanvas c(1300, 200);
  IDC dc;
  dc.BeginPaintRasterizer(&c.r);
  TElementoGPS elemento(togBaliza, nullptr);
  TElementoGPS* e = &elemento;
  g.Pinta(dc, TRectIG(0, 10, 1200, 190), DString("a|b"), nullptr);
  dc.EndPaint();
  g.elemento = e;
  const struct {
    TPointIG p;
    bool dentro;
    int comanda;
  } casos[] = {
      {{600, 50}, true, 2224}, {{400, 50}, true, 2225}, {{800, 50}, true, 2226}, {{10, 150}, false, 2226},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.comanda);
    cmd.objeto = nullptr;
    EXPECT_EQ(g.MouseUp(k.p, cmd), k.dentro);
    EXPECT_EQ(int(cmd.comanda), k.comanda);
    EXPECT_EQ(cmd.objeto, e);
  }
}

TEST(GadgetDesvios, PressAndHoverRepaintOnlyOnAChangeOfZone) {
  RasterCanvas c(1300, 200);
  IDC dc;
  dc.BeginPaintRasterizer(&c.r);
  TGadgetDesvios g;
  g.Pinta(dc, TRectIG(0, 10, 1200, 190), DString("a|b"), nullptr);
  bool repinta = false;
  EXPECT_TRUE(g.MouseDown(TPointIG(400, 50), repinta));
  EXPECT_TRUE(repinta);
  EXPECT_EQ(g.zona_pulsada, 1);
  repinta = false;
  EXPECT_TRUE(g.MouseOver(TPointIG(800, 50), repinta));
  EXPECT_TRUE(repinta);
  repinta = false;
  EXPECT_TRUE(g.MouseOver(TPointIG(801, 51), repinta));
  EXPECT_FALSE(repinta);
  EXPECT_EQ(g.zona_pulsada, 1);
  // The pressed zone outlined red, the hovered one white inside it.
  g.Pinta(dc, TRectIG(0, 10, 1200, 190), DString("a|b"), nullptr);
  EXPECT_EQ(c.at(351, 55), kRedPx);
  EXPECT_EQ(c.at(633, 55), 0xFFFFFFu);
  dc.EndPaint();
}

TEST(GadgetEscalaColorVariable, CloseButtonClicksOnlyWhenReleasedOnIt) {
  TGadgetEscalaColorVariable g;
  g.visible = true;
  g.rect_cerrar = TRectIG(100, 100, 118, 118);
  g.rect = TRectIG(50, 80, 100, 300);
  bool repinta = false, click = false;
  int cursor = 0;
  g.MouseMove(TPointIG(105, 105), false, repinta, cursor);
  EXPECT_TRUE(g.cerrar_encima);
  EXPECT_TRUE(repinta);
  EXPECT_EQ(cursor, -2);
  g.MouseDown(TPointIG(105, 105), repinta);
  EXPECT_TRUE(g.cerrar_pulsado);
  repinta = false;
  g.MouseUp(TPointIG(300, 300), repinta, click);
  EXPECT_TRUE(repinta);
  EXPECT_FALSE(click);
  g.MouseDown(TPointIG(105, 105), repinta);
  g.MouseUp(TPointIG(110, 110), repinta, click);
  EXPECT_TRUE(click);
  EXPECT_TRUE(g.Punt_Interior(TPointIG(60, 90)));
  g.visible = false;
  EXPECT_FALSE(g.Punt_Interior(TPointIG(60, 90)));
}

TEST(IconoEstado, TextAndColourFollowTheFix) {
  TDatosGPSActual fix(false);
  fix.source = "GGA";
  fix.differential = true;
  fix.satsUsed = 8;
  fix.link = TDatosGPSActual::eLinkResponde;
  fix.SetCoverage(true);
  EXPECT_STREQ(Texto_Icono_Estado_RivezoRud(fix).c_str(), "Dgga8");
  EXPECT_EQ(uint32_t(Color_Icono_Estado_RivezoRud(fix)), uint32_t(TColorIG(0, 255, 0)));
  fix.SetCoverage(false);
  EXPECT_EQ(uint32_t(Color_Icono_Estado_RivezoRud(fix)), uint32_t(TColorIG(255, 255, 0)));
  fix.link = TDatosGPSActual::eLinkFallo;
  EXPECT_STREQ(Texto_Icono_Estado_RivezoRud(fix).c_str(), "Dgga");
  EXPECT_EQ(uint32_t(Color_Icono_Estado_RivezoRud(fix)), uint32_t(TColorIG(255, 0, 0)));
  TDatosGPSActual otro(false);
  otro.source = "NMEA0";
  EXPECT_STREQ(Texto_Icono_Estado_RivezoRud(otro).c_str(), "NMEA");
  EXPECT_EQ(uint32_t(Color_Icono_Estado_RivezoRud(otro)), uint32_t(TColorIG(255, 255, 255)));
}

TEST(IconoEstado, RowsSplitTheStatusArea) {
  RasterCanvas c(60, 90);
  IDC dc;
  dc.BeginPaintRasterizer(&c.r);
  TDatosGPSActual fix(false);
  fix.link = TDatosGPSActual::eLinkFallo;
  Pinta_Icono_Estado_RivezoRud(dc, TRectIG(0, 0, 60, 90), fix, 1);
  DString sin_error, con_error("timeout");
  Pinta_Icono_Estado_EnviosRivezoRud(dc, TRectIG(0, 0, 60, 90), "", sin_error);
  dc.EndPaint();
  EXPECT_EQ(c.at(30, 10), kBlack);
  EXPECT_EQ(c.at(58, 31), kRedPx);
  EXPECT_EQ(c.at(58, 61), 0x00FFFFu);
  dc.BeginPaintRasterizer(&c.r);
  Pinta_Icono_Estado_EnviosRivezoRud(dc, TRectIG(0, 0, 60, 90), "", con_error);
  dc.EndPaint();
  EXPECT_EQ(c.at(58, 61), kRedPx);
}

TEST(GadgetEscalaColorVariable, LegendStandsTopRightWithAnOutlinedCloseButton) {
  RasterCanvas c(800, 600);
  IDC dc;
  dc.BeginPaintRasterizer(&c.r);
  TGadgetEscalaColorVariable g;
  TColorVariableParams params;
  TValCampo v;
  // Without the close images the button is an 18-pixel outline: blue,
  // green when hovered, red when pressed.
  g.Pinta(dc, TRectIG(0, 0, 800, 600), params, false, v, 1);
  EXPECT_EQ(g.estado_imagenes, 1);
  EXPECT_EQ(g.rect_cerrar.Width(), 18);
  EXPECT_EQ(g.rect_cerrar.Height(), 18);
  EXPECT_EQ(g.rect_cerrar.left, g.rect.right);
  EXPECT_EQ(g.rect_cerrar.top, g.rect_titulo.bottom);
  EXPECT_LE(g.rect_titulo.right, 790);
  EXPECT_GT(g.rect_titulo.left, 500);
  EXPECT_EQ(g.rect_titulo.top, 10);
  EXPECT_EQ(c.at(g.rect_cerrar.left, g.rect_cerrar.top + 5), kBluePx);
  g.cerrar_encima = true;
  g.Pinta(dc, TRectIG(0, 0, 800, 600), params, false, v, 1);
  EXPECT_EQ(c.at(g.rect_cerrar.left, g.rect_cerrar.top + 5), kGreenPx);
  g.cerrar_pulsado = true;
  g.Pinta(dc, TRectIG(0, 0, 800, 600), params, false, v, 1);
  EXPECT_EQ(c.at(g.rect_cerrar.left, g.rect_cerrar.top + 5), kRedPx);
  dc.EndPaint();
}

namespace {
// An element whose icon is a red 10 × 8 picture.
class ConIcono : public TElementoGPS {
 public:
  ConIcono() : TElementoGPS(togBaliza, nullptr) {
    dib.Crea(10, -8, 24);
    dib.SetAllPixels(TColorIG(255, 0, 0));
  }
  bool GetIconEx(TParamsGetIcon& p) override {
    p.image = &dib;
    return true;
  }
  TDibIG dib;
};
}  // namespace

TEST(GadgetDesvios, ElementIconIsFramedWhiteAndScaled) {
  RasterCanvas c(1300, 200);
  IDC dc;
  dc.BeginPaintRasterizer(&c.r);
  dc.screenScale = 2;
  ConIcono e;
  TGadgetDesvios g;
  g.Pinta(dc, TRectIG(0, 10, 1200, 190), DString("a|b"), &e);
  dc.EndPaint();
  // Middle zone 570..630 x 50..100: the icon 20 × 16 about its centre.
  const int cx = 600, cy = 75;
  int rojos = 0;
  for (int y = cy - 8; y < cy + 8; ++y)
    for (int x = cx - 10; x < cx + 10; ++x) rojos += c.at(x, y) != 0xFFFFFFu && c.at(x, y) != kBluePx;
  EXPECT_EQ(rojos, 20 * 16);
  EXPECT_EQ(c.at(cx - 12, cy), 0xFFFFFFu);
  EXPECT_EQ(c.at(cx - 14, cy), kBluePx);
}

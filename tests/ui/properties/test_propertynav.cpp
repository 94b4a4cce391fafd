// The property navigator: where the name, its extension, the position and
// the arrows go, and which release of the pointer steps to a sibling.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

// Before Qt: Qt's foreach macro would rewrite the containers' foreach.
#include "foundation/drawing/idcpaintbox.h"
#include "platform/gdi/gdi.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/controls_qt.h"
#include "ui/gadgets/skin/skin.h"
#include "ui/properties/propertynav.h"

#include <QApplication>
#include <QWidget>

#include "tests/qt_app.h"
#include "tests/ui/paintbox_pixels.h"

namespace {

constexpr int kLado = 12;  // frames of the test's arrow strip

class PropertyNav : public testing::Test {
 protected:
  static void SetUpTestSuite() { vornalis_test::WidgetApp(); }

  TWinControl form;
  TPaintBox box{&form};
  TPropertyNavQOR nav;

  void SetUp() override {
    IDC::SetDefaultScreenScale(1.0f);
    SkinVornalis.colorBackground = TColorIG(250, 250, 250);
    SkinVornalis.colorTextWin = TColorIG(0, 0, 0);
    SkinVornalis.fontName = "DejaVu Sans";
    nav.Actu_Fuentes_Skin();
    // The skin's images stand loaded: eight grey frames of 12 pixels.
    SkinVornalis.estadoPropiedades = 1;
    ASSERT_TRUE(SkinVornalis.dibArrowsNav.Crea(8 * kLado, kLado, 32));
    for (int y = 0; y < kLado; ++y)
      for (int x = 0; x < 8 * kLado; ++x) SkinVornalis.dibArrowsNav.SetPixel(x, y, TColorIG(40, 40, 40), 255);
    form.SetBounds(0, 0, 400, 60);
    box.SetBounds(0, 0, 300, 30);
    box.OnPaint = [this](TPaintBox* sender) {
      IDCPaintBox dc(sender, 1);
      nav.Paint(dc);
    };
  }
  void TearDown() override { SkinVornalis.dibArrowsNav.Vacia(); }

  void Paint(TPaintBox& b) { (void)platform::vcl::Widget(b)->grab(); }
  static uint32_t Pixel(const TControl& control, int x, int y) { return vornalis_test::PixelOf(control, x, y); }
  // A click at p: the direction it gives.
  int Click(const TPointIG& p, const TPointIG& release) {
    nav.MouseDown(p);
    int dir = 99;
    nav.MouseUp(release, dir);
    return dir;
  }
  int Click(const TPointIG& p) { return Click(p, p); }
};

// The base name in bold and the extension in the regular font, side by side
// from the label's left edge, as the same texts drawn by hand.
TEST_F(PropertyNav, NameCentredWithTheLastExtensionLighter) {
  nav = "my.trip.gpx";
  nav.SetNav(1, 1);
  Paint(box);
  EXPECT_TRUE(nav.flechaIzq.Width() == 0 && nav.flechaDer.Width() == 0);
  EXPECT_NEAR(nav.etiqueta.CenterX(), 150, 1);
  EXPECT_NEAR(nav.etiqueta.CenterY(), 15, 1);
  const TRectIG label = nav.etiqueta;

  TPaintBox ref(&form);
  ref.SetBounds(0, 0, 300, 30);
  ref.OnPaint = [&](TPaintBox* sender) {
    IDCPaintBox dc(sender, 1);
    dc.SetPen(SkinVornalis.colorBackground, 1, 0);
    dc.SetBrush(SkinVornalis.colorBackground);
    dc.Rectangle(TRectIG(0, 0, 300, 30));
    dc.SetBkMode(1);
    dc.SetTextColor(SkinVornalis.colorTextWin);
    dc.SetFont(nav.fuenteNombre, 0);
    dc.TextOutA(label.left, label.top, "my.trip");
    const int x = label.left + dc.GetTextExtent("my.trip").width;
    dc.SetFont(nav.fuenteExtension, 0);
    dc.TextOutA(x, label.top, ".gpx");
  };
  Paint(ref);
  int tinta = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 300; ++x) {
      ASSERT_EQ(Pixel(box, x, y), Pixel(ref, x, y)) << x << "," << y;
      tinta += Pixel(box, x, y) == 0;
    }
  EXPECT_GT(tinta, 20);
}

// With siblings: "  (3/7)" in grey widens the label; the arrows sit 10
// pixels in from each edge, centred on the strip.
TEST_F(PropertyNav, SiblingsAddThePositionAndTwoArrows) {
  nav = "Track.gpx";
  nav.SetNav(1, 1);
  Paint(box);
  const int solo = nav.etiqueta.Width();
  nav.SetNav(3, 7);
  Paint(box);
  EXPECT_GT(nav.etiqueta.Width(), solo);
  EXPECT_EQ(nav.flechaIzq, TRectIG(10, 9, 10 + kLado, 9 + kLado));
  EXPECT_EQ(nav.flechaDer, TRectIG(290 - kLado, 9, 290, 9 + kLado));
  EXPECT_EQ(Pixel(box, 15, 15), 0x282828u);
  int gris = 0;
  for (int y = nav.etiqueta.top; y < nav.etiqueta.bottom; ++y)
    for (int x = nav.etiqueta.left + solo; x < nav.etiqueta.right; ++x) gris += Pixel(box, x, y) == 0x999999u;
  EXPECT_GT(gris, 3);
}

// A long name never runs under the arrows.
TEST_F(PropertyNav, ALongNameKeepsClearOfTheArrows) {
  nav = "a very long name of a track that fills the strip.gpx";
  nav.SetNav(2, 3);
  Paint(box);
  EXPECT_GE(nav.etiqueta.left, nav.flechaIzq.right + 4);
}

TEST_F(PropertyNav, AClickOnAnEnabledArrowSteps) {
  nav = "Track.gpx";
  nav.SetNav(3, 7);
  Paint(box);
  const TPointIG izq = nav.flechaIzq.Centro(), der = nav.flechaDer.Centro(), medio{150, 15};
  EXPECT_EQ(Click(izq), -1);
  EXPECT_EQ(Click(der), 1);
  EXPECT_EQ(Click(medio), 0);
  EXPECT_EQ(Click(izq, der), 0);  // pressed on one arrow, released on the other
  EXPECT_FALSE(nav.botonAbajo);

  nav.SetNav(1, 7);  // first: the left arrow is off
  Paint(box);
  EXPECT_EQ(Click(izq), 0);
  EXPECT_EQ(Click(der), 1);
  nav.SetNav(7, 7);  // last: the right one is
  Paint(box);
  EXPECT_EQ(Click(der), 0);
  EXPECT_EQ(Click(izq), -1);
}

TEST_F(PropertyNav, ASingleElementHasNothingToClick) {
  nav = "Track.gpx";
  nav.SetNav(1, 1);
  Paint(box);
  for (int x = 0; x < 300; x += 5) ASSERT_EQ(Click({x, 15}), 0) << x;
  nav.Clear();
  EXPECT_EQ(nav.BuscaZonaXY({15, 15}), TPropertyNavQOR::eZonaFuera);
}

// The hover follows the pointer, but not while the button is held.
TEST_F(PropertyNav, HoverFollowsThePointerOnlyWithTheButtonUp) {
  nav = "Track.gpx";
  nav.SetNav(3, 7);
  Paint(box);
  EXPECT_TRUE(nav.MouseMove(nav.flechaIzq.Centro()));
  EXPECT_EQ(nav.zonaEncima, TPropertyNavQOR::eZonaIzquierda);
  EXPECT_FALSE(nav.MouseMove(nav.flechaIzq.Centro()));
  nav.MouseDown({150, 15});
  EXPECT_FALSE(nav.MouseMove(nav.flechaDer.Centro()));
  EXPECT_TRUE(nav.MouseLeave());
  EXPECT_EQ(nav.zonaEncima, 0);
  EXPECT_FALSE(nav.botonAbajo);
}

}  // namespace

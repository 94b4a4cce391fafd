#pragma once
// A toolbar set painted on a paint box, as its owner frame paints it: the
// tests read the back buffer the widget shows.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

// Before Qt: Qt's foreach macro would rewrite the containers' foreach.
#include "foundation/bitmaps/dib.h"
#include "foundation/drawing/idcpaintbox.h"
#include "platform/gdi/gdi.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/controls_qt.h"
#include "ui/gadgets/skin/skin.h"
#include "ui/toolbars/toolbarsvorna.h"

#include <QApplication>
#include <QWidget>

#include "tests/qt_app.h"
#include "tests/ui/paintbox_pixels.h"

namespace toolbar_test {

// 0xRRGGBB, as the back buffer holds a colour.
inline uint32_t Rgb(TColorIG c) { return uint32_t(c.Red()) << 16 | uint32_t(c.Green()) << 8 | uint32_t(c.Blue()); }

// A square icon of one colour, opaque.
inline void Solid(TDibIG& dib, int size, TColorIG c) {
  ASSERT_TRUE(dib.Crea(size, size, 32));
  dib.bgr = true;  // bytes B, G, R as GDI reads them
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) dib.SetPixel(x, y, c, 255);
}

class ToolBarFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    IDC::SetDefaultScreenScale(1.0f);
    // Colours of our own, so each look is told apart by its pixels.
    TSkinVornalis& k = SkinVornalis;
    k.colorToolBar_OverBk = TColorIG(200, 220, 240);
    k.colorToolBar_OverBorder = TColorIG(10, 20, 30);
    k.colorToolBar_DownBk = TColorIG(40, 50, 60);
    k.colorToolBar_DownBorder = TColorIG(1, 2, 3);
    k.colorToolBar_ActvBk = TColorIG(180, 170, 160);
    k.colorToolBar_ActvBorder = TColorIG(90, 80, 70);
    k.colorToolBar_ActvOverBk = TColorIG(150, 140, 130);
    k.colorToolBar_ActvOverBorder = TColorIG(60, 50, 40);
    set.SetColors(kBackground, TColorIG(0u));
    Solid(icon, 24, kIcon);
    form.SetBounds(0, 0, 400, 200);
    box.SetBounds(0, 0, 300, 100);
    box.OnPaint = [this](TPaintBox* sender) {
      ++paints;
      IDCPaintBox dc(sender, 1);
      dc.screenScale = 1.0f;
      set.Pinta(dc);
    };
  }

  void Resize(int w, int h) { box.SetBounds(0, 0, w, h); }
  // Paints now, as the widget's next paint would.
  void Paint() { (void)platform::vcl::Widget(box)->grab(); }

  uint32_t Pixel(int x, int y) const { return vornalis_test::PixelOf(box, x, y); }

  TToolButtonQOR* Icon(TToolBarQOR& bar, const char* key) {
    return bar.AddControl("", &icon, key, false, TColorIG(TColorIG::kNull), false);
  }

  static constexpr TColorIG kBackground{250, 250, 250};
  static constexpr TColorIG kIcon{0, 128, 0};

  QApplication& app = vornalis_test::WidgetApp();  // before any widget
  TWinControl form;
  TPaintBox box{&form};
  TToolBarsVorna set;
  TDibIG icon;
  int paints = 0;
};

}  // namespace toolbar_test

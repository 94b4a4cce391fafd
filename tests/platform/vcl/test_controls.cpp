// The class-library controls: a paint box painting through its drawing
// context into its back buffer, which the widget shows as it is, and the
// scroll bar fitted after a paint.
#include <gtest/gtest.h>

#include <stdexcept>

// Before Qt: Qt's foreach macro would rewrite the containers' foreach.
#include "foundation/drawing/idcopengl.h"
#include "foundation/drawing/idcpaintbox.h"
#include "foundation/drawing/imagenig.h"
#include "platform/gdi/gdi.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/controls_qt.h"

#include <QImage>
#include <QWidget>

#include "tests/qt_app.h"

namespace gdi = platform::gdi;

namespace {

uint32_t Pattern(int x, int y) { return 0x00300000u + uint32_t(y) * 256u + uint32_t(x); }

// Window surfaces and the copy of the double buffer to them come from the
// GDI layer and the blitting of the drawing context.
bool WindowsDrawn() {
  HWND w = gdi::CreateWindowSurface(2, 2);
  if (!w) return false;
  HDC dc = gdi::GetDC(w);
  bool ok = dc != nullptr;
  if (dc) gdi::ReleaseDC(w, dc);
  gdi::DestroyWindowSurface(w);
  if (!ok) return false;
  TImagenIG from, to;
  if (!from.CreaCompatibleSiCambia(2, -2, 32) || !to.CreaCompatibleSiCambia(2, -2, 32)) return false;
  IDC probe;
  probe.Set_hDC(to.RetornaHDC());
  ok = probe.Repon_Imagen(from, TRectIG(0, 0, 2, 2), 0, 0);
  probe.Set_hDC(nullptr);
  return ok;
}

// The low 24 bits of the back buffer's pixel (x, y).
uint32_t BufferPixel(HWND window, int x, int y) {
  gdi::BitmapDescription d;
  if (!gdi::GetObject(gdi::WindowBackBuffer(window), d) || !d.bits) return 0xFFFFFFFFu;
  const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(d.bits) + int64_t(y) * d.width_bytes);
  return row[x] & 0xFFFFFFu;
}

class PaintBox : public ::testing::Test {
 protected:
  void SetUp() override {
    form.SetBounds(0, 0, 120, 90);
    box.SetBounds(4, 6, 64, 48);
    box.OnPaint = [this](TPaintBox* sender) {
      ++paints;
      IDCPaintBox dc(sender, 1);
      ASSERT_NE(dc.rasterizer, nullptr);
      const TRectIG rc = dc.rasterizer->GetClientRect();
      for (int y = 0; y < rc.Height(); ++y)
        for (int x = 0; x < rc.Width(); ++x) dc.rasterizer->SetPixel(TPointIG(x, y), Pattern(x, y));
    };
  }

  // The widget as the screen shows it against the pattern and the buffer.
  void ExpectShown(int w, int h) {
    const QImage shot = platform::vcl::Widget(box)->grab().toImage();
    ASSERT_EQ(shot.width(), w);
    ASSERT_EQ(shot.height(), h);
    HWND window = platform::vcl::WindowSurface(box);
    ASSERT_NE(window, nullptr);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const uint32_t shown = shot.pixel(x, y) & 0xFFFFFFu;
        ASSERT_EQ(shown, BufferPixel(window, x, y)) << x << "," << y;
        ASSERT_EQ(shown, Pattern(x, y)) << x << "," << y;
      }
  }

  QApplication& app = vornalis_test::WidgetApp();  // before any widget
  TWinControl form;
  TPaintBox box{&form};
  int paints = 0;
};

}  // namespace

TEST_F(PaintBox, ShowsExactlyTheBackBuffer) {
  if (!WindowsDrawn()) GTEST_SKIP() << "window surfaces, BitBlt or Repon_Imagen are not built yet";
  form.SetVisible(true);
  ExpectShown(64, 48);
  EXPECT_GE(paints, 1);
  EXPECT_TRUE(box.ControlStyle().Contains(csOpaque));
  EXPECT_TRUE(platform::vcl::Widget(box)->testAttribute(Qt::WA_OpaquePaintEvent));

  // A new size gives a new buffer, and the canvas follows it.
  box.SetBounds(4, 6, 70, 50);
  ExpectShown(70, 50);
}

TEST_F(PaintBox, RepaintRequestedThroughTheContextComesLater) {
  if (!WindowsDrawn()) GTEST_SKIP() << "window surfaces, BitBlt or Repon_Imagen are not built yet";
  form.SetVisible(true);
  QCoreApplication::processEvents();
  const int before = paints;
  {
    IDCPaintBox dc(&box, 0);
    dc.forceNewRepaint(0);
    EXPECT_EQ(paints, before) << "not from within the context";
  }
  QCoreApplication::processEvents();
  EXPECT_GT(paints, before);
}

TEST_F(PaintBox, OpenGLDrawsOnTheParentWindow) {
  if (!WindowsDrawn()) GTEST_SKIP() << "window surfaces, BitBlt or Repon_Imagen are not built yet";
  IDCPaintBox dc(&box, 2);
  EXPECT_TRUE(form.HandleAllocated());
  EXPECT_EQ(dc.openGLWindow, form.Handle());
  EXPECT_EQ(dc.paintMode, 3);
  EXPECT_TRUE(dc.active3D);
  ASSERT_NE(dc.idc_opengl, nullptr);
  EXPECT_EQ(dc.idc_opengl->Get_hWnd(), form.Handle());
}

TEST(ControlCanvas, NoWindowNoDeviceContext) {
  vornalis_test::WidgetApp();
  TPaintBox box(nullptr);
  box.SetBounds(0, 0, 0, 0);
  EXPECT_THROW(box.Canvas()->Handle(), std::runtime_error);
  EXPECT_EQ(platform::vcl::WindowSurface(box), nullptr);
}

TEST(ScrollBar, PositionsStayInsideTheRange) {
  vornalis_test::WidgetApp();
  TWinControl form;
  TScrollBar bar(&form, sbVertical);
  int changes = 0;
  bar.OnChange = [&](TScrollBar*) { ++changes; };
  EXPECT_EQ(bar.Kind(), sbVertical);
  EXPECT_EQ(bar.Min(), 0);
  EXPECT_EQ(bar.Max(), 100);
  EXPECT_EQ(bar.PageSize(), 0);
  bar.SetPosition(100);
  EXPECT_EQ(bar.Position(), 100) << "no page: the last position is Max";
  EXPECT_EQ(changes, 1);
  bar.SetPageSize(10);
  EXPECT_EQ(bar.Position(), 91) << "a page of 10 leaves Max - 9";
  EXPECT_EQ(changes, 2);
  bar.SetPosition(-5);
  EXPECT_EQ(bar.Position(), 0);
  bar.SetMax(5);
  EXPECT_EQ(bar.Max(), 5);
  bar.SetPosition(3);
  EXPECT_EQ(bar.Position(), 0) << "a page wider than the range leaves one position";
}

TEST_F(PaintBox, ScrollBarFittedAfterAPaint) {
  if (!WindowsDrawn()) GTEST_SKIP() << "window surfaces, BitBlt or Repon_Imagen are not built yet";
  box.SetBounds(0, 0, 50, 100);
  struct Case {
    int content, position;
    bool useEnabled, hide;
    int positionAfter;
    bool visible, enabled;
    int page, max, barPosition;
  };
  const Case cases[] = {
      {250, 30, false, false, 30, true, true, 100, 250, 30},
      {250, 500, false, false, 500, true, true, 100, 250, 151},
      {250, 30, false, true, 30, false, true, 100, 250, 30},
      {80, 30, false, false, 0, false, true, 0, 100, 0},
      {80, 30, true, false, 0, true, false, 0, 100, 0},
      {250, 30, true, true, 30, true, true, 100, 250, 30},
  };
  for (const Case& c : cases) {
    TScrollBar bar(&form, sbVertical);
    int position = c.position;
    {
      IDCPaintBox dc(&box, 0);
      dc.ActuScrollPostPaint(&bar, c.content, position, c.useEnabled, c.hide);
    }
    SCOPED_TRACE(testing::Message() << "content " << c.content << " position " << c.position);
    EXPECT_EQ(position, c.positionAfter);
    EXPECT_EQ(bar.Visible(), c.visible);
    EXPECT_EQ(bar.Enabled(), c.enabled);
    EXPECT_EQ(bar.PageSize(), c.page);
    EXPECT_EQ(bar.Max(), c.max);
    EXPECT_EQ(bar.Position(), c.barPosition);
  }
}

// Layered windows and touch input over Qt: the constant opacity of a
// window, a top-level window shown from a picture with per-pixel alpha, a
// window asking for touch events, and the points of a touch event read
// through a handle that is checked before use.
#include <gtest/gtest.h>

#include <QPointingDevice>
#include <QTouchEvent>
#include <QWidget>

#include "platform/gdi/gdi.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/controls_qt.h"
#include "platform/vcl/layered.h"
#include "platform/vcl/touch.h"
#include "platform/vcl/touch_qt.h"
#include "tests/qt_app.h"

namespace gdi = platform::gdi;
namespace vcl = platform::vcl;

namespace {

// The application comes before the fixture's widgets.
struct WithApp {
  WithApp() { vornalis_test::WidgetApp(); }
};

class LayeredTouch : public ::testing::Test {
 protected:
  void SetUp() override {
    form.SetBounds(0, 0, 40, 30);
    window = form.Handle();
    ASSERT_NE(window, nullptr);
  }
  WithApp app;
  TWinControl form;
  HWND window = nullptr;
};

TEST_F(LayeredTouch, ConstantAlphaSetsTheOpacityOfTheTopLevelWindow) {
  vcl::SetLayeredWindowAttributesProc set = nullptr;
  vcl::UpdateLayeredWindowProc update = nullptr;
  ASSERT_TRUE(vcl::LoadLayeredWindowFunctions(set, update));
  ASSERT_NE(update, nullptr);
  QWidget* top = vcl::Widget(form);

  EXPECT_TRUE(set(window, 0, 178, vcl::LWA_ALPHA));
  EXPECT_NEAR(top->windowOpacity(), 178 / 255.0, 0.01);

  // A child control's window names its top-level window.
  TWinControl child(&form);
  child.SetBounds(0, 0, 10, 10);
  EXPECT_TRUE(set(child.Handle(), 0, 51, vcl::LWA_ALPHA));
  EXPECT_NEAR(top->windowOpacity(), 0.2, 0.01);

  // Refused, nothing changed: a colour key, an unknown window.
  EXPECT_FALSE(set(window, 0x00FF00FF, 255, vcl::LWA_COLORKEY | vcl::LWA_ALPHA));
  EXPECT_NEAR(top->windowOpacity(), 0.2, 0.01);
  HWND stray = gdi::CreateWindowSurface(4, 4);
  EXPECT_FALSE(set(stray, 0, 255, vcl::LWA_ALPHA));
  EXPECT_FALSE(set(nullptr, 0, 255, vcl::LWA_ALPHA));
  gdi::DestroyWindowSurface(stray);
}

TEST_F(LayeredTouch, PerPixelAlphaPictureBecomesTheWindow) {
  // A 32-bit picture of premultiplied pixels: left half half-transparent
  // red, right half fully transparent.
  gdi::BITMAPINFO info;
  info.header.width = 8;
  info.header.height = -6;
  info.header.bit_count = 32;
  void* bits = nullptr;
  HBITMAP picture = gdi::CreateDIBSection(nullptr, &info, gdi::DIB_RGB_COLORS, &bits);
  ASSERT_NE(picture, nullptr);
  auto* px = static_cast<uint32_t*>(bits);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 8; ++x) px[y * 8 + x] = x < 4 ? 0x80800000u : 0u;
  HDC source = gdi::CreateCompatibleDC(nullptr);
  HBITMAP before = gdi::SelectObject(source, picture);

  gdi::GdiPoint to{15, 25}, from{0, 0};
  gdi::GdiSize size{8, 6};
  gdi::BLENDFUNCTION blend;
  blend.AlphaFormat = gdi::AC_SRC_ALPHA;
  EXPECT_TRUE(vcl::UpdateLayeredWindow(window, nullptr, &to, &size, source, &from, 0, &blend, vcl::ULW_ALPHA));
  QWidget* top = vcl::Widget(form);
  EXPECT_EQ(top->size(), QSize(8, 6));
  EXPECT_EQ(top->pos(), QPoint(15, 25));
  EXPECT_TRUE(top->testAttribute(Qt::WA_TranslucentBackground));
  QImage shown = top->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
  ASSERT_EQ(shown.size(), QSize(8, 6));
  EXPECT_EQ(qAlpha(shown.pixel(1, 1)), 0x80);
  EXPECT_EQ(qRed(shown.pixel(1, 1)), 0x80);  // premultiplied, as given
  EXPECT_EQ(qAlpha(shown.pixel(6, 4)), 0);

  // Opaque: the same picture with its alpha ignored.
  EXPECT_TRUE(vcl::UpdateLayeredWindow(window, nullptr, nullptr, &size, source, nullptr, 0, &blend, vcl::ULW_OPAQUE));
  shown = top->grab().toImage();
  EXPECT_EQ(qAlpha(shown.pixel(6, 4)), 255);
  EXPECT_EQ(top->pos(), QPoint(15, 25));  // no position: not moved

  // Refused: no area, an unknown window.
  gdi::GdiSize none{0, 6};
  EXPECT_FALSE(vcl::UpdateLayeredWindow(window, nullptr, nullptr, &none, source, nullptr, 0, &blend, vcl::ULW_ALPHA));
  EXPECT_FALSE(vcl::UpdateLayeredWindow(nullptr, nullptr, nullptr, &size, source, nullptr, 0, &blend, vcl::ULW_ALPHA));

  gdi::SelectObject(source, before);
  gdi::DeleteDC(source);
  gdi::DeleteObject(picture);
}

TEST_F(LayeredTouch, NoTouchScreenHeadless) {
  EXPECT_FALSE(vcl::TouchScreenPresent());
  vcl::RegisterTouchWindowProc reg = nullptr;
  vcl::GetTouchInputInfoProc get = nullptr;
  vcl::CloseTouchInputHandleProc close = nullptr;
  EXPECT_FALSE(vcl::LoadTouchFunctions(reg, get, close));
  EXPECT_EQ(reg, nullptr);
}

TEST_F(LayeredTouch, RegisteredWindowAcceptsTouchEvents) {
  QWidget* w = vcl::Widget(form);
  EXPECT_FALSE(w->testAttribute(Qt::WA_AcceptTouchEvents));
  EXPECT_TRUE(vcl::RegisterTouchWindow(window, 0));
  EXPECT_TRUE(w->testAttribute(Qt::WA_AcceptTouchEvents));
  EXPECT_FALSE(vcl::RegisterTouchWindow(nullptr, 0));
}

TEST_F(LayeredTouch, TouchPointsThroughAHandle) {
  QPointingDevice device("test touch", 1, QInputDevice::DeviceType::TouchScreen,
                         QPointingDevice::PointerType::Finger, QInputDevice::Capability::Position, 10, 0);
  const QList<QEventPoint> points = {
      QEventPoint(3, QEventPoint::Pressed, QPointF(1, 2), QPointF(101.25, 202.5)),
      QEventPoint(4, QEventPoint::Updated, QPointF(1, 2), QPointF(7, 8)),
      QEventPoint(5, QEventPoint::Stationary, QPointF(1, 2), QPointF(9, 10)),
      QEventPoint(6, QEventPoint::Released, QPointF(1, 2), QPointF(-3.5, 0)),
  };
  QTouchEvent event(QEvent::TouchUpdate, &device, Qt::NoModifier, points);
  unsigned count = 0;
  vcl::HTOUCHINPUT input = vcl::OpenTouchInput(event, count);
  ASSERT_EQ(count, 4u);

  vcl::TOUCHINPUT read[5];
  ASSERT_TRUE(vcl::GetTouchInputInfo(input, 5, read, int(sizeof(vcl::TOUCHINPUT))));
  const struct {
    int32_t x, y;
    uint32_t id, flags;
  } expected[] = {{10125, 20250, 3, vcl::TOUCHEVENTF_DOWN},
                  {700, 800, 4, vcl::TOUCHEVENTF_MOVE},
                  {900, 1000, 5, vcl::TOUCHEVENTF_MOVE},
                  {-350, 0, 6, vcl::TOUCHEVENTF_UP}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(read[i].x, expected[i].x) << i;
    EXPECT_EQ(read[i].y, expected[i].y) << i;
    EXPECT_EQ(read[i].dwID, expected[i].id) << i;
    EXPECT_EQ(read[i].dwFlags, expected[i].flags) << i;
  }
  // Fewer asked: only those written.
  vcl::TOUCHINPUT one[2];
  one[1].dwID = 99;
  ASSERT_TRUE(vcl::GetTouchInputInfo(input, 1, one, int(sizeof(vcl::TOUCHINPUT))));
  EXPECT_EQ(one[0].dwID, 3u);
  EXPECT_EQ(one[1].dwID, 99u);
  // A wrong record size or no array is refused.
  EXPECT_FALSE(vcl::GetTouchInputInfo(input, 1, one, 8));
  EXPECT_FALSE(vcl::GetTouchInputInfo(input, 1, nullptr, int(sizeof(vcl::TOUCHINPUT))));

  EXPECT_TRUE(vcl::CloseTouchInputHandle(input));
  // Closed: refused, not read.
  EXPECT_FALSE(vcl::GetTouchInputInfo(input, 1, one, int(sizeof(vcl::TOUCHINPUT))));
  EXPECT_FALSE(vcl::CloseTouchInputHandle(input));
  EXPECT_FALSE(vcl::CloseTouchInputHandle(nullptr));
}

}  // namespace

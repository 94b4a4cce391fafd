// The pointer state the zoom controller samples between events: Qt's by
// default, a test's own once installed.
#include <gtest/gtest.h>

#include <QCursor>

#include "platform/vcl/asyncinput.h"
#include "tests/qt_app.h"

namespace {

using namespace platform::vcl;

struct Fijo : TAsyncInput {
  void CursorPos(int& x, int& y) const override { x = 5, y = 6; }
  bool KeyDown(int vk) const override { return vk == VK_MBUTTON; }
};

TEST(ZoomScrollsInput, DefaultReadsQtAndAnInstalledProviderWins) {
  vornalis_test::GuiApp();
  QCursor::setPos(37, 21);
  const QPoint qt = QCursor::pos();
  int x = -1, y = -1;
  AsyncInput().CursorPos(x, y);
  EXPECT_EQ(x, qt.x());
  EXPECT_EQ(y, qt.y());
  // No input event has come: every button and modifier is up.
  for (int vk : {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON, VK_SHIFT, VK_CONTROL, VK_MENU, 0x41})
    EXPECT_FALSE(AsyncInput().KeyDown(vk)) << vk;

  Fijo fijo;
  SetAsyncInput(&fijo);
  AsyncInput().CursorPos(x, y);
  EXPECT_EQ(x, 5);
  EXPECT_TRUE(AsyncInput().KeyDown(VK_MBUTTON));
  SetAsyncInput(nullptr);
  EXPECT_FALSE(AsyncInput().KeyDown(VK_MBUTTON));
  AsyncInput().CursorPos(x, y);
  EXPECT_EQ(x, qt.x());
}

}  // namespace

#include "platform/vcl/asyncinput.h"

#include <QCursor>
#include <QGuiApplication>

namespace platform::vcl {

namespace {

class TAsyncInputQt : public TAsyncInput {
 public:
  void CursorPos(int& x, int& y) const override {
    x = y = 0;
    if (!QGuiApplication::instance()) return;
    const QPoint p = QCursor::pos();
    x = p.x();
    y = p.y();
  }
  bool KeyDown(int vk) const override {
    if (!QGuiApplication::instance()) return false;
    switch (vk) {
      case VK_LBUTTON: return QGuiApplication::mouseButtons().testFlag(Qt::LeftButton);
      case VK_RBUTTON: return QGuiApplication::mouseButtons().testFlag(Qt::RightButton);
      case VK_MBUTTON: return QGuiApplication::mouseButtons().testFlag(Qt::MiddleButton);
      case VK_SHIFT: return QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier);
      case VK_CONTROL: return QGuiApplication::keyboardModifiers().testFlag(Qt::ControlModifier);
      case VK_MENU: return QGuiApplication::keyboardModifiers().testFlag(Qt::AltModifier);
      default: return false;
    }
  }
};

const TAsyncInputQt g_default;
const TAsyncInput* g_input = &g_default;

}  // namespace

void SetAsyncInput(const TAsyncInput* input) { g_input = input ? input : &g_default; }

const TAsyncInput& AsyncInput() { return *g_input; }

}  // namespace platform::vcl

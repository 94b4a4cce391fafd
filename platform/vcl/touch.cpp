#include "platform/vcl/touch.h"

#include <QGuiApplication>
#include <QInputDevice>
#include <QTouchEvent>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <set>
#include <vector>

#include "platform/vcl/controls_qt.h"
#include "platform/vcl/touch_qt.h"

namespace platform::vcl {

struct TouchInput {
  std::vector<TOUCHINPUT> points;
};

namespace {

// Handles are checked against the open ones before use: a closed or made-up
// handle is refused, never read.
std::mutex g_lock;
std::set<TouchInput*>& OpenInputs() {
  static auto* open = new std::set<TouchInput*>;
  return *open;
}

int32_t Hundredths(qreal v) {
  return int32_t(std::clamp<double>(std::lround(v * 100.0), INT32_MIN, INT32_MAX));
}

}  // namespace

bool TouchScreenPresent() {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return false;
  for (const QInputDevice* d : QInputDevice::devices())
    if (d->type() == QInputDevice::DeviceType::TouchScreen) return true;
  return false;
}

bool RegisterTouchWindow(HWND window, unsigned) {
  QWidget* w = WidgetOfWindow(window);
  if (!w) return false;
  w->setAttribute(Qt::WA_AcceptTouchEvents);
  return true;
}

HTOUCHINPUT OpenTouchInput(const QTouchEvent& event, unsigned& count) {
  auto* input = new TouchInput;
  for (const QEventPoint& p : event.points()) {
    TOUCHINPUT t;
    t.x = Hundredths(p.globalPosition().x());
    t.y = Hundredths(p.globalPosition().y());
    t.dwID = uint32_t(p.id());
    switch (p.state()) {
      case QEventPoint::Pressed: t.dwFlags = TOUCHEVENTF_DOWN; break;
      case QEventPoint::Released: t.dwFlags = TOUCHEVENTF_UP; break;
      default: t.dwFlags = TOUCHEVENTF_MOVE; break;
    }
    input->points.push_back(t);
  }
  count = unsigned(input->points.size());
  std::lock_guard<std::mutex> hold(g_lock);
  OpenInputs().insert(input);
  return input;
}

bool GetTouchInputInfo(HTOUCHINPUT input, unsigned count, TOUCHINPUT* points, int size) {
  if (!points || size != int(sizeof(TOUCHINPUT))) return false;
  std::lock_guard<std::mutex> hold(g_lock);
  if (!OpenInputs().count(input)) return false;
  const size_t n = std::min<size_t>(count, input->points.size());
  std::copy_n(input->points.begin(), n, points);
  return true;
}

bool CloseTouchInputHandle(HTOUCHINPUT input) {
  std::lock_guard<std::mutex> hold(g_lock);
  if (!OpenInputs().erase(input)) return false;
  delete input;
  return true;
}

bool LoadTouchFunctions(RegisterTouchWindowProc& reg, GetTouchInputInfoProc& get, CloseTouchInputHandleProc& close) {
  if (!TouchScreenPresent()) return false;
  reg = &RegisterTouchWindow;
  get = &GetTouchInputInfo;
  close = &CloseTouchInputHandle;
  return true;
}

}  // namespace platform::vcl

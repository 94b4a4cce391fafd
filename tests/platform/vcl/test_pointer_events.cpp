// Pointer events sent to the widget of a paint box reach its handlers with
// client positions, the class library's buttons and shift state, and the
// wheel in Windows units.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/vcl/controls.h"
#include "platform/vcl/controls_qt.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

#include "tests/qt_app.h"

namespace {

std::string Shift(TShiftState s) {
  std::string out;
  const std::pair<TShiftStateFlag, char> names[] = {{ssShift, 'S'}, {ssAlt, 'A'}, {ssCtrl, 'C'}, {ssLeft, 'L'},
                                                    {ssRight, 'R'}, {ssMiddle, 'M'}, {ssDouble, 'D'}};
  for (auto [f, c] : names)
    if (s.Contains(f)) out += c;
  return out;
}

class PointerEvents : public ::testing::Test {
 protected:
  void SetUp() override {
    form.SetBounds(0, 0, 200, 100);
    box.SetBounds(10, 20, 100, 50);
    box.OnMouseDown = [this](TControl* c, TMouseButton b, TShiftState s, int x, int y) {
      Log(c, "down", b, s, x, y);
    };
    box.OnMouseUp = [this](TControl* c, TMouseButton b, TShiftState s, int x, int y) { Log(c, "up", b, s, x, y); };
    box.OnMouseMove = [this](TControl* c, TShiftState s, int x, int y) { Log(c, "move", -1, s, x, y); };
    box.OnMouseLeave = [this](TControl* c) { Log(c, "leave", -1, TShiftState(), 0, 0); };
  }

  void Log(TControl* sender, const char* what, int button, TShiftState s, int x, int y) {
    EXPECT_EQ(sender, &box);
    events.push_back(std::string(what) + " " + std::to_string(button) + " " + Shift(s) + " " + std::to_string(x) +
                     "," + std::to_string(y));
  }

  void Send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held,
            Qt::KeyboardModifiers keys = Qt::NoModifier) {
    QWidget* w = platform::vcl::Widget(box);
    QMouseEvent e(type, QPointF(at), QPointF(w->mapToGlobal(at)), button, held, keys);
    QApplication::sendEvent(w, &e);
  }

  QApplication& app = vornalis_test::WidgetApp();  // before any widget
  TWinControl form;
  TPaintBox box{&form};
  std::vector<std::string> events;
};

TEST_F(PointerEvents, PressMoveReleaseCarryButtonAndShiftState) {
  Send(QEvent::MouseMove, {5, 6}, Qt::NoButton, Qt::NoButton);
  Send(QEvent::MouseButtonPress, {7, 8}, Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
  Send(QEvent::MouseMove, {9, 10}, Qt::NoButton, Qt::LeftButton, Qt::ControlModifier);
  // The released button is no longer held in the state of its release.
  Send(QEvent::MouseButtonRelease, {11, 12}, Qt::LeftButton, Qt::NoButton, Qt::AltModifier);
  Send(QEvent::MouseButtonPress, {1, 2}, Qt::RightButton, Qt::RightButton | Qt::MiddleButton);
  Send(QEvent::MouseButtonDblClick, {1, 2}, Qt::MiddleButton, Qt::MiddleButton);
  const std::vector<std::string> want = {"move -1  5,6",   "down 0 SL 7,8", "move -1 CL 9,10",
                                         "up 0 A 11,12",   "down 1 RM 1,2", "down 2 MD 1,2"};
  EXPECT_EQ(events, want);
}

TEST_F(PointerEvents, LeaveAndUnreportedButtons) {
  Send(QEvent::MouseButtonPress, {1, 1}, Qt::BackButton, Qt::BackButton);
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(platform::vcl::Widget(box), &leave);
  EXPECT_EQ(events, std::vector<std::string>{"leave -1  0,0"});
}

TEST_F(PointerEvents, WheelInNotchesOfOneHundredTwentyAndHandledStaysWithTheBox) {
  int delta = 0, x = -1, y = -1;
  TShiftState shift;
  bool handle = false;
  box.OnMouseWheel = [&](TControl*, TShiftState s, int d, int px, int py, bool& handled) {
    shift = s;
    delta = d;
    x = px;
    y = py;
    handled = handle;
  };
  QWidget* w = platform::vcl::Widget(box);
  for (bool h : {false, true}) {
    handle = h;
    QWheelEvent e(QPointF(30, 40), QPointF(w->mapToGlobal(QPoint(30, 40))), QPoint(), QPoint(0, -120), Qt::NoButton,
                  Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
    EXPECT_EQ(delta, -120);
    EXPECT_EQ(Shift(shift), "C");
    EXPECT_EQ(x, 30);
    EXPECT_EQ(y, 40);
    // An unhandled wheel is left for the parent.
    EXPECT_EQ(e.isAccepted(), h);
  }
}

}  // namespace

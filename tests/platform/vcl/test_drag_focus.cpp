// Drags between the program's controls, context popups and the keyboard
// focus of windowed controls, driven through their widgets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/vcl/controls.h"
#include "platform/vcl/controls_qt.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QWidget>

#include "tests/qt_app.h"

namespace {

class Drag : public ::testing::Test {
 protected:
  void SetUp() override {
    form.SetBounds(0, 0, 300, 100);
    a.SetBounds(0, 0, 100, 100);
    b.SetBounds(100, 0, 100, 100);
    platform::vcl::Widget(form)->show();
    a.OnMouseDown = [this](TControl* c, TMouseButton, TShiftState, int, int) { c->BeginDrag(false, 5); };
    a.OnMouseMove = [this](TControl*, TShiftState, int x, int y) { Log("move", x, y); };
    a.OnMouseUp = [this](TControl*, TMouseButton, TShiftState, int x, int y) { Log("up", x, y); };
    a.OnEndDrag = [this](TControl*, TControl* target, int x, int y) {
      Log(target == &b ? "end on b" : target ? "end elsewhere" : "end on nothing", x, y);
    };
    b.OnDragOver = [this](TControl* sender, TControl* source, int x, int y, TDragState st, bool& accept) {
      EXPECT_EQ(sender, &b);
      EXPECT_EQ(source, &a);
      Log(st == dsDragEnter ? "enter" : st == dsDragLeave ? "leave" : "over", x, y);
      accept = x < 50;  // the left half of b takes it
    };
    b.OnDragDrop = [this](TControl*, TControl* source, int x, int y) {
      EXPECT_EQ(source, &a);
      Log("drop", x, y);
    };
  }

  void Log(const char* what, int x, int y) {
    events.push_back(std::string(what) + " " + std::to_string(x) + "," + std::to_string(y));
  }

  // Events go to a, as the button held on it grabs the pointer; `at` is in
  // the form's pixels.
  void Send(QEvent::Type type, QPoint at, Qt::MouseButtons held) {
    QWidget* w = platform::vcl::Widget(a);
    const QPoint global = platform::vcl::Widget(form)->mapToGlobal(at);
    QMouseEvent e(type, QPointF(w->mapFromGlobal(global)), QPointF(global),
                  type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
  }

  QApplication& app = vornalis_test::WidgetApp();  // before any widget
  TWinControl form;
  TPaintBox a{&form};
  TPaintBox b{&form};
  std::vector<std::string> events;
};

TEST_F(Drag, DropGoesToTheControlThatTookIt) {
  Send(QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton);
  Send(QEvent::MouseMove, {12, 11}, Qt::LeftButton);  // within the threshold: an ordinary move
  Send(QEvent::MouseMove, {120, 30}, Qt::LeftButton);
  Send(QEvent::MouseMove, {125, 30}, Qt::LeftButton);
  Send(QEvent::MouseButtonRelease, {130, 40}, Qt::NoButton);
  const std::vector<std::string> want = {"move 12,11", "enter 20,30", "over 25,30", "drop 30,40", "end on b 30,40"};
  EXPECT_EQ(events, want);
  EXPECT_FALSE(a.Dragging());
}

TEST_F(Drag, RefusedOrLeftTargetGetsNoDrop) {
  Send(QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton);
  Send(QEvent::MouseMove, {120, 30}, Qt::LeftButton);
  Send(QEvent::MouseMove, {170, 30}, Qt::LeftButton);  // the right half refuses
  Send(QEvent::MouseButtonRelease, {170, 30}, Qt::NoButton);
  Send(QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton);
  Send(QEvent::MouseMove, {120, 30}, Qt::LeftButton);
  Send(QEvent::MouseMove, {250, 30}, Qt::LeftButton);  // off b, onto the bare form
  Send(QEvent::MouseButtonRelease, {250, 30}, Qt::NoButton);
  // The end tells where the pointer was on the control under it.
  const std::vector<std::string> want = {"enter 20,30", "over 70,30", "leave 70,30", "end on nothing 70,30",
                                         "enter 20,30", "leave 150,30", "end on nothing 250,30"};
  EXPECT_EQ(events, want);
}

TEST_F(Drag, ReleaseBeforeTheThresholdIsAnOrdinaryRelease) {
  Send(QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton);
  Send(QEvent::MouseButtonRelease, {11, 10}, Qt::NoButton);
  EXPECT_EQ(events, std::vector<std::string>{"up 11,10"});
  EXPECT_FALSE(a.Dragging());
}

TEST_F(Drag, TargetDeletedDuringTheDragIsForgotten) {
  auto* c = new TPaintBox(&form);
  c->SetBounds(200, 0, 100, 100);
  c->SetVisible(true);
  int asked = 0;
  c->OnDragOver = [&](TControl*, TControl*, int, int, TDragState, bool& accept) {
    asked++;
    accept = true;
  };
  Send(QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton);
  Send(QEvent::MouseMove, {250, 30}, Qt::LeftButton);
  EXPECT_EQ(asked, 1);
  delete c;
  Send(QEvent::MouseButtonRelease, {250, 30}, Qt::NoButton);
  EXPECT_EQ(events, std::vector<std::string>{"end on nothing 0,0"});
}

TEST(ContextPopup, PointerPlaceOrKeyboardAndUnhandledGoesOn) {
  vornalis_test::WidgetApp();
  TWinControl form;
  TPaintBox box(&form);
  box.SetBounds(0, 0, 50, 50);
  std::vector<std::string> got;
  bool handle = true;
  box.OnContextPopup = [&](void* sender, int x, int y, bool& handled) {
    EXPECT_EQ(sender, &box);
    got.push_back(std::to_string(x) + "," + std::to_string(y));
    handled = handle;
  };
  QWidget* w = platform::vcl::Widget(box);
  QContextMenuEvent byMouse(QContextMenuEvent::Mouse, QPoint(7, 9), w->mapToGlobal(QPoint(7, 9)));
  QApplication::sendEvent(w, &byMouse);
  EXPECT_TRUE(byMouse.isAccepted());
  handle = false;
  QContextMenuEvent byKeys(QContextMenuEvent::Keyboard, QPoint(3, 3), w->mapToGlobal(QPoint(3, 3)));
  QApplication::sendEvent(w, &byKeys);
  EXPECT_FALSE(byKeys.isAccepted());
  EXPECT_EQ(got, (std::vector<std::string>{"7,9", "-1,-1"}));
}

TEST(Focus, EnterAndExitFollowTheKeyboard) {
  QApplication& app = vornalis_test::WidgetApp();
  TWinControl form;
  TWinControl one(&form), two(&form);
  form.SetBounds(0, 0, 100, 100);
  one.SetBounds(0, 0, 50, 50);
  two.SetBounds(50, 0, 50, 50);
  std::vector<std::string> got;
  one.OnEnter = [&](TControl*) { got.push_back("enter one"); };
  one.OnExit = [&](TControl*) { got.push_back("exit one"); };
  two.OnEnter = [&](TControl*) { got.push_back("enter two"); };
  QWidget* top = platform::vcl::Widget(form);
  top->show();
  top->activateWindow();
  app.processEvents();
  if (!top->isActiveWindow()) GTEST_SKIP() << "this platform gives no window the keyboard";
  one.SetFocus();
  EXPECT_TRUE(one.Focused());
  two.SetFocus();
  EXPECT_EQ(got, (std::vector<std::string>{"enter one", "exit one", "enter two"}));
  two.SetVisible(false);
  one.SetFocus();
  got.clear();
  two.SetFocus();  // hidden: cannot take it
  EXPECT_TRUE(one.Focused());
  EXPECT_TRUE(got.empty());
}

}  // namespace

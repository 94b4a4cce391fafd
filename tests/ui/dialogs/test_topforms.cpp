// The stack of forms above the main window: order, popping from anywhere,
// and which window becomes the owner of one opened now.
#include <gtest/gtest.h>

#include <QDialog>
#include <QWidget>

#include "tests/qt_app.h"
#include "ui/dialogs/topforms.h"

namespace {

class TopFormsTest : public ::testing::Test {
 protected:
  void SetUp() override { vornalis_test::WidgetApp(); }
  QWidget a, b, c;
  TTopForms stack;
};

TEST_F(TopFormsTest, PopFromTheMiddleKeepsTheOrderAndAnAbsentFormChangesNothing) {
  EXPECT_EQ(stack.GetTop(), nullptr);
  stack.Push(&a);
  stack.Push(&b);
  stack.Push(&c);
  EXPECT_FALSE(stack.Pop(nullptr));
  QWidget other;
  EXPECT_FALSE(stack.Pop(&other));
  EXPECT_EQ(stack.Numero(), 3);

  EXPECT_TRUE(stack.Pop(&b));
  EXPECT_EQ(stack.GetTop(), &c);
  EXPECT_TRUE(stack.Pop(&c));
  EXPECT_EQ(stack.GetTop(), &a);
  EXPECT_TRUE(stack.Pop(&a));
  EXPECT_EQ(stack.GetTop(), nullptr);
}

TEST_F(TopFormsTest, AFormPushedTwiceStaysAfterOnePop) {
  stack.Push(&a);
  stack.Push(&b);
  stack.Push(&a);
  EXPECT_TRUE(stack.Pop(&a));
  EXPECT_EQ(stack.Numero(), 2);
  // The first entry went: the later push of the same form is now the top.
  EXPECT_EQ(stack.GetTop(), &a);
}

TEST_F(TopFormsTest, OwnerOfAWindowOpenedNow) {
  // No main window yet: no owner, whatever the flag.
  EXPECT_EQ(stack.GetTopHWND(true), nullptr);
  EXPECT_EQ(stack.GetTopHWND(false), nullptr);

  QWidget main;
  stack.SetMainForm(&main);
  EXPECT_EQ(stack.GetTopHWND(true), &main);

  // An open modal dialog of the application wins over the flag.
  QDialog dialog;
  dialog.setModal(true);
  dialog.show();
  ASSERT_EQ(QApplication::activeModalWidget(), &dialog);
  EXPECT_EQ(stack.GetTopHWND(true), &dialog);
  EXPECT_EQ(stack.GetTopHWND(false), &dialog);
  dialog.hide();

  // A form on the stack is the owner in every case.
  stack.Push(&b);
  EXPECT_EQ(stack.GetTopHWND(true), &b);
  EXPECT_EQ(stack.GetTopHWND(false), &b);
}

TEST_F(TopFormsTest, ScopedGuardKeepsTheFormOnTheGlobalStack) {
  const int before = TopForms.Numero();
  {
    TTopFormsShowModal guard(&a);
    EXPECT_EQ(TopForms.GetTop(), &a);
    TopForms.Hide();
    EXPECT_TRUE(a.isHidden());
  }
  EXPECT_EQ(TopForms.Numero(), before);
}

}  // namespace

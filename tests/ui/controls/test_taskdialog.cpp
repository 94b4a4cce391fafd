// The task dialog and the program's message box, answered by pointer
// clicks: the numbers they return, the layout of the answer buttons, and
// the focus given back after a box.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include "foundation/runtime/language/idiomagps.h"
#include "foundation/system/messagebox.h"
#include "tests/foundation/runtime/language/idioma_gps_file.h"
#include "tests/qt_app.h"
#include "tests/temp_folder.h"
#include "tests/ui/modal_answer.h"
#include "ui/controls/taskdialog.h"

namespace {

using vornalis_test::AnswerNextModal;

class TaskDialogTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    vornalis_test::WidgetApp();
    if (!IdiomaDefGPS.cargado) {
      static TempFolder dir;
      ASSERT_TRUE(idioma_gps_test::Load(dir / "idioma.def"));
    }
  }
};

const char16_t* const kAnswers[] = {u"Whole map", u"Visible part", u"Selected area", nullptr};
const int kResults[] = {101, 102, 103};

TEST_F(TaskDialogTest, ThreeAnswersStackThreePixelsApartAndTheFormGrows) {
  TForm_TaskDialog form;
  const int before = form.height();
  const int central = form.PanelCentral->height();
  form.SetBotones(kAnswers, kResults);
  ASSERT_EQ(form.botones.size(), 3u);
  const QRect t = form.BotTemplate1->geometry();
  EXPECT_EQ(form.botones[0]->y(), t.y());
  for (int i = 1; i < 3; i++) {
    EXPECT_EQ(form.botones[i]->y(), form.botones[i - 1]->geometry().bottom() + 1 + 3);
    EXPECT_EQ(form.botones[i]->height(), t.height());
  }
  const QPushButton* last = form.botones[2];
  EXPECT_EQ(form.height(), before + (last->y() + last->height()) - central + 8);
  EXPECT_GE(form.PanelCentral->height(), last->y() + last->height());
  EXPECT_EQ(form.botones[0]->width(), form.PanelCentral->width() - 12);
}

TEST_F(TaskDialogTest, NoAnswersLeaveTheHeight) {
  TForm_TaskDialog form;
  const int before = form.height();
  const char16_t* const none[] = {nullptr};
  form.SetBotones(none, nullptr);
  EXPECT_EQ(form.height(), before);
}

TEST_F(TaskDialogTest, ReturnsTheNumberOfTheAnswerClickedAnd2WhenClosed) {
  for (int options : {0, 1}) {
    AnswerNextModal("Visible part");
    EXPECT_EQ(Ejecuta_TaskDialog(u"Export which part?", kAnswers, kResults, u"Export", options), 102);
  }
  // The answers are skinned buttons standing in for the designed ones: the
  // click lands on the skinned button.
  vornalis_test::WhenModal([](QWidget* form) {
    ASSERT_NE(form, nullptr);
    QPushButton* b = vornalis_test::ButtonCaptioned(form, "Selected area");
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->isHidden());
    vornalis_test::ClickButton(b);
  });
  EXPECT_EQ(Ejecuta_TaskDialog_Form(u"Export which part?", kAnswers, kResults, u"Export", 1), 103);
  AnswerNextModal("no such answer");  // closes the form
  EXPECT_EQ(Ejecuta_TaskDialog(u"Export which part?", kAnswers, kResults, u"Export", 1), 2);
}

// Buttons of each box type and the Windows code each click answers; the
// captions are the language's (line n of section Windows reads "Windows n").
struct CajaCase {
  int type;
  const char* click;  // caption; null: close the box
  int expected;
};

TEST_F(TaskDialogTest, MessageBoxAnswersTheWindowsCodes) {
  const CajaCase cases[] = {
      {0, "Windows 0", 1},         {0, nullptr, 1},           // OK alone: closing is OK
      {1, "Windows 0", 1},         {1, "Windows 1", 2},       {1, nullptr, 2},
      {4 | 32, "Windows 7", 6},    {4, "Windows 8", 7},       // yes/no with and without icon
      {3, "Windows 8", 7},         {3, nullptr, 2},           {2, "Retry", 4},
      {5 | 0x100, "Cancel", 2}};
  for (const CajaCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " click " << (c.click ? c.click : "close"));
    AnswerNextModal(c.click ? c.click : "close the box");
    EXPECT_EQ(Application_MessageBox_Form("Delete the track?", "Vornalis", c.type), c.expected);
  }
}

TEST_F(TaskDialogTest, AYesNoBoxCannotBeClosedWithoutAnAnswer) {
  vornalis_test::WhenModal([](QWidget* box) {
    ASSERT_NE(box, nullptr);
    box->close();
    // Still up: answer it.
    vornalis_test::AnswerNextModal("Windows 8");
  });
  EXPECT_EQ(Application_MessageBox_Form("Keep going?", "Vornalis", 4), 7);
}

TEST_F(TaskDialogTest, InstalledBoxServesTheProgramAndGivesTheFocusBack) {
  QWidget window;
  auto* edit = new QLineEdit(&window);
  window.show();
  QApplication::setActiveWindow(&window);
  edit->setFocus();
  ASSERT_TRUE(edit->hasFocus());

  Set_Application_MessageBox(&Application_MessageBox_Form);
  AnswerNextModal("Windows 7");
  EXPECT_EQ(Application_MessageBox("Save the changes?", "Vornalis", messagebox::kYesNo), messagebox::kYes);
  Set_Application_MessageBox(nullptr);
  // The window system activates the window again when it gets round to it.
  QApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), edit);
}

}  // namespace

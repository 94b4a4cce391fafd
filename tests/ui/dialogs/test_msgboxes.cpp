// The custom-button and check-box message boxes, answered by clicks: the
// answer codes, where the buttons go, and which answers switch a remembered
// question off.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <memory>

#include "model/config/config.h"
#include "tests/ui/dialogs/dialogs_fixture.h"
#include "tests/ui/modal_answer.h"
#include "ui/dialogs/msgboxes.h"

namespace {

using vornalis_test::AnswerNextModal;
using vornalis_test::ButtonCaptioned;
using vornalis_test::ClickButton;
using vornalis_test::WhenModal;

// Line n of section Windows reads "Windows n": 0 OK, 7 yes, 8 no.
const char* const kOk = "Windows 0";
const char* const kSi = "Windows 7";
const char* const kNo = "Windows 8";

class MsgBoxesTest : public DialogsTest {
 protected:
  void SetUp() override {
    config_ = std::make_unique<TConfig>();
    Config = config_.get();
    // The settings file outlives the program: every question asks again.
    for (const char* id : {"DelWpt", "OverRoute", "MapSaved", "Retry"}) {
      DString key("MessageCheck_");
      key << id;
      Config->WritePrivateProfileString2("Windows", key.c_str(), "1");
    }
  }
  void TearDown() override { Config = nullptr; }

  // "1", "0" or "" (never stored) for a question id.
  static std::string Stored(const char* id) {
    DString v;
    DString key("MessageCheck_");
    key << id;
    if (!Config->GetPrivateProfileString2(v, "Windows", key.c_str())) return "";
    return v.c_str();
  }

  // Ticks (or not) the check box of the next box, then clicks `caption`
  // (null: closes the box). Counts the boxes that came up.
  void AnswerCheck(bool tick, const char* caption) {
    WhenModal([this, tick, caption](QWidget* box) {
      if (!box) return;
      shown_++;
      if (tick) {
        QCheckBox* check = box->findChild<QCheckBox*>();
        ASSERT_NE(check, nullptr);
        QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(4, check->height() / 2));
        EXPECT_TRUE(check->isChecked());
      }
      QPushButton* b = caption ? ButtonCaptioned(box, caption) : nullptr;
      if (b && b->isVisible())
        ClickButton(b);
      else
        box->close();
    });
  }

  std::unique_ptr<TConfig> config_;
  int shown_ = 0;
};

// ---- Custom-button box ----

struct ExCase {
  const char* captions[4];
  const char* click;  // null: close by the title bar
  int modal;
  int result;
};

TEST_F(MsgBoxesTest, CustomButtonBoxReportsTheButtonClicked) {
  const ExCase cases[] = {
      {{"Replace", "Keep both", "Skip", "Stop"}, "Skip", 3, 3},
      {{"Replace", "Keep both", "Skip", "Stop"}, "Stop", 4, 4},
      {{"Replace", "Keep both", nullptr, nullptr}, "Replace", 1, 1},
      {{"Replace", "Keep both", nullptr, nullptr}, "Keep both", 2, 2},
      {{"Replace", "Keep both", "Skip", "Stop"}, nullptr, 2, -1},
  };
  for (const ExCase& c : cases) {
    SCOPED_TRACE(c.click ? c.click : "closed");
    TForm_MessageBoxEx box;
    int result = 99;
    AnswerNextModal(c.click ? c.click : "no such button");
    EXPECT_EQ(box.Ejecuta("The file exists.", "Copy", &result, 1, c.captions[0], c.captions[1], c.captions[2],
                          c.captions[3]),
              c.modal);
    EXPECT_EQ(result, c.result);
  }
}

TEST_F(MsgBoxesTest, ShownButtonsAreTheLeadingRunAlignedRight) {
  TForm_MessageBoxEx box;
  const int w = int(box.Buttons[0]->width() * 1.07 + 1.0);
  const int m = int(box.width() * 0.035);
  int result = 0;

  // Button 3 has a caption but button 2 has none: button 1 alone, last slot.
  box.Init("Text", "Title", &result, 1, "One", nullptr, "Three", nullptr);
  EXPECT_EQ(result, -1);
  EXPECT_FALSE(box.Buttons[0]->isHidden());
  for (int i = 1; i < 4; i++) EXPECT_TRUE(box.Buttons[i]->isHidden()) << i;
  EXPECT_EQ(box.Buttons[0]->x(), m + 3 * w);
  EXPECT_EQ(box.Buttons[0]->text(), "One");

  TForm_MessageBoxEx two;
  two.Init("Text", "Title", &result, 2, "One", "Two", nullptr, "Four");
  EXPECT_EQ(two.Buttons[0]->x(), m + 2 * w);
  EXPECT_EQ(two.Buttons[1]->x(), m + 3 * w);
  EXPECT_TRUE(two.Buttons[3]->isHidden());

  TForm_MessageBoxEx four;
  four.Init("Text", "Title", &result, 1, "1", "2", "3", "4");
  const int designed[4] = {16, 121, 226, 331};
  for (int i = 0; i < 4; i++) EXPECT_EQ(four.Buttons[i]->x(), designed[i]);
}

TEST_F(MsgBoxesTest, EightLinesGrowTheLabelAndFormByThreeFifths) {
  TForm_MessageBoxEx box;
  const int label = box.lbText->height(), form = box.height(), top = box.Buttons[0]->y();
  box.Init("1\n2\n3\n4\n5\n6\n7\n8", "Title", nullptr, 1, "OK", nullptr, nullptr, nullptr);
  const int extra = (label / 5) * 3;
  EXPECT_EQ(box.lbText->height(), label + extra);
  EXPECT_EQ(box.height(), form + extra);
  EXPECT_EQ(box.Buttons[0]->y(), top + extra);

  TForm_MessageBoxEx five;
  five.Init("1\n2\n3\n4\n5", "Title", nullptr, 1, "OK", nullptr, nullptr, nullptr);
  EXPECT_EQ(five.height(), form);
}

// ---- Check-box box ----

struct CheckCase {
  int type;
  const char* click;  // null: closed
  int answer;
};

TEST_F(MsgBoxesTest, CheckBoxBoxAnswersAndHandsTheCheckBack) {
  const CheckCase cases[] = {{4, kSi, 6}, {4, kNo, 7}, {0, kOk, 1}, {4 | 0x20, kSi, 6}, {4, nullptr, 2}};
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(c.click ? c.click : "closed");
    TForm_MessageBox_Check box;
    bool checked = false;
    AnswerCheck(true, c.click);
    EXPECT_EQ(box.Ejecuta("Send the track?", "Send", c.type, checked, false, "Below", true), c.answer);
    EXPECT_TRUE(checked);
  }
}

TEST_F(MsgBoxesTest, CheckBoxBoxPlacesItsButtonsAtTheRight) {
  TForm_MessageBox_Check box;
  bool checked = true;
  WhenModal([&](QWidget* shown) {
    ASSERT_EQ(shown, &box);
    EXPECT_TRUE(box.CheckBox->isChecked());
    // Not the standard check: the caller's text is the check box's.
    EXPECT_EQ(box.CheckBox->text(), "Remember the port");
    EXPECT_TRUE(box.LabelSubCheck->text().isEmpty());
    EXPECT_EQ(box.Bot2->geometry().right() + 1, box.Panel1->width() - 8);
    EXPECT_EQ(box.Bot1->geometry().right() + 1, box.Bot2->x() - 8);
    EXPECT_EQ(box.Bot1->text(), kSi);
    box.CheckBox->setChecked(false);
    ClickButton(box.Bot2);
  });
  EXPECT_EQ(box.Ejecuta("Use COM3?", "Port", 4, checked, true, "Remember the port", false), 7);
  EXPECT_FALSE(checked);
  EXPECT_EQ(box.width(), 520);
}

TEST_F(MsgBoxesTest, TickingWithYesSwitchesTheQuestionOff) {
  TForm_MessageBox_Check box;
  AnswerCheck(true, kSi);
  EXPECT_EQ(box.Ejecuta2("Delete the waypoints?", "Delete", 4, "DelWpt", false, "Only for this kind"), 6);
  EXPECT_EQ(shown_, 1);
  EXPECT_EQ(Stored("DelWpt"), "0");

  // From now on: yes, with nothing shown.
  AnswerCheck(false, kNo);
  EXPECT_EQ(box.Ejecuta2("Delete the waypoints?", "Delete", 4, "DelWpt", false, ""), 6);
  EXPECT_EQ(shown_, 1);
  QApplication::processEvents();  // the queued answer finds no box
  EXPECT_EQ(shown_, 1);
}

TEST_F(MsgBoxesTest, TickingWithNoOrClosingKeepsItAsking) {
  TForm_MessageBox_Check box;
  AnswerCheck(true, kNo);
  EXPECT_EQ(box.Ejecuta2("Overwrite the route?", "Route", 4, "OverRoute", false, ""), 7);
  AnswerCheck(true, nullptr);
  EXPECT_EQ(box.Ejecuta2("Overwrite the route?", "Route", 4, "OverRoute", false, ""), 2);
  EXPECT_NE(Stored("OverRoute"), "0");

  AnswerCheck(false, kSi);
  EXPECT_EQ(box.Ejecuta2("Overwrite the route?", "Route", 4, "OverRoute", false, ""), 6);
  EXPECT_EQ(shown_, 3);
  // Yes without the tick is not remembered either.
  EXPECT_NE(Stored("OverRoute"), "0");
}

TEST_F(MsgBoxesTest, AnOkBoxSwitchedOffAnswersYes) {
  AnswerCheck(true, kOk);
  EXPECT_EQ(Form_MessageBox_Check_Ejecuta2("The map was saved.", "Map", 0, "MapSaved", false, ""), 1);
  EXPECT_EQ(Stored("MapSaved"), "0");
  EXPECT_EQ(Form_MessageBox_Check_Ejecuta2("The map was saved.", "Map", 0, "MapSaved", false, ""), 6);
  // Beyond the types 0 to 4 a switched-off question answers OK.
  Config->WritePrivateProfileString2("Windows", "MessageCheck_Retry", "0");
  TForm_MessageBox_Check box;
  EXPECT_EQ(box.Ejecuta2("Try again?", "Port", 5, "Retry", false, ""), 1);
  EXPECT_EQ(shown_, 1);
}

}  // namespace

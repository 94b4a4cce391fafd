#include <gtest/gtest.h>

#include <string>

#include "foundation/coords/configcoords.h"
#include "ui/mainwindow/msgbox/messageboxgps.h"

namespace {

// Records which box was shown and answers as the user would.
class MessageBoxGPSTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TMessageBoxGPSBoxes boxes;
    boxes.plain = [this](const char* text, const char* caption, int style) {
      shown = "plain";
      lastText = text;
      lastCaption = caption;
      lastStyle = style;
      return button;
    };
    boxes.check = [this](const char* text, const char* caption, int style, bool& t, bool l, const char* k, bool inv) {
      shown = "check";
      lastText = text;
      lastCaption = caption;
      lastStyle = style;
      t = ticked;
      large = l;
      inverted = inv;
      key = k ? k : "";
      return button;
    };
    Set_MessageBoxGPS_Boxes(boxes);
  }
  void TearDown() override { Set_MessageBoxGPS_Boxes({}); }

  int button = 1;
  bool ticked = false;
  std::string shown, lastText, lastCaption, key;
  int lastStyle = 0;
  bool large = false, inverted = false;
};

struct CheckCase {
  int style;
  int check;
  const char* key;
  int button;
  bool ticked;
  int answer;
  bool large;
};

TEST_F(MessageBoxGPSTest, CheckBoxWindowAddsAnswerBits) {
  const CheckCase cases[] = {
      {0x20024, 0, nullptr, 6, false, 6 + 0x2000, false},  // inverted, left unticked
      {0x20024, 0, nullptr, 6, true, 6, false},
      {36, 0, "k", 7, true, 7 + 0x10000, false},  // ordinary, ticked
      {36, 0, "k", 6, false, 6, false},
      {4, 1, nullptr, 6, true, 6 + 0x10000, false},
      {0x40000, 0, "k", 1, false, 1, true},
  };
  for (const CheckCase& c : cases) {
    button = c.button;
    ticked = c.ticked;
    EXPECT_EQ(MessageBoxGGPS("text", "cap", c.style, c.check, c.key), c.answer) << std::hex << c.style;
    EXPECT_EQ(shown, "check");
    EXPECT_EQ(lastStyle, c.style);
    EXPECT_EQ(large, c.large);
    EXPECT_EQ(inverted, (c.style & 0x20000) != 0);
    EXPECT_EQ(key, c.key ? c.key : "");
  }
}

TEST_F(MessageBoxGPSTest, PlainBoxTakesDefaultCaptionAndAnswersButton) {
  button = 7;
  EXPECT_EQ(MessageBoxGGPS_Callback(nullptr, "question", nullptr, 36, 0, nullptr), 7);
  EXPECT_EQ(shown, "plain");
  EXPECT_EQ(lastCaption, Texto_Idioma("VeduzIZU", 1));
  EXPECT_EQ(lastStyle, 36);
}

TEST_F(MessageBoxGPSTest, TextsThatAskForActionsAreOnlyShown) {
  // Neither a download nor an import may start from a message text.
  for (const char* text : {"File VornaPlugIn_ACAD.dll not found", "Import map\nmap=/tmp/a.vmap\r\n",
                           "see map=/tmp/b.vmap"}) {
    shown.clear();
    button = 1;
    EXPECT_EQ(MessageBoxGGPS(text, nullptr, 16, 0, nullptr), 1);
    EXPECT_EQ(shown, "plain");
    EXPECT_EQ(lastText, text);
  }
}

}  // namespace

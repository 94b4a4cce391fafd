#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QListWidget>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/files/disks.h"
#include "foundation/runtime/callbackwarnings.h"
#include "foundation/runtime/report.h"
#include "tests/qt_app.h"
#include "tests/temp_folder.h"
#include "ui/mainwindow/warnings/warnings.h"

namespace {

std::vector<std::vector<std::string>> g_launched;

bool RecordLaunch(const std::vector<std::string>& argv, const std::string&, bool, int&) {
  g_launched.push_back(argv);
  return true;
}

std::vector<int> g_shown;
void RecordDisplay(void*, void*, int code, const char*, int) { g_shown.push_back(code); }

class WarningsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_launched.clear();
    g_shown.clear();
    Set_Shell_Launcher(&RecordLaunch);
    auto& h = GetCallbackWarningsVornalis();
    h.ignoredCodes.Vacia();
    h.breakCodes.Vacia();
  }
  void TearDown() override {
    Set_Shell_Launcher(nullptr);
    auto& h = GetCallbackWarningsVornalis();
    h.ignoredCodes.Vacia();
    h.breakCodes.Vacia();
  }
  void Add(std::initializer_list<std::pair<int, const char*>> lines) {
    for (const auto& l : lines) frame.NewWarining(l.first, l.second);
  }
  std::vector<int> Codes() const {
    std::vector<int> out;
    for (int i = 0; i < frame.ListBoxWarnings->count(); ++i)
      out.push_back(frame.ListBoxWarnings->item(i)->data(Qt::UserRole).toInt());
    return out;
  }
  void Select(int row) { frame.ListBoxWarnings->setCurrentRow(row); }

  bool app_ = (vornalis_test::WidgetApp(), true);
  TFrame_Warnings frame{nullptr, nullptr};
};

TEST_F(WarningsTest, NewLinesAreAppendedAndSelected) {
  Add({{3, "first"}, {4, "second"}});
  EXPECT_EQ(Codes(), (std::vector<int>{3, 4}));
  EXPECT_EQ(frame.ListBoxWarnings->currentRow(), 1);
  EXPECT_EQ(frame.ListBoxWarnings->item(0)->text(), "first");
}

TEST_F(WarningsTest, IgnoringACodeRemovesAllItsLinesAndSilencesIt) {
  Add({{5, "a"}, {7, "b"}, {5, "c"}, {9, "d"}, {5, "e"}});
  Select(2);
  frame.MenuIgnorarClick();
  EXPECT_EQ(Codes(), (std::vector<int>{7, 9}));
  auto& h = GetCallbackWarningsVornalis();
  EXPECT_GE(h.ignoredCodes.Busca_Numero(5), 0);
  // Ignoring it again keeps one entry.
  Add({{5, "again"}});
  frame.MenuIgnorarClick();
  EXPECT_EQ(h.ignoredCodes.Numero(), 1);

  const TWarningDisplayFn before = h.displayFn;
  void* data = h.displayData;
  void* data2 = h.displayData2;
  h.SetDisplay(&RecordDisplay, nullptr, nullptr);
  Warning_Vornalis(5, "silenced", 0);
  Warning_Vornalis(7, "shown", 0);
  h.SetDisplay(before, data, data2);
  EXPECT_EQ(g_shown, std::vector<int>{7});
}

TEST_F(WarningsTest, ActionsWithoutSelectionDoNothing) {
  Add({{1, "x"}});
  frame.ListBoxWarnings->setCurrentRow(-1);
  frame.MenuQuitarClick();
  frame.MenuIgnorarClick();
  frame.MenuDebugNextTimeClick();
  EXPECT_EQ(Codes(), std::vector<int>{1});
  EXPECT_EQ(GetCallbackWarningsVornalis().ignoredCodes.Numero(), 0);
  EXPECT_EQ(GetCallbackWarningsVornalis().breakCodes.Numero(), 0);
  Select(0);
  frame.MenuQuitarClick();
  EXPECT_TRUE(Codes().empty());
}

TEST_F(WarningsTest, BreakpointNextTimeTogglesAndTheMenuCheckFollows) {
  Add({{12, "x"}, {13, "y"}});
  Select(0);
  frame.MenuDebugNextTimeClick();
  frame.ListBoxWarningsContextPopup();
  EXPECT_TRUE(frame.MenuDebugNextTime->isChecked());
  Select(1);
  frame.ListBoxWarningsContextPopup();
  EXPECT_FALSE(frame.MenuDebugNextTime->isChecked());
  Select(0);
  frame.MenuDebugNextTimeClick();
  frame.ListBoxWarningsContextPopup();
  EXPECT_FALSE(frame.MenuDebugNextTime->isChecked());
  EXPECT_EQ(GetCallbackWarningsVornalis().breakCodes.Numero(), 0);
}

TEST_F(WarningsTest, CopyPutsOneLineOrAllLinesOnTheClipboard) {
  QClipboard* clip = QGuiApplication::clipboard();
  clip->setText("old");
  frame.MenuCopyAllClick();
  EXPECT_EQ(clip->text(), "");
  Add({{1, "one"}, {2, "two"}});
  frame.MenuCopyAllClick();
  EXPECT_EQ(clip->text(), "one\r\ntwo\r\n");
  Select(0);
  frame.MenuCopyClick();
  EXPECT_EQ(clip->text(), "one");
}

TEST(WarningsPath, DrivePathIsTakenFromTheDriveLetterToTheEnd) {
  struct Case {
    const char* line;
    bool found;
    const char* path;
  } const cases[] = {
      {"Cannot read C:\\maps\\x", true, "C:\\maps\\x"},
      {"See http://example.org/a", false, ""},
      {":\\starts with colon", false, ""},
      {"no colon at all", false, ""},
      {"Time 10:30 then D:\\x", false, ""},  // the first colon decides
      {"ends with colon C:", false, ""},
  };
  for (const Case& c : cases) {
    DString path;
    EXPECT_EQ(TFrame_Warnings::Ruta_En_Linea(c.line, path), c.found) << c.line;
    if (c.found) {
      EXPECT_STREQ(path.c_str(), c.path) << c.line;
    }
  }
}

// The folder reaches xdg-open as one argument, only when it is there;
// nothing passes through a shell.
TEST_F(WarningsTest, ExploreOpensOnlyAnExistingFolderAsOneArgument) {
  TempFolder dir;
  const std::string odd = dir / "a b;$(touch pwned)";
  std::filesystem::create_directories(odd);
  auto drive = [](std::string p) {
    for (char& c : p)
      if (c == '/') c = '\\';
    return "C:" + p;
  };
  struct Case {
    std::string line;
    std::string opened;  // empty: nothing launched
  } const cases[] = {
      {"Error reading " + drive(dir.path()), dir.path()},
      {"Error reading " + drive(odd) + "\\", odd},
      {"Error reading " + drive(dir / "missing"), ""},
      {"Download http://example.org/x", ""},
      {"Error reading " + drive(dir.path()) + "; rm -rf ~", ""},
  };
  for (const Case& c : cases) {
    g_launched.clear();
    frame.ListBoxWarnings->clear();
    Add({{1, c.line.c_str()}});
    frame.MenuExploreToClick();
    if (c.opened.empty()) {
      EXPECT_TRUE(g_launched.empty()) << c.line;
    } else {
      ASSERT_EQ(g_launched.size(), 1u) << c.line;
      EXPECT_EQ(g_launched[0], (std::vector<std::string>{"xdg-open", c.opened})) << c.line;
    }
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
}

TEST(WarningsFrameController, DescribesItselfToTheFrameManager) {
  vornalis_test::WidgetApp();
  TCFrame_Warnings c(nullptr, nullptr);
  DString title;
  c.GetTitle(title);
  EXPECT_STREQ(title.c_str(), "Warnings...");
  EXPECT_EQ(c.GetDefaultPos(), epfInferior);
  EXPECT_EQ(c.GetFrame(), c.Frame());
  int w = -1, h = -1;
  c.GetRecomendedSizes(w, h);
  EXPECT_EQ(w, 0);
  EXPECT_EQ(h, 50);
  EXPECT_TRUE(c.CanClose());
  c.NewWarining(8, "through the controller");
  EXPECT_EQ(c.Frame()->ListBoxWarnings->count(), 1);
}

// A docking panel destroyed first takes the frame along; the controller
// must not free it again.
TEST(WarningsFrameController, OutlivesTheWidgetItsPanelTookAlong) {
  vornalis_test::WidgetApp();
  auto* panel = new QWidget;
  TCFrame_Warnings c(panel, nullptr);
  delete panel;
  EXPECT_EQ(c.GetFrame(), nullptr);
  c.NewWarining(1, "after the panel went");
  c.Actu_Paneles_Nocturno();
}

}  // namespace

// The folder chooser, offscreen: roots, lazy listing, what OK and Cancel answer.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>
#include <string>
#include <vector>

#include "model/config/dirconfig.h"
#include "tests/qt_app.h"
#include "tests/temp_folder.h"
#include "tests/ui/modal_answer.h"
#include "ui/dialogs/folderchooser.h"

namespace {

void Anota(void* user, const char* folder) { static_cast<std::vector<std::string>*>(user)->push_back(folder); }

class FolderChooserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vornalis_test::GuiApp();
    ASSERT_TRUE(dir_.ok());
    for (const char* d : {"r1/a/deep", "r1/b", "r2/c"}) std::filesystem::create_directories(dir_ / d);
    for (const char* r : {"r1", "r2"}) {
      roots_.Anyade(-1);
      roots_[roots_.Numero() - 1] = (dir_ / r).c_str();
    }
  }
  // Presses the dialog's button of that role.
  static void Pulsa(QWidget* d, QDialogButtonBox::StandardButton which) {
    auto* box = d->findChild<QDialogButtonBox*>();
    QTest::mouseClick(box->button(which), Qt::LeftButton);
  }
  static std::vector<std::string> Hijos(QTreeWidgetItem* n) {
    std::vector<std::string> out;
    for (int i = 0; i < n->childCount(); ++i) out.push_back(n->child(i)->text(0).toStdString());
    std::sort(out.begin(), out.end());
    return out;
  }

  TempFolder dir_;
  VectorS<TDirConfig> roots_{10, 10};
  std::vector<std::string> vistos_;
};

TEST_F(FolderChooserTest, OkAnswersTheChosenRootFolder) {
  TForm_SelectDirectory f;
  vornalis_test::WhenModal([&](QWidget* d) {
    if (!d) return;
    // Outside every root: the first is shown, nothing selected.
    EXPECT_EQ(f.TreeViewCarpetas->currentItem(), nullptr);
    QTreeWidgetItem* top = f.TreeViewCarpetas->topLevelItem(0);
    EXPECT_EQ(Hijos(top), (std::vector<std::string>{"a", "b"}));
    f.ComboBoxCarpetas->setCurrentIndex(1);
    top = f.TreeViewCarpetas->topLevelItem(0);
    EXPECT_EQ(Hijos(top), (std::vector<std::string>{"c"}));
    f.TreeViewCarpetas->setCurrentItem(top);
    Pulsa(d, QDialogButtonBox::Ok);
  });
  TStringNomFitx folder("/nowhere/else");
  ASSERT_TRUE(f.Ejecuta("Maps", "Choose", folder, roots_, &Anota, &vistos_));
  EXPECT_EQ(std::string(folder.c_str()), dir_ / "r2");
  EXPECT_EQ(vistos_, std::vector<std::string>{dir_ / "r2"});
}

TEST_F(FolderChooserTest, StartFolderTwoLevelsDownIsSelectedUnreported) {
  TForm_SelectDirectory f;
  std::string actual;
  vornalis_test::WhenModal([&](QWidget* d) {
    if (!d) return;
    if (QTreeWidgetItem* n = f.TreeViewCarpetas->currentItem()) actual = n->text(0).toStdString();
    Pulsa(d, QDialogButtonBox::Ok);
  });
  TStringNomFitx folder((dir_ / "r1/a/deep").c_str());
  ASSERT_TRUE(f.Ejecuta("Maps", "Choose", folder, roots_, &Anota, &vistos_));
  EXPECT_EQ(actual, "deep");
  EXPECT_TRUE(vistos_.empty());
  EXPECT_EQ(std::string(folder.c_str()), dir_ / "r1/a/deep");
}

TEST_F(FolderChooserTest, CancelAnswersFalseAndKeepsTheFolder) {
  TForm_SelectDirectory f;
  vornalis_test::WhenModal([&](QWidget* d) {
    if (!d) return;
    f.TreeViewCarpetas->setCurrentItem(f.TreeViewCarpetas->topLevelItem(0)->child(0));
    Pulsa(d, QDialogButtonBox::Cancel);
  });
  TStringNomFitx folder((dir_ / "r1").c_str());
  EXPECT_FALSE(f.Ejecuta("Maps", "Choose", folder, roots_, &Anota, &vistos_));
  EXPECT_EQ(std::string(folder.c_str()), dir_ / "r1");
  EXPECT_EQ(vistos_.size(), 1u);  // the move itself was still reported
}

}  // namespace

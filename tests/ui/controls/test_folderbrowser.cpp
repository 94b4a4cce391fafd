// The folder browser with its dialog answered in the test, and the clean-up
// of empty new folders on a real folder tree.
#include <QApplication>
#include <QFileDialog>
#include <QTimer>

#include <filesystem>
#include <fstream>

#include "foundation/text/stringerr.h"
#include "tests/qt_app.h"
#include "tests/temp_folder.h"
#include "ui/controls/folderbrowser.h"

namespace {

struct Navegacion {
  TSelectDirectoryRequest visto;
  const char* respuesta = nullptr;  // null: cancelled
};
Navegacion navegacion;

bool RunnerPrueba(const TSelectDirectoryRequest& r, DString& chosen) {
  navegacion.visto = r;
  if (!navegacion.respuesta) return false;
  chosen = navegacion.respuesta;
  return true;
}

class FolderBrowserTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { vornalis_test::WidgetApp(); }
  void SetUp() override {
    navegacion = {};
    SetSelectDirectoryRunner(&RunnerPrueba);
  }
  void TearDown() override { SetSelectDirectoryRunner(nullptr); }
};

}  // namespace

TEST_F(FolderBrowserTest, CancelKeepsTheFolderAndAChoiceComesBack) {
  DString folder = "/start/here";
  EXPECT_FALSE(SelectDirectory(nullptr, "Pick", folder, nullptr, nullptr, 0, true));
  EXPECT_STREQ(folder.c_str(), "/start/here");
  EXPECT_STREQ(navegacion.visto.start.c_str(), "/start/here");
  EXPECT_STREQ(navegacion.visto.title.c_str(), "Pick");
  EXPECT_TRUE(navegacion.visto.newFolderButton);

  navegacion.respuesta = "/maps/alps";
  EXPECT_TRUE(SelectDirectory(nullptr, "Pick", folder, "/maps", nullptr, 7, false));
  EXPECT_STREQ(folder.c_str(), "/maps/alps");
  EXPECT_STREQ(navegacion.visto.root.c_str(), "/maps");
  EXPECT_EQ(navegacion.visto.value, 7);
}

TEST_F(FolderBrowserTest, DialogStartsInsideTheRootAndReportsChanges) {
  TempFolder dir;
  std::filesystem::create_directories(dir / "root/a");
  static std::string cambio;
  static int valor = 0;
  TSelectDirectoryRequest r;
  r.start = (dir / "elsewhere").c_str();
  r.root = (dir / "root").c_str();
  r.value = 42;
  r.onChange = [](int v, const char* p) {
    valor = v;
    cambio = p;
  };
  std::unique_ptr<QFileDialog> d(CreaDialogoCarpeta(r));
  EXPECT_EQ(d->fileMode(), QFileDialog::Directory);
  EXPECT_TRUE(d->testOption(QFileDialog::ReadOnly));  // no new-folder button
  EXPECT_EQ(d->directory().absolutePath().toStdString(), dir / "root");
  emit d->currentChanged(QString::fromStdString(dir / "root/a"));
  EXPECT_EQ(valor, 42);
  EXPECT_EQ(cambio, dir / "root/a");

  // A root that is no folder is left out; a start inside it stays.
  r.root = "/no/such/root";
  r.start = (dir / "root/a").c_str();
  r.newFolderButton = true;
  d.reset(CreaDialogoCarpeta(r));
  EXPECT_EQ(d->directory().absolutePath().toStdString(), dir / "root/a");
  EXPECT_FALSE(d->testOption(QFileDialog::ReadOnly));
}

// The platform's dialog itself, answered from inside its loop.
TEST_F(FolderBrowserTest, PlatformDialogAnswers) {
  SetSelectDirectoryRunner(nullptr);
  TempFolder dir;
  std::filesystem::create_directories(dir / "tracks");
  for (bool elige : {false, true}) {
    DString folder = dir.path().c_str();
    const std::string objetivo = dir / "tracks";
    QTimer::singleShot(0, [elige, objetivo] {
      auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(d, nullptr);
      if (!elige) return d->reject();
      d->selectFile(QString::fromStdString(objetivo));
      static_cast<QDialog*>(d)->accept();
    });
    EXPECT_EQ(SelectDirectory(nullptr, "t", folder, nullptr, nullptr, 0, false), elige);
    EXPECT_EQ(std::string(folder.c_str()), elige ? objetivo : dir.path());
  }
}

TEST(BorraNuevaCarpeta, RemovesOnlyEmptyNewFolders) {
  TempFolder dir;
  namespace fs = std::filesystem;
  fs::create_directories(dir / "Nueva carpeta");                // empty: goes
  fs::create_directories(dir / "full/Nueva carpeta");           // empty, deeper: goes
  fs::create_directories(dir / "kept/Nueva carpeta");
  std::ofstream(dir / "kept/Nueva carpeta/x.gpx") << "x";       // holds a file: stays
  fs::create_directories(dir / "outer/Nueva carpeta/Nueva carpeta");
  fs::create_directories(dir / "Other");                        // another name: stays
  TStringErr err;
  EXPECT_TRUE(Borra_Nueva_Carpeta(dir.path().c_str(), err));
  EXPECT_FALSE(fs::exists(dir / "Nueva carpeta"));
  EXPECT_FALSE(fs::exists(dir / "full/Nueva carpeta"));
  EXPECT_TRUE(fs::exists(dir / "full"));
  EXPECT_TRUE(fs::exists(dir / "kept/Nueva carpeta/x.gpx"));
  EXPECT_TRUE(fs::exists(dir / "Other"));
  // The inner one counted as content of the outer one.
  EXPECT_FALSE(fs::exists(dir / "outer/Nueva carpeta/Nueva carpeta"));
  EXPECT_TRUE(fs::exists(dir / "outer/Nueva carpeta"));
}

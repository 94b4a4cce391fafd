// The file dialog window, offscreen, answered by simulated typing.
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListView>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "model/commands/filedialogs/getnombrearchivo.h"
#include "model/config/config.h"
#include "platform/folders.h"
#include "tests/qt_app.h"
#include "tests/ui/modal_answer.h"
#include "ui/filedialogs/filedialog.h"

namespace {

// Fills the name box of the dialog and clicks its accept button. The
// completion list would take the click for itself: it is taken away first.
void Teclea(QWidget* dialog, const char* text) {
  auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
  auto* box = dialog->findChild<QDialogButtonBox*>("buttonBox");
  ASSERT_TRUE(edit && box);
  edit->setCompleter(nullptr);
  // Offscreen, typed keys may reach the box before it takes them all; the
  // text is put in as a paste would.
  edit->setText(QString::fromUtf8(text));
  for (QAbstractButton* b : box->buttons())
    if (box->buttonRole(b) == QDialogButtonBox::AcceptRole) {
      QTest::mouseClick(b, Qt::LeftButton);
      return;
    }
  ADD_FAILURE() << "no accept button";
}

class FakePane : public TFileDialogPreview {
 public:
  explicit FakePane(QWidget* parent) : w_(new QWidget(parent)) {}
  QWidget* Widget() override { return w_; }
  void FicheroActual(const QString& path) override { *ultimo_ = path; }
  QWidget* w_;
  QString* ultimo_ = nullptr;
};

class FileDialogWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vornalis_test::GuiApp();
    std::filesystem::remove(platform::DataFolder() + "/gps.ini");
    config_ = std::make_unique<TConfig>();
    Config = config_.get();
    config_->Init();
    config_->ClearRecents();
    config_->Recent.Clear();
    InstallFileDialogs();
    carpeta_ = std::string(getenv("HOME")) + "/fixture";
    std::filesystem::create_directories(carpeta_ + "/sub");
    for (const char* n : {"a.gpx", "b.gpx", "c.gpx", "sub/inner.gpx"}) std::ofstream(En(n)) << "x";
  }
  void TearDown() override {
    SetFabricaPreviewDialogo(nullptr);
    SetServiciosDialogosArchivo({});
    Config = nullptr;
  }
  std::string En(const char* n) const { return carpeta_ + "/" + n; }

  std::unique_ptr<TConfig> config_;
  std::string carpeta_;
};

TEST_F(FileDialogWindowTest, OpenSeveralReturnsThreeTypedFilesAndRecordsThem) {
  vornalis_test::WhenModal([](QWidget* d) {
    if (d) Teclea(d, "\"a.gpx\" \"b.gpx\" \"c.gpx\"");
  });
  TStringNomFitx nom;
  VectorS<TStringNomFitx> lista(10, 10);
  ASSERT_TRUE(Get_Nombre_Archivo(taTracks, nom, gnaAbrirVarios, "Open", &lista, carpeta_.c_str()));
  ASSERT_EQ(lista.Numero(), 3);
  EXPECT_EQ(std::string(lista[0].c_str()), En("a.gpx"));
  EXPECT_EQ(std::string(lista[1].c_str()), En("b.gpx"));
  EXPECT_EQ(std::string(lista[2].c_str()), En("c.gpx"));
  EXPECT_EQ(std::string(nom.c_str()), En("a.gpx"));
  EXPECT_EQ(std::string(Config->Recent[0].c_str()), En("c.gpx"));
  EXPECT_EQ(std::string(Config->Recent[2].c_str()), En("a.gpx"));
}

TEST_F(FileDialogWindowTest, AFolderNameOpensTheFolderInsteadOfAnswering) {
  bool seguiaAbierto = false;
  QString dentro;
  vornalis_test::WhenModal([&](QWidget* d) {
    if (!d) return;
    Teclea(d, "sub");
    seguiaAbierto = d->isVisible();
    dentro = static_cast<QFileDialog*>(d)->directory().absolutePath();
    Teclea(d, "inner.gpx");
  });
  TStringNomFitx nom;
  ASSERT_TRUE(Get_Nombre_Archivo(taTracks, nom, gnaAbrir, "Open", nullptr, carpeta_.c_str()));
  EXPECT_TRUE(seguiaAbierto);
  EXPECT_EQ(dentro.toStdString(), En("sub"));
  EXPECT_EQ(std::string(nom.c_str()), En("sub/inner.gpx"));
}

TEST_F(FileDialogWindowTest, ThePaneSitsInTheDialogAndFollowsTheCurrentFile) {
  QString ultimo;
  bool dentro = false;
  SetFabricaPreviewDialogo([&](TPeticionDialogoArchivo&, QWidget* parent) {
    auto* p = new FakePane(parent);
    p->ultimo_ = &ultimo;
    return p;
  });
  vornalis_test::WhenModal([&](QWidget* d) {
    if (!d) return;
    auto* dlg = static_cast<TFileDialogVornalis*>(d);
    dentro = dlg->Preview() && d->isAncestorOf(dlg->Preview()->Widget());
    auto* list = d->findChild<QListView*>("listView");
    if (list &&
        QTest::qWaitFor([list] { return list->model()->rowCount(list->rootIndex()) >= 4; }, 5000))
      list->setCurrentIndex(list->model()->index(1, 0, list->rootIndex()));
    dlg->reject();
  });
  TStringNomFitx nom;
  EXPECT_FALSE(Get_Nombre_Archivo(taTracks, nom, gnaAbrir, "Open", nullptr, carpeta_.c_str()));
  EXPECT_TRUE(dentro);
  EXPECT_TRUE(ultimo.startsWith(QString::fromStdString(carpeta_))) << ultimo.toStdString();
}

TEST_F(FileDialogWindowTest, FiltersTakeQtsFormAndThePreselectedOne) {
  TPeticionDialogoArchivo r;
  Separa_Filtros(DString("Tracks (*.trk)|*.trk;*.gpx|GPX|*.gpx|"), r.filtros);
  r.indiceFiltro = 2;
  r.modo = gnaGuardar;
  const QStringList f = TFileDialogVornalis::FiltrosQt(r);
  ASSERT_EQ(f.size(), 2);
  EXPECT_EQ(f[0].toStdString(), "Tracks (*.trk) (*.trk *.gpx)");
  TFileDialogVornalis dlg(r);
  EXPECT_EQ(dlg.selectedNameFilter().toStdString(), "GPX (*.gpx)");
  EXPECT_EQ(dlg.acceptMode(), QFileDialog::AcceptSave);
  EXPECT_TRUE(dlg.testOption(QFileDialog::DontUseNativeDialog));
}

TEST_F(FileDialogWindowTest, PlacesListTheFamilysFoldersOnceAndSkipMissingOnes) {
  const QUrl fixture = QUrl::fromLocalFile(QString::fromStdString(carpeta_));
  TDataSaveDialogVornaWin32 datos;
  datos.Lugares = (carpeta_ + ";/no/such/folder; " + carpeta_ + "/").c_str();
  TPeticionDialogoArchivo r;
  r.datos = &datos;
  TFileDialogVornalis dlg(r);
  const QList<QUrl> places = dlg.sidebarUrls();
  EXPECT_EQ(places.count(fixture), 1);
  EXPECT_FALSE(places.contains(QUrl::fromLocalFile("/no/such/folder")));
  // The family's folders come after the desktop and the documents.
  EXPECT_EQ(places.last(), fixture);
}

}  // namespace

// The about window: sized to its picture at the screen scale, filled once,
// closed by any key, and its links handed to the controller.

#include <QImage>
#include <QKeyEvent>
#include <QLabel>

#include <string>
#include <vector>

#include "controller/core/visor.h"
#include "foundation/drawing/idc.h"
#include "tests/model/config/opciones/opciones_fixture.h"
#include "tests/qt_app.h"
#include "tests/temp_folder.h"
#include "ui/mainwindow/modales/about.h"

namespace {

class VisorWeb : public TVisor_Vornalis {
 public:
  void OnEventoGPS(long long, long long) override {}
  void Click_Command_Archivo_Abrir_Web_Externo(const char* address) override { abiertas.push_back(address); }
  std::vector<std::string> abiertas;
};

class About : public OpcionesTest {
 protected:
  void SetUp() override {
    OpcionesTest::SetUp();
    vornalis_test::WidgetApp();
    QImage picture(600, 400, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    ASSERT_TRUE(picture.save(QString::fromStdString((dir / "about.png"))));
    edicion.picture = (dir / "about.png");
    edicion.version = "3.1";
    edicion.build = "77";
    edicion.terminos = "https://example.test/eula";
  }
  void TearDown() override {
    IDC::SetDefaultScreenScale(1.0f);
    OpcionesTest::TearDown();
  }
  TempFolder dir;
  TAboutEdicion edicion;
};

TEST_F(About, PictureAndScaleGiveTheSizeOnceOnly) {
  IDC::SetDefaultScreenScale(1.25f);
  TForm_YoAbout w(nullptr, edicion);
  w.FormActivate();
  EXPECT_EQ(w.size(), QSize(750, 499));
  EXPECT_EQ(w.LabelVersion->text(), "VeduzIZU 4 3.1");
  EXPECT_EQ(w.LabelBuild->text(), "Menu 1157 77");
  EXPECT_TRUE(w.Label_EULA->isVisibleTo(&w));
  // The transparent picture shows white.
  EXPECT_EQ(w.Imagen().pixel(10, 10), qRgb(255, 255, 255));
  // A second activation changes nothing.
  w.resize(100, 100);
  w.LabelVersion->setText("x");
  w.FormActivate();
  EXPECT_EQ(w.size(), QSize(100, 100));
  EXPECT_EQ(w.LabelVersion->text(), "x");
}

TEST_F(About, UnreadablePictureKeepsTheDesignSize) {
  edicion.picture = (dir / "none.png");
  TForm_YoAbout w(nullptr, edicion);
  w.FormActivate();
  EXPECT_TRUE(w.Imagen().isNull());
  EXPECT_EQ(w.size(), QSize(664, 468));
  EXPECT_EQ(w.LabelVersion->text(), "VeduzIZU 4 3.1");
}

TEST_F(About, LinksGoToTheControllerWithTheLanguage) {
  VisorWeb visor;
  Config->num_idioma = 3;
  TForm_YoAbout w(nullptr, edicion);
  w.visor = &visor;
  w.FormActivate();
  w.Label_EULAClick();
  w.Label_WEB_SupportClick();
  w.LabelEmail->setText("help@example.test");
  w.LabelEmailClick();
  w.LabelEmail->setText("@nobody");
  w.LabelEmailClick();
  const std::vector<std::string> esperado{"https://example.test/eula?lang=3", edicion.soporte,
                                          "mailto:help@example.test", "@nobody"};
  EXPECT_EQ(visor.abiertas, esperado);
}

TEST_F(About, AnyKeyClosesIt) {
  TForm_YoAbout w(nullptr, edicion);
  w.show();
  ASSERT_TRUE(w.isVisible());
  QKeyEvent shift(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
  QApplication::sendEvent(&w, &shift);
  EXPECT_FALSE(w.isVisible());
}

}  // namespace

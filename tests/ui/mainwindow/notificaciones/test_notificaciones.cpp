// The sliding notice: how far and in how many steps it grows and shrinks at
// each screen scale, when it starts to close, where its lines go and when a
// click on a link reaches the handler.

#include <gtest/gtest.h>

#include <QTimer>
#include <QWidget>
#include <memory>
#include <string>

#include "foundation/bitmaps/dib.h"
#include "foundation/drawing/idc.h"
#include "foundation/runtime/tempsclock.h"
#include "tests/qt_app.h"
#include "ui/mainwindow/notificaciones/notificaciones.h"

namespace notif_test {

class RelojFijo : public TClockSource {
 public:
  double NowUtcSecs() const override { return t; }
  double t = 1000.0;
};

std::string pulsado;
int pulsaciones = 0;
void AlPulsar(TForm_Notificaciones*, DString& target) {
  ++pulsaciones;
  pulsado = target.c_str();
}

class Notificacion : public testing::Test {
 protected:
  void SetUp() override {
    vornalis_test::WidgetApp();
    SetClockSource(&reloj);
    escalaPrevia = IDC::GetDefaultScreenScale();
    mainPtr = std::make_unique<QWidget>();
    mainPtr->setGeometry(100, 100, 1024, 768);
    mainPtr->show();
    pulsado.clear();
    pulsaciones = 0;
  }
  void TearDown() override {
    IDC::SetDefaultScreenScale(escalaPrevia);
    SetClockSource(nullptr);
    mainPtr.reset();
  }
  // Steps the timer until the window stops growing; the number of steps.
  static int Crece(TForm_Notificaciones& f) {
    int pasos = 0;
    while (f.AlturaActual() < f.AlturaObjetivo() && pasos < 100) {
      f.TimerTimer();
      ++pasos;
    }
    return pasos;
  }
  RelojFijo reloj;
  std::unique_ptr<QWidget> mainPtr;
  QWidget* Main() { return mainPtr.get(); }
  float escalaPrevia = 1.0f;
};

TEST_F(Notificacion, GrowsToItsTargetInTenPixelStepsAtEachScale) {
  struct Caso {
    float escala;
    int objetivo, final, pasos;
  } casos[] = {{1.0f, 150, 150, 13}, {1.25f, 187, 190, 17}};
  for (const Caso& c : casos) {
    IDC::SetDefaultScreenScale(c.escala);
    TForm_Notificaciones f(Main());
    f.Start();
    EXPECT_EQ(f.AlturaActual(), 20);
    EXPECT_EQ(f.AlturaObjetivo(), c.objetivo) << c.escala;
    EXPECT_EQ(Crece(f), c.pasos) << c.escala;
    EXPECT_EQ(f.AlturaActual(), c.final) << c.escala;
    EXPECT_EQ(f.height(), c.final);
    // It sits on the main window's bottom-right corner, growing upwards.
    EXPECT_EQ(f.x() + f.width(), 100 + 1024);
    EXPECT_EQ(f.y() + f.height(), 100 + 768);
    Main()->setGeometry(50, 60, 900, 700);
    EXPECT_EQ(f.x() + f.width(), 50 + 900) << "it follows the main window";
    EXPECT_EQ(f.y() + f.height(), 60 + 700);
    Main()->setGeometry(100, 100, 1024, 768);
  }
}

TEST_F(Notificacion, StaysForTheDisplayTimeThenShrinksInFourteenStepsAndCloses) {
  TForm_Notificaciones f(Main());
  f.tiempoVisible = 20.0;
  f.Start();
  ASSERT_EQ(Crece(f), 13);
  reloj.t += 20.0;
  f.TimerTimer();
  EXPECT_FALSE(f.Cerrando()) << "exactly the display time is not more than it";
  reloj.t += 0.05;
  f.TimerTimer();
  ASSERT_TRUE(f.Cerrando());
  int pasos = 0;
  while (f.isVisible() && pasos < 100) {
    f.TimerTimer();
    ++pasos;
  }
  EXPECT_EQ(pasos, 14);
  EXPECT_FALSE(f.Timer->isActive());
  EXPECT_EQ(Form_Notificaciones, &f) << "closing hides the window; it is not destroyed";
}

TEST_F(Notificacion, WithDisplayTimeZeroItClosesOnTheFirstStepAfterGrowing) {
  TForm_Notificaciones f(Main());
  f.tiempoVisible = 0.0;
  f.Start();
  Crece(f);
  reloj.t += 0.05;
  f.TimerTimer();
  EXPECT_TRUE(f.Cerrando());
}

TEST_F(Notificacion, ATickBeforeStartDoesNothing) {
  TForm_Notificaciones f(Main());
  f.TimerTimer();
  EXPECT_EQ(f.AlturaActual(), 0);
  EXPECT_FALSE(f.isVisible());
}

TEST_F(Notificacion, LinesStackDownAndPicturesAreBroughtToTheLimit) {
  TForm_Notificaciones f(Main());
  f.AnyadeHiper("Options", "vlps://x", true);
  EXPECT_EQ(f.PosSiguienteLinea(), 20);
  f.AnyadeIcono(nullptr, 40);
  EXPECT_EQ(f.PosSiguienteLinea(), 20) << "a null picture adds no line";
  struct Caso {
    int w, h, limite, pw, ph;
  } casos[] = {{100, 50, 40, 40, 20}, {50, 100, 40, 20, 40}, {100, 50, 0, 100, 50}, {30, 20, 40, 30, 20}};
  for (const Caso& c : casos) {
    TDibIG dib;
    ASSERT_TRUE(dib.Crea(c.w, c.h, 24));
    const int antes = f.PosSiguienteLinea();
    f.AnyadeIcono(&dib, c.limite);
    EXPECT_EQ(f.PosSiguienteLinea(), antes + c.ph + 5) << c.w << "x" << c.h << " limit " << c.limite;
    f.Reset();
    EXPECT_EQ(f.PosSiguienteLinea(), 0);
  }
  for (int i = 0; i < 12; ++i) f.AnyadeTexto("A new version is ready");
  EXPECT_GT(f.PosSiguienteLinea(), 150);
  f.Start();
  Crece(f);
  EXPECT_EQ(f.height(), 150) << "lines that do not fit are cut off";
  f.Reset();
  EXPECT_TRUE(f.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).isEmpty());
}

TEST_F(Notificacion, AClickOnALinkClosesTheWindowAndCallsTheHandlerOnlyWhenShown) {
  TForm_Notificaciones f(Main());
  f.onClick = &AlPulsar;
  f.AnyadeHiper("Download", "vvdw://https://example.org/v.exe", false);
  auto* link = dynamic_cast<TLabelHiper*>(f.findChild<QLabel*>());
  ASSERT_NE(link, nullptr);
  f.OnClickLabel(link);
  EXPECT_EQ(pulsaciones, 0) << "hidden: nothing";
  f.Start();
  f.OnClickLabel(&f);
  EXPECT_EQ(pulsaciones, 0) << "only a link line counts";
  f.OnClickLabel(link);
  EXPECT_EQ(pulsaciones, 1);
  EXPECT_EQ(pulsado, "vvdw://https://example.org/v.exe");
  EXPECT_FALSE(f.isVisible());
  EXPECT_FALSE(f.Timer->isActive());
}

}  // namespace notif_test

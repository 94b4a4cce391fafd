// Tearing a tab off a set's header into a floating window.
#include <QMouseEvent>
#include <QTabBar>

#include "tests/ui/mainwindow/frames/frames_fixture.h"
#include "ui/mainwindow/frames/cjtoframes_arrastre.h"
#include "ui/mainwindow/frames/formflotante.h"

namespace frames_test {
namespace {

class ArrastreTest : public FramesTest {
 protected:
  void Raton(QWidget* w, QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent e(type, QPointF(p), QPointF(w->mapToGlobal(p)), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
  }
  // Presses the left button on the header at `from`, moves halfway and to
  // `from` + `by`, and releases there.
  void Arrastra(QWidget* header, QPoint from, QPoint by) {
    Raton(header, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    Raton(header, QEvent::MouseMove, from + by / 2, Qt::NoButton, Qt::LeftButton);
    Raton(header, QEvent::MouseMove, from + by, Qt::NoButton, Qt::LeftButton);
    Raton(header, QEvent::MouseButtonRelease, from + by, Qt::LeftButton, Qt::NoButton);
    pump.PumpMessages();
    QCoreApplication::processEvents();
  }
  TArrastrePestanya* Arrastre(TFrame_Cjto_Frames* set) { return TArrastrePestanya::De(set); }
};

TEST_F(ArrastreTest, ThresholdIsTheSumOfBothDistances) {
  struct Caso {
    QPoint by;
    bool tearsOff;
  } const casos[] = {{{50, 0}, false}, {{51, 0}, true},  {{0, -50}, false}, {{0, -51}, true},
                     {{25, 25}, false}, {{-30, 21}, true}, {{1, 1}, false},   {{-26, -25}, true}};
  for (const Caso& c : casos)
    EXPECT_EQ(TArrastrePestanya::SuperaUmbral(QPoint(40, 10), QPoint(40, 10) + c.by), c.tearsOff)
        << c.by.x() << "," << c.by.y();
}

TEST_F(ArrastreTest, TabDragged50PixelsFallsBack51TearsItOffWhereTheGhostWas) {
  Add("A", epfIzquierda, 180, 120);
  TFrame_Cjto_Frames* set = gestor->GetCjto(epfIzquierda);
  set->apilados = false;  // tabs
  TCFake* b = Add("B", epfIzquierda, 180, 120);
  QCoreApplication::processEvents();
  QTabBar* header = set->TabBar();
  const QPoint press = header->tabRect(1).center();
  set->SetSelFrameIndex(1);
  ASSERT_EQ(set->GetSelCFrame(), b);

  Arrastra(header, press, QPoint(30, 20));
  EXPECT_EQ(gestor->isInFloatingForm(b), nullptr);
  EXPECT_EQ(gestor->BuscaFrameDocked(b->GetFrame()), set);
  EXPECT_EQ(Arrastre(set)->Fantasma(), nullptr);  // the ghost is gone

  const QPoint corner = header->mapToGlobal(QPoint(0, 0));
  Arrastra(header, press, QPoint(31, 20));
  TForm_Flotante* f = gestor->isInFloatingForm(b);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->pos(), corner + QPoint(31, 20));
  EXPECT_EQ(f->posAnclaje, epfIzquierda);
  EXPECT_EQ(set->Numero(), 1);
}

TEST_F(ArrastreTest, GhostFollowsThePointerHalfTransparentWithTheFramesTitle) {
  TCFake* a = Add("A", epfInferior, 100, 150);
  a->title = "Tracks";
  TFrame_Cjto_Frames* set = gestor->GetCjto(epfInferior);
  QCoreApplication::processEvents();
  QTabBar* header = set->TabBar();
  const QPoint press(10, 5);
  Raton(header, QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
  Raton(header, QEvent::MouseMove, press + QPoint(1, 1), Qt::NoButton, Qt::LeftButton);
  EXPECT_EQ(Arrastre(set)->Fantasma(), nullptr);  // under 2 pixels: nothing yet
  Raton(header, QEvent::MouseMove, press + QPoint(12, -40), Qt::NoButton, Qt::LeftButton);
  TForm_Flotante* ghost = Arrastre(set)->Fantasma();
  ASSERT_NE(ghost, nullptr);
  EXPECT_EQ(ghost->cframe, nullptr);
  EXPECT_EQ(ghost->windowTitle(), "Tracks");
  EXPECT_EQ(ghost->size(), set->size());
  EXPECT_EQ(ghost->pos(), header->mapToGlobal(QPoint(12, -40)));
  EXPECT_NEAR(ghost->windowOpacity(), 128 / 255.0, 0.01);
  EXPECT_TRUE(ghost->isVisible());
  Raton(header, QEvent::MouseButtonRelease, press + QPoint(12, -40), Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(Arrastre(set)->Fantasma(), nullptr);
  pump.PumpMessages();
  EXPECT_NE(gestor->isInFloatingForm(a), nullptr);
}

TEST_F(ArrastreTest, FrameThatMayNotMoveOrCollapsedSetIsNeverTornOff) {
  TCFake* a = Add("A", epfDerecha, 180, 120);
  TFrame_Cjto_Frames* set = gestor->GetCjto(epfDerecha);
  QCoreApplication::processEvents();
  a->puedeMoverse = false;
  Arrastra(set->TabBar(), QPoint(10, 5), QPoint(0, 200));
  EXPECT_EQ(gestor->isInFloatingForm(a), nullptr);
  EXPECT_EQ(Arrastre(set)->Fantasma(), nullptr);

  a->puedeMoverse = true;
  set->userCollapsed = true;
  Arrastra(set->TabBar(), QPoint(10, 5), QPoint(0, 200));
  EXPECT_EQ(gestor->isInFloatingForm(a), nullptr);

  // A release without a press, and a right-button drag, do nothing.
  set->userCollapsed = false;
  Raton(set->TabBar(), QEvent::MouseButtonRelease, QPoint(300, 300), Qt::LeftButton, Qt::NoButton);
  Raton(set->TabBar(), QEvent::MouseButtonPress, QPoint(10, 5), Qt::RightButton, Qt::RightButton);
  Raton(set->TabBar(), QEvent::MouseMove, QPoint(10, 205), Qt::NoButton, Qt::RightButton);
  Raton(set->TabBar(), QEvent::MouseButtonRelease, QPoint(10, 205), Qt::RightButton, Qt::NoButton);
  pump.PumpMessages();
  EXPECT_EQ(gestor->isInFloatingForm(a), nullptr);
}

TEST_F(ArrastreTest, PaneOfAStackedSetTearsOffItsOwnFrame) {
  Add("B1", epfInferior, 100, 120);
  TCFake* b2 = Add("B2", epfInferior, 100, 120);
  TFrame_Cjto_Frames* set = gestor->GetCjto(epfInferior);
  set->SetModoApilados(true);
  QCoreApplication::processEvents();
  ASSERT_EQ(set->NumeroApilados(), 2);
  TFrame_Cjto_Frames* pane = set->GetApilado(1);
  ASSERT_EQ(pane->GetSelCFrame(), b2);
  Arrastra(pane->TabBar(), QPoint(10, 5), QPoint(-60, -60));
  // The pane is gone with its frame; the move found its point elsewhere.
  TForm_Flotante* f = gestor->isInFloatingForm(b2);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(set->Numero(), 1);
  EXPECT_EQ(set->ModoApilados(), false);
}

}  // namespace
}  // namespace frames_test

// The floating window of a frame: where it is stored, its header menu
// (docking back, transparency), sized mode, closing, keys and drops, and
// the ghost window without a frame, and the hidden design mode.
#include <QAction>
#include <QCloseEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QMenu>
#include <QTest>

#include "foundation/bitmaps/dib.h"
#include "tests/ui/mainwindow/frames/frames_fixture.h"
#include "ui/dialogs/topforms.h"
#include "ui/mainwindow/frames/formflotante.h"

namespace frames_test {
namespace {

class FormFlotanteTest : public FramesTest {
 protected:
  // A frame docked on the left, then floated at (80, 90).
  TForm_Flotante* Flota(TCFake*& c, const std::string& name = "Flo") {
    c = Add(name, epfIzquierda, 180, 120);
    TPointIG at(80, 90);
    gestor->Mueve_Frame(c, epfFlotante, &at, false);
    QCoreApplication::processEvents();
    return gestor->isInFloatingForm(c);
  }
  static std::vector<int> Items(const TForm_Flotante* f) {
    std::vector<int> ids;
    for (QAction* a : f->MenuSistema()->actions()) ids.push_back(a->data().toInt());
    return ids;
  }
};

TEST_F(FormFlotanteTest, MovedAndResizedWindowIsStoredAndDocksBackWhereItCameFrom) {
  TCFake* c = Add("Flo", epfIzquierda, 180, 120);
  QCoreApplication::processEvents();
  const QRect docked = c->W()->geometry();
  const int setWidth = Left->width();
  TPointIG at(80, 90);
  gestor->Mueve_Frame(c, epfFlotante, &at, false);
  TForm_Flotante* f = gestor->isInFloatingForm(c);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->pos(), QPoint(80, 90));
  EXPECT_EQ(f->posAnclaje, epfIzquierda);

  const QSize floatSize = f->size();
  f->move(140, 160);
  EXPECT_EQ(Stored("Flo"), "3,140,160," + std::to_string(floatSize.width()) + "," +
                               std::to_string(floatSize.height()) + ",0");
  f->resize(320, 260);
  EXPECT_EQ(Stored("Flo"), "3,140,160,320,260,0");

  // Maximised, the window system moves and sizes it: nothing is stored.
  f->setWindowState(Qt::WindowMaximized);
  QCoreApplication::processEvents();
  ASSERT_TRUE(f->isMaximized());
  EXPECT_NE(f->size(), QSize(320, 260));
  EXPECT_EQ(Stored("Flo"), "3,140,160,320,260,0");
  f->setWindowState(Qt::WindowNoState);
  QCoreApplication::processEvents();

  // Docked again at the size it floated at, it takes its old place.
  f->resize(floatSize);
  f->ButtonAnclarClick();
  EXPECT_EQ(gestor->isInFloatingForm(c), f);  // docks on the next turn
  pump.PumpMessages();
  QCoreApplication::processEvents();
  EXPECT_EQ(gestor->isInFloatingForm(c), nullptr);
  EXPECT_EQ(gestor->NumeroFlotantes(), 0);
  EXPECT_EQ(gestor->BuscaFrameDocked(c->GetFrame()), gestor->GetCjto(epfIzquierda));
  EXPECT_EQ(Left->width(), setWidth);
  // The same width, filling its set below the header.
  EXPECT_EQ(c->W()->width(), docked.width());
  EXPECT_EQ(c->W()->geometry(), gestor->GetCjto(epfIzquierda)->PanelCentral()->rect());
}

TEST_F(FormFlotanteTest, HeaderMenuDocksBackAndTogglesTransparencyStoredWithThePlace) {
  TCFake* c = nullptr;
  TForm_Flotante* f = Flota(c);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(Items(f), (std::vector<int>{TForm_Flotante::kCmdAnclar, TForm_Flotante::kCmdTransparente}));
  EXPECT_DOUBLE_EQ(f->windowOpacity(), 1.0);
  const std::string place = "3,80,90," + std::to_string(f->width()) + "," + std::to_string(f->height());

  f->AccionSistema(TForm_Flotante::kCmdTransparente)->trigger();
  EXPECT_TRUE(f->transparente);
  EXPECT_NEAR(f->windowOpacity(), 178 / 255.0, 0.01);
  EXPECT_TRUE(f->AccionSistema(TForm_Flotante::kCmdTransparente)->isChecked());
  EXPECT_EQ(Stored("Flo"), place + ",1");

  EXPECT_TRUE(f->WMSysCommand(TForm_Flotante::kCmdTransparente));
  EXPECT_FALSE(f->transparente);
  EXPECT_DOUBLE_EQ(f->windowOpacity(), 1.0);
  EXPECT_FALSE(f->AccionSistema(TForm_Flotante::kCmdTransparente)->isChecked());
  EXPECT_EQ(Stored("Flo"), place + ",0");

  EXPECT_FALSE(f->WMSysCommand(61728));  // any other: the window's own handling

  f->AccionSistema(TForm_Flotante::kCmdAnclar)->trigger();
  pump.PumpMessages();
  EXPECT_EQ(gestor->BuscaFrameDocked(c->GetFrame()), gestor->GetCjto(epfIzquierda));
}

TEST_F(FormFlotanteTest, StoredTransparencyReopensTransparentUnlessTheFrameMaximises) {
  Config->WritePrivateProfileString2("FramePos", "T", "3,10,20,400,300,1");
  Config->WritePrivateProfileString2("FramePos", "M", "3,30,40,400,300,1");
  TCFake* t = Add("T", epfInferior);
  auto* m = new TCFake("M", &log, epfInferior);
  m->maximizable = true;
  TGestorFormsPpal::TParamsAnyade p;
  gestor->AnyadeFrame8s(m, p);

  TForm_Flotante* ft = gestor->isInFloatingForm(t);
  TForm_Flotante* fm = gestor->isInFloatingForm(m);
  ASSERT_TRUE(ft && fm);
  EXPECT_TRUE(ft->transparente);
  EXPECT_NEAR(ft->windowOpacity(), 178 / 255.0, 0.01);
  EXPECT_TRUE(ft->AccionSistema(TForm_Flotante::kCmdTransparente)->isChecked());
  EXPECT_FALSE(ft->windowFlags() & Qt::WindowMaximizeButtonHint);

  EXPECT_FALSE(fm->transparente);
  EXPECT_DOUBLE_EQ(fm->windowOpacity(), 1.0);
  EXPECT_EQ(Items(fm), std::vector<int>{TForm_Flotante::kCmdAnclar});
  EXPECT_TRUE(fm->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_FALSE(fm->windowFlags() & Qt::WindowMinimizeButtonHint);
}

TEST_F(FormFlotanteTest, SizedModeIsBorderlessAtTheOriginAndLeavesItWhereItWas) {
  TCFake* c = nullptr;
  TForm_Flotante* f = Flota(c);
  ASSERT_NE(f, nullptr);
  f->resize(300, 220);
  const QRect before(f->pos(), f->size());
  const std::string stored = Stored("Flo");

  f->Set_Frame_Size(640, 480, false);
  EXPECT_TRUE(f->sizedMode);
  EXPECT_TRUE(f->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_TRUE(f->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(QRect(f->pos(), f->size()), QRect(0, 0, 640, 480));
  EXPECT_TRUE(f->PanelCabecera->isHidden());
  EXPECT_EQ(Stored("Flo"), stored);  // a passing state is never stored
  f->Set_Frame_Size(500, 400, false);  // sized again, from the sized place
  EXPECT_EQ(QRect(f->pos(), f->size()), QRect(0, 0, 500, 400));

  f->Set_Frame_Size(0, 0, true);
  EXPECT_FALSE(f->sizedMode);
  EXPECT_FALSE(f->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(QRect(f->pos(), f->size()), before);
  EXPECT_FALSE(f->PanelCabecera->isHidden());
  EXPECT_EQ(Items(f), (std::vector<int>{TForm_Flotante::kCmdAnclar, TForm_Flotante::kCmdTransparente}));
  EXPECT_TRUE(f->isVisible());

  // A normal window asked for more room grows by it.
  f->Set_Frame_Size(20, 10, true);
  EXPECT_EQ(f->size(), before.size() + QSize(20, 10));
}

TEST_F(FormFlotanteTest, CloseBoxAsksTheControllerOnTheNextTurn) {
  TCFake* c = nullptr;
  TForm_Flotante* f = Flota(c);
  ASSERT_NE(f, nullptr);
  c->canClose = false;
  EXPECT_FALSE(f->close());  // the window never closes itself
  pump.PumpMessages();
  EXPECT_EQ(gestor->isInFloatingForm(c), f);  // the frame refused

  c->canClose = true;
  QPointer<TForm_Flotante> guard(f);
  EXPECT_FALSE(f->close());
  EXPECT_TRUE(guard);
  pump.PumpMessages();
  EXPECT_FALSE(guard);
  EXPECT_EQ(gestor->NumeroControladores(), 0);
  EXPECT_EQ(log.back(), "~Flo");
}

TEST_F(FormFlotanteTest, ActivationFocusesTheFrameAndKeysReachItWithModifiers) {
  TCFake* c = nullptr;
  TForm_Flotante* f = Flota(c);
  ASSERT_NE(f, nullptr);
  f->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(f));
  EXPECT_EQ(QApplication::focusWidget(), c->W());

  log.clear();
  QTest::keyPress(c->W(), Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
  QTest::keyRelease(c->W(), Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(log, (std::vector<std::string>{"Flo key " + std::to_string('A' + 0x6000) + " down",
                                           "Flo key " + std::to_string('A' + 0x6000) + " up"}));
}

TEST_F(FormFlotanteTest, DropsGoToTheControllerAndTheGhostRefusesEverything) {
  TCFake* c = nullptr;
  TForm_Flotante* f = Flota(c);
  ASSERT_NE(f, nullptr);
  log.clear();
  TDragDropDataQOR over;
  over.tipo = TDragDropDataQOR::tdOver | TDragDropDataQOR::tdFiles;
  EXPECT_TRUE(f->EvOnDragOver(over));
  TDragDropDataQOR drop;
  drop.tipo = TDragDropDataQOR::tdFiles;
  EXPECT_TRUE(f->EvOnDrop(drop));
  EXPECT_EQ(log, (std::vector<std::string>{"Flo drag 33", "Flo drop 1"}));

  // Files dropped on the window reach the frame after the drop returned.
  log.clear();
  QMimeData m;
  m.setUrls({QUrl::fromLocalFile("/tmp/a.gpx")});
  QDragEnterEvent enter(QPoint(5, 6), Qt::CopyAction, &m, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(f, &enter);
  QDropEvent dropped(QPointF(5, 6), Qt::CopyAction, &m, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(f, &dropped);
  EXPECT_TRUE(dropped.isAccepted());
  EXPECT_TRUE(log.empty());
  pump.PumpMessages();
  EXPECT_EQ(log, std::vector<std::string>{"Flo drop 1"});

  TForm_Flotante ghost(nullptr);
  ghost.CalcRegionTransp();
  EXPECT_NEAR(ghost.windowOpacity(), 128 / 255.0, 0.01);
  EXPECT_TRUE(ghost.Panel1->isHidden());
  EXPECT_TRUE(ghost.PanelCabecera->isHidden());
  TDragDropDataQOR d;
  EXPECT_FALSE(ghost.EvOnDrop(d));
  EXPECT_FALSE(d.accept);
  EXPECT_FALSE(ghost.WMSysCommand(TForm_Flotante::kCmdAnclar));
  EXPECT_FALSE(ghost.WMSysCommand(TForm_Flotante::kCmdTransparente));
  EXPECT_FALSE(ghost.transparente);
  ghost.show();
  EXPECT_TRUE(ghost.close());
}

// Records the design-mode notices a frame's widget receives.
class AvisosDisenyo : public QObject {
 public:
  std::vector<bool> avisos;
  int repintados = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Type(WM_QOR_FRAME_SETLAYERED))
      avisos.push_back(static_cast<TFrameSetLayeredEvent*>(e)->activo);
    if (e->type() == QEvent::Type(TForm_Flotante::kMsgRepintar)) ++repintados;
    return false;
  }
};

TEST_F(FormFlotanteTest, DesignModeIsReachedOnlyByCommandAndTellsTheFrame) {
  TCFake* c = nullptr;
  TForm_Flotante* f = Flota(c);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->AccionSistema(TForm_Flotante::kCmdDisenyo), nullptr);  // no item
  AvisosDisenyo avisos;
  c->W()->installEventFilter(&avisos);

  const QSize ventana = f->frameGeometry().size();
  EXPECT_TRUE(f->WMSysCommand(TForm_Flotante::kCmdDisenyo));
  EXPECT_TRUE(f->DisenyoActivo());
  EXPECT_TRUE(f->DisenyoMarcado());
  const TDibIG* marco = f->MarcoDisenyo();
  ASSERT_NE(marco, nullptr);
  EXPECT_EQ(marco->Bits_Per_Pixel(), 32);
  EXPECT_EQ(QSize(marco->Width(), marco->AHeight()), ventana);
  // Yellow rim half see-through, the rest opaque; the client in the key colour.
  int clave = 0;
  for (int y = 0; y < marco->AHeight(); ++y) {
    const auto* px = reinterpret_cast<const uint32_t*>(marco->GetBits() + size_t(y) * marco->LineSizeBytes());
    for (int x = 0; x < marco->Width(); ++x) {
      const uint32_t rgb = px[x] & 0xFFFFFF, a = px[x] >> 24;
      EXPECT_EQ(a, rgb == 0xFFFF00 ? 0x88u : 0xFFu) << x << "," << y;
      clave += rgb == TForm_Flotante::kColorClave;
    }
  }
  EXPECT_GT(clave, marco->Width() * marco->AHeight() / 2);

  // The frame's paints make a new picture; a burst is one repaint.
  QCoreApplication::postEvent(c->W(), new QEvent(QEvent::Type(WM_QOR_FRAME_PINTADO)));
  QCoreApplication::postEvent(c->W(), new QEvent(QEvent::Type(WM_QOR_FRAME_PINTADO)));
  f->installEventFilter(&avisos);
  for (int i = 0; i < 3; ++i) QCoreApplication::sendPostedEvents();
  EXPECT_EQ(avisos.repintados, 1);
  EXPECT_TRUE(f->DisenyoActivo());
  QCoreApplication::postEvent(c->W(), new QEvent(QEvent::Type(WM_QOR_FRAME_PINTADO)));
  for (int i = 0; i < 3; ++i) QCoreApplication::sendPostedEvents();
  EXPECT_EQ(avisos.repintados, 2);  // the next paint makes the next picture
  f->removeEventFilter(&avisos);

  EXPECT_TRUE(f->WMSysCommand(TForm_Flotante::kCmdDisenyo));
  EXPECT_FALSE(f->DisenyoActivo());
  EXPECT_FALSE(f->DisenyoMarcado());
  EXPECT_EQ(f->MarcoDisenyo(), marco);  // made once
  EXPECT_EQ(avisos.avisos, (std::vector<bool>{true, false}));
  c->W()->removeEventFilter(&avisos);

  TForm_Flotante ghost(nullptr);
  EXPECT_FALSE(ghost.WMSysCommand(TForm_Flotante::kCmdDisenyo));
  EXPECT_FALSE(ghost.DisenyoActivo());
}

TEST(FormFlotanteFiltro, KeyColourClearsButtonFaceGreysAndClearInnerPixelsTakeTheirNeighboursMeanAlpha) {
  constexpr uint32_t kCara = 0xF0F0F0, kClave = TForm_Flotante::kColorClave;
  constexpr int w = 6, h = 5;
  std::vector<uint32_t> px(w * h, 0xFF000000u | kClave);
  px[0] = 0xFF112233u;       // (0, 0) another colour
  px[4] = 0x20000000u | kCara;  // (4, 0) the button face, whatever its alpha
  TForm_Flotante::EvAppFilter(px.data(), w, h, kCara);
  EXPECT_EQ(px[0], 0xFF112233u);
  EXPECT_EQ(px[4], 0x77777777u);
  // Only (2, 2) and (3, 2) lie 2 pixels inside every edge.
  EXPECT_EQ(px[2 * w + 2], (255u + 0x77u) / 24 * 0x01010101u);
  EXPECT_EQ(px[2 * w + 3], 0x77u / 24 * 0x01010101u);
  for (int i : {1, 5, w, 2 * w + 1, 2 * w + 4, 4 * w + 5}) EXPECT_EQ(px[size_t(i)], 0u) << i;
}

TEST_F(FormFlotanteTest, AShownFloatingWindowIsOnTheStackOfTopFormsUntilItGoes) {
  const int antes = TopForms.Numero();
  TCFake* c = nullptr;
  TForm_Flotante* f = Flota(c);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(TopForms.GetTop(), f);
  EXPECT_EQ(TopForms.Numero(), antes + 1);
  f->hide();
  EXPECT_EQ(TopForms.Numero(), antes);
  f->show();
  f->ButtonAnclarClick();
  pump.PumpMessages();
  EXPECT_EQ(TopForms.Numero(), antes);
  EXPECT_NE(TopForms.GetTop(), f);
}

}  // namespace
}  // namespace frames_test

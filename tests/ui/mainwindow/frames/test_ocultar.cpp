// Docked sets collapsing to a strip and opening again: by the user, by the
// auto-hide timer, and through the slide whose steps the test clocks.
#include <QApplication>
#include <QCursor>
#include <QTimer>

#include "foundation/drawing/idc.h"
#include "foundation/runtime/tickcount.h"
#include "platform/gdi/gdi.h"
#include "platform/vcl/controls_qt.h"
#include "tests/ui/mainwindow/frames/frames_fixture.h"

namespace frames_test {
namespace {

class RelojPrueba : public TTickSource {
 public:
  double t = 10000;
  double NowMs() const override { return t; }
};

class OcultarTest : public FramesTest {
 protected:
  void SetUp() override {
    IDC::SetDefaultScreenScale(1.0f);
    SetTickSource(&reloj);
    FramesTest::SetUp();
  }
  void TearDown() override {
    FramesTest::TearDown();
    SetTickSource(nullptr);
    IDC::SetDefaultScreenScale(1.0f);
  }
  // One slide step after ms more (10 at least: the steps' own interval).
  int Paso(QWidget* panel, double ms, bool vertical = true) {
    reloj.t += ms;
    pump.Pump();
    return vertical ? panel->width() : panel->height();
  }
  static uint32_t Pixel(TPaintBox* box, int x, int y) {
    platform::gdi::BitmapDescription d;
    HWND w = platform::vcl::WindowSurface(*box);
    if (!w || !platform::gdi::GetObject(platform::gdi::WindowBackBuffer(w), d) || !d.bits) return 0xFFFFFFFFu;
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(d.bits) + int64_t(y) * d.width_bytes)[x] &
           0xFFFFFFu;
  }
  bool Activa() {
    form->activateWindow();
    QApplication::setActiveWindow(form.get());
    QCoreApplication::processEvents();
    return QApplication::activeWindow() == form.get();
  }
  RelojPrueba reloj;
};

struct ReopenCase {
  float scale;
  int remembered, opens;
};
class Reopen : public OcultarTest, public ::testing::WithParamInterface<ReopenCase> {};

TEST_P(Reopen, RestoredSetOpensToItsRememberedSizeAtLeast48Scaled) {
  const ReopenCase& k = GetParam();
  IDC::SetDefaultScreenScale(k.scale);
  Add("L", epfIzquierda, 200, 100);
  TFrame_Cjto_Frames* set = gestor->GetCjto(epfIzquierda);
  set->Efectua_Hidden(false);
  EXPECT_TRUE(set->collapsed);
  EXPECT_EQ(Left->width(), int(16 * k.scale));
  EXPECT_TRUE(set->PanelTot1()->isHidden());
  EXPECT_FALSE(set->PanelAutoHide()->isHidden());
  EXPECT_EQ(set->sizeRecordado, 200);
  set->sizeRecordado = k.remembered;
  set->Restore_Hidded(false, false);
  EXPECT_FALSE(set->collapsed);
  EXPECT_EQ(Left->width(), k.opens);
  EXPECT_FALSE(set->PanelTot1()->isHidden());
  EXPECT_TRUE(set->PanelAutoHide()->isHidden());
}

INSTANTIATE_TEST_SUITE_P(Sizes, Reopen,
                         ::testing::Values(ReopenCase{1, 20, 48}, ReopenCase{1, 300, 300}, ReopenCase{2, 20, 96},
                                           ReopenCase{1, 48, 48}));

TEST_F(OcultarTest, SlideStepsFurtherEachTimeAndStoresNothingUntilItEnds) {
  Add("L", epfIzquierda, 200, 100);
  TFrame_Cjto_Frames* set = gestor->GetCjto(epfIzquierda);
  QCoreApplication::processEvents();
  const std::string stored = Stored("L");
  set->Efectua_Hidden(true);
  EXPECT_TRUE(set->isAnimating());
  EXPECT_TRUE(gestor->isAnimating());
  EXPECT_TRUE(set->PanelTot1()->isHidden());
  EXPECT_TRUE(set->PanelAutoHide()->isHidden());  // the strip comes at the end
  // 0.12 pixels per ms times the ms since the start, at every step.
  EXPECT_EQ(Paso(Left, 0), 200);
  EXPECT_EQ(Paso(Left, 50), 194);
  EXPECT_EQ(Paso(Left, 50), 182);
  EXPECT_EQ(Paso(Left, 900), 62);
  EXPECT_EQ(Paso(Left, 10), 16);
  EXPECT_FALSE(set->isAnimating());
  EXPECT_EQ(pump.PendingMessages(), 0);
  EXPECT_FALSE(set->PanelAutoHide()->isHidden());
  EXPECT_FALSE(Left->isHidden());  // the strip stays to be hovered or pressed

  // A press on the strip slides it open again to where it was.
  set->PaintBoxHideMouseDown();
  EXPECT_FALSE(set->collapsed);
  EXPECT_EQ(Paso(Left, 100), 28);
  QCoreApplication::processEvents();
  // Compaction waits while any set slides.
  Add("B", epfInferior, 100, 150);
  Bottom->setFixedHeight(250);
  gestor->Compacta_Frames();
  EXPECT_EQ(Left->width(), 28);
  EXPECT_EQ(Bottom->height(), 250);
  EXPECT_EQ(Stored("L"), stored);
  EXPECT_EQ(Paso(Left, 2000), 200);
  EXPECT_FALSE(gestor->isAnimating());
  QCoreApplication::processEvents();
  EXPECT_EQ(Stored("L").substr(0, 10), "1,0,0,200,");
  gestor->Compacta_Frames();
  EXPECT_EQ(Bottom->height(), 150);

  // A panel closed to nothing disappears at the end of its slide.
  set->StartAnimation(0, true, true);
  EXPECT_EQ(Paso(Left, 5000), 1);
  EXPECT_TRUE(Left->isHidden());
}

TEST_F(OcultarTest, WithoutAMainThreadQueueSlidesAndDragsHappenAtOnce) {
  Add("L", epfIzquierda, 200, 100);
  TFrame_Cjto_Frames* set = gestor->GetCjto(epfIzquierda);
  QCoreApplication::processEvents();
  pump.Uninstall();
  set->Efectua_Hidden(true);
  EXPECT_FALSE(gestor->isAnimating());
  EXPECT_EQ(Left->width(), 16);
  EXPECT_FALSE(set->PanelAutoHide()->isHidden());
  set->PaintBoxHideMouseDown();
  EXPECT_EQ(Left->width(), 200);
  const int x = set->PaintBox_Right()->Width() - 2;
  set->PaintBoxHeaderMouseDown(set->PaintBox_Right(), mbLeft, TShiftState() << ssLeft, x, 30);
  set->PaintBoxHeaderMouseMove(set->PaintBox_Right(), TShiftState() << ssLeft, x + 25, 30);
  EXPECT_EQ(Left->width(), 225);
  set->PaintBoxHeaderMouseUp(set->PaintBox_Right(), mbLeft, TShiftState(), x + 25, 30);
  pump.Install();
}

TEST_F(OcultarTest, SlideAndSplitterStepsPendingWhenTheWindowClosesNeverRun) {
  Add("L", epfIzquierda, 200, 100);
  TFrame_Cjto_Frames* set = gestor->GetCjto(epfIzquierda);
  QCoreApplication::processEvents();
  set->Efectua_Hidden(true);
  Paso(Left, 0);  // the next step waits on its timer
  const int x = set->PaintBox_Right()->Width() - 2;
  set->PaintBoxHeaderMouseDown(set->PaintBox_Right(), mbLeft, TShiftState() << ssLeft, x, 30);
  set->PaintBoxHeaderMouseMove(set->PaintBox_Right(), TShiftState() << ssLeft, x + 25, 30);
  CierraVentana();
  reloj.t += 1000;
  pump.Pump();  // withdrawn: nothing reaches the sets that are gone
  AbreVentana();
}

TEST_F(OcultarTest, CollapsingTwiceKeepsTheSizeToReopenTo) {
  Add("L", epfIzquierda, 250, 100);
  TFrame_Cjto_Frames* set = gestor->GetCjto(epfIzquierda);
  set->Efectua_Hidden(false);
  set->Efectua_Hidden(false);
  set->Restore_Hidded(false, false);
  EXPECT_EQ(Left->width(), 250);
}

TEST_F(OcultarTest, AutoHideWaitsForTheFocusAndPointerToLeave) {
  Config->FrameFlags.SetValorStr("0;0,0;1", true);
  TCFake* l = Add("L", epfIzquierda, 200, 100);
  TFrame_Cjto_Frames* set = gestor->GetCjto(epfIzquierda);
  EXPECT_TRUE(set->TimerAutoHide()->isActive());
  EXPECT_EQ(set->TimerAutoHide()->interval(), 1000);
  if (!Activa()) GTEST_SKIP() << "no active window on this platform";
  l->GetFrame()->setFocus();
  QCoreApplication::processEvents();
  ASSERT_EQ(gestor->GetFocusedFrame(2), l);
  const QRect r(set->mapToGlobal(QPoint(0, 0)), set->size());
  QCursor::setPos(r.center());
  // A frame just added is left open five seconds.
  reloj.t += 5500;
  set->TimerAutoHideTimer();
  EXPECT_FALSE(set->collapsed);
  reloj.t += 1000;
  set->TimerAutoHideTimer();
  EXPECT_FALSE(set->collapsed);  // focused and under the pointer
  EXPECT_EQ(set->tiempoActividad, reloj.t);
  QCursor::setPos(r.right() + 10, r.center().y());
  reloj.t += 1500;
  set->TimerAutoHideTimer();
  EXPECT_FALSE(set->collapsed);  // within the 10-pixel tolerance
  QCursor::setPos(r.right() + 12, r.center().y());
  reloj.t += 500;
  set->TimerAutoHideTimer();
  EXPECT_FALSE(set->collapsed);  // not a second since the pointer was last near
  set->menuAbierto = true;
  reloj.t += 1000;
  set->TimerAutoHideTimer();
  EXPECT_FALSE(set->collapsed);  // the options menu holds it open
  set->menuAbierto = false;
  set->TimerAutoHideTimer();
  EXPECT_TRUE(set->collapsed);
  EXPECT_TRUE(set->isAnimating());
  EXPECT_FALSE(set->TimerAutoHide()->isActive());
  Paso(Left, 5000);
  EXPECT_EQ(Left->width(), 16);
  // Hovering the strip opens it again and restarts the timer.
  set->PaintBoxHideMouseEnter();
  EXPECT_FALSE(set->collapsed);
  Paso(Left, 5000);
  EXPECT_EQ(Left->width(), 200);
  EXPECT_TRUE(set->TimerAutoHide()->isActive());
}

TEST_F(OcultarTest, FocusElsewhereCollapsesEvenUnderThePointer) {
  Config->FrameFlags.SetValorStr("0;0,0;1", true);
  Add("L", epfIzquierda, 200, 100);
  TCFake* r = Add("R", epfDerecha, 200, 100);
  TFrame_Cjto_Frames* set = gestor->GetCjto(epfIzquierda);
  if (!Activa()) GTEST_SKIP() << "no active window on this platform";
  r->GetFrame()->setFocus();
  QCoreApplication::processEvents();
  QCursor::setPos(set->mapToGlobal(QPoint(20, 20)));
  reloj.t += 7000;
  set->TimerAutoHideTimer();
  EXPECT_TRUE(set->collapsed);
  EXPECT_FALSE(gestor->GetCjto(epfDerecha)->TimerAutoHide()->isActive());  // no auto-hide there
}

TEST_F(OcultarTest, UserCollapsedStripOpensOnAPressOnlyNotOnHover) {
  Add("B", epfInferior, 100, 200);
  TFrame_Cjto_Frames* set = gestor->GetCjto(epfInferior);
  set->BotMinimizarClick();
  EXPECT_TRUE(set->userCollapsed);
  EXPECT_TRUE(set->collapsed);
  EXPECT_EQ(Paso(Bottom, 5000, false), 16);
  Activa();
  set->PaintBoxHideMouseEnter();
  EXPECT_TRUE(set->collapsed);
  set->PaintBoxHideMouseDown();
  EXPECT_FALSE(set->collapsed);
  EXPECT_FALSE(set->userCollapsed);
  EXPECT_EQ(Paso(Bottom, 5000, false), 200);

  // Collapsed by the timer instead, hovering is enough.
  set->Efectua_Hidden(false);
  if (!Activa()) GTEST_SKIP() << "no active window on this platform";
  set->PaintBoxHideMouseEnter();
  EXPECT_FALSE(set->collapsed);
}

TEST_F(OcultarTest, MinimiseFromAPaneCollapsesTheWholeSetUnlessSwitchedOff) {
  Add("L1", epfIzquierda);
  Add("L2", epfIzquierda);
  TFrame_Cjto_Frames* set = gestor->GetCjto(epfIzquierda);
  ASSERT_TRUE(set->ModoApilados());
  Config->PonValorStr("Vistas", "Can_Close_Web_Frame", "0", false, "1");
  set->GetApilado(1)->BotMinimizarClick();
  EXPECT_FALSE(set->collapsed);
  Config->PonValorStr("Vistas", "Can_Close_Web_Frame", "1", false, "1");
  set->GetApilado(1)->BotMinimizarClick();
  EXPECT_TRUE(set->collapsed);
  EXPECT_TRUE(set->userCollapsed);
  // A pane never collapses on its own.
  set->GetApilado(0)->Efectua_Hidden(false);
  EXPECT_FALSE(set->GetApilado(0)->collapsed);
}

TEST_F(OcultarTest, ManagerReopensACollapsedSetForANewFrameUnlessItAsksToStayHidden) {
  Config->FrameFlags.SetValorStr("0;0,0;1", true);
  Add("L", epfIzquierda, 200, 100);
  TFrame_Cjto_Frames* set = gestor->GetCjto(epfIzquierda);
  set->Efectua_Hidden(false);
  auto* quiet = new TCFake("Q", &log, epfIzquierda, 220, 100);
  TGestorFormsPpal::TParamsAnyade p;
  p.posicion = epfIzquierda;
  p.showDespiteAutoHide = false;
  gestor->AnyadeFrame8s(quiet, p);
  EXPECT_TRUE(set->collapsed);
  EXPECT_EQ(Left->width(), 16);
  Add("N", epfIzquierda, 230, 100);
  EXPECT_FALSE(set->collapsed);
  EXPECT_EQ(Left->width(), 230);
  EXPECT_GE(set->tiempoActividad, reloj.t + 5000);
}

struct StripCase {
  EPosFrames pos;
  int w, h;
  QPoint black;  // inside the arrow, or (-1, -1) for none
};
class Strip : public OcultarTest, public ::testing::WithParamInterface<StripCase> {};

TEST_P(Strip, ArrowPointsIntoTheWindowAndTheBannerShowsNothing) {
  const StripCase& k = GetParam();
  Add("X", k.pos, 200, 120);
  TFrame_Cjto_Frames* set = gestor->GetCjto(k.pos);
  set->Efectua_Hidden(false);
  QCoreApplication::processEvents();
  TPaintBox* box = set->PaintBoxHide();
  box->SetBounds(0, 0, k.w, k.h);
  (void)platform::vcl::Widget(*box)->grab();
  if (k.black.x() < 0) {
    for (int y = 0; y < k.h; y += 3)
      for (int x = 0; x < k.w; x += 7) ASSERT_EQ(Pixel(box, x, y), 0x999999u) << x << "," << y;
    return;
  }
  EXPECT_EQ(Pixel(box, k.black.x(), k.black.y()), 0u);
  EXPECT_EQ(Pixel(box, 0, 0), 0x999999u);
}

// Strips of 16: the left one points right (tip at 14), the right one left,
// the bottom one up.
INSTANTIATE_TEST_SUITE_P(Places, Strip,
                         ::testing::Values(StripCase{epfIzquierda, 16, 300, QPoint(12, 150)},
                                           StripCase{epfDerecha, 16, 300, QPoint(4, 150)},
                                           StripCase{epfInferior, 400, 16, QPoint(200, 4)},
                                           StripCase{epfTopBanner, 400, 16, QPoint(-1, -1)}));

}  // namespace
}  // namespace frames_test

// The frame sets' painted header, borders and splitters: where the
// splitters lie, what is painted, live splitter drags and tabs torn off.
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QSplitter>

#include "foundation/drawing/idc.h"
#include "platform/gdi/gdi.h"
#include "platform/vcl/controls_qt.h"
#include "tests/ui/mainwindow/frames/frames_fixture.h"

namespace frames_test {
namespace {

// A frame whose controller refuses to be moved.
class TCFijo : public TCFake {
 public:
  using TCFake::TCFake;
  bool PuedeMoverse() override { return false; }
};

// A frame without a close button on its tab.
class TCSinCerrar : public TCFake {
 public:
  using TCFake::TCFake;
  bool CanClose() override { return false; }
};

class CabeceraTest : public FramesTest {
 protected:
  void SetUp() override {
    IDC::SetDefaultScreenScale(1.0f);
    FramesTest::SetUp();
  }

  static uint32_t Pixel(TPaintBox* box, int x, int y) {
    platform::gdi::BitmapDescription d;
    HWND w = platform::vcl::WindowSurface(*box);
    if (!w || !platform::gdi::GetObject(platform::gdi::WindowBackBuffer(w), d) || !d.bits) return 0xFFFFFFFFu;
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(d.bits) + int64_t(y) * d.width_bytes)[x] &
           0xFFFFFFu;
  }
  static void Paint(TPaintBox* box) { (void)platform::vcl::Widget(*box)->grab(); }

  // A left-button drag on a box of the set, the posted steps run after
  // each move.
  void Drag(TFrame_Cjto_Frames* set, TPaintBox* box, QPoint from, QPoint to, bool release = true) {
    const TShiftState left = TShiftState() << ssLeft;
    set->PaintBoxHeaderMouseDown(box, mbLeft, left, from.x(), from.y());
    set->PaintBoxHeaderMouseMove(box, left, to.x(), to.y());
    pump.PumpMessages();
    if (release) set->PaintBoxHeaderMouseUp(box, mbLeft, TShiftState(), to.x(), to.y());
  }
  // A press on the right splitter of the left set.
  QPoint SplitterIzquierdo(TFrame_Cjto_Frames* set) { return QPoint(set->PaintBox_Right()->Width() - 2, 40); }
};

TEST_F(CabeceraTest, SplittersLieOnTheEdgeFacingTheMapAndSizeTheBoxes) {
  Add("L", epfIzquierda);
  Add("R", epfDerecha);
  Add("B", epfInferior);
  Add("M", epfCentral);
  Add("T", epfTopBanner);
  struct Case {
    EPosFrames pos;
    TFrame_Cjto_Frames::EPosSplitter splitter;
    int header, left, right;
  } const cases[] = {
      {epfInferior, TFrame_Cjto_Frames::epsHeader, 30, 3, 3},
      {epfIzquierda, TFrame_Cjto_Frames::epsDerecha, 24, 3, 9},
      {epfDerecha, TFrame_Cjto_Frames::epsIzquierda, 24, 9, 3},
      {epfCentral, TFrame_Cjto_Frames::epsNinguno, 3, 3, 3},  // one frame: a thin line
      {epfTopBanner, TFrame_Cjto_Frames::epsNinguno, 3, 3, 3},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(int(k.pos));
    TFrame_Cjto_Frames* set = gestor->GetCjto(k.pos);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->GetPosSplitter(), k.splitter);
    EXPECT_EQ(set->PaintBoxHeader()->Height(), k.header);
    EXPECT_EQ(set->PaintBox_Left()->Width(), k.left);
    EXPECT_EQ(set->PaintBox_Right()->Width(), k.right);
    EXPECT_EQ(set->PaintBox_Down()->Height(), 3);
    EXPECT_EQ(set->PanelCentral()->geometry(),
              QRect(k.left, k.header, set->width() - k.left - k.right, set->height() - k.header - 3));
  }
  // Only the strip of the splitter's own box answers.
  TFrame_Cjto_Frames* left = gestor->GetCjto(epfIzquierda);
  TRectIG r;
  ASSERT_TRUE(left->GetSplitterRect(left->PaintBox_Right(), r));
  EXPECT_EQ(r, TRectIG(3, 0, 9, left->PaintBox_Right()->Height()));
  EXPECT_FALSE(left->GetSplitterRect(left->PaintBox_Left(), r));
  EXPECT_FALSE(left->GetSplitterRect(left->PaintBoxHeader(), r));
  EXPECT_EQ(left->IsMousePosSplitter(left->PaintBox_Right(), TPointIG(2, 10)), 0);
  EXPECT_EQ(left->IsMousePosSplitter(left->PaintBox_Right(), TPointIG(3, 10)), 1);
  TFrame_Cjto_Frames* bottom = gestor->GetCjto(epfInferior);
  ASSERT_TRUE(bottom->GetSplitterRect(bottom->PaintBoxHeader(), r));
  EXPECT_EQ(r, TRectIG(0, 0, bottom->PaintBoxHeader()->Width(), 6));
  // A second map grows the central header to full tabs.
  Add("M2", epfCentral);
  EXPECT_EQ(gestor->GetCjto(epfCentral)->PaintBoxHeader()->Height(), 24);
}

TEST_F(CabeceraTest, PanesCarryTheSplittersAfterTheFirst) {
  Add("L1", epfIzquierda);
  Add("L2", epfIzquierda);
  Config->FrameFlags.SetValorStr("1;0", true);
  Add("B1", epfInferior);
  Add("B2", epfInferior);
  TFrame_Cjto_Frames* left = gestor->GetCjto(epfIzquierda);
  TFrame_Cjto_Frames* bottom = gestor->GetCjto(epfInferior);
  ASSERT_TRUE(left->ModoApilados());
  ASSERT_TRUE(bottom->ModoApilados());
  EXPECT_EQ(left->GetApilado(0)->GetPosSplitter(), TFrame_Cjto_Frames::epsNinguno);
  EXPECT_EQ(left->GetApilado(1)->GetPosSplitter(), TFrame_Cjto_Frames::epsHeader);
  EXPECT_EQ(bottom->GetApilado(1)->GetPosSplitter(), TFrame_Cjto_Frames::epsIzquierda);
  // The stacked sets keep only their own splitter around the panes.
  EXPECT_TRUE(left->TabBar()->isHidden());
  EXPECT_EQ(left->PaintBox_Right()->Width(), 9);
  EXPECT_EQ(left->PaintBox_Left()->Width(), 0);
  EXPECT_EQ(bottom->PaintBoxHeader()->Height(), 6);
  EXPECT_EQ(left->GetApilado(1)->PaintBoxHeader()->Height(), 30);
  EXPECT_EQ(bottom->GetApilado(1)->PaintBox_Left()->Width(), 9);
  EXPECT_EQ(left->SplitterApilados()->handleWidth(), 0);
}

TEST_F(CabeceraTest, HeaderPaintsItsSplitterGripAndTheTabs) {
  TCFake* b = Add("Bottom", epfInferior);
  TFrame_Cjto_Frames* set = gestor->GetCjto(epfInferior);
  QCoreApplication::processEvents();
  TPaintBox* header = set->PaintBoxHeader();
  const int w = header->Width();
  ASSERT_GT(w, 100);
  Paint(header);
  // Splitter strip: the skin's strip colour with a grey grip along the
  // middle, 8 pixels short of each end.
  EXPECT_EQ(Pixel(header, 4, 3), 0xF5F5F5u);
  EXPECT_EQ(Pixel(header, 8, 3), 0x818181u);
  EXPECT_EQ(Pixel(header, w / 2, 3), 0x818181u);
  EXPECT_EQ(Pixel(header, w / 2, 1), 0xF5F5F5u);
  // The caption below it leaves ink on the strip.
  int ink = 0;
  for (int y = 6; y < 30; ++y)
    for (int x = 0; x < w; ++x) ink += Pixel(header, x, y) != 0xF5F5F5u;
  EXPECT_GT(ink, 20);
  (void)b;

  // An auto-hiding set shows it: a dark strip with a white grip.
  set->autoHide = true;
  Paint(header);
  EXPECT_EQ(Pixel(header, 4, 3), 0x777777u);
  EXPECT_EQ(Pixel(header, w / 2, 3), 0xFFFFFFu);

  // The left set paints its splitter on its right border.
  Add("Left", epfIzquierda);
  TFrame_Cjto_Frames* left = gestor->GetCjto(epfIzquierda);
  QCoreApplication::processEvents();
  Paint(left->PaintBox_Right());
  const int h = left->PaintBox_Right()->Height();
  EXPECT_EQ(Pixel(left->PaintBox_Right(), 6, h / 2), 0x818181u);
  EXPECT_EQ(Pixel(left->PaintBox_Right(), 6, 2), 0xF5F5F5u);
}

TEST_F(CabeceraTest, CaptionsAndCloseButtonsFollowTheControllers) {
  Config->FrameFlags.SetValorStr("0;0", true);
  TGestorFormsPpal::TParamsAnyade p;
  p.posicion = epfInferior;
  gestor->AnyadeFrame8s(new TCSinCerrar("A", &log, epfInferior), p);
  TCFake* b = Add("B", epfInferior);
  b->title = "noX__Quiet";
  TFrame_Cjto_Frames* set = gestor->GetCjto(epfInferior);
  VectorS<TStrPestanyaLee> list(0, 4);
  set->DescripcionesTabs(list);
  ASSERT_EQ(list.Numero(), 2);
  EXPECT_FALSE(list[0].closable);
  EXPECT_TRUE(list[1].closable);  // the strip hides the prefix and the button
  EXPECT_STREQ(list[1].texto.c_str(), "noX__Quiet");
}

TEST_F(CabeceraTest, SideSplitterDragResizesTheNeighbourLiveAndStoresAtTheEnd) {
  Add("L", epfIzquierda, 200, 100);
  TFrame_Cjto_Frames* set = gestor->GetCjto(epfIzquierda);
  QCoreApplication::processEvents();
  const int map0 = Map->width();
  ASSERT_EQ(Left->width(), 200);
  const QPoint at = SplitterIzquierdo(set);
  Drag(set, set->PaintBox_Right(), at, at + QPoint(40, 7), false);
  EXPECT_EQ(Left->width(), 240);
  EXPECT_TRUE(gestor->splitterDragging);
  EXPECT_TRUE(set->ArrastrandoSplitter());
  EXPECT_EQ(Stored("L").substr(0, 8), "1,0,0,20");  // nothing stored while dragging
  set->PaintBoxHeaderMouseUp(set->PaintBox_Right(), mbLeft, TShiftState(), at.x() + 40, at.y());
  EXPECT_FALSE(gestor->splitterDragging);
  QCoreApplication::processEvents();
  EXPECT_EQ(Map->width(), map0 - 40);
  EXPECT_EQ(Stored("L").substr(0, 10), "1,0,0,240,");

  // The right set's splitter is on its left edge: dragging left widens it.
  Add("R", epfDerecha, 200, 100);
  TFrame_Cjto_Frames* right = gestor->GetCjto(epfDerecha);
  QCoreApplication::processEvents();
  const int r0 = Right->width();
  Drag(right, right->PaintBox_Left(), QPoint(1, 30), QPoint(-29, 30));
  EXPECT_EQ(Right->width(), r0 + 30);
}

TEST_F(CabeceraTest, SideSplitterStopsAt64PixelsEitherWay) {
  Add("L", epfIzquierda, 200, 100);
  TFrame_Cjto_Frames* set = gestor->GetCjto(epfIzquierda);
  QCoreApplication::processEvents();
  const QPoint at = SplitterIzquierdo(set);
  Drag(set, set->PaintBox_Right(), at, at - QPoint(1000, 0));
  EXPECT_EQ(Left->width(), 64);
  Drag(set, set->PaintBox_Right(), at, at + QPoint(5000, 0));
  QCoreApplication::processEvents();
  EXPECT_EQ(Left->width(), Middle->width() - 64);
  EXPECT_EQ(Map->width(), 64);
}

TEST_F(CabeceraTest, SideSplitterKeepsTheWidestMinimumOfItsFrames) {
  class TCAncho : public TCFake {
   public:
    using TCFake::TCFake;
    int GetFrameMinWidth() override { return 150; }
  };
  Config->FrameFlags.SetValorStr("0;0,0;0", true);
  Add("L", epfIzquierda, 200, 100);
  auto* wide = new TCAncho("W", &log, epfIzquierda, 200, 100);
  TGestorFormsPpal::TParamsAnyade p;
  p.posicion = epfIzquierda;
  gestor->AnyadeFrame8s(wide, p);
  TFrame_Cjto_Frames* set = gestor->GetCjto(epfIzquierda);
  QCoreApplication::processEvents();
  const QPoint at = SplitterIzquierdo(set);
  Drag(set, set->PaintBox_Right(), at, at - QPoint(1000, 0));
  EXPECT_EQ(Left->width(), 150);
}

TEST_F(CabeceraTest, BottomSplitterOnTheHeaderDragsTheHeight) {
  Add("B", epfInferior, 100, 200);
  TFrame_Cjto_Frames* set = gestor->GetCjto(epfInferior);
  QCoreApplication::processEvents();
  const int h0 = Bottom->height();
  // Moves within 2 pixels of the press do nothing.
  Drag(set, set->PaintBoxHeader(), QPoint(300, 2), QPoint(301, 1), false);
  EXPECT_EQ(Bottom->height(), h0);
  set->PaintBoxHeaderMouseMove(set->PaintBoxHeader(), TShiftState() << ssLeft, 300, -48);
  pump.PumpMessages();
  EXPECT_EQ(Bottom->height(), h0 + 50);
  set->PaintBoxHeaderMouseUp(set->PaintBoxHeader(), mbLeft, TShiftState(), 300, -48);
  EXPECT_EQ(gestor->GetControlador(0)->GetFrame()->parentWidget(), set->PanelCentral());  // not torn off
}

TEST_F(CabeceraTest, PaneSplitterMovesTheBorderWithThePaneBefore) {
  Add("L1", epfIzquierda);
  Add("L2", epfIzquierda);
  TFrame_Cjto_Frames* set = gestor->GetCjto(epfIzquierda);
  QCoreApplication::processEvents();
  const QList<int> before = set->SplitterApilados()->sizes();
  ASSERT_EQ(before.size(), 2);
  TFrame_Cjto_Frames* pane = set->GetApilado(1);
  Drag(pane, pane->PaintBoxHeader(), QPoint(50, 2), QPoint(50, -38));
  QList<int> after = set->SplitterApilados()->sizes();
  EXPECT_EQ(after[1], before[1] + 40);
  EXPECT_EQ(after[0], before[0] - 40);
  // Never below 64 for the pane before.
  Drag(pane, pane->PaintBoxHeader(), QPoint(50, 2), QPoint(50, -2000));
  after = set->SplitterApilados()->sizes();
  EXPECT_EQ(after[0], 64);
  EXPECT_EQ(after[0] + after[1], before[0] + before[1]);
}

struct TearCase {
  int dx, dy;
  bool floats;
};

class TearOff : public CabeceraTest, public ::testing::WithParamInterface<TearCase> {};

TEST_P(TearOff, TabDraggedFurtherThan50PixelsFloatsWhereTheGhostWas) {
  const TearCase& k = GetParam();
  Config->FrameFlags.SetValorStr("0;0", true);
  TCFake* a = Add("A", epfInferior);
  TFrame_Cjto_Frames* set = gestor->GetCjto(epfInferior);
  QCoreApplication::processEvents();
  TPaintBox* header = set->PaintBoxHeader();
  const QPoint origin = platform::vcl::Widget(*header)->mapToGlobal(QPoint(0, 0));
  const TShiftState left = TShiftState() << ssLeft;
  set->PaintBoxHeaderMouseDown(header, mbLeft, left, 40, 15);
  set->PaintBoxHeaderMouseMove(header, left, 40 + k.dx, 15 + k.dy);
  ASSERT_NE(set->GhostWindow(), nullptr);
  EXPECT_EQ(set->GhostWindow()->pos(), origin + QPoint(k.dx, k.dy));
  EXPECT_DOUBLE_EQ(set->GhostWindow()->windowOpacity(), 128 / 255.0);
  set->PaintBoxHeaderMouseUp(header, mbLeft, TShiftState(), 40 + k.dx, 15 + k.dy);
  EXPECT_EQ(set->GhostWindow(), nullptr);
  pump.PumpMessages();
  TForm_Flotante* f = gestor->isInFloatingForm(a);
  ASSERT_EQ(f != nullptr, k.floats);
  if (f) {
    EXPECT_EQ(f->pos(), origin + QPoint(k.dx, k.dy));
  } else {
    EXPECT_EQ(set->Busca(a->GetFrame()), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Distances, TearOff,
                         ::testing::Values(TearCase{50, 0, false}, TearCase{30, -20, false}, TearCase{51, 0, true},
                                           TearCase{-26, 25, true}));

TEST_F(CabeceraTest, TabOfAPaneTornOffFloatsAfterThePaneIsGone) {
  Add("L1", epfIzquierda);
  TCFake* b = Add("L2", epfIzquierda);
  TFrame_Cjto_Frames* set = gestor->GetCjto(epfIzquierda);
  ASSERT_TRUE(set->ModoApilados());
  TFrame_Cjto_Frames* pane = set->GetApilado(1);
  const QPoint origin = platform::vcl::Widget(*pane->PaintBoxHeader())->mapToGlobal(QPoint(0, 0));
  Drag(pane, pane->PaintBoxHeader(), QPoint(30, 20), QPoint(130, 20));
  pump.PumpMessages();  // the pane is deleted as its frame leaves
  TForm_Flotante* f = gestor->isInFloatingForm(b);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->pos(), origin + QPoint(100, 0));
  EXPECT_FALSE(set->ModoApilados());
}

TEST_F(CabeceraTest, FrameThatMayNotMoveIsNeitherTornOffNorResizedNorGivesAMenu) {
  auto* fixed = new TCFijo("F", &log, epfIzquierda, 200, 100);
  TGestorFormsPpal::TParamsAnyade p;
  p.posicion = epfIzquierda;
  gestor->AnyadeFrame8s(fixed, p);
  TFrame_Cjto_Frames* set = gestor->GetCjto(epfIzquierda);
  QCoreApplication::processEvents();
  const int w0 = Left->width();
  const QPoint at = SplitterIzquierdo(set);
  Drag(set, set->PaintBox_Right(), at, at + QPoint(60, 0));
  EXPECT_EQ(Left->width(), w0);
  Drag(set, set->PaintBoxHeader(), QPoint(30, 10), QPoint(130, 10));
  EXPECT_EQ(set->GhostWindow(), nullptr);
  pump.PumpMessages();
  EXPECT_EQ(gestor->isInFloatingForm(fixed), nullptr);
  EXPECT_FALSE(set->PaintBoxHeaderContextPopup(QPoint(10, 10)));
  EXPECT_FALSE(set->PopupMenuOpciones()->isVisible());
}

TEST_F(CabeceraTest, CloseButtonClosesOnTheNextTurnButNeverArmsADrag) {
  Config->FrameFlags.SetValorStr("0;0", true);
  TCFake* a = Add("A", epfInferior);
  TFrame_Cjto_Frames* set = gestor->GetCjto(epfInferior);
  QCoreApplication::processEvents();
  TPaintBox* header = set->PaintBoxHeader();
  Paint(header);
  ASSERT_EQ(set->Pestanyas().tabs.Numero(), 1);
  // The skin's close image lands here; the test folder has no skin.
  const TRectIG tab = set->Pestanyas().tabs[0].rect;
  set->Pestanyas().tabs[0].rectX = TRectIG(tab.right - 16, tab.top + 4, tab.right - 4, tab.top + 16);
  const TPointIG x = set->Pestanyas().tabs[0].rectX.Centro();
  const TShiftState left = TShiftState() << ssLeft;
  set->PaintBoxHeaderMouseDown(header, mbLeft, left, x.x, x.y);
  set->PaintBoxHeaderMouseMove(header, left, x.x - 100, x.y + 5);
  EXPECT_EQ(set->GhostWindow(), nullptr);
  set->PaintBoxHeaderMouseUp(header, mbLeft, TShiftState(), x.x, x.y);
  EXPECT_TRUE(gestor->Busca(a));
  pump.PumpMessages();
  EXPECT_FALSE(gestor->Busca(a));  // closed, not floated
  EXPECT_EQ(gestor->NumeroFlotantes(), 0);

  // The banner keeps its frame.
  TCFake* t = Add("T", epfTopBanner);
  TFrame_Cjto_Frames* banner = gestor->GetCjto(epfTopBanner);
  QCoreApplication::processEvents();
  banner->Pestanyas().tabs.Vacia();
  TPestanyasLee::TPestanyaLee fake;
  fake.rect = TRectIG(0, 0, 40, 3);
  fake.rectX = TRectIG(30, 0, 40, 3);
  banner->Pestanyas().tabs.Anyade(fake, -1);
  banner->Pestanyas().selectedTab = 0;
  banner->PaintBoxHeaderMouseDown(banner->PaintBoxHeader(), mbLeft, left, 35, 1);
  banner->PaintBoxHeaderMouseUp(banner->PaintBoxHeader(), mbLeft, TShiftState(), 35, 1);
  pump.PumpMessages();
  EXPECT_TRUE(gestor->Busca(t));
}

TEST_F(CabeceraTest, OptionsMenuHoldsAutoHideWhileOpenAndRestartsItsClock) {
  Add("B", epfInferior);
  TFrame_Cjto_Frames* set = gestor->GetCjto(epfInferior);
  set->tiempoActividad = -1e9;
  ASSERT_TRUE(set->PaintBoxHeaderContextPopup(QPoint(100, 100)));
  EXPECT_TRUE(set->menuAbierto);
  EXPECT_TRUE(set->PopupMenuOpciones()->isVisible());
  set->PopupMenuOpciones()->hide();
  EXPECT_FALSE(set->menuAbierto);
  EXPECT_GT(set->tiempoActividad, -1e9);
}

TEST_F(CabeceraTest, HoverOverASplitterChangesTheCursorAndLeavingClearsIt) {
  Add("B", epfInferior);
  TFrame_Cjto_Frames* set = gestor->GetCjto(epfInferior);
  QCoreApplication::processEvents();
  TPaintBox* header = set->PaintBoxHeader();
  set->PaintBoxHeaderMouseMove(header, TShiftState(), 50, 2);
  EXPECT_EQ(set->HoverSplitter(), 1);
  EXPECT_EQ(header->Cursor(), crVSplit);
  set->PaintBoxHeaderMouseMove(header, TShiftState(), 50, 12);
  EXPECT_EQ(set->HoverSplitter(), 0);
  EXPECT_EQ(header->Cursor(), crDefault);
  set->PaintBoxHeaderMouseMove(header, TShiftState(), 50, 2);
  set->PaintBoxHeaderMouseLeave(header);
  EXPECT_EQ(set->HoverSplitter(), 0);
  Add("L", epfIzquierda);
  TFrame_Cjto_Frames* left = gestor->GetCjto(epfIzquierda);
  left->PaintBoxHeaderMouseMove(left->PaintBox_Right(), TShiftState(), 5, 20);
  EXPECT_EQ(left->PaintBox_Right()->Cursor(), crHSplit);
}

TEST_F(CabeceraTest, FocusLineLightsOnTheSetHoldingTheFocus) {
  TCFake* m = Add("M", epfCentral);
  TCFake* b = Add("B", epfInferior);
  form->activateWindow();
  QApplication::setActiveWindow(form.get());
  QCoreApplication::processEvents();
  if (QApplication::activeWindow() != form.get()) GTEST_SKIP() << "no active window on this platform";
  TPaintBox* header = gestor->GetCjto(epfCentral)->PaintBoxHeader();  // the thin line of a lone map
  TPaintBox* down = gestor->GetCjto(epfInferior)->PaintBox_Down();
  constexpr uint32_t kLit = 0x00BFFFu;
  struct Case {
    TCFake* focus;
    bool mapLit, bottomLit;
  } const cases[] = {{m, true, false}, {b, false, true}};
  for (const Case& k : cases) {
    k.focus->GetFrame()->setFocus();
    QCoreApplication::processEvents();
    Paint(header);
    Paint(down);
    // The map's line runs along its bottom edge, the border's along its top;
    // the second of their three lines is lit.
    EXPECT_EQ(Pixel(header, 40, 2), 0u);  // the outer line in the day skin's text colour
    EXPECT_EQ(Pixel(header, 40, 1) == kLit, k.mapLit);
    EXPECT_EQ(Pixel(down, 40, 0), 0u);
    EXPECT_EQ(Pixel(down, 40, 1) == kLit, k.bottomLit);
  }
}

TEST_F(CabeceraTest, PointerEventsOfTheBoxesReachTheSplitterAndTheMenu) {
  Add("L", epfIzquierda, 200, 100);
  TFrame_Cjto_Frames* set = gestor->GetCjto(epfIzquierda);
  QCoreApplication::processEvents();
  QWidget* box = platform::vcl::Widget(*set->PaintBox_Right());
  const QPoint at(box->width() - 2, 40);
  auto send = [&](QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent e(type, QPointF(p), QPointF(box->mapToGlobal(p)), button, held, Qt::NoModifier);
    QApplication::sendEvent(box, &e);
  };
  send(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
  EXPECT_EQ(set->HoverSplitter(), 1);
  send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
  send(QEvent::MouseMove, at + QPoint(30, 0), Qt::NoButton, Qt::LeftButton);
  pump.PumpMessages();
  send(QEvent::MouseButtonRelease, at + QPoint(30, 0), Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(Left->width(), 230);
  EXPECT_FALSE(gestor->splitterDragging);

  QWidget* header = set->TabBar();
  QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(20, 10), header->mapToGlobal(QPoint(20, 10)));
  QApplication::sendEvent(header, &menu);
  EXPECT_TRUE(set->PopupMenuOpciones()->isVisible());
  EXPECT_TRUE(set->menuAbierto);
  set->PopupMenuOpciones()->hide();
}

}  // namespace
}  // namespace frames_test
